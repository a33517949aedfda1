#pragma once
// The run's wave data and settings as the fatigue checks read them: the run
// environment (directions, frequencies, normalised spectra with their gamma
// tables, sea states, spreading weights, spreading check) and the check
// settings copied from the settings and the long-term definition when a run
// starts. The run-environment builder fills both; the checks only read them.
//
// Indexes follow the run's numbering: directions 1..ndir, frequencies
// 1..nfrq, spectra 1..nspc, sea states 1..nsea, grid points 1..nfine. Every
// vector below is stored 0-based with element k-1 for number k unless its
// comment says otherwise.

#include <array>
#include <cstdint>
#include <string>
#include <span>
#include <vector>

#include "fatigue/stress/reading/reading.h"

namespace run {

// Points of the fine frequency grid.
inline constexpr int32_t kFineGridPoints = 201;
// Columns of the per-frequency gamma table: moment order up to 4 plus
// polynomial degree up to 3.
inline constexpr int32_t kGammaColumns = 8;
// Largest moment order and largest interpolation order of the gamma path.
inline constexpr int32_t kMaxMomentOrder = 4;
inline constexpr int32_t kMaxInterpolationOrder = 3;

// One normalised wave spectrum (unit significant wave height) of the run.
struct RunSpectrum {
  double a = 0, b = 0, l = 0, n = 0;  // gamma form A w^-l exp(-B w^-N); N = 0: no closed form
  std::string code;                   // "PDPM", "PDJO", "PDGM", "PDIS" or "PDOH"
  float tz = 0;                       // zero-crossing period
  std::vector<float> fine;            // ordinates on the fine grid (nfine)
  double wholeM0 = 0;                 // zeroth moment over all frequencies; 0 when not known
  // Gamma tables of the closed form, x_j = (l - 1 - j)/N, t_i = B w_i^-N:
  //   complete[j][k] = Gamma(x_j + k), k >= 1; [j][0] = 0
  //   last[j][k]     = Gamma(x_j + k, t_nfrq)
  //   perFrequency[(i-1)*kGammaColumns + J] = Gamma(x_J, t_i), i = 1..nfrq
  double complete[kMaxMomentOrder + 1][kMaxInterpolationOrder + 1] = {};
  double last[kMaxMomentOrder + 1][kMaxInterpolationOrder + 1] = {};
  std::vector<double> perFrequency;
};

// One sea state of the run.
struct RunSeaState {
  float probability = 0;  // direction probability x cell probability
  int32_t direction = 0;  // main wave direction 1..ndir
  int32_t cell = 0;       // cell of its scatter diagram
  int32_t spectrum = 0;   // normalised spectrum 1..nspc
  int32_t spreading = 0;  // spreading pair 1..npairs
  float hs = 0;           // significant wave height (the wave-height scale)
};

// The spreading check that the wave-spreading report prints.
struct SpreadingCheck {
  int32_t nstat = 0;   // directions with wave statistics
  int32_t ncos = 0;    // directions with cosine spreading
  int32_t nwarn = 0;   // directions concerned by the warning
  bool spacing = true; // directions evenly spaced over 0..360 degrees
  // Per direction: concerned; reaches -90; reaches +90; count left; count right.
  std::vector<std::array<int32_t, 5>> records;
  std::vector<float> angles;   // radians, per direction
  // weights[(m-1)*ndir + (j-1)] = W(j, m): weight of direction j about main
  // direction m; -1 for a direction that takes no part.
  std::vector<float> weights;
};

struct RunEnvironment {
  int32_t ndir = 0;   // wave directions of the model
  int32_t ndirp = 0;  // directions with a non-zero probability
  int32_t nfrq = 0;   // frequencies per direction
  int32_t nsea = 0;   // sea states
  int32_t nspc = 0;   // distinct spectra
  int32_t nfine = kFineGridPoints;
  int32_t npairs = 0; // spreading pairs

