// Menus: bars and popups, entries appended, inserted and deleted by position
// or by command, separators, grey and check marks.

#include "platform/win/internal.h"

namespace platform::win {

using namespace detail;

namespace {

// Finds a menu by handle; an unknown handle, 0 included unless registered, also sets last_error,
// so callers just return their failure value.
Menu* menu_of(HMENU m) {
  auto& ms = state().menus;
  auto it = ms.find(m);
  if (it == ms.end()) {
    state().last_error = ERROR_INVALID_MENU_HANDLE;
    return nullptr;
  }
  return &it->second;
}

// The entry that `item` names (by position or by command, searching popups);
// the menu that holds it in `owner`.
Menu::Item* locate(HMENU menu, UINT item, UINT flags, Menu** owner, int* pos) {
  Menu* m = menu_of(menu);
  if (!m) return nullptr;
  // By position only this menu's own entries count, and no submenu is entered. Without the flag,
  // `item` is a command id.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    if (pos) *pos = static_cast<int>(item);
    return &m->items[item];
  }
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    Menu::Item& it = m->items[i];
    // Submenu entries and separators never match a command id. The first match wins, and owner and
    // pos are written only on success.
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
      if (owner) *owner = m;
      if (pos) *pos = static_cast<int>(i);
      return &it;
    }
    // A submenu is searched where it stands, before the entries after it.
    if (it.flags & MF_POPUP)
      if (Menu::Item* sub = locate(it.popup, item, flags, owner, pos)) return sub;
  }
  return nullptr;
}

// Only a menu attached by SetMenu has a window to repaint. After a change inside a submenu,
// callers therefore pass the menu named in the call, not the one holding the entry.
void menu_changed(Menu* m) {
  if (m && m->window) mark_dirty(m->window);
}

Menu::Item make_item(UINT flags, std::uintptr_t idOrPopup, std::string_view text) {
  Menu::Item it;
  // Lookup bits such as MF_BYPOSITION are dropped here; only the entry's kind and state are
  // stored.
  it.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
  if (flags & MF_POPUP)
    it.popup = static_cast<HMENU>(idOrPopup);
  else
    it.id = static_cast<UINT>(idOrPopup);
  if (!(flags & MF_SEPARATOR)) it.text = std::string(text);
  return it;
}

// A submenu entry must name a registered menu; other entries pass unchecked.
bool valid_popup(UINT flags, std::uintptr_t idOrPopup) {
  if (!(flags & MF_POPUP)) return true;
  auto& ms = state().menus;
  return ms.count(static_cast<HMENU>(idOrPopup)) != 0;
}

}  // namespace

HMENU CreateMenu() {
  const HMENU h = new_handle();
  state().menus[h] = Menu{};
  return h;
}

HMENU CreatePopupMenu() {
  const HMENU h = new_handle();
  Menu m;
  m.popup = true;
  state().menus[h] = m;
  return h;
}

BOOL DestroyMenu(HMENU menu) {
  Menu* m = menu_of(menu);
  if (!m) return FALSE;
  // The submenu handles are copied out first, because erasing the menu destroys its entries and
  // leaves `m` dangling.
  std::vector<HMENU> subs;
  for (const auto& it : m->items)
    if (it.flags & MF_POPUP) subs.push_back(it.popup);
  if (m->window)
    if (Window* w = peek_window(m->window)) w->menu = 0;
  // Erased before the recursion, so a menu reachable from itself is already gone when met again.
  // The count check below likewise skips a popup listed twice.
  state().menus.erase(menu);
  for (HMENU s : subs)
    if (state().menus.count(s)) DestroyMenu(s);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return state().menus.count(menu) ? TRUE : FALSE; }

BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, std::string_view text) {
  Menu* m = menu_of(menu);
  if (!m || !valid_popup(flags, idOrPopup)) return FALSE;
  m->items.push_back(make_item(flags, idOrPopup, text));
  menu_changed(m);
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t idOrPopup,
                std::string_view text) {
  Menu* m = menu_of(menu);
  if (!m || !valid_popup(flags, idOrPopup)) return FALSE;
  // The end is the default place: with 3 entries, position 1 inserts before the second, while
  // position 7 appends.
  std::size_t at = m->items.size();
  Menu* owner = m;
  if (flags & MF_BYPOSITION) {
    if (position < m->items.size()) at = position;
  } else {
    int pos = 0;
    // The new entry goes before the one with that command, in whichever submenu holds it; an
    // unknown command appends to `menu` itself.
    if (locate(menu, position, MF_BYCOMMAND, &owner, &pos)) at = static_cast<std::size_t>(pos);
    else owner = m;
  }
  owner->items.insert(owner->items.begin() + static_cast<long>(at), make_item(flags, idOrPopup, text));
  menu_changed(m);
  return TRUE;
}

