// Specific points, response spectra with their parameter table, short-term
// responses, speed-reduction curves and matrix elements drawn into the
// graph display, and their refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "respstat/display/graphs.h"
#include "respstat/display/graphs_test_support.h"

namespace respstat {
namespace {

using testing_support::AxisLimits;
using testing_support::GraphCurve;

// Tests of the display routines DISSPP, DISRSP, DISSTR, DISSPC and DISMAT. Each test stores its
// data through the fixture helpers or the data-access routines, calls one display routine, and
// then reads back what reached the graph: curves, axis limits, titles, notes and message lines.
// Tests that loop over cases renew the graph at the end of a pass, because the next pass counts
// curves and notes from nothing.
class SpectrumGraphs : public testing_support::GraphTest {
 protected:
  // ASSERT_EQ needs a function returning void, and a failure here leaves only the helper: the
  // calling test runs on, and its own checks then fail too.
  static void point(std::string_view name, std::string_view text, std::array<float, 3> xyz) {
    int32_t st = 0;
    respdata::RSPSPP(1, name, text, xyz, st);
    ASSERT_EQ(st, 0);
  }
  // Matrix KIND of the current directory (or of a body pair) over FREQS:
  // element (r, c) at frequency f is VALUE(r, c, f).
  template <class F>
  static void matrix(std::string_view code, std::string_view kind, std::string text, const std::vector<float>& freqs,
                     F value, float depth = 0.0f) {
    // The second text is the ordinate title, which a later test expects on the Y axis; the first
    // is the matrix's own description.
    std::vector<std::string> t = {text, "Added mass (kg)"};
    std::vector<float> par = {depth};
    int32_t npar = 1, st = 0;
    respdata::RSGMAC(respdata::Access::kPut, code, kind, t, npar, par, st);
    ASSERT_EQ(st, 0);
    for (float f : freqs) {
      // The 36 values are laid out column by column, so element (r, c) sits at index (c - 1) * 6 +
      // r - 1; element (2, 3), for example, is at 13.
      std::vector<float> m(36);
      for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 6; ++r) m[static_cast<std::size_t>((c - 1) * 6 + r - 1)] = value(r, c, f);
      respdata::RSPMAT(code, kind, f, 6, 6, m, st);
      ASSERT_EQ(st, 0);
    }
  }
  // Runs DISRSP with counts taken from the vectors, so that count and list cannot disagree. In the
  // tests below the result is 0 when every spectrum was drawn, the number of those left out when
  // some were, and -1 when none was drawn.
  static int32_t spectra(const std::vector<int32_t>& numbers, bool co = false, std::vector<std::string> bodies = {}) {
    // A start value of 9 is none of the expected results, so a routine that leaves the status
    // unset shows up as a failure.
    int32_t status = 9;
    DISRSP(co, static_cast<int32_t>(bodies.size()), bodies, static_cast<int32_t>(numbers.size()), numbers, status);
    return status;
  }
};

// The plane picks two of the three coordinates, the first for X and the second for Y. For the
// point (3, -4, 7), "YZ Plane" gives x = -4 and y = 7.
TEST_F(SpectrumGraphs, OneSpecificPointSitsInTheMiddleOfFixedAxesInItsPlane) {
  struct Case {
    const char* plane;
    float x, y;
    const char *xtitle, *ytitle;
  };
  const Case cases[] = {{"YZ Plane", -4, 7, "Y", "Z"}, {"XY Plane", 3, -4, "X", "Y"}, {"XZ Plane", 3, 7, "X", "Z"}};
  point("BOW", "bow point", {3, -4, 7});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plane);
    const std::vector<std::string> names = {"BOW"};
    int32_t status = 9;
    DISSPP(1, names, c.plane, status);
    EXPECT_EQ(status, 0);
    const std::vector<GraphCurve> curves = graph_curves();
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].legend, "BOW");
    EXPECT_EQ(curves[0].x, (std::vector<float>{c.x}));
    EXPECT_EQ(curves[0].y, (std::vector<float>{c.y}));
    const AxisLimits lx = limits("X"), ly = limits("Y");
    // Flag -1 marks fixed limits. They run 10 units to either side of the point in steps of 2, so
    // x = -4 gives -14 to 6.
    EXPECT_EQ(lx.flag, -1);
    EXPECT_EQ(ly.flag, -1);
    EXPECT_FLOAT_EQ(lx.least, c.x - 10);
    EXPECT_FLOAT_EQ(lx.greatest, c.x + 10);
    EXPECT_FLOAT_EQ(lx.step, 2);
    EXPECT_FLOAT_EQ(ly.least, c.y - 10);
    EXPECT_FLOAT_EQ(ly.greatest, c.y + 10);
    EXPECT_EQ(axis_title("X"), c.xtitle);
    EXPECT_EQ(axis_title("Y"), c.ytitle);
    EXPECT_EQ(title(5), "Specific Point");
    EXPECT_EQ(title(6), "bow point");
    // The three coordinates, each letter in character 1 and the value
    // right-adjusted to character 20.
    const std::vector<std::string> n = notes();
    ASSERT_EQ(n.size(), 3u);
    const float xyz[3] = {3, -4, 7};
    // Each note must be exactly 20 characters long: the letter, a blank, then the number, which is
    // read back from character 3 on.
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(n[i].size(), 20u) << n[i];
      EXPECT_EQ(n[i].substr(0, 2), std::string(1, "XYZ"[i]) + " ") << n[i];
      EXPECT_FLOAT_EQ(std::stof(n[i].substr(2)), xyz[i]) << n[i];
    }
    // Without a new graph the next plane would be checked against a graph that already holds a
    // curve and fixed axes.
    fresh_graph();
  }
}

