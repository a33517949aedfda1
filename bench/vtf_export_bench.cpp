// The result blocks of a two-surface point export of 100,000 quad shell
// elements (four nodes, two layers) written by the VTF writer, beside a
// plain snprintf loop writing the same lines to a stdio file; the ratio is
// printed at the end (goal: at most 2). Then an export of one element block
// appended to a file of 10 element blocks and to one of 2,000: the cost
// follows the export, not the file appended to (goal: a ratio near 1).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/run/vtf/vtf.h"
#include "base/msg/message.h"
#include "bench/times_reporter.h"
#include "display/vtf/vtf.h"
#include "display/vtf/vtf_internal.h"
#include "platform/fortio/units.h"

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

}  // namespace

int main(int argc, char** argv) {
  int32_t nstars = 5, mstaru = 2;
  base::MESSAG(0, nstars, mstaru);
  Reporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&reporter] { reporter.print(); });
}
