// Corner weights, the flat-triangle mapping and the dense linear algebra.
#include "fatigue/stress/mapping/mapping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fatigue/stress/geometry/geometry.h"
#include "festore/params/capture_test_support.h"

namespace stress {
namespace {

// The unit number that the mapping routine prints to and that the fixture captures; the two must
// agree for the text checks.
constexpr int32_t kUnit = 44;

// One call of KDCRNW: element type, point in that routine's coordinate layout, expected weights.
struct WeightCase {
  int32_t type;
  double c[4];
  double w[8];
};

TEST(CornerWeights, Cases) {
  const double e = 0.125;
  const WeightCase cases[] = {
      {21, {1, -1, -1, 0}, {0, 1, 0, 0, 0, 0, 0, 0}},
      {20, {1, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 1}},
      {24, {0, 0, 0, 0}, {e, e, e, e, e, e, e, e}},
      {28, {-1, 1, -1, 0}, {0, 0, 1, 0, 0, 0, 0, 0}},
      {26, {0.5, 0.5, 0, 0}, {0.25, 0.25, 0, 0.25, 0.25, 0, 0, 0}},
      {32, {0.2, 0.3, 1, 0.5}, {0, 0, 0, 0.2, 0.3, 0.5, 0, 0}},
      {30, {0.2, 0.3, -1, 0.5}, {0.2, 0.3, 0.5, 0, 0, 0, 0, 0}},
      {31, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4, 0, 0, 0, 0}},
      {33, {3e-6, 1 - 3e-6, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0}},  // snapped
      {27, {0.1, 0.2, 0.3, 0.4}, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Filled with 9 so that the row of the unsupported type 27 shows that the weights are really
    // cleared.
    double w[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    KDCRNW(c.type, c.c, w);
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(w[k], c.w[k], 1e-14) << c.type << " corner " << k + 1;
  }
  // Exact snapping at a corner; the trilinear weights elsewhere.
  double w[8];
  const double at[4] = {1, -1, -1, 0};
  KDCRNW(21, at, w);
  // Compared exactly, since the inverse may leave rounding errors that only the snapping removes.
  EXPECT_EQ(w[1], 1.0);
  EXPECT_EQ(w[0], 0.0);
  const double p[4] = {0.3, -0.6, 0.2, 0};
  KDCRNW(20, p, w);
  for (int k = 0; k < 8; ++k) {
    const double a = k & 1 ? 1 : -1, b = k & 2 ? 1 : -1, c = k & 4 ? 1 : -1;
    // The closed form of the trilinear weights, which the code reaches through a matrix inverse
    // instead. The minus in the second factor comes from eta = -0.6.
    EXPECT_NEAR(w[k], (1 + a * 0.3) * (1 - b * 0.6) * (1 + c * 0.2) / 8, 1e-14) << k;
  }
}

TEST(LinearAlgebra, PivotTiesKeepTheEarlierRow) {
  // The candidates 1 and -1 have equal size, so row 1 must remain the first pivot row.
  double a[4] = {1, -1, 2, 0};  // rows (1, 2) and (-1, 0), column-major
  int32_t index[2] = {0, 0}, st = 9;
  KDLUDC(a, index, 2, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(index[0], 1);
  EXPECT_EQ(index[1], 2);
  double x[2];
  const double b[2] = {5, -1};  // x = (1, 2)
  KDLUSL(a, index, 2, x, b, st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(x[0], 1, 1e-15);
  EXPECT_NEAR(x[1], 2, 1e-15);
  // No pivot can be found in a zero matrix.
  double s[4] = {0, 0, 0, 0};
  KDLUDC(s, index, 2, st);
  EXPECT_EQ(st, -2);
  KDLUDC(s, index, 0, st);
  EXPECT_EQ(st, -1);
  KDLUSL(a, index, 0, x, b, st);
  EXPECT_EQ(st, -1);
}

TEST(LinearAlgebra, InverseAndProduct) {
  // The first column is (0, 2, 1), so the elimination cannot start with row 1.
  const double a[9] = {0, 2, 1, 3, 1, 0, 1, 4, 5};  // needs row exchanges
  double inv[9], work[15], c[9];
  int32_t index[3], st = 9;
  KDMINV(3, a, inv, work, index, st);
  ASSERT_EQ(st, 0);
  KDMMUL(3, 3, 3, a, inv, c);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[r + 3 * k], r == k ? 1.0 : 0.0, 1e-14);
  // The pivot is 2 and the multiplier 0.5, which leaves 2 - 0.5 * 4 = 0 exactly and so the status
  // -2.
  const double sing[4] = {1, 2, 2, 4};
  KDMINV(2, sing, inv, work, index, st);
  EXPECT_EQ(st, -2);
}

// Captures the output unit and runs ISOINI before each test.
struct FlatTriangle : ::testing::Test {
  festore::test::UnitCapture out{kUnit};
  void SetUp() override { ISOINI(); }
};

TEST_F(FlatTriangle, BothDirections) {
  const double x[3] = {0, 2, 0}, y[3] = {0, 0, 2}, z[3] = {1, 1, 1};
  double l1 = 0.2, l2 = 0.3, l3 = 0.5, ze = 0.5, px = 0, py = 0, pz = 0;
  int32_t ierr = 9;
  // The expected point follows by hand: x = 2 * 0.3, y = 2 * 0.5, and z = 1 plus ze * t / 2 = 0.5
  // * 0.2.
  XHZ03(l1, l2, l3, ze, x, y, z, 0.4, px, py, pz, 1, true, kUnit, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(px, 0.6, 1e-14);
  EXPECT_NEAR(py, 1.0, 1e-14);
  EXPECT_NEAR(pz, 1.1, 1e-14);
  double r[4] = {0, 0, 0, 0};
  // Feeds the computed point back and must recover the four coordinates it came from.
  XHZ03(r[0], r[1], r[2], r[3], x, y, z, 0.4, px, py, pz, 1, false, kUnit, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(r[0], 0.2, 1e-14);
  EXPECT_NEAR(r[1], 0.3, 1e-14);
  EXPECT_NEAR(r[2], 0.5, 1e-14);
  EXPECT_NEAR(r[3], 0.5, 1e-14);
}

TEST_F(FlatTriangle, ZeroThicknessFailsBothWays) {
  const double x[3] = {0, 2, 0}, y[3] = {0, 0, 2}, z[3] = {0, 0, 0};
  for (bool flag : {false, true}) {
    // The values 7 and 0.2 must survive the call, as a failed call writes no coordinates in either
    // direction.
    double l1 = 0.2, l2 = 0.3, l3 = 0.5, ze = 0, px = 7, py = 7, pz = 7;
    int32_t ierr = 0;
    XHZ03(l1, l2, l3, ze, x, y, z, 0.0, px, py, pz, 1, flag, kUnit, 0, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(px, 7.0);
    EXPECT_EQ(l1, 0.2);
  }
  const std::string text = out.text();
  // The message appears although the print switch is 0.
  EXPECT_NE(text.find(" *** ERROR RETURN FROM XHZ03"), std::string::npos);
  EXPECT_NE(text.find(" LEAVING SUBROUTINE XHZ03"), std::string::npos);
}

}  // namespace
}  // namespace stress
