// Contour lines of a matrix on the page rectangle of axes 1 and 2: levels
// traced cell by cell through the grid (blocks whose height range misses a
// level are skipped, 2-bit edge marks keep a line from being traced twice),
// each line drawn as the polyline through its edge crossings, with the
// level written along straight enough stretches.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/surface3d/surface3d.h"
#include "graphics/kernel/surface3d/surface3d_state.h"
#include "graphics/kernel/text/text.h"

namespace gkernel {

using surface3d::detail::Entry;

namespace {

constexpr float kMissing = 0.9f * surface3d::detail::kUndefined;
constexpr std::size_t kLabelWidth = 20;
constexpr int32_t kMaxLevels = 1000;

// Work-array words read and written as 32-bit patterns (the edge marks
// share the caller's real array with the point arrays).
uint32_t word_bits(const float* w) {
  uint32_t u;
  std::memcpy(&u, w, sizeof u);
  return u;
}
void set_word_bits(float* w, uint32_t u) { std::memcpy(w, &u, sizeof u); }

struct Tracer {
  // Matrix and grid.
  const float* z = nullptr;
  int32_t nx = 0, ny = 0;
  float x0 = 0, y0 = 0, dx = 0, dy = 0;
  // Work array parts.
  float* marks = nullptr;
  int32_t mark_words = 0;
  float* px = nullptr;
  float* py = nullptr;
  float* ps = nullptr;
  int32_t capacity = 0;
  // Level.
  float level = 0, tol = 0, zstep = 0;
  bool single = false;
  int32_t icode = 1;
  // Page rectangle and label settings.
  float pxmin = 0, pxmax = 0, pymin = 0, pymax = 0;
  float wc = 0, c3 = 0, box_h = 0;
  float old_angle = 0, old_hj = 0, old_vj = 0;
  bool labels_drawn = false, lines_drawn = false;
  // The line being traced.
  int32_t n = 0;
  bool overflow = false;

  float height(int32_t i, int32_t j) const {
    return z[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i - 1)];
  }
  // The height moved off the level by the tolerance.
  float adjusted(int32_t i, int32_t j) const {
    const float h = height(i, j);
    if (std::fabs(h - level) <= tol) return h < level ? level - tol : level + tol;
    return h;
  }
  int32_t sign(int32_t i, int32_t j) const {
    if (i < 1 || i > nx || j < 1 || j > ny) return 10;
    const float h = height(i, j);
    if (!(h < kMissing)) return 10;
    return adjusted(i, j) >= level ? 1 : -1;
  }

  // Edge e (1 lower, 2 right, 3 upper, 4 left) of cell (i, j) as its owner
  // node and direction (0: along x from the owner, 1: along y).
  static void owner(int32_t i, int32_t j, int32_t e, int32_t& oi, int32_t& oj, int32_t& dir) {
    oi = i;
    oj = j;
    dir = (e == 1 || e == 3) ? 0 : 1;
    if (e == 2) oi = i + 1;
    if (e == 3) oj = j + 1;
  }
  bool crossed(int32_t oi, int32_t oj, int32_t dir) const {
    return sign(oi, oj) * sign(dir == 0 ? oi + 1 : oi, dir == 0 ? oj : oj + 1) == -1;
  }
  uint32_t mark_of(int32_t oi, int32_t oj, int32_t dir) const {
    const int64_t k = static_cast<int64_t>(oj - 1) * nx + (oi - 1);
    return (word_bits(marks + k / 16) >> (2 * (k % 16) + dir)) & 1u;
  }
  void set_mark(int32_t oi, int32_t oj, int32_t dir) {
    const int64_t k = static_cast<int64_t>(oj - 1) * nx + (oi - 1);
    float* w = marks + k / 16;
    set_word_bits(w, word_bits(w) | (1u << (2 * (k % 16) + dir)));
  }
  void clear_marks() {
    for (int32_t k = 0; k < mark_words; ++k) set_word_bits(marks + k, 0);
  }
  // Adds the crossing of an edge (always interpolated from its owner node,
  // so both cells that share the edge give the same point) and marks it.
  void add_crossing(int32_t oi, int32_t oj, int32_t dir) {
    set_mark(oi, oj, dir);
    const int32_t bi = dir == 0 ? oi + 1 : oi, bj = dir == 0 ? oj : oj + 1;
    const float za = adjusted(oi, oj), zb = adjusted(bi, bj);
    const float f = (level - za) / (zb - za);
    const float xa = x0 + static_cast<float>(oi - 1) * dx, ya = y0 + static_cast<float>(oj - 1) * dy;
    const float x = dir == 0 ? xa + f * dx : xa, y = dir == 0 ? ya : ya + f * dy;
    add_point(x, y);
  }
  void add_point(float x, float y) {
    if (n >= capacity) {
      // A line longer than the point arrays is drawn as far as it fits.
      if (!overflow) G1ERR(712, capacity);
      overflow = true;
      return;
    }
    px[n] = x;
    py[n] = y;
    ++n;
  }

