#pragma once
// Test helpers of the diagram package: the moves and draws that reached the
// recording fake driver, in page units with four decimals.

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/kernel/testing/fake_driver.h"

namespace gkernel::diagram::testing {

using Path = std::vector<std::string>;

// "m x y" for a move, "d x y" for a draw.
inline Path path() {
  Path v;
  for (const gkernel::testing::Block& b : gkernel::testing::fake().blocks()) {
    if (b.group() != 5) continue;
    char s[64];
    std::snprintf(s, sizeof s, "%s %.4f %.4f", b.kind() == 1 ? "m" : "d", b.real(1), b.real(2));
    v.push_back(s);
  }
  return v;
}

}  // namespace gkernel::diagram::testing
