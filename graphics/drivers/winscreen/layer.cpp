// The graphics window layer's windows and drawing: window creation and
// adoption, backing bitmaps and metafile copies, the shared palette and
// colour table, polylines, fill areas, pixel rows, texts, clearing,
// scrolling and the layer's own escapes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "graphics/drivers/winscreen/layer_state.h"
#include "graphics/drivers/winscreen/polyline_dot.h"
#include "graphics/drivers/winscreen/windows_common.h"
#include "platform/win/drive.h"

namespace gdrivers {

using namespace platform::win;

// Null until make_gw_state has run; from then on the address of the one state, which lives until
// the program ends.
GwLayerState* made_gw_state = nullptr;

GwLayerState& make_gw_state() {
  static GwLayerState s;
  made_gw_state = &s;
  return s;
}

// ---------------------------------------------------------------- handle table, running, log

// The window system's handles are already the small numbers of its own
// handle table, so a word is the handle; a word that names no window of the
// window system is no handle.
int32_t gw_handle_word(HANDLE native) { return native; }

// Zero, negative words and words that name no window all become 0, so callers can test the result
// as a truth value.
HANDLE gw_native_handle(int32_t word) { return word > 0 && IsWindow(word) ? word : 0; }

void gw_set_running(bool running) { gw_state().running = running; }
bool gw_running() { return gw_state().running || drive::WindowSystemStarted(); }

void gw_log_calls(bool on) { gw_state().log = on; }
std::vector<std::string>& gw_calls() { return gw_state().calls; }

void gw_log(const std::string& line) {
  // The caller has built the text before this test is made, which is why the frequent drawing
  // calls look at the log flag themselves first.
  if (gw_state().log) gw_state().calls.push_back(line);
}

GwSlot* gw_slot_of(int32_t window) {
  // Window numbers index the slots directly, so element 0 belongs to no window, and 0 gives null
  // like any other number out of range.
  if (window < 1 || window > kGwWindows) return nullptr;
  return &gw_state().slots[static_cast<std::size_t>(window)];
}

GwSlotView gw_slot(int32_t window) {
  const GwSlot* s = gw_slot_of(window);
  // The caller gets a copy, so later changes to the slot do not show in it; a number out of range
  // gives an empty view.
  return s ? *s : GwSlotView{};
}

int32_t gw_report_window_events() { return gw_state().report_events; }

COLORREF gw_colour(int32_t index) {
  const GwLayerState& s = gw_state();
  // Negative indices give the fixed colours that GwOpen sets: -1 black, -2 white, -3 and below
  // grey. They do not change with the colour table. Indices above 255 use entry 255.
  if (index == -1) return s.fixed[0];
  if (index == -2) return s.fixed[1];
  if (index <= -3) return s.fixed[2];
  return s.table[static_cast<std::size_t>(std::min(index, 255))];
}

bool gw_save_bitmap(int32_t window, const std::string& path) {
  const GwSlot* s = gw_slot_of(window);
  // The picture comes from the backing bitmap, not the screen, so lines that have not yet reached
  // the screen are in it.
  return s && s->bitmap && SaveBitmapPng(s->bitmap, path);
}

COLORREF gw_bitmap_pixel(int32_t window, int32_t x, int32_t y) {
  const GwSlot* s = gw_slot_of(window);
  if (!s || !s->bitmap_dc) return CLR_INVALID;
  return GetPixel(s->bitmap_dc, x, y);
}

// ---------------------------------------------------------------- drawing targets

void gw_sync_screen() {
  // GwPolyline draws into the bitmap and only notes the window and the touched rectangle. This
  // copies that rectangle to the screen, so operations that touch the screen, or replace the
  // bitmap, call it first.
  GwLayerState& s = gw_state();
  if (s.behind == 0) return;
  const GwSlot* slot = gw_slot_of(s.behind);
  // The mark is cleared before the checks, so a run whose window or bitmap has gone is dropped and
  // not tried again at each call.
  s.behind = 0;
  if (!slot || !slot->hwnd || !IsWindow(slot->hwnd) || !slot->bitmap_dc) return;
  // The noted rectangle has a margin for the pen and may reach past the edges; it is cut to the
  // bitmap, and nothing is copied if nothing is left.
  const RECT r{std::max<int32_t>(0, s.behind_rect.left), std::max<int32_t>(0, s.behind_rect.top),
               std::min<int32_t>(slot->bitmap_w, s.behind_rect.right), std::min<int32_t>(slot->bitmap_h, s.behind_rect.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return;
  const HDC dc = GetDC(slot->hwnd);
  if (!dc) return;
  BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, slot->bitmap_dc, r.left, r.top, SRCCOPY);
  ReleaseDC(slot->hwnd, dc);
}

namespace {

// The current window's three targets: its screen context (fetched for the
// one operation), its backing bitmap and its metafile copy.
struct Targets {
  HWND hwnd = 0;
  HDC screen = 0;
  // Holds just the contexts that exist, the screen first when there is one; it is empty when there
  // is nothing to draw on.
  std::vector<HDC> all;
  Targets() {
    // Lines still waiting in the bitmap reach the screen before the new operation draws there, so
    // the screen shows the operations in their order.
    gw_sync_screen();
    GwLayerState& s = gw_state();
    hwnd = s.current_hwnd;
    if (hwnd && IsWindow(hwnd)) screen = GetDC(hwnd);
    if (screen) all.push_back(screen);
    if (s.current_bitmap_dc) all.push_back(s.current_bitmap_dc);
    if (s.current_metafile_dc) all.push_back(s.current_metafile_dc);
  }
  ~Targets() {
    // Only the screen context was fetched here, so only that one is given back; the bitmap and
    // metafile contexts belong to the slot.
    if (screen) ReleaseDC(hwnd, screen);
  }
  // A copy would release the same screen context a second time.
  Targets(const Targets&) = delete;
  Targets& operator=(const Targets&) = delete;
};

// The layer's y counts upwards and client rows count downwards: with ymax 399, y = 0 is row 399.
// It uses the ymax of the selected window, so that must be current before anything is drawn.
POINT client_point(int32_t x, int32_t y) { return POINT{x, gw_state().ymax - y}; }

// A filled rectangle over a whole context's area in one colour.
void fill_all(HDC dc, int32_t w, int32_t h, COLORREF colour) {
  const HBRUSH b = CreateSolidBrush(colour);
  const RECT r{0, 0, w, h};
  FillRect(dc, &r, b);
  DeleteObject(b);
}

int32_t override_or(int32_t colour) {
  // Only an override of 0 or more is in force. GwSetColourOverride stores -1 to turn it off.
  const int32_t o = gw_state().override_colour;
  return o >= 0 ? o : colour;
}

void select_palette_into(HDC dc) {
  const HPALETTE p = gw_state().palette;
  // Nothing to do when GwOpen chose plain colours and made no palette. Otherwise the palette must
  // be selected and then realised before its colours can be drawn.
  if (!p || !dc) return;
  SelectPalette(dc, p, FALSE);
  RealizePalette(dc);
}

void start_metafile(GwSlot& slot) {
  const GwLayerState& s = gw_state();
  RECT frame{0, 0, slot.xmax + 1, slot.ymax + 1};
  // Hundredths of millimetres, by the integer factors of the display.
  const int32_t fx = s.screen_w > 0 ? 100 * s.screen_mm_w / s.screen_w : 0;
  const int32_t fy = s.screen_h > 0 ? 100 * s.screen_mm_h / s.screen_h : 0;
  frame.right *= fx;
  frame.bottom *= fy;
  const HDC ref = slot.hwnd ? GetDC(slot.hwnd) : 0;
  slot.metafile_dc = CreateEnhMetaFile(ref, nullptr, &frame, "QELM");
  if (ref) ReleaseDC(slot.hwnd, ref);
  select_palette_into(slot.metafile_dc);
}

void drop_metafile(GwSlot& slot) {
  if (!slot.metafile_dc) return;
  // Closing the context hands back the finished metafile, which is a separate object and has to be
  // deleted as well.
  DeleteEnhMetaFile(CloseEnhMetaFile(slot.metafile_dc));
  slot.metafile_dc = 0;
}

void drop_bitmap(GwSlot& slot) {
  // Waiting lines exist only in this bitmap, so they must be copied to the screen before it goes.
  gw_sync_screen();
  // The context goes first, because a bitmap cannot be deleted while it is selected into a
  // context.
  if (slot.bitmap_dc) DeleteDC(slot.bitmap_dc);
  if (slot.bitmap) DeleteObject(slot.bitmap);
  slot.bitmap_dc = 0;
  slot.bitmap = 0;
  slot.bitmap_w = slot.bitmap_h = 0;
}

// The slot's old bitmap is not freed here, so callers run drop_bitmap first. The size is at least
// 1 by 1, even if a smaller one is asked.
void make_bitmap(GwSlot& slot, int32_t w, int32_t h) {
  gw_sync_screen();
  const HDC ref = slot.hwnd ? GetDC(slot.hwnd) : 0;
  slot.bitmap_dc = CreateCompatibleDC(ref);
  slot.bitmap = CreateCompatibleBitmap(ref, std::max(1, w), std::max(1, h));
  if (ref) ReleaseDC(slot.hwnd, ref);
  SelectObject(slot.bitmap_dc, slot.bitmap);
  slot.bitmap_w = std::max(1, w);
  slot.bitmap_h = std::max(1, h);
  // The palette goes in before the fill, since the background colour may be one that is looked up
  // in the palette.
  select_palette_into(slot.bitmap_dc);
  fill_all(slot.bitmap_dc, slot.bitmap_w, slot.bitmap_h, gw_colour(slot.background));
}

void refresh_current_contexts() {
  GwLayerState& s = gw_state();
  if (const GwSlot* slot = gw_slot_of(s.current)) {
    // The state keeps copies of the selected slot's contexts. After the slot's metafile has been
    // replaced they must be renewed, or the next drawing would go to a closed context. This holds
    // only while the slot still has the selected window.
    if (slot->hwnd == s.current_hwnd) {
      s.current_bitmap_dc = slot->bitmap_dc;
      s.current_metafile_dc = slot->metafile_dc;
    }
  }
}

void register_classes() {
  GwLayerState& s = gw_state();
  if (s.classes_registered) return;
  // Each window number has its own class, so the one context that CS_CLASSDC shares within a class
  // serves a single number.
  for (int n = 1; n <= kGwClassWindows; ++n) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_CLASSDC;
    wc.lpfnWndProc = &GwWindowProc;
    wc.hInstance = s.instance;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // With the null brush the window system does not erase the client area itself; the background
    // is filled by the layer's own code.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszClassName = gw_class_name(n);
    RegisterClass(wc);
  }
  s.classes_registered = true;
}

}  // namespace

std::string gw_class_name(int32_t window) {
  // The number has at least two digits: window 3 gives "qelm_windows03".
  char name[24];
  std::snprintf(name, sizeof name, "qelm_windows%02d", static_cast<int>(window));
  return name;
}

// ---------------------------------------------------------------- operations

void GwSetHandles(int32_t main_window, int32_t instance) {
  gw_sync_screen();
  GwLayerState& s = gw_state();
  gw_log("GwSetHandles " + std::to_string(main_window) + " " + std::to_string(instance));
  s.main_window = gw_native_handle(main_window);
  s.instance = gw_native_handle(instance);
  // The copied contexts are forgotten, so drawing goes to the screen alone until GwSelectWindow
  // fetches the slot's contexts again.
  s.current_bitmap_dc = 0;
  s.current_metafile_dc = 0;
  s.override_colour = -1;
}

void GwOpen(int32_t palette_wish, int32_t background_mode, std::array<int32_t, 5>& results, int32_t& status) {
  GwLayerState& s = gw_state();
  gw_log("GwOpen " + std::to_string(palette_wish) + " " + std::to_string(background_mode));
  // Without a valid main window the handle is 0, and GetDC then gives the context of the whole
  // screen.
  const HWND main = s.main_window && IsWindow(s.main_window) ? s.main_window : 0;
  const HDC dc = GetDC(main);
  s.screen_w = GetDeviceCaps(dc, HORZRES);
  s.screen_h = GetDeviceCaps(dc, VERTRES);
  s.screen_mm_w = GetDeviceCaps(dc, HORZSIZE);
  s.screen_mm_h = GetDeviceCaps(dc, VERTSIZE);
  s.bits = std::min(8, GetDeviceCaps(dc, BITSPIXEL));
  s.planes = GetDeviceCaps(dc, PLANES);
  ReleaseDC(main, dc);
  // The depth is held between 1 and 8 bits, so a screen of 32 bits counts as 256 colours and the
  // highest index reported below is 255.
  const int32_t n = 1 << std::max(1, s.bits);
  s.colours = n;
  // With more than two colours, background modes 1 and 2 are light; with two colours, modes 0 and
  // 3 are. All other modes are dark. The choice only swaps black and white in entries 0 and 1.
  const bool dark = !((n > 2 && (background_mode == 1 || background_mode == 2)) ||
                      (n <= 2 && (background_mode == 0 || background_mode == 3)));
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(192, 192, 192);
  if (s.palette) {
    // The palette is shared; a new open makes a new one, the old goes.
    DeleteObject(s.palette);
    s.palette = 0;
  }
  s.table.fill(black);
  // A negative wish or a screen of two colours works without a palette, and the table then holds
  // plain colours. Otherwise the table holds palette colours, and later code tells the two ways
  // apart by whether s.palette is set.
  if (palette_wish < 0 || n <= 2) {
    s.table[0] = dark ? black : white;
    s.table[1] = dark ? white : black;
    s.fixed = {black, white, grey};
  } else {
    LOGPALETTE lp;
    lp.palVersion = 0x300;
    lp.palPalEntry.assign(256, PALETTEENTRY{});
    const std::uint8_t c0 = dark ? 0 : 255, c1 = dark ? 255 : 0;
    lp.palPalEntry[0] = {c0, c0, c0, 0};
    lp.palPalEntry[1] = {c1, c1, c1, 0};
    s.palette = CreatePalette(&lp);
    for (auto& c : s.table) c = PALETTERGB(0, 0, 0);
    s.table[0] = PALETTERGB(c0, c0, c0);
    s.table[1] = PALETTERGB(c1, c1, c1);
    s.fixed = {PALETTERGB(0, 0, 0), PALETTERGB(255, 255, 255), PALETTERGB(192, 192, 192)};
  }
  // Bitmaps and metafiles must be freed before the slot is overwritten, since it holds their only
  // lasting handles. The windows themselves are not destroyed here.
  for (GwSlot& slot : s.slots) {
    drop_bitmap(slot);
    drop_metafile(slot);
    slot = GwSlot{};
  }
  results = {s.screen_w, s.screen_h, s.screen_mm_w, n - 1, 235};
  status = 0;
}

void GwCreateWindow(int32_t window, int32_t kind, int32_t parent, const GwWindowDesc& desc, std::string_view title,
                    std::string_view second) {
  GwLayerState& s = gw_state();
  gw_log("GwCreateWindow " + std::to_string(window) + " " + std::to_string(kind) + " " + std::to_string(parent) +
         " [" + std::to_string(desc[2]) + " " + std::to_string(desc[3]) + " " + std::to_string(desc[4]) + " " +
         std::to_string(desc[5]) + "] " + std::string(title.substr(0, 40)));
  // Only windows 1 to 10 have a class.
  if (window < 1 || window > kGwClassWindows) return;
  GwSlot& slot = *gw_slot_of(window);
  register_classes();
  s.second_text = std::string(second.substr(0, 40));
  const std::string caption(title.substr(0, 40));
  // Kind 4 adopts a window that already exists, whose handle comes in as the parent. It gets no
  // bitmap or metafile, so drawing goes straight to the screen. Here desc[0] is the background;
  // for the other kinds it says whether the window starts hidden. The extents are not read here
  // but by GwClientSize with its record flag.
  if (kind == 4) {
    drop_bitmap(slot);
    drop_metafile(slot);
    slot.hwnd = gw_native_handle(parent);
    slot.background = desc[0];
    slot.state = 0;
    return;
  }
  DWORD style = WS_CLIPCHILDREN;
  if (desc[10] != 0) style |= WS_BORDER;
  HWND parent_hwnd = 0;
  HWND notice_to = s.main_window;
  if (kind == 1) {
    style |= WS_POPUP | WS_OVERLAPPEDWINDOW;
  } else {
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    // For kind 2 the parent is one of the layer's window numbers, for the kinds after it a native
    // handle. The parent is also the one told of the new window; for a top-level window it is the
    // main window.
    parent_hwnd = kind == 2 ? (gw_slot_of(parent) ? gw_slot_of(parent)->hwnd : 0) : gw_native_handle(parent);
    notice_to = parent_hwnd;
    if (!parent_hwnd || !IsWindow(parent_hwnd)) return;  // no parent to be a child of
  }
  // The window's size that gives the asked client size.
  RECT r{desc[2], desc[3], desc[2] + desc[4], desc[3] + desc[5]};
  // The asked size is that of the client area, so the rectangle grows by the frame: 400 pixels
  // with a frame of 8 on each side make a window 416 wide.
  AdjustWindowRect(&r, style, FALSE);
  const HWND hwnd = CreateWindow(gw_class_name(window), caption, style, desc[2], desc[3], r.right - r.left,
                                 r.bottom - r.top, parent_hwnd, 0, s.instance);
  drop_bitmap(slot);
  drop_metafile(slot);
  slot.hwnd = hwnd;
  slot.background = std::clamp(desc[1], -3, 256);
  if (hwnd) {
    RECT c;
    GetClientRect(hwnd, &c);
    // The extents come from the client area the window really got, and are the highest
    // coordinates: a width of 400 gives xmax 399.
    slot.xmax = c.right - 1;
    slot.ymax = c.bottom - 1;
  }
  if (kind == 1 && hwnd) {
    // A new top-level window becomes the drawing target at once, but only its screen: the selected
    // number stays, and the bitmap joins in when GwSelectWindow is called.
    s.current_hwnd = hwnd;
    s.current_bitmap_dc = 0;
    s.current_metafile_dc = 0;
    RegisterHotKey(hwnd, 27, MOD_SHIFT, VK_ESCAPE);
  }
  // desc[7] chooses the copies: negative none, 0 the backing bitmap, above 0 the bitmap and a
  // metafile.
  if (hwnd && desc[7] >= 0) {
    make_bitmap(slot, desc[4], desc[5]);
    if (desc[7] > 0) start_metafile(slot);
  }
  if (hwnd) {
    // The message is sent before the window is shown, and SendMessage returns only when the
    // receiver has dealt with it.
    if (notice_to && IsWindow(notice_to)) SendMessage(notice_to, WM_USER, static_cast<WPARAM>(hwnd), 0);
    if (desc[0] != 0) {
      ShowWindow(hwnd, SW_HIDE);
    } else {
      ShowWindow(hwnd, SW_SHOWNORMAL);
      // This has the window painted now instead of when the message queue next runs empty.
      UpdateWindow(hwnd);
    }
  }
  slot.state = 0;
}

void GwSelectWindow(int32_t window) {
  gw_sync_screen();
  GwLayerState& s = gw_state();
  gw_log("GwSelectWindow " + std::to_string(window));
  GwSlot* slot = gw_slot_of(window);
  // An invalid number leaves the old selection in force.
  if (!slot) return;
  s.current = window;
  s.current_hwnd = slot->hwnd;
  // These are copies of the slot's handles, so an operation that frees or replaces them has to
  // clear or renew the copies too, as GwWindowOp and GwClear do.
  s.current_bitmap_dc = slot->bitmap_dc;
  s.current_metafile_dc = slot->metafile_dc;
  s.ymax = slot->ymax;
  // Only top-level windows are brought to the front; a child window is left where it is.
  if (slot->hwnd && IsWindow(slot->hwnd) && !(GetWindowLongPtr(slot->hwnd, GWL_STYLE) & WS_CHILD))
    SetForegroundWindow(slot->hwnd);
}

void GwWindowOp(int32_t op, int32_t window, int32_t a, int32_t b) {
  gw_sync_screen();
  gw_log("GwWindowOp " + std::to_string(op) + " " + std::to_string(window) + " " + std::to_string(a) + " " +
         std::to_string(b));
  GwLayerState& s = gw_state();
  GwSlot* slot = gw_slot_of(window);
  if (!slot) return;
  const HWND hwnd = slot->hwnd;
  const bool exists = hwnd && IsWindow(hwnd);
  switch (op) {
    case 1:
      // With a = 0 the window itself lives on and only the layer lets go of it; the bitmap and
      // metafile go in both cases.
      if (a != 0 && exists) DestroyWindow(hwnd);
      drop_bitmap(*slot);
      drop_metafile(*slot);
      slot->hwnd = 0;
      slot->state = 0;
      // The selected number stays, but its handles have just been freed and must not be drawn
      // into, so Targets finds no context until another selection.
      if (s.current == window) {
        s.current_bitmap_dc = 0;
        s.current_metafile_dc = 0;
        s.current_hwnd = 0;
      }
      return;
    case 4:
      if (exists) {
        if (a != 0) {
          ShowWindow(hwnd, SW_SHOWNORMAL);
          UpdateWindow(hwnd);
        } else {
          ShowWindow(hwnd, b == 1 ? SW_MINIMIZE : SW_HIDE);
        }
      }
      break;
    case 6:
      if (a != 0 && exists && !(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) SetForegroundWindow(hwnd);
      return;
    case 7:
    case 8:
      if (exists) {
        RECT wr;
        GetWindowRect(hwnd, &wr);
        POINT tl{wr.left, wr.top};
        const HWND parent = GetParent(hwnd);
        // GetWindowRect gives screen coordinates, while MoveWindow wants a child's corner in its
        // parent's client area; without the conversion a resize would shift the child.
        if ((GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) && parent) ScreenToClient(parent, &tl);
        int32_t w = wr.right - wr.left, h = wr.bottom - wr.top;
        // Op 7 moves the corner to (a, b) and keeps the size. Op 8 keeps the corner and takes a
        // and b as the client size, at least 1, to which the frame is added.
        if (op == 7) {
          tl = POINT{a, b};
        } else {
          RECT r{0, 0, std::max(1, a), std::max(1, b)};
          AdjustWindowRect(&r, static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)), FALSE);
          w = r.right - r.left;
          h = r.bottom - r.top;
        }
        MoveWindow(hwnd, tl.x, tl.y, w, h, TRUE);
      }
      break;
    default:
      return;
  }
  // Only the part from ten upwards is kept: 12 becomes 10 and 2 becomes 0. Ops 1 and 6 and unknown
  // ones return before this.
  slot->state = slot->state >= 10 ? 10 : 0;
}

