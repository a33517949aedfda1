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

// Shows the help-file entries whose keys are among KEYS (case ignored), in
// line mode (MODE 1) or Windows mode (0), one information message per
// entry: 1 when no entry matched or there is no help file, -1 when a shown
// entry held the no-more marker, else 0. The file is read on first use.
int32_t LuHelpShow(int32_t mode, const LuTextVec& keys);

// The help layout, added to the pending message: a banner line with the
// title centred in dashes (a line of dashes without title), a section
// title, and a text line indented by five blanks.
void LuMsgBanner(std::optional<std::string_view> title);
void LuMsgDashTitle(std::string_view title);
void LuMsgIndentLine(std::string_view text);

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
