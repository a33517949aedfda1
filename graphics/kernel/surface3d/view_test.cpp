#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/surface3d/surface3d.h"
#include "graphics/kernel/surface3d/surface3d_testing.h"
#include "graphics/kernel/testing/fake_driver.h"
#include "graphics/kernel/transform/transform.h"

namespace gk = gkernel;
using gk::surface3d::testing::Point;
using gk::surface3d::testing::project;
using gk::surface3d::testing::polylines;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::run;

namespace {

// A box of 0..4 by 0..2 by 0..1 (x, y, z) on the default pages.
void open_box() {
  gk::QELM();
  gk::NITDEV(90);
  gk::BGNPIC(1);
  gk::DEFAX(0, 4, 1, 1);
  gk::DEFAX(0, 2, 0.5f, 2);
  gk::DEFAX(0, 1, 0.25f, 3);
  fake().clear();
}


std::array<float, 3> unit(float x, float y, float z) {
  const float l = std::sqrt(x * x + y * y + z * z);
  return {x / l, y / l, z / l};
}

}  // namespace

TEST(View, EyeDirections) {
  FakeAt at{90};
  struct Case {
    std::function<void()> set;
    std::array<float, 3> direction;
  };
  const float r = 1.0f / std::sqrt(3.0f);
  const std::vector<Case> cases = {
      {[] {}, {r, -r, r}},
      {[] { gk::VUAND(0, 90, 0); }, {0, 0, 1}},
      {[] { gk::VUAND(0, 0, 0); }, {0, -1, 0}},
      {[] { gk::VUAND(90, 0, 0); }, {1, 0, 0}},
      {[] { gk::VUANG(0.5f, 0.3f, 0); }, {std::sin(0.5f) * std::cos(0.3f), -std::cos(0.5f) * std::cos(0.3f), std::sin(0.3f)}},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    gk::surface3d::View v;
    const auto o = run([&] {
      open_box();
      cases[k].set();
      v = gk::surface3d::view();
    });
    EXPECT_EQ(o.stop, -1) << k;
    EXPECT_TRUE(v.parallel) << k;
    EXPECT_FLOAT_EQ(v.eye[0], 0.0f) << k;
    const auto e = unit(v.eye[1], v.eye[2], v.eye[3]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[static_cast<std::size_t>(i)], cases[k].direction[static_cast<std::size_t>(i)], 1e-5f) << k;
  }
}

TEST(View, PerspectiveEyeAtTheViewingDistance) {
  FakeAt at{90};
  gk::surface3d::View v;
  run([&] {
    open_box();
    gk::VUAND(30, 20, 0.25f);
    v = gk::surface3d::view();
  });
  ASSERT_FALSE(v.parallel);
  ASSERT_GT(v.eye[0], 0.0f);
  // The eye lies 1/d = 4 from the centre of the box, toward the viewer.
  const float ex = v.eye[1] / v.eye[0] - 2.0f, ey = v.eye[2] / v.eye[0] - 1.0f, ez = v.eye[3] / v.eye[0] - 0.5f;
  EXPECT_NEAR(std::sqrt(ex * ex + ey * ey + ez * ez), 4.0f, 1e-3f);
  const float a1 = 30 * 0.017453292f, a2 = 20 * 0.017453292f;
  const auto d = unit(ex, ey, ez);
  EXPECT_NEAR(d[0], std::sin(a1) * std::cos(a2), 1e-4f);
  EXPECT_NEAR(d[1], -std::cos(a1) * std::cos(a2), 1e-4f);
  EXPECT_NEAR(d[2], std::sin(a2), 1e-4f);
}

