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
//   - a fatal error ("FATAL" in the output) in either session, or an error
//     report of the graphics kernel ("**QELM ERROR");
//   - a reopen that does not end normally (exit code 0): a saved database
//     always reopens;
//   - a session made only of print commands (or comments, empty lines and
//     "..") after which the runs print differently: a print changes nothing
//     stored.
//   - a hang: a session whose output does not grow for kHangTime while it
//     runs (a LOOP that repeats without end writes on; a spin does not);
//   - a chain of valid commands whose journal, replayed on a copy of the
//     pristine database, leaves prints that differ from the session's (with
//     refused commands between them too);
//   - a start after settings at the edges of their ranges that meets an
//     error report of the numerical library, or a spectrum shape that it
//     cannot compute: a value that was taken must be usable;
//   - a journal that does not replay: the commands a session journalled,
//     run from a command file on a copy of the database as it was, end
//     normally (every kind of session);
//   - a journal whose replay leaves another database: after a session that
//     was not only prints (nor the display settings of \x03), its database
//     and the replay's are reopened and print the same SN curves, wave
//     statistics, spreading functions, run overview (runs, hotspots, the
//     selection, element sets, weld normal lines, wave direction data) and
//     results of the runs it made (on bodies: the response overview, the
//     statistics, curves and spectra): a command either completes and is
//     journalled or leaves nothing behind;
//   - a refused command or a print between two prints of the settings and
//     the selection after which the second differs from the first.
// A session that runs past its time or writes past its output limit is
// stopped and not judged (a LOOP may legitimately run long); its database
// must still reopen.
//
// The first byte of an input may choose the kind of session (the rest is
// its input); any other first byte makes the whole input a piped session:
//   \x01 typed at a terminal (a pseudo-terminal): a refused line does not
//        end the session, the end of the input is a Ctrl-D;
//   \x02 a chain of valid commands chosen by the bytes, run piped with a
//        journal that is then replayed and compared;
//   \x03 Set, Display and PLOT commands with extreme values chosen by the
//        bytes, typed at a terminal;
//   \x04 a piped session on a copy of a database on which the
//        hydrodynamic results of three bodies have been read, with the
//        response statistics' dialogs of a description read by /MENUFILE;
//   \x05 settings with values at the edges of their accepted ranges chosen
//        by the bytes (spectrum shapes, probabilities, SN curves, thickness
//        corrections), typed at a terminal (a refused value is left with
//        ".."), and a run that uses them; the reopen that
//        follows must start without a report of the numerical library: a
//        value that was taken must also be usable at the next start;
//   \x06 a chain of valid commands with refused ones between them, typed at
//        a terminal (where a refusal does not end the session) and ended by
//        a run; the journal, replayed from a command file on a copy of the
//        pristine database, must leave the same prints, the run's included:
//        a refused command leaves nothing behind;
//   \x07 valid settings and selections with probes between them, typed at
//        a terminal: each probe prints the settings and the selection (PRINT
//        RUN-OVERVIEW ALL into a print file of its own), then a refused
//        command or a print (into another file), then the settings again
//        (into a third): the first and the third file must be equal.
//
// The fuzzer's coverage sees only this harness, not the child, so the
// sessions' own output guides it instead: every distinct output line (its
// digits left out, so that values do not count as new) and the exit code
// mark a counter that the fuzzer reads as coverage. An input that makes the
// program say something new is kept and mutated further.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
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

#include "respstat/commands/hydro_file_test_support.h"

namespace fs = std::filesystem;

namespace {

// The documented exit codes of a session (README, "Exit codes").
constexpr int kAllowedExits[] = {0, 1, 2, 3, 4, 5, 6, 129, 130, 143};
// Exit codes the children's sanitizers are told to use.
constexpr int kAsanExit = 86;
constexpr int kUbsanExit = 87;

constexpr std::chrono::milliseconds kSessionTime{4500};
// A chain and its replay: both, with the prints after them, stay within the
// fuzzer's time for one input.
constexpr std::chrono::milliseconds kChainTime{3000};
constexpr std::chrono::milliseconds kReopenTime{4000};
// The time one input may take (the fuzzer's time-out of an input is 10 s):
// the replay of a session's journal that is not a chain's runs only in what
// is left of it, and is not judged when it is stopped.
constexpr std::chrono::milliseconds kInputTime{9000};
constexpr std::chrono::milliseconds kLeastReplayTime{1500};
// A session whose output does not grow for this long while it runs hangs.
constexpr std::chrono::milliseconds kHangTime{3000};
constexpr std::size_t kOutputLimit = 32u << 20;
// The largest file a session may write: the model database grows by some
// 10 MB a fatigue run.
constexpr rlim_t kFileLimit = 128u << 20;

// Counters the fuzzer reads as extra coverage.
extern "C" {
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t g_output_counters[1 << 14];
}

std::string g_root;      // the scratch directory of this process
std::string g_base;      // the example's pristine files
std::string g_work;      // one session's scratch directory
std::string g_hydro;     // a database with three bodies read
std::string g_baseline;  // the runs print of the pristine database
// The state prints (see kStatePrints) of the pristine example's database
// without and with its curves, and of the one with bodies: what the replay
// of a journal that holds no command leaves.
std::string g_pristine_state[3];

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
  enum Kind { Exited, Signalled, Stopped, Hung } kind = Exited;
  int code = 0;  // exit code or signal
  std::string output;
};

