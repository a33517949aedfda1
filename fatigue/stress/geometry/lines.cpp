// Report lines and number fields of the element-geometry routines.
#include <cstdio>

#include "fatigue/stress/geometry/geometry_internal.h"
#include "numerics/libframe/libframe.h"
#include "platform/fortio/units.h"

namespace stress::detail {

// What put does with a unit that cannot take the line is left to write_record; no status comes
// back.
void put(int32_t iw, std::string_view line) { platform::fortio::write_record(iw, line); }

// The longest finite value, negative with a three-digit exponent, fills exactly 20 characters, so
// columns stay aligned.
std::string fe(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%20.12E", v);
  return b;
}

// The width is a minimum: a longer number widens the field instead of being cut.
std::string fi(int64_t v, int w) {
  char b[40];
  std::snprintf(b, sizeof b, "%*lld", w, static_cast<long long>(v));
  return b;
}

bool is_aux(std::string_view name) {
  std::size_t n = name.size();
  while (n > 0 && (name[n - 1] == ' ' || name[n - 1] == '\0')) --n;
  // The match is case-sensitive, and leading blanks count.
  return name.substr(0, n) == "Id-aux";
}

double det_tolerance() { return 100.0 * numerics::DMCONS(4); }

void put_nodes(int32_t iw, const double* x, const double* y, const double* z, int32_t n) {
  put(iw, "            NODE         XG         YG         ZG    ");
  for (int32_t k = 0; k < n; ++k) put(iw, fi(k + 1, 16) + fe(x[k]) + fe(y[k]) + fe(z[k]));
}

}  // namespace stress::detail
