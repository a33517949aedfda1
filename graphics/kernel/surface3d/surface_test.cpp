#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/surface3d/surface3d.h"
#include "graphics/kernel/surface3d/surface3d_testing.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::surface3d::testing::grid;
using gk::surface3d::testing::has_error;
using gk::surface3d::testing::Point;
using gk::surface3d::testing::project;
using gk::surface3d::testing::Polyline;
using gk::surface3d::testing::polylines;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::run;

namespace {

constexpr float U = 1.0e30f;

void open_picture() {
  gk::QELM();
  gk::NITDEV(90);
  gk::BGNPIC(1);
  fake().clear();
}




float drawn_length(const std::vector<Polyline>& lines) {
  float s = 0;
  for (const Polyline& l : lines)
    for (std::size_t k = 1; k < l.size(); ++k) s += std::hypot(l[k].x - l[k - 1].x, l[k].y - l[k - 1].y);
  return s;
}

}  // namespace

TEST(Surface, ConstantMatrixZRange) {
  FakeAt at{90};
  struct Case {
    float h, xmin, xmax;
  };
  for (const Case& c : std::vector<Case>{{2.0f, 0, 10}, {2.0f, 0, 1}, {0.0f, -5, 5}, {-3.0f, 0, 100}}) {
    std::array<float, 2> range{};
    float lo = 0, hi = 0, step = 0;
    std::vector<int32_t> work(4);
    const auto o = run([&] {
      open_picture();
      gk::PLOMA3(grid(5, 5, [&](int, int) { return c.h; }), 5, 5, c.xmin, c.xmax, 0, 1, 4, work);
      range = gk::surface3d::surface_z_range();
      gk::NICLAB(c.h, std::max(1.001f * c.h, c.h + 0.001f * (c.xmax - c.xmin)), 5, lo, hi, step);
    });
    EXPECT_EQ(o.stop, -1) << c.h;
    EXPECT_FLOAT_EQ(range[0], lo) << c.h;
    EXPECT_FLOAT_EQ(range[1], hi) << c.h;
    EXPECT_LT(range[0], range[1]) << c.h;
  }
}

TEST(Surface, FlatLimitsWidenWithAWarning) {
  FakeAt at{90};
  struct Case {
    float xmin, xmax, ymin, ymax;
  };
  for (const Case& c : std::vector<Case>{{3, 3, 0, 1}, {0, 1, -2, -2}, {5, 1, 0, 1}}) {
    std::vector<int32_t> work(4);
    const auto o = run([&] {
      open_picture();
      gk::PLOMA3(grid(4, 4, [](int i, int j) { return float(i * j); }), 4, 4, c.xmin, c.xmax, c.ymin, c.ymax, 4,
                 work);
    });
    EXPECT_EQ(o.stop, -1) << c.xmin;
    EXPECT_TRUE(has_error(o.out, 11, 2)) << o.out;
    EXPECT_FALSE(polylines().empty());
  }
}

TEST(Surface, Misuse) {
  FakeAt at{90};
  const auto z = grid(4, 4, [](int i, int j) { return float(i + j); });
  struct Case {
    std::function<void(std::vector<int32_t>&)> call;
    int error, severity;
  };
  const std::vector<Case> cases = {
      {[&](std::vector<int32_t>& w) { gk::PLOMA3(z, 1, 4, 0, 1, 0, 1, 4, w); }, 11, 3},
      {[&](std::vector<int32_t>& w) { gk::PLOMA3(z, 4, 1001, 0, 1, 0, 1, 4, w); }, 11, 3},
      {[&](std::vector<int32_t>& w) { gk::PLOMA3(z, 4, 4, 0, 1, 0, 1, 0, w); }, 71, 4},
      {[&](std::vector<int32_t>& w) { gk::PLOMA3(z, 4, 5, 0, 1, 0, 1, 4, w); }, 11, 3},
      {[&](std::vector<int32_t>& w) { gk::M3GRID(128, 1, 1, 1, 0, 0, z, 4, w); }, 11, 3},
      {[&](std::vector<int32_t>& w) { gk::M3GRID(0, 1, 1, 1, 3, 0, z, 4, w); }, 11, 3},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    std::vector<int32_t> work(4);
    const auto o = run([&] {
      open_picture();
      cases[k].call(work);
    });
    EXPECT_EQ(o.stop, 1) << k;
    EXPECT_TRUE(has_error(o.out, cases[k].error, cases[k].severity)) << k << o.out;
  }
}

