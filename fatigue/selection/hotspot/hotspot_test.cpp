// The superelement transformation (identity without a card, elements near
// zero made zero, the inverse, the singular case) and the vector routines.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "fatigue/selection/hotspot/hotspot.h"
#include "fatigue/selection/selection_test_support.h"

namespace {

using selection::KDPLIN;

TEST(SelectionVectors, MatrixTimesVectorAndProjection) {
  std::array<double, 16> id{};
  // Steps of 5 hit the diagonal, elements 0, 5, 10 and 15 of the 4 x 4 matrix.
  for (std::size_t i = 0; i < 4; ++i) id[i * 5] = 1.0;
  std::array<double, 4> x{1, 2, 3, 1}, y{};
  selection::KDMXVC(4, id, x, y);
  EXPECT_EQ(y, x);
  const std::array<double, 3> a{0, 0, 0}, b{2, 0, 0};
  // For (1, 3, 0) the sums q = 2 and s = 4 give t = 0.5, the foot (1, 0, 0) and the distance 3.
  // The point (-2, 0, 0) lies before a, and t = -1 shows that the foot is not held to the segment.
  const struct {
    std::array<double, 3> p;
    double t, d;
  } cases[] = {{{1, 0, 0}, 0.5, 0.0}, {{-2, 0, 0}, -1.0, 0.0}, {{1, 3, 0}, 0.5, 3.0}};
  for (const auto& c : cases) {
    std::array<double, 3> f{};
    double d = -1, t = -1;
    KDPLIN(c.p, a, b, 3, f, d, t);
    EXPECT_DOUBLE_EQ(t, c.t);
    EXPECT_DOUBLE_EQ(d, c.d);
  }
  // With both ends at a the line has no direction and the foot falls back to a; the presets 9 and
  // 1 expose an output left unwritten.
  std::array<double, 3> f{9, 9, 9};
  double d = 0, t = 1;
  KDPLIN(std::array<double, 3>{3, 4, 0}, a, a, 3, f, d, t);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(f, a);
  EXPECT_DOUBLE_EQ(d, 5.0);
}

class SelectionTransformation : public selection::test::SelectionModel {};

TEST_F(SelectionTransformation, RotationWithTinyElementsAndItsInverse) {
  model();
  // 90 degrees about z, then a translation (0, 0, 5); column by column.
  const std::array<float, 18> card{18, 1, 6.1e-17f, 1, 0, 0, -1, -6.1e-17f, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
  std::array<float, 16> t{}, tinv{};
  int32_t st = -1;
  selection::transformation_from_card(card, t, tinv, st);
  ASSERT_EQ(st, 0);
  // Exact equality holds because 6.1e-17 is below the 1e-10 limit and becomes 0. The card's first
  // two words are skipped, so its third is t[0].
  EXPECT_EQ(t[0], 0.0f);
  EXPECT_EQ(t[5], 0.0f);
  // TINV maps (0, 1, 5) (the image of (1, 0, 0)) back to (1, 0, 0).
  const float p[4] = {0, 1, 5, 1};
  float back[4] = {0, 0, 0, 0};
  // The matrix is stored by columns; swapping i and j would apply the transpose.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) back[i] += tinv[static_cast<std::size_t>(i + 4 * j)] * p[j];
  EXPECT_NEAR(back[0], 1.0f, 1e-6f);
  EXPECT_NEAR(back[1], 0.0f, 1e-6f);
  EXPECT_NEAR(back[2], 0.0f, 1e-6f);
  // A singular card: the message and the status.
  const std::array<float, 18> zero{18, 1};
  lines.clear();
  selection::transformation_from_card(zero, t, tinv, st);
  EXPECT_NE(st, 0);
  EXPECT_TRUE(saw("ERROR IN S/R KDCTRN WHEN INVERTING TRANSFORMATION MATRIX"));
}

TEST_F(SelectionTransformation, FileWithoutCardGivesTheIdentity) {
  model();
  std::array<double, 16> t{}, tinv{};
  // Off the diagonal the 7s would survive if the identity were not written in full.
  t.fill(7.0);
  int32_t st = -1;
  selection::KDCTRN(t, tinv, st);
  EXPECT_EQ(st, 0);
  for (std::size_t k = 0; k < 16; ++k) {
    EXPECT_EQ(t[k], k % 5 == 0 ? 1.0 : 0.0) << k;
    EXPECT_EQ(tinv[k], k % 5 == 0 ? 1.0 : 0.0) << k;
  }
}

}  // namespace
