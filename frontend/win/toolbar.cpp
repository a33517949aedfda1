// The toolbar of picture buttons, the output area and the command window of
// the main window: their creation, their layout and their commands. Lines
// typed or picked there go to line-mode input, exactly as typed commands.

#include <algorithm>
#include <array>
#include <cmath>

#include "frontend/line/linemode.h"
#include "frontend/win/winfront.h"
#include "ui/core/msgout.h"
#include "ui/dialog/dialogstack.h"
#include "ui/help/help.h"
#include "ui/sysenv/install.h"
#include "ui/menulang/menuread.h"

namespace frontend {

using namespace platform::win;
using T = ui::LuItemType;

namespace {

// ---- the pictures: 23 by 23 pixels, 16 colours, drawn here.
constexpr int kPic = 23;
constexpr COLORREF kPalette[16] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
enum : std::uint8_t { cBlack = 0, cNavy = 4, cTeal = 6, cSilver = 7, cGrey = 8, cRed = 9, cBlue = 12, cWhite = 15 };

struct Canvas {
  std::vector<std::uint8_t> px = std::vector<std::uint8_t>(kPic * kPic, cSilver);
  int dx = 0, dy = 0;  // the glyph's shift (pressed pictures)
  void set(int x, int y, std::uint8_t c) {
    x += dx, y += dy;
    if (x >= 0 && y >= 0 && x < kPic && y < kPic) px[static_cast<std::size_t>(y * kPic + x)] = c;
  }
  void line(int x0, int y0, int x1, int y1, std::uint8_t c) {
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i)
      set(x0 + (n ? (x1 - x0) * i / n : 0), y0 + (n ? (y1 - y0) * i / n : 0), c);
  }
  void box(int x0, int y0, int x1, int y1, std::uint8_t edge, std::uint8_t fill) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) set(x, y, (x == x0 || x == x1 || y == y0 || y == y1) ? edge : fill);
  }
  void ring(int cx, int cy, int r, std::uint8_t c) {
    for (int a = 0; a < 64; ++a) {
      const double t = a * 6.283185307179586 / 64;
      set(cx + static_cast<int>(std::lround(r * std::cos(t))), cy + static_cast<int>(std::lround(r * std::sin(t))), c);
    }
  }
};

void bevel(Canvas& k, bool down) {
  const int sx = k.dx, sy = k.dy;
  k.dx = k.dy = 0;
  const std::uint8_t light = down ? cGrey : cWhite, dark = down ? cWhite : cGrey;
  k.line(0, 0, kPic - 1, 0, light);
  k.line(0, 0, 0, kPic - 1, light);
  k.line(kPic - 1, 0, kPic - 1, kPic - 1, cBlack);
  k.line(0, kPic - 1, kPic - 1, kPic - 1, cBlack);
  k.line(kPic - 2, 1, kPic - 2, kPic - 2, dark);
  k.line(1, kPic - 2, kPic - 2, kPic - 2, dark);
  k.dx = sx, k.dy = sy;
}

void page(Canvas& k) {
  k.box(5, 3, 15, 19, cBlack, cWhite);
  for (int y = 6; y <= 15; y += 3) k.line(7, y, 13, y, cGrey);
}

