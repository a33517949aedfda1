// PRINT FATIGUE-RESULTS-DUMP on a model with an executed element run that
// saved its results: the dump print of the run against the dump the check
// wrote for the same point, the refusals of the dialog and of the print,
// and the status of a print that failed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/print/common/common.h"
#include "app/print/dump/dump.h"
#include "fatigue/run/check/check.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/dump/dump.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/env/env_test_support.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "app/print/command/print_test_support.h"
#include "base/print/print_test_support.h"
#include "frontend/line/line_test_support.h"
#include "platform/sys/alloc.h"
#include "platform/sys/clock.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace {

constexpr int32_t kLevels = 4;

class DumpPrint : public run::test::WaveModel {
 protected:
  void TearDown() override {
    platform::sys::set_local_time_source({});
    WaveModel::TearDown();
  }
  void ready() {
    frontend::testing_support::set_fixed_clock();
    model({0.0f, 180.0f}, {0.4f, 0.8f, 1.2f, 1.6f, 2.0f});
    std::vector<run::test::Cell> c(2);
    c[0].hs = 2.0f, c[0].tz = 6.0f, c[0].prb = 0.6f;
    c[1].hs = 3.0f, c[1].tz = 8.0f, c[1].prb = 0.4f;
    statistics("SCAT1", "SCATTER", c);
    direction(0, 0.5f, "SCAT1");
    direction(1, 0.5f, "SCAT1");
    ASSERT_TRUE(tabledb::DACHIC("ELEMENTS SO FAR", 3));
    ASSERT_TRUE(tabledb::DACHRC("FATIGUE LIFE", 20.0f));
    ASSERT_TRUE(tabledb::DACHIC("EXCEEDENCE LEVELS", kLevels));
    run::checkSettings().exceedanceLevels = kLevels;
    run::pointChecks().elements = [] { return 0; };
    run::pointChecks().hotspots = [] { return 0; };
    for (int32_t f = 0; f < run::kDumpFlags; ++f) run::setDumpFlag(f, false);
    for (int32_t f : {1, 2, 3, 4, 5, 6, 10, 11, 12}) run::setDumpFlag(f, true);
  }
  int32_t runAs(std::string_view name, std::string_view save) {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "run", st);
    ui::XSPALT("FatChckTyp", "Element Fatigue Check", st);
    ui::XSPALT("SavResEle", save, st);
    return call("KDRUNC", "Run+Fat+Acc");
  }
  // An active hotspot row NAME in element 101; its record.
  int32_t hotspotRow(std::string_view name) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t rec = respdata::create_row(fid("HOT"), st);
    respdata::put_text(fid("HOT"), rec, fid("HOT.NME"), name, 12);
    respdata::put_text(fid("HOT"), rec, fid("HOT.STA"), "ACTIVE", 12);
    for (const char* e : {"HOT.ELH", "HOT.ELI", "HOT.ELJ"}) respdata::put_text(fid("HOT"), rec, fid(e), "101", 12);
    return rec;
  }
  // A hotspot run NAME that saves its results.
  int32_t hotspotRun(std::string_view name) {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "hotspots", st);
    ui::XSPALT("FatChckTyp", "Hotspot Fatigue Check", st);
    ui::XSPALT("SavResHot", "Yes", st);
    return call("KDRUNC", "Run+Fat+Acc");
  }
  // The run's element list holds the model's first element.
  int32_t checked(std::string_view name) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t mem = rows(2, "MEM").front();
    const std::vector<int32_t> list = {mem};
    respdata::dyn_store(fid("RUN"), run::findRun(name), fid("RUN.MEM"), std::span<const int32_t>(list));
    element = run::trimmedName(respdata::get_text(fid("MEM"), mem, fid("MEM.NAM"), 8));
    type = respdata::get_int(fid("MEM"), mem, fid("MEM.TYP"));
    return mem;
  }
  // The check of the element's points in the run's environment, with the
  // dump written by the check; the work arrays are kept as the run's
  // stored results.
  void checkInRun(std::string_view name) {
    run::currentRun().name = run::rightJustified(name);
    int32_t st = 0;
    run::KDGENV("GET", false, st);
    ASSERT_EQ(st, 0);
    int32_t surf = 0, nsp = 0, npnt = 0, list[32] = {};
    run::KDETSP("STRS-PNT", type, surf, "", nsp, npnt, list);
    ASSERT_GE(npnt, 1);
    checkPoints(npnt);
    run::PointCheckState& s = run::pointCheckState();
    s.checked = 1;
    s.elementName = respdata::fit(element, 12);
    s.pointId = std::stoi(element);
    run::dumpDefinition().requested = true;
    run::KDDMPL("STRS-PNT", type, st);
    ASSERT_EQ(st, 0);
    run::closeDumpFiles();
    run::dumpDefinition().requested = false;
    stored = run::checkWorkArrays();
    inRunDump = read("KeldarDmp.lis");
    inRunPex = read("KeldarPex.lis");
    ASSERT_FALSE(inRunDump.empty());
  }
  // The check of NPNT stress points in the current run environment: point
  // p has transfer-function amplitude 4 + p, rising with the frequency.
  void checkPoints(int32_t npnt) {
    ASSERT_EQ(run::test::allocateCheckArrays(npnt, kLevels), 0);
    run::CheckWorkArrays& w = run::checkWorkArrays();
    const run::RunEnvironment& e = run::runEnvironment();
    const float sn[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
    const std::vector<float> tf(static_cast<std::size_t>(npnt), 1.0f);  // thickness factor per point
    const float stat[6] = {};
    const double tr[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool warned = false;
    run::WorstSeaState worst;
    for (int32_t p = 1; p <= npnt; ++p) {
      for (int32_t d = 1; d <= e.ndir; ++d)
        for (int32_t i = 1; i <= e.nfrq; ++i) w.TfP1max(i, d, p) = (4.0f + p) * (0.5f + 0.25f * i) / d;
      int32_t st = 0;
      run::checkStressPoint(p, p, sn, tf.data(), stat, tr, false, warned, worst, st);
      ASSERT_EQ(st, 0);
    }
  }
  void installStore() {
    print::dumpStore().readPoint = [this](int32_t, int32_t point, int32_t position, int32_t& st) {
      reads.push_back({point, position});
      run::checkWorkArrays() = stored;
      st = 0;
    };
  }
  std::vector<std::string> read(const std::string& name) { return print_test::file_lines(path(name)); }
  int32_t accept(std::string_view run, std::string_view members) {
    int32_t st = 0;
    ui::XSPTXT("PriDmpRunNam", run, st);
    ui::XSPTXT("MemNam", members, st);
    lines.clear();
    return call("KDDUMR", "Pri+Dmp+Acc");
  }
  std::string element;
  int32_t type = 0;
  run::CheckWorkArrays stored;
  std::vector<std::string> inRunDump, inRunPex;
  std::vector<std::pair<int32_t, int32_t>> reads;
};

TEST_F(DumpPrint, SavedRunPrintEqualsTheDumpOfTheCheckButForTheSavedRunLayout) {
  ready();
  ASSERT_EQ(runAs("DR1", "Yes"), 0);
  const int32_t mem = checked("DR1");
  checkInRun("DR1");
  installStore();
  ASSERT_EQ(accept("DR1", element), 0) << print_test::joined(lines);
  EXPECT_TRUE(said("Dump print of fatigue results for run DR1 completed"));
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].first, mem);
  EXPECT_EQ(reads[0].second, std::stoi(element));
  const std::vector<std::string> dmp = read("KeldarDmp.lis");
  // The dump file differs from the check's only where the layouts of a
  // saved run and of the check differ: the element position line has a
  // blank after "Element:" and a zero damage reads "less than 1.E-12".
  std::vector<std::string> mapped;
  int32_t blankForms = 0;
  for (std::string l : dmp) {
    if (l.size() == 31 && l.rfind(" Element: ", 0) == 0 && l.compare(18, 11, " Position: ") == 0) {
      l.erase(9, 1);
      ++blankForms;
    }
    if (l == " Damage is less than 1.E-12 for this position") l = " Damage is zero for this position";
    mapped.push_back(l);
  }
  EXPECT_GT(blankForms, 0);
  EXPECT_EQ(mapped, inRunDump);
  // The exceedance file: the stress-range heading reads "Wavedir" and the
  // tables have the rows of level 0 besides those of the check.
  const std::vector<std::string> pex = read("KeldarPex.lis");
  std::size_t j = 0;
  int32_t levelZero = 0;
  auto isLevelZero = [](const std::string& l) {
    std::istringstream in(l);
    std::string t[4];  // element, position, direction, level
    for (auto& x : t) in >> x;
    return t[3] == "0";
  };
  for (std::size_t i = 0; i < inRunPex.size(); ++i) {
    std::string want = inRunPex[i];
    for (;;) {
      ASSERT_LT(j, pex.size()) << "line " << i << " of the check's exceedance file is missing: " << want;
      std::string got = pex[j++];
      for (std::size_t at = got.find("Wavedir Level"); at != std::string::npos; at = got.find("Wavedir Level", at + 1))
        got.replace(at, 13, "WaveDir Level");
      if (got == want) break;
      EXPECT_TRUE(isLevelZero(got)) << "unexpected line " << j << ": " << got;
      ++levelZero;
    }
  }
  EXPECT_EQ(j, pex.size());
  EXPECT_GT(levelZero, 0);
  EXPECT_EQ(dmp.front(), inRunDump.front());
  finish();
}

