#include "numerics/grids/grids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace numerics;

constexpr double kTwoPi = 6.283185307179586;

// ---------------------------------------------------------------------------
// Wave number

TEST(WaveNumber, FiniteDepthExampleConvergesInFiveSteps) {
  float k = 0.0f;
  int32_t it = -1;
  EFWNUM(0.5f, k, 9.81f, 10.0f, 0.0f, it);
  EXPECT_NEAR(k, 0.0527289f, 2e-7f);
  EXPECT_EQ(it, 5);
}

TEST(WaveNumber, SolvesTheDispersionRelation) {
  struct Case {
    float omega, h;
  };
  const Case cases[] = {{0.2f, 50.0f}, {0.5f, 10.0f}, {1.0f, 3.0f}, {0.3f, 200.0f}, {2.0f, 1.0f}, {0.05f, 4000.0f}};
  const float g = 9.81f;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.omega << " " << c.h);
    float k = 0.0f;
    int32_t it = -1;
    EFWNUM(c.omega, k, g, c.h, 1e-6f, it);
    ASSERT_GT(it, 0);
    ASSERT_LE(it, 200);
    const double lhs = static_cast<double>(c.omega) * c.omega;
    const double rhs = g * static_cast<double>(k) * std::tanh(static_cast<double>(k) * c.h);
    EXPECT_NEAR(rhs / lhs, 1.0, 5e-5);
  }
}

TEST(WaveNumber, DeepWaterAndInvalidInput) {
  struct Case {
    float omega, g, h;
    float k;
    int32_t it;
  };
  const float w = 2.0f;
  const Case cases[] = {
      {w, 9.81f, 0.0f, w * w / 9.81f, 0},           // no depth: deep water
      {w, 9.81f, -5.0f, w * w / 9.81f, 0},          //
      {w, 9.81f, 60.0f, w * w / 9.81f, 0},           // k0 h above 20
      {w, 9.81f, 1000.0f, w * w / 9.81f, 0},        //
      {0.0f, 9.81f, 10.0f, 0.0f, 1000},             // omega 0
      {w, 0.0f, 10.0f, 0.0f, 1000},                 // no gravity
      {w, -9.81f, 10.0f, 0.0f, 1000},               //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.omega << " " << c.g << " " << c.h);
    float k = -1.0f;
    int32_t it = -1;
    EFWNUM(c.omega, k, c.g, c.h, 0.0f, it);
    EXPECT_EQ(k, c.k);
    EXPECT_EQ(it, c.it);
  }
}

// ---------------------------------------------------------------------------
// Axis conversions

TEST(AxisConversion, Codes) {
  const float g = 9.81f;
  EXPECT_FLOAT_EQ(EFFCNV(kAxisPeriod, 6.2831855f, 0.0f, g), 1.0f);
  EXPECT_FLOAT_EQ(EFFCNV(kAxisPeriod, 0.5f, 0.0f, g), static_cast<float>(kTwoPi / 0.5));
  // Deep water: L = 2 pi g / omega^2.
  EXPECT_NEAR(EFFCNV(kAxisWaveLength, 0.8f, 0.0f, g), kTwoPi * g / 0.64, 1e-3);
  // Finite depth: L = 2 pi / k with omega^2 = g k tanh(k h).
  const float len = EFFCNV(kAxisWaveLength, 0.5f, 10.0f, g);
  const double k = kTwoPi / len;
  EXPECT_NEAR(g * k * std::tanh(k * 10.0) / 0.25, 1.0, 1e-4);
  for (int32_t code : {0, 1, 4, -1}) EXPECT_EQ(EFFCNV(code, 0.7f, 10.0f, g), 0.7f) << code;
}

