// Tensor transforms, principal stresses, the phase search and the weld
// normal line.
#include "fatigue/stress/tensor/tensor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "fatigue/stress/records/records.h"

namespace stress {
namespace {

double det3(const double d[9]) {
  return d[0] * (d[4] * d[8] - d[7] * d[5]) - d[3] * (d[1] * d[8] - d[7] * d[2]) + d[6] * (d[1] * d[5] - d[4] * d[2]);
}

// Principal directions are unit, orthogonal, right-handed and S d = value d.
void expect_eigen_system(const double s[6], const double v[3], const double d[9]) {
  const double m[9] = {s[0], s[3], s[4], s[3], s[1], s[5], s[4], s[5], s[2]};
  for (int j = 0; j < 3; ++j) {
    const double* c = d + 3 * j;
    EXPECT_NEAR(c[0] * c[0] + c[1] * c[1] + c[2] * c[2], 1.0, 1e-9) << "column " << j;
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(m[3 * i] * c[0] + m[3 * i + 1] * c[1] + m[3 * i + 2] * c[2], v[j] * c[i], 1e-7) << j << i;
  }
  EXPECT_NEAR(det3(d), 1.0, 1e-9);
}

TEST(PrincipalStresses, ZeroUniaxialAndPlaneHydrostatic) {
  struct Case {
    const char* name;
    double s[6];
    double v[3];
  };
  const Case cases[] = {
      {"zero", {0, 0, 0, 0, 0, 0}, {0, 0, 0}},
      {"uniaxial", {50, 0, 0, 0, 0, 0}, {50, 0, 0}},
      {"uniaxial compression", {-20, 0, 0, 0, 0, 0}, {0, 0, -20}},
      {"plane hydrostatic", {30, 30, 0, 0, 0, 0}, {30, 30, 0}},
      {"hydrostatic", {7, 7, 7, 0, 0, 0}, {7, 7, 7}},
      {"pure shear", {0, 0, 0, 10, 0, 0}, {10, 0, -10}},
      {"general", {100, -20, 35, 12, -8, 4}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double v[3], d[9];
    KDPRNS(c.s, v, d);
    if (std::string(c.name) != "general") {
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.v[i], 1e-9 * (1 + std::abs(c.v[i])));
    }
    EXPECT_GE(v[0], v[1]);
    EXPECT_GE(v[1], v[2]);
    EXPECT_NEAR(v[0] + v[1] + v[2], c.s[0] + c.s[1] + c.s[2], 1e-7);
    expect_eigen_system(c.s, v, d);
  }
  const double s[6] = {50, 0, 0, 0, 0, 0};
  double v[3], d[9];
  KDPRNS(s, v, d);
  EXPECT_NEAR(std::abs(d[0]), 1.0, 1e-12);  // the x axis first
}

// The largest principal value of a plane-stress tensor (zz, zx, yz zero)
// comes from its closed form: against a long-double reference it is at
// least as close as the general cubic's first root (KDPRNS), case by case
// within one rounding of the largest component, and over all cases; a
// three-dimensional tensor still gets the cubic's value.
TEST(PrincipalStresses, PlaneStressLargestValueIsAtLeastAsCloseAsTheCubic) {
  auto reference = [](const double s[6]) {
    const long double m = (static_cast<long double>(s[0]) + s[1]) / 2, h = (static_cast<long double>(s[0]) - s[1]) / 2;
    const long double p = m + std::sqrt(h * h + static_cast<long double>(s[3]) * s[3]);
    return p > 0 ? p : 0.0L;
  };
  std::vector<std::array<double, 6>> cases = {
      {50, 0, 0, 0, 0, 0},          {-20, 0, 0, 0, 0, 0},        {30, 30, 0, 0, 0, 0},
      {0, 0, 0, 10, 0, 0},          {30, 30, 0, 1e-6, 0, 0},     {1e-3, -1e-3, 0, 1e-9, 0, 0},
      {-40, -10, 0, 5, 0, 0},       {1e6, 1e6 + 1, 0, 0.5, 0, 0}, {7, 3, 1e-12, 2, 0, 0},
  };
  uint32_t seed = 2027;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(static_cast<int32_t>(seed >> 4)) / 1.34e8;
  };
  for (int n = 0; n < 20000; ++n) {
    const double a = rnd(), b = n % 3 == 0 ? a * (1 + 1e-7 * rnd()) : rnd(), d = n % 5 == 0 ? 1e-6 * rnd() : rnd();
    cases.push_back({a, b, 0, d, 0, 0});
  }
  double worst_new = 0, worst_old = 0;
  for (const auto& c : cases) {
    double v[3], dir[9];
    KDPRNS(c.data(), v, dir);
    const long double ref = reference(c.data());
    double t = 0;
    for (double x : c) t = std::max(t, std::abs(x));
    const double e_new = static_cast<double>(std::abs(largest_principal(c.data()) - ref)) / t;
    const double e_old = static_cast<double>(std::abs(std::max(v[0], 0.0) - ref)) / t;
    // Both are within a few roundings where the cubic is well conditioned.
    EXPECT_LE(e_new, std::max(e_old, 4 * 2.220446049250313e-16)) << c[0] << " " << c[1] << " " << c[3];
    worst_new = std::max(worst_new, e_new), worst_old = std::max(worst_old, e_old);
  }
  EXPECT_LE(worst_new, worst_old);
  EXPECT_LT(worst_new, 1e-15);
  // Near equal principal values the cubic's arc cosine loses half the digits.
  EXPECT_GT(worst_old, 1e-12);
  const double general[6] = {100, -20, 35, 12, -8, 4};
  double v[3], dir[9];
  KDPRNS(general, v, dir);
  EXPECT_NEAR(largest_principal(general), v[0], 1e-12 * 100);
}

TEST(TensorTransform, IdentityAndRotation) {
  const float s[6] = {10, -4, 2, 3, 1e-12f, -1};
  const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  float out[6];
  KDTRST(s, id, out);
  const float keep[6] = {10, -4, 2, 3, 0, -1};  // the tiny entry cleared
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[i], keep[i]) << i;
  // 90 degrees about z: x' = y, y' = -x.
  const float rz[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  const float u[6] = {10, 0, 0, 0, 0, 0};
  KDTRST(u, rz, out);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[1], 10.0f);
  const float sh[6] = {0, 0, 0, 5, 2, 0};
  KDTRST(sh, rz, out);
  EXPECT_FLOAT_EQ(out[3], -5.0f);
  EXPECT_FLOAT_EQ(out[5], -2.0f);
  const float zero[6] = {1e-11f, 0, 0, 0, 0, 0};
  KDTRST(zero, id, out);
  for (float v : out) EXPECT_EQ(v, 0.0f);
}

