// Process tests of the line mode's command files, errors and journal: the
// keldar program runs in a scratch folder on a generated results file,
// with a command file and a standard input that is either a file or a
// pseudo-terminal; its exit code, screen output and journal are checked.

#include <gtest/gtest.h>

#include "tests/process_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/terminal_session.h"

namespace {

namespace fs = std::filesystem;

using process_session::has;
using process_session::slurp;
using process_session::spit;

const std::string kTransfer = "FILE OPEN ./ R1 WAVES\nFILE TRANSFER 1 TOP\n";
// The line after a failure that must never run.
const std::string kAfter = "PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n";
const std::string kRunsPrinted = "Print Run Overview Runs finished";

// Input lines of a session, with the exit code it ends with and a message
// it must show.
struct EndingCase {
  const char* name;
  std::string lines;
  int code;
  const char* message;
};

struct Session {
  int code = -1;  // exit code; -1 when keldar did not exit normally
  std::string out;
};

class LineModeProcess : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("keldar_line_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(std::system((std::string(MODEL_GEN) + " " + (dir / "R1.KVN").string() + " > /dev/null").c_str()), 0);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  std::vector<std::string> args(const std::string& name, const std::string& commands,
                                const std::string& status = "NEW", const std::string& option = "") const {
    std::vector<std::string> a{KELDAR_EXE, "/INTERFACE=LINE", "/PREFIX=./", "/NAME=" + name, "/STATUS=" + status};
    if (!commands.empty()) a.push_back("/COMMAND-FILE=" + commands);
    if (!option.empty()) a.push_back(option);
    return a;
  }

