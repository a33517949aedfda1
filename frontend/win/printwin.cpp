// Text windows: a frame with a read-only text area of fixed-pitch text and
// a row of buttons; the print window made from one (Clear, Stop, Print All,
// Print Selected), appending text with a character limit, the Stop test and
// the hardcopy of a text on the profile's printer.

#include <algorithm>
#include <deque>
#include <optional>

#include "frontend/win/winfront.h"
#include "ui/core/textutil.h"

namespace frontend {

using namespace platform::win;

namespace {

constexpr char kTextClass[] = "TextWClass";

struct PendingButton {
  std::string text;
  std::optional<std::string> tip;
  WiTextHandler handler = nullptr;
};
struct TextWindows {
  std::deque<WiTextWindow> table;  // at most 10 entered; stable addresses
  std::deque<WiTextWindow> unlisted;
  std::vector<PendingButton> pending;
  WiTextWindow* print = nullptr;
  std::string title;
  bool stop_requested = false;
};
TextWindows& windows() {
  static TextWindows t;
  return t;
}

void witextclear(WiTextWindow* r) {
  if (r && r->text) SetWindowText(r->text, "");
  if (r) r->command_start = 0;
}
void witextstopcbk(WiTextWindow* r) {
  if (r && r == windows().print) windows().stop_requested = true;
}
void witextprintall(WiTextWindow* r) {
  if (!r) return;
  if (const std::optional<std::string> t = wiwindowtext(r->text)) wihardcopy(*t, r);
}
void witextprintsel(WiTextWindow* r) {
  if (!r) return;
  if (const std::optional<std::string> t = wiselectedtext(r->text); t && !t->empty()) {
    wihardcopy(*t, r);
    return;
  }
  MessageBox(r->frame, "No text is selected: select the lines to print first.\n", "Warning",
             MB_OK | MB_ICONWARNING);
}

bool press_waits_for(HWND button) {
  if (!button) return false;
  MSG m;
  return PeekMessage(&m, button, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE) != 0;
}

}  // namespace

WiTextWindow* witextnew() {
  TextWindows& t = windows();
  if (t.table.size() < 10) return &t.table.emplace_back();
  // An eleventh window is still a working window, found through its own
  // list, so that its buttons and closing are handled too.
  return &t.unlisted.emplace_back();
}

void witextaddbutton(std::string_view text, std::optional<std::string_view> tip, WiTextHandler handler) {
  TextWindows& t = windows();
  if (t.pending.size() >= 10) return;
  t.pending.push_back({std::string(text), tip ? std::optional<std::string>(*tip) : std::nullopt, handler});
}

WiTextWindow* witextnewbuttons(std::optional<std::string_view> name, HWND owner, std::string_view title,
                               std::optional<std::string_view> icon, int rows) {
  WiTextWindow* r = witextnew();
  r->owner = owner;
  r->limit = 30000;
  r->rows = rows;
  r->columns = 80;
  if (name) r->name = std::string(*name);
  r->title = std::string(title);
  if (icon) r->icon = std::string(*icon);
  r->trim = false;
  TextWindows& t = windows();
  int id = 1000;
  for (const PendingButton& p : t.pending) {
    WiTextButton b;
    b.text = p.text;
    b.tip = p.tip;
    b.id = id++;
    b.handler = p.handler;
    r->buttons.push_back(std::move(b));
  }
  t.pending.clear();
  witextcreate(r);
  return r;
}

void witextcreate(WiTextWindow* r) {
  if (!r || r->frame) return;
  WNDCLASS existing;
  if (!GetClassInfo(0, kTextClass, &existing)) {
    WNDCLASS wc;
    wc.style = CS_CLASSDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &witextproc;
    wc.hIcon = r->icon ? LoadIcon(0, *r->icon) : LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = kTextClass;
    if (!RegisterClass(wc)) MessageBox(0, "witextw:Could not register window!", "", MB_OK);
  }
  const RECT& p = r->remembered;
  // Owned by the main window: it stays above the main window when a press
  // there makes the main window the active one.
  r->frame = CreateWindowEx(0, kTextClass, r->title, WS_POPUP | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW, p.left,
                            p.top, p.right - p.left, p.bottom - p.top, wiMainState().main, 0);
  if (!r->frame) return;
  r->text = CreateWindowEx(0, "edit", "",
                           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                               ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY | ES_WANTRETURN,
                           0, 0, 1, 1, r->frame, static_cast<HMENU>(kTextAreaId));
  SendMessage(r->text, EM_LIMITTEXT, static_cast<WPARAM>(r->limit), 0);
  r->tooltip = CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                              r->frame, 0);
  for (std::size_t i = 0; i < r->buttons.size() && i < 10; ++i) {
    WiTextButton& b = r->buttons[i];
    b.window = CreateWindowEx(0, "button", b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 1, 1, r->frame,
                              static_cast<HMENU>(b.id));
    wisetsansfont(b.window);
    if (b.tip) witooltip(r->frame, b.window, *b.tip, r->tooltip);
  }
  wisetfixedfont(r->text);
  witextlayout(r);
}

