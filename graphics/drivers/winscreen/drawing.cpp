// The screen driver's drawing: the transformation to window pixels, points
// gathered into polylines of up to 200 points, markers from the stroke
// table, fill areas, pixel runs, hardware text with the national
// characters, colours, pictures and the replay of picture segments.

#include <algorithm>
#include <cmath>

#include "graphics/drivers/winscreen/driver_state.h"
#include "graphics/drivers/winscreen/windows_common.h"

namespace gdrivers::winscreen {

using gkernel::DEVREQ;
using gkernel::PICBLK;

void window_operation_block(const Operation& op);  // driver.cpp
void new_frame();
void final_frame();

namespace {

int32_t national(int32_t code, int32_t precision) { return national_character(code, precision); }

}  // namespace

void compute_transform() { compute_rounded(state().view.transform, state().scale); }

namespace {

void polyline_now(const GwLineAttr& attr) {
  State& s = state();
  if (s.n >= 2) GwPolyline(s.bx, s.by, s.n, attr);
}

// True when a line from pixel (FX, FY) to (TX, TY) after a move may go on
// the polyline that waits instead of starting one: it starts where that
// polyline ends, the pen is solid, and neither is a dot (a polyline whose
// points coincide is drawn as a dot). The window gets the same segments
// either way, so the same pixels, with a call where there were many (the
// edge parts of a results drawing follow one another this way).
bool continues_line(int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
  const State& s = state();
  if (s.n < 2 || s.n >= kGwMaxPoints) return false;
  const std::size_t end = static_cast<std::size_t>(s.n - 1);
  if (s.bx[end] != fx || s.by[end] != fy || (tx == fx && ty == fy)) return false;
  if (s.bx[0] == s.bx[end] && s.by[0] == s.by[end]) return false;  // perhaps a dot
  const int32_t style = s.record.style;
  return style != 0 && style != 2 && style != 3 && style != 4 && style != 5;
}

void append(int32_t x, int32_t y) {
  State& s = state();
  if (s.n >= kGwMaxPoints) {
    flush_line();
    s.n = 1;
    s.bx[0] = s.bx[kGwMaxPoints - 1];
    s.by[0] = s.by[kGwMaxPoints - 1];
  }
  s.bx[static_cast<std::size_t>(s.n)] = x;
  s.by[static_cast<std::size_t>(s.n)] = y;
  ++s.n;
}

void points(int32_t kind) {
  State& s = state();
  const float x = safe_real(operand_real(1)), y = safe_real(operand_real(2));
  s.cur_x = static_cast<float>(safe_real(s.view.transform.x(x)));
  s.cur_y = static_cast<float>(safe_real(s.view.transform.y(y)));
  if (kind <= 2) {
    s.last_x = s.cur_x;
    s.last_y = s.cur_y;
    if (s.fill == 0) s.pen = 2;
    return;
  }
  if (kind == 3) {
    if (s.fill != 0) {
      s.n = std::min(s.n + 1, kGwMaxPoints);
      s.bx[static_cast<std::size_t>(s.n - 1)] = trunc_int(s.cur_x);
      s.by[static_cast<std::size_t>(s.n - 1)] = trunc_int(s.cur_y);
      s.last_x = s.cur_x;
      s.last_y = s.cur_y;
      return;
    }
    if (s.colour != s.record.colour || s.width_class != s.record.width) {
      flush_line();
      s.record.colour = s.colour;
      s.record.width = s.width_class;
    } else if (s.n >= kGwMaxPoints) {
      flush_line();
    }
    if (s.line_type != s.record.style) {
      flush_line();
      s.record.style = s.line_type;
    }
    if (s.pen > 0 && !continues_line(trunc_int(s.last_x), trunc_int(s.last_y), trunc_int(s.cur_x), trunc_int(s.cur_y))) {
      flush_line();
      s.n = 1;
      s.bx[0] = trunc_int(s.last_x);
      s.by[0] = trunc_int(s.last_y);
    }
    s.bx[static_cast<std::size_t>(s.n)] = trunc_int(s.cur_x);
    s.by[static_cast<std::size_t>(s.n)] = trunc_int(s.cur_y);
    ++s.n;
    s.pen = 0;
    s.last_x = s.cur_x;
    s.last_y = s.cur_y;
    return;
  }
  if (kind == 5) {
    s.p5_x = s.cur_x;
    s.p5_y = s.cur_y;
  } else if (kind == 9) {
    s.p9_x = s.cur_x;
    s.p9_y = s.cur_y;
  }
}

void marker(int32_t type) {
  State& s = state();
  flush_line();
  s.record = GwLineAttr{s.colour, 1, 0};
  const int32_t cx = trunc_int(s.last_x), cy = trunc_int(s.last_y);
  const int32_t h = s.view.marker / 2;
  const int32_t gx0 = cx - 2 * h, gy0 = cy - 2 * h;
  s.n = 0;
  for_each_marker_stroke(std::clamp(type, 0, 8), [&](int32_t gx, int32_t gy, int32_t pen) {
    const int32_t x = gx0 + gx * h, y = gy0 + gy * h;
    if (pen == 1) {
      append(x, y);
    } else {
      polyline_now(s.record);
      s.n = 0;
      append(x, y);
    }
  });
  polyline_now(s.record);
  s.n = 0;
  s.pen = 2;
}

void fill_area(int32_t p) {
  State& s = state();
  if (p == 0) {
    if (s.fill != 0) {
      GwFillArea(s.bx, s.by, s.n, s.colour, s.fill == 1 ? 1 : 0);
      s.n = 0;
      s.fill = 0;
      s.pen = 2;
    }
    return;
  }
  if (p == 2) {
    s.fill = 0;
  } else if (p == 1 || s.replay != 0) {
    s.fill = 1;
  } else if (p > 127) {
    const int32_t f = p + 128 * s.bank;
    // (a negative bank gives no style: a hollow area)
    s.fill = f - 127 >= 1 && f - 127 <= s.hardware_fills ? f : 0;
  } else {
    s.fill = 0;
  }
  flush_line();
  if (s.fill != 0) s.n = 0;
}

void colour_table() {
  State& s = state();
  const int32_t f = operand_int(1);
  const int32_t m = std::max(0, (block_length() - 2) / 3);
  if (f > s.highest || !s.colour_display || m == 0) return;
  flush_line();
  const int32_t last = std::min(s.highest, f + m - 1);
  std::vector<int32_t> rgb;
  for (int32_t k = 0; k < 3 * (last - f + 1); ++k) rgb.push_back(operand_int(2 + k));
  GwSetColours(f, rgb, last - f + 1);
  if (s.in_picture == 0) GwNoOp();
}

void pixel_run() {
  State& s = state();
  flush_line();
  int32_t x = operand_int(1);
  const int32_t y = operand_int(2);
  const int32_t length = block_length();
  const int32_t count = std::max(0, length - 3);
  if (s.replay == 0) {
    std::vector<int32_t> buffer;
    for (int32_t k = 0; k < count; ++k) {
      int32_t v = operand_int(3 + k);
      if (v > s.highest || v < 0) v = 1;
      buffer.push_back(v);
      if (static_cast<int32_t>(buffer.size()) == kGwMaxPoints) {
        GwPixelRow(x, y, buffer, kGwMaxPoints);
        x += kGwMaxPoints;
        buffer.clear();
      }
    }
    if (!buffer.empty()) GwPixelRow(x, y, buffer, static_cast<int32_t>(buffer.size()));
    return;
  }
  const std::array<int32_t, 2> xs{x, x + length - 4}, ys{y, y};
  GwPolyline(xs, ys, 2, GwLineAttr{s.windows[static_cast<std::size_t>(s.current)].background, 1, 0});
}

// Steps 2 to 6, 8 and 9 of a text from the base and up vectors; returns
// false when nothing is drawn (the height below one pixel).
struct TextGeometry {
  float bx = 0, by = 0, ux = 0, uy = 0, L = 1, a = 0, c = 0, h = 0, theta = 0;
  int32_t escapement = 0, slant = 0;
};

bool text_geometry(float bx, float by, float ux, float uy, int32_t n, TextGeometry& g) {
  State& s = state();
  g.bx = bx;
  g.by = by;
  g.ux = ux;
  g.uy = static_cast<float>(trunc_int(uy));
  g.L = std::max(1.0f, std::sqrt(bx * bx + by * by));
  g.a = n > 0 ? g.L / static_cast<float>(n) : g.L;
  g.c = g.bx * g.uy - g.by * g.ux;
  g.h = g.c / g.L * s.view.height_factor;
  if (g.h < 1 || g.c < 1) return false;
  g.theta = text_angle(bx, by);
  g.escapement = trunc_int(g.theta * 10.0f);
  g.slant = ((g.ux * g.bx + g.uy * g.by) / g.c > 0.1f || s.font > 7) ? 1 : 0;
  return true;
}

std::vector<int32_t> text_characters(int32_t n) {
  State& s = state();
  std::vector<int32_t> chars;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t w = operand_int(i / 2 + 1);
    const int32_t c = i % 2 == 0 ? (w >> 8) & 0xFF : w & 0xFF;
    chars.push_back(national(c, s.precision));
  }
  return chars;
}

void draw_text(int32_t n) {
  State& s = state();
  flush_line();
  s.n = 0;
  const std::vector<int32_t> chars = text_characters(n);
  TextGeometry g;
  if (text_geometry(s.p5_x - s.last_x, s.p5_y - s.last_y, s.p9_x - s.last_x, s.p9_y - s.last_y, n, g)) {
    float rx = 0, ry = 0;
    const float j = s.view.justification;
    if (s.pen == 1) {
      rx = s.text_end_x;
      ry = s.text_end_y;
    } else {
      const float d = g.L - (1 - s.view.width_factor) * g.a;
      rx = static_cast<float>(trunc_int(s.last_x + j * g.bx * d / g.L));
      ry = static_cast<float>(trunc_int(s.last_y + j * g.by * d / g.L));
    }
    GwTextAttr attr{trunc_int(rx), trunc_int(ry), s.colour, s.font, trunc_int(g.h), g.slant, trunc_int(j * 1000.0f)};
    // The layer takes at most 84 characters a call: longer texts go on in
    // further calls, each starting where the one before ended.
    std::size_t at = 0;
    const double tr = g.theta * 2.0 * 3.14159265358979 / 360.0;
    int32_t total = 0;
    do {
      const std::size_t k = std::min<std::size_t>(chars.size() - at, kGwMaxText);
      int32_t w = 0;
      GwText(std::span<const int32_t>(chars).subspan(at, k), static_cast<int32_t>(k), attr, g.escapement, 1, w);
      attr.x += trunc_int(std::cos(tr) * w);
      attr.y += trunc_int(std::sin(tr) * w);
      total += w;
      at += k;
    } while (at < chars.size());
    if (j == 0) {
      s.pen = 1;
      s.text_end_x = static_cast<float>(trunc_int(rx) + trunc_int(std::cos(tr) * total));
      s.text_end_y = static_cast<float>(trunc_int(ry) + trunc_int(std::sin(tr) * total));
    } else {
      s.pen = 2;
    }
  } else {
    s.pen = 2;
  }
  s.last_x = s.p5_x;
  s.last_y = s.p5_y;
}

void begin_picture() {
  State& s = state();
  const WindowRecord& r = s.windows[static_cast<std::size_t>(s.current)];
  if (s.current == s.selected && !r.reread) {
    if (!s.view.transform.computed) compute_transform();
  } else {
    select_current(true);
  }
  s.line_type = 1;
  s.width_class = 0;
  if (s.replay == 1) {
    s.colour = s.windows[static_cast<std::size_t>(s.current)].background;
  } else {
    s.colour = 1;
    if (s.replay == 2) GwSetColourOverride(2, s.highlight);
  }
}

void replay(const Operation& op) {
  State& s = state();
  switch (op.kind) {
    case 0: new_frame(); return;
    case 1:
      flush_line();
      GwNoOp();
      begin_picture();
      s.pen = 2;
      return;
    case 2:
      if (op.param == 1) {
        s.saved = Saved{s.last_x, s.last_y, s.view.height_factor, s.line_type, s.width_class, s.colour, s.view.marker, s.font, s.precision};
      } else {
        flush_line();
        s.last_x = s.saved.last_x;
        s.last_y = s.saved.last_y;
        s.view.height_factor = s.saved.p2;
        s.line_type = s.saved.line_type;
        s.width_class = s.saved.width_class;
        s.colour = s.saved.colour;
        s.view.marker = s.saved.marker;
        s.font = s.saved.font;
        s.precision = s.saved.precision;
        s.pen = 2;
        if (s.selected != s.current) {
          GwSelectWindow(s.current);
          s.selected = s.current;
        }
        GwNoOp();
      }
      return;
    case 3:
      s.replay = op.param;
      flush_line();
      return;
    case 4:
      if (op.param == 1) {
        s.highlight = operand_int(1);
        s.replay = 2;
      } else {
        s.replay = 0;
        flush_line();
        GwSetColourOverride(1, 0);
      }
      return;
    default: return;
  }
}

}  // namespace

