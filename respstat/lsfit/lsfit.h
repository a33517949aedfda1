#pragma once
// Weighted least-squares line fit y = A x + B over the entries IFIRST to
// ILAST (1-based) of X, Y and W, in single precision. ISTAT 0 done; 1 a
// near-zero divisor (A = B = 0, two-line message at severity 5); 2 a
// negative residual variance (SD = -sqrt(-V), no message).

#include <cstdint>
#include <span>

namespace respstat {

void LSFIT(std::span<const float> x, std::span<const float> y, std::span<const float> w, int32_t ifirst, int32_t ilast,
           float& a, float& b, float& sd, int32_t& istat);

}  // namespace respstat
