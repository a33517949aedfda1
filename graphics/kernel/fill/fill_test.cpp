#include "graphics/kernel/fill/fill.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::testing::Block;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::run;

namespace {

constexpr float kDot = 1.0f / 1024;

struct Stroke {
  float x1, y1, x2, y2;
};

// The moves and draws sent, paired.
std::vector<Stroke> strokes() {
  std::vector<Stroke> s;
  const auto b = fake().blocks_of(5);
  for (std::size_t k = 0; k + 1 < b.size(); k += 2) s.push_back({b[k].real(1), b[k].real(2), b[k + 1].real(1), b[k + 1].real(2)});
  return s;
}

void polygon(std::vector<float> x, std::vector<float> y, int32_t fill) {
  gk::POLY(x, y, static_cast<int32_t>(x.size()), fill);
}

void open(int32_t capability) {
  fake().capability = capability;
  fake().on_request = [](gk::DeviceControlBlock& req, gk::PictureCodeArea& a) {
    if ((req.op() & 255) != 'A') return;
    a.set_real(5, 1.0f / 1024);  // 1024 dots per unit of NDC
    a.set_real(7, 1.0f / 1024);
  };
  gk::NITDEV(90);
  gk::BGNPIC(1);
  fake().clear();
}

}  // namespace

// The square from 0.005 to 0.035 hatched at 0 degrees: lines at 0.03, 0.02
// and 0.01, the second drawn right to left, plain moves and draws.
TEST(Hatching, SquareAtZeroDegrees) {
  FakeAt at{90};
  run([] {
    open(1);
    polygon({0.005f, 0.035f, 0.035f, 0.005f}, {0.005f, 0.005f, 0.035f, 0.035f}, 6);
  });
  const auto s = strokes();
  ASSERT_EQ(s.size(), 3u);
  const float want[3][4] = {{0.005f, 0.03f, 0.035f, 0.03f}, {0.035f, 0.02f, 0.005f, 0.02f}, {0.005f, 0.01f, 0.035f, 0.01f}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(s[static_cast<std::size_t>(k)].x1, want[k][0]);
    EXPECT_FLOAT_EQ(s[static_cast<std::size_t>(k)].y1, want[k][1]);
    EXPECT_FLOAT_EQ(s[static_cast<std::size_t>(k)].x2, want[k][2]);
    EXPECT_FLOAT_EQ(s[static_cast<std::size_t>(k)].y2, want[k][3]);
  }
  const auto b = fake().blocks();
  EXPECT_EQ(b[0].op, 12 + 16 + 256);  // hatch kind to the device
  for (const Block& x : fake().blocks_of(5)) EXPECT_TRUE(x.kind() == 1 || x.kind() == 3);
}

