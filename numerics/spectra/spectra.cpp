// Wave-spectrum ordinates, directional spreading weights, spectral moments
// and response spectra on equidistant grids.

#include "numerics/spectra/spectra.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "numerics/libframe/libframe.h"
#include "numerics/quad/quad.h"
#include "numerics/special/special.h"

namespace numerics {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalfPi = 4.712389f;
constexpr float kPiSquared = 9.869605f;
constexpr float kDegreesPerRadian = 57.295776f;
// The double-precision twin of kTwoPi serves the routines that form their constants from
// logarithms or gamma functions in double.
constexpr double kTwoPiD = 6.283185307179586;

// Ordinates below this normalised frequency are 0 (single-peak shapes).
constexpr float kLowestNormalisedFrequency = 0.1f;

// Severity of the errors this module reports.
constexpr int32_t kErrorSeverity = 2;

// x^-k for a small positive integer k, by repeated multiplication.
inline float inverse_power(float x, int k) {
  // The loop starts at 1 because p already holds x, so k = 1 gives 1/x and k = 4 multiplies three
  // times. x must not be 0; the ordinate loops keep to x of at least 0.1, where x^-4 is at most
  // about 10000.
  float p = x;
  for (int i = 1; i < k; ++i) p *= x;
  return 1.0f / p;
}

// Issues an error message: the lines, then the integers filled into their
// "$" fields in order.
void report_lines(std::initializer_list<std::string_view> lines, std::initializer_list<int32_t> values) {
  for (std::string_view line : lines) base::MSGPUT(line);
  for (int32_t v : values) base::MSGFIN(v);
  base::MSGUSE(kErrorSeverity);
}

// The mismatch report of the spreading weights.
void report_direction_mismatch(int32_t matches, int32_t expected, float theta_main) {
  base::MSGPUT("Error in correspondence relative and main wave directions");
  base::MSGPUT("Only $$$$ of $$$$ matches for main direction $$$$$F$$$");
  base::MSGFIN(matches);
  base::MSGFIN(expected);
  base::MSGFRE(theta_main * kDegreesPerRadian);
  base::MSGUSE(kErrorSeverity);
}

// ---------------------------------------------------------------------------
// JONSWAP shape

constexpr int kJonswapNodes = 60;
// The rule's nodes lie in [-1, 1]: t = -1 gives 0.6 and t = 1 gives 4. Since dx = 1.7 dt, the
// weighted sums must be multiplied by this scale as well.
constexpr double kJonswapScale = 1.7;   // x = 1.7 t + 2.3 maps [-1, 1] onto [0.6, 4]
constexpr double kJonswapShift = 2.3;
// Shape parameters that all lie closer than this to the saved ones reuse the saved integrals.
constexpr float kJonswapChange = 1e-5f;
// Pierson-Moskowitz tails beyond x = 4 of the two integrals.
constexpr double kTailArgument = 0.0048828125;  // 1.25 / 4^4
// Integral of x^-3 exp(-1.25/x^4) from 4 to infinity. It is slightly below the 1/32 that x^-3
// alone would give.
constexpr double kTailI2 = 0.031199211875597637;

// One instance, built on first use, serves every JONSWAP call. Callers hold a reference to it, so
// the values they see change with the next update.
JonswapIntegrals& jonswap_state() {
  static JonswapIntegrals state;
  return state;
}

// Peak-enhanced shape factor exp(ln(gamma) exp(-(x-1)^2/(2 sigma^2)) - 1.25/x^4), single precision.
inline float jonswap_factor(float x, float log_gamma, float sigmaa, float sigmab) {
  // The peak itself, x = 1, belongs to the sigmab side. The quadrature in update_jonswap_integrals
  // splits at the same place, and the two must agree for the integrals to match the ordinates.
  const float sigma = x < 1.0f ? sigmaa : sigmab;
  const float d = x - 1.0f;
  return std::exp(log_gamma * std::exp(-d * d / (2.0f * sigma * sigma)) - 1.25f * inverse_power(x, 4));
}

// Brings the saved integrals up to date for gamma, sigmaa, sigmab. Returns
// false when the quadrature rule could not be formed.
bool update_jonswap_integrals(float gamma, float sigmaa, float sigmab) {
  JonswapIntegrals& st = jonswap_state();
  // The comparison is with the parameters of the last evaluation, not of the last call, so a slow
  // drift adds up until it reaches the threshold and forces a new evaluation. The evaluation count
  // keeps the initial state from passing as a result.
  if (st.evaluations > 0 && std::fabs(gamma - st.gamma) < kJonswapChange &&
      std::fabs(sigmaa - st.sigmaa) < kJonswapChange && std::fabs(sigmab - st.sigmab) < kJonswapChange) {
    return true;
  }
  double b[kJonswapNodes];
  double t[kJonswapNodes];
  double w[kJonswapNodes];
  double endpts[2] = {0.0, 0.0};
  int32_t ierr = 0;
  GAUSQW(1, kJonswapNodes, 0.0, 0.0, 0, endpts, b, t, w, ierr);
  st.rule_status = ierr;
  // On failure the integrals and parameters of the last good evaluation stay as they were; only
  // rule_status records the error.
  if (ierr != 0) return false;
  const double log_gamma = std::log(static_cast<double>(gamma));
  double s1 = 0.0;
  double s3 = 0.0;
  for (int i = 0; i < kJonswapNodes; ++i) {
    const double x = kJonswapScale * t[i] + kJonswapShift;
    const double sigma = x < 1.0 ? sigmaa : sigmab;
    const double f = std::exp(log_gamma * std::exp(-(x - 1.0) * (x - 1.0) / (2.0 * sigma * sigma)) -
                              1.25 / (x * x * x * x));
    // With S proportional to x^-5 times the shape factor, the x^-5 sum gives the zeroth moment and
    // the x^-3 sum the second moment, both in normalised frequency.
    s1 += w[i] * f / (x * x * x * x * x);
    s3 += w[i] * f / (x * x * x);
  }
  // Beyond x = 4 the peak enhancement is neglected, and the tail of x^-5 exp(-1.25/x^4) has the
  // closed form 0.2 (1 - exp(-1.25/256)), about 0.00097. The part below x = 0.6 is left out, as
  // exp(-1.25/x^4) is already about 6e-5 there.
  st.i1 = kJonswapScale * s1 + 0.2 * (1.0 - std::exp(-kTailArgument));
  st.i2 = kJonswapScale * s3 + kTailI2;
  // The parameters are saved after the integrals, together with the count, so that the test at the
  // top describes a finished evaluation.
  st.gamma = gamma;
  st.sigmaa = sigmaa;
  st.sigmab = sigmab;
  ++st.evaluations;
  return true;
}

// ---------------------------------------------------------------------------
// Torsethaugen helpers

// Enhancement amplitude of a peak factor.
inline float peak_amplitude(float gamma) {
  // The two forms meet at gamma = 1, where both give 1. The branch is needed because the logarithm
  // is negative below 1 and its power 1.19 would be no number. For gamma = e the result is
  // 2.1/2.718, about 0.77.
  return gamma > 1.0f ? (1.0f + 1.1f * std::pow(std::log(gamma), 1.19f)) / gamma : 1.0f / gamma;
}

// tf is the peak period that divides wind sea from swell; eps_l and eps_u measure how far tp lies
// from it towards tl and towards 25.
struct TwoPeakLimits {
  float tf, tl, eps_l, eps_u;
};

// Needs hs above 0. For hs = 8 and tp = 10, tf is 13.2 and tl is 5.66, so eps_l is 3.2/7.54 =
// 0.42. eps_l is 0 at tf and 1 at tl, eps_u is 0 at tf and 1 at 25. Neither is limited here,
// whereas EFTPPR sets both to 1 outside that range.
inline TwoPeakLimits two_peak_limits(float hs, float tp) {
  TwoPeakLimits l{};
  l.tf = 6.6f * std::cbrt(hs);
  l.tl = 2.0f * std::sqrt(hs);
  l.eps_l = (l.tf - tp) / (l.tf - l.tl);
  l.eps_u = (tp - l.tf) / (25.0f - l.tf);
  return l;
}

inline float wind_ratio(float eps_l) {
  const float r = eps_l / 0.5f;
  return 0.3f * std::exp(-r * r) + 0.7f;
}

// The counterpart for swell falls from 1 at eps_u = 0 towards 0.6, and faster, because its width
// is 0.3 instead of 0.5.
inline float swell_ratio(float eps_u) {
  const float r = eps_u / 0.3f;
  return 0.4f * std::exp(-r * r) + 0.6f;
}

// Shape normalisation M (N/M)^((N-1)/M) / Gamma((N-1)/M).
inline float shape_normalisation(float nexp, float mexp) {
  // nexp must be above 1, or the argument of the gamma function is not positive. The incomplete
  // gamma function from 0 is the complete one. For N = M = 4, a is 0.75 and the result is 4/1.2254
  // = 3.26, the constant the 1996 model uses directly.
  const double a = (static_cast<double>(nexp) - 1.0) / mexp;
  const double g = DGAMIC(a, 0.0);
  return static_cast<float>(mexp * std::pow(static_cast<double>(nexp) / mexp, a) / g);
}

// The grid walk of the 1996 model: calls add(i, f) for every grid point
// f = omega1 + i*domega above 0.
template <class Add>
void walk_grid(int32_t n, float omega1, float domega, Add add) {
  for (int32_t i = 0; i < n; ++i) {
    // Forming f from the index instead of adding domega repeatedly keeps rounding errors from
    // piling up along the grid. Points at or below 0 are skipped and keep whatever the array held,
    // which is why callers clear it first unless they are adding.
    const float f = omega1 + static_cast<float>(i) * domega;
    if (f > 0.0f) add(i, f);
  }
}

// ---------------------------------------------------------------------------
// Response spectra on grids: the common walk. The table h (of type T) is
// interpolated linearly; value(k, h_int) gives the result at grid point k.

template <class T>
inline T interpolate(const float* omh, const T* h, int32_t i, float w) {
  // Reads entry i + 1, so i may be at most nh - 2, and the two frequencies must differ.
  return h[i] + (h[i + 1] - h[i]) * static_cast<T>((w - omh[i]) / (omh[i + 1] - omh[i]));
}

// Walks table and grid together. Both must run in the same direction, because neither index ever
// moves back. With a table starting at 0.5 and a grid 0.1, 0.3, 0.5, 0.7, the point 0.3 takes the
// first table value, and interpolation starts at 0.5. Grid points beyond the table's end stay 0.
template <class T, class Value>
void grid_walk(int32_t nh, const float* omh, const T* h, int32_t ns, const float* oms, float* r,
               bool interpolate_first, Value value) {
  // Clearing first gives every early return, and every grid point outside the table, a defined
  // value of 0.
  for (int32_t k = 0; k < ns; ++k) r[k] = 0.0f;
  if (ns < 2 || nh < 1) return;
  const float delta = (oms[ns - 1] - oms[0]) / static_cast<float>(ns - 1);
  const float eps = SMCONS(4);
  // Multiplying by the grid step turns the comparison round when the grid descends. The eps lets
  // points that differ by rounding count as equal, so a grid point on a table node is not missed.
  auto at_or_below = [&](float a, float b) { return (a - b) * delta <= eps; };

  // The grid point just before the first one that reaches the table holds
  // the first table value.
  int32_t k = -1;
  for (int32_t i = 0; i + 1 < ns; ++i) {
    if (at_or_below(omh[0], oms[i + 1])) {
      k = i;
      break;
    }
  }
  if (k < 0) return;  // the whole grid lies below the table
  r[k] = value(k, h[0]);
  int32_t j = k + 1;
  int32_t first = 0;

  if (interpolate_first && k == 0 && oms[0] >= omh[0]) {
    // The first grid point lies inside the table (or beyond it, giving 0):
    // interpolate it in its interval and walk on from there.
    r[0] = 0.0f;
    // nh - 1 stands for no interval found. It also keeps the walk below from starting, so a grid
    // that begins beyond the table gives 0 throughout.
    first = nh - 1;
    for (int32_t i = 0; i + 1 < nh; ++i) {
      if (at_or_below(oms[0], omh[i + 1])) {
        first = i;
        break;
      }
    }
    if (first + 1 < nh) r[0] = value(0, interpolate(omh, h, first, oms[0]));
  }

  // Each interval takes the grid points up to its right end, then the next interval carries on
  // from the same j. The work therefore grows with nh + ns, not with their product.
  for (int32_t i = first; i + 1 < nh; ++i) {
    while (j < ns && at_or_below(oms[j], omh[i + 1])) {
      r[j] = value(j, interpolate(omh, h, i, oms[j]));
      ++j;
    }
  }
}

// ---------------------------------------------------------------------------
// Closed-form moments

constexpr double kTinyM2 = 1e-6;

// Coefficients c0 + c1 x + c2 x^2 of the parabola through three points.
void parabola(double xa, double ya, double xb, double yb, double xc, double yc, double c[3]) {
  // Newton's divided differences, expanded into powers of x; the three abscissae must differ. For
  // (0,0), (1,1), (2,4) the slopes are 1 and 3, fabc is 1, and the coefficients come out as 0, 0,
  // 1.
  const double fab = (yb - ya) / (xb - xa);
  const double fbc = (yc - yb) / (xc - xb);
  const double fabc = (fbc - fab) / (xc - xa);
  c[2] = fabc;
  c[1] = fab - fabc * (xa + xb);
  c[0] = ya - fab * xa + fabc * xa * xb;
}

// True means the limit is exceeded and has been reported, so the caller must stop before it
// touches its fixed-size tables.
bool frequency_limit(int32_t n, std::string_view remedy) {
  if (n <= kMaxClosedFormFrequencies) return false;
  report_lines({" TO MANY FREQUENCIES $$$", " WHILE ARRAY LIMITATION IS $$$", remedy},
               {n, kMaxClosedFormFrequencies});
  return true;
}

// Same convention as frequency_limit: true means reported and stop.
bool interpolation_limit(int32_t p, std::string_view remedy) {
  if (p <= kMaxInterpolationOrder) return false;
  report_lines({" TO HIGH ORDER OF INTERPOLATION $$", " WHILE   ARRAY   LIMITATION  IS $$", remedy},
               {p, kMaxInterpolationOrder});
  return true;
}

}  // namespace

