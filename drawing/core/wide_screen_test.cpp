// A window screen wider or higher than square: the whole of it is drawn in,
// a picture keeps its aspect in the middle, characters keep their shape,
// the strip and the frame span the page, a zoom's picks are points of the
// drawn viewport, and the windows kept do not grow or shrink from one shape
// of the screen to another.

#include <cmath>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/testing/drawing_test_support.h"
#include "graphics/kernel/transform/transform.h"

namespace gdrawing {
namespace {

using testing::run;

constexpr int32_t kScreen = 72;

// The window screen as a fake driver whose window is `across` by `up`
// units of its shorter side (the screen's device data).
class WideScreen : public ::testing::Test {
 protected:
  gkernel::testing::FakeAt at_{kScreen};
  float across_ = 1.0f, up_ = 1.0f;
  void SetUp() override {
    gkernel::testing::fake().on_request = [this](gkernel::DeviceControlBlock& req, gkernel::PictureCodeArea& blk) {
      if ((req.op() & 255) != gkernel::kReqData) return;
      blk.set_real(1, across_);
      blk.set_real(2, up_);
    };
    testing::start_messages();
  }
  void TearDown() override { gkernel::testing::fake().on_request = nullptr; }
  void shape(float across, float up) { across_ = across, up_ = up; }
  // A drawing of the display begun; the caller ends it.
  void begin(std::string_view type, std::string_view name) {
    int32_t st = 0;
    const auto o = run([&] {
      DWBDRW(st);
      if (st == 0) DWBDIS(type, name, st);
    });
    ASSERT_EQ(st, 0) << o.out;
  }
  static void end() {
    int32_t st = 0;
    run([&] {
      DWEDIS(st);
      DWEDRW(st);
    });
  }
  static std::array<float, 2> ndc(float x, float y) {
    float u = 0, v = 0, w = 0;
    gkernel::WINNDC(x, y, 0, u, v, w);
    return {u, v};
  }
};

// One display drawn by turns on screens of three shapes: the kernel's
// window is the kept one widened by the screen's aspect about its middle,
// which lies in the middle of the screen; one unit of the window is as
// long across as up; the characters are as large in the window on every
// shape; the kept window is the same after each drawing.
TEST_F(WideScreen, APictureKeepsItsAspectInTheMiddleAndTheKeptWindowItsSize) {
  ASSERT_EQ(testing::start_drawing("3D", "MODEL", kScreen, false), 0);
  end();
  struct Case {
    float across, up;
    std::array<float, 4> window;  // the kernel's, x and y
  };
  const Case cases[] = {{1.5f, 1.0f, {-1.5f, 1.5f, -1, 1}},
                        {1.0f, 1.0f, {-1, 1, -1, 1}},
                        {1.5f, 1.0f, {-1.5f, 1.5f, -1, 1}},
                        {1.0f, 1.25f, {-1, 1, -1.25f, 1.25f}}};
  float char_width = 0, char_height = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.across) + " by " + std::to_string(c.up));
    shape(c.across, c.up);
    begin("3D", "MODEL");
    const detail::DWDTAB& t = detail::displayTable();
    EXPECT_EQ(t.device_viewport, (detail::Viewport{0, c.across, 0, c.up}));
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(t.current_window[k], c.window[k], 1e-5) << k;
    const auto middle = ndc(0, 0), corner = ndc(1, 1);
    EXPECT_NEAR(middle[0], c.across / 2, 1e-5);
    EXPECT_NEAR(middle[1], c.up / 2, 1e-5);
    EXPECT_NEAR(corner[0] - middle[0], corner[1] - middle[1], 1e-5);
    if (char_width == 0) char_width = t.char_width, char_height = t.char_height;
    EXPECT_NEAR(t.char_width, char_width, 1e-6);
    EXPECT_NEAR(t.char_height, char_height, 1e-6);
    end();
    std::array<float, 6> kept{};
    DWWIND("GETtemp", kept);
    EXPECT_EQ(kept, (detail::Window{-1, 1, -1, 1, -1, 1}));
  }
}