void GwClientSize(int32_t kind, int32_t window, int32_t record, int32_t& xmax, int32_t& ymax, int32_t& xmin,
                  int32_t& ymin) {
  HWND hwnd = 0;
  GwSlot* slot = nullptr;
  // Kind 3 gives a native handle, which has no slot, so the record flag has no effect for it.
  if (kind == 3) {
    hwnd = gw_native_handle(window);
  } else if ((slot = gw_slot_of(window))) {
    hwnd = slot->hwnd;
  }
  // The rectangle starts as zeros, so without a window both maxima come out as -1, an empty area.
  RECT c{};
  if (hwnd) GetClientRect(hwnd, &c);
  xmax = c.right - 1;
  ymax = c.bottom - 1;
  xmin = 0;
  ymin = 0;
  if (record != 0 && slot) {
    slot->xmax = xmax;
    slot->ymax = ymax;
    // client_point turns y over with the state's ymax, so that must follow when the selected
    // window's size is recorded.
    if (gw_state().current == window) gw_state().ymax = ymax;
  }
  gw_log("GwClientSize " + std::to_string(kind) + " " + std::to_string(window) + " " + std::to_string(record) +
         " -> " + std::to_string(xmax) + " " + std::to_string(ymax));
}

void GwWindowHandle(int32_t window, int32_t& handle) {
  const GwSlot* slot = gw_slot_of(window);
  handle = slot ? gw_handle_word(slot->hwnd) : 0;
}

