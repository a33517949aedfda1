// The list box (single, multiple and extended selection, top index) and the
// drop-down combo box whose list opens as a window of its own.

#include <algorithm>
#include <cstring>

#include "platform/win/internal.h"

namespace platform::win::detail {

namespace {

// Answers the LB_, CB_ and window messages of both controls from state kept per window: the lines,
// the current index and, for lists, the anchor and top line. Opening a combo box copies its lines
// into a popup list; the list's combo handle and the combo's dropped handle link the two until
// combo_close destroys the popup. While it is open the combo box keeps the focus and forwards key
// presses, and the popup captures the mouse. The chosen index has to be in the combo box's cur
// before combo_close reports success, because closing discards the list.
bool multi(const Window& w) { return (w.style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0; }

// A null LPARAM becomes empty text; anything else must point to a zero-terminated string.
std::string text_of(LPARAM lp) { return lp ? reinterpret_cast<const char*>(lp) : ""; }

// Counts whole lines only: a client height of 100 with 15-pixel lines gives 6. The result is at
// least 1 even for a tiny window, so callers can page and scroll by it.
int visible_rows(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  const int ih = std::max(1, list_item_height(h));
  return std::max(1, r.bottom / ih);
}

void ensure_visible(HWND h, int i) {
  ListState& l = *peek_window(h)->list;
  if (i < 0) return;
  const int rows = visible_rows(h);
  if (i < l.top) l.top = i;
  if (i >= l.top + rows) l.top = i - rows + 1;
  l.top = std::max(0, l.top);
}

// Case-insensitive prefix or exact search from after `start`, wrapping.
int find_line(const std::vector<std::string>& lines, int start, const std::string& s, bool exact) {
  const int n = static_cast<int>(lines.size());
  const std::string key = lower(s);
  for (int k = 1; k <= n; ++k) {
    const int i = (start + k + n) % n;
    const std::string t = lower(lines[static_cast<std::size_t>(i)]);
    if (exact ? t == key : t.compare(0, key.size(), key) == 0) return i;
  }
  return -1;
}

// Copies the texts in line order, so an index found by find_line is valid for the list as well.
std::vector<std::string> texts(const ListState& l) {
  std::vector<std::string> v;
  for (const auto& x : l.lines) v.push_back(x.text);
  return v;
}

void notify_list(HWND h, UINT code) {
  Window* w = peek_window(h);
  if (!w) return;
  if (w->list->combo) {
    // a dropped list reports to its combo box
    return;
  }
  // Without LBS_NOTIFY the parent hears nothing about focus, selection or double clicks.
  if (w->style & LBS_NOTIFY) notify_parent(h, code);
}

// Returns the index where the line ended up. Passing -1 means "choose the place": by sort order
// under LBS_SORT, otherwise the end.
int insert_line(HWND h, int at, std::string t) {
  Window* w = peek_window(h);
  ListState& l = *w->list;
  // The <= comparison puts a new line after those equal to it ignoring case, so equal lines keep
  // the order in which they were added.
  if (at == -1 && (w->style & LBS_SORT)) {
    at = 0;
    while (at < static_cast<int>(l.lines.size()) &&
           lower(l.lines[static_cast<std::size_t>(at)].text) <= lower(t))
      ++at;
  }
  if (at < 0 || at > static_cast<int>(l.lines.size())) at = static_cast<int>(l.lines.size());
  l.lines.insert(l.lines.begin() + at, ListLine{std::move(t), false, 0});
  // The current index follows its line: with cur 2, an insertion at 2 makes it 3. A cur of -1
  // stays, since at is never negative here.
  if (!multi(*w) && l.cur >= at) ++l.cur;
  if (multi(*w) && l.cur >= at) ++l.cur;
  mark_dirty(h);
  return at;
}

// Applies a press or key move to the selection; keys holds MK_ flags. Single selection is held in
// cur alone, while the multi-selection styles use each line's selected flag and treat cur as the
// caret. An index outside the list changes nothing. The parent is not told here; callers send the
// notification afterwards.
void click_line(HWND h, int i, UINT keys) {
  Window* w = peek_window(h);
  ListState& l = *w->list;
  if (i < 0 || i >= static_cast<int>(l.lines.size())) return;
  if (!multi(*w)) {
    l.cur = i;
  } else if (w->style & LBS_MULTIPLESEL) {
    l.lines[static_cast<std::size_t>(i)].selected = !l.lines[static_cast<std::size_t>(i)].selected;
    l.cur = i;
  } else if ((keys & MK_SHIFT) && l.anchor >= 0) {
    // Shift selects from the anchor to i, and Ctrl with Shift keeps what was selected before. The
    // anchor does not move: with anchor 2, Shift on 5 selects 2 to 5, and Shift on 1 after that
    // selects 1 to 2.
    if (!(keys & MK_CONTROL))
      for (auto& x : l.lines) x.selected = false;
    for (int k = std::min(l.anchor, i); k <= std::max(l.anchor, i); ++k)
      l.lines[static_cast<std::size_t>(k)].selected = true;
    l.cur = i;
  } else if (keys & MK_CONTROL) {
    l.lines[static_cast<std::size_t>(i)].selected = !l.lines[static_cast<std::size_t>(i)].selected;
    // A Ctrl press or a plain press also sets the anchor, from which the next Shift press extends.
    l.cur = l.anchor = i;
  } else {
    for (auto& x : l.lines) x.selected = false;
    l.lines[static_cast<std::size_t>(i)].selected = true;
    l.cur = l.anchor = i;
  }
  ensure_visible(h, i);
  mark_dirty(h);
}

}  // namespace

// Measures in lines, not pixels. A handle without list state yields a default ScrollState.
ScrollState list_scroll_state(HWND h) {
  ScrollState s;
  Window* w = peek_window(h);
  if (!w || !w->list) return s;
  s.total = static_cast<int>(w->list->lines.size());
  s.page = visible_rows(h);
  s.pos = w->list->top;
  return s;
}

// The font height plus one pixel. It reads nothing but the window's font, so it works for a combo
// box handle too; without a font the system font counts.
int list_item_height(HWND h) {
  Window* w = peek_window(h);
  return font_height(w && w->font ? w->font : GetStockObject(SYSTEM_FONT)) + 1;
}

LRESULT ListBoxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = find(h);
  if (!w || !w->list) return 0;
  ListState& l = *w->list;
  // n is the line count before the message acts; cases that add or remove a line must allow for
  // that.
  const int n = static_cast<int>(l.lines.size());
  // WPARAM is unsigned, so the signed cast is what turns a passed -1 back into -1 for the range
  // checks below.
  const int idx = static_cast<int>(static_cast<std::intptr_t>(wp));
  switch (msg) {
    case LB_ADDSTRING: return insert_line(h, -1, text_of(lp));
    case LB_INSERTSTRING: {
      if (idx < -1 || idx > n) return LB_ERR;
      // Replacing -1 with n keeps insert_line from seeing -1, so an inserted line goes to the end
      // even in a sorted list.
      return insert_line(h, idx == -1 ? n : idx, text_of(lp));
    }
    case LB_DELETESTRING: {
      if (idx < 0 || idx >= n) return LB_ERR;
      l.lines.erase(l.lines.begin() + idx);
      if (l.cur == idx) l.cur = multi(*w) ? std::min(idx, n - 2) : -1;
      else if (l.cur > idx) --l.cur;
      if (l.anchor >= n - 1) l.anchor = n - 2;
      l.top = std::clamp(l.top, 0, std::max(0, n - 2));
      mark_dirty(h);
      return n - 1;
    }
    case LB_RESETCONTENT:
      l.lines.clear();
      l.cur = l.anchor = -1;
      l.top = 0;
      mark_dirty(h);
      return 0;
    case LB_GETCOUNT: return n;
    case LB_GETTEXTLEN:
      if (idx < 0 || idx >= n) return LB_ERR;
      return static_cast<LRESULT>(l.lines[static_cast<std::size_t>(idx)].text.size());
    case LB_GETTEXT: {
      if (idx < 0 || idx >= n || !lp) return LB_ERR;
      const std::string& t = l.lines[static_cast<std::size_t>(idx)].text;
      // Copies the terminator too, so the caller's buffer needs LB_GETTEXTLEN plus one bytes.
      std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
      return static_cast<LRESULT>(t.size());
    }
    case LB_GETITEMDATA:
      if (idx < 0 || idx >= n) return LB_ERR;
      return static_cast<LRESULT>(l.lines[static_cast<std::size_t>(idx)].data);
    case LB_SETITEMDATA:
      if (idx < 0 || idx >= n) return LB_ERR;
      l.lines[static_cast<std::size_t>(idx)].data = static_cast<std::uintptr_t>(lp);
      return 0;
    case LB_SETCURSEL:
      if (multi(*w)) return LB_ERR;
      // Clearing the selection succeeds but still returns LB_ERR, so that result alone does not
      // mean that nothing changed.
      if (idx == -1) {
        l.cur = -1;
        mark_dirty(h);
        return LB_ERR;
      }
      if (idx < 0 || idx >= n) return LB_ERR;
      l.cur = idx;
      ensure_visible(h, idx);
      mark_dirty(h);
      return idx;
    case LB_GETCURSEL:
      if (multi(*w)) return l.cur >= 0 && l.cur < n ? l.cur : LB_ERR;
      return l.cur >= 0 && l.cur < n ? l.cur : LB_ERR;
    case LB_SETSEL: {
      if (!multi(*w)) return LB_ERR;
      const int i = static_cast<int>(lp);
      // An index of -1 sets or clears the whole list and leaves the caret where it is; a single
      // index takes the caret along.
      if (i == -1) {
        for (auto& x : l.lines) x.selected = wp != 0;
      } else {
        if (i < 0 || i >= n) return LB_ERR;
        l.lines[static_cast<std::size_t>(i)].selected = wp != 0;
        l.cur = i;
      }
      mark_dirty(h);
      return 0;
    }
    case LB_SELITEMRANGE: {
      if (!multi(*w)) return LB_ERR;
      const int a = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lp)));
      const int b = static_cast<int>(HIWORD(static_cast<std::uintptr_t>(lp)));
      for (int i = std::min(a, b); i <= std::max(a, b) && i < n; ++i)
        l.lines[static_cast<std::size_t>(i)].selected = wp != 0;
      mark_dirty(h);
      return 0;
    }
    case LB_GETSEL:
      if (idx < 0 || idx >= n) return LB_ERR;
      // Single selection never sets the selected flags, so the answer comes from cur.
      if (!multi(*w)) return l.cur == idx ? 1 : 0;
      return l.lines[static_cast<std::size_t>(idx)].selected ? 1 : 0;
    case LB_GETSELCOUNT: {
      if (!multi(*w)) return LB_ERR;
      int c = 0;
      for (const auto& x : l.lines) c += x.selected ? 1 : 0;
      return c;
    }
    case LB_GETSELITEMS: {
      if (!multi(*w)) return LB_ERR;
      int* out = reinterpret_cast<int*>(lp);
      int c = 0;
      // Here wp is the capacity of the caller's array, not a line index; the loop stops once that
      // many indexes are stored.
      for (int i = 0; i < n && c < idx; ++i)
        if (l.lines[static_cast<std::size_t>(i)].selected) {
          if (out) out[c] = i;
          ++c;
        }
      return c;
    }
    case LB_GETTOPINDEX: return l.top;
    case LB_SETTOPINDEX:
      // An empty list accepts 0 as its top index and nothing else.
      if (idx < 0 || (idx >= n && n > 0) || (n == 0 && idx > 0)) return LB_ERR;
      l.top = idx;
      mark_dirty(h);
      return 0;
    case LB_GETCARETINDEX: return l.cur;
    case LB_SETCARETINDEX:
      if (idx < 0 || idx >= n) return LB_ERR;
      l.cur = idx;
      return 0;
    case LB_GETANCHORINDEX: return l.anchor;
    case LB_SETANCHORINDEX:
      if (idx < 0 || idx >= n) return LB_ERR;
      l.anchor = idx;
      return 0;
    case LB_GETITEMHEIGHT: return list_item_height(h);
    case LB_GETITEMRECT: {
      if (idx < 0 || idx >= n || !lp) return LB_ERR;
      RECT c;
      GetClientRect(h, &c);
      const int ih = list_item_height(h);
      *reinterpret_cast<RECT*>(lp) = {0, (idx - l.top) * ih, c.right, (idx - l.top + 1) * ih};
      return 0;
    }
    case LB_FINDSTRING: case LB_FINDSTRINGEXACT: {
      if (n == 0) return LB_ERR;
      // An index outside the list becomes -1, so the search starts at the first line.
      const int start = idx < 0 || idx >= n ? -1 : idx;
      return find_line(texts(l), start, text_of(lp), msg == LB_FINDSTRINGEXACT);
    }
    case LB_SELECTSTRING: {
      if (n == 0 || multi(*w)) return LB_ERR;
      const int i = find_line(texts(l), idx < 0 || idx >= n ? -1 : idx, text_of(lp), false);
      // Without a match the current line and scroll position stay as they were, and the -1 from
      // find_line is returned.
      if (i >= 0) l.cur = i, ensure_visible(h, i), mark_dirty(h);
      return i;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: mark_dirty(h); notify_list(h, LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: mark_dirty(h); notify_list(h, LBN_KILLFOCUS); return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
      if (l.combo) {
        // the dropped list holds the mouse: a press outside it closes it
        RECT c;
        GetClientRect(h, &c);
        const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        if (x < 0 || y < 0 || x >= c.right || y >= c.bottom) {
          // its own scroll bar scrolls it; a press anywhere else closes it
          POINT at{x, y};
          ClientToScreen(h, &at);
          const RECT wr = screen_rect(h);
          const bool on_list = at.x >= wr.left && at.x < wr.right && at.y >= wr.top && at.y < wr.bottom;
          // The scroll bar lies outside the client area but inside the window rectangle, hence the
          // test in screen coordinates.
          if (on_list && (w->style & WS_VSCROLL) && scroll_bar_press(h, at)) return 0;
          combo_close(l.combo, false);
          return 0;
        }
        // Marks that a press began inside the list. The click that opened the combo box is
        // released while the list holds the capture, and without this flag that release would
        // already take a choice.
        l.pressed = true;
      }
      // A dropped list leaves the focus with its combo box, which closes the list when it loses
      // focus.
      if (!l.combo) SetFocus(h);
      // SetFocus sends messages whose handlers may destroy this window, so it is looked up again
      // before its state is used.
      Window* again = peek_window(h);
      if (!again) return 0;
      const int y = GET_Y_LPARAM(lp);
      const int i = again->list->top + y / std::max(1, list_item_height(h));
      // A press below the last line neither changes the selection nor notifies the parent.
      if (i < 0 || i >= static_cast<int>(again->list->lines.size())) return 0;
      click_line(h, i, static_cast<UINT>(wp));
      if (again->list->combo) return 0;  // the choice is taken on release
      notify_list(h, LBN_SELCHANGE);
      // The parent may destroy the list while handling LBN_SELCHANGE, so the window is checked
      // before the second notification.
      if (msg == WM_LBUTTONDBLCLK && peek_window(h)) notify_list(h, LBN_DBLCLK);
      return 0;
    }
    case WM_LBUTTONUP:
      if (l.combo && l.pressed) {
        Window* cw = peek_window(l.combo);
        // The index is handed to the combo box before combo_close, which destroys this list and
        // lets the parent read the new selection.
        if (cw && cw->combo && l.cur >= 0) cw->combo->cur = l.cur;
        combo_close(l.combo, l.cur >= 0);
      }
      return 0;
    case WM_KEYDOWN: {
      int to = l.cur;
      // A page is the lines the box shows, less one kept in view.
      RECT c;
      GetClientRect(h, &c);
      const int page = std::max(1, c.bottom / std::max(1, list_item_height(h)) - 1);
      if (wp == VK_DOWN) to = l.cur + 1;
      else if (wp == VK_UP) to = l.cur - 1;
      else if (wp == VK_HOME) to = 0;
      else if (wp == VK_END) to = n - 1;
      else if (wp == VK_NEXT) to = std::max(l.cur, 0) + page;
      else if (wp == VK_PRIOR) to = l.cur - page;
      else if (wp == VK_RETURN && l.combo) {
        // No index is copied here: ComboBoxProc copies the list's cur after each forwarded key
        // that leaves the list open, so the combo box is already up to date.
        combo_close(l.combo, true);
        return 0;
      } else if (wp == VK_ESCAPE && l.combo) {
        combo_close(l.combo, false);
        return 0;
      } else
        return 0;
      if (n == 0) return 0;
      to = std::clamp(to, 0, n - 1);
      click_line(h, to, multi(*w) ? static_cast<UINT>(GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) : 0);
      notify_list(h, LBN_SELCHANGE);
      return 0;
    }
    case WM_CHAR: {
      // A letter or digit: the next line after the current one that begins
      // with it (in any case), from the top again after the last.
      const char typed = static_cast<char>(wp);
      if (n == 0 || static_cast<unsigned char>(typed) <= ' ') return 0;
      auto low = [](char x) { return (x >= 'A' && x <= 'Z') ? static_cast<char>(x - 'A' + 'a') : x; };
      for (int k = 1; k <= n; ++k) {
        // Starts one past the current line and comes back to it last. With 5 lines and cur 4, k =
        // 1 gives 10 % 5 = 0; with cur -1 it gives 0 as well.
        const int i = (std::max(l.cur, -1) + k + n) % n;
        const std::string& t = l.lines[static_cast<std::size_t>(i)].text;
        // Leading spaces are skipped, so an indented line is found by its first visible character.
        const std::size_t first = t.find_first_not_of(' ');
        if (first != std::string::npos && low(t[first]) == low(typed)) {
          click_line(h, i, 0);
          notify_list(h, LBN_SELCHANGE);
          return 0;
        }
      }
      return 0;
    }
    case WM_VSCROLL: {
      const int to = scroll_target(list_scroll_state(h), LOWORD(wp), static_cast<int>(HIWORD(wp)), 1);
      if (to != l.top) {
        l.top = to;
        mark_dirty(h);
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // Three lines a notch; the selection stays.
      const int notches = static_cast<std::int16_t>(HIWORD(wp)) / WHEEL_DELTA;
      RECT c;
      GetClientRect(h, &c);
      const int rows = std::max(1, c.bottom / std::max(1, list_item_height(h)));
      // The upper limit keeps the last page full: 20 lines in 6 rows scroll no further than top
      // 14.
      const int top = std::clamp(l.top - 3 * notches, 0, std::max(0, n - rows));
      if (top != l.top) {
        l.top = top;
        mark_dirty(h);
      }
      return 0;
    }
    case WM_PAINT: return paint_self(h);
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

// ---------------------------------------------------------------- combo box

int combo_field_height(HWND h) {
  Window* w = peek_window(h);
  return font_height(w && w->font ? w->font : GetStockObject(SYSTEM_FONT)) + 6;
}

// Closes the dropped list and reports the outcome, with CBN_CLOSEUP last. Does nothing if no list
// is open. It does not copy the selection, so a caller passing ok must have set the combo box's
// cur first.
void combo_close(HWND combo, bool ok) {
  Window* w = peek_window(combo);
  if (!w || !w->combo || !w->combo->dropped) return;
  const HWND list = w->combo->dropped;
  // Cleared before DestroyWindow, so a nested call made during the destruction returns at the
  // check above.
  w->combo->dropped = 0;
  DestroyWindow(list);
  if (ok) {
    notify_parent(combo, CBN_SELCHANGE);
    notify_parent(combo, CBN_SELENDOK);
  } else {
    notify_parent(combo, CBN_SELENDCANCEL);
  }
  notify_parent(combo, CBN_CLOSEUP);
  mark_dirty(combo);
}

static void combo_open(HWND h) {
  Window* w = peek_window(h);
  ComboState& c = *w->combo;
  if (c.dropped) return;
  // Sent before the lines are counted, so a parent that fills the combo box in its handler gets
  // those lines into the list. The handler may also destroy the window, hence the new lookup.
  notify_parent(h, CBN_DROPDOWN);
  w = peek_window(h);
  if (!w) return;
  const RECT r = screen_rect(h);
  // Must equal list_item_height for the list, which is given the same font below; otherwise the
  // rows would not fit the window height.
  const int ih = font_height(w->font ? w->font : GetStockObject(SYSTEM_FONT)) + 1;
  // The list shows as many lines as its height was made for, and at least
  // all of them up to kLeastDropRows (a combo box moved to the height of
  // its field alone still opens its whole list); it scrolls past that, and
  // opens upwards when the screen has no room below.
  constexpr int kLeastDropRows = 30;
  const int n = static_cast<int>(c.lines.size());
  // drop_height includes the field, so the field's height is taken off first: 200 less 20 at 15
  // pixels a line asks for 12 rows.
  const int asked = std::max(1, (c.drop_height - (r.bottom - r.top)) / ih);
  // Takes the larger of the spaces below and above the field. On a 600-pixel desktop with the
  // field from 280 to 300 that is 298 pixels, or 19 rows of 15; a 50-line list then opens with 19
  // rows and a scroll bar.
  const int room = std::max(ih, std::max<int>(state().desktop_h - r.bottom, r.top) - 2);
  const int rows = std::max(1, std::min({n, std::max(asked, kLeastDropRows), room / ih}));
  const DWORD style = WS_POPUP | WS_BORDER | (rows < n ? WS_VSCROLL : 0);
  // Only the height of this rectangle matters: it grows by the frame, while the width is taken
  // from the combo box.
  RECT frame{0, 0, 0, rows * ih};
  AdjustWindowRect(&frame, style, FALSE);
  const int height = frame.bottom - frame.top;
  // Opens upwards only if the list overruns the bottom of the desktop and also fits above the
  // field.
  const bool above = r.bottom + height > state().desktop_h && r.top - height >= 0;
  const HWND list = CreateWindowEx(WS_EX_TOOLWINDOW, "ComboLBox", "", style, r.left,
                                   above ? r.top - height : r.bottom, r.right - r.left, height, top_level_of(h), 0);
  if (!list) return;
  Window* lw = peek_window(list);
  // The font has to be set before ensure_visible, which derives the number of visible rows from
  // it.
  lw->font = w->font;
  lw->list->combo = h;
  for (const auto& t : c.lines) lw->list->lines.push_back(ListLine{t, false, 0});
  lw->list->cur = c.cur;
  c.dropped = list;
  ensure_visible(list, c.cur);
  // Shown without activation so that the focus, and with it the keyboard, stays with the combo
  // box.
  ShowWindow(list, SW_SHOWNOACTIVATE);
  // The capture brings presses outside the list to ListBoxProc, which closes the list on them.
  SetCapture(list);
}

LRESULT ComboBoxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = find(h);
  if (!w || !w->combo) return 0;
  ComboState& c = *w->combo;
  const int n = static_cast<int>(c.lines.size());
  const int idx = static_cast<int>(static_cast<std::intptr_t>(wp));
  switch (msg) {
    case CB_ADDSTRING: {
      std::string t = text_of(lp);
      int at = n;
      if (w->style & CBS_SORT) {
        at = 0;
        while (at < n && lower(c.lines[static_cast<std::size_t>(at)]) <= lower(t)) ++at;
      }
      // As in insert_line, a sorted line goes after its equals, and cur moves up when the new line
      // lands at or before it.
      c.lines.insert(c.lines.begin() + at, std::move(t));
      if (c.cur >= at) ++c.cur;
      mark_dirty(h);
      return at;
    }
    case CB_INSERTSTRING: {
      if (idx < -1 || idx > n) return CB_ERR;
      const int at = idx == -1 ? n : idx;
      c.lines.insert(c.lines.begin() + at, text_of(lp));
      if (c.cur >= at) ++c.cur;
      mark_dirty(h);
      return at;
    }
    case CB_DELETESTRING:
      if (idx < 0 || idx >= n) return CB_ERR;
      c.lines.erase(c.lines.begin() + idx);
      if (c.cur == idx) c.cur = -1;
      else if (c.cur > idx) --c.cur;
      mark_dirty(h);
      return n - 1;
    case CB_RESETCONTENT:
      c.lines.clear();
      c.cur = -1;
      mark_dirty(h);
      return CB_OKAY;
    case CB_GETCOUNT: return n;
    case CB_GETCURSEL: return c.cur >= 0 && c.cur < n ? c.cur : CB_ERR;
    case CB_SETCURSEL:
      // Any index outside the list, not just -1, clears the selection and returns CB_ERR. The
      // parent is not notified of changes made by message.
      if (idx < 0 || idx >= n) {
        c.cur = -1;
        mark_dirty(h);
        return CB_ERR;
      }
      c.cur = idx;
      mark_dirty(h);
      return idx;
    case CB_GETLBTEXTLEN:
      if (idx < 0 || idx >= n) return CB_ERR;
      return static_cast<LRESULT>(c.lines[static_cast<std::size_t>(idx)].size());
    case CB_GETLBTEXT: {
      if (idx < 0 || idx >= n || !lp) return CB_ERR;
      const std::string& t = c.lines[static_cast<std::size_t>(idx)];
      std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
      return static_cast<LRESULT>(t.size());
    }
    case CB_FINDSTRING: case CB_FINDSTRINGEXACT:
      if (n == 0) return CB_ERR;
      return find_line(c.lines, idx < 0 || idx >= n ? -1 : idx, text_of(lp), msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      if (n == 0) return CB_ERR;
      const int i = find_line(c.lines, idx < 0 || idx >= n ? -1 : idx, text_of(lp), false);
      if (i >= 0) c.cur = i, mark_dirty(h);
      return i;
    }
    case CB_SHOWDROPDOWN:
      if (wp) combo_open(h);
      else combo_close(h, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return c.dropped ? TRUE : FALSE;
    case CB_GETITEMHEIGHT: return list_item_height(h) ;
    case WM_GETTEXTLENGTH:
      return c.cur >= 0 && c.cur < n ? static_cast<LRESULT>(c.lines[static_cast<std::size_t>(c.cur)].size()) : 0;
    case WM_GETTEXT: {
      // A size of 0 must stop here, since wp - 1 would wrap around to a huge length.
      if (!lp || wp == 0) return 0;
      const std::string t = c.cur >= 0 && c.cur < n ? c.lines[static_cast<std::size_t>(c.cur)] : "";
      // The size in wp includes the terminator: with wp 4, "Hello" is copied as "Hel" and 3 is
      // returned.
      const std::size_t k = std::min<std::size_t>(t.size(), wp - 1);
      std::memcpy(reinterpret_cast<char*>(lp), t.data(), k);
      reinterpret_cast<char*>(lp)[k] = '\0';
      return static_cast<LRESULT>(k);
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      // An open list needs Enter and Escape, which a dialog would otherwise take for its default
      // and cancel buttons.
      if (c.dropped) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETFONT: {
      // the selection field is as high as the new font needs
      DefWindowProc(h, msg, wp, lp);
      // Only the bottom edge moves. The height is computed after the default handling, from the
      // font the window has by then.
      if (Window* again = peek_window(h)) again->rect.bottom = again->rect.top + combo_field_height(h);
      mark_dirty(h);
      return 0;
    }
    case WM_SETFOCUS: mark_dirty(h); notify_parent(h, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
      // Closing first means the parent gets the cancel and close-up notifications before
      // CBN_KILLFOCUS.
      if (c.dropped) combo_close(h, false);
      mark_dirty(h);
      notify_parent(h, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
      SetFocus(h);
      // Focus handlers may destroy the window or change the list's state, so both are read afresh
      // after SetFocus.
      if (Window* again = peek_window(h)) {
        if (again->combo->dropped)
          combo_close(h, false);
        else
          combo_open(h);
      }
      return 0;
    case WM_KEYDOWN: {
      if (c.dropped) {
        SendMessage(c.dropped, WM_KEYDOWN, wp, lp);
        // Enter or Escape may have closed the list, and the parent's handlers may have destroyed
        // the combo box, so both are looked up again before the copy.
        if (Window* again = peek_window(h); again && again->combo->dropped) {
          Window* lw = peek_window(again->combo->dropped);
          // Keeps the combo box in step with the list, so a later Enter can close it with the
          // right index already set.
          if (lw) again->combo->cur = lw->list->cur;
        }
        return 0;
      }
      if (n == 0) return 0;
      int to = c.cur;
      if (wp == VK_DOWN) to = c.cur + 1;
      else if (wp == VK_UP) to = c.cur - 1;
      else if (wp == VK_F2 + 2 /* F4 */) { combo_open(h); return 0; }
      else return 0;
      to = std::clamp(to, 0, n - 1);
      // At either end the clamped index equals the current one, and the parent gets no
      // notification for a key that changes nothing.
      if (to != c.cur) {
        c.cur = to;
        mark_dirty(h);
        notify_parent(h, CBN_SELCHANGE);
        notify_parent(h, CBN_SELENDOK);
      }
      return 0;
    }
    case WM_DESTROY:
      if (c.dropped) {
        const HWND d = c.dropped;
        // The list is destroyed directly rather than through combo_close, so no closing
        // notifications go to the parent while the combo box is being destroyed.
        c.dropped = 0;
        DestroyWindow(d);
      }
      return 0;
    case WM_PAINT: return paint_self(h);
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

}  // namespace platform::win::detail
