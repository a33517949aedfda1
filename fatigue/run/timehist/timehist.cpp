// Time-history check set-up: arrays and time axes from the wave directions
// with time series.

#include "fatigue/run/timehist/timehist.h"

#include <algorithm>
#include <cmath>

#include "fatigue/run/work/work.h"
#include "base/msg/message.h"
#include "envfat/access/fieldio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace run {

namespace {

// Prepares the work arrays of a time-history check. FTGTIM takes the sizes from the settings,
// allocates and zeroes the arrays, switches to directory 1 and lets readDirections fill one column
// per DWD record, then returns to the caller's directory. resolveDwd keeps the table and field ids
// between calls and looks them up again when the directory stamp has changed. Data that is absent
// leaves zeros in its column.
constexpr float kDegrees = 57.295776f;

// Ids of DWD, DWD.RES and DWD.ANG for the directory they were resolved in,
// and whether the result-case numbers are a dynamic array.
struct DwdFields {
  respdata::DirectoryStamp stamp;
  int32_t table = 0, res = 0, ang = 0;
  bool resDynamic = false;
};

DwdFields& dwdFields() {
  static DwdFields f;
  return f;
}

const DwdFields& resolveDwd() {
  DwdFields& f = dwdFields();
  // False means the stamp still holds, and the stored ids are used without a new lookup.
  if (!respdata::refresh_stamp(f.stamp)) return f;
  int32_t t = 0, fld = 0, dyn = 0, st = 0;
  tabledb::DSNMID("DWD", t, fld, dyn, st);
  f.table = st == 0 ? t : 0;
  tabledb::DSNMID("DWD.RES", t, fld, dyn, st);
  // A field counts only if it was found in the same table; 0 makes readDirections skip it.
  f.res = st == 0 && t == f.table ? fld : 0;
  f.resDynamic = f.res > 0 && dyn > 0;
  tabledb::DSNMID("DWD.ANG", t, fld, dyn, st);
  f.ang = st == 0 && t == f.table ? fld : 0;
  return f;
}

int32_t integerSetting(std::string_view key) {
  int32_t v = 0;
  // A setting that does not exist reads as 0, which FTGTIM treats as no steps or no load cases.
  if (tabledb::DAEXIS("IC", key)) tabledb::DAGEIC(key, v);
  return v;
}

bool allocate(CheckWorkArrays& w, int32_t nstep, int32_t ndir) {
  const std::vector<WorkArray<float>::Dim> grid = {{1, nstep}, {1, ndir}};
  return w.ThResult.allocate({{1, nstep}, {1, ndir}}, "FTGTIM") && w.ThTime.allocate(grid, "FTGTIM") &&
         w.ThWork.allocate(grid, "FTGTIM") && w.ThAngle.allocate({{1, ndir}}, "FTGTIM");
}

// Number of time instants of a description: its fourth value truncated,
// at most nstep.
int32_t instants(const std::vector<float>& d, int32_t nstep) {
  // Written as a negation so that NaN also gives 0.
  if (d.size() < 4 || !(d[3] >= 1.0f)) return 0;
  // Compared as float before the cast, so a huge value cannot overflow the integer: with nstep
  // 100, 250 gives 100 and 12.7 gives 12.
  return d[3] >= static_cast<float>(nstep) ? nstep : static_cast<int32_t>(d[3]);
}

// Reads the directions of DWD into the arrays; returns how many were read.
int32_t readDirections(CheckWorkArrays& w, int32_t ndir, int32_t nstep, std::span<const std::vector<float>> series) {
  const DwdFields& f = resolveDwd();
  if (f.table <= 0) return 0;
  int32_t rec = tabledb::JNOADR;
  tabledb::DSADAD(f.table, tabledb::JALLNX, rec);
  int32_t t = 1;
  // Ends at ndir or at the end of the list; with 3 records and ndir 5 it stops at t = 4 and 3 is
  // returned.
  for (; t <= ndir && rec > 0; ++t) {
    float angle = 0.0f;
    if (f.ang > 0) tabledb::DSXR(tabledb::JGET, f.table, rec, f.ang, angle);
    // Treats the nstep values of direction t as contiguous, the first index running fastest.
    const std::span<int32_t> column(w.ThResult.ptr(1, t), static_cast<std::size_t>(nstep));
    if (f.res > 0 && f.resDynamic) {
      int32_t n = std::min(envfat::dynamic_count(f.table, rec, f.res), nstep);
      if (n > 0) tabledb::DEDYIA(tabledb::JGET, f.table, rec, f.res, 1, n, column.first(static_cast<std::size_t>(n)));
    } else if (f.res > 0) {
      int32_t used = 0;
      tabledb::DSXJ(tabledb::JGET, f.table, rec, f.res, column, nstep, used);
    }
    if (static_cast<std::size_t>(t) <= series.size()) {
      const std::vector<float>& d = series[static_cast<std::size_t>(t - 1)];
      const int32_t count = instants(d, nstep);
      // Computed from j instead of by repeated addition, so rounding does not build up: start 5
      // and increment 0.5 give 6 at j = 2. A count above 0 implies that d has its four elements.
      for (int32_t j = 0; j < count; ++j) w.ThTime(j + 1, t) = d[0] + static_cast<float>(j) * d[2];
    }
    w.ThAngle(t) = angle * kDegrees;
    tabledb::DSADAD(f.table, tabledb::JALLNX, rec);
  }
  return t - 1;
}

}  // namespace

void FTGTIM(int32_t& ndir, int32_t& nstep, int32_t& status, std::span<const std::vector<float>> timeSeries) {
  status = 0;
  nstep = integerSetting("RAINFLOW NOF STEPS");
  const int32_t nlc = integerSetting("TIME HISTORY LOAD CASES");
  ndir = integerSetting("WAVE DIRECTIONS TIME");
  if (nstep < 1) {
    ndir = nlc;
    base::MSGPUT("No time steps. Time fatigue check aborted");
    status = 1;
    return;
  }
  ndir = nlc < 1 ? 1 : nlc;
  CheckWorkArrays& w = checkWorkArrays();
  if (!allocate(w, nstep, ndir)) {
    base::MSGPUT("/FTGTIM/ ERROR IN MEMORY ALLOCATION");
    base::MSGPUT(" ");
    base::MSGUSE(2);
    status = -6;
    return;
  }
  // Must come before the reading, which writes just the values it finds.
  w.ThResult.fill(0);
  w.ThTime.fill(0.0f);
  w.ThWork.fill(0.0f);
  w.ThAngle.fill(0.0f);
  int32_t saved = 0, st = 0;
  // The current directory is noted first because the table is read from directory 1; it is set
  // again below even if that switch failed.
  respdata::RSGDIR(saved);
  respdata::RSSDIR(1, st);
  const int32_t read = st == 0 ? readDirections(w, ndir, nstep, timeSeries) : 0;
  if (saved > 0) respdata::RSSDIR(saved, st);
  if (read < ndir) {
    // The list of directions ended first: the remaining columns stay 0.
    base::MSGPUT("Time fatigue check: wave directions with time series");
    base::MSGAIN(1, read);
    base::MSGATX(0, ", time history load cases");
    base::MSGAIN(1, ndir);
    base::MSGPUT("The load cases without a wave direction have no time steps");
    base::MSGUSE(1);
  }
}

}  // namespace run