// ===========================================================================
// Wave-spectrum ordinates

const JonswapIntegrals& jonswapIntegrals() { return jonswap_state(); }

// Which arguments are input depends on code. JONSWAP takes hs and t, or alpha and omegap, or hs
// and a peak period in t; the wind form takes u; the Torsethaugen forms take hs and omegap. The
// remaining parameters a branch computes are overwritten. The Pierson-Moskowitz, ISSC and
// successful JONSWAP branches do not write status, so the caller must set it beforehand.
void EFSPEC(int32_t code, int32_t n, const float* omega, float* s, float& hs, float& t, float& alpha,
            float& omegap, float u, float gamma, float sigmaa, float sigmab, float g, int32_t& status) {
  switch (code) {
    case kSpectrumPiersonMoskowitz: {
      // t is the zero-crossing period: the factor is 0.71 times 2 pi, so t = 10 gives a peak at
      // 0.446. With 0.3125 = 5/16 and the integral of x^-5 exp(-1.25/x^4) equal to 1/5, the area
      // becomes hs^2/16, which makes hs four times its root.
      omegap = 4.4610615f / t;
      const float c = 0.3125f * hs * hs / omegap;
      for (int32_t i = 0; i < n; ++i) {
        const float x = omega[i] / omegap;
        s[i] = x < kLowestNormalisedFrequency ? 0.0f
                                              : c * inverse_power(x, 5) * std::exp(-1.25f * inverse_power(x, 4));
      }
      return;
    }
    case kSpectrumIssc: {
      // a and b belong together: a/(4b) = 1/16 gives the area hs^2/16. The peak lies where x^4 =
      // 4b/5, hence the factor 0.7718 for omegap below. Changing b means changing both others.
      constexpr float a = 0.11086766f;
      constexpr float b = 0.44347063f;
      const float omega1 = kTwoPi / t;
      const float c = a * hs * hs / omega1;
      for (int32_t i = 0; i < n; ++i) {
        const float x = omega[i] / omega1;
        s[i] = x < kLowestNormalisedFrequency ? 0.0f : c * inverse_power(x, 5) * std::exp(-b * inverse_power(x, 4));
      }
      omegap = 0.77177143f * omega1;
      return;
    }
    case kSpectrumPiersonMoskowitzWind: {
      // Wind speed fixes everything here, and the incoming hs and alpha are replaced. The height
      // factor follows from 4 sqrt(0.0081/5)/0.87716^2 = 0.2092, so it must change along with the
      // other two constants.
      omegap = 0.87716323f * g / u;
      hs = 0.20924576f * u * u / g;
      alpha = 0.0081f;
      const float c = 0.0081f * g * g;
      for (int32_t i = 0; i < n; ++i) {
        const float x = omega[i] / omegap;
        s[i] = x < kLowestNormalisedFrequency
                   ? 0.0f
                   : c * inverse_power(omega[i], 5) * std::exp(-1.25f * inverse_power(x, 4));
      }
      return;
    }
    case kSpectrumJonswap:
    case kSpectrumJonswapAlpha:
    case kSpectrumJonswapTp: {
      // The integrals must be current before any parameter is derived from them. On failure the
      // branch returns with s, hs, t, alpha and omegap unchanged.
      if (!update_jonswap_integrals(gamma, sigmaa, sigmab)) {
        status = -2;
        return;
      }
      const double i1 = jonswap_state().i1;
      const double i2 = jonswap_state().i2;
      // Zero-crossing period over peak period, from m0 = alpha g^2 I1/omegap^4 and m2 = alpha g^2
      // I2/omegap^2.
      const double ratio = std::sqrt(i1 / i2);
      if (code == kSpectrumJonswap) {
        omegap = static_cast<float>(kTwoPi / t * ratio);
        // Setting 16 m0 = hs^2 and inserting omegap = 2 pi ratio/t leaves alpha = (pi^2 hs/(g
        // t^2))^2 I1/I2^2, so t must be the zero-crossing period in this expression.
        const float q = kPiSquared * hs / (g * t * t);
        alpha = static_cast<float>(q * q * i1 / (i2 * i2));
      } else if (code == kSpectrumJonswapTp) {
        // The order matters: omegap needs the peak period that t holds on entry, while alpha needs
        // the zero-crossing period that t holds after the next line.
        omegap = kTwoPi / t;
        t = static_cast<float>(t * ratio);
        const float q = kPiSquared * hs / (g * t * t);
        alpha = static_cast<float>(q * q * i1 / (i2 * i2));
      } else {
        hs = static_cast<float>(4.0f * g * std::sqrt(alpha * i1) / (omegap * omegap));
        t = static_cast<float>(kTwoPi * ratio / omegap);
      }
      const float c = g * g * alpha;
      const float log_gamma = std::log(gamma);
      for (int32_t i = 0; i < n; ++i) {
        // x selects the cut-off and the peak shape, but the fifth power uses omega itself, because
        // c carries g^2 alpha and no power of omegap.
        const float x = omega[i] / omegap;
        s[i] = x < kLowestNormalisedFrequency
                   ? 0.0f
                   : c * inverse_power(omega[i], 5) * jonswap_factor(x, log_gamma, sigmaa, sigmab);
      }
      return;
    }
    case kSpectrumTorsethaugen2004:
    case kSpectrumTorsethaugen1996: {
      const float tp = kTwoPi / omegap;
      TwoPeakComponents c;
      const bool simplified = code == kSpectrumTorsethaugen2004;
      if (simplified) {
        EFTPP3(hs, tp, g, c, status);
      } else {
        EFTPP5(hs, tp, g, c, status);
      }
      std::vector<float> work(static_cast<size_t>(std::max(n, 0)), 0.0f);
      // EFTPCM adds to its array, so both arrays start at 0. The peaks are kept apart because the
      // simplified model scales each one separately.
      for (int32_t i = 0; i < n; ++i) s[i] = 0.0f;
      EFTPCM(!simplified, c.h[0], c.tp[0], c.gamma[0], c.n[0], c.m[0], c.g0[0], n, omega, s, status);
      EFTPCM(!simplified, c.h[1], c.tp[1], c.gamma[1], c.n[1], c.m[1], c.g0[1], n, omega, work.data(), status);
      float tz = 0.0f;
      if (simplified) {
        // In the simplified model EFTPCM yields bare shapes. Each is scaled to its own height
        // before they are summed, or their proportions would be lost; the sum is then scaled to
        // hs, and that last call leaves the period of the total in tz.
        EFSNRM(n, omega, c.h[0], c.tp[0], s, tz, status);
        EFSNRM(n, omega, c.h[1], c.tp[1], work.data(), tz, status);
        for (int32_t i = 0; i < n; ++i) s[i] += work[i];
        EFSNRM(n, omega, hs, tp, s, tz, status);
      } else {
        for (int32_t i = 0; i < n; ++i) s[i] += work[i];
        // These ordinates already carry their amplitude and must not be rescaled. EFSNRM scales
        // the array it is given, so it works on a copy and just its period is kept.
        std::copy(s, s + n, work.begin());
        EFSNRM(n, omega, hs, tp, work.data(), tz, status);
      }
      t = tz;
      status = 0;
      return;
    }
    case kSpectrumTorsethaugen1996Grid: {
      const float tp = kTwoPi / omegap;
      // The ordinates come from an equidistant grid rebuilt from the end points, so omega must be
      // equidistant. A single point gets step 0.
      const float step = n > 1 ? (omega[n - 1] - omega[0]) / static_cast<float>(n - 1) : 0.0f;
      EFTPGR(g, 1, n, n > 0 ? omega[0] : 0.0f, step, s, hs, tp);
      std::vector<float> copy(s, s + std::max(n, 0));
      float tz = 0.0f;
      EFSNRM(n, omega, hs, tp, copy.data(), tz, status);
      t = tz;
      status = 0;
      return;
    }
    default:
      status = -1;
      return;
  }
}

