// How windows look: the frame, caption and menu bar of a top-level window,
// borders and scroll bars, and each control with its text, selection, marks
// and grey state (an owner-drawn button through its owner's draw request).
// A top-level window is drawn whole into its image, which a screenshot writes
// as PNG and the screen face copies to its X window.

#include "platform/win/internal.h"

#include <cairo.h>

#include <algorithm>


namespace platform::win {

using namespace detail;

namespace {

// Fills whole pixels with one colour. A COLORREF holds channels from 0 to 255 and cairo wants 0 to
// 1, hence the division. The colour stays set as the source of cr, so a caller must set its own
// before drawing anything else with cairo.
void fill(cairo_t* cr, int x, int y, int w, int h, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// The outline is one pixel thick and lies inside the rectangle: for w = 10 and h = 5 at (0, 0) it
// covers rows 0 and 4 and columns 0 and 9.
void frame(cairo_t* cr, int x, int y, int w, int h, COLORREF c) {
  fill(cr, x, y, w, 1, c);
  fill(cr, x, y + h - 1, w, 1, c);
  fill(cr, x, y, 1, h, c);
  fill(cr, x + w - 1, y, 1, h, c);
}

// A round disc of the diameter whose bounding square starts at (x, y).
void disc(cairo_t* cr, int x, int y, int diameter, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  cairo_arc(cr, x + diameter / 2.0, y + diameter / 2.0, diameter / 2.0, 0, 2 * 3.14159265358979);
  cairo_fill(cr);
}

// A raised (or sunken) 3-D edge.
void edge(cairo_t* cr, int x, int y, int w, int h, bool raised) {
  // The light comes from the upper left, so swapping the two colours turns a raised edge into a
  // sunken one. The lower and right sides are drawn last and therefore own the two corners they
  // share with the upper and left sides.
  const COLORREF light = RGB(255, 255, 255), dark = RGB(128, 128, 128);
  const COLORREF tl = raised ? light : dark, br = raised ? dark : light;
  fill(cr, x, y, w, 1, tl);
  fill(cr, x, y, 1, h, tl);
  fill(cr, x, y + h - 1, w, 1, br);
  fill(cr, x + w - 1, y, 1, h, br);
}

// A small solid triangle pointing up, down, left or right, centred in r.
void arrow(cairo_t* cr, const RECT& r, int x, int y, char way, COLORREF c) {
  // The rectangle is relative to the window and (x, y) shifts it to where that window lies in cr.
  // Four strips of 1, 3, 5 and 7 pixels build the triangle, so 'u' has its tip at row cy - 2 and
  // its base from cx - 3 to cx + 3 at row cy + 1.
  const int cx = x + (r.left + r.right) / 2, cy = y + (r.top + r.bottom) / 2;
  for (int k = 0; k < 4; ++k) {
    const int len = 1 + 2 * k;  // from the tip
    switch (way) {
      case 'u': fill(cr, cx - len / 2, cy - 2 + k, len, 1, c); break;
      case 'd': fill(cr, cx - len / 2, cy + 1 - k, len, 1, c); break;
      case 'l': fill(cr, cx - 2 + k, cy - len / 2, 1, len, c); break;
      default: fill(cr, cx + 1 - k, cy - len / 2, 1, len, c); break;
    }
  }
}

void box_at(cairo_t* cr, const RECT& r, int x, int y, COLORREF face) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  fill(cr, x + r.left, y + r.top, w, h, face);
  edge(cr, x + r.left, y + r.top, w, h, true);
}

// The scroll bars: arrows at the ends, and the thumb sized and placed by
// the window's page and position when there is more than a page.
void scroll_bars(cairo_t* cr, const Window& w, int x, int y, int, int) {
  // (x, y) is the window's upper left corner in cr: zero for a top-level window, which has its own
  // image, and the child's place in its parent for a child. The scroll geometry is relative to
  // that corner.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF mark = (w.style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
  for (const bool vertical : {true, false}) {
    ScrollGeometry g;
    if (!scroll_geometry(w, vertical, &g)) continue;
    fill(cr, x + g.bar.left, y + g.bar.top, g.bar.right - g.bar.left, g.bar.bottom - g.bar.top, RGB(224, 224, 224));
    box_at(cr, g.up, x, y, face);
    box_at(cr, g.down, x, y, face);
    arrow(cr, g.up, x, y, vertical ? 'u' : 'l', mark);
    arrow(cr, g.down, x, y, vertical ? 'd' : 'r', mark);
    if (g.has_thumb) box_at(cr, g.thumb, x, y, face);
  }
  // With both bars present, the square in the lower right corner belongs to neither and is filled
  // here. For a window 200 wide with f = 2 and sb = 16 it starts at x = 182, just inside the
  // frame.
  if ((w.style & WS_VSCROLL) && (w.style & WS_HSCROLL)) {
    const int sb = GetSystemMetrics(SM_CXVSCROLL), f = frame_width(w);
    fill(cr, x + w.rect.right - w.rect.left - f - sb, y + w.rect.bottom - w.rect.top - f - sb, sb, sb, face);
  }
}

// Removes the mnemonic marks: an ampersand is dropped and the character after it is copied unseen,
// so "&File" gives "File" and "A && B" gives "A & B". An ampersand at the very end has nothing to
// mark and stays.
std::string strip_amp(const std::string& t) {
  std::string r;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size()) {
      ++i;
    }
    r += t[i];
  }
  return r;
}

