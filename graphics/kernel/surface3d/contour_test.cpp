#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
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
using gk::surface3d::testing::Polyline;
using gk::surface3d::testing::polylines;
using gk::surface3d::testing::text_blocks;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::run;

namespace {

// The page of axes 1 and 2 spans 0.1 to 0.9 in both directions.
void open_picture(bool text_device = false, float char_width = 0.0125f) {
  fake().features = text_device ? 2 : 0;
  gk::QELM();
  gk::NITDEV(90);
  gk::BGNPIC(1);
  gk::DEFPAG(0.1f, 0.9f, 1);
  gk::DEFPAG(0.1f, 0.9f, 2);
  gk::CSIZES(char_width, 2.0f * char_width);
  gk::CROTA(0.0f);
  gk::CJUST(0.0f, 0.0f);
  fake().clear();
}


struct Drawn {
  gk::testing::Outcome outcome;
  std::vector<Polyline> lines;
  int texts = 0;
};

// Draws the contours with labels kept off the lines (characters wider
// than the page) unless `labels` is set.
Drawn contour(const std::vector<float>& z, int nx, int ny, float lo, float hi, float step, int icode = 1,
              int nwork = 4000, bool labels = false) {
  std::vector<float> work(static_cast<std::size_t>(std::max(nwork, 1)));
  Drawn d;
  d.outcome = run([&] {
    open_picture(labels, labels ? 0.0125f : 2.0f);
    gk::PLOCON(z, nx, ny, lo, hi, step, icode, work, nwork);
  });
  d.lines = polylines();
  d.texts = text_blocks();
  return d;
}

bool near(Point p, float x, float y) { return std::fabs(p.x - x) < 1e-5f && std::fabs(p.y - y) < 1e-5f; }


}  // namespace

TEST(Contours, SimpleCases) {
  FakeAt at{90};
  // Equal heights draw nothing.
  const Drawn flat = contour(grid(4, 4, [](int, int) { return 3.0f; }), 4, 4, 0, 10, 1);
  EXPECT_EQ(flat.outcome.stop, -1);
  EXPECT_TRUE(flat.lines.empty());
  // z = i + j at level 4 runs through the nodes (1, 3), (2, 2), (3, 1): the
  // nodes move off the level, so one line, not two.
  const Drawn through = contour(grid(3, 3, [](int i, int j) { return float(i + j); }), 3, 3, 4, 4, 1);
  ASSERT_EQ(through.lines.size(), 1u);
  EXPECT_GE(through.lines[0].size(), 3u);
  // A peak at the last node: the line cuts the corner cell through the
  // upper and right borders of the grid.
  const Drawn corner = contour(grid(2, 2, [](int i, int j) { return i == 2 && j == 2 ? 1.0f : 0.0f; }), 2, 2,
                               0.5f, 0.5f, 1);
  ASSERT_EQ(corner.lines.size(), 1u);
  ASSERT_EQ(corner.lines[0].size(), 2u);
  for (const Point& p : corner.lines[0]) EXPECT_TRUE(near(p, 0.5f, 0.9f) || near(p, 0.9f, 0.5f)) << p.x << " " << p.y;
}

TEST(Contours, SaddleWithTheMeanOnTheLevel) {
  FakeAt at{90};
  // Corners 1 (0.1, 0.1), 0, 1 (0.9, 0.9), 0 at 0.5: the mean equals the
  // level, so the lines go round the high corners 1 and 3.
  const std::vector<float> z = {1, 0, 0, 1};  // (1,1) (2,1) (1,2) (2,2)
  const Drawn d = contour(z, 2, 2, 0.5f, 0.5f, 1);
  ASSERT_EQ(d.lines.size(), 2u);
  int round_1 = 0, round_3 = 0;
  for (const Polyline& l : d.lines) {
    ASSERT_EQ(l.size(), 2u);
    const bool a = (near(l[0], 0.5f, 0.1f) && near(l[1], 0.1f, 0.5f)) || (near(l[1], 0.5f, 0.1f) && near(l[0], 0.1f, 0.5f));
    const bool b = (near(l[0], 0.9f, 0.5f) && near(l[1], 0.5f, 0.9f)) || (near(l[1], 0.9f, 0.5f) && near(l[0], 0.5f, 0.9f));
    round_1 += a;
    round_3 += b;
  }
  EXPECT_EQ(round_1, 1);
  EXPECT_EQ(round_3, 1);
}

