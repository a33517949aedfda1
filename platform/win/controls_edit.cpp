// The edit control: one or many lines, read-only, upper case, a limit on
// what the user enters, selection and replacement, the line count kept as
// the text changes, scrolling by lines, cut, copy and paste.

#include <algorithm>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/win/internal.h"

namespace platform::win::detail {

namespace {

// Runs the edit control: EditProc turns messages into changes of the window's EditState, which
// holds the text, selection, scroll position and a cached line count. Typing, deleting, pasting
// and EM_REPLACESEL go through replace_sel, which filters the input, swaps it for the selection
// and calls changed() to settle the scroll position and notify the parent. WM_SETTEXT stores its
// text directly and then calls changed() as well. The caret is sel_end and the fixed end is
// sel_start, so either may be the larger. Positions are byte offsets in which CR LF counts as two.
bool multiline(const Window& w) { return (w.style & ES_MULTILINE) != 0; }

// Only the ASCII letters a to z change; other bytes pass through, whatever the locale.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Line feeds counted with memchr: counts run on every change of a long text
// (an output area of tens of thousands of characters).
int count_lf(std::string_view t) {
  int n = 0;
  const char* p = t.data();
  const char* const end = p + t.size();
  while (p < end) {
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    if (!lf) break;
    ++n;
    p = static_cast<const char*>(lf) + 1;
  }
  return n;
}

// Empty text has one line, and text ending in a line feed has an empty last line: "a\r\n" counts
// as 2.
int line_count(const std::string& t) { return 1 + count_lf(t); }

// The line count, kept as the text changes.
int lines_of(EditState& e) {
  // A negative count means unknown. Code that alters the text must either adjust the count, as
  // replace_sel does, or set it to -1, as WM_SETTEXT does.
  if (e.lines < 0) e.lines = line_count(e.text);
  return e.lines;
}

int line_index(const std::string& t, int line) {
  if (line < 0) return -1;
  int n = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (n == line) return static_cast<int>(i);
    if (t[i] == '\n') ++n;
  }
  return n == line ? static_cast<int>(t.size()) : -1;
}

int line_of(const std::string& t, int pos) {
  int n = 0;
  for (int i = 0; i < pos && i < static_cast<int>(t.size()); ++i)
    if (t[static_cast<std::size_t>(i)] == '\n') ++n;
  return n;
}

// Run before an edit, since std::string::replace throws when its start lies past the end of the
// text.
void clamp_sel(EditState& e) {
  const int n = static_cast<int>(e.text.size());
  e.sel_start = std::clamp(e.sel_start, 0, n);
  e.sel_end = std::clamp(e.sel_end, 0, n);
}

void changed(HWND h) {
  Window* w = peek_window(h);
  if (!w) return;
  w->edit->modified = true;
  // The count and scroll position are settled before the parent hears of the change, so a handler
  // that queries the control sees a consistent state. The clamp lets the last line stand at the
  // top.
  const int lines = lines_of(*w->edit);
  w->edit->first_line = std::clamp(w->edit->first_line, 0, std::max(0, lines - 1));
  mark_dirty(h);
  notify_parent(h, EN_UPDATE);
  notify_parent(h, EN_CHANGE);
}

// Replaces the selection by `in`; `user` applies the limit, upper case and
// (on a single line) the first line only. Returns whether the text changed.
bool replace_sel(HWND h, std::string in, bool user) {
  Window* w = peek_window(h);
  EditState& e = *w->edit;
  clamp_sel(e);
  // Upper case and the line break handling apply whatever `user` is; only the limit further down
  // depends on it.
  if (w->style & ES_UPPERCASE) in = upper(std::move(in));
  if (!multiline(*w)) {
    const std::size_t cut = in.find_first_of("\r\n");
    if (cut != std::string::npos) in.resize(cut);
  } else {
    // Bare line feeds become CR LF.
    std::string t;
    // CR LF passes unchanged, while a lone CR or LF becomes the pair: "a\nb\rc" turns into
    // "a\r\nb\r\nc".
    for (std::size_t i = 0; i < in.size(); ++i) {
      if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r')) t += '\r';
      if (in[i] == '\r' && (i + 1 >= in.size() || in[i + 1] != '\n')) {
        t += "\r\n";
        continue;
      }
      t += in[i];
    }
    in = std::move(t);
  }
  const int a = std::min(e.sel_start, e.sel_end), b = std::max(e.sel_start, e.sel_end);
  bool truncated = false;
  if (user) {
    // The selected text is about to go, so its length counts as free. With a limit of 10, 9
    // characters and 3 of them selected, room is 10 - (9 - 3) = 4.
    const long room = static_cast<long>(e.limit) - (static_cast<long>(e.text.size()) - (b - a));
    if (room < static_cast<long>(in.size())) {
      // Room is negative when the text is already over the limit, which WM_SETTEXT allows; nothing
      // is then inserted. A cut between CR and LF would leave a lone CR, so that is dropped too.
      in.resize(static_cast<std::size_t>(std::max(0L, room)));
      if (!in.empty() && in.back() == '\r') in.pop_back();
      truncated = true;
    }
  }
  // Without a selection and with nothing to insert the text stays as it is and no EN_CHANGE goes
  // out, but the parent still learns that the limit was hit.
  if (a == b && in.empty()) {
    if (truncated) notify_parent(h, EN_MAXTEXT);
    return false;
  }
  // Must come before the replacement, while the removed part can still be counted. Putting "x" in
  // place of "a\r\nb" changes the count by 0 - 1. An unknown count is left for lines_of to work
  // out.
  if (e.lines >= 0)
    e.lines += count_lf(in) - count_lf(std::string_view(e.text).substr(static_cast<std::size_t>(a),
                                                                       static_cast<std::size_t>(b - a)));
  e.text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), in);
  e.sel_start = e.sel_end = a + static_cast<int>(in.size());
  // From here on e is not used: the parent's handler may destroy the window, and changed() looks
  // it up again by handle.
  if (truncated) notify_parent(h, EN_MAXTEXT);
  changed(h);
  return true;
}

