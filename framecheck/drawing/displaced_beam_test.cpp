// Displaced beam segments drawn as the pick data of a 3-D display records
// them: the stations and facets, the displacement applied, and the
// degenerate segments that must draw no polygon with an undefined corner.

#include <gtest/gtest.h>

#include <cmath>

#include "framecheck/drawing/drawing.h"
#include "drawing/core/state.h"
#include "drawing/hidden/hidden.h"
#include "drawing/pick/pick.h"
#include "drawing/testing/drawing_test_support.h"

namespace framecheck {
namespace {

using gdrawing::testing::run;

// Draws displaced segments in an open 3-D display with pick recording on, and judges them by the
// records they leave. A test of the fixture calls start before its first draw, and gtest runs
// TearDown afterwards to close the display and then the drawing. The records go to one shared
// object store, so draw notes the store's size first and copies only what was added, which lets
// one test compare several segments. The divisions test opens no display, because it checks the
// arithmetic of segment_divisions directly.
class DisplacedBeam : public ::testing::Test {
 protected:
  // A 3-D display in a window of WINDOW, its primitives collected.
  void start(const std::array<float, 6>& window) {
    gdrawing::testing::start_messages();
    ASSERT_EQ(gdrawing::testing::start_drawing("3D", "BEAM", 1, false), 0);
    int32_t st = 0;
    run([&] {
      gdrawing::DWSWIN("3D", "BEAM", window, st);
      gdrawing::DWBDIS("3D", "BEAM", st);
      gdrawing::DWSPCK("ON", st);
    });
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    run([] {
      int32_t st = 0;
      gdrawing::DWSPCK("OFF", st);
      gdrawing::DWEDIS(st);
      gdrawing::DWEDRW(st);
      gdrawing::DWEXIT();
    });
  }
  struct Drawn {
    // Starts at a value that FWDBED does not give (0 or -1), so a call that left the status unset
    // would fail the checks for 0.
    int32_t status = 9;
    std::vector<gdrawing::detail::Record> records;
  };
  // Draws the segment from A to B and gives what it recorded.
  static Drawn draw(std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> sv, float r1, float r2,
                    const SectionOutline& outline, std::array<float, 12> ends = {}, float fineness = 1.0f,
                    const char* kind = "TOTAL   ", std::array<float, 2> xi = {-1, 1}) {
    auto& store = gdrawing::detail::objectStore().records;
    const std::size_t before = store.size();
    Drawn d;
    const std::array<float, 2> x = {a[0], b[0]}, y = {a[1], b[1]}, z = {a[2], b[2]};
    run([&] { FWDBED(5, x, y, z, sv, r1, r2, outline, kind, xi, ends, fineness, d.status); });
    // A copy, not a view: the next draw adds to the same store, and a test may still be comparing
    // the earlier result.
    d.records.assign(store.begin() + static_cast<std::ptrdiff_t>(before), store.end());
    return d;
  }
  static bool all_finite(const Drawn& d) {
    for (const auto& r : d.records)
      for (const auto& p : r.points)
        for (float v : p)
          if (!std::isfinite(v)) return false;
    return true;
  }
  static SectionOutline box() {
    SectionOutline o;
    int32_t st = 0;
    // The counts expected of this outline rest on its giving four plates: 8 stations by 4 plates
    // make 32 records.
    const std::array<float, 5> g = {10, 1, 1, 1, 6};
    FWSOUT("GBOX", g, 100.0f, o, st);
    return o;
  }
};

constexpr std::array<float, 6> kWindow = {-100, 100, -100, 100, -100, 100};

TEST_F(DisplacedBeam, DegenerateSegmentsDrawNoUndefinedCorner) {
  start(kWindow);
  const SectionOutline none;
  // R1 chooses the path: positive draws a tube, 0 draws the outline, and 0 with an empty outline
  // draws the centre line.
  struct Case {
    const char* what;
    std::array<float, 3> b, sv;
    float r1;
    bool outline;
    std::size_t records;
  } cases[] = {
      {"no length", {0, 0, 0}, {0, 0, 1}, 0.5f, false, 0},
      // Fineness 1 in a window of diagonal 283: the fewest stations and facets.
      {"section vector along the axis", {10, 0, 0}, {1, 0, 0}, 0.5f, false, 8 * 12},
      {"section vector of no length", {10, 0, 0}, {0, 0, 0}, 0.5f, false, 8 * 12},
      {"outline along the axis", {10, 0, 0}, {3, 0, 0}, 0.0f, true, 8 * 4},
      {"no plates: the centre line", {10, 0, 0}, {0, 0, 1}, 0.0f, false, 8},
  };
  for (const Case& c : cases) {
    const Drawn d = draw({0, 0, 0}, c.b, c.sv, c.r1, 0.0f, c.outline ? box() : none);
    // A degenerate segment is not an error: even the one of no length, which records nothing, must
    // give status 0.
    EXPECT_EQ(d.status, 0) << c.what;
    EXPECT_EQ(d.records.size(), c.records) << c.what;
    EXPECT_TRUE(all_finite(d)) << c.what;
  }
}

// The expected numbers follow from the formulas in the row names, with t = 1 at fineness 1 and t =
// 2 at fineness 4. For the second row, 100 * 2 * 50 / 100 gives 100 stations and 2000 * 2 * 2 /
// 100 gives 80 facets. For the outline of size 5, 2 * round(50 / 5) gives 20 stations.
TEST(SegmentDivisions, StationsAndFacetsFollowTheSizeInTheWindow) {
  struct Case {
    const char* what;
    double length;
    float r1, r2;
    double size;
    float fineness;
    double window;
    int32_t stations, facets;
  } cases[] = {
      {"fineness 0", 10, 0.5f, 0, 0.5, 0.0f, 100, 8, 12},
      {"100 t L / W, 2000 r t / W", 50, 2, 0, 2, 4.0f, 100, 100, 80},
      {"tapered: 1000 t (r1 + r2) / W", 50, 2, 1, 1.5, 1.0f, 100, 50, 30},
      {"capped", 1e5, 100, 0, 100, 1.0f, 100, 200, 120},
      {"a window of no size", 50, 2, 0, 2, 4.0f, 0, 8, 12},
      {"outline: 2 round(L t / R)", 50, 0, 0, 5, 1.0f, 100, 20, 0},
      {"outline of no size", 50, 0, 0, 0, 1.0f, 100, 8, 0},
      {"outline below 9", 20, 0, 0, 5, 1.0f, 100, 8, 0},
  };
  for (const Case& c : cases) {
    const detail::Divisions d = detail::segment_divisions(c.length, c.r1, c.r2, c.size, c.fineness, c.window);
    EXPECT_EQ(d.stations, c.stations) << c.what;
    EXPECT_EQ(d.facets, c.facets) << c.what;
  }
}

TEST_F(DisplacedBeam, ATubeDrawsOneFacetPerStationAndFacet) {
  start(kWindow);
  std::array<float, 6> w{};
  gdrawing::DWWIND("GETtemp", w);
  // The diagonal is taken over the first two pairs of the window only and from the window as the
  // library reports it, so that the expected divisions use the extent in force.
  const double diag = std::hypot(double(w[1]) - w[0], double(w[3]) - w[2]);
  const Drawn d = draw({-90, 0, 0}, {90, 0, 0}, {0, 0, 1}, 10.0f, 0.0f, SectionOutline{}, {}, 4.0f);
  const detail::Divisions n = detail::segment_divisions(180, 10.0f, 0.0f, 10, 4.0f, diag);
  // Makes sure that the length rule is at work and not the minimum of 8: at a diagonal of 283 it
  // gives about 100 * 2 * 180 / 283 = 127 stations.
  EXPECT_GT(n.stations, 8);
  EXPECT_EQ(d.records.size(), static_cast<std::size_t>(n.stations * n.facets));
}

TEST_F(DisplacedBeam, ARigidMoveShiftsEveryCorner) {
  start(kWindow);
  // Entries 2 and 8 are the z translations of end 1 and end 2. Equal values with no rotation make
  // a pure shift, whichever displacement kind is used.
  const std::array<float, 12> up = {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  for (const bool tube : {true, false}) {
    const SectionOutline o = tube ? SectionOutline{} : box();
    const float r = tube ? 0.5f : 0.0f;
    const Drawn still = draw({0, 0, 0}, {10, 0, 0}, {0, 0, 1}, r, 0.0f, o);
    const Drawn moved = draw({0, 0, 0}, {10, 0, 0}, {0, 0, 1}, r, 0.0f, o, up, 1.0f, "RIGID   ");
    // Corners are compared by index below, so both drawings must have recorded the same number of
    // polygons in the same order.
    ASSERT_EQ(still.records.size(), moved.records.size()) << tube;
    // Without this, two empty drawings would pass, as the loop would compare nothing.
    ASSERT_FALSE(still.records.empty());
    for (std::size_t i = 0; i < still.records.size(); ++i)
      for (std::size_t k = 0; k < still.records[i].points.size(); ++k) {
        const auto& p = still.records[i].points[k];
        const auto& q = moved.records[i].points[k];
        EXPECT_NEAR(q[0], p[0], 1e-4f);
        EXPECT_NEAR(q[1], p[1], 1e-4f);
        EXPECT_NEAR(q[2], p[2] + 1.0f, 1e-4f);
      }
  }
  // A bend of end 2 alone moves the middle of a tube by half of it.
  const std::array<float, 12> bend = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
  const Drawn d = draw({0, 0, 0}, {10, 0, 0}, {0, 0, 1}, 0.5f, 0.0f, SectionOutline{}, bend);
  // Only corners at end 2 are taken. With no rotation the end ring stays in the plane x = 10, so
  // its top is the radius 0.5 plus the displacement 2, or 2.5.
  float top = -1e9f;
  for (const auto& rec : d.records)
    for (const auto& p : rec.points)
      if (std::fabs(p[0] - 10.0f) < 1e-3f) top = std::max(top, p[2]);
  EXPECT_NEAR(top, 2.5f, 1e-3f);
}

TEST_F(DisplacedBeam, TheEndsLocalCoordinatesPlaceTheDisplacementsAlongTheSegment) {
  start(kWindow);
  // End 2 of the element raised by 2; a tube of radius 0.5 from x = 0 to 10.
  const std::array<float, 12> raised = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
  struct Case {
    std::array<float, 2> xi;
    float top_a, top_b;  // the tube's top at the segment's two ends
  } cases[] = {
      {{-1, 1}, 0.5f, 2.5f},
      // The segment runs against its element: the raised end is at A.
      {{1, -1}, 2.5f, 0.5f},
      // The segment is the element's first half.
      {{-1, 0}, 0.5f, 1.5f},
  };
  // The rigid displacement is linear in the element coordinate: 0 at -1, 1 at 0 and 2 at +1. The
  // tube's top is therefore 0.5 + (1 + xi), which for the half segment ending at xi = 0 gives 1.5.
  for (const Case& c : cases) {
    const Drawn d = draw({0, 0, 0}, {10, 0, 0}, {0, 0, 1}, 0.5f, 0.0f, SectionOutline{}, raised, 1.0f, "RIGID   ", c.xi);
    // The very low start makes an end without any corner fail the comparison instead of passing by
    // chance.
    float top_a = -1e9f, top_b = -1e9f;
    for (const auto& rec : d.records)
      for (const auto& p : rec.points) {
        if (std::fabs(p[0]) < 1e-3f) top_a = std::max(top_a, p[2]);
        if (std::fabs(p[0] - 10.0f) < 1e-3f) top_b = std::max(top_b, p[2]);
      }
    EXPECT_NEAR(top_a, c.top_a, 1e-3f) << c.xi[0] << " " << c.xi[1];
    EXPECT_NEAR(top_b, c.top_b, 1e-3f) << c.xi[0] << " " << c.xi[1];
  }
}

}  // namespace
}  // namespace framecheck
