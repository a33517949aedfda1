// The sea-state loop of one stress point, rainflow against closed form.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fatigue/run/check/check.h"
#include "fatigue/run/env/env_test_support.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/spectral/spectral.h"
#include "fatigue/run/work/work.h"
#include "base/msg/msg_test_support.h"
#include "numerics/rainflow/rainflow.h"
#include "numerics/spectra/spectra.h"
#include "platform/sys/workpool.h"

namespace run {
namespace {

class PointCheck : public base::msg_test::MessageLibrary {};

TEST_F(PointCheck, RainflowStepsOutsideFiveToTwentyAreRefused) {
  for (int32_t n : {0, 4, 21, 31}) {
    int32_t st = 0;
    checkRainflowSteps(n, st);
    EXPECT_EQ(st, -1) << n;
  }
  int32_t st = 5;
  checkRainflowSteps(16, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(emitted().size(), 4u);
}

// Checks stress point 1 of thickness factor 1 without static stress; its
// status.
int32_t checkUnitPoint(int32_t resultPoint, const float sn[10], WorstSeaState& worst) {
  const float tf[1] = {1};
  const float stat[6] = {};
  const double tr[9] = {};
  bool warned = false;
  int32_t st = 0;
  checkStressPoint(1, resultPoint, sn, tf, stat, tr, false, warned, worst, st);
  return st;
}

// All lines of the messages emitted, one text.
std::string allLines(const std::vector<base::msg_test::Emitted>& messages) {
  std::string all;
  for (const auto& m : messages)
    for (const std::string& l : m.lines) all += l + "\n";
  return all;
}

// Frequencies 0.3 to 1.5 rad/s; sea states of Tz 7 s and 12 s (the second
// of probability P2) on one direction.
void twoSeaStates(float p2) {
  test::makeEnvironment(1, 5, 0.3f, 1.5f, {7, 12}, {2, 3}, {1.0f - p2, p2});
}

TEST_F(PointCheck, ARainflowSeriesThatCannotCountTheSeaStatesIsRefusedNamingThem) {
  const struct Case {
    const char* what;
    float dt;
    int32_t steps;
    float p2;
    const char* said;     // nullptr: the series is taken
    const char* notSaid;  // a sea state not named
  } cases[] = {
      {"long enough", 0.2f, 14, 0.5f, nullptr, nullptr},
      {"Nyquist frequency below the run's", 3.0f, 14, 0.5f, "Nyquist frequency of 1.0472 rad/s", nullptr},
      {"shorter than ten periods of 12 s", 0.2f, 9, 0.5f, "Cannot count sea state 2 (direction 0.0, Hs 3.0 m, Tz 12.0 s)",
       "Cannot count sea state 1"},
      {"the long period without probability", 0.2f, 9, 0.0f, nullptr, nullptr},
      {"too few points", 0.2f, 4, 0.5f, "RAINFLOW NOF STEPS is 4", nullptr},
  };
  for (const Case& c : cases) {
    twoSeaStates(c.p2);
    calls.clear();
    int32_t st = 7;
    checkRainflowSeries(c.dt, c.steps, st);
    const std::string said = allLines(emitted());
    EXPECT_EQ(st, c.said ? -1 : 0) << c.what << "\n" << said;
    if (c.said) {
      EXPECT_NE(said.find(c.said), std::string::npos) << c.what << "\n" << said;
    }
    if (c.notSaid) {
      EXPECT_EQ(said.find(c.notSaid), std::string::npos) << c.what << "\n" << said;
    }
  }
}

// A point checked by rainflow counting: each sea state with a probability is
// counted and its cycles kept; a series whose Nyquist frequency lies below
// every wave frequency holds no cycle, and the point then fails rather than
// passing with no damage.
TEST_F(PointCheck, APointWhoseRainflowCountHoldsNoCycleIsNotPassed) {
  const struct Case {
    float dt;
    bool counted;
  } cases[] = {{0.2f, true}, {20.0f, false}};
  for (const Case& c : cases) {
    twoSeaStates(0.0f);
    ASSERT_EQ(test::allocateCheckArrays(1), 0);
    CheckWorkArrays& w = checkWorkArrays();
    for (int32_t i = 1; i <= 5; ++i) w.TfP1max(i, 1, 1) = 10.0f;
    CheckSettings& cs = checkSettings();
    cs = CheckSettings();
    cs.rainflowOption = 1;
    cs.rainflowTimeStep = c.dt;
    cs.rainflowSteps = 12;
    cs.rainflowSeed = 99;
    int32_t st = 0;
    checkRainflowSeries(0.2f, 12, st);  // the counts start again
    ASSERT_EQ(st, 0);
    pointCheckState().elementName = "  E77       ";
    const float sn[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
    WorstSeaState worst;
    calls.clear();
    st = checkUnitPoint(4, sn, worst);
    const std::string said = allLines(emitted());
    const std::vector<int32_t> counts = rainflowCycleCounts();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[1], -1) << "a sea state without probability is not counted";
    if (c.counted) {
      EXPECT_EQ(st, 0) << said;
      EXPECT_GT(w.DamTotal(1), 0.0f);
      // 2^12 points of 0.2 s hold some 819 s: about a hundred cycles of 7 s.
      EXPECT_GT(counts[0], 50);
      EXPECT_LT(counts[0], 200);
    } else {
      EXPECT_NE(st, 0);
      EXPECT_EQ(counts[0], 0);
      EXPECT_NE(said.find("holds no stress cycle"), std::string::npos) << said;
      EXPECT_NE(said.find("Error fatigue checking element E77"), std::string::npos) << said;
    }
  }
}

TEST_F(PointCheck, RainflowDamageOfANarrowBandProcessMatchesTheClosedForm) {
  // Narrow Gaussian peak at 1 rad/s on 201 points.
  std::vector<float> w(201), s(201);
  for (int i = 0; i < 201; ++i) {
    w[i] = 0.5f + 0.005f * i;
    s[i] = 10.0f * std::exp(-0.5f * std::pow((w[i] - 1.0f) / 0.02f, 2.0f));
  }
  float m0, m1, m2, m4, hs, tz, eps;
  numerics::EFSMOM(201, w.data(), w.data(), s.data(), m0, m1, m2, m4, hs, tz, eps);
  const float sn[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  float seg[9] = {};
  int32_t nb = 0;
  numerics::EFSNSG(sn, seg, nb);
  float rate = 0;
  int32_t ncyc = 0, st = 0;
  std::vector<float> ranges, series;
  numerics::fd_rfcdam(s.data(), w.data(), 201, 1234, 16, 0.25f, nb, seg, 1.0f, rate, ncyc, 0, ranges, series, st);
  ASSERT_EQ(st, 0);
  float closed = 0;
  KDDAMD(1, m0, m2, m4, "", sn, closed, st);
  EXPECT_NEAR(rate * 3.1536e7f, closed, 0.15f * closed);
}

TEST_F(PointCheck, NoWeibullFitStoresZerosAndEqualAmplitudesKeepTheLater) {
  // Two sea states of the same period and height: equal amplitudes.
  test::makeEnvironment(1, 5, 0.3f, 1.5f, {7}, {2, 2}, {0.5f, 0.5f});
  ASSERT_EQ(test::allocateCheckArrays(1), 0);
  CheckWorkArrays& w = checkWorkArrays();
  for (int32_t i = 1; i <= 5; ++i) w.TfP1max(i, 1, 1) = 10.0f;
  w.WeibullPar(1, 1) = 7;
  runEnvironment().weibullFit = false;
  const float sn[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  WorstSeaState worst;
  ASSERT_EQ(checkUnitPoint(1, sn, worst), 0);
  EXPECT_EQ(w.WeibullPar(1, 1), 0.0f);
  EXPECT_EQ(w.WeibullPar(3, 1), 0.0f);
  EXPECT_EQ(w.SmxIndex(2, 1), 2);
  EXPECT_GT(w.DamTotal(1), 0.0f);
  EXPECT_NEAR(w.DamTotal(1), w.DamSea(1, 1) + w.DamSea(2, 1), 1e-6f * w.DamTotal(1));
  EXPECT_EQ(worst.seaState, 1);  // equal damages: the first stays
}


// A sea state with response whose damage cannot be computed fails the
// point with one report naming the element and result point, for every kind
// of curve fault; a curve without a fault over the same sea states passes.
TEST_F(PointCheck, ADamageThatCannotBeComputedFailsThePointOnce) {
  struct Case {
    const char* what;
    float sn[10];
    const char* reason;  // nullptr: the point is checked
  };
  const Case cases[] = {
      {"three segments meeting at zero", {3, 50, 7, 12.1f, 5, 0, 0, 15.5f, 5, 0},
       "S at intersection of SN-curve segments is negative or null"},
      {"negative last slope", {-3, 50, 7, 12, 0, 50, 0, 0, 0, 0}, "Slope of SN-curve is negative or null"},
      {"slope beyond the gamma function", {3e38f, 10, 7, 3e38f, 0, 0, 0, 0, 0, 0}, "Error in gamma function IERR1="},
      {"one slope", {3, 0, 0, 12, 0, 0, 0, 0, 0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    test::makeEnvironment(1, 5, 0.3f, 1.5f, {7, 8, 9}, {2, 2, 2}, {0.3f, 0.3f, 0.4f});
    ASSERT_EQ(test::allocateCheckArrays(1), 0);
    CheckWorkArrays& w = checkWorkArrays();
    for (int32_t i = 1; i <= 5; ++i) w.TfP1max(i, 1, 1) = 10.0f;
    pointCheckState().elementName = "  E77       ";
    const float tf[1] = {1};
    const float stat[6] = {};
    const double tr[9] = {};
    bool warned = false;
    WorstSeaState worst;
    int32_t st = 0;
    calls.clear();
    checkStressPoint(1, 4, c.sn, tf, stat, tr, false, warned, worst, st);
    if (c.reason == nullptr) {
      EXPECT_EQ(st, 0) << c.what;
      EXPECT_GT(w.DamTotal(1), 0.0f) << c.what;
      continue;
    }
    EXPECT_NE(st, 0) << c.what;
    int reasons = 0, reports = 0;
    for (const auto& m : emitted()) {
      if (m.lines[0].find(c.reason) != std::string::npos) ++reasons;
      const std::string& l = m.lines[0];
      if (l.find("Error fatigue checking element E77 ") != std::string::npos && l.ends_with("position   4")) ++reports;
    }
    EXPECT_EQ(reasons, 1) << c.what;
    EXPECT_EQ(reports, 1) << c.what;
  }
}

// Moment of order j of spectrum s from the coefficient table, summed as the
// plain formula reads: tail, then interval after interval.
double plainMoment(int32_t j, int32_t order, int32_t n, int32_t s) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunSpectrum& sp = runEnvironment().spectrum(s);
  double sum = 0.0;
  const double* tail = w.InterpCoef.ptr(0, n + 1);
  for (int32_t k = 0; k <= order; ++k)
    sum += tail[k] * std::pow(sp.b, -k) * (sp.complete[j][k] - sp.last[j][k]);
  for (int32_t i = 1; i <= n; ++i) {
    const double* r = w.InterpCoef.ptr(0, i);
    double t = 0.0;
    for (int32_t k = 0; k <= order; ++k)
      t += r[k] * std::pow(sp.b, k / sp.n) * sp.perFrequency[(i - 1) * kGammaColumns + j + k];
    sum += t;
  }
  return sp.a / sp.n * std::pow(sp.b, (1.0 - sp.l + j) / sp.n) * sum;
}

TEST_F(PointCheck, SharedTablesAndPreparedCurvesGiveTheSameResultsAsThePlainEvaluation) {
  // Three directions (the second without probability), four gamma-form
  // spectra and one integrated numerically, random spreading with zero
  // weights, random heights, some cells of probability 0, static stress with
  // the mean-stress factor, wide-band factor and a three-segment curve.
  std::mt19937 gen(2024);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  std::vector<float> hs, prob;
  for (int c = 0; c < 12; ++c) {
    hs.push_back(0.5f + 6.0f * u(gen));
    prob.push_back(c % 5 == 3 ? 0.0f : u(gen) / 12.0f);
  }
  test::makeEnvironment(3, 9, 0.25f, 2.2f, {4.5f, 6, 7.5f, 9, 11}, hs, prob, {0.5f, 0.0f, 0.5f});
  RunEnvironment& e = runEnvironment();
  e.spectra[2].n = 0.0;  // no closed form: trapezoidal rule on the fine grid
  for (float& pw : e.pairWeights) pw = u(gen) < 0.4f ? 0.0f : u(gen);
  for (RunSeaState& ss : e.seaStates) ss.spreading = 1 + static_cast<int32_t>(u(gen) * 2.999f);
  e.staticLoadCase = true;
  e.weibullFit = false;
  checkSettings().wideBandCorrection = true;
  ASSERT_EQ(test::allocateCheckArrays(2), 0);
  CheckWorkArrays& w = checkWorkArrays();
  for (int32_t p = 1; p <= 2; ++p)
    for (int32_t q = 1; q <= 2; ++q)
      for (int32_t i = 1; i <= e.nfrq; ++i) w.TfP1max(i, q, p) = 0.2f + 3.0f * u(gen) * u(gen);
  const float sn[10] = {3, 120, 0, 12.2f, 4, 30, 0, 14.1f, 5, 16.3f};
  const float tf[2] = {1.0f, 1.3f};
  const float stat[6] = {40, -10, 5, 12, 0, -3};
  const double tr[9] = {};
  const int32_t p = 2;

  // The plain evaluation: a fresh table per spectrum, one call per moment,
  // then KDSMOM, KDNBDL and KDDAMD sea state after sea state.
  bool warned = false;
  int32_t st = 0;
  ASSERT_EQ(KDRSPS(0, p, false, false, warned, st), 2);
  std::vector<float> moments(w.SpecMoments.data(), w.SpecMoments.data() + w.SpecMoments.size());
  int32_t q = 0;
  for (int32_t d = 1; d <= e.ndir; ++d) {
    if (e.probability[d - 1] <= 0.0f) continue;
    ++q;
    std::vector<double> om(e.omegaD), y(static_cast<std::size_t>(e.nfrq) + 1, 0.0);
    for (int32_t i = 1; i <= e.nfrq; ++i) {
      const float h = w.TfP1max(i, q, p);
      y[i] = static_cast<double>(h * h);
    }
    for (int32_t s = 1; s <= e.nspc; ++s) {
      if (e.spectrum(s).n == 0.0) continue;
      for (int32_t order = 2;; order = 1) {
        std::fill(w.InterpCoef.data(), w.InterpCoef.data() + w.InterpCoef.size(), 0.0);
        int32_t ist = 0;
        KDINTP(e.spectrum(s).n, order, e.nfrq, om.data(), y.data(), ist);
        bool negative = false;
        for (int32_t j : {0, 1, 2, 4}) {
          const double m = plainMoment(j, order, e.nfrq, s);
          negative = negative || m < 0.0;
          EXPECT_EQ(w.SpecMoments(j, s, d), std::max(0.0f, static_cast<float>(m))) << d << " " << s << " " << j;
        }
        if (!negative || order == 1) break;
      }
    }
  }
  std::vector<float> m0s, m2s, dam, cyc, amp;
  for (int32_t k = 1; k <= e.nsea; ++k) {
    int32_t slot = 0, ist = 0;
    float m0, m1, m2, m4, m0u, m2u, s, f;
    KDSMOM(0, p, k, tf, stat, tr, slot, m0, m1, m2, m4, m0u, m2u, s, f, ist);
    const float pk = e.seaState(k).probability;
    float a[1] = {0.0f}, ncyc = 0.0f;
    if (pk > 0.0f) KDNBDL("STRESS", m0, m2, pk, checkSettings().fatigueLife, 1, nullptr, a, ncyc);
    float d = 0.0f;
    KDDAMD(checkSettings().fatigueLife, m0, m2, m4, "", sn, d, ist);
    if (ist == -1) d = 0.0f;
    m0s.push_back(m0);
    m2s.push_back(m2);
    dam.push_back(d * pk);
    cyc.push_back(ncyc);
    amp.push_back(a[0]);
  }
  std::vector<float> fine(w.RespFine.data(), w.RespFine.data() + w.RespFine.size());

  WorstSeaState worst;
  checkStressPoint(p, 7, sn, tf, stat, tr, false, warned, worst, st);
  ASSERT_EQ(st, 0);
  for (std::size_t i = 0; i < moments.size(); ++i) EXPECT_EQ(w.SpecMoments.data()[i], moments[i]) << i;
  float total = 0.0f, best = 0.0f;
  int32_t bestSea = 1;
  for (int32_t k = 1; k <= e.nsea; ++k) {
    EXPECT_EQ(w.MomM0(k, p), m0s[k - 1]) << k;
    EXPECT_EQ(w.MomM2(k, p), m2s[k - 1]) << k;
    EXPECT_EQ(w.DamSea(k, p), dam[k - 1]) << k;
    EXPECT_EQ(w.CycSea(k, p), cyc[k - 1]) << k;
    total += dam[k - 1];
    if (amp[k - 1] >= best) {
      best = amp[k - 1];
      bestSea = k;
    }
  }
  EXPECT_GT(total, 0.0f);
  EXPECT_EQ(w.DamTotal(p), total);
  EXPECT_EQ(w.SmxAmp(e.ndirp + 1, p), best);
  EXPECT_EQ(w.SmxIndex(e.ndirp + 1, p), bestSea);
  for (std::size_t g = 0; g < fine.size(); ++g) EXPECT_EQ(w.RespFine.data()[g], fine[g]) << g;
}

// Two directions x four sea states (two cells of a shared scatter diagram
// repeated per direction) x five frequencies: the damage and cycles of every
// sea state against the narrow-band closed form from the point's moments,
// no cycles where the response period is 1 s or less, the worst cell summed
// over the directions, and equal amplitudes recorded for the later sea state.
TEST_F(PointCheck, TwoDirectionsFourSeaStatesFiveFrequencies) {
  // Cell 1: a short sea (Tz 0.5 s), cell 2: a long one (Tz 8 s).
  test::makeEnvironment(2, 5, 0.5f, 14.0f, {0.5f, 8.0f}, {1.5f, 3.0f}, {0.3f, 0.7f});
  RunEnvironment& e = runEnvironment();
  ASSERT_EQ(e.nsea, 4);
  ASSERT_EQ(e.ndirp, 2);
  e.weibullFit = false;
  checkSettings().fatigueLife = 25.0f;
  ASSERT_EQ(test::allocateCheckArrays(1), 0);
  CheckWorkArrays& w = checkWorkArrays();
  // The same transfer function in both directions: sea states 3 and 4 repeat 1 and 2.
  for (int32_t d = 1; d <= 2; ++d)
    for (int32_t i = 1; i <= 5; ++i) w.TfP1max(i, d, 1) = 2.0f + static_cast<float>(i);
  const float sn[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  const float tf[1] = {1};
  const float stat[6] = {};
  const double tr[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  bool warned = false;
  WorstSeaState worst;
  int32_t st = 0;
  checkStressPoint(1, 1, sn, tf, stat, tr, false, warned, worst, st);
  ASSERT_EQ(st, 0);

  const double years = 25.0, seconds = years * 31536000.0;
  double total = 0.0, cycles = 0.0;
  int32_t shortSeas = 0;
  for (int32_t k = 1; k <= 4; ++k) {
    const double m0 = w.MomM0(k, 1), m2 = w.MomM2(k, 1), p = e.seaState(k).probability;
    ASSERT_GT(m0, 0.0) << k;
    const double tz = 2.0 * 3.14159265 * std::sqrt(m0 / m2);
    const double d = p * seconds / (2.0 * 3.14159265) * std::sqrt(m2 / m0) / 1e12 *
                     std::pow(2.0 * std::sqrt(2.0 * m0), 3.0) * std::tgamma(2.5);
    EXPECT_NEAR(w.DamSea(k, 1), d, 2e-4 * d) << k;
    if (tz <= 1.0) {
      ++shortSeas;
      EXPECT_EQ(w.CycSea(k, 1), 0.0f) << k;  // no cycles, but its damage counts
      EXPECT_GT(w.DamSea(k, 1), 0.0f) << k;
    } else {
      EXPECT_NEAR(w.CycSea(k, 1), seconds / tz * p, 2e-4 * seconds / tz * p) << k;
    }
    total += d;
    cycles += w.CycSea(k, 1);
  }
  EXPECT_EQ(shortSeas, 2);  // the short cell in both directions
  EXPECT_NEAR(w.DamTotal(1), total, 2e-4 * total);
  EXPECT_NEAR(w.CycTotal(1), cycles, 2e-4 * cycles);
  // Per direction: the sums of its sea states.
  EXPECT_NEAR(w.DamDir(1, 1), w.DamSea(1, 1) + w.DamSea(2, 1), 1e-6 * total);
  EXPECT_NEAR(w.DamDir(2, 1), w.DamSea(3, 1) + w.DamSea(4, 1), 1e-6 * total);

  // The worst sea state is the cell with the largest damage over both directions.
  const float cell1 = w.DamSea(1, 1) + w.DamSea(3, 1), cell2 = w.DamSea(2, 1) + w.DamSea(4, 1);
  const int32_t worstCell = cell2 > cell1 ? 2 : 1;
  EXPECT_EQ(worst.seaState, worstCell);
  EXPECT_FLOAT_EQ(worst.damage, std::max(cell1, cell2));
  EXPECT_FLOAT_EQ(worst.cycles, w.CycSea(worstCell, 1) + w.CycSea(worstCell + 2, 1));
  EXPECT_EQ(worst.point, 1);

  // Equal amplitudes (the same sea in both directions): the later sea state
  // is recorded for all directions, each direction its own.
  const float a2 = w.SmxAmp(3, 1);
  ASSERT_GT(a2, 0.0f);
  EXPECT_EQ(w.SmxIndex(1, 1) + 2, w.SmxIndex(2, 1));
  EXPECT_EQ(w.SmxIndex(3, 1), w.SmxIndex(2, 1));
  EXPECT_EQ(w.SmxAmp(1, 1), w.SmxAmp(2, 1));
}

}  // namespace
}  // namespace run

namespace run {
namespace {

// Everything the sea-state loop of a point leaves in the work arrays, and
// its messages.
struct LoopResult {
  std::vector<float> m0, m1, m2, m4, dsea, csea, ddir, cdir, total, smx, weibull, fine;
  std::vector<int32_t> idx;
  WorstSeaState worst;
  int32_t status = 0;
  std::vector<base::msg_test::LineCall> calls;
};

// The point's loop over SN curve SN with the sea-state threads of POOL
// (none: one thread), from arrays filled with a value it must overwrite.
LoopResult runLoop(const float sn[10], platform::sys::WorkPool* pool, std::vector<base::msg_test::LineCall>& calls) {
  CheckWorkArrays& w = checkWorkArrays();
  for (RealArray* a : {&w.MomM0, &w.MomM1, &w.MomM2, &w.MomM4, &w.DamSea, &w.CycSea, &w.DamDir, &w.CycDir,
                       &w.DamTotal, &w.SmxAmp, &w.WeibullPar, &w.RespFine})
    a->fill(-7.0f);
  w.SmxIndex.fill(-7);
  calls.clear();
  setSeaStateThreads(pool);
  const float tf[2] = {1.0f, 1.3f};
  const float stat[6] = {40, -10, 5, 12, 0, -3};
  const double tr[9] = {};
  bool warned = false;
  LoopResult r;
  checkStressPoint(2, 7, sn, tf, stat, tr, false, warned, r.worst, r.status);
  setSeaStateThreads(nullptr);
  auto all = [](const RealArray& a) { return std::vector<float>(a.data(), a.data() + a.size()); };
  r.m0 = all(w.MomM0), r.m1 = all(w.MomM1), r.m2 = all(w.MomM2), r.m4 = all(w.MomM4);
  r.dsea = all(w.DamSea), r.csea = all(w.CycSea), r.ddir = all(w.DamDir), r.cdir = all(w.CycDir);
  r.total = all(w.DamTotal), r.smx = all(w.SmxAmp), r.weibull = all(w.WeibullPar), r.fine = all(w.RespFine);
  r.idx.assign(w.SmxIndex.data(), w.SmxIndex.data() + w.SmxIndex.size());
  r.calls = calls;
  return r;
}

void expectSameBits(const LoopResult& a, const LoopResult& b, const std::string& what) {
  auto same = [&](const std::vector<float>& x, const std::vector<float>& y, const char* name) {
    ASSERT_EQ(x.size(), y.size()) << what << " " << name;
    for (std::size_t i = 0; i < x.size(); ++i)
      ASSERT_EQ(std::bit_cast<uint32_t>(x[i]), std::bit_cast<uint32_t>(y[i])) << what << " " << name << " " << i;
  };
  same(a.m0, b.m0, "m0"), same(a.m1, b.m1, "m1"), same(a.m2, b.m2, "m2"), same(a.m4, b.m4, "m4");
  same(a.dsea, b.dsea, "dsea"), same(a.csea, b.csea, "csea"), same(a.ddir, b.ddir, "ddir");
  same(a.cdir, b.cdir, "cdir"), same(a.total, b.total, "total"), same(a.smx, b.smx, "smx");
  same(a.weibull, b.weibull, "weibull"), same(a.fine, b.fine, "fine");
  EXPECT_EQ(a.idx, b.idx) << what;
  EXPECT_EQ(a.status, b.status) << what;
  EXPECT_EQ(a.worst.damage, b.worst.damage) << what;
  EXPECT_EQ(a.worst.seaState, b.worst.seaState) << what;
  EXPECT_EQ(a.worst.cycles, b.worst.cycles) << what;
  ASSERT_EQ(a.calls.size(), b.calls.size()) << what;
  for (std::size_t i = 0; i < a.calls.size(); ++i) {
    EXPECT_EQ(a.calls[i].code, b.calls[i].code) << what << " " << i;
    EXPECT_EQ(a.calls[i].text, b.calls[i].text) << what << " " << i;
  }
}

// The sea states of a point shared out over 2, 3 and 8 threads give the
// bits of one thread: moments, damages, cycles and their sums per direction
// and in total, the largest amplitudes (an equal later one wins), the worst
// sea state, the Weibull fit and the last response spectrum, whether the
// last sea state's spectrum is integrated numerically or not; a curve whose
// damage fails gives the messages and the status of one thread.
TEST_F(PointCheck, SeaStatesOnSeveralThreadsGiveTheBitsAndMessagesOfOne) {
  std::mt19937 gen(77);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  std::vector<float> hs, prob;
  for (int c = 0; c < 1100; ++c) {
    hs.push_back(c % 7 == 2 ? 3.0f : 0.5f + 6.0f * u(gen));  // repeated heights: equal amplitudes
    prob.push_back(c % 9 == 4 ? 0.0f : u(gen) / 1100.0f);
  }
  struct Case {
    const char* what;
    float sn[10];
    int32_t numerical;  // the spectrum integrated on the fine grid
    bool fails;
  };
  const Case cases[] = {
      {"three segments, a middle spectrum numerical", {3, 120, 0, 12.2f, 4, 30, 0, 14.1f, 5, 16.3f}, 3, false},
      {"one slope, the last sea state's spectrum numerical", {3, 0, 0, 12.164f, 0, 0, 0, 0, 0, 0}, 5, false},
      {"two slopes", {3, 50, 0, 12.1f, 5, 0, 0, 15.6f, 0, 0}, 1, false},
      {"three segments meeting at zero", {3, 50, 7, 12.1f, 5, 0, 0, 15.5f, 5, 0}, 3, true},
      {"negative last slope", {-3, 50, 7, 12, 0, 50, 0, 0, 0, 0}, 3, true},
      {"slope beyond the gamma function", {3e38f, 10, 7, 3e38f, 0, 0, 0, 0, 0, 0}, 3, true},
  };
  std::vector<std::unique_ptr<platform::sys::WorkPool>> pools;
  for (int32_t n : {2, 3, 8}) pools.push_back(std::make_unique<platform::sys::WorkPool>(n));
  for (const Case& c : cases) {
    test::makeEnvironment(3, 9, 0.25f, 2.2f, {4.5f, 6, 7.5f, 9, 11}, hs, prob, {0.5f, 0.0f, 0.5f});
    RunEnvironment& e = runEnvironment();
    ASSERT_GE(e.nsea, 2000);  // eight shares of the loop
    e.spectra[c.numerical - 1].n = 0.0;
    std::mt19937 g2(5);
    for (float& pw : e.pairWeights) pw = u(g2) < 0.4f ? 0.0f : u(g2);
    for (RunSeaState& ss : e.seaStates) ss.spreading = 1 + static_cast<int32_t>(u(g2) * 2.999f);
    e.staticLoadCase = true;
    e.weibullFit = true;
    checkSettings().wideBandCorrection = true;
    ASSERT_EQ(test::allocateCheckArrays(2), 0);
    CheckWorkArrays& w = checkWorkArrays();
    for (int32_t p = 1; p <= 2; ++p)
      for (int32_t q = 1; q <= 2; ++q)
        for (int32_t i = 1; i <= e.nfrq; ++i) w.TfP1max(i, q, p) = 0.2f + 3.0f * u(g2) * u(g2);
    pointCheckState().elementName = "  E77       ";
    const LoopResult one = runLoop(c.sn, nullptr, calls);
    EXPECT_EQ(one.status != 0, c.fails) << c.what;
    if (c.fails) {
      EXPECT_FALSE(one.calls.empty()) << c.what;
    } else {
      EXPECT_GT(one.total[1], 0.0f) << c.what;
    }
    for (const auto& pool : pools)
      expectSameBits(one, runLoop(c.sn, pool.get(), calls), std::string(c.what) + ", threads " +
                                                                 std::to_string(pool->threads()));
  }
}

}  // namespace
}  // namespace run