  // Exit edge of cell (i, j) entered through edge h, 0 when the line ends.
  int32_t exit_edge(int32_t i, int32_t j, int32_t h) const {
    const int32_t s[4] = {sign(i, j), sign(i + 1, j), sign(i + 1, j + 1), sign(i, j + 1)};
    for (int32_t v : s)
      if (v == 10) return 0;
    int32_t found = 0, count = 0;
    for (int32_t e = 1; e <= 4; ++e) {
      if (s[e - 1] * s[e % 4] != -1) continue;
      ++count;
      if (e != h) found = e;
    }
    if (count == 4) {
      const float c[4] = {adjusted(i, j), adjusted(i + 1, j), adjusted(i + 1, j + 1), adjusted(i, j + 1)};
      const float mean = 0.25f * (c[0] + c[1] + c[2] + c[3]);
      const bool same = (c[h - 1] >= level) == (mean <= level);
      return same ? (h + 2) % 4 + 1 : h % 4 + 1;
    }
    return count >= 2 ? found : 0;
  }

  // Follows the line from cell (i, j) entered through edge h; true when it
  // came back to the start edge (so, oj, sdir).
  bool follow(int32_t i, int32_t j, int32_t h, int32_t so, int32_t sj, int32_t sdir) {
    for (;;) {
      if (i < 1 || i > nx - 1 || j < 1 || j > ny - 1) return false;
      const int32_t e = exit_edge(i, j, h);
      if (e == 0) return false;
      int32_t oi, oj, dir;
      owner(i, j, e, oi, oj, dir);
      if (oi == so && oj == sj && dir == sdir) {
        add_point(px[0], py[0]);
        return true;
      }
      if (mark_of(oi, oj, dir) != 0) return false;
      add_crossing(oi, oj, dir);
      switch (e) {
        case 1: --j; break;
        case 2: ++i; break;
        case 3: ++j; break;
        default: --i; break;
      }
      h = (e + 1) % 4 + 1;
    }
  }

  void trace(int32_t i, int32_t j, int32_t h) {
    n = 0;
    overflow = false;
    int32_t so, sj, sdir;
    owner(i, j, h, so, sj, sdir);
    add_crossing(so, sj, sdir);
    bool closed = follow(i, j, h, so, sj, sdir);
    if (!closed) {
      std::reverse(px, px + n);
      std::reverse(py, py + n);
      int32_t ni = i, nj = j;
      switch (h) {
        case 1: --nj; break;
        case 2: ++ni; break;
        case 3: ++nj; break;
        default: --ni; break;
      }
      follow(ni, nj, (h + 1) % 4 + 1, so, sj, sdir);
    }
    draw(closed);
  }

