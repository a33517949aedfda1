// The fatigue-results dump: the definition dialog and its flags, and the
// dump and exceedance files written by the check, against golden files
// made with a fixed clock and against the properties of their tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fatigue/run/check/check.h"
#include "fatigue/run/dump/dump.h"
#include "fatigue/run/env/env_test_support.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "platform/sys/clock.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/menu/protocol.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string setting(std::string_view key) {
  std::string v(72, ' ');
  tabledb::DAGETC(key, v);
  return run::trimmedName(v);
}

class Dump : public run::test::WaveModel {
 protected:
  static constexpr int32_t kLevels = 4;

  void SetUp() override {
    WaveModel::SetUp();
    model();
    platform::sys::set_local_time_source([] {
      platform::sys::DateTime t;
      t.year = 2024, t.month = 3, t.day = 5, t.hour = 9;
      return t;
    });
  }

  // An element point of four result positions checked over two directions
  // x two scatter-diagram cells x five frequencies; position i has
  // transfer-function amplitude 4 + i, rising with the frequency.
  void checkElementPoint(bool weibull = false) {
    run::test::makeEnvironment(2, 5, 0.3f, 1.5f, {6.0f, 8.0f}, {2.0f, 3.0f}, {0.6f, 0.4f});
    run::runEnvironment().weibullFit = weibull;
    ASSERT_EQ(run::test::allocateCheckArrays(4, kLevels), 0);
    run::checkSettings().exceedanceLevels = kLevels;
    run::checkSettings().fatigueLife = 20.0f;
    ASSERT_TRUE(tabledb::DACHRC("FATIGUE LIFE", 20.0f));
    run::CheckWorkArrays& w = run::checkWorkArrays();
    const float sn[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
    const float tf[4] = {1, 1, 1, 1};
    const float stat[6] = {};
    const double tr[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool warned = false;
    run::WorstSeaState worst;
    for (int32_t p = 1; p <= 4; ++p) {
      for (int32_t d = 1; d <= 2; ++d)
        for (int32_t i = 1; i <= 5; ++i) w.TfP1max(i, d, p) = (4.0f + p) * (0.5f + 0.25f * i) / d;
      int32_t st = 0;
      run::checkStressPoint(p, p, sn, tf, stat, tr, false, warned, worst, st);
      ASSERT_EQ(st, 0);
    }
    run::PointCheckState& s = run::pointCheckState();
    s.checked = 1;
    s.elementName = "101         ";
    s.pointId = 101;
  }
  void flags(std::initializer_list<int32_t> on) {
    for (int32_t f = 0; f < run::kDumpFlags; ++f) run::setDumpFlag(f, false);
    for (int32_t f : on) run::setDumpFlag(f, true);
  }
  void runName(std::string_view name) { run::currentRun().name = run::rightJustified(name); }
  std::string golden(const std::string& name) {
    return readFile(std::string(std::getenv("KELDAR_TEST_DATA")) + "/dump/" + name);
  }
};

TEST_F(Dump, ElementPointFilesMatchTheGoldenFiles) {
  checkElementPoint();
  flags({1, 2, 3, 4, 5, 6, 10, 11, 12});
  run::dumpDefinition().requested = true;
  runName("RUNA");
  int32_t st = 0;
  run::KDDMPL("CORN-PNT", 31, st);
  ASSERT_EQ(st, 0);
  run::finishDump(false, "RUNA");
  EXPECT_FALSE(run::dumpDefinition().requested);
  EXPECT_TRUE(saw("Dump print of fatigue results for run RUNA completed"));
  const std::string dmp = readFile(path("KeldarDmp.lis"));
  const std::string pex = readFile(path("KeldarPex.lis"));
  EXPECT_EQ(dmp, golden("element.dmp"));
  EXPECT_EQ(pex, golden("element.pex"));
  // The position line of the transfer, moment and two damage blocks.
  EXPECT_EQ(count(dmp, " Element:     101 Position:  3"), 4);
  EXPECT_EQ(count(dmp, " Element:      101  Position:  3"), 1);  // damage per position
  EXPECT_EQ(count(dmp, "DATE/TIME: 2024-03-05 09:00:00"), 1);
}

// A hotspot's three points, t/2, 3t/2 and the hotspot, each with the
// element of its position, and the Weibull fit of the run.
TEST_F(Dump, HotspotPointFilesMatchTheGoldenFiles) {
  checkElementPoint(true);
  run::runState().intAt(run::kPosWeibullOption) = 1;
  int32_t hot = 0;
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t tab = fid("HOT");
    int32_t ierr = 0;
    tabledb::DSRECN(tab, hot, ierr);
    ASSERT_GT(hot, 0);
    respdata::put_text(tab, hot, fid("HOT.NME"), "WELD-TOE-A12", 12);
    respdata::put_text(tab, hot, fid("HOT.ELH"), "101", 12);
    respdata::put_text(tab, hot, fid("HOT.ELI"), "102", 12);
    respdata::put_text(tab, hot, fid("HOT.ELJ"), "103", 12);
  }
  flags({1, 2, 3, 4, 5, 6, 10, 11, 12});
  run::dumpDefinition().requested = true;
  runName("RUNH");
  run::PointCheckState& s = run::pointCheckState();
  s.object = hot;
  const int32_t kinds[3] = {2, 3, 1};
  for (int32_t i = 0; i < 3; ++i) {
    s.checked = i + 1;
    s.pointKind = kinds[i];
    int32_t st = 0;
    run::KDDMPL("HOTSPOTS", 21, st);
    ASSERT_EQ(st, 0);
  }
  run::finishDump(false, "RUNH");
  const std::string dmp = readFile(path("KeldarDmp.lis"));
  const std::string pex = readFile(path("KeldarPex.lis"));
  EXPECT_EQ(dmp, golden("hotspot.dmp"));
  EXPECT_EQ(pex, golden("hotspot.pex"));
  // The name is written whole but in the damage-per-position block.
  EXPECT_EQ(count(dmp, " Hotspot: WELD-TOE-A12  Position: 3t/2  Element:    103"), 4);
  EXPECT_EQ(count(dmp, " Hotspot: WELD-TOE  Position: Hot   Element:    101"), 1);
  EXPECT_EQ(count(pex, "Weibull parameters. Least square fit of range levels. WavDir=All:"), 3);
}

// The layout of the print of a saved run, through the same pieces: levels
// from 0, its own texts and indents, the Weibull fits without the
// probability block.
TEST_F(Dump, TheSavedRunLayoutDiffersWhereThePrintDoes) {
  checkElementPoint();
  run::runEnvironment().sharedFrequencies = false;  // the encounter frequencies are shown
  flags({2, 4, 10, 11, 12});
  int32_t st = 0;
  run::openDumpFiles("CORN-PNT", "RUNP", "2024-03-05 09:00:00", st);
  ASSERT_EQ(st, 0);
  run::DumpPoint pt;
  pt.name = "101         ";
  pt.element = 101;
  pt.positions = {1, 2, 3, 4};
  const run::DumpLayout layout = run::DumpLayout::savedRun(20.0f);
  run::writeExceedanceHeading(pt, kLevels, layout);
  run::writePositionBlocks(pt, 1, true, kLevels, layout);
  run::checkWorkArrays().DamTotal(2) = 0.0f;  // a position without damage
  run::writePositionBlocks(pt, 2, false, kLevels, layout);
  run::closeDumpFiles();
  const std::string dmp = readFile(path("KeldarDmp.lis"));
  const std::string pex = readFile(path("KeldarPex.lis"));
  EXPECT_EQ(count(dmp, " Element:      101 Position:  1"), 2);  // "Element: " and I8
  EXPECT_EQ(count(dmp, " Damage is less than 1.E-12 for this position"), 1);
  EXPECT_EQ(count(dmp, "\n 0.3000  0.3000\n         0.3000\n"), 1);  // 7X F8.4 continuation
  EXPECT_EQ(count(pex, "Wavedir Level  "), 2);
  EXPECT_EQ(count(pex, "WaveDir"), 0);
  EXPECT_EQ(count(pex, "   All     0"), 2);  // level 0 in the table of both positions
  EXPECT_EQ(count(pex, "Fitting two and two range levels"), 2);
  EXPECT_EQ(count(pex, "Cycles/year"), 0);
}

TEST_F(Dump, LevelsAndProbabilitiesOfOnePosition) {
  checkElementPoint();
  flags({1, 11});
  runName("RUNB");
  int32_t st = 0;
  run::KDDMPL("CORN-PNT", 31, st);
  ASSERT_EQ(st, 0);
  run::closeDumpFiles();
  // The last position (4) is in the work arrays as the writer left them.
  run::CheckWorkArrays& w = run::checkWorkArrays();
  const run::RunEnvironment& e = run::runEnvironment();
  const int32_t k = w.SmxIndex(e.ndirp + 1, 4);
  const float m0 = w.MomM0(k, 4), m2 = w.MomM2(k, 4);
  const double n = 20.0 * 31536000.0 / (2.0 * 3.14159265 * std::sqrt(m0 / m2)) * e.seaState(k).probability;
  const double smax = std::sqrt(2.0 * m0 * std::log(n));
  for (int32_t i = 1; i < kLevels; ++i)
    EXPECT_NEAR(w.ExcLevel(i), smax * (kLevels - i) / (kLevels - 1.0), 1e-4 * smax) << i;
  EXPECT_EQ(w.ExcLevel(kLevels), 0.0f);
  // Every cycle exceeds the zero level: its probability is 1.
  EXPECT_NEAR(w.ExcValue(kLevels), 1.0f, 1e-5f);
  double cycles = 0;
  for (int32_t s = 1; s <= e.nsea; ++s) cycles += w.CycSea(s, 4);
  EXPECT_NEAR(w.ExcCount(kLevels), cycles, 1e-4 * cycles);
  // Level 0 is the stress exceeded once in the design life.
  EXPECT_EQ(w.ExcCount(0), 1.0f);
  EXPECT_GT(w.ExcLevel(0), w.ExcLevel(1));
  const std::string pex = readFile(path("KeldarPex.lis"));
  EXPECT_EQ(count(pex, "K E L D A R"), 1);
  EXPECT_EQ(count(pex, "Element      Positions    Exceedence levels   Design fatigue life"), 1);
  EXPECT_FALSE(std::filesystem::exists(path("KeldarDmp.lis")));  // flag 12 off: no dump file
}

TEST_F(Dump, EveryRunHeadsItsFilesAndOldAppends) {
  checkElementPoint();
  flags({5, 12});
  run::dumpDefinition().requested = true;
  runName("RUNC");
  int32_t st = 0;
  run::KDDMPL("CORN-PNT", 31, st);
  run::pointCheckState().checked = 2;  // a second point of the same run: no new heading
  run::KDDMPL("CORN-PNT", 31, st);
  ASSERT_EQ(st, 0);
  run::finishDump(false, "RUNC");
  std::string dmp = readFile(path("KeldarDmp.lis"));
  EXPECT_EQ(count(dmp, "K E L D A R"), 1);
  EXPECT_EQ(count(dmp, " Damage per position"), 8);
  // The same run name again (the run deleted and made anew), appending: the
  // files are opened and headed again at its first point.
  run::dumpDefinition().fileNew = false;
  run::dumpDefinition().requested = true;
  run::pointCheckState().checked = 1;
  run::KDDMPL("CORN-PNT", 31, st);
  ASSERT_EQ(st, 0);
  run::finishDump(false, "RUNC");
  dmp = readFile(path("KeldarDmp.lis"));
  EXPECT_EQ(count(dmp, "K E L D A R"), 2);
  EXPECT_EQ(count(dmp, " Damage per position"), 12);
  // New replaces the files and keeps the old one as a backup.
  run::dumpDefinition().fileNew = true;
  run::KDDMPL("CORN-PNT", 31, st);
  run::closeDumpFiles();
  EXPECT_EQ(count(readFile(path("KeldarDmp.lis")), "K E L D A R"), 1);
  EXPECT_EQ(count(readFile(path("KeldarDmp.lis.bak")), "K E L D A R"), 2);
}

TEST_F(Dump, NoFileSelectedWritesNothing) {
  checkElementPoint();
  flags({2, 3});  // blocks, but neither file
  runName("RUND");
  int32_t st = 0;
  run::KDDMPL("CORN-PNT", 31, st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(saw("Dump Print of Fatigue Results for run RUND:"));
  EXPECT_TRUE(saw("No print options turned on. Use command DEFINE FATIGUE-RESULTS-DUMP"));
  EXPECT_FALSE(std::filesystem::exists(path("KeldarDmp.lis")));
  EXPECT_FALSE(std::filesystem::exists(path("KeldarPex.lis")));
}

TEST_F(Dump, FileNamesThatDoNotFitAreRefusedNeverCut) {
  checkElementPoint();
  flags({5, 12});
  runName("RUNE");
  const std::string prefix = dir.string() + "/" + std::string(40, 'p');
  ASSERT_TRUE(tabledb::DACHTC("DMP FIL PRFX", prefix));
  int32_t st = 0;
  run::KDDMPL("CORN-PNT", 31, st);
  EXPECT_NE(st, 0);
  EXPECT_TRUE(saw("is longer than 72 characters;"));
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("ppp"), std::string::npos) << entry.path();
  // An extension of more than 10 characters is refused as well.
  ASSERT_TRUE(tabledb::DACHTC("DMP FIL PRFX", " "));
  ASSERT_TRUE(tabledb::DACHTC("DMP FIL EXT", "listinglong"));
  std::string name;
  EXPECT_FALSE(run::dumpFileName(false, name));
  ASSERT_TRUE(tabledb::DACHTC("DMP FIL EXT", "lis"));
  EXPECT_TRUE(run::dumpFileName(false, name));
  EXPECT_EQ(name, "KeldarDmp.lis");
}

// --- The definition dialog ----------------------------------------------------------------
class DumpDefinition : public Dump {
 protected:
  void dialog(std::string_view name, std::string_view status, std::string_view pro, std::string_view ran,
              int32_t exc, int32_t str, const std::vector<const char*>& toggles) {
    int32_t st = 0;
    ui::XSPTXT("DefDumpNam", name, st);
    ui::XSPALT("DefDmpFil", status, st);
    ui::XSPALT("DefProExc", pro, st);
    ui::XSPALT("DefStrRan", ran, st);
    ui::XSPINT("DefExcLev", exc, st);
    ui::XSPINT("DefStrLev", str, st);
    for (const char* t : {"DefWblPar", "DefHSTF", "DefMRS", "DefDamSea", "DefDamHot", "DefDamDir", "DefHSR",
                          "DefDamD", "DefDamH", "DefSRD", "DefTimDam", "DefTimStr"})
      ui::XSPLOG(t, 0, st);
    for (const char* t : toggles) ui::XSPLOG(t, 1, st);
  }
};

TEST_F(DumpDefinition, AcceptSetsFlagsLevelsNamesAndTheRequest) {
  struct Case {
    const char *pro, *ran;
    std::vector<const char*> toggles;
    std::vector<int32_t> on;
    bool requested;
    int32_t levels;
  };
  const std::vector<Case> cases = {
      // Both distributions off: the Weibull toggle leaves flag 0 off.
      {"Off", "Off", {"DefWblPar"}, {}, false, -1},
      // The exceedance file alone: flag 1, the dump requested (it is written by the check).
      {"On", "Off", {}, {1}, true, 6},
      // Stress ranges: flag 11 and through it flag 12.
      {"Off", "On", {}, {11, 12}, true, 9},
      {"On", "On", {"DefWblPar", "DefMRS", "DefDamDir"}, {0, 1, 3, 6, 11, 12}, true, 9},
      {"Off", "Off", {"DefHSTF", "DefTimStr"}, {2, 12, 14}, true, -1},
  };
  for (const Case& c : cases) {
    flags({});
    run::dumpDefinition().requested = false;
    ASSERT_TRUE(tabledb::DACHIC("EXCEEDENCE LEVELS", 3));
    dialog("ABC", "Old", c.pro, c.ran, 5, 8, c.toggles);
    ASSERT_EQ(call("KDDUMP", "Def+Dmp+Acc"), 0);
    for (int32_t f = 0; f < run::kDumpFlags; ++f)
      EXPECT_EQ(run::dumpFlag(f), std::find(c.on.begin(), c.on.end(), f) != c.on.end()) << c.pro << c.ran << f;
    EXPECT_EQ(run::dumpDefinition().requested, c.requested) << c.pro << c.ran;
    int32_t n = 0;
    tabledb::DAGEIC("EXCEEDENCE LEVELS", n);
    EXPECT_EQ(n, c.levels < 0 ? 3 : c.levels);
  }
  EXPECT_EQ(setting("DMP FIL NAME"), "ABCDmp");
  EXPECT_EQ(setting("PEX FIL NAME"), "ABCPex");
  EXPECT_FALSE(run::dumpDefinition().fileNew);
  EXPECT_EQ(run::trimmedName(run::dumpDefinition().dumpFileName), "ABCDmp.lis");
  EXPECT_EQ(run::trimmedName(run::dumpDefinition().exceedanceFileName), "ABCPex.lis");
  // The flags are part of the run state that a run saves.
  EXPECT_TRUE(run::runState().logicalAt(run::kLogDumpOptions + 14));
}

TEST_F(DumpDefinition, BlankNameAndTheFillShowingTheBaseName) {
  dialog("", "New", "Off", "On", 4, 4, {});
  ASSERT_EQ(call("KDDUMP", "Def+Dmp+Acc"), 0);
  EXPECT_EQ(setting("DMP FIL NAME"), "Dmp");
  EXPECT_EQ(setting("PEX FIL NAME"), "Pex");
  dialog("ABC", "New", "Off", "On", 4, 4, {});
  ASSERT_EQ(call("KDDUMP", "Def+Dmp+Acc"), 0);
  ASSERT_TRUE(tabledb::DACHTC("FATIGUE CHECK", "STOCHASTIC"));
  int32_t st = 0;
  ui::XSPTXT("DefDumpNam", "other", st);
  ASSERT_EQ(call("KDDUMP", "Def+Dmp+Upd"), 0);
  std::string shown(72, ' ');
  ui::XSGTXT("DefDumpNam", shown, st);
  EXPECT_EQ(run::trimmedName(shown), "ABC");
  int32_t levels = 0;
  ui::XSGINT("DefExcLev", levels, st);
  EXPECT_EQ(levels, 4);  // one less than the 5 levels used
  std::string file(8, ' ');
  ui::XSGALT("DefDmpFil", file, st);
  EXPECT_EQ(run::trimmedName(file), "New");
}

// The Weibull toggle follows an earlier definition with a distribution on
// in the dialog only: at the line-mode prompt the same values are asked in
// every session.
TEST_F(DumpDefinition, TheWeibullToggleIsNotAskedAtTheLineModePrompt) {
  ASSERT_TRUE(tabledb::DACHTC("FATIGUE CHECK", "STOCHASTIC"));
  dialog("ABC", "New", "On", "Off", 4, 4, {});
  ASSERT_EQ(call("KDDUMP", "Def+Dmp+Acc"), 0);
  struct Case {
    ui::InterfaceMode mode;
    const char* list;
  };
  const Case cases[] = {{ui::InterfaceMode::Line, "ClrAppFlag"}, {ui::InterfaceMode::Windows, "SetAppFlag"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ui::set_interface_mode(c.mode);
    ui::BfSelectBuffer("Lumbra");
    ui::LuBufDelete("SetAppFlag");
    ui::LuBufDelete("ClrAppFlag");
    ASSERT_EQ(call("KDDUMP", "Def+Dmp+Upd"), 0);
    ui::set_interface_mode(ui::InterfaceMode::Line);
    std::vector<std::string> v(8, std::string(12, ' '));
    int32_t n = 0, st = 0;
    ui::XSGTVC(c.list, v, 8, n, st);
    v.resize(static_cast<std::size_t>(std::max(n, 0)));
    for (std::string& t : v) t = run::trimmedName(t);
    EXPECT_NE(std::find(v.begin(), v.end(), "DefDmpWbl"), v.end()) << ::testing::PrintToString(v);
  }
}

TEST_F(DumpDefinition, TooLongNamesAndUnknownActionsAreRefused) {
  dialog(std::string(69, 'N'), "New", "On", "On", 4, 4, {});
  EXPECT_EQ(call("KDDUMP", "Def+Dmp+Acc"), 1);
  EXPECT_EQ(setting("DMP FIL NAME"), "KeldarDmp");  // unchanged, not cut
  EXPECT_TRUE(saw("the definition is not"));
  EXPECT_EQ(call("KDDUMP", "Def+Dmp+Xyz"), 1);
  EXPECT_TRUE(saw("Callback to KDDUMP is illegal. Action code:"));
}

}  // namespace
