// Finite elements with their faces, edges and labels.

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/element_types/element_types.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/model/model.h"
#include "graphics/kernel/attrib/attrib.h"

namespace gdrawing {

using namespace detail;

namespace {

using V = std::array<double, 3>;
V sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V cross(const V& a, const V& b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
// Window coordinates are what the eye test, the centroid and the label angle in DWDELE are worked
// out in; points of the two systems must not be mixed in one dot or cross product.
V window(const std::array<float, 3>& p) {
  const Point w = user_to_window({p[0], p[1], p[2]});
  return {w[0], w[1], w[2]};
}

// One face as parallel arrays, an identifier to each corner. The corner count is taken from x and
// the identifier count from ids, so x, y and z must grow together, while ids may stay empty.
// Clearing keeps the room of the vectors, which lets DWDELE reuse one Face for many elements.
struct Face {
  std::vector<float> x, y, z;
  std::vector<int32_t> ids;
  void clear() {
    x.clear(), y.clear(), z.clear();
    ids.clear();
  }
};

// The status starts at 0 because DWDPOL can return without setting it, as it does when it refuses
// an edge count; that then reads as no failure.
int32_t polygon(int32_t id, const Face& f, int32_t fill) {
  int32_t st = 0;
  DWDPOL(id, static_cast<int32_t>(f.ids.size()), f.ids, f.x, f.y, f.z, static_cast<int32_t>(f.x.size()), fill, st);
  return st;
}

// The 8-node serendipity shape functions, nodes round the face from the
// corner at (-1, -1), the even ones at the midsides.
std::array<double, 8> serendipity(double r, double s) {
  static constexpr std::array<std::array<int, 2>, 8> node = {
      {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};
  std::array<double, 8> n{};
  // Each function is 1 at its own node and 0 at the other seven. At the centre r = s = 0 a corner
  // gives 0.25 * (-1) = -0.25 and a midside 0.5, so the eight add up to -1 + 2 = 1.
  for (std::size_t k = 0; k < 8; ++k) {
    const double a = node[k][0], b = node[k][1];
    if (k % 2 == 0) n[k] = 0.25 * (1 + a * r) * (1 + b * s) * (a * r + b * s - 1);
    else if (a == 0) n[k] = 0.5 * (1 - r * r) * (1 + b * s);
    else n[k] = 0.5 * (1 + a * r) * (1 - s * s);
  }
  return n;
}

// Distance of C from the line through A and B over the length of AB.
double off_line(const V& c, const V& a, const V& b) {
  const V ab = sub(b, a);
  const double l = std::sqrt(dot(ab, ab));
  if (!(l > 0)) return 0;
  const V x = cross(sub(c, a), ab);
  return std::sqrt(dot(x, x)) / l / l;
}

}  // namespace

// Keeps texts for the element drawn next: index 0 is the centroid, 1 to 30 the nodes. DWDELE
// writes them only if its identifier equals this one, so the call must come before it. The
// identifier is stored even when the index is refused.
void DWSELT(int32_t id, int32_t index, int32_t n, std::span<const std::string> texts) {
  ElementLabels& l = elementLabels();
  l.id = id;
  if (index < 0 || index > 30) return;
  // At most two lines are kept; a negative N gives 0, which removes the label at this index.
  const int32_t count = std::clamp<int32_t>(std::min<int32_t>(n, static_cast<int32_t>(texts.size())), 0, 2);
  l.count[static_cast<std::size_t>(index)] = count;
  // Each label is cut or blank-padded to 30 characters in the room it had
  // (every element of a drawing sets its labels).
  for (int32_t k = 0; k < count; ++k) {
    const std::string& t = texts[static_cast<std::size_t>(k)];
    std::string& s = l.texts[static_cast<std::size_t>(index)][static_cast<std::size_t>(k)];
    s.assign(t, 0, std::min<std::size_t>(t.size(), 30));
    s.resize(30, ' ');
  }
}

// With hidden display off the face goes to DWDPOL whole. With it on, faces of 6 and 8 nodes are
// cut into flat pieces or cells, so that each is recorded with a depth and shade of its own.
// Status -1 means no memory, or under hidden display also a node count other than 3, 4, 6 or 8, or
// coordinate arrays shorter than N.
void DWDHPL(int32_t id, int32_t nvid, std::span<const int32_t> vids, std::span<const float> x,
            std::span<const float> y, std::span<const float> z, int32_t n, int32_t fill, int32_t& status) {
  status = 0;
  int32_t st = 0;
  if (objectStore().hidden != 1) {
    DWDPOL(id, nvid, vids, x, y, z, n, fill, st);
    if (st == -1) status = -1;
    return;
  }
  const std::size_t count = std::min({static_cast<std::size_t>(std::max(n, 0)), x.size(), y.size(), z.size()});
  auto vid = [&](std::size_t k) { return static_cast<int32_t>(k) < nvid && k < vids.size() ? vids[k] : 0; };
  auto of = [&](std::initializer_list<std::size_t> nodes) {
    Face f;
    for (std::size_t k : nodes) {
      f.x.push_back(x[k]), f.y.push_back(y[k]), f.z.push_back(z[k]);
      f.ids.push_back(vid(k));
    }
    return f;
  };
  // Must come before the splitting, which indexes the coordinates without a check. A negative N
  // gives count 0, which differs from N converted to unsigned, and is refused here too.
  if (count != static_cast<std::size_t>(n)) {
    status = -1;
    return;
  }
  // A polygon that could not be recorded for want of memory ends the face
  // (the store has reported it and been freed).
  const auto failed = [&](int32_t polygon_status) {
    if (polygon_status == -1) status = -1;
    return polygon_status == -1;
  };
  if (n == 3 || n == 4) {
    DWDPOL(id, nvid, vids, x, y, z, n, fill, st);
    failed(st);
  } else if (n == 6) {
    // Nodes 0, 2 and 4 are the corners and 1, 3 and 5 the midsides: three corner triangles and the
    // middle one, all running the same way round.
    for (const Face& f : {of({0, 1, 5}), of({1, 2, 3}), of({5, 3, 4}), of({1, 3, 5})})
      if (failed(polygon(id, f, fill))) return;
  } else if (n == 8) {
    std::array<V, 8> p{};
    for (std::size_t k = 0; k < 8; ++k) p[k] = {x[k], y[k], z[k]};
    V c{};
    // The centre of the curved face: the weights are the shape functions at r = s = 0, -0.25 for a
    // corner and 0.5 for a midside.
    for (std::size_t k = 0; k < 8; ++k)
      for (std::size_t a = 0; a < 3; ++a) c[a] += (k % 2 == 0 ? -0.25 : 0.5) * p[k][a];
    // How far the centre bulges from the two lines joining opposite midsides, each relative to the
    // length of its line. Both are 0 for a flat rectangle with its midsides halfway.
    const double d1 = off_line(c, p[1], p[5]), d2 = off_line(c, p[3], p[7]);
    const V diag1 = sub(p[4], p[0]), diag2 = sub(p[6], p[2]);
    const double d = std::max(std::sqrt(dot(diag1, diag1)), std::sqrt(dot(diag2, diag2)));
    std::array<float, 6> w{};
    DWWIND("GETtemp", w);
    const double big = std::hypot(double(w[1]) - w[0], double(w[3]) - w[2]);
    // Cells along each side, in proportion to the longer diagonal of the face over that of the
    // window. With detail 1, a face a tenth of the window across gets 10 by 10 cells. The result
    // is held to 1 to 200, and a value that is not finite becomes 1, since converting it to an
    // integer would be undefined.
    const double mm = big > 0 ? std::round(100.0 * objectStore().detail * d / big) : 1;
    const int32_t m = static_cast<int32_t>(std::clamp(std::isfinite(mm) ? mm : 1.0, 1.0, 200.0));
    // A face this flat, or too small for two cells a side, is drawn as the quadrilateral of its
    // four corners.
    if (d1 + d2 <= 0.001 || m < 2) {
      failed(polygon(id, of({0, 2, 4, 6}), fill));
    } else {
      // The cells cover -1.05 to 1.05 rather than -1 to 1, so the outer ones reach a little past
      // the edges of the face. With m = 10 a cell is 0.21 wide.
      const double side = 2.1 / m;
      auto at = [&](double r, double s) {
        const auto n8 = serendipity(r, s);
        std::array<float, 3> q{};
        for (std::size_t k = 0; k < 8; ++k)
          for (std::size_t a = 0; a < 3; ++a) q[a] += static_cast<float>(n8[k] * p[k][a]);
        return q;
      };
      for (int32_t row = 0; row < m; ++row)
        for (int32_t col = 0; col < m; ++col) {
          const double r0 = -1.05 + col * side, r1 = r0 + side, s0 = -1.05 + row * side, s1 = s0 + side;
          Face f;
          // The corners run round the cell in the same sense as the nodes round the face. Cells
          // carry no node identifiers, so ids stays empty.
          for (const auto& q : {at(r0, s0), at(r1, s0), at(r1, s1), at(r0, s1)})
            f.x.push_back(q[0]), f.y.push_back(q[1]), f.z.push_back(q[2]);
          if (failed(polygon(id, f, fill))) return;
        }
    }
  } else {
    status = -1;
  }
}

// Moves the nodes towards the centroid, draws the faces one by one, then writes the labels left by
// DWSELT. COORDS is changed in place: the caller gets the shrunk nodes back. Status -2 means no 3D
// display is being drawn, -1 no memory.
void DWDELE(int32_t id, int32_t nnid, std::span<const int32_t> nids, std::span<float> coords, int32_t type,
            int32_t& status, float line_width) {
  status = -2;
  // Each way out goes through here, so that the edge and text colours chosen for elements do not
  // carry over to later drawing.
  auto leave = [] {
    DWWCIN("Polygon-Edge", "Default");
    DWWCIN("Text", "Default");
  };
  if (DWWCHK("Drawing 3D", false, true, "DWDELE")) return leave();
  DWWCIN("Polygon-Edge", "Element-Edge");
  DWWCIN("Polygon-Surface", "Default");
  std::string blue = "BLUE";
  DWOCOL("PUT", "Polygon-Surface", 0, blue);
  status = 0;
  TextSettings& text = textSettings();
  text.angle = 0;
  int32_t dim = 0, st = 0, nodes = 0;
  base::ELTDIM(type, dim, st);
  if (st != 0) return leave();
  base::ELTNOD(type, nodes, st);
  // Limited to the nodes COORDS has room for, since the loops below index it by node.
  nodes = std::min<int32_t>(std::max(nodes, 0), static_cast<int32_t>(coords.size() / 3));
  if (nodes < 1) return leave();
  const bool hidden = objectStore().hidden == 1;
  int32_t faces = 1, fill = 2001;
  if (dim != 1) {
    base::ELTCLS(type, faces);
    fill = hidden ? 1 : 2001;
  }
  std::array<float, 6> w{};
  DWWIND("GETtemp", w);
  // The eye stands over the middle of the window, a thousand times w[5] away, so the faces are
  // judged almost as in a parallel view.
  const V eye = {(w[0] + w[1]) / 2.0, (w[2] + w[3]) / 2.0, 1000.0 * w[5]};
  std::array<float, 3> c{};
  for (int32_t k = 0; k < nodes; ++k)
    for (std::size_t a = 0; a < 3; ++a) c[a] += coords[static_cast<std::size_t>(3 * k) + a] / static_cast<float>(nodes);
  // Still right after the shrinking below, which scales about this same point.
  const V cw = window(c);
  float axis_angle = 0;
  if (type == 15 && text.along_line == 1 && nodes >= 2) {
    const V a = window({coords[0], coords[1], coords[2]}), b = window({coords[3], coords[4], coords[5]});
    axis_angle = segment_angle(static_cast<float>(b[0] - a[0]), static_cast<float>(b[1] - a[1]));
  }
  const float shrink = selected().shrink, slope = selected().slope;
  for (int32_t k = 0; k < nodes; ++k)
    for (std::size_t a = 0; a < 3; ++a) {
      float& v = coords[static_cast<std::size_t>(3 * k) + a];
      // With a factor of 0.5 and the centroid at 0.2, a node at 0.4 moves to 0.3; a factor of 1
      // leaves it in place.
      v = c[a] + (v - c[a]) * shrink;
    }
  auto node = [&](int32_t k) {
    const std::size_t i = static_cast<std::size_t>(3 * k);
    return std::array<float, 3>{coords[i], coords[i + 1], coords[i + 2]};
  };
  // The face being drawn: its room is kept from one element to the next
  // (a results drawing draws a hundred thousand of them).
  static Face face;
  for (int32_t f = 1; f <= faces; ++f) {
    std::array<int32_t, 30> loop{};
    std::size_t corners = 0;
    if (dim == 1) {
      if (nodes == 2) loop[0] = 1, loop[1] = 2, corners = 2;
      else if (nodes == 3) loop[0] = 1, loop[1] = 3, loop[2] = 2, corners = 3;
      else return leave();
    } else {
      int32_t count = 0;
      base::ELBNSD(type, f, count, loop, st);
      // Here the whole element is taken as the face, its nodes in numerical order; any other
      // non-zero status skips just this face.
      if (st == 1) {
        count = nodes;
        for (int32_t k = 0; k < count && k < 30; ++k) loop[static_cast<std::size_t>(k)] = k + 1;
      } else if (st != 0) {
        continue;
      }
      corners = static_cast<std::size_t>(std::clamp(count, 0, 30));
    }
    const std::span<const int32_t> list(loop.data(), corners);
    face.clear();
    for (std::size_t k = 0; k < list.size(); ++k) {
      const int32_t i = list[k] - 1;
      // Node numbers count from 1; one outside the element would index past its coordinates, so
      // drawing of the element ends.
      if (i < 0 || i >= nodes) return leave();
      const auto p = node(i);
      face.x.push_back(p[0]), face.y.push_back(p[1]), face.z.push_back(p[2]);
      face.ids.push_back(i < nnid && static_cast<std::size_t>(i) < nids.size() ? nids[static_cast<std::size_t>(i)] : 0);
    }
    const int32_t n = static_cast<int32_t>(face.x.size());
    if (dim == 1) {
      if (line_width > 0) gkernel::LINWID(line_width);
      int32_t ps = 0;
      DWDPOL(id, n, face.ids, face.x, face.y, face.z, n - 1, 2001, ps);
      // Set back before the status is looked at, so a failed polygon does not leave the width
      // behind.
      if (line_width > 0) gkernel::LINWID(1.0f);
      if (ps == -1) {
        status = -1;
        return leave();
      }
      continue;
    }
    if (dim == 3 && hidden && n >= 3) {
      // With six or more corners every second one is a midside, and 0, 1, 2 could lie on one
      // straight edge with no normal; 0, 2, 4 are true corners.
      const std::array<std::size_t, 3> ref = n >= 6 ? std::array<std::size_t, 3>{0, 2, 4} : std::array<std::size_t, 3>{0, 1, 2};
      auto pw = [&](std::size_t k) { return window({face.x[k], face.y[k], face.z[k]}); };
      const V p1 = pw(ref[0]);
      V normal = cross(sub(pw(ref[1]), p1), sub(pw(ref[2]), p1));
      // The normal is turned away from the centroid, so the order of the face's nodes does not
      // matter. A face whose outward normal then points away from the eye is skipped; one seen
      // exactly edge-on is kept. Shells do not come here and are drawn from both sides.
      if (dot(normal, sub(cw, p1)) > 0) normal = {-normal[0], -normal[1], -normal[2]};
      if (dot(normal, sub(eye, p1)) < 0) continue;
    }
    int32_t fs = 0;
    DWDHPL(id, n, face.ids, face.x, face.y, face.z, n, fill, fs);
    if (fs == -1) {
      status = -1;
      return leave();
    }
    // The outline is recorded after the surface: records of equal depth are drawn in the order
    // recorded, so the surface does not cover it. A face cut into cells still gets one outline
    // through all its nodes.
    if (hidden) {
      int32_t ps = 0;
      DWDPOL(id, n, face.ids, face.x, face.y, face.z, n, 2001, ps);
      if (ps == -1) {
        status = -1;
        return leave();
      }
    }
  }
  ElementLabels& labels = elementLabels();
  if (labels.id == id) {
    auto write = [&](std::size_t index, const std::array<float, 3>& at, std::string_view colour_class, bool beam) {
      DWWCIN("Text", colour_class);
      float angle = beam ? axis_angle : 0.0f;
      const std::array<float, 6> unused{};
      if (type == 15) DWSTAN(unused, 1, angle, beam ? 0.5f : 0.0f, -0.3f, 1);
      const std::span<const std::string> lines(labels.texts[index].data(),
                                               static_cast<std::size_t>(labels.count[index]));
      int32_t ts = 0;
      DWDTXL(0, at[0], at[1], at[2], lines, labels.count[index], ts);
      // Emptied once written, because DWSELT replaces only the indices it is called for and the
      // old text would show on a later element.
      labels.count[index] = 0;
      if (type == 15) {
        float zero = 0;
        DWSTAN(unused, 1, zero, 0, 0, 0);
      }
    };
    write(0, c, "Element-Centroid", true);
    for (int32_t i = 1; i <= nodes && i <= 30; ++i) {
      const auto p = node(i - 1);
      // Slope 1 puts the label at the shrunk node, 0.5 halfway to the centroid.
      const std::array<float, 3> at = {c[0] + (p[0] - c[0]) * slope, c[1] + (p[1] - c[1]) * slope,
                                       c[2] + (p[2] - c[2]) * slope};
      write(static_cast<std::size_t>(i), at, "Element-Node", text.beam_label_along == 1);
    }
    // A choice made with DWSBAL thus lasts until one labelled element has been drawn.
    DWSBAL(1);
  }
  // Labels serve one element: they are dropped here even if this element was not theirs.
  labels.id = -1;
  leave();
}

}  // namespace gdrawing
