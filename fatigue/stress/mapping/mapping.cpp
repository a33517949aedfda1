// The flat-triangle mapping in both directions, the 4-node tetrahedron's
// forward mapping, corner weights and the dense linear algebra they use.
#include <cmath>
#include <cstdio>
#include <string>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/geometry/geometry_internal.h"
#include "fatigue/stress/mapping/mapping.h"
#include "numerics/linalg/linalg.h"

namespace stress {

using detail::fe;
using detail::fi;
using detail::put;

namespace {

// Determinant and inverse of a 4x4 row-major matrix by cofactors.
double det4(const double m[16]) {
  // Expansion along row 0: each entry m[c] multiplies the determinant of the 3x3 block left when
  // row 0 and column c are struck out, with signs + - + -. The block is filled row by row, so
  // minor[0..2] comes from row 1 of m.
  double d = 0;
  for (int c = 0; c < 4; ++c) {
    double minor[9];
    int k = 0;
    for (int r = 1; r < 4; ++r)
      for (int cc = 0; cc < 4; ++cc)
        if (cc != c) minor[k++] = m[4 * r + cc];
    const double md = minor[0] * (minor[4] * minor[8] - minor[5] * minor[7]) -
                      minor[1] * (minor[3] * minor[8] - minor[5] * minor[6]) +
                      minor[2] * (minor[3] * minor[7] - minor[4] * minor[6]);
    d += (c % 2 == 0 ? 1 : -1) * m[c] * md;
  }
  return d;
}

// The caller passes the determinant d, and every entry is divided by it, so d must not be zero.
// XHZ03 keeps this rule by returning before the call when d is below 1.0e-5.
void inverse4(const double m[16], double d, double inv[16]) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double minor[9];
      int k = 0;
      for (int rr = 0; rr < 4; ++rr)
        for (int cc = 0; cc < 4; ++cc)
          if (rr != r && cc != c) minor[k++] = m[4 * rr + cc];
      const double md = minor[0] * (minor[4] * minor[8] - minor[5] * minor[7]) -
                        minor[1] * (minor[3] * minor[8] - minor[5] * minor[6]) +
                        minor[2] * (minor[3] * minor[7] - minor[4] * minor[6]);
      inv[4 * c + r] = ((r + c) % 2 == 0 ? 1 : -1) * md / d;  // transpose of the cofactors
    }
}

// Pulls a weight within 1.0e-5 of 0, 0.5 or 1 (either sign) onto that value, so a point located at
// a corner or mid-side gets exact weights: 3e-6 becomes 0 and 1 - 3e-6 becomes 1. Each weight is
// rounded by itself, so the sum may shift by about the same small amount.
double snap(double w) {
  const double a = std::fabs(w);
  if (a < 1.0e-5) return 0.0;
  if (std::fabs(a - 1.0) < 1.0e-5) return w < 0 ? -1.0 : 1.0;
  if (std::fabs(a - 0.5) < 1.0e-5) return w < 0 ? -0.5 : 0.5;
  return w;
}

}  // namespace

