// Process tests of the model database's capacity on the bundled example's
// results file and on generated large models: a run whose saved results
// cannot fit is refused with the saved database left as it was; a model
// above 99,999 elements (the expanded pointer tables of the results file)
// is transferred; a model of 40,000 elements is transferred, run and
// printed. Besides, what a run's prints and refusals say: the space tables
// of the run and database at hand, the shell side of its check points, a
// print of a run that does not exist; the file space of a killed, failed or
// deleted saved run taken by the next. The large models are skipped in the sanitizer build
// (KELDAR_SANITIZED_BUILD), where they would take minutes.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/example_model.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void writeFile(const fs::path& name, const std::string& text) {
  std::ofstream f(name);
  f << text;
}

// The lines of the element and hotspot result prints in a session's output:
// from the column heads of the element print to the failure count of the
// hotspot print.
std::string printedTables(const std::string& out) {
  const std::size_t a = out.find("Element Stat");
  const std::size_t b = a == std::string::npos ? a : out.find("Number of interpolation points failed", a);
  return b == std::string::npos ? "(no tables)" : out.substr(a, out.find('\n', b) + 1 - a);
}

// The example's set-up: everything of its command file before its first run.
std::string exampleSetUp() {
  std::ifstream in(std::string(KELDAR_EXAMPLES) + "/example.jnl");
  std::string line, setup;
  while (std::getline(in, line) && line.rfind("RUN FATIGUE-CHECK", 0) != 0)
    if (line.rfind("%", 0) != 0) setup += line + "\n";
  return setup;
}

// The example at one wave direction with check points at the bracket toe's
// elements: a set-up that runs in seconds.
std::string bracketToeSetUp() {
  return "FILE OPEN ./ EXAMPLE WAVES\nFILE TRANSFER 1 DECK\n"
         "ASSIGN WAVE-SPECTRUM-SHAPE QVT-NA PIERSON-MOSKOWITZ ALL\n"
         "ASSIGN WAVE-DIRECTION-PROBABILITY 0.0 1.0\nASSIGN WAVE-STATISTICS 0.0 QVT-NA\n"
         "CREATE SN-CURVE C1 LOGA 'one slope' 3 12.164 7 ALIGNED-WITH-FIRST\n"
         "DEFINE DEFAULT-SN-CURVE C1 1.0\nSELECT VOLUME INCLUDE 520 660 -80 80 -20 100\n"
         "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\n";
}

class Capacity : public ::testing::Test {
 protected:
  fs::path dir;
  std::string out;

