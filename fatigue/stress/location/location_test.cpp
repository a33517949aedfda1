// Point location over generated results interface files: given elements,
// searches of the member selection, shell thicknesses and eccentricities,
// refused elements, the capacity of the list of containing elements, the
// mapping of element coordinates of model elements, and the status report.
#include "fatigue/stress/location/location.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/mapping/mapping.h"
#include "iface/cards/cards_test_support.h"
#include "ui/core/msgout.h"

namespace stress {
namespace {

// Exercises KDSMEL, KDHXYZ and KDSTAT, the first two on small models that are written to a results
// file and read back. A location test fills a Model, hands it to open(), installs a member walk if
// it wants a search, and calls locate(). That helper presets the list, the closest record and the
// flags with values no result would have, so an untouched entry shows. Messages reach lines
// through an observer that holds the fixture's this pointer, which is why the destructor removes
// it. The member walk and the index reader are set through free functions, outside the fixture.
struct LocationTest : iface::test::CardTest {
  std::vector<std::string> lines;  // message lines, trailing blanks cut
  LocationTest() {
    ui::set_message_line_observer([this](int32_t code, int32_t, std::string_view text) {
      if (code != -1) return;
      std::string t(text);
      if (!t.empty() && t[0] == ' ') t.erase(0, 1);  // the carriage-control blank
      while (!t.empty() && t.back() == ' ') t.pop_back();
      lines.push_back(t);
    });
  }
  ~LocationTest() override { ui::set_message_line_observer(nullptr); }
  bool said(const std::string& s) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(s) != std::string::npos; });
  }
  void open(const iface_gen::Model& m) {
    ASSERT_EQ(openKvn(iface_gen::buildKvn(iface_gen::modelFile(m))), "RESULTS") << out.text();
    int32_t ref = m.ref, st = 0;
    iface::CSEL73(ref, st);
    ASSERT_EQ(st, 0) << out.text();
  }

  struct Located {
    std::vector<int32_t> list;
    int32_t mode = 0, status = -9, outside = -9, nonconv = -9;
    double lc[4] = {}, ic[4] = {}, xp[3] = {}, w[8] = {};
    double closest[kClosestRecordSize];
    std::vector<int32_t> listed() const { return {list.begin() + 1, list.begin() + 1 + list[0]}; }
  };
  // ielno with mode 1 asks for one element, ielno 0 with mode 0 for a search over the member walk.
  // A list of 20 has room for 19 element numbers, as entry 0 is the count.
  Located locate(double x, double y, double z, int32_t ielno, int32_t mode, int32_t isurf = -1,
                 std::size_t list_size = 20, std::string_view name = "Id-hot      ") {
    Located r;
    r.list.assign(list_size, -7);
    r.mode = mode;
    std::fill(std::begin(r.closest), std::end(r.closest), -3.0);
    const double p[3] = {x, y, z};
    KDSMEL(name, 0.01, p, ielno, r.mode, isurf, r.list, r.lc, r.ic, r.xp, r.w, r.closest, r.outside, r.nonconv,
           r.status);
    return r;
  }
};

// LHEX21 nodes of the box [x0, x1] x [0, 1] x [0, 1] numbered from FIRST.
void addBox(iface_gen::Model& m, int internal, int external, int first, double x0, double x1) {
  iface_gen::ModelElement e{internal, external, 21, {}, {}, {}, -1};
  for (int k = 0; k < 8; ++k) {
    const double* c = kHex8Nodes[k];
    const int n = first + k;
    m.coords[n] = {static_cast<float>(c[0] > 0 ? x1 : x0), static_cast<float>(c[1] > 0 ? 1 : 0),
                   static_cast<float>(c[2] > 0 ? 1 : 0)};
    e.nodes.push_back(n);
  }
  m.elements.push_back(e);
}

// Two boxes that share the face x = 2.
iface_gen::Model twoBoxes() {
  iface_gen::Model m;
  // The boxes use node numbers 1 to 8 and 11 to 18. On the face x = 2 their nodes coincide in
  // position but not in number, so containment there must come from the coordinates.
  addBox(m, 1, 101, 1, 0, 2);
  addBox(m, 2, 102, 11, 2, 4);
  return m;
}

