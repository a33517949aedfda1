/*
 * Checks the spectral routines against closed forms, against independent double-precision
 * quadrature and against each other. Most ordinate tests go through ordinates(), which hands
 * EFSPEC a mutable SeaState, so that derived parameters come back in the same object that carried
 * the inputs. Tests of routines that issue messages build on the Messages fixture, which gathers
 * the issued lines for substring checks. The JONSWAP integrals are saved between calls and so
 * shared by the tests, which read them right after a call and count evaluations from a starting
 * value. Outputs are often prefilled with impossible values, so an untouched result differs from a
 * computed zero.
 */
#include "numerics/spectra/spectra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/msg/message.h"
#include "numerics/libframe/libframe.h"
#include "platform/sys/stop.h"
#include "ui/core/msgout.h"

namespace {

using namespace numerics;

const double kPi = std::acos(-1.0);
const double kTwoPi = 2.0 * kPi;
const double kDeg = kPi / 180.0;

// Messages issued during a test, as the message output received them; a
// stop of the program fails the test.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    int32_t nstars = 5;
    int32_t mstaru = 5;
    base::MESSAG(0, nstars, mstaru);
    ui::set_message_line_observer([this](int32_t code, int32_t, std::string_view text) {
      // Lines with another code are dropped. The string_view is copied into an owned string, so a
      // collected line outlives the buffer it was reported from.
      if (code == -1) lines_.emplace_back(text);
    });
    // Throwing unwinds out of the routine that asked to stop, so the test process survives and the
    // framework records the escaped exception as a failure of the running test.
    platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
  }
  // The observer captured the fixture's address, so it has to be removed before the fixture is
  // destroyed; a later message would otherwise write into a dead lines_.
  void TearDown() override { ui::set_message_line_observer({}); }

  // The needle is looked for within one line at a time, so a text that spans two message lines is
  // not found.
  bool saw(std::string_view needle) const {
    for (const std::string& l : lines_) {
      if (l.find(needle) != std::string::npos) return true;
    }
    return false;
  }
  // Joins the collected lines for the failure output of an assertion, where the text that was
  // really issued explains why saw() returned false.
  std::string all() const {
    std::string s;
    for (const std::string& l : lines_) s += l + "\n";
    return s;
  }

  std::vector<std::string> lines_;
};

// Trapezoidal integral of x^k * y over the abscissae x, in double precision.
double trapz(const std::vector<float>& x, const std::vector<float>& y, int k = 0) {
  double sum = 0.0;
  // Comparing i + 1 with the size keeps an empty vector from wrapping size() - 1 round to a huge
  // count; fewer than two points give 0.
  for (size_t i = 0; i + 1 < x.size(); ++i) {
    // The ordinates are weighted with x^k before averaging, so k = 0 gives the area and k = 2 the
    // second moment. For x = {0, 1} and y = {1, 1} the results are 1 for k = 0 and 0.5 for k = 1.
    const double a = std::pow(static_cast<double>(x[i]), k) * y[i];
    const double b = std::pow(static_cast<double>(x[i + 1]), k) * y[i + 1];
    sum += 0.5 * (a + b) * (static_cast<double>(x[i + 1]) - x[i]);
  }
  return sum;
}

std::vector<float> linear_grid(double lo, double hi, int n) {
  // Both ends belong to the grid, so n must be at least 2 for the divisor n - 1. Each point is
  // computed from its index rather than by adding steps, which keeps rounding from building up
  // over 100000 points.
  std::vector<float> x(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) x[static_cast<size_t>(i)] = static_cast<float>(lo + (hi - lo) * i / (n - 1));
  return x;
}

std::vector<float> log_grid(double lo, double hi, int n) {
  // Neighbouring points have a constant ratio, so lo must be above 0 and n at least 2. From 0.05
  // to 40 with 4000 points the ratio is 800^(1/3999), a step of about 0.17 % at both ends.
  std::vector<float> x(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    x[static_cast<size_t>(i)] = static_cast<float>(lo * std::pow(hi / lo, static_cast<double>(i) / (n - 1)));
  }
  return x;
}

// Inputs and outputs of one EFSPEC call. The status starts at 77, which EFSPEC does not return, so
// a test can tell "left unchanged" from a status of 0. Because a call overwrites some members, a
// state that is used again must have its inputs set anew where the code returns them.
struct SeaState {
  float hs = 1, t = 1, alpha = 0, omegap = 0, u = 0, gamma = 1, sigmaa = 0.07f, sigmab = 0.09f, g = 9.81f;
  int32_t status = 77;
};

// EFSPEC over any number of frequencies (more than a spectrum array holds is
// fine here: the routines take the caller's count).
std::vector<float> ordinates(int32_t code, const std::vector<float>& omega, SeaState& a) {
  // Ordinates of a spectrum are not negative, so a -1 that survives the call shows that the
  // routine did not write the element.
  std::vector<float> s(omega.size(), -1.0f);
  EFSPEC(code, static_cast<int32_t>(omega.size()), omega.data(), s.data(), a.hs, a.t, a.alpha, a.omegap, a.u,
         a.gamma, a.sigmaa, a.sigmab, a.g, a.status);
  return s;
}

// ---------------------------------------------------------------------------
// Single-peak ordinates

TEST(SpectrumOrdinates, PiersonMoskowitzExample) {
  SeaState a;
  a.hs = 1;
  a.t = 1;
  std::vector<float> w = {4.4610615f};
  std::vector<float> s = ordinates(kSpectrumPiersonMoskowitz, w, a);
  // The peak frequency is 2 pi 0.71/Tz, that is 6.2831853 * 0.71 = 4.4610615 for Tz = 1, which is
  // also the probed frequency.
  EXPECT_FLOAT_EQ(a.omegap, 4.4610615f);
  // At the peak the formula reduces to 0.3125 Hs^2/omega_p exp(-1.25) = 0.0700506 * 0.2865048 =
  // 0.0200698.
  EXPECT_NEAR(s[0], 0.0200698f, 5e-8f);
  EXPECT_EQ(a.status, 77);  // left unchanged

  // Moments: m0 = Hs^2/16, and the zero-crossing period is the given one
  // (within the 0.71 rounding of Tz/Tp).
  a.hs = 3;
  a.t = 8;
  // With Tz = 8 the peak lies at 0.558, so the grid runs to about 54 times the peak. The second
  // moment needs this: its integrand falls off as w^-3 only, and the part cut off beyond 30 is
  // about 0.04 % of it.
  std::vector<float> grid = linear_grid(0.05, 30.0, 100000);
  s = ordinates(kSpectrumPiersonMoskowitz, grid, a);
  EXPECT_NEAR(trapz(grid, s) / (9.0 / 16.0), 1.0, 1e-3);
  // The exact ratio Tz/Tp of this shape is (1.25 pi)^(-1/4) = 0.71037, so the rounded 0.71 shifts
  // the period by about 0.05 %, well inside the tolerance.
  EXPECT_NEAR(kTwoPi * std::sqrt(trapz(grid, s) / trapz(grid, s, 2)) / 8.0, 1.0, 2e-3);
}

TEST(SpectrumOrdinates, IsscExample) {
  SeaState a;
  a.hs = 1;
  a.t = 1;
  std::vector<float> w = {6.2831855f};
  std::vector<float> s = ordinates(kSpectrumIssc, w, a);
  // At omega = 2 pi/T1 the ordinate is A/(2 pi) exp(-B) with B = Γ(3/4)^-4 = 0.44347 and A = B/4 =
  // 0.11087, which gives 0.017645 * 0.64181 = 0.0113247.
  EXPECT_NEAR(s[0], 0.0113247f, 5e-8f);
  // The peak lies at (0.8 B)^(1/4) times 2 pi/T1: 0.77177 * 6.28319 = 4.84918.
  EXPECT_NEAR(a.omegap, 4.84918f, 1e-5f);
  // B = 4A gives m0 = Hs^2/16 and 2 pi m0/m1 = T1.
  a.hs = 2;
  a.t = 7;
  std::vector<float> grid = linear_grid(0.05, 20.0, 60000);
  s = ordinates(kSpectrumIssc, grid, a);
  // Hs = 2 makes the expected zeroth moment 4/16 = 0.25.
  const double m0 = trapz(grid, s);
  EXPECT_NEAR(m0 / 0.25, 1.0, 1e-3);
  EXPECT_NEAR(kTwoPi * m0 / trapz(grid, s, 1) / 7.0, 1.0, 2e-3);
}

TEST(SpectrumOrdinates, PiersonMoskowitzFromWindSpeed) {
  SeaState a;
  a.u = 15;
  // The height and the Phillips constant are results for this code; the -1 values would show
  // through if either were taken as input or left alone.
  a.hs = -1;
  a.alpha = -1;
  std::vector<float> grid = linear_grid(0.05, 12.0, 40000);
  std::vector<float> s = ordinates(kSpectrumPiersonMoskowitzWind, grid, a);
  // For u = 15 this is 0.87716 * 0.654 = 0.57366, and the height below is 0.20924576 * 225/9.81 =
  // 4.7992.
  EXPECT_NEAR(a.omegap, 0.87716323 * 9.81 / 15, 1e-6);
  EXPECT_NEAR(a.hs, 0.20924576 * 225 / 9.81, 1e-5);
  EXPECT_EQ(a.alpha, 0.0081f);
  // Uses the returned height, so it checks that the ordinates and the derived Hs describe the same
  // sea, not just that each matches its own formula.
  EXPECT_NEAR(trapz(grid, s) / (a.hs * a.hs / 16.0), 1.0, 1e-3);
}

TEST(SpectrumOrdinates, ZeroFrequencyGivesZeroForEveryCode) {
  // The formulas hold a negative power of the frequency, infinite at 0, so the routine has to
  // treat 0 on its own. The second frequency lies near the peaks of these seas and proves that the
  // zero is not simply an all-zero result.
  const std::vector<float> w = {0.0f, 0.8f};
  for (int32_t code : {1, 2, 3, 4, 5, 11, 12, 22}) {
    SCOPED_TRACE(code);
    // A new state for each code, since a call writes derived values over members that the next
    // code would read as input.
    SeaState a;
    a.hs = 3;
    a.t = 9;
    a.omegap = 0.7f;
    a.alpha = 0.01f;
    a.u = 12;
    a.gamma = 3.3f;
    std::vector<float> s = ordinates(code, w, a);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_TRUE(std::isfinite(s[1]));
    EXPECT_GT(s[1], 0.0f);
  }
  // Code 6 evaluates its own grid from the first listed frequency on.
  SeaState a;
  // This code takes omega_p as input and needs equidistant frequencies, here 0, 0.5 and 1.
  a.hs = 3;
  a.omegap = 0.7f;
  std::vector<float> grid = {0.0f, 0.5f, 1.0f};
  std::vector<float> s = ordinates(kSpectrumTorsethaugen1996Grid, grid, a);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_GT(s[1], 0.0f);
}

