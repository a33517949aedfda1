// Process tests of the help that "?" and "??" give at the line-mode prompt
// of the built-in description: keldar runs a command file of questions in
// a scratch folder and the answers are compared with golden texts.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

struct Case {
  const char* name;
  const char* typed;   // the questions, ending back at the main prompt
  const char* answer;  // what keldar shows for them
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    // "??" on a command
    {"command", "file open??\n..\n",
     "file open??\n"
     "     ---------------- FILE OPEN <prefix> <name> <loadset> -----------------\n\n"
     "     Opens the results interface file <prefix><name>.KVN for reading,\n"
     "     lists its superelements (their Ref-Id is what FILE TRANSFER asks\n"
     "     for) and records the file under the loadset name. A model database\n"
     "     holds one model: once a superelement is transferred, FILE OPEN and\n"
     "     FILE TRANSFER are refused (make a new database for another model).\n"
     "     \n"
     "     Example:  FILE OPEN ./ EXAMPLE ''\n"
     "..\n"},
    // "?" on a value: the kind of input and what the value is
    {"value", "file transfer ?\n..\n",
     "file transfer ?\n\n"
     "     <WHOLE NUMBER> >= 1.0.\n"
     "     The Ref-Id of the superelement in the list that FILE OPEN printed,\n"
     "     a whole number from 1. Default: the first.\n"
     "     Example:  1\n\n"
     "..\n"},
    // "??" on a choice of an option menu
    {"choice", "set print csv??\n..\n",
     "set print csv??\n"
     "     Where the prints go: SCREEN, FILE (the print file <prefix><name>.LIS)\n"
     "     or CSV-FILE (fields separated by semicolons, <prefix><name>.csv).\n"
     "     Example:  FILE\n"
     "..\n"},
    // "?" on the values of the fatigue constants: their meaning, unit and range
    {"marshall", "define fatigue-constants : ?\n..\n",
     "define fatigue-constants : ?\n\n"
     "     <NUMERICAL VALUE> > 0.0 and <= 1.0.\n"
     "     The Marshall reduction factor of the frame members' fatigue\n"
     "     constants: a real value above 0 and at most 1.0, 1.0 (the default) for\n"
     "     no reduction, below 1.0 to reduce. It is kept in the model database (MARSHALL FACTOR);\n"
     "     the element and hotspot fatigue checks of this program do not apply it.\n"
     "     Example:  1.0\n\n"
     "..\n"},
    {"life", "define fatigue-constants : : ?\n..\n",
     "define fatigue-constants : : ?\n\n"
     "     <NUMERICAL VALUE> > 0.0 and <= 10000.0.\n"
     "     Target Fatigue Life [years]: the design life in years, above 0 and\n"
     "     at most 10000 (default 20); a run's usage factor is its damage over\n"
     "     this life.\n"
     "     Example:  40\n\n"
     "..\n"},
    // "?" on a top menu lists its commands
    {"menu", "debug ?\n..\n",
     "debug ?\n\n"
     "     HIDE-DEBUG-MENU   TRACE-SWITCHES    \n\n"
     "..\n"},
    // "?" on a selection: its operations and what its values are, in order
    {"selection", "select volume ?\n..\n",
     "select volume ?\n\n"
     "     INCLUDE   EXCLUDE   ONLY      \n"
     "  or\n"
     "     <NUMERICAL VALUE>.\n"
     "     One bound of the box, in the length unit of the model (m or mm); the\n"
     "     six come in the order x min, x max, y min, y max, z min, z max.\n"
     "     Example:  2.5\n\n"
     "..\n"},
    // "?" on a selection whose value is a name: the operations, then the value's help
    {"selection_name", "select joints ?\n..\n",
     "select joints ?\n\n"
     "     INCLUDE   EXCLUDE   ONLY      \n"
     "  or\n"
     "     <TEXT> not longer than 8 characters.\n"
     "     The name of the node, at most 8 characters, or ALL (or blank) for every\n"
     "     node. Default: ALL.\n"
     "     Example:  226\n\n"
     "..\n"},
    // "?" on a scatter diagram: the matrix operations, then its columns and their units
    {"matrix", "create wave-statistics w9 '' scatter-diagram probability ?\n..\n",
     "create wave-statistics w9 '' scatter-diagram probability ?\n\n"
     "     Select between:\n"
     "     (               EXCLUDE         INCLUDE         INSERT-BEFORE\n"
     "     OVERWRITE       ONLY            LIST            \n"
     "     Including at the bottom.\n"
     "     <NUMERICAL VALUE> > 0.0 and <= 30.0.\n"
     "     The sea states, three columns a row: Hs [m] (above 0, at most 30),\n"
     "     Tz [s] (above 0, at most 40) and the probability (0 to 1). Rows in\n"
     "     parentheses; inside, LIST shows the rows.\n"
     "     Example:  ( 1.0 5.0 0.4 3.0 7.0 0.6 )\n\n"
     "..\n"},
    // "?" on a name lists the stored names of its kind, as they are now
    {"stored_names", "create sn-curve c9 loga 'a' 3 12.164 7 aligned-with-first\ndefine default-sn-curve ?\n..\n",
     "create sn-curve c9 loga 'a' 3 12.164 7 aligned-with-first\n"
     "      SN-curve C9 created\n"
     "define default-sn-curve ?\n\n"
     "     <TEXT> not longer than 16 characters.\n"
     "     The name of an existing SN curve (CREATE SN-CURVE or a built-in one),\n"
     "     at most 16 characters. <name>?? describes a curve (its segments and\n"
     "     units); ASSIGN FATIGUE SN-CURVE's Curve?? lists the built-in curves.\n"
     "     Made by CREATE SN-CURVE in this model database:\n"
     "     C9   \n"
     "     Example:  C1\n\n"
     "..\n"},
    {"no_stored_names", "define default-sn-curve ?\n..\n",
     "define default-sn-curve ?\n\n"
     "     <TEXT> not longer than 16 characters.\n"
     "     The name of an existing SN curve (CREATE SN-CURVE or a built-in one),\n"
     "     at most 16 characters. <name>?? describes a curve (its segments and\n"
     "     units); ASSIGN FATIGUE SN-CURVE's Curve?? lists the built-in curves.\n"
     "     Made by CREATE SN-CURVE in this model database:\n"
     "     (none)\n"
     "     Example:  C1\n\n"
     "..\n"},
    // "name??" on a curve: what the built-in curve is, its segments and units
    {"curve_by_name", "define default-sn-curve no-d-s??\nzz??\n..\n",
     "define default-sn-curve no-d-s??\n"
     "     -------------------------- SN curve NO-D-S ---------------------------\n\n"
     "     NORSOK curve D sea cathodic                  (Units: N/m^2)\n"
     "     A built-in curve (library NORSOK_THCK): stress ranges in N/m^2,\n"
     "     thicknesses in m, log A for N/m^2.\n"
     "     Segment 1: m = 3, log A = 29.7637, down to S = 8.341e+07 at N = 10^6.\n"
     "     Segment 2: m = 5, log A = 45.6063, down to zero.\n"
     "     Thickness correction: (t / 0.025)^0.2 above t = 0.025.\n\n"
     "     ----------------------------------------------------------------------\n"
     "zz??\n"
     "     No SN curve of this model database is named zz.\n"
     "..\n"},
    // "??" on a radio box's alternative
    {"radio", "debug trace-switches all??\n..\n",
     "debug trace-switches all??\n"
     "     Callback trace: OFF, ERROR (failures of callbacks are reported) or ALL\n"
     "     (every call is announced as well).\n"
     "     Example:  ALL\n"
     "..\n"},
};

