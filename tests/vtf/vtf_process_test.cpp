// VTF files written at the line-mode prompt on the element check points of
// the bundled example: during a run that does not save its results, from
// a run that saves them, appended by PRINT FATIGUE-RESULTS-VTF-FILE, as
// point results, and an append refused on a file that is no such VTF file.
// Every file is checked by the independent reader.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sys/test_dir.h"
#include "tests/vtf/vtf_reader.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The example's commands up to its element check points.
std::string exampleSetUp() {
  std::istringstream in(slurp(std::string(KELDAR_EXAMPLES) + "/example.jnl"));
  std::string out, line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '%') continue;
    out += line + "\n";
    if (line.rfind("CREATE FATIGUE-CHECK-POINTS ELEMENTS", 0) == 0) break;
  }
  return out;
}

class VtfProcess : public testing::Test {
 protected:
  platform::sys::testing::TestDir dir;
  std::string out;

  int keldar(const std::string& commands, const std::string& status = "NEW") {
    dir.write("cmd.jnl", commands);
    const std::string cmd = "cd " + dir.path() + " && " + std::string(KELDAR_EXE) +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=" + status +
                            " /COMMAND-FILE=cmd.jnl < /dev/null > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = slurp(dir.file("out.txt"));
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  void SetUp() override { std::filesystem::copy_file(KELDAR_EXAMPLE_KVN, dir.file("EXAMPLE.KVN")); }
};

TEST_F(VtfProcess, WrittenDuringAndAfterRunsAndAppended) {
  const std::string foreign = "*VTF-1.00\n*INTERNALSTRING 30001\nnot a result file\n";
  dir.write("FOREIGN.vtf", foreign);
  ASSERT_EQ(keldar(exampleSetUp() +
                   "DEFINE FATIGUE-RESULTS-VTF-FILE YES RUNVTF NEW ELEMENT-RESULTS MAX-USAGE-FACTOR\n"
                   "RUN FATIGUE-CHECK R1 'written during the run' ELEMENT-FATIGUE-CHECK NO NO NO\n"
                   "DEFINE FATIGUE-RESULTS-VTF-FILE YES SAVEDVTF NEW ELEMENT-RESULTS MAX-USAGE-FACTOR\n"
                   "RUN FATIGUE-CHECK R4 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n"
                   "PRINT FATIGUE-RESULTS-VTF-FILE RUNVTF OLD R4 ELEMENT-RESULTS MAX-USAGE-FACTOR\n"
                   "PRINT FATIGUE-RESULTS-VTF-FILE POINTVTF NEW R4 ELEMENT-FATIGUE-POINT-RESULTS "
                   "ACCUMULATED-DAMAGE FATIGUE-LIFE 100\n"
                   "PRINT FATIGUE-RESULTS-VTF-FILE PARTVTF NEW R4 ELEMENT-FATIGUE-POINT-RESULTS PART-DAMAGE "
                   "WAVE-DIRECTION 30.0 DAMAGE-FRACTION\n"
                   "PRINT FATIGUE-RESULTS-VTF-FILE PARTVTF OLD R4 ELEMENT-FATIGUE-POINT-RESULTS PART-DAMAGE "
                   "SEA-STATE 30.0 5 USAGE-FACTOR\n"
                   "PRINT FATIGUE-RESULTS-VTF-FILE PARTVTF OLD R4 ELEMENT-RESULTS THICKNESS-CORRECTION\n"
                   "PRINT FATIGUE-RESULTS-VTF-FILE FOREIGN OLD R4 ELEMENT-RESULTS STRESS-CYCLES\n"
                   "FILE EXIT\n"),
            5)  // the refused append is a failed command of the command file
      << out;
  // During the run and appended from the saved results: two element
  // blocks, one geometry block, and the same values.
  const vtftest::VtfFile both = vtftest::readVtf(slurp(dir.file("RUNVTF.vtf")));
  EXPECT_EQ(vtftest::errorText(both), "");
  ASSERT_EQ(both.elementBlocks.size(), 2u);
  EXPECT_EQ(both.geometryBlocks, 1);
  EXPECT_EQ(both.geometry, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(both.elementBlocks[0].name, "Run R1_1");
  EXPECT_EQ(both.elementBlocks[1].name, "Run R4_2");
  ASSERT_EQ(both.resultBlocks.size(), 2u);
  EXPECT_EQ(both.resultBlocks[0].values.size(), 19u);
  EXPECT_EQ(both.resultBlocks[0].values, both.resultBlocks[1].values);
  ASSERT_EQ(both.scalarBlocks.size(), 2u);
  EXPECT_EQ(both.scalarBlocks[0].name, "AccuDam: MaxUsgFact Run R1_1");
  EXPECT_EQ(both.scalarBlocks[1].name, "AccuDam: MaxUsgFact Run R4_2");
  // Written by the run that saved its results.
  const vtftest::VtfFile saved = vtftest::readVtf(slurp(dir.file("SAVEDVTF.vtf")));
  EXPECT_EQ(vtftest::errorText(saved), "");
  ASSERT_EQ(saved.resultBlocks.size(), 1u);
  EXPECT_EQ(saved.resultBlocks[0].values, both.resultBlocks[0].values);
  // Point results: one value per element node, lives capped at 100.
  const vtftest::VtfFile points = vtftest::readVtf(slurp(dir.file("POINTVTF.vtf")));
  EXPECT_EQ(vtftest::errorText(points), "");
  ASSERT_EQ(points.resultBlocks.size(), 1u);
  EXPECT_TRUE(points.resultBlocks[0].perNode);
  for (double v : points.resultBlocks[0].values) {
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 100.0);
  }
  // Part damage of a direction and of a sea state and the thickness
  // correction, one export after the other into one file.
  const vtftest::VtfFile part = vtftest::readVtf(slurp(dir.file("PARTVTF.vtf")));
  EXPECT_EQ(vtftest::errorText(part), "");
  ASSERT_EQ(part.scalarBlocks.size(), 3u);
  EXPECT_EQ(part.scalarBlocks[0].name, "PartDam: DamFrac ShlTop WavDir 2 Run R4_1");
  EXPECT_EQ(part.scalarBlocks[1].name, "PartDam: UsgFact ShlTop SeaSta 5 Run R4_2");
  EXPECT_EQ(part.scalarBlocks[2].name, "AccuDam: ThickCorr Run R4_3");
  for (double v : part.resultBlocks[0].values) {
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 1.0);  // a damage fraction
  }
  // An append to a file that is no VTF file of results is refused, the file untouched.
  EXPECT_EQ(slurp(dir.file("FOREIGN.vtf")), foreign);
  EXPECT_NE(out.find("is not appended to"), std::string::npos) << out;
}

