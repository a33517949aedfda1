#include "graphics/kernel/lines/lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/testing/fake_driver.h"
#include "graphics/kernel/transform/transform.h"

namespace gk = gkernel;
using gk::testing::Block;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::report;
using gk::testing::run;

namespace {

// The trace as short words: "m x y z", "d x y z", "code n", "poly n",
// "fill n" and other blocks as "g.k n".
std::vector<std::string> trace() {
  std::vector<std::string> v;
  auto num = [](float f) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", f);
    return std::string(b);
  };
  for (const Block& b : fake().blocks()) {
    if (b.group() == 5)
      v.push_back(std::string(b.kind() == 1 ? "m " : "d ") + num(b.real(1)) + " " + num(b.real(2)) + " " + num(b.real(3)));
    else if (b.group() == 8 && b.kind() == 1)
      v.push_back("code " + std::to_string(b.n()));
    else if (b.group() == 8 && b.kind() == 11)
      v.push_back("poly " + std::to_string(b.n()));
    else if (b.group() == 12 && b.kind() == 1)
      v.push_back("fill " + std::to_string(b.n()));
    else
      v.push_back(std::to_string(b.group()) + "." + std::to_string(b.kind()) + " " + std::to_string(b.n()));
  }
  return v;
}

void open_picture(int32_t capability = 1) {
  fake().capability = capability;
  gk::NITDEV(90);
  gk::BGNPIC(1);
  fake().clear();
}

using Lines = std::vector<std::string>;

// A software fill double that logs the outlines it is given.
struct LoggingFill : gk::SoftwareFill {
  Lines* log;
  explicit LoggingFill(Lines* l) : log(l) {}
  void hatch(std::span<const float> x, std::span<const float> y, std::span<const float>, int32_t f) override {
    log->push_back("hatch " + std::to_string(f) + " n " + std::to_string(x.size()) + " first " +
                   std::to_string(static_cast<int>(x[0])) + "," + std::to_string(static_cast<int>(y[0])));
  }
  void pattern(std::span<const float> x, std::span<const float>, std::span<const float>, int32_t f) override {
    log->push_back("pattern " + std::to_string(f) + " n " + std::to_string(x.size()));
  }
};

}  // namespace

TEST(Lines, MoveThenDraws) {
  FakeAt at{90};
  run([] {
    open_picture();
    gk::LINE(1, 1, 0);
    gk::LINE(2, 2, 1);
    gk::LINE(3, 3, 1);
  });
  EXPECT_EQ(trace(), (Lines{"m 1 1 0", "d 2 2 0", "d 3 3 0"}));
  // The move block: count 4, operation word 21, the point's three reals.
  const auto b = fake().blocks();
  EXPECT_EQ(b[0].count, 4);
  EXPECT_EQ(b[0].op, 21);
  EXPECT_EQ(b[1].op, 53);
}

TEST(Lines, LineCodeIsSentWhenItChanges) {
  FakeAt at{90};
  run([] {
    open_picture();
    gk::LINE(0, 0, 0);
    gk::LINE(1, 0, 1);
    gk::LINE(2, 0, 3);
    gk::LINE(3, 0, 3);
  });
  EXPECT_EQ(trace(), (Lines{"m 0 0 0", "d 1 0 0", "code 3", "d 2 0 0", "d 3 0 0"}));
}

TEST(Lines, RelativeStepIgnoresTheTranslation) {
  FakeAt at{90};
  run([] {
    open_picture();
    gk::IDEN();
    gk::XLAT3(5, 5, 0);
    gk::LINE(0, 0, 0);
    gk::LINER(1, 0, 1);
  });
  EXPECT_EQ(trace(), (Lines{"m 5 5 0", "d 6 5 0"}));
  float x, y, z;
  gk::DATUSR(x, y, z);
  EXPECT_EQ(x, 1.0f);
}

TEST(Lines, TwoDimensionalLinesTakeTheCurrentUserZ) {
  FakeAt at{90};
  run([] {
    open_picture();
    gk::LINE3(0, 0, 4, 0);
    gk::LINE(1, 1, 1);
  });
  EXPECT_EQ(trace(), (Lines{"m 0 0 4", "d 1 1 4"}));
}