TEST(SpectrumOrdinates, LowNormalisedFrequenciesAreZero) {
  // Below x = 0.1 an ordinate is 0 (at x = 0.1 the formula itself underflows
  // to 0 for these shapes).
  for (int32_t code : {1, 2, 4}) {
    SCOPED_TRACE(code);
    SeaState a;
    a.hs = 2;
    a.t = 6;
    a.gamma = 2;
    std::vector<float> probe = {1.0f};
    // This call serves to obtain omega_p for codes 1 and 2, from which the frequencies under test
    // are formed.
    ordinates(code, probe, a);
    // The ISSC ordinates are normalised by 2 pi/T1 and not by the peak frequency, so the threshold
    // x = 0.1 has to be placed relative to that value.
    const float wp = code == 4 ? static_cast<float>(kTwoPi / 6.0) : a.omegap;
    // At x = 0.1 the exponential is exp(-1.25 * 10^4), or about exp(-4435) for ISSC, far below the
    // smallest double, so both points around the threshold come out as exactly 0.
    std::vector<float> w = {0.0999f * wp, 0.1f * wp, 0.5f * wp};
    std::vector<float> s = ordinates(code, w, a);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_EQ(s[1], 0.0f);
    EXPECT_GT(s[2], 0.0f);
  }
}

TEST(SpectrumOrdinates, UnknownCodeTouchesNothing) {
  // The codes are not contiguous: 7, 10 and 13 fall into or beside the gaps between the valid
  // ones, and 0 and -1 lie below them.
  for (int32_t code : {0, 7, 10, 13, -1}) {
    SCOPED_TRACE(code);
    SeaState a;
    a.hs = 2;
    a.t = 6;
    a.alpha = 0.5f;
    a.omegap = 0.25f;
    std::vector<float> w = {0.5f, 1.0f};
    std::vector<float> s = ordinates(code, w, a);
    EXPECT_EQ(a.status, -1);
    // The -1 prefill is still there, so the code is rejected before any ordinate is written; the
    // checks below show the same for the sea-state parameters.
    EXPECT_EQ(s[0], -1.0f);
    EXPECT_EQ(s[1], -1.0f);
    EXPECT_EQ(a.hs, 2.0f);
    EXPECT_EQ(a.t, 6.0f);
    EXPECT_EQ(a.alpha, 0.5f);
    EXPECT_EQ(a.omegap, 0.25f);
  }
}

// ---------------------------------------------------------------------------
// JONSWAP

TEST(Jonswap, IntegralsOfThePiersonMoskowitzShape) {
  SeaState a;
  a.hs = 1;
  a.t = 1;
  a.gamma = 1;
  std::vector<float> w = {1.0f};
  // The call is made for its side effect of filling the saved integrals. They depend on gamma and
  // the two sigmas alone, so any frequency will do.
  ordinates(kSpectrumJonswap, w, a);
  const JonswapIntegrals& j = jonswapIntegrals();
  EXPECT_NEAR(j.i1, 0.199987, 5e-7);
  EXPECT_NEAR(j.i2, 0.396328, 5e-7);
  // The moments m0 and m2 are proportional to I1 and I2, hence omega_p Tz = 2 pi sqrt(I1/I2) =
  // 6.28319 * sqrt(0.199987/0.396328) = 4.46327.
  EXPECT_NEAR(a.omegap * a.t, 4.46327, 5e-5);
  // With gamma = 1 both integrals have closed forms over x >= 0.6:
  // I1 = (1 - exp(-1.25/0.6^4))/5, I2 = sqrt(pi/1.25)/4 * erf(sqrt(1.25/0.6^4)).
  const double z = 1.25 / std::pow(0.6, 4);
  // Here z = 1.25/0.1296 = 9.64506 and exp(-z) = 6.47e-5, so I1 = 0.199987 rather than 0.2: the
  // lower limit of 0.6 accounts for the difference. The tight tolerance checks the quadrature
  // itself, beyond the six digits above.
  EXPECT_NEAR(j.i1, 0.2 * (1.0 - std::exp(-z)), 1e-10);
  EXPECT_NEAR(j.i2, 0.25 * std::sqrt(kPi / 1.25) * std::erf(std::sqrt(z)), 1e-10);
}

TEST(Jonswap, IntegralsOfThePeakedShape) {
  SeaState a;
  a.hs = 1;
  a.t = 1;
  a.gamma = 3.3f;
  std::vector<float> w = {1.0f};
  ordinates(kSpectrumJonswap, w, a);
  const JonswapIntegrals& j = jonswapIntegrals();
  EXPECT_NEAR(j.i1, 0.304813, 5e-7);
  EXPECT_NEAR(j.i2, 0.504490, 5e-7);
  // By the same relation as for gamma = 1: 2 pi sqrt(0.304813/0.504490) = 4.8839.
  EXPECT_NEAR(a.omegap * a.t, 4.88393, 5e-5);
  // This ratio is what remains in the Phillips constant once omega_p is replaced by 2 pi
  // sqrt(I1/I2)/Tz, so an error here would scale every ordinate.
  EXPECT_NEAR(j.i1 / (j.i2 * j.i2), 1.19764, 5e-6);
}

TEST(Jonswap, IntegralsAreReusedUntilTheShapeChanges) {
  SeaState a;
  a.hs = 2;
  a.t = 7;
  // A gamma that no other test here uses, so the first call has to compute new integrals whatever
  // shape an earlier test left behind.
  a.gamma = 2.7f;
  std::vector<float> w = {0.5f, 1.0f};
  // The counter runs over the whole process, so the test compares with its value at the start and
  // does not assume zero.
  const int64_t before = jonswapIntegrals().evaluations;
  ordinates(kSpectrumJonswap, w, a);
  EXPECT_EQ(jonswapIntegrals().evaluations, before + 1);
  // The JONSWAP codes share the one set of saved integrals, so changing the code with the shape
  // unchanged costs no new evaluation.
  ordinates(kSpectrumJonswapTp, w, a);
  // Code 22 read t as the peak period and wrote the zero-crossing period back, so the input has to
  // be restored for code 2.
  a.t = 7;
  ordinates(kSpectrumJonswap, w, a);
  EXPECT_EQ(jonswapIntegrals().evaluations, before + 1);
  a.sigmab += 5e-6f;  // below the change threshold
  ordinates(kSpectrumJonswap, w, a);
  EXPECT_EQ(jonswapIntegrals().evaluations, before + 1);
  // Set from 0.09 and not added to the previous value: the comparison is with the saved sigma,
  // still 0.09, so the change is 2e-5 and passes the threshold of 1e-5.
  a.sigmab = 0.09f + 2e-5f;
  ordinates(kSpectrumJonswap, w, a);
  EXPECT_EQ(jonswapIntegrals().evaluations, before + 2);
  a.gamma = 2.0f;
  ordinates(kSpectrumJonswap, w, a);
  EXPECT_EQ(jonswapIntegrals().evaluations, before + 3);
  // A recomputation also replaces the saved shape; otherwise the next call would be compared with
  // values that no longer belong to the integrals.
  EXPECT_FLOAT_EQ(jonswapIntegrals().gamma, 2.0f);
  EXPECT_FLOAT_EQ(jonswapIntegrals().sigmab, 0.09f + 2e-5f);
}

TEST(Jonswap, PhillipsConstantGivesTheSeaStateBack) {
  // Code 2: the ordinates have m0 = Hs^2/16 and the given Tz.
  SeaState a;
  a.hs = 4;
  a.t = 7.5f;
  a.gamma = 3.3f;
  std::vector<float> grid = linear_grid(0.05, 40.0, 100000);
  std::vector<float> s = ordinates(kSpectrumJonswap, grid, a);
  const double m0 = trapz(grid, s);
  // Hs = 4 makes the expected zeroth moment 16/16 = 1.
  EXPECT_NEAR(m0 / 1.0, 1.0, 1e-3);
  EXPECT_NEAR(kTwoPi * std::sqrt(m0 / trapz(grid, s, 2)) / 7.5, 1.0, 1e-3);
  // The peak lies at omega_p.
  const auto peak = std::max_element(s.begin(), s.end());
  // The grid step is about 4e-4, so the largest tabulated ordinate can miss the true peak by a
  // step and still lie within the tolerance. The peak is near 4.88393/7.5 = 0.651.
  EXPECT_NEAR(grid[static_cast<size_t>(peak - s.begin())], a.omegap, 1e-3);
}

TEST(Jonswap, ThreeParameterisationsAgree) {
  // Code 2 with (Hs, Tz) gives omega_p and alpha; code 12 with them gives Hs
  // and Tz back; code 22 with Tp = 2 pi/omega_p gives Tz and alpha back.
  SeaState a2;
  a2.hs = 3;
  a2.t = 6.5f;
  a2.gamma = 2.5f;
  std::vector<float> w = linear_grid(0.2, 3.0, 57);
  std::vector<float> s2 = ordinates(kSpectrumJonswap, w, a2);

  // Copies alpha and omega_p, which the first call wrote back; they are the inputs of code 12.
  SeaState a12 = a2;
  // Height and period are overwritten with impossible values, so finding 3 and 6.5 afterwards
  // proves that code 12 derived them.
  a12.hs = -1;
  a12.t = -1;
  std::vector<float> s12 = ordinates(kSpectrumJonswapAlpha, w, a12);
  EXPECT_NEAR(a12.hs, 3.0f, 1e-5f);
  EXPECT_NEAR(a12.t, 6.5f, 1e-5f);

  SeaState a22 = a2;
  a22.t = static_cast<float>(kTwoPi) / a2.omegap;  // Tp in, Tz out
  a22.alpha = -1;
  std::vector<float> s22 = ordinates(kSpectrumJonswapTp, w, a22);
  EXPECT_NEAR(a22.t, 6.5f, 1e-5f);
  EXPECT_NEAR(a22.alpha / a2.alpha, 1.0f, 1e-5f);
  EXPECT_NEAR(a22.omegap / a2.omegap, 1.0f, 1e-6f);
  for (size_t i = 0; i < w.size(); ++i) {
    // The relative tolerance vanishes with the ordinate, and at 0.2 rad/s the ordinates are
    // practically 0; the small absolute term covers that end of the grid.
    EXPECT_NEAR(s12[i], s2[i], 1e-5f * s2[i] + 1e-12f) << i;
    EXPECT_NEAR(s22[i], s2[i], 1e-5f * s2[i] + 1e-12f) << i;
  }
  EXPECT_EQ(a2.status, 77);
}

