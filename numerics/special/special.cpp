// Double-precision gamma and complementary incomplete gamma functions.
//
// Γ(x) on [1, 2] by a Chebyshev series (Fullerton's GAMCS), outside by the
// recurrence, for |x| > 10 by Stirling's series with a Chebyshev correction
// (ALGMCS) and the reflection formula. Γ(a, x) by Gautschi's method (ACM TOMS
// 5, 1979): a continued fraction for large x, Tricomi's incomplete gamma
// γ*(a, x) = x^-a P(a, x) by series or continued fraction otherwise, and a
// special series when a is (within rounding) a negative integer or zero.

#include "numerics/special/special.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "numerics/libframe/libframe.h"

namespace numerics {
namespace {

// Chebyshev coefficients of Γ(1 + y) - 0.9375 on 0 <= y < 1 in 2y - 1,
// W. Fullerton's series GAM (FNLIB).
constexpr double kGamcs[42] = {
    +.8571195590989331421920062399942e-2,  +.4415381324841006757191315771652e-2,
    +.5685043681599363378632664588789e-1,  -.4219835396418560501012500186624e-2,
    +.1326808181212460220584006796352e-2,  -.1893024529798880432523947023886e-3,
    +.3606925327441245256578082217225e-4,  -.6056761904460864218485548290365e-5,
    +.1055829546302283344731823509093e-5,  -.1811967365542384048291855891166e-6,
    +.3117724964715322277790254593169e-7,  -.5354219639019687140874081024347e-8,
    +.9193275519859588946887786825940e-9,  -.1577941280288339761767423273953e-9,
    +.2707980622934954543266540433089e-10, -.4646818653825730144081661058933e-11,
    +.7973350192007419656460767175359e-12, -.1368078209830916025799499172309e-12,
    +.2347319486563800657233471771688e-13, -.4027432614949066932766570534699e-14,
    +.6910051747372100912138336975257e-15, -.1185584500221992907052387126192e-15,
    +.2034148542496373955201026051932e-16, -.3490054341717405849274012949108e-17,
    +.5987993856485305567135051066026e-18, -.1027378057872228074490069778431e-18,
    +.1762702816060529824942759660748e-19, -.3024320653735306260958772112042e-20,
    +.5188914660218397839717833550506e-21, -.8902770842456576692449251601066e-22,
    +.1527474068493342602274596891306e-22, -.2620731256187362900257328332799e-23,
    +.4496464047830538670331046570666e-24, -.7714712731336877911703901525333e-25,
    +.1323635453126044036486572714666e-25, -.2270999412942928816702313813333e-26,
    +.3896418998003991449320816639999e-27, -.6685198115125953327792127999999e-28,
    +.1146998663140024384347613866666e-28, -.1967938586345134677295103999999e-29,
    +.3376448816585338090334890666666e-30, -.5793070335782135784625493333333e-31,
};

// Chebyshev coefficients of x (ln Γ(x) - Stirling's terms) for x >= 10 in
// 2 (10/x)^2 - 1, W. Fullerton's series ALGM (FNLIB).
constexpr double kAlgmcs[15] = {
    +.1666389480451863247205729650822e+0,  -.1384948176067563840732986059135e-4,
    +.9810825646924729426157171547487e-8,  -.1809129475572494194263306266719e-10,
    +.6221098041892605227126015543416e-13, -.3399615005417721944303330599666e-15,
    +.2683181998482698748957538846666e-17, -.2868042435334643284144622399999e-19,
    +.3962837061046434803679306666666e-21, -.6831888753985766870111999999999e-23,
    +.1429227355942498147573333333333e-24, -.3547598158101070547199999999999e-26,
    +.1025680058010470912000000000000e-27, -.3401102254316748799999999999999e-29,
    +.1276642195630062933333333333333e-30,
};

constexpr double kPi = std::numbers::pi;
constexpr double kLnSqrt2Pi = 0.91893853320467274178032973640562;     // ln sqrt(2π)
constexpr double kLnSqrtPiOver2 = 0.22579135264472743236309761494744;  // ln sqrt(π/2)
constexpr double kEuler = 0.57721566490153286060651209008240;

// Constants that each routine derives on its first call and keeps.
struct SpecialFunctionState {
  // Set once ngam and the limits below are filled. ngam is the number of kGamcs terms in use, xmin
  // and xmax bound the arguments whose gamma value fits a double, and dxrel is the relative
  // distance to a negative integer below which a precision warning is issued.
  bool gamma_ready = false;
  int32_t ngam = 0;
  double gamma_xmin = 0, gamma_xmax = 0, gamma_dxrel = 0;

