// The options of a graph display and the element factors.

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/graph/graph.h"
#include "drawing/testing/drawing_test_support.h"

namespace gdrawing {
namespace {

using testing::has_line;
using testing::run;

// Each test starts from a fresh message log and a selected GRAPH display; the tests then add
// curves and read back what was stored.
class GraphOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_messages();
    int32_t st = 0;
    run([&] {
      DWINIT("KELDAR", "1.0", "", 7, st);
      DWNDIS("GRAPH", "KELDAR GRAPH", st);
      DWSDIS("GRAPH", "KELDAR GRAPH", st);
    });
    ASSERT_EQ(st, 0);
  }
  // Stores one two-value vector and makes a curve that uses it for both X and Y. Starting x at 0
  // makes DWVPUT create a new vector, and the two -1 arguments leave Z and the label unset. The
  // result is the curve number, which is also the highest number in the table at that moment.
  static int32_t curve() {
    int32_t n = 0, st = 0, x = 0;
    const std::array<float, 2> v = {1, 2};
    DWVPUT(x, 2, v, st);
    DWVCRV(x, x, -1, -1, "", n, st);
    return n;
  }
  // Reads the stored options directly, so a test can check the state itself and not only what a
  // GET call returns.
  static const detail::GraphOptions& g() { return detail::display(1, 2).graph; }
};

TEST_F(GraphOptions, AddingCurvesUpToFifty) {
  const int32_t n = curve();
  int32_t st = 0;
  // The same curve is added fifty times, so the limit counts additions and not distinct curves.
  for (int k = 0; k < 50; ++k) {
    DWOCUR("ADD", n, "Points", st);
    ASSERT_EQ(st, 0);
  }
  DWOCUR("ADD", n, "Points", st);
  EXPECT_EQ(st, 1);
  // The display is still full here, yet the answer is 2 and not 1: an unknown curve number is
  // reported ahead of a full display.
  DWOCUR("ADD", n + 1, "Points", st);
  EXPECT_EQ(st, 2);
  DWOCUR("ADD", -1, "Points", st);
  EXPECT_EQ(st, 2);
  // With no display type selected the status becomes 3, although the display is full and the curve
  // exists.
  detail::displayTable().selected_type = 0;
  run([&] { DWOCUR("ADD", n, "Points", st); });
  EXPECT_EQ(st, 3);
}

TEST_F(GraphOptions, CurveTypesSetTheFillDefaults) {
  auto& s = detail::drawingSettings();
  // The two settings differ, so a curve type that took its fill from the wrong one would fail.
  // Contour uses neither and gets -1.
  s.histogram_fill = 2;
  s.pie_fill = 1;
  struct Case {
    std::string_view type;
    int32_t code, fill;
  };
  for (const Case c : {Case{"hist", 2, 2}, Case{"Pie2D", 5, 1}, Case{"Contour", 12, -1}}) {
    const int32_t n = curve();
    int32_t st = 0;
    DWOCUR("ADD", n, c.type, st);
    // A new curve goes to the end of the display's list, so its index is the count less one.
    const std::size_t p = static_cast<std::size_t>(g().curve_count - 1);
    EXPECT_EQ(g().kind[p], c.code) << c.type;
    EXPECT_EQ(g().fill[p], c.fill) << c.type;
    std::string name(12, ' ');
    DWOCTY("GET", n, name);
    EXPECT_EQ(detail::trimmed(name), detail::trimmed(std::string(c.type == "hist" ? "Histogram" : c.type)));
  }
  // The curve is first added with a legal type, so the PUT has something to act on and the message
  // can only come from the type name.
  std::string bad = "Spiral";
  const int32_t n = curve();
  int32_t st = 0;
  DWOCUR("ADD", n, "Points", st);
  const auto o = run([&] { DWOCTY("PUT", n, bad); });
  EXPECT_TRUE(has_line(o.out, "DWOCTY called with illegal curve type: Spiral")) << o.out;
}

