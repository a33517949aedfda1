// Every test of a driver starts from a freshly reset kernel and from the
// drivers' module state that a process of its own finds.

#include <gtest/gtest.h>

#include "graphics/drivers/neutral/neutral.h"
#include "graphics/kernel/testing/fresh_kernel.h"

namespace {

class FreshDrivers : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    gkernel::testing::reset_kernel();
    gdrivers::reset_neutral_for_tests();
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDrivers);
  return true;
}();

}  // namespace