void GwResetFont() {
  GwLayerState& s = gw_state();
  gw_log("GwResetFont");
  if (s.font) DeleteObject(s.font);
  s.font = CreateFont(15, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, VARIABLE_PITCH, "Courier New");
  // No text asks for font -1, because GwText holds the font between 0 and 15. The next text
  // therefore builds its own font and does not keep this one.
  s.font_key = {-1, -1, -1, -1};
  s.text_colour = -1;
  Targets t;
  for (HDC dc : t.all) SetBkMode(dc, TRANSPARENT);
}

void GwDeleteFont() {
  GwLayerState& s = gw_state();
  gw_log("GwDeleteFont");
  if (s.font) DeleteObject(s.font);
  // With the handle at 0 the next GwText makes a new font, whatever it asks for.
  s.font = 0;
  s.font_key = {-1, -1, -1, -1};
}

void GwNoOp() { gw_log("GwNoOp"); }

void GwClear(int32_t window) {
  gw_sync_screen();
  gw_log("GwClear " + std::to_string(window));
  GwSlot* slot = gw_slot_of(window);
  if (!slot || !slot->hwnd || !IsWindow(slot->hwnd)) return;
  // A repaint that is still waiting is carried out now, before the clearing and not on top of it.
  UpdateWindow(slot->hwnd);
  const COLORREF bg = gw_colour(slot->background);
  RECT c;
  GetClientRect(slot->hwnd, &c);
  const HDC dc = GetDC(slot->hwnd);
  fill_all(dc, c.right, c.bottom, bg);
  ReleaseDC(slot->hwnd, dc);
  if (slot->bitmap_dc) fill_all(slot->bitmap_dc, slot->bitmap_w, slot->bitmap_h, bg);
  if (slot->metafile_dc) {
    // A metafile only records and cannot be wiped, so clearing throws it away and starts a new
    // one; otherwise the old picture would stay in it.
    drop_metafile(*slot);
    start_metafile(*slot);
  }
  // The state loses its 2 and keeps its ten: 2 becomes 0 and 12 becomes 10.
  if (slot->state == 2 || slot->state == 12) slot->state -= 2;
  // The metafile context may be a new one, and the selected window's copy still names the closed
  // one.
  refresh_current_contexts();
}

