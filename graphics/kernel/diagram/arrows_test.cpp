#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/path_trace.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::diagram::testing::Path;
using gk::diagram::testing::path;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::run;

namespace {

Path arrow(float xt, float yt, float xh, float yh, float head, float width, bool filled) {
  FakeAt at{90};
  Path p;
  const auto o = run([&] {
    gk::NITDEV(90);
    gk::BGNPIC(1);
    gk::CSIZES(0.01f, 0.02f);
    fake().clear();
    gk::PLARRW(xt, yt, xh, yh, head, width, filled);
    p = path();
    gk::RLSDEV(90);
  });
  EXPECT_EQ(o.stop, -1) << o.out;
  return p;
}

}  // namespace

TEST(Arrows, Shapes) {
  struct Case {
    float xt, yt, xh, yh, head, width;
    Path expected;
  };
  const std::vector<Case> cases = {
      // Head 2 character heights (0.04) long, 0.02 wide; then the shaft.
      {0.1f, 0.5f, 0.5f, 0.5f, 2, 0.5f,
       {"m 0.5000 0.5000", "d 0.4600 0.4900", "d 0.4600 0.5100", "d 0.5000 0.5000", "m 0.4600 0.5000",
        "d 0.1000 0.5000"}},
      // Shorter than its head: a head only, its base at the tail.
      {0.5f, 0.5f, 0.52f, 0.5f, 2, 0.5f,
       {"m 0.5200 0.5000", "d 0.5000 0.4950", "d 0.5000 0.5050", "d 0.5200 0.5000"}},
  };
  for (const Case& c : cases) EXPECT_EQ(arrow(c.xt, c.yt, c.xh, c.yh, c.head, c.width, false), c.expected);
  // A zero-length arrow draws without dividing by zero.
  const Path zero = arrow(0.5f, 0.5f, 0.5f, 0.5f, 2, 0.5f, false);
  for (const auto& s : zero) EXPECT_EQ(s.find("nan"), std::string::npos) << s;
}

TEST(Arrows, FilledHeadHasStrokes) {
  const Path outline = arrow(0.1f, 0.5f, 0.5f, 0.5f, 2, 0.5f, false);
  const Path filled = arrow(0.1f, 0.5f, 0.5f, 0.5f, 2, 0.5f, true);
  // The fake's millimetre is 0.001 page units: strokes 0.0003 apart over
  // the head's width of 0.02 give 66 strokes.
  ASSERT_GT(filled.size(), outline.size());
  EXPECT_EQ((filled.size() - outline.size()) / 2, 66u);
  EXPECT_TRUE(std::equal(outline.begin(), outline.end(), filled.end() - static_cast<long>(outline.size())));
}

TEST(ArcPolygons, PointCounts) {
  const float pi = std::numbers::pi_v<float>;
  struct Case {
    float sweep;
    int32_t per_circle, maxp, points;
  };
  const std::vector<Case> cases = {
      {pi, 72, 100, 37},       // a half circle: 36 arc points and the centre
      {2 * pi, 72, 100, 73},   // a full circle at 72
      {2 * pi, 100, 80, 80},   // capacity 80: 79 arc points
      {0.001f, 72, 100, 4},    // at least 3 arc points
      {-pi / 2, 72, 100, 19},  // clockwise quarter
  };
  for (const Case& c : cases) {
    std::vector<float> x(static_cast<std::size_t>(c.maxp)), y(static_cast<std::size_t>(c.maxp));
    const int32_t n = gk::diagram::arc_polygon(1, 2, 0.5f, 0, c.sweep, c.maxp, x, y, c.per_circle);
    ASSERT_EQ(n, c.points) << c.sweep;
    EXPECT_FLOAT_EQ(x[0], 1.5f);
    EXPECT_FLOAT_EQ(x[static_cast<std::size_t>(n - 1)], 1);  // the centre last
    EXPECT_FLOAT_EQ(y[static_cast<std::size_t>(n - 1)], 2);
    const float end = c.sweep;
    EXPECT_NEAR(x[static_cast<std::size_t>(n - 2)], 1 + 0.5f * std::cos(end), 1e-5f);
    EXPECT_NEAR(y[static_cast<std::size_t>(n - 2)], 2 + 0.5f * std::sin(end), 1e-5f);
  }
}

// Without a kernel resolution the chord tolerance of the window decides:
// 30 x 1.0E-5 of the window width.
TEST(ArcPolygons, ResolutionFromTheWindow) {
  const float r = 0.25f, t = 30 * 1.0e-5f;
  const float b = std::sqrt((2 * r - t) * t) / (r - t);
  const int32_t expected = static_cast<int32_t>(std::numbers::pi_v<float> / std::atan(b) + 0.9999f);
  EXPECT_EQ(gk::diagram::circle_points(r), expected);
  // A tiny radius needs no more than the minimum of 7.
  EXPECT_EQ(gk::diagram::circle_points(1.0e-4f), 7);
  std::vector<float> x(200), y(200);
  const int32_t n = gk::ARCPOL(0, 0, r, 0, std::numbers::pi_v<float>, 200, x, y);
  EXPECT_EQ(n, static_cast<int32_t>(std::numbers::pi_v<float> * static_cast<float>(expected) / 6.2832f + 0.99999f) + 1);
}
