// The shell locator: element coordinates of a global point in a shell or
// beam element, by Newton iteration on the thick-shell mapping (4- and
// 8-node quadrilaterals, 6-node triangles) or in closed form (flat
// triangles, beams), with the move of outside points onto the element and
// of points onto the bottom or top surface.
#include <algorithm>
#include <cmath>
#include <string>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/geometry/geometry_internal.h"
#include "fatigue/stress/mapping/mapping.h"
#include "base/msg/message.h"
#include "numerics/linalg/linalg.h"

namespace stress {

using detail::fe;
using detail::fi;
using detail::is_aux;
using detail::put;

namespace {

// Limits one run of Newton steps: iter goes back to zero at each restart and before the second
// pass, while restarts counts over the whole call.
constexpr int kMaxIterations = 50;
constexpr int kMaxRestarts = 50;

// Triangle clamp with limit E (a negative small number).
void triangle_clamp(double& l1, double& l2, double e) {
  // L3 follows from the other two, so the caller gets only L1 and L2 back. When no coordinate is
  // below e the point is left as it is, even if one lies between e and 0.
  double l3 = 1 - l1 - l2;
  const bool b1 = l1 < e, b2 = l2 < e, b3 = l3 < e;
  const int below = b1 + b2 + b3;
  if (below >= 2) {
    l1 = (!b1 && below == 2) ? 1.0 : 0.0;
    l2 = (!b2 && below == 2) ? 1.0 : 0.0;
    // Two below: the corner of the third; all three below: L3's corner.
    return;
  }
  if (below == 1) {
    if (b1) {
      l1 = 0;
      // The coordinate below the limit becomes zero and the other two are divided by their sum,
      // which is above 1 here, so they keep their ratio and again add up to 1. For example (-0.2,
      // 0.5, 0.7) has s = 1.2 and becomes (0, 0.417, 0.583).
      const double s = l2 + l3;
      l2 = l2 / s;
    } else if (b2) {
      l2 = 0;
      const double s = l1 + l3;
      l1 = l1 / s;
    } else {
      const double s = l1 + l2;
      l1 /= s;
      l2 /= s;
    }
  }
}

// Carries the inputs of one XHZ230 call to the two helpers below. It points into the caller's
// arrays and owns nothing, so it must not outlive that call.
struct ShellWork {
  const double *xn, *yn, *zn, *t;
  int32_t type, iel, nn, iw, ipsw;
  bool quad, tri;
};

// Global position of the coordinates by the type's routine.
void position(const ShellWork& w, double xi, double eta, double zeta, double cur[3], int32_t& status) {
  // The four-node test comes first and wins over the tri flag; the 8-node routine takes whatever
  // is left.
  if (w.nn == 4 || w.type == 24 || w.type == 60)
    XYZ204(cur[0], cur[1], cur[2], w.xn, w.yn, w.zn, xi, eta, zeta, w.t, w.iel, w.iw, 0, status);
  else if (w.tri)
    XYZ206(cur[0], cur[1], cur[2], w.xn, w.yn, w.zn, xi, eta, zeta, w.t, w.iel, w.iw, 0, status);
  else
    XYZ208(cur[0], cur[1], cur[2], w.xn, w.yn, w.zn, xi, eta, zeta, w.t, w.iel, w.iw, 0, status);
}

// Shape functions, nodal fibres and the inverse Jacobian at (xi, eta, zeta).
void inverse_jacobian(const ShellWork& w, double xi, double eta, double zeta, double jinv[3][3], int32_t& status) {
  // On a nonzero status jinv may never have been written, so a caller must test status before it
  // uses the matrix.
  double n[8], d1[8], d2[8], v[8][3][3] = {};
  const int nn = w.nn;
  if (w.type == 24 || w.type == 60) {
    // Corner order is (-1,-1), (1,-1), (1,1), (-1,1); it has to agree with the node order of xn,
    // yn and zn.
    const double cx[4] = {-1, 1, 1, -1}, cy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
      n[i] = (1 + cx[i] * xi) * (1 + cy[i] * eta) / 4;
      d1[i] = cx[i] * (1 + cy[i] * eta) / 4;
      d2[i] = cy[i] * (1 + cx[i] * xi) / 4;
    }
    // One set of axes is copied to all four nodes, so the thickness direction is the same over the
    // whole element.
    Axes axes = {};
    DIRC30(axes, w.xn, w.yn, w.zn, w.iw, status);
    if (status != 0) return;
    for (int i = 0; i < 4; ++i) std::copy(&axes[0][0], &axes[0][0] + 9, &v[i][0][0]);
  } else {
    // RCOS30 gets the shape functions evaluated at the node it works on. The loop therefore fills
    // d1, d2 and n with nodal values, and they must be evaluated again at (xi, eta) afterwards,
    // because JACO30 needs them at the point itself.
    for (int i = 0; i < nn; ++i) {
      if (w.tri) ISOL3S(d1, d2, n, kTri6L1[i], kTri6L2[i]);
      else ISOQ8S(d1, d2, n, kQuad8Xi[i], kQuad8Eta[i], kQuad8Xi, kQuad8Eta);
      RCOS30(w.xn, w.yn, w.zn, d1, d2, n, v, w.iel, i + 1, nn, 0, w.iw, 0, status);
      if (status != 0) return;
    }
    if (w.tri) ISOL3S(d1, d2, n, xi, eta);
    else ISOQ8S(d1, d2, n, xi, eta, kQuad8Xi, kQuad8Eta);
  }
  double j[3][3], det = 0.0;
  JACO30(j, jinv, det, d1, d2, n, w.xn, w.yn, w.zn, w.t, v, zeta, w.iel, nn, w.iw, 0, status);
  // A negative determinant means that the mapping is turned over at this point. The -2 replaces
  // the status from JACO30 and ends the iteration in XHZ230.
  if (det < 0) status = -2;
}

}  // namespace

