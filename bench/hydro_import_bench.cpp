// The transfer of one body (RSRBOD) from a direct-access interface file of
// panel pressures, beside a loop that only reads the same cards by their
// keys (GRES73), in one process; prints the ratio.
// HYDRO_BENCH_HEADINGS, HYDRO_BENCH_FREQUENCIES and HYDRO_BENCH_PANELS set
// the sizes (default 36, 100 and 2000); TMPDIR the directory of the files.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "festore/params/params.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"
#include "platform/fortio/units.h"
#include "platform/sys/stop.h"
#include "respdata/hydro/hydro.h"
#include "tools/hydro_db.h"
#include "ui/core/msgout.h"

namespace {

int32_t size_of(const char* key, int32_t fallback) {
  const char* v = std::getenv(key);
  const int32_t n = v != nullptr ? std::atoi(v) : fallback;
  return n > 0 ? n : fallback;
}
const int32_t kHeadings = size_of("HYDRO_BENCH_HEADINGS", 36);
const int32_t kFrequencies = size_of("HYDRO_BENCH_FREQUENCIES", 100);
const int32_t kPanels = size_of("HYDRO_BENCH_PANELS", 2000);

const std::string& folder() {
  static const std::string dir = [] {
    const char* d = std::getenv("TMPDIR");
    return std::string(d != nullptr ? d : "/tmp") + "/hydro_bench_" + std::to_string(getpid()) + "/";
  }();
  return dir;
}

void start() {
  ::mkdir(folder().c_str(), 0700);
  setenv("TMPDIR", folder().c_str(), 1);
  hydro_db::startQuietly();
}

int32_t ref(int32_t h, int32_t f) { return h * kFrequencies + f + 1; }

void put(std::string_view name, std::vector<float> w) {
  w.insert(w.begin(), static_cast<float>(w.size() + 1));
  int32_t len = static_cast<int32_t>(w.size()), st = 0;
  iface::PRES73(name, len, w, len, st);
  if (st < 0) {
    std::fprintf(stderr, "card %.*s not written (status %d)\n", static_cast<int>(name.size()), name.data(), st);
    std::exit(1);
  }
}

// The results file (a scratch direct-access file, as the import builds): references, then a pressure card per panel, heading
// and frequency.
void write_file() {
  std::string st = "SCRATCH";
  iface::OPEN73(1, "", "", "", st);
  int32_t pst = 0;
  respdata::RSPTBW(pst);
  for (int32_t h = 0; h < kHeadings; ++h)
    for (int32_t f = 0; f < kFrequencies; ++f)
      put("WDRESREF", {static_cast<float>(ref(h, f)), 1, 2, 1, static_cast<float>(h + 1), 0.17453292f * static_cast<float>(h),
                       2, static_cast<float>(f + 1), 0.1f + 0.02f * static_cast<float>(f)});
  for (int32_t h = 0; h < kHeadings; ++h)
    for (int32_t f = 0; f < kFrequencies; ++f)
      for (int32_t p = 1; p <= kPanels; ++p)
        put("W1PANPRE", {1, static_cast<float>(ref(h, f)), static_cast<float>(p), 0, 1, static_cast<float>(p), 0.5f,
                         static_cast<float>(p), 1});
}

void open_file() {
  int64_t in = 1, out = 1;
  int32_t st = 0;
  iface::CURF73(in, "KALMIR", out, "KALMIR", 0, st);
}

double transfer_seconds() {
  hydro_db::freshDatabase(folder() + "model.db", 1 << 23, 1 << 28);
  open_file();
  const float speeds[1] = {0.0f};
  const int32_t cases[1] = {1};
  int32_t st = 0;
  const auto t0 = std::chrono::steady_clock::now();
  respdata::RSRBOD("BODY", "panels", 1, 1, speeds, cases, 9.81f, 1025.0f, 100.0f, st);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // A transfer that stored nothing measures nothing.
  int32_t tab = 0, fld = 0, jdyn = 0, nst = 0, nrec = 0;
  tabledb::DSNMID("TRC", tab, fld, jdyn, nst);
  if (nst == 0) tabledb::DSNREC(tab, nrec);
  if (st != 0 || nrec != kPanels) {
    std::vector<int32_t> ids(400), refs(4000);
    std::vector<float> vals(4000);
    int32_t nh = 0, nr = 0, hst = 0, rst = 0;
    respdata::RSRHFL("HEAD", 360, nh, ids, vals, hst);
    respdata::RSRREF("HEAD", 1, 4000, nr, refs, vals, rst);
    std::fprintf(stderr, "the transfer stored %d variables of %d (status %d; %d headings %d, %d references %d)\n", nrec,
                 kPanels, st, nh, hst, nr, rst);
    std::exit(1);
  }
  return s;
}

double read_seconds(double& checksum) {
  open_file();
  std::vector<float> b(100);
  const auto t0 = std::chrono::steady_clock::now();
  for (int32_t h = 0; h < kHeadings; ++h)
    for (int32_t f = 0; f < kFrequencies; ++f)
      for (int32_t p = 1; p <= kPanels; ++p) {
        const int32_t keys[3] = {1, ref(h, f), p};
        int32_t nw = 0, st = 0;
        iface::GRES73("W1PANPRE", nw, keys, 3, b, 100, st);
        checksum += b[6];
      }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BodyTransferBesideReading(benchmark::State& state) {
  static bool written = [] {
    start();
    write_file();
    return true;
  }();
  (void)written;
  for (auto _ : state) {
    // The cards are read once before the transfer and once after it, so
    // that both are compared with the file's pages equally warm.
    double checksum = 0.0;
    const double cold = read_seconds(checksum);
    const double transfer = transfer_seconds();
    const double read = std::min(cold, read_seconds(checksum));
    benchmark::DoNotOptimize(checksum);
    state.counters["read_s"] = read;
    state.counters["transfer_s"] = transfer;
    state.counters["ratio"] = read > 0.0 ? transfer / read : 0.0;
    std::printf("body transfer %.2f s, reading the cards %.2f s, ratio %.2f (goal: within 3)\n", transfer, read,
                read > 0.0 ? transfer / read : 0.0);
  }
}
BENCHMARK(BM_BodyTransferBesideReading)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
