// Whole sessions of the real program over the built-in menus: each input is
// the standard input of one keldar session on a copy of the example's model
// database (made once per process by the example's own command file), run
// as a child process built with the same sanitizers. After each session the
// database is reopened by a second session that prints the runs.
//
// A fault is:
//   - a session or reopen ended by a signal other than the ones this harness
//     sends (a crash, an abort), or by a sanitizer report;
//   - an exit code outside the documented list (kAllowedExits);
//   - a fatal error ("FATAL" in the output) in either session;
//   - a reopen that does not end normally (exit code 0): a saved database
//     always reopens;
//   - a session made only of print commands (or comments, empty lines and
//     "..") after which the runs print differently: a print changes nothing
//     stored.
// A session that runs past its time or writes past its output limit is
// stopped and not judged (a LOOP may legitimately run long); its database
// must still reopen.
//
// The fuzzer's coverage sees only this harness, not the child, so the
// sessions' own output guides it instead: every distinct output line (its
// digits left out, so that values do not count as new) and the exit code
// mark a counter that the fuzzer reads as coverage. An input that makes the
// program say something new is kept and mutated further.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The documented exit codes of a session (README, "Exit codes").
constexpr int kAllowedExits[] = {0, 1, 2, 3, 4, 5, 6, 129, 130, 143};
// Exit codes the children's sanitizers are told to use.
constexpr int kAsanExit = 86;
constexpr int kUbsanExit = 87;

constexpr std::chrono::milliseconds kSessionTime{4500};
constexpr std::chrono::milliseconds kReopenTime{4000};
constexpr rlim_t kOutputLimit = 32u << 20;

// Counters the fuzzer reads as extra coverage.
extern "C" {
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t g_output_counters[1 << 14];
}

std::string g_root;      // the scratch directory of this process
std::string g_base;      // the example's pristine files
std::string g_work;      // one session's scratch directory
std::string g_baseline;  // the runs print of the pristine database

[[noreturn]] void fault(const std::string& what, const std::string& log = "") {
  std::fprintf(stderr, "fuzz_sessions: %s\n", what.c_str());
  if (!log.empty()) {
    const std::size_t keep = 6000;
    const std::string tail = log.size() > keep ? log.substr(log.size() - keep) : log;
    std::fprintf(stderr, "---- output (tail) ----\n%s\n-----------------------\n", tail.c_str());
  }
  std::abort();
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) fault("cannot write " + path);
}

struct Outcome {
  enum Kind { Exited, Signalled, Stopped } kind = Exited;
  int code = 0;  // exit code or signal
  std::string output;
};

// Runs keldar in `dir` with `input` as its standard input and `args`;
// stops it after `limit`.
Outcome run_keldar(const std::string& dir, const std::string& input_path,
                   const std::vector<std::string>& args, std::chrono::milliseconds limit) {
  const std::string out_path = dir + "/.session-output";
  const pid_t pid = fork();
  if (pid < 0) fault("fork failed");
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    const int in = open(input_path.c_str(), O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) _exit(121);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    close(in);
    close(out);
    setpgid(0, 0);
    rlimit fsize{kOutputLimit, kOutputLimit};
    setrlimit(RLIMIT_FSIZE, &fsize);
    std::vector<std::string> all{KELDAR_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(KELDAR_EXE, argv.data());
    _exit(122);
  }
  Outcome o;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  bool stopped = false;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) fault("waitpid failed");
    if (!stopped && std::chrono::steady_clock::now() > deadline) {
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      stopped = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  o.output = read_file(out_path);
  if (stopped) {
    o.kind = Outcome::Stopped;
  } else if (WIFSIGNALED(status)) {
    o.kind = WTERMSIG(status) == SIGXFSZ ? Outcome::Stopped : Outcome::Signalled;
    o.code = WTERMSIG(status);
  } else {
    o.code = WEXITSTATUS(status);
  }
  return o;
}

std::vector<std::string> session_args(const char* status) {
  return {"/INTERFACE=LINE", "/PREFIX=./", "/NAME=EXAMPLE", std::string("/STATUS=") + status};
}

// ECHOED: the input holds the word itself, which the program echoes in its
// messages, so the output's fatal-error word says nothing.
void judge(const Outcome& o, const std::string& what, bool echoed = false) {
  if (o.kind == Outcome::Signalled) fault(what + " ended by signal " + std::to_string(o.code), o.output);
  if (o.kind == Outcome::Stopped) return;
  if (o.code == kAsanExit || o.code == kUbsanExit) fault(what + ": sanitizer report", o.output);
  bool allowed = false;
  for (int c : kAllowedExits) allowed = allowed || c == o.code;
  if (!allowed) fault(what + " ended with undocumented exit code " + std::to_string(o.code), o.output);
  if (!echoed && o.output.find("FATAL") != std::string::npos) fault(what + " met a fatal error", o.output);
}