void GwSetColourOverride(int32_t mode, int32_t colour) {
  gw_log("GwSetColourOverride " + std::to_string(mode) + " " + std::to_string(colour));
  // Mode 2 alone turns the override on; each other mode turns it off, whatever colour is given.
  gw_state().override_colour = mode == 2 ? colour : -1;
}

void GwPolyline(std::span<const int32_t> x, std::span<const int32_t> y, int32_t n, const GwLineAttr& attr) {
  // The count is cut to the shorter of the two lists and to kGwMaxPoints, so the array on the
  // stack cannot overflow; a negative count becomes 0.
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min({x.size(), y.size(), std::size_t{kGwMaxPoints}})));
  // The log line only while the log is on: a drawing draws a million lines.
  if (gw_state().log) {
    std::string line = "GwPolyline " + std::to_string(n) + " c" + std::to_string(attr.colour) + " t" +
                       std::to_string(attr.style) + " w" + std::to_string(attr.width);
    for (int32_t i = 0; i < n && i < 4; ++i)
      line += " " + std::to_string(x[static_cast<std::size_t>(i)]) + "," + std::to_string(y[static_cast<std::size_t>(i)]);
    if (n > 4)
      line += " .. " + std::to_string(x[static_cast<std::size_t>(n - 1)]) + "," +
              std::to_string(y[static_cast<std::size_t>(n - 1)]);
    gw_log(line);
  }
  if (n < 1) return;
  int style = PS_SOLID;
  switch (attr.style) {
    case 0: return;  // the null pen draws nothing
    case 3: style = PS_DOT; break;
    case 4: style = PS_DASH; break;
    case 5: style = PS_DASHDOT; break;
    default: break;
  }
  // The points in the window's client area, on the stack: a drawing draws
  // a million short polylines.
  std::array<POINT, kGwMaxPoints + 1> at;
  std::size_t count = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) at[count++] = client_point(x[i], y[i]);
  if (attr.style == 2) {  // only the pen's move to the end
    at[0] = at[count - 1];
    at[1] = at[0];
    count = 2;
  }
  // A lone point is doubled, because a polyline needs at least two points.
  if (count == 1) at[count++] = at[0];
  const std::span<const POINT> pts(at.data(), count);
  const int width = std::max(1, attr.width) * gw_state().width_factor;
  const COLORREF colour = gw_colour(override_or(attr.colour));
  GwLayerState& s = gw_state();
  // Pen and brush are kept from one call to the next and made anew only when style, width or
  // colour differ. The key holds the colour value and not its index, so a changed table entry also
  // leads to a new pen.
  const std::array<int32_t, 3> key{style, width, static_cast<int32_t>(colour)};
  if (!s.line_pen || s.line_pen_key[0] != key[0] || s.line_pen_key[1] != key[1] || s.line_pen_key[2] != key[2]) {
    gw_release_pen();
    s.line_pen = CreatePen(style, width, colour);
    s.dot_brush = CreateSolidBrush(colour);
    s.line_pen_key = key;
  }
  const auto draw = [&](HDC dc) {
    const HGDIOBJ old = SelectObject(dc, s.line_pen);
    // A line that is only a dot is offered to draw_dot_of_point first; Polyline draws when that
    // returns false.
    if (!draw_dot_of_point(dc, pts, width, colour, s.dot_brush)) Polyline(dc, pts.data(), static_cast<int>(pts.size()));
    // Polyline does not move the context's current position, so it is set to the last point here.
    MoveToEx(dc, pts.back().x, pts.back().y, nullptr);
    // The pen is taken out of the context again, because it could not be deleted while selected
    // when the key changes.
    SelectObject(dc, old);
  };
  const GwSlot* slot = gw_slot_of(s.current);
  // The short way needs a selection whose copied handles still match its slot and a window that
  // still exists. In all other cases the line is drawn into each target directly at the end.
  if (s.current_bitmap_dc && slot && slot->hwnd == s.current_hwnd && slot->bitmap_dc == s.current_bitmap_dc &&
      s.current_hwnd && IsWindow(s.current_hwnd)) {
    // Drawn once, into the backing bitmap (and the metafile copy); the
    // screen gets the touched pixels copied from the bitmap.
    if (s.behind != s.current) gw_sync_screen();
    draw(s.current_bitmap_dc);
    if (s.current_metafile_dc) draw(s.current_metafile_dc);
    RECT box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const POINT& p : pts) {
      box.left = std::min(box.left, p.x);
      box.top = std::min(box.top, p.y);
      box.right = std::max(box.right, p.x);
      box.bottom = std::max(box.bottom, p.y);
    }
    // The margin covers the pen's thickness, and one more is added at right and bottom because a
    // rectangle leaves out its last column and row. A line from (10, 10) to (20, 10) of width 1
    // gives m = 2 and the box 8, 8, 23, 13.
    const int32_t m = width + 1;
    box = {box.left - m, box.top - m, box.right + m + 1, box.bottom + m + 1};
    if (s.behind == 0) {
      s.behind_rect = box;
    } else {
      RECT& r = s.behind_rect;
      // Within a run the rectangle only grows, so a single copy later covers all of its lines.
      r = {std::min(r.left, box.left), std::min(r.top, box.top), std::max(r.right, box.right),
           std::max(r.bottom, box.bottom)};
    }
    // The window is marked for a new picture once a run of lines: its
    // repaint copies all of the bitmap and ends the run.
    if (s.behind != s.current) InvalidateRect(s.current_hwnd, nullptr, FALSE);
    s.behind = s.current;
    return;
  }
  Targets t;
  for (HDC dc : t.all) draw(dc);
}

