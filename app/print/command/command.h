#pragma once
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
