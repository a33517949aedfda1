// Software hatching and pattern fill.

#include "graphics/kernel/fill/fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/picture/picture.h"

namespace gkernel::fill {

using namespace detail;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSpacing = 0.01f;

// Entry i is the angle for kernel index i + 3, so index 3 gives 135 degrees, 4 gives 90 and 6
// gives 0. The order must match the index arithmetic in hatch_angle.
constexpr std::array<float, 8> kAngles = {3 * kPi / 4, kPi / 2, kPi / 4, 0.0f, 7 * kPi / 8, 5 * kPi / 8, 3 * kPi / 8, kPi / 8};

const std::array<Pattern, 8> kPatterns = {{
    {2, 2, {0, 1, 1, 0}},
    {2, 2, {0, 1, 0, 1}},
    {2, 2, {0, 0, 0, 0}},
    {4, 4, {1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0}},
    {4, 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0}},
    {4, 4, {0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 0, 1, 0}},
    {4, 4, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    {4, 4, {0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0}},
}};

// Capability bits.
constexpr int32_t kDots = 2, kSpans = 4, kDevicePattern = 8, kDeviceHatch = 16;

struct Vertex {
  float x, y, z;
};

struct Crossing {
  float x, z;
};

void send_point(int32_t kind, float x, float y, float z) {
  const int32_t w[3] = {real_word(x), real_word(y), real_word(z)};
  G1EMTV(5, kind, w, 3);
}

// Vertices by the matrix (unless the identity), divided by w.
std::vector<Vertex> transformed(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                                const std::array<float, 16>& m, bool identity) {
  std::vector<Vertex> v(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const float p[4] = {x[i], y[i], z[i], 1.0f};
    if (identity) {
      v[i] = {p[0], p[1], p[2]};
      continue;
    }
    float r[4];
    // The matrix is stored by columns: element 4 * column + row, with the translation in elements
    // 12 to 14.
    for (int k = 0; k < 4; ++k) r[k] = m[static_cast<std::size_t>(k)] * p[0] + m[static_cast<std::size_t>(4 + k)] * p[1] + m[static_cast<std::size_t>(8 + k)] * p[2] + m[static_cast<std::size_t>(12 + k)] * p[3];
    v[i] = {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
  }
  return v;
}

// The crossings of the line y with the outline, sorted by x. The list grows
// as needed.
void crossings(const std::vector<Vertex>& v, float y, std::vector<Crossing>& out) {
  out.clear();
  const std::size_t n = v.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Vertex& a = v[k];
    const Vertex& b = v[(k + 1) % n];
    const float d1 = y - a.y, d2 = b.y - y;
    // A point exactly on the line counts as above it. A peak on the line therefore gives two
    // crossings at the same x, a low point gives none, and a vertex the outline passes through
    // gives one. Horizontal edges are skipped too, which keeps d1 + d2 and a.y - b.y from being
    // zero below.
    if ((d1 > 0) == (d2 < 0)) continue;
    const float t = d1 / (d1 + d2);
    const float x = (1 - t) * a.x + t * b.x;
    const float z = (y - b.y) * (a.z - b.z) / (a.y - b.y) + b.z;
    out.push_back({x, z});
  }
  std::stable_sort(out.begin(), out.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
}

// An odd count: the line is skipped, with one warning per polygon.
bool usable(const std::vector<Crossing>& c, bool& warned) {
  if (c.size() % 2 == 0) return true;
  // The flag belongs to the caller and lives for one polygon, so further odd lines are dropped
  // silently.
  if (!warned) {
    warned = true;
    G1ERR(542, 0);
  }
  return false;
}

void send_line_code_one() {
  LineState& ls = lineState();
  // The code last sent is remembered in the shared line state, so consecutive hatched polygons
  // don't repeat it.
  if (ls.line_code_sent != 1) {
    ls.line_code_sent = 1;
    G1EMTN(8, 1, 1);
  }
}

// The outline as a device-filled polygon with the fill index.
void device_polygon(const std::vector<Vertex>& v, int32_t fill_index) {
  // The fill index must go out before the outline and is set back to 0 after it, so later lines
  // aren't taken as a polygon. The outline is closed explicitly by returning to v[0], so v must
  // not be empty.
  G1EMTN(8, 11, fill_index);
  send_point(1, v[0].x, v[0].y, v[0].z);
  for (std::size_t k = 1; k < v.size(); ++k) send_point(3, v[k].x, v[k].y, v[k].z);
  send_point(3, v[0].x, v[0].y, v[0].z);
  G1EMTN(8, 11, 0);
}

// Holds no state of its own: what a device has already been told is kept in its record's
// fill_marks, with hatches 3 to 10 in bits 0 to 7 and patterns 3 to 10 in bits 8 to 15.
class KernelFill final : public SoftwareFill {
 public:
  void hatch(std::span<const float> x, std::span<const float> y, std::span<const float> z, int32_t f) override {
    const ViewState& view = viewState();
    std::vector<Vertex> v = transformed(x, y, z, view.m, !view.changed);
    DeviceRecord& dev = currentDevice();
    const int32_t index = kernel_index(f);
    // The device is offered the caller's index f, not the folded one. Above max_hatch the kernel
    // draws the lines itself.
    if ((dev.capability & kDeviceHatch) && f <= dev.max_hatch) {
      const int32_t mark = 1 << (f - 3);
      if (f <= 10 && (dev.fill_marks & mark) == 0) {
        // The angle goes out in hundredths of a radian, cut to an integer: index 5 is 0.785, sent
        // as 78.
        const int32_t def[2] = {f, static_cast<int32_t>(100.0f * hatch_angle(f))};
        G1EMTV(11, 3, def, 2);
        dev.fill_marks |= mark;
      }
      device_polygon(v, f);
      return;
    }
    send_line_code_one();
    const float theta = hatch_angle(index);
    const float s = std::sin(theta), c = std::cos(theta);
    float ymax = -INFINITY, ymin = INFINITY;
    // Turning the polygon by -theta makes the hatch lines horizontal, so crossings can serve every
    // angle.
    for (Vertex& p : v) {
      const float xr = c * p.x + s * p.y, yr = -s * p.x + c * p.y;
      p.x = xr;
      p.y = yr;
      ymax = std::max(ymax, yr);
      ymin = std::min(ymin, yr);
    }
    const float b = 0.0f;
    // Lines lie at multiples of kSpacing from the origin, not from the polygon, so hatches of
    // adjacent polygons line up. The first guess may be one too high and is stepped down: ymax
    // 0.035 gives 4, then 3; ymax -0.025 gives -2, then -3.
    int32_t i = ymax >= b ? static_cast<int32_t>((ymax - b) / kSpacing) + 1
                          : -static_cast<int32_t>((b - ymax) / kSpacing);
    while (b + static_cast<float>(i) * kSpacing > ymax) --i;
    std::vector<Crossing> cross;
    bool warned = false, left_to_right = true;
    for (;; --i) {
      const float line = b + static_cast<float>(i) * kSpacing;
      if (line < ymin) break;
      crossings(v, line, cross);
      if (cross.empty() || !usable(cross, warned)) continue;
      auto back = [&](const Crossing& p, int32_t kind) {
        // Turns the point back by theta; z was not affected by the rotation.
        send_point(kind, c * p.x - s * line, s * p.x + c * line, p.z);
      };
      const std::size_t n = cross.size();
      for (std::size_t k = 0; k < n; k += 2) {
        if (left_to_right) {
          back(cross[k], 1);
          back(cross[k + 1], 3);
        } else {
          back(cross[n - 1 - k], 1);
          back(cross[n - 2 - k], 3);
        }
      }
      // Flipped only after a line that was drawn, so the next one starts on the side where this
      // one ended.
      left_to_right = !left_to_right;
    }
  }

  void pattern(std::span<const float> x, std::span<const float> y, std::span<const float> z, int32_t f) override {
    DeviceRecord& dev = currentDevice();
    const int32_t index = kernel_index(f);
    const bool in_range = f <= dev.max_pattern;
    if ((dev.capability & (kDevicePattern | kSpans)) && in_range) {
      const int32_t mark = 1 << (8 + f - 3);
      if (f <= 10 && (dev.fill_marks & mark) == 0) {
        const Pattern& p = fill::pattern(f);
        std::array<int32_t, 19> def{};
        def[0] = f;
        def[1] = p.w;
        def[2] = p.h;
        // Up to 16 cells follow the three header words, which is why def has 19 entries.
        for (int32_t k = 0; k < p.w * p.h; ++k) def[static_cast<std::size_t>(3 + k)] = p.cells[static_cast<std::size_t>(k)];
        G1EMTV(11, 2, def.data(), 3 + p.w * p.h);
        dev.fill_marks |= mark;
      }
    }
    const ViewState& view = viewState();
    if ((dev.capability & kDevicePattern) && in_range) {
      device_polygon(transformed(x, y, z, view.m, !view.changed), f);
      return;
    }
    // Raster matrix: window coordinates to device dots.
    PictureCodeArea& blk = PICBLK();
    // Presets the reply area with 1.0. If entry 7 is still about 1 after the request, the dot size
    // from entry 5 is used for y as well.
    for (int k = 1; k <= 7; ++k) blk.set_real(k, 1.0f);
    DeviceControlBlock& req = DEVREQ();
    req.p(1) = 0;
    req.p(2) = 1;
    req.p(3) = 7;
    req.p(4) = 81;
    G1DCTL(4, kReqData);
    const float r5 = blk.real(5);
    const float r7 = blk.real(7) > 0.99f ? r5 : blk.real(7);
    const float nx = r5 > 0.0f ? std::trunc(1.0f / r5) : 1.0f;
    const float ny = r7 > 0.0f ? std::trunc(1.0f / r7) : 1.0f;
    // Scale and offset take the window's lower bounds to the viewport's lower left corner, in
    // dots. With a reply of 1/1024, nx is 1024.
    const float fx = view.vp_extent[0] * nx / view.extent[0];
    const float fy = view.vp_extent[1] * ny / view.extent[1];
    const float tx = (view.vp_centre[0] - view.vp_extent[0] / 2) * nx - view.bounds[0] * fx;
    const float ty = (view.vp_centre[1] - view.vp_extent[1] / 2) * ny - view.bounds[2] * fy;
    std::vector<Vertex> v = transformed(x, y, z, view.m, !view.changed);
    float ymax = -INFINITY, ymin = INFINITY;
    for (Vertex& p : v) {
      p.x = fx * p.x + tx;
      // Whole rows let the scan below step by exactly 1 and meet vertices exactly. As a point on
      // the line counts as above, the lowest row yields no crossings: a polygon from 100 to 104
      // fills rows 104 to 101.
      p.y = std::trunc(fy * p.y + ty);
      ymax = std::max(ymax, p.y);
      ymin = std::min(ymin, p.y);
    }
    const bool spans = (dev.capability & kSpans) != 0 && in_range;
    // Dot rows are sent inside a group 12 bracket, which the matching call after the scan closes;
    // spans need none.
    if (!spans) G1EMTN(12, 0, 1);
    const Pattern& pat = fill::pattern(index);
    std::vector<Crossing> cross;
    std::vector<int32_t> row;
    bool warned = false;
    for (float yr = ymax; yr >= ymin - 0.1f; yr -= 1.0f) {
      crossings(v, yr, cross);
      if (cross.empty() || !usable(cross, warned)) continue;
      const auto yi = static_cast<int32_t>(yr);
      for (std::size_t k = 0; k + 1 < cross.size(); k += 2) {
        if (spans) {
          const int32_t s[3] = {static_cast<int32_t>(cross[k].x), static_cast<int32_t>(cross[k + 1].x), yi};
          G1EMTV(11, 8, s, 3);
          continue;
        }
        const auto x1 = static_cast<int32_t>(std::floor(cross[k].x + 0.5f));
        // The right end is left out, so polygons sharing an edge don't both paint its dots: 100 to
        // 400 gives dots 100 to 399, and a neighbour starts at 400.
        const auto x2 = static_cast<int32_t>(std::floor(cross[k + 1].x - 0.5f));
        // Rows are counted from the top of the pattern while y grows upwards, hence the
        // subtraction. With height 2, y = 103 takes row 1 and 102 takes row 2. The double
        // remainder keeps negative y in range.
        const int32_t cell_row = pat.h - (((yi % pat.h) + pat.h) % pat.h);  // 1-based row
        // A block carries at most 117 dots after its x and y; 300 dots from 100 go out as 117, 117
        // and 66, starting at 100, 217 and 334.
        for (int32_t first = x1; first <= x2; first += 117) {
          const int32_t last = std::min(x2, first + 116);
          row.assign({first, yi});
          for (int32_t xd = first; xd <= last; ++xd) {
            // Taken from the absolute raster x, so the pattern runs on unbroken across blocks and
            // neighbouring polygons.
            const int32_t col = ((xd % pat.w) + pat.w) % pat.w;
            row.push_back(pat.cells[static_cast<std::size_t>((cell_row - 1) * pat.w + col)]);
          }
          G1EMTV(11, 6, row.data(), static_cast<int32_t>(row.size()));
        }
      }
    }
    if (!spans) G1EMTN(12, 0, 0);
  }
};

}  // namespace

// Indices from 11 repeat 3 to 10: 11 gives 3, 14 gives 6, 18 gives 10, 19 gives 3 again. Values
// below 3 come back unchanged and would index before the start of the tables, so callers must pass
// 3 or more.
int32_t kernel_index(int32_t f) { return f <= 10 ? f : ((f - 11) % 8) + 3; }

// Folding an index of 3 to 10 again changes nothing, so raw and folded indices both work here and
// in pattern.
float hatch_angle(int32_t index) { return kAngles[static_cast<std::size_t>(kernel_index(index) - 3)]; }

const Pattern& pattern(int32_t index) { return kPatterns[static_cast<std::size_t>(kernel_index(index) - 3)]; }

std::unique_ptr<SoftwareFill> make_software_fill() { return std::make_unique<KernelFill>(); }

}  // namespace gkernel::fill
