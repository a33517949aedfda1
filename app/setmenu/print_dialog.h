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

// At the opening of a model database: a print destination of file or
// semicolon file gets the print file of its stored prefix and name (and
// its page) again; one that cannot be opened is reported and the prints go
// to the screen.
void restore_print_file();

void DACSPR(std::string& action, int32_t& status);
const ui::LuCbkTable& DACSPR_table();

}  // namespace app
