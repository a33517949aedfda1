#pragma once
// The selection list "FroudeList": the distinct Froude numbers for which
// the response variables of the current data set hold transfer functions.

#include <cstdint>
#include <string>

#include "ui/menu/cbktable.h"

namespace respstat {

// The list's most entries.
inline constexpr int32_t kMaxFroudeList = 10;

// "Froude+Fil" fills the list (status 0, 1 when it cannot be put); any
// other action is refused with status 1.
void PCLSTF(std::string& action, int32_t& status);
const ui::LuCbkTable& PCLSTF_table();

}  // namespace respstat
