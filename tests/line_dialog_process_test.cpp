// Process tests of line-mode sessions on the bundled example as a user
// meets them at a terminal (a pseudo-terminal: lines typed once the prompt
// they answer is shown, Ctrl-C as the terminal's interrupt character) and in
// command files: leaving a dialog, Ctrl-C, "<<<", numbers as alternatives,
// refused values as defaults, help on a text that names nothing, the start
// with /STATUS=UNKNOWN, and the journal of a Windows-mode dialog given no
// object.

#include <gtest/gtest.h>

#include "tests/process_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using process_session::has;
using process_session::slurp;
using process_session::spit;

// The lines of a journal that are commands (its "%" lines left out).
std::string commands_of(const std::string& journal) {
  std::string out;
  std::size_t at = 0;
  while (at < journal.size()) {
    std::size_t end = journal.find('\n', at);
    if (end == std::string::npos) end = journal.size();
    if (journal[at] != '%') out += journal.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return out;
}

const std::string kOpen = "FILE OPEN ./ EXAMPLE WAVES\nFILE TRANSFER 1 DECK\n";
const std::string kRunsPrinted = "No runs are executed or all runs are deleted.";
const char kCtrlC[] = "\x03";

// One step at the terminal: what is typed, then what the program must show
// (after what it showed before) before the next step.
struct Step {
  std::string typed;
  std::string shown;
  // When this shows first the step is typed again (a machine too busy for
  // two Ctrl-C within two seconds gets another pair).
  std::string again = {};
};

struct Session {
  int code = -1;  // exit code; -1 when keldar did not exit normally
  std::string out;
  std::string journal;  // the command lines of its journal
};

class LineDialogProcess : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("keldar_dialog_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(KELDAR_EXAMPLE_KVN, dir / "EXAMPLE.KVN");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  std::vector<std::string> args(const std::string& name, const std::string& status, const std::string& commands) const {
    std::vector<std::string> a{KELDAR_EXE, "/INTERFACE=LINE", "/PREFIX=./", "/NAME=" + name, "/STATUS=" + status};
    if (!commands.empty()) a.push_back("/COMMAND-FILE=" + commands);
    return a;
  }

  Session finished(const std::string& name, int code, std::string out) const {
    return {code, std::move(out), commands_of(slurp(dir / (name + ".JNL")))};
  }

  // keldar on model NAME reading the command file TEXT, its standard input
  // empty (not a terminal).
  Session run_file(const std::string& name, const std::string& text, const std::string& status = "NEW") {
    if (!text.empty()) spit(dir / "c.jnl", text);
    std::string cmd = "cd " + dir.string() + " &&";
    for (const std::string& a : args(name, status, "c.jnl")) cmd += " '" + a + "'";
    cmd += " < /dev/null > " + name + ".out 2>&1";
    const int rc = std::system(cmd.c_str());
    return finished(name, WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir / (name + ".out")));
  }

  // keldar on model NAME at a pseudo-terminal, the start's commands SETUP
  // from a command file, then the steps; killed when a step waits for more
  // than 60 seconds.
  Session run_at_terminal(const std::string& name, const std::string& setup, const std::vector<Step>& steps,
                          const std::string& status = "NEW") {
    if (!setup.empty()) spit(dir / "setup.jnl", setup);
    const std::vector<std::string> a = args(name, status, setup.empty() ? "" : "setup.jnl");
    int master = -1;
    const pid_t pid = process_session::start_at_terminal(dir, a, master);
    if (pid < 0) {
      ADD_FAILURE() << "forkpty failed";
      return {};
    }
    std::string out;
    bool ended = false;
    // Reads until WANT (1) or AGAIN (2) shows after FROM; 0 when neither
    // does (WANT empty: 1 at the end).
    const auto read_until = [&](const std::string& want, std::size_t& from, const std::string& again = {}) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      char buf[4096];
      for (;;) {
        for (const auto& [text, result] : {std::pair{&want, 1}, std::pair{&again, 2}}) {
          const std::size_t at = text->empty() ? std::string::npos : out.find(*text, from);
          if (at == std::string::npos) continue;
          from = at + text->size();
          return result;
        }
        if (ended) return want.empty() ? 1 : 0;
        pollfd p{master, POLLIN, 0};
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
        if (left <= 0 || poll(&p, 1, left) <= 0) return 0;
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) {
          ended = true;  // the program ended: the terminal is hung up
          continue;
        }
        out.append(buf, static_cast<std::size_t>(n));
      }
    };
    std::size_t from = 0;
    // The first prompt after the start's command file.
    bool ok = read_until("\n# ", from) == 1;
    for (const Step& s : steps) {
      int got = 2;
      for (int tries = 0; ok && got == 2 && tries < 5; ++tries) {
        if (write(master, s.typed.data(), s.typed.size()) != static_cast<ssize_t>(s.typed.size())) ok = false;
        got = ok ? read_until(s.shown, from, s.again) : 0;
      }
      ok = ok && got == 1;
      if (!ok) {
        ADD_FAILURE() << "after typing " << s.typed << " the terminal did not show: " << s.shown;
        break;
      }
    }
    if (ok && read_until("", from) != 1) ADD_FAILURE() << "keldar at the terminal did not end";
    if (!ended) kill(pid, SIGKILL);
    close(master);
    int status_word = 0;
    waitpid(pid, &status_word, 0);
    if (!ok) ADD_FAILURE() << out;
    return finished(name, WIFEXITED(status_word) ? WEXITSTATUS(status_word) : -1, out);
  }
};

