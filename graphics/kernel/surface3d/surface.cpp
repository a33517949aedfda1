// Matrix surfaces in the 3-D view: the node codes of visibility, the mesh
// with hidden lines removed (each segment split where its visibility
// changes, found by halving), free 3-D lines and the grids on the walls of
// the box, hidden by the same surface.

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/surface3d/surface3d.h"
#include "graphics/kernel/surface3d/surface3d_state.h"
#include "graphics/kernel/transform/transform.h"

namespace gkernel {

namespace s3 = surface3d::detail;
using s3::Entry;
using s3::kUndefined;
using s3::state;
using s3::SurfaceState;

namespace {

// T(b, c, k): what to draw of a segment from a point of code c to one of
// code b with side choice k.
constexpr int32_t kTable[3][3][3] = {
    // b = 0: c = 0, 1, 2
    {{0, 0, 0}, {1, 1, 0}, {2, 0, 2}},
    // b = 1
    {{1, 1, 0}, {3, 3, 0}, {-2, 1, 2}},
    // b = 2
    {{2, 0, 2}, {-1, 1, 2}, {3, 0, 3}},
};

diagram::detail::Axis& axis(int32_t k) {
  return diagram::detail::packageState().axes[static_cast<std::size_t>(k - 1)];
}

// The matrix and node codes of the surface being drawn or hiding lines.
struct Surface {
  const float* z = nullptr;
  int32_t* codes = nullptr;  // writable while PLOMA3 stores them
  const int32_t* read = nullptr;
  int32_t words = 0;

