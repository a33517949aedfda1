// RUN FATIGUE-CHECK on a model with wave data: the refusals of the command
// and of the driver with their closing line, an accepted run through a
// recording double of the point checks, and the utilisation print.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatigue/run/capacity/capacity.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/records/records.h"
#include "platform/sys/alloc.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace {

// Drives the run command as its dialog does, by putting the fields into the exchange and calling
// KDRUNC. Both point checks are swapped for a recorder, so a test can tell from the call count
// whether an attempt got as far as the check.
class RunFlow : public run::test::WaveModel {
 protected:
  int calls = 0;
  // What the recorder returns; any value but 0 plays a check that stopped early. It is read when
  // the check is called, so a test may set it after ready().
  int32_t checkResult = 0;

  // A model whose first direction has a one-cell scatter diagram, three
  // elements counted, and the point checks replaced by a recorder.
  void ready() {
    model();
    statistics("SCAT1", "SCATTER", cells(1));
    // The first direction carries the whole probability, so the second can go without a scatter
    // diagram.
    direction(0, 1.0f, "SCAT1");
    direction(1, 0.0f, "NONE");
    ASSERT_TRUE(tabledb::DACHIC("ELEMENTS SO FAR", 3));
    // The recorders capture this fixture, and gtest builds a new one for each test, so ready() has
    // to install them again every time.
    run::pointChecks().elements = [this] { ++calls; return checkResult; };
    run::pointChecks().hotspots = [this] { ++calls; return checkResult; };
  }
  int32_t accept(std::string_view name, std::string_view kind = "Element Fatigue Check") {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "A test run", st);
    ui::XSPALT("FatChckTyp", kind, st);
    ui::XSPALT("SavResEle", "No", st);
    ui::XSPALT("SavResHot", "No", st);
    // Cleared after the fields are filled, so that the messages a test looks at come from this
    // attempt alone.
    lines.clear();
    return call("KDRUNC", "Run+Fat+Acc");
  }
  // Finds the environment record stored under a run's name, or gives 0. The name is
  // right-justified first, as it is stored, and the guard keeps the change to directory 1 inside
  // this function.
  static int32_t envRecord(std::string_view name) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    return respdata::find_named(fid("ENV"), fid("ENV.NAM"), run::rightJustified(name), 8);
  }
};

