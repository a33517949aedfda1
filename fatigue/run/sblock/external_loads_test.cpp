// The external-load list: entry creation, the pruning to loads with the
// three force slots, the fatigue-load list of a chosen load, and the
// distribution list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatigue/run/sblock/sblock.h"
#include "ui/core/exchange.h"

namespace {

// Fills the external-load list slot by slot, prunes it and reads back what stays, then checks the
// selection through the exchange items and the distribution list. The lists are reached through
// free functions without a handle, so successive calls work on shared state. Tests that compare a
// whole list need it empty at their start.
std::vector<int32_t> listedIds() {
  std::vector<int32_t> ids;
  for (const run::ExternalLoadEntry& e : run::ExtLoads()) ids.push_back(e.id);
  return ids;
}

TEST(ExternalLoads, ThreeForceSlotsOfOneLoadSurvive) {
  for (int32_t slot = 1; slot <= 3; ++slot) run::AddExtLoad_Int(7, slot, 0.5f * static_cast<float>(slot));
  EXPECT_TRUE(run::ClearExtLoads_Int());
  ASSERT_EQ(listedIds(), std::vector<int32_t>{7});
  // Slots count from 1 but the arrays from 0: slot 3 was given 0.5 * 3 = 1.5 and sits at index 2.
  EXPECT_FLOAT_EQ(run::ExtLoads()[0].values[2], 1.5f);
}

// Slots 1, 2 and 4 lack A_Z: the load goes, first in the list or later.
struct PruneCase {
  std::vector<int32_t> order;  // identifiers in order of appearance
  int32_t partial;             // the one given slots 1, 2 and 4
  std::vector<int32_t> kept;
};

class Pruning : public testing::TestWithParam<PruneCase> {};

TEST_P(Pruning, LoadWithoutAllForceSlotsIsRemoved) {
  const PruneCase& c = GetParam();
  for (int32_t id : c.order) {
    // The partial load also gets three slots, so pruning by their number alone would wrongly keep
    // it.
    const std::vector<int32_t> slots = id == c.partial ? std::vector<int32_t>{1, 2, 4} : std::vector<int32_t>{1, 2, 3};
    for (int32_t s : slots) run::AddExtLoad_Int(id, s, 1.0f);
  }
  EXPECT_EQ(run::ClearExtLoads_Int(), !c.kept.empty());
  EXPECT_EQ(listedIds(), c.kept);
}

// The removed load is first, middle, last and finally the only one, where nothing stays and the
// pruning must return false.
INSTANTIATE_TEST_SUITE_P(Positions, Pruning,
                         testing::Values(PruneCase{{1, 2, 3}, 1, {2, 3}}, PruneCase{{1, 2, 3}, 2, {1, 3}},
                                         PruneCase{{1, 2, 3}, 3, {1, 2}}, PruneCase{{5}, 5, {}}));

TEST(ExternalLoads, SlotGivenTwiceKeepsTheLastValueAndBadSlotMarksNothing) {
  run::AddExtLoad_Int(3, 2, 1.0f);
  run::AddExtLoad_Int(3, 2, 4.0f);
  run::AddExtLoad_Int(3, 0, 9.0f);
  run::AddExtLoad_Int(3, 7, 9.0f);
  ASSERT_EQ(run::ExtLoads().size(), 1u);
  const run::ExternalLoadEntry& e = run::ExtLoads()[0];
  EXPECT_FLOAT_EQ(e.values[1], 4.0f);
  int32_t marked = 0;
  // A mark holds its slot number, here 2, so the nonzero marks are counted rather than summed.
  for (int32_t m : e.marks) marked += m != 0;
  EXPECT_EQ(marked, 1);
}

TEST(ExternalLoads, FatigueLoadListOfTheChosenLoad) {
  for (int32_t s : {1, 2, 3, 6}) run::AddExtLoad_Int(11, s, 1.0f);
  for (int32_t s : {1, 2, 3}) run::AddExtLoad_Int(12, s, 1.0f);
  run::ClearExtLoads_Int();
  int32_t st = -9;
  ui::XSPINT("DstExtLoa", 11, st);
  run::SelectExtLoad_Int(st);
  ASSERT_EQ(st, 0);
  // Room for all six names; n then tells how many were put, and the resize drops the unused rest.
  std::vector<std::string> names(6, std::string(5, ' '));
  int32_t n = 0;
  ui::XSGTVC("FatLoa", names, 6, n, st);
  ASSERT_EQ(st, 0);
  names.resize(static_cast<std::size_t>(n));
  // Slots 4 and 5 are absent, so the name of slot 6 follows that of slot 3 without a gap.
  EXPECT_EQ(names, (std::vector<std::string>{"A_X  ", "A_Y  ", "A_Z  ", "A_MBZ"}));
  ui::XSPINT("DstExtLoa", 99, st);
  run::SelectExtLoad_Int(st);
  EXPECT_EQ(st, -1);
}

TEST(ExternalLoads, ListingAnEmptyListFails) {
  int32_t st = 0;
  run::ListExtLoads_Int(st);
  EXPECT_EQ(st, -1);
}

TEST(DistributionList, FindsNamesWithoutTheirBlanksAndGrows) {
  EXPECT_FALSE(run::HasLTDAddr_Int());
  int32_t st = -1;
  for (int32_t i = 1; i <= 5; ++i) {
    run::AddLTDAddr_Int("D" + std::to_string(i), 100 + i, st);
    ASSERT_EQ(st, 0);
  }
  EXPECT_EQ(run::CountLTDAddr_Int(), 5);
  // D4 was added with 100 + 4; an absent name gives 0, so 0 cannot serve as an address.
  EXPECT_EQ(run::FindLTDAddr_Int("  D4 "), 104);
  EXPECT_EQ(run::FindLTDAddr_Int("D9"), 0);
}

}  // namespace