// Fills slot 0 with the main peak at tp and slot 1 with the secondary one. The heights are split
// so that their squares add up to hs^2, as energies must: a share of 0.8 leaves 0.6 for the other
// peak.
void EFTPP3(float hs, float tp, float g, TwoPeakComponents& c, int32_t& status) {
  status = 0;
  const TwoPeakLimits l = two_peak_limits(hs, tp);
  const float nexp = 0.5f * std::sqrt(hs) + 3.2f;
  const float enhancement = 35.0f * (1.0f + 3.5f * std::exp(-hs));
  // The peak factor grows with the steepness 2 pi h/(g T^2). The wind-sea branch feeds it the
  // component's own height and tp, the swell branch the total hs and tf.
  auto gamma_f = [&](float h, float period) {
    return enhancement * std::pow(kTwoPi * h / (g * period * period), 0.857f);
  };
  const float g0_4 = shape_normalisation(nexp, 4.0f);
  if (tp <= l.tf) {
    // Wind sea dominant.
    const float rw = wind_ratio(l.eps_l);
    c.h[0] = rw * hs;
    c.tp[0] = tp;
    c.gamma[0] = gamma_f(c.h[0], tp);
    c.n[0] = nexp;
    c.m[0] = 4.0f;
    c.g0[0] = g0_4;
    c.h[1] = std::sqrt(1.0f - rw * rw) * hs;
    c.tp[1] = l.tf + 2.0f;
    c.gamma[1] = 1.0f;
    c.n[1] = nexp;
    c.m[1] = 4.0f;
    c.g0[1] = g0_4;
  } else {
    // Swell dominant.
    const float rs = swell_ratio(l.eps_u);
    c.h[0] = rs * hs;
    c.tp[0] = tp;
    c.gamma[0] = gamma_f(hs, l.tf) * (1.0f + 6.0f * l.eps_u);
    c.n[0] = nexp;
    c.m[0] = 4.0f;
    c.g0[0] = g0_4;
    const float h2 = std::sqrt(1.0f - rs * rs) * hs;
    const float mexp = 4.0f * (1.0f - 0.7f * std::exp(-hs / 3.0f));
    const float g0 = shape_normalisation(nexp, mexp);
    const float s4 = 0.08f * (1.0f - std::exp(-hs / 3.0f));
    c.h[1] = h2;
    c.gamma[1] = 1.0f;
    c.n[1] = nexp;
    c.m[1] = mexp;
    c.g0[1] = g0;
    // The secondary peak's period follows from its height h2 and the level s4, and therefore needs
    // h2, mexp and g0 first. The shape must match the one given to EFTPCM, hence the same nexp and
    // g0.
    c.tp[1] = std::pow(16.0f * s4 * std::pow(0.4f, nexp) / (g0 * h2 * h2), -1.0f / (nexp - 1.0f));
  }
}

