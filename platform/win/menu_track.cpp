// Menus in use: a press on a menu bar entry opens its popup as a window of
// its own (the owner hears WM_INITMENU and WM_INITMENUPOPUP first); a press
// on an entry chooses it (WM_COMMAND to the owner) or opens its submenu; a
// press elsewhere or Escape closes the menus.

#include <algorithm>
#include <array>
#include <functional>

#include "platform/win/internal.h"

namespace platform::win {

using namespace detail;

namespace {

struct PopupState {
  HMENU menu = 0;
  HWND owner = 0;
  HWND parent_popup = 0;
  HWND child_popup = 0;
  int hot = -1;
};

std::map<HWND, PopupState>& popups() {
  static std::map<HWND, PopupState> p;
  return p;
}

constexpr int kItemH = 18, kSepH = 7, kPad = 20;

int item_height(const Menu::Item& it) { return (it.flags & MF_SEPARATOR) ? kSepH : kItemH; }

std::string plain(const std::string& t) {
  std::string r;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size()) ++i;
    r += t[i];
  }
  return r;
}

Menu* menu_of(HMENU m) {
  auto it = state().menus.find(m);
  return it == state().menus.end() ? nullptr : &it->second;
}

char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool mnemonic_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The entry of a menu whose mnemonic is the key `vk` (a letter or digit), -1 for none.
int entry_of_mnemonic(HMENU menu, UINT vk) {
  Menu* m = menu_of(menu);
  if (!m) return -1;
  const std::vector<int> at = menu_mnemonics(menu);
  for (std::size_t i = 0; i < m->items.size() && i < at.size(); ++i) {
    if (at[i] < 0 || (m->items[i].flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED))) continue;
    const std::string t = plain(m->items[i].text);
    if (static_cast<UINT>(upper_ascii(t[static_cast<std::size_t>(at[i])])) == vk) return static_cast<int>(i);
  }
  return -1;
}

void close_from(HWND popup) {
  auto& ps = popups();
  auto it = ps.find(popup);
  if (it == ps.end()) return;
  const HWND child = it->second.child_popup;
  const HWND parent = it->second.parent_popup;
  const HWND owner = it->second.owner;
  ps.erase(it);
  if (!parent && IsWindow(owner)) mark_dirty(owner);
  if (child) close_from(child);
  if (parent)
    if (auto p = ps.find(parent); p != ps.end()) p->second.child_popup = 0;
  if (GetCapture() == popup) ReleaseCapture();
  DestroyWindow(popup);
  if (parent && IsWindow(parent)) SetCapture(parent);
}

void close_all(HWND popup) {
  HWND root = popup;
  while (true) {
    auto it = popups().find(root);
    if (it == popups().end() || !it->second.parent_popup) break;
    root = it->second.parent_popup;
  }
  close_from(root);
}

int item_at(HWND popup, int y) {
  auto it = popups().find(popup);
  if (it == popups().end()) return -1;
  Menu* m = menu_of(it->second.menu);
  if (!m) return -1;
  int top = 1;
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const int h = item_height(m->items[i]);
    if (y >= top && y < top + h) return static_cast<int>(i);
    top += h;
  }
  return -1;
}

HWND open_popup(HWND owner, HMENU menu, int pos, int x, int y, HWND parent_popup);
// Opens the popup of the bar entry `index` of `top` (or chooses the entry);
// false when it has none or is grey. Opened from the keyboard, its first
// entry that can be chosen is marked.
bool menu_bar_open(HWND top, int index, bool keyboard);

