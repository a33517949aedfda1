// CHARC: the text scanner, runs of up to 80 characters, software and device
// characters, justification and the size of a text.

#include "graphics/kernel/text/text.h"

#include <array>
#include <cmath>

#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/transform/transform.h"

namespace gkernel {

using namespace detail;

namespace {

constexpr int32_t kRun = 80;

enum Status { kFull = 1, kEnd = 2, kReturn = 3, kNewLine = 4, kError = 6 };

struct Scanner {
  std::string_view text;
  std::size_t pos = 0;
  bool lower = false;
  bool plus128 = false;
  int32_t nuls = 0;
  std::array<int32_t, kRun> run{};
  int32_t count = 0;

  // Fills the run buffer; returns the status.
  int32_t next() {
    const AttributeState& at = attributeState();
    const bool font6 = at.font_low == 6 && at.software_chars == 1;
    count = 0;
    for (;;) {
      if (pos >= text.size()) return kEnd;
      int32_t c = static_cast<unsigned char>(text[pos++]);
      if (plus128) {
        plus128 = false;
        c += 128;
      } else {
        nuls = c == 0 ? nuls + 1 : 0;
        if (nuls >= 3) return error();
        if (c == at.escape) {
          if (pos >= text.size()) return kEnd;
          const char cmd = text[pos++];
          switch (cmd) {
            case '.':
              return kEnd;
            case 'C':
              return kReturn;
            case 'N':
              return kNewLine;
            case 'L':
              lower = true;
              continue;
            case 'U':
              lower = false;
              continue;
            case 'P':
              continue;
            case 'S':
              plus128 = true;
              continue;
            default:
              if (static_cast<unsigned char>(cmd) != at.escape) return error();
              break;  // the escape character itself
          }
        }
      }
      if (lower && c >= 65 && c <= 93) c += 32;
      if (c < 32 || (font6 ? (c >= 176 && c <= 223) : (c >= 128 && c <= 159))) c = 32;
      run[static_cast<std::size_t>(count++)] = c;
      if (count == kRun) return kFull;
    }
  }

