// The result blocks of a two-surface point export of 100,000 quad shell
// elements (four nodes, two layers) written by the VTF writer, beside a
// plain snprintf loop writing the same lines to a stdio file; the ratio is
// printed at the end (goal: at most 2). Then an export of one element block
// appended to a file of 10 element blocks and to one of 2,000: the cost
// follows the export, not the file appended to (goal: a ratio near 1).
//
// At the end, the keldar program on the example's model (size
// KELDAR_BENCH_VTF_SIZE, 8 by default: 10,532 elements; 30 frequencies; 0
// leaves it out), each step timed as the difference of two sessions: the
// run that saves nothing on every core (against a session that stops before
// it), then PRINT FATIGUE-RESULTS-VTF-FILE of a run that saved its results,
// element results (the largest usage factor) and fatigue-point results
// (fatigue lives), each against a session that only reopens the database;
// each export is printed beside the run and as a share of it (goal: at
// most 0.2). KELDAR_BENCH_OLD_EXE names an earlier keldar whose exports of
// the same database are timed in the same rows, and whose files are
// compared with today's byte for byte (the header's run date aside).
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fatigue/run/vtf/vtf.h"
#include "base/msg/message.h"
#include "bench/road_commands.h"
#include "bench/times_reporter.h"
#include "display/vtf/vtf.h"
#include "display/vtf/vtf_internal.h"
#include "platform/fortio/units.h"
#include "tools/example_model.h"

namespace {

constexpr int32_t kElements = 100000;

std::string scratchPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/vtf_bench_" + std::to_string(getpid()) + name;
}

float value(int32_t e, int32_t n) { return 1.0e-3f * static_cast<float>((e * 7 + n * 13) % 1000 + 1); }

void prepareValues() {
  display::vtfBlockElements({});
  display::VtfExportValues& x = display::vtfExportValues();
  for (int32_t e = 1; e <= kElements; ++e) {
    x.order.push_back(e);
    display::VtfExportEntry en;
    en.type = 24;
    for (int32_t n = 0; n < 4; ++n) en.bottom.push_back(value(e, n)), en.top.push_back(value(e, n + 4));
    x.entries[e] = std::move(en);
  }
}

void BM_WriterTwoSurfaces(benchmark::State& state) {
  const std::string p = scratchPath("_w.vtf");
  display::VtfWriterState& s = display::vtfWriterState();
  run::VtfOptions& o = run::vtfOptions();
  o.output = o.pointResults = o.accumulated = true;
  s.superelement = 1;
  s.runText = "R1           ";
  s.shellsPresent = s.twoLayers = true;
  s.resultKind = 1;
  for (auto _ : state) {
    state.PauseTiming();
    prepareValues();
    std::string mode = "NEW", why;
    display::VtfTail tail;
    display::vtfBegin(p, mode, tail, why);
    platform::fortio::OpenOptions so;
    so.status = platform::fortio::OpenStatus::kScratch;
    platform::fortio::open_unit(s.scratchUnit, "tmp.vtf", so);
    s.scratchInUse = true;
    s.elementBlocks = 1;
    s.resultBlocks = s.geometryCount = 0;
    s.resultsHeadPending = true;
    state.ResumeTiming();
    int32_t st = 0;
    display::KDVTFS(2, "STRS-PNT    ", st);
    display::KDVTFS(3, "STRS-PNT    ", st);
    display::vtfCommit();
    if (st != 0) state.SkipWithError("the export failed");
  }
  std::remove(p.c_str());
  std::remove((p + ".bak").c_str());
}

// The same lines with snprintf: the two results blocks with their heads,
// the two scalar blocks and the geometry block.
void BM_SnprintfTwoSurfaces(benchmark::State& state) {
  const std::string p = scratchPath("_s.vtf");
  for (auto _ : state) {
    std::FILE* f = std::fopen(p.c_str(), "w");
    char line[64];
    for (int layer = 0; layer < 2; ++layer) {
      std::fprintf(f, "*RESULTS %d\n%%DIMENSION 1\n%%PER_ELEMENT_NODE #1\n", layer + 1);
      for (int32_t e = 1; e <= kElements; ++e)
        for (int32_t n = 0; n < 4; ++n) {
          const int len = std::snprintf(line, sizeof line, "%12.4E\n", static_cast<double>(value(e, n + 4 * layer)));
          std::fwrite(line, 1, static_cast<std::size_t>(len), f);
        }
      std::fprintf(f, "*GLVIEWSCALAR %d\n%%NAME \"AccuDam: UsgFact ShlBot Run R1_1\"\n", layer + 1);
      std::fprintf(f, "%%DESCRIPTION \"Element Fatigue Point Results. Accumulated Damage\"\n%%STEP 1\n%6d\n", layer + 1);
    }
    std::fprintf(f, "*GLVIEWGEOMETRY 1\n%%NAME \"Superelement 1\"\n%%DESCRIPTION \"Fatigue check model\"\n%%ELEMENTS\n    1\n");
    std::fclose(f);
  }
  std::remove(p.c_str());
}