// `flags` serves twice, to find the entry and as its new state, so a check mark not passed again
// is lost. A submenu that gets replaced is not destroyed.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t idOrPopup,
                std::string_view text) {
  Menu::Item* it = locate(menu, position, flags, nullptr, nullptr);
  if (!it || !valid_popup(flags, idOrPopup)) return FALSE;
  *it = make_item(flags, idOrPopup, text);
  menu_changed(menu_of(menu));
  return TRUE;
}

// Only detaches the entry: a submenu it held stays alive under its handle, unlike with DeleteMenu.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  Menu* owner = nullptr;
  int pos = 0;
  if (!locate(menu, position, flags, &owner, &pos)) return FALSE;
  owner->items.erase(owner->items.begin() + pos);
  menu_changed(menu_of(menu));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  Menu* owner = nullptr;
  int pos = 0;
  Menu::Item* it = locate(menu, position, flags, &owner, &pos);
  if (!it) return FALSE;
  // Read before the erase, after which `it` no longer points to this entry.
  const HMENU sub = (it->flags & MF_POPUP) ? it->popup : 0;
  owner->items.erase(owner->items.begin() + pos);
  // The IsMenu test keeps an already destroyed submenu from setting last_error.
  if (sub && IsMenu(sub)) DestroyMenu(sub);
  menu_changed(menu_of(menu));
  return TRUE;
}

// Returns the previous grey and disabled bits, 0 for an enabled entry, or -1 when none is found.
// Passing neither bit enables it.
int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  Menu::Item* it = locate(menu, item, flags, nullptr, nullptr);
  if (!it) return -1;
  const int old = static_cast<int>(it->flags & (MF_GRAYED | MF_DISABLED));
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  menu_changed(menu_of(menu));
  return old;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  Menu::Item* it = locate(menu, item, flags, nullptr, nullptr);
  if (!it) return static_cast<DWORD>(-1);
  const DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  menu_changed(menu_of(menu));
  return old;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = menu_of(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = menu_of(menu);
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size())
    return static_cast<UINT>(-1);
  const Menu::Item& it = m->items[static_cast<std::size_t>(position)];
  // A submenu entry has no command, so it gives the same -1 as a bad position.
  return (it.flags & MF_POPUP) ? static_cast<UINT>(-1) : it.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Menu::Item* it = locate(menu, item, flags, nullptr, nullptr);
  if (!it) return MF_ERROR;
  if (it->flags & MF_POPUP) {
    const int n = GetMenuItemCount(it->popup);
    // The low byte keeps the flags and the next bits hold the submenu's entry count: three entries
    // with only MF_POPUP (0x10) set give 0x310. A destroyed submenu counts as 0.
    return (it->flags & 0xFF) | (static_cast<UINT>(n < 0 ? 0 : n) << 8);
  }
  return it->flags;
}

std::string GetMenuString(HMENU menu, UINT item, UINT flags) {
  Menu::Item* it = locate(menu, item, flags, nullptr, nullptr);
  return it ? it->text : std::string();
}

// 0 means a bad position or an entry without a submenu; menu_bar_open then posts the entry's
// command instead of opening a popup.
HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = menu_of(menu);
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return 0;
  const Menu::Item& it = m->items[static_cast<std::size_t>(position)];
  return (it.flags & MF_POPUP) ? it.popup : 0;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = find(hwnd);
  if (!w || (w->style & WS_CHILD)) return FALSE;
  if (menu && !menu_of(menu)) return FALSE;
  // The old menu is unlinked but not destroyed. This comes before the new link is set, so setting
  // the same menu again leaves it attached.
  if (w->menu)
    if (Menu* old = menu_of(w->menu)) old->window = 0;
  // The window keeps its rectangle; its client area loses or gains the bar.
  const int rows_before = menu_bar_rows(*w);
  w->menu = menu;
  if (menu) menu_of(menu)->window = hwnd;
  // WM_SIZE goes out only if the number of bar rows differs, as swapping bars of equal height
  // leaves the client area alone.
  if (menu_bar_rows(*w) != rows_before) {
    RECT c;
    GetClientRect(hwnd, &c);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
  }
  mark_dirty(hwnd);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  Window* w = find(hwnd);
  return w && !(w->style & WS_CHILD) ? w->menu : 0;
}

BOOL DrawMenuBar(HWND hwnd) {
  Window* w = find(hwnd);
  if (!w) return FALSE;
  // Entries added or renamed may take the bar to another number of rows:
  // the client area changes with it.
  const int rows = menu_bar_rows(*w);
  if (rows != w->menu_rows) {
    // A stored count of 0 is only recorded, without a message: 0 to 1 row is silent, 1 to 2 sends
    // WM_SIZE.
    const bool told = w->menu_rows != 0;
    // Stored before the message is sent, so a WM_SIZE handler that calls DrawMenuBar finds the
    // count up to date and does not set off another round.
    w->menu_rows = rows;
    if (told) {
      RECT c;
      GetClientRect(hwnd, &c);
      SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    }
  }
  mark_dirty(hwnd);
  return TRUE;
}

}  // namespace platform::win