TEST_F(LocationTest, GivenElementThatHoldsThePoint) {
  open(twoBoxes());
  Located r = locate(0.5, 0.25, 0.75, 1, 1, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.mode, 1);
  EXPECT_EQ(r.listed(), std::vector<int32_t>{101});
  // x = 1 + xi, y = (1 + eta) / 2, z = (1 + zeta) / 2.
  EXPECT_NEAR(r.lc[0], -0.5, 1e-9);
  EXPECT_NEAR(r.lc[1], -0.5, 1e-9);
  EXPECT_NEAR(r.lc[2], 0.5, 1e-9);
  EXPECT_NEAR(r.lc[3], 2.0, 1e-9);
  EXPECT_NEAR(r.xp[0], 0.5, 1e-9);
  EXPECT_EQ(r.closest[0], 101.0);
  EXPECT_NEAR(r.closest[1], 0.0, 1e-9);
  EXPECT_EQ(r.closest[13], 21.0);
  // Corner weights at (0.5, -0.5, 0.5).
  double sum = 0;
  for (double w : r.w) sum += w;
  EXPECT_NEAR(sum, 1.0, 1e-12);
  // A corner's weight is the product of its three factors, 1 plus or minus the coordinate, over 8.
  // For the lc values above, corner (1, 1, 1) gets 0.5 * 0.5 * 1.5 / 8 = 0.047 and corner (-1, -1,
  // 1), the nearest, gets 0.42.
  EXPECT_NEAR(r.w[7], 0.5 * 0.5 * 1.5 / 8, 1e-12);
  EXPECT_NEAR(r.w[4], 1.5 * 1.5 * 1.5 / 8, 1e-12);
  // With surface option -1 no weights are computed.
  Located q = locate(0.5, 0.25, 0.75, 1, 1, -1);
  EXPECT_EQ(q.listed(), std::vector<int32_t>{101});
  EXPECT_EQ(q.w[7], 0.0);
}

TEST_F(LocationTest, GivenElementThatDoesNotHoldThePointStartsNoSearch) {
  open(twoBoxes());
  // Counts the calls; one would end the search at once with record -1, but a given element of a
  // handled type must not ask for a member at all.
  int walked = 0;
  set_member_walk([&](int32_t& rec, int32_t&, int32_t&) {
    ++walked;
    rec = -1;
    return 0;
  });
  // Surface option -1 tests the input point's coordinates.
  Located r = locate(3, 0.5, 0.5, 1, 1, -1);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.mode, 1);
  EXPECT_EQ(r.list[0], 0);
  EXPECT_EQ(walked, 0);
  EXPECT_EQ(r.closest[0], 101.0);  // the located point is the nearest on element 1
  // x = 3 is xi = 2 in element 1; the projection clamps it to 1, which is x = 1 + 1 = 2 on the
  // near face.
  EXPECT_NEAR(r.closest[2], 2.0, 1e-9);
}

TEST_F(LocationTest, SharedFaceListsBothSolidsInSelectionOrder) {
  open(twoBoxes());
  // Entries are record, internal element and result points. x = 2 is xi = -1 in element 2 and xi =
  // 1 in element 1, so both hold the point, and the list follows the walk, not the numbering.
  set_member_walk(member_list_walk({{7, 2, 8}, {5, 1, 4}}));
  Located r = locate(2, 0.5, 0.5, 0, 0, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.listed(), (std::vector<int32_t>{102, 101}));
  EXPECT_EQ(r.closest[0], 102.0);  // equal distances keep the first
  EXPECT_EQ(current_member().record, 5);
  EXPECT_EQ(current_member().result_points, 4);
}

TEST_F(LocationTest, UnhandledGivenElementStartsTheSearch) {
  iface_gen::Model m = twoBoxes();
  m.elements.push_back({3, 103, 34, {1, 2, 3, 4, 5, 6}, {}, {}, -1});
  open(m);
  // Element 3 is met again during the search; its type neither fails the call nor adds to the
  // list. x = 1.5 lies in [0, 2], so 101 alone is found.
  set_member_walk(member_list_walk({{1, 1, 0}, {3, 3, 0}, {2, 2, 0}}));
  Located r = locate(1.5, 0.5, 0.5, 3, 1, -1);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.mode, 0);
  EXPECT_EQ(r.listed(), std::vector<int32_t>{101});
  EXPECT_TRUE(said("* Selected element is an element type not supported by KELDAR."));
  EXPECT_TRUE(said("  Element number:   103,  Element type:  34"));
  EXPECT_TRUE(said("  A search for elements containing the point is started."));
}

