#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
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

constexpr float U = 1.0e30f;

void open_picture() {
  gk::NITDEV(90);
  gk::BGNPIC(1);
  fake().clear();
}


}  // namespace

TEST(DiagramLines, PointsAndPolylines) {
  FakeAt at{90};
  // A move reaches the device only with the draw that follows it; the
  // current point shows where the pen stands.
  struct Case {
    std::function<void()> draw;
    Path expected;
    float cx, cy;
  };
  const std::vector<Case> cases = {
      {[] { gk::POLDRW(std::vector<float>{0.1f}, std::vector<float>{0.2f}, 1, false, 1); }, {}, 0.1f, 0.2f},
      {[] { gk::POLDRW(std::vector<float>{0.1f}, std::vector<float>{0.2f}, 1, true, 1); },
       {"m 0.1000 0.2000", "d 0.1000 0.2000"}, 0.1f, 0.2f},
      {[] { gk::POLDRW(std::vector<float>{0.1f, 0.3f}, std::vector<float>{0.2f, 0.4f}, 2, true, 1); },
       {"m 0.1000 0.2000", "d 0.3000 0.4000", "d 0.1000 0.2000"}, 0.1f, 0.2f},
      {[] {
         gk::PENMOV(0.7f, 0.7f, 0);
         gk::PENMOV(0.3f, 0.3f, -1);
       },
       {}, 0.7f, 0.7f},
      {[] { gk::PENMOV(0.3f, 0.3f, 0); }, {}, 0.3f, 0.3f},
      {[] {
         gk::PENMOV(0.7f, 0.7f, 0);
         gk::PLOREC(0.1f, 0.5f, 0.2f, 0.6f, 0);
       },
       {}, 0.7f, 0.7f},
      {[] { gk::PLOREC(0.1f, 0.5f, 0.2f, 0.6f, 1); },
       {"m 0.3000 0.2000", "d 0.5000 0.2000", "d 0.5000 0.6000", "d 0.1000 0.6000", "d 0.1000 0.2000",
        "d 0.3000 0.2000"},
       0.3f, 0.2f},
  };
  for (const Case& c : cases) {
    float cx = 0, cy = 0, cz = 0;
    const auto o = run([&] {
      open_picture();
      c.draw();
      gk::DATUSR(cx, cy, cz);
    });
    EXPECT_EQ(o.stop, -1);
    EXPECT_EQ(path(), c.expected);
    EXPECT_FLOAT_EQ(cx, c.cx);
    EXPECT_FLOAT_EQ(cy, c.cy);
    gk::RLSDEV(90);
  }
}

TEST(DiagramLines, RectangleCodeOutOfRange) {
  FakeAt at{90};
  const auto o = run([] {
    open_picture();
    gk::PLOREC(0, 1, 0, 1, 256);
  });
  EXPECT_EQ(o.stop, 1);
  EXPECT_EQ(o.out.substr(0, report(11, 3, 3, 676, 5, 256).size()), report(11, 3, 3, 676, 5, 256));
}

TEST(DiagramLines, DataValuesThroughTheDataMatrix) {
  gk::DEFAX(0, 10, 2, 1);
  gk::DEFAX(-1, 1, 0.5f, 2);
  float xp, yp;
  gk::PLOPAG(0, 0, xp, yp);  // brings the scaling up to date
  const std::vector<float> v = {5, U, 2e30f, -1};
  EXPECT_FLOAT_EQ(gk::DATVAL(1, v, 1), 0.5f);
  EXPECT_EQ(gk::DATVAL(1, v, 2), U);
  EXPECT_EQ(gk::DATVAL(2, v, 3), 2e30f);
  EXPECT_FLOAT_EQ(gk::DATVAL(2, v, 4), 0.15f);
  EXPECT_FLOAT_EQ(gk::DATVAL(0, v, 1), 5);  // no role: the value itself
}