TEST(Surface, PlaneDrawnWholeFromAboveAndBelow) {
  FakeAt at{90};
  const auto plane = grid(6, 5, [](int i, int j) { return 0.3f * float(i) - 0.2f * float(j); });
  for (float elevation : {35.0f, -35.0f}) {
    std::vector<int32_t> work(2);
    gk::surface3d::View v;
    run([&] {
      open_picture();
      gk::VUAND(30, elevation, 0);
      gk::PLOMA3(plane, 6, 5, 0, 5, 0, 4, 2, work);
      v = gk::surface3d::view();
    });
    float mesh = 0;
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 6; ++i) {
        // Seen from one side or the other (a node on the border nearest the
        // viewer counts as seen from above), never hidden.
        const int code = gk::surface3d::node_code(work, 6, i, j);
        EXPECT_TRUE(code == 1 || code == (elevation > 0 ? 1 : 2)) << i << " " << j << " " << code;
        const float x = float(i - 1), y = float(j - 1), h = plane[static_cast<std::size_t>((j - 1) * 6 + i - 1)];
        const auto p = project(v, x, y, h);
        if (i < 6) {
          const auto q = project(v, x + 1, y, plane[static_cast<std::size_t>((j - 1) * 6 + i)]);
          mesh += std::hypot(q[0] - p[0], q[1] - p[1]);
        }
        if (j < 5) {
          const auto q = project(v, x, y + 1, plane[static_cast<std::size_t>(j * 6 + i - 1)]);
          mesh += std::hypot(q[0] - p[0], q[1] - p[1]);
        }
      }
    // Where the code changes from one side to the other, each part is found
    // to within 1/1024 of its segment.
    EXPECT_NEAR(drawn_length(polylines()), mesh, mesh / 1024.0f) << elevation;
  }
}

TEST(Surface, UndefinedNodesDrawnAsAFloor) {
  FakeAt at{90};
  // A 3 x 3 dome (heights 1 to 2) without its centre: the centre is drawn
  // at the base level, the lowest height of the data's axis range.
  auto z = grid(3, 3, [](int i, int j) { return 1.0f + (i == 2 ? 0.5f : 0.0f) + (j == 2 ? 0.5f : 0.0f); });
  z[4] = U;
  std::vector<int32_t> work(1);
  gk::surface3d::View v;
  std::array<float, 2> range{};
  run([&] {
    open_picture();
    gk::VUAND(20, 60, 0);
    gk::PLOMA3(z, 3, 3, 0, 2, 0, 2, 1, work);
    v = gk::surface3d::view();
    range = gk::surface3d::surface_z_range();
  });
  // The drawn mesh reaches the centre at the base level, and goes straight
  // down at its neighbours.
  const auto centre = project(v, 1, 1, range[0]);
  const auto foot = project(v, 1, 0, range[0]);
  // Whether a drawn stroke passes through page point (x, y).
  auto passes = [](float x, float y) {
    for (const Polyline& l : polylines())
      for (std::size_t k = 1; k < l.size(); ++k) {
        const float ux = l[k].x - l[k - 1].x, uy = l[k].y - l[k - 1].y, len2 = ux * ux + uy * uy;
        const float t = len2 > 0 ? std::clamp(((x - l[k - 1].x) * ux + (y - l[k - 1].y) * uy) / len2, 0.0f, 1.0f) : 0.0f;
        if (std::hypot(l[k - 1].x + t * ux - x, l[k - 1].y + t * uy - y) < 1e-4f) return true;
      }
    return false;
  };
  const bool at_centre = passes(centre[0], centre[1]), at_foot = passes(foot[0], foot[1]);
  EXPECT_TRUE(at_centre);
  EXPECT_TRUE(at_foot);
}

