// Legend entries: a sample of a curve or bar followed by its text at the
// current point, always written horizontally and justified at the lower
// left; consecutive entries stack downwards.

#include <cmath>
#include <numbers>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/text/text.h"

namespace gkernel {

using diagram::detail::Entry;

namespace {

// Moves to (X, Y) and writes TEXT there.
void LEGWRT(float x, float y, std::string_view text) {
  LINE(x, y, 0);
  CHARC(text);
}

// Character data and current point of one entry; the constructor levels
// the text setting, the destructor gives it back.
class LegendFrame {
 public:
  LegendFrame() {
    int32_t none[1] = {0};
    DATCHR(std::span<int32_t>(none, 0), 0, r_, 10);
    if (r_[7] != 0.0f) CROTA(0.0f);
    if (r_[8] != 0.0f || r_[9] != 0.0f) CJUST(0.0f, 0.0f);
    float z = 0;
    DATUSR(x0, y0, z);
  }
  ~LegendFrame() {
    if (r_[7] != 0.0f) CROTA(r_[7]);
    if (r_[8] != 0.0f || r_[9] != 0.0f) CJUST(r_[8], r_[9]);
  }
  LegendFrame(const LegendFrame&) = delete;
  LegendFrame& operator=(const LegendFrame&) = delete;

  float cw() const { return r_[0]; }
  float ch() const { return r_[1]; }
  float x0 = 0, y0 = 0;

  // The text at (x, y0), then the pen below the entry.
  void text(float x, std::string_view t) const {
    LEGWRT(x, y0, t);
    float width = 0;
    int32_t lines = 1;
    DATCXC(t, width, lines);
    PENMOV(x0, y0 - (static_cast<float>(lines) + 0.5f) * ch(), 0);
  }

 private:
  float r_[10]{};
};

// The box of a bar legend: width s, height s / 2, from x0 + s / 2.
struct Box {
  float s, xl;
  float x[4], y[4];
  Box(const LegendFrame& f, float size) {
    s = size < 0.001f ? 2.0f * f.cw() : size;
    xl = f.x0 + s / 2;
    const float xs[4] = {xl, xl, xl + s, xl + s}, ys[4] = {f.y0, f.y0 + s / 2, f.y0 + s / 2, f.y0};
    for (int i = 0; i < 4; ++i) {
      x[i] = xs[i];
      y[i] = ys[i];
    }
  }
};

}  // namespace

void TABLEG(int32_t code, int32_t mark, std::string_view text) {
  Entry e(diagram::number::TABLEG);
  DGARGN(1);
  G1RANG(code, 0, 255);
  DGARGN(2);
  G1RANG(mark, -255, 255);
  const LegendFrame f;
  const float cw = f.cw();
  if (mark < 0) {
    const float x[2] = {f.x0 + cw, f.x0 + 3 * cw}, y[2] = {f.y0 + cw / 2, f.y0 + cw / 2};
    POLDRW(x, y, 2, false, code);
  } else {
    float size = -1.0f;
    MARKSY(mark, f.x0 + 2 * cw, f.y0 + cw / 2, size);
    const float x[3] = {f.x0 + cw / 2, f.x0 + 2 * cw, f.x0 + 3.5f * cw}, y[3] = {f.y0, f.y0 + cw / 2, f.y0};
    POLDRW(x, y, 3, false, code);
  }
  f.text(f.x0 + 4 * cw, text);
}

void BARLEG(float size, float angle, std::string_view text) {
  Entry e(diagram::number::BARLEG);
  const LegendFrame f;
  Box b(f, size);
  if (angle >= 0.0f) {
    float mx = 0, my = 0;
    MMLENG("PAGE", mx, my);
    HATARE(b.x, b.y, 4, {}, 0, b.xl + b.s / 2, f.y0 + b.s / 4, 2.0f * mx, angle * std::numbers::pi_v<float> / 180.0f,
           1);
  }
  diagram::detail::bar_outline(b.xl, f.y0, b.s, b.s / 2);
  f.text(f.x0 + 2 * b.s, text);
}

void FILLEG(float size, int32_t icol, std::string_view text) {
  Entry e(diagram::number::FILLEG);
  DGARGN(2);
  G1RANG(icol, 1, 8191);
  const LegendFrame f;
  Box b(f, size);
  POLY(b.x, b.y, 4, diagram::fill_index(icol));
  if (icol != 1) diagram::detail::bar_outline(b.xl, f.y0, b.s, b.s / 2);
  f.text(f.x0 + 2 * b.s, text);
}

}  // namespace gkernel