// Splits the height as EFTPP3 does, but with fixed exponents 4 and the constant 3.26. In the swell
// branch the secondary period comes from the secondary height alone: a height of 1 gives 6.6.
void EFTPP5(float hs, float tp, float g, TwoPeakComponents& c, int32_t& status) {
  status = 0;
  const TwoPeakLimits l = two_peak_limits(hs, tp);
  for (int k = 0; k < 2; ++k) {
    c.n[k] = 4.0f;
    c.m[k] = 4.0f;
    c.g0[k] = 3.26f;
  }
  c.gamma[1] = 1.0f;
  if (tp <= l.tf) {
    const float rw = wind_ratio(l.eps_l);
    c.h[0] = rw * hs;
    c.tp[0] = tp;
    c.gamma[0] = 35.0f * std::pow(kTwoPi * c.h[0] / (g * tp * tp), 0.857f);
    c.h[1] = std::sqrt(1.0f - rw * rw) * hs;
    c.tp[1] = l.tf + 2.0f;
  } else {
    const float rs = swell_ratio(l.eps_u);
    c.h[0] = rs * hs;
    c.tp[0] = tp;
    c.gamma[0] = 35.0f * std::pow(kTwoPi * hs / (g * l.tf * l.tf), 0.857f) * (1.0f + 6.0f * l.eps_u);
    c.h[1] = std::sqrt(1.0f - rs * rs) * hs;
    c.tp[1] = 6.6f * std::cbrt(c.h[1]);
  }
}

// Adds one peak to s, so the caller clears the array first. With explicit_amplitude the result is
// a finished density; without it the result is a bare shape that EFSNRM still has to scale.
void EFTPCM(bool explicit_amplitude, float h, float tp, float gamma, float nexp, float mexp, float g0,
            int32_t n, const float* omega, float* s, int32_t& status) {
  status = 0;
  // h^2 tp/16 is the scale for a density over frequency in cycles; the further 1/(2 pi) that makes
  // 32 pi converts it to angular frequency.
  const float c = explicit_amplitude ? peak_amplitude(gamma) * (h * h * tp / (32.0f * kPi)) * g0 : g0;
  const float log_gamma = std::log(gamma);
  const float ratio = nexp / mexp;
  for (int32_t i = 0; i < n; ++i) {
    // The negative powers of x have no finite value at 0, so such points contribute nothing.
    if (omega[i] <= 0.0f) continue;
    const float x = omega[i] * tp / kTwoPi;
    const float sigma = x < 1.0f ? 0.07f : 0.09f;
    const float d = x - 1.0f;
    s[i] += c * std::pow(x, -nexp) *
            std::exp(-ratio * std::pow(x, -mexp) + log_gamma * std::exp(-d * d / (2.0f * sigma * sigma)));
  }
}

void EFSNRM(int32_t n, const float* omega, float h, float tp, float* s, float& tz, int32_t& status) {
  status = 0;
  const float omegap = kTwoPi / tp;
  std::vector<float> x(static_cast<size_t>(std::max(n, 0)));
  // Integrating over omega/omegap keeps the moments near unit size whatever the peak period is.
  for (int32_t i = 0; i < n; ++i) x[i] = omega[i] / omegap;
  float m0 = 0, m1 = 0, m2 = 0, m4 = 0, hm0 = 0, tzm = 0, eps = 0;
  EFSMOM(n, x.data(), x.data(), s, m0, m1, m2, m4, hm0, tzm, eps);
  // An empty or all-zero spectrum would otherwise divide 0 by 0; with the small floor its period
  // becomes 0.
  if (m2 <= 0.0f) m2 = static_cast<float>(kTinyM2);
  tz = tp * std::sqrt(m0 / m2);
  // The height is formed again from m0 because EFSMOM returns 0 for it when m2 and m4 are both
  // negligible. A height of 0 is replaced by 1, so zero ordinates stay 0 instead of turning into
  // no number.
  hm0 = 4.0f * std::sqrt(std::max(m0, 0.0f));
  if (hm0 <= 0.0f) hm0 = 1.0f;
  const float r = h / hm0;
  // Height goes with the root of the energy, hence the square. The area over omega is omegap times
  // the area over x, hence the division: h = 4, hm0 = 2 and omegap = 0.5 give 4/0.5 = 8.
  const float scale = r * r / omegap;
  for (int32_t i = 0; i < n; ++i) s[i] *= scale;
}

void EFTPPR(float g, float hs, float tp, float& h1, float& tp1, float& gamma1, float& h2, float& tp2,
            float& gamma2, int32_t& wind_dominant) {
  constexpr float exponent = 0.85714287f;  // 6/7
  TwoPeakLimits l{};
  l.tf = 6.6f * std::cbrt(hs);
  l.tl = 2.0f * std::sqrt(hs);
  // Setting both measures to 1 outside the range holds the height shares at about 0.705 and 0.6,
  // and the factor 1 + 6 eps_u at no more than 7.
  if (tp <= l.tl || tp >= 25.0f) {
    l.eps_l = 1.0f;
    l.eps_u = 1.0f;
  } else {
    l.eps_l = (l.tf - tp) / (l.tf - l.tl);
    l.eps_u = (tp - l.tf) / (25.0f - l.tf);
  }
  gamma2 = 1.0f;
  if (tp <= l.tf) {
    const float rw = wind_ratio(l.eps_l);
    h1 = rw * hs;
    tp1 = tp;
    gamma1 = 35.0f * std::pow(kTwoPi * h1 / (g * tp * tp), exponent);
    h2 = std::sqrt(1.0f - rw * rw) * hs;
    tp2 = l.tf + 2.0f;
    wind_dominant = 1;
  } else {
    const float rs = swell_ratio(l.eps_u);
    h1 = rs * hs;
    tp1 = tp;
    gamma1 = 35.0f * std::pow(kTwoPi * hs / (g * l.tf * l.tf), exponent) * (1.0f + 6.0f * l.eps_u);
    h2 = std::sqrt(1.0f - rs * rs) * hs;
    tp2 = 6.6f * std::cbrt(h2);
    wind_dominant = 0;
  }
}

