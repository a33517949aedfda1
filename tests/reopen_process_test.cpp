// Process tests of what a session leaves for the next one, on a copy of the
// bundled example's model database after its main job (superelement DECK,
// loadset WAVES, runs R1 to R3, 19 elements selected): each case runs its
// sessions, from a command file or typed at a pseudo-terminal, and a last
// session reopens the database and shows what was kept. A second transfer,
// a selection that names nothing, the print file and names that cannot be
// stored as typed.

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// One session: its input typed at a terminal, or read from a command file
// with an empty standard input.
struct Session {
  bool typed;
  std::string input;
  std::vector<std::string> said;      // in its output
  std::vector<std::string> not_said;  // nowhere in its output
};

struct Outcome {
  int code = -1;  // exit code; -1 when keldar did not exit normally
  std::string out;
};

const std::string kStart = " /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=";

class ReopenProcess : public testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "keldar-reopen-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
    const Outcome made = from_file("NEW", slurp(std::string(KELDAR_EXAMPLES) + "/example.jnl"));
    ASSERT_EQ(made.code, 0) << made.out;
    ASSERT_TRUE(has(made.out, "Run R3 completed.")) << made.out;
    fs::copy_file(dir / "EXAMPLE.mod", dir / "EXAMPLE.kept");
  }
  // The folder holds a model database of some megabytes: it goes whatever
  // the outcome (a failure shows the sessions' output).
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The database as the example's main job left it, nothing else beside it
  // but the results file.
  void fresh() {
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != "EXAMPLE.KVN" && name != "EXAMPLE.kept") fs::remove_all(e.path());
    }
    fs::copy_file(dir / "EXAMPLE.kept", dir / "EXAMPLE.mod");
  }

  Outcome from_file(const std::string& status, const std::string& commands) {
    {
      std::ofstream f(dir / "commands.jnl", std::ios::binary);
      f << commands;
    }
    const std::string cmd = "cd '" + dir.string() + "' && " + KELDAR_EXE + kStart + status +
                            " /COMMAND-FILE=commands.jnl < /dev/null > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir / "out.txt")};
  }

  // An old start with a pseudo-terminal as standard input and output: the
  // lines of TYPED wait in the terminal until the program reads them.
  // Killed after 60 seconds.
  Outcome at_terminal(const std::string& typed) {
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return {};
    }
    if (pid == 0) {
      if (::chdir(dir.c_str()) != 0) _exit(127);
      execl("/bin/sh", "sh", "-c", (std::string("exec ") + KELDAR_EXE + kStart + "OLD").c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    if (::write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) ADD_FAILURE() << "typing";
    Outcome o;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (char buffer[4096];;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{master, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        ::kill(pid, SIGKILL);
        ADD_FAILURE() << "the session at the terminal did not end:\n" << o.out;
        break;
      }
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;  // hung up: the program ended
      o.out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
  }

  Outcome run(const Session& s) { return s.typed ? at_terminal(s.input) : from_file("OLD", s.input); }

  // An old start reading INPUT from a standard input that is not a
  // terminal (a failed command does not end it), the files it writes held
  // to the database's size and LIMIT_KB more when LIMIT_KB is positive.
  Outcome piped(const std::string& input, long limit_kb = 0) {
    {
      std::ofstream f(dir / "typed.txt", std::ios::binary);
      f << input;
    }
    const rlim_t limit = static_cast<rlim_t>(fs::file_size(dir / "EXAMPLE.mod") + 1024 * limit_kb);
    const pid_t pid = ::fork();
    if (pid < 0) {
      ADD_FAILURE() << "no process";
      return {};
    }
    if (pid == 0) {
      if (::chdir(dir.c_str()) != 0) _exit(127);
      if (limit_kb > 0) {
        const rlimit r{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(127);
      }
      execl("/bin/sh", "sh", "-c", (std::string("exec ") + KELDAR_EXE + kStart + "OLD < typed.txt > out.txt 2>&1").c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out.txt")};
  }
};

// Each case: the folders it needs, its sessions, the paths removed after
// them, and the reopening
// session, which must end well and show what is kept.
struct ReopenCase {
  const char* name;
  std::vector<const char*> made;  // folders made before the sessions
  std::vector<Session> sessions;
  std::vector<const char*> removed;
  Session reopened;
  std::vector<std::pair<const char*, const char*>> files;  // a file that holds a text
  std::vector<const char*> absent;                          // files that must not be made
};

const std::string kRuns = "PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n";
const std::vector<std::string> kRunRows = {"R1        ELEMENTS  Yes", "R2        HOTSPOTS  Yes",
                                           "R3        HOTSPOTS  No "};
const std::string kSecondModel = "This model database holds the transferred superelement DECK";
const std::string kNoModel = "No model has been transferred";
const std::string kElements = "PRINT RUN-OVERVIEW ELEMENTS\nFILE EXIT\n";
const std::string kNineteen = "Number of elements in selection = 19";
const std::string kAllowed = "A name may hold only the letters A to Z, the digits 0 to 9 and - _ . + /";

TEST_F(ReopenProcess, WhatASessionLeavesIsThereAfterAReopen) {
  const ReopenCase cases[] = {
      {"a second transfer of the model's file",
       {},
       {{false, "FILE OPEN ./ EXAMPLE ''\nFILE TRANSFER 1 ''\nFILE EXIT\n", {kSecondModel}, {"transferred:"}}},
       {},
       {false, kRuns, kRunRows, {kNoModel}},
       {},
       {}},
      {"a second transfer under a new loadset and superelement",
       {},
       {{true, "FILE OPEN ./ EXAMPLE LS2\nFILE TRANSFER 1 DECK2\nPRINT RUN-OVERVIEW RUNS\nFILE EXIT\n",
         {kSecondModel, "R1        ELEMENTS  Yes"},
         {"transferred:"}},
        {false, "FILE OPEN ./ EXAMPLE LS2\nFILE EXIT\n", {kSecondModel}, {kNoModel, "exists already"}}},
       {},
       {false, kRuns, kRunRows, {kNoModel}},
       {},
       {}},
      {"a selection that names nothing",
       {},
       {{false, "SELECT ELEMENTS ONLY 9999\nFILE EXIT\n",
         {"Member     9999 does not exist.", "The selection is left as it was.",
          "Number of elements selected: 19"},
         {"Number of elements selected: 0"}}},
       {},
       {false, kElements, {kNineteen}, {"No elements have been selected"}},
       {},
       {}},
      {"a list refused at a terminal ends its command",
       {},
       {{true, "SELECT ELEMENTS ONLY ( 86 72 )\n86\nFILE EXIT\n",
         {"Selection start: ( cannot be set after first input.", "The command is ended",
          "Input: 86 does not match alternative list"},
         {"Number of elements selected"}}},
       {},
       {false, kElements, {kNineteen}, {}},
       {},
       {}},
      {"the print file",
       {},
       {{false, "SET PRINT FILE LANDSCAPE 24 60 ./ BIG\nFILE EXIT\n", {}, {}}},
       {},
       {false, kRuns, {}, {"R1        ELEMENTS  Yes", "cannot be opened"}},
       {{"BIG.LIS", "R1        ELEMENTS  Yes"}},
       {"BELTRO.LIS"}},
      {"a print file whose folder went",
       {"gone"},
       {{false, "SET PRINT FILE LANDSCAPE 24 60 ./gone/ BIG\nFILE EXIT\n", {}, {}}},
       {"gone"},
       {false, kRuns, {"The print file ./gone/BIG.LIS of the last session cannot be opened:", kRunRows[0]}, {}},
       {},
       {"BELTRO.LIS", "gone"}},
      {"an SN curve of a name the database cannot keep",
       {},
       {{false, "CREATE SN-CURVE Ü1 LOGA 'Grüße' 3 12.164 7 ALIGNED-WITH-FIRST\nFILE EXIT\n",
         {"SN curve Ü1 is NOT created.", kAllowed},
         {"SN-curve Ü1 created"}},
        {false, "CREATE SN-CURVE Ü1 LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\nFILE EXIT\n",
         {"SN curve Ü1 is NOT created."},
         {"exists. Names must be unique."}}},
       {},
       {false, kRuns, kRunRows, {}},
       {},
       {}},
      {"a hotspot refused at a terminal gives back the coordinate system it set",
       {},
       {{true,
         "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'coords' HIGHEST-SUPERELEMENT COORDINATES 600 0 0 0 "
         "COORDINATES 600 0 15 0 COORDINATES 600 0 45 0 ENTER NODE 226\n..\n..\n..\nFILE EXIT\n",
         {"6 KELDAR elements contain the point."},
         {"Hotspot H1 created"}}},
       {},
       {false,
        "RUN FATIGUE-CHECK RX 'x' ELEMENT-FATIGUE-CHECK NO NO NO\n"
        "PRINT FATIGUE-CHECK-RESULTS RX ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\nFILE EXIT\n",
        {"Coordinate reference system    : Current superelement"},
        {"Highest superelement"}},
       {},
       {}},
      {"a weld normal line assigned to a hotspot",
       {},
       {{false,
         "CREATE WELD-NORMAL-LINE W1 'weld' 1 0 0 45 CUREL\n"
         "ASSIGN WELD-NORMAL-LINE W1 HOTSPOT TOE SECTOR-STRESS\nFILE EXIT\n",
         {"Weld normal line W1 assigned to hotspot TOE (sector stress)."},
         {}}},
       {},
       {false, "PRINT RUN-OVERVIEW WELD-NORMAL-LINES\nFILE EXIT\n",
        {"Assigments of WN line W1:", "Number of hotspots = 1"},
        {"Assignments turned off"}},
       {},
       {}},
      {"names of other kinds",
       {},
       {{true,
         "CREATE WAVE-SPREADING-FUNCTION CÖS2 'c' COSINE-POWER 2\n"
         "CREATE FATIGUE-CHECK-POINTS HOTSPOT TÖE 'x' CURRENT-SUPERELEMENT NODE 226 164 NODE 532 214 NODE 537 215 "
         "SKIP\n"
         "RUN FATIGUE-CHECK RÜ 'x' HOTSPOT-FATIGUE-CHECK NO NO NO\nFILE EXIT\n",
         {"Wave spreading function CÖS2 is NOT created.", "Hotspot TÖE is NOT created.", "Run RÜ is NOT created."},
         {"Hotspot TÖE created", "completed"}}},
       {},
       {false, kRuns, kRunRows, {}},
       {},
       {}},
  };
  for (const ReopenCase& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    for (const char* folder : c.made) fs::create_directory(dir / folder);
    std::vector<Session> all = c.sessions;
    all.push_back(c.reopened);
    for (std::size_t i = 0; i < all.size(); ++i) {
      const bool last = i + 1 == all.size();
      if (last) {
        for (const char* p : c.removed) fs::remove_all(dir / p);
      }
      const Outcome o = run(all[i]);
      if (last) {
        EXPECT_EQ(o.code, 0) << o.out;
      }
      for (const std::string& want : all[i].said) EXPECT_TRUE(has(o.out, want)) << want << "\n" << o.out;
      for (const std::string& unwanted : all[i].not_said) EXPECT_FALSE(has(o.out, unwanted)) << unwanted << "\n" << o.out;
    }
    for (const auto& [file, text] : c.files) EXPECT_TRUE(has(slurp(dir / file), text)) << file;
    for (const char* file : c.absent) EXPECT_FALSE(fs::exists(dir / file)) << file;
  }
}

// A print between two others leaves the selection and the settings as it
// found them: the named sets' print walks each set, and a walk of a named
// set makes it the current selection until it is given back. The run after
// the prints checks the elements selected before them.
TEST_F(ReopenProcess, APrintLeavesTheSelectionForTheNextRun) {
  const char* const prints[] = {"PRINT RUN-OVERVIEW NAMED-ELEMENT-SETS", "PRINT RUN-OVERVIEW ALL"};
  const std::string count = "Number of elements in selection = ";
  for (const char* print : prints) {
    SCOPED_TRACE(print);
    fresh();
    const Outcome o = from_file("OLD", std::string("SELECT VOLUME INCLUDE 0 100 -80 80 -20 100\n"
                                                   "PRINT RUN-OVERVIEW ELEMENTS\n") +
                                           print + "\n" + print +
                                           "\nPRINT RUN-OVERVIEW ELEMENTS\n"
                                           "RUN FATIGUE-CHECK R5 'x' ELEMENT-FATIGUE-CHECK NO NO NO\nFILE EXIT\n");
    ASSERT_EQ(o.code, 0) << o.out;
    std::vector<std::string> counts;
    for (std::size_t at = o.out.find(count); at != std::string::npos; at = o.out.find(count, at + 1))
      counts.push_back(o.out.substr(at + count.size(), o.out.find('\n', at) - at - count.size()));
    ASSERT_GE(counts.size(), 2u) << o.out;
    for (const std::string& c : counts) EXPECT_EQ(c.substr(0, c.find_last_not_of(' ') + 1), "22") << o.out;
    // The selection's own set is listed at each print, the first included.
    std::size_t listed = 0;
    for (std::size_t at = o.out.find("Elements of set DEFAULT:"); at != std::string::npos;
         at = o.out.find("Elements of set DEFAULT:", at + 1))
      ++listed;
    EXPECT_EQ(listed, 2u) << o.out;
    EXPECT_TRUE(has(o.out, "The number of elements to be checked is.........: 22")) << o.out;
  }
}

// The dump print's list of hotspots follows the run it names, whatever run
// a command named before it; the session's journal replays on a copy of
// the database as it was.
TEST_F(ReopenProcess, TheDumpPrintsHotspotsFollowTheRunItNames) {
  const char* const before[] = {
      "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0",
      "PRINT FATIGUE-RESULTS-DUMP R1 DEFAULT",
  };
  for (const char* first : before) {
    SCOPED_TRACE(first);
    fresh();
    const std::size_t journalled = fs::exists(dir / "EXAMPLE.JNL") ? fs::file_size(dir / "EXAMPLE.JNL") : 0;
    const Outcome o = from_file("OLD", std::string("DEFINE FATIGUE-RESULTS-DUMP TOE NEW ON ON ON ON ON ON 5 ON 5\n") +
                                           first + "\nPRINT FATIGUE-RESULTS-DUMP R2 TOE\nFILE EXIT\n");
    EXPECT_EQ(o.code, 0) << o.out;
    EXPECT_TRUE(has(o.out, "Dump print of fatigue results for run R2 completed")) << o.out;
    EXPECT_FALSE(has(o.out, "Cannot match")) << o.out;
    const std::string journal = slurp(dir / "EXAMPLE.JNL").substr(journalled);
    fresh();
    const Outcome replay = from_file("OLD", journal);
    EXPECT_EQ(replay.code, 0) << journal << "\n" << replay.out;
    EXPECT_TRUE(has(replay.out, "Dump print of fatigue results for run R2 completed")) << replay.out;
  }
}

// A command that fails leaves the model database as it found it, at once:
// the next command does not save its changes. A deletion of several that
// refuses some keeps what it deleted and is journalled. After each session
// a reopening shows what was kept, and the session's journal replayed on the
// database as it was gives the same.
TEST_F(ReopenProcess, AFailedCommandLeavesNothingForTheNextOne) {
  struct Case {
    const char* name;
    bool anew;           // BEFORE makes a new database in place of the example's
    std::string before;  // a command file run first, when not empty
    std::string input;
    long limit_kb;  // a file-size limit above the database's size; 0 none
    std::vector<std::string> said;
    std::string reopened;
    std::vector<std::string> kept, gone;
  };
  const Case cases[] = {
      {"a deletion of every curve where one is assigned",
       false,
       "",
       "DELETE SN-CURVE *\nPRINT RUN-OVERVIEW RUNS\nFILE EXIT\n",
       0,
       {"SN-curve C1 is assigned to 1 elements or check positions and is not",
        "144 of the 145 SN curves named are deleted; the 1 refused above is kept."},
       "PRINT SN-CURVE *\nFILE EXIT\n",
       {"C1 one slope, m = 3"},
       {"ABS-B-A", "DOE-F"}},
      {"a dump print of an element that does not exist",
       false,
       "",
       "DEFINE FATIGUE-RESULTS-DUMP TOE NEW ON ON ON ON ON ON 5 ON 5\nPRINT FATIGUE-RESULTS-DUMP R1 DEF\n"
       "PRINT RUN-OVERVIEW ELEMENTS\nRUN FATIGUE-CHECK R5 'x' ELEMENT-FATIGUE-CHECK NO NO NO\nFILE EXIT\n",
       0,
       {"Element DEF does not exists.", kNineteen, "The number of elements to be checked is.........: 19"},
       "PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n",
       {"R5        ELEMENTS"},
       {}},
      {"a selection refused on a new database",
       true,
       "FILE OPEN ./ EXAMPLE WAVES\nFILE TRANSFER 1 DECK\nFILE EXIT\n",
       "SELECT ELEMENTS EXCLUDE G 1 50 2\nPRINT RUN-OVERVIEW RUNS\nFILE EXIT\n",
       0,
       {"Member        G does not exist.", "The changes of SELECT ELEMENTS,"},
       "PRINT RUN-OVERVIEW ELEMENTS\nFILE EXIT\n",
       {"No elements have been selected"},
       {"Number of elements in selection"}},
      {"an element run stopped by the file-size limit",
       false,
       "SELECT ELEMENTS ONLY ALL\nFILE EXIT\n",
       "RUN FATIGUE-CHECK R9 'x' ELEMENT-FATIGUE-CHECK YES YES YES\n"
       "PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n",
       64,
       {"File too large", "Run attempt R9 failed", "The changes of RUN FATIGUE-CHECK,",
        "the command that failed, are not kept."},
       "PRINT RUN-OVERVIEW NAMED-ELEMENT-SETS\nPRINT RUN-OVERVIEW RUNS\nFILE EXIT\n",
       {"Elements of set R1:", "Number of elements in set = 228", kRunRows[2]},
       {"Elements of set R9:", "R9        ELEMENTS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string start = c.anew ? "NEW" : "OLD";
    fresh();
    if (c.anew) fs::remove(dir / "EXAMPLE.mod");
    if (!c.before.empty()) {
      ASSERT_EQ(from_file(start, c.before).code, 0);
    }
    const std::size_t journalled = fs::exists(dir / "EXAMPLE.JNL") ? fs::file_size(dir / "EXAMPLE.JNL") : 0;
    const Outcome o = piped(c.input, c.limit_kb);
    for (const std::string& want : c.said) EXPECT_TRUE(has(o.out, want)) << want << "\n" << o.out;
    const std::string journal = c.before + slurp(dir / "EXAMPLE.JNL").substr(journalled);
    for (const bool replayed : {false, true}) {
      SCOPED_TRACE(replayed ? "the journal replayed" : "the session");
      if (replayed) {
        fresh();
        if (c.anew) fs::remove(dir / "EXAMPLE.mod");
        const Outcome r = from_file(start, journal);
        EXPECT_EQ(r.code, 0) << journal << "\n" << r.out;
      }
      const Outcome after = from_file("OLD", c.reopened);
      EXPECT_EQ(after.code, 0) << after.out;
      for (const std::string& want : c.kept) EXPECT_TRUE(has(after.out, want)) << want << "\n" << after.out;
      for (const std::string& unwanted : c.gone) EXPECT_FALSE(has(after.out, unwanted)) << unwanted << "\n" << after.out;
    }
  }
}

// The long-term overview lists every run, hotspot runs too, with the
// long-term settings it was made with, after a reopening; the results table
// of a run made with the Weibull fit has the Weibull columns, one made with
// the numerical fit has none.
TEST_F(ReopenProcess, TheLongTermOverviewShowsEachRunAsItWasMade) {
  fresh();
  const Outcome made = from_file(
      "OLD",
      "DEFINE LONG-TERM-STRESS ON Sxx Sp1 '' '' '' '' '' '' '' '' NO LOCAL STATIC-NO\n"
      "DEFINE LONG-TERM-PROBABILITY 4 6 8 0 0 ON\n"
      "RUN FATIGUE-CHECK R5 'weibull' ELEMENT-FATIGUE-CHECK YES YES YES\n"
      "RUN FATIGUE-CHECK R6 'weibull' HOTSPOT-FATIGUE-CHECK YES YES YES\n"
      "DEFINE LONG-TERM-PROBABILITY 4 6 0 0 0 OFF\n"
      "RUN FATIGUE-CHECK R7 'numerical' ELEMENT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n");
  ASSERT_EQ(made.code, 0) << made.out;
  const Outcome o = from_file("OLD",
                              "PRINT RUN-OVERVIEW LONG-TERM-PROBABILITIES\n"
                              "PRINT FATIGUE-CHECK-RESULTS R5 ELEMENT WORST-USAGE-FACTOR FULL ABOVE 0.0\n"
                              "PRINT FATIGUE-CHECK-RESULTS R7 ELEMENT WORST-USAGE-FACTOR FULL ABOVE 0.0\nFILE EXIT\n");
  ASSERT_EQ(o.code, 0) << o.out;
  for (const char* row : {"      R1     Off                               No\n",
                          "      R2     Off                               No\n",
                          "      R5     On      Weibull    4 6 8          Yes\n",
                          "      R6     On      Weibull    4 6 8          Yes\n",
                          "      R7     On      Numerical  4 6            No\n", "Curve fit method     : Numerical\n"})
    EXPECT_TRUE(has(o.out, row)) << row << "\n" << o.out;
  const std::size_t r5 = o.out.find("Element fatigue results printed for run R5");
  const std::size_t r7 = o.out.find("Element fatigue results printed for run R7");
  ASSERT_NE(r5, std::string::npos) << o.out;
  ASSERT_NE(r7, std::string::npos) << o.out;
  const std::string weibull = "WeibScale  WeibShape StressRange";
  EXPECT_TRUE(has(o.out.substr(r5, r7 - r5), weibull)) << o.out;
  EXPECT_FALSE(has(o.out.substr(r7), weibull)) << o.out;
}

}  // namespace
