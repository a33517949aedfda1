#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/diagram/path_trace.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::testing::Block;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::report;
using gk::testing::run;
using gk::diagram::testing::Path;
using gk::diagram::testing::path;

namespace {



// A picture on the fake with a 0..10 by 0..1 diagram and characters 0.01
// wide and 0.02 high.
void diagram() {
  gk::NITDEV(90);
  gk::BGNPIC(1);
  gk::CSIZES(0.01f, 0.02f);
  gk::DEFAX(0, 10, 2, 1);
  gk::DEFAX(0, 1, 0.25f, 2);
  fake().clear();
}

float angle() {
  int32_t none[1] = {0};
  float r[10] = {};
  gk::DATCHR(std::span<int32_t>(none, 0), 0, r, 10);
  return r[7];
}

}  // namespace

TEST(AxisDrawing, LineAndTicks) {
  FakeAt at{90};
  const auto o = run([] {
    diagram();
    gk::AXIS(1, 1);
  });
  EXPECT_EQ(o.stop, -1) << o.out;
  Path want = {"m 0.1500 0.1500", "d 0.8500 0.1500"};
  for (int k = 0; k < 6; ++k) {
    char m[64], d[64];
    const float x = 0.15f + 0.14f * static_cast<float>(k);
    std::snprintf(m, sizeof m, "m %.4f 0.1500", x);
    std::snprintf(d, sizeof d, "d %.4f 0.1400", x);  // outward (down) by half the height
    want.push_back(m);
    want.push_back(d);
  }
  EXPECT_EQ(path(), want);
  EXPECT_FLOAT_EQ(gk::diagram::current_axis().offset, -0.01f);
}

