// The engine's pure building blocks: response kinds, short- and long-term
// distributions with their checks and fits, curve tables, parametric sea
// states, Weibull damage and point motion, against the cases of their
// definitions and analytic oracles.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "numerics/libframe/libframe.h"
#include "numerics/special/special.h"
#include "respstat/stats/stats.h"
#include "tabledb/core/ds_test_support.h"

namespace respstat {
namespace {

// Message lines are caught by the table-database fixture's observer.
using Messages = tabledb::testing_support::DsTest;

// Within a kind the name decides between code and factor: FX1 and HEAVE get the force and
// translation codes, MX4 and ROLL the moment and rotation codes, whose factor holds one more
// length.
TEST(ResponseKind, CodesAndFactorsByKindAndName) {
  // The width c = 65 / 6.5 = 10 is not an argument of RSKIND, so the force cases also pin the
  // ratio 6.5 that it must apply to the length. A force factor is then 1 / (1025 * 10 * 65) = 1 /
  // 666250, a moment factor that divided by 65 again.
  const float rho = 1025.0f, g = 9.81f, l = 65.0f, c = l / 6.5f;
  struct Case {
    const char* name;
    const char* kind;
    int32_t code;
    float factor;
  };
  const Case cases[] = {
      {"FX1", "EXCITATION-FORCE", 6, 1.0f / (rho * c * l)},
      {"MX4", "EXCITATION-FORCE", 7, 1.0f / (rho * c * l * l)},
      {"SF3", "SECTIONAL-FORCE", 6, 1.0f / (rho * c * l)},
      {"SF6", "SECTIONAL-FORCE", 7, 1.0f / (rho * c * l * l)},
      {"HEAVE", "RIGID-MOTION", 1, 1.0f},
      {"SURGE", "RIGID-MOTION", 1, 1.0f},
      {"ROLL", "RIGID-MOTION", 2, l},
      {"GR1", "GENERAL-RESPONSE", 3, l},
      {"D1", "RES-VAR-DISP", 1, 1.0f},
      {"V1", "RES-VAR-VELOCITY", 4, std::sqrt(l / g)},
      {"A1", "RES-VAR-ACCEL", 5, l / g},
      {"X1", "RES-VAR-OTHER", 3, l},
      {"P1", "PANEL-PRESSURE", 8, 1.0f},
      {"E1", "SEA-SURFACE-ELEV", 9, 1.0f},
      {"Q1", "DRIFT-FORCE", -7, -3.0f},  // unknown kinds leave both
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.kind) + " " + k.name);
    // Start values no known kind yields. They are set again for each case, so the unknown kind in
    // the last row can be seen to leave both outputs alone.
    int32_t code = -7;
    float f = -3.0f;
    // The kind is passed with four trailing blanks, as a fixed-width field would hold it; the
    // lookup must not depend on the padding.
    RSKIND(k.name, std::string(k.kind) + "    ", rho, g, l, code, f);
    EXPECT_EQ(code, k.code);
    EXPECT_FLOAT_EQ(f, k.factor);
  }
}

