// The driving interface: finding windows, user actions as posted input,
// reading back states and a dump of the window tree.

#include "platform/win/drive.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/win/internal.h"

namespace platform::win::drive {

using namespace detail;

namespace {

std::vector<HWND> tops_topmost_first() {
  // Works on a copy, so reversing it leaves the shared stacking order untouched.
  std::vector<HWND> v = state().top_levels;
  std::reverse(v.begin(), v.end());
  return v;
}

// Depth-first walk in child order. The root itself is never put to the predicate, only its
// descendants, and a hidden window is skipped together with everything below it.
template <class Pred>
HWND search(HWND root, const Pred& pred) {
  Window* w = peek_window(root);
  if (!w || !IsWindowVisible(root)) return 0;
  for (HWND c : w->children) {
    if (IsWindowVisible(c) && pred(c)) return c;
    if (HWND d = search(c, pred)) return d;
  }
  return 0;
}

template <class Pred>
HWND search_all(HWND top, const Pred& pred) {
  // A given top limits the search to that window's descendants. With 0 the top-level windows are
  // tried in turn and the first match wins.
  if (top) return search(top, pred);
  for (HWND t : tops_topmost_first())
    if (HWND h = search(t, pred)) return h;
  return 0;
}

// Brings a caption to the form used for comparing: every "&" goes, then colons and spaces at the
// end, so "&Name: " becomes "Name". Spaces at the front stay. Callers must pass both sides of a
// comparison through it.
std::string label_text(std::string t) {
  std::string r;
  for (char c : t)
    if (c != '&') r += c;
  while (!r.empty() && (r.back() == ':' || r.back() == ' ')) r.pop_back();
  return r;
}

// A point of the window's rectangle that reaches the window itself.
std::optional<POINT> reachable_point(HWND h) {
  if (!IsWindowVisible(h)) return std::nullopt;
  const RECT r = screen_rect(h);
  const int w = r.right - r.left, ht = r.bottom - r.top;
  if (w <= 0 || ht <= 0) return std::nullopt;
  // The centre is tried first. It fails when a child or another window lies over it, since
  // WindowFromPoint then names that one.
  POINT c{r.left + w / 2, r.top + ht / 2};
  if (WindowFromPoint(c) == h) return c;
  // Otherwise a grid of 7 by 7 points at eighths of the size is tried. For a window 80 wide at
  // left 100 these are x = 110, 120, ... 170. A window showing only between these points counts as
  // covered.
  for (int gy = 1; gy < 8; ++gy)
    for (int gx = 1; gx < 8; ++gx) {
      POINT p{r.left + w * gx / 8, r.top + ht * gy / 8};
      if (WindowFromPoint(p) == h) return p;
    }
  return std::nullopt;
}

// The word for a window in the dump, or null when no known kind fits and the caller must fall back
// on the class name. The window must exist, as the looked-up pointer is used unchecked.
const char* kind_word(HWND h) {
  Window* w = peek_window(h);
  if (w->button) {
    // The button type is a number in the low style bits, not a set of flags, so it is masked out
    // and compared whole.
    switch (w->style & BS_TYPEMASK) {
      case BS_DEFPUSHBUTTON: return "button default";
      case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: return "checkbox";
      case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return "radio";
      case BS_GROUPBOX: return "groupbox";
      case BS_OWNERDRAW: return "button ownerdraw";
      default: return "button";
    }
  }
  if (w->edit) return "edit";
  if (w->list) return "listbox";
  if (w->combo) return "combobox";
  if (w->tool) return "tooltips";
  if (w->dialog) return "dialog";
  if (is_class(h, "static")) return "static";
  return nullptr;
}

// Escapes line ends, quotes and backslashes, so that a text of several lines still takes one line
// of the dump and its end can be told.
std::string quoted(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '\r') r += "\\r";
    else if (c == '\n') r += "\\n";
    else if (c == '"' || c == '\\') r += '\\', r += c;
    else r += c;
  }
  return r + "\"";
}

// Writes one line per entry and calls itself for popups, one step deeper. A handle that is not in
// the menu table writes nothing.
void dump_menu(std::ostringstream& out, HMENU m, int depth) {
  auto it = state().menus.find(m);
  if (it == state().menus.end()) return;
  for (const auto& item : it->second.items) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
    if (item.flags & MF_SEPARATOR) {
      out << "separator\n";
      continue;
    }
    out << ((item.flags & MF_POPUP) ? "popup " : "item ");
    if (!(item.flags & MF_POPUP)) out << item.id << ' ';
    out << quoted(item.text);
    // Either flag counts as grey, the same test by which ChooseMenu refuses an entry.
    if (item.flags & (MF_GRAYED | MF_DISABLED)) out << " grey";
    if (item.flags & MF_CHECKED) out << " checked";
    out << '\n';
    if (item.flags & MF_POPUP) dump_menu(out, item.popup, depth + 1);
  }
}

