// 200,000 print lines into the print window (headless) from the first
// command on, that is with its 30,000-character trim, beside a plain loop
// that does the same appends and trims on a std::string: the line feeds
// made CR LF, the older half dropped up to a line end when the limit would
// be passed. At the end the print window's time is printed as a multiple of
// the plain loop's; the goal is within 3 times.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/times_reporter.h"
#include "frontend/win/winfront.h"
#include "ui/core/msgout.h"

namespace {

constexpr int kLines = 200000;
constexpr std::size_t kLimit = 30000;

std::string line_text(int i) {
  return "  Run " + std::to_string(i) + "   damage " + std::to_string(i * 7 % 1000) + ".000E-03   hot spot 12\n";
}

void PrintWindow(benchmark::State& state) {
  ui::set_interface_mode(ui::InterfaceMode::Windows);
  const platform::win::HWND owner =
      platform::win::CreateWindowEx(0, "static", "", platform::win::WS_POPUP, 0, 0, 10, 10, 0, 0);
  frontend::witextbuttons("Bench", owner);
  frontend::WiTextWindow* p = frontend::wiprintwindow();
  frontend::witextcommandstart();
  std::size_t chars = 0;
  for (auto _ : state) {
    platform::win::SetWindowText(p->text, "");
    for (int i = 0; i < kLines; ++i) frontend::witextshow(p, line_text(i));
    chars = static_cast<std::size_t>(platform::win::GetWindowTextLength(p->text));
  }
  state.counters["chars"] = static_cast<double>(chars);
}

void PlainLoop(benchmark::State& state) {
  std::size_t chars = 0;
  for (auto _ : state) {
    std::string area;
    for (int i = 0; i < kLines; ++i) {
      const std::string t = frontend::wicrlf(line_text(i));
      if (area.empty() || t.size() >= kLimit) {
        area = t;
        continue;
      }
      if (area.size() + t.size() > kLimit) {
        const std::size_t lf = area.find('\n', area.size() / 2);
        area.erase(0, lf == std::string::npos ? area.size() : lf + 1);
      }
      area += t;
    }
    chars = area.size();
    benchmark::DoNotOptimize(area);
  }
  state.counters["chars"] = static_cast<double>(chars);
}

BENCHMARK(PrintWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

class RatioReporter : public keldar_bench::TimesReporter {
 public:
  void PrintRatio() const {
    const auto w = seconds_.find("PrintWindow/iterations:3/real_time");
    const auto p = seconds_.find("PlainLoop/iterations:3/real_time");
    if (w == seconds_.end() || p == seconds_.end()) return;
    std::printf("\nPrint window time as a multiple of the plain loop's: %.2f (goal: within 3)\n",
                w->second / p->second);
  }
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&] { reporter.PrintRatio(); });
}
