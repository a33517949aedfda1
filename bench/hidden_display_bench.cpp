// Hidden display of 100,000 element faces: the radix sort of the depth keys
// beside std::stable_sort of the same keys (target: the radix sort at least
// as fast), and the whole hidden display (recording the faces and DWBHID)
// on the dummy device, which draws nothing. The ratio is printed at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "bench/times_reporter.h"
#include "drawing/core/drawing.h"
#include "drawing/hidden/hidden.h"
#include "drawing/plot/plot.h"

namespace {

// Times three jobs of 100,000 items each: a radix sort, a library sort of the same keys, and a
// full hidden display of small random faces. The two sorts share depth_keys(), and each includes
// the preparation of its own input in its time. The display benchmark needs start_drawing() first,
// which opens one drawing that all its rounds record into. RatioReporter compares the sorts alone.
constexpr int32_t kFaces = 100000;

const std::vector<int32_t>& depth_keys() {
  static const std::vector<int32_t> keys = [] {
    std::mt19937 rng(3);
    // With 100,000 draws from 10,000,001 values, about 500 pairs of equal keys are expected, so
    // the order of ties does come into play.
    std::uniform_int_distribution<int32_t> key(0, 10000000);
    std::vector<int32_t> k(kFaces);
    for (auto& v : k) v = key(rng);
    return k;
  }();
  return keys;
}

void BM_RadixSort(benchmark::State& state) {
  std::vector<int32_t> keys, ptrs(kFaces), w1(kFaces), w2(kFaces);
  for (auto _ : state) {
    // Filled again in every round, so that a sort working in place never starts from keys already
    // in order.
    keys = depth_keys();
    std::iota(ptrs.begin(), ptrs.end(), 0);
    int32_t st = 0;
    gdrawing::RDXSRT(keys, ptrs, kFaces, w1, w2, st);
    benchmark::DoNotOptimize(ptrs.data());
  }
  state.SetItemsProcessed(state.iterations() * kFaces);
}

void BM_StableSort(benchmark::State& state) {
  std::vector<std::pair<int32_t, int32_t>> pairs(kFaces);
  for (auto _ : state) {
    const auto& keys = depth_keys();
    for (int32_t k = 0; k < kFaces; ++k) pairs[static_cast<std::size_t>(k)] = {keys[static_cast<std::size_t>(k)], k};
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(pairs.data());
  }
  state.SetItemsProcessed(state.iterations() * kFaces);
}

void start_drawing() {
  static bool started = false;
  // The benchmark library may call BM_HiddenDisplay() several times while it settles the number of
  // iterations, but the set-up must run once.
  if (started) return;
  started = true;
  int32_t nstars = 0, mstaru = 0;
  base::MESSAG(0, nstars, mstaru);
  int32_t st = 0;
  gdrawing::DWINIT("BENCH", "1.0", "", 7, st);
  gdrawing::DWNDIS("3D", "MODEL", st);
  gdrawing::DWSDEV(1, st);
  gdrawing::DWBDRW(st);
  gdrawing::DWBDIS("3D", "MODEL", st);
}

void BM_HiddenDisplay(benchmark::State& state) {
  start_drawing();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> at(-0.7f, 0.7f);
  std::vector<std::array<float, 3>> corner(kFaces);
  for (auto& c : corner) c = {at(rng), at(rng), at(rng)};
  for (auto _ : state) {
    int32_t st = 0;
    gdrawing::DWSHID("ON", 1.0f, st);
    for (const auto& c : corner) {
      const std::array<float, 4> x = {c[0], c[0] + 0.01f, c[0] + 0.01f, c[0]};
      const std::array<float, 4> y = {c[1], c[1], c[1] + 0.01f, c[1] + 0.01f};
      // The offsets of opposite corners have equal sums (0 + 0 and 0.002 - 0.002), so the face is
      // tilted yet plane, and its mean depth stays c[2].
      const std::array<float, 4> z = {c[2], c[2] + 0.002f, c[2], c[2] - 0.002f};
      gdrawing::DWDPOL(0, 0, {}, x, y, z, 4, 1001, st);
    }
    gdrawing::DWBHID();
  }
  state.SetItemsProcessed(state.iterations() * kFaces);
}

BENCHMARK(BM_RadixSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenDisplay)->Unit(benchmark::kMillisecond);

// The radix sort beside std::stable_sort of the same keys, measured in the
// same run.
class RatioReporter : public keldar_bench::TimesReporter {
 public:
  void print_ratios() const {
    const auto a = seconds_.find("BM_RadixSort"), b = seconds_.find("BM_StableSort");
    // Prints nothing if a command-line filter left out one of the sorts, or if a benchmark is
    // renamed without changing the keys above.
    if (a == seconds_.end() || b == seconds_.end() || b->second <= 0) return;
    std::printf("\nratio (radix sort / std::stable_sort), target at most 1.0: %.2f\n", a->second / b->second);
  }
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&] { reporter.print_ratios(); });
}
