// The main window's menus: the menu bar, its pull-down menus and their
// entries (menu buttons, push buttons, separators). Entries exist only
// while their items are to be shown: show inserts a missing entry at its
// position, hide deletes it, so the menus follow the application's states.

#include "frontend/line/linemode.h"
#include "frontend/win/wiwidgets.h"
#include "ui/menu/dispatch.h"

namespace frontend {

using namespace platform::win;
using T = ui::LuItemType;

namespace {

bool is_entry_type(T t) {
  return t == T::MenuButton || t == T::PushButton || t == T::PullDown || t == T::Separator ||
         t == T::ToggleButton;
}

// Whether the type may stand in the menu of its parent.
bool fits_parent(const LuMenuItem* item) {
  const LuMenuItem* p = item->parent;
  if (!p) return false;
  if (p->type == T::PullDown)
    return item->type == T::MenuButton || item->type == T::PushButton || item->type == T::PullDown ||
           item->type == T::Separator;
  if (p->type == T::MenuBar)
    return item->type == T::MenuButton || item->type == T::PushButton || item->type == T::PullDown;
  return false;
}

std::string display_label(const LuMenuItem* item) { return ui::LuItemLabelText(item).value_or("?Label?"); }

void hide_first_child(LuMenuItem* item) {
  LuMenuItem* c = item->first_child;
  if (!c) return;
  if (c->type == T::DialogBox) WiDialogHide(c);
  else if (c->ops.hide) c->ops.hide(c);
}

void set_enabled(LuMenuItem* item) {
  const HMENU menu = WiParentMenu(item);
  const bool sensitive = ui::LuItemSensitive(item) != 0;
  EnableMenuItem(menu, static_cast<UINT>(WiMenuPosition(item)), MF_BYPOSITION | (sensitive ? MF_ENABLED : MF_GRAYED));
  if (item->parent && item->parent->type == T::MenuBar) DrawMenuBar(wiMainState().main);
}

}  // namespace

bool WiInMenu(const LuMenuItem* item) {
  return item && item->parent && (item->parent->type == T::PullDown || item->parent->type == T::MenuBar);
}

HMENU WiParentMenu(const LuMenuItem* item) {
  if (!WiInMenu(item)) return 0;
  return static_cast<HMENU>(item->parent->window);
}

int WiMenuPosition(const LuMenuItem* item) {
  int pos = 0;
  for (const LuMenuItem* c = item->parent ? item->parent->first_child : nullptr; c && c != item; c = c->next)
    if (is_entry_type(c->type) && c->window) ++pos;
  return pos;
}

void WiMenuBarCreate(LuMenuItem* item) {
  if (!item->window) item->window = CreateMenu();
  ui::LuItemCreateChildren(item);
}

void WiMenuBarShow(LuMenuItem* item) {
  if (!ui::LuItemToShow(item)) return;
  ui::LuItemShowChildren(item);
  DrawMenuBar(wiMainState().main);
}

void WiPullDownCreate(LuMenuItem* item) {
  if (item->window || !ui::LuItemToShow(item)) return;
  const HMENU parent = WiParentMenu(item);
  if (!parent) return;
  const HMENU popup = CreatePopupMenu();
  AppendMenu(parent, MF_POPUP, static_cast<std::uintptr_t>(popup), display_label(item));
  item->window = popup;
}

void WiPullDownOpen(LuMenuItem* item) {
  if (ui::LuItemActivate(0, item) != 0) return;
  for (LuMenuItem* c = item->first_child; c; c = c->next)
    if (!c->window && ui::LuItemToShow(c) && c->ops.create) c->ops.create(c);
  for (LuMenuItem* c = item->first_child; c; c = c->next)
    if (c->type != T::DialogBox && c->ops.show) c->ops.show(c);
}

void WiPullDownShow(LuMenuItem* item) {
  if (!item->window) {
    if (ui::LuItemToShow(item)) WiMenuEntryInsert(item);
    return;
  }
  if (!ui::LuItemToShow(item)) {
    WiPullDownHide(item);
    return;
  }
  ui::LuItemShowChildren(item);
  set_enabled(item);
}

void WiPullDownHide(LuMenuItem* item) {
  ui::LuItemHideChildren(item);
  if (!item->window) return;
  if (const HMENU parent = WiParentMenu(item)) DeleteMenu(parent, static_cast<UINT>(WiMenuPosition(item)), MF_BYPOSITION);
  item->window = 0;
}

void WiMenuButtonCreate(LuMenuItem* item) {
  if (item->window || !ui::LuItemToShow(item)) return;
  const HMENU menu = WiParentMenu(item);
  if (!menu) return;
  const int id = WiNextControlNumber();
  AppendMenu(menu, MF_STRING, static_cast<std::uintptr_t>(id), display_label(item));
  item->window = id;
}

void WiSeparatorCreate(LuMenuItem* item) {
  if (item->window || ui::LuItemDialog(item)) return;
  const HMENU menu = WiParentMenu(item);
  if (!menu) return;
  const int id = WiNextControlNumber();
  AppendMenu(menu, MF_SEPARATOR, static_cast<std::uintptr_t>(id), "");
  item->window = id;
}

void WiSeparatorShow(LuMenuItem* item) {
  if (WiInMenu(item)) WiMenuEntryShow(item);
}

void WiSeparatorHide(LuMenuItem* item) {
  if (WiInMenu(item)) WiMenuEntryHide(item);
}

void WiMenuEntryInsert(LuMenuItem* item) {
  if (item->window || !ui::LuItemToShow(item) || !fits_parent(item)) return;
  const HMENU menu = WiParentMenu(item);
  if (!menu) return;
  const int pos = WiMenuPosition(item);
  const bool last = pos >= GetMenuItemCount(menu);
  const UINT where = last ? static_cast<UINT>(-1) : static_cast<UINT>(pos);
  if (item->type == T::PullDown) {
    const HMENU popup = CreatePopupMenu();
    InsertMenu(menu, where, MF_BYPOSITION | MF_POPUP, static_cast<std::uintptr_t>(popup), display_label(item));
    item->window = popup;
    return;
  }
  const int id = WiNextControlNumber();
  const UINT kind = item->type == T::Separator ? MF_SEPARATOR : MF_STRING;
  InsertMenu(menu, where, MF_BYPOSITION | kind, static_cast<std::uintptr_t>(id),
             item->type == T::Separator ? std::string() : display_label(item));
  item->window = id;
}

void WiMenuEntryShow(LuMenuItem* item) {
  if (!item->window) {
    if (ui::LuItemToShow(item)) WiMenuEntryInsert(item);
    if (!item->window) return;
  }
  if (!ui::LuItemToShow(item)) {
    WiMenuEntryHide(item);
    return;
  }
  set_enabled(item);
  if (!ui::LuItemSensitive(item)) hide_first_child(item);
}

void WiMenuEntryHide(LuMenuItem* item) {
  if (item->window) {
    if (const HMENU menu = WiParentMenu(item)) DeleteMenu(menu, static_cast<UINT>(WiMenuPosition(item)), MF_BYPOSITION);
    item->window = 0;
  }
  LuMenuItem* c = item->first_child;
  if (c && !(ui::LuItemToShow(c) && ui::LuItemSensitive(c))) hide_first_child(item);
}

void WiMenuButtonCommand(LuMenuItem* item) {
  if (ui::LuItemActivate(0, item) != 0) return;
  if (item->exit) LuExit();
  if (LuMenuItem* c = item->first_child; c && c->type == T::DialogBox) WiOpenDialog(c);
}

}  // namespace frontend
