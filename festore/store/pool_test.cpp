#include <random>

#include "festore/store/store_test_support.h"

namespace festore {
namespace {

using test::StoreTest;
using test::transferLog;

struct PoolTest : StoreTest {
  // A small pool: 1 MD file, buffers of 1024 words, about 40 buffers.
  PoolTest() {
    dhsParameters().LENGT = 60000;
    start(2);
    EXPECT_EQ(open(1, "pool.kvn", "NEW"), "EMPTY");
    set_block_transfer(test::recordingTransfer);
    transferLog().calls.clear();
  }
  int64_t head() const { return md_head(1); }
  std::vector<int64_t> words(int64_t n, int64_t first = 1) {
    std::vector<int64_t> v(static_cast<std::size_t>(n));
    for (int64_t i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = first + i;
    return v;
  }
  int64_t write(int64_t ip, std::vector<int64_t> v) {
    return IBWT02(head(), static_cast<int64_t>(v.size()),
                  std::as_bytes(std::span<const int64_t>(v)), ip);
  }
  std::vector<int64_t> read(int64_t ip, int64_t n) {
    std::vector<int64_t> v(static_cast<std::size_t>(n));
    IBRD02(head(), n, std::as_writable_bytes(std::span<int64_t>(v)), ip);
    return v;
  }
};

TEST_F(PoolTest, LongReadIsOneDirectTransferThenBuffered) {
  write(1025, words(30000));
  MACL02(1);  // everything on disk, nothing buffered
  open(1, "pool.kvn", "OLD");
  transferLog().calls.clear();
  auto v = read(1025, 20000);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[19999], 20000);
  ASSERT_EQ(transferLog().calls.size(), 2u);
  EXPECT_EQ(transferLog().calls[0].nwords, 19456);
  EXPECT_EQ(transferLog().calls[0].ipos, 1024);
  EXPECT_EQ(transferLog().calls[1].nwords, 1024);  // the sector holding the last 544 words
  EXPECT_EQ(transferLog().calls[1].ipos, 1024 + 19456);
}

TEST_F(PoolTest, WriteIntoBufferLeavesDiskUntilReuseOrClose) {
  write(1025, words(10));
  const int64_t before = transferLog().writes();
  int64_t nwl = 1;
  const int64_t b = IBTS02(head(), 1024, 1, nwl);
  ASSERT_GT(b, 0);
  EXPECT_EQ(bufferArea().at(b + 1), head());  // changed
  write(1030, words(3, 100));
  EXPECT_EQ(transferLog().writes(), before);
  MACL02(1);
  EXPECT_GT(transferLog().writes(), before);
}

TEST_F(PoolTest, GapBeyondTheEndIsClearedWhenZeroingIsOn) {
  struct Case {
    bool zero;
    int64_t writes;
  } cases[] = {{true, 4}, {false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zero);
    dhsParameters().LZERO = c.zero ? -1 : 0;
    transferLog().calls.clear();
    const int64_t end = ILEN00(bufferArea().desc(1, 16));
    const int64_t sector = ((end + 1023) / 1024 + 4) * 1024;
    write(sector + 1, words(5));
    EXPECT_EQ(transferLog().writes(), c.writes);
    MACL02(1);
    open(1, "pool.kvn", "OLD");
  }
}

TEST_F(PoolTest, PartlyWrittenLastSectorReadsIzeroBeyondTheData) {
  dhsParameters().IZERO = 77;
  write(1025, words(100));
  MACL02(1);
  // Cut the file inside the sector: the head says MRC 1124, the disk ends at 1100.
  std::filesystem::resize_file(path("pool.kvn"), 1100 * 8);
  open(1, "pool.kvn", "OLD");
  auto v = read(1025, 100);
  EXPECT_EQ(dhsParameters().IERR, 0) << out.text();
  EXPECT_EQ(bufferArea().desc(1, 19), 1124);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[75], 76);
  EXPECT_EQ(v[76], 77);
  EXPECT_EQ(v[99], 77);
}

TEST_F(PoolTest, ShortReadInsideTheDataIsAFailure) {
  write(1025, words(3000));
  MACL02(1);
  open(1, "pool.kvn", "OLD");
  transferLog().short_read_words = 10;
  std::vector<int64_t> v(100);
  int64_t ip = 2049;
  EXPECT_LE(IBRD02(head(), 100, std::as_writable_bytes(std::span<int64_t>(v)), ip), 0);
  EXPECT_TRUE(printed("Short read inside the data of the file."));
}

TEST_F(PoolTest, SequentialMissesReadAheadInOneTransfer) {
  write(1025, words(80 * 1024));
  MACL02(1);
  open(1, "pool.kvn", "OLD");
  transferLog().calls.clear();
  std::vector<int64_t> all;
  for (int64_t ip = 1025; ip < 1025 + 30 * 1024; ip += 1000) {
    auto v = read(ip, 1000);
    EXPECT_EQ(v[0], ip - 1024);
    EXPECT_EQ(v[999], ip - 1024 + 999);
  }
  // Far fewer transfers than the 30 sectors read.
  EXPECT_LT(transferLog().calls.size(), 10u);
  // A run across one sector boundary at a random place reads just its two
  // sectors, in one transfer.
  transferLog().calls.clear();
  const auto v = read(70 * 1024 + 600, 1000);
  EXPECT_EQ(v[0], 69 * 1024 + 600);
  EXPECT_EQ(v[999], 69 * 1024 + 1599);
  ASSERT_EQ(transferLog().calls.size(), 1u);
  EXPECT_EQ(transferLog().calls[0].ipos, 70 * 1024);
  EXPECT_EQ(transferLog().calls[0].nwords, 2048);
}

TEST_F(PoolTest, FindingALaterSectorOfARange) {
  write(1025, words(5000));
  MACL02(1);
  open(1, "pool.kvn", "OLD");
  read(3 * 1024 + 1, 1);  // only the sector at 3072 is buffered (besides the head's)
  int64_t nwl = 5000;
  const int64_t ip = 1024 + 100;
  const int64_t r = IBTS02(head(), ip, 2, nwl);
  ASSERT_LT(r, 0);
  EXPECT_EQ(bufferArea().at(-r), 3072);
  EXPECT_EQ(nwl, 2 * 1024 - 100);
}

TEST_F(PoolTest, HandedOutBufferIsEmptyAndFirstInChain) {
  auto& a = bufferArea();
  const int64_t firstFree = a.at(a.IXHASH - 1);
  const int64_t b = IBGT02(head(), 5 * 1024, 0);
  EXPECT_EQ(b, firstFree);
  EXPECT_EQ(a.at(b), 0);
  EXPECT_EQ(a.at(b + 1), 0);
  EXPECT_EQ(a.at(b + 2), 0);
  EXPECT_EQ(a.at(head() - 1), b);
  // The next free buffer is the next one up.
  EXPECT_GT(a.at(a.IXHASH - 1), b);
}

TEST_F(PoolTest, VictimIsTheOldestChangedOnesAreWrittenFirst) {
  auto& a = bufferArea();
  // Fill every buffer: file 1 gets sectors with a use order we know.
  const int64_t total = a.total_buffers();
  for (int64_t k = 0; k < total + 5; ++k) write(1024 * (k + 1) + 1, words(1024, k * 1024));
  // All buffers are in use; the oldest changed sectors were written back.
  EXPECT_GE(transferLog().writes(), 5);
  // A clean buffer, if it is the oldest, goes without a write.
  MACL02(1);
  open(1, "pool.kvn", "OLD");
  for (int64_t k = total - 1; k >= 0; --k) read(1024 * (k + 1) + 1, 1);  // no read-ahead downwards
  transferLog().calls.clear();
  read(1024 * (total + 2) + 1, 1);
  EXPECT_EQ(transferLog().writes(), 0);
  EXPECT_EQ(transferLog().calls.size(), 1u);
  // And the data written through all that eviction reads back.
  auto v = read(1024 * 3 + 1, 1024);
  EXPECT_EQ(v[0], 2 * 1024);
  EXPECT_EQ(v[1023], 3 * 1024 - 1);
}

TEST_F(PoolTest, CollisionMarkAndItsRepair) {
  auto& a = bufferArea();
  const int64_t h = a.NWHASH;
  // Sectors S and S + k*NWHASH*1024 ... find two addresses of one hash.
  const int64_t s1 = 1024 * 10;
  int64_t s2 = s1 + 1024;
  while ((head() + s2) % h != (head() + s1) % h) s2 += 1024;
  write(s1 + 1, words(1));
  write(s2 + 1, words(1));
  const int64_t entry = a.IXHASH + 3 + (head() + s1) % h;
  EXPECT_EQ(a.at(entry), -2);
  auto v = read(s1 + 1, 1);
  EXPECT_EQ(v[0], 1);
  MACL02(1);
  EXPECT_EQ(a.at(entry), 0);
}

TEST_F(PoolTest, CollisionEntryShrinksWhenOneBufferIsReused) {
  auto& a = bufferArea();
  const int64_t h = a.NWHASH;
  const int64_t s1 = 1024 * 10;
  int64_t s2 = s1 + 1024;
  while ((head() + s2) % h != (head() + s1) % h) s2 += 1024;
  write(s1 + 1, words(1));
  write(s2 + 1, words(1, 9));
  const int64_t entry = a.IXHASH + 3 + (head() + s1) % h;
  int64_t nwl = 1;
  const int64_t b1 = IBTS02(head(), s1, 2, nwl);
  ASSERT_GT(b1, 0);
  ASSERT_GT(IBGT02(md_head(2), 0, b1), 0);  // b1 is taken for another head
  EXPECT_EQ(a.at(entry), -1);
  nwl = 1;
  const int64_t b2 = IBTS02(head(), s2, 2, nwl);
  ASSERT_GT(b2, 0);
  EXPECT_EQ(a.at(entry), b2);
  auto v = read(s2 + 1, 1);
  EXPECT_EQ(v[0], 9);
}

TEST_F(PoolTest, FailedWriteOfVictimKeepsItsWords) {
  auto& a = bufferArea();
  for (int64_t k = 0; k < a.total_buffers(); ++k) write(1024 * (k + 1) + 1, words(1024, k));
  transferLog().fail_write_after = 0;
  transferLog().fail_errno = ENOSPC;
  write(1024 * (a.total_buffers() + 3) + 1, words(1));
  EXPECT_EQ(dhsParameters().IERR, -7);
  dhsParameters().IERR = 0;
  // The sector that could not be written is still in the pool.
  auto v = read(1024 * 1 + 1, 1);
  EXPECT_EQ(v[0], 0);
}

// Lookups after a long random mix of reads and writes over two files (many
// collisions, reuse of buffers) agree with a search of every buffer of the
// pool: the buffer of the sector of IP, else the nearest later sector of
// the range, else none.
TEST_F(PoolTest, LookupsAgreeWithASearchOfThePool) {
  auto& a = bufferArea();
  ASSERT_EQ(open(2, "pool2.kvn", "NEW"), "EMPTY");
  ASSERT_EQ(a.NXB, 0);
  std::mt19937 rng(7);
  const int64_t sectors = 3 * a.total_buffers();
  auto expected = [&](int64_t x, int64_t ip, int64_t nwl, int64_t& nwlOut) -> int64_t {
    const int64_t s = ip - ip % 1024;
    int64_t best = 0, bestAddr = 0;
    for (int64_t k = 0; k < a.NBUF; ++k) {
      const int64_t b = a.first_buffer + k * (1024 + 5);
      if (std::abs(a.at(b + 1)) != x) continue;
      if (a.at(b) == s && s - ip < nwl) {
        nwlOut = 0;
        return b;
      }
      if (a.at(b) > s && a.at(b) - ip < nwl && (best == 0 || a.at(b) < bestAddr)) {
        best = b;
        bestAddr = a.at(b);
      }
    }
    nwlOut = best > 0 ? bestAddr - ip : nwl;
    return -best;
  };
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const int64_t f = 1 + static_cast<int64_t>(rng() % 2);
    const int64_t x = md_head(f);
    const int64_t ip = 1024 * (1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(sectors))) +
                       static_cast<int64_t>(rng() % 1024) + 1;
    std::vector<int64_t> v(1 + rng() % 1500, step);
    int64_t q = ip;
    if (rng() % 3 == 0 || a.at(x) < ip + static_cast<int64_t>(v.size())) {
      IBWT02(x, static_cast<int64_t>(v.size()), std::as_bytes(std::span<const int64_t>(v)), q);
    } else {
      IBRD02(x, static_cast<int64_t>(v.size()), std::as_writable_bytes(std::span<int64_t>(v)), q);
    }
    ASSERT_EQ(dhsParameters().IERR, 0) << out.text();
    for (int probe = 0; probe < 5; ++probe) {
      const int64_t px = md_head(1 + static_cast<int64_t>(rng() % 2));
      const int64_t pip = 1024 * static_cast<int64_t>(rng() % static_cast<uint64_t>(sectors)) +
                          static_cast<int64_t>(rng() % 1024);
      const int64_t pnwl = 1 + static_cast<int64_t>(rng() % 5000);
      int64_t want = 0, got = pnwl;
      const int64_t e = expected(px, pip, pnwl, want);
      EXPECT_EQ(IBTS02(px, pip, 2, got), e) << pip << " " << pnwl;
      EXPECT_EQ(got, want);
    }
  }
}

}  // namespace
}  // namespace festore