// Waits for the child PID, stops it (its process group) after LIMIT or when
// GROWN has not reported new output for HANG; STEP runs on every turn
// (the terminal's traffic). Gives the kind and code without the output.
template <typename Grown, typename Step>
Outcome wait_for_child(pid_t pid, std::chrono::milliseconds limit, std::chrono::milliseconds hang, Grown grown,
                       Step step) {
  Outcome o;
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  int status = 0;
  bool stopped = false, hung = false;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) fault("waitpid failed");
    step();
    const auto now = std::chrono::steady_clock::now();
    if (grown()) last = now;
    if (!stopped && (now - start > limit || now - last > hang)) {
      hung = now - last > hang;
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      stopped = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (stopped) {
    o.kind = hung ? Outcome::Hung : Outcome::Stopped;
  } else if (WIFSIGNALED(status)) {
    o.kind = WTERMSIG(status) == SIGXFSZ ? Outcome::Stopped : Outcome::Signalled;
    o.code = WTERMSIG(status);
  } else {
    o.code = WEXITSTATUS(status);
  }
  return o;
}

void limit_output() {
  rlimit fsize{kFileLimit, kFileLimit};
  setrlimit(RLIMIT_FSIZE, &fsize);
}

[[noreturn]] void exec_keldar(const std::vector<std::string>& args) {
  std::vector<std::string> all{KELDAR_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(KELDAR_EXE, argv.data());
  _exit(122);
}

// Runs keldar in `dir` with `input` as its standard input and `args`;
// stops it after `limit`, or as hung after `hang` without output.
Outcome run_keldar(const std::string& dir, const std::string& input_path,
                   const std::vector<std::string>& args, std::chrono::milliseconds limit,
                   std::chrono::milliseconds hang = kHangTime) {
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
    limit_output();
    exec_keldar(args);
  }
  off_t seen = 0;
  const auto grown = [&] {
    struct stat st {};
    if (stat(out_path.c_str(), &st) != 0 || st.st_size == seen) return false;
    seen = st.st_size;
    return true;
  };
  Outcome o = wait_for_child(pid, limit, hang, grown, [] {});
  o.output = read_file(out_path);
  return o;
}

// Runs keldar in `dir` on a pseudo-terminal: INPUT is typed (as fast as the
// terminal takes it), then a Ctrl-D ends the input; the terminal's output
// (the echo included) is the session's output.
Outcome run_keldar_at_terminal(const std::string& dir, std::string input, const std::vector<std::string>& args,
                               std::chrono::milliseconds limit) {
  // The terminal's own keys that would stop the session (Ctrl-Z, Ctrl-\),
  // hold its output (Ctrl-S) or quote the Ctrl-D that ends it (Ctrl-V) are
  // not typed: the harness, not the program, would hang.
  std::erase_if(input, [](char c) { return c == '\x1a' || c == '\x1c' || c == '\x13' || c == '\x16'; });
  if (!input.empty() && input.back() != '\n') input += '\n';
  input += '\x04';
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) fault("forkpty failed");
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    limit_output();
    exec_keldar(args);
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  std::string output;
  std::size_t sent = 0;
  bool fresh = false;
  const auto traffic = [&] {
    pollfd p{master, static_cast<short>(POLLIN | (sent < input.size() ? POLLOUT : 0)), 0};
    if (poll(&p, 1, 0) <= 0) return;
    char buf[4096];
    for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) {
      if (output.size() < kOutputLimit) output.append(buf, static_cast<std::size_t>(n));
      fresh = true;
    }
    if (sent < input.size()) {
      const ssize_t n = write(master, input.data() + sent, std::min<std::size_t>(input.size() - sent, 256));
      if (n > 0) sent += static_cast<std::size_t>(n);
    }
  };
  const auto grown = [&] {
    const bool was = fresh;
    fresh = false;
    return was;
  };
  Outcome o = wait_for_child(pid, limit, kHangTime, grown, traffic);
  traffic();
  close(master);
  o.output = std::move(output);
  return o;
}

// The model database of the sessions on the example ("EXAMPLE") and of
// those on hydrodynamic bodies ("RS", a database of its own: the example's
// directories hold the fatigue model).
std::vector<std::string> session_args(const char* status, const char* name = "EXAMPLE") {
  return {"/INTERFACE=LINE", "/PREFIX=./", std::string("/NAME=") + name, std::string("/STATUS=") + status};
}

// The arguments of a session on the database of bodies: with the dialogs
// of the response statistics.
std::vector<std::string> hydro_args(const char* status) {
  std::vector<std::string> a = session_args(status, "RS");
  a.push_back(std::string("/MENUFILE=") + KELDAR_RESPSTAT_MENU);
  return a;
}

