#pragma once
// The dialog widgets of the list items (the list-box control with its mask,
// ListBox, MListBox, PFListBox, Matrix) and of the items that start
// commands and organise dialogs (menu bar, pull-downs, menu entries, push
// buttons, Selection, FinalButtons, AttDialogBox): their operations, event
// handlers and built-in help texts.

#include <initializer_list>
#include <string>
#include <vector>

#include "frontend/win/winfront.h"

namespace frontend {

// ---------------------------------------------------------------------------
// Slots. Each installer puts the Windows operations of its types into the
// item's slots (read, refresh, list changed, create, show, hide) and says
// whether the type was one of its own.
bool WiListWidgetsInstall(LuMenuItem* item);
bool WiMatrixInstall(LuMenuItem* item);
bool WiMenuWidgetsInstall(LuMenuItem* item);
// Every family's over the tree below `root`.
void WiListAndMenuWidgetsInstall(LuMenuItem* root);
// The built-in help texts of these widgets, and the opener of AttDialogBox.
bool WiListAndMenuHelpText(LuMenuItem* item);
bool WiAttDialogOpener(LuMenuItem* item);

// The operations of the InputFields that the list widgets make for
// themselves (Mask field, Matrix column fields, PFListBox value field),
// which lie outside the tree walk of the slots.
void WiSubFieldPrepare(LuMenuItem* field);
// The input-error flag that a field's read sets when it refuses a value.
bool& WiInputErrorFlag();

// ---------------------------------------------------------------------------
// List-box control with mask

void WiListBoxCreate(LuMenuItem* item);
void WiListBoxShow(LuMenuItem* item);
void WiListBoxHide(LuMenuItem* item);
void WiListBoxRead(LuMenuItem* item);
void WiListBoxFill(LuMenuItem* item);
void WiListMaskCbk(LuMenuItem* mask);
void WiListHelpCbk(LuMenuItem* item);
void WiListMaskHelp();
// Help lines: each after five blanks with a line feed; an empty one is a
// bare line feed.
void WiHelpLines(std::initializer_list<const char*> lines);
// A column's text without its trailing blanks; an all-blank text keeps one.
ui::LuText WiColumnText(const ui::LuText& text);
// The lines of the item's list record (the lines the control is filled from).
ui::LuTextVec& WiListLines(LuMenuItem* item);
// Rows of the box: Height, 6 when none.
int WiListRows(const LuMenuItem* item);
// The top line that shows line L of n lines in a box of `height` rows; -1
// when nothing is to be done.
int WiListTopFor(int line, int height, int n);
void WiListBoxScroll(LuMenuItem* item, int line);

// ListBox
void WiListBoxItemCreate(LuMenuItem* item);
void WiListBoxItemShow(LuMenuItem* item);
void WiListBoxItemHide(LuMenuItem* item);
void WiListBoxItemRead(LuMenuItem* item);
void WiListBoxItemListChanged(LuMenuItem* item);
void WiListBoxItemRefresh(LuMenuItem* item);
void WiListBoxSelectCbk(LuMenuItem* item);
void WiListBoxDblClickCbk(LuMenuItem* item);
void WiListBoxItemHelp(LuMenuItem* item);

// MListBox
void WiMListBoxCreate(LuMenuItem* item);
void WiMListBoxShow(LuMenuItem* item);
void WiMListBoxHide(LuMenuItem* item);
void WiMListBoxListChanged(LuMenuItem* item);
void WiMListBoxRefresh(LuMenuItem* item);
void WiMListBoxMark(LuMenuItem* item);
void WiMListBoxSelectCbk(LuMenuItem* item);
void WiMListBoxDblClickCbk(LuMenuItem* item);
void WiMListBoxHelp(LuMenuItem* item);

// PFListBox
void WiPFListBoxCreate(LuMenuItem* item);
void WiPFListBoxShow(LuMenuItem* item);
void WiPFListBoxHide(LuMenuItem* item);
void WiPFListBoxRead(LuMenuItem* item);
void WiPFListBoxRefresh(LuMenuItem* item);
void WiPFListBoxBuildLines(LuMenuItem* item);
void WiPFListSelectCbk(LuMenuItem* item);
void WiPFListDblClickCbk(LuMenuItem* item);
void WiPFListFieldFocusCbk(LuMenuItem* field);
void WiPFListFieldReturnCbk(LuMenuItem* field);
void WiPFListBoxHelp(LuMenuItem* item);
// The two column widths of the PFListBox lines.
struct WiPFColumns {
  int prompt = 6, value = 6;
};
WiPFColumns WiPFListColumns(const LuMenuItem* item);

// ---------------------------------------------------------------------------
// Matrix

void WiMatrixCreate(LuMenuItem* item);
void WiMatrixShow(LuMenuItem* item);
void WiMatrixHide(LuMenuItem* item);
void WiMatrixRead(LuMenuItem* item);
void WiMatrixRefresh(LuMenuItem* item);
void WiMatrixSelectCbk(LuMenuItem* item);
void WiMatrixDblClickCbk(LuMenuItem* item);
void WiMatrixFieldFocusCbk(LuMenuItem* field);
void WiMatrixFieldReturnCbk(LuMenuItem* field);
void WiMatrixIncludeCbk(LuMenuItem* button);
void WiMatrixExcludeCbk(LuMenuItem* button);
void WiMatrixOverwriteCbk(LuMenuItem* button);
void WiMatrixInsertCbk(LuMenuItem* button);
void WiMatrixClearCbk(LuMenuItem* button);
void WiMatrixAddRow(LuMenuItem* matrix);
void WiMatrixOverwriteRow(LuMenuItem* matrix);
void WiMatrixHelp(LuMenuItem* matrix);
// The Windows-side state of a Matrix.
struct WiMatrixState {
  std::vector<int> widths;            // column widths in characters
  std::vector<LuMenuItem*> buttons;   // Include, Exclude, Overwrite, Insert before, Clear, Help
  int last_button_action = 2;         // 2 include, 3 insert before, 5 overwrite
  bool line_mode_changed = true;      // line-mode input changed the columns
  bool moving_focus = false;
};
WiMatrixState& WiMatrixStateOf(const LuMenuItem* matrix);

// ---------------------------------------------------------------------------
// Menus, push buttons, selections, button rows, attached dialog boxes

void WiMenuBarCreate(LuMenuItem* item);
void WiMenuBarShow(LuMenuItem* item);
void WiPullDownCreate(LuMenuItem* item);
void WiPullDownShow(LuMenuItem* item);
void WiPullDownHide(LuMenuItem* item);
void WiPullDownOpen(LuMenuItem* item);
void WiMenuButtonCreate(LuMenuItem* item);
void WiMenuEntryShow(LuMenuItem* item);
void WiMenuEntryHide(LuMenuItem* item);
void WiMenuEntryInsert(LuMenuItem* item);
void WiSeparatorCreate(LuMenuItem* item);
void WiSeparatorShow(LuMenuItem* item);
void WiSeparatorHide(LuMenuItem* item);
void WiMenuButtonCommand(LuMenuItem* item);
// The menu that holds the entry of an item (its parent's menu), 0 when none.
pw::HMENU WiParentMenu(const LuMenuItem* item);
// The entry's position: the number of earlier siblings that have an entry.
int WiMenuPosition(const LuMenuItem* item);
// Whether an item's entry lives in a menu (under the MenuBar or a PullDown).
bool WiInMenu(const LuMenuItem* item);

void WiPushButtonCreate(LuMenuItem* item);
void WiPushButtonShow(LuMenuItem* item);
void WiPushButtonHide(LuMenuItem* item);
void WiPushButtonClick(LuMenuItem* item);
void WiPushButtonDraw(LuMenuItem* item);
void WiCreateChildren(LuMenuItem* item);
void WiToolBarShow(LuMenuItem* item);
void WiSelectionCreate(LuMenuItem* item);
void WiSelectionShow(LuMenuItem* item);
void WiSelectionHide(LuMenuItem* item);
void WiSelectionActionCbk(LuMenuItem* button);
void WiSelectionHelp(LuMenuItem* item);
LuMenuItem* WiSelectionHelpButton(const LuMenuItem* selection);
bool WiSelectionChanged(const LuMenuItem* selection);
void WiFinalButtonsCreate(LuMenuItem* item);
void WiFinalButtonsShow(LuMenuItem* item);
void WiFinalButtonsHide(LuMenuItem* item);
void WiAttDialogCreate(LuMenuItem* item);
void WiAttDialogShow(LuMenuItem* item);
void WiAttDialogHide(LuMenuItem* item);
void WiAttDialogOpen(LuMenuItem* item);

// The default push button and the point-and-click help.
void WiButtonMakeDefault(LuMenuItem* button);
void WiDefaultButtonEnable(LuMenuItem* item, bool on);
void WiPressDefaultButton(LuMenuItem* item);
void WiItemHelp(LuMenuItem* item);
// Makes an enclosing Transparent radio button that is not chosen the chosen
// one of its RadioBox.
void WiChooseTransparentParent(LuMenuItem* item);

}  // namespace frontend