TEST(AxisConversion, ReverseConvertsAndReversesTogether) {
  const float g = 9.81f;
  float axis[5] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
  float comp[5] = {1, 2, 3, 4, 5};
  EFAXRV(kAxisPeriod, 0.0f, 5, axis, comp, g);
  const float freq[5] = {2.5f, 2.0f, 1.5f, 1.0f, 0.5f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(axis[i], static_cast<float>(kTwoPi / freq[i])) << i;
    EXPECT_EQ(comp[i], 5.0f - i) << i;
  }
  // Periods rise along the converted axis.
  for (int i = 0; i + 1 < 5; ++i) EXPECT_LT(axis[i], axis[i + 1]);

  float even[4] = {0.5f, 1.0f, 1.5f, 2.0f};
  float comp4[4] = {1, 2, 3, 4};
  EFAXRV(kAxisWaveLength, 0.0f, 4, even, comp4, g);
  EXPECT_NEAR(even[0], kTwoPi * g / 4.0, 1e-3);
  EXPECT_NEAR(even[3], kTwoPi * g / 0.25, 1e-2);
  EXPECT_EQ(comp4[0], 4.0f);
  EXPECT_EQ(comp4[3], 1.0f);

  float same[3] = {0.5f, 1.0f, 1.5f};
  float comp3[3] = {1, 2, 3};
  EFAXRV(kAxisAngularFrequency, 0.0f, 3, same, comp3, g);
  EXPECT_EQ(same[0], 0.5f);
  EXPECT_EQ(comp3[0], 1.0f);
}

// Points at zero (or below zero) frequency have no finite period or wave
// length: they leave the axis and the companions at the same positions;
// against the frequency itself nothing is removed.
TEST(AxisConversion, PointsWithoutAFinitePeriodAreDropped) {
  struct Case {
    int32_t code;
    std::vector<float> axis, kept, companion;
    std::size_t removed;
  } cases[] = {
      {kAxisPeriod, {0.0f, 0.5f, -1.0f, 1.0f}, {0.5f, 1.0f}, {2, 4}, 2},
      {kAxisWaveLength, {0.0f}, {}, {}, 1},
      {kAxisPeriod, {0.5f, 1.0f}, {0.5f, 1.0f}, {1, 2}, 0},
      {kAxisAngularFrequency, {0.0f, 0.5f}, {0.0f, 0.5f}, {1, 2}, 0},
  };
  for (const Case& c : cases) {
    std::vector<float> axis = c.axis, comp(c.axis.size());
    for (std::size_t i = 0; i < comp.size(); ++i) comp[i] = static_cast<float>(i + 1);
    EXPECT_EQ(drop_infinite_abscissas(c.code, axis, {&comp, nullptr}), c.removed) << c.code;
    EXPECT_EQ(axis, c.kept);
    EXPECT_EQ(comp, c.companion);
  }
}

// ---------------------------------------------------------------------------
// Grids and sorts

TEST(LinearGrid, UpperLimitComesFirst) {
  float x[5];
  EFLINS(2.0f, 0.0f, x, 5);
  const float expected[5] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(x[i], expected[i]);
  float two[2];
  EFLINS(-1.0f, 3.0f, two, 2);
  EXPECT_EQ(two[0], 3.0f);
  EXPECT_EQ(two[1], -1.0f);
  float one = -5.0f;
  EFLINS(2.0f, 0.5f, &one, 1);
  EXPECT_EQ(one, 0.5f);
}

TEST(ExchangeSort, DescendingSwapsEqualKeys) {
  // Companions A, B, C as 10, 20, 30.
  float key[3] = {1, 1, 2};
  float a[3] = {10, 20, 30};
  int32_t perm[3];
  EFSRT1(2, 3, key, a, perm);
  EXPECT_EQ(key[0], 2);
  EXPECT_EQ(key[1], 1);
  EXPECT_EQ(key[2], 1);
  EXPECT_EQ(a[0], 30);  // C, B, A (an order-keeping sort gives C, A, B)
  EXPECT_EQ(a[1], 20);
  EXPECT_EQ(a[2], 10);
  EXPECT_EQ(perm[0], 3);
  EXPECT_EQ(perm[1], 2);
  EXPECT_EQ(perm[2], 1);
}

