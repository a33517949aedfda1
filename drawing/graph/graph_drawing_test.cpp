// Graph drawing: axis ranges, left-out curves, the legend position, the
// character-size shrinks of a page that does not fit, marker placement,
// histogram bars, the default marker and line types and the grids of pies,
// drawn on the recording device.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>
#include <sstream>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/graph/graph.h"
#include "drawing/graph/graph_layout.h"
#include "drawing/recorder/recorder.h"
#include "drawing/testing/drawing_test_support.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/testing/fake_driver.h"
#include "platform/sys/alloc.h"
#include "platform/sys/test_dir.h"

namespace gdrawing {
namespace {

using testing::file_text;
using testing::run;

// OUT with its line breaks and indents as single blanks.
std::string flat(const std::string& out) {
  std::string s;
  for (const char ch : out) {
    const char c = ch == '\n' ? ' ' : ch;
    if (c == ' ' && !s.empty() && s.back() == ' ') continue;
    s += c;
  }
  return s;
}

std::vector<float> ramp(int32_t n, float first = 1.0f) {
  std::vector<float> v;
  for (int32_t i = 0; i < n; ++i) v.push_back(first + static_cast<float>(i));
  return v;
}

// The strokes of a record: each a move ("5.1") and the points drawn from
// it, in normalised device units.
using Stroke = std::vector<std::array<float, 2>>;

// The strokes of a record, or (FIRST_CURVE) only those between the first
// colour change to a colour other than the foreground (index 1) and the
// next colour change: the first curve's.
std::vector<Stroke> strokes_of(const std::string& record, bool first_curve) {
  std::vector<Stroke> strokes;
  std::istringstream in(record);
  std::string line;
  bool inside = !first_curve;
  while (std::getline(in, line)) {
    if (first_curve && line.rfind("11.0 1 ", 0) == 0) {
      if (inside) break;
      inside = line != "11.0 1 1";
      continue;
    }
    if (!inside || line.rfind("5.", 0) != 0) continue;
    std::istringstream l(line);
    std::string code;
    float parameter = 0, x = 0, y = 0;
    l >> code >> parameter >> x >> y;
    if (code == "5.1" || strokes.empty()) strokes.emplace_back();
    strokes.back().push_back({x, y});
  }
  return strokes;
}

struct Box {
  float x0, x1, y0, y1;
  float width() const { return x1 - x0; }
  float centre() const { return (x0 + x1) / 2; }
};
Box box(const Stroke& s) {
  Box b{s[0][0], s[0][0], s[0][1], s[0][1]};
  for (const auto& p : s) {
    b.x0 = std::min(b.x0, p[0]);
    b.x1 = std::max(b.x1, p[0]);
    b.y0 = std::min(b.y0, p[1]);
    b.y1 = std::max(b.y1, p[1]);
  }
  return b;
}

// A graph display "G" being drawn on the recording device; curves are added
// to it with `curve` and the graph is drawn with `draw`.
class Graph : public ::testing::Test {
 protected:
  platform::sys::testing::TestDir dir;
  std::filesystem::path record;
  void SetUp() override {
    testing::start_messages();
    record = std::filesystem::path(dir.path()) / "record.txt";
    set_record_file(record.string());
  }
  void TearDown() override {
    finish();
    set_record_file("");
  }
  // Starts the library and the drawing; the display is begun by `begin`
  // so that its window can be set first.
  void start(bool colour = true) {
    set_record_file(record.string());
    ASSERT_EQ(testing::start_drawing("GRAPH", "G", 1, false), 0);
    detail::displayTable().colour = colour;
  }
  void begin() {
    int32_t st = 0;
    run([&] { DWBDIS("GRAPH", "G", st); });
    ASSERT_EQ(st, 0);
    detail::displayTable().colour = colour_;
  }
  void start_and_begin(bool colour = true) {
    colour_ = colour;
    start(colour);
    begin();
  }
  int32_t curve(const std::vector<float>& x, const std::vector<float>& y, std::string_view legend,
                std::string_view type = "Points") {
    int32_t xid = -1, yid = -1, number = -1, st = 0;
    run([&] {
      xid = -1;
      DWVPUT(xid, static_cast<int32_t>(x.size()), x, st);
      if (!y.empty()) DWVPUT(yid, static_cast<int32_t>(y.size()), y, st);
      DWVCRV(xid, y.empty() ? -1 : yid, -1, -1, legend, number, st);
      DWOCUR("ADD", number, type, st);
    });
    EXPECT_EQ(st, 0);
    return number;
  }
  testing::Outcome draw(int32_t& status) {
    // No data or settings may end the program while a graph is drawn.
    auto o = run([&] { DWDGRA(status); });
    EXPECT_EQ(o.stop, -1) << o.out;
    return o;
  }
  // The record of the drawing after the display and drawing are ended.
  // The library is ended as well, so that the next case starts afresh.
  std::string finish() {
    int32_t st = 0;
    run([&] {
      if (!DWWCHK("Drawing DIS", false, false, "TEST")) DWEDIS(st);
      if (!DWWCHK("Drawing", false, false, "TEST")) DWEDRW(st);
      DWEXIT();
    });
    return file_text(record);
  }
  detail::GraphOptions& graph() { return detail::selected().graph; }
  bool colour_ = true;
};

TEST(GraphLayout, IdenticalValuesWidenTheAxis) {
  struct Case {
    float v, lo, hi;
  };
  for (const Case c : {Case{3.0f, 1.5f, 4.5f}, Case{-2.0f, -3.0f, -1.5f}, Case{0.0f, -1.0f, 1.0f}}) {
    const auto r = detail::identical_range(c.v);
    EXPECT_FLOAT_EQ(r[0], c.lo) << c.v;
    EXPECT_FLOAT_EQ(r[1], c.hi) << c.v;
  }
}

TEST(GraphLayout, MarkersOfLongCurvesWithALineAreThinnedToFive) {
  struct Case {
    int32_t m, line;
    std::vector<int32_t> points;
  };
  const std::vector<Case> cases = {{21, 1, {2, 6, 10, 14, 18}},
                                   {40, 4, {4, 12, 20, 28, 36}},
                                   {20, 1, [] { std::vector<int32_t> v; for (int i = 1; i <= 20; ++i) v.push_back(i); return v; }()},
                                   {21, 0, [] { std::vector<int32_t> v; for (int i = 1; i <= 21; ++i) v.push_back(i); return v; }()}};
  for (const Case& c : cases) EXPECT_EQ(detail::marker_points(c.m, c.line), c.points) << c.m << " " << c.line;
}

TEST(GraphLayout, HistogramBarsMeetHalfwayOrTakeTheirWidths) {
  const std::vector<float> x = {1, 2, 4};
  const auto bars = detail::histogram_bars(x, {});
  ASSERT_EQ(bars.size(), 3u);
  const std::array<float, 3> centres = {1.0f, 2.25f, 4.0f}, widths = {1.0f, 1.5f, 2.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(bars[i].centre, centres[i]) << i;
    EXPECT_FLOAT_EQ(bars[i].width, widths[i]) << i;
  }
  const std::vector<float> w = {0.5f, 0.25f, 3.0f};
  const auto given = detail::histogram_bars(x, w);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(given[i].centre, x[i]) << i;
    EXPECT_FLOAT_EQ(given[i].width, w[i]) << i;
  }
  const std::vector<float> one = {5};
  ASSERT_EQ(detail::histogram_bars(one, {}).size(), 1u);
  EXPECT_FLOAT_EQ(detail::histogram_bars(one, {})[0].width, 1.0f);
}

TEST(GraphLayout, PiesFillAGridAndTheLastRowIsCentred) {
  struct Case {
    int32_t t, columns, rows;
    std::vector<float> shifts;  // of every pie, in cells
  };
  const std::vector<Case> cases = {
      {1, 1, 1, {0}},
      {2, 2, 1, {0, 0}},
      {3, 2, 2, {0, 0, 0.5f}},
      {5, 3, 2, {0, 0, 0, 0.5f, 0.5f}},
      {6, 3, 2, {0, 0, 0, 0, 0, 0}},
      {7, 3, 3, {0, 0, 0, 0, 0, 0, 1}},
      {8, 3, 3, {0, 0, 0, 0, 0, 0, 0.5f, 0.5f}},
      {10, 3, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {13, 4, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.5f}},
      {14, 4, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
      {15, 4, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f}},
      {16, 4, 4, std::vector<float>(16, 0.0f)},
  };
  for (const Case& c : cases) {
    const auto g = detail::pie_grid(c.t);
    EXPECT_EQ(g.columns, c.columns) << c.t;
    EXPECT_EQ(g.rows, c.rows) << c.t;
    for (int32_t i = 0; i < c.t; ++i) {
      const auto cell = detail::pie_cell(c.t, i);
      EXPECT_EQ(cell.column, i % c.columns) << c.t << " pie " << i;
      EXPECT_EQ(cell.row, i / c.columns) << c.t << " pie " << i;
      EXPECT_FLOAT_EQ(cell.shift, c.shifts[static_cast<std::size_t>(i)]) << c.t << " pie " << i;
    }
  }
}

TEST(GraphLayout, DefaultMarkerAndLineTypesOfTheNthCurve) {
  const std::array<int32_t, 9> markers = {1, 3, 5, 2, 4, 6, 7, 1, 3};
  for (int32_t n = 1; n <= 9; ++n) {
    int32_t m = -1;
    DWWDMK(n, m);
    EXPECT_EQ(m, markers[static_cast<std::size_t>(n - 1)]) << n;
  }
  int32_t kept = 0;
  DWWDMK(3, kept);
  EXPECT_EQ(kept, 0);
  const std::array<int32_t, 5> mono = {1, 4, 3, 5, 1};
  for (const bool colour : {false, true}) {
    detail::displayTable().colour = colour;
    for (int32_t n = 1; n <= 5; ++n) {
      int32_t l = -1;
      DWWDLT(n, l);
      EXPECT_EQ(l, colour ? 1 : mono[static_cast<std::size_t>(n - 1)]) << n << " colour " << colour;
    }
  }
  detail::displayTable().colour = true;
}

TEST_F(Graph, IdenticalXValuesGiveAWidenedRangeWithAMessage) {
  start_and_begin();
  curve({3, 3, 3}, {1, 2, 3}, "flat");
  std::array<float, 2> r{};
  float step = 0;
  int32_t st = -1;
  const auto o = run([&] { DWWAXE("X", r, step, st); });
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(r[0], 1.5f);
  EXPECT_FLOAT_EQ(r[1], 4.5f);
  EXPECT_NE(flat(o.out).find("The X values are all identical."), std::string::npos) << o.out;
  EXPECT_NE(flat(o.out).find("Using axis limits:"), std::string::npos) << o.out;
  int32_t drawn = -1;
  draw(drawn);
  EXPECT_EQ(drawn, 0);
}

TEST_F(Graph, ALogarithmicAxisLeavesOutACurveWithZeroAndCountsInDecades) {
  start_and_begin();
  curve({1, 2, 3}, {0, 10, 100}, "with zero");
  curve({1, 2, 3}, {10, 100, 1000}, "positive");
  std::string scale = "LOG";
  run([&] { DWOASP("PUT", "Y", scale); });
  std::array<float, 2> r{};
  float step = 0;
  int32_t st = -1;
  const auto o = run([&] { DWWAXE("Y", r, step, st); });
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(r[0], 1.0f);
  EXPECT_FLOAT_EQ(r[1], 3.0f);
  EXPECT_FLOAT_EQ(step, 1.0f);
  EXPECT_EQ(graph().active[0], 0);
  EXPECT_NE(graph().active[1], 0);
  EXPECT_NE(flat(o.out).find("with zero"), std::string::npos) << o.out;
  EXPECT_NE(flat(o.out).find("will not be drawn."), std::string::npos) << o.out;
}

TEST_F(Graph, FixedLimitsOnAxes) {
  struct Case {
    std::string scale;
    float least, greatest, step;
    int32_t status;
    float step_used;
    std::string message;
    std::array<float, 2> range = {std::nanf(""), 0};  // checked when not NaN
  };
  constexpr float inf = std::numeric_limits<float>::infinity();
  const std::string fromData = "Limits from the data are used.";
  const std::vector<Case> cases = {
      {"LOG", 0, 10, 1, 1, 0, "both positive."},
      {"LINEAR", 0, 10, 0, 0, 1, "positive. A default value has been used."},
      {"LINEAR", 0, 10, 2.5f, 0, 2.5f, ""},
      // Limits no axis can take are reported and the curve's range is used
      // (its values run from 1 to 3); the graph is drawn.
      {"LINEAR", 5, 1, -0.4f, 0, 0.2f, fromData, {1, 3}},
      {"LOG", 2.5f, 0.5f, 1, 0, 1, fromData, {0, std::log10(3.0f)}},
      {"LINEAR", -inf, inf, 0, 0, 0.2f, fromData, {1, 3}},
      {"LINEAR", std::nanf(""), 1, 0, 0, 0.2f, fromData, {1, 3}},
      {"LINEAR", -1e30f, 1, 1, 0, 0.2f, fromData, {1, 3}},
      // Equal limits are widened, and a default step is a tenth of the
      // widened range.
      {"LINEAR", 0, 0, 0, 0, 0.2f, "values are all identical.", {-1, 1}},
      {"LINEAR", 4, 4, 0, 0, 0.4f, "values are all identical.", {2, 6}},
      {"LOG", 100, 100, 0, 0, 1, "values are all identical.", {1, 3}},
  };
  for (const Case& c : cases) {
    start_and_begin();
    curve({1, 2, 3}, {1, 2, 3}, "c");
    std::string scale = c.scale;
    int32_t flag = -1;
    float lo = c.least, hi = c.greatest, step = c.step;
    run([&] {
      DWOASP("PUT", "X", scale);
      DWOALM("PUT", "X", flag, lo, hi, step);
    });
    std::array<float, 2> r{};
    float used = 0;
    int32_t st = -1;
    const auto o = run([&] { DWWAXE("X", r, used, st); });
    EXPECT_EQ(st, c.status) << c.scale << c.least << " " << c.greatest;
    if (c.status == 0) {
      EXPECT_FLOAT_EQ(used, c.step_used) << c.scale << c.least << " " << c.greatest;
    }
    if (!std::isnan(c.range[0])) {
      EXPECT_FLOAT_EQ(r[0], c.range[0]) << c.scale << c.least << " " << c.greatest;
      EXPECT_FLOAT_EQ(r[1], c.range[1]) << c.scale << c.least << " " << c.greatest;
    }
    if (!c.message.empty()) {
      EXPECT_NE(flat(o.out).find(c.message), std::string::npos) << o.out;
    }
    int32_t drawn = -1;
    draw(drawn);
    EXPECT_EQ(drawn, c.status);
    finish();
  }
}

// The user's texts of a graph (title lines, axis titles, legends) are drawn
// as typed: the text escape character in them is a character like any
// other, never a text command that the kernel refuses.
TEST_F(Graph, TitlesAndLegendsDrawTheEscapeCharacterAsItself) {
  start();
  run([] { gkernel::SOFCHA(0); });  // texts reach the device as texts
  begin();
  curve({1, 2, 3}, {1, 2, 3}, "load @X");
  std::string line = "@x", axis = "Omega @ rad/s";
  run([&] {
    DWOTIT("PUT", 1, line);
    DWOATI("PUT", "X", axis);
  });
  int32_t drawn = -1;
  const auto o = draw(drawn);
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(o.out.find("QELM ERROR"), std::string::npos) << o.out;
  const std::string r = finish();
  for (const char* text : {"\"@x\"", "\"Omega @ rad/s\"", "\"load @X "})
    EXPECT_NE(r.find(text), std::string::npos) << text << "\n" << r;
}

TEST_F(Graph, ACurveWithUnequalLengthsIsLeftOutAndTheOthersDrawn) {
  start_and_begin();
  curve({1, 2, 3}, {1, 2}, "short");
  curve({1, 2, 3}, {1, 2, 3}, "good");
  int32_t st = -1;
  const auto o = draw(st);
  EXPECT_EQ(st, 0);
  EXPECT_NE(flat(o.out).find("The length of the X and Y vector is not"), std::string::npos) << o.out;
  EXPECT_NE(flat(o.out).find("Graph number 1 with legend: short will not be drawn."), std::string::npos) << o.out;
  EXPECT_EQ(graph().active[0], 0);
  EXPECT_NE(graph().active[1], 0);
}

TEST_F(Graph, WithoutUsableCurvesNothingIsDrawn) {
  start_and_begin();
  curve({1, 2, 3}, {1, 2}, "short");
  int32_t st = -1;
  const auto o = draw(st);
  EXPECT_EQ(st, 1);
  EXPECT_NE(flat(o.out).find("There is no graph with legal data."), std::string::npos) << o.out;
  EXPECT_NE(flat(o.out).find("No display has been performed."), std::string::npos) << o.out;
}

TEST_F(Graph, TwelveLegendsGoRightOfThePageSevenBelowIt) {
  for (const int32_t curves : {7, 12}) {
    start_and_begin();
    for (int32_t c = 0; c < curves; ++c)
      curve(ramp(3), ramp(3, static_cast<float>(c)), "curve " + std::to_string(c + 1));
    int32_t st = -1;
    draw(st);
    ASSERT_EQ(st, 0);
    const auto origin = detail::legend_origin();
    if (curves == 12) {
      EXPECT_GT(origin.x, 0.5f) << "legend right of the page";
      EXPECT_GT(origin.y, 0.5f);
    } else {
      EXPECT_LT(origin.x, 0.1f) << "legend under the page";
      EXPECT_LT(origin.y, 0.5f);
    }
    finish();
  }
}

TEST_F(Graph, MarkersOfALongCurveSitAtTwoSixTenFourteenAndEighteen) {
  struct Case {
    std::string line;
    std::vector<int32_t> marked;  // points (1-based)
  };
  const std::vector<Case> cases = {{"SOLID", {2, 6, 10, 14, 18}},
                                   {"BLANK", [] { std::vector<int32_t> v; for (int i = 1; i <= 21; ++i) v.push_back(i); return v; }()}};
  for (const Case& c : cases) {
    start_and_begin();
    std::vector<float> y;
    for (int32_t i = 1; i <= 21; ++i) y.push_back(static_cast<float>(i * i));
    const int32_t number = curve(ramp(21), y, "");
    std::string type = c.line, marker = "SQUARE";
    run([&] {
      DWOTYP("PUT", "CURVE-LINE", number, type);
      DWOTYP("PUT", "CURVE-MARKER", number, marker);
    });
    int32_t st = -1;
    draw(st);
    ASSERT_EQ(st, 0);
    const auto strokes = strokes_of(finish(), true);
    // The data points in device units: the polyline's vertices when there is
    // one, else the mapping of the axis ends to X 1..21 and Y 1..441.
    std::vector<Box> markers;
    const Stroke* polyline = nullptr;
    for (const Stroke& s : strokes) {
      if (s.size() >= 21) polyline = &s;
      else markers.push_back(box(s));
    }
    ASSERT_EQ(markers.size(), c.marked.size()) << c.line;
    if (polyline) {
      for (std::size_t k = 0; k < markers.size(); ++k) {
        std::size_t nearest = 0;
        float best = 1e9f;
        for (std::size_t i = 0; i < polyline->size(); ++i) {
          const float dx = (*polyline)[i][0] - markers[k].centre(), dy = (*polyline)[i][1] - (markers[k].y0 + markers[k].y1) / 2;
          if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, nearest = i;
        }
        EXPECT_EQ(static_cast<int32_t>(nearest) + 1, c.marked[k]) << c.line << " marker " << k;
        EXPECT_LT(best, 1e-6f);
      }
    } else {
      // Every point marked once, left to right at equal steps.
      const float step = (markers.back().centre() - markers.front().centre()) / 20.0f;
      for (std::size_t k = 0; k < markers.size(); ++k)
        EXPECT_NEAR(markers[k].centre(), markers.front().centre() + step * static_cast<float>(k), 1e-3f) << k;
    }
  }
}

TEST_F(Graph, HistogramBarsAreCentredBetweenTheirNeighbours) {
  start_and_begin();
  const int32_t number = curve({1, 2, 4}, {1, 2, 3}, "", "Histogram");
  std::string fill = "HOLLOW";
  run([&] { DWOTYP("PUT", "CURVE-FILL", number, fill); });
  float least = 0, greatest = 0;
  int32_t st = -1;
  DWWRNG("X", number, least, greatest, st);
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(least, 0.5f);
  EXPECT_FLOAT_EQ(greatest, 5.0f);
  DWWRNG("Y", number, least, greatest, st);
  EXPECT_FLOAT_EQ(least, 0.0f) << "the bars stand on 0";
  EXPECT_FLOAT_EQ(greatest, 3.0f);
  draw(st);
  ASSERT_EQ(st, 0);
  const auto strokes = strokes_of(finish(), true);
  ASSERT_EQ(strokes.size(), 3u);
  // Device x = a + b X, fixed by the first bar's edges at 0.5 and 1.5.
  const Box b1 = box(strokes[0]), b2 = box(strokes[1]), b3 = box(strokes[2]);
  const float b = b1.width(), a = b1.x0 - 0.5f * b;
  EXPECT_NEAR((b2.centre() - a) / b, 2.25f, 1e-3f);
  EXPECT_NEAR(b2.width() / b, 1.5f, 1e-3f);
  EXPECT_NEAR((b3.centre() - a) / b, 4.0f, 1e-3f);
  EXPECT_NEAR(b3.width() / b, 2.0f, 1e-3f);
  EXPECT_NEAR(b1.x1, b2.x0, 1e-4f) << "neighbouring bars meet";
  EXPECT_NEAR(b2.x1, b3.x0, 1e-4f);
}

TEST_F(Graph, PiesOfFiveSevenAndThirteenAreLaidOutInRowsWithTheLastCentred) {
  for (const int32_t t : {5, 7, 13}) {
    start_and_begin();
    for (int32_t i = 0; i < t; ++i) curve({1}, {}, "", "Pie2D");
    int32_t st = -1;
    draw(st);
    ASSERT_EQ(st, 0) << t;
    // One circle per pie (a single segment), in drawing order; the frame
    // of the display is left aside.
    std::vector<Box> pies;
    for (const Stroke& s : strokes_of(finish(), false)) {
      const Box b = box(s);
      if (b.width() > 0.9f) continue;
      if (!pies.empty() && std::fabs(pies.back().x0 - b.x0) < 1e-5f && std::fabs(pies.back().y0 - b.y0) < 1e-5f) continue;
      pies.push_back(b);
    }
    ASSERT_EQ(pies.size(), static_cast<std::size_t>(t));
    const auto grid = detail::pie_grid(t);
    const auto cy = [](const Box& b) { return (b.y0 + b.y1) / 2; };
    const float F = pies[1].centre() - pies[0].centre();
    const float K = cy(pies[0]) - cy(pies[static_cast<std::size_t>(grid.columns)]);
    EXPECT_GT(F, 0.0f);
    EXPECT_GT(K, 0.0f);
    for (int32_t i = 0; i < t; ++i) {
      const Box& b = pies[static_cast<std::size_t>(i)];
      const int32_t column = i % grid.columns, row = i / grid.columns;
      const bool last_row = row == (t - 1) / grid.columns;
      const int32_t in_last = t - (t - 1) / grid.columns * grid.columns;
      const float shift = last_row ? 0.5f * static_cast<float>(grid.columns - in_last) : 0.0f;
      EXPECT_NEAR(b.centre(), pies[0].centre() + (static_cast<float>(column) + shift) * F, 1e-3f) << t << " pie " << i;
      EXPECT_NEAR(cy(b), cy(pies[0]) - static_cast<float>(row) * K, 1e-3f) << t << " pie " << i;
      EXPECT_NEAR(b.width(), pies[0].width(), 1e-3f) << "same radius";
    }
  }
}

TEST_F(Graph, PieValuesAndLabels) {
  struct Case {
    int32_t values, labels;
    int32_t active;  // after the drawing
    std::string message;
  };
  const std::vector<Case> cases = {
      {35, 0, -1, "The number of segments in a pie cannot be larger than 30 Only the first 30 segments will be drawn for pie: big"},
      {4, 3, 0, "Number of pie segment labels does not match number of values"},
      {4, 4, -1, ""},
  };
  for (const Case& c : cases) {
    start_and_begin();
    const int32_t number = curve(ramp(c.values), {}, "big", "Pie2D");
    if (c.labels > 0) {
      std::vector<std::string> texts;
      for (int32_t i = 0; i < c.labels; ++i) texts.push_back("L" + std::to_string(i + 1));
      int32_t id = -1, st = 0;
      run([&] {
        DWVPTC(id, c.labels, 8, texts, st);
        int32_t cur = number;
        DWOCRV(cur, st);
        DWOARR("PUT", "Label", id);
      });
      ASSERT_EQ(st, 0);
    }
    int32_t st = -1;
    const auto o = draw(st);
    EXPECT_EQ(st, 0) << "the graph is drawn, the pie reports for itself";
    EXPECT_EQ(graph().active[0], c.active) << c.values << " " << c.labels;
    if (!c.message.empty()) {
      EXPECT_NE(flat(o.out).find(c.message), std::string::npos) << o.out;
    }
    if (c.active == 0) {
      EXPECT_NE(flat(o.out).find("Pie number 1 with legend: big will not be drawn."), std::string::npos) << o.out;
    }
    finish();
  }
}

// Label positions and orientations come from stored settings, which may
// hold any integer: the pie is drawn with the nearest option the pie
// package takes, never ending the program.
TEST_F(Graph, PieLabelOptionsOutOfRangeDrawThePie) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {
      {5, 0}, {-3, 0}, {1, 7}, {1, -2}, {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}};
  for (const auto& [inside, rotate] : cases) {
    start_and_begin();
    curve(ramp(4), {}, "pie", "Pie2D");
    graph().pie_inside = inside;
    graph().pie_rotate = rotate;
    int32_t st = -1;
    const auto o = draw(st);
    EXPECT_EQ(o.stop, -1) << inside << " " << rotate << o.out;
    EXPECT_EQ(st, 0) << inside << " " << rotate;
    finish();
  }
}