TEST_F(LocationTest, PointOutsideEveryBoxLeavesTheClosestRecord) {
  open(twoBoxes());
  set_member_walk(member_list_walk({{1, 1, 0}, {2, 2, 0}}));
  Located r = locate(50, 50, 50, 0, 0, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.list[0], 0);
  for (double v : r.closest) EXPECT_EQ(v, -3.0);
  // With surface option -1 every element is tried.
  set_member_walk(member_list_walk({{1, 1, 0}, {2, 2, 0}}));
  // Option 0 above left closest at its preset of -3, while option -1 fills it even for a point
  // this far away. The new walk starts again at the first member.
  r = locate(50, 50, 50, 0, 0, -1);
  EXPECT_NE(r.closest[0], -3.0);
}

TEST_F(LocationTest, NoSelectionEndsTheSearch) {
  open(twoBoxes());
  set_member_walk(nullptr);
  Located r = locate(1, 0.5, 0.5, 0, 0, 0);
  EXPECT_EQ(r.list[0], 0);
  EXPECT_TRUE(said("A Selection of Members is not defined."));
  // rec starts at 0, so the -1 must come from KDNXEL; a missing selection gives the end mark
  // together with status 1.
  int32_t rec = 0, iel = 0, st = 0;
  KDNXEL(rec, iel, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(rec, -1);
}

TEST_F(LocationTest, SmallCoordinatesBecomeZero) {
  open(twoBoxes());
  // x = 1 + xi, so x = 1 - 3e-7 gives xi = -3e-7.
  Located r = locate(1 - 3e-7, 0.5, 0.5, 1, 1, 0);
  // A coordinate left at -3e-7 would fail this exact comparison; the reset to 0 covers both the
  // located and the input coordinates.
  EXPECT_EQ(r.lc[0], 0.0);
  EXPECT_EQ(r.lc[1], 0.0);
  EXPECT_EQ(r.ic[0], 0.0);
}

TEST_F(LocationTest, MoreContainingElementsThanTheListHolds) {
  iface_gen::Model m;
  std::vector<MemberEntry> walk;
  for (int e = 1; e <= 21; ++e) {
    addBox(m, e, 100 + e, 1, 0, 2);  // 21 elements on the same nodes
    walk.push_back({e, e, 0});
  }
  open(m);
  set_member_walk(member_list_walk(walk));
  // Twenty entries hold the count and 19 numbers, so the walk's first 19 elements are kept, ending
  // with 119, and the status reports the overflow. With 30 entries all 21 fit and entry 22 keeps
  // its -7.
  Located r = locate(1, 0.5, 0.5, 0, 0, 0, 20);
  EXPECT_EQ(r.status, kLocationListFull);
  ASSERT_EQ(r.list[0], 19);
  EXPECT_EQ(r.list[19], 119);
  EXPECT_TRUE(said("More than    19 elements contain the point; the first    19 are listed."));
  set_member_walk(member_list_walk(walk));
  r = locate(1, 0.5, 0.5, 0, 0, 0, 30);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.list[0], 21);
  EXPECT_EQ(r.list[22], -7);  // nothing written past the count
}

// A flat 8-node shell in z = 0 over [0, 2] x [0, 2].
iface_gen::ModelElement shell8(iface_gen::Model& m, std::vector<int> geono) {
  iface_gen::ModelElement e{1, 201, 28, {}, std::move(geono), {}, -1};
  for (int k = 0; k < 8; ++k) {
    m.coords[k + 1] = {static_cast<float>(1 + kQuad8Xi[k]), static_cast<float>(1 + kQuad8Eta[k]), 0.0f};
    e.nodes.push_back(k + 1);
  }
  return e;
}

