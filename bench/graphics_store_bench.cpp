// Recording and replay on a screen-like device (class 4): one picture of
// 1,000,000 moves and draws is recorded as 16-bit items in a lent buffer and
// replayed to a null driver at its end, beside a plain loop that scales the
// same points to 1/8192 of NDC, packs them two items to a word and reads
// them back to window coordinates.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/times_reporter.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/store/store.h"
#include "graphics/kernel/transform/transform.h"

namespace {

// Measures what the kernel's recording and replay cost against a hand-written loop over the same
// random points, which points() builds once from a fixed seed. Replayed output reaches screen(),
// the installed driver, which counts and sums it in two globals. Set-up has a fixed order: driver,
// device, buffer, then viewport and window; buffer and device are given back after the last round.
// Reporter divides the two times.
constexpr int kPoints = 1000000;

struct Points {
  std::vector<float> x, y;
};

const Points& points() {
  static const Points p = [] {
    Points q;
    std::mt19937 rng(2027);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    for (int i = 0; i < kPoints; ++i) {
      q.x.push_back(d(rng));
      q.y.push_back(d(rng));
    }
    return q;
  }();
  return p;
}

int64_t replayed = 0;
double replayed_sum = 0;
// Receives nothing but a control code, so its data come through PICBLK() and DEVREQ() and its
// totals go to globals.
void screen(int32_t control) {
  if (control == gkernel::kControlBlock) {
    gkernel::PictureCodeArea& a = gkernel::PICBLK();
    if ((a.op() & 15) == 5) {
      ++replayed;
      replayed_sum += a.operand_real(1);
    }
    return;
  }
  if (control == gkernel::kControlRequest && (gkernel::DEVREQ().op() & 255) == gkernel::kReqOpen) gkernel::DEVREQ().p(4) = 4;
}

void view() {
  const float w[4] = {-1, 1, -1, 1};
  const float vp[4] = {0, 1, 0, 1};
  gkernel::VPORT(vp);
  gkernel::WINDW(w);
}

void BM_RecordAndReplay(benchmark::State& state) {
  gkernel::install_driver(72, &screen);
  gkernel::NITDEV(72);
  // Lent to the kernel until RLSBUF() below, so it must not be resized or destroyed before then.
  std::vector<int32_t> buffer(2 * kPoints, 0);
  gkernel::NITBUF(buffer, static_cast<int32_t>(buffer.size()));
  gkernel::RETAIN(1);
  view();
  const Points& p = points();
  int32_t id = 1;
  for (auto _ : state) {
    gkernel::BGNPIC(id);
    for (int i = 0; i < kPoints; ++i) gkernel::LINE(p.x[static_cast<std::size_t>(i)], p.y[static_cast<std::size_t>(i)], i % 4 == 0 ? 0 : 1);
    gkernel::ENDPIC();
    state.PauseTiming();
    // Removes the finished picture outside the timing; the next round records under a new number.
    gkernel::store::delete_segment(id++);
    state.ResumeTiming();
  }
  state.counters["replayed/point"] = static_cast<double>(replayed) / (2.0 * static_cast<double>(state.iterations()) * kPoints);
  benchmark::DoNotOptimize(replayed_sum);
  gkernel::RLSBUF(buffer);
  gkernel::RLSDEV(72);
}

void BM_PlainPack(benchmark::State& state) {
  const Points& p = points();
  std::vector<int32_t> words(2 * kPoints, 0);
  // Maps -1 to 1 onto 0 to 8192; the extra 0.5 makes the truncating cast round to nearest. For x =
  // 0.5 the item is 6144 (from 6144.5), and ax and bx turn it back into 6144 / 4096 - 1 = 0.5.
  const float sx = 4096.0f, ox = 4096.5f, sy = 4096.0f, oy = 4096.5f;
  const float ax = 1.0f / 4096.0f, bx = -1.0f;
  for (auto _ : state) {
    std::size_t w = 0;
    bool upper = false;
    // The first item of a pair starts a word with a clear upper half, so adding the second one
    // shifted by 16 cannot carry. A million points give 3,000,000 items, which fill 1,500,000 of
    // the 2,000,000 words.
    auto put = [&](int32_t item) {
      const auto v = static_cast<uint32_t>(item) & 0xFFFFu;
      if (upper)
        words[w - 1] = static_cast<int32_t>(static_cast<uint32_t>(words[w - 1]) + (v << 16));
      else
        words[w++] = static_cast<int32_t>(v);
      upper = !upper;
    };
    for (int i = 0; i < kPoints; ++i) {
      // Both codes have 5 in their low four bits (21 = 16 + 5, 53 = 48 + 5), the value screen()
      // counts.
      put(i % 4 == 0 ? 21 : 53);
      put(static_cast<int32_t>(p.x[static_cast<std::size_t>(i)] * sx + ox));
      put(static_cast<int32_t>(p.y[static_cast<std::size_t>(i)] * sy + oy));
    }
    double sum = 0;
    for (std::size_t k = 0; k < w; ++k) {
      sum += static_cast<float>(words[k] & 0xFFFF) * ax + bx;
      sum += static_cast<float>(static_cast<uint32_t>(words[k]) >> 16) * ax + bx;
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_RecordAndReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPack)->Unit(benchmark::kMillisecond);

class Reporter : public keldar_bench::TimesReporter {
 public:
  void print() const {
    const auto k = seconds_.find("BM_RecordAndReplay");
    const auto p = seconds_.find("BM_PlainPack");
    if (k == seconds_.end() || p == seconds_.end() || p->second <= 0) return;
    std::printf("\n%d moves and draws recorded and replayed on a class-4 device: kernel %.1f ms, plain packing "
                "loop %.1f ms, kernel / plain loop %.2f (goal: within 3)\n",
                kPoints, 1e3 * k->second, 1e3 * p->second, k->second / p->second);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Reporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&reporter] { reporter.print(); });
}
