// Every test of the package starts from a freshly reset kernel (call
// numbers, package state and defaults, the kernel's own segment store), as
// it would in a process of its own.
// Devices that an earlier test left open are released through the fake
// driver, whatever driver they had; the fake driver then starts with its
// default answers and an empty trace.

#include <gtest/gtest.h>

#include <array>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/protocol/protocol.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace {

class FreshKernel : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    // A store a test installed may point into that test's locals.
    gkernel::set_segment_store(gkernel::make_buffer_store());
    std::array<gkernel::DriverEntry, 100> previous{};
    std::array<bool, 100> replaced{};
    for (int32_t c = 1; c < 100; ++c)
      replaced[static_cast<std::size_t>(c)] =
          gkernel::install_driver(c, &gkernel::testing::fake_entry, &previous[static_cast<std::size_t>(c)]);
    gkernel::QELM();
    gkernel::G1SHUT();
    gkernel::detail::kernelState().calls = 0;
    for (int32_t c = 1; c < 100; ++c)
      if (replaced[static_cast<std::size_t>(c)]) gkernel::install_driver(c, previous[static_cast<std::size_t>(c)]);
    gkernel::testing::fake() = gkernel::testing::FakeDriver{};
  }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshKernel);
  return true;
}();

}  // namespace