void witextlayout(WiTextWindow* r) {
  if (!r || !r->frame) return;
  RECT c;
  GetClientRect(r->frame, &c);
  const WiTextButton* first = nullptr;
  for (const WiTextButton& b : r->buttons)
    if (!b.text.empty()) {
      if (!first) first = &b;
    }
  bool row = false;
  int w = 0, h = 0;
  int text_bottom = c.bottom;
  if (first) {
    const SIZE cell = wicharcell(first->window);
    w = cell.cx;
    h = cell.cy;
    if (h > 0 && (c.bottom - c.top - (h + 8) - 8) / h >= 4) {
      row = true;
      text_bottom = c.bottom - (h + 16);
    }
  }
  MoveWindow(r->text, c.left, c.top, c.right - c.left, text_bottom - c.top, TRUE);
  if (!row) return;
  int x = c.left + 4;
  const int y = text_bottom + 4;
  for (const WiTextButton& b : r->buttons) {
    const int bw = static_cast<int>(b.text.size()) * w + 10;
    MoveWindow(b.window, x, y, bw, h + 8, TRUE);
    x += bw + 4;
  }
}

WiTextWindow* witextfind(HWND frame) {
  if (!frame) return nullptr;
  TextWindows& t = windows();
  for (auto* list : {&t.table, &t.unlisted})
    for (WiTextWindow& r : *list)
      if (r.frame == frame) return &r;
  return nullptr;
}

LRESULT witextproc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  WiTextWindow* r = witextfind(hwnd);
  switch (msg) {
    case WM_DESTROY:
      if (r) {
        GetWindowRect(hwnd, &r->remembered);
        r->frame = r->text = r->tooltip = 0;
        r->shown = false;
        for (WiTextButton& b : r->buttons) b.window = 0;
      }
      return 0;
    case WM_SIZE:
      if (r && r->text) witextlayout(r);
      return 0;
    case WM_COMMAND: {
      if (!r) return 0;
      for (WiTextButton& b : r->buttons)
        if (b.window && b.window == static_cast<HWND>(l)) {
          if (b.handler) b.handler(r);
          return 0;
        }
      return DefWindowProc(hwnd, msg, w, l);
    }
    case WM_INITDIALOG: return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR: return WiControlColours(w);
    default: return DefWindowProc(hwnd, msg, w, l);
  }
}

int witextbuttons(std::string_view title, HWND owner) {
  TextWindows& t = windows();
  t.title = std::string(title) + "    Print";
  if (t.print) {
    t.print->title = t.title;
    if (t.print->frame) SetWindowText(t.print->frame, t.title);
  } else if (owner) {
    witextaddbutton(" Clear ", "Remove all text from window", &witextclear);
    witextaddbutton(" Stop ", "Stop adding text to window", &witextstopcbk);
    witextaddbutton(" Print All ", "Hardcopy of all text", &witextprintall);
    witextaddbutton(" Print Selected ", "Hardcopy of selected text", &witextprintsel);
    t.print = witextnewbuttons("Print", owner, t.title, "PRINTWIN", 24);
  }
  return 1;
}

WiTextWindow* wiprintwindow() { return windows().print; }
const std::string& print_window_title() { return windows().title; }

void witextshow(WiTextWindow* r, std::string_view text) {
  if (!r) return;
  const int limit = r->trim ? r->limit : 0;
  if (!r->frame) witextcreate(r);
  if (!r->frame) return;
  if (!r->shown) {
    ShowWindow(r->frame, SW_SHOW);
    r->shown = true;
  }
  wiappendtext(text, r->text, limit, &r->command_start);
}

