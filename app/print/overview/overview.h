#pragma once
// The overview print KDPROW: what the user has defined and selected for the
// fatigue check (executed runs, hotspots, the element selection, named
// element sets, weld normal lines, K-factors, wave direction data,
// long-term probability data, element material data and the load cases of
// the results interface file), printed through one free-text print table on
// the device that the print settings name, or on the screen for the show
// buttons of other dialogs.
// The overviews read the model database's tables, the run records and run
// environment of fatigue/run and the hotspots and selection state of
// fatigue/selection, and write nothing but the print; sheet.h holds what they
// share. Besides those they use only base/, tabledb/, respdata/,
// iface/cards and platform/sys. The PRINT callback of command/ is their
// only caller.

#include <array>
#include <cstdint>
#include <string_view>

namespace print {

// The request flags, one per overview kind (1-based positions).
enum OverviewKind : int32_t {
  kOvRuns = 1,
  kOvHotspots = 2,
  kOvElements = 3,
  kOvSets = 4,
  kOvWnLines = 5,
  kOvKFactors = 6,
  kOvWaveDirections = 7,
  kOvProbability = 8,
  kOvAll = 10,
  kOvMaterial = 11,
  kOvLoadCases = 12,
};

struct OverviewRequest {
  std::array<bool, 15> flags{};
  bool& operator[](int32_t kind) { return flags[static_cast<std::size_t>(kind - 1)]; }
  bool operator[](int32_t kind) const { return flags[static_cast<std::size_t>(kind - 1)]; }
  void clear() { flags.fill(false); }
};

// KDPROW: prints the overviews requested; ACTION containing "Sho" prints on
// the screen in portrait. PRIORITY is the priority code of the last
// fatigue-results print ("FEL" leaves the usage-record index unsorted).
// The flags are all false on return.
void KDPROW(std::string_view action, std::string_view priority, OverviewRequest& request);

}  // namespace print
