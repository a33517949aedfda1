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
#include <vector>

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
                            " /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=" + status + " /COMMAND-FILE=cmd.jnl"
                            " < /dev/null > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = slurp(dir.file("out.txt"));
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // COMMANDS typed on the standard input (not a terminal: every prompt is
  // shown) in the folder SUB of the test's folder.
  int typed(const std::string& commands, const std::string& sub) {
    std::filesystem::create_directories(dir.file(sub));
    std::filesystem::copy_file(KELDAR_EXAMPLE_KVN, dir.file(sub + "/EXAMPLE.KVN"));
    dir.write(sub + "/typed.txt", commands);
    const std::string cmd = "cd " + dir.file(sub) + " && " + std::string(KELDAR_EXE) +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=NEW < typed.txt > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = slurp(dir.file(sub + "/out.txt"));
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  void SetUp() override { std::filesystem::copy_file(KELDAR_EXAMPLE_KVN, dir.file("EXAMPLE.KVN")); }
};

// The lines of a file without those that carry the date and time.
std::string undated(const std::string& text) {
  std::istringstream in(text);
  std::string kept;
  for (std::string line; std::getline(in, line);)
    if (line.find("date") == std::string::npos) kept += line + "\n";
  return kept;
}

// DISPLAY STRESS-TRANSFER-FUNCTION typed one item at a time as its dialog
// takes them: the prompts come in the dialog's order (the file, its status,
// the abscissa, the origin, the element, its position, the frame, the
// area's selection and its three lists); the middle plane is offered once
// the element entered is a shell; the status and abscissa of the last
// display are the next one's defaults; a line without the selection's only
// choice (as journals of earlier versions have it) is taken as well; and the
// journal replays to the same curve file.
TEST_F(VtfProcess, TheTransferFunctionDialogTypedItemByItemAndItsJournalReplayed) {
  const std::string setUp = exampleSetUp() + "SET PRINT SCREEN PORTRAIT 24 60 ./ EXAMPLE\n";
  ASSERT_EQ(typed(setUp +
                      "DISPLAY STRESS-TRANSFER-FUNCTION\nQUOBEL\nSTF\nNEW\nPERIOD\nELEMENT\n101\nMIDDLE-PLANE\n"
                      "GLOBAL\nSELECTION\n( 1 2 )\n( Sp1 SxxRe )\n30\n"
                      "DISPLAY STRESS-TRANSFER-FUNCTION QUOBEL STF OLD FREQUENCY ELEMENT 164 RESULT-POINT LOCAL ( 1 ) "
                      "( Sp1 ) 0\n"
                      "DISPLAY STRESS-TRANSFER-FUNCTION\nQUOBEL\nSTF\n:\n..\n"
                      "FILE EXIT\n",
                  "typed"),
            0)
      << out;
  const std::string prompts[] = {"Display by? /QUOBEL/",
                                 "Give VTF File Name?",
                                 "Print to new or old file? /NEW/",
                                 "Abscissa of transfer function? /ANGULAR-FREQUENCY/",
                                 "Origin for stresses? /ELEMENT/",
                                 "Give element number?",
                                 "Stress position? /RESULT-POINT/",
                                 "Reference frame? /LOCAL/",
                                 "Transfer functions? /SELECTION/",
                                 "Give  element stress point (INCLUDE)?",
                                 "Give  name of stress component (INCLUDE)?",
                                 "Give  Wave direction (INCLUDE)?",
                                 "Display Element Stress Transfer: Function: 4 transfer functions selected",
                                 "Display Element Stress Transfer: Function: 1 transfer functions selected",
                                 "Print to new or old file? /OLD/",
                                 "Abscissa of transfer function? /FREQUENCY/"};
  std::size_t at = 0;
  for (const std::string& p : prompts) {
    const std::size_t found = out.find(p, at);
    ASSERT_NE(found, std::string::npos) << "\"" << p << "\" after " << at << "\n" << out;
    at = found + p.size();
  }
  const vtftest::VtfFile f = vtftest::readVtf(slurp(dir.file("typed/STF.vtf")));
  EXPECT_EQ(vtftest::errorText(f), "");
  ASSERT_FALSE(f.plotBlocks.empty());
  EXPECT_EQ(f.plotBlocks[0].xAxis, "Period");
  std::vector<std::string> names;
  for (const vtftest::PlotSeriesBlock& b : f.plotBlocks)
    for (const vtftest::Series& c : b.series) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Blk001\\Ele\\Sp1\\El101-1\\MidP\\Glo\\WavD30.0",
                                             "Blk001\\Ele\\Sp1\\El101-2\\MidP\\Glo\\WavD30.0",
                                             "Blk001\\Ele\\SxxRe\\El101-1\\MidP\\Glo\\WavD30.0",
                                             "Blk001\\Ele\\SxxRe\\El101-2\\MidP\\Glo\\WavD30.0",
                                             "Blk001\\Ele\\Sp1\\El164-1\\StrP\\Loc\\WavD0.0"}));
  // The journal names the selection and replays to the same file.
  const std::string journal = slurp(dir.file("typed/EXAMPLE.JNL"));
  EXPECT_NE(journal.find("MIDDLE-PLANE GLOBAL SELECTION ( INCLUDE 1 2 )"), std::string::npos) << journal;
  std::string replay;
  std::istringstream in(journal);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '%') replay += line + "\n";
  ASSERT_EQ(typed(replay, "replay"), 0) << out;
  EXPECT_EQ(undated(slurp(dir.file("replay/STF.vtf"))), undated(slurp(dir.file("typed/STF.vtf"))));
}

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