  std::vector<float> omega;      // angular frequencies (nfrq)
  std::vector<double> omegaD;    // the same with a leading 0 (element i = frequency i)
  std::vector<float> fine;       // fine grid (nfine)
  // dirFrequency[(d-1)*nfrq + (i-1)]: frequency of ordinate i as seen in direction d.
  std::vector<float> dirFrequency;
  bool equalFrequencies = false; // two transfer-function frequencies coincide

  std::vector<float> angle;        // per direction, radians
  std::vector<float> probability;  // per direction
  std::vector<std::string> statistics;  // per direction, wave statistics name
  std::vector<int32_t> usedNumber;      // per direction: 1..ndirp, 0 when it takes no part

  std::vector<RunSpectrum> spectra;     // nspc
  std::vector<RunSeaState> seaStates;   // nsea
  // pairWeights[(j-1)*ndir + (d-1)]: weight of direction d in spreading pair j.
  std::vector<float> pairWeights;

  bool oneStatistics = false;   // every direction uses the same scatter diagram
  bool forwardSpeed = false;    // forward speed present
  bool sharedFrequencies = true;// every direction's frequency table agrees with the first
  bool staticLoadCase = false;  // apply the static load case in the fatigue evaluation

  int32_t nlts = 0;                    // long-term stress components
  std::vector<int32_t> ltsCodes;       // their codes 1..10 (per slot)
  bool ltsDefined = false;             // a long-term stress list was defined
  std::string vtfComponent;            // component chosen for VTF output (3 letters)
  bool weibullFit = true;              // WeiPar On

  SpreadingCheck spreadingCheck;

  // Accessors by the run's 1-based numbers.
  float directionProbability(int32_t d) const { return probability[d - 1]; }
  float pairWeight(int32_t pair, int32_t d) const { return pairWeights[(pair - 1) * ndir + (d - 1)]; }
  const RunSeaState& seaState(int32_t k) const { return seaStates[k - 1]; }
  const RunSpectrum& spectrum(int32_t s) const { return spectra[s - 1]; }
  double perFrequencyGamma(int32_t s, int32_t i, int32_t J) const {
    return spectra[s - 1].perFrequency[(i - 1) * kGammaColumns + J];
  }
};

// The settings of a check run that the engine reads.
struct CheckSettings {
  std::string fatigueCheckPoints = "HOTSPOTS";  // "FATIGUE CHECK POINTS"
  float fatigueLife = 20.0f;                    // "FATIGUE LIFE", years
  int32_t exceedanceLevels = 0;                 // "EXCEEDENCE LEVELS"
  float facLimTen = 1.0f;                       // limit reduction factor in tension
  float facLimCom = 0.6f;                       // limit reduction factor in compression
  bool wideBandCorrection = false;              // "Wide band correction factor"
  int32_t rainflowOption = 0;                   // "RAINFLOW OPTION", 0 spectral moments
  float rainflowTimeStep = 0;                   // "RAINFLOW TIME STEPS"
  int32_t rainflowSteps = 0;                    // "RAINFLOW NOF STEPS"
  int32_t rainflowSeed = 0;                     // "RAINFLOW SEED"
  int32_t timeHistoryLoadCases = 0;             // "TIME HISTORY LOAD CASES"
  int32_t timeDirections = 0;                   // "WAVE DIRECTIONS TIME"
  bool saveResults = false;                     // save results for postprocessing
  bool vtfDuringRun = false;                    // VTF results written during the run
};

RunEnvironment& runEnvironment();
CheckSettings& checkSettings();

// The run environment as the stress transfer functions read it: its
// directions, frequencies and direction probabilities with RESULT_CASES
// (the result case of each frequency and direction, frequency fastest).
stress::RunEnvironmentView transferView(const RunEnvironment& env, std::span<const int32_t> resultCases);
// Directions the transfer functions process: all of them, or those whose
// probability reaches the single-precision epsilon.
int32_t transferDirections(const RunEnvironment& env, bool allDirections);

}  // namespace run
