#pragma once
// The HP-GL/2 driver's one state record, shared by its control and drawing
// halves.

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/drivers/frame/frame.h"

namespace gdrivers::hpgl2 {

struct State {
  CharBuffer out{228};
  int32_t mode = 0;
  bool rotate = false;
  bool pcl = true;
  int32_t area_x = 11200, area_y = 7800;
  float scale = 7800.0f;
  std::array<float, 6> reals{};
  Transform transform;
  float cx = 0.0f, cy = 0.0f;  // current device point
  int32_t icx = 0, icy = 0;
  int32_t ex = 0, ey = 0;      // end of the last written coordinate
  float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
  int32_t pending_move = 0;    // 0 none, 1 after text, 2 a move is waiting
  bool pe_open = false;
  bool pen_down = false;
  bool next_absolute = true;
  bool changed = true;
  int32_t pen = 1, fill_colour = 1, last_pen = -1;
  int32_t saved_pen = -1;
  int32_t line_type = 1, last_line_type = -1;
  float length_factor = 1.0f, last_length_factor = -1.0f;
  float width = 0.2f, last_width = -1.0f;
  int32_t fill_type = 0, level = 0, last_fill = -1;
  int32_t font = 0, national_set = 2;
  std::array<int32_t, 4> last_font{-1, -1, -1, -1};
  float last_w = 0.0f, last_h = 0.0f, last_run = -1.0f, last_rise = -1.0f, last_space = 0.0f, last_slant = 0.0f;
  float marker_size = 80.0f;
  float proportion[2] = {0.67f, 0.5f};
  int32_t pens = 1, fill_limit = 7, max_colour = 255;
  std::array<int32_t, 256> grey{};
  bool raster_open = false;
  int32_t pending_status = 0;
};

State& state();

inline void put(char c) { state().out.put(static_cast<unsigned char>(c)); }
inline void put(std::string_view s) { state().out.put(s); }
// Closes an open polyline-encoded instruction with ";".
inline void close_pe() {
  if (state().pe_open) put(';');
  state().pe_open = false;
}

void new_frame(int32_t p);
void picture_bracket(int32_t rest);

}  // namespace gdrivers::hpgl2
