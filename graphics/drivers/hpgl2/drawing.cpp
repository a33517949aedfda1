// HP-GL/2 driver: the picture code as HP-GL/2 instructions.

#include <algorithm>
#include <cmath>

#include "graphics/drivers/hpgl2/hpgl2.h"
#include "graphics/drivers/hpgl2/state.h"

namespace gdrivers {

using hpgl2::close_pe;
using hpgl2::put;
using hpgl2::State;
using hpgl2::state;

namespace {

// The start sequence declares this code as the label terminator with DT, and H2TEXT ends its
// labels with it.
constexpr char kBel = 7;

// Line-type pattern numbers by line type mod 10 (0: none).
constexpr std::array<int32_t, 10> kPattern = {0, 0, 0, 1, 2, 5, 3, 4, 6, 8};
constexpr std::array<int32_t, 7> kShading = {2, 5, 15, 30, 40, 60, 90};
constexpr std::array<int32_t, 8> kTypeface = {48, 52, 5, 5, 52, 101, 5, 3};
constexpr std::array<int32_t, 8> kWeight = {0, 0, 0, 0, 3, 0, 3, 0};
constexpr std::array<int32_t, 8> kPosture = {0, 0, 0, 1, 0, 0, 0, 0};
constexpr std::array<int32_t, 12> kSymbolSet = {0, 21, 4, 19, 39, 38, 37, 9, 83, 21, 4, 19};

// Stays within 0 to 9 for negative input too (-3 gives 7), so the result can index kPattern.
int32_t mod10(int32_t v) { return ((v % 10) + 10) % 10; }

// Kinds 0 to 2 move, 3 draws, and 5 and 9 only store the points a and b that arc() and H2TEXT use
// later, leaving the current point alone.
void point(State& s, int32_t kind) {
  const float x = s.transform.x(operand_real(1));
  const float y = s.transform.y(operand_real(2));
  const int32_t ix = trunc_int(x), iy = trunc_int(y);
  if (kind <= 2) {
    if (s.fill_type == 0) {
      // Outside a fill the move is only noted; the next draw sends it, so a run of moves costs no
      // output.
      s.pending_move = 2;
    } else {
      // Inside a fill the first vertex must be reached before PM opens the polygon, so the move is
      // sent at once.
      s.next_absolute = true;
      H2PLOT(ix, iy, 0);
      put("PM");
      s.pending_move = 0;
    }
  } else if (kind == 3) {
    if (s.changed) H2ATTR();
    if (s.pending_move == 2 && s.line_type != 2) H2PLOT(s.icx, s.icy, 0);
    // Line type 2 is invisible: its draws become pen-up steps, which also makes a pending move
    // unnecessary.
    H2PLOT(ix, iy, s.line_type == 2 ? 0 : 1);
    s.pending_move = 0;
  } else {
    if (kind == 5) s.ax = x, s.ay = y;
    if (kind == 9) s.bx = x, s.by = y;
    return;
  }
  s.cx = x, s.cy = y, s.icx = ix, s.icy = iy;
}

// Types ending in 0, 1 or 2 lose their tens, so 11 becomes 1. Others keep them, because H2ATTR
// reads the pattern length from there.
void line_type(State& s, int32_t p) {
  const int32_t u = mod10(p);
  if (u <= 2) {
    s.line_type = u;
    // Forgetting the last type sent forces H2ATTR to send type 2 again even if it was already in
    // effect.
    if (u == 2) s.last_line_type = -1;
  } else {
    s.line_type = p;
  }
  if (s.line_type != s.last_line_type) s.changed = true;
}

void set_line_type_solid(State& s) {
  if (s.line_type != 1) s.changed = true;
  s.line_type = 1;
}

// Strokes lie on a grid of quarter sizes around the current point. For size 80, h is 40 and g is
// 20, so column 2 falls on the point itself. The marker is drawn solid, then the caller's line
// type is put back and marked for sending.
void marker(State& s, int32_t shape) {
  const int32_t h = trunc_int(s.marker_size) / 2, g = h / 2;
  const int32_t kept = s.line_type;
  set_line_type_solid(s);
  if (s.changed) H2ATTR();
  for_each_marker_stroke(shape, [&](int32_t column, int32_t row, int32_t pen) {
    H2PLOT(column * g + s.icx - h, row * g + s.icy - h, pen);
  });
  s.line_type = kept;
  if (kept != 1) s.changed = true;
  // The pen rests at the end of the last stroke, so the next draw must first go back to the
  // current point.
  s.pending_move = 2;
}

// Draws from the current point to a, around the centre b. AA starts where the pen is, so a pending
// move goes out first; that move lifts the pen, hence PD comes after it.
void arc(State& s, int32_t p) {
  if (s.changed) H2ATTR();
  close_pe();
  if (s.pending_move == 2) {
    s.next_absolute = true;
    H2PLOT(s.icx, s.icy, 0);
  }
  if (!s.pen_down) {
    put("PD");
    s.pen_down = true;
  }
  double ex = s.ax - s.cx, ey = s.ay - s.cy, cx = s.bx - s.cx, cy = s.by - s.cy;
  // Ends less than one unit apart count as the same point, which leads to a full circle below.
  if (std::fabs(ex) < 1 && std::fabs(ey) < 1) ex = ey = 0;
  if (std::fabs(cx) < 1) cx = 0;
  if (std::fabs(cy) < 1) cy = 0;
  if (std::fabs(cx) >= 1 || std::fabs(cy) >= 1) {
    const double dot = ex * cx + ey * cy, cross = ex * cy - cx * ey;
    // This is the angle from the chord to the direction of the centre. Start (100, 0), end (0,
    // 100) and centre (0, 0) give dot = cross = 10000, so a = 45 and the sweep is 90 degrees. A
    // zero chord gives a = -90 and a sweep of 360.
    const double a = dot == 0 ? -90.0 : std::atan2(cross, dot) * 57.29578;
    double sweep = (90.0 - a) * 2.0;
    // With p of 1 the arc runs the other way round: 90 becomes -270. A full circle is left out,
    // since it would become 0.
    if (p == 1 && sweep != 360.0) sweep -= 360.0;
    // The chord angle is 5 degrees up to a radius of 1600 units and shrinks beyond it: a radius of
    // 8000 gives 1 degree.
    const double chord = std::min(5.0, 8000.0 / std::sqrt(cx * cx + cy * cy));
    put("AA");
    H2INTW(trunc_int(s.bx));
    put(',');
    H2INTW(trunc_int(s.by));
    put(',');
    H2REAL(sweep);
    put(',');
    H2REAL(chord);
    put(';');
  }
  s.cx = s.ax, s.cy = s.ay;
  // AA moves the pen without H2PLOT, so ex and ey are set here; later relative steps are measured
  // from them.
  s.icx = s.ex = trunc_int(s.ax);
  s.icy = s.ey = trunc_int(s.ay);
  s.pending_move = 0;
}

// A p of 0 closes the open polygon and fills it; a positive p chooses a fill style for the polygon
// that follows. Style 2, 11 to 127 and shadings above fill_limit turn filling off, and mode 2 has
// no fills.
void fill(State& s, int32_t p) {
  if (p == 0) {
    if (s.fill_type <= 0) return;
    put(";PM2FP");
    s.pe_open = false;
    s.fill_type = 0;
    s.pending_move = 2;
    s.next_absolute = true;
    // A shading style may have borrowed another pen, so the caller's pen comes back here.
    if (s.saved_pen >= 0) {
      s.pen = s.saved_pen;
      s.saved_pen = -1;
      if (s.pen != s.last_pen) s.changed = true;
    }
    return;
  }
  if (s.mode == 2 || p < 0) return;
  if (p == 2 || (p >= 11 && p <= 127) || (p >= 128 && p - 127 > s.fill_limit)) {
    s.fill_type = 0;
    return;
  }
  if (p == 1) {
    // With a single pen, a colour is shown as a shading of its grey percentage: red (255, 0, 0)
    // gives level 70.
    if (s.mode == 0 && s.pen > 0) {
      s.fill_type = 10;
      s.level = s.grey[static_cast<std::size_t>(std::clamp(s.fill_colour, 0, 255))];
    } else {
      s.fill_type = 1;
      s.level = 0;
    }
  } else if (p <= 10) {
    s.fill_type = 11;
    s.level = p - 2;
  } else {
    // Seven shadings follow each other for each pen. 135 gives 7 / 7 + 1 = pen 2 and shading entry
    // 0, level 2; 130 gives pen 1 and entry 2, level 15.
    s.saved_pen = s.pen;
    s.pen = (p - 128) / 7 + 1;
    s.level = kShading[static_cast<std::size_t>((p - 128) % 7)];
    s.fill_type = 10;
    if (s.pen != s.last_pen) s.changed = true;
  }
  set_line_type_solid(s);
  if (s.changed) H2ATTR();
  close_pe();
  // Type and level are packed into one number, 1070 for type 10 at level 70, so that an unchanged
  // fill is not sent twice.
  if (s.fill_type * 100 + s.level != s.last_fill) {
    put("FT");
    H2INTW(s.fill_type);
    if (s.fill_type != 1) {
      put(',');
      H2INTW(s.level);
    }
    s.last_fill = s.fill_type * 100 + s.level;
  }
}

// The pen and the fill colour have separate limits. In mode 0 colour 2 falls back to pen 1, yet
// the fill colour stays 2 and selects its grey. An index outside a limit becomes 1.
void colour(State& s) {
  const int32_t i = operand_int(1);
  s.pen = i >= 0 && i <= s.pens ? i : 1;
  s.fill_colour = i >= 0 && i <= s.max_colour ? i : 1;
  if (s.pen != s.last_pen) s.changed = true;
}

void colour_table() {
  // The block length counts the operation word and the first index, hence the 2 taken off; an
  // incomplete triple is dropped.
  const int32_t m = std::max<int32_t>((block_length() - 2) / 3, 0);
  std::array<int32_t, 3 * 42> rgb{};
  const int32_t n = std::min<int32_t>(m, 42);
  for (int32_t k = 0; k < 3 * n; ++k) rgb[static_cast<std::size_t>(k)] = operand_int(2 + k);
  H2PALT(operand_int(1), std::span<const int32_t>(rgb.data(), static_cast<std::size_t>(3 * n)), n);
}

}  // namespace

// Mode 0 keeps each colour as a percentage of black for fill() and sends nothing; the other modes
// send PC. The range ends at the mode's limit, at 255 or where the span runs out, whichever comes
// first.
void H2PALT(int32_t first, std::span<const int32_t> rgb, int32_t count) {
  State& s = state();
  if (first < 0) return;
  const int32_t limit = s.mode == 0 ? s.max_colour : s.pens;
  if (first > limit) return;
  const int32_t last = std::min({first + count - 1, limit, 255});
  // A pen colour inside a polyline-encoded instruction would be read as
  // coordinates: the instruction is closed first.
  if (s.mode != 0 && last >= first) close_pe();
  for (int32_t i = first; i <= last; ++i) {
    const std::size_t k = static_cast<std::size_t>(3 * (i - first));
    if (k + 2 >= rgb.size()) break;
    const int32_t r = rgb[k], g = rgb[k + 1], b = rgb[k + 2];
    if (s.mode == 0) {
      // White gives 0 and black 100. Blue gives 100 - 11 * 255 / 255 = 89.
      s.grey[static_cast<std::size_t>(i)] =
          100 - static_cast<int32_t>((30LL * r + 59LL * g + 11LL * b) / 255);
    } else {
      put("PC");
      H2INTW(i);
      put(',');
      H2INTW(r);
      put(',');
      H2INTW(g);
      put(',');
      H2INTW(b);
    }
  }
}

// One pattern may span several blocks. The first word is the pattern number plus 256 times a flag
// that more blocks follow: 259 is pattern 3, continued. The RF header goes out with the first
// block only, and the closing semicolon with the last.
void H2RFIL() {
  State& s = state();
  const int32_t w = operand_int(1);
  const int32_t pattern = ((w % 256) + 256) % 256;
  // Patterns 3 to 10 are fill styles 1 to 8; a smaller number names no
  // pattern the plotter has.
  if (pattern < 3 || pattern > 10) return;
  close_pe();
  const int32_t cont = w / 256;
  const int32_t width = std::min(operand_int(2), 64), height = std::min(operand_int(3), 64);
  if (!s.raster_open) {
    put("RF");
    H2INTW(pattern - 2);
    put(',');
    H2INTW(width);
    put(',');
    H2INTW(height);
  }
  for (int32_t k = 4; k < block_length(); ++k) {
    const int32_t c = operand_int(k);
    put(',');
    H2INTW(c > s.pens ? 1 : c);
  }
  if (cont == 0) {
    put(';');
    s.raster_open = false;
  } else {
    s.raster_open = true;
  }
}

// The text starts at the current point; a is the end of its baseline and b gives height and slant.
// Font, size, direction, spacing and slant are each sent only when they differ from the last ones
// sent. The count is held to two characters per operand word.
void H2TEXT(int32_t count) {
  State& s = state();
  const int32_t n = std::clamp(count, 0, std::max(2 * (block_length() - 1), 0));
  if (s.changed) H2ATTR();
  close_pe();
  if (s.pending_move == 2) {
    s.next_absolute = true;
    H2PLOT(s.icx, s.icy, 0);
  }
  const int32_t set = s.national_set >= 0 && s.national_set <= 11 ? s.national_set : 0;
  const int32_t font = std::clamp(s.font, 0, 7);
  const std::array<int32_t, 4> def = {kSymbolSet[static_cast<std::size_t>(set)],
                                      kTypeface[static_cast<std::size_t>(font)],
                                      kWeight[static_cast<std::size_t>(font)],
                                      kPosture[static_cast<std::size_t>(font)]};
  if (def != s.last_font) {
    s.last_font = def;
    put("SD1,");
    H2INTW(def[0]);
    put(",2,");
    H2INTW(font == 7 ? 0 : 1);
    put(",5,");
    H2INTW(def[3]);
    put(",6,");
    H2INTW(def[2]);
    put(",7,");
    H2INTW(def[1]);
    put("SS");
  }
  const double bx = s.ax - s.cx, by = s.ay - s.cy, ux = s.bx - s.cx, uy = s.by - s.cy;
  const double l = std::sqrt(bx * bx + by * by);
  // A text of no characters or with no baseline is not written.
  if (l >= 1 && n > 0 && std::isfinite(l)) {
    const double cross = bx * uy - by * ux;
    // SI takes centimetres, and 400 units of 0.025 mm make one. A baseline of 3120 units for 6
    // characters is 520 each, or 1.3 cm before the proportion. The height is the distance of b
    // from the baseline.
    const double w = s.proportion[0] * (l / n) / 400.0;
    const double h = s.proportion[1] * std::fabs(cross) / l / 400.0;
    if (std::fabs(w - s.last_w) > 0.0005 || std::fabs(h - s.last_h) > 0.0005) {
      put("SI");
      H2REAL(w);
      put(',');
      H2REAL(h);
      s.last_w = static_cast<float>(w);
      s.last_h = static_cast<float>(h);
    }
    double run = bx, rise = by;
    const double big = std::max(std::fabs(bx), std::fabs(by));
    // DI needs only the ratio, so the larger part is brought down to 127: (3120, 0) becomes (127,
    // 0).
    if (big > 127) run *= 127 / big, rise *= 127 / big;
    if (std::fabs(run - s.last_run) > 1 || std::fabs(rise - s.last_rise) > 1) {
      put("DI");
      H2REAL(run);
      put(',');
      H2REAL(rise);
      s.last_run = static_cast<float>(run);
      s.last_rise = static_cast<float>(rise);
    }
    if (s.proportion[0] != 0.0f) {
      // The extra space is 0 at a proportion of 0.7 and 0.4 at 0.5. A zero proportion is kept out
      // by the test above, as it would divide by zero.
      const double e = (0.7 - s.proportion[0]) / s.proportion[0];
      if (std::fabs(e - s.last_space) > 0.0005) {
        put("ES");
        H2REAL(e);
        s.last_space = static_cast<float>(e);
      }
    }
    // This is the tangent of the lean: 0 when b stands square to the baseline, 1 at 45 degrees.
    // Below 0.01 SL goes out without a number, which sets upright text.
    const double slant = cross != 0 ? (bx * ux + by * uy) / cross : 0.0;
    if (static_cast<float>(slant) != s.last_slant) {
      s.last_slant = static_cast<float>(slant);
      put("SL");
      if (std::fabs(slant) >= 0.01) H2REAL(slant);
    }
    if (s.out.count() + n + 6 >= s.out.capacity() && s.out.count() > 0) s.out.flush();
    put("LB");
    for (int32_t k = 0; k < n; ++k) {
      // Each word holds two characters, the high byte first, cut to seven bits.
      const int32_t word = operand_int(1 + k / 2);
      int32_t c = (k % 2 == 0 ? word >> 8 : word) & 127;
      // Control codes would end the label early and run the rest of the
      // text as plotter instructions.
      if (c < 32 || c == 127) c = ' ';
      s.out.put(c);
    }
    put(kBel);
  }
  s.pending_move = 1;
  s.next_absolute = true;
  s.cx = s.ax, s.cy = s.ay;
  s.icx = trunc_int(s.ax), s.icy = trunc_int(s.ay);
}

// Compares each attribute with the last value sent and writes only the differences, closing an
// open PE before each one. Callers test changed first, so a setter that leaves it false has no
// effect until something else sets it.
void H2ATTR() {
  State& s = state();
  s.changed = false;
  if (s.pen != s.last_pen) {
    close_pe();
    put("SP");
    H2INTW(s.pen);
    s.last_pen = s.pen;
  }
  if (s.line_type != s.last_line_type || s.length_factor != s.last_length_factor) {
    close_pe();
    const int32_t u = mod10(s.line_type);
    if (u == 2 || u == 3) {
      put("LA1,4");
    } else if (s.last_line_type >= 0 && (mod10(s.last_line_type) == 2 || mod10(s.last_line_type) == 3)) {
      put("LA");
    }
    put("LT");
    if (u > 2) {
      // The tens give the pattern length in millimetres, and 10 or more tens ask for an adaptive
      // pattern, written as a negative number. 113 gives t = 11, so adaptive with t = 1; type 3
      // halves it, and the result is "LT-1,.5,0". Without tens the length is relative, 5 times the
      // length factor.
      int32_t t = s.line_type / 10;
      const bool adaptive = t >= 10;
      if (adaptive) t -= 10;
      const int32_t pattern = kPattern[static_cast<std::size_t>(u)];
      double length = t != 0 ? t : s.length_factor * 5.0;
      if (u == 3) length /= 2;
      if (pattern == 6 || pattern == 8) length *= 2;
      if (adaptive) put('-');
      H2INTW(pattern);
      put(',');
      H2REAL(length);
      put(',');
      H2INTW(t == 0 ? 1 : 0);
    }
    s.last_line_type = s.line_type;
    s.last_length_factor = s.length_factor;
  }
  if (s.width != s.last_width) {
    close_pe();
    put("PW");
    H2REAL(s.width);
    s.last_width = s.width;
  }
}

// Sends either an absolute PA or a relative step appended to the open PE. The relative form counts
// from ex and ey, so whatever moves the pen by other means must update them or set next_absolute.
void H2PLOT(int32_t x, int32_t y, int32_t pen_flag) {
  State& s = state();
  if (s.next_absolute) {
    close_pe();
    if (s.pen_down) {
      put("PU");
      s.pen_down = false;
    }
    put("PA");
    H2INTW(x);
    put(',');
    H2INTW(y);
    s.next_absolute = false;
  } else {
    const int64_t dx = static_cast<int64_t>(x) - s.ex, dy = static_cast<int64_t>(y) - s.ey;
    if (dx != 0 || dy != 0) {
      if (!s.pe_open) {
        put("PE7");
        s.pe_open = true;
      }
      if (pen_flag == 0) put('<');
      put(encode_step(dx));
      put(encode_step(dy));
      // The '<' lifts the pen for one step only; this zero step then puts it down at the new
      // place, which is why pen_down is true on both paths.
      if (pen_flag == 0) put("__");
      s.pen_down = true;
    }
  }
  s.ex = x;
  s.ey = y;
}

void H2PICT() {
  State& s = state();
  const Operation op = decode(gkernel::PICBLK().op());
  switch (op.group) {
    case 4:
      if (op.kind == 6) {
        s.marker_size = operand_real(1) * s.scale;
        // The negated comparison also catches a size that is not a number, which then becomes 80
        // like those out of range.
        if (!(s.marker_size >= 5.0f) || s.marker_size > 1.0e6f) s.marker_size = 80.0f;
      } else if (op.kind == 7) {
        s.proportion[0] = operand_real(1);
        s.proportion[1] = operand_real(2);
      } else if (op.kind == 8 || op.kind == 9) {
        s.transform.set_viewport_from_block();
      } else if (op.kind == 10 || op.kind == 11) {
        s.transform.set_window_from_block();
        // Only the window computes the transform, so a viewport sent after it has no effect until
        // the next window.
        s.transform.compute(s.scale, s.scale);
      }
      break;
    case 5:
      point(s, op.kind);
      break;
    case 7:
      if (op.kind == 1) H2TEXT(op.param);
      break;
    case 8:
      switch (op.kind) {
        case 0: marker(s, op.param); break;
        case 1: line_type(s, op.param); break;
        case 4: hpgl2::new_frame(op.param); break;
        case 8:
        case 9: arc(s, op.param); break;
        case 11: fill(s, op.param); break;
        case 12: s.national_set = op.param; break;
        case 13: s.font = op.param >= 0 && op.param <= 7 ? op.param : 0; break;
        default: break;
      }
      break;
    case 10:
      hpgl2::picture_bracket(op.rest);
      break;
    case 11:
      if (op.kind == 0) colour(s);
      if (op.kind == 1 && s.mode != 2) colour_table();
      if (op.kind == 2 && s.mode != 2) H2RFIL();
      break;
    case 12:
      if (op.kind == 2) {
        const float w = static_cast<float>(op.param) / 10.0f;
        // The parameter is in tenths of the 0.2 mm base width: 10 gives 0.2 mm and 300 is held at
        // 5 mm. Zero or less also gives 0.2 mm.
        s.width = w <= 0.0f ? 0.2f : std::min(0.2f * w, 5.0f);
        if (s.width != s.last_width) s.changed = true;
      } else if (op.kind == 3) {
        const float f = static_cast<float>(op.param) / 10.0f;
        s.length_factor = f == 0.0f ? 1.0f : f;
        if (s.length_factor != s.last_length_factor) s.changed = true;
      }
      break;
    default:
      break;
  }
}

}  // namespace gdrivers