// ECHOED: the input holds the word itself, which the program echoes in its
// messages, so the output's fatal-error word says nothing.
void judge(const Outcome& o, const std::string& what, bool echoed = false) {
  if (o.kind == Outcome::Signalled) fault(what + " ended by signal " + std::to_string(o.code), o.output);
  if (o.kind == Outcome::Hung)
    fault(what + " hangs: no output for " + std::to_string(kHangTime.count()) + " ms", o.output);
  if (o.kind == Outcome::Stopped) return;
  if (o.code == kAsanExit || o.code == kUbsanExit) fault(what + ": sanitizer report", o.output);
  bool allowed = false;
  for (int c : kAllowedExits) allowed = allowed || c == o.code;
  if (!allowed) fault(what + " ended with undocumented exit code " + std::to_string(o.code), o.output);
  if (!echoed && o.output.find("FATAL") != std::string::npos) fault(what + " met a fatal error", o.output);
  // The drawing library checks what it hands the graphics kernel: a kernel
  // error report is a fault of the program, whatever the input.
  if (o.output.find("**QELM ERROR") != std::string::npos) fault(what + ": the graphics kernel reported an error", o.output);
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

// A fresh copy of the files of FROM in DIR.
void copy_database(const std::string& from, const std::string& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  for (const char* f : {"EXAMPLE.mod", "EXAMPLE.KVN", "EXAMPLE.JNL", "RS.mod", "RS.JNL"})
    if (fs::exists(from + "/" + f)) fs::copy_file(from + "/" + f, dir + "/" + f, fs::copy_options::overwrite_existing);
}

void copy_base_to_work() { copy_database(g_base, g_work); }

std::string reopen_and_print(const std::string& dir, const std::string& what, const char* name = "EXAMPLE",
                             std::string* output = nullptr) {
  const std::string cmds = dir + "/.print-runs";
  write_file(cmds, std::string(name) == "EXAMPLE" ? "PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n" : "FILE EXIT\n");
  const Outcome o = run_keldar(dir, cmds, session_args("OLD", name), kReopenTime);
  if (o.kind == Outcome::Stopped) fault(what + ": the reopen did not end in time", o.output);
  judge(o, what + ": the reopen");
  if (o.code != 0) fault(what + ": the database does not reopen (exit code " + std::to_string(o.code) + ")", o.output);
  if (output) *output = o.output;
  return runs_table(o.output);
}

// Whether OUTPUT holds an error report of the numerical library
// ("ERROR    3 IN DGAMIC ...").
bool library_error(const std::string& output) {
  for (std::size_t at = output.find("ERROR "); at != std::string::npos; at = output.find("ERROR ", at + 1)) {
    std::size_t i = at + 6;
    while (i < output.size() && output[i] == ' ') ++i;
    const std::size_t digits = i;
    while (i < output.size() && std::isdigit(static_cast<unsigned char>(output[i]))) ++i;
    if (i > digits && output.compare(i, 4, " IN ") == 0) return true;
  }
  return false;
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

// The bytes of an input read one after another; 0 past the end.
struct Bytes {
  std::string_view s;
  std::size_t at = 0;
  bool more() const { return at < s.size(); }
  unsigned next() { return at < s.size() ? static_cast<unsigned char>(s[at++]) : 0u; }
  template <typename T, std::size_t N>
  const T& pick(const T (&a)[N]) {
    return a[next() % N];
  }
};

// One command valid on the example's database that changes a setting or
// makes an object: kind K (0 to 5), values from the bytes.
std::string valid_setting(unsigned k, Bytes& b) {
  static const char* const kDirections[] = {"0.0", "30.0", "60.0", "90.0", "120.0", "150.0",
                                            "180.0", "210.0", "240.0", "270.0", "300.0", "330.0"};
  static const char* const kProbabilities[] = {"0.0", "0.01", "0.05", "0.09", "0.12", "0.5", "1.0"};
  static const char* const kPowers[] = {"1", "2", "4", "8"};
  switch (k % 6) {
    case 0: return std::string("ASSIGN WAVE-DIRECTION-PROBABILITY ") + b.pick(kDirections) + " " + b.pick(kProbabilities);
    case 1: return std::string("ASSIGN WAVE-STATISTICS ") + b.pick(kDirections) + " QVT-NA";
    case 2: {
      const std::string p = b.pick(kPowers);
      return "CREATE WAVE-SPREADING-FUNCTION COS" + p + "X 'power " + p + "' COSINE-POWER " + p;
    }
    case 3:
      return "CREATE SN-CURVE S" + std::to_string(b.next() % 10) + " LOGA 'chain' 3 " + std::to_string(11 + b.next() % 3) +
             ".5 7 ALIGNED-WITH-FIRST";
    case 4: return "ASSIGN THICKNESS-CORRECTION C1 STANDARD-T-CURVE " + std::to_string(16 + b.next() % 20);
    default: return "SET TITLE 'chain " + std::to_string(b.next()) + "' '' '' ''";
  }
}

// Prints valid on the example's database (the dump prints print the blocks
// that kDumpDefinition turns on).
const char* const kChainPrints[] = {
    "PRINT RUN-OVERVIEW RUNS",
    "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0",
    "PRINT FATIGUE-CHECK-RESULTS R2 HOTSPOT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0 HOTSPOTS-AND-INTERPOLATION-POINTS",
    "PRINT FATIGUE-RESULTS-DUMP R2 TOE",
    "PRINT FATIGUE-RESULTS-DUMP R1 86",
};
const char* const kDumpDefinition = "DEFINE FATIGUE-RESULTS-DUMP TOE NEW ON ON ON ON ON ON 5 ON 5\n";

// Commands valid on the example's database, with values from the bytes;
// each line a whole command.
std::string valid_chain(Bytes b) {
  std::string out = kDumpDefinition;
  bool ran = false;  // one fatigue run a chain: a run takes a second or two
  for (int n = 0; b.more() && n < 12; ++n) {
    switch (const unsigned k = b.next() % 8) {
      case 5:
        if (ran) continue;
        ran = true;
        out += "RUN FATIGUE-CHECK R" + std::to_string(4 + b.next() % 3) + " 'chain' ELEMENT-FATIGUE-CHECK YES YES YES";
        break;
      case 6: out += valid_setting(5, b); break;
      case 7: out += b.pick(kChainPrints); break;
      default: out += valid_setting(k, b); break;
    }
    out += '\n';
  }
  return out + "FILE EXIT\n";
}

// The run that ends the sessions of settings and of refused commands.
const char* const kEndRun = "RUN FATIGUE-CHECK R4 'end' ELEMENT-FATIGUE-CHECK NO NO NO";
const char* const kEndRunPrint = "PRINT FATIGUE-CHECK-RESULTS R4 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0";

// Settings with values at and about the edges of their accepted ranges,
// chosen by the bytes, then the run that uses them; typed at a terminal,
// each followed by the ".." lines that leave a dialog that refused a value.
std::string edge_settings(Bytes b) {
  static const char* const kShapeL[] = {"3.0001", "3.01", "4", "5", "7", "29", "100", "160", "161", "200", "200.5", "1000"};
  static const char* const kShapeN[] = {"0.0001", "0.01", "0.5", "1", "2", "4", "29", "99.9", "100", "100.5", "720"};
  // JONSWAP values at and past the edges of what a shape can be computed
  // with in single precision: the smallest positive value and one that is
  // 0 there, the smallest sigma B and one whose square is 0, the largest.
  static const char* const kPositive[] = {"1e-30", "1e-6",       "0.001", "0.07",     "1",        "3.3",
                                          "20",    "1e6",        "1e30",  "3.4e38",   "1.4013e-45", "1e-46",
                                          "1e-100", "1.8717e-23", "1.87e-23", "3.4028e38", "50",     "0.5"};
  static const char* const kUnit[] = {"0", "1e-6", "0.5", "0.999999", "1", "1.000001"};
  static const char* const kSlopes[] = {"0.001", "0.5", "1", "3", "5", "10", "50"};
  static const char* const kLogA[] = {"0.001", "1", "12.164", "15.606", "30", "300"};
  static const char* const kLogN[] = {"0.001", "1", "7", "20", "100"};
  static const char* const kThickness[] = {"1e-6", "0.001", "1", "16", "25", "1000", "1e6"};
  static const char* const kDirections[] = {"0.0", "30.0", "330.0"};
  std::string out;
  for (int n = 0; b.more() && n < 8; ++n) {
    switch (b.next() % 6) {
      case 0:
        out += std::string("ASSIGN WAVE-SPECTRUM-SHAPE QVT-NA GENERAL-GAMMA ") + b.pick(kShapeL) + " " + b.pick(kShapeN) + " ALL";
        break;
      case 1:
        out += std::string("ASSIGN WAVE-SPECTRUM-SHAPE QVT-NA JONSWAP ") + b.pick(kPositive) + " " + b.pick(kPositive) + " " +
               b.pick(kPositive) + " ALL";
        break;
      case 2: out += std::string("ASSIGN WAVE-DIRECTION-PROBABILITY ") + b.pick(kDirections) + " " + b.pick(kUnit); break;
      case 3:
        out += "CREATE SN-CURVE E" + std::to_string(b.next() % 4) + " LOGA 'edge' " + b.pick(kSlopes) + " " + b.pick(kLogA) +
               " " + b.pick(kLogN) + " ALIGNED-WITH-FIRST";
        break;
      case 4: out += std::string("ASSIGN THICKNESS-CORRECTION C1 STANDARD-T-CURVE ") + b.pick(kThickness); break;
      default: out += valid_setting(b.next(), b); break;
    }
    out += "\n..\n..\n";
  }
  return out + kEndRun + "\nFILE EXIT\n";
}

// Commands refused on the example's database, each left with the ".."
// lines that follow it.
const char* const kRefused[] = {
    ("CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'coords' HIGHEST-SUPERELEMENT COORDINATES 600 0 0 0 "
     "COORDINATES 600 0 15 0 COORDINATES 600 0 45 0 ENTER NODE 226"),
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT TOE 'exists' CURRENT-SUPERELEMENT NODE 226 164 NODE 532 214 NODE 537 215 SKIP",
    "ASSIGN WAVE-SPECTRUM-SHAPE QVT-NA GENERAL-GAMMA 1 4 ALL",
    "ASSIGN WAVE-SPECTRUM-SHAPE QVT-WW JONSWAP 0 0.07 0.09 ALL",
    "ASSIGN WAVE-SPECTRUM-SHAPE QVT-NA JONSWAP 1e-100 0.07 0.09 ALL",
    "ASSIGN WAVE-DIRECTION-PROBABILITY 30.0 1.5",
    "SELECT ELEMENTS ONLY 9999",
    "DELETE SN-CURVE NOSUCH",
    "ASSIGN FATIGUE SN-CURVE ALL NOSUCH",
    "CREATE SN-CURVE C1 LOGA 'exists' 3 12.164 7 ALIGNED-WITH-FIRST",
    "RUN FATIGUE-CHECK R1 'exists' ELEMENT-FATIGUE-CHECK NO NO NO",
    "SET PRINT FILE LANDSCAPE 24 60 ./no/such/ X",
    "PRINT FATIGUE-RESULTS-DUMP R2 NOSUCH",
};

// Valid commands with refused ones between them, typed at a terminal: each
// refused command is followed by the ".." lines that leave its dialog.
std::string refused_chain(Bytes b) {
  std::string out = kDumpDefinition;
  for (int n = 0; b.more() && n < 10; ++n) {
    const unsigned k = b.next();
    if (k % 2) {
      out += b.pick(kRefused);
      out += "\n..\n..\n..\n";
    } else if (k % 4 == 0) {
      out += valid_setting(b.next(), b) + '\n';
    } else {
      out += std::string(b.pick(kChainPrints)) + '\n';
    }
  }
  return out + kEndRun + "\nFILE EXIT\n";
}

// The selections of a probed chain.
const char* const kSelections[] = {
    "SELECT VOLUME INCLUDE 0 100 -80 80 -20 100",
    "SELECT VOLUME EXCLUDE -10000 10000 -10000 0 -10000 10000",
    "SELECT VOLUME ONLY -10000 10000 -10000 10000 -10000 10000",
    "SELECT ELEMENTS ONLY 86",
    "SELECT ELEMENTS INCLUDE 72",
};
// The prints a probe puts between its two prints of the settings.
const char* const kProbePrints[] = {
    "PRINT RUN-OVERVIEW NAMED-ELEMENT-SETS",
    "PRINT RUN-OVERVIEW ALL",
    "PRINT RUN-OVERVIEW ELEMENTS",
    "PRINT RUN-OVERVIEW HOTSPOTS",
    "PRINT RUN-OVERVIEW WAVE-DIRECTION-DATA",
    "PRINT RUN",
    "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0",
    "PRINT FATIGUE-CHECK-RESULTS R2 HOTSPOT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0 HOTSPOTS-AND-INTERPOLATION-POINTS",
    "PRINT FATIGUE-RESULTS-DUMP R2 TOE",
    "PRINT FATIGUE-RESULTS-DUMP R1 86",
};
constexpr int kMaxProbes = 3;

// The print file of probe I's settings before (A), between (X) and after (B).
std::string probe_file(char which, int i) { return std::string(1, which) + std::to_string(i); }
std::string print_into(char which, int i) {
  return "SET PRINT FILE LANDSCAPE 24 60 ./ " + probe_file(which, i) + "\n";
}

// Valid settings and selections with probes between them (see \x07);
// PROBES gets the number of probes.
std::string probed_chain(Bytes b, int& probes) {
  probes = 0;
  std::string out = kDumpDefinition;
  for (int n = 0; b.more() && n < 8; ++n) {
    switch (b.next() % 4) {
      case 0: out += std::string(b.pick(kSelections)) + "\n"; break;
      case 1: out += valid_setting(b.next(), b) + "\n"; break;
      default: {
        if (probes == kMaxProbes) continue;
        const int i = probes++;
        out += print_into('A', i) + "PRINT RUN-OVERVIEW ALL\n" + print_into('X', i);
        if (b.next() % 2) out += std::string(b.pick(kRefused)) + "\n..\n..\n..\n";
        else out += std::string(b.pick(kProbePrints)) + "\n";
        out += print_into('B', i) + "PRINT RUN-OVERVIEW ALL\n";
      }
    }
  }
  return out + "FILE EXIT\n";
}

// Set, Display and PLOT commands with extreme values from the bytes.
std::string extreme_settings(Bytes b) {
  static const char* const kValues[] = {"0",     "-0",     "1",      "-1",     "0.5",   "2.5",    "1e-45",
                                        "1e-30", "1e30",   "-1e30",  "3.4e38", "1e38",  "-1e38",  "1e308",
                                        "-1e308", "1e-308", "99999999", "-99999999", "1e29", "0.999999"};
  static const char* const kSpacing[] = {"LINEAR", "LOGARITHMIC"};
  static const char* const kFormats[] = {"GENERAL", "INTEGER", "FIXED", "EXPONENTIAL"};
  static const char* const kTitles[] = {"@", "@@", "@x", "x@", "@N", "@.", "*", "**", "%", "''", "\\", "~^"};
  static const char* const kDisplays[] = {"DISPLAY SN-CURVE C1", "DISPLAY SN-CURVE INCLUDE C1",
                                          "DISPLAY WAVE-SPREADING-FUNCTION COS2 30.0",
                                          "DISPLAY FATIGUE-CHECK-RESULTS R1 MAX-USAGE-FACTOR ABOVE 0.0", "PLOT"};
  std::string out = "SET PLOT ON POSTSCRIPT A4 ./ FUZZ\n";
  for (int n = 0; b.more() && n < 16; ++n) {
    switch (b.next() % 5) {
      case 0:
      case 1:
        out += std::string("SET GRAPH ") + (b.next() % 2 ? "X" : "Y") + "-AXIS FIXED " + b.pick(kValues) + " " +
               b.pick(kValues) + " " + b.pick(kSpacing) + " DEFAULT " + b.pick(kFormats);
        break;
      case 2:
        out += std::string("SET TITLE '") + b.pick(kTitles) + b.pick(kTitles) + "' '" + b.pick(kTitles) + "' '' ''";
        break;
      case 3:
        out += std::string("SET GRAPH ") + (b.next() % 2 ? "X" : "Y") + "-AXIS SPECIFIED '" + b.pick(kTitles) + "'";
        break;
      default: out += b.pick(kDisplays); break;
    }
    out += '\n';
  }
  return out + "FILE EXIT\n";
}

std::string masked_times(const std::string& t);

// A print of a database whose run dates and times are masked: the prints of
// a session and of its replay are compared.
std::string masked_prints(const std::string& dir, const std::string& what, const std::string& more = "") {
  const std::string cmds = dir + "/.print-chain";
  write_file(cmds,
             "PRINT RUN-OVERVIEW RUNS\n"
             "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n" +
                 more + "FILE EXIT\n");
  const Outcome o = run_keldar(dir, cmds, session_args("OLD"), kReopenTime);
  if (o.kind == Outcome::Stopped) fault(what + ": the reopen did not end in time", o.output);
  judge(o, what);
  if (o.code != 0) fault(what + ": the database does not reopen (exit code " + std::to_string(o.code) + ")", o.output);
  return masked_times(o.output);
}

// What a session can change in the example's database, printed: every SN
// curve, every wave statistics, the names of the spreading functions (the
// list a "?" gives), the run overview (the runs, hotspots, the selection,
// named element sets, weld normal lines, K-factors, wave direction data,
// long-term probabilities) and the runs' counts of checked and failed points.
const char* const kStatePrints =
    "PRINT RUN-OVERVIEW ALL\n"
    "PRINT RUN\n"
    "PRINT WAVE-SPREADING-FUNCTION ?\n..\n..\n"
    "PRINT WAVE-STATISTICS *\n";
// The SN curves, printed where a session may have changed them: their
// table takes half a second to read in a sanitized build.
const char* const kCurvePrints = "PRINT SN-CURVE *\n";
// The same for a database of hydrodynamic bodies: the counts of what was
// read and made, the wave statistics, the SN curves and the spectra.
const char* const kResponseStatePrints =
    "PRINT RESPONSE-OVERVIEW ALL\n"
    "PRINT WAVE-STATISTICS *\n"
    "PRINT SN-CURVE *\n"
    "PRINT WAVE-SPECTRUM SPECTRUM-STATISTICS *\n";

// The prints of the results of the runs of RUNS (a runs table) that the
// pristine database does not hold and whose results were saved.
std::string new_run_prints(const std::string& runs) {
  std::string out;
  std::istringstream in(runs.substr(std::min(runs.size(), runs.find("\n---"))));
  int printed = 0;
  for (std::string line; std::getline(in, line) && printed < 3;) {
    std::istringstream words(line);
    std::string run, type, saved;
    if (!(words >> run >> type >> saved) || saved != "Yes") continue;
    if (g_baseline.find("\n" + run + " ") != std::string::npos) continue;
    if (type == "ELEMENTS") {
      out += "PRINT FATIGUE-CHECK-RESULTS " + run + " ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n";
    } else if (type == "HOTSPOTS") {
      out += "PRINT FATIGUE-CHECK-RESULTS " + run +
             " HOTSPOT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0 HOTSPOTS-AND-INTERPOLATION-POINTS\n";
    } else {
      continue;
    }
    ++printed;
  }
  return out;
}

// The commands of the state prints after a session of KIND: on the
// example's database its runs first (the runs table of a reopen), and the
// SN curves where CURVES.
std::string state_commands(int kind, bool curves) {
  return kind == 4 ? kResponseStatePrints
                   : std::string("PRINT RUN-OVERVIEW RUNS\n") + kStatePrints + (curves ? kCurvePrints : "");
}

// Whether a session's input may change SN curves: it names them, their
// thickness corrections, or reads commands from elsewhere.
bool may_change_curves(const std::string& text) {
  const std::string u = upper(text);
  return u.find("SN") != std::string::npos || u.find("TH") != std::string::npos ||
         u.find_first_of("@#") != std::string::npos;
}

// The output of PRINTS on the database in DIR opened with ARGS, its times
// masked and its exit code added (a print may be refused: a session may
// delete every curve); empty when the reopen did not end within LIMIT.
// OUTPUT gets the output as it is; ECHOED as for judge().
std::string state_prints(const std::string& dir, const std::vector<std::string>& args, const std::string& what,
                         const std::string& prints, std::chrono::milliseconds limit, std::string* output = nullptr,
                         bool echoed = false) {
  const std::string cmds = dir + "/.print-state";
  write_file(cmds, prints + "FILE EXIT\n");
  const Outcome o = run_keldar(dir, cmds, args, limit);
  if (output) *output = o.output;
  if (o.kind == Outcome::Stopped) return "";
  judge(o, what, echoed);
  return masked_times(o.output) + "\n[exit code " + std::to_string(o.code) + "]\n";
}

// Whether a journal holds a command: a line that is not a comment.
bool holds_command(const std::string& journal) {
  std::istringstream in(journal);
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line[first] != '%') return true;
  }
  return false;
}

