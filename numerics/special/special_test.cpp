#include "numerics/special/special.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "numerics/libframe/libframe.h"
#include "numerics/libframe/libframe_test_support.h"

namespace numerics {
namespace {

using test::NumericsTest;
using Lines = std::vector<std::string>;

constexpr double kSqrtPi = 1.7724538509055160273;

// Γ(a, x) for half-integer a from √π erfc(√x) by Γ(a + 1, x) = a Γ(a, x) + x^a e^-x
// (upwards) or its inverse (downwards).
double halfIntegerUpperGamma(double a, double x) {
  double g = kSqrtPi * std::erfc(std::sqrt(x));  // a = 0.5
  double b = 0.5;
  while (b < a - 0.25) {
    g = b * g + std::pow(x, b) * std::exp(-x);
    b += 1.0;
  }
  while (b > a + 0.25) {
    b -= 1.0;
    g = (g - std::pow(x, b) * std::exp(-x)) / b;
  }
  return g;
}

// Γ(n, x) = (n - 1)! e^-x Σ_{k<n} x^k / k! for integer n >= 1.
double integerUpperGamma(int n, double x) {
  double term = 1.0, sum = 1.0, fact = 1.0;
  for (int k = 1; k < n; ++k) {
    term *= x / k;
    sum += term;
    fact *= k;
  }
  return fact * std::exp(-x) * sum;
}

// E1(x) = -γ - ln x - Σ (-x)^k / (k k!), x small.
double expint1(double x) {
  double sum = 0.0, term = 1.0;
  for (int k = 1; k < 60; ++k) {
    term *= -x / k;
    sum += term / k;
  }
  return -0.57721566490153286061 - std::log(x) - sum;
}

// Γ(-n, x) = ((-1)^n / n!) (E1(x) - e^-x Σ_{k<n} (-1)^k k! / x^(k+1)).
double negativeIntegerUpperGamma(int n, double x) {
  double sum = 0.0, fact = 1.0;
  for (int k = 0; k < n; ++k) {
    if (k > 0) fact *= k;
    sum += (k % 2 == 0 ? 1.0 : -1.0) * fact / std::pow(x, k + 1);
  }
  double nfact = 1.0;
  for (int k = 2; k <= n; ++k) nfact *= k;
  return (n % 2 == 0 ? 1.0 : -1.0) / nfact * (expint1(x) - std::exp(-x) * sum);
}

// Γ(a, x) = x^a ∫_0^∞ exp(a s - x e^s) ds (t = x e^s), by Simpson's rule in
// long double; the integrand is smooth and dies off double-exponentially.
double integralUpperGamma(double a, double x) {
  const long double la = a, lx = x;
  const long double smax = std::log(800.0L / lx) + 2.0L;
  const int steps = 60000;
  const long double h = smax / steps;
  auto f = [&](long double s) { return std::exp(la * s - lx * std::exp(s)); };
  long double sum = f(0) + f(smax);
  for (int i = 1; i < steps; ++i) sum += (i % 2 ? 4.0L : 2.0L) * f(i * h);
  return static_cast<double>(std::pow(lx, la) * sum * h / 3.0L);
}

void expectRelative(double got, double want, double tol) {
  EXPECT_NEAR(got, want, tol * std::fabs(want)) << "got " << got << " want " << want;
}

TEST_F(NumericsTest, GammaMatchesKnownValues) {
  EXPECT_EQ(DGAMMA(1.0), 1.0);
  expectRelative(DGAMMA(0.5), kSqrtPi, 1e-15);
  expectRelative(DGAMMA(-0.5), -2.0 * kSqrtPi, 1e-15);
  expectRelative(DGAMMA(-1.5), 4.0 * kSqrtPi / 3.0, 1e-15);
  // Factorials, on both branches.
  double fact = 1.0;
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(n);
    expectRelative(DGAMMA(n), fact, 2e-14);
    fact *= n;
  }
  // Against the C library over both branches and the reflection formula.
  for (double x : {0.001, 0.3, 1.7, 2.5, 9.99, 10.5, 33.3, 100.25, 170.5, -0.3, -2.7, -9.5, -10.5, -33.7, -150.5}) {
    SCOPED_TRACE(x);
    expectRelative(DGAMMA(x), std::tgamma(x), 2e-13);
  }
  EXPECT_TRUE(allLines().empty());
}

TEST_F(NumericsTest, GammaJoinsAcrossTheBranchesAtTen) {
  // 10 takes the series and the recurrence, 10.0001 the asymptotic form.
  const double below = DGAMMA(10.0), above = DGAMMA(10.0001);
  EXPECT_EQ(below, 362880.0);
  // Γ'(10)/Γ(10) = ψ(10) = H_9 - γ.
  const double psi10 = 1 + 1. / 2 + 1. / 3 + 1. / 4 + 1. / 5 + 1. / 6 + 1. / 7 + 1. / 8 + 1. / 9 - 0.57721566490153286;
  expectRelative(above, below * std::exp(psi10 * 0.0001), 1e-9);
}

TEST_F(NumericsTest, GammaLimits) {
  double xmin = 0, xmax = 0;
  D9GAML(xmin, xmax);
  EXPECT_NEAR(xmin, -170.5675, 5e-4);
  EXPECT_NEAR(xmax, 171.6145, 5e-4);
  EXPECT_TRUE(std::isfinite(DGAMMA(171.6)));
  EXPECT_TRUE(allLines().empty());
}

TEST_F(NumericsTest, GammaReportsWithTheirEffect) {
  struct Case {
    double x;
    Lines lines;
    bool stops;
  };
  const Case cases[] = {
      {0.0, {"ERROR    4 IN DGAMMA  X IS 0"}, true},
      {-3.0, {"ERROR    4 IN DGAMMA  X IS A NEGATIVE INTEGER"}, true},
      {171.7, {"ERROR    3 IN DGAMMA  X SO BIG GAMMA OVERFLOWS"}, true},
      // Half precision is a warning; an exact negative integer then stops.
      {-20.0,
       {"ERROR    1 IN DGAMMA  ANSWER LT HALF PRECISION, X TOO NEAR NEGATIVE INTEGER",
        "ERROR    4 IN DGAMMA  X IS A NEGATIVE INTEGER"},
       true},
      {-4.00000000001,
       {"ERROR    1 IN DGAMMA  ANSWER LT HALF PRECISION BECAUSE X TOO NEAR NEGATIVE INTEGER"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    clearLines();
    EXPECT_EQ(stopCode([&] { (void)DGAMMA(c.x); }), c.stops ? kLibraryStopCode : -1);
    EXPECT_EQ(allLines(), c.lines);
  }
}

TEST_F(NumericsTest, GammaUnderflowGivesZeroAndReturns) {
  double g = -1.0;
  EXPECT_EQ(stopCode([&] { g = DGAMMA(-171.0); }), -1);
  EXPECT_EQ(g, 0.0);
  EXPECT_EQ(allLines(), Lines{"ERROR    2 IN DGAMMA  X SO SMALL GAMMA UNDERFLOWS"});
}

// 1/Γ(x) = Σ c_k x^k (Abramowitz and Stegun 6.1.34), summed in long double;
// for |x| <= 0.01 the terms past c_10 are below 1e-20 of the sum.
long double reciprocalGammaSeries(long double x) {
  const long double c[10] = {1.0L,
                             0.57721566490153286061L,
                             -0.65587807152025388108L,
                             -0.042002635034095235529L,
                             0.1665386113822914895L,
                             -0.042197734555544336748L,
                             -0.0096219715278769735621L,
                             0.0072189432466630995424L,
                             -0.0011651675918590651121L,
                             -0.00021524167411495097282L};
  long double sum = 0;
  for (int k = 9; k >= 0; --k) sum = sum * x + c[k];
  return sum * x;
}

TEST_F(NumericsTest, GammaNearZeroKeepsDoublePrecision) {
  // Γ(x) = 1/x - γ + ... : the reference comes from the series of 1/Γ; a few
  // published values check it (Γ(1e-10) = 9999999999.4227843352...).
  EXPECT_NEAR(static_cast<double>(1.0L / reciprocalGammaSeries(1e-10L)), 9999999999.4227843352, 1e-5);
  EXPECT_NEAR(static_cast<double>(1.0L / reciprocalGammaSeries(-1e-5L)), -100000.57722555555224, 1e-9);
  EXPECT_NEAR(static_cast<double>(1.0L / reciprocalGammaSeries(-0.001L)), -1000.578205629358648, 1e-11);
  for (double x : {0.01, 1e-3, 1e-6, 1e-10, 1e-16, 1e-17, 1e-100, 1e-300, 2.2250738585072014e-308, -0.01, -1e-3,
                   -1e-5, -1e-10, -1e-16, -1e-17, -1e-200, -2.2250738585072014e-308}) {
    SCOPED_TRACE(x);
    const long double want = 1.0L / reciprocalGammaSeries(x);
    expectRelative(DGAMMA(x), static_cast<double>(want), 4e-16);
    const double lnwant = static_cast<double>(-std::log(std::fabs(reciprocalGammaSeries(x))));
    EXPECT_NEAR(DLNGAM(x), lnwant, 4e-16 * std::fabs(lnwant));
  }
  EXPECT_TRUE(allLines().empty());
}

TEST_F(NumericsTest, LogGammaAndSign) {
  for (double x : {0.2, 3.5, 10.0, 11.5, 50.0, 1e5, -0.5, -2.5, -11.5, -35.25}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(DLNGAM(x), std::lgamma(x), 1e-13 * std::max(1.0, std::fabs(std::lgamma(x))));
    double lg = 0, sign = 0;
    DLGSGN(x, lg, sign);
    EXPECT_EQ(sign, std::tgamma(x) < 0 ? -1.0 : 1.0);
  }
  EXPECT_EQ(stopCode([] { (void)DLNGAM(-12.0); }), kLibraryStopCode);
  EXPECT_EQ(allLines(), Lines{"ERROR    3 IN DLNGAM  X IS A NEGATIVE INTEGER"});
}

TEST_F(NumericsTest, LogGammaCorrection) {
  // Against Stirling's series Σ B_2k / (2k (2k - 1) x^(2k-1)), k = 1 .. 8.
  const long double b2k[8] = {1.0L / 6, -1.0L / 30, 1.0L / 42, -1.0L / 30, 5.0L / 66, -691.0L / 2730, 7.0L / 6,
                              -3617.0L / 510};
  for (double x : {10.0, 12.5, 40.0, 1000.0, 1e8}) {
    SCOPED_TRACE(x);
    long double want = 0;
    for (int k = 1; k <= 8; ++k) want += b2k[k - 1] / ((2 * k) * (2 * k - 1) * std::pow((long double)x, 2 * k - 1));
    EXPECT_NEAR(D9LGMC(x), static_cast<double>(want), 1e-15 * static_cast<double>(want));
  }
  EXPECT_EQ(stopCode([] { (void)D9LGMC(9.0); }), kLibraryStopCode);
  EXPECT_EQ(allLines(), Lines{"ERROR    1 IN D9LGMC  X MUST BE GE 10"});
}

TEST_F(NumericsTest, ChebyshevSeriesAndTermCount) {
  // 0.5 c0 + c1 T1 + c2 T2 + c3 T3.
  const double cs[4] = {2.0, 0.5, -0.25, 0.125};
  for (double x : {-1.0, -0.3, 0.0, 0.7, 1.0}) {
    const double t2 = 2 * x * x - 1, t3 = 4 * x * x * x - 3 * x;
    EXPECT_NEAR(DCSEVL(x, cs, 4), 1.0 + 0.5 * x - 0.25 * t2 + 0.125 * t3, 1e-15);
  }
  const double series[5] = {1.0, 0.1, 0.01, 0.001, 0.0001};
  EXPECT_EQ(INITDS(series, 5, 0.0005f), 4);  // 1e-4 alone <= eta, then 1.1e-3 > eta
  EXPECT_EQ(INITDS(series, 5, 0.05f), 2);
  EXPECT_TRUE(allLines().empty());
  EXPECT_EQ(stopCode([&] { (void)INITDS(series, 5, 1e-5f); }), kLibraryStopCode);
  EXPECT_EQ(allLines(), Lines{"ERROR    1 IN INITDS  ETA MAY BE TOO SMALL"});
  clearLines();
  EXPECT_EQ(stopCode([&] { (void)DCSEVL(0.0, cs, 0); }), kLibraryStopCode);
  EXPECT_EQ(allLines(), Lines{"ERROR    2 IN DCSEVL  NUMBER OF TERMS LE 0"});
  clearLines();
  EXPECT_EQ(stopCode([&] { (void)DCSEVL(1.2, cs, 4); }), -1);
  EXPECT_EQ(allLines(), Lines{"ERROR    1 IN DCSEVL  X OUTSIDE (-1,+1)"});
}

TEST_F(NumericsTest, IncompleteGammaClosedForms) {
  struct Case {
    double a, x, want;
  };
  std::vector<Case> cases;
  for (double x : {0.05, 0.5, 0.99, 1.0, 2.0, 5.0, 25.0, 30.0}) {
    cases.push_back({1.0, x, std::exp(-x)});
    cases.push_back({3.0, x, integerUpperGamma(3, x)});
    cases.push_back({7.0, x, integerUpperGamma(7, x)});
    for (double a : {0.5, 1.5, 4.5, 12.5}) cases.push_back({a, x, halfIntegerUpperGamma(a, x)});
    // Any real a, against the integral.
    for (double a : {-0.5, -1.5, -2.5, -5.5, -3.3, -0.999, 0.0005, 0.25, 2.75, 9.1, 33.0})
      cases.push_back({a, x, integralUpperGamma(a, x)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a=" << c.a << " x=" << c.x);
    expectRelative(DGAMIC(c.a, c.x), c.want, 5e-12);
  }
  EXPECT_TRUE(allLines().empty());
}

TEST_F(NumericsTest, IncompleteGammaNearNegativeIntegers) {
  // a exactly a negative integer or zero, small x: the special series.
  for (int n : {0, 1, 2, 3, 6}) {
    for (double x : {0.01, 0.1, 0.5, 0.9}) {
      SCOPED_TRACE(testing::Message() << "a=-" << n << " x=" << x);
      expectRelative(DGAMIC(-n, x), negativeIntegerUpperGamma(n, x), 1e-12);
    }
  }
  // Γ(-2, 0.1) and Γ(-2.5, 0.1), the two branches below x = 1.
  expectRelative(DGAMIC(-2.0, 0.1), negativeIntegerUpperGamma(2, 0.1), 1e-13);
  expectRelative(DGAMIC(-2.5, 0.1), integralUpperGamma(-2.5, 0.1), 1e-13);
  // At x >= 1 negative integers go by the continued fraction.
  expectRelative(DGAMIC(-2.0, 3.0), integralUpperGamma(-2.0, 3.0), 1e-12);
}

TEST_F(NumericsTest, IncompleteGammaLossOfPrecisionIsAWarning) {
  // Γ(a, x) / Γ(a) ~ 1e-10 E1(0.5): the difference 1 - x^a γ* keeps few digits.
  double g = 0;
  EXPECT_EQ(stopCode([&] { g = DGAMIC(1e-10, 0.5); }), -1);
  expectRelative(g, expint1(0.5), 1e-6);
  EXPECT_EQ(allLines(), Lines{"ERROR    1 IN DGAMIC  RESULT LT HALF PRECISION"});
}

TEST_F(NumericsTest, AuxiliaryRoutinesRefuseTheirDomain) {
  struct Case {
    const char* line;
    void (*call)();
  };
  const Case cases[] = {
      {"ERROR    2 IN D9LGIT  X SHOULD BE GT 0.0 AND LE A", [] { (void)D9LGIT(1.0, 2.0, 0.0); }},
      {"ERROR    1 IN D9GMIT  X SHOULD BE GT 0", [] { (void)D9GMIT(1.0, 0.0, 0.0, 1.0, 0.0); }},
      {"ERROR    2 IN D9GMIC  A MUST BE NEAR A NEGATIVE INTEGER", [] { (void)D9GMIC(1.0, 0.5, std::log(0.5)); }},
      {"ERROR    3 IN D9GMIC  X MUST BE GT ZERO", [] { (void)D9GMIC(-1.0, 0.0, 0.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    clearLines();
    EXPECT_EQ(stopCode(c.call), kLibraryStopCode);
    EXPECT_EQ(allLines(), Lines{c.line});
  }
}

TEST_F(NumericsTest, IncompleteGammaAtZero) {
  for (double a : {0.3, 1.0, 2.5, 7.0}) {
    SCOPED_TRACE(a);
    expectRelative(DGAMIC(a, 0.0), std::tgamma(a), 1e-13);
  }
  EXPECT_EQ(stopCode([] { (void)DGAMIC(-1.0, 0.0); }), kLibraryStopCode);
  EXPECT_EQ(allLines(), Lines{"ERROR    3 IN DGAMIC  X = 0 AND A LE 0 SO DGAMIC IS UNDEFINED"});
  clearLines();
  EXPECT_EQ(stopCode([] { (void)DGAMIC(1.0, -0.5); }), kLibraryStopCode);
  EXPECT_EQ(allLines(), Lines{"ERROR    2 IN DGAMIC  X IS NEGATIVE"});
}

}  // namespace
}  // namespace numerics
