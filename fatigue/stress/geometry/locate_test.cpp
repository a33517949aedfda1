// The shell and solid locators: the worked location cases, surface codes,
// auxiliary points, failing elements, independence from earlier calls, and
// random points in random well-shaped elements located back.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/mapping/mapping.h"
#include "base/msg/message.h"
#include "festore/params/capture_test_support.h"
#include "ui/core/msgout.h"

namespace stress {
namespace {

constexpr int32_t kUnit = 43;
constexpr double kEps = 1e-6;
// The factor is 0.9 in single precision widened to double, about 0.899999976. Plain 0.9 would
// shift 0.25 / 0.9 by about 7e-9, more than the 1e-9 that expect_near3 allows by default.
const double kAuxFactor = static_cast<double>(0.9f);

// The flags start at 9, a value no equality check below expects, so a flag the locator leaves
// unset makes such a check fail. first takes the coordinates of the input point before any
// clamping; its fourth place takes the dependent area or volume coordinate, such as 0.5 for L1 =
// 0.2 and L2 = 0.3 in a prism.
struct SolidResult {
  double s[3] = {0, 0, 0}, xp[3] = {0, 0, 0}, first[4] = {0, 0, 0, 0};
  int32_t outside = 9, nonconv = 9, ierr = 9;
};

// The vectors run parallel, in the node order of the element type. nodes() counts x alone, so y
// and z need the same length. The solid builders leave t empty, since the solid locator is not
// passed thicknesses.
struct Element {
  int32_t type = 0;
  std::vector<double> x, y, z, t;
  int32_t nodes() const { return static_cast<int32_t>(x.size()); }
};

// GoogleTest constructs a new fixture for each test, so ISOINI runs before each test body. printed
// looks for a substring, so part of a report line is enough for a match.
struct Locator : ::testing::Test {
  festore::test::UnitCapture out{kUnit};
  void SetUp() override { ISOINI(); }
  bool printed(const std::string& s) { return out.text().find(s) != std::string::npos; }

