#pragma once
// The screen driver's one state record and the helpers its three files
// share.

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/drivers/frame/frame.h"
#include "graphics/drivers/winscreen/layer.h"
#include "graphics/drivers/winscreen/windows_common.h"

namespace gdrivers::winscreen {

struct WindowRecord {
  int32_t kind = 0;    // 0 none, 1 top-level, 2 child of a graphics window, 3 child of a foreign handle, 4 adopted
  int32_t parent = 0;  // window number (kind 2), minus the handle word (kind 3), or 0
  int32_t xmax = 0, ymax = 0;
  float scale = 1.0f;
  int32_t background = 0;
  bool reread = false;
};

struct Saved {
  float last_x = 0, last_y = 0, p2 = 0;
  int32_t line_type = 1, width_class = 0, colour = 1, marker = 0, font = 0, precision = 0;
};

struct State {
  // screen and display
  int32_t screen_xmax = 0, screen_ymax = 0, screen_mm = 0;
  int32_t highest = 1;
  bool colour_display = false;
  int32_t fifth = 235;
  // windows
  int32_t current = 1, selected = -1;
  std::array<WindowRecord, kGwWindows + 1> windows{};
  float scale = 1.0f;
  int32_t xmax = 0, ymax = 0;
  std::array<float, 6> reals{};
  int32_t pending = 0;
  bool keep_window1 = false;
  int32_t inquiry_window = 0;
  int32_t hardware_fills = 0;
  // drawing
  ViewAndText view;
  float cur_x = 0, cur_y = 0, last_x = 0, last_y = 0, p5_x = 0, p5_y = 0, p9_x = 0, p9_y = 0;
  std::array<int32_t, kGwMaxPoints> bx{}, by{};
  int32_t n = 0;
  int32_t pen = 0;  // 0 continuing, 1 after a left-justified text, 2 new polyline next
  GwLineAttr record;
  int32_t colour = 1, line_type = 1, width_class = 0, precision = 0, font = 0;
  int32_t fill = 0, bank = 0;
  int32_t in_picture = 0;
  int32_t replay = 0, highlight = 1;
  Saved saved;
  float text_end_x = 0, text_end_y = 0;
  // input
  std::vector<int32_t> picks{1};
  bool follow = true;
  int32_t pick_window = 1;
  int32_t locator_mode = -1, rubber = 0;
  bool start_flag = false;
  float start[2] = {0, 0};
  bool fixed = false;
  float fixed_pos[2] = {0, 0};
  bool reference_outline = false;
  GwPickResult locator_result;
  float locator_pos[2] = {0.5f, 0.5f};
  bool locator_available = false;
  int32_t pick_mode = 0;
  std::array<int32_t, 5> pick_options{};
  GwPickResult pick_result;
  float pick_pos[2] = {0.5f, 0.5f}, second_pos[2] = {0.5f, 0.5f};
  bool sample = false;
};

// The driver's state, made at its first use; its address kept beside it
// so that a drawing's many lookups take it inline.
extern State* made_state;
State& make_state();
inline State& state() { return made_state ? *made_state : make_state(); }

bool window_exists(int32_t w);
// Draws the pending polyline (two points or more).
void flush_line();
// Makes the current window the selected one (re-reading its extents when
// asked), recomputing the capabilities and the transformation.
void select_current(bool picture_begin);
// The extents of a window asked of the layer (recorded when `record`).
void ask_extents(int32_t w, bool record);
// Window-to-pixel factors of the current window's scale.
void compute_transform();
// Removes closed windows from a pick list that does not follow the current window.
void drop_closed_from_picks();

// Input requests ('F', 'H' functions 3, 201, 211, 401 to 405; 'I' input settings).
void input_wait();
bool input_inquiry(int32_t f);
bool input_setting(int32_t f);
void reset_input();

}  // namespace gdrivers::winscreen
