#pragma once
// The SVG driver's one state record.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "graphics/drivers/frame/frame.h"

namespace gdrivers::svg {

inline constexpr double kUnits = 8191.0;  // device units to the normalised unit

struct State {
  CharBuffer out{280};
  bool own_file = false;
  std::string file_name;            // current own file, ".svg" included
  std::set<std::string> used_names;  // own files written since the open
  std::string title;
  int32_t line_length = 0;
  int32_t page_width = 150, page_height = 150;  // millimetres
  double aspect_x = 1.0, aspect_y = 1.0;
  int32_t extent_x = 8191, extent_height = 8191;
  double units_mm = kUnits / 150.0;
  double base_width = 0.0, dash_unit = 0.0, tile = 0.0;
  int32_t background = -1;
  int32_t documents = 0;
  bool new_document = true;
  bool document_open = false;
  bool finished = false;   // the final frame has been written
  int32_t groups = 0;      // groups open in the current document
  std::map<int32_t, int32_t> group_uses;  // groups begun per number in the current document
  int32_t pending_status = 0;

  // Elements: path state 0 none, 1/11 the points continue the subpath, 2 a
  // new subpath of the open element, 10 a fill head waits for its data.
  int32_t path_state = 0;
  bool open_path = false, open_text = false;
  bool element_open = false;  // a path element's head has been written
  int32_t pen = 0;            // 0 drawing, 1 after a left-aligned text, 2 after a move
  int32_t element_points = 0;

  Transform transform;
  double cur_x = 0, cur_y = 0, pen_x = 0, pen_y = 0, a_x = 0, a_y = 0, b_x = 0, b_y = 0;
  std::array<int32_t, 100> px{}, py{};
  int32_t n = 0;
  int32_t last_x = 0, last_y = 0;

  int32_t colour_req = 1, colour_cur = -1;
  int32_t type_req = 1, type_cur = 999;
  double width_req = 0.0, width_cur = -1.0;
  double dash_req = 1.0, dash_cur = -1.0;
  int32_t line_cap = 0, line_join = 0;
  double miter = 4.0;
  double marker_size = 0.0;
  int32_t fill = 0, fill_high = 0;
  // The colour table SVCTAB: red, green and blue per colour index.
  std::array<std::array<int32_t, 3>, 256> SVCTAB{};
  std::set<int64_t> defined;  // ids of the definitions this document holds

  // Text.
  int32_t font = 0, charset = 2;
  double align = 0.0, wf = 0.0, hf = 0.0;
  double t_angle = 0, t_slant = 0, t_scale = 0, t_size = 0, t_wf = 0;
  int32_t t_font = -1;

  std::array<float, 6> reals{};
};

State& state();

// A device coordinate rounded as the driver rounds: + 0.5, truncated.
inline int32_t round_unit(double v) { return trunc_int(v + 0.5); }
// The document's y of a device y.
inline int64_t doc_y(int64_t y) { return state().extent_height - y; }
// Closes an open path element (writing empty path data for a fill head that
// got none) or an open text element and its group.
void close_open_element();
// One character as it stands ("^" included), counted on the line.
void put_char(char c);
// A colour index as SVPUTC writes it, with or without the closing quote.
void put_colour(int32_t colour, bool closing);
// A stroke width: one decimal, or three for a width below 0.05, so that
// a thin line is never written as width 0 (which SVG does not draw).
void put_width(double width);
// A line end when the line holds more than limit characters.
void newline_past(int32_t limit);
// The transformation of the current viewport and window.
void compute_transform();
// Group begin (n > 0) and end.
void group(int32_t n);
// Operation 8.11 with parameter p.
void fill_area(int32_t p);

}  // namespace gdrivers::svg
