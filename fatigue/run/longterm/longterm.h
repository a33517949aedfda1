#pragma once
// Long-term statistics of a stress point: the cycle-weighted mixture of the
// sea states' Rayleigh amplitude distributions, its Weibull fit, the
// response at probability levels and return periods, and the long-term
// values of an element's result points for the VTF results.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace run {

// Weighted least-squares line y = slope x + intercept over the 1-based index
// range first..last of x, y, w in single precision, with the rms residual
// and an error code (1 near-zero divisor, 2 negative residual variance): the
// signature of the response-statistics line fit, which is the one in use
// unless a test puts another in its place.
using LineFitRoutine = void (*)(std::span<const float> x, std::span<const float> y, std::span<const float> w,
                                int32_t first, int32_t last, float& slope, float& intercept, float& rms,
                                int32_t& error);
// Replaces the line fit; nullptr restores the response-statistics fit.
void setLineFit(LineFitRoutine fit);
LineFitRoutine lineFit();

// Weibull fit of ln(-ln Q) against ln(S - S0): iswltd 1 gives (A, B, r),
// 2 gives (A, S0, B, r).
void FITLTD(const float* s, const double* q, int32_t n, float s0, int32_t iswltd, float result[4]);

// Scale that brings the highest level into the band qlow..qhigh.
void KDCHPR(const float* s, const double* q, int32_t n, float& s0, int32_t& iswltd, double qlow, double qhigh,
            float& scale, int32_t& rescaled, int32_t& nopairs);

// Two-parameter Weibull fit of the long-term distribution of stress point
// `point` over t years: scale a, shape b and the largest stress range.
void KDWBLF(int32_t point, float t, float& a, float& b, float& largest, int32_t& status);

// Settings of the long-term evaluation.
struct LongTermSettings {
  int32_t levels = 10;                 // exceedance levels n
  bool probabilityMode = true;         // "Probability Levels" (else "Return Periods")
  std::vector<int32_t> exponents;      // up to five: probability 10^-e
  std::vector<float> returnPeriods;    // up to five, years
  bool weibullProbability = true;      // "Weibull fit" for probability levels
  bool weibullReturnPeriod = true;     // "Weibull fit" for return periods
  bool staticIncluded = false;         // "Static Yes"
  std::string component = "Sp1";       // component in use
};
LongTermSettings& longTermSettings();

// Outputs of KDLTRE: five entries per requested level and the top-level values.
struct LongTermResponse {
  std::array<float, 5> s{}, n{}, p{}, x{}, u{}, v{}, a{}, b{}, w{};
  float topAmplitude = 0, topNegative = 0, topExceedances = 0, topExponent = 0, topReturnPeriod = 0;
  float firstScale = 0, firstShape = 0;
};

// Long-term response of component c (0 main stress) at stress point p for
// direction slot r (ndirp + 1: all directions), fatigue life t years.
void KDLTRE(int32_t c, int32_t mode, int32_t r, int32_t p, float t, LongTermResponse& out, int32_t& status);

// The level of the VTF long-term results.
struct VtfLevelOptions {
  bool exponentMode = true;   // probability exponent (else return period)
  float exponent = 8.0f;      // probability 10^-exponent
  float returnPeriod = 100.0f;// years
  int32_t direction = 1;      // 1 all directions, m + 1 the m-th direction with probability
  int32_t kind = 20;          // VTF result kind 4, 5, 18..26
};
VtfLevelOptions& vtfLevelOptions();

// Long-term VTF values of the npnt result points of element column `elem`
// (Weibull fit: KDLIFE; numerical fit: KDLTPV); values of the requested kind.
void KDLIFE(int32_t npnt, int32_t resultCase, int32_t elem, float t, float* values, int32_t& status);
void KDLTPV(int32_t npnt, int32_t resultCase, int32_t elem, float t, float* values, int32_t& status);
// The point with the largest maximum stress of the last KDLIFE/KDLTPV call.
int32_t vtfLargestPoint();

}  // namespace run
