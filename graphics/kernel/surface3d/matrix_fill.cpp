// Matrices for the surface and contour routines from other data: scattered
// points spread over their nearest nodes by inverse squared distance, and
// an irregular grid interpolated bilinearly onto a regular one.

#include <algorithm>
#include <cmath>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/surface3d/surface3d.h"
#include "graphics/kernel/surface3d/surface3d_state.h"

namespace gkernel {

using surface3d::detail::Entry;
using surface3d::detail::kUndefined;

namespace {

void check_grid(int32_t n, int32_t argument) {
  DGARGN(argument);
  G1RANG(n, 2, 1000);
}

void check_size(std::size_t have, int64_t need, int32_t argument) {
  if (static_cast<int64_t>(have) >= need) return;
  DGARGN(argument);
  G1ERR(113, static_cast<int32_t>(std::min<std::size_t>(have, INT32_MAX)));
}

// The grid cell index (1-based) of a coordinate, kept within a safe range.
int32_t cell(float v, float lo, float d) {
  const double q = std::trunc((static_cast<double>(v) - lo) / d);
  return static_cast<int32_t>(std::clamp(q, -10.0, 2000.0)) + 1;
}

}  // namespace

void PTSMAT(std::span<const float> x, std::span<const float> y, std::span<const float> z, int32_t n,
            std::span<float> zmat, int32_t nx, int32_t ny, std::span<float> work, float xmin, float xmax,
            float ymin, float ymax) {
  Entry e(surface3d::number::PTSMAT);
  check_grid(nx, 6);
  check_grid(ny, 7);
  DGARGN(4);
  G1RANG(n, 0, 1000000);
  check_size(std::min({x.size(), y.size(), z.size()}), n, 1);
  const int64_t nodes = static_cast<int64_t>(nx) * ny;
  check_size(zmat.size(), nodes, 5);
  check_size(work.size(), nodes, 8);
  surface3d::detail::mend_limits(xmin, xmax, 9);
  surface3d::detail::mend_limits(ymin, ymax, 11);
  const float dx = (xmax - xmin) / static_cast<float>(nx - 1), dy = (ymax - ymin) / static_cast<float>(ny - 1);
  std::fill(zmat.begin(), zmat.begin() + nodes, 0.0f);
  std::fill(work.begin(), work.begin() + nodes, 0.0f);
  for (int32_t k = 0; k < n; ++k) {
    const float zk = z[static_cast<std::size_t>(k)];
    if (!(zk < kUndefined)) continue;
    const float xk = x[static_cast<std::size_t>(k)], yk = y[static_cast<std::size_t>(k)];
    const int32_t ik = cell(xk, xmin, dx), jk = cell(yk, ymin, dy);
    for (int32_t j = std::max(jk - 1, 1); j <= std::min(jk + 2, ny); ++j)
      for (int32_t i = std::max(ik - 1, 1); i <= std::min(ik + 2, nx); ++i) {
        const float u = (xmin + static_cast<float>(i - 1) * dx - xk) / dx;
        const float v = (ymin + static_cast<float>(j - 1) * dy - yk) / dy;
        const float r = std::sqrt(u * u + v * v);
        const float w = r < 0.005f ? 1.0e6f : 1.0f / (r * r);
        const std::size_t at = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i - 1);
        zmat[at] += w * zk;
        work[at] += w;
      }
  }
  for (int64_t k = 0; k < nodes; ++k) {
    const std::size_t at = static_cast<std::size_t>(k);
    zmat[at] = work[at] > 0.0f ? zmat[at] / work[at] : kUndefined;
  }
}

void IRRMAT(std::span<const float> x, int32_t nx, std::span<const float> y, int32_t ny, std::span<const float> z,
            std::span<float> zout, int32_t nxo, int32_t nyo, std::span<int32_t> iwork, float xmin, float xmax,
            float ymin, float ymax) {
  Entry e(surface3d::number::IRRMAT);
  check_grid(nx, 2);
  check_grid(ny, 4);
  check_grid(nxo, 7);
  check_grid(nyo, 8);
  check_size(x.size(), nx, 1);
  check_size(y.size(), ny, 3);
  check_size(z.size(), static_cast<int64_t>(nx) * ny, 5);
  check_size(zout.size(), static_cast<int64_t>(nxo) * nyo, 6);
  check_size(iwork.size(), static_cast<int64_t>(nxo) + nyo, 9);
  surface3d::detail::mend_limits(xmin, xmax, 10);
  surface3d::detail::mend_limits(ymin, ymax, 12);
  const float sx = (xmax - xmin) / static_cast<float>(nxo - 1), sy = (ymax - ymin) / static_cast<float>(nyo - 1);
  // Interval of each output column and row, by one forward sweep.
  auto sweep = [](std::span<const float> v, int32_t n, float start, float step, int32_t count, int32_t* out) {
    int32_t k = 1;
    for (int32_t q = 1; q <= count; ++q) {
      const float p = start + static_cast<float>(q - 1) * step;
      while (k < n - 1 && p > v[static_cast<std::size_t>(k)]) ++k;
      out[q - 1] = q == count ? n - 1 : k;
    }
  };
  sweep(x, nx, xmin, sx, nxo, iwork.data());
  sweep(y, ny, ymin, sy, nyo, iwork.data() + nxo);
  auto Z = [&](int32_t i, int32_t j) {
    return z[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i - 1)];
  };
  for (int32_t q = 1; q <= nyo; ++q) {
    const int32_t j = iwork[static_cast<std::size_t>(nxo + q - 1)];
    const float py = ymin + static_cast<float>(q - 1) * sy;
    const float y0 = y[static_cast<std::size_t>(j - 1)], y1 = y[static_cast<std::size_t>(j)];
    const float v = y1 != y0 ? (py - y0) / (y1 - y0) : 0.0f;
    for (int32_t p = 1; p <= nxo; ++p) {
      const int32_t i = iwork[static_cast<std::size_t>(p - 1)];
      const float px = xmin + static_cast<float>(p - 1) * sx;
      const float x0 = x[static_cast<std::size_t>(i - 1)], x1 = x[static_cast<std::size_t>(i)];
      const float u = x1 != x0 ? (px - x0) / (x1 - x0) : 0.0f;
      zout[static_cast<std::size_t>(q - 1) * static_cast<std::size_t>(nxo) + static_cast<std::size_t>(p - 1)] =
          (1 - u) * (1 - v) * Z(i, j) + u * (1 - v) * Z(i + 1, j) + (1 - u) * v * Z(i, j + 1) +
          u * v * Z(i + 1, j + 1);
    }
  }
}

}  // namespace gkernel
