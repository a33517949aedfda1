// Closed-form damage of one sea state: Rayleigh-distributed stress ranges on
// a one- to three-segment SN curve, with the optional wide-band factor.

#include <cmath>

#include "app/run/env/env.h"
#include "app/run/spectral/spectral.h"
#include "base/msg/messag.h"
#include "numerics/libframe/libframe.h"
#include "numerics/snseg/snseg.h"

namespace run {

namespace {

// Converts the SN curve's base-10 log intercepts to natural logs, so that each segment term can be
// formed inside one exponential.
constexpr double kOneOverTwoPi = 0.15915494309189535;
constexpr double kLn10 = 2.302585092994046;

void gammaError(int32_t ierr1, int32_t ierr2) {
  base::MSGPUT("Error in gamma function IERR1=$$$");
  base::MSGFIN(ierr1);
  base::MSGPUT("or in incomplete gamma IERR2=$$$");
  base::MSGFIN(ierr2);
  base::MSGUSE(2);
}

// Reports a failed incomplete gamma evaluation; true when `code` is a failure.
bool incompleteFailed(int32_t code) {
  if (code == 0 || code == 3) return false;
  int32_t ierr1 = 0;
  if (code == 1 || code == 2) {
    base::MSGPUT("Argument in incomplete gamma function");
    base::MSGPUT("is negative or zero");
    base::MSGUSE(2);
  } else if (code >= 6) {
    // Codes from 6 up carry an error of the complete gamma function: code 7 is reported as IERR1=2
    // with IERR2=7.
    ierr1 = code - 5;
  }
  gammaError(ierr1, code);
  return true;
}

float wideBandFactor(bool on, float e, float m) {
  // For m = 3, a = 0.827 and b = 2.438. With e = 0 the factor is exactly 1, so a narrow-band
  // response is not corrected.
  if (!on || !(m > 0.0f)) return 1.0f;
  const float a = static_cast<float>(0.926 - 0.033 * static_cast<double>(m));
  const float b = static_cast<float>(1.587 * static_cast<double>(m) - 2.323);
  return a + (1.0f - a) * std::pow(1.0f - e, b);
}

}  // namespace

// Sums one gamma-function term per SN segment and multiplies by the number of cycles. DAMAGE is
// zeroed first and stays 0 on each return with status -1; status 1 marks a result whose last
// incomplete gamma value came with code 3.
void KDDAMD(float t, float m0, float m2, float m4, std::string_view /*snName*/, const float sn[10], float& damage,
            int32_t& status) {
  static const float eps = numerics::SMCONS(4);
  static const float noResponse = 10.0f * eps;
  damage = 0.0f;
  // Leaving here also protects the logarithm of cc and the division m2 / m0 below from a zero m0.
  if (m0 <= noResponse) {
    status = -1;
    return;
  }
  status = 0;
  const double ts = 3.1536e7 * static_cast<double>(t);
  const float slope[3] = {sn[0], sn[4], sn[8]};
  const double lna[3] = {kLn10 * sn[3], kLn10 * sn[7], kLn10 * sn[9]};
  const float s12 = sn[1], s23 = sn[5];
  // Scale of the Rayleigh ranges: m0 = 2 gives cc = 4, and a range of 8 then has the gamma
  // argument x = (8/4)^2 = 4.
  const double cc = static_cast<double>(2.0f * std::sqrt(2.0f * m0));
  const double dd = std::log(cc);
  auto x = [cc](double s) { return (s / cc) * (s / cc); };

  float e = 0.0f;
  const bool wide = checkSettings().wideBandCorrection;
  if (wide) {
    const float mm = m0 * m4;
    if (mm > eps) {
      // The bandwidth e stays 0 when rounding makes r negative, which keeps the square root real.
      const float r = 1.0f - m2 * m2 / mm;
      if (r >= 0.0f) e = std::sqrt(r);
    }
  }
  float lambda[3];
  for (int i = 0; i < 3; ++i) lambda[i] = wideBandFactor(wide, e, slope[i]);

  // Segment structure: n sloped segments, open (last reaches 0) or cut off.
  int32_t n;
  bool open;
  // Slopes (3, 0, 0) with s12 = 0 give one open segment; s12 = 50 gives n = 2, cut off at 50.
  // Slopes (3, 5, 0) with s23 = 0 give two open segments; s23 = 20 gives n = 3, cut off at 20.
  if (slope[1] < 1e-10f) {
    open = s12 == 0.0f;
    n = open ? 1 : 2;
  } else if (slope[2] < 1e-10f) {
    open = s23 == 0.0f;
    n = 2;
    if (!open) n = 3;
  } else {
    open = true;
    n = 3;
  }
  // The last sloped segment: its slope must be positive.
  const int32_t sloped = open ? n : n - 1;
  if (slope[sloped - 1] < 0.0f) {
    base::MSGPUT("Slope of SN-curve is negative or null");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  if (n >= 2 && (n == 2 ? s12 : s23) <= 0.0f) {
    base::MSGPUT("S at intersection of SN-curve segments is negative or null");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  // This is cc^m / a, formed in logs to avoid huge intermediate values: cc = 4, m = 3 and log10 a
  // = 12 give 64e-12.
  auto kfac = [&](int i) { return std::exp(static_cast<double>(slope[i]) * dd - lna[i]); };
  auto gfac = [&](int i) { return 1.0 + static_cast<double>(slope[i]) / 2.0; };

  double sum = 0.0;
  int32_t lastCode = 0;
  bool done = false;
  if (open) {
    const int i = n - 1;  // lowest segment, down to 0
    double full = 0.0;
    int32_t gst = 0;
    numerics::EFGAMS(gfac(i), full, gst);
    if (gst != 0) {
      // A slope above 66: the complete gamma function is out of its range.
      gammaError(gst, 0);
      status = -1;
      return;
    }
    if (n == 1) {
      sum = lambda[0] * full * kfac(0);
      done = true;
    } else {
      double upper = 0.0;
      numerics::EFGAMC(gfac(i), x(n == 2 ? s12 : s23), upper, lastCode);
      if (incompleteFailed(lastCode)) {
        status = -1;
        return;
      }
      // Ranges from 0 up to the junction: the complete function less the part above it.
      sum = lambda[i] * (full - upper) * kfac(i);
      // Code 3 at this junction ends the sum, and the segments above it are not evaluated.
      if (lastCode == 3) done = true;
    }
  }
  if (!done) {
    if (n == 3) {
      double g23 = 0.0, g12 = 0.0;
      numerics::EFGAMC(gfac(1), x(s23), g23, lastCode);
      if (incompleteFailed(lastCode)) {
        status = -1;
        return;
      }
      int32_t c2 = 0;
      numerics::EFGAMC(gfac(1), x(s12), g12, c2);
      if (incompleteFailed(c2)) {
        status = -1;
        return;
      }
      lastCode = c2;
      // The middle segment takes the ranges between s23 and s12, hence the difference of two upper
      // parts with the same slope.
      sum += lambda[1] * (g23 - g12) * kfac(1);
    }
    double g1 = 0.0;
    numerics::EFGAMC(gfac(0), x(s12), g1, lastCode);
    if (incompleteFailed(lastCode)) {
      status = -1;
      return;
    }
    // The first segment takes all ranges above s12; on a curve with one slope and a cut-off it is
    // the only term.
    sum += lambda[0] * g1 * kfac(0);
  }
  const float nu = std::sqrt(m2 / m0);
  damage = static_cast<float>(static_cast<double>(nu) * kOneOverTwoPi * ts * sum);
  status = lastCode == 3 ? 1 : 0;
}

}  // namespace run
