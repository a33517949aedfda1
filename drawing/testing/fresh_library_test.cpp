// Every test of the drawing library starts from a freshly reset kernel and
// library, as it would in a process of its own.

#include <gtest/gtest.h>

#include "drawing/core/state.h"
#include "graphics/kernel/testing/fresh_kernel.h"

namespace {

class FreshLibrary : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    // The kernel first: releasing devices finishes the files under them.
    gkernel::testing::reset_kernel();
    gdrawing::detail::reset_for_tests();
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshLibrary);
  return true;
}();

}  // namespace
