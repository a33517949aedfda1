// Disc use of saved results: a saved element run (every element at its
// top-side stress points, 12 directions, 1,872 sea states) on a generated
// model, and the words it stores against the words its results hold.
//   result words  the values of the results' arrays (the dynamic-array
//                 chunks of every result directory) and the fields of their
//                 rows (each row's words less its header and tail)
//   stored words  the growth of the result directories' used space (SZDIR,
//                 the directories 3, 4, 5 and the further ones) over the
//                 run, and the growth of the model database file
// and the overhead of each (stored / result - 1), per element too. Then the
// same run killed half-way (SIGKILL after its progress line of 50 % or
// more) and made again: the file after both against the file after the run
// alone.
//   saved_results_space_bench [SIZE [FREQS]]   (default 3 and 4: 1,572 elements)
// KELDAR_BENCH_EXE names another keldar executable to measure instead (an
// earlier build, for a comparison). The model and its database are written
// under TMPDIR (or the system's temporary folder) and removed at the end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tabledb/core/ds.h"
#include "tabledb/core/ds_state.h"
#include "tools/example_model.h"

namespace {

namespace fs = std::filesystem;

// The result tables of a result directory.
constexpr const char* kRowTables[] = {"FS1", "FS2", "PCS", "PDS", "MM0", "MM1", "MM2", "MM4", "STA", "LTS"};

struct Space {
  long long used = 0;     // SZDIR of the result directories
  long long deleted = 0;  // words of their deleted areas (SDDIR)
  long long values = 0;   // values of their dynamic arrays
  long long fields = 0;   // field words of their rows
  long long rows = 0, chunks = 0;
  int directories = 0;
};

// The space of the result directories of the model database FILE, read in
// a child process (the table database's state is the process's own) that
// opens the file and its directories read-only.
bool resultSpace(const fs::path& file, Space& out) {
  int fd[2] = {-1, -1};
  if (::pipe(fd) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fd[0]);
    Space s;
    tabledb::DSINIT(33, 4, 4, 8, 1, 6, -6, 1024 * 4096);
    int32_t mxdir = 0, ierr = 0;
    tabledb::DSDBFO(20, tabledb::JOLD, file.string(), mxdir, ierr);
    for (int32_t dir = 3; ierr == 0 && dir <= mxdir && dir <= 2000; ++dir) {
      std::string name;
      int32_t mxtab = 0, mxfld = 0, msdir = 0, st = 0;
      // Only the directories the file holds.
      int32_t dbdir = 0, szddt = 0;
      tabledb::detail::DSIDEN(1, 20, dir, name, dbdir, szddt, msdir, st);
      if (st != 0 || dbdir < 1) continue;
      tabledb::DSDIRO(20, dir, tabledb::JOLDR, 0, tabledb::JCOMON, name, mxtab, mxfld, msdir, st);
      if (st != 0) continue;
      if (name.rfind("RESULTS", 0) != 0) {
        tabledb::DSDIRS(20, dir, 3, st);
        continue;
      }
      ++s.directories;
      std::string it, ct, wt, rt;
      int32_t szdir = 0, sddir = 0, nddir = 0;
      tabledb::DSDIRQ(name, it, ct, wt, rt, mxtab, mxfld, msdir, szdir, sddir, nddir);
      s.used += szdir;
      s.deleted += sddir;
      int32_t var = 0, rea = 0, in = 0, jdyn = 0;
      tabledb::DSNMID("VAR.REA", var, rea, jdyn, st);
      if (st == 0) tabledb::DSNMID("VAR.INT", var, in, jdyn, st);
      for (int32_t rec = tabledb::JNOADR; st == 0 && var > 0;) {
        tabledb::DSADAD(var, tabledb::JALLNX, rec);
        if (rec <= 0) break;
        ++s.chunks;
        for (const int32_t f : {rea, in}) {
          int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
          tabledb::DSFLDL(var, rec, f, lamax, lacur, lsmax, lscur);
          if (lacur > 0) s.values += lacur;
        }
      }
      for (const char* t : kRowTables) {
        int32_t tab = 0, fld = 0, n = 0;
        st = 0;
        tabledb::DSNMID(t, tab, fld, jdyn, st);
        if (st != 0 || tab <= 0) continue;
        tabledb::DSNREC(tab, n);
        s.rows += n;
        // A row's words less its header (5) and tail (1).
        s.fields += static_cast<long long>(n) * std::max(0, tabledb::fixed_record_words(tab) - 6);
      }
      tabledb::DSDIRS(20, dir, 3, st);
    }
    const bool ok = ierr == 0 && ::write(fd[1], &s, sizeof s) == static_cast<ssize_t>(sizeof s);
    ::_exit(ok ? 0 : 1);
  }
  ::close(fd[1]);
  const bool got = child > 0 && ::read(fd[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  ::close(fd[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string exe() {
  const char* other = std::getenv("KELDAR_BENCH_EXE");
  return other != nullptr && *other != '\0' ? std::string(other) : std::string(KELDAR_EXE);
}

bool session(const fs::path& dir, const std::string& commands, const std::string& status) {
  {
    std::ofstream f(dir / "c.jnl");
    f << commands << "FILE EXIT\n";
  }
  const std::string cmd = "cd '" + dir.string() + "' && " + exe() + " /INTERFACE=LINE /PREFIX=./ /NAME=M /STATUS=" +
                          status + " /COMMAND-FILE=c.jnl < /dev/null > out.txt 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) && WEXITSTATUS(rc) == 0;
}

std::string environment() {
  std::string s =
      "FILE OPEN ./ M WAVES\nFILE TRANSFER 1 DECK\n"
      "ASSIGN WAVE-SPECTRUM-SHAPE QVT-NA PIERSON-MOSKOWITZ ALL\n";
  for (int i = 0; i < 12; ++i) {
    char b[160];
    std::snprintf(b, sizeof b, "ASSIGN WAVE-DIRECTION-PROBABILITY %d.0 %.6f\nASSIGN WAVE-STATISTICS %d.0 QVT-NA\n",
                  30 * i, 1.0 / 12, 30 * i);
    s += b;
  }
  return s +
         "CREATE SN-CURVE C1 LOGA 'one slope' 3 12.164 7 ALIGNED-WITH-FIRST\n"
         "DEFINE DEFAULT-SN-CURVE C1 1.0\n"
         "SELECT ELEMENTS INCLUDE ALL\n"
         "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\n";
}

// True when OUT holds a progress line of a run ("  629/ 1572 ( 40%)") of
// 50 % or more.
bool halfWay(const std::string& out) {
  for (std::size_t at = out.find("%)"); at != std::string::npos; at = out.find("%)", at + 2)) {
    const std::size_t open = out.rfind('(', at);
    if (open != std::string::npos && at - open <= 5 && std::atoi(out.c_str() + open + 1) >= 50) return true;
  }
  return false;
}

// A session of COMMANDS on the model database killed with SIGKILL once it
// has printed a progress line of 50 % or more of its points; false when it
// ended before.
bool killedSession(const fs::path& dir, const std::string& commands) {
  {
    std::ofstream f(dir / "c.jnl");
    f << commands << "FILE EXIT\n";
  }
  int fd[2] = {-1, -1};
  if (::pipe(fd) != 0) return false;
  const std::string program = exe();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fd[0]);
    if (::chdir(dir.c_str()) != 0 || ::dup2(fd[1], 1) < 0 || ::dup2(fd[1], 2) < 0) ::_exit(127);
    ::execl(program.c_str(), program.c_str(), "/INTERFACE=LINE", "/PREFIX=./", "/NAME=M", "/STATUS=OLD",
            "/COMMAND-FILE=c.jnl", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fd[1]);
  std::string out;
  char buf[4096];
  bool killed = false;
  for (ssize_t n; (n = ::read(fd[0], buf, sizeof buf)) > 0;) {
    out.append(buf, static_cast<size_t>(n));
    if (!killed && halfWay(out)) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
  }
  ::close(fd[0]);
  std::ofstream(dir / "killed.txt") << out;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return killed && WIFSIGNALED(status);
}

double percent(long long stored, long long held) { return held > 0 ? 100.0 * (stored - held) / held : 0.0; }

}  // namespace

int main(int argc, char** argv) {
  const int size = argc > 1 ? std::atoi(argv[1]) : 3;
  const int freqs = argc > 2 ? std::atoi(argv[2]) : 4;
  std::error_code ec;
  const fs::path dir = fs::temp_directory_path() / ("saved_results_space_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  bool ok = false;
  const example_model::Names names = example_model::writeKvn((dir / "M.KVN").string(), size,
                                                             example_model::directions(),
                                                             example_model::frequencies(freqs), ok);
  Space before, after;
  ok = ok && session(dir, environment(), "NEW") && resultSpace(dir / "M.mod", before);
  const std::uintmax_t fileBefore = ok ? fs::file_size(dir / "M.mod") : 0;
  ok = ok && session(dir, "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n", "OLD") &&
       resultSpace(dir / "M.mod", after);
  if (!ok) {
    std::fprintf(stderr, "saved_results_space_bench: a session failed; see %s/out.txt\n", dir.c_str());
    return 1;
  }
  const std::uintmax_t fileAfter = fs::file_size(dir / "M.mod");
  // The same run killed half-way on the database before it, then made
  // again: the file after both against the file after the run alone.
  const std::string run = "RUN FATIGUE-CHECK R1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n";
  fs::copy_file(dir / "M.mod", dir / "run.mod", fs::copy_options::overwrite_existing, ec);
  fs::remove(dir / "M.mod", ec);
  std::uintmax_t fileKilled = 0, fileAgain = 0;
  if (session(dir, environment(), "NEW") && killedSession(dir, run)) {
    fileKilled = fs::file_size(dir / "M.mod");
    if (session(dir, run, "OLD")) fileAgain = fs::file_size(dir / "M.mod");
  }
  const long long held = (after.values - before.values) + (after.fields - before.fields);
  const long long used = after.used - before.used, live = used - (after.deleted - before.deleted);
  const long long file = static_cast<long long>(fileAfter - fileBefore) / 4;
  const double n = names.elements > 0 ? names.elements : 1;
  std::printf("saved results of %d elements (%d frequencies, 1,872 sea states)\n", names.elements, freqs);
  std::printf("  result directories      %12d\n", after.directories);
  std::printf("  rows / array chunks     %12lld / %lld\n", after.rows - before.rows, after.chunks - before.chunks);
  std::printf("  result words            %12lld   %10.0f per element\n", held, held / n);
  std::printf("  used words (SZDIR)      %12lld   %10.0f per element   overhead %6.2f %%\n", used, used / n,
              percent(used, held));
  std::printf("  less deleted areas      %12lld   %10.0f per element   overhead %6.2f %%\n", live, live / n,
              percent(live, held));
  std::printf("  file growth (words)     %12lld   %10.0f per element   overhead %6.2f %%\n", file, file / n,
              percent(file, held));
  std::printf("  file after the run      %12.1f MB  %8.1f KB per element\n", fileAfter / 1048576.0,
              fileAfter / 1024.0 / n);
  if (fileAgain > 0) {
    std::printf("  killed half-way         %12.1f MB, made again %.1f MB (%+.1f MB against the run alone)\n",
                fileKilled / 1048576.0, fileAgain / 1048576.0,
                (static_cast<double>(fileAgain) - static_cast<double>(fileAfter)) / 1048576.0);
  } else {
    std::printf("  killed half-way         (the session ended before it was killed, or the run again failed: %s)\n",
                (dir / "killed.txt").c_str());
    return 1;
  }
  fs::remove_all(dir, ec);
  return 0;
}