// What a session must end with: its exit code, texts it shows and does not
// show, and lines of its journal.
struct Expect {
  int code;
  std::vector<std::string> shown;
  std::vector<std::string> not_shown;
  std::vector<std::string> journalled;
  std::vector<std::string> not_journalled;
};

void check(const Session& s, const Expect& e) {
  EXPECT_EQ(s.code, e.code) << s.out;
  for (const std::string& w : e.shown) EXPECT_TRUE(has(s.out, w)) << "not shown: " << w << "\n" << s.out;
  for (const std::string& w : e.not_shown) EXPECT_FALSE(has(s.out, w)) << "shown: " << w << "\n" << s.out;
  for (const std::string& w : e.journalled) EXPECT_TRUE(has(s.journal, w)) << "not journalled: " << w << "\n" << s.journal;
  for (const std::string& w : e.not_journalled)
    EXPECT_FALSE(has(s.journal, w)) << "journalled: " << w << "\n" << s.journal;
}

struct TerminalCase {
  const char* name;
  std::vector<Step> steps;
  Expect expect;
};

TEST_F(LineDialogProcess, SessionsAtATerminal) {
  // A Ctrl-C is typed once the prompt it answers is shown.
  const std::string aborted = "Interrupted: the command is aborted.\r\n# ";
  const std::string first_ctrl_c = "Interrupted: a second Ctrl-C within two seconds ends the session.\r\n# ";
  const std::string printed = "Print Run Overview Runs finished\r\n# ";
  const std::string saved = "saved and closed.";
  const TerminalCase cases[] = {
      {"Ctrl-C in a dialog, a command, one Ctrl-C at the prompt: the session goes on",
       {{"PRINT RUN-OVERVIEW\n", "Run Overview? "},
        {kCtrlC, aborted},
        {"PRINT RUN-OVERVIEW RUNS\n", printed},
        {kCtrlC, first_ctrl_c},
        {"FILE EXIT\n", saved}},
       {0, {first_ctrl_c}, {}, {"FILE EXIT"}, {}}},
      {"Ctrl-C in a dialog, then one at the prompt: the session goes on",
       {{"PRINT RUN-OVERVIEW\n", "Run Overview? "}, {kCtrlC, aborted}, {kCtrlC, first_ctrl_c}, {"FILE EXIT\n", saved}},
       {0, {first_ctrl_c}, {}, {"FILE EXIT"}, {}}},
      {"two Ctrl-C at the empty prompt end the session",
       {{kCtrlC, first_ctrl_c}, {kCtrlC, "SIGINT received: the session ends.", first_ctrl_c}},
       {130, {}, {}, {}, {"FILE EXIT"}}},
      {"a refused value says how to leave; a command word leaves the dialog",
       {{"PRINT RUN-OVERVIEW XYZ\n", "Run Overview? "}, {"PRINT RUN-OVERVIEW RUNS\n", kRunsPrinted},
        {"FILE EXIT\n", saved}},
       {0,
        {"Input: XYZ does not match alternative list\r\nType .. to abort the command",
         "Input: PRINT does not match alternative list\r\nPRINT is a command: the command before it is aborted."},
        {"Input: FILE does not match"},
        {"PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n"},
        {"XYZ"}}},
      {"FILE EXIT typed in a dialog after a refusal ends the session",
       {{"ASSIGN WAVE-STATISTICS 0.0 NOSUCH\n", "Statistics? "}, {"FILE EXIT\n", saved}},
       {0, {"Input: NOSUCH does not match alternative list", "FILE is a command"}, {}, {"FILE EXIT"},
        {"WAVE-STATISTICS"}}},
      {"a name that is a value of the dialog is taken as the value",
       {{"PRINT RUN-OVERVIEW XYZ\n", "Run Overview? "}, {"RUNS\n", kRunsPrinted}, {"FILE EXIT\n", saved}},
       {0, {}, {"is a command"}, {"PRINT RUN-OVERVIEW RUNS\n"}, {}}},
      {"the tokens after <<< are dropped",
       {{"SET PLOT <<< FILE EXIT\n", "\n# "}, {"PRINT RUN-OVERVIEW RUNS\n", kRunsPrinted}, {"FILE EXIT\n", saved}},
       {0, {}, {}, {"PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n"}, {"SET PLOT"}}},
      {"a number is the alternative of its value; an ambiguity names the candidates",
       {{"ASSIGN WAVE-DIRECTION-PROBABILITY 30 0.05\n", "\n# "},
        {"ASSIGN WAVE-DIRECTION-PROBABILITY 3 0.05\n", "Wave direction [deg]? "},
        {"..\n", "\n# "},
        {"FILE EXIT\n", saved}},
       {0,
        {"Ambiguous input: 3\r\nIt matches: 30.0, 300.0, 330.0."},
        {"Ambiguous input: 30\r"},
        {"ASSIGN WAVE-DIRECTION-PROBABILITY 30.0 0.05\n"},
        {"300.0 0.05"}}},
      {"a name the command refused is not the next default",
       {{"CREATE WAVE-SPREADING-FUNCTION MYSEA2*\n", "is NOT created."},
        {"CREATE WAVE-SPREADING-FUNCTION\n", "Name? "},
        {"..\n", "\n# "},
        {"FILE EXIT\n", saved}},
       {0, {}, {"Name? /MYSEA2*/"}, {}, {"MYSEA2"}}},
      {"a name refused and asked for again is not its default, nor after the command",
       {{"CREATE SN-CURVE NO-D-S\n", "Give the new curve another name.\r\nName? "},
        {"..\n", "\n# "},
        {"CREATE SN-CURVE\n", "Name? "},
        {"..\n", "\n# "},
        {"FILE EXIT\n", saved}},
       {0, {}, {"Name? /NO-D-S/"}, {}, {"NO-D-S"}}},
      {"an abbreviated command word leaves the dialog as the full word does",
       {{"ASSIGN WAVE-STATISTICS 0.0 NOSUCH\n", "Statistics? "}, {"ASS W-D-P 30.0 0.09\n", "\n# "},
        {"PR R-O R\n", kRunsPrinted}, {"FILE EXIT\n", saved}},
       {0,
        {"ASS is the command ASSIGN: the command before it is aborted."},
        {"Statistics? FILE"},
        {"ASSIGN WAVE-DIRECTION-PROBABILITY 30.0 0.09\nPRINT RUN-OVERVIEW RUNS\nFILE EXIT\n"},
        {"NOSUCH"}}},
      {"a word that abbreviates several command words names them and stays",
       {{"PRINT RUN-OVERVIEW XYZ\n", "Run Overview? "}, {"P R-O R\n", "Run Overview? "}, {"FI EXIT\n", saved}},
       {0,
        {"P abbreviates the commands PRINT, PLOT: type more of the word to give one of them.",
         "FI is the command FILE: the command before it is aborted."},
        {},
        {"FILE EXIT"},
        {"PRINT"}}},
      {"an element that does not hold the node is asked for again",
       {{"CREATE FATIGUE-CHECK-POINTS HOTSPOT H9 'x' CURRENT-SUPERELEMENT NODE 226 1\n",
         "Select one of the elements below and re-enter input."},
        {"164 NODE 532 214 NODE 537 215 SKIP\n", "\n# "},
        {"FILE EXIT\n", saved}},
       {0, {"Node 226 is not a node of element 1.", "Element? ", "Hotspot H9 created."}, {"is not created"},
        {"NODE 226 164"}, {"NODE 226 1 ", "NODE 226 1\n"}}},
      {"a command word at a text prompt after a refusal leaves the dialog",
       {{"CREATE SN-CURVE X1 LOGA 'caf\xc3\xa9'\n", "Description? "}, {"FILE EXIT\n", saved}},
       {0, {"a text may hold only ASCII characters", "FILE is a command: the command before it is aborted."}, {}, {},
        {"X1"}}},
      {"FILE EX is FILE EXIT", {{"FILE EX\n", saved}}, {0, {}, {"does not match"}, {"FILE EXIT\n"}, {}}},
      {"<<< at a prompt that is not a row says that it aborts the command",
       {{"CREATE WAVE-STATISTICS SCAT1 'two' SCATTER-DIAGRAM OCCURENCE ( 1.0 5.0 10 1.0 7.0 30 )\n", "\n# "},
        {"CHANGE WAVE-STATISTICS SCAT1 :\n", "Type? "},
        {"<<<\n", "\n# "},
        {"FILE EXIT\n", saved}},
       {0, {"<<< takes back a row or an operation inside ( ... ); here it aborts the command CHANGE WAVE-STATISTICS"},
        {}, {}, {"CHANGE"}}},
      {"action words that no row follows are not journalled",
       {{"CREATE WAVE-STATISTICS SCAT1 'two' SCATTER-DIAGRAM OCCURENCE ( 1.0 5.0 10 1.0 7.0 30 )\n", "\n# "},
        {"CHANGE WAVE-STATISTICS SCAT1 : : ( OVERWRITE EXCLUDE INSERT-BEFORE )\n", "\n# "},
        {"PRINT WAVE-STATISTICS ( ONLY INCLUDE SCAT1 EXCLUDE )\n", "Number of statistics points: 2"},
        {"FILE EXIT\n", saved}},
       {0, {}, {}, {"SCATTER-DIAGRAM ( )\n", "PRINT WAVE-STATISTICS ( INCLUDE SCAT1 )\n"},
        {"OVERWRITE", "INSERT-BEFORE", "ONLY", "EXCLUDE"}}},
      {"help on a text that names nothing says so",
       {{"THICKNESS-CORRECTION??\n", "\n# "}, {"PRINT THICK??\n", "Print? "}, {"..\n", "\n# "},
        {"FILE EXIT\n", saved}},
       {0, {"There is no item matching or starting with: THICKNESS-CORRECTION"}, {}, {}, {}}},
  };
  int n = 0;
  for (const TerminalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "T" + std::to_string(++n);
    check(run_at_terminal(name, kOpen, c.steps), c.expect);
  }
}