  int32_t error() {
    G1ERR(172, 0);
    return kError;
  }
};

// Length of a run along the baseline.
float run_length(const Scanner& s) {
  const AttributeState& at = attributeState();
  if (at.font_low == 0) return static_cast<float>(s.count) * at.char_width;
  float l = 0.0f;
  for (int32_t k = 0; k < s.count; ++k)
    l += at.char_width * static_cast<float>(text::unit21_glyph(at.font_low, s.run[static_cast<std::size_t>(k)], nullptr, nullptr)) / 21.0f;
  return l;
}

// The longest line of a text and its number of lines; false on an error.
// With `by_device` the device gives the length of each run (its own
// spacing: no gap after the last character is taken off).
bool measure(std::string_view text, float& longest, int32_t& lines, float (*by_device)(const Scanner&) = nullptr) {
  const AttributeState& at = attributeState();
  const float gap = by_device != nullptr ? 0.0f
                    : at.font_low == 0   ? (1.0f - at.char_prop_w) * at.char_width
                                         : (1.0f - at.char_prop_w / 0.7f) * at.char_width;
  Scanner s{text};
  longest = 0.0f;
  lines = 1;
  float line = 0.0f;
  bool any = false;
  for (;;) {
    const int32_t st = s.next();
    if (st == kError) return false;
    if (s.count > 0) {
      line += by_device != nullptr ? by_device(s) : run_length(s);
      any = true;
    }
    if (st == kFull) continue;
    longest = std::max(longest, any ? line - gap : 0.0f);
    line = 0.0f;
    any = false;
    if (st == kNewLine) ++lines;
    if (st == kEnd) return true;
  }
}

// A relative step in the text plane (user units) through the move-draw
// step: mode 1 a move, 2 a stroke, 3 a reference point that leaves the
// current point.
void step(float dx, float dy, int32_t mode, int32_t code) {
  LineState& ls = lineState();
  if (mode != 3) {
    ls.user[0] += dx;
    ls.user[1] += dy;
  }
  ls.point = {dx, dy, 0.0f, 0.0f};
  ls.draw_mode = mode;
  move_draw(code);
}

void move_by(float dx, float dy) { step(dx, dy, 1, 0); }

struct Plane {
  float cos, sin, slant, xunit, yunit;
  float px = 0, py = 0;  // last point, relative to the character origin
  int32_t xoff = 0, yoff = 0;
};

void glyph_point(const text::GlyphPoint& g, void* ctx) {
  Plane& p = *static_cast<Plane*>(ctx);
  const float gx = static_cast<float>(g.x - p.xoff), gy = static_cast<float>(g.y - p.yoff);
  const float X = gx * p.xunit + p.slant * gy * p.yunit;
  const float Y = gy * p.yunit;
  const float x = p.cos * X - p.sin * Y, y = p.sin * X + p.cos * Y;
  step(x - p.px, y - p.py, 1, g.pen ? 1 : 0);
  p.px = x;
  p.py = y;
}

// Visibility of the box origin, +A, +U, +A+U against the window: 0 inside,
// 1 partly, 4 outside on one side.
int32_t visibility(float ax, float ay, float ux, float uy) {
  const ViewState& v = viewState();
  const LineState& ls = lineState();
  int32_t all = ~0, any = 0;
  const float corner[4][2] = {{0, 0}, {ax, ay}, {ux, uy}, {ax + ux, ay + uy}};
  for (const auto& c : corner) {
    std::array<float, 4> p{c[0], c[1], 0.0f, 0.0f};
    if (v.changed) {
      const auto& m = v.m;
      p = {m[0] * c[0] + m[4] * c[1], m[1] * c[0] + m[5] * c[1], m[2] * c[0] + m[6] * c[1], m[3] * c[0] + m[7] * c[1]};
    }
    const float w = ls.previous[3] + p[3];
    const float x = (ls.previous[0] + p[0]) / w, y = (ls.previous[1] + p[1]) / w, z = (ls.previous[2] + p[2]) / w;
    const int32_t code = region_code(x, y, z);
    all &= code;
    any |= code;
  }
  if (any == 0) return 0;
  return all != 0 ? 4 : 1;
}

// The text block: the character count in bits 8 and up of the operation
// word, two characters to an operand word (the first in bits 8 to 15).
void put_text_block(const Scanner& s, int32_t first, int32_t n) {
  PictureCodeArea& a = PICBLK();
  const int32_t words = (n + 1) / 2;
  for (int32_t k = 1; k <= words; ++k) a.operand(k) = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t c = s.run[static_cast<std::size_t>(first + k)] & 255;
    a.operand(k / 2 + 1) |= k % 2 == 0 ? c << 8 : c;
  }
  a.count() = words + 1;
  a.op() = 7 + 16 + 256 * n;
}

void send_text_block(const Scanner& s, int32_t first, int32_t n) {
  put_text_block(s, first, n);
  G1SEND();
}

// Marks a setting sent: 0 when the delivery layer recorded it too, 2 when
// only the device has it. Every picture sends it again (flag 1).
void sent(int32_t& flag) {
  SegmentStore* store = segment_store();
  flag = store != nullptr && store->recording(deviceState().current_slot) != 0 ? 0 : 2;
}

// Whether a setting goes out: changed (1), or with `again` also sent but
// not recorded (2).
bool to_send(int32_t flag, bool again) { return flag == 1 || (again && flag == 2); }

// The font, justification and proportions, each when its flag asks.
void send_font(bool again = false) {
  AttributeState& at = attributeState();
  if (!to_send(at.font_flag, again)) return;
  G1EMTN(8, 12, at.precision);
  G1EMTN(8, 13, at.font);
  sent(at.font_flag);
}

// A group 4 block of two reals whose flag asks for it.
void send_reals(int32_t& flag, int32_t kind, float a, float b, bool again) {
  if (!to_send(flag, again)) return;
  const int32_t w[2] = {real_word(a), real_word(b)};
  G1EMTV(4, kind, w, 2);
  sent(flag);
}

void send_justification(bool again = false) {
  AttributeState& at = attributeState();
  send_reals(at.just_flag, 4, at.just_h, at.just_v, again);
}

void send_proportions(bool again = false) {
  AttributeState& at = attributeState();
  send_reals(at.settings_flag, 7, at.char_prop_w, at.char_prop_h, again);
}

// A point `d` (user units) from the current point, in normalised device
// coordinates.
std::array<float, 3> ndc_from_current(float dx, float dy) {
  const LineState& ls = lineState();
  const auto w = user_to_window(ls.user[0] + dx, ls.user[1] + dy, ls.user[2]);
  return window_to_ndc(w[0], w[1], w[2]);
}

// The length of a run as the device draws it: device-control request 'J'
// with the status word minus the character count, the characters one per
// block word from the operation word on, argument words 1-2 the base vector
// of the run (count x character width along the base line) and 3-4 its up
// vector, in normalised device coordinates. The device answers two reals in
// argument words 1 and 2 whose length is the width it lays the run out in;
// that width, taken along the base vector from the start, gives the end of
// the run, and the length is the end's distance from the start in user
// units.
float device_measured_length(const Scanner& s) {
  const AttributeState& at = attributeState();
  const LineState& ls = lineState();
  const float c = at.char_cos, sn = at.char_sin;
  const float ux = (c * at.char_slant - sn) * at.char_height, uy = (c + sn * at.char_slant) * at.char_height;
  const float run = static_cast<float>(s.count) * at.char_width;
  const auto o = ndc_from_current(0, 0);
  const auto a = ndc_from_current(run * c, run * sn);
  const auto u = ndc_from_current(ux, uy);
  const float bx = a[0] - o[0], by = a[1] - o[1];
  PictureCodeArea& pa = PICBLK();
  for (int32_t k = 0; k < s.count; ++k) pa.integer(k + 1) = s.run[static_cast<std::size_t>(k)] & 255;
  DeviceControlBlock& req = DEVREQ();
  req.p(1) = -s.count;
  req.p(2) = real_word(bx);
  req.p(3) = real_word(by);
  req.p(4) = real_word(u[0] - o[0]);
  req.p(5) = real_word(u[1] - o[1]);
  G1DCTL(5, kReqTextMeasure);
  const float width = std::hypot(word_real(req.p(2)), word_real(req.p(3)));
  const float base = std::hypot(bx, by);
  if (!std::isfinite(width) || base <= 0.0f) return 0.0f;
  const float f = width / base;
  const auto w = ndc_to_window(o[0] + f * bx, o[1] + f * by, o[2]);
  std::array<float, 3> end{};
  if (!window_to_user(false, w[0], w[1], w[2], end)) return 0.0f;
  return std::hypot(end[0] - ls.user[0], end[1] - ls.user[1], end[2] - ls.user[2]);
}

void software_run(const Scanner& s, float L) {
  AttributeState& at = attributeState();
  ViewState& v = viewState();
  LineState& ls = lineState();
  const float c = at.char_cos, sn = at.char_sin;
  const float ax = L * c, ay = L * sn;
  const float ux = (c * at.char_slant - sn) * at.char_height, uy = (c + sn * at.char_slant) * at.char_height;
  const int32_t vis = v.clip ? visibility(ax, ay, ux, uy) : 0;
  const bool clip = v.clip;
  if (vis == 0) v.clip = false;
  if (at.font_low >= 1) {
    for (int32_t k = 0; k < s.count; ++k) {
      const int32_t code = s.run[static_cast<std::size_t>(k)];
      Plane p{c, sn, at.char_slant, at.char_width * at.char_prop_w / (21.0f * 0.7f), at.char_height * at.char_prop_h / 21.0f};
      p.xoff = 10;
      p.yoff = 11;
      const int32_t width = text::unit21_glyph(at.font_low, code, &glyph_point, &p);
      const float adv = at.char_width * static_cast<float>(width) / 21.0f;
      move_by(adv * c - p.px, adv * sn - p.py);
    }
  } else if (vis == 4) {
    move_by(ax, ay);
  } else if ((vis == 0 || !clip) && s.count > 2 && (currentDevice().features & 2)) {
    send_proportions();
    if (ls.needs_move) {
      const float w = ls.previous[3];
      const int32_t p[3] = {real_word(ls.previous[0] / w), real_word(ls.previous[1] / w), real_word(ls.previous[2] / w)};
      G1EMTV(5, 5, p, 3);
    }
    if (ls.line_code_sent != 1) {
      ls.line_code_sent = 1;
      G1EMTN(8, 1, 1);
    }
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m[0] = c * at.char_width;
    m[1] = sn * at.char_width;
    m[4] = ux;
    m[5] = uy;
    if (v.changed) {
      std::array<float, 16> r{};
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          float sum = 0;
          for (int k = 0; k < 4; ++k) sum += v.m[static_cast<std::size_t>(k * 4 + i)] * m[static_cast<std::size_t>(j * 4 + k)];
          r[static_cast<std::size_t>(j * 4 + i)] = sum;
        }
      m = r;
    }
    std::array<int32_t, 16> mw{};
    for (int k = 0; k < 16; ++k) mw[static_cast<std::size_t>(k)] = real_word(m[static_cast<std::size_t>(k)]);
    G1EMTV(4, 12, mw.data(), 16);
    send_text_block(s, 0, s.count);
    G1EMTN(4, 14, 0);
    move_by(ax, ay);
  } else {
    for (int32_t k = 0; k < s.count; ++k) {
      Plane p{c, sn, at.char_slant, 0.25f * at.char_prop_w * at.char_width, at.char_prop_h * at.char_height / 6.0f};
      text::basic_glyph(s.run[static_cast<std::size_t>(k)], &glyph_point, &p);
      move_by(c * at.char_width - p.px, sn * at.char_width - p.py);
    }
  }
  v.clip = clip;
}