void GwFillArea(std::span<const int32_t> x, std::span<const int32_t> y, int32_t n, int32_t colour, int32_t edge) {
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min({x.size(), y.size(), std::size_t{kGwMaxPoints}})));
  if (gw_state().log) gw_log("GwFillArea " + std::to_string(n) + " c" + std::to_string(colour) + " e" + std::to_string(edge));
  if (n < 2) return;
  const int32_t fill = override_or(colour);
  // Edge 1 draws the outline in the fill colour, so that it does not show; other values use colour
  // 0. An override changes the fill, and the outline only with edge 1.
  const int32_t outline = edge == 1 ? fill : 0;
  std::vector<POINT> pts;
  for (int32_t i = 0; i < n; ++i)
    pts.push_back(client_point(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]));
  Targets t;
  for (HDC dc : t.all) {
    const HBRUSH brush = CreateSolidBrush(gw_colour(fill));
    const HPEN pen = CreatePen(PS_SOLID, 1, gw_colour(outline));
    const HGDIOBJ ob = SelectObject(dc, brush);
    const HGDIOBJ op = SelectObject(dc, pen);
    Polygon(dc, pts.data(), n);
    // The old objects go back in before the new ones are deleted, since GDI does not delete a pen
    // or brush properly while it is selected.
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(brush);
    DeleteObject(pen);
  }
}

