#pragma once
// The Print dialog of the Set menu: the print destination (screen, print
// file or semicolon file), the page orientation, the page lengths and the
// print file's prefix and name. Accepting switches the print device at once.

#include <cstdint>
#include <string>

#include "ui/menu/cbktable.h"

namespace app {

// For the run: the destination for which a print file is set up (0: none).
struct PrintSetupState {
  int32_t setup = 0;
};
PrintSetupState& printSetupState();

void DACSPR(std::string& action, int32_t& status);
const ui::LuCbkTable& DACSPR_table();

}  // namespace app