  void SetUp() override {
    // Scratch models stay in the build tree.
    std::string t = std::string(KELDAR_SCRATCH_DIR) + "/capacity_XXXXXX";
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    dir = t;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // One line-mode session on model database M with COMMANDS; its exit code.
  int session(const std::string& status, const std::string& commands, const std::string& env = "",
              const std::string& name = "M", const fs::path& where = {}) {
    const fs::path in = where.empty() ? dir : where;
    writeFile(in / "c.jnl", commands);
    const std::string cmd = "cd '" + in.string() + "' && " + env + " " + KELDAR_EXE +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=" + name + " /STATUS=" + status +
                            " /COMMAND-FILE=c.jnl < /dev/null > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = readFile(in / "out.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
};

// The words of two database files of equal size in which they differ.
std::set<std::size_t> differingWords(const std::string& a, const std::string& b) {
  std::set<std::size_t> out;
  for (std::size_t i = 0; i + 4 <= a.size() && i + 4 <= b.size(); i += 4)
    if (a.compare(i, 4, b, i, 4) != 0) out.insert(i / 4);
  return out;
}

int32_t word(const std::string& file, std::size_t w) {
  int32_t v = 0;
  std::memcpy(&v, file.data() + 4 * w, 4);
  return v;
}

// Result directories of 65,536 words cannot hold the saved results of one
// element of the example's 1,872 sea states: the run is refused before its
// first point, and the database saved at the end of the session is the one
// saved before it. A session changes some words of a database it only opens
// and closes (the file's open and close counts, the directories' headers
// with their time stamps, the settings reset at every start): those are the
// words in which an idle session's file differs from the same copy, and
// their neighbours in the same header (a directory's stamp of its last
// change is rewritten whenever its control area is saved). The table database
// also counts the reads of every table in its control area, so the reads of
// the estimate leave counters that grew; nothing else may differ.
TEST_F(Capacity, ARefusedRunLeavesTheSavedDatabaseAsItWas) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string small = "KELDAR_RESULT_DIRECTORY_WORDS=65536";
  ASSERT_EQ(session("NEW",
                    exampleSetUp() + "SELECT VOLUME INCLUDE -10000 10000 -10000 10000 -10000 10000\n"
                                     "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\nFILE EXIT\n",
                    small),
            0)
      << out;
  fs::copy_file(dir / "M.mod", dir / "saved.mod");
  const std::string before = readFile(dir / "M.mod");
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(session("OLD", "FILE EXIT\n", small), 0) << out;
  const std::set<std::size_t> idle = differingWords(readFile(dir / "M.mod"), before);
  fs::copy_file(dir / "saved.mod", dir / "M.mod", fs::copy_options::overwrite_existing);
  const int rc = session("OLD", "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n", small);
  EXPECT_EQ(rc, 5) << out;  // the failed command ends the command file
  EXPECT_NE(out.find("Capacity of the data base is too small"), std::string::npos) << out;
  EXPECT_NE(out.find("Run attempt R1 failed!!."), std::string::npos) << out;
  EXPECT_EQ(out.find("Performing fatigue check"), std::string::npos) << out;
  const std::string after = readFile(dir / "M.mod");
  ASSERT_EQ(after.size(), before.size()) << "the refused run stored pages";
  int counters = 0;
  for (const std::size_t w : differingWords(after, before)) {
    const auto near = idle.lower_bound(w >= 16 ? w - 16 : 0);
    if (near != idle.end() && *near <= w + 16) continue;
    EXPECT_GT(word(after, w), word(before, w)) << "word " << w;
    EXPECT_GE(word(before, w), 0) << "word " << w;
    ++counters;
  }
  // A read counter per table read at most.
  EXPECT_LE(counters, 32);
}

// The print of a run that does not exist (never made, or refused) names
// it and the runs there are, before the command file ends at the refusal.
TEST_F(Capacity, APrintOfARunThatDoesNotExistNamesTheRunsThatDo) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  struct Case {
    const char* runs;
    const char* said;
  };
  const Case cases[] = {
      {"", "There is nothing to select.\nRun R9 does not exist.\nNo run exists in the model database.\n"},
      {"RUN FATIGUE-CHECK R1 'one' ELEMENT-FATIGUE-CHECK NO NO NO\n"
       "RUN FATIGUE-CHECK R2 'two' ELEMENT-FATIGUE-CHECK NO NO NO\n",
       "Input: R9 does not match alternative list\nRun R9 does not exist.\nThe runs that exist: R2 R1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runs);
    fs::remove(dir / "M.mod");
    const int rc = session("NEW", bracketToeSetUp() + c.runs +
                                      "PRINT FATIGUE-CHECK-RESULTS R9 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n"
                                      "FILE EXIT\n");
    EXPECT_NE(rc, 0) << out;
    EXPECT_NE(out.find("PRINT FATIGUE-CHECK-RESULTS R9 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n" +
                       std::string(c.said)),
              std::string::npos)
        << out;
  }
}

// The rows of the result directories (3, 4, 5-10) in the first table of a
// session's output that follows TITLE: each row's numbers, in order (a
// starred percentage as -1).
std::map<std::string, std::vector<double>> directoryRows(const std::string& out, const std::string& title,
                                                         std::size_t from = 0) {
  std::map<std::string, std::vector<double>> rows;
  const std::size_t at = out.find(title, from);
  if (at == std::string::npos) return rows;
  std::istringstream in(out.substr(at));
  std::string line;
  while (std::getline(in, line) && rows.size() < 3) {
    std::istringstream words(line);
    std::string label;
    words >> label;
    if (label == "5-10:" || label == "3:" || label == "4:") {
      std::vector<double>& v = rows[label.substr(0, label.size() - 1)];
      for (std::string w; words >> w;) {
        if (!w.empty() && w.back() == '%') w.pop_back();
        v.push_back(w.find('*') != std::string::npos ? -1.0 : std::stod(w));
      }
    }
  }
  return rows;
}

// A saved run refused up front reports the space its own results need in
// each result directory, against the space the directory's group has, and
// how many of its elements each group holds: the figures follow the run's
// size. The advice names the directories that overflow.
TEST_F(Capacity, ARefusedRunReportsTheSpaceOfItsOwnResults) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string small = "KELDAR_RESULT_DIRECTORY_WORDS=65536";
  struct Case {
    const char* selection;
    std::map<std::string, std::vector<double>> rows;
    bool elementAdvice = false;
  };
  Case cases[] = {{"SELECT VOLUME INCLUDE 520 660 -80 80 -20 100", {}, false},
                  {"SELECT VOLUME INCLUDE -1e9 1e9 -1e9 1e9 -1e9 1e9", {}, false}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.selection);
    fs::remove(dir / "M.mod");
    EXPECT_NE(session("NEW",
                      exampleSetUp() + c.selection +
                          "\nRUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n",
                      small),
              0);
    ASSERT_NE(out.find("Capacity of the data base is too small"), std::string::npos) << out;
    c.rows = directoryRows(out, "Available and required saving spaces:");
    ASSERT_EQ(c.rows.size(), 3u) << out;
    c.elementAdvice = out.find("Dir. 3- 4 exceed 100%") != std::string::npos;
    bool elementsOver = false;
    for (const auto& [label, v] : c.rows) {
      SCOPED_TRACE(label);
      ASSERT_EQ(v.size(), 5u) << out;  // available, required, percent, capacity, total
      EXPECT_GT(v[1], 0) << out;
      // The percentage is the row's own.
      EXPECT_NEAR(v[2], v[1] * 100.0 / v[0], 0.006) << out;
      EXPECT_EQ(v[3] >= v[4], v[1] <= v[0]) << out;
      if (label != "5-10") elementsOver = elementsOver || v[2] > 100.0;
    }
    EXPECT_GT(c.rows["5-10"][2], 100.0) << out;
    EXPECT_EQ(c.elementAdvice, elementsOver) << out;
  }
  // The bracket toe's elements fit directories 3 and 4; all elements need
  // more in every directory.
  EXPECT_FALSE(cases[0].elementAdvice);
  EXPECT_EQ(cases[0].rows["3"][3], cases[0].rows["3"][4]);
  for (const char* label : {"3", "4", "5-10"}) {
    EXPECT_GT(cases[1].rows[label][4], cases[0].rows[label][4]) << label;
    EXPECT_GT(cases[1].rows[label][1], cases[0].rows[label][1]) << label;
  }
}

