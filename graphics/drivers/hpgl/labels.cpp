// Pen-plotter driver: markers (stroked on the small plotters, symbol
// labels on the others), text labels with their size, direction, spacing,
// slant and national characters, and circular arcs.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/drivers/hpgl/hpgl.h"
#include "graphics/drivers/hpgl/state.h"

namespace gdrivers {

using hpgl::HPCOMN;
using hpgl::hpcomn;
using hpgl::put;

namespace {

// Symbols of marker types 0 to 14 in the alternate character set.
constexpr std::string_view kSymbols = "OCHDEAFBLGIJKNM";

// National substitution of the old character sets: the eleven codes and,
// per group, one or two codes for each.
constexpr std::array<int32_t, 11> kNationalCodes = {39, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126};
constexpr std::array<int32_t, 11> kGroupOfIndex = {0, 1, 2, 3, 4, 0, 5, 6, 7, 2, 8};
struct Sub {
  int32_t a, b;  // b = 0: one code
};
constexpr std::array<std::array<Sub, 11>, 8> kNational = {{
    {{{39, 0}, {64, 0}, {92, 0}, {91, 0}, {65, 124}, {32, 0}, {96, 0}, {94, 0}, {93, 0}, {97, 126}, {32, 0}}},
    {{{39, 0}, {64, 0}, {65, 123}, {79, 123}, {65, 124}, {32, 0}, {96, 0}, {97, 125}, {111, 125}, {97, 126}, {32, 0}}},
    {{{126, 0}, {64, 0}, {65, 123}, {79, 123}, {85, 123}, {32, 94}, {32, 96}, {97, 125}, {111, 125}, {117, 125}, {32, 0}}},
    {{{126, 0}, {97, 96}, {32, 124}, {92, 0}, {32, 0}, {32, 94}, {32, 96}, {101, 39}, {117, 96}, {101, 96}, {32, 125}}},
    {{{126, 0}, {64, 0}, {32, 124}, {92, 0}, {101, 39}, {32, 94}, {117, 96}, {97, 96}, {111, 96}, {101, 96}, {105, 96}}},
    {{{32, 39}, {64, 0}, {92, 0}, {78, 124}, {35, 0}, {32, 94}, {96, 0}, {32, 0}, {110, 126}, {99, 0}, {32, 126}}},
    {{{32, 39}, {64, 0}, {65, 124}, {67, 0}, {79, 124}, {32, 94}, {96, 0}, {97, 126}, {99, 0}, {111, 126}, {32, 0}}},
    {{{126, 0}, {69, 0}, {65, 123}, {79, 123}, {65, 124}, {85, 123}, {101, 39}, {97, 125}, {111, 125}, {97, 124}, {117, 125}}},
}};

// The character-set index held to the table's 1 to 11; any other index
// selects the standard set of index 1.
int32_t charset_slot(int32_t index) { return index >= 1 && index <= 11 ? index - 1 : 0; }

// An instruction of two reals, "SI1.5,.25", remembered in last_a, last_b.
void put_pair(std::string_view mnemonic, float a, float b, float& last_a, float& last_b) {
  put(mnemonic);
  HPPREA(a);
  put(',');
  HPPREA(b);
  last_a = a;
  last_b = b;
}

void size_instruction(HPCOMN& s, float w, float h) {
  if (std::fabs(h - s.si_h) > 0.01f || std::fabs(w - s.si_w) > 0.01f) put_pair("SI", w, h, s.si_w, s.si_h);
}

void move_to_current(HPCOMN& s) { HPPLOT(s.icx, s.icy, 0); }

void to_point_a(HPCOMN& s, int32_t pending) {
  s.cx = s.ax, s.cy = s.ay;
  s.icx = trunc_int(s.ax), s.icy = trunc_int(s.ay);
  s.pending_move = pending;
}

// One label character: control codes would end the label or run as
// instructions, so they become blanks; the old national sets substitute.
void label_code(const HPCOMN& s, int32_t cs, int32_t code) {
  code &= 127;
  if (code < 32 || code == 127) code = 32;
  if (cs >= 2 && cs <= 4) {
    const int32_t index = s.charset_index;
    if (code == 35 && (index == 8 || index == 9)) {
      HPPUTC(32);
      return;
    }
    if (code == 95) {
      HPPUTC(32);
      HPPUTC(95);
      return;
    }
    const int32_t group = kGroupOfIndex[static_cast<std::size_t>(charset_slot(index))];
    const auto* at = std::find(kNationalCodes.begin(), kNationalCodes.end(), code);
    if (group > 0 && at != kNationalCodes.end()) {
      const Sub sub = kNational[static_cast<std::size_t>(group - 1)][static_cast<std::size_t>(at - kNationalCodes.begin())];
      HPPUTC(sub.a);
      if (sub.b != 0) HPPUTC(sub.b);
      return;
    }
  }
  HPPUTC(code);
}

}  // namespace

void HPMARK(int32_t type) {
  HPCOMN& s = hpcomn();
  if (s.model <= 7475) {
    const int32_t h = trunc_int(s.marker_size) / 2, u = h / 2;
    const int32_t cx = s.icx, cy = s.icy;
    const int32_t kept = s.requested_lt;
    s.requested_lt = 1;
    HPLTYP();
    for_each_marker_stroke(type, [&](int32_t x, int32_t y, int32_t pen) { HPPLOT(cx - h + x * u, cy - h + y * u, pen); });
    s.requested_lt = kept;
    s.pending_move = 2;
    return;
  }
  if (s.pending_move > 0) move_to_current(s);
  const int32_t t = type >= 0 && type <= 14 ? type : 0;
  if (!s.alternate) {
    put("SA");
    s.alternate = true;
  }
  size_instruction(s, s.marker_size, s.marker_size * 5.0f / 3.75f);
  if (s.di_rise != 0.0f) {
    put("DI20.0,.0");
    s.di_run = 20.0f;
    s.di_rise = 0.0f;
  }
  if (s.slant != 0.0f) {
    put("SL");
    s.slant = 0.0f;
  }
  put("LB");
  put(kSymbols[static_cast<std::size_t>(t)]);
  HPPUTC(hpgl::kBel);
  s.coord_mode = 1;
  s.pending_move = 2;
}

void HPTEXT(std::span<const int32_t> words, int32_t count) {
  HPCOMN& s = hpcomn();
  HPONOF(1);
  if (s.attr_change != 0) HPATTR();
  const int32_t cs = (*s.charsets)[static_cast<std::size_t>(charset_slot(s.charset_index))];
  if (cs != s.current_charset) {
    put("CS");
    HPPINT(cs);
    s.current_charset = cs;
  }
  if (s.pending_move == 2) move_to_current(s);
  if (s.pen_down != 0) {
    put("PU");
    s.pen_down = 0;
  }
  const float ux = s.ax - s.cx, uy = s.ay - s.cy, vx = s.bx - s.cx, vy = s.by - s.cy;
  const float len = std::sqrt(ux * ux + uy * uy);
  const float cross = ux * vy - uy * vx;
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(words.size()) * 2);
  // A baseline under one plotter unit, no characters or an up point on the
  // baseline (the width divides by n, the slant by the cross product):
  // no label, the point moves to the end.
  if (len < 1.0f || n <= 0 || cross == 0.0f) {
    to_point_a(s, 1);
    s.coord_mode = 1;
    return;
  }
  if (s.model >= 7550 && s.alternate) {
    put("SS");
    s.alternate = false;
  }
  const float width = s.width_factor * (len / static_cast<float>(n)) / 400.0f;
  const float height = std::fabs(cross / len) * s.height_factor / 400.0f;
  size_instruction(s, width, height);
  float run = ux, rise = uy;
  const float m = std::max(std::fabs(ux), std::fabs(uy));
  if (m > 127.0f) run *= 127.0f / m, rise *= 127.0f / m;
  if (std::fabs(run - s.di_run) > 1.0f || std::fabs(rise - s.di_rise) > 1.0f) put_pair("DI", run, rise, s.di_run, s.di_rise);
  // Character spacing: a factor of 0 would divide by zero; ES is left out.
  if (s.model >= 7550 && s.width_factor != 0.0f && s.height_factor != 0.0f) {
    const float ex = 2.0f / (3.0f * s.width_factor) - 1.0f, ey = 1.0f / (2.0f * s.height_factor) - 1.0f;
    if (ex != s.es_x || ey != s.es_y) put_pair("ES", ex, ey, s.es_x, s.es_y);
  }
  const float slant = (ux * vx + uy * vy) / cross;
  if (slant != s.slant) {
    put("SL");
    if (std::fabs(slant) >= 0.01f) HPPREA(slant);
    s.slant = slant;
  }
  if (s.out.count() + n + 6 >= s.out.capacity() && s.out.count() > 0) HPFLSH();
  put("LB");
  for (int32_t i = 0; i < n; ++i) {
    const int32_t w = words[static_cast<std::size_t>(i / 2)];
    label_code(s, cs, i % 2 == 0 ? (w >> 8) & 255 : w & 255);
  }
  HPPUTC(hpgl::kBel);
  to_point_a(s, 1);
  s.coord_mode = 1;
}

