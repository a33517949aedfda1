// Extrapolation matrices, corner, surface and hotspot extrapolation of
// six-component records, and the hotspot extrapolation from its read-out
// points.
#include "fatigue/stress/extrapolation/extrapolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "fatigue/stress/records/stress_test_support.h"

namespace stress {
namespace {

using test::kGauss;

// E times the values at the stress points.
std::vector<double> times(const ExtrapolationMatrices& mx, const std::vector<double>& v) {
  // One result per corner, in the order of the rows of E; V must hold at least as many values, in
  // the order of its columns.
  std::vector<double> r(static_cast<std::size_t>(mx.corners), 0.0);
  for (int32_t i = 0; i < mx.corners; ++i)
    for (int32_t j = 0; j < mx.corners; ++j) r[static_cast<std::size_t>(i)] += mx.at(i, j) * v[static_cast<std::size_t>(j)];
  return r;
}

TEST(ExtrapolationMatrices, CornerPointsGiveIdentityAndLayersGiveM) {
  ExtrapolationMatrices mx;
  int32_t st = -1;
  const double corners[2] = {-1, 1}, layers[2] = {-0.5, 0.5};
  // In-plane points at -1 and 1 are already the corners, so E must be the identity, while the
  // layers at -0.5 and 0.5 still need extrapolating.
  KDEXPM(28, 2, 8, 2, 2, 2, corners, corners, layers, 0, mx, st);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(mx.corners, 4);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(mx.at(i, j), i == j ? 1.0 : 0.0);
  // The line through -0.5 and 0.5 is read at -1: the near layer weighs (0.5 + 1) / 1 = 1.5 and the
  // far one -0.5.
  EXPECT_EQ(mx.m[0], 1.5);
  EXPECT_EQ(mx.m[1], -0.5);
  EXPECT_EQ(mx.m[2], -0.5);
  EXPECT_EQ(mx.m[3], 1.5);
  // Hexahedron with points at its corners.
  KDEXPM(21, 3, 8, 2, 2, 2, corners, corners, corners, 0, mx, st);
  ASSERT_EQ(mx.corners, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(mx.at(i, i), 1.0);
  // Gauss points of a quadrilateral.
  const double g[2] = {-kGauss, kGauss};
  KDEXPM(24, 2, 4, 1, 2, 2, g, g, layers, 0, mx, st);
  // Along one direction the weights are (1 + sqrt 3) / 2 = 1.366 and (1 - sqrt 3) / 2 = -0.366.
  // Their squares are 1.866 and 0.134, the two values expected here, and their product is -0.5.
  EXPECT_NEAR(mx.at(0, 0), 1 + std::sqrt(3.0) / 2, 1e-6);
  EXPECT_NEAR(mx.at(0, 3), 1 - std::sqrt(3.0) / 2, 1e-6);
  EXPECT_EQ(mx.at(0, 1), -0.5);  // cleaned to -0.5
  // A prism with a face other than 4 and 5, and a tetrahedron: M = I.
  for (int32_t type : {30, 31, 33}) {
    KDEXPM(type, 3, type == 30 ? 15 : type == 31 ? 10 : 4, 2, 2, 3, g, g, layers, 1, mx, st);
    EXPECT_EQ(mx.m[0], 1.0) << type;
    EXPECT_EQ(mx.m[1], 0.0) << type;
  }
  // The same kind of prism with face 4 does extrapolate, so the face code alone brings in the
  // layers.
  KDEXPM(30, 3, 15, 2, 2, 3, g, g, layers, 4, mx, st);
  EXPECT_EQ(mx.m[0], 1.5);
  // The solid face codes choose the direction of M.
  const double other[2] = {-0.25, 0.25};
  // The three directions have different spacings, so m[0] tells which one was taken: 1.0 for the
  // first (points at the corners), 2.5 for the second (1.25 / 0.5) and 1.5 for the third.
  KDEXPM(20, 3, 20, 2, 2, 2, layers, other, corners, 1, mx, st);
  EXPECT_EQ(mx.m[0], 1.5);
  KDEXPM(20, 3, 20, 2, 2, 2, layers, other, corners, 3, mx, st);
  EXPECT_EQ(mx.m[0], 2.5);
  KDEXPM(21, 3, 8, 2, 2, 2, layers, other, corners, 2, mx, st);
  EXPECT_EQ(mx.m[0], 2.5);
  // For this hexahedron face 5 means the third grid direction; for the shell the thickness is the
  // first.
  EXPECT_EQ(thickness_direction(21, 5), 3);
  EXPECT_EQ(thickness_direction(24, 1), 1);
}

// A linear field at the stress points is reproduced at the corners.
TEST(ExtrapolationMatrices, LinearFieldIsExactForEveryFamily) {
  // The three slopes differ in size or sign, so exchanged or mirrored axes give a wrong corner
  // value.
  auto f = [](double u, double v, double w) { return 3 + 2 * u - v + 0.5 * w; };
  // H is not symmetric about 0, so taking its two lines in the wrong order cannot go unnoticed.
  const double g[2] = {-kGauss, kGauss}, h[2] = {-0.4, 0.7}, layers[2] = {-0.5, 0.5};
  struct Case {
    const char* name;
    std::function<void(ExtrapolationMatrices&, int32_t&)> build;
    // Points follow the columns of E and corners its rows, so the order in both lists matters.
    std::vector<std::array<double, 3>> points, corners;
  };
  std::vector<Case> cases;
  {
    // Captured by reference: the coordinates belong to the test body and still exist when build is
    // called in the loop at the end.
    Case c{"quadrilateral", [&](auto& mx, auto& st) { KDEXPM(24, 2, 4, 1, 2, 2, g, h, layers, 0, mx, st); }, {}, {}};
    for (int k = 0; k < 4; ++k) {
      // Bit 0 of k picks the line along the first coordinate and bit 1 along the second: k = 2 is
      // the point (g[0], h[1]) and the corner (-1, 1).
      c.points.push_back({g[k & 1], h[k >> 1], 0});
      c.corners.push_back({k & 1 ? 1.0 : -1.0, k & 2 ? 1.0 : -1.0, 0});
    }
    cases.push_back(c);
  }
  {
    // p from the second direction, q minus the third; the third point on q = 0.
    const double third[2] = {-0.3, 0.6}, second[2] = {-0.5, 0.5};
    // Captured by value, because THIRD and SECOND end with this block while build runs after it.
    // The third coordinate changes sign: -0.3 becomes q = 0.3 and belongs to the corner at q = 1.
    Case c{"triangle", [=](auto& mx, auto& st) { KDEXPM(26, 2, 6, 2, 2, 2, third, second, layers, 0, mx, st); },
           {{second[0], -third[0], 0}, {second[0], -third[1], 0}, {second[1], 0, 0}},
           {{-1, 1, 0}, {-1, -1, 0}, {1, 0, 0}}};
    cases.push_back(c);
  }
  {
    Case c{"hexahedron", [&](auto& mx, auto& st) { KDEXPM(20, 3, 20, 2, 2, 2, g, h, layers, 0, mx, st); }, {}, {}};
    for (int k = 0; k < 8; ++k) {
      // Bit 2 adds the layer, so the first four points lie on the lower one. For k = 5 the point
      // is (g[1], h[0], layers[1]) and the corner (1, -1, 1).
      c.points.push_back({g[k & 1], h[(k >> 1) & 1], layers[k >> 2]});
      c.corners.push_back({k & 1 ? 1.0 : -1.0, k & 2 ? 1.0 : -1.0, k & 4 ? 1.0 : -1.0});
    }
    cases.push_back(c);
  }
  {
    const double third[2] = {-0.3, 0.6}, second[2] = {-0.5, 0.5};
    Case c{"prism", [=](auto& mx, auto& st) { KDEXPM(32, 3, 6, 2, 2, 2, third, second, layers, 0, mx, st); }, {}, {}};
    const double tp[3][2] = {{second[0], -third[0]}, {second[0], -third[1]}, {second[1], 0}};
    const double tc[3][2] = {{-1, 1}, {-1, -1}, {1, 0}};
    // The layer is the outer loop: points 0 to 2 are the triangle on the first layer and 3 to 5
    // the same triangle on the second.
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 3; ++k) {
        c.points.push_back({tp[k][0], tp[k][1], layers[r]});
        c.corners.push_back({tc[k][0], tc[k][1], r ? 1.0 : -1.0});
      }
    cases.push_back(c);
  }
  {
    // Tetrahedron: the four integration points in volume coordinates.
    const double a = 0.1381966011250105, b = 0.5854101966249685;
    Case c{"tetrahedron", [&](auto& mx, auto& st) { KDEXPM(33, 3, 4, 1, 1, 4, g, g, g, 0, mx, st); }, {}, {}};
    for (int k = 0; k < 4; ++k) {
      std::array<double, 4> l = {a, a, a, a};
      l[static_cast<std::size_t>(k)] = b;
      // The first volume coordinate follows from the other three and is left out. So k = 0 belongs
      // to the corner (0, 0, 0), and k = 2, where l[2] is the large one, to (0, 1, 0).
      c.points.push_back({l[1], l[2], l[3]});
      std::array<double, 3> corner = {0, 0, 0};
      if (k > 0) corner[static_cast<std::size_t>(k - 1)] = 1;
      c.corners.push_back(corner);
    }
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExtrapolationMatrices mx;
    int32_t st = -1;
    c.build(mx, st);
    ASSERT_EQ(st, 0);
    // Must hold before times() runs, which reads one value per column of E.
    ASSERT_EQ(mx.corners, static_cast<int32_t>(c.points.size()));
    std::vector<double> v;
    for (const auto& p : c.points) v.push_back(f(p[0], p[1], p[2]));
    const auto r = times(mx, v);
    for (std::size_t i = 0; i < c.corners.size(); ++i)
      EXPECT_NEAR(r[i], f(c.corners[i][0], c.corners[i][1], c.corners[i][2]), 2e-6) << "corner " << i;
  }
}

TEST(ExtrapolationMatrices, SingleInPlanePointAndSingularGrids) {
  ExtrapolationMatrices mx;
  int32_t st = -1;
  const double one[2] = {0, 0}, layers[2] = {-0.5, 0.5};
  // Two layers with a single point in each: there is nothing to extrapolate in the plane.
  KDEXPM(28, 2, 8, 2, 1, 1, one, one, layers, 0, mx, st);
  EXPECT_EQ(st, 0);
  for (int i = 0; i < 4; ++i) {
    // Each corner takes the value of the one point, so the first column is 1 and the others are 0.
    EXPECT_EQ(mx.at(i, 0), 1.0);
    EXPECT_EQ(mx.at(i, 1), 0.0);
  }
  // Two coinciding grid lines cannot be extrapolated: refused.
  const double same[2] = {0.5, 0.5};
  // Both lines of one direction lie at 0.5, so two pairs of points coincide and the basis matrix
  // has no inverse.
  KDXQUA(same, layers, mx, st);
  EXPECT_NE(st, 0);
  // The triangle falls back to the identity.
  const double p[2] = {0.2, 0.2}, q[3] = {0.1, 0.1, 0};
  // The grid is just as singular here, but the triangle builder reports success, so the matrix has
  // to be looked at as well as the status.
  KDXTRI(p, q, mx, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(mx.at(1, 1), 1.0);
}

// --- Records over a generated file ------------------------------------------------------------
struct ExtrapolationFileTest : test::StressFileTest {
  // Shell element ELEMENT (SCQS28) with a 2 x 2 x 2 grid: layers at ZETA,
  // in-plane points at the Gauss points, coordinate reference REF.
  void shell(int element, int ref, float zeta, int type = 28) {
    // The layers go to the first grid direction, which is the thickness of a shell.
    const float a[2] = {-zeta, zeta}, b[2] = {-kGauss, kGauss};
    iface_gen::addStressPoints(file, 1, element, ref, type, 2, 2, 2, test::grid222(a, b, b));
    // The grid lines carry the same REF as the stress points above; the two belong together
    // through it.
    iface_gen::addGridLines(file, ref, {-zeta, zeta}, {-kGauss, kGauss}, {-kGauss, kGauss});
  }
  // Six-component record of ELEMENT (type word TYPE) with component c of
  // point n = F(coordinates of n) + 10 c.
  static std::vector<float> record(int element, int type, const std::vector<std::array<float, 3>>& at,
                                   const std::function<double(double, double, double)>& f) {
    // The length is not known yet; it is filled in below, 5 + 8 * 6 = 53 for eight points.
    std::vector<float> r = {0, 1, static_cast<float>(element), 1, static_cast<float>(type)};
    for (const auto& p : at)
      for (int c = 0; c < 6; ++c) r.push_back(static_cast<float>(f(p[0], p[1], p[2]) + 10 * c));
    r[0] = static_cast<float>(r.size());
    return r;
  }
  static std::vector<std::array<float, 3>> points222(float zeta, float g) {
    std::vector<std::array<float, 3>> at;
    // The third direction runs fastest, so point n = 4 i + 2 j + k, counted from 0. GIGPNO lists
    // the corners of a 2 x 2 x 2 grid in the same order.
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 2; ++k) at.push_back({k ? g : -g, j ? g : -g, i ? zeta : -zeta});
    return at;
  }
};

double linear(double xi, double eta, double zeta) { return 10 + 2 * xi - 3 * eta + 4 * zeta; }

TEST_F(ExtrapolationFileTest, CornerAndSurfaceExtrapolationOfAShell) {
  build();
  shell(1, 1, 0.5f);
  open();
  const auto rec = record(1, 28, points222(0.5f, kGauss), linear);
  std::vector<float> values(48), point(6);
  int32_t face = 0, st = -1;
  KDEXTR(1, 1, 6, 0, "CORN-PNT", 0, face, 1, rec, values, point, st);
  ASSERT_EQ(st, 0) << out.text();
  for (int n = 0; n < 8; ++n) {
    const double xi = n & 1 ? 1 : -1, eta = n & 2 ? 1 : -1, zeta = n & 4 ? 1 : -1;
    for (int c = 0; c < 6; ++c)
      EXPECT_NEAR(values[static_cast<std::size_t>(6 * n + c)], linear(xi, eta, zeta) + 10 * c, 1e-4) << n << c;
  }
  // Surface points: through the thickness only.
  KDEXTR(2, 1, 6, 0, "SURF-PNT", 0, face, 1, rec, values, point, st);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(values[0], linear(-kGauss, -kGauss, -1), 1e-4);
  // Point 5 lies above point 1 on the second layer, hence word 6 * 4.
  EXPECT_NEAR(values[6 * 4], linear(-kGauss, -kGauss, 1), 1e-4);
  // Stress points and mid-planes: the values as they are.
  for (const char* kind : {"STRS-PNT", "MID-PLAN", "MEMBRANE"}) {
    KDEXTR(1, 1, 6, 0, kind, 0, face, 1, rec, values, point, st);
    // The buffer still held extrapolated values, so equality shows that it was overwritten by the
    // record's own.
    EXPECT_EQ(values[0], rec[5]) << kind;
  }
}

// The set-up is not reused for another element of the same type whose
// stress points lie elsewhere.
TEST_F(ExtrapolationFileTest, EveryElementGetsItsOwnMatrices) {
  build();
  shell(1, 1, 0.5f);
  shell(2, 2, 0.25f);
  open();
  std::vector<float> values(48), point(6);
  int32_t face = 0, st = -1;
  int32_t call = 0;
  // Going back to element 1 also checks that the set-up of element 2 is dropped again.
  for (int element : {1, 2, 1}) {
    const float zeta = element == 1 ? 0.5f : 0.25f;
    const auto rec = record(element, 28, points222(zeta, kGauss), linear);
    // Later calls as for later frequencies: only the element changes.
    KDEXTR(++call, 1, 6, 0, "CORN-PNT", 0, face, 1, rec, values, point, st);
    ASSERT_EQ(st, 0);
    // Expected is 7. With the matrices of element 1, element 2 would reach only zeta = -0.5 and
    // give 9.
    EXPECT_NEAR(values[0], linear(-1, -1, -1), 1e-4) << element;
  }
}

TEST_F(ExtrapolationFileTest, ACornerWithoutAStressPointIsAnError) {
  build();
  const float a[2] = {-0.5f, 0.5f}, b[2] = {-kGauss, kGauss};
  auto grid = test::grid222(a, b, b);
  // A number below 1 marks a grid position without a point.
  grid[7].number = -1;  // the last corner
  iface_gen::addStressPoints(file, 1, 1, 1, 28, 2, 2, 2, grid, {}, 8);
  iface_gen::addGridLines(file, 1, {-0.5f, 0.5f}, {-kGauss, kGauss}, {-kGauss, kGauss});
  open();
  const auto rec = record(1, 28, points222(0.5f, kGauss), linear);
  std::vector<float> values(48, -7.0f), point(6);
  int32_t face = 0, st = 0;
  KDEXTR(1, 1, 6, 0, "CORN-PNT", 0, face, 1, rec, values, point, st);
  EXPECT_NE(st, 0);
  // The step that failed reports first, and KDEXTR then adds its own message, checked next.
  EXPECT_TRUE(said("S/R KDEXCO: ERROR RETURN FROM S/R KDGPNO")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(said("ERROR IN KDEXCO WHEN EXTRAPOLATING STRESSES")) << ::testing::PrintToString(lines);
}

TEST_F(ExtrapolationFileTest, StressPointCountsBeyondTheDataAreRefused) {
  build();
  // A grid of 4 lines in the first direction, and an element type the
  // extrapolation does not know.
  std::vector<iface_gen::StressPoint> grid;
  for (int n = 1; n <= 4; ++n) grid.push_back({n, 0, 0, 0});
  iface_gen::addStressPoints(file, 1, 1, 1, 28, 4, 1, 1, grid);
  iface_gen::addGridLines(file, 1, {-1, -0.5f, 0.5f, 1}, {0}, {0});
  open();
  std::vector<float> rec = {0, 1, 1, 1, 28};
  // Four points of six words: the record covers the grid's four points, so its length is not what
  // is refused.
  for (int i = 0; i < 24; ++i) rec.push_back(1.0f);
  rec[0] = static_cast<float>(rec.size());
  std::vector<float> values(48), point(6);
  int32_t face = 0, st = 0;
  KDEXTR(1, 1, 6, 0, "CORN-PNT", 0, face, 1, rec, values, point, st);
  EXPECT_NE(st, 0);
  EXPECT_TRUE(said("ERROR RETURN FROM S/R KVFDPT"));
  // Type 15 belongs to none of the extrapolated classes, which is found before the grid is read.
  rec[4] = 15;
  KDEXTR(1, 1, 6, 0, "CORN-PNT", 0, face, 1, rec, values, point, st);
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(said("S/R KDEXCO: WRONG ELEMENT TYPE"));
  // The element number is checked before the type's class, so the message changes although the
  // type is still 15.
  rec[2] = 0;
  KDEXTR(1, 1, 6, 0, "CORN-PNT", 0, face, 1, rec, values, point, st);
  EXPECT_TRUE(said("S/R KDECO: ERRONEOUS ELEMENT NUMBER OR TYPE"));
}

TEST_F(ExtrapolationFileTest, TheLastStressPointAlternativeGivesTheMatrices) {
  build();
  shell(1, 1, 0.5f);
  const float a[2] = {-0.25f, 0.25f}, b[2] = {-kGauss, kGauss};
  iface_gen::addStressPoints(file, 2, 1, 2, 28, 2, 2, 2, test::grid222(a, b, b));
  iface_gen::addGridLines(file, 2, {-0.25f, 0.25f}, {-kGauss, kGauss}, {-kGauss, kGauss});
  open();
  ExtrapolationMatrices mx;
  int32_t st = -1;
  KDEXTM(1, 0, 2, 2, 2, mx, st);
  EXPECT_EQ(st, 0);
  // Layers at -0.25 and 0.25 give 1.25 / 0.5 = 2.5; the first alternative would have given 1.5.
  EXPECT_EQ(mx.m[0], 2.5);
  KDEXTM(5, 0, 2, 2, 2, mx, st);  // no card of the element
  EXPECT_EQ(st, 0);
}

// --- Hotspots -------------------------------------------------------------------------------
struct HotspotTest : ExtrapolationFileTest {
  HotspotRecord hot;
  void install() {
    CheckPointTables t;
    t.hotspot_count = [] { return 1; };
    // Reads the fixture's HOT at the time of the call, so a test may change it after install()
    // without installing again.
    t.hotspot = [this](int32_t a, HotspotRecord& h) { return a == 1 ? (h = hot, true) : false; };
    set_check_point_tables(t);
  }
};

TEST_F(HotspotTest, ReadOutPointsExtrapolateLinearly) {
  // The order is the hotspot, its t/2 point and its 3t/2 point.
  hot.coords = {{{0, 0, 0}, {0.5, 0, 0}, {1.5, 0, 0}}};
  install();
  const std::vector<float> a = {10, -4, 2, 0, 1, 3}, b = {6, -2, 1, 1, 1, 0};
  std::vector<float> s(6);
  KDHOTX(1, 6, a, b, s);
  // The hotspot lies half a spacing outside the t/2 point, hence 1.5 and -0.5: the first word is
  // 15 - 3 = 12.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(s[static_cast<std::size_t>(i)], 1.5 * a[static_cast<std::size_t>(i)] - 0.5 * b[static_cast<std::size_t>(i)], 1e-5);
  // Not on a line: plain distances.
  hot.coords = {{{0, 0, 0}, {0, 1, 0}, {3, 1, 0}}};
  KDHOTX(1, 6, a, b, s);
  // The result is b + (a - b) times the distance from hotspot to 3t/2 point over that between the
  // read-out points: 6 + 4 * sqrt(10) / 3.
  EXPECT_NEAR(s[0], 6 + 4 * std::sqrt(10.0) / 3, 1e-4);
  // Coinciding read-out points, or the hotspot at its t/2 point: the t/2 values.
  for (auto c : {std::array<std::array<double, 3>, 3>{{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
                 std::array<std::array<double, 3>, 3>{{{1, 0, 0}, {1, 0, 0}, {3, 0, 0}}}}) {
    hot.coords = c;
    KDHOTX(1, 6, a, b, s);
    EXPECT_EQ(s, a);
  }
  // With the hotspot at its 3t/2 point that distance is 0, which leaves the values of b.
  hot.coords = {{{3, 0, 0}, {1, 0, 0}, {3, 0, 0}}};
  KDHOTX(1, 6, a, b, s);
  EXPECT_EQ(s, b);
  // Complex blocks: real and imaginary words alike.
  hot.coords = {{{0, 0, 0}, {0.5, 0, 0}, {1.5, 0, 0}}};
  std::vector<float> ca(12, 2.0f), cb(12, 1.0f), ch(12);
  int32_t st = -1;
  KDHOXC(1, ca, cb, ch, st);
  EXPECT_EQ(st, 0);
  // 1.5 * 2 - 0.5 * 1 in the last of the 12 words, so the block is handled to its end.
  EXPECT_FLOAT_EQ(ch[11], 2.5f);
}

TEST_F(HotspotTest, HotspotPointInterpolatesTheCornerStresses) {
  test::addBox(model, 1, 101, 1, 0, 2);
  build();
  const float a[2] = {-kGauss, kGauss};
  iface_gen::addStressPoints(file, 1, 1, 1, 21, 2, 2, 2, test::grid222(a, a, a));
  iface_gen::addGridLines(file, 1, {-kGauss, kGauss}, {-kGauss, kGauss}, {-kGauss, kGauss});
  open();
  hot.ref = "CURRENT-SUPERELEMENT";
  hot.element = {" 101", "101", "101"};
  hot.coords = {{{0.5, 0.25, 0.75}, {1.0, 0.5, 0.5}, {1.5, 0.5, 0.5}}};
  install();
  // A value the hotspot record does not have, so the check below proves that KDEXHO has set it.
  stressRunSettings().coord_ref_system = "?";
  const auto rec = record(1, 21, points222(kGauss, kGauss), linear);
  std::vector<float> values(48), point(6);
  int32_t face = 0, st = -1;
  KDEXTR(1, 1, 6, 0, "HOTSPOTS", 1, face, 1, rec, values, point, st);
  ASSERT_EQ(st, 0) << out.text();
  EXPECT_EQ(stressRunSettings().coord_ref_system, "CURRENT-SUPERELEMENT");
  // x = 1 + xi, y = (1 + eta) / 2, z = (1 + zeta) / 2.
  EXPECT_NEAR(point[0], linear(-0.5, -0.5, 0.5), 1e-4);
  EXPECT_NEAR(point[5], linear(-0.5, -0.5, 0.5) + 50, 1e-4);
  // Point 2 at (1, 0.5, 0.5) is the centre of the box, where the field is 10. The key includes the
  // point number, so the weights of point 1 are not reused.
  KDEXTR(1, 1, 6, 0, "HOTSPOTS", 1, face, 2, rec, values, point, st);
  EXPECT_NEAR(point[0], linear(0, 0, 0), 1e-4);
  // An element whose card is missing: reported, no interpolation.
  hot.element = {"999", "999", "999"};
  auto other = rec;
  other[2] = 7;
  // Element 7 gets stress points but no element card, so the corner step succeeds and the failure
  // comes from KDEXHO.
  iface_gen::addStressPoints(file, 1, 7, 1, 21, 2, 2, 2, test::grid222(a, a, a));
  open();
  KDEXTR(1, 1, 6, 0, "HOTSPOTS", 1, face, 1, other, values, point, st);
  EXPECT_NE(st, 0);
  EXPECT_TRUE(said("WARNING FROM GRES73 CALLED BY KDEXHO, Id = 999:")) << ::testing::PrintToString(lines);
  // The point is cleared before the card is read, so nothing is left of the earlier result.
  EXPECT_EQ(point[0], 0.0f);
  // No hotspots at all.
  CheckPointTables none;
  set_check_point_tables(none);
  KDEXTR(1, 1, 6, 0, "HOTSPOTS", 1, face, 1, rec, values, point, st);
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(said("No hotspots exist in data base"));
}

}  // namespace
}  // namespace stress
