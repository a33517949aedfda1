// Solid element geometry: node tables, shape functions, mappings, shape
// function derivatives and Jacobians of the six solid types, and the closed
// form of the 4-node tetrahedron with its orientation test.
#include <cmath>
#include <string>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/geometry/geometry_internal.h"

namespace stress {

using detail::fe;
using detail::fi;
using detail::put;

// Rows are xi, eta, zeta. A mid-side node has exactly one zero entry and a corner has none;
// shape_hex20 and ISOHXD choose their formula by testing for that exact zero, so the entries must
// stay exactly -1, 0 or 1. The order walks round the bottom face, then the four vertical edges,
// then the top face.
const double kHex20Nodes[20][3] = {
    {-1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {1, 0, -1}, {1, 1, -1}, {0, 1, -1}, {-1, 1, -1},
    {-1, 0, -1},  {-1, -1, 0}, {1, -1, 0},  {1, 1, 0},  {-1, 1, 0}, {-1, -1, 1}, {0, -1, 1},
    {1, -1, 1},   {1, 0, 1},   {1, 1, 1},   {0, 1, 1},  {-1, 1, 1}, {-1, 0, 1}};
// Corners start at (1, 1, -1), not at (-1, -1, -1) as in the 20-node table, so corner numbers of
// the two hexahedra can't be interchanged. The first row here is position 4 there.
const double kHex8Nodes[8][3] = {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1},
                                 {1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1}};
// Columns are L1, L2, L3, zeta. Corners sit at 0, 2, 4 below and 9, 11, 13 above, with the
// vertical mid-sides at 6 to 8. shape_prism15 and ISOPRD write these positions out as index
// numbers instead of reading the table, so a new order has to be made in all three places.
const double kPrism15Nodes[15][4] = {
    {1, 0, 0, -1},   {0.5, 0.5, 0, -1}, {0, 1, 0, -1}, {0, 0.5, 0.5, -1}, {0, 0, 1, -1},
    {0.5, 0, 0.5, -1}, {1, 0, 0, 0},    {0, 1, 0, 0},  {0, 0, 1, 0},      {1, 0, 0, 1},
    {0.5, 0.5, 0, 1}, {0, 1, 0, 1},     {0, 0.5, 0.5, 1}, {0, 0, 1, 1},   {0.5, 0, 0.5, 1}};
const double kPrism6Nodes[6][4] = {{1, 0, 0, -1}, {0, 1, 0, -1}, {0, 0, 1, -1},
                                   {1, 0, 0, 1},  {0, 1, 0, 1},  {0, 0, 1, 1}};
// Columns are L1 to L4. The corners are 0, 2, 4 and 9; 6 to 8 are the mid-sides that run to corner
// 9. shape_tet10 and ISOTED hard-code the same order.
const double kTet10Nodes[10][4] = {{1, 0, 0, 0},     {0.5, 0.5, 0, 0}, {0, 1, 0, 0},   {0, 0.5, 0.5, 0},
                                   {0, 0, 1, 0},     {0.5, 0, 0.5, 0}, {0.5, 0, 0, 0.5}, {0, 0.5, 0, 0.5},
                                   {0, 0, 0.5, 0.5}, {0, 0, 0, 1}};

namespace {

// One object lives for the whole run, so the state that XHZ04 keeps in it carries over from
// element to element and from call to call.
TetOrientation& tetOrientation() {
  static TetOrientation t;
  return t;
}

// N is deduced from the shape function array, which ties the loop length to the element type. The
// coordinate pointers carry no length, so they must hold at least N values.
template <int N>
void sum_nodes(double& x, double& y, double& z, const double (&n)[N], const double* xg, const double* yg,
               const double* zg) {
  x = y = z = 0.0;
  for (int k = 0; k < N; ++k) {
    x += n[k] * xg[k];
    y += n[k] * yg[k];
    z += n[k] * zg[k];
  }
}

void trace_in(int32_t iw, const std::string& entry, const std::string& coords, const double* xg, const double* yg,
              const double* zg, int32_t nn) {
  put(iw, entry);
  put(iw, "     WITH INPUT PARAMETERS:");
  put(iw, coords);
  put(iw, "NODAL POINT COORDINATES:");
  detail::put_nodes(iw, xg, yg, zg, nn);
}

void trace_out(int32_t iw, const std::string& leaving, double x, double y, double z) {
  put(iw, "     WITH OUTPUT PARAMETERS:");
  put(iw, "THE GLOBAL COORDINATES IN THE POINT:  X=" + fe(x) + " Y=" + fe(y) + " Z=" + fe(z));
  put(iw, leaving);
}

// Expands along the first row of a matrix stored row by row. The sign is kept, because callers use
// it to tell element orientation.
double det3(const double m[9]) {
  return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// Divides the transposed cofactors by the determinant. The caller passes the signed, nonzero
// determinant of m; an absolute value would flip the sign of the inverse of a mirrored element.
// The two arrays must not overlap, since m is still read after inv has been partly written.
void inverse3(const double m[9], double inv[9], double det) {
  inv[0] = (m[4] * m[8] - m[5] * m[7]) / det;
  inv[1] = (m[2] * m[7] - m[1] * m[8]) / det;
  inv[2] = (m[1] * m[5] - m[2] * m[4]) / det;
  inv[3] = (m[5] * m[6] - m[3] * m[8]) / det;
  inv[4] = (m[0] * m[8] - m[2] * m[6]) / det;
  inv[5] = (m[2] * m[3] - m[0] * m[5]) / det;
  inv[6] = (m[3] * m[7] - m[4] * m[6]) / det;
  inv[7] = (m[1] * m[6] - m[0] * m[7]) / det;
  inv[8] = (m[0] * m[4] - m[1] * m[3]) / det;
}

// Jacobian rows x, y, z from derivatives with respect to s1, s2, s3.
void jacobian(double jac[9], const double* d1, const double* d2, const double* d3, const double* xg, const double* yg,
              const double* zg, int32_t nn) {
  // The sums below accumulate, so old contents of the caller's array have to go first.
  for (int k = 0; k < 9; ++k) jac[k] = 0.0;
  const double* c[3] = {xg, yg, zg};
  for (int32_t k = 0; k < nn; ++k)
    for (int a = 0; a < 3; ++a) {
      // Entry 3 * a + j is the derivative of global coordinate a with respect to natural
      // coordinate j. In the inverse the roles swap: row j, column a holds the derivative of
      // natural coordinate j by global coordinate a.
      jac[3 * a] += d1[k] * c[a][k];
      jac[3 * a + 1] += d2[k] * c[a][k];
      jac[3 * a + 2] += d3[k] * c[a][k];
    }
}

// Differentiates the product used in shape_hex8: the factor of the chosen direction leaves only
// its node sign, the other two stay. At the element centre node 0, at (1, 1, -1), gives 0.125,
// 0.125 and -0.125.
void hex8_derivatives(double d1[8], double d2[8], double d3[8], double xi, double et, double ze) {
  for (int k = 0; k < 8; ++k) {
    const double a = kHex8Nodes[k][0], b = kHex8Nodes[k][1], c = kHex8Nodes[k][2];
    d1[k] = a * (1 + b * et) * (1 + c * ze) * 0.125;
    d2[k] = b * (1 + a * xi) * (1 + c * ze) * 0.125;
    d3[k] = c * (1 + a * xi) * (1 + b * et) * 0.125;
  }
}

// The six-fold signed volume of the tetrahedron P, A, B, C.
double six_volume(const double p[3], const double a[3], const double b[3], const double c[3]) {
  const double u[3] = {a[0] - p[0], a[1] - p[1], a[2] - p[2]};
  const double v[3] = {b[0] - p[0], b[1] - p[1], b[2] - p[2]};
  const double w[3] = {c[0] - p[0], c[1] - p[1], c[2] - p[2]};
  return (u[1] * v[2] - u[2] * v[1]) * w[0] + (u[2] * v[0] - u[0] * v[2]) * w[1] + (u[0] * v[1] - u[1] * v[0]) * w[2];
}

// Serves both the error exit and the orientation warning of XHZ04, so the two list the same data.
void xhz04_inputs(int32_t iw, double x, double y, double z, const double* xg, const double* yg, const double* zg,
                  int32_t iel, int32_t ipsw) {
  put(iw, "     WITH INPUT PARAMETERS:");
  put(iw, " XGP, YGP, ZGP: " + fe(x) + fe(y) + fe(z));
  put(iw, "     X-COORD  : " + fe(xg[0]) + fe(xg[1]) + fe(xg[2]) + fe(xg[3]));
  put(iw, "     Y-COORD  : " + fe(yg[0]) + fe(yg[1]) + fe(yg[2]) + fe(yg[3]));
  put(iw, "     Z-COORD  : " + fe(zg[0]) + fe(zg[1]) + fe(zg[2]) + fe(zg[3]));
  put(iw, "     IEL      : " + fi(iel));
  put(iw, "     IW       : " + fi(iw));
  put(iw, "     IPSW     : " + fi(ipsw));
}

}  // namespace

// --- Shape functions ----------------------------------------------------------------

void shape_hex8(double n[8], double xi, double eta, double zeta) {
  // At a node's own position the three factors are 2 * 2 * 2, and the division by 8 gives 1. At
  // any other node at least one sign differs, which makes a factor 0.
  for (int k = 0; k < 8; ++k)
    n[k] = (1 + xi * kHex8Nodes[k][0]) * (1 + eta * kHex8Nodes[k][1]) * (1 + zeta * kHex8Nodes[k][2]) / 8;
}

void shape_hex20(double n[20], double xi, double eta, double zeta) {
  const double s[3] = {xi, eta, zeta};
  for (int k = 0; k < 20; ++k) {
    const double* c = kHex20Nodes[k];
    double f = 1.0;
    // Stays -1 for a corner; otherwise it becomes the axis along which the node lies halfway. That
    // axis is left out of f because its term is quadratic and is applied afterwards.
    int mid = -1;
    for (int a = 0; a < 3; ++a) {
      if (c[a] == 0) mid = a;
      else f *= 1 + s[a] * c[a];
    }
    // At a corner itself f is 8 and the bracket is 3 - 2 = 1, giving 1. At the middle of an
    // adjoining edge the bracket is 2 - 2 = 0, so the corner function vanishes there. For a
    // mid-side node f is 4 at the node and the quadratic term is 1, again giving 1.
    if (mid < 0) n[k] = f * (xi * c[0] + eta * c[1] + zeta * c[2] - 2) / 8;
    else n[k] = (1 - s[mid] * s[mid]) * f / 4;
  }
}

// Blends the triangle functions linearly between the bottom layer (zeta = -1) and the top layer
// (zeta = 1). L3 is derived here, so the three area coordinates sum to 1, whereas shape_prism15
// takes L3 from its caller.
void shape_prism6(double n[6], double l1, double l2, double zeta) {
  const double l3 = 1 - l1 - l2;
  const double lo = (1 - zeta) / 2, hi = (1 + zeta) / 2;
  n[0] = l1 * lo, n[1] = l2 * lo, n[2] = l3 * lo;
  n[3] = l1 * hi, n[4] = l2 * hi, n[5] = l3 * hi;
}

// The functions sum to 1 only if l1 + l2 + l3 = 1, which is not checked.
void shape_prism15(double n[15], double l1, double l2, double l3, double zeta) {
  const double lo = 1 - zeta, hi = 1 + zeta;
  // The bracket removes the corner function at the neighbouring mid-sides. For node 0 at its own
  // place (L1 = 1, zeta = -1) the value is 1 * 2 * 1 / 2 = 1; at node 6 (L1 = 1, zeta = 0) the
  // bracket is 0, and at node 1 (L1 = 0.5, zeta = -1) it is 1 - 2 + 1 = 0.
  n[0] = l1 * lo * (2 * l1 - 2 - zeta) / 2;
  n[2] = l2 * lo * (2 * l2 - 2 - zeta) / 2;
  n[4] = l3 * lo * (2 * l3 - 2 - zeta) / 2;
  n[9] = l1 * hi * (2 * l1 - 2 + zeta) / 2;
  n[11] = l2 * hi * (2 * l2 - 2 + zeta) / 2;
  n[13] = l3 * hi * (2 * l3 - 2 + zeta) / 2;
  n[1] = 2 * l1 * l2 * lo;
  n[3] = 2 * l2 * l3 * lo;
  n[5] = 2 * l1 * l3 * lo;
  n[10] = 2 * l1 * l2 * hi;
  n[12] = 2 * l2 * l3 * hi;
  n[14] = 2 * l1 * l3 * hi;
  n[6] = l1 * (1 - zeta * zeta);
  n[7] = l2 * (1 - zeta * zeta);
  n[8] = l3 * (1 - zeta * zeta);
}

// A corner function is zero where its coordinate is 0 or 0.5, hence at the other nine nodes. A
// mid-side function reaches 4 * 0.5 * 0.5 = 1 at its node. The four coordinates must sum to 1; the
// caller ensures that.
void shape_tet10(double n[10], double l1, double l2, double l3, double l4) {
  n[0] = (2 * l1 - 1) * l1;
  n[2] = (2 * l2 - 1) * l2;
  n[4] = (2 * l3 - 1) * l3;
  n[9] = (2 * l4 - 1) * l4;
  n[1] = 4 * l1 * l2;
  n[3] = 4 * l2 * l3;
  n[5] = 4 * l1 * l3;
  n[6] = 4 * l1 * l4;
  n[7] = 4 * l2 * l4;
  n[8] = 4 * l3 * l4;
}

// --- Mappings ----------------------------------------------------------------------------

void XYZ06(double& x, double& y, double& z, const double xg[6], const double yg[6], const double zg[6], double rl1,
           double rl2, double& rl3, double ze, int32_t ielno, int32_t iw, int32_t ipsw) {
  // An output for the caller, set before any tracing. shape_prism6 works out its own third
  // coordinate from the same two inputs, so the two agree.
  rl3 = 1 - rl1 - rl2;
  if (ipsw >= 3)
    trace_in(iw, " ENTERING SUBROUTINE XYZ06", "     RL1= " + fe(rl1) + " RL2= " + fe(rl2) + " ZE= " + fe(ze), xg, yg,
             zg, 6);
  double n[6];
  shape_prism6(n, rl1, rl2, ze);
  sum_nodes(x, y, z, n, xg, yg, zg);
  if (ipsw >= 3) trace_out(iw, " LEAVING SUBROUTINE XYZ06", x, y, z);
  (void)ielno;
}

void XYZ08(double& x, double& y, double& z, const double xg[8], const double yg[8], const double zg[8], double xi,
           double et, double ze, int32_t ielno, int32_t iw, int32_t ipsw) {
  if (ipsw >= 3)
    trace_in(iw, " ENTERING SUBROUTINE XYZ08", "     XI= " + fe(xi) + " ET= " + fe(et) + " ZE= " + fe(ze), xg, yg, zg,
             8);
  double n[8];
  shape_hex8(n, xi, et, ze);
  sum_nodes(x, y, z, n, xg, yg, zg);
  if (ipsw >= 3) trace_out(iw, " LEAVING SUBROUTINE XYZ08", x, y, z);
  (void)ielno;
}

void XYZ10(double& x, double& y, double& z, const double xg[10], const double yg[10], const double zg[10],
           double rl1, double rl2, double rl3, double rl4, int32_t iel, int32_t iw, int32_t ipsw) {
  if (ipsw >= 3)
    trace_in(iw, " ENTERING XYZ10 FOR ELEMENT NO:" + fi(iel),
             "TRIANGULAR VOLUME COORDINATES: RL1=" + fe(rl1) + " RL2=" + fe(rl2) + " RL3=" + fe(rl3) + " RL4=" +
                 fe(rl4),
             xg, yg, zg, 10);
  double n[10];
  shape_tet10(n, rl1, rl2, rl3, rl4);
  sum_nodes(x, y, z, n, xg, yg, zg);
  if (ipsw >= 3) trace_out(iw, " LEAVING XYZ10 FOR ELEMENT NO:" + fi(iel), x, y, z);
}

// Unlike XYZ06, rl3 is an input here and is used as given, so it has to equal 1 - rl1 - rl2 for a
// point inside the mapping.
void XYZ15(double& x, double& y, double& z, const double xg[15], const double yg[15], const double zg[15],
           double rl1, double rl2, double rl3, double ze, int32_t iel, int32_t iw, int32_t ipsw) {
  if (ipsw >= 3)
    trace_in(iw, " ENTERING XYZ15 FOR ELEMENT NO:" + fi(iel),
             "TRIANGULAR AREA COORDINATES: RL1=" + fe(rl1) + " RL2=" + fe(rl2) + " RL3=" + fe(rl3) +
                 " ZETA COORDINATE: ZE=" + fe(ze),
             xg, yg, zg, 15);
  double n[15];
  shape_prism15(n, rl1, rl2, rl3, ze);
  sum_nodes(x, y, z, n, xg, yg, zg);
  if (ipsw >= 3) trace_out(iw, " LEAVING XYZ15 FOR ELEMENT NO:" + fi(iel), x, y, z);
}

void XYZ20(double& x, double& y, double& z, const double xg[20], const double yg[20], const double zg[20], double xi,
           double et, double ze, int32_t iel, int32_t iw, int32_t ipsw) {
  if (ipsw >= 3)
    trace_in(iw, " ENTERING XYZ20 FOR ELEMENT NO:" + fi(iel),
             "NORMALIZED COORDINATES: XI=" + fe(xi) + " ET=" + fe(et) + " ZE=" + fe(ze), xg, yg, zg, 20);
  double n[20];
  shape_hex20(n, xi, et, ze);
  sum_nodes(x, y, z, n, xg, yg, zg);
  if (ipsw >= 3) trace_out(iw, " LEAVING XYZ20 FOR ELEMENT NO:" + fi(iel), x, y, z);
}

// --- Derivatives -------------------------------------------------------------------------------

void ISOTED(double d1[10], double d2[10], double d3[10], double l1, double l2, double l3, double l4) {
  const double a[10] = {4 * l1 - 1, 4 * l2, 0, 0, 0, 4 * l3, 4 * (l4 - l1), -4 * l2, -4 * l3, 1 - 4 * l4};
  const double b[10] = {0, 4 * l1, 4 * l2 - 1, 4 * l3, 0, 0, -4 * l1, 4 * (l4 - l2), -4 * l3, 1 - 4 * l4};
  const double c[10] = {0, 0, 0, 4 * l2, 4 * l3 - 1, 4 * l1, -4 * l1, -4 * l2, 4 * (l4 - l3), 1 - 4 * l4};
  for (int k = 0; k < 10; ++k) d1[k] = a[k], d2[k] = b[k], d3[k] = c[k];
}

void ISOPRD(double d1[15], double d2[15], double d3[15], double l1, double l2, double l3, double zeta) {
  // Partial derivatives with L1, L2, L3 taken apart, then the chain rule
  // through L3 = 1 - L1 - L2.
  double p1[15] = {}, p2[15] = {}, p3[15] = {}, pz[15] = {};
  const double lo = 1 - zeta, hi = 1 + zeta;
  const double l[3] = {l1, l2, l3};
  double* pl[3] = {p1, p2, p3};
  const int bottom[3] = {0, 2, 4}, top[3] = {9, 11, 13}, vertical[3] = {6, 7, 8};
  // Sets the nodes that depend on a single area coordinate. The entries for the other two
  // coordinates are not touched here and rely on the arrays having started at zero.
  for (int c = 0; c < 3; ++c) {
    pl[c][bottom[c]] = lo * (4 * l[c] - 2 - zeta) / 2;
    pz[bottom[c]] = l[c] * (-2 * l[c] + 1 + 2 * zeta) / 2;
    pl[c][top[c]] = hi * (4 * l[c] - 2 + zeta) / 2;
    pz[top[c]] = l[c] * (2 * l[c] - 1 + 2 * zeta) / 2;
    pl[c][vertical[c]] = 1 - zeta * zeta;
    pz[vertical[c]] = -2 * zeta * l[c];
  }
  // Mid-side nodes: (node, first, second coordinate) of the bottom layer;
  // the top layer is 9 positions on.
  const int mids[3][3] = {{1, 0, 1}, {3, 1, 2}, {5, 0, 2}};
  for (const auto& m : mids) {
    const int a = m[1], b = m[2];
    pl[a][m[0]] = 2 * l[b] * lo;
    pl[b][m[0]] = 2 * l[a] * lo;
    pz[m[0]] = -2 * l[a] * l[b];
    pl[a][m[0] + 9] = 2 * l[b] * hi;
    pl[b][m[0] + 9] = 2 * l[a] * hi;
    pz[m[0] + 9] = 2 * l[a] * l[b];
  }
  for (int k = 0; k < 15; ++k) {
    // L3 falls by as much as L1 or L2 grows, so its partial derivative is subtracted. The zeta
    // derivative needs no such correction, because the area coordinates don't depend on zeta.
    d1[k] = p1[k] - p3[k];
    d2[k] = p2[k] - p3[k];
    d3[k] = pz[k];
  }
}

void ISOHXD(double dnxi[20], double dnet[20], double dnze[20], double xi, double et, double ze) {
  const double s[3] = {xi, et, ze};
  double* d[3] = {dnxi, dnet, dnze};
  for (int k = 0; k < 20; ++k) {
    const double* c = kHex20Nodes[k];
    int mid = -1;
    for (int a = 0; a < 3; ++a)
      if (c[a] == 0) mid = a;
    for (int a = 0; a < 3; ++a) {
      if (mid < 0) {
        double f = c[a];
        for (int b = 0; b < 3; ++b)
          if (b != a) f *= 1 + s[b] * c[b];
        // Product rule on the corner function: the derivative of the linear bracket merges with
        // that of the axis factor, which doubles the term of axis a and turns -2 into -1. At node
        // 2's own corner the xi derivative is 4 * (2 + 1 + 1 - 1) / 8 = 1.5.
        d[a][k] = f * (2 * s[a] * c[a] + s[(a + 1) % 3] * c[(a + 1) % 3] + s[(a + 2) % 3] * c[(a + 2) % 3] - 1) / 8;
      } else if (a == mid) {
        // Along the node's own edge only 1 - s * s depends on the variable, hence -2 * s times the
        // two remaining linear factors.
        double f = -2 * s[a];
        for (int b = 0; b < 3; ++b)
          if (b != a) f *= 1 + s[b] * c[b];
        d[a][k] = f / 4;
      } else {
        // Across the edge the quadratic term is constant and the factor of axis a leaves its sign
        // c[a], so one linear factor remains to be multiplied in.
        double f = (1 - s[mid] * s[mid]) * c[a];
        for (int b = 0; b < 3; ++b)
          if (b != a && b != mid) f *= 1 + s[b] * c[b];
        d[a][k] = f / 4;
      }
    }
  }
}

// Fills d with three blocks of six, the derivatives by al1, al2 and zet in that order. TPJA30
// reads the blocks at offsets 0, 6 and 12. As al3 is eliminated, nodes 2 and 5 carry the negative
// entries in the first two blocks.
void TPDE30(double d[18], double al1, double al2, double zet, int32_t id, int32_t iwr, int32_t ipsw) {
  const double al3 = 1 - al1 - al2;
  const double lo = (1 - zet) / 2, hi = (1 + zet) / 2;
  const double v[18] = {lo,       0,        -lo,      hi,      0,       -hi,     0,       lo,      -lo,
                        0,        hi,       -hi,      -al1 / 2, -al2 / 2, -al3 / 2, al1 / 2, al2 / 2, al3 / 2};
  for (int k = 0; k < 18; ++k) d[k] = v[k];
  if (ipsw >= 6) {
    put(iwr, " ENTERING SUBROUTINE TPDE30");
    if (ipsw >= 8) ISOPRM(d, 6, 3, iwr);
    put(iwr, " LEAVING SUBROUTINE TPDE30");
  }
  (void)id;
}

// --- Jacobians -----------------------------------------------------------------------------------

void JACI31(double jac[9], double jinv[9], double& detj, const double dnxi[], const double dnet[], const double dnze[],
            const double xg[], const double yg[], const double zg[], int32_t iel, int32_t mek, int32_t iw, int32_t ipsw,
            int32_t& ierr) {
  if (ipsw >= 3) put(iw, "*ENTERING*JACI31  FOR ELEMENT " + fi(iel));
  jacobian(jac, dnxi, dnet, dnze, xg, yg, zg, mek);
  const double det = det3(jac);
  // The caller gets the magnitude, so a mirrored element passes the test below, while TPJA30
  // rejects one. The signed value is kept for the inverse.
  detj = std::fabs(det);
  if (detj < detail::det_tolerance()) {
    // From here the report is printed whatever the print switch says, including the entry line,
    // which may have been suppressed or may already stand above.
    ierr = -1;
    put(iw, "*ENTERING*JACI31  FOR ELEMENT " + fi(iel));
    put(iw, "     NODAL POINT COORDINATES:");
    put(iw, "         NODE         XG         YG         ZG    ");
    for (int32_t k = 0; k < mek; ++k) put(iw, fi(k + 1, 13) + fe(xg[k]) + fe(yg[k]) + fe(zg[k]));
    const char* names[3] = {"TO XI (DNXI):", "TO ETTA (DNET):", "TO ZETA (DNZE):"};
    const double* ds[3] = {dnxi, dnet, dnze};
    for (int a = 0; a < 3; ++a) {
      put(iw, std::string("THE DERIVATIVES OF THE SHAPE FUNCTION WITH RESPECT ") + names[a]);
      for (int32_t k = 0; k < mek; ++k) put(iw, fi(k + 1, 13) + fe(ds[a][k]));
    }
    put(iw, "NUMBER OF NODES (MEK):" + fi(mek) + "  PRINT SWITCH (IPSW):" + fi(ipsw));
    put(iw, " *** ERROR RETURN FROM JACI31 *** - THE DETERMINANT IS NUMERICALLY ZERO");
    put(iw, "     ERROR FLAG=" + fi(ierr));
    put(iw, "     ELEMENT " + fi(iel) + "   IN ERROR");
    put(iw, "     THE DETERMINANT HAS THE VALUE (DETJ):  " + fe(detj));
    put(iw, "*LEAVING*JACI31* FOR ELEMENT:" + fi(iel));
    return;
  }
  inverse3(jac, jinv, det);
  if (ipsw >= 3) put(iw, "*LEAVING*JACI31* FOR ELEMENT:" + fi(iel));
}

// Expects d in the layout of TPDE30. The inverse is formed only for iopt >= 1; otherwise jinv is
// not written. In contrast to JACI31, ierr is reset to 0 on success.
void TPJA30(const double xg[6], const double yg[6], const double zg[6], const double d[18], int32_t iopt, double& det,
            double jinv[9], int32_t id, int32_t iwr, int32_t ipsw, int32_t& ierr) {
  if (ipsw >= 6) put(iwr, " ENTERING SUBROUTINE TPJA30");
  double jac[9];
  jacobian(jac, d, d + 6, d + 12, xg, yg, zg, 6);
  det = det3(jac);
  // Compares the signed determinant, so a negative one fails just like one near zero. The caller
  // still receives its value in det.
  if (det < detail::det_tolerance()) {
    ierr = -1;
    put(iwr, " *** ERROR RETURN FROM TPJA30");
    put(iwr, "     ERROR FLAG = " + fi(ierr));
    put(iwr, "     WITH INPUT PARAMETERS:");
    std::string xs = "     X-COORD   : ", ys = "     Y-COORD   : ", zs = "     Z-COORD   : ";
    for (int k = 0; k < 6; ++k) xs += fe(xg[k]), ys += fe(yg[k]), zs += fe(zg[k]);
    put(iwr, xs);
    put(iwr, ys);
    put(iwr, zs);
    put(iwr, "     DERIVATIVES OF THE SHAPE FUNCTIONS : ");
    ISOPRM(d, 6, 3, iwr);
    put(iwr, "     IOPT      : " + fi(iopt));
    put(iwr, "     ID        : " + fi(id));
    put(iwr, "     IWR       : " + fi(iwr));
    put(iwr, "     IPSW      : " + fi(ipsw));
    return;
  }
  ierr = 0;
  if (iopt >= 1) inverse3(jac, jinv, det);
  if (ipsw >= 6) put(iwr, " LEAVING SUBROUTINE TPJA30");
}

// Reports trouble only through det: there is no error flag and no message. The determinant is
// signed and is compared with exactly zero, not with the tolerance used by the other Jacobian
// routines.
void ISOHXJ(double jinv[9], const double xg[8], const double yg[8], const double zg[8], double xi, double et,
            double ze, double& det, int32_t inv) {
  double d1[8], d2[8], d3[8], jac[9];
  hex8_derivatives(d1, d2, d3, xi, et, ze);
  jacobian(jac, d1, d2, d3, xg, yg, zg, 8);
  // Cleared up front so that a determinant of zero or less returns a zero matrix and not the
  // values of an earlier point. With inv <= 0 jinv is not accessed at all.
  if (inv > 0)
    for (int k = 0; k < 9; ++k) jinv[k] = 0.0;
  det = det3(jac);
  if (det > 0 && inv > 0) inverse3(jac, jinv, det);
}

// --- 4-node tetrahedron ------------------------------------------------------------------------------

void CHLR30(const double xg[4], const double yg[4], const double zg[4], int32_t iel, int32_t iw, int32_t ipsw,
            int32_t& left) {
  if (ipsw >= 6) put(iw, " ENTERING SUBROUTINE CHLR30");
  const double a[3] = {xg[1] - xg[0], yg[1] - yg[0], zg[1] - zg[0]};
  const double b[3] = {xg[2] - xg[0], yg[2] - yg[0], zg[2] - zg[0]};
  const double c[3] = {xg[3] - xg[0], yg[3] - yg[0], zg[3] - zg[0]};
  const double triple =
      (a[1] * b[2] - a[2] * b[1]) * c[0] + (a[2] * b[0] - a[0] * b[2]) * c[1] + (a[0] * b[1] - a[1] * b[0]) * c[2];
  if (std::fabs(triple) < detail::det_tolerance()) {
    left = -1;
    put(iw, " *** ERROR RETURN FROM CHLR30");
    put(iw, "     ERROR FLAG = " + fi(-2));
    put(iw, "     WITH INPUT PARAMETERS:");
    put(iw, "     X-COORD  : " + fe(xg[0]) + fe(xg[1]) + fe(xg[2]) + fe(xg[3]));
    put(iw, "     Y-COORD  : " + fe(yg[0]) + fe(yg[1]) + fe(yg[2]) + fe(yg[3]));
    put(iw, "     Z-COORD  : " + fe(zg[0]) + fe(zg[1]) + fe(zg[2]) + fe(zg[3]));
    put(iw, "     IEL      : " + fi(iel));
    put(iw, "     IW       : " + fi(iw));
    put(iw, "     IPSW     : " + fi(ipsw));
    put(iw, " LEAVING SUBROUTINE CHLR30");
    return;
  }
  left = triple < 0 ? -1 : 0;
  if (ipsw >= 6) put(iw, " LEAVING SUBROUTINE CHLR30");
}

// Inverts the linear mapping of the tetrahedron by volume ratios. Points outside the element are
// accepted and show up as a negative coordinate. When the element is flat, ierr is -2 and rl1 to
// rl4 are not written.
void XHZ04(double& rl1, double& rl2, double& rl3, double& rl4, const double xg[4], const double yg[4],
           const double zg[4], double x, double y, double z, int32_t iel, int32_t iw, int32_t ipsw, int32_t& ierr) {
  if (ipsw >= 6) put(iw, " ENTERING SUBROUTINE XHZ04");
  const double nodes[4][3] = {{xg[0], yg[0], zg[0]}, {xg[1], yg[1], zg[1]}, {xg[2], yg[2], zg[2]},
                              {xg[3], yg[3], zg[3]}};
  const double volume = six_volume(nodes[0], nodes[1], nodes[2], nodes[3]);
  // Must come before the division by volume further down. It also keeps flat elements away from
  // CHLR30, which forms the same product and applies the same tolerance, so left below reflects
  // orientation alone.
  if (std::fabs(volume) < detail::det_tolerance()) {
    ierr = -2;
    put(iw, " *** ERROR RETURN FROM XHZ04");
    put(iw, "     ERROR FLAG = " + fi(ierr));
    xhz04_inputs(iw, x, y, z, xg, yg, zg, iel, ipsw);
    put(iw, " LEAVING SUBROUTINE XHZ04");
    return;
  }
  int32_t left = 0;
  CHLR30(xg, yg, zg, iel, iw, ipsw, left);
  TetOrientation& count = tetOrientation();
  // The state goes from 0 to 1 at the first right-handed element and to 2 once the warning is out.
  // Testing for 0 here keeps later elements from raising it again.
  if (left == 0 && count.right_handed == 0) count.right_handed = 1;
  // L_k: the point in the place of node k, over the element's own volume.
  const double p[3] = {x, y, z};
  double l[4];
  for (int k = 0; k < 4; ++k) {
    // Rebuilt on each pass so that only vertex k is replaced by the point.
    const double* v[4] = {nodes[0], nodes[1], nodes[2], nodes[3]};
    v[k] = p;
    // With the point on node 0 the first ratio is 1, and the others are 0 because two vertices
    // coincide; at the centroid each is 0.25. Numerator and denominator change sign together, so
    // the result holds for either orientation.
    l[k] = six_volume(v[0], v[1], v[2], v[3]) / volume;
  }
  rl1 = l[0], rl2 = l[1], rl3 = l[2], rl4 = l[3];
  ierr = 0;
  if (ipsw >= 6) put(iw, " LEAVING SUBROUTINE XHZ04");
  // Only a warning: the coordinates and ierr = 0 are already set and stay valid. It prints
  // regardless of ipsw, but once per run, because the state moves on to 2.
  if (count.right_handed == 1) {
    put(iw, " LEAVING SUBROUTINE XHZ04");
    xhz04_inputs(iw, x, y, z, xg, yg, zg, iel, ipsw);
    put(iw, " *** WARNING FROM XHZ04 - ABOVE 'GLOBAL' BASIS 4-NODED TETRAHEDRON ELEMENT IS");
    put(iw, "DEFINED RIGHT-HANDED. THE CORRECT IS LEFT-HANDED. THIS");
    put(iw, "MAY BE A PROBLEM. IT MAY BE MORE ELEMENTS AS WELL.");
    count.right_handed = 2;
  }
}

}  // namespace stress
