// Plate outlines of beam sections about their centroids, for the solid
// drawing of members.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/text/text.h"
#include "framecheck/drawing/drawing.h"
#include "iface/cards/cards.h"

namespace framecheck {
namespace {

constexpr std::string_view kTypes[] = {"GBARM", "GBEAMG", "GBOX",  "GCHAN",  "GCHANR", "GDOBO",
                                       "GIORH", "GIORHR", "GLSEC", "GLSECR", "GTONP",  "GUSYI"};

// A quotient that is 0 where the divisor is 0 (degenerate geometry gives a
// collapsed outline, never non-finite coordinates).
float ratio(float a, float b) {
  const float q = b != 0.0f ? a / b : 0.0f;
  return std::isfinite(q) ? q : 0.0f;
}

struct Area {
  float a, at;
};
// The height of the centroid of AREAS (area, height of its centre).
template <std::size_t N>
float centroid(const std::array<Area, N>& areas) {
  float sa = 0.0f, sm = 0.0f;
  for (const Area& x : areas) {
    sa += x.a;
    sm += x.a * x.at;
  }
  return ratio(sm, sa);
}

void plate(SectionOutline& o, float ya, float za, float yb, float zb, float t) {
  o.y.insert(o.y.end(), {ya, yb});
  o.z.insert(o.z.end(), {za, zb});
  o.t.push_back(t);
}

}  // namespace

void FWSOUT(std::string_view type, std::span<const float> geometry, float length, SectionOutline& outline,
            int32_t& status) {
  outline = {};
  status = 0;
  std::array<float, 10> g{};  // g[1] .. g[9]; missing values are 0
  for (std::size_t k = 0; k < 9 && k < geometry.size(); ++k) g[k + 1] = std::isfinite(geometry[k]) ? geometry[k] : 0.0f;
  std::string name(type.substr(0, std::min<std::size_t>(type.size(), 8)));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const int32_t found = name.empty() ? 0 : base::TXFIND(name, std::span<const std::string_view>(kTypes), 12);
  const std::string_view t = found > 0 ? kTypes[static_cast<std::size_t>(found - 1)] : std::string_view{};
  auto sign_of = [](float flag) { return iface::nint(flag) == 0 ? 1.0f : -1.0f; };
  SectionOutline& o = outline;
  if (t == "GBARM") {
    const float zc = ratio(g[1] * (2 * g[2] + g[3]), 3 * (g[2] + g[3]));
    const float th = 0.1f * g[1];
    plate(o, -g[3] / 2, -zc, g[3] / 2, -zc, th);
    plate(o, g[3] / 2, -zc, g[2] / 2, g[1] - zc, th);
    plate(o, g[2] / 2, g[1] - zc, -g[2] / 2, g[1] - zc, th);
    plate(o, -g[2] / 2, g[1] - zc, -g[3] / 2, -zc, th);
  } else if (t == "GBOX") {
    const float zc = centroid(std::array<Area, 3>{{{g[3] * g[5], g[3] / 2},
                                                   {g[4] * g[5], g[1] - g[4] / 2},
                                                   {2 * (g[1] - g[3] - g[4]) * g[2], (g[3] + g[1] - g[4]) / 2}}});
    const float a = (g[5] - g[2]) / 2, zb = g[3] / 2 - zc, zt = g[1] - g[4] / 2 - zc;
    plate(o, -a, zb, a, zb, g[3]);
    plate(o, a, zb, a, zt, g[2]);
    plate(o, a, zt, -a, zt, g[4]);
    plate(o, -a, zb, -a, zt, g[2]);
  } else if (t == "GCHAN" || t == "GCHANR") {
    const float yc = ratio(g[2] * g[2] * (g[1] - 2 * g[4]) + 2 * g[3] * g[3] * g[4],
                           2 * (g[2] * (g[1] - 2 * g[4]) + 2 * g[3] * g[4]));
    const float s = sign_of(g[8]);
    const float y1 = s * (g[2] / 2 - yc), y2 = s * (g[3] - yc), zb = g[4] / 2 - g[1] / 2, zt = g[1] / 2 - g[4] / 2;
    plate(o, y1, zb, y2, zb, g[4]);
    plate(o, y1, zb, y1, zt, g[2]);
    plate(o, y1, zt, y2, zt, g[4]);
  } else if (t == "GDOBO" || t == "GIORH" || t == "GIORHR" || t == "GTONP") {
    // Bottom flange width and thickness: g3, g5 for a double-bottom
    // section, g5, g6 for an I or T section.
    const bool dobo = t == "GDOBO";
    const float wb = dobo ? g[3] : g[5], tb = dobo ? g[5] : g[6];
    const float h = g[1] - g[4] - tb;
    const float zc = centroid(std::array<Area, 3>{{{wb * tb, tb / 2}, {g[3] * g[4], tb + h + g[4] / 2}, {g[2] * h, tb + h / 2}}});
    const float zb = tb / 2 - zc, zt = g[1] - g[4] / 2 - zc;
    plate(o, -wb / 2, zb, wb / 2, zb, tb);
    plate(o, 0, zb, 0, zt, g[2]);
    plate(o, -g[3] / 2, zt, g[3] / 2, zt, g[4]);
  } else if (t == "GLSEC" || t == "GLSECR") {
    const float h = g[1] - g[4];
    const float yc = ratio(g[3] * g[3] * g[4] + g[2] * g[2] * h, 2 * (g[3] * g[4] + g[2] * h));
    const float zc = centroid(std::array<Area, 2>{{{g[3] * g[4], g[4] / 2}, {g[2] * h, g[4] + h / 2}}});
    const float s = sign_of(g[7]);
    const float yw = s * (g[2] / 2 - yc), zb = g[4] / 2 - zc;
    plate(o, yw, zb, s * (g[3] - yc), zb, g[4]);
    plate(o, yw, zb, yw, g[1] - zc, g[2]);
  } else if (t == "GUSYI") {
    const float h = g[1] - g[5] - g[8];
    const float area = g[6] * g[8] + g[3] * g[5] + g[2] * h;
    const float yc = ratio((g[4] - g[3] / 2) * g[3] * g[5] + (g[7] - g[6] / 2) * g[6] * g[8], area);
    const float zc = ratio(g[3] * g[5] * (g[1] - g[5] / 2) + g[6] * g[8] * g[8] / 2 + g[2] * h * (h / 2 + g[8]), area);
    const float zb = g[8] / 2 - zc, zt = g[1] - g[5] / 2 - zc;
    plate(o, g[7] - g[6] - yc, zb, g[7] - yc, zb, g[8]);
    plate(o, -yc, zb, -yc, zt, g[2]);
    plate(o, g[4] - g[3] - yc, zt, g[4] - yc, zt, g[5]);
  } else if (t == "GBEAMG") {
    // A cross of height a and width b from the section's properties.
    auto extent = [](float inertia, float modulus, float shear, float& wall) {
      if (modulus > 0) {
        const float e = inertia / modulus;
        wall = ratio(shear, 2 * e);
        return e;
      }
      const float e = std::pow(std::max(0.0f, 120.0f * inertia), 0.25f);
      wall = 0.1f * e;
      return e;
    };
    float ty = 0, tz = 0;
    float a = extent(g[4], g[8], g[2], ty), b = extent(g[5], g[9], g[3], tz);
    const float len = std::isfinite(length) ? length : 0.0f;
    if (len < a || len < b) {
      a = b = len;
      ty = tz = 0.1f * len;
    }
    if (!(a > 0)) a = 0.05f * len;
    if (!(b > 0)) b = 0.05f * len;
    if (!(ty > 0)) ty = 0.01f * len;
    if (!(tz > 0)) tz = 0.01f * len;
    plate(o, 0, -a / 2, 0, 0, ty);
    plate(o, 0, 0, 0, a / 2, ty);
    plate(o, -b / 2, 0, 0, 0, tz);
    plate(o, 0, 0, b / 2, 0, tz);
  } else {
    status = -1;
  }
}

}  // namespace framecheck