  float at(int32_t i, int32_t j) const {
    const SurfaceState& s = state().surface;
    return z[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(s.nx) + static_cast<std::size_t>(i - 1)];
  }
  bool undefined(int32_t i, int32_t j) const { return !(at(i, j) < kUndefined); }
  float drawn_height(int32_t i, int32_t j) const {
    const float h = at(i, j);
    return h < kUndefined ? h : state().surface.base;
  }
  int32_t code(int32_t i, int32_t j) const {
    const int32_t n = (j - 1) * state().surface.nx + (i - 1);
    if (read == nullptr || n / 16 >= words) return -1;
    return (read[n / 16] >> (2 * (n % 16))) & 3;
  }
  void set_code(int32_t i, int32_t j, int32_t c) {
    const int32_t n = (j - 1) * state().surface.nx + (i - 1);
    int32_t& w = codes[n / 16];
    const int32_t shift = 2 * (n % 16);
    w = static_cast<int32_t>((static_cast<uint32_t>(w) & ~(3u << shift)) | (static_cast<uint32_t>(c) << shift));
  }
};

float node_x(int32_t i) {
  const SurfaceState& s = state().surface;
  return s.xmin + static_cast<float>(i - 1) * s.dx;
}
float node_y(int32_t j) {
  const SurfaceState& s = state().surface;
  return s.ymin + static_cast<float>(j - 1) * s.dy;
}

// One walk of M3VIS over the grid lines of one direction. `x` is the
// coordinate across those lines, `y` along them; the matrix is read with
// the indices exchanged for the y walk.
struct Walk {
  const Surface& m;
  bool across_x;  // true: lines x = x_k
  float value(int32_t k, int32_t s) const { return across_x ? m.at(k, s) : m.at(s, k); }
  bool missing(int32_t k, int32_t s) const { return across_x ? m.undefined(k, s) : m.undefined(s, k); }
};

struct Flags {
  bool above = false, below = false;
  // false when the point is hidden
  bool compare(float R, float H, float tol) {
    if (R > H + tol) above = true;
    if (R < H - tol) below = true;
    return !(above && below);
  }
};

// Visits the grid lines of one direction; false when the point is hidden.
bool walk(const Walk& w, float x, float y, float z, float ex, float ey, float ez, Flags& f, bool& on_line,
          bool skip_on_line) {
  const SurfaceState& s = state().surface;
  const float lo = w.across_x ? s.xmin : s.ymin, hi = w.across_x ? s.xmax : s.ymax;
  const float olo = w.across_x ? s.ymin : s.xmin, ohi = w.across_x ? s.ymax : s.xmax;
  const float d = w.across_x ? s.dx : s.dy, od = w.across_x ? s.dy : s.dx;
  const int32_t n = w.across_x ? s.nx : s.ny, on = w.across_x ? s.ny : s.nx;
  const int32_t floor_test = s.floor[w.across_x ? 0 : 1];
  const float zlim = ez > 0.0f ? s.zmax : s.zmin;
  auto line = [&](int32_t k) { return lo + static_cast<float>(k - 1) * d; };
  auto clampi = [&](double v) { return static_cast<int32_t>(std::clamp(v, 1.0, static_cast<double>(n))); };
  auto trunc_d = [](double v) { return std::trunc(std::clamp(v, -1.0e9, 1.0e9)); };
  // Where the line of sight crosses the borders of the other direction.
  bool have_e = std::fabs(ey) >= 1.0e-6f;
  float xe_hi = hi, xe_lo = lo;
  if (have_e) {
    const float a = x + (olo - y) * ex / ey, b = x + (ohi - y) * ex / ey;
    xe_hi = std::max(a, b);
    xe_lo = std::min(a, b);
  }
  const float wz = d * ez / ex;
  int32_t v, u;
  if (ex >= 0.0f) {
    if (x > hi + 0.01f * d) return true;
    v = clampi(1.0 + trunc_d((x - lo) / d + 0.99));
    if (x > line(v)) ++v;
    u = hi <= xe_hi ? n : std::min(static_cast<int32_t>(1.0 + trunc_d((xe_hi - lo) / d + 0.01)), n);
    if (std::fabs(wz) > s.ztol)
      u = static_cast<int32_t>(std::min<double>(u, v + trunc_d((zlim - z) / wz) + 1.0));
  } else {
    if (x < lo - 0.01f * d) return true;
    u = clampi(1.0 + trunc_d((x - lo) / d + 0.01));
    if (x < line(u)) --u;
    v = lo >= xe_lo ? 1 : std::max(static_cast<int32_t>(1.0 + trunc_d((xe_lo - lo) / d + 0.99)), 1);
    if (std::fabs(wz) > s.ztol)
      v = static_cast<int32_t>(std::max<double>(v, u - trunc_d((z - zlim) / wz) - 1.0));
  }
  for (int32_t k = std::max(v, 1); k <= std::min(u, n); ++k) {
    const float xk = line(k);
    const float t = (xk - x) / ex;
    const float yk = y + t * ey;
    const float R = z + t * ez;
    const float a = (xk - x) / d;
    const float r = (yk - olo) / od + 1.0f;
    int32_t S = static_cast<int32_t>(trunc_d(ey >= 0.0f ? r + 0.01f : r - 0.01f));
    float U = r - static_cast<float>(S);
    if (S < 1) {
      if (S == 0 && U > 0.99f) {
        S = 1;
        U = 0.0f;
      } else {
        continue;
      }
    }
    if (S > on - 1) {
      if (S == on && U < 0.01f) {
        S = on - 1;
        U = 1.0f;
      } else {
        continue;
      }
    }
    const bool gap = w.missing(k, S) || w.missing(k, S + 1);
    const float V = gap ? 0.0f : w.value(k, S) + U * (w.value(k, S + 1) - w.value(k, S));
    if (std::fabs(a) >= 0.01f) {
      if (gap) {
        if (!f.compare(R, s.base, s.ztol)) return false;
        continue;
      }
      if (!f.compare(R, V, s.ztol)) return false;
      if (k == 1 || k == n) {
        if (floor_test != 0 && !f.compare(R, s.zmin, s.ztol)) return false;
      } else if (w.missing(k - 1, S) || w.missing(k - 1, S + 1) || w.missing(k + 1, S) || w.missing(k + 1, S + 1)) {
        if (!f.compare(R, s.base, s.ztol)) return false;
      }
    } else {
      if (skip_on_line) continue;
      const int32_t next = ex >= 0.0f ? k + 1 : k - 1;
      const bool next_gap = next >= 1 && next <= n && (w.missing(next, S) || w.missing(next, S + 1));
      if (!f.compare(R, (gap || next_gap) ? s.base : V, s.ztol)) return false;
      on_line = true;
    }
  }
  return true;
}

// Classification of a point: 0 hidden, 1 seen from above, 2 from below.
int32_t M3VIS(const Surface& m, float x, float y, float z) {
  const SurfaceState& s = state().surface;
  const auto& e = state().view.eye;
  const float ex = e[1] - e[0] * x, ey = e[2] - e[0] * y, ez = e[3] - e[0] * z;
  Flags f;
  bool on_x = false, on_y = false;
  if (std::fabs(ex) >= 1.0e-6f && !walk(Walk{m, true}, x, y, z, ex, ey, ez, f, on_x, false)) return 0;
  if (std::fabs(ey) >= 1.0e-6f && !walk(Walk{m, false}, y, x, z, ey, ex, ez, f, on_y, on_x)) return 0;
  const bool on_line = on_x || on_y;
  const double ci = std::trunc((static_cast<double>(x) - s.xmin) / s.dx) + 1.0;
  const double cj = std::trunc((static_cast<double>(y) - s.ymin) / s.dy) + 1.0;
  const bool outside = x <= s.xmin || y <= s.ymin || ci < 1.0 || ci > s.nx - 1 || cj < 1.0 || cj > s.ny - 1;
  if (on_line || outside) return f.below ? 2 : 1;
  const int32_t i = static_cast<int32_t>(ci), j = static_cast<int32_t>(cj);
  float h0 = s.base;
  if (!(m.undefined(i, j) || m.undefined(i + 1, j) || m.undefined(i, j + 1) || m.undefined(i + 1, j + 1))) {
    const float u = (x - node_x(i)) / s.dx, v = (y - node_y(j)) / s.dy;
    h0 = (1 - u) * (1 - v) * m.at(i, j) + u * (1 - v) * m.at(i + 1, j) + (1 - u) * v * m.at(i, j + 1) +
         u * v * m.at(i + 1, j + 1);
  }
  if (z > h0 + s.ztol) return f.below ? 0 : 1;
  if (z < h0 - s.ztol) return f.above ? 0 : 2;
  return f.below ? 2 : 1;
}

// Makes (x, y, z) the previous point of the 3-D line drawing.
void set_previous(float x, float y, float z) {
  SurfaceState& s = state().surface;
  s.px = x;
  s.py = y;
  s.pz = z;
}

// Pen position of the segment drawing (to avoid repeated moves), and a
// draw held back while the next ones continue it in a straight line (the
// parts of a visible segment reach the device as one draw).
struct Pen {
  bool valid = false;
  float x = 0, y = 0, z = 0;
  bool held = false;
  int32_t code = 0;
  float fx = 0, fy = 0, fz = 0;  // start of the held draw
};
Pen thePen;

void flush_pen() {
  if (thePen.held) LINE3(thePen.x, thePen.y, thePen.z, thePen.code);
  thePen.held = false;
}

bool continues(float x, float y, float z, int32_t code) {
  const Pen& p = thePen;
  if (!p.held || code != p.code) return false;
  const float ax = p.x - p.fx, ay = p.y - p.fy, az = p.z - p.fz;
  const float bx = x - p.x, by = y - p.y, bz = z - p.z;
  const float cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  const float la = ax * ax + ay * ay + az * az, lb = bx * bx + by * by + bz * bz;
  return ax * bx + ay * by + az * bz > 0.0f && cx * cx + cy * cy + cz * cz <= 1.0e-10f * la * lb;
}

void pen_line(float x, float y, float z, int32_t code) {
  if (code != 0 && continues(x, y, z, code)) {
    thePen.x = x;
    thePen.y = y;
    thePen.z = z;
    return;
  }
  flush_pen();
  if (code == 0) {
    LINE3(x, y, z, 0);
    thePen = Pen{true, x, y, z};
  } else {
    thePen = Pen{true, x, y, z, true, code, thePen.x, thePen.y, thePen.z};
  }
}
void pen_from(float x, float y, float z) {
  if (!(thePen.valid && thePen.x == x && thePen.y == y && thePen.z == z)) pen_line(x, y, z, 0);
}

// The point where the code changes with respect to `want` between the
// previous point and (x, y, z), by 10 halvings: the side that has code
// `want`. `other` is the parameter of the first point found on the other
// side.
void change_point(const Surface& m, float x, float y, float z, int32_t want, float& cx, float& cy, float& cz,
                  float* other = nullptr) {
  const SurfaceState& s = state().surface;
  float lo = 0.0f, hi = 1.0f;
  const bool lo_want = s.pcode == want;
  for (int32_t k = 0; k < 10; ++k) {
    const float t = 0.5f * (lo + hi);
    const int32_t c = M3VIS(m, s.px + t * (x - s.px), s.py + t * (y - s.py), s.pz + t * (z - s.pz));
    if ((c == want) == lo_want)
      lo = t;
    else
      hi = t;
  }
  const float t = lo_want ? lo : hi;
  if (other) *other = lo_want ? hi : lo;
  cx = s.px + t * (x - s.px);
  cy = s.py + t * (y - s.py);
  cz = s.pz + t * (z - s.pz);
}

// Parts of a partly visible segment judged on their own.
constexpr int32_t kParts = 8;

// Draws from the previous point to (x, y, z) of code b by the drawing
// table. The table allows for at most two changes of visibility along a
// segment; a partly visible segment is therefore judged in parts, and a
// segment hidden at both ends by its middle.
void segment(const Surface& m, float x, float y, float z, int32_t b, int32_t code, int32_t depth) {
  SurfaceState& s = state().surface;
  const int32_t c = std::clamp(s.pcode, 0, 2), k = std::clamp(s.side, 0, 2);
  const int32_t d = kTable[b][c][k];
  if (d != 3 && depth == 0 && (b != 0 || c != 0)) {
    // Partly visible: judged part by part.
    const float x0 = s.px, y0 = s.py, z0 = s.pz;
    for (int32_t q = 1; q <= kParts; ++q) {
      const float t = static_cast<float>(q) / static_cast<float>(kParts);
      const float px = x0 + t * (x - x0), py = y0 + t * (y - y0), pz = z0 + t * (z - z0);
      segment(m, px, py, pz, q == kParts ? b : M3VIS(m, px, py, pz), code, 1);
    }
    return;
  }
  if (d != 3 && depth == 0) {
    // Hidden at both ends: visible in the middle only when its code says so.
    const float mx = 0.5f * (s.px + x), my = 0.5f * (s.py + y), mz = 0.5f * (s.pz + z);
    const int32_t cm = M3VIS(m, mx, my, mz);
    if (cm != 0) {
      segment(m, mx, my, mz, cm, code, 0);
      segment(m, x, y, z, b, code, 0);
      return;
    }
  }
  if (d == 3) {
    pen_from(s.px, s.py, s.pz);
    pen_line(x, y, z, code);
  } else if (d != 0) {
    const int32_t first = std::abs(d);
    for (int32_t want : {first, d < 0 ? 3 - first : 0}) {
      if (want == 0) break;
      float cx, cy, cz, t_other = 0.0f;
      change_point(m, x, y, z, want, cx, cy, cz, &t_other);
      if (b == want) {
        pen_line(cx, cy, cz, 0);
        pen_line(x, y, z, code);
      } else {
        pen_from(s.px, s.py, s.pz);
        pen_line(cx, cy, cz, code);
        if (d > 0 && depth < 4) {
          // Past the change the code may be the other visible one before
          // it becomes that of the end point: go on from there.
          const float ox = s.px + t_other * (x - s.px), oy = s.py + t_other * (y - s.py),
                      oz = s.pz + t_other * (z - s.pz);
          const int32_t co = M3VIS(m, ox, oy, oz);
          if (co != want && co != b) {
            set_previous(ox, oy, oz);
            s.pcode = co;
            segment(m, x, y, z, b, code, depth + 1);
            return;
          }
        }
      }
    }
  }
  set_previous(x, y, z);
  s.pcode = b;
}

// One segment from the previous point to (x, y, z); node (i, j) when the
// point is a grid node (i = 0 otherwise).
void M3SEGV(const Surface& m, float x, float y, float z, int32_t i, int32_t j, int32_t code) {
  SurfaceState& s = state().surface;
  if (s.hidden == 0) {
    pen_line(x, y, z, code);
    set_previous(x, y, z);
    return;
  }
  int32_t b = -1;
  if (i > 0) {
    const int32_t stored = m.code(i, j);
    const float h = m.drawn_height(i, j);
    const bool off = std::fabs(z - h) >= 1.0e-5f * std::fabs(h);
    if (stored >= 0 && !(off && ((z > h && stored != 1) || (z < h && stored != 2)))) b = stored;
  }
  if (b < 0) b = M3VIS(m, x, y, z);
  if (code == 0) {
    if (b != 0) pen_line(x, y, z, 0);
    set_previous(x, y, z);
    s.pcode = b;
    return;
  }
  segment(m, x, y, z, b, code, 0);
}

// Steps of a mesh segment whose visibility is judged on its own.
constexpr int32_t kSteps = 4;

// One mesh line through the nodes (i, j) of a row (along x) or column.
void mesh_line(const Surface& m, bool along_x, int32_t line, bool forward) {
  const SurfaceState& s = state().surface;
  const int32_t n = along_x ? s.nx : s.ny;
  auto node = [&](int32_t k, int32_t& i, int32_t& j) {
    const int32_t q = forward ? k : n + 1 - k;
    i = along_x ? q : line;
    j = along_x ? line : q;
  };
  int32_t pi, pj;
  node(1, pi, pj);
  M3SEGV(m, node_x(pi), node_y(pj), m.drawn_height(pi, pj), pi, pj, 0);
  for (int32_t k = 2; k <= n; ++k) {
    int32_t i, j;
    node(k, i, j);
    const bool du = m.undefined(pi, pj), dv = m.undefined(i, j);
    if (!du && dv) M3SEGV(m, node_x(pi), node_y(pj), s.base, pi, pj, 1);
    // The segment across the cell edge, through points between the nodes:
    // its visibility may change more than once between them.
    const float x0 = node_x(pi), y0 = node_y(pj), x1 = node_x(i), y1 = node_y(j);
    const float z0 = du || dv ? s.base : m.at(pi, pj), z1 = du || dv ? s.base : m.at(i, j);
    if (s.hidden != 0)
      for (int32_t q = 1; q < kSteps; ++q) {
        const float t = static_cast<float>(q) / static_cast<float>(kSteps);
        M3SEGV(m, x0 + t * (x1 - x0), y0 + t * (y1 - y0), z0 + t * (z1 - z0), 0, 0, 1);
      }
    if (du && !dv) {
      M3SEGV(m, node_x(i), node_y(j), s.base, i, j, 1);
      M3SEGV(m, node_x(i), node_y(j), m.at(i, j), i, j, 1);
    } else {
      M3SEGV(m, node_x(i), node_y(j), m.drawn_height(i, j), i, j, 1);
    }
    pi = i;
    pj = j;
  }
}

void M3DRAW(Surface& m) {
  const SurfaceState& s = state().surface;
  if (s.hidden != 0)
    for (int32_t j = 1; j <= s.ny; ++j)
      for (int32_t i = 1; i <= s.nx; ++i) m.set_code(i, j, M3VIS(m, node_x(i), node_y(j), m.drawn_height(i, j)));
  thePen = Pen{};
  for (int32_t j = 1; j <= s.ny; ++j) mesh_line(m, true, j, j % 2 == 1);
  for (int32_t i = 1; i <= s.nx; ++i) mesh_line(m, false, i, i % 2 == 1);
}

void M3SETP(std::span<const float> z, int32_t nx, int32_t ny, float xmin, float xmax, float ymin, float ymax,
            int32_t nwork, std::span<int32_t> work) {
  DGARGN(2);
  G1RANG(nx, 2, 1000);
  DGARGN(3);
  G1RANG(ny, 2, 1000);
  DGARGN(1);
  if (z.size() < static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny))
    G1ERR(113, static_cast<int32_t>(z.size()));
  s3::mend_limits(xmin, xmax, 4);
  s3::mend_limits(ymin, ymax, 6);
  const int32_t need = (nx * ny + 15) / 16;
  if (nwork < need || work.size() < static_cast<std::size_t>(need)) {
    DGARGN(9);
    G1ERR(714, need);
  }
  SurfaceState& s = state().surface;
  s.xmin = xmin;
  s.xmax = xmax;
  s.ymin = ymin;
  s.ymax = ymax;
  s.nx = nx;
  s.ny = ny;
  s.dx = (xmax - xmin) / static_cast<float>(nx - 1);
  s.dy = (ymax - ymin) / static_cast<float>(ny - 1);
  s.rdx = 1.0f / s.dx;
  s.rdy = 1.0f / s.dy;
  s.hidden = 1;
  s.side = 0;
  diagram::detail::PackageState& p = diagram::detail::packageState();
  if (axis(1).defined == 0) {
    axis(1).vmin = xmin;
    axis(1).vmax = xmax;
    axis(1).changed = 1;
    p.scaling_ok = 0;
  }
  if (axis(2).defined == 0) {
    axis(2).vmin = ymin;
    axis(2).vmax = ymax;
    axis(2).changed = 1;
    p.scaling_ok = 0;
  }
  if (axis(3).defined == 0) {
    float lo = kUndefined, hi = -kUndefined;
    for (std::size_t k = 0; k < static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny); ++k)
      if (z[k] < kUndefined) {
        lo = std::min(lo, z[k]);
        hi = std::max(hi, z[k]);
      }
    if (lo > hi) {
      // No node has data: the floor at 0 in a box of height 1.
      lo = 0.0f;
      hi = 1.0f;
    }
    if (hi - lo < 1.0e-6f) hi = std::max(1.001f * lo, lo + 0.001f * (xmax - xmin));
    float nlo = 0, nhi = 0, step = 0;
    NICLAB(lo, hi, 5, nlo, nhi, step);
    axis(3).vmin = nlo;
    axis(3).vmax = nhi;
    axis(3).step = step;
    s.zmin = nlo;
    s.zmax = nhi;
  } else {
    s.zmin = std::min(axis(3).vmin, axis(3).vmax);
    s.zmax = std::max(axis(3).vmin, axis(3).vmax);
  }
  s.ztol = (s.zmax - s.zmin) * 1.0e-4f;
  s.base = s.zmin;
  for (int32_t k = 1; k <= 2; ++k)
    if (axis(k).defined == 0) {
      float nlo = 0, nhi = 0, step = 0;
      NICLAB(axis(k).vmin, axis(k).vmax, 5, nlo, nhi, step);
      axis(k).step = step;
    }
}