// Gaps break a curve; the curve ends with a move to the right page edge.
TEST(Curves, GapsAndCurveEnd) {
  FakeAt at{90};
  struct Case {
    std::vector<float> x, y;
    Path expected;
    float end_y;  // the curve ends at the right page edge at its last height
  };
  const std::vector<Case> cases = {
      {{0, 5, 10}, {0, 0.5f, 1}, {"m 0.1500 0.1500", "d 0.5000 0.5000", "d 0.8500 0.8500"}, 0.85f},
      {{0, 2, 5, 10}, {0, U, 0.5f, 1}, {"m 0.5000 0.5000", "d 0.8500 0.8500"}, 0.85f},
      {{U, 5, 10}, {0, 0.5f, 0.5f}, {"m 0.5000 0.5000", "d 0.8500 0.5000"}, 0.5f},
      {{0, 5, 10}, {0.5f, 0.5f, U}, {"m 0.1500 0.5000", "d 0.5000 0.5000"}, 0.5f},
      {{0, 2, 4, 10}, {0.5f, 0.5f, U, 1}, {"m 0.1500 0.5000", "d 0.2900 0.5000"}, 0.85f},
  };
  for (const Case& c : cases) {
    float ex = 0, ey = 0, ez = 0;
    const auto o = run([&] {
      open_picture();
      gk::DEFAX(0, 10, 2, 1);
      gk::DEFAX(0, 1, 0.25f, 2);
      gk::PLOTAB(c.x, c.y, static_cast<int32_t>(c.x.size()), 1);
      gk::DATUSR(ex, ey, ez);
    });
    EXPECT_EQ(o.stop, -1) << o.out;
    EXPECT_EQ(path(), c.expected);
    EXPECT_FLOAT_EQ(ex, 0.85f);
    EXPECT_FLOAT_EQ(ey, c.end_y);
    gk::RLSDEV(90);
  }
}

TEST(Curves, CountOutOfRange) {
  for (int32_t n : {0, 10001}) {
    const auto o = run([&] {
      gk::DEFAX(0, 10, 2, 1);
      gk::DEFAX(0, 1, 0.25f, 2);
      gk::PLOTAB(std::vector<float>{1}, std::vector<float>{1}, n, 1);
    });
    EXPECT_EQ(o.stop, 1);
    EXPECT_NE(o.out.find(" * ROUTINE NO.          621\n * ARGUMENT NO.           3\n"), std::string::npos) << o.out;
  }
}

namespace {

Path marker(int32_t kind, float size = 0.08f) {
  FakeAt at{90};
  run([&] {
    open_picture();
    float s = size;
    gk::MARKSY(kind, 0.5f, 0.5f, s);
  });
  Path p = path();
  run([] { gk::RLSDEV(90); });
  return p;
}

}  // namespace

// Kinds that draw the same marker draw the same path.
TEST(Markers, KindsSharingAMarker) {
  struct Case {
    int32_t kind, same_as;
  };
  const std::vector<Case> cases = {{147, 47}, {107, 47}, {108, 8}, {95, 0}, {195, 40}, {-3, 0}, {190, 40}};
  for (const Case& c : cases) EXPECT_EQ(marker(c.kind), marker(c.same_as)) << c.kind;
  // And kinds that differ draw differently.
  EXPECT_NE(marker(7), marker(47));
  EXPECT_NE(marker(0), marker(40));
}

TEST(Markers, SymbolShapes) {
  struct Case {
    int32_t kind;
    Path expected;
  };
  const std::vector<Case> cases = {
      // Small square, closed.
      {0, {"m 0.4800 0.4800", "d 0.4800 0.5200", "d 0.5200 0.5200", "d 0.5200 0.4800", "d 0.4800 0.4800"}},
      // Triangle turned 180 degrees: apex down.
      {2, {"m 0.5340 0.5200", "d 0.4660 0.5200", "d 0.5000 0.4600", "d 0.5340 0.5200"}},
      // Plus: two open strokes.
      {3, {"m 0.5000 0.4600", "d 0.5000 0.5400", "m 0.4600 0.5000", "d 0.5400 0.5000"}},
      // Plus with the small square: the first symbol, then the second.
      {10,
       {"m 0.5000 0.4600", "d 0.5000 0.5400", "m 0.4600 0.5000", "d 0.5400 0.5000", "m 0.4800 0.4800",
        "d 0.4800 0.5200", "d 0.5200 0.5200", "d 0.5200 0.4800", "d 0.4800 0.4800"}},
  };
  for (const Case& c : cases) EXPECT_EQ(marker(c.kind), c.expected) << c.kind;
}

// A filled circle is hatched solid at pen width (0.3 mm) before its outline.
TEST(Markers, FilledCircleIsHatched) {
  const Path filled = marker(47, 0.01f);
  const Path outline = marker(7, 0.01f);
  ASSERT_GT(filled.size(), outline.size());
  // The outline comes last, unchanged.
  EXPECT_TRUE(std::equal(outline.begin(), outline.end(), filled.end() - static_cast<long>(outline.size())));
  // The fake's device: one unit of normalised device coordinates is 1 m, so
  // a millimetre is 0.001 page units; spacing 0.0003 over 0.01: about 33 lines.
  const std::size_t hatch_lines = (filled.size() - outline.size()) / 2;
  EXPECT_GE(hatch_lines, 32u);
  EXPECT_LE(hatch_lines, 34u);
}