TEST(ExchangeSort, AscendingWithTwoCompanions) {
  float key[3] = {2, 1, 1};
  float a[3] = {10, 20, 30};
  float b[3] = {-1, -2, -3};
  int32_t perm[3];
  EFSRT3(1, 3, key, a, b, perm);
  const float k_exp[3] = {1, 1, 2};
  const float a_exp[3] = {20, 30, 10};  // B, C, A
  const int32_t p_exp[3] = {2, 3, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(key[i], k_exp[i]);
    EXPECT_EQ(a[i], a_exp[i]);
    EXPECT_EQ(b[i], -a_exp[i] / 10);
    EXPECT_EQ(perm[i], p_exp[i]);
  }
  // The permutation maps sorted positions back to the input.
  const float orig[3] = {2, 1, 1};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(key[i], orig[perm[i] - 1]);

  float one = 5;
  float ca = 1;
  int32_t p1 = 0;
  EFSRT1(1, 1, &one, &ca, &p1);
  EXPECT_EQ(p1, 1);
}

TEST(GroupedSort, NearlyEqualKeysAreOrderedByTheSecondKey) {
  float key[3] = {2.0f, 1.00001f, 1.0f};
  float second[3] = {7.0f, 1.0f, 3.0f};
  float a[3] = {100, 200, 300};
  int32_t perm[3];
  EFSRTG(1, 0.001f, 3, key, second, a, perm);
  // After the key sort: keys 1.0, 1.00001, 2.0 with seconds 3, 1, 7; the
  // first two form a group and are ordered by the second key.
  EXPECT_EQ(key[0], 1.0f);
  EXPECT_EQ(key[1], 1.00001f);
  EXPECT_EQ(key[2], 2.0f);
  EXPECT_EQ(second[0], 1.0f);
  EXPECT_EQ(second[1], 3.0f);
  EXPECT_EQ(second[2], 7.0f);
  EXPECT_EQ(a[0], 200);
  EXPECT_EQ(a[1], 300);
  EXPECT_EQ(a[2], 100);
  EXPECT_EQ(perm[0], 2);
  EXPECT_EQ(perm[1], 3);
  EXPECT_EQ(perm[2], 1);
}

TEST(GroupedSort, LastPairNeedsADifferenceBelowTheTolerance) {
  // Differences exactly equal to the tolerance join a group, except for the
  // last pair of the list.
  float key[3] = {1.0f, 1.5f, 2.0f};
  float second[3] = {3.0f, 2.0f, 1.0f};
  float a[3] = {1, 2, 3};
  int32_t perm[3];
  EFSRTG(1, 0.5f, 3, key, second, a, perm);
  EXPECT_EQ(second[0], 2.0f);
  EXPECT_EQ(second[1], 3.0f);
  EXPECT_EQ(second[2], 1.0f);
  EXPECT_EQ(perm[0], 2);
  EXPECT_EQ(perm[1], 1);
  EXPECT_EQ(perm[2], 3);

  // Descending: the group is ordered descending by the second key too.
  float key2[4] = {5.0f, 5.0f, 1.0f, 5.0f};
  float second2[4] = {1.0f, 3.0f, 9.0f, 2.0f};
  float a2[4] = {1, 2, 3, 4};
  int32_t perm2[4];
  EFSRTG(2, 0.001f, 4, key2, second2, a2, perm2);
  EXPECT_EQ(key2[3], 1.0f);
  EXPECT_EQ(second2[0], 3.0f);
  EXPECT_EQ(second2[1], 2.0f);
  EXPECT_EQ(second2[2], 1.0f);
  EXPECT_EQ(second2[3], 9.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a2[i], static_cast<float>(perm2[i]));
}

// ---------------------------------------------------------------------------
// Visual-observation wave model

