// SELECT ELEMENTS on the transferred model: by material, type, name, box,
// plane and joints, with the modes, the refusals and the count kept for
// the run.

#include <gtest/gtest.h>

#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/select/select.h"
#include "fatigue/selection/selection_test_support.h"
#include "fatigue/selection/services/services.h"
#include "respdata/members/members.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace {

// Drives SELECT ELEMENTS through its callback on the transferred model and checks the outcome in
// two independent ways: the names found by walking the current set, and the stored count "ELEMENTS
// SO FAR". Criterion values are put into the dialog exchange first, because the callback takes
// them from there and gets only the action text. Within a test the selection carries over from one
// call to the next, so the order of the steps is part of what is expected.
class SelectionSelect : public selection::test::SelectionModel {
 protected:
  int32_t select(std::string_view what, std::string_view mode, std::initializer_list<std::pair<const char*, const char*>> texts) {
    int32_t st = 0;
    for (const auto& [k, v] : texts) ui::XSPTXT(k, v, st);
    // Cleared just before the call, so that a message checked afterwards comes from this action
    // and not from an earlier one.
    lines.clear();
    // "Mat" with "Only" gives "Sel+Mat+Only+Acc", which KDSELE splits back into the table row
    // "Sel+Mat+Acc" and the mode.
    return call("KDSELE", "Sel+" + std::string(what) + "+" + std::string(mode) + "+Acc");
  }
  // Names of the selected elements in walk order.
  std::vector<std::string> selected() {
    std::vector<std::string> names;
    in_model([&] {
      int32_t rec = 0;
      respdata::FSMINI(" CURRENT", rec);
      for (respdata::FSMNXT(rec); rec > 0; respdata::FSMNXT(rec))
        names.push_back(selection::trim(respdata::get_text(fid("MEM"), rec, fid("MEM.NAM"), 8)));
      respdata::FSMEND();
    });
    // Sorting makes the result independent of the walk, so expected lists are written in ascending
    // order.
    std::sort(names.begin(), names.end());
    return names;
  }
  // B holds the least and greatest bound of each axis in turn, the order in which KDSELE pairs
  // them. It only puts the values; the action is called separately.
  void box(std::array<float, 6> b) {
    const char* keys[6] = {"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"};
    int32_t st = 0;
    for (int i = 0; i < 6; ++i) ui::XSPREA(keys[i], b[static_cast<std::size_t>(i)], st);
  }
};

TEST_F(SelectionSelect, ModesByMaterialTypeAndName) {
  model();
  EXPECT_EQ(select("Mat", "Only", {{"Mat", "1"}}), 0);
  EXPECT_EQ(selected(), (std::vector<std::string>{"101", "102"}));
  EXPECT_EQ(int_setting("ELEMENTS SO FAR"), 2);
  // "Include" keeps 101 and 102 and adds 103; the "Exclude" after it takes 101 out again, which
  // leaves two.
  EXPECT_EQ(select("Typ", "Include", {{"Typ", "LHEX21"}}), 0);
  EXPECT_EQ(selected(), (std::vector<std::string>{"101", "102", "103"}));
  EXPECT_EQ(select("Ele", "Exclude", {{"Element", "101"}}), 0);
  EXPECT_EQ(selected(), (std::vector<std::string>{"102", "103"}));
  EXPECT_EQ(int_setting("ELEMENTS SO FAR"), 2);
  EXPECT_EQ(select("Ele", "Only", {{"Element", "ALL"}}), 0);
  EXPECT_EQ(int_setting("ELEMENTS SO FAR"), 3);
}

TEST_F(SelectionSelect, RefusalsKeepTheSelection) {
  model();
  // Only 103 has material 2, so the starting set has one member and any gain or loss shows in both
  // names and count.
  ASSERT_EQ(select("Mat", "Only", {{"Mat", "2"}}), 0);
  const struct {
    const char* what;
    const char* key;
    const char* value;
    const char* message;
  } cases[] = {{"Mat", "Mat", "7", "does not exist."},
               {"Typ", "Typ", "BEAS11", "is not a Keldar element."},
               {"Mat", "Mat", "", "Material Name is not specified."},
               {"Snc", "Snc", "NOSUCH", "does not exist."},
               {"Ele", "Element", "9999", "does not exist."},
               {"Jnt", "JntCon", "4711", ""},
               {"Pln", "Pnt1", "1999", "No node with this name:"}};
  // "Only" empties the selection first: a refused criterion gives it back.
  for (const char* mode : {"Include", "Only"})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(mode) + " " + c.value);
      EXPECT_EQ(select(c.what, mode, {{c.key, c.value}}), 1);
      EXPECT_TRUE(saw(c.message)) << c.message;
      EXPECT_EQ(selected(), std::vector<std::string>{"103"});
      // After a refused "Only" the count is taken once the members are back, so it is 1 and not 0.
      EXPECT_EQ(int_setting("ELEMENTS SO FAR"), 1);
    }
  // The row "Sel+Mat+Acc" exists, but "Sometimes" is no known mode, so the action is refused
  // before the set is touched.
  EXPECT_EQ(call("KDSELE", "Sel+Mat+Sometimes+Acc"), 1);
  EXPECT_TRUE(saw("KDSELE Action not implemented:"));
  // Without a mode word this is what a closing button sends: accepted, with nothing changed.
  EXPECT_EQ(call("KDSELE", "Sel+Mat+Acc"), 0);
}