TEST(Markers, DefaultSizeIsThreeMillimetres) {
  FakeAt at{90};
  float size = -1.0f, mx = 0, my = 0;
  run([&] {
    open_picture();
    gk::MSIZE(0.0f);
    gk::MARKSY(5, 0.5f, 0.5f, size);
    gk::MMLENG("PAGE", mx, my);
  });
  EXPECT_FLOAT_EQ(size, 3.0f * mx);
  const Path p = path();
  ASSERT_FALSE(p.empty());
  char first[64];
  std::snprintf(first, sizeof first, "m %.4f %.4f", 0.5f - size / 2, 0.5f - size / 2);
  EXPECT_EQ(p.front(), first);
}

TEST(Markers, PlottedAtDefinedPoints) {
  FakeAt at{90};
  float ex = 0, ey = 0, ez = 0;
  run([&] {
    open_picture();
    gk::DEFAX(0, 10, 2, 1);
    gk::DEFAX(0, 1, 0.25f, 2);
    const std::vector<float> x = {0, 5, U}, y = {0, U, 1};
    gk::PLOMAR(x, y, 3, 3);
    gk::DATUSR(ex, ey, ez);
  });
  // One plus (3 mm: 0.003 page units on the fake) at the only defined point;
  // the curve end at the right edge at its height.
  char arm[64];
  std::snprintf(arm, sizeof arm, "m %.4f %.4f", 0.15f, 0.15f - 0.0015f);
  const Path p = path();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0], arm);
  EXPECT_FLOAT_EQ(ex, 0.85f);
  EXPECT_FLOAT_EQ(ey, 0.15f);
  // No defined point: the pen stands at (0.5, 0.5) before the curve end.
  run([&] {
    gk::RLSDEV(90);
    open_picture();
    const std::vector<float> x = {U}, y = {0};
    gk::PLOMAR(x, y, 1, 3);
    gk::DATUSR(ex, ey, ez);
  });
  EXPECT_TRUE(path().empty());
  EXPECT_FLOAT_EQ(ex, 0.85f);
  EXPECT_FLOAT_EQ(ey, 0.5f);
}

TEST(MillimetreLengths, Systems) {
  FakeAt at{90};
  fake().on_request = [](gk::DeviceControlBlock&, gk::PictureCodeArea& pic) {
    // Real device data: the fourth is the length of one NDC unit in metres.
    pic.set_real(4, 0.25f);
  };
  float nx = 0, ny = 0, px = 0, py = 0;
  const auto o = run([&] {
    open_picture();
    gk::MMLENG("NDC", nx, ny);
    gk::MMLENG("page", px, py);
  });
  fake().on_request = nullptr;
  EXPECT_EQ(o.stop, -1) << o.out;
  EXPECT_FLOAT_EQ(nx, 0.004f);
  EXPECT_FLOAT_EQ(ny, 0.004f);
  EXPECT_GT(px, 0.0f);
  const auto bad = run([&] { gk::MMLENG("MM", px, py); });
  EXPECT_NE(bad.out.find(" **QELM ERROR            68\n * SEVERITY               2\n"), std::string::npos);
}

namespace {

struct Hatched {
  int32_t status;
  Path lines;
};

Hatched hatch(std::vector<float> x, std::vector<float> y, std::vector<int32_t> first, float x0, float y0, float dist,
              float angle) {
  FakeAt at{90};
  int32_t status = 99;
  const auto before_x = x, before_y = y;
  run([&] {
    open_picture();
    status = gk::HATARE(x, y, static_cast<int32_t>(x.size()), first, static_cast<int32_t>(first.size()), x0, y0, dist,
                        angle, 1);
  });
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_NEAR(x[i], before_x[i], 1e-5f);
    if (!std::isnan(before_y[i])) {
      EXPECT_NEAR(y[i], before_y[i], 1e-5f);
    }
  }
  Hatched h{status, path()};
  run([] { gk::RLSDEV(90); });
  return h;
}

}  // namespace

