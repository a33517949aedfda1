// The PRINT callback on a model with real runs: the runs overview and the
// print of executed runs as printed, the fill and accept of the results
// dialog with their refusals, the show buttons, the illegal actions and a
// model database without its results data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/print/command/command.h"
#include "app/print/command/print_test_support.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/state/state.h"
#include "platform/sys/alloc.h"

namespace {

// Drives the PRINT callback from outside and compares what it prints, says and leaves in the
// dialog. A usual test calls ready(), makes runs with run(), fills the exchange fields by hand or
// through dialog(), calls KDPRIU through print() or call(), and ends with finish(). The fixture
// reads the fields and the two flag lists back and can delete a run's usage records. Choices that
// one accept stores in printChoices last beyond the call, and several tests look at them or at the
// next fill that uses them.
class Priu : public print::test::PrintModel {
 protected:
  // Deletes the usage records of run NAME, as if its points had gone.
  void dropUsage(std::string_view name) {
    const int32_t rec = run::findRun(name);
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    // The records are gathered first and deleted in a second loop, so that none goes while the
    // table is still being searched.
    std::vector<int32_t> doomed;
    for (int32_t u : rows(2, "USE"))
      if (respdata::get_int(fid("USE"), u, fid("USE.RUN")) == rec) doomed.push_back(u);
    for (int32_t u : doomed) tabledb::DERECD(fid("USE"), u);
  }
  static float real(std::string_view key) {
    float v = -1;
    int32_t st = 0;
    ui::XSGREA(key, v, st);
    return v;
  }
  static std::string alt(std::string_view key) {
    std::string v(24, ' ');
    int32_t st = 0;
    ui::XSGALT(key, v, st);
    // Cuts the trailing blanks. For a value of blanks alone find_last_not_of gives npos, adding 1
    // wraps to 0 and the result is empty.
    return v.substr(0, v.find_last_not_of(' ') + 1);
  }
  // The names of the flag list KEY ("SetAppFlag" or "ClrAppFlag"), trimmed.
  static std::vector<std::string> flagList(std::string_view key) {
    // A fill sends at most one point-kind flag and three display places to a list, so six are
    // enough.
    std::vector<std::string> v(6, std::string(12, ' '));
    int32_t n = 0, st = 0;
    ui::XSGTVC(key, v, 6, n, st);
    std::vector<std::string> out;
    // A failed read gives an empty list. Blank entries are dropped, because the display fill pads
    // its list to three names.
    for (int32_t i = 0; i < n && st == 0; ++i) {
      const std::string t = v[static_cast<std::size_t>(i)];
      if (t.find_first_not_of(' ') != std::string::npos) out.push_back(t.substr(0, t.find_last_not_of(' ') + 1));
    }
    return out;
  }
  // Writes a complete results dialog. Both priority fields get the same text, so it does not
  // matter which one the run's point kind selects, and the limits differ by range: 0.5 for Above
  // and Below, 0.3 to 0.9 for Between.
  void dialog(std::string_view name, std::string_view priority = "Worst usage factor",
              std::string_view range = "Above") {
    int32_t st = 0;
    ui::XSPTXT("RunNam", name, st);
    ui::XSPALT("Format", "Full", st);
    ui::XSPALT("Print", "Element", st);
    ui::XSPALT("ElmPriority", priority, st);
    ui::XSPALT("HotPriority", priority, st);
    ui::XSPALT("Range", range, st);
    ui::XSPREA("Above", 0.5f, st);
    ui::XSPREA("Below", 0.5f, st);
    ui::XSPREA("Minimum", 0.3f, st);
    ui::XSPREA("Maximum", 0.9f, st);
    ui::XSPALT("SortUF", "Hotspots", st);
  }
};

TEST_F(Priu, RunsOverviewShowsCheckSavedSwitchAndTheNoteForRunsWithoutPoints) {
  ready();
  // The text has 75 characters, so that both widths cut it: portrait after 50, landscape after 72.
  const std::string longText = "A second run whose text runs well past the fifty columns of a portrait line";
  ASSERT_EQ(run("R1"), 0);
  ASSERT_EQ(run("R2", longText, false), 0);
  ASSERT_EQ(run("R3", "third"), 0);
  // Without usage records the run has no points left, which turns its "Check of" into NONE while
  // the saved column still says Yes.
  dropUsage("R3");
  EXPECT_EQ(print("Pri+OvR+Acc"), 0);
  const std::vector<std::string> want = {
      "",
      "Current selection of executed Runs",
      "**********************************",
      "                    Part",
      "                    results",
      "Run name  Check of  saved   Run text",
      "------------------------------------",
      "R1        ELEMENTS  Yes     A test run",
      "R2        ELEMENTS  No      " + longText.substr(0, 50),
      "R3        NONE      Yes     third",
      "",
      "** Check of = NONE --> No fatigue analysis performed since no elements or",
      "                       hotspots are available!!!",
  };
  EXPECT_EQ(printed, want);
  EXPECT_TRUE(said("Print Run Overview Runs finished"));
  // Landscape keeps the whole text; the semicolon file puts its separators
  // over the blank columns and uses the heading variants.
  ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", 1));
  // This print keeps the blank columns. The text is compared up to 72 characters, so the landscape
  // line drops the last three.
  std::vector<std::string> file = filePrint("Pri+OvR+Acc", 2);
  EXPECT_NE(std::find(file.begin(), file.end(), "R2        ELEMENTS  No      " + longText.substr(0, 72)), file.end())
      << ::testing::PrintToString(file);
  // An orientation the settings cannot give is printed as landscape.
  ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", 7));
  file = filePrint("Pri+OvR+Acc", 2);
  EXPECT_NE(std::find(file.begin(), file.end(), "R2        ELEMENTS  No      " + longText.substr(0, 72)), file.end());
  // The separators stand in columns 9, 19 and 28, which are blank in the portrait print above, so
  // the run text starts in column 29 in both.
  file = filePrint("Pri+OvR+Acc", 3);
  for (const std::string& l : std::vector<std::string>{"Run name; Check of; saved  ;Run text",
                               "R1      ; ELEMENTS; Yes    ;A test run", "R3      ; NONE    ; Yes    ;third"})
    EXPECT_NE(std::find(file.begin(), file.end(), l), file.end()) << l << ::testing::PrintToString(file);
  finish();
}

TEST_F(Priu, RunPrintListsTheRunsByNameAndCutsTheText) {
  ready();
  // Of these 70 characters 61 are printed: with the 11 of "Run Text : " they fill 72 columns.
  const std::string longText(70, 'x');
  // ZED is made before ALPHA, so a listing in the order of making would put ZED first and fail
  // below.
  ASSERT_EQ(run("ZED", longText), 0);
  ASSERT_EQ(run("ALPHA", "first by name", false), 0);
  // The run's checked elements: its usage rows.
  int32_t checked = 0;
  {
    const int32_t use = fid("USE"), alphaRun = run::findRun("ALPHA");
    // Stepping with JALLNX from JNOADR visits the records one after the other and ends with a
    // number of zero or less.
    int32_t rec = tabledb::JNOADR;
    for (;;) {
      tabledb::DSADAD(use, tabledb::JALLNX, rec);
      if (rec <= 0) break;
      if (respdata::get_int(use, rec, fid("USE.RUN")) == alphaRun) ++checked;
    }
  }
  // Guards the count used below: with no usage rows the comparison would say nothing about checked
  // elements.
  ASSERT_GT(checked, 0);
  EXPECT_EQ(print("Pri+Run+Acc"), 0) << ::testing::PrintToString(lines);
  const std::vector<std::string> alpha = {"Run Name : ALPHA",
                                          "Run Text : first by name",
                                          "Run Type : ELEMENT FATIGUE CHECK",
                                          "Part results saved : NO",
                                          "",
                                          "Number of elements checked ........................ : " + std::to_string(checked),
                                          "Number of elements failed ......................... : " +
                                              std::to_string(respdata::get_int(fid("RUN"), run::findRun("ALPHA"), fid("RUN.NFL"))),
                                          std::string(53, '-')};
  const auto at = std::find(printed.begin(), printed.end(), "Run Name : ALPHA");
  ASSERT_NE(at, printed.end()) << ::testing::PrintToString(printed);
  // The eight lines from the heading on are compared as one block, so a line too many inside it
  // fails as well.
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(alpha.size())), alpha);
  const auto zed = std::find(printed.begin(), printed.end(), "Run Name : ZED");
  ASSERT_NE(zed, printed.end());
  EXPECT_GT(zed, at);
  EXPECT_EQ(*(zed + 1), "Run Text : " + std::string(61, 'x'));
  EXPECT_EQ(*(zed + 3), "Part results saved : YES");
  EXPECT_TRUE(said("Print Run finished"));
  // Any text that begins with "Pri+Run" prints the runs; "Pri+Ru" does not.
  EXPECT_EQ(print("Pri+Run+Again"), 0);
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Run Name : ZED"), printed.end());
  // One letter short of the prefix, so no branch takes it: status 1, a message with the text and
  // nothing printed.
  EXPECT_EQ(print("Pri+Ru"), 1);
  EXPECT_TRUE(said("Callback to S/R KDPRIU is illegal. Action code: Pri+Ru"));
  EXPECT_TRUE(printed.empty());
  finish();
}