using Glyph = void (*)(Canvas&);
struct Picture {
  const char* up;
  const char* down;
  Glyph glyph;
};
const std::array<Picture, 7> kPictures = {{
    {"TTYINPU", "TTYINPD", [](Canvas& k) {
       k.box(3, 5, 19, 17, cBlack, cNavy);
       k.line(6, 8, 9, 11, cWhite);
       k.line(9, 11, 6, 14, cWhite);
       k.line(11, 14, 16, 14, cWhite);
     }},
    {"STATUSU", "STATUSD", [](Canvas& k) {
       k.box(4, 3, 18, 19, cBlack, cWhite);
       for (int y = 6; y <= 16; y += 3) {
         k.set(6, y, cRed);
         k.line(8, y, 16, y, cBlue);
       }
     }},
    {"JNLOU", "JNLOD", [](Canvas& k) {
       page(k);
       k.line(12, 11, 20, 11, cTeal);
       k.line(12, 11, 15, 8, cTeal);
       k.line(12, 11, 15, 14, cTeal);
     }},
    {"JNLCU", "JNLCD", [](Canvas& k) {
       page(k);
       k.line(12, 9, 20, 17, cRed);
       k.line(20, 9, 12, 17, cRed);
     }},
    {"CUTU", "CUTD", [](Canvas& k) {
       k.line(7, 3, 13, 13, cBlack);
       k.line(15, 3, 9, 13, cBlack);
       k.ring(8, 16, 3, cNavy);
       k.ring(14, 16, 3, cNavy);
     }},
    {"COPYU", "COPYD", [](Canvas& k) {
       k.box(3, 3, 12, 14, cBlack, cWhite);
       k.box(9, 8, 18, 19, cBlack, cWhite);
       for (int y = 11; y <= 17; y += 3) k.line(11, y, 16, y, cGrey);
     }},
    {"PASTEU", "PASTED", [](Canvas& k) {
       k.box(4, 4, 17, 19, cBlack, cGrey);
       k.box(8, 2, 13, 5, cBlack, cSilver);
       k.box(9, 8, 19, 20, cBlack, cWhite);
     }},
}};

HBITMAP make_picture(const Picture& p, bool down) {
  Canvas k;
  if (down) k.dx = k.dy = 1;
  p.glyph(k);
  bevel(k, down);
  return CreateBitmap16(kPic, kPic, kPalette, k.px);
}

struct ButtonInfo {
  int id;
  const char* up;
  const char* down;
};
constexpr ButtonInfo kToolButtons[] = {
    {kIdToggle, "TTYINPU", "TTYINPD"}, {kIdStatus, "STATUSU", "STATUSD"}, {kIdReadFile, "JNLOU", "JNLOD"},
    {kIdCloseFile, "JNLCU", "JNLCD"},  {kIdCut, "CUTU", "CUTD"},          {kIdCopy, "COPYU", "COPYD"},
    {kIdPaste, "PASTEU", "PASTED"},
};
const ButtonInfo* tool_button(int id) {
  for (const ButtonInfo& b : kToolButtons)
    if (b.id == id) return &b;
  return nullptr;
}

struct CommandButton {
  const char* text;
  const char* tip;
  const char* line;
  bool refresh;
};
constexpr CommandButton kCommandButtons[8] = {
    {"..", "Abort current command", "..", true},      {"#", "Insert new command", "#", true},
    {"//", "Select current default", ":", true},      {";", "Select default repeatedly", ";", true},
    {"?", "Simple help", "?", false},                 {"??", "Extended help", "??", false},
    {"@", "Read current command input file", "@", true}, {"@1", "Read one line from file", "@ 1", true},
};

bool has_app_state(std::string_view name) {
  for (const ui::LuText& s : ui::menuTree().app_states)
    if (s && ui::LuStrEqualNoCase(*s, name)) return true;
  return false;
}
bool linemode_buttons() { return !has_app_state("NoLinemodeToolbar"); }
bool clipboard_buttons() { return !has_app_state("NoClipboardToolbar"); }

bool at_menubar() {
  LuMenuItem* top = ui::LuDialogStackTop();
  return !top || top == ui::dialogStack().root;
}

void note_picture_size(const char* name) {
  WiMainState& s = wiMainState();
  if (s.bitmap_size_known) return;
  SIZE sz;
  if (const HBITMAP b = LoadBitmap(0, name); b && GetBitmapSize(b, &sz)) {
    s.bw = sz.cx;
    s.bh = sz.cy;
    s.bitmap_size_known = true;
  }
}

