#pragma once
// State of the diagram package and of the frame shared with the 3-D package
// (only the package's own modules include this header).

#include <array>
#include <cstdint>

#include "graphics/kernel/diagram/diagram.h"

namespace gkernel::diagram::detail {

struct Axis {
  float pmin = 0.15f, pmax = 0.85f;
  float vmin = 0.0f, vmax = 1.0f, step = 1.0f;
  int32_t defined = 0, changed = 0, page_changed = 1;
  float scale = 1.0f, offset = 0.0f, tick_page = 0.0f, first_tick = 0.0f, first_offset = 0.0f;
  int32_t ticks = 0;
  int32_t annotation = 0;
};

struct PackageState {
  int32_t depth = 0;
  std::array<int32_t, 5> stack{};
  int32_t outer_call = 0;
  float tolerance = 1.0e-6f;
  float undefined = kUndefined;
  int32_t axis2d = 1;
  std::array<Axis, 3> axes{};
  std::array<float, 16> data{};
  int32_t scaling_ok = 0;
  CurrentAxis current{};
  std::array<std::array<float, 2>, 2> last_offset{};  // [axis 1, 2][side 1, 2]
  std::array<std::array<int32_t, 2>, 2> drawn{};
  std::array<int32_t, 3> roles{1, 2, 3};  // axis of data roles 1 to 3 (0: none)
  // Hatch repetition: lines per hatch line and their spread (first set),
  // and of the crossing set (count 0: none).
  int32_t hatch_count = 1, cross_count = 0;
  float hatch_spread = 0.0f, cross_spread = 0.0f;
  // Number labels too close to read are drawn at every n-th tick only.
  bool thin_labels = false;
};
inline PackageState thePackageState;
inline PackageState& packageState() { return thePackageState; }

// Sets the page and axis state to its defaults with the identity matrix.
void reset_axes();

// Raises a failure that calling data caused (not misuse): reported at
// severity 2, the routine goes on with a mended value.
void warn(int32_t error, int32_t value);

// Widens a flat range around v: v -+ max(1, 0.1 |v|).
float widening(float v);

// Nice limits with the flat-data mend (see NICLAB).
void nice_limits(float a, float b, int32_t n, float& lo, float& hi, float& step, bool mend);
void whole_limits(float a, float b, float& lo, float& hi, bool mend);

// Sets the option defaults of the drawing routines.
void reset_drawing_options();

// Outline of a bar or legend box with lower-left corner (x0, y0) and
// extent (w, h), line code 1.
void bar_outline(float x0, float y0, float w, float h);

// Scaling update of axes 1 and 2 when out of date.
void DGSCAL();

// RAII pair of DGENTR / DGEXIT.
struct Entry {
  explicit Entry(int32_t number) { DGENTR(number); }
  ~Entry() { DGEXIT(); }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
};

}  // namespace gkernel::diagram::detail
