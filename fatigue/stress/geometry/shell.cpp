// Shell element geometry: shape functions, positions through the thickness,
// element and nodal axes, the thick-shell Jacobian, the inside test of
// element coordinates of every family, and the matrix printers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/geometry/geometry_internal.h"
#include "base/util/util.h"
#include "festore/params/params.h"

namespace stress {

using detail::fe;
using detail::fi;
using detail::put;

namespace {

// One writer serves the whole process. The static in shellOutput is built on first use, and no
// lock guards later changes to the writer.
struct ShellOutput {
  ShapeLineWriter shape_writer;
};

ShellOutput& shellOutput() {
  static ShellOutput s;
  return s;
}

int32_t standard_output_unit() {
  int32_t in = 0, out = 0;
  base::STDUNI(2, in, out);
  return out;
}

// c must not be the same array as a or b, because c[0] is stored before the inputs are read for
// the other components.
void cross(const double a[3], const double b[3], double c[3]) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

double norm(const double a[3]) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// A zero vector is left as it is instead of being divided by zero. Callers that need a real
// direction must test the length themselves.
void unit_vector(double a[3]) {
  const double l = norm(a);
  if (l > 0.0)
    for (int k = 0; k < 3; ++k) a[k] /= l;
}

// Corner order of the 4-node routines.
constexpr double kQ4Xi[4] = {-1, 1, 1, -1};
constexpr double kQ4Eta[4] = {-1, -1, 1, 1};

// d1 and d2 receive the derivatives by xi and eta. The corners run (-1, -1), (1, -1), (1, 1), (-1,
// 1), which is not the numbering of ISOQ4C, so indices of the two cannot be mixed.
void bilinear(double n[4], double d1[4], double d2[4], double xi, double eta) {
  for (int i = 0; i < 4; ++i) {
    n[i] = (1 + kQ4Xi[i] * xi) * (1 + kQ4Eta[i] * eta) / 4;
    d1[i] = kQ4Xi[i] * (1 + kQ4Eta[i] * eta) / 4;
    d2[i] = kQ4Eta[i] * (1 + kQ4Xi[i] * xi) / 4;
  }
}

// The helper does not look at the trace level before printing; its callers test ipsw >= 3 first.
void entry_trace(int32_t iw, const char* routine, int32_t iel, const double* xn, const double* yn, const double* zn,
                 int32_t nn, const char* coordinates, double a, double b, double zeta, int32_t ipsw) {
  put(iw, std::string(" ENTERING ") + routine + " FOR ELEMENT NO:" + fi(iel));
  put(iw, "NODAL POINT COORDINATES:");
  detail::put_nodes(iw, xn, yn, zn, nn);
  put(iw, std::string(coordinates) + fe(a) + " ET=" + fe(b) + " ZE=" + fe(zeta));
  put(iw, "IEL=" + fi(iel) + " IW=" + fi(iw) + " IPSW=" + fi(ipsw));
}

void exit_trace(int32_t iw, const char* routine, int32_t iel, double x, double y, double z) {
  put(iw, "THE GLOBAL COORDINATES IN THE POINT:  X=" + fe(x) + " Y=" + fe(y) + " Z=" + fe(z));
  put(iw, std::string(" LEAVING ") + routine + " FOR ELEMENT NO:" + fi(iel));
}

// The sum over the nodes of N_i (x_i + zeta t_i/2 v_i) where v_i is the z
// axis of node I in V.
void thick_position(double& x, double& y, double& z, const double* n, const double* xn, const double* yn,
                    const double* zn, const double* t, const double (*v)[3][3], double zeta, int32_t nn) {
  x = y = z = 0.0;
  for (int32_t i = 0; i < nn; ++i) {
    // h is the signed offset from the mid-surface along the nodal z axis: zeta = -1 is the bottom,
    // +1 the top. A thickness of 0.2 with zeta = 0.5 gives 0.05.
    const double h = zeta * t[i] / 2;
    x += n[i] * (xn[i] + h * v[i][2][0]);
    y += n[i] * (yn[i] + h * v[i][2][1]);
    z += n[i] * (zn[i] + h * v[i][2][2]);
  }
}

// XYZ208 and XYZ206: nodal fibres from RCOS30 at every node, then the sum.
template <int N, class Shape>
void curved_position(const char* routine, const char* coordinates, double& x, double& y, double& z, const double* xn,
                     const double* yn, const double* zn, double a, double b, double zeta, const double* t,
                     int32_t iel, int32_t iw, int32_t ipsw, int32_t& status, Shape shape, const double* na,
                     const double* nb) {
  status = 0;
  if (ipsw >= 3) entry_trace(iw, routine, iel, xn, yn, zn, N, coordinates, a, b, zeta, ipsw);
  // v starts at zero because RCOS30 fills one node for each call and may print the whole array at
  // trace level 4, before the later nodes are set.
  double n[N], d1[N], d2[N], v[N][3][3] = {};
  x = y = z = 0.0;
  for (int32_t i = 0; i < N; ++i) {
    // The derivatives are taken at the node's own element coordinates, not at (a, b), so each
    // fibre is normal to the surface at its node.
    shape(d1, d2, n, na[i], nb[i]);
    RCOS30(xn, yn, zn, d1, d2, n, v, iel, i + 1, N, 0, iw, ipsw, status);
    // A single bad node ends the loop, since the sum needs the axes of all N nodes.
    if (status < 0) break;
  }
  if (status < 0) {
    // X, Y, Z have no meaning after a failed node.
    put(iw, std::string(" *** ERROR RETURN FROM ") + routine);
    put(iw, "     ERROR FLAG =" + fi(status));
    exit_trace(iw, routine, iel, x, y, z);
    return;
  }
  // The loop left n holding the shape functions of the last node, so they must be evaluated again
  // at the requested point.
  shape(d1, d2, n, a, b);
  thick_position(x, y, z, n, xn, yn, zn, t, v, zeta, N);
  if (ipsw >= 3) exit_trace(iw, routine, iel, x, y, z);
}

}  // namespace

// The nodes run round the edge from (-1, -1), with the corners at even indices and the mid-sides
// at odd ones. ISOQ8S picks its formulas by index and depends on this order.
const double kQuad8Xi[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
const double kQuad8Eta[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
// The corners come first, then the mid-sides between corners 1 and 2, 2 and 3, 3 and 1, the order
// of the functions in ISOL3S. The third corner is (0, 0), where L3 = 1.
const double kTri6L1[6] = {1, 0, 0, 0.5, 0, 0.5};
const double kTri6L2[6] = {0, 1, 0, 0.5, 0.5, 0};

// The new writer replaces the one before. With an empty one, DIRC30 goes back to the standard
// output unit.
void set_shape_line_writer(ShapeLineWriter writer) { shellOutput().shape_writer = std::move(writer); }
bool shape_line_writer_installed() { return static_cast<bool>(shellOutput().shape_writer); }

// --- Shape functions ---------------------------------------------------------------

double ISOQ4C(double xi, double eta, int32_t i) {
  // Nodes run (1, 1), (-1, 1), (-1, -1), (1, -1), numbered from 1. An index out of range yields 0
  // instead of an error.
  static constexpr double cx[4] = {1, -1, -1, 1};
  static constexpr double cy[4] = {1, 1, -1, -1};
  if (i < 1 || i > 4) return 0.0;
  return (1 + cx[i - 1] * xi) * (1 + cy[i - 1] * eta) / 4;
}

// Here the four corners come first, in the order of ISOQ4C, then the mid-sides (0, 1), (-1, 0),
// (0, -1), (1, 0). This differs from the kQuad8 tables, which alternate corners and mid-sides.
double ISOQ8C(double xi, double eta, int32_t i) {
  static constexpr double cx[8] = {1, -1, -1, 1, 0, -1, 0, 1};
  static constexpr double cy[8] = {1, 1, -1, -1, 1, 0, -1, 0};
  if (i < 1 || i > 8) return 0.0;
  const double a = cx[i - 1], b = cy[i - 1];
  // At the node itself a xi = b eta = 1, so the product is 2 * 2 * 1 / 4 = 1. The last factor
  // makes the function vanish at the two neighbouring mid-side nodes.
  if (i <= 4) return (1 + a * xi) * (1 + b * eta) * (a * xi + b * eta - 1) / 4;
  if (a == 0) return (1 - xi * xi) * (1 + b * eta) / 2;
  return (1 - eta * eta) * (1 + a * xi) / 2;
}

// The derivatives come before the values in the argument list. The branch is chosen by index, not
// by the node coordinates, so xinode and etanode must have their mid-sides at indices 1, 3, 5 and
// 7 as the kQuad8 tables do.
void ISOQ8S(double dndxi[8], double dndeta[8], double n[8], double xi, double eta, const double xinode[8],
            const double etanode[8]) {
  for (int i = 0; i < 8; ++i) {
    const double a = xinode[i], b = etanode[i];
    if (i == 1 || i == 5) {  // mid-side nodes with xi = 0
      n[i] = (1 - xi * xi) * (1 + b * eta) / 2;
      dndxi[i] = -xi * (1 + b * eta);
      dndeta[i] = b * (1 - xi * xi) / 2;
    } else if (i == 3 || i == 7) {  // mid-side nodes with eta = 0
      n[i] = (1 - eta * eta) * (1 + a * xi) / 2;
      dndxi[i] = a * (1 - eta * eta) / 2;
      dndeta[i] = -eta * (1 + a * xi);
    } else {
      n[i] = (1 + a * xi) * (1 + b * eta) * (a * xi + b * eta - 1) / 4;
      dndxi[i] = a * (1 + b * eta) * (2 * a * xi + b * eta) / 4;
      dndeta[i] = b * (1 + a * xi) * (2 * b * eta + a * xi) / 4;
    }
  }
}

// L3 depends on the two arguments, so the derivatives include its change of -1 with each of them.
// For n[2] this gives -(4 L3 - 1) = 4 (L1 + L2) - 3 in both directions. At the centroid the corner
// values are -1/9 and the mid-side values 4/9, which sum to 1.
void ISOL3S(double d1[6], double d2[6], double n[6], double l1, double l2) {
  const double l3 = 1 - l1 - l2;
  n[0] = l1 * (2 * l1 - 1);
  n[1] = l2 * (2 * l2 - 1);
  n[2] = l3 * (2 * l3 - 1);
  n[3] = 4 * l1 * l2;
  n[4] = 4 * l2 * l3;
  n[5] = 4 * l3 * l1;
  d1[0] = 4 * l1 - 1;
  d2[0] = 0;
  d1[1] = 0;
  d2[1] = 4 * l2 - 1;
  d1[2] = d2[2] = 4 * (l1 + l2) - 3;
  d1[3] = 4 * l2;
  d2[3] = 4 * l1;
  d1[4] = -4 * l2;
  d2[4] = 4 - 4 * l1 - 8 * l2;
  d1[5] = 4 - 8 * l1 - 4 * l2;
  d2[5] = -4 * l1;
}

// --- Positions -----------------------------------------------------------------------

void XYZ204(double& x, double& y, double& z, const double xn[4], const double yn[4], const double zn[4], double xi,
            double eta, double zeta, const double t[4], int32_t iel, int32_t iw, int32_t ipsw, int32_t& status) {
  status = 0;
  if (ipsw >= 3) entry_trace(iw, "XYZ204", iel, xn, yn, zn, 4, "NORMALIZED COORDINATES: XI=", xi, eta, zeta, ipsw);
  double n[4], d1[4], d2[4];
  bilinear(n, d1, d2, xi, eta);
  Axes axes = {};
  DIRC30(axes, xn, yn, zn, iw, status);
  // Failure is reported whatever the trace level. x, y and z have not been assigned by then,
  // whereas curved_position sets them to zero.
  if (status < 0) {
    put(iw, " *** ERROR RETURN FROM XYZ204");
    put(iw, "     ERROR FLAG =" + fi(status));
    exit_trace(iw, "XYZ204", iel, x, y, z);
    return;
  }
  double v[4][3][3];
  // One frame, taken from the first three nodes, serves all four. The thickness direction is thus
  // constant over the element, and a fourth node out of that plane does not change it.
  for (auto& node : v) std::copy(&axes[0][0], &axes[0][0] + 9, &node[0][0]);
  thick_position(x, y, z, n, xn, yn, zn, t, v, zeta, 4);
  if (ipsw >= 3) exit_trace(iw, "XYZ204", iel, x, y, z);
}

void XYZ206(double& x, double& y, double& z, const double xn[6], const double yn[6], const double zn[6], double l1,
            double l2, double zeta, const double t[6], int32_t iel, int32_t iw, int32_t ipsw, int32_t& status) {
  curved_position<6>("XYZ206", "AREA/NORM. COORDINATES: L1=", x, y, z, xn, yn, zn, l1, l2, zeta, t, iel, iw, ipsw,
                     status,
                     [](double* d1, double* d2, double* n, double a, double b) { ISOL3S(d1, d2, n, a, b); }, kTri6L1,
                     kTri6L2);
}

void XYZ208(double& x, double& y, double& z, const double xn[8], const double yn[8], const double zn[8], double xi,
            double eta, double zeta, const double t[8], int32_t iel, int32_t iw, int32_t ipsw, int32_t& status) {
  curved_position<8>("XYZ208", "NORMALIZED COORDINATES: XI=", x, y, z, xn, yn, zn, xi, eta, zeta, t, iel, iw, ipsw,
                     status,
                     [](double* d1, double* d2, double* n, double a, double b) {
                       ISOQ8S(d1, d2, n, a, b, kQuad8Xi, kQuad8Eta);
                     },
                     kQuad8Xi, kQuad8Eta);
}

// --- Axes ------------------------------------------------------------------------------

void DIRC30(Axes t, const double x[3], const double y[3], const double z[3], int32_t unit, int32_t& status) {
  // Row 0 of t runs along the edge from node 1 to node 2, row 2 is the normal of the first three
  // nodes and row 1 completes a right-handed frame. t is written only on success, so a failed call
  // leaves the caller's values.
  status = 0;
  int shape_case = 0;
  double d[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
  double e[3] = {x[2] - x[0], y[2] - y[0], z[2] - z[0]};
  double ax[3], az[3], ay[3];
  // The limit is absolute, in the length unit of the model.
  if (norm(d) < 1.0e-6) {
    shape_case = 1;
  } else {
    for (int k = 0; k < 3; ++k) ax[k] = d[k] / norm(d);
    cross(ax, e, az);
    // ax has unit length, so the length of az is the distance of node 3 from the line through
    // nodes 1 and 2. Corners at x = 0, 2 and 1 on one line give 0 and end in case 3.
    if (norm(az) < 1.0e-6) {
      shape_case = 3;
    } else {
      // az has to be a unit vector before it enters the next cross product; otherwise the length
      // test on ay would depend on the element size.
      unit_vector(az);
      cross(az, ax, ay);
      if (norm(ay) < 0.001) shape_case = 2;
      else unit_vector(ay);
    }
  }
  if (shape_case == 0) {
    for (int k = 0; k < 3; ++k) {
      t[0][k] = ax[k];
      t[1][k] = ay[k];
      t[2][k] = az[k];
    }
    return;
  }
  status = -3;
  put(standard_output_unit(), "");
  // The description of the bad shape goes to the installed writer, or else to standard output. The
  // return message with the flag goes to the caller's unit in either case.
  auto shape_line = [](std::string_view text) {
    if (shellOutput().shape_writer) shellOutput().shape_writer(text);
    else put(standard_output_unit(), text);
  };
  shape_line(" *** ERROR *** Bad element shape ");
  if (shape_case == 1) {
    shape_line("               Local X-axis cannot be defined ");
    shape_line("               Coinciding nodes ");
  } else if (shape_case == 2) {
    shape_line("               Local Y-axis cannot be defined ");
  } else {
    shape_line("               Local Z-axis cannot be defined ");
    shape_line("               Coinciding nodes or three nodes on a straight line");
  }
  put(unit, " *** ERROR RETURN FROM DIRC30 ");
  put(unit, "     ERROR FLAG =" + fi(status));
}

// Builds the local axes at node i, counted from 1, and stores them in v[i - 1]; the other nodes of
// v stay untouched. The derivatives must have been evaluated at that node.
void RCOS30(const double xn[], const double yn[], const double zn[], const double dn1[], const double dn2[],
            const double n[], double v[][3][3], int32_t iel, int32_t i, int32_t nn, int32_t option, int32_t iw,
            int32_t ipsw, int32_t& status) {
  status = 0;
  auto node_data = [&]() {
    for (int32_t j = 0; j < nn; ++j) {
      put(iw, "     XG" + fi(j + 1, 4) + "  = " + fe(xn[j]));
      put(iw, "     YG" + fi(j + 1, 4) + "  = " + fe(yn[j]));
      put(iw, "     ZG" + fi(j + 1, 4) + "  = " + fe(zn[j]));
    }
    for (int32_t j = 0; j < nn; ++j) {
      put(iw, "  DNDL1" + fi(j + 1, 4) + "  = " + fe(dn1[j]));
      put(iw, "  DNDL2" + fi(j + 1, 4) + "  = " + fe(dn2[j]));
      put(iw, "  NL1L2" + fi(j + 1, 4) + "  = " + fe(n[j]));
    }
  };
  if (ipsw >= 4) {
    put(iw, " ENTERING RCOS30 FOR ELEMENT " + fi(iel) + " :");
    node_data();
  }
  double g1[3] = {0, 0, 0}, g2[3] = {0, 0, 0};
  for (int32_t j = 0; j < nn; ++j) {
    g1[0] += dn1[j] * xn[j];
    g1[1] += dn1[j] * yn[j];
    g1[2] += dn1[j] * zn[j];
    g2[0] += dn2[j] * xn[j];
    g2[1] += dn2[j] * yn[j];
    g2[2] += dn2[j] * zn[j];
  }
  double m[3];
  // g1 and g2 are the surface tangents along the two element coordinates, so their cross product
  // is normal to the surface and its length is the local area scale.
  cross(g1, g2, m);
  const double span[3] = {xn[nn - 1] - xn[0], yn[nn - 1] - yn[0], zn[nn - 1] - zn[0]};
  // Both sides of the test grow with the square of the length, so it does not depend on the
  // model's unit. Using <= also rejects a zero normal when the first and last nodes coincide.
  const double area_floor = static_cast<double>(1.0e-5f) * (span[0] * span[0] + span[1] * span[1] + span[2] * span[2]);
  double ax[9];
  if (norm(m) <= area_floor) {
    status = -1;
  } else {
    double zax[3] = {m[0], m[1], m[2]};
    unit_vector(zax);
    // Without an option the x axis follows the first tangent. A positive option ties x to a global
    // direction through LNCS30, so neighbouring elements need not share a node numbering to get
    // similar axes.
    if (option <= 0) {
      double xax[3] = {g1[0], g1[1], g1[2]};
      unit_vector(xax);
      double yax[3];
      cross(zax, g1, yax);
      unit_vector(yax);
      for (int k = 0; k < 3; ++k) {
        ax[k] = xax[k];
        ax[3 + k] = yax[k];
        ax[6 + k] = zax[k];
      }
    } else {
      for (int k = 0; k < 3; ++k) ax[6 + k] = zax[k];
      int32_t flag = 0;
      LNCS30(ax, option, flag);
      // A flag of 3 means that another rule was used. For a unit z axis the axes are still good,
      // so only a negative flag counts as an error.
      if (flag < 0) status = -2;
    }
  }
  if (status == 0) {
    for (int a = 0; a < 3; ++a)
      for (int k = 0; k < 3; ++k) v[i - 1][a][k] = ax[3 * a + k];
    if (ipsw >= 4) {
      // Nine rows by nn columns puts the nine axis components of each node in one column, since
      // ISOPRN reads by columns.
      ISOPRN(&v[0][0][0], 9, nn, 1);
      put(iw, " LEAVING RCOS30 FOR ELEMENT " + fi(iel));
    }
    return;
  }
  put(iw, " *** ERROR RETURN FROM RCOS30 ***");
  put(iw, "     ERROR FLAG =" + fi(status));
  node_data();
  put(iw, "     ELEMENT " + fi(iel) + "   IN ERROR");
  put(iw, " LEAVING RCOS30 FOR ELEMENT " + fi(iel));
}

// t[6] to t[8] must hold the unit z axis on entry; x and y are written in front of it. flag is not
// cleared here, and any nonzero value prints the message, so the caller has to set it to 0.
void LNCS30(double t[9], int32_t option, int32_t& flag) {
  const double zx = t[6], zy = t[7], zz = t[8];
  int rule = option;
  if (option == 0 || option > 3) {
    flag = 3;
    rule = 1;
  } else if (option < 0) {
    rule = 1;
  }
  for (int tries = 0; tries < 3; ++tries) {
    double y[3], x[3], test;
    if (rule == 1) {
      // x is the projection of a global axis onto the plane normal to z, and test is its length
      // before scaling: global X for rule 1, Y for rule 2, Z for rule 3. y is z crossed with that
      // same global axis.
      test = std::sqrt(zy * zy + zz * zz);
      y[0] = 0, y[1] = zz, y[2] = -zy;
      x[0] = zy * zy + zz * zz, x[1] = -zy * zx, x[2] = -zz * zx;
    } else if (rule == 2) {
      test = std::sqrt(zz * zz + zx * zx);
      y[0] = -zz, y[1] = 0, y[2] = zx;
      x[0] = -zx * zy, x[1] = zz * zz + zx * zx, x[2] = -zy * zz;
    } else {
      test = std::sqrt(zx * zx + zy * zy);
      y[0] = zy, y[1] = -zx, y[2] = 0;
      x[0] = -zx * zz, x[1] = -zy * zz, x[2] = zx * zx + zy * zy;
    }
    if (test >= static_cast<double>(0.001f)) {
      unit_vector(x);
      unit_vector(y);
      for (int k = 0; k < 3; ++k) {
        t[k] = x[k];
        t[3 + k] = y[k];
      }
      break;
    }
    flag = 3;
    // The rules are tried in the cycle 1, 2, 3, 1. With z = (1, 0, 0) rule 1 has a projection of
    // length 0, so rule 2 takes over and gives x = (0, 1, 0), y = (0, 0, 1). A unit z can be this
    // close to one global axis at most, so the second try succeeds.
    rule = rule % 3 + 1;
  }
  if (flag != 0) {
    const int32_t out = standard_output_unit();
    put(out, " *** ERROR RETURN FROM LNCS30 ***");
    put(out, "     ERROR FLAG=" + fi(flag));
  }
}

// Here the second axis is the plane's normal and the third lies in the plane, unlike DIRC30. For
// points (0, 0, 0), (1, 0, 0), (0, 1, 0) the axes are (1, 0, 0), (0, 0, -1), (0, 1, 0). There is
// no status: coinciding points give zero rows.
void ISOAX3(Axes t, const double x[3], const double y[3], const double z[3]) {
  double a1[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
  unit_vector(a1);
  const double g[3] = {x[2] - x[0], y[2] - y[0], z[2] - z[0]};
  double a2[3], a3[3];
  cross(g, a1, a2);
  unit_vector(a2);
  cross(a1, a2, a3);
  unit_vector(a3);
  for (int k = 0; k < 3; ++k) {
    t[0][k] = a1[k];
    t[1][k] = a2[k];
    t[2][k] = a3[k];
  }
}

// --- Thick-shell Jacobian ------------------------------------------------------------------

void JACO30(double j[3][3], double jinv[3][3], double& det, const double dn1[], const double dn2[], const double n[],
            const double xn[], const double yn[], const double zn[], const double t[], const double v[][3][3],
            double zeta, int32_t iel, int32_t nn, int32_t iw, int32_t ipsw, int32_t& status) {
  // status is set on failure only, so the caller must clear it before the call.
  const double tol = detail::det_tolerance();
  if (ipsw >= 4) {
    put(iw, " ENTERING JACO30 FOR ELEMENT " + fi(iel) + " :");
    ISOPRN(dn1, 1, nn, 1);
    ISOPRN(dn2, 1, nn, 2);
    ISOPRN(n, 1, nn, 3);
    ISOPRN(xn, 1, nn, 4);
    ISOPRN(yn, 1, nn, 5);
    ISOPRN(zn, 1, nn, 6);
    ISOPRN(t, 1, nn, 7);
    ISOPRN(&v[0][0][0], nn, 9, 8);
    ISOPRN(&zeta, 1, 1, 9);
  }
  for (int r = 0; r < 3; ++r) j[r][0] = j[r][1] = j[r][2] = 0.0;
  for (int32_t k = 0; k < nn; ++k) {
    const double h = t[k] / 2;
    // p is the node moved along its fibre to the requested zeta, so the first two rows describe
    // the surface at that height rather than the mid-surface.
    const double p[3] = {xn[k] + zeta * h * v[k][2][0], yn[k] + zeta * h * v[k][2][1], zn[k] + zeta * h * v[k][2][2]};
    for (int c = 0; c < 3; ++c) {
      j[0][c] += dn1[k] * p[c];
      j[1][c] += dn2[k] * p[c];
      // Zeta enters the position only through the offset zeta h v, so its derivative is h v
      // weighted by the shape function. A zero thickness at all nodes empties this row and makes
      // the determinant zero.
      j[2][c] += n[k] * h * v[k][2][c];
    }
  }
  const double d = j[0][0] * (j[1][1] * j[2][2] - j[1][2] * j[2][1]) - j[0][1] * (j[1][0] * j[2][2] - j[1][2] * j[2][0]) +
                   j[0][2] * (j[1][0] * j[2][1] - j[1][1] * j[2][0]);
  // The tolerance is absolute. A flat square of side 2 and thickness 0.2 has the diagonal 1, 1,
  // 0.1 and so a determinant of 0.1. On failure det keeps its sign and jinv is not written.
  if (std::fabs(d) - tol <= 0.0) {
    det = d;
    status = -3;
    put(iw, " *** ERROR RETURN FROM JACO30 ***");
    put(iw, "     ERROR FLAG =" + fi(status));
    put(iw, "     ELEMENT " + fi(iel) + "   IN ERROR");
    put(iw, " LEAVING JACO30 FOR ELEMENT " + fi(iel));
    return;
  }
  jinv[0][0] = (j[1][1] * j[2][2] - j[1][2] * j[2][1]) / d;
  jinv[0][1] = (j[0][2] * j[2][1] - j[0][1] * j[2][2]) / d;
  jinv[0][2] = (j[0][1] * j[1][2] - j[0][2] * j[1][1]) / d;
  jinv[1][0] = (j[1][2] * j[2][0] - j[1][0] * j[2][2]) / d;
  jinv[1][1] = (j[0][0] * j[2][2] - j[0][2] * j[2][0]) / d;
  jinv[1][2] = (j[0][2] * j[1][0] - j[0][0] * j[1][2]) / d;
  jinv[2][0] = (j[1][0] * j[2][1] - j[1][1] * j[2][0]) / d;
  jinv[2][1] = (j[0][1] * j[2][0] - j[0][0] * j[2][1]) / d;
  jinv[2][2] = (j[0][0] * j[1][1] - j[0][1] * j[1][0]) / d;
  // The inverse above was divided by the signed determinant and is correct for a mirrored element
  // too. The caller gets the magnitude, as a volume factor needs.
  det = std::fabs(d);
  if (ipsw >= 4) {
    double jc[9];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) jc[r + 3 * c] = j[r][c];
    ISOPRN(jc, 3, 3, 1);
    put(iw, " LEAVING JACO30 FOR ELEMENT " + fi(iel));
  }
}

// --- Inside test -----------------------------------------------------------------------------

void CHCK30(int32_t& match, double xi, double eta, double zeta, double tol, int32_t type, int32_t iel, int32_t iw,
            int32_t ipsw, int32_t& status) {
  status = 0;
  // Coordinates running from -1 to 1 span 2 and get twice the tolerance; area and volume
  // coordinates span 1 and get it once. With tol = 0.01 the upper limits are 1.02 and 1.01.
  const double e = tol, big = 2 * tol;
  if (ipsw >= 2) {
    put(iw, " ENTERING CHCK30 FOR ELEMENT NO:" + fi(iel));
    put(iw, "NORMALIZED COORDINATES: XI=" + fe(xi) + " ET=" + fe(eta) + " ZE=" + fe(zeta));
    put(iw, " EPSPND=" + fe(tol) + " IELTYP=" + fi(type));
    put(iw, "IEL=" + fi(iel) + " IW=" + fi(iw) + " IPSW=" + fi(ipsw));
  }
  // A NaN fails both comparisons, so such a point counts as outside.
  auto in = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
  bool ok = false;
  switch (type) {
    case 15:
    case 22:
    case 23:
      // Only xi has a length here; eta and zeta must be zero within the doubled tolerance.
      ok = in(xi, -1 - big, 1 + big) && in(eta, -big, big) && in(zeta, -big, big);
      break;
    case 20:
    case 21:
    case 24:
    case 28:
    case 35:
    case 60:
      ok = in(xi, -1 - big, 1 + big) && in(eta, -1 - big, 1 + big) && in(zeta, -1 - big, 1 + big);
      break;
    case 25:
    case 26:
    case 30:
    case 32:
    case 34:
    case 59:
      // The limit on xi + eta is the test L3 >= -tol in another form. The point (0.7, 0.7) has the
      // sum 1.4 and fails, though each value alone is in range. Zeta runs from -1 to 1 and gets
      // the doubled tolerance.
      ok = in(xi, -e, 1 + e) && in(eta, -e, 1 + e) && xi + eta <= 1 + e && in(zeta, -1 - big, 1 + big);
      break;
    case 31:
    case 33:
      ok = in(xi, -e, 1 + e) && in(eta, -e, 1 + e) && in(zeta, -e, 1 + e) && xi + eta + zeta <= 1 + e;
      break;
    default:
      // An unknown type is an error and also leaves match at 0, so a caller that ignores status
      // sees the point as outside.
      status = -1;
      break;
  }
  // Inside is reported as -1, not 1, so callers should test against 0.
  match = ok ? -1 : 0;
  if (status != 0) {
    put(iw, " *** ERROR RETURN FROM CHCK30 ***");
    put(iw, "     ERROR FLAG =" + fi(status));
  }
  if (ipsw >= 2 || status != 0) {
    put(iw, " LEAVING CHCK30 FOR (SOLID) ELEMENT NO:" + fi(iel) + " OF TYPE:" + fi(type));
    put(iw, " LMATCH=" + fi(match));
  }
}

// --- Trace printers ------------------------------------------------------------------------------

void ISOPRM(const double a[], int32_t rows, int32_t cols, int32_t unit) {
  char b[64];
  // Columns are printed in blocks of six: a matrix with eight columns gives one block for 1 to 6
  // and another for 7 and 8, each with all the rows.
  for (int32_t c0 = 0; c0 < cols; c0 += 6) {
    const int32_t c1 = std::min(cols, c0 + 6);
    put(unit, "");
    std::string head;
    for (int32_t c = c0; c < c1; ++c) head += fi(c + 1, 21);
    put(unit, "     " + head);
    for (int32_t r = 0; r < rows; ++r) {
      std::string line = fi(r + 1, 5);
      for (int32_t c = c0; c < c1; ++c) {
        // The matrix is stored by columns. The index is formed in 64 bits, so rows times columns
        // cannot overflow int32_t.
        std::snprintf(b, sizeof b, "%21.13f", a[r + static_cast<int64_t>(rows) * c]);
        line += b;
      }
      put(unit, line);
    }
  }
}

void ISOPRN(const double a[], int32_t rows, int32_t cols, int32_t number) {
  // The unit comes from the shared parameters, not from the caller. The matrices can therefore
  // land on another unit than the trace lines around them when the caller's iw differs.
  const int32_t unit = static_cast<int32_t>(festore::dhsParameters().IW);
  char b[64];
  put(unit, "    MATRIX NUMBER   " + fi(number, 5));
  // Blocks hold nine columns, so a nodal vector passed as one row of up to nine values stays on a
  // single line.
  for (int32_t c0 = 0; c0 < cols; c0 += 9) {
    const int32_t c1 = std::min(cols, c0 + 9);
    put(unit, "0");
    std::string head = "     ";
    for (int32_t c = c0; c < c1; ++c) head += fi(c + 1, 13);
    put(unit, head);
    for (int32_t r = 0; r < rows; ++r) {
      std::string line = fi(r + 1, 6) + "   ";
      for (int32_t c = c0; c < c1; ++c) {
        std::snprintf(b, sizeof b, "%13.5f", a[r + static_cast<int64_t>(rows) * c]);
        line += b;
      }
      put(unit, line);
    }
  }
}

}  // namespace stress
