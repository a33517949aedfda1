// Solid element geometry: shape functions, mappings, derivatives,
// Jacobians of mirrored and flat elements, and the 4-node tetrahedron.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/mapping/mapping.h"
#include "festore/params/capture_test_support.h"

namespace stress {
namespace {

// Drives five solid elements through one table of function pointers, so that the shape-function
// tests run the same loops over each of them and skip the derivative check where a row has no
// routine for it. The geometry tests use concrete nodes instead: a box with half-widths 2, 3 and 1
// is mapped, mirrored and flattened, and prisms and tetrahedra get similar checks. The routines
// print to kUnit, which the fixture captures, so messages can be tested beside the error flags.
constexpr int32_t kUnit = 42;

// The element coordinates of node K of each solid family, in the layout
// (s1, s2, s3, dependent) that the locator carries.
struct Family {
  const char* name;
  int nodes;
  // These are plain function pointers, so the lambdas in the table cannot capture anything. shape
  // takes s[3] as given, so dependent has to run first whenever s changes.
  void (*shape)(double* n, const double s[4]);
  void (*node)(int k, double s[4]);
  void (*derivs)(double* d1, double* d2, double* d3, const double s[4]);
  void (*dependent)(double s[4]);
};

void dep_none(double s[4]) { s[3] = 0; }
void dep_prism(double s[4]) { s[3] = 1 - s[0] - s[1]; }
void dep_tet(double s[4]) { s[3] = 1 - s[0] - s[1] - s[2]; }

// Prism nodes hold their axial coordinate in column 3, but the shared layout wants it in s[2]; the
// dependent area coordinate goes to s[3]. That is why the prism rows read column 3 and pass s[3]
// before s[2] to the 15-node routines.
const Family kFamilies[] = {
    {"IHEX20", 20, [](double* n, const double s[4]) { shape_hex20(n, s[0], s[1], s[2]); },
     [](int k, double s[4]) { s[0] = kHex20Nodes[k][0], s[1] = kHex20Nodes[k][1], s[2] = kHex20Nodes[k][2]; },
     [](double* a, double* b, double* c, const double s[4]) { ISOHXD(a, b, c, s[0], s[1], s[2]); }, dep_none},
    {"LHEX21", 8, [](double* n, const double s[4]) { shape_hex8(n, s[0], s[1], s[2]); },
     [](int k, double s[4]) { s[0] = kHex8Nodes[k][0], s[1] = kHex8Nodes[k][1], s[2] = kHex8Nodes[k][2]; }, nullptr,
     dep_none},
    {"IPRI30", 15, [](double* n, const double s[4]) { shape_prism15(n, s[0], s[1], s[3], s[2]); },
     [](int k, double s[4]) { s[0] = kPrism15Nodes[k][0], s[1] = kPrism15Nodes[k][1], s[2] = kPrism15Nodes[k][3]; },
     [](double* a, double* b, double* c, const double s[4]) { ISOPRD(a, b, c, s[0], s[1], s[3], s[2]); }, dep_prism},
    {"TPRI32", 6, [](double* n, const double s[4]) { shape_prism6(n, s[0], s[1], s[2]); },
     [](int k, double s[4]) { s[0] = kPrism6Nodes[k][0], s[1] = kPrism6Nodes[k][1], s[2] = kPrism6Nodes[k][3]; },
     [](double* a, double* b, double* c, const double s[4]) {
       double d[18];
       TPDE30(d, s[0], s[1], s[2], 1, kUnit, 0);
       // TPDE30 packs the derivatives as three runs of six, one per coordinate: node 3 has its
       // values in d[2], d[8] and d[14].
       for (int k = 0; k < 6; ++k) a[k] = d[k], b[k] = d[6 + k], c[k] = d[12 + k];
     },
     dep_prism},
    {"ITET31", 10, [](double* n, const double s[4]) { shape_tet10(n, s[0], s[1], s[2], s[3]); },
     [](int k, double s[4]) { s[0] = kTet10Nodes[k][0], s[1] = kTet10Nodes[k][1], s[2] = kTet10Nodes[k][2]; },
     [](double* a, double* b, double* c, const double s[4]) { ISOTED(a, b, c, s[0], s[1], s[2], s[3]); }, dep_tet},
};

std::vector<std::array<double, 4>> samplePoints(const Family& f) {
  // A fixed seed repeats the same points on each run. The range reaches past 1 because the
  // polynomial identities tested also hold outside the element.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-1.3, 1.3);
  std::vector<std::array<double, 4>> p;
  for (int i = 0; i < 20; ++i) {
    std::array<double, 4> s = {u(rng), u(rng), u(rng), 0};
    f.dependent(s.data());
    p.push_back(s);
  }
  return p;
}

TEST(SolidShapeFunctions, PartitionOfUnityAndNodeAtNode) {
  for (const Family& f : kFamilies) {
    for (auto s : samplePoints(f)) {
      double n[20];
      f.shape(n, s.data());
      double sum = 0;
      for (int k = 0; k < f.nodes; ++k) sum += n[k];
      EXPECT_NEAR(sum, 1.0, 1e-12) << f.name;
    }
    for (int k = 0; k < f.nodes; ++k) {
      double s[4] = {0, 0, 0, 0}, n[20];
      f.node(k, s);
      f.dependent(s);
      f.shape(n, s);
      for (int i = 0; i < f.nodes; ++i) EXPECT_EQ(n[i], i == k ? 1.0 : 0.0) << f.name << " node " << k + 1 << " " << i + 1;
    }
  }
}

TEST(SolidShapeFunctions, DerivativesMatchCentralDifferences) {
  const double h = 1e-6;
  for (const Family& f : kFamilies) {
    if (!f.derivs) continue;
    for (auto s : samplePoints(f)) {
      double d[3][20];
      f.derivs(d[0], d[1], d[2], s.data());
      for (int a = 0; a < 3; ++a) {
        auto sp = s, sm = s;
        sp[static_cast<std::size_t>(a)] += h;
        sm[static_cast<std::size_t>(a)] -= h;
        // The dependent coordinate must follow the shift: raising s[0] by h on a prism lowers s[3]
        // by h, and the routines' derivatives include that part. Without these calls the rows
        // whose shape function reads s[3] would disagree.
        f.dependent(sp.data());
        f.dependent(sm.data());
        double np[20], nm[20];
        f.shape(np, sp.data());
        f.shape(nm, sm.data());
        for (int k = 0; k < f.nodes; ++k)
          EXPECT_NEAR(d[a][k], (np[k] - nm[k]) / (2 * h), 2e-7) << f.name << " coordinate " << a << " node " << k + 1;
      }
    }
  }
}

struct SolidGeometry : ::testing::Test {
  festore::test::UnitCapture out{kUnit};
  void SetUp() override { ISOINI(); }
  bool printed(const std::string& s) { return out.text().find(s) != std::string::npos; }
};

// A box of half-widths 2, 3, 1 at the origin, in the node order of each
// hexahedron.
void hexBox(const double (*nodes)[3], int n, double* x, double* y, double* z) {
  // x = 2 s1, y = 3 s2 and z = s3, so the Jacobian is diag(2, 3, 1) at each point, its determinant
  // 6 and its inverse diag(1/2, 1/3, 1).
  for (int k = 0; k < n; ++k) x[k] = 2 * nodes[k][0], y[k] = 3 * nodes[k][1], z[k] = nodes[k][2];
}

TEST_F(SolidGeometry, MappingsReturnTheirNodes) {
  double x[20], y[20], z[20], p[3];
  hexBox(kHex8Nodes, 8, x, y, z);
  XYZ08(p[0], p[1], p[2], x, y, z, 1, 1, -1, 1, kUnit, 0);
  EXPECT_EQ(p[0], x[0]);  // node 1 of LHEX21 at (+1, +1, -1)
  EXPECT_EQ(p[1], y[0]);
  EXPECT_EQ(p[2], z[0]);
  hexBox(kHex20Nodes, 20, x, y, z);
  XYZ20(p[0], p[1], p[2], x, y, z, 1, 1, -1, 1, kUnit, 0);
  EXPECT_EQ(p[0], x[4]);  // node 5 of IHEX20
  EXPECT_EQ(p[1], y[4]);
  for (int k = 0; k < 20; ++k) {
    XYZ20(p[0], p[1], p[2], x, y, z, kHex20Nodes[k][0], kHex20Nodes[k][1], kHex20Nodes[k][2], 1, kUnit, 0);
    EXPECT_EQ(p[0], x[k]);
    EXPECT_EQ(p[1], y[k]);
    EXPECT_EQ(p[2], z[k]);
  }
  // Prisms and tetrahedra on curved node positions.
  double px[15], py[15], pz[15];
  // The added terms in k move the nodes off the regular prism, so the mapping must use the node
  // positions and cannot pass by returning the coordinates it was given.
  for (int k = 0; k < 15; ++k) px[k] = kPrism15Nodes[k][0] + 0.1 * k, py[k] = kPrism15Nodes[k][1], pz[k] = kPrism15Nodes[k][3] + 0.01 * k * k;
  for (int k = 0; k < 15; ++k) {
    XYZ15(p[0], p[1], p[2], px, py, pz, kPrism15Nodes[k][0], kPrism15Nodes[k][1], kPrism15Nodes[k][2],
          kPrism15Nodes[k][3], 1, kUnit, 0);
    EXPECT_EQ(p[0], px[k]);
    EXPECT_EQ(p[2], pz[k]);
  }
  // 99 cannot be the answer, so the check shows that XYZ06 writes the dependent coordinate back: 1
  // - 0.2 - 0.3 = 0.5.
  double l3 = 99;
  XYZ06(p[0], p[1], p[2], px, py, pz, 0.2, 0.3, l3, 0.5, 1, kUnit, 0);
  EXPECT_DOUBLE_EQ(l3, 0.5);
  for (int k = 0; k < 10; ++k) px[k] = kTet10Nodes[k][0] + 0.05 * k, py[k] = kTet10Nodes[k][1], pz[k] = kTet10Nodes[k][2];
  for (int k = 0; k < 10; ++k) {
    XYZ10(p[0], p[1], p[2], px, py, pz, kTet10Nodes[k][0], kTet10Nodes[k][1], kTet10Nodes[k][2], kTet10Nodes[k][3], 1,
          kUnit, 0);
    EXPECT_EQ(p[0], px[k]);
  }
  // XYZ10 uses the dependent coordinate it is given.
  double q[3];
  // The calls differ in the last coordinate alone. A routine that worked it out as 1 - 0.6 would
  // return the same x twice.
  XYZ10(p[0], p[1], p[2], px, py, pz, 0.1, 0.2, 0.3, 0.4, 1, kUnit, 0);
  XYZ10(q[0], q[1], q[2], px, py, pz, 0.1, 0.2, 0.3, 0.0, 1, kUnit, 0);
  EXPECT_NE(p[0], q[0]);
  const double tx[4] = {1, 0, 0, 0}, ty[4] = {0, 1, 0, 0}, tz[4] = {0, 0, 1, 0};
  for (int k = 0; k < 4; ++k) {
    double r[3] = {0, 0, 0};
    const double l[3] = {k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0};
    XYZ04(p[0], p[1], p[2], tx, ty, tz, l[0], l[1], l[2], 1, kUnit, 0);
    r[0] = tx[k], r[1] = ty[k], r[2] = tz[k];
    EXPECT_EQ(p[0], r[0]);
    EXPECT_EQ(p[1], r[1]);
    EXPECT_EQ(p[2], r[2]);
  }
}

// Forms inv times jac with both stored row by row; for square matrices a left inverse is the
// inverse, so one product is enough.
void check_inverse(const double jac[9], const double inv[9]) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += inv[3 * r + k] * jac[3 * k + c];
      EXPECT_NEAR(s, r == c ? 1.0 : 0.0, 1e-13);
    }
}