TEST_F(DumpPrint, RunWithoutSavedResultsIsRefusedWithStatusOne) {
  ready();
  ASSERT_EQ(runAs("SV1", "Yes"), 0);
  checked("SV1");
  ASSERT_EQ(runAs("NS1", "No"), 0);
  checked("NS1");
  installStore();
  EXPECT_EQ(accept("NS1", element), 1);
  EXPECT_TRUE(said("Dump print of fatigue results for run NS1: The run has not saved its results, results can not "
                   "be printed"));
  EXPECT_TRUE(reads.empty());
  finish();
}

TEST_F(DumpPrint, RefusalsOfTheDialog) {
  ready();
  // No run saved its results.
  ASSERT_EQ(runAs("NS1", "No"), 0);
  EXPECT_EQ(accept("NS1", element), 1);
  EXPECT_TRUE(said("Dump print of fatigue check results: Run name list is empty"));
  ASSERT_EQ(runAs("SV1", "Yes"), 0);
  checked("SV1");
  EXPECT_EQ(accept("NONE", element), 1);
  EXPECT_TRUE(said("The Run name NONE you have given does not exist. Please try again. If in doubt use command: "
                   "PRINT RUN or PRINT RUN-OVERVIEW to see all existing runs."));
  run::dumpDefinition().requested = true;
  lines.clear();
  EXPECT_EQ(call("KDDUMR", "Pri+Dmp+Xyz"), 1);
  EXPECT_TRUE(said("Callback to KDDUMR is illegal. Action code: Pri+Dmp+Xyz"));
  EXPECT_FALSE(run::dumpDefinition().requested);
  // No print options: the print says so and the command fails.
  for (int32_t f = 0; f < run::kDumpFlags; ++f) run::setDumpFlag(f, false);
  EXPECT_EQ(accept("SV1", element), 1);
  EXPECT_TRUE(said("No print options turned on. Use command DEFINE FATIGUE-RESULTS-DUMP"));
  finish();
}

