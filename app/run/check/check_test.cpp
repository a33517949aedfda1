// The sea-state loop of one stress point, rainflow against closed form.

#include <gtest/gtest.h>

#include <cmath>

#include "app/run/check/check.h"
#include "app/run/env/env_test_support.h"
#include "app/run/spectral/spectral.h"
#include "base/msg/msg_test_support.h"
#include "numerics/rainflow/rainflow.h"
#include "numerics/spectra/spectra.h"

namespace run {
namespace {

// These tests pin the step limits, the agreement of the rainflow count with the closed form, and
// the stored results of a whole stress point check. The message fixture lets them count the
// refusals.
class PointCheck : public base::msg_test::MessageLibrary {};

TEST_F(PointCheck, RainflowStepsOutsideOneToTwentyAreRefused) {
  for (int32_t n : {0, 21, 31}) {
    int32_t st = 0;
    checkRainflowSteps(n, st);
    EXPECT_EQ(st, -1) << n;
  }
  // Starting from 5 shows that an accepted value resets the status; the three refusals above
  // account for the three messages.
  int32_t st = 5;
  checkRainflowSteps(16, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(emitted().size(), 3u);
}

TEST_F(PointCheck, RainflowDamageOfANarrowBandProcessMatchesTheClosedForm) {
  // Narrow Gaussian peak at 1 rad/s on 201 points.
  std::vector<float> w(201), s(201);
  for (int i = 0; i < 201; ++i) {
    w[i] = 0.5f + 0.005f * i;
    // The standard deviation of 0.02 spans four grid steps, so the peak at i = 100 is well
    // resolved.
    s[i] = 10.0f * std::exp(-0.5f * std::pow((w[i] - 1.0f) / 0.02f, 2.0f));
  }
  float m0, m1, m2, m4, hs, tz, eps;
  numerics::EFSMOM(201, w.data(), w.data(), s.data(), m0, m1, m2, m4, hs, tz, eps);
  const float sn[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  float seg[9] = {};
  int32_t nb = 0;
  numerics::EFSNSG(sn, seg, nb);
  float rate = 0;
  int32_t ncyc = 0, st = 0;
  std::vector<float> ranges, series;
  numerics::fd_rfcdam(s.data(), w.data(), 201, 1234, 16, 0.25f, nb, seg, 1.0f, rate, ncyc, 0, ranges, series, st);
  ASSERT_EQ(st, 0);
  float closed = 0;
  KDDAMD(1, m0, m2, m4, "", sn, closed, st);
  // The rate per second times the seconds of a year matches the life of 1 passed to the closed
  // form. The 15% margin allows for a counted series of finite length.
  EXPECT_NEAR(rate * 3.1536e7f, closed, 0.15f * closed);
}

TEST_F(PointCheck, NoWeibullFitStoresZerosAndEqualAmplitudesKeepTheLater) {
  // Two sea states of the same period and height: equal amplitudes.
  test::makeEnvironment(1, 5, 0.3f, 1.5f, {7}, {2, 2}, {0.5f, 0.5f});
  ASSERT_EQ(test::allocateCheckArrays(1), 0);
  CheckWorkArrays& w = checkWorkArrays();
  for (int32_t i = 1; i <= 5; ++i) w.TfP1max(i, 1, 1) = 10.0f;
  // A nonzero start value proves that the check itself writes the zeros.
  w.WeibullPar(1, 1) = 7;
  runEnvironment().weibullFit = false;
  const float sn[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  const float tf[1] = {1};
  const float stat[6] = {};
  const double tr[9] = {};
  bool warned = false;
  WorstSeaState worst;
  int32_t st = 0;
  checkStressPoint(1, 1, sn, tf, stat, tr, false, warned, worst, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(w.WeibullPar(1, 1), 0.0f);
  EXPECT_EQ(w.WeibullPar(3, 1), 0.0f);
  EXPECT_EQ(w.SmxIndex(2, 1), 2);
  EXPECT_GT(w.DamTotal(1), 0.0f);
  EXPECT_NEAR(w.DamTotal(1), w.DamSea(1, 1) + w.DamSea(2, 1), 1e-6f * w.DamTotal(1));
  // The tie rules differ: amplitudes compare with >=, damages with >.
  EXPECT_EQ(worst.seaState, 1);  // equal damages: the first stays
}

}  // namespace
}  // namespace run