// The map is linear: (1, P) = A (L1, L2, L3, ze). FLAG true multiplies by A, FLAG false by its
// inverse. The references are therefore inputs or outputs depending on FLAG, and both directions
// must first pass the determinant test.
void XHZ03(double& rl1, double& rl2, double& rl3, double& ze, const double x[3], const double y[3], const double z[3],
           double t, double& xgp, double& ygp, double& zgp, int32_t iel, bool flag, int32_t iw, int32_t ipsw,
           int32_t& ierr) {
  // Captures by reference, so it prints the values as they stand when it is called. On the error
  // return the outputs have not been touched yet, and the trace still shows what the caller passed
  // in.
  auto inputs = [&]() {
    put(iw, "     WITH INPUT PARAMETERS:");
    put(iw, " XGP, YGP, ZGP: " + fe(xgp) + fe(ygp) + fe(zgp));
    put(iw, "     X-COORD  : " + fe(x[0]) + fe(x[1]) + fe(x[2]));
    put(iw, "     Y-COORD  : " + fe(y[0]) + fe(y[1]) + fe(y[2]));
    put(iw, "     Z-COORD  : " + fe(z[0]) + fe(z[1]) + fe(z[2]));
    put(iw, "     IEL      : " + fi(iel));
    put(iw, "     IW       : " + fi(iw));
    put(iw, "     IPSW     : " + fi(ipsw));
  };
  ierr = 0;
  if (ipsw > 5) {
    put(iw, "");
    put(iw, " " + std::string(100, '-'));
    put(iw, " ENTERING SUBROUTINE XHZ03");
  }
  if (ipsw > 6) inputs();
  Axes axes = {};
  DIRC30(axes, x, y, z, iw, ierr);
  // The third axis is the direction in which ze runs. Scaled by t / 2 below, it makes ze = -1 and
  // 1 the two faces and ze = 0 the plane of the nodes.
  const double* n = axes[2];
  // Rows (1, x, y, z) of the columns (1, P1), (1, P2), (1, P3), (0, t n / 2).
  const double a[16] = {1,    1,    1,    0,                //
                        x[0], x[1], x[2], t * n[0] / 2,     //
                        y[0], y[1], y[2], t * n[1] / 2,     //
                        z[0], z[1], z[2], t * n[2] / 2};
  // With a unit normal this is the area times the thickness. Nodes (0,0), (2,0), (0,2) and t = 0.4
  // have area 2 and give 0.8. A zero thickness makes the last column zero, and so the determinant.
  const double d = det4(a);
  // The sign is tested first, so a tiny negative value such as -1.0e-9 gives -1, not -2.
  if (d < 0) ierr = -1;
  else if (std::fabs(d) < 1.0e-5) ierr = -2;
  // The error text is printed whatever IPSW is, unlike the entry and exit traces.
  if (d < 0 || std::fabs(d) < 1.0e-5) {
    put(iw, " *** ERROR RETURN FROM XHZ03");
    put(iw, "     ERROR FLAG = " + fi(ierr));
    inputs();
    put(iw, " LEAVING SUBROUTINE XHZ03");
    return;
  }
  double inv[16];
  inverse4(a, d, inv);
  if (!flag) {
    const double p[4] = {1, xgp, ygp, zgp};
    double r[4];
    // Row 0 of the system is 1 = L1 + L2 + L3, so the coordinates found this way add up to 1 even
    // for a point outside the triangle.
    for (int i = 0; i < 4; ++i) r[i] = inv[4 * i] * p[0] + inv[4 * i + 1] * p[1] + inv[4 * i + 2] * p[2] + inv[4 * i + 3] * p[3];
    rl1 = r[0], rl2 = r[1], rl3 = r[2], ze = r[3];
  } else {
    const double c[4] = {rl1, rl2, rl3, ze};
    double* out[3] = {&xgp, &ygp, &zgp};
    // Starts at row 1 because row 0 holds only the sum condition. That condition is not checked
    // here: L values that do not add up to 1 are used as given.
    for (int i = 1; i < 4; ++i) *out[i - 1] = a[4 * i] * c[0] + a[4 * i + 1] * c[1] + a[4 * i + 2] * c[2] + a[4 * i + 3] * c[3];
  }
  if (ipsw > 5) put(iw, " LEAVING SUBROUTINE XHZ03");
  if (ipsw > 7) {
    put(iw, "     WITH OUTPUT PARAMETERS:");
    double am[16], im[16];
    // The matrices are row-major in this function; the copies handed to the printing routine are
    // column-major.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) am[r + 4 * c] = a[4 * r + c], im[r + 4 * c] = inv[4 * r + c];
    ISOPRM(am, 4, 4, iw);
    ISOPRM(im, 4, 4, iw);
    put(iw, " RL1, RL2, RL3: " + fe(rl1) + fe(rl2) + fe(rl3));
    put(iw, "     ZE       : " + fe(ze));
    put(iw, "     VOLUME   : " + fe(d));
    put(iw, "     IERR     : " + fi(ierr));
  }
}