// The first line where A and B differ, with some lines of each around it.
std::string first_difference(const std::string& a, const std::string& b) {
  const auto lines = [](const std::string& t) {
    std::vector<std::string> v;
    std::istringstream in(t);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  const std::vector<std::string> x = lines(a), y = lines(b);
  std::size_t i = 0;
  while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
  const std::size_t from = i < 4 ? 0 : i - 4;
  std::string out = "first difference at line " + std::to_string(i + 1) + "\n-- after the session:\n";
  for (std::size_t k = from; k < x.size() && k < i + 8; ++k) out += (k == i ? "> " : "  ") + x[k] + "\n";
  out += "-- after the replay:\n";
  for (std::size_t k = from; k < y.size() && k < i + 8; ++k) out += (k == i ? "> " : "  ") + y[k] + "\n";
  return out;
}

// T with its clock times (12:34, 12:34:56) and dates (01-JAN-2027), which
// tell when a session ran, masked.
std::string masked_times(const std::string& t) {
  std::string masked;
  const auto digit = [&](std::size_t i) { return i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); };
  const auto upper_at = [&](std::size_t i) { return i < t.size() && std::isupper(static_cast<unsigned char>(t[i])); };
  for (std::size_t i = 0; i < t.size();) {
    if (digit(i) && digit(i + 1) && i + 2 < t.size() && t[i + 2] == ':' && digit(i + 3) && digit(i + 4)) {
      masked += "hh:mm";
      i += 5;
      if (i + 2 < t.size() && t[i] == ':' && digit(i + 1) && digit(i + 2)) i += 3;
      continue;
    }
    if (digit(i) && digit(i + 1) && i + 2 < t.size() && t[i + 2] == '-' && upper_at(i + 3) && upper_at(i + 4) &&
        upper_at(i + 5) && i + 6 < t.size() && t[i + 6] == '-' && digit(i + 7) && digit(i + 8) && digit(i + 9) &&
        digit(i + 10)) {
      masked += "dd-MMM-yyyy";
      i += 11;
      continue;
    }
    masked += t[i++];
  }
  return masked;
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
                                  std::chrono::milliseconds(120000), std::chrono::milliseconds(120000));
  if (made.kind != Outcome::Exited || made.code != 0) fault("the example session failed", made.output);
  for (const char* f : {"EXAMPLE.KVF", "EXAMPLE.KVU", "TOEDmp.lis", "TOEPex.lis"}) fs::remove(g_base + "/" + f);
  copy_base_to_work();
  g_baseline = reopen_and_print(g_work, "the pristine database");
  for (int curves = 0; curves < 2; ++curves)
    g_pristine_state[curves] = state_prints(g_work, session_args("OLD"), "the pristine database",
                                            state_commands(0, curves), std::chrono::milliseconds(60000));
  if (g_baseline.find("R1") == std::string::npos) fault("the pristine database lists no runs");
  // A database of its own with the hydrodynamic results of three bodies.
  g_hydro = root + "/hydro";
  fs::create_directories(g_hydro);
  if (!iface_gen::writeKvf(g_hydro + "/BODIES.KVF", respstat::testing_support::fullBodyFile(3)))
    fault("the bodies' results file cannot be written");
  write_file(g_hydro + "/.read", "FILE READ KVF ./ BODIES\nFILE EXIT\n");
  std::vector<std::string> args = session_args("NEW", "RS");
  args.push_back(std::string("/MENUFILE=") + KELDAR_RESPSTAT_MENU);
  args.push_back("/COMMAND-FILE=.read");
  const Outcome read = run_keldar(g_hydro, "/dev/null", args, std::chrono::milliseconds(60000),
                                  std::chrono::milliseconds(60000));
  if (read.kind != Outcome::Exited || read.code != 0) fault("the bodies could not be read", read.output);
  copy_database(g_hydro, g_work);
  g_pristine_state[2] = state_prints(g_work, hydro_args("OLD"), "the pristine database of bodies",
                                     state_commands(4, true), std::chrono::milliseconds(60000));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  const auto started = std::chrono::steady_clock::now();
  std::string text(reinterpret_cast<const char*>(data), size);
  const char kind = text.empty() ? 0 : text[0];
  if (kind >= 1 && kind <= 7) text.erase(0, 1);
  // The bytes of a chain, of extreme and edge settings and of a refused or
  // probed chain only choose; typed text holds no NUL.
  const bool chosen = kind == 2 || kind == 3 || kind == 5 || kind == 6 || kind == 7;
  if (!chosen && text.find('\0') != std::string::npos) return -1;
  int probes = 0;
  if (kind == 2) text = valid_chain(Bytes{text});
  if (kind == 3) text = extreme_settings(Bytes{text});
  if (kind == 5) text = edge_settings(Bytes{text});
  if (kind == 6) text = refused_chain(Bytes{text});
  if (kind == 7) text = probed_chain(Bytes{text}, probes);
  const char* name = kind == 4 ? "RS" : "EXAMPLE";
  const std::string base = kind == 4 ? g_hydro : g_base;
  copy_database(base, g_work);
  const std::string journal_path = g_work + "/" + name + ".JNL";
  const std::size_t journal_before = fs::exists(journal_path) ? fs::file_size(journal_path) : 0;
  const std::string input = g_work + "/.session-input";
  write_file(input, text);
  const bool at_terminal = kind == 1 || kind == 3 || kind == 5 || kind == 6 || kind == 7;
  const std::vector<std::string> args = kind == 4 ? hydro_args("OLD") : session_args("OLD");
  const Outcome o = at_terminal ? run_keldar_at_terminal(g_work, text, args, kSessionTime)
                                : run_keldar(g_work, input, args, kind == 2 ? kChainTime : kSessionTime);
  // The input's own words come back in the session's, the replay's and the
  // prints' output (names, texts, the journal's echo).
  const bool echoed = upper(text).find("FATAL") != std::string::npos;
  judge(o, at_terminal ? "the session at a terminal" : "the session", echoed);
  mark_output(o.output, (o.kind == Outcome::Exited ? o.code : 1000 + o.code) + 2000 * (kind >= 1 && kind <= 7 ? kind : 0));
  // What the session journalled, before a reopen adds its own lines.
  const std::string journal = read_file(journal_path);
  const std::string journalled = journal.substr(std::min(journal_before, journal.size()));
  // A refused command or a print between two prints of the settings and
  // the selection leaves them as they were.
  for (int i = 0; i < probes && o.kind != Outcome::Stopped; ++i) {
    const std::string before = g_work + "/" + probe_file('A', i) + ".LIS", after = g_work + "/" + probe_file('B', i) + ".LIS";
    if (!fs::exists(before) || !fs::exists(after)) continue;
    const std::string a = masked_times(read_file(before)), b = masked_times(read_file(after));
    if (a != b) fault("the settings printed before and after probe " + std::to_string(i) + " differ:\n" + a + "\nbecame\n" + b, text);
  }
  // A chain's database is reopened by the prints compared with the replay's.
  const bool replayed = kind == 2 || kind == 6;
  // A session that was not only prints (nor only the display settings of
  // \x03) leaves a database that its journal's replay must leave too: the
  // reopen prints what is compared with the replay's (see below). Where one
  // of those prints is refused (a session may delete every curve), a reopen
  // of its own judges that the database reopens.
  const bool compared = !replayed && kind != 3 && o.kind == Outcome::Exited && !prints_only(text);
  const bool curves = may_change_curves(text);
  std::string reopened, runs, state;
  if (replayed) {
    runs = g_baseline;
  } else if (compared) {
    state = state_prints(g_work, args, "after the session: the reopen", state_commands(kind, curves), kReopenTime,
                         &reopened, echoed);
    if (state.empty()) fault("after the session: the reopen did not end in time", reopened);
    runs = runs_table(reopened);
    if (state.find("\n[exit code 0]\n") == std::string::npos)
      runs = reopen_and_print(g_work, "after the session", name, &reopened);
  } else {
    runs = reopen_and_print(g_work, "after the session", name, &reopened);
  }
  if (kind != 4 && o.kind != Outcome::Stopped && prints_only(text) && runs != g_baseline)
    fault("a session of prints changed the stored runs:\n" + g_baseline + "\nbecame\n" + runs, o.output);
  // Every setting the session took must be usable at the next start.
  if (kind == 5 && library_error(reopened))
    fault("after settings at the edges of their ranges the start reports an error of the numerical library", reopened);
  if (kind == 5 && reopened.find("cannot be computed") != std::string::npos)
    fault("a spectrum shape taken at the edges of its range cannot be computed at the next start", reopened);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      kInputTime - (std::chrono::steady_clock::now() - started));
  if (o.kind != Outcome::Exited || (!replayed && left < kLeastReplayTime)) {
    if (replayed) reopen_and_print(g_work, "after the session");
    return 0;
  }
  // The commands the session journalled, replayed from a command file on a
  // copy of the database as it was, end normally; after a chain they leave
  // the same prints.
  const std::string replay = g_root + "/replay";
  copy_database(base, replay);
  write_file(replay + "/chain.jnl", journalled);
  std::vector<std::string> replay_args = args;
  replay_args.push_back("/COMMAND-FILE=chain.jnl");
  const Outcome r = run_keldar(replay, "/dev/null", replay_args,
                               kind == 6 ? kSessionTime : kind == 2 ? kChainTime : std::min(left, kChainTime));
  judge(r, "the replay of the session's journal", echoed);
  if (r.kind == Outcome::Exited && r.code != 0)
    fault("the replay of the session's journal failed (exit code " + std::to_string(r.code) + ")",
          r.output + "\n---- journal replayed ----\n" + journalled);
  if (replayed && o.code != 0) reopen_and_print(g_work, "after the session");
  if (replayed && o.code == 0 && r.kind == Outcome::Exited) {
    // The run that ends a refused chain is printed too, where it ran, and
    // what the commands of a chain can change.
    const std::string more =
        std::string(kStatePrints) + kCurvePrints +
        (kind == 6 && o.output.find("Run R4 completed.") != std::string::npos ? std::string(kEndRunPrint) + "\n" : "");
    const std::string a = masked_prints(g_work, "the prints after the session", more),
                      b = masked_prints(replay, "the prints after the replay", more);
    if (a != b)
      fault("the replay of the journal " + replay + "/chain.jnl prints differently: " + first_difference(a, b),
            "---- session input ----\n" + text + "\n---- journal replayed ----\n" + journalled);
    return 0;
  }
  // The database the replay left holds what the session's holds (the
  // replay of a journal without a command leaves the pristine one); the
  // results of the runs the session made are printed on both where there is
  // time left.
  if (!compared || r.kind != Outcome::Exited) return 0;
  const auto difference = [&](const std::string& x, const std::string& y) {
    if (x.empty() || y.empty() || x == y) return;
    fault("the replay of the session's journal " + replay + "/chain.jnl (the part of " + journal_path +
              " that the session wrote) leaves another database than the session: " + first_difference(x, y),
          "---- session input ----\n" + text + "\n---- journal replayed ----\n" + journalled);
  };
  const auto rest = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(kInputTime -
                                                                  (std::chrono::steady_clock::now() - started));
  };
  if (!holds_command(journalled)) {
    difference(state, g_pristine_state[kind == 4 ? 2 : curves]);
  } else if (rest() >= kLeastReplayTime) {
    difference(state,
               state_prints(replay, args, "the state prints after the replay", state_commands(kind, curves), rest(),
                            nullptr, echoed));
  }
  const std::string results = kind == 4 ? "" : new_run_prints(runs);
  if (results.empty() || rest() < 2 * kLeastReplayTime) return 0;
  const std::string x =
      state_prints(g_work, args, "the results after the session", results, rest() / 2, nullptr, echoed);
  difference(x, x.empty() ? "" : state_prints(replay, args, "the results after the replay", results, rest(), nullptr,
                                              echoed));
  return 0;
}
