// Reading every card of a large formatted interface file (GREC73) beside a
// plain fgets() loop over the same file, and every card of a large
// direct-access file in table order (GPOS73 + GREC73) beside pread() of the
// same records, in one process; prints the ratios.
// IFACE_BENCH_MB sets the size of each file (default 200), TMPDIR the
// directory the files are generated in.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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
#include "tools/iface_gen.h"

namespace {

// Compares the card reader with the plainest possible reading of the same bytes, once for a
// formatted and once for a direct-access file. The first call of files() sets up the toolkit and
// generates both files, and its static object deletes them at normal exit. Each reading function
// times itself, opening and closing included, and the card readers check their count against the
// number of cards written. report() turns each pair of times into counters and a printed line.
constexpr int64_t kWords = 100;  // words of a direct-access card

int64_t megabytes() {
  const char* mb = std::getenv("IFACE_BENCH_MB");
  // Text that is not a number gives 0 from atoll(), which the next line replaces by 200, as it
  // does a negative size.
  const int64_t m = mb != nullptr ? std::atoll(mb) : 200;
  return m > 0 ? m : 200;
}

std::string dir() {
  const char* d = std::getenv("TMPDIR");
  return d != nullptr ? d : "/tmp";
}

// The process number keeps simultaneous runs apart and stays the same throughout a run, so writer,
// readers and clean-up all arrive at the same file.
std::string kvfPath() { return dir() + "/iface_bench_" + std::to_string(getpid()) + ".kvf"; }
std::string kvnPath() { return dir() + "/iface_bench_" + std::to_string(getpid()) + ".kvn"; }

// A formatted file of counted cards of 20 words (5 lines each).
int64_t writeKvf() {
  const int64_t target = megabytes() * 1024 * 1024;
  std::vector<iface_gen::Card> block;
  for (int i = 0; i < 64; ++i) {
    std::vector<float> f;
    for (int k = 0; k < 19; ++k) f.push_back(0.125f * static_cast<float>(i * 19 + k) - 3.0f);
    block.push_back(iface_gen::counted("RDSTRESS", f));
  }
  std::string text;
  for (const auto& l : iface_gen::kvfLines(block)) text += l + "\n";
  std::FILE* f = std::fopen(kvfPath().c_str(), "wb");
  int64_t written = 0, cards = 0;
  while (f != nullptr && written < target) {
    // Writes whole blocks of 64 cards, so the file may pass the target by less than one block, and
    // the card count stays exact.
    std::fwrite(text.data(), 1, text.size(), f);
    written += static_cast<int64_t>(text.size());
    cards += static_cast<int64_t>(block.size());
  }
  if (f != nullptr) std::fclose(f);
  return cards;
}

struct Files {
  int64_t kvfCards = 0;
  int64_t kvnCards = 0;
  Files() {
    base::MSGICK(0);
    platform::fortio::OpenOptions o;
    o.status = platform::fortio::OpenStatus::kUnknown;
    platform::fortio::open_unit(99, "/dev/null", o);
    // Drops the print pages, which would otherwise mix with the results.
    festore::set_print_page_writer([](std::string_view) {});
    int32_t ncda = 10, st = 0;
    const int32_t cdu[2] = {10, 11}, mdu[1] = {12};
    iface::KVFTOL(99, -1, ncda, cdu, 1, mdu, st);
    kvfCards = writeKvf();
    // At 200 MB this is 209,715,200 / 400 = 524,288 cards of 100 four-byte words.
    kvnCards = megabytes() * 1024 * 1024 / (4 * kWords);
    iface_gen::writeLargeKvn(kvnPath(), "RDSTRESS", kvnCards, kWords);
  }
  ~Files() {
    std::remove(kvfPath().c_str());
    std::remove(kvnPath().c_str());
  }
};

Files& files() {
  static Files f;
  return f;
}

double readKvfCards() {
  auto t0 = std::chrono::steady_clock::now();
  platform::fortio::OpenOptions o;
  o.status = platform::fortio::OpenStatus::kOld;
  o.read_only = true;
  platform::fortio::open_unit(40, kvfPath(), o);
  int64_t in = 40, out = 0;
  int32_t st = 0;
  iface::CURF73(in, "FORMATTED", out, "DEFAULT", 0, st);
  std::vector<float> b(64);
  int64_t n = 0;
  double sum = 0;
  for (;;) {
    // Name and length are set afresh for each call, so nothing one call leaves in them can affect
    // the next. The length must not exceed the size of b.
    std::string name(8, ' ');
    int32_t nw = 0, len = 64;
    iface::GREC73(name, nw, b, len, st);
    // The end of the file and a failure both leave the loop here; the count check after it tells a
    // short read from a full one.
    if (st != 0) break;
    sum += b[1];
    ++n;
  }
  in = -40;
  iface::CURF73(in, "FORMATTED", out, "DEFAULT", 0, st);
  platform::fortio::close_unit(40);
  benchmark::DoNotOptimize(sum);
  if (n != files().kvfCards) std::fprintf(stderr, "formatted: %lld of %lld cards\n", static_cast<long long>(n),
                                          static_cast<long long>(files().kvfCards));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double fgetsKvf() {
  auto t0 = std::chrono::steady_clock::now();
  std::FILE* f = std::fopen(kvfPath().c_str(), "rb");
  char line[256];
  // Adding one character of each line keeps the reading loop from being optimized away.
  int64_t n = 0;
  while (f != nullptr && std::fgets(line, sizeof line, f) != nullptr) n += line[0];
  if (f != nullptr) std::fclose(f);
  benchmark::DoNotOptimize(n);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double readKvnCards() {
  auto t0 = std::chrono::steady_clock::now();
  std::string status = "READ";
  iface::OPEN73(1, "", kvnPath(), "", status);
  int32_t ref = 0, st = 0;
  iface::CSEL73(ref, st);
  iface::GPOS73("RDSTRESS", 0, st);
  std::vector<float> b(kWords);
  int64_t n = 0;
  double sum = 0;
  for (;;) {
    std::string name = "RDSTRESS";
    int32_t nw = 0, len = static_cast<int32_t>(kWords);
    iface::GREC73(name, nw, b, len, st);
    if (st != 0) break;
    sum += b[1];
    ++n;
  }
  // A separate status, because st still holds the code that ended the loop and is printed below.
  int32_t cst = 0;
  iface::CLOS73(0, cst);
  benchmark::DoNotOptimize(sum);
  if (n != files().kvnCards) std::fprintf(stderr, "direct access: %lld of %lld cards (status %d)\n",
                                          static_cast<long long>(n), static_cast<long long>(files().kvnCards), st);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double preadKvn() {
  auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(kvnPath().c_str(), O_RDONLY);
  std::vector<char> b(4 * kWords);
  // The records lie after the head sector, the table and the directory.
  const off_t size = fd >= 0 ? ::lseek(fd, 0, SEEK_END) : 0;
  // Counted back from the end of the file, so the length of what precedes the records need not be
  // known. This holds only while the last record ends the file: 524,288 cards start 209,715,200
  // bytes before it.
  const off_t first = size - static_cast<off_t>(files().kvnCards * 4 * kWords);
  int64_t n = 0;
  for (int64_t i = 0; fd >= 0 && i < files().kvnCards; ++i)
    n += ::pread(fd, b.data(), b.size(), first + static_cast<off_t>(i * 4 * kWords));
  if (fd >= 0) ::close(fd);
  benchmark::DoNotOptimize(n);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void report(benchmark::State& state, const char* what, double mine, double peer, const char* peerName) {
  // Assigned anew in each round, so the library reports the last round, while the printed line
  // appears for every one.
  state.counters["card_s"] = mine;
  state.counters[peerName] = peer;
  state.counters["ratio"] = peer > 0 ? mine / peer : 0;
  std::printf("%s: cards %.3f s, %s %.3f s, ratio %.2f\n", what, mine, peerName, peer,
              peer > 0 ? mine / peer : 0.0);
}

void FormattedCardsVersusFgets(benchmark::State& state) {
  // Called before the loop so that generating the files is not timed.
  files();
  for (auto _ : state) {
    // The plain loop runs first, so the card reader does not gain from pages that only its own
    // pass brought into the system's cache.
    const double peer = fgetsKvf();
    const double mine = readKvfCards();
    report(state, "formatted", mine, peer, "fgets_s");
  }
}

void DirectAccessCardsVersusPread(benchmark::State& state) {
  files();
  for (auto _ : state) {
    const double peer = preadKvn();
    const double mine = readKvnCards();
    report(state, "direct access", mine, peer, "pread_s");
  }
}

}  // namespace

// Real time is used because waiting for the disk does not count as processor time. The time the
// library shows covers both readers together; the comparison is in the counters.
BENCHMARK(FormattedCardsVersusFgets)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(DirectAccessCardsVersusPread)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

BENCHMARK_MAIN();
