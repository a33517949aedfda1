#pragma once
// Building the run environment from the wave data of the model database:
// the wave data check before a run (KDENVP), the run environment itself
// (KDGENV: sea states, spectrum combinations, spreading pairs, probability
// checks, stored in ENV under the run's name and reloaded from it), the
// spectra, gamma tables and spreading weights of the combinations and pairs,
// and the spreading coverage check. Results go into run::runEnvironment()
// and into the build block below.
// This module reads the wave tables of the model database (field access in
// wave_table_fields.h) and keeps the environment of the current run; it
// uses fatigue/run's env/ and records/, base/msg, tabledb/, respdata/access,
// envfat/frame, numerics/spectra and numerics/special, and platform/sys for
// its allocations. The run command, the check drivers, the capacity check
// and the prints read the environment it builds.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/spectra/spectra.h"

namespace run {

inline constexpr int32_t kMaxSeaStates = 7500;
inline constexpr int32_t kMaxSpreadingPairs = 72;
inline constexpr int32_t kMaxDiagramCells = 625;
inline constexpr float kDegreesPerRadian = 57.295776f;
inline constexpr float kAngleTolerance = numerics::kDirectionTolerance;

// What the builder keeps beside the run environment: the nine stored
// counts, the combinations and pairs with their names, the directions that
// take part, and the flags of the spreading check.
struct EnvironmentBuild {
  // ENV.NSZ: directions, with probability, frequencies, grid, sea states,
  // sea states again, pairs, combinations, largest diagram.
  std::array<int32_t, 9> counts{};
  // Lists of the directions that take part (angle radians, probability),
  // room direction count + 1.
  std::vector<float> partAngle, partProbability;
  std::vector<int32_t> partDirection;  // direction number of the k-th taking part
  std::vector<float> degrees;          // per direction
  std::vector<int32_t> resultCases;    // (d-1)*nfrq + (f-1)
  // Combinations and pairs.
  std::vector<std::string> comboName;  // 8 characters
  std::vector<float> comboPeriod, comboHs;
  std::vector<std::string> pairName;   // 8 characters
  std::vector<float> pairAngle;
  float probabilitySum = 0;
  bool cosineUsed = false, otherUsed = false;
  int32_t incompleteCount = 0;
  std::vector<float> incompleteAngle;  // per direction
  bool equalWarningIssued = false;
  std::vector<float> equalValues;
};
EnvironmentBuild& environmentBuild();

// KDENVP: status 0 accepted, -1 refused, 2 the direction lists could not be
// allocated. REPORT issues the messages of the checks that depend on it.
void KDENVP(bool report, int32_t& status);

// KDGENV: MODE "PUT", "GET" or "NON". Status 0, -1 the environment cannot
// be built (or stored), -6 allocation failure, or the wave data check's
// status.
void KDGENV(std::string_view mode, bool report, int32_t& status);

// KDGAMF: gamma tables of one spectrum combination. GA, GB: (m+1) x
// (mxpol+1), index i*(mxpol+1)+j; GC: column f (1..n) of m+mxpol+1 rows,
// index (f-1)*(m+mxpol+1)+(j-1). FREQ[0] = 0, FREQ[1..n] the frequencies.
void KDGAMF(int32_t m, int32_t n, int32_t mxpol, int32_t p, double l, double nexp, std::span<const double> freq,
            double b, std::vector<double>& ga, std::vector<double>& gb, std::vector<double>& gc);

// A message line built from pieces: the first starts the line, each further
// piece follows after one blank, or directly when it begins with ".", ","
// or ":".
void messagePieces(std::initializer_list<std::string_view> pieces);
void appendPiece(std::string_view piece);
void appendPretty(float value, int32_t digits);

// Whether a sum of the wave direction probabilities differs from 1 by more
// than the tolerance of the run's check (a sum below 0.001 refuses the
// run). The probabilities are used as they are: every usage factor scales
// with their sum.
bool probabilitySumOff(float sum);

// The warning that the model database (the data of the KVN file) is not
// open, put into the message buffer; the caller issues it. Lines: three
// message lines as they stand; Paragraph: one line of pieces that the
// message output folds.
enum class KvnWarningForm { Lines, Paragraph };
void kvnFileNotOpenedWarning(KvnWarningForm form);
// True when the model database's directory (slot 2) is open; otherwise the
// warning in FORM is issued at severity 2 and STATUS set to 1.
bool modelDirectoryOpen(KvnWarningForm form, int32_t& status);
// True when directory 2 of the model database holds floating bodies (read
// by FILE READ of hydrodynamic results) rather than a transferred model.
bool bodiesWithoutModel();
// What a command on the structure says on such a database (two lines, not
// yet shown).
void bodiesWithoutModelMessage();

namespace detail {
// The spectrum and spreading steps of the build (all modes) and the
// spreading coverage check (PUT).
bool computeSpectra();
// False, reported, when a sea state with a probability is spread by a
// function whose weights cannot be formed on the model's directions or
// hold nothing.
bool computeSpreading();
void spreadingCoverage();
// Says once when the run's wave frequencies hold less than 90 % of the
// energy of any sea state's spectrum: the response outside them is lost.
void frequencyCoverage();
}  // namespace detail

}  // namespace run