std::span<const float, 16> view_matrix() {
  return std::span<const float, 16>(state().view.matrix.data(), 16);
}

// Maps a line code by the side choice (one side only hides the other).
int32_t mapped(int32_t code) {
  const int32_t k = state().surface.side;
  if ((k == 1 && code == 2) || (k == 2 && code == 1)) return 0;
  return code;
}

void line_3d(const Surface& m, float x, float y, float z, int32_t code) {
  SurfaceState& s = state().surface;
  if (s.hidden == 0) {
    pen_line(x, y, z, code);
    set_previous(x, y, z);
    return;
  }
  const float x0 = s.px, y0 = s.py, z0 = s.pz;
  const float ax = x - x0, ay = y - y0, az = z - z0;
  if (code == 0 || code == 2 || (std::fabs(ax) <= 1.0e-6f && std::fabs(ay) <= 1.0e-6f)) {
    M3SEGV(m, x, y, z, 0, 0, code);
    return;
  }
  auto point = [&](float t, float& px, float& py, float& pz) {
    px = x0 + t * ax;
    py = y0 + t * ay;
    pz = z0 + t * az;
  };
  auto classify = [&](float t) {
    float px, py, pz;
    point(t, px, py, pz);
    return mapped(M3VIS(m, px, py, pz));
  };
  auto segv = [&](float t) {
    float px, py, pz;
    point(t, px, py, pz);
    M3SEGV(m, px, py, pz, 0, 0, code);
  };
  // Crossings with the grid lines in increasing t, then the end point.
  std::vector<float> ts;
  const float hx = std::fabs(ax) > 1.0e-6f ? s.dx / std::fabs(ax) : 1.0e30f;
  const float hy = std::fabs(ay) > 1.0e-6f ? s.dy / std::fabs(ay) : 1.0e30f;
  if (hx < 1.0e30f)
    for (int32_t i = 1; i <= s.nx; ++i) {
      const float t = (node_x(i) - x0) / ax;
      if (t > 0.0f && t < 1.0f - 1.0e-6f) ts.push_back(t);
    }
  if (hy < 1.0e30f)
    for (int32_t j = 1; j <= s.ny; ++j) {
      const float t = (node_y(j) - y0) / ay;
      if (t > 0.0f && t < 1.0f - 1.0e-6f) ts.push_back(t);
    }
  std::sort(ts.begin(), ts.end());
  ts.push_back(1.0f);
  const float h = std::min(hx, hy);
  int32_t current = mapped(s.pcode);
  float last = 0.0f, drawn = 0.0f;
  for (float t : ts) {
    if (t - last <= 1.0e-6f && t < 1.0f) continue;
    const int32_t c = classify(t);
    if (c != current) {
      const int32_t steps = std::min(10, static_cast<int32_t>(std::trunc(10.0f * (t - last) / h)) + 1);
      float before = last;
      for (int32_t q = 1; q <= steps; ++q) {
        const float tq = last + (t - last) * static_cast<float>(q) / static_cast<float>(steps);
        const int32_t cq = classify(tq);
        if (cq != current) {
          if (before > drawn) segv(before);
          segv(tq);
          drawn = tq;
          current = cq;
        }
        before = tq;
      }
    }
    last = t;
  }
  if (drawn < 1.0f) segv(1.0f);
}

