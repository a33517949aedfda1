// The 3-D and contour package on n x n matrices (n = 50, 200, 800) of a
// smooth surface, drawn to a null driver: PLOMA3 (mesh with hidden lines)
// and PLOCON (20 levels), beside a plain marching-squares loop over the same
// matrix and levels that interpolates every crossing of every cell. Prints
// the time per cell and the contour time against the plain loop.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/times_reporter.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/surface3d/surface3d.h"

namespace {

constexpr int kLevels = 20;
constexpr float kLow = -1.9f, kStep = 0.2f;

const std::vector<float>& matrix(int n) {
  static std::map<int, std::vector<float>> cache;
  auto& z = cache[n];
  if (z.empty()) {
    z.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const float x = 6.0f * float(i) / float(n - 1), y = 6.0f * float(j) / float(n - 1);
        z[static_cast<std::size_t>(j) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] =
            std::sin(x) * std::cos(0.7f * y) + 0.5f * std::sin(0.5f * x + y);
      }
  }
  return z;
}

int64_t delivered = 0;
void null_driver(int32_t control) {
  if (control == gkernel::kControlBlock) ++delivered;
}

void open_device() {
  gkernel::QELM();
  gkernel::install_driver(90, &null_driver);
  gkernel::NITDEV(90);
}

void BM_Ploma3(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto& z = matrix(n);
  std::vector<int32_t> work(static_cast<std::size_t>((n * n + 15) / 16));
  open_device();
  int32_t id = 1;
  for (auto _ : state) {
    gkernel::BGNPIC(id++);
    gkernel::VUAND(30, 35, 0);
    gkernel::PLOMA3(z, n, n, 0, 1, 0, 1, static_cast<int32_t>(work.size()), work);
    gkernel::ENDPIC();
  }
  state.counters["blocks"] = static_cast<double>(delivered) / static_cast<double>(state.iterations());
  delivered = 0;
  gkernel::RLSDEV(90);
}

void BM_Plocon(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto& z = matrix(n);
  const int32_t nwork = (n * n + 15) / 16 + 200 * n + 10000;
  std::vector<float> work(static_cast<std::size_t>(nwork));
  open_device();
  int32_t id = 1;
  for (auto _ : state) {
    gkernel::BGNPIC(id++);
    gkernel::PLOCON(z, n, n, kLow, kLow + float(kLevels - 1) * kStep, kStep, 1, work, nwork);
    gkernel::ENDPIC();
  }
  state.counters["blocks"] = static_cast<double>(delivered) / static_cast<double>(state.iterations());
  delivered = 0;
  gkernel::RLSDEV(90);
}

// Marching squares: for every level and cell the corner case and the
// interpolated crossings of the cell's edges, summed.
void BM_PlainMarching(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto& z = matrix(n);
  const float d = 0.7f / float(n - 1);
  for (auto _ : state) {
    double sum = 0;
    int64_t crossings = 0;
    for (int l = 0; l < kLevels; ++l) {
      const float L = kLow + float(l) * kStep;
      for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
          const std::size_t k = static_cast<std::size_t>(j) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i);
          const float c[4] = {z[k], z[k + 1], z[k + static_cast<std::size_t>(n) + 1], z[k + static_cast<std::size_t>(n)]};
          const int code = (c[0] >= L) | ((c[1] >= L) << 1) | ((c[2] >= L) << 2) | ((c[3] >= L) << 3);
          if (code == 0 || code == 15) continue;
          for (int e = 0; e < 4; ++e) {
            const float a = c[e], b = c[(e + 1) % 4];
            if ((a >= L) == (b >= L)) continue;
            const float t = (L - a) / (b - a);
            sum += (e % 2 == 0 ? float(i) + t : float(j) + t) * d;
            ++crossings;
          }
        }
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(crossings);
  }
}

BENCHMARK(BM_Ploma3)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plocon)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMarching)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

class Reporter : public keldar_bench::TimesReporter {
 public:
  void print() const {
    std::printf("\n%6s %14s %14s %14s %10s\n", "n", "PLOMA3 us/cell", "PLOCON us/cell", "plain us/cell",
                "PLOCON/plain");
    for (int n : {50, 200, 800}) {
      const double cells = double(n - 1) * double(n - 1);
      auto at = [&](const char* name) {
        const auto it = seconds_.find(std::string(name) + "/" + std::to_string(n));
        return it == seconds_.end() ? -1.0 : it->second;
      };
      const double s = at("BM_Ploma3"), c = at("BM_Plocon"), p = at("BM_PlainMarching");
      std::printf("%6d %14.3f %14.3f %14.3f %10.2f\n", n, 1e6 * s / cells, 1e6 * c / cells, 1e6 * p / cells,
                  p > 0 ? c / p : -1.0);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  Reporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&reporter] { reporter.print(); });
}
