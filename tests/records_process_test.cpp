// Process tests of the stored runs and the prints around them, on a copy of
// the bundled example's model database (runs R1 elements and R2 hotspot
// with saved results, R3 hotspot without): sessions that end in an
// unfinished, aborted or refused print dialog or a failed run leave the
// stored run states as they were; the Weibull columns of a results print
// follow the printed run, before and after a reopen; the K-factor overview
// after the hotspots were deleted; a print file in a folder that does not
// exist. The sessions' command files are kept in tests/data/records.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The part of TEXT from FROM up to the next UNTIL (or its end).
std::string between(const std::string& text, const std::string& from, const std::string& until) {
  const std::size_t a = text.find(from);
  if (a == std::string::npos) return {};
  const std::size_t b = text.find(until, a);
  return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

class RecordsProcess : public testing::Test {
 protected:
  fs::path dir;
  std::string out;  // the last session's screen output

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "keldar-records-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
    ASSERT_EQ(keldar("NEW", std::string(KELDAR_EXAMPLES) + "/example.jnl"), 0) << out;
    ASSERT_NE(out.find("Run R3 completed."), std::string::npos) << out;
  }
  // The folder holds a model database of some tens of megabytes: it goes
  // whatever the outcome (a failure shows the session's output).
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // keldar in the scratch folder on the example's database with STATUS and
  // a command file; MENU, when given, is the menu description. Returns the
  // exit status (-1 when it did not exit normally).
  int keldar(std::string_view status, const std::string& commands, const std::string& menu = "",
             const std::string& env = "") {
    const std::string cmd = "cd '" + dir.string() + "' && " + env + " " + KELDAR_EXE +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=" + std::string(status) +
                            (menu.empty() ? "" : " /MENUFILE=" + menu) + " /COMMAND-FILE=" + commands +
                            " < /dev/null > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = slurp(dir / "out.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  int session(const std::string& seed, const std::string& menu = "", const std::string& env = "") {
    return keldar("OLD", std::string(KELDAR_TEST_DATA_DIR) + "/records/" + seed, menu, env);
  }
};

// The session of each case is followed by two reopens that read the stored
// states: the overview of the runs, R1 accepted by the dump print (a run
// that saved its results) and R3 refused by it (one that did not).
struct StoredStateCase {
  const char* seed;
  bool shownMenu;  // the description with the stress-block entries shown
  int exitCode;
  const char* said;
};

TEST_F(RecordsProcess, DialogsAndRunsThatDoNotFinishLeaveTheStoredRunStates) {
  const StoredStateCase cases[] = {
      {"print_unfinished.jnl", false, 2, "The input ended inside the command PRINT FATIGUE-CHECK-RESULTS R1"},
      {"print_aborted.jnl", false, 0, "R1\n..\n"},
      {"print_refused.jnl", false, 2, "INPUT FILE ERROR"},
      {"run_failed.jnl", true, 5, "Run attempt R9 failed!!."},
  };
  const fs::path kept = dir / "EXAMPLE.kept";
  fs::copy_file(dir / "EXAMPLE.mod", kept);
  for (const StoredStateCase& c : cases) {
    SCOPED_TRACE(c.seed);
    fs::copy_file(kept, dir / "EXAMPLE.mod", fs::copy_options::overwrite_existing);
    fs::remove(dir / "EXAMPLE.mod.dsjournal");
    EXPECT_EQ(session(c.seed, c.shownMenu ? SHOWN_MENU : ""), c.exitCode) << out;
    EXPECT_NE(out.find(c.said), std::string::npos) << out;

    EXPECT_EQ(session("check_saved_runs.jnl"), 0) << out;
    for (const char* row : {"R1        ELEMENTS  Yes", "R2        HOTSPOTS  Yes", "R3        HOTSPOTS  No "})
      EXPECT_NE(out.find(row), std::string::npos) << row << "\n" << out;
    EXPECT_EQ(out.find("R9 "), std::string::npos) << out;
    EXPECT_EQ(out.find("does not match alternative list"), std::string::npos) << out;
    EXPECT_EQ(session("check_unsaved_run.jnl"), 2) << out;
    EXPECT_NE(out.find("R3 does not match alternative list"), std::string::npos) << out;
  }
}

// HS1 is run without the Weibull fit, HS2 after the long-term definition
// asked for it; each print shows the columns of its own run, in the session
// of the runs (whose definition asks for the fit) and after a reopen (which
// starts without it).
TEST_F(RecordsProcess, WeibullColumnsFollowThePrintedRun) {
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::string end = "Number of hotspots printed";
    const std::string hs1 = between(out, "Hotspot fatigue results printed for run HS1", end);
    const std::string hs2 = between(out, "Hotspot fatigue results printed for run HS2", end);
    ASSERT_FALSE(hs1.empty()) << out;
    ASSERT_FALSE(hs2.empty()) << out;
    EXPECT_EQ(hs1.find("WeiScale"), std::string::npos) << hs1;
    EXPECT_EQ(count(hs1, "TOE "), 3) << hs1;
    EXPECT_NE(hs2.find("WeiScale  WeiShape   StressRange"), std::string::npos) << hs2;
    EXPECT_EQ(hs2.find("0.00E+00  0.00E+00       0.0000E+00"), std::string::npos) << hs2;
    EXPECT_EQ(count(hs2, "  9.83E-01  "), 3) << hs2;  // the shape of the fit at each point
  };
  ASSERT_EQ(session("weibull_runs.jnl"), 0) << out;
  ASSERT_NE(out.find("Run HS2 completed."), std::string::npos) << out;
  check("after the runs");
  ASSERT_EQ(session("weibull_reopened.jnl"), 0) << out;
  check("after a reopen");
}