// Writes a window's line, then its list lines, tools and menu, then its children through itself.
// Unlike the searches it also goes into hidden windows.
void dump_window(std::ostringstream& out, HWND h, int depth) {
  Window* w = peek_window(h);
  if (!w) return;
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
  const char* k = kind_word(h);
  // The temporary string behind c_str() lives until the end of this whole statement, so the text
  // is written before it goes.
  out << (k ? k : ("class " + quoted(w->class_name)).c_str());
  if (w->style & WS_CHILD) out << " #" << w->id;
  const RECT r = w->rect;
  out << ' ' << quoted(GetWindowText(h)) << " (" << r.left << ',' << r.top << ' '
      << (r.right - r.left) << 'x' << (r.bottom - r.top) << ')';
  // This is the window's own style bit, so a child can read "visible" under a hidden parent, where
  // StateOf asks IsWindowVisible instead.
  out << ((w->style & WS_VISIBLE) ? " visible" : " hidden");
  if (w->style & WS_DISABLED) out << " disabled";
  if (GetFocus() == h) out << " focus";
  if (w->style & WS_TABSTOP) out << " tabstop";
  if (w->style & WS_GROUP) out << " group";
  if (w->button && (w->style & BS_TYPEMASK) != BS_PUSHBUTTON &&
      (w->style & BS_TYPEMASK) != BS_DEFPUSHBUTTON && (w->style & BS_TYPEMASK) != BS_OWNERDRAW)
    out << " check=" << w->button->check;
  if (w->edit) {
    // The selection's start may lie after its end, so the two are put in order: start 5 and end 2
    // print as "2-5".
    out << " sel=" << std::min(w->edit->sel_start, w->edit->sel_end) << '-'
        << std::max(w->edit->sel_start, w->edit->sel_end)
        << " lines=" << SendMessage(h, EM_GETLINECOUNT, 0, 0) << " limit=" << w->edit->limit;
    if (w->style & ES_READONLY) out << " readonly";
    if (w->style & ES_UPPERCASE) out << " uppercase";
  }
  if (w->dialog) {
    const LRESULT d = SendMessage(h, DM_GETDEFID, 0, 0);
    // The reply holds DC_HASDEFID in its high word only when there is a default button; the low
    // word is then its number.
    if (HIWORD(static_cast<std::uintptr_t>(d)) == DC_HASDEFID) out << " defid=" << LOWORD(static_cast<std::uintptr_t>(d));
  }
  if (w->combo) out << " cur=" << w->combo->cur;
  if (w->list) out << " top=" << w->list->top;
  out << '\n';
  const std::string pad(static_cast<std::size_t>(depth + 1) * 2, ' ');
  if (w->list) {
    // With multiple selection each line carries its own mark; otherwise the one current line is
    // the selection, and a negative index marks none.
    const bool multi = (w->style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
    for (std::size_t i = 0; i < w->list->lines.size(); ++i) {
      const bool sel = multi ? w->list->lines[i].selected : static_cast<int>(i) == w->list->cur;
      out << pad << (sel ? "* " : "- ") << quoted(w->list->lines[i].text) << '\n';
    }
  }
  if (w->combo)
    for (std::size_t i = 0; i < w->combo->lines.size(); ++i)
      out << pad << (static_cast<int>(i) == w->combo->cur ? "* " : "- ") << quoted(w->combo->lines[i]) << '\n';
  // texts runs parallel to tools. The text "\x01" marks a tip whose owner supplies it on demand;
  // the dump does not ask for it, ToolTips does.
  if (w->tool)
    for (std::size_t i = 0; i < w->tool->tools.size(); ++i)
      out << pad << "tool " << (w->tool->texts[i] == "\x01" ? std::string("(asked)") : quoted(w->tool->texts[i]))
          << '\n';
  if (w->menu && !(w->style & WS_CHILD)) {
    out << pad << "menubar\n";
    // Two steps deeper, because the "menubar" line already stands one step in.
    dump_menu(out, w->menu, depth + 2);
  }
  for (HWND c : w->children) dump_window(out, c, depth + 1);
}

}  // namespace