void flush_line() {
  State& s = state();
  if (s.n >= 2) {
    GwPolyline(s.bx, s.by, s.n, s.record);
    s.n = 0;
    s.pen = 2;
  }
}

void flush_request() {
  State& s = state();
  if (s.fill != 0) {
    fill_area(0);
  } else {
    flush_line();
  }
  GwNoOp();
}

void text_measure() {
  State& s = state();
  const int32_t n = std::clamp(-status_word(), 0, 80);
  if (status_word() > 0) return;
  std::vector<int32_t> chars;
  for (int32_t k = 1; k <= n; ++k) chars.push_back(national(PICBLK().integer(k) & 0xFF, s.precision));
  const float S = s.scale;
  TextGeometry g;
  int32_t total = 0;
  if (text_geometry(gkernel::word_real(argument(1)) * S, gkernel::word_real(argument(2)) * S,
                    gkernel::word_real(argument(3)) * S, gkernel::word_real(argument(4)) * S, n, g)) {
    const GwTextAttr attr{0, 0, s.colour, s.font, trunc_int(g.h), g.slant, trunc_int(s.view.justification * 1000.0f)};
    for (std::size_t at = 0; at < chars.size(); at += kGwMaxText) {
      const std::size_t k = std::min<std::size_t>(chars.size() - at, kGwMaxText);
      int32_t w = 0;
      GwText(std::span<const int32_t>(chars).subspan(at, k), static_cast<int32_t>(k), attr, g.escapement, 0, w);
      total += w;
    }
  }
  argument(1) = gkernel::real_word(static_cast<float>(total) / (S > 0 ? S : 1.0f));
  argument(2) = 0;
}

