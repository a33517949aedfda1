#pragma once
// Test helpers of the 3-D and contour package: the polylines that reached
// the recording fake driver (a move starts a new one), in page units.

#include <string>
#include <vector>

#include "graphics/kernel/testing/fake_driver.h"

namespace gkernel::surface3d::testing {

struct Point {
  float x, y;
};
using Polyline = std::vector<Point>;

inline std::vector<Polyline> polylines() {
  std::vector<Polyline> v;
  for (const gkernel::testing::Block& b : gkernel::testing::fake().blocks()) {
    // Kind 1 moves, kind 3 draws (kind 5 tells a device where text starts).
    if (b.group() != 5 || (b.kind() != 1 && b.kind() != 3)) continue;
    const Point p{b.real(1), b.real(2)};
    if (b.kind() == 1 || v.empty())
      v.push_back({p});
    else
      v.back().push_back(p);
  }
  // A move that no draw followed is no line.
  std::erase_if(v, [](const Polyline& l) { return l.size() < 2; });
  return v;
}

// Number of text blocks that reached the driver.
inline int text_blocks() {
  int n = 0;
  for (const gkernel::testing::Block& b : gkernel::testing::fake().blocks())
    if (b.group() == 7) ++n;
  return n;
}

}  // namespace gkernel::surface3d::testing
