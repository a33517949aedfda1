// Object sets in the table database beside std::set doing the same work in
// one process: 100,000 objects added to a set, the set sorted by a computed
// key, read in sorted order, and intersected with a second set of 50,000
// (as A - (A - B) with the set library's union and difference; std::set
// uses std::set_intersection). Prints the time ratios. TMPDIR holds the
// database file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/times_reporter.h"
#include "base/msg/message.h"
#include "tabledb/core/ds.h"
#include "tabledb/sets/sets.h"

namespace {

using namespace tabledb;

constexpr int32_t kObjects = 100000;
constexpr int32_t kUnit = 20;
constexpr int32_t kType = 7;  // the member table's id does not matter for ordinary sets

// Objects look like record addresses; added in a shuffled order.
std::vector<int32_t> objects() {
  std::vector<int32_t> v;
  for (int32_t i = 1; i <= kObjects; ++i) v.push_back(8 * i + 1);
  std::shuffle(v.begin(), v.end(), std::mt19937(42));
  return v;
}

// Every second object, for the second set.
std::vector<int32_t> halves(const std::vector<int32_t>& all) {
  std::vector<int32_t> v;
  for (int32_t o : all)
    if ((o / 8) % 2 == 0) v.push_back(o);
  return v;
}

void sort_key(int32_t, int32_t, int32_t, int32_t object, void*, std::span<int32_t> keys) {
  keys[0] = static_cast<int32_t>((static_cast<uint32_t>(object) * 2654435761u) >> 1);
  keys[1] = object;
}

std::pair<int32_t, int32_t> std_key(int32_t object) {
  int32_t k[2];
  sort_key(0, 0, 0, object, nullptr, k);
  return {k[0], k[1]};
}

struct Database {
  std::string file;
  std::vector<int32_t> all = objects(), half = halves(all);
  Database() {
    const char* dir = std::getenv("TMPDIR");
    file = std::string(dir != nullptr ? dir : "/tmp") + "/tabledb_sets_bench_" + std::to_string(getpid()) + ".db";
    int32_t nstars = 5, mstaru = 2;
    base::MESSAG(0, nstars, mstaru);
    // The program's own set-up: full checks, an 8 MB page cache.
    DSINIT(33, 4, 4, 8, 5, 6, -6, 8388608);
    int32_t mxdir = 10, ierr = 0;
    DSDBFO(kUnit, JNEW, file, mxdir, ierr);
    std::string name = "SETS";
    int32_t mxtab = 0, mxfld = 0, msdir = 1 << 26;
    DSDIRO(kUnit, 1, JNEWRW, 0, JCOMON, name, mxtab, mxfld, msdir, ierr);
    DEDIDT(ierr);
    DEDYDT(ierr);
    D1BTBD("INIT");
    DMTABD("INIT");
    DSDIRU(kUnit, 1, 0, " ", ierr);
    DEDCID(ierr);
  }
  ~Database() {
    int32_t ierr = 0;
    DSDBFS(kUnit, 3, ierr);
    std::remove(file.c_str());
  }
  int32_t make(const std::vector<int32_t>& members) {
    int32_t s = JNOADR;
    DMCREA(s);
    DMADDT(s, 1, 0, kType);
    for (int32_t o : members) DMADDO(s, 1, 0, kType, o);
    return s;
  }
  void drop(int32_t s) {
    DMREMT(s, -1, 0, kType);
    DSRECD(field_table(), s);
  }
  static int32_t field_table() {
    int32_t t = 0, f = 0, k = 0, st = 0;
    DSNMID("DM", t, f, k, st);
    return t;
  }
};

Database& db() {
  static Database d;
  return d;
}

void SetsAdd(benchmark::State& state) {
  Database& d = db();
  for (auto _ : state) {
    state.PauseTiming();
    int32_t s = JNOADR;
    DMCREA(s);
    DMADDT(s, 1, 0, kType);
    state.ResumeTiming();
    for (int32_t o : d.all) DMADDO(s, 1, 0, kType, o);
    state.PauseTiming();
    d.drop(s);
    state.ResumeTiming();
  }
}

void StdAdd(benchmark::State& state) {
  Database& d = db();
  for (auto _ : state) {
    std::set<int32_t> s;
    for (int32_t o : d.all) s.insert(o);
    benchmark::DoNotOptimize(s);
  }
}

void SetsSort(benchmark::State& state) {
  Database& d = db();
  const int32_t s = d.make(d.all);
  for (auto _ : state) {
    state.PauseTiming();
    // A change of members drops the sort tree, so each sort builds it anew.
    DMADDO(s, 1, 0, kType, 3);
    DMREMO(s, 1, 0, kType, 3);
    state.ResumeTiming();
    DMSORT(s, 1, 0, kType, 2, true, 0, sort_key, nullptr);
  }
  d.drop(s);
}

void StdSort(benchmark::State& state) {
  Database& d = db();
  const std::set<int32_t> members(d.all.begin(), d.all.end());
  for (auto _ : state) {
    std::set<std::pair<int32_t, int32_t>> sorted;
    for (int32_t o : members) sorted.insert(std_key(o));
    benchmark::DoNotOptimize(sorted);
  }
}

void SetsReadSorted(benchmark::State& state) {
  Database& d = db();
  const int32_t s = d.make(d.all);
  DMSORT(s, 1, 0, kType, 2, true, 0, sort_key, nullptr);
  DMOPEN(s);
  int64_t sum = 0;
  for (auto _ : state) {
    DMSTRT(s, kType);
    int32_t dir = 0, dir2 = 0, type = 0, o = 0;
    for (DMNEXT(s, dir, dir2, type, o); o != JNOADR; DMNEXT(s, dir, dir2, type, o)) sum += o;
  }
  benchmark::DoNotOptimize(sum);
  DMCLOS(s);
  d.drop(s);
}

void StdReadSorted(benchmark::State& state) {
  Database& d = db();
  std::set<std::pair<int32_t, int32_t>> sorted;
  for (int32_t o : d.all) sorted.insert(std_key(o));
  int64_t sum = 0;
  for (auto _ : state)
    for (const auto& e : sorted) sum += e.second;
  benchmark::DoNotOptimize(sum);
}

void SetsIntersect(benchmark::State& state) {
  Database& d = db();
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t a = d.make(d.all), b = d.make(d.half);
    state.ResumeTiming();
    int32_t t = JNOADR;
    DMCREA(t);
    DMUNIO(t, a);
    DMDIFF(t, b);
    DMDIFF(a, t);
    state.PauseTiming();
    d.drop(t);
    d.drop(a);
    d.drop(b);
    state.ResumeTiming();
  }
}

