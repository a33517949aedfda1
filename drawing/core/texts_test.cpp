// Character sizes, text lines, the text angle along a segment and the
// escape character.

#include <cmath>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/plot/plot.h"
#include "drawing/testing/drawing_test_support.h"
#include "graphics/kernel/transform/transform.h"
#include "platform/sys/test_dir.h"

namespace gdrawing {
namespace {

using testing::has_line;
using testing::run;

TEST(TextAngle, SegmentsGiveAnglesFromMinus90To90) {
  struct Case {
    float dx, dy, angle;
  };
  // Vertical segments either way give 90 (no division by a zero run).
  const Case cases[] = {{1, 1, 45},   {-1, -1, 45},  {0, 1, 90},  {0, -1, 90}, {1, 0, 0},
                        {-1, 0, 0},   {1, -1, -45},  {-1, 1, -45}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(detail::segment_angle(c.dx, c.dy), c.angle, 1e-4) << c.dx << " " << c.dy;
}

class Texts : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_messages();
    ASSERT_EQ(testing::start_drawing("2D", "PLAN"), 0);
  }
};

TEST_F(Texts, RelativeSizesMultiplyAndAnAbsoluteSizeStartsAfresh) {
  const auto& t = detail::displayTable();
  const float w = t.char_width, h = t.char_height;
  ASSERT_GT(w, 0);
  DWSCHS("RELATIVE", 2.0f);
  EXPECT_FLOAT_EQ(t.char_width, 2 * w);
  DWSCHS("r", 0.5f);
  EXPECT_FLOAT_EQ(t.char_width, w);
  EXPECT_FLOAT_EQ(t.char_height, h);
  DWSCHS("RELATIVE", 3.0f);
  DWSCHS("ABSOLUTE", 1.0f);
  EXPECT_FLOAT_EQ(t.char_width, w);
  const auto o = run([] { DWSCHS("BIGGER", 2.0f); });
  EXPECT_NE(o.out.find("DWSCHS called with illegal OPTION: BIGGER and factor:"), std::string::npos) << o.out;
  EXPECT_FLOAT_EQ(t.char_width, w);
}

TEST_F(Texts, TextLinesNeedATextAndTheAngleNeedsTextAlongLine) {
  int32_t st = 0;
  DWDTXL(0, 0, 0, 0, {}, 0, st);
  EXPECT_EQ(st, -1);
  const std::array<std::string, 2> lines = {"A", "B"};
  DWDTXL(0, 0, 0, 0, lines, 2, st);
  EXPECT_EQ(st, 0);
  const std::array<float, 6> seg = {0, 0, 0, 0, 1, 0};
  float angle = 7;
  DWSTAN(seg, 0, angle, 0, 0, 1);
  EXPECT_FLOAT_EQ(angle, 7);  // text-along-line is off
  DWSTAL(5);
  EXPECT_EQ(detail::textSettings().along_line, 0);
  DWSTAL(1);
  DWSTAN(seg, 0, angle, 0.5f, 0, 1);
  float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  gkernel::USRWIN(0, 0, 0, x1, y1, z1);
  gkernel::USRWIN(0, 1, 0, x2, y2, z2);
  EXPECT_NEAR(angle, detail::segment_angle(x2 - x1, y2 - y1), 1e-3);
  EXPECT_GE(angle, -90);
  EXPECT_LE(angle, 90);
  angle = 30;
  DWSTAN(seg, 1, angle, 0.5f, 0, 2);
  EXPECT_FLOAT_EQ(detail::textSettings().angle, 30);
  EXPECT_EQ(detail::textSettings().justification_set, 2);
}

TEST_F(Texts, TheTextBoxStaysInsideTheWindowAndLeavesTheExtent) {
  const auto& t = detail::displayTable();
  const std::array<std::string, 3> lines = {"MODEL TOP", "LOADSET WAVES", ""};
  struct Case {
    float fx, fy;
  };
  for (const Case c : {Case{0.99f, 0.01f}, Case{0.05f, 0.95f}, Case{-3, 7}}) {
    int32_t st = 9;
    const int32_t before = detail::drawnExtent().all_count;
    detail::objectStore().hidden = -1;  // collects the box so that it can be measured
    DWDMON(c.fx, c.fy, 3, lines, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(detail::drawnExtent().all_count, before);
    ASSERT_EQ(detail::objectStore().records.size(), 1u);
    const auto& box = detail::objectStore().records[0];
    EXPECT_EQ(box.fill, 1001);
    std::array<float, 4> lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& p : box.points) {
      const auto w = detail::user_to_window(p);
      for (std::size_t a = 0; a < 2; ++a) lo[a] = std::min(lo[a], w[a]), hi[a] = std::max(hi[a], w[a]);
    }
    const auto& win = t.current_window;
    EXPECT_LE(hi[0], win[1] + 1e-4f) << c.fx;
    EXPECT_GE(lo[1], win[2] - 1e-4f) << c.fy;
    EXPECT_NEAR(hi[0] - lo[0], 15 * t.char_width, 1e-4);  // the longest line and two
    EXPECT_NEAR(hi[1] - lo[1], 3.5f * t.char_height, 1e-4);
    detail::objectStore().records.clear();
    detail::objectStore().keys.clear();
    detail::objectStore().pointers.clear();
  }
  detail::objectStore().hidden = 0;
  int32_t st = 9;
  const std::array<std::string, 1> blank = {"   "};
  DWDMON(0.5f, 0.5f, 1, blank, st);
  EXPECT_EQ(st, 0);
}

// The character height of the display being drawn in normalised device
// units.
float char_height_ndc() {
  float x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0, u = 0, v0 = 0, v1 = 0, w = 0;
  gkernel::BGNTRN();
  gkernel::IDEN();
  gkernel::USRWIN(0, 0, 0, x0, y0, z0);
  gkernel::USRWIN(0, detail::displayTable().char_height, 0, x1, y1, z1);
  gkernel::ENDTRN();
  gkernel::WINNDC(x0, y0, z0, u, v0, w);
  gkernel::WINNDC(x1, y1, z1, u, v1, w);
  return std::fabs(v1 - v0);
}

// Texts on the window screen are never smaller than a legible height in the
// screen's pixels; a screen that gives no pixel size, or a large one, keeps
// the size of the viewport (1/50 of its height), and so does any other
// device.
TEST(ScreenCharacters, AreAtLeastLegibleOnTheWindowScreenOnly) {
  struct Case {
    int32_t device;
    float pixels_across;  // of the graphics area; 0: the device reports none
    bool enlarged;
  };
  // The kernel opens each device once: the cases of one device follow each
  // other and the size is set anew for each.
  const Case cases[] = {{13, 200, false}, {72, 200, true}, {72, 120, true}, {72, 4000, false}, {72, 0, false}};
  platform::sys::testing::TestDir dir;
  gkernel::testing::FakeAt at{72, 13};
  float pixel = 1.0f;
  gkernel::testing::fake().on_request = [&](gkernel::DeviceControlBlock& req, gkernel::PictureCodeArea& blk) {
    if ((req.op() & 255) == gkernel::kReqData && pixel < 1.0f) blk.set_real(5, pixel);
  };
  int32_t open = 0;
  for (const Case& c : cases) {
    pixel = c.pixels_across > 0 ? 1.0f / (c.pixels_across + 0.1f) : 1.0f;
    if (c.device != open) {
      testing::start_messages();
      int32_t st = 0;
      const auto o = run([&] {
        DWINIT("KELDAR", "1.0", "", 7, st);
        if (st == 0) DWNDIS("2D", "PLAN", st);
        if (st == 0) DWSDEV(c.device, st);
        // A plot file goes to the test's own folder.
        detail::drawingSettings().prefix = detail::padded(dir.path() + "/", 72);
        if (st == 0) DWBDRW(st);
        if (st == 0) DWBDIS("2D", "PLAN", st);
      });
      ASSERT_EQ(st, 0) << c.device << o.out;
      open = c.device;
    }
    DWSCHS("ABSOLUTE", 1.0f);
    const auto& t = detail::displayTable();
    const float ndc = char_height_ndc(), viewport = t.current_viewport[3] - t.current_viewport[2];
    if (c.enlarged)
      EXPECT_NEAR(ndc / pixel, 16.0f, 0.01f) << c.device << " " << c.pixels_across;
    else
      EXPECT_NEAR(ndc / viewport, 0.02f, 1e-5f) << c.device << " " << c.pixels_across;
    // Relative sizes still multiply from the size in force.
    const float w = t.char_width, h = t.char_height;
    DWSCHS("RELATIVE", 2.0f);
    EXPECT_FLOAT_EQ(t.char_height, 2 * h);
    DWSCHS("RELATIVE", 0.5f);
    EXPECT_FLOAT_EQ(t.char_width, w);
    EXPECT_FLOAT_EQ(t.char_height, h);
  }
  gkernel::testing::fake().on_request = nullptr;
}

TEST(TextBox, NeedsADisplayBeingDrawn) {
  testing::start_messages();
  int32_t st = 0;
  run([&] { DWINIT("KELDAR", "1.0", "", 7, st); });
  const std::array<std::string, 1> lines = {"A"};
  const auto o = run([&] { DWDMON(0.5f, 0.5f, 1, lines, st); });
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(has_line(o.out, "A display is not being drawn")) << o.out;
}

TEST(EscapeCharacter, GetPutAndUnknownOptions) {
  testing::start_messages();
  int32_t st = 0;
  run([&] { DWINIT("KELDAR", "1.0", "", 7, st); });
  char c = ' ';
  DWOESC("GET", c);
  EXPECT_EQ(c, '@');
  c = '#';
  DWOESC("p", c);
  c = ' ';
  DWOESC("g", c);
  EXPECT_EQ(c, '#');
  const auto o = run([&] { DWOESC("SWAP", c); });
  EXPECT_TRUE(has_line(o.out, "DWOESC called with unimplemented option: SWAP")) << o.out;
}

}  // namespace
}  // namespace gdrawing
