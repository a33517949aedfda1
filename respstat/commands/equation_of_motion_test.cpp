// RUN EQUATION-OF-MOTION on one body with diagonal mass and restoring and
// no damping, where the motions are the forces over C - w^2 M.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "respstat/commands/data_set_test_support.h"
#include "respstat/commands/commands.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"

namespace respstat {
namespace {

// These tests solve the motions of one body and compare them with a closed form. The fixture
// stores constant mass and restoring matrices, then each test adds forces and zero potential
// matrices through forces(), runs RSEQMO and reads a motion back through stored(). Expected values
// come from the same arrays, so changing an entry moves both sides together. The cases cover
// solving at the stored frequencies, merging given ones, tolerance matching, refusals and the
// limit on frequencies.
constexpr float kMass[6] = {2, 3, 4, 5, 6, 7};
constexpr float kStiff[6] = {10, 20, 30, 40, 50, 60};
constexpr float kForce[6] = {1, 2, 3, 4, 5, 6};

class EquationOfMotion : public testing_support::DataSetTest {
 protected:
  void SetUp() override {
    DataSetTest::SetUp();
    tabledb::DACHTC("BODY NAME", "HULL");
    // Mass and restoring are stored once, at frequency 0, whereas forces() stores the added mass
    // and damping at each frequency.
    diagonal("BODYMASS", kMass, 0.0f);
    diagonal("RESTORIN", kStiff, 0.0f);
  }
  static void diagonal(std::string_view kind, const float* d, float freq) {
    std::vector<float> m(36, 0.0f);
    // In a 6 by 6 matrix held as 36 values, steps of 7 hit the diagonal: 0, 7, up to 35. A null d
    // leaves the matrix all zero.
    for (int i = 0; i < 6; ++i) m[static_cast<std::size_t>(i * 7)] = d ? d[i] : 0.0f;
    testing_support::storeMatrix(kind, m, freq);
  }
  // NFORCES excitation forces at FREQS (the force of each degree of
  // freedom falls linearly with the frequency), zero added mass and damping.
  void forces(const std::vector<float>& freqs, int nforces = 6) {
    for (float f : freqs) {
      diagonal("ADDMASS ", nullptr, f);
      diagonal("POTENTIA", nullptr, f);
    }
    for (int i = 0; i < nforces; ++i) {
      const std::string name = "EXC" + std::to_string(i + 1);
      std::string type = "EXCITATION-FORCE";
      std::vector<std::string> text = {"force", "Angular Frequency (rad/s)", "Force"};
      int32_t cpx = 1, st = 0;
      float depth = 0;
      respdata::RSGTRC(respdata::Access::kPut, name, type, text, cpx, depth, st);
      ASSERT_EQ(st, 0);
      // With zero imaginary parts and no damping the motion is real, so the tests compare only re.
      std::vector<float> re, im(freqs.size(), 0.0f);
      for (float f : freqs) re.push_back(force(i, f));
      respdata::RSPTRD(name, 0.0f, 0.0f, static_cast<int32_t>(freqs.size()), freqs, re, im, st);
      ASSERT_EQ(st, 0);
    }
  }
  static float force(int i, float w) { return kForce[i] * (1.0f - 0.5f * w); }
  // The lowest resonance is surge at sqrt(10/2), about 2.24 rad/s, well above the frequencies
  // used, so the denominator stays positive. Heave at 0.3 gives 2.55 / 29.64, about 0.0860.
  static float motion(int i, float w) { return force(i, w) / (kStiff[i] - w * w * kMass[i]); }
  struct Values {
    std::vector<float> f, re;
  };
  static Values stored(std::string_view name) {
    std::vector<float> f(201), re(201), im(201);
    int32_t n = 201, st = 0;
    respdata::RSGTRD(envfat::padded(name, 8), 0.0f, 0.0f, n, f, re, im, st);
    // A failed read yields empty vectors, which the refusal test relies on.
    if (st != 0) n = 0;
    f.resize(static_cast<std::size_t>(n));
    re.resize(static_cast<std::size_t>(n));
    return {f, re};
  }
};

TEST_F(EquationOfMotion, AllFrequenciesGiveForcesOverStiffnessLessInertia) {
  forces({0.2f, 0.4f, 0.6f});
  ASSERT_TRUE(RSEQMO(2, {}, {0.0f}));
  const char* names[6] = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    const Values v = stored(names[i]);
    ASSERT_EQ(v.f, (std::vector<float>{0.2f, 0.4f, 0.6f}));
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(v.re[k], motion(i, v.f[k]), 1e-5f);
  }
}

TEST_F(EquationOfMotion, GivenFrequenciesJoinTheStoredOnes) {
  forces({0.2f, 0.4f, 0.6f});
  ASSERT_TRUE(RSEQMO(2, {}, {0.0f}));
  // The frequencies are given in descending order, yet the merged motion must come back ascending.
  ASSERT_TRUE(RSEQMO(1, {0.5f, 0.3f}, {0.0f}));
  const Values v = stored("HEAVE");
  ASSERT_EQ(v.f, (std::vector<float>{0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));
  // The force is linear in the frequency, so its interpolation is exact.
  EXPECT_NEAR(v.re[1], motion(2, 0.3f), 1e-5f);
  EXPECT_NEAR(v.re[3], motion(2, 0.5f), 1e-5f);
}

// A given frequency within the tolerance of a stored one, above or below
// it, is solved at that frequency with that frequency's added mass.
TEST_F(EquationOfMotion, AFrequencyWithinTheToleranceTakesThatFrequencysMatrices) {
  constexpr float kAdded[6] = {1, 1, 2, 2, 3, 3};
  float tol = 0.0f;
  ASSERT_TRUE(tabledb::DAGERC("TOLERANCE FR", tol));
  ASSERT_GT(tol, 0.0f);
  for (const float given : {0.4f + 0.5f * tol, 0.4f - 0.5f * tol}) {
    SCOPED_TRACE(given);
    forces({0.2f, 0.4f, 0.6f});
    // This must follow forces(), which stores zero added mass at 0.4. Heave becomes 2.4 / (30 -
    // 0.16 * 6), about 0.0826, against 0.0817 without it, a gap far wider than the 1e-5 allowed.
    diagonal("ADDMASS ", kAdded, 0.4f);
    ASSERT_TRUE(RSEQMO(1, {given}, {0.0f}));
    const Values v = stored("HEAVE");
    ASSERT_EQ(v.f, (std::vector<float>{0.4f}));
    const float w = 0.4f;
    EXPECT_NEAR(v.re[0], force(2, w) / (kStiff[2] - w * w * (kMass[2] + kAdded[2])), 1e-5f);
  }
}

TEST_F(EquationOfMotion, StopsLeaveTheDirectionUnchanged) {
  struct Case {
    int nforces;
    std::vector<float> given;
    const char* message;
  };
  // The five-force case has to run first: forces() removes nothing, so a sixth force stored
  // earlier would still be there.
  const Case cases[] = {{5, {0.3f}, "Number of excitation forces is not 6"},
                        {6, {0.7f}, "is outside the"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    forces({0.2f, 0.4f, 0.6f}, c.nforces);
    lines.clear();
    EXPECT_FALSE(RSEQMO(1, c.given, {0.0f}));
    EXPECT_TRUE(saw(c.message));
    EXPECT_TRUE(stored("HEAVE").f.empty());
  }
}

TEST_F(EquationOfMotion, AMotionHoldsAtMost201Frequencies) {
  std::vector<float> grid;
  for (int k = 0; k < 201; ++k) grid.push_back(0.1f + 0.005f * static_cast<float>(k));
  forces(grid);
  ASSERT_TRUE(RSEQMO(2, {}, {0.0f}));
  lines.clear();
  // 0.1025 lies midway between the first two grid points, 0.1 and 0.105, so it would be a 202nd
  // frequency.
  EXPECT_FALSE(RSEQMO(1, {0.1025f}, {0.0f}));
  EXPECT_TRUE(saw("A motion may hold at most 201 frequencies"));
  EXPECT_EQ(stored("HEAVE").f.size(), 201u);
}

}  // namespace
}  // namespace respstat
