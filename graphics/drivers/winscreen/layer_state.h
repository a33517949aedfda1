#pragma once
// The graphics window layer's one state record, shared by its window and
// drawing half and its event half.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/drivers/winscreen/layer.h"

namespace gdrivers {

using GwSlot = GwSlotView;

struct GwLayerState {
  platform::win::HWND main_window = 0;
  platform::win::HINSTANCE instance = 0;
  // current window
  int32_t current = 0;
  platform::win::HWND current_hwnd = 0;
  platform::win::HDC current_bitmap_dc = 0;
  platform::win::HDC current_metafile_dc = 0;
  int32_t ymax = 0;
  // display
  int32_t screen_w = 0, screen_h = 0, screen_mm_w = 0, screen_mm_h = 0;
  int32_t bits = 8, planes = 1, colours = 256;
  std::array<platform::win::COLORREF, 256> table{};
  std::array<platform::win::COLORREF, 3> fixed{0, 0xFFFFFF, 0xC0C0C0};
  platform::win::HPALETTE palette = 0;
  int32_t override_colour = -1;
  platform::win::HFONT font = 0;
  std::array<int32_t, 4> font_key{-1, -1, -1, -1};
  int32_t text_colour = -1;
  int32_t width_factor = 1;
  bool classes_registered = false;
  std::string second_text;
  std::array<GwSlot, kGwWindows + 1> slots{};
  // events
  int32_t event_code = 0, event_value = 0;
  int32_t mouse_x = 0, mouse_y = 0;
  platform::win::HWND mouse_hwnd = 0;
  bool left_down = false, right_down = false;
  int32_t report_events = 0;
  // The window whose screen shows less than its backing bitmap (0 for
  // none): lines go to the bitmap alone, and the rectangle they touched is
  // copied to the screen before anything else draws or reads there.
  int32_t behind = 0;
  platform::win::RECT behind_rect{};
  // The pen of the last polyline, kept for the next of the same style,
  // width and colour.
  platform::win::HPEN line_pen = 0;
  std::array<int32_t, 3> line_pen_key{-1, -1, -1};
  platform::win::HBRUSH dot_brush = 0;  // of the pen's colour, for its dots
  // running, call log
  bool running = false;
  bool log = false;
  std::vector<std::string> calls;
};

// The layer's state, made at its first use; its address kept beside it so
// that a drawing's many lookups take it inline.
extern GwLayerState* made_gw_state;
GwLayerState& make_gw_state();
inline GwLayerState& gw_state() { return made_gw_state ? *made_gw_state : make_gw_state(); }
GwSlot* gw_slot_of(int32_t window);
void gw_log(const std::string& line);
// Copies what lines drew into the backing bitmap alone to the screen.
void gw_sync_screen();
std::string gw_class_name(int32_t window);

}  // namespace gdrivers