void XHZ230(double& xi, double& eta, double& zeta, double xp[3], int32_t isurf, const double xn[], const double yn[],
            const double zn[], const double t[], double x, double y, double z, double eps, double tol,
            std::string_view name, int32_t type, int32_t iel, int32_t nn, int32_t iw, int32_t ipsw, int32_t& nonconv,
            double first[4], int32_t& outside, int32_t& status) {
  const bool aux = is_aux(name);
  if (ipsw >= 2) {
    put(iw, " ENTERING XHZ230 FOR ELEMENT NO:" + fi(iel));
    put(iw, "NODAL POINT COORDINATES AND THICKNESS:");
    put(iw, "            NODE         XG         YG         ZG        THICKNESS");
    const int32_t shown = type == 15 ? 2 : nn;
    for (int32_t k = 0; k < shown; ++k) put(iw, fi(k + 1, 16) + fe(xn[k]) + fe(yn[k]) + fe(zn[k]) + fe(t[k]));
    if (type == 15) {
      put(iw, "BEAM GUIDING POINT COORDINATES:");
      put(iw, "                         XG         YG         ZG        ");
      put(iw, std::string(16, ' ') + fe(xn[2]) + fe(yn[2]) + fe(zn[2]));
    }
    put(iw, "GLOBAL COORDINATES: X=" + fe(x) + " Y=" + fe(y) + " Z=" + fe(z));
    put(iw, " EPS=" + fe(eps) + " IEL=" + fi(iel) + " IW=" + fi(iw) + " IPSW=" + fi(ipsw));
  }
  double cur[3] = {0, 0, 0};
  if (aux) cur[0] = xp[0], cur[1] = xp[1], cur[2] = xp[2];
  // xp is the target of the Newton steps. Later code overwrites it with the position reached,
  // which is how a moved point gets back to the caller.
  xp[0] = x, xp[1] = y, xp[2] = z;
  status = 0;
  outside = 0;
  nonconv = 0;
  for (int k = 0; k < 4; ++k) first[k] = 0.0;
  int iter = 0, restarts = 0, conv = 0, pass = 1;
  bool restart = false;
  const bool curved_tri = type == 26 || type == 34;
  const bool tri_start = curved_tri || type == 25 || type == 59;
  // Triangles start at the centroid, where all three area coordinates are 1/3, and the other types
  // at the middle of their range.
  xi = eta = tri_start ? 1.0 / 3.0 : 0.0;
  zeta = 0.0;
  double l3 = 1 - xi - eta;
  // Every call starts from its own first step, so that a location never
  // depends on the calls before it.
  double previous = 0.0, step = 0.0;

  // Captured by reference, so the trace prints the values as they stand at the exit that calls it.
  auto final_trace = [&]() {
    put(iw, "THE GLOBAL COORD. IN THE POINT:  X=" + fe(x) + " Y=" + fe(y) + " Z=" + fe(z));
    put(iw, " LEAVING XHZ230 FOR (SHELL) ELEMENT NO:" + fi(iel) + " OF TYPE:" + fi(type));
    put(iw, "    NUMBER OF ITERATIONS:" + fi(iter - 1) + "  EPSQ:" + fe(step));
    put(iw, "    XI, ET AND ZE:   " + fe(xi) + fe(eta) + fe(zeta));
  };
  auto normal_end = [&]() {
    if (ipsw >= 2) final_trace();
  };
  // Errors are printed whatever ipsw is, unlike the trace of a normal end.
  auto error_exit = [&]() {
    put(iw, " *** ERROR RETURN FROM KDX230 ***");
    put(iw, "     ERROR FLAG =" + fi(status));
    final_trace();
  };

  if (type == 15) {
    // The beam is solved directly, with t[0] and t[1] as its two cross-section dimensions. No
    // inside test follows, so outside stays 0 and xp stays at the given point.
    XHZ02(xi, eta, zeta, xn, yn, zn, t[0], t[1], x, y, z, iel, iw, ipsw, status);
    if (status != 0) return error_exit();
    return normal_end();
  }
  if (type == 25 || type == 59) {
    const double thick = t[0];
    // The move to the surface comes first, so that XHZ03 below works on the moved point in xp.
    if (isurf > 0) {
      int32_t st3 = 0;
      KDLOC3(iel, isurf, xn, yn, zn, thick, x, y, z, xp, st3);
    }
    double r1 = 0, r2 = 0, r3 = 0, ze = 0;
    XHZ03(r1, r2, r3, ze, xn, yn, zn, thick, xp[0], xp[1], xp[2], iel, false, iw, ipsw, status);
    if (status != 0) return error_exit();
    // Stored before the clamp, in the order L1, L2, zeta, L3, so the caller can still see how far
    // out the point was.
    first[0] = r1, first[1] = r2, first[2] = ze, first[3] = r3;
    xi = r1, eta = r2, zeta = ze;
    // With isurf = -2 the caller wants the plain coordinates: nothing is moved and outside stays
    // 0.
    if (isurf == -2) return normal_end();
    if (r1 < -eps || r2 < -eps || r3 < -eps) {
      outside = -1;
      triangle_clamp(xi, eta, -eps);
    } else if (std::fabs(ze) > 1 + eps) {
      outside = -1;
    } else {
      return normal_end();
    }
    // Both outside cases come here. A point beyond an edge has had L1 and L2 clamped and now gets
    // zeta limited too; a point that is only too far from the mid-surface keeps its L1 and L2.
    zeta = std::clamp(zeta, -1.0, 1.0);
    double c3 = 1 - xi - eta;
    XHZ03(xi, eta, c3, zeta, xn, yn, zn, thick, xp[0], xp[1], xp[2], iel, true, iw, ipsw, status);
    if (status != 0) return error_exit();
    return normal_end();
  }
  const bool quad = type == 24 || type == 60 || type == 28 || type == 35;
  if (!quad && !curved_tri) {
    status = -4;
    return error_exit();
  }
  const ShellWork w{xn, yn, zn, t, type, iel, nn, iw, ipsw, quad, curved_tri};

  for (;;) {
    ++iter;
    if (iter > kMaxIterations) {
      int32_t match = 0, st = 0;
      // After 50 steps without convergence a wide tolerance decides what is reported. On a match
      // the call returns -50 with first, outside and xp left as they were; otherwise the last
      // coordinates and position are handed over and the point is flagged as outside.
      CHCK30(match, xi, eta, zeta, 1.0 / 3.0, type, iel, iw, 0, st);
      status = -50;
      nonconv = -1;
      if (match != 0) return;
      first[0] = xi, first[1] = eta, first[2] = zeta, first[3] = curved_tri ? l3 : 0.0;
      outside = -1;
      xp[0] = cur[0], xp[1] = cur[1], xp[2] = cur[2];
      return;
    }
    if (quad) {
      if (pass == 2) {
        // The target follows the last position and zeta is put back on the chosen face at every
        // step of this pass, so only xi and eta carry over from the first pass.
        xp[0] = cur[0], xp[1] = cur[1], xp[2] = cur[2];
        if (isurf == 1) zeta = -1;
        if (isurf == 2) zeta = 1;
      }
      if (aux && iter == 2) {
        // The 0.9 is widened from single precision, so it differs slightly from the double 0.9.
        // Coordinates (1.8, 0.5, 0) give f = 1.62 and become about (1.11, 0.31, 0).
        const double f = static_cast<double>(0.9f) * std::max({1.0, std::fabs(xi), std::fabs(eta), std::fabs(zeta)});
        xi /= f, eta /= f, zeta /= f;
      }
      if (restart && (std::fabs(xi) > 1 || std::fabs(eta) > 1 || std::fabs(zeta) > 1)) {
        xp[0] = cur[0], xp[1] = cur[1], xp[2] = cur[2];
        xi = std::clamp(xi, -1.0, 1.0);
        eta = std::clamp(eta, -1.0, 1.0);
        zeta = std::clamp(zeta, -1.0, 1.0);
      }
    } else {
      if (pass == 2) {
        // The usual way out of the second pass: its first step sets zeta to -1 or 1, the update is
        // zero, and the next step finds zeta on the face and returns.
        if (std::fabs(zeta) > 1 - eps && std::fabs(zeta) < 1 + eps) {
          xp[0] = cur[0], xp[1] = cur[1], xp[2] = cur[2];
          return normal_end();
        }
        xp[0] = cur[0], xp[1] = cur[1], xp[2] = cur[2];
        if (isurf == 1) zeta = -1;
        if (isurf == 2) zeta = 1;
      }
      if (restart || aux) {
        // Clamping before the position is computed keeps cur on the element, within eps along the
        // edges.
        triangle_clamp(xi, eta, -eps);
        zeta = std::clamp(zeta, -1.0, 1.0);
      }
    }
    position(w, xi, eta, zeta, cur, status);
    if (status != 0) return error_exit();
    // With the target equal to the position reached, d is zero and the step leaves the coordinates
    // alone, so the loop settles where the clamp or the surface move put them. A quadrilateral
    // point at xi = 1.4, eta = 0.2 restarts at (1, 0.2) and stays there.
    if ((iter == 1 && (restart || pass == 2)) || (aux && iter == 2)) xp[0] = cur[0], xp[1] = cur[1], xp[2] = cur[2];
    double jinv[3][3];
    inverse_jacobian(w, xi, eta, zeta, jinv, status);
    if (status != 0) return error_exit();
    const double d[3] = {cur[0] - xp[0], cur[1] - xp[1], cur[2] - xp[2]};
    double delta[3];
    // The first index of jinv is the global direction and the second the element coordinate, so
    // the sum runs down a column. Swapping the indices would break the step on any skewed element.
    for (int i = 0; i < 3; ++i) delta[i] = jinv[0][i] * d[0] + jinv[1][i] * d[1] + jinv[2][i] * d[2];
    xi -= delta[0], eta -= delta[1], zeta -= delta[2];
    if (curved_tri) l3 = 1 - xi - eta;
    step = std::pow(delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2], 0.5);
    // Compares the lengths of two successive updates, measured in element coordinates and not in
    // global length. On the first step previous is 0, so the step itself must be within eps.
    const bool close = std::fabs(previous - step) <= eps;
    previous = step;
    if (!close) continue;
    // Two close steps are needed, and a larger step between them does not reset the count.
    if (++conv < 2) continue;
    // Converged.
    if (!restart) {
      // Skipped once a restart has happened, so first keeps the coordinates found before the point
      // was moved onto the element.
      first[0] = xi, first[1] = eta, first[2] = zeta, first[3] = curved_tri ? l3 : 0.0;
      xp[0] = cur[0], xp[1] = cur[1], xp[2] = cur[2];
    }
    if (isurf == -2) return normal_end();
    // Acceptance uses tol, convergence uses eps. With tol = 0.1 a triangle point at xi = 0.6, eta
    // = 0.45 has L3 = -0.05 and still counts as inside.
    const bool inside = quad ? (std::fabs(xi) <= 1 + tol && std::fabs(eta) <= 1 + tol && std::fabs(zeta) <= 1 + tol)
                             : (xi >= -tol && eta >= -tol && l3 >= -tol && std::fabs(zeta) <= 1 + tol);
    if (!inside) {
      if (++restarts > kMaxRestarts) {
        status = kRestartsExhausted;
        put(iw, " *** ERROR RETURN FROM KDX230 ***");
        put(iw, "     ERROR FLAG =" + fi(status));
        put(iw, "    NOT POSSIBLE TO MOVE THE POINT ONTO THE ELEMENT. RESTARTS EXHAUSTED.");
        put(iw, " XI,ET,ZE:" + fe(xi) + fe(eta) + fe(zeta));
        put(iw, "    FOR POINT WITH COORDINATES X,Y AND Z:" + fe(xp[0]) + fe(xp[1]) + fe(xp[2]));
        put(iw, "    IF NODE IS FOUND LATER IN ANOTHER ELEMENT, DISREGARD");
        put(iw, " THIS ERROR MESSAGE.");
        final_trace();
        return;
      }
      // restart stays set for the rest of the call, so the clamps at the top of the loop apply
      // from the next step on.
      restart = true;
      outside = -1;
      iter = conv = 0;
      continue;
    }
    // The move to a surface waits until the point has converged inside the element.
    if (isurf > 0 && pass == 1) {
      pass = 2;
      iter = conv = 0;
      continue;
    }
    if (pass == 2 || restart) {
      xp[0] = cur[0], xp[1] = cur[1], xp[2] = cur[2];
    } else {
      first[0] = xi, first[1] = eta, first[2] = zeta;
    }
    return normal_end();
  }
}

