#pragma once
// The entries of the callback dispatch that line mode calls. Until the
// dispatch provides them, dispatch_standin.cpp gives weak forms that run
// an item's callbacks by name with its values moved through the exchange
// buffer; the dispatch's own definitions take their place when linked.

#include <cstdint>
#include <string_view>

#include "ui/core/textutil.h"
#include "ui/menu/menuitem.h"

namespace ui {
// The user or the program chose an item (by program 1 in line mode).
int32_t LuItemActivate(int32_t by_program, LuMenuItem* item);
// The item's help callback; -1 when the help said all.
int32_t LuCbkHelp(int32_t by_program, LuMenuItem* item);
// The help callback of a list item for the alternatives matching a text.
int32_t LuCbkHelpList(LuTextArg text, LuMenuItem* item, int32_t count, const LuTextVec& alternatives,
                      int32_t value_type);
}  // namespace ui

namespace frontend {
using ui::LuCbkHelp;
}  // namespace frontend