TEST_F(Graph, SurfacesAndContoursTakeGridsOrScatteredPointsOfMatchingCounts) {
  struct Case {
    std::string type;
    int32_t nx, ny, nz;
    int32_t active;  // after the drawing
  };
  const std::vector<Case> cases = {{"Surface", 3, 4, 12, -1}, {"Surface", 10, 10, 10, -1}, {"Surface", 3, 4, 10, 0},
                                   {"Contour", 3, 4, 12, -1}, {"Contour", 10, 10, 10, -1}, {"Contour", 3, 4, 10, 0},
                                   {"Surface", 3, 0, 0, 0},    {"Contour", 3, 0, 3, 0}};
  for (const Case& c : cases) {
    start_and_begin();
    std::vector<float> x = ramp(c.nx), y = ramp(c.ny), z;
    // Scattered points lie on a circle, a grid rises to one corner.
    for (int32_t i = 0; i < c.nz; ++i) z.push_back(static_cast<float>(i % 5) + 0.1f * static_cast<float>(i));
    if (c.nx == c.nz && c.ny == c.nx) {
      for (int32_t i = 0; i < c.nx; ++i) {
        x[static_cast<std::size_t>(i)] = std::cos(0.6f * static_cast<float>(i));
        y[static_cast<std::size_t>(i)] = std::sin(0.6f * static_cast<float>(i));
      }
    }
    int32_t st = 0, xid = -1, yid = -1, zid = -1, number = -1;
    run([&] {
      DWVPUT(xid, c.nx, x, st);
      if (c.ny > 0) DWVPUT(yid, c.ny, y, st);
      if (c.nz > 0) DWVPUT(zid, c.nz, z, st);
      DWVCRV(xid, yid, zid, -1, "field", number, st);
      DWOCUR("ADD", number, c.type, st);
      float lo = 0, hi = 5, step = 0.5f;
      DWOCON("PUT", lo, hi, step);
    });
    ASSERT_EQ(st, 0);
    const auto o = draw(st);
    EXPECT_EQ(st, 0) << c.type << " " << c.nz;
    EXPECT_EQ(graph().active[0], c.active) << c.type << " " << c.nz << "\n" << o.out;
    if (c.active == 0) {
      EXPECT_NE(flat(o.out).find("The number of points specified on the X Y and Z axis do not match each other."),
                std::string::npos)
          << o.out;
      EXPECT_NE(flat(o.out).find("Curve number 1 with legend: field will not be drawn."), std::string::npos) << o.out;
    }
    finish();
  }
}