void device_run(const Scanner& s, float L) {
  AttributeState& at = attributeState();
  ViewState& v = viewState();
  const float c = at.char_cos, sn = at.char_sin;
  const float ax = L * c, ay = L * sn;
  const float ux = (c * at.char_slant - sn) * at.char_height, uy = (c + sn * at.char_slant) * at.char_height;
  const float cw = at.char_width;
  int32_t first = 0, last = s.count - 1;
  const int32_t vis = v.clip ? visibility(ax, ay, ux, uy) : 0;
  if (vis == 4) {
    move_by(ax, ay);
    return;
  }
  if (vis == 1) {
    first = -1;
    for (int32_t k = 0; k < s.count; ++k) {
      const float ox = static_cast<float>(k) * cw * c, oy = static_cast<float>(k) * cw * sn;
      // the character's box from its origin: p1 of the width, p2 of U
      LineState& ls = lineState();
      const std::array<float, 4> saved = ls.previous;
      std::array<float, 4> o{ox, oy, 0, 0};
      if (v.changed) {
        const auto& m = v.m;
        o = {m[0] * ox + m[4] * oy, m[1] * ox + m[5] * oy, m[2] * ox + m[6] * oy, m[3] * ox + m[7] * oy};
      }
      for (int i = 0; i < 4; ++i) ls.previous[static_cast<std::size_t>(i)] += o[static_cast<std::size_t>(i)];
      const bool inside = visibility(at.char_prop_w * cw * c, at.char_prop_w * cw * sn, at.char_prop_h * ux, at.char_prop_h * uy) == 0;
      ls.previous = saved;
      if (inside && first < 0) first = k;
      if (!inside && first >= 0) {
        last = k - 1;
        break;
      }
      if (inside) last = k;
    }
    if (first < 0) {
      move_by(ax, ay);
      return;
    }
  }
  const int32_t n = last - first + 1;
  move_by(static_cast<float>(first) * cw * c, static_cast<float>(first) * cw * sn);
  send_font();
  step(ux, uy, 3, 1);
  step(static_cast<float>(n) * cw * c, static_cast<float>(n) * cw * sn, 2, 1);
  send_justification();
  send_proportions();
  send_text_block(s, first, n);
  const int32_t rest = s.count - 1 - last;
  if (rest > 0) move_by(static_cast<float>(rest) * cw * c, static_cast<float>(rest) * cw * sn);
}

}  // namespace

