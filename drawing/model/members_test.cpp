// Members: refused tubes, facet counts, the window test, the station law and
// extruded sections.

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/model/model.h"
#include "drawing/pick/pick.h"
#include "drawing/plot/plot.h"
#include "drawing/testing/drawing_test_support.h"

namespace gdrawing {
namespace {

using testing::run;

TEST(StationLaw, SlenderShortAndMiddleMembers) {
  struct Case {
    float length, size, t, station;
  };
  // Length 10 with size 1 gives c = 0.2, so t = 0.45 and 0.55 fall at 2 and 8. Length 3 keeps even
  // spacing, and 4.5 lies on the sloping branch, where c = 0.325 and the station is 1.4625.
  const Case cases[] = {{10, 1, 0.5f, 5},   {10, 1, 0.45f, 2},     {10, 1, 0.55f, 8},  {10, 1, 1, 10},
                        {3, 1, 0.3f, 0.9f}, {3, 1, 0.45f, 1.35f}, {4.5f, 1, 0.45f, 4.5f * (0.7f - 4.5f / 12)},
                        {10, 1, 0, 0}};
  for (const Case& c : cases) {
    float size = c.size;
    DWWFAC(0, c.length, size);
    float s = 0;
    DWWFAC(1, c.t, s);
    EXPECT_NEAR(s, c.station, 1e-4) << c.length << " " << c.t;
  }
}

class Members : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_messages();
    ASSERT_EQ(testing::start_drawing("3D", "MODEL"), 0);
    int32_t st = 0;
    // Picking collects the polygons so that they can be counted.
    DWSPCK("ON", st);
    // Status 0 would not prove that picking is on, because DWSPCK also returns it for a hardcopy
    // device without changing the mode.
    ASSERT_EQ(detail::objectStore().pick_mode, 1);
  }
  static std::size_t recorded() { return detail::objectStore().records.size(); }
};

TEST_F(Members, RefusedTubesDrawNothing) {
  struct Case {
    std::array<float, 2> x;
    float r1, r2;
    int32_t status;
  };
  // The first two cases have a real length and are refused for their radius; the third has valid
  // radii but coinciding points. The last has only its second radius at zero, which needs the
  // tapered call.
  const Case cases[] = {{{0, 0.5f}, 0, 0, -3}, {{0, 0.5f}, -1, -1, -3}, {{0.2f, 0.2f}, 0.1f, 0.1f, -2},
                        {{0, 0.5f}, 0.1f, 0, -3}};
  const std::array<float, 2> y = {0, 0}, z = {0, 0};
  for (const Case& c : cases) {
    // Starting from 9, a value the tube code does not set, shows that the status was really
    // written.
    int32_t st = 9;
    if (c.r1 == c.r2) DWDCYL(3, c.x, y, z, c.r1, st);
    else DWDTAP(3, c.x, y, z, c.r1, c.r2, st);
    EXPECT_EQ(st, c.status);
  }
  EXPECT_EQ(recorded(), 0u);
}

TEST_F(Members, BeforeAnyHiddenDisplayATubeHasSevenFacetsAndOneRing) {
  const std::array<float, 2> x = {-0.3f, 0.3f}, y = {0, 0.1f}, z = {0, 0};
  int32_t st = 9;
  DWDCYL(12, x, y, z, 0.05f, st);
  EXPECT_EQ(st, 0);
  // Seven facets around times one division along, the lower limits of both counts.
  EXPECT_EQ(recorded(), 7u);
  for (const auto& r : detail::objectStore().records) {
    EXPECT_EQ(r.pick, 12);
    EXPECT_EQ(r.points.size(), 4u);
  }
  EXPECT_EQ(detail::objectStore().polygons_generated, 7);
  // With a detail factor the facets grow with the size against the window.
  detail::objectStore().detail = 3.0f;
  DWDTAP(13, x, y, z, 0.05f, 0.02f, st);
  EXPECT_EQ(st, 0);
  // The first tube left 7 records, so a total above 14 means that the second exceeded the minimum
  // of 7.
  EXPECT_GT(recorded(), 7u + 7u);
}

TEST_F(Members, AMemberOutsideTheWindowWidensTheExtentOnly) {
  const std::array<float, 2> x = {50, 60}, y = {0, 0}, z = {0, 0};
  const int32_t before = detail::drawnExtent().all_count;
  int32_t st = 9;
  DWDCYL(1, x, y, z, 0.5f, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(recorded(), 0u);
  // The eight corners of the bounding box are counted even though no polygon follows.
  EXPECT_EQ(detail::drawnExtent().all_count, before + 8);
  EXPECT_GE(detail::drawnExtent().all[1], 60.0f);
}

TEST_F(Members, ExtrudedSections) {
  const std::array<float, 2> x = {-0.3f, 0.3f}, y = {0, 0}, z = {0, 0};
  const std::array<float, 3> up = {0, 0, 1};
  // An I-section: two flanges and a web.
  const std::array<float, 6> first = {-0.05f, 0.05f, 0, 0, -0.05f, 0.05f};
  // Values go in pairs, start then end of each segment: a flange at 0.1, the web from 0.1 down to
  // -0.1, and a flange at -0.1. The equal flanges balance, so the centroid is at (0, 0).
  const std::array<float, 6> second = {0.1f, 0.1f, 0.1f, -0.1f, -0.1f, -0.1f};
  const std::array<float, 3> wall = {0.01f, 0.008f, 0.01f};
  int32_t st = 9;
  DWDEXT(4, x, y, z, up, 3, first, second, wall, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(recorded(), 6u);  // two divisions along for each of three segments
  // Segments that all have zero length give no section.
  const std::array<float, 2> same = {0.1f, 0.1f};
  const std::array<float, 1> w1 = {0.01f};
  DWDEXT(5, x, y, z, up, 1, same, same, w1, st);
  EXPECT_EQ(st, -2);
  EXPECT_EQ(recorded(), 6u);
}

}  // namespace
}  // namespace gdrawing