TEST(StressPointMatrix, IdentityTestAndCleaning) {
  // Matrix 2 of a section at word 3: diagonal product within 1e-10 of 1
  // makes the identity even with off-diagonal noise.
  std::vector<float> words(2 + 18, 0.0f);
  const float m1[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  const float m2[9] = {1, 0.3f, 0, 0, 1, 0, 0.2f, 0, 1};
  std::copy(m1, m1 + 9, words.begin() + 2);
  std::copy(m2, m2 + 9, words.begin() + 11);
  float t[9];
  bool id = false;
  KDSPTM(2, 3, words, t, id);
  EXPECT_TRUE(id);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(t[i], i % 4 == 0 ? 1.0f : 0.0f);
  KDSPTM(1, 3, words, t, id);
  EXPECT_FALSE(id);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(t[i], m1[i]);
  // A row with a unit entry keeps only that entry.
  const float m3[9] = {0.6f, 0.8f, 0, 0.1f, -1, 0.2f, 0, 1e-12f, 0.5f};
  std::copy(m3, m3 + 9, words.begin() + 2);
  KDSPTM(1, 3, words, t, id);
  const float want[9] = {0.6f, 0.8f, 0, 0, -1, 0, 0, 0, 0.5f};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(t[i], want[i]) << i;
  // Past the words: the identity.
  KDSPTM(3, 3, words, t, id);
  EXPECT_TRUE(id);
}

TEST(PhaseMaximum, RealOnlyTransferFunctionHasPhaseZero) {
  const float s[12] = {40, 0, 10, 0, 0, 0, 5, 0, 0, 0, 0, 0};
  double amp = 0, v[3], d[9], phase = -1;
  int32_t index = 0, st = -1;
  const float none[3] = {};
  KDPHMX(false, true, run_phase_search(), 0, none, s, amp, v, d, phase, index, st);
  const double real[6] = {40, 10, 0, 5, 0, 0};
  double rv[3], rd[9];
  KDPRNS(real, rv, rd);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(phase, 0.0);
  EXPECT_NEAR(amp, rv[0], 1e-9);
  // Imaginary only: the maximum lies near 3 pi / 2 (Re cos - Im sin).
  const float im[12] = {0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  KDPHMX(false, true, run_phase_search(), 0, none, im, amp, v, d, phase, index, st);
  EXPECT_NEAR(amp, 20.0, 0.02);
  // Real stresses: one evaluation of the largest principal stress, which
  // for a pure compression is 0.
  const float r6[6] = {-30, 0, 0, 0, 0, 0};
  KDPHMX(false, false, run_phase_search(), 0, none, r6, amp, v, d, phase, index, st);
  EXPECT_NEAR(amp, 0.0, 1e-9);
  EXPECT_NEAR(v[2], -30.0, 1e-9);
  const float t6[6] = {30, 0, 0, 0, 0, 0};
  KDPHMX(false, false, run_phase_search(), 0, none, t6, amp, v, d, phase, index, st);
  EXPECT_NEAR(amp, 30.0, 1e-9);
}

// The phase search evaluated plainly: every phase with its own cosine and
// sine and the full principal solution, the best phase kept as it goes.
void plain_phase_search(bool switched, const PhaseSearch& ps, float angle, const float dir[3], const float st[12],
                        double& amp, double v[3], double d[9], double& phase, int32_t& index) {
  amp = -1, phase = 0, index = 1;
  for (int i = 0; i < 3; ++i) v[i] = 0;
  for (int i = 0; i < 9; ++i) d[i] = i % 4 == 0 ? 1 : 0;
  auto eval = [&](double phi) {
    const double c = std::cos(phi), sn = std::sin(phi);
    double s[6], pv[3], pd[9];
    for (int i = 0; i < 6; ++i) s[i] = static_cast<double>(st[2 * i]) * c - static_cast<double>(st[2 * i + 1]) * sn;
    KDPRNS(s, pv, pd);
    int32_t k = 1;
    if (switched) {
      KDWNLP(pd, dir, angle, k);
      if (k == -1) k = 1, pv[0] = pv[1] = pv[2] = 0;
    }
    if (std::abs(pv[k - 1]) > amp) {
      amp = std::abs(pv[k - 1]);
      std::copy(pv, pv + 3, v), std::copy(pd, pd + 9, d);
      phase = phi, index = k;
    }
    return phase;
  };
  double best = 0;
  for (int32_t j = 1; j <= ps.steps[0]; ++j) best = eval((j - 1) * ps.widths[0]);
  for (int32_t k = 1; k < ps.levels; ++k) {
    if (ps.steps[k] <= 0) break;
    const double start = best - ps.widths[k - 1] / 2;
    for (int32_t j = 0; j <= ps.steps[k]; ++j) best = eval(start + j * ps.widths[k]);
  }
  if (amp < 0) amp = 0;
}

// The search with its phases from a table and the directions found only at
// the best phase gives, bit for bit, what the plain search gives: for the
// run's search and another one, with and without a weld normal line, on
// random complex stresses and on ones whose best phase stays on an early
// level (a pure real part: phase 0 is never beaten).
TEST(PhaseMaximum, TabledSearchEqualsThePlainSearch) {
  PhaseSearch other;
  other.levels = 3;
  other.steps[0] = 8, other.steps[1] = 2, other.steps[2] = 0;
  other.widths[0] = 6.283185307179586 / 8, other.widths[1] = 0.3, other.widths[2] = 0.1;
  uint32_t seed = 12345;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(seed >> 8) % 2001 - 1000) / 10.0f;
  };
  const float line[3] = {0.0f, 0.6f, 0.8f};
  for (int n = 0; n < 400; ++n) {
    float st[12];
    for (float& x : st) x = rnd();
    if (n % 50 == 0)
      for (int i = 1; i < 12; i += 2) st[i] = 0.0f;
    for (const PhaseSearch& ps : {run_phase_search(), other})
      for (bool switched : {false, true}) {
        double a1, v1[3], d1[9], p1, a2, v2[3], d2[9], p2;
        int32_t i1, i2, status = -1;
        KDPHMX(switched, true, ps, 40.0f, line, st, a1, v1, d1, p1, i1, status);
        plain_phase_search(switched, ps, 40.0f, line, st, a2, v2, d2, p2, i2);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(a1, a2) << n;
        ASSERT_EQ(p1, p2) << n;
        ASSERT_EQ(i1, i2) << n;
        for (int i = 0; i < 3; ++i) ASSERT_EQ(v1[i], v2[i]) << n;
        for (int i = 0; i < 9; ++i) ASSERT_EQ(d1[i], d2[i]) << n;
      }
  }
}

