// The move-draw step, lines, polygons and markers.

#include "graphics/kernel/lines/lines.h"

#include <cstdlib>

#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/fill/fill.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/transform/transform.h"

namespace gkernel {

using namespace detail;

namespace {

std::unique_ptr<SoftwareFill>& fillPtr() {
  static std::unique_ptr<SoftwareFill> f = fill::make_software_fill();
  return f;
}

// p := M x p (column order).
inline void transform(const std::array<float, 16>& m, std::array<float, 4>& p) {
  const float x = p[0], y = p[1], z = p[2], w = p[3];
  for (int i = 0; i < 4; ++i) {
    const auto r = static_cast<std::size_t>(i);
    p[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r] * w;
  }
}

inline void send_point(int32_t kind, const std::array<float, 3>& p) {
  const int32_t w[3] = {real_word(p[0]), real_word(p[1]), real_word(p[2])};
  G1EMTV(5, kind, w, 3);
}

// The range check of a line code (argument `argument`), its common case
// without a call.
inline void check_code(int32_t code, int32_t argument) {
  errorRecord().argument = argument;
  if (code < 0 || code > 255) G1RANG(code, 0, 255);
}

inline std::array<float, 3> divided(const std::array<float, 4>& h) {
  if (h[3] == 1.0f) return {h[0], h[1], h[2]};
  return {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
}

}  // namespace

std::unique_ptr<SoftwareFill> set_software_fill(std::unique_ptr<SoftwareFill> fill) {
  std::unique_ptr<SoftwareFill> previous = std::move(fillPtr());
  fillPtr() = std::move(fill);
  return previous;
}

void detail::move_draw(int32_t code) {
  const LineState& ls = lineState();
  move_draw(code, ls.point, ls.draw_mode);
}

void detail::move_draw(int32_t code, std::array<float, 4> p, int32_t mode) {
  const ViewState& v = viewState();
  LineState& ls = lineState();
  ls.draw_mode = mode;
  if (v.changed) transform(v.m, p);
  if (mode > 0)
    for (std::size_t i = 0; i < 4; ++i) p[i] += ls.previous[i];
  mode = std::abs(mode);
  int32_t result = 0;
  if (code != 0) {
    std::array<float, 3> e = divided(p);
    std::array<float, 3> s{};
    if (v.clip || ls.needs_move) s = divided(ls.previous);
    if (v.clip) result = clip_segment(s, e, ls.previous, p);
    if (result != 4) {
      if (ls.needs_move || result == 1 || result == 3) send_point(1, s);
      if (code != ls.line_code_sent) {
        ls.line_code_sent = code;
        G1EMTN(8, 1, code);
      }
      send_point(mode >= 2 ? 4 * mode - 3 : 3, e);
      ls.needs_move = false;
      if (mode == 3) {
        ls.point = p;
        return;
      }
    }
  }
  ls.point = p;
  ls.previous = p;
  if (result >= 2 || code == 0) ls.needs_move = true;
}

namespace {

// An absolute point: it becomes the current user position even when the
// entry then refuses the call.
inline void absolute_point(Routine r, int32_t code_argument, float x, float y, float z, int32_t code) {
  LineState& ls = lineState();
  ls.user = {x, y, z};
  if (!G1ENTR(r)) return;
  check_code(code, code_argument);
  move_draw(code, {x, y, z, 1.0f}, 0);
}

}  // namespace

void LINE3(float x, float y, float z, int32_t code) { absolute_point(routine::LINE3, 4, x, y, z, code); }

void LINE(float x, float y, int32_t code) { absolute_point(routine::LINE, 3, x, y, lineState().user[2], code); }

void LINER(float dx, float dy, int32_t code) {
  LineState& ls = lineState();
  ls.user[0] += dx;
  ls.user[1] += dy;
  if (!G1ENTR(routine::LINER)) return;
  check_code(code, 3);
  ls.point = {dx, dy, 0.0f, 0.0f};
  ls.draw_mode = 1;
  move_draw(code);
}

namespace {

void polygon(std::span<const float> x, std::span<const float> y, std::span<const float> z, bool has_z,
             int32_t n, int32_t fill, int32_t n_arg) {
  set_argument(n_arg);
  G1RANG(n, 3, kMaxVertices);
  set_argument(n_arg + 1);
  G1RANG(fill, 1, 127);
  if (static_cast<std::size_t>(n) > x.size() || static_cast<std::size_t>(n) > y.size() ||
      (has_z && static_cast<std::size_t>(n) > z.size())) {
    // Fewer coordinates than n: a caller fault that would read past the arrays.
    set_argument(n_arg);
    G1ERR(113, n);
    return;
  }
  LineState& ls = lineState();
  ViewState& v = viewState();
  const int32_t capability = current_capability();
  int32_t kind = fill, device_index = fill;
  if (fill >= 3) {
    kind = (capability & 32) ? 4 : 3;
    ls.fill_index = fill;
    G1EMTN(12, 1, kind == 3 ? 1 : 2);
    device_index = 0;
    if (kind == 4 && (capability & 14) == 0) device_index = 2;
  }
  const bool device_fills = device_index != 0;
  if (device_fills) G1EMTN(8, 11, device_index);
  const bool clip = v.clip;
  v.clip = false;
  ls.draw_mode = 0;
  const float uz = ls.user[2];
  auto zz = [&](int32_t i) { return has_z ? z[static_cast<std::size_t>(i)] : uz; };
  ls.user = {x[0], y[0], zz(0)};
  PolygonVertices& pv = polygonVertices();
  if (!clip) pv.count = 0;
  bool cut_short = false;
  for (int32_t k = 0; k <= n; ++k) {
    const int32_t i = k == n ? 0 : k;
    std::array<float, 4> p{x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)], zz(i), 1.0f};
    if (clip) {
      // The first vertex starts the outline afresh (the count of an earlier
      // polygon does not count against this one).
      if (!device_fills && k > 0 && pv.count >= kMaxVertices) {
        G1ERR(512, k);
        cut_short = true;
        break;
      }
      if (v.changed) transform(v.m, p);
      clip_polygon_vertex(p, k == 0 ? 0 : (k == n ? -1 : 1), device_fills ? 0 : 1);
    } else if (!device_fills) {
      if (k > 0) {
        pv.x[static_cast<std::size_t>(pv.count)] = p[0];
        pv.y[static_cast<std::size_t>(pv.count)] = p[1];
        pv.z[static_cast<std::size_t>(pv.count)] = p[2];
        ++pv.count;
      }
    } else {
      ls.point = p;
      ls.draw_mode = 0;
      move_draw(k == 0 ? 0 : 1);
    }
  }
  if (!device_fills) {
    int32_t count = pv.count;
    if (clip) {
      // A closed outline ends with its first vertex again; one cut short
      // by the vertex limit has no such repeat.
      if (!cut_short) count = count > 0 ? count - 1 : 0;
      if (v.changed && count >= 3) {
        std::array<float, 16> inv = v.m;
        int32_t status = 0;
        G1INV4(inv, status);
        if (status != 0) {
          G1ERR(503, 0);
          v.clip = clip;
          return;
        }
        for (int32_t i = 0; i < count; ++i) {
          std::array<float, 4> q{pv.x[static_cast<std::size_t>(i)], pv.y[static_cast<std::size_t>(i)],
                                 pv.z[static_cast<std::size_t>(i)], 1.0f};
          std::array<float, 4> r{};
          G1MXV4(inv, q, r);
          pv.x[static_cast<std::size_t>(i)] = r[0] / r[3];
          pv.y[static_cast<std::size_t>(i)] = r[1] / r[3];
          pv.z[static_cast<std::size_t>(i)] = r[2] / r[3];
        }
      }
    }
    if (count >= 3 && fillPtr()) {
      const auto c = static_cast<std::size_t>(count);
      std::span<const float> ox(pv.x.data(), c), oy(pv.y.data(), c), oz(pv.z.data(), c);
      if (kind == 3)
        fillPtr()->hatch(ox, oy, oz, fill);
      else
        fillPtr()->pattern(ox, oy, oz, fill);
    }
  } else {
    G1EMTN(8, 11, 0);
  }
  v.clip = clip;
}

}  // namespace

void POLY3(std::span<const float> x, std::span<const float> y, std::span<const float> z, int32_t n,
           int32_t fill) {
  if (!G1ENTR(routine::POLY3)) return;
  polygon(x, y, z, true, n, fill, 4);
}

void POLY(std::span<const float> x, std::span<const float> y, int32_t n, int32_t fill) {
  if (!G1ENTR(routine::POLY)) return;
  polygon(x, y, {}, false, n, fill, 3);
}

void MARKER(int32_t type) {
  if (!G1ENTR(routine::MARKER)) return;
  set_argument(1);
  G1RANG(type, 0, 255);
  LineState& ls = lineState();
  const std::array<float, 3> p = divided(ls.previous);
  if (viewState().clip &&
      (region_code(p[0], p[1], p[2]) != 0 || (window_is_3d() && ls.previous[3] < 1e-6f)))
    return;
  AttributeState& at = attributeState();
  if (at.marker_changed) {
    const int32_t w = real_word(at.marker_size);
    G1EMTV(4, 6, &w, 1);
    at.marker_changed = false;
  }
  if (ls.needs_move) {
    send_point(1, p);
    ls.needs_move = false;
  }
  G1EMTN(8, 0, type);
}

}  // namespace gkernel
