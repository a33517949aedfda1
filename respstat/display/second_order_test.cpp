// Second-order grids and cuts, the surface and contour display and the
// graph of cuts.

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "respstat/display/graphs.h"
#include "respstat/display/graphs_test_support.h"

namespace respstat {
namespace {

using display::SecondOrderCut;
using display::SecondOrderGrid;
using testing_support::AxisLimits;
using testing_support::GraphCurve;

// The points of a grid of the first frequencies F1 in blocks of the second
// frequencies F2, and the amplitude AMP(f1, f2) at each.
struct GridPoints {
  // The three vectors run in parallel: entry i of each describes the same point, so removing a
  // point means erasing the same index from all that are used.
  std::vector<float> f1, f2, amp;
};
template <class F>
GridPoints grid_points(const std::vector<float>& first, const std::vector<float>& second, F amp) {
  // The first frequency runs fastest. With 4 first and 3 second frequencies, point i belongs to
  // block i / 4 and to place i % 4 within it, so index 5 is the second point of the second block.
  GridPoints p;
  for (float b : second)
    for (float a : first) {
      p.f1.push_back(a);
      p.f2.push_back(b);
      p.amp.push_back(amp(a, b));
    }
  return p;
}

// Each case passes only f1 and f2, so the amplitudes need not be kept in step when a point is
// removed. A refused case is checked for its return value alone, and its block and blocks stay 0
// as placeholders.
TEST(SecondOrderGridTest, BlocksAreFoundAndBrokenGridsRefused) {
  const GridPoints full = grid_points({0.2f, 0.4f, 0.6f, 0.8f}, {0.3f, 0.5f, 0.7f}, [](float, float) { return 1.0f; });
  struct Case {
    const char* what;
    GridPoints points;
    bool ok;
    int32_t block;
    std::size_t blocks;
  };
  std::vector<Case> cases = {{"4 x 3", full, true, 4, 3}};
  // Removing index 5, the point (0.4, 0.5), leaves 11 points, which cannot be divided into whole
  // blocks of 4.
  GridPoints dropped = full;
  dropped.f1.erase(dropped.f1.begin() + 5);
  dropped.f2.erase(dropped.f2.begin() + 5);
  cases.push_back({"a point dropped", dropped, false, 0, 0});
  // Index 6 is the third point of the second block, whose second frequency is 0.5 at its other
  // points.
  GridPoints moved = full;
  moved.f2[6] = 0.9f;  // a second frequency that changes within its block
  cases.push_back({"second frequency moves", moved, false, 0, 0});
  // Index 9 is the second point of the third block. The blocks before it have 0.4 there, and the
  // shift of 0.05 is far above the tolerance of 1e-4 given to the call.
  GridPoints shifted = full;
  shifted.f1[9] = 0.45f;  // a block whose first frequencies differ
  cases.push_back({"first frequencies differ", shifted, false, 0, 0});
  // With a single first frequency each point is a block of its own: block length 1 and three
  // blocks. This is a valid grid and not a broken one.
  cases.push_back({"one first frequency",
                   grid_points({0.2f}, {0.3f, 0.5f, 0.7f}, [](float, float) { return 1.0f; }), true, 1, 3});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SecondOrderGrid g;
    EXPECT_EQ(display::second_order_grid(c.points.f1, c.points.f2, 1e-4f, g), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(g.block, c.block);
    EXPECT_EQ(g.second.size(), c.blocks);
  }
}

TEST(SecondOrderCutTest, EachFixedQuantityAndAbscissa) {
  // Amplitude f1 + 10 f2 on first frequencies 1, 2, 3 and second 1, 2: every
  // interpolation inside the table is exact.
  const GridPoints p = grid_points({1, 2, 3}, {1, 2}, [](float a, float b) { return a + 10 * b; });
  SecondOrderGrid g;
  ASSERT_TRUE(display::second_order_grid(p.f1, p.f2, 1e-4f, g));
  // The same codes serve for the fixed quantity and the abscissa: 1 is f1, 2 is f2, 3 is f1 - f2
  // and 4 is f1 + f2. Fixing f1 at 2.5 against f2 gives 2.5 + 10 = 12.5 and 2.5 + 20 = 22.5.
  struct Case {
    int32_t fixed, abscissa;
    float F;
    std::vector<float> x, y;
    std::string_view suffix;
  };
  // Holding at the table's ends affects the amplitude but not the abscissa. With the sum fixed at
  // 3, f1 = 3 needs f2 = 0: the value is taken at f2 = 1, giving 13, while the difference plotted
  // is still 3 - 0 = 3.
  const Case cases[] = {
      {1, 2, 2.5f, {1, 2}, {12.5f, 22.5f}, " for second direction"},
      {2, 1, 1.5f, {1, 2, 3}, {16, 17, 18}, " for first direction"},
      // Difference f1 - f2 = 1: f2 = f1 - 1, held at the ends (f2 = 0 -> 1).
      {3, 1, 1.0f, {1, 2, 3}, {11, 12, 23}, " for first direction"},
      {3, 2, 1.0f, {1, 2}, {12, 23}, " for second direction"},
      {3, 4, 1.0f, {1, 3, 5}, {11, 12, 23}, " for sum"},
      {4, 1, 3.0f, {1, 2, 3}, {21, 12, 13}, " for first direction"},
      {4, 2, 3.0f, {1, 2}, {12, 21}, " for second direction"},
      {4, 3, 3.0f, {-1, 1, 3}, {21, 12, 13}, " for difference"},
      // A fixed frequency outside the table gives the end values.
      {1, 2, 9.0f, {1, 2}, {13, 23}, " for second direction"},
      {2, 1, -5.0f, {1, 2, 3}, {11, 12, 13}, " for first direction"},
  };
  for (const Case& c : cases) {
    // The trace number is the two codes side by side, so 34 is the fixed difference against the
    // sum.
    SCOPED_TRACE(c.fixed * 10 + c.abscissa);
    SecondOrderCut cut;
    ASSERT_TRUE(display::second_order_cut(g, p.amp, c.fixed, c.abscissa, c.F, cut));
    EXPECT_EQ(cut.x, c.x);
    ASSERT_EQ(cut.y.size(), c.y.size());
    for (std::size_t i = 0; i < c.y.size(); ++i) EXPECT_FLOAT_EQ(cut.y[i], c.y[i]) << i;
    EXPECT_EQ(cut.suffix, c.suffix);
  }
  // A quantity cannot be both fixed and the abscissa, and 5 is no code at all. Each of these must
  // be refused even though the grid itself is usable.
  for (const auto& [fixed, abscissa] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}, std::pair{4, 4}, std::pair{5, 1}}) {
    SecondOrderCut cut;
    EXPECT_FALSE(display::second_order_cut(g, p.amp, fixed, abscissa, 1.0f, cut)) << fixed << abscissa;
  }
}