struct FileCase {
  const char* name;
  std::string lines;
  Expect expect;
};

// In a command file the first refusal ends the session, naming the line and
// the word; "<<<" drops the rest of its line as at a terminal.
TEST_F(LineDialogProcess, CommandFiles) {
  const FileCase cases[] = {
      {"a refused word is named with its line", kOpen + "PRINT RUN-OVERVIEW FOO\nPRINT RUN-OVERVIEW RUNS\nFILE EXIT\n",
       {2, {"Input refused in line 3 of c.jnl, at: FOO\nInput file error. Please correct command."}, {kRunsPrinted}, {},
        {}}},
      {"a refused command word is not a way out of a dialog in a file",
       kOpen + "PRINT RUN-OVERVIEW\nFILE EXIT\n",
       {2, {"Input refused in line 4 of c.jnl, at: FILE"}, {"is a command"}, {}, {"FILE EXIT"}}},
      {"the tokens after <<< are dropped", kOpen + "SET PLOT <<< FILE EXIT\nPRINT RUN-OVERVIEW RUNS\nFILE EXIT\n",
       {0, {kRunsPrinted}, {}, {"PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n"}, {}}},
      // A point's element refused where it is given: the file cannot give
      // it again, and the hotspot is said not to be made.
      {"an element not in the model at a hotspot's node",
       kOpen + "CREATE FATIGUE-CHECK-POINTS HOTSPOT H9 'x' CURRENT-SUPERELEMENT NODE 226 99999 NODE 532 214 NODE 537 215"
               " SKIP\nFILE EXIT\n",
       {5, {"Element 99999 is not in the model", "Hotspot H9 is not created.\nThe command at line 3 of c.jnl failed"},
        {}, {}, {"H9"}}},
      {"an element that does not hold a hotspot's node",
       kOpen + "CREATE FATIGUE-CHECK-POINTS HOTSPOT H9 'x' CURRENT-SUPERELEMENT NODE 226 1 NODE 532 214 NODE 537 215"
               " SKIP\nFILE EXIT\n",
       {5, {"Node 226 is not a node of element 1.", "Hotspot H9 is not created.\nThe command at line 3 of c.jnl failed"},
        {"INTERPOLATION POINT"}, {}, {"H9"}}},
      // A table closed with no rows: the failure says why.
      {"a diagram of occurrences with no rows",
       kOpen + "CREATE WAVE-STATISTICS SB 'x' SCATTER-DIAGRAM OCCURENCE ( )\nFILE EXIT\n",
       {5, {"No cells in the diagram specified. The\n      scatter diagram is not stored\nThe command at line 3 of c.jnl failed"},
        {}, {}, {"SB"}}},
      {"a diagram of probabilities with no rows",
       kOpen + "CREATE WAVE-STATISTICS SB 'x' SCATTER-DIAGRAM PROBABILITY ( )\nFILE EXIT\n",
       {5, {"No cells in the diagram specified. The\n      scatter diagram is not stored\nThe command at line 3 of c.jnl failed"},
        {}, {}, {"SB"}}},
  };
  int n = 0;
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "F" + std::to_string(++n);
    check(run_file(name, c.lines), c.expect);
  }
}