// Chooses entry i of an open popup: a submenu opens (from the keyboard
// with its first entry that can be chosen marked, so that Return and the
// arrows go on in it), any other entry is the command.
void choose(HWND popup, int i, bool keyboard = false) {
  auto it = popups().find(popup);
  if (it == popups().end()) return;
  PopupState st = it->second;
  Menu* m = menu_of(st.menu);
  if (!m || i < 0 || i >= static_cast<int>(m->items.size())) return;
  const Menu::Item item = m->items[static_cast<std::size_t>(i)];
  if (item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) return;
  if (item.flags & MF_POPUP) {
    if (st.child_popup) close_from(st.child_popup);
    const RECT r = screen_rect(popup);
    int top = r.top + 1;
    for (int k = 0; k < i; ++k) top += item_height(m->items[static_cast<std::size_t>(k)]);
    const HWND sub = open_popup(st.owner, item.popup, i, r.right - 2, top, popup);
    if (auto again = popups().find(popup); again != popups().end()) again->second.child_popup = sub;
    if (auto opened = popups().find(sub); keyboard && opened != popups().end())
      if (Menu* sm = menu_of(opened->second.menu))
        for (std::size_t k = 0; k < sm->items.size(); ++k)
          if (!(sm->items[k].flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED))) {
            opened->second.hot = static_cast<int>(k);
            mark_dirty(sub);
            break;
          }
    return;
  }
  close_all(popup);
  PostMessage(st.owner, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
}

