// Reading a large direct-access file through the store (runs of 1,000
// 8-byte words, sequential and at random word pointers) beside pread() of
// the same runs on the same file, in one process; and the readers without
// the pool, as a run's threads read their stress records (125 singles at
// random pointers, on 1 and 15 threads at once), from the file's shared
// read-only map beside pread() on its descriptor. Prints the ratios.
// FESTORE_BENCH_MB sets the file size (default 500), TMPDIR its directory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/times_reporter.h"
#include "festore/params/params.h"
#include "festore/store/store.h"

namespace {

constexpr int64_t kRun = 1000;
constexpr int64_t kRunsPerIteration = 4096;
constexpr int64_t kFirstWord = 1025;  // after the head's sector

int64_t fileWords() {
  const char* mb = std::getenv("FESTORE_BENCH_MB");
  const int64_t m = mb != nullptr ? std::atoll(mb) : 500;
  return (m > 0 ? m : 500) * 1024 * 1024 / 8;
}

std::string fileName() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/festore_bench_" + std::to_string(getpid()) + ".kvn";
}

struct BenchFile {
  std::string name = fileName();
  int64_t words = fileWords();
  int64_t dataWords = 0;
  int fd = -1;
  bool ok = false;
  festore::DirectView mapped, plain;  // the readers without the pool: with the map, with pread alone

  BenchFile() {
    auto& p = festore::dhsParameters();
    p.IW = 6;
    if (const char* l = std::getenv("FESTORE_BENCH_LENGT")) p.LENGT = std::atoll(l);
    p.IPSWCD() = p.IPSWMD() = p.IPSWAL() = p.IPSWSA() = -1;
    int64_t nsf = 0, nwr = 0;
    std::vector<int64_t> mnwsr, msfu;
    const int64_t mnws[1] = {1}, mcdfu[2] = {10, 11}, mmdfu[1] = {12};
    festore::OPEN00(30, 1, nsf, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
    festore::MACL02(1);
    std::string cname = name, status = "NEW";
    int64_t nws = 1;
    festore::MAOP02(1, nws, 12, cname, status);
    dataWords = words - kFirstWord;
    std::vector<double> chunk(1 << 20);
    int64_t ipt = kFirstWord;
    for (int64_t done = 0; done < dataWords && p.IERR >= 0;) {
      const int64_t n = std::min<int64_t>(static_cast<int64_t>(chunk.size()), dataWords - done);
      for (int64_t k = 0; k < n; ++k) chunk[static_cast<std::size_t>(k)] = static_cast<double>(done + k);
      festore::MAWT02(1, ipt, n, chunk);
      done += n;
    }
    festore::MACL02(1);
    status = "READ";
    cname = name;
    festore::MAOP02(1, nws, 12, cname, status);
    fd = ::open(name.c_str(), O_RDONLY);
    ok = p.IERR >= 0 && fd >= 0;
    if (festore::direct_view(1, mapped)) plain = festore::DirectView{mapped.fd, mapped.words};
  }
  ~BenchFile() {
    festore::MACL02(0);
    if (fd >= 0) ::close(fd);
    std::remove(name.c_str());
  }
};

BenchFile& benchFile() {
  static BenchFile f;
  return f;
}

std::vector<int64_t> randomPointers() {
  std::mt19937_64 rng(42);
  std::vector<int64_t> out(kRunsPerIteration);
  const int64_t span = benchFile().dataWords - kRun;
  for (auto& p : out) p = kFirstWord + static_cast<int64_t>(rng() % static_cast<uint64_t>(span));
  return out;
}

void StoreSequential(benchmark::State& state) {
  auto& f = benchFile();
  if (!f.ok) return state.SkipWithError("file not made");
  std::vector<double> buf(kRun);
  int64_t ipt = kFirstWord;
  for (auto _ : state) {
    for (int64_t r = 0; r < kRunsPerIteration; ++r) {
      if (ipt + kRun > kFirstWord + f.dataWords) ipt = kFirstWord;
      festore::MARD02(1, ipt, kRun, buf);
    }
    benchmark::DoNotOptimize(buf.data());
  }
  if (festore::dhsParameters().IERR < 0) state.SkipWithError("store error");
  state.SetBytesProcessed(state.iterations() * kRunsPerIteration * kRun * 8);
}

void PreadSequential(benchmark::State& state) {
  auto& f = benchFile();
  if (!f.ok) return state.SkipWithError("file not made");
  std::vector<double> buf(kRun);
  int64_t word = kFirstWord;
  for (auto _ : state) {
    for (int64_t r = 0; r < kRunsPerIteration; ++r) {
      if (word + kRun > kFirstWord + f.dataWords) word = kFirstWord;
      if (::pread(f.fd, buf.data(), kRun * 8, (word - 1) * 8) != kRun * 8) state.SkipWithError("pread");
      word += kRun;
    }
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(state.iterations() * kRunsPerIteration * kRun * 8);
}

void StoreRandom(benchmark::State& state) {
  auto& f = benchFile();
  if (!f.ok) return state.SkipWithError("file not made");
  const auto ptrs = randomPointers();
  std::vector<double> buf(kRun);
  for (auto _ : state) {
    for (int64_t p : ptrs) {
      int64_t ipt = p;
      festore::MARD02(1, ipt, kRun, buf);
    }
    benchmark::DoNotOptimize(buf.data());
  }
  if (festore::dhsParameters().IERR < 0) state.SkipWithError("store error");
  state.SetBytesProcessed(state.iterations() * kRunsPerIteration * kRun * 8);
}

void PreadRandom(benchmark::State& state) {
  auto& f = benchFile();
  if (!f.ok) return state.SkipWithError("file not made");
  const auto ptrs = randomPointers();
  std::vector<double> buf(kRun);
  for (auto _ : state) {
    for (int64_t p : ptrs)
      if (::pread(f.fd, buf.data(), kRun * 8, (p - 1) * 8) != kRun * 8) state.SkipWithError("pread");
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(state.iterations() * kRunsPerIteration * kRun * 8);
}

// A run's stress record: 125 singles (four points, six complex components).
constexpr int64_t kRecord = 125;

// Records at random pointers of the data, each thread its own; with MAP
// the readers' map, else their pread alone.
void directRecords(benchmark::State& state, bool map) {
  auto& f = benchFile();
  const festore::DirectView& view = map ? f.mapped : f.plain;
  if (!f.ok || view.fd < 0 || (map && view.map == nullptr)) return state.SkipWithError("no view of the file");
  std::mt19937_64 rng(42 + static_cast<uint64_t>(state.thread_index()));
  std::vector<int64_t> ptrs(kRunsPerIteration);
  const int64_t span = 2 * (f.dataWords - 1024);  // singles, short of the last page
  for (auto& q : ptrs) q = 2 * kFirstWord - 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(span - kRecord));
  std::vector<float> buf(kRecord);
  for (auto _ : state) {
    for (int64_t q : ptrs)
      if (!festore::read_singles(view, q, kRecord, buf.data())) state.SkipWithError("read");
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(state.iterations() * kRunsPerIteration * kRecord * 4);
}
void RecordsMapped(benchmark::State& state) { directRecords(state, true); }
void RecordsPread(benchmark::State& state) { directRecords(state, false); }

BENCHMARK(StoreSequential)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PreadSequential)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StoreRandom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PreadRandom)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RecordsMapped)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(15);
BENCHMARK(RecordsPread)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(15);

