#pragma once
// Polylines, polygons and markers: the move-draw step that transforms,
// clips and emits each point, the line and polygon routines, and the marker
// at the current point.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace gkernel {

void LINE3(float x, float y, float z, int32_t code);
void LINE(float x, float y, int32_t code);
void LINER(float dx, float dy, int32_t code);
void POLY3(std::span<const float> x, std::span<const float> y, std::span<const float> z, int32_t n,
           int32_t fill);
void POLY(std::span<const float> x, std::span<const float> y, int32_t n, int32_t fill);
void MARKER(int32_t type);

// The kernel's own fills of hatched and patterned polygons. The outline is
// in user coordinates.
class SoftwareFill {
 public:
  virtual ~SoftwareFill() = default;
  virtual void hatch(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                     int32_t fill_index) = 0;
  virtual void pattern(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                       int32_t fill_index) = 0;
};
// Installs the software fill; returns the previous one (the kernel's own
// hatching and pattern fill at start).
std::unique_ptr<SoftwareFill> set_software_fill(std::unique_ptr<SoftwareFill> fill);

namespace detail {
// The move-draw step on the current point with a line code.
void move_draw(int32_t code);
// The same step on point p in draw mode `mode` (p becomes the current
// point), with the point held in registers rather than read back.
void move_draw(int32_t code, std::array<float, 4> p, int32_t mode);
}  // namespace detail

}  // namespace gkernel
