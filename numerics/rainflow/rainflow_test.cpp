#include "numerics/rainflow/rainflow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "numerics/libframe/libframe_test_support.h"
#include "platform/sys/alloc.h"

namespace numerics {
namespace {

using test::NumericsTest;
using Lines = std::vector<std::string>;

std::vector<float> count(const std::vector<float>& tp, int32_t* status_out = nullptr) {
  std::vector<float> r(tp.size() + 1, -1.0f);
  int32_t ncyc = -1, status = -1;
  EFRFCN(tp.data(), static_cast<int64_t>(tp.size()), r.data(), ncyc, status);
  if (status_out) *status_out = status;
  EXPECT_EQ(status, 0);
  r.resize(static_cast<std::size_t>(std::max(ncyc, 0)));
  return r;
}

TEST(Rainflow, CountsFullCyclesOfTheWorkedExamples) {
  struct Case {
    std::vector<float> tp, ranges;
  };
  const Case cases[] = {
      // The main pass counts nothing; the closure counts 2 and then 4.
      {{5, 1, 4, 2, 3}, {2, 4}},
      {{0, 3, 1, 2}, {3}},
      // A nested cycle inside a larger one, then the residue.
      {{0, 4, 1, 3, 2, 5, 0, 5}, {1, 3, 5}},
      // Constant amplitude: the last point is never read.
      {{0, 2, 0, 2, 0, 2}, {2, 2}},
      // Fewer than three points, or every point equal to the first: nothing.
      {{1}, {}},
      {{1, 2}, {}},
      {{3, 3, 3, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.tp));
    EXPECT_EQ(count(c.tp), c.ranges);
  }
}

TEST(Rainflow, StackGrowsForLongResidues) {
  // A diverging history keeps every point on the stack: far more than the
  // initial room of 1152 values.
  std::vector<float> tp;
  for (int i = 0; i < 5000; ++i) tp.push_back(static_cast<float>(i % 2 ? i : -i));
  const std::vector<float> r = count(tp);
  EXPECT_LE(r.size(), tp.size() / 2);
  for (float v : r) EXPECT_GT(v, 0.0f);
}

TEST(Rainflow, StackThatCannotGrowFailsCleanly) {
  std::vector<float> tp;
  for (int i = 0; i < 5000; ++i) tp.push_back(static_cast<float>(i % 2 ? i : -i));
  platform::sys::inject_alloc_failure("EFRFCN", 1, 1);
  std::vector<float> r(tp.size());
  int32_t ncyc = 0, status = 0;
  EFRFCN(tp.data(), static_cast<int64_t>(tp.size()), r.data(), ncyc, status);
  EXPECT_EQ(status, 1);
}

TEST(Rainflow, TurningPoints) {
  struct Case {
    std::vector<float> x, tp;
  };
  const Case cases[] = {
      {{0, 5, 1, 4, 2, 3, 0}, {5, 1, 4, 2, 3}},
      // A peak or valley several samples wide is one turning point; a step
      // on the way up or down is none, nor is a run at either end.
      {{0, 1, 1, 0}, {1}},
      {{0, 1, 1, 2}, {}},
      {{2, 1, 1, 1, 0}, {}},
      {{0, 2, 2, 2, 1, 1, 3, 3, 0}, {2, 1, 3}},
      {{1, 1, 0, 1}, {0}},
      {{0, 1, 1}, {}},
      {{3, 3, 3}, {}},
      {{0, 5, 5, 1, 4, 4, 4, 2, 3, 3, 0}, {5, 1, 4, 2, 3}},
      {{1, 2, 3, 4}, {}},
      {{1}, {}},
      {{1, 2}, {}},
      // Differences far below the single-precision range of their product.
      {{0, 1e-30f, 0, 1e-30f}, {1e-30f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.x));
    std::vector<float> tp(c.x.size());
    tp.resize(static_cast<std::size_t>(EFTPTS(c.x.data(), static_cast<int64_t>(c.x.size()), tp.data())));
    EXPECT_EQ(tp, c.tp);
  }
}

// One-, two- and three-branch curves in segment form.
struct Curve {
  int32_t nb;
  float seg[kSnSegmentCount];
};

TEST(Rainflow, DamageByMinersRule) {
  // The series has the turning points 5, 1, 4, 2, 3: cycles of range 2 and 4.
  const std::vector<float> x = {0, 5, 1, 4, 2, 3, 0};
  const float dt = 0.5f;
  const double nu = 2.0 / (7 * 0.5);
  struct Case {
    const char* name;
    Curve curve;
    float factor;
    double want;
  };
  const Case cases[] = {
      {"one branch", {1, {12, 3, 0, 0, 0, 0, 0, 0, 0}}, 1.0f, nu * ((8.0 + 64.0) / 2) / 1e12},
      {"factor", {1, {12, 3, 0, 0, 0, 0, 0, 0, 0}}, 2.0f, nu * ((64.0 + 512.0) / 2) / 1e12},
      // Below the cut-off a cycle does no damage but still counts.
      {"cut-off", {1, {12, 3, 0, 0, 0, 0, 0, 0, 3}}, 1.0f, nu * (64.0 / 2) / 1e12},
      {"two branches",
       {2, {12, 3, 15, 5, 3, 0, 0, 0, 0}},
       1.0f,
       nu * (std::pow(4.0, 3) / 2 / 1e12 + std::pow(2.0, 5) / 2 / 1e15)},
      {"three branches",
       {3, {12, 3, 15, 5, 3.5f, 16, 7, 3, 0}},
       1.0f,
       nu * (std::pow(4.0, 3) / 2 / 1e12 + std::pow(2.0, 7) / 2 / 1e16)},
      {"branch on the boundary",
       {2, {12, 3, 15, 5, 4, 0, 0, 0, 0}},
       1.0f,
       nu * (std::pow(4.0, 5) / 2 / 1e15 + std::pow(2.0, 5) / 2 / 1e15)},
      {"real slope", {1, {11.5f, 3.5f, 0, 0, 0, 0, 0, 0, 0}}, 1.0f,
       nu * ((std::pow(2.0, 3.5) + std::pow(4.0, 3.5)) / 2) / std::pow(10.0, 11.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float damage = -1;
    int32_t ncyc = -1, status = -1;
    std::vector<float> ranges;
    rfcdam(x.data(), static_cast<int64_t>(x.size()), dt, c.curve.nb, c.curve.seg, c.factor, damage, ncyc, 1, ranges,
           status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ncyc, 2);
    EXPECT_EQ(ranges, (std::vector<float>{2, 4}));  // before the factor
    EXPECT_NEAR(damage, c.want, 1e-6 * c.want);
  }
}

TEST(Rainflow, PeaksSeveralSamplesWideCountAsOne) {
  // A series rounded to a coarse step holds its peaks and valleys over two or
  // more samples; it counts the same cycles as the series 5, 1, 4, 2, 3.
  const std::vector<float> x = {0, 5, 5, 1, 1, 1, 4, 2, 2, 3, 3, 0};
  const Curve curve{1, {12, 3, 0, 0, 0, 0, 0, 0, 0}};
  float damage = -1;
  int32_t ncyc = -1, status = -1;
  std::vector<float> ranges;
  rfcdam(x.data(), static_cast<int64_t>(x.size()), 0.5f, curve.nb, curve.seg, 1.0f, damage, ncyc, 1, ranges, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ncyc, 2);
  EXPECT_EQ(ranges, (std::vector<float>{2, 4}));
  const double want = 2.0 / (12 * 0.5) * ((8.0 + 64.0) / 2) / 1e12;
  EXPECT_NEAR(damage, want, 1e-6 * want);
}

TEST(Rainflow, NoCyclesNoDamage) {
  const Curve curve{1, {12, 3, 0, 0, 0, 0, 0, 0, 0}};
  for (const std::vector<float>& x : {std::vector<float>{}, {1}, {1, 2}, {1, 2, 3, 4}, {0, 1, 1, 0}}) {
    SCOPED_TRACE(testing::PrintToString(x));
    float damage = -1;
    int32_t ncyc = -1, status = -1;
    std::vector<float> ranges;
    rfcdam(x.data(), static_cast<int64_t>(x.size()), 1.0f, curve.nb, curve.seg, 1.0f, damage, ncyc, 0, ranges, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(damage, 0.0f);
    EXPECT_EQ(ncyc, 0);
  }
}

TEST(Interpolation, TableLookup) {
  const float x[4] = {1, 2, 4, 8}, y[4] = {10, 20, 40, 80};
  const float xd[4] = {8, 4, 2, 1}, yd[4] = {80, 40, 20, 10};
  struct Case {
    const float *x, *y;
    float xv;
    int32_t lo, hi;
    float want;
  };
  const Case cases[] = {
      {x, y, 3, 0, 0, 30},      {x, y, 1, 0, 0, 10},   {x, y, 8, 0, 0, -1},  // at the last abscissa: fill
      {x, y, 0, 0, 0, -2},      {x, y, 0, 1, 0, 0},    {x, y, 0, 2, 0, 10},  {x, y, 9, 0, 1, 90},
      {x, y, 9, 0, 2, 80},      {xd, yd, 3, 0, 0, 30}, {xd, yd, 6, 0, 0, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xv);
    EXPECT_FLOAT_EQ(EFTBIP(c.x, c.y, 4, c.xv, c.lo, c.hi, -2.0f, -1.0f), c.want);
  }
  // A one-point table gives its ordinate everywhere.
  const float x1 = 2, y1 = 7;
  for (float xv : {0.0f, 2.0f, 5.0f}) EXPECT_EQ(EFTBIP(&x1, &y1, 1, xv, 0, 0, 0, 0), 7.0f);
}

TEST(Interpolation, IntervalSearch) {
  const float x[4] = {1, 2, 4, 8};
  const float xd[4] = {8, 4, 2, 1};
  struct Case {
    const float* x;
    float xv;
    int32_t want;
  };
  const Case cases[] = {{x, 0.5f, 0}, {x, 1, 1}, {x, 3, 2}, {x, 7.9f, 3}, {x, 8, 4}, {x, 100, 4},
                        {xd, 9, 0},   {xd, 8, 1}, {xd, 3, 2}, {xd, 1, 4},  {xd, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xv);
    EXPECT_EQ(EFLOCT(c.x, 4, c.xv), c.want);
  }
  EXPECT_EQ(EFLOCT(x, 0, 3), 0);
}

TEST(Simulation, PhasesOfSeed123456) {
  float phi[3];
  EFRPHS(3, 123456, phi);
  EXPECT_FLOAT_EQ(phi[0], 1.5205745f);
  EXPECT_FLOAT_EQ(phi[1], 1.1911764f);
  EXPECT_FLOAT_EQ(phi[2], 3.7411451f);
  // Every call draws the same phases.
  float again[3];
  EFRPHS(3, 123456, again);
  EXPECT_EQ(std::vector<float>(phi, phi + 3), std::vector<float>(again, again + 3));
}

// A triangular spectrum of height h about w0 with half-width b.
struct Triangle {
  float w0, b, h;
  std::vector<float> omega, s;
  Triangle(float w0_, float b_, float h_) : w0(w0_), b(b_), h(h_) {
    omega = {w0 - b, w0, w0 + b};
    s = {0, h, 0};
  }
};

TEST(Simulation, SeriesIsTheRandomPhaseCosineSum) {
  // n = 2^8: every value against the direct sum of its cosines.
  const Triangle t(1.0f, 0.4f, 2.0f);
  const int32_t nexp = 8, n = 1 << nexp;
  const float dt = 0.5f;
  const Curve curve{1, {12, 3, 0, 0, 0, 0, 0, 0, 0}};
  float damage = 0;
  int32_t ncyc = 0, status = -1;
  std::vector<float> ranges, series;
  fd_rfcdam(t.s.data(), t.omega.data(), 3, 4711, nexp, dt, curve.nb, curve.seg, 1.0f, damage, ncyc, 0, ranges, series,
            status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(series.size(), static_cast<std::size_t>(n));

  const int nh = n / 2 + 1;
  const float domega = 6.2831855f / (static_cast<float>(n) * dt);
  std::vector<float> phi(static_cast<std::size_t>(nh));
  EFRPHS(nh, 4711, phi.data());
  auto spectrum = [&](double w) {  // the triangle, zero outside and at its ends
    const double d = std::fabs(w - t.w0);
    return d < t.b ? t.h * (1.0 - d / t.b) : 0.0;
  };
  double var = 0;
  for (int k = 0; k < n; ++k) {
    double v = 0;
    for (int i = 1; i < nh - 1; ++i) {
      const double w = i * static_cast<double>(domega);
      v += std::sqrt(2.0 * spectrum(w) * domega) * std::cos(w * k * dt + phi[static_cast<std::size_t>(i)]);
    }
    // S is zero at the two end frequencies here, so the end terms vanish.
    ASSERT_NEAR(series[static_cast<std::size_t>(k)], v, 2e-5) << k;
    var += v * v / n;
  }
  // The variance is about the zeroth moment h b of the triangle.
  EXPECT_NEAR(var, t.h * t.b, 0.35 * t.h * t.b);
}

TEST(Simulation, NarrowBandDamageAgreesWithTheClosedForm) {
  // For a narrow-band Gaussian stress the ranges are twice Rayleigh
  // amplitudes: D/T = (nu0 / A) (2 sqrt(2 m0))^m Γ(1 + m/2).
  const Triangle t(1.0f, 0.05f, 4.0f);
  const double m0 = t.h * t.b;
  const double m2 = m0 * (t.w0 * t.w0 + t.b * t.b / 6.0);
  const double nu0 = std::sqrt(m2 / m0) / (2 * std::numbers::pi);
  for (float m : {3.0f, 5.0f}) {
    SCOPED_TRACE(m);
    const Curve curve{1, {12, m, 0, 0, 0, 0, 0, 0, 0}};
    const double want = nu0 / 1e12 * std::pow(2 * std::sqrt(2 * m0), m) * std::tgamma(1 + m / 2.0);
    float damage = 0;
    int32_t ncyc = 0, status = -1;
    std::vector<float> ranges, series;
    fd_rfcdam(t.s.data(), t.omega.data(), 3, 123456, 19, 0.25f, curve.nb, curve.seg, 1.0f, damage, ncyc, 0, ranges,
              series, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(damage, want, 0.10 * want);
    // About one cycle per zero up-crossing.
    EXPECT_NEAR(ncyc / ((1 << 19) * 0.25), nu0, 0.05 * nu0);
  }
}

TEST(Simulation, SameInputsSameResult) {
  const Triangle t(0.8f, 0.3f, 1.0f);
  const Curve curve{2, {12, 3, 15, 5, 1, 0, 0, 0, 0}};
  float d1 = 0, d2 = 0;
  int32_t c1 = 0, c2 = 0, s1 = -1, s2 = -1;
  std::vector<float> r1, r2, x1, x2;
  fd_rfcdam(t.s.data(), t.omega.data(), 3, 99, 12, 0.5f, curve.nb, curve.seg, 1.0f, d1, c1, 1, r1, x1, s1);
  fd_rfcdam(t.s.data(), t.omega.data(), 3, 99, 12, 0.5f, curve.nb, curve.seg, 1.0f, d2, c2, 1, r2, x2, s2);
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(s2, 0);
  EXPECT_GT(c1, 0);
  EXPECT_EQ(d1, d2);
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(r1.size(), static_cast<std::size_t>(c1));
}

TEST(Simulation, NoSeriesWithoutPointsOrSpectrum) {
  const Triangle t(1.0f, 0.4f, 2.0f);
  const Curve curve{1, {12, 3, 0, 0, 0, 0, 0, 0, 0}};
  struct Case {
    int32_t nf, nexp;
  };
  for (const Case c : {Case{0, 10}, Case{-1, 10}, Case{3, 0}, Case{3, -2}}) {
    SCOPED_TRACE(c.nexp);
    float damage = -1;
    int32_t ncyc = -1, status = -1;
    std::vector<float> ranges, series;
    fd_rfcdam(t.s.data(), t.omega.data(), c.nf, 1, c.nexp, 0.5f, curve.nb, curve.seg, 1.0f, damage, ncyc, 0, ranges,
              series, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(damage, 0.0f);
    EXPECT_EQ(ncyc, 0);
  }
}

TEST_F(NumericsTest, UnusableInputsAreRefused) {
  const Triangle t(1.0f, 0.4f, 2.0f);
  const Curve curve{1, {12, 3, 0, 0, 0, 0, 0, 0, 0}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int32_t nexp;
    float dt;
    int32_t seed;
    Lines lines;
  };
  const Case cases[] = {
      // Past 2^20 points the random phases would repeat.
      {21, 0.5f, 1, {"/fd_rfcdam/ THE NUMBER OF TIME STEPS 2**21 IS TOO LARGE.", "THE LARGEST NUMBER ALLOWED IS 2**20"}},
      {24, 0.5f, 1, {"/fd_rfcdam/ THE NUMBER OF TIME STEPS 2**24 IS TOO LARGE.", "THE LARGEST NUMBER ALLOWED IS 2**20"}},
      {25, 0.5f, 1, {"/fd_rfcdam/ THE NUMBER OF TIME STEPS 2**25 IS TOO LARGE.", "THE LARGEST NUMBER ALLOWED IS 2**20"}},
      {31, 0.5f, 1, {"/fd_rfcdam/ THE NUMBER OF TIME STEPS 2**31 IS TOO LARGE.", "THE LARGEST NUMBER ALLOWED IS 2**20"}},
      {10, 0.0f, 1, {"/fd_rfcdam/ THE TIME STEP MUST BE POSITIVE. TIME STEP = 0.0"}},
      {10, -0.5f, 1, {"/fd_rfcdam/ THE TIME STEP MUST BE POSITIVE. TIME STEP = -0.5"}},
      {10, nan, 1, {}},
      {10, 0.5f, 0, {"/fd_rfcdam/ SEED OF THE RANDOM PHASES OUTSIDE 1 TO 1571985: 0"}},
      {10, 0.5f, -7, {"/fd_rfcdam/ SEED OF THE RANDOM PHASES OUTSIDE 1 TO 1571985: -7"}},
      {10, 0.5f, 1571986, {"/fd_rfcdam/ SEED OF THE RANDOM PHASES OUTSIDE 1 TO 1571985: 1571986"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nexp << " " << c.dt << " " << c.seed);
    clearLines();
    float damage = -7;
    int32_t ncyc = -7, status = -1;
    std::vector<float> ranges, series;
    fd_rfcdam(t.s.data(), t.omega.data(), 3, c.seed, c.nexp, c.dt, curve.nb, curve.seg, 1.0f, damage, ncyc, 0,
              ranges, series, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(damage, -7.0f);  // a refusal is never a zero damage
    EXPECT_EQ(ncyc, -7);
    if (!c.lines.empty()) {
      EXPECT_EQ(allLines(), c.lines);
    }
    EXPECT_EQ(issued.size(), 1u);
  }
}

TEST_F(NumericsTest, AllocationFailuresAreReported) {
  const Triangle t(1.0f, 0.4f, 2.0f);
  const Curve curve{1, {12, 3, 0, 0, 0, 0, 0, 0, 0}};
  struct Case {
    const char* site;
    int64_t after;
    std::string line;
  };
  const Case cases[] = {
      {"fd_rfcdam", 0, "/fd_rfcdam/ ERROR IN MEMORY ALLOCATION"},
      {"fd_rfcdam", 2, "/fd_rfcdam/ ERROR IN MEMORY ALLOCATION"},
      {"rfcdam", 0, "/rfcdam/ ERROR IN MEMORY ALLOCATION"},
      {"rfcdam", 1, "/rfcdam/ ERROR IN MEMORY ALLOCATION"},
      {"EFRFCN", 0, "/rfcdam/ ERROR IN MEMORY ALLOCATION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.site << " " << c.after);
    clearLines();
    platform::sys::clear_alloc_failures();
    platform::sys::inject_alloc_failure(c.site, c.after, 1);
    float damage = -7;
    int32_t ncyc = -7, status = -1;
    std::vector<float> ranges, series;
    fd_rfcdam(t.s.data(), t.omega.data(), 3, 5, 10, 0.5f, curve.nb, curve.seg, 1.0f, damage, ncyc, 0, ranges, series,
              status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(allLines(), Lines{c.line});
  }
  platform::sys::clear_alloc_failures();
}

TEST_F(NumericsTest, CountingRefusesANonPositiveTimeStep) {
  const std::vector<float> x = {0, 5, 1, 4, 2, 3, 0};
  const Curve curve{1, {12, 3, 0, 0, 0, 0, 0, 0, 0}};
  float damage = -7;
  int32_t ncyc = -7, status = -1;
  std::vector<float> ranges;
  rfcdam(x.data(), 7, 0.0f, curve.nb, curve.seg, 1.0f, damage, ncyc, 0, ranges, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(damage, -7.0f);
  EXPECT_EQ(allLines(), Lines{"/rfcdam/ THE TIME STEP MUST BE POSITIVE. TIME STEP = 0.0"});
}

}  // namespace
}  // namespace numerics