// The utilisation print after a saved run counts the further result
// directories of each result group: a second run of the same results adds
// as much again.
TEST_F(Capacity, TheUtilisationPrintCountsTheFurtherResultDirectories) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  ASSERT_EQ(session("NEW",
                    bracketToeSetUp() + "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n"
                                        "RUN FATIGUE-CHECK R2 'again' ELEMENT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n",
                    "KELDAR_RESULT_DIRECTORY_WORDS=65536"),
            0)
      << out;
  const std::size_t second = out.find("Utilization of database directories: Run R2");
  ASSERT_NE(second, std::string::npos) << out;
  auto first = directoryRows(out, "Utilization of database directories: Run R1");
  auto then = directoryRows(out, "Utilization of database directories: Run R2", second);
  ASSERT_EQ(first.size(), 3u) << out;
  ASSERT_EQ(then.size(), 3u) << out;
  for (const char* label : {"3", "4", "5-10"}) {
    SCOPED_TRACE(label);
    const std::vector<double>& a = first[label];
    const std::vector<double>& b = then[label];
    ASSERT_EQ(a.size(), 4u) << out;  // total, used, free, usage
    ASSERT_EQ(b.size(), 4u) << out;
    EXPECT_GT(a[0], 65536) << "the results of one run take several directories";
    EXPECT_EQ(a[0], a[1] + a[2]);
    EXPECT_GT(b[1], 1.5 * a[1]) << out;
    EXPECT_NEAR(b[3], b[1] * 100.0 / b[0], 0.006);
  }
}

// The utilisation print of DELETE RUNS of the only saved run counts the
// deleted run's words in the result directories as free, not as used.
TEST_F(Capacity, TheUtilisationPrintCountsADeletedRunsWordsAsFree) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  ASSERT_EQ(session("NEW", bracketToeSetUp() + "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n"
                                               "DELETE RUNS R1\nFILE EXIT\n"),
            0)
      << out;
  const std::size_t after = out.find("Runs deleted: 1");
  ASSERT_NE(after, std::string::npos) << out;
  auto saved = directoryRows(out, "Utilization of database directories: Run R1");
  auto then = directoryRows(out, "Utilization of database directories:", after);
  ASSERT_EQ(saved.size(), 3u) << out;
  ASSERT_EQ(then.size(), 3u) << out;
  for (const char* label : {"3", "4", "5-10"}) {
    SCOPED_TRACE(label);
    const std::vector<double>& a = saved[label];
    const std::vector<double>& b = then[label];
    ASSERT_EQ(b.size(), 4u) << out;  // total, used, free, usage
    EXPECT_EQ(b[0], b[1] + b[2]);
    EXPECT_LT(b[1], 0.1 * a[1]) << out;
  }
}

// The element print of RUN in a session's output: from its column heads
// to its count of printed elements.
std::string elementPrintOf(const std::string& out, const std::string& run) {
  const std::size_t at = out.find("Element fatigue results printed for run " + run + "\n");
  const std::size_t a = at == std::string::npos ? at : out.find("Element Stat", at);
  const std::size_t b = a == std::string::npos ? a : out.find("Number of elements printed", a);
  return b == std::string::npos ? "(no print of " + run + ")" : out.substr(a, out.find('\n', b) + 1 - a);
}

// An element run checks the shell side that its check points were created
// with: in the session that created them, in a later one (where the side
// is read from the database), and after the print of a run of the other
// side (which makes that run's side the shown one). Each run's print names
// the same check points (top-side stress points 5 to 8 of a 4-node shell).
TEST_F(Capacity, ElementRunsCheckTheShellSideTheirCheckPointsWereCreatedWith) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string run = "RUN FATIGUE-CHECK R1 'top' ELEMENT-FATIGUE-CHECK NO NO NO\n"
                          "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\nFILE EXIT\n";
  ASSERT_EQ(session("NEW", bracketToeSetUp() + run), 0) << out;
  const std::string reference = elementPrintOf(out, "R1");
  ASSERT_NE(reference.find("\n164     *FAIL 1.887E+00 6 "), std::string::npos) << reference;
  std::string bottom = bracketToeSetUp();
  bottom.replace(bottom.find("STRS-PNT TOP"), 12, "STRS-PNT BOTTOM");
  struct Case {
    const char* name;
    std::vector<std::string> sessions;
  };
  const Case cases[] = {
      {"a later session", {bracketToeSetUp() + "FILE EXIT\n", run}},
      {"after a print of a bottom-side run",
       {bottom + "RUN FATIGUE-CHECK R0 'bottom' ELEMENT-FATIGUE-CHECK NO NO NO\n"
                 "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\n"
                 "PRINT FATIGUE-CHECK-RESULTS R0 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n" + run}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir / "M.mod");
    for (std::size_t i = 0; i < c.sessions.size(); ++i) ASSERT_EQ(session(i == 0 ? "NEW" : "OLD", c.sessions[i]), 0) << out;
    EXPECT_EQ(elementPrintOf(out, "R1"), reference);
  }
}

