// Stress-point transformations, tensor transforms and principal stresses.
#include <algorithm>
#include <cmath>

#include "fatigue/stress/tensor/tensor.h"

namespace stress {
namespace {

constexpr double kTiny = 1e-10;

// S as a 3 x 3 matrix (row-major) from six components.
void tensor_matrix(const double s[6], double m[9]) {
  m[0] = s[0], m[1] = s[3], m[2] = s[4];
  m[3] = s[3], m[4] = s[1], m[5] = s[5];
  m[6] = s[4], m[7] = s[5], m[8] = s[2];
}

void normalise(double v[3]) {
  const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (n > 0)
    for (int i = 0; i < 3; ++i) v[i] /= n;
}

void cross(const double a[3], const double b[3], double c[3]) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

// Direction of value LAMBDA of the tensor matrix M; AXIS the axis to start
// from when the shifted matrix has rank one or less.
void eigen_direction(const double m[9], double lambda, int axis, double v[3]) {
  double a[9];
  std::copy(m, m + 9, a);
  for (int i = 0; i < 3; ++i) a[4 * i] -= lambda;
  auto at = [&](int r, int c) { return a[3 * r + c]; };
  // Sub-determinant leaving out axis q, over the two other axes in cyclic order.
  double best = 0.0;
  int missing = -1;
  for (int q = 0; q < 3; ++q) {
    const int r = (q + 1) % 3, s = (q + 2) % 3;
    const double det = at(r, r) * at(s, s) - at(r, s) * at(s, r);
    if (std::abs(det) > std::abs(best) || missing < 0) best = det, missing = q;
  }
  v[0] = v[1] = v[2] = 0.0;
  if (std::abs(best) >= 1e-12) {
    const int q = missing, r = (q + 1) % 3, s = (q + 2) % 3;
    v[q] = 1.0;
    // at(r,r) v_r + at(r,s) v_s = -at(r,q); at(s,r) v_r + at(s,s) v_s = -at(s,q).
    v[r] = (-at(r, q) * at(s, s) + at(s, q) * at(r, s)) / best;
    v[s] = (-at(s, q) * at(r, r) + at(r, q) * at(s, r)) / best;
    normalise(v);
    return;
  }
  // Rank one or zero: an axis with a zero diagonal entry lies in the null
  // space; otherwise any vector across the largest row.
  for (int k = 0; k < 3; ++k) {
    const int q = (axis + k) % 3;
    if (std::abs(at(q, q)) < 1e-12) {
      const double row[3] = {at(q, 0), at(q, 1), at(q, 2)};
      if (std::abs(row[0]) < 1e-12 && std::abs(row[1]) < 1e-12 && std::abs(row[2]) < 1e-12) {
        v[q] = 1.0;
        return;
      }
    }
  }
  int big = 0;
  double norm = -1.0;
  for (int r = 0; r < 3; ++r) {
    const double n = at(r, 0) * at(r, 0) + at(r, 1) * at(r, 1) + at(r, 2) * at(r, 2);
    if (n > norm) norm = n, big = r;
  }
  const double row[3] = {at(big, 0), at(big, 1), at(big, 2)};
  double e[3] = {0, 0, 0};
  e[axis] = 1.0;
  cross(row, e, v);
  if (std::abs(v[0]) + std::abs(v[1]) + std::abs(v[2]) < 1e-12) {
    e[axis] = 0.0;
    e[(axis + 1) % 3] = 1.0;
    cross(row, e, v);
  }
  normalise(v);
}

}  // namespace

void KDSPTM(int32_t a, int32_t first, std::span<const float> words, float t[9], bool& identity) {
  for (int i = 0; i < 9; ++i) t[i] = i % 4 == 0 ? 1.0f : 0.0f;
  identity = true;
  const int64_t start = static_cast<int64_t>(first) - 1 + 9 * (static_cast<int64_t>(a) - 1);
  if (a < 1 || first < 1 || start + 9 > static_cast<int64_t>(words.size())) return;
  for (int i = 0; i < 9; ++i) t[i] = words[static_cast<std::size_t>(start + i)];
  identity = std::abs(1.0 - static_cast<double>(t[0]) * t[4] * t[8]) < kTiny;
  if (identity)
    for (int i = 0; i < 9; ++i)
      if (i % 4 != 0) t[i] = 0.0f;
  for (int i = 0; i < 9; ++i)
    if (std::abs(t[i]) < kTiny) t[i] = 0.0f;
  for (int r = 0; r < 3; ++r) {
    float* row = t + 3 * r;
    for (int c = 0; c < 3; ++c)
      if (std::abs(row[c]) == 1.0f) {
        const float keep = row[c];
        row[0] = row[1] = row[2] = 0.0f;
        row[c] = keep;
        break;
      }
  }
}

void KDTRST(const float in[6], const float t[9], float out[6]) {
  double s[6], m[9], st[9], r[9];
  for (int i = 0; i < 6; ++i) s[i] = in[i];
  tensor_matrix(s, m);
  // ST = S T, R = T' (S T).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double v = 0.0;
      for (int k = 0; k < 3; ++k) v += m[3 * i + k] * t[3 * k + j];
      st[3 * i + j] = v;
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double v = 0.0;
      for (int k = 0; k < 3; ++k) v += static_cast<double>(t[3 * k + i]) * st[3 * k + j];
      r[3 * i + j] = v;
    }
  const double res[6] = {r[0], r[4], r[8], (r[1] + r[3]) / 2, (r[2] + r[6]) / 2, (r[5] + r[7]) / 2};
  double big = 0.0;
  for (double v : res) big = std::max(big, std::abs(v));
  for (int i = 0; i < 6; ++i)
    out[i] = big <= kTiny || std::abs(res[i]) < kTiny * big ? 0.0f : static_cast<float>(res[i]);
}

