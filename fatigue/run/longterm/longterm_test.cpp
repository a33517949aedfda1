// Weibull fit, level check and Weibull fit of a point's long-term distribution.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fatigue/run/env/env_test_support.h"
#include "fatigue/run/longterm/longterm.h"
#include "base/msg/msg_test_support.h"
#include "respstat/lsfit/lsfit.h"

namespace run {
namespace {

// Checks the long-term fits against distributions whose answers are known in closed form. weibullQ
// makes exact Weibull probabilities, so FITLTD must give back the parameters that went in. Where
// the fit's inside matters, setLineFit puts in a replacement that records the weights or reports
// an error. The later tests fill the moment arrays by hand after makeEnvironment and
// allocateCheckArrays, and then run KDWBLF and KDLTRE on them.
class LongTerm : public base::msg_test::MessageLibrary {};

// Q = exp(-(s/a)^b) for each level, so ln(-ln Q) is exactly linear in ln s and every weighting
// finds the same line. At s = a, Q is exp(-1), about 0.368, whatever b is.
std::vector<double> weibullQ(const std::vector<float>& s, double a, double b) {
  std::vector<double> q;
  for (float v : s) q.push_back(std::exp(-std::pow(v / a, b)));
  return q;
}

TEST_F(LongTerm, ThreePairsFitTwoPairsGiveTheDummyParameters) {
  const std::vector<float> s = {10, 20, 30};
  const std::vector<double> q = weibullQ(s, 12.0, 1.3);
  float r[4] = {};
  FITLTD(s.data(), q.data(), 3, 0.0f, 1, r);
  EXPECT_NEAR(r[0], 12.0, 1e-3);
  EXPECT_NEAR(r[1], 1.3, 1e-4);
  EXPECT_TRUE(calls.empty());
  // Two pairs would define a line, yet the fit demands three and falls back to scale 1, shape 1
  // and r 0.
  FITLTD(s.data(), q.data(), 2, 0.0f, 1, r);
  EXPECT_EQ(r[0], 1.0f);
  EXPECT_EQ(r[1], 1.0f);
  EXPECT_EQ(r[2], 0.0f);
  ASSERT_EQ(emitted().size(), 1u);
  EXPECT_NE(emitted()[0].lines[0].find("INSUFFICIENT DATA"), std::string::npos);
}

std::vector<float> seenWeights;
void recordingFit(std::span<const float> x, std::span<const float> y, std::span<const float> w, int32_t first,
                  int32_t last, float& slope, float& intercept, float& rms, int32_t& error) {
  // first and last are 1-based and inclusive, hence the -1 on the first only; 1..10 keeps ten
  // weights. The real fit still runs afterwards, so FITLTD gets a genuine result.
  seenWeights.assign(w.begin() + first - 1, w.begin() + last);
  respstat::LSFIT(x, y, w, first, last, slope, intercept, rms, error);
}

TEST_F(LongTerm, HighestLevelWeighsOneHundredOver385) {
  std::vector<float> s;
  for (int i = 1; i <= 10; ++i) s.push_back(5.0f * i);
  const std::vector<double> q = weibullQ(s, 8.0, 1.1);
  setLineFit(&recordingFit);
  float r[4] = {};
  FITLTD(s.data(), q.data(), 10, 0.0f, 1, r);
  ASSERT_EQ(seenWeights.size(), 10u);
  // 385 is 1 + 4 + 9 + ... + 100, the sum of the squares of 1 to 10. The top level therefore
  // weighs 10 squared over that sum, and the lowest 1 over it.
  EXPECT_FLOAT_EQ(static_cast<float>(seenWeights[9]), 100.0f / 385.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(seenWeights[0]), 1.0f / 385.0f);
}

void failingFit(std::span<const float>, std::span<const float>, std::span<const float>, int32_t, int32_t,
                float& slope, float& intercept, float& rms, int32_t& error) {
  slope = intercept = rms = 0.0f;
  error = 1;
}

TEST_F(LongTerm, FailedLineFitReturnsTheDummyParametersWithTheMessage) {
  setLineFit(&failingFit);
  const std::vector<float> s = {10, 20, 30, 40};
  const std::vector<double> q = weibullQ(s, 12.0, 1.3);
  // Starting from 9 shows that the dummy values are really written and not merely left over.
  float r[4] = {9, 9, 9, 9};
  FITLTD(s.data(), q.data(), 4, 0.0f, 1, r);
  EXPECT_EQ(r[0], 1.0f);
  EXPECT_EQ(r[1], 1.0f);
  EXPECT_EQ(r[2], 0.0f);
  ASSERT_EQ(emitted().size(), 1u);
  EXPECT_NE(emitted()[0].lines[1].find("WEIBULL DISTRIBUTION HAS FAILED"), std::string::npos);
}

TEST_F(LongTerm, TheRunFitsWithTheResponseStatisticsLineFit) {
  EXPECT_EQ(lineFit(), &respstat::LSFIT);
  // Equal levels: no line through them; both fits report, the dummy
  // parameters are returned.
  const std::vector<float> s = {1, 1, 1};  // ln 1 = 0: every sum of x is 0
  const std::vector<double> q = {1e-2, 1e-4, 1e-6};
  float r[4] = {9, 9, 9, 9};
  FITLTD(s.data(), q.data(), 3, 0.0f, 1, r);
  EXPECT_EQ(r[0], 1.0f);
  EXPECT_EQ(r[1], 1.0f);
  EXPECT_EQ(r[2], 0.0f);
  ASSERT_EQ(emitted().size(), 2u);
  EXPECT_NE(emitted()[0].lines[0].find("ERROR FROM S/R LSFIT"), std::string::npos);
  EXPECT_NE(emitted()[1].lines[1].find("WEIBULL DISTRIBUTION HAS FAILED"), std::string::npos);
  // A replacement goes in first so that the nullptr call has something to undo.
  setLineFit(&failingFit);
  setLineFit(nullptr);
  EXPECT_EQ(lineFit(), &respstat::LSFIT);
}

TEST_F(LongTerm, LevelCheckInBandNoPairsAndRescale) {
  const std::vector<float> s = {1, 2, 3};
  float s0 = 5, scale = 2;
  int32_t isw = 0, res = 9, nop = 9;
  // The last probability, 5e-9, lies inside 1e-10..1e-8, so the scale keeps its 2; s0 and isw are
  // outputs and lose their starting values.
  std::vector<double> q = {1e-3, 1e-6, 5e-9};
  KDCHPR(s.data(), q.data(), 3, s0, isw, 1e-10, 1e-8, scale, res, nop);
  EXPECT_EQ(scale, 2.0f);
  EXPECT_EQ(res, 0);
  EXPECT_EQ(s0, 0.0f);
  EXPECT_EQ(isw, 1);
  // Neither 1 nor 0 can go through ln(-ln Q), so no usable pair is left and the scale falls back
  // to 1.
  q = {1.0, 0.0, 0.0};
  KDCHPR(s.data(), q.data(), 3, s0, isw, 1e-10, 1e-8, scale, res, nop);
  EXPECT_EQ(scale, 1.0f);
  EXPECT_EQ(nop, -1);
  // The highest level has Q = exp(-6), about 2.5e-3. Reaching the band needs -ln Q between 18.4
  // and 23.0, so with shape 1 a factor of roughly 3.1 to 3.8.
  q = weibullQ(s, 0.5, 1.0);  // highest level far above the band: scale up
  scale = 1;
  KDCHPR(s.data(), q.data(), 3, s0, isw, 1e-10, 1e-8, scale, res, nop);
  EXPECT_EQ(res, -1);
  EXPECT_GT(scale, 1.0f);
}

TEST_F(LongTerm, PointFitReferenceAmplitudeAndZeroProbability) {
  test::makeEnvironment(1, 5, 0.3f, 1.5f, {8}, {1}, {1});
  ASSERT_EQ(test::allocateCheckArrays(1), 0);
  CheckWorkArrays& w = checkWorkArrays();
  w.MomM0(1, 1) = 1;
  w.MomM2(1, 1) = 1;
  float a = 0, b = 0, largest = 0;
  int32_t st = 0;
  KDWBLF(1, 1, a, b, largest, st);
  // One sea state: N = 3.1536e7/(2 pi); L = sqrt(2 ln N) = 5.554955.
  EXPECT_NEAR(largest, 2 * 5.554955, 1e-4);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  // Without its only sea state the point has no distribution: the results are zeros, not the dummy
  // 1 and 1 of a failed fit.
  runEnvironment().seaStates[0].probability = 0;
  KDWBLF(1, 1, a, b, largest, st);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(largest, 0);
}

TEST_F(LongTerm, LongTermResponseOfAPointWithoutResponseIsTheStaticValue) {
  test::makeEnvironment(1, 5, 0.3f, 1.5f, {8}, {1}, {1});
  ASSERT_EQ(test::allocateCheckArrays(1), 0);
  CheckWorkArrays& w = checkWorkArrays();
  // A zero moment leaves no table, so the amplitude is 0 and only the static part remains: 40 + 0,
  // 40 - 0 and the ratio 40/40.
  w.LtM0(1, 1) = 0;
  w.StaticLt(1) = 40;
  LongTermSettings& ls = longTermSettings();
  ls.exponents = {4, 8};
  ls.staticIncluded = true;
  LongTermResponse out;
  int32_t st = 0;
  KDLTRE(1, 0, 2, 1, 20, out, st);
  EXPECT_EQ(out.s[0], 0);
  EXPECT_EQ(out.u[0], 40);
  EXPECT_EQ(out.v[1], 40);
  EXPECT_EQ(out.w[0], 1);
  w.LtM0(1, 1) = 4;
  w.LtM2(1, 1) = 1;
  KDLTRE(1, 0, 2, 1, 20, out, st);
  // Probability 1e-8 is rarer than 1e-4 and must give the larger amplitude.
  EXPECT_GT(out.s[1], out.s[0]);
  EXPECT_EQ(out.x[1], -8);
  EXPECT_FALSE(std::isnan(out.topAmplitude));
}

}  // namespace
}  // namespace run
