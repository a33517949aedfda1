// PostScript driver: the picture code as paths, attributes, markers, arcs,
// fill areas and the colour table.

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/drivers/postscript/postscript.h"
#include "graphics/drivers/postscript/state.h"

namespace gdrivers {

using postscript::finish_pending;
using postscript::PathPoint;
using postscript::State;
using postscript::state;

// Turns picture code operations into PostScript paths, attributes, markers, arcs and filled areas.
// PSBODY decodes each operation and passes it to a handler, and the handlers share the single
// State returned by state(). Lines and area boundaries gather as points in a path buffer of 100,
// which PSPATH writes out when it is full or a new line begins. Attributes are held as a requested
// and a current value and are written when the two differ, with finish_pending called first. The
// pen, arc_open, path_kind and path_total fields carry over between operations and decide whether
// the next piece starts a path or continues one. Drawn points also widen the bounding box kept
// here.
void postscript::extend(double x, double y) {
  State& s = state();
  s.x_min = std::min(s.x_min, x);
  s.x_max = std::max(s.x_max, x);
  s.y_min = std::min(s.y_min, y);
  s.y_max = std::max(s.y_max, y);
}

namespace {

using postscript::extend;

// Rounds to the nearest tenth, halves upwards: 12.25 gives floor(123.0) / 10 = 12.3. Path points
// are stored this way because PSPATH writes differences with one decimal; between rounded points
// these add up without drift.
double tenths(double v) { return std::floor(10.0 * safe_real(v) + 0.5) / 10.0; }

// Has no bounds check of its own: draw empties the 100-point buffer before it calls this with
// path_n at 100.
void append(const PathPoint& p) {
  State& s = state();
  s.path[static_cast<std::size_t>(s.path_n++)] = {tenths(p.x), tenths(p.y)};
}

void write_colour() {
  State& s = state();
  finish_pending();
  // The current value keeps the request as given, while the table index below is clamped to 0 to
  // 255.
  s.colour_cur = s.colour_req;
  const auto i = static_cast<std::size_t>(std::clamp(s.colour_req, 0, 255));
  if (s.colour) {
    PSREAL(s.red[i] / 255.0, 2);
    PSREAL(s.green[i] / 255.0, 2);
    PSREAL(s.blue[i] / 255.0, 2);
    PSSTR("RGB^");
  } else {
    // The table holds grey as 30 r + 59 g + 11 b, so white is 100 * 255 = 25500 and is written as
    // 1.
    PSREAL(s.grey[i] / 25500.0, 3);
    PSSTR("Gv^");
  }
}

void write_line_type() {
  State& s = state();
  finish_pending();
  // Line type 2 is drawn with cap 1. Unless that is the set cap already, entering the type writes
  // 1 and leaving it writes the set cap back.
  if (s.line_cap != 1) {
    if (s.type_cur == 2 && s.type_req != 2) {
      PSCHAR('0' + s.line_cap);
      PSSTR(" SlC^");
    } else if (s.type_req == 2 && s.type_cur != 2) {
      PSSTR("1 SlC^");
    }
  }
  if (s.type_req < 3) {
    if (s.type_cur >= 3) PSSTR("Lt1^");
  } else {
    // Type 6 is written as type 4 with half the dash unit: at dash factor 1 it gives "4 15 Ldef",
    // where type 4 gives "4 30 Ldef".
    const bool six = s.type_req == 6;
    PSINT(six ? 4 : s.type_req);
    PSINT(std::lround(safe_real(s.dash_req * (six ? 15.0 : 30.0))));
    PSSTR("Ldef^");
  }
  // Updated last, since the cap and "Lt1" decisions above compare the old type with the new one.
  s.type_cur = s.type_req;
  s.dash_cur = s.dash_req;
}

void write_width() {
  State& s = state();
  finish_pending();
  s.width_cur = s.width_req;
  PSREAL(s.width_req, 2);
  PSSTR("SlW^");
}

// The attribute to write: the colour, the line type with its cap and
// dashes, or the line width.
enum class Attribute { kColour, kLineType, kWidth };

// Writes the requested attribute and makes it the current one.
void PSATTR(Attribute what) {
  switch (what) {
    case Attribute::kColour: return write_colour();
    case Attribute::kLineType: return write_line_type();
    case Attribute::kWidth: return write_width();
  }
}

// Puts the requests back to their defaults and writes just those that differ from what is current,
// so a picture that follows one with default attributes writes none of them.
void begin_picture() {
  State& s = state();
  if (!s.transform.computed) s.transform.compute(s.k, s.k);
  s.type_req = 1;
  s.width_req = s.nominal_width;
  s.dash_req = 1.0f;
  s.colour_req = 1;
  if (s.colour_req != s.colour_cur) PSATTR(Attribute::kColour);
  if (s.type_req != s.type_cur) PSATTR(Attribute::kLineType);
  if (s.width_req != s.width_cur) PSATTR(Attribute::kWidth);
  s.path_kind = -1;
  s.path_total = 0;
}

void move(const PathPoint& p) {
  State& s = state();
  s.last = p;
  // A nonzero pen makes the next draw start a new line at s.last. Inside an area the pen is left
  // alone.
  if (s.fill_mode == 0) s.pen = 2;
  extend(p.x, p.y);
}

void draw(const PathPoint& p) {
  State& s = state();
  extend(p.x, p.y);
  if (s.fill_mode > 0) {
    // A full buffer is written with flag 0, which leaves the path open. Its last point becomes the
    // first of the next piece, so that the next differences start from the joint, and kind 11
    // marks a piece that writes no start point.
    if (s.path_n == 100) {
      const PathPoint keep = s.path[99];
      PSPATH(0);
      s.path[0] = keep;
      s.path_n = 1;
      s.path_kind = 11;
    }
    append(p);
    s.last = p;
    // Pattern fills need the extent of the boundary for their tiling; solid fill, mode 1, does
    // not. The extent uses the rounded points, as they are written.
    if (s.fill_mode > 1) {
      const PathPoint& r = s.path[static_cast<std::size_t>(s.path_n - 1)];
      s.poly_x_min = std::min(s.poly_x_min, r.x);
      s.poly_x_max = std::max(s.poly_x_max, r.x);
      s.poly_y_min = std::min(s.poly_y_min, r.y);
      s.poly_y_max = std::max(s.poly_y_max, r.y);
    }
    return;
  }
  if (s.pen != 0) {
    int32_t next = 0;
    // The previous line is still in the buffer. It is stroked if more than 500 points were written
    // before it since the last stroke, or if the type is 2. Otherwise the path stays open and the
    // new line starts relative to the old end, as kind 2.
    if (s.path_n >= 2) {
      const bool stroke = s.path_total > 500 || s.type_cur == 2;
      next = stroke ? 0 : 2;
      PSPATH(stroke ? 1 : 0);
    } else if (s.arc_open) {
      PSSTR("QlE^");
      s.arc_open = false;
    } else if (s.pixel_open) {
      PSSTR("PxE^");
      s.pixel_open = false;
    }
    // Must follow PSPATH, which sets path_kind to -1 when it strokes.
    s.path_kind = next;
    s.path_n = 0;
    append(s.last);
  } else if (s.arc_open) {
    // The pen is still down after an arc, so the line goes on from the arc's end. Kind 1 writes no
    // start point, and the end is stored as the first point for the differences.
    s.arc_open = false;
    s.path_kind = 1;
    s.path_n = 0;
    append(s.last);
  } else if (s.path_n == 100) {
    // The joint is repeated in the next piece: 250 points go out as 99, 99 and 51 segments. Pieces
    // extend one path until more than 500 points were written before the current one; that piece
    // is then stroked and the next begins with its own start point, kind 0.
    const PathPoint keep = s.path[99];
    const bool go_on = s.path_total < 501 && s.type_cur != 2;
    PSPATH(go_on ? 0 : 1);
    s.path_kind = go_on ? 1 : 0;
    s.path[0] = keep;
    s.path_n = 1;
  }
  append(p);
  s.pen = 0;
  s.last = p;
}

// Built-in pattern of colour output: the index of one colour component.
int32_t component_pattern(int32_t s_pattern, bool fg, bool bg) {
  if (fg && bg) return 25;
  if (!fg && !bg) return 24;
  if (bg) return s_pattern;
  return s_pattern > 11 ? s_pattern - 12 : s_pattern + 12;
}

// Writes the last piece of the boundary, then the tiling that covers its extent. PSFILL admits
// modes 1, 3 to 7 and 128 upwards, so the user pattern index stays within 0 to 4.
void write_area() {
  State& s = state();
  if (s.fill_mode == 1) {
    PSPATH(1);
    return;
  }
  PSPATH(0);
  PSSTR("ClP ");
  const double r = s.pixel;
  if (s.fill_mode <= 7) {
    // User pattern: cells of nx by ny dots, rows counted down from the top.
    const State::UserPattern& u = s.user[static_cast<std::size_t>(s.fill_mode - 3)];
    const double w = u.nx * r, h = u.ny * r;
    // The origin is a multiple of the cell size, so areas with the same pattern share one grid.
    // With cells of 4 units, a left edge of 231.3 gives 4 * 58 = 232 and a top of 462.6 gives 4 *
    // 117 = 468.
    const double x0 = w * std::lround(safe_real(s.poly_x_min / w));
    const double y0 = h * std::lround(safe_real(s.poly_y_max / h + 1.0));
    PSINT(static_cast<int64_t>(safe_real((s.poly_x_max + 1.0 - x0) / w)) + 1);
    PSREAL(x0, 1);
    PSREAL(y0, 1);
    PSINT(s.fill_mode - 3);
    PSINT(u.nx);
    // Rows are counted in dots, not in cells: from 468 down to 231.3 in dots of 2 units is 118 + 1
    // = 119.
    PSINT(static_cast<int64_t>(safe_real((y0 - s.poly_y_min) / r)) + 1);
    PSSTR("Fudf^");
    return;
  }
  // Built-in patterns have cells of 8 by 8 dots, and their rows are counted from the lower edge.
  // Columns are counted in cells, rows in dots.
  const double cell = 8.0 * r;
  const double x0 = cell * std::lround(safe_real(s.poly_x_min / cell));
  const auto columns = static_cast<int64_t>(safe_real((s.poly_x_max + 1.0 - x0) / cell)) + 1;
  const double y0 = cell * std::lround(safe_real(s.poly_y_min / cell));
  const auto rows = static_cast<int64_t>(safe_real((s.poly_y_max + 1.0 - y0) / r)) + 1;
  PSINT(columns);
  PSREAL(x0, 1);
  PSREAL(y0, 1);
  const int32_t b = s.fill_mode - 128;
  if (s.colour) {
    static constexpr bool kHas[8][3] = {{true, true, true}, {false, false, false}, {true, false, false},
                                        {false, true, false}, {false, false, true}, {false, true, true},
                                        {true, false, true}, {true, true, false}};
    // Each colour pair has 24 patterns. The loop finds pair k among the pairs with fg > bg,
    // numbered 1 to 28. Fill 152 gives b = 24, so pattern 0 and k = 2, which is fg 2 over bg 0;
    // the components are then 25, 0 and 0.
    const int32_t pattern = b % 24, k = b / 24 + 1;
    int32_t fg = 1, bg = 0;
    for (int32_t i = 1; i <= 7; ++i)
      for (int32_t j = 0; j < i; ++j)
        if (i * (i - 1) / 2 + j + 1 == k) fg = i, bg = j;
    for (int c = 0; c < 3; ++c) PSINT(component_pattern(pattern, kHas[fg][c], kHas[bg][c]));
  } else {
    PSINT(b);
  }
  PSINT(rows);
  PSSTR("Fpdf^");
}

}  // namespace

// Writes the buffered points as relative segments and empties the buffer. Flag 1 ends the path,
// flag 0 leaves it open for another piece. Kind 0 starts a line at an absolute point, 1 continues
// one, 2 starts one relative to the previous end; 10 and 11 start and continue an area. Fewer than
// two points leave everything as it was.
void PSPATH(int32_t flag) {
  State& s = state();
  const int32_t n = s.path_n;
  if (n < 2) return;
  std::array<PathPoint, 100>& p = s.path;
  // A lone segment shorter than the line width is lengthened to that width when the cap is 0.
  // Coinciding ends become a horizontal dash: width 3 at x = 100 runs from 98.5 to 101.5. Others
  // grow equally at both ends, so length 2 at width 4 gains 1 on each side. Treating coinciding
  // ends first also keeps len from being zero in the divisions.
  if (s.type_cur == 1 && n == 2 && s.line_cap == 0 && (s.path_kind == 0 || s.path_kind == 2)) {
    const double dx = p[1].x - p[0].x, dy = p[1].y - p[0].y, w = s.width_cur;
    if (std::fabs(dx) < 0.09 && std::fabs(dy) < 0.09) {
      p[0].x = tenths(p[0].x - w / 2);
      p[1] = {tenths(p[0].x + w), p[0].y};
    } else {
      const double len = std::sqrt(dx * dx + dy * dy);
      if (len < w) {
        const double half = tenths((w - len) / 2);
        p[0] = {tenths(p[0].x - dx / len * half), tenths(p[0].y - dy / len * half)};
        p[1] = {tenths(p[1].x + dx / len * half), tenths(p[1].y + dy / len * half)};
      }
    }
  }
  if (s.path_kind == 0 || s.path_kind == 10) {
    PSREAL(p[0].x, 1);
    PSREAL(p[0].y, 1);
    PSSTR("QlS^");
  }
  if (s.type_cur != 2) {
    PSCHAR('0' + flag);
    PSCHAR(' ');
  }
  // The segments go out last first, because PostScript operands form a stack: the first segment
  // then lies nearest the top, under the count.
  for (int32_t i = n - 1; i >= 1; --i) {
    PSREAL(p[static_cast<std::size_t>(i)].x - p[static_cast<std::size_t>(i - 1)].x, 1);
    PSREAL(p[static_cast<std::size_t>(i)].y - p[static_cast<std::size_t>(i - 1)].y, 1);
    PSNEWL(63);
  }
  PSINT(n - 1);
  if (s.path_kind == 2) {
    PSNEWL(60);
    PSREAL(p[0].x - s.previous_end.x, 1);
    PSREAL(p[0].y - s.previous_end.y, 1);
    PSSTR("QlR^");
  } else if (s.path_kind == 0 || s.path_kind == 1) {
    PSSTR(s.type_cur == 2 ? "Ql2^" : "QlV^");
  } else if (s.path_kind == 10 || s.path_kind == 11) {
    PSSTR("QlP^");
  }
  // Taken after any lengthening above, so a following kind 2 line measures its offset from the
  // point really written.
  s.previous_end = p[static_cast<std::size_t>(n - 1)];
  s.path_total += n;
  s.path_n = 0;
  if (flag == 1) {
    s.path_kind = -1;
    s.path_total = 0;
    s.pen = 2;
  }
}

void PSMARK(int32_t type) {
  State& s = state();
  finish_pending();
  PSCHAR('0' + (type < 0 || type > 8 ? 0 : type));
  PSCHAR(' ');
  PSREAL(s.marker, 1);
  PSREAL(s.last.x, 1);
  PSREAL(s.last.y, 1);
  PSSTR("Mark^");
  // The next draw starts a fresh line from s.last instead of continuing across the marker.
  s.pen = 2;
}

// Draws from s.last to s.end around s.reference, which earlier moves and point operations have
// set. new_path is 0 when the pen is down and the arc joins the open line or arc, and 1 when it
// starts its own path.
void PSARC(int32_t direction) {
  State& s = state();
  int32_t new_path = 1;
  if (s.path_n >= 2) {
    const bool lifted = s.pen != 0;
    PSPATH(lifted ? 1 : 0);
    new_path = lifted ? 1 : 0;
  } else if (s.arc_open) {
    if (s.pen != 0) {
      PSSTR("QlE^");
      new_path = 1;
    } else {
      new_path = 0;
    }
  } else if (s.pixel_open) {
    PSSTR("PxE^");
    s.pixel_open = false;
  }
  const PathPoint c = s.reference, st = s.last, e = s.end;
  if (std::fabs(st.x - c.x) >= 1 || std::fabs(st.y - c.y) >= 1) {
    const double r = std::hypot(st.x - c.x, st.y - c.y);
    // Angles are in degrees from 0 up to 359.995; anything above that wraps to 0.
    auto angle = [&](const PathPoint& p) {
      double a = std::atan2(p.y - c.y, p.x - c.x) * 180.0 / M_PI;
      if (a < 0) a += 360.0;
      if (a > 359.995) a = 0.0;
      return a;
    };
    const double a0 = angle(st);
    // Ends within 2 units of each other on both axes mean a full circle, written as a0 to a0 +
    // 360.
    const bool full = std::fabs(e.x - st.x) < 2 && std::fabs(e.y - st.y) < 2;
    const double a1 = full ? a0 + 360.0 : angle(e);
    PSREAL(c.x, 1);
    PSREAL(c.y, 1);
    PSREAL(r, 1);
    PSREAL(a0, 1);
    PSREAL(a1, 1);
    PSCHAR('0' + std::clamp(direction, 0, 9));
    PSCHAR(' ');
    PSCHAR('0' + new_path);
    PSSTR(" GcA^");
    if (full) {
      extend(c.x - r, c.y - r);
      extend(c.x + r, c.y + r);
    } else {
      extend(st.x, st.y);
      extend(e.x, e.y);
      // Besides its ends, an arc reaches its extremes where it crosses an axis direction. The end
      // is raised by 360 if it lies before the start, hence eight quarter turns: from 300 to 30
      // becomes 300 to 390, and q = 4 at 360 adds the rightmost point.
      double to = a1 < a0 ? a1 + 360.0 : a1;
      for (int q = 0; q < 8; ++q) {
        const double axis = 90.0 * q;
        if (axis > a0 && axis < to) {
          const int dir = q % 4;
          extend(c.x + (dir == 0 ? r : dir == 2 ? -r : 0), c.y + (dir == 1 ? r : dir == 3 ? -r : 0));
        }
      }
    }
  }
  s.last = e;
  s.pen = 0;
  s.arc_open = true;
}

// Opens an area, or closes the open one whatever p is. On closing, a boundary of fewer than three
// points is dropped unless earlier pieces of it were already written, which kind 11 shows.
void PSFILL(int32_t p) {
  State& s = state();
  if (s.fill_mode > 0) {
    if (s.path_n > 2 || s.path_kind == 11) write_area();
    s.pen = 2;
    s.fill_mode = 0;
    s.path_n = 0;
    return;
  }
  if (p <= 0) return;
  if (p == 1) {
    s.fill_mode = 1;
  } else if (p >= 128) {
    // The bank extends the pattern number by steps of 128. Colour output accepts 28 pairs * 24 =
    // 672 patterns and grey output 24; numbers outside become 0, hollow. Bank 1 with p = 130 gives
    // mode 258, number 131.
    const int64_t b = static_cast<int64_t>(p) + 128LL * s.bank;
    s.fill_mode = b - 127 <= (s.colour ? 672 : 24) && b - 127 >= 1 ? static_cast<int32_t>(b) : 0;
  } else if (p >= 3 && p <= 7) {
    // A user pattern never defined has no cells: its boundary is drawn.
    s.fill_mode = s.user[static_cast<std::size_t>(p - 3)].nx > 0 ? p : 0;
  } else {
    s.fill_mode = 0;  // hollow: the boundary as ordinary lines
  }
  if (s.fill_mode > 0) {
    finish_pending();
    s.path_kind = 10;
    // The definition is written at first use, before boundary points are collected, and the flag
    // spares later areas from repeating it.
    if (s.fill_mode >= 3 && s.fill_mode <= 7 && !s.pattern_defined[static_cast<std::size_t>(s.fill_mode - 3)]) {
      PSPATN(-1, s.fill_mode - 2, nullptr, 0);
      s.pattern_defined[static_cast<std::size_t>(s.fill_mode - 3)] = true;
    }
    s.path_n = 0;
    // An inverted extent, so that the drawn points replace both limits.
    s.poly_x_min = s.poly_y_min = 10.0 * s.k;
    s.poly_x_max = s.poly_y_max = 0.0;
  }
}

void PSCTAB() {
  State& s = state();
  const int32_t first = operand_int(1);
  if (first >= 256 || first < 0) return;
  // The block holds the operation word, the first index and then three values per entry: length 8
  // gives (8 - 2) / 3 = 2 entries. With none, last is first - 1 and neither the loop nor the test
  // after it applies.
  const int32_t m = std::max<int32_t>((block_length() - 2) / 3, 0);
  const int32_t last = std::min(first + m - 1, 255);
  for (int32_t i = first; i <= last; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int32_t base = 2 + 3 * (i - first);
    s.red[k] = std::clamp(operand_int(base), 0, 255);
    s.green[k] = std::clamp(operand_int(base + 1), 0, 255);
    s.blue[k] = std::clamp(operand_int(base + 2), 0, 255);
    s.grey[k] = 30 * s.red[k] + 59 * s.green[k] + 11 * s.blue[k];
  }
  // Redefining the colour in use would otherwise go unnoticed, as its index does not change. The
  // colour is therefore marked unknown and written again.
  if (s.colour_cur >= first && s.colour_cur <= last) {
    s.colour_cur = -1;
    finish_pending();
    PSATTR(Attribute::kColour);
    PSFLSH();
  }
  // PSFILL then writes user pattern definitions again at their next use.
  s.pattern_defined.fill(false);
}

void PSBODY() {
  State& s = state();
  const int32_t word = gkernel::PICBLK().op();
  const Operation op = decode(word);
  auto point = [&] { return PathPoint{s.transform.x(operand_real(1)), s.transform.y(operand_real(2))}; };
  switch (op.group) {
    case 4:
      if (op.kind == 4) {
        s.justification = operand_real(1);
      } else if (op.kind == 7) {
        s.proportion[0] = operand_real(1);
        s.proportion[1] = operand_real(2);
      } else if (op.kind == 6) {
        s.marker = 0.5f * operand_real(1) * s.k;
        // The negated comparison also catches a NaN, which then takes the default size.
        if (!(s.marker >= 3.0f) || s.marker > 1.0e7f) s.marker = 14.7f;
      } else if (op.kind == 8 || op.kind == 9) {
        s.transform.set_viewport_from_block();
      } else if (op.kind == 10 || op.kind == 11) {
        s.transform.set_window_from_block();
        s.transform.compute(s.k, s.k);
      }
      break;
    case 5:
      // Points can arrive before any window operation has computed the transform.
      if (!s.transform.computed) s.transform.compute(s.k, s.k);
      if (op.kind <= 2) move(point());
      else if (op.kind == 3) draw(point());
      else if (op.kind == 5) s.end = point();
      else if (op.kind == 9) s.reference = point();
      break;
    case 7:
      if (op.kind == 1) PSTEXT(op.param);
      break;
    case 8:
      switch (op.kind) {
        case 0: PSMARK(op.param); break;
        case 12: s.precision = std::clamp(op.param, 0, 11); break;
        case 13: s.font = op.param >= 0 && op.param <= 19 ? op.param : 0; break;
        case 1:
          s.type_req = op.param > 9 || op.param < 0 ? 1 : op.param;
          if (s.type_req != s.type_cur) PSATTR(Attribute::kLineType);
          break;
        case 2: {
          // Below 128 the width is a fraction of the nominal one, so 64 is half. From 128 it rises
          // evenly from nominal to 12 at 255.
          const float w = op.param < 128 ? std::max(s.nominal_width * static_cast<float>(op.param) / 128.0f, 0.01f)
                                         : s.nominal_width + static_cast<float>(op.param - 128) *
                                                                 (12.0f - s.nominal_width) / 127.0f;
          s.width_req = std::isfinite(w) ? std::min(w, 1000.0f) : s.nominal_width;
          // A change of 0.1 or less is not written, and width_cur keeps the width the file has.
          if (std::fabs(s.width_req - s.width_cur) > 0.1f) PSATTR(Attribute::kWidth);
          break;
        }
        case 4: PSPAGE(op.param); break;
        case 8:
        case 9: PSARC(op.param); break;
        case 11: PSFILL(op.param); break;
        default: break;
      }
      break;
    case 10:
      // Only the bare word 10 ends a picture; other words of this group begin one.
      if (word == 10) {
        finish_pending();
        PSFLSH();
      } else {
        begin_picture();
      }
      break;
    case 11:
      if (op.kind == 0) {
        const int32_t i = operand_int(1);
        s.colour_req = i > 255 || i < 0 ? 1 : i;
        if (s.colour_req != s.colour_cur) PSATTR(Attribute::kColour);
      } else if (op.kind == 1) {
        PSCTAB();
      } else if (op.kind == 2) {
        PSUPAT();
      } else if (op.kind == 4) {
        PSIMAG();
      } else if (op.kind == 5) {
        PSIEND();
      } else if (op.kind == 6) {
        // Three words are not data: the operation word and the operands x and y. A shorter block
        // gives an empty row.
        std::vector<int32_t> values(static_cast<std::size_t>(std::max(block_length() - 3, 0)));
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = operand_int(static_cast<int32_t>(i) + 3);
        const int32_t x = operand_int(1);
        // A negative x outside an image lies off the page; it never asks
        // for a pattern definition.
        if (s.image_open || x >= 0)
          PSPATN(std::max(x, 0), operand_int(2), values.data(), static_cast<int32_t>(values.size()));
      }
      break;
    case 12:
      if (op.kind == 1) {
        s.bank = word >> 10;
      } else if (op.kind == 2) {
        s.width_req = op.param == 0 ? 0.01f : std::clamp(s.nominal_width * static_cast<float>(op.param) / 10.0f, 0.01f, 1000.0f);
        if (s.width_req != s.width_cur) PSATTR(Attribute::kWidth);
      } else if (op.kind == 3) {
        // The parameter counts tenths, so 15 is a factor of 1.5. With type 1 or 2 it is just
        // remembered, and write_line_type uses it when a dashed type is next written.
        s.dash_req = op.param <= 0 ? 1.0f : std::min(static_cast<float>(op.param) / 10.0f, 1000.0f);
        if (s.type_req > 2 && s.dash_req != s.dash_cur) PSATTR(Attribute::kLineType);
      }
      break;
    default:
      break;
  }
}

}  // namespace gdrivers
