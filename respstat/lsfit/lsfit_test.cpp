/*
 * Runs the line fit on small point sets whose results can be worked out by hand. A helper gathers
 * the four outputs in one struct, so each test states its points and checks the outcome. The
 * message fixture lets the tests see whether the error text was given, and the degenerate inputs
 * share one parameterised test.
 */
#include "respstat/lsfit/lsfit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tabledb/core/ds_test_support.h"

namespace respstat {
namespace {

using Messages = tabledb::testing_support::DsTest;

// The -9 start values are not expected by any test, so an output left unset shows up as a failure.
struct Fit {
  float a = -9, b = -9, sd = -9;
  int32_t st = -9;
};

Fit fit(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& w, int32_t first,
        int32_t last) {
  Fit f;
  LSFIT(x, y, w, first, last, f.a, f.b, f.sd, f.st);
  return f;
}

TEST_F(Messages, ThreePointsOnALine) {
  const Fit f = fit({0, 1, 2}, {1, 3, 5}, {1, 1, 1}, 1, 3);
  EXPECT_EQ(f.st, 0);
  EXPECT_NEAR(f.a, 2.0f, 1e-5);
  EXPECT_NEAR(f.b, 1.0f, 1e-5);
  // Wider than the other tolerances because the root enlarges rounding: a variance of 1e-6 is
  // already a deviation of 1e-3.
  EXPECT_NEAR(f.sd, 0.0f, 1e-3);
  EXPECT_FALSE(saw("LSFIT"));
}

TEST_F(Messages, ZeroWeightsExcludePoints) {
  const Fit with = fit({0, 1, 2, 3}, {1, 3, 5, 100}, {2, 1, 3, 0}, 1, 4);
  EXPECT_EQ(with.st, 0);
  EXPECT_NEAR(with.a, 2.0f, 1e-5);
  EXPECT_NEAR(with.b, 1.0f, 1e-5);
  // Only the range takes part: the outlier outside it changes nothing.
  const Fit range = fit({7, 0, 1, 2}, {-50, 1, 3, 5}, {1, 1, 1, 1}, 2, 4);
  EXPECT_NEAR(range.a, 2.0f, 1e-5);
}

struct Degenerate {
  const char* what;
  std::vector<float> x, y, w;
  int32_t first, last;
};

class DegenerateFit : public Messages, public ::testing::WithParamInterface<Degenerate> {};

TEST_P(DegenerateFit, NearZeroDivisorGivesStatusOneAndTheMessage) {
  const Degenerate& c = GetParam();
  const Fit f = fit(c.x, c.y, c.w, c.first, c.last);
  EXPECT_EQ(f.st, 1);
  EXPECT_EQ(f.a, 0.0f);
  EXPECT_EQ(f.b, 0.0f);
  EXPECT_TRUE(saw("ERROR FROM S/R LSFIT: FAILURE DUE"));
  EXPECT_TRUE(saw("TO NEAR-ZERO DIVISOR"));
}

// Each case makes the divisor 0: no entries at all, a single x value (6*24 - 12*12), one point
// (1*1 - 1*1), or weights that are all 0.
INSTANTIATE_TEST_SUITE_P(Cases, DegenerateFit,
                         ::testing::Values(Degenerate{"EmptyRange", {1, 2, 3}, {1, 2, 3}, {1, 1, 1}, 3, 2},
                                           Degenerate{"OneAbscissa", {2, 2, 2}, {1, 5, 9}, {1, 2, 3}, 1, 3},
                                           Degenerate{"SinglePoint", {1}, {4}, {1}, 1, 1},
                                           Degenerate{"ZeroWeights", {0, 1}, {0, 1}, {0, 0}, 1, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

// The sums give a divisor of 4*2 - 2*2 = 4 and a variance of (8 - 0 - 4)/4 = 1.
TEST_F(Messages, SpreadOfTheResiduals) {
  // Points 0, 2, 0, 2 around the line y = 1 at x 0, 0, 1, 1: SD 1.
  const Fit f = fit({0, 0, 1, 1}, {0, 2, 0, 2}, {1, 1, 1, 1}, 1, 4);
  EXPECT_EQ(f.st, 0);
  EXPECT_NEAR(f.a, 0.0f, 1e-5);
  EXPECT_NEAR(f.b, 1.0f, 1e-5);
  EXPECT_NEAR(f.sd, 1.0f, 1e-5);
}

}  // namespace
}  // namespace respstat
