#pragma once
// The statistics engine over the sea environment: long-term response with
// and without a Weibull fit, long-term fatigue and workability. Each is
// called after RSENVD built the environment of the same directions; each
// returns ISTAT 0, or -1 when a setting, getter, calculation or store failed
// (the failing routine's message explains).
//
// This module uses respstat/stats and respstat/env, respdata/, envfat/
// (access, frame), numerics/, tabledb/settings and base/.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace respstat {

// Long-term distribution of response NAME per direction with a Weibull fit
// (rows of LTC/LTD; the all-directions row under direction 361). ISPEED 1
// applies speed reduction. ISLAM k above 0: slamming at specific point NAME
// from "SLAM__RM"/"SLAM__RV", with threshold velocity VTHR and the k-th
// SLCOEF and DRAUGHT (type "SLAMMING"). The curve variant refuses slamming.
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

namespace respstat {

// Response spectra (IOPT 1, of VAR1) or co-spectra (IOPT 2, of VAR1 and
// VAR2) per Froude number, wave spectrum and matched main direction, as
// function rows "INRS"/"INRC" numbered by "MAX_RE_SPEC"/"MAX_CO_SPEC".
void RSCRSP(int32_t iopt, std::string_view var1, std::string_view var2, int32_t ndir, int32_t nspec,
            std::span<const float> dirs, std::span<const std::string> specs, std::string_view spread, int32_t& istat);
// Short-term response curves of NAME against the spectra's periods ("ISTR"
// rows numbered by "MAX_ST_RESP"). A curve whose wave spectrum cannot be
// read is not written, and the call then ends with -1.
void RSSTRS(std::string_view name, int32_t ndir, int32_t nspec, std::span<const float> dirs,
            std::span<const std::string> specs, std::string_view spread, int32_t& istat);
// A new response variable NEWNAM: the motion (KIND 2), velocity (3) or
// acceleration (1), absolute (MODE 1) or relative to the wave (2), of
// specific point POINT in axis AXIS (1 x, 2 y, 3 z) from the NMOT rigid
// motions MOTNAM. With CENTRE the point is (x, 0, 0) and ZOUT its z.
void RSMOTP(std::string_view newnam, std::string_view text, std::string_view point,
            std::span<const std::string> motnam, int32_t nmot, int32_t kind, int32_t mode, int32_t axis, bool centre,
            float& zout, int32_t& istat);

}  // namespace respstat
