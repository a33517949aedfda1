// Γ(a, x) per evaluation, upperGammaFast beside DGAMIC, on the arguments of
// the gamma-integrated moments of the Pierson-Moskowitz spectrum
// (a = (5 - j) / 4, j = 1..7, and 1 - i/4 + j, i = 0..4, j = 0..2) over
// x = B w^-4 for 30 frequencies from 0.2 to 2.5 rad/s and zero-crossing
// periods from 3 to 15 s, and on each of three ranges of x alone.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "numerics/special/special.h"

namespace {

struct Argument {
  double a, x;
};

std::vector<Argument> arguments(double xmin, double xmax) {
  std::vector<Argument> v;
  for (int tz = 3; tz <= 15; ++tz) {
    // B = (1/pi) (2 pi / Tz)^4 of the spectrum in its gamma form.
    const double b = std::pow(2.0 * M_PI / tz, 4.0) / M_PI;
    for (int f = 0; f < 30; ++f) {
      const double w = 0.2 + 2.3 * f / 29.0;
      const double x = b * std::pow(w, -4.0);
      if (x < xmin || x > xmax) continue;
      for (int j = 1; j <= 7; ++j) v.push_back({(5.0 - j) / 4.0, x});
      for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 2; ++j) v.push_back({1.0 - i / 4.0 + j, x});
    }
  }
  return v;
}

template <double (*F)(double, double)>
void evaluate(benchmark::State& state, double xmin, double xmax) {
  const std::vector<Argument> v = arguments(xmin, xmax);
  for (auto _ : state)
    for (const Argument& p : v) benchmark::DoNotOptimize(F(p.a, p.x));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(v.size()));
}

void fastAll(benchmark::State& s) { evaluate<numerics::upperGammaFast>(s, 0.0, 1e300); }
void dgamicAll(benchmark::State& s) { evaluate<numerics::DGAMIC>(s, 0.0, 1e300); }
void fastSmall(benchmark::State& s) { evaluate<numerics::upperGammaFast>(s, 0.0, 0.5); }
void dgamicSmall(benchmark::State& s) { evaluate<numerics::DGAMIC>(s, 0.0, 0.5); }
void fastMiddle(benchmark::State& s) { evaluate<numerics::upperGammaFast>(s, 0.5, 4.0); }
void dgamicMiddle(benchmark::State& s) { evaluate<numerics::DGAMIC>(s, 0.5, 4.0); }
void fastLarge(benchmark::State& s) { evaluate<numerics::upperGammaFast>(s, 4.0, 1e300); }
void dgamicLarge(benchmark::State& s) { evaluate<numerics::DGAMIC>(s, 4.0, 1e300); }

BENCHMARK(fastAll);
BENCHMARK(dgamicAll);
BENCHMARK(fastSmall);
BENCHMARK(dgamicSmall);
BENCHMARK(fastMiddle);
BENCHMARK(dgamicMiddle);
BENCHMARK(fastLarge);
BENCHMARK(dgamicLarge);

}  // namespace

BENCHMARK_MAIN();
