#pragma once
// Small helpers of the fatigue checks: element type to result points, the
// narrow-band (Rayleigh) model of one sea state, the two-point Weibull fit and
// the level interpolation of the exceedance table, and the long-term stress
// components of the stress points.

#include <cstdint>
#include <string_view>

namespace run {

// Result points of an element type for the check position and shell side:
// number of stress points, number of result points, their stress-point
// numbers (list holds at least 8) and the surface code. An unknown type only
// sets surf to 2.
void KDETSP(std::string_view position, int32_t eltype, int32_t& surf, std::string_view side, int32_t& nsp,
            int32_t& npnt, int32_t* list);

// Narrow-band model of one sea state over `years`: the cycle count ncyc and,
// with option "STRESS", out[0] the most probable largest amplitude; with
// "PROBEX" out[i-1] the expected number of amplitudes above levels[i-1].
void KDNBDL(std::string_view option, float m0, float m2, float p, float years, int32_t nlev, const float* levels,
            float* out, float& ncyc);

// Weibull scale and shape through levels i and j of the exceedance table
// (ExcCount, ExcLevel of the check work arrays).
void KDPRBI(int32_t i, int32_t j, float total, float& scale, float& shape);

// Stress range at which the exceedance table (probabilities in ExcValue)
// reaches prob, by interpolation in the logarithm of the exceedance count.
void KDLVLI(int32_t nlev, float prob, float total, int32_t& lo, int32_t& hi, float& range, float& nexp);

// Values of the chosen long-term stress components of the first npnt stress
// points (six static components each, point after point) into LtsStatic.
void KDDCMP(const float* components, int32_t& status);

// Value of long-term stress component `code` (1..10) of a tensor.
float longTermComponent(int32_t code, const float s[6]);

}  // namespace run
