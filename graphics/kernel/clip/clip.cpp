// Segment and polygon clipping against the window box.

#include "graphics/kernel/clip/clip.h"

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/picture/picture.h"

namespace gkernel {

using namespace detail;

namespace {

using V4 = std::array<float, 4>;

// Polygon clipper state: one stage per clip plane.
struct Stage {
  V4 first{};
  V4 previous{};
  bool has_first = false;
  bool previous_outside = false;
};
struct PolygonClipper {
  std::array<Stage, 6> stage{};
  int32_t first_stage = 0;  // 0 for a 3-D window, 2 otherwise
  bool any_output = false;
  V4 first_output{};
  int32_t mode = 0;
};
PolygonClipper& clipper() {
  static PolygonClipper c;
  return c;
}

// Region code against the bounds of v (see region_code).
inline int32_t code_of(const ViewState& v, float x, float y, float z) {
  int32_t c = 0;
  if (x > v.bounds[1]) c |= 2;
  else if (x < v.bounds[0]) c |= 1;
  if (y > v.bounds[3]) c |= 8;
  else if (y < v.bounds[2]) c |= 4;
  if (v.window_dim != 2) {
    if (z > v.bounds[5]) c |= 32;
    else if (z < v.bounds[4]) c |= 16;
  }
  return c;
}

// Moves p towards q to the boundary b of axis a.
inline void move_to(std::array<float, 3>& p, const std::array<float, 3>& q, int a, float b) {
  const auto ai = static_cast<std::size_t>(a);
  const float t = (p[ai] - b) / (p[ai] - q[ai]);
  for (std::size_t c = 0; c < 3; ++c)
    if (c != ai) p[c] = p[c] + (q[c] - p[c]) * t;
  p[ai] = b;
}

// Moves a point to the boundary of the highest bit of its code.
inline void move_highest(std::array<float, 3>& p, const std::array<float, 3>& q, int32_t code) {
  const ViewState& v = viewState();
  if (code & 32) move_to(p, q, 2, v.bounds[5]);
  else if (code & 16) move_to(p, q, 2, v.bounds[4]);
  else if (code & 8) move_to(p, q, 1, v.bounds[3]);
  else if (code & 4) move_to(p, q, 1, v.bounds[2]);
  else if (code & 2) move_to(p, q, 0, v.bounds[1]);
  else move_to(p, q, 0, v.bounds[0]);
}

// The stage's plane: axis, bound and whether "outside" is above it.
struct Plane {
  int axis;
  float bound;
  bool above;
};
Plane plane(int s) {
  const ViewState& v = viewState();
  switch (s) {
    case 0: return {2, v.bounds[5], true};
    case 1: return {2, v.bounds[4], false};
    case 2: return {1, v.bounds[3], true};
    case 3: return {1, v.bounds[2], false};
    case 4: return {0, v.bounds[1], true};
    default: return {0, v.bounds[0], false};
  }
}

bool outside(const Plane& pl, const V4& p) {
  const float c = p[static_cast<std::size_t>(pl.axis)], lim = pl.bound * p[3];
  return pl.above ? c > lim : c < lim;
}

V4 intersect(const Plane& pl, const V4& now, const V4& prev) {
  const auto a = static_cast<std::size_t>(pl.axis);
  const float b = pl.bound;
  const float dn = b * now[3] - now[a];
  const float t = dn / (dn - b * prev[3] + prev[a]);
  V4 r;
  for (std::size_t i = 0; i < 4; ++i) r[i] = now[i] + (prev[i] - now[i]) * t;
  r[a] = b * r[3];
  return r;
}

void output_vertex(const V4& p) {
  PolygonClipper& pc = clipper();
  const float w = p[3];
  const float x = p[0] / w, y = p[1] / w, z = p[2] / w;
  PolygonVertices& pv = polygonVertices();
  if (pc.mode != 0) {
    if (pv.count >= kMaxVertices) return;
    pv.x[static_cast<std::size_t>(pv.count)] = x;
    pv.y[static_cast<std::size_t>(pv.count)] = y;
    pv.z[static_cast<std::size_t>(pv.count)] = z;
    ++pv.count;
  }
  const bool first = !pc.any_output;
  if (first) {
    pc.any_output = true;
    pc.first_output = p;
  }
  if (pc.mode == 0 || pc.mode == 2) {
    LineState& ls = lineState();
    if (first && ls.line_code_sent != 1) {
      ls.line_code_sent = 1;
      G1EMTN(8, 1, 1);
    }
    const int32_t w3[3] = {real_word(x), real_word(y), real_word(z)};
    G1EMTV(5, first ? 1 : 3, w3, 3);
  }
}

void stage_vertex(int s, const V4& p) {
  if (s >= 6) {
    output_vertex(p);
    return;
  }
  Stage& st = clipper().stage[static_cast<std::size_t>(s)];
  const Plane pl = plane(s);
  const bool out = outside(pl, p);
  if (!st.has_first) {
    st.first = p;
    st.has_first = true;
  } else if (out != st.previous_outside) {
    stage_vertex(s + 1, intersect(pl, p, st.previous));
  }
  st.previous = p;
  st.previous_outside = out;
  if (!out) stage_vertex(s + 1, p);
}

}  // namespace

PolygonVertices& detail::polygonVertices() {
  static PolygonVertices v;
  return v;
}

bool detail::window_is_3d() { return viewState().window_dim != 2; }

int32_t detail::region_code(float x, float y, float z) { return code_of(viewState(), x, y, z); }

int32_t detail::clip_segment(std::array<float, 3>& s, std::array<float, 3>& e, const std::array<float, 4>& sh,
                             const std::array<float, 4>& eh) {
  const ViewState& v = viewState();
  if (v.window_dim != 2) {
    const float w1 = sh[3], w2 = eh[3];
    const bool low1 = !(w1 >= 1e-6f), low2 = !(w2 >= 1e-6f);
    if (low1 && low2) return 4;
    if (low1 || low2) {
      const float d = v.bounds[5];
      if (low2 && s[2] > d) return 4;
      if (low1 && e[2] > d) return 4;
      const float num = d * w2 - eh[2];
      const float t = num / (sh[2] + num - d * w1);
      const float w = w2 + (w1 - w2) * t;
      const std::array<float, 3> cut{(eh[0] + (sh[0] - eh[0]) * t) / w, (eh[1] + (sh[1] - eh[1]) * t) / w, d};
      if (low2) e = cut;
      else s = cut;
    }
  }
  int32_t cs = code_of(v, s[0], s[1], s[2]);
  int32_t ce = code_of(v, e[0], e[1], e[2]);
  if (cs == 0 && ce == 0) return 0;
  // Each round moves a point to the plane of the highest bit of its code.
  // A segment that misses the box may need more than three rounds of its
  // start before the shared-bit test drops it (in a 3-D window it can pass
  // by an edge), so the rounds go on until the point is inside, one round
  // per clip plane at most; a point still outside then is dropped rather
  // than drawn outside the window.
  constexpr int kRounds = 6;
  int32_t result = 0;
  if (cs != 0) {
    for (int round = 0; round < kRounds && cs != 0; ++round) {
      if (cs & ce) return 4;
      move_highest(s, e, cs);
      cs = code_of(v, s[0], s[1], s[2]);
    }
    if (cs != 0) return 4;
    result |= 1;
  }
  if (ce != 0) {
    for (int round = 0; round < kRounds && ce != 0; ++round) {
      move_highest(e, s, ce);
      ce = code_of(v, e[0], e[1], e[2]);
    }
    if (ce != 0) return 4;
    result |= 2;
  }
  return result;
}

void detail::clip_polygon_vertex(const std::array<float, 4>& p, int32_t code, int32_t collect_mode) {
  PolygonClipper& pc = clipper();
  if (code == 0) {
    pc.stage = {};
    pc.first_stage = window_is_3d() ? 0 : 2;
    pc.any_output = false;
    pc.mode = collect_mode;
    polygonVertices().count = 0;
  }
  if (code >= 0) {
    stage_vertex(pc.first_stage, p);
    return;
  }
  // Closing call: each stage closes its own outline, in stage order.
  for (int s = pc.first_stage; s < 6; ++s) {
    Stage& st = pc.stage[static_cast<std::size_t>(s)];
    if (!st.has_first) break;
    const Plane pl = plane(s);
    const bool out = outside(pl, st.first);
    if (out != st.previous_outside) stage_vertex(s + 1, intersect(pl, st.first, st.previous));
    st.previous = st.first;
    st.previous_outside = out;
  }
  if (pc.any_output) {
    // The closing vertex repeats the first output vertex.
    const V4 first = pc.first_output;
    output_vertex(first);
  }
  pc.stage = {};
}

void CLICTL(int32_t on) {
  if (!G1ENTR(routine::CLICTL)) return;
  set_argument(1);
  viewState().clip = G1RANG(on, 0, 1) == 1;
}

}  // namespace gkernel
