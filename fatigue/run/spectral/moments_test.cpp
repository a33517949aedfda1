// Response moments per direction and per sea state.

#include <gtest/gtest.h>

#include <cmath>

#include "fatigue/run/env/env_test_support.h"
#include "fatigue/run/spectral/spectral.h"
#include "base/msg/msg_test_support.h"

namespace run {
namespace {

// Checks the response moments in four ways: against a second integration setting, against a fine
// Simpson sum, by the warning for negative moments, and by scaling to a sea state. Most tests
// build an environment, put a transfer function into the shared work arrays, run KDRSPS and read
// the moments back from those same arrays. The environment has to come first, because it supplies
// the frequencies and the arrays that the later steps index.
class Moments : public base::msg_test::MessageLibrary {
 protected:
  void setUpEnv(int32_t nfrq, float w1 = 0.2f, float wn = 2.5f) {
    test::makeEnvironment(2, nfrq, w1, wn, {7}, {1}, {1}, {1.0f, 0.0f});
    ASSERT_EQ(test::allocateCheckArrays(1), 0);
  }
  void setTransfer(float (*h)(float)) {
    CheckWorkArrays& w = checkWorkArrays();
    const RunEnvironment& e = runEnvironment();
    // The work array counts frequencies from 1 while omega counts from 0, hence the shift.
    for (int32_t i = 1; i <= e.nfrq; ++i) w.TfP1max(i, 1, 1) = h(e.omega[i - 1]);
  }
  float moment(int k, int d = 1) { return checkWorkArrays().SpecMoments(k, 1, d); }
};

float smooth(float w) { return 1.0f / (1.0f + (w - 0.9f) * (w - 0.9f)); }

TEST_F(Moments, GammaIntegrationAgreesWithTheNumericalPath) {
  setUpEnv(40);
  setTransfer(&smooth);
  bool warned = false;
  int32_t st = 0;
  EXPECT_EQ(KDRSPS(0, 1, false, false, warned, st), 1);
  // Kept before the second KDRSPS call, which writes its moments to the same place.
  const float g0 = moment(0), g2 = moment(2);
  KDRSPS(0, 1, false, true, warned, st);
  EXPECT_NEAR(moment(0), g0, 0.02 * g0);
  EXPECT_NEAR(moment(2), g2, 0.02 * g2);
  EXPECT_EQ(moment(3), 0.0f);
  EXPECT_EQ(moment(0, 2), 0.0f);  // direction without probability
}

TEST_F(Moments, LinearGammaIntegrationIsExactOnPiecewiseLinearH2) {
  setUpEnv(6, 0.4f, 1.4f);
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  std::vector<double> om(e.omegaD), y(7, 0.0);
  const double vals[6] = {0.5, 2.0, 1.0, 3.0, 0.2, 1.5};
  for (int i = 1; i <= 6; ++i) y[i] = vals[i - 1];
  int32_t st = 0;
  // KDSPCL below is given neither om nor y, so the interpolation has to be prepared here first.
  KDINTP(4.0, 1, 6, om.data(), y.data(), st);
  const RunSpectrum& sp = e.spectrum(1);
  // Piecewise-linear H^2 through (0, 0) and the points, tail y_n (w_n/w)^4.
  auto h2 = [&](double wv) {
    // Returning here also bounds the search below, which would otherwise run past the last point.
    // The tail joins on continuously: at om[6] it equals y[6], at twice om[6] a sixteenth of it.
    if (wv >= om[6]) return y[6] * std::pow(om[6] / wv, 4.0);
    int k = 1;
    while (om[k] < wv) ++k;
    return y[k - 1] + (y[k] - y[k - 1]) * (wv - om[k - 1]) / (om[k] - om[k - 1]);
  };
  for (int j : {0, 2, 4}) {
    const double got = KDSPCL(j, 4, sp.l, sp.n, 1, 6, sp.a, sp.b, 1);
    // Integral in u = 1/w over (0, 1/0.01], Simpson.
    const int n = 400000;
    const double umax = 100.0, hstep = umax / n;
    double sum = 0;
    // Starts at 1 because u = 0 would divide by zero; the integrand vanishes there for these j, so
    // no term is lost.
    for (int i = 1; i <= n; ++i) {
      const double u = i * hstep, wv = 1.0 / u;
      // The closing wv * wv is the Jacobian, since dw = -du / u^2.
      const double f = std::pow(wv, j) * sp.a * std::pow(wv, -5.0) * std::exp(-sp.b * std::pow(wv, -4.0)) * h2(wv) *
                       wv * wv;
      sum += (i == n ? 1 : (i % 2 ? 4 : 2)) * f;
    }
    const double expect = sum * hstep / 3.0;
    EXPECT_NEAR(got, expect, 1e-6 * expect) << j;
  }
  (void)w;
}

TEST_F(Moments, NegativeMomentsAreRecomputedLinearlyWithAOnceOnlyWarning) {
  setUpEnv(12, 0.3f, 1.4f);
  CheckWorkArrays& w = checkWorkArrays();
  bool warned = false;
  int32_t st = 0;
  // A spike at one frequency below the spectral peak: the quadratic pieces
  // next to it overshoot below zero where the spectrum is largest.
  int32_t at = 0;
  // Tries one spike after another and stops at the first that sets the flag, so the transfer
  // function that caused the warning stays in the array.
  for (int32_t spike = 1; spike <= 12 && !negativeMomentWarningGiven(); ++spike) {
    for (int32_t i = 1; i <= 12; ++i) w.TfP1max(i, 1, 1) = i == spike ? 40.0f : 0.0f;
    KDRSPS(0, 1, false, false, warned, st);
    at = spike;
  }
  ASSERT_TRUE(negativeMomentWarningGiven());
  (void)at;
  const auto first = emitted();
  ASSERT_GE(first.size(), 2u);
  EXPECT_NE(first[0].lines[1].find("WARNING!! Negative spectral moments"), std::string::npos);
  for (int k : {0, 1, 2, 4}) EXPECT_GE(moment(k), 0.0f);
  const std::size_t n = calls.size();
  // Same input again: an unchanged call count shows that the warning is not repeated.
  KDRSPS(0, 1, false, false, warned, st);
  EXPECT_EQ(calls.size(), n);
}

TEST_F(Moments, FewerThanThreeFrequenciesUseLinearInterpolation) {
  setUpEnv(2, 0.5f, 1.0f);
  CheckWorkArrays& w = checkWorkArrays();
  w.TfP1max(1, 1, 1) = 1;
  w.TfP1max(2, 1, 1) = 2;
  bool warned = false;
  int32_t st = 0;
  KDRSPS(0, 1, false, false, warned, st);
  EXPECT_EQ(st, 0);
  EXPECT_GT(moment(0), 0.0f);
}

TEST_F(Moments, MeanStressFactor) {
  const double tr[9] = {};
  struct Case { float sxx; float f; };
  // Zero mean stress gives the midpoint of the limits, (0.6 + 1.0) / 2 = 0.8; large tension
  // reaches 1.0 and large compression 0.6.
  for (const Case& c : {Case{0, 0.8f}, Case{1e4f, 1.0f}, Case{-1e4f, 0.6f}}) {
    const float stat[6] = {c.sxx, 0, 0, 0, 0, 0};
    float f = 0;
    KDMSRF(stat, 10.0f, tr, 0.6f, 1.0f, f);
    EXPECT_FLOAT_EQ(f, c.f) << c.sxx;
  }
}

TEST_F(Moments, LongCrestedSeaStateScalesByTheHeightSquared) {
  setUpEnv(20);
  setTransfer(&smooth);
  runEnvironment().seaStates[0].hs = 3.0f;
  bool warned = false;
  int32_t st = 0;
  KDRSPS(0, 1, false, false, warned, st);
  const float tf[1] = {1.5f};
  const float stat[6] = {};
  const double tr[9] = {};
  int32_t slot = 0;
  float m0, m1, m2, m4, m0u, m2u, s, f;
  KDSMOM(0, 1, 1, tf, stat, tr, slot, m0, m1, m2, m4, m0u, m2u, s, f, st);
  EXPECT_EQ(slot, 1);
  // The moments belong to unit height, so hs = 3 multiplies them by 9; the factor 1.5 then adds
  // 1.5^2 = 2.25.
  EXPECT_FLOAT_EQ(m0u, moment(0) * 9.0f);
  EXPECT_FLOAT_EQ(s, 2.25f);
  EXPECT_FLOAT_EQ(m0, m0u * 2.25f);
  // The moments are reused without another KDRSPS; the squared height of 1e24 drives m0 to its
  // upper limit of 1e18.
  runEnvironment().seaStates[0].hs = 1e12f;
  KDSMOM(0, 1, 1, tf, stat, tr, slot, m0, m1, m2, m4, m0u, m2u, s, f, st);
  EXPECT_EQ(m0, 1e18f);
}

}  // namespace
}  // namespace run