// The helpers supply defaults for the long argument lists of DISRV2 and DISR2S, so that a test
// names just what it varies. Each test calls second_order for a name before it stores a grid under
// that name.
class SecondOrderGraphs : public testing_support::GraphTest {
 protected:
  // A grid of 4 first by 3 second frequencies of amplitude SCALE (f1 + f2)
  // for the direction pair (D1, D2) of NAME.
  static void grid(std::string_view name, float d1, float d2, float scale = 1.0f, bool drop = false) {
    GridPoints p = grid_points({0.2f, 0.4f, 0.6f, 0.8f}, {0.3f, 0.5f, 0.7f},
                               [scale](float a, float b) { return scale * (a + b); });
    // The last point, (0.8, 0.7), goes from all three vectors. They stay equal in length, but 11
    // points no longer form blocks of 4.
    if (drop) {
      p.f1.pop_back();
      p.f2.pop_back();
      p.amp.pop_back();
    }
    second_order_pair(name, d1, d2, p.f1, p.f2, p.amp);
  }
  static int32_t cuts(const std::vector<std::string>& names, const std::vector<float>& first,
                      const std::vector<float>& second, int32_t fixed = 1, float frequency = 0.4f,
                      int32_t abscissa = 2, const std::vector<std::string>& bodies = {}) {
    // The start value 9 is a status that no test expects, so a call that forgets to set the status
    // is noticed.
    int32_t status = 9;
    DISRV2(static_cast<int32_t>(bodies.size()), bodies, static_cast<int32_t>(names.size()), names,
           static_cast<int32_t>(first.size()), first, static_cast<int32_t>(second.size()), second, fixed, frequency,
           abscissa, status);
    return status;
  }
  // The direction pair is always (0, 30), so a test must store a grid for that pair to get a
  // drawing; another pair needs a direct call of DISR2S. For a contour, low, high and step are the
  // contour levels.
  static int32_t surface(std::string_view type, std::string_view name, float low = 0, float high = 0, float step = 0,
                         std::string_view body = " ") {
    int32_t status = 9;
    DISR2S(type, body, name, 0.0f, 30.0f, low, high, step, status);
    return status;
  }
};

