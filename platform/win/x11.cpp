// The face on screen: each top-level window an X11 window that shows the
// same image as the headless screenshot; presses, motion and keys from the
// X server become input messages; a covered window is shown again from its
// image on Expose; the window manager's close becomes WM_CLOSE.

#include "platform/win/internal.h"

#include "platform/sys/signals.h"

#include <cairo-xlib.h>
#include <cairo.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace platform::win {

using namespace detail;

namespace {

struct XState {
  Display* dpy = nullptr;
  // The connection that the reachability probe opened, kept for the start:
  // closing it and connecting again races a server that resets when its
  // last client leaves (as right after the previous session ended).
  Display* probe = nullptr;
  std::string probe_name;
  int screen = 0;
  Atom wm_protocols = 0, wm_delete = 0;
  std::map<::Window, HWND> by_x;
  // The request number of the program's last move or resize of a window: a
  // ConfigureNotify that the server sent before it had that request (a
  // raise's, or an older resize's) tells a geometry the window no longer
  // has, and applying it would lay the window out again at that size (and
  // scale its pictures down and up again).
  std::map<::Window, unsigned long> asked;
};

XState& xs() {
  static XState s;
  return s;
}

detail::Window* of_x(::Window xw) {
  auto it = xs().by_x.find(xw);
  return it == xs().by_x.end() ? nullptr : peek_window(it->second);
}

void blit(detail::Window& w) {
  XState& x = xs();
  if (!x.dpy || !w.screen_window || !w.surface) return;
  detail::flush_lines();
  const int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  cairo_surface_t* xsurf = cairo_xlib_surface_create(x.dpy, static_cast<::Window>(w.screen_window),
                                                     DefaultVisual(x.dpy, x.screen), width, height);
  cairo_t* cr = cairo_create(xsurf);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, w.surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(xsurf);
  cairo_surface_destroy(xsurf);
  w.on_screen = true;
}

UINT vk_of(KeySym k) {
  switch (k) {
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    case XK_Tab: case XK_ISO_Left_Tab: return VK_TAB;
    case XK_BackSpace: return VK_BACK;
    case XK_Escape: return VK_ESCAPE;
    case XK_space: return VK_SPACE;
    case XK_Delete: return VK_DELETE;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Left: return VK_LEFT;
    case XK_Right: return VK_RIGHT;
    case XK_Up: return VK_UP;
    case XK_Down: return VK_DOWN;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L: case XK_Alt_R: return VK_MENU;
    default: break;
  }
  if (k >= XK_F1 && k <= XK_F12) return VK_F1 + static_cast<UINT>(k - XK_F1);
  if (k >= XK_a && k <= XK_z) return static_cast<UINT>('A' + (k - XK_a));
  if (k >= XK_A && k <= XK_Z) return static_cast<UINT>('A' + (k - XK_A));
  if (k >= XK_0 && k <= XK_9) return static_cast<UINT>('0' + (k - XK_0));
  return 0;
}

UINT keys_of(unsigned state) {
  return ((state & ShiftMask) ? MK_SHIFT : 0) | ((state & ControlMask) ? MK_CONTROL : 0) |
         ((state & Mod1Mask) ? kKeyAlt : 0);
}

// Whether a ConfigureNotify was sent before the server had the program's
// last move or resize of the window (request numbers only grow).
bool stale_configure(const XConfigureEvent& e) {
  const auto it = xs().asked.find(e.window);
  return it != xs().asked.end() && e.serial < it->second;
}

void handle(XEvent& e) {
  switch (e.type) {
    case Expose:
      if (detail::Window* w = of_x(e.xexpose.window); w && e.xexpose.count == 0) {
        if (w->dirty || !w->surface) render_top_level(w->handle);
        if ((w = of_x(e.xexpose.window))) blit(*w);
      }
      break;
    case ButtonPress: case ButtonRelease: {
      detail::Window* w = of_x(e.xbutton.window);
      if (w && e.type == ButtonPress && (e.xbutton.button == Button4 || e.xbutton.button == Button5)) {
        InjectWheel({w->rect.left + e.xbutton.x, w->rect.top + e.xbutton.y}, e.xbutton.button == Button4 ? 1 : -1,
                    keys_of(e.xbutton.state));
        break;
      }
      if (!w || e.xbutton.button != Button1) break;
      const POINT pt{w->rect.left + e.xbutton.x, w->rect.top + e.xbutton.y};
      InjectButton(pt, e.type == ButtonPress, keys_of(e.xbutton.state));
      break;
    }
    case MotionNotify: {
      detail::Window* w = of_x(e.xmotion.window);
      if (!w) break;
      InjectMouseMove({w->rect.left + e.xmotion.x, w->rect.top + e.xmotion.y}, keys_of(e.xmotion.state));
      break;
    }
    case KeyPress: case KeyRelease: {
      char buf[16] = {};
      KeySym sym = 0;
      const int n = XLookupString(&e.xkey, buf, sizeof buf - 1, &sym, nullptr);
      UINT keys = keys_of(e.xkey.state);
      if (sym == XK_ISO_Left_Tab) keys |= MK_SHIFT;
      const UINT vk = vk_of(sym);
      if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) break;
      if (vk) InjectKey(vk, e.type == KeyPress, keys);
      if (e.type == KeyPress && n == 1 && static_cast<unsigned char>(buf[0]) >= 0x20 && buf[0] != 0x7F &&
          !(keys & (MK_CONTROL | kKeyAlt)))
        InjectChar(buf[0], keys);
      break;
    }
    case ConfigureNotify: {
      detail::Window* w = of_x(e.xconfigure.window);
      if (!w) break;
      // The place on the screen: a window manager's frame makes the event's
      // x and y relative to the frame, so the root's coordinates are asked.
      int left = e.xconfigure.x, top = e.xconfigure.y;
      if (!e.xconfigure.send_event) {
        ::Window child = 0;
        XTranslateCoordinates(xs().dpy, e.xconfigure.window, RootWindow(xs().dpy, xs().screen), 0, 0, &left,
                              &top, &child);
      }
      const int width = e.xconfigure.width, height = e.xconfigure.height;
      if (stale_configure(e.xconfigure)) break;
      if (left != w->rect.left || top != w->rect.top) {
        w->rect = {left, top, left + (w->rect.right - w->rect.left), top + (w->rect.bottom - w->rect.top)};
        SendMessage(w->handle, WM_MOVE, 0, MAKELPARAM(left, top));
        if (!(w = of_x(e.xconfigure.window))) break;
      }
      if (width != w->rect.right - w->rect.left || height != w->rect.bottom - w->rect.top) {
        w->rect.right = w->rect.left + width;
        w->rect.bottom = w->rect.top + height;
        RECT c;
        GetClientRect(w->handle, &c);
        SendMessage(w->handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
        mark_dirty(w->handle);
      }
      break;
    }
    case MapNotify:
      // The active window (the main window, a modal dialog) gets the X
      // input focus as it appears: typing reaches it wherever the pointer is.
      if (detail::Window* w = of_x(e.xmap.window); w && w->handle == state().active && (w->style & WS_CAPTION))
        XSetInputFocus(xs().dpy, e.xmap.window, RevertToParent, CurrentTime);
      break;
    case ClientMessage:
      if (detail::Window* w = of_x(e.xclient.window);
          w && static_cast<Atom>(e.xclient.data.l[0]) == xs().wm_delete)
        PostMessage(w->handle, WM_CLOSE, 0, 0);
      break;
    default: break;
  }
}

}  // namespace

