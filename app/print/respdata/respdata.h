#pragma once
// PRINT of data sets, superelements and response data: the callback of
// the PRINT entries "Superelement" and "Data Set" and of the print dialogs
// of response data (their lists and dialog resets), and the table of
// first-order response variables per wave direction and Froude number.
// The prints that belong to the response-statistics module (overviews,
// data sets, superelements, limits, spectra, second-order variables,
// specific points, workability) are that module's; the print of a single
// spectrum function answers with the not-implemented warning.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/menu/cbktable.h"

namespace print {

// The callback. Status 0 done, 1 refused.
void KDPRIF(std::string& action, int32_t& status);
const ui::LuCbkTable& KDPRIF_table();

// The general-response table "RESVAR": MODE 1 defines and heads it, 2
// prints the values of response variable NAME at DIRECTION (degrees) and
// FROUDE, 3 releases it. STATUS becomes -1 when the page viewer asks to
// stop or MODE is not 1 to 3, and is left unchanged otherwise.
void KDPRRV(int32_t mode, std::string_view name, float direction, float froude, int32_t& status);

}  // namespace print
