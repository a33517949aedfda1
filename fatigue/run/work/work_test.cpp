// Check work arrays: reuse by size keys, failures and the index reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fatigue/run/env/env_test_support.h"
#include "fatigue/run/work/work.h"
#include "base/msg/msg_test_support.h"
#include "platform/sys/alloc.h"

namespace run {
namespace {

// Checks the allocators against a small environment built anew before each test. The tests call
// them with chosen sizes and then look at array bounds, at the allocation counts, which tell a
// reuse from a reallocation, and at the messages caught by the base fixture. Failures are produced
// by injecting them at an allocator's site name.
class WorkArrays : public base::msg_test::MessageLibrary {
 protected:
  // The message fixture is set up before the environment is made. The tests see 3 printed
  // directions, 5 frequencies and 201 fine frequencies from it.
  void SetUp() override {
    MessageLibrary::SetUp();
    test::makeEnvironment(3, 5, 0.3f, 1.5f, {6, 8}, {2, 3, 4}, {0.2f, 0.3f, 0.5f});
  }
  int32_t count(WorkGroup g) { return checkWorkArrays().allocations[g]; }
};

TEST_F(WorkArrays, SizesAndBoundsOfGroupOne) {
  // Starts at a value no allocator returns, so the check for 0 proves that KDALL1 sets the status
  // itself.
  int32_t st = 9;
  KDALL1(7, st);
  ASSERT_EQ(st, 0);
  CheckWorkArrays& w = checkWorkArrays();
  EXPECT_EQ(w.ExcValue.lo(0), 0);
  EXPECT_EQ(w.ExcValue.hi(0), 7);
  EXPECT_EQ(w.ExcCountDir.hi(1), 3);
  EXPECT_EQ(w.PosBuffer.extent(2), 2);  // "HOTSPOTS": two read-out positions
  EXPECT_EQ(w.SpecMoments.lo(0), 0);
  EXPECT_EQ(w.SpecMoments.hi(0), 4);
  // The upper bound is nfrq + 1, here 5 + 1.
  EXPECT_EQ(w.InterpCoef.hi(1), 6);
  EXPECT_EQ(w.InterpX.lo(0), 0);
  EXPECT_EQ(w.SpecFine.extent(0), 201);
}

TEST_F(WorkArrays, ReallocatesOnlyWhatChanged) {
  int32_t st = 0;
  KDALL1(7, st);
  KDALL1(7, st);
  for (WorkGroup g : {kGroup1A, kGroup1B, kGroup1C, kGroup1D}) EXPECT_EQ(count(g), 1);
  KDALL1(9, st);  // another exceedance level count: only 1A
  EXPECT_EQ(count(kGroup1A), 2);
  // One allocation each from the first call; the change from 7 to 9 levels must not add to them.
  EXPECT_EQ(count(kGroup1B) + count(kGroup1C) + count(kGroup1D), 3);
  // npos goes from 2 to 1, which is part of the key of 1B alone.
  checkSettings().fatigueCheckPoints = "STRS-PNT";
  KDALL1(9, st);
  EXPECT_EQ(count(kGroup1B), 2);
  EXPECT_EQ(checkWorkArrays().PosBuffer.extent(2), 1);
  // ndir is in the keys of 1B and 1C. 1A depends on ndirp, a separate size, and 1D on nfine and
  // nfrq, so their counts must stand still.
  runEnvironment().ndir = 4;
  KDALL1(9, st);
  EXPECT_EQ(count(kGroup1A), 2);
  EXPECT_EQ(count(kGroup1B), 3);
  EXPECT_EQ(count(kGroup1C), 2);
  EXPECT_EQ(count(kGroup1D), 1);
}

// A point's slot filled in two steps, its point's inputs first and the rest
// later from the run's arrays as they were when allocated, is the run's set
// with that point's inputs: every array with its shape and values.
TEST_F(WorkArrays, ASlotFilledInTwoStepsIsTheRunsArraysWithItsPointsInputs) {
  CheckWorkArrays& w = checkWorkArrays();
  int32_t st = 0;
  w.npnt = 4;
  KDALL1(7, st);
  KDALL2(st);
  KDALL4(st);
  KDALL5(2, st);
  ASSERT_EQ(st, 0);
  const std::vector<RealArray CheckWorkArrays::*> inputs = {&CheckWorkArrays::TfP1max, &CheckWorkArrays::LtsTransfer,
                                                            &CheckWorkArrays::LtsStatic};
  const std::vector<RealArray CheckWorkArrays::*> rest = {&CheckWorkArrays::SpecFine, &CheckWorkArrays::RespFrq,
                                                          &CheckWorkArrays::TfP1,     &CheckWorkArrays::MomM0,
                                                          &CheckWorkArrays::DamSea,   &CheckWorkArrays::LtsM2};
  // Gives every array its own value, so that a mix-up between two arrays shows: the inputs get 1
  // to 3, the rest 4 to 9, and the next point's inputs 10 to 12.
  float v = 1.0f;
  for (auto a : inputs) (w.*a).fill(v++);
  for (auto a : rest) (w.*a).fill(v++);
  // A deep copy, unaffected by the later fills of w; the second step takes the rest from it.
  const CheckWorkArrays then = w;
  // The run reads the next point: other inputs, and its other arrays move on.
  w.npnt = 3;
  for (auto a : inputs) (w.*a).fill(v++);
  // Marks the run's current arrays, so a slot filled from w and not from the earlier copy would
  // show -1.
  for (auto a : rest) (w.*a).fill(-1.0f);
  CheckWorkArrays slot;
  // Order matters: the second step keeps the inputs the slot already holds, so they must be there
  // first.
  takePointInputs(w, slot);
  copyAllButPointInputs(then, slot);
  // The count belongs to the inputs: 3 from the first step, not the 4 held in the earlier copy.
  EXPECT_EQ(slot.npnt, 3);
  EXPECT_EQ(slot.allocations, then.allocations);
  // Compares allocation state, lower bounds and extents as well as values, since a copy of values
  // alone would lose the shape.
  auto same = [](const RealArray& a, const RealArray& b) {
    if (a.size() != b.size() || a.allocated() != b.allocated()) return false;
    for (int d = 0; d < 4; ++d)
      if (a.lo(d) != b.lo(d) || a.extent(d) != b.extent(d)) return false;
    return std::equal(a.data(), a.data() + a.size(), b.data());
  };
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // Two empty arrays would compare equal, so the size is checked first to give the comparison
    // meaning.
    EXPECT_GT((w.*inputs[i]).size(), 0u) << i;
    EXPECT_TRUE(same(slot.*inputs[i], w.*inputs[i])) << i;
  }
  for (std::size_t i = 0; i < rest.size(); ++i) {
    EXPECT_GT((then.*rest[i]).size(), 0u) << i;
    EXPECT_TRUE(same(slot.*rest[i], then.*rest[i])) << i;
  }
}

// The main size 0 stops 1A only; 1C has ndir as its main size and is still allocated.
TEST_F(WorkArrays, ZeroExceedanceLevelsLeaveTheTableUnallocated) {
  int32_t st = 0;
  KDALL1(0, st);
  EXPECT_EQ(st, 0);
  EXPECT_FALSE(checkWorkArrays().ExcValue.allocated());
  EXPECT_TRUE(checkWorkArrays().SpecFine.allocated());
}

TEST_F(WorkArrays, PointGroupsFollowThePointCount) {
  CheckWorkArrays& w = checkWorkArrays();
  int32_t st = 0;
  // Allocations are expected at the first 4, the first 6 and the last 4, which makes 3. The return
  // to 4 counts because only the latest sizes are recorded.
  for (int32_t npnt : {4, 4, 6, 6, 4}) {
    w.npnt = npnt;
    KDALL2(st);
    KDALL4(st);
    KDALL5(2, st);
  }
  EXPECT_EQ(count(kGroup2A), 3);
  EXPECT_EQ(count(kGroup2B), 3);
  EXPECT_EQ(count(kGroup4), 3);
  EXPECT_EQ(count(kGroup5), 3);
  EXPECT_EQ(w.LtsTransfer.extent(3), 2);
}

TEST_F(WorkArrays, SeaStateIndexesAreResetToOneOnEveryCall) {
  CheckWorkArrays& w = checkWorkArrays();
  w.npnt = 2;
  int32_t st = 0;
  KDALL2(st);
  w.SmxIndex(1, 2) = 7;
  // Row 4 is the last one, ndirp + 1 with ndirp = 3.
  w.SmxIndexLt(4, 1) = 3;
  // The sizes are unchanged, so this call takes the early return of KDALL2, which has to reset the
  // indexes as well.
  KDALL2(st);
  for (std::size_t i = 0; i < w.SmxIndex.size(); ++i) EXPECT_EQ(w.SmxIndex.data()[i], 1);
  for (std::size_t i = 0; i < w.SmxIndexLt.size(); ++i) EXPECT_EQ(w.SmxIndexLt.data()[i], 1);
}

// The skip count lets that many allocations of the site succeed first. In group 7 a skip of 5
// passes LtpPoint and four LtpDir arrays and fails at LtpDir[4]; in group 2 a skip of 3 fails at
// TfP1max.
TEST_F(WorkArrays, FailureOfEveryGroupGivesMinusSixAndRetries) {
  struct Case { int32_t group; void (*call)(int32_t&); int skip; };
  const Case cases[] = {
      {1, [](int32_t& s) { KDALL1(5, s); }, 2}, {2, [](int32_t& s) { KDALL2(s); }, 3},
      {3, [](int32_t& s) { KDALL3(5, s); }, 1}, {4, [](int32_t& s) { KDALL4(s); }, 2},
      {5, [](int32_t& s) { KDALL5(2, s); }, 1}, {6, [](int32_t& s) { KDALL6(2, s); }, 1},
      {7, [](int32_t& s) { KDALL7(3, s); }, 5}, {8, [](int32_t& s) { KDALL8(4, s); }, 4},
  };
  for (const Case& c : cases) {
    // Drops the messages of the case before, so that exactly one is expected below.
    calls.clear();
    const std::string site = "KDALL" + std::to_string(c.group);
    platform::sys::inject_alloc_failure(site, c.skip, 1);
    int32_t st = 0;
    c.call(st);
    EXPECT_EQ(st, -6) << site;
    const auto msgs = emitted();
    ASSERT_EQ(msgs.size(), 1u) << site;
    ASSERT_EQ(msgs[0].lines.size(), 2u);
    EXPECT_NE(msgs[0].lines[0].find("/" + site + "/ ERROR IN MEMORY ALLOCATION"), std::string::npos);
    // Same sizes again: the cleared record makes the group allocate anew.
    c.call(st);
    EXPECT_EQ(st, 0) << site;
  }
  // These are the last arrays of groups 8 and 7, so the retries ran through to the end.
  EXPECT_TRUE(checkWorkArrays().VtfPar[10].allocated());
  EXPECT_TRUE(checkWorkArrays().LtpLev[9].allocated());
}

TEST_F(WorkArrays, ArraysAfterTheFailedOneStayUnallocated) {
  CheckWorkArrays& w = checkWorkArrays();
  w.npnt = 1;
  // A skip of 2 lets DamTotal and CycTotal through.
  platform::sys::inject_alloc_failure("KDALL4", 2, 1);  // DamDir fails
  int32_t st = 0;
  KDALL4(st);
  EXPECT_EQ(st, -6);
  EXPECT_TRUE(w.CycTotal.allocated());
  EXPECT_FALSE(w.DamDir.allocated());
  EXPECT_FALSE(w.CycSea.allocated());
}

}  // namespace
}  // namespace run