void GwPixelRow(int32_t x, int32_t y, std::span<const int32_t> pixels, int32_t n) {
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min(pixels.size(), std::size_t{kGwMaxPoints})));
  gw_log("GwPixelRow " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(n));
  if (n < 1) return;
  GwLayerState& s = gw_state();
  // One row, padded to 16 bits: palette indices with a palette, else the
  // colour table's colours.
  HBITMAP row = 0;
  if (s.palette) {
    // CreateBitmap wants each row to fill whole 16-bit words: 5 pixels of one byte take 6 bytes
    // here, and 5 pixels of three bytes take 16 below.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>((n + 1) / 2 * 2), 0);
    for (int32_t i = 0; i < n; ++i) bits[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(pixels[static_cast<std::size_t>(i)] & 0xFF);
    row = CreateBitmap(n, 1, 1, 8, bits.data());
  } else {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>((n * 3 + 1) / 2 * 2), 0);
    for (int32_t i = 0; i < n; ++i) {
      const COLORREF c = gw_colour(pixels[static_cast<std::size_t>(i)] & 0xFF);
      // The bytes of a 24-bit pixel go in the order blue, green, red.
      bits[static_cast<std::size_t>(3 * i)] = static_cast<std::uint8_t>(GetBValue(c));
      bits[static_cast<std::size_t>(3 * i + 1)] = static_cast<std::uint8_t>(GetGValue(c));
      bits[static_cast<std::size_t>(3 * i + 2)] = static_cast<std::uint8_t>(GetRValue(c));
    }
    row = CreateBitmap(n, 1, 1, 24, bits.data());
  }
  const POINT p = client_point(x, y);
  Targets t;
  for (HDC dc : t.all) GwBlitBitmap(row, dc, p.x, p.y);
  DeleteObject(row);
}

