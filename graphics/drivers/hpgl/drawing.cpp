// Pen-plotter driver: the picture code as HP-GL lines, with lazy pen-up
// moves, pen selection (and the operator's paper and pen changes on the
// single-sheet plotters), line types and marker sizes.

#include <algorithm>
#include <vector>

#include "graphics/drivers/hpgl/hpgl.h"
#include "graphics/drivers/hpgl/state.h"

namespace gdrivers {

using hpgl::HPCOMN;
using hpgl::hpcomn;
using hpgl::put;

namespace {

void point(HPCOMN& s, int32_t kind) {
  HPONOF(1);
  if (s.attr_change != 0) HPATTR();
  const float x = s.transform.x(operand_real(1));
  const float y = s.transform.y(operand_real(2));
  const int32_t role = ((kind / 4) & 3) + 1;
  if (role == 2) {
    s.ax = x, s.ay = y;
    return;
  }
  if (role == 3) {
    s.bx = x, s.by = y;
    return;
  }
  if (role != 1) return;
  const int32_t ix = trunc_int(x), iy = trunc_int(y);
  if (((kind / 2) & 1) == 1) {
    if (s.requested_lt != 2 && s.pending_move > 0) HPPLOT(s.icx, s.icy, 0);
    HPLTYP();
    if (s.requested_lt == 2) HPPLOT(ix, iy, 0);
    HPPLOT(ix, iy, 1);
  }
  s.pending_move = ((kind / 2) & 1) == 1 ? 0 : 2;
  s.cx = x, s.cy = y, s.icx = ix, s.icy = iy;
}

void picture(HPCOMN& s, int32_t rest) {
  if (rest > 0) {
    if (!s.transform.computed) hpgl::compute_transform();
    s.coord_mode = 1;
    s.requested_lt = 1;
    s.lt_scale = 1.0f;
    s.requested_pen = 1;
    s.attr_change = 1;
    s.pen_change = 1;
  } else {
    HPONOF(1);
    put("PU;");
    s.pen_down = 0;
    if (s.out.descriptor() == 1)
      HPONOF(0);
    else
      HPFLSH();
  }
  s.picture_open = rest;
}

void colour(HPCOMN& s) {
  const int32_t c = operand_int(1);
  int32_t pen = c;
  // A negative index names no pen: pen 1, as an index above the pens.
  if (c < 0 || (c > s.pens && (s.model != 7470 || s.file_output))) pen = 1;
  s.requested_pen = pen;
  s.attr_change = 1;
  s.pen_change = 1;
}

void line_type_scale(HPCOMN& s, int32_t word) {
  float v = static_cast<float>(word / 256) / 10.0f;
  if (v == 0.0f) v = 1.0f;
  s.lt_scale = v;
  if (v != s.lt_scale_at_lt && s.current_lt > 2) s.current_lt = -1;
}

void marker_size(HPCOMN& s) {
  HPONOF(1);
  if (s.attr_change != 0) HPATTR();
  float v;
  if (s.model <= 7475) {
    v = operand_real(1) * s.marker_scale;
    if (v < 5.0f) v = 80.0f;
  } else {
    v = 100.0f * operand_real(1) * s.metres_per_unit;
    if (v < 0.1f) v = 0.3f;
  }
  s.marker_size = static_cast<float>(safe_real(v, 1.0e6));
}

void new_frame(HPCOMN& s, int32_t n) {
  if (n >= 255) return;
  s.new_sheet = n / 10 + 1;
  s.attr_change = 1;
}

// The pen digit of SP: the code of 0 plus the pen number.
void pen_digit(int32_t pen) { HPPUTC('0' + pen); }

void change_pen(HPCOMN& s) {
  s.pen_change = 0;
  if (s.requested_pen == s.current_pen) return;
  s.current_pen = s.requested_pen;
  if (s.model == 7475 || s.model == 7440) {
    HPPLOT(0, 0, 0);
    put("SP");
    pen_digit(s.requested_pen);
    hpgl::leave_list();
    s.pending_move = 2;
  } else if (s.model == 7470) {
    HPPLOT(0, 3820, 0);
    if (s.manual_pen) {
      s.coord_mode = 1;
      HPWAIT();
      if (s.requested_pen > s.pens) {
        s.pending_move = 2;
        return;
      }
      s.manual_pen = false;
    }
    put("SP");
    if (s.requested_pen <= s.pens) {
      pen_digit(s.requested_pen);
      hpgl::leave_list();
    } else {
      s.coord_mode = 1;
      HPWAIT();
      s.manual_pen = true;
      s.pending_move = 2;
    }
  } else {
    put("SP");
    pen_digit(s.requested_pen);
    hpgl::leave_list();
  }
}

}  // namespace

void HPPICT() {
  HPCOMN& s = hpcomn();
  const int32_t w = gkernel::PICBLK().op();
  const Operation op = decode(w);
  const int32_t n = op.param;
  switch (op.group) {
    case 4:
      if (op.kind == 6) {
        marker_size(s);
      } else if (op.kind == 7) {
        if (s.model >= 7550) s.width_factor = operand_real(1);
        s.height_factor = operand_real(2);
      } else if (op.kind == 8 || op.kind == 9) {
        s.transform.set_viewport_from_block();
      } else if (op.kind == 10 || op.kind == 11) {
        s.transform.set_window_from_block();
        hpgl::compute_transform();
      }
      break;
    case 5:
      if (op.kind < 12) point(s, op.kind);
      break;
    case 7:
      if (op.kind == 1) {
        // The characters the block holds, two to a word.
        const int32_t words = std::max(0, block_length() - 1);
        std::vector<int32_t> text(static_cast<std::size_t>(words));
        for (int32_t k = 1; k <= words; ++k) text[static_cast<std::size_t>(k - 1)] = operand_int(k);
        HPTEXT(text, std::min(n, 2 * words));
      }
      break;
    case 8:
      switch (op.kind) {
        case 0: HPMARK(n); break;
        case 1: s.requested_lt = n; break;
        case 4: new_frame(s, n); break;
        case 8:
        case 9: HPARCS(n); break;
        case 12: s.charset_index = n; break;
        default: break;
      }
      break;
    case 10:
      picture(s, op.rest);
      break;
    case 11:
      if (op.kind == 0) colour(s);
      break;
    case 12:
      if (op.kind == 3) line_type_scale(s, w);
      break;
    default:
      break;
  }
}

void HPATTR() {
  HPCOMN& s = hpcomn();
  s.attr_change = 0;
  if (s.model >= 7550 && s.pen_down != 0) {
    put("PU");
    hpgl::leave_list();
    s.pen_down = 0;
  }
  if (s.model <= 7475 && s.file_output) s.new_sheet = 0;
  if (s.new_sheet > 0) {
    s.new_sheet = 0;
    HPPAGE();
  }
  if (s.pen_change != 0) change_pen(s);
}

void HPLTYP() {
  HPCOMN& s = hpcomn();
  const int32_t b = s.requested_lt == 2 ? 1 : s.requested_lt;
  if (b == s.current_lt) return;
  s.current_lt = b;
  int32_t q = b / 10;
  int32_t r = b - 10 * q;
  if (r > 8 || r < 3) r = 1;
  static constexpr std::array<int32_t, 9> kPattern = {0, 0, 0, 1, 2, 5, 3, 4, 6};
  const int32_t digit = kPattern[static_cast<std::size_t>(r)];
  const bool adaptive = q >= 10 && s.model >= 7550;
  if (adaptive) q -= 10;
  hpgl::leave_list();
  put("LT");
  if (r == 1) return;
  s.lt_scale_at_lt = s.lt_scale;
  float length;
  if (q != 0) {
    length = static_cast<float>(q);
  } else if (r == 3) {
    length = 0.5f * s.dash_base * s.lt_scale;
  } else {
    length = s.dash_base * s.lt_scale;
    if (digit >= 4 && s.fixed_dashes) length *= 2.0f;
  }
  if (adaptive) put('-');
  HPPUTC('0' + digit);
  put(',');
  HPPREA(length);
}

}  // namespace gdrivers