// A file of BLOCKS results blocks of 1,000 values each with their scalar blocks.
void writeFile(const std::string& p, int32_t blocks) {
  std::FILE* f = std::fopen(p.c_str(), "w");
  std::fprintf(f, "*VTF-1.00\n*INTERNALSTRING 30001\nKELDAR      1.0-01\n*NODES 1\n%%WITH_ID\n");
  for (int32_t b = 1; b <= blocks; ++b) {
    std::fprintf(f, "*RESULTS %d\n%%DIMENSION 1\n%%PER_ELEMENT #%d\n", b, b);
    for (int32_t e = 0; e < 1000; ++e) std::fprintf(f, "%12.4E\n", 1.0e-3 * e);
    std::fprintf(f, "*GLVIEWSCALAR %d\n%%NAME \"x\"\n%%DESCRIPTION \"y\"\n%%STEP 1\n%6d\n", b, b);
  }
  for (const std::string& l : display::vtfGeometryBlock(blocks, "1\"")) std::fprintf(f, "%s\n", l.c_str());
  std::fclose(f);
}

void BM_Append(benchmark::State& state) {
  const int32_t blocks = static_cast<int32_t>(state.range(0));
  const std::string p = scratchPath("_a.vtf");
  writeFile(p, blocks);
  for (auto _ : state) {
    std::string mode = "APPEND", why;
    display::VtfTail tail;
    if (display::vtfBegin(p, mode, tail, why) != 0) {
      state.SkipWithError(why.c_str());
      break;
    }
    display::vtfLine("*RESULTS " + std::to_string(tail.resultBlocks + 1));
    for (int32_t e = 0; e < 1000; ++e) display::vtfLine(display::vtfExp(1.0e-3 * e, 12, 4));
    // Given up, so that every iteration appends to the same file.
    display::vtfAbort();
  }
  std::remove(p.c_str());
}

BENCHMARK(BM_WriterTwoSurfaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnprintfTwoSurfaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append)->Arg(10)->Arg(2000)->Unit(benchmark::kMicrosecond);

class Reporter : public keldar_bench::TimesReporter {
 public:
  void print() const {
    auto find = [&](const std::string& n) {
      auto it = seconds_.find(n);
      return it == seconds_.end() ? 0.0 : it->second;
    };
    const double w = find("BM_WriterTwoSurfaces"), c = find("BM_SnprintfTwoSurfaces");
    if (w > 0 && c > 0) std::printf("\nratio (writer / snprintf loop), goal at most 2: %.2f\n", w / c);
    const double small = find("BM_Append/10"), large = find("BM_Append/2000");
    if (small > 0 && large > 0)
      std::printf("ratio (append to 2,000 blocks / append to 10 blocks), goal near 1: %.2f\n", large / small);
  }
};

// --- The export of a saved run against the run, whole sessions ---------------

namespace fs = std::filesystem;

// The seconds of one session of PROGRAM in DIR on COMMANDS, on a new model
// database or (OLD) on a copy of SAVED; -1 when it failed.
double session(const fs::path& dir, const std::string& program, const std::string& commands, bool old = false,
               const fs::path& saved = {}) {
  {
    std::ofstream f(dir / "road.jnl");
    f << commands << "FILE EXIT\n";
  }
  std::error_code ec;
  for (const char* n : {"M.mod", "M.mod.bak", "M.JNL"}) fs::remove(dir / n, ec);
  if (old) fs::copy_file(saved, dir / "M.mod", ec);
  const std::string cmd = "cd '" + dir.string() + "' && exec '" + program + "' /INTERFACE=LINE /PREFIX=./ /NAME=M /STATUS=" +
                          (old ? "OLD" : "NEW") + " /COMMAND-FILE=road.jnl < /dev/null > road.out 2>&1";
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = std::system(cmd.c_str());
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::ifstream out(dir / "road.out");
  const std::string said((std::istreambuf_iterator<char>(out)), {});
  if (rc != 0 || said.find("failed!!") != std::string::npos || said.find("END OF INPUT") != std::string::npos) {
    std::printf("  a session failed (exit %d) on:\n%s", rc, commands.c_str());
    return -1.0;
  }
  return s;
}

// The least of three sessions (their noise is the machine's load).
double best(const fs::path& dir, const std::string& program, const std::string& commands, bool old,
            const fs::path& saved) {
  double least = -1;
  for (int i = 0; i < 3; ++i) {
    const double t = session(dir, program, commands, old, saved);
    if (t < 0) return t;
    least = least < 0 ? t : std::min(least, t);
  }
  return least;
}