void draw_block() {
  State& s = state();
  const Operation op = decode(PICBLK().op());
  switch (op.group) {
    case 2: window_operation_block(op); return;
    case 4: take_view_and_text(op, s.view, s.scale, s.reals[3]); return;
    case 5: points(op.kind); return;
    case 7:
      if (op.kind == 1) draw_text(std::clamp(op.param, 0, 2 * (gkernel::PictureCodeArea::kWords - 3)));
      return;
    case 8:
      switch (op.kind) {
        case 0: marker(op.param); return;
        case 1: s.line_type = op.param > 10 || op.param < 0 ? 1 : op.param; return;
        case 2: s.width_class = width_class_of_weight(op.param); return;
        case 4:
          if (op.param >= 255) {
            final_frame();
          } else {
            new_frame();
          }
          return;
        case 8:
        case 9:
          flush_line();
          GwNoOp();
          s.last_x = s.p5_x;
          s.last_y = s.p5_y;
          s.pen = 2;
          return;
        case 11: fill_area(op.param); return;
        case 12: s.precision = std::clamp(op.param, 0, 11); return;
        case 13: s.font = op.param > 15 || op.param < 0 ? 0 : op.param; return;
        default: return;
      }
    case 10:
      s.in_picture = op.rest;
      if (op.rest == 0) {
        flush_line();
        GwNoOp();
      } else {
        begin_picture();
      }
      return;
    case 11:
      switch (op.kind) {
        case 0:
          if (s.replay == 0) {
            const int32_t c = operand_int(1);
            s.colour = c > s.highest || c < 0 ? 1 : c;
          }
          return;
        case 1: colour_table(); return;
        case 6: pixel_run(); return;
        default: return;
      }
    case 12:
      if (op.kind == 1) s.bank = PICBLK().op() >> 10;
      if (op.kind == 2) s.width_class = width_class_of_tenths(op.param);
      return;
    case 13: replay(op); return;
    default: return;
  }
}

}  // namespace gdrivers::winscreen