TEST_F(GraphOptions, LockedAxisTitlesAndScales) {
  std::string t = "Period";
  // While the title is locked, a PUT is ignored and GET still returns the earlier title "X". After
  // "U" the same PUT takes effect.
  DWOATI("L", "X", t);
  DWOATI("PUT", "X", t);
  std::string got(60, ' ');
  DWOATI("GET", "X", got);
  EXPECT_EQ(detail::trimmed(got), "X");
  DWOATI("U", "X", t);
  DWOATI("PUT", "X", t);
  DWOATI("GET", "X", got);
  EXPECT_EQ(detail::trimmed(got), "Period");
  struct Case {
    std::string_view scale, got;
  };
  // Short and mixed-case spellings are accepted, but GET returns the full name: "lin" becomes
  // LINEAR and "Lg" becomes LOG.
  for (const Case c : {Case{"lin", "LINEAR"}, Case{"Lg", "LOG"}, Case{"LOG", "LOG"}, Case{"LINEAR", "LINEAR"}}) {
    std::string s(c.scale), out(6, ' ');
    DWOASP("PUT", "Y", s);
    DWOASP("GET", "Y", out);
    EXPECT_EQ(detail::trimmed(out), c.got) << c.scale;
  }
}

TEST_F(GraphOptions, NoteTextsContourLevelsAndAdjustMode) {
  // 25 texts are offered and 20 are kept.
  std::vector<std::string> texts(25, "NOTE");
  int32_t n = 25;
  DWOPTX("PUT", n, texts);
  EXPECT_EQ(g().note_count, 20);
  std::vector<std::string> out(5);
  n = 5;
  DWOPTX("GET", n, out);
  EXPECT_EQ(n, 5);
  float lo = 0, hi = 1, step = 0.1f;
  auto o = run([&] { DWOCON("PUT", lo, hi, step); });
  EXPECT_TRUE(has_line(o.out, "DWOCON called while no curve is active. Setting of contour levels ignored.")) << o.out;
  const int32_t first = curve(), second = curve();
  int32_t st = 0;
  DWOCUR("ADD", first, "Contour", st);
  DWOCUR("ADD", second, "Contour", st);
  int32_t other = first;
  DWOCRV(other, st);  // selecting another curve does not matter
  // The levels go to the curve added last to the display, index 1, although DWOCRV has just made
  // the first one current in the curve table. Index 0 keeps the levels it had on being added.
  DWOCON("PUT", lo, hi, step);
  EXPECT_EQ(g().levels[1], (std::array<float, 3>{0, 1, 0.1f}));
  EXPECT_EQ(g().levels[0], (std::array<float, 3>{0, 0.2f, 1}));
  // A negative step cannot lead from 0 up to 1, so the call is refused and the stored step stays
  // 0.1.
  step = -0.1f;
  o = run([&] { DWOCON("PUT", lo, hi, step); });
  EXPECT_NE(o.out.find("DWOCON called with unusable contour levels:"), std::string::npos) << o.out;
  EXPECT_EQ(g().levels[1][2], 0.1f);
  std::string mode = "fixed";
  DWOGAD("PUT", mode);
  EXPECT_EQ(g().adjust, 0);
  mode = "Sometimes";
  o = run([&] { DWOGAD("PUT", mode); });
  EXPECT_TRUE(has_line(o.out, "DWOGAD called with illegal CADJ: Sometimes")) << o.out;
  // The mode still holds the illegal text, but the message expected here names the option.
  o = run([&] { DWOGAD("SWAP", mode); });
  EXPECT_TRUE(has_line(o.out, "DWOGAD called with unimplemented option: SWAP")) << o.out;
}

TEST(ElementFactors, AreLimitedToZeroToOne) {
  testing::start_messages();
  int32_t st = 0;
  run([&] {
    DWINIT("KELDAR", "1.0", "", 7, st);
    DWNDIS("3D", "M", st);
    DWSDIS("3D", "M", st);
  });
  struct Case {
    float put, stored;
  };
  // One value above the range, one below and one inside: 1.7 is stored as 1, -0.2 as 0, and 0.4
  // unchanged.
  for (const Case c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}}) {
    float f = c.put;
    DWOSRK("PUT", f);
    // 9 lies outside the range, so the check passes only if GET really overwrites it.
    f = 9;
    DWOSRK("GET", f);
    EXPECT_FLOAT_EQ(f, c.stored);
    f = c.put;
    DWOSLP("P", f);
    EXPECT_FLOAT_EQ(detail::display(3, 1).slope, c.stored);
  }
}

}  // namespace
}  // namespace gdrawing