// The largest f1 + f2 is 0.8 + 0.7 = 1.5, so the scale 2.5e6 / 1.5 puts 2,500,000 at the last of
// the 12 points. The surface must divide both the values and the title by 1000, and the contour
// neither.
TEST_F(SecondOrderGraphs, ALargeSurfaceIsShownInThousandsAndItsContourNot) {
  second_order("QTF1");
  grid("QTF1", 0, 30, 2.5e6f / 1.5f);  // the largest amplitude, at (0.8, 0.7), is 2,500,000
  struct Case {
    const char* type;
    const char* ztitle;
    float largest;
  };
  for (const Case c : {Case{"Surface", "Amplitude / 1000", 2500.0f}, Case{"Contour", "Amplitude", 2.5e6f}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(surface(c.type, "QTF1", 0, 3e6f, 5e5f), 0);
    const std::vector<GraphCurve> curves = graph_curves();
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].x.size(), 12u);
    EXPECT_EQ(curves[0].y[11], 0.7f);
    // The amplitudes are the third vector of the curve and are read from the selected graph
    // itself, since the checks above use the curve's x and y.
    const std::vector<float> z = [] {
      const auto& d = gdrawing::detail::selected().graph;
      std::array<int32_t, 5> ids{};
      std::string legend;
      gdrawing::detail::curve_vectors(d.curve[0], ids, legend);
      int32_t st = 0;
      return gdrawing::detail::vector_values(ids[2], st);
    }();
    ASSERT_EQ(z.size(), 12u);
    // The tolerance is relative, one part in 100,000, because scaling and adding in single
    // precision do not give the round number exactly.
    EXPECT_NEAR(z[11], c.largest, c.largest * 1e-5f);
    EXPECT_EQ(axis_title("Z"), c.ztitle);
    EXPECT_EQ(axis_title("X"), "Angular Frequency (rad/s)");
    EXPECT_EQ(title(5), "Amplitude of Second order Response Variable");
    EXPECT_EQ(title(6), "QTF1  Dir1=0.0  Dir2=30.0");
    // The next pass expects exactly one curve, so it must start from a graph without this one.
    fresh_graph();
  }
}

TEST_F(SecondOrderGraphs, SurfaceAndContourOfAGridAreDrawn) {
  second_order("QTF1");
  grid("QTF1", 0, 30);
  const char* types[] = {"Surface", "Contour"};
  for (const char* type : types) {
    SCOPED_TRACE(type);
    EXPECT_EQ(surface(type, "QTF1", 0.5f, 1.5f, 0.25f), 0);
    EXPECT_FALSE(saw("No display has been performed"));
    // The next request in a drawing of its own.
    int32_t st = 0;
    gdrawing::DWEDIS(st);
    gdrawing::DWEDRW(st);
    fresh_graph(true);
  }
  // Each drawing holds strokes inside its graph display.
  const std::string rec = record_text();
  // Each pass looks at the record between one graph's begin and end marks and counts the graph if
  // a line there starts with "5.". Moving on to the end mark keeps the same graph from being found
  // twice; if there is no end mark, the search stops.
  std::size_t at = 0;
  int32_t drawn = 0;
  while ((at = rec.find("BEGIN DISPLAY GRAPH VINTRAMO GRAPH", at)) != std::string::npos) {
    const std::size_t end = rec.find("END DISPLAY", at);
    if (rec.substr(at, end - at).find("\n5.") != std::string::npos) ++drawn;
    at = end;
  }
  EXPECT_EQ(drawn, 2);
}

TEST_F(SecondOrderGraphs, UnusableContourLevelsFail) {
  second_order("QTF1");
  grid("QTF1", 0, 30);
  // Two kinds of bad levels are tried: a step of zero with an empty range, and further down a
  // minimum of 1 above a maximum of 0.
  EXPECT_EQ(surface("Contour", "QTF1", 0, 0, 0), -1);
  EXPECT_TRUE(saw("Contour levels are unusable:"));
  EXPECT_TRUE(saw("Min: 0.0  Max: 0.0  Step: 0.0"));
  // Both requests give the same message, so the collected lines are emptied to make the second
  // check depend on the second request.
  lines.clear();
  EXPECT_EQ(surface("Contour", "QTF1", 1, 0, 0.5f), -1);
  EXPECT_TRUE(saw("Contour levels are unusable:"));
}