// Each axis is decided on its own. X was fixed beforehand at 0 to 100 and stays so, although the
// point's -4 lies outside it; Y was free and gets 7 - 10 = -3 as its lower limit.
TEST_F(SpectrumGraphs, LimitsTheUserFixedAreKeptForOnePoint) {
  point("BOW", "bow point", {3, -4, 7});
  int32_t flag = -1;
  float lo = 0, hi = 100, step = 50;
  gdrawing::DWOALM("PUT", "X", flag, lo, hi, step);
  const std::vector<std::string> names = {"BOW"};
  int32_t status = 9;
  DISSPP(1, names, "YZ Plane", status);
  EXPECT_EQ(status, 0);
  EXPECT_FLOAT_EQ(limits("X").greatest, 100);
  EXPECT_FLOAT_EQ(limits("Y").least, -3);
}

// The range around a point and the coordinate notes belong to the display of a single point. With
// several names, flag 0 shows that the axes were left free. A name that is not stored is passed
// over without a message and without changing the status, unlike a missing spectrum, which is
// counted.
TEST_F(SpectrumGraphs, SeveralPointsGetNoFixedAxesAndAMissingOneIsSkipped) {
  point("BOW", "bow point", {3, -4, 7});
  point("STERN", "stern point", {-50, 0, 2});
  const std::vector<std::string> names = {"BOW", "NONE", "STERN"};
  int32_t status = 9;
  DISSPP(3, names, "XY Plane", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(legends(graph_curves()), (std::vector<std::string>{"BOW", "STERN"}));
  EXPECT_EQ(limits("X").flag, 0);
  EXPECT_TRUE(notes().empty());
  EXPECT_FALSE(saw("NONE"));
}

// A missing point turns into a failure only when no other point is left to draw.
TEST_F(SpectrumGraphs, NoSpecificPointDrawnFails) {
  const std::vector<std::string> names = {"NONE"};
  int32_t status = 9;
  DISSPP(1, names, "XY Plane", status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(saw("No Specific point is displayed"));
}

// Checks the axes after drawing, through DWWAXE, and not only the limits that were requested. The
// point's -4 and 7 must appear as -14 to 6 and -3 to 17, which holds only if the drawing step kept
// both the limits and the step of 2.
TEST_F(SpectrumGraphs, TheRecordHoldsThePointGraphOnItsFixedAxes) {
  point("BOW", "bow point", {3, -4, 7});
  const std::vector<std::string> names = {"BOW"};
  int32_t status = 9;
  DISSPP(1, names, "YZ Plane", status);
  ASSERT_EQ(status, 0);
  // The axes as the drawing library drew them.
  struct Axis {
    const char* name;
    float least, greatest;
  };
  for (const Axis a : {Axis{"X", -14, 6}, Axis{"Y", -3, 17}}) {
    std::array<float, 2> range{};
    float step = 0;
    int32_t st = 9;
    gdrawing::DWWAXE(a.name, range, step, st);
    EXPECT_EQ(st, 0);
    EXPECT_FLOAT_EQ(range[0], a.least) << a.name;
    EXPECT_FLOAT_EQ(range[1], a.greatest) << a.name;
    EXPECT_FLOAT_EQ(step, 2) << a.name;
  }
  const std::string rec = record_text();
  const std::size_t begin = rec.find("BEGIN DISPLAY GRAPH VINTRAMO GRAPH");
  ASSERT_NE(begin, std::string::npos) << rec;
  // The search starts at the graph's BEGIN line, so a matching line earlier in the record does not
  // count.
  EXPECT_NE(rec.find("\n5.", begin), std::string::npos) << rec;
}

// Seven curves fit on the graph. The eighth is reported and counted in the status, while the seven
// before it stay drawn.
TEST_F(SpectrumGraphs, AnEighthResponseSpectrumIsIgnored) {
  std::vector<int32_t> numbers;
  for (int32_t k = 1; k <= 8; ++k) {
    response_spectrum(k, 2.0f);
    numbers.push_back(k);
  }
  EXPECT_EQ(spectra(numbers), 1);
  const std::vector<GraphCurve> curves = graph_curves();
  ASSERT_EQ(curves.size(), 7u);
  EXPECT_EQ(curves[0].legend, "1:  spectrum 1");
  EXPECT_EQ(curves[6].legend, "7:  spectrum 7");
  // The message sets the number right-adjusted in eight characters after one blank, so the run of
  // blanks in the expected text matters.
  EXPECT_TRUE(saw("Too many curves. Display of response spectrum        8 ignored"));
  EXPECT_FALSE(saw("spectrum        7 ignored"));
  EXPECT_EQ(title(5), "Response Spectrum");
  EXPECT_EQ(axis_title("X"), "Angular Frequency (rad/s)");
  EXPECT_EQ(axis_title("Y"), "Energy");
}

// A single spectrum lists all its parameters under "Parameter values". With several, only those
// that agree are listed, under "Identical parameters": Hs of 2 and 3 drops the Hs row, whereas 2
// and 2.000001 differ by about 5e-7 of their size and keep it.
TEST_F(SpectrumGraphs, ParameterTableListsWhatTheSpectraShare) {
  struct Case {
    std::vector<float> hs;
    std::vector<std::string> heading_and_names;
  };
  const Case cases[] = {
      {{2.0f}, {"Parameter values", "m0", "m1", "m2", "m4", "Hs", "Tz", "Depth"}},
      {{2.0f, 3.0f}, {"Identical parameters", "m0", "m1", "m2", "m4", "Tz", "Depth"}},
      // Within the relative tolerance the values count as equal.
      {{2.0f, 2.000001f}, {"Identical parameters", "m0", "m1", "m2", "m4", "Hs", "Tz", "Depth"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hs.size());
    std::vector<int32_t> numbers;
    for (std::size_t k = 0; k < c.hs.size(); ++k) {
      response_spectrum(static_cast<int32_t>(k + 1), c.hs[k]);
      numbers.push_back(static_cast<int32_t>(k + 1));
    }
    ASSERT_EQ(spectra(numbers), 0);
    const std::vector<std::string> n = notes();
    ASSERT_EQ(n.size(), c.heading_and_names.size());
    EXPECT_EQ(n[0], c.heading_and_names[0]);
    for (std::size_t i = 1; i < n.size(); ++i) {
      // Every row is 20 characters wide, with the name in the first eight and the value after
      // them; the heading in n[0] is exempt.
      EXPECT_EQ(n[i].size(), 20u) << n[i];
      EXPECT_EQ(trimmed(n[i].substr(0, 8)), c.heading_and_names[i]);
    }
    // Hs of the first spectrum and the depth of the ninth parameter.
    if (c.hs.size() == 1) {
      EXPECT_FLOAT_EQ(std::stof(n[5].substr(8)), 2.0f);
      EXPECT_FLOAT_EQ(std::stof(n[7].substr(8)), 100.0f);
    }
    fresh_graph();
  }
}

// Co spectra are stored under numbered(4, ...) and the other response spectra under numbered(5,
// ...), so the first argument must fit the flag given to DISRSP. The same parameter values yield a
// shorter table here: the heading and five rows, with CorrCoef in the second.
TEST_F(SpectrumGraphs, CoSpectraShowTheirOwnParameters) {
  function(numbered(4, 1), "RES-SPC-CROSS", {"co spectrum", "Angular Frequency (rad/s)", "Energy"},
           spectrum_parameters(2.0f), {0.5f, 1.0f}, {1.0f, 2.0f});
  EXPECT_EQ(spectra({1}, true), 0);
  EXPECT_EQ(legends(graph_curves()), (std::vector<std::string>{"1:  co spectrum"}));
  const std::vector<std::string> n = notes();
  ASSERT_EQ(n.size(), 6u);
  EXPECT_EQ(trimmed(n[2].substr(0, 8)), "CorrCoef");
  EXPECT_EQ(trimmed(n[5].substr(0, 8)), "Depth");
  EXPECT_EQ(title(5), "Response Co Spectrum");
}

// Three of the four are left out, each for its own reason: 2 has a type that is not drawn, 3 is
// stored without points, and 4 is not stored at all. The status is therefore 3, and spectrum 1 is
// still drawn.
TEST_F(SpectrumGraphs, SpectraThatCannotBeDrawnAreReportedAndCounted) {
  response_spectrum(1, 2.0f);
  response_spectrum(2, 2.0f, "RES-SPC-QUADR");
  function(numbered(5, 3), "RES-SPC-AUTO", {"empty", "w", "S"}, spectrum_parameters(2.0f), {}, {});
  EXPECT_EQ(spectra({1, 2, 3, 4}), 3);
  EXPECT_EQ(legends(graph_curves()), (std::vector<std::string>{"1:  spectrum 1"}));
  EXPECT_TRUE(saw("Response spectrum        2 RES-SPC-QUADR is of type and will not be"));
  EXPECT_TRUE(saw("Response spectrum        3 has not been calculated."));
  EXPECT_TRUE(saw("Response spectrum        4 does not exist"));
  // In a body the messages name it.
  body("HULL", 2);
  // Drops the messages of the first call, so that the checks below see only those of the second.
  lines.clear();
  EXPECT_EQ(spectra({4}, false, {"HULL"}), -1);
  EXPECT_TRUE(saw("Response spectrum        4 does not exist in body HULL"));
  EXPECT_TRUE(saw("No Response spectrum is displayed"));
}

// Each case stores the spectrum where that display looks for it, 5 for response spectra and 4 for
// co spectra. It is thus found and refused for its type, not reported as missing, and the co
// display uses the same wording.
TEST_F(SpectrumGraphs, QuadratureSpectraAreNamedResponseSpectraInEitherDisplay) {
  struct Case {
    bool co;
    int32_t code;
  };
  const Case cases[] = {{false, 5}, {true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.co);
    function(numbered(c.code, 2), "RES-SPC-QUADR", {"quadrature", "w", "S"}, spectrum_parameters(2.0f), {0.5f, 1.0f},
             {1.0f, 2.0f});
    lines.clear();
    EXPECT_EQ(spectra({2}, c.co), -1);
    EXPECT_TRUE(saw("Response spectrum        2 RES-SPC-QUADR is of type and will not be"));
    fresh_graph();
  }
}

// Abscissa code 4 stops the whole display before any curve is added, even though spectrum 1 could
// be drawn against frequency.
TEST_F(SpectrumGraphs, SpectraAgainstFrequencyOfEncounterAreRefused) {
  response_spectrum(1, 2.0f);
  int_setting("ABSCISSA AXIS", 4);
  EXPECT_EQ(spectra({1}), -1);
  EXPECT_TRUE(graph_curves().empty());
  EXPECT_TRUE(saw("Display of response-spectra is not available versus frequency of"));
}

// Wave length falls as frequency rises, so the points must be turned round to keep the abscissa
// ascending. Each curve is converted with the depth of its own spectrum, where 0 stands for deep
// water and 5 is shallow enough to make a difference.
TEST_F(SpectrumGraphs, SpectraAgainstWaveLengthAscendWithTheirOwnDepth) {
  response_spectrum(1, 2.0f, "RES-SPC-AUTO", 0.0f);
  response_spectrum(2, 2.0f, "RES-SPC-AUTO", 5.0f);
  int_setting("ABSCISSA AXIS", 3);
  EXPECT_EQ(spectra({1, 2}), 0);
  const std::vector<GraphCurve> curves = graph_curves();
  ASSERT_EQ(curves.size(), 2u);
  const float g = 9.81f, two_pi = 6.2831853f;
  // Deep water: 2 pi g / w^2 at w = 1.5, 1, 0.5, ordinates reversed with them.
  for (std::size_t i = 0; i < 3; ++i) {
    // With 2 pi g at about 61.64, the three frequencies give wave lengths near 27.4, 61.6 and
    // 246.6 m.
    const float w = 1.5f - 0.5f * static_cast<float>(i);
    EXPECT_NEAR(curves[0].x[i], two_pi * g / (w * w), 1e-3f) << i;
  }
  EXPECT_EQ(curves[0].y, (std::vector<float>{1.0f, 2.0f, 1.0f}));
  EXPECT_LT(curves[1].x[0], curves[1].x[1]);
  EXPECT_LT(curves[1].x[1], curves[1].x[2]);
  // Shallow water waves are shorter.
  EXPECT_LT(curves[1].x[2], curves[0].x[2]);
  EXPECT_EQ(axis_title("X"), "Wave length (m)");
}

TEST_F(SpectrumGraphs, ShortTermResponsesAndTheirMessages) {
  // The text has 11 + 50 = 61 characters, so the cut to 46 leaves the 11 leading ones and 35 of
  // the x's.
  function(numbered(6, 2), "SHO-TRM-RESP", {"short term " + std::string(50, 'x'), "Tz (s)", "Response"}, {1},
           {4.0f, 6.0f}, {0.5f, 0.7f});
  const std::vector<int32_t> numbers = {2, 5};
  int32_t status = 9;
  DISSTR(0, {}, 2, numbers, status);
  // Number 5 is not stored; it adds one to the status and the curve of number 2 stays.
  EXPECT_EQ(status, 1);
  const std::vector<GraphCurve> curves = graph_curves();
  ASSERT_EQ(curves.size(), 1u);
  // The text is cut to 46 characters.
  EXPECT_EQ(curves[0].legend, "2:  short term " + std::string(35, 'x'));
  EXPECT_EQ(curves[0].x, (std::vector<float>{4.0f, 6.0f}));
  EXPECT_TRUE(saw("Short term response      5 does not exist"));
  EXPECT_EQ(axis_title("X"), "Tz (s)");
  EXPECT_EQ(title(5), "Short Term Response");
}

// SPD1 has points, SPD2 is stored with none and SPD9 is not stored. The last two each get a
// message of their own and together make the status 2.
TEST_F(SpectrumGraphs, SpeedReductionCurvesAndTheirMessages) {
  std::vector<std::string> text = {"reduced in head seas", "Significant wave height", "Froude number"};
  std::vector<float> hs = {2, 4, 6}, fro = {0.3f, 0.2f, 0.1f};
  int32_t n = 3, st = 0;
  respdata::RSGSPD(respdata::Access::kPut, "SPD1", text, n, hs, fro, st);
  ASSERT_EQ(st, 0);
  std::vector<float> none;
  // A count of 0 with empty arrays stores the curve's name and texts without values, which is the
  // state reported as not calculated.
  n = 0;
  respdata::RSGSPD(respdata::Access::kPut, "SPD2", text, n, none, none, st);
  ASSERT_EQ(st, 0);
  const std::vector<std::string> names = {"SPD1", "SPD2", "SPD9"};
  int32_t status = 9;
  DISSPC(0, {}, names, 3, status);
  EXPECT_EQ(status, 2);
  const std::vector<GraphCurve> curves = graph_curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].legend, "SPD1: reduced in head seas");
  EXPECT_EQ(curves[0].x, hs);
  EXPECT_EQ(curves[0].y, fro);
  EXPECT_TRUE(saw("Speed-reduction curve SPD2 has not been calculated."));
  EXPECT_TRUE(saw("Speed curve SPD9   does not exist"));
  EXPECT_EQ(axis_title("X"), "Significant wave height");
  EXPECT_EQ(axis_title("Y"), "Froude number");
  EXPECT_EQ(title(5), "Speed-reduction curve");
}

// An element code is ten times the row plus the column: 11 is (1,1) and 66 is (6,6), while 17 and
// 70 give (1,7) and (7,0), outside the 6 by 6 matrix. Refused codes are reported but, unlike
// missing spectra, leave the status at 0.
TEST_F(SpectrumGraphs, MatrixElementCodesOutsideTheMatrixAreRefused) {
  body("HULL", 2);
  // The matrix is stored from directory 2, that of the body, and the display is called from
  // directory 1, so the check at the end proves that DISMAT returns from the body's directory.
  in_directory(2);
  matrix("HULL", "ADDMASS", "added MASS matrix", {0.5f, 1.0f},
         [](int r, int c, float f) { return static_cast<float>(10 * r + c) * f; });
  in_directory(1);
  const std::vector<std::string> selections = {"HULL"};
  const std::vector<int32_t> codes = {11, 17, 70, 66};
  int32_t status = 9;
  DISMAT(1, selections, "ADDMASS", 4, codes, status);
  EXPECT_EQ(status, 0);
  const std::vector<GraphCurve> curves = graph_curves();
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(legends(curves), (std::vector<std::string>{"(1,1) HULL", "(6,6) HULL"}));
  EXPECT_EQ(curves[0].x, (std::vector<float>{0.5f, 1.0f}));
  // The stored value is (10 r + c) f, so element (6,6) gives 66 * 0.5 = 33 and 66 * 1 = 66. A
  // mix-up of row and column or of the frequencies would show in the values.
  EXPECT_EQ(curves[1].y, (std::vector<float>{33.0f, 66.0f}));
  EXPECT_TRUE(saw("Cannot display Added Mass Matrix (1,7) for HULL"));
  EXPECT_TRUE(saw("Cannot display Added Mass Matrix (7,0) for HULL"));
  EXPECT_EQ(title(5), "Added Mass Matrix");
  EXPECT_EQ(legend_title(), "Matrix Element");
  EXPECT_EQ(axis_title("Y"), "Added mass (kg)");
  EXPECT_EQ(axis_title("X"), "Angular Frequency (rad/s)");
  // The directory on entry is current again.
  EXPECT_EQ(current_dir(), 1);
}

// A constant curve has no extent of its own in Y. The range is the value plus and minus its own
// size, in ten steps: 3 gives 0 to 6 by 0.6, and -2 gives -4 to 0 by 0.4. Zero would give an empty
// range and gets -1 to 1 by 0.25 instead.
TEST_F(SpectrumGraphs, AMatrixElementConstantOverFrequencyGetsARangeAroundIt) {
  struct Case {
    float v, least, greatest, step;
  };
  const Case cases[] = {{0.0f, -1.0f, 1.0f, 0.25f}, {3.0f, 0.0f, 6.0f, 0.6f}, {-2.0f, -4.0f, 0.0f, 0.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    matrix(" ", "DAMPING", "damping", {0.5f, 1.0f, 1.5f}, [&](int, int, float) { return c.v; });
    // Both elements have the same constant value, so the range must come from all the curves
    // together being flat.
    const std::vector<int32_t> codes = {11, 23};
    int32_t status = 9;
    DISMAT(0, {}, "DAMPING", 2, codes, status);
    EXPECT_EQ(status, 0);
    const AxisLimits l = limits("Y");
    EXPECT_EQ(l.flag, -1);
    EXPECT_FLOAT_EQ(l.least, c.least);
    EXPECT_FLOAT_EQ(l.greatest, c.greatest);
    EXPECT_FLOAT_EQ(l.step, c.step);
    EXPECT_EQ(legends(graph_curves()), (std::vector<std::string>{"(1,1)", "(2,3)"}));
    fresh_graph();
  }
}

// Matrices stored at frequency 0 (a body's mass or restoring, or a matrix
// with a zero-frequency value) have no finite period or wave length there:
// against those abscissas the point is left out with a note, the others
// drawn; a matrix of frequency 0 alone draws nothing.
TEST_F(SpectrumGraphs, MatrixPointsAtZeroFrequencyAreLeftOutAgainstPeriodAndWaveLength) {
  real_setting("GRAVITY", 9.81f);
  matrix(" ", "ADDMASS", "added mass", {0.0f, 0.5f, 1.0f}, [](int, int, float f) { return 1.0f + f; });
  matrix(" ", "RESTORIN", "restoring", {0.0f}, [](int, int, float) { return 7.0f; });
  // Code 2 is the wave period and code 3 the wave length.
  for (int32_t axis : {2, 3}) {
    SCOPED_TRACE(axis);
    int_setting("ABSCISSA AXIS", axis);
    lines.clear();
    const std::vector<int32_t> codes = {11};
    int32_t status = 9;
    DISMAT(0, {}, "ADDMASS", 1, codes, status);
    EXPECT_EQ(status, 0);
    const std::vector<GraphCurve> curves = graph_curves();
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0].x.size(), 2u);
    for (float x : curves[0].x) EXPECT_TRUE(std::isfinite(x)) << x;
    if (axis == 2) {
      // The period is 2 pi / w, so w = 1 comes first with 6.28 s and w = 0.5 second with 12.57 s.
      // The ordinates 1 + f follow in the same order, as 2 and 1.5.
      EXPECT_NEAR(curves[0].x[0], 6.2831853f / 1.0f, 1e-4f);
      EXPECT_NEAR(curves[0].x[1], 6.2831853f / 0.5f, 1e-4f);
    }
    EXPECT_EQ(curves[0].y, (std::vector<float>{2.0f, 1.5f}));
    EXPECT_TRUE(saw("have no finite period or wave length and are not drawn"));
    fresh_graph();
    // The same note is expected from the second display; if the lines were kept, the first one's
    // note would satisfy that check.
    lines.clear();
    status = 9;
    DISMAT(0, {}, "RESTORIN", 1, codes, status);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(graph_curves().empty());
    EXPECT_TRUE(saw("have no finite period or wave length and are not drawn"));
    fresh_graph();
  }
}

// The two selections fail at different stages: NOBODY is not a known body, while HULL is one but
// has no matrix of this kind. Each is reported without stopping the other, and the status is -1
// since nothing was drawn.
TEST_F(SpectrumGraphs, MatrixSelectionsThatCannotBeReadAreReported) {
  body("HULL", 2);
  const std::vector<std::string> selections = {"NOBODY", "HULL"};
  const std::vector<int32_t> codes = {11};
  int32_t status = 9;
  DISMAT(2, selections, "POTENTIA", 1, codes, status);
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(saw("Cannot identify body selection: NOBODY"));
  EXPECT_TRUE(saw("Cannot access matrix data for HULL"));
  EXPECT_TRUE(saw("No matrix element is displayed"));
}

}  // namespace
}  // namespace respstat
