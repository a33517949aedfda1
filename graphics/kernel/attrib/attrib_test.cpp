/*
 * Runs the attribute setters, inquiries, colour routines and text helpers, mostly from tables of
 * cases, and compares emitted blocks, report text or returned values with the expected ones.
 * Device tests install a fake driver at 90, call the kernel inside run, then look at the recorded
 * blocks or at the stop code and output. Two of the tables run each row in a child process through
 * EXPECT_EXIT, so kernel state changed by one row cannot reach the next.
 */
#include "graphics/kernel/attrib/attrib.h"

#include <gtest/gtest.h>

#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::testing::Block;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::report;
using gk::testing::run;

namespace {
// Clearing comes last, so blocks sent while the device and picture were being opened are not
// counted against the call under test.
void open_picture(int32_t capability) {
  fake().capability = capability;
  gk::NITDEV(90);
  gk::BGNPIC(1);
  fake().clear();
}
}  // namespace

TEST(Attributes, BlocksOfColourAndWidth) {
  struct Case {
    const char* what;
    int32_t capability;
    void (*call)();
    int32_t count, op;
    std::vector<int32_t> operands;
  };
  // Expected op words add up as the first emit argument, 16 times the second and 256 times the
  // third or the operand count. LINWID 1.5 is 12 + 2 * 16 + 15 * 256; COTIND 5 is 11 + 256 with
  // one operand, so its count is 2.
  const Case cases[] = {
      {"COTIND 5 on a colour device", 1, [] { gk::COTIND(5); }, 2, 267, {5}},
      {"COTIND 9 on a colour device", 1, [] { gk::COTIND(9); }, 2, 267, {9}},
      {"COTIND 9 without colour: intensity of index 1", 0, [] { gk::COTIND(9); }, 1, 8 + 48, {}},
      {"COTIND 2 without colour: red", 0, [] { gk::COTIND(2); }, 1, 8 + 48 + 60 * 256, {}},
      {"LINWID 1.5", 1, [] { gk::LINWID(1.5f); }, 1, 15 * 256 + 44, {}},
      {"LINWID 25.5", 1, [] { gk::LINWID(25.5f); }, 1, 255 * 256 + 44, {}},
      {"SELDWI 3", 1, [] {
         // The picture opened for each row is closed again here, and the second clear leaves the
         // block of SELDWI as the only one.
         gk::ENDPIC();
         fake().clear();
         gk::SELDWI(3);
       }, 1, 3 * 256 + 50, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
          FakeAt at{90};
          const auto o = run([&] {
            open_picture(c.capability);
            c.call();
          });
          const auto b = fake().blocks();
          const bool ok = o.stop == -1 && b.size() == 1 && b[0].count == c.count && b[0].op == c.op &&
                          b[0].operands == c.operands;
          // The verdict has to travel as an exit code, because a failed expectation inside the
          // child process would not be recorded in the parent.
          std::exit(ok ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

TEST(Attributes, RangeChecks) {
  struct Case {
    const char* what;
    void (*call)();
    int32_t error, severity, routine, argument, value;
    int stop;
  };
  // Severity 3 rows end with stop 1, while the severity 2 row, MSIZE, runs on with stop -1. LINWID
  // reports 256, the scaled code, and not the width passed in.
  const Case cases[] = {
      {"LINWID 25.6", [] { gk::LINWID(25.6f); }, 11, 3, 188, 1, 256, 1},
      {"CESCAP 31", [] { gk::CESCAP(31); }, 11, 3, 91, 1, 31, 1},
      {"CFONT 128", [] { gk::CFONT(128); }, 11, 3, 196, 1, 128, 1},
      {"COTIND 32768", [] { gk::COTIND(32768); }, 11, 3, 200, 1, 32768, 1},
      {"SOFCHA 2", [] { gk::SOFCHA(2); }, 11, 3, 90, 1, 2, 1},
      {"MSIZE -1", [] { gk::MSIZE(-1.0f); }, 11, 2, 198, 1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
          FakeAt at{90};
          const auto o = run([&] {
            open_picture(1);
            c.call();
          });
          // Only the start of the output has to match. The fixed 3 goes with an open picture;
          // tests that have only called NITDEV expect 2 there.
          std::exit(o.stop == c.stop && o.out.find(report(c.error, c.severity, 3, c.routine, c.argument, c.value)) == 0
                        ? 0
                        : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

TEST(Attributes, MarkerSizeKeptOnError) {
  gk::MSIZE(2.0f);
  run([] { gk::MSIZE(-1.0f); });
  float s = 0;
  gk::DATMAR(s);
  EXPECT_EQ(s, 2.0f);
}

TEST(Attributes, SelectingADeviceWindowTheDriverRefuses) {
  FakeAt at{90};
  const auto o = run([] {
    gk::NITDEV(90);
    // Set after NITDEV, so that the refusal meets SELDWI and not the opening of the device.
    fake().status = 1051;
    gk::SELDWI(0);
  });
  EXPECT_EQ(o.stop, -1);
  // The last digit of an error number is its severity: 1051 is reported as 105 with 1, just as 112
  // becomes 11 with 2.
  EXPECT_EQ(o.out, report(105, 1, 2, 403, 1, 0));
}

TEST(Inquiries, AttributesAndCharacters) {
  FakeAt at{90};
  std::array<int32_t, 5> ai{};
  std::array<float, 2> ar{};
  std::array<int32_t, 4> ci{};
  std::array<float, 10> cr{};
  run([&] {
    open_picture(1);
    gk::COTIND(6);
    gk::LINWID(0.3f);
    gk::CESCAP(64);
    gk::CFONT(9);
    gk::CROTAD(90);
    gk::CJUST(0.5f, 1.0f);
    gk::DATATR(ai, 5, ar, 2);
    gk::DATCHR(ci, 4, cr, 10);
  });
  EXPECT_EQ(ai, (std::array<int32_t, 5>{0, 0, 0, 1, 6}));
  EXPECT_FLOAT_EQ(ar[0], 0.5f);
  EXPECT_FLOAT_EQ(ar[1], 0.3f);
  // Nothing in this test sets the software character switch or the precision, so 1 here and 2
  // below are the values already in force.
  EXPECT_EQ(ci[0], 1);
  EXPECT_EQ(ci[1], 64 | 0x20202000);
  EXPECT_EQ(ci[2], 2);
  EXPECT_EQ(ci[3], 9);
  // Index 4 is the sine and 5 the cosine. The cosine of a rounded 90 degrees is not exactly 0,
  // hence the tolerance.
  EXPECT_NEAR(cr[4], 1.0f, 1e-6);
  EXPECT_NEAR(cr[5], 0.0f, 1e-6);
  EXPECT_NEAR(cr[7], 1.5707963f, 1e-6);
  EXPECT_EQ(cr[8], 0.5f);
  EXPECT_EQ(cr[9], 1.0f);
  int32_t i = 0;
  float r = 9;
  gk::DATCIR(i, r);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(r, 0.0f);
}

TEST(Inquiries, UserPositionOutsideAPicture) {
  // Starting from 1 shows that the zeros were really written.
  float x = 1, y = 1, z = 1;
  gk::DATUSR(x, y, z);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);
}

TEST(TextHelpers, IntegerToText) {
  struct Case {
    int32_t value, base;
    std::size_t length;
    const char* text;
    int32_t result;
  };
  // The smallest integer is written as a subtraction because 2147483648 does not fit in an int. It
  // fills its 11 characters exactly, so no blanks are returned.
  for (Case c : {Case{-5, 10, 1, "*", -1}, Case{-5, 10, 3, " -5", 1}, Case{255, 16, 4, "  FF", 2},
                 Case{5, 2, 3, "101", 0}, Case{0, 10, 2, " 0", 1}, Case{12, 17, 3, "###", -2},
                 Case{-2147483647 - 1, 10, 11, "-2147483648", 0}}) {
    SCOPED_TRACE(c.text);
    // The filler makes untouched text visible: base 17 must leave "###".
    std::string t(c.length, '#');
    EXPECT_EQ(gk::G1ITXT(c.value, c.base, t), c.result);
    EXPECT_EQ(t, c.text);
  }
}

TEST(TextHelpers, RealToText) {
  struct Case {
    float value;
    const char* form;
    int32_t decimals;
    std::size_t length;
    const char* text;
  };
  // 0.006 and 0.004 lie on either side of the rounding limit for 2 decimals; 99.96 and 9.99 carry
  // into a new leading digit; 123.0 needs five characters and gets four.
  for (Case c : {Case{3.14159f, "F", 2, 6, "  3.14"}, Case{-0.5f, "F", 1, 5, " -0.5"}, Case{0.006f, "F", 2, 5, " 0.01"},
                 Case{0.004f, "F", 2, 5, " 0.00"}, Case{99.96f, "F", 1, 6, " 100.0"}, Case{1234.5f, "E", 2, 9, " 1.23E+03"},
                 Case{-0.00123f, "e", 1, 8, "-1.2e-03"}, Case{0.0f, "F", 3, 6, " 0.000"}, Case{0.0f, "E", 1, 7, "0.0E+00"},
                 Case{123.0f, "F", 1, 4, "****"}, Case{9.99f, "E", 1, 7, "1.0E+01"}}) {
    SCOPED_TRACE(c.text);
    std::string t(c.length, '#');
    const int32_t r = gk::G1RTXT(c.value, c.form, c.decimals, t);
    EXPECT_EQ(t, c.text);
    // The expected result is read off the text itself: -1 for a starred field, otherwise the
    // position of the first non-blank.
    EXPECT_EQ(r, t[0] == '*' ? -1 : static_cast<int32_t>(t.find_first_not_of(' ')));
  }
  EXPECT_EQ(gk::G1LENB("ab c  "), 4);
  EXPECT_EQ(gk::G1LENB("   "), 0);
}

TEST(Colour, HueLightnessSaturation) {
  struct Case {
    float h, l, s;
    float r, g, b;
  };
  // Hue 360 must equal hue 0, and saturation 0 must give grey. For 60, 0.75, 1 the upper level is
  // 1 and the lower 0.5, which leaves blue at 0.5.
  for (Case c : {Case{0, 0.5f, 1, 1, 0, 0}, Case{0, 0.5f, 0, 0.5f, 0.5f, 0.5f}, Case{120, 0.5f, 1, 0, 1, 0},
                 Case{360, 0.5f, 1, 1, 0, 0}, Case{240, 0.5f, 1, 0, 0, 1}, Case{60, 0.75f, 1, 1, 1, 0.5f}}) {
    SCOPED_TRACE(c.h);
    float r, g, b;
    gk::hls_to_rgb(c.h, c.l, c.s, r, g, b);
    EXPECT_NEAR(r, c.r, 1e-6);
    EXPECT_NEAR(g, c.g, 1e-6);
    EXPECT_NEAR(b, c.b, 1e-6);
  }
}

TEST(Colour, IntensityCodes) {
  struct Case {
    int32_t r, g, b, code;
  };
  // The later rows sit near the thresholds: green 76 counts as 127 but 63 as 0, 192 counts as 255,
  // and red 127 counts as 0. Green 127 alone matches no table entry and yields 0.
  for (Case c : {Case{0, 0, 0, 100}, Case{255, 255, 255, 0}, Case{255, 0, 255, 10}, Case{0, 0, 255, 20},
                 Case{0, 255, 0, 30}, Case{255, 255, 0, 40}, Case{255, 76, 0, 50}, Case{255, 63, 0, 60},
                 Case{0, 192, 255, 70}, Case{0, 127, 0, 0}, Case{127, 0, 0, 100}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(gk::intensity_code(c.r, c.g, c.b), c.code);
  }
}

TEST(Colour, EntriesOnADeviceWithoutColourBecomeIntensities) {
  FakeAt at{90};
  run([] {
    open_picture(0);
    const float r[1] = {1}, g[1] = {0}, b[1] = {0};
    gk::COTRGB(5, r, g, b, 1);
    gk::COTIND(5);
  });
  const auto bl = fake().blocks();
  // COTRGB only stores an intensity here, so the single block belongs to COTIND.
  ASSERT_EQ(bl.size(), 1u);
  EXPECT_EQ(bl[0].op, 8 + 48 + 60 * 256);
}

TEST(Colour, FortyEntriesGoInTwoBlocks) {
  FakeAt at{90};
  run([] {
    fake().capability = 1;
    gk::NITDEV(90);
    fake().clear();
    std::vector<float> h(40), l(40, 0.5f), s(40, 1.0f);
    // Hues run from 0 to 351 in steps of 9, so the first entry is pure red.
    for (int i = 0; i < 40; ++i) h[static_cast<std::size_t>(i)] = static_cast<float>(i) * 9.0f;
    gk::COTHLS(100, h, l, s, 40);
  });
  const auto b = fake().blocks();
  ASSERT_EQ(b.size(), 2u);
  // One op word, one start index and 39 triples make 119; the second block holds the one remaining
  // entry, 139, in 5 words.
  EXPECT_EQ(b[0].count, 1 + 1 + 39 * 3);
  EXPECT_EQ(b[0].op, 11 + 16 + 256 * 118);
  EXPECT_EQ(b[0].operands[0], 100);
  EXPECT_EQ((std::vector<int32_t>(b[0].operands.begin() + 1, b[0].operands.begin() + 4)),
            (std::vector<int32_t>{255, 0, 0}));
  EXPECT_EQ(b[1].count, 5);
  EXPECT_EQ(b[1].operands[0], 139);
}

TEST(Colour, ComponentOutOfRangeEndsTheProgram) {
  FakeAt at{90};
  const auto o = run([] {
    gk::NITDEV(90);
    const float r[1] = {1.5f}, g[1] = {0}, b[1] = {0};
    gk::COTRGB(0, r, g, b, 1);
  });
  EXPECT_EQ(o.stop, 1);
  // Argument 2 is the red array, and 1.5 is reported by its integer part, 1.
  EXPECT_EQ(o.out, report(11, 3, 2, 201, 2, 1));
}
