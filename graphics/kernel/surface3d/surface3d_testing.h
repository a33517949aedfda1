#pragma once
// Test helpers of the 3-D and contour package: the polylines that reached
// the recording fake driver (a move starts a new one), in page units;
// matrices from a function of the node; the page point of a data point
// under a view; whether the output holds a report of an error.

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "graphics/kernel/surface3d/surface3d.h"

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

// Heights of an nx x ny grid from f(i, j) (1-based), by columns.
inline std::vector<float> grid(int nx, int ny, const std::function<float(int, int)>& f) {
  std::vector<float> z(static_cast<std::size_t>(nx * ny));
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) z[static_cast<std::size_t>((j - 1) * nx + i - 1)] = f(i, j);
  return z;
}

// Data point (x, y, z) in page coordinates under the view matrix.
inline std::array<float, 3> project(const View& v, float x, float y, float z) {
  const auto& m = v.matrix;
  float q[4];
  for (int r = 0; r < 4; ++r) q[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
  return {q[0] / q[3], q[1] / q[3], q[2] / q[3]};
}

// Whether the output holds a report of the error with the severity.
inline bool has_error(const std::string& out, int error, int severity) {
  char a[96];
  std::snprintf(a, sizeof a, " **QELM ERROR    %10d\n * SEVERITY      %10d\n", error, severity);
  return out.find(a) != std::string::npos;
}

}  // namespace gkernel::surface3d::testing