bool DisplayReachable(std::string* reason) {
  const char* d = std::getenv("DISPLAY");
  if (!d || !*d) {
    if (reason) *reason = "DISPLAY is not set";
    return false;
  }
  XState& x = xs();
  if (x.dpy || (x.probe && x.probe_name == d)) return true;
  Display* dpy = XOpenDisplay(d);
  if (!dpy) {
    if (reason) *reason = std::string("the X server ") + d + " cannot be reached";
    return false;
  }
  if (x.probe) XCloseDisplay(x.probe);
  x.probe = dpy;
  x.probe_name = d;
  return true;
}

bool StartScreen(std::string_view display, std::string* reason) {
  XState& x = xs();
  if (x.dpy) return true;
  std::string name(display);
  if (name.empty())
    if (const char* d = std::getenv("DISPLAY")) name = d;
  if (x.probe && x.probe_name == name) {
    x.dpy = x.probe;
  } else {
    if (x.probe) XCloseDisplay(x.probe);
    x.dpy = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  }
  x.probe = nullptr;
  x.probe_name.clear();
  if (!x.dpy) {
    if (reason) *reason = "the X server " + (name.empty() ? std::string("(DISPLAY is not set)") : name) + " cannot be reached";
    return false;
  }
  x.screen = DefaultScreen(x.dpy);
  x.wm_protocols = XInternAtom(x.dpy, "WM_PROTOCOLS", False);
  x.wm_delete = XInternAtom(x.dpy, "WM_DELETE_WINDOW", False);
  State& s = state();
  s.face = Face::Screen;
  s.desktop_w = DisplayWidth(x.dpy, x.screen);
  s.desktop_h = DisplayHeight(x.dpy, x.screen);
  for (HWND t : s.top_levels)
    if (detail::Window* w = peek_window(t)) {
      screen_create(*w);
      if (w->style & WS_VISIBLE) screen_show(*w, true);
    }
  return true;
}

