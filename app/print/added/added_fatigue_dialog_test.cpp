// PRINT ADD-RUN-FATIGUES on a model with executed element and hotspot runs:
// the proposed factors and mean design life, the accepted runs with their
// factors, the refusals of runs of the other kind or another check
// position, and the print options of the accepted request.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/print/added/added.h"
#include "app/print/command/print_test_support.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/records/records.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace {

// Drives the KDPRAD callback as the dialog would: values are put into the exchange, an action is
// called, and the tests look at the exchange, the messages and the kept request. The fixture
// builds a small wave model and makes real run records through KDRUNC, with the point checks
// replaced by functions that return 0. Each test that needs the model begins with ready() and ends
// with finish(). The request and the exchange outlast a single call, so values set early in a test
// still hold for its later calls.
class AddedFatigue : public run::test::WaveModel {
 protected:
  void ready() {
    model();
    statistics("SCAT1", "SCATTER", cells(1));
    direction(0, 1.0f, "SCAT1");
    ASSERT_TRUE(tabledb::DACHIC("ELEMENTS SO FAR", 3));
    // The tests need run records with a kind, a life and a position, not fatigue results, so both
    // checks are replaced.
    run::pointChecks().elements = [] { return 0; };
    run::pointChecks().hotspots = [] { return 0; };
  }
  // An executed element run NAME with design life LIFE at check position POS.
  void elementRun(std::string_view name, float life, std::string_view pos = "STRS-PNT") {
    // Life and position are settings that the run takes over when it is executed, so they must be
    // set before runAs().
    ASSERT_TRUE(tabledb::DACHRC("FATIGUE LIFE", life));
    ASSERT_TRUE(tabledb::DACHTC("ELEMENT CHECK POSITION", pos));
    runAs(name, "Element Fatigue Check");
  }
  // An executed hotspot run NAME over one active hotspot.
  void hotspotRun(std::string_view name, float life) {
    {
      // The guard lives in this inner block, so the directory is back in place before the run is
      // executed below.
      app::DirectoryGuard keep;
      int32_t st = 0;
      respdata::RSSDIR(2, st);
      // The hotspot is created once; later hotspot runs of the same test find the row and reuse
      // it.
      if (rows(2, "HOT").empty()) {
        const int32_t rec = respdata::create_row(fid("HOT"), st);
        ASSERT_GT(rec, 0);
        respdata::put_text(fid("HOT"), rec, fid("HOT.NME"), "H1", 12);
        respdata::put_text(fid("HOT"), rec, fid("HOT.STA"), "ACTIVE", 12);
      }
    }
    ASSERT_TRUE(tabledb::DACHRC("FATIGUE LIFE", life));
    runAs(name, "Hotspot Fatigue Check");
  }
  void runAs(std::string_view name, std::string_view kind) {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "run", st);
    ui::XSPALT("FatChckTyp", kind, st);
    ui::XSPALT("SavResEle", "No", st);
    ui::XSPALT("SavResHot", "No", st);
    ASSERT_EQ(call("KDRUNC", "Run+Fat+Acc"), 0) << name;
    // Stops the test here if no record was made, because the dialog would otherwise refuse the
    // name for a different reason than the one under test.
    ASSERT_GT(run::findRun(name), 0);
  }
  static void names(std::string_view key, std::vector<std::string> v) {
    int32_t stored = 0, st = 0;
    ui::XSPTVC(key, v, static_cast<int32_t>(v.size()), stored, st);
  }
  static void factors(std::string_view key, std::vector<float> v) {
    int32_t stored = 0, st = 0;
    ui::XSPRVC(key, v, static_cast<int32_t>(v.size()), stored, st);
  }
  static void alt(std::string_view key, std::string_view v) {
    int32_t st = 0;
    ui::XSPALT(key, v, st);
  }
  static std::vector<std::string> requested(std::string_view key) {
    std::vector<std::string> out = print::test::lumbraTexts(key);
    // Sorted so that the expectations do not depend on the order in which the states were stored.
    std::sort(out.begin(), out.end());
    return out;
  }
  int32_t accept() {
    // Messages of earlier calls are dropped, so said() can only match what this accept wrote.
    lines.clear();
    return call("KDPRAD", "Pri+Add+Acc");
  }
  static std::vector<std::string> accepted() {
    std::vector<std::string> out;
    // The request keeps names right-justified in 8 characters; trimming lets the tests compare
    // with the short names.
    for (const auto& r : print::addedFatigueRequest().runs) out.push_back(run::trimmedName(r));
    return out;
  }
};

TEST_F(AddedFatigue, OpeningSetsTheThreeStates) {
  ready();
  EXPECT_EQ(call("KDPRAD", "Pri+Add+Upd"), 0);
  EXPECT_EQ(requested("SetAppState"), (std::vector<std::string>{"PrintAddEle", "PrintAddHot", "PrintAddRes"}));
  finish();
}

