// Hotspot points over a generated model of two solid boxes sharing a face,
// a prism, a tetrahedron and a flat quadrilateral shell: the range checks
// of element coordinates, the searches by node and by point, the
// auxiliary point in the top-level system, the element states of the
// dialog, the surface codes of an auxiliary point and the move of a point
// to the surface it chooses.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "fatigue/selection/hotspot/hotspot.h"
#include "fatigue/selection/selection_test_support.h"
#include "fatigue/selection/services/services.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace {

using selection::KDHPNT;

class HotspotPoints : public selection::test::SelectionModel {
 protected:
  // The model with a transformation card when ROTATED: 90 degrees about z
  // and a shift of 5 in z from the top level to the superelement.
  void SetUp() override {
    SelectionModel::SetUp();
    ASSERT_EQ(start("New"), 0);
  }
  void load(bool rotated = false, const iface_gen::TransferModel& model = selection::test::points_model(),
            const std::string& name = "PTS") {
    iface_gen::File f = iface_gen::transferFile(model);
    if (rotated)
      iface_gen::addCard(f, "RSUPTRAN", 21, {1, 0, 0}, {1, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1});
    ASSERT_TRUE(iface_gen::writeBytes(path(name + ".KVN"), iface_gen::buildKvn(f)));
    ASSERT_EQ(open(name, "WAVES"), 0);
    ASSERT_EQ(transfer(1, "TOP"), 0);
  }
  static void put(std::string_view key, double v) {
    int32_t st = 0;
    ui::XSPDBL(key, v, st);
  }
  static void put(std::string_view key, int32_t v) {
    int32_t st = 0;
    ui::XSPINT(key, v, st);
  }
  // A point of kind "Coordinates" in the dialog (no element key for "aux").
  static void coordinates(const std::string& sfx, double x, double y, double z, int32_t element = 0) {
    put("X-" + sfx, x);
    put("Y-" + sfx, y);
    put("Z-" + sfx, z);
    if (sfx != "aux") put("Elco-" + sfx, element);
  }
  struct Result {
    int32_t node = 0, elno = 0, ielno = 0, status = -9;
    std::string eltext;
    std::array<double, 3> xyz{};
    std::array<double, 4> xi{};
  };
  Result point(std::string_view id, std::string_view kind, std::string_view cls = "", int32_t isurf = -1) {
    Result r;
    lines.clear();
    KDHPNT(id, kind, r.node, isurf, cls, r.eltext, r.elno, r.ielno, r.xyz, r.xi, r.status);
    return r;
  }
  // The line that holds TEXT, trailing blanks cut; empty when none.
  std::string line_with(std::string_view text) const {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return l.substr(0, l.find_last_not_of(' ') + 1);
    return {};
  }
};