  SolidResult solid(const Element& e, double x, double y, double z, int32_t isurf = 0, double tol = 0.01,
                    std::string_view name = "Id-hot      ") {
    SolidResult r;
    // The results come back in another order than from XHZ230: here first, outside, nonconv, there
    // nonconv, first, outside. Both flags are int32_t, so swapping them would still compile.
    XHZ330(r.s[0], r.s[1], r.s[2], r.xp, isurf, e.x.data(), e.y.data(), e.z.data(), x, y, z, kEps, tol, name, e.type,
           7, e.nodes(), kUnit, 0, r.first, r.outside, r.nonconv, r.ierr);
    return r;
  }
  SolidResult shell(const Element& e, double x, double y, double z, int32_t isurf = 0, double tol = 0.01,
                    std::string_view name = "Id-hot      ") {
    SolidResult r;
    // This call also passes the nodal thicknesses, so e.t must hold one value for each node. The
    // element number 7 is the one the collinear triangle's message is searched for.
    XHZ230(r.s[0], r.s[1], r.s[2], r.xp, isurf, e.x.data(), e.y.data(), e.z.data(), e.t.data(), x, y, z, kEps, tol,
           name, e.type, 7, e.nodes(), kUnit, 0, r.nonconv, r.first, r.outside, r.ierr);
    return r;
  }
};

// Hexahedra of half-widths 2, 3, 1 at the origin.
Element box(int32_t type) {
  Element e;
  e.type = type;
  const int n = type == 20 ? 20 : 8;
  for (int k = 0; k < n; ++k) {
    const double* c = type == 20 ? kHex20Nodes[k] : kHex8Nodes[k];
    // The half-widths make the inverse map explicit: xi = x / 2, eta = y / 3, zeta = z. The point
    // (0.5, 0.3, 0.2) is therefore (0.25, 0.1, 0.2) in both the 8-node and the 20-node box.
    e.x.push_back(2 * c[0]);
    e.y.push_back(3 * c[1]);
    e.z.push_back(c[2]);
  }
  return e;
}

// Right prisms with x = L1, y = L2, z = zeta.
Element prism(int32_t type) {
  Element e;
  e.type = type;
  const int n = type == 30 ? 15 : 6;
  for (int k = 0; k < n; ++k) {
    const double* c = type == 30 ? kPrism15Nodes[k] : kPrism6Nodes[k];
    e.x.push_back(c[0]);
    e.y.push_back(c[1]);
    // The axial coordinate sits at index 3 of a prism table row, not at index 2. With x = L1 and y
    // = L2, a point's first two global coordinates are its area coordinates, and L3 = 1 - x - y.
    e.z.push_back(c[3]);
  }
  return e;
}

// The 10-node tetrahedron with x = L1, y = L2, z = L3.
Element tet10() {
  Element e;
  e.type = 31;
  // The comma operators keep the three insertions in one statement, so the loop needs no braces
  // and the vectors grow together.
  for (const auto& c : kTet10Nodes) e.x.push_back(c[0]), e.y.push_back(c[1]), e.z.push_back(c[2]);
  return e;
}

// The helper reads three values only. The fourth place of SolidResult::first needs a check of its
// own.
void expect_near3(const double* a, double x, double y, double z, double tol = 1e-9) {
  EXPECT_NEAR(a[0], x, tol);
  EXPECT_NEAR(a[1], y, tol);
  EXPECT_NEAR(a[2], z, tol);
}

TEST_F(Locator, HexahedronBoxCases) {
  for (int32_t type : {21, 20}) {
    SCOPED_TRACE(type);
    const Element e = box(type);
    SolidResult r = solid(e, 0.5, 0.3, 0.2);
    EXPECT_EQ(r.ierr, 0);
    expect_near3(r.s, 0.25, 0.1, 0.2);
    expect_near3(r.xp, 0.5, 0.3, 0.2);
    EXPECT_EQ(r.outside, 0);
    EXPECT_EQ(r.nonconv, 0);
    // xi = 2.5 / 2 = 1.25 lies beyond the element, so it is clamped to 1 and the returned point
    // moves to x = 2. The other two coordinates stay as they were found.
    r = solid(e, 2.5, 1, 0.5);
    EXPECT_EQ(r.ierr, 0);
    expect_near3(r.s, 1, 1.0 / 3.0, 0.5);
    expect_near3(r.xp, 2, 1, 0.5);
    EXPECT_EQ(r.outside, -1);
    // The input-point coordinates stay those of the input point.
    EXPECT_NEAR(r.first[0], 1.25, 1e-9);
    EXPECT_NEAR(r.first[1], 1.0 / 3.0, 1e-9);
    // Unclamped, this point is (2, 4/3, 4). All three coordinates exceed 1, so it ends in the
    // corner (1, 1, 1), which is the global point (2, 3, 1).
    r = solid(e, 4, 4, 4);
    expect_near3(r.s, 1, 1, 1);
    expect_near3(r.xp, 2, 3, 1);
    EXPECT_EQ(r.outside, -1);
    // A tolerance of 0.3 accepts xi = 1.25; surface code -2 never moves.
    r = solid(e, 2.5, 1, 0.5, 0, 0.3);
    EXPECT_NEAR(r.s[0], 1.25, 1e-9);
    expect_near3(r.xp, 2.5, 1, 0.5);
    EXPECT_EQ(r.outside, 0);
    r = solid(e, 4, 4, 4, -2, 0.0);
    expect_near3(r.s, 2, 4.0 / 3.0, 4);
    EXPECT_EQ(r.outside, 0);
  }
}

TEST_F(Locator, PrismCases) {
  for (int32_t type : {32, 30}) {
    SCOPED_TRACE(type);
    const Element e = prism(type);
    // L3 = 1 - 0.7 - 0.7 = -0.4, so the point lies beyond the L3 = 0 face and is brought back to
    // (0.5, 0.5) on it, while zeta keeps its 0.2.
    SolidResult r = solid(e, 0.7, 0.7, 0.2);
    EXPECT_EQ(r.ierr, 0);
    expect_near3(r.s, 0.5, 0.5, 0.2);
    EXPECT_EQ(r.outside, -1);
    // Here the area coordinates are inside and zeta = 1.5 is not, so zeta alone is clamped.
    r = solid(e, 0.2, 0.3, 1.5);
    expect_near3(r.s, 0.2, 0.3, 1.0);
    expect_near3(r.xp, 0.2, 0.3, 1.0);
    EXPECT_EQ(r.outside, -1);
    r = solid(e, 0.2, 0.3, 0.4);
    expect_near3(r.s, 0.2, 0.3, 0.4);
    EXPECT_NEAR(r.first[3], 0.5, 1e-9);
    EXPECT_EQ(r.outside, 0);
  }
}

// Unlike hexahedra and prisms, this element hands back outside coordinates unclamped. The first
// point has L1 = -0.1; the second has a fourth coordinate of 1 - 0.6 - 0.6 - 0.2 = -0.4. The
// report carries an error-return line although ierr stays 0.
TEST_F(Locator, TenNodeTetrahedronFoundOutsideSaysOutside) {
  const Element e = tet10();
  for (auto p : {std::array<double, 3>{-0.1, 0.2, 0.3}, std::array<double, 3>{0.6, 0.6, 0.2}}) {
    SolidResult r = solid(e, p[0], p[1], p[2]);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.outside, -1);
    EXPECT_EQ(r.nonconv, 0);
    expect_near3(r.s, p[0], p[1], p[2]);
  }
  EXPECT_TRUE(printed("    THE POINT WITH THESE COORDINATES IS OUTSIDE THE ELEMENT."));
  EXPECT_FALSE(printed("VALUES NOT CONVERGING"));
  EXPECT_TRUE(printed(" *** ERROR RETURN FROM XHZ330 ***"));
  SolidResult r = solid(e, 0.2, 0.3, 0.1);
  expect_near3(r.s, 0.2, 0.3, 0.1);
  EXPECT_EQ(r.outside, 0);
}

TEST_F(Locator, FourNodeTetrahedronInClosedForm) {
  Element e;
  // The corners lie at the unit points of the axes and at the origin, so L1 = x, L2 = y, L3 = z
  // and L4 = 1 - x - y - z. For (0.1, 0.2, 0.3) L4 is 0.4, and for (2, 2, 2) it is -5.
  e.type = 33;
  e.x = {1, 0, 0, 0};
  e.y = {0, 1, 0, 0};
  e.z = {0, 0, 1, 0};
  // Another element located before does not change the result.
  solid(box(21), 2.5, 1, 0.5);
  SolidResult r = solid(e, 0.1, 0.2, 0.3);
  EXPECT_EQ(r.ierr, 0);
  expect_near3(r.s, 0.1, 0.2, 0.3, 1e-15);
  // A tolerance of 0 demands the input point itself, not one recomputed from the coordinates.
  expect_near3(r.xp, 0.1, 0.2, 0.3, 0);
  EXPECT_NEAR(r.first[3], 0.4, 1e-15);
  EXPECT_EQ(r.outside, 0);
  r = solid(e, 2, 2, 2, 3);  // surface codes have no effect
  expect_near3(r.s, 2, 2, 2, 1e-14);
  EXPECT_NEAR(r.first[3], -5, 1e-14);
  EXPECT_EQ(r.outside, -1);
  r = solid(e, 2, 2, 2, -2);
  EXPECT_EQ(r.outside, 0);
}

TEST_F(Locator, SurfaceCodesOfSolids) {
  // Each row gives the element type and surface code, then the global point, then the element
  // coordinates expected after the move onto that surface.
  struct Case {
    int32_t type, code;
    double x, y, z;
    double s1, s2, s3;
  };
  // The same code means different faces in different types: 1 sets zeta = 1 in type 21 but xi = -1
  // in type 20. In prisms the digits combine: 412 sets zeta = -1, L1 = 0 and L2 = 0. The remaining
  // area coordinates are rescaled to sum to 1, so code 1 turns L2 = 0.3, L3 = 0.5 into 0.3 / 0.8 =
  // 0.375. Codes 7 in type 21 and 12 in type 32 leave the point alone.
  const Case cases[] = {
      {21, 1, 0.5, 0.3, 0.2, 0.25, 0.1, 1},      {21, 3, 0.5, 0.3, 0.2, -1, 0.1, 0.2},
      {21, 6, 0.5, 0.3, 0.2, 0.25, 0.1, -1},     {21, 7, 0.5, 0.3, 0.2, 0.25, 0.1, 0.2},
      {20, 1, 0.5, 0.3, 0.2, -1, 0.1, 0.2},      {20, 6, 0.5, 0.3, 0.2, 0.25, 0.1, 1},
      {32, 1, 0.2, 0.3, 0.4, 0, 0.375, 0.4},     {30, 1, 0.2, 0.3, 0.4, 0, 0.375, 0.4},
      {32, 412, 0.2, 0.3, 0.4, 0, 0, -1},        {32, 523, 0.2, 0.3, 0.4, 1, 0, 1},
      {32, 43, 0.2, 0.3, 0.4, 0.4, 0.6, -1},     {32, 5, 0.2, 0.3, 0.4, 0.2, 0.3, 1},
      {32, 12, 0.2, 0.3, 0.4, 0.2, 0.3, 0.4},    {31, 4, 0.2, 0.3, 0.1, 0.2 / 0.6, 0.3 / 0.6, 0.1 / 0.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " code " + std::to_string(c.code));
    const Element e = c.type == 31 ? tet10() : (c.type == 20 || c.type == 21) ? box(c.type) : prism(c.type);
    SolidResult r = solid(e, c.x, c.y, c.z, c.code);
    EXPECT_EQ(r.ierr, 0);
    expect_near3(r.s, c.s1, c.s2, c.s3);
    EXPECT_EQ(r.outside, 0);
    double p[3];
    // For the hexahedra the position is evaluated again from the moved coordinates, which ties s
    // and xp together.
    if (c.type == 21) XYZ08(p[0], p[1], p[2], e.x.data(), e.y.data(), e.z.data(), r.s[0], r.s[1], r.s[2], 1, kUnit, 0);
    else if (c.type == 20) XYZ20(p[0], p[1], p[2], e.x.data(), e.y.data(), e.z.data(), r.s[0], r.s[1], r.s[2], 1, kUnit, 0);
    else p[0] = r.xp[0], p[1] = r.xp[1], p[2] = r.xp[2];
    expect_near3(r.xp, p[0], p[1], p[2]);  // the located point is that of the moved coordinates
  }
}

TEST_F(Locator, AuxiliaryPointRulesOfSolids) {
  const Element h = box(21);
  SolidResult r = solid(h, 0.5, 0.3, 0.2, 0, 0.01, "Id-aux      ");
  EXPECT_EQ(r.ierr, 0);
  // An auxiliary point in a hexahedron has its coordinates divided by the factor, so it moves away
  // from the element centre: xi goes from 0.25 to about 0.278. The box map is linear, so the
  // global point scales alike.
  expect_near3(r.s, 0.25 / kAuxFactor, 0.1 / kAuxFactor, 0.2 / kAuxFactor);
  expect_near3(r.xp, 0.5 / kAuxFactor, 0.3 / kAuxFactor, 0.2 / kAuxFactor);
  EXPECT_EQ(r.outside, 0);
  // In a prism an auxiliary point beyond L3 = 0 is clamped onto that face.
  r = solid(prism(32), 0.6, 0.6, 0.2, 0, 0.01, "Id-aux");
  EXPECT_EQ(r.ierr, 0);
  expect_near3(r.s, 0.5, 0.5, 0.2);
  EXPECT_EQ(r.outside, 0);
}

TEST_F(Locator, FailingSolidJacobians) {
  Element h = box(21);
  // Reversing z turns the element inside out, which makes its Jacobian determinant negative rather
  // than zero. Type 21 rejects this.
  for (double& v : h.z) v = -v;  // mirrored
  SolidResult r = solid(h, 0.5, 0.3, 0.2);
  EXPECT_EQ(r.ierr, -2);
  EXPECT_TRUE(printed("    NOT POSSIBLE TO FIND XI, ET AND ZE. DETERMINANT= ZERO."));
  Element flat = box(21);
  for (double& v : flat.z) v = 0;
  EXPECT_EQ(solid(flat, 0.5, 0.3, 0).ierr, -2);
  Element h20 = box(20);
  // Type 20 accepts a negative determinant. The reversed z puts the global height 0.2 at zeta =
  // -0.2.
  for (double& v : h20.z) v = -v;  // mirrored, located normally
  r = solid(h20, 0.5, 0.3, 0.2);
  EXPECT_EQ(r.ierr, 0);
  expect_near3(r.s, 0.25, 0.1, -0.2);
  // Flattening the element makes the determinant zero, which type 20 does reject. It reports -1,
  // where type 21 reports -2.
  for (double& v : h20.z) v = 0;
  EXPECT_EQ(solid(h20, 0.5, 0.3, 0).ierr, -1);
  Element p30 = prism(30), p32 = prism(32), t31 = tet10();
  for (double& v : p30.z) v = 0;
  for (double& v : t31.z) v = 0;
  EXPECT_EQ(solid(p30, 0.2, 0.2, 0).ierr, -1);
  EXPECT_EQ(solid(t31, 0.2, 0.2, 0).ierr, -1);
  // The point is mirrored together with the prism, so it still lies within the element and the
  // failure comes from the orientation alone.
  for (double& v : p32.x) v = -v;  // mirrored
  EXPECT_EQ(solid(p32, -0.2, 0.2, 0).ierr, -1);
}

TEST_F(Locator, FiftyIterationsWithoutConvergence) {
  // A distorted IHEX20 and a far point on which the iteration oscillates.
  Element e;
  e.type = 20;
  // Keep all the digits: the oscillation belongs to this particular geometry and target point.
  e.x = {-1.0949955771808084, -0.17988930333261643, 1.1052256760392112, 1.1209361357952619, 0.9063829248543247,
         0.15489136378424506, -1.1977309912359591, -0.85680920510051983, -1.2196666341293834, 1.1237324552339727,
         0.9307086259170152, -0.80238121912456117, -0.86585503709974154, 0.26685525837200835, 0.79958477224278979,
         1.1221699492531136, 1.1213316491931467, 0.15574620735989064, -1.1332276569491675, -1.0125264538939529};
  e.y = {-0.79351600391490162, -1.0714218747718125, -1.1312446437872614, -0.24238508891988492, 1.192000754717087,
         1.2274489502314534, 1.0508303885299242, -0.28261750473281749, -0.711862298598398, -0.73837394770435938,
         1.2338125760495988, 0.75718836627798325, -1.1753325233430818, -0.85465724810538413, -0.98294435440349726,
         0.17070532383655629, 1.2406096640022444, 0.74614399194839742, 0.79148378348470005, -0.10591985625040026};
  e.z = {-0.92301473333077511, -0.98589266415921828, -0.84793930141300877, -1.2388069042273178, -0.74521254648249946,
         -0.78751298814340487, -1.0895838640763924, -1.1962229034873539, 0.2592357292185889, 0.1423116243316595,
         0.045592623208376148, -0.22509757786728618, 0.91747556467930014, 0.95660234529680688, 0.76550500841194724,
         1.2154264770577154, 1.1588539377830922, 0.75947709939422503, 0.76595103272280851, 1.118303700667062};
  const SolidResult r = solid(e, -0.89021564741462811, 4.1564467006202257, -0.38487656540593296, 0, 0.0);
  // The error value carries the iteration count, and nonconv marks the failure separately.
  EXPECT_EQ(r.ierr, -50);
  EXPECT_EQ(r.nonconv, -1);
  EXPECT_FALSE(printed("ERROR RETURN FROM XHZ330"));  // silent
  // Outside the one-third range the point counts as outside, moved to x(s).
  int32_t match = 0, st = 0;
  CHCK30(match, r.s[0], r.s[1], r.s[2], 1.0 / 3.0, 20, 1, kUnit, 0, st);
  EXPECT_EQ(r.outside, match == 0 ? -1 : 0);
}

// Flat shells in the plane z = 0, thickness 0.2.
Element quad4() {
  Element e;
  e.type = 24;
  // The corners run counter-clockwise from (-1, -1), so xi = x - 1 and eta = y - 1. Half the
  // thickness is 0.1, so zeta = z / 0.1: the point (1.5, 0.5, 0.05) is (0.5, -0.5, 0.5).
  e.x = {0, 2, 2, 0};
  e.y = {0, 0, 2, 2};
  e.z = {0, 0, 0, 0};
  e.t = {0.2, 0.2, 0.2, 0.2};
  return e;
}

Element tri3(double yc = 2) {
  Element e;
  e.type = 25;
  // The first corner is the origin, so x = 2 L2 and y = yc L3, and L1 is what remains.
  e.x = {0, 2, 0};
  e.y = {0, 0, yc};
  e.z = {0, 0, 0};
  e.t = {0.2, 0.2, 0.2};
  return e;
}

TEST_F(Locator, ShellMidSurfacePointAndPointsAbove) {
  const Element e = quad4();
  SolidResult r = shell(e, 1.5, 0.5, 0);
  EXPECT_EQ(r.ierr, 0);
  expect_near3(r.s, 0.5, -0.5, 0);
  expect_near3(r.xp, 1.5, 0.5, 0, kEps);
  EXPECT_EQ(r.outside, 0);
  EXPECT_EQ(r.nonconv, 0);
  // Two thicknesses above the mid-surface.
  r = shell(e, 1.5, 0.5, 0.4);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.outside, -1);
  // z = 0.4 is four half-thicknesses, so zeta is found as 4 and clamped to 1, the top surface at z
  // = 0.1. first keeps the 4.
  EXPECT_NEAR(r.s[2], 1.0, 1e-12);
  expect_near3(r.xp, 1.5, 0.5, 0.1);
  EXPECT_NEAR(r.first[2], 4.0, 1e-9);
  // Surface code 1: the bottom surface under the point.
  r = shell(e, 1.5, 0.5, 0.05, 1);
  // The face coordinate is compared exactly because the code sets it to the face value; the
  // in-plane pair comes from the location and gets a tolerance.
  EXPECT_EQ(r.s[2], -1.0);
  EXPECT_NEAR(r.s[0], 0.5, 1e-9);
  EXPECT_NEAR(r.s[1], -0.5, 1e-9);
  expect_near3(r.xp, 1.5, 0.5, -0.1);
  EXPECT_EQ(r.outside, 0);
  r = shell(e, 1.5, 0.5, 0.05, 2);
  EXPECT_EQ(r.s[2], 1.0);
  // Surface code -2: unclamped, not outside.
  r = shell(e, 3, 0.5, 0.4, -2);
  expect_near3(r.s, 2, -0.5, 4);
  EXPECT_EQ(r.outside, 0);
}

