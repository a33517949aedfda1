// Finite elements: beams, solids seen from the eye, flat and curved 8-node
// faces under hidden display, shrinking and labels.

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/graph/graph.h"
#include "drawing/hidden/hidden.h"
#include "drawing/model/model.h"
#include "drawing/pick/pick.h"
#include "drawing/plot/plot.h"
#include "drawing/testing/drawing_test_support.h"
#include "graphics/kernel/transform/transform.h"

namespace gdrawing {
namespace {

using testing::has_line;
using testing::run;

// Element type numbers for DWDELE; 15 is the one whose labels it can turn along the axis.
constexpr int32_t kBeam2 = 15, kBeam3 = 23, kShell4 = 24, kHexa8 = 21, kShell8 = 28;

// Starts a 3D drawing for each test and judges DWDELE by the records it leaves, not by drawn
// output.
class Elements : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_messages();
    ASSERT_EQ(testing::start_drawing("3D", "MODEL"), 0);
  }
  // The live list, not a copy: it grows with each call and is emptied by DWBHID, so it must be
  // read before that.
  static const detail::RecordList& records() { return detail::objectStore().records; }
  // Turns on recording without hidden display, so a shell leaves one record here instead of a
  // surface and an outline.
  static void collect() {
    int32_t st = 0;
    DWSPCK("ON", st);
  }
};

TEST_F(Elements, AThreeNodeBeamIsTheSegmentBetweenItsEnds) {
  collect();
  // The middle node lies 0.1 off the line between the ends, so taking it for an end would show in
  // the points checked below.
  std::vector<float> c = {0, 0, 0, 0.2f, 0.1f, 0, 0.4f, 0, 0};
  const std::array<int32_t, 3> ids = {101, 102, 103};
  int32_t st = 9;
  DWDELE(5, 3, ids, c, kBeam3, st);
  EXPECT_EQ(st, 0);
  // The segment, then its edges as lines that carry the end nodes'
  // identifiers near the ends for picking.
  ASSERT_GE(records().size(), 1u);
  const auto& r = records()[0];
  EXPECT_EQ(r.fill, 2001);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_FLOAT_EQ(r.points[1][0], 0.4f);
  EXPECT_FLOAT_EQ(r.points[1][1], 0.0f);
  std::vector<int32_t> picks;
  for (std::size_t k = 1; k < records().size(); ++k) picks.push_back(records()[k].pick);
  // Three lines run from node 101 over the element, 5, to node 103, and three run back.
  EXPECT_EQ(picks, (std::vector<int32_t>{101, 5, 103, 103, 5, 101}));
}

TEST_F(Elements, ShrinkingMovesTheNodesTowardsTheCentroid) {
  float half = 0.5f;
  DWOSRK("PUT", half);
  collect();
  std::vector<float> c = {0, 0, 0, 0.4f, 0, 0, 0.4f, 0.4f, 0, 0, 0.4f, 0};
  int32_t st = 9;
  DWDELE(6, 0, {}, c, kShell4, st);
  EXPECT_EQ(st, 0);
  // The centroid is (0.2, 0.2, 0): x of the first node goes from 0 to 0.1 and y of the third from
  // 0.4 to 0.3. Both are read from c, which DWDELE overwrites.
  EXPECT_FLOAT_EQ(c[0], 0.1f);
  EXPECT_FLOAT_EQ(c[7], 0.3f);
  ASSERT_EQ(records().size(), 1u);
  EXPECT_EQ(records()[0].points.size(), 4u);
}

TEST_F(Elements, UnderHiddenDisplayASolidShowsOnlyTheFacesTurnedToTheEye) {
  int32_t st = 0;
  DWSHID("ON", 1.0f, st);
  std::vector<float> c;
  // A cube about the origin: nodes 0 to 3 go round the lower face, 4 to 7 round the upper one in
  // the same order.
  for (int k = 0; k < 8; ++k) {
    c.push_back((k == 1 || k == 2 || k == 5 || k == 6) ? 0.3f : -0.3f);
    c.push_back((k == 2 || k == 3 || k == 6 || k == 7) ? 0.3f : -0.3f);
    c.push_back(k >= 4 ? 0.3f : -0.3f);
  }
  DWDELE(7, 0, {}, c, kHexa8, st);
  EXPECT_EQ(st, 0);
  // Each face seen is a shaded polygon with its outline on top.
  const std::size_t n = records().size();
  EXPECT_EQ(n % 2, 0u);
  EXPECT_GE(n / 2, 1u);
  // From one point outside, no more than three faces of a cube can be seen.
  EXPECT_LE(n / 2, 3u);
  for (std::size_t k = 0; k < n; k += 2) {
    EXPECT_EQ(records()[k].fill, 1);
    EXPECT_EQ(records()[k + 1].fill, 2001);
  }
  DWBHID();
}