// The amplitude alone (phase_amplitude) and the plane-stress points side
// by side (plane_phase_amplitudes) give KDPHMX's amplitude bit for bit: on
// random plane stresses, real-only ones, zero and tiny ones, for the run's
// search, a search of other steps and one without levels.
TEST(PhaseMaximum, AmplitudesSideBySideEqualTheSearchOfOnePoint) {
  PhaseSearch other;
  other.levels = 3;
  other.steps[0] = 8, other.steps[1] = 2, other.steps[2] = 0;
  other.widths[0] = 6.283185307179586 / 8, other.widths[1] = 0.3, other.widths[2] = 0.1;
  PhaseSearch none;
  none.levels = 0;
  uint32_t seed = 99;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(seed >> 8) % 2001 - 1000) / 10.0f;
  };
  std::vector<std::array<float, 12>> points;
  for (int n = 0; n < 1001; ++n) {
    std::array<float, 12> st{};
    for (int i : {0, 1, 2, 3, 6, 7}) st[static_cast<std::size_t>(i)] = rnd();
    if (n % 50 == 0)
      for (int i = 1; i < 12; i += 2) st[static_cast<std::size_t>(i)] = 0.0f;
    if (n % 97 == 0) st = {};
    if (n % 89 == 0)
      for (float& x : st) x *= 1e-33f;
    points.push_back(st);
  }
  std::vector<const float*> ptrs;
  for (const auto& p : points) {
    ASSERT_TRUE(plane_stress(p.data()));
    ptrs.push_back(p.data());
  }
  for (const PhaseSearch& ps : {run_phase_search(), other, none}) {
    std::vector<double> side(points.size(), -7.0);
    plane_phase_amplitudes(ps, ptrs, side.data());
    for (std::size_t n = 0; n < points.size(); ++n) {
      double a, v[3], d[9], phase;
      int32_t index, status = -1;
      const float line[3] = {0, 0, 1};
      KDPHMX(false, true, ps, 0.0f, line, std::span<const float>(points[n].data(), 12), a, v, d, phase, index, status);
      ASSERT_EQ(status, 0);
      ASSERT_EQ(phase_amplitude(ps, points[n].data()), a) << n;
      ASSERT_EQ(side[n], a) << n;
    }
  }
  std::array<float, 12> solid{};
  solid[4] = 1.0f;
  EXPECT_FALSE(plane_stress(solid.data()));
}

