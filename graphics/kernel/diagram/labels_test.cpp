#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::testing::report;
using gk::testing::run;

TEST(NiceLabels, LimitsAndStep) {
  struct Case {
    float a, b;
    int32_t n;
    float lo, hi, step;
  };
  const std::vector<Case> cases = {
      {0, 10, 5, 0, 10, 2},          {0.13f, 0.87f, 5, 0, 1.0f, 0.2f}, {-10, -0.5f, 5, -10, 0, 2},
      {1.99999f, 9, 5, 1.99999f, 9, 1}, {-3.3f, 17.2f, 5, -5, 20, 5},   {0, 1, 1, 0, 1, 1},
      {-1, 1, 4, -1, 1, 0.5f},
  };
  for (const Case& c : cases) {
    float lo = 0, hi = 0, step = 0;
    gk::NICLAB(c.a, c.b, c.n, lo, hi, step);
    EXPECT_FLOAT_EQ(lo, c.lo) << c.a << " " << c.b;
    EXPECT_FLOAT_EQ(hi, c.hi) << c.a << " " << c.b;
    EXPECT_FLOAT_EQ(step, c.step) << c.a << " " << c.b;
  }
}

// Misuse by the caller keeps its severity: the program ends.
TEST(NiceLabels, BadArgumentsEndTheProgram) {
  struct Case {
    float a, b;
    int32_t n, argument, value;
  };
  const std::vector<Case> cases = {{1, 1, 5, 1, 0}, {2, 1, 5, 1, 0}, {0, 1, 0, 3, 0}, {0, 1, 1001, 3, 1001}};
  int32_t call = 0;  // the kernel is stopped, not reset: calls go on
  for (const Case& c : cases) {
    ++call;
    const auto o = run([&] {
      float lo, hi, step;
      gk::NICLAB(c.a, c.b, c.n, lo, hi, step);
    });
    EXPECT_EQ(o.stop, 1);
    EXPECT_EQ(o.out.substr(0, report(11, 3, call, 642, c.argument, c.value).size()),
              report(11, 3, call, 642, c.argument, c.value));
  }
  const auto o = run([] {
    float lo, hi;
    gk::NIGLAB(3, 3, lo, hi);
  });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(o.out.substr(0, report(11, 3, call + 1, 643, 1, 0).size()), report(11, 3, call + 1, 643, 1, 0));
}

// Nice limits enclose the data; the step is 1, 2 or 5 times a power of ten.
TEST(NiceLabels, PropertyOnRandomRanges) {
  std::mt19937 gen(47);
  std::uniform_real_distribution<float> exp10(-5.0f, 5.0f), unit(-1.0f, 1.0f);
  std::uniform_int_distribution<int32_t> count(1, 20);
  for (int i = 0; i < 400; ++i) {
    const float scale = std::pow(10.0f, exp10(gen));
    float a = unit(gen) * scale, b = unit(gen) * scale;
    if (a > b) std::swap(a, b);
    if (!(b - a > 1.0e-3f * scale)) continue;
    const int32_t n = count(gen);
    float lo = 0, hi = 0, step = 0;
    gk::NICLAB(a, b, n, lo, hi, step);
    ASSERT_LE(lo, a);
    ASSERT_GE(hi, b);
    const float e = std::floor(std::log10(step) + 1.0e-4f);
    const float mantissa = step / std::pow(10.0f, e);
    const bool nice = std::fabs(mantissa - 1) < 1e-3f || std::fabs(mantissa - 2) < 1e-3f ||
                      std::fabs(mantissa - 5) < 1e-3f || std::fabs(mantissa - 10) < 1e-3f;
    ASSERT_TRUE(nice) << step;
    // The step is within a factor sqrt(2.5) of the raw one.
    ASSERT_LE(step, 1.59f * (b - a) / static_cast<float>(n));
    ASSERT_GE(step, 0.63f * (b - a) / static_cast<float>(n));
  }
}