// A work area that cannot be had: the curve's values, a surface's or
// contour's matrix or work area, a pie's values or labels. The curve or pie
// is reported, left out, and the drawing goes on.
TEST_F(Graph, AWorkAreaThatCannotBeHadLeavesTheCurveOutWithNotEnoughMemory) {
  struct Case {
    std::string type;
    const char* site;
    int64_t after;  // requests of the site that are granted first
    const char* reported;
  };
  const std::vector<Case> cases = {
      {"Points", "DWDCUR", 0, "Curve number 1 with legend: field will not be drawn."},
      {"Points", "DWDCUR", 1, "Curve number 1 with legend: field will not be drawn."},
      {"Surface", "DWDCUR", 3, "Curve number 1 with legend: field will not be drawn."},  // the matrix
      {"Surface", "DWDCUR", 4, "Curve number 1 with legend: field will not be drawn."},  // the grid's work area
      {"Surface", "DWDCUR", 5, "Curve number 1 with legend: field will not be drawn."},  // the surface's
      {"Contour", "DWDCUR", 5, "Curve number 1 with legend: field will not be drawn."},  // the contour's
      {"Pie2D", "DWWPIE", 0, "Pie number 1 with legend: field will not be drawn."},
      {"Pie2D", "DWWPIE", 1, "Pie number 1 with legend: field will not be drawn."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + std::to_string(c.after));
    start_and_begin();
    int32_t st = 0, xid = -1, yid = -1, zid = -1, number = -1;
    const std::vector<float> x = ramp(3), y = ramp(4), z = ramp(12);
    run([&] {
      DWVPUT(xid, 3, x, st);
      if (c.type != "Pie2D") DWVPUT(yid, c.type == "Points" ? 3 : 4, y, st);
      if (c.type == "Surface" || c.type == "Contour") DWVPUT(zid, 12, z, st);
      DWVCRV(xid, yid, zid, -1, "field", number, st);
      DWOCUR("ADD", number, c.type, st);
      float lo = 0, hi = 5, step = 0.5f;
      DWOCON("PUT", lo, hi, step);
    });
    ASSERT_EQ(st, 0);
    platform::sys::inject_alloc_failure(c.site, c.after, 1);
    const auto o = draw(st);
    platform::sys::clear_alloc_failures();
    const std::string said = flat(o.out);
    const std::size_t memory = said.find("Not enough memory.");
    ASSERT_NE(memory, std::string::npos) << o.out;
    EXPECT_NE(said.find(c.reported, memory), std::string::npos) << o.out;
    EXPECT_EQ(graph().active[0], 0);
    finish();
  }
}

