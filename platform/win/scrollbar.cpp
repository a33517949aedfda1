// The scroll bars of a window with WS_VSCROLL or WS_HSCROLL: where their
// arrows, trough and thumb lie for the window's present range, page and
// position (edit controls and list boxes report theirs), a press on them
// (an arrow: a line; the trough: a page; either repeated while the press is
// held; the thumb: held and dragged) made into WM_VSCROLL and WM_HSCROLL
// requests to the window itself, and GetScrollInfo.

#include <algorithm>

#include "platform/win/internal.h"

namespace platform::win {

using namespace detail;

namespace detail {

namespace {

constexpr int kLeastThumb = 8;
// A held press repeats after this long, then at this pace (milliseconds).
constexpr std::uint64_t kFirstRepeat = 400, kRepeat = 50;

bool vertical_bar(const Window& w, bool vertical) {
  return (w.style & (vertical ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

}  // namespace

bool scroll_state(HWND h, bool vertical, ScrollState* out) {
  Window* w = peek_window(h);
  if (!w || !vertical_bar(*w, vertical)) return false;
  ScrollState s;
  if (w->edit) {
    s = edit_scroll_state(h, vertical);
  } else if (w->list && vertical) {
    s = list_scroll_state(h);
  } else {
    return false;
  }
  s.total = std::max(0, s.total);
  s.page = std::max(0, s.page);
  s.pos = std::clamp(s.pos, 0, std::max(0, s.total - s.page));
  if (out) *out = s;
  return true;
}

bool scroll_geometry(const Window& w, bool vertical, ScrollGeometry* out) {
  if (!vertical_bar(w, vertical)) return false;
  const int sb = GetSystemMetrics(SM_CXVSCROLL);
  const int f = frame_width(w);
  const int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  const bool both = (w.style & WS_VSCROLL) && (w.style & WS_HSCROLL);
  ScrollGeometry g;
  const POINT o = client_offset(w);  // under a caption and menu bar
  if (vertical) {
    const int x = width - f - sb, y = o.y, len = std::max(0, height - o.y - f - (both ? sb : 0));
    const int arrow = std::min(sb, len / 2);
    g.bar = {x, y, x + sb, y + len};
    g.up = {x, y, x + sb, y + arrow};
    g.down = {x, y + len - arrow, x + sb, y + len};
  } else {
    const int x = f, y = height - f - sb, len = std::max(0, width - 2 * f - (both ? sb : 0));
    const int arrow = std::min(sb, len / 2);
    g.bar = {x, y, x + len, y + sb};
    g.up = {x, y, x + arrow, y + sb};
    g.down = {x + len - arrow, y, x + len, y + sb};
  }
  // The thumb: as long against the trough as the page against the whole,
  // placed as the position against the positions there are.
  ScrollState s;
  const int trough = vertical ? g.down.top - g.up.bottom : g.down.left - g.up.right;
  if (scroll_state(w.handle, vertical, &s) && s.page > 0 && s.total > s.page && trough >= kLeastThumb) {
    const int length = std::clamp(static_cast<int>(static_cast<long long>(trough) * s.page / s.total), kLeastThumb,
                                  trough);
    const int room = trough - length;
    const int range = s.total - s.page;
    const int at = static_cast<int>((static_cast<long long>(room) * s.pos + range / 2) / range);
    g.has_thumb = true;
    if (vertical)
      g.thumb = {g.bar.left, g.up.bottom + at, g.bar.right, g.up.bottom + at + length};
    else
      g.thumb = {g.up.right + at, g.bar.top, g.up.right + at + length, g.bar.bottom};
    g.room = room;
    g.range = range;
  }
  if (out) *out = g;
  return true;
}

namespace {

bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void request(HWND h, bool vertical, unsigned code, int pos = 0) {
  SendMessage(h, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<unsigned>(pos)), 0);
}

// The position that puts the thumb's leading edge `offset` pixels into the
// trough.
int position_at(const ScrollGeometry& g, int offset) {
  if (g.room <= 0) return 0;
  const int o = std::clamp(offset, 0, g.room);
  return static_cast<int>((static_cast<long long>(o) * g.range + g.room / 2) / g.room);
}

// Whether the pointer P (window pixels) still asks for request CODE of the
// bar: on its arrow, or in the trough on the side of the thumb that the page
// moves to (the repeat stops where the thumb reaches the pointer).
bool still_asks(const ScrollGeometry& g, bool vertical, unsigned code, POINT p) {
  switch (code) {
    case SB_LINEUP: return inside(g.up, p);
    case SB_LINEDOWN: return inside(g.down, p);
    case SB_PAGEUP:
    case SB_PAGEDOWN: {
      if (!g.has_thumb || !inside(g.bar, p) || inside(g.up, p) || inside(g.down, p) || inside(g.thumb, p)) return false;
      const bool before = vertical ? p.y < g.thumb.top : p.x < g.thumb.left;
      return before == (code == SB_PAGEUP);
    }
    default: return false;
  }
}

// The press that made request CODE is held: it repeats until the release.
void hold(HWND h, bool vertical, unsigned code, POINT screen) {
  State& s = state();
  if (!s.button_down) return;  // let go before the press was handled
  s.scroll_repeat = h;
  s.scroll_repeat_vertical = vertical;
  s.scroll_repeat_code = code;
  s.scroll_repeat_at = screen;
  s.scroll_repeat_due = now_ms() + kFirstRepeat;
  s.scroll_capture_before = GetCapture();
  SetCapture(h);
}

void let_go(bool ended) {
  State& s = state();
  const HWND h = s.scroll_repeat;
  const bool vertical = s.scroll_repeat_vertical;
  s.scroll_repeat = 0;
  if (IsWindow(s.scroll_capture_before)) SetCapture(s.scroll_capture_before);
  else if (GetCapture() == h) ReleaseCapture();
  s.scroll_capture_before = 0;
  if (ended && peek_window(h)) request(h, vertical, SB_ENDSCROLL);
}

}  // namespace

bool scroll_repeat_fire() {
  State& s = state();
  if (!s.scroll_repeat) return false;
  const std::uint64_t now = now_ms();
  if (now < s.scroll_repeat_due) return false;
  const HWND h = s.scroll_repeat;
  Window* w = peek_window(h);
  ScrollGeometry g;
  if (!w || (w->style & WS_DISABLED) || !scroll_geometry(*w, s.scroll_repeat_vertical, &g)) {
    let_go(false);
    return false;
  }
  s.scroll_repeat_due = now + kRepeat;
  const RECT r = screen_rect(h);
  const POINT p{s.scroll_repeat_at.x - r.left, s.scroll_repeat_at.y - r.top};
  // Off the arrow (or past the thumb) the press waits, as it is held.
  if (!still_asks(g, s.scroll_repeat_vertical, s.scroll_repeat_code, p)) return false;
  request(h, s.scroll_repeat_vertical, s.scroll_repeat_code);
  return true;
}

int scroll_repeat_wait() {
  const State& s = state();
  if (!s.scroll_repeat) return -1;
  const std::uint64_t now = now_ms();
  return now >= s.scroll_repeat_due ? 0 : static_cast<int>(s.scroll_repeat_due - now);
}

bool scroll_bar_press(HWND h, POINT screen) {
  Window* w = peek_window(h);
  if (!w || (w->style & WS_DISABLED)) return false;
  const RECT r = screen_rect(h);
  const POINT p{screen.x - r.left, screen.y - r.top};
  for (const bool vertical : {true, false}) {
    ScrollGeometry g;
    if (!scroll_geometry(*w, vertical, &g) || !inside(g.bar, p)) continue;
    if (inside(g.up, p) || inside(g.down, p)) {
      const unsigned code = inside(g.up, p) ? SB_LINEUP : SB_LINEDOWN;
      request(h, vertical, code);
      hold(h, vertical, code, screen);
    } else if (g.has_thumb && inside(g.thumb, p)) {
      // The thumb follows the mouse until the button is let go (a release
      // that came before the press was handled starts no drag).
      State& s = state();
      if (s.button_down) {
        s.scroll_track = h;
        s.scroll_track_vertical = vertical;
        s.scroll_grab = vertical ? p.y - g.thumb.top : p.x - g.thumb.left;
        s.scroll_capture_before = GetCapture();
        SetCapture(h);
      }
    } else if (g.has_thumb) {
      const bool before = vertical ? p.y < g.thumb.top : p.x < g.thumb.left;
      const unsigned code = before ? SB_PAGEUP : SB_PAGEDOWN;
      request(h, vertical, code);
      hold(h, vertical, code, screen);
    }
    return true;
  }
  return false;
}

bool scroll_track_message(const MSG& m) {
  State& s = state();
  if (s.scroll_repeat && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)) {
    s.scroll_repeat_at = m.pt;
    if (m.message == WM_LBUTTONUP) let_go(true);
    return true;
  }
  if (!s.scroll_track) return false;
  if (m.message != WM_MOUSEMOVE && m.message != WM_LBUTTONUP) return false;
  const HWND h = s.scroll_track;
  Window* w = peek_window(h);
  const bool vertical = s.scroll_track_vertical;
  ScrollGeometry g;
  if (!w || !scroll_geometry(*w, vertical, &g) || !g.has_thumb) {
    s.scroll_track = 0;
    if (GetCapture() == h) ReleaseCapture();
    return m.message == WM_LBUTTONUP;
  }
  const RECT r = screen_rect(h);
  const int along = vertical ? m.pt.y - r.top - g.up.bottom : m.pt.x - r.left - g.up.right;
  const int pos = position_at(g, along - s.scroll_grab);
  if (m.message == WM_MOUSEMOVE) {
    request(h, vertical, SB_THUMBTRACK, pos);
    return true;
  }
  s.scroll_track = 0;
  // the window that held the mouse before (a dropped list) holds it again
  if (IsWindow(s.scroll_capture_before)) SetCapture(s.scroll_capture_before);
  else ReleaseCapture();
  s.scroll_capture_before = 0;
  request(h, vertical, SB_THUMBPOSITION, pos);
  if (peek_window(h)) request(h, vertical, SB_ENDSCROLL);
  return true;
}

int scroll_target(const ScrollState& s, unsigned code, int thumb, int line) {
  const int page = std::max(1, s.page - 1);
  int to = s.pos;
  switch (code) {
    case SB_LINEUP: to -= line; break;
    case SB_LINEDOWN: to += line; break;
    case SB_PAGEUP: to -= page; break;
    case SB_PAGEDOWN: to += page; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: to = thumb; break;
    case SB_TOP: to = 0; break;
    case SB_BOTTOM: to = s.total; break;
    default: break;
  }
  return std::clamp(to, 0, std::max(0, s.total - s.page));
}

}  // namespace detail

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  if (!info || (bar != SB_VERT && bar != SB_HORZ)) return FALSE;
  ScrollState s;
  if (!scroll_state(hwnd, bar == SB_VERT, &s)) return FALSE;
  info->nMin = 0;
  info->nMax = std::max(0, s.total - 1);
  info->nPage = static_cast<UINT>(s.page);
  info->nPos = s.pos;
  info->nTrackPos = s.pos;
  return TRUE;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO info;
  return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

bool ScrollBarPlaces(HWND hwnd, int bar, ScrollBarRects* out) {
  Window* w = peek_window(hwnd);
  ScrollGeometry g;
  if (!w || !out || !scroll_geometry(*w, bar == SB_VERT, &g)) return false;
  const RECT r = screen_rect(hwnd);
  auto on_screen = [&](const RECT& a) { return RECT{r.left + a.left, r.top + a.top, r.left + a.right, r.top + a.bottom}; };
  out->bar = on_screen(g.bar);
  out->up = on_screen(g.up);
  out->down = on_screen(g.down);
  out->thumb = g.has_thumb ? on_screen(g.thumb) : RECT{};
  out->thumb_shown = g.has_thumb;
  return true;
}

}  // namespace platform::win
