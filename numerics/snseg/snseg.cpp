// Gamma and upper incomplete gamma functions of the closed-form damage, the
// segment form of an SN curve and the thickness correction factor.

#include "numerics/snseg/snseg.h"

#include <cmath>

#include "base/msg/message.h"
#include "numerics/libframe/libframe.h"

namespace numerics {

namespace {

// 20-point Gauss-Laguerre rule for the weight e^-t on [0, inf): nodes and
// weights as tabulated by Abramowitz and Stegun, Handbook of Mathematical
// Functions, Table 25.9 (n = 20), to 20 significant digits.
constexpr double kLaguerreNodes[20] = {
    7.0539889691988753367e-2, 3.7212681800161144379e-1, 9.1658210248327356467e-1,
    1.7073065310283438807e+0, 2.7491992553094321296e+0, 4.0489253138508869224e+0,
    5.6151749708616165141e+0, 7.4590174536710633098e+0, 9.5943928695810967725e+0,
    1.2038802546964316310e+1, 1.4814293442630739979e+1, 1.7948895520519376017e+1,
    2.1478788240285010976e+1, 2.5451702793186905504e+1, 2.9932554631700612007e+1,
    3.5013434240479000006e+1, 4.0833057056728571062e+1, 4.7619994047346502140e+1,
    5.5810795750063898891e+1, 6.6524416525615753819e+1,
};
constexpr double kLaguerreWeights[20] = {
    1.6874680185111386215e-1, 2.9125436200606828172e-1, 2.6668610286700128855e-1,
    1.6600245326950684003e-1, 7.4826064668792370540e-2, 2.4964417309283221073e-2,
    6.2025508445722368474e-3, 1.1449623864769082420e-3, 1.5574177302781197478e-4,
    1.5401440865224915689e-5, 1.0864863665179823515e-6, 5.3301209095567147509e-8,
    1.7579811790505820036e-9, 3.7255024025123208726e-11, 4.7675292515781905245e-13,
    3.3728442433624384124e-15, 1.1550143395003988310e-17, 1.5395221405823435535e-20,
    5.2864427255691578288e-24, 1.6564566124990232959e-28,
};

// Exponents beyond which the incomplete gamma function gives up.
constexpr double kExponentLimit = 85.0;

// Branch thresholds of the slopes and stress ranges of an SN curve.
constexpr float kSnThreshold = 0.001f;

// The one message of the thickness correction, issued as an error.
void report_missing_thickness() {
  base::MSGPUT("SN curve with thickness correction, but no nominal thickness");
  base::MSGUSE(2);
}

}  // namespace

LaguerreRule20 gaussLaguerre20() { return {kLaguerreNodes, kLaguerreWeights}; }

void EFGAMS(double x, double& gamma, int32_t& status) {
  if (x < 1e-38) {
    status = 1;
    return;
  }
  if (x > 34.0) {
    status = 2;
    return;
  }
  status = 0;
  // Recur upward until the Stirling series is accurate.
  double p = 1.0;
  while (x < 5.0) {
    p *= x;
    x += 1.0;
  }
  const double d = 1.0 / (x * x);
  const double s = (1.0 / x) * (0.08333333333333333 - d * 0.002777777777777778 +
                                d * d * 0.0007936507936507937 - d * d * d * 0.0005952380952380953 +
                                d * d * d * d / 1188.0);
  gamma = 2.506628274631 * std::exp((x - 0.5) * std::log(x) - x + s) / p;
}

void EFGAMC(double a, double x, double& value, int32_t& status) {
  if (a <= 0.0) {
    status = 1;
    return;
  }
  if (x <= 0.0) {
    status = 2;
    return;
  }
  const double e = x - (a - 1.0) * std::log(x);
  if (e > kExponentLimit || e < -kExponentLimit) {
    value = 0.0;
    status = 3;
    return;
  }
  status = 0;

  if (x > 25.0) {
    // Asymptotic series, four terms.
    const double a1 = a - 1.0;
    const double a2 = a - 2.0;
    const double a3 = a - 3.0;
    value = std::exp(-e) * (1.0 + a1 / x + a1 * a2 / (x * x) + a1 * a2 * a3 / (x * x * x));
    return;
  }

  if (x <= 5.0) {
    // Power series of the lower function, subtracted from the complete one.
    double h = 1.0;
    double g = 1.0;
    for (int i = 1; i <= 200; ++i) {
      h = h * x / (a + i);
      g += h;
      if (std::fabs(h / g) < 1e-4 || h < 1e-35) break;
    }
    double complete = 0.0;
    int32_t gstatus = 0;
    EFGAMS(a, complete, gstatus);
    if (gstatus != 0) {
      status = gstatus + 5;
      return;
    }
    value = complete - g * std::exp(-x) * std::exp(a * std::log(x)) / a;
    return;
  }

  // 5 < x <= 25: Gamma(a, x) = e^-x * integral of (t + x)^(a-1) e^-t over [0, inf).
  double sum = 0.0;
  for (int i = 0; i < 20; ++i) {
    const double q = (a - 1.0) * std::log(kLaguerreNodes[i] + x) + std::log(kLaguerreWeights[i]);
    if (q > kExponentLimit) {
      value = 0.0;
      status = 3;
      return;
    }
    sum += std::exp(q);
  }
  value = sum * std::exp(-x);
}

SnSegmentStructure snSegmentStructure(const float sn[kSnParameterCount]) {
  SnSegmentStructure r;
  const float slope[3] = {sn[0], sn[4], sn[8]};
  const float s12 = sn[1], s23 = sn[5];
  if (slope[1] < 1e-10f) {
    r.open = s12 == 0.0f;
    r.n = r.open ? 1 : 2;
  } else if (slope[2] < 1e-10f) {
    r.open = s23 == 0.0f;
    r.n = r.open ? 2 : 3;
  } else {
    r.open = true;
    r.n = 3;
  }
  const int32_t sloped = r.open ? r.n : r.n - 1;
  if (slope[sloped - 1] < 0.0f) r.fault = SnCurveFault::kNegativeSlope;
  else if (r.n >= 2 && (r.n == 2 ? s12 : s23) <= 0.0f) r.fault = SnCurveFault::kBadIntersection;
  else
    for (int32_t i = 0; i < sloped; ++i) {
      double g = 0.0;
      int32_t st = 0;
      EFGAMS(1.0 + static_cast<double>(slope[i]) / 2.0, g, st);
      if (st != 0) {
        r.fault = SnCurveFault::kSlopeTooLarge;
        break;
      }
    }
  return r;
}

std::string_view snCurveFaultText(SnCurveFault fault) {
  switch (fault) {
    case SnCurveFault::kNegativeSlope: return "Slope of SN-curve is negative or null";
    case SnCurveFault::kBadIntersection: return "S at intersection of SN-curve segments is negative or null";
    case SnCurveFault::kSlopeTooLarge: return "Slope of SN-curve is too large for the gamma function (above 66)";
    case SnCurveFault::kNone: break;
  }
  return {};
}

void EFSNSG(const float parameters[kSnParameterCount], float segment[kSnSegmentCount], int32_t& nb) {
  const float m1 = parameters[0];
  const float s12 = parameters[1];
  const float loga1 = parameters[3];
  const float m2 = parameters[4];
  const float s23 = parameters[5];
  const float loga2 = parameters[7];
  const float m3 = parameters[8];
  const float loga3 = parameters[9];

  segment[0] = loga1;
  segment[1] = m1;
  if (m2 < kSnThreshold) {
    // One branch only; its end stress range acts as the cut-off.
    nb = 1;
    segment[8] = s12;
    return;
  }
  segment[2] = loga2;
  segment[3] = m2;
  segment[4] = s12;
  if (m3 < kSnThreshold && s23 > kSnThreshold) {
    // Horizontal tail below S23.
    nb = 2;
    segment[8] = s23;
  } else if (m3 > kSnThreshold) {
    nb = 3;
    segment[5] = loga3;
    segment[6] = m3;
    segment[7] = s23;
  } else {
    nb = 2;
  }
}

void EFTHKF(const float thickness[3], float t, float& factor, int32_t& status) {
  status = 0;
  const float eps = SMCONS(4);
  const float tref = thickness[0];
  const float tcut = thickness[1];
  const float k = thickness[2];
  if (tref <= eps) {
    factor = 1.0f;
    return;
  }
  if (t <= eps) {
    factor = 1.0f;
    report_missing_thickness();
    status = 1;
    return;
  }
  const float teff = t > tcut ? t : tcut;
  factor = std::pow(teff / tref, k);
}

}  // namespace numerics
