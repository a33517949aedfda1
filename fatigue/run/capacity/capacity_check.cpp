#include "fatigue/run/capacity/capacity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace run {

namespace {

const char* const kLabels[5] = {"   1", "   2", "   3", "   4", "5-10"};
// The directories of the model database before its further ones.
constexpr int32_t kResultDirectoryCount = 5;

struct CapacityState {
  std::array<CapacityRow, 5> rows{};
  bool first = true;
  std::array<int64_t, 5> lastUsed{};
  std::array<int32_t, 5> lastDirectory{};
  std::array<std::array<int64_t, 4>, 5> step{};  // used, required, free, total
};
CapacityState& capacityState() {
  static CapacityState s;
  return s;
}

std::string right(int64_t v, int width) {
  std::string s = std::to_string(v);
  return s.size() >= static_cast<std::size_t>(width) ? s : std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

// A percentage in the form Fw.2 with the leading blanks of the print. A
// value wider than the field takes leading blanks, one kept, rather than
// being starred; a value without a number (infinite) is starred.
std::string percent(double v, int w, int base) {
  const int blanks = v < 9.995 ? base : v < 99.995 ? base - 1 : v < 999.995 ? base - 2 : base - 3;
  if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(static_cast<std::size_t>(w), '*') + "%";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.2f", w, v);
  std::string s(buf);
  s = s.substr(s.find_first_not_of(' '));
  const int extra = std::max(0, static_cast<int>(s.size()) - (v < 999.995 ? static_cast<int>(s.size()) : w));
  return std::string(static_cast<std::size_t>(std::max(1, blanks - extra)), ' ') + s + "%";
}

// The sizes of directory DIR; with `group` those of a result directory's
// whole group (its further result directories added).
bool query(int32_t dir, CapacityRow& row, int32_t& status, bool group = false) {
  if (!enterDirectory(dir)) {
    status = 1;
    return false;
  }
  int32_t st = 1;
  int64_t total = 0, used = 0, free = 0;
  const RunServices& s = runServices();
  if (group && dir >= 3 && s.resultGroupSizes) s.resultGroupSizes(dir, total, used, free, st);
  else if (s.directorySizes) s.directorySizes(dir, total, used, free, st);
  if (st != 0) {
    status = st;
    return false;
  }
  // The words of deleted areas (a deleted run's) count as free, as the
  // store takes them before the directory grows: used is what is not free.
  row.total = total;
  row.free = std::clamp<int64_t>(free, 0, total);
  row.used = total - row.free;
  return true;
}

int32_t pointsInRun() {
  const CurrentRun& c = currentRun();
  if (c.checkKind == "HOTSPOT ") {
    KeepDirectory keep;
    enterDirectory(2);
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0, n = 0;
    tabledb::DSNMID("HOT", tab, fld, jdyn, st);
    if (st == 0) tabledb::DSNREC(tab, n);
    return n;
  }
  int32_t n = 0;
  tabledb::DAGEIC("ELEMENTS SO FAR", n);
  return n;
}

void stopHeader() {
  const std::string name = trimmedName(currentRun().name);
  base::MSGPUT(" ");
  base::MSGPUT("STOP OF EXECUTION !!!!   Run:");
  base::MSGATX(1, name);
  base::MSGPUT("=============================" + std::string(name.size() + 1, '='));
}

// Whether the model directory holds what the run adds to it (its usage
// rows, lists and set), saved results or not. Its usage rows go to a usage
// directory of the run when the model directory cannot hold them beside
// the rest and the database keeps them there (noted in the current run for
// the run's driver); else the report of what it needs and what is free,
// and status 1.
bool modelDirectoryHolds(int32_t& status) {
  CurrentRun& c = currentRun();
  const bool hot = c.checkKind == "HOTSPOT ";
  const RunServices& s = runServices();
  c.usageRowsElsewhere = false;
  if (!s.modelDirectoryNeed) return true;
  const int32_t points = pointsInRun();
  int64_t need = s.modelDirectoryNeed(points, hot);
  const int64_t rows = s.usageRowsNeed ? s.usageRowsNeed(points, hot) : 0;
  CapacityRow r;
  int32_t st = 0;
  if (need + rows <= 0 || !query(2, r, st)) return true;
  if (need + rows < r.free) return true;
  const bool elsewhere = rows > 0 && s.furtherResultRoom && s.furtherResultRoom(kUsageGroup, rows);
  if (elsewhere && need < r.free) {
    c.usageRowsElsewhere = true;
    return true;
  }
  // With no usage directory to be had the rows would be the model directory's.
  if (!elsewhere) need += rows;
  status = 1;
  stopHeader();
  messagePieces({"Capacity of the data base is too small",
                 hot ? "for the usage factors of all hotspots" : "for the usage factors of all elements",
                 "included in the run. Reduce problem", "size and split the fatigue check into", "smaller runs."});
  base::MSGPUT(" ");
  base::MSGPUT("Space required in directory 2:" + right(need, 12));
  base::MSGPUT("Space free in directory 2    :" + right(r.free, 12));
  base::MSGPUT(std::string(hot ? "Number of hotspots in run   :" : "Number of elements in run   :") + right(points, 13));
  base::MSGUSE(0);
  return false;
}

void pre(int32_t& status) {
  CapacityState& cs = capacityState();
  const bool hot = currentRun().checkKind == "HOTSPOT ";
  if (!modelDirectoryHolds(status) || !currentRun().saveResults) return;
  for (int32_t d = 3; d <= 5; ++d) {
    CapacityRow& r = cs.rows[static_cast<std::size_t>(d - 1)];
    if (!query(d, r, status)) return;
    if (cs.first) r.startUsed = r.used;
  }
  cs.first = false;
  const int32_t points = pointsInRun();
  const std::array<int64_t, 5> before{cs.rows[0].used, cs.rows[1].used, cs.rows[2].used, cs.rows[3].used, cs.rows[4].used};
  int32_t st = 0;
  if (runServices().estimateSpace) {
    runServices().estimateSpace(cs.rows, points, st);
  } else {
    for (CapacityRow& r : cs.rows) r.fits = points;
  }
  int32_t n = points;
  for (int32_t d = 3; d <= 5; ++d) n = std::min(n, cs.rows[static_cast<std::size_t>(d - 1)].fits);
  currentRun().checkpoint = capacityCheckpoint(n);
  status = st;
  if (status <= 0) return;
  // Per result directory the space the run's results need and the space
  // the directory's group has for them (its free words and those of the
  // further directories it can have, as the estimate leaves them).
  std::array<int64_t, 5> required{}, free{};
  std::array<double, 5> pct{};
  for (int32_t d = 3; d <= 5; ++d) {
    const std::size_t k = static_cast<std::size_t>(d - 1);
    const CapacityRow& r = cs.rows[k];
    required[k] = std::max<int64_t>(0, r.used - before[k]);
    free[k] = std::max<int64_t>(r.free, 0);
    // No free space for a need has no percentage: the field is starred.
    pct[k] = free[k] > 0 ? static_cast<double>(required[k]) * 100.0 / static_cast<double>(free[k])
                         : required[k] > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  stopHeader();
  messagePieces({"Capacity of the data base is too small",
                 hot ? "for saving results of all hotspots" : "for saving results of all elements",
                 "included in the run. Reduce problem", "size and split the fatigue check into", "smaller runs."});
  if (!hot) {
    // The advice of the directories that the run's results overflow; both
    // when none does alone (the groups share the further directories).
    const bool elements = pct[2] > 100.0 || pct[3] > 100.0;
    const bool seaStates = pct[4] > 100.0;
    if (elements || !seaStates) messagePieces({"Dir. 3- 4 exceed 100% ==> Reduce the", "number of elements."});
    if (seaStates || !elements) {
      messagePieces({"Dir. 5-10 exceed 100% ==> Reduce the", "number of elements or sea states."});
      messagePieces({"The number of sea states is reduced by", "reducing the number of scatter diagram",
                     "points or wave directions of the run."});
    }
  }
  base::MSGPUT(" ");
  base::MSGPUT("Available and required saving spaces:");
  base::MSGPUT("-------------------------------------");
  base::MSGPUT("                Space       Space");
  base::MSGATX(3, hot ? "Percent  Hotspots  Hotspots" : "Percent of  Elements  Elements");
  base::MSGPUT("Directory   available    required");
  base::MSGATX(4, "available  capacity     total");
  base::MSGPUT("------------------------------------------------------------------");
  for (int32_t d = 3; d <= 5; ++d) {
    const std::size_t k = static_cast<std::size_t>(d - 1);
    base::MSGPUT(" " + std::string(4, ' ') + kLabels[d - 1] + ":" + right(free[k], 12) + right(required[k], 12) +
                 percent(pct[k], 7, 8) + right(cs.rows[k].fits, 10) + right(points, 10));
  }
  const RunEnvironment& e = runEnvironment();
  base::MSGPUT(" ");
  base::MSGPUT("Number of wave directions in run:" + right(e.ndirp, 6));
  base::MSGPUT("Number of wave frequencies      :" + right(e.nfrq, 6));
  base::MSGPUT("Number of sea states            :" + right(e.nsea, 6));
  base::MSGUSE(0);
}

void runStep(int32_t& status) {
  CapacityState& cs = capacityState();
  CurrentRun& c = currentRun();
  const bool hot = c.checkKind == "HOTSPOT ";
  const bool atCheckpoint = c.pointsStored == c.checkpoint;
  if (atCheckpoint) c.referenceRecords = c.pointRecords;
  int32_t over = 0;
  for (int32_t d = 1; d <= 5; ++d) {
    CapacityRow r;
    // A result group is measured in the directory its next point goes to
    // (a further result directory once the group's own is full).
    const int32_t dir = d >= 3 ? resultDirectoryInUse(c.record, d - 2) : d;
    if (!query(dir, r, status)) return;
    auto& last = cs.lastUsed[static_cast<std::size_t>(d - 1)];
    auto& lastDir = cs.lastDirectory[static_cast<std::size_t>(d - 1)];
    const int64_t growth = atCheckpoint || lastDir != dir ? 0 : r.used - last;
    last = r.used;
    lastDir = dir;
    int64_t required = growth;
    if (d == 2) required = growth + c.runCount + c.pointsStored + 543;
    if (d >= 3) {
      // The growth scales with the records of the next point against the
      // last one, as a real quotient rounded up.
      const double f = c.referenceRecords >= 1
                           ? static_cast<double>(c.pointRecords) / static_cast<double>(c.referenceRecords)
                           : 1.0;
      required = static_cast<int64_t>(std::ceil(static_cast<double>(growth) * f));
    }
    // A group whose directory is full goes on in a further one when one can be had.
    const bool further = d >= 3 && runServices().furtherResultRoom && runServices().furtherResultRoom(d - 2, required);
    if (required >= r.free && !atCheckpoint && !further) ++over;
    cs.step[static_cast<std::size_t>(d - 1)] = {r.used, required, r.free, r.total};
  }
  c.referenceRecords = c.pointRecords;
  if (over == 0) return;
  status = over;
  stopHeader();
  if (hot)
    messagePieces({"Capacity of the data base is too", "small for saving results of all", "hotspot to be analysed. Reduce",
                   "problem size and split the", "fatigue check into smaller runs."});
  else
    messagePieces({"Capacity of the data base is too", "small for saving results of next", "element to be analysed. Reduce",
                   "problem size and split the", "fatigue check into smaller runs."});
  base::MSGPUT(" ");
  messagePieces({"Utilization of database. Required", "saving space for Next Element:"});
  base::MSGPUT("----------------------------------------------------------------");
  base::MSGPUT("                Space       Space");
  base::MSGATX(7, "Space       Space");
  base::MSGPUT("Directory   available        used");
  base::MSGATX(7, " free    required");
  base::MSGPUT("---------------------------------------------------------");
  for (int32_t d = 1; d <= 5; ++d) {
    const auto& s = cs.step[static_cast<std::size_t>(d - 1)];
    base::MSGPUT(" " + std::string(4, ' ') + kLabels[d - 1] + ":" + right(s[3], 12) + right(s[0], 12) + right(s[2], 12) +
                 right(s[1], 12));
  }
  base::MSGPUT(" ");
  base::MSGPUT(std::string(hot ? "Number of hotspots completed:" : "Number of elements completed:") + right(c.pointsStored, 7));
  base::MSGPUT(std::string(hot ? "Number of hotspots in run   :" : "Number of elements in run   :") + right(pointsInRun(), 7));
  base::MSGUSE(0);
}

void utilisation(bool pos) {
  CurrentRun& c = currentRun();
  const bool hot = c.checkKind == "HOTSPOT ";
  const int32_t last = c.saveResults ? 5 : 2;
  const std::string name = trimmedName(c.name);
  base::MSGPUT(" ");
  base::MSGPUT("Utilization of database directories:");
  if (pos) {
    appendPiece("Run");
    appendPiece(name);
    base::MSGPUT("------------------------------------" + std::string(name.size() + 5, '-'));
  } else {
    base::MSGPUT("------------------------------------");
  }
  base::MSGPUT("            Total space       Space");
  base::MSGATX(7, "Space   Percent");
  base::MSGPUT("Directory     available        used");
  base::MSGATX(7, " free     usage");
  base::MSGPUT("---------------------------------------------------------");
  base::MSGUSE(0);
  for (int32_t d = 1; d <= last; ++d) {
    CapacityRow r;
    int32_t st = 0;
    // A result directory's row holds its group's further directories too:
    // the figures are those of the whole database.
    if (!query(d, r, st, true)) return;
    const double usage = r.total > 0 ? static_cast<double>(r.used) * 100.0 / static_cast<double>(r.total) : 0.0;
    base::MSGPUT(" " + std::string(4, ' ') + kLabels[d - 1] + ":" + right(r.total, 14) + right(r.used, 12) +
                 right(r.free, 12) + percent(usage, 8, 5));
    base::MSGUSE(0);
  }
  // After the run, the directory that holds its usage rows when that is
  // not the model directory.
  const int32_t rows = pos && c.record > 0 ? usageDirectory(c.record) : 2;
  if (rows > kResultDirectoryCount) {
    CapacityRow r;
    int32_t st = 0;
    if (query(rows, r, st)) {
      const double usage = r.total > 0 ? static_cast<double>(r.used) * 100.0 / static_cast<double>(r.total) : 0.0;
      base::MSGPUT(" " + std::string(4, ' ') + right(rows, 4) + ":" + right(r.total, 14) + right(r.used, 12) +
                   right(r.free, 12) + percent(usage, 8, 5));
      base::MSGUSE(0);
    }
  }
  // The counts are those of the run just made: after a deletion they would
  // describe the current run, not the run deleted.
  if (last < 5 || !pos) return;
  const RunEnvironment& e = runEnvironment();
  base::MSGPUT(" ");
  if (hot) {
    base::MSGPUT("Number of hotspots completed:" + right(c.pointsStored / 3, 6));
    base::MSGPUT("Number of hotspots in run   :" + right(pointsInRun(), 6));
  } else {
    c.elementCount = c.pointsStored;
    base::MSGPUT("Number of elements completed:" + right(c.pointsStored, 6));
    base::MSGPUT("Number of elements in run   :" + right(pointsInRun(), 6));
  }
  base::MSGPUT("Number of wave directions   :" + right(e.ndirp, 6));
  base::MSGPUT("Number of wave frequencies  :" + right(e.nfrq, 6));
  base::MSGPUT("Number of sea states        :" + right(e.nsea, 6));
  base::MSGUSE(0);
}

}  // namespace

int32_t capacityCheckpoint(int32_t n) {
  const int32_t cp = n - static_cast<int32_t>(0.0002 * static_cast<double>(n)) - 1;
  return std::max(cp, 1);
}

void KDCAPC(std::string_view mode, int32_t& status) {
  status = 0;
  KeepDirectory keep;
  if (mode == "pre") pre(status);
  else if (mode == "run") runStep(status);
  else if (mode == "pos") utilisation(true);
  else if (mode == "del") utilisation(false);
}

}  // namespace run
