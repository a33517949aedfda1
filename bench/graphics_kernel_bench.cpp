// Line drawing through the graphics kernel: 1,000,000 LINE3 segments with
// clipping on in a 3-D window under a perspective view, delivered to a null
// driver, beside a plain loop that does the same 4 x 4 transform, division
// by the weight and segment clip (front-plane cut and region-code rounds)
// and sums the points it would send.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/times_reporter.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/transform/transform.h"

namespace {

constexpr int kSegments = 1000000;
constexpr std::array<float, 6> kBox{-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f};

struct Points {
  std::vector<float> x, y, z;
};

const Points& points() {
  static const Points p = [] {
    Points q;
    std::mt19937 rng(2027);
    std::uniform_real_distribution<float> d(-1.6f, 1.6f);
    for (int i = 0; i <= kSegments; ++i) {
      q.x.push_back(d(rng));
      q.y.push_back(d(rng));
      q.z.push_back(d(rng));
    }
    return q;
  }();
  return p;
}

int64_t delivered = 0;
void null_driver(int32_t control) {
  if (control == gkernel::kControlBlock) ++delivered;
}

void set_view() {
  gkernel::IDEN();
  gkernel::ROTAD(25.0f, 1);
  gkernel::ROTAD(-40.0f, 2);
  gkernel::PERS(2.0f, 3.0f, 6.0f);
}

void BM_KernelLine3(benchmark::State& state) {
  gkernel::install_driver(90, &null_driver);
  gkernel::NITDEV(90);
  gkernel::WINDW3(kBox);
  set_view();
  gkernel::CLICTL(1);
  const Points& p = points();
  int32_t id = 1;
  for (auto _ : state) {
    gkernel::BGNPIC(id++);
    gkernel::LINE3(p.x[0], p.y[0], p.z[0], 0);
    for (int i = 1; i <= kSegments; ++i) gkernel::LINE3(p.x[static_cast<std::size_t>(i)], p.y[static_cast<std::size_t>(i)], p.z[static_cast<std::size_t>(i)], 1);
    gkernel::ENDPIC();
  }
  state.counters["blocks/segment"] = static_cast<double>(delivered) / (static_cast<double>(state.iterations()) * kSegments);
  delivered = 0;
  gkernel::RLSDEV(90);
}

// The plain loop: the same matrix, the same clip rules, no kernel.
struct Plain {
  std::array<float, 16> m{};
  int code(const std::array<float, 3>& q) const {
    int c = 0;
    if (q[0] > kBox[1]) c |= 2; else if (q[0] < kBox[0]) c |= 1;
    if (q[1] > kBox[3]) c |= 8; else if (q[1] < kBox[2]) c |= 4;
    if (q[2] > kBox[5]) c |= 32; else if (q[2] < kBox[4]) c |= 16;
    return c;
  }
  static void move(std::array<float, 3>& a, const std::array<float, 3>& b, int axis, float bound) {
    const auto i = static_cast<std::size_t>(axis);
    const float t = (a[i] - bound) / (a[i] - b[i]);
    for (std::size_t k = 0; k < 3; ++k)
      if (k != i) a[k] += (b[k] - a[k]) * t;
    a[i] = bound;
  }
  static void move_highest(std::array<float, 3>& a, const std::array<float, 3>& b, int c) {
    if (c & 32) move(a, b, 2, kBox[5]);
    else if (c & 16) move(a, b, 2, kBox[4]);
    else if (c & 8) move(a, b, 1, kBox[3]);
    else if (c & 4) move(a, b, 1, kBox[2]);
    else if (c & 2) move(a, b, 0, kBox[1]);
    else move(a, b, 0, kBox[0]);
  }
  // Returns the points sent, adding them to the sum.
  int segment(const std::array<float, 4>& h1, const std::array<float, 4>& h2, double& sum) const {
    std::array<float, 3> s{h1[0] / h1[3], h1[1] / h1[3], h1[2] / h1[3]};
    std::array<float, 3> e{h2[0] / h2[3], h2[1] / h2[3], h2[2] / h2[3]};
    const bool low1 = !(h1[3] >= 1e-6f), low2 = !(h2[3] >= 1e-6f);
    if (low1 && low2) return 0;
    if (low1 || low2) {
      const float d = kBox[5];
      if ((low2 && s[2] > d) || (low1 && e[2] > d)) return 0;
      const float num = d * h2[3] - h2[2];
      const float t = num / (h1[2] + num - d * h1[3]);
      const float w = h2[3] + (h1[3] - h2[3]) * t;
      const std::array<float, 3> cut{(h2[0] + (h1[0] - h2[0]) * t) / w, (h2[1] + (h1[1] - h2[1]) * t) / w, d};
      (low2 ? e : s) = cut;
    }
    int cs = code(s), ce = code(e);
    for (int r = 0; r < 6 && cs != 0; ++r) {
      if (cs & ce) return 0;
      move_highest(s, e, cs);
      cs = code(s);
    }
    if (cs != 0) return 0;
    for (int r = 0; r < 6 && ce != 0; ++r) {
      move_highest(e, s, ce);
      ce = code(e);
    }
    if (ce != 0) return 0;
    sum += s[0] + s[1] + s[2] + e[0] + e[1] + e[2];
    return 2;
  }
  std::array<float, 4> transform(float x, float y, float z) const {
    std::array<float, 4> r{};
    for (std::size_t i = 0; i < 4; ++i) r[i] = m[i] * x + m[4 + i] * y + m[8 + i] * z + m[12 + i];
    return r;
  }
};

void BM_PlainLoop(benchmark::State& state) {
  set_view();
  Plain plain;
  gkernel::SAVTRN(plain.m);
  const Points& p = points();
  for (auto _ : state) {
    double sum = 0;
    int64_t sent = 0;
    std::array<float, 4> prev = plain.transform(p.x[0], p.y[0], p.z[0]);
    for (int i = 1; i <= kSegments; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const std::array<float, 4> cur = plain.transform(p.x[k], p.y[k], p.z[k]);
      sent += plain.segment(prev, cur, sum);
      prev = cur;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(sent);
  }
}

BENCHMARK(BM_KernelLine3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

class Reporter : public keldar_bench::TimesReporter {
 public:
  void print() const {
    const auto k = seconds_.find("BM_KernelLine3");
    const auto p = seconds_.find("BM_PlainLoop");
    if (k == seconds_.end() || p == seconds_.end() || p->second <= 0) return;
    std::printf("\n%d LINE3 segments (clipping, perspective, null driver): kernel %.1f ms, plain loop %.1f ms, "
                "kernel / plain loop %.2f\n",
                kSegments, 1e3 * k->second, 1e3 * p->second, k->second / p->second);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Reporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&reporter] { reporter.print(); });
}
