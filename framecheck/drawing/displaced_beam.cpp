// A displaced beam segment: its cross-section (a faceted circle or the
// plates of its outline) moved and twisted station by station along the
// segment by the interpolated end displacements.

#include <algorithm>
#include <cmath>
#include <vector>

#include "framecheck/drawing/drawing.h"
#include "framecheck/geometry/geometry.h"
#include "drawing/core/drawing.h"
#include "drawing/model/model.h"

namespace framecheck {

namespace {

using V = std::array<double, 3>;
V sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V cross(const V& a, const V& b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
double norm(const V& a) { return std::sqrt(dot(a, a)); }
V scaled(const V& a, double f) { return {a[0] * f, a[1] * f, a[2] * f}; }

// Rounds V and keeps it within LO..HI; a value that is not finite (a
// window or size of zero) gives LO.
int32_t count_within(double v, int32_t lo, int32_t hi) {
  if (!std::isfinite(v)) return lo;
  const double r = std::round(v);
  return r < lo + 1 ? lo : r > hi ? hi : static_cast<int32_t>(r);
}

// The segment's axes: x along it, y across from the section vector, z
// completing them. A section vector along the segment (or of no length)
// is replaced by the global axis least in line with the segment.
void axes(const V& ex, std::span<const float, 3> section_vector, V& ey, V& ez) {
  const V sv = {section_vector[0], section_vector[1], section_vector[2]};
  V c = cross(sv, ex);
  const double n = norm(c), s = norm(sv);
  if (!(s > 0) || !(n > 1e-6 * s)) {
    const int a = std::fabs(ex[0]) <= std::fabs(ex[1]) && std::fabs(ex[0]) <= std::fabs(ex[2]) ? 0
                  : std::fabs(ex[1]) <= std::fabs(ex[2])                                      ? 1
                                                                                              : 2;
    V e{};
    e[static_cast<std::size_t>(a)] = 1;
    c = cross(e, ex);
  }
  ey = scaled(c, 1 / norm(c));
  const V z = cross(ex, ey);
  ez = scaled(z, 1 / norm(z));
}

double window_diagonal() {
  std::array<float, 6> w{};
  gdrawing::DWWIND("GETtemp", w);
  return std::hypot(double(w[1]) - w[0], double(w[3]) - w[2]);
}

}  // namespace

detail::Divisions detail::segment_divisions(double length, float radius1, float radius2, double size, float fineness,
                                            double w) {
  const double t = std::sqrt(std::max(double(fineness), 1e-10));
  Divisions d;
  if (radius1 > 0) {
    d.stations = count_within(w > 0 ? 100 * t * length / w : NAN, 8, 200);
    const double f = radius2 > 0 ? 1000 * t * (double(radius1) + radius2) / w : 2000 * double(radius1) * t / w;
    d.facets = count_within(w > 0 ? f : NAN, 12, 120);
  } else {
    d.stations = count_within(size > 0 ? 2 * std::round(length * t / size) : NAN, 8, 200);
  }
  return d;
}

void FWDBED(int32_t id, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z,
            std::span<const float, 3> section_vector, float radius1, float radius2, const SectionOutline& outline,
            std::string_view kind, std::span<const float, 2> xi, std::span<const float, 12> ends, float fineness,
            int32_t& status) {
  status = 0;
  const bool tube = radius1 > 0;
  const bool tapered = tube && radius2 > 0;
  const int32_t plates = outline.plates();
  // Reference size of the section.
  double size = 0;
  if (tube) {
    size = tapered ? (double(radius1) + radius2) / 2 : radius1;
  } else {
    for (int32_t i = 0; i < plates; ++i) {
      const std::size_t a = static_cast<std::size_t>(2 * i);
      const double yy = std::max(outline.y[a], outline.y[a + 1]), zz = std::max(outline.z[a], outline.z[a + 1]);
      size = std::max(size, std::sqrt(yy * yy + zz * zz));
    }
  }
  const V a = {x[0], y[0], z[0]}, b = {x[1], y[1], z[1]};
  const V d = sub(b, a);
  const double length = norm(d);
  // A segment of no length has no direction to draw along.
  if (!(length > 0) || !std::isfinite(length)) return;
  const V ex = scaled(d, 1 / length);
  V ey{}, ez{};
  axes(ex, section_vector, ey, ez);
  // The end displacements in the segment's axes.
  std::array<float, 12> local{};
  for (int v = 0; v < 4; ++v) {
    const V g = {ends[static_cast<std::size_t>(3 * v)], ends[static_cast<std::size_t>(3 * v + 1)],
                 ends[static_cast<std::size_t>(3 * v + 2)]};
    local[static_cast<std::size_t>(3 * v)] = static_cast<float>(dot(ex, g));
    local[static_cast<std::size_t>(3 * v + 1)] = static_cast<float>(dot(ey, g));
    local[static_cast<std::size_t>(3 * v + 2)] = static_cast<float>(dot(ez, g));
  }
  // Stations and the plates of the cross-section (Y, Z at both ends).
  std::vector<std::array<double, 4>> section;
  const detail::Divisions n = detail::segment_divisions(length, radius1, radius2, size, fineness, window_diagonal());
  const int32_t stations = n.stations;
  double taper = 0;
  if (tube) {
    if (tapered) taper = (double(radius1) - radius2) / length;
    const double r = tapered ? 1.0 : radius1, step = 2 * 3.14159265358979 / n.facets;
    for (int32_t k = 0; k < n.facets; ++k)
      section.push_back({r * std::cos(k * step), r * std::sin(k * step), r * std::cos((k + 1) * step),
                         r * std::sin((k + 1) * step)});
  } else {
    for (int32_t i = 0; i < plates; ++i) {
      const std::size_t k = static_cast<std::size_t>(2 * i);
      section.push_back({outline.y[k], outline.z[k], outline.y[k + 1], outline.z[k + 1]});
    }
  }
  float setup = static_cast<float>(size > 0 ? size : length);
  gdrawing::DWWFAC(0, static_cast<float>(length), setup);
  struct Station {
    double s, r;
    std::array<float, 6> m;  // u, v, w, twist, rotations
  };
  std::vector<Station> st(static_cast<std::size_t>(stations + 1));
  for (int32_t j = 0; j <= stations; ++j) {
    float s = 0;
    gdrawing::DWWFAC(1, static_cast<float>(j) / static_cast<float>(stations), s);
    Station& p = st[static_cast<std::size_t>(j)];
    p.s = std::clamp(double(s), 0.0, length);
    p.r = tapered ? radius1 - taper * p.s : 1.0;
    BeamShape shape;
    // The local coordinate in the element runs from the first end's to the
    // second end's with the distance.
    const double local_xi = xi[0] + p.s * (double(xi[1]) - xi[0]) / length;
    FWBSHP(static_cast<float>(local_xi), static_cast<float>(length), kind, shape);
    FWBMUL(local, shape, p.m);
  }
  auto place = [&](const Station& p, double Y, double Z) {
    const double c = std::cos(p.m[3]), s = std::sin(p.m[3]);
    const double lx = p.s + p.m[0], ly = (c * Y - s * Z) * p.r + p.m[1], lz = (s * Y + c * Z) * p.r + p.m[2];
    return V{a[0] + lx * ex[0] + ly * ey[0] + lz * ez[0], a[1] + lx * ex[1] + ly * ey[1] + lz * ez[1],
             a[2] + lx * ex[2] + ly * ey[2] + lz * ez[2]};
  };
  if (section.empty()) {
    // No outline: the displaced centre line.
    for (int32_t j = 1; j <= stations; ++j) {
      const V p = place(st[static_cast<std::size_t>(j - 1)], 0, 0), q = place(st[static_cast<std::size_t>(j)], 0, 0);
      const std::array<float, 2> lx = {float(p[0]), float(q[0])}, ly = {float(p[1]), float(q[1])},
                                 lz = {float(p[2]), float(q[2])};
      int32_t ls = 0;
      gdrawing::DWDLIN(id, lx, ly, lz, -1, ls);
      if (ls == -1) {
        status = -1;
        return;
      }
    }
    return;
  }
  for (int32_t j = 1; j <= stations; ++j) {
    const Station& p = st[static_cast<std::size_t>(j - 1)];
    const Station& c = st[static_cast<std::size_t>(j)];
    const double r = std::min(p.r, c.r);
    for (const auto& pl : section) {
      if (std::hypot(std::fabs(pl[2] - pl[0]) * r, std::fabs(pl[3] - pl[1]) * r) == 0) continue;
      const V q[4] = {place(p, pl[0], pl[1]), place(p, pl[2], pl[3]), place(c, pl[2], pl[3]), place(c, pl[0], pl[1])};
      std::array<float, 4> px{}, py{}, pz{};
      for (std::size_t k = 0; k < 4; ++k) {
        px[k] = static_cast<float>(q[k][0]);
        py[k] = static_cast<float>(q[k][1]);
        pz[k] = static_cast<float>(q[k][2]);
      }
      int32_t ps = 0;
      gdrawing::DWDPOL(id, 0, {}, px, py, pz, 4, 1, ps);
      if (ps == -1) {
        status = -1;
        return;
      }
    }
  }
}

}  // namespace framecheck
