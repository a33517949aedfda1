// Result positions of elements and node transformations over generated
// interface files.
#include "fatigue/stress/positions/positions.h"

#include <gtest/gtest.h>

#include <vector>

#include "fatigue/stress/records/stress_test_support.h"

namespace stress {
namespace {

// Runs KDCPOS on a small generated model. Coordinates start at -9 and the status at -9, values the
// tests do not expect, so a slot or status that was not set shows up.
struct PositionsTest : test::StressFileTest {
  std::vector<std::array<float, 3>> coords = std::vector<std::array<float, 3>>(27, {-9, -9, -9});
  std::vector<int32_t> nodes = std::vector<int32_t>(10, 0);
  int32_t list[10] = {}, ncorners = 0, status = -9;
  // Always asks for face 0 and stores the results in the fixture, so a second call overwrites
  // those of the first.
  void positions(int32_t ielno, std::string_view kind, std::string_view ref = "CURRENT-SUPERELEMENT") {
    KDCPOS(ielno, kind, 0, ref, coords, nodes, list, ncorners, status);
  }
  // Element INTERNAL of TYPE over nodes 1..N at (n, 2n, 3n), external 100 + n.
  void element(int internal, int type, int n) {
    iface_gen::ModelElement e{internal, 10 + internal, type, {}, {}, {}, -1};
    for (int k = 1; k <= n; ++k) {
      // The coordinates tell the node: (7, 14, 21) can only be node 7, so a wrong corner order is
      // visible at once.
      model.coords[k] = {static_cast<float>(k), static_cast<float>(2 * k), static_cast<float>(3 * k)};
      e.nodes.push_back(k);
    }
    model.elements.push_back(e);
  }
  // Adds the external numbers, 100 above the internal ones. The tests call it after build() and
  // before open().
  void gnodes(int n) {
    for (int k = 1; k <= n; ++k) iface_gen::addNode(file, k, 100 + k);
  }
};

TEST_F(PositionsTest, CornerPointsOfAHexahedron) {
  element(1, 20, 20);
  build();
  gnodes(20);
  open();
  positions(1, "CORN-PNT");
  ASSERT_EQ(status, 0) << out.text();
  ASSERT_EQ(ncorners, 8);
  // Every second node of the 20: the lower four corners, then the upper four, not in rising order.
  const int want[8] = {1, 3, 7, 5, 13, 15, 19, 17};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(list[c], want[c]);
    EXPECT_EQ(nodes[static_cast<std::size_t>(c)], 100 + want[c]);
    EXPECT_EQ(coords[static_cast<std::size_t>(c)], (std::array<float, 3>{static_cast<float>(want[c]), 2.0f * want[c], 3.0f * want[c]}));
  }
  // The highest superelement with an identity transformation.
  CheckPointTables t;
  // Ones at 0, 5, 10 and 15 and no translation, so corner 2, which is node 3, must stay at (3, 6,
  // 9).
  t.superelement_transformation = [](std::array<float, 16>& f, std::array<float, 16>& inv) {
    f = inv = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return 0;
  };
  set_check_point_tables(t);
  positions(1, "CORN-PNT", "HIGHEST-SUPERELEMENT");
  EXPECT_EQ(coords[1], (std::array<float, 3>{3, 6, 9}));
  // The model has no element 5, so the element card cannot be read.
  positions(5, "CORN-PNT");
  EXPECT_EQ(status, -1);
}

TEST_F(PositionsTest, MidPlanePointsOfAShellCoincideInPairs) {
  element(1, 28, 8);
  build();
  gnodes(8);
  // The thickness coordinate uses 0.5 and the other two the Gauss value, so a mix-up of the axes
  // changes the results.
  const float a[2] = {-0.5f, 0.5f}, b[2] = {-test::kGauss, test::kGauss};
  auto grid = test::grid222(a, b, b);
  // Shifts the points in the plane so that their positions differ from the grid coordinates, which
  // are given separately by the grid lines.
  for (auto& p : grid) p.x += 10, p.y += 20;  // positions of the points
  iface_gen::addStressPoints(file, 1, 1, 1, 28, 2, 2, 2, grid);
  iface_gen::addGridLines(file, 1, {-0.5f, 0.5f}, {-test::kGauss, test::kGauss}, {-test::kGauss, test::kGauss});
  open();
  positions(1, "MID-PLAN");
  ASSERT_EQ(status, 0) << out.text();
  // Points j and j + 4 lie above each other at -0.5 and 0.5, so their mean has z = 0.
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(coords[static_cast<std::size_t>(j)], coords[static_cast<std::size_t>(j + 4)]) << j;
    EXPECT_FLOAT_EQ(coords[static_cast<std::size_t>(j)][2], 0.0f);
  }
  // The plain stress points, read again from the file, show that the averaging changed only the
  // caller's array.
  positions(1, "STRS-PNT");
  EXPECT_FLOAT_EQ(coords[0][2], -0.5f);
  EXPECT_FLOAT_EQ(coords[7][2], 0.5f);
  // Surface points: moved through the thickness to -1 and 1.
  positions(1, "SURF-PNT");
  EXPECT_NEAR(coords[0][2], -1.0f, 1e-6);
  EXPECT_NEAR(coords[4][2], 1.0f, 1e-6);
  // The move follows the thickness only, so x keeps its value.
  EXPECT_NEAR(coords[0][0], grid[0].x, 1e-5);
}