// Fill indices above 10 reuse the eight hatches.
TEST(Hatching, HighIndicesReuseTheTable) {
  struct Case {
    int32_t fill, same_as;
  };
  for (Case c : {Case{14, 6}, Case{19, 3}, Case{11, 3}, Case{18, 10}}) {
    SCOPED_TRACE(c.fill);
    EXPECT_EQ(gk::fill::kernel_index(c.fill), c.same_as);
    auto body = [&] {
      FakeAt at{90};
      std::vector<Stroke> a, b;
      run([&] {
        open(1);
        polygon({0.0f, 0.1f, 0.05f}, {0.0f, 0.01f, 0.08f}, c.fill);
        a = strokes();
        fake().clear();
        polygon({0.0f, 0.1f, 0.05f}, {0.0f, 0.01f, 0.08f}, c.same_as);
        b = strokes();
      });
      bool same = !a.empty() && a.size() == b.size();
      for (std::size_t k = 0; same && k < a.size(); ++k)
        same = a[k].x1 == b[k].x1 && a[k].y1 == b[k].y1 && a[k].x2 == b[k].x2 && a[k].y2 == b[k].y2;
      std::exit(same ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// A vertex on a hatch line with both neighbours below gives a zero-length
// pair at the vertex; with one neighbour above, one crossing.
TEST(Hatching, VerticesOnAHatchLine) {
  FakeAt at{90};
  std::vector<Stroke> peak, side;
  run([&] {
    open(1);
    polygon({0.0f, 0.05f, 0.1f}, {0.0f, 0.02f, 0.0f}, 6);
    peak = strokes();
    fake().clear();
    polygon({0.0f, 0.05f, 0.02f}, {0.0f, 0.02f, 0.04f}, 6);
    side = strokes();
  });
  ASSERT_GE(peak.size(), 1u);
  EXPECT_FLOAT_EQ(peak[0].x1, 0.05f);
  EXPECT_FLOAT_EQ(peak[0].x2, 0.05f);
  EXPECT_FLOAT_EQ(peak[0].y1, 0.02f);
  // y = 0.04, 0.03, 0.02 (through the vertex), 0.01
  ASSERT_EQ(side.size(), 4u);
  EXPECT_FLOAT_EQ(side[2].y1, 0.02f);
  EXPECT_NEAR(std::min(side[2].x1, side[2].x2), 0.01f, 1e-6f);
  EXPECT_FLOAT_EQ(std::max(side[2].x1, side[2].x2), 0.05f);
}

// A comb whose outline crosses a hatch line 24 times is hatched in full
// (the crossings are not limited to 20).
TEST(Hatching, ManyCrossingsOnOneLine) {
  FakeAt at{90};
  std::vector<float> x, y;
  for (int t = 0; t < 12; ++t) {
    const float x0 = 0.02f * static_cast<float>(t);
    x.insert(x.end(), {x0, x0 + 0.01f, x0 + 0.01f, x0 + 0.02f});
    y.insert(y.end(), {0.1f, 0.1f, 0.015f, 0.015f});
  }
  x.insert(x.end(), {0.24f, 0.0f});
  y.insert(y.end(), {0.0f, 0.0f});
  const auto o = run([&] {
    open(1);
    polygon(x, y, 6);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, "");
  int on_tooth_line = 0;
  for (const Stroke& s : strokes())
    if (std::abs(s.y1 - 0.05f) < 1e-6f) ++on_tooth_line;
  EXPECT_EQ(on_tooth_line, 12);
}

// A device that hatches gets each hatch defined once and the outline.
TEST(Hatching, DeviceHatchesItself) {
  FakeAt at{90};
  run([] {
    open(1 + 16);
    polygon({0.0f, 0.1f, 0.05f}, {0.0f, 0.0f, 0.08f}, 5);
    polygon({0.0f, 0.1f, 0.05f}, {0.0f, 0.0f, 0.08f}, 5);
  });
  const auto defs = fake().blocks_of(11, 3);
  ASSERT_EQ(defs.size(), 1u);
  EXPECT_EQ(defs[0].operands, (std::vector<int32_t>{5, 78}));
  const auto fills = fake().blocks_of(8, 11);
  ASSERT_EQ(fills.size(), 4u);
  EXPECT_EQ(fills[0].n(), 5);
  EXPECT_EQ(fills[1].n(), 0);
  EXPECT_EQ(fake().blocks_of(5).size(), 2u * 4u);
}

// Bits 5 and 2: pattern 4 is defined once, then every row is a span; no
// group 12 bracket.
TEST(Patterns, SpansAfterOneDefinition) {
  FakeAt at{90};
  run([] {
    open(1 + 32 + 4);
    polygon({100 * kDot, 200 * kDot, 200 * kDot, 100 * kDot}, {100 * kDot, 100 * kDot, 104 * kDot, 104 * kDot}, 4);
    polygon({100 * kDot, 200 * kDot, 200 * kDot, 100 * kDot}, {100 * kDot, 100 * kDot, 104 * kDot, 104 * kDot}, 4);
  });
  const auto defs = fake().blocks_of(11, 2);
  ASSERT_EQ(defs.size(), 1u);
  EXPECT_EQ(defs[0].operands, (std::vector<int32_t>{4, 2, 2, 0, 1, 0, 1}));
  const auto spans = fake().blocks_of(11, 8);
  ASSERT_EQ(spans.size(), 8u);  // rows 104 .. 101, twice
  EXPECT_EQ(spans[0].operands, (std::vector<int32_t>{100, 200, 104}));
  EXPECT_TRUE(fake().blocks_of(12, 0).empty());
}

// Bits 5 and 1: a row of 300 dots goes out as 117, 117 and 66 values, all
// rows in one group 12 bracket; the dots follow the pattern on the raster.
TEST(Patterns, DotRows) {
  FakeAt at{90};
  run([] {
    open(1 + 32 + 2);
    polygon({100 * kDot, 400 * kDot, 400 * kDot, 100 * kDot}, {100 * kDot, 100 * kDot, 103 * kDot, 103 * kDot}, 3);
  });
  const auto bracket = fake().blocks_of(12, 0);
  ASSERT_EQ(bracket.size(), 2u);
  EXPECT_EQ(bracket[0].n(), 1);
  EXPECT_EQ(bracket[1].n(), 0);
  const auto rows = fake().blocks_of(11, 6);
  ASSERT_EQ(rows.size(), 9u);
  for (std::size_t r = 0; r < 3; ++r) {
    const int32_t y = 103 - static_cast<int32_t>(r);
    EXPECT_EQ(rows[3 * r].operands.size(), 2u + 117u);
    EXPECT_EQ(rows[3 * r + 1].operands.size(), 2u + 117u);
    EXPECT_EQ(rows[3 * r + 2].operands.size(), 2u + 66u);
    EXPECT_EQ(rows[3 * r].operands[0], 100);
    EXPECT_EQ(rows[3 * r + 1].operands[0], 217);
    EXPECT_EQ(rows[3 * r + 2].operands[0], 334);
    EXPECT_EQ(rows[3 * r].operands[1], y);
    // Pattern 3 is 01 / 10: row 2 - (y mod 2), column (x mod 2) + 1.
    const int32_t first = (y % 2 == 1) ? 1 : 0;  // y odd: row 1 "01", x = 100 even: column 1
    EXPECT_EQ(rows[3 * r].operands[2], first == 1 ? 0 : 1) << y;
    EXPECT_NE(rows[3 * r].operands[2], rows[3 * r].operands[3]);
  }
}