void copy_sel(const EditState& e) {
  const int a = std::min(e.sel_start, e.sel_end), b = std::max(e.sel_start, e.sel_end);
  // An empty selection leaves the clipboard as it was.
  if (a == b) return;
  SetClipboardText(e.text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
}

// With `extend` the anchor stays put: from a caret at 5, a step left gives sel_start 5 and sel_end
// 4, which selects one character. The handle must belong to a live edit control.
void move_caret(HWND h, int to, bool extend) {
  EditState& e = *peek_window(h)->edit;
  to = std::clamp(to, 0, static_cast<int>(e.text.size()));
  e.sel_end = to;
  if (!extend) e.sel_start = to;
  mark_dirty(h);
}

HFONT font_of(const Window& w) { return w.font ? w.font : GetStockObject(SYSTEM_FONT); }

// The lines and columns that the client area shows whole (at least one).
int visible_lines(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  // The inner maximum prevents a division by zero. A client area 100 high with a font 16 high
  // shows 6 whole lines.
  return std::max(1, static_cast<int>(r.bottom) / std::max(1, font_height(font_of(*peek_window(h)))));
}
int visible_columns(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  // A column is the width of "x", so with a proportional font the count is an estimate. The 2
  // taken off the width below matches the left margin in position_at.
  const int cw = std::max(1, static_cast<int>(measure_text(font_of(*peek_window(h)), "x").cx));
  return std::max(1, (static_cast<int>(r.right) - 2) / cw);
}

int longest_line(const std::string& t) {
  int longest = 0, start = 0;
  const int n = static_cast<int>(t.size());
  // Runs one step past the last character so that a final line without a line feed is measured
  // too. The CR of a line break is not counted: "ab\r\nabcd" gives 4.
  for (int i = 0; i <= n; ++i)
    if (i == n || t[static_cast<std::size_t>(i)] == '\n') {
      int end = i;
      if (end > start && t[static_cast<std::size_t>(end - 1)] == '\r') --end;
      longest = std::max(longest, end - start);
      start = i + 1;
    }
  return longest;
}

// The first line shown, within what keeps the client area full.
void scroll_to_line(HWND h, int first) {
  EditState& e = *peek_window(h)->edit;
  // Of 100 lines with 10 visible, the first line goes no further than 90.
  const int to = std::clamp(first, 0, std::max(0, lines_of(e) - visible_lines(h)));
  if (to != e.first_line) {
    e.first_line = to;
    mark_dirty(h);
  }
}

// Scrolls so that the caret's line and column are in view.
void show_caret(HWND h) {
  Window* w = peek_window(h);
  EditState& e = *w->edit;
  if (!multiline(*w)) return;
  const int line = line_of(e.text, e.sel_end);
  const int rows = visible_lines(h);
  if (line < e.first_line) e.first_line = line;
  else if (line >= e.first_line + rows) e.first_line = line - rows + 1;
  // line comes from line_of, so line_index finds it and cannot return -1 here.
  const int column = e.sel_end - line_index(e.text, line);
  const int columns = visible_columns(h);
  if (column < e.first_column) e.first_column = column;
  else if (column > e.first_column + columns) e.first_column = column - columns;
  mark_dirty(h);
}

// The caret `delta` lines up (negative) or down, in the same column as far
// as the line reaches.
int caret_by_lines(const EditState& e, int delta) {
  const int line = line_of(e.text, e.sel_end);
  const int column = e.sel_end - line_index(e.text, line);
  const int to = std::clamp(line + delta, 0, std::max(0, static_cast<int>(1 + count_lf(e.text)) - 1));
  const int start = line_index(e.text, to);
  // The line ends before its CR, so the caret never lands beyond the break. From column 8 onto a
  // line of 3 characters it goes to column 3, and a further move starts from there, as the old
  // column is not remembered.
  const std::size_t end = e.text.find_first_of("\r\n", static_cast<std::size_t>(start));
  const int length = (end == std::string::npos ? static_cast<int>(e.text.size()) : static_cast<int>(end)) - start;
  return start + std::min(column, length);
}

// The character position nearest to a client point.
int position_at(HWND h, int x, int y) {
  Window* w = peek_window(h);
  EditState& e = *w->edit;
  const HFONT font = font_of(*w);
  const int first = multiline(*w) ? e.first_line : 0;
  const int lines = lines_of(e);
  const int line = std::clamp(first + std::max(0, y - 1) / std::max(1, font_height(font)), 0, lines - 1);
  const int start = line_index(e.text, line);
  const std::size_t end_at = e.text.find_first_of("\r\n", static_cast<std::size_t>(start));
  const int end = end_at == std::string::npos ? static_cast<int>(e.text.size()) : static_cast<int>(end_at);
  // On a line shorter than the horizontal scroll, skip stops at its end; the shown part is then
  // empty and the line's end is returned.
  const int skip = multiline(*w) ? std::min(e.first_column, end - start) : 0;
  const std::string shown = e.text.substr(static_cast<std::size_t>(start + skip), static_cast<std::size_t>(end - start - skip));
  int best = 0;
  for (int k = 1; k <= static_cast<int>(shown.size()); ++k) {
    const int left = 2 + measure_text(font, shown.substr(0, static_cast<std::size_t>(k - 1))).cx;
    const int right = 2 + measure_text(font, shown.substr(0, static_cast<std::size_t>(k))).cx;
    // The middle of a character decides: for one drawn from 10 to 18, x = 13 stays before it and x
    // = 14 goes after it.
    if (x >= (left + right) / 2) best = k;
    else break;
  }
  return start + skip + best;
}

// The word (a run of characters other than blanks and line breaks) at a
// position, as [first, last); the whole text where the position is on none.
std::pair<int, int> word_at(const std::string& t, int pos) {
  // strchr also finds the terminating zero of its list, so a zero byte in the text ends a word as
  // well.
  auto in_word = [&](int i) { return i >= 0 && i < static_cast<int>(t.size()) && !std::strchr(" \t\r\n", t[static_cast<std::size_t>(i)]); };
  int a = pos, b = pos;
  if (!in_word(a)) {
    // A position just behind a word still belongs to it: in "ab cd", position 2 is the blank, and
    // the result is [0, 2).
    if (!in_word(a - 1)) return {0, static_cast<int>(t.size())};
    a = b = pos - 1;
  }
  while (in_word(a - 1)) --a;
  while (in_word(b)) ++b;
  return {a, b};
}

}  // namespace

