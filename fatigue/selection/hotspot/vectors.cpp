/*
 * Matrix and line routines on spans sized by the caller, and the one services object that callers
 * share. Both routines return without an error when n is not positive or a span is too short.
 */
#include <cmath>

#include "fatigue/selection/hotspot/hotspot.h"
#include "respdata/access/rowio.h"

namespace selection {

void KDMXVC(int32_t n, std::span<const double> a, std::span<const double> x, std::span<double> y) {
  if (n <= 0) return;
  const std::size_t m = static_cast<std::size_t>(n);
  if (a.size() < m * m || x.size() < m || y.size() < m) return;
  // y must not overlap x, which is still read after y[i] is stored.
  for (std::size_t i = 0; i < m; ++i) {
    double s = 0.0;
    for (std::size_t j = 0; j < m; ++j) s += a[i + m * j] * x[j];
    y[i] = s;
  }
}

void KDPLIN(std::span<const double> p, std::span<const double> a, std::span<const double> b, int32_t n,
            std::span<double> f, double& d, double& t) {
  t = 0.0;
  d = 0.0;
  if (n <= 0) return;
  const std::size_t m = static_cast<std::size_t>(n);
  if (p.size() < m || a.size() < m || b.size() < m || f.size() < m) return;
  double s = 0.0, q = 0.0;
  for (std::size_t k = 0; k < m; ++k) {
    s += (b[k] - a[k]) * (b[k] - a[k]);
    q += (b[k] - a[k]) * (p[k] - a[k]);
  }
  // t is 0 at a, 1 at b and not clamped; coinciding ends would divide by zero, so a is taken.
  t = s > 0.0 ? q / s : 0.0;
  double dd = 0.0;
  for (std::size_t k = 0; k < m; ++k) {
    f[k] = t * b[k] + (1.0 - t) * a[k];
    dd += (f[k] - p[k]) * (f[k] - p[k]);
  }
  d = std::sqrt(dd);
}

HotspotServices& hotspotServices() {
  static HotspotServices s;
  return s;
}

}  // namespace selection