// CDFSTD reports bad input through its value: each rejected input has its own negative code from
// -1 to -5, which no probability can equal, and writes a message as well.
TEST_F(Messages, ShortTermExceedanceCases) {
  const float tiny = numerics::SMCONS(1);
  // Model 1 reads only p[0], the scale. Model 2 reads p[0] as the scale and p[1] as the threshold
  // p*. A null message means that the call must write nothing.
  struct Case {
    float x;
    float p[3];
    int32_t model;
    float want;
    const char* message;
  };
  // Worked rows: x = 1 with scale 2 gives (1/2)^2 = 0.25 in the exponent of model 1; x = 3 with
  // scale 2 and threshold 1 gives (3 - 1) / 2 = 1 in model 2. At or below the threshold the
  // probability is 1, as for x = 0 with p* = 0.5.
  const Case cases[] = {
      {0.0f, {1.0f, 0, 0}, 1, 1.0f, nullptr},
      {0.0f, {1.0f, 0.5f, 0}, 2, 1.0f, nullptr},
      {10.0f, {1.0f, 0, 0}, 1, 0.0f, nullptr},            // e = 100 > 85
      {1.0f, {2.0f, 0, 0}, 1, std::exp(-0.25f), nullptr},  // Rayleigh exp(-(x/s)^2)
      {3.0f, {2.0f, 1.0f, 0}, 2, std::exp(-1.0f), nullptr},  // exp(-(x - p*)/s)
      {1.0f, {2.0f, 1.0f, 0}, 2, 1.0f, nullptr},             // at p*
      {-1.0f, {1.0f, 0, 0}, 1, -1.0f, "ERROR INPUT TO S/R CDFSTD, X ="},
      {1.0f, {0.0f, 0, 0}, 1, -2.0f, "ERROR INPUT TO S/R CDFSTD, PARSTD(1) ="},
      {1.0f, {0.0f, 0, 0}, 2, -3.0f, "ERROR INPUT TO S/R CDFSTD, PSCALE ="},
      {1.0f, {1.0f, -1.0f, 0}, 2, -4.0f, "ERROR INPUT TO S/R CDFSTD, PSTAR ="},
      {1.0f, {1.0f, 0, 0}, 3, -5.0f, "UNKNOWN DISTRIBUTION IN S/R CDFSTD"},
      {tiny * 0.5f, {1.0f, 0, 0}, 1, 1.0f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Without this a message written for an earlier case could satisfy this case's check, or break
    // the check for silence.
    lines.clear();
    EXPECT_FLOAT_EQ(CDFSTD(c.x, c.p, c.model), c.want);
    if (c.message) {
      EXPECT_TRUE(saw(c.message)) << c.message;
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

// INIRSP derives a set of equally spaced levels from the largest response in one column of the
// short-term store. The calls build on each other: the store is empty at first and is then filled
// by hand.
TEST_F(Messages, LevelsFromTheShortTermStore) {
  ShortTermStore& s = shortTermStore();
  // The store is reached through a shared accessor, so entries left by another test would raise
  // the maximum found here.
  s.clear();
  const float c[1] = {0.5f};
  // Filled with -1 so that a level of 0 proves the call wrote it.
  std::vector<float> lv(10, -1.0f);
  int32_t st = 9;
  // An all-zero column: Rayleigh levels 0, slamming levels p*.
  INIRSP(0, 0, 1, 1, 10, 9.81f, 12.0f, 100.0f, 1.0f, 0.2f, c, lv, st);
  EXPECT_EQ(st, 0);
  for (float v : lv) EXPECT_FLOAT_EQ(v, 0.0f);
  INIRSP(1, 0, 1, 2, 10, 9.81f, 12.0f, 100.0f, 1.0f, 0.2f, c, lv, st);
  // In numbers 2 * 0.5 * 0.04 * 100 * 9.81 = 39.24. With no responses stored nothing lies above
  // the threshold, so all ten levels coincide with it.
  const float pstar = 2.0f * 0.5f * 0.2f * 0.2f * 100.0f * 9.81f;
  for (float v : lv) EXPECT_FLOAT_EQ(v, pstar);
  // Rayleigh: level i is i Rmax / N with Rmax = 2 F Hmax M / L / 2.828427.
  s.R(3, 1) = 2.0f;
  // Rows 3 and 7 hold 2 and 5; only the larger may set the top level.
  s.R(7, 1) = 5.0f;
  // Stored now but without effect on the next call, whose second argument, the speed reduction
  // switch, is 0.
  s.Rp(2, 1) = 8.0f;
  INIRSP(0, 0, 1, 1, 4, 9.81f, 12.0f, 100.0f, 1.5f, 0.2f, c, lv, st);
  // This is 1.8 / 2.828427 = 0.636, so the four levels are 0.159 apart and the last one is the
  // maximum itself.
  const float rmax = 2.0f * 1.5f * 12.0f * 5.0f / 100.0f / 2.828427f;
  EXPECT_FLOAT_EQ(lv[0], rmax / 4.0f);
  EXPECT_FLOAT_EQ(lv[3], rmax);
  // With speed reduction the previous-speed copy counts too.
  INIRSP(0, 1, 1, 1, 4, 9.81f, 12.0f, 100.0f, 1.5f, 0.2f, c, lv, st);
  // The top level is proportional to the largest response, which changes from 5 to 8 once the
  // second array counts: 0.636 * 1.6 = 1.018.
  EXPECT_FLOAT_EQ(lv[3], rmax * 8.0f / 5.0f);
  lines.clear();
  INIRSP(0, 0, 1, 3, 4, 9.81f, 12.0f, 100.0f, 1.5f, 0.2f, c, lv, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("UNKNOWN SHORT TERM DISTRIBUTION AS"));
  // The levels of the previous call must not survive an error: the four requested entries are
  // zeroed.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(lv[static_cast<std::size_t>(i)], 0.0f);
}

// STDPAR turns one stored sea state into distribution parameters, written to p, and returns the
// period that goes with them.
TEST_F(Messages, ShortTermParametersOfASeaState) {
  ShortTermStore& s = shortTermStore();
  s.clear();
  const float g = 9.81f, l = 100.0f, hs = 4.0f;
  // The store is indexed by row, then column, while STDPAR takes the column first: (5, 2) here is
  // the pair 2, 5 in the calls.
  s.R(5, 2) = 3.0f;
  s.T(5, 2) = 6.0f;
  // The 7 marks the third entry, which belongs to the slamming distribution; the Rayleigh call
  // must leave it as it is.
  float p[3] = {0, 0, 7.0f};
  const float c[1] = {0.5f}, d[1] = {1.0f};
  const float t = STDPAR(0, 0, 2, 5, 1, g, 0.1f, hs, l, c, d, p);
  // With these numbers the scale is 3 * 4 / 100 / 2.828427 = 0.0424, and the period is the stored
  // 6 times sqrt(100 / 9.81) = 3.19, about 19.2 s. The store thus holds periods without dimension.
  EXPECT_FLOAT_EQ(p[0], 3.0f * hs / l / 2.828427f);
  EXPECT_FLOAT_EQ(p[1], std::sqrt(l / g) * 6.0f);
  EXPECT_FLOAT_EQ(p[2], 7.0f);  // not touched
  EXPECT_FLOAT_EQ(t, p[1]);
  // A zero relative-velocity scale: E infinite, the slam period 1.0e38.
  const float ts = STDPAR(1, 0, 2, 5, 2, g, 0.1f, hs, l, c, d, p);
  // 1.0e38 still fits in a float, so the period stays finite and can be used in later arithmetic;
  // it comes back both as the result and in p[2].
  EXPECT_FLOAT_EQ(ts, 1.0e38f);
  EXPECT_FLOAT_EQ(p[2], 1.0e38f);
  // An empty sea state has no period.
  EXPECT_FLOAT_EQ(STDPAR(0, 0, 2, 6, 1, g, 0.1f, hs, l, c, d, p), 0.0f);
  lines.clear();
  EXPECT_FLOAT_EQ(STDPAR(0, 0, 2, 5, 4, g, 0.1f, hs, l, c, d, p), 0.0f);
  EXPECT_TRUE(saw("UNKNOWN DISTRIBUTION IN S/R STDPAR"));
  // Earlier calls left nonzero parameters in p, so the zero sum shows that the error path clears
  // them.
  EXPECT_FLOAT_EQ(p[0] + p[1] + p[2], 0.0f);
}

// Exceedance probabilities of a two-parameter Weibull distribution at N levels.
std::vector<double> weibull(const std::vector<float>& x, double a, double b) {
  std::vector<double> q;
  // Evaluated in double, since a and b are doubles: for a = b = 1 the level 5 gives exp(-5) =
  // 0.0067.
  for (float v : x) q.push_back(std::exp(-std::pow(v / a, b)));
  return q;
}

// CHCKPR looks at the probability of the highest level. Outside the two bounds it sets redo and
// changes the factor f, by which the caller has to stretch or shrink the levels before computing
// again.
TEST_F(Messages, PlausibilityCheckOfTheTopLevel) {
  const std::vector<float> x = {1, 2, 3, 4, 5};
  float f = 1.0f;
  int32_t redo = 9, st = 9;
  // Inside the bounds: nothing changes.
  std::vector<double> q = weibull(x, 1.0, 1.0);
  // The bounds are half and twice the top probability itself, so the check must pass and f must
  // keep its value.
  CHCKPR(x, q, 5, 0.0f, 1, static_cast<float>(q[4]) / 2, static_cast<float>(q[4]) * 2, f, redo, st);
  EXPECT_EQ(redo, 0);
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(f, 1.0f);
  // Every pair below the target: F *= 1.5 (last level - XLIMIT) / level N.
  q = {0.5, 0.4, 0.3, 0.2, 0.1};
  f = 2.0f;
  // The smallest probability, 0.1, is still far above the upper bound 1e-4, so the levels have to
  // reach further: f goes from 2 to 2 * 1.5 * 5 / 5 = 3.
  CHCKPR(x, q, 5, 0.0f, 1, 1e-6f, 1e-4f, f, redo, st);
  EXPECT_EQ(redo, 1);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(f, 2.0f * 1.5f * 5.0f / 5.0f, 1e-5f);
  // Target between the pairs: the interpolated level.
  q = weibull(x, 1.0, 1.0);
  f = 1.0f;
  // The top probability 0.0067 is below the lower bound 0.05, so the levels reach too far. The
  // target 0.1, midway between the bounds, lies between levels 2 (0.135) and 3 (0.050).
  CHCKPR(x, q, 5, 0.0f, 1, 0.5e-1f, 1.5e-1f, f, redo, st);
  EXPECT_EQ(redo, 1);
  // The level sought is -ln 0.1 = 2.303, hence f = 2.303 / 5 = 0.46. The tolerance leaves room for
  // the interpolation.
  EXPECT_NEAR(f * 5.0f, -std::log(0.1f), 0.05f);
  lines.clear();
  // A probability of 1 has logarithm 0 and gives no usable pair. The factor, 0.46 after the
  // previous call, must come back as 1.
  CHCKPR(x, std::vector<double>{1.0, 1.0, 1.0, 1.0, 1.0}, 5, 0.0f, 1, 1e-6f, 1e-4f, f, redo, st);
  EXPECT_EQ(st, -1);
  EXPECT_FLOAT_EQ(f, 1.0f);
  EXPECT_TRUE(saw("ERROR IN INPUT TO S/R CHCKPR, NO LEGAL PAIRS"));
  // Models 1 and 2 are the known ones; 3 is refused with a status of its own, so a caller can tell
  // it from a lack of pairs.
  CHCKPR(x, q, 5, 0.0f, 3, 1e-6f, 1e-4f, f, redo, st);
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(saw("ERROR IN INPUT TO S/R CHCKPR: ISWLTD ="));
}

// FITLTD lays out its result by model: scale, shape, spread for model 1, and scale, location,
// shape for model 2. Reading p[1] as the shape is therefore right for model 1 only.
TEST_F(Messages, WeibullFitRecoversItsParameters) {
  std::vector<float> x;
  for (int i = 1; i <= 10; ++i) x.push_back(0.5f * static_cast<float>(i));
  float p[4] = {};
  FITLTD(x, weibull(x, 1.3, 1.7), 10, 0.0f, 1, p);
  EXPECT_NEAR(p[0], 1.3f, 1e-3f);
  EXPECT_NEAR(p[1], 1.7f, 1e-3f);
  EXPECT_NEAR(p[2], 0.0f, 5e-3f);  // the spread of an exact fit: rounding only
  // Three parameters: location, then shape.
  std::vector<double> q;
  // The location 0.2 lies below the first level 0.5. A level under it would give pow a negative
  // base with a fractional exponent, which is NaN.
  for (float v : x) q.push_back(std::exp(-std::pow((v - 0.2) / 1.3, 1.7)));
  FITLTD(x, q, 10, 0.2f, 2, p);
  EXPECT_NEAR(p[0], 1.3f, 1e-3f);
  // The location is an input that is handed through, not fitted, hence the exact comparison.
  EXPECT_FLOAT_EQ(p[1], 0.2f);
  EXPECT_NEAR(p[2], 1.7f, 1e-3f);
  // Sized by the level count: 1000 levels fit as well.
  std::vector<float> many;
  // The levels cover the same range up to 5 in steps of 0.005, so only the count differs from the
  // first fit.
  for (int i = 1; i <= 1000; ++i) many.push_back(0.005f * static_cast<float>(i));
  FITLTD(many, weibull(many, 1.3, 1.7), 1000, 0.0f, 1, p);
  EXPECT_NEAR(p[1], 1.7f, 1e-2f);
  // Too few usable points: the dummy parameters and the warning.
  lines.clear();
  // A probability of 0 has no logarithm, so only the first and last points remain, and two are not
  // enough for a fit.
  FITLTD(x, std::vector<double>{0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.4}, 10, 0.0f, 1, p);
  // Scale 1, shape 1 and spread 0 still form a valid distribution, exp(-x), so only the warning
  // shows that nothing was fitted.
  EXPECT_FLOAT_EQ(p[0], 1.0f);
  EXPECT_FLOAT_EQ(p[1], 1.0f);
  EXPECT_FLOAT_EQ(p[2], 0.0f);
  EXPECT_TRUE(saw("WARNING FROM S/R FITLTD: INSUFFICIENT DATA"));
}

// Unlike CDFSTD, CDFLTD answers bad input with probability 0, the same value a very high level
// gives; the message is what tells the two apart.
TEST_F(Messages, LongTermExceedanceCases) {
  struct Case {
    float x;
    float p[4];
    int32_t model;
    float want;
    const char* message;
  };
  // The parameters follow the layout of FITLTD. In the fourth row x = 3, scale 1, location 1 and
  // shape 2 give ((3 - 1) / 1)^2 = 4 in the exponent.
  const Case cases[] = {
      {2.0f, {2.0f, 1.0f, 0, 0}, 1, std::exp(-1.0f), nullptr},
      {0.0f, {2.0f, 1.0f, 0, 0}, 1, 1.0f, nullptr},
      {1.0f, {1.0f, 1.0f, 2.0f, 0}, 2, 1.0f, nullptr},  // at the location
      {3.0f, {1.0f, 1.0f, 2.0f, 0}, 2, std::exp(-4.0f), nullptr},
      {100.0f, {1.0f, 1.0f, 0, 0}, 1, 0.0f, nullptr},  // z > 87
      {1.0f, {0.0f, 1.0f, 0, 0}, 1, 0.0f, "WEIBULL SCALE PARAMETER, DSTPAR(1)="},
      {1.0f, {1.0f, 0.0f, 0, 0}, 1, 0.0f, "WEIBULL SLOPE PARAMETER:"},
      {-1.0f, {1.0f, 1.0f, 0, 0}, 1, 0.0f, "ILLEGAL ARGUMENT: X="},
      {1.0f, {1.0f, 1.0f, 0, 0}, 5, 0.0f, "ERROR IN INPUT TO ROUTINE CDFLTD, ISWDST="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    lines.clear();
    EXPECT_FLOAT_EQ(CDFLTD(c.x, c.p, c.model), c.want);
    if (c.message) {
      EXPECT_TRUE(saw(c.message)) << c.message;
    }
  }
}

// Property: the exceedance probability never rises with the level.
TEST(LongTermDistribution, ExceedanceFallsWithTheLevel) {
  // A fixed seed makes a failure repeatable.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.3f, 3.0f);
  for (int k = 0; k < 50; ++k) {
    // Braced initialisers are evaluated from left to right, so the draws have a fixed order. The
    // location of the second model stays below 1.5, well inside the levels tested.
    const float p1[4] = {u(rng), u(rng), 0, 0}, p2[4] = {u(rng), u(rng) * 0.5f, u(rng), 0};
    // Starting from 1 makes the first comparison also check that the probability at level 0 does
    // not exceed 1.
    float last1 = 1.0f, last2 = 1.0f;
    for (int i = 0; i <= 200; ++i) {
      const float x = 0.05f * static_cast<float>(i);
      const float q1 = CDFLTD(x, p1, 1), q2 = CDFLTD(x, p2, 2);
      // Equality is allowed: the curve is flat at 1 up to the location and flat at 0 far out in
      // the tail.
      EXPECT_LE(q1, last1);
      EXPECT_LE(q2, last2);
      last1 = q1;
      last2 = q2;
    }
  }
}

TEST(LongTermDistribution, CombinationOfDistributions) {
  // Two identical items combine into the same distribution.
  const std::vector<float> pars = {1.5f, 1.2f, 0, 0, 1.5f, 1.2f, 0, 0}, tm = {5.0f, 8.0f}, w = {0.4f, 0.6f};
  float c[4] = {-1, -1, -1, -1}, ctm = -1;
  CMBLTD(pars, tm, w, 2, 10.0f, 10, 1, c, ctm);
  EXPECT_NEAR(c[0], 1.5f, 1e-3f);
  EXPECT_NEAR(c[1], 1.2f, 1e-3f);
  // Rates are averaged, not periods: 0.4 / 5 + 0.6 / 8 = 0.155 cycles per second, which is a mean
  // period of 6.45 s and not the 6.8 s of a plain average.
  EXPECT_NEAR(ctm, 1.0f / (0.4f / 5.0f + 0.6f / 8.0f), 1e-4f);
  // All mean periods 0: period 0, parameters untouched.
  const std::vector<float> none = {0.0f, 0.0f};
  float d[4] = {-1, -1, -1, -1};
  CMBLTD(pars, none, w, 2, 10.0f, 10, 1, d, ctm);
  EXPECT_FLOAT_EQ(ctm, 0.0f);
  for (float v : d) EXPECT_FLOAT_EQ(v, -1.0f);
}

TEST(LongTermDistribution, ResponsesAtProbabilitiesAndReturnPeriods) {
  // The first item has scale 2 and shape 1.5. The second has scale 1, location 0.5 and shape 2,
  // matching models 1 and 2 below.
  const std::vector<float> pars = {2.0f, 1.5f, 0, 0, 1.0f, 0.5f, 2.0f, 0};
  const std::vector<float> tm = {10.0f, 10.0f};
  const std::vector<int32_t> models = {1, 2};
  // Ten entries per item, however many levels are asked for: the second item's results start at
  // r[10].
  std::vector<float> r(20, -1.0f);
  // Return period 100 years at Tm 10 s: ln(10 / 100 / 31536000).
  const std::vector<float> years = {100.0f};
  // The argument after the count tells how the list is read: 2 means return periods in years, 1
  // means logarithms of probabilities.
  GETRSP(pars, tm, 2, years, 1, 2, models, 3.0f, r);
  // 100 years of 31536000 s hold 3.15e8 cycles of 10 s, so the level is the one exceeded once in
  // that many, with ln Q = -19.57.
  const float l = std::log(10.0f / 100.0f / 31536000.0f);
  EXPECT_NEAR(r[0], 2.0f * 3.0f * std::pow(-l, 1.0f / 1.5f), 1e-3f);
  // The factor 3 multiplies the location as well as the scaled part: (4.42 + 0.5) * 3 = 14.8.
  EXPECT_NEAR(r[10], (1.0f * std::pow(-l, 0.5f) + 0.5f) * 3.0f, 1e-3f);
  // ln Q = 0 (probability 1) gives 0; ln Q = -2 ln 10 the Weibull quantile.
  const std::vector<float> lnq = {0.0f, -2.0f * std::log(10.0f)};
  GETRSP(pars, tm, 2, lnq, 2, 1, models, 1.0f, r);
  EXPECT_FLOAT_EQ(r[0], 0.0f);
  EXPECT_NEAR(r[1], 2.0f * std::pow(2.0f * std::log(10.0f), 1.0f / 1.5f), 1e-4f);
  // A mean period 0: every level 0.
  GETRSP(pars, std::vector<float>{0.0f, 0.0f}, 2, years, 1, 2, models, 1.0f, r);
  EXPECT_FLOAT_EQ(r[0], 0.0f);
}

TEST(CurveTables, InterpolationAndExtrapolation) {
  const std::vector<float> x = {1, 2, 4}, y = {10, 20, 0};
  // The second value is the distinct float just next to 2; the last two lie outside the table on
  // either side.
  const std::vector<float> xi = {2.0f, 2.0000005f, 1.5f, 3.0f, 5.0f, 0.0f};
  std::vector<float> yi(xi.size());
  int32_t st = 9;
  TABINT(x, y, 3, xi, yi, static_cast<int32_t>(xi.size()), st);
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(yi[0], 20.0f);
  EXPECT_FLOAT_EQ(yi[1], 20.0f);   // within 1e-6 of a point
  EXPECT_FLOAT_EQ(yi[2], 15.0f);
  // Halfway between x = 2 and x = 4, so (20 + 0) / 2.
  EXPECT_FLOAT_EQ(yi[3], 10.0f);
  // The last interval falls by 10 per unit, so one unit beyond its end gives 0 - 10.
  EXPECT_FLOAT_EQ(yi[4], -10.0f);  // beyond the last: the last two points
  EXPECT_FLOAT_EQ(yi[5], 0.0f);    // before the first: the first two
}

TEST(CurveTables, CombinedCurveOfOneItemReadsItsOwnLevels) {
  // One item: -log10 Q = level / 2 on levels 1..10.
  const int32_t n = 10;
  // x holds one column of n levels per item and one more for the result, hence 2n entries for one
  // item; y holds the probabilities as -log10 Q.
  std::vector<float> x(2 * n), y(n);
  for (int j = 0; j < n; ++j) {
    x[static_cast<std::size_t>(j)] = static_cast<float>(j + 1);
    y[static_cast<std::size_t>(j)] = static_cast<float>(j + 1) / 2.0f;
  }
  const std::vector<int32_t> exps = {2, 4};
  const std::vector<float> second = {3.0f};
  float ctm = 0;
  CMBLTC(x, y, std::vector<float>{6.0f}, std::vector<float>{1.0f}, 1, 10.0f, n, exps, 2, second, 1, ctm);
  EXPECT_FLOAT_EQ(ctm, 6.0f);
  // Since -log10 Q is half the level, exponent 2 is reached at level 4 and exponent 4 at level 8;
  // the 3 of the second list gives 6.
  EXPECT_NEAR(x[n + 0], 4.0f, 1e-4f);
  EXPECT_NEAR(x[n + 1], 8.0f, 1e-4f);
  EXPECT_NEAR(x[n + 2], 6.0f, 1e-4f);  // the second list follows at entry k + 1
  // All mean periods 0: the result column untouched.
  std::vector<float> x2 = x;
  for (int j = n; j < 2 * n; ++j) x2[static_cast<std::size_t>(j)] = -1.0f;
  CMBLTC(x2, y, std::vector<float>{0.0f}, std::vector<float>{1.0f}, 1, 10.0f, n, exps, 2, second, 1, ctm);
  EXPECT_FLOAT_EQ(ctm, 0.0f);
  for (int j = n; j < 2 * n; ++j) EXPECT_FLOAT_EQ(x2[static_cast<std::size_t>(j)], -1.0f);
}

// Draws a model whose weights are normalised, so that its cells must add up to 1 whatever the
// sizes: 1 to 4 components, 10 to 19 height classes and 3 to 7 period classes.
SeaModel randomModel(std::mt19937& rng) {
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  SeaModel m;
  m.nj = 1 + static_cast<int32_t>(u(rng) * 4);
  m.nh = 10 + static_cast<int32_t>(u(rng) * 10);
  m.nt = 3 + static_cast<int32_t>(u(rng) * 5);
  m.chlen = 100.0f;
  m.hmax = 30.0f;
  m.ah = 1.0f + u(rng);
  m.bh = 0.8f + 0.4f * u(rng);
  m.r.assign(static_cast<std::size_t>(m.nt), 10.0f);  // no height limit
  // The stride is 25 for every model, so period class i of component j is found at (i - 1) * 25 +
  // (j - 1), however few components there are.
  m.w.assign(25 * 25, 0.0f);
  float total = 0;
  for (int32_t j = 1; j <= m.nj; ++j) {
    // The offset keeps each share above zero, so the total used as a divisor below cannot vanish.
    m.a.push_back(u(rng) + 0.1f);
    total += m.a.back();
    m.h0.push_back(0.0f);
    m.hc.push_back(1.0f + 2.0f * u(rng));
    m.gamma.push_back(1.0f + u(rng));
    float wsum = 0;
    std::vector<float> ws;
    for (int32_t i = 1; i <= m.nt; ++i) {
      ws.push_back(u(rng) + 0.05f);
      wsum += ws.back();
    }
    // Dividing needs the complete sum, hence the second pass: the period weights of each component
    // add up to 1.
    for (int32_t i = 1; i <= m.nt; ++i)
      m.w[static_cast<std::size_t>((i - 1) * 25 + (j - 1))] = ws[static_cast<std::size_t>(i - 1)] / wsum;
  }
  for (float& a : m.a) a /= total;
  return m;
}

// Property: the cells of random parametric statistics sum to 1 within 1e-3.
TEST(SeaStates, ParametricCellsSumToOne) {
  std::mt19937 rng(11);
  for (int k = 0; k < 20; ++k) {
    SCOPED_TRACE(k);
    const SeaModel m = randomModel(rng);
    double sum = 0;
    // The number 100 + k differs for each model because tables are kept by statistics number; a
    // repeated number would return the cells of the model before. All 25 * 25 cells are added,
    // including those outside the model's classes.
    for (int32_t c = 1; c <= 625; ++c) sum += PRSEAS(100 + k, c, 1, m);
    EXPECT_NEAR(sum, 1.0, 1e-3);
  }
}

TEST_F(Messages, SeaStateTableIsBuiltOncePerStatistics) {
  std::mt19937 rng(3);
  SeaModel m = randomModel(rng);
  // Other tests raise this count too, so only the differences from here on are checked.
  const int64_t before = seaStateBuilds();
  const float p = PRSEAS(1, 5, 1, m);
  PRSEAS(1, 6, 1, m);
  EXPECT_EQ(seaStateBuilds(), before + 1);
  EXPECT_FLOAT_EQ(PRSEAS(1, 5, 1, m), p);
  // A rebuilt environment invalidates the table: the same number rebuilds.
  invalidateSeaStates();
  PRSEAS(1, 5, 1, m);
  EXPECT_EQ(seaStateBuilds(), before + 2);
  // A height class above the limit of its period class gets nothing.
  m.r[0] = 0.05f;  // limit 5 m in period class 1
  invalidateSeaStates();
  // With 10 classes, for example, the width is 3 m: class 2 has its middle at 4.5 m and stays,
  // class 3 at 7.5 m must be empty.
  const float dh = m.hmax / static_cast<float>(m.nh);
  for (int32_t k = 1; k <= m.nh; ++k)
    if ((static_cast<float>(k) - 0.5f) * dh > 5.0f) {
      EXPECT_FLOAT_EQ(PRSEAS(2, k, 1, m), 0.0f) << k;
    }
  lines.clear();
  EXPECT_FLOAT_EQ(PRSEAS(2, 1, 2, m), 0.0f);
  EXPECT_TRUE(saw("Unknown wave statistics, ISWSEA ="));
}

// Checks the damage from Weibull distributed stress ranges against integrals in closed form, one
// for each shape of the curve below its knee.
TEST(WeibullDamage, ClosedFormsOfTheBranches) {
  const float q = 20.0f, h = 1.1f, n = 1.0e7f;
  // As the formulas below use them: slope 3 with log intercept 12.164 above the knee at stress 50,
  // and slope 5 with 15.606 below it.
  const std::vector<float> par = {3.0f, 50.0f, 0, 12.164f, 5.0f, 0, 0, 15.606f, 0, 0};
  const double one = n * std::pow(static_cast<double>(q), 3.0) / std::pow(10.0, 12.164) *
                     numerics::DGAMMA(1.0 + 3.0 / h);
  // A negative want stands for a refused option, since damage itself cannot be negative.
  struct Case {
    const char* first;
    const char* second;
    double want;  // negative: status 1
  };
  // The knee in the variable (S / q)^h of the gamma integrals: 2.5^1.1 = 2.74. Ranges above it are
  // counted by DGAMIC, those below by the full gamma function minus DGAMIC.
  const double x = std::pow(50.0 / q, static_cast<double>(h));
  const double c1 = std::pow(static_cast<double>(q), 3.0) / std::pow(10.0, 12.164);
  const double c2 = std::pow(static_cast<double>(q), 5.0) / std::pow(10.0, 15.606);
  // A horizontal tail keeps only the part above the knee. The second slope adds the part below it
  // with its own constant c2.
  const Case cases[] = {
      {"Aligned with first", "Aligned with second", one},
      {"Horisontal tail", "Aligned with second", n * c1 * numerics::DGAMIC(1.0 + 3.0 / h, x)},
      {"Second slope", "Aligned with second",
       n * c1 * numerics::DGAMIC(1.0 + 3.0 / h, x) +
           n * c2 * (numerics::DGAMMA(1.0 + 5.0 / h) - numerics::DGAMIC(1.0 + 5.0 / h, x))},
      {"Aligned with first", "Arbitrary tail", -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const std::vector<std::string> opt = {c.first, c.second};
    // A value no result can take, so that a refused option can be seen to leave the damage
    // untouched.
    float d = -5.0f;
    int32_t st = 9;
    RSDMGW(q, h, n, par, opt, d, st);
    if (c.want < 0) {
      EXPECT_EQ(st, 1);
      EXPECT_FLOAT_EQ(d, -5.0f);
    } else {
      EXPECT_EQ(st, 0);
      // The tolerance is relative, as the branches give damages of different size.
      EXPECT_NEAR(d, c.want, 1e-5 * c.want);
    }
  }
  float d = -5.0f;
  int32_t st = 9;
  // A stress scale of 0 is accepted input: no damage and status 0, not an error.
  RSDMGW(0.0f, h, n, par, std::vector<std::string>{"Aligned with first", "Aligned with second"}, d, st);
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(d, 0.0f);
}

TEST(PointMotion, OriginHeaveAndTheRelativeWave) {
  const int32_t n = 3;
  const std::vector<float> freq = {0.4f, 0.8f, 1.2f};
  // Twelve values per frequency: the real parts of the six motions, then their imaginary parts.
  std::vector<float> mot(12 * n, 0.0f);
  for (int i = 0; i < n; ++i) {
    for (int d = 0; d < 6; ++d) {
      // Each motion has its own value and the real parts also change with the frequency, so a
      // mixed-up index shows.
      mot[static_cast<std::size_t>(i * 12 + d)] = static_cast<float>(d + 1) + 0.1f * static_cast<float>(i);
      mot[static_cast<std::size_t>(i * 12 + 6 + d)] = -static_cast<float>(d + 1);
    }
  }
  const float origin[3] = {0, 0, 0};
  std::vector<float> r(2 * n), m = mot;
  // The argument before the axis chooses absolute motion (1) or motion relative to the wave (2).
  // At the origin rotations add nothing, so axis 3 must return heave itself.
  MOTPNT(n, origin, m, freq, 9.81f, 0.0f, 0.0f, 0.0f, 2, 1, 3, r);
  for (int i = 0; i < n; ++i) {
    EXPECT_FLOAT_EQ(r[static_cast<std::size_t>(2 * i)], mot[static_cast<std::size_t>(i * 12 + 2)]);
    EXPECT_FLOAT_EQ(r[static_cast<std::size_t>(2 * i + 1)], mot[static_cast<std::size_t>(i * 12 + 8)]);
  }
  // Rows of the three axes at the point (1, 2, 3).
  const float p[3] = {1, 2, 3};
  // Translation plus rotation crossed with the point (1, 2, 3). With the motions 1 to 6 of the
  // first frequency the x row gives 1 + 3 * 5 - 2 * 6 = 4.
  const float rows[3][6] = {{1, 0, 0, 0, 3, -2}, {0, 1, 0, -3, 0, 1}, {0, 0, 1, 2, -1, 0}};
  for (int a = 1; a <= 3; ++a) {
    // Every call gets a fresh copy, so a change made to its input cannot reach the next axis.
    m = mot;
    MOTPNT(n, p, m, freq, 9.81f, 0.0f, 0.0f, 0.0f, 2, 1, a, r);
    float want = 0;
    for (int d = 0; d < 6; ++d) want += rows[a - 1][d] * mot[static_cast<std::size_t>(d)];
    EXPECT_FLOAT_EQ(r[0], want) << a;
  }
  // Zero heave, relative motion: minus the wave elevation at the point.
  std::vector<float> zero(12 * n, 0.0f);
  const float q[3] = {10.0f, 5.0f, 0.0f};
  MOTPNT(n, q, zero, freq, 9.81f, 0.0f, 30.0f, 0.0f, 2, 2, 3, r);
  const float beta = 2.0f * 3.1415927f * 30.0f / 360.0f;
  for (int i = 0; i < n; ++i) {
    // The wave number of deep water: at 0.8 rad/s it is 0.64 / 9.81 = 0.065 per metre, and the
    // phase at the point is 0.065 * 11.16 = 0.73.
    const float k = freq[static_cast<std::size_t>(i)] * freq[static_cast<std::size_t>(i)] / 9.81f;
    const float phi = k * (10.0f * std::cos(beta) + 5.0f * std::sin(beta));
    // The elevation at the point is cos(phi) - i sin(phi); its negative gives the signs of both
    // parts.
    EXPECT_NEAR(r[static_cast<std::size_t>(2 * i)], -std::cos(phi), 1e-5f);
    EXPECT_NEAR(r[static_cast<std::size_t>(2 * i + 1)], std::sin(phi), 1e-5f);
  }
}

TEST_F(Messages, TheSpeedModelHasNoDataAndSaysSo) {
  struct Case {
    int32_t ihdg, iwper, npar;
    float l, hs;
    const char* line;
  };
  // The first five rows each put one argument out of range and expect its name in the message. The
  // last row passes those checks and is reported under SPFAC.
  const Case cases[] = {
      {0, 1, 1, 100, 2, "IHDG ="},     {1, 76, 1, 100, 2, "IWPER ="}, {1, 1, 4, 100, 2, "NPAR ="},
      {1, 1, 1, 0, 2, "ACTLPP ="},     {1, 1, 1, 100, 0, "HSG ="},    {1, 1, 2, 100, 2, "SPFAC ="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    lines.clear();
    // Starting from 1 makes the final zero sum prove that all four outputs were cleared.
    float res[3] = {1, 1, 1}, t = 1;
    REDSPD(c.ihdg, c.iwper, c.npar, c.l, c.hs, 1, 1, 1, 1, 1, 1, res, t);
    EXPECT_TRUE(saw("ERROR IN INPUT TO S/R REDSPD"));
    EXPECT_TRUE(saw(c.line));
    EXPECT_FLOAT_EQ(res[0] + res[1] + res[2] + t, 0.0f);
  }
}

}  // namespace
}  // namespace respstat
