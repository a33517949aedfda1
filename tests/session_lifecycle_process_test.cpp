// Process tests of how a session keeps its work: one session at a time on a
// model database, the save after every command (a kill after a completed
// run keeps the run), SIGINT at a terminal, SIGTERM and SIGHUP, a database
// whose rollback journal cannot be made, numbered journal backups, the
// opening after a rollback, the scratch files, and the last save kept
// through a file-size limit, a kill inside FILE TRANSFER and a new
// database's start that ended before its first save, and the refusal of a
// damaged journal or database. Each test works on the bundled example's
// results file in a directory of its own, with the example's command file
// up to its runs as the model's set-up.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& name) {
  std::ifstream f(name);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void writeFile(const std::string& name, const std::string& text) {
  std::ofstream f(name);
  f << text;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The run that these tests make: all 228 elements, long enough (seconds) to
// be interrupted.
constexpr const char* kSelectAll =
    "SELECT VOLUME INCLUDE -10000 10000 -10000 10000 -10000 10000\n"
    "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\n";
std::string runCommand(const std::string& name) {
  return "RUN FATIGUE-CHECK " + name + " 'kept' ELEMENT-FATIGUE-CHECK YES NO NO\n";
}

// A keldar process whose standard input is a pipe (or a terminal) that the
// test writes, and whose output it reads.
struct Session {
  pid_t pid = -1;
  int in = -1, out = -1;
  std::string text;

  // Types a command that prints, and waits for its end: every command
  // typed before it has been carried out and saved.
  bool settle() {
    const std::size_t at = text.size();
    type("PRINT RUN-OVERVIEW RUNS\n");
    return waitFor("Print Run Overview Runs finished", at);
  }
  void type(const std::string& line) {
    ASSERT_EQ(::write(in, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }
  // Reads the output until it holds `what` (counted from `from`), up to a
  // time-out; false on time-out or end.
  bool waitFor(const std::string& what, std::size_t from = 0, int seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (text.find(what, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      pollfd p{out, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(out, buf, sizeof buf);
      if (n <= 0) return text.find(what, from) != std::string::npos;
      text.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }
  // Closes the input, reads the rest and waits: the exit code, or 1000 +
  // the signal that ended it.
  int finish() {
    if (in >= 0 && in != out) ::close(in);
    in = -1;
    waitFor("\x01never", 0, 60);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }
};

class SessionLifecycle : public ::testing::Test {
 protected:
  std::string dir, tmp;
  // The file-size limit of the sessions started (RLIMIT_FSIZE), none when 0.
  rlim_t file_limit = 0;

  void SetUp() override {
    std::string t = ::testing::TempDir();
    if (t.empty() || t.back() != '/') t += '/';
    t += "lifecycle_XXXXXX";
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back('\0');
    ASSERT_NE(::mkdtemp(buf.data()), nullptr);
    dir = buf.data();
    tmp = dir + "/tmp";
    fs::create_directory(tmp);
    fs::copy_file(KELDAR_EXAMPLE_KVN, dir + "/EXAMPLE.KVN");
    // The example's set-up: everything before its first run.
    std::ifstream in(std::string(KELDAR_EXAMPLES) + "/example.jnl");
    std::string line, setup;
    while (std::getline(in, line) && line.rfind("RUN FATIGUE-CHECK", 0) != 0)
      if (line.rfind("%", 0) != 0) setup += line + "\n";
    writeFile(path("setup.jnl"), setup + kSelectAll + "FILE EXIT\n");
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }

  std::vector<std::string> args(const std::string& status, const std::string& name = "M") const {
    return {KELDAR_EXE, "/INTERFACE=LINE", "/PREFIX=./", "/NAME=" + name, "/STATUS=" + status};
  }

  // Runs keldar to its end with standard input from /dev/null; the output
  // in `out`, the exit code returned.
  int run(std::vector<std::string> a, const std::string& commands, std::string& out) {
    if (!commands.empty()) {
      writeFile(path("c.jnl"), commands);
      a.push_back("/COMMAND-FILE=c.jnl");
    }
    Session s = start(a, false, true);
    const int rc = s.finish();
    out = s.text;
    return rc;
  }
  std::string runOk(std::vector<std::string> a, const std::string& commands) {
    std::string out;
    EXPECT_EQ(run(std::move(a), commands, out), 0) << out;
    return out;
  }
  void setUpModel() { runOk(args("NEW"), "@setup.jnl\n"); }
  // The runs that the database holds, as its run overview prints them.
  std::string overview() { return runOk(args("OLD"), "PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n"); }

  // Run R9 completed, then run R10 under way in the session; the output's
  // length when R10 was typed in `at`.
  void runUnderWay(Session& s, std::size_t& at) {
    s.type(runCommand("R9"));
    ASSERT_TRUE(s.waitFor("Run R9 completed")) << s.text;
    at = s.text.size();
    s.type(runCommand("R10"));
    ASSERT_TRUE(s.waitFor("elements to be checked", at)) << s.text;
  }

  // Starts keldar in the test's directory with TMPDIR its own folder, its
  // input a pipe, a terminal (`pty`) or /dev/null (`null_input`).
  Session start(const std::vector<std::string>& a, bool pty, bool null_input = false) {
    Session s;
    int to_child[2] = {-1, -1}, from_child[2] = {-1, -1};
    int master = -1;
    if (pty) {
      s.pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    } else {
      EXPECT_EQ(::pipe(to_child), 0);
      EXPECT_EQ(::pipe(from_child), 0);
      s.pid = ::fork();
    }
    if (s.pid == 0) {
      if (!pty) {
        ::dup2(null_input ? ::open("/dev/null", O_RDONLY) : to_child[0], 0);
        ::dup2(from_child[1], 1);
        ::dup2(from_child[1], 2);
        ::close(to_child[1]);
        ::close(from_child[0]);
      }
      if (::chdir(dir.c_str()) != 0) _exit(127);
      if (file_limit != 0) {
        const rlimit lim{file_limit, file_limit};
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(127);
        ::signal(SIGXFSZ, SIG_DFL);
      }
      ::setenv("TMPDIR", tmp.c_str(), 1);
      std::vector<char*> argv;
      for (const std::string& x : a) argv.push_back(const_cast<char*>(x.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      _exit(127);
    }
    if (pty) {
      s.in = s.out = master;
    } else {
      ::close(to_child[0]);
      ::close(from_child[1]);
      s.in = to_child[1];
      s.out = from_child[0];
      if (null_input) {
        ::close(s.in);
        s.in = -1;
      }
    }
    return s;
  }
};

TEST_F(SessionLifecycle, ASecondSessionOnADatabaseInUseIsRefusedAndTheFirstKeepsItsWork) {
  setUpModel();
  Session a = start(args("OLD"), false);
  a.type(runCommand("FIRST"));
  ASSERT_TRUE(a.waitFor("Run FIRST completed")) << a.text;
  ASSERT_TRUE(a.settle()) << a.text;
  for (const char* status : {"OLD", "NEW"}) {
    std::string out;
    EXPECT_EQ(run(args(status), runCommand("SECOND") + "FILE EXIT\n", out), 1) << status << out;
    EXPECT_NE(out.find("./M.mod"), std::string::npos) << out;
    EXPECT_NE(out.find("IN USE by another session"), std::string::npos) << out;
    EXPECT_EQ(out.find("Run SECOND completed"), std::string::npos) << out;
  }
  a.type("FILE EXIT\n");
  EXPECT_EQ(a.finish(), 0) << a.text;
  // The refused NEW start moved nothing aside.
  EXPECT_FALSE(fs::exists(path("M.mod.bak.1")));
  const std::string runs = overview();
  EXPECT_NE(runs.find("FIRST"), std::string::npos) << runs;
  EXPECT_EQ(runs.find("SECOND"), std::string::npos) << runs;
  EXPECT_EQ(count(readFile(path("M.JNL")), "SECOND"), 0);
}

TEST_F(SessionLifecycle, AKillAfterACompletedRunKeepsTheRun) {
  setUpModel();
  Session s = start(args("OLD"), false);
  s.type(runCommand("R9"));
  ASSERT_TRUE(s.waitFor("Run R9 completed")) << s.text;
  ASSERT_TRUE(s.settle()) << s.text;
  ::kill(s.pid, SIGKILL);
  EXPECT_EQ(s.finish(), 1000 + SIGKILL);
  const std::string runs = overview();
  EXPECT_NE(runs.find("R9"), std::string::npos) << runs;
}

TEST_F(SessionLifecycle, SigtermAndSighupWindUpWithTheLastCompletedCommandSaved) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    setUpModel();
    Session s = start(args("OLD"), false);
    // A second run is under way when the signal comes: it is not kept.
    std::size_t at = 0;
    runUnderWay(s, at);
    if (HasFatalFailure()) return;
    ::kill(s.pid, sig);
    EXPECT_EQ(s.finish(), 128 + sig) << s.text;
    EXPECT_NE(s.text.find("received: the session ends"), std::string::npos) << s.text;
    EXPECT_NE(readFile(path("M.JNL")).find("Closed"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(tmp));
    const std::string runs = overview();
    EXPECT_NE(runs.find("R9"), std::string::npos) << runs;
    EXPECT_EQ(runs.find("R10"), std::string::npos) << runs;
    EXPECT_EQ(runs.find("NOT BEEN CLOSED"), std::string::npos) << runs;
  }
}

TEST_F(SessionLifecycle, CtrlCAtATerminalStopsTheRunAndGivesThePromptBack) {
  setUpModel();
  Session s = start(args("OLD"), true);
  std::size_t at = 0;
  runUnderWay(s, at);
  if (HasFatalFailure()) return;
  ::kill(s.pid, SIGINT);
  ASSERT_TRUE(s.waitFor("The fatigue check was interrupted.", at)) << s.text;
  // The session goes on: a command typed now is carried out.
  const std::size_t later = s.text.size();
  s.type("PRINT RUN-OVERVIEW RUNS\n");
  ASSERT_TRUE(s.waitFor("R9", later)) << s.text;
  s.type("FILE EXIT\n");
  EXPECT_EQ(s.finish(), 0) << s.text;
  const std::string runs = overview();
  EXPECT_NE(runs.find("R9"), std::string::npos) << runs;
  EXPECT_EQ(runs.find("R10 "), std::string::npos) << runs;
}

// A run by rainflow counting of simulated histories (2^20 steps a sea
// state: a point takes minutes) answers a signal as the closed-form run
// does: SIGTERM ends the session, Ctrl-C at a terminal gives the prompt
// back, and the run is not kept. The wait is bounded only so that a run
// deaf to the signal fails the test instead of hanging it.
TEST_F(SessionLifecycle, ARainflowRunEndsAtASignalAndIsNotKept) {
  const struct {
    int sig;
    bool pty;
  } cases[] = {{SIGTERM, false}, {SIGINT, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sig);
    setUpModel();
    Session s = start(args("OLD"), c.pty);
    s.type("DEFINE RAINFLOW-COUNTING ON 0.2 20 ;\n" + runCommand("R10"));
    ASSERT_TRUE(s.waitFor("Performing fatigue check")) << s.text;
    // The signal comes while the first points are checked.
    s.waitFor("\x01never", 0, 2);
    const std::size_t at = s.text.size();
    ::kill(s.pid, c.sig);
    if (c.pty) {
      EXPECT_TRUE(s.waitFor("The fatigue check was interrupted.", at, 30)) << s.text;
      s.type("FILE EXIT\n");
    }
    // Ended within the bound, or killed and failed.
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (::waitpid(s.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) {
        ::kill(s.pid, SIGKILL);
        ::waitpid(s.pid, &status, 0);
        ADD_FAILURE() << "the run did not answer the signal:\n" << s.text;
        break;
      }
      s.waitFor("\x01never", 0, 1);
    }
    ::close(s.out);
    if (!c.pty) ::close(s.in);
    EXPECT_TRUE(WIFEXITED(status)) << s.text;
    EXPECT_EQ(WEXITSTATUS(status), c.pty ? 0 : 128 + c.sig) << s.text;
    const std::string runs = overview();
    EXPECT_EQ(runs.find("R10 "), std::string::npos) << runs;
    EXPECT_EQ(runs.find("NOT BEEN CLOSED"), std::string::npos) << runs;
  }
}

// Ctrl-C at a terminal inside a dialog aborts the command and gives the
// prompt back; at the empty prompt a second Ctrl-C within two seconds of
// the last ends the session as SIGINT, with the completed commands saved.
TEST_F(SessionLifecycle, CtrlCAtAPromptAbortsTheDialogAndTwiceEndsTheSession) {
  setUpModel();
  Session s = start(args("OLD"), true);
  s.type("CREATE SN-CURVE X1 LOGA\n");
  ASSERT_TRUE(s.waitFor("Description?")) << s.text;
  std::size_t at = s.text.size();
  s.type("\x03");
  ASSERT_TRUE(s.waitFor("Interrupted: the command is aborted.", at)) << s.text;
  at = s.text.size();
  s.type("CREATE SN-CURVE X2 LOGA 'kept' 3 12.164 7 ALIGNED-WITH-FIRST\n");
  ASSERT_TRUE(s.waitFor("SN-curve X2 created", at)) << s.text;
  // The prompt looked for is the one after the command's report: the one
  // before it may come after the abort's message was seen, and a Ctrl-C
  // typed then would reach the command, not the prompt.
  at = s.text.find("SN-curve X2 created", at);
  // Each Ctrl-C at the prompt that does not end the session says how to;
  // the load of the machine may part two of them by more than two seconds.
  bool ended = false;
  for (int tries = 0; tries < 20 && !ended; ++tries) {
    ASSERT_TRUE(s.waitFor("\n# ", at)) << s.text;  // the prompt waits for a line
    at = s.text.size();
    s.type("\x03");
    if (!s.waitFor("a second Ctrl-C within two seconds ends the session.", at, 10))
      ended = s.text.find("SIGINT received: the session ends.", at) != std::string::npos;
  }
  ASSERT_TRUE(ended) << s.text;
  EXPECT_EQ(s.finish(), 130) << s.text;
  EXPECT_EQ(s.text.find("END OF INPUT"), std::string::npos) << s.text;
  const std::string journal = readFile(path("M.JNL"));
  EXPECT_NE(journal.find("CREATE SN-CURVE X2"), std::string::npos) << journal;
  EXPECT_EQ(journal.find("CREATE SN-CURVE X1"), std::string::npos) << journal;
  EXPECT_NE(journal.rfind("Closed"), std::string::npos) << journal;
  std::string out;
  EXPECT_EQ(run(args("OLD"), "PRINT SN-CURVE X2\nFILE EXIT\n", out), 0) << out;
  EXPECT_NE(out.find("kept"), std::string::npos) << out;
  EXPECT_EQ(out.find("NOT BEEN CLOSED"), std::string::npos) << out;
}

TEST_F(SessionLifecycle, ADatabaseWhoseJournalCannotBeMadeIsRefusedAtStart) {
  setUpModel();
  // The journal's name leads into a folder that does not exist: it cannot
  // be made, for root too.
  fs::create_symlink("missing-folder/journal", path("M.mod.dsjournal"));
  std::string out;
  EXPECT_EQ(run(args("OLD"), runCommand("R9") + "FILE EXIT\n", out), 1) << out;
  EXPECT_NE(out.find("Failed to MAKE the journal"), std::string::npos) << out;
  EXPECT_NE(out.find("M.mod.dsjournal"), std::string::npos) << out;
  // The system's words, then its number; the database in words, then the
  // step's status.
  EXPECT_NE(out.find("No such file or directory (system error 2)"), std::string::npos) << out;
  const std::size_t words = out.find("M.mod could not be opened."), step = out.find("(DSDBFO ended with status -120)");
  EXPECT_TRUE(words != std::string::npos && step != std::string::npos && words < step) << out;
  EXPECT_EQ(out.find("Run R9 completed"), std::string::npos) << out;
  fs::remove(path("M.mod.dsjournal"));
  EXPECT_EQ(overview().find("NOT BEEN CLOSED"), std::string::npos);
}

TEST_F(SessionLifecycle, ADatabaseInAFolderThatCannotBeWrittenIsRefusedAtStart) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes any folder";
  setUpModel();
  fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  std::string out;
  EXPECT_EQ(run(args("OLD"), runCommand("R9") + "FILE EXIT\n", out), 1) << out;
  EXPECT_NE(out.find("Failed to MAKE the journal"), std::string::npos) << out;
}

TEST_F(SessionLifecycle, EveryNewStartKeepsTheEarlierJournals) {
  for (int n = 1; n <= 3; ++n) runOk(args("NEW"), "% start " + std::to_string(n) + "\nFILE EXIT\n");
  EXPECT_TRUE(fs::exists(path("M.mod.bak")));
  EXPECT_TRUE(fs::exists(path("M.mod.bak.1")));
  EXPECT_NE(readFile(path("M.JNL.bak")).find("start 2"), std::string::npos);
  EXPECT_NE(readFile(path("M.JNL.bak.1")).find("start 1"), std::string::npos);
  EXPECT_NE(readFile(path("M.JNL")).find("start 3"), std::string::npos);
}

TEST_F(SessionLifecycle, AfterAnUnclosedUseTheNextOpeningsAreClean) {
  setUpModel();
  // A session killed half-way through a run leaves its journal behind.
  Session s = start(args("OLD"), false);
  std::size_t at = 0;
  runUnderWay(s, at);
  if (HasFatalFailure()) return;
  ::kill(s.pid, SIGKILL);
  s.finish();
  // Reported once (with the rollback when saved pages had been overwritten),
  // then the opening counts as closed.
  const std::string first = overview();
  EXPECT_EQ(count(first, "NOT BEEN CLOSED"), 1) << first;
  EXPECT_NE(first.find("R9"), std::string::npos) << first;
  const std::string second = overview();
  EXPECT_EQ(second.find("NOT BEEN CLOSED"), std::string::npos) << second;
  EXPECT_EQ(second.find("RETURNED"), std::string::npos) << second;
}

// A file-size limit below what a session writes: the write fails (no end
// by SIGXFSZ), a failed save ends the session as SAVE FAILED and a failed
// run as a failed command, and the database reopens as its last save.
TEST_F(SessionLifecycle, AFileSizeLimitIsAFailedWriteAndKeepsTheLastSave) {
  setUpModel();
  const auto size = static_cast<rlim_t>(fs::file_size(path("M.mod")));
  fs::copy_file(path("M.mod"), path("saved.mod"));
  struct Case {
    const char* what;
    rlim_t limit;
    std::string commands;
    int exit_code;
    const char* said;
  } cases[] = {
      // The save rewrites records near the end of the file.
      {"save", size - 4 * 16384, "CREATE SN-CURVE X9 LOGA 'limit' 3 12.164 7 ALIGNED-WITH-FIRST\nFILE EXIT\n", 6,
       "SAVE FAILED"},
      // The run's results need new records past the end.
      {"run", size + 16384, runCommand("R9") + "FILE EXIT\n", 5, "Run attempt R9 failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::copy_file(path("saved.mod"), path("M.mod"), fs::copy_options::overwrite_existing);
    file_limit = c.limit;
    std::string out;
    const int rc = run(args("OLD"), c.commands, out);
    file_limit = 0;
    EXPECT_EQ(rc, c.exit_code) << out;
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    EXPECT_NE(out.find("Failed to "), std::string::npos) << out;
    EXPECT_EQ(out.find("Failed to READ"), std::string::npos) << out;
    // Nothing of the session is kept: the curve and the run can be made
    // again in full.
    const std::string again =
        runOk(args("OLD"), "CREATE SN-CURVE X9 LOGA 'again' 3 12.164 7 ALIGNED-WITH-FIRST\nPRINT RUN-OVERVIEW RUNS\n"
                           "FILE EXIT\n");
    EXPECT_EQ(again.find("PROGRAMMING ERROR"), std::string::npos) << again;
    EXPECT_NE(again.find("No runs are executed"), std::string::npos) << again;
  }
}

// A session killed at several moments of FILE TRANSFER (as its writes reach
// the file): the database reopens as its last save, FILE TRANSFER works
// again, and the file ends no larger than after a transfer that was never
// interrupted.
TEST_F(SessionLifecycle, AKillInsideFileTransferLeavesATransferThatWorksAgain) {
  const std::string transfer = "FILE OPEN ./ EXAMPLE WAVES\nFILE TRANSFER 1 DECK\n";
  runOk(args("NEW"), "FILE EXIT\n");
  fs::copy_file(path("M.mod"), path("empty.mod"));
  const auto base = fs::file_size(path("M.mod"));
  const std::string clean = runOk(args("OLD"), transfer + "FILE EXIT\n");
  ASSERT_NE(clean.find("Superelement DECK transferred"), std::string::npos) << clean;
  const auto full = fs::file_size(path("M.mod"));
  ASSERT_GT(full, base);
  for (int k = 0; k < 5; ++k) {
    const auto at = base + (full - base) * static_cast<std::uintmax_t>(k) / 5 + 1;
    SCOPED_TRACE("killed at " + std::to_string(at) + " bytes");
    fs::copy_file(path("empty.mod"), path("M.mod"), fs::copy_options::overwrite_existing);
    fs::remove(path("M.mod.dsjournal"));
    Session s = start(args("OLD"), false);
    s.type(transfer);
    // Waits until the transfer's writes have made the file this large.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::error_code ec;
    while (fs::file_size(path("M.mod"), ec) < at && std::chrono::steady_clock::now() < end &&
           ::waitpid(s.pid, nullptr, WNOHANG) == 0)
      ::usleep(200);
    ::kill(s.pid, SIGKILL);
    s.finish();
    const bool completed = s.text.find("Superelement DECK transferred") != std::string::npos;
    std::string out;
    const int rc = run(args("OLD"), transfer + "FILE EXIT\n", out);
    EXPECT_EQ(out.find("PROGRAMMING ERROR"), std::string::npos) << out;
    if (completed) {
      EXPECT_NE(out.find("holds one model only"), std::string::npos) << out;
    } else {
      EXPECT_EQ(rc, 0) << out;
      EXPECT_NE(out.find("Superelement DECK transferred"), std::string::npos) << out;
    }
    EXPECT_LE(fs::file_size(path("M.mod")), full);
  }
}

// A new database whose start ended before its first save (a file-size
// limit, a kill): the next start says plainly that it was never saved, and
// a start as NEW makes it.
TEST_F(SessionLifecycle, ANewDatabaseStoppedBeforeItsFirstSaveIsToldPlainly) {
  for (const rlim_t limit : {rlim_t{20 * 1024}, rlim_t{100 * 1024}, rlim_t{300 * 1024}}) {
    SCOPED_TRACE(limit);
    std::string out;
    file_limit = limit;
    const int first = run(args("NEW"), "FILE EXIT\n", out);
    file_limit = 0;
    EXPECT_EQ(first, 1) << out;
    EXPECT_EQ(run(args("OLD"), "FILE EXIT\n", out), 1) << out;
    EXPECT_NE(out.find("was never saved"), std::string::npos) << out;
    EXPECT_NE(out.find("/STATUS=NEW"), std::string::npos) << out;
    EXPECT_EQ(out.find("PROGRAMMING ERROR"), std::string::npos) << out;
    EXPECT_EQ(out.find("not a DATABASE file"), std::string::npos) << out;
    runOk(args("NEW"), "FILE EXIT\n");
    runOk(args("OLD"), "FILE EXIT\n");
  }
  // Killed as soon as the file is there.
  fs::remove(path("M.mod"));
  Session s = start(args("NEW"), false);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::error_code ec;
  while (!fs::exists(path("M.mod"), ec) && std::chrono::steady_clock::now() < end) ::usleep(100);
  ::kill(s.pid, SIGKILL);
  s.finish();
  std::string out;
  const int rc = run(args("OLD"), "FILE EXIT\n", out);
  EXPECT_EQ(out.find("PROGRAMMING ERROR"), std::string::npos) << out;
  if (rc != 0) {
    EXPECT_NE(out.find("was never saved"), std::string::npos) << out;
  }
}

// A rollback journal that does not check (here one cut inside its header)
// refuses the start plainly, with the database and the journal left exactly
// as found; moved away, the database opens as it stands.
TEST_F(SessionLifecycle, ADamagedJournalRefusesTheStartAndLeavesBothFilesAsFound) {
  setUpModel();
  const std::string saved = readFile(path("M.mod")), journal(300, 'x');
  writeFile(path("M.mod.dsjournal"), journal);
  std::string out;
  EXPECT_EQ(run(args("OLD"), "FILE EXIT\n", out), 1) << out;
  EXPECT_NE(out.find("its journal is DAMAGED"), std::string::npos) << out;
  EXPECT_NE(out.find("./M.mod.dsjournal"), std::string::npos) << out;
  EXPECT_NE(out.find("left exactly as found"), std::string::npos) << out;
  EXPECT_EQ(out.find("INCOMPLETE"), std::string::npos) << out;
  EXPECT_EQ(readFile(path("M.mod")), saved);
  EXPECT_EQ(readFile(path("M.mod.dsjournal")), journal);
  fs::rename(path("M.mod.dsjournal"), path("damaged.dsjournal"));
  runOk(args("OLD"), "FILE EXIT\n");
}

// A saved database damaged from outside is never called one that was never
// saved: its first page zeroed, cut inside it, the file cut short
// elsewhere, or a page that its directories use zeroed, is said to be
// damaged, left as it is (no opening counted, no dump, no journal), and the
// start ends.
TEST_F(SessionLifecycle, ADamagedDatabaseIsToldFromOneNeverSaved) {
  setUpModel();
  const std::string saved = readFile(path("M.mod"));
  ASSERT_GT(saved.size(), 144u * 16384);
  struct Case {
    const char* name;
    size_t zero, keep;  // bytes zeroed from the start; bytes kept (0: all)
    size_t page;        // a page zeroed past the first (0: none)
    const char* why;    // the reason said (nullptr: any)
  } cases[] = {
      {"first page zeroed", 16384, 0, 0, nullptr},
      {"cut inside the first page", 0, 10000, 0, nullptr},
      {"cut to half its pages", 0, saved.size() / 16384 / 2 * 16384, 0, nullptr},
      {"a page of the first directory's descriptors zeroed", 0, 0, 2, nullptr},
      {"a page of the first directory zeroed", 0, 0, 6, nullptr},
      {"a page of the model's directory zeroed", 0, 0, 60, nullptr},
      {"a page of records that the opening reads zeroed", 0, 0, 24, nullptr},
      // Rows of the first directory: what a saved database always holds.
      {"the table of sessions zeroed", 0, 0, 23, "its table of sessions cannot be read as it was saved."},
      {"the text settings zeroed", 0, 0, 25, "its first directory does not hold the current superelement."},
      {"a page of the current selection's rows zeroed", 0, 0, 35,
       "the superelement or loadset that it selects is not in its own tables."},
      {"another page of the current selection's rows zeroed", 0, 0, 143,
       "the superelement or loadset that it selects is not in its own tables."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string b = saved;
    std::fill_n(b.begin(), c.zero, '\0');
    if (c.keep > 0) b.resize(c.keep);
    if (c.page > 0) std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(c.page * 16384), 16384, '\0');
    writeFile(path("M.mod"), b);
    std::string out;
    EXPECT_EQ(run(args("OLD"), "FILE EXIT\n", out), 1) << out;
    EXPECT_NE(out.find("The model database ./M.mod is damaged:"), std::string::npos) << out;
    EXPECT_NE(out.find("restore it from a copy"), std::string::npos) << out;
    if (c.why) {
      EXPECT_NE(out.find(c.why), std::string::npos) << out;
    }
    EXPECT_EQ(out.find("could not be opened"), std::string::npos) << out;
    EXPECT_EQ(out.find("never saved"), std::string::npos) << out;
    EXPECT_EQ(out.find("PROGRAMMING ERROR"), std::string::npos) << out;
    EXPECT_EQ(readFile(path("M.mod")), b);
    EXPECT_FALSE(fs::exists(path("dsdump.dmp")));
    EXPECT_FALSE(fs::exists(path("M.mod.dsjournal")));
  }
  writeFile(path("M.mod"), saved);
  runOk(args("OLD"), "FILE EXIT\n");
}

// Damage that the session finds only after the opening (records that the
// model's tables lead to zeroed) is the file's damage, not a programming
// error: said so, no dump, and the session ends at its last save, the file
// written no more than a session that ends at its last save writes it.
TEST_F(SessionLifecycle, DamageFoundAfterTheOpeningEndsTheSessionAtItsLastSave) {
  setUpModel();
  const std::string saved = readFile(path("M.mod"));
  constexpr size_t kPage = 16384;
  const auto changed_pages = [&](const std::string& from, const std::string& to) {
    std::set<size_t> pages;
    for (size_t i = 0; i < std::min(from.size(), to.size()); ++i)
      if (from[i] != to[i]) pages.insert(i / kPage);
    return pages;
  };
  // What a session that ends at its last save writes.
  std::string out;
  EXPECT_NE(run(args("OLD"), "NO-SUCH-COMMAND\n", out), 0) << out;
  const std::set<size_t> written = changed_pages(saved, readFile(path("M.mod")));
  for (const std::vector<size_t>& zeroed : {std::vector<size_t>{26}, std::vector<size_t>{33},
                                           std::vector<size_t>{26, 27, 28, 29, 33}}) {
    SCOPED_TRACE(::testing::PrintToString(zeroed));
    std::string b = saved;
    for (size_t p : zeroed) std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(p * kPage), kPage, '\0');
    writeFile(path("M.mod"), b);
    EXPECT_EQ(run(args("OLD"), "FILE EXIT\n", out), 1) << out;
    EXPECT_NE(out.find("The model database ./M.mod is damaged:"), std::string::npos) << out;
    EXPECT_NE(out.find("The session ends and the file keeps its last save: restore it from a copy."),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("PROGRAMMING ERROR"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(path("dsdump.dmp")));
    EXPECT_FALSE(fs::exists(path("M.mod.dsjournal")));
    const std::string after = readFile(path("M.mod"));
    EXPECT_EQ(after.size(), b.size());
    for (size_t p : changed_pages(b, after)) EXPECT_TRUE(written.count(p)) << "page " << p << " written";
  }
  writeFile(path("M.mod"), saved);
  runOk(args("OLD"), "FILE EXIT\n");
}

TEST_F(SessionLifecycle, NoScratchFileOutlivesTheSession) {
  setUpModel();
  EXPECT_TRUE(fs::is_empty(tmp));
  std::string out;
  // An end on a refused command.
  EXPECT_NE(run(args("OLD"), "NO-SUCH-COMMAND\n", out), 0) << out;
  EXPECT_TRUE(fs::is_empty(tmp));
  Session s = start(args("OLD"), false);
  s.type("PRINT RUN-OVERVIEW RUNS\n");
  ASSERT_TRUE(s.waitFor("Print Run Overview Runs finished")) << s.text;
  ::kill(s.pid, SIGTERM);
  EXPECT_EQ(s.finish(), 128 + SIGTERM) << s.text;
  EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
