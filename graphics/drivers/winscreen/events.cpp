// The graphics window layer's input side: the window procedure of the ten
// graphics window classes (window states, backing bitmaps kept in step with
// resizing, repainting from them, the event record), cursor shapes, and the
// pick and poll loops.

#include <algorithm>
#include <cmath>

#include "graphics/drivers/winscreen/layer_state.h"

namespace gdrivers {

using namespace platform::win;

namespace {

// Turns Windows messages into a small event record and lets callers wait for a pick or sample the
// mouse. GwWindowProc writes the last event, the mouse position and the button states into the
// layer's state, and keeps resize, repaint and close marks in each window's slot. GwPick and
// GwPoll pump the thread's queue, so the procedure runs inside their loops. GwPick zeroes the
// event code before each dispatch and looks at it afterwards, then checks the slots' marks, which
// may override the pick it found.
constexpr UINT kMsgClose = 1122;    // posted on a close request (wParam 98)
// The two numbers are WM_USER (1024) plus 98 and 99, in the range Windows leaves to a window
// class.
constexpr UINT kMsgDestroy = 1123;  // posted on destruction (wParam 99)
// lParam mark of a character that Ctrl+V posted from the clipboard: a
// pasted Ctrl+V is an ordinary character, never a paste of its own.
constexpr LPARAM kPasted = 0x40000000;

// A null handle must be turned away first: unused slots hold 0 and would match it. The result 0
// means that the handle belongs to no slot.
int32_t slot_of_hwnd(HWND hwnd) {
  if (!hwnd) return 0;
  for (int32_t n = 1; n <= kGwWindows; ++n)
    if (gw_state().slots[static_cast<std::size_t>(n)].hwnd == hwnd) return n;
  return 0;
}

// Shapes outside 0 to 16 take the nearest end of the table. These are shared system cursors, so
// nobody has to destroy them.
HCURSOR cursor_of_shape(int32_t shape) {
  static const int ids[17] = {IDC_ARROW,    IDC_CROSS,     IDC_CROSS,    IDC_UPARROW, IDC_CROSS,  IDC_WAIT,
                              IDC_NO,       IDC_SIZENESW,  IDC_IBEAM,    IDC_CROSS,   IDC_HELP,   IDC_APPSTARTING,
                              IDC_SIZENESW, IDC_SIZENWSE,  IDC_SIZEALL,  IDC_SIZENS,  IDC_SIZEWE};
  return LoadCursor(0, ids[std::clamp(shape, 0, 16)]);
}

// The class cursor is changed because the default handling of WM_SETCURSOR brings it back at each
// mouse movement. SetCursor only makes the change visible at once, and is left out when another
// program's window is active.
void set_window_cursor(HWND hwnd, HCURSOR cursor) {
  if (!hwnd || !IsWindow(hwnd)) return;
  SetClassLongPtr(hwnd, GCLP_HCURSOR, cursor);
  if (GetActiveWindow() == hwnd || GetAncestor(hwnd, GA_ROOT) == GetActiveWindow()) SetCursor(cursor);
}

// A window with a backing bitmap keeps its picture through a resize: the
// new bitmap takes the client size and the old picture drawn again in it,
// scaled as a new picture of the new size would be (by the ratio of the
// smaller extents, about the bottom-left corner where the picture's origin
// lies), the rest in the background colour.
void resize(GwSlot& slot, WPARAM kind, int32_t w, int32_t h) {
  // With no bitmap there is no picture to carry over, so only the mark is set. Adding 10 to a mark
  // means that a close is requested, so 11 keeps the request alive through a resize.
  if (!slot.bitmap) {
    slot.state = slot.state >= 10 ? 11 : 1;
    return;
  }
  // Minimising reports a size of zero; ignoring it keeps the bitmap for the way back.
  if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED) return;
  // A window restored to its old size needs no new bitmap and is not reported as resized.
  if (kind == SIZE_RESTORED && w == slot.bitmap_w && h == slot.bitmap_h) return;
  slot.state = slot.state >= 10 ? 11 : 1;
  w = std::max(1, w);
  h = std::max(1, h);
  const HDC ref = GetDC(slot.hwnd);
  const HDC dc = CreateCompatibleDC(ref);
  // Made from the window's device context: a fresh memory context holds a monochrome bitmap, and a
  // bitmap compatible with it would be monochrome too.
  const HBITMAP bmp = CreateCompatibleBitmap(ref, w, h);
  ReleaseDC(slot.hwnd, ref);
  SelectObject(dc, bmp);
  if (gw_state().palette) {
    SelectPalette(dc, gw_state().palette, FALSE);
    RealizePalette(dc);
  }
  const HBRUSH b = CreateSolidBrush(gw_colour(slot.background));
  const RECT all{0, 0, w, h};
  FillRect(dc, &all, b);
  DeleteObject(b);
  // A picture of 800 by 600 in a window now 500 by 600 is scaled by 500 / 600, to 667 by 500, and
  // drawn from y = 100 so that it rests on the bottom edge; what exceeds the width is cut off.
  const double f = static_cast<double>(std::min(w, h)) / std::max(1, std::min(slot.bitmap_w, slot.bitmap_h));
  const int sw = std::max(1, static_cast<int>(std::lround(slot.bitmap_w * f)));
  const int sh = std::max(1, static_cast<int>(std::lround(slot.bitmap_h * f)));
  StretchBlt(dc, 0, h - sh, sw, sh, slot.bitmap_dc, 0, 0, slot.bitmap_w, slot.bitmap_h, SRCCOPY);
  // Has to be found out before the old context is deleted, so that drawing in progress can be
  // switched to the new one.
  const bool current = gw_state().current_bitmap_dc == slot.bitmap_dc;
  // The context goes first, because Windows does not delete a bitmap that is still selected into
  // one.
  DeleteDC(slot.bitmap_dc);
  DeleteObject(slot.bitmap);
  slot.bitmap_dc = dc;
  slot.bitmap = bmp;
  slot.bitmap_w = w;
  slot.bitmap_h = h;
  if (current) gw_state().current_bitmap_dc = dc;
  // The whole client area shows the new picture, not only the uncovered part.
  if (slot.hwnd) InvalidateRect(slot.hwnd, nullptr, FALSE);
}

// Does nothing without a context or a palette, so callers can pass a slot's contexts unchecked.
void realise_in(HDC dc) {
  if (!dc || !gw_state().palette) return;
  SelectPalette(dc, gw_state().palette, FALSE);
  RealizePalette(dc);
}

}  // namespace