void CHARC(std::string_view text) {
  if (!G1ENTR(routine::CHARC)) return;
  AttributeState& at = attributeState();
  LineState& ls = lineState();
  const bool justified = std::abs(at.just_h) + std::abs(at.just_v) >= 1e-6f;
  const std::array<float, 3> saved_user = ls.user;
  const std::array<float, 4> saved_previous = ls.previous;
  if (justified) {
    float longest = 0;
    int32_t lines = 0;
    if (!measure(text, longest, lines)) return;
    move_by(-at.just_h * longest * at.char_cos + at.just_v * at.char_height * at.char_sin,
            -at.just_h * longest * at.char_sin - at.just_v * at.char_height * at.char_cos);
  }
  Scanner s{text};
  float ox = 0, oy = 0;  // the line offset: back to the start of the line
  int32_t status = kEnd;
  do {
    if (status != kFull) ox = oy = 0;
    status = s.next();
    if (s.count > 0) {
      const float L = run_length(s);
      if (at.software_chars == 1)
        software_run(s, L);
      else
        device_run(s, L);
      ox -= L * at.char_cos;
      oy -= L * at.char_sin;
    }
    if (status == kError) break;
    if (status == kNewLine) move_by(ox + at.char_sin * at.char_height, oy - at.char_cos * at.char_height);
    if (status == kReturn) move_by(ox, oy);
  } while (status != kEnd);
  if (justified) {
    ls.user = saved_user;
    ls.previous = saved_previous;
    // The device's pen is at the end of the text, not at the reference point.
    ls.needs_move = true;
  }
}

void DATCXC(std::string_view text, float& length, int32_t& lines) {
  if (!G1ENTR(routine::DATCXC)) return;
  length = 0.0f;
  lines = 0;
  // In an open picture a device that draws its own characters and can
  // measure them (feature bit 8) gives the size, with the settings it
  // draws them with, those it has but the recording lacks included.
  const bool by_device = kernelState().picture != 0 && attributeState().software_chars == 0 &&
                         deviceState().current_slot != 0 && (currentDevice().features & 256) != 0;
  if (by_device) {
    send_font(true);
    send_justification(true);
    send_proportions(true);
  }
  if (!measure(text, length, lines, by_device ? &device_measured_length : nullptr)) {
    length = 0.0f;
    lines = 0;
  }
}

}  // namespace gkernel
