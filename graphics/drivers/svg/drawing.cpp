// SVG driver: the picture-code interpreter, path data, markers, arcs and
// the line and colour attributes.

#include <algorithm>
#include <cmath>

#include "graphics/drivers/svg/state.h"
#include "graphics/drivers/svg/svg.h"

namespace gdrivers {

namespace svg {

namespace {

constexpr const char* kMarkerShapes[9] = {
    "",
    "m0 -2l2 4h-4z",
    "m0 2l2 -4h -4z",
    "m-2 0h4m-2 2v-4",
    "m-2 -2l4 4m-4 0l4 -4",
    "m-2 -2h4v4h-4z",
    "m-2 0l2 2 2 -2 -2 -2z",
    "m-1 -2h2l1 1v2l-1 1h-2l-1 -1v-2z",
    "m-2 0h4m-2 2v-4m2 0l-4 4m4 0l-4 -4",
};

// Degrees of the direction (x, y) in 0 <= a < 360; above 359.995 is 0.
double degrees(double x, double y) {
  double a = std::atan2(y, x) * 180.0 / M_PI;
  if (a < 0) a += 360.0;
  if (a > 359.995 || a >= 360.0) a = 0.0;
  return a;
}

bool within_fill(const State& s) { return s.path_state == 10 || s.path_state == 11; }

// Full point buffer or a polyline after a move: the waiting points go out,
// and the element is closed once it is long or dotted.
void write_waiting(int32_t continued_state) {
  State& s = state();
  if (s.element_points > 500 || s.type_cur == 2) {
    SVPATH(1);
    s.path_state = 0;
  } else {
    SVPATH(0);
    s.path_state = continued_state;
  }
}

void set_point(int32_t i, double x, double y) {
  State& s = state();
  s.px[static_cast<std::size_t>(i)] = svg::round_unit(x);
  s.py[static_cast<std::size_t>(i)] = svg::round_unit(y);
}

void draw() {
  State& s = state();
  if (s.fill > 0) {
    if (s.n < 100) {
      s.n += 1;
    } else {
      const int32_t lx = s.px[99], ly = s.py[99];
      SVPATH(0);
      s.path_state = 11;
      s.px[0] = lx, s.py[0] = ly;
      s.n = 2;
    }
    set_point(s.n - 1, s.cur_x, s.cur_y);
  } else {
    if (s.pen == 0) {
      if (s.n == 100) {
        const int32_t lx = s.px[99], ly = s.py[99];
        write_waiting(1);
        s.px[0] = lx, s.py[0] = ly;
        s.n = 1;
      }
      if (s.n == 0) {
        // Drawing on after the buffer was written elsewhere: start from
        // the pen position.
        set_point(0, s.pen_x, s.pen_y);
        s.n = 1;
      }
      s.n += 1;
      set_point(s.n - 1, s.cur_x, s.cur_y);
    } else {
      if (s.n > 1) {
        write_waiting(2);
      } else {
        close_open_element();
      }
      set_point(0, s.pen_x, s.pen_y);
      set_point(1, s.cur_x, s.cur_y);
      s.n = 2;
    }
    s.open_path = false;
    s.open_text = false;
    s.pen = 0;
  }
  s.pen_x = s.cur_x;
  s.pen_y = s.cur_y;
}

void line_type(int32_t p) {
  State& s = state();
  s.type_req = p > 5 || p < 0 ? 1 : p;
  if (s.type_req != s.type_cur) {
    SVFINI();
    s.type_cur = s.type_req;
    s.dash_cur = s.dash_req;
  }
}

void change_width(double w) {
  State& s = state();
  if (w != s.width_cur) {
    SVFINI();
    s.width_cur = w;
  }
}

void line_weight(int32_t p) {
  State& s = state();
  const int32_t q = std::clamp(p, 0, 255);
  const double w = q < 128 ? std::max(s.base_width * q / 128.0, 0.01) : s.base_width + (q - 128) * (12.0 - s.base_width) / 127.0;
  if (std::fabs(w - s.width_cur) > 0.1) change_width(w);
}

void width_factor(int32_t p) {
  State& s = state();
  const double f = p / 10.0;
  change_width(f == 0.0 ? 0.01 : s.base_width * f);
}

void dash_scale(int32_t p) {
  State& s = state();
  const double v = p / 10.0;
  s.dash_req = v == 0.0 ? 1.0 : v;
  if (s.dash_req != s.dash_cur && s.type_req > 2) {
    SVFINI();
    s.type_cur = s.type_req;
    s.dash_cur = s.dash_req;
  }
}

void colour_index(int32_t c) {
  State& s = state();
  // Outside the table (negative or above 255) is colour 1.
  s.colour_req = c < 0 || c > 255 ? 1 : c;
  if (s.colour_req != s.colour_cur) {
    SVFINI();
    s.colour_cur = s.colour_req;
  }
}

void colour_table() {
  State& s = state();
  const int32_t first = operand_int(1);
  const int32_t count = (block_length() - 2) / 3;
  if (first > 255 || count <= 0) return;
  const int32_t last = std::min(first + count - 1, 255);
  for (int32_t i = std::max(first, 0); i <= last; ++i) {
    const int32_t k = 2 + 3 * (i - first);
    for (int32_t j = 0; j < 3; ++j)
      s.SVCTAB[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = std::clamp(operand_int(k + j), 0, 255);
  }
  if (s.colour_cur >= first && s.colour_cur <= last) {
    SVFINI();
    s.colour_cur = s.colour_req;
    s.out.flush();
  }
}

}  // namespace

void compute_transform() { state().transform.compute(static_cast<float>(kUnits), static_cast<float>(kUnits)); }

}  // namespace svg

using svg::State;
using svg::state;

void SVINTP() {
  State& s = state();
  const Operation op = decode(gkernel::PICBLK().op());
  switch (op.group) {
    case 4:
      switch (op.kind) {
        case 4: s.align = operand_real(1); break;
        case 6:
          s.marker_size = safe_real(operand_real(1) * svg::kUnits);
          if (s.marker_size < 0.5 * s.units_mm) s.marker_size = 3.0 * s.units_mm;
          break;
        case 7:
          s.wf = operand_real(1);
          s.hf = operand_real(2);
          break;
        case 8:
        case 9: s.transform.set_viewport_from_block(); break;
        case 10:
        case 11:
          s.transform.set_window_from_block();
          svg::compute_transform();
          break;
        default: break;
      }
      break;
    case 5: {
      if (!s.transform.computed) svg::compute_transform();
      s.cur_x = safe_real(s.transform.x(operand_real(1)));
      s.cur_y = safe_real(s.transform.y(operand_real(2)));
      if (op.kind <= 2) {
        if (s.fill == 0) s.pen = 2;
        s.pen_x = s.cur_x, s.pen_y = s.cur_y;
      } else if (op.kind == 3) {
        svg::draw();
      } else if (op.kind == 5) {
        s.a_x = s.cur_x, s.a_y = s.cur_y;
      } else if (op.kind == 9) {
        s.b_x = s.cur_x, s.b_y = s.cur_y;
      }
      break;
    }
    case 7:
      if (op.kind == 1) {
        double unused = 0.0;
        SVTEXT(op.param, unused);
      }
      break;
    case 8:
      switch (op.kind) {
        case 0: SVMARK(op.param); break;
        case 1: svg::line_type(op.param); break;
        case 2: svg::line_weight(op.param); break;
        case 4:
          if (op.param == 255) SVBDOC(255);
          else s.new_document = true;
          break;
        case 8:
        case 9: SVARCS(op.param); break;
        case 11: svg::fill_area(op.param); break;
        case 12: s.charset = std::clamp(op.param, 0, 11); break;
        case 13: s.font = op.param >= 0 && op.param <= 19 ? op.param : 0; break;
        default: break;
      }
      break;
    case 10: svg::group(op.rest); break;
    case 11:
      if (op.kind == 0) svg::colour_index(operand_int(1));
      else if (op.kind == 1) svg::colour_table();
      break;
    case 12:
      if (op.kind == 1) s.fill_high = gkernel::PICBLK().op() / 1024;
      else if (op.kind == 2) svg::width_factor(op.param);
      else if (op.kind == 3) svg::dash_scale(op.param);
      break;
    default: break;
  }
}

void SVPATH(int32_t close) {
  State& s = state();
  const bool fill = svg::within_fill(s);
  const bool dotted = s.type_cur == 2 && !fill;
  const int32_t w = s.line_cap != 0 ? 1 : std::max(trunc_int(s.width_cur), 1);
  if (s.n >= 1 && !fill && s.type_cur == 1 && s.n == 2 && (s.path_state == 0 || s.path_state == 2) &&
      s.px[0] == s.px[1] && s.py[0] == s.py[1]) {
    // A line of no length becomes a short horizontal line of the pen width.
    s.px[0] -= w / 2;
    s.px[1] = s.px[0] + w;
  }
  if (s.path_state == 0) {
    // The head; each attribute leaves its value open and the next one
    // begins with the closing double quote.
    SVPUTS("<path fill=\"none\" stroke=");
    if (std::fabs(s.width_cur - s.base_width) > 1e-6) {
      SVPUTC(s.colour_cur);
      SVPUTS(" stroke-width=\"");
      svg::put_width(s.width_cur);
    } else {
      svg::put_colour(s.colour_cur, false);
    }
    if (s.type_cur >= 3 && s.type_cur <= 5) {
      const int32_t d = trunc_int(s.dash_cur * s.dash_unit);
      svg::newline_past(60);
      SVPUTS("\" stroke-dasharray=\"");
      // Negative lengths would make the whole dash list invalid.
      auto put = [](int32_t v, bool more) {
        SVPUTI(std::max(v, 0));
        if (more) SVPUTS(",");
      };
      if (s.type_cur == 3) {
        put(w, true), put(d - w, false);
      } else if (s.type_cur == 4) {
        put(d, true), put(d, false);
      } else {
        put(d, true), put(d / 2 - w / 2, true), put(w, true), put(d / 2 - w + w / 2, false);
      }
    }
    if (s.line_cap != 0) {
      SVPUTS("\"");
      svg::newline_past(60);
      SVPUTS(s.line_cap == 1 ? " stroke-linecap=\"round" : " stroke-linecap=\"square");
    }
    SVPUTS("\"");
    svg::newline_past(60);
    if (s.line_join == 1) {
      SVPUTS(" stroke-linejoin=\"round\"");
    } else if (s.line_join == 2) {
      SVPUTS(" stroke-linejoin=\"bevel\"");
    } else if (std::fabs(s.miter - 4.0) > 1e-9) {
      SVPUTS(" stroke-miterlimit=\"");
      SVPUTR(s.miter, 2);
      SVPUTS("\"");
    }
    s.element_open = true;
  }
  if (s.n < 1) {
    if (close == 1) svg::close_open_element();
    return;
  }
  if (s.path_state == 0 || s.path_state == 10) {
    svg::newline_past(60);
    SVPUTS(" d=\"M");
    if (!dotted || s.n < 2) {
      SVPUTI(s.px[0], true);
      SVPUTI(svg::doc_y(s.py[0]));
    }
  } else if (s.path_state == 2) {
    svg::newline_past(60);
    if (s.open_path) {
      SVPUTS("M");
      SVPUTI(s.px[0], true);
      SVPUTI(svg::doc_y(s.py[0]));
    } else {
      SVPUTS("m");
      SVPUTI(int64_t{s.px[0]} - s.last_x, true);
      SVPUTI(int64_t{s.last_y} - s.py[0]);
    }
  }
  for (int32_t i = 1; i < s.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Differences in 64 bits: two far points may lie more than 2^31 apart.
    int64_t dx = int64_t{s.px[k]} - s.px[k - 1];
    const int64_t dy = int64_t{s.py[k]} - s.py[k - 1];
    if (dotted) {
      dx -= w / 2;
      if (i == 1 && (s.path_state == 0 || s.path_state == 10)) {
        SVPUTI(dx + s.px[0], true);
        SVPUTI(svg::doc_y(s.py[0]) - dy);
      } else {
        SVPUTS("m");
        SVPUTI(dx, true);
        SVPUTI(-dy);
      }
      SVPUTS("h");
      SVPUTI(w);
      s.px[k] += w - w / 2;
    } else if (dx == 0) {
      SVPUTS("v");
      SVPUTI(-dy);
    } else if (dy == 0) {
      SVPUTS("h");
      SVPUTI(dx);
    } else {
      SVPUTS("l");
      SVPUTI(dx, true);
      SVPUTI(-dy);
    }
    svg::newline_past(63);
  }
  s.element_points += s.n;
  s.last_x = s.px[static_cast<std::size_t>(s.n - 1)];
  s.last_y = s.py[static_cast<std::size_t>(s.n - 1)];
  s.n = 0;
  if (close == 1) {
    SVPUTS("\" />^");
    s.path_state = 0;
    s.element_points = 0;
    s.pen = 2;
    s.element_open = false;
    s.open_path = false;
  }
}

void SVMARK(int32_t marker) {
  State& s = state();
  const int32_t m = marker >= 0 && marker <= 8 ? marker : 0;
  SVFINI();
  const int32_t x = svg::round_unit(s.pen_x);
  const int32_t y = svg::doc_y(svg::round_unit(s.pen_y));
  if (m == 0) {
    SVPUTS("<circle cx=\"");
    SVPUTI(x);
    SVPUTS("\" cy=\"");
    SVPUTI(y);
    SVPUTS("\" r=\"");
    SVPUTR(s.units_mm, 1);
    SVPUTS("\" stroke=\"none\" fill=");
    SVPUTC(s.colour_cur);
    SVPUTS(" />^");
  } else {
    const double scale = s.marker_size / 4.0;
    SVPUTS("<g transform=\"translate(");
    SVPUTI(x);
    SVPUTS(",");
    SVPUTI(y);
    SVPUTS(") scale(");
    SVPUTR(scale, 1);
    SVPUTS(")\" >^<path fill=\"none\" stroke=");
    SVPUTC(s.colour_cur);
    SVPUTS(" stroke-width=\"");
    svg::put_width(scale > 0 ? s.base_width / scale : s.base_width);
    SVPUTS("\" d=\"");
    SVPUTS(svg::kMarkerShapes[m]);
    SVPUTS("\" />^</g>^");
  }
  s.pen = 2;
}

void SVARCS(int32_t direction) {
  State& s = state();
  const int32_t d = direction != 0 ? 1 : 0;
  if (s.pen == 1) {
    SVFINI();
    svg::set_point(0, s.pen_x, s.pen_y);
    s.n = 1;
    s.path_state = 0;
  } else if (s.pen == 2) {
    if (s.n >= 2 && !s.open_path) {
      SVPATH(0);
      s.path_state = 2;
    } else if (s.path_state == 1) {
      s.path_state = 2;
    }
    svg::set_point(0, s.pen_x, s.pen_y);
    s.n = 1;
  }
  SVPATH(0);
  const double vx = s.pen_x - s.b_x, vy = s.pen_y - s.b_y;
  int32_t ex = s.last_x, ey = s.last_y;
  if (std::fabs(vx) >= 1.0 || std::fabs(vy) >= 1.0) {
    const int32_t r = trunc_int(std::hypot(vx, vy) + 0.5);
    const double a1 = svg::degrees(vx, vy);
    bool large = false, split = false;
    if (std::fabs(s.a_x - s.pen_x) <= 2.0 && std::fabs(s.a_y - s.pen_y) <= 2.0) {
      large = true;
      split = true;
    } else {
      double a2 = svg::degrees(s.a_x - s.b_x, s.a_y - s.b_y);
      if (d != 0 && a2 > a1) a2 -= 360.0;
      if (d == 0 && a2 < a1) a2 += 360.0;
      const double span = std::fabs(a2 - a1);
      if (span > 181.0) large = true;
      else if (span >= 179.0) split = true;
    }
    ex = svg::round_unit(s.a_x);
    ey = svg::round_unit(s.a_y);
    svg::newline_past(60);
    auto head = [&] {
      SVPUTS(" A");
      SVPUTI(r, true);
      SVPUTI(r, true);
      SVPUTR(a1, 1);
      SVPUTS(" ");
    };
    head();
    if (split) {
      const double mx = d == 0 ? s.b_x - vy : s.b_x + vy;
      const double my = d == 0 ? s.b_y + vx : s.b_y - vx;
      SVPUTS("0 ");
      SVPUTI(d, true);
      SVPUTI(svg::round_unit(mx), true);
      SVPUTI(svg::doc_y(svg::round_unit(my)));
      SVPUTS("A");
      SVPUTI(r, true);
      SVPUTI(r, true);
      SVPUTR(a1, 1);
      SVPUTS(" ");
    }
    SVPUTI(large ? 1 : 0, true);
    SVPUTI(d, true);
    SVPUTI(ex, true);
    SVPUTI(svg::doc_y(ey));
  }
  s.px[0] = ex, s.py[0] = ey;
  s.last_x = ex, s.last_y = ey;
  s.n = 1;
  s.path_state = 1;
  s.pen_x = s.a_x, s.pen_y = s.a_y;
  s.pen = 0;
  s.open_path = true;
  s.element_open = true;
}

}  // namespace gdrivers
