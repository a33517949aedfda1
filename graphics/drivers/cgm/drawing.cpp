// CGM point buffer, polylines, markers, texts, circles and arcs, and cell
// arrays.

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/drivers/cgm/cgm.h"
#include "graphics/drivers/cgm/state.h"

namespace gdrivers {

namespace cgm {

namespace {

constexpr int32_t kMarkerTypes[9] = {1, -1, -2, 2, 5, -5, -6, 4, 3};

void one_int(int32_t v) {
  const int32_t w[1] = {v};
  CGPUTI(w, 1);
}

}  // namespace

int32_t line_type_for(int32_t asked) {
  static constexpr int32_t kTypes[7] = {1, 1, 1, 3, 2, 4, 5};
  if (asked >= 1 && asked <= 6) return kTypes[asked];
  // Above 6 the metafile's private line types; 0 and below are drawn solid.
  return asked > 6 ? -asked : 1;
}

void draw_to(float x, float y) {
  Cgcom& s = cgcom();
  if (s.fill_open) {
    if (s.n < kMaxPoints) {
      s.px[static_cast<std::size_t>(s.n)] = x, s.py[static_cast<std::size_t>(s.n)] = y;
      ++s.n;
    }
    s.pen_x = x, s.pen_y = y;
    return;
  }
  if (s.colour != s.a_plcol || std::fabs(s.line_width - s.a_lwidt) > 0.00001f) {
    if (s.n > 1) CGPLST();
    CGSATT("IPLCOL", s.colour);
    CGSATT("CLWIDT", 0);
  }
  if (s.line_type_asked == 2) {
    if (s.n > 1) CGPLST();
    CGSATT("IPLTYP", 1);
    s.px[0] = s.px[1] = x;
    s.py[0] = s.py[1] = y;
    s.n = 2;
    CGPLST();
    s.pending_move = 0;
    s.pen_x = x, s.pen_y = y;
    return;
  }
  if (s.n == kMaxPoints) CGPLST();
  if (s.a_pltyp != s.line_type_wanted) {
    if (s.n > 1) CGPLST();
    CGSATT("IPLTYP", s.line_type_wanted);
  }
  if (s.pending_move > 0) {
    if (s.n > 1) CGPLST();
    s.n = 1;
    s.px[0] = s.pen_x, s.py[0] = s.pen_y;
  }
  s.px[static_cast<std::size_t>(s.n)] = x, s.py[static_cast<std::size_t>(s.n)] = y;
  ++s.n;
  s.pending_move = 0;
  s.pen_x = x, s.pen_y = y;
}

void marker(int32_t k) {
  Cgcom& s = cgcom();
  if (s.n > 1) CGPLST();
  const int32_t type = k >= 0 && k <= 8 ? kMarkerTypes[k] : 1;
  CGSATT("IMKTYP", type);
  CGSATT("IMKCOL", s.colour);
  CGSATT("CMARSZ", 0);
  CGELEM(4, 3);
  put_point(s.pen_x, s.pen_y);
  CGEEND();
  flush_if_full();
  s.pending_move = 2;
}

}  // namespace cgm

using namespace cgm;

void CGPLST() {
  Cgcom& s = cgcom();
  const bool polygon = s.fill_open;
  if (!polygon) CGELEM(4, 1);
  const int32_t n = std::clamp<int32_t>(s.n, 0, kMaxPoints);
  if (s.mode == kCharacter) {
    for (int32_t i = 0; i < n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      if (i == 0) {
        CGPUTR(s.px[0]);
        CGPUTR(s.py[0]);
      } else {
        flush_if_full();
        CGPUTR(s.px[k] - s.px[k - 1]);
        CGPUTR(s.py[k] - s.py[k - 1]);
      }
    }
  } else if (s.mode == kBinary) {
    fix_header(8 * n);
    for (int32_t i = 0; i < n; ++i) {
      flush_if_full();
      CGPUTR(s.px[static_cast<std::size_t>(i)]);
      CGPUTR(s.py[static_cast<std::size_t>(i)]);
    }
  } else {
    for (int32_t i = 0; i < n; ++i) put_point(s.px[static_cast<std::size_t>(i)], s.py[static_cast<std::size_t>(i)]);
  }
  CGEEND();
  flush_if_full();
  s.n = 0;
  s.pending_move = 2;
  // The polygon's point list is written: later draws are no vertices of it.
  s.fill_open = false;
}

void CGTEXT(int32_t n) {
  Cgcom& s = cgcom();
  if (s.n > 1) CGPLST();
  const float ux = s.bx - s.pen_x, uy = s.by - s.pen_y;
  const float vx = s.ax - s.pen_x, vy = s.ay - s.pen_y;
  const float ulen = std::hypot(ux, uy), vlen = std::hypot(vx, vy);
  const float h = ulen * s.q2;
  // Without characters or with a frame of no height or no length there is
  // no advance, spacing or orientation to write: the text is skipped.
  if (n <= 0 || !(std::fabs(h) > 0.0f) || !(vlen > 0.0f) || !std::isfinite(h) || !std::isfinite(vlen)) return;
  const int32_t room = 2 * std::max(block_length() - 1, 0);
  n = std::min(n, room);
  if (n <= 0) return;
  const float w = vlen / static_cast<float>(n);
  if (std::fabs(s.last_h - h) > 0.00001f) {
    CGELEM(5, 15);
    CGPUTR(h);
    CGEEND();
    s.last_h = h;
  }
  const float sp = (1.0f - s.q1 / 0.7f) * w / h;
  if (std::fabs(s.last_s - sp) > 0.0001f) {
    CGELEM(5, 13);
    CGPUTR(sp);
    CGEEND();
    s.last_s = sp;
  }
  const float e = w * s.q1 / 0.7f / h;
  if (std::fabs(s.last_e - e) > 0.0001f) {
    CGELEM(5, 12);
    CGPUTR(e);
    CGEEND();
    s.last_e = e;
  }
  const float upx = ux * s.q2 / h, upy = uy * s.q2 / h, bsx = vx / vlen, bsy = vy / vlen;
  if (std::fabs(upx - s.up_x) > 0.0001f || std::fabs(upy - s.up_y) > 0.0001f || std::fabs(bsx - s.base_x) > 0.0001f ||
      std::fabs(bsy - s.base_y) > 0.0001f) {
    CGELEM(5, 16);
    CGPUTR(upx);
    CGPUTR(upy);
    CGPUTR(bsx);
    CGPUTR(bsy);
    CGEEND();
    s.up_x = upx, s.up_y = upy, s.base_x = bsx, s.base_y = bsy;
  }
  CGSATT("ITXCOL", s.colour);
  // Index 0 names no character set and no font: before the first 8.12 and
  // 8.13 the open's character set and font 1 apply.
  CGSATT("ILANGC", s.charset > 0 ? s.charset : s.initial_charset);
  CGSATT("IFONTC", s.font > 0 ? s.font : 1);
  std::string chars(static_cast<std::size_t>(n), ' ');
  for (int32_t i = 0; i < n; ++i) {
    const int32_t word = operand_int(i / 2 + 1);
    chars[static_cast<std::size_t>(i)] = static_cast<char>((i % 2 == 0 ? word >> 8 : word) & 127);
  }
  CGTSTR(chars, n);
  s.pen_x = s.ax, s.pen_y = s.ay;
  s.pending_move = 1;
}

void CGTSTR(std::span<const char> chars, int32_t& n) {
  Cgcom& s = cgcom();
  n = std::min<int32_t>({n, 254, static_cast<int32_t>(chars.size())});
  if (n < 0) n = 0;
  if (s.mode != kClearText && s.count + n + 12 > s.threshold) flush();
  CGELEM(4, 4);
  put_point(s.pen_x, s.pen_y);
  if (s.mode == kClearText) keyword("FINAL");
  else if (s.mode == kBinary) put16(1);
  else one_int(1);
  put_string(std::string_view(chars.data(), static_cast<std::size_t>(n)));
  CGEEND();
  flush_if_full();
}

void CGCIRC(int32_t p) {
  Cgcom& s = cgcom();
  const float r = std::sqrt((s.pen_x - s.bx) * (s.pen_x - s.bx) + (s.pen_y - s.by) * (s.pen_y - s.by));
  if (s.n > 1) CGPLST();
  if (std::fabs(s.pen_x - s.ax) <= 1.0e-5f && std::fabs(s.pen_y - s.ay) <= 1.0e-5f) {
    CGSATT("IFACI", s.colour);
    CGSATT("IFAIS", 1);
    CGELEM(4, 12);
    put_point(s.bx, s.by);
  } else {
    CGSATT("IPLTYP", s.line_type_wanted);
    CGSATT("IPLCOL", s.colour);
    CGSATT("CLWIDT", 0);
    float sx = s.pen_x - s.bx, sy = s.pen_y - s.by, ex = s.ax - s.bx, ey = s.ay - s.by;
    if (p == 1) std::swap(sx, ex), std::swap(sy, ey);
    CGELEM(4, 15);
    put_point(s.bx, s.by);
    put_point(sx, sy);
    put_point(ex, ey);
  }
  CGPUTR(r);
  CGEEND();
  flush_if_full();
  s.pen_x = s.ax, s.pen_y = s.ay;
  s.pending_move = 2;
}

void CGCELL(int32_t x, int32_t y, std::span<const int32_t> cells, int32_t n) {
  Cgcom& s = cgcom();
  n = std::min<int32_t>(n, static_cast<int32_t>(cells.size()));
  if (n <= 0) return;
  if (s.n > 1) CGPLST();
  if (s.mode != kClearText && s.count > 0 && s.count + 34 > s.threshold) flush();
  const float x0 = static_cast<float>(x) * s.cw, y0 = static_cast<float>(y) * s.ch;
  const float x1 = x0 + static_cast<float>(n) * s.cw;
  CGELEM(4, 9);
  put_point(x0, y0);
  put_point(x1, y0 - s.ch);
  put_point(x1, y0);
  const int32_t head[3] = {n, 1, 0};
  if (s.mode == kClearText) {
    for (int32_t v : head) one_int(v);
  } else {
    CGPUTI(head, 3);
  }
  if (s.mode == kCharacter) one_int(0);
  if (s.mode == kBinary) {
    put16(1);
    fix_header(32 + 2 * n);
  }
  for (int32_t i = 0; i < n; i += 8) {
    flush_if_full();
    const int32_t g = std::min<int32_t>(8, n - i);
    CGPUTI(cells.subspan(static_cast<std::size_t>(i)), g);
  }
  CGEEND();
  flush_if_full();
}

}  // namespace gdrivers