TEST_F(HotspotPoints, ElementCoordinateRanges) {
  load();
  const struct {
    const char* id;
    const char* sfx;
    const char* cls;
    int32_t element;
    std::array<double, 3> in;
    bool passes;
    const char* message;
  } cases[] = {
      {"Id-hot", "hot", "Quadri", 101, {1.0009, 0, 0}, true, "must be >= -1, <= 1."},
      {"Id-hot", "hot", "Quadri", 101, {1.0011, 0, 0}, false, "Xi, Eta, Zeta must be >= -1, <= 1."},
      {"Id-hot", "hot", "Quadri", 101, {0, -1.0011, 0}, false, "!!! Input error for hotspot:"},
      {"Id-t/2", "t/2", "Triang", 103, {0.6, 0.5, 0}, false, "L1, L2 must be >= 0, <= 1, and L1 +"},
      {"Id-t/2", "t/2", "Triang", 103, {0.3, 0.3, 1.0011}, false, "Zeta must be"},
      {"Id-t/2", "t/2", "Triang", 103, {0.3, 0.3, 0.5}, true, "Element coordinates are out of range."},
      {"Id-t/2", "t/2", "Tetra", 104, {0.34, 0.34, 0.34}, false, "!! Input error for interpolation point t/2:"},
      {"Id-3t/2", "3t/2", "Tetra", 104, {0.34, 0.34, 0.34}, false, "!!! Input error for interpolation point 3t/2:"},
      {"Id-3t/2", "3t/2", "Tetra", 104, {0.25, 0.25, 0.25}, true, "L1, L2, L3 must be >= 0, <= 1, and"},
  };
  for (const auto& c : cases) {
    const std::string s = c.sfx;
    put("EleN-" + s, c.element);
    const std::string cls = c.cls;
    const std::array<std::string, 3> keys = cls == "Quadri"   ? std::array<std::string, 3>{"Xi-", "Eta-", "Zeta-"}
                                            : cls == "Triang" ? std::array<std::string, 3>{"A1-", "A2-", "Zeta -"}
                                                              : std::array<std::string, 3>{"V1-", "V2-", "V3-"};
    for (std::size_t k = 0; k < 3; ++k) put(keys[k] + s, c.in[k]);
    const Result r = point(c.id, "Element Coordinates", c.cls);
    SCOPED_TRACE(std::string(c.id) + " " + c.cls + " " + std::to_string(c.in[0]));
    EXPECT_EQ(r.elno, c.element);
    if (c.passes) {
      EXPECT_EQ(line_with(c.message), "");
      // Just past the face the point may still be refused as outside the element.
      if (c.in[0] < 1.0) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.eltext, "     " + std::to_string(c.element) + "    ");
      }
    } else {
      EXPECT_NE(line_with(c.message), "");
      EXPECT_EQ(r.status, 1);
    }
  }
  // The triangle block lists L1, L2, L3 and puts zeta on the continuation.
  put("A1-t/2", 0.6);
  put("A2-t/2", 0.5);
  put("Zeta -t/2", 0.25);
  point("Id-t/2", "Element Coordinates", "Triang");
  const std::string values = line_with("Input values:");
  EXPECT_NE(values.find("6.00000000000E-01 5.00000000000E-01-1.00000000000E-01"), std::string::npos) << values;
  bool continuation = false;
  for (const std::string& l : lines)
    continuation = continuation || (l.find("2.50000000000E-01") == values.find("6.00000000000E-01") &&
                                    l.find_first_not_of(' ') == l.find("2.50000000000E-01"));
  EXPECT_TRUE(continuation);
}

TEST_F(HotspotPoints, ElementCoordinatesInAnElementGiveItsPoint) {
  load();
  put("EleN-hot", int32_t{101});
  put("Xi-hot", 0.0);
  put("Eta-hot", 0.0);
  put("Zeta-hot", 1.0);
  const Result r = point("Id-hot", "Element Coordinates", "Quadri");
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(r.xyz[0], 1.0, 1e-9);
  EXPECT_NEAR(r.xyz[1], 0.5, 1e-9);
  EXPECT_NEAR(r.xyz[2], 1.0, 1e-9);
  EXPECT_NEAR(r.xi[2], 1.0, 1e-6);
  EXPECT_NE(line_with("(in 1. level system):"), "");
}

TEST_F(HotspotPoints, ElementCoordinatesWithoutElementAreNotEvaluated) {
  load();
  for (int32_t element : {0, 999}) {
    put("EleN-hot", element);
    put("Xi-hot", 0.0);
    put("Eta-hot", 0.0);
    put("Zeta-hot", 0.0);
    const Result r = point("Id-hot", "Element Coordinates", "Quadri");
    EXPECT_EQ(r.status, 1) << element;
    EXPECT_NE(line_with("The element must be given"), "") << element;
    EXPECT_EQ(line_with("KELDAR elements contain"), "") << element;
    EXPECT_EQ(line_with("Calculated XYZ"), "") << element;
    EXPECT_EQ(r.xyz, (std::array<double, 3>{0, 0, 0}));
  }
}

TEST_F(HotspotPoints, NodeSearches) {
  load();
  // Node 1001 is a corner of box 101 only.
  put("Nodn-hot", int32_t{1001});
  put("Elno-hot", int32_t{0});
  Result r = point("Id-hot", "Node");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.node, 1001);
  EXPECT_EQ(r.elno, 101);
  EXPECT_NE(line_with("!!! Element 101 contains node 1001. Enter element and re-enter input."), "");
  EXPECT_EQ(r.xyz, (std::array<double, 3>{2, 1, 0}));
  // Given with that element, the node is accepted.
  put("Elno-hot", int32_t{101});
  r = point("Id-hot", "Node");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.eltext, "     101    ");
  EXPECT_NE(line_with("Node number = 1001, Element number = 101"), "");
  // Given with an element of which it is not a node: the search follows.
  put("Elno-hot", int32_t{102});
  r = point("Id-hot", "Node");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(line_with("!!! Node 1001 is not a node of element 102."), "");
  EXPECT_EQ(r.elno, 101);
  // A node the model does not hold.
  put("Nodn-hot", int32_t{4711});
  r = point("Id-hot", "Node");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(line_with("!!! Node 4711 is not contained in the model."), "");
}