void GwSetColours(int32_t first, std::span<const int32_t> rgb, int32_t n) {
  gw_log("GwSetColours " + std::to_string(first) + " " + std::to_string(n));
  GwLayerState& s = gw_state();
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(rgb.size() / 3));
  Targets t;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = first + k;
    // An index outside the table is skipped together with its three values, so the later ones keep
    // their places: with first = -1 the second triple sets entry 0.
    if (i < 0 || i > 255) continue;
    const auto c = [&](int32_t j) {
      return static_cast<unsigned>(std::clamp(rgb[static_cast<std::size_t>(3 * k + j)], 0, 255));
    };
    if (s.palette) {
      const PALETTEENTRY e{static_cast<std::uint8_t>(c(0)), static_cast<std::uint8_t>(c(1)),
                           static_cast<std::uint8_t>(c(2)), 0};
      SetPaletteEntries(s.palette, static_cast<UINT>(i), 1, &e);
      s.table[static_cast<std::size_t>(i)] = PALETTERGB(c(0), c(1), c(2));
    } else {
      // GetNearestColor needs a context to answer for; without a window the whole screen's is
      // borrowed and given back at once.
      const HDC dc = t.screen ? t.screen : GetDC(0);
      s.table[static_cast<std::size_t>(i)] = GetNearestColor(dc, RGB(c(0), c(1), c(2)));
      if (!t.screen) ReleaseDC(0, dc);
    }
  }
  // Changed entries show in a context only when the palette is realised again, which is done once
  // after the last entry.
  if (s.palette)
    for (HDC dc : t.all) select_palette_into(dc);
}

