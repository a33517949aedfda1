// Line drawing of the diagram package in page units: single points,
// polylines, data values mapped through the data matrix, curve ends and
// rectangle outlines, and the millimetre lengths of coordinate systems.

#include <algorithm>
#include <cmath>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/transform/transform.h"

namespace gkernel {

using diagram::detail::Entry;
using diagram::detail::packageState;
using diagram::detail::PackageState;

// Roles {1, 2, 3} make DATVAL map each role through the axis of the same number.
void diagram::detail::reset_drawing_options() {
  PackageState& p = packageState();
  p.roles = {1, 2, 3};
  p.hatch_count = 1;
  p.hatch_spread = 0.0f;
  p.cross_count = 0;
  p.cross_spread = 0.0f;
}

// Code -1 leaves the pen where it is; other codes go straight to LINE.
void PENMOV(float x, float y, int32_t code) {
  if (code == -1) return;
  LINE(x, y, code);
}

// The point count is cut to the shorter span, and with no points left the pen does not move.
void POLDRW(std::span<const float> x, std::span<const float> y, int32_t n, bool closed, int32_t code) {
  const int32_t m = std::min<int32_t>(n, static_cast<int32_t>(std::min(x.size(), y.size())));
  if (m < 1) return;
  LINE(x[0], y[0], 0);
  for (int32_t i = 1; i < m; ++i) LINE(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)], code);
  if (closed) LINE(x[0], y[0], code);
}

// i counts from 1. A role outside 1 to 3, or one assigned to no axis from 1 to 3, returns the raw
// value, and so does a value at or above the undefined limit, so callers can still recognise it.
// Otherwise axis d uses the diagonal scale and the shift: d = 2 reads data[5] and data[13].
float DATVAL(int32_t role, std::span<const float> array, int32_t i) {
  const float v = array[static_cast<std::size_t>(i - 1)];
  const PackageState& p = packageState();
  const int32_t d = (role >= 1 && role <= 3) ? p.roles[static_cast<std::size_t>(role - 1)] : 0;
  if (v >= p.undefined || d < 1 || d > 3) return v;
  const std::size_t k = static_cast<std::size_t>(d - 1);
  return v * p.data[k * 4 + k] + p.data[12 + k];
}

void CRVEND() {
  float x = 0, y = 0, z = 0;
  DATUSR(x, y, z);
  LINE(packageState().axes[0].pmax, y, 0);
}

// Starts in the middle of the ya edge rather than at a corner. Code 0 returns before the range
// check, so it draws nothing and reports nothing.
void PLOREC(float xa, float xb, float ya, float yb, int32_t code) {
  Entry e(diagram::number::PLOREC);
  if (code == 0) return;
  DGARGN(5);
  G1RANG(code, 1, 255);
  const float x[5] = {(xa + xb) * 0.5f, xb, xb, xa, xa};
  const float y[5] = {ya, ya, yb, yb, ya};
  POLDRW(x, y, 5, true, code);
}

// On an unknown system name the error is reported and xlen and ylen keep the caller's values.
void MMLENG(std::string_view system, float& xlen, float& ylen) {
  Entry e(diagram::number::MMLENG);
  const int32_t k = OPTMAT("PLOPAGWINNDC", 4, system);
  if (k == 0) {
    DGARGN(1);
    G1ERR(682, -1);
    return;
  }
  int32_t ints[1] = {0};
  float reals[4] = {0, 0, 0, 0};
  DATDEV(std::span<int32_t>(ints, 0), 0, reals, 4);
  const float d4 = reals[3];
  float c = 1.0f, d = 1.0f;
  // PLO measures the page size of one plot unit first, then shares the page branch; PAG keeps dx =
  // dy = 1.
  if (k == 1 || k == 2) {
    float dx = 1.0f, dy = 1.0f;
    if (k == 1) {
      float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      PLOPAG(0, 0, x0, y0);
      PLOPAG(1, 1, x1, y1);
      dx = x1 - x0;
      dy = y1 - y0;
    }
    float u[3][3];
    const float px[3] = {0, dx, 0}, py[3] = {0, 0, dy};
    for (int i = 0; i < 3; ++i) {
      float wx, wy, wz;
      USRWIN(px[i], py[i], 0, wx, wy, wz);
      WINNDC(wx, wy, wz, u[i][0], u[i][1], u[i][2]);
    }
    // The length of the mapped unit vector is taken, so a turned page still gives the right scale.
    c = std::hypot(u[1][0] - u[0][0], u[1][1] - u[0][1]);
    d = std::hypot(u[2][0] - u[0][0], u[2][1] - u[0][1]);
  } else if (k == 3) {
    float a[3], b[3];
    WINNDC(1, 1, 0, a[0], a[1], a[2]);
    WINNDC(0, 0, 0, b[0], b[1], b[2]);
    c = a[0] - b[0];
    d = a[1] - b[1];
  }
  // A zero length (or a device without a size) gives 1.0E6 in place of a
  // division by zero.
  xlen = d4 * c != 0.0f ? 0.001f / (d4 * c) : 1.0e6f;
  // With d4 = 0.2 and d = 1 the result is 0.001 / 0.2 = 0.005.
  ylen = d4 * d != 0.0f ? 0.001f / (d4 * d) : 1.0e6f;
}

}  // namespace gkernel