// The element of a node point accepted on its own: element 0, or one not
// in the model, names the elements that hold the node at once and asks
// again; an element of the model waits for the accept of the hotspot.
TEST_F(HotspotPoints, ElementZeroOfANodeIsSearchedWhenItIsGiven) {
  load();
  const struct {
    std::size_t point;
    const char* suffix;
    int32_t node, element, status;
    const char* line;  // nullptr: nothing reported
    const char* why = nullptr;  // what the element given is not
  } cases[] = {
      {0, "hot", 1001, 0, 1, "!!! Element 101 contains node 1001. Enter element and re-enter input.",
       "Zero is given as element number."},
      {1, "t/2", 1001, 0, 1, "!!! Element 101 contains node 1001. Enter element and re-enter input.",
       "Zero is given as element number."},
      {2, "3t/2", 4711, 0, 1, "!!! Node 4711 is not contained in the model.", "Zero is given as element number."},
      {0, "hot", 1001, 99999, 1, "!!! Element 101 contains node 1001. Enter element and re-enter input.",
       "is not in the model"},
      {1, "t/2", 1001, 99999, 1, "!!! Element 99999 is not in the model or is not a KELDAR element.",
       "is not in the model"},
      {0, "hot", 1001, 101, 0, nullptr},
      {2, "3t/2", 1009, 102, 0, nullptr},
      // A usable element that does not hold the node is searched too.
      {2, "3t/2", 1001, 102, 1, "!!! Element 101 contains node 1001. Enter element and re-enter input.",
       "!!! Node 1001 is not a node of element 102."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.suffix) + " " + std::to_string(c.node) + " " + std::to_string(c.element));
    put(std::string("Nodn-") + c.suffix, c.node);
    put(std::string("Elno-") + c.suffix, c.element);
    lines.clear();
    int32_t st = -9;
    selection::hotspot_node_search(c.point, st);
    EXPECT_EQ(st, c.status);
    if (c.line) {
      EXPECT_NE(line_with(c.line), "");
      EXPECT_NE(line_with(c.why), "");
    } else {
      EXPECT_TRUE(lines.empty()) << testing::PrintToString(lines);
    }
  }
}

TEST_F(HotspotPoints, NodeInMoreElementsThanTheListHolds) {
  iface_gen::TransferModel t = selection::test::points_model();
  t.model.elements.clear();
  t.elementMaterial.clear();
  for (int e = 1; e <= 21; ++e) {
    selection::test::box(t.model, e, 100 + e, 1, 0, 2);  // 21 boxes on the same nodes
    t.elementMaterial[e] = 1;
  }
  load(false, t);
  put("Nodn-hot", int32_t{1001});
  put("Elno-hot", int32_t{0});
  const Result r = point("Id-hot", "Node");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(line_with("!!! 21 KELDAR elements contain node 1001."), "");
  int listed = 0;
  for (const std::string& l : lines) listed += l.find("    Element:") != std::string::npos;
  EXPECT_EQ(listed, 19);
  EXPECT_NE(line_with("Element: 119"), "");
  EXPECT_EQ(line_with("Element: 120"), "");
  EXPECT_NE(line_with("Only the first 19 of them are listed."), "");
}

TEST_F(HotspotPoints, UnhandledGivenElementStartsTheSearch) {
  iface_gen::TransferModel t = selection::test::points_model();
  t.model.elements.push_back({6, 106, 34, {1, 2, 3, 4, 5, 6}, {}, {}, -1});
  t.elementMaterial[6] = 1;
  load(false, t);
  coordinates("hot", 1.0, 0.5, 0.5, 106);
  const Result r = point("Id-hot", "Coordinates");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(line_with("!!! Element 106 is not in the model or is not a KELDAR element."), "");
  EXPECT_NE(line_with("Elements containing the point is searched for by KELDAR."), "");
  EXPECT_EQ(r.elno, 101);
  EXPECT_NE(line_with("!!! Element 101 contains the point."), "");
}