TEST(WholeLabels, LimitsRoundOutward) {
  struct Case {
    float a, b, lo, hi;
  };
  const std::vector<Case> cases = {{0.2f, 4.000001f, 0, 4}, {-2.5f, -0.5f, -3, 0}, {-2, 3, -2, 3}, {0.5f, 0.6f, 0, 1}};
  for (const Case& c : cases) {
    float lo = 9, hi = 9;
    gk::NIGLAB(c.a, c.b, lo, hi);
    EXPECT_EQ(lo, c.lo) << c.a;
    EXPECT_EQ(hi, c.hi) << c.b;
  }
}

TEST(LabelFormat, ChoosesShortestForm) {
  struct Case {
    float a, b, c;
    int32_t ifmt, iw, id;
  };
  const std::vector<Case> cases = {
      {0, 10, 2, 1, 2, 0},      {0, 1, 0.25f, 2, 4, 2},   {-5, 5, 2.5f, 2, 4, 1},
      {0, 1.0e6f, 2.0e5f, 3, 7, 1}, {0, 0, 0, 1, 0, 0},   {0, 1, 0.2f, 2, 3, 1},
      {-100, 100, 50, 1, 4, 0}, {0.0f, 0.001f, 0.0002f, 2, 6, 4},
  };
  for (const Case& c : cases) {
    int32_t ifmt = -1, iw = -1, id = -1;
    gk::NICFMT(c.a, c.b, c.c, ifmt, iw, id);
    EXPECT_EQ(ifmt, c.ifmt) << c.a << " " << c.b << " " << c.c;
    EXPECT_EQ(iw, c.iw) << c.a << " " << c.b << " " << c.c;
    EXPECT_EQ(id, c.id) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(LabelFormat, PowersOfTen) {
  struct Case {
    float a, b;
    int32_t ifmt, iw, id;
  };
  const std::vector<Case> cases = {{0, 3, 1, 4, 0}, {-2, 1, 2, 5, 2}};
  for (const Case& c : cases) {
    int32_t ifmt = -1, iw = -1, id = -1;
    gk::NIGFMT(c.a, c.b, ifmt, iw, id);
    EXPECT_EQ(ifmt, c.ifmt) << c.a;
    EXPECT_EQ(iw, c.iw) << c.a;
    EXPECT_EQ(id, c.id) << c.a;
  }
}

TEST(LabelText, WritesRightAligned) {
  struct Case {
    float v;
    int32_t ifmt, iw, id;
    const char* label;
  };
  const std::vector<Case> cases = {
      {0.5f, 2, 2, 1, ".5"},   {-0.5f, 2, 3, 1, "-.5"}, {0.5f, 2, 3, 1, "0.5"}, {-0.5f, 2, 4, 1, "-0.5"},
      {0, 1, 0, 0, "0"},       {2.5f, 1, 1, 0, "3"},    {-2.5f, 1, 2, 0, "-3"}, {12.25f, 2, 5, 2, "12.25"},
      {1.5f, 2, 2, 1, "1.5"},
  };
  for (const Case& c : cases) {
    std::string text(30, ' ');
    int32_t first = 0;
    float width = -1;
    gk::LABTXT(c.v, c.ifmt, c.iw, c.id, first, text, width);
    ASSERT_EQ(text.size(), 30u);
    EXPECT_EQ(text.substr(static_cast<std::size_t>(first - 1)), c.label) << c.v;
    EXPECT_GT(width, 0.0f);
  }
}

// A label that does not fit its text is a row of "*", never written past it.
TEST(LabelText, OverlongLabelIsStars) {
  std::string text(4, ' ');
  int32_t first = 0;
  float width = 0;
  gk::LABTXT(123456.0f, 1, 6, 0, first, text, width);
  EXPECT_EQ(text, "****");
  EXPECT_EQ(first, 1);
  gk::LABTXT(3.0e30f, 1, 6, 0, first, text, width);
  EXPECT_EQ(text, "****");
}
