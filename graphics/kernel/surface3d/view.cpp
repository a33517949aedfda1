// The 3-D view: viewing direction and distance, per-axis scales, the view
// matrix from data to page coordinates that fits the box of the three axis
// ranges into their page ranges, the eye vector of the hidden-line code,
// and the axes of the 3-D box.

#include <algorithm>
#include <cmath>

#include "graphics/kernel/attrib/attrib.h"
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
using s3::state;

namespace {

constexpr float kDegree = 0.017453292f;

using Mat = std::array<float, 16>;

std::span<const float, 16> cspan(const Mat& m) { return std::span<const float, 16>(m.data(), 16); }
std::span<float, 16> span(Mat& m) { return std::span<float, 16>(m.data(), 16); }

const diagram::detail::Axis& axis(int32_t k) {
  return diagram::detail::packageState().axes[static_cast<std::size_t>(k - 1)];
}

// The perspective factor (argument 3): a negative one is reported and
// gives a parallel view.
float viewing_factor(float d) {
  DGARGN(3);
  if (d < 0.0f) {
    G1ERR(112, -1);
    return 0.0f;
  }
  return d;
}

// Line and ticks of the current 3-D axis in its frame.
void AX3DRW() {
  diagram::detail::PackageState& p = diagram::detail::packageState();
  diagram::CurrentAxis& c = p.current;
  p.axis2d = 0;
  float cd[10]{};
  int32_t none[1] = {0};
  DATCHR(std::span<int32_t>(none, 0), 0, cd, 10);
  const float t = 0.5f * c.outward * cd[1];
  BGNTRN();
  MODTRN(0);
  COMP(cspan(c.frame));
  LINE3(0.0f, c.offset, 0.0f, 0);
  LINER(c.length, 0.0f, 1);
  LINE(c.first_offset, c.offset, 0);
  for (int32_t k = 1; k <= c.ticks; ++k) {
    LINER(0.0f, t, 1);
    LINER(c.tick_page, -t, 0);
  }
  ENDTRN();
  c.offset += t;
}

}  // namespace

surface3d::detail::Entry::Entry(int32_t number) { M3ENTR(number); }
surface3d::detail::Entry::~Entry() { DGEXIT(); }

void surface3d::detail::M3INIT() {
  State& s = state();
  s.view = ViewState{};
  s.surface = SurfaceState{};
}

void surface3d::detail::VUTRAN() {
  ViewState& v = state().view;
  for (std::size_t i = 0; i < 3; ++i)
    if (v.given[i] == 0) v.scale[i] = 1.0f;
  const float s1 = v.scale[0], s2 = v.scale[1], s3 = v.scale[2];
  if (v.mode == 0) v.mode = 2;
  std::array<float, 3> p = v.vector;
  if (v.mode == 2) p = {1.0f * s1, 1.0f * s3, 1.0f * s2};  // the direction (1, -1, 1)
  const float c1 = 0.5f * (axis(1).vmin + axis(1).vmax), c2 = 0.5f * (axis(2).vmin + axis(2).vmax),
              c3 = 0.5f * (axis(3).vmin + axis(3).vmax);
  BGNTRN();
  MODTRN(0);
  IDEN();
  if (v.mode == 3) {
    PERS(p[0], p[1], p[2]);
    v.parallel = 0;
  } else {
    AXON(p[0], p[1], p[2]);
    v.parallel = -1;
  }
  XLAT3(-s1 * c1, -s3 * c3, s2 * c2);
  ROTAD(-90.0f, 1);
  for (int32_t i = 1; i <= 3; ++i)
    if (v.given[static_cast<std::size_t>(i - 1)] != 0) SCAL(v.scale[static_cast<std::size_t>(i - 1)], i);
  SAVTRN(span(v.matrix));
  Mat inv = v.matrix;
  int32_t status = 0;
  G1INV4(span(inv), status);
  if (status != 0) G1ERR(754, 0);
  std::array<float, 4> r{};
  const std::array<float, 4> e3{0.0f, 0.0f, 1.0f, 0.0f};
  G1MXV4(cspan(inv), e3, r);
  v.eye = {r[3] / (1.0f + r[3]), r[0] / (1.0f + r[3]), r[1] / (1.0f + r[3]), r[2] / (1.0f + r[3])};
  std::array<float, 3> lo{1.0e30f, 1.0e30f, 1.0e30f}, hi{-1.0e30f, -1.0e30f, -1.0e30f};
  for (int32_t k = 0; k < 8; ++k) {
    const std::array<float, 4> c{(k & 1) ? axis(1).vmax : axis(1).vmin, (k & 2) ? axis(2).vmax : axis(2).vmin,
                                 (k & 4) ? axis(3).vmax : axis(3).vmin, 1.0f};
    std::array<float, 4> q{};
    G1MXV4(cspan(v.matrix), c, q);
    for (std::size_t i = 0; i < 3; ++i) {
      const float u = q[i] / q[3];
      lo[i] = std::min(lo[i], u);
      hi[i] = std::max(hi[i], u);
    }
  }
  float f = 1.0e30f;
  for (std::size_t i = 0; i < 3; ++i) {
    const float span_i = hi[i] - lo[i];
    const float page = axis(static_cast<int32_t>(i) + 1).pmax - axis(static_cast<int32_t>(i) + 1).pmin;
    if (span_i > 0.0f) f = std::min(f, page / span_i);
  }
  v.fit = f;
  IDEN();
  XLAT3(0.5f * (axis(1).pmin + axis(1).pmax), 0.5f * (axis(2).pmin + axis(2).pmax),
        0.5f * (axis(3).pmin + axis(3).pmax));
  SCAL(f, 0);
  XLAT3(-0.5f * (lo[0] + hi[0]), -0.5f * (lo[1] + hi[1]), -0.5f * (lo[2] + hi[2]));
  COMP(cspan(v.matrix));
  SAVTRN(span(v.matrix));
  ENDTRN();
  v.up_to_date = 1;
}

