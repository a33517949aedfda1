#pragma once
// The graphics window layer: up to ten graphics windows of the window system
// (platform/win), each with an optional backing bitmap and an optional
// metafile copy recorded in memory, one shared 256-entry palette with its
// colour table, the current font, and the drawing primitives that the screen
// driver calls with integer pixel coordinates (origin bottom-left, y up).
// The input side: the window procedure of the ten window classes, the
// window states it records, cursor shapes, and the pick and poll loops.
//
// Native handles travel in the driver's integer words as the small numbers
// of the window system's handle table (gw_handle_word / gw_native_handle).
//
// Every call is recorded in the layer's call log while it is on, so that
// tests compare what the driver asked of the layer.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/win.h"

namespace gdrivers {

// Twelve words filled by the driver for GwCreateWindow: hidden flag,
// background colour index, x and y of the top-left corner in the parent's
// client area (y down), client width and height, (unused), backing mode
// (negative none, 0 bitmap, positive bitmap and metafile), (unused),
// (unused), border flag, (unused).
using GwWindowDesc = std::array<int32_t, 12>;

struct GwLineAttr {
  int32_t colour = -1;
  int32_t style = -1;
  int32_t width = -1;
  bool operator==(const GwLineAttr&) const = default;
};

struct GwTextAttr {
  int32_t x = 0, y = 0;
  int32_t colour = 1;
  int32_t font = 0;
  int32_t height = 0;
  int32_t slant = 0;
  int32_t align = 0;  // thousandths of the text width: 0 left, 500 centre, 1000 right
};

struct GwPickResult {
  int32_t value = 0;
  int32_t kind = 0;
  int32_t modifiers = 0;
  int32_t extra = 0;
};

inline constexpr int32_t kGwWindows = 30;        // slots
inline constexpr int32_t kGwClassWindows = 10;   // windows that have a class
inline constexpr int32_t kGwMaxPoints = 200;
inline constexpr int32_t kGwMaxText = 84;

// ---- handle table
int32_t gw_handle_word(platform::win::HANDLE native);
platform::win::HANDLE gw_native_handle(int32_t word);

// ---- whether the layer runs: the window system was started (Windows
// mode), or a test says so
void gw_set_running(bool running);
bool gw_running();

// ---- call log
void gw_log_calls(bool on);
std::vector<std::string>& gw_calls();

// ---- window layer
void GwSetHandles(int32_t main_window, int32_t instance);
// Results: screen width, height, width in mm, highest colour index, 235.
void GwOpen(int32_t palette_wish, int32_t background_mode, std::array<int32_t, 5>& results, int32_t& status);
void GwCreateWindow(int32_t window, int32_t kind, int32_t parent, const GwWindowDesc& desc, std::string_view title,
                    std::string_view second);
void GwSelectWindow(int32_t window);
void GwWindowOp(int32_t op, int32_t window, int32_t a, int32_t b);
void GwClientSize(int32_t kind, int32_t window, int32_t record, int32_t& xmax, int32_t& ymax, int32_t& xmin,
                  int32_t& ymin);
void GwWindowHandle(int32_t window, int32_t& handle);
void GwResetFont();
void GwDeleteFont();
void GwNoOp();
void GwClear(int32_t window);
void GwSetColourOverride(int32_t mode, int32_t colour);
void GwPolyline(std::span<const int32_t> x, std::span<const int32_t> y, int32_t n, const GwLineAttr& attr);
void GwFillArea(std::span<const int32_t> x, std::span<const int32_t> y, int32_t n, int32_t colour, int32_t edge);
void GwPixelRow(int32_t x, int32_t y, std::span<const int32_t> pixels, int32_t n);
void GwSetColours(int32_t first, std::span<const int32_t> rgb, int32_t n);
void GwText(std::span<const int32_t> chars, int32_t n, const GwTextAttr& attr, int32_t angle, int32_t draw,
            int32_t& width);
void GwControl(int32_t code, std::span<const int32_t> values, int32_t count, std::span<const float> reals,
               int32_t real_count, int32_t& status);
void GwBlitBitmap(platform::win::HBITMAP bitmap, platform::win::HDC dc, int32_t x, int32_t y);
void GwBeep();
// Lets the pen go that polylines keep between calls (at the final frame).
void gw_release_pen();

// ---- events and picking
void GwSetCursor(int32_t window, int32_t shape);
void GwPick(int32_t mode, const std::array<int32_t, 5>& options, const std::array<float, 2>& start,
            std::span<const int32_t> windows, int32_t count, int32_t& x, int32_t& y, int32_t& sx, int32_t& sy,
            GwPickResult& result, int32_t& window);
void GwPoll(int32_t& x, int32_t& y, int32_t& window, int32_t button, int32_t& state);
platform::win::LRESULT GwWindowProc(platform::win::HWND hwnd, platform::win::UINT msg, platform::win::WPARAM wp,
                                    platform::win::LPARAM lp);

// Most clipboard characters that Ctrl+V feeds to a pick.
inline constexpr std::size_t kGwPasteLimit = 1000;

// ---- what tests and the end-to-end checks read back: a window's slot
struct GwSlotView {
  platform::win::HWND hwnd = 0;
  int32_t state = 0;
  platform::win::HBITMAP bitmap = 0;
  platform::win::HDC bitmap_dc = 0;
  int32_t bitmap_w = 0, bitmap_h = 0;
  platform::win::HDC metafile_dc = 0;
  int32_t background = 0;
  int32_t xmax = 0, ymax = 0;
  int32_t cursor = -1;
};
GwSlotView gw_slot(int32_t window);
platform::win::COLORREF gw_colour(int32_t index);
int32_t gw_report_window_events();
// Writes a window's backing bitmap as a PNG file; false without one.
bool gw_save_bitmap(int32_t window, const std::string& path);
// The RGB colour of a backing bitmap's pixel (x, y down); CLR_INVALID outside.
platform::win::COLORREF gw_bitmap_pixel(int32_t window, int32_t x, int32_t y);

}  // namespace gdrivers