TEST_F(Graph, IdenticalZValuesWidenTheRangeAndTheSurfaceIsDrawn) {
  start_and_begin();
  int32_t st = 0, xid = -1, yid = -1, zid = -1, number = -1;
  const std::vector<float> x = {1, 2}, y = {1, 2}, z = {4, 4, 4, 4};
  run([&] {
    DWVPUT(xid, 2, x, st);
    DWVPUT(yid, 2, y, st);
    DWVPUT(zid, 4, z, st);
    DWVCRV(xid, yid, zid, -1, "", number, st);
    DWOCUR("ADD", number, "Surface", st);
  });
  // Identical Z values widen the Z range, so the surface has a height.
  const auto o = draw(st);
  EXPECT_EQ(st, 0) << o.out;
  EXPECT_NE(flat(o.out).find("The Z values are all identical."), std::string::npos) << o.out;
}

TEST_F(Graph, ManyNoteTextsMoveTheBoxRightOfThePage) {
  struct Case {
    int32_t notes;
    bool right;
  };
  for (const Case c : {Case{8, false}, Case{9, true}}) {
    start_and_begin();
    curve({1, 2, 3}, {1, 2, 3}, "");
    std::vector<std::string> texts;
    for (int32_t k = 0; k < c.notes; ++k) texts.push_back("NOTE " + std::to_string(k + 1));
    int32_t count = c.notes, st = -1;
    run([&] { DWOPTX("PUT", count, texts); });
    draw(st);
    ASSERT_EQ(st, 0);
    const auto origin = detail::legend_origin();
    EXPECT_EQ(origin.x > 0.5f, c.right) << c.notes;
    finish();
  }
}

