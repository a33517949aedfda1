/*
 * Drives the kernel's public line, polygon and input calls against a fake device with code 90 and
 * checks what reaches it. Drawing tests open the device, a window and a picture inside run(),
 * clear the fake's record, draw, and compare the blocks that points() reads back. Input tests
 * instead install an on_request hook that plays the device's answers while the kernel call waits
 * for them. Kernel state carries over from one run() to the next within a test, which the locator
 * test and the closing random test rely on.
 */
#include "graphics/kernel/clip/clip.h"

#include <gtest/gtest.h>

#include <random>

#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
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

struct Pt {
  int32_t kind;  // 1 move, 3 draw
  float x, y, z;
};

// Blocks stay in sending order, because a draw has a meaning only from the point before it.
std::vector<Pt> points() {
  std::vector<Pt> v;
  for (const Block& b : fake().blocks_of(5)) v.push_back({b.kind(), b.real(1), b.real(2), b.real(3)});
  return v;
}

// Opens the fake device and a picture in a 2-D window [0, 10] x [0, 10]
// with clipping on.
void picture_2d() {
  // BGNPIC demands a current device, and LINE and POLY an open picture, so the order is fixed. The
  // clear comes last so that blocks sent while opening do not count among a test's points.
  gk::NITDEV(90);
  const float w[4] = {0, 10, 0, 10};
  gk::WINDW(w);
  gk::CLICTL(1);
  gk::BGNPIC(1);
  fake().clear();
}

void expect_points(const std::vector<Pt>& got, const std::vector<Pt>& want) {
  // ASSERT leaves this helper on a size mismatch, which keeps the loop from indexing past the
  // shorter list; the calling test still goes on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-5);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-5);
    EXPECT_NEAR(got[i].z, want[i].z, 1e-5);
  }
}

}  // namespace

// Expected points follow from the edge crossing: from (-2,-1) to (5,5) the edge x = 0 is met at
// 2/7 of the way, so y = -1 + 6 * 2/7 = 0.714. Segments whose two ends share an outside bit
// vanish: (-5,11) has region code 9 and (15,12) code 10, with bit 8 in common.
TEST(SegmentClipping, CasesInATwoDimensionalWindow) {
  struct Seg {
    float x0, y0, x1, y1;
  };
  struct Case {
    const char* what;
    std::vector<Seg> segs;  // each: move to the start, draw to the end
    std::vector<Pt> sent;
  };
  const Case cases[] = {
      {"start cut at the left edge", {{-5, 5, 5, 5}}, {{1, 0, 5, 0}, {3, 5, 5, 0}}},
      {"both ends left of the window", {{-5, -5, -1, 20}}, {}},
      {"end cut at the corner", {{5, 5, 15, 15}}, {{1, 5, 5, 0}, {3, 10, 10, 0}}},
      {"wholly inside", {{1, 2, 3, 4}}, {{1, 1, 2, 0}, {3, 3, 4, 0}}},
      {"through the window", {{-10, 5, 20, 5}}, {{1, 0, 5, 0}, {3, 10, 5, 0}}},
      {"through a corner region", {{-2, -1, 5, 5}}, {{1, 0, 0.7142857f, 0}, {3, 5, 5, 0}}},
      {"above the window", {{-5, 11, 15, 12}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto body = [&] {
          FakeAt at{90};
          run([&] {
            picture_2d();
            for (const Seg& s : c.segs) {
              gk::LINE(s.x0, s.y0, 0);
              gk::LINE(s.x1, s.y1, 1);
            }
          });
          expect_points(points(), c.sent);
          std::exit(::testing::Test::HasFailure() ? 9 : 0);
    };
    // Each case runs in a child process, so no kernel state passes from one to the next. Failures
    // recorded in the child do not reach the parent, hence the body turns them into exit code 9,
    // which fails the expected 0.
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

// After a segment whose end was cut, the next segment that comes back into
// the window begins with a move to its re-entry point.
TEST(SegmentClipping, ReentryStartsWithAMove) {
  // The segment from (15,5) to (5,8) meets x = 10 halfway, at y = 6.5. The last point sent was
  // (10,5), so without the move the device would draw a false line up the edge.
  FakeAt at{90};
  run([] {
    picture_2d();
    gk::LINE(5, 5, 0);
    gk::LINE(15, 5, 1);
    gk::LINE(5, 8, 1);
  });
  expect_points(points(), {{1, 5, 5, 0}, {3, 10, 5, 0}, {1, 10, 6.5f, 0}, {3, 5, 8, 0}});
}

// The expected numbers fit a divisor W = 1 - z/10. The first line reaches z/W = 5 at z = 10/3,
// where W = 2/3 and x = y = 1 / (2/3) = 1.5. Its end at z = 20 has W = -1, so the cut cannot be
// found from the divided end points alone.
TEST(SegmentClipping, PerspectiveFrontPlane) {
  FakeAt at{90};
  run([] {
    gk::NITDEV(90);
    const float w[6] = {-10, 10, -10, 10, -10, 5};
    gk::WINDW3(w);
    gk::IDEN();
    gk::PERS(0, 0, 10);
    gk::CLICTL(1);
    gk::BGNPIC(1);
    fake().clear();
    gk::LINE3(1, 1, 0, 0);
    gk::LINE3(1, 1, 20, 1);   // end behind the eye: cut at z = zmax
    gk::LINE3(0, 0, 15, 0);
    gk::LINE3(0, 0, 20, 1);   // both behind the eye: dropped
  });
  expect_points(points(), {{1, 1, 1, 0}, {3, 1.5f, 1.5f, 5}});
}

TEST(PolygonClipping, TriangleInsidePassesUnchangedAndIsClosed) {
  FakeAt at{90};
  run([] {
    picture_2d();
    const float x[3] = {1, 4, 2}, y[3] = {1, 1, 3};
    gk::POLY(x, y, 3, 2);
  });
  expect_points(points(), {{1, 1, 1, 0}, {3, 4, 1, 0}, {3, 2, 3, 0}, {3, 1, 1, 0}});
  // The outline must be bracketed by exactly two of these blocks, the first holding 2 and the last
  // 0.
  const auto b = fake().blocks_of(8, 11);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].n(), 2);
  EXPECT_EQ(b[1].n(), 0);
}

TEST(PolygonClipping, TriangleOutsideProducesNothing) {
  FakeAt at{90};
  run([] {
    picture_2d();
    const float x[3] = {11, 14, 12}, y[3] = {1, 1, 3};
    gk::POLY(x, y, 3, 2);
  });
  EXPECT_TRUE(points().empty());
}

TEST(PolygonClipping, SquareOverTheEdgeIsCut) {
  FakeAt at{90};
  run([] {
    picture_2d();
    const float x[4] = {8, 12, 12, 8}, y[4] = {2, 2, 4, 4};
    gk::POLY(x, y, 4, 2);
  });
  // Five points are the four corners of the remaining piece plus the closing draw. The start
  // corner is left open; only closure, area and the edge limit are fixed.
  const auto p = points();
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p.front().kind, 1);
  EXPECT_FLOAT_EQ(p.front().x, p.back().x);
  EXPECT_FLOAT_EQ(p.front().y, p.back().y);
  float area = 0;
  // Shoelace sum over successive points; it needs the closing point equal to the first. The
  // absolute value makes the direction of travel irrelevant, and the part left of x = 10 is 2 by
  // 2, hence 4.
  for (std::size_t i = 0; i + 1 < p.size(); ++i) area += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
  EXPECT_NEAR(std::fabs(area) / 2, 4.0f, 1e-4);
  for (const Pt& q : p) EXPECT_LE(q.x, 10.0f);
}

TEST(PolygonClipping, LineCodeIsSetToOneForTheOutline) {
  FakeAt at{90};
  run([] {
    picture_2d();
    gk::LINE(1, 1, 0);
    gk::LINE(2, 2, 3);
    // Drops the blocks of the line drawn with 3, so the single code block counted below can come
    // only from POLY.
    fake().clear();
    const float x[3] = {1, 4, 2}, y[3] = {1, 1, 3};
    gk::POLY(x, y, 3, 2);
  });
  const auto codes = fake().blocks_of(8, 1);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].n(), 1);
}