TEST(Surface, ScatteredPointsToAMatrix) {
  FakeAt at{90};
  // One point at (2.3, 1.6) on a 6 x 5 grid of step 1 from (0, 0): its
  // window is the nodes i = 2..5 (x 1..4), j = 1..4 (y 0..3).
  std::vector<float> zmat(30), work(30);
  const auto o = run([&] {
    open_picture();
    gk::PTSMAT(std::vector<float>{2.3f}, std::vector<float>{1.6f}, std::vector<float>{7.5f}, 1, zmat, 6, 5, work, 0,
               5, 0, 4);
  });
  EXPECT_EQ(o.stop, -1);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 6; ++i) {
      const float v = zmat[static_cast<std::size_t>((j - 1) * 6 + i - 1)];
      if (i >= 2 && i <= 5 && j >= 1 && j <= 4)
        EXPECT_FLOAT_EQ(v, 7.5f) << i << " " << j;
      else
        EXPECT_EQ(v, U) << i << " " << j;
    }
  // Two points: nodes between them take the inverse-square weighted mean;
  // a point on a node gives that node its own height.
  run([&] {
    open_picture();
    gk::PTSMAT(std::vector<float>{1.0f, 2.0f}, std::vector<float>{1.0f, 1.0f}, std::vector<float>{1.0f, 4.0f}, 2,
               zmat, 6, 5, work, 0, 5, 0, 4);
  });
  EXPECT_NEAR(zmat[static_cast<std::size_t>(1 * 6 + 1)], (1.0e6f * 1 + 4) / (1.0e6f + 1), 1e-5f);
  // Node (4, 2) at x = 3: distance 2 from the first point, 1 from the
  // second; node (1, 2) lies only in the first point's window.
  EXPECT_NEAR(zmat[static_cast<std::size_t>(1 * 6 + 3)], (0.25f * 1 + 4) / 1.25f, 1e-5f);
  EXPECT_FLOAT_EQ(zmat[static_cast<std::size_t>(1 * 6 + 0)], 1.0f);
}

TEST(Surface, IrregularGridToAMatrix) {
  FakeAt at{90};
  // z = 2x + 3y on an uneven grid is reproduced exactly on a regular one.
  const std::vector<float> x = {0, 0.5f, 2, 3}, y = {0, 1, 1.5f};
  std::vector<float> z;
  for (float yy : y)
    for (float xx : x) z.push_back(2 * xx + 3 * yy);
  std::vector<float> out(7 * 4);
  std::vector<int32_t> iwork(11);
  const auto o = run([&] {
    open_picture();
    gk::IRRMAT(x, 4, y, 3, z, out, 7, 4, iwork, 0, 3, 0, 1.5f);
  });
  EXPECT_EQ(o.stop, -1);
  for (int q = 1; q <= 4; ++q)
    for (int p = 1; p <= 7; ++p)
      EXPECT_NEAR(out[static_cast<std::size_t>((q - 1) * 7 + p - 1)], 2 * 0.5f * float(p - 1) + 3 * 0.5f * float(q - 1),
                  1e-5f)
          << p << " " << q;
}

