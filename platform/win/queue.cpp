// The message queue: post, send, get, peek, dispatch, translation of keys,
// quit; user input made into messages for the window under the point or the
// focused window; the end rules of an unattended run.

#include <algorithm>
#include <cstdio>

#include "platform/sys/signals.h"
#include "platform/win/internal.h"

namespace platform::win {

using namespace detail;

namespace {

bool is_input(UINT m) {
  return (m >= WM_KEYDOWN && m <= WM_SYSKEYUP) || (m >= WM_MOUSEMOVE && m <= WM_RBUTTONUP);
}

bool matches(const MSG& m, HWND h, UINT first, UINT last) {
  if (h && m.hwnd != h && !IsChild(h, m.hwnd)) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

constexpr UINT kToFocus = 0x80000000u;
HWND key_target();

bool take(MSG* out, HWND h, UINT first, UINT last, bool remove) {
  State& s = state();
  std::size_t k = 0;
  while (k < s.queue.size()) {
    if (s.queue[k].keys & kToFocus) {
      // Keys go to the window that has the focus when they are taken (the
      // queue may grow meanwhile: the message is looked up again).
      const HWND t = key_target();
      if (!t) {
        s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(k));
        continue;
      }
      s.queue[k].hwnd = t;
      s.queue[k].keys &= ~kToFocus;
      const MSG key = s.queue[k];
      if (key.message == WM_KEYDOWN && menu_key(t, static_cast<UINT>(key.wParam), key.keys)) {
        s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(k));
        continue;
      }
      if (key.wParam == VK_F4 && (key.keys & kKeyAlt) && (key.message == WM_KEYDOWN || key.message == WM_KEYUP)) {
        // Alt+F4: the close of the window's top-level window.
        if (key.message == WM_KEYUP) {
          s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(k));
          continue;
        }
        HWND top = t;
        while (peek_window(top) && (peek_window(top)->style & WS_CHILD) && GetParent(top)) top = GetParent(top);
        MSG& close = s.queue[k];
        close.hwnd = top;
        close.message = WM_CLOSE;
        close.wParam = 0;
        close.lParam = 0;
      }
    }
    MSG& m = s.queue[k];
    if (!matches(m, h, first, last)) {
      ++k;
      continue;
    }
    if (out) *out = m;
    if (remove) {
      if (is_input(m.message)) s.key_state = m.keys;
      s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return true;
  }
  return false;
}

void default_stall(std::string_view reason) {
  std::fprintf(stderr, "window system: %.*s\n", static_cast<int>(reason.size()), reason.data());
}

// Nothing waits in the queue and nothing else can come: the end rules.
void nothing_left() {
  State& s = state();
  if (s.modal_depth > 0) {
    StallHandler h = s.stall ? s.stall : StallHandler(default_stall);
    h("a modal window waits for input that the event script no longer gives");
    PostQuitMessage(1);
    return;
  }
  if (!s.closed_first) {
    s.closed_first = true;
    for (HWND t : s.top_levels)
      if (peek_window(t)) {
        PostMessage(t, WM_CLOSE, 0, 0);
        return;
      }
  }
  PostQuitMessage(0);
}

// Headless, after the script has handed over: waits for a signal, within
// the wait's bound; false when the bound has passed.
bool wait_headless_for_signal() {
  if (!script_handed_over()) return false;
  if (platform::sys::wait_for_input_within(-1, script_wait_bound_ms()) == platform::sys::Wait::kSignal) {
    signal_in_wait();
    return true;
  }
  script_wait_over();
  return false;
}

}  // namespace

void detail::signal_in_wait() {
  platform::sys::poll_end_signal();
  platform::sys::take_interrupt();
}

StallHandler SetStallHandler(StallHandler handler) {
  StallHandler old = state().stall;
  state().stall = std::move(handler);
  return old;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  State& s = state();
  if (hwnd == HWND_BROADCAST) {
    for (HWND t : s.top_levels) PostMessage(t, msg, w, l);
    return TRUE;
  }
  if (hwnd && !find(hwnd)) return FALSE;
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = w;
  m.lParam = l;
  s.queue.push_back(m);
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (hwnd == HWND_BROADCAST) {
    const std::vector<HWND> tops = state().top_levels;
    for (HWND t : tops)
      if (peek_window(t)) SendMessage(t, msg, w, l);
    return 0;
  }
  Window* win = find(hwnd);
  if (!win || !win->proc) return 0;
  return win->proc(hwnd, msg, w, l);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM w, LPARAM l) {
  const HWND c = GetDlgItem(dialog, id);
  return c ? SendMessage(c, msg, w, l) : 0;
}