TEST(Contours, LabelsOnlyWithIcodeZero) {
  FakeAt at{90};
  // Circles round the centre of a 21 x 21 grid; labels of three characters
  // reach the device as text blocks.
  const auto cone = grid(21, 21, [](int i, int j) { return std::hypot(float(i - 11), float(j - 11)); });
  const Drawn lines = contour(cone, 21, 21, 4.5f, 8.5f, 4, 1, 4000, true);
  EXPECT_EQ(lines.outcome.stop, -1);
  EXPECT_GE(lines.texts, 2);
  EXPECT_GE(lines.lines.size(), 2u);
  const Drawn only = contour(cone, 21, 21, 4.5f, 8.5f, 4, 0, 4000, true);
  EXPECT_EQ(only.outcome.stop, -1);
  EXPECT_EQ(only.texts, lines.texts);
  EXPECT_TRUE(only.lines.empty());
}

TEST(Contours, LabelGapsAndTheSettingsRestored) {
  FakeAt at{90};
  const auto cone = grid(21, 21, [](int i, int j) { return std::hypot(float(i - 11), float(j - 11)); });
  std::vector<float> work(4000);
  float cd[10]{};
  const auto o = run([&] {
    open_picture(true);
    gk::CROTA(0.3f);
    gk::CJUST(1.0f, 0.0f);
    gk::PLOCON(cone, 21, 21, 6.5f, 6.5f, 1, 1, work, 4000);
    int32_t none[1] = {0};
    gk::DATCHR(std::span<int32_t>(none, 0), 0, cd, 10);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_FLOAT_EQ(cd[7], 0.3f);
  EXPECT_FLOAT_EQ(cd[8], 1.0f);
  EXPECT_FLOAT_EQ(cd[9], 0.0f);
  // One closed circle with at least one label: the line breaks at each
  // label, so there are as many stretches as labels (the first label starts
  // at the start of a closed line).
  const int texts = text_blocks();
  ASSERT_GE(texts, 1);
  EXPECT_EQ(static_cast<int>(polylines().size()), texts);
}

TEST(Contours, FailuresAndTheirSeverity) {
  FakeAt at{90};
  const auto slope = grid(5, 5, [](int i, int) { return float(i); });
  struct Case {
    std::function<Drawn()> draw;
    int error, severity, stop;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {[&] { return contour(slope, 5, 5, 3, 2, 1); }, 15, 2, -1, false},
      {[&] { return contour(slope, 5, 5, 0, 5000, 1); }, 15, 2, -1, false},
      {[&] { return contour(slope, 5, 5, 1, 5, 0); }, 15, 2, -1, false},
      {[&] { return contour(slope, 5, 1, 1, 5, 1); }, 73, 2, -1, false},
      {[&] { return contour(slope, 5, 5, 1, 5, 1, 1, 10); }, 71, 2, -1, false},
      {[&] { return contour(slope, 0, 5, 1, 5, 1); }, 11, 3, 1, false},
      {[&] { return contour(slope, 5, 1001, 1, 5, 1); }, 11, 3, 1, false},
      {[&] { return contour(slope, 6, 5, 1, 5, 1); }, 11, 3, 1, false},
      {[&] { return contour(slope, 5, 5, 1.5f, 3.5f, 1); }, 0, 0, -1, true},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Drawn d = cases[k].draw();
    EXPECT_EQ(d.outcome.stop, cases[k].stop) << k;
    if (cases[k].error != 0)
      EXPECT_TRUE(has_error(d.outcome.out, cases[k].error, cases[k].severity)) << k << d.outcome.out;
    else
      EXPECT_EQ(d.outcome.out, "") << k;
    EXPECT_EQ(!d.lines.empty(), cases[k].drawn) << k;
  }
}

TEST(Contours, LineLongerThanItsArraysIsDrawnAsFarAsItFits) {
  FakeAt at{90};
  // Level 2.5 of z = i runs up the whole 5 x 40 grid: 40 points. The work
  // array holds 13 words of marks, 42 of block signs (blocks of 5 x 6
  // nodes) and three arrays of 10 points.
  const auto slope = grid(5, 40, [](int i, int) { return float(i); });
  const int marks = (5 * 40 + 15) / 16, signs = 6 * 7;
  const Drawn d = contour(slope, 5, 40, 2.5f, 2.5f, 1, 1, marks + signs + 30);
  EXPECT_EQ(d.outcome.stop, -1);
  EXPECT_TRUE(has_error(d.outcome.out, 71, 2)) << d.outcome.out;
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_EQ(d.lines[0].size(), 10u);
  for (const Point& p : d.lines[0]) EXPECT_NEAR(p.x, 0.1f + 1.5f * 0.2f, 1e-5f);
}

TEST(Contours, LinesStopAtMissingNodes) {
  FakeAt at{90};
  // z = i with the node (3, 3) missing: the level 2.5 line up the grid
  // stops at the cells round it and goes on above them.
  auto z = grid(5, 5, [](int i, int) { return float(i); });
  z[static_cast<std::size_t>(2 * 5 + 2)] = 1.0e30f;
  const Drawn d = contour(z, 5, 5, 2.5f, 2.5f, 1);
  ASSERT_EQ(d.lines.size(), 2u);
  for (const Polyline& l : d.lines)
    for (const Point& p : l) EXPECT_TRUE(p.y <= 0.3f + 1e-5f || p.y >= 0.7f - 1e-5f) << p.y;
}

// Every cell edge whose end heights bracket a level is crossed exactly once
// per level, on random smooth surfaces.
TEST(Contours, PropertyEachBracketingEdgeCrossedOnce) {
  FakeAt at{90};
  std::mt19937 rng(4711);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  for (int trial = 0; trial < 12; ++trial) {
    const int nx = 5 + static_cast<int>(u(rng) * 30), ny = 5 + static_cast<int>(u(rng) * 30);
    float a[4], f[4];
    for (int k = 0; k < 4; ++k) {
      a[k] = u(rng);
      f[k] = 1.0f + 4.0f * u(rng);
    }
    const auto z = grid(nx, ny, [&](int i, int j) {
      const float x = float(i - 1) / float(nx - 1), y = float(j - 1) / float(ny - 1);
      return a[0] * std::sin(f[0] * x + 3 * a[1]) + a[2] * std::cos(f[1] * y + 3 * a[3]) + 0.5f * std::sin(f[2] * (x + y));
    });
    const float lo = -1.5f, step = 0.1f, hi = 1.5f;
    const Drawn d = contour(z, nx, ny, lo, hi, step, 1, 20000);
    ASSERT_EQ(d.outcome.stop, -1);
    const float dx = 0.8f / float(nx - 1), dy = 0.8f / float(ny - 1);
    // Crossings per (level, edge): an edge is (i, j, direction).
    std::map<std::tuple<int, int, int, int>, int> count;
    for (const Polyline& l : d.lines) {
      const bool closed = near(l.front(), l.back().x, l.back().y);
      for (std::size_t k = 0; k + (closed ? 1 : 0) < l.size(); ++k) {
        const float gx = (l[k].x - 0.1f) / dx, gy = (l[k].y - 0.1f) / dy;
        const bool on_x_line = std::fabs(gx - std::round(gx)) < 1e-3f;
        const bool on_y_line = std::fabs(gy - std::round(gy)) < 1e-3f;
        ASSERT_TRUE(on_x_line || on_y_line);
        int i, j, dir;
        float za, zb, t;
        if (on_y_line && !on_x_line) {
          j = static_cast<int>(std::round(gy)) + 1;
          i = static_cast<int>(std::floor(gx)) + 1;
          dir = 0;
          t = gx - float(i - 1);
          za = z[static_cast<std::size_t>((j - 1) * nx + i - 1)];
          zb = z[static_cast<std::size_t>((j - 1) * nx + i)];
        } else {
          i = static_cast<int>(std::round(gx)) + 1;
          j = static_cast<int>(std::floor(gy)) + 1;
          if (j == ny) j = ny - 1;
          dir = 1;
          t = gy - float(j - 1);
          za = z[static_cast<std::size_t>((j - 1) * nx + i - 1)];
          zb = z[static_cast<std::size_t>(j * nx + i - 1)];
        }
        const float level = za + t * (zb - za);
        const int lev = static_cast<int>(std::round((level - lo) / step));
        ++count[{lev, i, j, dir}];
      }
    }
    for (int lev = 0; lo + float(lev) * step <= hi + 1e-4f; ++lev) {
      const float L = lo + float(lev) * step;
      for (int j = 1; j <= ny; ++j)
        for (int i = 1; i <= nx; ++i)
          for (int dir = 0; dir < 2; ++dir) {
            if ((dir == 0 && i == nx) || (dir == 1 && j == ny)) continue;
            const float za = z[static_cast<std::size_t>((j - 1) * nx + i - 1)];
            const float zb = dir == 0 ? z[static_cast<std::size_t>((j - 1) * nx + i)] : z[static_cast<std::size_t>(j * nx + i - 1)];
            if (std::fabs(za - L) < 1e-3f || std::fabs(zb - L) < 1e-3f) continue;
            const bool brackets = (za < L) != (zb < L);
            const auto it = count.find({lev, i, j, dir});
            EXPECT_EQ(it == count.end() ? 0 : it->second, brackets ? 1 : 0)
                << "trial " << trial << " level " << L << " edge " << i << "," << j << "," << dir;
          }
    }
  }
}

TEST(Contours, NoLabelsWhereLevelsLieCloserThanTheLabel) {
  FakeAt at{90};
  // The cone rises 25 per page unit: levels 0.01 apart lie 0.0004 apart,
  // well below the label box; one level alone skips the test.
  const auto cone = grid(21, 21, [](int i, int j) { return std::hypot(float(i - 11), float(j - 11)); });
  const Drawn dense = contour(cone, 21, 21, 6.5f, 6.52f, 0.01f, 1, 4000, true);
  EXPECT_EQ(dense.outcome.stop, -1);
  EXPECT_EQ(dense.texts, 0);
  EXPECT_EQ(dense.lines.size(), 3u);
  const Drawn single = contour(cone, 21, 21, 6.5f, 6.5f, 0.01f, 1, 4000, true);
  EXPECT_GE(single.texts, 1);
}

TEST(Contours, NoLabelsOnTightBends) {
  FakeAt at{90};
  // A small circle (radius 1.25 cells, 0.05 page units) bends too much
  // for a label of four characters anywhere along it; a larger one takes
  // labels.
  const auto cone = grid(21, 21, [](int i, int j) { return std::hypot(float(i - 11), float(j - 11)); });
  const Drawn tight = contour(cone, 21, 21, 1.25f, 1.25f, 1, 1, 4000, true);
  EXPECT_EQ(tight.texts, 0);
  EXPECT_EQ(tight.lines.size(), 1u);
  const Drawn wide = contour(cone, 21, 21, 6.25f, 6.25f, 1, 1, 4000, true);
  EXPECT_GE(wide.texts, 1);
}
