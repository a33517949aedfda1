#pragma once
// State of the 3-D and contour package (only the package's own modules
// include this header).

#include <array>
#include <cstdint>

#include "graphics/kernel/surface3d/surface3d.h"

namespace gkernel::surface3d::detail {

struct ViewState {
  int32_t mode = 0;  // 0 none set, 2 the default direction, 3 perspective, 4 parallel
  std::array<float, 3> vector{};
  std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
  std::array<int32_t, 3> given{};
  int32_t up_to_date = 0;
  int32_t parallel = -1;
  float fit = 1.0f;
  std::array<float, 16> matrix{};
  std::array<float, 4> eye{};
};

struct SurfaceState {
  float xmin = 0, ymin = 0, xmax = 1, ymax = 1, dx = 1, dy = 1, rdx = 1, rdy = 1;
  int32_t nx = 2, ny = 2;
  float zmin = 0, zmax = 1, ztol = 1.0e-4f, base = 0;
  int32_t present = 0;
  int32_t hidden = 0;
  int32_t side = 0;
  std::array<int32_t, 2> floor{};  // floor tests across x and across y
  // Previous point of the 3-D line drawing and its code.
  float px = 0, py = 0, pz = 0;
  int32_t pcode = 0;
};

struct State {
  ViewState view;
  SurfaceState surface;
};
inline State theState;
inline State& state() { return theState; }

// The package's start (first M3ENTR): view and surface defaults.
void M3INIT();
// Builds the view matrix and the eye vector.
void VUTRAN();

}  // namespace gkernel::surface3d::detail

namespace gkernel::surface3d::detail {

// RAII pair of M3ENTR / DGEXIT.
struct Entry {
  explicit Entry(int32_t number);
  ~Entry();
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
};

inline constexpr float kUndefined = 1.0e30f;

// Limits that come from data with lo >= hi: a warning (error 11, severity
// 2, on the given argument) and the range widened around their middle by
// max(1, 0.1 |v|).
void mend_limits(float& lo, float& hi, int32_t argument);

}  // namespace gkernel::surface3d::detail