// The slot can be missing, for instance for messages that follow WM_DESTROY, so each use of it is
// guarded. Results travel through the layer's state, not through the return value.
LRESULT GwWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  GwLayerState& s = gw_state();
  const int32_t n = slot_of_hwnd(hwnd);
  GwSlot* slot = n ? &s.slots[static_cast<std::size_t>(n)] : nullptr;
  switch (msg) {
    case WM_CREATE: return 0;
    case WM_DESTROY:
      PostMessage(hwnd, kMsgDestroy, 99, n);
      // From here on the handle finds no slot, so later messages cannot touch this one.
      if (slot) slot->hwnd = 0;
      return 0;
    case WM_SIZE:
      if (slot) resize(*slot, wp, static_cast<int32_t>(LOWORD(static_cast<std::uintptr_t>(lp))),
                       static_cast<int32_t>(HIWORD(static_cast<std::uintptr_t>(lp))));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint must run even with nothing to draw; otherwise the area stays
      // invalid and Windows keeps sending WM_PAINT.
      const HDC dc = BeginPaint(hwnd, &ps);
      if (slot && dc) {
        if (slot->bitmap_dc) {
          BitBlt(dc, 0, 0, slot->bitmap_w, slot->bitmap_h, slot->bitmap_dc, 0, 0, SRCCOPY);
          if (s.behind == n) s.behind = 0;  // the screen shows all of the bitmap
        } else {
          const HBRUSH b = CreateSolidBrush(gw_colour(slot->background));
          FillRect(dc, &ps.rcPaint, b);
          DeleteObject(b);
          // Without a bitmap the program has to draw again, so the exposure is marked. A resize
          // mark of 1 is kept, and 10 becomes 12 so that a pending close is not lost.
          if (slot->state == 0) slot->state = 2;
          if (slot->state == 10) slot->state = 12;
        }
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Claims that the background is done, as WM_PAINT covers the area itself; erasing first would
    // flicker.
    case WM_ERASEBKGND: return 1;
    // The window is not destroyed here; the request is marked and posted, and the program decides.
    // Further requests while the mark stands do nothing.
    case WM_CLOSE:
      if (slot && slot->state < 10) {
        slot->state += 10;
        PostMessage(hwnd, kMsgClose, 98, n);
      }
      return 0;
    case WM_KEYDOWN:
      // Function keys come out as their number, F1 (0x70) as 1 and F16 (0x7F) as 16. The paging,
      // arrow and editing keys keep their virtual key code. Escape and ordinary characters come
      // through WM_CHAR.
      if (wp >= 0x70 && wp <= 0x7F) {
        s.event_code = 9;
        s.event_value = static_cast<int32_t>(wp) - 0x70 + 1;
      } else if (wp >= 33 && wp <= 47) {
        s.event_code = 10;
        s.event_value = static_cast<int32_t>(wp);
      }
      return 0;
    case WM_CHAR:
      // Ctrl+V arrives as character 22. The text is posted one character at a time, so each later
      // shows up as an event of its own and a pick takes one and leaves the rest queued.
      if (wp == 22 && !(lp & kPasted)) {
        if (const auto text = GetClipboardText()) {
          const std::size_t count = std::min(text->size(), kGwPasteLimit);
          for (std::size_t i = 0; i < count; ++i)
            PostMessage(hwnd, WM_CHAR, static_cast<unsigned char>((*text)[i]), kPasted);
        }
        return 0;
      }
      s.event_code = 7;
      s.event_value = static_cast<int32_t>(wp & 0xFF);
      return 0;
    case WM_MOUSEMOVE:
      // The coordinates are signed: during a captured drag the mouse can be left of the window,
      // and -5 read as an unsigned word would be 65531.
      s.mouse_x = GET_X_LPARAM(lp);
      s.mouse_y = GET_Y_LPARAM(lp);
      s.mouse_hwnd = hwnd;
      s.event_code = 5;
      s.left_down = (wp & MK_LBUTTON) != 0;
      s.right_down = (wp & MK_RBUTTON) != 0;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const bool left = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP;
      const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN;
      s.mouse_x = GET_X_LPARAM(lp);
      s.mouse_y = GET_Y_LPARAM(lp);
      s.mouse_hwnd = hwnd;
      (left ? s.left_down : s.right_down) = down;
      // Code 3 is a press and 4 a release; the value tells the button, 1 left and 2 right.
      s.event_code = down ? 3 : 4;
      s.event_value = left ? 1 : 2;
      return 0;
    }
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED: {
      // The window that caused the change gets this message too; realising its palette again would
      // set off another round.
      if (msg == WM_PALETTECHANGED && static_cast<HWND>(wp) == hwnd) return 0;
      if (!s.palette) return 0;
      const HDC dc = GetDC(hwnd);
      SelectPalette(dc, s.palette, FALSE);
      const UINT changed = RealizePalette(dc);
      ReleaseDC(hwnd, dc);
      if (slot) {
        realise_in(slot->bitmap_dc);
        realise_in(slot->metafile_dc);
      }
      return static_cast<LRESULT>(changed);
    }
    case WM_HOTKEY: return 0;
    case kMsgClose:
    case kMsgDestroy:
      // Unpacks the posted message: 98 or 99 becomes the event code and the slot number the value.
      s.event_code = static_cast<int32_t>(wp);
      s.event_value = static_cast<int32_t>(lp);
      return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// A slot's cursor of -1 means the window has no shape of its own; GwPick lends its pick cursor to
// just those windows. An unknown window is ignored.
void GwSetCursor(int32_t window, int32_t shape) {
  gw_log("GwSetCursor " + std::to_string(window) + " " + std::to_string(shape));
  GwSlot* slot = gw_slot_of(window);
  if (!slot) return;
  if (shape >= 0 && shape <= 16 && shape != slot->cursor) {
    set_window_cursor(slot->hwnd, cursor_of_shape(shape));
    slot->cursor = shape;
  } else if (shape == -1) {
    if (slot->cursor == 0) {
      // The arrow is showing already, so only the mark changes.
      slot->cursor = -1;
    } else {
      set_window_cursor(slot->hwnd, cursor_of_shape(0));
      slot->cursor = 0;
    }
  }
}

namespace {

// The rubber line or box of a drag, in client coordinates. While active is true the band is on the
// screen exactly once, with these two points, so it must be drawn again unchanged before a point
// moves or the band ends.
struct Band {
  bool active = false;
  int32_t mode = 0;
  HWND hwnd = 0;
  int32_t list_pos = 0;
  POINT anchor{}, end{};
  RECT client{};
};

// Both ways of drawing invert the screen, so a second call with the same points removes the band.
// Mode 7 draws a line, otherwise a rectangle.
void draw_band(const Band& b) {
  gw_sync_screen();
  const HDC dc = GetDC(b.hwnd);
  if (!dc) return;
  if (b.mode == 7) {
    const int old = SetROP2(dc, R2_NOT);
    MoveToEx(dc, b.anchor.x, b.anchor.y, nullptr);
    LineTo(dc, b.end.x, b.end.y);
    SetROP2(dc, old);
  } else {
    // The corners are put in order because a drag can go up or to the left.
    const RECT r{std::min(b.anchor.x, b.end.x), std::min(b.anchor.y, b.end.y), std::max(b.anchor.x, b.end.x),
                 std::max(b.anchor.y, b.end.y)};
    DrawFocusRect(dc, &r);
  }
  ReleaseDC(b.hwnd, dc);
}

// Bits of 1 for Shift, 2 for Caps Lock, 4 for Ctrl and 8 for Alt, so Shift with Ctrl gives 5. Caps
// Lock is read from its toggle bit, the others from whether the key is held.
int32_t modifiers() {
  int32_t m = 0;
  if (GetKeyState(VK_SHIFT) < 0) m |= 1;
  if (GetKeyState(VK_CAPITAL) & 1) m |= 2;
  if (GetKeyState(VK_CONTROL) < 0) m |= 4;
  if (GetKeyState(VK_MENU) < 0) m |= 8;
  return m;
}

}  // namespace

// Waits until a pick, a key or a window event ends it. For mouse and key picks `window` receives
// the position in the caller's list, counted from 1; for results about window states it receives
// the window number itself, as does the result's value.
void GwPick(int32_t mode, const std::array<int32_t, 5>& options, const std::array<float, 2>& start,
            std::span<const int32_t> windows, int32_t count, int32_t& x, int32_t& y, int32_t& sx, int32_t& sy,
            GwPickResult& result, int32_t& window) {
  gw_sync_screen();
  GwLayerState& s = gw_state();
  // Keeps each k below count inside the caller's span, and a negative count becomes 0.
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(std::min(windows.size(), std::size_t{kGwWindows})));
  gw_log("GwPick " + std::to_string(mode) + " " + std::to_string(options[0]) + std::to_string(options[2]) +
         std::to_string(options[4]) + " " + std::to_string(count));
  const auto listed = [&](int32_t k) { return windows[static_cast<std::size_t>(k)]; };
  const auto hwnd_of = [&](int32_t k) {
    const GwSlot* slot = gw_slot_of(listed(k));
    return slot ? slot->hwnd : 0;
  };
  const auto position_of = [&](HWND hwnd) {
    for (int32_t k = 0; k < count; ++k)
      if (hwnd && hwnd_of(k) == hwnd) return k + 1;
    return 0;
  };
  // 1. the pick cursor on every listed window without a shape of its own
  const HCURSOR pick_cursor = LoadCursor(0, mode > 0 ? IDC_CROSS : (mode == 0 ? IDC_UPARROW : IDC_SIZEALL));
  for (int32_t k = 0; k < count; ++k) {
    const GwSlot* slot = gw_slot_of(listed(k));
    if (slot && slot->cursor == -1) set_window_cursor(slot->hwnd, pick_cursor);
  }
  // 2. the keyboard to the first listed window while the pick waits, so that
  // its keys (Escape, a character pick) reach the pick and not the window
  // that had the focus (the command window would take them as a command)
  const HWND had_focus = GetFocus();
  HWND gave_focus = 0;
  // The focus moves only when no listed window has it, so a pick does not take it from one the
  // user chose.
  if (count > 0 && hwnd_of(0) && position_of(had_focus) == 0) {
    gave_focus = hwnd_of(0);
    SetFocus(gave_focus);
  }
  Band band;
  bool done = false;
  GwPickResult r;
  int32_t out_window = 0;
  x = y = 0;
  sx = sy = 0;
  // Drops an event left over from earlier pumping.
  s.event_code = 0;
  bool first = true;
  while (!done) {
    // The first pass does not wait: messages may be queued already, and a window mark set before
    // the call needs no new message to be reported.
    if (!first && !WaitMessage()) {
      // Nothing more can come (an unattended run at its end): the pick ends
      // as a close request of the first listed window rather than waiting
      // for ever.
      r = GwPickResult{count > 0 ? listed(0) : 0, 13, 0, 0};
      out_window = r.value;
      break;
    }
    first = false;
    MSG m;
    bool quit = false;
    // Takes messages for all windows of the thread, so the others stay alive during a pick. It
    // stops at the first result, leaving later messages for the next call.
    while (!done && PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        // Posted again so that the program's own loop still sees the end; leaving the loop keeps
        // it from being fetched here for ever.
        PostQuitMessage(static_cast<int>(m.wParam));
        quit = true;
        break;
      }
      s.event_code = 0;
      TranslateMessage(&m);
      DispatchMessage(&m);
      const int32_t code = s.event_code;
      if (code == 0) continue;
      if (code == 98 || code == 99) {
        // When events are not reported, a close or destruction is passed over and the pick goes
        // on.
        if (s.report_events) {
          r = GwPickResult{s.event_value, 13, 0, 0};
          out_window = s.event_value;
          done = true;
        }
        continue;
      }
      // Escape cancels the pick wherever the mouse is (a key pick otherwise
      // belongs to the window under the mouse).
      if (code == 7 && s.event_value == 27) {
        r = GwPickResult{27, 2, 0, 0};
        x = s.mouse_x, y = s.mouse_y;
        // Uses the window that got the key, which may be unlisted and then gives 0. A band still
        // showing is removed after the loop.
        out_window = band.active ? band.list_pos : position_of(m.hwnd);
        done = true;
        continue;
      }
      // A drag stays with the window it began in, wherever the mouse goes; otherwise events over
      // unlisted windows are ignored.
      const int32_t pos = band.active ? band.list_pos : position_of(s.mouse_hwnd);
      if (pos == 0) continue;
      const POINT mouse{s.mouse_x, s.mouse_y};
      switch (code) {
        case 4:
          if (mode <= 0) {
            r = GwPickResult{s.event_value, 1, 0, 0};
            x = mouse.x, y = mouse.y;
            out_window = pos;
            done = true;
          } else if ((mode == 7 || mode == 8) && band.active) {
            // Drawn once more to erase it. The end comes from the band, not from the mouse, so it
            // stays within the client area.
            draw_band(band);
            ReleaseCapture();
            sx = band.anchor.x, sy = band.anchor.y;
            x = band.end.x, y = band.end.y;
            r = GwPickResult{s.event_value, 1, 0, 0};
            out_window = pos;
            band.active = false;
            done = true;
          }
          break;
        case 3:
          if (mode == 0 && options[4] == 1) {
            // The last field is 1 for a press and 0 for a release, which is how the caller tells
            // them apart.
            r = GwPickResult{s.event_value, 1, 0, 1};
            x = mouse.x, y = mouse.y;
            out_window = pos;
            done = true;
          } else if ((mode == 7 || mode == 8) && !band.active) {
            band.mode = mode;
            band.hwnd = hwnd_of(pos - 1);
            band.list_pos = pos;
            const GwSlot* slot = gw_slot_of(listed(pos - 1));
            band.anchor = mouse;
            if (options[0] != 0 && slot) {
              const float sc = static_cast<float>(std::min(slot->xmax, slot->ymax));
              // The start is in units of the smaller extent, counted from the bottom left. In a
              // window of 800 by 600, the point (0.5, 0.25) becomes x = 300 and y = 600 - 150 =
              // 450.
              band.anchor = POINT{static_cast<int32_t>(sc * start[0]), slot->ymax - static_cast<int32_t>(sc * start[1])};
            }
            GetClientRect(band.hwnd, &band.client);
            // With the mouse captured, a release outside the window still reaches it and ends the
            // drag.
            SetCapture(band.hwnd);
            // A line runs to the mouse at once; a rectangle starts empty at its anchor and opens
            // with the first movement.
            band.end = mode == 7 ? mouse : band.anchor;
            band.active = true;
            draw_band(band);
          }
          break;
        case 5:
          if (!band.active && options[2] == 1) {
            r = GwPickResult{0, 5, 0, 0};
            x = mouse.x, y = mouse.y;
            out_window = pos;
            done = true;
          } else if (band.active) {
            // Erases the band at its old end before the end changes. The right and bottom edges
            // are exclusive, so a width of 400 allows x up to 399.
            draw_band(band);
            band.end = POINT{std::clamp(mouse.x, band.client.left, band.client.right - 1),
                             std::clamp(mouse.y, band.client.top, band.client.bottom - 1)};
            draw_band(band);
          }
          break;
        case 7:
        case 9:
          // Keys other than Escape are ignored during a drag.
          if (!band.active) {
            r = GwPickResult{s.event_value, code == 7 ? 2 : 3, 0, 0};
            x = mouse.x, y = mouse.y;
            out_window = pos;
            done = true;
          }
          break;
        case 10:
          if (!band.active) {
            // The value tells which buttons are held, 1 left, 2 right and 3 both, and the last
            // field holds the key code.
            r = GwPickResult{(s.left_down ? 1 : 0) + (s.right_down ? 2 : 0), 4, 0, s.event_value};
            x = mouse.x, y = mouse.y;
            out_window = pos;
            done = true;
          }
          break;
        default: break;
      }
    }
    // 3. window states reported in place of what the pass found
    if (s.report_events && !(done && (r.kind == 13))) {
      for (int32_t n = 1; n <= kGwWindows; ++n) {
        GwSlot& slot = s.slots[static_cast<std::size_t>(n)];
        if (slot.state <= 0) continue;
        if (band.active) {
          draw_band(band);
          ReleaseCapture();
          band.active = false;
        }
        // Mark 1 is reported as 11, mark 2 as 12 and marks from 10 on as 13. The first two are
        // used up by the report; a close request keeps its mark, so the next pick reports it
        // again.
        r = GwPickResult{n, slot.state < 10 ? slot.state + 10 : 13, 0, 0};
        if (slot.state < 10) slot.state = 0;
        out_window = n;
        done = true;
        break;
      }
    }
    if (quit && !done) {
      // A quit ends the pick like a close request, so callers need no separate case for it.
      r = GwPickResult{count > 0 ? listed(0) : 0, 13, 0, 0};
      out_window = r.value;
      break;
    }
  }
  // Covers the ways out that leave a band on the screen, such as Escape, a quit or a failed wait.
  if (band.active) {
    draw_band(band);
    ReleaseCapture();
  }
  // The focus goes back only if it is still where the pick put it and the old window still exists.
  if (gave_focus && GetFocus() == gave_focus && had_focus && IsWindow(had_focus)) SetFocus(had_focus);
  // 5. the arrow back where the pick cursor was
  for (int32_t k = 0; k < count; ++k) {
    const GwSlot* slot = gw_slot_of(listed(k));
    if (slot && slot->cursor == -1) set_window_cursor(slot->hwnd, LoadCursor(0, IDC_ARROW));
  }
  // Read once at the end, so it holds for each kind of result.
  r.modifiers = modifiers();
  result = r;
  window = out_window;
  gw_log("GwPick -> " + std::to_string(r.value) + " " + std::to_string(r.kind) + " " + std::to_string(r.extra) +
         " w" + std::to_string(window) + " " + std::to_string(x) + "," + std::to_string(y));
}

// Does not wait: it empties the queue so that the mouse record is current, then copies it. The
// window is a slot number, 0 when the mouse was last seen over none, and a button other than 1 or
// 2 leaves `state` as it was.
void GwPoll(int32_t& x, int32_t& y, int32_t& window, int32_t button, int32_t& state) {
  gw_sync_screen();
  GwLayerState& s = gw_state();
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  x = s.mouse_x;
  y = s.mouse_y;
  window = slot_of_hwnd(s.mouse_hwnd);
  if (button == 1) state = s.left_down ? 1 : 0;
  if (button == 2) state = s.right_down ? 1 : 0;
}

}  // namespace gdrivers