TEST(Input, HitSampleStopsAtTheFirstZero) {
  FakeAt at{90};
  fake().on_request = [](gk::DeviceControlBlock& req, gk::PictureCodeArea& blk) {
    // The low eight bits of the operation word hold the request letter. The 5 behind the zero must
    // not be returned, and a first name of -1 would send SMPHIT to the segment store instead.
    if ((req.op() & 255) == 'H') {
      blk.integer(1) = 7;
      blk.integer(2) = 9;
      blk.integer(3) = 0;
      blk.integer(4) = 5;
    }
  };
  std::array<int32_t, 10> names{};
  int32_t count = -1;
  const auto o = run([&] {
    gk::NITDEV(90);
    gk::SMPHIT(3, 3, names, count);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(names[0], 7);
  EXPECT_EQ(names[1], 9);
}

TEST(Input, LocatorWithoutInputKeepsThePreviousPosition) {
  FakeAt at{90};
  int answer = 1;
  fake().on_request = [&](gk::DeviceControlBlock& req, gk::PictureCodeArea& blk) {
    // The answer is the count REQLOC reads back: 1 or more fetches a position, -1 means no input
    // and raises nothing, while 0 and values below -1 raise errors.
    if ((req.op() & 255) == 'F') req.p(1) = answer;
    if ((req.op() & 255) == 'H') {
      blk.set_real(1, 0.25f);
      blk.set_real(2, 0.75f);
    }
  };
  float x = -1, y = -1;
  const auto o = run([&] {
    gk::NITDEV(90);
    answer = -1;
    gk::REQLOC(201, x, y);
  });
  EXPECT_EQ(o.stop, -1);
  // Both variables began at -1, so zeros show that REQLOC wrote its cleared stored position even
  // without input.
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  answer = 1;
  run([&] { gk::REQLOC(201, x, y); });
  EXPECT_EQ(x, 0.25f);
  EXPECT_EQ(y, 0.75f);
  answer = -1;
  run([&] { gk::REQLOC(201, x, y); });
  EXPECT_EQ(x, 0.25f);
  // The wait request carried the locator's driver form.
  bool saw_wait = false;
  for (const auto& r : fake().requests())
    if (r.code() == 'F') saw_wait = true;
  EXPECT_TRUE(saw_wait);
  // 200 is just below the accepted 201 to 299, so the range check raises a severity 3 error and
  // the program stops with code 1.
  const auto bad = run([&] { gk::REQLOC(200, x, y); });
  EXPECT_EQ(bad.stop, 1);
}

TEST(Input, DeviceDataTakesTheXResolutionForAMissingY) {
  FakeAt at{90};
  fake().on_request = [](gk::DeviceControlBlock& req, gk::PictureCodeArea& blk) {
    if ((req.op() & 255) == 'A') {
      blk.integer(1) = 42;
      blk.set_real(5, 0.001f);
    }
  };
  std::array<int32_t, 2> ints{};
  std::array<float, 8> reals{};
  run([&] {
    gk::NITDEV(90);
    gk::DATDEV(ints, 2, reals, 8);
  });
  EXPECT_EQ(ints[0], 42);
  EXPECT_EQ(ints[1], 0);
  EXPECT_EQ(reals[0], 1.0f);
  // DATDEV presets every real to 1 and the hook fills only real 5. Real 7, still above 0.99,
  // counts as missing and takes 0.001; real 8 keeps its preset.
  EXPECT_EQ(reals[6], 0.001f);
  EXPECT_EQ(reals[7], 1.0f);
}

namespace {

// Random transformations: rotations, scaling, translation, and perspective
// every other time.
void random_transform(std::mt19937& rng, bool perspective) {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f), ang(-180.0f, 180.0f);
  gk::IDEN();
  gk::ROTAD(ang(rng), 1);
  gk::ROTAD(ang(rng), 2);
  // C++ leaves the order of these argument evaluations open, so compilers may give different
  // transformations from one seed. Tests may rely only on properties that hold for all of them.
  gk::XLAT3(d(rng), d(rng), d(rng));
  gk::SCAL(1.0f + 0.5f * d(rng), 0);
  if (perspective) gk::PERS(3 * d(rng), 3 * d(rng), 4 + 2 * d(rng));
}

void expect_inside(const std::array<float, 6>& box, bool three_d) {
  for (const Pt& p : points()) {
    ASSERT_GE(p.x, box[0] - 1e-5f);
    ASSERT_LE(p.x, box[1] + 1e-5f);
    ASSERT_GE(p.y, box[2] - 1e-5f);
    ASSERT_LE(p.y, box[3] + 1e-5f);
    if (three_d) {
      ASSERT_GE(p.z, box[4] - 1e-5f);
      ASSERT_LE(p.z, box[5] + 1e-5f);
    }
  }
}

}  // namespace

// Property: every point sent lies in the clip box, for random segments and
// polygons under random transformations, perspective included.
TEST(ClippingProperty, EveryPointSentLiesInTheBox) {
  FakeAt at{90};
  std::mt19937 rng(424242);
  std::uniform_real_distribution<float> d(-2.0f, 2.0f);
  int sent = 0;
  run([&] { gk::NITDEV(90); });
  for (int trial = 0; trial < 400; ++trial) {
    // The two remainders give all four pairings of 2-D or 3-D window with or without perspective,
    // 100 trials each.
    const bool three_d = trial % 2 == 0;
    const bool perspective = trial % 4 < 2;
    std::array<float, 6> box{-0.8f, 0.6f, -0.5f, 0.9f, -0.7f, 0.4f};
    run([&] {
      if (three_d)
        gk::WINDW3(box);
      else
        gk::WINDW(std::span<const float, 4>(box.data(), 4));
      random_transform(rng, perspective);
      gk::CLICTL(1);
      gk::BGNPIC(1);
      fake().clear();
      // Every fifth call is a move, giving six chains of four draws, so cuts and re-entries inside
      // a chain are covered too.
      for (int k = 0; k < 30; ++k) gk::LINE3(d(rng), d(rng), d(rng), k % 5 == 0 ? 0 : 1);
      for (int k = 0; k < 5; ++k) {
        const int32_t n = 3 + k;
        std::vector<float> x(static_cast<std::size_t>(n)), y(x.size()), z(x.size());
        for (int i = 0; i < n; ++i) {
          x[static_cast<std::size_t>(i)] = d(rng);
          y[static_cast<std::size_t>(i)] = d(rng);
          z[static_cast<std::size_t>(i)] = d(rng);
        }
        gk::POLY3(x, y, z, n, 2);
      }
      // Left open, the picture would make the next trial's BGNPIC raise error 7 before closing it.
      gk::ENDPIC();
    });
    SCOPED_TRACE(trial);
    expect_inside(box, three_d);
    sent += static_cast<int>(points().size());
  }
  EXPECT_GT(sent, 1000);  // the property was exercised on many points
}