// The read-only view of a surface whose codes the last PLOMA3 stored.
Surface stored_surface(std::span<const float> zmat, int32_t nx, std::span<const int32_t> work) {
  Surface m;
  const SurfaceState& s = state().surface;
  DGARGN(6);
  if (nx != s.nx) G1ERR(113, nx);
  if (zmat.size() < static_cast<std::size_t>(s.nx) * static_cast<std::size_t>(s.ny))
    G1ERR(113, static_cast<int32_t>(zmat.size()));
  m.z = zmat.data();
  m.read = work.data();
  m.words = static_cast<int32_t>(std::min<std::size_t>(work.size(), INT32_MAX));
  return m;
}

// Line positions of axis a on a wall: the ticks and their subdivisions.
std::vector<float> wall_positions(int32_t a, int32_t ndiv) {
  std::vector<float> v;
  const auto& ax = axis(a);
  const float lo = std::min(ax.vmin, ax.vmax), hi = std::max(ax.vmin, ax.vmax);
  const float step = std::fabs(ax.step);
  if (ndiv == 0 || !(step > 0.0f)) return v;
  float start = lo >= 0.0f ? std::trunc(lo / step + 0.999f) * step : std::trunc(lo / step - 0.001f) * step;
  if (start > lo - 1.0e-6f) start -= step;
  const int32_t w = static_cast<int32_t>(std::trunc(std::min((hi - start) / step + 1.001f, 1.0e6f)));
  const int32_t W = hi - 1.0e-6f > start + static_cast<float>(w - 1) * step ? w + 1 : w;
  const int32_t m = std::abs(ndiv);
  auto add = [&](float p) {
    if (p < lo - 1.0e-6f) return true;
    if (p > hi + 1.0e-6f) return false;
    v.push_back(p);
    return true;
  };
  for (int32_t iv = 0; iv < W - 1; ++iv) {
    const float s0 = start + static_cast<float>(iv) * step;
    for (int32_t q = 1; q <= m; ++q) {
      const float f = ndiv > 0 ? static_cast<float>(q - 1) / static_cast<float>(m)
                               : std::log10(1.0f + static_cast<float>(q - 1) * 9.0f / static_cast<float>(m));
      if (!add(s0 + step * f)) return v;
    }
  }
  add(start + static_cast<float>(W - 1) * step);
  return v;
}

}  // namespace