// The printed table of wave statistics NAME in a session's output, without
// the terminal's carriage returns.
std::string printed_table(const std::string& out, const std::string& name) {
  std::string plain;
  for (char c : out)
    if (c != '\r') plain += c;
  const std::size_t from = plain.find("Name:       " + name + "\n");
  if (from == std::string::npos) return {};
  const std::size_t to = plain.find("Number of statistics points:", from);
  return to == std::string::npos ? std::string() : plain.substr(from, plain.find('\n', to) - from);
}

struct TableCase {
  const char* name;
  std::vector<std::string> rows;  // the lines typed after the command's "("
  const char* points;             // the count of sea states stored
  std::vector<std::string> shown;
  std::vector<std::string> not_shown;
};

// Rows of a scatter diagram typed at a terminal, with refusals and "<<<":
// the diagram holds the rows meant, and the session's journal, replayed on
// a new database, stores the same diagram.
TEST_F(LineDialogProcess, ScatterRowsTypedAtATerminalAreJournalledAsStored) {
  const std::string row_prompt = "(Include)? ";
  const TableCase cases[] = {
      {"a row refused, taken back with <<<, and another row",
       {"1.0 4.0 120", "2.0 x", "<<<", "3.0 6.0 80"}, "2",
       {"Tz [s]: x is not a numerical value.\r\nThe row is taken back (2.0): give it again from Hs [m].",
        "The row refused is not in the table; <<< again takes back the last row."},
       {}},
      {"a row refused, taken back with <<<, and no other", {"1.0 4.0 120", "2.0 x", "<<<"}, "1", {}, {}},
      {"<<< at the start of a row takes back the last row", {"1.0 4.0 120", "2.0 5.0 60", "<<<"}, "1",
       {"The last row operation is taken back; the table holds 1 row."}, {"Cannot match"}},
      {"a refused occurrence asks the row again; LIST works there",
       {"1.0 4.0 120", "2.0 5.0 -3", "8.0 11.0 10", "LIST"}, "2",
       {"Occurrences: -3 is too small. It must be >= 0.0.\r\nThe row is taken back (2.0 5.0): give it again from Hs [m].",
        "Hs [m]   Tz [s]   Occurrences"},
       {"is not a whole number"}},
      {"an Hs outside its range is refused in its row", {"1.0 4.0 120", "35 5.0 10", "2.0 5.0 10"}, "2",
       {"Hs [m]: 35 is too large. It must be > 0.0 and <= 30.0."}, {"is not stored"}},
      {"OVERWRITE names the row by its values as numbers",
       {"1.0 4.0 120", "2.0 5.0 60", "OVERWRITE 1 4 120 3.0 6.0 80 INCLUDE"}, "2", {"3.000E+00   6.000"},
       {"Cannot understand", "1.000E+00   4.000"}},
      {"a Tz outside its range is refused in its row", {"1.0 4.0 120", "2.0 45 10", "2.0 5.0 10"}, "2",
       {"Tz [s]: 45 is too large. It must be > 0.0 and <= 40.0.\r\nThe row is taken back (2.0)"}, {"is not stored"}},
  };
  int n = 0;
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "S" + std::to_string(++n);
    std::vector<Step> steps = {{"CREATE WAVE-STATISTICS SB 'typed' SCATTER-DIAGRAM OCCURENCE (\n", row_prompt}};
    for (const std::string& row : c.rows) steps.push_back({row + "\n", row_prompt});
    steps.push_back({")\n", "\n# "});
    steps.push_back({"PRINT WAVE-STATISTICS SB\n", "Number of statistics points:"});
    steps.push_back({"FILE EXIT\n", "saved and closed."});
    const Session typed = run_at_terminal(name, kOpen, steps);
    check(typed, {0, c.shown, c.not_shown, {"CREATE WAVE-STATISTICS SB"}, {}});
    const std::string table = printed_table(typed.out, "SB");
    EXPECT_TRUE(has(table, std::string("Number of statistics points: ") + c.points)) << table;
    const Session replay = run_file("R" + name, typed.journal);
    EXPECT_EQ(replay.code, 0) << typed.journal << replay.out;
    EXPECT_EQ(printed_table(replay.out, "SB"), table) << typed.journal;
  }
}

