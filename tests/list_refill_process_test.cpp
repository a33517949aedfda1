// Process test of the lists that name stored objects: a command that adds
// or deletes a run refills every run list, also once a list has been shown.
// Each case runs the bundled example's command file up to its element run
// R1 in a scratch folder, then its own commands, as a command file in line
// mode; a name a list does not offer stops the file with an input error.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

std::string slurp(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The example's command file up to and including the line that runs R1.
std::string exampleUpToR1() {
  std::ifstream f(std::string(KELDAR_EXAMPLES) + "/example.jnl");
  std::string text, line;
  while (std::getline(f, line)) {
    text += line + "\n";
    if (line.rfind("RUN FATIGUE-CHECK R1 ", 0) == 0) return text;
  }
  return {};
}

const char* const kPrintR1 = "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n";
const char* const kRunR9 = "RUN FATIGUE-CHECK R9 'second run' ELEMENT-FATIGUE-CHECK YES YES YES\n";
const char* const kPrintR9 = "PRINT FATIGUE-CHECK-RESULTS R9 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n";

struct RefillCase {
  const char* name;
  std::string commands;  // after the example's run R1
  int exit_code;
  const char* shown;     // a line the session must show
  const char* not_shown; // and one it must not
};

void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class ListRefill : public ::testing::TestWithParam<RefillCase> {
 protected:
  std::filesystem::path dir;
  std::string out;

  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "listrefill.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    std::filesystem::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  int session(const std::string& commands) {
    std::ofstream(dir / "session.jnl") << commands;
    const std::string cmd = "cd '" + dir.string() + "' && " + KELDAR_EXE +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=NEW"
                            " /COMMAND-FILE=session.jnl < /dev/null > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = slurp(dir / "out.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
};

TEST_P(ListRefill, RunListsFollowTheRunsOfTheSession) {
  const RefillCase& c = GetParam();
  const std::string prefix = exampleUpToR1();
  ASSERT_FALSE(prefix.empty()) << "the example no longer runs R1";
  EXPECT_EQ(session(prefix + c.commands), c.exit_code) << out;
  EXPECT_NE(out.find(c.shown), std::string::npos) << out;
  EXPECT_EQ(out.find(c.not_shown), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    AddAndDelete, ListRefill,
    ::testing::Values(
        // The print has shown the run list before R9 exists.
        RefillCase{"RunAfterThePrint", std::string(kPrintR1) + kRunR9 + kPrintR9 + "FILE EXIT\n", 0,
                   "Element fatigue results printed for run R9", "does not match alternative list"},
        // A hotspot run joins the same lists.
        RefillCase{"HotspotRunAfterThePrint",
                   std::string(kPrintR1) +
                       "RUN FATIGUE-CHECK R2 'hotspot' HOTSPOT-FATIGUE-CHECK YES YES YES\n"
                       "PRINT FATIGUE-CHECK-RESULTS R2 HOTSPOT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0 "
                       "HOTSPOTS-AND-INTERPOLATION-POINTS\nFILE EXIT\n",
                   0, "Hotspot fatigue results printed for run R2", "does not match alternative list"},
        // A deleted run is no longer offered: its name is refused by the
        // list, not accepted and then looked up in vain.
        RefillCase{"DeletedRunRefused",
                   std::string(kRunR9) + kPrintR1 + "DELETE RUNS R1\n" + kPrintR1 + kPrintR9 + "FILE EXIT\n", 2,
                   "Input: R1 does not match alternative list", "you have given does not exist"}),
    [](const ::testing::TestParamInfo<RefillCase>& i) { return std::string(i.param.name); });

}  // namespace
