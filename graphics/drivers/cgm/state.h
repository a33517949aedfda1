#pragma once
// The CGM driver's one state record, shared by its writer, control and
// drawing halves, and the small writers they use beside the element
// writers.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/drivers/frame/frame.h"

namespace gdrivers::cgm {

inline constexpr int32_t kCharacter = 2, kBinary = 3, kClearText = 4;
inline constexpr int32_t kFlushAt = 288;
inline constexpr int32_t kMaxPoints = 128;
// Longest parameter list the long form of a binary header holds.
inline constexpr int32_t kLongestParameters = 32767;

struct Cgcom {
  int32_t mode = kCharacter;
  int32_t descriptor = 1;
  bool own_unit = false;  // the clear-text unit was connected by the driver

  // Output buffer: one byte per word. It never flushes by itself: the
  // element writers flush only where a binary header is already fixed.
  std::vector<int32_t> buf = std::vector<int32_t>(320);
  int32_t count = 0;
  int32_t threshold = kFlushAt;
  bool failed = false;
  int32_t header = 0, params = 0;
  bool fixed = false;
  bool defaults_open = false;
  int32_t def_header = 0, def_params = 0;

  std::array<int32_t, 3> background{};
  int32_t max_colour = 255;
  std::array<int32_t, 24> colours{};
  std::array<bool, 8> colour_given{};  // indices 0 to 7 a colour table of this picture (or the defaults) gave

  float W = 1.42f, H = 1.0f, S = 1.0f;
  bool metric = false, vdc_extent = true;
  int32_t cx = 512, cy = 512;
  float cw = 1.0f / 512, ch = 1.0f / 512;
  Transform transform;
  int32_t pictures = 0;
  bool picture_open = false;
  bool ended = true;  // no metafile is being written
  int32_t pending_status = 0;
  int32_t initial_charset = 2;

  // Points (VDC).
  std::array<float, kMaxPoints> px{}, py{};
  int32_t n = 0;
  float cur_x = 0, cur_y = 0, pen_x = 0, pen_y = 0, ax = 0, ay = 0, bx = 0, by = 0;
  int32_t pending_move = 0;
  bool fill_open = false;

  // Current values.
  int32_t line_type_asked = 1, line_type_wanted = 1, colour = 1;
  float line_width = 1.0f, marker_size = 0.0f;

  // Last written values.
  int32_t a_pltyp = 1, a_plcol = 1, a_mktyp = 3, a_mkcol = 1, a_font = 1, a_lang = 1, a_txcol = 1;
  int32_t a_fais = 1, a_faci = 1, a_htch = 1, a_patt = 1;
  float a_lwidt = 1.0f, a_marsz = -1.0f;

  // Text.
  float last_h = -1.0f, last_s = 0.0f, last_e = 1.0f;
  float up_x = 0.0f, up_y = 1.0f, base_x = 1.0f, base_y = 0.0f;
  float q1 = 0.7f, q2 = 1.0f;
  int32_t charset = 0, font = 0;

  // Fill areas and patterns.
  int32_t bank = 0, hatch = 0;
  std::array<std::array<int32_t, 2>, 9> sizes{};  // user slots 1 to 8
  std::array<int32_t, 25> keys{};                 // generated slots 1 to 24
  int32_t last_nx = -1, last_ny = -1;             // last PATTERN SIZE written
  int32_t pat_nx = 0, pat_ny = 0;                 // current pattern size
  bool pattern_open = false;   // a user PATTERN TABLE spans blocks
  bool pattern_skip = false;   // the rest of a refused user pattern
  int32_t pattern_cells = 0;   // cells the open pattern must hold
  int32_t pattern_written = 0; // cells written so far
};

Cgcom& cgcom();

// Raw output (character and binary encodings).
inline void put(int32_t byte) {
  Cgcom& s = cgcom();
  if (static_cast<std::size_t>(s.count) >= s.buf.size()) s.buf.resize(s.buf.size() * 2);
  s.buf[static_cast<std::size_t>(s.count++)] = byte & 255;
}
inline void put16(int32_t v) {
  put((v >> 8) & 255);
  put(v & 255);
}
// Writes the pending bytes (nothing when empty or after a failure).
void flush();
inline void flush_if_full() {
  if (cgcom().count > cgcom().threshold) flush();
}
// A real in the clear-text general form, 11 wide with 5 digits.
std::string general_real(float v);
// One clear-text line.
void line(std::string_view text);
// Binary: fixes the current element's header for a parameter length.
void fix_header(int32_t length);
// A point in the encoding: two reals, or the clear-text point line.
void put_point(float x, float y);
// A string parameter in place, control characters as blanks.
void put_string(std::string_view text);
// Clear-text keyword line.
void keyword(std::string_view word);
// Ends an open user pattern (cells padded) before another element.
void end_open_pattern();
// Drawing operations of the interpreter.
void draw_to(float x, float y);
void marker(int32_t k);
int32_t line_type_for(int32_t asked);
void begin_fill(int32_t style);
void end_fill();
// Attribute and text state at a picture begin.
void reset_picture_state();

}  // namespace gdrivers::cgm
