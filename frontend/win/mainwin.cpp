// The main window and the message loop: its creation with the layout
// units, the start-up, the start commands, the loop that offers every
// message to the open dialogs first, the message display with its boxes,
// the title, the cursors, the window procedure, and the docking of a
// graphics window with its picks.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "frontend/line/linemode.h"
#include "frontend/win/wifields.h"
#include "frontend/win/winfront.h"
#include "frontend/win/wiwidgets.h"
#include "platform/sys/signals.h"
#include "ui/core/msgout.h"
#include "ui/dialog/dialogstack.h"
#include "ui/journal/journal.h"
#include "ui/lists/lists.h"
#include "ui/menu/dispatch.h"
#include "ui/menulang/menuread.h"
#include "ui/sysenv/options.h"

namespace frontend {

using namespace platform::win;
using T = ui::LuItemType;

namespace {

constexpr char kMainClass[] = "LuMainWinClass";

// The menu choice of a command number: the first item in menu order that is
// no DialogBox and carries that number.
bool menu_command(unsigned id) {
  LuMenuItem* mw = WiMainWindowItem();
  for (LuMenuItem* i = mw ? mw->first_child : nullptr; i; i = ui::LuItemNextInMenu(i)) {
    if (i->type == T::DialogBox || i->window != static_cast<int64_t>(id)) continue;
    if (i->type == T::MenuButton) {
      WiMenuButtonCommand(i);
      return true;
    }
    if (i->type == T::PushButton) {
      WiPushButtonClick(i);
      return true;
    }
    if (i->type == T::ToggleButton) {
      WiToggleMenuCommand(i);
      return true;
    }
    return false;
  }
  return false;
}

LRESULT WiGraphicsWindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  WiMainState& s = wiMainState();
  auto it = std::find_if(s.graphics.begin(), s.graphics.end(),
                         [hwnd](const WiGraphicsWindow& g) { return g.window == hwnd; });
  if (it == s.graphics.end()) return 0;
  const std::size_t index = static_cast<std::size_t>(it - s.graphics.begin());
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  bool pick = false;
  int code = 0;
  if (msg == WM_LBUTTONDOWN) {
    it->down = at;
    it->down_code = WiPickButtonCode(static_cast<UINT>(w));
  } else if (msg == WM_LBUTTONUP) {
    code = WiPickButtonCode(static_cast<UINT>(w));
    pick = WiIsPick(it->down, it->down_code, at, code);
  }
  const WNDPROC previous = it->previous;
  const LRESULT result = CallWindowProc(previous, hwnd, msg, w, l);
  if (pick) {
    RECT c;
    GetClientRect(s.graphics[index].window, &c);
    ui::LuGraPointPicked(static_cast<int32_t>(hwnd), 1, c.bottom - at.y, at.x, code);
  }
  return result;
}

void WiGraphicsSubclass(HWND g) {
  WiMainState& s = wiMainState();
  WiGraphicsWindow rec;
  rec.window = g;
  rec.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(g, GWLP_WNDPROC));
  try {
    s.graphics.push_back(rec);
  } catch (const std::bad_alloc&) {
    return;
  }
  SetWindowLongPtr(g, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WiGraphicsWindowProc));
  const HWND tip = CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_POPUP | TTS_NOPREFIX, 0, 0, 0, 0, g, 0);
  s.graphics.back().tooltip = tip;
  TOOLINFO ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = g;
  ti.uId = static_cast<std::uintptr_t>(g);
  ti.lpszText = LPSTR_TEXTCALLBACK;
  SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

