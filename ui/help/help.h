#pragma once
// The help file and the Help and Debug menus of the interface layer.

#include <cstdint>
#include <functional>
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

// Whether the help in use has an entry with KEY (case ignored).
bool LuHelpHasEntry(std::string_view key);
// Adds to the pending message the first paragraph of text of the first
// entry whose key is among KEYS (the lines up to the first blank one), as
// "?" shows it beside the kind of input; false when there is none.
bool LuHelpSummary(const LuTextVec& keys);
// The help entries written into the built-in menu description, in help-file
// form, ended by a null entry; used when no help file can be opened.
const char* const* LuBuiltinHelp();

// The help layout, added to the pending message: a banner line with the
// title centred in dashes (a line of dashes without title), a section
// title, and a text line indented by five blanks.
void LuMsgBanner(std::optional<std::string_view> title);
void LuMsgDashTitle(std::string_view title);
void LuMsgIndentLine(std::string_view text);

// The Help menu: the MenuBar child labelled "Help" (any case) when it is a
// PullDown, else a new PullDown "Help" (action text "Hlp") at the end.
// Its entries are added, in their order, except those the description
// holds already (by label); Overall only when the MenuBar has help of its
// own. The entries' callbacks are installed with tables of the action
// texts the entries yield. Returns the menu, null when a child of another
// type holds the label (nothing is added then).
LuMenuItem* LuHelpMenuAdd(LuMenuItem* menubar);

// The callbacks of the Help menu's entries (status 0 unless stated).
void HelpOrvelCbk(std::optional<std::string>& action, int32_t& status);
void HelpAboutCbk(std::optional<std::string>& action, int32_t& status);
// The MenuBar's own help; its status is that of the help call.
void HelpOverAllCbk(std::optional<std::string>& action, int32_t& status);
void HelpSupportCbk(std::optional<std::string>& action, int32_t& status);
// By the action text: "+Sta+Run+Acc" starts the status-list program (status
// 1 when none is found), "+Sta+Web+Acc" and "+Man+Web+Acc" open the status
// list and the user manual of the program in the web browser.
void LuHelpStatusCbk(std::optional<std::string>& action, int32_t& status);
void HelpCIFCbk(std::optional<std::string>& action, int32_t& status);
void HelpLineCommCbk(std::optional<std::string>& action, int32_t& status);
void HelpLineDefCbk(std::optional<std::string>& action, int32_t& status);
void HelpLineSelCbk(std::optional<std::string>& action, int32_t& status);
void HelpLineOtherCbk(std::optional<std::string>& action, int32_t& status);
void HelpProgOverCbk(std::optional<std::string>& action, int32_t& status);
void HelpProgExprCbk(std::optional<std::string>& action, int32_t& status);
void HelpProgBuiltinCbk(std::optional<std::string>& action, int32_t& status);
void HelpProgVarCbk(std::optional<std::string>& action, int32_t& status);
// The line-mode selection help, added to the pending message (not
// flushed); without WITH_WILDCARDS the wildcard section is left out.
void LuHelpLineSelText(bool with_wildcards);

// How a web address is opened (the operating system's "open" action by
// default): 0 when it was. Replaceable in tests.
void set_help_url_opener(std::function<int32_t(std::string_view url)> opener);
// The programming mode's lists for the help texts: 0 constants, 1
// functions, 2 procedures, 3 variables (added to the pending message).
void set_prog_help_list(std::function<void(int32_t selector)> list);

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