TEST(PeriodGrid, ZeroSpreadRunsFromEndToEnd) {
  const float tv[3] = {4.0f, 6.0f, 9.0f};
  for (int32_t flag : {1, 0}) {
    SCOPED_TRACE(flag);
    float delta = 0;
    float tz[25], lambda[25];
    EFLNDS(7, 3, flag, 3, 1.0f, 0.0f, 1.0f, 1.0f, 1.2f, 0.8f, tv, delta, tz, lambda);
    EXPECT_NEAR(tz[0], 1.2 * std::pow(4.0, 0.8), 1e-5);
    EXPECT_NEAR(tz[6], 1.2 * std::pow(9.0, 0.8), 1e-4);
    EXPECT_NEAR(delta, std::log(std::pow(9.0 / 4.0, 0.8)) / 6.0, 1e-6);
    for (int i = 0; i + 1 < 7; ++i) EXPECT_NEAR(tz[i + 1] / tz[i], std::exp(delta), 1e-5);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(lambda[i], tz[i] * tz[i] / kTwoPi, 1e-5 * lambda[i]);
  }
  float delta = 0;
  float tz[2], lambda[2];
  EFLNDS(2, 3, 1, 3, 1.0f, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f, tv, delta, tz, lambda);
  EXPECT_FLOAT_EQ(tz[0], 4.0f);
  EXPECT_FLOAT_EQ(tz[1], 9.0f);
  EXPECT_FLOAT_EQ(lambda[1], 2.0f * 81.0f / static_cast<float>(kTwoPi));
}

TEST(PeriodGrid, SpreadAndScale) {
  const float tv[2] = {5.0f, 10.0f};
  const float cov = 0.1f;
  float delta = 0, tz[25], lambda[25];
  EFLNDS(25, 2, 1, 3, 1.0f, cov, 1.0f, 1.0f, 1.0f, 1.0f, tv, delta, tz, lambda);
  const double sigma = std::sqrt(std::log(1.0 + 0.01));
  EXPECT_NEAR(tz[0], 5.0 * std::exp(-3 * sigma), 1e-5);
  EXPECT_NEAR(tz[24], 10.0 * std::exp(3 * sigma), 1e-4);
  EFLNDS(25, 2, 0, 3, 1.0f, cov, 1.0f, 1.0f, 1.0f, 1.0f, tv, delta, tz, lambda);
  EXPECT_NEAR(tz[0], 5.0 * 0.7, 1e-5);
  EXPECT_NEAR(tz[24], 10.0 * 1.3, 1e-4);
  // The scale sqrt(a/b) multiplies the whole grid.
  float tzs[25];
  EFLNDS(25, 2, 0, 3, 9.81f, cov, 1.0f, 100.0f, 1.0f, 1.0f, tv, delta, tzs, lambda);
  for (int i = 0; i < 25; ++i) EXPECT_NEAR(tzs[i] / tz[i], std::sqrt(100.0 / 9.81), 1e-5);
}

TEST(ConditionalPeriods, RowsSumToOneForBothDistributions) {
  const float tv[2] = {5.0f, 10.0f};
  for (int32_t flag : {1, 0}) {
    SCOPED_TRACE(flag);
    float delta = 0, tz[25], lambda[25];
    EFLNDS(25, 2, flag, 3, 1.0f, 0.1f, 1.0f, 1.0f, 1.0f, 1.0f, tv, delta, tz, lambda);
    std::vector<float> p(25 * 25, -1.0f);
    EFWHST(tz, delta, 25, tv, 2, 1.0f, 1.0f, 0.1f, 1.0f, flag, 1.0f, -1.0f, p.data());
    for (int j = 0; j < 2; ++j) {
      double sum = 0.0;
      for (int i = 0; i < 25; ++i) sum += p[j + 25 * i];
      EXPECT_NEAR(sum, 1.0, 0.003) << "row " << j;
    }
    EXPECT_EQ(p[2], -1.0f);  // rows beyond ntv are not touched
  }
}