// A run without saved results is measured too: when the model directory
// cannot take its usage rows, lists and element set, it is refused before
// its first point with what it needs and what is free; the runs before it
// stay and print.
TEST_F(Capacity, ARunThatTheModelDirectoryCannotHoldIsRefusedUpFront) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string small = "KELDAR_SUPERELEMENT_DIRECTORY_WORDS=65536";
  std::string setUp = bracketToeSetUp();
  setUp.replace(setUp.find("SELECT VOLUME INCLUDE 520 660 -80 80 -20 100"), 44,
                "SELECT VOLUME INCLUDE -1e9 1e9 -1e9 1e9 -1e9 1e9");
  ASSERT_EQ(session("NEW", setUp + "RUN FATIGUE-CHECK R1 'first' ELEMENT-FATIGUE-CHECK NO NO NO\nFILE EXIT\n", small), 0)
      << out;
  ASSERT_NE(out.find("Run R1 completed."), std::string::npos) << out;
  const std::uintmax_t size = fs::file_size(dir / "M.mod");
  const int rc = session("OLD",
                         "RUN FATIGUE-CHECK R2 'second' ELEMENT-FATIGUE-CHECK NO NO NO\n"
                         "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\nFILE EXIT\n",
                         small);
  EXPECT_NE(rc, 0) << out;
  EXPECT_NE(out.find("Capacity of the data base is too small for the usage factors of all"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("Performing fatigue check"), std::string::npos) << out;
  EXPECT_EQ(out.find("Failed to ALLOCATE"), std::string::npos) << out;
  EXPECT_NE(out.find("Run attempt R2 failed!!."), std::string::npos) << out;
  const auto figure = [&](const std::string& label) {
    const std::size_t at = out.find(label);
    return at == std::string::npos ? -1LL : std::stoll(out.substr(at + label.size()));
  };
  const long long need = figure("Space required in directory 2:"), free = figure("Space free in directory 2    :");
  EXPECT_GT(need, free) << out;
  EXPECT_GE(free, 0) << out;
  EXPECT_EQ(fs::file_size(dir / "M.mod"), size) << "the refused run stored pages";
  // Reopened without the small directory, R1 is there and prints.
  ASSERT_EQ(session("OLD", "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\nFILE EXIT\n"), 0)
      << out;
  EXPECT_NE(out.find("Element fatigue results printed for run R1"), std::string::npos) << out;
}

// The element rows of the print of run RUN in a session's output: the
// lines after "Element fatigue results printed for run RUN" up to the next
// print's, that begin with an element and its status.
std::vector<std::string> elementRows(const std::string& out, const std::string& run) {
  const std::string mark = "Element fatigue results printed for run ";
  std::vector<std::string> rows;
  const std::size_t at = out.find(mark + run + "\n");
  if (at == std::string::npos) return rows;
  const std::size_t end = out.find(mark, at + mark.size());
  std::istringstream in(out.substr(at, end == std::string::npos ? std::string::npos : end - at));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string element, status;
    if (words >> element >> status && element.find_first_not_of("0123456789") == std::string::npos &&
        (status == "*FAIL" || status == "PASS"))
      rows.push_back(line);
  }
  return rows;
}

// Full element runs of all 228 elements on a superelement directory of
// 80,000 words, which holds the model and the usage rows of one run: the
// usage rows of the runs after it go to usage directories of the runs
// (listed in their records), and only their lists and element sets to the
// model directory. Four runs store where only the first did before; after
// a reopen each prints the element rows of the first, whose rows stay in
// the model directory; a run deleted is gone and the others still print.
TEST_F(Capacity, RunsBeyondTheModelDirectoryKeepTheirUsageRowsInUsageDirectories) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string small = "KELDAR_SUPERELEMENT_DIRECTORY_WORDS=80000";
  std::string setUp = bracketToeSetUp();
  setUp.replace(setUp.find("SELECT VOLUME INCLUDE 520 660 -80 80 -20 100"), 44,
                "SELECT VOLUME INCLUDE -1e9 1e9 -1e9 1e9 -1e9 1e9");
  const std::vector<std::string> runs = {"R1", "R2", "R3", "R4"};
  std::string commands = setUp, prints;
  for (const std::string& r : runs) {
    commands += "RUN FATIGUE-CHECK " + r + " 'all elements' ELEMENT-FATIGUE-CHECK NO NO NO\n";
    prints += "PRINT FATIGUE-CHECK-RESULTS " + r + " ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n";
  }
  ASSERT_EQ(session("NEW", commands + "FILE EXIT\n", small), 0) << out;
  for (const std::string& r : runs) EXPECT_NE(out.find("Run " + r + " completed."), std::string::npos) << r << out;
  EXPECT_EQ(out.find("Failed to ALLOCATE"), std::string::npos) << out;
  ASSERT_EQ(session("OLD", prints + "PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n", small), 0) << out;
  const std::vector<std::string> first = elementRows(out, "R1");
  ASSERT_EQ(first.size(), 228u) << out;
  for (const std::string& r : runs) {
    EXPECT_EQ(elementRows(out, r), first) << r;
    // The overview finds the check kind in the run's usage rows.
    EXPECT_NE(out.find("\n" + r + "        ELEMENTS  No "), std::string::npos) << r << out;
  }
  // A deleted run's rows go with it; the others print as before.
  ASSERT_EQ(session("OLD", "DELETE RUNS R3\nFILE EXIT\n", small), 0) << out;
  ASSERT_EQ(session("OLD", prints.substr(0, prints.find("PRINT FATIGUE-CHECK-RESULTS R3")) +
                               "PRINT FATIGUE-CHECK-RESULTS R4 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n"
                               "PRINT FATIGUE-CHECK-RESULTS R3 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n"
                               "FILE EXIT\n",
                    small),
            2)
      << out;
  for (const char* r : {"R1", "R2", "R4"}) EXPECT_EQ(elementRows(out, r), first) << r;
  EXPECT_NE(out.find("Run R3 does not exist."), std::string::npos) << out;
}

