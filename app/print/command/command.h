#pragma once
// app/print, the result prints: the top layer under the shell. It answers
// the PRINT command (and the show buttons of other dialogs) with prints of
// what the user defined and what the fatigue runs left in the model
// database: executed runs, overviews, result tables, the dump print, the
// long-term response file, VTF result files, response data and the added
// fatigue of several runs. It uses base/, numerics/, platform/, tabledb/,
// ui/, respdata/, envfat/, iface/, respstat/, display/ and the fatigue
// check (fatigue/stress/, fatigue/run/ and fatigue/selection/). Only
// app/shell/ reaches it; nothing below depends on it.
//
// The PRINT callback KDPRIU of runs, overviews and fatigue-check results
// (with the show buttons of other dialogs), and the print of executed runs
// KDPRRU.

#include <cstdint>
#include <string>

#include "ui/menu/cbktable.h"

namespace print {

// KDPRRU: prints every executed run. Status 0, 1 when the model database
// or its superelement is not available.
void KDPRRU(int32_t& status);

// KDPRIU: the command callback. Status 0 done, 1 error.
void KDPRIU(std::string& action, int32_t& status);
// The action texts that the built-in menu description gives KDPRIU.
const ui::LuCbkTable& KDPRIU_table();

// What KDPRIU keeps from one call to the next: the priority code of the
// last accepted results print and its range with the two limits.
struct PrintChoices {
  std::string priority = std::string(32, ' ');
  std::string range = std::string(7, ' ');
  float limits[2] = {0.0f, 0.0f};
};
PrintChoices& printChoices();

}  // namespace print
