#pragma once
// The VTF results command (KDDVTF) and the writing of a run's element
// results to a VTF file (KDVTFF).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/run/vtf/vtf.h"
#include "ui/menu/cbktable.h"

namespace print {

// KDVTFF: writes the element fatigue results of the run of the VTF options
// (the current run while a run writes them) for one result case. MODE 0
// opens the file, writes all elements and completes it; 1 opens it and
// writes its head; 3 writes the result blocks and completes it. COMPONENT
// the position of the long-term component; PARAMETER the long-term
// parameter number (1 otherwise). Status 0; -1 no elements; 2 no memory;
// otherwise the status of the step that failed (the export is then given
// up and the file left as it was).
void KDVTFF(int32_t callCount, int32_t mode, int32_t component, int32_t parameter, bool last, int32_t& status);

// KDDVTF: DEFINE and PRINT FATIGUE-RESULTS-VTF-FILE.
void KDDVTF(std::string& action, int32_t& status);
const ui::LuCbkTable& KDDVTF_table();

// A wave direction (radians) in degrees as the dialogs show and match it:
// rounded to two decimals, with -0 made 0.
double vtfDirectionDegrees(float radians);
// The number (1-based) of the direction among ANGLES (radians) whose shown
// value is CHOSEN (degrees); -2 when it has no probability, -1 when none.
int32_t vtfDirectionSearch(float chosen, std::span<const float> angles, std::span<const float> probabilities);

// The VTF file name TYPED (without extension) made the file of O and the
// VTF file settings: a blank prefix, the name and the extension setting.
// False, with the output switched off, when the name is empty or the whole
// name passes 72 characters.
bool vtfFileName(std::string_view typed, run::VtfOptions& o);

// A long-term stress component as typed, in the form the command keeps it
// ("seq" gives "Seq"); "" when it is none of the ten.
std::string vtfComponentCode(std::string_view typed);
// The result kind of a long-term parameter name as typed (any case); 0
// when it is none of the eleven.
int32_t vtfParameterKind(std::string_view typed);
// The entries of the dialogs' long-term list LIST: "LngTrmStrUse" the
// components of the next run, "LngTrmStrVtfRun" those of the element runs
// that saved their results, "LtrPrbVtfPar"/"LtrRtnVtfPar" the parameters.
std::vector<std::string> vtfListFill(std::string_view list);

// Installs the VTF writer's entry points that the element driver calls
// while a run goes.
void installVtfRunHooks();

}  // namespace print