void EFTPWS(int32_t units, int32_t add, float h, float tp, float gamma, float omega1, float domega,
            int32_t n, float* s) {
  // Any value of add other than 1 starts a new spectrum; 1 adds to what s holds.
  if (add != 1) {
    for (int32_t i = 0; i < n; ++i) s[i] = 0.0f;
  }
  float e = h * h * tp / 16.0f * 3.26f * peak_amplitude(gamma);
  float fp = 1.0f / tp;
  if (units == 1) {
    // With units 1 the grid is in angular frequency: the density drops by 2 pi and the peak
    // frequency rises by 2 pi, so the area is unchanged.
    e /= kTwoPi;
    fp = kTwoPi / tp;
  }
  walk_grid(n, omega1, domega, [&](int32_t i, float f) {
    const float x = f / fp;
    const float sigma = x <= 1.0f ? 0.07f : 0.09f;
    const float z = (x - 1.0f) / sigma;
    const float y = inverse_power(x, 4);
    s[i] += e * std::pow(gamma, std::exp(-0.5f * z * z)) * y * std::exp(-y);
  });
}

void EFTPSW(int32_t units, int32_t add, float h, float tp, float omega1, float domega, int32_t n, float* s) {
  if (add != 1) {
    for (int32_t i = 0; i < n; ++i) s[i] = 0.0f;
  }
  // There is no peak to add for a vanishing period, which EFTPPR returns when the second height is
  // 0. The test comes after the clearing, so s is defined, and before the division by tp.
  if (tp < 1e-12f) return;
  float e = h * h * tp / 16.0f * 3.26f;
  float fp = 1.0f / tp;
  if (units == 1) {
    e /= kTwoPi;
    fp = kTwoPi / tp;
  }
  walk_grid(n, omega1, domega, [&](int32_t i, float f) {
    const float y = inverse_power(f / fp, 4);
    // Far below the peak y grows without bound, and once it overflows, y exp(-y) would be infinity
    // times 0. The limit of 50 corresponds to about 0.38 of the peak frequency, where exp(-y) is
    // about 2e-22.
    if (y <= 50.0f) s[i] += e * y * std::exp(-y);
  });
}

void EFTPGR(float g, int32_t units, int32_t n, float omega1, float domega, float* s, float hs, float tp) {
  float h1 = 0, tp1 = 0, gamma1 = 0, h2 = 0, tp2 = 0, gamma2 = 0;
  int32_t wind_dominant = 0;
  EFTPPR(g, hs, tp, h1, tp1, gamma1, h2, tp2, gamma2, wind_dominant);
  // The wind-sea call must come first: with add = 0 it clears s, and the second call then adds the
  // other peak.
  EFTPWS(units, 0, h1, tp1, gamma1, omega1, domega, n, s);
  EFTPSW(units, 1, h2, tp2, omega1, domega, n, s);
}

void EFSPTP(int32_t n, const float* omega, float h1, float tp1, float lambda1, float h2, float tp2,
            float lambda2, float& hs, float& tz, float* s) {
  const float heights[2] = {h1, h2};
  const float periods[2] = {tp1, tp2};
  const float lambdas[2] = {lambda1, lambda2};
  const size_t count = static_cast<size_t>(std::max(n, 0));
  std::vector<float> x(count);
  std::vector<float> component(count);
  for (int32_t i = 0; i < n; ++i) s[i] = 0.0f;
  double m0 = 0.0;
  double m2 = 0.0;
  for (int j = 0; j < 2; ++j) {
    const double wp = kTwoPiD / periods[j];
    const double lambda = lambdas[j];
    const double a = 4.0 * lambda + 1.0;
    // The ordinates are formed from logarithms: the power of the frequency
    // and the gamma function of the normalisation overflow at shape factors
    // whose ordinates do not, and their product with the exponential, which
    // underflows at the same frequencies, would then be no number.
    const double h = heights[j];
    // Logarithm of h^2/(4 wp) (a/4)^lambda/Gamma(lambda). For lambda = 1, a is 5 and the constant
    // is 0.3125 h^2/wp, the Pierson-Moskowitz one in EFSPEC. A height of 0 has no logarithm, and
    // the test in the loop gives such a component zero ordinates.
    const double logc = h > 0.0 ? 2.0 * std::log(h) - std::log(4.0 * wp) - DLNGAM(lambda) + lambda * std::log(a / 4.0)
                                : -HUGE_VAL;
    const float wps = static_cast<float>(wp);
    for (int32_t i = 0; i < n; ++i) {
      x[i] = omega[i] / wps;
      double v = 0.0;
      if (omega[i] > 0.0f && h > 0.0) {
        const double xi = x[i];
        v = std::exp(logc - a * std::log(xi) - (a / 4.0) / (xi * xi * xi * xi));
      }
      component[i] = static_cast<float>(v);
      s[i] += component[i];
    }
    float cm0 = 0, cm1 = 0, cm2 = 0, cm4 = 0, chs = 0, ctz = 0, ceps = 0;
    EFSMOM(n, x.data(), x.data(), component.data(), cm0, cm1, cm2, cm4, chs, ctz, ceps);
    // The moments were taken over x = omega/wp. Going back to omega costs one factor wp for the
    // area and two more for the squared frequency. After that the two components, which have
    // different wp, can be added.
    m0 += cm0 * wp;
    m2 += cm2 * wp * wp * wp;
  }
  hs = static_cast<float>(4.0 * std::sqrt(std::max(m0, 0.0)));
  tz = m2 > 0.0 ? static_cast<float>(kTwoPiD * std::sqrt(m0 / m2)) : 0.0f;
}

bool ochiHubbleHeightsComputable(double swell, double wind) {
  // A swell height that is not above 0 puts no bound on the wind height; the ratio limit applies
  // when both peaks have to be represented.
  return !(swell > 0.0) || wind <= kOchiHubbleMaxHeightRatio * swell;
}

void EFGGSP(int32_t n, const float* omega, float hs, float tz, float l, float nexp, float* s) {
  // The constants are formed from logarithms in double precision: the
  // gamma functions and powers of the normalisation overflow single
  // precision long before the ordinates do.
  const double g1 = DGAMIC((static_cast<double>(l) - 1.0) / nexp, 0.0);
  // l must be above 3 to keep this argument positive. generalGammaMomentsDefined tests that.
  const double g3 = DGAMIC((static_cast<double>(l) - 3.0) / nexp, 0.0);
  const double wz = kTwoPiD / tz, dl = l, dn = nexp;
  const double lg1 = std::log(g1), lg3 = std::log(g3);
  // Logarithm of the amplitude that EFGGCN forms, here with hs^2 included. For l = 5 and N = 4 the
  // gamma values are 1 and the root of pi, so the amplitude is hs^2 wz^4/(4 pi) and b is wz^4/pi.
  const double loga = std::log(static_cast<double>(hs) * hs / 16.0 * dn) + (dl - 1.0) * std::log(wz) +
                      (dl - 3.0) / 2.0 * lg1 - (dl - 1.0) / 2.0 * lg3;
  const double b = std::exp(dn * std::log(wz) + dn / 2.0 * (lg1 - lg3));
  for (int32_t i = 0; i < n; ++i) {
    const double w = omega[i];
    s[i] = omega[i] <= 0.0f ? 0.0f : static_cast<float>(std::exp(loga - dl * std::log(w) - b * std::pow(w, -dn)));
  }
}

