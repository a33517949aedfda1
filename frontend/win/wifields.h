#pragma once
// The field widgets (Label, InputField, TextEdit) and the choice widgets
// (OptionMenu, OptionButton, RadioBox, RadioButton, ToggleButton): their
// operations, handlers and the rules they are built from.

#include <string>
#include <string_view>

#include "frontend/win/winfront.h"

namespace frontend {

// Label
// In the start-up dialog, the status that the prefix and name now in its
// fields give: Old when they name a file of its type, else New.
void WiStartupStatusFollowsName();
void WiLabelItemCreate(LuMenuItem* item);
void WiLabelItemShow(LuMenuItem* item);
void WiLabelItemHide(LuMenuItem* item);
void WiLabelItemRefresh(LuMenuItem* item);

// TextEdit and InputField edit styles: ES_AUTOHSCROLL when the visible
// width is smaller than the longest line, ES_UPPERCASE with UpperCase.
pw::DWORD WiEditStyle(int width, int length, bool upper);
// The pixel height of a text box of `rows` lines.
int WiTextEditHeight(int rows);
// The lines of a text box's text: split at CR LF, CR or LF; an empty line
// is absent; a break that ends the text starts no further line, so what
// refresh writes reads back as the same lines.
ui::LuTextVec WiTextEditLines(std::string_view text);
std::string WiTextEditJoin(const ui::LuTextVec& lines);
void WiTextEditCreate(LuMenuItem* item);
void WiTextEditShow(LuMenuItem* item);
void WiTextEditHide(LuMenuItem* item);
void WiTextEditRead(LuMenuItem* item);
void WiTextEditRefresh(LuMenuItem* item);
void WiTextEditFocusCbk(LuMenuItem* item);

// InputField
std::string WiFieldInitialText(const LuMenuItem* field);
void WiFieldCreate(LuMenuItem* field);
void WiFieldShow(LuMenuItem* field);
void WiFieldHide(LuMenuItem* field);
void WiFieldRead(LuMenuItem* field);
void WiFieldRefresh(LuMenuItem* field);
void WiFieldEventCbk(LuMenuItem* field);
void WiFieldCommit(LuMenuItem* field, bool focus_lost);
void WiFieldBrowseCbk(LuMenuItem* button);
void WiFieldHelp(LuMenuItem* field);
LuMenuItem* WiFieldBrowseButton(LuMenuItem* field);
LuMenuItem* WiFieldDirectoryField(LuMenuItem* field);

// A path split at its last "/" or "\": the folder (with that separator),
// the file name and the name without its extension.
struct WiPathParts {
  std::string folder, name, stem;
};
WiPathParts WiSplitPath(std::string_view path);
// The chooser's filter from a file field's Type list: a first word OLD
// (any case) asks for an existing file; then pairs of pattern and
// description; a first pattern "*.x" to "*.xxx" gives the default extension.
struct WiBrowseFilter {
  bool must_exist = false;
  std::string filter;
  std::string extension;
};
WiBrowseFilter WiFieldBrowseFilter(const ui::LuTextVec& type, bool upper);
// A chosen path whose folder is the working directory, as its bare name.
std::string WiBareInWorkingDirectory(std::string_view chosen, const std::string& working);

// OptionMenu and OptionButton
void WiOptionMenuCreate(LuMenuItem* item);
void WiOptionMenuShow(LuMenuItem* item);
void WiOptionMenuHide(LuMenuItem* item);
void WiOptionMenuRead(LuMenuItem* item);
void WiOptionMenuRefresh(LuMenuItem* item);
void WiOptionMenuSelectCbk(LuMenuItem* item);
void WiOptionChoose(LuMenuItem* button);
void WiOptionButtonShow(LuMenuItem* item);
void WiOptionButtonHide(LuMenuItem* item);
// Whether the menu's lines are rebuilt at every refresh.
bool WiOptionMenuRefills(const LuMenuItem* item);
// The lines the menu shows now.
const std::vector<std::string>& WiOptionMenuLines(const LuMenuItem* item);

// RadioBox and RadioButton
void WiRadioBoxCreate(LuMenuItem* item);
void WiRadioBoxShow(LuMenuItem* item);
void WiRadioBoxHide(LuMenuItem* item);
void WiRadioBoxRead(LuMenuItem* item);
void WiRadioBoxRefresh(LuMenuItem* item);
void WiRadioButtonCreate(LuMenuItem* item);
void WiRadioButtonShow(LuMenuItem* item);
void WiRadioButtonHide(LuMenuItem* item);
void WiRadioButtonClick(LuMenuItem* item);
// The row of the n-th radio button (from 0) of a box whose buttons start at row y.
double WiRadioRow(double y, int n);

// ToggleButton
void WiToggleCreate(LuMenuItem* item);
void WiToggleShow(LuMenuItem* item);
void WiToggleHide(LuMenuItem* item);
void WiToggleRead(LuMenuItem* item);
void WiToggleRefresh(LuMenuItem* item);
void WiToggleClick(LuMenuItem* item);
// The command number of a toggle of a menu comes to this handler.
void WiToggleMenuCommand(LuMenuItem* item);

}  // namespace frontend
