// A series of N new functions of 201 values each, as CREATE WAVE-SPECTRUM
// makes them, on a scratch model database: stored with store_new_function
// after one look-up of every name (the series' way), beside the same series
// stored with a look-up before and within each store (EFEXIS, EFFUNC,
// EFPFUV). The time per spectrum of the first stays nearly flat as N grows
// four-fold; that of the second grows with N, as each look-up places the
// entry before it by a shift of the key index.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "bench/scratch_database.h"
#include "bench/times_reporter.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "envfat/tables/tables.h"
#include "tabledb/core/ds.h"
#include "ui/core/msgout.h"

namespace {

constexpr int kPoints = 201;

bool setUp(const std::string& folder) {
  if (!keldar_bench::begin_scratch_database(folder)) return false;
  int32_t st = 0, ierr = 0;
  envfat::EFDFUN(st);
  tabledb::DSDIRU(20, 1, 0, " ", ierr);
  tabledb::DEDCID(ierr);
  return st == 0 && ierr == 0;
}

// A name prefix of two letters not used before in this run.
std::string nextPrefix() {
  static int n = 0;
  const int k = n++;
  return std::string(1, static_cast<char>('A' + k / 26 % 26)) + static_cast<char>('A' + k % 26);
}

const std::vector<float>& values() {
  static const std::vector<float> v = [] {
    std::vector<float> x(kPoints);
    for (int i = 0; i < kPoints; ++i) x[static_cast<std::size_t>(i)] = 0.05f + 0.02f * static_cast<float>(i);
    return x;
  }();
  return v;
}

const std::vector<std::string> kTexts = {envfat::padded("bench", 72), envfat::padded("x", 72),
                                         envfat::padded("y", 72)};

void BM_SeriesStoredNew(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::string prefix = nextPrefix();
    int taken = 0;
    for (int k = 1; k <= n; ++k) taken += envfat::EFEXIS("FUN.NAM", "", prefix + std::to_string(k)) != 0;
    const std::vector<float> par = {kPoints, 1.0f, 8.0f, 0.8f};
    for (int k = 1; k <= n; ++k) {
      int32_t st = 0;
      envfat::store_new_function(prefix + std::to_string(k), "WAV-SPC-PM", kTexts, par, values(), values(), st);
      if (st != 0) state.SkipWithError("store_new_function failed");
    }
    // The next look-up places the series' entries in the key index.
    taken += envfat::EFEXIS("FUN.NAM", "", prefix + "1") != 0;
    benchmark::DoNotOptimize(taken);
  }
  state.counters["per_spectrum_us"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SeriesLookedUpEach(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::string prefix = nextPrefix();
    int taken = 0;
    for (int k = 1; k <= n; ++k) {
      const std::string name = envfat::padded(prefix + std::to_string(k), 8);
      taken += envfat::EFEXIS("FUN.NAM", "", name) != 0;
      std::string type = envfat::padded("WAV-SPC-PM", 16);
      std::vector<std::string> texts = kTexts;
      std::vector<float> par = {kPoints, 1.0f, 8.0f, 0.8f};
      int32_t scale[2] = {1, 1}, npar = 4, st = 0;
      envfat::EFFUNC("PUT", name, type, texts, scale, npar, par, st);
      if (st == 0) envfat::EFPFUV(name, kPoints, values(), values(), st);
      if (st != 0) state.SkipWithError("EFFUNC or EFPFUV failed");
    }
    benchmark::DoNotOptimize(taken);
  }
  state.counters["per_spectrum_us"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SeriesStoredNew)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesLookedUpEach)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

class Reporter : public keldar_bench::TimesReporter {
 public:
  void print() const {
    const auto at = [&](const char* name) {
      const auto i = seconds_.find(name);
      return i == seconds_.end() ? 0.0 : i->second;
    };
    const double n1 = at("BM_SeriesStoredNew/1000/iterations:1"), n4 = at("BM_SeriesStoredNew/4000/iterations:1");
    const double e1 = at("BM_SeriesLookedUpEach/1000/iterations:1"),
                 e4 = at("BM_SeriesLookedUpEach/4000/iterations:1");
    if (n1 <= 0 || n4 <= 0 || e1 <= 0 || e4 <= 0) return;
    std::printf("\nFour times the spectra: stored new %.1f times the time (goal: below 6), looked up each %.1f times; "
                "at 4000 the look-ups take %.1f times as long\n",
                n4 / n1, e4 / e1, e4 / n4);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Reporter reporter;
  return keldar_bench::run_on_scratch_database(argc, argv, "spectra-bench", setUp, reporter,
                                               [&reporter] { reporter.print(); });
}
