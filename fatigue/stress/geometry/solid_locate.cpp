// The solid locator: element coordinates of a global point in a hexahedron,
// prism or tetrahedron by Newton iteration on the element's mapping (closed
// form for the 4-node tetrahedron), with the projection of outside points
// onto the element and the move of a point onto a face, edge or corner.
#include <algorithm>
#include <cmath>
#include <string>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/geometry/geometry_internal.h"
#include "fatigue/stress/mapping/mapping.h"

namespace stress {

using detail::fe;
using detail::fi;
using detail::is_aux;
using detail::put;

namespace {

// Each pass of the XHZ330 loop constrains the element coordinates s, maps them to a global point
// xs, and corrects s by the inverse Jacobian times the misfit between xs and the target xp. Two
// passes whose step length barely changes end a phase. The first phase seeks the input point; a
// hexahedron or prism point found outside starts a projection phase, and a positive isurf adds a
// surface phase. Both later phases continue from the s already found and take the constrained
// point as their target.
constexpr int kMaxIterations = 50;
// Bounds the repeated projections, which need not succeed: the barycentric clamp lets values down
// to -eps through, while the outside test uses tol. A prism coordinate of -0.005 with eps 0.01 and
// tol 0.001 is left unclamped yet counts as outside on each round.
constexpr int kMaxRestarts = 50;

enum class Family { kHex20, kHex8, kPrism15, kPrism6, kTet10, kTet4, kNone };

Family family_of(int32_t type) {
  switch (type) {
    case 20: return Family::kHex20;
    case 21: return Family::kHex8;
    case 30: return Family::kPrism15;
    case 32: return Family::kPrism6;
    case 31: return Family::kTet10;
    case 33: return Family::kTet4;
    default: return Family::kNone;
  }
}

// Fixes the coordinates of a hexahedron face code.
void hex_face(Family f, int32_t code, double s[3]) {
  // Per code 1..6: the coordinate fixed and its value.
  static constexpr int kAxis20[6] = {0, 0, 1, 1, 2, 2};
  static constexpr double kValue20[6] = {-1, 1, -1, 1, -1, 1};
  // The two hexahedra number their faces differently, so the tables cannot be shared: code 1 fixes
  // s[0] at -1 on the 20-node element but s[2] at 1 on the 8-node one.
  static constexpr int kAxis8[6] = {2, 1, 0, 1, 0, 2};
  static constexpr double kValue8[6] = {1, 1, -1, -1, 1, -1};
  if (code < 1 || code > 6) return;
  if (f == Family::kHex20) s[kAxis20[code - 1]] = kValue20[code - 1];
  else s[kAxis8[code - 1]] = kValue8[code - 1];
}

// Sets area coordinate K (0..2) to zero and rescales the other two to sum 1.
void zero_area(double l[3], int k) {
  // For l = (0.2, 0.3, 0.5) and k = 0 the result is (0, 0.375, 0.625): the ratio of the remaining
  // two is kept.
  l[k] = 0;
  const double s = l[(k + 1) % 3] + l[(k + 2) % 3];
  if (s != 0) l[(k + 1) % 3] /= s, l[(k + 2) % 3] /= s;
}

// One digit means a face: 1 to 3 zero that area coordinate, 4 and 5 fix s[2] at -1 and 1. Two
// digits join an end with a side, so 52 is the edge with s[2] = 1 and the second area coordinate
// 0. Three digits are a corner: 412 gives l = (0, 0, 1) and s[2] = -1. Other codes leave s
// unchanged.
void prism_face(int32_t code, double s[3]) {
  double l[3] = {s[0], s[1], 1 - s[0] - s[1]};
  if (code >= 1 && code <= 3) {
    zero_area(l, code - 1);
  } else if (code == 4 || code == 5) {
    s[2] = code == 4 ? -1 : 1;
  } else if ((code >= 41 && code <= 43) || (code >= 51 && code <= 53)) {
    zero_area(l, code % 10 - 1);
    s[2] = code / 10 == 4 ? -1 : 1;
  } else if (code == 412 || code == 413 || code == 423 || code == 512 || code == 513 || code == 523) {
    const int pair = code % 100;
    l[0] = pair == 23 ? 1 : 0;
    l[1] = pair == 13 ? 1 : 0;
    l[2] = pair == 12 ? 1 : 0;
    s[2] = code / 100 == 4 ? -1 : 1;
  } else {
    return;
  }
  s[0] = l[0], s[1] = l[1];
}

// Clamps N barycentric coordinates (the last dependent) into the element:
// those below -EPS become 0 and the others are rescaled; when all are below,
// the last becomes 1.
void clamp_barycentric(double* l, int n, double eps) {
  int below = 0;
  for (int k = 0; k < n; ++k)
    if (l[k] < -eps) ++below;
  if (below == 0) return;
  if (below == n) {
    for (int k = 0; k < n; ++k) l[k] = 0;
    l[n - 1] = 1;
    return;
  }
  double sum = 0;
  for (int k = 0; k < n; ++k) {
    // With eps 0.01, (0.9, 0.6, -0.5) becomes (0.9, 0.6, 0) and is then divided by 1.5 to (0.6,
    // 0.4, 0).
    if (l[k] < -eps) l[k] = 0;
    sum += l[k];
  }
  if (sum != 0)
    for (int k = 0; k < n; ++k) l[k] /= sum;
}

struct SolidWork {
  Family f;
  const double *xg, *yg, *zg;
  int32_t iel, nn, iw;
};

double dependent(Family f, const double s[3]) {
  if (f == Family::kPrism15 || f == Family::kPrism6) return 1 - s[0] - s[1];
  if (f == Family::kTet10 || f == Family::kTet4) return 1 - s[0] - s[1] - s[2];
  return 0.0;
}

void map_point(const SolidWork& w, const double s[3], double p[3]) {
  double l3 = 0;
  switch (w.f) {
    case Family::kHex20: XYZ20(p[0], p[1], p[2], w.xg, w.yg, w.zg, s[0], s[1], s[2], w.iel, w.iw, 0); break;
    case Family::kHex8: XYZ08(p[0], p[1], p[2], w.xg, w.yg, w.zg, s[0], s[1], s[2], w.iel, w.iw, 0); break;
    case Family::kPrism15:
      // The axial coordinate sits in s[2], while XYZ15 wants the dependent area coordinate ahead
      // of it, hence the changed order.
      XYZ15(p[0], p[1], p[2], w.xg, w.yg, w.zg, s[0], s[1], 1 - s[0] - s[1], s[2], w.iel, w.iw, 0);
      break;
    case Family::kPrism6: XYZ06(p[0], p[1], p[2], w.xg, w.yg, w.zg, s[0], s[1], l3, s[2], w.iel, w.iw, 0); break;
    case Family::kTet10:
      XYZ10(p[0], p[1], p[2], w.xg, w.yg, w.zg, s[0], s[1], s[2], 1 - s[0] - s[1] - s[2], w.iel, w.iw, 0);
      break;
    default: break;
  }
}

// Inverse Jacobian at S; IERR nonzero on failure.
void inverse_jacobian(const SolidWork& w, const double s[3], double inv[9], int32_t& ierr) {
  double d1[20], d2[20], d3[20], jac[9], det = 0;
  switch (w.f) {
    case Family::kHex8:
      ISOHXJ(inv, w.xg, w.yg, w.zg, s[0], s[1], s[2], det, 1);
      if (det <= 0) ierr = -2;
      return;
    case Family::kHex20:
      ISOHXD(d1, d2, d3, s[0], s[1], s[2]);
      JACI31(jac, inv, det, d1, d2, d3, w.xg, w.yg, w.zg, w.iel, 20, w.iw, 0, ierr);
      return;
    case Family::kPrism15:
      ISOPRD(d1, d2, d3, s[0], s[1], 1 - s[0] - s[1], s[2]);
      JACI31(jac, inv, det, d1, d2, d3, w.xg, w.yg, w.zg, w.iel, 15, w.iw, 0, ierr);
      return;
    case Family::kPrism6: {
      double d[18];
      TPDE30(d, s[0], s[1], s[2], w.iel, w.iw, 0);
      TPJA30(w.xg, w.yg, w.zg, d, 1, det, inv, w.iel, w.iw, 0, ierr);
      return;
    }
    case Family::kTet10:
      ISOTED(d1, d2, d3, s[0], s[1], s[2], 1 - s[0] - s[1] - s[2]);
      JACI31(jac, inv, det, d1, d2, d3, w.xg, w.yg, w.zg, w.iel, 10, w.iw, 0, ierr);
      return;
    default:
      ierr = -1;
      return;
  }
}

}  // namespace

// On return s1 to s3 hold the coordinates after any projection or surface move and xp their global
// point, while first keeps the coordinates of the input point itself. A projected point has
// outside = -1 with ierr = 0, so a caller must test both. isurf above 0 names a face, edge or
// corner, and -2 skips the inside test.
void XHZ330(double& s1, double& s2, double& s3, double xp[3], int32_t isurf, const double xg[], const double yg[],
            const double zg[], double x, double y, double z, double eps, double tol, std::string_view name,
            int32_t type, int32_t iel, int32_t nn, int32_t iw, int32_t ipsw, double first[4], int32_t& outside,
            int32_t& nonconv, int32_t& ierr) {
  const Family f = family_of(type);
  const bool aux = is_aux(name);
  if (ipsw >= 2) {
    put(iw, " ENTERING XHZ330 FOR ELEMENT NO:" + fi(iel));
    put(iw, "NODAL POINT COORDINATES:");
    detail::put_nodes(iw, xg, yg, zg, nn);
    put(iw, "GLOBAL COORDINATES: X=" + fe(x) + " Y=" + fe(y) + " Z=" + fe(z));
    put(iw, " EPS=" + fe(eps));
    put(iw, "IEL=" + fi(iel) + " IW=" + fi(iw) + " IPSW=" + fi(ipsw));
  }
  xp[0] = x, xp[1] = y, xp[2] = z;
  outside = 0;
  nonconv = 0;
  ierr = 0;
  for (int k = 0; k < 4; ++k) first[k] = 0.0;
  double s[3] = {0, 0, 0};
  const bool prism = f == Family::kPrism15 || f == Family::kPrism6;
  if (prism) s[0] = s[1] = 1.0 / 3.0;
  if (f == Family::kTet10 || f == Family::kTet4) s[0] = s[1] = s[2] = 0.25;
  int iter = 0, conv = 0, restarts = 0;
  bool projection = false, surface = false;
  double previous = 0.0, step = 0.0;
  double xs[3] = {x, y, z};  // x(s) of the current coordinates
  double xprev[3] = {x, y, z};

  auto output = [&]() { s1 = s[0], s2 = s[1], s3 = s[2]; };
  auto report = [&](const char* reason) {
    put(iw, " *** ERROR RETURN FROM XHZ330 ***");
    put(iw, "     ERROR FLAG =" + fi(ierr));
    put(iw, reason);
    put(iw, " XI,ET,ZE:" + fe(s[0]) + fe(s[1]) + fe(s[2]));
    put(iw, "    FOR POINT WITH COORDINATES X,Y AND Z:" + fe(x) + fe(y) + fe(z));
    put(iw, "    IF NODE IS FOUND LATER IN ANOTHER ELEMENT, DISREGARD");
    put(iw, " THIS ERROR MESSAGE.");
    put(iw, " LEAVING XHZ330 FOR (SOLID) ELEMENT NO:" + fi(iel) + " OF TYPE:" + fi(type));
  };
  auto normal_exit = [&]() {
    if (projection || surface) xp[0] = xs[0], xp[1] = xs[1], xp[2] = xs[2];
    // After a projection the input-point coordinates keep describing the
    // input point (those of the first convergence), so that an inside test
    // of them tells whether the input point lay in the element.
    if (!surface && !projection) first[0] = s[0], first[1] = s[1], first[2] = s[2];
    output();
    if (ipsw >= 2) {
      put(iw, "THE GLOBAL COORD. IN THE POINT:  X=" + fe(x) + " Y=" + fe(y) + " Z=" + fe(z));
      put(iw, " LEAVING XHZ330 FOR (SOLID) ELEMENT NO:" + fi(iel) + " OF TYPE:" + fi(type));
      put(iw, "    NUMBER OF ITERATIONS:" + fi(iter - 1) + "  EPSQ:" + fe(step));
      put(iw, "    XI, ET AND ZE:   " + fe(s[0]) + fe(s[1]) + fe(s[2]));
    }
  };

  if (f == Family::kNone) {
    ierr = -1;
    report("    NOT POSSIBLE TO FIND XI, ET AND ZE. ELEMENT TYPE NOT HANDLED.");
    output();
    return;
  }
  if (f == Family::kTet4) {
    double l[4] = {s[0], s[1], s[2], 0.25};
    XHZ04(l[0], l[1], l[2], l[3], xg, yg, zg, x, y, z, iel, iw, ipsw, ierr);
    if (ierr != 0) {
      report("    NOT POSSIBLE TO FIND XI, ET AND ZE. DETERMINANT= ZERO.");
      output();
      return;
    }
    s[0] = l[0], s[1] = l[1], s[2] = l[2];
    for (int k = 0; k < 4; ++k) first[k] = l[k];
    // The closed form needs no restart: an outside point is flagged but neither projected nor
    // moved to a surface, and the limit is eps rather than tol. Coordinates (2, 2, 2, -5) give
    // outside = -1 unless isurf is -2.
    if (isurf != -2 && (l[0] < -eps || l[1] < -eps || l[2] < -eps || l[3] < -eps)) outside = -1;
    return normal_exit();
  }
  const SolidWork w{f, xg, yg, zg, iel, nn, iw};
  const bool hex = f == Family::kHex20 || f == Family::kHex8;

  for (;;) {
    ++iter;
    // iter goes back to 0 for each phase, so the limit applies per phase. Both exits below return
    // ierr = -50 with the last coordinates; only a zero match also fills first and xp and sets
    // outside.
    if (iter > kMaxIterations) {
      int32_t match = 0, st = 0;
      CHCK30(match, s[0], s[1], s[2], 1.0 / 3.0, type, iel, iw, 0, st);
      ierr = -50;
      nonconv = -1;
      output();
      if (match != 0) return;
      first[0] = s[0], first[1] = s[1], first[2] = s[2], first[3] = dependent(f, s);
      outside = -1;
      xp[0] = xs[0], xp[1] = xs[1], xp[2] = xs[2];
      return;
    }
    xprev[0] = xs[0], xprev[1] = xs[1], xprev[2] = xs[2];
    // Makes the point mapped in the previous pass the target, so a constrained s is no longer
    // pulled towards a position it may not take.
    auto to_prev = [&]() { xp[0] = xprev[0], xp[1] = xprev[1], xp[2] = xprev[2]; };
    if (hex) {
      if (surface) {
        to_prev();
        hex_face(f, isurf, s);
      }
      if (aux && iter == 2) {
        // Brings the largest coordinate to at most about 1.11: (1.8, 0, 0) is divided by 0.9 * 1.8
        // = 1.62. The widened 0.9f is not exactly the double 0.9, so replacing it shifts results
        // slightly.
        const double g = static_cast<double>(0.9f) * std::max({1.0, std::fabs(s[0]), std::fabs(s[1]), std::fabs(s[2])});
        s[0] /= g, s[1] /= g, s[2] /= g;
      }
      if (projection && (std::fabs(s[0]) > 1 || std::fabs(s[1]) > 1 || std::fabs(s[2]) > 1)) {
        to_prev();
        for (double& v : s) v = std::clamp(v, -1.0, 1.0);
      }
    } else if (prism) {
      if (surface) {
        to_prev();
        prism_face(isurf, s);
      }
      if (projection || aux) {
        double l[3] = {s[0], s[1], 1 - s[0] - s[1]};
        clamp_barycentric(l, 3, eps);
        s[0] = l[0], s[1] = l[1];
        s[2] = std::clamp(s[2], -1.0, 1.0);
      }
    } else {  // 10-node tetrahedron
      // Codes 1 to 4 zero one volume coordinate: (0.1, 0.2, 0.3, 0.4) with code 4 is divided by
      // 0.6 to (1/6, 1/3, 1/2, 0). Other positive codes only move the target.
      if (surface && isurf >= 1 && isurf <= 4) {
        to_prev();
        double l[4] = {s[0], s[1], s[2], 1 - s[0] - s[1] - s[2]};
        const int k = isurf - 1;
        l[k] = 0;
        double sum = 0;
        for (double v : l) sum += v;
        if (sum != 0)
          for (double& v : l) v /= sum;
        s[0] = l[0], s[1] = l[1], s[2] = l[2];
      } else if (surface) {
        to_prev();
      }
      if (projection || aux) {
        double l[4] = {s[0], s[1], s[2], 1 - s[0] - s[1] - s[2]};
        clamp_barycentric(l, 4, eps);
        s[0] = l[0], s[1] = l[1], s[2] = l[2];
      }
    }
    map_point(w, s, xs);
    // On the first pass of a later phase the target becomes the constrained point itself, so the
    // misfit is 0 and the step vanishes. With x = 2 xi and xi = 1.5 clamped to 1, the target x
    // moves from 3 to 2.
    if (((projection || surface) && iter == 1) || (aux && iter == 2)) xp[0] = xs[0], xp[1] = xs[1], xp[2] = xs[2];
    double inv[9];
    inverse_jacobian(w, s, inv, ierr);
    if (ierr != 0) {
      report("    NOT POSSIBLE TO FIND XI, ET AND ZE. DETERMINANT= ZERO.");
      output();
      return;
    }
    // Current minus target, which is why delta is subtracted below. Row i of inv holds the
    // derivatives of s[i] by x, y and z: for a box of half-widths 2, 3, 1 a misfit of -1 in x
    // gives delta[0] = -0.5 and raises s[0] by 0.5.
    const double d[3] = {xs[0] - xp[0], xs[1] - xp[1], xs[2] - xp[2]};
    double delta[3];
    for (int i = 0; i < 3; ++i) delta[i] = inv[3 * i] * d[0] + inv[3 * i + 1] * d[1] + inv[3 * i + 2] * d[2];
    for (int i = 0; i < 3; ++i) s[i] -= delta[i];
    step = std::pow(delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2], 0.5);
    // Compares successive step lengths, not the step with zero. A box with the point at xi = 0.5
    // takes steps of 0.5, 0, 0, 0: passes three and four count as close, and the fourth ends the
    // phase.
    const bool close = std::fabs(previous - step) <= eps;
    previous = step;
    if (!close || ++conv < 2) continue;
    // A converged pass: the global point of the converged coordinates.
    map_point(w, s, xs);
    // Only the first phase may record these; a later one would overwrite the input point's
    // coordinates with those of the moved point.
    if (restarts == 0 && !surface) {
      first[0] = s[0], first[1] = s[1], first[2] = s[2], first[3] = dependent(f, s);
      xp[0] = xs[0], xp[1] = xs[1], xp[2] = xs[2];
    }
    if (isurf == -2) return normal_exit();
    bool out = false;
    if (hex) {
      out = std::fabs(s[0]) > 1 + tol || std::fabs(s[1]) > 1 + tol || std::fabs(s[2]) > 1 + tol;
    } else if (prism) {
      out = s[0] < -tol || s[1] < -tol || dependent(f, s) < -tol || std::fabs(s[2]) > 1 + tol;
    } else {
      out = s[0] < -tol || s[1] < -tol || s[2] < -tol || dependent(f, s) < -tol;
    }
    if (out && !hex && !prism) {
      // A 10-node tetrahedron is not projected: the point is reported as
      // outside where it was found.
      report("    THE POINT WITH THESE COORDINATES IS OUTSIDE THE ELEMENT.");
      outside = -1;
      output();
      return;
    }
    if (out) {
      if (++restarts > kMaxRestarts) {
        ierr = kRestartsExhausted;
        report("    NOT POSSIBLE TO MOVE THE POINT ONTO THE ELEMENT. RESTARTS EXHAUSTED.");
        outside = -1;
        output();
        return;
      }
      // s is kept, so the restart begins at the outside coordinates and the clamp at the top of
      // the loop brings them in. outside stays -1 to the end.
      projection = true;
      outside = -1;
      iter = conv = 0;
      continue;
    }
    if (isurf > 0 && !surface) {
      surface = true;
      iter = conv = 0;
      continue;
    }
    return normal_exit();
  }
}

}  // namespace stress
