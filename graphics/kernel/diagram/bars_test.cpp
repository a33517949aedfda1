#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

constexpr float U = 1.0e30f;

// A 0..10 by 0..1 diagram on the default page (0.15 to 0.85).
void diagram(float xmin = 0, float xmax = 10, float xstep = 2) {
  gk::NITDEV(90);
  gk::BGNPIC(1);
  gk::DEFAX(xmin, xmax, xstep, 1);
  gk::DEFAX(0, 1, 0.25f, 2);
  fake().clear();
}

Path drawn(const std::function<void()>& draw, int* stop = nullptr) {
  FakeAt at{90};
  Path p;
  const auto o = run([&] {
    diagram();
    draw();
    p = path();
    gk::RLSDEV(90);
  });
  if (stop) *stop = o.stop;
  return p;
}

}  // namespace

TEST(Bars, Outlines) {
  const std::vector<float> x = {5}, a = {0}, b = {0.5f};
  // Upright bar at 5 (page 0.5), 2 data units wide (0.14), from 0 to 0.5.
  const Path upright = {"m 0.5700 0.1500", "d 0.4300 0.1500", "d 0.4300 0.5000", "d 0.5700 0.5000",
                        "d 0.5700 0.1500"};
  struct Case {
    std::function<void()> draw;
    Path expected;
  };
  const std::vector<Case> cases = {
      {[&] { gk::PLOBAR(x, a, b, 1, 2, 1); }, upright},
      {[&] { gk::HACBAR(x, a, b, 1, 2, -1, 1); }, upright},
      // Upper below lower: the same rectangle, drawn from the other end.
      {[&] { gk::PLOBAR(x, b, a, 1, 2, 1); },
       {"m 0.5700 0.5000", "d 0.4300 0.5000", "d 0.4300 0.1500", "d 0.5700 0.1500", "d 0.5700 0.5000"}},
      // An undefined value skips that bar only.
      {[&] {
         const std::vector<float> xs = {5, 8}, as = {0, U}, bs = {0.5f, 1};
         gk::PLOBAR(xs, as, bs, 2, 2, 1);
       },
       upright},
      // Horizontal bar: position 0.5 on axis 2 (page 0.5), 0.2 wide (0.14).
      {[] {
         const std::vector<float> p = {0.5f}, lo = {0}, hi = {5};
         gk::PLOBAR(p, lo, hi, 1, 0.2f, 2);
       },
       {"m 0.5000 0.4300", "d 0.1500 0.4300", "d 0.1500 0.5700", "d 0.5000 0.5700", "d 0.5000 0.4300"}},
  };
  for (const Case& c : cases) EXPECT_EQ(drawn(c.draw), c.expected);
}

// Hatch lines of a horizontal bar at 0 degrees run at 90 degrees.
TEST(Bars, HatchTurnsWithTheBar) {
  const std::vector<float> p = {0.5f}, lo = {0}, hi = {5};
  const Path h = drawn([&] { gk::HACBAR(p, lo, hi, 1, 0.2f, 0, 2); });
  ASSERT_GT(h.size(), 5u);
  // Every hatch line (all but the closing outline) keeps its x.
  for (std::size_t i = 0; i + 5 < h.size(); i += 2) EXPECT_EQ(h[i].substr(2, 6), h[i + 1].substr(2, 6)) << h[i];
  const std::vector<float> x = {5}, a = {0}, b = {0.5f};
  const Path v = drawn([&] { gk::HACBAR(x, a, b, 1, 2, 0, 1); });
  for (std::size_t i = 0; i + 5 < v.size(); i += 2) EXPECT_EQ(v[i].substr(9), v[i + 1].substr(9)) << v[i];
}

TEST(Bars, Filled) {
  const std::vector<float> x = {5}, a = {0}, b = {0.5f};
  struct Case {
    int32_t icol;
    std::size_t outline_points;
  };
  // Fill index 1 has no outline; others are outlined; indices above 127
  // are folded and never end the program.
  const std::vector<Case> cases = {{1, 0}, {3, 5}, {200, 5}, {8191, 5}};
  for (const Case& c : cases) {
    int stop = 0;
    const Path p = drawn([&] { gk::FILBAR(x, a, b, 1, 2, c.icol, 1); }, &stop);
    EXPECT_EQ(stop, -1) << c.icol;
    std::size_t tail = 0;
    if (p.size() >= 5 && p[p.size() - 5] == "m 0.5700 0.1500") tail = 5;
    EXPECT_EQ(tail, c.outline_points) << c.icol;
  }
}

TEST(Bars, FillIndexFolding) {
  struct Case {
    int32_t in, out;
  };
  const std::vector<Case> cases = {{1, 1}, {127, 127}, {128, 8}, {131, 3}, {8191, 7}};
  for (const Case& c : cases) EXPECT_EQ(gk::diagram::fill_index(c.in), c.out) << c.in;
}

TEST(Bars, ReversedAxisCoversTheSameRectangle) {
  FakeAt at{90};
  Path fwd, back;
  const std::vector<float> x = {5}, a = {0}, b = {0.5f};
  run([&] {
    diagram(10, 0, -2);
    gk::PLOBAR(x, a, b, 1, 2, 1);
    back = path();
    gk::RLSDEV(90);
  });
  fwd = drawn([&] { gk::PLOBAR(x, a, b, 1, 2, 1); });
  ASSERT_EQ(back.size(), 5u);
  // Same corners: x exchanged because w is negative.
  EXPECT_EQ(back[1].substr(2), fwd[0].substr(2));
  EXPECT_EQ(back[0].substr(2), fwd[1].substr(2));
}

TEST(Bars, ArgumentsOutOfRange) {
  const std::vector<float> x = {5}, a = {0}, b = {0.5f};
  struct Case {
    std::function<void()> draw;
  };
  const std::vector<Case> cases = {
      {[&] { gk::HACBAR(x, a, b, 101, 2, 0, 1); }},
      {[&] { gk::FILBAR(x, a, b, 1, 2, 8192, 1); }},
      {[&] { gk::FILBAR(x, a, b, 1, 2, 0, 1); }},
      {[&] { gk::PLOBAR(x, a, b, 1, 2, 3); }},
  };
  for (const Case& c : cases) {
    int stop = 0;
    drawn(c.draw, &stop);
    EXPECT_EQ(stop, 1);
  }
}