TEST_F(LocationTest, ShellThicknessFromOneOrEveryGeometryReference) {
  {
    iface_gen::Model m;
    m.elements.push_back(shell8(m, {5}));
    m.thickness = {{5, 0.2f}};
    open(m);
    Located r = locate(1, 1, 0.1, 1, 1, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.lc[2], 1.0, 1e-6);  // all nodes 0.2 thick
    EXPECT_EQ(r.listed(), std::vector<int32_t>{201});
  }
  {
    iface_gen::Model m;
    m.ref = 2;
    // A single reference serves all nodes, while this list gives one per node: corner 1 gets 0.2
    // and the other seven 0.4. At the centre the corners weigh -0.25 each and the mid-side nodes
    // 0.5, and z = 0.1 over half of 0.45 gives 0.444.
    m.elements.push_back(shell8(m, {5, 6, 6, 6, 6, 6, 6, 6}));
    m.thickness = {{5, 0.2f}, {6, 0.4f}};
    open(m);
    Located r = locate(1, 1, 0.1, 1, 1, 0);
    EXPECT_EQ(r.status, 0);
    // At the centre t = -0.25 (0.2 + 3 * 0.4) + 0.5 * 4 * 0.4 = 0.45.
    EXPECT_NEAR(r.lc[2], 0.1 / 0.225, 1e-6);
  }
}

TEST_F(LocationTest, ShellEccentricityMovesTheNodes) {
  iface_gen::Model m;
  iface_gen::ModelElement e{1, 301, 24, {1, 2, 3, 4}, {5}, {9}, -1};
  m.coords = {{1, {0, 0, 0}}, {2, {2, 0, 0}}, {3, {2, 2, 0}}, {4, {0, 2, 0}}};
  m.elements.push_back(e);
  m.thickness = {{5, 0.2f}};
  // Lifts the shell by 1 in z, so the point at z = 1.0 lies on the mid-surface with third
  // coordinate 0.
  m.eccentricity = {{9, {0, 0, 1}}};
  open(m);
  Located r = locate(1.5, 0.5, 1.0, 1, 1, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.listed(), std::vector<int32_t>{301});
  EXPECT_NEAR(r.lc[0], 0.5, 1e-9);
  EXPECT_NEAR(r.lc[2], 0.0, 1e-9);
  EXPECT_NEAR(r.lc[3], 1 - 0.5 - -0.5, 1e-9);
  // The third coordinate 1 is the upper surface: 1.0 from the eccentricity plus half of 0.2 gives
  // z = 1.1.
  double c[4] = {0.5, -0.5, 1, 0}, p[3];
  int32_t st = 9;
  KDHXYZ(1, c, p, st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(p[0], 1.5, 1e-6);
  EXPECT_NEAR(p[2], 1.1, 1e-6);
}

TEST_F(LocationTest, RefusedElementsReachTheCaller) {
  iface_gen::Model m = twoBoxes();
  m.coords.erase(13);                                                    // element 2 lacks a node's coordinates
  m.elements.push_back({3, 103, 24, {1, 2, 3, 4}, {}, {}, -1});          // shell without geometry reference
  m.elements.push_back({4, 104, 21, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}, 9});  // card shorter than its node list
  open(m);
  Located r = locate(3, 0.5, 0.5, 2, 1, 0);
  EXPECT_EQ(r.status, kLocationFailed);
  EXPECT_TRUE(said("Could not find nodal coordinates for element in"));
  EXPECT_TRUE(said("SUPERELEMENT REF. TO SUPEREL. IN GLOB. MODEL.:"));
  lines.clear();
  r = locate(0.5, 0.5, 0, 3, 1, 0);
  EXPECT_EQ(r.status, kLocationFailed);
  EXPECT_TRUE(said("*** ERROR *** Could not find nodal thicknesses"));
  lines.clear();
  r = locate(0.5, 0.5, 0.5, 4, 1, 0);
  EXPECT_EQ(r.status, kLocationFailed);
  EXPECT_TRUE(said("Element definition in global model holds fewer node"));
  lines.clear();
  set_superelement_index_reader([] { return 12; });
  r = locate(0.5, 0.5, 0.5, 77, 1, 0);
  EXPECT_EQ(r.status, kLocationFailed);
  EXPECT_TRUE(said("ERROR: Could not find element definition"));
  EXPECT_TRUE(said("       Superelement:     12, Ext.Element:      0"));
  EXPECT_TRUE(said("       Internal Element no.:     77"));
  set_superelement_index_reader(nullptr);
  // A failure ends a search with what was found before it.
  set_member_walk(member_list_walk({{1, 1, 0}, {2, 2, 0}, {9, 1, 0}}));
  r = locate(1, 0.5, 0.5, 0, 0, 0);
  EXPECT_EQ(r.status, kLocationFailed);
  // Element 2 stops the walk. The third member is element 1 again, so a search that went on would
  // have listed 101 twice.
  EXPECT_EQ(r.listed(), std::vector<int32_t>{101});
}