// ---------------------------------------------------------------------------
// Torsethaugen two-peak shapes

TEST(Torsethaugen, ComponentParametersOfTheSimplifiedModel) {
  struct Case {
    float tp;
    float c1[6], c2[6];  // H, Tp, gamma, N, M, G0
  };
  // For Hs = 4 the limit period is 6.6 * 4^(1/3) = 10.477, so Tp = 8 is dominated by wind sea and
  // Tp = 15 by swell. In the first case the other sea peaks at 10.477 + 2 = 12.477. The heights
  // combine by squares: 3.4685^2 + 1.9923^2 = 16.00 = Hs^2.
  const Case cases[] = {
      {8.0f, {3.4685f, 8.0f, 2.0905f, 4.2f, 4.0f, 3.5725f}, {1.9923f, 12.4768f, 1.0f, 4.2f, 4.0f, 3.5725f}},
      {15.0f, {2.9446f, 15.0f, 4.2678f, 4.2f, 4.0f, 3.5725f}, {2.7073f, 9.8456f, 1.0f, 4.2f, 3.2619f, 4.1331f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tp);
    TwoPeakComponents p;
    // Starts at -1, so the 0 expected below must have been written by the call.
    int32_t status = -1;
    EFTPP3(4.0f, c.tp, 9.81f, p, status);
    EXPECT_EQ(status, 0);
    const float got1[6] = {p.h[0], p.tp[0], p.gamma[0], p.n[0], p.m[0], p.g0[0]};
    const float got2[6] = {p.h[1], p.tp[1], p.gamma[1], p.n[1], p.m[1], p.g0[1]};
    for (int k = 0; k < 6; ++k) {
      EXPECT_NEAR(got1[k], c.c1[k], 5e-5f) << "component 1, entry " << k;
      EXPECT_NEAR(got2[k], c.c2[k], 5e-5f) << "component 2, entry " << k;
    }
  }
}

TEST(Torsethaugen, PeakAtTheLimitPeriodIsWindDominated) {
  const float hs = 4.0f;
  // The period at which the model changes from wind sea to swell dominance. It is formed in single
  // precision, the type in which it is passed on.
  const float tf = 6.6f * std::cbrt(hs);
  TwoPeakComponents p;
  int32_t status = -1;
  EFTPP3(hs, tf, 9.81f, p, status);
  // At the limit itself nothing is left for the second sea: the dominant one takes the whole
  // height exactly, and the other keeps a peak period but a height of 0.
  EXPECT_EQ(p.h[0], hs);
  EXPECT_EQ(p.h[1], 0.0f);
  EXPECT_FLOAT_EQ(p.tp[1], tf + 2.0f);
}

TEST(Torsethaugen, PartitionsKeepTheTotalEnergy) {
  for (float hs : {1.0f, 4.0f, 9.0f}) {
    for (float tp : {3.0f, 6.0f, 9.0f, 12.0f, 18.0f, 24.0f}) {
      SCOPED_TRACE(::testing::Message() << hs << " " << tp);
      TwoPeakComponents p3, p5;
      int32_t status = -1;
      EFTPP3(hs, tp, 9.81f, p3, status);
      EFTPP5(hs, tp, 9.81f, p5, status);
      float h1 = 0, tp1 = 0, g1 = 0, h2 = 0, tp2 = 0, g2 = 0;
      int32_t wind = -1;
      EFTPPR(9.81f, hs, tp, h1, tp1, g1, h2, tp2, g2, wind);
      // Energies add, not heights, because a zeroth moment is h^2/16; each pair must therefore
      // satisfy h1^2 + h2^2 = hs^2. The three pairs come from the 2004 model, the 1996 model and
      // the grid version of the latter.
      for (auto [a, b] : {std::pair{p3.h[0], p3.h[1]}, std::pair{p5.h[0], p5.h[1]}, std::pair{h1, h2}}) {
        EXPECT_NEAR(a * a + b * b, hs * hs, 1e-4f * hs * hs);
      }
      // The limit itself counts as wind sea. The limits are 6.6, 10.48 and 13.73 for the heights
      // 1, 4 and 9, so the periods in the list fall on both sides of each.
      EXPECT_EQ(wind, tp <= 6.6f * std::cbrt(hs) ? 1 : 0);
      EXPECT_EQ(p5.g0[0], 3.26f);
      EXPECT_EQ(p5.gamma[1], 1.0f);
      EXPECT_EQ(g2, 1.0f);
    }
  }
}

TEST(Torsethaugen, SimplifiedModelIsNormalisedToTheSignificantHeight) {
  SeaState a;
  a.hs = 5;
  a.omegap = static_cast<float>(kTwoPi / 11.0);
  std::vector<float> w = linear_grid(0.1, 3.0, 201);
  std::vector<float> s = ordinates(kSpectrumTorsethaugen2004, w, a);
  EXPECT_EQ(a.status, 0);
  // This tolerance is far tighter than a grid ending at 3 would allow for an analytic spectrum. It
  // can be met because the ordinates are scaled to Hs^2/16 over the very frequencies that were
  // passed.
  EXPECT_NEAR(trapz(w, s) / (25.0 / 16.0), 1.0, 1e-5);
  float m0, m1, m2, m4, hs, tz, eps;
  EFSMOM(201, w.data(), w.data(), s.data(), m0, m1, m2, m4, hs, tz, eps);
  // The returned period is that of the tabulated ordinates, so it is compared with EFSMOM on the
  // same grid and not with an analytic value.
  EXPECT_NEAR(a.t / tz, 1.0f, 1e-4f);
}

TEST(Torsethaugen, ExplicitAmplitudesAgreeWithTheGridModel) {
  // Code 5 keeps the formula's amplitudes (no renormalisation); code 6
  // evaluates the same 1996 model directly on the grid. Wind sea and swell
  // dominated peaks.
  std::vector<float> w(33);
  // The start and the step of 1/16 are exact in binary, so start + i * step gives the same floats
  // here as in the grid routine; the frequencies run from 0.25 to 2.25.
  for (int i = 0; i < 33; ++i) w[static_cast<size_t>(i)] = 0.25f + 0.0625f * static_cast<float>(i);
  // The limit period for Hs = 6 is 6.6 * 6^(1/3) = 11.99, so 10 exercises the wind-sea branch and
  // 16 the swell branch.
  for (double tp : {10.0, 16.0}) {
    SCOPED_TRACE(tp);
    SeaState a5;
    a5.hs = 6;
    a5.omegap = static_cast<float>(kTwoPi / tp);
    std::vector<float> s5 = ordinates(kSpectrumTorsethaugen1996, w, a5);
    EXPECT_EQ(a5.status, 0);
    // The copy carries over omega_p, which code 6 needs as input to form the peak period.
    SeaState a6 = a5;
    std::vector<float> s6 = ordinates(kSpectrumTorsethaugen1996Grid, w, a6);
    EXPECT_EQ(a6.status, 0);
    for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(s5[i], s6[i], 2e-3 * s6[i] + 1e-9) << w[i];
    float m0, m1, m2, m4, hs, tz, eps;
    EFSMOM(33, w.data(), w.data(), s5.data(), m0, m1, m2, m4, hs, tz, eps);
    EXPECT_NEAR(a5.t / tz, 1.0f, 1e-4f);
    // A lower bound on the deviation: if code 5 were rescaled to Hs^2/16 as code 3 is, the
    // difference would vanish and this check would fail.
    EXPECT_GT(std::fabs(trapz(w, s5) / (36.0 / 16.0) - 1.0), 1e-4);  // not renormalised

    // Code 6 evaluates exactly at the listed (equidistant) frequencies.
    for (size_t i = 0; i < w.size(); i += 4) {
      float one = -1.0f;
      // One point with a step of 0 evaluates the model at a single frequency. The peak period is
      // formed from omega_p in single precision, as exact equality leaves no room for another
      // rounding.
      EFTPGR(9.81f, 1, 1, w[i], 0.0f, &one, 6.0f, 6.2831855f / a6.omegap);
      EXPECT_EQ(s6[i], one) << i;
    }
  }
}

TEST(Torsethaugen, GridPartsAccumulateOrClearAndConvertUnits) {
  const int n = 5;
  float s[n];
  // A prefill of 100 separates the two modes: clearing leaves the ordinate alone, accumulating
  // leaves 100 plus the ordinate.
  std::fill(s, s + n, 100.0f);
  EFTPSW(1, 0, 2.0f, 10.0f, 0.2f, 0.2f, n, s);  // clears first
  float peakless[n];
  std::copy(s, s + n, peakless);
  std::fill(s, s + n, 100.0f);
  EFTPSW(1, 1, 2.0f, 10.0f, 0.2f, 0.2f, n, s);  // accumulates
  for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(s[i], 100.0f + peakless[i]);
  // At the peak frequency the peakless shape is E e^-1, E = H^2 Tp 3.26/16/(2 pi).
  float at_peak = 0;
  EFTPSW(1, 0, 2.0f, 10.0f, static_cast<float>(kTwoPi / 10.0), 0.0f, 1, &at_peak);
  // With H = 2 and Tp = 10, E = 4 * 10 * 3.26/16/(2 pi) = 1.29711, and the ordinate is 1.29711 *
  // 0.36788 = 0.47718.
  EXPECT_NEAR(at_peak, 4.0 * 10.0 / 16.0 * 3.26 / kTwoPi * std::exp(-1.0), 1e-6);
  // No second peak: nothing added.
  std::fill(s, s + n, 3.0f);
  // A peak period of 0 stands for a missing component, so the accumulated values have to stay as
  // they were.
  EFTPSW(1, 1, 2.0f, 0.0f, 0.2f, 0.2f, n, s);
  EXPECT_EQ(s[2], 3.0f);

  // Angular ordinates are hertz ordinates over 2 pi at f = omega / (2 pi).
  float ang[n], hz[n];
  EFTPWS(1, 0, 3.0f, 9.0f, 2.5f, 0.3f, 0.15f, n, ang);
  // Start and step are both divided by 2 pi, so index i means the same physical frequency in both
  // arrays. The ordinates differ by 2 pi because S(omega) domega and S(f) df are the same energy.
  EFTPWS(2, 0, 3.0f, 9.0f, 2.5f, static_cast<float>(0.3 / kTwoPi), static_cast<float>(0.15 / kTwoPi), n, hz);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(ang[i], hz[i] / kTwoPi, 1e-5 * ang[i]) << i;
}

// ---------------------------------------------------------------------------
// Ochi-Hubble and general gamma spectra

TEST(OchiHubble, OneComponentHasItsHeightAndClosedFormPeriod) {
  for (float lambda : {1.0f, 2.5f, 6.0f}) {
    SCOPED_TRACE(lambda);
    // The spacing is logarithmic because a small lambda has a slowly falling tail that matters to
    // the second moment, while the narrow peak still needs fine steps.
    std::vector<float> w = log_grid(0.05, 40.0, 4000);
    std::vector<float> s(w.size());
    float hs = 0, tz = 0;
    // A height of 0 switches the second component off; its period and shape factor are still
    // passed as ordinary values.
    EFSPTP(static_cast<int32_t>(w.size()), w.data(), 2.0f, 9.0f, lambda, 0.0f, 5.0f, 1.0f, hs, tz, s.data());
    EXPECT_NEAR(hs / 2.0f, 1.0f, 2e-3f);
    // m2/m0 = wp^2 sqrt(c) Γ(λ - 1/2)/Γ(λ), c = λ + 1/4.
    const double wp = kTwoPi / 9.0;
    const double c = lambda + 0.25;
    // The formula needs lambda above 1/2, where m2 exists. For lambda = 1 it reduces to the
    // Pierson-Moskowitz ratio: sqrt(1/(sqrt(1.25) * 1.77245)) = 0.71037, so Tz = 6.393 for Tp = 9.
    const double tz_closed = kTwoPi / wp * std::sqrt(std::tgamma(lambda) / (std::sqrt(c) * std::tgamma(lambda - 0.5)));
    EXPECT_NEAR(tz / tz_closed, 1.0, 2e-3);
    EXPECT_NEAR(trapz(w, s) / 0.25, 1.0, 2e-3);
  }
}

TEST(OchiHubble, TwoComponentsAdd) {
  std::vector<float> w = log_grid(0.05, 30.0, 5000);
  const int32_t n = static_cast<int32_t>(w.size());
  std::vector<float> s(w.size()), s1(w.size()), s2(w.size());
  float hs = 0, tz = 0, hs1 = 0, tz1 = 0, hs2 = 0, tz2 = 0;
  EFSPTP(n, w.data(), 1.0f, 12.0f, 3.0f, 0.6f, 6.0f, 1.5f, hs, tz, s.data());
  EFSPTP(n, w.data(), 1.0f, 12.0f, 3.0f, 0.0f, 6.0f, 1.5f, hs1, tz1, s1.data());
  EFSPTP(n, w.data(), 0.0f, 12.0f, 3.0f, 0.6f, 6.0f, 1.5f, hs2, tz2, s2.data());
  // The ordinates are sampled with a stride of 97 points. Superposition must hold at each
  // frequency by itself, which is stricter than agreement of the integrals.
  for (size_t i = 0; i < w.size(); i += 97) EXPECT_NEAR(s[i], s1[i] + s2[i], 1e-6f * s[i] + 1e-30f);
  // The heights 1 and 0.6 combine by squares to 1.36. The tolerance is wider than for the
  // ordinates because the returned height comes from a finite grid.
  EXPECT_NEAR(hs * hs, 1.0f + 0.36f, 5e-3f);
}

// The two-peak spectrum of a sea state as the run forms it (unit swell
// height, the wind sea's relative to it) has finite ordinates, height and
// period at every period and grid of the sweep, for shape factors of every
// magnitude (their powers and gamma functions overflowed once from 24 on)
// and up to the largest height ratio accepted; past it they overflow.
TEST(OchiHubble, SeaStatesOfTheAcceptedRangeCanBeComputed) {
  // Reports whether each period and grid gives finite results; one trapped error, one non-finite
  // ordinate or a non-finite height or period is enough for false. The peak period of the first
  // component is swept while that of the second stays at 6.
  const auto computed = [](float lambda1, float ratio, float lambda2) {
    const float periods[] = {0.5f, 2.0f, 4.5f, 12.0f, 30.0f, 50.0f};
    const float grids[][2] = {{0.05f, 6.0f}, {0.1f, 1.34f}, {0.01f, 20.0f}};
    for (float tp : periods)
      for (const auto& g : grids) {
        std::vector<float> w(201), s(201);
        for (int i = 0; i < 201; ++i) w[static_cast<std::size_t>(i)] = g[0] + (g[1] - g[0]) / 200.0f * static_cast<float>(i);
        float hs = 0.0f, tz = 0.0f;
        // Declared anew in each pass, so an error is judged for the one call that follows it.
        ErrorTrap trap;
        EFSPTP(201, w.data(), 1.0f, tp, lambda1, ratio, 6.0f, lambda2, hs, tz, s.data());
        if (trap.failed() || !std::isfinite(hs) || !std::isfinite(tz)) return false;
        for (float v : s)
          if (!std::isfinite(v)) return false;
      }
    return true;
  };
  // The height enters squared: a ratio of 1e18 gives 1e36, within single precision (up to 3.4e38),
  // while 1e20 gives 1e40 and overflows. The shape factors of 1e30 and 1e-30 would be out of reach
  // without the logarithmic form.
  const struct {
    float lambda1, ratio, lambda2;
    bool computable;
  } cases[] = {{3.0f, 0.5f, 1.5f, true},    {30.0f, 0.5f, 1.5f, true},  {3.0f, 0.5f, 50.0f, true},
               {1e30f, 0.5f, 1e30f, true},  {1e-30f, 0.5f, 1e-30f, true}, {3.0f, 1e18f, 1.5f, true},
               {3.0f, 0.0f, 1.5f, true},    {3.0f, 1e20f, 1.5f, false}, {3.0f, 1e30f, 1.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lambda1 << " " << c.ratio << " " << c.lambda2);
    EXPECT_EQ(computed(c.lambda1, c.ratio, c.lambda2), c.computable);
    // Ties the acceptance rule to what the computation really does. The float 1e18f widens to
    // 999999984306749440, just under the double limit of 1e18, so the edge case is accepted.
    EXPECT_EQ(ochiHubbleHeightsComputable(1.0, c.ratio), c.ratio <= 1e18f);
  }
  // Without swell there is no ratio to limit, so any wind sea passes; a tiny but nonzero swell is
  // still held to the ratio, here 2e30.
  EXPECT_TRUE(ochiHubbleHeightsComputable(0.0, 2.0));
  EXPECT_FALSE(ochiHubbleHeightsComputable(1e-30, 2.0));
}

TEST(GammaSpectrum, OrdinatesHaveTheGivenHeightAndPeriod) {
  struct Case {
    float hs, tz, l, n;
  };
  // L = 40 with N = 4: the normalisation's powers of the gamma functions
  // pass the single-precision range while the ordinates do not.
  const Case cases[] = {
      {1.0f, 8.0f, 5.0f, 4.0f}, {2.5f, 6.0f, 6.0f, 3.0f}, {1.0f, 10.0f, 4.5f, 4.0f}, {1.0f, 8.0f, 40.0f, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.l << " " << c.n);
    // For L = 4.5 the integrand of the second moment falls as w^-2.5, so the integral converges
    // slowly and needs the long upper range. Logarithmic steps cover it and still resolve the peak
    // near 1.
    std::vector<float> w = log_grid(0.02, 5000.0, 60000);
    std::vector<float> s(w.size());
    EFGGSP(static_cast<int32_t>(w.size()), w.data(), c.hs, c.tz, c.l, c.n, s.data());
    const double m0 = trapz(w, s);
    const double m2 = trapz(w, s, 2);
    EXPECT_NEAR(m0 / (c.hs * c.hs / 16.0), 1.0, 2e-3);
    EXPECT_NEAR(kTwoPi * std::sqrt(m0 / m2) / c.tz, 1.0, 3e-3);
  }
  // omega^-L is infinite at 0, while the exponential factor tends to 0 faster; the ordinate there
  // has to be the limit 0 and not a NaN.
  float zero = 0.0f, out = -1.0f;
  EFGGSP(1, &zero, 1.0f, 8.0f, 5.0f, 4.0f, &out);
  EXPECT_EQ(out, 0.0f);
}

// The exponents whose closed-form moments exist and can be computed: the
// edges of each bound,
// and the exponents of the shapes that are always there (L = 5, N = 4).
TEST(GammaSpectrum, ExponentsWithDefinedMoments) {
  struct Case {
    double l, n;
    bool defined;
  };
  // Pairs around each edge. L = 4.5 with N = 0.5 sits on the bound L > 5 - N and fails, 4.6
  // passes. L = 161 with N = 1 gives the ratio 160 and passes, 161.5 gives 160.5 and fails. N =
  // 100 and L = 200 are themselves accepted. A large N does not help a small L: 1e-9 with N = 30
  // fails the bound L > 3.
  const Case cases[] = {
      {5, 4, true},     {6, 4, true},     {3.001, 4, true}, {3, 4, false},     {1, 4, false},
      {0.5, 4, false},  {-2, 4, false},   {1e-9, 30, false}, {4.5, 0.5, false}, {4.6, 0.5, true},
      {161, 1, true},   {161.5, 1, false}, {520, 2.5, false}, {6, 0, false},     {6, -1, false},
      {7, 100, true},   {7, 100.5, false}, {7, 720, false},  {200, 4, true},    {200.5, 4, false},
  };
  for (const Case& c : cases) EXPECT_EQ(generalGammaMomentsDefined(c.l, c.n), c.defined) << c.l << " " << c.n;
}

TEST(GammaSpectrum, DoublePrecisionConstants) {
  // L = 5, N = 4 (the Pierson-Moskowitz shape): A = wz^4/(4 pi), B = wz^4/pi.
  double a = 0, b = 0;
  EFGGCN(7.0, 5.0, 4.0, a, b);
  // For Tz = 7, wz = 0.897598 and wz^4 = 0.64912, so B = 0.20662 and A is a quarter of it,
  // 0.05166.
  const double wz4 = std::pow(kTwoPi / 7.0, 4);
  EXPECT_NEAR(a / (wz4 / (4 * kPi)), 1.0, 1e-13);
  EXPECT_NEAR(b / (wz4 / kPi), 1.0, 1e-13);
  // The same constants as the single-precision ordinates.
  EFGGCN(9.0, 6.0, 3.0, a, b);
  std::vector<float> w = {0.3f, 0.7f, 1.1f, 2.0f};
  std::vector<float> s(4);
  EFGGSP(4, w.data(), 1.5f, 9.0f, 6.0f, 3.0f, s.data());
  for (size_t i = 0; i < w.size(); ++i) {
    // EFGGCN gives A per unit hs^2, hence the factor 1.5^2 = 2.25. The tolerance is that of
    // single-precision ordinates, not of the double-precision constants.
    const double expect = 2.25 * a * std::pow(w[i], -6.0) * std::exp(-b * std::pow(w[i], -3.0));
    EXPECT_NEAR(s[i] / expect, 1.0, 2e-5) << i;
  }
}

// ---------------------------------------------------------------------------
// Directional spreading weights

// The environment library's exchange sort, for these tests.
void exchange_sort(int32_t option, int32_t n, float* v, int32_t* perm) {
  // The permutation starts as 1..n and follows each swap, so afterwards v[k] is the value that
  // stood at position perm[k] - 1. For {90, -90, 0} ascending the result is {-90, 0, 90} with the
  // permutation {2, 3, 1}.
  for (int32_t i = 0; i < n; ++i) perm[i] = i + 1;
  for (int32_t i = 0; i + 1 < n; ++i) {
    for (int32_t j = i + 1; j < n; ++j) {
      // Descending order also swaps equal values while ascending order does not, so the
      // permutation of ties differs between the two options.
      if (option == 1 ? v[i] > v[j] : v[i] <= v[j]) {
        std::swap(v[i], v[j]);
        std::swap(perm[i], perm[j]);
      }
    }
  }
}

// 0.01 degree in radians, the same value as kDirectionTolerance.
constexpr float kTol = 0.00017453292f;

using Spreading = Messages;

std::vector<float> radians(std::initializer_list<double> degrees) {
  std::vector<float> r;
  // The conversion is done in double precision and rounded once, so directions and table angles
  // made from the same degrees are identical floats.
  for (double d : degrees) r.push_back(static_cast<float>(d * kDeg));
  return r;
}

TEST_F(Spreading, LongCrestedPutsAllWeightOnTheMainDirection) {
  std::vector<float> theta = radians({0, 30, 60, 90, 330});
  std::vector<float> w(theta.size(), -1.0f);
  int32_t status = 9;
  // The long-crested kind needs no table, so both table pointers are null. The main direction of
  // 30 degrees is the second entry of theta.
  EFDIRW(1, 0, nullptr, nullptr, 5, theta.data(), static_cast<float>(30 * kDeg), kTol, w.data(), status,
         exchange_sort);
  EXPECT_EQ(status, 0);
  const float expect[5] = {0, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w[static_cast<size_t>(i)], expect[i]);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(Spreading, LongCrestedMismatchIsReported) {
  struct Case {
    std::vector<float> theta;
    const char* count;
  };
  // Exactly one direction has to coincide with the main one. The first case has none; in the
  // second, 30 degrees and 30 degrees plus half the tolerance both match, which is refused as
  // well.
  const Case cases[] = {
      {radians({0, 60, 90}), "Only    0 of    1 matches"},
      {{static_cast<float>(30 * kDeg), static_cast<float>(30 * kDeg) + 0.5f * kTol, 1.0f}, "Only    2 of    1 matches"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Both cases issue the same heading, so lines left from the first would satisfy a check on the
    // second.
    lines_.clear();
    std::vector<float> w(c.theta.size(), -1.0f);
    int32_t status = 9;
    EFDIRW(1, 0, nullptr, nullptr, static_cast<int32_t>(c.theta.size()), c.theta.data(),
           static_cast<float>(30 * kDeg), kTol, w.data(), status, exchange_sort);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(saw("Error in correspondence relative and main wave directions")) << all();
    EXPECT_TRUE(saw(c.count)) << all();
    EXPECT_TRUE(saw("for main direction    30.000")) << all();
  }
}

TEST_F(Spreading, CosineWeightsOverSectors) {
  // cos^0: proportional to the sector widths 45, 90, 45 degrees.
  std::vector<float> theta = radians({90, -90, 0});  // caller's order is kept
  // The sectors meet halfway between neighbouring directions and end at +-90 degrees: -90 to -45,
  // -45 to 45 and 45 to 90. Their shares of 180 degrees are 0.25, 0.5 and 0.25, and they come back
  // in the unsorted order of theta.
  std::vector<float> w(3);
  int32_t status = 9;
  EFDIRW(0, 0, nullptr, nullptr, 3, theta.data(), 0.0f, kTol, w.data(), status, exchange_sort);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(w[0], 0.25f, 1e-6f);
  EXPECT_NEAR(w[1], 0.25f, 1e-6f);
  EXPECT_NEAR(w[2], 0.5f, 1e-6f);

  // cos^2: ∫cos^2 = θ/2 + sin(2θ)/4 over [-π/2, -π/4], [-π/4, π/4], [π/4, π/2].
  auto i2 = [](double t) { return t / 2 + std::sin(2 * t) / 4; };
  // The parts are 0.142699, 1.285398 and 0.142699 with the sum pi/2, so the weights are 0.09085,
  // 0.81831 and 0.09085.
  const double parts[3] = {i2(-kPi / 4) - i2(-kPi / 2), i2(kPi / 4) - i2(-kPi / 4), i2(kPi / 2) - i2(kPi / 4)};
  const double total = parts[0] + parts[1] + parts[2];
  theta = radians({-90, 0, 90});
  EFDIRW(0, 2, nullptr, nullptr, 3, theta.data(), 0.0f, kTol, w.data(), status, exchange_sort);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[static_cast<size_t>(i)], parts[i] / total, 1e-6) << i;

  // A direction behind the main one gets nothing; the rest still sums to 1.
  theta = radians({180, 45, 0, -45, 135});
  w.assign(5, -1.0f);
  EFDIRW(0, 4, nullptr, nullptr, 5, theta.data(), 0.0f, kTol, w.data(), status, exchange_sort);
  // 180 and 135 degrees lie more than 90 degrees off the main direction. They must receive an
  // explicit 0 in place of the -1 prefill and must not widen the sectors of the others.
  EXPECT_EQ(w[0], 0.0f);
  EXPECT_EQ(w[4], 0.0f);
  EXPECT_NEAR(w[1] + w[2] + w[3], 1.0f, 1e-6f);
  // 45 and -45 degrees lie symmetrically about the main direction, so their weights agree although
  // sorting puts them at opposite ends.
  EXPECT_NEAR(w[1], w[3], 1e-6f);
  EXPECT_GT(w[2], w[1]);
}

TEST_F(Spreading, UserTableWithWrapAround) {
  // 350 and 10 degrees around a main direction of 0 are -10 and +10 degrees.
  std::vector<float> theta = radians({350, 10, 180});
  const std::vector<float> angles = radians({-10, 10});
  const float weights[2] = {0.3f, 0.7f};
  std::vector<float> w(3, -1.0f);
  int32_t status = 9;
  // For a user table the kind is also the number of rows, here 2.
  EFDIRW(2, 0, angles.data(), weights, 3, theta.data(), 0.0f, kTol, w.data(), status, exchange_sort);
  EXPECT_EQ(status, 0);
  // Exact equality: a matched direction receives the table weight as it stands, and a direction
  // without a row receives 0.
  EXPECT_EQ(w[0], 0.3f);
  EXPECT_EQ(w[1], 0.7f);
  EXPECT_EQ(w[2], 0.0f);
  EXPECT_TRUE(lines_.empty());

  // Around 180 degrees the same directions wrap the other way.
  theta = radians({170, 190, 0});
  EFDIRW(2, 0, angles.data(), weights, 3, theta.data(), static_cast<float>(kPi), kTol, w.data(), status,
         exchange_sort);
  EXPECT_EQ(status, 0);
  // 170 - 180 = -10 and 190 - 180 = 10 degrees match the rows directly. 0 - 180 = -180 is brought
  // to +180, as the relative range starts at about -90 degrees, and finds no row.
  EXPECT_EQ(w[0], 0.3f);
  EXPECT_EQ(w[1], 0.7f);
  EXPECT_EQ(w[2], 0.0f);
}

TEST_F(Spreading, UserTableRowWithoutADirectionIsReported) {
  std::vector<float> theta = radians({0, 30});
  // The row at 15 degrees has no counterpart among the directions 0 and 30, so its weight of 0.5
  // has nowhere to go.
  const std::vector<float> angles = radians({0, 15});
  const float weights[2] = {0.5f, 0.5f};
  std::vector<float> w(2, -1.0f);
  int32_t status = 9;
  EFDIRW(2, 0, angles.data(), weights, 2, theta.data(), 0.0f, kTol, w.data(), status, exchange_sort);
  EXPECT_EQ(status, -1);
  // The weights are not cleared on a mismatch: the matched row keeps its 0.5 and the sum stays at
  // 0.5, so the status has to be checked before they are used.
  EXPECT_EQ(w[0], 0.5f);
  EXPECT_EQ(w[1], 0.0f);
  EXPECT_TRUE(saw("Only    1 of    2 matches for main direction")) << all();
}

TEST(SpreadingIntegrals, OddExponentsAndClipping) {
  // cos^1: ∫cos = sin; cos^3: ∫cos^3 = sin - sin^3/3.
  auto sector_weights = [](int n, std::vector<float> r) {
    // r came in by value, because EFSPRW clips its directions in place and would otherwise alter
    // the caller's vector.
    std::vector<float> w(r.size());
    float total = 0;
    EFSPRW(n, r.data(), static_cast<int32_t>(r.size()), w.data(), total);
    return std::pair{w, total};
  };
  const double b = kPi / 6;  // sectors [-pi/2, -pi/6], [-pi/6, pi/6], [pi/6, pi/2]
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    auto f = [n](double t) { return n == 1 ? std::sin(t) : std::sin(t) - std::pow(std::sin(t), 3) / 3; };
    const double p[3] = {f(-b) - f(-kPi / 2), f(b) - f(-b), f(kPi / 2) - f(b)};
    auto [w, total] = sector_weights(n, radians({-60, 0, 60}));
    // The total before normalisation is the integral from -pi/2 to pi/2: 2 for cos^1 and 4/3 for
    // cos^3. For cos^1 the parts are 0.5, 1 and 0.5, giving the weights 0.25, 0.5 and 0.25.
    EXPECT_NEAR(total, p[0] + p[1] + p[2], 1e-6);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[static_cast<size_t>(i)], p[i] / (p[0] + p[1] + p[2]), 1e-6);
  }
  // Directions beyond +-90 degrees are clipped in place.
  std::vector<float> r = radians({-120, 0, 100});
  std::vector<float> w(3);
  float total = 0;
  EFSPRW(2, r.data(), 3, w.data(), total);
  EXPECT_FLOAT_EQ(r[0], -1.5707964f);
  EXPECT_FLOAT_EQ(r[2], 1.5707964f);
  EXPECT_NEAR(total, kPi / 2, 1e-6);  // ∫cos^2 over [-pi/2, pi/2]
  // No direction: total 0, nothing written.
  float untouched = -3.0f;
  EFSPRW(2, r.data(), 0, &untouched, total);
  EXPECT_EQ(total, 0.0f);
  EXPECT_EQ(untouched, -3.0f);
}