namespace festore {
namespace {

// Reads one word of each of 150 sectors (in an order that is not the
// sectors', so that no read-ahead serves them), three times over, on a pool
// of about 60 buffers: each pass reads every sector from the file again,
// unless the pool was given buffers enough for them, when the file is read
// once. Whatever the pool, the words read are those written, and buffers
// asked for beyond the pool's own are added (never taken away).
TEST_F(PoolTest, BuffersReservedForAWorkingSetHoldIt) {
  constexpr int64_t kSectors = 150;
  write(1025, words(kSectors * 1024));
  MACL02(1);
  struct Case {
    const char* what;
    int64_t reserve;  // 0: none
    int64_t most_reads;
  } cases[] = {{"the pool as started", 0, 3 * kSectors},
               {"buffers for every sector", kSectors + 10, kSectors},
               {"fewer than the pool holds", 10, 3 * kSectors}};
  const int64_t started = buffer_count();
  ASSERT_LT(started, kSectors / 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(1, "pool.kvn", "OLD");
    if (c.reserve > 0) {
      EXPECT_TRUE(reserve_buffers(c.reserve));
    }
    EXPECT_GE(buffer_count(), std::max(started, c.reserve));
    transferLog().calls.clear();
    for (int pass = 0; pass < 3; ++pass)
      for (int64_t i = 0; i < kSectors; ++i) {
        const int64_t s = i * 37 % kSectors;  // 37 and 150 have no common factor
        const std::vector<int64_t> v = read(1025 + s * 1024 + 5, 1);
        ASSERT_EQ(v[0], s * 1024 + 6) << s;
      }
    const int64_t reads = static_cast<int64_t>(transferLog().calls.size()) - transferLog().writes();
    EXPECT_LE(reads, c.most_reads);
    if (c.reserve == 0) {
      EXPECT_GT(reads, 2 * kSectors);
    }
    MACL02(1);
  }
}

}  // namespace
}  // namespace festore