// The file's text without its line of the run date.
std::string withoutRunDate(const fs::path& f) {
  std::ifstream in(f);
  std::string all, line;
  while (std::getline(in, line))
    if (line.rfind("# Run date", 0) != 0) all += line + "\n";
  return all;
}

void modelExports() {
  const char* sz = std::getenv("KELDAR_BENCH_VTF_SIZE");
  const int size = sz != nullptr ? std::atoi(sz) : 8;
  if (size <= 0) return;
  const char* o = std::getenv("KELDAR_BENCH_OLD_EXE");
  const std::string today = KELDAR_EXE, earlier = o != nullptr ? o : "";
  const fs::path dir = fs::temp_directory_path() / ("vtf_export_bench." + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The model is written in a child, so that the sessions do not inherit its memory.
  const pid_t child = ::fork();
  if (child == 0) {
    bool ok = false;
    example_model::writeKvn((dir / "M.KVN").string(), size, example_model::directions(),
                            example_model::frequencies(30), ok);
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("\nthe model of size %d cannot be written\n", size);
    fs::remove_all(dir, ec);
    return;
  }
  const std::string ready = "FILE OPEN ./ M WAVES\nFILE TRANSFER 1 DECK\n" + road_commands::environment(12);
  const fs::path saved = dir / "M-saved.mod";
  std::printf("\nThe VTF export of a saved run beside the run, the model of size %d, 30 frequencies:\n", size);
  const double t0 = best(dir, today, ready, false, {});
  const double t1 = t0 < 0 ? -1 : best(dir, today, ready + "RUN FATIGUE-CHECK R1 'all elements' ELEMENT-FATIGUE-CHECK YES NO NO\n", false, {});
  const double t2 = t1 < 0 ? -1 : session(dir, today, ready + "RUN FATIGUE-CHECK S1 'saved' ELEMENT-FATIGUE-CHECK YES YES YES\n");
  if (t2 >= 0) fs::copy_file(dir / "M.mod", saved, fs::copy_options::overwrite_existing, ec);
  if (t2 < 0 || ec) {
    fs::remove_all(dir, ec);
    return;
  }
  const double run = t1 - t0;
  std::printf("  unsaved run %.3f s, saved run %.3f s (database %.1f MB)\n", run, t2 - t0,
              static_cast<double>(fs::file_size(saved, ec)) / 1e6);
  const struct {
    const char* what;
    const char* command;
    const char* file;
  } exports[] = {
      {"element results, usage factor", "PRINT FATIGUE-RESULTS-VTF-FILE EXPE NEW S1 ELEMENT-RESULTS MAX-USAGE-FACTOR\n",
       "EXPE.vtf"},
      {"point results, fatigue life",
       "PRINT FATIGUE-RESULTS-VTF-FILE EXPP NEW S1 ELEMENT-FATIGUE-POINT-RESULTS ACCUMULATED-DAMAGE FATIGUE-LIFE 100\n",
       "EXPP.vtf"},
  };
  std::printf("  %-32s %10s %10s %9s", "export", "export s", "file MB", "/run");
  if (!earlier.empty()) std::printf(" %12s %9s %9s %6s", "earlier s", "/run", "x faster", "same");
  std::printf("\n");
  const double reopen = best(dir, today, "", true, saved);
  const double reopenOld = earlier.empty() || reopen < 0 ? 0 : best(dir, earlier, "", true, saved);
  for (const auto& x : exports) {
    if (reopen < 0 || reopenOld < 0) break;
    double was = 0;
    std::string before;
    if (!earlier.empty()) {
      was = best(dir, earlier, x.command, true, saved) - reopenOld;
      before = withoutRunDate(dir / x.file);
      fs::remove(dir / x.file, ec);
    }
    const double now = best(dir, today, x.command, true, saved) - reopen;
    std::printf("  %-32s %10.3f %10.2f %9.3f", x.what, now, static_cast<double>(fs::file_size(dir / x.file, ec)) / 1e6,
                run > 0 ? now / run : 0.0);
    if (!earlier.empty())
      std::printf(" %12.3f %9.3f %9.2f %6s", was, run > 0 ? was / run : 0.0, now > 0 ? was / now : 0.0,
                  before == withoutRunDate(dir / x.file) ? "yes" : "NO");
    std::printf("\n");
    std::fflush(stdout);
    fs::remove(dir / x.file, ec);
  }
  fs::remove_all(dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
  int32_t nstars = 5, mstaru = 2;
  base::MESSAG(0, nstars, mstaru);
  Reporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&reporter] {
    reporter.print();
    modelExports();
  });
}
