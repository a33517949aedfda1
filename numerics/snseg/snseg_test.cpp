#include "numerics/snseg/snseg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "numerics/quad/quad.h"
#include "platform/sys/stop.h"
#include "ui/core/msgout.h"

namespace {

using numerics::EFGAMC;
using numerics::EFGAMS;

const double kSqrtPi = std::sqrt(std::acos(-1.0));

// Upper incomplete gamma function in closed form for integer and
// half-integer a >= 1/2: (n-1)! e^-x sum x^k/k! for integers, and
// Γ(1/2, x) = sqrt(pi) erfc(sqrt x) with Γ(a+1, x) = a Γ(a, x) + x^a e^-x.
double upper_gamma_closed(double a, double x) {
  const double twice = 2.0 * a;
  EXPECT_DOUBLE_EQ(twice, std::round(twice)) << "closed form needs an integer or half-integer";
  if (std::round(a) == a) {
    double term = 1.0;
    double sum = 1.0;
    double fact = 1.0;
    for (int k = 1; k < static_cast<int>(a); ++k) {
      term *= x / k;
      sum += term;
      fact *= k;
    }
    return fact * std::exp(-x) * sum;
  }
  double g = kSqrtPi * std::erfc(std::sqrt(x));
  for (double s = 0.5; s < a - 0.25; s += 1.0) g = s * g + std::pow(x, s) * std::exp(-x);
  return g;
}

// Messages issued during a test, as the message output received them.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    int32_t nstars = 5;
    int32_t mstaru = 5;
    base::MESSAG(0, nstars, mstaru);
    ui::set_message_line_observer([this](int32_t code, int32_t, std::string_view text) {
      if (code == -1) lines_.emplace_back(text);
    });
    platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
  }
  void TearDown() override { ui::set_message_line_observer({}); }

  bool saw(std::string_view needle) const {
    for (const std::string& l : lines_) {
      if (l.find(needle) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> lines_;
};

// ---------------------------------------------------------------------------
// Gamma function

TEST(DamageGamma, MatchesClosedFormsOverItsRange) {
  struct Case {
    double x, expected;
  };
  const Case cases[] = {
      {1.0, 1.0},
      {2.0, 1.0},
      {0.5, kSqrtPi},
      {1.5, 0.5 * kSqrtPi},
      {2.5, 0.75 * kSqrtPi},
      {3.5, 1.875 * kSqrtPi},
      {5.0, 24.0},
      {10.0, 362880.0},
      {0.1, 9.513507698668731836},  // Γ(1.1)/0.1 with Γ(1.1) = 0.95135076986687318
      {34.0, 8.68331761881188649551819e36},  // 33!
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    double g = -1.0;
    int32_t status = -9;
    EFGAMS(c.x, g, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(g / c.expected, 1.0, 1e-10);
  }
}

TEST(DamageGamma, RefusesArgumentsOutsideItsRangeWithoutSettingTheValue) {
  struct Case {
    double x;
    int32_t status;
  };
  const Case cases[] = {{0.0, 1}, {-1.0, 1}, {1e-39, 1}, {34.0001, 2}, {100.0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    double g = -7.0;
    int32_t status = 0;
    EFGAMS(c.x, g, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(g, -7.0);
  }
  double g = 0.0;
  int32_t status = -1;
  EFGAMS(1e-38, g, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(g * 1e-38, 1.0, 1e-9);  // Γ(x) ~ 1/x near 0
}

// ---------------------------------------------------------------------------
// Incomplete gamma function

TEST(DamageIncompleteGamma, AsymptoticBranchAboveTwentyFive) {
  // a = 1: the series has only its first term, so the value is exactly e^-x.
  double v = 0.0;
  int32_t status = -1;
  EFGAMC(1.0, 30.0, v, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(v, std::exp(-30.0));

  // For a = 5.5 the four-term series is off by about (a-1)...(a-4)/x^4; at
  // x = 25.0001 the value is that series, at x = 25 (quadrature) the exact one.
  const double a = 5.5;
  double x = 25.0001;
  EFGAMC(a, x, v, status);
  EXPECT_EQ(status, 0);
  const double series = std::exp(-x) * std::pow(x, a - 1) *
                        (1 + (a - 1) / x + (a - 1) * (a - 2) / (x * x) + (a - 1) * (a - 2) * (a - 3) / (x * x * x));
  EXPECT_NEAR(v / series, 1.0, 1e-12);
  EXPECT_GT(std::fabs(v / upper_gamma_closed(a, x) - 1.0), 1e-5);

  x = 25.0;
  EFGAMC(a, x, v, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(v / upper_gamma_closed(a, x), 1.0, 1e-10);
}

TEST(DamageIncompleteGamma, GaussLaguerreBranchIsExactForPolynomialIntegrands) {
  // Γ(a, x) = e^-x ∫ (t + x)^(a-1) e^-t dt: for integer a the integrand is a
  // polynomial of degree a - 1 <= 39, which a 20-point rule integrates exactly.
  for (double x : {5.0001, 7.5, 12.0, 25.0}) {
    for (int a = 1; a <= 30; ++a) {
      const double e = x - (a - 1) * std::log(x);
      if (std::fabs(e) > 85) continue;
      SCOPED_TRACE(::testing::Message() << "a=" << a << " x=" << x);
      double v = 0.0;
      int32_t status = -1;
      EFGAMC(a, x, v, status);
      if (status == 3) continue;  // a weighted term beyond e^85
      EXPECT_EQ(status, 0);
      EXPECT_NEAR(v / upper_gamma_closed(a, x), 1.0, 1e-12);
    }
  }
  // Half-integer slopes of the damage (a = m/2 + 1) are smooth enough too.
  for (double a : {1.5, 2.5, 3.5}) {
    for (double x : {5.5, 10.0, 20.0}) {
      double v = 0.0;
      int32_t status = -1;
      EFGAMC(a, x, v, status);
      EXPECT_EQ(status, 0);
      EXPECT_NEAR(v / upper_gamma_closed(a, x), 1.0, 1e-9) << a << " " << x;
    }
  }
}

TEST(DamageIncompleteGamma, PowerSeriesBranchUpToFive) {
  // The series stops once a term is below 1e-4 of the sum, so its accuracy is
  // that of the stopping rule: fine for small x, about 1e-4 at x = 5 for the
  // slopes of the damage.
  struct Case {
    double a, x, tol;
  };
  const Case cases[] = {
      {2.5, 0.01, 1e-9}, {2.5, 0.1, 1e-8},  {3.5, 1.0, 1e-5}, {2.5, 1.0, 1e-5},
      {1.5, 1.0, 1e-4},  {2.5, 3.0, 1e-4},  {3.5, 5.0, 2e-4}, {2.5, 5.0, 1e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "a=" << c.a << " x=" << c.x);
    double v = 0.0;
    int32_t status = -1;
    EFGAMC(c.a, c.x, v, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(v / upper_gamma_closed(c.a, c.x), 1.0, c.tol);
  }
  // x = 5 belongs to the series: for a = 1 its stopping rule leaves an error
  // of a few 1e-3 there that the quadrature just above 5 does not have.
  double at5 = 0.0, above5 = 0.0;
  int32_t s1 = -1, s2 = -1;
  EFGAMC(1.0, 5.0, at5, s1);
  EFGAMC(1.0, 5.0000001, above5, s2);
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(s2, 0);
  EXPECT_GT(std::fabs(at5 / std::exp(-5.0) - 1.0), 1e-3);
  EXPECT_NEAR(above5 / std::exp(-5.0000001), 1.0, 1e-12);
}

TEST(DamageIncompleteGamma, StatusTable) {
  struct Case {
    double a, x;
    int32_t status;
    bool value_set;
    double value;
  };
  const Case cases[] = {
      {0.0, 1.0, 1, false, 0},     // a <= 0
      {-2.0, 1.0, 1, false, 0},    //
      {1.0, 0.0, 2, false, 0},     // x <= 0
      {2.0, -1.0, 2, false, 0},    //
      {1.0, 200.0, 3, true, 0.0},  // E = 200
      {40.0, 20.0, 3, true, 0.0},  // E below -85
      {30.0, 20.0, 3, true, 0.0},  // a quadrature term beyond e^85
      {1e-39, 1.0, 6, false, 0},   // gamma function: argument too small
      {35.0, 1.0, 7, false, 0},    // gamma function: argument too large
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "a=" << c.a << " x=" << c.x);
    double v = -5.0;
    int32_t status = -1;
    EFGAMC(c.a, c.x, v, status);
    EXPECT_EQ(status, c.status);
    if (c.value_set) {
      EXPECT_EQ(v, c.value);
    } else {
      EXPECT_EQ(v, -5.0);
    }
  }
}

TEST(DamageIncompleteGamma, LaguerreRuleIsTheTwentyPointGaussRule) {
  const numerics::LaguerreRule20 rule = numerics::gaussLaguerre20();
  // Moments: the sum of w t^k is k! for every k up to 2n - 1 = 39.
  double fact = 1.0;
  for (int k = 0; k <= 39; ++k) {
    if (k > 0) fact *= k;
    long double sum = 0;
    for (int i = 0; i < 20; ++i) sum += rule.weights[i] * std::pow(static_cast<long double>(rule.nodes[i]), k);
    EXPECT_NEAR(static_cast<double>(sum) / fact, 1.0, 1e-12) << "k=" << k;
  }
  // The same rule as formed by the Golub-Welsch method.
  double b[20], t[20], w[20];
  const double endpts[2] = {0.0, 0.0};
  int32_t ierr = -1;
  numerics::GAUSQW(numerics::kGaussLaguerre, 20, 0.0, 0.0, 0, endpts, b, t, w, ierr);
  ASSERT_EQ(ierr, 0);
  for (int i = 0; i < 20; ++i) {
    EXPECT_NEAR(t[i] / rule.nodes[i], 1.0, 1e-11) << i;
    EXPECT_NEAR(w[i] / rule.weights[i], 1.0, 1e-8) << i;
  }
}

// ---------------------------------------------------------------------------
// Closed-form damage of a Rayleigh-distributed stress range

// Damage per unit of nu0*T of a one-segment curve N S^m = A over the stress
// ranges above the cut-off, with the range S = 2 x amplitude of a narrow-band
// process of variance m0: D = (1/A) (2 sqrt(2 m0))^m Γ(1 + m/2, Sc^2/(8 m0)).
double segment_damage(const float seg[9], double m0) {
  const double m = seg[1];
  const double a = std::pow(10.0, seg[0]);
  const double sc = seg[8];
  double upper = 0.0;
  int32_t status = -1;
  EFGAMC(1.0 + m / 2.0, sc * sc / (8.0 * m0), upper, status);
  EXPECT_EQ(status, 0);
  return std::pow(2.0 * std::sqrt(2.0 * m0), m) * upper / a;
}

TEST(SegmentDamage, NarrowBandFormulaAgreesWithTheOneSegmentPath) {
  struct Case {
    float m, loga;
    double m0;
    double gamma_closed;  // Γ(1 + m/2)
  };
  const Case cases[] = {
      {3.0f, 12.164f, 4.0, 0.75 * kSqrtPi},
      {4.0f, 15.0f, 25.0, 2.0},
      {5.0f, 15.606f, 100.0, 1.875 * kSqrtPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    // One branch; its end stress range (tiny here) acts as the cut-off.
    float par[10] = {c.m, 1e-3f, 0.0f, c.loga, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float seg[9] = {};
    int32_t nb = 0;
    numerics::EFSNSG(par, seg, nb);
    ASSERT_EQ(nb, 1);
    const double narrow_band = std::pow(2.0 * std::sqrt(2.0 * c.m0), c.m) * c.gamma_closed / std::pow(10.0, c.loga);
    EXPECT_NEAR(segment_damage(seg, c.m0) / narrow_band, 1.0, 1e-8);

    // The same through the complete gamma function.
    double g = 0.0;
    int32_t status = -1;
    EFGAMS(1.0 + c.m / 2.0, g, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(g / c.gamma_closed, 1.0, 1e-10);
  }
}

TEST(SegmentDamage, CutOffAgreesWithADirectSumOverTheRayleighDensity) {
  // ∫_Sc^∞ S^m p(S) dS with p(S) = S/(4 m0) exp(-S^2/(8 m0)), summed directly,
  // against (2 sqrt(2 m0))^m Γ(1 + m/2, Sc^2/(8 m0)) for cut-offs in every branch.
  const double m0 = 9.0;
  const double m = 3.0;
  for (double x : {0.5, 4.0, 12.0, 30.0}) {
    SCOPED_TRACE(x);
    const double sc = std::sqrt(8.0 * m0 * x);
    const double top = sc + 40.0 * std::sqrt(m0) + 200.0;
    const int steps = 400000;
    const double h = (top - sc) / steps;
    double sum = 0.0;
    for (int i = 0; i <= steps; ++i) {
      const double s = sc + i * h;
      const double f = std::pow(s, m) * s / (4.0 * m0) * std::exp(-s * s / (8.0 * m0));
      sum += (i == 0 || i == steps) ? 0.5 * f : f;
    }
    sum *= h;
    double upper = 0.0;
    int32_t status = -1;
    EFGAMC(1.0 + m / 2.0, x, upper, status);
    EXPECT_EQ(status, 0);
    const double tol = x <= 5.0 ? 2e-4 : 1e-6;  // the series' stopping rule
    EXPECT_NEAR(std::pow(2.0 * std::sqrt(2.0 * m0), m) * upper / sum, 1.0, tol);
  }
}

// ---------------------------------------------------------------------------
// SN-curve segment form

TEST(SnSegments, BranchTable) {
  constexpr float kUnset = -99.0f;
  struct Case {
    const char* name;
    float par[10];
    int32_t nb;
    float seg[9];  // expected; kUnset where the caller's value must stay
  };
  const Case cases[] = {
      {"one branch: m2 = 0, S12 is the cut-off",
       {3.0f, 5.264e7f, 7.0f, 30.164f, 0.0f, 0.0f, 0.0f, 45.606f, 0.0f, 0.0f},
       1,
       {30.164f, 3.0f, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset, 5.264e7f}},
      {"two branches, no tail (library curve)",
       {3.0f, 5.264e7f, 7.0f, 30.164f, 5.0f, 0.0f, 0.0f, 45.606f, 0.0f, 0.0f},
       2,
       {30.164f, 3.0f, 45.606f, 5.0f, 5.264e7f, kUnset, kUnset, kUnset, kUnset}},
      {"two branches with a horizontal tail below S23",
       {3.0f, 52.63f, 7.0f, 12.164f, 5.0f, 29.24f, 8.0f, 15.606f, 0.0f, 0.0f},
       2,
       {12.164f, 3.0f, 15.606f, 5.0f, 52.63f, kUnset, kUnset, kUnset, 29.24f}},
      {"m3 = 0.001 exactly is no third branch",
       {3.0f, 52.63f, 7.0f, 12.164f, 5.0f, 29.24f, 8.0f, 15.606f, 0.001f, 20.0f},
       2,
       {12.164f, 3.0f, 15.606f, 5.0f, 52.63f, kUnset, kUnset, kUnset, kUnset}},
      {"three branches",
       {3.0f, 52.63f, 7.0f, 12.164f, 5.0f, 29.24f, 8.0f, 15.606f, 22.0f, 40.5f},
       3,
       {12.164f, 3.0f, 15.606f, 5.0f, 52.63f, 40.5f, 22.0f, 29.24f, kUnset}},
      {"m2 = 0.001 exactly is a second branch",
       {3.0f, 52.63f, 7.0f, 12.164f, 0.001f, 0.0f, 0.0f, 9.0f, 0.0f, 0.0f},
       2,
       {12.164f, 3.0f, 9.0f, 0.001f, 52.63f, kUnset, kUnset, kUnset, kUnset}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float seg[9];
    for (float& v : seg) v = kUnset;
    int32_t nb = -1;
    numerics::EFSNSG(c.par, seg, nb);
    EXPECT_EQ(nb, c.nb);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(seg[i], c.seg[i]) << "segment entry " << i;
  }
}

// ---------------------------------------------------------------------------
// Thickness factor

using ThicknessFactor = Messages;

TEST_F(ThicknessFactor, FactorTable) {
  const float thk[3] = {0.025f, 0.025f, 0.2f};
  struct Case {
    float t;
    double expected;
  };
  const Case cases[] = {
      {0.05f, std::pow(2.0, 0.2)},
      {0.1f, std::pow(4.0, 0.2)},
      {0.025f, 1.0},      // at the cut thickness
      {0.0249f, 1.0},     // below it: the cut thickness is used
      {0.001f, 1.0},      //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    float f = -1.0f;
    int32_t status = -1;
    numerics::EFTHKF(thk, c.t, f, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(f, c.expected, 1e-6);
  }
  // A cut thickness above the reference raises the factor below it.
  const float thk2[3] = {0.025f, 0.032f, 0.25f};
  float f = 0.0f;
  int32_t status = -1;
  numerics::EFTHKF(thk2, 0.01f, f, status);
  EXPECT_NEAR(f, std::pow(0.032 / 0.025, 0.25), 1e-6);
  float f2 = 0.0f;
  numerics::EFTHKF(thk2, 0.032f, f2, status);
  EXPECT_EQ(f, f2);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(ThicknessFactor, NoCorrectionGivesOneSilently) {
  const float thk[3] = {0.0f, 0.025f, 0.2f};
  float f = -1.0f;
  int32_t status = -1;
  numerics::EFTHKF(thk, 0.05f, f, status);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(ThicknessFactor, MissingThicknessIsReportedAndGivesOne) {
  const float thk[3] = {0.025f, 0.025f, 0.2f};
  float f = -1.0f;
  int32_t status = -1;
  numerics::EFTHKF(thk, 0.0f, f, status);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(saw("SN curve with thickness correction, but no nominal thickness"));
}

}  // namespace