TEST_F(Priu, RunPrintWithoutRunsSaysHowToMakeOne) {
  ready();
  // The quiet return for an empty run table holds for updates only. This accept goes on to the
  // listing, which prints a note, tells the user what to do and still gives 0.
  EXPECT_EQ(print("Pri+Run+Acc"), 0);
  EXPECT_NE(std::find(printed.begin(), printed.end(), "* No runs are executed or all runs are deleted."), printed.end());
  EXPECT_TRUE(said("No Runs exist. To perform a fatigue check, use command: RUN FATIGUE-CHECK and then select the "
                   "type of check to be executed."));
  EXPECT_TRUE(said("Print Run finished"));
  finish();
}

TEST_F(Priu, DialogFillPresetsTheRangeAndThePointKindOfTheRun) {
  ready();
  ASSERT_EQ(run("R1"), 0);
  int32_t st = 0;
  ui::XSPTXT("RunNam", "R1", st);
  EXPECT_EQ(call("KDPRIU", "Pri+Fcf+Upd"), 0);
  EXPECT_FLOAT_EQ(real("Above"), 0.8f);
  EXPECT_FLOAT_EQ(real("Maximum"), 0.8f);
  EXPECT_FLOAT_EQ(real("Below"), 0.5f);
  EXPECT_FLOAT_EQ(real("Minimum"), 0.5f);
  EXPECT_EQ(alt("Print"), "Element");
  EXPECT_EQ(flagList("SetAppFlag"), std::vector<std::string>{"EleRun"});
  EXPECT_EQ(flagList("ClrAppFlag"), std::vector<std::string>{"HotRun"});

  // An accepted print between 0.3 and 0.9 is remembered for the next fill.
  dialog("R1", "Worst usage factor", "Between");
  EXPECT_EQ(call("KDPRIU", "Pri+Fcf+Acc"), 0) << ::testing::PrintToString(lines);
  EXPECT_EQ(print::printChoices().priority, respdata::fit("MWL", 32));
  EXPECT_EQ(print::printChoices().range, "BETWEEN");
  // The value -1 marks all four fields, so that the next fill shows which of them it writes: the
  // two of the remembered range.
  for (const char* k : {"Above", "Below", "Minimum", "Maximum"}) ui::XSPREA(k, -1.0f, st);
  EXPECT_EQ(call("KDPRIU", "Pri+Fcf+Upd"), 0);
  EXPECT_FLOAT_EQ(real("Minimum"), 0.3f);
  EXPECT_FLOAT_EQ(real("Maximum"), 0.9f);
  EXPECT_FLOAT_EQ(real("Above"), -1.0f);
  EXPECT_FLOAT_EQ(real("Below"), -1.0f);
  // The run-list change fills the point kind but leaves the range.
  ui::XSPREA("Minimum", -1.0f, st);
  EXPECT_EQ(call("KDPRIU", "Pri+Fcf+Lst+Upd"), 0);
  EXPECT_FLOAT_EQ(real("Minimum"), -1.0f);
  finish();
}

