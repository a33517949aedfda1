/*
 * Fits a weighted straight line by gathering six weighted sums in one pass and solving the two
 * normal equations from them. The residual variance comes from the same sums, so the points are
 * not visited again. Its sign and the size of the divisor then decide the status.
 */
#include "respstat/lsfit/lsfit.h"

#include <algorithm>
#include <cmath>

#include "base/msg/message.h"

namespace respstat {

void LSFIT(std::span<const float> x, std::span<const float> y, std::span<const float> w, int32_t ifirst, int32_t ilast,
           float& a, float& b, float& sd, int32_t& istat) {
  float sw = 0.0f, sx = 0.0f, sy = 0.0f, sxx = 0.0f, sxy = 0.0f, syy = 0.0f;
  // Only entries the three arrays hold take part.
  const int64_t last = std::min<int64_t>({ilast, static_cast<int64_t>(x.size()), static_cast<int64_t>(y.size()),
                                          static_cast<int64_t>(w.size())});
  for (int64_t i = std::max<int64_t>(ifirst, 1); i <= last; ++i) {
    const float xi = x[static_cast<std::size_t>(i - 1)], yi = y[static_cast<std::size_t>(i - 1)];
    const float wi = w[static_cast<std::size_t>(i - 1)];
    sw += wi;
    sx += wi * xi;
    sy += wi * yi;
    sxx += wi * xi * xi;
    sxy += wi * xi * yi;
    syy += wi * yi * yi;
  }
  // For (0,1), (1,3), (2,5) with unit weights the sums give d = 3*5 - 3*3 = 6, A = (3*13 - 3*9)/6
  // = 2 and B = (5*9 - 3*13)/6 = 1.
  const float d = sw * sxx - sx * sx;
  const bool near_zero = std::fabs(d) < 1.0e-18f;
  if (near_zero) {
    a = 0.0f;
    b = 0.0f;
  } else {
    a = (sw * sxy - sx * sy) / d;
    b = (sxx * sy - sx * sxy) / d;
  }
  // An empty range has no weight: its variance is taken as 0.
  const float v = sw != 0.0f ? (syy - sxy * a - sy * b) / sw : 0.0f;
  // Tested before the divisor status, so 2 wins over 1; A and B are already set.
  if (v < 0.0f) {
    istat = 2;
    sd = -std::sqrt(-v);
    return;
  }
  sd = std::sqrt(v);
  istat = near_zero ? 1 : 0;
  if (istat == 1) {
    base::MSGPUT("ERROR FROM S/R LSFIT: FAILURE DUE");
    base::MSGPUT("TO NEAR-ZERO DIVISOR");
    base::MSGUSE(5);
  }
}

}  // namespace respstat
