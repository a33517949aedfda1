// The member pick's source on a scripted screen, and the joint marker.

#include "framecheck/drawing/drawing.h"
#include "drawing/core/drawing.h"
#include "drawing/plot/plot.h"
#include "drawing/testing/drawing_test_support.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace framecheck {
namespace {

using gdrawing::testing::run;

// Checks drawing_pick against scripted device answers, and FWJMRK in a 2-D drawing where it cannot
// draw. Each test opens its own drawing and closes display, drawing and library in that order.
TEST(DrawingPick, ThePickedObjectsIdentifierIsTheAnswer) {
  gdrawing::testing::start_messages();
  gkernel::testing::FakeAt at{72};
  ASSERT_EQ(gdrawing::testing::start_drawing("3D", "MODEL", 72), 0);
  // Name paths as the pick segment spells them: segment 101, then the
  // object's names; a path without names is empty space.
  const struct {
    std::vector<int32_t> path;
    int32_t count, id;
  } cases[] = {{{101, 1, 6}, 1, 5}, {{101}, 0, -1}, {{12, 7, 12}, 1, 7}};
  for (const auto& c : cases) {
    const std::vector<int32_t> path = c.path;
    // The path is captured by value because the hook stays installed after this iteration's local
    // is gone.
    gkernel::testing::fake().on_request = [path](gkernel::DeviceControlBlock& req, gkernel::PictureCodeArea& blk) {
      if ((req.op() & 255) == gkernel::kReqWait) req.p(1) = 1;
      // Slots count from 1 and the unused ones of the ten are set to 0, so the one-name path is
      // not followed by leftovers of a longer one.
      if ((req.op() & 255) == gkernel::kReqInput)
        for (std::size_t k = 0; k < 10; ++k) blk.integer(static_cast<int>(k) + 1) = k < path.size() ? path[k] : 0;
    };
    std::array<int32_t, 10> ids;
    // On a miss drawing_pick returns 0 without writing, so the -1 must survive.
    ids.fill(-1);
    int32_t n = -9;
    run([&] { n = drawing_pick(3, 4, ids); });
    EXPECT_EQ(n, c.count) << path.size();
    EXPECT_EQ(ids[0], c.id) << path.size();
  }
  // Removed before the drawing is closed, so that closing no longer runs the scripted answers.
  gkernel::testing::fake().on_request = nullptr;
  run([] {
    int32_t st = 0;
    gdrawing::DWEDIS(st);
    gdrawing::DWEDRW(st);
    gdrawing::DWEXIT();
  });
}

TEST(JointMarker, OutsideA3DDrawingOnlyTheTextColourIsReset) {
  gdrawing::testing::start_messages();
  ASSERT_EQ(gdrawing::testing::start_drawing("2D", "MODEL"), 0);
  std::string c = "RED";
  // Red is set first so that finding ANTI-BACKGROUND afterwards proves the reset.
  run([&] { gdrawing::DWOCOL("PUT", "Text", 0, c); });
  const std::array<float, 3> p = {0, 0, 0};
  const auto o = run([&] { FWJMRK(p); });
  EXPECT_TRUE(gdrawing::testing::has_line(o.out, "Not drawing in a 3D display")) << o.out;
  std::string got(20, ' ');
  run([&] { gdrawing::DWOCOL("GET", "Text", 0, got); });
  EXPECT_EQ(got.substr(0, 15), "ANTI-BACKGROUND") << got;
  run([] {
    int32_t st = 0;
    gdrawing::DWEDIS(st);
    gdrawing::DWEDRW(st);
    gdrawing::DWEXIT();
  });
}

}  // namespace
}  // namespace framecheck
