// Closed-form damage of one sea state: Rayleigh-distributed stress ranges on
// a one- to three-segment SN curve, with the optional wide-band factor.

#include <cmath>

#include "fatigue/run/env/env.h"
#include "fatigue/run/spectral/sea_state_math.h"
#include "fatigue/run/spectral/spectral.h"
#include "base/msg/message.h"
#include "numerics/libframe/libframe.h"
#include "numerics/snseg/snseg.h"

namespace run {

namespace {

constexpr double kOneOverTwoPi = 0.15915494309189535;
constexpr double kLn10 = 2.302585092994046;

void gammaError(int32_t ierr1, int32_t ierr2) {
  base::MSGPUT("Error in gamma function IERR1=$$$");
  base::MSGFIN(ierr1);
  base::MSGPUT("or in incomplete gamma IERR2=$$$");
  base::MSGFIN(ierr2);
  base::MSGUSE(2);
}

// Reports a failed incomplete gamma evaluation (QUIET: does not); true when
// `code` is a failure.
bool incompleteFailed(int32_t code, bool quiet) {
  if (code == 0 || code == 3) return false;
  if (quiet) return true;
  int32_t ierr1 = 0;
  if (code == 1 || code == 2) {
    base::MSGPUT("Argument in incomplete gamma function");
    base::MSGPUT("is negative or zero");
    base::MSGUSE(2);
  } else if (code >= 6) {
    ierr1 = code - 5;
  }
  gammaError(ierr1, code);
  return true;
}

float wideBandFactor(bool on, float e, float m) {
  if (!on || !(m > 0.0f)) return 1.0f;
  const float a = static_cast<float>(0.926 - 0.033 * static_cast<double>(m));
  const float b = static_cast<float>(1.587 * static_cast<double>(m) - 2.323);
  return a + (1.0f - a) * powOfPositive(1.0f - e, b);
}

}  // namespace

namespace {

// Segment i + 1 continues segment i (0-based) when both have the same slope
// and the same intercept: they are one straight line.
bool sameLine(const float sn[10], int i) {
  const float slope[3] = {sn[0], sn[4], sn[8]};
  const float loga[3] = {sn[3], sn[7], sn[9]};
  return slope[i] == slope[i + 1] && loga[i] == loga[i + 1];
}

// Drops sloped segment i + 1 (0-based) of the plan, which continues segment
// i: the range of segment i reaches down to where segment i + 1 ended.
void mergeSegment(SnCurvePlan& plan, int i) {
  if (i == 0) plan.s12 = plan.s23;
  for (int j = i + 1; j < 2; ++j) {
    plan.slope[j] = plan.slope[j + 1];
    plan.lna[j] = plan.lna[j + 1];
    plan.g[j] = plan.g[j + 1];
    plan.halves[j] = plan.halves[j + 1];
    plan.invA[j] = plan.invA[j + 1];
  }
  --plan.n;
  ++plan.merged;
}

}  // namespace

void reduceSnCurve(const float sn[10], SnCurvePlan& plan) {
  if (plan.error != SnCurvePlan::kNone) return;
  // The sloped segments of the curve (a cut-off segment has none).
  const int32_t sloped = plan.open ? plan.n : plan.n - 1;
  // From the lowest pair upwards, so that the indices of the upper ones stay.
  for (int i = sloped - 2; i >= 0; --i)
    if (sameLine(sn, i)) mergeSegment(plan, i);
  if (plan.merged > 0 && plan.open) {
    plan.full = 0.0;
    plan.fullStatus = 0;
    numerics::EFGAMS(plan.g[plan.n - 1], plan.full, plan.fullStatus);
  }
}

void planSnCurve(const float sn[10], bool wideBand, SnCurvePlan& plan) {
  plan = SnCurvePlan();
  plan.wide = wideBand;
  plan.slope[0] = sn[0];
  plan.slope[1] = sn[4];
  plan.slope[2] = sn[8];
  plan.lna[0] = kLn10 * sn[3];
  plan.lna[1] = kLn10 * sn[7];
  plan.lna[2] = kLn10 * sn[9];
  plan.s12 = sn[1];
  plan.s23 = sn[5];
  for (int i = 0; i < 3; ++i) {
    plan.g[i] = 1.0 + static_cast<double>(plan.slope[i]) / 2.0;
    plan.halves[i] = powerHalves(plan.slope[i]);
    plan.invA[i] = std::exp(-plan.lna[i]);
  }
  // Segment structure: n sloped segments, open (last reaches 0) or cut off.
  const numerics::SnSegmentStructure st = numerics::snSegmentStructure(sn);
  plan.n = st.n;
  plan.open = st.open;
  switch (st.fault) {
    case numerics::SnCurveFault::kNegativeSlope: plan.error = SnCurvePlan::kNegativeSlope; return;
    case numerics::SnCurveFault::kBadIntersection: plan.error = SnCurvePlan::kBadIntersection; return;
    case numerics::SnCurveFault::kSlopeTooLarge: plan.error = SnCurvePlan::kSlopeTooLarge; return;
    case numerics::SnCurveFault::kNone: break;
  }
  // The complete gamma function of the lowest segment of an open curve.
  if (plan.open) numerics::EFGAMS(plan.g[plan.n - 1], plan.full, plan.fullStatus);
}

void seaStateDamage(const SnCurvePlan& plan, float t, float m0, float m2, float m4, float& damage,
                    int32_t& status, bool quiet, double* unrounded) {
  // The status of a damage that cannot be given: -1 with its message, or
  // kDamageNotReported in place of the message.
  const int32_t refused = quiet ? kDamageNotReported : -1;
  static const float eps = numerics::SMCONS(4);
  static const float noResponse = 10.0f * eps;
  damage = 0.0f;
  if (unrounded) *unrounded = 0.0;
  if (m0 <= noResponse) {
    status = -1;
    return;
  }
  status = 0;
  const double ts = 3.1536e7 * static_cast<double>(t);
  const double cc = static_cast<double>(2.0f * std::sqrt(2.0f * m0));
  auto x = [cc](double s) { return (s / cc) * (s / cc); };

  float lambda[3] = {1.0f, 1.0f, 1.0f};
  if (plan.wide) {
    float e = 0.0f;
    const float mm = m0 * m4;
    if (mm > eps) {
      const float r = 1.0f - m2 * m2 / mm;
      if (r >= 0.0f) e = std::sqrt(r);
    }
    for (int i = 0; i < 3; ++i) lambda[i] = wideBandFactor(true, e, plan.slope[i]);
  }
  if (plan.error == SnCurvePlan::kNegativeSlope || plan.error == SnCurvePlan::kBadIntersection) {
    status = refused;
    if (quiet) return;
    base::MSGPUT(numerics::snCurveFaultText(plan.error == SnCurvePlan::kNegativeSlope
                                                ? numerics::SnCurveFault::kNegativeSlope
                                                : numerics::SnCurveFault::kBadIntersection));
    base::MSGUSE(2);
    return;
  }
  if (plan.error == SnCurvePlan::kSlopeTooLarge) {
    // Beyond the range of the gamma function the incomplete gamma functions
    // overflow and would be returned as 0: no damage can be given.
    if (!quiet) gammaError(2, 0);
    status = refused;
    return;
  }
  const int32_t n = plan.n;
  // cc^m_i / a_i: by multiplication for a slope that is a multiple of 1/2.
  auto kfac = [&](int i) {
    if (plan.halves[i] != 0) return segmentPower(cc, plan.halves[i], plan.invA[i]);
    return std::exp(static_cast<double>(plan.slope[i]) * std::log(cc) - plan.lna[i]);
  };

  double sum = 0.0;
  int32_t lastCode = 0;
  bool done = false;
  if (plan.open) {
    const int i = n - 1;  // lowest segment, down to 0
    if (plan.fullStatus != 0) {
      // A slope above 66: the complete gamma function is out of its range.
      if (!quiet) gammaError(plan.fullStatus, 0);
      status = refused;
      return;
    }
    if (n == 1) {
      sum = lambda[0] * plan.full * kfac(0);
      done = true;
    } else {
      double upper = 0.0;
      numerics::EFGAMC(plan.g[i], x(n == 2 ? plan.s12 : plan.s23), upper, lastCode);
      if (incompleteFailed(lastCode, quiet)) {
        status = refused;
        return;
      }
      sum = lambda[i] * (plan.full - upper) * kfac(i);
      if (lastCode == 3) done = true;
    }
  }
  if (!done) {
    if (n == 3) {
      double g23 = 0.0, g12 = 0.0;
      numerics::EFGAMC(plan.g[1], x(plan.s23), g23, lastCode);
      if (incompleteFailed(lastCode, quiet)) {
        status = refused;
        return;
      }
      int32_t c2 = 0;
      numerics::EFGAMC(plan.g[1], x(plan.s12), g12, c2);
      if (incompleteFailed(c2, quiet)) {
        status = refused;
        return;
      }
      lastCode = c2;
      sum += lambda[1] * (g23 - g12) * kfac(1);
    }
    double g1 = 0.0;
    numerics::EFGAMC(plan.g[0], x(plan.s12), g1, lastCode);
    if (incompleteFailed(lastCode, quiet)) {
      status = refused;
      return;
    }
    sum += lambda[0] * g1 * kfac(0);
  }
  const float nu = std::sqrt(m2 / m0);
  const double exact = static_cast<double>(nu) * kOneOverTwoPi * ts * sum;
  if (unrounded) *unrounded = exact;
  damage = static_cast<float>(exact);
  status = lastCode == 3 ? 1 : 0;
}

void KDDAMD(float t, float m0, float m2, float m4, std::string_view /*snName*/, const float sn[10], float& damage,
            int32_t& status) {
  SnCurvePlan plan;
  planSnCurve(sn, checkSettings().wideBandCorrection, plan);
  seaStateDamage(plan, t, m0, m2, m4, damage, status);
}

}  // namespace run