class RatioReporter : public keldar_bench::TimesReporter {
 public:
  void PrintRatios() const {
    std::printf("\nStore throughput as a share of pread() of the same runs (%lld-word runs):\n",
                static_cast<long long>(kRun));
    for (const char* kind : {"Sequential", "Random"}) {
      auto store = seconds_.find(std::string("Store") + kind + "/real_time");
      auto plain = seconds_.find(std::string("Pread") + kind + "/real_time");
      if (store == seconds_.end() || plain == seconds_.end()) continue;
      std::printf("  %-10s: %6.1f %%%s\n", kind, 100.0 * plain->second / store->second,
                  std::string(kind) == "Sequential" ? "  (target: at least 70 %)" : "");
    }
    std::printf("\nStress records (%lld singles at random pointers) from the shared map, against pread():\n",
                static_cast<long long>(kRecord));
    for (const char* threads : {"1", "15"}) {
      const std::string suffix = std::string("/real_time/threads:") + threads;
      auto map = seconds_.find("RecordsMapped" + suffix), plain = seconds_.find("RecordsPread" + suffix);
      if (map == seconds_.end() || plain == seconds_.end()) continue;
      std::printf("  %2s thread%s: the map takes %.3f of pread's time\n", threads, std::string(threads) == "1" ? " " : "s",
                  map->second / plain->second);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&] { reporter.PrintRatios(); });
}
