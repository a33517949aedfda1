#pragma once
// The help file and the Help and Debug menus of the interface layer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/menu/cbktable.h"
#include "ui/menu/menuitem.h"

namespace ui {

// Sets the help file once: 2 when one is already set (nothing changes);
// else the first of NAME, "/orvel/etc/" + NAME and "/usr/users/orvel/etc/"
// + NAME that exists is taken (1), or none exists (0).
int32_t LuHelpFileSet(std::string_view name);
// The help file in use, absent when none is set.
const std::optional<std::string>& LuHelpFile();

// The Help menu: the MenuBar child labelled "Help" (any case) when it is a
// PullDown, else a new PullDown "Help" (action text "Hlp") at the end.
// Returns the menu, null when a child of another type holds the label.
LuMenuItem* LuHelpMenuAdd(LuMenuItem* menubar);

// The Debug menu: the first MenuBar child whose first label is "Debug"
// (case ignored), when it is a PullDown.
void LuDebugMenuFind(LuMenuItem* menubar);
LuMenuItem* LuDebugMenu();
// Interface-layer callbacks of the Debug menu and its dialog, with the
// tables of the action texts and keys they handle.
const LuCbkTable& LuDebugVisTable();
const LuCbkTable& LuDebugCbkTable();
void LuDebugVisCbk(std::optional<std::string>& action, int32_t& status);
void LuDebugCbkCbk(std::optional<std::string>& action, int32_t& status);

}  // namespace ui