void StdIntersect(benchmark::State& state) {
  Database& d = db();
  const std::set<int32_t> a(d.all.begin(), d.all.end()), b(d.half.begin(), d.half.end());
  for (auto _ : state) {
    std::set<int32_t> r;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(r, r.end()));
    benchmark::DoNotOptimize(r);
  }
}

BENCHMARK(SetsAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(StdAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(SetsSort)->Unit(benchmark::kMillisecond);
BENCHMARK(StdSort)->Unit(benchmark::kMillisecond);
BENCHMARK(SetsReadSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(StdReadSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(SetsIntersect)->Unit(benchmark::kMillisecond);
BENCHMARK(StdIntersect)->Unit(benchmark::kMillisecond);

class RatioReporter : public keldar_bench::TimesReporter {
 public:
  RatioReporter() : TimesReporter(Clock::kCpu) {}
  void PrintRatios() const {
    std::printf("\nObject sets against std::set (time ratio, %d objects, second set %d):\n", kObjects,
                kObjects / 2);
    for (const char* step : {"Add", "Sort", "ReadSorted", "Intersect"}) {
      auto sets = seconds_.find(std::string("Sets") + step);
      auto plain = seconds_.find(std::string("Std") + step);
      if (sets == seconds_.end() || plain == seconds_.end() || plain->second <= 0) continue;
      std::printf("  %-10s: %8.1f x\n", step, sets->second / plain->second);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return keldar_bench::run_benchmarks(argc, argv, reporter, [&] { reporter.PrintRatios(); });
}