TEST_F(AddedFatigue, ApplyProposesEqualFactorsAndTheMeanDesignLife) {
  ready();
  elementRun("E1", 20.0f);
  elementRun("E2", 30.0f);
  elementRun("E3", 100.0f);
  ASSERT_TRUE(tabledb::DACHTC("VTF FIL NAME USAGE FACTOR", "AddedUf"));
  alt("PriAddFatTyp", "Element");
  names("PriAddEleRunNam", {"E1", "E2", "E3"});
  EXPECT_EQ(call("KDPRAD", "Pri+Add+Run+Upd"), 0);
  float life = 0;
  int32_t st = 0;
  ui::XSGREA("PriAddEleFatLif", life, st);
  // (20 + 30 + 100) / 3 = 50.
  EXPECT_FLOAT_EQ(life, 50.0f);
  // The buffer has room for five, so the count of 3 comes from the stored list and not from the
  // size of the buffer.
  std::vector<float> f(5, 0.0f);
  int32_t n = 0;
  ui::XSGRVC("PriAddEleFac", f, 5, n, st);
  ASSERT_EQ(n, 3);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(f[static_cast<std::size_t>(i)], 1.0f / 3.0f);
  std::string vtf(72, ' ');
  ui::XSGTXT("PriAddVtfNam", vtf, st);
  EXPECT_EQ(run::trimmedName(vtf), "AddedUf");
  EXPECT_EQ(requested("SetAppState"), (std::vector<std::string>{"PrintAddEle", "PrintAddRes"}));
  // Only the other branch's item is cleared; the common one stays set for both branches.
  EXPECT_EQ(requested("ClrAppState"), (std::vector<std::string>{"PrintAddHot"}));
  // The hotspot branch shows its own items.
  hotspotRun("H1", 40.0f);
  alt("PriAddFatTyp", "Hotspot");
  names("PriAddHotRunNam", {"H1"});
  EXPECT_EQ(call("KDPRAD", "Pri+Add+Run+Upd"), 0);
  ui::XSGREA("PriAddHotFatLif", life, st);
  EXPECT_FLOAT_EQ(life, 40.0f);
  EXPECT_EQ(requested("SetAppState"), (std::vector<std::string>{"PrintAddHot", "PrintAddRes"}));
  EXPECT_EQ(requested("ClrAppState"), (std::vector<std::string>{"PrintAddEle"}));
  // No names clears all three.
  names("PriAddHotRunNam", {});
  // The key itself is deleted as well, so that the callback finds no list of names at all.
  ui::BfSelectBuffer("Lumbra");
  ui::LuBufDelete("PriAddHotRunNam");
  EXPECT_EQ(call("KDPRAD", "Pri+Add+Run+Upd"), 0);
  EXPECT_EQ(requested("ClrAppState"), (std::vector<std::string>{"PrintAddEle", "PrintAddHot", "PrintAddRes"}));
  finish();
}

