// Fatigue damage of many check points: the run engine (moments per direction
// and distinct spectrum shared by all sea states, closed-form damage per sea
// state) beside a plain reference loop that forms every sea state's moments
// from its own spectrum and applies the same one-segment closed form.
// The engine is today's, linked in; the run of an earlier build (the
// single-threaded one) is timed as a program beside today's on the
// example's road by bench/old-run-figure.

#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <algorithm>
#include <array>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "fatigue/run/check/check.h"
#include "fatigue/run/env/env_test_support.h"
#include "fatigue/run/spectral/spectral.h"
#include "fatigue/run/spectral/spectral_internal.h"
#include "fatigue/run/work/work.h"
#include "fatigue/stress/tensor/tensor.h"
#include "base/msg/message.h"
#include "bench/times_reporter.h"
#include "platform/sys/workpool.h"
#include "ui/core/msgout.h"

namespace {

constexpr int kSpectra = 10;  // distinct zero-crossing periods of the scatter diagram
const float kSn[10] = {3, 0, 0, 12.164f, 0, 0, 0, 0, 0, 0};

struct Problem {
  int p, s, d, f;
  std::vector<float> tf;  // |H| per point, direction, frequency
};

void setUp(Problem& pr) {
  std::vector<float> tz, hs, prob;
  for (int i = 0; i < kSpectra; ++i) tz.push_back(4.0f + i);
  for (int c = 0; c < pr.s; ++c) {
    hs.push_back(1.0f + 0.05f * static_cast<float>(c % 60));
    prob.push_back(1.0f / static_cast<float>(pr.s));
  }
  run::test::makeEnvironment(pr.d, pr.f, 0.2f, 2.5f, tz, hs, prob);
  run::checkSettings().fatigueCheckPoints = "HOTSPOTS";
  run::checkSettings().fatigueLife = 20.0f;
  run::runEnvironment().weibullFit = false;
  run::test::allocateCheckArrays(1);
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> u(0.5f, 2.0f);
  pr.tf.resize(static_cast<std::size_t>(pr.p) * pr.d * pr.f);
  for (float& v : pr.tf) v = u(gen);
}

double engine(Problem& pr) {
  run::CheckWorkArrays& w = run::checkWorkArrays();
  const float tfac[1] = {1.0f};
  const float stat[6] = {};
  const double tr[9] = {};
  bool warned = false;
  double total = 0.0;
  for (int pt = 0; pt < pr.p; ++pt) {
    const float* h = pr.tf.data() + static_cast<std::size_t>(pt) * pr.d * pr.f;
    std::copy(h, h + pr.d * pr.f, w.TfP1max.ptr(1, 1, 1));
    run::WorstSeaState worst;
    int32_t st = 0;
    run::checkStressPoint(1, 1, kSn, tfac, stat, tr, false, warned, worst, st);
    total += w.DamTotal(1);
  }
  return total;
}

// Every sea state on its own: moments by the trapezoidal rule over the F
// frequencies of its spectrum times |H|^2, then the same closed form.
double reference(Problem& pr) {
  const run::RunEnvironment& e = run::runEnvironment();
  // Spectrum ordinates of every distinct period at the F frequencies.
  std::vector<float> ord(static_cast<std::size_t>(kSpectra) * pr.f);
  for (int s = 0; s < kSpectra; ++s) {
    const run::RunSpectrum& sp = e.spectra[s];
    for (int i = 0; i < pr.f; ++i) {
      const double wv = e.omega[i];
      ord[s * pr.f + i] = static_cast<float>(sp.a * std::pow(wv, -sp.l) * std::exp(-sp.b * std::pow(wv, -sp.n)));
    }
  }
  const double g = std::tgamma(2.5), inva = std::pow(10.0, -kSn[3]), ts = 3.1536e7 * 20.0;
  const float dw = e.omega[1] - e.omega[0];
  double total = 0.0;
  for (int pt = 0; pt < pr.p; ++pt) {
    for (const run::RunSeaState& ss : e.seaStates) {
      const float* h = pr.tf.data() + (static_cast<std::size_t>(pt) * pr.d + (ss.direction - 1)) * pr.f;
      const float* sw = ord.data() + (ss.spectrum - 1) * pr.f;
      float m0 = 0, m2 = 0;
      for (int i = 0; i < pr.f; ++i) {
        const float r = sw[i] * h[i] * h[i];
        m0 += r;
        m2 += r * e.omega[i] * e.omega[i];
      }
      const float h2 = ss.hs * ss.hs;
      m0 *= dw * h2;
      m2 *= dw * h2;
      if (m0 <= 1.1920929e-6f) continue;
      const double c = 2.0 * std::sqrt(2.0 * m0);
      total += std::sqrt(m2 / m0) / (2 * M_PI) * ts * g * c * c * c * inva * ss.probability;
    }
  }
  return total;
}

std::map<std::string, Problem> problems;

Problem& problem(const benchmark::State& state) {
  const std::string key = std::to_string(state.range(0)) + "/" + std::to_string(state.range(1)) + "/" +
                          std::to_string(state.range(2)) + "/" + std::to_string(state.range(3));
  Problem& pr = problems[key];
  pr.p = static_cast<int>(state.range(0));
  pr.s = static_cast<int>(state.range(1));
  pr.d = static_cast<int>(state.range(2));
  pr.f = static_cast<int>(state.range(3));
  setUp(pr);
  return pr;
}

void counters(benchmark::State& state) {
  state.counters["evaluations/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * state.range(0) * state.range(1) * state.range(2),
      benchmark::Counter::kIsRate);
}

void BM_Engine(benchmark::State& state) {
  Problem& pr = problem(state);
  for (auto _ : state) benchmark::DoNotOptimize(engine(pr));
  counters(state);
}

void BM_Reference(benchmark::State& state) {
  Problem& pr = problem(state);
  for (auto _ : state) benchmark::DoNotOptimize(reference(pr));
  counters(state);
}

// Whole points side by side on range(4) threads (1: the calling thread
// alone), each in its own work arrays and spectral state as a run checks
// them; wall-clock time.
void BM_EngineThreads(benchmark::State& state) {
  Problem& pr = problem(state);
  platform::sys::WorkPool pool(static_cast<int32_t>(state.range(4)));
  const std::size_t n = static_cast<std::size_t>(pr.p);
  std::vector<run::CheckWorkArrays> arrays(n, run::checkWorkArrays());
  std::vector<run::SpectralState> spectral(n, run::spectralState());
  std::vector<double> damage(n);
  std::vector<char> wanted(n);
  // One point in its arrays, its messages held (as the run checks it).
  auto point = [&](std::size_t k) {
    const run::WorkArraysInUse use(arrays[k]);
    const run::SpectralStateInUse useSpectral(spectral[k]);
    const base::HeldMessages held;
    run::CheckWorkArrays& w = run::checkWorkArrays();
    const float* h = pr.tf.data() + k * static_cast<std::size_t>(pr.d * pr.f);
    std::copy(h, h + pr.d * pr.f, w.TfP1max.ptr(1, 1, 1));
    const float tfac[1] = {1.0f};
    const float stat[6] = {};
    const double tr[9] = {};
    bool warned = false;
    run::WorstSeaState worst;
    int32_t st = 0;
    run::checkStressPoint(1, 1, kSn, tfac, stat, tr, false, warned, worst, st);
    damage[k] = w.DamTotal(1);
    wanted[k] = held.wanted();
  };
  for (auto _ : state) {
    pool.parallel_for(pr.p, pr.p, [&](int64_t b, int64_t e) {
      for (int64_t i = b; i < e; ++i) point(static_cast<std::size_t>(i));
    });
    benchmark::DoNotOptimize(damage.data());
  }
  // Points that asked for a message in the last pass (the run checks them again).
  state.counters["held messages"] = static_cast<double>(std::count(wanted.begin(), wanted.end(), 1));
  counters(state);
}

int32_t allCores() { return platform::sys::machine_cores(); }

// The example's sea (12 directions x 156 sea states) at 4 and 30
// frequencies, on one thread, two, four and every core.
void threadShapes(benchmark::internal::Benchmark* b) {
  for (int f : {4, 30})
    for (int t : {1, 2, 4, static_cast<int>(allCores())}) b->Args({60, 156, 12, f, t});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Eight independent multiply-add chains of 8 floats each.
void BM_MultiplyAddPeak(benchmark::State& state) {
  float acc[64];
  for (int i = 0; i < 64; ++i) acc[i] = 1.0f + 1e-3f * i;
  const float a = 0.999999f, b = 1e-7f;
  for (auto _ : state) {
    for (int r = 0; r < 1000; ++r)
      for (int i = 0; i < 64; ++i) acc[i] = acc[i] * a + b;
    benchmark::DoNotOptimize(acc);
  }
  state.counters["flop/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 64 * 1000 * 2, benchmark::Counter::kIsRate);
}

// Ten independent chains of double-precision fused multiply-adds, four
// lanes each: one core's double-precision peak where the processor has
// AVX2 and FMA (the build itself targets plain x86-64).
__attribute__((target("avx2,fma"))) void fmaChains(int rounds, double* out) {
  __m256d acc[10];
  for (int i = 0; i < 10; ++i) acc[i] = _mm256_set1_pd(1.0 + 1e-3 * i);
  const __m256d a = _mm256_set1_pd(0.999999), b = _mm256_set1_pd(1e-7);
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < 10; ++i) acc[i] = _mm256_fmadd_pd(acc[i], a, b);
  for (int i = 0; i < 10; ++i) _mm256_storeu_pd(out + 4 * i, acc[i]);
}

void BM_DoubleFmaPeak(benchmark::State& state) {
  if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) {
    state.SkipWithError("no AVX2 and FMA on this processor");
    return;
  }
  double out[40];
  for (auto _ : state) {
    fmaChains(1000, out);
    benchmark::DoNotOptimize(out);
  }
  state.counters["flop/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1000 * 40 * 2, benchmark::Counter::kIsRate);
}

// The phase search of one element's plane-stress points as a run does it:
// 4 check positions x 12 directions x 30 frequencies, random complex
// stresses; range(0) 0 one point after the other (the search of a single
// point), 1 all side by side.
constexpr int kPhasePoints = 4 * 12 * 30;
// Operations of one phase of a plane-stress point: three components
// (6 multiplications, 3 subtractions), mean and half difference (4), the
// radius (2 multiplications, 1 addition, 1 square root) and its sum (1).
constexpr double kPhaseFlops = 18.0;

void BM_PhaseSearch(benchmark::State& state) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> u(-100.0f, 100.0f);
  std::vector<std::array<float, 12>> points(kPhasePoints);
  std::vector<const float*> at;
  for (auto& p : points) {
    p = {};
    for (int i : {0, 1, 2, 3, 6, 7}) p[static_cast<std::size_t>(i)] = u(gen);
    at.push_back(p.data());
  }
  const stress::PhaseSearch search = stress::run_phase_search();
  std::vector<double> amp(points.size());
  for (auto _ : state) {
    if (state.range(0) == 0) {
      for (std::size_t i = 0; i < points.size(); ++i) amp[i] = stress::phase_amplitude(search, points[i].data());
    } else {
      stress::plane_phase_amplitudes(search, at, amp.data());
    }
    benchmark::DoNotOptimize(amp.data());
  }
  int phases = 0;
  for (int k = 0; k < search.levels; ++k) phases += k == 0 ? search.steps[0] : search.steps[k] + 1;
  state.counters["phases per point"] = phases;
  state.counters["flop/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPhasePoints * phases * kPhaseFlops,
                                                benchmark::Counter::kIsRate);
}

// The damage of one point's sea states alone (range(0) sea states of
// random moments, the curve range(1): 0 one segment, 1 two bent segments,
// 2 three; range(2) 1 with the wide-band factor), range(3) 0 one sea state
// at a time, 1 as arrays.
void BM_SeaStateDamage(benchmark::State& state) {
  const float curves[3][10] = {{3, 0, 0, 12.164f, 0, 0, 0, 0, 0, 0},
                               {3, 52.63f, 7, 12.164f, 5, 0, 0, 15.606f, 0, 0},
                               {3, 60, 6.832f, 12.164f, 4, 20, 8.26f, 13.94f, 5, 14.76f}};
  const int n = static_cast<int>(state.range(0));
  run::SnCurvePlan plan;
  run::planSnCurve(curves[state.range(1)], state.range(2) != 0, plan);
  run::reduceSnCurve(curves[state.range(1)], plan);
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> u(-1.0f, 4.0f);
  std::vector<float> m0(n), m2(n), m4(n), d(n);
  std::vector<int32_t> st(n);
  for (int i = 0; i < n; ++i) {
    m0[i] = std::pow(10.0f, u(gen));
    m2[i] = m0[i] / 20.0f;
    m4[i] = m2[i] / 15.0f;
  }
  run::SeaStateDamageArrays arrays;
  for (auto _ : state) {
    if (state.range(3) == 0) {
      for (int i = 0; i < n; ++i) run::seaStateDamage(plan, 20.0f, m0[i], m2[i], m4[i], d[i], st[i], true);
    } else {
      run::seaStatesDamage(plan, 20.0f, n, m0.data(), m2.data(), m4.data(), d.data(), st.data(), arrays);
    }
    benchmark::DoNotOptimize(d.data());
  }
  state.counters["s per sea state"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void damageShapes(benchmark::internal::Benchmark* b) {
  for (int curve : {0, 1, 2})
    for (int wide : {0, 1})
      for (int arrays : {0, 1}) b->Args({1872, curve, wide, arrays});
}

void shapes(benchmark::internal::Benchmark* b) {
  b->Args({20, 200, 12, 40});   // base
  b->Args({40, 200, 12, 40});   // 2 P
  b->Args({20, 400, 12, 40});   // 2 S
  b->Args({20, 200, 24, 40});   // 2 D
  b->Args({20, 200, 12, 80});   // 2 F
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Engine)->Apply(shapes);
BENCHMARK(BM_Reference)->Apply(shapes);
BENCHMARK(BM_MultiplyAddPeak);
BENCHMARK(BM_DoubleFmaPeak);
BENCHMARK(BM_PhaseSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineThreads)->Apply(threadShapes);
BENCHMARK(BM_SeaStateDamage)->Apply(damageShapes);

class Reporter : public keldar_bench::TimesReporter {
 public:
  void print() const {
    const char* shapesText[] = {"20/200/12/40", "40/200/12/40", "20/400/12/40", "20/200/24/40", "20/200/12/80"};
    const char* label[] = {"base", "2 P", "2 S", "2 D", "2 F"};
    const double peak = find("BM_MultiplyAddPeak");
    const double peakFlops = peak > 0 ? 64.0 * 1000 * 2 / peak : 0;
    std::printf("\nMultiply-add peak: %.2f Gflop/s (one core, single precision)\n", peakFlops / 1e9);
    double eBase = 0, rBase = 0;
    for (int i = 0; i < 5; ++i) {
      const double e = find(std::string("BM_Engine/") + shapesText[i]);
      const double r = find(std::string("BM_Reference/") + shapesText[i]);
      if (e <= 0 || r <= 0) continue;
      if (i == 0) {
        eBase = e;
        rBase = r;
      }
      int p, s, d, f;
      std::sscanf(shapesText[i], "%d/%d/%d/%d", &p, &s, &d, &f);
      const double evals = static_cast<double>(p) * s * d;
      const double refFlops = evals * f * 6.0 / r;  // 6 operations per frequency term
      std::printf("%-5s P/S/D/F %-13s engine %.3e eval/s (x%.2f of base time), reference %.3e eval/s "
                  "(x%.2f), engine/reference speed %.2f, reference at %.1f%% of peak\n",
                  label[i], shapesText[i], evals / e, e / eBase, evals / r, r / rBase, r / e,
                  peakFlops > 0 ? 100.0 * refFlops / peakFlops : 0.0);
    }
    const double dpeak = find("BM_DoubleFmaPeak");
    const double dpeakFlops = dpeak > 0 ? 1000.0 * 40 * 2 / dpeak : 0;
    if (dpeakFlops > 0) std::printf("Fused multiply-add peak: %.2f Gflop/s (one core, double precision)\n", dpeakFlops / 1e9);
    const double single = find("BM_PhaseSearch/0"), side = find("BM_PhaseSearch/1");
    if (single > 0 && side > 0) {
      const stress::PhaseSearch search = stress::run_phase_search();
      int phases = 0;
      for (int k = 0; k < search.levels; ++k) phases += k == 0 ? search.steps[0] : search.steps[k] + 1;
      const double flops = static_cast<double>(kPhasePoints) * phases * kPhaseFlops;
      std::printf("Phase search of an element (%d plane-stress points x %d phases): %.1f us one point after the other, "
                  "%.1f us side by side (x%.2f); side by side %.2f Gflop/s, %.1f%% of the double-precision peak\n",
                  kPhasePoints, phases, 1e6 * single, 1e6 * side, single / side, flops / side / 1e9,
                  dpeakFlops > 0 ? 100.0 * flops / side / dpeakFlops : 0.0);
    }
    const int cores = static_cast<int>(allCores());
    for (int f : {4, 30}) {
      const std::string shape = "60/156/12/" + std::to_string(f) + "/";
      const double one = find("BM_EngineThreads/" + shape + "1/real_time");
      const double all = find("BM_EngineThreads/" + shape + std::to_string(cores) + "/real_time");
      if (one <= 0 || all <= 0) continue;
      std::printf("Whole points side by side, 60 points x 1872 sea states x %d frequencies: %.3f ms per point on 1 "
                  "thread, %.3f ms on %d threads, speed-up x%.2f\n",
                  f, 1e3 * one / 60, 1e3 * all / 60, cores, one / all);
    }
  }

 private:
  double find(const std::string& name) const {
    auto it = seconds_.find(name);
    return it == seconds_.end() ? 0.0 : it->second;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Messages of the engine (the once-only negative-moment warning) go to the
  // line-mode output.
  ui::set_interface_mode(ui::InterfaceMode::Line);
  int32_t nstars = 5, mstaru = 2;
  base::MESSAG(0, nstars, mstaru);
  Reporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&reporter] { reporter.print(); });
}