// Counts lines when vertical and characters when horizontal. A window that is gone, is no edit
// control or has one line gets the default ScrollState.
ScrollState edit_scroll_state(HWND h, bool vertical) {
  Window* w = peek_window(h);
  ScrollState s;
  if (!w || !w->edit || !multiline(*w)) return s;
  EditState& e = *w->edit;
  if (vertical) {
    s.total = lines_of(e);
    s.page = visible_lines(h);
    s.pos = e.first_line;
  } else {
    s.total = longest_line(e.text);
    s.page = visible_columns(h);
    s.pos = e.first_column;
  }
  return s;
}

LRESULT EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = find(h);
  if (!w || !w->edit) return 0;
  EditState& e = *w->edit;
  const bool ro = (w->style & ES_READONLY) != 0;
  switch (msg) {
    case WM_SETTEXT: {
      e.text.clear();
      e.sel_start = e.sel_end = 0;
      std::string t = lp ? reinterpret_cast<const char*>(lp) : "";
      if (!multiline(*w)) {
        const std::size_t cut = t.find_first_of("\r\n");
        if (cut != std::string::npos) t.resize(cut);
      }
      // Text set this way keeps its line breaks as given and is not held to the limit.
      e.text = std::move(t);
      // Must precede changed(), which would otherwise clamp the scroll position by the old text's
      // count.
      e.lines = -1;
      e.first_line = 0;
      e.first_column = 0;
      changed(h);
      // changed() has set the flag, but text set by the program does not count as an edit. An
      // EN_CHANGE handler still sees the flag set, and it may have destroyed the window, hence the
      // new lookup.
      if (Window* again = peek_window(h)) again->edit->modified = false;
      return TRUE;
    }
    case WM_GETTEXT: {
      if (!lp || wp == 0) return 0;
      // wp is the buffer size with the terminating zero: a size of 8 takes at most 7 characters,
      // and the zero is not in the returned length.
      const std::size_t n = std::min<std::size_t>(e.text.size(), wp - 1);
      std::memcpy(reinterpret_cast<char*>(lp), e.text.data(), n);
      reinterpret_cast<char*>(lp)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(e.text.size());
    case EM_LIMITTEXT:
      // Zero lifts the limit to the largest value kept here. A lower limit does not shorten text
      // already present; it only restricts later input.
      e.limit = wp == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wp, 0x7FFFFFFE));
      return 0;
    case EM_GETLIMITTEXT: return e.limit;
    case EM_GETLINECOUNT: return lines_of(e);
    case EM_GETFIRSTVISIBLELINE: return e.first_line;
    case EM_LINESCROLL: {
      if (!multiline(*w)) return FALSE;
      // Unlike scroll_to_line, this may scroll until only the last line is left in view.
      e.first_line = std::clamp(e.first_line + static_cast<int>(lp), 0,
                                std::max(0, lines_of(e) - 1));
      mark_dirty(h);
      return TRUE;
    }
    case EM_LINEINDEX: {
      // -1 asks for the line the caret is on.
      const int line = static_cast<int>(static_cast<std::intptr_t>(wp)) == -1
                           ? line_of(e.text, e.sel_end)
                           : static_cast<int>(wp);
      return line_index(e.text, line);
    }
    case EM_LINEFROMCHAR: {
      const int pos = static_cast<int>(static_cast<std::intptr_t>(wp)) == -1 ? e.sel_end
                                                                             : static_cast<int>(wp);
      return line_of(e.text, pos);
    }
    case EM_LINELENGTH: {
      const int start = line_index(e.text, line_of(e.text, static_cast<int>(wp)));
      if (start < 0) return 0;
      const std::size_t end = e.text.find_first_of("\r\n", static_cast<std::size_t>(start));
      return static_cast<LRESULT>((end == std::string::npos ? e.text.size() : end) -
                                  static_cast<std::size_t>(start));
    }
    case EM_GETSEL: {
      const int a = std::min(e.sel_start, e.sel_end), b = std::max(e.sel_start, e.sel_end);
      if (wp) *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(a);
      if (lp) *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(b);
      // The return value has only 16 bits for each end, so larger positions are capped at 65535;
      // callers with long texts need the two pointers.
      return MAKELONG(static_cast<unsigned>(std::min(a, 0xFFFF)),
                      static_cast<unsigned>(std::min(b, 0xFFFF)));
    }
    case EM_SETSEL: {
      const int n = static_cast<int>(e.text.size());
      int a = static_cast<int>(static_cast<std::intptr_t>(wp));
      int b = static_cast<int>(lp);
      // A start of -1 drops the selection and leaves the caret in place, while 0 and -1 select
      // everything. The ends are stored unsorted, so the caret goes to the second one.
      if (a == -1) {
        e.sel_start = e.sel_end = std::clamp(e.sel_end, 0, n);
      } else {
        if (b == -1) b = n;
        e.sel_start = std::clamp(a, 0, n);
        e.sel_end = std::clamp(b, 0, n);
      }
      mark_dirty(h);
      return 0;
    }
    case EM_REPLACESEL:
      // The limit applies, but read-only is not checked, so a program can still write into a
      // read-only field.
      replace_sel(h, lp ? reinterpret_cast<const char*>(lp) : "", true);
      return 0;
    case EM_GETMODIFY: return e.modified ? TRUE : FALSE;
    case EM_SETMODIFY: e.modified = wp != 0; return 0;
    case EM_SETREADONLY:
      if (wp)
        w->style |= ES_READONLY;
      else
        w->style &= ~ES_READONLY;
      mark_dirty(h);
      return TRUE;
    case EM_SCROLLCARET: show_caret(h); return TRUE;
    case WM_VSCROLL: case WM_HSCROLL: {
      if (!multiline(*w)) return 0;
      const bool vertical = msg == WM_VSCROLL;
      const ScrollState now = edit_scroll_state(h, vertical);
      const int to = scroll_target(now, LOWORD(wp), static_cast<int>(HIWORD(wp)), vertical ? 1 : 4);
      if (vertical) {
        scroll_to_line(h, to);
      } else if (to != e.first_column) {
        e.first_column = to;
        mark_dirty(h);
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // Three lines a notch.
      if (!multiline(*w)) return 0;
      // The high word is signed: 65416 is -120, one notch towards the user, and moves the text 3
      // lines on. Less than a full notch rounds to zero.
      const int notches = static_cast<std::int16_t>(HIWORD(wp)) / WHEEL_DELTA;
      scroll_to_line(h, e.first_line - 3 * notches);
      return 0;
    }
    case WM_SIZE:
      // Made taller, the text moves down rather than leaving blank lines
      // under its last line.
      if (multiline(*w) && e.first_line > 0) scroll_to_line(h, e.first_line);
      return 0;
    case WM_CUT:
      if (ro) return 0;
      copy_sel(e);
      replace_sel(h, "", false);
      return 0;
    case WM_COPY: copy_sel(e); return 0;
    case WM_PASTE:
      if (ro) return 0;
      // When the clipboard holds no text, the selection is left alone.
      if (auto c = GetClipboardText()) replace_sel(h, *c, true);
      return 0;
    case WM_CLEAR:
      if (ro) return 0;
      replace_sel(h, "", false);
      return 0;
    case WM_SETFOCUS: mark_dirty(h); notify_parent(h, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: mark_dirty(h); notify_parent(h, EN_KILLFOCUS); return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      const MSG* m = reinterpret_cast<const MSG*>(lp);
      // Return is claimed only for a control that wants it, so in other edit controls a dialog can
      // use the key itself. m is null when the question is not about a particular message.
      if (multiline(*w) && (w->style & ES_WANTRETURN) && m && m->message == WM_KEYDOWN &&
          m->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: {
      // A press that gives a one-line field the focus selects its value, so
      // that what is typed replaces it (as the keyboard's Tab does); a press
      // in a field that has the focus puts the caret at the character
      // pressed, and a double press selects the word there.
      const bool had_focus = GetFocus() == h;
      SetFocus(h);
      Window* again = peek_window(h);
      if (!again || GetFocus() != h) return 0;
      EditState& ee = *again->edit;
      const int at = position_at(h, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      if (msg == WM_LBUTTONDBLCLK) {
        std::tie(ee.sel_start, ee.sel_end) = word_at(ee.text, at);
      } else if (!had_focus && !multiline(*again)) {
        ee.sel_start = 0;
        ee.sel_end = static_cast<int>(ee.text.size());
      } else {
        ee.sel_start = ee.sel_end = at;
      }
      mark_dirty(h);
      return 0;
    }
    case WM_CHAR: {
      const char c = static_cast<char>(wp);
      if (c == '\b') {
        if (ro) return 0;
        // Without a selection the character before the caret is selected and then removed. A CR LF
        // goes as one: with the caret at 4 in "ab\r\n", from drops to 3 and then to 2.
        if (e.sel_start == e.sel_end && e.sel_start > 0) {
          int from = e.sel_start - 1;
          if (from > 0 && e.text[static_cast<std::size_t>(from)] == '\n' &&
              e.text[static_cast<std::size_t>(from - 1)] == '\r')
            --from;
          e.sel_start = from;
        }
        replace_sel(h, "", false);
        return 0;
      }
      if (c == '\r') {
        if (ro || !multiline(*w)) return 0;
        replace_sel(h, "\r\n", true);
        return 0;
      }
      if (c == '\t' && !multiline(*w)) return 0;
      // The cast matters where char is signed, since bytes from 0x80 up would be negative and be
      // dropped as control codes. Ctrl with a letter also arrives as such a code; WM_KEYDOWN
      // handles those shortcuts.
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return 0;
      if (ro) {
        MessageBeep(0);
        return 0;
      }
      replace_sel(h, std::string(1, c), true);
      return 0;
    }
    case WM_KEYDOWN: {
      const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
      const int pos = e.sel_end;
      const bool many = multiline(*w);
      switch (wp) {
        case VK_LEFT: move_caret(h, pos - 1, shift); show_caret(h); return 0;
        case VK_RIGHT: move_caret(h, pos + 1, shift); show_caret(h); return 0;
        case VK_HOME:
          move_caret(h, ctrl ? 0 : line_index(e.text, line_of(e.text, pos)), shift);
          show_caret(h);
          return 0;
        case VK_END: {
          // On the last line no break is found, and the caret goes to the end of the text.
          const std::size_t end = e.text.find_first_of("\r\n", static_cast<std::size_t>(pos));
          move_caret(h,
                     ctrl || end == std::string::npos ? static_cast<int>(e.text.size()) : static_cast<int>(end),
                     shift);
          show_caret(h);
          return 0;
        }
        case VK_UP: case VK_DOWN:
          if (!many) return 0;
          move_caret(h, caret_by_lines(e, wp == VK_UP ? -1 : 1), shift);
          show_caret(h);
          return 0;
        case VK_PRIOR: case VK_NEXT: {
          // A page: the text and the caret move by the lines shown, less one.
          if (!many) return 0;
          // One line stays in view from page to page: with 10 rows the step is 9. Text and caret
          // are clamped separately, so near the end the caret can still reach the last line when
          // the text scrolls no further.
          const int page = std::max(1, visible_lines(h) - 1) * (wp == VK_PRIOR ? -1 : 1);
          scroll_to_line(h, e.first_line + page);
          move_caret(h, caret_by_lines(e, page), shift);
          return 0;
        }
        case VK_DELETE:
          if (ro) return 0;
          // With no selection the next character is selected first; at the end of the text the
          // range stays empty and replace_sel changes nothing.
          if (e.sel_start == e.sel_end) e.sel_end = std::min<int>(pos + 1, static_cast<int>(e.text.size()));
          replace_sel(h, "", false);
          return 0;
        default: break;
      }
      if (ctrl && wp == 'A') {
        e.sel_start = 0;
        e.sel_end = static_cast<int>(e.text.size());
        mark_dirty(h);
      }
      // Sent as messages rather than done here, so that the read-only checks of WM_CUT and
      // WM_PASTE apply to the keys too.
      if (ctrl && wp == 'C') SendMessage(h, WM_COPY, 0, 0);
      if (ctrl && wp == 'X') SendMessage(h, WM_CUT, 0, 0);
      if (ctrl && wp == 'V') SendMessage(h, WM_PASTE, 0, 0);
      return 0;
    }
    case WM_PAINT: return paint_self(h);
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

}  // namespace platform::win::detail