void GwText(std::span<const int32_t> chars, int32_t n, const GwTextAttr& attr, int32_t angle, int32_t draw,
            int32_t& width) {
  GwLayerState& s = gw_state();
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min(chars.size(), std::size_t{kGwMaxText})));
  std::string text;
  for (int32_t i = 0; i < n; ++i) text += static_cast<char>(chars[static_cast<std::size_t>(i)] & 0xFF);
  gw_log("GwText " + std::to_string(n) + " at " + std::to_string(attr.x) + "," + std::to_string(attr.y) + " c" +
         std::to_string(attr.colour) + " f" + std::to_string(attr.font) + " h" + std::to_string(attr.height) +
         " s" + std::to_string(attr.slant) + " a" + std::to_string(attr.align) + " r" + std::to_string(angle) +
         " d" + std::to_string(draw) + " \"" + text + "\"");
  width = 0;
  const POINT ref = client_point(attr.x, attr.y);
  const int32_t colour = override_or(attr.colour);
  const int32_t font = std::clamp(attr.font, 0, 15);
  const std::array<int32_t, 4> key = {font, 2 * attr.height, attr.slant, angle};
  // The font is kept while face, doubled height, slant and angle stay the same. The old one can be
  // deleted here because each call takes it out of the contexts before it ends.
  if (key != s.font_key || !s.font) {
    s.font_key = key;
    if (s.font) DeleteObject(s.font);
    s.font = CreateFont(2 * attr.height, 0, angle, 0, FW_DONTCARE, font >= 8 ? 1 : 0, 0, 0, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH,
                        windows_font_face(font));
  }
  Targets t;
  // The width is wanted even when there is nothing to draw on, so measuring falls back from the
  // screen to the first target and then to the whole display.
  const HDC measure = t.screen ? t.screen : (t.all.empty() ? 0 : t.all.front());
  HDC own = 0;
  const HDC mdc = measure ? measure : (own = GetDC(0));
  std::vector<HGDIOBJ> old;
  for (HDC dc : t.all) old.push_back(SelectObject(dc, s.font));
  HGDIOBJ own_old = own ? SelectObject(own, s.font) : 0;
  TEXTMETRIC tm;
  GetTextMetrics(mdc, &tm);
  // Other values of draw only measure: the width is set and nothing is drawn.
  if (draw == 1) {
    if (colour != s.text_colour) {
      for (HDC dc : t.all) SetTextColor(dc, gw_colour(colour));
      s.text_colour = colour;
    }
    for (HDC dc : t.all) SetBkMode(dc, TRANSPARENT);
  }
  SIZE ext{};
  GetTextExtentPoint32(mdc, text, &ext);
  width = ext.cx;
  // The alignment is in thousandths of the width: 500 centres the text, so one 80 pixels wide
  // starts 40 pixels to the left of the point.
  int32_t tx = ref.x - width * attr.align / 1000;
  // The given point lies on the baseline, but TextOut places the top of the character cell, so the
  // text moves up by the ascent.
  int32_t ty = ref.y - tm.tmAscent;
  if (angle != 0) {
    // The angle is in tenths of a degree and is cut to whole degrees for the position. At 900 with
    // an ascent of 12 the shift turns sideways: tx moves 12 to the left and ty returns to the
    // baseline point.
    const int32_t d = angle / 10;
    const double r = d / 180.0 * 3.1415926535;
    tx -= static_cast<int32_t>(std::sin(r) * tm.tmAscent);
    ty += tm.tmAscent - static_cast<int32_t>(std::cos(r) * tm.tmAscent);
  }
  if (draw == 1)
    for (HDC dc : t.all) TextOut(dc, tx, ty, text);
  // Each context gets its own old font back, which leaves s.font free to be deleted by a later
  // call.
  for (std::size_t i = 0; i < t.all.size(); ++i) SelectObject(t.all[i], old[i]);
  if (own) {
    SelectObject(own, own_old);
    ReleaseDC(0, own);
  }
}

void GwControl(int32_t code, std::span<const int32_t> values, int32_t count, std::span<const float>, int32_t,
               int32_t& status) {
  // The scroll moves the screen's pixels and takes them as the bitmap.
  gw_sync_screen();
  gw_log("GwControl " + std::to_string(code) + " " + std::to_string(count));
  GwLayerState& s = gw_state();
  // Values are counted from 1, and one that was not given reads as 0.
  const auto value = [&](int32_t k) {
    return k <= count && static_cast<std::size_t>(k) <= values.size() ? values[static_cast<std::size_t>(k - 1)] : 0;
  };
  if (code == 911) {
    s.report_events = value(1);
    status = 0;
    return;
  }
  if (code == 912) {
    status = 0;
    GwSlot* slot = gw_slot_of(value(1));
    // A window that does not exist is passed over quietly: the status is already 0.
    if (!slot || !slot->hwnd || !IsWindow(slot->hwnd)) return;
    ScrollWindow(slot->hwnd, 0, value(2), nullptr, nullptr);
    // The scrolled screen image becomes the bitmap before the repaint,
    // which shows the bitmap again.
    if (slot->bitmap_dc) {
      const HDC dc = GetDC(slot->hwnd);
      BitBlt(slot->bitmap_dc, 0, 0, slot->bitmap_w, slot->bitmap_h, dc, 0, 0, SRCCOPY);
      ReleaseDC(slot->hwnd, dc);
    }
    InvalidateRect(slot->hwnd, nullptr, FALSE);
    UpdateWindow(slot->hwnd);
    slot->state = 0;
    return;
  }
  // Codes other than 911 and 912 are refused with this status.
  status = 411;
}

void GwBlitBitmap(HBITMAP bitmap, HDC dc, int32_t x, int32_t y) {
  SIZE size{};
  // The size comes from the bitmap itself; without a bitmap, a context or a size nothing is drawn.
  if (!bitmap || !dc || !GetBitmapSize(bitmap, &size)) return;
  const HDC mem = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(dc, x, y, size.cx, size.cy, mem, 0, 0, SRCCOPY);
  // The bitmap is taken out before the context goes, so the caller, who still owns it, can delete
  // it.
  SelectObject(mem, old);
  DeleteDC(mem);
}

void gw_release_pen() {
  GwLayerState& s = gw_state();
  if (s.line_pen) DeleteObject(s.line_pen);
  if (s.dot_brush) DeleteObject(s.dot_brush);
  s.line_pen = 0;
  s.dot_brush = 0;
  // No line has this key, so the next polyline makes both the pen and the brush anew.
  s.line_pen_key = {-1, -1, -1};
}

void GwBeep() {
  gw_log("GwBeep");
  MessageBeep(0);
}

}  // namespace gdrivers
