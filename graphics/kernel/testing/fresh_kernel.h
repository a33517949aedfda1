#pragma once
// Puts the kernel back as a process of its own would find it: call numbers,
// package state and defaults (the diagram package's options included), the
// kernel's own segment store, no installation parameters. Devices that an
// earlier test left open are released through the fake driver, whatever
// driver they had; the fake driver then starts with its default answers and
// an empty trace. Used by the reset listeners of the test binaries.

#include <array>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/protocol/protocol.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gkernel::testing {

inline void reset_kernel() {
  // A store a test installed may point into that test's locals.
  set_segment_store(make_buffer_store());
  std::array<DriverEntry, 100> previous{};
  std::array<bool, 100> replaced{};
  for (int32_t c = 1; c < 100; ++c)
    replaced[static_cast<std::size_t>(c)] =
        install_driver(c, &fake_entry, &previous[static_cast<std::size_t>(c)]);
  QELM();
  G1SHUT();
  detail::kernelState().calls = 0;
  // The kernel keeps installation parameters over its own resets; a new
  // process has none.
  detail::installParams() = detail::InstallParams{};
  // The diagram package sets its options again only when one of its
  // routines is entered; the hatching routine is not one of them.
  diagram::detail::packageState() = diagram::detail::PackageState{};
  for (int32_t c = 1; c < 100; ++c)
    if (replaced[static_cast<std::size_t>(c)]) install_driver(c, previous[static_cast<std::size_t>(c)]);
  fake() = FakeDriver{};
}

}  // namespace gkernel::testing