TEST(ConditionalPeriods, MedianGridPointHoldsTheLargestLogNormalEntry) {
  const float tv[1] = {5.0f};
  float delta = 0, tz[25], lambda[25];
  EFLNDS(25, 1, 1, 3, 1.0f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f, tv, delta, tz, lambda);
  ASSERT_NEAR(tz[12], 5.0f, 1e-4f);
  std::vector<float> p(25 * 25, 0.0f);
  EFWHST(tz, delta, 25, tv, 1, 1.0f, 1.0f, 0.2f, 1.0f, 1, 1.0f, 1e-5f, p.data());
  const double sigma = std::sqrt(std::log(1.04));
  const double e = std::exp(delta / 2.0);
  const double w = (e - 1.0 / e) / std::sqrt(kTwoPi);
  EXPECT_NEAR(p[25 * 12], w / sigma, 1e-5);
  for (int i = 0; i < 25; ++i) {
    if (i == 12) continue;
    EXPECT_LT(p[25 * i], p[25 * 12]) << i;
  }
  // The normal distribution: density times cell width.
  EFWHST(tz, delta, 25, tv, 1, 1.0f, 1.0f, 0.2f, 1.0f, 0, 1.0f, 1e-5f, p.data());
  for (int i = 0; i < 25; i += 6) {
    const double q = tz[i] / 5.0;
    const double density = std::exp(-0.5 * std::pow((tz[i] - 5.0) / (0.2 * 5.0), 2)) / (0.2 * 5.0 * std::sqrt(kTwoPi));
    EXPECT_NEAR(p[25 * i], density * tz[i] * (e - 1.0 / e), 1e-6) << i << " q=" << q;
  }
}

TEST(ConditionalPeriods, ScaleIsUndoneAndThresholdEntriesOfLaterRowsCleared) {
  const float tv[3] = {5.0f, 8.0f, 10.0f};
  float delta = 0, tz[25], lambda[25];
  EFLNDS(25, 3, 1, 3, 1.0f, 0.1f, 1.0f, 1.0f, 1.0f, 1.0f, tv, delta, tz, lambda);
  std::vector<float> plain(625, 0.0f);
  EFWHST(tz, delta, 25, tv, 3, 1.0f, 1.0f, 0.1f, 1.0f, 1, 1.0f, -1.0f, plain.data());

  // A grid scaled by sqrt(a/b) with u = b, v = a gives the same matrix.
  float delta_s = 0, tzs[25];
  EFLNDS(25, 3, 1, 3, 9.81f, 0.1f, 1.0f, 50.0f, 1.0f, 1.0f, tv, delta_s, tzs, lambda);
  std::vector<float> scaled(625, 0.0f);
  EFWHST(tzs, delta_s, 25, tv, 3, 1.0f, 1.0f, 0.1f, 9.81f, 1, 50.0f, -1.0f, scaled.data());
  for (int k = 0; k < 625; ++k) EXPECT_NEAR(scaled[k], plain[k], 2e-5) << k;

  // An entry equal to the threshold is cleared in rows 2 and 3, kept in row 1.
  const float value_row2 = plain[1 + 25 * 7];
  std::vector<float> p(625, 0.0f);
  EFWHST(tz, delta, 25, tv, 3, 1.0f, 1.0f, 0.1f, 1.0f, 1, 1.0f, value_row2, p.data());
  EXPECT_EQ(p[1 + 25 * 7], 0.0f);
  int cleared = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 25; ++i) {
      const float before = plain[j + 25 * i];
      const float after = p[j + 25 * i];
      if (after != before) {
        ++cleared;
        EXPECT_GT(j, 0);
        EXPECT_EQ(after, 0.0f);
        EXPECT_LE(std::fabs(before - value_row2), 1.2e-7f);
      }
    }
  }
  EXPECT_GE(cleared, 1);
}

}  // namespace
