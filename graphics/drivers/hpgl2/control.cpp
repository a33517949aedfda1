// HP-GL/2 driver: entry, requests, open and start sequence, frames and
// picture brackets, and the number writers.

#include <algorithm>
#include <cmath>

#include "graphics/drivers/hpgl2/hpgl2.h"
#include "graphics/drivers/hpgl2/state.h"

namespace gdrivers {

namespace hpgl2 {

// H2OPEN assigns a fresh State over this one object, so a reference taken before the open, as
// H2DRIV does, still refers to the current state afterwards.
State& state() {
  static State s;
  return s;
}

namespace {

constexpr char kEsc = 27;
constexpr char kBel = 7;

// The default colour table of colour indices 0 to 7.
constexpr std::array<int32_t, 24> H2PALD = {255, 255, 255, 0, 0, 0,   255, 0,   0,   0, 255, 0,
                                                     0,   0,   255, 0, 255, 255, 255, 0, 255, 255, 255, 0};

// The mode must already be set, because paper 3 and the default size depend on it. A user size
// counts only when both sides are at least 1 mm: 300 by 200 mm gives 300 * 40 - 600 = 11400 by
// 7400 units, while 0 by 200 falls back to the paper code.
void plotting_area(State& s, int32_t paper, int32_t width_mm, int32_t height_mm) {
  if (width_mm >= 1 && height_mm >= 1) {
    // Held so that the plotter units stay well inside 32 bits.
    s.area_x = std::min<int32_t>(width_mm, 1000000) * 40 - 600;
    s.area_y = std::min<int32_t>(height_mm, 1000000) * 40 - 600;
  } else if (paper == 10) {
    s.area_x = 46080, s.area_y = 33200;
  } else if (paper == 1) {
    s.area_x = 32160, s.area_y = 22280;
  } else if (paper == 2) {
    s.area_x = 23320, s.area_y = 15320;
  } else if (paper == 3) {
    s.area_x = s.mode == 2 ? 15320 : 16000;
    s.area_y = s.mode == 2 ? 11440 : 11200;
  } else {
    s.area_x = s.mode == 2 ? 10440 : 11200;
    s.area_y = 7800;
  }
}

// Runs after the scale, reals, mode and output are set. The pen limits are stored here before the
// palette goes out, since H2PALT cuts its range to them.
void start_sequence(State& s) {
  if (s.pcl) {
    put(kEsc);
    put('E');
    put(kEsc);
    put("&l26a");
    put(s.rotate ? '0' : '1');
    put('o');
    put(option(2) == 0 ? '1' : '2');
    put("h0E");
    put(kEsc);
    put("*p0x0Y");
    put(kEsc);
    put("*c");
    // The scale times a real gives the area side back in plotter units. For 11200 units, 11200 *
    // 0.709 + 0.5 truncates to 7941, and 180 more makes 8121.
    H2INTW(static_cast<int64_t>(s.scale * s.reals[0] * 0.709f + 0.5f) + 180);
    put('x');
    H2INTW(static_cast<int64_t>(s.scale * s.reals[1] * 0.709f + 0.5f) + 180);
    put("y0T");
    put(kEsc);
    put("%0B");
  }
  put("IN");
  if (!s.pcl && s.rotate) put("RO90;IP;");
  if (s.mode == 1 || s.mode == 3) {
    put("NP256TR0AC;");
    // Holds the highest pen index, one less than the number declared with NP. The fill limit of 49
    // is seven shadings for each of seven pens, styles 128 to 176 in fill().
    s.pens = 255;
    s.fill_limit = 49;
  } else if (s.mode == 2) {
    put("NP8;");
    s.pens = 7;
    s.fill_limit = 0;
  } else {
    put("TR0AC;");
    s.pens = 1;
    s.fill_limit = 7;
  }
  s.max_colour = 255;
  put("DT");
  put(kBel);
  // In mode 0 this writes nothing and only fills the grey table; in modes 1 and 3 it sends eight
  // PC instructions.
  if (s.mode != 2) H2PALT(0, H2PALD, 8);
}

// The mode indexes the four-entry tables directly, which is sound because H2OPEN keeps it within 0
// to 3. The pen limits here must agree with those stored by start_sequence.
std::array<int32_t, 24> integer_capabilities(const State& s) {
  std::array<int32_t, 24> c = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 33, 8, 1, 0, 0, 0, 0, 1, 8, 0, 0, 0};
  static constexpr int32_t c16[4] = {3, 3, 1, 3}, c17[4] = {1, 0, 0, 1}, c19[4] = {1, 1, 0, 1};
  static constexpr int32_t pens[4] = {1, 255, 7, 255};
  c[15] = c16[s.mode];
  c[16] = c17[s.mode];
  c[17] = pens[s.mode];
  c[18] = c19[s.mode];
  return c;
}

// Outstanding attributes go first and an open PE is ended, so that the raw bytes are not read as
// encoded coordinates. Of each word only the low byte is sent.
void escape(State& s) {
  if (s.changed) H2ATTR();
  close_pe();
  if (status_word() == 2324 && argument(1) > 0) {
    const int32_t n = std::min<int32_t>(argument(1), gkernel::PictureCodeArea::kWords - 2);
    for (int32_t k = 1; k <= n; ++k) s.out.put(gkernel::PICBLK().integer(k) & 255);
    s.out.flush();
  }
  // The raw bytes may have moved the pen, so the next draw starts with an absolute move to the
  // current point.
  s.pending_move = 2;
  s.next_absolute = true;
}

void request(State& s) {
  switch (request_number()) {
    case 0:
      H2OPEN();
      break;
    case 1:
      reply_capabilities(integer_capabilities(s), s.reals);
      break;
    case 3:
      // The open itself never fails; a failed write of the start sequence
      // is answered here.
      answer_status(s.pending_status);
      break;
    case 7:
      s.out.flush();
      break;
    case 9:
      escape(s);
      break;
    default:
      break;
  }
}

}  // namespace

// Ends a page; p of 255 marks the last one. The PCL form leaves HP-GL/2 mode, then either ejects
// the page and enters the mode again or resets the printer. The plain form returns to the origin
// with the pen up and, on the last page, also puts the pen away.
void new_frame(int32_t p) {
  State& s = state();
  if (s.pcl) {
    put(kEsc);
    put("%0A");
    if (p < 255) {
      put(char{12});
      put(kEsc);
      put("%0B");
    } else {
      put(kEsc);
      put('E');
    }
  } else {
    H2PLOT(0, 0, 0);
    put(';');
    if (p == 255) put("SP");
    put("PG;");
  }
  s.pe_open = false;
  // These values match no real setting, so the next H2ATTR sends every attribute again.
  s.last_pen = -1;
  s.last_fill = -1;
  s.last_line_type = -1;
  s.last_width = -1.0f;
  s.last_length_factor = -1.0f;
  put("\r\n");
  s.out.flush();
}

// A rest of 1 or more begins a picture with default attributes, marked changed so that they go out
// with the first draw and not here. A rest of 0 ends it: the PE is closed before PU, which would
// otherwise be read as coordinates.
void picture_bracket(int32_t rest) {
  State& s = state();
  if (rest >= 1) {
    if (!s.transform.computed) s.transform.compute(s.scale, s.scale);
    s.line_type = 1;
    s.length_factor = 1.0f;
    s.pen = 1;
    s.fill_colour = 1;
    s.width = 0.2f;
    s.changed = true;
    s.next_absolute = true;
    return;
  }
  close_pe();
  if (s.pen_down) {
    put("PU;");
    s.pen_down = false;
  }
  s.out.flush();
}

}  // namespace hpgl2