TEST_F(Elements, FlatAndCurvedEightNodeFaces) {
  int32_t st = 0;
  // The high detail makes the cell count 5000 times the ratio of face to window diagonal, so that
  // flatness, not size, keeps the first face whole.
  DWSHID("ON", 50.0f, st);
  std::vector<float> flat = {-0.2f, -0.2f, 0, 0, -0.2f, 0, 0.2f, -0.2f, 0, 0.2f, 0, 0,
                             0.2f,  0.2f,  0, 0, 0.2f,  0, -0.2f, 0.2f, 0, -0.2f, 0, 0};
  std::vector<float> c = flat;
  DWDELE(8, 0, {}, c, kShell8, st);
  // The four-corner surface and the outline through all eight nodes.
  ASSERT_EQ(records().size(), 2u);
  EXPECT_EQ(records()[0].points.size(), 4u);
  EXPECT_EQ(records()[1].points.size(), 8u);
  // Lifting the midside nodes curves the face: it is cut into cells.
  c = flat;
  for (int k : {1, 3, 5, 7}) c[static_cast<std::size_t>(3 * k + 2)] = 0.1f;
  DWDELE(9, 0, {}, c, kShell8, st);
  EXPECT_GT(records().size(), 2u + 2u);
  DWBHID();
  // A face that hidden display cannot split.
  DWSHID("ON", 1.0f, st);
  const std::array<float, 5> x = {0, 0.1f, 0.2f, 0.1f, 0}, y = {0, 0, 0.1f, 0.2f, 0.1f}, z{};
  // Five nodes fit none of the splittings, and the status tells so.
  DWDHPL(0, 0, {}, x, y, z, 5, 1, st);
  EXPECT_EQ(st, -1);
  DWBHID();
}

TEST_F(Elements, LabelsAreWrittenForTheirElementOnly) {
  const std::array<std::string, 2> lines = {"E7", "T=0.02"};
  DWSELT(7, 0, 2, lines);
  DWSELT(7, 1, 1, lines);
  std::vector<float> c = {0, 0, 0, 0.3f, 0, 0};
  int32_t st = 0;
  DWSBAL(0);
  // Element 8 draws while the labels belong to 7: it drops the identifier but leaves the counts
  // and the DWSBAL choice alone.
  DWDELE(8, 0, {}, c, kBeam2, st);
  auto& l = detail::elementLabels();
  EXPECT_EQ(l.id, -1);
  EXPECT_EQ(l.count[0], 2);  // not this element's: not written
  EXPECT_EQ(detail::textSettings().beam_label_along, 0);
  DWSELT(7, 0, 2, lines);
  c = {0, 0, 0, 0.3f, 0, 0};
  // Now the identifier matches, so both labels are written and emptied, and the beam choice
  // returns to 1.
  DWDELE(7, 0, {}, c, kBeam2, st);
  EXPECT_EQ(l.count[0], 0);
  EXPECT_EQ(l.count[1], 0);
  EXPECT_EQ(detail::textSettings().beam_label_along, 1);
}

TEST(ElementsOutside, NeedA3DDisplayBeingDrawn) {
  testing::start_messages();
  int32_t st = 0;
  // Initialised, but no drawing is started, so DWDELE stops at its first check with the -2 it set
  // beforehand.
  run([&] { DWINIT("KELDAR", "1.0", "", 7, st); });
  std::vector<float> c = {0, 0, 0, 1, 0, 0};
  const auto o = run([&] { DWDELE(1, 0, {}, c, kBeam2, st); });
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(has_line(o.out, "Not drawing in a 3D display")) << o.out;
}

}  // namespace
}  // namespace gdrawing