// An operation inside parentheses that its command refuses, or that "<<<"
// or ".." takes back, is journalled not at all, the others whole, so that
// the journal replays to the same selection.
TEST_F(LineDialogProcess, AnOperationInParenthesesRefusedOrTakenBackIsNotJournalled) {
  const std::string print = "PRINT RUN-OVERVIEW ELEMENTS\nFILE EXIT\n";
  const FileCase cases[] = {
      {"the only operation refused", kOpen + "SELECT PLANE ( ONLY 226 532 537 1.0 )\n" + print,
       {0, {"The selection is left as it was."}, {}, {"SELECT PLANE (\n)\n"}, {"226"}}},
      {"a refused operation between two taken",
       kOpen + "SELECT PLANE ( INCLUDE 1 2 3 1.0 ONLY 226 532 537 1.0 EXCLUDE 1 2 3 0.5 )\n" + print,
       {0, {"The selection is left as it was."}, {}, {"SELECT PLANE ( INCLUDE 1 2 3 1.0\nEXCLUDE 1 2 3 0.5\n)\n"}, {"226"}}},
      {"<<< takes back the operation being given", kOpen + "SELECT PLANE ( INCLUDE 10 20\n<<<\nINCLUDE 1 2 3 1.0\n)\n" + print,
       {0, {}, {"is not a numerical value"}, {"SELECT PLANE ( INCLUDE 1 2 3 1.0\n)\n"}, {"10"}}},
      {".. keeps the operations that ran", kOpen + "SELECT PLANE ( INCLUDE 1 2 3 1.0 INCLUDE 10 ..\n" + print,
       {0, {}, {}, {"SELECT PLANE ( INCLUDE 1 2 3 1.0\n)\n"}, {"10"}}},
  };
  const auto selection = [](const std::string& out) {
    const std::size_t at = out.find("Current selection of elements");
    const std::size_t to = out.find("Print Run Overview Elements finished", at);
    return at == std::string::npos || to == std::string::npos ? std::string() : out.substr(at, to - at);
  };
  int n = 0;
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "P" + std::to_string(++n);
    const Session first = run_file(name, c.lines);
    check(first, c.expect);
    ASSERT_FALSE(selection(first.out).empty()) << first.out;
    const Session replay = run_file("R" + name, first.journal);
    check(replay, {0, {selection(first.out)}, {"INPUT FILE ERROR"}, {}, c.expect.not_journalled});
  }
}