TEST_F(SecondOrderGraphs, SurfaceOfAMissingBodyOrPairFails) {
  second_order("QTF1");
  grid("QTF1", 0, 30);
  EXPECT_EQ(surface("Surface", "QTF1", 0, 0, 0, "NOBODY"), -1);
  EXPECT_TRUE(saw("Cannot find a body named: NOBODY"));
  int32_t status = 9;
  // Only the pair (0, 30) is stored, and the request is for (0, 60). It goes to DISR2S directly
  // because the helper cannot change the directions.
  DISR2S("Surface", " ", "QTF1", 0.0f, 60.0f, 0, 0, 0, status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(graph_curves().empty());
}

TEST_F(SecondOrderGraphs, ASmallSurfaceGetsAZRangeOfZeroToOne) {
  second_order("QTF1");
  // The largest amplitude is 1.5e-5. With no limits asked for, the Z axis must get the range 0 to
  // 1 in steps of 0.25 instead of a range of that tiny size.
  grid("QTF1", 0, 30, 1e-5f);
  EXPECT_EQ(surface("Surface", "QTF1"), 0);
  const AxisLimits z = limits("Z");
  EXPECT_EQ(z.flag, -1);
  EXPECT_FLOAT_EQ(z.greatest, 1.0f);
  EXPECT_FLOAT_EQ(z.step, 0.25f);
}

TEST_F(SecondOrderGraphs, ADroppedPointRefusesTheGridOfItsPairOnly) {
  second_order("QTF1");
  grid("QTF1", 0, 30);
  grid("QTF1", 0, 60, 1.0f, true);
  // The status stays 0 although one pair is refused: a bad grid costs its own curve and a message,
  // and the other pair is still drawn.
  EXPECT_EQ(cuts({"QTF1"}, {0}, {30, 60}), 0);
  const std::vector<GraphCurve> curves = graph_curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].legend, "QTF1  Dir1=0.0  Dir2=30.0");
  // Fixed first frequency 0.4 against the second frequencies.
  EXPECT_EQ(curves[0].x, (std::vector<float>{0.3f, 0.5f, 0.7f}));
  // The fixed first frequency 0.4 plus the second frequency 0.5.
  EXPECT_FLOAT_EQ(curves[0].y[1], 0.9f);
  EXPECT_TRUE(saw("QTF1 does not contain all frequency combinations  at Dir1 =   0.0"));
  EXPECT_TRUE(saw("60.0. Graph display ignored."));
  EXPECT_FALSE(saw("Dir2 =  30.0"));
  EXPECT_EQ(axis_title("X"), "Angular Frequency (rad/s) for second direction");
  EXPECT_EQ(title(6), "Fixed frequency: 0.4 (First direction)");
}

TEST_F(SecondOrderGraphs, AnEighthCutIsIgnored) {
  second_order("QTF1");
  const std::vector<float> second = {10, 20, 30, 40, 50, 60, 70, 80};
  for (float d : second) grid("QTF1", 0, d);
  // Status 1 counts the one refused curve. The cut at 70 degrees is the seventh and still fits;
  // the one at 80 degrees is reported.
  EXPECT_EQ(cuts({"QTF1"}, {0}, second), 1);
  EXPECT_EQ(graph_curves().size(), 7u);
  EXPECT_TRUE(saw("Too many curves. Display of QTF1       0.0  80.0 ignored"));
  EXPECT_FALSE(saw("70.0 ignored"));
}

TEST_F(SecondOrderGraphs, NamesWithoutComplexDataOrPairsAreLeftOut) {
  // The second argument 0 stores the variable as one without complex data. Its grid is complete,
  // so the grid cannot be the reason for its being left out.
  second_order("REAL1", 0);
  grid("REAL1", 0, 30);
  second_order("QTF1");
  grid("QTF1", 0, 30);
  // Data that is not complex gets a message, while the unknown name and the missing direction 90
  // pass silently. None of them changes the status as long as one curve is drawn.
  EXPECT_EQ(cuts({"REAL1", "NONE", "QTF1"}, {0, 90}, {30}), 0);
  EXPECT_EQ(legends(graph_curves()), (std::vector<std::string>{"QTF1  Dir1=0.0  Dir2=30.0"}));
  EXPECT_TRUE(saw("REAL1 does not contain complex data. Graph display ignored."));
  EXPECT_FALSE(saw("NONE"));
}

