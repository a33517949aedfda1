#pragma once
// The library functions of the sea-state loop as inline arithmetic, so that
// its loops have no calls (and the vectoriser takes them): the natural
// logarithm of a cycle count, the power of the wide-band factor and the
// power cc^m / A of a slope that is a multiple of 1/2. Both the sea state taken alone and the arrays of sea
// states use these, so that they give the same results to the last bit.

#include <bit>
#include <cmath>
#include <cstdint>

namespace run {

// ln x of a finite x > 0, correctly rounded to float but when ln x lies
// within about 1e-15 (relative) of a midpoint between two floats: the
// logarithm in double, from x = 2^e m with m in [sqrt(1/2), sqrt(2)),
// ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716, by its series to
// s^21 (remainder below 1.3e-17 relative). The library's logf is within
// 0.82 units of the last place and not correctly rounded for about one float
// in 5,000 above 1.
inline double logOfPositiveDouble(float x) {
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  // Subnormals do not occur here (a count of cycles is above 1, a base of
  // the wide-band factor 0 or at least 2^-24); the form holds for normal
  // floats.
  int32_t e = static_cast<int32_t>(bits >> 23) - 127;
  uint32_t mant = (bits & 0x007fffffu) | 0x3f800000u;  // m in [1, 2)
  // m >= sqrt(2) (0x3fb504f3): halve it, one more in the exponent.
  const int32_t high = mant >= 0x3fb504f3u;
  mant -= static_cast<uint32_t>(high) << 23;
  e += high;
  const double m = static_cast<double>(std::bit_cast<float>(mant));
  const double s = (m - 1.0) / (m + 1.0), s2 = s * s;
  const double p =
      1.0 + s2 * (1.0 / 3 + s2 * (1.0 / 5 + s2 * (1.0 / 7 + s2 * (1.0 / 9 + s2 * (1.0 / 11 + s2 * (1.0 / 13 +
      s2 * (1.0 / 15 + s2 * (1.0 / 17 + s2 * (1.0 / 19 + s2 * (1.0 / 21))))))))));
  constexpr double kLn2 = 0.69314718055994530942;
  return static_cast<double>(e) * kLn2 + 2.0 * s * p;
}
inline float logOfPositive(float x) { return static_cast<float>(logOfPositiveDouble(x)); }

// x^y of a float x >= 0 (normal or 0), correctly rounded to float but
// within about 1e-15 (relative) of a midpoint: exp(y ln x) in double, ln x
// as in logOfPositive, exp by 2^n exp(r), n the nearest integer to
// y ln x / ln 2, |r| <= ln 2 / 2 (ln 2 in two parts), exp(r) by its series
// to r^13 (remainder below 4e-18 relative). 0^y is 0, 1 or infinity for y
// above, at or below 0. The library's powf is not correctly rounded for
// about one base in 4,000 to 8,000 of the wide-band factor (slopes 3 to 5).
inline float powOfPositive(float x, float y) {
  const double t0 = static_cast<double>(y) * logOfPositiveDouble(x > 0.0f ? x : 1.0f);
  // Beyond +-200 the float result is 0 or infinity already.
  const double t = t0 < -200.0 ? -200.0 : (t0 > 200.0 ? 200.0 : t0);
  constexpr double kInvLn2 = 1.4426950408889634074;
  constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
  const double nd = (t * kInvLn2 + kShift) - kShift;
  const double r = (t - nd * kLn2Hi) - nd * kLn2Lo;
  // 1/k! for k = 13 down to 0, by Horner's rule.
  constexpr double kInverseFactorials[14] = {1.0 / 6227020800.0, 1.0 / 479001600.0, 1.0 / 39916800.0,
                                             1.0 / 3628800.0,    1.0 / 362880.0,    1.0 / 40320.0,
                                             1.0 / 5040.0,       1.0 / 720.0,       1.0 / 120.0,
                                             1.0 / 24.0,         1.0 / 6.0,         0.5,
                                             1.0,                1.0};
  double q = kInverseFactorials[0];
  for (int k = 1; k < 14; ++k) q = q * r + kInverseFactorials[k];
  const int64_t n = static_cast<int64_t>(nd);
  const double scale = std::bit_cast<double>(static_cast<uint64_t>(n + 1023) << 52);
  const float v = static_cast<float>(q * scale);
  const float atZero = y > 0.0f ? 0.0f : (y < 0.0f ? INFINITY : 1.0f);
  return x > 0.0f ? v : atZero;
}

// Half the slope m of a segment when m is a multiple of 1/2 between 1/2 and
// kMaxPowerHalves / 2; 0 otherwise (the power is then exp(m ln cc - ln A)).
inline constexpr int32_t kMaxPowerHalves = 64;
inline int32_t powerHalves(float slope) {
  const double h = 2.0 * static_cast<double>(slope);
  if (!(h >= 1.0 && h <= kMaxPowerHalves) || h != std::trunc(h)) return 0;
  return static_cast<int32_t>(h);
}

// cc^m / A for m = halves / 2 (halves >= 1) and invA = 1 / A: invA (times
// sqrt(cc) for an odd number of halves), then times cc once per whole unit,
// in that order. Relative error below (m + 2) units of double's last place;
// exp(m ln cc - ln A) has about |m ln cc - ln A| of them.
inline double segmentPower(double cc, int32_t halves, double invA) {
  double k = (halves & 1) ? invA * std::sqrt(cc) : invA;
  for (int32_t j = 0; j < halves / 2; ++j) k *= cc;
  return k;
}

}  // namespace run