// A run is appended only to a file whose node block holds the nodes of the
// run's model as they are: a file with a node moved, or with a node fewer,
// is another model's, and the append is refused with the reason, the file
// left as it was. The same model's file takes the run.
TEST_F(VtfProcess, AnAppendToTheFileOfAnotherModelIsRefused) {
  ASSERT_EQ(keldar(exampleSetUp() + "RUN FATIGUE-CHECK R4 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n"
                                    "PRINT FATIGUE-RESULTS-VTF-FILE BASE NEW R4 ELEMENT-RESULTS MAX-USAGE-FACTOR\n"
                                    "FILE EXIT\n"),
            0)
      << out;
  const std::string base = slurp(dir.file("BASE.vtf"));
  // The line of node 5 of the node block: moved, or left out.
  const std::size_t nodes = base.find("*NODES 1\n");
  ASSERT_NE(nodes, std::string::npos);
  const std::size_t at = base.find("\n       5 ", nodes);
  ASSERT_NE(at, std::string::npos);
  const std::size_t end = base.find('\n', at + 1);
  std::string moved = base, fewer = base;
  moved.replace(at, end - at, "\n       5   9.99000000E+02   9.99000000E+02   0.00000000E+00");
  fewer.erase(at, end - at);
  const struct {
    const char* file;
    std::string text;
    int code;
    const char* said;
  } cases[] = {
      {"MOVED", moved, 5, "node 5 of the"},
      {"FEWER", fewer, 5, "1 holds 594 nodes, the current superelement 595."},
      {"SAME", base, 0, "Print of fatigue results to VTF file for run R4 completed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    dir.write(std::string(c.file) + ".vtf", c.text);
    EXPECT_EQ(keldar("PRINT FATIGUE-RESULTS-VTF-FILE " + std::string(c.file) +
                         " OLD R4 ELEMENT-RESULTS MAX-USAGE-FACTOR\nFILE EXIT\n",
                     "OLD"),
              c.code)
        << out;
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    const std::string after = slurp(dir.file(std::string(c.file) + ".vtf"));
    if (c.code != 0) {
      EXPECT_NE(out.find("it holds the nodes of another model"), std::string::npos) << out;
      EXPECT_EQ(after, c.text);
    } else {
      EXPECT_EQ(vtftest::errorText(vtftest::readVtf(after)), "");
      EXPECT_EQ(vtftest::readVtf(after).elementBlocks.size(), 2u);
    }
  }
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

namespace {

// The level of a long-term choice, asked for in the define and the print
// dialog: the input ends at the value, so the line mode prompts for it.
struct LevelPrompt {
  const char* name;
  std::string levels;   // the long-term levels defined before
  std::string command;  // the command, up to the value
  std::string prompt;
};

void PrintTo(const LevelPrompt& c, std::ostream* os) { *os << c.name; }

class LevelPrompts : public VtfProcess, public testing::WithParamInterface<LevelPrompt> {
 protected:
  // As keldar, with the commands typed on the standard input instead.
  int keldarReading(const std::string& commands) {
    dir.write("typed.txt", commands);
    const std::string cmd = "cd " + dir.path() + " && " + std::string(KELDAR_EXE) +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=NEW < typed.txt > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = slurp(dir.file("out.txt"));
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
};

TEST_P(LevelPrompts, AskForTheValueInTheirOwnWords) {
  const LevelPrompt& c = GetParam();
  const std::string stress = "DEFINE LONG-TERM-STRESS ON Sxx Seq '' '' '' '' '' '' '' '' YES GLOBAL STATIC-NO\n";
  EXPECT_NE(keldarReading(exampleSetUp() + stress + c.levels + c.command + "\n"), 0) << out;
  EXPECT_NE(out.find(c.prompt + "? /"), std::string::npos) << out;
  EXPECT_NE(out.find("the command is not complete and is not carried out"), std::string::npos) << out;
}

const std::string kExponents = "DEFINE LONG-TERM-PROBABILITY 4 0 0 0 0 OFF\n";
const std::string kPeriods = "DEFINE LONG-TERM-RETURN-PERIODS 1 100 0 0 0 OFF\n";
const std::string kSavedRun = "RUN FATIGUE-CHECK R4 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n";
const std::string kDefine = "DEFINE FATIGUE-RESULTS-VTF-FILE YES LTVTF NEW LONG-TERM-RESPONSE ";
const std::string kPrint = "PRINT FATIGUE-RESULTS-VTF-FILE LTVTF NEW R4 LONG-TERM-RESPONSE ";
const std::string kExponentPrompt = "Give absolute value of probaility exponent";
const std::string kPeriodPrompt = "Give return period in years";

INSTANTIATE_TEST_SUITE_P(
    Dialogs, LevelPrompts,
    testing::Values(
        LevelPrompt{"DefineElementExponent", kExponents, kDefine + "ELEMENT-RESULTS PROBABILITY-EXPONENT", kExponentPrompt},
        LevelPrompt{"DefinePointPeriod", kPeriods, kDefine + "ELEMENT-FATIGUE-POINT-RESULTS RETURN-PERIOD", kPeriodPrompt},
        LevelPrompt{"PrintPointExponent", kExponents + kSavedRun,
                    kPrint + "ELEMENT-FATIGUE-POINT-RESULTS PROBABILITY-EXPONENT", kExponentPrompt},
        LevelPrompt{"PrintElementPeriod", kPeriods + kSavedRun, kPrint + "ELEMENT-RESULTS RETURN-PERIOD", kPeriodPrompt}),
    [](const testing::TestParamInfo<LevelPrompt>& i) { return std::string(i.param.name); });

}  // namespace
