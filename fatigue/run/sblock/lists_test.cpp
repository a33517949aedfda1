// Growable lists of integers and texts.

#include <gtest/gtest.h>

#include <string>

#include "fatigue/run/sblock/sblock.h"
#include "platform/sys/alloc.h"

namespace run {
namespace {

// Drives the lists through their public functions, and writes to the buffers directly where a
// state is needed that growth itself never produces. Statuses often start at a value no growth
// returns, so that a call which fails to set them is noticed. Views are fetched again after each
// growth because the previous buffer is gone.
TEST(GrowableLists, IntegersDoubleAndKeepTheirOrder) {
  IntList list;
  EXPECT_EQ(IntListSize(list), 0);
  int32_t st = 9, before = 0;
  for (int32_t want : {1, 2, 4, 8}) {
    IntListGrow(list, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(IntListSize(list), want);
    EXPECT_EQ(list.bufA.has_value() + list.bufB.has_value(), 1);
    // The caller writes through its copy of the view; growth moves what
    // was stored and adds zeros.
    std::optional<std::span<int32_t>> v;
    IntListView(list, v);
    ASSERT_TRUE(v);
    // At capacity 4 the first two elements still hold 1 and 2 and the new ones 0; the next loop
    // then writes 3 and 4 there.
    for (int32_t i = 0; i < want; ++i) EXPECT_EQ((*v)[i], i < before ? i + 1 : 0) << want << " " << i;
    for (int32_t i = before; i < want; ++i) (*v)[i] = i + 1;
    before = want;
  }
  std::optional<std::span<int32_t>> v;
  IntListView(list, v);
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ((*v)[i], i + 1);
  EXPECT_EQ(IntListRelease(list), 0);
  EXPECT_EQ(IntListSize(list), 0);
  EXPECT_FALSE(list.bufA || list.bufB || list.view);
  // A released list starts again at capacity 1.
  IntListGrow(list, st);
  EXPECT_EQ(IntListSize(list), 1);
}

TEST(GrowableLists, TextsArePaddedToTheirLength) {
  TextList list;
  int32_t st = 9;
  TextListGrow(list, st, 30);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(list.elemLen, 30);
  std::optional<std::span<std::string>> v;
  TextListView(list, v);
  EXPECT_EQ((*v)[0], std::string(30, ' '));
  (*v)[0] = "FIRST";
  TextListGrow(list, st, 5);  // a later length is not taken
  EXPECT_EQ(list.elemLen, 30);
  TextListView(list, v);
  ASSERT_EQ(TextListSize(list), 2);
  // The five characters were stored unpadded; moving them to the new buffer added the 25 blanks.
  EXPECT_EQ((*v)[0], "FIRST" + std::string(25, ' '));
  EXPECT_EQ((*v)[1], std::string(30, ' '));
  (*v)[1] = std::string(40, 'x');  // too long: cut at the next move
  TextListGrow(list, st);
  TextListView(list, v);
  EXPECT_EQ(TextListSize(list), 4);
  EXPECT_EQ((*v)[1], std::string(30, 'x'));
  TextListSetLength(list, 12);
  EXPECT_EQ(TextListRelease(list), 0);
  // The length set before the release survives it, although no growth used it.
  EXPECT_EQ(list.elemLen, 12);
  EXPECT_EQ(TextListSize(list), 0);
}

TEST(GrowableLists, InconsistentStatesAreRefusedUnchanged) {
  IntList both;
  int32_t st = 0;
  IntListGrow(both, st);
  // A second buffer beside the one in use makes the count 2, which growth refuses without touching
  // the view.
  both.bufB = std::vector<int32_t>(3, 7);
  IntListGrow(both, st);
  EXPECT_EQ(st, kListInconsistent);
  EXPECT_EQ(IntListSize(both), 1);
  both.bufA.reset();
  both.bufB.reset();  // view set, no buffer
  // The view now refers to freed storage; growth may test that it is set but must refuse before
  // reading through it.
  IntListGrow(both, st);
  EXPECT_EQ(st, kListInconsistent);
  TextList stray;
  stray.bufB = std::vector<std::string>(2);  // no view, a buffer
  TextListGrow(stray, st, 30);
  EXPECT_EQ(st, kListInconsistent);
  // The refused growth must not take the length 30 either.
  EXPECT_EQ(stray.elemLen, 0);
  EXPECT_EQ(TextListSize(stray), 0);
}

TEST(GrowableLists, AFailedAllocationKeepsTheList) {
  IntList list;
  int32_t st = 0;
  IntListGrow(list, st);
  IntListGrow(list, st);
  (*list.view)[0] = 5;
  (*list.view)[1] = 6;
  // The name must equal the site text that the growth passes to its allocation. The failure
  // strikes once: the next growth fails at capacity 2, and the one after it reaches 4.
  platform::sys::inject_alloc_failure("IntListGrow");
  IntListGrow(list, st);
  EXPECT_EQ(st, kListAllocationFailed);
  ASSERT_EQ(IntListSize(list), 2);
  EXPECT_EQ((*list.view)[0], 5);
  EXPECT_EQ((*list.view)[1], 6);
  IntListGrow(list, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(IntListSize(list), 4);
  EXPECT_EQ((*list.view)[1], 6);
  TextList texts;
  platform::sys::inject_alloc_failure("TextListGrow");
  TextListGrow(texts, st, 30);
  EXPECT_EQ(st, kListAllocationFailed);
  // A failed first growth sets neither view nor buffer, so the list still counts as new.
  EXPECT_FALSE(texts.view || texts.bufA);
}

}  // namespace
}  // namespace run
