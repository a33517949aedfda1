#include <fcntl.h>
#include <sys/wait.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>

#include "festore/store/store_test_support.h"
#include "tools/festore_gen.h"

namespace festore {
namespace {

using test::StoreTest;

// A results file of 5,000 singles from pointer 2049 on (file word 1025),
// each its own value, opened to be read.
struct DirectReadTest : StoreTest {
  static constexpr int64_t kFirst = 2049, kCount = 5000;
  std::vector<float> data;
  DirectReadTest() {
    start(3);
    festore_gen::Spec s;
    s.results = true;
    for (int64_t k = 0; k < kCount; ++k) s.singles.push_back(0.5f + static_cast<float>(k));
    data = s.singles;
    EXPECT_TRUE(festore_gen::write_file(path("r.kvn"), s));
    EXPECT_EQ(open(1, "r.kvn", "READ"), "RESULTS");
  }
  // The singles from IPT on as the file holds them.
  std::vector<float> expected(int64_t ipt, int64_t nw) const {
    return std::vector<float>(data.begin() + (ipt - kFirst), data.begin() + (ipt - kFirst + nw));
  }
  static std::vector<float> direct(const DirectView& view, int64_t ipt, int64_t nw, bool& ok) {
    std::vector<float> v(static_cast<std::size_t>(nw), -1.0f);
    ok = read_singles(view, ipt, nw, v.data());
    return v;
  }
  std::vector<float> pooled(int64_t ipt, int64_t nw) {
    std::vector<float> v(static_cast<std::size_t>(nw), -1.0f);
    MARS02(1, ipt, nw, std::span<float>(v));
    return v;
  }
};

// Reads across the file's page and sector edges (4,096 bytes, 1,024
// singles, from pointer 1 on), a word's halves and the end of the data.
struct Span {
  int64_t ipt, nw;
};
constexpr Span kSpans[] = {
    {2049, 1},    {2049, 1024}, {3072, 2},    {3073, 1024}, {3000, 2100}, {3071, 4},
    {4096, 1},    {4097, 125},  {4040, 125},  {4038, 59},   {2050, 3},    {5121, 1928},
    {7000, 49},   {7048, 1},    {2049, 5000}, {6143, 906},
};

// The map gives record for record what pread and the pool give, also where
// the map ends inside a read (a file grown after it was mapped: the read
// goes to the descriptor).
TEST_F(DirectReadTest, TheMapReadsWhatTheDescriptorAndThePoolRead) {
  DirectView view;
  ASSERT_TRUE(direct_view(1, view));
  ASSERT_NE(view.map, nullptr) << "the file is mapped";
  EXPECT_EQ(view.mapped, static_cast<int64_t>(std::filesystem::file_size(path("r.kvn"))));
  const DirectView plain{view.fd, view.words};
  // The map alone, beside a descriptor that reads nothing: the reads come
  // from the map,
  const int empty = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(empty, 0);
  const DirectView mapOnly{empty, view.words, view.map, view.mapped};
  for (const Span& s : kSpans) {
    SCOPED_TRACE("from " + std::to_string(s.ipt) + ", " + std::to_string(s.nw) + " singles");
    bool mapped = false, read = false;
    const std::vector<float> m = direct(view, s.ipt, s.nw, mapped), d = direct(plain, s.ipt, s.nw, read);
    ASSERT_TRUE(mapped);
    ASSERT_TRUE(read);
    EXPECT_EQ(m, expected(s.ipt, s.nw));
    EXPECT_EQ(m, d);
    EXPECT_EQ(m, pooled(s.ipt, s.nw));
    // Those that end before the last page mapped (a read that ends in it
    // goes to the descriptor).
    const int64_t page = ::sysconf(_SC_PAGESIZE), end = (s.ipt - 1 + s.nw) * 4;
    if ((end - 1) / page + 1 < (view.mapped - 1) / page + 1) {
      EXPECT_EQ(direct(mapOnly, s.ipt, s.nw, read), m);
      EXPECT_TRUE(read);
    }
    // Mapped bytes that end inside the read, at a page edge and off one.
    for (const int64_t end : {(s.ipt - 1) * 4 + 4, (s.ipt - 1 + s.nw / 2) * 4 / 4096 * 4096, (s.ipt - 1) * 4 + 6}) {
      const DirectView shorter{view.fd, view.words, view.map, end};
      bool ok = false;
      EXPECT_EQ(direct(shorter, s.ipt, s.nw, ok), m) << "mapped to byte " << end;
      EXPECT_TRUE(ok);
    }
  }
  // Past the data, nothing is read from either.
  bool ok = true;
  direct(view, 7048, 2, ok);
  EXPECT_FALSE(ok);
  ::close(empty);
  // A second view shares the map.
  DirectView again;
  ASSERT_TRUE(direct_view(1, again));
  EXPECT_EQ(again.map, view.map);
}

// A file truncated under its map fails the reads of what it lost, as pread
// fails them, instead of ending the program with SIGBUS or reading as zeros
// what a page cut in its middle lost; what it kept reads as before. A fault
// outside a read is left to the disposition before.
TEST_F(DirectReadTest, AFileTruncatedUnderItsMapFailsTheReadsOfWhatItLost) {
  struct Case {
    Span span;
    bool kept;
  };
  const struct Cut {
    int64_t bytes;  // the file's new size
    std::vector<Case> cases;
  } cuts[] = {
      // At a page edge: the head and file words 1025..2048 (pointers up to 4096) kept.
      {16384, {{{2049, 1024}, true}, {{4000, 97}, true}, {{4090, 20}, false}, {{4097, 1}, false},
               {{6000, 125}, false}, {{2049, 5000}, false}}},
      // Inside a page: pointers up to 4346 kept, the rest of their page reads as zeros.
      {17384, {{{4300, 40}, true}, {{4340, 7}, true}, {{4300, 50}, false}, {{4346, 2}, false},
               {{4347, 1}, false}, {{4340, 800}, false}, {{3000, 1347}, true}, {{3000, 1348}, false}}},
  };
  DirectView view;
  for (const Cut& cut : cuts) {
    SCOPED_TRACE("cut to " + std::to_string(cut.bytes) + " bytes");
    // The whole file again, opened and mapped anew.
    MACL02(1);
    festore_gen::Spec s;
    s.results = true;
    s.singles = data;
    ASSERT_TRUE(festore_gen::write_file(path("r.kvn"), s));
    ASSERT_EQ(open(1, "r.kvn", "READ"), "RESULTS");
    ASSERT_TRUE(direct_view(1, view));
    ASSERT_NE(view.map, nullptr);
    ASSERT_EQ(::truncate(path("r.kvn").c_str(), cut.bytes), 0);
    const DirectView plain{view.fd, view.words};
    for (const Case& c : cut.cases) {
      SCOPED_TRACE("from " + std::to_string(c.span.ipt) + ", " + std::to_string(c.span.nw) + " singles");
      bool mapped = !c.kept, read = !c.kept;
      const std::vector<float> m = direct(view, c.span.ipt, c.span.nw, mapped);
      direct(plain, c.span.ipt, c.span.nw, read);
      EXPECT_EQ(mapped, c.kept);
      EXPECT_EQ(read, c.kept);
      if (c.kept) {
        EXPECT_EQ(m, expected(c.span.ipt, c.span.nw));
      }
    }
  }
  // The fault goes on to the disposition before: the default action, or a
  // sanitizer's report that ends the program.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  const auto died = [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); };
#else
  const auto died = ::testing::KilledBySignal(SIGBUS);
#endif
  EXPECT_EXIT(
      {
        volatile std::byte b = view.map[24000];  // in a page wholly past the cut
        (void)b;
        std::_Exit(0);
      },
      died, "");
}

// Several threads read the map at once, the same records, while the file
// is truncated under them: a read that succeeds gives the file's bytes, and
// once the truncation is done every read of what was lost fails.
TEST_F(DirectReadTest, ReadsOnSeveralThreadsWhileTheFileIsTruncated) {
  DirectView view;
  ASSERT_TRUE(direct_view(1, view));
  ASSERT_NE(view.map, nullptr);
  constexpr int kThreads = 4;
  std::atomic<int> started{0};
  std::atomic<bool> truncated{false};
  std::vector<int> wrong(kThreads, 0), readAfter(kThreads, 0);
  std::vector<std::vector<float>> want;
  for (const Span& s : kSpans) want.push_back(expected(s.ipt, s.nw));
  std::vector<std::thread> readers;
  for (int t = 0; t < kThreads; ++t)
    readers.emplace_back([&, t] {
      std::vector<float> b(kCount);
      bool counted = false;
      // Rounds until two whole rounds began after the truncation.
      for (int after = 0; after < 2;) {
        const bool done = truncated.load();
        for (std::size_t k = 0; k < std::size(kSpans); ++k) {
          const Span& s = kSpans[(k + static_cast<std::size_t>(t)) % std::size(kSpans)];
          const std::vector<float>& w = want[(k + static_cast<std::size_t>(t)) % std::size(kSpans)];
          const bool ok = read_singles(view, s.ipt, s.nw, b.data());
          if (ok && std::memcmp(b.data(), w.data(), w.size() * sizeof(float)) != 0) ++wrong[static_cast<std::size_t>(t)];
          if (done && ok && s.ipt - 1 + s.nw > 4346) ++readAfter[static_cast<std::size_t>(t)];
        }
        if (!counted) started.fetch_add(1), counted = true;
        if (done) ++after;
      }
    });
  while (started.load() < kThreads) std::this_thread::yield();
  // Cut inside a page: pointers up to 4346 kept.
  ASSERT_EQ(::truncate(path("r.kvn").c_str(), 17384), 0);
  truncated.store(true);
  for (std::thread& r : readers) r.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "reader " << t;
    EXPECT_EQ(readAfter[static_cast<std::size_t>(t)], 0) << "reader " << t << ": lost singles read";
  }
}

// A results file of 5,000 integer singles from file word 1,025 on, of
// either integer precision: integers of one single (pointers 2,049..) or of
// a whole word (pointers 1,025..).
struct MappedIntegersTest : StoreTest {
  static constexpr int64_t kCount = 5000;
  void write(int32_t ip) {
    festore_gen::Spec s;
    s.results = true;
    s.ip = ip;
    for (int64_t k = 0; k < kCount; ++k) s.ints.push_back(static_cast<int32_t>(7 * k - 3000));
    ASSERT_TRUE(festore_gen::write_file(path("i.kvn"), s));
    ASSERT_EQ(open(1, "i.kvn", "READ"), "RESULTS");
  }
  // The integers at IPS as MARI02 gives them one by one.
  static std::vector<int64_t> pooled(std::span<const int64_t> ips) {
    std::vector<int64_t> v;
    for (int64_t ip : ips) {
      int64_t one = -1, at = ip;
      MARI02(1, at, 1, std::span<int64_t>(&one, 1));
      v.push_back(one);
    }
    return v;
  }
};

// The integers copied from the map are those MARI02 reads through the pool,
// for both precisions, in any order, across page edges; a list that reaches
// the last page mapped, the words past the data, a pointer below 1 or a
// file without a map is left to the pool.
TEST_F(MappedIntegersTest, TheMapGivesWhatThePoolGivesOrRefuses) {
  start(3);
  const int64_t page = ::sysconf(_SC_PAGESIZE);
  struct Case {
    std::vector<int64_t> ips;  // from the first data pointer, 0 its first
    bool inData;               // all of them within the data
  };
  const std::vector<Case> cases = {
      {{0}, true},          {{0, 1, 2, 3}, true},       {{600, 5, 1023, 1024, 511, 512}, true},
      {{40, 40, 3, 40}, true}, {{0, 2000, 4000, 4999}, true}, {{4999}, true},
      {{10, 5000}, false},  {{5000}, false},            {{-2050}, false},
  };
  for (const int32_t ip : {1, 2}) {
    SCOPED_TRACE("integer precision " + std::to_string(ip));
    write(ip);
    DirectView view;
    ASSERT_TRUE(direct_view(1, view));
    ASSERT_NE(view.map, nullptr);
    // Integer pointer of data integer K, and the end of its bytes.
    const int64_t first = ip == 1 ? 2049 : 1025, width = ip == 1 ? 4 : 8;
    for (const Case& c : cases) {
      std::vector<int64_t> ips;
      int64_t end = 0;
      for (int64_t k : c.ips) {
        ips.push_back(first + (ip == 1 ? k : k / 2));
        end = std::max(end, ips.back() * width);
      }
      SCOPED_TRACE("first pointer " + std::to_string(ips[0]));
      std::vector<int64_t> got(ips.size(), -1);
      const bool ok = read_mapped_integers(1, view, ips, got.data());
      // Given where every copy ends before the last page mapped.
      const bool mappable = c.inData && (end - 1) / page + 1 < (view.mapped - 1) / page + 1;
      EXPECT_EQ(ok, mappable);
      if (ok) {
        EXPECT_EQ(got, pooled(ips));
        // The first one's value: a single with its sign, or a whole word.
        const int64_t j = c.ips[0] / 2, low = 7 * 2 * j - 3000, high = 7 * (2 * j + 1) - 3000;
        EXPECT_EQ(got[0], ip == 1 ? 7 * c.ips[0] - 3000
                                  : static_cast<int64_t>(static_cast<uint32_t>(low)) | (high << 32));
      }
      EXPECT_EQ(dhsParameters().IERR, 0);
      // Without its map the file is left to the pool.
      const DirectView unmapped{view.fd, view.words};
      EXPECT_FALSE(read_mapped_integers(1, unmapped, ips, got.data()));
    }
    EXPECT_TRUE(read_mapped_integers(1, view, {}, nullptr)) << "nothing to read";
    MACL02(1);
  }
}

// A file cut under its map: a list that reaches what it lost is refused (the
// fault caught), one within what it kept still read.
TEST_F(MappedIntegersTest, AFileCutUnderItsMapRefusesWhatItLost) {
  start(3);
  write(1);
  DirectView view;
  ASSERT_TRUE(direct_view(1, view));
  ASSERT_NE(view.map, nullptr);
  const std::vector<int64_t> kept = {2049, 2050, 3000}, lost = {2049, 4500, 5000};
  const std::vector<int64_t> want = pooled(kept);
  ASSERT_EQ(::truncate(path("i.kvn").c_str(), 16384 + 100), 0);
  std::vector<int64_t> got(3, -1);
  EXPECT_TRUE(read_mapped_integers(1, view, kept, got.data()));
  EXPECT_EQ(got, want);
  EXPECT_FALSE(read_mapped_integers(1, view, lost, got.data()));
}

}  // namespace
}  // namespace festore
