// Time-history check set-up from the wave directions with time series.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fatigue/run/timehist/timehist.h"
#include "fatigue/run/work/work.h"
#include "envfat/tables/tables.h"
#include "platform/sys/alloc.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "tabledb/core/ds_test_support.h"
#include "tabledb/settings/settings.h"

namespace run {
namespace {

using tabledb::testing_support::field;

// Directory 1 with the settings dictionary and a DWD table as the transfer
// writes it (with the result-case numbers, dynamic or fixed) or as the
// environment library defines it (without them); directory 2 for the
// caller's own work.
class TimeHistorySetUp : public tabledb::testing_support::DsTest {
 protected:
  // Selects the layout of the DWD.RES column. Dynamic stores as many result cases as a direction
  // has, Fixed has six places, and None takes the library's table, where direction() writes no
  // result cases.
  enum class Results { Dynamic, Fixed, None };

  // The order matters: dictionary and table are defined before end_definitions closes directory 1,
  // and settings follow. Directory 2 is created last and is the one the tests expect to be current
  // afterwards.
  void makeDatabase(Results results) {
    new_file(20, "model.db");
    new_dir(20, 1, 1 << 22, 40, 200);
    int32_t st = 0;
    tabledb::DADADM(st);
    tabledb::DADCTB(st);
    static constexpr respdata::FieldDef kDynamic[] = {
        {"DWD.DIR", tabledb::JIKEY, 0, 0, "Deterministic wave direction (JIKEY)"},
        {"DWD.ANG", tabledb::JRVAR, 0, 0, "Deterministic wave direction angle (JRVAR)"},
        {"DWD.RES", tabledb::JIARD, 0, 0, "Result cases of the time steps (JIARD)"}};
    static constexpr respdata::FieldDef kFixed[] = {
        {"DWD.DIR", tabledb::JIKEY, 0, 0, "Deterministic wave direction (JIKEY)"},
        {"DWD.ANG", tabledb::JRVAR, 0, 0, "Deterministic wave direction angle (JRVAR)"},
        {"DWD.RES", tabledb::JIARF, 6, 0, "Result cases of the time steps (JIARF)"}};
    if (results == Results::Dynamic) respdata::define_table({"DWD", "Wave directions with time series", kDynamic});
    if (results == Results::Fixed) respdata::define_table({"DWD", "Wave directions with time series", kFixed});
    if (results == Results::None) envfat::define_deterministic_direction_table(st);
    end_definitions(20, 1);
    int32_t one = 1;
    tabledb::DASDIR("INSTALL", one);
    tabledb::DAINIC("FIL DBS UNIT", 20, " ", st);
    new_dir(20, 2, 1 << 20);
    end_definitions(20, 2);
    // Remembered so that direction() writes DWD.RES with the call that fits the layout.
    this->results = results;
  }
  // Sets the two sizes FTGTIM works from: steps becomes nstep and loadCases becomes ndir, where 0
  // load cases still give one direction.
  void settings(int32_t steps, int32_t loadCases) {
    int32_t st = 0;
    tabledb::DAINIC("RAINFLOW NOF STEPS", steps, " ", st);
    tabledb::DACHIC("RAINFLOW NOF STEPS", steps);
    tabledb::DAINIC("TIME HISTORY LOAD CASES", loadCases, " ", st);
    tabledb::DACHIC("TIME HISTORY LOAD CASES", loadCases);
  }
  // A DWD record in directory 1 (directory 2 is made current again).
  void direction(float radians, std::vector<int32_t> cases) {
    int32_t ierr = 0;
    tabledb::DSDIRC(20, 1, ierr);
    int32_t t = 0, f = 0, dyn = 0, st = 0, rec = 0;
    tabledb::DSNMID("DWD", t, f, dyn, st);
    tabledb::DERECN(t, rec, ierr);
    ASSERT_EQ(ierr, 0);
    // The key is the angle in hundredths of a degree plus 36000, so negative angles still give
    // positive keys: 1.5707964 gives 9000 + 36000 = 45000 and -1.5707964 gives 27000.
    int32_t key = static_cast<int32_t>(std::lround(radians * 5729.5776f)) + 36000;
    tabledb::DSXI(tabledb::JPUT, t, rec, field("DWD.DIR"), key);
    tabledb::DSXR(tabledb::JPUT, t, rec, field("DWD.ANG"), radians);
    if (results == Results::Dynamic) {
      int32_t n = static_cast<int32_t>(cases.size());
      tabledb::DEDYIA(tabledb::JPUT, t, rec, field("DWD.RES"), 1, n, cases);
    } else if (results == Results::Fixed) {
      // The fixed column takes exactly six values, so a shorter list is filled with zeros: {21,
      // 22} is stored as 21, 22, 0, 0, 0, 0.
      cases.resize(6, 0);
      int32_t n = 6;
      tabledb::DSXJ(tabledb::JPUT, t, rec, field("DWD.RES"), cases, 6, n);
    }
    tabledb::DSDIRC(20, 2, ierr);
  }
  // Lets a test check that FTGTIM, which needs directory 1 for the DWD records, leaves the
  // caller's directory current.
  int32_t currentDirectory() {
    int32_t u = 0, d = 0;
    tabledb::DSDIRG(u, d);
    return d;
  }
  Results results = Results::Dynamic;
  void directionsTakeAnglesResultCasesAndTimeAxes(Results kind);
};

// Two directions with more result cases and time steps than steps and
// with fewer.
void TimeHistorySetUp::directionsTakeAnglesResultCasesAndTimeAxes(Results kind) {
  {
    makeDatabase(kind);
    settings(4, 2);
    direction(1.5707964f, {11, 12, 13, 14, 15, 16});  // more cases than steps
    // The 0 degree direction has the lower key (36000 against 45000) but is expected second, so
    // directions are numbered in the order they were stored, not by key.
    direction(0.0f, {21, 22});
    // Step counts: 3 instants from 0.5 by 0.25; 9 instants, cut to 4.
    const std::vector<std::vector<float>> series = {{0.5f, 9.f, 0.25f, 3.9f}, {10.f, 0.f, 2.f, 9.f}};
    // The start values differ from the expected results, so the checks show that FTGTIM sets all
    // three.
    int32_t ndir = 7, nstep = 0, st = 9;
    FTGTIM(ndir, nstep, st, series);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(ndir, 2);
    EXPECT_EQ(nstep, 4);
    EXPECT_EQ(currentDirectory(), 2);
    const CheckWorkArrays& w = checkWorkArrays();
    // The table holds radians and the work array degrees.
    EXPECT_FLOAT_EQ(w.ThAngle(1), 90.0f);
    EXPECT_EQ(w.ThAngle(2), 0.0f);
    // Arrays are indexed by step, then direction, both from 1. Six cases are cut to the four
    // steps, and two cases leave steps 3 and 4 at zero.
    const int32_t res1[4] = {11, 12, 13, 14};
    const int32_t res2[4] = {21, 22, 0, 0};
    // Each series gives the start first, the increment third and the step count fourth. The count
    // 3.9 is truncated to 3, so the fourth time stays zero, while a count of 9 is limited to nstep
    // = 4.
    const float time1[4] = {0.5f, 0.75f, 1.0f, 0.0f};
    const float time2[4] = {10.f, 12.f, 14.f, 16.f};
    for (int32_t j = 1; j <= 4; ++j) {
      EXPECT_EQ(w.ThResult(j, 1), res1[j - 1]) << j;
      EXPECT_EQ(w.ThResult(j, 2), kind == Results::Fixed && j > 2 ? 0 : res2[j - 1]) << j;
      EXPECT_FLOAT_EQ(w.ThTime(j, 1), time1[j - 1]) << j;
      EXPECT_FLOAT_EQ(w.ThTime(j, 2), time2[j - 1]) << j;
      EXPECT_EQ(w.ThWork(j, 1), 0.0f);
      EXPECT_EQ(w.ThWork(j, 2), 0.0f);
    }
  }
}

TEST_F(TimeHistorySetUp, DirectionsWithDynamicResultCases) {
  directionsTakeAnglesResultCasesAndTimeAxes(Results::Dynamic);
}

TEST_F(TimeHistorySetUp, DirectionsWithFixedResultCases) { directionsTakeAnglesResultCasesAndTimeAxes(Results::Fixed); }

// With 0 load cases the first DWD record alone is used, although two are stored, hence the single
// angle of -90 degrees.
TEST_F(TimeHistorySetUp, NoLoadCasesGiveOneDirection) {
  makeDatabase(Results::None);
  settings(3, 0);
  direction(-1.5707964f, {});
  direction(1.0f, {});
  int32_t ndir = 5, nstep = 0, st = 9;
  // A step count of 0 leaves the times at zero even though the increment is 1.
  const std::vector<std::vector<float>> series = {{0.f, 0.f, 1.f, 0.f}};  // no steps
  FTGTIM(ndir, nstep, st, series);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(ndir, 1);
  const CheckWorkArrays& w = checkWorkArrays();
  ASSERT_EQ(w.ThAngle.extent(0), 1);
  EXPECT_FLOAT_EQ(w.ThAngle(1), -90.0f);
  for (int32_t j = 1; j <= 3; ++j) {
    EXPECT_EQ(w.ThResult(j, 1), 0);  // the table holds no result cases
    EXPECT_EQ(w.ThTime(j, 1), 0.0f);
  }
}

// Three load cases against one DWD record is reported but is no error: status stays 0, ndir stays
// 3, and directions 2 and 3 keep zero angles and result cases.
TEST_F(TimeHistorySetUp, TheListOfDirectionsEndingFirstIsReported) {
  makeDatabase(Results::Dynamic);
  settings(2, 3);
  direction(0.5f, {7, 8});
  int32_t ndir = 0, nstep = 0, st = 9;
  FTGTIM(ndir, nstep, st, {});
  EXPECT_EQ(st, 0);
  EXPECT_EQ(ndir, 3);
  const CheckWorkArrays& w = checkWorkArrays();
  EXPECT_EQ(w.ThResult(2, 1), 8);
  for (int32_t t = 2; t <= 3; ++t) {
    EXPECT_EQ(w.ThAngle(t), 0.0f);
    EXPECT_EQ(w.ThResult(1, t), 0);
  }
  EXPECT_TRUE(saw("Time fatigue check: wave directions with time series 1, time history"));
  EXPECT_TRUE(saw("load cases 3"));
  EXPECT_EQ(currentDirectory(), 2);
}

// Zero steps end the set-up with status 1 before anything is allocated, yet ndir is still set from
// the load cases.
TEST_F(TimeHistorySetUp, NoTimeStepsLeaveTheArraysAndAMessageLine) {
  makeDatabase(Results::Dynamic);
  settings(0, 4);
  int32_t ndir = 9, nstep = 5, st = 9;
  FTGTIM(ndir, nstep, st, {});
  EXPECT_EQ(st, 1);
  EXPECT_EQ(ndir, 4);
  EXPECT_EQ(nstep, 0);
  EXPECT_FALSE(checkWorkArrays().ThResult.allocated());
  // The line waits in the buffer for the caller's next message.
  EXPECT_FALSE(saw("No time steps"));
  // Writes out the buffered line, which only now can be seen.
  base::MSGUSE(0);
  EXPECT_TRUE(saw("No time steps. Time fatigue check aborted"));
}

// When an allocation fails part way, the arrays obtained before it stay allocated and the later
// ones do not exist, so a caller must look at the status before using any of them.
TEST_F(TimeHistorySetUp, AFailedAllocationReportsAndKeepsTheDirectory) {
  makeDatabase(Results::Dynamic);
  settings(4, 2);
  platform::sys::inject_alloc_failure("FTGTIM", 2);
  int32_t ndir = 0, nstep = 0, st = 9;
  FTGTIM(ndir, nstep, st, {});
  EXPECT_EQ(st, -6);
  EXPECT_TRUE(saw("/FTGTIM/ ERROR IN MEMORY ALLOCATION"));
  const CheckWorkArrays& w = checkWorkArrays();
  EXPECT_TRUE(w.ThResult.allocated());
  EXPECT_TRUE(w.ThTime.allocated());
  EXPECT_FALSE(w.ThWork.allocated());
  EXPECT_FALSE(w.ThAngle.allocated());
  EXPECT_EQ(currentDirectory(), 2);
}

}  // namespace
}  // namespace run
