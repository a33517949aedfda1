#pragma once
// The statistics engine over the sea environment: long-term response with
// and without a Weibull fit, long-term fatigue and workability. Each is
// called after RSENVD built the environment of the same directions; each
// returns ISTAT 0, or -1 when a setting, getter, calculation or store failed
// (the failing routine's message explains).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace respstat {

// Long-term distribution of response NAME per direction with a Weibull fit
// (rows of LTC/LTD; the all-directions row under direction 361). ISPEED 1
// applies speed reduction. Slamming (ISLAM above 0) is not offered here.
void RSLTRS(std::string_view name, int32_t ndir, int32_t islam, int32_t ispeed, float rho, float grav, float chlen,
            float vthr, std::span<const float> dirs, std::span<const float> slcoef, std::span<const float> draught,
            int32_t& istat);
// The same read off the exceedance curve of 1000 levels: k probability
// levels then m return periods (k + m entries per row).
void RSLTRN(std::string_view name, int32_t ndir, int32_t islam, int32_t ispeed, float rho, float grav, float chlen,
            float vthr, std::span<const float> dirs, std::span<const float> slcoef, std::span<const float> draught,
            int32_t& istat);
// Long-term fatigue damage of NAME against SNCURVE per cell, direction and
// forward speed (FAC/FAD).
void RSLTFA(std::string_view text, std::string_view name, std::string_view sncurve, int32_t ndir,
            std::span<const float> dirs, std::span<const std::string> stanam, int32_t ispeed, int32_t& istat);
// Workability of the N variables NAMES with their allowable LEVELS per
// direction (WAC/WAD); two or more variables add "WAA_COMB".
void RSWORK(std::string_view analysis, std::string_view text, int32_t n, std::span<const std::string> names,
            std::span<const float> levels, int32_t ndir, std::span<const float> dirs,
            std::span<const std::string> scatter, std::span<const float> values, int32_t& istat);

}  // namespace respstat