bool generalGammaMomentsDefined(double l, double nexp) {
  // The conditions are written as negated comparisons so that a value that is no number is
  // rejected too. l = 4 with nexp = 1 fails, since 4 is not above 5 - 1, while nexp = 2 passes.
  if (!(nexp > 0.0) || !(l > 3.0) || !(l > 5.0 - nexp)) return false;
  if (!(nexp <= kGeneralGammaMaxN) || !(l <= kGeneralGammaMaxL)) return false;
  // Bounds the larger of the two gamma-function arguments used by EFGGSP and EFGGCN.
  return (l - 1.0) / nexp <= kGeneralGammaMaxRatio;
}

double jonswapMinSigmaB() {
  // The smallest single-precision sigma whose 2 sigma^2 (as the ordinates
  // form it) is above 0.
  static const float smallest = [] {
    // At 1e-20, 2 s^2 is about 2e-40, still above 0 as a subnormal number. The search steps down
    // one representable value at a time until the next would give 0; the static result makes it
    // run once.
    float s = 1e-20f;
    while (2.0f * std::nextafter(s, 0.0f) * std::nextafter(s, 0.0f) > 0.0f) s = std::nextafter(s, 0.0f);
    return s;
  }();
  return smallest;
}

bool jonswapShapeComputable(double gamma, double sigmaa, double sigmab) {
  const auto single = [](double v, double low) {
    // The upper bound is tested before the conversion, and in a form that rejects a value that is
    // no number. The lower bound is tested on the converted value, since that is what the
    // ordinates use.
    if (!(v <= kJonswapMaxParameter)) return false;
    const float f = static_cast<float>(v);
    return std::isfinite(f) && static_cast<double>(f) >= low;
  };
  // sigmab has its own lower limit because the peak x = 1 falls on its side. There x - 1 is 0, and
  // a 2 sigma^2 that underflowed to 0 would make the exponent 0/0.
  return single(gamma, kJonswapMinParameter) && single(sigmaa, kJonswapMinParameter) &&
         single(sigmab, jonswapMinSigmaB());
}

// Constants of a omega^-l exp(-b omega^-N) for unit significant height; EFSMDR multiplies the
// resulting moments by hs^2.
void EFGGCN(double tz, double l, double nexp, double& a, double& b) {
  const double g1 = DGAMMA((l - 1.0) / nexp);
  const double g3 = DGAMMA((l - 3.0) / nexp);
  const double wz = kTwoPiD / tz;
  if (g1 > 0.0 && g3 > 0.0) {
    // Combining logarithms avoids overflow of the separate powers, which matters when the gamma
    // values are large. It needs both to be positive; otherwise the powers are formed directly.
    a = nexp / 16.0 * std::exp((l - 3.0) / 2.0 * std::log(g1) - (l - 1.0) / 2.0 * std::log(g3)) *
        std::pow(wz, l - 1.0);
  } else {
    a = nexp / 16.0 * std::pow(g1, (l - 3.0) / 2.0) / std::pow(g3, (l - 1.0) / 2.0) * std::pow(wz, l - 1.0);
  }
  b = std::pow(g1 / g3, nexp / 2.0) * std::pow(wz, nexp);
}

// ===========================================================================
// Directional spreading weights

std::vector<float> relative_directions(const float* theta, int32_t ndir, float theta_main, float tol) {
  std::vector<float> r(static_cast<size_t>(std::max(ndir, 0)));
  for (int32_t i = 0; i < ndir; ++i) {
    float ri = theta[i] - theta_main;
    // Shifts by at most one turn, so that directions land between about -90 and 270 degrees, with
    // the front half first. A direction of 350 degrees against a main one of 10 gives 340, then
    // -20. The tolerance sends a direction at 270 to -90, where it belongs to the front half.
    if (ri > kThreeHalfPi - tol) ri -= kTwoPi;
    if (ri < -kHalfPi - tol) ri += kTwoPi;
    r[static_cast<size_t>(i)] = ri;
  }
  return r;
}

bool spreading_table_fits(const float* angles, int32_t n, const float* theta, int32_t ndir, float theta_main,
                          float tol, int32_t& unmatched) {
  unmatched = -1;
  if (n == 1) {
    // A single table angle means long-crested waves, and it must be the main direction itself;
    // theta is not consulted.
    if (!(std::fabs(angles[0]) < tol)) unmatched = 0;
    return unmatched < 0;
  }
  const std::vector<float> r = relative_directions(theta, ndir, theta_main, tol);
  for (int32_t j = 0; j < n && unmatched < 0; ++j)
    if (std::none_of(r.begin(), r.end(), [&](float ri) { return std::fabs(ri - angles[j]) < tol; })) unmatched = j;
  return unmatched < 0;
}

void EFDIRW(int32_t kind, int32_t nexp, const float* angles, const float* weights, int32_t ndir,
            const float* theta, float theta_main, float tol, float* w, int32_t& status, SortRoutine sort) {
  status = 0;
  const size_t count = static_cast<size_t>(std::max(ndir, 0));
  std::vector<float> r = relative_directions(theta, ndir, theta_main, tol);
  // Counts the directions in the front half. After the ascending sort these are the first entries,
  // so the count is all EFSPRW needs to leave the rear half at weight 0.
  int32_t ahead = 0;
  for (float ri : r)
    if (ri < kHalfPi + tol) ++ahead;

  if (kind == 1) {
    // Long-crested: all weight on the direction that equals the main one.
    int32_t matches = 0;
    for (int32_t i = 0; i < ndir; ++i) {
      const bool same = std::fabs(r[i]) < tol;
      w[i] = same ? 1.0f : 0.0f;
      if (same) ++matches;
    }
    // Exactly one direction may carry the full weight: none would lose the energy and two would
    // double it. The weights are still written when status is -1.
    if (matches != 1) {
      report_direction_mismatch(matches, kind, theta_main);
      status = -1;
    }
    return;
  }

  std::vector<int32_t> perm(count);
  // The sort reorders r and records in perm the 1-based original position of each sorted entry.
  // The cell bounds in EFSPRW depend on this order.
  sort(1, ndir, r.data(), perm.data());
  std::vector<float> work(count, 0.0f);

  if (kind == 0) {
    float total = 0.0f;
    EFSPRW(nexp, r.data(), ahead, work.data(), total);
  } else if (kind > 1) {
    int32_t matches = 0;
    for (int32_t i = 0; i < ndir; ++i) {
      for (int32_t j = 0; j < kind; ++j) {
        if (std::fabs(r[i] - angles[j]) < tol) {
          work[i] = weights[j];
          ++matches;
        }
      }
    }
    // Matches are counted over all pairs, so a table angle without a direction, or with two, makes
    // the count differ from kind.
    if (matches != kind) {
      report_direction_mismatch(matches, kind, theta_main);
      status = -1;
    }
  }

  // Puts the weights back in the caller's order: perm[0] = 3 sends the first sorted weight to
  // w[2].
  for (int32_t i = 0; i < ndir; ++i) w[perm[i] - 1] = work[i];
}