// A second axis next to the first starts below the first one's ticks; next
// to nothing it is reported and drawn at the page edge.
TEST(AxisDrawing, StackedAxes) {
  FakeAt at{90};
  run([] {
    diagram();
    gk::AXIS(1, 2);  // left
    gk::AXIS(1, 1);  // bottom
    fake().clear();
    gk::AXIS(2, 1);
  });
  ASSERT_FALSE(path().empty());
  EXPECT_EQ(path()[0], "m 0.1500 0.1400");
  EXPECT_FLOAT_EQ(gk::diagram::current_axis().offset, -0.02f);
  const auto o = run([] {
    gk::RLSDEV(90);
    diagram();
    gk::AXIS(2, -1);  // top: nothing drawn there yet
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_NE(o.out.find(" **QELM ERROR            64\n * SEVERITY               2\n"), std::string::npos) << o.out;
  ASSERT_FALSE(path().empty());
  EXPECT_EQ(path()[0], "m 0.1500 0.8500");
  // A negative position places the axis without drawing it.
  run([] {
    gk::RLSDEV(90);
    diagram();
    gk::AXIS(-1, 1);
  });
  EXPECT_TRUE(path().empty());
  EXPECT_EQ(gk::diagram::current_axis().offset, 0.0f);
}

TEST(AxisDrawing, LabelsMoveTheOffsetAndKeepTheAngle) {
  FakeAt at{90};
  struct Case {
    float char_width;
    bool turned;
  };
  // Labels "0" .. "10" are narrow beside a tick step of 0.14; with
  // characters 0.07 wide they would touch and are turned.
  const std::vector<Case> cases = {{0.01f, false}, {0.07f, true}};
  for (const Case& c : cases) {
    float before = 1, after = 2, offset = 0;
    std::size_t drawn = 0;
    const auto o = run([&] {
      diagram();
      gk::CSIZES(c.char_width, 0.02f);
      gk::AXIS(1, 1);
      before = angle();
      fake().clear();
      gk::AXALAB();
      after = angle();
      offset = gk::diagram::current_axis().offset;
      drawn = path().size();
      gk::RLSDEV(90);
    });
    EXPECT_EQ(o.stop, -1) << o.out;
    EXPECT_EQ(before, after);
    EXPECT_GT(drawn, 0u);
    // Along the axis: ticks (-0.01), gap 0.005, band 0.01 (c4 0.5 of the
    // height), 0.01: outward by 0.025 more. Turned labels need more room.
    if (!c.turned)
      EXPECT_NEAR(offset, -0.01f - 0.005f - 0.01f - 0.01f, 1e-5f);
    else
      EXPECT_LT(offset, -0.01f - 0.005f - 0.01f - 0.01f - 0.001f);
  }
}

TEST(AxisDrawing, NoCurrentAxis) {
  FakeAt at{90};
  struct Case {
    std::function<void()> draw;
    int32_t routine;
  };
  const std::vector<Case> cases = {
      {[] { gk::AXLAB(1, 2, 0); }, 611}, {[] { gk::AXALAB(); }, 672}, {[] { gk::AXTIT("X"); }, 614},
      {[] { gk::AXGRD(1, 1); }, 617},
  };
  for (const Case& c : cases) {
    const auto o = run([&] {
      diagram();
      c.draw();
    });
    EXPECT_EQ(o.stop, 1);
    char routine[64];
    std::snprintf(routine, sizeof routine, " * ROUTINE NO.   %10d\n", c.routine);
    EXPECT_NE(o.out.find(" **QELM ERROR            63\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(routine), std::string::npos) << o.out;
  }
}

TEST(AxisDrawing, ObliqueTitleIsRefused) {
  FakeAt at{90};
  const auto o = run([] {
    diagram();
    gk::AXIS(1, 1);
    gk::CROTAD(45);
    fake().clear();
    gk::AXTIT("Frequency");
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_NE(o.out.find(" **QELM ERROR            65\n * SEVERITY               1\n"), std::string::npos) << o.out;
  EXPECT_TRUE(path().empty());
}

TEST(AxisDrawing, TitleMovesTheOffset) {
  FakeAt at{90};
  float offset = 0;
  const auto o = run([&] {
    diagram();
    gk::AXIS(1, 1);
    fake().clear();
    gk::AXTIT("Hs [m]   ");
    offset = gk::diagram::current_axis().offset;
  });
  EXPECT_EQ(o.stop, -1) << o.out;
  EXPECT_FALSE(path().empty());
  // base -0.015, one line: offset base + c4 H, then 0.5 H more.
  EXPECT_NEAR(offset, -0.01f - 0.005f - 0.01f - 0.01f, 1e-5f);
}

// The room an axis' items take is measured without drawing anything, and
// is the outward offset that drawing them then leaves, for labels along
// the axis and turned, on both axes; the current axis is kept.
TEST(AxisDrawing, TheReachOfAnAxisIsWhereItsDrawingEnds) {
  FakeAt at{90};
  for (const float char_width : {0.01f, 0.07f})
    for (int32_t axis = 1; axis <= 2; ++axis) {
      gk::diagram::AxisReach reach;
      float offset = 0;
      std::size_t measuring = 1, drawing = 0;
      int32_t kept = 0;
      const auto o = run([&] {
        diagram();
        gk::CSIZES(char_width, 0.02f);
        gk::AXIS(1, 3 - axis);
        fake().clear();
        reach = gk::diagram::axis_reach(axis, 0, 1, 0, false, "Hs [m]");
        measuring = fake().blocks_of(5).size() + fake().blocks_of(7).size();
        kept = gk::diagram::current_axis().axis;
        gk::AXIS(1, axis);
        gk::AXALAB();
        gk::AXTIT("Hs [m]");
        offset = gk::diagram::current_axis().offset;
        drawing = path().size();
        gk::RLSDEV(90);
      });
      EXPECT_EQ(o.stop, -1) << o.out;
      EXPECT_EQ(measuring, 0u) << char_width << " " << axis;
      EXPECT_EQ(kept, 3 - axis);
      EXPECT_GT(drawing, 0u);
      EXPECT_NEAR(reach.outward, std::fabs(offset), 1e-5f) << char_width << " " << axis;
      // Ticks and the gap before the labels.
      EXPECT_NEAR(reach.labels_from, 0.015f, 1e-5f);
      // The labels at the ends ("0" and "10", or the y axis' "0.00" and
      // "1.00") run past them by half their width along the axis.
      EXPECT_GT(reach.before, 0.0f);
      EXPECT_GT(reach.after, 0.0f);
    }
}

// Labels too wide for their ticks even turned are thinned out to every
// n-th tick from the first when asked for; by default every tick has one.
TEST(AxisDrawing, CrowdedLabelsAreThinnedOutOnlyWhenAsked) {
  FakeAt at{90};
  for (const bool thin : {false, true}) {
    std::size_t texts = 0;
    const auto o = run([&] {
      diagram();
      gk::SOFCHA(0);
      gk::DEFAX(0, 100, 5, 1);  // 21 ticks 0.035 apart
      gk::CSIZES(0.02f, 0.1f);
      gk::diagram::thin_crowded_labels(thin);
      gk::AXIS(1, 1);
      fake().clear();
      gk::AXALAB();
      texts = fake().blocks_of(7).size();
      gk::diagram::thin_crowded_labels(false);
      gk::RLSDEV(90);
    });
    EXPECT_EQ(o.stop, -1) << o.out;
    if (thin) {
      EXPECT_GT(texts, 1u);
      EXPECT_LT(texts, 21u);
    } else {
      EXPECT_EQ(texts, 21u);
    }
  }
}

// Thinned labels that are slanted to fit their ticks keep a whole line's gap
// between neighbours across their slant, so that the end of one does not run
// into the start of the next; the axis has 21 ticks 0.035 apart, and labels
// of three characters that much wide or wider are slanted.
TEST(AxisDrawing, SlantedLabelsKeepALinesGapBetweenNeighbours) {
  FakeAt at{90};
  constexpr float kPitch = 0.035f, kSlant = 0.5340708f;
  for (const float height : {0.01f, 0.02f, 0.022f, 0.03f}) {
    std::size_t texts = 0;
    float fraction = 0.0f;
    const auto o = run([&] {
      diagram();
      gk::SOFCHA(0);
      gk::DEFAX(0, 100, 5, 1);
      gk::CSIZES(0.012f, height);
      float r[10] = {};
      int32_t none[1] = {0};
      gk::DATCHR(std::span<int32_t>(none, 0), 0, r, 10);
      fraction = r[3];
      gk::diagram::thin_crowded_labels(true);
      gk::AXIS(1, 1);
      fake().clear();
      gk::AXALAB();
      texts = fake().blocks_of(7).size();
      gk::diagram::thin_crowded_labels(false);
      gk::RLSDEV(90);
    });
    EXPECT_EQ(o.stop, -1) << o.out;
    ASSERT_GT(texts, 1u) << height;
    const float every = 20.0f / static_cast<float>(texts - 1);
    EXPECT_GE(every * kPitch * std::sin(kSlant), 2.0f * fraction * height - 1e-5f) << height << " " << texts;
  }
}

TEST(AxisDrawing, GridLines) {
  FakeAt at{90};
  struct Case {
    float vmin, vmax, step;
    int32_t n, code;
    bool decades;
    std::size_t lines;
  };
  const std::vector<Case> cases = {
      {0, 10, 2, 1, 0, false, 0},   // code 0 draws nothing
      {0, 10, 2, 2, 1, false, 11},  // ticks and midpoints up to the axis end
      {0, 10, 2, 1, 1, false, 6},
      {-0.5f, 3, 1, 9, 1, true, 34},  // log subdivisions, also before the first tick
  };
  for (const Case& c : cases) {
    Path p;
    const auto o = run([&] {
      diagram();
      gk::DEFAX(c.vmin, c.vmax, c.step, 1);
      gk::AXIS(-1, 1);
      fake().clear();
      if (c.decades)
        gk::AXGGRD(c.n, c.code);
      else
        gk::AXGRD(c.n, c.code);
      p = path();
      gk::RLSDEV(90);
    });
    EXPECT_EQ(o.stop, -1) << o.out;
    EXPECT_EQ(p.size(), 2 * c.lines) << c.n;
    // Lines cross the diagram in alternate directions.
    if (c.lines >= 2) {
      EXPECT_EQ(p[0].substr(p[0].size() - 6), "0.8500");
      EXPECT_EQ(p[1].substr(p[1].size() - 6), "0.1500");
      EXPECT_EQ(p[2].substr(p[2].size() - 6), "0.1500");
      EXPECT_EQ(p[3].substr(p[3].size() - 6), "0.8500");
    }
  }
}
