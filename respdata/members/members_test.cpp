#include "respdata/members/members.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "respdata/access/access_test_support.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "tabledb/sets/sets.h"
#include "ui/core/exchange.h"

namespace respdata {
namespace {

using namespace tabledb;

constexpr FieldDef kMem[] = {
    {"MEM.NAM", JCKEY, 0, 8, "Member name"},
    {"MEM.KEY", JIVAR, 0, 0, "Member key"},
    {"MEM.SEC", JCAFF, 3, 8, "Member sections"},
    {"MEM.JNT", JIARF, 2, 0, "Member joints"},
};
constexpr FieldDef kJnt[] = {
    {"JNT.NAM", JCKEY, 0, 8, "Joint name"},
    {"JNT.XYZ", JRARF, 3, 0, "Joint coordinates"},
};
constexpr FieldDef kSec[] = {
    {"SEC.NAM", JCKEY, 0, 8, "Section name"},
    {"SEC.VIS", JIVAR, 0, 0, "Section deleted"},
};

// Four members: M4 with a negative key, M2 with two section entries, M1 and
// M2 on the line J1-J2-J3.
class MemberTest : public testing_support::ResponseDatabaseTest {
 protected:
  void SetUp() override {
    ResponseDatabaseTest::SetUp();
    new_dir(20, 2, 1 << 22, 80, 500);
    define_table({"MEM", "Members", kMem});
    define_table({"JNT", "Joints", kJnt});
    define_table({"SEC", "Sections", kSec});
    DMTABD("INIT");
    D1BTBD("INIT");
    end_definitions(20, 2);
    j1 = joint("J1", 0, 0, 0);
    j2 = joint("J2", 1, 0, 0);
    j3 = joint("J3", 2, 0, 0);
    j4 = joint("J4", 0, 5, 0);
    member("M3", 1, {"PIPE"}, {j3, j4});
    member("M1", 1, {"TUBE"}, {j1, j2});
    member("M2", 2, {"TUBE", "PIPE"}, {j2, j3});
    member("M4", -1, {"PIPE"}, {j1, j3});
    section("PIPE", 0);
    section("OLD", 1);
  }
  int32_t tab(std::string_view t) { return envfat::table_id(t); }
  // Names are held right-justified, as the dialogs give them.
  static std::string rj(std::string_view n) { return std::string(8 - std::min<std::size_t>(8, n.size()), ' ') + std::string(n.substr(0, 8)); }
  static std::string short_name(const std::string& n) { return n.substr(n.find_first_not_of(' ')); }
  int32_t fld(std::string_view f) { return envfat::field_id(f); }
  int32_t joint(std::string_view name, float x, float y, float z) {
    int32_t ierr = 0;
    const int32_t r = new_row(tab("JNT"), ierr);
    put_text(tab("JNT"), r, fld("JNT.NAM"), rj(name), 8);
    const float v[3] = {x, y, z};
    put_reals(tab("JNT"), r, fld("JNT.XYZ"), v);
    return r;
  }
  void member(std::string_view name, int32_t key, std::vector<std::string> secs, std::vector<int32_t> joints) {
    int32_t ierr = 0;
    const int32_t r = new_row(tab("MEM"), ierr);
    put_text(tab("MEM"), r, fld("MEM.NAM"), rj(name), 8);
    put_int(tab("MEM"), r, fld("MEM.KEY"), key);
    for (auto& x : secs) x = rj(x);
    put_texts(tab("MEM"), r, fld("MEM.SEC"), secs, 8);
    put_ints(tab("MEM"), r, fld("MEM.JNT"), joints);
    members[std::string(name)] = r;
  }
  void section(std::string_view name, int32_t vis) {
    int32_t ierr = 0;
    const int32_t r = new_row(tab("SEC"), ierr);
    put_text(tab("SEC"), r, fld("SEC.NAM"), rj(name), 8);
    put_int(tab("SEC"), r, fld("SEC.VIS"), vis);
  }
  std::vector<std::string> walk(std::string_view text) {
    std::vector<std::string> out;
    int32_t rec = 0;
    FSMINI(text, rec);
    for (int i = 0; i < 100; ++i) {
      FSMNXT(rec);
      if (rec < 0) break;
      out.push_back(short_name(get_text(tab("MEM"), rec, fld("MEM.NAM"), 8)));
    }
    FSMEND();
    return out;
  }
  int32_t new_set() {
    int32_t set = 0;
    DMCREA(set);
    DMADDT(set, 2, 0, tab("MEM"));
    return set;
  }
  // A member set named NAME (right-justified) holding the members listed.
  int32_t named_set(std::string_view name, const std::vector<std::string>& holds) {
    const int32_t set = new_set();
    put_text(tab("SET.NAM"), set, fld("SET.NAM"), rj(name), 8);
    for (const std::string& h : holds) DMADDO(set, 2, 0, tab("MEM"), members[h]);
    return set;
  }
  std::vector<std::string> in_set(int32_t set) {
    selectionState().current_set = set;
    return walk(" ");
  }
  std::map<std::string, int32_t> members;
  int32_t j1 = 0, j2 = 0, j3 = 0, j4 = 0;
};

TEST_F(MemberTest, WalksOverAllMembersANameAndASet) {
  // No current selection and no " DEFAULT" set: all members with a key not negative.
  EXPECT_EQ(walk(" "), (std::vector<std::string>{"M3", "M1", "M2"}));
  EXPECT_EQ(walk("     ALL"), (std::vector<std::string>{"M3", "M1", "M2"}));
  EXPECT_EQ(walk("      M2"), std::vector<std::string>{"M2"});
  EXPECT_EQ(walk("      M4"), std::vector<std::string>{"M4"});  // a name delivers even a negative key
  EXPECT_EQ(selectionState().current_set, 0);
  const int32_t set = new_set();
  DMADDO(set, 2, 0, tab("MEM"), members["M4"]);
  DMADDO(set, 2, 0, tab("MEM"), members["M1"]);
  EXPECT_EQ(in_set(set), (std::vector<std::string>{"M1", "M4"}));  // sorted by name
  EXPECT_EQ(walk("NOSUCH"), std::vector<std::string>{});
  EXPECT_TRUE(saw("Member NOSUCH   does not exist."));
  EXPECT_LT(selectionState().current_set, 0);
  EXPECT_EQ(walk(" "), std::vector<std::string>{});
  EXPECT_TRUE(saw("A Selection of Members is not defined."));
}

TEST_F(MemberTest, WalksEndWithoutReleasingTheSelection) {
  const int32_t set = new_set();
  DMADDO(set, 2, 0, tab("MEM"), members["M4"]);
  DMADDO(set, 2, 0, tab("MEM"), members["M1"]);
  selectionState().current_set = set;
  // Started again before its end: the walk starts over, the set is opened once.
  int32_t rec = 0;
  FSMINI(" ", rec);
  FSMNXT(rec);
  EXPECT_EQ(rec, members["M1"]);
  EXPECT_EQ(walk(" "), (std::vector<std::string>{"M1", "M4"}));
  // Ended twice, as the run command ends it before and after resolving the
  // selection: the second end does nothing and the selection stays current.
  FSMINI(" ", rec);
  FSMEND();
  FSMEND();
  EXPECT_EQ(selectionState().current_set, set);
  EXPECT_EQ(walk(" "), (std::vector<std::string>{"M1", "M4"}));
  // More walks than sets can be open at once, each left unended.
  for (int i = 0; i < 5; ++i) {
    const int32_t other = new_set();
    DMADDO(other, 2, 0, tab("MEM"), members["M2"]);
    selectionState().current_set = other;
    FSMINI(" ", rec);
  }
  FSMNXT(rec);
  EXPECT_EQ(rec, members["M2"]);
  FSMEND();
  EXPECT_FALSE(saw("SET ALREADY OPENED"));
  EXPECT_FALSE(saw("TOO MANY OPENED SETS"));
  EXPECT_FALSE(saw("SET NOT OPEN"));
  // A single member stays remembered across an end until it is delivered.
  FSMINI("      M2", rec);
  FSMEND();
  FSMNXT(rec);
  EXPECT_EQ(rec, members["M2"]);
  FSMNXT(rec);
  EXPECT_EQ(rec, -1);
}

TEST_F(MemberTest, CopyOfTheCurrentSelectionIntoANamedSet) {
  int32_t st = 9;
  // No set current and no " DEFAULT": every member with a key not negative.
  FSMADD(" ", rj("RUN1"), st);
  EXPECT_EQ(st, 0);
  EXPECT_FALSE(saw("A Selection of Members is not defined."));
  EXPECT_EQ(walk(rj("RUN1")), (std::vector<std::string>{"M1", "M2", "M3"}));
  // Walking the set by its name made it the current selection: copying into
  // it changes nothing.
  const int32_t run1 = selectionState().current_set;
  FSMADD(" ", rj("RUN1"), st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(in_set(run1), (std::vector<std::string>{"M1", "M2", "M3"}));
  // An existing set is made to hold exactly the selection.
  const int32_t sel = named_set("PICKED", {"M4"});
  selectionState().current_set = sel;
  FSMADD(" ", rj("RUN1"), st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(in_set(run1), std::vector<std::string>{"M4"});
  // Texts other than the current selection, the selection state unchanged.
  selectionState().current_set = sel;
  FSMADD("      M2", rj("ONE"), st);
  EXPECT_EQ(walk(rj("ONE")), std::vector<std::string>{"M2"});
  selectionState().current_set = sel;
  FSMADD("     ALL", rj("EVERY"), st);
  EXPECT_EQ(selectionState().current_set, sel);
  EXPECT_EQ(walk(rj("EVERY")), (std::vector<std::string>{"M1", "M2", "M3"}));
  FSMADD(rj("NOSUCH"), rj("RUN1"), st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Member   NOSUCH does not exist."));
}

TEST_F(MemberTest, CopyOfTheDefaultSetAndOfNoSelection) {
  named_set("DEFAULT", {"M2", "M3"});
  int32_t st = 9;
  FSMADD(" ", rj("RUN2"), st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(walk(rj("RUN2")), (std::vector<std::string>{"M2", "M3"}));
  EXPECT_EQ(walk(" DEFAULT"), (std::vector<std::string>{"M2", "M3"}));
  // Texts as written without right-justification.
  EXPECT_EQ(walk("DEFAULT"), (std::vector<std::string>{"M2", "M3"}));
  EXPECT_EQ(walk("ALL"), (std::vector<std::string>{"M3", "M1", "M2"}));
  EXPECT_EQ(walk("M1"), std::vector<std::string>{"M1"});
  EXPECT_EQ(walk("CURRENT"), (std::vector<std::string>{"M2", "M3"}));  // no set current: the DEFAULT set
  // No selection defined: refused, and the set keeps what it held.
  selectionState().current_set = -1;
  FSMADD(" ", rj("RUN2"), st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("A Selection of Members is not defined."));
  EXPECT_EQ(walk(rj("RUN2")), (std::vector<std::string>{"M2", "M3"}));
}

TEST_F(MemberTest, SectionSelectionMatchesEveryEntry) {
  const int32_t set = new_set();
  int32_t st = 0;
  ui::XSPTXT("Sec", "PIPE", st);
  FSMSEC("Include", set, 2, 0, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(in_set(set), (std::vector<std::string>{"M2", "M3"}));  // M2 holds two entries; M4 is skipped
  ui::XSPTXT("Sec", "OLD", st);
  FSMSEC("Include", set, 2, 0, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("Section      OLD has been deleted."));
  ui::XSPTXT("Sec", "NONE", st);
  FSMSEC("Include", set, 2, 0, st);
  EXPECT_TRUE(saw("does not exist."));
}

TEST_F(MemberTest, JointLineSelection) {
  const int32_t set = new_set();
  int32_t st = 0;
  ui::XSPTXT("Start", "J1", st);
  ui::XSPTXT("End", "J3", st);
  ui::XSPREA("Tolerance", 0.01f, st);
  FSMJTL("Include", set, 2, 0, st);
  EXPECT_EQ(in_set(set), (std::vector<std::string>{"M1", "M2"}));
  // Start and end at one joint: no division by zero, members near it only.
  const int32_t one = new_set();
  ui::XSPTXT("End", "J1", st);
  ui::XSPREA("Tolerance", 1.5f, st);
  FSMJTL("Include", one, 2, 0, st);
  EXPECT_EQ(in_set(one), std::vector<std::string>{"M1"});
}

TEST_F(MemberTest, WindowAndPickThroughTheDisplayService) {
  std::vector<std::string> shown;
  std::vector<std::pair<float, float>> picks = {{0.5f, 0.0f}, {0.8f, 0.3f}, {0.8f, 0.3f}};
  std::size_t next = 0;
  DisplayService d;
  d.established = [] { return true; };
  d.pick = [&](float& x, float& y) {
    if (next >= picks.size()) return false;
    x = picks[next].first;
    y = picks[next].second;
    ++next;
    return true;
  };
  // Window coordinates 0..2 in x and y; the identity transformation.
  d.ndc_to_window = [](float x, float y, float, float& wx, float& wy, float& wz) {
    wx = 2 * x;
    wy = 2 * y;
    wz = 0;
  };
  d.model_transform = [](std::array<float, 16>& t) {
    t.fill(0);
    t[0] = t[5] = t[10] = t[15] = 1;
  };
  d.show_member = [&](std::string_view a, int32_t rec) { shown.push_back(std::string(a) + short_name(get_text(tab("MEM"), rec, fld("MEM.NAM"), 8))); };
  set_display_service(d);
  const int32_t set = new_set();
  int32_t st = 0;
  FSMWIN("Include", set, 2, 0, st);
  EXPECT_EQ(in_set(set), (std::vector<std::string>{"M1", "M2"}));  // M3 leaves the window
  shown.clear();
  const int32_t picked = new_set();
  ui::XSPREA("PckTol", 0.01f, st);
  FSMPCK("Include", picked, 2, 0, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(shown, std::vector<std::string>{"IncludeM1"});  // (1, 0) lies on M1; (1.6, 0.6) on none
  EXPECT_EQ(next, 3u);  // the double click ended the picking
  EXPECT_TRUE(saw("Member       M1  selected."));
  set_display_service({});
  FSMPCK("Include", picked, 2, 0, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("Graphic display must be established."));
}

TEST_F(MemberTest, JointWalkAndTextUtilities) {
  int32_t rec = 0, n = 0;
  FSJINI(rec);
  for (FSJNXT(rec); rec > 0 && n < 10; FSJNXT(rec)) ++n;
  FSJEND();
  EXPECT_EQ(n, 4);
  std::string t(24, ' ');
  FCJNAM("SNCURVE B", 0.25f, t);
  EXPECT_EQ(t, "SNCURVE-B-0.2500        ");
  std::string l = "   abc  ";
  FCLADJ(l);
  EXPECT_EQ(l, "abc     ");
  std::string i(6, ' ');
  FCITXT(42, i, 6);
  EXPECT_EQ(i, "    42");
  std::array<int32_t, 2> a{}, b{};
  FSMKEY(2, 0, members["M1"], fld("MEM.NAM"), a);
  FSMKEY(2, 0, members["M2"], fld("MEM.NAM"), b);
  EXPECT_EQ(a[0], 0x20202020);
  EXPECT_EQ(a[1], 0x20204D31);  // "  M1", the first character most significant
  EXPECT_LT(a[1], b[1]);
}

}  // namespace
}  // namespace respdata