using hpgl2::State;
using hpgl2::state;

void H2CHR2(char first, char second) {
  hpgl2::put(first);
  hpgl2::put(second);
}

void H2INTW(int64_t value) {
  put_integer(value, [](char c) { hpgl2::put(c); });
}

// Rounds to thousandths and drops a zero whole part and trailing zeros, but keeps one decimal.
// 0.36 becomes 0.3605, so the digits are 3, 6, 0 and the text is ".36"; 0.9996 carries over to
// "1.0".
void H2REAL(double value) {
  const double r = safe_real(value);
  if (r < 0) hpgl2::put('-');
  const double v = std::fabs(r) + 0.0005;
  const auto whole = static_cast<int64_t>(v);
  if (whole != 0) H2INTW(whole);
  hpgl2::put('.');
  const auto thousandths = static_cast<int32_t>((v - static_cast<double>(whole)) * 1000.0);
  const int32_t d1 = thousandths / 100, d2 = thousandths / 10 % 10, d3 = thousandths % 10;
  hpgl2::put(static_cast<char>('0' + d1));
  if (d2 != 0 || d3 != 0) hpgl2::put(static_cast<char>('0' + d2));
  if (d3 != 0) hpgl2::put(static_cast<char>('0' + d3));
}

// The sign goes into the lowest bit and the base 32 digits follow, lowest first. The last digit
// uses a higher character range, which marks the end of the number. 100 becomes 200: 200 % 32 = 8
// gives 'G' (71), then 6 gives 'e' (101).
std::string encode_step(int64_t v) {
  std::string out;
  int64_t n = v < 0 ? 2 * -v + 1 : 2 * v;
  while (n > 31) {
    out += static_cast<char>(n % 32 + 63);
    n /= 32;
  }
  out += static_cast<char>(n + 95);
  return out;
}

// Only the font survives from the previous state. The order matters: mode before the plotting
// area, area before the scale, and the output attached before the start sequence writes to it.
void H2OPEN() {
  State& s = state();
  const int32_t font = s.font;
  const std::array<int32_t, 4> last_font = {-1, -1, -1, -1};
  s = State{};
  s.font = font;
  s.last_font = last_font;
  s.pcl = option(3) == 0;
  s.mode = option(5) >= 0 && option(5) <= 3 ? option(5) : 0;
  hpgl2::plotting_area(s, option(4), option(6), option(7));
  s.scale = static_cast<float>(std::min(s.area_x, s.area_y));
  s.rotate = option(8) > 0;
  open_result(1) = 0;
  open_result(2) = 0;
  open_result(3) = s.mode == 2 ? 1 : 1033;
  s.out.reset(open_descriptor(255));
  s.national_set = argument(2) & 255;
  const float rx = static_cast<float>(s.area_x) / s.scale, ry = static_cast<float>(s.area_y) / s.scale;
  s.reals = {s.rotate ? ry : rx, s.rotate ? rx : ry, 10000.0f, s.scale / 40000.0f, 1.0f / s.scale, 5.0f};
  hpgl2::start_sequence(s);
  s.out.flush();
  report_output_failure(s.out, s.pending_status, false);
}

void H2DRIV(int32_t control) {
  State& s = state();
  if (control == gkernel::kControlBlock) {
    if (gkernel::PICBLK().op() == 0) return;  // the presence probe
    H2PICT();
    report_output_failure(s.out, s.pending_status, true);
  } else if (control == gkernel::kControlRequest) {
    hpgl2::request(s);
    report_output_failure(s.out, s.pending_status, false);
  }
}

}  // namespace gdrivers