TEST_F(Locator, FlatTriangleClamp) {
  const Element e = tri3();
  // (L1, L2, L3) = (-0.2, 0.6, 0.6): x = 2 L2, y = 2 L3.
  SolidResult r = shell(e, 1.2, 1.2, 0);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.outside, -1);
  // For a triangle s holds L1, L2 and zeta. L3 is not in s but stands in first[3], here 0.6 before
  // the clamp.
  expect_near3(r.s, 0, 0.5, 0);
  expect_near3(r.xp, 1, 1, 0);
  expect_near3(r.first, -0.2, 0.6, 0);
  EXPECT_NEAR(r.first[3], 0.6, 1e-12);
  // (-0.1, -0.1, 1.2): the corner L3 = 1.
  r = shell(e, -0.2, 2.4, 0.05);
  // The in-plane clamp leaves zeta alone: 0.05 / 0.1 = 0.5 is kept, so the point stays at its
  // height above the corner.
  expect_near3(r.s, 0, 0, 0.5);
  expect_near3(r.xp, 0, 2, 0.05);
  // Inside, on the top surface by code 2.
  // (The face move works in single precision.)
  r = shell(e, 0.5, 0.5, 0.01, 2);
  EXPECT_EQ(r.outside, 0);
  EXPECT_NEAR(r.s[2], 1.0, 1e-7);
  expect_near3(r.xp, 0.5, 0.5, 0.1, 1e-7);
}