// Hidden lines against a brute-force oracle: the line of sight from a
// point of the mesh toward the viewer is marched in small steps over the
// bilinear surface; a point is plainly hidden when the sight passes well
// above and well below the surface, plainly visible when it stays on one
// side. Plainly hidden samples must not be drawn, plainly visible ones
// must be, both to within 1/1024 of their mesh segment.
TEST(Surface, HiddenLinesAgainstARayMarchingOracle) {
  FakeAt at{90};
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const std::vector<std::array<float, 3>> views = {
      {0, 0, -1}, {30, 25, 0}, {-60, 40, 0}, {20, 15, 0.4f}, {135, 30, 0}, {45, -25, 0}, {-10, 20, 0.25f}};
  int hidden_seen = 0, visible_seen = 0;
  for (int trial = 0; trial < 21; ++trial) {
    const int nx = 5 + static_cast<int>(u(rng) * 5), ny = 5 + static_cast<int>(u(rng) * 5);
    float b[2][4];
    for (auto& bump : b) bump[0] = u(rng), bump[1] = u(rng), bump[2] = 0.15f + 0.2f * u(rng), bump[3] = 0.5f + u(rng);
    const float tilt = u(rng) - 0.5f;
    const auto z = grid(nx, ny, [&](int i, int j) {
      const float x = float(i - 1) / float(nx - 1), y = float(j - 1) / float(ny - 1);
      float h = 0.3f * tilt * x;
      for (const auto& bump : b)
        h += bump[3] * std::exp(-((x - bump[0]) * (x - bump[0]) + (y - bump[1]) * (y - bump[1])) / (bump[2] * bump[2]));
      return h;
    });
    const auto& vw = views[static_cast<std::size_t>(trial) % views.size()];
    std::vector<int32_t> work(8);
    gk::surface3d::View v;
    const auto o = run([&] {
      open_picture();
      if (vw[2] >= 0) gk::VUAND(vw[0], vw[1], vw[2]);
      gk::PLOMA3(z, nx, ny, 0, 1, 0, 1, 8, work);
      v = gk::surface3d::view();
    });
    ASSERT_EQ(o.stop, -1);
    const auto lines = polylines();
    const float dx = 1.0f / float(nx - 1), dy = 1.0f / float(ny - 1);
    auto Z = [&](int i, int j) { return z[static_cast<std::size_t>((j - 1) * nx + i - 1)]; };
    auto surface = [&](float x, float y) {
      const float gx = std::clamp(x / dx, 0.0f, float(nx - 1)), gy = std::clamp(y / dy, 0.0f, float(ny - 1));
      const int i = std::min(static_cast<int>(gx), nx - 2) + 1, j = std::min(static_cast<int>(gy), ny - 2) + 1;
      const float s = gx - float(i - 1), t = gy - float(j - 1);
      return (1 - s) * (1 - t) * Z(i, j) + s * (1 - t) * Z(i + 1, j) + (1 - s) * t * Z(i, j + 1) + s * t * Z(i + 1, j + 1);
    };
    float zlo = 1e9f, zhi = -1e9f;
    for (float h : z) zlo = std::min(zlo, h), zhi = std::max(zhi, h);
    const float margin_hidden = 0.01f * (zhi - zlo), margin_visible = 1.0e-5f * (zhi - zlo);
    // Between two grid lines the sight runs inside one cell, where the
    // bilinear surface departs from the straight line between its values on
    // those grid lines by at most a quarter of the cell's twist: the mesh
    // cannot show more than that, so it widens the margin of "plainly".
    auto twist = [&](float x, float y) {
      const float gx = std::clamp(x / dx, 0.0f, float(nx - 1)), gy = std::clamp(y / dy, 0.0f, float(ny - 1));
      const int i = std::min(static_cast<int>(gx), nx - 2) + 1, j = std::min(static_cast<int>(gy), ny - 2) + 1;
      return 0.25f * std::fabs(Z(i + 1, j + 1) - Z(i + 1, j) - Z(i, j + 1) + Z(i, j));
    };
    // -1 plainly hidden, 1 plainly visible, 0 neither.
    auto oracle = [&](float x, float y, float h) {
      float ex = v.eye[1] - v.eye[0] * x, ey = v.eye[2] - v.eye[0] * y, ez = v.eye[3] - v.eye[0] * h;
      float reach = 1e9f;
      if (v.eye[0] != 0.0f) {
        // Toward the eye point, parameter 1 at the eye.
        ex = v.eye[1] / v.eye[0] - x, ey = v.eye[2] / v.eye[0] - y, ez = v.eye[3] / v.eye[0] - h;
        reach = 1.0f;
      }
      const float lxy = std::hypot(ex, ey);
      if (lxy < 1e-9f) return 1;
      const float ds = 0.01f * std::min(dx, dy) / lxy;
      // Where the sight leaves the square of the grid (sampled too).
      float exit = reach;
      if (ex > 0) exit = std::min(exit, (1 - x) / ex);
      if (ex < 0) exit = std::min(exit, -x / ex);
      if (ey > 0) exit = std::min(exit, (1 - y) / ey);
      if (ey < 0) exit = std::min(exit, -y / ey);
      float dmin = 0, dmax = 0, wmin = 0, wmax = 0;
      for (float s = ds;; s += ds) {
        const bool last = s >= exit;
        if (last) s = exit;
        const float px = std::clamp(x + s * ex, 0.0f, 1.0f), py = std::clamp(y + s * ey, 0.0f, 1.0f);
        const float d = h + s * ez - surface(px, py), tw = twist(px, py);
        dmin = std::min(dmin, d), dmax = std::max(dmax, d);
        wmin = std::min(wmin, d + tw), wmax = std::max(wmax, d - tw);
        if (last) break;
      }
      if (wmax > margin_hidden && wmin < -margin_hidden) return -1;
      if (dmin >= -margin_visible || dmax <= margin_visible) return 1;
      return 0;
    };
    // Drawn strokes as 2-D segments.
    std::vector<std::array<Point, 2>> strokes;
    for (const Polyline& l : lines)
      for (std::size_t k = 1; k < l.size(); ++k) strokes.push_back({l[k - 1], l[k]});
    // How deep inside a drawn stroke on the line a-b the point p lies (along
    // the line; negative outside; -1e9 when no stroke lies on that line).
    auto depth = [&](Point a, Point b, Point p) {
      const float lx = b.x - a.x, ly = b.y - a.y, l = std::hypot(lx, ly);
      const float ux = lx / l, uy = ly / l;
      float best = -1e9f;
      for (const auto& pc : strokes) {
        const float c0 = (pc[0].x - a.x) * uy - (pc[0].y - a.y) * ux, c1 = (pc[1].x - a.x) * uy - (pc[1].y - a.y) * ux;
        if (std::fabs(c0) > 2e-5f || std::fabs(c1) > 2e-5f) continue;
        float s0 = (pc[0].x - a.x) * ux + (pc[0].y - a.y) * uy, s1 = (pc[1].x - a.x) * ux + (pc[1].y - a.y) * uy;
        if (s0 > s1) std::swap(s0, s1);
        const float s = (p.x - a.x) * ux + (p.y - a.y) * uy;
        best = std::max(best, std::min(s - s0, s1 - s));
      }
      return best;
    };
    auto check_segment = [&](int i0, int j0, int i1, int j1) {
      const float x0 = float(i0 - 1) * dx, y0 = float(j0 - 1) * dy, x1 = float(i1 - 1) * dx, y1 = float(j1 - 1) * dy;
      const float h0 = Z(i0, j0), h1 = Z(i1, j1);
      const auto a3 = project(v, x0, y0, h0), b3 = project(v, x1, y1, h1);
      const Point a{a3[0], a3[1]}, b{b3[0], b3[1]};
      const float len = std::hypot(b.x - a.x, b.y - a.y);
      if (len < 1e-3f) return;
      const float tol = len / 1024.0f + 2e-5f;
      for (int k = 0; k < 32; ++k) {
        const float t = (float(k) + 0.5f) / 32.0f;
        const float x = x0 + t * (x1 - x0), y = y0 + t * (y1 - y0), h = h0 + t * (h1 - h0);
        const auto p3 = project(v, x, y, h);
        const Point p{p3[0], p3[1]};
        const int o = oracle(x, y, h);
        const float d = depth(a, b, p);
        if (o < 0) {
          ++hidden_seen;
          EXPECT_LE(d, tol) << "trial " << trial << " drawn but hidden: (" << x << ", " << y << ", " << h << ") code " << gk::surface3d::point_code(z, x, y, h);
        } else if (o > 0) {
          ++visible_seen;
          EXPECT_GE(d, -tol) << "trial " << trial << " visible but not drawn: (" << x << ", " << y << ", " << h << ") code " << gk::surface3d::point_code(z, x, y, h) << " ends " << gk::surface3d::point_code(z, x0, y0, h0) << gk::surface3d::point_code(z, x1, y1, h1) << " t " << t << " d " << d;
        }
      }
    };
    for (int j = 1; j <= ny; ++j)
      for (int i = 1; i < nx; ++i) check_segment(i, j, i + 1, j);
    for (int i = 1; i <= nx; ++i)
      for (int j = 1; j < ny; ++j) check_segment(i, j, i, j + 1);
  }
  // The surfaces and views hide a fair part of their meshes.
  EXPECT_GT(hidden_seen, 500);
  EXPECT_GT(visible_seen, 2000);
}