// The prints of SN curves in a session's output, one text a print, without
// the terminal's carriage returns: from a print's header to the prompt or
// the line that follows it.
std::vector<std::string> curve_prints(const std::string& out) {
  std::string plain;
  for (char c : out)
    if (c != '\r') plain += c;
  std::vector<std::string> prints;
  const std::string header = "Name             Branch";
  for (std::size_t at = plain.find(header); at != std::string::npos; at = plain.find(header, at + 1)) {
    std::size_t end = plain.size();
    for (const char* next : {"\nSN curve Name", "\nPRINT ", "\nFILE ", "\n# ", "\nClosing input file"})
      end = std::min(end, plain.find(next, at));
    std::string print = plain.substr(at, end - at);
    while (!print.empty() && print.back() == '\n') print.pop_back();
    prints.push_back(print);
  }
  return prints;
}

struct LoopCase {
  const char* name;
  std::vector<std::string> passes;  // typed after PRINT SN-CURVE LOOP
  std::vector<std::vector<std::string>> curves;  // the curves of each print
};

// A LOOP at the selection of SN curves typed at a terminal: each pass
// prints the selection as the loop left it, and the session's journal,
// replayed on a new database, prints the same.
TEST_F(LineDialogProcess, LoopsAtASelectionTypedAtATerminalReplayTheirPrints) {
  const std::string setup = kOpen + "CREATE SN-CURVE C1 LOGA 'one slope' 3 12.164 7 ALIGNED-WITH-FIRST\n";
  const std::string prompt = "SN curve Name (INCLUDE)? ";
  const LoopCase cases[] = {
      {"; takes the selection of the pass before", {"C1", ";"}, {{"C1 one slope"}, {"C1 one slope"}}},
      {"a later pass includes its curve", {"C1", "ABS-T-A"}, {{"C1 one slope"}, {"ABS-T-A", "C1 one slope"}}},
      {"operations in parentheses, then an EXCLUDE", {"( C1 ABS-T-A )", "EXCLUDE C1", ";"},
       {{"ABS-T-A", "C1 one slope"}, {"ABS-T-A"}, {"ABS-T-A"}}},
  };
  int n = 0;
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "L" + std::to_string(++n);
    std::vector<Step> steps;
    for (std::size_t i = 0; i < c.passes.size(); ++i)
      steps.push_back({(i == 0 ? "PRINT SN-CURVE LOOP " : "") + c.passes[i] + "\n", prompt});
    steps.push_back({"END\n", "\n# "});
    steps.push_back({"FILE EXIT\n", "saved and closed."});
    const Session typed = run_at_terminal(name, setup, steps);
    check(typed, {0, {prompt}, {}, {"PRINT SN-CURVE"}, {}});
    const std::vector<std::string> prints = curve_prints(typed.out);
    ASSERT_EQ(prints.size(), c.curves.size()) << typed.out;
    for (std::size_t i = 0; i < prints.size(); ++i) {
      for (const std::string& curve : c.curves[i]) EXPECT_TRUE(has(prints[i], "\n" + curve)) << prints[i];
      std::size_t count = 0;
      for (std::size_t at = prints[i].find("Thickness correction:"); at != std::string::npos;
           at = prints[i].find("Thickness correction:", at + 1))
        ++count;
      EXPECT_EQ(count, c.curves[i].size()) << prints[i];
    }
    const Session replay = run_file("R" + name, typed.journal);
    EXPECT_EQ(replay.code, 0) << typed.journal << replay.out;
    EXPECT_EQ(curve_prints(replay.out), prints) << typed.journal;
  }
}

