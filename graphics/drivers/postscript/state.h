#pragma once
// The PostScript driver's one state record.

#include <array>
#include <cstdint>

#include "graphics/drivers/frame/frame.h"

namespace gdrivers::postscript {

struct PathPoint {
  double x = 0, y = 0;
};

struct State {
  CharBuffer out{300};
  int32_t line_length = 0;
  bool showpage = true, colour = false, landscape = true;
  int32_t margin_x = 20, margin_y = 25, width = 0, height = 0;
  float k = 0.0f;  // units per normalised unit
  float pixel = 2.0f;
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  int32_t pages = 0;
  int32_t line_cap = 0, line_join = 0;
  float miter = 2.613f;
  float nominal_width = 1.5f;
  int32_t pending_status = 0;
  std::array<int32_t, 256> red{}, green{}, blue{}, grey{};
  std::array<bool, 5> pattern_defined{};
  // User fill patterns 3..7: size and colour indices.
  struct UserPattern {
    int32_t nx = 0, ny = 0, stored = 0;
    std::array<int32_t, 1024> values{};
  };
  std::array<UserPattern, 5> user{};
  int32_t pattern_open = -1;  // the pattern whose definition goes on, or -1
  int32_t row_width = 0, row_dots = 0;
  int64_t block_bytes = 0;  // packed bytes since the last PsS
  std::array<bool, 20> font_defined{};
  std::array<float, 6> reals{};
  Transform transform;
  PathPoint last, end, reference, previous_end;
  int32_t pen = 2;  // 0 drawing, 1 after a text, 2 lifted
  std::array<PathPoint, 100> path{};
  int32_t path_n = 0;
  int32_t path_kind = -1;
  int32_t path_total = 0;
  bool arc_open = false, pixel_open = false, image_open = false;
  int32_t fill_mode = 0;
  double poly_x_min = 0, poly_x_max = 0, poly_y_min = 0, poly_y_max = 0;
  int32_t bank = 0;
  int32_t colour_req = 1, colour_cur = -1;
  int32_t type_req = 1, type_cur = 999;
  float width_req = 1.5f, width_cur = -1.0f;
  float dash_req = 1.0f, dash_cur = -1.0f;
  float marker = 14.7f;
  float proportion[2] = {0.7f, 1.0f};
  float justification = 0.0f;
  int32_t precision = 2;
  int32_t font = 0, last_font = -1;
  float last_w = -1.0f, last_h = -1.0f, last_slant = 0.0f, previous_angle = 0.0f;
};

State& state();
// The file's extents take in (x, y).
void extend(double x, double y);
// Writes a pending path, arc path or pixel block out.
void finish_pending();

}  // namespace gdrivers::postscript