LRESULT PopupProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = popups().find(h);
  switch (msg) {
    case WM_LBUTTONDOWN: {
      if (it == popups().end()) return 0;
      RECT c;
      GetClientRect(h, &c);
      const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      if (x < 0 || y < 0 || x >= c.right || y >= c.bottom) {
        // a press outside: on the parent popup it is the parent's, else the end
        POINT pt{x, y};
        ClientToScreen(h, &pt);
        const HWND parent = it->second.parent_popup;
        if (parent && WindowFromPoint(pt) == parent) {
          close_from(h);
          POINT q = pt;
          ScreenToClient(parent, &q);
          choose(parent, item_at(parent, q.y));
        } else {
          close_all(h);
        }
        return 0;
      }
      choose(h, item_at(h, y));
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (it == popups().end()) return 0;
      const int hot = item_at(h, GET_Y_LPARAM(lp));
      if (hot != it->second.hot) {
        it->second.hot = hot;
        mark_dirty(h);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      // The keys of a menu in use: Escape closes this menu (the last one the
      // bar's), Up and Down move among the entries that can be chosen,
      // Return chooses, Right opens a submenu and Left goes back from it.
      if (it == popups().end()) return 0;
      Menu* m = menu_of(it->second.menu);
      const int n = m ? static_cast<int>(m->items.size()) : 0;
      auto usable = [&](int i) {
        const UINT f = m->items[static_cast<std::size_t>(i)].flags;
        return !(f & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
      };
      switch (wp) {
        case VK_ESCAPE: close_from(h); break;
        case VK_DOWN:
        case VK_UP: {
          const int step = wp == VK_DOWN ? 1 : -1;
          int i = it->second.hot;
          for (int k = 0; k < n; ++k) {
            i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
            if (usable(i)) {
              it->second.hot = i;
              mark_dirty(h);
              break;
            }
          }
          break;
        }
        case VK_RETURN:
        case VK_RIGHT: {
          const int hot = it->second.hot;
          if (wp == VK_RIGHT && (hot < 0 || hot >= n) && !it->second.parent_popup)
            return PopupProc(h, msg, VK_RIGHT + 0x100, lp);
          if (hot < 0 || hot >= n) break;
          if (wp == VK_RIGHT && !(m->items[static_cast<std::size_t>(hot)].flags & MF_POPUP)) {
            if (!it->second.parent_popup) return PopupProc(h, msg, VK_RIGHT + 0x100, lp);
            break;
          }
          choose(h, hot, true);
          break;
        }
        case VK_LEFT:
          if (it->second.parent_popup) {
            close_from(h);
            break;
          }
          [[fallthrough]];
        case VK_RIGHT + 0x100: {
          // The bar's menu: Left and Right open its neighbours.
          const HWND owner = it->second.owner;
          Window* ow = peek_window(owner);
          if (!ow || !ow->menu || it->second.parent_popup) break;
          Menu* bar = menu_of(ow->menu);
          const int count = bar ? static_cast<int>(bar->items.size()) : 0;
          int at = -1;
          for (int i = 0; i < count; ++i)
            if (bar->items[static_cast<std::size_t>(i)].popup == it->second.menu) at = i;
          if (at < 0) break;
          const int step = wp == VK_LEFT ? -1 : 1;
          for (int k = 1; k < count; ++k) {
            const int i = ((at + step * k) % count + count) % count;
            const Menu::Item& e = bar->items[static_cast<std::size_t>(i)];
            if ((e.flags & MF_POPUP) && !(e.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED))) {
              close_all(h);
              menu_bar_open(owner, i, true);
              break;
            }
          }
          break;
        }
        default:
          if (const int i = entry_of_mnemonic(it->second.menu, static_cast<UINT>(wp)); i >= 0) {
            it->second.hot = i;
            choose(h, i, true);
          }
          break;
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(h, &ps);
      RECT c;
      GetClientRect(h, &c);
      FillRect(dc, &c, GetSysColorBrush(COLOR_MENU));
      if (it != popups().end())
        if (Menu* m = menu_of(it->second.menu)) {
          SelectObject(dc, default_gui_font());
          SetBkMode(dc, TRANSPARENT);
          const std::vector<int> keys = menu_mnemonics(it->second.menu);
          int top = 1;
          for (std::size_t i = 0; i < m->items.size(); ++i) {
            const Menu::Item& item = m->items[i];
            const int ih = item_height(item);
            if (item.flags & MF_SEPARATOR) {
              const RECT line{2, top + ih / 2, c.right - 2, top + ih / 2 + 1};
              FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
              top += ih;
              continue;
            }
            const bool hot = static_cast<int>(i) == it->second.hot && !(item.flags & (MF_GRAYED | MF_DISABLED));
            if (hot) {
              const RECT r{1, top, c.right - 1, top + ih};
              FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            }
            const COLORREF colour = (item.flags & (MF_GRAYED | MF_DISABLED)) ? GetSysColor(COLOR_GRAYTEXT)
                                    : hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT);
            SetTextColor(dc, colour);
            const std::string text = plain(item.text);
            TextOut(dc, kPad, top + 2, text);
            // The mnemonic letter underlined.
            if (i < keys.size() && keys[i] >= 0 && static_cast<std::size_t>(keys[i]) < text.size()) {
              const std::size_t at = static_cast<std::size_t>(keys[i]);
              SIZE before{}, letter{};
              GetTextExtentPoint32(dc, text.substr(0, at), &before);
              GetTextExtentPoint32(dc, text.substr(at, 1), &letter);
              TEXTMETRIC tm;
              GetTextMetrics(dc, &tm);
              const RECT line{kPad + before.cx, top + 2 + tm.tmAscent + 1, kPad + before.cx + std::max(1, static_cast<int>(letter.cx)),
                              top + 3 + tm.tmAscent + 1};
              const HBRUSH ink = CreateSolidBrush(colour);
              FillRect(dc, &line, ink);
              DeleteObject(ink);
            }
            if (item.flags & MF_CHECKED) {
              const RECT mark{7, top + 6, 13, top + 12};
              FillRect(dc, &mark, GetStockObject(hot ? WHITE_BRUSH : BLACK_BRUSH));
            }
            if (item.flags & MF_POPUP) {
              // A submenu's arrow: a small filled triangle at the right.
              const COLORREF ac = hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT);
              const HBRUSH arrow = CreateSolidBrush(ac);
              const int ax = c.right - 12, ay = top + ih / 2;
              for (int k = 0; k < 4; ++k) {
                const RECT col{ax + k, ay - (3 - k), ax + k + 1, ay + (3 - k) + 1};
                FillRect(dc, &col, arrow);
              }
              DeleteObject(arrow);
            }
            top += ih;
          }
        }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_DESTROY: popups().erase(h); return 0;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

HWND open_popup(HWND owner, HMENU menu, int pos, int x, int y, HWND parent_popup) {
  SendMessage(owner, WM_INITMENUPOPUP, static_cast<WPARAM>(menu), MAKELPARAM(pos, 0));
  Menu* m = menu_of(menu);
  if (!m || !IsWindow(owner)) return 0;
  WNDCLASS wc;
  if (!GetClassInfo(0, "#32768", &wc)) {
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = "#32768";
    RegisterClass(wc);
  }
  // The entries from one pixel below the top to one above the bottom of the
  // client area.
  int width = 80, height = 2;
  for (const auto& item : m->items) {
    height += item_height(item);
    if (!(item.flags & MF_SEPARATOR))
      width = std::max(width, measure_text(default_gui_font(), plain(item.text)).cx + 2 * kPad + 10);
  }
  const HWND p = CreateWindowEx(WS_EX_TOOLWINDOW, "#32768", "", WS_POPUP | WS_BORDER, x, y, width, height, owner, 0);
  if (!p) return 0;
  // The border takes its pixels from the window: the client area keeps
  // the room of every entry.
  RECT c;
  GetClientRect(p, &c);
  if (c.bottom < height) MoveWindow(p, x, y, width, height + (height - c.bottom), FALSE);
  PopupState st;
  st.menu = menu;
  st.owner = owner;
  st.parent_popup = parent_popup;
  popups()[p] = st;
  if (!parent_popup) mark_dirty(owner);  // its title is shown open
  ShowWindow(p, SW_SHOWNOACTIVATE);
  SetCapture(p);
  return p;
}

}  // namespace

namespace detail {

HMENU open_bar_menu(HWND owner) {
  for (const auto& [popup, st] : popups())
    if (st.owner == owner && !st.parent_popup && IsWindow(popup)) return st.menu;
  return 0;
}

HWND open_menu_popup() {
  for (const auto& [popup, st] : popups())
    if (!st.child_popup && IsWindow(popup)) return popup;
  return 0;
}

std::vector<int> menu_mnemonics(HMENU menu) {
  std::vector<int> out;
  Menu* m = menu_of(menu);
  if (!m) return out;
  // Who holds each letter: -2 a "&" mark (whatever its place), else the
  // entry's index; -1 free.
  std::array<int, 256> holder;
  holder.fill(-1);
  auto key = [](char c) { return static_cast<unsigned char>(upper_ascii(c)); };
  for (const auto& item : m->items)
    for (std::size_t i = 0; i + 1 < item.text.size(); ++i)
      if (item.text[i] == '&') {
        if (item.text[i + 1] != '&') holder[key(item.text[i + 1])] = -2;
        ++i;
      }
  const std::size_t n = m->items.size();
  out.assign(n, -1);
  std::vector<bool> marked(n, false);
  std::vector<std::string> texts(n);
  for (std::size_t k = 0; k < n; ++k) {
    const auto& item = m->items[k];
    if (item.flags & MF_SEPARATOR) continue;
    texts[k] = plain(item.text);
    int pos = 0;
    for (std::size_t i = 0; i < item.text.size(); ++i, ++pos)
      if (item.text[i] == '&' && i + 1 < item.text.size()) {
        ++i;
        if (item.text[i] != '&') {
          out[k] = pos;
          marked[k] = true;
          break;
        }
      }
  }
  // An entry takes the first of its letters that is free. When none is,
  // an earlier entry gives its letter up for another of its own (as far
  // down such a chain as needed), so that every entry whose letters allow
  // it has one.
  std::function<bool(std::size_t, std::vector<bool>&)> reroute = [&](std::size_t k, std::vector<bool>& seen) {
    const std::string& t = texts[k];
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (!mnemonic_char(t[i])) continue;
      const unsigned char c = key(t[i]);
      if (holder[c] == -1) {
        if (out[k] >= 0) holder[key(t[static_cast<std::size_t>(out[k])])] = -1;
        holder[c] = static_cast<int>(k);
        out[k] = static_cast<int>(i);
        return true;
      }
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (!mnemonic_char(t[i])) continue;
      const unsigned char c = key(t[i]);
      const int owner = holder[c];
      if (owner < 0 || static_cast<std::size_t>(owner) == k || seen[c]) continue;
      seen[c] = true;
      const std::size_t o = static_cast<std::size_t>(owner);
      holder[c] = -3;  // held while its owner looks for another
      if (reroute(o, seen)) {
        if (out[k] >= 0) holder[key(t[static_cast<std::size_t>(out[k])])] = -1;
        holder[c] = static_cast<int>(k);
        out[k] = static_cast<int>(i);
        return true;
      }
      holder[c] = owner;
    }
    return false;
  };
  for (std::size_t k = 0; k < n; ++k) {
    if (marked[k] || texts[k].empty()) continue;
    std::vector<bool> seen(256, false);
    reroute(k, seen);
  }
  return out;
}

bool menu_key(HWND target, UINT vk, UINT keys) {
  if (open_menu_popup()) return false;  // the open menu takes its keys itself
  const bool f10 = vk == VK_F10 && !(keys & (MK_SHIFT | MK_CONTROL | kKeyAlt));
  const bool alt_letter = (keys & kKeyAlt) && !(keys & MK_CONTROL) &&
                          ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'));
  if (!f10 && !alt_letter) return false;
  HWND top = top_level_of(target);
  Window* w = peek_window(top);
  // A window of its own without a menu bar (a text window over the main
  // window, not a dialog) works the menu bar of the window that owns it.
  while (w && !w->menu && !w->dialog && w->owner && peek_window(w->owner)) {
    top = w->owner;
    w = peek_window(top);
  }
  if (!w || !w->menu || !IsWindowEnabled(top) || !IsWindowVisible(top)) return false;
  if (f10) {
    Menu* bar = menu_of(w->menu);
    for (std::size_t i = 0; bar && i < bar->items.size(); ++i)
      if (!(bar->items[i].flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)))
        return menu_bar_open(top, static_cast<int>(i), true) || true;
    return true;
  }
  const int i = entry_of_mnemonic(w->menu, vk);
  if (i < 0) return false;
  menu_bar_open(top, i, true);
  return true;
}