void PLOMA3(std::span<const float> z, int32_t nx, int32_t ny, float xmin, float xmax, float ymin, float ymax,
            int32_t nwork, std::span<int32_t> work) {
  Entry e(surface3d::number::PLOMA3);
  M3SETP(z, nx, ny, xmin, xmax, ymin, ymax, nwork, work);
  s3::VUTRAN();
  BGNTRN();
  MODTRN(0);
  COMP(view_matrix());
  Surface m;
  m.z = z.data();
  m.codes = work.data();
  m.read = work.data();
  m.words = static_cast<int32_t>(std::min<std::size_t>(work.size(), INT32_MAX));
  M3DRAW(m);
  flush_pen();
  ENDTRN();
  state().surface.present = 1;
}

void M3LIN(float x, float y, float z, int32_t code, std::span<const float> zmat, int32_t nx,
           std::span<const int32_t> work) {
  Entry e(surface3d::number::M3LIN);
  SurfaceState& s = state().surface;
  if (state().view.up_to_date == 0) s3::VUTRAN();
  Surface m;
  if (s.hidden != 0) m = stored_surface(zmat, nx, work);
  BGNTRN();
  MODTRN(0);
  COMP(view_matrix());
  thePen = Pen{};
  line_3d(m, x, y, z, code);
  flush_pen();
  ENDTRN();
}