TEST_F(HotspotPoints, PointSearches) {
  load();
  // On the shared face: both boxes, in the search order.
  coordinates("t/2", 2.0, 0.5, 0.5);
  Result r = point("Id-t/2", "Coordinates");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(line_with("!!! 2 KELDAR elements contain the point."), "");
  std::vector<std::string> listed;
  for (const std::string& l : lines)
    if (l.find("    Element:") != std::string::npos) listed.push_back(selection::trim(l));
  EXPECT_EQ(listed, (std::vector<std::string>{"Element: 101", "Element: 102"}));
  // Inside box 102 only: named, status 1.
  put("X-t/2", 3.0);
  r = point("Id-t/2", "Coordinates");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.elno, 102);
  EXPECT_NE(line_with("!!! Element 102 contains the point. Enter element and re-enter input."), "");
  // Given with it: accepted with its element coordinates.
  put("Elco-t/2", int32_t{102});
  r = point("Id-t/2", "Coordinates");
  EXPECT_EQ(r.status, 0);
  EXPECT_NEAR(r.xi[0], 0.0, 1e-6);
  EXPECT_NE(line_with("Iterated values: Neutral element and XYZ coordinates:"), "");
  // Far from everything: the closest element is reported.
  put("X-t/2", 100.0);
  put("Elco-t/2", int32_t{0});
  r = point("Id-t/2", "Coordinates");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(line_with("!!! No KELDAR elements contain the input point."), "");
  EXPECT_NE(line_with("CE: Element no. ="), "");
}

TEST_F(HotspotPoints, AuxiliaryPointInTheTopLevelSystem) {
  // First a file without a transformation, then, in a new database of the
  // same session, one with it: the second results file's transformation is
  // the one used.
  load();
  ASSERT_TRUE(tabledb::DACHTC("COORD REF SYSTEM", "HIGHEST-SUPERELEMENT"));
  coordinates("aux", 1.0, 2.0, 3.0);
  Result r = point("Id-aux", "Coordinates");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.xyz, (std::array<double, 3>{1.0, 2.0, 3.0}));
  finish();
  ASSERT_EQ(start("New", "ROTATED"), 0);
  load(true, selection::test::points_model(), "ROT");
  ASSERT_TRUE(tabledb::DACHTC("COORD REF SYSTEM", "HIGHEST-SUPERELEMENT"));
  coordinates("aux", 1.0, 2.0, 3.0);
  r = point("Id-aux", "Coordinates");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.elno, 0);
  EXPECT_EQ(r.eltext, "Elmn-aux    ");
  // T (x, y, z, 1): (-y, x, z + 5).
  EXPECT_NEAR(r.xyz[0], -2.0, 1e-6);
  EXPECT_NEAR(r.xyz[1], 1.0, 1e-6);
  EXPECT_NEAR(r.xyz[2], 8.0, 1e-6);
  EXPECT_NE(line_with("Input point: Coordinates (IP)."), "");
  EXPECT_EQ(line_with("KELDAR"), "");
}

