// Curves and markers of data tables: polylines with gaps at undefined
// values, and the package's own marker symbols (24 stroked symbols, turned
// by quarter turns, combined into 90 kinds; kinds 40 and up are filled).

#include <algorithm>
#include <cstdint>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/lines/lines.h"

namespace gkernel {

using diagram::detail::Entry;
using diagram::detail::packageState;
using diagram::detail::PackageState;

namespace {

#include "graphics/kernel/diagram/marker_tables.inc"

// Points that a data table holds for both coordinates.
int32_t points_held(std::span<const float> x, std::span<const float> y, int32_t n) {
  return std::min<int32_t>(n, static_cast<int32_t>(std::min(x.size(), y.size())));
}

// Draws one symbol about (x, y). The code is base + 25 * quarter turns, so 53 is symbol 3 turned
// by 180 degrees; base 24 draws nothing.
void draw_symbol(int32_t code, float x, float y, float unit, bool filled) {
  const int32_t base = code % 25;
  const int32_t turns = (code / 25) % 4;
  if (base > 23) return;
  const int32_t entry = kSymbols[base];
  // An entry packs the first stroke index and the count: 1204 means 4 points from index 12.
  const int32_t start = entry / 100, count = entry % 100;
  // Holds the points gathered up to the next pen code 1 or 2, so a table stroke may have at most
  // 20.
  float px[20], py[20];
  int n = 0;
  for (int32_t i = start; i < start + count; ++i) {
    const int32_t s = kStrokes[i];
    // A point packs pen, x + 40 and y + 40: 14080 is pen 1 at (0, 40). Pen 0 gathers the point, 1
    // ends an open stroke, 2 closes the outline.
    const int32_t pen = s / 10000;
    const float dx = static_cast<float>((s / 100) % 100 - 40), dy = static_cast<float>(s % 100 - 40);
    float tx = dx, ty = dy;
    // Turns run clockwise: one turn takes (0, 40) to (40, 0).
    switch (turns) {
      case 1: tx = dy; ty = -dx; break;
      case 2: tx = -dx; ty = -dy; break;
      case 3: tx = -dy; ty = dx; break;
      default: break;
    }
    px[n] = x + unit * tx;
    py[n] = y + unit * ty;
    ++n;
    if (pen == 1) {
      POLDRW(std::span<const float>(px, static_cast<std::size_t>(n)), std::span<const float>(py, static_cast<std::size_t>(n)),
             n, false, 1);
      n = 0;
    } else if (pen == 2) {
      if (filled) {
        PackageState& p = packageState();
        // The caller's HACREP settings would change the fill's line density, so they are set aside
        // for a single plain set of lines and put back afterwards.
        const int32_t c1 = p.hatch_count, c2 = p.cross_count;
        const float d1 = p.hatch_spread, d2 = p.cross_spread;
        p.hatch_count = 1;
        p.hatch_spread = 0.0f;
        p.cross_count = 0;
        p.cross_spread = 0.0f;
        float mx = 0, my = 0;
        MMLENG("PAGE", mx, my);
        HATARE(std::span<float>(px, static_cast<std::size_t>(n)), std::span<float>(py, static_cast<std::size_t>(n)), n,
               {}, 0, px[0], py[0], 0.3f * mx, 0.0f, 1);
        p.hatch_count = c1;
        p.hatch_spread = d1;
        p.cross_count = c2;
        p.cross_spread = d2;
      }
      // The outline follows the hatching and can reuse px and py because HATARE gives the points
      // back.
      POLDRW(std::span<const float>(px, static_cast<std::size_t>(n)), std::span<const float>(py, static_cast<std::size_t>(n)),
             n, true, 1);
      n = 0;
    }
  }
}

}  // namespace

// A negative size is replaced by the default in page units and handed back, so a caller looping
// over points works it out once.
void MARKSY(int32_t kind, float x, float y, float& size) {
  int32_t k = 0;
  bool filled = false;
  if (kind >= 0) {
    // Kinds repeat by hundreds, and 90 to 99 fall back to 0. From 100 up, k of 0 to 7 is filled
    // too: 107 is a filled 7, while 108 equals 8.
    k = kind % 100;
    if (k > 89) k = 0;
    filled = (kind >= 100 && k <= 7) || k >= 40;
  }
  if (size < 0.0f) {
    float ms = 0;
    DATMAR(ms);
    float millimetres = 3.0f;
    if (ms != 0.0f) {
      float nx = 0, ny = 0;
      MMLENG("NDC", nx, ny);
      // Dividing by NDC units per millimetre turns the set marker size into millimetres; a set
      // size of 0 keeps 3 mm.
      millimetres = ms / nx;
    }
    float px = 0, py = 0;
    MMLENG("PAGE", px, py);
    size = millimetres * px;
  }
  // Symbol coordinates run from -40 to 40, so 80 units span the full size.
  const float unit = size / 80.0f;
  const int32_t code = kKinds[k];
  // A kind packs up to two symbol codes as first * 100 + second; first 0 means a single symbol. In
  // a pair only the first is filled, so the second is stroked over it.
  const int32_t first = code / 100, second = code % 100;
  if (first == 0) {
    draw_symbol(second, x, y, unit, filled);
  } else {
    draw_symbol(first, x, y, unit, filled);
    draw_symbol(second, x, y, unit, false);
  }
}

void PLOTAB(std::span<const float> x, std::span<const float> y, int32_t n, int32_t code) {
  Entry e(diagram::number::PLOTAB);
  DGARGN(3);
  G1RANG(n, 1, 10000);
  diagram::detail::DGSCAL();
  const float undefined = packageState().undefined;
  // Pen 0 moves without drawing, so the first defined point and the first one after a gap start a
  // new piece.
  int32_t pen = 0;
  const int32_t m = points_held(x, y, n);
  for (int32_t i = 1; i <= m; ++i) {
    const float px = DATVAL(1, x, i), py = DATVAL(2, y, i);
    if (px < undefined && py < undefined) {
      PENMOV(px, py, pen);
      pen = code;
    } else {
      pen = 0;
    }
  }
  CRVEND();
}

void PLOMAR(std::span<const float> x, std::span<const float> y, int32_t n, int32_t mark) {
  Entry e(diagram::number::PLOMAR);
  DGARGN(3);
  G1RANG(n, 1, 10000);
  DGARGN(4);
  G1RANG(mark, -255, 255);
  diagram::detail::DGSCAL();
  const float undefined = packageState().undefined;
  // The negative size makes the first MARKSY call choose the default, which later points reuse.
  // The page centre stands in when no point is defined.
  float size = -1.0f, lx = 0.5f, ly = 0.5f;
  const int32_t m = points_held(x, y, n);
  for (int32_t i = 1; i <= m; ++i) {
    const float px = DATVAL(1, x, i), py = DATVAL(2, y, i);
    if (px < undefined && py < undefined) {
      MARKSY(mark, px, py, size);
      lx = px;
      ly = py;
    }
  }
  // Marker strokes leave the pen off centre; returning to the last point lets CRVEND finish at
  // that point's height.
  LINE(lx, ly, 0);
  CRVEND();
}

}  // namespace gkernel
