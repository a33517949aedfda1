// The numerical kernels of the rainflow simulation at run sizes:
// - FOUR2, complex in one and two dimensions and the real one-dimensional
//   transform, for 2^8 to 2^20 points, beside FFTW in the same process, with
//   both estimate plans and measured plans (FFTW_MEASURE, planned before the
//   timed loop); the time of FOUR2 is printed as a multiple of FFTW's for
//   each kind of plan (FOUR2 also scales every value by 1/sqrt(N) per
//   dimension, FFTW does not);
// - rainflow counting of 10,000,000 turning points (cycles per second), and
//   the whole counting-and-damage step on a random series of that length.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/times_reporter.h"
#include "numerics/fft/fft.h"
#include "numerics/rainflow/rainflow.h"

#ifdef KELDAR_HAVE_FFTW
#include <fftw3.h>
#endif

namespace {

std::vector<float> randomData(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (float& x : v) x = u(gen);
  return v;
}

// Shapes: log2 of the total size k gives n1 = 2^ceil(k/2), n2 = 2^floor(k/2).
int32_t dim1(int k, bool two_d) { return two_d ? 1 << ((k + 1) / 2) : 1 << k; }
int32_t dim2(int k, bool two_d) { return two_d ? 1 << (k / 2) : 1; }

void Four2Complex(benchmark::State& state, bool two_d) {
  const int k = static_cast<int>(state.range(0));
  const int32_t n[2] = {dim1(k, two_d), dim2(k, two_d)};
  const std::size_t total = static_cast<std::size_t>(n[0]) * n[1];
  std::vector<float> data = randomData(2 * total, 1);
  int sign = -1;
  for (auto _ : state) {
    numerics::FOUR2(data.data(), n, two_d ? 2 : 1, sign, 1);
    sign = -sign;  // forward and back keeps the data bounded
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(total));
}

void Four2Real(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const int32_t n = 1 << k;
  std::vector<float> data = randomData(static_cast<std::size_t>(n) + 2, 2);
  int flag = 1;
  for (auto _ : state) {
    numerics::EFRFFT(data.data(), n, flag);
    flag = flag == 1 ? -1 : 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

#ifdef KELDAR_HAVE_FFTW
// FLAGS: FFTW_ESTIMATE or FFTW_MEASURE. Planning (which for measured plans
// runs trial transforms over the array) happens before the timed loop, and
// the data are filled in after it.
void FftwComplex(benchmark::State& state, bool two_d, unsigned flags) {
  const int k = static_cast<int>(state.range(0));
  const int n1 = dim1(k, two_d), n2 = dim2(k, two_d);
  const std::size_t total = static_cast<std::size_t>(n1) * n2;
  fftwf_complex* data = fftwf_alloc_complex(total);
  std::vector<float> init = randomData(2 * total, 1);
  // The first index runs fastest, as in FOUR2: FFTW's last dimension is n1.
  fftwf_plan fwd = two_d ? fftwf_plan_dft_2d(n2, n1, data, data, FFTW_FORWARD, flags)
                         : fftwf_plan_dft_1d(n1, data, data, FFTW_FORWARD, flags);
  fftwf_plan bwd = two_d ? fftwf_plan_dft_2d(n2, n1, data, data, FFTW_BACKWARD, flags)
                         : fftwf_plan_dft_1d(n1, data, data, FFTW_BACKWARD, flags);
  std::copy(init.begin(), init.end(), reinterpret_cast<float*>(data));
  bool forward = true;
  const float scale = 1.0f / static_cast<float>(total);
  for (auto _ : state) {
    fftwf_execute(forward ? fwd : bwd);
    if (!forward) {
      // Keep the values bounded outside the timing's concern: every other
      // round, rescale (counted, as FOUR2 scales too).
      float* f = reinterpret_cast<float*>(data);
      for (std::size_t i = 0; i < 2 * total; ++i) f[i] *= scale;
    }
    forward = !forward;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(total));
  fftwf_destroy_plan(fwd);
  fftwf_destroy_plan(bwd);
  fftwf_free(data);
}

void FftwReal(benchmark::State& state, unsigned flags) {
  const int k = static_cast<int>(state.range(0));
  const int n = 1 << k;
  float* data = fftwf_alloc_real(static_cast<std::size_t>(n) + 2);
  fftwf_plan fwd = fftwf_plan_dft_r2c_1d(n, data, reinterpret_cast<fftwf_complex*>(data), flags);
  fftwf_plan bwd = fftwf_plan_dft_c2r_1d(n, reinterpret_cast<fftwf_complex*>(data), data, flags);
  std::vector<float> init = randomData(static_cast<std::size_t>(n) + 2, 2);
  std::copy(init.begin(), init.end(), data);
  bool forward = true;
  const float scale = 1.0f / static_cast<float>(n);
  for (auto _ : state) {
    fftwf_execute(forward ? fwd : bwd);
    if (!forward)
      for (int i = 0; i < n; ++i) data[i] *= scale;
    forward = !forward;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  fftwf_destroy_plan(fwd);
  fftwf_destroy_plan(bwd);
  fftwf_free(data);
}
#endif

constexpr int64_t kTurningPoints = 10'000'000;

// Alternating peaks and valleys of random height: every point a turning point.
const std::vector<float>& turningPoints() {
  static const std::vector<float> tp = [] {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(0.0f, 100.0f);
    std::vector<float> v(static_cast<std::size_t>(kTurningPoints));
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = (i % 2 ? 1.0f : -1.0f) * u(gen);
    return v;
  }();
  return tp;
}

void RainflowCounting(benchmark::State& state) {
  const std::vector<float>& tp = turningPoints();
  std::vector<float> ranges(tp.size());
  int32_t ncyc = 0, status = 0;
  int64_t cycles = 0;
  for (auto _ : state) {
    numerics::EFRFCN(tp.data(), kTurningPoints, ranges.data(), ncyc, status);
    cycles += ncyc;
    benchmark::DoNotOptimize(ranges.data());
  }
  state.counters["cycles/s"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
  state.counters["cycles"] = ncyc;
  state.SetItemsProcessed(state.iterations() * kTurningPoints);
}

void CountingAndDamage(benchmark::State& state) {
  // A random series: turning points, counting and the damage sums.
  const std::vector<float> x = randomData(static_cast<std::size_t>(kTurningPoints), 9);
  const float seg[numerics::kSnSegmentCount] = {12.164f, 3, 15.606f, 5, 0.5f, 0, 0, 0, 0};
  float damage = 0;
  int32_t ncyc = 0, status = 0;
  int64_t cycles = 0;
  std::vector<float> ranges;
  for (auto _ : state) {
    numerics::rfcdam(x.data(), kTurningPoints, 0.1f, 2, seg, 1.0f, damage, ncyc, 0, ranges, status);
    cycles += ncyc;
    benchmark::DoNotOptimize(damage);
  }
  state.counters["cycles/s"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
  state.SetItemsProcessed(state.iterations() * kTurningPoints);
}

#ifdef KELDAR_HAVE_FFTW
// The two kinds of FFTW plan, by the name part of their benchmarks.
struct PlanKind {
  const char* name;
  unsigned flags;
};
constexpr PlanKind kPlans[] = {{"FFTW", FFTW_ESTIMATE}, {"FFTW_MEASURE", FFTW_MEASURE}};
#endif

// Prints FOUR2's time as a multiple of FFTW's, for each kind of plan.
class RatioReporter : public keldar_bench::TimesReporter {
 public:
  void PrintRatios() const {
#ifdef KELDAR_HAVE_FFTW
    for (const PlanKind& p : kPlans) {
      std::printf("\nFOUR2 time / FFTW time (%s plans), log2 of the number of points:\n",
                  p.flags == FFTW_MEASURE ? "measured" : "estimate");
      std::printf("%6s %12s %12s %12s\n", "log2 N", "complex 1-D", "complex 2-D", "real 1-D");
      for (int k = 8; k <= 20; ++k) {
        std::printf("%6d", k);
        for (const char* kind : {"complex1d", "complex2d", "real1d"}) {
          const std::string arg = "/" + std::to_string(k);
          const auto a = seconds_.find(std::string("FOUR2/") + kind + arg);
          const auto b = seconds_.find(std::string(p.name) + "/" + kind + arg);
          if (a != seconds_.end() && b != seconds_.end() && b->second > 0)
            std::printf(" %12.2f", a->second / b->second);
          else
            std::printf(" %12s", "-");
        }
        std::printf("\n");
      }
    }
#else
    std::printf("\nFFTW was not found when this benchmark was built: no ratios.\n");
#endif
  }
};

}  // namespace

int main(int argc, char** argv) {
  for (int k = 8; k <= 20; ++k) {
    benchmark::RegisterBenchmark("FOUR2/complex1d", Four2Complex, false)->Arg(k);
    benchmark::RegisterBenchmark("FOUR2/complex2d", Four2Complex, true)->Arg(k);
    benchmark::RegisterBenchmark("FOUR2/real1d", Four2Real)->Arg(k);
#ifdef KELDAR_HAVE_FFTW
    for (const PlanKind& p : kPlans) {
      const std::string base = p.name;
      benchmark::RegisterBenchmark((base + "/complex1d").c_str(), FftwComplex, false, p.flags)->Arg(k);
      benchmark::RegisterBenchmark((base + "/complex2d").c_str(), FftwComplex, true, p.flags)->Arg(k);
      benchmark::RegisterBenchmark((base + "/real1d").c_str(), FftwReal, p.flags)->Arg(k);
    }
#endif
  }
  benchmark::RegisterBenchmark("Rainflow/count_10M_turning_points", RainflowCounting)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Rainflow/count_and_damage_10M_points", CountingAndDamage)
      ->Unit(benchmark::kMillisecond);
  RatioReporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&] { reporter.PrintRatios(); });
}