pw::HWND witextstop() {
  WiTextWindow* p = windows().print;
  if (!p) return 0;
  for (const WiTextButton& b : p->buttons)
    if (ui::LuStrEqualNoCase(b.text, " Stop ")) return b.window;
  return 0;
}

int witextpoll() {
  TextWindows& t = windows();
  if (press_waits_for(witextstop())) {
    t.stop_requested = true;
    return 2;
  }
  if (t.stop_requested) return 2;
  return t.print ? 1 : 0;
}

bool witextstoprequested() { return windows().stop_requested; }

void witextcommandstart() {
  TextWindows& t = windows();
  t.stop_requested = false;
  // From the first command on the print window keeps its newest text only,
  // and at least the whole of the command's own.
  if (t.print) {
    t.print->trim = true;
    t.print->command_start = t.print->text ? GetWindowTextLength(t.print->text) : 0;
  }
}

namespace {
SIZE frame_size(const WiTextWindow& r) {
  const SIZE cell = wicharcell(r.text);
  RECT c{0, 0, GetSystemMetrics(SM_CXVSCROLL) + r.columns * cell.cx,
         GetSystemMetrics(SM_CYHSCROLL) + r.rows * cell.cy};
  AdjustWindowRect(&c, static_cast<DWORD>(GetWindowLongPtr(r.frame, GWL_STYLE)), FALSE);
  return SIZE{c.right - c.left, c.bottom - c.top};
}

bool meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool inside(const RECT& a, const RECT& screen) {
  return a.left >= screen.left && a.top >= screen.top && a.right <= screen.right && a.bottom <= screen.bottom;
}
}  // namespace

SIZE witextframesize() {
  SIZE all{0, 0};
  for (WiTextWindow& r : windows().table) {
    if (!r.frame) break;
    const SIZE f = frame_size(r);
    all.cx = std::max(all.cx, f.cx);
    all.cy += f.cy;
  }
  return all;
}

namespace {
// A text window's place outside the main window: the screen's bottom-left
// corner where the main window is not there, else beside or below it;
// none when the screen has no room there.
std::optional<RECT> outside_spot(RECT screen, RECT main, SIZE frame, int position, int stacked) {
  const int fw = frame.cx, fh = frame.cy;
  const RECT corner{screen.left, screen.bottom - fh * position, screen.left + fw, screen.bottom - fh * (position - 1)};
  if (main.right <= main.left || !meets(corner, main)) return corner;
  const RECT clear[] = {
      {main.right, main.top + stacked, main.right + fw, main.top + stacked + fh},          // beside
      {main.left, main.bottom + stacked, main.left + fw, main.bottom + stacked + fh},      // below
  };
  for (const RECT& at : clear)
    if (inside(at, screen)) return at;
  return std::nullopt;
}
}  // namespace

bool WiTextRoomOutside(RECT screen, RECT main, SIZE frame) {
  return outside_spot(screen, main, frame, 1, 0).has_value();
}

RECT WiTextSpot(RECT screen, RECT main, int band_top, int band_bottom, SIZE frame, int position, int stacked,
                RECT graphics) {
  const int fw = frame.cx, fh = frame.cy;
  const RECT corner{screen.left, screen.bottom - fh * position, screen.left + fw, screen.bottom - fh * (position - 1)};
  if (const std::optional<RECT> out = outside_spot(screen, main, frame, position, stacked)) return *out;
  // Right of the graphics, to the screen's right edge, in the band: a
  // little narrower than the window if need be (its text scrolls), but
  // clear of the picture.
  if (graphics.right > graphics.left) {
    const int width = std::min<int>(fw, screen.right - graphics.right);
    const int top = band_top + stacked;
    const int bottom = std::min(band_bottom, top + fh);
    if (width >= kTextSpotNarrowest && bottom - top >= std::min(fh, kTextSpotLeast))
      return RECT{graphics.right, top, graphics.right + width, bottom};
  }
  // No room outside the main window: over its lower right part (clear of
  // the graphics' label box at the top and its axes at the bottom left),
  // under its menu bar and toolbar and above its output area and command
  // input, stacked upwards, as high as that band allows.
  const int right = std::min<int>(main.right, screen.right);
  const int left = std::max<int>(screen.left, right - fw);
  const int bottom = band_bottom - stacked;
  const int top = std::max(band_top, bottom - fh);
  if (bottom - top >= std::min(fh, kTextSpotLeast)) return RECT{left, top, left + fw, bottom};
  return corner;
}

