#pragma once
// The VTF options of the run state: which element fatigue results go to a
// VTF file (chosen by DEFINE or PRINT FATIGUE-RESULTS-VTF-FILE), and the
// entry points of the VTF writer that the element driver calls while a run
// goes. The writer lives above the run engine and installs them.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace run {

// Result kinds (VtfResultKind codes, 0 none).
namespace VtfResultKind {
inline constexpr int32_t kNone = 0, kUsage = 1, kLife = 2, kCycles = 3, kWeibullScale = 4, kWeibullShape = 5,
                         kWeibullN = 6, kThickness = 7, kAxialK = 8, kBendingK = 9, kShearK = 10, kPartUsage = 11,
                         kDamageFraction = 12, kPartCycles = 13, kProbability = 14, kUpcrossing = 15,
                         kWaveHeight = 16, kPrincipal = 17, kMaxStress = 18, kMinStress = 19, kAmplitude = 20,
                         kStaDyn = 21, kReturnPeriod = 22, kProbabilityLevel = 23, kExceedance = 24,
                         kStaticStress = 25, kMaxAmplitudePoint = 26;
}

struct VtfOptions {
  // The nine switches, in this order.
  bool output = false;              // VTF output wanted
  bool elementResults = false;      // one value per element
  bool pointResults = false;        // one value per element node
  bool accumulated = false;         // point results of the accumulated damage
  bool partDamage = false;          // point results of one direction or sea state
  bool perDirection = false;
  bool perSeaState = false;
  bool longTerm = false;            // long-term response parameters
  bool newFile = true;              // a new file (else appended)
  bool writeDuringNextRun = false;  // set by DEFINE, cleared by the run
  bool printing = false;            // while the print loop runs
  int32_t resultKind = VtfResultKind::kNone;
  std::string fileName = std::string(72, ' ');
  float lifeLimit = 0;              // upper plot limit of fatigue lives, 0 none
  float directionAngle = 0;         // degrees, two decimals
  int32_t directionNumber = 0;      // in the searched list; -1 not found, -2 no probability
  int32_t listDirection = 0;        // model direction the sea-state list shows
  float frequency = 0;
  int32_t frequencyNumber = 0;
  int32_t seaState = 0;
  bool exponentMode = true;         // probability exponent, else return period
  float probabilityExponent = 4, returnPeriod = 1;
  std::vector<std::string> components;  // long-term stress component codes (3)
  std::string component = "Sp1";
  int32_t componentPosition = 1;
  std::string directionLabel = "All";
  int32_t longTermDirection = 1;    // 1 all, m + 1 the m-th direction with probability
  std::vector<std::string> parameters;  // long-term parameter names (20)
  std::string runPrinted = std::string(13, ' ');
  std::string runCheckType = std::string(8, ' ');
  int32_t progressTotal = 0;
  std::string progressPhase = "ANA";

  // The nine switches as a group.
  void clearAll() { switchOff(), newFile = false; }
  void switchOff() { output = false, clearSelection(); }
  void clearSelection() {
    elementResults = pointResults = accumulated = partDamage = perDirection = perSeaState = longTerm = false;
  }
};
VtfOptions& vtfOptions();

struct RunState;
// The options in the run state images, saved with the run (integers 421 to
// 431, 421 marking that they are there; reals 30 to 34; logicals 95 to
// 105; texts 80 to 86).
void storeVtfOptions(const VtfOptions& options, RunState& state);
// The options of a state that holds them, false (OPTIONS untouched) for a
// run saved before they were kept with it. The run in progress is not
// resumed: write during next run and printing stay as they are.
bool restoreVtfOptions(const RunState& state, VtfOptions& options);

// What the element driver calls while a run writes its VTF file. Entries
// that are not installed do nothing (status 0).
struct VtfRunHooks {
  // KDVTFF of the current run: mode 1 opens the file and writes its head,
  // 3 writes the result blocks and closes it, 0 writes the whole file from
  // the stored results.
  std::function<void(int32_t mode, int32_t callCount, bool last, int32_t& status)> write;
  // The element just checked (its results still in the check work arrays):
  // KDVTFR per result point, then KDVTFV. Status non-zero when its values
  // cannot be written (reported, naming the element).
  std::function<void(int32_t member, int32_t points, std::span<const int32_t> list,
                     std::span<const float> thickness, const float kfactors[3], int32_t& status)>
      element;
  // Gives up an export that cannot be completed: the file is left as it was
  // before the export began.
  std::function<void()> abort;
  // KDPRGR: progress report of item ITEM of TOTAL.
  std::function<void(int32_t caseNumber, int32_t item, int32_t total)> progress;
};
VtfRunHooks& vtfRunHooks();

}  // namespace run