void VUANG(float a1, float a2, float d) {
  Entry e(surface3d::number::VUANG);
  d = viewing_factor(d);
  const float D = d == 0.0f ? 0.001f : d;
  s3::ViewState& v = state().view;
  v.vector = {std::sin(a1) * std::cos(a2) / D, std::sin(a2) / D, std::cos(a1) * std::cos(a2) / D};
  v.up_to_date = 0;
  v.mode = d != 0.0f ? 3 : 4;
}

void VUAND(float a1, float a2, float d) {
  Entry e(surface3d::number::VUAND);
  d = viewing_factor(d);
  VUANG(a1 * kDegree, a2 * kDegree, d);
}

void VUSCA(float s, int32_t axis_number) {
  Entry e(surface3d::number::VUSCA);
  DGARGN(2);
  G1RANG(axis_number, 1, 3);
  s3::ViewState& v = state().view;
  v.scale[static_cast<std::size_t>(axis_number - 1)] = s;
  v.given[static_cast<std::size_t>(axis_number - 1)] = 1;
  v.up_to_date = 0;
}

void M3TRN() {
  Entry e(surface3d::number::M3TRN);
  s3::ViewState& v = state().view;
  if (v.up_to_date == 0) s3::VUTRAN();
  COMP(cspan(v.matrix));
}

void M3TRNX() { M3TRN(); }

