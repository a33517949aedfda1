// Element-geometry constants and the shell geometry: shape functions,
// positions through the thickness, axes, the thick-shell Jacobian and the
// inside test.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fatigue/stress/geometry/geometry.h"
#include "festore/params/capture_test_support.h"
#include "festore/params/params.h"

namespace stress {
namespace {

// Print unit handed to the routines under test; the fixture captures it so that their messages can
// be checked.
constexpr int32_t kUnit = 41;

TEST(ElementGeometryConstants, ZerosUntilFilledThenTheTable) {
  // Holds only while nothing in the process has filled the table, so this test has to run ahead of
  // the ShellGeometry tests, whose SetUp calls ISOINI.
  EXPECT_EQ(ISOCON(1), 0.0);
  ISOINI();
  EXPECT_EQ(ISOCON(1), 3.141592653589793);
  EXPECT_EQ(ISOCON(13), 1.0 / 3.0);
  EXPECT_EQ(ISOCON(33), 1e-6);
  EXPECT_EQ(ISOCON(42), 100.0);
  // Stored as written, not at the rule's full precision.
  EXPECT_EQ(ISOCON(45), 0.585410196625);
  EXPECT_EQ(ISOCON(46), 0.138196601125);
  EXPECT_EQ(ISOCON(68), -0.5625);
  EXPECT_EQ(ISOCON(85), 5.0 / 48.0);
  EXPECT_EQ(ISOCON(91), 0.1323941527885062);
  // Indices count from 1, and a number just outside the table gives 0 instead of a neighbouring
  // value.
  EXPECT_EQ(ISOCON(0), 0.0);
  EXPECT_EQ(ISOCON(92), 0.0);
  // A second fill must leave the values as they were, since the fixture fills the table before
  // each of its tests.
  ISOINI();
  EXPECT_EQ(ISOCON(68), -0.5625);
}

// A few points inside and outside the element ranges.
std::vector<std::pair<double, double>> samplePoints() {
  // The fixed seed repeats the same points from run to run, but the distribution may give other
  // numbers with another standard library. The tests therefore check properties that hold at any
  // point, not stored results.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1.5, 1.5);
  std::vector<std::pair<double, double>> p;
  for (int i = 0; i < 20; ++i) p.emplace_back(u(rng), u(rng));
  return p;
}

TEST(ShellShapeFunctions, PartitionOfUnityEverywhere) {
  // The sums are polynomial identities, so they hold outside the element too. The derivatives must
  // add up to zero because the functions add up to the constant 1. For the triangle the same pair
  // serves as L1 and L2.
  for (auto [a, b] : samplePoints()) {
    double s4 = 0, s8 = 0;
    for (int i = 1; i <= 4; ++i) s4 += ISOQ4C(a, b, i);
    for (int i = 1; i <= 8; ++i) s8 += ISOQ8C(a, b, i);
    EXPECT_NEAR(s4, 1.0, 1e-13);
    EXPECT_NEAR(s8, 1.0, 1e-13);
    double d1[8], d2[8], n[8];
    ISOQ8S(d1, d2, n, a, b, kQuad8Xi, kQuad8Eta);
    double s = 0, sd1 = 0, sd2 = 0;
    for (int i = 0; i < 8; ++i) s += n[i], sd1 += d1[i], sd2 += d2[i];
    EXPECT_NEAR(s, 1.0, 1e-13);
    EXPECT_NEAR(sd1, 0.0, 1e-13);
    EXPECT_NEAR(sd2, 0.0, 1e-13);
    double t1[6], t2[6], tn[6];
    ISOL3S(t1, t2, tn, a, b);
    s = sd1 = sd2 = 0;
    for (int i = 0; i < 6; ++i) s += tn[i], sd1 += t1[i], sd2 += t2[i];
    EXPECT_NEAR(s, 1.0, 1e-13);
    EXPECT_NEAR(sd1, 0.0, 1e-13);
    EXPECT_NEAR(sd2, 0.0, 1e-13);
  }
}

TEST(ShellShapeFunctions, EachNodeFunctionIsOneAtItsNode) {
  // ISOQ4C and ISOQ8C number their nodes from (1,1) through (-1,1), (-1,-1) and (1,-1), with the
  // mid-side nodes after the corners. This differs from the corner order used in inverse_jacobian,
  // which starts at (-1,-1).
  const double c4[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  const double c8[8][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  for (int k = 0; k < 4; ++k)
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(ISOQ4C(c4[k][0], c4[k][1], i), i == k + 1 ? 1.0 : 0.0) << k << i;
  // Exact comparison works because the node coordinates are 0 and 1 in size, so no rounding enters
  // the products.
  for (int k = 0; k < 8; ++k)
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(ISOQ8C(c8[k][0], c8[k][1], i), i == k + 1 ? 1.0 : 0.0) << k << i;
  for (int k = 0; k < 8; ++k) {
    double d1[8], d2[8], n[8];
    ISOQ8S(d1, d2, n, kQuad8Xi[k], kQuad8Eta[k], kQuad8Xi, kQuad8Eta);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(n[i], i == k ? 1.0 : 0.0) << k << i;
  }
  for (int k = 0; k < 6; ++k) {
    double d1[6], d2[6], n[6];
    ISOL3S(d1, d2, n, kTri6L1[k], kTri6L2[k]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(n[i], i == k ? 1.0 : 0.0) << k << i;
  }
  // Node numbers outside 1 to 4 or 1 to 8 must give 0.
  EXPECT_EQ(ISOQ4C(0.3, 0.2, 5), 0.0);
  EXPECT_EQ(ISOQ4C(0.3, 0.2, 0), 0.0);
  EXPECT_EQ(ISOQ8C(0.3, 0.2, 0), 0.0);
  EXPECT_EQ(ISOQ8C(0.3, 0.2, 9), 0.0);
}

TEST(ShellShapeFunctions, DerivativesMatchCentralDifferences) {
  // The central difference errs by the order of h squared, and rounding adds about 1e-16 / 1e-6 =
  // 1e-10, so both stay far below the limit of 1e-7.
  const double h = 1e-6;
  for (auto [a, b] : samplePoints()) {
    double d1[8], d2[8], n[8], np[8], nm[8], dd[8];
    ISOQ8S(d1, d2, n, a, b, kQuad8Xi, kQuad8Eta);
    // dd takes both derivative outputs at the shifted points; only the function values are used
    // there.
    ISOQ8S(dd, dd, np, a + h, b, kQuad8Xi, kQuad8Eta);
    ISOQ8S(dd, dd, nm, a - h, b, kQuad8Xi, kQuad8Eta);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(d1[i], (np[i] - nm[i]) / (2 * h), 1e-7) << i;
    ISOQ8S(dd, dd, np, a, b + h, kQuad8Xi, kQuad8Eta);
    ISOQ8S(dd, dd, nm, a, b - h, kQuad8Xi, kQuad8Eta);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(d2[i], (np[i] - nm[i]) / (2 * h), 1e-7) << i;
    double t1[6], t2[6], tn[6], tp[6], tm[6], td[6];
    ISOL3S(t1, t2, tn, a, b);
    ISOL3S(td, td, tp, a + h, b);
    ISOL3S(td, td, tm, a - h, b);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(t1[i], (tp[i] - tm[i]) / (2 * h), 1e-7) << i;
    ISOL3S(td, td, tp, a, b + h);
    ISOL3S(td, td, tm, a, b - h);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(t2[i], (tp[i] - tm[i]) / (2 * h), 1e-7) << i;
  }
}

// GoogleTest builds a new fixture for each test, so the captured text starts afresh every time.
struct ShellGeometry : ::testing::Test {
  festore::test::UnitCapture out{kUnit};
  void SetUp() override { ISOINI(); }
};

TEST_F(ShellGeometry, FourNodeThicknessFollowsTheNormalOfTheFirstThreeNodes) {
  // Node 4 lies out of the plane of nodes 1, 2, 3 (z = 0).
  const double x[4] = {0, 2, 2, 0}, y[4] = {0, 0, 2, 2}, z[4] = {0, 0, 0, 0.4}, t[4] = {0.2, 0.2, 0.6, 0.6};
  for (double zeta : {-1.0, 1.0}) {
    double px = 0, py = 0, pz = 0, mx = 0, my = 0, mz = 0;
    // The nonzero start value shows that XYZ204 clears the status itself.
    int32_t st = 5;
    XYZ204(px, py, pz, x, y, z, 0.5, -0.5, zeta, t, 1, kUnit, 0, st);
    EXPECT_EQ(st, 0);
    // The same point at zeta = 0 is the reference, so the difference is the offset through the
    // thickness alone. The node weights 0.1875, 0.5625, 0.1875 and 0.0625 give 0.2 * 0.75 + 0.6 *
    // 0.25 = 0.3, half of which is 0.15. A normal tilted by the lifted node 4 would show up in x
    // and y.
    XYZ204(mx, my, mz, x, y, z, 0.5, -0.5, 0.0, t, 1, kUnit, 0, st);
    // The bilinear thickness at (0.5, -0.5) is 0.3; the normal is +z.
    EXPECT_NEAR(px, mx, 1e-14);
    EXPECT_NEAR(py, my, 1e-14);
    EXPECT_NEAR(pz - mz, zeta * 0.15, 1e-14);
  }
}

TEST_F(ShellGeometry, PlanarEightNodeElementReducesToTheFlatCase) {
  double x[8], y[8], z[8], t[8];
  for (int k = 0; k < 8; ++k) {
    // A flat element in the plane x + y + z = 1, skewed.
    const double a = kQuad8Xi[k], b = kQuad8Eta[k];
    // All eight nodes come from one linear map, which puts the mid-side nodes halfway between
    // their corners, so the quadratic mapping has to reproduce that map exactly.
    x[k] = 1.5 * a + 0.3 * b;
    y[k] = 0.2 * a + b;
    z[k] = 1 - x[k] - y[k];
    t[k] = 0.3;
  }
  const double normal[3] = {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)};
  double p[3], m[3];
  int32_t st = 0;
  XYZ208(m[0], m[1], m[2], x, y, z, 0.3, -0.7, 0.0, t, 1, kUnit, 0, st);
  ASSERT_EQ(st, 0);
  XYZ208(p[0], p[1], p[2], x, y, z, 0.3, -0.7, 1.0, t, 1, kUnit, 0, st);
  ASSERT_EQ(st, 0);
  // Mid-surface point of the linear mapping, moved by t/2 along the normal
  // (the sign follows the node order).
  EXPECT_NEAR(m[0], 1.5 * 0.3 + 0.3 * -0.7, 1e-13);
  EXPECT_NEAR(m[1], 0.2 * 0.3 - 0.7, 1e-13);
  const double d = (p[0] - m[0]) * normal[0] + (p[1] - m[1]) * normal[1] + (p[2] - m[2]) * normal[2];
  EXPECT_NEAR(std::fabs(d), 0.15, 1e-13);
  // The normal has three equal components, so half the thickness, 0.15, splits into about 0.0866
  // along each global axis.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(std::fabs(p[c] - m[c]), 0.15 / std::sqrt(3.0), 1e-13);
}

TEST_F(ShellGeometry, CurvedMappingsReturnTheirNodes) {
  // A curved 6-node triangle and 8-node quadrilateral: at zeta = 0 node k
  // maps onto node k.
  const double x6[6] = {0, 2, 0, 1, 1, 0}, y6[6] = {0, 0, 2, 0, 1, 1}, z6[6] = {0, 0, 0, 0.2, 0.3, 0.1};
  const double t6[6] = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
  for (int k = 0; k < 6; ++k) {
    double p[3];
    int32_t st = 0;
    XYZ206(p[0], p[1], p[2], x6, y6, z6, kTri6L1[k], kTri6L2[k], 0.0, t6, 1, kUnit, 0, st);
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(p[0], x6[k], 1e-14);
    EXPECT_NEAR(p[1], y6[k], 1e-14);
    EXPECT_NEAR(p[2], z6[k], 1e-14);
  }
  double x8[8], y8[8], z8[8], t8[8];
  for (int k = 0; k < 8; ++k) {
    x8[k] = kQuad8Xi[k];
    y8[k] = kQuad8Eta[k];
    // Raises the nodes at xi = -1 and 1 by 0.1 and leaves those at xi = 0 at zero height, which
    // bends the element along xi.
    z8[k] = 0.1 * x8[k] * x8[k];
    t8[k] = 0.05;
  }
  for (int k = 0; k < 8; ++k) {
    double p[3];
    int32_t st = 0;
    XYZ208(p[0], p[1], p[2], x8, y8, z8, kQuad8Xi[k], kQuad8Eta[k], 0.0, t8, 1, kUnit, 0, st);
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(p[0], x8[k], 1e-14);
    EXPECT_NEAR(p[2], z8[k], 1e-14);
  }
}

TEST_F(ShellGeometry, BadShapesOfThreeNodes) {
  std::vector<std::string> shape;
  // The writer holds a reference to the local vector, so it has to be taken out again at the end
  // of the test, before shape is destroyed.
  set_shape_line_writer([&](std::string_view l) { shape.emplace_back(l); });
  Axes t = {};
  int32_t st = 0;
  // Nodes 1 and 2 coincide at (1, 0, 0), so there is no direction from one to the other for the
  // X-axis.
  const double same[3] = {1, 1, 2}, y0[3] = {0, 0, 1}, z0[3] = {0, 0, 0};
  DIRC30(t, same, y0, z0, kUnit, st);
  EXPECT_EQ(st, -3);
  ASSERT_EQ(shape.size(), 3u);
  EXPECT_EQ(shape[1], "               Local X-axis cannot be defined ");
  shape.clear();
  // The nodes (0,0,0), (1,1,1) and (2,2,2) are distinct but on one line: X exists, while the cross
  // product for Z is zero.
  const double line[3] = {0, 1, 2};
  DIRC30(t, line, line, line, kUnit, st);
  EXPECT_EQ(st, -3);
  ASSERT_EQ(shape.size(), 3u);
  EXPECT_EQ(shape[1], "               Local Z-axis cannot be defined ");
  EXPECT_NE(out.text().find(" *** ERROR RETURN FROM DIRC30 "), std::string::npos);
  const double gx[3] = {0, 1, 0}, gy[3] = {0, 0, 1}, gz[3] = {0, 0, 0};
  // st still holds -3 from the call before, so the 0 shows that DIRC30 resets it on success.
  DIRC30(t, gx, gy, gz, kUnit, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t[0][0], 1.0);
  EXPECT_EQ(t[1][1], 1.0);
  EXPECT_EQ(t[2][2], 1.0);
  set_shape_line_writer(nullptr);
}

TEST_F(ShellGeometry, CollapsedSurfaceHasNoNormal) {
  // All nodes on one line.
  double x[8], y[8], z[8], d1[8], d2[8], n[8], v[8][3][3] = {};
  for (int k = 0; k < 8; ++k) x[k] = k, y[k] = 2.0 * k, z[k] = 0;
  // The functions are taken at array index 2, which is node number 3 in the RCOS30 call and v[2]
  // in the result. With y = 2x at every node the two surface tangents are parallel and their cross
  // product is zero.
  ISOQ8S(d1, d2, n, kQuad8Xi[2], kQuad8Eta[2], kQuad8Xi, kQuad8Eta);
  int32_t st = 0;
  RCOS30(x, y, z, d1, d2, n, v, 9, 3, 8, 0, kUnit, 0, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(v[2][2][2], 0.0);
  EXPECT_NE(out.text().find(" *** ERROR RETURN FROM RCOS30 ***"), std::string::npos);
}

TEST(ShellAxes, GlobalAxisRuleFallsBack) {
  // The nine values are the x, y and z axes one after the other; only z is given, in the last
  // three, and LNCS30 fills in the rest.
  double t[9] = {0, 0, 0, 0, 0, 0, 1, 0, 0};
  int32_t flag = 0;
  LNCS30(t, 1, flag);  // z along X: rule 1 fails, rule 2 holds
  EXPECT_EQ(flag, 3);
  EXPECT_NEAR(t[3], 0.0, 1e-15);  // y = z x Y = (0, 0, 1)
  EXPECT_NEAR(t[5], 1.0, 1e-15);
  EXPECT_NEAR(t[1], 1.0, 1e-15);  // x = (0, 1, 0)
  // A flag of 7 that comes back as 7 shows that it is written only when the routine has to fall
  // back from rule 1.
  flag = 7;
  LNCS30(t, 2, flag);
  EXPECT_EQ(flag, 7);
  flag = 0;
  LNCS30(t, 0, flag);
  EXPECT_EQ(flag, 3);
  flag = 5;
  // With z along Z the first rule gives y = z x X = (0, 1, 0), which is the 1 expected in u[4].
  double u[9] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
  LNCS30(u, -1, flag);  // rule 1 holds for z along Z
  EXPECT_EQ(flag, 5);
  EXPECT_NEAR(u[4], 1.0, 1e-15);
}

TEST_F(ShellGeometry, ZeroThicknessMakesTheJacobianSingular) {
  const double x[4] = {0, 1, 1, 0}, y[4] = {0, 0, 1, 1}, z[4] = {0, 0, 0, 0}, t[4] = {0, 0, 0, 0};
  double n[4], d1[4], d2[4];
  for (int i = 0; i < 4; ++i) {
    // Same corner order as in inverse_jacobian; the shape functions are taken at xi = 0.1, eta =
    // 0.2.
    const double a = i == 1 || i == 2 ? 1 : -1, b = i >= 2 ? 1 : -1;
    n[i] = (1 + a * 0.1) * (1 + b * 0.2) / 4;
    d1[i] = a * (1 + b * 0.2) / 4;
    d2[i] = b * (1 + a * 0.1) / 4;
  }
  double v[4][3][3] = {};
  for (auto& node : v) node[2][2] = 1.0;
  // The nines and the det of 1 are marks: they tell a value that was written from one that was
  // left alone.
  double j[3][3], jinv[3][3] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}, det = 1;
  int32_t st = 0;
  JACO30(j, jinv, det, d1, d2, n, x, y, z, t, v, 0.0, 3, 4, kUnit, 0, st);
  EXPECT_EQ(st, -3);
  EXPECT_EQ(det, 0.0);
  EXPECT_EQ(jinv[0][0], 9.0);  // not written
  const double t2[4] = {0.2, 0.2, 0.2, 0.2};
  st = 0;
  JACO30(j, jinv, det, d1, d2, n, x, y, z, t2, v, 0.5, 3, 4, kUnit, 0, st);
  EXPECT_EQ(st, 0);
  // Half the side in each direction times half the thickness: 0.5 * 0.5 * 0.1 = 0.025. With
  // parallel normals and constant thickness zeta has no effect on it.
  EXPECT_NEAR(det, 0.5 * 0.5 * 0.1, 1e-15);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // Multiplying the inverse by the matrix checks all nine entries without a second inversion
      // routine.
      double s = 0;
      for (int k = 0; k < 3; ++k) s += jinv[r][k] * j[k][c];
      EXPECT_NEAR(s, r == c ? 1.0 : 0.0, 1e-13);
    }
}

// One row of the table for CHCK30: the inputs, then the expected outputs, where match is -1 for
// inside and 0 for outside.
struct InsideCase {
  int32_t type;
  double xi, eta, zeta, tol;
  int32_t match, status;
};

TEST_F(ShellGeometry, InsideTestTable) {
  // The tolerance scales with the length of the range. A coordinate from -1 to 1 gets twice tol,
  // so with 0.1 type 24 accepts 1.2 and refuses 1.21; an area coordinate from 0 to 1 gets tol
  // once, so type 26 accepts -0.1 and refuses -0.11. The last row has a type that CHCK30 does not
  // know.
  const InsideCase cases[] = {
      {24, 1.2, 0, 0, 0.1, -1, 0},     {24, 1.21, 0, 0, 0.1, 0, 0},    {24, 0, -1.2, 1.2, 0.1, -1, 0},
      {26, -0.1, 0, 0, 0.1, -1, 0},    {26, 0.56, 0.55, 0, 0.1, 0, 0}, {26, -0.11, 0, 0, 0.1, 0, 0},
      {26, 0.5, 0.5, 1.2, 0.1, -1, 0}, {20, 1, 1, 1, 0, -1, 0},        {21, 1.000001, 0, 0, 0, 0, 0},
      {31, 0.4, 0.3, 0.3, 0, -1, 0},   {33, 0.4, 0.3, 0.31, 0, 0, 0},  {33, -0.05, 0.3, 0.3, 0.05, -1, 0},
      {15, 1.1, 0.1, -0.1, 0.05, -1, 0}, {15, 0, 0.11, 0, 0.05, 0, 0}, {32, 0.2, 0.2, -1.05, 0.05, -1, 0},
      {27, 0, 0, 0, 0.1, 0, -1},
  };
  for (const auto& c : cases) {
    // Starting both at 9 shows that they are written in every case, also for the unknown type.
    int32_t match = 9, st = 9;
    CHCK30(match, c.xi, c.eta, c.zeta, c.tol, c.type, 1, kUnit, 0, st);
    EXPECT_EQ(match, c.match) << c.type << " " << c.xi << " " << c.eta << " " << c.zeta;
    EXPECT_EQ(st, c.status) << c.type;
  }
  EXPECT_NE(out.text().find(" *** ERROR RETURN FROM CHCK30 ***"), std::string::npos);
}

TEST_F(ShellGeometry, MatrixPrintersLayColumnsInBlocks) {
  double a[14];
  for (int k = 0; k < 14; ++k) a[k] = k + 0.5;
  ISOPRM(a, 2, 7, kUnit);
  auto lines = out.lines();
  // Two blocks: 6 columns, then 1.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[2].substr(0, 5), "    1");
  EXPECT_EQ(lines[2].size(), 5u + 6 * 21);
  EXPECT_NE(lines[2].find("0.5000000000000"), std::string::npos);
  EXPECT_EQ(lines[7].size(), 5u + 21);
  // The numbered print goes to the store's print unit, 9 columns a block.
  festore::dhsParameters().IW = kUnit;
  ISOPRN(a, 1, 14, 3);
  lines = out.lines();
  // The capture keeps the 8 lines from before, so the new print starts at index 8. It has one
  // title line and two blocks of three lines, for 9 and then 5 columns.
  ASSERT_EQ(lines.size(), 8u + 7);
  EXPECT_EQ(lines[8], "    MATRIX NUMBER       3");
  EXPECT_EQ(lines[9], "0");
  EXPECT_EQ(lines[11].substr(0, 9), "     1   ");
  EXPECT_EQ(lines[11].size(), 9u + 9 * 13);
  EXPECT_EQ(lines[12], "0");
}

}  // namespace
}  // namespace stress
