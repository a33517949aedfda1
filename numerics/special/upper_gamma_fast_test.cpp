#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "numerics/libframe/libframe_test_support.h"
#include "numerics/special/special.h"

namespace numerics {
namespace {

using test::NumericsTest;
using Real = long double;

// Γ(a, x) in long double, a > 0: Γ(a) minus the lower series below
// max(a + 1, 2) (for a < 1 the fast form takes the continued fraction
// from x = 1), the continued fraction evaluated backwards over a fixed
// number of terms above.
Real referencePositive(Real a, Real x) {
  if (x < 2.0L || x < a + 1) {
    Real term = 1.0L, sum = 1.0L, ap = a;
    for (int n = 0; n < 4000 && term > sum * 1e-22L; ++n) {
      ap += 1.0L;
      term *= x / ap;
      sum += term;
    }
    return std::tgamma(a) - std::exp(a * std::log(x) - x) * sum / a;
  }
  Real f = 0.0L;
  for (int i = 6000; i >= 1; --i) f = -i * (i - a) / (x + 2 * i + 1 - a + f);
  return std::exp(a * std::log(x) - x) / (x + 1 - a + f);
}

Real reference(Real a, Real x) {
  if (a > 0.0L) return referencePositive(a, x);
  if (x >= 2.0L) {
    Real f = 0.0L;
    for (int i = 6000; i >= 1; --i) f = -i * (i - a) / (x + 2 * i + 1 - a + f);
    return std::exp(a * std::log(x) - x) / (x + 1 - a + f);
  }
  if (a == 0.0L) {  // E1(x)
    Real term = 1.0L, sum = 0.0L;
    for (int k = 1; k < 400; ++k) {
      term *= -x / k;
      sum += term / k;
    }
    return -0.57721566490153286060651209L - std::log(x) - sum;
  }
  return (referencePositive(a + 1, x) - std::exp(a * std::log(x) - x)) / a;
}

// The bound stated in upper_gamma_fast.cpp.
double bound(double, double) { return 5e-15; }

double relative(double v, Real want) { return static_cast<double>(std::fabs((v - want) / want)); }

// The arguments of the table: the orders of the gamma-integrated moments
// (l/N - j/N with l = 5, N = 4 and the ones of l = 4, 5 with N = 4, 5, 8)
// and others across the range, over x from 1e-6 to 600 with the switch
// points 1 and a + 1 and x = a taken from both sides.
std::vector<double> tableOrders() {
  std::vector<double> a;
  for (int l : {4, 5, 6})
    for (int n : {4, 5, 8})
      for (int j = -2; j <= 7; ++j) a.push_back(static_cast<double>(l - j) / n);
  for (double v : {-0.85, -0.1, 0.1, 0.15, 0.999, 1.0, 1.001, 7.3, 12.5, 25.0, 40.0, 59.5, 60.0}) a.push_back(v);
  std::sort(a.begin(), a.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  return a;
}

std::vector<double> tableArguments(double a) {
  std::vector<double> x;
  for (double e = -6.0; e <= 2.78; e += 0.125) x.push_back(std::pow(10.0, e));
  for (double v : {0.999999, 1.0, 1.000001, a, a + 1.0, std::nextafter(a + 1.0, 0.0), a + 1.0 + 1e-9, 2.0, 25.0,
                   300.0, 599.0, 600.0})
    if (v > 0.0) x.push_back(v);
  return x;
}

// Over the table: the fast form within its bound of the long-double
// reference wherever it covers the arguments, and on the whole at least as
// close to it as DGAMIC.
TEST_F(NumericsTest, UpperGammaFastWithinItsBoundOfTheReference) {
  int covered = 0;
  double worst = 0.0, worstDgamic = 0.0, sumFast = 0.0, sumDgamic = 0.0;
  for (double a : tableOrders()) {
    for (double x : tableArguments(a)) {
      const Real want = reference(a, x);
      if (!(std::isfinite(static_cast<double>(want))) || want == 0.0L) continue;
      const double fast = upperGammaFast(a, x);
      const double today = DGAMIC(a, x);
      SCOPED_TRACE(testing::Message() << "a=" << a << " x=" << x << " reference=" << static_cast<double>(want)
                                      << " fast=" << fast << " DGAMIC=" << today);
      const double ef = relative(fast, want), ed = relative(today, want);
      if (upperGammaFastCovers(a, x)) {
        ++covered;
        EXPECT_LE(ef, bound(a, x));
        worst = std::max(worst, ef / bound(a, x));
      }
      worstDgamic = std::max(worstDgamic, ed);
      sumFast += ef;
      sumDgamic += ed;
    }
  }
  EXPECT_GT(covered, 3000);
  // On the whole table no further from the reference than DGAMIC.
  EXPECT_LE(sumFast, sumDgamic);
  RecordProperty("worstShareOfBound", std::to_string(worst));
  RecordProperty("worstDgamic", std::to_string(worstDgamic));
  EXPECT_TRUE(allLines().empty());
}

// The edge cases: x = 0 and arguments outside the range (DGAMIC's value,
// and its messages), underflow, a large a and the closed forms.
TEST_F(NumericsTest, UpperGammaFastEdgeCases) {
  struct Case {
    double a, x;
    bool covered;
  };
  const Case cases[] = {
      {2.5, 0.0, false},    {0.5, 0.0, false},   {1.0, 600.0, true},  {1.0, 700.0, false},
      {3.0, 800.0, false},  {60.0, 61.0, true},  {60.0, 60.5, true},  {61.0, 62.0, false},
      {120.0, 100.0, false}, {-1.5, 0.5, false}, {-0.95, 0.5, false}, {-0.95, 2.0, false},
      {0.05, 0.3, false},   {0.05, 3.0, true},  {-0.05, 0.3, false}, {0.0, 0.5, true},
      {0.0, 5.0, true},     {-0.5, 1e-300, true}, {1.0, 1e-320, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a=" << c.a << " x=" << c.x);
    EXPECT_EQ(upperGammaFastCovers(c.a, c.x), c.covered);
    const double today = DGAMIC(c.a, c.x);
    const double fast = upperGammaFast(c.a, c.x);
    if (!c.covered) EXPECT_EQ(fast, today);
    else EXPECT_LE(relative(fast, today), 1e-13);
  }
  // Closed forms: Γ(1, x) = e^-x, Γ(0.5, x) = √π erfc(√x), Γ(3, x) = e^-x (x² + 2x + 2).
  for (double x : {1e-4, 0.3, 0.99, 1.0, 1.7, 3.9, 4.0, 10.0, 80.0, 500.0}) {
    SCOPED_TRACE(x);
    EXPECT_LE(std::fabs(upperGammaFast(1.0, x) / std::exp(-x) - 1.0), bound(1.0, x));
    // erfc(√x) itself is good to about 2x units of the last place (the
    // rounding of √x): compared up to x = 10 only.
    if (x <= 10.0) {
      EXPECT_LE(std::fabs(upperGammaFast(0.5, x) / (1.7724538509055160273 * std::erfc(std::sqrt(x))) - 1.0),
                bound(0.5, x) + 2e-15);
    }
    EXPECT_LE(std::fabs(upperGammaFast(3.0, x) / (std::exp(-x) * (x * x + 2 * x + 2)) - 1.0), bound(3.0, x));
  }
  // Underflow beyond the range: DGAMIC's zero (with its underflow report, if any).
  EXPECT_EQ(upperGammaFast(1.0, 800.0), DGAMIC(1.0, 800.0));
}

}  // namespace
}  // namespace numerics
