#pragma once
// Check-point data of the elements and hotspots: the default check
// positions, DEFINE of the default SN curve, SN-curve and SCF assignment
// to elements, and CREATE FATIGUE-CHECK-POINTS (the element check
// position and shell side, hotspots).

#include <cstdint>
#include <string>

#include "ui/menu/cbktable.h"

namespace selection {

// Points every element of a handled type to the default check-position
// record (the second of the default pair, with the setting "DEFAULT SN
// CURVE" and "DEFAULT FATIGUE SF"). The pair is made once and rewritten by
// later calls. Status 0, or 1 when the records cannot be made.
void KDPDEF(int32_t& status);

// The print option "Pfi" of the application (print to file), which DEFINE
// shows and sets.
struct PrintOptions {
  bool pfi = false;
  bool bdu = false;  // set by the frame library's DEFINE
  bool mcd = false;
};
PrintOptions& printOptions();

// DEFINE: "Def+Snc+Acc" sets the default SN curve (and the default fatigue
// safety factor) and the default check positions; "Def+Pfi+Upd|Acc" shows
// or sets the print option "Pfi"; "Def+Pre+Str+Upd|Acc" shows or sets the
// switches "STRESS TABLE PHA" ("StrPha") and "STRESS TABLE COM" ("StrCom")
// of the stress-table presentation.
void KDSDEF(std::string& action, int32_t& status);
const ui::LuCbkTable& KDSDEF_table();

// ASSIGN FATIGUE: "Ass+Fat+Mem+SNc+Acc" writes MEM.SNC, "Ass+Fat+Mem+Acc"
// MEM.KFC (three factors) of the elements named by "Element".
void KDASFM(std::string& action, int32_t& status);
const ui::LuCbkTable& KDASFM_table();

// CREATE FATIGUE-CHECK-POINTS: "Cre+Ele+Acc" the element check position
// and shell side, "Cre+Hot+Acc" a hotspot with its t/2 and 3t/2 points
// (each by a node, coordinates or element coordinates), and
// "Cre+Hot+Ele+Hot|1t2|3t2+Acc" the element lookup of a point given by
// element coordinates, which shows that element's coordinate fields.
void KDCREA(std::string& action, int32_t& status);
const ui::LuCbkTable& KDCREA_table();

}  // namespace selection