namespace {

// The scaled tensor X = S / T of the principal-value solution and the three
// roots of its characteristic cubic, unsorted.
struct CubicRoots {
  double t = 1.0, x[6] = {}, r[3] = {};
};

inline void principal_roots(const double s[6], CubicRoots& c, bool all) {
  double t = 0.0;
  for (int i = 0; i < 6; ++i) t = std::max(t, std::abs(s[i]));
  if (t < 1e-30) t = 1.0;
  c.t = t;
  double* x = c.x;
  for (int i = 0; i < 6; ++i) {
    x[i] = s[i] / t;
    if (std::abs(x[i]) < 1e-8) x[i] = 0.0;
  }
  const double a = x[0], b = x[1], cz = x[2], d = x[3], e = x[4], f = x[5];
  const double u = -(a + b + cz);
  const double v = (b + cz) * a + b * cz - d * d - e * e - f * f;
  const double w0 = -(a * (b * cz - f * f) - b * e * e + 2 * d * e * f - cz * d * d);
  const double w = (v - u * u / 3) / 3;
  const double bb = -w * w * w;
  const double cc = (2 * u * u * u / 27 - u * v / 3 + w0) / 2;
  const double pi = std::acos(-1.0);
  double phi = pi / 6;
  if (bb >= 1e-30) phi = std::acos(std::clamp(-cc / std::sqrt(bb), -1.0, 1.0)) / 3;
  const double dd = -w < 1e-30 ? 0.0 : std::sqrt(-w);
  constexpr double kThird = 1.0471975511965976;
  c.r[0] = 2 * dd * std::cos(phi) - u / 3;
  c.r[1] = -2 * dd * std::cos(kThird + phi) - u / 3;
  // The third root never exceeds the first (0 <= phi <= pi/3 and dd >= 0):
  // the largest value needs only the first two.
  c.r[2] = all ? -2 * dd * std::cos(phi - kThird) - u / 3 : c.r[1];
}

}  // namespace

void KDPRNS(const double s[6], double values[3], double directions[9]) {
  CubicRoots c;
  principal_roots(s, c, true);
  double* r = c.r;
  std::sort(r, r + 3, [](double p, double q) { return p > q; });
  KDPRDR(c.x, r, directions);
  for (int i = 0; i < 3; ++i) values[i] = r[i] * c.t;
}

double largest_principal(const double s[6]) {
  double t = 0.0;
  for (int i = 0; i < 6; ++i) t = std::max(t, std::abs(s[i]));
  // Components below 1e-8 of the largest count as zero, as in the cubic.
  if (t < 1e-30) return 0.0;
  const double tiny = 1e-8 * t;
  if (std::abs(s[2]) < tiny && std::abs(s[4]) < tiny && std::abs(s[5]) < tiny) {
    // Plane stress: the roots are 0 and m +- r, the largest max(m + r, 0).
    const double m = (s[0] + s[1]) / 2, h = (s[0] - s[1]) / 2;
    const double r = std::sqrt(h * h + s[3] * s[3]);
    return std::max(m + r, 0.0);
  }
  CubicRoots c;
  principal_roots(s, c, false);
  return std::max(c.r[0], c.r[1]) * c.t;
}

void KDPRDR(const double s[6], const double values[3], double directions[9]) {
  double m[9];
  tensor_matrix(s, m);
  // The first value and the second, or the third when the first two are equal.
  const int second = std::abs(values[0] - values[1]) < 1e-8 ? 2 : 1;
  const int unused = second == 2 ? 1 : 2;
  double v1[3], v2[3], v3[3];
  eigen_direction(m, values[0], 0, v1);
  eigen_direction(m, values[second], second, v2);
  // Keep the second direction across the first.
  const double p = v1[0] * v2[0] + v1[1] * v2[1] + v1[2] * v2[2];
  for (int i = 0; i < 3; ++i) v2[i] -= p * v1[i];
  if (std::abs(v2[0]) + std::abs(v2[1]) + std::abs(v2[2]) < 1e-12) {
    const double e[3] = {std::abs(v1[0]) < 0.9 ? 1.0 : 0.0, std::abs(v1[0]) < 0.9 ? 0.0 : 1.0, 0.0};
    cross(v1, e, v2);
  }
  normalise(v2);
  double* col[3] = {directions, directions + 3, directions + 6};
  std::copy(v1, v1 + 3, col[0]);
  std::copy(v2, v2 + 3, col[second]);
  // Right-handed: c3 = c1 x c2, or c2 = c3 x c1.
  if (unused == 2) cross(col[0], col[1], v3);
  else cross(col[2], col[0], v3);
  normalise(v3);
  std::copy(v3, v3 + 3, col[unused]);
}

}  // namespace stress
