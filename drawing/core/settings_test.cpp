// Loading the drawing settings from the settings dictionary.

#include <limits>

#include "drawing/core/drawing.h"
#include "drawing/graph/graph.h"
#include "drawing/core/state.h"
#include "drawing/testing/drawing_test_support.h"
#include "tabledb/settings/settings_test_support.h"

namespace gdrawing {
namespace {

using testing::run;

// Gives each test a settings dictionary and a started drawing system with one graph display. The
// tests store settings, call load() and look at the drawing state.
class DrawingSettings : public tabledb::testing_support::DictionaryTest {
 protected:
  // The base class prepares the dictionary first. DWNDIS then adds a graph display, which takes
  // slot 2 because slot 1 is the reserved one.
  void SetUp() override {
    DictionaryTest::SetUp();
    int32_t st = 0;
    run([&] {
      DWINIT("KELDAR", "1.0", "", 7, st);
      DWNDIS("GRAPH", "KELDAR GRAPH", st);
    });
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    // The database closed, so that the next test can open its own on the
    // same unit.
    int32_t e = 0;
    tabledb::DSDBFS(0, 0, e);
    EXPECT_EQ(e, 0);
    DictionaryTest::TearDown();
  }
  // The status of DAINIC is not looked at, since tests store the same key repeatedly. What counts
  // is that DACHIC then takes the value.
  static void setting(std::string_view key, int32_t v) {
    int32_t st = 0;
    tabledb::DAINIC(key, v, " ", st);
    ASSERT_TRUE(tabledb::DACHIC(key, v));
  }
  static void real_setting(std::string_view key, float v) {
    int32_t st = 0;
    tabledb::DAINRC(key, v, " ", st);
    ASSERT_TRUE(tabledb::DACHRC(key, v));
  }
  // st starts at 0 because DWSDEF only ever raises it to 1.
  static int32_t load() {
    int32_t st = 0;
    run([&] { DWSDEF(st); });
    return st;
  }
  // Returns a reference to the live state, so it shows the values of later loads too.
  static const detail::GraphOptions& graph(int32_t slot) { return detail::display(1, slot).graph; }
};

TEST_F(DrawingSettings, GridOptionOneMeansLineType3) {
  struct Case {
    int32_t value, grid;
  };
  // The cases share one dictionary, each replacing the value before. The last shows that a stored
  // 0 is applied and not taken for a missing setting.
  for (const Case c : {Case{1, 3}, Case{2, 2}, Case{3, 3}, Case{0, 0}}) {
    setting("DRAW GRID", c.value);
    EXPECT_EQ(load(), 0);
    // Every graph display, the reserved one included.
    EXPECT_EQ(graph(1).grid, c.grid) << c.value;
    EXPECT_EQ(graph(2).grid, c.grid) << c.value;
  }
}

TEST_F(DrawingSettings, FillKindsOfHistogramsBarsAndPies) {
  struct Case {
    int32_t value, kind;
  };
  // One negative value, zero and one positive value cover the three branches of the fill rule.
  for (const Case c : {Case{-5, 0}, Case{0, 2}, Case{7, 1}}) {
    setting("GRA HIS FILL", c.value);
    setting("GRA BAR FILL", c.value);
    setting("GRA PIE FILL", c.value);
    load();
    const auto& s = detail::drawingSettings();
    EXPECT_EQ(s.histogram_fill, c.kind) << c.value;
    EXPECT_EQ(s.bar_fill, c.kind) << c.value;
    EXPECT_EQ(s.pie_fill, c.kind) << c.value;
  }
}

TEST_F(DrawingSettings, AnEyePointAtTheOriginKeepsTheEyeVectors) {
  real_setting("DRAW EYE X", 0);
  real_setting("DRAW EYE Y", 0);
  real_setting("DRAW EYE Z", 0);
  load();
  // The squared length 0 is not above the limit, so the eye vector from the start of the drawing
  // remains.
  EXPECT_EQ(detail::display(3, 1).eye, (std::array<float, 3>{0.6f, -1.0f, 0.5f}));
  // Y and Z are still 0 in the dictionary, so the eye becomes (1, 0, 0), whose squared length 1 is
  // accepted.
  real_setting("DRAW EYE X", 1);
  load();
  // No model display was created here, yet slot 4 has the new eye, because the load writes all
  // model slots.
  EXPECT_EQ(detail::display(3, 4).eye, (std::array<float, 3>{1, 0, 0}));
  EXPECT_EQ(detail::display(2, 1).eye, (std::array<float, 3>{1, 0, 0}));
}

TEST_F(DrawingSettings, DeviceAndWindowErrorsAreWarningsAndTheRestIsRead) {
  // The left edge lies beyond the right one, so the window is refused as a whole, even though
  // bottom and top are in order.
  setting("DISP WI LEFT", 130);
  setting("DISP WI RIGH", 10);
  setting("DISP WI BOTT", 30);
  setting("DISP WI TOP ", 100);
  setting("DRAW FONT SZ", 1);
  detail::displayTable().drawing_type = 0;  // a drawing is open: no device change
  setting("DISP DESTINA", 1);
  int32_t st = 0;
  const auto o = run([&] { DWSDEF(st); });
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(testing::has_line(o.out, "WARNING: Display device setting is in error")) << o.out;
  EXPECT_TRUE(testing::has_line(o.out, "WARNING: Workstation-Window setting is in error")) << o.out;
  // The refused window leaves the one in force untouched.
  EXPECT_EQ(detail::drawingSettings().ws_window, (std::array<int32_t, 4>{50, 120, 30, 100}));
  // The size mode is read after both errors, so its new value shows that the load went on.
  EXPECT_EQ(detail::drawingSettings().size_mode, 1);
}

TEST_F(DrawingSettings, AFontTheKernelDoesNotKnowIsAWarningAndKeepsTheFont) {
  // A valid font is loaded first, so that keeping it can be told apart from falling back to a
  // default.
  setting("DRAW FONT", 3);
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(detail::display(1, 2).font, 3);
  // The nearest numbers outside the accepted range 0 to 127, one at each end.
  for (int32_t bad : {128, -1}) {
    setting("DRAW FONT", bad);
    int32_t st = 0;
    const auto o = run([&] { DWSDEF(st); });
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(testing::has_line(o.out, "WARNING: Font setting is in error: " + std::to_string(bad))) << o.out;
    EXPECT_EQ(detail::display(1, 2).font, 3);
  }
}

TEST_F(DrawingSettings, AxisLimitsTitlesAndPieOptions) {
  setting("GRA X FIX/FR", 1);
  real_setting("GRA X MIN", 2);
  real_setting("GRA X MAX", 12);
  setting("GRA Y LOGLIN", 2);
  // The number under this key must differ from 1, or the load would not read the text stored next.
  setting("GRA Z TITLE", 0);
  int32_t st = 0;
  tabledb::DAINTC("GRA Z TITLE", "Depth", " ", st);
  setting("GRA PIE LAB POS", 3);
  setting("GRA PIE LAB VIS", 1);
  load();
  const auto& g = graph(2);
  EXPECT_EQ(g.axes[0].limits, -1);
  // The third value is the step, (12 - 2) * 0.1 = 1.
  EXPECT_EQ(g.axes[0].range, (std::array<float, 3>{2, 12, 1}));
  EXPECT_EQ(g.axes[1].scale, -1);
  EXPECT_EQ(detail::trimmed(g.axes[2].title), "Depth");
  EXPECT_EQ(g.axes[2].title_lock, -1);
  // The X axis has no title setting, so its title stays as it was.
  EXPECT_EQ(detail::trimmed(g.axes[0].title), "X");
  // The stored position 3 counts from 1 and becomes option 2.
  EXPECT_EQ(g.pie_inside, 2);
  EXPECT_EQ(g.pie_labels, 0);
}

// Fixed limits stored by an older session that no axis can take are loaded
// as they are stored: the graph drawing reports them and takes the limits
// from the data (they are not turned into other fixed limits).
TEST_F(DrawingSettings, FixedLimitsNoAxisCanTakeAreLoadedAsStored) {
  struct Case {
    float least, greatest;
  };
  constexpr float inf = std::numeric_limits<float>::infinity();
  // The first pair is finite but reversed, and the other two have an infinite end, for which the
  // load sets the step to 0.
  for (const Case c : {Case{5, 1}, Case{-inf, inf}, Case{0, inf}}) {
    setting("GRA Y FIX/FR", 1);
    real_setting("GRA Y MIN", c.least);
    real_setting("GRA Y MAX", c.greatest);
    load();
    const auto& a = graph(2).axes[1];
    EXPECT_EQ(a.limits, -1);
    EXPECT_EQ(a.range[0], c.least);
    EXPECT_EQ(a.range[1], c.greatest);
    // The loaded limits must still be ones that the drawing refuses. Had the load repaired them,
    // they would pass as fixed limits nobody stored.
    EXPECT_FALSE(axis_limits_drawable(a.range[0], a.range[1])) << c.least << " " << c.greatest;
  }
}

}  // namespace
}  // namespace gdrawing