bool sanitized() {
#ifdef KELDAR_SANITIZED_BUILD
  return true;
#else
  return false;
#endif
}

// The element print of run R1 in a session's output: from its column
// heads to its count of printed elements.
std::string elementPrint(const std::string& out) {
  const std::size_t a = out.find("Element Stat");
  const std::size_t b = a == std::string::npos ? a : out.find("Number of elements printed", a);
  return b == std::string::npos ? "(no print)" : out.substr(a, out.find('\n', b) + 1 - a);
}

// A dump print's text without its time stamps.
std::string withoutTimes(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end + 1 - at);
    if (line.find("DATE/TIME:") == std::string::npos) out += line;
    at = end + 1;
  }
  return out;
}

// The saved results of the example's element run (1,872 sea states: a
// point's result arrays take pages and chains of records) in small result
// directories that hold a few elements each: every point goes to a
// directory that can hold it and the run completes. Over the bracket toe
// the dump print written again from the saved results, wherever they are,
// equals that of the same run kept in the base directories; over every
// element (shells and solids mixed) the print of the run does.
TEST_F(Capacity, SavedResultsMoveToFurtherDirectoriesBeforeOneFills) {
  if (sanitized()) GTEST_SKIP() << "runs of the whole example take minutes in the sanitizer build";
  struct Case {
    const char* selection;
    const char* words;
    bool dump;
  };
  const Case cases[] = {{"SELECT VOLUME INCLUDE 520 660 -80 80 -20 100", "1048576", true},
                        {"SELECT VOLUME INCLUDE -1e9 1e9 -1e9 1e9 -1e9 1e9", "4194304", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    const std::string commands =
        exampleSetUp() + c.selection + "\nRUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n" +
        (c.dump ? "DEFINE FATIGUE-RESULTS-DUMP D NEW ON ON ON ON ON ON 5 ON 5\nPRINT FATIGUE-RESULTS-DUMP R1 DEFAULT\n"
                : "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n") +
        "FILE EXIT\n";
    std::string results[2];
    for (int i = 0; i < 2; ++i) {
      const std::string size = i == 0 ? "" : std::string("KELDAR_RESULT_DIRECTORY_WORDS=") + c.words;
      SCOPED_TRACE(size);
      const fs::path where = dir / std::to_string(i);
      fs::remove_all(where);
      fs::create_directory(where);
      fs::copy_file(KELDAR_EXAMPLE_KVN, where / "EXAMPLE.KVN");
      EXPECT_EQ(session("NEW", commands, size, "M", where), 0) << out;
      EXPECT_EQ(out.find("Failed to ALLOCATE"), std::string::npos) << out;
      EXPECT_NE(out.find("Run R1 completed."), std::string::npos) << out;
      if (c.dump) {
        EXPECT_NE(out.find("Dump print of fatigue results for run R1 completed"), std::string::npos) << out;
        results[i] = withoutTimes(readFile(where / "DDmp.lis")) + withoutTimes(readFile(where / "DPex.lis"));
      } else {
        results[i] = elementPrint(out);
      }
    }
    EXPECT_GT(results[0].size(), 10000u) << results[0];
    EXPECT_TRUE(results[0] == results[1]) << "the results differ";
  }
}

// A run that saves its results over further result directories of 2^16
// words (the example's bracket toe at one wave direction: about ten of
// them), deleted and made again in each of several sessions: the
// directories of the deleted run, which no run lists once the database is
// saved, are taken again, so that the file's directories never run out,
// and so is their space in the file.
TEST_F(Capacity, FurtherResultDirectoriesOfDeletedRunsAreTakenAgain) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string small = "KELDAR_RESULT_DIRECTORY_WORDS=65536";
  ASSERT_EQ(session("NEW",
                    bracketToeSetUp() + "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n",
                    small),
            0)
      << out;
  std::string first;
  std::uintmax_t before = 0, second = 0, settled = 0;
  for (int cycle = 1; cycle <= 8; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_EQ(session("OLD",
                      "DELETE RUNS R1\nRUN FATIGUE-CHECK R1 'again' ELEMENT-FATIGUE-CHECK YES YES YES\n"
                      "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\nFILE EXIT\n",
                      small),
              0)
        << out;
    EXPECT_NE(out.find("Run R1 completed."), std::string::npos) << out;
    // Each run's results are those of the first.
    if (cycle == 1) first = elementPrint(out);
    EXPECT_EQ(elementPrint(out), first);
    // The file space of the deleted run's directories is taken again too:
    // once the directories of the first two runs are gone (the second
    // opening deletes the first run's), the file grows by less than the
    // results of one run (the growth of the second cycle, which could not
    // take any back) however many runs are made, and it stops growing: the
    // directories, filled to their bound, may settle in their free file
    // records over a few cycles.
    const std::uintmax_t size = fs::file_size(dir / "M.mod");
    if (cycle == 1) before = size;
    if (cycle == 2) second = size;
    if (cycle > 2) {
      // (A second cycle that took back all it needed leaves the file as it is.)
      if (second > before) {
        EXPECT_LT(size, second + (second - before));
      } else {
        EXPECT_LE(size, second);
      }
    }
    if (cycle == 6) settled = size;
    if (cycle > 6) {
      EXPECT_LE(size, settled);
    }
  }
  EXPECT_NE(first, "(no print)");
}

