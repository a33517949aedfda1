// Menus in use: a press on a menu bar entry opens its popup as a window of
// its own (the owner hears WM_INITMENU and WM_INITMENUPOPUP first); a press
// on an entry chooses it (WM_COMMAND to the owner) or opens its submenu; a
// press elsewhere or Escape closes the menus.

#include <algorithm>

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

void choose(HWND popup, int i) {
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
          if (hot < 0 || hot >= n) break;
          if (wp == VK_RIGHT && !(m->items[static_cast<std::size_t>(hot)].flags & MF_POPUP)) break;
          choose(h, hot);
          break;
        }
        case VK_LEFT:
          if (it->second.parent_popup) close_from(h);
          break;
        default: break;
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
            SetTextColor(dc, (item.flags & (MF_GRAYED | MF_DISABLED)) ? GetSysColor(COLOR_GRAYTEXT)
                             : hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT));
            TextOut(dc, kPad, top + 2, plain(item.text));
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
    const UINT st = GetMenuState(w->menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (st & (MF_GRAYED | MF_DISABLED)) return true;
    SendMessage(top, WM_INITMENU, static_cast<WPARAM>(w->menu), 0);
    if (HMENU sub = GetSubMenu(w->menu, static_cast<int>(i)))
      open_popup(top, sub, static_cast<int>(i), w->rect.left + r.left, w->rect.top + r.bottom, 0);
    else
      PostMessage(top, WM_COMMAND, MAKEWPARAM(GetMenuItemID(w->menu, static_cast<int>(i)), 0), 0);
    return true;
  }
  return false;
}

}  // namespace detail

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
