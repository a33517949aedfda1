// The main road of the bundled example on generated models of growing size:
// the keldar program is timed in line mode on command files that stop after
// each step, and a step's time is the difference of two sessions:
//   open      FILE OPEN of the results file (the base of the others)
//   transfer  FILE TRANSFER of the superelement
//   run       RUN FATIGUE-CHECK of every element at its top-side stress points
//   print     PRINT FATIGUE-CHECK-RESULTS of that run, every element, on the
//             reopened database (against a session that only reopens it)
// Series 1 grows the elements (12 directions x FREQS frequencies, all 12
// directions with probability, 1,872 sea states); series 2 grows the sea
// states by the number of directions with probability on one model.
// Prints per step the time per element and per element point and sea
// state (the run on every core, beside it the run on one thread and the
// speed-up), and the growth exponent against the previous row
// (log time ratio / log size ratio; 1 is linear); per model the peak
// memory of the program (the largest resident size of its sessions) and
// the size of the model database after the run and the words of the
// superelement's directory per element after the transfer and after the run.
// KELDAR_BENCH_EXE names another keldar executable to time instead (an
// earlier build, for a comparison on the same machine and load);
// KELDAR_BENCH_OLD_EXE names an earlier keldar executable whose run on one
// thread is timed beside today's in the same row (the columns "old ms" and
// "x old" for one thread and for every core; bench/old-run-figure builds
// one of an earlier commit for it);
// KELDAR_BENCH_ONE_THREAD=0 leaves out the run on one thread (minutes at
// 1,000,000 elements). KELDAR_THREADS, when set, is the thread count of the
// run "on every core" (a shared machine).
// KELDAR_BENCH_RUNS=N (2 to 9) adds to each model of series 1 the full
// element runs R2..RN in the same model database, each in a session on the
// database the one before left, each printed after a reopen: per run its
// time, the print's, the peak memory and the file size after it, so that
// a later run can be told from the first. KELDAR_BENCH_SAVED_SIZE=S adds a
// run that saves its results on the model of size S (8: about 10,000
// elements), with its print after a reopen and its DELETE RUNS (its time
// against the run's and the rollback journal's largest size) and the run
// made again after it (its time against the first and its journal), and beside
// it, twice in turn on the database it was run on, an unsaved run and the
// saved run again: the least of each, their processor times and the ratio
// saved/unsaved. A session on the database a session before it left starts
// from a copy of it that is flushed to the disc first (the copy's writing
// back would otherwise hold back the session's own writes).
//   example_road_bench [MAXSIZE [FREQS [MINSIZE]]]   (default 18 and 4: up to ~52,000 elements;
// MAXSIZE up to 80, about 1,000,000 elements; with 30 frequencies or more
// the series ends at 100,000 elements; the series stops at the first model
// the model database cannot hold; MINSIZE leaves out the smaller models of
// series 1, so that the largest can be measured alone). The results file
// is written as it goes (its size needs no memory). The models and databases are written
// under TMPDIR (or the system's temporary folder) and removed at the end.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

#include "bench/road_commands.h"
#include "tabledb/core/ds.h"
#include "tools/example_model.h"