TEST_F(DumpPrint, ElementNotCheckedByTheRunIsReportedInTheFiles) {
  ready();
  ASSERT_EQ(runAs("SV1", "Yes"), 0);
  checked("SV1");
  installStore();
  std::string other;
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    other = run::trimmedName(respdata::get_text(fid("MEM"), rows(2, "MEM")[1], fid("MEM.NAM"), 8));
  }
  EXPECT_EQ(accept("SV1", other), 0);
  EXPECT_TRUE(said("Dump Print of Fatigue Results for run SV1: Input element " + other +
                   " is not among elements analysed in requested run. No dump print for this element."));
  bool inFile = false;
  for (const std::string& l : read("KeldarDmp.lis"))
    inFile |= l == print::padded("Element " + other + " is not analysed in run SV1", 72);
  EXPECT_TRUE(inFile);
  EXPECT_TRUE(reads.empty());
  finish();
}

TEST_F(DumpPrint, UpdateOfTheRunListSetsTheStatesOfTheRunKind) {
  ready();
  ASSERT_EQ(runAs("SV1", "Yes"), 0);
  int32_t st = 0;
  ui::XSPTXT("PriDmpRunNam", "SV1", st);
  EXPECT_EQ(call("KDDUMR", "Pri+Dmp+Lst+Upd"), 0);
  EXPECT_EQ(run::trimmedName(print::dumpPrintState().run), "SV1");
  EXPECT_EQ(call("KDDUMR", "Pri+Dmp+Upd"), 0);
  std::string v(8, ' ');
  ui::XSGTXT("MemNam", v, st);
  EXPECT_EQ(run::trimmedName(v), "Current");
  EXPECT_EQ(call("KDDUMR", "Pri+Dmp+Sel+Upd"), 0);
  ui::XSGTXT("MemNam", v, st);
  EXPECT_EQ(run::trimmedName(v), "DEFAULT");
  finish();
}

