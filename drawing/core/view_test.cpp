// View control: fitting windows to viewports, viewing angles, zoom, pan and
// the refusals of illegal options.

#include <cmath>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/testing/drawing_test_support.h"
#include "graphics/kernel/transform/transform.h"

namespace gdrawing {
namespace {

using testing::has_line;
using testing::run;

// In the second case the scales are 0.05 and 0.1, so y grows to 1 / 0.05 = 20 and the depth with
// it. In the third they are 0.1 and 0.10005, too close to count.
TEST(WindowFitting, TheNarrowerSideOfTheWindowIsWidened) {
  struct Case {
    std::array<float, 4> viewport;
    std::array<float, 6> window, fitted;
  };
  const Case cases[] = {
      {{0, 1, 0, 0.5f}, {0, 10, 0, 10, 0, 10}, {-5, 15, 0, 10, -5, 15}},
      {{0, 0.5f, 0, 1}, {0, 10, 0, 10, 0, 10}, {0, 10, -5, 15, -5, 15}},
      // Scales that agree within 0.001 leave the window.
      {{0, 1, 0, 1.0005f}, {0, 10, 0, 10, 0, 10}, {0, 10, 0, 10, 0, 10}},
  };
  for (const Case& c : cases) {
    // A copy, because DWWSWI changes its window in place.
    std::array<float, 6> w = c.window;
    DWWSWI(c.viewport, w);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(w[k], c.fitted[k], 1e-4) << k;
  }
}

// Only the depth, 3 to 3, is empty here, which shows that x and y extents alone are not enough.
// The stop is caught by run and reported in o.stop.
TEST(WindowFitting, AWindowWithoutExtentStopsTheProgramWithItsValues) {
  testing::start_messages();
  std::array<float, 6> w = {0, 10, 0, 10, 3, 3};
  const std::array<float, 4> v = {0, 1, 0, 1};
  const auto o = run([&] { DWWSWI(v, w); });
  EXPECT_EQ(o.stop, 1);
  EXPECT_TRUE(has_line(o.out, "DWWSWI called with illegal window or viewport")) << o.out;
  EXPECT_TRUE(has_line(o.out, "         Window       Viewport")) << o.out;
  // Looks for the label only, so the layout of the number after it is not fixed by the test.
  EXPECT_NE(o.out.find(" Zup "), std::string::npos) << o.out;
}

TEST(ViewingDirection, AnglesOfTheDirection) {
  struct Case {
    std::array<float, 3> d;
    float az, ax;
  };
  // The third case shows that the azimuth is not wrapped after 90 is added: -90 becomes 270 and
  // then 360, not 0. In the last, y alone gives 90 + 90 = 180, and a drop of 1 over a run of 1
  // gives 45.
  const Case cases[] = {{{0, 0, 1}, 0, -90}, {{1, 0, 0}, 90, 0}, {{0, -1, 0}, 360, 0}, {{0, 0, 0}, 0, 0},
                        {{1, 1, 0}, 135, 0}, {{0, 1, -1}, 180, 45}};
  for (const Case& c : cases) {
    const auto a = detail::view_angles(c.d);
    EXPECT_NEAR(a[0], c.az, 1e-4);
    EXPECT_NEAR(a[1], c.ax, 1e-4);
  }
}

class View : public ::testing::Test {
 protected:
  // Leaves a display selected but no drawing begun, the state in which view changes are accepted.
  // The window is 10 units across a viewport 0.97 wide, so 0.097 on the screen is one unit.
  void SetUp() override {
    testing::start_messages();
    int32_t st = 0;
    run([&] { DWINIT("KELDAR", "1.0", "", 7, st); });
    ASSERT_EQ(st, 0);
    DWNDIS("2D", "PLAN", st);
    ASSERT_EQ(st, 0);
    // A square effective viewport (the viewport scale is 1 by 0.97).
    const std::array<float, 4> v = {0, 0.97f, 0, 1};
    DWSVPT("2D", "PLAN", v, st);
    const std::array<float, 6> w = {0, 10, 0, 10, 0, 10};
    DWSWIN("2D", "PLAN", w, st);
    DWSDIS("2D", "PLAN", st);
    ASSERT_EQ(st, 0);
  }
  // The stored window of the selected display, which zoom and pan write back; a refused call must
  // leave it equal.
  static std::array<float, 6> temp() {
    std::array<float, 6> w{};
    DWWIND("GETtemp", w);
    return w;
  }
};

TEST_F(View, ZoomingInOnAWideBoxGivesASquareWindowOfItsWidthCentredOnTheBox) {
  const std::array<float, 2> p1 = {0.1f, 0.2f}, p2 = {0.5f, 0.4f};
  // The model point under the middle of the box before the zoom.
  float wx = 0, wy = 0, wz = 0, ux = 0, uy = 0, uz = 0;
  // Has to be read before the zoom, which changes both the window and the transformation that
  // these two calls go through.
  gkernel::NDCWIN(0.3f, 0.3f, 0.5f, wx, wy, wz);
  gkernel::WINUSR(1, wx, wy, wz, ux, uy, uz);
  const auto o = run([&] { DWWZOM(1, p1, p2); });
  EXPECT_EQ(o.out, "");
  const auto w = temp();
  // The box is 0.4 by 0.2, about 4.12 by 2.06 in window units. The larger span is used for both
  // sides, and the square viewport needs no further widening.
  const float width = 0.4f / 0.97f * 10;
  EXPECT_NEAR(w[1] - w[0], width, 1e-3);
  EXPECT_NEAR(w[3] - w[2], width, 1e-3);
  // It now lies in the middle of the viewport.
  float u = 0, v = 0, d = 0;
  gkernel::USRWIN(ux, uy, uz, wx, wy, wz);
  gkernel::WINNDC(wx, wy, wz, u, v, d);
  // Half of the viewport's 0.97 in both directions.
  EXPECT_NEAR(u, 0.485f, 1e-4);
  EXPECT_NEAR(v, 0.485f, 1e-4);
}

// The first pair is 0.4 apart in y but only 0.0005 in x, about 0.0005 of the viewport and below
// the limit of 0.001, so one short side is enough to refuse. The second call uses points well
// apart, so that only the option can be the reason.
TEST_F(View, ZoomPointsTooCloseAndUnknownOptionsAreRefused) {
  const auto before = temp();
  const std::array<float, 2> p1 = {0.1f, 0.2f}, p2 = {0.1005f, 0.6f}, p3 = {0.6f, 0.6f};
  auto o = run([&] { DWWZOM(1, p1, p2); });
  EXPECT_TRUE(has_line(o.out, "Zoom points are too close to each other.")) << o.out;
  EXPECT_EQ(temp(), before);
  o = run([&] { DWWZOM(3, p1, p3); });
  EXPECT_TRUE(has_line(o.out, "Error detected in DWWZOM.")) << o.out;
  EXPECT_TRUE(has_line(o.out, "Unrecognized zoom option : 3")) << o.out;
  EXPECT_EQ(temp(), before);
}

// The second pan goes 0.097 to the right, one window unit, so the window goes from 0 to 10 to -1
// to 9. The y bounds stay because the picks share their y.
TEST_F(View, PanMovesTheWindowAgainstThePointsAndEqualPointsKeepIt) {
  const auto before = temp();
  const std::array<float, 2> a = {0.2f, 0.2f}, b = {0.2f, 0.2f}, c = {0.297f, 0.2f};
  DWWPAN(a, b);
  EXPECT_EQ(temp(), before);
  DWWPAN(a, c);
  const auto w = temp();
  EXPECT_NEAR(w[0], before[0] - 1.0f, 1e-3);
  EXPECT_NEAR(w[1], before[1] - 1.0f, 1e-3);
  EXPECT_FLOAT_EQ(w[2], before[2]);
}

TEST_F(View, UnknownRotationAndPositionOptionsAreRefused) {
  // The whole 4 by 4 transformation is compared exactly: both routines must refuse before any turn
  // or reset reaches the kernel.
  std::array<float, 16> before{}, after{};
  gkernel::SAVTRN(before);
  auto o = run([&] { DWSROT(9, 10.0f); });
  EXPECT_TRUE(has_line(o.out, "Error detected in DWSPOS.")) << o.out;
  EXPECT_TRUE(has_line(o.out, "Unrecognized rotation option :   9")) << o.out;
  const std::array<float, 3> d = {1, 0, 0};
  o = run([&] { DWSPOS(3, d); });
  EXPECT_TRUE(has_line(o.out, "Unrecognized position option :   3")) << o.out;
  gkernel::SAVTRN(after);
  EXPECT_EQ(before, after);
}

TEST_F(View, ViewChangesAreRefusedWithoutASelectedDisplay) {
  // Zero for type and slot stands for no selection, so the check for a selected display refuses
  // and names the routine that was called.
  detail::displayTable().selected_type = detail::displayTable().selected_slot = 0;
  const auto o = run([] { DWWFRA(); });
  EXPECT_TRUE(has_line(o.out, "Programming error using Ploven routine: DWWFRA")) << o.out;
  EXPECT_TRUE(has_line(o.out, "No display is currently selected")) << o.out;
}

}  // namespace
}  // namespace gdrawing