void XYZ04(double& x, double& y, double& z, const double xg[4], const double yg[4], const double zg[4], double rl1,
           double rl2, double rl3, int32_t iel, int32_t iw, int32_t ipsw) {
  if (ipsw >= 3) {
    put(iw, " ENTERING SUBROUTINE XYZ04");
    put(iw, "     WITH INPUT PARAMETERS:");
    put(iw, "     RL1= " + fe(rl1) + " RL2= " + fe(rl2) + " RL3= " + fe(rl3));
    put(iw, "     X-COORD     : " + fe(xg[0]) + fe(xg[1]) + fe(xg[2]) + fe(xg[3]));
    put(iw, "     Y-COORD     : " + fe(yg[0]) + fe(yg[1]) + fe(yg[2]) + fe(yg[3]));
    put(iw, "     Z-COORD     : " + fe(zg[0]) + fe(zg[1]) + fe(zg[2]) + fe(zg[3]));
    put(iw, "     IELNO       : " + fi(iel));
    put(iw, "     IW          : " + fi(iw));
    put(iw, "     IPSW        : " + fi(ipsw));
  }
  // The fourth coordinate belongs to node 4 and is what the other three leave of 1, so the weights
  // always sum to one. With 0.25 for each of the three, rl4 is also 0.25 and the point is the
  // centroid.
  const double rl4 = 1 - rl1 - rl2 - rl3;
  x = xg[3] * rl4 + xg[0] * rl1 + xg[1] * rl2 + xg[2] * rl3;
  y = yg[3] * rl4 + yg[0] * rl1 + yg[1] * rl2 + yg[2] * rl3;
  z = zg[3] * rl4 + zg[0] * rl1 + zg[1] * rl2 + zg[2] * rl3;
  if (ipsw >= 3) {
    put(iw, " LEAVING SUBROUTINE XYZ04");
    put(iw, "     WITH OUTPUT PARAMETERS:");
    put(iw, "     COORDINATES OF THE POINT : ");
    put(iw, "     XGP= " + fe(x) + " YGP= " + fe(y) + " ZGP= " + fe(z));
  }
}

void KDCRNW(int32_t type, const double coords[4], double weights[8]) {
  // Cleared before anything else, so an unknown type or a failed inversion leaves eight zeros
  // rather than the caller's old values.
  for (int k = 0; k < 8; ++k) weights[k] = 0.0;
  switch (type) {
    case 20:
    case 21:
    case 24:
    case 28: {
      // Rows: the monomials xi eta zeta, xi eta, eta zeta, xi zeta, xi, eta,
      // zeta, 1 at the corners (xi fastest, then eta, then zeta).
      auto monomials = [](double a, double b, double c, double* m, int stride) {
        const double v[8] = {a * b * c, a * b, b * c, a * c, a, b, c, 1.0};
        for (int j = 0; j < 8; ++j) m[j * stride] = v[j];
      };
      double m[64], inverse[64], work[80], row[8];
      int32_t index[8], status = 0;
      // The bits of k give the corner signs: k = 5 is (1, -1, 1). Start m + k with stride 8 puts
      // corner k into row k of the column-major matrix, one monomial per column.
      for (int k = 0; k < 8; ++k) monomials(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1, m + k, 8);
      KDMINV(8, m, inverse, work, index, status);
      if (status != 0) return;
      monomials(coords[0], coords[1], coords[2], row, 1);
      // A field with corner values f has the coefficients inverse * f, so the monomials at the
      // point times the inverse are the corner weights. At the centre each of them is 0.125.
      KDMMUL(1, 8, 8, row, inverse, weights);
      break;
    }
    case 25:
    case 26:
    case 30:
    case 32: {
      const double lo = (1 - coords[2]) / 2, hi = (1 + coords[2]) / 2;
      // L3 is in coords[3], after zeta in coords[2]. For (0.2, 0.3, 1, 0.5), lo is 0 and hi is 1,
      // so only the upper corners get weights: 0.2, 0.3 and 0.5.
      const double l[3] = {coords[0], coords[1], coords[3]};
      for (int k = 0; k < 3; ++k) weights[k] = l[k] * lo, weights[3 + k] = l[k] * hi;
      break;
    }
    case 31:
    case 33:
      for (int k = 0; k < 4; ++k) weights[k] = coords[k];
      break;
    default:
      return;
  }
  for (int k = 0; k < 8; ++k) weights[k] = snap(weights[k]);
}

