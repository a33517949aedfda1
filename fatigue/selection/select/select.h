#pragma once
// This folder is the SELECT command: SELECT ELEMENTS and its criteria and
// SELECT DATA-SET. It uses fatigue/selection/services and lists, base/,
// numerics/, framecheck/, respdata/, respstat/, tabledb/ and ui/.
//
// SELECT ELEMENTS: the selection set of the session and the criteria that
// add elements to it or remove them (by name or set, material, element
// type, SN curve, joints, a box and a plane).
//
// MODE is "Include" or "Only" (add) or "Exclude" (remove); the caller
// empties SET before "Only". Elements with a negative MEM.KEY are never
// considered.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu/cbktable.h"

namespace selection {

// Material ("Mat"), element type ("Typ"), SN curve ("Snc"); the value is
// read from the dialog under ITEM. Status 0, 1 refused (after the message).
void KDMTYP(std::string_view item, std::string_view mode, int32_t set, int32_t& status);
// Elements whose every node lies in BOX (xmin, xmax, ymin, ymax, zmin, zmax).
void KDSVOL(std::string_view mode, const std::array<float, 6>& box, int32_t set, int32_t& status);
// Elements connected to the joint(s) named by "JntCon" (a joint name, or
// blank/"ALL" for every joint). Status 1 when no joint is found.
void FSMJNT(std::string_view mode, int32_t set, int32_t& status);
// Elements of handled types whose every node lies within "PntTol" (default
// 1.0) of the plane through the nodes "Pnt1", "Pnt2", "Pnt3".
void KDSPLN(std::string_view mode, int32_t set, int32_t& status);

// The selection set (the element set " DEFAULT", kept with the model
// database; created on first use) made the current selection; "Only"
// empties it first. 0 when there is no model.
int32_t selection_set(std::string_view mode);
// The elements of the current selection set (none when there is no set).
std::vector<int32_t> selection_members();
// Gives the emptied selection set SET the elements MEMBERS back.
void restore_selection_members(int32_t set, const std::vector<int32_t>& members);
// Keeps "ELEMENTS SO FAR" as the number of elements in the current set.
void count_selection();
// At the start of an old database: the stored selection set becomes the
// current selection and "ELEMENTS SO FAR" its count. A database without
// one (made before the set was kept) starts with no elements selected.
void restore_selection();

// The SELECT ELEMENTS callback.
void KDSELE(std::string& action, int32_t& status);
const ui::LuCbkTable& KDSELE_table();

// SELECT DATA-SET: "Sel+Dat+Acc" makes the data set or body named by
// "DataSet" current (its directory and "BODY NAME"); "DataSets+Fil" puts
// the common data set and the bodies into the list "DataSets". Status 1
// after a message when nothing can be selected or the name is unknown.
void KDSELF(std::string& action, int32_t& status);
const ui::LuCbkTable& KDSELF_table();

}  // namespace selection
