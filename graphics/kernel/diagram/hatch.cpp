// Hatching of polygon areas with the package's own lines, anchored at a
// reference point so that neighbouring areas show continuous lines.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"

namespace gkernel {

using diagram::detail::Entry;
using diagram::detail::packageState;

namespace {

constexpr int kMaxCrossings = 40;

float reduce(float angle) {
  float a = std::fmod(angle, std::numbers::pi_v<float>);
  if (a > std::numbers::pi_v<float> / 2) a -= std::numbers::pi_v<float>;
  return a;
}

void rotate(std::span<float> x, std::span<float> y, int32_t n, float c, float s) {
  for (int32_t i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const float px = x[k], py = y[k];
    x[k] = px * c + py * s;
    y[k] = -px * s + py * c;
  }
}

// One set of hatch lines at angle a; returns its status.
int32_t hatch_set(std::span<float> x, std::span<float> y, int32_t n, std::span<const int32_t> first, int32_t k,
                  float x0, float y0, float dist, float a, int32_t count, float spread, int32_t code) {
  const bool turned = std::fabs(a) > 0.001f;
  const float ca = turned ? std::cos(a) : 1.0f, sa = turned ? std::sin(a) : 0.0f;
  if (turned) rotate(x, y, n, ca, sa);
  float ymin = y[0], ymax = y[0];
  for (int32_t i = 1; i < n; ++i) {
    ymin = std::fmin(ymin, y[static_cast<std::size_t>(i)]);
    ymax = std::fmax(ymax, y[static_cast<std::size_t>(i)]);
  }
  // Contour starts (0-based) and the end after the last point.
  std::vector<int32_t> starts{0};
  for (int32_t j = 0; j < k; ++j) {
    const int32_t s = first[static_cast<std::size_t>(j)] - 1;
    if (s > starts.back() && s < n) starts.push_back(s);
  }
  starts.push_back(n);
  int32_t status = 0;
  float cross[kMaxCrossings];
  const int32_t groups = count < 2 ? 1 : count;
  for (int32_t j = 0; j < groups && status == 0; ++j) {
    const float o = count < 2 ? 0.0f : -spread / 2 + static_cast<float>(j) * spread / static_cast<float>(count - 1);
    int64_t g = o < ymin ? static_cast<int64_t>((ymin - o) / dist) : -static_cast<int64_t>((o - ymin) / dist) - 1;
    while (static_cast<float>(g) * dist + o < ymin) ++g;
    bool left_to_right = true;
    for (float line = static_cast<float>(g) * dist + o; line <= ymax && status == 0;
         ++g, line = static_cast<float>(g) * dist + o) {
      int m = 0;
      for (std::size_t c = 0; c + 1 < starts.size() && status == 0; ++c) {
        const int32_t b = starts[c], e = starts[c + 1];
        for (int32_t p = b; p < e; ++p) {
          const int32_t q = p + 1 < e ? p + 1 : b;
          const float yp = y[static_cast<std::size_t>(p)], yq = y[static_cast<std::size_t>(q)];
          if ((line > yp) != (line <= yq)) continue;
          if (m == kMaxCrossings) {
            status = -1;
            break;
          }
          const float xp = x[static_cast<std::size_t>(p)], xq = x[static_cast<std::size_t>(q)];
          cross[m++] = xp + (line - yp) / (yq - yp) * (xq - xp);
        }
      }
      if (status != 0) break;
      if (m % 2 != 0) {
        status = -2;
        break;
      }
      // Exchange sort, equal values keep their order.
      for (int u = 0; u < m; ++u)
        for (int v = u + 1; v < m; ++v)
          if (cross[v] < cross[u]) std::swap(cross[u], cross[v]);
      for (int pair = 0; pair < m / 2; ++pair) {
        const int lo = left_to_right ? 2 * pair : m - 1 - 2 * pair;
        const int hi = left_to_right ? lo + 1 : lo - 1;
        float px[2], py[2];
        const float xs[2] = {cross[lo], cross[hi]};
        for (int t = 0; t < 2; ++t) {
          px[t] = xs[t] * ca - line * sa + x0;
          py[t] = xs[t] * sa + line * ca + y0;
        }
        POLDRW(px, py, 2, false, code);
      }
      left_to_right = !left_to_right;
    }
  }
  if (turned) rotate(x, y, n, ca, -sa);
  return status;
}

}  // namespace

void HACREP(int32_t n1, float d1, int32_t n2, float d2) {
  Entry e(diagram::number::HACREP);
  DGARGN(1);
  G1RANG(n1, 1, 9);
  DGARGN(3);
  G1RANG(n2, 0, 9);
  auto& p = packageState();
  p.hatch_count = n1;
  p.hatch_spread = n1 == 1 ? 0.0f : d1;
  p.cross_count = n2;
  p.cross_spread = n2 < 2 ? 0.0f : d2;
}

int32_t HATARE(std::span<float> x, std::span<float> y, int32_t n, std::span<const int32_t> first, int32_t k,
               float x0, float y0, float dist, float angle, int32_t code) {
  n = std::min<int32_t>(n, static_cast<int32_t>(std::min(x.size(), y.size())));
  k = std::max<int32_t>(0, std::min<int32_t>(k, static_cast<int32_t>(first.size())));
  // A spacing of zero would never end: nothing is hatched.
  if (n < 1 || !(dist > 0.0f)) return 0;
  for (int32_t i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] -= x0;
    y[static_cast<std::size_t>(i)] -= y0;
  }
  const auto& p = packageState();
  float a = reduce(angle);
  int32_t status = hatch_set(x, y, n, first, k, x0, y0, dist, a, p.hatch_count, p.hatch_spread * dist, code);
  if (p.cross_count >= 1) {
    a = reduce(a + std::numbers::pi_v<float> / 2);
    const int32_t s2 = hatch_set(x, y, n, first, k, x0, y0, dist, a, p.cross_count, p.cross_spread * dist, code);
    if (status == 0) status = s2;
  }
  for (int32_t i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] += x0;
    y[static_cast<std::size_t>(i)] += y0;
  }
  return status;
}

}  // namespace gkernel
