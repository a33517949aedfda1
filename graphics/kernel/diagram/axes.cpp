// The diagram model: page ranges, axis definitions, the scaling update that
// keeps the data matrix, the current axis and the data-page conversions.

#include <cmath>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/lines/lines.h"

namespace gkernel {

namespace {

using diagram::detail::Axis;
using diagram::detail::Entry;
using diagram::detail::packageState;
using diagram::detail::PackageState;
using diagram::detail::warn;
using diagram::detail::widening;

// Axis numbers count from 1 and are not checked here; callers pass them through G1RANG first or
// use fixed ones.
Axis& axis_at(int32_t axis) { return packageState().axes[static_cast<std::size_t>(axis - 1)]; }

void identity(std::array<float, 16>& m) {
  m.fill(0.0f);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// Keeps the current axis' offset as the last offset of its axis and side.
void save_offset() {
  PackageState& p = packageState();
  const diagram::CurrentAxis& c = p.current;
  // Axis 0, which no_current_axis leaves behind, has no place in the table and is skipped.
  if (c.axis >= 1 && c.axis <= 2 && c.side >= 1 && c.side <= 2)
    p.last_offset[static_cast<std::size_t>(c.axis - 1)][static_cast<std::size_t>(c.side - 1)] = c.offset;
}

// The offset is saved first because save_offset needs the axis and side that are cleared next. A
// later SELAX of the same axis and side takes it up again.
void no_current_axis() {
  save_offset();
  packageState().current.axis = 0;
  packageState().current.side = 0;
}

// Common tail of the axis definitions.
void AXDFIN(int32_t axis) {
  PackageState& p = packageState();
  // Only marks the scaling as stale; DGSCAL does the arithmetic when a value is next needed, so
  // the two axes can be defined in either order.
  p.scaling_ok = 0;
  Axis& a = axis_at(axis);
  a.changed = 1;
  a.defined = 1;
  no_current_axis();
  // End any open line of the diagram; outside a picture there is none.
  if (open_picture() != 0) PENMOV(0.5f, 1.0f, 0);
}

// Checks n and the axis number of DEFAXA and DEFAXX and gives the data range.
void data_range(std::span<const float> x, int32_t n, int32_t axis, float& lo, float& hi) {
  // DGARGN sets the argument number that an error report names, so it has to precede the check it
  // belongs to.
  DGARGN(2);
  // The sign of n carries the direction of the axis; its size is the number of values. Zero fails
  // the check.
  G1RANG(std::abs(n), 1, 10000);
  DGARGN(3);
  G1RANG(axis, 1, 3);
  MIMATB(x, std::abs(n), 1, lo, hi);
}

}  // namespace

void diagram::detail::reset_axes() {
  PackageState& p = packageState();
  p.axes = {};
  identity(p.data);
  p.scaling_ok = 0;
  p.current = CurrentAxis{};
  p.last_offset = {};
  p.drawn = {};
}

// Brings axes 1 and 2 and the data matrix up to date, and returns at once if nothing has changed.
// Both axes must be defined, even if the caller needs one. Axis 3 gets no scale or ticks here.
void diagram::detail::DGSCAL() {
  PackageState& p = packageState();
  if (p.scaling_ok != 0) return;
  for (int32_t k = 1; k <= 2; ++k) {
    Axis& a = axis_at(k);
    if (a.defined == 0) G1ERR(613, k);
    if (a.changed != 0 || a.page_changed != 0) {
      // For data 0 to 10 on the page range 0.15 to 0.85, scale is 0.07 and offset 0.15. A falling
      // axis has vmax below vmin and so a negative scale.
      a.scale = (a.pmax - a.pmin) / (a.vmax - a.vmin);
      a.offset = a.pmin - a.vmin * a.scale;
      // Elements 0 and 5 scale x and y; 12 and 13 shift them.
      p.data[k == 1 ? 0 : 5] = a.scale;
      p.data[k == 1 ? 12 : 13] = a.offset;
      a.changed = 0;
      a.page_changed = 0;
    }
    a.tick_page = a.step * a.scale;
    const float q = a.vmin / a.step;
    // With the truncation below this rounds q up to a whole step, but takes a vmin just past a
    // tick as being on it. The slack is 0.0001 of a step, or 0.01 when |q| exceeds 1000. For vmin
    // = -3.5 and step 1, t is -0.0001 and the first tick -3.
    float t = std::fabs(q) > 1000.0f ? 0.99f : 0.9999f;
    if (q < 0.0f) t -= 1.0f;
    // From 32000 steps away from zero on, no multiple is sought and the ticks start at vmin
    // itself.
    a.first_tick = std::fabs(q) < 32000.0f ? std::trunc(q + t) * a.step : a.vmin;
    // The extra 0.0001 keeps the last tick when rounding puts it just past vmax: 0 to 10 by 2
    // gives 6.0001, hence 6.
    a.ticks = static_cast<int32_t>(std::trunc((a.vmax - a.first_tick) / a.step + 1.0001f));
    a.first_offset = (a.first_tick - a.vmin) * a.scale;
  }
  p.scaling_ok = 1;
}

// Page limits must rise; only data limits may fall. Equal limits are widened, reversed ones are an
// error.
void DEFPAG(float pmin, float pmax, int32_t axis) {
  Entry e(diagram::number::DEFPAG);
  DGARGN(3);
  G1RANG(axis, 1, 3);
  if (pmin > pmax) G1ERR(623, 0);
  if (pmin == pmax) {
    // Equal limits come from data: widen with a warning.
    warn(62, 0);
    const float w = widening(pmin);
    pmin -= w;
    pmax += w;
  }
  Axis& a = axis_at(axis);
  a.pmin = pmin;
  a.pmax = pmax;
  a.page_changed = 1;
  packageState().scaling_ok = 0;
  no_current_axis();
}

// The sign of step must agree with the direction from vmin to vmax. A zero step is an error even
// after equal limits have been widened.
void DEFAX(float vmin, float vmax, float step, int32_t axis) {
  Entry e(diagram::number::DEFAX);
  DGARGN(4);
  G1RANG(axis, 1, 3);
  if (vmin == vmax) {
    warn(62, 0);
    const float w = widening(vmin);
    const float v = vmin;
    // The step decides the direction of the widened range: 20 with step -1 becomes 22 to 18.
    vmin = step < 0.0f ? v + w : v - w;
    vmax = step < 0.0f ? v - w : v + w;
  }
  Axis& a = axis_at(axis);
  a.vmin = vmin;
  a.vmax = vmax;
  DGARGN(3);
  if ((vmin < vmax && step <= 0.0f) || (vmin > vmax && step >= 0.0f)) G1ERR(623, 0);
  a.step = step;
  AXDFIN(axis);
}

// A negative n exchanges the limits and turns the step, so the same data give a falling axis.
void DEFAXA(std::span<const float> x, int32_t n, int32_t axis) {
  Entry e(diagram::number::DEFAXA);
  float lo = 0, hi = 0;
  data_range(x, n, axis, lo, hi);
  float nlo = 0, nhi = 0, step = 0;
  {
    // The limits are the nice-label routine's: its report names it.
    Entry inner(diagram::number::NICLAB);
    diagram::detail::nice_limits(lo, hi, 5, nlo, nhi, step, true);
  }
  Axis& a = axis_at(axis);
  if (n > 0) {
    a.vmin = nlo;
    a.vmax = nhi;
    a.step = step;
  } else {
    a.vmin = nhi;
    a.vmax = nlo;
    a.step = -step;
  }
  AXDFIN(axis);
}

void DEFAXX(std::span<const float> x, int32_t n, int32_t axis) {
  Entry e(diagram::number::DEFAXX);
  float lo = 0, hi = 0;
  data_range(x, n, axis, lo, hi);
  float wlo = 0, whi = 0;
  {
    // The block closes this entry before AXDFIN runs, so that reports from there name DEFAXX
    // again.
    Entry inner(diagram::number::NIGLAB);
    diagram::detail::whole_limits(lo, hi, wlo, whi, true);
  }
  Axis& a = axis_at(axis);
  a.vmin = n > 0 ? wlo : whi;
  a.vmax = n > 0 ? whi : wlo;
  a.step = n > 0 ? 1.0f : -1.0f;
  AXDFIN(axis);
}

// Without a defined value xmin stays at kUndefined and xmax at its negative, so xmin > xmax tells
// the caller that there were no data.
void MIMATB(std::span<const float> x, int32_t n, int32_t inc, float& xmin, float& xmax) {
  Entry e(diagram::number::MIMATB);
  DGARGN(2);
  G1RANG(n, 1, 10000);
  xmin = diagram::kUndefined;
  xmax = -diagram::kUndefined;
  const float undefined = packageState().undefined;
  for (int32_t k = 0; k < n; ++k) {
    // 64 bits keep the product of index and increment from overflowing. With a negative increment
    // only the first value is read.
    const int64_t at = static_cast<int64_t>(k) * inc;
    // Values past the caller's array are not read.
    if (at < 0 || at >= static_cast<int64_t>(x.size())) break;
    const float v = x[static_cast<std::size_t>(at)];
    // The comparison is false for NaN too, so NaN is passed over like an undefined value.
    if (v < undefined) {
      xmin = std::fmin(xmin, v);
      xmax = std::fmax(xmax, v);
    }
  }
}

void SELAX(int32_t iax) {
  Entry e(diagram::number::SELAX);
  PackageState& p = packageState();
  // Has to come before the new axis and side are stored, or the old offset would be filed under
  // the new axis.
  save_offset();
  const int32_t m = std::abs(iax);
  DGARGN(1);
  if (m != 1 && m != 2) G1ERR(113, iax);
  diagram::detail::DGSCAL();
  diagram::CurrentAxis& c = p.current;
  c.axis = m;
  c.side = iax > 0 ? 1 : 2;
  // The sign, along the frame's across direction, that leads away from the diagram: -1 for the
  // lower x axis and the right y axis, +1 for the upper and the left.
  c.outward = (m == 1) == (c.side == 1) ? -1.0f : 1.0f;
  c.offset = p.last_offset[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(c.side - 1)];
  // The axis lies on a limit of the other axis: side 1 on its lower page limit, side 2 on its
  // upper.
  const Axis& other = axis_at(3 - m);
  const float line = c.side == 1 ? other.pmin : other.pmax;
  const Axis& a = axis_at(m);
  c.frame.fill(0.0f);
  c.frame[10] = c.frame[15] = 1.0f;
  if (m == 1) {
    c.frame[0] = 1.0f;  // along -> +x
    c.frame[5] = 1.0f;  // across -> +y
    c.frame[12] = a.pmin;
    c.frame[13] = line;
  } else {
    // A quarter turn anticlockwise, so across points to the left, out of the diagram for side 1.
    c.frame[1] = 1.0f;   // along -> +y
    c.frame[4] = -1.0f;  // across -> -x
    c.frame[12] = line;
    c.frame[13] = a.pmin;
  }
  c.vmin = a.vmin;
  c.vmax = a.vmax;
  c.step = a.step;
  c.first_tick = a.first_tick;
  c.length = a.pmax - a.pmin;
  c.first_offset = a.first_offset;
  c.tick_page = a.tick_page;
  c.ticks = a.ticks;
  p.axis2d = 1;
}

void AXANOT(std::string_view choice, int32_t axis) {
  Entry e(diagram::number::AXANOT);
  DGARGN(2);
  G1RANG(axis, 1, 3);
  // Five words of three letters; the result counts from 1 with 0 for no match, while annotation
  // counts from 0.
  const int32_t k = OPTMAT("BOTLASFIRNONCEN", 5, choice);
  if (k == 0) {
    DGARGN(1);
    G1ERR(682, -1);
    return;
  }
  axis_at(axis).annotation = k - 1;
}

void PLOPAG(float x, float y, float& xp, float& yp) {
  Entry e(diagram::number::PLOPAG);
  diagram::detail::DGSCAL();
  xp = axis_at(1).scale * x + axis_at(1).offset;
  yp = axis_at(2).scale * y + axis_at(2).offset;
}

// The inverse of PLOPAG. DGSCAL has to run first, as the scale it divides by may be stale or not
// yet computed.
void PAGPLO(float xp, float yp, float& x, float& y) {
  Entry e(diagram::number::PAGPLO);
  diagram::detail::DGSCAL();
  x = (xp - axis_at(1).offset) / axis_at(1).scale;
  y = (yp - axis_at(2).offset) / axis_at(2).scale;
}

namespace diagram {

AxisScaling axis_scaling(int32_t axis) {
  // Axis 3 can be read while axes 1 and 2 are still undefined, where DGSCAL would report an error.
  if (axis != 3) detail::DGSCAL();
  const detail::Axis& a = axis_at(axis);
  return AxisScaling{a.pmin,  a.pmax,     a.vmin,       a.vmax,         a.step,  a.defined,   a.scale,
                     a.offset, a.tick_page, a.first_tick, a.first_offset, a.ticks, a.annotation};
}

CurrentAxis current_axis() { return detail::packageState().current; }

// A copy of the matrix as DGSCAL last left it. A definition alone does not change it, so a caller
// wanting current values first needs a call that runs DGSCAL, such as PLOPAG.
std::array<float, 16> data_matrix() { return detail::packageState().data; }

}  // namespace diagram

}  // namespace gkernel