TEST_F(LocationTest, GlobalPointOfElementCoordinates) {
  iface_gen::Model m = twoBoxes();
  iface_gen::ModelElement p{5, 105, 32, {}, {}, {}, -1};
  for (int k = 0; k < 6; ++k) {
    // Node positions equal their element coordinates, so the global point must repeat the input: x
    // = L1, y = L2 and z = the axial coordinate.
    m.coords[40 + k] = {static_cast<float>(kPrism6Nodes[k][0]), static_cast<float>(kPrism6Nodes[k][1]),
                        static_cast<float>(kPrism6Nodes[k][3])};
    p.nodes.push_back(40 + k);
  }
  m.elements.push_back(p);
  open(m);
  // A prism takes L1, L2, L3 and the axial coordinate here. The inconsistent 0.9 is replaced by 1
  // - 0.2 - 0.3 = 0.5, and z comes from the fourth entry.
  double c[4] = {0.2, 0.3, 0.9, 0.5}, x[3];
  int32_t st = 9;
  KDHXYZ(5, c, x, st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(c[2], 0.5, 1e-15);  // L3 recomputed in the caller's vector
  EXPECT_NEAR(x[0], 0.2, 1e-7);
  EXPECT_NEAR(x[1], 0.3, 1e-7);
  EXPECT_NEAR(x[2], 0.5, 1e-7);
  double h[4] = {0.5, -0.5, 0.5, 0};
  KDHXYZ(1, h, x, st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(x[0], 1.5, 1e-7);
  EXPECT_NEAR(x[1], 0.25, 1e-7);
  EXPECT_NEAR(x[2], 0.75, 1e-7);
  // No element 99 exists: the status is 1 and x[0], still 1.5 from the call before, is set to 0.
  KDHXYZ(99, h, x, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(x[0], 0.0);
  EXPECT_TRUE(said("** WARNING ** Could not find element among the GELMNT1 records"));
  EXPECT_TRUE(said("CALLED FROM KDHXYZ"));
}

TEST_F(LocationTest, StatusReportBlocks) {
  const std::string_view labels[2] = {"EXTERNAL ELEMENT NO.:", "TYPE:"};
  const int32_t values[2] = {17, 24};
  KDSTAT("GRES73", "KDSMEL", "first line", "second line", labels, values, 2, 0);
  EXPECT_TRUE(lines.empty());
  // No called routine, no labels and a negative status: the report takes the error form with one
  // status line. The positive status further down gives the warning form.
  KDSTAT("", "KDSMEL", "first line", "second line", labels, values, 0, -3);
  const std::string indent(14, ' ');
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[1], indent + "*** ERROR *** first line");
  EXPECT_EQ(lines[2], indent + "second line");
  EXPECT_EQ(lines[3], indent + "ERROR IN ROUTINE KDSMEL         . STATUS FLAG =       -3");
  lines.clear();
  KDSTAT("GRES73", "KDSMEL", "first line", "", labels, values, 2, 7306);
  // The empty second text still takes a line, so the labels start at index 3, and the status needs
  // two lines because a called routine is named.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], indent + "** WARNING ** first line");
  EXPECT_EQ(lines[3], indent + "EXTERNAL ELEMENT NO.:      17");
  EXPECT_EQ(lines[4], indent + "TYPE:      24");
  EXPECT_EQ(lines[5], indent + "WARNING STATUS RETURNED FROM ROUTINE GRES73         ,");
  EXPECT_EQ(lines[6], indent + "CALLED FROM KDSMEL         . STATUS FLAG =     7306");
}

}  // namespace
}  // namespace stress