HWND make_tool_button(int id, std::optional<std::string_view> tip) {
  WiMainState& s = wiMainState();
  const HWND b = CreateWindowEx(0, "button", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 1, 1,
                                s.main, static_cast<HMENU>(id));
  if (const ButtonInfo* info = tool_button(id)) {
    note_picture_size(info->up);
    note_picture_size(info->down);
  }
  if (tip) WiToolTipAdd(*tip, b);
  return b;
}

void send_line(std::string_view line, bool refresh, bool echo);
void enter_alternative();

// The alternatives list's keys: Return enters the selected alternative,
// Escape goes up a level; the others are the list's own.
WNDPROC& list_previous_proc() {
  static WNDPROC p = nullptr;
  return p;
}
LRESULT list_key_proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  const WiMainState& s = wiMainState();
  if (msg == WM_KEYDOWN && h == s.list && s.command_window) {
    if (w == VK_RETURN) {
      enter_alternative();
      return 0;
    }
    if (w == VK_ESCAPE) {
      if (!at_menubar()) send_line("..", true, true);
      return 0;
    }
  }
  return CallWindowProc(list_previous_proc(), h, msg, w, l);
}

// The command input's page keys page the output area above it: PgUp and
// PgDn by a page, Ctrl+Home and Ctrl+End to its first and last lines.
WNDPROC& input_previous_proc() {
  static WNDPROC p = nullptr;
  return p;
}
LRESULT input_key_proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  const WiMainState& s = wiMainState();
  if (msg == WM_KEYDOWN && h == s.input && s.output) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    unsigned request = ~0u;
    if (w == VK_PRIOR) request = SB_PAGEUP;
    else if (w == VK_NEXT) request = SB_PAGEDOWN;
    else if (ctrl && w == VK_HOME) request = SB_TOP;
    else if (ctrl && w == VK_END) request = SB_BOTTOM;
    if (request != ~0u) {
      SendMessage(s.output, WM_VSCROLL, MAKEWPARAM(request, 0), 0);
      return 0;
    }
  }
  return CallWindowProc(input_previous_proc(), h, msg, w, l);
}

void make_command_window() {
  WiMainState& s = wiMainState();
  if (!s.prompt) {
    s.prompt = CreateWindowEx(0, "static", "#", WS_CHILD, 0, 0, 1, 1, s.main, static_cast<HMENU>(kIdPrompt));
    wisetfixedfont(s.prompt);
  }
  if (!s.input) {
    s.input = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                             0, 0, 1, 1, s.main, static_cast<HMENU>(kIdInput));
    wisetfixedfont(s.input);
    input_previous_proc() = reinterpret_cast<WNDPROC>(GetWindowLongPtr(s.input, GWLP_WNDPROC));
    SetWindowLongPtr(s.input, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&input_key_proc));
  }
  if (!s.list) {
    s.list = CreateWindowEx(0, "listbox", "Lumbra ListBox",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY, 0, 0, 1, 1,
                            s.main, static_cast<HMENU>(WiNextControlNumber()));
    wisetfixedfont(s.list);
    list_previous_proc() = reinterpret_cast<WNDPROC>(GetWindowLongPtr(s.list, GWLP_WNDPROC));
    SetWindowLongPtr(s.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&list_key_proc));
    for (int i = 0; i < 8; ++i) {
      s.buttons[i] = CreateWindowEx(0, "button", kCommandButtons[i].text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0,
                                    1, 1, s.main, static_cast<HMENU>(kIdFirstButton + i));
      wisetsansfont(s.buttons[i]);
      WiToolTipAdd(kCommandButtons[i].tip, s.buttons[i]);
    }
  }
}

void send_line(std::string_view line, bool refresh, bool echo) {
  const std::string text = std::string(line) + "\r\n";
  if (echo) WiOutputAppend(text);
  WiCommandInput(text, refresh);
}