// The brush and colours that the parent gives a control.
HBRUSH ctl_colour(HWND h, HDC dc, UINT msg) {
  // h must name a live window, because the result is used at once; paint_control has looked it up
  // before any painter runs. The message is sent, not posted, so the brush is known on return.
  // Zero means no brush, and callers that use the brush then take a system colour.
  Window* w = peek_window(h);
  const HWND parent = w->parent ? w->parent : 0;
  LRESULT b = 0;
  if (parent)
    b = SendMessage(parent, msg, static_cast<WPARAM>(dc), static_cast<LPARAM>(h));
  else
    b = DefWindowProc(h, msg, static_cast<WPARAM>(dc), static_cast<LPARAM>(h));
  return static_cast<HBRUSH>(b);
}

// Colour and mode are set again for each text, so what a parent's handler set on dc while
// answering a colour message does not reach the text. The transparent mode keeps the background or
// selection bar already painted beneath.
void text_at(HDC dc, int x, int y, std::string_view t, COLORREF c) {
  SetTextColor(dc, c);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, x, y, t);
}

void paint_button(HWND h, HDC dc, Window& w, const RECT& r) {
  const DWORD kind = w.style & BS_TYPEMASK;
  const bool enabled = !(w.style & WS_DISABLED);
  const bool focused = GetFocus() == h;
  // The font has to be selected before the label is measured, since GetTextExtentPoint32 measures
  // with the font that dc holds.
  SelectObject(dc, w.font ? w.font : GetStockObject(SYSTEM_FONT));
  const std::string label = strip_amp(w.text);
  SIZE ts;
  GetTextExtentPoint32(dc, label, &ts);
  cairo_t* cr = dc_cairo(dc);
  // The owner gets a filled face to draw on and no colour message. The structure lives on this
  // stack frame, so its address is good only while the WM_DRAWITEM handler runs.
  if (kind == BS_OWNERDRAW) {
    DRAWITEMSTRUCT di;
    di.CtlType = ODT_BUTTON;
    di.CtlID = static_cast<UINT>(w.id);
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = (w.button->pushed ? ODS_SELECTED : 0) | (enabled ? 0 : ODS_DISABLED) |
                   (focused ? ODS_FOCUS : 0);
    di.hwndItem = h;
    di.hDC = dc;
    di.rcItem = r;
    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &r, face);
    if (w.parent) SendMessage(w.parent, WM_DRAWITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&di));
    return;
  }
  HBRUSH bg = ctl_colour(h, dc, WM_CTLCOLORBTN);
  if (!bg) bg = GetSysColorBrush(COLOR_BTNFACE);
  const COLORREF tc = enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
  if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
    fill(cr, 0, 0, r.right, r.bottom, GetSysColor(COLOR_BTNFACE));
    int x = 0, y = 0, wd = r.right, ht = r.bottom;
    // The black frame of a default button takes the outermost pixel, so the 3-D edge moves in by
    // one on all sides: a 75 by 23 button gets its edge at (1, 1) with 73 by 21.
    if (kind == BS_DEFPUSHBUTTON || w.button->default_look) {
      frame(cr, 0, 0, r.right, r.bottom, RGB(0, 0, 0));
      x = y = 1;
      wd -= 2;
      ht -= 2;
    }
    edge(cr, x, y, wd, ht, !w.button->pushed);
    // A pushed button turns its edge sunken and moves the label one pixel right and down with it.
    const int off = w.button->pushed ? 1 : 0;
    text_at(dc, (r.right - ts.cx) / 2 + off, (r.bottom - ts.cy) / 2 + off, label, tc);
    // The focus frame follows the edge, not the button: in the 75 by 23 default button it lies at
    // (4, 4) and measures 67 by 15.
    if (focused) frame(cr, x + 3, y + 3, wd - 6, ht - 6, RGB(64, 64, 64));
    return;
  }
  FillRect(dc, &r, bg);
  if (kind == BS_GROUPBOX) {
    // The upper line of the box runs through the middle of the label. The order matters: the frame
    // first, then a patch that breaks the line with two pixels to spare on either side of the
    // label, then the label in that gap.
    const int top = ts.cy / 2;
    frame(cr, 0, top, r.right, r.bottom - top, RGB(128, 128, 128));
    fill(cr, 6, 0, ts.cx + 4, ts.cy, GetSysColor(COLOR_BTNFACE));
    text_at(dc, 8, 0, label, tc);
    return;
  }
  // check box and radio button: a box with its mark, then the text
  const int box = 13, by = std::max(0, (static_cast<int>(r.bottom) - box) / 2);
  const bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
  if (radio) {
    // A radio button is round: a ring, and a dot when it is chosen.
    disc(cr, 0, by, box, RGB(64, 64, 64));
    // A disc two pixels smaller, laid one pixel in, leaves the first disc visible as a one-pixel
    // ring.
    disc(cr, 1, by + 1, box - 2, enabled ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
    // The dot is centred: (13 - 5) / 2 = 4.
    if (w.button->check == 1) disc(cr, 4, by + 4, 5, tc);
  } else {
    fill(cr, 0, by, box, box, enabled ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
    frame(cr, 0, by, box, box, RGB(64, 64, 64));
  }
  if (w.button->check == 1) {
    // The 7-pixel mark leaves 3 pixels on either side of the 13-pixel box. A radio button already
    // has its dot from above.
    if (!radio) fill(cr, 3, by + 3, 7, 7, tc);
  } else if (w.button->check == 2) {
    fill(cr, 3, by + 3, 7, 7, RGB(128, 128, 128));
  }
  text_at(dc, box + 4, (r.bottom - ts.cy) / 2, label, tc);
  // The frame goes round the label, not the box. Its top is held at 0 and its width at what
  // remains to the right edge: in a control 100 wide at most 100 - 13 - 2 = 85.
  if (focused) frame(cr, box + 2, std::max(0, (static_cast<int>(r.bottom) - ts.cy) / 2 - 1),
                     std::min<int>(ts.cx + 4, r.right - box - 2), ts.cy + 2, RGB(64, 64, 64));
}

void paint_edit(HWND h, HDC dc, Window& w, const RECT& r) {
  EditState& e = *w.edit;
  const bool enabled = !(w.style & WS_DISABLED);
  const bool ro = (w.style & ES_READONLY) != 0;
  // A read-only or disabled edit asks for its brush as a static text does, so a parent that
  // colours its static controls colours this one alike.
  HBRUSH bg = ctl_colour(h, dc, (ro || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  if (!bg) bg = GetSysColorBrush(COLOR_WINDOW);
  FillRect(dc, &r, bg);
  const HFONT font = w.font ? w.font : GetStockObject(SYSTEM_FONT);
  SelectObject(dc, font);
  const int lh = font_height(font);
  const COLORREF tc = enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
  // The caret and the selection belong to the focused control of the active
  // window only.
  const bool focused = GetFocus() == h && GetActiveWindow() == top_level_of(h);
  // A selection may run backwards, with sel_end before sel_start. The ordered pair a, b serves the
  // highlight, while the caret below stands at sel_end itself.
  const int a = std::min(e.sel_start, e.sel_end), b = std::max(e.sel_start, e.sel_end);
  cairo_t* cr = dc_cairo(dc);
  // the line breaks
  std::vector<std::pair<int, int>> lines;  // start, end (without the break)
  int start = 0;
  // The loop runs one step past the last character so that the end of the text closes the last
  // line. Empty text thus gives one empty line, and a final line break gives an empty line after
  // it, where the caret can stand. "ab\r\ncd" gives (0, 2) and (4, 6).
  for (int i = 0; i <= static_cast<int>(e.text.size()); ++i) {
    if (i == static_cast<int>(e.text.size()) || e.text[static_cast<std::size_t>(i)] == '\n') {
      int end = i;
      // The test against start keeps an empty line from looking at a character before it, which
      // for the first line would be index -1.
      if (end > start && e.text[static_cast<std::size_t>(end - 1)] == '\r') --end;
      lines.push_back({start, end});
      start = i + 1;
    }
  }
  const bool many = (w.style & ES_MULTILINE) != 0;
  const int first = many ? e.first_line : 0;
  int y = 1;
  // A line whose top is still above the lower border is drawn even if it does not fit whole.
  for (int li = first; li < static_cast<int>(lines.size()) && y < r.bottom; ++li, y += lh) {
    // scrolled across: the line from its first shown column on
    const int s = many ? std::min(lines[static_cast<std::size_t>(li)].first + e.first_column,
                                  lines[static_cast<std::size_t>(li)].second)
                       : lines[static_cast<std::size_t>(li)].first;
    // The minimum above keeps s from passing t, so the length below cannot go negative: a line
    // shorter than the first shown column comes out empty.
    const int t = lines[static_cast<std::size_t>(li)].second;
    const std::string line = e.text.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(t - s));
    // One star stands for one byte of text, so the selection and caret offsets fit the shown
    // string as well; all widths below are measured on that string.
    const std::string shown = (w.style & ES_PASSWORD) ? std::string(line.size(), '*') : line;
    text_at(dc, 2, y, shown, tc);
    // The selection is cut to this line and made relative to s: for s = 4, t = 10 and a selection
    // from 7 to 20, sa is 3 and sb is 6. The bar and the selected part are painted over the plain
    // line. A line that the selection merely touches, or an empty one, gets no bar.
    if ((focused || (w.style & ES_NOHIDESEL)) && a < b && a <= t && b >= s) {
      const int sa = std::max(a, s) - s, sb = std::min(b, t) - s;
      if (sb > sa) {
        const int x0 = 2 + measure_text(font, shown.substr(0, static_cast<std::size_t>(sa))).cx;
        const int x1 = 2 + measure_text(font, shown.substr(0, static_cast<std::size_t>(sb))).cx;
        fill(cr, x0, y, x1 - x0, lh, GetSysColor(COLOR_HIGHLIGHT));
        text_at(dc, x0, y, shown.substr(static_cast<std::size_t>(sa), static_cast<std::size_t>(sb - sa)),
                GetSysColor(COLOR_HIGHLIGHTTEXT));
      }
    }
    // Both ends count, so the caret can stand behind the last character. The next line starts at
    // least one past t, because the break lies between them, so no two lines show the caret.
    if (focused && !ro && e.sel_end >= s && e.sel_end <= t) {
      const int cx = 2 + measure_text(font, shown.substr(0, static_cast<std::size_t>(e.sel_end - s))).cx;
      fill(cr, cx, y, 1, lh, RGB(0, 0, 0));
    }
  }
}

void paint_list_lines(HDC dc, HFONT font, const std::vector<ListLine>& lines, int top, int cur,
                      bool multi, const RECT& r, bool enabled) {
  SelectObject(dc, font);
  // This row height has to agree with list_item_height, by which paint_list places the focus
  // frame.
  const int ih = font_height(font) + 1;
  cairo_t* cr = dc_cairo(dc);
  int y = 0;
  for (int i = top; i < static_cast<int>(lines.size()) && y < r.bottom; ++i, y += ih) {
    // With multiple selection the lines carry their own flags and cur does not highlight anything;
    // otherwise the current line is the selected one.
    const bool sel = multi ? lines[static_cast<std::size_t>(i)].selected : i == cur;
    if (sel) {
      fill(cr, 0, y, r.right, ih, GetSysColor(COLOR_HIGHLIGHT));
      text_at(dc, 2, y, lines[static_cast<std::size_t>(i)].text, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      text_at(dc, 2, y, lines[static_cast<std::size_t>(i)].text,
              enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
    }
  }
}

void paint_list(HWND h, HDC dc, Window& w, const RECT& r) {
  HBRUSH bg = ctl_colour(h, dc, WM_CTLCOLORLISTBOX);
  // A list with combo set keeps the window colour whatever brush the parent answers with.
  if (!bg || w.list->combo) bg = GetSysColorBrush(COLOR_WINDOW);
  FillRect(dc, &r, bg);
  const bool multi = (w.style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
  paint_list_lines(dc, w.font ? w.font : GetStockObject(SYSTEM_FONT), w.list->lines, w.list->top,
                   w.list->cur, multi, r, !(w.style & WS_DISABLED));
  // The focus mark: a frame round the current line (the first shown when
  // none is current) of the focused list of the active window; on a
  // selected line it takes the selection's text colour.
  if (GetFocus() == h && GetActiveWindow() == top_level_of(h) && !w.list->combo) {
    const int n = static_cast<int>(w.list->lines.size());
    const int at = w.list->cur >= 0 ? w.list->cur : w.list->top;
    if (at >= w.list->top && at < n) {
      const int ih = list_item_height(h);
      const bool on_selection = multi ? w.list->lines[static_cast<std::size_t>(at)].selected : at == w.list->cur;
      frame(dc_cairo(dc), 0, (at - w.list->top) * ih, r.right, ih,
            on_selection ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(64, 64, 64));
    } else if (n == 0) {
      // An empty list shows its focus where the first line would be.
      frame(dc_cairo(dc), 0, 0, r.right, list_item_height(h), RGB(64, 64, 64));
    }
  }
}

void paint_combo(HWND h, HDC dc, Window& w, const RECT& r) {
  const bool enabled = !(w.style & WS_DISABLED);
  cairo_t* cr = dc_cairo(dc);
  HBRUSH bg = ctl_colour(h, dc, WM_CTLCOLOREDIT);
  (void)bg;
  fill(cr, 0, 0, r.right, r.bottom, enabled ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
  frame(cr, 0, 0, r.right, r.bottom, RGB(128, 128, 128));
  const int bw = GetSystemMetrics(SM_CXVSCROLL);
  fill(cr, r.right - bw - 1, 1, bw, r.bottom - 2, GetSysColor(COLOR_BTNFACE));
  edge(cr, r.right - bw - 1, 1, bw, r.bottom - 2, true);
  const int ax = r.right - bw - 1 + bw / 2, ay = r.bottom / 2 - 1;
  // Rows of 7, 5, 3 and 1 pixels make a triangle pointing down, centred on ax.
  for (int k = 0; k < 4; ++k) fill(cr, ax - 3 + k, ay + k, 7 - 2 * k, 1, RGB(0, 0, 0));
  const HFONT font = w.font ? w.font : GetStockObject(SYSTEM_FONT);
  SelectObject(dc, font);
  const ComboState& c = *w.combo;
  // With no current entry, or an index past the end, the field stays blank.
  if (c.cur >= 0 && c.cur < static_cast<int>(c.lines.size())) {
    const std::string& t = c.lines[static_cast<std::size_t>(c.cur)];
    const bool focused = GetFocus() == h;
    if (focused) {
      const SIZE s = measure_text(font, t);
      // The width limit ends the bar just short of the button: for r.right = 100 and bw = 16 it
      // reaches at most x = 82, and the button starts at 83.
      fill(cr, 2, 2, std::min<int>(s.cx + 2, r.right - bw - 4), r.bottom - 4, GetSysColor(COLOR_HIGHLIGHT));
    }
    text_at(dc, 3, (r.bottom - font_height(font)) / 2, t,
            !enabled ? GetSysColor(COLOR_GRAYTEXT)
                     : (focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT)));
  }
}

void paint_static(HWND h, HDC dc, Window& w, const RECT& r) {
  HBRUSH bg = ctl_colour(h, dc, WM_CTLCOLORSTATIC);
  if (!bg) bg = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &r, bg);
  const DWORD type = w.style & SS_TYPEMASK;
  if (type == SS_ETCHEDFRAME) {
    edge(dc_cairo(dc), 0, 0, r.right, r.bottom, false);
    return;
  }
  const HFONT font = w.font ? w.font : GetStockObject(SYSTEM_FONT);
  SelectObject(dc, font);
  const COLORREF tc = (w.style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
  const std::string t = (w.style & SS_NOPREFIX) ? w.text : strip_amp(w.text);
  int y = 0;
  std::size_t from = 0;
  // The comparison includes the size itself, so empty text or text ending in a line break still
  // gets its last, empty line; the search then finds nothing and the loop ends. Lines break only
  // at '\n', not at the control's width.
  while (from <= t.size()) {
    std::size_t nl = t.find('\n', from);
    std::string line = t.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const SIZE s = measure_text(font, line);
    const int x = type == SS_CENTER ? (r.right - s.cx) / 2 : type == SS_RIGHT ? r.right - s.cx : 0;
    text_at(dc, x, y, line, tc);
    y += font_height(font);
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
}

void paint_window_tree(HWND h);

// A child's rect is in its parent's client coordinates, so its frame and scroll bars are drawn
// through the parent's DC, not its own. That DC is fetched only when there is something to draw,
// and released at the end.
void paint_child_frame(HWND child) {
  Window* w = peek_window(child);
  if (!w || !w->parent) return;
  const int f = frame_width(*w);
  if (!f && !(w->style & (WS_VSCROLL | WS_HSCROLL))) return;
  const HDC dc = GetDC(w->parent);
  if (!dc) return;
  cairo_t* cr = dc_cairo(dc);
  const RECT r = w->rect;
  if (f) frame(cr, r.left, r.top, r.right - r.left, r.bottom - r.top, RGB(64, 64, 64));
  scroll_bars(cr, *w, r.left, r.top, r.right - r.left, r.bottom - r.top);
  ReleaseDC(w->parent, dc);
}

// Parents paint before their children, so that a child lies on top. Paint handlers can create or
// destroy windows, therefore the window is looked up again after its message, the child list is
// copied, and each child is looked up before use. A hidden child hides its whole subtree.
void paint_window_tree(HWND h) {
  SendMessage(h, WM_PAINT, 0, 0);
  Window* w = peek_window(h);
  if (!w) return;
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    Window* cw = peek_window(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    paint_child_frame(c);
    paint_window_tree(c);
  }
}

}  // namespace

namespace detail {

// The drawing surface goes with its window, so a surface pointer must not be kept beyond the life
// of the Window.
Window::~Window() { release_window_surface(*this); }

// The control state that the window carries chooses the painter; a static control is known by its
// class name, and any other window gets nothing drawn here. The client rectangle starts at (0, 0),
// which is why the painters use r.right and r.bottom as width and height.
void paint_control(HWND h, HDC dc) {
  Window* w = peek_window(h);
  if (!w || !dc) return;
  RECT r;
  GetClientRect(h, &r);
  if (w->button) paint_button(h, dc, *w, r);
  else if (w->edit) paint_edit(h, dc, *w, r);
  else if (w->list) paint_list(h, dc, *w, r);
  else if (w->combo) paint_combo(h, dc, *w, r);
  else if (is_class(h, "static")) paint_static(h, dc, *w, r);
}

LRESULT paint_self(HWND h) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(h, &ps);
  paint_control(h, dc);
  EndPaint(h, &ps);
  return 0;
}

// Works from the outside in: the face over the whole window, the frame, then caption and menu bar,
// with y moving down past each part present. The face also covers the client area, so this has to
// run before the windows paint themselves.
void paint_nonclient(HWND top, cairo_t* cr) {
  Window* w = peek_window(top);
  if (!w) return;
  const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  const int f = frame_width(*w);
  fill(cr, 0, 0, width, height, GetSysColor(COLOR_BTNFACE));
  if (f >= 1) frame(cr, 0, 0, width, height, RGB(64, 64, 64));
  if (f >= 2) edge(cr, 1, 1, width - 2, height - 2, true);
  int y = f;
  // WS_CAPTION consists of two style bits, one of them WS_BORDER, so both must be compared; a
  // plain non-zero test would give a merely bordered window a caption.
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    const bool active = GetActiveWindow() == top;
    fill(cr, f, y, width - 2 * f, caption_height(),
         active ? GetSysColor(COLOR_ACTIVECAPTION) : GetSysColor(COLOR_INACTIVECAPTION));
    const HFONT font = default_gui_font();
    draw_text(cr, font, f + 4, y + (caption_height() - font_height(font)) / 2, w->text,
              GetSysColor(COLOR_CAPTIONTEXT));
    if (w->style & WS_SYSMENU) {
      // the close box
      const int bx = width - f - caption_height() + 2, by = y + 2, bs = caption_height() - 4;
      fill(cr, bx, by, bs, bs, GetSysColor(COLOR_BTNFACE));
      edge(cr, bx, by, bs, bs, true);
      // Two diagonals of single pixels form the cross, 3 pixels clear of the box: for bs = 14, k
      // runs from 3 to 10 and the first row has pixels at 3 and 10.
      for (int k = 3; k < bs - 3; ++k) {
        fill(cr, bx + k, by + k, 1, 1, RGB(0, 0, 0));
        fill(cr, bx + bs - 1 - k, by + k, 1, 1, RGB(0, 0, 0));
      }
    }
    y += caption_height();
  }
  if (w->menu) {
    auto it = state().menus.find(w->menu);
    const int bar = menu_height() * menu_bar_rows(*w);
    fill(cr, f, y, width - 2 * f, bar, GetSysColor(COLOR_MENU));
    if (it != state().menus.end()) {
      const HFONT font = default_gui_font();
      // The rectangles run parallel to the menu's items, separators included, so one index k
      // serves both.
      const std::vector<RECT> at = menu_bar_items(top);
      const HMENU open = open_bar_menu(top);
      const std::vector<int> keys = menu_mnemonics(w->menu);
      for (std::size_t k = 0; k < it->second.items.size() && k < at.size(); ++k) {
        const auto& item = it->second.items[k];
        if (item.flags & MF_SEPARATOR) continue;
        const std::string t = strip_amp(item.text);
        // The title whose menu is open stands highlighted.
        const bool is_open = open && (item.flags & MF_POPUP) && item.popup == open;
        if (is_open)
          fill(cr, at[k].left, at[k].top, at[k].right - at[k].left, at[k].bottom - at[k].top - 1,
               GetSysColor(COLOR_HIGHLIGHT));
        const COLORREF c = is_open ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                           : (item.flags & (MF_GRAYED | MF_DISABLED)) ? GetSysColor(COLOR_GRAYTEXT)
                                                                      : GetSysColor(COLOR_MENUTEXT);
        const int ty = at[k].top + (menu_height() - font_height(font)) / 2;
        draw_text(cr, font, at[k].left + 4, ty, t, c);
        // The mnemonic letter underlined.
        if (k < keys.size() && keys[k] >= 0 && static_cast<std::size_t>(keys[k]) < t.size()) {
          // The index counts in the text without ampersands, so the width of the letters before it
          // gives the start of the underline. The 4 is the gap between an entry's rectangle and
          // its text.
          const std::size_t m = static_cast<std::size_t>(keys[k]);
          const int lx = at[k].left + 4 + measure_text(font, t.substr(0, m)).cx;
          const int lw = std::max(1, static_cast<int>(measure_text(font, t.substr(m, 1)).cx));
          fill(cr, lx, ty + font_height(font) - 1, lw, 1, c);
        }
      }
    }
    fill(cr, f, y + bar - 1, width - 2 * f, 1, RGB(128, 128, 128));
  }
  scroll_bars(cr, *w, 0, 0, width, height);
}

// Where each entry of a window's menu bar lies (window coordinates): from
// the left, on as many rows as the window's width needs.
std::vector<RECT> menu_bar_items(HWND top) {
  std::vector<RECT> out;
  Window* w = peek_window(top);
  if (!w || !w->menu) return out;
  auto it = state().menus.find(w->menu);
  if (it == state().menus.end()) return out;
  const int f = frame_width(*w);
  // This start must match where paint_nonclient puts the bar, below frame and caption, or titles
  // and bar would part.
  int y = f + (((w->style & WS_CAPTION) == WS_CAPTION) ? caption_height() : 0);
  const int right = w->rect.right - w->rect.left - f - 2;
  int x = f + 6;
  const HFONT font = default_gui_font();
  for (const auto& item : it->second.items) {
    if (item.flags & MF_SEPARATOR) {
      // A separator gets an empty rectangle to keep the indexes in step with the items.
      out.push_back({x, y, x, y});
      x += 8;
      continue;
    }
    const int tw = measure_text(font, strip_amp(item.text)).cx;
    // An entry that would cross the right limit starts a new row, unless it is already the first
    // on its row: one wider than the whole bar stays there instead of leaving an empty row. With f
    // = 2 and a width of 200 the limit is 196, so an entry at x = 150 with 50 pixels of text
    // wraps.
    if (x + tw + 4 > right && x > f + 6) {
      x = f + 6;
      y += menu_height();
    }
    out.push_back({x - 4, y, x + tw + 4, y + menu_height()});
    x += tw + 14;
  }
  return out;
}

int menu_bar_rows(const Window& w) {
  // A child window counts no rows, whatever its menu field holds.
  if (!w.menu || (w.style & WS_CHILD)) return 0;
  const std::vector<RECT> items = menu_bar_items(w.handle);
  if (items.empty()) return 1;
  // The rows follow from how far the last entry lies below the first: with rows of 20 pixels and
  // tops 40 and 60 the result is 2. A menu without entries still takes one row.
  return (items.back().top - items.front().top) / menu_height() + 1;
}

void render_top_level(HWND top) {
  Window* w = peek_window(top);
  if (!w) return;
  cairo_surface_t* s = window_surface(top);
  cairo_t* cr = cairo_create(s);
  // Without antialiasing, shapes drawn through this context have hard pixel edges and plain
  // colours.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  paint_nonclient(top, cr);
  cairo_destroy(cr);
  paint_window_tree(top);
  // The paint handlers may have destroyed the window, so it is looked up afresh. The flush
  // completes pending drawing before the pixels are read directly, as ScreenshotPixel does.
  if (Window* again = peek_window(top)) {
    cairo_surface_flush(again->surface);
    again->dirty = false;
    again->on_screen = false;
  }
}

}  // namespace detail

bool Screenshot(HWND hwnd, const std::string& path) {
  const HWND top = top_level_of(hwnd);
  if (!top) {
    state().last_error = ERROR_INVALID_WINDOW_HANDLE;
    return false;
  }
  render_top_level(top);
  // Rendering runs the windows' own handlers, so the top-level window may be gone by now.
  Window* w = peek_window(top);
  if (!w || !w->surface) return false;
  if (hwnd == top) return cairo_surface_write_to_png(w->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  // A child window: its rectangle of the top-level window's picture.
  const RECT t = screen_rect(top), c = screen_rect(hwnd);
  const int cw = c.right - c.left, ch = c.bottom - c.top;
  if (cw <= 0 || ch <= 0) return false;
  cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cw, ch);
  cairo_t* cr = cairo_create(part);
  // The negative offset moves the child's corner to the origin of the small image: a child at
  // (120, 80) in a top-level window at (100, 50) puts the source at (-20, -30).
  cairo_set_source_surface(cr, w->surface, -(c.left - t.left), -(c.top - t.top));
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_status(part) == CAIRO_STATUS_SUCCESS &&
                  cairo_surface_write_to_png(part, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(part);
  return ok;
}

// The point counts from the upper left corner of the top-level window, frame included, even when
// hwnd is a child. The whole window is painted anew for each call, which adds up when many pixels
// are read.
COLORREF ScreenshotPixel(HWND hwnd, int x, int y) {
  const HWND top = top_level_of(hwnd);
  if (!top) return CLR_INVALID;
  render_top_level(top);
  Window* w = peek_window(top);
  if (!w || !w->surface) return CLR_INVALID;
  cairo_surface_t* s = w->surface;
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
    return CLR_INVALID;
  // The stride is in bytes and may exceed the width times four, so the row is found in bytes
  // before it is read as 32-bit pixels.
  const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
  // Cairo keeps red in the high byte of the three and a COLORREF keeps it in the low one: the
  // pixel 0xFF8000 becomes RGB(255, 128, 0), which is 0x0080FF.
  return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

}  // namespace platform::win