// The runs table of a "PRINT RUN-OVERVIEW RUNS" session.
std::string runs_table(const std::string& output) {
  const std::size_t a = output.find("Current selection of executed Runs");
  if (a == std::string::npos) return "";
  const std::size_t b = output.find("finished", a);
  return output.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Whether every line of the session is a print command, a comment, an
// empty line or "..": such a session changes nothing stored. Lines that
// start other commands inside ("#"), read files ("@"), run expressions or
// loops do not count as prints.
bool prints_only(std::string_view text) {
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    std::string_view l = std::string_view(line).substr(first);
    if (l.front() == '%') continue;
    if (l.rfind("..", 0) == 0 && l.find_first_not_of(". \t\r") == std::string_view::npos) continue;
    if (l.find_first_of("#@$!\\;:?") != std::string_view::npos) return false;
    if (upper(l).find("LOOP") != std::string::npos) return false;
    const std::string word = upper(l.substr(0, l.find_first_of(" \t\r")));
    if (word.size() < 2 || std::string_view("PRINT").substr(0, word.size()) != word) return false;
    // The words after PRINT choose among the prints; a value line of a
    // dialog could be anything, so only one-line prints count.
  }
  return true;
}

// Marks the counters of the output's lines and of the exit code.
void mark_output(const std::string& output, int code) {
  constexpr std::size_t n = sizeof g_output_counters;
  auto mark = [](uint64_t h) {
    uint8_t& c = g_output_counters[h % n];
    if (c < 255) ++c;
  };
  mark(0x9e3779b97f4a7c15ull * static_cast<uint64_t>(code + 1));
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the line without digits and blanks
    for (unsigned char c : line) {
      if (std::isdigit(c) || std::isspace(c)) continue;
      h = (h ^ c) * 1099511628211ull;
    }
    mark(h);
  }
}

void copy_base_to_work() {
  std::error_code ec;
  fs::remove_all(g_work, ec);
  fs::create_directories(g_work);
  for (const char* f : {"EXAMPLE.mod", "EXAMPLE.KVN", "EXAMPLE.JNL"})
    fs::copy_file(g_base + "/" + f, g_work + "/" + f, fs::copy_options::overwrite_existing);
}

std::string reopen_and_print(const std::string& dir, const std::string& what) {
  const std::string cmds = dir + "/.print-runs";
  write_file(cmds, "PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n");
  const Outcome o = run_keldar(dir, cmds, session_args("OLD"), kReopenTime);
  if (o.kind == Outcome::Stopped) fault(what + ": the reopen did not end in time", o.output);
  judge(o, what + ": the reopen");
  if (o.code != 0) fault(what + ": the database does not reopen (exit code " + std::to_string(o.code) + ")", o.output);
  return runs_table(o.output);
}

void run_setup_command(const std::vector<std::string>& argv, const std::string& dir) {
  const pid_t pid = fork();
  if (pid < 0) fault("fork failed");
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    execv(a[0], a.data());
    _exit(122);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fault("set-up command failed: " + argv[0]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The children report sanitizer faults with their own exit codes; leaks
  // of a program ending through its stop handler are not judged here.
  setenv("ASAN_OPTIONS", ("detect_leaks=0:exitcode=" + std::to_string(kAsanExit)).c_str(), 1);
  setenv("UBSAN_OPTIONS", ("halt_on_error=1:print_stacktrace=1:exitcode=" + std::to_string(kUbsanExit)).c_str(), 1);
  setenv("KELDAR_DS_PAGES", "2048", 1);
  unsetenv("KELDAR_SHELL_COMMANDS");
  char tmpl[] = "/tmp/fuzz_sessions_XXXXXX";
  if (!mkdtemp(tmpl)) fault("mkdtemp failed");
  const std::string root = tmpl;
  g_root = root;
  // The scratch directory goes with a normal end; a fault keeps it for a look.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_root, ec);
  });
  g_base = root + "/base";
  g_work = root + "/work";
  fs::create_directories(g_base);
  setenv("TMPDIR", root.c_str(), 1);
  // The example at 4 wave frequencies: the same model and check points as
  // the bundled example, with shorter runs.
  run_setup_command({KELDAR_EXAMPLE_GEN, "EXAMPLE", "1", "4", "direct"}, g_base);
  const Outcome made = run_keldar(g_base, "/dev/null",
                                  [] {
                                    std::vector<std::string> a = session_args("NEW");
                                    a.push_back(std::string("/COMMAND-FILE=") + KELDAR_EXAMPLE_JNL);
                                    return a;
                                  }(),
                                  std::chrono::milliseconds(120000));
  if (made.kind != Outcome::Exited || made.code != 0) fault("the example session failed", made.output);
  for (const char* f : {"EXAMPLE.KVF", "EXAMPLE.KVU", "TOEDmp.lis", "TOEPex.lis"}) fs::remove(g_base + "/" + f);
  copy_base_to_work();
  g_baseline = reopen_and_print(g_work, "the pristine database");
  if (g_baseline.find("R1") == std::string::npos) fault("the pristine database lists no runs");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos) return -1;
  copy_base_to_work();
  const std::string input = g_work + "/.session-input";
  write_file(input, text);
  const Outcome o = run_keldar(g_work, input, session_args("OLD"), kSessionTime);
  judge(o, "the session", upper(text).find("FATAL") != std::string::npos);
  mark_output(o.output, o.kind == Outcome::Exited ? o.code : 1000 + o.code);
  const std::string runs = reopen_and_print(g_work, "after the session");
  if (o.kind != Outcome::Stopped && prints_only(text) && runs != g_baseline)
    fault("a session of prints changed the stored runs:\n" + g_baseline + "\nbecame\n" + runs, o.output);
  return 0;
}
