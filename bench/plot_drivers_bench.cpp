// Plot-file output: 1,000,000 line segments (one polyline of random points)
// handed to the PostScript, HP-GL/2, SVG and binary CGM drivers as picture-code blocks and written to
// /dev/null, beside a plain loop that turns the same points into plotter
// units, formats them with snprintf and writes them with fwrite.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <vector>

#include "bench/times_reporter.h"
#include "graphics/drivers/cgm/cgm.h"
#include "graphics/drivers/hpgl2/hpgl2.h"
#include "graphics/drivers/postscript/postscript.h"
#include "graphics/drivers/svg/svg.h"
#include "graphics/kernel/protocol/protocol.h"

namespace {

constexpr int kSegments = 1000000;

struct Points {
  std::vector<float> x, y;
};

const Points& points() {
  static const Points p = [] {
    Points q;
    std::mt19937 rng(2027);
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    for (int i = 0; i <= kSegments; ++i) {
      q.x.push_back(d(rng));
      q.y.push_back(d(rng));
    }
    return q;
  }();
  return p;
}

void send_point(gkernel::DriverEntry entry, int32_t kind, float x, float y) {
  gkernel::PictureCodeArea& a = gkernel::PICBLK();
  a.answer() = 0;
  a.count() = 4;
  a.op() = 5 | (kind << 4);
  a.operand(1) = gkernel::real_word(x);
  a.operand(2) = gkernel::real_word(y);
  a.operand(3) = 0;
  entry(gkernel::kControlBlock);
}

// One picture of the polyline on a freshly opened device.
void drive(benchmark::State& state, gkernel::DriverEntry entry, int32_t option3) {
  const int fd = ::open("/dev/null", O_WRONLY);
  const Points& p = points();
  for (auto _ : state) {
    gkernel::DEVREQ().words.fill(0);
    gkernel::DEVREQ().op() = (16 << 8) | '@';
    gkernel::DEVREQ().p(7) = fd;
    gkernel::DEVREQ().p(9) = option3;
    entry(gkernel::kControlRequest);
    gkernel::PICBLK().count() = 1;
    gkernel::PICBLK().op() = 10 | (1 << 4);
    entry(gkernel::kControlBlock);
    send_point(entry, 1, p.x[0], p.y[0]);
    for (int i = 1; i <= kSegments; ++i)
      send_point(entry, 3, p.x[static_cast<std::size_t>(i)], p.y[static_cast<std::size_t>(i)]);
    gkernel::PICBLK().count() = 1;
    gkernel::PICBLK().op() = 10;
    entry(gkernel::kControlBlock);
    gkernel::PICBLK().op() = 8 | (4 << 4) | (255 << 8);
    entry(gkernel::kControlBlock);
  }
  ::close(fd);
}

void BM_Hpgl2Driver(benchmark::State& state) { drive(state, &gdrivers::H2DRIV, 1); }  // plain HP-GL/2
void BM_PostScriptDriver(benchmark::State& state) { drive(state, &gdrivers::PSDRIV, 0); }
void BM_SvgDriver(benchmark::State& state) { drive(state, &gdrivers::SVDRIV, 0); }
void BM_CgmBinaryDriver(benchmark::State& state) { drive(state, &gdrivers::CGDRIV, 3); }

void BM_PlainLoop(benchmark::State& state) {
  std::FILE* f = std::fopen("/dev/null", "wb");
  const Points& p = points();
  for (auto _ : state) {
    char buf[48];
    for (int i = 0; i <= kSegments; ++i) {
      const int x = static_cast<int>(p.x[static_cast<std::size_t>(i)] * 7800.0f);
      const int y = static_cast<int>(p.y[static_cast<std::size_t>(i)] * 7800.0f);
      const int n = std::snprintf(buf, sizeof buf, "PA%d,%d;", x, y);
      std::fwrite(buf, 1, static_cast<std::size_t>(n), f);
    }
    std::fflush(f);
  }
  std::fclose(f);
}

BENCHMARK(BM_Hpgl2Driver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostScriptDriver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgDriver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgmBinaryDriver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

class Reporter : public keldar_bench::TimesReporter {
 public:
  void print() const {
    const auto p = seconds_.find("BM_PlainLoop");
    if (p == seconds_.end() || p->second <= 0) return;
    for (const auto& [name, label] : {std::pair<const char*, const char*>{"BM_PostScriptDriver", "PostScript"},
                                      {"BM_Hpgl2Driver", "HP-GL/2"}, {"BM_SvgDriver", "SVG"},
                                      {"BM_CgmBinaryDriver", "binary CGM"}}) {
      const auto d = seconds_.find(name);
      if (d == seconds_.end()) continue;
      std::printf("%d segments: %s driver %.1f ms, snprintf + fwrite loop %.1f ms, driver / plain loop %.2f\n",
                  kSegments, label, 1e3 * d->second, 1e3 * p->second, d->second / p->second);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  Reporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&reporter] { reporter.print(); });
}