TEST(Hatching, Rectangle) {
  // Reference at the centre: one line through it, alternating directions.
  // The scan line on the bottom edge has no crossings (both ends of the
  // side edges lie on or above it) but still turns the direction; the top
  // edge is crossed by both sides.
  const auto h = hatch({0, 4, 4, 0}, {0, 0, 2, 2}, {}, 2, 1, 0.5f, 0);
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.lines, (Path{"m 4.0000 0.5000", "d 0.0000 0.5000", "m 0.0000 1.0000", "d 4.0000 1.0000",
                           "m 4.0000 1.5000", "d 0.0000 1.5000", "m 0.0000 2.0000", "d 4.0000 2.0000"}));
  // 0.0005 radians counts as 0; 135 degrees hatches as -45 degrees.
  EXPECT_EQ(hatch({0, 4, 4, 0}, {0, 0, 2, 2}, {}, 2, 1, 0.5f, 0.0005f).lines, h.lines);
  const float deg = 3.14159265f / 180.0f;
  EXPECT_EQ(hatch({0, 4, 4, 0}, {0, 0, 2, 2}, {}, 2, 1, 0.5f, 135 * deg).lines,
            hatch({0, 4, 4, 0}, {0, 0, 2, 2}, {}, 2, 1, 0.5f, -45 * deg).lines);
}

TEST(Hatching, HoleIsLeftOpen) {
  const auto h = hatch({0, 4, 4, 0, 1, 3, 3, 1}, {0, 0, 4, 4, 1, 1, 3, 3}, {5}, 0, 0.5f, 1, 0);
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.lines, (Path{"m 0.0000 0.5000", "d 4.0000 0.5000", "m 4.0000 1.5000", "d 3.0000 1.5000",
                           "m 1.0000 1.5000", "d 0.0000 1.5000", "m 0.0000 2.5000", "d 1.0000 2.5000",
                           "m 3.0000 2.5000", "d 4.0000 2.5000", "m 4.0000 3.5000", "d 0.0000 3.5000"}));
}

TEST(Hatching, VertexOnAScanLine) {
  // A diamond: its bottom vertex touches y = 0 from above and gives
  // nothing (the line still turns the direction); its side vertices on
  // y = 1 count once per side; the top vertex on y = 2 is met by two edges
  // from below and gives a line of no length.
  const auto h = hatch({1, 2, 1, 0}, {0, 1, 2, 1}, {}, 0, 0, 1, 0);
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.lines, (Path{"m 2.0000 1.0000", "d 0.0000 1.0000", "m 1.0000 2.0000", "d 1.0000 2.0000"}));
}

TEST(Hatching, Failures) {
  // A saw of 21 teeth: 42 crossings on the line y = 0.5.
  std::vector<float> x, y;
  for (int i = 0; i < 21; ++i) {
    x.push_back(static_cast<float>(i));
    y.push_back(0);
    x.push_back(static_cast<float>(i) + 0.5f);
    y.push_back(1);
  }
  x.push_back(21);
  y.push_back(0);
  x.push_back(21);
  y.push_back(-1);
  x.push_back(0);
  y.push_back(-1);
  EXPECT_EQ(hatch(x, y, {}, 0, 0.5f, 10, 0).status, -1);
  // An outline with an undefined coordinate gives an odd count.
  EXPECT_EQ(hatch({0, 1, 2}, {0, std::numeric_limits<float>::quiet_NaN(), 2}, {}, 0, 0, 1, 0).status, -2);
}

TEST(Hatching, RepeatedAndCrossingLines) {
  gk::HACREP(3, 0.5f, 0, 0);
  const auto three = hatch({0, 4, 4, 0}, {0, 0, 1, 1}, {}, 0, 0.5f, 1, 0);
  EXPECT_EQ(three.lines, (Path{"m 0.0000 0.2500", "d 4.0000 0.2500", "m 0.0000 0.5000", "d 4.0000 0.5000",
                               "m 0.0000 0.7500", "d 4.0000 0.7500"}));
  gk::HACREP(1, 0.5f, 1, 0);
  const auto cross = hatch({0, 2, 2, 0}, {0, 0, 2, 2}, {}, 1, 1, 1, 0);
  // First set: y = 1 (and y = 2 on the top edge? no: y <= ymax with no
  // crossing there); then the crossing set along x.
  ASSERT_FALSE(cross.lines.empty());
  bool vertical = false;
  for (std::size_t i = 0; i + 1 < cross.lines.size(); i += 2)
    if (cross.lines[i].substr(2, 6) == cross.lines[i + 1].substr(2, 6)) vertical = true;
  EXPECT_TRUE(vertical);
  // Counts out of range end the program.
  EXPECT_EQ(run([] { gk::HACREP(0, 0, 0, 0); }).stop, 1);
  EXPECT_EQ(run([] { gk::HACREP(1, 0, 10, 0); }).stop, 1);
}