// A saved run and its DELETE RUNS, each in a session of its own, made over
// and over on the same elements: the next run stores its results in the
// space of the deleted one, its arrays cut to the deleted areas they fill,
// so that from the second run on the file does not grow and the result
// directories' used words stay within a few of their records' slack of the
// second run's (before, each run spread its arrays over more, smaller
// records, and the file and the directories grew by a sixth of the run at
// every cycle).
TEST_F(Capacity, TheSpaceOfADeletedRunIsTakenWholeByTheNextRun) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string run = "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n";
  ASSERT_EQ(session("NEW", bracketToeSetUp() + "FILE EXIT\n"), 0) << out;
  std::uintmax_t second = 0;
  std::map<std::string, std::vector<double>> secondRows;
  for (int cycle = 1; cycle <= 5; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_EQ(session("OLD", run + "FILE EXIT\n"), 0) << out;
    const std::uintmax_t size = fs::file_size(dir / "M.mod");
    // The used words of result directories 3, 4 and 5-10 with the run stored.
    const auto rows = directoryRows(out, "Utilization of database directories: Run R1");
    ASSERT_EQ(rows.size(), 3u) << out;
    ASSERT_EQ(session("OLD", "DELETE RUNS R1\nFILE EXIT\n"), 0) << out;
    EXPECT_NE(out.find("Runs deleted: 1"), std::string::npos) << out;
    EXPECT_EQ(fs::file_size(dir / "M.mod"), size) << "the deletion grew the file";
    if (cycle == 2) {
      second = size;
      secondRows = rows;
    }
    if (cycle > 2) {
      EXPECT_EQ(size, second) << "the file grew after the second run";
      for (const auto& [label, row] : rows) {
        SCOPED_TRACE(label);
        ASSERT_GE(row.size(), 2u);
        EXPECT_LE(row[1], secondRows[label][1] * 1.005) << "the directory's used words grew";
      }
    }
  }
}

// A saved run that fills its base result directories and goes on in
// further ones, deleted: the next run stores its results first in the space
// it freed in the base directories, then in as many further directories as
// the first, so that the file does not grow (before, the deleted areas did
// not count as free, the full base directories took nothing, and the run
// went wholly to further directories while the freed space stayed unused:
// 1.2 GB became 2.3 GB at 5,988 elements).
TEST_F(Capacity, ARunMadeAgainInFullResultDirectoriesTakesTheDeletedRunsSpace) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string run = "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n";
  const std::string title = "Utilization of database directories: Run R1";
  // The words of the run's largest group, in directories that hold it.
  ASSERT_EQ(session("NEW", bracketToeSetUp() + run + "FILE EXIT\n", "KELDAR_RESULT_DIRECTORY_WORDS=4194304"), 0) << out;
  double most = 0;
  for (const auto& [label, v] : directoryRows(out, title)) {
    ASSERT_GE(v.size(), 2u) << out;
    most = std::max(most, v[1]);
  }
  // Directories of three quarters of it: that group goes on in a further one.
  const auto words = std::max<int64_t>(65536, static_cast<int64_t>(std::ceil(most * 0.75 / 4096.0)) * 4096);
  ASSERT_LT(static_cast<double>(words), most) << out;
  const std::string env = "KELDAR_RESULT_DIRECTORY_WORDS=" + std::to_string(words);
  fs::remove(dir / "M.mod");
  ASSERT_EQ(session("NEW", bracketToeSetUp() + run + "FILE EXIT\n", env), 0) << out;
  const auto first = directoryRows(out, title);
  ASSERT_EQ(first.size(), 3u) << out;
  ASSERT_GT(first.at("5-10").at(0), static_cast<double>(words)) << out;
  const std::uintmax_t size = fs::file_size(dir / "M.mod");
  for (int cycle = 1; cycle <= 2; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_EQ(session("OLD", "DELETE RUNS R1\nFILE EXIT\n", env), 0) << out;
    ASSERT_EQ(session("OLD", run + "FILE EXIT\n", env), 0) << out;
    EXPECT_NE(out.find("Run R1 completed."), std::string::npos) << out;
    const auto rows = directoryRows(out, title);
    ASSERT_EQ(rows.size(), 3u) << out;
    for (const auto& [label, v] : rows) EXPECT_EQ(v.at(0), first.at(label).at(0)) << "group " << label << out;
    EXPECT_EQ(fs::file_size(dir / "M.mod"), size) << "the file grew";
  }
}

// The 16 KiB records of file B that differ from those of file A (records
// beyond the end of A count as differing).
std::size_t recordsChanged(const std::string& a, const std::string& b) {
  constexpr std::size_t kRecord = 16384;
  std::size_t n = 0;
  for (std::size_t at = 0; at < b.size(); at += kRecord)
    if (at >= a.size() || a.compare(at, kRecord, b, at, kRecord) != 0) ++n;
  return n;
}

