#pragma once
// The kernel's software fills: eight hatches and eight patterns (fill
// indices 3 to 10, higher indices reuse them cyclically). A device that
// hatches or pattern-fills polygons itself gets the definition once and the
// outline; for others the kernel cuts the polygon into hatch lines, or scans
// it on the device's raster into pattern spans or rows of dots.

#include <array>
#include <cstdint>
#include <memory>

#include "graphics/kernel/lines/lines.h"

namespace gkernel::fill {

// Kernel index (3 to 10) of a fill index of 3 or more.
int32_t kernel_index(int32_t fill_index);
// Hatch angle in radians of a kernel index.
float hatch_angle(int32_t index);
// Pattern of a kernel index: width, height and the cells row by row from
// the top left.
struct Pattern {
  int32_t w, h;
  std::array<int32_t, 16> cells;
};
const Pattern& pattern(int32_t index);

std::unique_ptr<SoftwareFill> make_software_fill();

}  // namespace gkernel::fill
