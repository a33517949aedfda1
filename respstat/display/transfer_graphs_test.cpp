// Transfer-function graphs: amplitudes, phase and amplitude on a split page,
// real and imaginary parts, rotations in degrees, the abscissa kinds and the
// range of a function that is zero everywhere.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "respstat/display/graphs_test_support.h"

namespace respstat {
namespace {

using testing_support::AxisLimits;
using testing_support::GraphCurve;

// Radians to degrees, about 57.296: the factor expected on the amplitudes of rotations.
constexpr float kDegrees = 180.0f / 3.1415927f;
// Ascending and free of zero, so 2 pi / w is finite at each point and a reversed curve can be told
// from an unreversed one.
const std::vector<float> kFreqs = {0.5f, 1.0f, 1.5f};

class TransferGraphs : public testing_support::GraphTest {
 protected:
  // Each list goes in with its own length, so leaving out FROUDES or BODIES passes a count of 0
  // with an empty list.
  static int32_t draw(const std::vector<std::string>& names, const std::vector<float>& dirs,
                      const std::vector<float>& froudes = {}, const std::vector<std::string>& bodies = {}) {
    // Neither 0 nor -1, the two results the tests expect, so a call that leaves the status unset
    // cannot pass.
    int32_t status = 9;
    DISRVA(static_cast<int32_t>(bodies.size()), bodies, static_cast<int32_t>(names.size()), names,
           static_cast<int32_t>(dirs.size()), dirs, static_cast<int32_t>(froudes.size()), froudes, status);
    return status;
  }
  // The lowest and highest Y of the page that display NAME took when it
  // was last begun in the record REC (its viewport block "4.9": scale and
  // centre of each axis), and whether strokes were drawn in it.
  struct PagePart {
    // The -1 marks limits not yet read. It also remains when the display is not in the record.
    float low = -1, high = -1;
    bool drawn = false;
  };
  static PagePart page_part(const std::string& rec, const std::string& name) {
    PagePart part;
    // The last match is taken because a display can be begun more than once. NAME is matched as a
    // prefix, so it must not also begin the name of a later display.
    const std::size_t begin = rec.rfind("BEGIN DISPLAY GRAPH " + name);
    if (begin == std::string::npos) return part;
    // A display still being drawn has no END line yet: find then gives npos, the length becomes
    // huge and substr stops at the end of the record.
    std::istringstream in(rec.substr(begin, rec.find("END DISPLAY", begin) - begin));
    std::string line;
    while (std::getline(in, line)) {
      // Once a low limit of 0 or more is stored, later viewport lines of the same display are
      // ignored.
      if (line.rfind("4.9 ", 0) == 0 && part.low < 0) {
        std::istringstream l(line);
        std::string code;
        float parameter = 0, sx = 0, cx = 0, sy = 0, cy = 0;
        // The X pair is read just to reach the Y pair behind it.
        l >> code >> parameter >> sx >> cx >> sy >> cy;
        // Scale is the full height: scale 0.45 about centre 0.775 gives 0.55 to 1.0.
        part.low = cy - sy / 2, part.high = cy + sy / 2;
      }
      part.drawn = part.drawn || line.rfind("5.", 0) == 0;
    }
    return part;
  }
};

TEST_F(TransferGraphs, PhaseAndAmplitudeDrawTheFirstFunctionOnTwoGraphs) {
  int_setting("ORDINATE VALUES", 2);
  int_setting("ORDINATE UNITS", 2);
  // Real and imaginary parts of 1 give amplitude sqrt(2) and phase 45 degrees at each frequency.
  transfer("ROLL", {0, 90}, kFreqs, {1, 1, 1}, {1, 1, 1});
  // Amplitude 2 and phase 0 differ from ROLL's, so drawing PITCH instead would show on both
  // graphs.
  transfer("PITCH", {0, 90}, kFreqs, {2, 2, 2}, {0, 0, 0});
  std::string first = "a page title";
  gdrawing::DWOTIT("PUT", 1, first);
  // "NONE" is passed over, which makes ROLL the first function; of the two directions the first,
  // 0, is drawn.
  EXPECT_EQ(draw({"NONE", "ROLL", "PITCH"}, {0, 90}), 0);
  const std::vector<GraphCurve> amplitude = graph_curves("VINTRAMO GRAPH"), phase = graph_curves("PHASE");
  ASSERT_EQ(amplitude.size(), 1u);
  ASSERT_EQ(phase.size(), 1u);
  EXPECT_EQ(amplitude[0].legend, "");
  EXPECT_EQ(amplitude[0].x, kFreqs);
  // ROLL in degrees.
  for (float a : amplitude[0].y) EXPECT_NEAR(a, std::sqrt(2.0f) * kDegrees, 1e-3f);
  for (float p : phase[0].y) EXPECT_NEAR(p, 45.0f, 1e-4f);
  // The phase graph is the one being drawn now.
  const AxisLimits y = limits("Y");
  // Flag -1 accompanies limits set outright, here the full phase range; an axis left to adjustment
  // has flag 0.
  EXPECT_EQ(y.flag, -1);
  EXPECT_FLOAT_EQ(y.least, -180);
  EXPECT_FLOAT_EQ(y.greatest, 180);
  EXPECT_FLOAT_EQ(y.step, 90);
  EXPECT_EQ(axis_title("Y"), "Phase");
  EXPECT_EQ(title(1), "a page title");
  EXPECT_EQ(title(5), "Phase and Amplitude of Response Variable: ROLL");
  EXPECT_EQ(title(6), "for Direction: 0.0");
  // The amplitude lies on the lower part of the page, the phase above it;
  // one title line of the page was not blank.
  const std::string rec = record_text();
  const PagePart below = page_part(rec, "VINTRAMO GRAPH"), above = page_part(rec, "PHASE");
  EXPECT_TRUE(below.drawn);
  EXPECT_TRUE(above.drawn);
  EXPECT_NEAR(below.low, 0.0f, 1e-4f);
  EXPECT_NEAR(below.high, 0.55f, 1e-4f);
  EXPECT_NEAR(above.low, 0.55f, 1e-4f);
  EXPECT_NEAR(above.high, 1.0f, 1e-4f);
}

TEST_F(TransferGraphs, RotationsInDegreesOnlyForTheirExactNames) {
  struct Case {
    const char* name;
    int32_t units;
    float factor;
  };
  // "ROLLX" catches a comparison by prefix, "HEAVE" is no rotation, and ROLL with units 1 must
  // stay unscaled.
  const Case cases[] = {{"ROLL", 2, kDegrees}, {"PITCH", 2, kDegrees}, {"YAW", 2, kDegrees},
                        {"ROLL", 1, 1.0f},     {"ROLLX", 2, 1.0f},     {"HEAVE", 2, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.units));
    int_setting("ORDINATE UNITS", c.units);
    // The three points are (0.3, 0.4), (0.4, 0.3) and (0.5, 0): different parts, but amplitude 0.5
    // each time.
    transfer(c.name, {0}, kFreqs, {0.3f, 0.4f, 0.5f}, {0.4f, 0.3f, 0.0f});
    EXPECT_EQ(draw({c.name}, {0}), 0);
    const std::vector<GraphCurve> curves = graph_curves();
    ASSERT_EQ(curves.size(), 1u);
    // The tolerance grows with the factor, since 0.5 becomes about 28.65 in degrees.
    for (float a : curves[0].y) EXPECT_NEAR(a, 0.5f * c.factor, 1e-4f * c.factor);
    fresh_graph();
  }
}

TEST_F(TransferGraphs, AZeroFunctionIsRangedZeroToOne) {
  transfer("HEAVE", {0}, kFreqs, {0, 0, 0}, {0, 0, 0});
  // Amplitude (1) and real with imaginary part (3) both take their range from the data, which here
  // has no extent.
  for (int32_t ordinate : {1, 3}) {
    SCOPED_TRACE(ordinate);
    int_setting("ORDINATE VALUES", ordinate);
    EXPECT_EQ(draw({"HEAVE"}, {0}), 0);
    const AxisLimits y = limits("Y");
    EXPECT_EQ(y.flag, -1);
    EXPECT_FLOAT_EQ(y.least, 0);
    EXPECT_FLOAT_EQ(y.greatest, 1);
    EXPECT_FLOAT_EQ(y.step, 0.25f);
    fresh_graph();
  }
  // A function that is not small keeps the adjusted axis.
  int_setting("ORDINATE VALUES", 1);
  transfer("SURGE", {0}, kFreqs, {1, 2, 3}, {0, 0, 0});
  EXPECT_EQ(draw({"SURGE"}, {0}), 0);
  EXPECT_EQ(limits("Y").flag, 0);
}

TEST_F(TransferGraphs, RealAndImaginaryPartsOfOneFunction) {
  int_setting("ORDINATE VALUES", 3);
  // Opposite signs show that the parts are drawn as stored and not as magnitudes.
  transfer("HEAVE", {0, 45}, kFreqs, {1, 2, 3}, {-1, -2, -3}, 1, "GENERAL-RESPONSE");
  transfer("SWAY", {0}, kFreqs, {5, 5, 5}, {0, 0, 0});
  // Direction 45 is asked for first though it is stored second: the order of the request decides
  // which one is drawn.
  EXPECT_EQ(draw({"HEAVE", "SWAY"}, {45, 0}), 0);
  const std::vector<GraphCurve> curves = graph_curves();
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(legends(curves), (std::vector<std::string>{"Real part", "Imaginary part"}));
  EXPECT_EQ(curves[0].y, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(curves[1].y, (std::vector<float>{-1, -2, -3}));
  EXPECT_EQ(axis_title("Y"), "Real / Imaginary part");
  EXPECT_EQ(title(5), "Real and Imaginary part of text of HEAVE");
  EXPECT_EQ(title(6), "for Direction: 45.0");
}

TEST_F(TransferGraphs, FunctionsWithoutComplexValuesAreOnlyDrawnAsAmplitudes) {
  // The last argument, 0, marks the function as having no complex values, so there is no phase and
  // there are no parts to draw.
  transfer("HEAVE", {0}, kFreqs, {1, 2, 3}, {0, 0, 0}, 0);
  for (int32_t ordinate : {2, 3}) {
    SCOPED_TRACE(ordinate);
    int_setting("ORDINATE VALUES", ordinate);
    EXPECT_EQ(draw({"HEAVE"}, {0}), -1);
    EXPECT_TRUE(saw("No Response variable is displayed"));
    fresh_graph();
    // Without this the second round could pass on the message of the first.
    lines.clear();
  }
  int_setting("ORDINATE VALUES", 1);
  EXPECT_EQ(draw({"HEAVE"}, {0}), 0);
  EXPECT_EQ(graph_curves().size(), 1u);
}

TEST_F(TransferGraphs, AmplitudeLegendsAndTitles) {
  body("HULL", 2);
  in_directory(2);
  // Same name as the function in directory 1, but with Froude numbers, so the legend tells which
  // of the two was read.
  transfer("HEAVE", {0, 45}, kFreqs, {1, 2, 3}, {0, 0, 0}, 1, "GENERAL-RESPONSE", {0.1f, 0.2f});
  in_directory(1);
  transfer("HEAVE", {45}, kFreqs, {1, 2, 3}, {0, 0, 0}, 1, "GENERAL-RESPONSE");
  transfer("PITCH", {45}, kFreqs, {1, 2, 3}, {0, 0, 0});
  EXPECT_EQ(draw({"HEAVE", "PITCH"}, {45}), 0);
  // A "GENERAL-RESPONSE" is labelled by its text, PITCH by its name.
  EXPECT_EQ(legends(graph_curves()), (std::vector<std::string>{"text of HEAVE  Dir=45.0", "PITCH  Dir=45.0"}));
  EXPECT_EQ(title(5), "Amplitude of Response Variable");
  EXPECT_EQ(axis_title("X"), "Angular Frequency (rad/s)");
  EXPECT_EQ(axis_title("Y"), "Amplitude");
  fresh_graph();
  EXPECT_EQ(draw({"HEAVE"}, {45}, {0.2f}, {"HULL"}), 0);
  EXPECT_EQ(legends(graph_curves()), (std::vector<std::string>{"HULL:  HEAVE  Dir=45.0  Fro=0.20"}));
  // Drawing a function of HULL reads directory 2; the caller's directory must be current again
  // afterwards.
  EXPECT_EQ(current_dir(), 1);
}

TEST_F(TransferGraphs, AbscissaKinds) {
  real_setting("GRAVITY", 9.81f);
  const float length[1] = {100.0f};
  int32_t st = 0;
  tabledb::DACHRA("CHAR LENGTH", 1, length, 1, st);
  ASSERT_EQ(st, 0);
  transfer("HEAVE", {0, 180}, kFreqs, {1, 2, 3}, {0, 0, 0}, 1, "RIGID-MOTION", {0.0f, 0.2f});
  // Forward speed from the Froude number, U = Fr sqrt(g L): 0.2 sqrt(981) is about 6.26 m/s.
  const float speed = 0.2f * std::sqrt(9.81f * 100.0f);
  struct Case {
    int32_t axis;
    float direction, froude;
    std::vector<float> x, y;
    const char* title;
  };
  const float w0 = 0.5f, w1 = 1.0f, w2 = 1.5f;
  // The shift is w^2 U / g, added at direction 0 and subtracted at 180. At 180 the frequencies
  // 0.5, 1 and 1.5 become about 0.340, 0.361 and 0.063, so the abscissa is not ascending there.
  const auto encounter = [&](float w, float sign) { return w + w * w * speed / 9.81f * sign; };
  // Against period the points come out reversed, ordinates included, because 2 pi / w falls as w
  // grows. Against encounter frequency they keep the stored order, even where the abscissa turns
  // back. At Froude number 0 encounter and wave frequency are equal.
  const Case cases[] = {
      {2, 0, 0, {6.2831853f / w2, 6.2831853f / w1, 6.2831853f / w0}, {3, 2, 1}, "Wave period (seconds)"},
      {4, 0, 0, kFreqs, {1, 2, 3}, "Angular Frequency of Encounter (rad/s)"},
      {4, 0, 0.2f, {encounter(w0, 1), encounter(w1, 1), encounter(w2, 1)}, {1, 2, 3},
       "Angular Frequency of Encounter (rad/s)"},
      {4, 180, 0.2f, {encounter(w0, -1), encounter(w1, -1), encounter(w2, -1)}, {1, 2, 3},
       "Angular Frequency of Encounter (rad/s)"},
      {5, 0, 0, {w0 / 6.2831853f, w1 / 6.2831853f, w2 / 6.2831853f}, {1, 2, 3}, "Frequency (Hz)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.axis) + " " + std::to_string(c.direction) + " " + std::to_string(c.froude));
    int_setting("ABSCISSA AXIS", c.axis);
    EXPECT_EQ(draw({"HEAVE"}, {c.direction}, {c.froude}), 0);
    const std::vector<GraphCurve> curves = graph_curves();
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0].x.size(), 3u);
    // Relative tolerance, as the expected abscissae run from about 0.06 to 12.6.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(curves[0].x[i], c.x[i], 1e-4f * std::fabs(c.x[i])) << i;
    EXPECT_EQ(curves[0].y, c.y);
    EXPECT_EQ(axis_title("X"), c.title);
    fresh_graph();
  }
}

// A transfer function with a value at zero frequency (as a results file may
// give it): against period and wave length that point is left out with a
// note and the others are drawn.
TEST_F(TransferGraphs, PointsAtZeroFrequencyAreLeftOutAgainstPeriodAndWaveLength) {
  real_setting("GRAVITY", 9.81f);
  // The ordinate 1 belongs to the zero frequency, so its absence from the curve shows which point
  // was dropped.
  transfer("HEAVE", {0}, {0.0f, 0.5f, 1.0f}, {1, 2, 3}, {0, 0, 0});
  for (int32_t axis : {2, 3}) {
    SCOPED_TRACE(axis);
    int_setting("ABSCISSA AXIS", axis);
    lines.clear();
    EXPECT_EQ(draw({"HEAVE"}, {0}), 0);
    const std::vector<GraphCurve> curves = graph_curves();
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0].x.size(), 2u);
    for (float x : curves[0].x) EXPECT_TRUE(std::isfinite(x)) << x;
    if (axis == 2) {
      // The order is reversed, so index 1 is the point at 0.5 rad/s, with a period of about 12.57
      // s.
      EXPECT_NEAR(curves[0].x[1], 6.2831853f / 0.5f, 1e-4f);
    }
    EXPECT_EQ(curves[0].y, (std::vector<float>{3, 2}));
    // The joined messages are built just when the check fails, to show what was said instead.
    EXPECT_TRUE(saw("1 points of HEAVE at zero frequency")) << [&] {
      std::string a;
      for (const auto& l : lines) a += l + "\n";
      return a;
    }();
    fresh_graph();
  }
  // Against the frequency the point stays.
  int_setting("ABSCISSA AXIS", 1);
  EXPECT_EQ(draw({"HEAVE"}, {0}), 0);
  ASSERT_EQ(graph_curves().size(), 1u);
  EXPECT_EQ(graph_curves()[0].x.size(), 3u);
}

TEST_F(TransferGraphs, NothingFoundDrawsNothingAndKeepsThePageTitles) {
  transfer("HEAVE", {0}, kFreqs, {1, 2, 3}, {0, 0, 0});
  std::string first = "a page title";
  gdrawing::DWOTIT("PUT", 1, first);
  for (int32_t ordinate : {1, 2}) {
    SCOPED_TRACE(ordinate);
    int_setting("ORDINATE VALUES", ordinate);
    // HEAVE exists but has no direction 90, and "NONE" is skipped without a message, so nothing is
    // left to draw.
    EXPECT_EQ(draw({"HEAVE", "NONE"}, {90}), -1);
    EXPECT_TRUE(saw("No Response variable is displayed"));
    EXPECT_FALSE(saw("NONE"));
    // Ordinate 2 splits the page, yet the title put by the user must survive there too.
    EXPECT_EQ(title(1), "a page title");
    lines.clear();
  }
}

}  // namespace
}  // namespace respstat
