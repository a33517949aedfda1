#pragma once
// Clipping against the window box and graphic input (locator, hit device)
// with the device-data inquiry.

#include <array>
#include <cstdint>
#include <span>

namespace gkernel {

// Clip switch: 1 on, 0 off.
void CLICTL(int32_t on);

// Locator request: input device 201 to 299 (optionally the device code of
// its output device in bits 10-15); x and y of the delivered position, or
// unchanged (the previous request's, 0 at first) when no input came.
void REQLOC(int32_t device, float& x, float& y);
// Samples the hit device (3): the name path of the picked object, at most
// `maxlen` (1 to 10) names; `count` the number returned.
void SMPHIT(int32_t device, int32_t maxlen, std::span<int32_t> names, int32_t& count);
// Device data of the current device: n integers (0 to 80) and m reals (0 to
// 40).
void DATDEV(std::span<int32_t> ints, int32_t n, std::span<float> reals, int32_t m);

namespace detail {

// Region code of a window point: 1 x < xmin, 2 x > xmax, 4 y < ymin,
// 8 y > ymax, 16 z < zmin, 32 z > zmax (z bits for a 3-D window only).
int32_t region_code(float x, float y, float z);

// Clips the segment S-E (window coordinates, divided by W; sh and eh their
// homogeneous forms) to the window box. Returns 0 nothing cut, 1 start
// moved, 2 end moved, 3 both, 4 dropped.
int32_t clip_segment(std::array<float, 3>& s, std::array<float, 3>& e, const std::array<float, 4>& sh,
                     const std::array<float, 4>& eh);

// The polygon clipper: one call per vertex (homogeneous window point), code
// 0 first vertex, > 0 following, < 0 the closing call (no vertex). Collect
// mode 0 sends the outline, 1 collects it, 2 both.
void clip_polygon_vertex(const std::array<float, 4>& p, int32_t code, int32_t collect_mode);

// The vertex arrays of the polygon code (10000 each) and their count.
inline constexpr int32_t kMaxVertices = 10000;
struct PolygonVertices {
  std::array<float, kMaxVertices> x{}, y{}, z{};
  int32_t count = 0;
};
PolygonVertices& polygonVertices();

// Whether a three-dimensional window is in force (dimension other than 2).
bool window_is_3d();

}  // namespace detail

}  // namespace gkernel