  // Gradient of the cell under the segment that ends at point e.
  float gradient(int32_t e) const {
    const int32_t a = e > 0 ? e - 1 : 0, b = e > 0 ? e : std::min(1, n - 1);
    const float xm = 0.5f * (px[a] + px[b]), ym = 0.5f * (py[a] + py[b]);
    const int32_t i = std::clamp(static_cast<int32_t>(std::floor((xm - x0) / dx)) + 1, 1, nx - 1);
    const int32_t j = std::clamp(static_cast<int32_t>(std::floor((ym - y0) / dy)) + 1, 1, ny - 1);
    // A pair with a missing corner contributes nothing to its direction.
    auto diff = [&](int32_t ia, int32_t ja, int32_t ib, int32_t jb) {
      const float u = height(ia, ja), v = height(ib, jb);
      return (u < kMissing && v < kMissing) ? std::fabs(v - u) : 0.0f;
    };
    const float gx = std::max(diff(i, j, i + 1, j), diff(i, j + 1, i + 1, j + 1)) / dx;
    const float gy = std::max(diff(i, j, i, j + 1), diff(i + 1, j, i + 1, j + 1)) / dy;
    return std::hypot(gx, gy);
  }

  bool inside_page(float cx, float cy, float ux, float uy, float half_l, float half_h) const {
    for (int32_t a = -1; a <= 1; a += 2)
      for (int32_t b = -1; b <= 1; b += 2) {
        const float x = cx + static_cast<float>(a) * half_l * ux - static_cast<float>(b) * half_h * uy;
        const float y = cy + static_cast<float>(a) * half_l * uy + static_cast<float>(b) * half_h * ux;
        if (x < pxmin || x > pxmax || y < pymin || y > pymax) return false;
      }
    return true;
  }

  void draw_to(int32_t from, int32_t to) {
    if (icode < 1) return;
    for (int32_t k = from; k <= to; ++k) PENMOV(px[k], py[k], icode);
    lines_drawn = true;
  }

