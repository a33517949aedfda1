// Process test of the messages a user gets for faulty input: each session
// is a new start in line mode on a command file, and the first line of the
// message must say what is wrong and what to do; the program's own lines
// follow it. The bundled example's results file is the model, in its
// direct-access, formatted and unformatted forms.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/shell/version.h"

namespace {

namespace fs = std::filesystem;

class UserMessages : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("keldar_messages_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path kvn = KELDAR_EXAMPLE_KVN;
    fs::copy_file(kvn, dir_ / "EX.KVN");
    fs::copy_file(fs::path(kvn).replace_extension(".KVF"), dir_ / "F.KVN");
    fs::copy_file(fs::path(kvn).replace_extension(".KVU"), dir_ / "U.KVN");
    fs::create_directories(dir_ / "D.KVN");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs keldar in the work folder with ARGS; its standard output and exit code.
  std::string keldar(const std::string& args, int& code) {
    const std::string cmd = "cd " + dir_.string() + " && " + KELDAR_EXE + " " + args + " < /dev/null > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream f(dir_ / "out.txt");
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // A new start that reads the command file TEXT.
  std::string session(const std::string& text) {
    std::ofstream(dir_ / "c.inp") << text;
    int code = 0;
    return keldar("/INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=NEW /COMMAND-FILE=c.inp", code);
  }
  fs::path dir_;
};

// The line after the echoed LAST command line that holds WANT, with its
// message lead ("   ** ", "    * ") cut; empty when there is none.
std::string line_with(const std::string& out, const std::string& want) {
  const std::size_t at = out.find(want);
  if (at == std::string::npos) return {};
  const std::size_t b = out.rfind('\n', at);
  const std::size_t e = out.find('\n', at);
  std::string line = out.substr(b == std::string::npos ? 0 : b + 1, e == std::string::npos ? e : e - b - 1);
  const std::size_t text = line.find_first_not_of(" *");
  return text == std::string::npos ? std::string() : line.substr(text);
}

TEST_F(UserMessages, FirstLinesSayWhatIsWrongAndWhatToDo) {
  const std::string open = "FILE OPEN ./ EX WAVES\nFILE TRANSFER 1 DECK\n";
  struct Case {
    const char* what;
    std::string commands;
    std::string first;  // the whole first line of the message
    std::string then;   // a line of the program's own that follows, or ""
  } cases[] = {
      {"a command that needs the model before the transfer", "DEFINE DEFAULT-SN-CURVE API-XP 1.0\n",
       "No model has been transferred yet: use FILE OPEN and FILE TRANSFER first.", ""},
      {"a whole number the exchange cannot hold",
       "CREATE WAVE-SPREADING-FUNCTION C1 'x' COSINE-POWER 2147483647\n",
       "Power: 2147483647 is outside the range of the field: it must be >= 1.0 and <= 10000.0.", ""},
      {"a real number beyond the field's bounds", "CREATE WAVE-SPREADING-FUNCTION C1 'x' COSINE-POWER 1e308\n",
       "Power: 1e308 is outside the range of the field: it must be >= 1.0 and <= 10000.0.", ""},
      {"a real number beyond single precision", "CREATE SN-CURVE S1 USER 'x' 1e308 1E12 5 1E7\n",
       "m0: 1e308 is outside the range of the field: a single precision value between -3.4028234e+38 and "
       "3.4028234e+38.",
       ""},
      {"a name longer than its field", "CREATE SN-CURVE ABCDEFGHIJKLMNOPQRSTUVWXYZ USER 'x' 3 1E12 5 1E7\n",
       "Name: ABCDEFGHIJKLMNOPQRSTUVWXYZ is longer than the field: at most 16 characters.", ""},
      {"a results file that is a directory", "FILE OPEN ./ D WAVES\n", "./D.KVN is a directory, not a results file.",
       ""},
      {"a missing results file", "FILE OPEN ./ NOSUCH WAVES\n", "The results file ./NOSUCH.KVN does not exist",
       "(FILE OPEN adds .KVN to the name)."},
      {"a prefix folder that does not exist", "FILE OPEN ./nodir/ EX WAVES\n", "The directory ./nodir/ does not exist:",
       "give the folder of the results file as the prefix."},
      {"a formatted results file", "FILE OPEN ./ F WAVES\n",
       "FILE OPEN reads the direct-access form of a results file;", "Results file holds no results"},
      {"an unformatted results file", "FILE OPEN ./ U WAVES\n",
       "FILE OPEN reads the direct-access form of a results file;", "./U.KVN looks unformatted: open the direct-access .KVN file of the analysis."},
      {"a range of element numbers that names no element", open + "SELECT ELEMENTS GROUP 720 735 1\n",
       "No element of the model is named by a number of the GROUP.", ""},
      {"a range with a word for a number", open + "SELECT ELEMENTS GROUP 100 X 1\n",
       "GROUP <from> <to> <step> takes numbers: X is not a number for <TO>.", ""},
      {"a range of materials", open + "SELECT MATERIAL INCLUDE GROUP 1 3 1\n",
       "GROUP <from> <to> <step> selects elements by name only (SELECT ELEMENTS);",
       "give the values one by one, inside ( ... ) for several."},
      {"a range whose step is 0", open + "SELECT ELEMENTS INCLUDE GROUP 100 105 0\n", "The step cannot be 0", ""},
      {"a range whose step leads away from its end", open + "SELECT ELEMENTS GROUP 100 105 -1\n",
       "The group STEP value: -1 will create an infinite number of values", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = session(c.commands + "FILE EXIT\n");
    const std::string shown = line_with(out, c.first);
    EXPECT_EQ(shown, c.first) << out;
    if (!c.then.empty()) {
      const std::size_t first = out.find(c.first), then = out.find(c.then);
      EXPECT_TRUE(first != std::string::npos && then != std::string::npos && then > first) << out;
    }
  }
}

// A missing results file is told once, without the store's own doubled lines.
TEST_F(UserMessages, AMissingResultsFileIsToldOnce) {
  const std::string out = session("FILE OPEN ./ NOSUCH WAVES\nFILE EXIT\n");
  const std::string first = "The results file ./NOSUCH.KVN does not exist";
  const std::size_t at = out.find(first);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find(first, at + 1), std::string::npos) << out;
  EXPECT_EQ(out.find("CIO OPEN failed"), std::string::npos) << out;
}

// How often TEXT occurs in OUT.
int count_of(const std::string& out, const std::string& text) {
  int n = 0;
  for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

// Before the first transfer a command that needs the model, and a start on
// a database without one, say so in one line, once, without the database's
// report of a directory that is not open.
TEST_F(UserMessages, BeforeTheFirstTransferOneLineSaysSo) {
  const std::string noModel = "No model has been transferred yet: use FILE OPEN and FILE TRANSFER first.";
  struct Case {
    const char* what;
    std::string commands, line;
  } cases[] = {
      {"a definition on the model", "DEFINE DEFAULT-SN-CURVE API-XP 1.0\n", noModel},
      {"a probability of a wave direction", "ASSIGN WAVE-DIRECTION-PROBABILITY 0.0 0.12\n",
       "No wave direction yet: use FILE OPEN and FILE TRANSFER first."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = session(c.commands + "FILE EXIT\n");
    EXPECT_EQ(line_with(out, c.line), c.line) << out;
    EXPECT_EQ(count_of(out, c.line), 1) << out;
    EXPECT_EQ(out.find("DIRECTORY is NOT OPEN"), std::string::npos) << out;
    EXPECT_EQ(out.find("IDDIR ="), std::string::npos) << out;
  }
  // The database of the last case has no model: its next start says so once.
  std::ofstream(dir_ / "c.inp") << "FILE EXIT\n";
  int code = -1;
  const std::string out = keldar("/INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=OLD /COMMAND-FILE=c.inp", code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(count_of(out, noModel), 1) << out;
  EXPECT_EQ(out.find("DIRECTORY is NOT OPEN"), std::string::npos) << out;
}

// A database opened away from its results file names the file it looked
// for, once, without the toolkit's reports of the failed open or of reading
// a file that is not there; back beside its file, the loadset is usable
// again.
TEST_F(UserMessages, ADatabaseAwayFromItsResultsFileSaysWhereItLooked) {
  session("FILE OPEN ./ EX WAVES\nFILE TRANSFER 1 DECK\nFILE EXIT\n");
  ASSERT_TRUE(fs::exists(dir_ / "MODEL.mod"));
  fs::rename(dir_ / "EX.KVN", dir_ / "EX.KVN.away");
  std::ofstream(dir_ / "c.inp") << "FILE EXIT\n";
  int code = -1;
  const std::string args = "/INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=OLD /COMMAND-FILE=c.inp";
  const std::string away = keldar(args, code);
  EXPECT_EQ(code, 0) << away;
  const std::string looked = "Looked for: " + (fs::canonical(dir_) / "EX.KVN").string();
  EXPECT_EQ(count_of(away, "I Cannot Find Results File associated with Loadset WAVES"), 1) << away;
  // A long path runs on in continuation lines ("... &" / "& ...").
  std::string joined = away;
  for (std::size_t at = joined.find(" &\n"); at != std::string::npos; at = joined.find(" &\n", at)) {
    const std::size_t next = joined.find("& ", at + 3);
    joined.erase(at, next == std::string::npos ? 3 : next + 2 - at);
  }
  EXPECT_EQ(count_of(joined, looked), 1) << away;
  for (const char* noise : {"ICAT00", "CMSG00", "OPEN73", "GNRC73", "FLAG="})
    EXPECT_EQ(away.find(noise), std::string::npos) << noise << "\n" << away;
  fs::rename(dir_ / "EX.KVN.away", dir_ / "EX.KVN");
  const std::string back = keldar(args, code);
  EXPECT_EQ(code, 0) << back;
  EXPECT_EQ(back.find("Cannot Find"), std::string::npos) << back;
  EXPECT_EQ(back.find("cannot Find Loadset"), std::string::npos) << back;
}

// The start and the banner page of a print file name this program, its
// version and its release date; the start before the banner of the toolkit
// it uses.
TEST_F(UserMessages, TheBannersNameThisProgram) {
  const std::string out = session("SET PRINT FILE LANDSCAPE 24 60 ./ P\nPRINT SN-CURVE API-XP\nFILE EXIT\n");
  const std::string banner =
      std::string(app::kProgramName) + "     version " + app::kProgramVersion + "   " + app::kProgramDate;
  EXPECT_EQ(line_with(out, banner), banner) << out;
  EXPECT_LT(out.find(banner), out.find("Grendok    version")) << out;
  std::ifstream f(dir_ / "P.LIS");
  const std::string lis(std::istreambuf_iterator<char>(f), {});
  ASSERT_FALSE(lis.empty());
  EXPECT_NE(lis.find(std::string("Program id   : ") + app::kProgramVersion + " "), std::string::npos) << lis;
  EXPECT_NE(lis.find(std::string("Release date : ") + app::kProgramDate + " "), std::string::npos) << lis;
  EXPECT_NE(lis.find(app::kProgramDescription), std::string::npos) << lis;
}

// Element patterns at the prompt: "*" any characters, "&" one; a pattern
// that matches none says so.
TEST_F(UserMessages, SelectElementsByPattern) {
  const std::string out = session(
      "FILE OPEN ./ EX WAVES\nFILE TRANSFER 1 DECK\nSELECT ELEMENTS ONLY 1*\nSELECT ELEMENTS ONLY 10&\n"
      "SELECT ELEMENTS ONLY 10*\nSELECT ELEMENTS EXCLUDE 10&\nSELECT ELEMENTS ONLY Q*\nFILE EXIT\n");
  std::vector<int> counts;
  for (std::size_t at = out.find("Number of elements selected:"); at != std::string::npos;
       at = out.find("Number of elements selected:", at + 1))
    counts.push_back(std::atoi(out.c_str() + at + 28));
  ASSERT_GE(counts.size(), 4u) << out;
  EXPECT_GT(counts[0], 11) << out;  // 1*: 10, 100 .. 109 and more
  EXPECT_EQ(counts[1], 10) << out;  // 10&: 100 .. 109
  EXPECT_EQ(counts[2], 11) << out;  // 10*: 10 and 100 .. 109
  EXPECT_EQ(counts[3], 1) << out;   // 10 is left
  EXPECT_NE(out.find("No element name matches Q*."), std::string::npos) << out;
}

// GROUP <from> <to> <step> takes the elements named by the numbers, either
// way round, alone or inside ( ... ); numbers that name no element are
// passed over. The journal replays the same selections.
TEST_F(UserMessages, SelectElementsByGroup) {
  auto counts_of = [](const std::string& out) {
    std::vector<int> counts;
    for (std::size_t at = out.find("Number of elements selected:"); at != std::string::npos;
         at = out.find("Number of elements selected:", at + 1))
      counts.push_back(std::atoi(out.c_str() + at + 28));
    return counts;
  };
  const std::string out = session(
      "FILE OPEN ./ EX WAVES\nFILE TRANSFER 1 DECK\nSELECT ELEMENTS ONLY GROUP 100 109 1\n"
      "SELECT ELEMENTS EXCLUDE GROUP 109 100 -2\nSELECT ELEMENTS ( ONLY 10 INCLUDE GROUP 100 104 2 )\n"
      "SELECT ELEMENTS ONLY GROUP 105 100005 99900\nFILE EXIT\n");
  const std::vector<int> want = {10, 5, 1, 4, 1};  // 100..109; less 101, 103 .. 109; 10; and 100, 102, 104; 105
  EXPECT_EQ(counts_of(out), want) << out;
  std::ifstream jnl(dir_ / "MODEL.JNL");
  const std::string journal((std::istreambuf_iterator<char>(jnl)), {});
  ASSERT_NE(journal.find("GROUP 100 104 2"), std::string::npos) << journal;
  fs::remove(dir_ / "MODEL.JNL");
  EXPECT_EQ(counts_of(session(journal)), want) << journal;
}

// The options and exit codes, as the README shows them.
TEST_F(UserMessages, HelpShowsTheOptionsAndExitCodes) {
  for (const char* ask : {"--help", "-h"}) {
    SCOPED_TRACE(ask);
    int code = -1;
    const std::string out = keldar(ask, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out.rfind("Usage: keldar [options]\n", 0), 0u) << out;
    for (const char* want : {"/PREFIX=dir/", "/STATUS=NEW|OLD", "/COMMAND-FILE=file", "Exit codes:", "  6    a save"})
      EXPECT_NE(out.find(want), std::string::npos) << want;
    std::ifstream readme(KELDAR_README);
    const std::string text(std::istreambuf_iterator<char>(readme), {});
    EXPECT_NE(text.find(out), std::string::npos) << "README.md does not show the --help text";
  }
}

// A command line that cannot be followed as written stops the start with
// exit code 1 before anything is made: every unknown option and positional
// argument is reported, a keyword value not of its option's values is
// reported once by its option, and a prefix or name longer than its field
// is refused with its length and the limit, never cut.
TEST_F(UserMessages, ACommandLineThatCannotBeFollowedStopsTheStart) {
  const std::string start = "/INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=NEW /COMMAND-FILE=c.inp ";
  const std::string longPrefix = "./" + std::string(85, 'b') + "/";
  fs::create_directories(dir_ / longPrefix);
  struct Case {
    const char* name;
    std::string args;
    std::vector<std::string> lines;  // the first lines of the output, in order
  } cases[] = {
      {"unknown option", start + "/FOO=BAR", {"Cmd.Line: /FOO is not an option of this program."}},
      {"dash options", start + "-x --foo",
       {"Cmd.Line: -x is not an option of this program.", "Cmd.Line: --foo is not an option of this program."}},
      {"positional argument", start + "MODEL.mod", {"Cmd.Line: MODEL.mod is not an option of this program."}},
      {"malformed line switch", start + "-lx", {"Cmd.Line: -l must stand by itself."}},
      {"status not one of its values", start + "/STATUS=MAYBE",
       {"Cmd.Line: /STATUS=MAYBE is not a value of /STATUS (OLD, NEW or UNKNOWN)."}},
      {"prefix longer than its field", start + "/PREFIX=" + longPrefix,
       {"Cmd.Line: /PREFIX=" + longPrefix + " has 88 characters: at most 80 fit the database file prefix."}},
      {"name longer than its field", start + "/NAME=" + std::string(81, 'n'),
       {"Cmd.Line: /NAME=" + std::string(81, 'n') + " has 81 characters: at most 80 fit the database file name."}},
  };
  std::ofstream(dir_ / "c.inp") << "FILE EXIT\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int code = -1;
    const std::string out = keldar(c.args, code);
    EXPECT_EQ(code, 1) << out;
    std::string want;
    for (const std::string& l : c.lines) want += l + "\n";
    EXPECT_EQ(out.rfind(want, 0), 0u) << out;
    EXPECT_EQ(out.find("does not match alternative list"), std::string::npos) << out;
    EXPECT_EQ(out.find("Input file error"), std::string::npos) << out;
    EXPECT_EQ(out.find("Grendok"), std::string::npos) << out;  // the database was never opened
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      const std::string ext = e.path().extension().string();
      EXPECT_TRUE(ext != ".mod" && ext != ".JNL" && ext != ".jnl" && ext != ".bak") << e.path();
    }
  }
}

}  // namespace