TEST_F(Graph, RangeOfACurveRefusesUnknownCurvesAxesAndTexts) {
  start_and_begin();
  const int32_t number = curve({1, 2, 3}, {4, 5, 6}, "c");
  std::vector<std::string> labels = {"A", "B", "C"};
  int32_t label = -1, st = 0;
  run([&] {
    DWVPTC(label, 3, 4, labels, st);
    int32_t cur = number;
    DWOCRV(cur, st);
    DWOARR("PUT", "Z", label);
  });
  struct Case {
    std::string axis;
    int32_t curve, status;
    float least, greatest;
  };
  const std::vector<Case> cases = {{"Y", number, 0, 4, 6},  {"X", number, 0, 1, 3}, {"Z", number, 1, 0, 0},
                                   {"W", number, 2, -7, -7}, {"XY", number, 2, -7, -7}, {"X", number + 5, 2, -7, -7}};
  for (const Case& c : cases) {
    float least = -7, greatest = -7;
    int32_t status = -1;
    DWWRNG(c.axis, c.curve, least, greatest, status);
    EXPECT_EQ(status, c.status) << c.axis << " " << c.curve;
    EXPECT_FLOAT_EQ(least, c.least) << c.axis;
    EXPECT_FLOAT_EQ(greatest, c.greatest) << c.axis;
  }
}