TEST_F(RecordsProcess, KFactorOverviewLeavesOutTheRowsOfDeletedHotspots) {
  ASSERT_EQ(session("kfactors_deleted_hotspots.jnl"), 0) << out;
  EXPECT_NE(out.find("Hotspots deleted: 1"), std::string::npos) << out;
  EXPECT_NE(out.find("Print Run Overview Assigned K-factors finished"), std::string::npos) << out;
  EXPECT_EQ(out.find("FATAL"), std::string::npos) << out;
  // The element run keeps its rows; the hotspot runs have none left.
  EXPECT_NE(out.find("R1           164       1.0000E+00"), std::string::npos) << out;
  EXPECT_EQ(out.find("IntpPnt"), std::string::npos) << out;
}

struct PrintFileCase {
  const char* seed;
  const char* file;
};

TEST_F(RecordsProcess, SetPrintRefusesAFileInAFolderThatDoesNotExist) {
  const PrintFileCase cases[] = {{"set_print_file_missing_dir.jnl", "nodir/OUT.LIS"},
                                 {"set_print_csv_missing_dir.jnl", "nodir/OUT.csv"}};
  for (const PrintFileCase& c : cases) {
    SCOPED_TRACE(c.seed);
    EXPECT_EQ(session(c.seed), 5) << out;  // a failed command ends the command file
    EXPECT_NE(out.find(std::string("The print file ") + c.file + " cannot be opened."), std::string::npos) << out;
    EXPECT_EQ(out.find("OPEN OR DEFINE FILE REQUIRED"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
  }
  // The screen stays the print device.
  EXPECT_EQ(session("check_saved_runs.jnl"), 0) << out;
  EXPECT_NE(out.find("R1        ELEMENTS  Yes"), std::string::npos) << out;
}

// The folder of an accepted print file removed before the print: the print
// stops at its first output error with one message.
TEST_F(RecordsProcess, PrintStopsAtAPrintFileThatCannotBeOpened) {
  fs::create_directory(dir / "gone");
  EXPECT_EQ(session("print_file_dir_removed.jnl", "", "KELDAR_SHELL_COMMANDS=ON"), 5) << out;
  EXPECT_FALSE(fs::exists(dir / "gone")) << out;
  EXPECT_EQ(count(out, "The print file gone/OUT.LIS cannot be opened."), 1) << out;
  EXPECT_NE(out.find("Error return from KDPRTB.  ISTAT: 120"), std::string::npos) << out;
  EXPECT_EQ(out.find("OPEN OR DEFINE FILE REQUIRED"), std::string::npos) << out;
  EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
}

}  // namespace
