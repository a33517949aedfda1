#pragma once
// The callback of the start-up dialog of the model database and journal.

#include <cstdint>
#include <string>

#include "ui/menu/cbktable.h"

namespace app {

// The action texts it handles: the update when the dialog is activated at
// start, the accept of its OK button.
const ui::LuCbkTable& KDINIT_table();

// Until the model database is opened at start, this callback accepts the
// dialog and opens no database: status 0 for its two action texts, 1 with
// the illegal-action message for any other.
void KDINIT(std::string& text, int32_t& status);

}  // namespace app