void M3GRID(int32_t iwall, int32_t ndiv1, int32_t ndiv2, int32_t ndiv3, int32_t kind, int32_t mode,
            std::span<const float> zmat, int32_t nx, std::span<const int32_t> work) {
  Entry e(surface3d::number::M3GRID);
  SurfaceState& s = state().surface;
  if (state().view.up_to_date == 0) s3::VUTRAN();
  DGARGN(1);
  G1RANG(iwall, 0, 127);
  const int32_t nd[3] = {ndiv1, ndiv2, ndiv3};
  for (int32_t k = 0; k < 3; ++k) {
    DGARGN(k + 2);
    G1RANG(nd[k], -100, 100);
  }
  DGARGN(5);
  G1RANG(kind, 0, 2);
  DGARGN(6);
  G1RANG(mode, 0, 2);
  Surface m;
  if (s.hidden != 0) m = stored_surface(zmat, nx, work);
  BGNTRN();
  MODTRN(0);
  COMP(view_matrix());
  bool chosen[4];
  const bool none = (iwall & 15) == 0;
  for (int32_t w = 0; w < 4; ++w) chosen[w] = none || (iwall & (1 << w)) != 0;
  // Back walls: those whose inner face the viewer sees.
  const auto& eye = state().view.eye;
  const float lo[3] = {std::min(axis(1).vmin, axis(1).vmax), std::min(axis(2).vmin, axis(2).vmax),
                       std::min(axis(3).vmin, axis(3).vmax)};
  const float hi[3] = {std::max(axis(1).vmin, axis(1).vmax), std::max(axis(2).vmin, axis(2).vmax),
                       std::max(axis(3).vmin, axis(3).vmax)};
  bool back[4];
  if (state().view.parallel != 0 || eye[0] == 0.0f) {
    back[0] = eye[1] > 0.0f;
    back[1] = !back[0];
    back[2] = eye[2] > 0.0f;
    back[3] = !back[2];
  } else {
    const float exv = eye[1] / eye[0], eyv = eye[2] / eye[0];
    back[0] = exv > lo[0];
    back[1] = exv < hi[0];
    back[2] = eyv > lo[1];
    back[3] = eyv < hi[1];
  }
  const bool b32 = (iwall & 32) != 0, b64 = (iwall & 64) != 0;
  for (int32_t w = 0; w < 4; ++w) {
    if (b32 && !b64 && !back[w]) chosen[w] = false;
    if (b64 && !b32 && back[w]) chosen[w] = false;
    if (b32 == b64 && s.hidden == 0) back[w] = false;
  }
  const int32_t old_side = s.side, old_hidden = s.hidden;
  s.side = kind;
  const std::vector<float> pos[3] = {wall_positions(1, nd[0]), wall_positions(2, nd[1]), wall_positions(3, nd[2])};
  for (int32_t w = 0; w < 4; ++w) {
    if (!chosen[w]) continue;
    s.hidden = back[w] ? old_hidden : (kind == 0 ? 0 : old_hidden);
    s.floor = {0, 0};
    if (back[w] && kind != 1) {
      if (mode == 2) {
        s.floor = {1, 1};
      } else if (mode == 1) {
        s.floor[0] = ((chosen[0] && !back[0]) || (chosen[1] && !back[1])) ? 1 : 0;
        s.floor[1] = ((chosen[2] && !back[2]) || (chosen[3] && !back[3])) ? 1 : 0;
      }
    }
    // The wall as a fixed coordinate and the span of the other one.
    const bool across_y = w < 2;  // walls 1 and 2 stand at fixed x
    const float fixed = across_y ? (w == 0 ? lo[0] : hi[0]) : (w == 2 ? lo[1] : hi[1]);
    const int32_t o = across_y ? 1 : 0;  // index of the horizontal axis along the wall
    auto at = [&](float along, float& x, float& y) {
      x = across_y ? fixed : along;
      y = across_y ? along : fixed;
    };
    flush_pen();
    thePen = Pen{};
    bool fwd = true;
    for (float h : pos[2]) {
      float x0, y0, x1, y1;
      at(fwd ? lo[o] : hi[o], x0, y0);
      at(fwd ? hi[o] : lo[o], x1, y1);
      line_3d(m, x0, y0, h, 0);
      line_3d(m, x1, y1, h, 1);
      fwd = !fwd;
    }
    fwd = true;
    for (float q : pos[o]) {
      float x, y;
      at(q, x, y);
      M3SEGV(m, x, y, fwd ? lo[2] : hi[2], 0, 0, 0);
      M3SEGV(m, x, y, fwd ? hi[2] : lo[2], 0, 0, 1);
      fwd = !fwd;
    }
  }
  flush_pen();
  s.side = old_side;
  s.hidden = old_hidden;
  s.floor = {0, 0};
  ENDTRN();
}

// Flat or reversed limits come from data: widened around their middle.
void surface3d::detail::mend_limits(float& lo, float& hi, int32_t argument) {
  if (lo < hi) return;
  DGARGN(argument);
  diagram::detail::warn(11, 0);
  const float v = 0.5f * (lo + hi);
  const float w = diagram::detail::widening(v);
  lo = v - w;
  hi = v + w;
}

namespace surface3d {

int32_t node_code(std::span<const int32_t> work, int32_t nx, int32_t i, int32_t j) {
  const int32_t n = (j - 1) * nx + (i - 1);
  return (work[static_cast<std::size_t>(n / 16)] >> (2 * (n % 16))) & 3;
}

int32_t point_code(std::span<const float> zmat, float x, float y, float z) {
  Surface m;
  m.z = zmat.data();
  return M3VIS(m, x, y, z);
}

std::array<float, 2> surface_z_range() { return {detail::state().surface.zmin, detail::state().surface.zmax}; }

}  // namespace surface3d

}  // namespace gkernel