// ---------------------------------------------------------------------------
// Spectral moments

TEST(SpectralMoments, Table) {
  struct Case {
    const char* name;
    std::vector<float> p, q, s;
    float m0, m1, m2, m4, hs, tz, eps;
  };
  // 2 pi sqrt(m0/m2) for the unit ordinates with m0 = 1 and m2 = 0.375, about 10.2604.
  const float tz_unit = static_cast<float>(kTwoPi * std::sqrt(1 / 0.375));
  // Small enough to follow by hand. For the unit ordinates the squares 0, 0.25 and 1 give m2 =
  // 0.0625 + 0.3125 = 0.375, and eps = sqrt(1 - m2^2/(m0 m4)) = sqrt(1 - 0.140625/0.28125) =
  // sqrt(0.5). For zero m2 the products q^2 s are 3.5, -4 and 4.5, whose two panels are -0.25 and
  // 0.25 and cancel.
  const Case cases[] = {
      {"one point", {1.0f}, {1.0f}, {5.0f}, 0, 0, 0, 0, 0, 0, 0},
      {"unit ordinates", {0, 0.5f, 1}, {0, 0.5f, 1}, {1, 1, 1}, 1, 0.5f, 0.375f, 0.28125f, 4, tz_unit,
       static_cast<float>(std::sqrt(0.5))},
      {"zero ordinates", {0, 0.5f, 1}, {0, 0.5f, 1}, {0, 0, 0}, 0, 0, 0, 0, 0, 0, 0},
      {"widths from p, powers from q", {0, 1, 2}, {0, 2, 4}, {1, 1, 1}, 2, 4, 12, 144, static_cast<float>(4 * std::sqrt(2.0)),
       static_cast<float>(kTwoPi * std::sqrt(2.0 / 12.0)), static_cast<float>(std::sqrt(1 - 6.0 * 12.0 / 144.0))},
      {"descending abscissae", {1, 0.5f, 0}, {1, 0.5f, 0}, {1, 1, 1}, 1, 0.5f, 0.375f, 0.28125f, 4, tz_unit,
       static_cast<float>(std::sqrt(0.5))},
      {"absolute value for m1", {0, 1, 2}, {-1, 0, 1}, {1, 1, 1}, 2, 1, 1, 1, static_cast<float>(4 * std::sqrt(2.0)),
       static_cast<float>(kTwoPi * std::sqrt(2.0)), static_cast<float>(std::sqrt(0.5))},
      // m2 = 0 with m4 > 0: no zero-crossing period (0, not infinity).
      {"zero m2", {1, 2, 3}, {1, 2, 3}, {3.5f, -1, 0.5f}, 1, 0.5f, 0, 6, 4, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each output starts at -9, so the rows that expect zeros also prove that the routine sets
    // every result, even for a single point.
    float m0 = -9, m1 = -9, m2 = -9, m4 = -9, hs = -9, tz = -9, eps = -9;
    EFSMOM(static_cast<int32_t>(c.s.size()), c.p.data(), c.q.data(), c.s.data(), m0, m1, m2, m4, hs, tz, eps);
    EXPECT_FLOAT_EQ(m0, c.m0);
    EXPECT_FLOAT_EQ(m1, c.m1);
    EXPECT_FLOAT_EQ(m2, c.m2);
    EXPECT_FLOAT_EQ(m4, c.m4);
    EXPECT_FLOAT_EQ(hs, c.hs);
    EXPECT_FLOAT_EQ(tz, c.tz);
    EXPECT_FLOAT_EQ(eps, c.eps);
    EXPECT_TRUE(std::isfinite(tz));
  }
}

TEST(SpectralMoments, PiersonMoskowitzMomentsInClosedForm) {
  // S = 0.3125 Hs^2 wp^4 w^-5 exp(-1.25 (wp/w)^4):
  // m0 = Hs^2/16, m1 = Hs^2 wp 0.3125/4 1.25^-3/4 Γ(3/4), m2 = Hs^2 wp^2 0.3125/4 1.25^-1/2 Γ(1/2).
  SeaState a;
  a.hs = 2;
  a.t = 6;
  std::vector<float> w = linear_grid(0.01, 60.0, 200000);
  std::vector<float> s = ordinates(kSpectrumPiersonMoskowitz, w, a);
  float m0, m1, m2, m4, hs, tz, eps;
  // m4 is computed but not compared: the integrand w^4 w^-5 falls as 1/w, so the fourth moment
  // grows with the end of the grid and has no closed form to match.
  EFSMOM(static_cast<int32_t>(w.size()), w.data(), w.data(), s.data(), m0, m1, m2, m4, hs, tz, eps);
  const double wp = a.omegap;
  EXPECT_NEAR(m0 / 0.25, 1.0, 1e-3);
  // The factor 4 is Hs^2 and 0.078125 is 0.3125/4. The returned omega_p is used, so the rounding
  // in Tz/Tp does not enter here; it does enter the check of the period below.
  EXPECT_NEAR(m1 / (4 * wp * 0.078125 * std::pow(1.25, -0.75) * std::tgamma(0.75)), 1.0, 1e-3);
  EXPECT_NEAR(m2 / (4 * wp * wp * 0.078125 * std::pow(1.25, -0.5) * std::sqrt(kPi)), 1.0, 2e-3);
  EXPECT_NEAR(hs / 2.0f, 1.0f, 1e-3f);
  EXPECT_NEAR(tz / 6.0f, 1.0f, 2e-3f);
}

// ---------------------------------------------------------------------------
// Closed-form moments of a response to the general gamma spectrum

using ClosedFormMoments = Messages;

// The gamma spectrum's constants from the gamma function of the C library.
std::pair<double, double> gamma_constants(double tz, double l, double n) {
  const double g1 = std::tgamma((l - 1) / n);
  const double g3 = std::tgamma((l - 3) / n);
  const double wz = kTwoPi / tz;
  // Solves m0 = 1/16 (per unit hs^2) and 2 pi sqrt(m0/m2) = tz for A and B. With l = 5 and n = 4,
  // g1 = 1 and g3 = sqrt(pi), which gives A = wz^4/(4 pi) and B = wz^4/pi. l must exceed 3 for g3
  // to exist.
  return {n / 16 * std::pow(g1, (l - 3) / 2) / std::pow(g3, (l - 1) / 2) * std::pow(wz, l - 1),
          std::pow(g1 / g3, n / 2) * std::pow(wz, n)};
}

// Simpson's rule of f over [a, b] with an even number of panels.
double simpson(const std::function<double(double)>& f, double a, double b, int panels) {
  const double h = (b - a) / panels;
  double sum = f(a) + f(b);
  // Interior points alternate between the weights 4 and 2, which is Simpson's rule only for an
  // even number of panels; the ends carry the weight 1.
  for (int i = 1; i < panels; ++i) sum += (i % 2 ? 4 : 2) * f(a + i * h);
  return sum * h / 3;
}

TEST_F(ClosedFormMoments, LinearTransferFunctionAgreesWithDirectIntegration) {
  const double hs = 2, tz = 8, l = 5, nexp = 4;
  const std::pair<double, double> ab = gamma_constants(tz, l, nexp);
  const double a = ab.first;
  const double b = ab.second;
  const int n = 20;
  std::vector<float> w(n), h2(n);
  for (int i = 0; i < n; ++i) {
    w[static_cast<size_t>(i)] = 0.1f * static_cast<float>(i + 1);
    h2[static_cast<size_t>(i)] = 3.0f * w[static_cast<size_t>(i)];
  }
  // Taken from the stored float, so the reference integral changes from the line to the tail at
  // the same frequency as the routine.
  const double wn = w[n - 1];
  float mom[3] = {-1, -1, -1};
  int32_t status = 9;
  EFSMDR(n, w.data(), h2.data(), static_cast<float>(hs), static_cast<float>(tz), static_cast<float>(l),
         static_cast<float>(nexp), mom, status);
  ASSERT_EQ(status, 0);
  for (int m = 0; m <= 2; ++m) {
    SCOPED_TRACE(m);
    // The gamma spectrum itself, from the constants formed with the C library's gamma function, so
    // the reference does not depend on the routine's own constants or gamma tables.
    auto spectrum_at = [&](double om) { return hs * hs * a * std::pow(om, -l) * std::exp(-b * std::pow(om, -nexp)); };
    // Up to the last point |H|^2 is the line 3 w (first interval included).
    auto body = [&](double om) { return om <= 0 ? 0.0 : std::pow(om, m) * 3.0 * om * spectrum_at(om); };
    // Beyond it |H|^2 = 3 wn (wn/w)^N; with w = wn/u the tail lies on u in (0, 1].
    auto tail = [&](double u) {
      if (u <= 0) return 0.0;
      // u = 1 is the last frequency and u towards 0 is infinity. The early return avoids a
      // division by 0 at the end point, where the integrand itself tends to 0.
      const double om = wn / u;
      // The last factor wn/u^2 is |dw/du| of the substitution w = wn/u; without it the tail would
      // be integrated over the wrong measure.
      return std::pow(om, m) * 3.0 * wn * std::pow(wn / om, nexp) * spectrum_at(om) * wn / (u * u);
    };
    const double exact = simpson(body, 0.0, wn, 200000) + simpson(tail, 0.0, 1.0, 200000);
    EXPECT_NEAR(mom[m] / exact, 1.0, 2e-5);
  }
  EXPECT_TRUE(lines_.empty());
}

TEST_F(ClosedFormMoments, InterpolationCoefficients) {
  // Order 1 through the origin on y = 2 w: every interval is the same line,
  // so after differencing only the last interval keeps (0, 2).
  const int n = 5;
  // Element 0 is the origin and the last interval is wider than the others, so a formula that
  // assumes equal steps would fail.
  double w[n + 1] = {0, 0.5, 1.0, 1.5, 2.0, 3.0};
  double y[n + 1];
  for (int i = 0; i <= n; ++i) y[i] = 2 * w[i];
  MomentPolynomial poly;
  int32_t status = 9;
  INTP(4.0, 1, n, w, y, poly, status);
  ASSERT_EQ(status, 0);
  for (int i = 1; i < n; ++i) {
    // Intervals below the last store their own coefficients minus those of the next interval;
    // identical lines therefore leave 0, and interval n alone holds the line itself.
    EXPECT_NEAR(poly.c[i][0], 0.0, 1e-12) << i;
    EXPECT_NEAR(poly.c[i][1], 0.0, 1e-12) << i;
  }
  EXPECT_NEAR(poly.c[n][0], 0.0, 1e-12);
  EXPECT_NEAR(poly.c[n][1], 2.0, 1e-12);
  EXPECT_NEAR(poly.d[0], 0.0, 0.0);
  // The tail of order 1 is d1 w^-N through the last point: y_n = 6 at w = 3 with N = 4 gives d1 =
  // 6 * 81 = 486.
  EXPECT_NEAR(poly.d[1], 6.0 * std::pow(3.0, 4.0), 1e-9);  // y_n w_n^N

  // Order 2 on y = w^2: every parabola is y itself.
  for (int i = 0; i <= n; ++i) y[i] = w[i] * w[i];
  INTP(3.0, 2, n, w, y, poly, status);
  ASSERT_EQ(status, 0);
  // One row more than the intervals need, as the recovery of the true coefficients walks down from
  // interval n.
  double c[n + 2][3] = {};
  for (int i = n; i >= 1; --i) {
    // Undoes the differencing: interval n is stored as it is, and each lower one is its stored
    // difference plus the recovered coefficients of the interval above.
    for (int r = 0; r < 3; ++r) c[i][r] = poly.c[i][r] + (i < n ? c[i + 1][r] : 0.0);
  }
  for (int i = 1; i <= n; ++i) {
    EXPECT_NEAR(c[i][0], 0.0, 1e-12) << i;
    EXPECT_NEAR(c[i][1], 0.0, 1e-12) << i;
    EXPECT_NEAR(c[i][2], 1.0, 1e-12) << i;
  }
  // The tail law d1 u + d2 u^2, u = w^-N, passes through the last two points.
  for (int i : {n - 1, n}) {
    // N is 3 here, so u = w^-3. Two tail coefficients are fixed by two points, w = 2 with y = 4
    // and w = 3 with y = 9.
    const double u = std::pow(w[i], -3.0);
    EXPECT_NEAR(poly.d[1] * u + poly.d[2] * u * u, y[i], 1e-9) << i;
  }
  EXPECT_TRUE(lines_.empty());
}

TEST_F(ClosedFormMoments, TooManyFrequenciesIsReportedWithoutStopping) {
  // 61 points, one more than the closed form accepts.
  std::vector<float> w(61), h2(61, 1.0f);
  for (int i = 0; i < 61; ++i) w[static_cast<size_t>(i)] = 0.05f * static_cast<float>(i + 1);
  float mom[3] = {-1, -1, -1};
  int32_t status = 0;
  EFSMDR(61, w.data(), h2.data(), 1.0f, 8.0f, 5.0f, 4.0f, mom, status);
  EXPECT_EQ(status, 1);
  // The moments are set to 0 on a refusal, so a caller that misses the status finds zeros and not
  // its old values.
  EXPECT_EQ(mom[0], 0.0f);
  EXPECT_TRUE(saw(" TO MANY FREQUENCIES  61")) << all();
  EXPECT_TRUE(saw(" WHILE ARRAY LIMITATION IS  60")) << all();
  EXPECT_TRUE(saw(" REMEDY : CHANGE MXOMG IN GAMMAF")) << all();
}

TEST_F(ClosedFormMoments, LimitReports) {
  // n = 61 needs the points 0 to 61, so 62 elements keep the arrays large enough even for the
  // calls that exceed the limit.
  double w[62];
  double y[62];
  for (int i = 0; i < 62; ++i) {
    w[i] = 0.05 * i;
    y[i] = w[i];
  }
  // The contents of the tables and the polynomial play no part in the refusals below, which depend
  // on the counts and orders passed.
  MomentGammaTables tables;
  MomentPolynomial poly;
  // Each call returns its status through a common signature, so one loop can check routines with
  // different arguments. The expected lines are substrings, and all of them must occur.
  struct Case {
    const char* name;
    std::function<int32_t()> call;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"GAMMAF moments",
       [&] {
         int32_t st = 0;
         GAMMAF(3, 10, 1, 5.0, 4.0, w, 1.0, tables, st);
         return st;
       },
       {" TO HIGH ORDER OF SPECTRAL MOMENTS  3", " WHILE  ARRAY  LIMITATION  IS  2", " REMEDY : CHANGE MXMOMT IN GAMMAF"}},
      {"GAMMAF order",
       [&] {
         int32_t st = 0;
         GAMMAF(2, 10, 4, 5.0, 4.0, w, 1.0, tables, st);
         return st;
       },
       {" TO HIGH ORDER OF INTERPOLATION  4", " WHILE   ARRAY   LIMITATION  IS  3", " REMEDY : CHANGE MXPOL IN GAMMAF"}},
      {"INTP frequencies",
       [&] {
         int32_t st = 0;
         INTP(4.0, 1, 61, w, y, poly, st);
         return st;
       },
       {" TO MANY FREQUENCIES  61", " WHILE ARRAY LIMITATION IS  60", " REMEDY : CHANGE MXOMG IN INTP"}},
      {"INTP order",
       [&] {
         int32_t st = 0;
         INTP(4.0, 4, 10, w, y, poly, st);
         return st;
       },
       {" TO HIGH ORDER OF INTERPOLATION  4", " WHILE   ARRAY   LIMITATION  IS  3", " REMEDY : CHANGE MXPOL IN INTP"}},
      {"INTP order 0",
       [&] {
         int32_t st = 0;
         INTP(4.0, 0, 10, w, y, poly, st);
         return st;
       },
       {" ORDER OF INTERPOLATION  0", " <= 0 has no meaning"}},
      {"INTP cubic",
       [&] {
         int32_t st = 0;
         // Order 3 is within the limit of 3 and so passes the order check; it is refused
         // separately, with a message of its own.
         INTP(4.0, 3, 10, w, y, poly, st);
         return st;
       },
       {" QUBIC SPLINES IS NOT INCLUDED"}},
      {"SPCLL moment above",
       [&] {
         int32_t st = 0;
         // The request is judged against the mmax of this call, here 2. A negative order is
         // refused in the same way.
         SPCLL(3, 2, 5.0, 4.0, 1, 10, 1.0, 1.0, poly, tables, st);
         return st;
       },
       {" REQUESTED SPECTRAL MOMENT CANNOT BE CALCULATED", " REQUESTED SPECTRAL MOMENT IS  3"}},
      {"SPCLL negative moment",
       [&] {
         int32_t st = 0;
         SPCLL(-1, 2, 5.0, 4.0, 1, 10, 1.0, 1.0, poly, tables, st);
         return st;
       },
       {" REQUESTED SPECTRAL MOMENT IS -1"}},
      {"SPCLL frequencies",
       [&] {
         int32_t st = 0;
         SPCLL(0, 2, 5.0, 4.0, 1, 61, 1.0, 1.0, poly, tables, st);
         return st;
       },
       {" TO MANY FREQUENCIES  61", " REMEDY : CHANGE MXOMG IN SPCLL"}},
      {"SPCLL order",
       [&] {
         int32_t st = 0;
         SPCLL(0, 2, 5.0, 4.0, 4, 10, 1.0, 1.0, poly, tables, st);
         return st;
       },
       {" TO HIGH ORDER OF INTERPOLATION  4", " REMEDY : CHANGE MXPOL IN SPCLL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    EXPECT_EQ(c.call(), 1);
    for (const std::string& l : c.lines) EXPECT_TRUE(saw(l)) << l << "\n" << all();
  }
}

// ---------------------------------------------------------------------------
// Response spectra on equidistant grids

struct GridRoutine {
  // Gives the four grid routines a common form, so each test runs all of them and states its
  // expectation in terms of the interpolated value h.
  const char* name;
  // Result on the grid for the table (omh, h) and spectrum s.
  std::function<std::vector<float>(const std::vector<float>&, const std::vector<float>&, const std::vector<float>&,
                                   const std::vector<float>&)>
      run;
  // The value at a grid point of spectrum value s for the interpolated h.
  std::function<double(double s, double h)> value;
  // True for the routine that interpolates at the first grid point; the others put the first table
  // value there, unless the table begins more than one grid step higher.
  bool interpolates_first_point;
};

std::vector<GridRoutine> grid_routines() {
  using V = std::vector<float>;
  // The closures below capture this helper by copy, because they are returned and outlive this
  // function.
  auto n = [](const V& v) { return static_cast<int32_t>(v.size()); };
  return {
      {"EFRSPQ",
       [n](const V& omh, const V& h, const V& oms, const V& s) {
         V r(oms.size(), -1.0f);
         EFRSPQ(n(omh), omh.data(), h.data(), n(oms), oms.data(), s.data(), r.data());
         return r;
       },
       [](double s, double h) { return s * h * h; }, true},
      {"EFRSPL",
       [n](const V& omh, const V& h, const V& oms, const V& s) {
         V r(oms.size(), -1.0f);
         EFRSPL(n(omh), omh.data(), h.data(), n(oms), oms.data(), s.data(), r.data());
         return r;
       },
       [](double s, double h) { return s * h; }, false},
      {"EFRSQD",
       [n](const V& omh, const V& h, const V& oms, const V&) {
         V r(oms.size(), -1.0f);
         // Widening to double is exact, so this routine sees the same table as the others and can
         // share their expected values.
         std::vector<double> hd(h.begin(), h.end());
         EFRSQD(n(omh), omh.data(), hd.data(), n(oms), oms.data(), r.data());
         return r;
       },
       [](double, double h) { return h; }, false},
      {"EFRSLD",
       [n](const V& omh, const V& h, const V& oms, const V&) {
         V r(oms.size(), -1.0f);
         EFRSLD(n(omh), n(oms), omh.data(), h.data(), oms.data(), r.data());
         return r;
       },
       [](double, double h) { return h; }, false},
  };
}

TEST(ResponseGrid, TableStartingBetweenGridPoints) {
  const std::vector<float> oms = linear_grid(0.1, 1.0, 10);
  const std::vector<float> omh = {0.25f, 0.5f, 0.6f};
  const std::vector<float> h = {2.0f, 4.0f, 1.0f};
  std::vector<float> s(10);
  for (int k = 0; k < 10; ++k) s[static_cast<size_t>(k)] = 1.0f + 0.5f * static_cast<float>(k);
  // The expected interpolation, written out for the two table intervals: 2.4 at 0.3, 3.2 at 0.4
  // and 4 at the middle abscissa.
  auto lin = [&](double x) {
    if (x <= 0.5) return 2.0 + (4.0 - 2.0) * (x - 0.25) / 0.25;
    return 4.0 + (1.0 - 4.0) * (x - 0.5) / 0.1;
  };
  for (const GridRoutine& g : grid_routines()) {
    SCOPED_TRACE(g.name);
    const std::vector<float> r = g.run(omh, h, oms, s);
    EXPECT_EQ(r[0], 0.0f);                                       // 0.1: below, not held
    // The table starts at 0.25, inside the step from 0.2 to 0.3. The grid point just before the
    // start takes the first table value, while 0.1, a step further down, gets 0.
    EXPECT_NEAR(r[1], g.value(s[1], h[0]), 1e-6);                // 0.2: holds H(1)
    // For the quadratic routine s = 2 and h = 2.4 give 2 * 5.76 = 11.52; for the linear one 4.8.
    EXPECT_NEAR(r[2], g.value(s[2], lin(oms[2])), 1e-5);         // 0.3
    EXPECT_NEAR(r[3], g.value(s[3], lin(oms[3])), 1e-5);         // 0.4
    EXPECT_NEAR(r[4], g.value(s[4], h[1]), 1e-5);                // 0.5: the table value
    EXPECT_NEAR(r[5], g.value(s[5], h[2]), 1e-5);                // 0.6: the last table value
    for (int k = 6; k < 10; ++k) EXPECT_EQ(r[static_cast<size_t>(k)], 0.0f) << k;  // above the table
  }
}

TEST(ResponseGrid, GridPointOnATableAbscissaTakesItsValue) {
  const std::vector<float> oms = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
  const std::vector<float> omh = {0.5f, 2.0f, 4.0f, 6.0f};
  const std::vector<float> h = {1.0f, 3.0f, 7.0f, 2.0f};
  const std::vector<float> s(5, 1.0f);
  for (const GridRoutine& g : grid_routines()) {
    SCOPED_TRACE(g.name);
    const std::vector<float> r = g.run(omh, h, oms, s);
    // Grid points 2 and 4 coincide with table abscissae, and exact equality requires that the
    // table value is used there without interpolation rounding.
    EXPECT_EQ(r[1], static_cast<float>(g.value(1.0, 3.0)));
    EXPECT_EQ(r[3], static_cast<float>(g.value(1.0, 7.0)));
    // 3 lies halfway between the abscissae 2 and 4, so h = (3 + 7)/2 = 5; in the same way 5 gives
    // (7 + 2)/2 = 4.5.
    EXPECT_NEAR(r[2], g.value(1.0, 5.0), 1e-6);
    EXPECT_NEAR(r[4], g.value(1.0, 4.5), 1e-6);
  }
}

TEST(ResponseGrid, GridBelowOrAboveTheTable) {
  const std::vector<float> s = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f};
  const std::vector<float> omh = {1.0f, 1.5f, 2.0f};
  const std::vector<float> h = {3.0f, 5.0f, 4.0f};
  for (const GridRoutine& g : grid_routines()) {
    SCOPED_TRACE(g.name);
    // The grid ends at 0.5 and the table starts at 1, so no step crosses the start of the table
    // and even the last point stays 0.
    std::vector<float> r = g.run(omh, h, linear_grid(0.1, 0.5, 5), s);
    for (float v : r) EXPECT_EQ(v, 0.0f);
    // Above: only grid point 1 holds H(1), except for EFRSPQ.
    r = g.run(omh, h, linear_grid(3.0, 4.0, 5), s);
    // A grid wholly above the table is the one place where holding the first value shows by
    // itself: h = 3 and s = 2 give 6 for EFRSPL and 0 for EFRSPQ.
    EXPECT_EQ(r[0], g.interpolates_first_point ? 0.0f : static_cast<float>(g.value(2.0, 3.0)));
    for (size_t k = 1; k < r.size(); ++k) EXPECT_EQ(r[k], 0.0f);
  }
}

TEST(ResponseGrid, FirstGridPointInsideTheTable) {
  const std::vector<float> oms = linear_grid(0.3, 1.2, 10);
  const std::vector<float> omh = {0.25f, 0.5f, 1.0f};
  const std::vector<float> h = {2.0f, 4.0f, 1.0f};
  const std::vector<float> s(10, 1.5f);
  // 2 + 2 * 0.05/0.25 = 2.4, the value EFRSPQ uses at the first point. Its result is 1.5 * 2.4^2 =
  // 8.64, while EFRSPL holds h = 2 and gives 3.
  const double h_at_03 = 2.0 + 2.0 * (0.3 - 0.25) / 0.25;
  for (const GridRoutine& g : grid_routines()) {
    SCOPED_TRACE(g.name);
    const std::vector<float> r = g.run(omh, h, oms, s);
    // EFRSPQ interpolates the first point; the others hold H(1) there.
    const double first_h = g.interpolates_first_point ? h_at_03 : 2.0;
    EXPECT_NEAR(r[0], g.value(1.5, first_h), 1e-5);
    EXPECT_NEAR(r[1], g.value(1.5, 2.0 + 2.0 * (0.4 - 0.25) / 0.25), 1e-5);
    // The sixth grid point is 0.8, where h = 4 - 3 * 0.3/0.5 = 2.2.
    EXPECT_NEAR(r[5], g.value(1.5, 4.0 - 3.0 * (0.8 - 0.5) / 0.5), 1e-5);
    // The ninth point, 1.1, lies beyond the last abscissa of 1.0 and gets 0.
    EXPECT_EQ(r[8], 0.0f);
  }
}

}  // namespace