// The identification strip and the frame of a wide screen's page reach
// from its left edge to its right edge.
TEST_F(WideScreen, TheStripAndTheFrameSpanThePage) {
  int32_t st = 0;
  run([&] { DWINIT("KELDAR", "1.0", "ORVEL PROG VERS DATE", 7, st); });
  ASSERT_EQ(st, 0);
  shape(1.6f, 1.0f);
  run([&] { DWSDEV(kScreen, st); });
  ASSERT_EQ(st, 0);
  gkernel::testing::fake().clear();
  run([&] {
    DWBDRW(st);
    if (st == 0) DWEDRW(st);
  });
  ASSERT_EQ(st, 0);
  // The reserved display's window, as the strip and the frame were drawn in.
  const detail::Window& w = detail::displayTable().current_window;
  EXPECT_NEAR(w[0], -0.3f, 1e-5);
  EXPECT_NEAR(w[1], 1.3f, 1e-5);
  // The strip's line runs from the page's left edge to its right edge
  // below its texts, which begin a character from the left edge and end
  // (the date) within two characters of the right one. The lines come to
  // the device as moves (kind 1) and draws (kind 3) in window coordinates.
  struct End {
    bool draw;
    float x, y;
  };
  std::vector<End> ends;
  for (const gkernel::testing::Block& b : gkernel::testing::fake().blocks_of(5))
    if (b.operands.size() >= 2) ends.push_back({b.kind() == 3, b.real(1), b.real(2)});
  const float cw = detail::displayTable().char_width;
  float line_y = -1.0f;
  for (std::size_t k = 1; k < ends.size(); ++k)
    if (ends[k].draw && ends[k].y == ends[k - 1].y && ends[k].y > 0.8f && ends[k].y < 1.0f &&
        std::fabs(ends[k - 1].x - w[0]) < 1e-5f && std::fabs(ends[k].x - w[1]) < 1e-5f)
      line_y = ends[k].y;
  ASSERT_GT(line_y, 0.0f) << "no strip line across the page";
  float least = 1e9f, most = -1e9f;
  for (const End& e : ends)
    if (e.y > line_y && e.y < 1.0f) least = std::min(least, e.x), most = std::max(most, e.x);
  EXPECT_GE(least, w[0] + cw * 0.9f);
  EXPECT_LE(least, w[0] + cw * 1.5f);
  EXPECT_LE(most, w[1] - cw);
  EXPECT_GE(most, w[1] - 2.5f * cw);
}

// A zoom on a wide screen takes its picks as points of the screen: the
// model point under the middle of the picked box comes to the middle of
// the screen, and the kept window is as high as the box and as wide (the
// screen widens it again when drawing).
TEST_F(WideScreen, AZoomTakesItsPicksOnTheScreenAndKeepsASquareWindow) {
  ASSERT_EQ(testing::start_drawing("2D", "PLAN", kScreen, false), 0);
  end();
  shape(1.5f, 1.0f);
  begin("2D", "PLAN");
  end();
  int32_t st = 0;
  DWSDIS("2D", "PLAN", st);
  ASSERT_EQ(st, 0);
  // The box from (0.9, 0.3) to (1.3, 0.7): the kernel's window maps the
  // screen's 0 to 1.5 across onto -1.5 to 1.5.
  const std::array<float, 2> p1 = {0.9f, 0.3f}, p2 = {1.3f, 0.7f};
  float wx = 0, wy = 0, wz = 0, ux = 0, uy = 0, uz = 0;
  gkernel::NDCWIN(1.1f, 0.5f, 0.5f, wx, wy, wz);
  gkernel::WINUSR(1, wx, wy, wz, ux, uy, uz);
  EXPECT_NEAR(wx, 0.7f, 1e-4);
  const auto o = run([&] { DWWZOM(1, p1, p2); });
  EXPECT_EQ(o.out, "");
  std::array<float, 6> kept{};
  DWWIND("GETtemp", kept);
  EXPECT_NEAR(kept[1] - kept[0], 0.8f, 1e-4);
  EXPECT_NEAR(kept[3] - kept[2], 0.8f, 1e-4);
  gkernel::USRWIN(ux, uy, uz, wx, wy, wz);
  const auto at = ndc(wx, wy);
  EXPECT_NEAR(at[0], 0.75f, 1e-4);
  EXPECT_NEAR(at[1], 0.5f, 1e-4);
}

}  // namespace
}  // namespace gdrawing