void PostQuitMessage(int exitCode) {
  state().quit_posted = true;
  state().quit_code = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  State& s = state();
  if (s.face == Face::Screen) screen_wait_events(false);
  // A loop that takes the messages also lets a held scroll-bar press repeat
  // (a look that leaves them, as a running command's interrupt test, not).
  if (remove & PM_REMOVE) scroll_repeat_fire();
  if (take(msg, hwnd, first, last, (remove & PM_REMOVE) != 0)) return TRUE;
  if (s.quit_posted && (first == 0 || (WM_QUIT >= first && WM_QUIT <= last))) {
    if (msg) *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(s.quit_code), 0, {}, 0};
    if (remove & PM_REMOVE) s.quit_posted = false;
    return TRUE;
  }
  return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  State& s = state();
  MSG local;
  if (!msg) msg = &local;
  for (;;) {
    // An end signal is acted on here too, between two messages, when
    // messages keep coming and the wait below is not reached.
    if (platform::sys::end_signal() != 0) signal_in_wait();
    scroll_repeat_fire();
    if (take(msg, hwnd, first, last, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    if (s.quit_posted) {
      s.quit_posted = false;
      *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(s.quit_code), 0, {}, 0};
      return FALSE;
    }
    if (script_active()) {
      if (!script_step()) nothing_left();
      continue;
    }
    if (s.face == Face::Screen) {
      screen_flush_dirty();
      if (!screen_wait_events(true, scroll_repeat_wait())) PostQuitMessage(1);
      continue;
    }
    if (wait_headless_for_signal()) continue;
    nothing_left();
  }
}

BOOL WaitMessage() {
  State& s = state();
  for (int rounds = 0; rounds < 1000; ++rounds) {
    scroll_repeat_fire();
    if (!s.queue.empty() || s.quit_posted) return TRUE;
    if (script_active()) {
      if (!script_step()) return s.queue.empty() ? FALSE : TRUE;
      continue;
    }
    if (s.face == Face::Screen) {
      screen_flush_dirty();
      if (!screen_wait_events(true, scroll_repeat_wait())) return FALSE;
      continue;
    }
    if (wait_headless_for_signal()) continue;
    return FALSE;
  }
  return s.queue.empty() ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  char c = 0;
  switch (msg->wParam) {
    case VK_RETURN: c = '\r'; break;
    case VK_TAB: c = '\t'; break;
    case VK_BACK: c = '\b'; break;
    case VK_ESCAPE: c = 0x1B; break;
    default: return FALSE;
  }
  MSG m = *msg;
  m.message = WM_CHAR;
  m.wParam = static_cast<unsigned char>(c);
  state().queue.push_front(m);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A held scroll-bar thumb takes the mouse's moves and its release.
  if (scroll_track_message(*msg)) return 0;
  Window* w = find(msg->hwnd);
  if (!w) return 0;
  if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN) {
    // The parents hear of a press in a child first.
    HWND child = msg->hwnd;
    POINT pt{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    ClientToScreen(child, &pt);
    Window* c = peek_window(child);
    while (c && (c->style & WS_CHILD) && !(c->ex_style & WS_EX_NOPARENTNOTIFY)) {
      const HWND parent = c->parent;
      POINT p = pt;
      ScreenToClient(parent, &p);
      SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(msg->message, static_cast<unsigned>(c->id)),
                  MAKELPARAM(p.x, p.y));
      c = peek_window(parent);
    }
    if (!peek_window(msg->hwnd)) return 0;
  }
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void ProcessMessage(const MSG& msg) {
  MSG m = msg;
  const HWND top = top_level_of(m.hwnd);
  if (Window* t = peek_window(top); t && t->dialog && IsDialogMessage(top, &m)) return;
  TranslateMessage(&m);
  DispatchMessage(&m);
}

void PumpUntilIdle() {
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    ProcessMessage(m);
  }
}

// ---------------------------------------------------------------- input