TEST_F(Graph, ANarrowViewportShrinksTheCharactersUpToTenTimes) {
  struct Case {
    float width;  // of the viewport
    int32_t status;
    bool shrunk;
    std::string message;
  };
  const std::vector<Case> cases = {{1.0f, 0, false, ""},
                                   {0.06f, 0, true, "adjusting character size."},
                                   {0.004f, 1, false, "adjustment of character size failed."}};
  for (const Case& c : cases) {
    start();
    const std::array<float, 4> viewport = {0, c.width, 0, 1};
    int32_t st = 0;
    run([&] { DWSVPT("GRAPH", "G", viewport, st); });
    begin();
    curve({1, 2, 3}, {1, 2, 3}, "c");
    const auto o = draw(st);
    EXPECT_EQ(st, c.status) << c.width;
    EXPECT_NE(flat(o.out).find(c.message), std::string::npos) << o.out;
    const float f = detail::selected().char_factor;
    if (!c.shrunk) {
      EXPECT_FLOAT_EQ(f, 1.0f) << c.width;
    } else {
      // Shrunk by whole steps of 0.8, and by no more than the page needs:
      // the page's left and right edges meet at the size one step larger.
      const float k = std::log(f) / std::log(0.8f);
      EXPECT_NEAR(k, std::round(k), 1e-3) << f;
      EXPECT_GE(k, 1.0f);
      EXPECT_LE(k, 10.0f);
      const auto& t = detail::displayTable();
      const float span = t.current_window[1] - t.current_window[0];
      const float needed = 4 * t.char_height + 5 * t.char_width;
      EXPECT_LT(needed, span);
      EXPECT_GE(needed / 0.8f, span);
    }
    finish();
  }
}

// The characters of a text block of the device (two to a word, the first in
// the high byte).
std::string block_text(const gkernel::testing::Block& b) {
  std::string s;
  const int32_t n = b.op >> 8;
  for (int32_t k = 0; k < n && static_cast<std::size_t>(k / 2) < b.operands.size(); ++k) {
    const int32_t w = b.operands[static_cast<std::size_t>(k / 2)];
    s += static_cast<char>(k % 2 == 0 ? (w >> 8) & 255 : w & 255);
  }
  return s;
}

// On the window screen of a small graphics area (450 pixels across, the
// graph in a viewport half as high) every text of a graph is drawn inside
// it: the labels of a logarithmic x axis over many decades, and the axis
// title below them, are not pushed out by the characters' legible minimum.
TEST(ScreenGraph, KeepsTheAxisTitleInsideASmallWindowScreen) {
  gkernel::testing::FakeAt at{72};
  gkernel::testing::FakeDriver& f = gkernel::testing::fake();
  const float pixel = 1.0f / 450.1f;
  f.on_request = [&](gkernel::DeviceControlBlock& req, gkernel::PictureCodeArea& blk) {
    if ((req.op() & 255) == gkernel::kReqData) blk.set_real(5, pixel);
  };
  testing::start_messages();
  ASSERT_EQ(testing::start_drawing("GRAPH", "G", 72, false), 0);
  int32_t st = 0;
  const std::array<float, 4> viewport = {0.0f, 1.0f, 0.3f, 0.8f};
  run([&] {
    gkernel::SOFCHA(0);  // texts reach the device as texts, at their places
    DWSVPT("GRAPH", "G", viewport, st);
    DWBDIS("GRAPH", "G", st);
  });
  ASSERT_EQ(st, 0);
  const std::vector<float> x = {1e2f, 1e4f, 1e6f, 1e8f, 1e10f}, y = {300, 200, 130, 90, 60};
  int32_t xid = -1, yid = -1, number = -1;
  std::string log = "LOG", xt = "Number of cycles", yt = "Stress range";
  run([&] {
    DWVPUT(xid, static_cast<int32_t>(x.size()), x, st);
    DWVPUT(yid, static_cast<int32_t>(y.size()), y, st);
    DWVCRV(xid, yid, -1, -1, "C1", number, st);
    DWOCUR("ADD", number, "Line", st);
    DWOASP("PUT", "X", log);
    DWOASP("PUT", "Y", log);
    DWOATI("PUT", "X", xt);
    DWOATI("PUT", "Y", yt);
  });
  ASSERT_EQ(st, 0);
  f.clear();
  const float legible = detail::displayTable().char_height;
  const auto o = run([&] { DWDGRA(st); });
  EXPECT_EQ(o.stop, -1) << o.out;
  EXPECT_EQ(st, 0) << o.out;
  // What is drawn after the graph has the legible size again.
  EXPECT_FLOAT_EQ(detail::displayTable().char_height, legible);
  // Each text with the place of the move before it, in window units.
  std::vector<std::pair<std::string, std::array<float, 2>>> texts;
  std::array<float, 2> place{-1, -1};
  for (const gkernel::testing::Block& b : f.blocks()) {
    if ((b.op & 15) == 5 && b.operands.size() >= 2)
      place = {gkernel::word_real(b.operands[0]), gkernel::word_real(b.operands[1])};
    if ((b.op & 15) == 7) texts.emplace_back(block_text(b), place);
  }
  // Every text starts inside the window; the axis title, centred on its
  // place, at least half a legible character (8 pixels) above the bottom.
  const auto& w = detail::displayTable().current_window;
  const float half = 8.0f * pixel / (viewport[3] - viewport[2]) * (w[3] - w[2]);
  bool title = false;
  for (const auto& [text, p] : texts) {
    EXPECT_GE(p[1], w[2] + (text == xt ? half : 0.0f)) << text;
    EXPECT_LE(p[1], w[3]) << text;
    EXPECT_GE(p[0], w[0]) << text;
    EXPECT_LE(p[0], w[1]) << text;
    title = title || text == xt;
  }
  EXPECT_TRUE(title);
  f.on_request = nullptr;
  run([&] {
    DWEDIS(st);
    DWEDRW(st);
    DWEXIT();
  });
}

}  // namespace
}  // namespace gdrawing