TEST_F(SelectionSelect, BoxNeedsEveryNode) {
  model();
  // Node n sits at (n, 2n, -n/2); the 4-node shell uses nodes 1..4.
  box({1, 4, 2, 8, -2, -0.5f});
  // Node 1 at (1, 2, -0.5) and node 4 at (4, 8, -2) lie exactly on the faces, so the bounds count
  // as inside.
  EXPECT_EQ(call("KDSELE", "Sel+Vol+Include+Acc"), 0);
  EXPECT_EQ(selected(), std::vector<std::string>{"101"});
  // One node outside: nothing more; a zero-extent box at a node selects nothing.
  box({1, 3.9f, 2, 8, -2, -0.5f});
  // Node 4 has x = 4, beyond 3.9. Finding no element is a valid result with status 0, so "Only"
  // leaves the set empty instead of restoring 101.
  EXPECT_EQ(call("KDSELE", "Sel+Vol+Only+Acc"), 0);
  EXPECT_TRUE(selected().empty());
  // Equal bounds pass the check, which refuses a least bound only when it is above the greatest.
  box({1, 1, 2, 2, -0.5f, -0.5f});
  EXPECT_EQ(call("KDSELE", "Sel+Vol+Only+Acc"), 0);
  EXPECT_TRUE(selected().empty());
}

TEST_F(SelectionSelect, PlaneWithDefaultTolerance) {
  model();
  // Nodes 1, 2 and 3 lie on one line: no plane.
  EXPECT_EQ(select("Pln", "Only", {{"Pnt1", "1001"}, {"Pnt2", "1002"}, {"Pnt3", "1003"}}), 1);
  EXPECT_TRUE(saw("Nodes does Not define a Plane."));
  EXPECT_EQ(select("Pln", "Only", {{"Pnt1", "1001"}, {"Pnt2", "1002"}, {"Pnt3", "1999"}}), 1);
  EXPECT_TRUE(saw("No node with this name:"));
}

TEST_F(SelectionSelect, JointsSelectTheirElements) {
  model();
  EXPECT_EQ(select("Jnt", "Only", {{"JntCon", "1005"}}), 0);
  // Node 5 is shared by 102 and 103; the shell 101 uses nodes 1 to 4 only.
  EXPECT_EQ(selected(), (std::vector<std::string>{"102", "103"}));
  EXPECT_EQ(select("Jnt", "Only", {{"JntCon", "4711"}}), 1);
}

// SELECT SN-CURVE and its list see the curve an element is checked with:
// the one assigned to it, else the default curve.
TEST_F(SelectionSelect, SnCurveIsTheCurveTheElementIsCheckedWith) {
  model();
  struct Step {
    const char* element;  // assigned first; nullptr: the default curve set
    const char* curve;
    std::vector<std::string> with_f, with_e;  // selected by DOE-F, by DOE-E
    std::vector<std::string> listed;
  };
  // The steps build on each other: assignments and the default stay in force. In step 2 the
  // default DOE-E reaches 102 and 103 but not 101, which has its own curve; in step 3 the
  // assignment to all three leaves the default without effect.
  const Step steps[] = {
      {"101", "DOE-F", {"101"}, {}, {"DOE-F"}},
      {nullptr, "DOE-E", {"101"}, {"102", "103"}, {"DOE-F", "DOE-E"}},
      {"ALL", "DOE-F", {"101", "102", "103"}, {}, {"DOE-F"}},
      {"103", "DOE-E", {"101", "102"}, {"103"}, {"DOE-F", "DOE-E"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.element ? s.element : "default") + " " + s.curve);
    if (s.element != nullptr) {
      int32_t st = 0;
      ui::XSPTXT("Element", s.element, st);
      ui::XSPTXT("SnCurve", s.curve, st);
      ASSERT_EQ(call("KDASFM", "Ass+Fat+Mem+SNc+Acc"), 0);
    } else {
      tabledb::DACHTC("DEFAULT SN CURVE", s.curve);
    }
    EXPECT_EQ(select("Snc", "Only", {{"Snc", "DOE-F"}}), 0);
    EXPECT_EQ(selected(), s.with_f);
    // In steps 1 and 3 no element has DOE-E, yet the status is 0: an existing curve without
    // elements is no refusal.
    EXPECT_EQ(select("Snc", "Only", {{"Snc", "DOE-E"}}), 0);
    EXPECT_EQ(selected(), s.with_e);
    // Eight entries of 16 characters, matching the limits passed to the list call; only the first
    // COUNT are read back.
    std::vector<std::string> texts(8, std::string(16, ' '));
    std::vector<float> reals(8);
    std::vector<int32_t> work(8);
    int32_t count = 0, st = 0;
    selection::KDFLST("Snc", 8, count, texts, reals, work, st, 16);
    std::vector<std::string> listed;
    for (int32_t i = 0; i < count; ++i) listed.push_back(selection::trim(texts[static_cast<std::size_t>(i)]));
    // Compared unsorted, so the order counts too: DOE-F comes before DOE-E.
    EXPECT_EQ(listed, s.listed);
  }
}

TEST(SelectionLists2, EveryEntryOfANameListIsCompared) {
  const std::vector<std::string> two{"       1", "       2"};
  // The match is on the second entry, and a short name must match its right-justified form of
  // width 8. The curve names below are padded on the right to 16 instead.
  EXPECT_TRUE(selection::list_holds(two, "2", 8));
  EXPECT_TRUE(selection::list_holds(two, "       1", 8));
  EXPECT_FALSE(selection::list_holds(two, "3", 8));
  const std::vector<std::string> sn{"DNV-C           ", "DNV-D           "};
  EXPECT_TRUE(selection::list_holds(sn, "DNV-D", 16));
}

}  // namespace