// Looks at top-level windows only and compares the whole caption exactly, with "&" and case
// counting.
HWND FindWindowByCaption(std::string_view caption) {
  for (HWND t : tops_topmost_first())
    if (IsWindowVisible(t) && GetWindowText(t) == caption) return t;
  return 0;
}

HWND FindById(int id, HWND top) {
  return search_all(top, [&](HWND h) { return GetDlgCtrlID(h) == id; });
}

// Edit controls are left out because their window text is their content, not a caption. Case
// counts, and a static "Name:" matches "Name" as well as a button would.
HWND FindByText(std::string_view text, HWND top) {
  return search_all(top, [&](HWND h) {
    Window* w = peek_window(h);
    return w && !w->edit && label_text(GetWindowText(h)) == label_text(std::string(text));
  });
}

HWND FindByLabel(std::string_view label, HWND top) {
  // The search yields the label's handle, which is dropped; the predicate leaves the wanted
  // control here and returns true just to end the search.
  HWND found = 0;
  search_all(top, [&](HWND h) {
    if (!is_class(h, "static") || label_text(GetWindowText(h)) != label_text(std::string(label))) return false;
    Window* w = peek_window(h);
    Window* p = peek_window(w->parent);
    auto it = std::find(p->children.begin(), p->children.end(), h);
    // Only later siblings are looked at, passing over hidden ones and further statics. If none is
    // left, the search goes on to another label of the same text.
    for (++it; it != p->children.end(); ++it)
      if (IsWindowVisible(*it) && !is_class(*it, "static")) {
        found = *it;
        return true;
      }
    return false;
  });
  return found;
}

// Press and release go to one point found beforehand. True means that they were posted, not that
// the window has acted on them.
bool Click(HWND hwnd, UINT keys) {
  auto p = reachable_point(hwnd);
  if (!p) return false;
  InjectButton(*p, true, keys);
  InjectButton(*p, false, keys);
  return true;
}

bool ClickAt(HWND hwnd, int x, int y, UINT keys) {
  if (!IsWindowVisible(hwnd)) return false;
  RECT client;
  GetClientRect(hwnd, &client);
  // The client rectangle starts at 0,0 and its right and bottom lie outside: a width of 200 allows
  // x from 0 to 199.
  if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return false;
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  // The caller's point matters here, so no other point is tried when this one is covered.
  if (WindowFromPoint(p) != hwnd) return false;
  InjectButton(p, true, keys);
  InjectButton(p, false, keys);
  return true;
}

bool DoubleClick(HWND hwnd) {
  auto p = reachable_point(hwnd);
  if (!p) return false;
  InjectButton(*p, true, 0);
  InjectButton(*p, false, 0);
  // Only the second press carries the double-click mark; the full sequence is press, release,
  // marked press, release.
  InjectButton(*p, true, 0, true);
  InjectButton(*p, false, 0);
  return true;
}

// The click comes first so that the focus is in the window when the posted keys are handled. Line
// ends and tabs go as key presses, everything else as characters.
bool Type(HWND hwnd, std::string_view text) {
  if (!Click(hwnd)) return false;
  for (char c : text) {
    // Each of the two characters presses Return, so "\r\n" gives two presses.
    if (c == '\n' || c == '\r') {
      InjectKey(VK_RETURN, true, 0);
      InjectKey(VK_RETURN, false, 0);
    } else if (c == '\t') {
      InjectKey(VK_TAB, true, 0);
      InjectKey(VK_TAB, false, 0);
    } else {
      InjectChar(c, 0);
    }
  }
  return true;
}

bool PressKey(UINT vk, UINT keys) {
  InjectKey(vk, true, keys);
  InjectKey(vk, false, keys);
  return true;
}

