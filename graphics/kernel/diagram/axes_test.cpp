/*
 * Checks axis definitions through the public calls and reads the results back with axis_scaling,
 * current_axis and data_matrix. Most tests run a table of cases against kernel state that carries
 * over from one case to the next, so the order of calls matters. Reading axis 1 or 2 updates the
 * scaling, which needs both axes defined; hence the plain DEFAX for the other axis in many loops.
 * Where reports matter, the work goes through run, whose output is compared with the text built by
 * report, call number included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::testing::report;
using gk::testing::run;

// The last two cases lie on either side of the tick tolerance of 0.0001 steps: 1.00005 still
// counts as being on tick 1, while 1.0002 starts at tick 2.
TEST(AxisDefinition, Ticks) {
  struct Case {
    float vmin, vmax, step;
    int32_t axis;
    float first_tick;
    int32_t ticks;
    // Negative when the tick taken lies just before vmin, as for 1.00005.
    float first_offset_steps;  // first tick offset in units of the scale
  };
  const std::vector<Case> cases = {
      {0, 10, 2, 1, 0, 6, 0},          {-3.5f, 6, 1, 1, -3, 10, 0.5f}, {10, 0, -2, 2, 10, 6, 0},
      {1.00005f, 5, 1, 1, 1, 5, -0.00005f}, {1.0002f, 5, 1, 1, 2, 4, 0.9998f},
  };
  for (const Case& c : cases) {
    // 3 - axis is the other of the two axes; without it axis_scaling would meet an undefined axis.
    gk::DEFAX(0, 1, 0.5f, 3 - c.axis);
    gk::DEFAX(c.vmin, c.vmax, c.step, c.axis);
    const auto a = gk::diagram::axis_scaling(c.axis);
    // 0.7 is the length of the page range that an axis has before any DEFPAG, 0.15 to 0.85.
    EXPECT_FLOAT_EQ(a.scale, 0.7f / (c.vmax - c.vmin)) << c.vmin;
    EXPECT_FLOAT_EQ(a.first_tick, c.first_tick) << c.vmin;
    EXPECT_EQ(a.ticks, c.ticks) << c.vmin;
    EXPECT_NEAR(a.first_offset, c.first_offset_steps * a.scale, 1e-6f) << c.vmin;
    EXPECT_FLOAT_EQ(a.tick_page, c.step * a.scale) << c.vmin;
  }
}

TEST(AxisDefinition, DataMatrixMapsDataToPage) {
  gk::DEFAX(0, 10, 2, 1);
  gk::DEFAX(-1, 1, 0.5f, 2);
  // Changes the page range after the data range, so the scale has to follow from the page change
  // alone. Axis 2 then has scale 0.8 / 2 = 0.4 and offset 0.1 + 0.4 = 0.5, which takes 0.5 to 0.7.
  gk::DEFPAG(0.1f, 0.9f, 2);
  float xp = 0, yp = 0, x = 0, y = 0;
  gk::PLOPAG(5, 0.5f, xp, yp);
  EXPECT_FLOAT_EQ(xp, 0.5f);
  EXPECT_FLOAT_EQ(yp, 0.7f);
  gk::PAGPLO(xp, yp, x, y);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 0.5f);
  // Read after PLOPAG, because data_matrix does not update the scaling itself.
  const auto m = gk::diagram::data_matrix();
  EXPECT_FLOAT_EQ(m[0], 0.07f);
  EXPECT_FLOAT_EQ(m[5], 0.4f);
  EXPECT_FLOAT_EQ(m[12], 0.15f);
  EXPECT_FLOAT_EQ(m[13], 0.5f);
  EXPECT_EQ(m[15], 1.0f);
}

// The second case repeats the first with a negative count: same limits, exchanged, and the step
// turned. In the third, the values at and above 1e30 must not widen the range.
TEST(AxisDefinition, AutomaticFromData) {
  const float U = 1.0e30f;
  struct Case {
    std::vector<float> x;
    int32_t n;
    float vmin, vmax, step;
  };
  const std::vector<Case> cases = {
      {{0.13f, 0.5f, 0.87f}, 3, 0, 1, 0.2f},
      {{0.13f, 0.5f, 0.87f}, -3, 1, 0, -0.2f},
      {{0.13f, U, 0.87f, 2.0e30f}, 4, 0, 1, 0.2f},  // undefined values are gaps
  };
  for (const Case& c : cases) {
    gk::DEFAXA(c.x, c.n, 1);
    gk::DEFAX(0, 1, 1, 2);
    const auto s = gk::diagram::axis_scaling(1);
    EXPECT_FLOAT_EQ(s.vmin, c.vmin);
    EXPECT_FLOAT_EQ(s.vmax, c.vmax);
    EXPECT_FLOAT_EQ(s.step, c.step);
  }
  // Twenty values forwards and backwards give the same limits, exchanged.
  std::vector<float> x(20);
  // Runs evenly from -3.3 to 17.2, which the nice limits round outwards to -5 and 20.
  for (int i = 0; i < 20; ++i) x[static_cast<std::size_t>(i)] = -3.3f + 20.5f * static_cast<float>(i) / 19.0f;
  gk::DEFAXA(x, 20, 1);
  const auto fwd = gk::diagram::axis_scaling(1);
  gk::DEFAXA(x, -20, 1);
  const auto back = gk::diagram::axis_scaling(1);
  EXPECT_FLOAT_EQ(fwd.vmin, back.vmax);
  EXPECT_FLOAT_EQ(fwd.vmax, back.vmin);
  EXPECT_FLOAT_EQ(fwd.step, -back.step);
  EXPECT_FLOAT_EQ(fwd.vmin, -5);
  EXPECT_FLOAT_EQ(fwd.vmax, 20);
}

// 4.000001 lies so little above 4 that the upper limit must stay 4 and not go up to 5.
TEST(AxisDefinition, IntegerData) {
  const std::vector<float> x = {0.2f, 3.5f, 4.000001f};
  gk::DEFAX(0, 1, 1, 2);
  gk::DEFAXX(x, 3, 1);
  auto a = gk::diagram::axis_scaling(1);
  EXPECT_EQ(a.vmin, 0);
  EXPECT_EQ(a.vmax, 4);
  EXPECT_EQ(a.step, 1);
  gk::DEFAXX(x, -3, 1);
  a = gk::diagram::axis_scaling(1);
  EXPECT_EQ(a.vmin, 4);
  EXPECT_EQ(a.vmax, 0);
  EXPECT_EQ(a.step, -1);
}

// With increment 2 the values 3, 1 and 2 are read and the nines between them skipped. Two
// undefined values leave the starting limits, with the minimum above the maximum.
TEST(AxisDefinition, MinimumAndMaximum) {
  const float U = 1.0e30f;
  struct Case {
    std::vector<float> x;
    int32_t n, inc;
    float lo, hi;
  };
  const std::vector<Case> cases = {
      {{3, 1, 2}, 3, 1, 1, 3},       {{3, 9, 1, 9, 2}, 3, 2, 1, 3}, {{U, U}, 2, 1, 1.0e30f, -1.0e30f},
      {{U, -4, 5e30f}, 3, 1, -4, -4}, {{1, 2}, 5, 1, 1, 2},  // a count past the array reads no further
  };
  for (const Case& c : cases) {
    float lo = 0, hi = 0;
    gk::MIMATB(c.x, c.n, c.inc, lo, hi);
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
  }
}

// Flat or undefined data never end the program: the report names the
// nice-label routine and its caller, and the range is widened.
TEST(AxisDefinition, FlatDataWidenWithWarning) {
  const float U = 1.0e30f;
  struct Case {
    std::vector<float> x;
    bool whole;
    // Number of the inner label routine, which the report names, and of the definition that called
    // it, which follows on a line of its own.
    int32_t routine, caller;
    float vmin, vmax, step;
  };
  const std::vector<Case> cases = {
      {{4, 4, 4}, false, 642, 670, 3, 5, 0.5f},
      {{100, 100}, false, 642, 670, 90, 110, 5},
      {{U, U}, false, 642, 670, 0, 1, 0.2f},
      {{3, 3}, true, 643, 671, 2, 4, 1},
      {{U}, true, 643, 671, 0, 1, 1},
  };
  // Keeps step with the call number in the reports. One outer call counts once, whatever it enters
  // inside, so a kernel call added to the loop needs its own increment.
  int32_t call = 0;
  for (const Case& c : cases) {
    const auto o = run([&] {
      if (c.whole)
        gk::DEFAXX(c.x, static_cast<int32_t>(c.x.size()), 1);
      else
        gk::DEFAXA(c.x, static_cast<int32_t>(c.x.size()), 1);
    });
    ++call;
    char line[64];
    std::snprintf(line, sizeof line, " * Called by    %10d\n", c.caller);
    // A stop of -1 means that the work ran to its end; MisuseEndsTheProgram expects 1.
    EXPECT_EQ(o.stop, -1);
    EXPECT_EQ(o.out, report(11, 2, call, c.routine, 1, 0) + line);
    // Defines axis 2 so that axis 1 can be read below, and counts as a call of its own.
    gk::DEFAX(0, 1, 1, 2);
    ++call;
    const auto a = gk::diagram::axis_scaling(1);
    EXPECT_FLOAT_EQ(a.vmin, c.vmin);
    EXPECT_FLOAT_EQ(a.vmax, c.vmax);
    EXPECT_FLOAT_EQ(a.step, c.step);
  }
}

// The half width added depends on the value: 1 for 0.5 and for 0, but 2 for 20. With step -1 the
// widened limits fall, from 22 to 18.
TEST(AxisDefinition, EqualLimitsWidenWithWarning) {
  struct Case {
    bool page;
    float lo, step;
    float want_lo, want_hi;
  };
  const std::vector<Case> cases = {
      {true, 0.5f, 0, -0.5f, 1.5f}, {false, 20, 1, 18, 22}, {false, 20, -1, 22, 18}, {false, 0, 0.5f, -1, 1},
  };
  int32_t call = 0;
  for (const Case& c : cases) {
    const auto o = run([&] {
      if (c.page)
        gk::DEFPAG(c.lo, c.lo, 3);
      else
        gk::DEFAX(c.lo, c.lo, c.step, 1);
    });
    ++call;
    EXPECT_EQ(o.stop, -1);
    // The argument is the one last set by DGARGN before the warning: 3 in DEFPAG, 4 in DEFAX.
    EXPECT_EQ(o.out, report(62, 2, call, c.page ? 600 : 601, c.page ? 3 : 4, 0));
    gk::DEFAX(0, 1, 1, 2);
    ++call;
    // The page case uses axis 3, which can be read although axis 1 is not defined at that point.
    const auto a = gk::diagram::axis_scaling(c.page ? 3 : 1);
    EXPECT_FLOAT_EQ(c.page ? a.pmin : a.vmin, c.want_lo);
    EXPECT_FLOAT_EQ(c.page ? a.pmax : a.vmax, c.want_hi);
  }
}

// Misuse by calling code ends the program as before.
TEST(AxisDefinition, MisuseEndsTheProgram) {
  struct Case {
    std::function<void()> work;
    // G1ERR takes error and severity as one number: 623 is reported as error 62 with severity 3,
    // and 113 as error 11 with severity 3.
    int32_t error, routine, argument, value;
  };
  const std::vector<Case> cases = {
      {[] { gk::DEFPAG(0.9f, 0.1f, 1); }, 62, 600, 3, 0},
      {[] { gk::DEFPAG(0.1f, 0.9f, 4); }, 11, 600, 3, 4},
      {[] { gk::DEFAX(0, 10, -2, 1); }, 62, 601, 3, 0},
      {[] { gk::DEFAX(10, 0, 2, 1); }, 62, 601, 3, 0},
      {[] { gk::DEFAX(5, 5, 0, 1); }, 62, 601, 3, 0},
      {[] { gk::SELAX(3); }, 11, 603, 1, 3},
      {[] { gk::SELAX(0); }, 11, 603, 1, 0},
      {[] {
         const std::vector<float> x = {1, 2};
         gk::DEFAXA(x, 0, 1);
       },
       11, 670, 2, 0},
  };
  for (const Case& c : cases) {
    // The work must not return: run gives stop 1 when a severity 3 error ends it.
    const auto o = run(c.work);
    EXPECT_EQ(o.stop, 1) << c.routine;
    const std::string head = report(c.error, 3, 0, c.routine, c.argument, c.value);
    // Compare all but the call number (the stopped kernel keeps counting).
    auto without_call = [](std::string s) {
      // Removes each whole line that holds a call number, line end included. The search restarts
      // after every erase because the positions have moved.
      for (auto at = s.find(" * CALL NO."); at != std::string::npos; at = s.find(" * CALL NO."))
        s.erase(at, s.find('\n', at) + 1 - at);
      return s;
    };
    // The fatal report comes last (a flat DEFAX is first widened with its warning).
    const std::string out = without_call(o.out), want = without_call(head);
    // Stops the test here if the output is too short; the unsigned subtraction below would
    // otherwise wrap round and substr would throw.
    ASSERT_GE(out.size(), want.size()) << o.out;
    EXPECT_EQ(out.substr(out.size() - want.size()), want) << c.routine;
  }
}

// The x axis keeps its page range of 0.15 to 0.85 and the y axis gets 0.2 to 0.8. Each case
// therefore has its own origin: side 2 of x starts at y = 0.8, side 2 of y at x = 0.85.
TEST(AxisSelection, FrameAndOutwardSide) {
  gk::DEFAX(0, 10, 2, 1);
  gk::DEFAX(0, 1, 0.25f, 2);
  gk::DEFPAG(0.2f, 0.8f, 2);
  struct Case {
    int32_t iax;
    float outward, ox, oy;
    float along_x, along_y, across_x, across_y;
  };
  const std::vector<Case> cases = {
      {1, -1, 0.15f, 0.2f, 1, 0, 0, 1},
      {-1, 1, 0.15f, 0.8f, 1, 0, 0, 1},
      {2, 1, 0.15f, 0.2f, 0, 1, -1, 0},
      {-2, -1, 0.85f, 0.2f, 0, 1, -1, 0},
  };
  for (const Case& c : cases) {
    gk::SELAX(c.iax);
    const auto a = gk::diagram::current_axis();
    EXPECT_EQ(a.axis, std::abs(c.iax));
    EXPECT_EQ(a.side, c.iax > 0 ? 1 : 2);
    EXPECT_EQ(a.outward, c.outward) << c.iax;
    EXPECT_FLOAT_EQ(a.frame[12], c.ox) << c.iax;
    EXPECT_FLOAT_EQ(a.frame[13], c.oy) << c.iax;
    EXPECT_EQ(a.frame[0], c.along_x);
    EXPECT_EQ(a.frame[1], c.along_y);
    EXPECT_EQ(a.frame[4], c.across_x);
    EXPECT_EQ(a.frame[5], c.across_y);
    // 0.7 for the x axis, and 0.6 for the y axis after its DEFPAG.
    EXPECT_FLOAT_EQ(a.length, 0.7f - (c.iax == 2 || c.iax == -2 ? 0.1f : 0.0f));
  }
  // The last case leaves axis 2 selected; 0 to 1 by 0.25 has 5 ticks.
  const auto y = gk::diagram::current_axis();
  EXPECT_EQ(y.ticks, 5);
  // A new definition leaves no current axis.
  gk::DEFAX(0, 5, 1, 1);
  EXPECT_EQ(gk::diagram::current_axis().axis, 0);
}

// Words match by their first three letters in either case, so "last" and "Centre" are accepted.
// Axis 3 serves here because it can be read without defining the others.
TEST(AxisAnnotation, ChoiceByWord) {
  struct Case {
    const char* word;
    int32_t choice;
  };
  const std::vector<Case> cases = {{"BOT", 0}, {"last", 1}, {"FIRST", 2}, {"none", 3}, {"Centre", 4}};
  for (const Case& c : cases) {
    gk::AXANOT(c.word, 3);
    EXPECT_EQ(gk::diagram::axis_scaling(3).annotation, c.choice) << c.word;
  }
  // A word that matches nothing is reported and changes nothing.
  const auto o = run([] { gk::AXANOT("XYZ", 3); });
  EXPECT_EQ(o.stop, -1);
  // The sixth call, after the five in the loop. 682 in AXANOT shows as error 68 with severity 2, a
  // warning that lets the program go on.
  EXPECT_EQ(o.out, report(68, 2, 6, 605, 1, -1));
  // Still 4, the choice of the last word in the loop.
  EXPECT_EQ(gk::diagram::axis_scaling(3).annotation, 4);
}

// A new axis definition ends an open line: the pen moves to (0.5, 1.0).
TEST(AxisDefinition, EndsTheOpenLine) {
  // Declared outside run so that the fake driver is in place for all the calls made there on
  // device 90.
  gk::testing::FakeAt at{90};
  float x = 0, y = 0, z = 0;
  const auto o = run([&] {
    gk::NITDEV(90);
    gk::BGNPIC(1);
    // Starts a line and leaves it open, so the pen position read afterwards can only be (0.5, 1.0)
    // if DEFAX moved it.
    gk::LINE(0.1f, 0.2f, 0);
    gk::DEFAX(0, 10, 2, 1);
    gk::DATUSR(x, y, z);
  });
  EXPECT_EQ(o.stop, -1) << o.out;
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 1.0f);
  // Outside a picture the definition draws nothing and reports nothing.
  EXPECT_EQ(run([] { gk::DEFAX(0, 10, 2, 2); }).out, "");
}
