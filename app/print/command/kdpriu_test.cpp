// The PRINT callback on a model with real runs.

#include <gtest/gtest.h>

#include "app/print/command/command.h"
#include "app/print/command/print_test_support.h"

namespace {

// Makes one run and prints its overview, the run listing and all overviews in turn, checking that
// each call returns 0 and writing the printed lines and the messages, these marked with M, to
// standard error.
class Priu : public print::test::PrintModel {};

TEST_F(Priu, Explore) {
  ready();
  ASSERT_EQ(run("R1"), 0) << ::testing::PrintToString(lines);
  EXPECT_EQ(print("Pri+OvR+Acc"), 0);
  for (auto& l : printed) std::cerr << "[" << l << "]\n";
  for (auto& l : lines) std::cerr << "M[" << l << "]\n";
  EXPECT_EQ(print("Pri+Run+Acc"), 0);
  for (auto& l : printed) std::cerr << "[" << l << "]\n";
  for (auto& l : lines) std::cerr << "M[" << l << "]\n";
  EXPECT_EQ(print("Pri+OvA+Acc"), 0);
  for (auto& l : printed) std::cerr << "[" << l << "]\n";
  for (auto& l : lines) std::cerr << "M[" << l << "]\n";
  finish();
}

}  // namespace
