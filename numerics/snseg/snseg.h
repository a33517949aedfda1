#pragma once
// Helpers of the closed-form fatigue damage of one sea state: the gamma and
// upper incomplete gamma functions of a Rayleigh-distributed stress range, the
// segment form of an SN curve, and the thickness correction factor.

#include <cstdint>
#include <string_view>

namespace numerics {

// Number of reals in the parameter form of an SN curve and in its segment form.
inline constexpr int kSnParameterCount = 10;
inline constexpr int kSnSegmentCount = 9;

// Gamma function for 1e-38 <= x <= 34 (upward recurrence and Stirling series).
// status 0: gamma = Γ(x); 1: x < 1e-38; 2: x > 34 (gamma not set for 1 and 2).
void EFGAMS(double x, double& gamma, int32_t& status);

// Upper incomplete gamma function Γ(a, x) = ∫_x^∞ t^(a-1) e^(-t) dt.
// status 0: value set; 1: a <= 0; 2: x <= 0 (value not set); 3: the value is
// outside the range the method can represent (value set to 0); 6 and 7: the
// gamma function failed with its status 1 or 2 (value not set).
void EFGAMC(double a, double x, double& value, int32_t& status);

// Segment structure of the ten SN-curve parameters as the closed-form
// damage reads them: n sloped segments ending either in a cut-off below the
// last intersection (open false) or with the last segment reaching down to
// zero (open true), and the fault that makes the damage undefined: the last
// sloped segment with a negative slope, an intersection of segments at a
// stress range that is not positive, or a slope whose gamma argument
// 1 + m/2 lies outside the range of EFGAMS (a slope above 66).
enum class SnCurveFault { kNone, kNegativeSlope, kBadIntersection, kSlopeTooLarge };
struct SnSegmentStructure {
  int32_t n = 1;
  bool open = true;
  SnCurveFault fault = SnCurveFault::kNone;
};
SnSegmentStructure snSegmentStructure(const float parameters[kSnParameterCount]);
// The message line of a fault (empty for none).
std::string_view snCurveFaultText(SnCurveFault fault);

// Converts the ten SN-curve parameters
//   m1, S12, log10 N(S12), log10 A1, m2, S23, log10 N(S23), log10 A2, m3, log10 A3
// into the segment form
//   log10 A1, m1, log10 A2, m2, S12, log10 A3, m3, S23, Scut
// and the number of branches nb (1 to 3). Entries that the branch count does
// not use are left as the caller set them.
void EFSNSG(const float parameters[kSnParameterCount], float segment[kSnSegmentCount], int32_t& nb);

// Thickness correction factor (max(t, tcut) / tref)^k of an SN curve with the
// thickness data {tref, tcut, k}. Factor 1 when the curve has no correction
// (tref ~ 0); factor 1, a message and status 1 when the curve has a correction
// but t ~ 0. Otherwise status 0.
void EFTHKF(const float thickness[3], float t, float& factor, int32_t& status);

// The 20-point Gauss-Laguerre rule (weight e^-t on [0, inf)) that EFGAMC
// uses between x = 5 and x = 25: nodes ascending and their weights.
struct LaguerreRule20 {
  const double* nodes;
  const double* weights;
};
LaguerreRule20 gaussLaguerre20();

}  // namespace numerics