// The selected alternative entered as a typed line; the separator only
// gives the focus back to the command input.
void enter_alternative() {
  WiMainState& s = wiMainState();
  const std::optional<std::string> line = wilistitem(wilistcursel(s.list), s.list);
  if (!line) return;
  if (*line == kSeparatorLine) {
    SendMessage(s.list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    if (s.input) SetFocus(s.input);
    return;
  }
  send_line(*line, true, true);
}

std::string prompt_or_blank(std::string prompt) { return prompt.empty() ? std::string(" ") : prompt; }

void toggle_command_window() {
  WiMainState& s = wiMainState();
  const std::string prompt = LuTtyPromptText();
  if (s.command_window) {
    s.command_window = false;
    if (!at_menubar()) send_line("..", true, true);
  } else {
    s.command_window = true;
  }
  make_command_window();
  WiCommandWindowUpdate(prompt_or_blank(s.command_window ? prompt : LuTtyPromptText()));
  WiLayoutToolbar();
  UpdateWindow(s.main);
}

void read_command_file() {
  WiMainState& s = wiMainState();
  if (s.command_folder.empty() && ui::jnlDbsModel().dialog) {
    if (const ui::LuText db = ui::LuJnlDbsFilename(s.root))
      if (const std::optional<std::string> dir = ui::LuPathDir(*db)) s.command_folder = *dir;
  }
  const WiFileChoice c = wifilechoose("Command Input File", s.command_folder, s.main,
                                      "Journal file (*.JNL)|*.jnl|All files (*.*)|*.*", std::nullopt, "jnl", true);
  if (!c.path) return;
  s.command_folder = c.path->substr(0, static_cast<std::size_t>(c.file_offset));
  WiCommandInput(LuTtyAtFileLine(*c.path) + "\r\n", true);
}

void draw_tool_button(const DRAWITEMSTRUCT* di) {
  const WiMainState& s = wiMainState();
  const ButtonInfo* info = tool_button(static_cast<int>(di->CtlID));
  if (!info) return;
  HBITMAP pic = 0;
  if (di->itemState & ODS_SELECTED) pic = LoadBitmap(0, info->down);
  if (!pic) pic = LoadBitmap(0, info->up);
  if (!pic) return;
  const HDC mem = CreateCompatibleDC(di->hDC);
  const HGDIOBJ old = SelectObject(mem, pic);
  BitBlt(di->hDC, di->rcItem.left, di->rcItem.top, s.bw, s.bh, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

}  // namespace

void WiAddToolbarPictures() {
  for (const Picture& p : kPictures) {
    AddBitmapResource(p.up, make_picture(p, false));
    AddBitmapResource(p.down, make_picture(p, true));
  }
}

std::string WiStatusTooltip(std::optional<std::string_view> module) {
  if (!module || module->empty() || ui::LuStrEqualNoCase(*module, "ORVEL MANAGER")) return "ORVEL Status Lists";
  return "Status List for " + std::string(*module);
}

std::vector<std::string> WiAlternativesLines(std::vector<std::string> alts, int default_index, int* selected) {
  int def = default_index;
  for (std::size_t i = 0; i < alts.size(); ++i) {
    if (!ui::LuStrEqualNoCase(std::string_view(alts[i]).substr(0, 4), "EXIT")) continue;
    std::string exit = alts[i];
    alts.erase(alts.begin() + static_cast<std::ptrdiff_t>(i));
    alts.emplace_back(kSeparatorLine);
    alts.push_back(std::move(exit));
    if (def == static_cast<int>(i)) {
      def = static_cast<int>(alts.size()) - 1;
    } else if (def > static_cast<int>(i)) {
      --def;
    }
    break;
  }
  std::vector<std::string> lines;
  int sel = -1;
  for (std::size_t i = 0; i < alts.size(); ++i) {
    if (alts[i].empty()) continue;
    if (static_cast<int>(i) == def) sel = static_cast<int>(lines.size());
    lines.push_back(alts[i]);
  }
  if (selected) *selected = sel;
  return lines;
}

void WiToolbarCreate() {
  WiMainState& s = wiMainState();
  const bool no_menubar = (GetVersion() & 0x80000000u) && (GetVersion() & 0xFF) < 4;
  if (!no_menubar) {
    if (LuMenuItem* bar = WiMenuBarItem(); bar && bar->ops.create) {
      bar->ops.create(bar);
      SetMenu(s.main, static_cast<HMENU>(bar->window));
    }
    s.toggle = make_tool_button(kIdToggle, "Toggle command input mode");
  }
  const ui::LuText module = s.module;
  if (!module || !ui::LuStrEqualNoCase(*module, "STATUS"))
    s.status = make_tool_button(kIdStatus, WiStatusTooltip(module));
  s.read = make_tool_button(kIdReadFile, "Read command input file");
  s.close = make_tool_button(kIdCloseFile, "Close command input file");
  s.cut = make_tool_button(kIdCut, "Cut selected text to clipboard");
  s.copy = make_tool_button(kIdCopy, "Copy selected text to clipboard");
  s.paste = make_tool_button(kIdPaste, "Paste text from clipboard");
  for (const HWND b : {s.cut, s.copy, s.paste}) ShowWindow(b, SW_SHOW);
  if (LuMenuItem* mw = WiMainWindowItem())
    for (LuMenuItem* c = mw->first_child; c; c = c->next)
      if (c->type == T::ToolBar) {
        c->window = s.main;
        if (c->ops.create) c->ops.create(c);
        c->window = 0;
      }
  s.output = CreateWindowEx(0, "edit", "",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY | ES_WANTRETURN,
                            0, 0, 1, 1, s.main, static_cast<HMENU>(WiNextControlNumber()));
  wisetfixedfont(s.output);
  SendMessage(s.output, EM_LIMITTEXT, 10000, 0);
  if (no_menubar) {
    s.command_window = true;
    make_command_window();
    WiCommandWindowUpdate(prompt_or_blank(LuTtyPromptText()));
  }
  WiLayoutToolbar();
}

int WiGraphicsWidthBesideColumn(int A, int GW, int text_width) {
  // The column is what the graphics leave of the client's width beside the
  // left margin: A + 7 - GW.
  int wanted = A + 7 - std::max(text_width, kTextSpotNarrowest);
  if (wanted < kGraphicsLeast) wanted = std::min(kGraphicsLeast, A + 7 - kTextSpotNarrowest);
  return std::max(1, std::min(GW, wanted));
}

bool WiTextColumnKept() {
  const WiMainState& s = wiMainState();
  const SIZE frame = witextframesize();
  RECT main;
  if (!s.main || frame.cx <= 0 || !GetWindowRect(s.main, &main)) return false;
  return !WiTextRoomOutside(wiscreenrect(), main, frame);
}

void WiLayoutToolbar() {
  WiMainState& s = wiMainState();
  if (!s.main) return;
  RECT c;
  GetClientRect(s.main, &c);
  const int L = c.left, Tp = c.top, R = c.right, B = c.bottom;
  const bool file_open = LuTtyCommandFileOpen();
  s.file_open_at_layout = file_open;

  // The row: controls, and 0 for a gap.
  std::vector<HWND> row;
  std::vector<HWND> hidden;
  auto group = [&](std::initializer_list<std::pair<HWND, bool>> members) {
    bool any = false;
    for (const auto& [w, show] : members) {
      if (!w) continue;
      if (show) {
        row.push_back(w);
        any = true;
      } else {
        hidden.push_back(w);
      }
    }
    if (any) row.push_back(0);
  };
  if (s.status) row.push_back(s.status), row.push_back(0);
  const bool lm = linemode_buttons(), cb = clipboard_buttons();
  group({{s.toggle, lm}, {s.read, lm}, {s.close, lm && file_open}});
  group({{s.cut, cb}, {s.copy, cb}, {s.paste, cb}});
  if (LuMenuItem* mw = WiMainWindowItem())
    for (LuMenuItem* t = mw->first_child; t; t = t->next) {
      if (t->type != T::ToolBar) continue;
      bool any = false;
      for (LuMenuItem* b = t->first_child; b; b = b->next) {
        if (!b->window) continue;
        if (ui::LuItemToShow(b) && ui::LuItemSensitive(b)) {
          row.push_back(static_cast<HWND>(b->window));
          any = true;
        } else {
          hidden.push_back(static_cast<HWND>(b->window));
        }
      }
      if (any) row.push_back(0);
    }
  for (HWND h : hidden) ShowWindow(h, SW_HIDE);
  const bool row_empty = row.empty();

  const bool cw_list = s.command_window && s.list, cw_input = s.command_window && s.input;
  if (s.command_window) {
    if (s.list) {
      s.LW = 12 * s.W + 3;
      s.LH = B - Tp - 7;
      s.BW = 2 * s.W + 10;
      s.BH = s.H;
    }
    if (s.input) {
      const bool no_menubar = (GetVersion() & 0x80000000u) && (GetVersion() & 0xFF) < 4;
      s.E = static_cast<int>(s.H * s.r) + 9 + (no_menubar ? 1 : 0);
      s.P = static_cast<int>(s.H * s.r) + 1;
    }
  }
  int OH = 0, OW = 0, GW = 0, GH = 0;
  if (!s.docked) {
    OH = B - Tp - 14;
    if (!row_empty) OH -= s.bh + 7;
    if (cw_input) OH -= s.P + s.E;
    OW = R - L - 14;
    if (cw_list) OW -= 2 * s.BW + s.LW + 21;
  } else {
    OH = 3 * s.H;
    const int A = R - L - 14;
    GW = A;
    if (cw_list) GW -= 2 * s.BW + s.LW + 21;
    GH = B - 3 * s.H - Tp - 28;
    if (!row_empty) GH -= s.bh + 7;
    if (cw_input) GH -= s.P + s.E;
    const bool column = WiTextColumnKept();
    if (column) GW = WiGraphicsWidthBesideColumn(A, GW, witextframesize().cx);
    // A graphics area wider than high keeps its width (the drawing keeps its
    // aspect in the middle of it and a graph page lays itself out across
    // it); a higher one gives the output area the height it has over.
    if (GH > GW) {
      OH += GH - GW;
      GH = GW;
    }
    // The alternatives list reaches to the window's right edge.
    if (cw_list) s.LW = A - GW - 2 * s.BW - 21;
    // Beside the column the output area is as wide as the graphics: the
    // column reaches down to the command input.
    OW = column ? GW : A;
    if (cw_list) s.LH = GH;
  }
  // The command input spans the window below the output area.
  const int field_width = s.docked ? R - L - 14 : OW;

  int x = L + 7, y = Tp + 7;
  for (HWND h : row) {
    if (!h) {
      x += 7;
      continue;
    }
    MoveWindow(h, x, y, s.bw, s.bh, TRUE);
    ShowWindow(h, x + s.bw <= OW ? SW_SHOW : SW_HIDE);
    x += s.bw;
  }
  if (!row_empty) y = Tp + 7 + s.bh + 7;
  if (s.docked) {
    MoveWindow(s.docked, L + 7, y, GW, GH, TRUE);
    y += GH + 7;
  }
  if (s.output) {
    MoveWindow(s.output, L + 7, y, OW, OH, TRUE);
    s.output_rect = RECT{L + 7, y, L + 7 + OW, y + OH};
    // Another height shows another number of lines: the newest stays in view.
    wishowlastline(s.output);
  }
  if (cw_input) {
    y += OH + 7;
    MoveWindow(s.prompt, L + 7, y, field_width, s.P, TRUE);
    y += s.P;
    MoveWindow(s.input, L + 7, y, field_width, s.E, TRUE);
    s.input_rect = RECT{L + 7, y, L + 7 + field_width, y + s.E};
    ShowWindow(s.prompt, SW_SHOW);
    ShowWindow(s.input, SW_SHOW);
  } else {
    if (s.prompt) ShowWindow(s.prompt, SW_HIDE);
    if (s.input) ShowWindow(s.input, SW_HIDE);
  }
  if (cw_list) {
    const int x1 = (s.docked ? GW : OW) + 14;
    const int x2 = x1 + s.bw + 7;
    for (int i = 0; i < 8; ++i) {
      const int rowi = i / 2;
      MoveWindow(s.buttons[i], i % 2 ? x2 : x1, Tp + 7 + rowi * (s.BH + 7), s.BW, s.BH, TRUE);
      ShowWindow(s.buttons[i], rowi < 3 || file_open ? SW_SHOW : SW_HIDE);
    }
    ShowWindow(s.list, SW_SHOW);
    MoveWindow(s.list, x2 + s.BW + 7, Tp + 7, s.LW, s.LH, TRUE);
  } else if (s.list) {
    ShowWindow(s.list, SW_HIDE);
    for (HWND b : s.buttons) ShowWindow(b, SW_HIDE);
  }
}

void WiCommandWindowUpdate(std::string_view prompt) {
  WiMainState& s = wiMainState();
  if (s.prompt) SetWindowText(s.prompt, prompt);
  if (!s.list) return;
  s.alternatives.clear();
  SendMessage(s.list, LB_RESETCONTENT, 0, 0);
  int32_t def = -1;
  std::vector<std::string> alts;
  for (const ui::LuText& a : LuTtyChoices(def)) alts.push_back(a.value_or(""));
  int selected = -1;
  s.alternatives = WiAlternativesLines(std::move(alts), def, &selected);
  for (const std::string& line : s.alternatives)
    SendMessage(s.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  if (selected >= 0) SendMessage(s.list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  if (LuTtyCommandFileOpen() != s.file_open_at_layout) {
    WiLayoutToolbar();
    UpdateWindow(s.main);
  }
}

void WiCommandInput(std::string_view line, bool refresh, bool typed) {
  WiMainState& s = wiMainState();
  // A command waiting for a pick or a dialog runs the message loop: a line
  // from the command window, its list or its buttons then is not a value of
  // that command and is refused.
  if (line.empty() || s.command_running) return;
  std::string text(line);
  // The line is taken now; what the user types while it runs is kept for
  // the next command.
  if (s.input) SetWindowText(s.input, "");
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(s.command_running);
  if (ui::interrupt_flag() || WiInterruptPending()) {
    text = "..";
    ui::set_interrupt_flag(false);
  }
  witextcommandstart();
  std::string prompt = typed ? LuTtyTypedLine(text) : LuTtyInputLine(text.substr(0, text.find_first_of("\r\n")));
  if (prompt.empty()) prompt = " ";
  ui::set_interrupt_flag(false);
  const bool open = LuTtyCommandFileOpen();
  const bool close_visible = s.close && IsWindowVisible(s.close);
  if (open != close_visible) WiLayoutToolbar();
  if (refresh) {
    if (s.command_window) {
      WiCommandWindowUpdate(prompt);
    } else if (!at_menubar()) {
      s.command_window = true;
      make_command_window();
      WiCommandWindowUpdate(prompt);
      WiLayoutToolbar();
    }
  }
  if (s.input && !s.keep_focus) SetFocus(s.input);
  s.keep_focus = false;
}

namespace {
long& output_appends() {
  static long n = 0;
  return n;
}
}  // namespace

long WiOutputAppends() { return output_appends(); }

void WiOutputAppend(std::string_view text) {
  const WiMainState& s = wiMainState();
  if (text.empty()) return;
  ++output_appends();
  if (!s.output) return;
  std::string t(text);
  if (t.back() != '\n') t += '\n';
  wiappendtext(t, s.output, 10000);
}

void WiToolTipAdd(std::string_view text, HWND control) {
  WiMainState& s = wiMainState();
  if (!s.main || text.empty()) return;
  if (!s.tooltip)
    s.tooltip = CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, s.main, 0);
  witooltip(s.main, control, text, s.tooltip);
}

void WiClipboardCommand(int kind) {
  const HWND t = wiMainState().clip_target;
  if (!t || !IsWindowVisible(t) || !IsWindowEnabled(t)) return;
  switch (kind) {
    case 1: SendMessage(t, WM_CUT, 0, 0); break;
    case 2: SendMessage(t, WM_COPY, 0, 0); break;
    case 3:
      if (IsClipboardFormatAvailable(CF_TEXT)) SendMessage(t, WM_PASTE, 0, 0);
      break;
    default: break;
  }
}

LRESULT WiToolbarMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  WiMainState& s = wiMainState();
  if (msg == WM_DRAWITEM) {
    const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
    if (!di || !tool_button(static_cast<int>(di->CtlID))) return -1;
    if (di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
      draw_tool_button(di);
      return TRUE;
    }
    return di->itemAction & ODA_FOCUS ? TRUE : FALSE;
  }
  if (msg != WM_COMMAND || l == 0) return -1;
  const HWND from = static_cast<HWND>(l);
  const unsigned code = HIWORD(w);
  if (from == s.input && code == EN_CHANGE) {
    if (!s.command_window) return 0;
    const std::string text = GetWindowText(s.input);
    if (s.command_running) {
      // Enter while a command runs: the line stays in the window, without
      // its line end, for the next command.
      if (text.find_first_of("\r\n") == std::string::npos) return 0;
      std::string kept;
      for (char c : text)
        if (c != '\r' && c != '\n') kept += c;
      SetWindowText(s.input, kept);
      SendMessage(s.input, EM_SETSEL, kept.size(), static_cast<LPARAM>(kept.size()));
      MessageBeep(0);
      return 0;
    }
    if (!text.empty() && text.back() == '\n') {
      WiOutputAppend(text);
      WiCommandInput(text, true);
    }
    return 0;
  }
  const HWND control = GetDlgItem(hwnd, static_cast<int>(LOWORD(w)));
  if (!control || control != from) return -1;
  if (control == s.list) {
    // A click (or an arrow key) selects an alternative, a double click
    // enters it (Return and Escape: list_key_proc); entering at the first
    // click would make the list unusable from the keyboard.
    if (!s.command_window) return 0;
    if (code == LBN_DBLCLK) {
      enter_alternative();
    } else if (code == LBN_SELCHANGE) {
      const std::optional<std::string> line = wilistitem(wilistcursel(s.list), s.list);
      if (line && *line == kSeparatorLine) SendMessage(s.list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
    return 0;
  }
  if (code != BN_CLICKED) return 0;
  if (control == s.toggle && s.toggle) {
    toggle_command_window();
  } else if (control == s.status && s.status) {
    std::optional<std::string> action = "+Sta+Run+Acc";
    int32_t status = 0;
    ui::LuHelpStatusCbk(action, status);
  } else if (control == s.cut && s.cut) {
    WiClipboardCommand(1);
  } else if (control == s.copy && s.copy) {
    WiClipboardCommand(2);
  } else if (control == s.paste && s.paste) {
    WiClipboardCommand(3);
  } else if (control == s.read && s.read) {
    read_command_file();
  } else if (control == s.close && s.close) {
    send_line("@..", true, true);
  } else {
    for (int i = 0; i < 8; ++i)
      if (control == s.buttons[i] && s.buttons[i]) {
        if (s.command_window && s.list) send_line(kCommandButtons[i].line, kCommandButtons[i].refresh, true);
        return 0;
      }
    return -1;
  }
  return 0;
}

}  // namespace frontend