// A session from a command file (its lines) or at a terminal (its steps),
// and what it must end with.
struct ReplayCase {
  const char* name;
  std::string lines;
  std::vector<Step> steps;
  Expect expect;
};

// The print of the settings and the selection in a session's output, and
// the values the fatigue constants' dialog took from the database (as its
// journal line gives them).
std::string overview_of(const std::string& out) {
  const std::size_t at = out.find("Current selection of executed Runs");
  const std::size_t to = out.find("Load cases on KVN file", at);
  return at == std::string::npos || to == std::string::npos ? std::string() : out.substr(at, to - at);
}
std::string constants_of(const std::string& journal) {
  const std::size_t at = journal.rfind("DEFINE FATIGUE-CONSTANTS");
  const std::size_t to = journal.find("FILE EXIT", at);
  return at == std::string::npos || to == std::string::npos ? std::string() : journal.substr(at, to - at);
}

// Sessions that leave a command in ways that once left journals that do
// not replay: the journal of each, replayed as a command file on a new
// database, leaves the settings and the selection the session left.
TEST_F(LineDialogProcess, JournalsOfLeftAndRefusedCommandsReplayToTheSameDatabase) {
  const std::string exit = "FILE EXIT\n";
  const ReplayCase cases[] = {
      {"a value refused inside a group, from a command file",
       kOpen + "SELECT VOLUME ( INCLUDE 0 100 -80 80 -20 100 EXCLUDE 1e39 60 -1 1 -1 1 )\n", {},
       {2, {"1e39 is outside the range of the field"}, {}, {"SELECT VOLUME ( INCLUDE 0 100 -80 80 -20 100\n)\n"}, {"1e39"}}},
      {"a comment before a LOOP ended at once", kOpen + "% what comes\nPRINT LOOP\nEND\n" + exit, {},
       {0, {}, {}, {}, {"PRINT\n"}}},
      {"the fatigue constants' default curve before any curve", kOpen + "DEFINE FATIGUE-CONSTANTS : 0.8 40 2.0 ;\n" + exit,
       {}, {0, {}, {}, {"DEFINE FATIGUE-CONSTANTS '$NONE' 0.8 40 2.0"}, {" $NONE"}}},
      {"a display given no curve, then VIEW", kOpen,
       {{"DISPLAY SN-CURVE ( )\n", "No SN curves are selected"},
        {"VIEW FRAME\n", "There is no display to view."},
        {exit, "saved and closed."}},
       {0, {"VIEW is a command: the command before it is aborted."}, {}, {}, {"VIEW", "DISPLAY"}}},
      {"a LOOP inside parentheses, then a command word", kOpen,
       {{"PRINT WAVE-STATISTICS ( LOOP QVT-NA )\n", "LOOP cannot be used inside ( ... )"},
        {exit, "saved and closed."}},
       {0, {"FILE is a command: the command before it is aborted."}, {"QVT North Atlantic"}, {}, {"( ("}}},
      {"command words after a refusal inside a selection group", kOpen,
       {{"SELECT SECTION ( INCLUDE MUCHTOOLONG\n", "start the line with a command word to give another."},
        {"PRINT RUN-OVERVIEW RUNS\n", kRunsPrinted},
        {exit, "saved and closed."}},
       {0, {"PRINT is a command: the command before it is aborted."}, {"Section    PRINT"}, {},
        {"PRINT RUN-OVERVIEW RUNS\n)"}}},
      // A group that the callback refused leaves no "(" for the values given
      // again, in a command and in a pass of a loop.
      {"a refused group given again", kOpen,
       {{"PRINT SN-CURVE ( EXCLUDE ABS-B-A )\n", "No SN-curves selected"},
        {"ABS-B-A\n", "ABS curve B in Air"},
        {exit, "saved and closed."}},
       {0, {}, {}, {"PRINT SN-CURVE INCLUDE ABS-B-A\n"}, {"( INCLUDE"}}},
      {"a pass of a loop refused", kOpen,
       {{"PRINT SN-CURVE LOOP ABS-B-A\n", "ABS curve B in Air"},
        {"EXCLUDE ABS-B-A\n", "No SN-curves selected"},
        {"END\n", "# "},
        {exit, "saved and closed."}},
       {0, {}, {}, {"PRINT SN-CURVE ( ONLY ABS-B-A )\n"}, {"\n(\n"}}},
  };
  const std::string prints = "PRINT RUN-OVERVIEW ALL\nDEFINE FATIGUE-CONSTANTS ;\n" + exit;
  int n = 0;
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "J" + std::to_string(++n);
    const Session s = c.steps.empty() ? run_file(name, c.lines) : run_at_terminal(name, c.lines, c.steps);
    check(s, c.expect);
    const Session after = run_file(name, prints, "OLD");
    ASSERT_FALSE(overview_of(after.out).empty()) << after.out;
    const Session replay = run_file("R" + name, s.journal);
    EXPECT_EQ(replay.code, 0) << s.journal << "----\n" << replay.out;
    const Session replayed = run_file("R" + name, prints, "OLD");
    EXPECT_EQ(overview_of(replayed.out), overview_of(after.out)) << s.journal;
    EXPECT_EQ(constants_of(replayed.journal), constants_of(after.journal)) << s.journal;
  }
}

