#pragma once
// The tables of the environment and fatigue data (functions FUN, wave
// directions FWD, SN curves SNC, wave statistics WST, and the directional
// wave spectra DWC/DWF and deterministic wave directions DWD that the
// readers use) and the library's settings with their defaults.

#include <cstdint>
#include <string_view>

namespace envfat {

// Each defines its table in the current directory; status 0.
void EFDFUN(int32_t& status);
void EFDFWD(int32_t& status);
void EFDSNC(int32_t& status);
void EFDWST(int32_t& status);
// DWC (directional wave spectra, control rows) and DWF (their values per
// direction); DWD (deterministic wave directions). A new model database
// defines them after WST.
void define_directional_spectrum_tables(int32_t& status);
void define_deterministic_direction_table(int32_t& status);

// Settings keys are cut to 16 characters, so "RAINFLOW NOF STEPS TIME" names
// the same setting as "RAINFLOW NOF STEPS": one setting, installed once with
// the frequency-domain default 14, serves both names.
inline constexpr std::string_view kRainflowSteps = "RAINFLOW NOF STEPS";
inline constexpr std::string_view kRainflowStepsTime = "RAINFLOW NOF STEPS TIME";

// Installs the library's settings whose keys are new (existing values are
// kept). Status 0, or 1 at the first installation that fails.
void EFDEFS(int32_t& status);

}  // namespace envfat