namespace {

// The JONSWAP ordinates as the run forms them (unit height, Tz, g = 1) are
// finite at every sea state and on every grid of the sweep: wide and narrow
// grids, and one with a frequency on the peak.
bool jonswapComputedEverywhere(double gamma, double sigmaa, double sigmab) {
  // Rounded to single precision first, as the parameters are stored: 1e-100 becomes 0 here, which
  // is why the double value alone cannot decide whether a shape works.
  const float g = static_cast<float>(gamma), sa = static_cast<float>(sigmaa), sb = static_cast<float>(sigmab);
  const float periods[] = {0.5f, 2.0f, 4.5f, 8.0f, 15.0f, 30.0f, 50.0f};
  // The last entry is no grid: an upper end of 0 asks for frequencies placed around the peak of
  // the shape.
  const float grids[][2] = {{0.05f, 6.0f}, {0.1f, 1.34f}, {0.01f, 20.0f}, {0.0f, 0.0f}};
  for (float tz : periods) {
    for (const auto& grid : grids) {
      std::vector<float> omega(201), s(201);
      float hs = 1.0f, t = tz, alpha = 0.0f, wp = 0.0f;
      int32_t st = 0;
      if (grid[1] == 0.0f) {
        // The peak frequency of the shape on the grid.
        EFSPEC(2, 201, omega.data(), s.data(), hs, t, alpha, wp, 0.0f, g, sa, sb, 1.0f, st);
        for (int i = 0; i < 201; ++i) omega[static_cast<std::size_t>(i)] = wp * (0.5f + 0.01f * static_cast<float>(i));
        // The point at index 50 should equal the peak, but 0.5 + 0.01 * 50 is rounded. Setting it
        // exactly makes the squared distance from the peak 0, the case in which a vanishing 2
        // sigma^2 would give 0/0.
        omega[50] = wp;
        t = tz;
      } else {
        for (int i = 0; i < 201; ++i)
          omega[static_cast<std::size_t>(i)] = grid[0] + (grid[1] - grid[0]) / 200.0f * static_cast<float>(i);
      }
      ErrorTrap trap;
      EFSPEC(2, 201, omega.data(), s.data(), hs, t, alpha, wp, 0.0f, g, sa, sb, 1.0f, st);
      if (trap.failed() || st != 0) return false;
      for (float v : s)
        if (!std::isfinite(v)) return false;
    }
  }
  return true;
}

TEST(Jonswap, ShapesAreAcceptedExactlyWhereTheirOrdinatesCanBeComputed) {
  const double low = kJonswapMinParameter, high = kJonswapMaxParameter, sigmab = jonswapMinSigmaB();
  // The next float below the edge. Accepting the edge and refusing this neighbour pins the bound
  // to a single step of single precision.
  const double below = static_cast<double>(std::nextafter(static_cast<float>(sigmab), 0.0f));
  // Each case goes to the acceptance rule and to the computation. low/3 is about 4.7e-46, less
  // than half the smallest float, and rounds to 0. A sigma B of 1e-30 is itself representable, but
  // 2 sigma^2 = 2e-60 is 0 in single precision.
  const struct {
    double gamma, sigmaa, sigmab;
    bool computable;
  } cases[] = {
      {3.3, 0.07, 0.09, true},       {50.0, 0.07, 0.09, true},      {low, 0.07, 0.09, true},
      {1e-30, 0.07, 0.09, true},     {high, 0.07, 0.09, true},      {3.3, low, 0.09, true},
      {3.3, high, high, true},       {3.3, 0.07, sigmab, true},     {low, low, sigmab, true},
      {1e-100, 0.07, 0.09, false},   {1e-300, 0.07, 0.09, false},   {low / 3.0, 0.07, 0.09, false},
      {0.0, 0.07, 0.09, false},      {3.3, 0.07, below, false},     {3.3, 0.07, 1e-30, false},
      {3.3, 0.07, 0.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.gamma << " " << c.sigmaa << " " << c.sigmab);
    EXPECT_EQ(jonswapShapeComputable(c.gamma, c.sigmaa, c.sigmab), c.computable);
    // The rule must be neither too strict nor too generous: it has to agree with the computation
    // in both directions.
    EXPECT_EQ(jonswapComputedEverywhere(c.gamma, c.sigmaa, c.sigmab), c.computable);
  }
  // A sigma A of 0 (typed, or a value that is 0 in single precision) only
  // takes the peak away below the peak frequency, but the shape asks for a
  // width above 0: it is refused too.
  for (double sigmaa : {0.0, 1e-100}) {
    EXPECT_FALSE(jonswapShapeComputable(3.3, sigmaa, 0.09)) << sigmaa;
    EXPECT_TRUE(jonswapComputedEverywhere(3.3, sigmaa, 0.09)) << sigmaa;
  }
  // Values past the largest single-precision value are not stored at all.
  EXPECT_FALSE(jonswapShapeComputable(1e39, 0.07, 0.09));
  // These two values are put to the acceptance rule alone; converting a double beyond the float
  // range, as the computing helper would do, is undefined in C++.
  EXPECT_FALSE(jonswapShapeComputable(3.3, 0.07, 1e300));
  // The lower edge of sigma B is the smallest value with 2 sigma^2 above 0.
  EXPECT_GT(2.0f * static_cast<float>(sigmab) * static_cast<float>(sigmab), 0.0f);
  // Evaluated in single precision from left to right, since a product in double precision would
  // still be above 0.
  EXPECT_EQ(2.0f * static_cast<float>(below) * static_cast<float>(below), 0.0f);
}

}  // namespace