TEST(Surface, FreeLinesHiddenByTheSurface) {
  FakeAt at{90};
  // A peak of height 1 in the middle of a 9 x 9 grid over 0..1, seen
  // from the front (-y side) and a little above.
  const auto peak = grid(9, 9, [](int i, int j) {
    const float x = float(i - 1) / 8 - 0.5f, y = float(j - 1) / 8 - 0.5f;
    return std::exp(-(x * x + y * y) / 0.02f);
  });
  struct Case {
    std::array<float, 6> line;  // from, to
    std::size_t strokes;
  };
  const std::vector<Case> cases = {
      {{0.0f, 0.9f, 0.3f, 1.0f, 0.9f, 0.3f}, 2},  // behind the peak, low: a gap
      {{0.0f, 0.9f, 1.5f, 1.0f, 0.9f, 1.5f}, 1},  // high above everything
      {{0.0f, 0.1f, 0.3f, 1.0f, 0.1f, 0.3f}, 1},  // in front of the peak
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    std::vector<int32_t> work(6);
    std::size_t count = 0;
    const auto o = run([&] {
      open_picture();
      gk::DEFAX(0, 2, 0.5f, 3);
      gk::VUAND(0, 10, 0);
      gk::PLOMA3(peak, 9, 9, 0, 1, 0, 1, 6, work);
      fake().clear();
      const auto& l = cases[k].line;
      gk::M3LIN(l[0], l[1], l[2], 0, peak, 9, work);
      gk::M3LIN(l[3], l[4], l[5], 1, peak, 9, work);
      count = polylines().size();
    });
    EXPECT_EQ(o.stop, -1) << k;
    EXPECT_EQ(count, cases[k].strokes) << k;
  }
}