void InjectButton(POINT pt, bool down, UINT keys, bool doubleClick) {
  State& s = state();
  s.button_down = down;
  if (s.drag) {
    if (!down) s.drag = 0;
    return;
  }
  HWND target = s.capture ? s.capture : WindowFromPoint(pt);
  if (!target) return;
  const HWND top = top_level_of(target);
  if (!IsWindowEnabled(top)) {
    // A press on a window that a modal window blocks brings that window up.
    MessageBeep(0);
    if (const HWND modal = enabled_owned(top); modal && down) {
      ShowWindow(modal, SW_SHOW);
      SetFocus(modal);
    }
    return;
  }
  if (down) {
    activate_by_press(top);
    if (!peek_window(target)) return;
  }
  Window* w = peek_window(target);
  // A press outside the client area (caption, menu bar, frame) is no press
  // of the window's own.
  RECT cr;
  GetClientRect(target, &cr);
  POINT c = pt;
  ScreenToClient(target, &c);
  if (!s.capture && (c.x < 0 || c.y < 0 || c.x >= cr.right || c.y >= cr.bottom)) {
    if (down) PostMessage(target, WM_NCLBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
    return;
  }
  UINT msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  if (down) {
    const std::uint64_t t = now_ms();
    bool dbl = doubleClick;
    if (!dbl && s.face == Face::Screen && s.last_press == target && t - s.last_press_ms < 500 &&
        std::abs(pt.x - s.last_press_pt.x) <= 4 && std::abs(pt.y - s.last_press_pt.y) <= 4)
      dbl = true;
    if (dbl && (w->class_style & CS_DBLCLKS)) msg = WM_LBUTTONDBLCLK;
    s.last_press = dbl ? 0 : target;
    s.last_press_pt = pt;
    s.last_press_ms = t;
  }
  MSG m;
  m.hwnd = target;
  m.message = msg;
  m.wParam = keys | (down ? MK_LBUTTON : 0);
  m.lParam = MAKELPARAM(c.x, c.y);
  m.pt = pt;
  m.keys = keys | (down ? MK_LBUTTON : 0);  // GetKeyState(VK_LBUTTON) while the press is handled
  s.queue.push_back(m);
}

void InjectMouseMove(POINT pt, UINT keys) {
  State& s = state();
  if (s.drag) {
    if (!IsWindow(s.drag)) {
      s.drag = 0;
      return;
    }
    const RECT& r = s.drag_rect;
    MoveWindow(s.drag, r.left + pt.x - s.drag_from.x, r.top + pt.y - s.drag_from.y, r.right - r.left,
               r.bottom - r.top, TRUE);
    return;
  }
  HWND target = s.capture ? s.capture : WindowFromPoint(pt);
  if (!target) return;
  POINT c = pt;
  ScreenToClient(target, &c);
  MSG m;
  m.hwnd = target;
  m.message = WM_MOUSEMOVE;
  m.wParam = keys;
  m.lParam = MAKELPARAM(c.x, c.y);
  m.pt = pt;
  m.keys = keys;
  s.queue.push_back(m);
}

namespace {
HWND key_target() {
  State& s = state();
  // An open menu takes the keys, as long as it is open.
  if (const HWND menu = open_menu_popup()) return menu;
  // A window disabled by the modal window it owns passes the keys on to that
  // window, which takes the focus.
  const HWND focus_top = top_level_of(peek_window(s.focus) ? s.focus : s.active);
  if (focus_top && !IsWindowEnabled(focus_top)) {
    if (const HWND modal = enabled_owned(focus_top)) {
      SetFocus(modal);
      if (peek_window(s.focus) && top_level_of(s.focus) == modal) return s.focus;
      return modal;
    }
  }
  if (peek_window(s.focus)) return s.focus;
  if (peek_window(s.active)) return s.active;
  for (auto it = s.top_levels.rbegin(); it != s.top_levels.rend(); ++it)
    if (IsWindowVisible(*it)) return *it;
  return 0;
}
}  // namespace

void InjectKey(UINT vk, bool down, UINT keys) {
  MSG m;
  m.message = down ? WM_KEYDOWN : WM_KEYUP;
  m.wParam = vk;
  m.lParam = down ? 1 : static_cast<LPARAM>(0xC0000001u);
  m.keys = keys | kToFocus;
  state().queue.push_back(m);
}

void InjectWheel(POINT pt, int notches, UINT keys) {
  State& s = state();
  const HWND target = WindowFromPoint(pt);
  if (!target || !IsWindowEnabled(top_level_of(target))) return;
  MSG m;
  m.hwnd = target;
  m.message = WM_MOUSEWHEEL;
  m.wParam = MAKEWPARAM(keys, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(notches * WHEEL_DELTA))));
  m.lParam = MAKELPARAM(pt.x, pt.y);
  m.pt = pt;
  m.keys = keys;
  s.queue.push_back(m);
}

void InjectChar(char c, UINT keys) {
  MSG m;
  m.message = WM_CHAR;
  m.wParam = static_cast<unsigned char>(c);
  m.lParam = 1;
  m.keys = keys | kToFocus;
  state().queue.push_back(m);
}

}  // namespace platform::win
