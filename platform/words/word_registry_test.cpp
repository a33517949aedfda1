/*
 * Checks that registered arrays of 32-bit words can be reached through positive handles and
 * one-based positions. The tests register local arrays, copy words through the handle and compare
 * the array itself afterwards. Refused calls return false, and an empty span gets handle 0.
 */
#include "platform/words/word_registry.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace pw = platform::words;

TEST(WordRegistry, HandlesAreDistinctAndStable) {
  std::array<int32_t, 4> a{}, b{};
  const pw::Handle ha = pw::register_span(a);
  const pw::Handle hb = pw::register_span(b);
  EXPECT_GT(ha, 0);
  EXPECT_GT(hb, 0);
  EXPECT_NE(ha, hb);
  EXPECT_EQ(pw::register_span(a), ha);
  EXPECT_EQ(pw::find_span(b.data()), hb);
  EXPECT_EQ(pw::register_span(std::span<int32_t>()), 0);
}

TEST(WordRegistry, CopiesWithinTheSpanOnly) {
  std::vector<int32_t> store(10, 0);
  const pw::Handle h = pw::register_span(store);
  std::vector<int32_t> data{1, 2, 3};
  struct Case {
    int64_t index;
    int32_t n;
    bool ok;
  };
  // The store has 10 words and data has 3. Position 9 with 3 words would end at 11, and 4 words
  // exceed data, so both are refused; a count of 0 passes even at position 11.
  for (Case c : {Case{1, 3, true}, Case{8, 3, true}, Case{9, 3, false}, Case{0, 1, false},
                 Case{-5, 2, false}, Case{1, 4, false}, Case{11, 0, true}, Case{10, 1, true}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(pw::copy_words(h, c.index, data, c.n, true), c.ok);
  }
  EXPECT_EQ(store[0], 1);
  EXPECT_EQ(store[7], 1);
  EXPECT_EQ(store[9], 1);
  std::vector<int32_t> back(3, -1);
  ASSERT_TRUE(pw::copy_words(h, 8, back, 3, false));
  // Position 8 put 1, 2, 3 into store[7] to store[9]; the later single word at position 10
  // replaced the 3 by 1.
  EXPECT_EQ(back, (std::vector<int32_t>{1, 2, 1}));
  int32_t v = 0;
  EXPECT_FALSE(pw::read_word(h, 11, v));
  EXPECT_TRUE(pw::write_word(h, 2, 42));
  EXPECT_TRUE(pw::read_word(h, 2, v));
  EXPECT_EQ(v, 42);
}

TEST(WordRegistry, ReleasedAndUnknownHandlesReachNothing) {
  std::array<int32_t, 4> a{};
  const pw::Handle h = pw::register_span(a);
  ASSERT_TRUE(pw::release(h));
  EXPECT_FALSE(pw::release(h));
  EXPECT_TRUE(pw::lookup(h).empty());
  std::array<int32_t, 1> d{7};
  EXPECT_FALSE(pw::copy_words(h, 1, d, 1, true));
  EXPECT_FALSE(pw::copy_words(12345, 1, d, 1, false));
  EXPECT_EQ(a[0], 0);
  // A new registration of the same array gets a new handle.
  EXPECT_NE(pw::register_span(a), h);
}
