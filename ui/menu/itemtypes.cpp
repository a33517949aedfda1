// The item types that hold no value of their own: the buttons of a
// FinalButtons item, the registry of dialogs by definition name, and the
// arming of dialog items for graphics picks.

#include <algorithm>

#include "ui/core/msgout.h"
#include "ui/menu/menuitem.h"

namespace ui {

namespace {

using T = LuItemType;

// One row per action, in table order.
struct ButtonRow {
  const char* action;
  const char* label;
  bool accept;     // CbkAcc and Interrupt copied, UpdateList copied, Return
  bool update;     // Init set, CbkUpd copied, ActTxt "+" + action
  bool close;      // Delete set
  bool help;       // CbkHlp and HelpKey copied
  const char* tip;
};

// Labels carry their padding, and the duplicate check in LuFinalButtonsAdd compares them exactly,
// so changing a label here also changes what counts as already present.
constexpr ButtonRow kButtons[] = {
    {"Apply", " Apply ", true, false, false, false, "Accept input data and leave dialog open"},
    {"Cancel", " Cancel ", false, false, true, false, "Cancel input data and close dialog"},
    {"Close", " Close ", false, false, true, false, "Close the dialog"},
    {"OK", "  OK  ", true, false, true, false, "Accept input data and close dialog"},
    {"Update", " Update ", false, true, false, false, "Update the data in the dialog"},
    {"Reset", " Reset ", false, true, false, false, "Reset data in the dialog to default values"},
    {"Help", " Help ", false, false, false, true, "Provide a help message"},
};

bool interface_windows() { return interface_mode() == InterfaceMode::Windows; }

}  // namespace

// Matches the action without regard to case, then appends one push button under fb, filled from fb
// according to the row's switches. An unknown action is reported and gives false; a button already
// there gives true and adds nothing.
bool LuFinalButtonsAdd(LuMenuItem* fb, std::string_view action) {
  const ButtonRow* row = nullptr;
  for (const ButtonRow& r : kButtons)
    if (LuStrEqualNoCase(action, r.action)) row = &r;
  if (!row) {
    LuMsgAdd("Illegal Action label: " + std::string(action) + "   in FinalBtns item\n");
    LuMsgFlush(kClassError, kOwnerBox);
    return false;
  }
  bool has_return = false;
  for (LuMenuItem* c = fb->first_child; c; c = c->next) {
    if (!c->label.empty() && c->label.front() == row->label) return true;
    // Complete only if the loop runs to its end, which the early return above allows because
    // has_return matters only for a new button.
    if (c->return_flag) has_return = true;
  }
  LuMenuItem* b = LuMenuItemNew(T::PushButton, fb);
  LuItemInheritConds(b, fb);
  b->label = {row->label};
  b->no_log = fb->no_log;
  b->tip = row->tip;
  if (row->accept) {
    b->cbk_acc = fb->cbk_acc;
    b->interrupt = fb->interrupt;
    b->update_list = fb->update_list;
    // Only one default button is wanted: with Apply already holding return_flag, a later OK gets
    // the accept callback but not Return.
    if (!has_return) LuMenuItemSetAttrib(b, static_cast<int32_t>(LuAttribute::Return), 1);
    if (fb->init) b->init = 1;
  }
  if (row->update) {
    b->init = 1;
    b->cbk_upd = fb->cbk_upd;
    // Update and Reset share fb's cbk_upd, so the action text, "+Update" or "+Reset", is what
    // tells them apart.
    b->act_txt = std::string("+") + row->action;
  }
  if (row->close) LuMenuItemSetAttrib(b, static_cast<int32_t>(LuAttribute::Delete), 1);
  if (row->help) {
    b->cbk_hlp = fb->cbk_hlp;
    b->help_key = fb->help_key;
  }
  return true;
}

// Entries are keyed by the dialog pointer: naming a dialog again replaces its old name. Null and
// items of other types are ignored.
void LuDialogNameSet(std::string_view name, LuMenuItem* dialog) {
  if (!dialog || dialog->type != T::DialogBox) return;
  auto& dialogs = menuTree().named_dialogs;
  for (LuNamedDialog& d : dialogs) {
    if (d.dialog == dialog) {
      d.name = std::string(name);
      return;
    }
  }
  dialogs.push_back({std::string(name), dialog});
}

// Names are matched exactly, case included. Two dialogs may hold the same name; the one registered
// first is found.
LuMenuItem* LuDialogByName(std::string_view name) {
  for (const LuNamedDialog& d : menuTree().named_dialogs)
    if (d.name == name) return d.dialog;
  return nullptr;
}

// Records the item both in the menu tree and in its enclosing dialog. A null result can also mean
// that the item was armed but has no dialog around it.
LuMenuItem* LuPickArm(LuMenuItem* item) {
  if (!interface_windows() || !item) return nullptr;
  LuMenuTree& t = menuTree();
  t.armed = item;
  t.last_armed = item;
  t.picks_to_command_window = false;
  LuMenuItem* dialog = item->parent ? LuItemDialog(item->parent) : nullptr;
  if (dialog) dialog->armed = item;
  return dialog;
}

// Leaves last_armed untouched, so the tree still knows the latest item armed.
void LuPickDisarm(LuMenuItem* item) {
  if (!interface_windows() || !item) return;
  menuTree().armed = nullptr;
  if (LuMenuItem* dialog = item->parent ? LuItemDialog(item->parent) : nullptr)
    dialog->armed = nullptr;
}

// Keeps the dialog's armed item if it is shown and lies below the given item; otherwise tries to
// move the arming there.
void LuPickArmWithin(LuMenuItem* item) {
  if (!interface_windows() || !item) return;
  LuMenuItem* dialog = LuItemDialog(item);
  if (!dialog) return;
  if (LuMenuItem* armed = dialog->armed) {
    if (!LuItemToShow(armed)) {
      LuPickDisarm(armed);
    } else if (LuItemIsBelow(armed, item)) {
      return;
    }
  }
  LuMenuItem* next = LuItemNextPickable(item);
  // A candidate outside the item's subtree is refused, and a shown item armed elsewhere in the
  // dialog then stays armed.
  if (next && LuItemIsBelow(next, item)) LuPickArm(next);
}

}  // namespace ui
