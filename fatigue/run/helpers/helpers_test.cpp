// Element-type, narrow-band and stress-component helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fatigue/run/helpers/helpers.h"

namespace run {
namespace {

TEST(RunHelpers, ElementTypesGiveTheirResultPoints) {
  // list is compared over its full length, not just npnt entries, so the cases also pin what
  // KDETSP leaves behind the valid points.
  struct Case { int32_t type; const char* pos; const char* side; int32_t npnt, surf; std::vector<int32_t> list; };
  const Case cases[] = {
      {24, "MEMBRANE", "      ", 4, 2, {1, 2, 4, 5, 6, 7, 9, 10}},
      {24, "SURF-PNT", "TOP   ", 4, 2, {6, 7, 9, 10, 6, 7, 9, 10}},
      {24, "SURF-PNT", "BOTTOM", 4, 1, {1, 2, 4, 5, 6, 7, 9, 10}},
      {24, "SURF-PNT", "BOTH  ", 8, 2, {1, 2, 4, 5, 6, 7, 9, 10}},
      {20, "STRS-PNT", "", 8, 6, {1, 2, 3, 4, 5, 6, 7, 8}},
      {31, "STRS-PNT", "", 4, 2, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    int32_t surf = 0, nsp = 0, npnt = 0, list[8] = {};
    KDETSP(c.pos, c.type, surf, c.side, nsp, npnt, list);
    EXPECT_EQ(npnt, c.npnt) << c.type << c.pos << c.side;
    EXPECT_EQ(surf, c.surf) << c.type << c.side;
    EXPECT_EQ(std::vector<int32_t>(list, list + c.list.size()), c.list) << c.type << c.side;
  }
  // Type 22 has no table row. The 77s are markers that show nsp and npnt are not written.
  int32_t surf = 0, nsp = 77, npnt = 77, list[8] = {5};
  KDETSP("STRS-PNT", 22, surf, "", nsp, npnt, list);
  EXPECT_EQ(surf, 2);
  EXPECT_EQ(nsp, 77);
  EXPECT_EQ(npnt, 77);
}

TEST(RunHelpers, NarrowBandCyclesAmplitudeAndExceedances) {
  // Tz = 10 s, one year, probability 1: N = 3.1536e6.
  const float m0 = 4.0f, m2 = m0 * std::pow(2.0f * 3.1415927f / 10.0f, 2.0f);
  float out[3] = {}, ncyc = 0;
  KDNBDL("STRESS", m0, m2, 1, 1, 0, nullptr, out, ncyc);
  EXPECT_NEAR(ncyc, 3.1536e6f, 5.0f);
  // By hand: ln(3.1536e6) is about 14.96, so the amplitude is sqrt(8 * 14.96), about 10.94.
  EXPECT_NEAR(out[0], std::sqrt(2 * m0 * std::log(ncyc)), 1e-4);
  // One cycle or less has no largest amplitude (never NaN).
  KDNBDL("STRESS", m0, m2, 2e-7f, 1, 0, nullptr, out, ncyc);
  // The probability 2e-7 leaves about 0.63 cycles, below the limit of one.
  EXPECT_EQ(out[0], 0.0f);
  // A zero second moment gives no period and therefore no cycles.
  KDNBDL("STRESS", m0, 0, 1, 1, 0, nullptr, out, ncyc);
  EXPECT_EQ(ncyc, 0.0f);
  // The standard deviation is 2. Level 1 gives r = 0.5 and the factor exp(-0.125); level 1e4 gives
  // r = 5000, whose exponential underflows to exactly zero.
  const float lev[3] = {1, 2, 1e4f};
  // The nines prove that each checked entry is really written, the zero included.
  float ex[3] = {9, 9, 9};
  KDNBDL("PROBEX", m0, m2, 1, 1, 3, lev, ex, ncyc);
  EXPECT_NEAR(ex[0], ncyc * std::exp(-0.125f), 1.0f);
  EXPECT_EQ(ex[2], 0.0f);
}

TEST(RunHelpers, PureShearComponents) {
  const float s[6] = {0, 0, 0, 5, 0, 0};
  // Pure shear of 5 has principal values 5, 0 and -5, which codes 1, 9 and 10 return in falling
  // order.
  EXPECT_NEAR(longTermComponent(1, s), 5, 1e-5);
  EXPECT_NEAR(longTermComponent(9, s), 0, 1e-5);
  EXPECT_NEAR(longTermComponent(10, s), -5, 1e-5);
  EXPECT_NEAR(longTermComponent(2, s), 5 * std::sqrt(3.0f), 1e-4);
  // Code 6 returns s[3] without arithmetic, so exact equality holds.
  EXPECT_EQ(longTermComponent(6, s), 5.0f);
  // A general tensor: the principal values keep the trace and come largest
  // first.
  const float t[6] = {3, -1, 2, 0.5f, 0.7f, -0.2f};
  const float p1 = longTermComponent(1, t), p2 = longTermComponent(9, t), p3 = longTermComponent(10, t);
  // The trace is 3 - 1 + 2 = 4.
  EXPECT_NEAR(p1 + p2 + p3, 4.0f, 1e-5);
  EXPECT_GE(p1, p2);
  EXPECT_GE(p2, p3);
  // (xx, yy, zz, xy) = (2, 2, 5, 1): values 5, 3, 1 whatever the order given.
  const float u[6] = {2, 2, 5, 1, 0, 0};
  // The xy block gives 2 + 1 = 3 and 2 - 1 = 1, while zz stands alone as 5, so the largest value
  // comes from the third axis and must be sorted to the front.
  EXPECT_NEAR(longTermComponent(1, u), 5, 1e-5);
  EXPECT_NEAR(longTermComponent(9, u), 3, 1e-5);
  EXPECT_NEAR(longTermComponent(10, u), 1, 1e-5);
}

}  // namespace
}  // namespace run
