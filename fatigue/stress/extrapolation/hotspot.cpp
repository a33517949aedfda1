// Linear extrapolation from a hotspot's read-out points at t/2 and 3t/2 to
// the hotspot.
#include <algorithm>
#include <cmath>

#include "fatigue/stress/extrapolation/extrapolation.h"

namespace stress {
namespace {

constexpr double kCoincide = 1e-5;

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  const double x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
  return std::sqrt(x * x + y * y + z * z);
}

// Distances hotspot - t/2 (d0), hotspot - 3t/2 (d1), t/2 - 3t/2 (d2); false
// when the record cannot be read.
bool distances(int32_t hot, double& d0, double& d1, double& d2) {
  const CheckPointTables& t = checkPointTables();
  HotspotRecord h;
  if (!t.hotspot || !t.hotspot(hot, h)) return false;
  d0 = distance(h.coords[0], h.coords[1]);
  d1 = distance(h.coords[0], h.coords[2]);
  d2 = distance(h.coords[1], h.coords[2]);
  return true;
}

void extrapolate(double d1, double d2, std::size_t n, std::span<const float> half, std::span<const float> three_half,
                 std::span<float> hotspot) {
  for (std::size_t i = 0; i < n; ++i)
    hotspot[i] = static_cast<float>(three_half[i] + (static_cast<double>(half[i]) - three_half[i]) * d1 / d2);
}

}  // namespace

void KDHOTX(int32_t hot, int32_t n, std::span<const float> half, std::span<const float> three_half,
            std::span<float> hotspot) {
  const std::size_t words =
      std::min({static_cast<std::size_t>(std::max(n, 0)), half.size(), three_half.size(), hotspot.size()});
  double d0 = 0, d1 = 0, d2 = 0;
  // Without the record's coordinates the t/2 values stand.
  if (!distances(hot, d0, d1, d2) || d2 < kCoincide || d0 < kCoincide) {
    std::copy(half.begin(), half.begin() + static_cast<std::ptrdiff_t>(words), hotspot.begin());
  } else if (d1 < kCoincide) {
    std::copy(three_half.begin(), three_half.begin() + static_cast<std::ptrdiff_t>(words), hotspot.begin());
  } else {
    extrapolate(d1, d2, words, half, three_half, hotspot);
  }
}

void KDHOXC(int32_t hot, std::span<const float> half, std::span<const float> three_half, std::span<float> hotspot,
            int32_t& status) {
  status = 0;
  KDHOTX(hot, 12, half, three_half, hotspot);
}

}  // namespace stress