TEST(WeldNormalLine, MethodsChooseTheDirection) {
  const float s[6] = {40, 10, 0, 0, 0, 0};  // principal x (40), y (10)
  double amp = 0, v[3], d[9], phase = 0;
  int32_t index = 0, st = 0;
  const float along_z[3] = {0, 0, 1}, along_y[3] = {0, 1, 0};
  stressRunSettings().weld_normal_line_method = 0;
  // At 90 degrees to every principal direction that the first can take: 0.
  const float diag_yz[3] = {0, 1, 1};
  KDPHMX(true, false, run_phase_search(), 30, diag_yz, s, amp, v, d, phase, index, st);
  EXPECT_EQ(amp, 0.0);
  KDPHMX(true, false, run_phase_search(), 30, along_z, s, amp, v, d, phase, index, st);
  EXPECT_EQ(amp, 0.0);
  // Method 1: no direction inside 10 degrees of (0, 1, 0.1): the closest, y.
  stressRunSettings().weld_normal_line_method = 1;
  const float near_y[3] = {0, 1, 0.3f};
  KDPHMX(true, false, run_phase_search(), 10, near_y, s, amp, v, d, phase, index, st);
  EXPECT_EQ(index, 2);
  EXPECT_NEAR(amp, 10.0, 1e-9);
  KDPHMX(true, false, run_phase_search(), 5, along_y, s, amp, v, d, phase, index, st);
  EXPECT_EQ(index, 2);
  // Other methods leave the index.
  stressRunSettings().weld_normal_line_method = 7;
  int32_t keep = 3;
  KDWNLP(d, along_y, 5, keep);
  EXPECT_EQ(keep, 3);
}