void AXIS3(int32_t iax) {
  Entry en(surface3d::number::AXIS3);
  s3::ViewState& v = state().view;
  if (v.up_to_date == 0) s3::VUTRAN();
  DGARGN(1);
  G1RANG(iax, -3, 3);
  if (iax == 0) G1ERR(113, 0);
  const int32_t a = std::abs(iax);
  const bool n = iax < 0;
  const auto& e = v.eye;
  const float s[3] = {v.scale[0], v.scale[1], v.scale[2]};
  const float lo[3] = {axis(1).vmin, axis(2).vmin, axis(3).vmin};
  const float hi[3] = {axis(1).vmax, axis(2).vmax, axis(3).vmax};
  // Signed face distances, scaled: D[axis][side].
  float D[3][2];
  for (int32_t i = 0; i < 3; ++i) {
    const float ei = e[static_cast<std::size_t>(i + 1)];
    if (v.parallel != 0) {
      D[i][0] = D[i][1] = ei * s[i];
    } else {
      D[i][0] = (ei - e[0] * lo[i]) * s[i];
      D[i][1] = (ei - e[0] * hi[i]) * s[i];
    }
  }
  auto side_value = [&](int32_t ax, int32_t side) { return side == 1 ? lo[ax - 1] : hi[ax - 1]; };
  float outward = -1.0f;
  bool reversed = false;
  BGNTRN();
  MODTRN(0);
  IDEN();
  for (int32_t i = 1; i <= 3; ++i) SCAL(1.0f / s[i - 1], i);
  if (a == 1 || a == 2) {
    const int32_t o = 3 - a;
    outward = n ? 1.0f : -1.0f;
    const int32_t k = n ? 2 : 1;
    const float* Do = D[o - 1];
    int32_t F;
    if (Do[0] * Do[1] >= 0.0f)
      F = Do[0] >= 0.0f ? 2 : 1;
    else
      F = std::fabs(Do[0]) < std::fabs(Do[1]) ? 1 : 2;
    if (D[2][0] < 0.0f) F = 3 - F;
    if (n) F = 3 - F;
    float start[3];
    start[a - 1] = lo[a - 1] * s[a - 1];
    start[o - 1] = side_value(o, F) * s[o - 1];
    start[2] = side_value(3, k) * s[2];
    XLAT3(start[0], start[1], start[2]);
    const float dof = Do[F - 1];
    const bool turn = n ? dof >= 0.0f : dof < 0.0f;
    if (a == 1) {
      reversed = turn;
      ROTAD(turn ? 180.0f : 0.0f, 3);
    } else {
      reversed = !turn;
      ROTAD(turn ? 90.0f : -90.0f, 3);
    }
    const float dz = D[2][k - 1];
    if (std::fabs(dof) >= std::fabs(dz))
      ROTAD(90.0f, 1);
    else if (dz <= 0.0f)
      ROTAD(180.0f, 1);
  } else {
    outward = 1.0f;
    int32_t X, Y;
    if (D[0][0] * D[0][1] >= 0.0f) {
      Y = D[0][0] >= 0.0f ? 1 : 2;
      X = D[1][Y - 1] <= 0.0f ? 1 : 2;
    } else {
      X = D[1][0] <= 0.0f ? 1 : 2;
      Y = D[0][X - 1] >= 0.0f ? 1 : 2;
    }
    if (n) {
      X = 3 - X;
      Y = 3 - Y;
    }
    XLAT3(side_value(1, X) * s[0], side_value(2, Y) * s[1], lo[2] * s[2]);
    ROTAD(-90.0f, 2);
    const float dx = D[0][X - 1], dy = D[1][Y - 1];
    if (std::fabs(dx) >= std::fabs(dy))
      ROTAD(((dx > 0.0f && n) || (dx < 0.0f && !n)) ? 0.0f : 180.0f, 1);
    else
      ROTAD(((dy > 0.0f && !n) || (dy < 0.0f && n)) ? -90.0f : 90.0f, 1);
    if (n) {
      reversed = true;
      ROTAD(180.0f, 2);
    }
  }
  // Tick data of the current axis.
  diagram::CurrentAxis& c = diagram::detail::packageState().current;
  const auto& ax = axis(a);
  const float q = ax.vmin / ax.step;
  const float f0 = std::trunc(q + (q < 0.0f ? -1.0e-4f : 0.9999f)) * ax.step;
  const float G = v.fit * s[a - 1];
  const float sign = reversed ? -1.0f : 1.0f;
  c = diagram::CurrentAxis{};
  c.axis = a;
  c.side = 0;
  c.vmin = ax.vmin;
  c.vmax = ax.vmax;
  c.step = ax.step;
  c.first_tick = f0;
  c.ticks = static_cast<int32_t>(std::trunc((ax.vmax - f0) / ax.step + 1.0001f));
  c.length = sign * (ax.vmax - ax.vmin) * G;
  c.first_offset = sign * (f0 - ax.vmin) * G;
  c.tick_page = sign * ax.step * G;
  c.offset = 0.0f;
  c.outward = outward;
  Mat turn{};
  SAVTRN(span(turn));
  TRAN(cspan(v.matrix));
  COMP(cspan(turn));
  SCAL(1.0f / v.fit, 0);
  SAVTRN(span(c.frame));
  ENDTRN();
  AX3DRW();
}

namespace surface3d {

View view() {
  detail::Entry e(number::M3TRN);
  detail::ViewState& v = detail::state().view;
  if (v.up_to_date == 0) detail::VUTRAN();
  return View{v.eye, v.matrix, v.fit, v.parallel != 0, v.scale};
}

}  // namespace surface3d

}  // namespace gkernel