// /STATUS=UNKNOWN makes the model database when there is none and reopens
// it when it is there.
TEST_F(LineDialogProcess, StatusUnknownMakesOrReopensTheDatabase) {
  const Session made = run_file("U", kOpen + "FILE EXIT\n", "UNKNOWN");
  check(made, {0, {"Superelement DECK transferred", "saved and closed."}, {"does not match"}, {"FILE TRANSFER 1 DECK"}, {}});
  const Session reopened = run_file("U", "PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n", "unknown");
  // The nodes of the transferred superelement are there at the start.
  check(reopened, {0, {"Number of Nodes......... :    595\n", kRunsPrinted}, {"does not match", "transferred"}, {}, {}});
  EXPECT_FALSE(fs::exists(dir / "U.mod.bak")) << "reopened, not made again";
}

// OK in Select > Elements with no element name journals nothing; a name
// given journals its line; the journal replays in line mode.
TEST_F(LineDialogProcess, AWindowsSelectionActionGivenNoObjectIsNotJournalled) {
  const auto fill = [](const std::string& label, const std::string& text) {
    return "click label:\"" + label + "\"\nkey Home\nkey Shift+End\nkey Delete\ntype label:\"" + label + "\" \"" + text +
           "\"\n";
  };
  const std::string script = "menu \"File>Open...\"\n" + fill("Prefix", "./") + fill("Name", "EXAMPLE") +
                             fill("Loadset", "WAVES") + "click \"  OK  \"\nmenu \"File>Transfer...\"\n" +
                             fill("Superelement", "1") + fill("Name", "DECK") +
                             "click \"  OK  \"\n"
                             "menu \"Select>Elements...\"\nclick \"Include\"\nclick \"  OK  \"\n"
                             "menu \"Select>Elements...\"\n" +
                             fill("Element Name", "101") + "click \"Include\"\nclick \"  OK  \"\nmenu \"File>Exit\"\n";
  spit(dir / "script.txt", script);
  const std::string cmd = "cd " + dir.string() + " && env -u DISPLAY KELDAR_EVENT_SCRIPT=script.txt '" + KELDAR_EXE +
                          "' /INTERFACE=WINDOWS /PREFIX=./ /NAME=W /STATUS=NEW < /dev/null > W.out 2>&1";
  const int rc = std::system(cmd.c_str());
  const Session win = finished("W", WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir / "W.out"));
  check(win, {0, {"Element Name is not specified."}, {}, {"SELECT ELEMENTS INCLUDE 101\nFILE EXIT\n"}, {"' '"}});
  // The journal replayed in line mode on a new database.
  fs::create_directories(dir / "replay");
  fs::copy_file(dir / "EXAMPLE.KVN", dir / "replay" / "EXAMPLE.KVN");
  fs::copy_file(dir / "W.JNL", dir / "replay" / "c.jnl");
  const fs::path here = dir;
  dir = here / "replay";
  const Session replay = run_file("R", "");
  dir = here;
  check(replay, {0, {"saved and closed."}, {"INPUT FILE ERROR"}, {"SELECT ELEMENTS INCLUDE 101"}, {}});
}

}  // namespace