TEST_F(RunFlow, AcceptedRunStoresEnvAndRunCallsTheCheckOnceAndCompletes) {
  ready();
  EXPECT_EQ(accept("R1"), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(said("Run R1 completed."));
  EXPECT_FALSE(saw("failed!!."));
  EXPECT_GT(run::findRun("R1"), 0);
  EXPECT_GT(envRecord("R1"), 0);
  EXPECT_EQ(text_setting("RUN NAME", 8), "      R1");  // right-justified
  EXPECT_EQ(text_setting("CHECK TYPE"), "FATIGUE");
  EXPECT_FLOAT_EQ(real_setting("THRESHOLD"), 0.0f);
  // The same name again is refused.
  EXPECT_EQ(accept(" R1"), 1);
  EXPECT_TRUE(said("The run name R1 already exists and cannot be used! To see names of executed runs, use command: "
                  "PRINT RUN or PRINT RUN-OVERVIEW RUNS"));
  EXPECT_TRUE(said("Run attempt R1 failed!!."));
  EXPECT_EQ(calls, 1);
  finish();
}

TEST_F(RunFlow, StoppedPointCheckFailsTheRunAndDeletesIt) {
  ready();
  checkResult = 1;
  EXPECT_EQ(accept("R2"), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(said("Run attempt R2 failed!!."));
  EXPECT_FALSE(saw("completed."));
  EXPECT_EQ(run::findRun("R2"), -1);
  // The environment was stored before the check began, so finding none shows that the deletion
  // takes it away together with the run record.
  EXPECT_EQ(envRecord("R2"), 0);
  finish();
}

TEST_F(RunFlow, EachRefusalOfTheCommandEndsWithTheFailedLine) {
  ready();
  // One way to spoil an otherwise acceptable run, with the messages that must come out besides the
  // closing line.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::vector<std::string> messages;
  };
  // The check type and design life cases get as far as the driver, so they also cover its clean-up
  // through fail.
  const Case cases[] = {
      {"no elements", [] { tabledb::DACHIC("ELEMENTS SO FAR", 0); },
       {"Cannot Execute Element Fatigue Check. No Elements have been selected !!!"}},
      {"wave data", [this] { direction(0, 1.0f, "MISSING"); },
       {"Wave statistics with name MISSING does not exist, but is referred from direction    0.00. Cannot perform "
        "a fatigue analysis."}},
      {"allocation", [] { platform::sys::inject_alloc_failure("KDRUNC"); }, {"/KDRUNC/ ERROR IN MEMORY ALLOCATION"}},
      {"check type", [] { tabledb::DACHTC("FATIGUE CHECK", "Stochastic"); },
       {"Cannot perform fatigue analysis by Keldar since fatigue check type has been set to Stochastic"}},
      // A design life stored by an older version that would pass every point.
      {"negative life", [] { tabledb::DACHRC("FATIGUE LIFE", -5.0f); },
       {"Design fatigue life -5.0 years is not above 0. Cannot perform fatigue analysis. Set it with DEFINE "
        "FATIGUE-CONSTANTS."}},
      {"zero life", [] { tabledb::DACHRC("FATIGUE LIFE", 0.0f); },
       {"Design fatigue life 0.0 years is not above 0."}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Everything a case may spoil is put back before the next one. Without this the missing
    // elements of the first case could refuse the later ones with the wrong message.
    tabledb::DACHIC("ELEMENTS SO FAR", 3);
    tabledb::DACHTC("FATIGUE CHECK", "STOCHASTIC");
    tabledb::DACHRC("FATIGUE LIFE", 20.0f);
    direction(0, 1.0f, "SCAT1");
    platform::sys::clear_alloc_failures();
    c.arrange();
    // A fresh name for each case, F1 and on, rules out a refusal because the name is already
    // taken.
    const std::string name = "F" + std::to_string(++n);
    EXPECT_EQ(accept(name), 1);
    for (const auto& m : c.messages) EXPECT_TRUE(said(m)) << m;
    EXPECT_TRUE(said("Run attempt " + name + " failed!!."));
    EXPECT_EQ(run::findRun(name), -1);
    EXPECT_EQ(envRecord(name), 0);
  }
  // The injected failure lives outside the fixture and would otherwise carry over into later
  // tests.
  platform::sys::clear_alloc_failures();
  EXPECT_EQ(calls, 0);
  finish();
}

TEST_F(RunFlow, HotspotRunWithoutHotspotsIsRefused) {
  ready();
  EXPECT_EQ(accept("H1", "Hotspot Fatigue Check"), 1);
  EXPECT_TRUE(said("Cannot Execute Hotspot Fatigue Check. No Hotpots are present!!!"));
  EXPECT_TRUE(said("Run attempt H1 failed!!."));
  finish();
}

// Hotspots that are all inactive refuse a hotspot run; one made active lets
// it through to the point checks.
TEST_F(RunFlow, HotspotRunNeedsAnActiveHotspot) {
  ready();
  // Adds two inactive hotspots in directory 2. The guard ends with the lambda, so the run command
  // below starts from the directory that was current before.
  const std::vector<int32_t> hot = [&] {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    std::vector<int32_t> r;
    for (const char* name : {"H1", "H2"}) {
      r.push_back(respdata::add_named(fid("HOT"), fid("HOT.NME"), name, 12, st));
      respdata::put_text(fid("HOT"), r.back(), fid("HOT.STA"), "INACTIVE", 12);
    }
    return r;
  }();
  ASSERT_GT(hot[1], 0);
  EXPECT_EQ(accept("H1", "Hotspot Fatigue Check"), 1);
  EXPECT_TRUE(said("Cannot Execute Hotspot Fatigue Check. No Hotpots are active!!!"));
  EXPECT_TRUE(said("Run attempt H1 failed!!."));
  EXPECT_EQ(run::findRun("H1"), -1);
  EXPECT_EQ(calls, 0);
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    // One active hotspot out of two is enough, because the driver refuses only when the active
    // count is 0.
    respdata::put_text(fid("HOT"), hot[1], fid("HOT.STA"), "ACTIVE", 12);
  }
  EXPECT_EQ(accept("H2", "Hotspot Fatigue Check"), 0);
  EXPECT_FALSE(saw("Hotpots"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(text_setting("FATIGUE CHECK POINTS", 12), "HOTSPOTS");
  finish();
}

// Descriptions the exchange refuses, as the program's exchange reports them
// (with its base-service hooks): a text longer than its field (status -4)
// refused with the values as they stand, and a value of another type
// (status -2) refused with the exchange's status.
TEST_F(RunFlow, RefusedDescriptionsEndTheAttempt) {
  ready();
  app::install_hooks();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"T1",
       [] {
         int32_t st = 0;
         // The text is 75 characters long and the field holds 72, so the description printed back
         // ends in bc and loses def.
         ui::XSPTXT("Txt", std::string(70, 'a') + "bcdef", st);
       },
       {"Specified text is too long.", "Run Name..............: T1",
        "Description...........: " + std::string(70, 'a') + "bc", "Element specification.:",
        "Loadcase specification:", "KDRUNC Lumbra STATUS..: -4"}},
      {"T2",
       [] {
         int32_t st = 0;
         // The text left by the first case is removed, so that the field holds an integer where
         // the command asks for text.
         ui::LuBufDelete("Txt");
         ui::XSPINT("Txt", 7, st);
       },
       {"KDRUNC Error from Lumbra, STATUS: -2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t st = 0;
    // The fields are filled here and not through accept(), which would write its own description
    // over the arranged one.
    ui::XSPTXT("Run", c.name, st);
    ui::XSPALT("FatChckTyp", "Element Fatigue Check", st);
    c.arrange();
    lines.clear();
    EXPECT_EQ(call("KDRUNC", "Run+Fat+Acc"), 1);
    for (const auto& m : c.messages) EXPECT_TRUE(said(m)) << m;
    EXPECT_TRUE(said(std::string("Run attempt ") + c.name + " failed!!."));
    EXPECT_EQ(run::findRun(c.name), -1);
  }
  // The lines were cleared at the start of the last case, so this looks at the messages of T2
  // only.
  EXPECT_FALSE(saw("Specified text is too long.")) << "only the cut text is too long";
  EXPECT_EQ(calls, 0);
  finish();
}

TEST_F(RunFlow, FatigueCheckTypeIsComparedBlankPadded) {
  ready();
  // Ten letters and six blanks fill the 16 characters the driver compares. The second run differs
  // from it in case and is refused.
  tabledb::DACHTC("FATIGUE CHECK", "STOCHASTIC      ");
  EXPECT_EQ(accept("S1"), 0);
  tabledb::DACHTC("FATIGUE CHECK", "Stochastic");
  EXPECT_EQ(accept("S2"), 1);
  EXPECT_GT(run::findRun("S1"), 0);
  EXPECT_EQ(run::findRun("S2"), -1);
  finish();
}

TEST_F(RunFlow, NegativeDamageCriterionIsStoredAsOne) {
  ready();
  // Zero is the boundary: it is stored as it stands, and only values below it become 1.
  const struct { float given, stored; } cases[] = {{-0.5f, 1.0f}, {0.0f, 0.0f}, {0.7f, 0.7f}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "D" + std::to_string(++n);
    ASSERT_TRUE(tabledb::DACHRC("DAMAGE FAILURE CRITERION", c.given));
    ASSERT_EQ(accept(name), 0) << c.given;
    // The value is read back from the stored run record, so the test covers what was saved and not
    // just the setting.
    run::RunDefinition back;
    back.name = name;
    int32_t st = 0;
    run::KDRUNR("GET", back, st);
    EXPECT_FLOAT_EQ(back.damageCriterion, c.stored) << c.given;
  }
  finish();
}

// After a run that saves its results the utilisation ends with the run's
// counts; after a deletion it does not, since the counts are those of the
// current run, whatever run was deleted.
TEST_F(RunFlow, UtilisationCountsFollowARunNotADeletion) {
  ready();
  const struct {
    const char* mode;
    bool counts;
  } cases[] = {{"pos", true}, {"del", false}};
  for (const auto& c : cases) {
    run::currentRun().saveResults = true;
    // The kind decides which count is printed; the hotspot line is expected below because of this
    // value.
    run::currentRun().checkKind = "HOTSPOT ";
    run::currentRun().name = "      H1";
    lines.clear();
    // Starts at -1 so that the 0 expected afterwards must have been set by the call.
    int32_t st = -1;
    run::KDCAPC(c.mode, st);
    EXPECT_EQ(st, 0) << c.mode;
    EXPECT_TRUE(saw("Utilization of database directories:")) << c.mode;
    EXPECT_EQ(saw("Number of hotspots completed:"), c.counts) << c.mode << ::testing::PrintToString(lines);
    EXPECT_EQ(saw("Number of sea states"), c.counts) << c.mode;
  }
  finish();
}

TEST_F(RunFlow, UtilisationWithSavingOffShowsDirectoriesOneAndTwoOnly) {
  ready();
  run::currentRun().saveResults = false;
  run::currentRun().name = "      U1";
  lines.clear();
  int32_t st = -1;
  run::KDCAPC("pos", st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(said("Utilization of database directories: Run U1"));
  // The last 7 dashes lie under " Run U1", its leading blank included.
  EXPECT_TRUE(said("------------------------------------" + std::string(7, '-')));
  int rows = 0;
  for (const auto& line : lines) {
    // Leading blanks are skipped so that the row label comes first. For a blank line the search
    // gives npos, which std::min brings down to the line's size; substr would throw on anything
    // larger.
    const std::string l = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    if (l.rfind("1:", 0) == 0 || l.rfind("2:", 0) == 0) ++rows;
    EXPECT_NE(l.rfind("3:", 0), 0u) << l;
    EXPECT_NE(l.rfind("5-10:", 0), 0u) << l;
  }
  // Exactly one row for each of the two directories; a repeated row would fail here as well.
  EXPECT_EQ(rows, 2) << ::testing::PrintToString(lines);
  EXPECT_FALSE(saw("Number of sea states"));
  finish();
}

}  // namespace