class HelpProcess : public ::testing::TestWithParam<Case> {};

TEST_P(HelpProcess, AnswersAtThePrompt) {
  const Case& c = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("keldar_help_" + std::string(c.name) + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream f(dir / "q.jnl", std::ios::binary);
    f << c.typed << "file exit\n";
  }
  const std::string cmd = "cd " + dir.string() + " && '" + KELDAR_EXE +
                          "' /INTERFACE=LINE /PREFIX=./ /NAME=H /STATUS=NEW /COMMAND-FILE=q.jnl < /dev/null > out 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurp(dir / "out");
  const std::string out = slurp(dir / "out");
  const std::size_t from = out.find("Reading from file: q.jnl\n");
  const std::size_t to = out.find("file exit\n");
  ASSERT_NE(from, std::string::npos) << out;
  ASSERT_NE(to, std::string::npos) << out;
  const std::size_t start = from + std::string("Reading from file: q.jnl\n").size();
  EXPECT_EQ(out.substr(start, to - start), c.answer);
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Golden, HelpProcess, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole-command example lines of a menu's help ("Example:  PRINT ...",
// and the commands they need first), in the order of the file.
std::vector<std::string> example_commands(const fs::path& menu) {
  std::vector<std::string> out;
  std::istringstream in(slurp(menu));
  const std::string lead = "%? Example:  ";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(lead, 0) != 0) continue;
    const std::string text = line.substr(lead.size());
    for (const char* word : {"PRINT ", "DEFINE ", "RUN ", "SET "})
      if (text.rfind(word, 0) == 0) out.push_back(text);
  }
  return out;
}

// Every command example of the help of a menu runs, in order, on the bundled
// example's model database as examples/example.jnl leaves it.
class HelpExamples : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpExamples, RunOnTheExampleDatabase) {
  const std::vector<std::string> commands = example_commands(fs::path(KELDAR_MENUS) / GetParam());
  ASSERT_FALSE(commands.empty()) << GetParam();
  std::string tmpl = (fs::temp_directory_path() / "keldar-help-examples-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  auto keldar = [&](const std::string& status, const std::string& file) {
    const std::string cmd = "cd " + dir.string() + " && '" + KELDAR_EXE +
                            "' /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=" + status + " '/COMMAND-FILE=" + file +
                            "' < /dev/null > out 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };
  ASSERT_EQ(keldar("NEW", std::string(KELDAR_EXAMPLES) + "/example.jnl"), 0) << slurp(dir / "out");
  {
    std::ofstream f(dir / "examples.jnl", std::ios::binary);
    for (const std::string& c : commands) f << c << "\n";
    f << "FILE EXIT\n";
  }
  EXPECT_EQ(keldar("OLD", "examples.jnl"), 0) << slurp(dir / "out");
  const std::string out = slurp(dir / "out");
  for (const char* fault : {"The command at line", "Input file error", "END OF INPUT"})
    EXPECT_EQ(out.find(fault), std::string::npos) << fault << "\n" << out;
  for (const std::string& c : commands) EXPECT_NE(out.find(c + "\n"), std::string::npos) << c;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Menus, HelpExamples, ::testing::Values("print.mnu", "print_results.mnu"),
                         [](const auto& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