// Gives each direction the integral of cos^n over its cell, which reaches halfway to its
// neighbours and, at the ends, to -90 or 90 degrees. r must ascend and is changed in place. For n
// = 1 and directions -90, 0, 90 the cells give 0.293, 1.414, 0.293; divided by their total of 2
// the weights are 0.146, 0.707, 0.146. total returns the sum before the division.
void EFSPRW(int32_t nexp, float* r, int32_t m, float* w, float& total) {
  total = 0.0f;
  if (m < 1) return;
  // The tolerance in the caller admits angles slightly beyond 90 degrees, where the cosine changes
  // sign.
  for (int32_t i = 0; i < m; ++i) r[i] = std::clamp(r[i], -kHalfPi, kHalfPi);
  // Integral of cos^n from 0 to theta by the reduction formula.
  auto integral = [nexp](float theta) {
    const float c = std::cos(theta);
    const float sn = std::sin(theta);
    // Starts from the integral of cos^0 or cos^1 and raises the power by two per step. For n = 2
    // at 90 degrees the start is pi/2 and one step halves it to pi/4, the cosine term being 0.
    int j = nexp % 2 == 0 ? 0 : 1;
    float value = j == 0 ? theta : sn;
    float cpow = j == 0 ? c : c * c;  // cos^(j+1)
    for (; j + 2 <= nexp; j += 2) {
      value = value * static_cast<float>(j + 1) / static_cast<float>(j + 2) +
              cpow * sn / static_cast<float>(j + 2);
      cpow *= c * c;
    }
    return value;
  };
  for (int32_t i = 0; i < m; ++i) {
    const float lower = i == 0 ? -kHalfPi : 0.5f * (r[i - 1] + r[i]);
    const float upper = i == m - 1 ? kHalfPi : 0.5f * (r[i] + r[i + 1]);
    w[i] = std::fabs(integral(upper) - integral(lower));
    total += w[i];
  }
  if (total > 0.0f) {
    for (int32_t i = 0; i < m; ++i) w[i] /= total;
  }
}

// ===========================================================================
// Spectral moments

void EFSMOM(int32_t n, const float* p, const float* q, const float* s, float& m0, float& m1, float& m2,
            float& m4, float& hs, float& tz, float& eps) {
  // Trapezoidal sums over p, with q as the frequency that weights the moments; callers may pass
  // the same array for both. The absolute step makes descending abscissae work as well. Fewer than
  // two points give zero for every result.
  float a0 = 0.0f, a1 = 0.0f, a2 = 0.0f, a4 = 0.0f;
  // One pass; the products of the left end are carried from the step before.
  float s1 = n >= 2 ? s[0] : 0.0f;
  float q1 = n >= 2 ? q[0] : 0.0f;
  float sq1 = q1 * q1;
  float w1 = std::fabs(q1) * s1, w2 = sq1 * s1, w4 = sq1 * sq1 * s1;
  for (int32_t i = 0; i + 1 < n; ++i) {
    const float d = std::fabs(p[i + 1] - p[i]);
    const float s2 = s[i + 1];
    const float q2 = q[i + 1];
    const float sq2 = q2 * q2;
    const float v1 = std::fabs(q2) * s2, v2 = sq2 * s2, v4 = sq2 * sq2 * s2;
    a0 += (s1 + s2) / 2.0f * d;
    a1 += (w1 + v1) / 2.0f * d;
    a2 += (w2 + v2) / 2.0f * d;
    a4 += (w4 + v4) / 2.0f * d;
    s1 = s2;
    w1 = v1;
    w2 = v2;
    w4 = v4;
  }
  m0 = a0;
  m1 = a1;
  m2 = a2;
  m4 = a4;
  // Without this return, a spectrum of zeros would reach a2/a4 as 0/0. The moments themselves have
  // already been stored.
  if (a2 < 1e-15f && a4 < 1e-15f) {
    hs = 0.0f;
    tz = 0.0f;
    eps = 0.0f;
    return;
  }
  hs = a0 < 0.0f ? 0.0f : 4.0f * std::sqrt(a0);
  // A zero or negative m2 has no zero-crossing period: 0, never infinity.
  const float ratio = a2 > 0.0f ? a0 / a2 : -1.0f;
  tz = ratio < 0.0f ? 0.0f : kTwoPi * std::sqrt(ratio);
  // Equals 1 - m2^2/(m0 m4). Two quotients avoid the product m0 m4, which could leave the
  // single-precision range. Rounding can push the value just below 0, so the root is guarded.
  const float radicand = 1.0f - (a2 / a0) * (a2 / a4);
  eps = radicand > 0.0f ? std::sqrt(radicand) : 0.0f;
}

// Prepares the gamma functions that SPCLL combines with the coefficients from INTP. omega is
// counted from 1, with n at least 1 and positive frequencies. The limits are checked before any
// table entry is written.
void GAMMAF(int32_t mmax, int32_t n, int32_t p, double l, double nexp, const double* omega, double b,
            MomentGammaTables& tables, int32_t& status) {
  status = 0;
  if (frequency_limit(n, " REMEDY : CHANGE MXOMG IN GAMMAF")) {
    status = 1;
    return;
  }
  if (mmax > kMaxClosedFormMoment) {
    report_lines({" TO HIGH ORDER OF SPECTRAL MOMENTS $$", " WHILE  ARRAY  LIMITATION  IS $$",
                  " REMEDY : CHANGE MXMOMT IN GAMMAF"},
                 {mmax, kMaxClosedFormMoment});
    status = 1;
    return;
  }
  if (interpolation_limit(p, " REMEDY : CHANGE MXPOL IN GAMMAF")) {
    status = 1;
    return;
  }
  // The substitution u = b omega^-N turns the moment integrals into incomplete gamma functions. u
  // falls as omega rises, so the range beyond the last point is u from 0 to tn, which is the
  // complete function minus the one from tn.
  const double tn = b * std::pow(omega[n], -nexp);
  for (int32_t i = 0; i <= mmax; ++i) {
    const double ai = (l - 1.0 - i) / nexp;
    // Order 0 is not evaluated; INTP always sets the matching tail coefficient d[0] to 0, so the
    // entry has no effect.
    tables.g[i][0] = 0.0;
    for (int32_t j = 1; j <= p; ++j) tables.g[i][j] = DGAMMA(ai + j);
    for (int32_t j = 0; j <= p; ++j) tables.ig[i][j] = DGAMIC(ai + j, tn);
  }
  // k stands for m + r + 1, with m up to mmax and r up to p, which gives the upper end of the
  // loop.
  for (int32_t k = 1; k <= mmax + p + 1; ++k) {
    const double ak = (l - k) / nexp;
    for (int32_t i = 1; i <= n; ++i) tables.t[k][i] = DGAMIC(ak, b * std::pow(omega[i], -nexp));
  }
}

