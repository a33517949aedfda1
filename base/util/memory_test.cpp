#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/util/util.h"
#include "base/util/util_test_support.h"
#include "platform/sys/alloc.h"

using util_test::stop_code;
using util_test::ThrowingStop;

namespace {

class Blocks : public testing::Test {
 protected:
  // The program starts the message library first; its system-error report
  // is how a bad index ends the program.
  void SetUp() override {
    int32_t nstars = 5, mstaru = 2;
    base::MESSAG(6, nstars, mstaru);
  }
  void TearDown() override { platform::sys::clear_alloc_failures(); }
  ThrowingStop stop;
  base::WordBase words;
  base::ByteBase bytes;
};

TEST_F(Blocks, WordBlocksAreIndexedFromTheirOffset) {
  int64_t a = -1, b = -1;
  base::WRDALO(10, words, a);
  base::WRDALO(3, words, b);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  for (int64_t k = 1; k <= 10; ++k) words(a + k) = static_cast<int32_t>(100 + k);
  for (int64_t k = 1; k <= 3; ++k) words(b + k) = static_cast<int32_t>(-k);
  for (int64_t k = 1; k <= 10; ++k) EXPECT_EQ(words(a + k), 100 + k);  // blocks do not overlap
  EXPECT_EQ(words(b + 3), -3);
  EXPECT_EQ(words.block(a).size(), 10u);
  EXPECT_EQ(words.live_blocks(), 2u);
  base::WRDFRE(words, a);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(words.live_blocks(), 1u);
}

TEST_F(Blocks, IndexOutsideEveryBlockIsFatal) {
  int64_t a = 0;
  base::WRDALO(4, words, a);
  words(a + 4) = 1;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(stop_code([&] { words(a + 5) = 1; }), 1);  // one past the end
  EXPECT_EQ(stop_code([&] { (void)words(a); }), 1);    // BASE(IOFF) is not in the block
  EXPECT_EQ(stop_code([&] { (void)words(0); }), 1);
  const int64_t stale = a;
  base::WRDFRE(words, a);
  EXPECT_EQ(stop_code([&] { (void)words(stale + 1); }), 1);  // a freed block
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  // The system-error report names the fault, and the walkback follows.
  EXPECT_NE(out.find("MEMORY BLOCK ACCESSED OUTSIDE ITS BOUNDS"), std::string::npos);
  EXPECT_NE(out.find("SYSTEM ERROR IN ROUTINE: MEMORY BLOCK"), std::string::npos);
  EXPECT_NE(out.find("%PROGRAM WALKBACK BY PELTIS:WALK:"), std::string::npos);
}

TEST_F(Blocks, AllocationFailureGivesOffsetZero) {
  platform::sys::inject_alloc_failure("WRDALO", 1, 1);
  int64_t a = -1, b = -1, c = -1;
  base::WRDALO(8, words, a);
  base::WRDALO(8, words, b);
  base::WRDALO(8, words, c);
  EXPECT_NE(a, 0);
  EXPECT_EQ(b, 0);  // the second request fails
  EXPECT_NE(c, 0);
  platform::sys::inject_alloc_failure("BYTALO");
  int64_t d = -1;
  base::BYTALO(16, bytes, d);
  EXPECT_EQ(d, 0);
  base::BYTALO(int64_t{1} << 62, bytes, d);  // more than any machine has
  EXPECT_EQ(d, 0);
  base::WRDALO(int64_t{1} << 39, words, d);  // 2 TiB of words
  EXPECT_EQ(d, 0);
  int32_t st = 0;
  base::WRDREA(int64_t{1} << 40, 0, words, a, st);
  EXPECT_EQ(st, 9999);
  EXPECT_EQ(words.block(a).size(), 8u);
  base::WRDALO(0, words, d);
  EXPECT_EQ(d, 0);
}

TEST_F(Blocks, ResizeKeepsContentsAndFailureKeepsTheBlock) {
  int64_t a = 0, b = 0;
  int32_t st = -1;
  base::WRDREA(4, 0, words, a, st);  // IOFF 0: allocates
  ASSERT_EQ(st, 0);
  ASSERT_NE(a, 0);
  base::WRDALO(2, words, b);  // a neighbour after it
  for (int64_t k = 1; k <= 4; ++k) words(a + k) = static_cast<int32_t>(k * 11);
  words(b + 1) = 7;

  platform::sys::inject_alloc_failure("WRDREA");
  const int64_t before = a;
  base::WRDREA(1000, 0, words, a, st);
  EXPECT_EQ(st, 9999);
  EXPECT_EQ(a, before);  // unchanged, and still usable
  EXPECT_EQ(words(a + 4), 44);

  base::WRDREA(1000, 0, words, a, st);  // grows; it may move past its neighbour
  ASSERT_EQ(st, 0);
  for (int64_t k = 1; k <= 4; ++k) EXPECT_EQ(words(a + k), k * 11);
  words(a + 1000) = 5;
  EXPECT_EQ(words(b + 1), 7);  // the neighbour is untouched
  base::WRDREA(2, 0, words, a, st);  // shrinks
  ASSERT_EQ(st, 0);
  EXPECT_EQ(words(a + 2), 22);
  EXPECT_EQ(stop_code([&] { (void)words(a + 3); }), 1);

  base::WRDREA(0, 0, words, a, st);  // N <= 0 frees
  EXPECT_EQ(a, 0);
  EXPECT_EQ(st, 0);
  int64_t bogus = 123456;
  base::WRDREA(5, 0, words, bogus, st);  // an offset of no block of this base
  EXPECT_EQ(st, 9999);
  EXPECT_EQ(bogus, 123456);
}

TEST_F(Blocks, ByteBlocks) {
  int64_t a = 0;
  base::BYTALO(5, bytes, a);
  ASSERT_NE(a, 0);
  for (int64_t k = 1; k <= 5; ++k) bytes(a + k) = std::byte(k);
  EXPECT_EQ(bytes(a + 5), std::byte(5));
  EXPECT_EQ(stop_code([&] { (void)bytes(a + 6); }), 1);
  base::BYTFRE(bytes, a);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(bytes.live_blocks(), 0u);
}

TEST_F(Blocks, AddressesPeekAndPoke) {
  std::vector<int32_t> caller(6, 0);
  const int64_t addr = base::LOCADR(caller);
  ASSERT_NE(addr, 0);
  EXPECT_EQ(base::LOCADR(caller), addr);  // the same array, the same address
  std::vector<int32_t> data = {1, 2, 3};
  base::WRDCPY(addr, 3, data, 3, 1);  // words 3..5 of the caller's array
  EXPECT_EQ(caller, (std::vector<int32_t>{0, 0, 1, 2, 3, 0}));
  std::vector<int32_t> back(2, -1);
  base::WRDCPY(addr, 4, back, 2, 0);
  EXPECT_EQ(back, (std::vector<int32_t>{2, 3}));
  base::WRDCPY(addr, 1, back, 0, 1);  // N 0 copies nothing
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(stop_code([&] { base::WRDCPY(addr, 5, data, 3, 1); }), 1);  // words 5..7 of 6
  EXPECT_EQ(stop_code([&] { base::WRDCPY(addr, 1, back, 3, 0); }), 1);  // ARRAY holds 2
  EXPECT_EQ(caller[5], 0);

  int64_t m = 0;
  base::CMALLC(16, m);
  ASSERT_NE(m, 0);
  base::WRDCPY(m, 1, data, 3, 1);
  std::vector<int32_t> got(3, 0);
  base::WRDCPY(m, 1, got, 3, 0);
  EXPECT_EQ(got, data);
  EXPECT_EQ(stop_code([&] { base::WRDCPY(m, 4, got, 2, 0); }), 1);  // bytes 12..19 of 16
  base::CFREEM(m);
  EXPECT_EQ(m, 0);
  base::LOCREL(caller);
  EXPECT_EQ(stop_code([&] { base::WRDCPY(addr, 1, got, 1, 0); }), 1);
  (void)testing::internal::GetCapturedStdout();
  (void)testing::internal::GetCapturedStderr();
  platform::sys::inject_alloc_failure("CMALLC");
  base::CMALLC(16, m);
  EXPECT_EQ(m, 0);
}

}  // namespace
