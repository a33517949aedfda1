// Drawing of the current axis item by item, outward from its line: the
// line with ticks, number labels, the title and grid lines. Labels and the
// title are drawn in the axis frame (along the axis, across it) inside a
// transformation block, so one code serves horizontal and vertical axes.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/text/text.h"
#include "graphics/kernel/transform/transform.h"

namespace gkernel {

using diagram::CurrentAxis;
using diagram::detail::Entry;
using diagram::detail::packageState;
using diagram::detail::PackageState;

namespace {

constexpr float kTurn = 0.5340708f;
constexpr std::size_t kLabelWidth = 30;

// The ten character data: 1 width, 2 height, 4 height fraction, 5 sine, 6
// cosine, 8 angle, 9 and 10 justification.
struct CharData {
  float r[10]{};
  float w() const { return r[0]; }
  float h() const { return r[1]; }
  float c4() const { return r[3]; }
  float sine() const { return r[4]; }
  float cosine() const { return r[5]; }
  float angle() const { return r[7]; }
};

CharData char_data() {
  CharData d;
  int32_t none[1] = {0};
  DATCHR(std::span<int32_t>(none, 0), 0, d.r, 10);
  return d;
}

void frame_point(const CurrentAxis& c, float along, float across, float& x, float& y) {
  x = c.frame[0] * along + c.frame[4] * across + c.frame[12];
  y = c.frame[1] * along + c.frame[5] * across + c.frame[13];
}

void frame_segment(const CurrentAxis& c, float a0, float c0, float a1, float c1) {
  float x[2], y[2];
  frame_point(c, a0, c0, x[0], y[0]);
  frame_point(c, a1, c1, x[1], y[1]);
  POLDRW(x, y, 2, false, 1);
}

CurrentAxis& require_axis() {
  CurrentAxis& c = packageState().current;
  if (c.axis == 0) G1ERR(633, 0);
  return c;
}

void AXDRAW() {
  CurrentAxis& c = packageState().current;
  const CharData d = char_data();
  const float t = 0.5f * c.outward * d.h();
  frame_segment(c, 0.0f, c.offset, c.length, c.offset);
  for (int32_t k = 1; k <= c.ticks; ++k) {
    const float x = c.first_offset + static_cast<float>(k - 1) * c.tick_page;
    frame_segment(c, x, c.offset, x, c.offset + t);
  }
  c.offset += t;
}

// One label per labelled tick: its along position and value.
struct Label {
  int32_t tick = 1;
  float along;
  float value;
  std::string text;
  int32_t first = 1;
  float width = 0.0f;
};

std::vector<Label> labels_of(const CurrentAxis& c, bool powers) {
  const int32_t choice = packageState().axes[static_cast<std::size_t>(c.axis - 1)].annotation;
  const bool first_ok = choice == 0 || choice == 2 || choice == 4;
  const bool last_ok = choice == 0 || choice == 1;
  const float half = choice == 4 ? 0.5f * c.tick_page : 0.0f;
  std::vector<Label> v;
  const float start = std::round(c.first_tick);  // halves away from zero
  for (int32_t k = 1; k <= c.ticks; ++k) {
    if ((k == 1 && !first_ok) || (k == c.ticks && !last_ok)) continue;
    Label l;
    l.tick = k;
    l.along = c.first_offset + static_cast<float>(k - 1) * c.tick_page + half;
    l.value = powers ? std::pow(10.0f, start + static_cast<float>(k - 1) * (c.step > 0 ? 1.0f : -1.0f))
                     : c.first_tick + static_cast<float>(k - 1) * c.step;
    v.push_back(l);
  }
  return v;
}

// Where the items of the current axis lie along it, beyond its two ends:
// the room they need before its start and after its end (page units).
struct AlongReach {
  float before = 0.0f, after = 0.0f;
  void cover(const CurrentAxis& c, float from, float to) {
    before = std::max(before, -std::min(from, to));
    after = std::max(after, std::max(from, to) - c.length);
  }
};

// The number labels of the current axis, drawn (DRAW) or only laid out:
// either way the axis' outward offset moves past them, and REACH (when
// given) is widened to where they lie along the axis.
void draw_labels(int32_t ifmt, int32_t iw, int32_t id, bool powers, bool draw = true, AlongReach* reach = nullptr) {
  PackageState& p = packageState();
  CurrentAxis& c = p.current;
  std::vector<Label> labels = labels_of(c, powers);
  CharData d = char_data();
  const float old_angle = d.angle(), old_hj = d.r[8], old_vj = d.r[9];
  bool turn = false;
  if (std::fabs(d.sine()) < 0.05f && c.ticks >= 1) {
    // The widest of the first and the last tick's labels decides.
    const float start = std::round(c.first_tick);
    const float v1 = powers ? std::pow(10.0f, start) : c.first_tick;
    const float vn = powers ? std::pow(10.0f, start + static_cast<float>(c.ticks - 1) * (c.step > 0 ? 1.0f : -1.0f))
                            : c.first_tick + static_cast<float>(c.ticks - 1) * c.step;
    float widest = 0.0f;
    for (float v : {v1, vn}) {
      std::string text(kLabelWidth, ' ');
      int32_t first = 1;
      float width = 0.0f;
      LABTXT(v, ifmt, iw, id, first, text, width);
      widest = std::max(widest, width);
    }
    turn = widest + d.w() >= std::fabs(c.tick_page);
  }
  float frame[16];
  std::copy(c.frame.begin(), c.frame.end(), frame);
  BGNTRN();
  MODTRN(0);
  COMP(std::span<const float, 16>(frame, 16));
  if (turn) {
    CROTA(old_angle + (c.axis == 1 ? kTurn : -kTurn));
    d = char_data();
  }
  const float H = d.h() * c.outward;
  c.offset += 0.25f * H;
  for (Label& l : labels) {
    l.text.assign(kLabelWidth, ' ');
    LABTXT(l.value, ifmt, iw, id, l.first, l.text, l.width);
  }
  const float s = d.sine(), co = d.cosine(), c4 = d.c4();
  if (p.thin_labels && labels.size() > 1) {
    // Labels along the axis need their width between neighbours; turned or
    // across it, their height (and half again as a gap) between base lines.
    float widest = 0.0f;
    for (const Label& l : labels) widest = std::max(widest, l.width);
    float pitch = std::fabs(c.tick_page), need = 1.5f * c4 * d.h();
    if (std::fabs(s) < 0.05f) {
      need = widest + d.w();
    } else if (std::fabs(co) >= 0.05f) {
      // Slanted labels stand like shingles, each one's end beside the next
      // one's start: they need a whole line's gap between them to be read
      // apart.
      pitch *= std::fabs(s);
      need = 2.0f * c4 * d.h();
    }
    const int32_t every = pitch > 0.0f ? std::max(1, static_cast<int32_t>(std::ceil(need / pitch - 1e-4f))) : 1;
    if (every > 1)
      std::erase_if(labels, [every](const Label& l) { return (l.tick - 1) % every != 0; });
  }
  float band = 0.0f;
  std::vector<float> across(labels.size(), 0.0f);
  // Half the extent of label k along the axis.
  std::function<float(const Label&)> half_along;
  if (std::fabs(s) < 0.05f) {
    CJUST(0.5f, 0.5f * c4);
    std::fill(across.begin(), across.end(), c.offset + 0.5f * c4 * H);
    band = c4 * H;
    half_along = [](const Label& l) { return 0.5f * l.width; };
  } else if (std::fabs(co) < 0.05f) {
    CJUST(c.outward * s > 0.0f ? 0.0f : 1.0f, 0.5f * c4);
    std::fill(across.begin(), across.end(), c.offset);
    float widest = 0.0f;
    for (const Label& l : labels) widest = std::max(widest, l.width);
    band = widest * c.outward;
    half_along = [h = c4 * d.h()](const Label&) { return 0.5f * h; };
  } else {
    CJUST(0.5f, 0.5f * c4);
    float deepest = 0.0f;
    for (std::size_t k = 0; k < labels.size(); ++k) {
      const float e = labels[k].width * std::fabs(s) + c4 * d.h() * std::fabs(co);
      across[k] = c.offset + 0.5f * c.outward * e;
      deepest = std::max(deepest, e);
    }
    band = deepest * c.outward;
    half_along = [s, co, h = c4 * d.h()](const Label& l) { return 0.5f * (l.width * std::fabs(co) + h * std::fabs(s)); };
  }
  for (std::size_t k = 0; k < labels.size(); ++k) {
    if (reach != nullptr) reach->cover(c, labels[k].along - half_along(labels[k]), labels[k].along + half_along(labels[k]));
    if (!draw) continue;
    LINE3(labels[k].along, across[k], 0.0f, 0);
    CHARC(std::string_view(labels[k].text).substr(static_cast<std::size_t>(labels[k].first - 1)));
  }
  c.offset += 0.5f * H + band;
  ENDTRN();
  if (turn) CROTA(old_angle);
  CJUST(old_hj, old_vj);
}

void AXGRID(float dv, int32_t n, int32_t axis, int32_t code, int32_t mode) {
  const PackageState& p = packageState();
  const CurrentAxis& c = p.current;
  const auto& other = p.axes[static_cast<std::size_t>(2 - axis)];
  float e = other.pmax - other.pmin;
  float d = other.tick_page;
  const int32_t marks = other.ticks;
  const float x0 = p.axes[0].pmin, y0 = p.axes[1].pmin;
  const float limit = c.length + 0.001f;
  if (!(c.tick_page > 0.0f)) return;
  for (float a = c.first_offset - c.tick_page; a <= limit; a += c.tick_page) {
    for (int32_t j = 1; j <= n; ++j) {
      float u = 0.0f;
      if (mode == 1) {
        u = static_cast<float>(j - 1) * dv;
      } else if (j >= 2) {
        u = std::log10(1.0f + static_cast<float>(j - 1) * dv);
        if (c.step < 0.0f) u = 1.0f - u;
      }
      const float x = a + u * c.tick_page;
      if (x < 0.0f || x > limit) continue;
      const float w = std::max(e, 0.0f);
      if (code == 2 || code == -1) {
        for (int32_t m = 0; m < marks; ++m) {
          const float across = w - static_cast<float>(m) * d;
          const float px = axis == 1 ? x0 + x : x0 + across, py = axis == 1 ? y0 + across : y0 + x;
          if (code == 2) {
            const float dx[2] = {px, px}, dy[2] = {py, py};
            POLDRW(dx, dy, 2, false, 1);
          } else {
            float size = -1.0f;
            MARKSY(3, px, py, size);
          }
        }
        e = -e;
        d = -d;
        continue;
      }
      float gx[2], gy[2];
      if (axis == 1) {
        gx[0] = gx[1] = x0 + x;
        gy[0] = y0 + w;
        gy[1] = y0 + w - e;
      } else {
        gy[0] = gy[1] = y0 + x;
        gx[0] = x0 + w;
        gx[1] = x0 + w - e;
      }
      POLDRW(gx, gy, 2, false, code);
      if (code == 1) e = -e;
    }
  }
}

void grid(int32_t number, int32_t n, int32_t code, int32_t mode) {
  Entry en(number);
  DGARGN(1);
  G1RANG(n, 1, 100);
  DGARGN(2);
  G1RANG(code, -1, 255);
  if (code == 0) return;
  const CurrentAxis& c = require_axis();
  // Grid lines run across the plane diagram of axes 1 and 2; an axis of
  // the 3-D box has no such partner.
  if (packageState().axis2d == 0) G1ERR(633, c.axis);
  AXGRID(mode == 1 ? 1.0f / static_cast<float>(n) : 9.0f / static_cast<float>(n), n, c.axis, code, mode);
}

// The title of the current axis at its end, drawn (DRAW) or only laid
// out; either way the axis' outward offset moves past it. Characters at a
// slant to the axis take no title (reported when drawn).
void axis_title(std::string_view text, bool draw) {
  CurrentAxis& c = packageState().current;
  const CharData d = char_data();
  const float s = d.sine(), co = d.cosine(), c4 = d.c4();
  if (std::fabs(co) > 0.05f && std::fabs(co) < 0.95f) {
    if (draw) G1ERR(651, 0);
    return;
  }
  const std::size_t n = static_cast<std::size_t>(std::max<int32_t>(G1LENB(text), 1));
  const std::string_view title = text.substr(0, std::min(n, text.size()));
  float W = 0.0f;
  int32_t L = 1;
  DATCXC(title, W, L);
  const float H = d.h() * c.outward;
  const float base = c.offset + 0.25f * H;
  const float lines = static_cast<float>(L - 1);
  float across = base;
  if (std::fabs(s) < 0.5f) {
    CJUST(c.length * co < 0.0f ? 0.0f : 1.0f, 0.5f * (c4 - lines));
    across = base + 0.5f * (c4 + lines) * H;
    c.offset = base + (c4 + lines) * H;
  } else {
    CJUST(c.outward * s > 0.0f ? 0.0f : 1.0f, s * c.length < 0.0f ? c4 : -lines);
    c.offset = base + W * c.outward;
  }
  if (draw) {
    float frame[16];
    std::copy(c.frame.begin(), c.frame.end(), frame);
    BGNTRN();
    MODTRN(0);
    COMP(std::span<const float, 16>(frame, 16));
    LINE3(c.length, across, 0.0f, 0);
    CHARC(title);
    ENDTRN();
  }
  c.offset += 0.5f * H;
  CJUST(d.r[8], d.r[9]);
}

void check_format(int32_t ifmt, int32_t id) {
  DGARGN(1);
  G1RANG(ifmt, 1, 3);
  if (ifmt >= 2) {
    DGARGN(3);
    G1RANG(id, 0, 29);
  }
}

}  // namespace

void AXIS(int32_t ipos, int32_t iax) {
  Entry e(diagram::number::AXIS);
  diagram::detail::DGSCAL();
  DGARGN(1);
  G1RANG(ipos, -3, 3);
  int32_t p = std::abs(ipos);
  if (p == 3) p = 0;
  SELAX(iax);
  PackageState& s = packageState();
  CurrentAxis& c = s.current;
  const std::size_t a = static_cast<std::size_t>(c.axis - 1), side = static_cast<std::size_t>(c.side - 1);
  if (p == 2 && s.drawn[a][side] == 0) {
    G1ERR(642, 2);
    p = 1;
  }
  if (p == 1) {
    s.drawn[a][side] = 1;
    s.last_offset[a][side] = 0.0f;
    c.offset = 0.0f;
  } else if (p == 2) {
    c.offset = s.last_offset[a][side];
  } else {
    float x = 0, y = 0, z = 0;
    DATUSR(x, y, z);
    if (c.axis == 1)
      c.frame[13] = y;
    else
      c.frame[12] = x;
    c.side = 0;
    c.offset = 0.0f;
  }
  if (ipos >= 0) AXDRAW();
}

void AXLAB(int32_t ifmt, int32_t iw, int32_t id) {
  Entry e(diagram::number::AXLAB);
  check_format(ifmt, id);
  require_axis();
  draw_labels(ifmt, iw, id, false);
}

void AXGLAB(int32_t ifmt, int32_t iw, int32_t id) {
  Entry e(diagram::number::AXGLAB);
  check_format(ifmt, id);
  require_axis();
  draw_labels(ifmt, iw, id, true);
}

void AXALAB() {
  Entry e(diagram::number::AXALAB);
  const CurrentAxis& c = require_axis();
  int32_t ifmt = 1, iw = 1, id = 0;
  NICFMT(c.first_tick, c.first_tick + static_cast<float>(c.ticks) * c.step, c.step, ifmt, iw, id);
  AXLAB(ifmt, iw, id);
}

void AXXLAB() {
  Entry e(diagram::number::AXXLAB);
  const CurrentAxis& c = require_axis();
  int32_t ifmt = 1, iw = 1, id = 0;
  NIGFMT(c.first_tick, c.first_tick + static_cast<float>(c.ticks) * c.step, ifmt, iw, id);
  AXGLAB(ifmt, iw, id);
}

void AXTIT(std::string_view text) {
  Entry e(diagram::number::AXTIT);
  require_axis();
  axis_title(text, true);
}

void AXGRD(int32_t n, int32_t code) { grid(diagram::number::AXGRD, n, code, 1); }
void AXGGRD(int32_t n, int32_t code) { grid(diagram::number::AXGGRD, n, code, 2); }

void diagram::thin_crowded_labels(bool on) { packageState().thin_labels = on; }

diagram::AxisReach diagram::axis_reach(int32_t iax, int32_t ifmt, int32_t iw, int32_t id, bool powers,
                                       std::string_view title) {
  Entry e(diagram::number::AXIS);
  diagram::detail::DGSCAL();
  PackageState& s = packageState();
  const CurrentAxis kept = s.current;
  SELAX(iax);
  CurrentAxis& c = s.current;
  c.offset = 0.0f;
  c.offset += 0.5f * c.outward * char_data().h();  // the ticks
  if (ifmt == 0) {
    // The format that AXALAB and AXXLAB choose.
    ifmt = 1, iw = 1, id = 0;
    const float last = c.first_tick + static_cast<float>(c.ticks) * c.step;
    if (powers) NIGFMT(c.first_tick, last, ifmt, iw, id);
    else NICFMT(c.first_tick, last, c.step, ifmt, iw, id);
  }
  AlongReach along;
  const float labels_from = std::fabs(c.offset + 0.25f * c.outward * char_data().h());
  draw_labels(ifmt, iw, id, powers, false, &along);
  if (G1LENB(title) > 0) axis_title(title, false);
  const AxisReach r{std::fabs(c.offset), along.before, along.after, labels_from};
  s.current = kept;
  return r;
}

}  // namespace gkernel
