// The model size on generated results files: the window, the record's
// counts and thicknesses, nodes without coordinates, damaged coordinates,
// a read error that refuses the window, the bounded thickness list.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "display/model/model.h"
#include "drawing/testing/drawing_test_support.h"
#include "iface/cards/cards_test_support.h"

namespace {

using gdrawing::testing::has_line;
using gdrawing::testing::run;

// Checks KDMSIZ against results files built in memory. Each test describes a model as nodes,
// thicknesses and a material count; model_file turns that into card tables, and the fixture's
// size() writes them to a file, opens it and runs KDMSIZ. The window, status and message text come
// back in a Result, while counts, box and thicknesses are read from the shared modelSize() record,
// so they must be looked at before the next run overwrites them.
struct Node {
  int key;
  std::vector<float> coordinates;  // the words after the node number; empty: no GCOORD card
};

// A results file of GNODE and GCOORD cards for NODES (GCOORD allocated for
// COORD_KEYS keys, GNODE for the nodes' keys), GELTH cards of THICKNESSES
// by key, and MATERIALS "MISOSEL" cards.
iface_gen::File model_file(const std::vector<Node>& nodes, const std::map<int, float>& thicknesses, int materials,
                           std::optional<int> coord_keys = std::nullopt) {
  // Starting at 1 gives the tables room for one key even when there are no nodes.
  int last = 1;
  for (const Node& n : nodes) last = std::max(last, n.key);
  iface_gen::Table gn = iface_gen::table("GNODE", 31, {last, 0, 0});
  // A coord_keys below the highest node key leaves GNODE counting nodes that the GCOORD table
  // cannot reach, which is how a read error is provoked.
  iface_gen::Table gc = iface_gen::table("GCOORD", 21, {coord_keys.value_or(last), 0, 0});
  for (const Node& n : nodes) {
    gn.records[{n.key, 0, 0}] = {{5, static_cast<float>(1000 + n.key), static_cast<float>(n.key), 6, 0}};
    if (n.coordinates.empty()) continue;
    std::vector<float> w = {0, static_cast<float>(n.key)};
    w.insert(w.end(), n.coordinates.begin(), n.coordinates.end());
    // The first word is the card's length, known only once the coordinates are appended: {1, 2, 3}
    // makes 5 words, the least KDMSIZ accepts, and {1, 2} makes 4, so that node is left out.
    w[0] = static_cast<float>(w.size());
    gc.records[{n.key, 0, 0}] = {w};
  }
  int tlast = 1;
  for (const auto& [k, t] : thicknesses) tlast = std::max(tlast, k);
  iface_gen::Table th = iface_gen::table("GELTH", 21, {tlast, 0, 0});
  // The thickness is the third word, where KDMSIZ reads it as w[2]; a card of fewer than 3 words
  // would be skipped.
  for (const auto& [k, t] : thicknesses) th.records[{k, 0, 0}] = {{3, static_cast<float>(k), t}};
  iface_gen::Table ms = iface_gen::table("MISOSEL", 21, {std::max(materials, 1), 0, 0});
  for (int k = 1; k <= materials; ++k) ms.records[{k, 0, 0}] = {{6, static_cast<float>(k), 2.1e11f, 0.3f, 7850, 0}};
  iface_gen::Table el = iface_gen::table("GELMNT1", 31, {2, 0, 0});
  iface_gen::File f;
  // Two elements are on every file whatever the nodes, hence the element count of 2 expected
  // below.
  el.records[{1, 0, 0}] = {{9, 101, 1, 24, 0, 1, 2, 3, 4}};
  el.records[{2, 0, 0}] = {{8, 102, 2, 25, 0, 2, 5, 3}};
  // Only the kinds of cards that have records are on the file.
  iface_gen::DataBase b;
  b.ref = 1;
  // The index is taken before the push, so it is the position the table is about to get in
  // f.tables. With no materials, for example, the file has no MISOSEL table at all.
  for (iface_gen::Table* t : {&gn, &gc, &th, &ms, &el}) {
    if (t->records.empty()) continue;
    b.tables.push_back(static_cast<int>(f.tables.size()));
    f.tables.push_back(*t);
  }
  f.bases = {b};
  return f;
}

class ModelSize : public iface::test::CardTest {
 protected:
  struct Result {
    std::array<float, 6> window;
    int32_t status = -99;
    std::string out;
  };
  // Opens the generated file, selects results reference 1 (the b.ref set in model_file) and only
  // then runs KDMSIZ, which works on the current interface file.
  Result size(const iface_gen::File& f) {
    EXPECT_EQ(openKvn(iface_gen::buildKvn(f)), "RESULTS") << out.text();
    int32_t ref = 1, st = 0;
    iface::CSEL73(ref, st);
    EXPECT_EQ(st, 0) << out.text();
    gdrawing::testing::start_messages();
    Result r;
    // No model here yields -7 on all six sides, so a window still holding it was not written.
    r.window.fill(-7.0f);
    r.out = run([&] { display::KDMSIZ(r.window, r.status); }).out;
    return r;
  }
};

// 9 + 16 + 144 = 169 gives the 13, and half of it, 6.5, goes to either side of the centre: x runs
// from -4 to 9. The third node lies inside the box and must change only the node count.
TEST_F(ModelSize, TheWindowIsTheCubeOfTheDiagonalAboutTheCentre) {
  // A box 3 x 4 x 12 from (1, 2, 3): diagonal 13, centre (2.5, 4, 9).
  const Result r = size(model_file({{1, {1, 2, 3}}, {2, {4, 6, 15}}, {3, {2, 3, 4}}}, {{1, 10.0f}}, 2));
  EXPECT_EQ(r.status, 0) << r.out;
  const std::array<float, 6> want = {2.5f - 6.5f, 2.5f + 6.5f, 4 - 6.5f, 4 + 6.5f, 9 - 6.5f, 9 + 6.5f};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(r.window[k], want[k]) << k;
  const display::ModelSize& m = display::modelSize();
  EXPECT_EQ(m.nodes, 3);
  EXPECT_EQ(m.elements, 2);
  EXPECT_EQ(m.materials, 2);
  EXPECT_EQ(m.list_length, 10);
  EXPECT_FLOAT_EQ(m.diagonal, 13.0f);
  EXPECT_EQ(m.extent, (std::array<float, 3>{3, 4, 12}));
  EXPECT_EQ(m.centre, (std::array<float, 3>{2.5f, 4, 9}));
  EXPECT_TRUE(has_line(r.out, "Number of Nodes......... :      3")) << r.out;
}

// The node count of the message is written whole: six places as before up
// to 999,999, as many as its digits beyond (a million joints were starred).
TEST_F(ModelSize, TheNodeCountIsWrittenWhole) {
  // The message is put together here as KDMSIZ does it, since a file with this many nodes is not
  // built. countField(3) gives six places and countField(1035337) seven; the largest count still
  // fits the int32_t that MSGFIN is given.
  const std::pair<int64_t, const char*> cases[] = {{3, "Number of Nodes......... :      3"},
                                                   {999999, "Number of Nodes......... : 999999"},
                                                   {1035337, "Number of Nodes......... : 1035337"},
                                                   {1000000000, "Number of Nodes......... : 1000000000"}};
  for (const auto& [n, line] : cases) {
    gdrawing::testing::start_messages();
    const std::string said = run([&] {
                               base::MSGPUT("Number of Nodes......... : " + display::countField(n));
                               base::MSGFIN(static_cast<int32_t>(n));
                               base::MSGUSE(0);
                             }).out;
    EXPECT_TRUE(has_line(said, line)) << said;
  }
}

constexpr int32_t kReadError = -1;  // any status but 0 and 1

// For a kReadError case the counted value is not compared: KDMSIZ returns before it stores the
// node count, so the record still holds that of an earlier run.
struct Case {
  const char* name;
  std::vector<Node> nodes;
  int32_t status;
  int32_t counted;
  std::vector<const char*> said;
  std::optional<int> coord_keys = std::nullopt;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class ModelSizeCases : public ModelSize, public ::testing::WithParamInterface<Case> {};

TEST_P(ModelSizeCases, StatusNodesAndMessages) {
  const Case& c = GetParam();
  const Result r = size(model_file(c.nodes, {}, 0, c.coord_keys));
  if (c.status == kReadError) {
    EXPECT_TRUE(r.status != 0 && r.status != 1) << r.status << "\n" << r.out;
    // A read error leaves the window as it was.
    for (float v : r.window) EXPECT_EQ(v, -7.0f);
  } else {
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(display::modelSize().nodes, c.counted);
  }
  for (const char* s : c.said) EXPECT_TRUE(has_line(r.out, s)) << s << "\n" << r.out;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// In the damaged case node 2 has a NaN, node 3 a value beyond 1e18 and node 5 only two
// coordinates, so 3 are left out and nodes 1 and 4 are counted. In the last case the coordinate
// table holds 2 keys, and reading key 3 fails.
INSTANTIATE_TEST_SUITE_P(
    Files, ModelSizeCases,
    ::testing::Values(
        Case{"NoNodeCards", {}, 1, 0, {"Error......................No nodes found"}},
        Case{"NodesWithoutCoordinateCards", {{1, {}}, {2, {}}}, 1, 0, {"Error......................No nodes found"}},
        Case{"OneNodeAlone", {{1, {5, 5, 5}}}, 0, 1, {"Number of Nodes......... :      1"}},
        Case{"DamagedCoordinatesAreLeftOut",
             {{1, {0, 0, 0}}, {2, {kNaN, 1, 1}}, {3, {1, 2e30f, 1}}, {4, {1, 1, 1}}, {5, {1, 2}}},
             0,
             2,
             {"3 nodes without usable coordinates are left out of the model's extent.",
              "Number of Nodes......... :      2"}},
        // More nodes than the coordinate cards' pointer table reaches: a
        // read error, not a model.
        Case{"CoordinatesBeyondTheirTable", {{1, {0, 0, 0}}, {2, {1, 1, 1}}, {3, {2, 2, 2}}}, kReadError, 0, {}, 2}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// With a diagonal of 0 each side of the window equals the centre; KDMSIZ still reports success and
// does no widening itself.
TEST_F(ModelSize, ACoincidingModelKeepsAZeroWindowAboutItsNode) {
  const Result r = size(model_file({{1, {5, -3, 2}}, {2, {5, -3, 2}}}, {}, 0));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.window, (std::array<float, 6>{5, 5, -3, -3, 2, 2}));
  EXPECT_EQ(display::modelSize().diagonal, 0.0f);
}

// Card 3 repeats the 0.03 of card 1 and is dropped by exact float comparison; the rest keep key
// order, not size order.
TEST_F(ModelSize, ThicknessesAreListedOnceInTheOrderFound) {
  size(model_file({{1, {0, 0, 0}}}, {{1, 0.03f}, {2, 0.02f}, {3, 0.03f}, {4, 0.01f}}, 0));
  EXPECT_EQ(display::modelSize().thicknesses, (std::vector<float>{0.03f, 0.02f, 0.01f}));
  EXPECT_FALSE(display::modelSize().thicknesses_cut);
}

// Of 1005 distinct values the first 1000 are kept, so the last one listed is 0.001 x 1000; the
// 1001st sets the flag and puts the message. Its five-place field shows the limit as " 1000",
// hence the two blanks in the expected line.
TEST_F(ModelSize, TheThicknessListIsBoundedAndSaysSo) {
  std::map<int, float> t;
  for (int k = 1; k <= display::kMaxThicknesses + 5; ++k) t[k] = 0.001f * static_cast<float>(k);
  const Result r = size(model_file({{1, {0, 0, 0}}}, t, 0));
  EXPECT_EQ(r.status, 0);
  const display::ModelSize& m = display::modelSize();
  ASSERT_EQ(static_cast<int32_t>(m.thicknesses.size()), display::kMaxThicknesses);
  EXPECT_FLOAT_EQ(m.thicknesses.back(), 0.001f * static_cast<float>(display::kMaxThicknesses));
  EXPECT_TRUE(m.thicknesses_cut);
  EXPECT_TRUE(has_line(r.out, "The model has more than  1000 distinct shell thicknesses; the first are listed.")) << r.out;
}

}  // namespace
