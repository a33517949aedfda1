#pragma once
// A console reporter that also keeps the time per iteration of every
// benchmark by name, so that a benchmark program can print its ratios
// against a peer measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace keldar_bench {

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  enum class Clock { kReal, kCpu };
  // Colour codes only on a terminal: redirected output stays plain text.
  explicit TimesReporter(Clock clock = Clock::kReal)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), clock_(clock) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations <= 0 || r.error_occurred) continue;
      const double total = clock_ == Clock::kCpu ? r.cpu_accumulated_time : r.real_accumulated_time;
      seconds_[r.benchmark_name()] = total / static_cast<double>(r.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }

 protected:
  // Seconds per iteration, by benchmark name (with its "/real_time" and
  // argument suffixes).
  std::map<std::string, double> seconds_;

 private:
  Clock clock_;
};

// Runs the benchmarks selected on the command line through `reporter`, then
// `after` (which prints the ratios).
template <class After>
int run_benchmarks(int argc, char** argv, TimesReporter& reporter, After after) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  after();
  benchmark::Shutdown();
  return 0;
}

}  // namespace keldar_bench