TEST_F(Priu, DisplayFillOfARunSavedWithoutResultsClearsTheResultFlags) {
  ready();
  // The last argument makes a run that does not save its part results, the case in which both
  // result flags must be cleared.
  ASSERT_EQ(run("R1", "kept", false), 0);
  int32_t st = 0;
  ui::XSPTXT("RunNam", "", st);  // blank: the last run record
  EXPECT_EQ(call("KDPRIU", "Dis+Fcr+Upd"), 0);
  // The point kind's flags, then the three display flags at once.
  EXPECT_EQ(flagList("SetAppFlag"), (std::vector<std::string>{"EleRun", "DispElmt"}));
  EXPECT_EQ(flagList("ClrAppFlag"), (std::vector<std::string>{"HotRun", "DispFat", "DispWeib"}));
  // With no name given, the fill must still leave the run it chose as the current one.
  EXPECT_EQ(run::currentRun().record, run::findRun("R1"));
  finish();
}

// The display of a run that saved its results shows the Weibull scale and
// shape only when the run made its fit.
TEST_F(Priu, DisplayFillFollowsTheWeibullSwitchOfTheRun) {
  ready();
  // The switch is stored with each run when it is made: on for FIT, off for NOFIT.
  selection::weibullFit().on = 1;
  ASSERT_EQ(run("FIT"), 0);
  selection::weibullFit().on = 0;
  ASSERT_EQ(run("NOFIT"), 0);
  struct Case {
    const char* run;
    std::vector<std::string> set, clear;
  };
  // DispWeib is the only flag that changes its list between the two runs; both saved their
  // results, so DispFat is set for both.
  const Case cases[] = {
      {"FIT", {"EleRun", "DispElmt", "DispFat", "DispWeib"}, {"HotRun"}},
      {"NOFIT", {"EleRun", "DispElmt", "DispFat"}, {"HotRun", "DispWeib"}},
  };
  selection::weibullFit().on = 1;  // the session's switch does not decide
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    int32_t st = 0;
    ui::XSPTXT("RunNam", c.run, st);
    EXPECT_EQ(call("KDPRIU", "Dis+Fcr+Upd"), 0);
    EXPECT_EQ(flagList("SetAppFlag"), c.set);
    EXPECT_EQ(flagList("ClrAppFlag"), c.clear);
  }
  finish();
}