bool SelectLines(HWND list, const std::vector<int>& lines) {
  Window* w = peek_window(list);
  if (!w || !IsWindowVisible(list) || !IsWindowEnabled(list)) return false;
  if (w->combo) {
    if (lines.size() != 1 || lines[0] < 0 || lines[0] >= static_cast<int>(w->combo->lines.size())) return false;
    if (!Click(list)) return false;
    // The dropped list exists only once the click has been handled. Handling it may also destroy
    // windows, so the window is looked up again afterwards.
    PumpUntilIdle();
    w = peek_window(list);
    if (!w || !w->combo->dropped) return false;
    const HWND dl = w->combo->dropped;
    // Posted ahead of the press below, so the list has scrolled by the time the press is handled.
    PostMessage(dl, LB_SETTOPINDEX, static_cast<WPARAM>(lines[0]), 0);
    const RECT r = screen_rect(dl);
    // the line is then the top one, one row below the border
    POINT p{r.left + 4, r.top + 1 + list_item_height(dl) / 2};
    InjectButton(p, true, 0);
    InjectButton(p, false, 0);
    return true;
  }
  if (!w->list) return false;
  const int n = static_cast<int>(w->list->lines.size());
  const bool multi = (w->style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
  if (lines.empty() || (!multi && lines.size() != 1)) return false;
  // Only tells whether the list can be reached at all; the clicks below work out their own points.
  auto p = reachable_point(list);
  if (!p) return false;
  const RECT r = screen_rect(list);
  const POINT o = client_offset(*w);
  RECT client;
  GetClientRect(list, &client);
  // At least 1, as the height is a divisor in the next step.
  const int ih = std::max(1, list_item_height(list));
  const int rows = std::max(1, static_cast<int>(client.bottom) / ih);
  // Tracked here, because the posted scrolls are not handled until later and the list's own value
  // stays old throughout the loop.
  int top = w->list->top;
  bool first = true;
  for (int line : lines) {
    if (line < 0 || line >= n) return false;
    // scrolled into view only when it is not in view, as a user does
    if (line < top || line >= top + rows) {
      top = std::max(0, std::min(line, n - rows));
      PostMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    }
    POINT q{r.left + o.x + 3, r.top + o.y + (line - top) * ih + ih / 2};
    // In an extended-selection list a plain click replaces the selection, so the first line starts
    // afresh and later ones are added with Ctrl.
    const UINT keys = (!first && (w->style & LBS_EXTENDEDSEL)) ? MK_CONTROL : 0;
    InjectButton(q, true, keys);
    InjectButton(q, false, keys);
    first = false;
  }
  return true;
}

// Compares the whole line exactly; of equal lines the first is taken. Serves combo boxes too,
// since ListLines and SelectLines both do.
bool SelectLineText(HWND list, std::string_view text) {
  const auto lines = ListLines(list);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == text) return SelectLines(list, {static_cast<int>(i)});
  return false;
}

namespace {

// The flags of an entry by position. For an entry that opens a popup the
// high byte of the state holds the popup's entry count, not flags: a popup
// of eight entries would otherwise read as a separator.
UINT entry_flags(HMENU menu, int pos) {
  const UINT st = GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION);
  return GetSubMenu(menu, pos) ? (st & 0xFFu) : st;
}

}  // namespace

// Takes one name of the path per pass, moving into the popup it opens until an entry without one
// is reached. The error text is written only on failure and may be null.
bool ChooseMenu(HWND top, std::string_view path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  HMENU menu = GetMenu(top);
  if (!menu) return fail("the window has no menu bar");
  if (!IsWindowEnabled(top)) return fail("the window is disabled");
  // Sent rather than posted: the owner may grey or change entries in answer, and that must be done
  // before they are read.
  SendMessage(top, WM_INITMENU, static_cast<WPARAM>(menu), 0);
  std::string rest(path);
  for (;;) {
    const std::size_t cut = rest.find('>');
    // Without a ">" the rest is the last name. Case, "&" and spaces at the end do not matter, but
    // a space after ">" does: "File> Open" does not find "Open".
    const std::string name = label_text(rest.substr(0, cut));
    const int n = GetMenuItemCount(menu);
    int pos = -1;
    for (int i = 0; i < n; ++i) {
      if (entry_flags(menu, i) & MF_SEPARATOR) continue;
      if (lower(label_text(GetMenuString(menu, static_cast<UINT>(i), MF_BYPOSITION))) == lower(name)) {
        pos = i;
        break;
      }
    }
    if (pos < 0) return fail("no menu entry \"" + name + "\"");
    if (entry_flags(menu, pos) & (MF_GRAYED | MF_DISABLED)) return fail("the menu entry \"" + name + "\" is grey");
    if (HMENU sub = GetSubMenu(menu, pos)) {
      if (cut == std::string::npos) return fail("\"" + name + "\" opens a menu; name an entry of it");
      // The owner may fill the popup now, so its entries are counted only in the next pass.
      SendMessage(top, WM_INITMENUPOPUP, static_cast<WPARAM>(sub), MAKELPARAM(pos, 0));
      // The owner's handler may have destroyed the popup, and the handle must not be used then.
      if (!IsMenu(sub)) return fail("the menu \"" + name + "\" went away when it opened");
      menu = sub;
      rest = rest.substr(cut + 1);
      continue;
    }
    if (cut != std::string::npos) return fail("\"" + name + "\" opens no menu");
    // Posted, so the command runs when messages are handled and not inside this call. The high
    // word 0 marks a command from a menu.
    PostMessage(top, WM_COMMAND, MAKEWPARAM(GetMenuItemID(menu, pos), 0), 0);
    return true;
  }
}

