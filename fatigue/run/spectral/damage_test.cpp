// Closed-form damage of one sea state against the Rayleigh range density.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <random>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/spectral/sea_state_math.h"
#include "fatigue/run/spectral/spectral.h"
#include "base/msg/msg_test_support.h"

namespace run {
namespace {

class Damage : public base::msg_test::MessageLibrary {};

// nu0 Ts * integral of the Rayleigh range density times S^m/a over the
// segments of the curve (Simpson's rule in S).
double rayleighDamage(double m0, double m2, double years, const float sn[10]) {
  const double c2 = 8.0 * m0;
  auto dens = [c2](double s) { return 2.0 * s / c2 * std::exp(-s * s / c2); };
  auto inv = [&](double s) {
    // 1/N(S) by segment: above S12 segment 1, then 2 above S23, then 3.
    const double m1 = sn[0], s12 = sn[1], la1 = sn[3], m2s = sn[4], s23 = sn[5], la2 = sn[7], m3 = sn[8],
                 la3 = sn[9];
    if (s >= s12 || (m2s < 1e-10 && s12 == 0)) return std::pow(s, m1) / std::pow(10.0, la1);
    if (m2s < 1e-10) return 0.0;  // cut-off
    if (s >= s23 || (m3 < 1e-10 && s23 == 0)) return std::pow(s, m2s) / std::pow(10.0, la2);
    if (m3 < 1e-10) return 0.0;
    return std::pow(s, m3) / std::pow(10.0, la3);
  };
  const double top = 12.0 * std::sqrt(c2);
  const int n = 200000;
  const double h = top / n;
  double sum = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double s = i * h;
    const double wgt = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    sum += wgt * dens(s) * inv(s);
  }
  return std::sqrt(m2 / m0) / (2.0 * M_PI) * 3.1536e7 * years * sum * h / 3.0;
}

TEST_F(Damage, OneSegmentMatchesTheNarrowBandFormula) {
  const float sn[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  struct Case { float m0, m2, t; };
  for (const Case& c : {Case{1, 1, 1}, Case{4, 2, 20}, Case{0.3f, 0.05f, 5}}) {
    float d = 0;
    int32_t st = 9;
    KDDAMD(c.t, c.m0, c.m2, 0, "", sn, d, st);
    const double nu0 = std::sqrt(c.m2 / c.m0) / (2 * M_PI);
    const double expect = nu0 * 3.1536e7 * c.t * std::pow(2 * std::sqrt(2.0 * c.m0), 3) * std::tgamma(2.5) / 1e12;
    EXPECT_EQ(st, 0);
    EXPECT_NEAR(d, expect, 2e-6 * expect) << c.m0;
  }
  float d = 0;
  int32_t st = 0;
  KDDAMD(1, 1, 1, 0, "", sn, d, st);
  EXPECT_NEAR(d, 1.50973e-4, 1e-9);
}

TEST_F(Damage, SegmentedCurvesMatchTheIntegratedRangeDensity) {
  struct Case { const char* name; float sn[10]; };
  const Case cases[] = {
      {"two segments open", {3, 60, 0, 12.164f, 5, 0, 0, 15.606f, 0, 0}},
      {"one segment with cut-off", {3, 60, 0, 12.164f, 0, 0, 0, 0, 0, 0}},
      {"three segments open", {3, 80, 0, 12.5f, 4, 30, 0, 14.4f, 5, 15.9f}},
      {"two segments with cut-off", {3, 80, 0, 12.5f, 4, 30, 0, 14.4f, 0, 0}},
  };
  for (const Case& c : cases) {
    for (float m0 : {100.0f, 900.0f}) {
      float d = 0;
      int32_t st = 9;
      KDDAMD(20, m0, m0 / 40, 0, "", c.sn, d, st);
      const double expect = rayleighDamage(m0, m0 / 40, 20, c.sn);
      EXPECT_EQ(st, 0) << c.name;
      EXPECT_NEAR(d, expect, 2e-4 * expect) << c.name << " m0 " << m0;
    }
  }
}

TEST_F(Damage, CutOffGivesLessDamageAndTendsToTheOpenCurve) {
  const float open[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  float d0 = 0, dc = 0, dsmall = 0;
  int32_t st = 0;
  KDDAMD(1, 50, 5, 0, "", open, d0, st);
  float cut[10] = {3, 40, 0, 12, 0, 0, 0, 0, 0, 0};
  KDDAMD(1, 50, 5, 0, "", cut, dc, st);
  cut[1] = 1e-3f;
  KDDAMD(1, 50, 5, 0, "", cut, dsmall, st);
  EXPECT_LT(dc, d0);
  EXPECT_NEAR(dsmall, d0, 1e-5 * d0);
}

TEST_F(Damage, NoResponseAndCurveErrorsGiveStatusMinusOne) {
  const float sn[10] = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  for (float m0 : {0.0f, 1.1920929e-6f}) {
    float d = 5;
    int32_t st = 0;
    KDDAMD(1, m0, 1, 0, "", sn, d, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(d, 0.0f);
  }
  EXPECT_TRUE(calls.empty());
  const float negative[10] = {-3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  float d = 5;
  int32_t st = 0;
  KDDAMD(1, 1, 1, 0, "", negative, d, st);
  EXPECT_EQ(st, -1);
  ASSERT_FALSE(emitted().empty());
  EXPECT_NE(emitted().back().lines[0].find("Slope of SN-curve is negative or null"), std::string::npos);
  const float badS[10] = {3, -5, 0, 12, 4, 0, 0, 14, 0, 0};
  KDDAMD(1, 1, 1, 0, "", badS, d, st);
  EXPECT_EQ(st, -1);
  EXPECT_NE(emitted().back().lines[0].find("S at intersection of SN-curve segments is negative or null"),
            std::string::npos);
}

TEST_F(Damage, GammaFunctionOutOfRangeIsReportedNotZeroDamage) {
  // Slope 70: Gamma(36) is beyond the complete gamma function's range.
  const float steep[10] = {70, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  float d = 5;
  int32_t st = 0;
  KDDAMD(1, 1, 1, 0, "", steep, d, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(d, 0.0f);
  ASSERT_EQ(emitted().size(), 1u);
  EXPECT_NE(emitted()[0].lines[0].find("Error in gamma function IERR1="), std::string::npos);
}

TEST_F(Damage, WideBandFactorLimits) {
  const float sn[10] = {4, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  float plain = 0, e0 = 0, e1 = 0, plain1 = 0;
  int32_t st = 0;
  KDDAMD(1, 2, 1, 0, "", sn, plain, st);
  KDDAMD(1, 1, 1, 1e12f, "", sn, plain1, st);
  checkSettings().wideBandCorrection = true;
  KDDAMD(1, 2, 1, 0.5f, "", sn, e0, st);   // m2^2 = m0 m4: e = 0
  KDDAMD(1, 1, 1, 1e12f, "", sn, e1, st);  // e -> 1
  EXPECT_FLOAT_EQ(e0, plain);
  EXPECT_NEAR(e1 / plain1, 0.926 - 0.033 * 4, 1e-4);
}


// The reduced curve against the full one: the segments that continue the
// one above are joined, and every sea state's damage stays what the full
// curve gives, to one unit in the last place. Curves whose segments do not
// line up are left alone. The float parameters are
//   m1, S12, log N(S12), log A1, m2, S23, log N(S23), log A2, m3, log A3.
TEST_F(Damage, ReducedCurveGivesTheDamageOfTheFullOne) {
  struct Case {
    const char* what;
    float sn[10];
    int32_t merged;  // segments the reduction joins
  };
  const Case cases[] = {
      {"one segment", {3, 0, 0, 12.164f, 0, 0, 0, 0, 0, 0}, 0},
      {"one slope as two segments", {3, 60, 6.832f, 12.164f, 3, 0, 0, 12.164f, 0, 0}, 1},
      {"two segments, bent", {3, 52.63f, 7, 12.164f, 5, 0, 0, 15.606f, 0, 0}, 0},
      {"same slope, not meeting", {3, 60, 6.832f, 12.164f, 3, 0, 0, 12.3f, 0, 0}, 0},
      {"two aligned then cut-off", {3, 60, 6.832f, 12.164f, 3, 20, 8.26f, 12.164f, 0, 0}, 1},
      {"one segment with cut-off", {3, 20, 8.26f, 12.164f, 0, 0, 0, 0, 0, 0}, 0},
      {"three, upper two aligned", {3, 60, 6.832f, 12.164f, 3, 20, 8.26f, 12.164f, 5, 14.76f}, 1},
      {"three, lower two aligned", {3, 60, 6.832f, 12.164f, 5, 20, 8.26f, 15.72f, 5, 15.72f}, 1},
      {"three, all aligned", {4, 60, 6, 13.1f, 4, 20, 8, 13.1f, 4, 13.1f}, 2},
      {"three, bent twice", {3, 60, 6.832f, 12.164f, 4, 20, 8.26f, 13.94f, 5, 14.76f}, 0},
  };
  const float m0s[] = {1e-3f, 0.5f, 7.0f, 90.0f, 2500.0f, 1e5f};
  for (bool wide : {false, true}) {
    for (const Case& c : cases) {
      SnCurvePlan full, reduced;
      planSnCurve(c.sn, wide, full);
      planSnCurve(c.sn, wide, reduced);
      reduceSnCurve(c.sn, reduced);
      EXPECT_EQ(reduced.merged, c.merged) << c.what;
      EXPECT_EQ(reduced.n, full.n - c.merged) << c.what;
      for (float m0 : m0s) {
        const float m2 = m0 / 30.0f, m4 = m2 / 20.0f;
        float df = 0, dr = 0;
        int32_t sf = 0, sr = 0;
        seaStateDamage(full, 25.0f, m0, m2, m4, df, sf);
        seaStateDamage(reduced, 25.0f, m0, m2, m4, dr, sr);
        ASSERT_GE(sf, 0) << c.what;
        EXPECT_GE(sr, 0) << c.what;
        // Below a cut-off a small response does no damage at all.
        if (m0 > 50.0f) {
          EXPECT_GT(df, 0.0f) << c.what << " m0 " << m0;
        }
        // Within one unit in the last place of the float damage.
        EXPECT_LE(std::fabs(dr - df), std::nextafter(df, INFINITY) - df) << c.what << " m0 " << m0 << " wide " << wide;
        if (c.merged == 0) {
          EXPECT_EQ(dr, df) << c.what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace run

namespace run {
namespace {

// The sea states as arrays against one sea state at a time: the same
// damage to the last bit and the same status, over random moments from no
// response to large ones, with and without the wide-band factor, for
// curves of every shape, full and reduced, and curves that give no damage.
TEST_F(Damage, ArraysOfSeaStatesGiveTheDamageOfOneAtATime) {
  struct Case {
    const char* what;
    float sn[10];
  };
  const Case cases[] = {
      {"one segment", {3, 0, 0, 12.164f, 0, 0, 0, 0, 0, 0}},
      {"one slope as two segments", {3, 60, 6.832f, 12.164f, 3, 0, 0, 12.164f, 0, 0}},
      {"two segments, bent", {3, 52.63f, 7, 12.164f, 5, 0, 0, 15.606f, 0, 0}},
      {"one segment with cut-off", {3, 20, 8.26f, 12.164f, 0, 0, 0, 0, 0, 0}},
      {"two segments with cut-off", {3, 80, 0, 12.5f, 4, 30, 0, 14.4f, 0, 0}},
      {"three, bent twice", {3, 60, 6.832f, 12.164f, 4, 20, 8.26f, 13.94f, 5, 14.76f}},
      {"three, all aligned", {4, 60, 6, 13.1f, 4, 20, 8, 13.1f, 4, 13.1f}},
      {"steep lowest segment", {3, 60, 0, 12.164f, 40, 0, 0, 80.0f, 0, 0}},
      {"negative slope", {-3, 0, 0, 12, 0, 0, 0, 0, 0, 0}},
      {"bad intersection", {3, -5, 0, 12, 4, 0, 0, 14, 0, 0}},
      {"slope beyond the gamma function", {70, 0, 0, 12, 0, 0, 0, 0, 0, 0}},
  };
  std::mt19937 gen(2027);
  std::uniform_real_distribution<float> exponent(-8.0f, 7.0f), ratio(-3.0f, 1.0f), unit(0.0f, 1.0f);
  constexpr int kSeaStates = 301;  // not a multiple of any vector length
  std::vector<float> m0(kSeaStates), m2(kSeaStates), m4(kSeaStates), damage(kSeaStates);
  std::vector<double> unrounded(kSeaStates);
  std::vector<int32_t> status(kSeaStates);
  SeaStateDamageArrays arrays;
  for (bool wide : {false, true}) {
    for (bool reduce : {false, true}) {
      for (const Case& c : cases) {
        SnCurvePlan plan;
        planSnCurve(c.sn, wide, plan);
        if (reduce) reduceSnCurve(c.sn, plan);
        for (int i = 0; i < kSeaStates; ++i) {
          m0[i] = std::pow(10.0f, exponent(gen));
          if (i % 37 == 0) m0[i] = 0.0f;
          if (i % 41 == 0) m0[i] = -m0[i];
          m2[i] = m0[i] * std::pow(10.0f, ratio(gen));
          // m2^2 / (m0 m4) on both sides of 1 (no bandwidth parameter above).
          m4[i] = m2[i] * m2[i] / m0[i] * (0.5f + 2.0f * unit(gen));
        }
        const float t = 1.0f + 30.0f * unit(gen);
        seaStatesDamage(plan, t, kSeaStates, m0.data(), m2.data(), m4.data(), damage.data(), status.data(), arrays,
                        unrounded.data());
        for (int i = 0; i < kSeaStates; ++i) {
          float d = -1.0f;
          double exact = -1.0;
          int32_t st = 7;
          seaStateDamage(plan, t, m0[i], m2[i], m4[i], d, st, true, &exact);
          ASSERT_EQ(status[i], st) << c.what << " wide " << wide << " reduced " << reduce << " m0 " << m0[i];
          ASSERT_EQ(std::bit_cast<uint32_t>(damage[i]), std::bit_cast<uint32_t>(d))
              << c.what << " wide " << wide << " reduced " << reduce << " m0 " << m0[i] << ": " << damage[i]
              << " against " << d;
          // Before rounding too: a change of order in the double sums shows.
          ASSERT_EQ(std::bit_cast<uint64_t>(unrounded[i]), std::bit_cast<uint64_t>(exact))
              << c.what << " wide " << wide << " reduced " << reduce << " m0 " << m0[i];
        }
      }
    }
  }
  EXPECT_TRUE(calls.empty());
}

// The cycles and largest amplitudes as arrays against the formulas of one
// sea state, to the last bit.
TEST_F(Damage, ArraysOfSeaStatesGiveTheCyclesAndAmplitudesOfOneAtATime) {
  constexpr int kSeaStates = 203;
  const float eps = 1.1920929e-7f;
  const float tsec = 25.0f * 31536000.0f;
  std::mt19937 gen(38);
  std::uniform_real_distribution<float> exponent(-40.0f, 6.0f), unit(0.0f, 1.0f);
  std::vector<float> m0(kSeaStates), m2(kSeaStates), pk(kSeaStates), nk(kSeaStates), amp(kSeaStates),
      scratch(kSeaStates);
  for (int i = 0; i < kSeaStates; ++i) {
    m0[i] = std::pow(10.0f, exponent(gen));
    m2[i] = i % 13 == 0 ? 0.0f : m0[i] * std::pow(10.0f, 4.0f * unit(gen) - 3.0f);
    pk[i] = i % 7 == 0 ? 0.0f : unit(gen) * 1e-2f;
    if (i % 29 == 0) pk[i] = 1e-12f;  // fewer than one cycle
  }
  seaStateCycles(kSeaStates, tsec, m0.data(), m2.data(), pk.data(), nk.data(), amp.data(), scratch.data());
  for (int i = 0; i < kSeaStates; ++i) {
    const float tz = m2[i] > eps ? 2.0f * 3.1415927f * std::sqrt(m0[i] / m2[i]) : 0.0f;
    const float n = tz > 1.0f ? (tsec / tz) * pk[i] : 0.0f;
    float a = 0.0f;
    if (pk[i] > 0.0f && m0[i] > 1e-30f && n > 1.0f) a = std::sqrt(2.0f * m0[i] * logOfPositive(n));
    EXPECT_EQ(std::bit_cast<uint32_t>(nk[i]), std::bit_cast<uint32_t>(n)) << i << " m0 " << m0[i];
    EXPECT_EQ(std::bit_cast<uint32_t>(amp[i]), std::bit_cast<uint32_t>(a)) << i << " m0 " << m0[i];
  }
}

// The power cc^m / a of the damage: by products for a slope that is a
// multiple of 1/2, within a few units of double's last place of a
// long-double reference (exp(m ln cc - ln a) was off by up to about
// |m ln cc - ln a| of them), so that the damage is at least as close to it
// as before.
TEST_F(Damage, SegmentPowerIsCloseToTheLongDoubleReference) {
  constexpr double kUlp = 2.220446049250313e-16;
  for (float m : {3.0f, 3.5f, 4.0f, 5.0f, 2.5f}) {
    const float sn[10] = {m, 0, 0, 15.117f, 0, 0, 0, 0, 0, 0};
    SnCurvePlan plan;
    planSnCurve(sn, false, plan);
    ASSERT_EQ(plan.halves[0], static_cast<int32_t>(2 * m));
    double worst = 0.0;
    for (int i = 0; i < 400; ++i) {
      const float m0 = std::pow(10.0f, -3.0f + 0.02f * static_cast<float>(i));
      float d = 0.0f;
      int32_t st = 9;
      double unrounded = 0.0;
      seaStateDamage(plan, 20.0f, m0, 0.5f * m0, 0.0f, d, st, true, &unrounded);
      ASSERT_EQ(st, 0);
      // The same factors as the damage, but cc^m / a in long double.
      const double cc = static_cast<double>(2.0f * std::sqrt(2.0f * m0));
      const float nu = std::sqrt((0.5f * m0) / m0);
      const long double power = std::pow(static_cast<long double>(cc), static_cast<long double>(m)) /
                                std::exp(static_cast<long double>(plan.lna[0]));
      const long double want = static_cast<long double>(static_cast<double>(nu) * 0.15915494309189535 *
                                                        (3.1536e7 * 20.0)) * plan.full * power;
      const double err = static_cast<double>(std::fabs((unrounded - want) / want)) / kUlp;
      worst = std::max(worst, err);
      EXPECT_LE(err, m + 6.0) << "m " << m << " m0 " << m0;
    }
    RecordProperty("worstUlps" + std::to_string(static_cast<int>(2 * m)), std::to_string(worst));
  }
  // A slope that is not a multiple of 1/2 keeps the exponential form.
  const float sn[10] = {3.2f, 0, 0, 12, 0, 0, 0, 0, 0, 0};
  SnCurvePlan plan;
  planSnCurve(sn, false, plan);
  EXPECT_EQ(plan.halves[0], 0);
}

// The power of the wide-band factor (1 - e)^b: correctly rounded on a
// sample of the bases in (0, 1] (every 613th float) for the exponents of
// slopes 3, 4 and 5, so never further from the long-double power than the
// library's powf; 0^b by its limits.
TEST_F(Damage, PowerOfTheWideBandFactorIsCorrectlyRounded) {
  int libraryMisrounded = 0;
  for (float m : {3.0f, 4.0f, 5.0f, 1.2f}) {
    const float b = static_cast<float>(1.587 * static_cast<double>(m) - 2.323);
    for (uint32_t bits = 0x33800000u; bits <= 0x3f800000u; bits += 613) {  // 2^-24 to 1
      const float x = std::bit_cast<float>(bits);
      const long double want = std::pow(static_cast<long double>(x), static_cast<long double>(b));
      const float got = powOfPositive(x, b);
      const float library = std::pow(x, b);
      const long double err = std::fabs(static_cast<long double>(got) - want);
      ASSERT_LE(err, std::fabs(static_cast<long double>(std::nextafter(got, 0.0f)) - want)) << x << " ^ " << b;
      ASSERT_LE(err, std::fabs(static_cast<long double>(std::nextafter(got, 1e30f)) - want)) << x << " ^ " << b;
      ASSERT_LE(err, std::fabs(static_cast<long double>(library) - want)) << x << " ^ " << b;
      libraryMisrounded += got != library;
    }
  }
  EXPECT_GT(libraryMisrounded, 100);
  EXPECT_EQ(powOfPositive(0.0f, 2.44f), 0.0f);
  EXPECT_EQ(powOfPositive(0.0f, -0.4f), INFINITY);
  EXPECT_EQ(powOfPositive(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(powOfPositive(1.0f, 5.6f), 1.0f);
  EXPECT_EQ(powOfPositive(0.5f, 3.0f), 0.125f);
  EXPECT_EQ(powOfPositive(1e-7f, 105.0f), 0.0f);  // underflow
}

// The logarithm of the cycles: correctly rounded on a sample of the floats
// above 1 (every 97th), so never further from the long-double logarithm
// than the library's logf, which misrounds about one float in 5,000; the
// amplitude of a sea state with it.
TEST_F(Damage, LogarithmOfTheCyclesIsCorrectlyRounded) {
  const uint32_t one = std::bit_cast<uint32_t>(1.0f);
  int libraryMisrounded = 0;
  for (uint32_t b = one; b < 0x7f800000u; b += 97) {
    const float x = std::bit_cast<float>(b);
    const long double want = std::log(static_cast<long double>(x));
    const float got = logOfPositive(x);
    const float library = std::log(x);
    // Correctly rounded: no float nearer to want than got.
    const long double err = std::fabs(static_cast<long double>(got) - want);
    ASSERT_LE(err, std::fabs(static_cast<long double>(std::nextafter(got, 0.0f)) - want)) << x;
    ASSERT_LE(err, std::fabs(static_cast<long double>(std::nextafter(got, 1e30f)) - want)) << x;
    ASSERT_LE(err, std::fabs(static_cast<long double>(library) - want)) << x;
    libraryMisrounded += got != library;
  }
  // The sample holds floats that the library misrounds (where today's
  // amplitudes differ in their last bit).
  EXPECT_GT(libraryMisrounded, 100);
  // Below sqrt(2) and around it, where the mantissa is halved.
  for (float x : {1.0f, 1.4142134f, 1.4142135f, 1.4142137f, 2.0f, 2.8284271f, 1e-3f, 0.75f}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(logOfPositive(x), static_cast<float>(std::log(static_cast<double>(x))));
  }
  // The amplitude of a sea state whose count of cycles the library's logf
  // misrounds: sqrt(2 m0 ln N) with the correctly rounded ln N.
  const float tsec = 25.0f * 31536000.0f;
  float m0[1] = {2.0f}, m2[1] = {0.5f}, pk[1] = {0.0f}, nk[1], amp[1], scratch[1];
  const float tz = 2.0f * 3.1415927f * std::sqrt(m0[0] / m2[0]);
  float count = 0.0f;
  for (uint32_t b = std::bit_cast<uint32_t>(1e5f);; ++b) {
    const float n = std::bit_cast<float>(b);
    pk[0] = n / (tsec / tz);
    seaStateCycles(1, tsec, m0, m2, pk, nk, amp, scratch);
    if (std::log(nk[0]) != static_cast<float>(std::log(static_cast<double>(nk[0])))) {
      count = nk[0];
      break;
    }
  }
  EXPECT_EQ(amp[0], std::sqrt(2.0f * m0[0] * static_cast<float>(std::log(static_cast<double>(count)))));
  // The rounding of the product and of the root still takes the amplitude
  // either way from the long-double one: within one unit of its last place
  // (half a unit from the logarithm and the product each, halved by the
  // root, and half a unit from the root).
  const long double want = std::sqrt(2.0L * m0[0] * std::log(static_cast<long double>(count)));
  EXPECT_LE(std::fabs(amp[0] - want), std::nextafter(amp[0], 1e30f) - amp[0]);
}

}  // namespace
}  // namespace run