void XHZ02(double& xi, double& eta, double& zeta, const double x3[3], const double y3[3], const double z3[3],
           double h, double w, double x, double y, double z, int32_t iel, int32_t iw, int32_t ipsw, int32_t& ierr) {
  ierr = 0;
  auto inputs = [&]() {
    put(iw, "     WITH INPUT PARAMETERS:");
    put(iw, " XGP, YGP, ZGP: " + fe(x) + fe(y) + fe(z));
    put(iw, "     X-COORD  : " + fe(x3[0]) + fe(x3[1]) + fe(x3[2]));
    put(iw, "     Y-COORD  : " + fe(y3[0]) + fe(y3[1]) + fe(y3[2]));
    put(iw, "     Z-COORD  : " + fe(z3[0]) + fe(z3[1]) + fe(z3[2]));
    put(iw, "     IEL      : " + fi(iel));
    put(iw, "     IW       : " + fi(iw));
    put(iw, "     IPSW     : " + fi(ipsw));
  };
  if (ipsw >= 6) {
    put(iw, "");
    put(iw, " " + std::string(100, '-'));
    put(iw, " ENTERING SUBROUTINE XHZ02");
  }
  if (ipsw >= 7) inputs();
  Axes a = {};
  ISOAX3(a, x3, y3, z3);
  // Columns: (P2 - P1)/2, (h/2) axis 2, (w/2) axis 3; unknowns u, eta, zeta.
  double m[9];
  // Half the beam vector makes the first unknown run from 0 at node 1 to 2 at node 2. The third
  // point enters only through the axes from ISOAX3.
  const double half[3] = {(x3[1] - x3[0]) / 2, (y3[1] - y3[0]) / 2, (z3[1] - z3[0]) / 2};
  for (int r = 0; r < 3; ++r) {
    m[3 * r] = half[r];
    m[3 * r + 1] = h / 2 * a[1][r];
    m[3 * r + 2] = w / 2 * a[2][r];
  }
  const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                     m[2] * (m[3] * m[7] - m[4] * m[6]);
  // With unit, perpendicular axes det is length * h * w / 8, so a beam of length 10 with h = w = 2
  // gives 5. The limit is absolute, in cubed length units. On either error xi, eta and zeta are
  // not written.
  if (det < 0) ierr = -1;
  else if (std::fabs(det) < 1.0e-5) ierr = -2;
  if (ierr != 0) {
    put(iw, " *** ERROR RETURN FROM XHZ02");
    put(iw, "     ERROR FLAG = " + fi(ierr));
    inputs();
    put(iw, " LEAVING SUBROUTINE XHZ02");
    return;
  }
  const double b[3] = {x - x3[0], y - y3[0], z - z3[0]};
  double s[3];
  // Cramer's rule: column c is replaced by the right-hand side and the determinant divided by det.
  for (int c = 0; c < 3; ++c) {
    double mc[9];
    std::copy(m, m + 9, mc);
    for (int r = 0; r < 3; ++r) mc[3 * r + c] = b[r];
    s[c] = (mc[0] * (mc[4] * mc[8] - mc[5] * mc[7]) - mc[1] * (mc[3] * mc[8] - mc[5] * mc[6]) +
            mc[2] * (mc[3] * mc[7] - mc[4] * mc[6])) /
           det;
  }
  // Shifts the range 0 to 2 to -1 to 1. At x = 7.5 on a beam from 0 to 10 the first unknown is 1.5
  // and xi is 0.5.
  xi = s[0] - 1, eta = s[1], zeta = s[2];
  if (ipsw >= 6) put(iw, " LEAVING SUBROUTINE XHZ02");
  if (ipsw >= 8) {
    put(iw, "     WITH OUTPUT PARAMETERS:");
    ISOPRM(m, 3, 3, iw);
    put(iw, "     XI,ET,ZE : " + fe(xi) + fe(eta) + fe(zeta));
    put(iw, "     VOLUME   : " + fe(4 * det));
    put(iw, "     IERR     : " + fi(ierr));
  }
}