TEST_F(Priu, DisplayFillAllocationFailureIsReported) {
  ready();
  ASSERT_EQ(run("R1"), 0);
  int32_t st = 0;
  ui::XSPTXT("RunNam", "R1", st);
  // The name is the one dialogUpdate gives to its allocation of the run-state array.
  platform::sys::inject_alloc_failure("KDSLT");
  EXPECT_EQ(call("KDPRIU", "Dis+Fcr+Upd"), 0);
  // Taken back at once, so that no later allocation under this name fails.
  platform::sys::clear_alloc_failures();
  EXPECT_TRUE(said("/KDSLT/ ERROR IN MEMORY ALLOCATION"));
  // HotRun was sent before the allocation and stays, but the display flags that come after it are
  // not reached.
  EXPECT_TRUE(flagList("ClrAppFlag") == std::vector<std::string>{"HotRun"});
  finish();
}

TEST_F(Priu, AcceptPrintsTheResultsOfTheRun) {
  ready();
  ASSERT_EQ(run("R1"), 0);
  // "Hotspot" asked for an element run: the run's own kind decides.
  dialog("R1");
  int32_t st = 0;
  ui::XSPALT("Print", "Hotspot", st);
  EXPECT_EQ(print("Pri+Fcf+Acc"), 0) << ::testing::PrintToString(lines);
  EXPECT_TRUE(said("Element fatigue results printed for run R1")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(said("Hotspot fatigue results printed"));
  // The element table of the run, with its two checked elements.
  EXPECT_NE(std::find_if(printed.begin(), printed.end(), [](const std::string& l) { return l.rfind("101 ", 0) == 0; }),
            printed.end())
      << ::testing::PrintToString(printed);
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Number of elements printed : 2"), printed.end());
  EXPECT_EQ(print::printChoices().priority, respdata::fit("MWL", 32));
  // ABOVE is padded to the seven characters a range is stored with, and the limit is the 0.5 that
  // dialog() wrote to the Above field.
  EXPECT_EQ(print::printChoices().range, "ABOVE  ");
  EXPECT_FLOAT_EQ(print::printChoices().limits[0], 0.5f);
  finish();
}

TEST_F(Priu, AcceptRefusals) {
  ready();
  ASSERT_EQ(run("R1"), 0);
  // Each case breaks one condition and keeps the other fields valid, so the message shows which
  // check refused it.
  const struct {
    const char* what;
    const char* action;
    const char* name;
    const char* priority;
    const char* message;
  } cases[] = {
      {"unknown run", "Pri+Fcf+Acc", "NOPE", "Worst usage factor",
       "The Run name NOPE you have given does not exist. Please try again. If in doubt use command: PRINT RUN or "
       "PRINT RUN-OVERVIEW to see all existing runs."},
      // no run chosen: not said to be a run that does not exist
      {"blank run", "Pri+Fcf+Acc", "", "Worst usage factor", "No run is chosen."},
      {"priority", "Pri+Fcf+Acc", "R1", "Best guess",
       "You have requested a print of FATIGUE check results use option WORST-USAGE-FACTOR or "
       "SELECTED-ELEMENTS-OR-HOTSPOTS"},
      {"other accept", "Pri+Ucf+Acc", "R1", "Worst usage factor",
       "You have requested a print of FATIGUE check results. Please use command: PRINT FATIGUE-CHECK-RESULTS."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialog(c.name, c.priority);
    // Messages left from the case before could otherwise satisfy said().
    lines.clear();
    EXPECT_EQ(call("KDPRIU", c.action), 1);
    EXPECT_TRUE(said(c.message)) << ::testing::PrintToString(lines);
  }
  // Both spellings of the worst sea state are taken.
  for (const char* p : {"Worst Sea State", "Worst sea state"}) {
    dialog("R1", p);
    EXPECT_EQ(call("KDPRIU", "Pri+Fcf+Acc"), 0) << p;
    // The dialog text is stored as its three-letter code, padded to 32.
    EXPECT_EQ(print::printChoices().priority, respdata::fit("WSS", 32));
  }
  finish();
}

TEST_F(Priu, HotspotRunWithoutHotspotsPrintsNothing) {
  ready();
  ASSERT_EQ(run("R1"), 0);
  // The run checked hotspots, which have all been deleted since.
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    // Rewriting the stored kind turns the element run into a hotspot run. The hotspot table is
    // empty, so the table test in resultsPrint stops the print.
    respdata::put_text(fid("RUN"), run::findRun("R1"), fid("RUN.FCP"), "HOTSPOTS", 8);
  }
  dialog("R1");
  // Status 0 with a message: there is only nothing to print. The dialog says Element, but the kind
  // kept with the run decides.
  EXPECT_EQ(print("Pri+Fcf+Acc"), 0);
  EXPECT_TRUE(said("Display of hotspot results for run R1: Hotspot table is empty, results can not be printed"))
      << ::testing::PrintToString(lines);
  EXPECT_TRUE(printed.empty());
  finish();
}

TEST_F(Priu, AcceptWithoutRunsAndUpdatesWithoutRuns) {
  ready();
  dialog("R1");
  // An accept is not covered by the quiet return for updates, so resultsPrint itself refuses the
  // empty run list.
  EXPECT_EQ(call("KDPRIU", "Pri+Fcf+Acc"), 1);
  EXPECT_TRUE(said("Print of fatigue check results: Run name list is empty"));
  lines.clear();
  // An update no one handles is quiet while there are no runs, refused once there are.
  EXPECT_EQ(call("KDPRIU", "Pri+Xyz+Upd"), 0);
  EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
  ASSERT_EQ(run("R1"), 0);
  lines.clear();
  EXPECT_EQ(call("KDPRIU", "Pri+Xyz+Upd"), 1);
  EXPECT_TRUE(said("Callback to S/R KDPRIU is illegal. Action code: Pri+Xyz+Upd"));
  finish();
}

TEST_F(Priu, ShowButtonsPrintOnTheScreenInPortraitWithoutClosingMessage) {
  ready();
  // Both settings ask for something other than a portrait print on the screen, and show mode must
  // not follow them; a semicolon in a printed line would give the wrong destination away.
  ASSERT_TRUE(tabledb::DACHIC("PRINT DESTIN", 3));
  ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", 3));
  // No run exists here. These texts end in "+Upd", yet they must print, because the quiet return
  // lets texts with "Sho" pass. "Pri+Dmp+Sho+Upd" and the text with "STy" are not in the menu
  // table and are handled all the same.
  const struct {
    const char* action;
    const char* heading;
  } cases[] = {{"Cre+Hot+Sho+Upd", "Current selection of Hotspots"},
               {"Del+Hot+Sho+Upd", "Current selection of Hotspots"},
               {"Ass+Wld+Nrml+Sho+Upd", "Current selection of Weld Normal (WN) lines:"},
               {"Cre+Wld+Nrml+Sho+Upd", "Current selection of Weld Normal (WN) lines:"},
               {"Del+Wld+Sho+Upd", "Current selection of Weld Normal (WN) lines:"},
               {"Pri+Dmp+Sho+Upd", "Current selection of elements"},
               {"Ass+Fat+Mem+Sho+Upd", "K-factors (SCFs) of the elements"},
               {"Ass+Fat+Mem+STy+Sho+Upd", "K-factors (SCFs) of the elements"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(print(c.action), 0);
    EXPECT_NE(std::find(printed.begin(), printed.end(), c.heading), printed.end()) << ::testing::PrintToString(printed);
    EXPECT_FALSE(said("Print Run Overview"));
    for (const std::string& l : printed) EXPECT_EQ(l.find(';'), std::string::npos) << l;
  }
  // In show mode the K-factors of the runs are left out.
  EXPECT_EQ(print("Ass+Fat+Mem+Sho+Upd"), 0);
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Assigned K-factors of current element selection:"), printed.end());
  EXPECT_EQ(std::find(printed.begin(), printed.end(), "Element fatigue check:"), printed.end());
  finish();
}

TEST_F(Priu, EachOverviewActionPrintsItsOverviewWithItsClosingMessage) {
  ready();
  // The overviews of runs and of their probability data list executed runs, so one is made first.
  ASSERT_EQ(run("R1"), 0);
  const struct {
    const char* action;
    const char* heading;
    const char* closing;  // null: none
  } cases[] = {
      {"Pri+OvR+Acc", "Current selection of executed Runs", "Runs finished"},
      {"Pri+OvH+Acc", "Current selection of Hotspots", "Hotspots finished"},
      {"Pri+OvE+Acc", "Current selection of elements", "Elements finished"},
      {"Pri+OvS+Acc", "Current selection of named element sets", "Named Element Sets finished"},
      {"Pri+OvW+Acc", "Current selection of Weld Normal (WN) lines:", "Weld Normal Lines finished"},
      {"Pri+OvK+Acc", "K-factors (SCFs) of the elements", "Assigned K-factors finished"},
      {"Pri+OvM+Acc", "Material Data of current selection of elements", "Element Material Data finished"},
      {"Pri+OvD+Acc", "Current setting of wave direction data", nullptr},
      {"Pri+OvP+Acc", "Long Term Probability Data of Executed Runs:", nullptr},
      {"Pri+OvL+Acc", "Print of KVN file load cases completed.", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(print(c.action), 0);
    EXPECT_NE(std::find(printed.begin(), printed.end(), c.heading), printed.end()) << ::testing::PrintToString(printed);
    // The null test comes first, since a null pointer must not be joined to a string. Without a
    // closing text no closing message may appear at all.
    if (c.closing)
      EXPECT_TRUE(said(std::string("Print Run Overview ") + c.closing));
    else
      EXPECT_FALSE(said("Print Run Overview"));
  }
  // All prints the ten overviews, the material data and load cases included.
  EXPECT_EQ(print("Pri+OvA+Acc"), 0);
  // The same ten headings are looked for in a single print, so an overview left out of it is named
  // by its heading.
  for (const auto& c : cases)
    EXPECT_NE(std::find(printed.begin(), printed.end(), c.heading), printed.end()) << c.heading;
  EXPECT_TRUE(said("Print Run Overview All finished"));
  finish();
}

TEST_F(Priu, ModelWithoutItsResultsDataIsRefused) {
  // ready() is left out, so the new model has no results data open. KDPRIU stops at modelAvailable
  // before it looks the action up, and the three accepts, which would otherwise go three different
  // ways, get the same answer.
  ASSERT_EQ(start("New"), 0);
  for (const char* a : {"Pri+OvR+Acc", "Pri+Run+Acc", "Pri+Fcf+Acc"}) {
    lines.clear();
    EXPECT_EQ(print(a), 1) << a;
    EXPECT_TRUE(said("WARNING - The database containing the KVN file data has not been opened. Use commands "
                     "FILE OPEN and FILE TRANSFER to read .KVN file."))
        << a;
    EXPECT_TRUE(printed.empty()) << a;
  }
  finish();
}

}  // namespace
