// Device code 13: picture code reduced to the pen instructions of the
// neutral plot file. Dashes, markers and characters are drawn here in
// software; fills, colour tables, line widths and arcs are not drawn.

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/drivers/frame/frame.h"
#include "graphics/drivers/neutral/neutral.h"

namespace gdrivers {

namespace {

constexpr float kUnit = 80.0f;  // centimetres per normalised device unit
constexpr int32_t kMaxDashPieces = 20000;

struct Point {
  float x = 0.0f, y = 0.0f;
};

struct NeutralState {
  Transform transform;
  float x_limit = 2.0f * kUnit;
  Point c, a, b, p;
  int32_t pending_move = 0;  // 0 none, 1 after text, 2 after a move, marker or arc
  int32_t line_type = 1;
  float dash_unit = 1.0f;
  int32_t pattern_type = -1;  // line type of the dash pattern in progress
  int32_t element = 0;
  float left = 0.0f;
  int32_t pen = -1;
  bool attributes_pending = true;
  bool pen_change_pending = true;
  bool frame_pending = false;
  float marker_half = 0.1f;
  float proportion[2] = {0.7f, 0.5f};
  int32_t national_set = 2;
  int32_t pending_status = 0;
  bool opened = false;
  GlyphStartFn glyph_start = nullptr;
  StrokeByteFn stroke_byte = nullptr;
};

NeutralState& st() {
  static NeutralState s;
  return s;
}

struct DashElement {
  float length;
  int32_t code;
};
constexpr std::array<DashElement, 2> kDotted = {{{0.02f, 2}, {0.25f, 3}}};
constexpr std::array<DashElement, 2> kDashed = {{{0.25f, 2}, {0.25f, 3}}};
constexpr std::array<DashElement, 4> kDashDot = {{{0.25f, 2}, {0.125f, 3}, {0.0f, 2}, {0.125f, 3}}};

std::span<const DashElement> dash_pattern(int32_t line_type) {
  switch (line_type) {
    case 3: return kDotted;
    case 4: return kDashed;
    default: return kDashDot;
  }
}

void put(float x, float y, int32_t code) {
  NPPLOT(std::max(x, 0.0f), std::min(std::max(y, 0.0f), 80.0f), code);
}

void initialise() {
  NeutralState& s = st();
  const GlyphStartFn g = s.glyph_start;
  const StrokeByteFn b = s.stroke_byte;
  const bool opened = s.opened;
  s = NeutralState{};
  s.glyph_start = g;
  s.stroke_byte = b;
  s.opened = opened;
}

void compute_transform() {
  NeutralState& s = st();
  s.transform.compute(kUnit, kUnit);
  s.x_limit = std::max((s.transform.viewport[0] + 2.0f * s.transform.viewport[1]) * kUnit, 2.0f * kUnit);
  if (!std::isfinite(s.x_limit)) s.x_limit = 2.0f * kUnit;
}

void marker(int32_t shape) {
  NeutralState& s = st();
  const float h = s.marker_half;
  const float g = h / 2.0f;
  for_each_marker_stroke(shape, [&](int32_t column, int32_t row, int32_t pen) {
    put(static_cast<float>(column) * g + s.c.x - h, static_cast<float>(row) * g + s.c.y - h, 3 - pen);
  });
  s.pending_move = 2;
}

void text(int32_t count) {
  NeutralState& s = st();
  const int32_t room = 2 * (block_length() - 1);
  const int32_t n = std::clamp(count, 0, std::max(room, 0));
  const float bx = s.a.x - s.c.x, by = s.a.y - s.c.y;
  const float ux = s.b.x - s.c.x, uy = s.b.y - s.c.y;
  const float l = std::sqrt(bx * bx + by * by);
  if (l >= 0.01f && n > 0 && std::isfinite(l)) {
    const float sine = by / l, cosine = bx / l;
    const float cross = bx * uy - by * ux;
    if (std::fabs(cross) >= 0.0001f) {
      const float height = cross / l * s.proportion[1];
      const float width = l / static_cast<float>(n) * s.proportion[0];
      const float slant = (bx * ux + by * uy) / cross;
      const float step_x = bx / static_cast<float>(n), step_y = by / static_cast<float>(n);
      for (int32_t k = 0; k < n; ++k) {
        const int32_t word = operand_int(1 + k / 2);
        const int32_t code = k % 2 == 0 ? (word >> 8) & 255 : word & 255;
        const float origin[2] = {s.c.x, s.c.y};
        NPCHAR(code, origin, width, height, sine, cosine, slant);
        s.c.x += step_x;
        s.c.y += step_y;
      }
    }
  }
  s.c = s.a;
  s.pending_move = 1;
}

void point(const Operation& op) {
  NeutralState& s = st();
  if (op.kind > 11) return;
  s.p = {s.transform.x(operand_real(1)), s.transform.y(operand_real(2))};
  if (op.kind >= 8) {
    s.b = s.p;
  } else if (op.kind >= 4) {
    s.a = s.p;
  } else {
    NPLINE((op.kind >> 1) & 1);
    s.c = s.p;
  }
}

void set_pen(int32_t pen) {
  NeutralState& s = st();
  if (pen == s.pen) return;
  s.pen = pen;
  s.pen_change_pending = true;
  s.attributes_pending = true;
}

void block() {
  NeutralState& s = st();
  gkernel::PictureCodeArea& area = gkernel::PICBLK();
  if (area.op() == 0) return;
  const Operation op = decode(area.op());
  switch (op.group) {
    case 4:
      if (op.kind == 6) {
        s.marker_half = operand_real(1) * 0.5f * kUnit;
        if (s.marker_half <= 0.00001f) s.marker_half = 0.1f;
      } else if (op.kind == 7) {
        s.proportion[0] = operand_real(1);
        s.proportion[1] = operand_real(2);
      } else if (op.kind == 8 || op.kind == 9) {
        s.transform.set_viewport_from_block();
      } else if (op.kind == 10 || op.kind == 11) {
        s.transform.set_window_from_block();
        compute_transform();
      }
      break;
    case 5:
      point(op);
      break;
    case 7:
      if (op.kind == 1) text(op.param);
      break;
    case 8:
      switch (op.kind) {
        case 0: marker(op.param); break;
        case 1: s.line_type = op.param; break;
        case 4:
          if (op.param != 255) s.frame_pending = s.attributes_pending = true;
          break;
        case 8:
        case 9:
          s.c = s.a;
          s.pending_move = 2;
          break;
        case 12: s.national_set = op.param; break;
        default: break;
      }
      break;
    case 10:
      if (op.rest >= 1) {
        if (!s.transform.computed) compute_transform();
        s.line_type = 1;
        set_pen(1);
      }
      break;
    case 11:
      if (op.kind == 0) {
        const int32_t i = operand_int(1);
        set_pen(i >= 0 && i <= 7 ? i : 1);
      }
      break;
    default:
      break;
  }
  if (neutral_write_failed()) {
    s.pending_status = kStatusFailed;
    area.answer() = kReplyFailed;
  }
}

void request() {
  NeutralState& s = st();
  switch (request_number()) {
    case 0: {
      int32_t unit = std::max(option(1) <= 0 ? 1 : option(1), status_word() & 127);
      if (unit == 1) unit = 13;
      NPOPEN(0.0f, 0, unit);
      s.opened = true;
      open_result(1) = 0;
      open_result(2) = 0;
      open_result(3) = 1;
      s.national_set = argument(2) & 255;
      s.pending_status = neutral_write_failed() ? kStatusFailed : 0;
      break;
    }
    case 1: {
      std::array<int32_t, 24> ints{};
      ints[12] = 33;
      ints[13] = 1;
      ints[15] = 1;
      ints[17] = 7;
      static constexpr std::array<float, 6> reals = {45.0f, 1.0f, 10000.0f, kUnit / 100.0f, 0.0000625f, 1.0f};
      reply_capabilities(ints, reals);
      break;
    }
    case 3:
      answer_status(s.pending_status);
      break;
    case 7:
      // Flush: the pictures so far are put on disk as a finished file.
      if (s.opened) NPSHOW();
      if (neutral_write_failed()) s.pending_status = kStatusFailed;
      break;
    case 9:
      if (escape_number() == 913 && argument(3) > 0) {
        const float v = gkernel::PICBLK().real(1);
        // A dash unit that is not a positive finite length would never end
        // a dash: keep the last one; a tiny one is held to 0.01.
        if (std::isfinite(v) && v > 0.0f) s.dash_unit = std::min(std::max(v, 0.01f), 10000.0f);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void NPLINE(int32_t pen_flag) {
  NeutralState& s = st();
  if (s.attributes_pending) {
    s.attributes_pending = false;
    if (s.frame_pending) {
      s.frame_pending = false;
      NPFRAM();
    }
    if (s.pen_change_pending) {
      s.pen_change_pending = false;
      NPPEN(s.pen);
    }
  }
  s.p.x = std::min(s.p.x, s.x_limit);
  if (pen_flag == 0) {
    s.pattern_type = -1;
    s.pending_move = 2;
    return;
  }
  if (s.line_type == 2) {
    put(s.p.x, s.p.y, 3);
    put(s.p.x, s.p.y, 2);
    s.pending_move = 0;
    return;
  }
  if (s.pending_move != 0) put(s.c.x, s.c.y, 3);
  if (s.line_type < 3 || s.line_type > 5) {
    put(s.p.x, s.p.y, 2);
    s.pending_move = 0;
    s.pattern_type = s.line_type;
    return;
  }
  const float dx = s.p.x - s.c.x, dy = s.p.y - s.c.y;
  float d = std::sqrt(dx * dx + dy * dy);
  if (d == 0.0f || !std::isfinite(d)) return;
  const float ux = dx / d, uy = dy / d;
  const std::span<const DashElement> pattern = dash_pattern(s.line_type);
  if (s.pattern_type != s.line_type) {
    s.pattern_type = s.line_type;
    s.element = 0;
    s.left = pattern[0].length * s.dash_unit;
  }
  s.element %= static_cast<int32_t>(pattern.size());
  float x = s.c.x, y = s.c.y;
  // A segment far outside the plot would be cut into pieces without end:
  // the pieces of one segment are bounded (a line across the whole plot
  // needs a few thousand), the rest drawn with the current element.
  for (int32_t pieces = 0; s.left <= d && pieces < kMaxDashPieces; ++pieces) {
    x += ux * s.left;
    y += uy * s.left;
    put(x, y, pattern[static_cast<std::size_t>(s.element)].code);
    d -= s.left;
    s.element = (s.element + 1) % static_cast<int32_t>(pattern.size());
    s.left = pattern[static_cast<std::size_t>(s.element)].length * s.dash_unit;
  }
  put(s.p.x, s.p.y, pattern[static_cast<std::size_t>(s.element)].code);
  s.left -= d;
  s.pending_move = 0;
}

void NPCHAR(int32_t code, const float origin[2], float width, float height, float sine, float cosine, float slant) {
  NeutralState& s = st();
  if (s.glyph_start == nullptr || s.stroke_byte == nullptr) return;
  const float gx = width / 4.0f, gy = height / 6.0f;
  int32_t position = s.glyph_start(code & 127, s.national_set);
  std::array<int32_t, 16> stack{};
  int32_t depth = 0;
  float x = 0.0f, y = 0.0f;
  float start_x = 0.0f, start_y = 0.0f;
  bool down = false;
  auto place = [&](float gxv, float gyv, int32_t pen_code) {
    put(origin[0] + cosine * (gxv + slant * gyv) - sine * gyv, origin[1] + sine * (gxv + slant * gyv) + cosine * gyv,
        pen_code);
  };
  auto value = [](int32_t byte) {
    const int32_t v = byte % 16;
    return v > 10 ? 10 - v : v;
  };
  // A damaged font table cannot loop for ever or nest without end.
  for (int32_t steps = 0; steps < 4096; ++steps) {
    const int32_t sbyte = s.stroke_byte(position) & 255;
    position += 1;
    const int32_t op = sbyte / 32;
    const int32_t pen = sbyte / 16 % 2;
    const int32_t v = value(sbyte);
    if (op >= 4) {
      const int32_t next = s.stroke_byte(position) & 255;
      if (depth == static_cast<int32_t>(stack.size())) return;
      stack[static_cast<std::size_t>(depth++)] = position + 1;
      position = (sbyte % 16) * 256 + next;
      continue;
    }
    if (op == 0) {
      if (depth == 0) return;
      position = stack[static_cast<std::size_t>(--depth)];
      continue;
    }
    if (op == 1) {
      x = static_cast<float>(v) * gx;
    } else if (op == 2) {
      y = static_cast<float>(v) * gy;
    } else {
      y = static_cast<float>(v) * gy;
      x = static_cast<float>(value(s.stroke_byte(position) & 255)) * gx;
      position += 1;
    }
    if (pen == 0) {
      down = false;
      start_x = x;
      start_y = y;
    } else {
      if (!down) place(start_x, start_y, 3);
      place(x, y, 2);
      down = true;
    }
  }
}

void set_stroke_font(GlyphStartFn glyph_start, StrokeByteFn stroke_byte) {
  st().glyph_start = glyph_start;
  st().stroke_byte = stroke_byte;
}

void reset_neutral_for_tests() {
  st() = NeutralState{};
  reset_neutral_writer_for_tests();
}

void NPDRIV(int32_t control) {
  switch (control) {
    case gkernel::kControlBlock:
      block();
      break;
    case gkernel::kControlRelease:
      if (st().opened) NPPLOT(0.0f, 0.0f, 999);
      st().opened = false;
      break;
    case gkernel::kControlRequest:
      request();
      break;
    default:
      initialise();
      break;
  }
}

}  // namespace gdrivers