void witextplace() {
  RECT s;
  if (!GetWindowRect(GetDesktopWindow(), &s)) s = RECT{0, 0, 0, 768};
  RECT main{};
  const WiMainState& m = wiMainState();
  const bool has_main = m.main && GetWindowRect(m.main, &main);
  if (!has_main) main = RECT{};
  // The band of the main window that a text window may cover when there is
  // no room beside it: from under the toolbar row down to the output area
  // (or the command input), the menu bar, the output and the input kept.
  int band_top = main.top, band_bottom = main.top;
  RECT graphics{};
  if (has_main && m.docked) GetWindowRect(m.docked, &graphics);
  if (has_main) {
    POINT client{0, 0};
    ClientToScreen(m.main, &client);
    band_top = client.y;
    band_bottom = main.bottom;
    for (const HWND below : {m.docked, m.output, m.prompt, m.input}) {
      // the docked graphics window counts before it is first shown
      if (!below || (below != m.docked && !IsWindowVisible(below))) continue;
      RECT r;
      GetWindowRect(below, &r);
      if (below == m.docked) band_top = r.top;
      // an output area below the graphics only leaves the column beside
      // them free down to the command input
      else if (below != m.output || !m.docked || r.right > graphics.right) band_bottom = std::min<int>(band_bottom, r.top);
    }
    if (!m.docked && m.output && IsWindowVisible(m.output)) band_top = band_bottom;
  }
  TextWindows& t = windows();
  int position = 0, stacked = 0;
  for (WiTextWindow& r : t.table) {
    if (!r.frame) break;
    const SIZE f = frame_size(r);
    ++position;
    RECT now;
    GetWindowRect(r.frame, &now);
    // A window that the user has moved or sized since it was placed stays
    // where the user put it.
    const bool user_placed = r.placed.right > r.placed.left &&
                             (now.left != r.placed.left || now.top != r.placed.top || now.right != r.placed.right ||
                              now.bottom != r.placed.bottom);
    if (user_placed) {
      stacked += now.bottom - now.top;
      continue;
    }
    const RECT at = WiTextSpot(s, main, band_top, band_bottom, f, position, stacked, graphics);
    stacked += at.bottom - at.top;
    MoveWindow(r.frame, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
    GetWindowRect(r.frame, &r.placed);
    if (r.owner) InvalidateRect(r.owner, nullptr, TRUE);
  }
}

std::string wicrlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

void wiappendtext(std::string_view text, HWND edit, int limit, int* keep_from) {
  if (text.empty() || !edit) return;
  const std::string t = wicrlf(text);
  const int n = static_cast<int>(t.size());
  const int c = GetWindowTextLength(edit);
  const int keep = keep_from ? std::clamp(*keep_from, 0, c) : c;
  if (c == 0 || (limit > 0 && n >= limit && keep >= c)) {
    SetWindowText(edit, t);
    if (keep_from) *keep_from = 0;
  } else {
    if (limit > 0 && c + n > limit) {
      int cut = c;
      // (the line feed looked for lies at or after c / 2: none to find
      // when what is kept begins before that)
      if (n < limit && c / 2 < keep) {
        const std::string present = GetWindowText(edit);
        const std::size_t lf = present.find('\n', static_cast<std::size_t>(c / 2));
        if (lf != std::string::npos) cut = static_cast<int>(lf) + 1;
      }
      cut = std::min(cut, keep);
      if (cut > 0) {
        SendMessage(edit, EM_SETSEL, 0, cut);
        SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
        if (keep_from) *keep_from = keep - cut;
      }
    }
    const int end = GetWindowTextLength(edit);
    // What is kept may pass the control's own limit: it grows to hold it.
    if (end + n > static_cast<int>(SendMessage(edit, EM_GETLIMITTEXT, 0, 0)))
      SendMessage(edit, EM_LIMITTEXT, static_cast<WPARAM>(end + n), 0);
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(t.c_str()));
  }
  const HWND parent = GetParent(edit);
  if (parent && !IsWindowVisible(parent)) ShowWindow(parent, SW_SHOW);
  wishowlastline(edit);
}