TEST_F(SecondOrderGraphs, CutsOfBodiesAgainstWavePeriod) {
  body("HULL", 2);
  // The variable must be stored in the directory of the body, since the request finds it through
  // the name HULL. Directory 1 is current again before the call, and the last check requires it to
  // be current afterwards.
  in_directory(2);
  second_order("QTF1");
  grid("QTF1", 0, 30);
  in_directory(1);
  int_setting("ABSCISSA AXIS", 2);
  EXPECT_EQ(cuts({"QTF1"}, {0}, {30}, 2, 0.5f, 1, {"HULL"}), 0);
  const std::vector<GraphCurve> curves = graph_curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].legend, "HULL:  QTF1  Dir1=0.0  Dir2=30.0");
  // Periods of the first frequencies 0.8 .. 0.2, ascending, with their values.
  ASSERT_EQ(curves[0].x.size(), 4u);
  // The period is 2 pi over the frequency, so the order is reversed: 0.8 comes first at about 7.85
  // s with the value 0.8 + 0.5 = 1.3, and 0.2 last at about 31.4 s with 0.7.
  EXPECT_NEAR(curves[0].x[0], 6.2831853f / 0.8f, 1e-4f);
  EXPECT_NEAR(curves[0].x[3], 6.2831853f / 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(curves[0].y[0], 1.3f);
  EXPECT_FLOAT_EQ(curves[0].y[3], 0.7f);
  EXPECT_EQ(axis_title("X"), "Wave period (seconds) for first direction");
  EXPECT_EQ(title(6), "Fixed frequency: 0.5 (Second direction)");
  EXPECT_EQ(current_dir(), 1);
}

// A grid whose first frequencies start at zero: against the wave period
// the cut and the surface leave those points out with a note and draw the
// rest at finite periods.
TEST_F(SecondOrderGraphs, PointsAtZeroFrequencyAreLeftOutAgainstThePeriod) {
  second_order("QTF1");
  const GridPoints p = grid_points({0.0f, 0.4f, 0.6f, 0.8f}, {0.3f, 0.5f, 0.7f}, [](float a, float b) { return a + b; });
  second_order_pair("QTF1", 0, 30, p.f1, p.f2, p.amp);
  int_setting("ABSCISSA AXIS", 2);
  // The cut has four points, one of them at f1 = 0, so three remain. The longest finite period
  // belongs to 0.4, where the amplitude is 0.4 + 0.5 = 0.9.
  EXPECT_EQ(cuts({"QTF1"}, {0}, {30}, 2, 0.5f, 1), 0);
  std::vector<GraphCurve> curves = graph_curves();
  ASSERT_EQ(curves.size(), 1u);
  ASSERT_EQ(curves[0].x.size(), 3u);
  for (float x : curves[0].x) EXPECT_TRUE(std::isfinite(x)) << x;
  EXPECT_NEAR(curves[0].x[2], 6.2831853f / 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(curves[0].y[2], 0.9f);
  EXPECT_TRUE(saw("1 points of QTF1 at zero frequency"));
  fresh_graph();
  lines.clear();
  EXPECT_EQ(surface("Surface", "QTF1"), 0);
  curves = graph_curves();
  ASSERT_EQ(curves.size(), 1u);
  // The zero first frequency occurs once in each of the three blocks, so the surface loses 3 of
  // its 12 points.
  EXPECT_EQ(curves[0].x.size(), 9u);
  for (float x : curves[0].x) EXPECT_TRUE(std::isfinite(x)) << x;
  for (float y : curves[0].y) EXPECT_TRUE(std::isfinite(y)) << y;
  EXPECT_TRUE(saw("3 points of QTF1 at zero frequency"));
}

TEST_F(SecondOrderGraphs, IllegalCutAndNothingDrawnFail) {
  second_order("QTF1");
  grid("QTF1", 0, 30);
  // Fixed quantity and abscissa are both the first frequency, which is refused before anything is
  // drawn.
  EXPECT_EQ(cuts({"QTF1"}, {0}, {30}, 1, 0.4f, 1), -1);
  EXPECT_TRUE(saw("DISRV2 called with illegal value of IFIX: 1 and/or IABSC: 1"));
  EXPECT_TRUE(graph_curves().empty());
  // No pair has the first direction 45. A missing pair is no failure in itself, but here it leaves
  // the graph without a curve.
  EXPECT_EQ(cuts({"QTF1"}, {45}, {30}), -1);
  EXPECT_TRUE(saw("No Second order response variable is displayed"));
}

}  // namespace
}  // namespace respstat