void HPARCS(int32_t direction) {
  HPCOMN& s = hpcomn();
  if (s.model == 7470 || (s.model == 7440 && !s.arcs_available)) {
    to_point_a(s, 2);
    return;
  }
  if (s.pending_move > 0) move_to_current(s);
  HPLTYP();
  if (s.pen_down == 0) {
    put("PD");
    s.pen_down = 1;
  }
  float ax = s.ax - s.cx, ay = s.ay - s.cy, bx = s.bx - s.cx, by = s.by - s.cy;
  if (std::fabs(ax) < 1.0f && std::fabs(ay) < 1.0f) ax = ay = 0.0f;
  if (std::fabs(bx) < 1.0f) bx = 0.0f;
  if (std::fabs(by) < 1.0f) by = 0.0f;
  // A centre on the start point: no arc (the radius would be 0).
  if (bx != 0.0f || by != 0.0f) {
    const float dot = ax * bx + ay * by, cross = ax * by - ay * bx;
    const float angle = dot == 0.0f ? -90.0f : std::atan2(cross, dot) * 180.0f / std::numbers::pi_v<float>;
    float sweep = (90.0f - angle) * 2.0f;
    if (direction == 1 && sweep != 360.0f) sweep -= 360.0f;
    if (s.model <= 7475 && (std::fabs(s.bx) > 32768.0f || std::fabs(s.by) > 32768.0f)) {
      if (s.coord_mode == 0) s.coord_mode = 1;
      HPPLOT(trunc_int(s.ax), trunc_int(s.ay), 1);
    } else {
      const float radius = std::sqrt(bx * bx + by * by);
      put("AA");
      HPPINT(trunc_int(s.bx));
      put(',');
      HPPINT(trunc_int(s.by));
      put(',');
      HPPREA(sweep);
      put(',');
      HPPREA(std::min(5.0f, 8000.0f / radius));
    }
  }
  to_point_a(s, 0);
  s.last_x = s.icx;
  s.last_y = s.icy;
  s.coord_mode = 1;
}

}  // namespace gdrivers
