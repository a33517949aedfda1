// Arrows with heads sized in character heights, and the polygons of
// circular sectors at the resolution the device needs.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/transform/transform.h"

namespace gkernel {

using diagram::detail::Entry;

// Works along the unit vector u from tail to tip and v across it. The head is drawn before the
// shaft, with its fill strokes first. With a character height of 0.02, head 2 and width 0.5, the
// head is 0.04 long and o, half its width, is 0.01.
void PLARRW(float xt, float yt, float xh, float yh, float head, float width, bool filled) {
  Entry e(diagram::number::PLARRW);
  int32_t none[1] = {0};
  float r[2] = {0, 0};
  DATCHR(std::span<int32_t>(none, 0), 0, r, 2);
  const float ch = r[1];
  float mx = 0, my = 0;
  MMLENG("PAGE", mx, my);
  const float dx = xh - xt, dy = yh - yt;
  const float length = std::hypot(dx, dy);
  // The floor of 0.1 * mx keeps L above zero for an arrow without length; u stays zero then, so
  // the base falls on the tail.
  const float L = std::max(length, 0.1f * mx);
  // A zero-length arrow keeps a zero direction: its head collapses to the tip.
  const float ux = length > 0 ? dx / length : 0.0f, uy = length > 0 ? dy / length : 0.0f;
  const float vx = uy, vy = -ux;
  float hl = ch * head;
  bool shaft = true;
  // An arrow no longer than its head is all head. Since o is taken from the reduced hl, the head
  // keeps its proportions.
  if (L <= hl) {
    hl = L;
    shaft = false;
  }
  const float o = 0.5f * width * hl;
  const float bx = xt + (L - hl) * ux, by = yt + (L - hl) * uy;
  // o divides in the loop and my gives its step, so both must be positive or the loop could not
  // run to its end.
  if (filled && o > 0.0f && my > 0.0f) {
    const float step = 0.3f * my;
    bool forward = true;
    // The strokes run parallel to the arrow, the first one step inside the edge. With o = 0.01 and
    // a step of 0.0003, c goes from -0.0097 to below 0.01, which makes 66 strokes.
    for (float c = step - o; c < o; c += step) {
      // Where the stroke meets the slanted edge: at the tip, L, for c = 0 and at the base, L - hl,
      // for |c| = o.
      const float E = L - std::fabs(c) * hl / o;
      float px[2] = {bx - c * vx, xt + E * ux - c * vx}, py[2] = {by - c * vy, yt + E * uy - c * vy};
      // Every second stroke runs backwards, so the pen goes on from the end where it stopped.
      if (!forward) {
        std::swap(px[0], px[1]);
        std::swap(py[0], py[1]);
      }
      POLDRW(px, py, 2, false, 1);
      forward = !forward;
    }
  }
  const float tx[3] = {xh, bx + o * vx, bx - o * vx}, ty[3] = {yh, by + o * vy, by - o * vy};
  POLDRW(tx, ty, 3, true, 1);
  if (shaft) {
    const float sx[2] = {bx, xt}, sy[2] = {by, yt};
    POLDRW(sx, sy, 2, false, 1);
  }
}

int32_t diagram::arc_polygon(float xc, float yc, float r, float a0, float sweep, int32_t maxp, std::span<float> x,
                             std::span<float> y, int32_t per_circle) {
  const int32_t capacity = std::min<int32_t>(maxp, static_cast<int32_t>(std::min(x.size(), y.size())));
  if (capacity < 2) return 0;
  // Rounds up, with a little slack for float error: half a circle at 72 gives 36.99999, hence 36
  // points, and 37 with the centre.
  int32_t k = static_cast<int32_t>(std::fabs(sweep) * static_cast<float>(per_circle) / 6.2832f + 0.99999f);
  // One place stays free for the centre: a capacity of 80 leaves at most 79 arc points.
  k = std::min(std::max(k, 3), capacity - 1);
  for (int32_t i = 0; i < k; ++i) {
    // Dividing by k - 1 puts the last point exactly at the end of the sweep. A negative sweep runs
    // clockwise.
    const float a = a0 + static_cast<float>(i) * sweep / static_cast<float>(k - 1);
    x[static_cast<std::size_t>(i)] = xc + r * std::cos(a);
    y[static_cast<std::size_t>(i)] = yc + r * std::sin(a);
  }
  x[static_cast<std::size_t>(k)] = xc;
  y[static_cast<std::size_t>(k)] = yc;
  return k + 1;
}

// Takes the kernel's own count when it has at least 2 points; otherwise finds how many chords keep
// within the distance t of the circle. The result is never below 7 in the second case.
int32_t diagram::circle_points(float r) {
  int32_t n = 0;
  float t = 0.0f;
  DATCIR(n, t);
  if (n >= 2) return n;
  float bounds[6] = {};
  DATWIN(std::span<float, 6>(bounds, 6));
  const float t_min = std::fabs(bounds[1] - bounds[0]) * 1.0e-5f;
  if (t_min > t) t = 30.0f * t_min;
  n = 0;
  // b is the tangent of half a chord's angle. For r = 0.25 and t = 0.0003 it is about 0.049, which
  // gives 65 points. Above 0.4816, about tan(pi/7), fewer than 7 would do, so n stays 0 and the
  // minimum applies.
  if (t <= 0.5f * r && r - t != 0.0f) {
    const float b = std::sqrt((2.0f * r - t) * t) / (r - t);
    if (b <= 0.4816f) n = static_cast<int32_t>(std::numbers::pi_v<float> / std::atan(b) + 0.9999f);
  }
  return n < 8 ? 7 : n;
}

int32_t ARCPOL(float xc, float yc, float r, float a0, float sweep, int32_t maxp, std::span<float> x,
               std::span<float> y) {
  return diagram::arc_polygon(xc, yc, r, a0, sweep, maxp, x, y, diagram::circle_points(r));
}

}  // namespace gkernel
