// Members as solid bodies: round and tapered tubes and extruded sections.

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/model/model.h"

namespace gdrawing {

using namespace detail;

namespace {

using V = std::array<double, 3>;
V sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V add(const V& a, const V& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V mul(const V& a, double f) { return {a[0] * f, a[1] * f, a[2] * f}; }
double dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V cross(const V& a, const V& b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
// A zero vector comes back unchanged instead of being divided by zero, so callers get a zero
// vector and not NaN.
V unit(const V& a) {
  const double l = std::sqrt(dot(a, a));
  return l > 0 ? mul(a, 1 / l) : a;
}

// Until DWWFAC is called with mode 0 the length is 0, so each station evaluates to 0.
struct StationLaw {
  float length = 0, c = 0.45f, k1 = 1, k2 = 1;
};
// There is one law for the whole process. Each DWWFAC call with mode 0 overwrites it, so a member
// must read all its stations before another member sets the law up.
StationLaw& law() {
  static StationLaw s;
  return s;
}

// The x-y diagonal of the display's temporary window.
double window_diagonal() {
  std::array<float, 6> w{};
  DWWIND("GETtemp", w);
  return std::hypot(double(w[1]) - w[0], double(w[3]) - w[2]);
}

// NaN and infinity give the upper limit. Clamping happens while the value is still a double, so
// the conversion to an integer cannot overflow.
int32_t facets(double v, int32_t lo, int32_t hi) {
  if (!std::isfinite(v)) return hi;
  return static_cast<int32_t>(std::clamp<double>(std::round(v), lo, hi));
}

int32_t quad(int32_t id, const std::array<V, 4>& p) {
  std::array<float, 4> x{}, y{}, z{};
  for (std::size_t k = 0; k < 4; ++k) {
    x[k] = static_cast<float>(p[k][0]);
    y[k] = static_cast<float>(p[k][1]);
    z[k] = static_cast<float>(p[k][2]);
  }
  int32_t st = 0;
  DWDPOL(id, 0, {}, x, y, z, 4, 1, st);
  return st;
}

// A tube with radius R1 at the first point and R2 at the second.
void tube(int32_t id, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z, float r1,
          float r2, int32_t& status) {
  // Written as a negated comparison so that a NaN radius is refused along with zero and negative
  // ones. The length test below works the same way.
  if (!(r1 > 0) || !(r2 > 0)) {
    status = -3;
    return;
  }
  const V p1 = {x[0], y[0], z[0]}, p2 = {x[1], y[1], z[1]};
  const V d = sub(p2, p1);
  const double length = std::sqrt(dot(d, d));
  if (!(length > 0)) {
    status = -2;
    return;
  }
  status = 0;
  const V a = mul(d, 1 / length);
  // Picks the coordinate axis along which the member's direction is smallest, which keeps the
  // cross product below well away from zero. For a = (1, 0, 0) the axis is 1, giving u = (0, 0, 1)
  // and v = (0, -1, 0).
  const int axis = std::fabs(a[0]) <= std::fabs(a[1]) && std::fabs(a[0]) <= std::fabs(a[2]) ? 0
                   : std::fabs(a[1]) <= std::fabs(a[2])                                     ? 1
                                                                                            : 2;
  V e{};
  e[static_cast<std::size_t>(axis)] = 1;
  const V u = unit(cross(a, e)), v = unit(cross(a, u));
  auto local = [&](double p, double q, double s) { return add(add(add(p1, mul(u, p)), mul(v, q)), mul(a, s)); };
  // The bounding box widens the extent; a member outside the window is
  // not drawn.
  std::array<float, 8> bx{}, by{}, bz{};
  for (int k = 0; k < 8; ++k) {
    // 1.42 is just above the square root of 2, so the square around each end encloses its circle
    // with room to spare. Corners 0 to 3 lie at the first point and 4 to 7 at the second; bits 0
    // and 1 of k choose the signs.
    const double r = 1.42 * (k < 4 ? r1 : r2);
    const V p = local((k & 1) ? r : -r, (k & 2) ? r : -r, k < 4 ? 0 : length);
    bx[static_cast<std::size_t>(k)] = static_cast<float>(p[0]);
    by[static_cast<std::size_t>(k)] = static_cast<float>(p[1]);
    bz[static_cast<std::size_t>(k)] = static_cast<float>(p[2]);
  }
  int32_t eight = 8;
  // The extent must be widened before the window test, because that test may return early. Such a
  // return leaves status at 0.
  DWWCTR("ADD", eight, bx, by, bz);
  if (invisible(bx, by, bz)) return;
  const double diag = window_diagonal();
  const double f = objectStore().detail;
  const double mean = (r1 + r2) / 2.0;
  // With mean radius 0.05, detail 3 and a window diagonal of 3, this gives 2000 * 0.05 * 3 / 3 =
  // 100 facets around. A detail of 0 falls to the minimum of 7 around and 1 along.
  const int32_t nc = facets(diag > 0 ? 2000 * mean * f / diag : 7, 7, 250);
  const int32_t nl = facets(diag > 0 ? 75 * length * f / diag : 1, 1, 150);
  float setup = static_cast<float>(mean);
  DWWFAC(0, static_cast<float>(length), setup);
  std::vector<double> station(static_cast<std::size_t>(nl + 1));
  for (int32_t k = 0; k <= nl; ++k) {
    float s = 0;
    DWWFAC(1, static_cast<float>(k) / static_cast<float>(nl), s);
    station[static_cast<std::size_t>(k)] = s;
  }
  const double step = 2 * 3.14159265358979 / nc;
  auto ring = [&](double s, int32_t l) {
    // The radius runs linearly from r1 at s = 0 to r2 at s = length. Taking l modulo nc makes the
    // last facet end on exactly the points where the first began, so the tube closes without a
    // gap.
    const double r = r1 - s * (r1 - r2) / length;
    return local(r * std::cos(step * (l % nc)), r * std::sin(step * (l % nc)), s);
  };
  for (int32_t k = 1; k <= nl; ++k)
    for (int32_t l = 0; l < nc; ++l) {
      const double s0 = station[static_cast<std::size_t>(k - 1)], s1 = station[static_cast<std::size_t>(k)];
      // The first polygon that fails ends the tube. Those before it have already been passed on,
      // but none are added to polygons_generated.
      if (quad(id, {ring(s0, l), ring(s0, l + 1), ring(s1, l + 1), ring(s1, l)}) < 0) {
        status = -1;
        return;
      }
    }
  objectStore().polygons_generated += nc * nl;
}

}  // namespace

void detail::reset_station_law_for_tests() { law() = StationLaw{}; }

// The third argument is read as the member's size in mode 0 and written as the result otherwise,
// so callers pass a variable in both cases.
void DWWFAC(int32_t mode, float length_or_t, float& size_or_result) {
  StationLaw& s = law();
  if (mode == 0) {
    s.length = length_or_t;
    const float rho = size_or_result != 0 ? length_or_t / size_or_result : 0.0f;
    // c is the fraction of the length reached at t = 0.45; by symmetry 1 - c is reached at t =
    // 0.55. The branches meet: 0.7 - 3/12 = 0.45 and 0.7 - 6/12 = 0.2. At c = 0.45 the stations
    // are evenly spaced; a smaller c crowds them towards both ends.
    s.c = rho <= 3 ? 0.45f : rho < 6 ? 0.7f - rho / 12 : 0.2f;
    s.k1 = s.c / 0.45f;
    // The middle slope joins the outer two pieces without a jump. For c = 0.2 it is (0.4 - 1) /
    // -0.1 = 6.
    s.k2 = (2 * s.c - 1) / (0.45f - 0.55f);
    return;
  }
  const float t = length_or_t;
  if (t <= 0.45f) size_or_result = s.length * s.k1 * t;
  else if (t <= 0.55f) size_or_result = s.length * (s.k2 * t + s.c - 0.45f * s.k2);
  else size_or_result = s.length * (s.k1 * t + 1 - s.k1);
}

void DWDCYL(int32_t id, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z,
            float radius, int32_t& status) {
  tube(id, x, y, z, radius, radius, status);
}

void DWDTAP(int32_t id, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z,
            float r1, float r2, int32_t& status) {
  tube(id, x, y, z, r1, r2, status);
}

void DWDEXT(int32_t id, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z,
            std::span<const float, 3> orientation, int32_t q, std::span<const float> first,
            std::span<const float> second, std::span<const float> thickness, int32_t& status) {
  status = 0;
  // Segments beyond what the arrays hold are ignored, and a negative q counts as 0, which ends in
  // status -2.
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(q, 0)), first.size() / 2, second.size() / 2,
                                  thickness.size()});
  double weight = 0, cy = 0, cz = 0, longest = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const double dy = double(first[2 * j + 1]) - first[2 * j], dz = double(second[2 * j + 1]) - second[2 * j];
    const double l = std::hypot(dy, dz);
    // Each segment weighs thickness times length, acting at its midpoint, so cy and cz become the
    // area centroid of the walls.
    const double w = double(thickness[j]) * l;
    weight += w;
    cy += w * (double(first[2 * j]) + first[2 * j + 1]) / 2;
    cz += w * (double(second[2 * j]) + second[2 * j + 1]) / 2;
    longest = std::max(longest, l);
  }
  // An outline of zero-length segments has no centre and no size to divide
  // the member by: nothing is drawn.
  if (!(longest > 0) || !(weight > 0) || !std::isfinite(weight)) {
    // Walls whose thicknesses are all zero also end here, since their weight is 0.
    status = -2;
    return;
  }
  cy /= weight;
  cz /= weight;
  const V p1 = {x[0], y[0], z[0]}, d = sub(V{x[1], y[1], z[1]}, p1);
  const double length = std::sqrt(dot(d, d));
  const V a = unit(d), o = unit(V{orientation[0], orientation[1], orientation[2]});
  // The orientation need not be perpendicular to the member, since o2 is its perpendicular part,
  // but it must not be parallel to it. Axis (1, 0, 0) with orientation (0, 0, 1) gives b = (0, 1,
  // 0) and o2 = (0, 0, 1).
  const V b = unit(cross(o, a)), o2 = unit(cross(a, b));
  // Subtracting the centroid places it on the line between the two points, wherever the section's
  // own origin lies.
  auto local = [&](double s, double yy, double zz) { return add(add(add(p1, mul(a, s)), mul(b, yy - cy)), mul(o2, zz - cz)); };
  float g = static_cast<float>(longest);
  DWWFAC(0, static_cast<float>(length), g);
  const double f = objectStore().detail;
  // The count is even, so t = 0.5 puts a station at mid-length. The cap is applied before the
  // conversion to keep it in range. Length 0.6, longest segment 0.2 and detail 3 give 2 * 9 = 18.
  const int32_t divisions = std::max<int32_t>(2, 2 * static_cast<int32_t>(std::min(1.0e6, std::round(f * length / longest))));
  std::vector<double> station(static_cast<std::size_t>(divisions + 1));
  for (int32_t k = 0; k <= divisions; ++k) {
    float s = 0;
    DWWFAC(1, static_cast<float>(k) / static_cast<float>(divisions), s);
    station[static_cast<std::size_t>(k)] = s;
  }
  // Thickness only affects the centroid: each segment is drawn as a flat strip without depth.
  for (std::size_t j = 0; j < n; ++j) {
    const double y0 = first[2 * j], y1 = first[2 * j + 1], z0 = second[2 * j], z1 = second[2 * j + 1];
    if (std::hypot(y1 - y0, z1 - z0) == 0) continue;
    for (int32_t k = 1; k <= divisions; ++k) {
      const double s0 = station[static_cast<std::size_t>(k - 1)], s1 = station[static_cast<std::size_t>(k)];
      if (quad(id, {local(s0, y0, z0), local(s0, y1, z1), local(s1, y1, z1), local(s1, y0, z0)}) < 0) {
        status = -1;
        return;
      }
    }
  }
}

}  // namespace gdrawing