TEST(View, TheBoxFitsThePageRanges) {
  FakeAt at{90};
  struct Case {
    std::function<void()> set;
  };
  const std::vector<std::function<void()>> cases = {
      [] {}, [] { gk::VUSCA(2, 3); }, [] { gk::VUAND(0, 90, 0); }, [] { gk::VUAND(-40, 35, 0.3f); },
      [] {
        gk::VUSCA(2, 3);
        gk::VUSCA(0.5f, 1);
        gk::VUAND(20, 10, 0);
      }};
  for (std::size_t k = 0; k < cases.size(); ++k) {
    gk::surface3d::View v;
    run([&] {
      open_box();
      cases[k]();
      v = gk::surface3d::view();
    });
    std::array<float, 3> lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (int c = 0; c < 8; ++c) {
      const auto p = project(v, (c & 1) ? 4.0f : 0.0f, (c & 2) ? 2.0f : 0.0f, (c & 4) ? 1.0f : 0.0f);
      for (std::size_t i = 0; i < 3; ++i) {
        lo[i] = std::min(lo[i], p[i]);
        hi[i] = std::max(hi[i], p[i]);
      }
    }
    bool tight = false;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_GE(lo[i], 0.15f - 1e-5f) << k << " " << i;
      EXPECT_LE(hi[i], 0.85f + 1e-5f) << k << " " << i;
      tight = tight || std::fabs(hi[i] - lo[i] - 0.7f) < 1e-4f;
      // Centred on the page.
      EXPECT_NEAR(0.5f * (lo[i] + hi[i]), 0.5f, 1e-4f) << k << " " << i;
    }
    EXPECT_TRUE(tight) << k;
  }
}

TEST(View, ScaleFactorDoublesTheHeight) {
  FakeAt at{90};
  // Seen from the side, the ratio of the vertical edge to the x edge on
  // the page doubles.
  auto ratio = [](float s) {
    gk::surface3d::View v;
    run([&] {
      open_box();
      gk::VUAND(0, 0, 0);
      gk::VUSCA(s, 3);
      v = gk::surface3d::view();
    });
    const auto o = project(v, 0, 0, 0), x = project(v, 4, 0, 0), z = project(v, 0, 0, 1);
    return std::hypot(z[0] - o[0], z[1] - o[1]) / std::hypot(x[0] - o[0], x[1] - o[1]);
  };
  EXPECT_NEAR(ratio(2) / ratio(1), 2.0f, 1e-4f);
}

TEST(View, ModellingTransformationMapsDataToThePage) {
  FakeAt at{90};
  gk::surface3d::View v;
  std::array<float, 3> w{};
  run([&] {
    open_box();
    gk::VUAND(25, 30, 0.2f);
    v = gk::surface3d::view();
    gk::IDEN();
    gk::M3TRNX();
    gk::USRWIN(3, 1, 0.5f, w[0], w[1], w[2]);
  });
  const auto p = project(v, 3, 1, 0.5f);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(w[i], p[i], 1e-5f);
}

TEST(View, VerticalAxesOnOppositeEdges) {
  FakeAt at{90};
  // The line of an axis is its first drawn stroke; for axis 3 it runs up a
  // vertical edge of the box.
  auto edge = [](int iax) {
    gk::surface3d::View v;
    std::vector<gk::surface3d::testing::Polyline> lines;
    run([&] {
      open_box();
      v = gk::surface3d::view();
      gk::AXIS3(iax);
    });
    lines = polylines();
    struct R {
      gk::surface3d::View v;
      Point a, b;
      int ticks;
    };
    EXPECT_FALSE(lines.empty());
    return R{v, lines[0][0], lines[0][1], static_cast<int>(lines.size())};
  };
  const auto up = edge(3), down = edge(-3);
  auto corner_of = [](const gk::surface3d::View& v, Point p, float z) {
    for (int c = 0; c < 4; ++c) {
      const auto q = project(v, (c & 1) ? 4.0f : 0.0f, (c & 2) ? 2.0f : 0.0f, z);
      if (std::hypot(q[0] - p.x, q[1] - p.y) < 1e-4f) return c;
    }
    return -1;
  };
  // Each line joins the bottom and the top of one vertical edge.
  const int a0 = corner_of(up.v, up.a, 0) >= 0 ? corner_of(up.v, up.a, 0) : corner_of(up.v, up.b, 0);
  const int a1 = corner_of(up.v, up.a, 1) >= 0 ? corner_of(up.v, up.a, 1) : corner_of(up.v, up.b, 1);
  const int b0 = corner_of(down.v, down.a, 0) >= 0 ? corner_of(down.v, down.a, 0) : corner_of(down.v, down.b, 0);
  const int b1 = corner_of(down.v, down.a, 1) >= 0 ? corner_of(down.v, down.a, 1) : corner_of(down.v, down.b, 1);
  ASSERT_GE(a0, 0);
  ASSERT_GE(b0, 0);
  EXPECT_EQ(a0, a1);
  EXPECT_EQ(b0, b1);
  // Opposite edges: both x and y sides differ.
  EXPECT_EQ(a0 ^ b0, 3);
  // 5 ticks (0 to 1 by 0.25) after the line.
  EXPECT_EQ(up.ticks, 1 + 5);
  EXPECT_EQ(down.ticks, 1 + 5);
}

