/*
 * Checks the modelling matrix, its stack, the window and viewport conversions and the 4 x 4
 * inverse against hand-worked numbers and seeded random matrices. The matrix, combining mode,
 * stack, window and kept inverse are kernel state shared by the calls, so a test that needs a
 * known matrix begins with IDEN. Error tests pass a body to run and compare its captured output
 * with report, whose third argument is the number of the kernel call. Those numbers and the
 * default window need a fresh kernel state, which two table tests get for their cases by working
 * in child processes.
 */
#include "graphics/kernel/transform/transform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::testing::report;
using gk::testing::run;

namespace {

// Uses the public USRWIN, which counts as a kernel call; StackLimits relies on that in its second
// call number.
std::array<float, 3> user_to_window(float x, float y, float z) {
  std::array<float, 3> w{};
  gk::USRWIN(x, y, z, w[0], w[1], w[2]);
  return w;
}

// The tolerance is absolute and applies to each coordinate; a failure prints the index of the
// coordinate.
void expect_near3(const std::array<float, 3>& a, const std::array<float, 3>& b, float tol = 1e-5f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)], tol) << i;
}

}  // namespace

TEST(Transform, WorkedExamples) {
  struct Case {
    const char* what;
    void (*build)();
    std::array<float, 3> in;
    std::array<float, 3> out;
  };
  // Mode 0 multiplies the new operation on the right of M, so the last one built acts first on the
  // point: the origin moves to (1, 0, 0), then turns 90 degrees about z to (0, 1, 0). Mode 1
  // multiplies on the left, so the origin turns in place and then moves to (1, 0, 0). For PERS
  // with distance 10, z = 5 gives the weight 1 - 5/10 = 0.5, and dividing by it doubles (1, 1, 5).
  const Case cases[] = {
      {"translation after IDEN replaces M", [] { gk::IDEN(); gk::MODTRN(1); gk::XLAT3(1, 2, 3); }, {0, 0, 0}, {1, 2, 3}},
      {"mode 0: rotation then translation", [] { gk::IDEN(); gk::ROTAD(90, 3); gk::XLAT3(1, 0, 0); }, {0, 0, 0}, {0, 1, 0}},
      {"mode 1: rotation then translation", [] { gk::IDEN(); gk::MODTRN(1); gk::ROTAD(90, 3); gk::XLAT3(1, 0, 0); }, {0, 0, 0}, {1, 0, 0}},
      {"TRAN identity then combining multiplies",
       [] {
         const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         gk::TRAN(id);
         gk::ROTAD(90, 3);
         gk::XLAT3(1, 0, 0);
       },
       {0, 0, 0},
       {0, 1, 0}},
      {"SCAL axis 0", [] { gk::IDEN(); gk::SCAL(2, 0); }, {1, 2, 3}, {2, 4, 6}},
      {"SCAL axis 2", [] { gk::IDEN(); gk::SCAL(2, 2); }, {1, 2, 3}, {1, 4, 3}},
      {"AXON along z", [] { gk::IDEN(); gk::AXON(0, 0, 1); }, {1, 2, 3}, {1, 2, 3}},
      {"AXON along y", [] { gk::IDEN(); gk::AXON(0, 1, 0); }, {1, 2, 3}, {1, -3, 2}},
      {"PERS plane through the origin", [] { gk::IDEN(); gk::PERS(0, 0, 10); }, {1, 1, 0}, {1, 1, 0}},
      {"PERS nearer the eye grows", [] { gk::IDEN(); gk::PERS(0, 0, 10); }, {1, 1, 5}, {2, 2, 10}},
      {"rotation about x", [] { gk::IDEN(); gk::ROTAD(90, 1); }, {0, 1, 0}, {0, 0, 1}},
      {"rotation about y", [] { gk::IDEN(); gk::ROTAD(90, 2); }, {0, 0, 1}, {1, 0, 0}},
      {"stack restores M", [] { gk::IDEN(); gk::XLAT3(1, 0, 0); gk::BGNTRN(); gk::XLAT3(5, 5, 5); gk::ENDTRN(); }, {0, 0, 0}, {1, 0, 0}},
      {"stack restores the mode", [] { gk::IDEN(); gk::BGNTRN(); gk::MODTRN(1); gk::ENDTRN(); gk::ROTAD(90, 3); gk::XLAT3(1, 0, 0); }, {0, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builders that call MODTRN(1) do not put the mode back, and the mode 0 cases do not set it,
    // so it is set here before each build.
    gk::MODTRN(0);
    c.build();
    expect_near3(user_to_window(c.in[0], c.in[1], c.in[2]), c.out);
  }
}

// A translation fills the fourth column, elements 12 to 14 when stored by columns; stored by rows
// it would be in 3, 7 and 11.
TEST(Transform, SaveGivesTheMatrixByColumns) {
  gk::IDEN();
  gk::XLAT3(4, 5, 6);
  std::array<float, 16> m{};
  gk::SAVTRN(m);
  EXPECT_EQ(m[12], 4);
  EXPECT_EQ(m[13], 5);
  EXPECT_EQ(m[14], 6);
  EXPECT_EQ(m[15], 1);
}

// The eleventh BGNTRN and an ENDTRN on an empty stack report error 16 and
// change nothing.
TEST(Transform, StackLimits) {
  const auto o = run([] {
    gk::IDEN();
    for (int k = 0; k < 10; ++k) {
      gk::XLAT3(1, 0, 0);
      gk::BGNTRN();
    }
    // IDEN is call 1 and the loop makes 20 more. The ten saved matrices hold x translations 1 to
    // 10; had this push dropped the oldest or deepened the stack, ten pops would end at 2 instead
    // of 1.
    gk::BGNTRN();  // call 22
    gk::XLAT3(100, 0, 0);
    for (int k = 0; k < 10; ++k) gk::ENDTRN();
  });
  EXPECT_EQ(o.out, report(16, 2, 22, 35, 0, 10));
  // After ten pops M is what the first push saved: one translation.
  expect_near3(user_to_window(0, 0, 0), {1, 0, 0});
  // The call number runs on from the first run: 22, then XLAT3, ten ENDTRN and the USRWIN of the
  // check make 34, so this is call 35.
  const auto o2 = run([] { gk::ENDTRN(); });
  EXPECT_EQ(o2.out, report(16, 2, 35, 36, 0, 0));
  expect_near3(user_to_window(0, 0, 0), {1, 0, 0});
}

TEST(Transform, WindowChecks) {
  struct Case {
    std::array<float, 4> b;
    int32_t value;
    std::array<float, 6> stored;
  };
  // An axis whose two bounds are equal is refused on its own, and the reported value is the
  // 1-based position of its first bound. In the second case x becomes -1 to 3 while y keeps its
  // default 0 to 1.
  for (const Case& c : {Case{{2, 2, 0, 1}, 1, {0, 1, 0, 1, 0, 1}}, Case{{-1, 3, 5, 5}, 3, {-1, 3, 0, 1, 0, 1}}}) {
    SCOPED_TRACE(c.value);
    // Runs in the child process of EXPECT_EXIT, so each case finds the default window and its
    // WINDW is call 1. Exit code 9 stands for a mismatch.
    auto body = [&] {
          const auto o = run([&] { gk::WINDW(c.b); });
          std::array<float, 6> w{};
          gk::DATWIN(w);
          std::exit(o.out == report(15, 2, 1, 20, 1, c.value) && w == c.stored ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// Until CSIZES is called the size follows the window: 100/80 = 1.25 and 40/40 = 1. After CSIZES a
// new WINDW leaves the chosen size alone.
TEST(Transform, WindowSetsTheDefaultCharacterSize) {
  const float w[4] = {0, 100, 0, 40};
  gk::WINDW(w);
  std::array<float, 10> r{};
  std::array<int32_t, 4> i{};
  gk::DATCHR(i, 4, r, 10);
  EXPECT_FLOAT_EQ(r[0], 1.25f);
  EXPECT_FLOAT_EQ(r[1], 1.0f);
  gk::CSIZES(3, 4);
  gk::WINDW(w);
  gk::DATCHR(i, 4, r, 10);
  EXPECT_FLOAT_EQ(r[0], 3.0f);
}

// A zero vector gives no direction to look along. Here, as in the other reports with second
// argument 3, the program stops; those with 2 let it go on.
TEST(Transform, ViewDirectionTooShortEndsTheProgram) {
  const auto o = run([] { gk::AXON(0, 0, 0); });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(o.out, report(11, 3, 1, 38, 1, 0));
}

TEST(Transform, NdcConversions) {
  const float w[4] = {-10, 30, 0, 5};
  const float vp[4] = {0.2f, 0.6f, 0.1f, 0.3f};
  gk::WINDW(w);
  gk::VPORT(vp);
  float u, v, z;
  gk::WINNDC(-10, 0, 0, u, v, z);
  EXPECT_NEAR(u, 0.2f, 1e-6);
  EXPECT_NEAR(v, 0.1f, 1e-6);
  EXPECT_NEAR(z, 0.0f, 1e-6);
  float x, y, zz;
  // Window x -10 to 30 maps to 0.2 to 0.6, so 12.5 gives 0.2 + 22.5/40 x 0.4 = 0.425, and y 3.75
  // gives 0.25. NDCWIN must undo both.
  gk::WINNDC(12.5f, 3.75f, 0.25f, u, v, z);
  gk::NDCWIN(u, v, z, x, y, zz);
  EXPECT_NEAR(x, 12.5f, 1e-5);
  EXPECT_NEAR(y, 3.75f, 1e-5);
  EXPECT_NEAR(zz, 0.25f, 1e-5);
}

TEST(Transform, InverseOfARotation) {
  gk::IDEN();
  gk::ROTAD(30, 3);
  float x, y, z;
  gk::WINUSR(1, 0.3f, 0.7f, 0.2f, x, y, z);
  expect_near3(user_to_window(x, y, z), {0.3f, 0.7f, 0.2f});
}

// Mode 0 before any mode 1 computes the inverse instead of dividing by the
// weight of an all-zero matrix.
TEST(Transform, InverseReusedWithoutAModeOneCall) {
  // Needs a state in which no mode 1 call has kept an inverse yet.
  gk::IDEN();
  gk::XLAT3(1, 2, 3);
  float x = -9, y = -9, z = -9;
  gk::WINUSR(0, 1, 2, 3, x, y, z);
  expect_near3({x, y, z}, {0, 0, 0});
  // Later mode 0 calls reuse the kept inverse even after M changed.
  gk::XLAT3(10, 0, 0);
  gk::WINUSR(0, 1, 2, 3, x, y, z);
  expect_near3({x, y, z}, {0, 0, 0});
  // M now translates x by 1 + 10 = 11, so the fresh inverse gives 1 - 11 = -10, where the kept one
  // gave 0.
  gk::WINUSR(1, 1, 2, 3, x, y, z);
  expect_near3({x, y, z}, {-10, 0, 0});
}

TEST(Transform, SingularMatrixInWinusr) {
  const auto o = run([] {
    gk::IDEN();
    // A zero x scale makes M singular; the -1 at the end of the report equals the status G1INV4
    // gives for such a matrix.
    gk::SCAL(0, 1);
    float x, y, z;
    gk::WINUSR(1, 0, 0, 0, x, y, z);
  });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(o.out, report(50, 3, 3, 249, 1, -1));
}

TEST(Transform, RangeChecks) {
  struct Case {
    const char* what;
    void (*call)();
    int32_t routine, argument, value;
  };
  // The last two numbers are the position of the refused argument and its value. Axis 0 is refused
  // by ROTAD, though SCAL takes it to mean all three axes.
  const Case cases[] = {{"MODTRN", [] { gk::MODTRN(2); }, 23, 1, 2},
                        {"SCAL axis", [] { gk::SCAL(1, 4); }, 30, 2, 4},
                        {"ROTAD axis", [] { gk::ROTAD(1, 0); }, 33, 2, 0},
                        {"WINUSR mode", [] {
                           float a, b, c;
                           gk::WINUSR(-1, 0, 0, 0, a, b, c);
                         }, 249, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
          const auto o = run(c.call);
          std::exit(o.stop == 1 && o.out == report(11, 3, 1, c.routine, c.argument, c.value) ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// Property: for random well-conditioned matrices the inverse times the
// matrix is the identity within 1e-5.
TEST(TransformProperty, InverseGivesTheIdentity) {
  std::mt19937 rng(20270101);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  int tried = 0;
  for (int n = 0; n < 2000; ++n) {
    std::array<float, 16> a{};
    for (float& x : a) x = d(rng);
    for (int i = 0; i < 4; ++i) a[static_cast<std::size_t>(5 * i)] += 3.0f;  // diagonally dominant
    std::array<float, 16> inv = a;
    // Starts at neither 0 nor -1, so the check also shows that G1INV4 set it.
    int32_t status = 1;
    gk::G1INV4(inv, status);
    ASSERT_EQ(status, 0);
    ++tried;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        float s = 0;
        // Row r of a times column c of inv, both stored by columns; a keeps the original because
        // G1INV4 overwrites its argument.
        for (int k = 0; k < 4; ++k) s += a[static_cast<std::size_t>(4 * k + r)] * inv[static_cast<std::size_t>(4 * c + k)];
        ASSERT_NEAR(s, r == c ? 1.0f : 0.0f, 1e-5f) << n;
      }
  }
  EXPECT_EQ(tried, 2000);
}

TEST(TransformProperty, InverseOfScaledAndPermutedMatrices) {
  // Large and small scales and a permutation: the equilibration and the
  // complete pivoting keep the result.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (int n = 0; n < 500; ++n) {
    std::array<float, 16> a{};
    // The large entry of column c lands in row perm[c]: for column 0 it is element 2, 4 x 1000 =
    // 4000, and for column 1 element 4, 4 x 0.01 = 0.04. The diagonal therefore holds no large
    // entry, and pivots must be searched for.
    const int perm[4] = {2, 0, 3, 1};
    const float scale[4] = {1e3f, 1e-2f, 5.0f, 0.3f};
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        a[static_cast<std::size_t>(4 * c + perm[r])] = (r == c ? 4.0f : d(rng)) * scale[c];
    std::array<float, 16> inv = a;
    int32_t status = 1;
    gk::G1INV4(inv, status);
    ASSERT_EQ(status, 0);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a[static_cast<std::size_t>(4 * k + r)] * inv[static_cast<std::size_t>(4 * c + k)];
        ASSERT_NEAR(s, r == c ? 1.0f : 0.0f, 1e-5f) << n;
      }
  }
}

TEST(TransformProperty, SingularMatrixIsReported) {
  // The second column is twice the first, so no inverse exists.
  std::array<float, 16> a{1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 1};
  int32_t status = 0;
  gk::G1INV4(a, status);
  EXPECT_EQ(status, -1);
}

// Property: WINUSR with mode 1 inverts USRWIN for random transformations.
TEST(TransformProperty, WinusrInvertsUsrwin) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::uniform_real_distribution<float> ang(-180.0f, 180.0f);
  for (int n = 0; n < 500; ++n) {
    gk::IDEN();
    gk::ROTAD(ang(rng), 1 + n % 3);
    gk::XLAT3(d(rng), d(rng), d(rng));
    // The factor stays between 0.5 and 1.5, never 0, so M remains invertible; n % 4 also covers
    // axis 0.
    gk::SCAL(1.0f + 0.5f * d(rng), n % 4);
    gk::ROTAD(ang(rng), 1 + (n + 1) % 3);
    if (n % 2) gk::PERS(5 + d(rng), 6 + d(rng), 20 + d(rng));
    const std::array<float, 3> p{d(rng), d(rng), d(rng)};
    const std::array<float, 3> w = user_to_window(p[0], p[1], p[2]);
    float x, y, z;
    gk::WINUSR(1, w[0], w[1], w[2], x, y, z);
    expect_near3({x, y, z}, p, 2e-5f);
  }
}