TEST(Surface, WallGridsByWall) {
  FakeAt at{90};
  const auto bowl = grid(5, 5, [](int i, int j) { return 0.05f * float((i - 3) * (i - 3) + (j - 3) * (j - 3)); });
  auto lines = [&](int iwall) {
    std::vector<int32_t> work(2);
    std::size_t n = 0;
    const auto o = run([&] {
      open_picture();
      gk::DEFAX(0, 4, 1, 1);
      gk::DEFAX(0, 2, 0.5f, 2);
      gk::DEFAX(0, 1, 0.25f, 3);
      gk::PLOMA3(bowl, 5, 5, 0, 4, 0, 2, 2, work);
      fake().clear();
      gk::M3GRID(iwall, 1, 1, 1, 0, 0, bowl, 5, work);
      n = polylines().size();
    });
    EXPECT_EQ(o.stop, -1) << iwall;
    return n;
  };
  const std::size_t all = lines(0);
  EXPECT_GT(all, 0u);
  EXPECT_EQ(lines(1) + lines(2) + lines(4) + lines(8), all);
  EXPECT_EQ(lines(32) + lines(64), all);
  EXPECT_EQ(lines(96), all);
  // The back walls of the default view (along (1, -1, 1)) are x = xmin and
  // y = ymax; each carries at least its 5 heights and 5 positions (the bowl
  // may cut some of them in two).
  EXPECT_EQ(lines(32), lines(1) + lines(8));
  EXPECT_EQ(lines(64), lines(2) + lines(4));
  EXPECT_GE(lines(1), 10u);
  EXPECT_GE(lines(8), 10u);
  // Front walls with kind 0 are drawn without hidden-line removal: each
  // line whole.
  EXPECT_EQ(lines(2), 10u);
  EXPECT_EQ(lines(4), 10u);
}