void KDPLAX(const float e1[3], const float e2[3], float t[3][3], int32_t& status) {
  status = 0;
  auto unit = [](float v[3]) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0) v[0] /= l, v[1] /= l, v[2] /= l;
  };
  // The order of the products makes x run along e1, with z normal to both inputs and y = z x e1 in
  // their plane. For e1 = (1,0,0) and e2 = (0.6,0.8,0) the result is the global axes. x needs no
  // scaling because y and z are unit and perpendicular.
  float z[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  unit(z);
  float y[3] = {z[1] * e1[2] - z[2] * e1[1], z[2] * e1[0] - z[0] * e1[2], z[0] * e1[1] - z[1] * e1[0]};
  unit(y);
  const float x[3] = {y[1] * z[2] - y[2] * z[1], y[2] * z[0] - y[0] * z[2], y[0] * z[1] - y[1] * z[0]};
  for (int k = 0; k < 3; ++k) t[0][k] = x[k], t[1][k] = y[k], t[2][k] = z[k];
}

void KDLOC3(int32_t iel, int32_t isurf, const double x3[3], const double y3[3], const double z3[3], double t, double x,
            double y, double z, double moved[3], int32_t& status) {
  float e12[3] = {static_cast<float>(x3[1] - x3[0]), static_cast<float>(y3[1] - y3[0]),
                  static_cast<float>(z3[1] - z3[0])};
  float e13[3] = {static_cast<float>(x3[2] - x3[0]), static_cast<float>(y3[2] - y3[0]),
                  static_cast<float>(z3[2] - z3[0])};
  for (float* e : {e12, e13}) {
    const float l = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    if (l > 0) e[0] /= l, e[1] /= l, e[2] /= l;
  }
  // The absolute value catches edges that run in opposite directions as well as in the same one.
  // Rounding can lift the product above 1, where acos gives NaN and the comparison would be false,
  // hence the min.
  const float dot = std::fabs(e12[0] * e13[0] + e12[1] * e13[1] + e12[2] * e13[2]);
  if (std::acos(std::min(dot, 1.0f)) < 1.0e-4f) {
    base::MSGPUT("ERROR MESSAGE FROM KDLOC3:");
    base::MSGPUT("Element $$$$$$ does not span a triangle");
    base::MSGFIN(iel);
    base::MSGUSE(0);
    status = 1;
    return;
  }
  float tm[3][3];
  int32_t st = 0;
  KDPLAX(e12, e13, tm, st);
  if (st < 0) {
    status = 1;
    return;
  }
  // Subtracting in double before the narrowing keeps small offsets at large coordinates:
  // 10000000.25 - 10000000 gives 0.25, which is lost if each value is narrowed first.
  const float p[3] = {static_cast<float>(x - x3[0]), static_cast<float>(y - y3[0]), static_cast<float>(z - z3[0])};
  // MXMULT and MXSOLV work on column-major arrays.
  float a[9], ainv[9], work[9 + 6];
  int32_t pivot[3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a[r + 3 * c] = tm[r][c];
  float local[3];
  numerics::MXMULT(a, p, local, 3, 3, 1);
  // The height above the mid-plane is replaced, not shifted, while the two in-plane coordinates
  // stay. The point therefore moves along the normal, whatever its distance was; another isurf
  // leaves it in place.
  if (isurf == 1) local[2] = static_cast<float>(-t / 2);
  if (isurf == 2) local[2] = static_cast<float>(t / 2);
  int32_t sst = 0;
  numerics::MXSOLV(a, 3, ainv, work, pivot, sst);
  float back[3];
  numerics::MXMULT(ainv, local, back, 3, 3, 1);
  // Written only on success. status is set only on failure, so the caller has to clear it
  // beforehand.
  moved[0] = x3[0] + back[0];
  moved[1] = y3[0] + back[1];
  moved[2] = z3[0] + back[2];
}

}  // namespace stress