namespace gdrawing {
namespace {

// A graph page on the window screen, laid out around its texts.
struct ScreenPage {
  const char* name;
  float pixels;                    // across the square graphics area
  std::array<float, 4> viewport;   // of the graph display
  std::array<float, 2> x, y;       // least and greatest values of the axes
  bool x_log, y_log;
  int32_t x_format = 0;            // the label format of the x axis
  const char* x_title = "Number of cycles";
  const char* y_title = "Stress range";
  int32_t curves = 1;              // each with a legend
  int32_t legend_position = -1;    // -1: the graph chooses
  int32_t titles = 0;              // user title lines above the graph
};

std::ostream& operator<<(std::ostream& os, const ScreenPage& c) { return os << c.name; }

struct DrawnText;
std::vector<DrawnText> drawn_texts(const gkernel::testing::FakeDriver& f);

// A text as the device got it: its characters and the corners of the box
// its glyphs take (origin, along the base line, up), in window units.
struct DrawnText {
  std::string text;
  std::array<std::array<float, 2>, 4> box{};
  float height = 0;  // of its character cell
};

std::vector<DrawnText> drawn_texts(const gkernel::testing::FakeDriver& f) {
  std::vector<DrawnText> texts;
  std::array<float, 2> origin{}, up{}, base{};
  float prop_w = 1, prop_h = 1;
  for (const gkernel::testing::Block& b : f.blocks()) {
    if (b.group() == 5 && b.operands.size() >= 2) {
      const std::array<float, 2> p{b.real(1), b.real(2)};
      if (b.kind() == 1) origin = p;
      if (b.kind() == 9) up = {p[0] - origin[0], p[1] - origin[1]};
      if (b.kind() == 5) base = {p[0] - origin[0], p[1] - origin[1]};
    }
    if (b.group() == 4 && b.kind() == 7 && b.operands.size() >= 2) prop_w = b.real(1), prop_h = b.real(2);
    if (b.group() != 7) continue;
    DrawnText t;
    t.text = block_text(b);
    const float n = static_cast<float>(t.text.size());
    const std::size_t lead = t.text.find_first_not_of(' ');
    if (n == 0 || lead == std::string::npos) continue;
    const std::size_t last = t.text.find_last_not_of(' ');
    // The box of the characters other than blanks: from the first one's
    // cell to the last one's glyph.
    const float from = static_cast<float>(lead) / n, to = (static_cast<float>(last) + prop_w) / n;
    const std::array<float, 2> o{origin[0] + base[0] * from, origin[1] + base[1] * from};
    const std::array<float, 2> a{base[0] * (to - from), base[1] * (to - from)}, u{up[0] * prop_h, up[1] * prop_h};
    t.box = {o, std::array<float, 2>{o[0] + a[0], o[1] + a[1]}, std::array<float, 2>{o[0] + a[0] + u[0], o[1] + a[1] + u[1]},
             std::array<float, 2>{o[0] + u[0], o[1] + u[1]}};
    t.height = std::hypot(up[0], up[1]);
    texts.push_back(t);
  }
  return texts;
}

using Quad = std::array<std::array<float, 2>, 4>;

// Whether the convex quadrangles Q and RECT overlap by more than SLACK: no
// edge normal of either separates them.
bool overlaps(const Quad& q, const Quad& rect, float slack) {
  std::vector<std::array<float, 2>> axes;
  for (const Quad* side : {&q, &rect})
    for (std::size_t k = 0; k < 4; ++k) {
      const auto& p = (*side)[k];
      const auto& n = (*side)[(k + 1) % 4];
      axes.push_back({-(n[1] - p[1]), n[0] - p[0]});
    }
  for (const auto& a : axes) {
    const float len = std::hypot(a[0], a[1]);
    if (len == 0) continue;
    float qmin = 1e30f, qmax = -1e30f, rmin = 1e30f, rmax = -1e30f;
    for (const auto& p : q) {
      const float d = (p[0] * a[0] + p[1] * a[1]) / len;
      qmin = std::min(qmin, d), qmax = std::max(qmax, d);
    }
    for (const auto& p : rect) {
      const float d = (p[0] * a[0] + p[1] * a[1]) / len;
      rmin = std::min(rmin, d), rmax = std::max(rmax, d);
    }
    if (qmax <= rmin + slack || rmax <= qmin + slack) return false;
  }
  return true;
}

// A graph drawn on the window screen (the fake device reports the pixel
// size of a square graphics area), its texts as the device got them.
class ScreenGraphDrawing : public ::testing::Test {
 protected:
  void draw(const ScreenPage& c) {
    gkernel::testing::FakeDriver& f = gkernel::testing::fake();
    pixel_ = 1.0f / (c.pixels + 0.1f);
    f.on_request = [this](gkernel::DeviceControlBlock& req, gkernel::PictureCodeArea& blk) {
      if ((req.op() & 255) == gkernel::kReqData) blk.set_real(5, pixel_);
    };
    testing::start_messages();
    ASSERT_EQ(testing::start_drawing("GRAPH", "G", 72, false), 0);
    started_ = true;
    int32_t st = 0;
    run([&] {
      gkernel::SOFCHA(0);  // texts reach the device as texts, at their places
      DWSVPT("GRAPH", "G", c.viewport, st);
      DWBDIS("GRAPH", "G", st);
    });
    ASSERT_EQ(st, 0);
    run([&] {
      for (int32_t k = 0; k < c.curves && st == 0; ++k) {
        // Curves a little apart, each from the least to the greatest x.
        std::vector<float> x, y;
        for (int32_t i = 0; i <= 8; ++i) {
          const float u = static_cast<float>(i) / 8.0f;
          x.push_back(c.x_log ? c.x[0] * std::pow(c.x[1] / c.x[0], u) : c.x[0] + u * (c.x[1] - c.x[0]));
          const float v = std::clamp(1.0f - u + 0.05f * static_cast<float>(k), 0.0f, 1.0f);
          y.push_back(c.y_log ? c.y[0] * std::pow(c.y[1] / c.y[0], v) : c.y[0] + v * (c.y[1] - c.y[0]));
        }
        int32_t xid = -1, yid = -1, number = -1;
        DWVPUT(xid, static_cast<int32_t>(x.size()), x, st);
        DWVPUT(yid, static_cast<int32_t>(y.size()), y, st);
        legends_.push_back("Curve " + std::to_string(k + 1) + " of the page");
        DWVCRV(xid, yid, -1, -1, legends_.back(), number, st);
        DWOCUR("ADD", number, "Line", st);
      }
      std::string xs = c.x_log ? "LOG" : "LINEAR", ys = c.y_log ? "LOG" : "LINEAR", xt = c.x_title, yt = c.y_title;
      DWOASP("PUT", "X", xs);
      DWOASP("PUT", "Y", ys);
      DWOATI("PUT", "X", xt);
      DWOATI("PUT", "Y", yt);
      for (int32_t line = 1; line <= c.titles; ++line) {
        std::string title = title_line(line);
        DWOTIT("PUT", line, title);
      }
    });
    ASSERT_EQ(st, 0);
    detail::selected().graph.axes[0].format = c.x_format;
    detail::selected().graph.legend_position = c.legend_position;
    legible_ = detail::displayTable().char_height;
    f.clear();
    const auto o = run([&] { DWDGRA(st); });
    out_ = o.out;
    EXPECT_EQ(o.stop, -1) << o.out;
    ASSERT_EQ(st, 0) << o.out;
    const auto& w = detail::displayTable().current_window;
    window_ = {w[0], w[1], w[2], w[3]};
    ndc_per_window_ = (c.viewport[3] - c.viewport[2]) / (window_[3] - window_[2]);
    const auto x_page = gkernel::diagram::axis_scaling(1), y_page = gkernel::diagram::axis_scaling(2);
    plot_ = {x_page.pmin, x_page.pmax, y_page.pmin, y_page.pmax};
    texts_ = drawn_texts(f);
  }