  // keldar on model NAME with the command file COMMANDS (written from
  // TEXT) and the standard input STDIN_TEXT, and one more OPTION.
  Session run(const std::string& name, const std::string& commands, const std::string& text,
              const std::string& stdin_text = "", const std::string& status = "NEW", const std::string& option = "") {
    if (!text.empty()) spit(dir / commands, text);
    spit(dir / (name + ".in"), stdin_text);
    std::string cmd = "cd " + dir.string() + " &&";
    for (const std::string& a : args(name, commands, status, option)) cmd += " '" + a + "'";
    cmd += " < " + name + ".in > " + name + ".out 2>&1";
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir / (name + ".out"))};
  }

  // As run on the model database NAME as it is, with files that may grow to
  // at most LIMIT bytes: a write past it fails as on a full disc (the signal
  // of the limit ignored).
  Session run_with_file_limit(const std::string& name, const std::string& commands, const std::string& text,
                              const std::string& stdin_text, rlim_t limit) {
    if (!text.empty()) spit(dir / commands, text);
    spit(dir / (name + ".in"), stdin_text);
    const std::vector<std::string> a = args(name, commands, "OLD");
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      const int in = open((name + ".in").c_str(), O_RDONLY);
      const int out = open((name + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(127);
      signal(SIGXFSZ, SIG_IGN);
      const rlimit r{limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(127);
      std::vector<char*> argv;
      for (const std::string& s : a) argv.push_back(const_cast<char*>(s.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / (name + ".out"))};
  }

  // keldar with a pseudo-terminal as its standard input and output; TYPED
  // is typed line by line. Killed after 60 seconds.
  Session run_at_terminal(const std::string& name, const std::string& commands, const std::string& text,
                          const std::string& typed) {
    if (!text.empty()) spit(dir / commands, text);
    const terminal_session::Result r = terminal_session::run(dir, args(name, commands), typed);
    return {r.code, r.out};
  }
};

TEST_F(LineModeProcess, AbortInACommandFileGoesOnWithTheNextLine) {
  const Session s = run("A", "a.jnl", kTransfer + "PRINT RUN-OVERVIEW\n..\n" + kAfter);
  EXPECT_EQ(s.code, 0) << s.out;
  EXPECT_TRUE(has(s.out, kRunsPrinted)) << s.out;
  EXPECT_TRUE(has(s.out, "saved and closed.")) << s.out;
  EXPECT_FALSE(has(s.out, "END OF INPUT")) << s.out;
}

// Each way a command file can end before its last lines, with the exit
// code it gives: the lines after the failure never run.
TEST_F(LineModeProcess, CommandFileEndingsGiveTheirExitCodes) {
  const EndingCase cases[] = {
      {"failed run", kTransfer + "RUN FATIGUE-CHECK R1 'none' ELEMENT-FATIGUE-CHECK YES YES YES\n", 5,
       "The command at line 3 of t.jnl failed; the rest of the file is not read."},
      {"missing results file", "FILE OPEN ./ NOSUCH WAVES\n", 5, "Results file cannot be found"},
      {"duplicate superelement", kTransfer + "FILE TRANSFER 1 TOP\n", 5,
       "Superelement TOP exists already in the model database."},
      {"duplicate SN curve",
       kTransfer + "CREATE SN-CURVE C1 LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\n"
                   "CREATE SN-CURVE C1 LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\n",
       5, "SN curve C1 exists. Names must be unique."},
      {"SN curve of a built-in name",
       kTransfer + "CREATE SN-CURVE NO-D-S LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\n", 5,
       "SN curve NO-D-S is a built-in curve: NOT created."},
      {"define before a transfer", "DEFINE DEFAULT-SN-CURVE API-X 1.0\n", 5,
       "The command at line 1 of t.jnl failed"},
      {"unknown name", kTransfer + "ASSIGN WAVE-STATISTICS 0.0 NOSUCH\n", 2,
       "Input: NOSUCH does not match alternative list"},
      {"unknown command", kTransfer + "FOO\n", 2, "INPUT FILE ERROR -- FORCED EXIT OF PROGRAM"},
      {"command file not found", kTransfer + "@nosuch\n", 2, "Cannot open file: nosuch.jnl"},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Session s = run("T", "t.jnl", c.lines + kAfter);
    EXPECT_EQ(s.code, c.code) << s.out;
    EXPECT_TRUE(has(s.out, c.message)) << s.out;
    EXPECT_FALSE(has(s.out, kRunsPrinted)) << s.out;
    EXPECT_TRUE(has(s.out, c.code == 5 ? "COMMAND FAILED -- FORCED EXIT OF PROGRAM" : "INPUT FILE ERROR")) << s.out;
    // The database is saved all the same.
    EXPECT_TRUE(has(s.out, "saved and closed.")) << s.out;
  }
}

// Input written beforehand that ends inside a command (a command file's
// last line, the standard input's, a LOOP without its END) or gives a LOOP
// where none can start ends as refused input, naming the command and the
// line; the complete commands before it are kept, the cut one is not.
TEST_F(LineModeProcess, InputCutShortInsideACommandEndsAsRefused) {
  const std::string made = "CREATE SN-CURVE C1 LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\n";
  const std::string cut = "CREATE SN-CURVE X1 LOGA 'cut short' 3\n";
  struct Case {
    const char* name;
    std::string text, stdin_text, option, message;
  } cases[] = {
      {"command file", kTransfer + made + cut, "", "",
       "The input ended inside the command CREATE SN-CURVE X1 LOGA 'cut short' 3 (line 4 of c.jnl, its last line)"},
      {"command file and forced exit", kTransfer + made + cut, "", "/FORCED-EXIT=ON",
       "The input ended inside the command CREATE SN-CURVE X1 LOGA 'cut short' 3 (line 4 of c.jnl, its last line)"},
      {"standard input", kTransfer, made + "PRINT SN-CURVE C1\n" + cut, "",
       "The input ended inside the command CREATE SN-CURVE X1 LOGA 'cut short' 3 (line 3 of the standard input, "
       "its last line)"},
      {"continued line of the standard input", kTransfer, made + "CREATE SN-CURVE X1 \\\n", "",
       "The input ended inside the command CREATE SN-CURVE X1 (line 2 of the standard input"},
      {"loop without its end", kTransfer + made + "PRINT SN-CURVE LOOP C1\n", "", "",
       "The input ended inside the LOOP of PRINT SN-CURVE LOOP (line 4 of c.jnl, its last line), before its END"},
      {"loop at the top level", kTransfer + made + "LOOP\n" + kAfter, "", "",
       "Input refused in line 4 of c.jnl, at: LOOP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir / "C.mod");
    const Session s = run("C", c.text.empty() ? "" : "c.jnl", c.text, c.stdin_text, "NEW", c.option);
    EXPECT_EQ(s.code, 2) << s.out;
    EXPECT_TRUE(has(s.out, c.message)) << s.out;
    EXPECT_TRUE(has(s.out, "INPUT FILE ERROR -- FORCED EXIT OF PROGRAM")) << s.out;
    EXPECT_FALSE(has(s.out, "END OF INPUT")) << s.out;
    EXPECT_FALSE(has(s.out, kRunsPrinted)) << s.out;
    EXPECT_FALSE(has(slurp(dir / "C.JNL"), "X1")) << slurp(dir / "C.JNL");
    const Session after = run("C", "", "", "PRINT SN-CURVE C1\nPRINT SN-CURVE X1\nFILE EXIT\n", "OLD");
    EXPECT_TRUE(has(after.out, "C1 a\n")) << after.out;
    EXPECT_TRUE(has(after.out, "Cannot match: X1")) << after.out;
  }
  // At a terminal the command cut short is taken back and the prompt comes
  // back at the top command level.
  spit(dir / "cut.jnl", cut);
  const Session t = run_at_terminal("T", "setup.jnl", kTransfer, "@cut\n" + kAfter);
  EXPECT_EQ(t.code, 0) << t.out;
  EXPECT_TRUE(has(t.out, "The input ended inside the command CREATE SN-CURVE X1 LOGA 'cut short' 3")) << t.out;
  EXPECT_TRUE(has(t.out, kRunsPrinted)) << t.out;
  EXPECT_FALSE(has(t.out, "INPUT FILE ERROR")) << t.out;
}

// Commands read from a standard input that is not a terminal: after a
// failed command the session goes on as at a terminal (the next line is
// the other try a refusal asks for), and its end reports the failure with
// exit code 5.
TEST_F(LineModeProcess, FailedCommandsFromAPipeEndTheSessionWithExitCode5) {
  const std::string builtin = "CREATE SN-CURVE NO-D-S LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\n";
  const EndingCase cases[] = {
      {"missing results file", "FILE OPEN ./ NOSUCH WAVES\n" + kTransfer, 5, "Results file cannot be found"},
      {"SN curve of a built-in name, then another name",
       kTransfer + builtin + "C9 LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\n", 5, "SN-curve C9 created"},
      {"duplicate superelement", kTransfer + "FILE TRANSFER 1 TOP\n", 5,
       "Superelement TOP exists already in the model database."},
      {"no failure", kTransfer, 0, "Superelement TOP transferred"},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Session s = run("P", "", "", c.lines + kAfter);
    EXPECT_EQ(s.code, c.code) << s.out;
    EXPECT_TRUE(has(s.out, c.message)) << s.out;
    EXPECT_TRUE(has(s.out, kRunsPrinted)) << s.out;  // the session went on
    EXPECT_FALSE(has(s.out, "does not match alternative list")) << s.out;
    EXPECT_FALSE(has(s.out, "FORCED EXIT")) << s.out;
    EXPECT_TRUE(has(s.out, "saved and closed.")) << s.out;
  }
}

// The name of a new SN curve is checked as soon as it is typed: a built-in
// curve's name is refused and asked for again (not offered as the default),
// and the values that follow make the curve under the new name.
TEST_F(LineModeProcess, ABuiltInSnCurveNameTypedAtATerminalIsAskedForAgain) {
  const Session s = run_at_terminal("N", "setup.jnl", kTransfer,
                                    "CREATE SN-CURVE NO-D-S LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\n"
                                    "C9 LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\nPRINT SN-CURVE C9\nFILE EXIT\n");
  EXPECT_EQ(s.code, 0) << s.out;
  EXPECT_TRUE(has(s.out, "Give the new curve another name.\r\nName? ")) << s.out;
  EXPECT_FALSE(has(s.out, "Name? /NO-D-S/")) << s.out;
  EXPECT_TRUE(has(s.out, "SN-curve C9 created")) << s.out;
  EXPECT_FALSE(has(s.out, "does not match alternative list")) << s.out;
  EXPECT_FALSE(has(s.out, "Second segment?")) << s.out;
  EXPECT_TRUE(has(slurp(dir / "N.JNL"), "CREATE SN-CURVE C9 LOGA")) << slurp(dir / "N.JNL");
}

// A save of the model database that fails (the disc is full) ends a
// command file, or a standard input that is not a terminal, with exit code
// 6: the lines after it are not run and the database stays at its last
// save.
TEST_F(LineModeProcess, AFailedSaveEndsTheInputWithExitCode6) {
  const Session made = run("F", "", "", kTransfer + "FILE EXIT\n");
  ASSERT_EQ(made.code, 0) << made.out;
  const auto size = static_cast<rlim_t>(fs::file_size(dir / "F.mod"));
  fs::copy_file(dir / "F.mod", dir / "F.saved");
  const std::string lines = "CREATE SN-CURVE C1 LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\n"
                            "CREATE SN-CURVE C2 LOGA 'a' 3 12.164 7 ALIGNED-WITH-FIRST\n" + kAfter;
  struct Case {
    const char* name;
    std::string commands, text, stdin_text;
  } cases[] = {{"command file", "f.jnl", lines, ""}, {"standard input", "", "", lines}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir / "F.mod");
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("F.mod.", 0) == 0) fs::remove(e.path());
    fs::copy_file(dir / "F.saved", dir / "F.mod");
    // Every page beyond the first fifteen sixteenths of the database
    // cannot be written.
    const Session s = run_with_file_limit("F", c.commands, c.text, c.stdin_text, size / 16 * 15);
    EXPECT_EQ(s.code, 6) << s.out;
    // The opening's own save is the first to fail: no command is read.
    EXPECT_TRUE(has(s.out, "could not be saved after its opening; no command of the input is read.")) << s.out;
    EXPECT_TRUE(has(s.out, "SAVE FAILED -- FORCED EXIT OF PROGRAM")) << s.out;
    EXPECT_FALSE(has(s.out, "SN-curve C1 created")) << s.out;
    EXPECT_FALSE(has(s.out, "SN-curve C2 created")) << s.out;
    EXPECT_FALSE(has(s.out, kRunsPrinted)) << s.out;
    // Reopened with room on the disc: the database is at its last save.
    const Session after = run("F", "", "", "PRINT SN-CURVE C1\n", "OLD");
    EXPECT_TRUE(has(after.out, "Cannot match: C1")) << after.out;
  }
}

// A hotspot accept refused (element 0 names a node that two elements
// hold): in a command file the command ends with its message, the file's
// next line is not run and the session ends as a failed command; at a
// terminal the next typed line runs at the top command level.
TEST_F(LineModeProcess, RefusedHotspotAcceptInACommandFileEndsItsCommand) {
  const std::string hotspot =
      "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1005 0 NODE 1006 103"
      " NODE 1007 103 SKIP\n";
  const Session s = run("H", "h.jnl", kTransfer + hotspot + kAfter, "1006\n" + kAfter);
  EXPECT_EQ(s.code, 5) << s.out;
  EXPECT_TRUE(has(s.out, "2 KELDAR elements contain node 1005.")) << s.out;
  EXPECT_TRUE(has(s.out, "The command at line 3 of h.jnl failed; the rest of the file is not read.")) << s.out;
  EXPECT_FALSE(has(s.out, kRunsPrinted)) << s.out;
  EXPECT_FALSE(has(s.out, "Hotspot H1 created.")) << s.out;
  EXPECT_FALSE(has(slurp(dir / "H.JNL"), "HOTSPOT")) << slurp(dir / "H.JNL");

  spit(dir / "h2.jnl", kTransfer + hotspot + kAfter);
  const Session t = run_at_terminal("H2", "", "", "@h2\nPRINT RUN-OVERVIEW RUNS\nFILE EXIT\n");
  EXPECT_EQ(t.code, 0) << t.out;
  EXPECT_TRUE(has(t.out, "The command at line 3 of h2.jnl failed")) << t.out;
  EXPECT_TRUE(has(t.out, kRunsPrinted)) << t.out;
  EXPECT_FALSE(has(t.out, "INPUT FILE ERROR")) << t.out;
}

// At a terminal a mistyped or ambiguous word is reported and the prompt
// comes back; the hints come from the second error in a row.
TEST_F(LineModeProcess, ErrorsTypedAtATerminalLeaveTheSessionRunning) {
  const Session s = run_at_terminal("P", "setup.jnl", kTransfer, "FOO\nC F-C-P\nSEL EL\n*\n..\n" + kAfter);
  EXPECT_EQ(s.code, 0) << s.out;
  for (const char* want : {"Input: FOO does not match alternative list", "Ambiguous input: C", "Ambiguous input: EL",
                           "Ambiguous input: *", "You may use ? or ?? or HELP to get more help.\r\n", kRunsPrinted.c_str(),
                           "saved and closed."})
    EXPECT_TRUE(has(s.out, want)) << want << "\n" << s.out;
  EXPECT_FALSE(has(s.out, "Forgot Exit at end of input file")) << s.out;
  EXPECT_FALSE(has(s.out, "END OF INPUT")) << s.out;
}

// A failed expression ends its command: the next line is not taken as the
// value the expression should have given.
TEST_F(LineModeProcess, AFailedExpressionEndsItsCommand) {
  const std::string line = "ASSIGN WAVE-DIRECTION-PROBABILITY 0.0 $sqrt(-1)$\n";
  const Session s = run("X", "x.jnl", kTransfer + line + kAfter);
  EXPECT_EQ(s.code, 2) << s.out;
  EXPECT_TRUE(has(s.out, "Illegal argument value: sqrt")) << s.out;
  EXPECT_FALSE(has(s.out, "is not a numerical value")) << s.out;
  EXPECT_FALSE(has(s.out, kRunsPrinted)) << s.out;

  const Session t = run_at_terminal("X2", "setup.jnl", kTransfer, line + kAfter);
  EXPECT_EQ(t.code, 0) << t.out;
  EXPECT_TRUE(has(t.out, "Illegal argument value: sqrt")) << t.out;
  EXPECT_FALSE(has(t.out, "is not a numerical value")) << t.out;
  EXPECT_TRUE(has(t.out, kRunsPrinted)) << t.out;
}

// The lines of a session's output that are not echoes of the lines of its
// command file, nor the notes on opening and closing it.
std::vector<std::string> said(const std::string& out, const std::string& commands) {
  std::vector<std::string> echoes, kept;
  std::istringstream c(commands);
  for (std::string l; std::getline(c, l);) echoes.push_back(l);
  std::istringstream o(out);
  for (std::string l; std::getline(o, l);) {
    if (l.rfind("Reading from file: ", 0) == 0 || l.rfind("Closing input file: ", 0) == 0) continue;
    if (std::find(echoes.begin(), echoes.end(), l) != echoes.end()) continue;
    kept.push_back(l);
  }
  return kept;
}

// A session with selection groups, a hotspot and a run, replayed from its
// journal in a new database: the replay ends as the session did and prints
// what it printed, without a warning.
TEST_F(LineModeProcess, AReplayedJournalEndsAsItsSessionAndPrintsTheSame) {
  const std::string commands =
      kTransfer +
      "SELECT ELEMENTS ( INCLUDE 101 102 EXCLUDE 102 )\n"
      "SELECT ELEMENTS ( 103 )\n"
      "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1005 102 NODE 1006 103"
      " NODE 1007 103 SKIP\n"
      "CREATE FATIGUE-CHECK-POINTS ELEMENTS CORN-PNT BOTTOM\n"
      "PRINT RUN-OVERVIEW HOTSPOTS\n"
      "FILE EXIT\n";
  fs::create_directories(dir / "replay");
  fs::copy_file(dir / "R1.KVN", dir / "replay" / "R1.KVN");
  const Session first = run("S", "s.jnl", commands);
  ASSERT_EQ(first.code, 0) << first.out;
  const std::string journal = slurp(dir / "S.JNL");
  ASSERT_TRUE(has(journal, "\nFILE EXIT\n%% \n%% Closed")) << journal;
  fs::copy_file(dir / "S.JNL", dir / "replay" / "s.jnl");

  const fs::path here = dir;
  dir = here / "replay";
  const Session again = run("S", "s.jnl", "");
  dir = here;
  EXPECT_EQ(again.code, 0) << again.out;
  EXPECT_FALSE(has(again.out, "END OF INPUT")) << again.out;
  EXPECT_FALSE(has(again.out, "Repeated use")) << again.out;
  EXPECT_FALSE(has(again.out, "Warning")) << again.out;
  EXPECT_TRUE(has(again.out, "Hotspot H1 created.")) << again.out;
  EXPECT_EQ(said(again.out, journal), said(first.out, commands)) << first.out << "\n----\n" << again.out;
}

}  // namespace