void wishowlastline(HWND edit) {
  if (!edit) return;
  const int lines = static_cast<int>(SendMessage(edit, EM_GETLINECOUNT, 0, 0));
  const int visible = wivisiblelines(edit);
  const int first = static_cast<int>(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  const int wanted = std::max(0, lines - visible);
  if (wanted != first) SendMessage(edit, EM_LINESCROLL, 0, wanted - first);
}

std::optional<std::string> wiwindowtext(HWND hwnd) {
  if (!hwnd || GetWindowTextLength(hwnd) == 0) return std::nullopt;
  return GetWindowText(hwnd);
}

std::optional<std::string> wiselectedtext(HWND edit) {
  if (!edit) return std::nullopt;
  const LRESULT sel = SendMessage(edit, EM_GETSEL, 0, 0);
  const unsigned a = LOWORD(static_cast<std::uintptr_t>(sel)), b = HIWORD(static_cast<std::uintptr_t>(sel));
  if (b <= a) return std::nullopt;
  const std::string all = GetWindowText(edit);
  if (b > all.size()) return std::nullopt;
  return all.substr(a, b - a);
}

int wivisiblelines(HWND hwnd) {
  RECT r;
  if (!GetClientRect(hwnd, &r)) return 0;
  const HGDIOBJ font = static_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0));
  // The line height of the last window and font asked for is kept: text is
  // appended line by line, and measuring lays text out.
  static HWND last_window = 0;
  static HGDIOBJ last_font = 0;
  static int last_line = 0;
  if (hwnd != last_window || font != last_font || last_line <= 0) {
    const HDC dc = GetDC(hwnd);
    const HGDIOBJ old = font ? SelectObject(dc, font) : 0;
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    last_window = hwnd;
    last_font = font;
    last_line = tm.tmHeight + tm.tmExternalLeading;
  }
  return last_line > 0 ? (r.bottom - r.top) / last_line : 0;
}

HDC wiprinterdc() {
  std::string device;
  GetProfileString("windows", "device", ",,,", &device, 80);
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = device.find(',', from);
    parts.push_back(device.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  if (parts.size() < 3 || parts[0].empty() || parts[1].empty() || parts[2].empty()) return 0;
  return CreateDC(parts[1], parts[0], parts[2], nullptr);
}

void wihardcopy(std::string_view text, const WiTextWindow* record) {
  if (text.empty()) return;
  // What cannot be printed is said in a box over the text window.
  auto refused = [&](std::string_view why) {
    MessageBox(record ? record->frame : 0, std::string(why), "Warning", MB_OK | MB_ICONWARNING);
  };
  const HDC dc = wiprinterdc();
  if (!dc) {
    std::string device;
    GetProfileString("windows", "device", ",,,", &device, 80);
    refused(device.find_first_not_of(", ") == std::string::npos
                ? "No printer is set up: the text is not printed.\nSET PRINT FILE writes the prints to a file.\n"
                : "The printer " + device.substr(0, device.find(',')) + " cannot be opened: the text is not printed.\n");
    return;
  }
  const std::string name = record && record->name ? *record->name : std::string("Hardcopy");
  if (Escape(dc, STARTDOC, static_cast<int>(name.size()), name.c_str(), nullptr) <= 0) {
    DeleteDC(dc);
    refused("The printer does not take the print: the text is not printed.\n");
    return;
  }
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const int line_height = std::max(1, tm.tmHeight + tm.tmExternalLeading);
  const int per_page = std::max(1, GetDeviceCaps(dc, VERTRES) / line_height);
  bool failed = false;
  int on_page = 0, y = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t cr = text.find('\r', start);
    const std::size_t end = cr == std::string_view::npos ? text.size() : cr;
    TextOut(dc, 0, y, text.substr(start, end - start));
    ++on_page;
    if (on_page >= per_page) {
      if (Escape(dc, NEWFRAME, 0, nullptr, nullptr) < 0) {
        failed = true;
        break;
      }
      on_page = 0;
      y = 0;
    } else {
      y += line_height;
    }
    if (cr == std::string_view::npos) break;
    start = cr + 2;
  }
  if (!failed && on_page > 0 && Escape(dc, NEWFRAME, 0, nullptr, nullptr) < 0) failed = true;
  if (!failed) Escape(dc, ENDDOC, 0, nullptr, nullptr);
  DeleteDC(dc);
  if (failed) refused("The printer stopped taking the pages: the text is not printed whole.\n");
}

}  // namespace frontend