// A new VTF file that its folder cannot hold is refused with the system's
// reason, as a file that is not written (not one that is not appended to).
TEST_F(VtfProcess, ANewFileItsFolderCannotHoldIsRefusedWithTheReason) {
  ASSERT_EQ(keldar(exampleSetUp() + "RUN FATIGUE-CHECK R4 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n"), 0)
      << out;
  dir.write("AFILE", "not a folder\n");
  std::filesystem::create_directory(dir.file("SHUT"));
  std::filesystem::permissions(dir.file("SHUT"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  struct Case {
    const char* folder;
    const char* reason;
  } cases[] = {{"AFILE", "Not a directory"}, {"NOSUCH", "No such file or directory"}, {"SHUT", "Permission denied"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // The superuser writes into a folder without write permission.
    if (std::string(c.folder) == "SHUT" && ::geteuid() == 0) continue;
    EXPECT_EQ(keldar(std::string("PRINT FATIGUE-RESULTS-VTF-FILE ") + c.folder +
                         "/NEWVTF NEW R4 ELEMENT-RESULTS MAX-USAGE-FACTOR\nFILE EXIT\n",
                     "OLD"),
              5)
        << out;
    std::string flat;  // the message's lines joined
    for (char ch : out) flat += ch == '\n' ? ' ' : ch;
    while (flat.find("  ") != std::string::npos) flat.replace(flat.find("  "), 2, " ");
    EXPECT_NE(flat.find(std::string("is not written: The file cannot be created beside ") + c.folder +
                        "/NEWVTF.vtf: " + c.reason),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("is not appended to"), std::string::npos) << out;
  }
}

// The stress transfer functions of an element's stress points and of the
// hotspot TOE with its read-out points, written at the prompt into a new
// curve file and appended to it.
TEST_F(VtfProcess, StressTransferFunctionsOfElementPointsAndAHotspot) {
  std::string setUp = exampleSetUp();
  std::istringstream in(slurp(std::string(KELDAR_EXAMPLES) + "/example.jnl"));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("CREATE FATIGUE-CHECK-POINTS HOTSPOT", 0) == 0) setUp += line + "\n";
  ASSERT_EQ(keldar(setUp +
                   "DISPLAY STRESS-TRANSFER-FUNCTION QUOBEL STF NEW PERIOD ELEMENT 164 RESULT-POINT LOCAL ( 1 2 ) "
                   "( Sp1 Seq SxxRe PhaSp1 PhaSeq PhaSxx ) 30.0\n"
                   "DISPLAY STRESS-TRANSFER-FUNCTION QUOBEL STF OLD ANGULAR-FREQUENCY HOTSPOT TOE ( Hotspot 1t/2 3t/2 ) "
                   "( Sp1 ) ( 0.0 180.0 )\n"
                   "FILE EXIT\n"),
            0)
      << out;
  EXPECT_NE(out.find("Display Element Stress Transfer: Function: 12 transfer functions selected"), std::string::npos)
      << out;
  const vtftest::VtfFile f = vtftest::readVtf(slurp(dir.file("STF.vtf")));
  EXPECT_EQ(vtftest::errorText(f), "");
  ASSERT_EQ(f.plotBlocks.size(), 3u);
  // Stresses, then phases, each component over both points; then the hotspot.
  EXPECT_FALSE(f.plotBlocks[0].phase);
  EXPECT_TRUE(f.plotBlocks[1].phase);
  EXPECT_EQ(f.plotBlocks[0].xAxis, "Period");
  EXPECT_EQ(f.plotBlocks[2].xAxis, "Angular Frequency");
  ASSERT_EQ(f.plotBlocks[0].series.size(), 6u);
  ASSERT_EQ(f.plotBlocks[1].series.size(), 6u);
  ASSERT_EQ(f.plotBlocks[2].series.size(), 6u);
  int64_t next = 1;
  for (const vtftest::PlotSeriesBlock& b : f.plotBlocks)
    for (const vtftest::Series& s : b.series) EXPECT_EQ(s.number, next++);
  EXPECT_EQ(f.plotBlocks[0].series[1].name, "Blk001\\Ele\\Sp1\\El164-2\\StrP\\Loc\\WavD30.0");
  EXPECT_EQ(f.plotBlocks[1].series[4].name, "Blk002\\Ele\\PhaSxx\\El164-1\\StrP\\Loc\\WavD30.0");
  // The read-out points first, then the hotspot from them.
  EXPECT_EQ(f.plotBlocks[2].series[0].name, "Blk003\\Hot\\Sp1\\TOE\\1t/2\\El214\\Glo\\WavD0.0");
  EXPECT_EQ(f.plotBlocks[2].series[2].name, "Blk003\\Hot\\Sp1\\TOE\\HotS\\El164\\Glo\\WavD0.0");
  // Periods and angular frequencies of the same frequencies; phases in [0, 360).
  const std::vector<std::pair<double, double>>& period = f.plotBlocks[0].series[0].points;
  const std::vector<std::pair<double, double>>& omega = f.plotBlocks[2].series[0].points;
  ASSERT_EQ(period.size(), omega.size());
  ASSERT_FALSE(period.empty());
  for (std::size_t i = 0; i < period.size(); ++i) EXPECT_NEAR(period[i].first * omega[i].first, 6.2831853, 1e-5);
  for (const vtftest::Series& s : f.plotBlocks[1].series)
    for (const auto& [x, y] : s.points) {
      EXPECT_GE(y, 0.0);
      EXPECT_LT(y, 360.0);
    }
}

}  // namespace

// Two long-term stress components and two parameters of a run that saved
// its results, written by one print into one file: a result case per
// component and parameter, each component read from its own place among
// the run's components (a print of the second alone gives its values;
// the lists keep what was chosen before, so that print takes ONLY).
TEST_F(VtfProcess, LongTermComponentsAndParametersOfOnePrint) {
  const std::string longTerm = " LONG-TERM-RESPONSE ELEMENT-RESULTS PROBABILITY-EXPONENT 4.0 ALL ";
  ASSERT_EQ(keldar(exampleSetUp() +
                   "DEFINE LONG-TERM-STRESS ON Sxx Seq '' '' '' '' '' '' '' '' YES GLOBAL STATIC-NO\n"
                   "DEFINE LONG-TERM-PROBABILITY 4 0 0 0 0 OFF\n"
                   "RUN FATIGUE-CHECK R4 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n"
                   "PRINT FATIGUE-RESULTS-VTF-FILE LTVTF NEW R4" + longTerm +
                   "( Sxx seq ) ( 'Max Stress' 'Min Stress' )\n"
                   "PRINT FATIGUE-RESULTS-VTF-FILE SEQVTF NEW R4" + longTerm + "( ONLY Seq ) ( ONLY 'Max Stress' )\n"
                   "FILE EXIT\n"),
            0)
      << out;
  const vtftest::VtfFile both = vtftest::readVtf(slurp(dir.file("LTVTF.vtf")));
  EXPECT_EQ(vtftest::errorText(both), "");
  ASSERT_EQ(both.elementBlocks.size(), 4u);
  EXPECT_EQ(both.geometryBlocks, 1);
  EXPECT_EQ(both.geometry, (std::vector<int64_t>{1, 2, 3, 4}));
  ASSERT_EQ(both.scalarBlocks.size(), 4u);
  EXPECT_EQ(both.scalarBlocks[0].name, "LtrPar: MaxStress-Sxx/Glb PrbLev=4.0 NumeFit WavDir=All");
  EXPECT_EQ(both.scalarBlocks[1].name, "LtrPar: MinStress-Sxx/Glb PrbLev=4.0 NumeFit WavDir=All");
  EXPECT_EQ(both.scalarBlocks[2].name, "LtrPar: MaxStress-Seq/Glb PrbLev=4.0 NumeFit WavDir=All");
  EXPECT_EQ(both.scalarBlocks[3].name, "LtrPar: MinStress-Seq/Glb PrbLev=4.0 NumeFit WavDir=All");
  ASSERT_EQ(both.resultBlocks.size(), 4u);
  for (const vtftest::ResultBlock& r : both.resultBlocks) EXPECT_EQ(r.values.size(), 19u);
  // Per element the maximum stress is not below the minimum of its component.
  for (std::size_t c = 0; c < 4; c += 2)
    for (std::size_t i = 0; i < both.resultBlocks[c].values.size() && i < both.resultBlocks[c + 1].values.size(); ++i)
      EXPECT_GE(both.resultBlocks[c].values[i], both.resultBlocks[c + 1].values[i]) << "block " << c << " element " << i;
  EXPECT_NE(both.resultBlocks[0].values, both.resultBlocks[2].values);
  // The second component printed alone: the values of its block above.
  const vtftest::VtfFile seq = vtftest::readVtf(slurp(dir.file("SEQVTF.vtf")));
  EXPECT_EQ(vtftest::errorText(seq), "");
  ASSERT_EQ(seq.resultBlocks.size(), 1u);
  ASSERT_EQ(seq.scalarBlocks.size(), 1u);
  EXPECT_EQ(seq.scalarBlocks[0].name, both.scalarBlocks[2].name);
  EXPECT_EQ(seq.resultBlocks[0].values, both.resultBlocks[2].values);
}
