// Γ(a, x) without the error-reporting machinery, for the arguments of the
// gamma-integrated spectral moments: -1 < a <= 60 and 0 < x <= 600.
//
//   - 0 < x < 0.5 with a = 0: E1(x) = -γ - ln x - Σ (-x)^k / (k k!);
//   - x below the switch point (x < a + 1 for a >= 1, x < 0.5 for a < 1)
//     with a >= 0.1: Γ(a) (the library's tgamma) minus the lower function,
//     whose series γ(a, x) = x^a e^-x Σ x^n / (a (a + 1) ... (a + n)) has
//     positive terms;
//   - 0 < x < 0.5 with -0.9 < a <= -0.1: the recurrence
//     Γ(a, x) = (Γ(a + 1, x) - x^a e^-x) / a from the series above;
//   - otherwise the continued fraction of Legendre,
//     Γ(a, x) = x^a e^-x / (x + 1 - a - 1 (1 - a) / (x + 3 - a - 2 (2 - a) / ...)),
//     summed as the differences of its convergents (Gautschi's form).
// Other arguments (a near 0 other than 0, a <= -0.9 or above 60, x = 0,
// x above 600 where the result may underflow) go to DGAMIC.
//
// Relative error bound: 5e-15 over the range. Measured against a
// long-double reference over the table of upper_gamma_fast_test.cpp
// (3,300 pairs): at most 3.6e-15, where Γ(a) - γ(a, x) cancels most (small
// a, x just below the switch to the fraction); DGAMIC on the same table at
// most 1.1e-13 (large x, the rounding of the exponent of x^a e^-x, which
// here is two factors).
//
// Speed (bench/upper_gamma_bench, the moments' arguments): about 1.6 times
// DGAMIC's on the whole, 2.5 times below x = 0.5, 0.8 times from 0.5 to 4
// where the fraction needs most terms.

#include <cmath>

#include "numerics/special/special.h"

namespace numerics {
namespace {

constexpr double kEps = 1.1102230246251565e-16;  // 2^-53
constexpr double kEuler = 0.57721566490153286061;
constexpr int kMaxTerms = 500;
// Below a = 1 the continued fraction from here up.
constexpr double kSwitch = 0.5;

// x^a e^-x as two factors: exp(a ln x - x) would lose |a ln x - x| units
// of the last place in the rounding of its exponent. Neither factor
// overflows in the range (600^60 < 1e167, 1e-300^-0.9 < 1e270).
double xae(double a, double x) { return std::pow(x, a) * std::exp(-x); }

// Σ x^n / (a (a + 1) ... (a + n)) times a, a > 0: the lower function is
// x^a e^-x / a times this.
double lowerSeries(double a, double x) {
  double term = 1.0, sum = 1.0, ap = a;
  for (int n = 0; n < kMaxTerms; ++n) {
    ap += 1.0;
    term *= x / ap;
    sum += term;
    if (term < sum * kEps) break;
  }
  return sum;
}

// Γ(a, x) = Γ(a) - γ(a, x) for a >= 0.1.
double upperFromLower(double a, double x) {
  const double lower = xae(a, x) * lowerSeries(a, x) / a;
  return std::tgamma(a) - lower;
}

// E1(x) for 0 < x < 1.
double exponentialIntegral(double x) {
  double term = 1.0, sum = 0.0;
  for (int k = 1; k < kMaxTerms; ++k) {
    term *= -x / k;
    const double t = term / k;
    sum += t;
    if (std::fabs(t) < std::fabs(sum) * kEps) break;
  }
  return -kEuler - std::log(x) - sum;
}

// Legendre's continued fraction as the sum of the differences of its
// convergents (each a product of the ratios r_k), which rounds less than
// the modified Lentz method: 1 / (x + 1 - a) Σ p_k. nan when it does not
// converge.
double continuedFraction(double a, double x) {
  const double xpa = x + 1.0 - a, xma = x - 1.0 - a;
  double r = 0.0, p = 1.0, sum = 1.0;
  for (int k = 1; k <= kMaxTerms; ++k) {
    const double t = k * (a - k) * (1.0 + r);
    r = -t / ((xma + 2.0 * k) * (xpa + 2.0 * k) + t);
    p *= r;
    sum += p;
    if (std::fabs(p) < kEps * sum) return xae(a, x) * (sum / xpa);
  }
  return std::nan("");
}

// The continued fraction, which converges quickly enough from here, in
// place of Γ(a) - γ(a, x), which loses digits as γ nears Γ(a).
bool byFraction(double a, double x) { return a >= 1.0 ? x >= a + 1.0 : x >= kSwitch; }

}  // namespace

bool upperGammaFastCovers(double a, double x) {
  if (!(x > 0.0 && x <= 600.0 && a > -0.9 && a <= 60.0)) return false;
  if (byFraction(a, x)) return true;
  if (a >= 0.1) return true;
  if (a == 0.0) return true;
  return a <= -0.1 && a + 1.0 >= 0.1;
}

double upperGammaFast(double a, double x) {
  if (!upperGammaFastCovers(a, x)) return DGAMIC(a, x);
  if (byFraction(a, x)) {
    const double g = continuedFraction(a, x);
    return std::isnan(g) ? DGAMIC(a, x) : g;
  }
  if (a >= 0.1) return upperFromLower(a, x);
  if (a == 0.0) return exponentialIntegral(x);
  return (upperFromLower(a + 1.0, x) - xae(a, x)) / a;
}

}  // namespace numerics
