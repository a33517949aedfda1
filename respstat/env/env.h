#pragma once
// The sea environment of the long-term, fatigue and workability
// calculations: per wave direction its probability, its sea states (cells of
// Hs and period with probability, spectrum shape and spreading), the
// period/shape pairs with a generated unit spectrum each, and the
// parametric model data of a Nordenstrom statistics.
//
// The generated spectra belong to the environment: a name that a function
// of the user already has is refused, not overwritten; per-cell two-peak
// spectra ("T_" names) and pair spectra ("L_" names) are kept apart; and
// releaseEnvironmentSpectra() deletes exactly those the last build made.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "respstat/stats/stats.h"

namespace respstat {

inline constexpr int32_t kEnvDirections = 35;
inline constexpr int32_t kEnvCells = 625;
inline constexpr int32_t kEnvPairs = 2500;
inline constexpr int32_t kEnvGrid = 201;

struct EnvCell {
  int32_t pair = 0;          // 1-based
  float hs = 0, prob = 0;
  std::string spreading;     // 8
  std::string own;           // two-peak cell spectrum (8), else empty
};

struct EnvPair {
  std::string spectrum;      // generated unit spectrum, or "HSDP"
  std::string shape;         // shape name (8)
  float period = 0;
  std::vector<int32_t> cells;  // 1-based cell numbers
};

struct EnvDirection {
  float angle = 0, p = 0;
  int32_t kind = 0;          // 1 Nordenstrom, 2 scatter diagram
  int32_t iswsea = 0, iswltd = 0, iswstd = 0;
  float hsmax = 0;
  std::string statistics, spreading;
  float statot = 0;
  bool peakPeriods = false;
  SeaModel model;            // Nordenstrom data for PRSEAS
  std::vector<EnvCell> cells;
  std::vector<EnvPair> pairs;
};

struct SeaEnvironment {
  std::vector<EnvDirection> dirs;  // index d - 1
  int32_t all = 0;                 // K(0): all directions combine
  std::vector<float> grid;         // the frequency grid
  std::vector<std::string> made;   // spectra this build wrote
  int64_t builds = 0;              // successful or failed builds begun
};
const SeaEnvironment& seaEnvironment();

// Builds the environment of the NDIR directions DIRS (degrees): IOPT 1 long
// term, 2 workability and long-term fatigue. STANAM and STATOT receive per
// direction the statistics name and its third parameter. ISTAT 0, or -1
// after an error message.
void RSENVD(int32_t iopt, int32_t ndir, std::span<const float> dirs, float toltz, float grav, float chlen,
            std::span<std::string> stanam, std::span<float> statot, int32_t& istat);

// Deletes the spectra the last build wrote (directory 1); status 0, or -1
// when a row could not be deleted.
void releaseEnvironmentSpectra(int32_t& status);

// The pair name of pair K of direction D ("L_12_7") and the cell-spectrum
// name of cell C ("T_3_1234"), each within 8 characters.
std::string pairSpectrumName(int32_t d, int32_t k);
std::string cellSpectrumName(int32_t d, int32_t c);

}  // namespace respstat