  void TearDown() override {
    gkernel::testing::fake().on_request = nullptr;
    if (!started_) return;
    int32_t st = 0;
    run([&] {
      DWEDIS(st);
      DWEDRW(st);
      DWEXIT();
    });
  }

  // Title line LINE of a page: the first is wider than a small window at
  // the title lines' own enlarged size.
  static std::string title_line(int32_t line) {
    return line == 1 ? "Wave Spreading function: COS2, Cos**2, cosine squared"
                     : "Title line " + std::to_string(line) + " of the graph page";
  }

  // Pixels of a text's character cell.
  float pixels(const DrawnText& t) const { return t.height * ndc_per_window_ / pixel_; }

  // Every corner of every text inside the window.
  void expect_inside_the_window() const {
    const float slack = 1e-4f * (window_[1] - window_[0]);
    for (const DrawnText& t : texts_)
      for (const auto& p : t.box) {
        EXPECT_GE(p[0], window_[0] - slack) << t.text;
        EXPECT_LE(p[0], window_[1] + slack) << t.text;
        EXPECT_GE(p[1], window_[2] - slack) << t.text;
        EXPECT_LE(p[1], window_[3] + slack) << t.text;
      }
  }

  gkernel::testing::FakeAt at_{72};
  bool started_ = false;
  float pixel_ = 1.0f, legible_ = 0.0f, ndc_per_window_ = 1.0f;
  std::string out_;
  std::vector<std::string> legends_;
  std::array<float, 4> window_{}, plot_{};
  std::vector<DrawnText> texts_;
};

class ScreenGraphPage : public ScreenGraphDrawing, public ::testing::WithParamInterface<ScreenPage> {};

// Every text of a graph on the window screen is at least the legible
// height (16 pixels), lies inside the display's window, keeps off the plot
// frame and off the other texts: axis labels turned or not (and thinned out
// where even turned they would run into each other), their titles, legends
// and title lines, on small and large graphics areas.
TEST_P(ScreenGraphPage, EveryTextIsLegibleInsideTheWindowAndOffThePlot) {
  const ScreenPage& c = GetParam();
  draw(c);
  if (HasFatalFailure()) return;
  EXPECT_EQ(out_.find("too small"), std::string::npos) << out_;
  const Quad frame = {std::array<float, 2>{plot_[0], plot_[2]}, {plot_[1], plot_[2]}, {plot_[1], plot_[3]},
                      {plot_[0], plot_[3]}};
  const float slack = 1e-4f * (window_[1] - window_[0]);
  expect_inside_the_window();
  std::vector<std::string> seen;
  for (const DrawnText& t : texts_) {
    const std::size_t first = t.text.find_first_not_of(' ');
    seen.push_back(std::string(detail::trimmed(std::string_view(t.text).substr(first))));
    EXPECT_GE(pixels(t), 16.0f * 0.999f) << t.text;
    EXPECT_FALSE(overlaps(t.box, frame, slack)) << t.text << " over the plot " << plot_[0] << " " << plot_[1] << " "
                                                << plot_[2] << " " << plot_[3];
  }
  // No text runs into another.
  for (std::size_t a = 0; a < texts_.size(); ++a)
    for (std::size_t b = a + 1; b < texts_.size(); ++b)
      EXPECT_FALSE(overlaps(texts_[a].box, texts_[b].box, slack)) << texts_[a].text << " and " << texts_[b].text;
  // The titles and legends are drawn whole.
  std::vector<std::string> whole = {c.x_title, c.y_title};
  for (int32_t line = 1; line <= c.titles; ++line) whole.push_back(title_line(line));
  if (c.curves > 1 || c.legend_position != -1)
    for (const std::string& l : legends_) whole.push_back(l);
  for (const std::string& t : whole)
    EXPECT_NE(std::find(seen.begin(), seen.end(), t), seen.end()) << t << " not drawn whole";
}

constexpr std::array<float, 4> kWhole = {0.0f, 1.0f, 0.0f, 1.0f};

INSTANTIATE_TEST_SUITE_P(
    Pages, ScreenGraphPage,
    ::testing::Values(
        ScreenPage{"LogOverEightDecades450", 450, kWhole, {1e2f, 1e10f}, {30, 300}, true, true},
        ScreenPage{"LogInAHalfHighViewport450", 450, {0.0f, 1.0f, 0.3f, 0.8f}, {1e2f, 1e10f}, {30, 300}, true, true},
        ScreenPage{"LogOverTwelveDecades400", 400, kWhole, {1.0f, 1e12f}, {1e-3f, 1e9f}, true, true},
        ScreenPage{"LinearOverOneDecade500", 500, kWhole, {10, 100}, {10, 100}, false, false},
        ScreenPage{"LinearWithLongTurnedLabels450", 450, kWhole, {123456.0f, 987654.0f}, {0.001f, 0.009f}, false,
                   false, 2},
        ScreenPage{"LongTitlesAndFiveLegends450", 450, kWhole, {1.0f, 1e12f}, {1, 1000}, true, true, 0,
                   "Number of cycles to failure N", "Hot-spot stress range (MPa)", 5},
        ScreenPage{"LegendAtTheRightAndTwoTitleLines480", 480, kWhole, {1e3f, 1e9f}, {10, 1000}, true, true, 0,
                   "Number of cycles", "Stress range", 3, 4, 2},
        ScreenPage{"NarrowViewportOverSevenDecades384", 384, {0.0f, 0.45f, 0.1f, 0.9f}, {1e3f, 1e10f}, {1, 1000}, true,
                   true},
        ScreenPage{"LinearBothAxesFromZero490", 490, kWhole, {-150, 150}, {0.0f, 0.35f}, false, false, 0,
                   "Relative wave direction (Deg)", "Weight", 1, -1, 2},
        ScreenPage{"LogOverTwelveDecades1200", 1200, kWhole, {1.0f, 1e12f}, {1e-3f, 1e9f}, true, true}),
    [](const ::testing::TestParamInfo<ScreenPage>& i) { return std::string(i.param.name); });

// A graph viewport too small for legible texts (a fifth of a small
// graphics area) is still drawn, in the viewport's own character sizes,
// with its texts inside it; what follows has the legible size again.
TEST_F(ScreenGraphDrawing, AViewportTooSmallForLegibleTextsTakesItsOwnSizes) {
  draw(ScreenPage{"Small", 450, {0.1f, 0.3f, 0.1f, 0.3f}, {1e2f, 1e10f}, {30, 300}, true, true});
  if (HasFatalFailure()) return;
  ASSERT_FALSE(texts_.empty());
  for (const DrawnText& t : texts_) EXPECT_LT(pixels(t), 16.0f) << t.text;
  expect_inside_the_window();
  EXPECT_FLOAT_EQ(detail::displayTable().char_height, legible_);
}

}  // namespace
}  // namespace gdrawing