TEST_F(Locator, CollinearFlatTriangleTakesTheErrorExit) {
  base::MSGICK(0);
  std::vector<std::string> messages;
  // The observer keeps the lines with code -1 and captures messages by reference, so it must not
  // outlive that vector.
  ui::set_message_line_observer([&](int32_t code, int32_t, std::string_view text) {
    if (code == -1) messages.emplace_back(text);
  });
  Element e = tri3();
  e.y = {0, 0, 0};
  // The three corners now lie on the x axis at 0, 1 and 2, so they span no area.
  e.x = {0, 1, 2};
  SolidResult r = shell(e, 0.5, 0.5, 0, 1);
  // The observer is removed before the ASSERT below, which returns from the test when it fails and
  // would leave the observer holding a dangling reference.
  ui::set_message_line_observer(nullptr);
  EXPECT_NE(r.ierr, 0);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("ERROR MESSAGE FROM KDLOC3:"), std::string::npos);
  EXPECT_NE(messages[1].find("Element      7 does not span a triangle"), std::string::npos);
  EXPECT_TRUE(printed(" *** ERROR RETURN FROM KDX230 ***"));
  // The routine name is left open at its end, so any routine whose name starts with XHZ03 matches.
  EXPECT_TRUE(printed(" *** ERROR RETURN FROM XHZ03"));
}

