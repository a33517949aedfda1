// Every test of the package starts from a freshly reset kernel, as it would
// in a process of its own (see fresh_kernel.h).

#include <gtest/gtest.h>

#include "graphics/kernel/testing/fresh_kernel.h"

namespace {

class FreshKernel : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { gkernel::testing::reset_kernel(); }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshKernel);
  return true;
}();

}  // namespace