// A press on a window's menu bar (screen point): opens that entry's popup,
// or chooses an entry of the bar itself.
bool menu_bar_press(HWND top, POINT pt) {
  Window* w = peek_window(top);
  if (!w || !w->menu || !IsWindowEnabled(top)) return false;
  const std::vector<RECT> items = menu_bar_items(top);
  const int x = pt.x - w->rect.left, y = pt.y - w->rect.top;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RECT& r = items[i];
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    menu_bar_open(top, static_cast<int>(i), false);
    return true;
  }
  return false;
}

}  // namespace detail

namespace {
bool menu_bar_open(HWND top, int index, bool keyboard) {
  Window* w = peek_window(top);
  if (!w || !w->menu) return false;
  const std::vector<RECT> items = menu_bar_items(top);
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return false;
  const RECT& r = items[static_cast<std::size_t>(index)];
  const UINT st = GetMenuState(w->menu, static_cast<UINT>(index), MF_BYPOSITION);
  if (st & (MF_GRAYED | MF_DISABLED)) return false;
  SendMessage(top, WM_INITMENU, static_cast<WPARAM>(w->menu), 0);
  if (HMENU sub = GetSubMenu(w->menu, index)) {
    const HWND p = open_popup(top, sub, index, w->rect.left + r.left, w->rect.top + r.bottom, 0);
    if (p && keyboard) PopupProc(p, WM_KEYDOWN, VK_DOWN, 0);
    return p != 0;
  }
  PostMessage(top, WM_COMMAND, MAKEWPARAM(GetMenuItemID(w->menu, index), 0), 0);
  return true;
}
}  // namespace

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* rect) {
  Window* w = find(hwnd);
  if (!w || !rect || w->menu != menu || !menu) return FALSE;
  const std::vector<RECT> items = menu_bar_items(hwnd);
  if (position >= items.size()) return FALSE;
  const RECT r = items[position];
  *rect = {w->rect.left + r.left, w->rect.top + r.top, w->rect.left + r.right, w->rect.top + r.bottom};
  return TRUE;
}

}  // namespace platform::win