// DELETE RUNS of a run that saved its results over further result
// directories of its own: those directories keep their records as they
// are, unread and unwritten (they are released whole as the database next
// opens), so the deletion changes a small part of the file, not every
// record the results fill; the run made again in the same session, and
// again after a reopen, prints as the first.
TEST_F(Capacity, DeletingASavedRunLeavesTheRecordsOfItsOwnDirectories) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string small = "KELDAR_RESULT_DIRECTORY_WORDS=65536";
  const std::string run = "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n";
  const std::string print = "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n";
  ASSERT_EQ(session("NEW", bracketToeSetUp() + run + print + "FILE EXIT\n", small), 0) << out;
  const std::string first = elementPrint(out);
  ASSERT_NE(first, "(no print)");
  const std::string made = readFile(dir / "M.mod");
  ASSERT_EQ(session("OLD", "DELETE RUNS R1\nFILE EXIT\n", small), 0) << out;
  EXPECT_NE(out.find("Runs deleted: 1"), std::string::npos) << out;
  const std::string deleted = readFile(dir / "M.mod");
  // The results fill most of the file; deleted row by row in every
  // directory, more than half of its records changed (115 of 210), a third
  // when only the base directories' rows are (70).
  const std::size_t records = made.size() / 16384, changed = recordsChanged(made, deleted);
  EXPECT_LT(changed, records / 2) << changed << " of " << records << " records changed";
  fs::copy_file(dir / "M.mod", dir / "M-deleted.mod");
  writeFile(dir / "M-made.mod", made);
  // The run made again: in the session of the deletion, and after it;
  // then printed after a reopen.
  struct Case {
    const char* what;
    const char* from;
    std::string commands;
  } cases[] = {{"made again in the session of the deletion", "M-made.mod", "DELETE RUNS R1\n" + run + print},
               {"made again after the deletion", "M-deleted.mod", run + print},
               {"printed after a reopen", "", print}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.from != '\0') {
      fs::remove(dir / "M.mod");
      fs::copy_file(dir / c.from, dir / "M.mod");
    }
    ASSERT_EQ(session("OLD", c.commands + "FILE EXIT\n", small), 0) << out;
    EXPECT_EQ(elementPrint(out), first);
  }
}

// The keldar session of Capacity::session, started with its output in a
// pipe: killed with SIGKILL once it has printed the progress line of 50 %
// of its points (it stores its saved results meanwhile), or, with a file
// size LIMIT, left to fail where its database meets the limit (the signal
// of the limit ignored, so that a write past it fails as on a full disc).
// Its output and whether it was killed.
struct Interrupted {
  std::string out;
  bool killed = false;
  int code = -1;
};
Interrupted interruptedSession(const fs::path& where, const std::string& commands, off_t limit) {
  {
    std::ofstream f(where / "c.jnl");
    f << commands;
  }
  Interrupted r;
  int fd[2] = {-1, -1};
  if (::pipe(fd) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fd[0]);
    if (::chdir(where.c_str()) != 0) ::_exit(127);
    const int in = ::open("/dev/null", O_RDONLY);
    if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(fd[1], 1) < 0 || ::dup2(fd[1], 2) < 0) ::_exit(127);
    if (limit > 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit l{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      if (::setrlimit(RLIMIT_FSIZE, &l) != 0) ::_exit(127);
    }
    ::execl(KELDAR_EXE, KELDAR_EXE, "/INTERFACE=LINE", "/PREFIX=./", "/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=c.jnl",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fd[1]);
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd[0], buf, sizeof buf);
    if (n <= 0) break;
    r.out.append(buf, static_cast<size_t>(n));
    if (limit == 0 && !r.killed && r.out.find("( 50%)") != std::string::npos) {
      ::kill(pid, SIGKILL);
      r.killed = true;
    }
  }
  ::close(fd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.killed = r.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A saved run over every element of the example that is killed half-way
// or fails where the database file meets a size limit leaves records in
// the file that no saved state holds; the same run made again takes them,
// so that the file ends no larger than after that run alone (the file
// grows by no more than the run needs), and prints the same results.
TEST_F(Capacity, TheSpaceOfAKilledOrFailedSavedRunIsTakenByTheNextRun) {
  if (sanitized()) GTEST_SKIP() << "runs of the whole example take minutes in the sanitizer build";
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  ASSERT_EQ(session("NEW",
                    exampleSetUp() + "SELECT VOLUME INCLUDE -1e9 1e9 -1e9 1e9 -1e9 1e9\n"
                                     "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\nFILE EXIT\n"),
            0)
      << out;
  fs::copy_file(dir / "M.mod", dir / "set-up.mod");
  const std::uintmax_t base = fs::file_size(dir / "M.mod");
  const std::string run =
      "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n"
      "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\nFILE EXIT\n";
  ASSERT_EQ(session("OLD", run), 0) << out;
  const std::string reference = elementPrint(out);
  const std::uintmax_t alone = fs::file_size(dir / "M.mod");
  ASSERT_GT(alone, base + (16u << 20)) << "the run stored little";
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed" : "failed at the file limit");
    fs::copy_file(dir / "set-up.mod", dir / "M.mod", fs::copy_options::overwrite_existing);
    const Interrupted i =
        interruptedSession(dir, run, killed ? 0 : static_cast<off_t>(base + (alone - base) / 2));
    if (killed) {
      ASSERT_TRUE(i.killed) << i.out;
    } else {
      ASSERT_NE(i.out.find("Run attempt R1 failed!!."), std::string::npos) << i.out;
    }
    ASSERT_EQ(i.out.find("Run R1 completed."), std::string::npos) << i.out;
    const std::uintmax_t left = fs::file_size(dir / "M.mod");
    EXPECT_GT(left, base + (4u << 20)) << "the interrupted run stored little";
    ASSERT_EQ(session("OLD", run), 0) << out;
    EXPECT_NE(out.find("Run R1 completed."), std::string::npos) << out;
    EXPECT_LE(fs::file_size(dir / "M.mod"), alone + (alone - base) / 100)
        << "set-up " << base << ", after the run alone " << alone << ", after the interrupted run " << left;
    EXPECT_EQ(elementPrint(out), reference);
  }
}

