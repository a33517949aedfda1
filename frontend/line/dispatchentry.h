#pragma once
// The entries of the callback dispatch that line mode calls.

#include "ui/menu/dispatch.h"

namespace frontend {
using ui::LuCbkHelp;
}  // namespace frontend