namespace detail {

void screen_create(detail::Window& w) {
  XState& x = xs();
  if (!x.dpy || w.screen_window) return;
  const int width = std::max(1, static_cast<int>(w.rect.right - w.rect.left));
  const int height = std::max(1, static_cast<int>(w.rect.bottom - w.rect.top));
  XSetWindowAttributes a{};
  a.background_pixel = 0xC0C0C0;
  a.override_redirect = (w.style & WS_POPUP) && (w.style & WS_CAPTION) != WS_CAPTION ? True : False;
  a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                 KeyReleaseMask | StructureNotifyMask;
  const ::Window xw = XCreateWindow(x.dpy, RootWindow(x.dpy, x.screen), w.rect.left, w.rect.top,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                    CopyFromParent, InputOutput, CopyFromParent,
                                    CWBackPixel | CWOverrideRedirect | CWEventMask, &a);
  XSizeHints hints{};
  hints.flags = USPosition | PPosition;
  hints.x = w.rect.left;
  hints.y = w.rect.top;
  XSetWMNormalHints(x.dpy, xw, &hints);
  XSetWMProtocols(x.dpy, xw, &x.wm_delete, 1);
  // An owned window is transient for its owner: the window manager (and any
  // tool reading the window tree) keeps it with the owner.
  if (detail::Window* o = peek_window(w.owner); o && o->screen_window)
    XSetTransientForHint(x.dpy, xw, static_cast<::Window>(o->screen_window));
  if ((w.style & WS_CAPTION) == WS_CAPTION) {
    // The window draws its own caption and frame: the window manager is
    // asked to add none of its own.
    const long hints[5] = {2 /* decorations */, 0, 0, 0, 0};
    const Atom motif = XInternAtom(x.dpy, "_MOTIF_WM_HINTS", False);
    XChangeProperty(x.dpy, xw, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
  }
  XStoreName(x.dpy, xw, w.text.c_str());
  // the class of the window, so that outside tools can find menus and lists
  std::string res_name = w.class_name, res_class = "winsys";
  XClassHint cls{res_name.data(), res_class.data()};
  XSetClassHint(x.dpy, xw, &cls);
  w.screen_window = xw;
  x.by_x[xw] = w.handle;
}

void screen_destroy(detail::Window& w) {
  XState& x = xs();
  if (!x.dpy || !w.screen_window) return;
  x.by_x.erase(static_cast<::Window>(w.screen_window));
  x.asked.erase(static_cast<::Window>(w.screen_window));
  XDestroyWindow(x.dpy, static_cast<::Window>(w.screen_window));
  XFlush(x.dpy);
  w.screen_window = 0;
}

void screen_show(detail::Window& w, bool shown) {
  XState& x = xs();
  if (!x.dpy || !w.screen_window) return;
  if (shown)
    XMapRaised(x.dpy, static_cast<::Window>(w.screen_window));
  else
    XUnmapWindow(x.dpy, static_cast<::Window>(w.screen_window));
  XFlush(x.dpy);
}

void screen_move(detail::Window& w) {
  XState& x = xs();
  if (!x.dpy || !w.screen_window) return;
  x.asked[static_cast<::Window>(w.screen_window)] = NextRequest(x.dpy);
  XMoveResizeWindow(x.dpy, static_cast<::Window>(w.screen_window), w.rect.left, w.rect.top,
                    static_cast<unsigned>(std::max(1, static_cast<int>(w.rect.right - w.rect.left))),
                    static_cast<unsigned>(std::max(1, static_cast<int>(w.rect.bottom - w.rect.top))));
}

void screen_focus(detail::Window& w) {
  XState& x = xs();
  if (!x.dpy || !w.screen_window) return;
  XSetInputFocus(x.dpy, static_cast<::Window>(w.screen_window), RevertToParent, CurrentTime);
  XFlush(x.dpy);
}

void screen_title(detail::Window& w) {
  XState& x = xs();
  if (!x.dpy || !w.screen_window) return;
  XStoreName(x.dpy, static_cast<::Window>(w.screen_window), w.text.c_str());
}

void screen_flush_dirty() {
  XState& x = xs();
  if (!x.dpy) return;
  const std::vector<HWND> tops = state().top_levels;
  for (HWND t : tops) {
    detail::Window* w = peek_window(t);
    if (!w || !(w->style & WS_VISIBLE) || (!w->dirty && w->on_screen)) continue;
    if (w->dirty || !w->surface) render_top_level(t);
    if ((w = peek_window(t))) blit(*w);
  }
  XSync(x.dpy, False);
}

bool screen_wait_events(bool block, int timeout_ms) {
  XState& x = xs();
  if (!x.dpy) return false;
  if (!block && XPending(x.dpy) == 0) return true;
  // The X connection and the session's signals are waited for in one step:
  // a signal that ends the session is acted on at once, however long no
  // event comes, and one that arrives just before the wait is not left
  // there. XPending reads what the server has sent; only with nothing
  // queued is the connection waited on, at most TIMEOUT_MS (a held
  // scroll-bar press's next repeat) when that is not -1.
  while (XPending(x.dpy) == 0) {
    const platform::sys::Wait got = platform::sys::wait_for_input_within(ConnectionNumber(x.dpy), timeout_ms);
    if (got == platform::sys::Wait::kSignal) signal_in_wait();
    if (got == platform::sys::Wait::kTimeout) return true;
  }
  XEvent e;
  XNextEvent(x.dpy, &e);
  handle(e);
  while (XPending(x.dpy) > 0) {
    XNextEvent(x.dpy, &e);
    handle(e);
  }
  return true;
}

}  // namespace detail
}  // namespace platform::win