TEST_F(PositionsTest, SurfacePointsOfATetrahedronAreItsStressPoints) {
  element(1, 33, 4);
  build();
  gnodes(4);
  // Four points on a 2 x 2 x 2 grid, at the positions of its corner points.
  const std::vector<iface_gen::StressPoint> grid = {{1, 0.1f, 0.2f, 0.3f}, {2, 0.4f, 0.5f, 0.6f}, {3, 0.7f, 0.8f, 0.9f},
                                                    {4, 1, 1, 1}};
  const iface_gen::StressPoint none;
  // The four points occupy slots 1, 2, 4 and 8 of the grid; the empty point marks the unused ones.
  iface_gen::addStressPoints(file, 1, 1, 1, 33, 2, 2, 2, {grid[0], grid[1], none, grid[2], none, none, none, grid[3]});
  open();
  positions(1, "SURF-PNT");
  ASSERT_EQ(status, 0) << ::testing::PrintToString(lines);
  EXPECT_EQ(ncorners, 4);
  // Expected as read, because the move to the surface is left out for this type.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(coords[static_cast<std::size_t>(p)][0], grid[static_cast<std::size_t>(p)].x);
  // No stress-point card: reported with the card status.
  positions(2, "SURF-PNT");
  EXPECT_EQ(status, -1);
}

TEST_F(PositionsTest, NodeTransformations) {
  build();
  iface_gen::addNodeTransformation(file, 1, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1});
  // Stored by rows, so (x, y, z) becomes (-y, x, z): the second case turns (1, 2, 3) into (-2, 1,
  // 3).
  iface_gen::addNodeTransformation(file, 2, 2, {0, -1, 0, 1, 0, 0, 0, 0, 1});  // 90 degrees about z
  open();
  // In the third case y enters as 0, so (5, 0, 7) becomes (0, 5, 7); only x = 0 and z = 7 have
  // codes and are returned. In the last case the reals (1, 2) give (-2, 1) and the imaginary parts
  // (10, 20) give (-20, 10).
  struct Case {
    const char* name;
    int node, complex;
    std::vector<int32_t> codes;
    std::vector<float> in, want;
  } cases[] = {
      {"identity", 1, 0, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
      {"rotations only", 2, 0, {4, 5, 6}, {1, 2, 3}, {-2, 1, 3}},
      {"subset 1 and 3, y taken as 0", 2, 0, {1, 3}, {5, 7}, {0, 7}},
      {"complex", 2, 1, {1, 2}, {1, 10, 2, 20}, {-2, -20, 1, 10}},
  };
  for (const Case& c : cases) {
    // TRNDIS works in place, so it gets a copy and the table keeps its input.
    std::vector<float> v = c.in;
    int32_t st = -1;
    TRNDIS(c.node, c.complex, c.codes, static_cast<int32_t>(c.codes.size()), v, st);
    EXPECT_EQ(st, 0) << c.name;
    EXPECT_EQ(v, c.want) << c.name;
  }
  // A node without a transformation card: a status, nothing changed, no stop.
  std::vector<float> v = {1, 2, 3};
  const std::vector<int32_t> codes = {1, 2, 3};
  int32_t st = 0;
  // The first of the two cards already fails here, before any value is written.
  TRNDIS(9, 0, codes, 3, v, st);
  EXPECT_NE(st, 0);
  EXPECT_EQ(v, (std::vector<float>{1, 2, 3}));
  EXPECT_TRUE(said("ERROR IN S/R TRNDIS WHEN READING BNDOF"));
}

}  // namespace
}  // namespace stress
