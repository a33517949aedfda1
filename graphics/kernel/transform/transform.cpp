// Modelling matrix, stack, window, viewport, conversions and 4 x 4 routines.

#include "graphics/kernel/transform/transform.h"

#include <algorithm>
#include <cmath>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/picture/picture.h"

namespace gkernel {

using namespace detail;

namespace {

using Mat = std::array<float, 16>;

// Degrees to radians, pi / 180.
constexpr float kDegree = 0.017453292f;

// Element at row r, column c, both counted from 1, of a matrix stored column by column: at(m, 1,
// 4), the x translation, is m[12].
float& at(Mat& m, int r, int c) { return m[static_cast<std::size_t>(4 * (c - 1) + (r - 1))]; }

// The diagonal lies 5 apart in column order: elements 0, 5, 10 and 15.
Mat identity() {
  Mat m{};
  for (int i = 0; i < 4; ++i) m[static_cast<std::size_t>(5 * i)] = 1.0f;
  return m;
}

// C = A x B by columns; a zero element of A contributes nothing.
Mat product(const Mat& a, const Mat& b) {
  // Works on a local result, so callers can assign it back to one of the operands, as combine does
  // with v.m.
  Mat c{};
  for (int k = 0; k < 4; ++k)
    for (int r = 0; r < 4; ++r) {
      const float e = a[static_cast<std::size_t>(4 * k + r)];
      if (e == 0.0f) continue;
      for (int col = 0; col < 4; ++col)
        c[static_cast<std::size_t>(4 * col + r)] += e * b[static_cast<std::size_t>(4 * col + k)];
    }
  return c;
}

// Combines the working transformation with the modelling matrix.
void combine() {
  ViewState& v = viewState();
  // After IDEN there is nothing to multiply with, so the working matrix is taken as it is,
  // whatever the mode.
  if (!v.changed) {
    v.m = v.t;
    v.changed = true;
  } else if (v.mode == 0) {
    // Mode 0 puts the new transformation on the right, so points meet it first. After XLAT3(1, 0,
    // 0) and SCAL(2, 0), x = 1 becomes 2, then 3.
    v.m = product(v.m, v.t);
  } else {
    // Mode 1 puts it on the left, so points meet it last: the same two calls take x = 1 to 2, then
    // 4.
    v.m = product(v.t, v.m);
  }
}

// Builds a view along (x, y, z) in the working matrix; false (after the
// error) when the direction is too short.
bool view_matrix(float x, float y, float z, bool perspective) {
  ViewState& v = viewState();
  const float l2 = x * x + y * y + z * z;
  const float l = std::sqrt(l2);
  // The limit follows the window width, see set_window. Written as a negated comparison, it also
  // turns away a NaN length. v.t is not touched yet, so a rejected direction leaves the working
  // matrix alone.
  if (!(l > v.tolerance)) {
    set_argument(1);
    G1ERR(113, 0);
    return false;
  }
  Mat t = identity();
  // Row 3 is the unit view direction, so the transformed z measures distance along it; rows 1 and
  // 2 complete a perpendicular set.
  const float nx = x / l, ny = y / l, nz = z / l;
  at(t, 3, 1) = nx;
  at(t, 3, 2) = ny;
  at(t, 3, 3) = nz;
  // Length of the direction's projection on the x-z plane. Row 1 is built from it and stays level,
  // without a y part.
  const float f = std::sqrt(x * x + z * z);
  if (f / l >= 1e-5f) {
    at(t, 1, 1) = z / f;
    at(t, 1, 2) = 0.0f;
    at(t, 1, 3) = -x / f;
    at(t, 2, 1) = -ny * x / f;
    at(t, 2, 2) = f / l;
    at(t, 2, 3) = -ny * z / f;
  } else {
    // The direction runs practically along y, where dividing by f would blow up. Row 1 keeps the
    // identity's x axis, and row 2 follows from it: for (0, 1, 0) it is (0, 0, -1).
    at(t, 2, 1) = 0.0f;
    at(t, 2, 2) = nz;
    at(t, 2, 3) = -ny;
  }
  if (perspective) {
    // Row 4 makes w = 1 - (p . d) / l2, which is 1 at the origin and 0 at the point d = (x, y, z)
    // itself, the eye. With d = (0, 0, 5), a point (1, 0, 2.5) gets w = 0.5 and its x is doubled
    // by the later division.
    at(t, 4, 1) = -x / l2;
    at(t, 4, 2) = -y / l2;
    at(t, 4, 3) = -z / l2;
  }
  v.t = t;
  return true;
}

// Stores the pairs of a window or viewport; false after error 15 at pair i.
bool store_pairs(const float* b, int pairs, std::array<float, 3>& extent, std::array<float, 3>& centre,
                 std::array<float, 6>* bounds) {
  for (int p = 0; p < pairs; ++p) {
    const float lo = b[2 * p], hi = b[2 * p + 1];
    const float e = hi - lo;
    // Also rejects a pair given in reverse order, whose extent is negative. Pairs before the
    // failing one are already stored by then. The conversions divide by these extents, so they
    // must not be zero.
    if (e < 1e-6f) {
      set_argument(1);
      G1ERR(152, 2 * p + 1);
      return false;
    }
    if (bounds) {
      (*bounds)[static_cast<std::size_t>(2 * p)] = lo;
      (*bounds)[static_cast<std::size_t>(2 * p + 1)] = hi;
    }
    extent[static_cast<std::size_t>(p)] = e;
    centre[static_cast<std::size_t>(p)] = lo + e / 2.0f;
  }
  return true;
}

void set_window(const float* b, int dim) {
  ViewState& v = viewState();
  v.window_dim = dim;
  if (!store_pairs(b, dim, v.extent, v.centre, &v.bounds)) return;
  // Shortest direction AXON and PERS accept, in proportion to the window: 1e-5 for a window 10
  // wide.
  v.tolerance = 1e-6f * v.extent[0];
  AttributeState& at = attributeState();
  // Default character size follows the window until one is set explicitly: a 10 by 10 window gives
  // 0.125 by 0.25.
  if (!at.explicit_size) {
    at.char_width = 0.0125f * std::fabs(v.bounds[1] - v.bounds[0]);
    at.char_height = 0.025f * std::fabs(v.bounds[3] - v.bounds[2]);
  }
  // With a picture open the new window goes out as six words, extent and centre for each axis in
  // turn. After a two-dimensional window the third pair is the one already held.
  if (kernelState().picture != 0) {
    std::array<int32_t, 6> w{};
    for (int a = 0; a < 3; ++a) {
      w[static_cast<std::size_t>(2 * a)] = real_word(v.extent[static_cast<std::size_t>(a)]);
      w[static_cast<std::size_t>(2 * a + 1)] = real_word(v.centre[static_cast<std::size_t>(a)]);
    }
    G1EMTV(4, 11, w.data(), 6);
  }
}

// Keeps the inverse of the modelling matrix; false after error 50.
bool keep_inverse() {
  ViewState& v = viewState();
  // Inverts a copy, so that a singular matrix leaves the inverse kept earlier in place.
  Mat inv = v.m;
  int32_t status = 0;
  G1INV4(inv, status);
  if (status != 0) {
    G1ERR(503, -1);
    return false;
  }
  v.inverse = inv;
  v.inverse_kept = true;
  return true;
}

}  // namespace

void IDEN() {
  if (!G1ENTR(routine::IDEN)) return;
  ViewState& v = viewState();
  v.m = identity();
  // Lets combine copy instead of multiply and user_to_window skip the matrix altogether.
  v.changed = false;
}

void TRAN(std::span<const float, 16> matrix) {
  if (!G1ENTR(routine::TRAN)) return;
  ViewState& v = viewState();
  std::copy(matrix.begin(), matrix.end(), v.m.begin());
  // Set even when the given matrix is the identity; only the shortcuts for an untouched matrix are
  // lost.
  v.changed = true;
}

void SAVTRN(std::span<float, 16> matrix) {
  if (!G1ENTR(routine::SAVTRN)) return;
  std::copy(viewState().m.begin(), viewState().m.end(), matrix.begin());
}

void COMP(std::span<const float, 16> matrix) {
  if (!G1ENTR(routine::COMP)) return;
  std::copy(matrix.begin(), matrix.end(), viewState().t.begin());
  combine();
}

void MODTRN(int32_t mode) {
  if (!G1ENTR(routine::MODTRN)) return;
  set_argument(1);
  viewState().mode = G1RANG(mode, 0, 1);
}

void BGNTRN() {
  if (!G1ENTR(routine::BGNTRN)) return;
  ViewState& v = viewState();
  // The stack holds ten levels; an eleventh BGNTRN is refused and changes nothing.
  if (v.depth >= 10) {
    G1ERR(162, v.depth);
    return;
  }
  if (v.depth == 0) v.mode_bits = 0;
  ++v.depth;
  v.stack[static_cast<std::size_t>(v.depth - 1)] = v.m;
  v.stack_changed[static_cast<std::size_t>(v.depth - 1)] = v.changed;
  // The modes are stacked as binary digits, the newest lowest: modes 1, 0, 1 give 1, 2, 5. ENDTRN
  // takes them off again as 5 % 2 = 1, then 2 % 2 = 0, then 1.
  v.mode_bits = v.mode + 2 * v.mode_bits;
}

void ENDTRN() {
  if (!G1ENTR(routine::ENDTRN)) return;
  ViewState& v = viewState();
  if (v.depth <= 0) {
    G1ERR(162, v.depth);
    return;
  }
  // Restores matrix, changed flag and mode together, so the flag still describes the matrix that
  // comes back.
  v.m = v.stack[static_cast<std::size_t>(v.depth - 1)];
  v.changed = v.stack_changed[static_cast<std::size_t>(v.depth - 1)];
  v.mode = v.mode_bits % 2;
  v.mode_bits /= 2;
  --v.depth;
}

void XLAT3(float x, float y, float z) {
  if (!G1ENTR(routine::XLAT3)) return;
  Mat t = identity();
  // The translation fills column 4, which the 1 in a point's fourth place multiplies.
  at(t, 1, 4) = x;
  at(t, 2, 4) = y;
  at(t, 3, 4) = z;
  viewState().t = t;
  combine();
}

void SCAL(float factor, int32_t axis) {
  if (!G1ENTR(routine::SCAL)) return;
  set_argument(2);
  G1RANG(axis, 0, 3);
  Mat t = identity();
  if (axis == 0)
    at(t, 1, 1) = at(t, 2, 2) = at(t, 3, 3) = factor;
  else
    at(t, axis, axis) = factor;
  viewState().t = t;
  combine();
}

void ROTAD(float angle, int32_t axis) {
  if (!G1ENTR(routine::ROTAD)) return;
  set_argument(2);
  G1RANG(axis, 1, 3);
  const float th = angle * kDegree;
  const float s = std::sin(th), c = std::cos(th);
  Mat t = identity();
  // Positive angles turn y towards z about axis 1, z towards x about axis 2 and x towards y about
  // axis 3: 90 degrees about axis 3 takes (1, 0, 0) to (0, 1, 0).
  switch (axis) {
    case 1: at(t, 2, 2) = c; at(t, 3, 2) = s; at(t, 2, 3) = -s; at(t, 3, 3) = c; break;
    case 2: at(t, 1, 1) = c; at(t, 1, 3) = s; at(t, 3, 1) = -s; at(t, 3, 3) = c; break;
    default: at(t, 1, 1) = c; at(t, 2, 1) = s; at(t, 1, 2) = -s; at(t, 2, 2) = c; break;
  }
  viewState().t = t;
  combine();
}

void AXON(float x, float y, float z) {
  if (!G1ENTR(routine::AXON)) return;
  // Combining after a rejected direction would apply whatever working matrix an earlier call left.
  if (view_matrix(x, y, z, false)) combine();
}

void PERS(float x, float y, float z) {
  if (!G1ENTR(routine::PERS)) return;
  if (view_matrix(x, y, z, true)) combine();
}

void WINDW(std::span<const float, 4> bounds) {
  if (!G1ENTR(routine::WINDW)) return;
  set_window(bounds.data(), 2);
}

void WINDW3(std::span<const float, 6> bounds) {
  if (!G1ENTR(routine::WINDW3)) return;
  set_window(bounds.data(), 3);
}

void VPORT(std::span<const float, 4> bounds) {
  if (!G1ENTR(routine::VPORT)) return;
  ViewState& v = viewState();
  if (!store_pairs(bounds.data(), 2, v.vp_extent, v.vp_centre, nullptr)) return;
  // Reached only when both pairs were accepted; the third pair of the viewport stays as it was.
  v.viewport_dim = 2;
}

void DATWIN(std::span<float, 6> bounds) {
  if (!G1ENTR(routine::DATWIN)) return;
  // Hands back all six bounds, the third pair too when the window was set with two.
  std::copy(viewState().bounds.begin(), viewState().bounds.end(), bounds.begin());
}

namespace detail {

std::array<float, 3> user_to_window(float x, float y, float z) {
  const ViewState& v = viewState();
  if (!v.changed) return {x, y, z};
  std::array<float, 4> in{x, y, z, 1.0f}, out{};
  G1MXV4(v.m, in, out);
  // Division by w gives PERS its foreshortening; for matrices whose fourth row is (0, 0, 0, 1) w
  // is 1 and nothing changes.
  return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

bool window_to_user(bool recompute, float wx, float wy, float wz, std::array<float, 3>& user) {
  ViewState& v = viewState();
  // Without recompute a kept inverse is used even if the modelling matrix has changed since;
  // recompute is what brings it up to date.
  if ((recompute || !v.inverse_kept) && !keep_inverse()) return false;
  std::array<float, 4> in{wx, wy, wz, 1.0f}, out{};
  G1MXV4(v.inverse, in, out);
  user = {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
  return true;
}

std::array<float, 3> window_to_ndc(float wx, float wy, float wz) {
  const ViewState& s = viewState();
  const float in[3] = {wx, wy, wz};
  std::array<float, 3> out{};
  // Fraction across the window, taken from its middle, then scaled to the viewport. With window 0
  // to 10 and viewport 0.2 to 0.6, 2.5 gives (0.25 - 0.5) * 0.4 + 0.4 = 0.3.
  for (std::size_t i = 0; i < 3; ++i)
    out[i] = ((in[i] - s.bounds[2 * i]) / s.extent[i] - 0.5f) * s.vp_extent[i] + s.vp_centre[i];
  return out;
}

std::array<float, 3> ndc_to_window(float u, float v, float w) {
  const ViewState& s = viewState();
  const float in[3] = {u, v, w};
  std::array<float, 3> out{};
  // Undoes window_to_ndc; the two must change together. In the same example 0.3 gives (0.3 - 0.4 +
  // 0.2) * 10 / 0.4 = 2.5.
  for (std::size_t i = 0; i < 3; ++i)
    out[i] = (in[i] - s.vp_centre[i] + 0.5f * s.vp_extent[i]) * s.extent[i] / s.vp_extent[i] + s.bounds[2 * i];
  return out;
}

}  // namespace detail

void USRWIN(float x, float y, float z, float& wx, float& wy, float& wz) {
  if (!G1ENTR(routine::USRWIN)) return;
  const auto out = detail::user_to_window(x, y, z);
  wx = out[0];
  wy = out[1];
  wz = out[2];
}

void WINUSR(int32_t mode, float wx, float wy, float wz, float& x, float& y, float& z) {
  if (!G1ENTR(routine::WINUSR)) return;
  set_argument(1);
  G1RANG(mode, 0, 1);
  std::array<float, 3> out{};
  // When the matrix cannot be inverted, x, y and z keep the caller's values.
  if (!detail::window_to_user(mode == 1, wx, wy, wz, out)) return;
  x = out[0];
  y = out[1];
  z = out[2];
}

void WINNDC(float wx, float wy, float wz, float& u, float& v, float& w) {
  if (!G1ENTR(routine::WINNDC)) return;
  const auto out = detail::window_to_ndc(wx, wy, wz);
  u = out[0];
  v = out[1];
  w = out[2];
}

void NDCWIN(float u, float v, float w, float& wx, float& wy, float& wz) {
  if (!G1ENTR(routine::NDCWIN)) return;
  const auto out = detail::ndc_to_window(u, v, w);
  wx = out[0];
  wy = out[1];
  wz = out[2];
}

void G1MXV4(std::span<const float, 16> m, std::span<const float, 4> x, std::span<float, 4> r) {
  // Collected locally first, so r may be the same storage as x.
  float out[4];
  for (int i = 0; i < 4; ++i)
    out[i] = x[0] * m[static_cast<std::size_t>(i)] + x[1] * m[static_cast<std::size_t>(4 + i)] +
             x[2] * m[static_cast<std::size_t>(8 + i)] + x[3] * m[static_cast<std::size_t>(12 + i)];
  std::copy(out, out + 4, r.begin());
}

void G1IDN4(std::span<float, 16> m) {
  const Mat id = identity();
  std::copy(id.begin(), id.end(), m.begin());
}

void G1INV4(std::span<float, 16> mat, int32_t& status) {
  // All work is done on this copy, indexed row first; mat is written only on success.
  float a[4][4];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) a[r][c] = mat[static_cast<std::size_t>(4 * c + r)];
  // Equilibration: columns by their largest magnitude, then rows whose
  // largest magnitude is below 1.
  float cs[4], rs[4];
  for (int c = 0; c < 4; ++c) {
    float big = 0.0f;
    for (int r = 0; r < 4; ++r) big = std::max(big, std::fabs(a[r][c]));
    // A column of zeros keeps the factor 1 to avoid dividing by zero; the pivot search then finds
    // the matrix singular.
    cs[c] = big > 0.0f ? big : 1.0f;
    for (int r = 0; r < 4; ++r) a[r][c] /= cs[c];
  }
  for (int r = 0; r < 4; ++r) {
    float big = 0.0f;
    for (int c = 0; c < 4; ++c) big = std::max(big, std::fabs(a[r][c]));
    rs[r] = (big > 0.0f && big < 1.0f) ? big : 1.0f;
    for (int c = 0; c < 4; ++c) a[r][c] /= rs[r];
  }
  // Gauss-Jordan elimination in place with complete pivoting.
  int ipiv[4] = {0, 0, 0, 0}, indxr[4], indxc[4];
  for (int i = 0; i < 4; ++i) {
    float big = -1.0f;
    int irow = 0, icol = 0;
    for (int j = 0; j < 4; ++j) {
      // One array marks used rows and columns alike, because the swap below moves each pivot to
      // the diagonal.
      if (ipiv[j]) continue;
      for (int k = 0; k < 4; ++k)
        if (!ipiv[k] && std::fabs(a[j][k]) > big) {
          big = std::fabs(a[j][k]);
          irow = j;
          icol = k;
        }
    }
    // The limit applies to the scaled elements, so a matrix that is merely small passes: a uniform
    // scale of 1e-7 is not taken for singular.
    if (!(big > 1e-6f)) {
      status = -1;
      return;
    }
    ipiv[icol] = 1;
    if (irow != icol)
      for (int l = 0; l < 4; ++l) std::swap(a[irow][l], a[icol][l]);
    indxr[i] = irow;
    indxc[i] = icol;
    const float pivinv = 1.0f / a[icol][icol];
    // The 1 put in the pivot's place, like the 0 below, starts that column of the inverse, which
    // grows in the storage the elimination frees.
    a[icol][icol] = 1.0f;
    for (int l = 0; l < 4; ++l) a[icol][l] *= pivinv;
    for (int ll = 0; ll < 4; ++ll) {
      if (ll == icol) continue;
      const float dum = a[ll][icol];
      a[ll][icol] = 0.0f;
      for (int l = 0; l < 4; ++l) a[ll][l] -= a[icol][l] * dum;
    }
  }
  // The row swaps made while pivoting reappear as column swaps in the inverse and are undone last
  // to first.
  for (int l = 3; l >= 0; --l)
    if (indxr[l] != indxc[l])
      for (int k = 0; k < 4; ++k) std::swap(a[k][indxr[l]], a[k][indxc[l]]);
  // Back to the inverse of the given matrix.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) mat[static_cast<std::size_t>(4 * c + r)] = a[r][c] / cs[r] / rs[c];
  status = 0;
}

}  // namespace gkernel