// The generated example of SIZE with one wave direction (0 degrees) and
// FREQS frequencies as M.KVN in the test's folder; its element count.
int writeModel(const fs::path& dir, int size, int freqs, bool& expanded) {
  example_model::Generated g = example_model::generate(size, {0.0f}, example_model::frequencies(freqs));
  const std::vector<unsigned char> bytes = example_model::kvnBytes(g);
  expanded = false;
  for (const iface_gen::Table& t : g.file.tables) expanded = expanded || t.expanded;
  EXPECT_TRUE(iface_gen::writeBytes((dir / "M.KVN").string(), bytes));
  return g.names.elements;
}

TEST_F(Capacity, AModelAboveTheCompactPointerTablesIsTransferred) {
  if (sanitized()) GTEST_SKIP() << "a model of 100,000 elements takes minutes in the sanitizer build";
  bool expanded = false;
  const int elements = writeModel(dir, 25, 2, expanded);
  ASSERT_GT(elements, 99999);
  EXPECT_TRUE(expanded) << "the compact pointer form holds extents up to 99,999";
  ASSERT_EQ(session("NEW", "FILE OPEN ./ M WAVES\nFILE TRANSFER 1 DECK\nFILE EXIT\n"), 0) << out;
  EXPECT_NE(out.find("Superelement DECK transferred: " + std::to_string(elements) + " elements"), std::string::npos)
      << out;
}

TEST_F(Capacity, AModelOf40000ElementsIsTransferredRunAndPrinted) {
  if (sanitized()) GTEST_SKIP() << "a model of 40,000 elements takes minutes in the sanitizer build";
  bool expanded = false;
  const int elements = writeModel(dir, 16, 4, expanded);
  ASSERT_GT(elements, 40000);
  EXPECT_FALSE(expanded);
  ASSERT_EQ(session("NEW",
                    "FILE OPEN ./ M WAVES\nFILE TRANSFER 1 DECK\n"
                    "ASSIGN WAVE-SPECTRUM-SHAPE QVT-NA PIERSON-MOSKOWITZ ALL\n"
                    "ASSIGN WAVE-DIRECTION-PROBABILITY 0.0 1.0\nASSIGN WAVE-STATISTICS 0.0 QVT-NA\n"
                    "CREATE SN-CURVE C1 LOGA 'one slope' 3 12.164 7 ALIGNED-WITH-FIRST\n"
                    "DEFINE DEFAULT-SN-CURVE C1 1.0\n"
                    "SELECT ELEMENTS INCLUDE ALL\nCREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\n"
                    "RUN FATIGUE-CHECK R1 'all elements' ELEMENT-FATIGUE-CHECK NO NO NO\n"
                    "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\nFILE EXIT\n"),
            0)
      << out.substr(0, 4000);
  EXPECT_NE(out.find("Superelement DECK transferred: " + std::to_string(elements) + " elements"), std::string::npos);
  EXPECT_NE(out.find("The number of elements to be checked is.........: " + std::to_string(elements)),
            std::string::npos);
  EXPECT_NE(out.find("Run R1 completed."), std::string::npos);
  EXPECT_NE(out.find("Element fatigue results printed for run R1"), std::string::npos);
}

// A model database of the example written by the program before the
// result directories grew to 2^28 words and before the runs' records could
// list further result directories (RUN.RDS), nor kept the selection: its
// element and hotspot runs (R1, R2, results saved) print as those of a
// database of today's layout made by the same command file, and a new run
// that saves its results is made on it. The file was written from examples/example.jnl on the
// example's results file by the build of commit cb59830.
TEST_F(Capacity, ADatabaseOfTheOlderLayoutReopensPrintsAndRuns) {
  fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  const std::string unpack = "cd '" + dir.string() + "' && '" + KELDAR_CMAKE + "' -E tar xJf '" +
                             KELDAR_TEST_DATA_DIR + "/format/example-older-layout.tar.xz'";
  ASSERT_EQ(std::system(unpack.c_str()), 0);
  const std::string reopen = readFile(std::string(KELDAR_EXAMPLES) + "/example-reopen.jnl");
  const std::string prints = reopen.substr(0, reopen.rfind("FILE EXIT"));
  ASSERT_EQ(session("OLD",
                    prints + "SELECT VOLUME INCLUDE 520 660 -80 80 -20 100\n"
                             "RUN FATIGUE-CHECK R4 'on the older layout' ELEMENT-FATIGUE-CHECK YES YES YES\n"
                             "PRINT FATIGUE-CHECK-RESULTS R4 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\nFILE EXIT\n",
                    "", "EXAMPLE"),
            0)
      << out;
  const std::string older = printedTables(out);
  EXPECT_NE(out.find("Run R4 completed."), std::string::npos) << out;
  EXPECT_NE(out.find("Element fatigue results printed for run R4"), std::string::npos) << out;
  // The same command files on a new database.
  const fs::path today = dir / "today";
  fs::create_directory(today);
  fs::copy_file(KELDAR_EXAMPLE_KVN, today / "EXAMPLE.KVN");
  ASSERT_EQ(session("NEW", readFile(std::string(KELDAR_EXAMPLES) + "/example.jnl"), "", "EXAMPLE", today), 0) << out;
  ASSERT_EQ(session("OLD", reopen, "", "EXAMPLE", today), 0) << out;
  EXPECT_EQ(older, printedTables(out));
  EXPECT_NE(older, "(no tables)");
}

}  // namespace