// Factors a copy of A, so A itself is kept, then solves for one unit vector per column of the
// inverse. If the factorization reports a failure, the inverse has not been written.
void KDMINV(int32_t n, const double a[], double inverse[], double work[], int32_t index[], int32_t& status) {
  status = 0;
  if (n < 1) {
    status = -1;
    return;
  }
  double* lu = work;
  // WORK is split into the n x n factors, then n values for the unit vector, then n for the
  // solution.
  double* e = work + static_cast<std::ptrdiff_t>(n) * n;
  double* x = e + n;
  numerics::DMCOPY(a, lu, n, n);
  KDLUDC(lu, index, n, status);
  if (status != 0) return;
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t k = 0; k < n; ++k) e[k] = k == i ? 1.0 : 0.0;
    KDLUSL(lu, index, n, x, e, status);
    if (status != 0) return;
    for (int32_t k = 0; k < n; ++k) inverse[k + static_cast<std::ptrdiff_t>(n) * i] = x[k];
  }
}

// C is written while A and B are still being read, so it must not share storage with either.
void KDMMUL(int32_t m, int32_t n, int32_t k, const double a[], const double b[], double c[]) {
  for (int32_t i = 0; i < m; ++i)
    for (int32_t j = 0; j < k; ++j) {
      double s = 0.0;
      for (int32_t l = 0; l < n; ++l) s += a[i + static_cast<std::ptrdiff_t>(m) * l] * b[l + static_cast<std::ptrdiff_t>(n) * j];
      c[i + static_cast<std::ptrdiff_t>(m) * j] = s;
    }
}

// Rows are never moved. INDEX records the order in which they serve as pivot rows, and the
// multipliers replace the eliminated entries, so KDLUSL needs both arrays from the same call.
void KDLUDC(double a[], int32_t index[], int32_t n, int32_t& status) {
  status = 0;
  if (n < 1) {
    status = -1;
    return;
  }
  auto at = [&](int32_t row, int32_t col) -> double& { return a[row + static_cast<std::ptrdiff_t>(n) * col]; };
  for (int32_t i = 0; i < n; ++i) index[i] = i + 1;
  for (int32_t i = 0; i < n; ++i) {
    int32_t p = i;
    for (int32_t k = i + 1; k < n; ++k)
      if (std::fabs(at(index[k] - 1, i)) > std::fabs(at(index[p] - 1, i))) p = k;
    std::swap(index[i], index[p]);
    const int32_t pr = index[i] - 1;
    const double pivot = at(pr, i);
    // The pivot is the largest entry left in its column, so zero means that the whole rest is
    // zero. By then A is partly overwritten.
    if (pivot == 0.0) {
      status = -2;
      return;
    }
    for (int32_t k = i + 1; k < n; ++k) {
      const int32_t r = index[k] - 1;
      const double f = at(r, i) / pivot;
      at(r, i) = f;
      for (int32_t j = i + 1; j < n; ++j) at(r, j) -= f * at(pr, j);
    }
  }
}

// X is filled in pivot order while B is still read in row order, so the two must be separate
// arrays. B is left unchanged.
void KDLUSL(const double lu[], const int32_t index[], int32_t n, double x[], const double b[], int32_t& status) {
  status = 0;
  if (n <= 0) {
    status = -1;
    return;
  }
  auto at = [&](int32_t row, int32_t col) { return lu[row + static_cast<std::ptrdiff_t>(n) * col]; };
  // Forward step through the multipliers; their diagonal is an implied 1, so nothing is divided
  // here.
  for (int32_t i = 0; i < n; ++i) {
    const int32_t r = index[i] - 1;
    double s = b[r];
    for (int32_t k = 0; k < i; ++k) s -= at(r, k) * x[k];
    x[i] = s;
  }
  // Runs upward because each unknown needs those after it. For rows (1, 2), (-1, 0) and b = (5,
  // -1) the forward step gives (5, 4); then x[1] = 4 / 2 = 2 and x[0] = 5 - 2 * 2 = 1.
  for (int32_t i = n - 1; i >= 0; --i) {
    const int32_t r = index[i] - 1;
    double s = x[i];
    for (int32_t k = i + 1; k < n; ++k) s -= at(r, k) * x[k];
    const double diag = at(r, i);
    if (diag == 0.0) {
      status = -2;
      return;
    }
    x[i] = s / diag;
  }
}

}  // namespace stress