TEST(LongTermComponents, TextsSelectComponents) {
  const float s[6] = {1, 2, 3, 4, 5, 6};
  const float st6[6] = {10, 0, 0, 0, 0, 0};
  struct Case {
    const char* code;
    double want;
  } cases[] = {{"Sxx", 1}, {"Syy", 2}, {"Szz", 3}, {"Sxy", 4}, {"Szx", 5}, {"Syz", 6}, {"Bad", 0},
               {"Seq", std::sqrt((1 + 1 + 4 + 6 * (16 + 25 + 36)) / 2.0)}};
  for (const Case& c : cases) {
    double amp = -1, phase = -1, sv = -1;
    int32_t status = -1;
    KDCMPX(1, 1, c.code, false, run_phase_search(), true, s, st6, amp, phase, sv, status);
    EXPECT_NEAR(amp, c.want, 1e-6) << c.code;
  }
  double amp = 0, phase = 0, sv = 0;
  int32_t status = 0;
  KDCMPX(1, 1, "Sxx", false, run_phase_search(), true, s, st6, amp, phase, sv, status);
  EXPECT_EQ(sv, 10.0);
  KDCMPX(2, 1, "Sxx", false, run_phase_search(), true, s, st6, amp, phase, sv, status);
  EXPECT_EQ(sv, 0.0);  // only on the first direction and frequency
  const float c[12] = {0, 0, 0, 0, 0, 0, 3, -4, 0, 0, 0, 0};
  KDCMPX(1, 1, "Sxy", true, run_phase_search(), true, c, st6, amp, phase, sv, status);
  EXPECT_NEAR(amp, 5.0, 0.01);
  EXPECT_EQ(long_term_text(6), "Sxy");
  EXPECT_EQ(long_term_text(2), "Seq");
  EXPECT_EQ(long_term_text(8), "Syz");
}

TEST(WeldNormalLine, DirectionsBySystemAndState) {
  WeldNormalLine line{"ACTIVE", {1, 0, 0}, 45, "CurEle"};
  int32_t address = 4;
  CheckPointTables t;
  t.weld_line_address = [&](std::string_view kind, std::string_view name) {
    return kind == "HOTSPOT" && name == "HS1" ? address : kind == "ELEMENT" && name == "E1" ? address : 0;
  };
  t.weld_line = [&](int32_t a, WeldNormalLine& w) { return a == 4 ? (w = line, true) : false; };
  // 90 degrees about z with a translation that must not enter the direction.
  t.superelement_transformation = [](std::array<float, 16>& f, std::array<float, 16>& inv) {
    f = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
    inv = f;
    return 0;
  };
  set_check_point_tables(t);
  // Point matrices: point 1 identity, point 2 a rotation.
  std::vector<float> mats = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, -1, 0, 0, 0, 0, 1};
  bool on = false;
  float angle = 0, dirs[6];
  KDWNLV(2, "HOTSPOTS", "HS1", mats, on, angle, dirs);
  EXPECT_TRUE(on);
  EXPECT_EQ(angle, 45.0f);
  EXPECT_FLOAT_EQ(dirs[0], 1);
  EXPECT_FLOAT_EQ(dirs[1], 0);
  EXPECT_FLOAT_EQ(dirs[3], 0);
  EXPECT_FLOAT_EQ(dirs[4], 1);  // T' v
  KDWNLV(2, "STRS-PNT", "E1", mats, on, angle, dirs);
  EXPECT_FLOAT_EQ(dirs[3], 1);
  EXPECT_FLOAT_EQ(dirs[4], 0);  // own system: v
  line.ref = "1.LevSup";
  KDWNLV(2, "STRS-PNT", "E1", mats, on, angle, dirs);
  EXPECT_FLOAT_EQ(dirs[3], 0);
  EXPECT_FLOAT_EQ(dirs[4], -1);  // T v
  line.ref = "HiLevSup";
  KDWNLV(1, "HOTSPOTS", "HS1", mats, on, angle, dirs);
  EXPECT_NEAR(dirs[0], 0, 1e-7);
  EXPECT_NEAR(dirs[1], 1, 1e-7);
  EXPECT_NEAR(dirs[2], 0, 1e-7);
  line.status = "INACTIVE";
  KDWNLV(1, "HOTSPOTS", "HS1", mats, on, angle, dirs);
  EXPECT_FALSE(on);
  EXPECT_EQ(dirs[1], 0.0f);
  line.status = "ACTIVE";
  address = 0;
  KDWNLV(1, "HOTSPOTS", "HS1", mats, on, angle, dirs);
  EXPECT_FALSE(on);
}

}  // namespace
}  // namespace stress