TEST_F(HotspotPoints, DialogStatesOfTheElement) {
  load();
  std::array<std::string, 6> states;
  std::array<std::string, 3> classes{"", "", "Keep"};
  int32_t elno = 105, st = -1;
  selection::KDHNCO("Cre+Hot+Ele+Hot+Upd", "Upd", elno, states, classes, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(states[0], "Hot-Quadri        ");
  EXPECT_EQ(states[1], "Hot-FQUS24        ");
  EXPECT_EQ(classes[0], "Quadri  ");
  // The states set are cleared nowhere; every other one of the family is.
  std::vector<std::string> clear(50, std::string(18, ' ')), set(50, std::string(18, ' '));
  int32_t nclear = 0, nset = 0, xs = 0;
  ui::XSGTVC("ClrAppState", clear, 50, nclear, xs);
  ui::XSGTVC("SetAppState", set, 50, nset, xs);
  ASSERT_EQ(nclear, 40);
  ASSERT_EQ(nset, 2);
  clear.resize(40);
  for (const char* name : {"Hot-Quadri", "Hot-FQUS24"})
    EXPECT_EQ(std::count(clear.begin(), clear.end(), respdata::fit(name, 18)), 0) << name;
  for (const char* name : {"Hot-Triang", "Hot-NoKeldarEle", "1t2-Quadri", "3t2-TETR33"})
    EXPECT_EQ(std::count(clear.begin(), clear.end(), respdata::fit(name, 18)), 1) << name;
  std::string num(8, ' ');
  ui::XSGTXT("ElNum", num, st);
  EXPECT_EQ(selection::trim(num), "105");
  // The 3t/2 point of an element read from the dialog that the model lacks.
  put("EleN-3t/2", int32_t{999});
  selection::KDHNCO("Cre+Hot+Ele+3t2+Acc", "Acc", elno, states, classes, st);
  EXPECT_EQ(elno, 999);
  EXPECT_EQ(states[4], "3t2-NoKeldarEle   ");
  EXPECT_EQ(selection::trim(states[5]), "");
  EXPECT_EQ(classes[2], "Keep");
  EXPECT_EQ(states[0], "Hot-Quadri        ");
  // A prism for the t/2 point; an action without "+Ele" does nothing.
  elno = 103;
  selection::KDHNCO("Cre+Hot+Ele+1t2+Upd", "Upd", elno, states, classes, st);
  EXPECT_EQ(states[2], "1t2-Triang        ");
  EXPECT_EQ(states[3], "1t2-TPRI32        ");
  elno = 104;
  selection::KDHNCO("Cre+Hot+Acc", "Upd", elno, states, classes, st);
  EXPECT_EQ(states[2], "1t2-Triang        ");
}

TEST_F(HotspotPoints, SurfaceCodesOfTheAuxiliaryPoint) {
  load();
  const struct {
    int32_t element, internal;
    std::array<double, 3> aux;
    int32_t code;
  } cases[] = {
      {105, 5, {31, 1, 0.5}, 2},    // above the shell's mid-plane
      {105, 5, {31, 1, 0.0}, 0},    // on it
      {105, 5, {31, 1, -0.5}, 1},   // below it
      {101, 1, {1, -1, 0.5}, 4},    // LHEX21 beyond the face eta = -1
      {101, 1, {1, 0.5, 5}, 1},     // LHEX21 above zeta = 1
      {101, 1, {-3, 0.5, 0.5}, 3},  // LHEX21 beyond xi = -1
      {103, 3, {0.3, 10.3, 0}, 5},  // prism, inside, zeta = 0
      {103, 3, {0.3, 10.3, -0.5}, 4},
      {104, 4, {20.2, 0.2, 0.2}, 0},  // tetrahedron
  };
  for (const auto& c : cases) {
    int32_t code = -9, st = -9;
    selection::KDAUXS(c.element, c.internal, c.aux, code, st);
    EXPECT_EQ(st, 0) << c.element;
    EXPECT_EQ(code, c.code) << c.element << " " << c.aux[0] << " " << c.aux[1] << " " << c.aux[2];
  }
  int32_t code = -9, st = 0;
  lines.clear();
  selection::KDAUXS(999, 77, {0, 0, 0}, code, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(code, -9);
  EXPECT_TRUE(saw("ERROR: Could not find element definition"));
}

TEST_F(HotspotPoints, PositiveSurfaceCodeMovesThePoint) {
  load();
  coordinates("hot", 1.0, 0.5, 0.5, 101);
  Result r = point("Id-hot", "Coordinates");
  ASSERT_EQ(r.status, 0);
  int32_t code = 0, st = 0;
  selection::KDAUXS(101, r.ielno, {1, 0.5, 5}, code, st);
  ASSERT_EQ(st, 0);
  r = point("Id-hot", "Coordinates", "", code);
  EXPECT_EQ(r.status, 0);
  EXPECT_NEAR(r.xyz[2], 1.0, 1e-6);
  EXPECT_NEAR(r.xi[2], 1.0, 1e-6);
  EXPECT_NE(line_with("is moved to surface 1 of element 101"), "");
}

TEST_F(HotspotPoints, DistancesAndAlignmentOfThePoints) {
  const struct {
    std::array<double, 3> hot, t2, t32;
    bool ok;
  } cases[] = {
      {{0, 0, 0}, {0.5, 0, 0}, {1.5, 0, 0}, true},
      {{0, 0, 0}, {0.5, 0.2, 0}, {1.5, 0, 0}, true},  // off the line: a warning only
      {{0, 0, 0}, {0, 0, 0}, {1.5, 0, 0}, false},     // t/2 on the hotspot
      {{0, 0, 0}, {2, 0, 0}, {1.5, 0, 0}, false},     // t/2 beyond 3t/2
      {{0, 0, 0}, {-0.5, 0, 0}, {1.5, 0, 0}, false},  // t/2 before the hotspot
  };
  for (const auto& c : cases) EXPECT_EQ(selection::check_hotspot_points(c.hot, c.t2, c.t32), c.ok);
  EXPECT_TRUE(saw("not on one line"));
  EXPECT_TRUE(saw("must be three different"));
  EXPECT_TRUE(saw("must lie between the"));
}

}  // namespace
