// Number rules of the diagram package: nice axis limits and steps, whole
// limits, label formats and label texts.

#include <algorithm>
#include <cmath>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/text/text.h"

namespace gkernel {

namespace {

using diagram::detail::Entry;

int32_t itrunc(float v) { return static_cast<int32_t>(std::trunc(v)); }

// Reference exponent of NICFMT's previous call.
int32_t reference_exponent = 0;

// A lower limit not below the upper one: misuse ends the program; with the
// mend (flat or undefined data) it is reported and the range widened around
// the value (0 to 1 when nothing was defined).
void check_range(float& a, float& b, bool mend) {
  if (a < b) return;
  DGARGN(1);
  if (!mend) {
    G1ERR(113, 0);
    return;
  }
  diagram::detail::warn(11, 0);
  if (a >= diagram::kUndefined || b <= -diagram::kUndefined) {
    a = 0.0f;
    b = 1.0f;
  } else {
    const float v = a;
    a = v - diagram::detail::widening(v);
    b = v + diagram::detail::widening(v);
  }
}

}  // namespace

void diagram::detail::nice_limits(float a, float b, int32_t n, float& lo, float& hi, float& step, bool mend) {
  check_range(a, b, mend);
  DGARGN(3);
  G1RANG(n, 1, 1000);
  static constexpr float T[3] = {1.414214f, 3.162278f, 7.071068f};
  static constexpr float M[4] = {1.0f, 2.0f, 5.0f, 10.0f};
  const float d = (b - a) / static_cast<float>(n);
  int32_t e = itrunc(std::log10(d));
  if (d < 1.0f) e -= 1;
  const float g = std::pow(10.0f, static_cast<float>(e));
  const float r = d / g;
  int i = 3;
  for (int k = 0; k < 3; ++k)
    if (r < T[k]) {
      i = k;
      break;
    }
  step = g * M[i];
  const float h = a / step;
  int32_t l = itrunc(h);
  if (h < 0.0f) l -= 1;
  if (std::fabs(1.0f - h + static_cast<float>(l)) < 2.0e-5f) l += 1;
  const float o = b / step;
  int32_t u = itrunc(o);
  if (o > 0.0f) u += 1;
  if (std::fabs(o + 1.0f - static_cast<float>(u)) < 2.0e-5f) u -= 1;
  lo = std::fmin(static_cast<float>(l) * step, a);
  hi = std::fmax(static_cast<float>(u) * step, b);
}

void diagram::detail::whole_limits(float a, float b, float& lo, float& hi, bool mend) {
  check_range(a, b, mend);
  int32_t i = itrunc(a);
  if (std::fabs(a - static_cast<float>(i)) > 1.0e-5f && a < 0.0f) i -= 1;
  int32_t j = itrunc(b);
  if (std::fabs(b - static_cast<float>(j)) > 1.0e-5f && b >= 0.0f) j += 1;
  lo = static_cast<float>(i);
  hi = static_cast<float>(j);
}

void NICLAB(float a, float b, int32_t n, float& lo, float& hi, float& step) {
  Entry e(diagram::number::NICLAB);
  diagram::detail::nice_limits(a, b, n, lo, hi, step, false);
}

void NIGLAB(float a, float b, float& lo, float& hi) {
  Entry e(diagram::number::NIGLAB);
  diagram::detail::whole_limits(a, b, lo, hi, false);
}

void NICFMT(float a, float b, float c, int32_t& ifmt, int32_t& iw, int32_t& id) {
  Entry e(diagram::number::NICFMT);
  int32_t D = 0, I = 0, K = 0;
  const float values[3] = {c, b, a};
  for (int n = 0; n < 3; ++n) {
    const float v = values[n];
    const float av = std::fabs(v);
    if (av < 1.0e-30f) continue;
    const float L = std::log10(av) + 0.0001f;
    int32_t m = itrunc(L);
    if (av < 1.0f && L != std::trunc(L)) m -= 1;
    if (n == 0) reference_exponent = m;
    if (m < reference_exponent) continue;
    float s = av * std::pow(10.0f, static_cast<float>(-m));
    float f = s - std::trunc(s);
    int32_t k = 1;
    float t = 1.0e-4f;
    if (!(f < t)) {
      for (;;) {
        if (f > 1.0f - t) break;
        ++k;
        t *= 10.0f;
        s *= 10.0f;
        f = s - std::trunc(s);
        if (f < t || k >= 5) break;
      }
    }
    const int32_t decimals = k - m - 1;
    int32_t width = m + 1 > 0 ? m + 1 : 1;
    if (v < 0.0f) width += 1;
    D = std::max(D, decimals);
    I = std::max(I, width);
    K = std::max(K, k);
  }
  if (a < 0.0f) I = std::max(I, 1);
  const int32_t allowed = K + 5;
  if (I <= allowed && D == 0) {
    ifmt = 1;
    iw = I;
    id = 0;
  } else if (I <= allowed && I + D + 1 <= allowed) {
    ifmt = 2;
    iw = I + D + 1;
    id = D;
  } else {
    ifmt = 3;
    iw = allowed == 6 ? 7 : allowed;
    if (a < 0.0f) iw += 1;
    id = std::max(K - 1, 1);
  }
}

void NIGFMT(float a, float b, int32_t& ifmt, int32_t& iw, int32_t& id) {
  Entry e(diagram::number::NIGFMT);
  const float pa = std::pow(10.0f, std::trunc(a));
  const float pb = std::pow(10.0f, std::trunc(b));
  NICFMT(pa, pb, pa, ifmt, iw, id);
}

void LABTXT(float v, int32_t ifmt, int32_t iw, int32_t id, int32_t& first, std::string& text, float& width) {
  int32_t blanks = 0;
  if (ifmt == 1) {
    const float r = std::round(v);  // halves away from zero
    const float limit = 2147483520.0f;
    if (std::fabs(r) >= limit) {
      text.assign(text.size(), '*');
      blanks = -1;
    } else {
      blanks = G1ITXT(static_cast<int32_t>(r), 10, text);
    }
  } else if (ifmt == 2) {
    blanks = G1RTXT(v, "F", id, text);
    const std::size_t at = static_cast<std::size_t>(blanks);
    if (blanks >= 0 && iw - id == 1 && v > 0.0f && v < 1.0f && at < text.size() && text[at] == '0') {
      blanks += 1;
    } else if (blanks >= 0 && iw - id == 2 && v < 0.0f && v > -1.0f && at + 1 < text.size() &&
               text[at] == '-' && text[at + 1] == '0') {
      text[at + 1] = '-';
      blanks += 1;
    }
  } else {
    blanks = G1RTXT(v, "E", id, text);
  }
  first = std::max(blanks + 1, 1);
  int32_t lines = 0;
  width = 0.0f;
  if (static_cast<std::size_t>(first) <= text.size())
    DATCXC(std::string_view(text).substr(static_cast<std::size_t>(first - 1)), width, lines);
}

}  // namespace gkernel
