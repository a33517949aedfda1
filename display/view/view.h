#pragma once
// The View dialogs ("ViewG" with the graphics window, "ViewL" in line
// mode): zoom, frame, pan, rotate and position the view of the selected
// display from typed angles or picked points, then redraw it (KDVIEW); and
// the table of the hotspot dialog's application states (KDHSTA).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu/cbktable.h"

namespace display {

// KDVIEW: the callback of both View dialogs. ACTION is the dialog kind
// ("ViG", "ViL"), the operation and "+Acc", or holds "+Upd" when a dialog
// opens. Status 0 done, 1 refused (reported; the view is unchanged).
void KDVIEW(std::string& action, int32_t& status);
const ui::LuCbkTable& KDVIEW_table();

// The remembered value of dialog key KEY, the last one read for an
// operation (its first value before any), for the next opening of a View
// dialog; 0 for a key that is no argument.
float viewRemembered(std::string_view key);

// KDHSTA: the 42 states of the hotspot dialog ("Hot-", "1t2-", "3t2-"
// joined to "NoKeldarEle", "Quadri", "Triang", "Tetra" and the ten element
// type names) into TABLE, each blank-padded to TABLE LENGTH, with the first
// entry equal to each of the first LIST COUNT non-blank entries of LIST
// (compared blank-padded, at LIST LENGTH characters) blanked. TABLE COUNT
// is set to 42.
void KDHSTA(std::span<const std::string> list, std::vector<std::string>& table, int32_t listCount,
            int32_t& tableCount, int32_t listLength, int32_t tableLength);

}  // namespace display