namespace {

namespace fs = std::filesystem;

// The directory of the model's one superelement.
constexpr int kModelDirectory = 2;

double once(const fs::path& dir, const std::string& commands, bool old = false, const std::string& exe = {});

// The earlier executable that KELDAR_BENCH_OLD_EXE names, empty when none.
std::string oldExe() {
  const char* p = std::getenv("KELDAR_BENCH_OLD_EXE");
  return p != nullptr ? std::string(p) : std::string();
}

// The machine's cores: the thread count of the run on every core, unless
// KELDAR_THREADS gives it.
unsigned cores() {
  static const unsigned n = [] {
    if (const char* t = std::getenv("KELDAR_THREADS"); t != nullptr && std::atoi(t) > 0)
      return static_cast<unsigned>(std::atoi(t));
    return std::max(1u, std::thread::hardware_concurrency());
  }();
  return n;
}
// A whole-number environment setting, FALLBACK when unset or not a number.
int setting(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}
// The largest resident size (kB) of the sessions since the last reset.
long& peakKb() {
  static long p = 0;
  return p;
}

// The processor time (user and system, s) of the last session.
double& lastCpu() {
  static double c = 0;
  return c;
}

// The largest size (bytes) of the model database's rollback journal during
// the last session.
long long& journalPeak() {
  static long long p = 0;
  return p;
}

// Why the last session failed.
std::string& failure() {
  static std::string f;
  return f;
}

// The used words (SZDIR) of directory DIR of the model database FILE, -1
// when it cannot be read. The file is opened in a child process (the table
// database's state is the process's own) and only read; the opening still
// rewrites the file's header, so it is given a file whose sessions are done.
long long directoryWords(const fs::path& file, int dir) {
  int fd[2] = {-1, -1};
  if (::pipe(fd) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fd[0]);
    long long words = -1;
    tabledb::DSINIT(33, 4, 4, 8, 1, 6, -6, 64 * 4096);
    int32_t mxdir = 0, ierr = 0;
    tabledb::DSDBFO(20, tabledb::JOLD, file.string(), mxdir, ierr);
    std::string name;
    int32_t mxtab = 0, mxfld = 0, msdir = 0;
    if (ierr == 0) tabledb::DSDIRO(20, dir, tabledb::JOLDR, 0, tabledb::JCOMON, name, mxtab, mxfld, msdir, ierr);
    if (ierr == 0) {
      std::string it, ct, wt, rt;
      int32_t szdir = 0, sddir = 0, nddir = 0;
      tabledb::DSDIRQ(name, it, ct, wt, rt, mxtab, mxfld, msdir, szdir, sddir, nddir);
      words = szdir;
    }
    const bool ok = ::write(fd[1], &words, sizeof words) == static_cast<ssize_t>(sizeof words);
    ::_exit(ok ? 0 : 1);
  }
  ::close(fd[1]);
  long long words = -1;
  if (child <= 0 || ::read(fd[0], &words, sizeof words) != static_cast<ssize_t>(sizeof words)) words = -1;
  ::close(fd[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  return words;
}

// The least of up to three sessions for short ones (their noise is the
// program's start), one for the long ones.
double session(const fs::path& dir, const std::string& commands, bool old = false, const std::string& exe = {}) {
  double best = once(dir, commands, old, exe);
  for (int i = 1; i < 3 && best >= 0.0 && best < 2.0; ++i) best = std::min(best, once(dir, commands, old, exe));
  return best;
}

// Writes the file F to the disc (fsync).
void settle(const fs::path& f) {
  const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// One session on a new model database, or (OLD) on a copy of the one the
// run left (M-run.mod); EXE, when given, is the program that runs it.
double once(const fs::path& dir, const std::string& commands, bool old, const std::string& exe) {
  {
    std::ofstream f(dir / "road.jnl");
    f << commands << "FILE EXIT\n";
  }
  std::error_code ec;
  fs::remove(dir / "M.mod", ec);
  fs::remove(dir / "M.mod.bak", ec);
  fs::remove(dir / "M.JNL", ec);
  if (old) {
    fs::copy_file(dir / "M-run.mod", dir / "M.mod", ec);
    // As a database that a session saved is on the disc when the next one
    // starts: the copies' writing back is the bench's, not the session's.
    for (const char* name : {"M-run.mod", "M.mod"}) settle(dir / name);
  }
  // KELDAR_BENCH_EXE times another build of the program on the same road.
  const char* other = std::getenv("KELDAR_BENCH_EXE");
  const std::string program = !exe.empty()                             ? exe
                              : other != nullptr && *other != '\0' ? std::string(other)
                                                                     : std::string(KELDAR_EXE);
  const std::string cmd = "cd '" + dir.string() + "' && exec '" + program + "'" +
                          " /INTERFACE=LINE /PREFIX=./ /NAME=M /STATUS=" + (old ? "OLD" : "NEW") +
                          " /COMMAND-FILE=road.jnl < /dev/null > road.out 2>&1";
  const auto t0 = std::chrono::steady_clock::now();
  // The shell execs the program, so that the session's own resource use
  // (its peak resident size) is that of the process waited for.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage use{};
  // Meanwhile the rollback journal's largest size, looked at every
  // millisecond (a save's journal is emptied when the save is complete).
  journalPeak() = 0;
  pid_t waited = 0;
  while (pid > 0 && (waited = ::wait4(pid, &status, WNOHANG, &use)) == 0) {
    struct stat st {};
    if (::stat((dir / "M.mod.dsjournal").c_str(), &st) == 0) journalPeak() = std::max<long long>(journalPeak(), st.st_size);
    ::usleep(1000);
  }
  const int rc = pid > 0 && waited == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  peakKb() = std::max(peakKb(), use.ru_maxrss);
  lastCpu() = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
              1e-6 * static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::ifstream out(dir / "road.out");
  const std::string said((std::istreambuf_iterator<char>(out)), {});
  if (rc != 0 || said.find("END OF INPUT") != std::string::npos || said.find("failed!!") != std::string::npos) {
    // The first message line after the command that failed says why.
    std::string why = "exit " + std::to_string(rc);
    for (const char* key : {"* The elements cannot be stored.", "Failed to ALLOCATE space", "failed!!"}) {
      const std::size_t at = said.find(key);
      if (at != std::string::npos) {
        why = said.substr(at, said.find('\n', at) - at);
        break;
      }
    }
    failure() = why;
    return -1.0;
  }
  return s;
}

struct Row {
  int size = 0, elements = 0, points = 0, seaStates = 0;
  double transfer = 0, run = 0, print = 0;
  double runOne = 0;  // the run on one thread (run: on every core)
  double runOld = 0;  // the run of the earlier executable on one thread (0: none)
  long peakKb = 0;        // the program's largest resident size
  // Used words of the superelement's directory after the transfer and after
  // the run (-1: not read).
  long long wordsTransfer = -1, wordsRun = -1;
  double databaseMb = 0;  // the model database after the run
  double reopen = 0;      // a session that only reopens the database the run left
};

// Element points checked: 4 on the top side of a shell, 8 in a solid.
int pointsOf(int size) {
  example_model::Layout l;
  l.size = size;
  int n = 0;
  for (const auto& e : example_model::detail::geometry(l).elements) n += e.solid ? 8 : 4;
  return n;
}

double growth(double t1, double t0, double n1, double n0) {
  return t0 > 0 && n0 > 0 && n1 != n0 ? std::log(t1 / t0) / std::log(n1 / n0) : 0.0;
}

// False when a session of the road failed (the model is too large for the
// model database, for one); failure() says why.
bool measure(const fs::path& dir, int size, int freqs, int nprob, Row& r) {
  r.size = size;
  // The model is generated in a child process: the sessions forked later
  // then neither inherit its memory nor count it in their peak.
  int counts[2] = {0, 0};
  int fd[2] = {-1, -1};
  if (::pipe(fd) != 0) std::exit(1);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fd[0]);
    bool ok = false;
    const example_model::Names names = example_model::writeKvn((dir / "M.KVN").string(), size,
                                                               example_model::directions(),
                                                               example_model::frequencies(freqs), ok);
    const int n[2] = {names.elements, pointsOf(size)};
    ok = ok && ::write(fd[1], n, sizeof n) == static_cast<ssize_t>(sizeof n);
    ::_exit(ok ? 0 : 1);
  }
  ::close(fd[1]);
  const bool got = child > 0 && ::read(fd[0], counts, sizeof counts) == static_cast<ssize_t>(sizeof counts);
  ::close(fd[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "example_road_bench: cannot write the results file\n");
    std::exit(1);
  }
  r.elements = counts[0];
  r.points = counts[1];
  r.seaStates = 156 * nprob;  // QVT-NA has 156 sea states per direction
  const std::string open = "FILE OPEN ./ M WAVES\n", transfer = open + "FILE TRANSFER 1 DECK\n";
  const std::string ready = transfer + road_commands::environment(nprob);
  peakKb() = 0;
  const double t0 = session(dir, open), t1 = t0 < 0 ? -1 : session(dir, transfer);
  if (t1 >= 0) r.wordsTransfer = directoryWords(dir / "M.mod", kModelDirectory);
  const double t2 = t1 < 0 ? -1 : session(dir, ready);
  const std::string run = ready + "RUN FATIGUE-CHECK R1 'all elements' ELEMENT-FATIGUE-CHECK YES NO NO\n";
  // The run on one thread, then on every core (KELDAR_THREADS); the second
  // leaves the database that the print reads.
  // KELDAR_BENCH_ONE_THREAD=0: no run on one thread (its columns show 0).
  const char* one = std::getenv("KELDAR_BENCH_ONE_THREAD");
  const bool oneThread = one == nullptr || std::string(one) != "0";
  ::setenv("KELDAR_THREADS", "1", 1);
  const double t3one = t2 < 0 ? -1 : oneThread ? session(dir, run) : t2;
  ::setenv("KELDAR_THREADS", std::to_string(cores()).c_str(), 1);
  const double t3 = t3one < 0 ? -1 : session(dir, run);
  ::unsetenv("KELDAR_THREADS");
  r.runOne = oneThread ? t3one - t2 : 0.0;
  // The print on the database the run left, against a session that only
  // reopens it.
  std::error_code ec;
  if (t3 >= 0) {
    r.databaseMb = static_cast<double>(fs::file_size(dir / "M.mod", ec)) / 1e6;
    fs::copy_file(dir / "M.mod", dir / "M-run.mod", fs::copy_options::overwrite_existing, ec);
    if (!ec) r.wordsRun = directoryWords(dir / "M.mod", kModelDirectory);
  }
  // The earlier executable on the same road and one thread, against its
  // own session that stops before the run.
  const std::string earlier = oldExe();
  if (t3 >= 0 && !ec && !earlier.empty()) {
    // Its sessions count neither in the peak memory nor in the database
    // that the print reads (a copy of today's, M-run.mod).
    const long peak = peakKb();
    ::setenv("KELDAR_THREADS", "1", 1);
    const double o2 = session(dir, ready, false, earlier), o3 = o2 < 0 ? -1 : session(dir, run, false, earlier);
    if (o3 < 0) {
      failure() = "the earlier executable failed: " + failure();
      ::unsetenv("KELDAR_THREADS");
      return false;
    }
    ::unsetenv("KELDAR_THREADS");
    r.runOld = o3 - o2;
    peakKb() = peak;
  }
  const double t4 = t3 < 0 || ec ? -1 : session(dir, "", true);
  const double t5 = t4 < 0 ? -1
                           : session(dir, "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n",
                                     true);
  r.transfer = t1 - t0;
  r.run = t3 - t2;
  r.print = t5 - t4;
  r.peakKb = peakKb();
  if (t5 < 0) return false;
  std::ifstream out(dir / "road.out");
  const std::string said((std::istreambuf_iterator<char>(out)), {});
  if (said.find("Element fatigue results printed for run R1") == std::string::npos) {
    failure() = "the results of the run were not printed";
    return false;
  }
  r.reopen = t4;
  return true;
}

double perElement(long long words, int elements) {
  return words < 0 || elements < 1 ? -1.0 : static_cast<double>(words) / elements;
}

// The size of file F in MB, 0 when it cannot be read.
double fileMb(const fs::path& f) {
  std::error_code ec;
  const auto n = fs::file_size(f, ec);
  return ec ? 0.0 : static_cast<double>(n) / 1e6;
}

// The time of a run session and of the print of its results after a reopen
// (each against a session that only reopens the database), the peak memory
// of the two and the file size after the run. The database the run leaves
// (M.mod) is kept as M-run.mod for the next. False when the run or the print
// failed; failure() says why.
struct RunRow {
  double run = 0, print = 0, databaseMb = 0;
  long peakKb = 0;
  long long words = -1;  // used words of the superelement's directory after the run
};
bool runAndPrint(const fs::path& dir, const std::string& name, const std::string& runCommand, double reopen,
                 RunRow& r) {
  peakKb() = 0;
  ::setenv("KELDAR_THREADS", std::to_string(cores()).c_str(), 1);
  const double t = once(dir, runCommand, true);
  ::unsetenv("KELDAR_THREADS");
  r.databaseMb = fileMb(dir / "M.mod");
  if (t < 0) {
    r.peakKb = peakKb();
    return false;
  }
  r.run = t - reopen;
  std::error_code ec;
  fs::copy_file(dir / "M.mod", dir / "M-run.mod", fs::copy_options::overwrite_existing, ec);
  if (!ec) r.words = directoryWords(dir / "M.mod", kModelDirectory);
  if (ec) {
    failure() = "the database cannot be copied: " + ec.message();
    return false;
  }
  const double p = once(dir, "PRINT FATIGUE-CHECK-RESULTS " + name + " ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n", true);
  r.peakKb = peakKb();
  if (p < 0) return false;
  r.print = p - reopen;
  std::ifstream out(dir / "road.out");
  const std::string said((std::istreambuf_iterator<char>(out)), {});
  if (said.find("Element fatigue results printed for run " + name) == std::string::npos) {
    failure() = "the results of the run were not printed";
    return false;
  }
  return true;
}

void runRow(const std::string& name, const RunRow& r, const RunRow& first, int elements) {
  std::printf("  %-4s %10.3f %7.2f %10.3f %9.1f %10.1f %9.1f\n", name.c_str(), r.run,
              first.run > 0 ? r.run / first.run : 0.0, r.print, static_cast<double>(r.peakKb) / 1024.0, r.databaseMb,
              perElement(r.words, elements));
  std::fflush(stdout);
}

// A run that saves its results (S1) on the model of SIZE, in the database
// its road's run R1 left.
void savedRun(const fs::path& dir, int size, int freqs) {
  std::error_code ec;
  fs::remove(dir / "M-run.mod", ec);
  Row road;
  if (!measure(dir, size, freqs, 12, road)) {
    std::printf("  saved run: the road of size %d stops: %s\n", size, failure().c_str());
    return;
  }
  std::printf("  A run that saves its results (%d elements), on %u threads, after R1 (%.1f MB):\n", road.elements,
              cores(), road.databaseMb);
  std::printf("  %-4s %10s %7s %10s %9s %10s %9s\n", "run", "run s", "/R1", "print s", "peak MB", "db MB", "words/el");
  RunRow first;
  first.run = road.run;
  RunRow r;
  fs::copy_file(dir / "M-run.mod", dir / "M-r1.mod", fs::copy_options::overwrite_existing, ec);
  const bool ok = runAndPrint(dir, "S1", "RUN FATIGUE-CHECK S1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n", road.reopen, r);
  runRow("S1", r, first, road.elements);
  if (!ok)
    std::printf("  S1   stops: %s (peak %.1f MB, db %.1f MB)\n", failure().c_str(), static_cast<double>(r.peakKb) / 1024.0,
                r.databaseMb);
  // DELETE RUNS of the saved run, on the database it left, against a
  // session that only reopens it.
  if (ok) {
    const double d = once(dir, "DELETE RUNS S1\n", true);
    if (d >= 0)
      std::printf("  DELETE RUNS S1 %10.3f s (the run S1 %.3f s, R1 %.3f s; %.2f of S1), its journal at most %.1f MB\n",
                  d - road.reopen, r.run, road.run, r.run > 0 ? (d - road.reopen) / r.run : 0.0,
                  static_cast<double>(journalPeak()) / 1e6);
    else
      std::printf("  DELETE RUNS S1 stops: %s\n", failure().c_str());
    // The run made again in the space the deletion freed (the goal: within
    // 1.1 of the first run's time, its journal a few MB).
    if (d >= 0) fs::copy_file(dir / "M.mod", dir / "M-run.mod", fs::copy_options::overwrite_existing, ec);
    const double again = d < 0 ? -1 : once(dir, "RUN FATIGUE-CHECK S1 'saved again' ELEMENT-FATIGUE-CHECK YES YES YES\n", true);
    if (again >= 0)
      std::printf("  S1 again  %10.3f s after its DELETE RUNS (%.2f of S1), its journal at most %.1f MB\n",
                  again - road.reopen, r.run > 0 ? (again - road.reopen) / r.run : 0.0,
                  static_cast<double>(journalPeak()) / 1e6);
    else
      std::printf("  S1 again after its DELETE RUNS stops: %s\n", failure().c_str());
  }
  // Side by side on the database the road's run left and at the same
  // moment: an unsaved run of all elements (U1) and the saved one again
  // (S2), each against the session that only reopens that database, with
  // their processor times.
  if (ok) {
    fs::copy_file(dir / "M-r1.mod", dir / "M-run.mod", fs::copy_options::overwrite_existing, ec);
    double unsaved = 1e30, saved = 1e30, unsavedCpu = 0, savedCpu = 0;
    for (int repeat = 0; repeat < 2; ++repeat) {
      ::setenv("KELDAR_THREADS", std::to_string(cores()).c_str(), 1);
      const double u = once(dir, "RUN FATIGUE-CHECK U1 'unsaved' ELEMENT-FATIGUE-CHECK YES NO NO\n", true);
      const double uc = lastCpu();
      const double v = u < 0 ? -1 : once(dir, "RUN FATIGUE-CHECK S2 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n", true);
      const double vc = lastCpu();
      ::unsetenv("KELDAR_THREADS");
      if (u < 0 || v < 0) break;
      if (u - road.reopen < unsaved) unsaved = u - road.reopen, unsavedCpu = uc;
      if (v - road.reopen < saved) saved = v - road.reopen, savedCpu = vc;
    }
    if (saved < 1e30 && unsaved < 1e30)
      std::printf("  unsaved U1 %8.3f s (cpu %8.2f s)   saved S2 %8.3f s (cpu %8.2f s)   saved/unsaved %5.2f\n", unsaved,
                  unsavedCpu, saved, savedCpu, unsaved > 0 ? saved / unsaved : 0.0);
    else
      std::printf("  unsaved/saved side by side stops: %s\n", failure().c_str());
  }
  fs::remove(dir / "M-r1.mod", ec);
  fs::remove(dir / "M-run.mod", ec);
  fs::remove(dir / "M.mod", ec);
}

// Runs R2..RUNS in the database that the road's run R1 left (M-run.mod).
void furtherRuns(const fs::path& dir, const Row& road, int runs) {
  std::printf("  Full element runs in one model database (%d elements), on %u threads:\n", road.elements, cores());
  std::printf("  %-4s %10s %7s %10s %9s %10s %9s\n", "run", "run s", "/R1", "print s", "peak MB", "db MB", "words/el");
  RunRow first;
  first.run = road.run;
  first.print = road.print;
  first.peakKb = road.peakKb;
  first.databaseMb = road.databaseMb;
  first.words = road.wordsRun;
  runRow("R1", first, first, road.elements);
  for (int k = 2; k <= runs; ++k) {
    const std::string name = "R" + std::to_string(k);
    RunRow r;
    const bool ok = runAndPrint(dir, name, "RUN FATIGUE-CHECK " + name + " 'all elements' ELEMENT-FATIGUE-CHECK YES NO NO\n",
                                road.reopen, r);
    runRow(name, r, first, road.elements);
    if (!ok) {
      std::printf("  %-4s stops: %s (peak %.1f MB, db %.1f MB)\n", name.c_str(), failure().c_str(),
                  static_cast<double>(r.peakKb) / 1024.0, r.databaseMb);
      return;
    }
  }
}

void header() {
  std::printf("%6s %8s %8s %6s %10s %11s %5s %8s %11s %13s %5s %11s %7s %8s %11s %5s %8s %8s %9s %9s", "size", "elements",
              "points", "seas", "transfer s", "us/element", "grow", "run s", "ms/element", "ns/point.sea", "grow",
              "1-thread ms", "speedup", "print s", "us/element", "grow", "peak MB", "db MB", "words/el", "after run");
  // With an earlier executable: its run on one thread (ms per element) and
  // today's speed-up over it on one thread and on every core.
  if (!oldExe().empty()) std::printf(" %10s %10s %10s", "old ms/el", "x old 1-th", "x old all");
  std::printf("\n");
  // words/el: used words of the superelement's directory per element after
  // the transfer and after the run (its directory holds 2^28 words).
}

// One row; its growth exponents against the previous row of the series.
void print(const Row& r, const Row* p) {
  const double work = static_cast<double>(r.points) * r.seaStates;
  double gt = 0, gr = 0, gp = 0;
  if (p) {
    gt = growth(r.transfer, p->transfer, r.elements, p->elements);
    gr = growth(r.run, p->run, work, static_cast<double>(p->points) * p->seaStates);
    gp = growth(r.print, p->print, r.elements, p->elements);
  }
  std::printf("%6d %8d %8d %6d %10.3f %11.2f %5.2f %8.3f %11.3f %13.2f %5.2f %11.3f %7.2f %8.3f %11.2f %5.2f %8.1f %8.1f %9.1f %9.1f",
              r.size, r.elements, r.points, r.seaStates, r.transfer, 1e6 * r.transfer / r.elements, gt, r.run,
              1e3 * r.run / r.elements, 1e9 * r.run / work, gr, 1e3 * r.runOne / r.elements,
              r.run > 0 ? r.runOne / r.run : 0.0, r.print, 1e6 * r.print / r.elements, gp,
              static_cast<double>(r.peakKb) / 1024.0, r.databaseMb, perElement(r.wordsTransfer, r.elements),
              perElement(r.wordsRun, r.elements));
  if (!oldExe().empty())
    std::printf(" %10.3f %10.2f %10.2f", 1e3 * r.runOld / r.elements, r.runOne > 0 ? r.runOld / r.runOne : 0.0,
                r.run > 0 ? r.runOld / r.run : 0.0);
  std::printf("\n");
  std::fflush(stdout);
}

// A series of models; stops at the first that the road cannot take.
void series(const fs::path& dir, const std::vector<std::pair<int, int>>& sizes, int freqs, int runs = 1) {
  header();
  Row last;
  bool first = true;
  for (const auto& [size, nprob] : sizes) {
    Row r;
    if (!measure(dir, size, freqs, nprob, r)) {
      std::printf("%6d %8d  the road stops: %s\n", size, r.elements, failure().c_str());
      return;
    }
    print(r, first ? nullptr : &last);
    if (runs > 1) furtherRuns(dir, r, runs);
    last = r;
    first = false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int maxSize = argc > 1 ? std::atoi(argv[1]) : 18;
  const int freqs = argc > 2 ? std::atoi(argv[2]) : 4;
  const int minSize = argc > 3 ? std::atoi(argv[3]) : 1;
  if (maxSize < 1 || maxSize > 80 || freqs < 2 || freqs > 60 || minSize < 1 || minSize > maxSize) {
    std::fprintf(stderr, "usage: example_road_bench [MAXSIZE(1-80) [FREQS(2-60) [MINSIZE(1-MAXSIZE)]]]\n");
    return 2;
  }
  // With 30 frequencies or more the models end at 100,000 elements (size 25).
  const int largest = freqs >= 30 ? std::min(maxSize, 25) : maxSize;
  const fs::path dir = fs::temp_directory_path() / ("example_road_bench." + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::printf("Main road of the example, 12 directions x %d frequencies (one process per session), runs on %u "
              "threads\n",
              freqs, cores());
  std::printf("Series 1: growing models, 12 directions with probability\n");
  std::vector<std::pair<int, int>> sizes;
  for (int s : {1, 2, 4, 8, 11, 14, 16, 18, 25, 36, 50, 64, 80})
    if (s >= minSize && s <= largest) sizes.emplace_back(s, 12);
  const int runs = std::clamp(setting("KELDAR_BENCH_RUNS", 1), 1, 9);
  series(dir, sizes, freqs, runs);
  if (const int saved = setting("KELDAR_BENCH_SAVED_SIZE", 0); saved >= 1 && saved <= 80) {
    std::printf("Saved results\n");
    savedRun(dir, saved, freqs);
  }
  const int small = std::min(2, maxSize);
  std::printf("Series 2: size %d, growing sea states (directions with probability)\n", small);
  series(dir, {{small, 3}, {small, 6}, {small, 12}}, freqs);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