TEST_F(Locator, AuxiliaryPointInAQuadrilateral) {
  const Element e = quad4();
  SolidResult r = shell(e, 1.5, 0.5, 0.05, 0, 0.01, "Id-aux");
  EXPECT_EQ(r.ierr, 0);
  expect_near3(r.s, 0.5 / kAuxFactor, -0.5 / kAuxFactor, 0.5 / kAuxFactor);
  EXPECT_EQ(r.outside, 0);
  // Scaled beyond 1 + tol it is clamped onto the element.
  r = shell(e, 1.95, 0.5, 0, 0, 0.01, "Id-aux");
  EXPECT_NEAR(r.s[0], 1.0, 1e-9);
  EXPECT_EQ(r.outside, -1);
}

TEST_F(Locator, ShellLocationDoesNotDependOnEarlierCalls) {
  Element e;
  e.type = 28;
  for (int k = 0; k < 8; ++k) {
    e.x.push_back(2 * kQuad8Xi[k]);
    e.y.push_back(kQuad8Eta[k]);
    // The bend in xi makes the normal differ from node to node, which a flat element would not
    // exercise.
    e.z.push_back(0.2 * kQuad8Xi[k] * kQuad8Xi[k]);
    e.t.push_back(0.1);
  }
  const SolidResult alone = shell(e, 0.7, 0.3, 0.05);
  shell(e, 5, 4, 1);  // a far point first
  shell(quad4(), 1.1, 0.4, 0.02);
  const SolidResult again = shell(e, 0.7, 0.3, 0.05);
  for (int k = 0; k < 3; ++k) {
    // The comparison is exact on purpose: any value carried over from the two calls in between
    // could show up in the last bits.
    EXPECT_EQ(alone.s[k], again.s[k]);
    EXPECT_EQ(alone.xp[k], again.xp[k]);
  }
  EXPECT_EQ(alone.ierr, 0);
  EXPECT_EQ(alone.outside, 0);
}