  // At or above xbig the correction is just 1/(12x); at or above xmax it is returned as 0.
  bool lgmc_ready = false;
  int32_t nalgm = 0;
  double lgmc_xbig = 0, lgmc_xmax = 0;

  bool lngam_ready = false;
  double lngam_xmax = 0, lngam_dxrel = 0;

  bool gamic_ready = false;
  double gamic_eps = 0, gamic_sqeps = 0, gamic_alneps = 0, gamic_bot = 0;

  // Filled through seriesConstants(), not by the routines themselves; series_bot is the logarithm
  // below which a term is dropped instead of exponentiated.
  bool series_ready = false;  // shared by the auxiliary series
  double series_eps = 0, series_sqeps = 0, series_bot = 0;
};

// Per thread: the constants are made on each thread's first call.
SpecialFunctionState& specialState() {
  // Being thread_local, the ready flags and constants need no lock, but each thread pays for its
  // own first call.
  thread_local SpecialFunctionState state;
  return state;
}

void report(std::string_view message, int32_t nerr, int32_t iopt) {
  SETERR(message, static_cast<int32_t>(message.size()), nerr, iopt);
}

// The D9LGIC, D9LGIT, D9GMIT and D9GMIC helpers must take the state from here, not from
// specialState(), or they could read tolerances that are still zero and their convergence tests
// would not be met.
SpecialFunctionState& seriesConstants() {
  SpecialFunctionState& s = specialState();
  if (!s.series_ready) {
    s.series_eps = 0.5 * DMCONS(3);
    s.series_sqeps = std::sqrt(DMCONS(4));
    s.series_bot = std::log(DMCONS(1));
    s.series_ready = true;
  }
  return s;
}

// x is an integer (exactly).
bool isInteger(double x) { return std::trunc(x) == x; }

}  // namespace

// Sums a Chebyshev series by Clenshaw's recurrence, from the highest coefficient down, so no
// polynomial is evaluated on its own. The first coefficient counts by half: with n = 2 the result
// is cs[0]/2 + x cs[1]. Tables passed in must follow that convention.
double DCSEVL(double x, const double* cs, int32_t n) {
  if (n < 1) report("DCSEVL  NUMBER OF TERMS LE 0", 2, 2);
  if (n > 1000) report("DCSEVL  NUMBER OF TERMS GT 1000", 3, 2);
  // The limit is 1.1 and not 1, so an argument that rounding pushes slightly past the end of the
  // interval raises no report.
  if (std::fabs(x) > 1.1) report("DCSEVL  X OUTSIDE (-1,+1)", 1, 1);
  double b0 = 0, b1 = 0, b2 = 0;
  const double twox = 2.0 * x;
  for (int32_t i = n - 1; i >= 0; --i) {
    b2 = b1;
    b1 = b0;
    b0 = twox * b1 - b2 + cs[i];
  }
  return 0.5 * (b0 - b2);
}

// Returns how many leading coefficients to keep so that the absolute sum of the dropped ones is at
// most eta. It adds from the tail: for {1, 0.1, 0.001} and eta = 0.01 the sum is 0.001, then
// 0.101, so it stops at 2 and only the last is dropped.
int32_t INITDS(const double* os, int32_t nos, float eta) {
  if (nos < 1) report("INITDS  NUMBER OF COEFFICIENTS LT 1", 2, 2);
  float err = 0.0f;
  int32_t i = nos;
  for (; i >= 1; --i) {
    err += std::fabs(static_cast<float>(os[i - 1]));
    if (err > eta) break;
  }
  // When all coefficients together stay within eta the loop runs down to 0; one term is still kept
  // because DCSEVL needs n >= 1.
  if (i < 1) i = 1;
  // Stopping at the very last coefficient means the table itself is too short to show that eta is
  // reached.
  if (i == nos) report("INITDS  ETA MAY BE TOO SMALL", 1, 2);
  return i;
}

// Finds the argument limits of DGAMMA by Newton's method on the logarithm of Stirling's formula:
// xmin where |Γ| falls to DMCONS(1), xmax where Γ rises to DMCONS(2). Each solve gets ten steps
// and stops once a step is below 0.005.
void D9GAML(double& xmin, double& xmax) {
  const double alnsml = std::log(DMCONS(1));
  // The search runs on y = -x, which is positive so that its logarithm exists; the sign is
  // restored after the loop. The constant 0.2258 is ln sqrt(π/2) from the reflection formula.
  xmin = -alnsml;
  bool found = false;
  for (int i = 0; i < 10 && !found; ++i) {
    const double xold = xmin;
    const double xln = std::log(xmin);
    xmin -= xmin * ((xmin + 0.5) * xln - xmin - 0.2258 + alnsml) / (xmin * xln + 0.5);
    found = std::fabs(xmin - xold) < 0.005;
  }
  if (!found) report("D9GAML  UNABLE TO FIND XMIN", 1, 2);
  // The shift of 0.01 exceeds the 0.005 step tolerance and moves the limit to the inner side, as
  // does the one for xmax.
  xmin = -xmin + 0.01;

  const double alnbig = std::log(DMCONS(2));
  xmax = alnbig;
  found = false;
  for (int i = 0; i < 10 && !found; ++i) {
    const double xold = xmax;
    const double xln = std::log(xmax);
    xmax -= xmax * ((xmax - 0.5) * xln - xmax + 0.9189 - alnbig) / (xmax * xln - 0.5);
    found = std::fabs(xmax - xold) < 0.005;
  }
  if (!found) report("D9GAML  UNABLE TO FIND XMAX", 2, 2);
  xmax -= 0.01;
  // For negative x DGAMMA first forms Γ(|x|). Keeping |x| at or below xmax - 1 stops that
  // intermediate value from overflowing.
  xmin = std::max(xmin, 1.0 - xmax);
}

// Gives the correction that Stirling's formula for ln Γ(x) leaves out, for x >= 10.
double D9LGMC(double x) {
  SpecialFunctionState& s = specialState();
  if (!s.lgmc_ready) {
    s.nalgm = INITDS(kAlgmcs, 15, static_cast<float>(DMCONS(3)));
    // The next term of the expansion is 1/(30x²) of the leading 1/(12x), so from this x on it is
    // below DMCONS(3)/30 and can be ignored.
    s.lgmc_xbig = 1.0 / std::sqrt(DMCONS(3));
    // The smaller of DMCONS(2)/12 and 1/(12 DMCONS(1)), chosen through logarithms; below it
    // neither 12x overflows nor 1/(12x) drops under DMCONS(1).
    s.lgmc_xmax = std::exp(std::min(std::log(DMCONS(2) / 12.0), -std::log(12.0 * DMCONS(1))));
    s.lgmc_ready = true;
  }
  if (x < 10.0) report("D9LGMC  X MUST BE GE 10", 1, 2);
  if (x >= s.lgmc_xmax) {
    report("D9LGMC  X SO BIG D9LGMC UNDERFLOWS", 2, 1);
    return 0.0;
  }
  if (x >= s.lgmc_xbig) return 1.0 / (12.0 * x);
  const double t = 10.0 / x;
  // Maps x = 10 to 1 and x → ∞ to -1; x = 20 gives t = 0.5 and the argument -0.5. The table is for
  // x times the correction, hence the division.
  return DCSEVL(2.0 * t * t - 1.0, kAlgmcs, s.nalgm) / x;
}

double DGAMMA(double x) {
  SpecialFunctionState& s = specialState();
  if (!s.gamma_ready) {
    s.ngam = INITDS(kGamcs, 42, 0.1f * static_cast<float>(DMCONS(3)));
    D9GAML(s.gamma_xmin, s.gamma_xmax);
    s.gamma_dxrel = std::sqrt(DMCONS(4));
    s.gamma_ready = true;
  }
  double y = std::fabs(x);
  if (y <= 10.0) {
    // Γ(1 + y) with y in [0, 1), then the recurrence up or down.
    int32_t n = static_cast<int32_t>(x);
    // The cast truncates toward zero, so negative x needs one less to leave y non-negative. For x
    // = -2.5, n becomes -3 and y = 0.5; a negative integer gives y = 1 and is reported below.
    if (x < 0.0) --n;
    y = x - n;
    // From here n counts recurrence steps from Γ(1 + y): 3.5 gives n = 2 and the factors 1.5 and
    // 2.5, while -2.5 gives n = -4 and divisions by -2.5, -1.5, -0.5 and 0.5.
    --n;
    double g = 0.9375 + DCSEVL(2.0 * y - 1.0, kGamcs, s.ngam);
    if (n == 0) return g;
    if (n > 0) {
      for (int32_t i = 1; i <= n; ++i) g *= y + i;
      return g;
    }
    n = -n;
    // The integer parts are added to x only after they are summed, so that a
    // tiny x keeps its digits: (x + i) - 1 would round x away near 0.
    if (x == 0.0) report("DGAMMA  X IS 0", 4, 2);
    // A negative integer -k arrives here with n = k + 2, so x + (n - 2) is exactly zero; x = -2
    // has n = 4.
    if (x < 0.0 && x + (n - 2) == 0.0) report("DGAMMA  X IS A NEGATIVE INTEGER", 4, 2);
    // For negative x, trunc(x - 0.5) is the nearest integer, so this measures the relative
    // distance to the pole: -2.0001 truncates from -2.5001 to -2.
    if (x < -0.5 && std::fabs((x - std::trunc(x - 0.5)) / x) < s.gamma_dxrel)
      report("DGAMMA  ANSWER LT HALF PRECISION BECAUSE X TOO NEAR NEGATIVE INTEGER", 1, 1);
    for (int32_t i = 1; i <= n; ++i) g /= x + (i - 1);
    return g;
  }
  if (x > s.gamma_xmax) report("DGAMMA  X SO BIG GAMMA OVERFLOWS", 3, 2);
  if (x < s.gamma_xmin) {
    report("DGAMMA  X SO SMALL GAMMA UNDERFLOWS", 2, 1);
    return 0.0;
  }
  // Works on y = |x|, which is above 10 here as D9LGMC requires; negative x is then turned by the
  // reflection formula at the end.
  const double g = std::exp((y - 0.5) * std::log(y) - y + kLnSqrt2Pi + D9LGMC(y));
  if (x > 0.0) return g;
  if (std::fabs((x - std::trunc(x - 0.5)) / x) < s.gamma_dxrel)
    report("DGAMMA  ANSWER LT HALF PRECISION, X TOO NEAR NEGATIVE INTEGER", 1, 1);
  // An exact negative integer has no value, even where sin(πy) does not round
  // to zero.
  const double sinpiy = isInteger(y) ? 0.0 : std::sin(kPi * y);
  if (sinpiy == 0.0) report("DGAMMA  X IS A NEGATIVE INTEGER", 4, 2);
  return -kPi / (y * sinpiy * g);
}

// Returns ln |Γ(x)|, so the sign is lost; DLGSGN supplies it. Small arguments go through DGAMMA,
// larger ones stay in logarithms and so reach far beyond the range of Γ itself.
double DLNGAM(double x) {
  SpecialFunctionState& s = specialState();
  if (!s.lngam_ready) {
    s.lngam_xmax = DMCONS(2) / std::log(DMCONS(2));
    s.lngam_dxrel = std::sqrt(DMCONS(4));
    s.lngam_ready = true;
  }
  const double y = std::fabs(x);
  if (y <= 10.0) return std::log(std::fabs(DGAMMA(x)));
  if (y > s.lngam_xmax) report("DLNGAM  DABS(X) SO BIG DLNGAM OVERFLOWS", 2, 2);
  if (x > 0.0) return kLnSqrt2Pi + (x - 0.5) * std::log(x) - x + D9LGMC(y);
  const double sinpiy = isInteger(y) ? 0.0 : std::fabs(std::sin(kPi * y));
  if (sinpiy == 0.0) report("DLNGAM  X IS A NEGATIVE INTEGER", 3, 2);
  if (std::fabs((x - std::trunc(x - 0.5)) / x) < s.lngam_dxrel)
    report("DLNGAM  ANSWER LT HALF PRECISION BECAUSE X TOO NEAR NEGATIVE INTEGER", 1, 1);
  // The reflection formula in logarithms with y = -x: the logarithms of π, y, sin(πy) and Γ(y) are
  // merged so that Γ(y) is never formed.
  return kLnSqrtPiOver2 + (x - 0.5) * std::log(y) - x - std::log(sinpiy) - D9LGMC(y);
}

void DLGSGN(double x, double& dlgam, double& sgngam) {
  dlgam = DLNGAM(x);
  sgngam = 1.0;
  if (x > 0.0) return;
  const double whole = -std::trunc(x);
  // Γ is negative on (-1, 0), positive on (-2, -1) and so on. An even integer part means negative:
  // -0.5 gives 0 and sign -1, -1.5 gives 1 and sign +1.
  if (std::fmod(whole, 2.0) == 0.0) sgngam = -1.0;
}

// Returns ln Γ(a, x) for x >= 1 and a < x, the case in which DGAMIC calls it; alx must be ln x.
// The continued fraction is summed as a series whose terms p are running products of the ratios r.
// For a = 1 the first ratio is 0, sum stays 1, and the result is exactly -x up to rounding.
double D9LGIC(double a, double x, double alx) {
  const double eps = seriesConstants().series_eps;
  const double xpa = x + 1.0 - a;
  const double xma = x - 1.0 - a;
  double r = 0.0, p = 1.0, sum = p;
  bool converged = false;
  for (int k = 1; k <= 300; ++k) {
    const double fk = k;
    const double t = fk * (a - fk) * (1.0 + r);
    r = -t / ((xma + 2.0 * fk) * (xpa + 2.0 * fk) + t);
    p *= r;
    sum += p;
    if (std::fabs(p) < eps * sum) {
      converged = true;
      break;
    }
  }
  if (!converged) report("D9LGIC  NO CONVERGENCE IN 300 TERMS OF CONTINUED FRACTION", 1, 2);
  return a * alx - x + std::log(sum / xpa);
}

// Returns ln γ*(a, x) for 0 < x <= a, with algap1 = ln Γ(a + 1) from the caller. It sums a
// continued fraction in the same way as D9LGIC.
double D9LGIT(double a, double x, double algap1) {
  const SpecialFunctionState& s = seriesConstants();
  if (x <= 0.0 || a < x) report("D9LGIT  X SHOULD BE GT 0.0 AND LE A", 2, 2);
  const double ax = a + x;
  const double a1x = ax + 1.0;
  double r = 0.0, p = 1.0, sum = p;
  bool converged = false;
  for (int k = 1; k <= 200; ++k) {
    const double fk = k;
    const double t = (a + fk) * x * (1.0 + r);
    r = t / ((ax + fk) * (a1x + fk) - t);
    p *= r;
    sum += p;
    if (std::fabs(p) < s.series_eps * sum) {
      converged = true;
      break;
    }
  }
  if (!converged) report("D9LGIT  NO CONVERGENCE IN 200 TERMS OF CONTINUED FRACTION", 3, 2);
  const double hstar = 1.0 - x * sum / a1x;
  // hstar is 1 minus a quantity that can come close to 1; when little is left, the leading digits
  // have cancelled.
  if (hstar < s.series_sqeps) report("D9LGIT  RESULT LESS THAN HALF PRECISION", 1, 1);
  return -x - algap1 - std::log(hstar);
}

// Returns γ*(a, x) itself, not its logarithm, from a Taylor series; DGAMIC uses it for x < 1.
// algap1 and sgngam must be the logarithm and sign of Γ(a + 1).
double D9GMIT(double a, double x, double algap1, double sgngam, double alx) {
  const SpecialFunctionState& s = seriesConstants();
  if (x <= 0.0) report("D9GMIT  X SHOULD BE GT 0", 1, 2);
  // Nearest integer of a, and a's distance from it.
  const int32_t ma = static_cast<int32_t>(a < 0.0 ? a - 0.5 : a + 0.5);
  const double aeps = a - ma;
  // For a < -0.5 the series runs on the offset from the nearest integer, and the recurrence then
  // steps down to a: a = -2.3 gives ma = -2 and aeps = -0.3.
  const double ae = a < -0.5 ? aeps : a;

  // Σ ae (-x)^k / (k! (ae + k)): Tricomi's function of ae times Γ(ae + 1).
  double t = 1.0, te = ae, sum = t;
  bool converged = false;
  for (int k = 1; k <= 200; ++k) {
    const double fk = k;
    te = -x * te / fk;
    t = te / (ae + fk);
    sum += t;
    if (std::fabs(t) < s.series_eps * std::fabs(sum)) {
      converged = true;
      break;
    }
  }
  if (!converged) report("D9GMIT  NO CONVERGENCE IN 200 TERMS OF TAYLOR-S SERIES", 2, 2);

  // Here a + 1 is at least 0.5, so Γ(a + 1) is positive and sgngam is not needed.
  if (a >= -0.5) return std::exp(-algap1 + std::log(sum));

  // Down from ae by the recurrence γ*(a, x) = x γ*(a + 1, x) + e^-x / Γ(a + 1):
  // x^-ma γ*(aeps, x) plus e^-x / Γ(a + 1) times the finite sum below.
  double algs = -DLNGAM(1.0 + aeps) + std::log(sum);
  double sum2 = 1.0;
  // Number of terms after the leading 1. For a = -2.3, m = 1 and the sum is 1 + x/(-1.3), since
  // Γ(-0.3) = -1.3 Γ(-1.3).
  const int32_t m = -ma - 1;
  t = 1.0;
  for (int32_t k = 1; k <= m; ++k) {
    t = x * t / (aeps - (m + 1 - k));
    sum2 += t;
    if (std::fabs(t) < s.series_eps * std::fabs(sum2)) break;
  }
  algs += -ma * alx;
  // With a a negative integer, 1/Γ(a + 1) is zero, so the finite sum drops out and only the power
  // of x remains.
  if (sum2 == 0.0 || aeps == 0.0) return std::exp(algs);
  const double sgng2 = sgngam * (sum2 < 0.0 ? -1.0 : 1.0);
  const double alg2 = -x - algap1 + std::log(std::fabs(sum2));
  double result = 0.0;
  // Either part is added only if its exponential stays above DMCONS(1); a smaller one counts as
  // zero.
  if (alg2 > s.series_bot) result = sgng2 * std::exp(alg2);
  if (algs > s.series_bot) result += std::exp(algs);
  return result;
}

// Evaluates Γ(a, x) as if a were exactly the integer -m. DGAMIC decides beforehand whether a is
// near enough for that.
double D9GMIC(double a, double x, double alx) {
  const SpecialFunctionState& s = seriesConstants();
  if (a > 0.0) report("D9GMIC  A MUST BE NEAR A NEGATIVE INTEGER", 2, 2);
  if (x <= 0.0) report("D9GMIC  X MUST BE GT ZERO", 3, 2);
  // Γ(-m, x) = (-1)^m / m! (ψ(m + 1) - ln x - Σ_{j>=1} (-x)^j m! / ((m + j)! j))
  //            + x^-m / m Σ_{k<m} (-x)^k m / (k! (m - k)).
  const int32_t m = static_cast<int32_t>(-(a - 0.5));
  const double fm = m;
  double te = 1.0, t = 1.0, sum = t;
  bool converged = false;
  for (int k = 1; k <= 200; ++k) {
    const double fkp1 = k + 1;
    te = -x * te / (fm + fkp1);
    t = te / fkp1;
    sum += t;
    if (std::fabs(t) < s.series_eps * sum) {
      converged = true;
      break;
    }
  }
  if (!converged) report("D9GMIC  NO CONVERGENCE IN 200 TERMS OF CONTINUED FRACTION", 4, 2);
  double result = -alx - kEuler + x * sum / (fm + 1.0);
  if (m == 0) return result;
  if (m == 1) return -result - 1.0 + 1.0 / x;

  te = fm;
  t = 1.0;
  sum = t;
  for (int32_t k = 1; k <= m - 1; ++k) {
    const double fk = k;
    te = -x * te / fk;
    t = te / (fm - fk);
    sum += t;
    if (std::fabs(t) < s.series_eps * std::fabs(sum)) break;
  }
  // Adds 1 + 1/2 + ... + 1/m, which turns -kEuler into ψ(m + 1); for m = 3 that is 1.8333.
  for (int32_t k = 1; k <= m; ++k) result += 1.0 / k;
  const double sgng = (m % 2 == 1) ? -1.0 : 1.0;
  // The logarithm needs a positive result. With m >= 2 and x < 1 it is: the harmonic sum is at
  // least 1.5, more than kEuler, and the other parts are positive. Dividing by m! in logarithms
  // avoids its overflow.
  const double alng = std::log(result) - DLNGAM(fm + 1.0);
  result = 0.0;
  if (alng > s.series_bot) result = sgng * std::exp(alng);
  if (sum != 0.0) {
    const double algs = -fm * alx + std::log(std::fabs(sum) / fm);
    if (algs > s.series_bot) result += (sum < 0.0 ? -1.0 : 1.0) * std::exp(algs);
  }
  if (result == 0.0) report("D9GMIC  RESULT UNDERFLOWS", 1, 1);
  return result;
}

// Chooses the method by x and a, then forms Γ(a, x) = Γ(a) (1 - x^a γ*(a, x)) from logarithms and
// separate signs. Two routes return early with the finished value: D9GMIC for x < 1 and a close to
// zero or a negative integer, and D9LGIC for x >= 1 and a < x.
double DGAMIC(double a, double x) {
  SpecialFunctionState& s = specialState();
  if (!s.gamic_ready) {
    s.gamic_eps = 0.5 * DMCONS(3);
    s.gamic_sqeps = std::sqrt(DMCONS(4));
    s.gamic_alneps = -std::log(DMCONS(3));
    s.gamic_bot = std::log(DMCONS(1));
    s.gamic_ready = true;
  }
  if (x < 0.0) report("DGAMIC  X IS NEGATIVE", 2, 2);
  if (x == 0.0) {
    if (a <= 0.0) report("DGAMIC  X = 0 AND A LE 0 SO DGAMIC IS UNDEFINED", 3, 2);
    // Γ(a, 0) is the complete Γ(a), taken as Γ(a + 1)/a.
    return std::exp(DLNGAM(a + 1.0) - std::log(a));
  }
  const double alx = std::log(x);
  const double sga = a < 0.0 ? -1.0 : 1.0;
  // Nearest integer to a, with halves rounded away from zero: -2.3 gives -2 and aeps = -0.3.
  const double ainta = std::trunc(a + 0.5 * sga);
  const double aeps = a - ainta;

  double algap1 = 0.0, sgngam = 1.0, alngs = 0.0, sgngs = 1.0;
  bool zero_gstar = false;
  if (x < 1.0) {
    if (a <= 0.5 && std::fabs(aeps) <= 0.001) {
      // e estimates the relative error per unit of aeps from treating a as an integer. For ainta =
      // -2 and x = 0.5 it is 2.667 + 0.694 = 3.361. The test on -ainta also keeps the denominator
      // from being zero at ainta = -1.
      double e = 2.0;
      if (-ainta > 1.0) e = 2.0 * (-ainta + 2.0) / (ainta * ainta - 1.0);
      e -= alx * std::pow(x, -0.001);
      if (e * std::fabs(aeps) <= s.gamic_eps) return D9GMIC(a, x, alx);
    }
    DLGSGN(a + 1.0, algap1, sgngam);
    const double gstar = D9GMIT(a, x, algap1, sgngam, alx);
    if (gstar == 0.0) {
      zero_gstar = true;
    } else {
      alngs = std::log(std::fabs(gstar));
      sgngs = gstar < 0.0 ? -1.0 : 1.0;
    }
  } else {
    if (a < x) return std::exp(D9LGIC(a, x, alx));
    algap1 = DLNGAM(a + 1.0);
    alngs = D9LGIT(a, x, algap1);
  }

  // h stands for 1 - x^a γ*; it stays 1 when γ* is zero or the product is below rounding.
  double h = 1.0;
  if (!zero_gstar) {
    const double t = a * alx + alngs;
    // Past this bound the 1 in 1 - x^a γ* is lost to rounding, so the product alone gives the
    // result and a large exp(t) is never formed.
    if (t > s.gamic_alneps) {
      // x^a γ* dominates: Γ(a, x) = -(Γ(a + 1) / a) x^a γ*.
      const double sgng = -sgngs * sga * sgngam;
      const double e = t + algap1 - std::log(std::fabs(a));
      if (e < s.gamic_bot) ERZERO();
      return sgng * std::exp(e);
    }
    if (t > -s.gamic_alneps) h = 1.0 - sgngs * std::exp(t);
    // A small h means x^a γ* nearly equals 1, and the subtraction has cancelled at least half the
    // digits.
    if (std::fabs(h) < s.gamic_sqeps) {
      ERZERO();
      report("DGAMIC  RESULT LT HALF PRECISION", 1, 1);
    }
  }
  const double sgng = (h < 0.0 ? -1.0 : 1.0) * sga * sgngam;
  // a = 0 does not get here, so its logarithm is finite: for x < 1 it has aeps = 0 and goes to
  // D9GMIC, and for x >= 1 it satisfies a < x.
  const double e = std::log(std::fabs(h)) + algap1 - std::log(std::fabs(a));
  if (e < s.gamic_bot) ERZERO();
  return sgng * std::exp(e);
}

}  // namespace numerics
