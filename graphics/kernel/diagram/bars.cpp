// Bar charts: rectangles centred on position values, spanning from lower to
// upper values across a chosen axis, outlined, hatched or filled.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/lines/lines.h"

namespace gkernel {

using diagram::detail::Entry;
using diagram::detail::packageState;

namespace {

constexpr int32_t kHatch = -1, kOutline = 0;

// Draws n bars along axis d, which must be 1 or 2 because it indexes the data matrix. A positive
// mode is itself the fill index, so only zero and negative values are free for kOutline and
// kHatch.
void BARDRW(std::span<const float> x, std::span<const float> ya, std::span<const float> yb, int32_t n, float width,
            float angle, int32_t d, int32_t mode) {
  auto& p = packageState();
  // The width below reads the data matrix directly, so the scaling must be current first.
  diagram::detail::DGSCAL();
  const std::size_t k = static_cast<std::size_t>(d - 1);
  // The diagonal element is axis d's page units per data unit: width 2 on 0 to 10 over 0.15 to
  // 0.85 gives 0.14. A reversed axis makes w negative.
  const float w = width * p.data[k * 4 + k];
  float spacing = 0.0f;
  if (mode == kHatch) {
    float mx = 0, my = 0;
    MMLENG("PAGE", mx, my);
    spacing = 2.0f * mx;
  }
  // Positions map through axis d and both value arrays through the other axis (3 - d). The default
  // roles must return before leaving, since PLOTAB and PLOMAR map with roles 1 and 2.
  p.roles = {d, 3 - d, 3 - d};
  const int32_t m = std::min<int32_t>(n, static_cast<int32_t>(std::min({x.size(), ya.size(), yb.size()})));
  for (int32_t i = 1; i <= m; ++i) {
    const float pos = DATVAL(1, x, i), a = DATVAL(2, ya, i), b = DATVAL(3, yb, i);
    if (pos >= p.undefined || a >= p.undefined || b >= p.undefined) continue;
    float cx[4], cy[4];
    if (d == 1) {
      const float xs[4] = {pos - w / 2, pos + w / 2, pos + w / 2, pos - w / 2}, ys[4] = {b, b, a, a};
      std::copy(xs, xs + 4, cx);
      std::copy(ys, ys + 4, cy);
    } else {
      const float xs[4] = {a, b, b, a}, ys[4] = {pos + w / 2, pos + w / 2, pos - w / 2, pos - w / 2};
      std::copy(xs, xs + 4, cx);
      std::copy(ys, ys + 4, cy);
    }
    const float mx = d == 1 ? pos : (a + b) / 2, my = d == 1 ? (a + b) / 2 : pos;
    if (mode == kHatch)
      HATARE(cx, cy, 4, {}, 0, mx, my, spacing, angle * std::numbers::pi_v<float> / 180.0f, 1);
    else if (mode > 0)
      POLY(cx, cy, 4, diagram::fill_index(mode));
    if (mode == 1) continue;  // a bar filled with index 1 has no outline
    // W and H keep their sign, so b below a or a reversed axis still gives the right rectangle,
    // drawn from another corner.
    const float x0 = d == 1 ? pos - w / 2 : a, y0 = d == 1 ? a : pos - w / 2;
    const float W = d == 1 ? w : b - a, H = d == 1 ? b - a : w;
    diagram::detail::bar_outline(x0, y0, W, H);
  }
  p.roles = {1, 2, 3};
}

}  // namespace

void diagram::detail::bar_outline(float x0, float y0, float w, float h) {
  const float ox[4] = {x0 + w, x0, x0, x0 + w}, oy[4] = {y0, y0, y0 + h, y0 + h};
  POLDRW(ox, oy, 4, true, 1);
}

// Examples: 127 stays, 128 gives 117 % 8 + 3 = 8, and 8191 gives 7.
int32_t diagram::fill_index(int32_t f) { return f > 127 ? ((f - 11) % 8) + 3 : f; }

void HACBAR(std::span<const float> x, std::span<const float> ya, std::span<const float> yb, int32_t n, float width,
            float angle, int32_t iax) {
  Entry e(diagram::number::HACBAR);
  DGARGN(4);
  G1RANG(n, 1, 100);
  DGARGN(7);
  G1RANG(iax, 1, 2);
  // Hatching turns with a horizontal bar. A negative angle must stay negative, or -1 would become
  // 89 and hatch instead of outlining.
  if (angle >= 0.0f && iax == 2) angle += 90.0f;
  BARDRW(x, ya, yb, n, width, angle, iax, angle >= 0.0f ? kHatch : kOutline);
}

void PLOBAR(std::span<const float> x, std::span<const float> ya, std::span<const float> yb, int32_t n, float width,
            int32_t iax) {
  Entry e(diagram::number::PLOBAR);
  // Checked here because iax is argument 6 of this routine but 7 of HACBAR; n is argument 4 in
  // both and is left to HACBAR.
  DGARGN(6);
  G1RANG(iax, 1, 2);
  HACBAR(x, ya, yb, n, width, -1.0f, iax);
}

void FILBAR(std::span<const float> x, std::span<const float> ya, std::span<const float> yb, int32_t n, float width,
            int32_t icol, int32_t iax) {
  Entry e(diagram::number::FILBAR);
  DGARGN(4);
  G1RANG(n, 1, 100);
  DGARGN(6);
  G1RANG(icol, 1, 8191);
  DGARGN(7);
  G1RANG(iax, 1, 2);
  BARDRW(x, ya, yb, n, width, 0.0f, iax, icol);
}

}  // namespace gkernel