TEST_F(SolidGeometry, MirroredElements) {
  // IHEX20 with its nodes mirrored in x: JACI31 keeps a positive DETJ and
  // gives the correct inverse.
  double x[20], y[20], z[20], d1[20], d2[20], d3[20], jac[9], inv[9], det = 0;
  hexBox(kHex20Nodes, 20, x, y, z);
  for (double& v : x) v = -v;
  ISOHXD(d1, d2, d3, 0.1, 0.2, 0.3);
  int32_t ierr = 0;
  JACI31(jac, inv, det, d1, d2, d3, x, y, z, 1, 20, kUnit, 0, ierr);
  EXPECT_EQ(ierr, 0);
  // 2 * 3 * 1 = 6: the sign of the mirroring is gone from det but stays in the inverse, where
  // inv[0] is -1/2.
  EXPECT_NEAR(det, 6.0, 1e-12);
  check_inverse(jac, inv);
  EXPECT_NEAR(inv[0], -0.5, 1e-14);
  // A mirrored TPRI32 is refused.
  double px[6], py[6], pz[6], d[18];
  // The same mirroring in x now ends in an error with a negative det, unlike JACI31 above. d can
  // be used again once the mirroring is undone, as it depends on the element coordinates alone.
  for (int k = 0; k < 6; ++k) px[k] = -kPrism6Nodes[k][0], py[k] = kPrism6Nodes[k][1], pz[k] = kPrism6Nodes[k][3];
  TPDE30(d, 0.3, 0.3, 0, 1, kUnit, 0);
  TPJA30(px, py, pz, d, 1, det, inv, 1, kUnit, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_LT(det, 0);
  EXPECT_TRUE(printed(" *** ERROR RETURN FROM TPJA30"));
  for (double& v : px) v = -v;
  TPJA30(px, py, pz, d, 1, det, inv, 1, kUnit, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(det, 1.0, 1e-14);
  // A mirrored LHEX21: negative determinant, all-zero inverse.
  double hx[8], hy[8], hz[8];
  hexBox(kHex8Nodes, 8, hx, hy, hz);
  for (double& v : hz) v = -v;
  double hinv[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  ISOHXJ(hinv, hx, hy, hz, 0.2, 0.1, 0, det, 1);
  EXPECT_NEAR(det, -6.0, 1e-12);
  for (double v : hinv) EXPECT_EQ(v, 0.0);
  for (double& v : hz) v = -v;
  ISOHXJ(hinv, hx, hy, hz, 0.2, 0.1, 0, det, 1);
  EXPECT_NEAR(det, 6.0, 1e-12);
  EXPECT_NEAR(hinv[0], 0.5, 1e-14);
  EXPECT_NEAR(hinv[4], 1.0 / 3.0, 1e-14);
  EXPECT_NEAR(hinv[8], 1.0, 1e-14);
}

TEST_F(SolidGeometry, FlatElements) {
  double x[20], y[20], z[20], d1[20], d2[20], d3[20], jac[9], inv[9], det = 1;
  hexBox(kHex20Nodes, 20, x, y, z);
  // With z = 0 at each node all derivatives of z vanish, so the determinant is 0 at whatever point
  // it is taken.
  for (double& v : z) v = 0;
  ISOHXD(d1, d2, d3, 0, 0, 0);
  int32_t ierr = 0;
  JACI31(jac, inv, det, d1, d2, d3, x, y, z, 17, 20, kUnit, 0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(printed(" *** ERROR RETURN FROM JACI31 *** - THE DETERMINANT IS NUMERICALLY ZERO"));
  EXPECT_TRUE(printed("*LEAVING*JACI31* FOR ELEMENT:"));
  double px[6], py[6], pz[6] = {0, 0, 0, 0, 0, 0}, d[18];
  for (int k = 0; k < 6; ++k) px[k] = kPrism6Nodes[k][0], py[k] = kPrism6Nodes[k][1];
  TPDE30(d, 0.3, 0.3, 0, 1, kUnit, 0);
  TPJA30(px, py, pz, d, 1, det, inv, 1, kUnit, 0, ierr);
  EXPECT_EQ(ierr, -1);
  double hx[8], hy[8], hz[8] = {};
  hexBox(kHex8Nodes, 8, hx, hy, hz);
  for (double& v : hz) v = 0;
  double hinv[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  ISOHXJ(hinv, hx, hy, hz, 0, 0, 0, det, 1);
  EXPECT_EQ(det, 0.0);
  for (double v : hinv) EXPECT_EQ(v, 0.0);
  // All four nodes lie in z = 0, so there is no volume to divide by. The 9s show that XHZ04
  // returns -2 without touching l[0].
  const double tx[4] = {1, 0, 0, 1}, ty[4] = {0, 1, 0, 1}, tz[4] = {0, 0, 0, 0};
  double l[4] = {9, 9, 9, 9};
  XHZ04(l[0], l[1], l[2], l[3], tx, ty, tz, 0.2, 0.2, 0, 1, kUnit, 0, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(l[0], 9.0);
  EXPECT_TRUE(printed(" *** ERROR RETURN FROM XHZ04"));
}

TEST_F(SolidGeometry, TetrahedronVolumeCoordinatesAndTheOneWarning) {
  // Nodes 1 to 3 lie on the axes and node 4 at the origin, so l = (x, y, z, 1 - x - y - z). The
  // point (2, 2, 2) gives (2, 2, 2, -5): XHZ04 does not refuse an outside point.
  const double lx[4] = {1, 0, 0, 0}, ly[4] = {0, 1, 0, 0}, lz[4] = {0, 0, 1, 0};
  double l[4];
  int32_t ierr = 9, left = 0;
  XHZ04(l[0], l[1], l[2], l[3], lx, ly, lz, 2, 2, 2, 1, kUnit, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(l[0], 2, 1e-14);
  EXPECT_NEAR(l[1], 2, 1e-14);
  EXPECT_NEAR(l[2], 2, 1e-14);
  EXPECT_NEAR(l[3], -5, 1e-14);
  CHLR30(lx, ly, lz, 1, kUnit, 0, left);
  EXPECT_EQ(left, -1);
  // Must stay ahead of the right-handed calls, since they print this warning and the captured text
  // is not cleared in between.
  EXPECT_FALSE(printed("WARNING FROM XHZ04"));
  // Right-handed: correct coordinates each time, the warning once.
  const double rx[4] = {0, 1, 0, 0}, ry[4] = {0, 0, 1, 0}, rz[4] = {0, 0, 0, 1};
  for (int call = 0; call < 3; ++call) {
    XHZ04(l[0], l[1], l[2], l[3], rx, ry, rz, 0.1, 0.2, 0.3, 2, kUnit, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(l[0], 0.4, 1e-14);
    EXPECT_NEAR(l[1], 0.1, 1e-14);
    EXPECT_NEAR(l[2], 0.2, 1e-14);
    EXPECT_NEAR(l[3], 0.3, 1e-14);
  }
  CHLR30(rx, ry, rz, 1, kUnit, 0, left);
  EXPECT_EQ(left, 0);
  const std::string text = out.text();
  const std::string warning = " *** WARNING FROM XHZ04 - ABOVE 'GLOBAL' BASIS ";
  const auto at = text.find(warning);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(text.find(warning, at + 1), std::string::npos);
  EXPECT_NE(text.find("DEFINED RIGHT-HANDED. THE CORRECT IS LEFT-HANDED."), std::string::npos);
  // A flat element reported by the orientation test.
  const double fz[4] = {0, 0, 0, 0};
  // A flat element also returns -1, the same as a left-handed one, so only the message tells them
  // apart.
  CHLR30(rx, ry, fz, 1, kUnit, 0, left);
  EXPECT_EQ(left, -1);
  EXPECT_TRUE(printed(" *** ERROR RETURN FROM CHLR30"));
}

}  // namespace
}  // namespace stress
