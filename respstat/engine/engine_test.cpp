// The statistics engine on a new database: spectral statistics of a unit
// transfer function, spreading weights, the sea environment built from wave
// directions and statistics, long-term responses, fatigue and workability,
// speed reduction, curve labels and the Froude-number list.

#include "respstat/engine/engine.h"
#include "respstat/engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "envfat/library/newdb_test_support.h"
#include "numerics/spectra/spectra.h"
#include "numerics/special/special.h"
#include "respdata/access/access.h"
#include "respdata/access/rowio.h"
#include "respdata/derived/derived.h"
#include "respstat/env/env.h"
#include "respstat/frame/frame.h"
#include "respstat/froude/froude.h"
#include "respstat/stats/stats.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace respstat {
namespace {

using testing_support::kGrid;

using testing_support::Cell;
class Engine : public testing_support::EngineDatabaseTest {};

// The significant value of a unit transfer function in a Pierson-Moskowitz
// sea of Hs 1 is 4 sqrt(m0) = 1 to the accuracy of the grid.
TEST_F(Engine, UnitTransferFunctionGivesTheWaveHeight) {
  pm("PM1", 1.0f, 8.0f);
  variable("HEAVE", "RIGID-MOTION", {0.0f, 90.0f});
  variable("DRIFT", "DRIFT-FORCE", {0.0f});
  variable("ZERO", "GENERAL-RESPONSE", {0.0f}, {0.0f}, 0.0f);
  const std::vector<float> dirs = {0.0f, 90.0f};
  float par = 0, tz = 0, sig = 0;
  int32_t st = 9;
  RSSTAT("HEAVE", 0.0f, 0.0f, 2, dirs, "PM1", "NONE", "", {}, {}, {}, 0, par, tz, sig, st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(sig, 1.0f, 0.01f);
  EXPECT_NEAR(tz, 8.0f, 0.15f);  // the grid ends at 4 rad/s
  EXPECT_FLOAT_EQ(par, 8.0f);
  // A drift force gives 2 m0 = 2 Hs^2 / 16.
  RSSTAT("DRIFT", 0.0f, 0.0f, 1, dirs, "PM1", "NONE", "", {}, {}, {}, 1, par, tz, sig, st);
  EXPECT_NEAR(sig, 0.125f, 0.002f);
  // Moments below 1e-15: value and period 0.
  RSSTAT("ZERO", 0.0f, 0.0f, 1, dirs, "PM1", "NONE", "", {}, {}, {}, 0, par, tz, sig, st);
  EXPECT_FLOAT_EQ(sig, 0.0f);
  EXPECT_FLOAT_EQ(tz, 0.0f);
  // A missing spectrum is told and fails.
  lines.clear();
  RSSTAT("HEAVE", 0.0f, 0.0f, 2, dirs, "NOSPEC", "NONE", "", {}, {}, {}, 0, par, tz, sig, st);
  EXPECT_NE(st, 0);
  EXPECT_TRUE(saw("Cannot find wavespectrum: NOSPEC"));
}

// Cosine spreading on a half circle about 30 degrees: the directions in
// [0, 120] and [300, 360), among them the opposites of 120 to 180.
TEST_F(Engine, SpreadingOnAHalfCircle) {
  const std::vector<float> dirs = {0, 30, 60, 90, 120, 150, 180};
  struct Case {
    float main;
    std::vector<int32_t> chosen;  // candidates 0..6 the directions, 7..13 their opposites
  };
  const Case cases[] = {
      {30.0f, {0, 1, 2, 3, 4, 11, 12, 13}},
      // Above 270 degrees the band wraps past a full circle as it does below 90.
      {300.0f, {0, 1, 8, 9, 10, 11, 12, 13}},
      {90.0f, {0, 1, 2, 3, 4, 5, 6, 7, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main);
    std::vector<int32_t> pos(14, -1), opp(7, -1);
    std::vector<float> w(14, -1.0f);
    std::string type;
    int32_t st = 9;
    RSSPRW(c.main, 7, dirs, "COS2", type, pos, opp, w, st);
    EXPECT_EQ(st, 0);
    std::vector<int32_t> chosen;
    for (int32_t i = 0; i < 14; ++i)
      if (pos[static_cast<std::size_t>(i)] != 0) chosen.push_back(i);
    EXPECT_EQ(chosen, c.chosen);
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(opp[static_cast<std::size_t>(i)], pos[static_cast<std::size_t>(7 + i)] != 0 ? 1 : 0);
  }
}

// Property: the weights of the selected directions sum to 1.
TEST_F(Engine, SpreadingWeightsSumToOne) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(0.0f, 359.0f);
  const std::vector<float> half = {0, 30, 60, 90, 120, 150, 180};
  std::vector<float> full;
  for (int i = 0; i < 12; ++i) full.push_back(30.0f * static_cast<float>(i));
  for (int k = 0; k < 20; ++k) {
    for (const std::vector<float>* dirs : std::vector<const std::vector<float>*>{&half, &full}) {
      // A main direction on the grid of the directions.
      const float main = (*dirs)[static_cast<std::size_t>(static_cast<int>(u(rng)) % static_cast<int>(dirs->size()))];
      const std::size_t n = dirs->size();
      std::vector<int32_t> pos(2 * n), opp(n);
      std::vector<float> w(2 * n, 0.0f);
      std::string type;
      int32_t st = 0;
      RSSPRW(main, static_cast<int32_t>(n), *dirs, "COS2", type, pos, opp, w, st);
      float sum = 0;
      for (float v : w) sum += v;
      EXPECT_NEAR(sum, 1.0f, 1e-4f) << main << " " << n;
    }
  }
}

TEST_F(Engine, EnvironmentOfScatterDiagrams) {
  statistics("S1", "SCATTER", {{2.0f, 7.000f, 0.5f}, {3.0f, 7.005f, 0.5f}});
  statistics("S2", "SCATTER", {{2.0f, 7.000f, 0.5f}, {3.0f, 7.005f, 0.5f, "PM2"}});
  statistics("TP", "HSTP-SCATTER", {{2.0f, 8.0f, 1.0f}});
  statistics("TZ", "SCATTER", {{2.0f, 8.0f, 1.0f}});
  direction(0.0f, 0.5f, "S1");
  direction(30.0f, 0.5f, "S2");
  direction(60.0f, 0.0f, "S1");
  lines.clear();
  ASSERT_EQ(environment(1, {0.0f, 30.0f, 60.0f}), 0);
  const SeaEnvironment& e = seaEnvironment();
  ASSERT_EQ(e.dirs.size(), 3u);
  // 7.000 and 7.005 within 0.01 with one shape form one pair; two shapes two.
  EXPECT_EQ(e.dirs[0].pairs.size(), 1u);
  EXPECT_EQ(e.dirs[1].pairs.size(), 2u);
  // A zero direction probability: told, no cells, no pairs.
  EXPECT_TRUE(saw("Direction probability is set to zero. Long term"));
  EXPECT_TRUE(e.dirs[2].cells.empty());
  EXPECT_TRUE(e.dirs[2].pairs.empty());
  EXPECT_EQ(e.all, 1);
  EXPECT_EQ(e.dirs[0].pairs[0].spectrum, "L_1_1   ");
  EXPECT_FALSE(parameters("L_2_2").empty());
  // An Hs-Tp diagram then an Hs-Tz diagram: only the first PM period is a peak period.
  direction(90.0f, 0.5f, "TP");
  direction(120.0f, 0.5f, "TZ");
  ASSERT_EQ(environment(1, {90.0f, 120.0f}), 0);
  EXPECT_NEAR(parameters("L_1_1")[2], 8.0f / 1.4077158f, 1e-4f);
  EXPECT_FLOAT_EQ(parameters("L_2_1")[2], 8.0f);
  // The spectra of the previous build are gone.
  EXPECT_TRUE(parameters("L_2_2").empty());
}

TEST_F(Engine, SumsOfDirectionProbabilities) {
  statistics("S1", "SCATTER", {{2.0f, 8.0f, 1.0f}});
  struct Case {
    std::vector<float> p;
    int32_t all;
    const char* warning;
  };
  const Case cases[] = {
      {{0.3f, 0.3f, 0.3f}, 0, "0.9000 Cannot"},
      {{0.3333f, 0.3333f, 0.3334f}, 1, nullptr},
      {{0.0f, 0.0f, 0.0f}, 0, "Sum of wave direction probabilities is zero. Cannot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p[0]);
    for (int i = 0; i < 3; ++i) direction(30.0f * static_cast<float>(i), c.p[static_cast<std::size_t>(i)], "S1");
    lines.clear();
    ASSERT_EQ(environment(1, {0.0f, 30.0f, 60.0f}), 0);
    EXPECT_EQ(seaEnvironment().all, c.all);
    if (c.warning) {
      EXPECT_TRUE(saw(c.warning)) << c.warning;
    } else {
      EXPECT_FALSE(saw("Sum of wave direction probabilities"));
    }
  }
}

TEST_F(Engine, EnvironmentRefusals) {
  statistics("S1", "SCATTER", {{2.0f, 8.0f, 1.0f}});
  statistics("NORD", "NORDENSTROM", {});
  statistics("ALLP", "ALL-PARAM-SCATTE", {});
  direction(0.0f, 1.0f, "S1");
  direction(30.0f, 1.0f, "NORD");
  direction(60.0f, 1.0f, "NONE");
  direction(90.0f, 1.0f, "MISSING");
  direction(120.0f, 1.0f, "ALLP");
  struct Case {
    int32_t iopt;
    std::vector<float> dirs;
    const char* message;
  };
  std::vector<float> many(36);
  for (int i = 0; i < 36; ++i) many[static_cast<std::size_t>(i)] = static_cast<float>(i);
  const Case cases[] = {
      {2, {30.0f}, "is a Nordenstroems"},
      {1, {60.0f}, "Wave statistics have not been assigned to wave direction"},
      {1, {90.0f}, "Wave statistics with name MISSING"},
      {1, {120.0f}, "scatter diagram. This is not handled in Vintramo"},
      {1, {45.0f}, "Wave direction"},
      {1, many, "Too many wave directions:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    lines.clear();
    EXPECT_EQ(environment(c.iopt, c.dirs), -1);
    EXPECT_TRUE(saw(c.message)) << c.message;
  }
  lines.clear();
  EXPECT_EQ(environment(1, {45.0f}), -1);
  EXPECT_TRUE(saw("45.00 does not exist"));
}

// Temporary spectra never replace a function of the user's, two-peak cell
// spectra and pair spectra keep apart, and the release deletes only them.
TEST_F(Engine, TemporarySpectraKeepApartFromTheUsers) {
  statistics("MIX", "SCATTER", {{2.0f, 8.0f, 0.5f, "TORS"}, {3.0f, 9.0f, 0.5f}});
  direction(0.0f, 1.0f, "MIX");
  pm("L_1_9", 1.0f, 8.0f);  // a user's function with a pair name not used
  ASSERT_EQ(environment(1, {0.0f}), 0);
  const SeaEnvironment& e = seaEnvironment();
  ASSERT_EQ(e.dirs[0].pairs.size(), 2u);
  EXPECT_EQ(e.dirs[0].pairs[0].spectrum, "HSDP    ");
  EXPECT_EQ(e.dirs[0].cells[0].own, "T_1_1   ");
  EXPECT_EQ(e.dirs[0].pairs[1].spectrum, "L_1_2   ");
  EXPECT_FALSE(parameters("T_1_1").empty());
  EXPECT_FALSE(parameters("L_1_2").empty());
  int32_t st = 9;
  releaseEnvironmentSpectra(st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(parameters("T_1_1").empty());
  EXPECT_TRUE(parameters("L_1_2").empty());
  EXPECT_FALSE(parameters("L_1_9").empty());
  // A user's function under the name of a pair: refused, left as it was.
  pm("L_1_2", 2.0f, 6.0f);
  lines.clear();
  EXPECT_EQ(environment(1, {0.0f}), -1);
  EXPECT_TRUE(saw("Function named L_1_2"));
  EXPECT_TRUE(saw("exists already: it is not replaced by a"));
  EXPECT_FLOAT_EQ(parameters("L_1_2")[1], 2.0f);
  releaseEnvironmentSpectra(st);
  EXPECT_FALSE(parameters("L_1_2").empty());
  EXPECT_EQ(pairSpectrumName(12, 7), "L_12_7  ");
  EXPECT_EQ(pairSpectrumName(3, 1234), "L_3_1234");
}

TEST_F(Engine, ParametricTableIsRebuiltWithTheEnvironment) {
  statistics("S1", "SCATTER", {{2.0f, 8.0f, 1.0f}});
  direction(0.0f, 1.0f, "S1");
  SeaModel m;
  m.nj = 1;
  m.nh = 2;
  m.nt = 1;
  m.hmax = 4.0f;
  m.r = {10.0f};
  m.w.assign(625, 0.0f);
  m.w[0] = 1.0f;
  m.a = {1.0f};
  m.h0 = {0.0f};
  m.hc = {1.0f};
  m.gamma = {1.0f};
  const int64_t before = seaStateBuilds();
  PRSEAS(1, 1, 1, m);
  PRSEAS(1, 1, 1, m);
  ASSERT_EQ(environment(1, {0.0f}), 0);
  PRSEAS(1, 1, 1, m);
  EXPECT_EQ(seaStateBuilds(), before + 2);
}

// One direction, one Rayleigh sea state: the long-term distribution is a
// Weibull distribution of shape 2 and the Rayleigh scale.
TEST_F(Engine, LongTermResponseOfOneRayleighSeaState) {
  variable("HEAVE", "RIGID-MOTION", {0.0f});
  statistics("S1", "SCATTER", {{2.0f, 8.0f, 1.0f}});
  direction(0.0f, 1.0f, "S1");
  const int32_t levels[5] = {2, 4, 6, 8, 0};
  int32_t st = 0;
  tabledb::DACHIA("L_T_PROBABILITY", 5, levels, 1, st);
  const float years[5] = {1, 10, 100, 0, 0};
  tabledb::DACHRA("RETURN PERIOD", 5, years, 1, st);
  ASSERT_EQ(environment(1, {0.0f}), 0);
  // The unit spectrum's statistics.
  const std::vector<float> dirs = {0.0f};
  float par = 0, tz = 0, sig = 0;
  RSSTAT("HEAVE", 0.0f, 0.0f, 1, dirs, "L_1_1", "NONE", "", {}, {}, {}, 0, par, tz, sig, st);
  ASSERT_EQ(st, 0);
  const float s = sig * 2.0f / 2.828427f;  // Rayleigh scale of Hs 2
  RSLTRS("HEAVE", 1, 0, 0, 1025.0f, 9.81f, 1.0f, 0, dirs, {}, {}, st);
  ASSERT_EQ(st, 0);
  std::vector<float> q(15), x(15), p(10);
  int32_t nq = 15, np = 10;
  respdata::RSGLTD("HEAVE", 0.0f, 0.0f, nq, q, x, np, p, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(nq, 4);  // 2, 4, 6, 8: four levels
  EXPECT_FLOAT_EQ(q[3], 8.0f);
  ASSERT_EQ(np, 9);
  EXPECT_NEAR(p[4], s, 2e-3f * s);  // scale times S (L = 1)
  EXPECT_NEAR(p[5], 2.0f, 2e-3f);   // shape
  EXPECT_NEAR(p[3], tz, 1e-3f * tz);
  EXPECT_NEAR(x[1], s * std::sqrt(4.0f * std::log(10.0f)), 2e-3f * s);
  // One direction of probability 1: the all-directions row as well.
  int32_t nd = 0, nf = 0;
  std::vector<float> ld(10), lf(10);
  respdata::RSLTDF("HEAVE", nd, ld, nf, lf, st);
  EXPECT_EQ(nd, 2);
  // Read off the curve: k probability levels, then m return periods.
  RSLTRN("HEAVE", 1, 0, 0, 1025.0f, 9.81f, 1.0f, 0, dirs, {}, {}, st);
  ASSERT_EQ(st, 0);
  nq = 15;
  respdata::RSGLTD("HEAVE", 0.0f, 0.0f, nq, q, x, np, p, st);
  ASSERT_EQ(nq, 7);
  EXPECT_FLOAT_EQ(q[4], 1.0f);
  EXPECT_FLOAT_EQ(q[6], 100.0f);
  for (int k = 0; k < 3; ++k) {
    const float want = s * std::sqrt(std::log(years[k] * 3.1536e7f / tz));
    EXPECT_NEAR(x[static_cast<std::size_t>(4 + k)], want, 0.01f * want) << k;
  }
  EXPECT_NEAR(x[1], s * std::sqrt(4.0f * std::log(10.0f)), 0.01f * s);
}

// Long-term slamming at a point from its relative motion and velocity: a
// cell slams when the motion exceeds the draught and the velocity the
// threshold at once; the pressure above p* is exponential, so one sea state
// gives a three-parameter Weibull of shape 1 about p*. Two sea states of one
// pair share the store's entries and differ by their Hs.
TEST_F(Engine, LongTermSlammingAtAPoint) {
  const float g = 9.81f, L = 10.0f, rho = 1025.0f, vthr = 0.15f;
  const std::vector<float> coef = {1.5f}, draught = {0.1f};
  variable("SLAM__RM", "RES-VAR-DISP", {0.0f}, {0.0f}, 1.0f);
  variable("SLAM__RV", "RES-VAR-VELOCITY", {0.0f}, {0.0f}, 0.8f);
  const int32_t levels[5] = {2, 4, 6, 8, 0};
  int32_t st = 0;
  tabledb::DACHIA("L_T_PROBABILITY", 5, levels, 1, st);
  struct Case {
    const char* name;
    std::vector<Cell> cells;
    bool exact;  // one sea state: the fit is exact
  };
  const Case cases[] = {
      {"one sea state", {{4.0f, 8.0f, 1.0f}}, true},
      {"two sea states of one pair", {{3.0f, 8.0f, 0.6f}, {5.0f, 8.0f, 0.4f}}, false},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stat = "S" + std::to_string(++round), point = "P" + std::to_string(round);
    statistics(stat, "SCATTER", c.cells);
    direction(0.0f, 1.0f, stat);
    ASSERT_EQ(environment(1, {0.0f}), 0);
    // The pair's short-term statistics, non-dimensional as the store keeps them.
    const std::vector<float> dirs = {0.0f};
    float par = 0, tz = 0, sigm = 0, tzv = 0, sigv = 0;
    RSSTAT("SLAM__RM", 0.0f, 0.0f, 1, dirs, "L_1_1", "NONE", "", {}, {}, {}, 0, par, tz, sigm, st);
    ASSERT_EQ(st, 0);
    RSSTAT("SLAM__RV", 0.0f, 0.0f, 1, dirs, "L_1_1", "NONE", "", {}, {}, {}, 0, par, tzv, sigv, st);
    ASSERT_EQ(st, 0);
    const float R = sigm, V = std::sqrt(L / g) * sigv;
    const float pstar = 2.0f * L * g * vthr * vthr * coef[0];
    double rate = 0.0;  // slams per second over the sea states
    float pscale = 0.0f;
    for (const Cell& cell : c.cells) {
      const float a = R * cell.hs / L / 2.828427f, b = V * cell.hs / L / 2.828427f;
      pscale = 2.0f * L * g * b * b * coef[0];
      const float e = (draught[0] / a) * (draught[0] / a) + (vthr / b) * (vthr / b);
      rate += cell.prb / (tz / std::exp(-e));
    }
    RSLTRS(point, 1, 1, 0, rho, g, L, vthr, dirs, coef, draught, st);
    ASSERT_EQ(st, 0);
    std::vector<std::string> names(5, std::string(8, ' '));
    int32_t n = 0;
    RSLNAM("LTC.NAM", "SLAMMING", 5, n, names);
    EXPECT_EQ(n, round);
    std::vector<float> q(15), x(15), p(10);
    int32_t nq = 15, np = 10;
    respdata::RSGLTD(point, 0.0f, 0.0f, nq, q, x, np, p, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(nq, 4);
    ASSERT_EQ(np, 9);
    const float S = g * 10000.0f;
    EXPECT_FLOAT_EQ(p[0], S);
    EXPECT_NEAR(p[3], 1.0 / rate, 1e-4 / rate);  // mean period between slams
    EXPECT_FLOAT_EQ(p[5], pstar);               // the location is the pressure threshold
    EXPECT_FLOAT_EQ(p[8], 2.0f);                // three-parameter Weibull
    if (c.exact) {
      EXPECT_NEAR(p[4], pscale * S, 1e-3f * pscale * S);
      EXPECT_NEAR(p[6], 1.0f, 1e-3f);
      for (int k = 0; k < 4; ++k) {
        const float want = (pstar + pscale * q[static_cast<std::size_t>(k)] * std::log(10.0f)) * S;
        EXPECT_NEAR(x[static_cast<std::size_t>(k)], want, 1e-3f * want) << k;
      }
    } else {
      // Above the threshold the responses grow with the probability level.
      for (int k = 0; k < 4; ++k) EXPECT_GT(x[static_cast<std::size_t>(k)], pstar * S) << k;
      for (int k = 1; k < 4; ++k) EXPECT_GT(x[static_cast<std::size_t>(k)], x[static_cast<std::size_t>(k - 1)]) << k;
    }
    std::string type(16, ' ');
    std::vector<std::string> text(3, std::string(72, ' '));
    respdata::RSGLTC(respdata::Access::kGet, point, type, text, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(text[0].substr(0, 54), "Long term slamming in: " + envfat::padded(point, 8) + " using long crested sea");
  }
}

// Slamming read off the exceedance curve: one sea state makes the fitted
// three-parameter Weibull exact, so both variants give the same pressures at
// the probability levels; the curve variant adds the return periods of the
// mean period between slams.
TEST_F(Engine, LongTermSlammingOffTheCurveAgreesWithTheFit) {
  const float g = 9.81f, L = 10.0f, rho = 1025.0f, vthr = 0.15f;
  const std::vector<float> coef = {1.5f}, draught = {0.1f}, dirs = {0.0f};
  variable("SLAM__RM", "RES-VAR-DISP", {0.0f}, {0.0f}, 1.0f);
  variable("SLAM__RV", "RES-VAR-VELOCITY", {0.0f}, {0.0f}, 0.8f);
  const int32_t levels[5] = {2, 3, 4, 5, 0};
  const float years[5] = {1, 10, 0, 0, 0};
  int32_t st = 0;
  tabledb::DACHIA("L_T_PROBABILITY", 5, levels, 1, st);
  tabledb::DACHRA("RETURN PERIOD", 5, years, 1, st);
  statistics("S1", "SCATTER", {{4.0f, 8.0f, 1.0f}});
  direction(0.0f, 1.0f, "S1");
  ASSERT_EQ(environment(1, {0.0f}), 0);
  RSLTRS("FIT", 1, 1, 0, rho, g, L, vthr, dirs, coef, draught, st);
  ASSERT_EQ(st, 0);
  lines.clear();
  RSLTRN("CURVE", 1, 1, 0, rho, g, L, vthr, dirs, coef, draught, st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  std::vector<float> qf(15), xf(15), pf(10), qc(15), xc(15), pc(10);
  int32_t nf = 15, npf = 10, nc = 15, npc = 10;
  respdata::RSGLTD("FIT", 0.0f, 0.0f, nf, qf, xf, npf, pf, st);
  ASSERT_EQ(st, 0);
  respdata::RSGLTD("CURVE", 0.0f, 0.0f, nc, qc, xc, npc, pc, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(nf, 4);
  ASSERT_EQ(nc, 6);  // four levels, two return periods
  EXPECT_FLOAT_EQ(qc[4], 1.0f);
  EXPECT_FLOAT_EQ(qc[5], 10.0f);
  EXPECT_FLOAT_EQ(pc[0], pf[0]);                  // the same scale S
  EXPECT_NEAR(pc[3], pf[3], 1e-4f * pf[3]);       // the same mean period between slams
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(xc[static_cast<std::size_t>(k)], xf[static_cast<std::size_t>(k)], 0.01f * xf[static_cast<std::size_t>(k)])
        << k;
  // A return period is the probability level of its number of slams.
  const float pstar = pf[5] * pf[0], scale = pf[4];
  for (int k = 0; k < 2; ++k) {
    const double slams = years[k] * 3.1536e7 / pf[3];
    const float want = pstar + scale * static_cast<float>(std::log(slams));
    EXPECT_NEAR(xc[static_cast<std::size_t>(4 + k)], want, 0.01f * want) << k;
  }
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  respdata::RSGLTC(respdata::Access::kGet, "CURVE", type, text, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(envfat::padded(type, 8), "SLAMMING");
  EXPECT_EQ(text[0].substr(0, 51), "Long term slamming in: CURVE using long crested sea");
}

// Slamming that cannot be computed is refused with ISTAT -1 and no rows.
TEST_F(Engine, LongTermSlammingRefusals) {
  statistics("S1", "SCATTER", {{4.0f, 8.0f, 1.0f}});
  direction(0.0f, 1.0f, "S1");
  ASSERT_EQ(environment(1, {0.0f}), 0);
  const std::vector<float> dirs = {0.0f}, one = {1.5f};
  struct Case {
    const char* name;
    bool curve, variables;
    int32_t point;
    const char* said;
  };
  const Case cases[] = {
      {"no coefficient for the point", false, true, 2, "No slamming coefficient or draught for the specific point"},
      {"no coefficient, read off the curve", true, true, 2,
       "No slamming coefficient or draught for the specific point"},
      {"no relative motion, read off the curve", true, false, 1, nullptr},
      {"no relative motion", false, false, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.variables) {
      variable("SLAM__RM", "RES-VAR-DISP", {0.0f});
      variable("SLAM__RV", "RES-VAR-VELOCITY", {0.0f});
    } else {
      int32_t st = 0;
      respdata::RSDELF("SLAM__RM", "RES-VAR", st);
      respdata::RSDELF("SLAM__RV", "RES-VAR", st);
    }
    lines.clear();
    int32_t st = 0;
    (c.curve ? RSLTRN : RSLTRS)("BOW", 1, c.point, 0, 1025.0f, 9.81f, 10.0f, 0.15f, dirs, one, one, st);
    EXPECT_EQ(st, -1);
    if (c.said) {
      EXPECT_TRUE(saw(c.said));
    }
    EXPECT_EQ(envfat::EFEXIS("LTC.NAM", "", "BOW"), 0);
  }
}

TEST_F(Engine, NoAllDirectionsRowWhenTheProbabilitiesDoNotSumToOne) {
  variable("HEAVE", "RIGID-MOTION", {0.0f, 30.0f, 60.0f}, {0.0f, 0.1f});
  statistics("S1", "SCATTER", {{2.0f, 8.0f, 1.0f}});
  for (int i = 0; i < 3; ++i) direction(30.0f * static_cast<float>(i), 0.3f, "S1");
  ASSERT_EQ(environment(1, {0.0f, 30.0f, 60.0f}), 0);
  int32_t st = 9;
  RSLTRS("HEAVE", 3, 0, 0, 1025.0f, 9.81f, 1.0f, 0, std::vector<float>{0, 30, 60}, {}, {}, st);
  ASSERT_EQ(st, 0);
  int32_t nd = 0, nf = 0;
  std::vector<float> ld(10), lf(10);
  respdata::RSLTDF("HEAVE", nd, ld, nf, lf, st);
  EXPECT_EQ(nd, 3);
  for (int i = 0; i < nd; ++i) EXPECT_NE(ld[static_cast<std::size_t>(i)], 361.0f);
  // Two Froude numbers: two sets of rows.
  EXPECT_EQ(nf, 2);
  // A variable that does not exist fails the call.
  RSLTRS("NOSUCH", 3, 0, 0, 1025.0f, 9.81f, 1.0f, 0, std::vector<float>{0, 30, 60}, {}, {}, st);
  EXPECT_EQ(st, -1);
}

// All directions without response cycles: no all-directions row is made
// from the last direction's values; the combination is told to have none.
TEST_F(Engine, NoAllDirectionsRowWithoutACombinedMeanPeriod) {
  variable("ZERO", "GENERAL-RESPONSE", {0.0f, 30.0f}, {0.0f}, 0.0f);
  statistics("S1", "SCATTER", {{2.0f, 8.0f, 1.0f}});
  direction(0.0f, 0.5f, "S1");
  direction(30.0f, 0.5f, "S1");
  ASSERT_EQ(environment(1, {0.0f, 30.0f}), 0);
  ASSERT_EQ(seaEnvironment().all, 1);
  lines.clear();
  int32_t st = 9;
  RSLTRS("ZERO", 2, 0, 0, 1025.0f, 9.81f, 1.0f, 0, std::vector<float>{0, 30}, {}, {}, st);
  ASSERT_EQ(st, 0);
  EXPECT_TRUE(saw("No long term response for all wave directions together: the"));
  int32_t nd = 0, nf = 0;
  std::vector<float> ld(10), lf(10);
  respdata::RSLTDF("ZERO", nd, ld, nf, lf, st);
  EXPECT_EQ(nd, 2);
  for (int i = 0; i < nd; ++i) EXPECT_NE(ld[static_cast<std::size_t>(i)], 361.0f);
}

void snCurve(std::string_view name, const char* option1) {
  const int32_t tab = envfat::table_id("SNC.NAM");
  int32_t rec = 0, ierr = 0;
  tabledb::DSRECN(tab, rec, ierr);
  ASSERT_GT(rec, 0);
  respdata::put_text(tab, rec, envfat::field_id("SNC.NAM"), name, 16);
  respdata::put_text(tab, rec, envfat::field_id("SNC.TYP"), "USER", 72);
  const std::vector<std::string> opt = {option1, "Aligned with second"};
  respdata::put_texts(tab, rec, envfat::field_id("SNC.OPT"), opt, 72);
  const float par[10] = {3.0f, 0, 0, 12.164f, 5.0f, 0, 0, 15.606f, 0, 0};
  respdata::put_reals(tab, rec, envfat::field_id("SNC.PAR"), par);
}

// The long-term fatigue of one cell is its Weibull damage times its probability.
TEST_F(Engine, LongTermFatigueOfOneCell) {
  variable("STRESS", "GENERAL-RESPONSE", {0.0f}, {0.0f}, 10.0f);
  statistics("S1", "SCATTER", {{2.0f, 8.0f, 0.25f}});
  direction(0.0f, 0.5f, "S1");
  snCurve("C1", "Aligned with first");
  ASSERT_EQ(environment(2, {0.0f}), 0);
  const std::vector<float> dirs = {0.0f};
  float par = 0, tz = 0, sig = 0;
  int32_t st = 0;
  RSSTAT("STRESS", 0.0f, 0.0f, 1, dirs, "L_1_1", "NONE", "", {}, {}, {}, 0, par, tz, sig, st);
  float rate = 0;
  const std::vector<float> sn = {3.0f, 0, 0, 12.164f, 5.0f, 0, 0, 15.606f, 0, 0};
  RSDMGW(sig * 0.70710677f * 2.0f, 2.0f, 1.0f / tz, sn,
         std::vector<std::string>{"Aligned with first", "Aligned with second"}, rate, st);
  const std::vector<std::string> stanam = {"S1      "};
  RSLTFA("fatigue of the stress", "STRESS", "C1", 1, dirs, stanam, 0, st);
  ASSERT_EQ(st, 0);
  const int32_t fac = envfat::table_id("FAC.NAM");
  const int32_t rec = envfat::find_row(fac, envfat::field_id("FAC.NAM"), "STRESS");
  ASSERT_GT(rec, 0);
  const std::vector<float> sdm = respdata::dyn_reals(fac, rec, envfat::field_id("FAC.SDM"), 10);
  const std::vector<float> tdm = respdata::dyn_reals(fac, rec, envfat::field_id("FAC.TDM"), 10);
  ASSERT_EQ(sdm.size(), 1u);
  ASSERT_EQ(tdm.size(), 1u);
  EXPECT_NEAR(sdm[0], rate * 0.25f, 1e-5f * rate);
  EXPECT_NEAR(tdm[0], 0.5f * rate * 0.25f, 1e-5f * rate);
  // A third branch that is not aligned fails the call.
  snCurve("C2", "Aligned with first");
  respdata::put_texts(envfat::table_id("SNC.NAM"),
                      envfat::find_row(envfat::table_id("SNC.NAM"), envfat::field_id("SNC.NAM"), "C2"),
                      envfat::field_id("SNC.OPT"), std::vector<std::string>{"Aligned with first", "Arbitrary tail"}, 72);
  RSLTFA("fatigue", "STRESS", "C2", 1, dirs, stanam, 0, st);
  EXPECT_EQ(st, -1);
}

TEST_F(Engine, WorkabilityAtTheAllowableLevel) {
  variable("HEAVE", "RIGID-MOTION", {0.0f});
  variable("PITCH", "RIGID-MOTION", {0.0f}, {0.0f}, 2.0f);
  statistics("S1", "SCATTER", {{1.0f, 8.0f, 0.5f}, {2.0f, 8.0f, 0.5f}});
  direction(0.0f, 1.0f, "S1");
  ASSERT_EQ(environment(2, {0.0f}), 0);
  const std::vector<float> dirs = {0.0f};
  float par = 0, tz = 0, sig = 0;
  int32_t st = 0;
  RSSTAT("HEAVE", 0.0f, 0.0f, 1, dirs, "L_1_1", "NONE", "", {}, {}, {}, 0, par, tz, sig, st);
  // A response equal to the allowable level is workable: the cell of Hs 1.
  const std::vector<std::string> one = {"HEAVE"};
  const std::vector<std::string> scatter = {"S1"};
  const std::vector<float> values = {1.0f};
  RSWORK("W1", "one variable", 1, one, std::vector<float>{sig * 1.0f}, 1, dirs, scatter, values, st);
  ASSERT_EQ(st, 0);
  float level = 0;
  std::vector<float> w(5);
  int32_t nw = 5;
  respdata::RSGWAD("W1", "HEAVE", level, nw, w, st);
  ASSERT_EQ(st, 0);
  EXPECT_FLOAT_EQ(w[0], 50.0f);
  std::vector<std::string> names(5, std::string(8, ' '));
  int32_t nv = 5;
  respdata::RSGWRV("W1", nv, names, st);
  EXPECT_EQ(nv, 1);  // no "WAA_COMB" with one variable
  // Two variables: a cell failing for one is out of the combination.
  const std::vector<std::string> two = {"HEAVE", "PITCH"};
  RSWORK("W2", "two variables", 2, two, std::vector<float>{sig * 2.0f, sig * 2.0f}, 1, dirs, scatter, values, st);
  ASSERT_EQ(st, 0);
  respdata::RSGWAD("W2", "HEAVE", level, nw, w, st);
  EXPECT_FLOAT_EQ(w[0], 100.0f);
  respdata::RSGWAD("W2", "PITCH", level, nw, w, st);
  EXPECT_FLOAT_EQ(w[0], 50.0f);
  respdata::RSGWAD("W2", "WAA_COMB", level, nw, w, st);
  ASSERT_EQ(st, 0);
  EXPECT_FLOAT_EQ(w[0], 50.0f);
  variable("DRIFT", "DRIFT-FORCE", {0.0f});
  lines.clear();
  RSWORK("W3", "drift", 1, std::vector<std::string>{"DRIFT"}, std::vector<float>{1.0f}, 1, dirs, scatter, values, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Cannot included drift forces in a workability analysis"));
}

// A speed-reduction curve NAME of HS and FROUDE numbers for DIRS.
void speedCurve(std::string_view name, const std::vector<float>& hs, const std::vector<float>& fro,
                const std::vector<float>& dirs) {
  std::vector<std::string> text = {"a curve", " ", " "};
  int32_t n = static_cast<int32_t>(hs.size()), st = 0;
  std::vector<float> h = hs, f = fro;
  respdata::RSGSPD(respdata::Access::kPut, name, text, n, h, f, st);
  ASSERT_EQ(st, 0);
  const int32_t tab = envfat::table_id("SPC.NAM");
  const int32_t rec = respdata::add_named(tab, envfat::field_id("SPC.NAM"), name, 8, st);
  ASSERT_GT(rec, 0);
  respdata::dyn_store(tab, rec, envfat::field_id("SPC.DIR"), dirs);
}

TEST_F(Engine, ReducedSpeedFromTheCurves) {
  speedCurve("SP1", {1.0f, 3.0f, 5.0f}, {0.3f, 0.2f, 0.1f}, {0.0f, 30.0f});
  speedCurve("SP2", {2.0f, 4.0f}, {0.05f, 0.01f}, {90.0f});
  const std::vector<float> fr = {0.1f, 0.2f, 0.25f};
  struct Case {
    float dir, hs;
    float f1, f2, w;
    int32_t flag;
  };
  const Case cases[] = {
      {0.0f, 3.0f, 0.1f, 0.2f, 1.0f, 0},      // at a point: its speed 0.2
      {0.0f, 4.0f, 0.1f, 0.2f, 0.5f, 0},      // between points: 0.15
      {30.0f, 0.5f, 0.25f, 0.25f, 0.0f, 0},   // 0.3 above the last Froude number: held at it
      {90.0f, 3.0f, 0.1f, 0.1f, 0.0f, 0},     // below the first Froude number
      {0.0f, 6.0f, 0.1f, 0.1f, 0.0f, -1},     // beyond the curve
      {60.0f, 3.0f, 0.1f, 0.1f, 0.0f, 0},     // no curve: no reduction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dir) + " " + std::to_string(c.hs));
    float f1 = -1, f2 = -1, w = -1;
    int32_t flag = 9, st = 9;
    GETSPD(c.dir, c.hs, fr, 3, f1, f2, w, flag, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(flag, c.flag);
    EXPECT_FLOAT_EQ(f1, c.f1);
    EXPECT_FLOAT_EQ(f2, c.f2);
    EXPECT_NEAR(w, c.w, 1e-5f);
  }
  // The statistics between two speeds, and zero beyond the curve.
  pm("PM1", 1.0f, 8.0f);
  variable("HEAVE", "RIGID-MOTION", {0.0f}, {0.1f});
  variable("HEAVE", "RIGID-MOTION", {0.0f}, {0.2f}, 3.0f);
  const std::vector<float> dirs = {0.0f}, two = {0.1f, 0.2f};
  float tz = 0, sig = 0, par = 0, t1 = 0, s1 = 0;
  int32_t st = 0;
  RSSTAT("HEAVE", 0.0f, 0.1f, 1, dirs, "PM1", "NONE", "", {}, {}, {}, 0, par, t1, s1, st);
  SPDINT(0.0f, 4.0f, two, 2, "HEAVE", 1, dirs, "PM1", "NONE", "", {}, {}, {}, 0, tz, sig, st);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(sig, 2.0f * s1, 1e-4f);  // halfway between amplitudes 1 and 3
  SPDINT(0.0f, 6.0f, two, 2, "HEAVE", 1, dirs, "PM1", "NONE", "", {}, {}, {}, 0, tz, sig, st);
  EXPECT_FLOAT_EQ(sig, 0.0f);
  EXPECT_FLOAT_EQ(tz, 0.0f);
}

TEST_F(Engine, MotionOfASpecificPoint) {
  variable("HEAVE", "RIGID-MOTION", {0.0f, 90.0f}, {0.0f}, 2.0f);
  variable("PITCH", "RIGID-MOTION", {0.0f, 90.0f}, {0.0f}, 0.5f);
  variable("YAWING", "RIGID-MOTION", {0.0f, 90.0f}, {0.0f}, 0.25f);
  int32_t st = 0;
  const float origin[3] = {0, 0, 0}, p[3] = {10.0f, 4.0f, -2.0f};
  respdata::RSPSPP(1, "ORIGIN", "the origin", origin, st);
  respdata::RSPSPP(1, "BOW", "the bow", p, st);
  const std::vector<std::string> mot = {"HEAVE", "PITCH", "YAWING"};
  float z = 0;
  // The origin, the z axis, displacement: the heave transfer function.
  RSMOTP("HO", "heave at the origin", "ORIGIN", mot, 3, 2, 1, 3, false, z, st);
  ASSERT_EQ(st, 0);
  std::vector<float> f(kGrid), re(kGrid), im(kGrid);
  int32_t n = 0;
  respdata::RSGTRD("HO", 90.0f, 0.0f, n, f, re, im, st);
  ASSERT_EQ(n, kGrid);
  EXPECT_FLOAT_EQ(re[10], 2.0f);
  EXPECT_FLOAT_EQ(im[10], 0.0f);
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t cpx = 0;
  float depth = 0;
  respdata::RSGTRC(respdata::Access::kGet, "HO", type, text, cpx, depth, st);
  EXPECT_EQ(type, "RES-VAR-DISP    ");
  // With CENTRE the point (10, 4, -2) is (10, 0, 0) and -2 comes back:
  // z = heave - x pitch; the yaw (any other name) does not enter z.
  RSMOTP("HC", "heave at the centre line", "BOW", mot, 3, 2, 1, 3, true, z, st);
  ASSERT_EQ(st, 0);
  EXPECT_FLOAT_EQ(z, -2.0f);
  respdata::RSGTRD("HC", 0.0f, 0.0f, n, f, re, im, st);
  EXPECT_FLOAT_EQ(re[10], 2.0f - 10.0f * 0.5f);
  // The y axis at (10, 4, -2): sway - z roll + x yaw, with sway and roll missing.
  RSMOTP("YB", "sway at the bow", "BOW", mot, 3, 2, 1, 2, false, z, st);
  respdata::RSGTRD("YB", 0.0f, 0.0f, n, f, re, im, st);
  EXPECT_FLOAT_EQ(re[10], 10.0f * 0.25f);
  // A motion that does not exist fails the call.
  RSMOTP("XX", "no such", "BOW", std::vector<std::string>{"NOSUCH"}, 1, 2, 1, 3, false, z, st);
  EXPECT_EQ(st, -1);
}

TEST_F(Engine, ResponseSpectraAndTheirNumbers) {
  pm("PM1", 1.0f, 8.0f);
  variable("HEAVE", "RIGID-MOTION", {0.0f, 120.0f, 240.0f});
  variable("DRIFT", "DRIFT-FORCE", {0.0f});
  const std::vector<std::string> specs = {"PM1"};
  int32_t st = 9;
  // Directions 0 and 90: 90 is not a direction of the transfer function and
  // makes nothing, silently.
  lines.clear();
  RSCRSP(1, "HEAVE", "", 2, 1, std::vector<float>{0.0f, 90.0f}, specs, "NONE", st);
  ASSERT_EQ(st, 0);
  std::vector<float> p = parameters("INRS   1");
  ASSERT_EQ(p.size(), 10u);
  EXPECT_NEAR(p[5], 1.0f, 0.01f);  // 4 sqrt(m0) of a unit transfer function
  EXPECT_TRUE(parameters("INRS   2").empty());
  EXPECT_TRUE(saw("Created response spectrum"));
  // The numbering goes on in the next call.
  RSCRSP(1, "HEAVE", "", 1, 1, std::vector<float>{120.0f}, specs, "NONE", st);
  EXPECT_FALSE(parameters("INRS   2").empty());
  lines.clear();
  RSCRSP(1, "DRIFT", "", 1, 1, std::vector<float>{0.0f}, specs, "NONE", st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(saw("Cannot create response spectrum for drift forces"));
  EXPECT_TRUE(parameters("INRS   3").empty());
  // Co-spectrum of a variable with itself: correlation 1.
  RSCRSP(2, "HEAVE", "HEAVE", 1, 1, std::vector<float>{0.0f}, specs, "NONE", st);
  ASSERT_EQ(st, 0);
  p = parameters("INRC   1");
  ASSERT_EQ(p.size(), 10u);
  EXPECT_NEAR(p[2], 1.0f, 1e-4f);
  EXPECT_NEAR(p[1], p[3], 1e-6f);
  lines.clear();
  variable("PITCH", "RIGID-MOTION", {0.0f});
  RSCRSP(2, "HEAVE", "PITCH", 1, 1, std::vector<float>{0.0f}, specs, "NONE", st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Directions and Froude numbers must be"));
}

// A directional spectrum of three directions gives each a third of the circle.
TEST_F(Engine, DirectionalSpectrumWeightsAThirdEach) {
  std::vector<float> s(kGrid);
  float h = 1.0f, t = 8.0f, a = 0, wp = 0;
  int32_t st = 0;
  numerics::EFSPEC(1, kGrid, omega.data(), s.data(), h, t, a, wp, 0, 0, 0, 0, 9.81f, st);
  std::vector<std::string> text = {"directional", " ", " "};
  std::string type = "WAV-SPC-US2D";
  int32_t scale[2] = {1, 1}, npar = 1;
  std::vector<float> par = {3};
  envfat::EFDWCC("PUT", "US2", type, text, scale, npar, par, st);
  ASSERT_EQ(st, 0);
  for (float d : {0.0f, 120.0f, 240.0f}) {
    envfat::EFPDWS("US2", kGrid, d, omega, s, st);
    ASSERT_EQ(st, 0);
  }
  // Amplitudes 1, 2, 3 at the three directions.
  std::vector<std::string> t3 = {"a response", " ", " "};
  int32_t cpx = 1;
  float depth = 0;
  std::string tt = "RIGID-MOTION";
  respdata::RSGTRC(respdata::Access::kPut, "HEAVE", tt, t3, cpx, depth, st);
  const std::vector<float> im(kGrid, 0.0f);
  for (int i = 0; i < 3; ++i) {
    const std::vector<float> re(kGrid, static_cast<float>(i + 1));
    respdata::RSPTRD("HEAVE", 120.0f * static_cast<float>(i), 0.0f, kGrid, omega, re, im, st);
  }
  pm("PM1", 1.0f, 8.0f);
  RSCRSP(1, "HEAVE", "", 1, 1, std::vector<float>{0.0f}, std::vector<std::string>{"PM1"}, "NONE", st);
  const float unit = parameters("INRS   1")[1];
  RSCRSP(1, "HEAVE", "", 1, 1, std::vector<float>{0.0f}, std::vector<std::string>{"US2"}, "NONE", st);
  ASSERT_EQ(st, 0);
  const std::vector<float> p = parameters("INRS   2");
  ASSERT_EQ(p.size(), 10u);
  EXPECT_NEAR(p[1], unit * (1.0f + 4.0f + 9.0f) / 3.0f, 1e-3f * unit);
}

TEST_F(Engine, ShortTermResponseCurves) {
  std::vector<std::string> specs;
  for (int i = 0; i < 10; ++i) {
    specs.push_back("P" + std::to_string(i + 4));
    pm(specs.back(), 1.0f, 4.0f + static_cast<float>(i));
  }
  variable("HEAVE", "RIGID-MOTION", {0.0f});
  variable("DRIFT", "DRIFT-FORCE", {0.0f});
  int32_t st = 9;
  RSSTRS("HEAVE", 1, 10, std::vector<float>{0.0f}, specs, "NONE", st);
  ASSERT_EQ(st, 0);
  std::vector<float> x(20), y(20);
  int32_t n = 0;
  envfat::EFGFUV("ISTR   1", n, x, y, st);
  ASSERT_EQ(n, 10);
  EXPECT_FLOAT_EQ(x[0], 4.0f);
  EXPECT_FLOAT_EQ(x[9], 13.0f);
  EXPECT_NEAR(y[5], 1.0f, 0.02f);
  // A drift force is accepted and labelled as an expected value.
  RSSTRS("DRIFT", 1, 10, std::vector<float>{0.0f}, specs, "NONE", st);
  ASSERT_EQ(st, 0);
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t scale[2] = {1, 1}, npar = 1;
  std::vector<float> par(1);
  envfat::EFFUNC("GET", "ISTR   2", type, text, scale, npar, par, st);
  EXPECT_EQ(text[2].substr(0, 31), "Expected value (unit per HS*HS)");
  // A spectrum that cannot be read: no curve, and the call fails.
  lines.clear();
  specs[3] = "NOSPEC";
  RSSTRS("HEAVE", 1, 10, std::vector<float>{0.0f}, specs, "NONE", st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Cannot find wavespectrum: NOSPEC"));
  EXPECT_TRUE(parameters("ISTR   3").empty());
}

// A sea of Hs 1 and Tz 8 s on a data set of 0.04 to 42 rad/s (201
// frequencies, 0.21 rad/s apart, the spectrum's peak at 0.56 rad/s) and a
// transfer function of 1: the response spectrum's m0 is the sea's, Hs^2 /
// 16, and the short-term response its Hs, within 0.5 %, as the spectrum's
// own moments are.
TEST_F(Engine, ResponsesOverAWideRangeResolveTheSea) {
  const auto joined = [&] {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  };
  std::vector<float> wide(kGrid), s(kGrid);
  for (int i = 0; i < kGrid; ++i) wide[static_cast<std::size_t>(i)] = 0.04f + (42.0f - 0.04f) * static_cast<float>(i) / (kGrid - 1);
  float h = 1.0f, t = 8.0f, a = 0, wp = 0;
  int32_t st = 0;
  numerics::EFSPEC(1, kGrid, wide.data(), s.data(), h, t, a, wp, 0, 0, 0, 0, 9.81f, st);
  function("PMW", "WAV-SPC-PM", {static_cast<float>(kGrid), 1.0f, 8.0f, wp}, s, wide);
  std::vector<std::string> text = {"a response", "Angular Frequency (rad/s)", "Amplitude"};
  int32_t cpx = 1;
  float depth = 0;
  std::string type = "RIGID-MOTION";
  respdata::RSGTRC(respdata::Access::kPut, "HEAVE", type, text, cpx, depth, st);
  const std::vector<float> one(kGrid, 1.0f), zero(kGrid, 0.0f);
  respdata::RSPTRD("HEAVE", 0.0f, 0.0f, kGrid, wide, one, zero, st);
  ASSERT_EQ(st, 0);
  RSCRSP(1, "HEAVE", "", 1, 1, std::vector<float>{0.0f}, std::vector<std::string>{"PMW"}, "NONE", st);
  ASSERT_EQ(st, 0);
  const std::vector<float> p = parameters("INRS   1");
  ASSERT_EQ(p.size(), 10u);
  EXPECT_NEAR(p[1], 1.0f / 16.0f, 0.005f / 16.0f);
  RSSTRS("HEAVE", 1, 1, std::vector<float>{0.0f}, std::vector<std::string>{"PMW"}, "NONE", st);
  ASSERT_EQ(st, 0);
  std::vector<float> x(4), y(4);
  int32_t n = 0;
  envfat::EFGFUV("ISTR   1", n, x, y, st);
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(y[0], 1.0f, 0.005f);
  // The transfer function holds 3 or 4 frequencies where a sea of Tz 8 s has
  // its energy: each such sea state is named, ten of them one by one and
  // the others counted.
  EXPECT_TRUE(saw("wave spectrum PMW (Hs 1, Tz 8.0")) << joined();
  std::vector<std::string> series;
  for (int k = 1; k <= 12; ++k) {
    series.push_back("PMW" + std::to_string(k));
    numerics::EFSPEC(1, kGrid, wide.data(), s.data(), h, t, a, wp, 0, 0, 0, 0, 9.81f, st);
    function(series.back(), "WAV-SPC-PM", {static_cast<float>(kGrid), 1.0f, 8.0f, wp}, s, wide);
  }
  lines.clear();
  RSSTRS("HEAVE", 1, 12, std::vector<float>{0.0f}, series, "NONE", st);
  ASSERT_EQ(st, 0);
  int32_t named = 0;
  for (const std::string& l : lines) named += l.find("Short term response of HEAVE at direction 0") != std::string::npos;
  EXPECT_EQ(named, 10) << joined();
  EXPECT_TRUE(saw("In 2 more sea states the short term response of HEAVE")) << joined();
}

TEST_F(Engine, CurveLabels) {
  std::string label;
  CRVLAB("RS", "HEAVE", 30.0f, "PM1", "PM1", "NONE", 0.2f, label);
  EXPECT_EQ(label, envfat::padded("RS-HEAVE  Dir=30.0  PM1", 46));
  int32_t st = 0;
  const int32_t speed[1] = {1};
  tabledb::DACHIA("FORWARD SPEED", 1, speed, 1, st);
  CRVLAB("RS", "HEAVE", 30.0f, "PM1", "PM9", "COS2", 0.2f, label);
  EXPECT_EQ(label, envfat::padded("RS-HEAVE  Dir=30.0  Fro=0.20  PM1-PM9  COS2", 46));
}

TEST_F(Engine, FroudeNumberList) {
  struct Case {
    std::vector<std::vector<float>> froudes;  // per variable
    std::vector<float> list;
  };
  const Case cases[] = {
      {{{0.0f}}, {}},
      {{{0.2f, 0.2003f}}, {0.2f}},
      {{{0.2f, 0.201f}}, {0.2f, 0.201f}},
      {{{0.3f}, {0.1f, 0.2f}}, {0.1f, 0.2f, 0.3f}},
      // A value of an earlier variable is not listed twice.
      {{{0.1f, 0.2f, 0.3f}, {0.3f}}, {0.1f, 0.2f, 0.3f}},
  };
  int32_t k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(k);
    for (std::size_t v = 0; v < c.froudes.size(); ++v)
      variable("V" + std::to_string(k) + "_" + std::to_string(v), "RIGID-MOTION", {0.0f}, c.froudes[v]);
    std::string act = "Froude+Fil";
    int32_t st = 9;
    PCLSTF(act, st);
    EXPECT_EQ(st, 0);
    std::vector<float> got(12);
    int32_t n = 0;
    ui::XSGRVC("FroudeList", got, 12, n, st);
    got.resize(static_cast<std::size_t>(std::max(n, 0)));
    EXPECT_EQ(got, c.list);
    // The next case starts without these variables.
    const int32_t trc = envfat::table_id("TRC.NAM");
    for (std::size_t v = 0; v < c.froudes.size(); ++v) {
      const int32_t rec = envfat::find_row(trc, envfat::field_id("TRC.NAM"), "V" + std::to_string(k) + "_" + std::to_string(v));
      if (rec > 0) tabledb::DERECD(trc, rec);
    }
    ++k;
  }
  // More than ten values: ten, with a message.
  std::vector<float> many;
  for (int i = 0; i < 12; ++i) many.push_back(0.1f * static_cast<float>(i + 1));
  variable("MANY", "RIGID-MOTION", {0.0f}, many);
  lines.clear();
  std::string act = "Froude+Fil";
  int32_t st = 0;
  PCLSTF(act, st);
  std::vector<float> got(12);
  int32_t n = 0;
  ui::XSGRVC("FroudeList", got, 12, n, st);
  EXPECT_EQ(n, 10);
  EXPECT_TRUE(saw("More than 10 Froude numbers are stored for the data set"));
  act = "Froude+Upd";
  PCLSTF(act, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("Callback to S/R PCLSTF is illegal. Action code:"));
}

}  // namespace
}  // namespace respstat
