#pragma once
// The callback of the start-up dialog of the model database and journal.

#include <cstdint>
#include <string>

#include "ui/menu/cbktable.h"

namespace app {

// The action texts it handles: the update when the dialog is activated at
// start, the accept of its OK button (keys "Prefix", "Model", "Status").
const ui::LuCbkTable& KDINIT_table();

// "Initiate+Upd": nothing to do (status 0). "Initiate+Acc": creates
// ("New") or reopens ("Old") the model database PREFIX + MODEL + ".mod" and
// starts the print devices, the interface-file toolkit and the drawing
// library. Status 0, or 1 after a message naming the step that failed (a
// new database that failed half-way is closed unsaved; an old one is
// closed without its changes). Any other action text: status 1 with the
// illegal-action message.
void KDINIT(std::string& text, int32_t& status);

// The steps of "Initiate+Acc" for a given file and status, for callers
// that have no dialog. Status as KDINIT.
void open_model_database(std::string_view prefix, std::string_view name, bool is_new, int32_t& status);

}  // namespace app