// --- Random points in random well-shaped elements -----------------------------------

struct Affine {
  double a[3][3];
  double b[3];
  void apply(double u, double v, double w, double& x, double& y, double& z) const {
    // Rows of a give global coordinates and columns element coordinates; b is added last as the
    // shift.
    x = a[0][0] * u + a[0][1] * v + a[0][2] * w + b[0];
    y = a[1][0] * u + a[1][1] * v + a[1][2] * w + b[1];
    z = a[2][0] * u + a[2][1] * v + a[2][2] * w + b[2];
  }
};

// A rotation-free stretch with a small shear, positive determinant.
Affine randomAffine(std::mt19937& rng) {
  std::uniform_real_distribution<double> scale(0.5, 3.0), shear(-0.2, 0.2), shift(-10, 10);
  Affine m;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m.a[r][c] = r == c ? 0 : shear(rng);
    m.b[r] = shift(rng);
  }
  // Each diagonal term is at least 0.5 and the two other terms of its row add up to at most 0.4 in
  // magnitude. The matrix is thus strictly diagonally dominant with a positive diagonal, which
  // guarantees a positive determinant.
  for (int r = 0; r < 3; ++r) m.a[r][r] = scale(rng);
  return m;
}

TEST_F(Locator, RandomPointsInSolidsAreLocatedBack) {
  // The seed fixes the generator's sequence, but the standard leaves the distributions' algorithms
  // open, so another standard library can produce other elements.
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> u(-0.95, 0.95), l(0.02, 0.96), wobble(-0.05, 0.05);
  for (int32_t type : {20, 21, 30, 32, 31, 33}) {
    for (int trial = 0; trial < 25; ++trial) {
      SCOPED_TRACE(std::to_string(type) + " trial " + std::to_string(trial));
      const Affine m = randomAffine(rng);
      Element e;
      e.type = type;
      auto add = [&](double p, double q, double r) {
        double x, y, z;
        // The wobble is added in element coordinates before the affine map, so the distortion
        // grows with the element and stays small against its size.
        m.apply(p + wobble(rng), q + wobble(rng), r + wobble(rng), x, y, z);
        e.x.push_back(x), e.y.push_back(y), e.z.push_back(z);
      };
      if (type == 20) for (const auto& c : kHex20Nodes) add(c[0], c[1], c[2]);
      if (type == 21) for (const auto& c : kHex8Nodes) add(c[0], c[1], c[2]);
      if (type == 30) for (const auto& c : kPrism15Nodes) add(c[0], c[1], c[3]);
      if (type == 32) for (const auto& c : kPrism6Nodes) add(c[0], c[1], c[3]);
      if (type == 31) for (const auto& c : kTet10Nodes) add(c[0], c[1], c[2]);
      // The four corners are picked out of the 10-node table as the rows where one coordinate is
      // exactly 1.
      if (type == 33) for (const auto& c : kTet10Nodes) if (c[0] == 1 || c[1] == 1 || c[2] == 1 || c[3] == 1) add(c[0], c[1], c[2]);
      // Element coordinates inside the element.
      double s[4];
      if (type == 20 || type == 21) {
        s[0] = u(rng), s[1] = u(rng), s[2] = u(rng);
      } else {
        // Triples are drawn again until the sum is at most 0.96, which leaves at least 0.04 for
        // the dependent coordinate and keeps the point off that face. For prisms the third value
        // is zeta and does not enter the sum.
        do {
          s[0] = l(rng), s[1] = l(rng), s[2] = type == 30 || type == 32 ? u(rng) : l(rng);
        } while (s[0] + s[1] + (type == 31 || type == 33 ? s[2] : 0.0) > 0.96);
      }
      double p[3];
      const double *x = e.x.data(), *y = e.y.data(), *z = e.z.data();
      double l3 = 0;
      switch (type) {
        case 20: XYZ20(p[0], p[1], p[2], x, y, z, s[0], s[1], s[2], 1, kUnit, 0); break;
        case 21: XYZ08(p[0], p[1], p[2], x, y, z, s[0], s[1], s[2], 1, kUnit, 0); break;
        case 30: XYZ15(p[0], p[1], p[2], x, y, z, s[0], s[1], 1 - s[0] - s[1], s[2], 1, kUnit, 0); break;
        case 32: XYZ06(p[0], p[1], p[2], x, y, z, s[0], s[1], l3, s[2], 1, kUnit, 0); break;
        case 31: XYZ10(p[0], p[1], p[2], x, y, z, s[0], s[1], s[2], 1 - s[0] - s[1] - s[2], 1, kUnit, 0); break;
        default: XYZ04(p[0], p[1], p[2], x, y, z, s[0], s[1], s[2], 1, kUnit, 0); break;
      }
      const SolidResult r = solid(e, p[0], p[1], p[2]);
      // A failed location ends the whole test here, since the comparisons after it would mean
      // nothing; the scoped trace tells the type and the trial.
      ASSERT_EQ(r.ierr, 0);
      EXPECT_EQ(r.outside, 0);
      EXPECT_EQ(r.nonconv, 0);
      expect_near3(r.s, s[0], s[1], s[2], 1e-7);
      expect_near3(r.xp, p[0], p[1], p[2], 1e-6);
    }
  }
}