  void draw(bool closed) {
    if (n < 2) return;
    ps[0] = 0.0f;
    for (int32_t k = 1; k < n; ++k) ps[k] = ps[k - 1] + std::hypot(px[k] - px[k - 1], py[k] - py[k - 1]);
    const float sn = ps[n - 1];
    std::string text(kLabelWidth, ' ');
    int32_t ifmt = 1, iw = 1, id = 0, first = 1;
    float width = 0.0f;
    NICFMT(0.0f, 0.0f, level, ifmt, iw, id);
    LABTXT(level, ifmt, iw, id, first, text, width);
    const float lam = width + wc;
    const float spacing = std::min(std::max(0.8f - lam, lam), sn);
    float target = closed ? 0.0f : std::max(0.2f * sn - 0.5f * lam, lam);
    PENMOV(px[0], py[0], 0);
    int32_t drawn = 0;  // the line is drawn up to this point
    int32_t k = 0;
    while (k < n && ps[k] < target) ++k;
    while (k < n && sn - ps[k] > lam) {
      const int32_t e = k;
      if (!single) {
        const float g = gradient(e);
        if (g != 0.0f && zstep / g < box_h) {
          ++k;
          continue;
        }
      }
      int32_t m = e + 1;
      while (m < n && std::hypot(px[m] - px[e], py[m] - py[e]) < lam) ++m;
      if (m >= n) break;
      const float chord = std::hypot(px[m] - px[e], py[m] - py[e]);
      if (chord < 0.95f * (ps[m] - ps[e])) {
        ++k;
        continue;
      }
      const float ux = (px[m] - px[e]) / chord, uy = (py[m] - py[e]) / chord;
      const float ex = px[e] + lam * ux, ey = py[e] + lam * uy;
      const float cx = px[e] + 0.5f * lam * ux, cy = py[e] + 0.5f * lam * uy;
      if (!inside_page(cx, cy, ux, uy, 0.5f * lam + 0.5f * wc, 0.5f * box_h + 0.5f * wc)) {
        ++k;
        continue;
      }
      // Where along the line the label ends, in steps of a fifth of the
      // segment before point m.
      float s_end = ps[m];
      for (int32_t q = 1; q <= 5; ++q) {
        const float t = 0.2f * static_cast<float>(q);
        const float qx = px[m - 1] + t * (px[m] - px[m - 1]), qy = py[m - 1] + t * (py[m] - py[m - 1]);
        if (std::hypot(qx - px[e], qy - py[e]) >= lam) {
          s_end = ps[m - 1] + t * (ps[m] - ps[m - 1]);
          break;
        }
      }
      draw_to(drawn + 1, e);
      float angle = std::atan2(uy, ux);
      if (ux < 0.0f) angle += std::numbers::pi_v<float>;
      if (!labels_drawn) CJUST(0.5f, 0.5f * c3);
      labels_drawn = true;
      PENMOV(cx, cy, 0);
      CROTA(angle);
      CHARC(std::string_view(text).substr(static_cast<std::size_t>(first - 1)));
      PENMOV(ex, ey, 0);
      drawn = m - 1;
      target = s_end + spacing;
      k = m;
      while (k < n && ps[k] < target) ++k;
    }
    draw_to(drawn + 1, n - 1);
  }
};

struct Block {
  float lo, hi;
};

void CONTRC(Tracer& t, float zlow, float zhigh, int32_t bx, int32_t by) {
  LINE3(t.x0, t.y0, 0.0f, 0);
  const int32_t nbx = t.nx > 1 ? (t.nx - 2) / bx + 1 : 0, nby = t.ny > 1 ? (t.ny - 2) / by + 1 : 0;
  std::array<Block, 64> blocks{};
  float m = kMissing, M = -kMissing;
  for (int32_t b = 0; b < nbx * nby; ++b) {
    const int32_t i0 = (b % nbx) * bx + 1, j0 = (b / nbx) * by + 1;
    Block& k = blocks[static_cast<std::size_t>(b)];
    k.lo = kMissing;
    k.hi = -kMissing;
    for (int32_t j = j0; j <= std::min(j0 + by, t.ny); ++j)
      for (int32_t i = i0; i <= std::min(i0 + bx, t.nx); ++i) {
        const float h = t.height(i, j);
        if (!(h < kMissing)) continue;
        k.lo = std::min(k.lo, h);
        k.hi = std::max(k.hi, h);
      }
    m = std::min(m, k.lo);
    M = std::max(M, k.hi);
  }
  const float r = (M - m) * 1.1f;
  if (!(r > 0.0f) || M < zlow || m > zhigh) return;
  t.tol = 2.0e-4f * r;
  const float last = zhigh + 0.001f * t.zstep;
  t.single = zlow + t.zstep > zhigh;
  float cd[10]{};
  int32_t none[1] = {0};
  DATCHR(std::span<int32_t>(none, 0), 0, cd, 10);
  t.wc = cd[0];
  t.c3 = cd[2];
  t.box_h = t.wc * (t.c3 + 0.5f);
  t.old_angle = cd[7];
  t.old_hj = cd[8];
  t.old_vj = cd[9];
  for (int32_t lev = 0; lev < kMaxLevels; ++lev) {
    const float L = zlow + static_cast<float>(lev) * t.zstep;
    if (!(L <= last) || L > M) break;
    if (L < m) continue;
    t.level = L;
    t.clear_marks();
    for (int32_t b = 0; b < nbx * nby; ++b) {
      const Block& k = blocks[static_cast<std::size_t>(b)];
      if (!(k.lo <= L && L <= k.hi)) continue;
      const int32_t i0 = (b % nbx) * bx + 1, j0 = (b / nbx) * by + 1;
      const int32_t i1 = std::min(i0 + bx - 1, t.nx - 1), j1 = std::min(j0 + by - 1, t.ny - 1);
      for (int32_t j = j0; j <= j1; ++j)
        for (int32_t i = i0; i <= i1; ++i) {
          // Lower and left edges of every cell, and the upper and right
          // edges along the border of the grid, so no line is missed.
          if (t.crossed(i, j, 0) && t.mark_of(i, j, 0) == 0) t.trace(i, j, 1);
          if (t.crossed(i, j, 1) && t.mark_of(i, j, 1) == 0) t.trace(i, j, 4);
          if (j == t.ny - 1 && t.crossed(i, j + 1, 0) && t.mark_of(i, j + 1, 0) == 0) t.trace(i, j, 3);
          if (i == t.nx - 1 && t.crossed(i + 1, j, 1) && t.mark_of(i + 1, j, 1) == 0) t.trace(i, j, 2);
        }
    }
  }
}

void CONENG(std::span<const float> z, int32_t nx, int32_t ny, float zlow, float zhigh, float zstep,
            int32_t icode, std::span<float> work, int32_t nwork) {
  DGARGN(2);
  G1RANG(nx, 1, 1000);
  DGARGN(3);
  G1RANG(ny, 1, 1000);
  DGARGN(1);
  if (z.size() < static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny))
    G1ERR(113, static_cast<int32_t>(z.size()));
  DGARGN(6);
  if (zhigh - zlow < 0.0f || std::trunc((zhigh - zlow) / zstep) >= static_cast<float>(kMaxLevels)) {
    G1ERR(152, kMaxLevels);
    return;
  }
  if (nx == 1 || ny == 1) {
    DGARGN(nx == 1 ? 2 : 3);
    G1ERR(732, 1);
  }
  // The work array is never used past its end.
  const int32_t words = static_cast<int32_t>(std::clamp<int64_t>(nwork, 0, static_cast<int64_t>(work.size())));
  const int32_t bx = std::max(5, nx / 8 + 1), by = std::max(5, ny / 8 + 1);
  const int32_t marks = (nx * ny + 15) / 16;
  const int32_t signs = (bx + 1) * (by + 1);
  const int32_t w = (words - (marks + signs + 1) + 1) / 3;
  if (w < 4) {
    DGARGN(9);
    G1ERR(712, nwork);
    return;
  }
  Tracer t;
  t.z = z.data();
  t.nx = nx;
  t.ny = ny;
  const auto a1 = diagram::detail::packageState().axes[0];
  const auto a2 = diagram::detail::packageState().axes[1];
  t.x0 = a1.pmin;
  t.y0 = a2.pmin;
  t.dx = nx > 1 ? (a1.pmax - a1.pmin) / static_cast<float>(nx - 1) : 0.0f;
  t.dy = ny > 1 ? (a2.pmax - a2.pmin) / static_cast<float>(ny - 1) : 0.0f;
  t.pxmin = a1.pmin;
  t.pxmax = a1.pmax;
  t.pymin = a2.pmin;
  t.pymax = a2.pmax;
  t.zstep = zstep;
  t.icode = icode;
  t.marks = work.data();
  t.mark_words = marks;
  float* points = work.data() + marks + signs;
  t.px = points;
  t.py = points + w;
  t.ps = points + 2 * w;
  t.capacity = w;
  CONTRC(t, zlow, zhigh, bx, by);
  if (t.labels_drawn) {
    CROTA(t.old_angle);
    CJUST(t.old_hj, t.old_vj);
  }
  if (t.lines_drawn) PENMOV(t.x0, t.y0, -1);
}

}  // namespace

void PLOCON(std::span<const float> z, int32_t nx, int32_t ny, float zlow, float zhigh, float zstep, int32_t icode,
            std::span<float> work, int32_t nwork) {
  Entry e(surface3d::number::PLOCON);
  CONENG(z, nx, ny, zlow, zhigh, zstep, icode, work, nwork);
}

}  // namespace gkernel