// A window manager may move a window as it maps it; a size of its own is the user's.
bool same_size(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

void dock(HWND g) {
  WiMainState& s = wiMainState();
  if (s.docked || !g) return;
  s.docked = g;
  const RECT screen = wiscreenrect();
  // A window the user has sized keeps its size and its place.
  RECT now;
  GetWindowRect(s.main, &now);
  const bool users = s.placed.right > s.placed.left && !same_size(now, s.placed);
  RECT r = now;
  if (!users && witextframesize().cx > 0) {
    // The whole screen: the graphics at its left as high as it allows, the
    // text windows and the dialogs that work the graphics in a column at
    // its right, clear of the picture (WiLayoutToolbar).
    r = screen;
  } else if (!users) {
    // Without text windows, the docked layout's own size; one of the
    // program's size only grows, at its place moved just as far as the
    // screen needs (a narrower window would wrap the menu bar).
    RECT c;
    GetClientRect(s.main, &c);
    const int S = s.command_window ? s.LW + 2 * s.BW + 21 : 14;
    int Tx = static_cast<int>(4.2 * s.H) + 21;
    if (s.command_window) Tx += s.E + s.P + 7;
    r = WiDockGrow(now, WiDockPlace(screen, c.right - c.left, S, Tx), screen);
  }
  MoveWindow(s.main, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  GetWindowRect(s.main, &s.placed);
  WiLayoutToolbar();  // the graphics window's place, when the size stayed
  witextplace();
  WiGraphicsSubclass(g);
}

}  // namespace

RECT WiMainWindowPlace(int w) {
  if (w < 0) w = 1024;
  if (w >= 1024) return RECT{204, 0, 204 + 600, 350};
  if (w >= 800) return RECT{154, 0, 154 + 600, 350};
  const int width = std::min(w - 104, 600);
  return RECT{104, 0, 104 + width, 300};
}

std::string WiIconResourceName(std::string_view name) {
  if (ui::LuStrEqualNoCase(name, "MANAGER")) return "AAAMANAGER";
  return std::string(name);
}

void WiStart(const std::vector<std::string>& argv) {
  WiMainState& s = wiMainState();
  const std::string name = argv.empty() ? std::string() : argv[0];
  s.icon = LoadIcon(0, WiIconResourceName(name));
  if (ui::interface_mode() != ui::InterfaceMode::Windows) return;
  s.arrow = LoadCursor(0, IDC_ARROW);
  s.wait = LoadCursor(0, IDC_WAIT);
  WNDCLASS wc;
  wc.style = CS_CLASSDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &WiMainWindowProc;
  wc.hIcon = s.icon;
  wc.hCursor = s.arrow;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kMainClass;
  s.class_registered = RegisterClass(wc) != 0;
  if (!s.class_registered) MessageBox(0, "WiStart:Could not register main window!", "", MB_OK);
  RECT desk;
  const RECT place = WiMainWindowPlace(GetWindowRect(GetDesktopWindow(), &desk) ? desk.right : -1);
  s.main = CreateWindowEx(0, kMainClass, "Lumbra Application", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.left,
                          place.top, place.right - place.left, place.bottom - place.top, 0, 0);
  if (s.main) GetWindowRect(s.main, &s.placed);
  WiMeasureFonts();
  s.frame_w = s.W + 3;
  s.frame_h = s.H + 3;
  if (ui::interfaceStart().root) s.root = ui::interfaceStart().root;
  if (LuMenuItem* root = s.root) {
    root->window = s.main;
    if (root->first_child) root->first_child->window = s.main;
  }
  // The handles as options with their texts: an option without a text reads
  // as 0, and the screen device docks its window in the main window by them.
  ui::LuOptionAdd("HWND", ui::kOptionWhole, static_cast<int32_t>(s.main), 0.0, std::to_string(s.main));
  ui::LuOptionAdd("HINST", ui::kOptionWhole, 0, 0.0, "0");
  if (ui::interfaceStart().info.module) s.module = ui::interfaceStart().info.module;
  s.title = ui::interfaceStart().info.title.value_or(ui::interfaceStart().info.program.value_or(""));
  ui::LuMsgInit(s.title);
  if (witextbuttons(s.title, s.main) == 1 && wiprintwindow()) {
    ui::set_print_window_in_use(true);
  } else {
    ui::LuPrintViewInit();
  }
}

void WiMeasureFonts() {
  WiMainState& s = wiMainState();
  const HWND combo = CreateWindowEx(0, "combobox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 1, 1, s.main,
                                    static_cast<HMENU>(WiNextControlNumber()));
  if (!combo) return;
  wisetsansfont(combo);
  const SIZE sans = wicharcell(combo);
  RECT c;
  GetClientRect(combo, &c);
  s.H = c.bottom - c.top + 1;
  wisetfixedfont(combo);
  const SIZE fixed = wicharcell(combo);
  s.W = std::max(sans.cx, fixed.cx);
  s.r = static_cast<double>(std::max(sans.cy, fixed.cy) + 2) / s.H;
}

void WiMainLoop() {
  WiMainState& s = wiMainState();
  // The widgets' slots are filled before the menu bar is made.
  ui::LuItemTypesInstall(s.root);
  WiWidgetSlotsInstall(s.root);
  WiToolbarCreate();
  WiFitMenuBar();
  SetWindowText(s.main, s.title);
  witextplace();
  ShowWindow(s.main, SW_SHOWNORMAL);
  // The session is the windows': no terminal takes a Ctrl-C as a request to
  // stop a command and give the prompt back, so SIGINT ends the session as
  // SIGTERM does (a running command stops first, keeping nothing of it).
  platform::sys::install_session_signals(true);
  LuCreateJnlDbs();
  WiRunStartCommands();
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    bool taken = false;
    const std::vector<LuMenuItem*> open = WiOpenDialogList();
    for (LuMenuItem* d : open)
      if (d->window && IsDialogMessage(static_cast<HWND>(d->window), &msg)) {
        taken = true;
        break;
      }
    if (taken) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // No message can come any more (an event script has ended).
  WiEndSession();
}

void WiFitMenuBar() {
  WiMainState& s = wiMainState();
  const HMENU bar = s.main ? GetMenu(s.main) : HMENU{0};
  const int n = bar ? GetMenuItemCount(bar) : 0;
  if (n <= 0) return;
  const RECT screen = wiscreenrect();
  RECT w;
  GetWindowRect(s.main, &w);
  // Wider by steps while the bar wraps, as far as the screen allows; the
  // window moves left where it would pass the screen's right edge.
  for (;;) {
    RECT first, last;
    if (!GetMenuItemRect(s.main, bar, 0, &first) || !GetMenuItemRect(s.main, bar, static_cast<UINT>(n - 1), &last))
      return;
    if (last.top == first.top) return;
    const int width = w.right - w.left + 20;
    if (width > screen.right - screen.left) return;
    w.left = std::max<int>(screen.left, std::min<int>(w.left, screen.right - width));
    w.right = w.left + width;
    MoveWindow(s.main, w.left, w.top, width, w.bottom - w.top, TRUE);
    GetWindowRect(s.main, &s.placed);
  }
}

void WiEndSession() {
  // As File > Exit chosen by the user: saved, and journalled as FILE EXIT.
  if (LuMenuItem* exit_item = ui::menuTree().exit_item) ui::LuItemActivate(0, exit_item);
  // The exit refused (a line-mode command waits): the program winds up.
  LuExitAfterCallback();
}

void WiRunStartCommands() {
  int st = 0;
  const std::optional<std::string> file = ui::LuOptionText("COMMAND-FILE", st);
  if (ui::LuStartApplication() != 0) ui::LuEndProgram(1);
  ui::LuListRefillAll();
  if (!ui::dialogStack().root) ui::LuDialogStackReset(WiMenuBarItem());
  ui::LuCommandPrompt();
  if (file) WiCommandInput(LuTtyAtFileLine(*file) + "\r\n", false, false);
  const std::optional<std::string> forced = ui::LuOptionText("FORCED-EXIT", st);
  if (forced && ui::LuStrEqualNoCase(*forced, "ON")) {
    ui::LuMsgAdd("\nProgram exit requested from command line\n");
    ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
    LuExitAfterCallback();
  }
}

namespace {
WiToldMessages& told() {
  static WiToldMessages t;
  return t;
}
}  // namespace

WiToldMessages WiToldTake() { return std::exchange(told(), {}); }

int WiMessageShow(int cls, std::uintptr_t owner, std::string_view text) {
  WiMainState& s = wiMainState();
  if (!s.main) return 0;
  WiOutputAppend(text);
  WiToldMessages& t = told();
  if (owner == ui::kOwnerNone) {
    t.text += text;
    if (!t.text.empty() && t.text.back() != '\n') t.text += '\n';
    // Only the newest texts count (nothing may take them for a long time).
    if (t.text.size() > 16000) t.text.erase(0, t.text.size() - 8000);
    if (cls == ui::kClassWarning || cls == ui::kClassError) t.worst = std::max(t.worst, cls);
    return 1;
  }
  t.boxed = true;
  // The box belongs to the dialog the message is about: the one that holds
  // the owner window, or, for a box without owner or one of the main
  // window, the dialog the user works in while one is shown. It is
  // captioned by its class.
  HWND w = owner == ui::kOwnerBox ? 0 : static_cast<HWND>(owner);
  if (!w || GetAncestor(w, GA_ROOT) == s.main)
    if (const HWND d = WiWorkingDialog()) w = d;
  const std::string body(text);
  const std::string caption(wimsgcaption(cls));
  switch (cls) {
    case 100: MessageBox(w, body, caption, MB_OK | MB_ICONINFORMATION); break;
    case 101: MessageBox(w, body, caption, MB_OK | MB_ICONWARNING | (w ? 0 : MB_TASKMODAL)); break;
    case 102:
      // The main window is shown normally (restored when minimised); the
      // dialogs it owns stay above it.
      ShowWindow(s.main, SW_SHOWNORMAL);
      MessageBox(w, body, caption, MB_OK | MB_ICONERROR | (w ? 0 : MB_TASKMODAL));
      break;
    case 110: MessageBox(w, body, caption, MB_OK | MB_ICONQUESTION); break;
    default: break;
  }
  return 1;
}

void WiSetTitle(std::optional<std::string_view> main_title) {
  WiMainState& s = wiMainState();
  if (!s.main) return;
  const bool blank = !main_title || main_title->find_first_not_of(' ') == std::string_view::npos;
  SetWindowText(s.main, blank ? s.title : s.title + "  " + std::string(*main_title));
}

void WiArrowCursor() {
  WiMainState& s = wiMainState();
  if (!s.arrow) s.arrow = LoadCursor(0, IDC_ARROW), s.wait = LoadCursor(0, IDC_WAIT);
  SetCursor(s.arrow);
}

void WiWaitCursor() {
  WiMainState& s = wiMainState();
  if (!s.wait) s.arrow = LoadCursor(0, IDC_ARROW), s.wait = LoadCursor(0, IDC_WAIT);
  SetCursor(s.wait);
}

RECT WiDockPlace(RECT screen, int client_width, int S, int Tx) {
  const int SW = screen.right - screen.left, SH = screen.bottom - screen.top;
  int d = std::min(SW - S, SH - Tx) - 20;
  d = std::min(d, static_cast<int>(0.7 * SW));
  d = std::min(d, static_cast<int>(0.7 * SH));
  const int width = std::max(S + d, client_width);
  const int height = Tx + d;
  int left = std::max(-(d / 2), screen.left + 10);
  left = std::min(left, screen.right - width - 10);
  int top = std::max(-(d / 2), screen.top + 10);
  top = std::min(top, screen.bottom - height - 10);
  return RECT{left, top, left + width, top + height};
}

RECT WiDockGrow(RECT current, RECT wanted, RECT screen) {
  const int SW = screen.right - screen.left, SH = screen.bottom - screen.top;
  const int width = std::min<int>(SW, std::max(current.right - current.left, wanted.right - wanted.left));
  const int height = std::min<int>(SH, std::max(current.bottom - current.top, wanted.bottom - wanted.top));
  const int left = std::max<int>(screen.left, std::min<int>(current.left, screen.right - width));
  const int top = std::max<int>(screen.top, std::min<int>(current.top, screen.bottom - height));
  return RECT{left, top, left + width, top + height};
}

int WiPickButtonCode(UINT keys) {
  if (keys & MK_SHIFT) return 2;
  if (keys & MK_CONTROL) return 3;
  return 1;
}

bool WiIsPick(POINT down, int down_code, POINT up, int up_code) {
  return down_code == up_code && std::abs(up.x - down.x) < 3 && std::abs(up.y - down.y) < 3;
}

LRESULT WiMainWindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  WiMainState& s = wiMainState();
  if (WiEventDispatch(l, hwnd, msg, w)) return 1;
  switch (msg) {
    case WM_CREATE: return DefWindowProc(hwnd, msg, w, l);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_SIZE:
      if (w == SIZE_RESTORED || w == SIZE_MAXIMIZED) WiLayoutToolbar();
      return 0;
    case WM_CLOSE: WiEndSession();
    case WM_SETFOCUS:
      if (s.input) SetFocus(s.input);
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return WiControlColours(w);
    case WM_PARENTNOTIFY:
      if (LOWORD(w) == WM_LBUTTONDOWN) {
        POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        auto inside = [&p](const RECT& r) { return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom; };
        if (s.input && inside(s.input_rect)) {
          s.clip_target = s.input, s.clip_item = nullptr;
        } else if (s.output && inside(s.output_rect)) {
          s.clip_target = s.output, s.clip_item = nullptr;
        }
        if (s.input) SetFocus(s.input);
      }
      return 0;
    case WM_USER: dock(static_cast<HWND>(w)); return 0;
    case WM_INITMENUPOPUP: {
      // The pull-down of that menu refreshes its entries (its show operation).
      LuMenuItem* mw = WiMainWindowItem();
      for (LuMenuItem* i = mw ? mw->first_child : nullptr; i; i = ui::LuItemNextInMenu(i))
        if (i->type == T::PullDown && i->window == static_cast<int64_t>(w)) {
          WiPullDownOpen(i);
          break;
        }
      return 0;
    }
    default: break;
  }
  if (msg == WM_DRAWITEM || msg == WM_COMMAND) {
    const LRESULT handled = WiToolbarMessage(hwnd, msg, w, l);
    if (handled >= 0) return handled;
    if (msg == WM_COMMAND && l == 0 && menu_command(LOWORD(w))) return 0;
  }
  return DefWindowProc(hwnd, msg, w, l);
}

}  // namespace frontend