TEST_F(AddedFatigue, AcceptKeepsTheRunsOfTheBranchWithTheirFactors) {
  ready();
  elementRun("A1", 20.0f, "STRS-PNT");
  elementRun("B1", 20.0f, "CORN-PNT");
  elementRun("A2", 20.0f, "STRS-PNT");
  hotspotRun("H1", 20.0f);
  alt("PriAddFatTyp", "Element");
  alt("PriAddEleSel", "Table Print");
  alt("PriAddEleFormat", "Full");
  alt("PriAddElePrior", "Selected elements");
  alt("PriAddEleRange", "Between");
  int32_t st = 0;
  ui::XSPREA("PriAddEleMinimum", 0.3f, st);
  ui::XSPREA("PriAddEleMaximum", 0.9f, st);
  // A1 fixes the position; B1 differs; H1 is a hotspot run; NONE is no run;
  // A1 named twice is taken twice with its two factors.
  names("PriAddEleRunNam", {"A1", "B1", "H1", "NONE", "A2", "A1"});
  // Six different factors show which entries survive: places 1, 5 and 6 are accepted, so 0.1, 0.5
  // and 0.6 must remain.
  factors("PriAddEleFac", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
  EXPECT_EQ(accept(), 0);
  EXPECT_EQ(accepted(), (std::vector<std::string>{"A1", "A2", "A1"}));
  EXPECT_EQ(print::addedFatigueRequest().factors, (std::vector<float>{0.1f, 0.5f, 0.6f}));
  // B1 comes after A1 and is measured against it; with B1 named first, the A runs would be the
  // ones refused.
  EXPECT_TRUE(said("Add run fatigues of elements: Fatigue check position CORN-PNT of run B1 differs from position "
                   "STRS-PNT of run A1. Run ignored."));
  EXPECT_TRUE(said("Add run fatigues of elements: Run H1 is not an element fatigue check. Run ignored."));
  EXPECT_TRUE(said("The Run name NONE you have given does not exist. Run name is ignored."));
  const print::AddedFatigueRequest& q = print::addedFatigueRequest();
  EXPECT_EQ(q.printType, "Tab");
  EXPECT_EQ(run::trimmedName(q.pointKind), "ELEMENT");
  EXPECT_EQ(q.pointCode, "ELM");
  EXPECT_EQ(run::trimmedName(q.format), "FULL");
  EXPECT_EQ(run::trimmedName(q.priority), "FEL");
  EXPECT_EQ(q.range, "BETWEEN");
  // "Between" is the one range that fills both limits.
  EXPECT_FLOAT_EQ(q.lower, 0.3f);
  EXPECT_FLOAT_EQ(q.upper, 0.9f);
  finish();
}

TEST_F(AddedFatigue, HotspotBranchTakesHotspotRunsAndItsSortOption) {
  ready();
  elementRun("E1", 20.0f);
  hotspotRun("H1", 20.0f);
  alt("PriAddFatTyp", "Hotspot");
  alt("PriAddHotFormat", "Summary");
  alt("PriAddHotPrior", "Worst Usage Factor");
  alt("PriAddHotRange", "Below");
  alt("PriAddHotSortUF", "Hotspots and interpolation points");
  int32_t st = 0;
  ui::XSPREA("PriAddHotBelow", 0.25f, st);
  names("PriAddHotRunNam", {"E1", "H1"});
  factors("PriAddHotFac", {0.5f, 0.5f});
  // Refusing E1 gives a message only; the accept goes on with H1 and ends with status 0.
  EXPECT_EQ(accept(), 0);
  EXPECT_EQ(accepted(), (std::vector<std::string>{"H1"}));
  EXPECT_TRUE(said("Add run fatigues of hotspots: Run E1 is not a hotspot fatigue check. Run ignored."));
  const print::AddedFatigueRequest& q = print::addedFatigueRequest();
  // The hotspot branch sets the table print by itself, without a selection in the dialog.
  EXPECT_EQ(q.printType, "Tab");
  EXPECT_EQ(q.pointCode, "HOT");
  EXPECT_EQ(run::trimmedName(q.format), "SUMMARY");
  EXPECT_EQ(run::trimmedName(q.priority), "MWL");
  EXPECT_EQ(q.range, "BELOW  ");
  // The limit of "Below" is kept in lower, the same field that "Above" uses.
  EXPECT_FLOAT_EQ(q.lower, 0.25f);
  EXPECT_EQ(q.sortOption, 2);
  finish();
}

TEST_F(AddedFatigue, RefusalsOfTheAccept) {
  ready();
  elementRun("E1", 20.0f);
  hotspotRun("H1", 20.0f);
  alt("PriAddFatTyp", "Element");
  alt("PriAddEleSel", "Table Print");
  alt("PriAddEleFormat", "Full");
  // No limit is entered for this range, since each case below is refused before the range is read.
  alt("PriAddEleRange", "Above");
  struct Case {
    const char* what;
    std::vector<std::string> runs;
    std::vector<float> factors;
    const char* priority;
    int32_t status;
    const char* message;
  };
  // The first three cases end with status 0 although nothing is printed; only the unknown priority
  // gives 1. Its run E1 is valid, so the accept gets as far as the options.
  const Case cases[] = {
      {"no runs", {}, {}, "Worst usage factor", 0,
       "Add run fatigues of elements: No runs have been entered. Print is ignored."},
      {"five names, four factors", {"E1", "E1", "E1", "E1", "E1"}, {0.2f, 0.2f, 0.2f, 0.2f}, "Worst usage factor", 0,
       "The number run factors 4 does not coincide with the number of runs to be added. Input ignored."},
      {"only other kinds", {"H1"}, {1.0f}, "Worst usage factor", 0,
       "Add run fatigues of elements: No runs are element fatigue check runs. Print is ignored."},
      {"unknown priority", {"E1"}, {1.0f}, "Worst sea state", 1,
       "You have requested a print of fatigue check results. Use option WORST-USAGE-FACTOR or "
       "SELECTED-ELEMENTS-OR-HOTSPOTS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::BfSelectBuffer("Lumbra");
    // Removes the names of the case before, so that the case without runs really meets a missing
    // list.
    ui::LuBufDelete("PriAddEleRunNam");
    if (!c.runs.empty()) names("PriAddEleRunNam", c.runs);
    factors("PriAddEleFac", c.factors);
    alt("PriAddElePrior", c.priority);
    EXPECT_EQ(accept(), c.status);
    EXPECT_TRUE(said(c.message)) << c.message;
  }
  // The five names were refused before any run was looked up.
  finish();
}

TEST_F(AddedFatigue, WithoutModelDatabaseTheCallbackWarns) {
  // ready() is left out on purpose: the model check comes before the action is looked at, so even
  // the opening action returns 1.
  EXPECT_EQ(call("KDPRAD", "Pri+Add+Upd"), 1);
  EXPECT_TRUE(said("WARNING - The database containing the KVN file data has not been opened. Use commands FILE "
                   "OPEN and FILE TRANSFER to read .KVN file."));
}

}  // namespace
