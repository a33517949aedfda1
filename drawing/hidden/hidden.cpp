/*
 * Collects polygons while the hidden display is on, then draws them in ascending order of their
 * sort keys, so that later ones cover earlier ones. DWSHID switches the mode, sets up the object
 * store and the grey colours, and has DWWSHA prepare the shading; polygon_shade then gives each
 * polygon a grey from the direction of its plane. DWBHID finishes the display: it sorts the keys,
 * draws the records and frees the store. The object store and the shading values are shared state
 * that lasts between these calls.
 */
#include "drawing/hidden/hidden.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "graphics/kernel/picture/picture.h"
#include "platform/sys/alloc.h"

namespace gdrawing {

using namespace detail;

namespace {

constexpr int32_t kInitialSize = 50000, kGrowth = 25000;

// Set by DWWSHA in any mode but 1 and read in mode 1, so the preparing call has to come first. The
// points l1 and l2 are in window coordinates; nf and nb are the sizes of the two grey ranges.
struct Shading {
  int32_t n = 0, nf = 0, nb = 0;
  Point l1{}, l2{};
  double length_tolerance = 0.0, angle_tolerance = 1e-5;
  int32_t last = 2;  // shade of a polygon that gives no plane before any other
};
Shading& shading() {
  static Shading s;
  return s;
}

using Vec = std::array<double, 3>;
// Works in double, so that differences of nearby float coordinates and their products keep their
// precision.
Vec sub(const Point& a, const Point& b) { return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double norm(const Vec& a) { return std::sqrt(dot(a, a)); }

}  // namespace

void detail::reset_shading_for_tests() { shading() = Shading{}; }

// Sorts the keys in ascending order and moves the pointers along with them. A negative key or a
// span shorter than n gives status -1 before anything is changed; n below 1 is a sort of nothing
// and succeeds.
void RDXSRT(std::span<int32_t> keys, std::span<int32_t> pointers, int32_t n, std::span<int32_t> work1,
            std::span<int32_t> work2, int32_t& status) {
  const std::size_t m = static_cast<std::size_t>(std::max(n, 0));
  if (m > keys.size() || m > pointers.size() || m > work1.size() || m > work2.size()) {
    status = -1;
    return;
  }
  int32_t top = 0;
  for (std::size_t k = 0; k < m; ++k) {
    if (keys[k] < 0) {
      status = -1;
      return;
    }
    top = std::max(top, keys[k]);
  }
  status = 0;
  // Least significant digit first, base 16, as many passes as the largest
  // key has digits; each pass is stable.
  int32_t* from_k = keys.data();
  int32_t* from_p = pointers.data();
  int32_t* to_k = work1.data();
  int32_t* to_p = work2.data();
  // A largest key of 300 has three base-16 digits and takes three passes; if all keys are 0 there
  // is none. The bound of 32 keeps the shift within the width of the type.
  for (int shift = 0; shift < 32 && (top >> shift) != 0; shift += 4) {
    // Digit d is counted in slot d + 1, so after the running sum slot d holds the first position
    // for d. For the digits 2, 0, 2 the 0 goes to position 0 and the 2s start at 1.
    std::array<std::size_t, 17> start{};
    for (std::size_t k = 0; k < m; ++k) ++start[static_cast<std::size_t>(((from_k[k] >> shift) & 15) + 1)];
    for (std::size_t d = 1; d < 17; ++d) start[d] += start[d - 1];
    for (std::size_t k = 0; k < m; ++k) {
      const std::size_t at = start[static_cast<std::size_t>((from_k[k] >> shift) & 15)]++;
      to_k[at] = from_k[k];
      to_p[at] = from_p[k];
    }
    std::swap(from_k, to_k);
    std::swap(from_p, to_p);
  }
  // After an odd number of passes the sorted data lies in the work arrays and must be copied back.
  if (from_k != keys.data()) {
    std::copy(from_k, from_k + m, keys.data());
    std::copy(from_p, from_p + m, pointers.data());
  }
}

void DWWSHA(int32_t mode, int32_t n, std::span<const float> x, std::span<const float> y, std::span<const float> z,
            int32_t& shade) {
  Shading& s = shading();
  if (mode != 1) {
    s.n = colour_count();
    // With 100 colours nf is 75 and nb is 23.
    s.nf = static_cast<int32_t>(std::lround(0.75 * s.n));
    s.nb = s.n - s.nf - 2;
    std::array<float, 6> w{};
    DWWIND("GETtemp", w);
    s.l1 = {3 * w[1], 2 * w[3], 2 * w[5]};
    s.l2 = {(w[0] + w[1]) / 2, (w[2] + w[3]) / 2, 5 * w[5]};
    s.length_tolerance = 1e-9 * norm(sub({w[1], w[3], w[5]}, {w[0], w[2], w[4]}));
    return;
  }
  const int32_t m = std::max(n, 2);
  const std::size_t count = std::min({static_cast<std::size_t>(m), x.size(), y.size(), z.size()});
  if (count < 2) {
    shade = s.last;
    return;
  }
  auto window = [&](std::size_t k) { return user_to_window({x[k], y[k], z[k]}); };
  // Three points span the plane: the first, a middle one and the last. A triangle uses points 0, 1
  // and 2, a quadrilateral 0, 2 and 3. With two points the second and third coincide and give no
  // plane.
  const Point p1 = window(0), p2 = window(std::min(count - 1, static_cast<std::size_t>(m / 2))), p3 = window(count - 1);
  Vec normal = cross(sub(p2, p1), sub(p3, p1));
  const double len = norm(normal);
  // The normal's length grows with the longest side squared times the sine of the angle, so the
  // second test below rejects nearly collinear points at any size. Both tests are negated so that
  // a NaN also counts as no plane.
  const double span = std::max(norm(sub(p2, p1)), norm(sub(p3, p1)));
  // Points that give no plane keep the shade of the polygon before.
  if (!(len > s.length_tolerance * std::max(span, 1.0)) || !(len > s.angle_tolerance * span * span)) {
    shade = s.last;
    return;
  }
  for (double& v : normal) v /= len;
  const double d = dot(normal, {p1[0], p1[1], p1[2]});
  // Only whether l1 and l2 lie on the same side of the plane matters, so reversing the order of
  // the points does not change the shade.
  const double side1 = dot(normal, {s.l1[0], s.l1[1], s.l1[2]}) < d ? -1 : 1;
  const double side2 = dot(normal, {s.l2[0], s.l2[1], s.l2[2]}) < d ? -1 : 1;
  Point c{};
  for (std::size_t k = 0; k < count; ++k) {
    const Point p = window(k);
    for (std::size_t a = 0; a < 3; ++a) c[a] += p[a] / static_cast<float>(count);
  }
  Vec v = sub(s.l1, c);
  const double lv = norm(v);
  if (lv > 0)
    for (double& e : v) e /= lv;
  // Rounding can push the product slightly above 1, where acos would give NaN. The absolute value
  // keeps the angle between 0 and 90 degrees.
  const double theta = std::acos(std::min(1.0, std::fabs(dot(v, normal)))) * 57.29577951308232;
  // With 100 colours, points on the same side give 2 at 0 degrees up to 77 at 90; on opposite
  // sides the range runs from 100 down to 77. The two meet at 90 degrees, and the 100 is limited
  // to 99 below.
  const double value = side1 * side2 > 0 ? s.nf * theta / 90 + 2 : s.n - s.nb * theta / 90;
  // The shade is an entry of the grey table: 0 to its last index.
  shade = static_cast<int32_t>(std::clamp<long>(std::lround(value), 0, std::max(s.n - 1, 0)));
  s.last = shade;
}

// Returns false without touching the keys when the work arrays cannot be had; the text passed in
// tells the user what follows from that.
bool detail::sort_keys(std::string_view consequence) {
  ObjectStore& o = objectStore();
  const std::size_t n = o.keys.size();
  std::vector<int32_t> w1, w2;
  if (!platform::sys::try_resize(w1, n, "RDXSRT") || !platform::sys::try_resize(w2, n, "RDXSRT")) {
    base::MSGPUT("Cannot allocate enough memory for sorting.");
    base::MSGPUT(consequence);
    base::MSGUSE(1);
    return false;
  }
  int32_t st = 0;
  RDXSRT(o.keys, o.pointers, static_cast<int32_t>(n), w1, w2, st);
  return st == 0;
}

int32_t detail::polygon_shade(std::span<const float> x, std::span<const float> y, std::span<const float> z, int32_t n) {
  int32_t shade = shading().last;
  DWWSHA(1, n, x, y, z, shade);
  return shade;
}

void DWSHID(std::string_view on_off, float detail, int32_t& status) {
  ObjectStore& o = objectStore();
  // Refused before anything is changed, so an earlier hidden state stays as it was.
  if (o.pick_mode != 0) {
    base::MSGPUT("Hidden display cannot be used when interactive");
    base::MSGATX(1, "picking in the graphics display is enabled.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  status = 0;
  o.polygons_generated = 0;
  if (trimmed(on_off) == "ON") {
    // Switching on again with a store already allocated keeps its detail and depth range; only the
    // colours and the shading are set anew.
    if (o.capacity == 0) {
      if (!allocate_keys(kInitialSize, kGrowth, "DWSHID", "Hidden display disabled.")) {
        status = -1;
        return;
      }
      // The lower limit turns a zero or negative detail into about 1e-10 instead of 0 or NaN.
      o.detail = std::sqrt(std::max(detail, 1e-20f));
      std::array<float, 6> f{};
      DWWIND("GETframe", f);
      o.depth_origin = f[4];
      o.depth_range = f[5] - f[4];
    }
    o.hidden = 1;
    // The colour table comes first because DWWSHA then takes its number of greys from
    // colour_count().
    DWWCOT("Mono-Grey", 125, {}, {});
    DWWCTB();
    int32_t shade = 0;
    DWWSHA(0, 0, {}, {}, {}, shade);
    return;
  }
  if (o.hidden == 1) {
    DWWCOT("Default", 0, {}, {});
    DWWCTB();
    // Not 0, because DWBHID returns at once on 0 and the polygons collected so far would not be
    // drawn.
    o.hidden = -1;
  } else {
    o.hidden = 0;
  }
}

void DWBHID() {
  ObjectStore& o = objectStore();
  if (o.hidden == 0) return;
  const int32_t n = static_cast<int32_t>(o.keys.size());
  base::MSGPUT("Hidden display created using $$$$$$ polygons");
  base::MSGFIN(n);
  base::MSGUSE(0);
  sort_keys("Hidden display feature not used.");  // unsorted, drawn in storage order
  Record r;
  for (int32_t k = 0; k < n; ++k) {
    // The records stay where they were stored; the pointers sorted with the keys give the order of
    // drawing.
    o.records.read(static_cast<std::size_t>(o.pointers[static_cast<std::size_t>(k)]), r);
    draw_record(r);
  }
  gkernel::UPDAT(0);
  free_store();
  o.hidden = 0;
}

}  // namespace gdrawing