// Describes the squared response by one polynomial per interval and by powers of omega^-N beyond
// the last point. Arrays are counted from 1; for p = 2, entry 0 is also read and has to hold the
// starting point.
void INTP(double nexp, int32_t p, int32_t n, const double* omega, const double* y, MomentPolynomial& poly,
          int32_t& status) {
  status = 0;
  if (frequency_limit(n, " REMEDY : CHANGE MXOMG IN INTP")) {
    status = 1;
    return;
  }
  if (interpolation_limit(p, " REMEDY : CHANGE MXPOL IN INTP")) {
    status = 1;
    return;
  }
  if (p <= 0) {
    report_lines({" ORDER OF INTERPOLATION $$", " <= 0 has no meaning "}, {p});
    status = 1;
    return;
  }
  // Clearing removes coefficients of an earlier call. With no points the zero polynomial is a
  // valid result and status stays 0.
  poly = MomentPolynomial{};
  if (n < 1) return;

  if (p == 1 || n < 2) {
    // Lines: through the origin and the first point, then through the end
    // points of each interval; |H|^2 falls off as omega^-N beyond the last.
    poly.c[1][0] = 0.0;
    poly.c[1][1] = y[1] / omega[1];
    for (int32_t i = 2; i <= n; ++i) {
      const double d = omega[i - 1] - omega[i];
      // For points (1, 3) and (2, 5), d is -1, the slope 2 and the constant (5 - 6)/-1 = 1, that
      // is 1 + 2 omega.
      poly.c[i][1] = (y[i - 1] - y[i]) / d;
      poly.c[i][0] = (omega[i - 1] * y[i] - y[i - 1] * omega[i]) / d;
    }
    poly.d[0] = 0.0;
    // Makes the tail equal y[n] at omega[n], so the response is continuous there.
    poly.d[1] = y[n] * std::pow(omega[n], nexp);
  } else if (p == 2) {
    for (int32_t i = 1; i <= n; ++i) {
      double left[3] = {0, 0, 0};
      double right[3] = {0, 0, 0};
      const bool has_left = i >= 2;
      const bool has_right = i + 1 <= n;
      // An inner interval averages the parabola that takes in the point before it and the one that
      // takes in the point after it. The first and last intervals have just one of them; n is at
      // least 2 here, so one always exists.
      if (has_left) parabola(omega[i - 2], y[i - 2], omega[i - 1], y[i - 1], omega[i], y[i], left);
      if (has_right) parabola(omega[i - 1], y[i - 1], omega[i], y[i], omega[i + 1], y[i + 1], right);
      for (int r = 0; r < 3; ++r) {
        if (has_left && has_right) {
          poly.c[i][r] = 0.5 * (left[r] + right[r]);
        } else {
          poly.c[i][r] = has_left ? left[r] : right[r];
        }
      }
    }
    // d1 u + d2 u^2 with u = omega^-N through the last two points.
    const double u1 = std::pow(omega[n - 1], -nexp);
    const double u2 = std::pow(omega[n], -nexp);
    const double det = u1 * u2 * (u2 - u1);
    poly.d[0] = 0.0;
    poly.d[1] = (y[n - 1] * u2 * u2 - y[n] * u1 * u1) / det;
    poly.d[2] = (u1 * y[n] - u2 * y[n - 1]) / det;
  } else {
    // Cubic pieces are not offered.
    report_lines({" QUBIC SPLINES IS NOT INCLUDED"}, {});
    status = 1;
    return;
  }

  // Difference the interval coefficients so that the sum of the interval
  // integrals becomes a sum over the points.
  for (int32_t i = 1; i < n; ++i) {
    // Must run upwards, so that c[i + 1] is still the original when it is subtracted: 2, 5, 1
    // become -3, 4, 1. The last interval keeps its own coefficients. This works because the
    // integral from 0 vanishes at the lower end of the first interval.
    for (int32_t r = 0; r <= p; ++r) poly.c[i][r] -= poly.c[i + 1][r];
  }
}

// Moment m of the response, by summing table entries times coefficients. GAMMAF and INTP must have
// run with the same points, p, nexp, l and b.
double SPCLL(int32_t m, int32_t mmax, double l, double nexp, int32_t p, int32_t n, double a, double b,
             const MomentPolynomial& poly, const MomentGammaTables& tables, int32_t& status) {
  status = 0;
  if (m < 0 || m > mmax) {
    report_lines({" REQUESTED SPECTRAL MOMENT CANNOT BE CALCULATED", " REQUESTED SPECTRAL MOMENT IS $$"}, {m});
    status = 1;
    return 0.0;
  }
  if (frequency_limit(n, " REMEDY : CHANGE MXOMG IN SPCLL")) {
    status = 1;
    return 0.0;
  }
  if (interpolation_limit(p, " REMEDY : CHANGE MXPOL IN SPCLL")) {
    status = 1;
    return 0.0;
  }
  double tail = 0.0;
  double bj = 1.0;
  for (int32_t j = 0; j <= p; ++j) {
    // The tail is a polynomial in omega^-N = u/b, so coefficient j is divided by b^j.
    tail += (tables.g[m][j] - tables.ig[m][j]) * poly.d[j] / bj;
    bj *= b;
  }
  double body = 0.0;
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t r = 0; r <= p; ++r) {
      // Inside the table omega^r = (b/u)^(r/N), which gives the power of b here and shifts the
      // gamma table index by r.
      body += poly.c[i][r] * std::pow(b, r / nexp) * tables.t[m + r + 1][i];
    }
  }
  return (a / nexp) * std::pow(b, (m + 1 - l) / nexp) * (tail + body);
}

void EFSMDR(int32_t n, const float* omega, const float* h2, float hs, float tz, float l, float nexp,
            float moments[3], int32_t& status) {
  status = 0;
  for (int k = 0; k < 3; ++k) moments[k] = 0.0f;
  if (n < 1) return;  // no response points: no response
  constexpr int32_t mmax = 2;
  constexpr int32_t order = 1;
  const size_t count = static_cast<size_t>(n) + 1;
  // Entry 0 remains at frequency 0 with response 0, and the points move to positions 1 to n as the
  // closed-form routines expect.
  std::vector<double> w(count, 0.0);
  std::vector<double> y(count, 0.0);
  for (int32_t i = 0; i < n; ++i) {
    w[i + 1] = omega[i];
    y[i + 1] = h2[i];
  }
  double a = 0.0;
  double b = 0.0;
  EFGGCN(tz, l, nexp, a, b);
  // The limit checks run before anything is read beyond the tables.
  MomentGammaTables tables;
  MomentPolynomial poly;
  int32_t st = 0;
  // b must come from EFGGCN first, since the gamma tables depend on it. INTP runs just when the
  // tables were accepted.
  GAMMAF(mmax, n, order, l, nexp, w.data(), b, tables, st);
  if (st == 0) INTP(nexp, order, n, w.data(), y.data(), poly, st);
  if (st != 0) {
    status = 1;
    return;
  }
  const double h2s = static_cast<double>(hs) * hs;
  for (int32_t m = 0; m <= mmax; ++m) {
    const double v = SPCLL(m, mmax, l, nexp, order, n, a, b, poly, tables, st);
    if (st != 0) {
      status = 1;
      // On failure, moments already stored are cleared too, so the caller never gets a partial
      // set.
      for (int k = 0; k < 3; ++k) moments[k] = 0.0f;
      return;
    }
    moments[m] = static_cast<float>(h2s * v);
  }
}

// ===========================================================================
// Response spectra on equidistant grids

void EFRSPQ(int32_t nh, const float* omh, const float* h, int32_t ns, const float* oms, const float* s,
            float* r) {
  // The response is interpolated before it is squared: halfway between 1 and 3 it counts as 4, not
  // as the mean 5 of the squares. This is the variant that also interpolates a first grid point
  // lying inside the table; the others give that point the first table value.
  grid_walk(nh, omh, h, ns, oms, r, true, [s](int32_t k, float hi) { return s[k] * hi * hi; });
}

void EFRSPL(int32_t nh, const float* omh, const float* h, int32_t ns, const float* oms, const float* s,
            float* r) {
  // The table value enters once, so h must already be the factor that applies to the spectrum.
  grid_walk(nh, omh, h, ns, oms, r, false, [s](int32_t k, float hi) { return s[k] * hi; });
}

void EFRSQD(int32_t nh, const float* omh, const double* h, int32_t ns, const float* oms, float* r) {
  // Interpolates in double and rounds to single at the end; no spectrum is involved.
  grid_walk(nh, omh, h, ns, oms, r, false, [](int32_t, double hi) { return static_cast<float>(hi); });
}

void EFRSLD(int32_t nh, int32_t ns, const float* omh, const float* h, const float* oms, float* r) {
  // Transfers the table to the grid unchanged apart from the interpolation.
  grid_walk(nh, omh, h, ns, oms, r, false, [](int32_t, float hi) { return hi; });
}

}  // namespace numerics