TEST(Lines, CodeOutOfRangeEndsTheProgram) {
  struct Case {
    const char* what;
    void (*call)();
    int32_t routine, argument, value;
  };
  const Case cases[] = {{"LINE", [] { gk::LINE(0, 0, 256); }, 106, 3, 256},
                        {"LINE3", [] { gk::LINE3(0, 0, 0, -1); }, 104, 4, -1},
                        {"LINER", [] { gk::LINER(0, 0, 300); }, 107, 3, 300},
                        {"MARKER", [] { gk::MARKER(256); }, 146, 1, 256},
                        {"POLY n", [] {
                           const float x[2] = {0, 1};
                           gk::POLY(x, x, 2, 1);
                         }, 134, 3, 2},
                        {"POLY fill", [] {
                           const float x[3] = {0, 1, 2};
                           gk::POLY(x, x, 3, 0);
                         }, 134, 4, 0},
                        {"POLY3 fill", [] {
                           const float x[3] = {0, 1, 2};
                           gk::POLY3(x, x, x, 3, 128);
                         }, 132, 5, 128},
                        {"POLY more points than given", [] {
                           const float x[3] = {0, 1, 2};
                           gk::POLY(x, x, 4, 1);
                         }, 134, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
          FakeAt at{90};
          const auto o = run([&] {
            open_picture();
            c.call();
          });
          std::exit(o.stop == 1 && o.out == report(11, 3, 3, c.routine, c.argument, c.value) ? 0 : 9);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

TEST(Polygons, DeviceFilledTriangle) {
  FakeAt at{90};
  run([] {
    open_picture();
    const float x[3] = {0, 4, 0}, y[3] = {0, 0, 3};
    gk::POLY(x, y, 3, 2);
  });
  EXPECT_EQ(trace(), (Lines{"poly 2", "m 0 0 0", "d 4 0 0", "d 0 3 0", "d 0 0 0", "poly 0"}));
}

TEST(Polygons, FillKindsByCapability) {
  struct Case {
    const char* what;
    int32_t capability;
    int32_t fill;
    Lines sent;
    Lines filled;
  };
  const Case cases[] = {
      {"hollow", 1, 1, {"poly 1", "m 0 0 0", "d 4 0 0", "d 4 4 0", "d 0 0 0", "poly 0"}, {}},
      {"hatch without capability bits", 0, 5, {"fill 1"}, {"hatch 5 n 3 first 4,0"}},
      {"patterns preferred but no device patterns: solid",
       32, 5, {"fill 2", "poly 2", "m 0 0 0", "d 4 0 0", "d 4 4 0", "d 0 0 0", "poly 0"}, {}},
      {"patterns by the kernel", 32 + 2, 7, {"fill 2"}, {"pattern 7 n 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
          FakeAt at{90};
          Lines filled;
          gk::set_software_fill(std::make_unique<LoggingFill>(&filled));
          run([&] {
            open_picture(c.capability);
            const float x[3] = {0, 4, 4}, y[3] = {0, 0, 4};
            gk::POLY(x, y, 3, c.fill);
          });
          EXPECT_EQ(trace(), c.sent);
          EXPECT_EQ(filled, c.filled);
          std::exit(::testing::Test::HasFailure() ? 9 : 0);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// A clipped polygon filled by the kernel goes back to user coordinates.
TEST(Polygons, ClippedSoftwareFillInUserCoordinates) {
  FakeAt at{90};
  Lines filled;
  gk::set_software_fill(std::make_unique<LoggingFill>(&filled));
  run([] {
    fake().capability = 0;
    gk::NITDEV(90);
    const float w[4] = {0, 10, 0, 10};
    gk::WINDW(w);
    gk::IDEN();
    gk::XLAT3(5, 0, 0);
    gk::CLICTL(1);
    gk::BGNPIC(1);
    const float x[4] = {1, 9, 9, 1}, y[4] = {1, 1, 3, 3};
    gk::POLY(x, y, 4, 3);
  });
  // In the window the square runs from 6 to 14 and is cut at 10: user x
  // 1 to 5, four corners.
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_EQ(filled[0].substr(0, 11), "hatch 3 n 4");
}

TEST(Markers, SizeMoveAndType) {
  FakeAt at{90};
  run([] {
    open_picture();
    gk::MSIZE(0.5f);
    gk::LINE(2, 3, 0);
    gk::MARKER(4);
    gk::MARKER(5);
  });
  EXPECT_EQ(trace(), (Lines{"4.6 1", "m 2 3 0", "8.0 4", "8.0 5"}));
  EXPECT_FLOAT_EQ(fake().blocks()[0].real(1), 0.5f);
}

TEST(Markers, OutsideTheWindowNothingIsDrawn) {
  FakeAt at{90};
  run([] {
    gk::NITDEV(90);
    const float w[4] = {0, 10, 0, 10};
    gk::WINDW(w);
    gk::CLICTL(1);
    gk::BGNPIC(1);
    fake().clear();
    gk::LINE(20, 3, 0);
    gk::MARKER(1);
    gk::LINE(2, 3, 0);
    gk::MARKER(2);
  });
  EXPECT_EQ(trace(), (Lines{"m 2 3 0", "8.0 2"}));
}

// A caller draws clipped lines, polygons and markers in colour: the whole
// picture code as the device receives it.
TEST(Pictures, ClippedDrawingInColour) {
  FakeAt at{90};
  run([] {
    gk::NITDEV(90);
    const float w[4] = {0, 10, 0, 10};
    gk::WINDW(w);
    gk::CLICTL(1);
    gk::BGNPIC(3);
    gk::COTIND(4);
    gk::LINWID(2.0f);
    gk::LINE(-5, 5, 0);
    gk::LINE(5, 5, 1);
    gk::COTIND(2);
    const float x[3] = {8, 12, 8}, y[3] = {2, 4, 6};
    gk::POLY(x, y, 3, 2);
    gk::MSIZE(1.0f);
    gk::LINE(2, 3, 0);
    gk::MARKER(3);
    gk::ENDPIC();
  });
  EXPECT_EQ(trace(), (Lines{"4.11 6", "10.3 0", "11.0 1", "12.2 20", "m 0 5 0", "d 5 5 0", "11.0 1", "poly 2",
                            "m 8 2 0", "d 10 3 0", "d 10 5 0", "d 8 6 0", "d 8 2 0", "poly 0", "4.6 1", "m 2 3 0",
                            "8.0 3", "10.0 0"}));
}

// A clipped polygon that the kernel fills is cut short when its outline
// reaches the vertex limit: error 51 (severity 2), and what was collected
// is filled.
namespace {

// A circle of the vertex limit's number of points inside the window 0 to 10.
constexpr int32_t kCirclePoints = 10000;
struct Circle {
  std::vector<float> x, y;
};
Circle circle_at_the_limit() {
  Circle c{std::vector<float>(kCirclePoints), std::vector<float>(kCirclePoints)};
  for (int32_t i = 0; i < kCirclePoints; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kCirclePoints;
    c.x[static_cast<std::size_t>(i)] = 5 + 4 * std::cos(a);
    c.y[static_cast<std::size_t>(i)] = 5 + 4 * std::sin(a);
  }
  return c;
}

// A device without fill of its own, the window 0 to 10, clipping on, a
// picture begun.
void begin_clipped_software_fill() {
  fake().capability = 0;
  gk::NITDEV(90);
  const float w[4] = {0, 10, 0, 10};
  gk::WINDW(w);
  gk::CLICTL(1);
  gk::BGNPIC(1);
}

}  // namespace

TEST(Polygons, OutlineAtTheVertexLimit) {
  FakeAt at{90};
  Lines filled;
  gk::set_software_fill(std::make_unique<LoggingFill>(&filled));
  const Circle c = circle_at_the_limit();
  const auto o = run([&] {
    begin_clipped_software_fill();
    gk::POLY(c.x, c.y, kCirclePoints, 4);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(o.out, report(51, 2, 5, 134, 4, 10000));
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_EQ(filled[0].substr(0, 13), "hatch 4 n 100");
  EXPECT_NE(filled[0].find("n 10000 "), std::string::npos);
}

// The vertex count of a clipped outline cut short at the limit does not
// carry over: the next clipped polygon is filled whole.
TEST(Polygons, AClippedPolygonAfterOneAtTheVertexLimitIsWhole) {
  FakeAt at{90};
  Lines filled;
  gk::set_software_fill(std::make_unique<LoggingFill>(&filled));
  const Circle c = circle_at_the_limit();
  run([&] {
    begin_clipped_software_fill();
    gk::POLY(c.x, c.y, kCirclePoints, 4);
    const float sx[4] = {1, 12, 12, 1}, sy[4] = {1, 1, 3, 3};
    gk::POLY(sx, sy, 4, 3);
  });
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_EQ(filled[0].substr(0, 13), "hatch 4 n 100");
  // Cut at the window's edge x = 10: four corners.
  EXPECT_EQ(filled[1].substr(0, 11), "hatch 3 n 4");
}
