#pragma once
// The pen-plotter driver's one state record, shared by the five device
// codes and by the output, control and drawing halves of the driver.

#include <array>
#include <cstdint>

#include "graphics/drivers/frame/frame.h"

namespace gdrivers::hpgl {

inline constexpr int32_t kEsc = 27;
inline constexpr int32_t kBel = 7;

// Character sets by the character-set index 1 to 11: the old national sets
// of the small plotters, and the sets of the others.
inline constexpr std::array<int32_t, 11> kCharsetsA = {0, 3, 3, 2, 2, 0, 2, 4, 4, 3, 2};
inline constexpr std::array<int32_t, 11> kCharsetsB = {0, 32, 30, 33, 34, 35, 36, 37, 38, 39, 31};

struct HPCOMN {
  // Output and dialogue.
  CharBuffer out{228};
  bool file_output = false;
  int32_t model = 7475;
  int32_t device_code = 4;
  bool plotter_on = false;
  int32_t pen_down = 0;
  int32_t coord_mode = 1;  // 1 next point PA, 2 next point opens PR, 0 in a PR list
  int32_t last_x = 0, last_y = 0;
  std::array<int32_t, 80> reply{};
  int32_t reply_capacity = 80;
  int32_t reply_length = 0;
  std::array<int32_t, 3> actual{};
  std::array<int32_t, 4> clip{};
  float scale_x = 7649.0f, scale_y = 7649.0f, marker_scale = 7649.0f;
  int32_t origin_x = 0, origin_y = 0;
  float aspect_x = 1.0f, aspect_y = 1.0f, resolution = 10000.0f, metres_per_unit = 0.0f, inverse_scale = 0.0f,
        capability6 = 0.6f;
  float dash_base = 1.623f;
  bool fixed_dashes = true;
  // A live plotter that gave no reply within the reader's time-out, or that
  // never reported what a wait asked for: no further reads or waits.
  bool line_silent = false;
  bool gave_up = false;  // since the last block or request
  int32_t pending_status = 0;

  // Device configuration.
  int32_t pens = 6;
  bool roll_feed = false;
  bool arcs_available = false;
  int32_t paper = 0;
  int32_t picture_open = 0;
  const std::array<int32_t, 11>* charsets = &kCharsetsB;

  // Drawing state.
  Transform transform;
  float cx = 0.0f, cy = 0.0f;
  int32_t icx = 0, icy = 0;
  int32_t pending_move = 0;  // 0 at the point, 1 at the end of a label, 2 a move owed
  float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
  int32_t requested_pen = 1, current_pen = -1;
  int32_t pen_change = 0, attr_change = 0, new_sheet = 0;
  bool manual_pen = false;
  int32_t requested_lt = 1, current_lt = -1;
  float lt_scale = 1.0f, lt_scale_at_lt = 1.0f;
  float marker_size = 80.0f;
  float width_factor = 0.67f, height_factor = 0.0f;
  int32_t charset_index = 2, current_charset = -1;
  bool alternate = false;
  float si_w = 0.0f, si_h = 0.0f, di_run = -1.0f, di_rise = -1.0f, es_x = 0.0f, es_y = 0.0f, slant = 0.0f;
};

HPCOMN& hpcomn();

inline void put(char c) { hpcomn().out.put(static_cast<unsigned char>(c)); }
inline void put(std::string_view s) { hpcomn().out.put(s); }
// Another instruction ends a relative list: the next point opens a new one.
inline void leave_list() {
  if (hpcomn().coord_mode == 0) hpcomn().coord_mode = 2;
}
// The transformation from the viewport and window with the device scales
// and the origin offset.
void compute_transform();
// A reply line through the plotter line; its length (0 when none).
int32_t read_line();
// Waits ms milliseconds through the plotter line.
void wait_ms(int32_t ms);
// Records that the plotter did not answer as a wait expected: status 133
// and a message (once per open); no further reads.
void give_up(const char* what);

}  // namespace gdrivers::hpgl