TEST(View, ReversedAxisFirstTick) {
  FakeAt at{90};
  gk::diagram::CurrentAxis c;
  gk::surface3d::View v;
  const auto o = run([&] {
    open_box();
    gk::DEFAX(10, 0, -3, 1);
    gk::AXIS3(1);
    c = gk::diagram::current_axis();
    v = gk::surface3d::view();
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(c.axis, 1);
  EXPECT_FLOAT_EQ(c.first_tick, 9.0f);
  EXPECT_EQ(c.ticks, 4);
  // The line runs along an x edge of the box from x = 10 to x = 0; one
  // unit along the axis frame is one page unit before the projection.
  const auto lines = polylines();
  ASSERT_FALSE(lines.empty());
  bool on_edge = false;
  for (int yz = 0; yz < 4; ++yz) {
    const float y = (yz & 1) ? 2.0f : 0.0f, z = (yz & 2) ? 1.0f : 0.0f;
    const auto p = project(v, 10, y, z), q = project(v, 0, y, z);
    on_edge = on_edge || (std::hypot(p[0] - lines[0][0].x, p[1] - lines[0][0].y) < 1e-4f &&
                          std::hypot(q[0] - lines[0][1].x, q[1] - lines[0][1].y) < 1e-4f);
  }
  EXPECT_TRUE(on_edge);
  EXPECT_NEAR(std::fabs(c.length), 10.0f * v.fit, 1e-4f);
}

TEST(View, Failures) {
  FakeAt at{90};
  struct Case {
    std::function<void()> call;
    int stop;
    const char* error;  // error and severity lines
  };
  const std::vector<Case> cases = {
      {[] { gk::VUANG(0.1f, 0.2f, -1); }, -1, " **QELM ERROR            11\n * SEVERITY               2\n"},
      {[] { gk::VUAND(10, 20, -0.5f); }, -1, " **QELM ERROR            11\n * SEVERITY               2\n"},
      {[] { gk::AXIS3(0); }, 1, " **QELM ERROR            11\n * SEVERITY               3\n"},
      {[] { gk::AXIS3(4); }, 1, " **QELM ERROR            11\n * SEVERITY               3\n"},
      {[] { gk::VUSCA(2, 0); }, 1, " **QELM ERROR            11\n * SEVERITY               3\n"},
      {[] { gk::VUSCA(0, 2); gk::M3TRN(); }, 1, " **QELM ERROR            75\n * SEVERITY               4\n"},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const auto o = run([&] {
      open_box();
      cases[k].call();
    });
    EXPECT_EQ(o.stop, cases[k].stop) << k;
    EXPECT_NE(o.out.find(cases[k].error), std::string::npos) << k << o.out;
  }
  // A negative viewing factor gives a parallel view.
  gk::surface3d::View v;
  run([&] {
    open_box();
    gk::VUAND(10, 20, -0.5f);
    v = gk::surface3d::view();
  });
  EXPECT_TRUE(v.parallel);
}

TEST(View, PlaneGridOnABoxAxisIsMisuse) {
  FakeAt at{90};
  // Labels and the title follow an axis of the box; grid lines across the
  // plane diagram do not, and end the program as any misuse.
  for (int iax : {1, 3}) {
    const auto o = run([&] {
      open_box();
      gk::AXIS3(iax);
      gk::AXALAB();
      gk::AXTIT("Height");
      gk::AXGRD(2, 1);
    });
    EXPECT_EQ(o.stop, 1) << iax;
    EXPECT_NE(o.out.find(" **QELM ERROR            63\n * SEVERITY               3\n"), std::string::npos) << o.out;
  }
}