TEST_F(Locator, RandomPointsInShellsAreLocatedBack) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> u(-0.9, 0.9), l(0.05, 0.9), bend(-0.1, 0.1), thick(0.05, 0.3),
      shift(-5, 5);
  for (int32_t type : {24, 25, 26, 28}) {
    for (int trial = 0; trial < 25; ++trial) {
      SCOPED_TRACE(std::to_string(type) + " trial " + std::to_string(trial));
      Element e;
      e.type = type;
      // The in-plane scales fall between 1.25 and 2.5, so each element stays much wider than its
      // bend and thickness.
      const double sx = 1 + thick(rng) * 5, sy = 1 + thick(rng) * 5, c = bend(rng), t = thick(rng);
      const double ox = shift(rng), oy = shift(rng), oz = shift(rng);
      auto add = [&](double a, double b) {
        // Flat elements stay flat; curved ones get a gentle bend.
        const bool flat = type == 24 || type == 25;
        e.x.push_back(ox + sx * a);
        e.y.push_back(oy + sy * b + 0.1 * a);
        // For the flat types z is linear in a and b, as x and y are, so all corners lie in one
        // plane. The curved types add a quadratic and a product term.
        e.z.push_back(oz + (flat ? 0.2 * a - 0.1 * b : c * a * a + 0.5 * c * b));
        e.t.push_back(t);
      };
      // The even entries of the 8-node tables are the corners, in the order the 4-node routines
      // use.
      if (type == 24) for (int k : {0, 2, 4, 6}) add(kQuad8Xi[k], kQuad8Eta[k]);
      if (type == 28) for (int k = 0; k < 8; ++k) add(kQuad8Xi[k], kQuad8Eta[k]);
      if (type == 26) for (int k = 0; k < 6; ++k) add(kTri6L1[k], kTri6L2[k]);
      if (type == 25) for (int k = 0; k < 3; ++k) add(kTri6L1[k], kTri6L2[k]);
      double s[3];
      if (type == 24 || type == 28) {
        s[0] = u(rng), s[1] = u(rng);
      } else {
        // The limit of 0.9 leaves L3 at least 0.1.
        do s[0] = l(rng), s[1] = l(rng);
        while (s[0] + s[1] > 0.9);
      }
      s[2] = u(rng);
      double p[3];
      int32_t st = 0;
      const double *x = e.x.data(), *y = e.y.data(), *z = e.z.data();
      switch (type) {
        case 24: XYZ204(p[0], p[1], p[2], x, y, z, s[0], s[1], s[2], e.t.data(), 1, kUnit, 0, st); break;
        case 28: XYZ208(p[0], p[1], p[2], x, y, z, s[0], s[1], s[2], e.t.data(), 1, kUnit, 0, st); break;
        case 26: XYZ206(p[0], p[1], p[2], x, y, z, s[0], s[1], s[2], e.t.data(), 1, kUnit, 0, st); break;
        default: {
          // Local copies go into the call, so s keeps the values that are compared later. XHZ03
          // takes one thickness for the whole triangle instead of nodal values.
          double l1 = s[0], l2 = s[1], l3 = 1 - s[0] - s[1], ze = s[2];
          XHZ03(l1, l2, l3, ze, x, y, z, t, p[0], p[1], p[2], 1, true, kUnit, 0, st);
        }
      }
      // The forward evaluation has to succeed first; otherwise p would be no valid target for the
      // locator.
      ASSERT_EQ(st, 0);
      const SolidResult r = shell(e, p[0], p[1], p[2]);
      ASSERT_EQ(r.ierr, 0);
      EXPECT_EQ(r.outside, 0);
      EXPECT_EQ(r.nonconv, 0);
      expect_near3(r.s, s[0], s[1], s[2], 1e-6);
    }
  }
}

}  // namespace
}  // namespace stress