// The dialog opened again shows the items of the kind of the run it names,
// not of the run printed last; with no run named nor printed, of the
// newest run that saved its results.
TEST_F(DumpPrint, TheDialogOpenedAgainFollowsTheRunItNames) {
  ready();
  ASSERT_EQ(runAs("SV1", "Yes"), 0);
  hotspotRow("HS1");
  ASSERT_EQ(hotspotRun("HR1"), 0);
  int32_t st = 0;
  auto states = [](std::string_view key) { return print::test::lumbraTexts(key); };
  struct Case {
    const char* what;
    const char* printedLast;
    const char* named;
    const char* shown;
  };
  const Case cases[] = {
      {"the element run named after a hotspot print", "HR1", "SV1", "ElementRun"},
      {"the hotspot run named after an element print", "SV1", "HR1", "HotspotRun"},
      {"nothing named nor printed: the newest saved run", "", "", "HotspotRun"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    print::dumpPrintState().run = run::rightJustified(c.printedLast);
    ui::XSPTXT("PriDmpRunNam", c.named, st);
    ui::BfSelectBuffer("Lumbra");
    ui::LuBufDelete("SetAppState");
    ui::LuBufDelete("ClrAppState");
    ASSERT_EQ(call("KDDUMR", "Pri+Dmp+Upd"), 0);
    EXPECT_EQ(states("SetAppState"), std::vector<std::string>{c.shown});
  }
  finish();
}

TEST_F(DumpPrint, AfterARunThatSavedResultsTheDriversPrintTheRun) {
  ready();
  ASSERT_EQ(runAs("SV1", "Yes"), 0);
  const int32_t mem = checked("SV1");
  checkInRun("SV1");
  installStore();
  // The drivers after the point loop: the dump of the saved results is the
  // print of the run just made, over the run's element selection.
  run::currentRun().name = run::rightJustified("SV1");
  run::dumpDefinition().requested = true;
  int32_t st = 0;
  ui::XSPTXT("MemNam", element, st);
  lines.clear();
  run::finishDump(true, "SV1");
  EXPECT_FALSE(run::dumpDefinition().requested);
  EXPECT_TRUE(said("Dump print of fatigue results for run SV1 completed"));
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].first, mem);
  finish();
}

TEST_F(DumpPrint, HotspotRunPrintsThreePositionsPerChosenHotspot) {
  ready();
  ASSERT_TRUE(tabledb::DACHIC("ELEMENTS SO FAR", 3));
  const std::vector<int32_t> hots = {hotspotRow("HS1"), hotspotRow("HS2")};
  int32_t st = 0;
  ASSERT_EQ(hotspotRun("HR1"), 0);
  {
    app::DirectoryGuard keep;
    respdata::RSSDIR(2, st);
    const std::vector<int32_t> list = {hots[0], hots[0], hots[0], hots[1], hots[1], hots[1]};
    respdata::dyn_store(fid("RUN"), run::findRun("HR1"), fid("RUN.HOT"), std::span<const int32_t>(list));
  }
  // One checked point as the stored results of every position.
  run::currentRun().name = run::rightJustified("HR1");
  run::KDGENV("GET", false, st);
  ASSERT_EQ(st, 0);
  checkPoints(1);
  stored = run::checkWorkArrays();
  installStore();
  ui::XSPTXT("PriDmpRunNam", "HR1", st);
  const std::vector<std::string> chosen = {"HS1", "HS2"};
  int32_t n = 0;
  ui::XSPTVC("PriDmpHotNam", chosen, 2, n, st);
  lines.clear();
  ASSERT_EQ(call("KDDUMR", "Pri+Dmp+Acc"), 0) << print_test::joined(lines);
  // Per hotspot its three positions, read back in turn.
  ASSERT_EQ(reads.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(reads[i].first, hots[i / 3]) << i;
    EXPECT_EQ(reads[i].second, static_cast<int32_t>(i % 3) + 1) << i;
  }
  const std::vector<std::string> pex = read("KeldarPex.lis");
  for (const char* h : {"HS1", "HS2"})
    for (const char* label : {"Hot ", "t/2 ", "3t/2"}) {
      int32_t rowsOf = 0;
      for (const std::string& l : pex) rowsOf += l.rfind(std::string(" ") + h, 0) == 0 && l.find(label) == 14 ? 1 : 0;
      EXPECT_GT(rowsOf, 0) << h << " " << label << "\n" << print_test::joined(pex);
    }
  // The hotspot name list cannot be had: the message, and the command fails.
  platform::sys::inject_alloc_failure("KDPDMP");
  lines.clear();
  EXPECT_EQ(call("KDDUMR", "Pri+Dmp+Acc"), 1);
  EXPECT_TRUE(said("Error in dynamic allocation of arraysin KDPDMP."));
  platform::sys::clear_alloc_failures();
  finish();
}

}  // namespace