// Any window will do, as the request goes to its top-level window. The window is still there on
// return.
bool Close(HWND top) {
  if (!IsWindow(top)) return false;
  return PostMessage(top_level_of(top), WM_CLOSE, 0, 0) != 0;
}

void Pump() { PumpUntilIdle(); }

// A window that does not exist gives the default states, all false and unchecked.
States StateOf(HWND hwnd) {
  States s;
  Window* w = peek_window(hwnd);
  if (!w) return s;
  s.visible = IsWindowVisible(hwnd) != 0;
  s.enabled = !(w->style & WS_DISABLED);
  s.focused = GetFocus() == hwnd;
  if (w->button) s.checked = w->button->check;
  return s;
}

std::string TextOf(HWND hwnd) { return GetWindowText(hwnd); }

// Empty for a window that is neither a list nor a combo box, as for an empty list.
std::vector<std::string> ListLines(HWND list) {
  std::vector<std::string> out;
  Window* w = peek_window(list);
  if (!w) return out;
  if (w->list)
    for (const auto& l : w->list->lines) out.push_back(l.text);
  if (w->combo) out = w->combo->lines;
  return out;
}

std::vector<int> SelectedLines(HWND list) {
  std::vector<int> out;
  Window* w = peek_window(list);
  if (!w) return out;
  if (w->combo) {
    // A negative index means that nothing is chosen, giving an empty result.
    if (w->combo->cur >= 0) out.push_back(w->combo->cur);
    return out;
  }
  if (!w->list) return out;
  const bool multi = (w->style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
  for (std::size_t i = 0; i < w->list->lines.size(); ++i)
    if (multi ? w->list->lines[i].selected : static_cast<int>(i) == w->list->cur)
      out.push_back(static_cast<int>(i));
  return out;
}

std::vector<std::string> ToolTips(HWND control) {
  std::vector<std::string> out;
  for (auto& [h, w] : state().windows) {
    if (!w->tool || w->destroyed) continue;
    for (std::size_t i = 0; i < w->tool->tools.size(); ++i) {
      const TOOLINFO& t = w->tool->tools[i];
      // A tool is either a whole window, named by uId under TTF_IDISHWND, or an area of the window
      // in hwnd. For the latter, every area's tip is returned for that window.
      const bool hit = (t.uFlags & TTF_IDISHWND) ? static_cast<HWND>(t.uId) == control : t.hwnd == control;
      if (!hit) continue;
      if (w->tool->texts[i] == "\x01") {
        NMTTDISPINFO info;
        info.hdr.hwndFrom = h;
        info.hdr.idFrom = t.uId;
        info.hdr.code = TTN_GETDISPINFO;
        // Must be sent, not posted: the owner writes its answer into this local structure, which
        // is read right after.
        SendMessage(t.hwnd, WM_NOTIFY, static_cast<WPARAM>(t.uId), reinterpret_cast<LPARAM>(&info));
        out.push_back(info.text);
      } else {
        out.push_back(w->tool->texts[i]);
      }
    }
  }
  return out;
}

std::string DumpTree(HWND top) {
  std::ostringstream out;
  if (top) {
    // A child given here still yields the dump of its whole top-level window.
    dump_window(out, top_level_of(top), 0);
  } else {
    std::vector<HWND> tops = state().top_levels;
    // By handle, so that the dump's order does not change when windows are raised.
    std::sort(tops.begin(), tops.end());
    for (HWND t : tops) dump_window(out, t, 0);
    // The message boxes shown so far, oldest first (headless: answered).
    for (const MessageBoxRecord& b : MessageBoxes()) {
      std::string text = b.text;
      // The search resumes at the backslash just put in, which is no line end, so it moves on and
      // terminates.
      for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;) text.replace(at, 1, "\\n");
      out << "messagebox \"" << b.caption << "\" \"" << text << "\"";
      // The owner may have been closed since the box was shown; its caption is then left out.
      if (const HWND owner = top_level_of(b.owner); owner && IsWindow(owner))
        out << " owner \"" << GetWindowText(owner) << "\"";
      out << "\n";
    }
  }
  return out.str();
}

}  // namespace platform::win::drive
