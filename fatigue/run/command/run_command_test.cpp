// The run command, run records and run state on a transferred model, and
// the pure pieces of the run engine (checkpoint, gamma tables).

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "fatigue/run/capacity/capacity.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "app/shell/shell_test_support.h"
#include "numerics/special/special.h"
#include "respdata/access/rowio.h"
#include "ui/menu/protocol.h"

namespace {

using app::testing_support::ShellTest;

TEST(RunCapacity, CheckpointLeavesRoomBeforeTheLastPoints) {
  const struct { int32_t n, cp; } cases[] = {{10000, 9997}, {1, 1}, {2, 1}, {5000, 4998}};
  for (const auto& c : cases) EXPECT_EQ(run::capacityCheckpoint(c.n), c.cp) << c.n;
}

// The run dialog offers a name no run has: the last run's name with its
// number counted on past the names taken, within 8 characters.
TEST(RunDialogName, TheNextFreeNameIsOffered) {
  const struct {
    const char* name;
    std::set<std::string> taken;
    const char* offered;
  } cases[] = {
      {"R3", {"R1", "R2"}, "R3"},             // free: kept
      {"R3", {"R1", "R2", "R3"}, "R4"},
      {"R3", {"R3", "R4", "R5"}, "R6"},
      {"R9", {"R9"}, "R10"},
      {"RUN", {"RUN"}, "RUN2"},
      {"A1B", {"A1B"}, "A1B2"},
      {"RUN0099", {"RUN0099"}, "RUN100"},
      {"ABCDEFG9", {"ABCDEFG9"}, ""},         // ABCDEFG10 is too long
      {"", {}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(run::nextFreeRunName(c.name, [&](const std::string& n) { return c.taken.count(n) > 0; }), c.offered)
        << c.name;
}

TEST(RunGammaTables, PiersonMoskowitzValues) {
  const std::vector<double> w = {0.0, 0.3, 0.8, 1.5};
  std::vector<double> ga, gb, gc;
  const double b = 0.7;
  run::KDGAMF(4, 3, 3, 2, 5.0, 4.0, w, b, ga, gb, gc);
  EXPECT_DOUBLE_EQ(ga[0 * 4 + 1], 1.0);  // Gamma(2)
  EXPECT_NEAR(ga[4 * 4 + 1], 1.0, 1e-12);  // Gamma(1)
  EXPECT_EQ(ga[2 * 4 + 0], 0.0);
  for (int f = 1; f <= 3; ++f) {
    const double xf = b * std::pow(w[static_cast<std::size_t>(f)], -4.0);
    EXPECT_NEAR(gc[static_cast<std::size_t>((f - 1) * 8)], std::exp(-xf), 1e-10) << f;
  }
  EXPECT_NEAR(gb[0 * 4 + 1], numerics::DGAMIC(2.0, b * std::pow(1.5, -4.0)), 1e-12);
}

class FatigueRun : public ShellTest {
 protected:
  void model() {
    ASSERT_EQ(start("New"), 0);
    write("WAVES", app::testing_support::fixture());
    ASSERT_EQ(open("WAVES"), 0);
    ASSERT_EQ(transfer(1), 0);
  }
  int32_t accept(std::string_view name, std::string_view kind = "Element Fatigue Check") {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "A test run", st);
    ui::XSPALT("FatChckTyp", kind, st);
    ui::XSPALT("SavResEle", "No", st);
    return call("KDRUNC", "Run+Fat+Acc");
  }
};

TEST_F(FatigueRun, WithoutModelTheRunIsRefusedWithTheKvnWarning) {
  ASSERT_EQ(start("New"), 0);
  EXPECT_EQ(call("KDRUNC", "Run+Fat+Acc"), 1);
  EXPECT_TRUE(saw("WARNING - The database containing the KVN file"));
  finish();
}

// Slot 2 holds a directory 2 that is not the model database's (its unit
// is not the database unit), so no superelement can be reached: the warning
// of the superelement check, the failed attempt, nothing stored. A failed
// attempt returns 1, so that it is not journalled as done.
TEST_F(FatigueRun, WithoutSuperelementTheAttemptFails) {
  model();
  int32_t unit = 0, st = 0;
  respdata::RSSDIR(1, st);
  ASSERT_EQ(current(), 1);
  ASSERT_TRUE(tabledb::DAGEIC("FIL DBS UNIT", unit));
  ASSERT_TRUE(tabledb::DACHIC("FIL DBS UNIT", unit + 50));
  ui::XSPTXT("Run", "N1", st);
  ui::XSPTXT("Txt", "A test run", st);
  ui::XSPALT("FatChckTyp", "Element Fatigue Check", st);
  // With no elements selected, an acceptance that went on would say so.
  ASSERT_TRUE(tabledb::DACHIC("ELEMENTS SO FAR", 0));
  lines.clear();
  EXPECT_EQ(call("KDRUNC", "Run+Fat+Acc"), 1);
  ASSERT_TRUE(tabledb::DACHIC("FIL DBS UNIT", unit));
  EXPECT_FALSE(saw("No Elements have been selected"));
  EXPECT_TRUE(saw("WARNING - This database does not contain any superelements."));
  EXPECT_TRUE(saw("Run attempt N1 failed!!."));
  EXPECT_EQ(run::findRun("N1"), -1);
  finish();
}

TEST_F(FatigueRun, OtherActions) {
  model();
  EXPECT_EQ(call("KDRUNC", "Run+Acc"), 0);
  EXPECT_EQ(call("KDRUNC", "Run+Xyz+Acc"), 0);
  EXPECT_TRUE(saw("KDRUNC Action not implemented: Run+Xyz+Acc"));
  finish();
}

TEST_F(FatigueRun, RefusalsEndWithTheFailedLineAndStatusOne) {
  model();
  // No name.
  int32_t st = 0;
  ui::AIUNDF("Run", st);
  EXPECT_EQ(call("KDRUNC", "Run+Fat+Acc"), 1);
  EXPECT_TRUE(saw("Run Name must be specified"));
  EXPECT_TRUE(saw("Run attempt"));
  // No elements selected.
  ASSERT_TRUE(tabledb::DACHIC("ELEMENTS SO FAR", 0));
  lines.clear();
  EXPECT_EQ(accept("R1"), 1);
  EXPECT_TRUE(saw("No Elements have been selected !!!"));
  EXPECT_TRUE(saw("Run attempt R1 failed!!."));
  // No hotspots.
  lines.clear();
  EXPECT_EQ(accept("R1", "Hotspot Fatigue Check"), 1);
  EXPECT_TRUE(saw("No Hotpots are present!!!"));
  // Wave data refused: the transfer leaves no probabilities.
  ASSERT_TRUE(tabledb::DACHIC("ELEMENTS SO FAR", 3));
  lines.clear();
  EXPECT_EQ(accept("R1"), 1);
  EXPECT_TRUE(saw("No wave directions with assigned probability."));
  EXPECT_TRUE(saw("Run attempt R1 failed!!."));
  EXPECT_EQ(run::findRun("R1"), -1);
  finish();
}

TEST_F(FatigueRun, RunRecordAndRunStateRoundTrip) {
  model();
  run::RunDefinition def;
  def.name = "RUNA";
  def.text = respdata::fit("Text of A", 72);
  def.points = respdata::fit("STRS-PNT", 12);
  def.code = respdata::fit("STOCHASTIC", 16);
  def.type = respdata::fit("FATIGUE", 16);
  def.threshold = 0.25f;
  def.method = respdata::fit("Spectral moments", 20);
  def.spectra[0] = respdata::fit("Pierson Moskowitz", 20);
  def.spectra[4] = respdata::fit("Ochi Hubble", 20);
  def.fatigueLife = 25.0f;
  def.coordinates = respdata::fit("CURRENT-SUPERELEMENT", 72);
  def.damageCriterion = 1.0f;
  run::currentRun().saveResults = true;
  run::runState().intAt(100) = 77;
  run::runState().realAt(3) = 1.5f;
  run::runState().setLogical(50, true);
  run::runState().textAt(60) = respdata::fit("kept text", 72);
  int32_t st = 0;
  run::KDRUNR("PUT", def, st);
  ASSERT_EQ(st, 0);
  const int32_t rec = run::currentRun().record;
  ASSERT_GT(rec, 0);
  EXPECT_EQ(run::findRun("RUNA"), rec);
  EXPECT_EQ(run::findRun("    RUNA"), rec);

  run::RunDefinition back;
  back.name = "RUNA";
  run::KDRUNR("GET", back, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(back.text, def.text);
  EXPECT_EQ(back.code, def.code);
  EXPECT_EQ(back.type, def.type);
  EXPECT_FLOAT_EQ(back.threshold, 0.25f);
  EXPECT_EQ(back.method, def.method);
  EXPECT_EQ(back.spectra[0], def.spectra[0]);
  EXPECT_EQ(back.spectra[3], std::string(20, ' '));  // four slots only
  EXPECT_FLOAT_EQ(back.fatigueLife, 25.0f);
  EXPECT_EQ(back.coordinates, def.coordinates);
  EXPECT_FLOAT_EQ(back.damageCriterion, 1.0f);
  EXPECT_EQ(back.points.substr(0, 8), "STRS-PNT");

  // Saved state: the used lengths and logical 10 stored as 0 for true.
  int32_t tab = fid("RUN");
  EXPECT_EQ(respdata::get_ints(tab, rec, fid("RUN.IRZ"), 4), (std::vector<int32_t>{440, 44, 107, 88}));
  const std::vector<int32_t> lrs = respdata::get_ints(tab, rec, fid("RUN.LRS"), 107);
  EXPECT_EQ(lrs[9], 0);
  EXPECT_EQ(lrs[0], 1);
  run::runState().intAt(100) = 0;
  run::runState().realAt(3) = 0;
  run::runState().setLogical(50, false);
  run::runState().textAt(60) = " ";
  run::currentRun().saveResults = false;
  run::KDRESV("GET", rec, st);
  EXPECT_EQ(run::runState().intAt(100), 77);
  EXPECT_EQ(run::runState().intAt(4), 418);
  EXPECT_FLOAT_EQ(run::runState().realAt(3), 1.5f);
  EXPECT_TRUE(run::runState().logicalAt(50));
  EXPECT_TRUE(run::currentRun().saveResults);
  EXPECT_EQ(run::runState().textAt(60), respdata::fit("kept text", 72));

  // Deleting the only run leaves no current run.
  run::KDDRUN("RUNA", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(run::findRun("RUNA"), -1);
  EXPECT_EQ(run::currentRun().name, std::string(8, ' '));
  finish();
}

// The VTF options go into the run record with the run state, and a
// reopened database takes them from its last run; the arming of the next
// run is not taken back, and a run saved without them leaves them as they are.
TEST_F(FatigueRun, VtfOptionsAreKeptWithTheRunAcrossAReopen) {
  model();
  run::RunDefinition def;
  def.name = "RUNV";
  def.points = respdata::fit("STRS-PNT", 12);
  def.code = respdata::fit("STOCHASTIC", 16);
  def.type = respdata::fit("FATIGUE", 16);
  run::VtfOptions& o = run::vtfOptions();
  o = run::VtfOptions();
  o.output = o.pointResults = o.partDamage = o.perSeaState = true;
  o.newFile = false;
  o.writeDuringNextRun = true;
  o.exponentMode = false;
  o.resultKind = run::VtfResultKind::kDamageFraction;
  o.fileName = respdata::fit("SAVEDVTF.vtf", 72);
  o.lifeLimit = 50.0f, o.directionAngle = 30.0f, o.seaState = 7, o.directionNumber = 2, o.returnPeriod = 100.0f;
  o.components = {"Seq", "Sp1"};
  o.parameters = {"MAX STRESS", "RETURN PERIOD", "EXCEEDANCE", "WEIBULL SHAPE"};
  o.directionLabel = "30.0";
  o.longTermDirection = 3;
  o.runPrinted = respdata::fit("RUNV", 13);
  const run::VtfOptions saved = o;
  int32_t st = 0;
  run::KDRUNR("PUT", def, st);
  ASSERT_EQ(st, 0);
  ASSERT_TRUE(tabledb::DACHTC("RUN NAME", "RUNV"));
  finish();

  o = run::VtfOptions();
  ASSERT_EQ(start("Old"), 0);
  EXPECT_TRUE(o.output && o.pointResults && o.partDamage && o.perSeaState);
  EXPECT_FALSE(o.elementResults || o.accumulated || o.perDirection || o.longTerm || o.newFile || o.exponentMode);
  EXPECT_FALSE(o.writeDuringNextRun);
  EXPECT_EQ(o.resultKind, saved.resultKind);
  EXPECT_EQ(o.fileName, saved.fileName);
  EXPECT_FLOAT_EQ(o.lifeLimit, 50.0f);
  EXPECT_FLOAT_EQ(o.directionAngle, 30.0f);
  EXPECT_FLOAT_EQ(o.returnPeriod, 100.0f);
  EXPECT_EQ(o.seaState, 7);
  EXPECT_EQ(o.directionNumber, 2);
  EXPECT_EQ(o.components, saved.components);
  EXPECT_EQ(o.parameters, saved.parameters);
  EXPECT_EQ(o.directionLabel, "30.0");
  EXPECT_EQ(o.longTermDirection, 3);
  EXPECT_EQ(o.runPrinted, saved.runPrinted);

  // A state saved before the options were kept with it (no mark) changes nothing.
  run::RunState older = run::runState();
  older.intAt(421) = 0;
  run::VtfOptions untouched;
  untouched.resultKind = 5;
  EXPECT_FALSE(run::restoreVtfOptions(older, untouched));
  EXPECT_EQ(untouched.resultKind, 5);
  EXPECT_TRUE(untouched.newFile);
  finish();
}

TEST_F(FatigueRun, DeletingTheCurrentRunMakesTheLastRecordCurrent) {
  model();
  int32_t st = 0;
  for (const char* n : {"A", "B", "C"}) {
    run::RunDefinition d;
    d.name = n;
    d.type = respdata::fit("FATIGUE", 16);
    run::KDRUNR("PUT", d, st);
    ASSERT_EQ(st, 0);
  }
  const int32_t b = run::findRun("B");
  run::KDDRUN("C", st);
  EXPECT_EQ(run::findRun("C"), -1);
  EXPECT_EQ(run::currentRun().name, "       B");
  EXPECT_EQ(run::currentRun().record, b);
  run::KDDRUN("A", st);
  EXPECT_EQ(run::currentRun().name, "       B");
  finish();
}

// Deleting a run removes its usage rows (not another run's) and its RUN
// row, and has its long-term results deleted only when the run saved them.
TEST_F(FatigueRun, DeletingARunRemovesItsUsageRowsAndLongTermResults) {
  model();
  std::vector<int32_t> longTerm;
  run::runServices().deleteLongTerm = [&](int32_t rec, int32_t& st) {
    longTerm.push_back(rec);
    st = 0;
  };
  int32_t st = 0;
  for (const auto& [name, saved] : {std::pair{"A", true}, {"B", false}}) {
    run::RunDefinition d;
    d.name = name;
    d.type = respdata::fit("FATIGUE", 16);
    run::currentRun().saveResults = saved;
    run::KDRUNR("PUT", d, st);
    ASSERT_EQ(st, 0);
  }
  const int32_t a = run::findRun("A"), b = run::findRun("B");
  auto useRuns = [] {
    app::DirectoryGuard keep;
    int32_t s = 0;
    respdata::RSSDIR(2, s);
    std::vector<int32_t> runs;
    for (int32_t rec : rows(2, "USE")) runs.push_back(respdata::get_int(fid("USE"), rec, fid("USE.RUN")));
    return runs;
  };
  {
    app::DirectoryGuard keep;
    respdata::RSSDIR(2, st);
    int32_t key = 0;
    for (int32_t owner : {a, b, a}) {
      const int32_t rec = respdata::create_row(fid("USE"), st);
      ASSERT_GT(rec, 0);
      respdata::put_int(fid("USE"), rec, fid("USE.INT"), ++key);
      respdata::put_int(fid("USE"), rec, fid("USE.RUN"), owner);
    }
  }
  ASSERT_EQ(useRuns(), (std::vector<int32_t>{a, b, a}));
  run::KDDRUN("A", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(useRuns(), std::vector<int32_t>{b});
  EXPECT_EQ(longTerm, std::vector<int32_t>{a});
  EXPECT_EQ(run::findRun("A"), -1);
  run::KDDRUN("B", st);
  EXPECT_TRUE(useRuns().empty());
  EXPECT_EQ(longTerm, std::vector<int32_t>{a});  // B saved nothing
  EXPECT_EQ(run::findRun("B"), -1);
  finish();
}

}  // namespace
