// Object sets: members, complement sets, sorted readings, the open-set
// slots, finding by name, union and difference.

#include <map>
#include <vector>

#include "platform/sys/alloc.h"
#include "tabledb/core/ds_test_support.h"
#include "tabledb/sets/sets.h"

namespace tabledb {
namespace {

using testing_support::DsTest;
using testing_support::field;

// Runs the set routines against a real table file that is built afresh for each test. SetUp
// defines the tree, set and element tables before it closes the definitions, and only then looks
// up the set table's ident. The tests build sets with make_set, change them through the DM
// routines, and check them both by a full reading and by the raw record fields. Many members are
// plain numbers such as 100, since ordinary sets never look at the records; complement sets walk
// the element list and so need records from element().
class SetTest : public DsTest {
 protected:
  int32_t elm = 0, dm = 0;
  void SetUp() override {
    DsTest::SetUp();
    new_file(20, "t.db");
    new_dir(20, 1, 1 << 22);
    D1BTBD("INIT");
    DMTABD("INIT");
    DSTAB(elm, "ELM", JINIT, "Elements");
    int32_t f = 0, kt = JNONE;
    DSFLD(f, "ELM.NO", JIVAR, kt, JNONE, JNONE, JNONE, " ");
    end_definitions(20, 1);
    dm = field("DM");
  }
  int32_t make_set(const std::string& name, int32_t type) {
    int32_t s = JNOADR;
    DMCREA(s);
    EXPECT_NE(s, JNOADR);
    std::string n = name;
    int32_t nc = static_cast<int32_t>(n.size());
    DSXC(JPUT, dm, s, field("SET.NAM"), n, nc);
    // The sets are all kept under directory 1 with sub-ident 0, which is why read expects
    // directory 1 and the calls below pass 1, 0.
    DMADDT(s, 1, 0, type);
    return s;
  }
  int32_t element() {
    int32_t a = JNOADR, e = 0;
    DSRECN(elm, a, e);
    EXPECT_EQ(e, 0);
    return a;
  }
  int32_t get(int32_t s, const char* key) {
    int32_t v = 0;
    DSXI(JGET, dm, s, field(key), v);
    return v;
  }
  // Writes past the set routines. The tests use it to turn an empty set into a complement, which
  // the routines themselves do only in a union with a set that already holds everything.
  void set_word(int32_t s, const char* key, int32_t v) { DSXI(JPUT, dm, s, field(key), v); }
  std::vector<int32_t> read(int32_t s, int32_t type) {
    DMOPEN(s);
    DMSTRT(s, type);
    std::vector<int32_t> out;
    // The bound makes a reading that never ends fail the test instead of hanging it.
    for (int guard = 0; guard < 100000; ++guard) {
      int32_t d = 0, d2 = 0, t = 0, o = 0;
      DMNEXT(s, d, d2, t, o);
      if (o == JNOADR) break;
      EXPECT_EQ(t, type);
      EXPECT_EQ(d, 1);
      out.push_back(o);
    }
    DMCLOS(s);
    return out;
  }
  std::vector<int32_t> all_elements() {
    std::vector<int32_t> out;
    int32_t a = JNOADR;
    for (DSADAD(elm, JALLNX, a); a != JNOADR; DSADAD(elm, JALLNX, a)) out.push_back(a);
    return out;
  }
};

TEST_F(SetTest, OrdinarySetReadsInAddressOrderOnce) {
  const int32_t s = make_set("ELSET", elm);
  EXPECT_TRUE(read(s, elm).empty());
  EXPECT_EQ(get(s, "DMNTYP"), 1);
  // 100 comes twice but is stored and counted once, so the count below is 3.
  for (int32_t o : {300, 100, 200, 100}) DMADDO(s, 1, 0, elm, o);
  EXPECT_EQ(read(s, elm), (std::vector<int32_t>{100, 200, 300}));
  bool cmpl = true;
  int32_t n = 0;
  DMINFO(s, 1, 0, elm, cmpl, n);
  EXPECT_FALSE(cmpl);
  EXPECT_EQ(n, 3);
  // Another directory does not match; dir -1 matches any.
  DMINFO(s, 2, 0, elm, cmpl, n);
  EXPECT_EQ(n, 0);
  DMREMO(s, -1, 0, elm, 200);
  // 250 is not a member: the removal finds nothing and the count stays as it is.
  DMREMO(s, -1, 0, elm, 250);
  EXPECT_EQ(read(s, elm), (std::vector<int32_t>{100, 300}));
  // Another type gives nothing.
  EXPECT_TRUE(read(s, elm + 1).empty());
  DMREMT(s, -1, 0, elm);
  EXPECT_TRUE(read(s, elm).empty());
  // Emptying the type deletes the object tree as well as clearing the count.
  EXPECT_EQ(get(s, "DMBTRE"), JNOADR);
}

TEST_F(SetTest, ComplementSetReadsTheTableWithoutTheLeftOut) {
  std::vector<int32_t> e;
  for (int i = 0; i < 6; ++i) e.push_back(element());
  const int32_t s = make_set("ALL", elm);
  set_word(s, "DMCMPL", 0);
  bool cmpl = false;
  int32_t n = -1;
  DMINFO(s, 1, 0, elm, cmpl, n);
  EXPECT_TRUE(cmpl);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(read(s, elm), e);
  // Removing from a complement set inserts into its tree, so the count reported below rises to 2
  // while the members fall from six to four.
  DMREMO(s, 1, 0, elm, e[2]);
  DMREMO(s, 1, 0, elm, e[5]);
  DMINFO(s, 1, 0, elm, cmpl, n);
  EXPECT_TRUE(cmpl);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(read(s, elm), (std::vector<int32_t>{e[0], e[1], e[3], e[4]}));
  // Adding a left-out record back takes it out of the tree.
  DMADDO(s, 1, 0, elm, e[5]);
  // The count goes from 2 to 1, as e[2] is now the only record left out.
  EXPECT_EQ(get(s, "DMNARR"), 1);
  EXPECT_EQ(read(s, elm), (std::vector<int32_t>{e[0], e[1], e[3], e[4], e[5]}));
}

TEST_F(SetTest, ComplementReadingWhenTheListIsNotInAddressOrder) {
  std::vector<int32_t> e;
  for (int i = 0; i < 6; ++i) e.push_back(element());
  DSRECD(elm, e[1]);
  const int32_t reused = element();  // takes the freed space: a low address at the list's end
  // A precondition of the test: without reuse of the freed space the list would be in address
  // order and the case would prove nothing.
  ASSERT_LT(reused, e[5]);
  const int32_t s = make_set("ALL", elm);
  set_word(s, "DMCMPL", 0);
  // The left-out tree has the reused record before e[4], but the list comes to it last. Stepping
  // through both side by side would miss one of them, while a lookup for each record finds both.
  DMREMO(s, 1, 0, elm, reused);
  DMREMO(s, 1, 0, elm, e[4]);
  EXPECT_EQ(read(s, elm), (std::vector<int32_t>{e[0], e[2], e[3], e[5]}));
}

struct SortCase {
  const char* name;
  std::vector<int32_t> keys;  // of members 100, 200, ...
  bool ascending;
  std::vector<int32_t> order;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SetSort : public SetTest, public ::testing::WithParamInterface<SortCase> {};

// The user pointer carries the map from object to key. The second key is the same for all objects,
// so the first one decides the order.
void key_of(int32_t, int32_t, int32_t, int32_t object, void* user, std::span<int32_t> keys) {
  const auto& m = *static_cast<const std::map<int32_t, int32_t>*>(user);
  keys[0] = m.at(object);
  keys[1] = 7;
}

TEST_P(SetSort, ReadsInKeyOrder) {
  const SortCase c = GetParam();
  const int32_t s = make_set("SORTED", elm);
  std::map<int32_t, int32_t> keys;
  for (size_t i = 0; i < c.keys.size(); ++i) {
    const int32_t obj = 100 * static_cast<int32_t>(i + 1);
    keys[obj] = c.keys[i];
    DMADDO(s, 1, 0, elm, obj);
  }
  // Sorting an open set uses its own slot and leaves it open, so the close that follows must
  // succeed.
  DMOPEN(s);
  DMSORT(s, 1, 0, elm, 2, c.ascending, 0, key_of, &keys);
  DMCLOS(s);
  EXPECT_EQ(get(s, "DMSTYP"), c.ascending ? 3 : 5);
  EXPECT_EQ(get(s, "DMNKEY"), 2);
  EXPECT_EQ(read(s, elm), c.order);
}

// In the descending cases the keys are stored negated: 2, 2, 1, 2 become -2, -2, -1, -2, which
// puts 300 last and leaves 100, 200, 400 in the order they were inserted. In the extreme case the
// smallest integer becomes the largest and 100 comes last.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetSort,
    ::testing::Values(SortCase{"Ascending", {5, 1, 3}, true, {200, 300, 100}},
                      SortCase{"Descending", {5, 1, 3}, false, {100, 300, 200}},
                      // Members with equal keys are all read, in insertion order.
                      SortCase{"EqualKeys", {2, 2, 1, 2}, true, {300, 100, 200, 400}},
                      SortCase{"EqualKeysDescending", {2, 2, 1, 2}, false, {100, 200, 400, 300}},
                      SortCase{"ExtremeKeys", {INT32_MIN, INT32_MAX, 0}, false, {200, 300, 100}},
                      SortCase{"Empty", {}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetTest, SortTreeFollowsTheOrderAskedAndTheMembers) {
  const int32_t s = make_set("SORTED", elm);
  std::map<int32_t, int32_t> keys = {{100, 5}, {200, 1}, {300, 3}};
  for (const auto& [o, k] : keys) DMADDO(s, 1, 0, elm, o);
  DMSORT(s, 1, 0, elm, 2, true, 0, key_of, &keys);
  EXPECT_EQ(read(s, elm), (std::vector<int32_t>{200, 300, 100}));
  // The root's address serves as the tree's identity: an unchanged value after the next sort shows
  // that nothing was rebuilt.
  const int32_t tree = get(s, "DMSBTR");
  // The same order again keeps the tree; the other order builds a new one.
  DMSORT(s, 1, 0, elm, 2, true, 0, key_of, &keys);
  EXPECT_EQ(get(s, "DMSBTR"), tree);
  DMSORT(s, 1, 0, elm, 2, false, 0, key_of, &keys);
  EXPECT_EQ(read(s, elm), (std::vector<int32_t>{100, 300, 200}));
  DMSORT(s, 1, 0, elm, 1, false, 0, key_of, &keys);
  // Asking for one key instead of two also rebuilds the tree, although the direction is the same.
  EXPECT_EQ(get(s, "DMNKEY"), 1);
  // A change of members drops the sort tree: the reading is by address.
  DMADDO(s, 1, 0, elm, 50);
  EXPECT_EQ(get(s, "DMSBTR"), JNOADR);
  EXPECT_EQ(get(s, "DMSTYP"), 0);
  EXPECT_EQ(read(s, elm), (std::vector<int32_t>{50, 100, 200, 300}));
  // The dropped trees are gone from the table: the object tree is left.
  int32_t nodes = 0;
  // A tree of four members is a single node, so a higher count would mean that one of the dropped
  // sort trees was left behind.
  DSNREC(field("D1BTRE"), nodes);
  EXPECT_EQ(nodes, 1);
}

TEST_F(SetTest, AtMostThreeSetsAreOpen) {
  const int32_t a = make_set("A", elm), b = make_set("B", elm), c = make_set("C", elm), d = make_set("D", elm);
  DMOPEN(-1);
  EXPECT_TRUE(saw("CANNOT OPEN NONE-SET"));
  DMOPEN(a);
  DMOPEN(a);
  EXPECT_TRUE(saw("SET ALREADY OPENED"));
  DMOPEN(b);
  DMOPEN(c);
  // Messages seen so far are forgotten, so that the checks below can be met only by new ones.
  lines.clear();
  DMOPEN(d);
  EXPECT_TRUE(saw("TOO MANY OPENED SETS"));
  int32_t dir = 0, dir2 = 0, type = 0, obj = 0;
  DMNEXT(d, dir, dir2, type, obj);
  EXPECT_TRUE(saw("SET NOT OPEN"));
  EXPECT_EQ(obj, JNOADR);
  // A set that is not open gives type JNOADR, while one that is open but not positioned gives 0,
  // as checked further down.
  EXPECT_EQ(type, JNOADR);
  // An operation on a set that is not open finds no slot and does nothing.
  lines.clear();
  DMADDO(d, 1, 0, elm, 10);
  EXPECT_TRUE(saw("TOO MANY OPEN SETS"));
  // The field is read straight from the record and needs no slot, so it can be checked while all
  // three are taken.
  EXPECT_EQ(get(d, "DMNARR"), 0);
  // An open set that is not positioned reads nothing.
  DMADDO(a, 1, 0, elm, 10);
  DMNEXT(a, dir, dir2, type, obj);
  EXPECT_EQ(obj, JNOADR);
  EXPECT_EQ(type, 0);
  DMCLOS(b);
  lines.clear();
  DMOPEN(d);
  // The shorter text covers both messages, the one from opening and the one from borrowing a slot.
  EXPECT_FALSE(saw("TOO MANY"));
  DMADDO(d, 1, 0, elm, 10);
  EXPECT_EQ(get(d, "DMNARR"), 1);
  DMCLOS(b);
  EXPECT_TRUE(saw("SET NOT OPEN"));
}

TEST_F(SetTest, FindsBySharedNameAndType) {
  // No table has to stand behind this number: finding by name only compares it with the type
  // stored in the set.
  const int32_t t2 = elm + 1;
  const int32_t s1 = make_set("PAIR", elm);
  const int32_t s2 = make_set("PAIR", t2);
  make_set("OTHER", t2);
  int32_t s = 0;
  bool found = false;
  // Two sets share the name, so a match on the name alone is not enough and the search may have to
  // step over the first.
  DMFIND("PAIR", t2, s, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(s, s2);
  // Letter case counts in names.
  DMFIND("pair", t2, s, found);
  EXPECT_FALSE(found);
  DMFIND("PAIR    ", elm, s, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(s, s1);
  // Text beyond the eighth column refuses the name, though its first eight columns match a set.
  DMFIND("PAIR    X", elm, s, found);
  EXPECT_FALSE(found);
  DMFIND("OTHER", elm, s, found);
  EXPECT_FALSE(found);
}

TEST_F(SetTest, SecondTypeStopsTheProgram) {
  const int32_t s = make_set("ONE", elm);
  // The routine does not return in this case, so the stop is caught and its code compared.
  EXPECT_EQ(stop_code([&] { DMADDT(s, 1, 0, elm + 1); }), 1);
  EXPECT_TRUE(saw("DS SET MODULE HANDLES ONLY ONE DATATYPE IN THE SET"));
  EXPECT_TRUE(saw("DMADDT"));
}

TEST_F(SetTest, UnionAndDifference) {
  const int32_t a = make_set("A", elm), b = make_set("B", elm);
  for (int32_t o : {10, 20, 30}) DMADDO(a, 1, 0, elm, o);
  for (int32_t o : {30, 40}) DMADDO(b, 1, 0, elm, o);
  DMUNIO(a, b);
  EXPECT_EQ(read(a, elm), (std::vector<int32_t>{10, 20, 30, 40}));
  EXPECT_EQ(read(b, elm), (std::vector<int32_t>{30, 40}));
  // Takes away 30 and 40, so 30 goes too although it was in the set before the union.
  DMDIFF(a, b);
  EXPECT_EQ(read(a, elm), (std::vector<int32_t>{10, 20}));
  // An open set stays open (and positioned) across both.
  DMOPEN(b);
  DMSTRT(b, elm);
  DMUNIO(a, b);
  DMDIFF(a, b);
  int32_t d = 0, d2 = 0, t = 0, o = 0;
  DMNEXT(b, d, d2, t, o);
  // Both operations read the whole of b with a position of their own. Had they used the open one,
  // the first member would no longer be returned here.
  EXPECT_EQ(o, 30);
  DMCLOS(b);
  DMDIFF(a, a);
  EXPECT_TRUE(read(a, elm).empty());
}

TEST_F(SetTest, UnionAndDifferenceWithAllObjects) {
  std::vector<int32_t> e;
  for (int i = 0; i < 4; ++i) e.push_back(element());
  const int32_t all = make_set("ALL", elm), a = make_set("A", elm);
  set_word(all, "DMCMPL", 0);
  DMADDO(a, 1, 0, elm, e[0]);
  DMUNIO(a, all);
  // The union drops the single stored member and sets the complement mark, so the set holds
  // everything with an empty tree.
  EXPECT_EQ(get(a, "DMCMPL"), 0);
  EXPECT_EQ(get(a, "DMNARR"), 0);
  EXPECT_EQ(read(a, elm), e);
  // All but one, minus {e1}: the complement grows.
  DMREMO(a, 1, 0, elm, e[3]);
  const int32_t b = make_set("B", elm);
  DMADDO(b, 1, 0, elm, e[1]);
  // The left-out records become e[3] and e[1], which leaves e[0] and e[2].
  DMDIFF(a, b);
  EXPECT_EQ(read(a, elm), (std::vector<int32_t>{e[0], e[2]}));
  // Difference with all objects leaves an empty ordinary set.
  DMDIFF(a, all);
  EXPECT_EQ(get(a, "DMCMPL"), -1);
  EXPECT_TRUE(read(a, elm).empty());
  // A set without a type takes the other's type in a union.
  int32_t fresh = JNOADR;
  DMCREA(fresh);
  DMUNIO(fresh, all);
  // The union finds no type in the new set, writes the other's type and directory into it, and
  // then makes it hold everything.
  EXPECT_EQ(get(fresh, "DMTYPS"), elm);
  EXPECT_EQ(read(fresh, elm), e);
}

// A union whose members cannot all be stored (every allocation from the
// tenth on fails, as in a full directory) stops at the first failure
// instead of failing once per member left.
TEST_F(SetTest, AUnionThatCannotBeStoredStopsAtTheFirstFailure) {
  const int32_t a = make_set("A", elm), b = make_set("B", elm);
  // Far more members than the few allocations allowed below can hold, so the union is sure to be
  // cut short.
  for (int32_t i = 1; i <= 3000; ++i) DMADDO(b, 1, 0, elm, i);
  // The counter is a running total, so only the difference over the union means anything.
  const int64_t before = ds_store_failures();
  platform::sys::inject_alloc_failure("DSIDAL", 10, 1000000);
  DMUNIO(a, b);
  platform::sys::clear_alloc_failures();
  EXPECT_GE(ds_store_failures() - before, 1);
  // One member may cost more than one failed store, hence 2. Without the stop the count would grow
  // with the members still to come.
  EXPECT_LE(ds_store_failures() - before, 2);
}

TEST_F(SetTest, ManyMembersAcrossSplitsAndDeletes) {
  const int32_t s = make_set("BIG", elm);
  std::vector<int32_t> want;
  // The multiplication scatters the objects, so they arrive out of order and the tree splits in
  // many places. Both factors are prime and i stays below the modulus, so no object comes twice: i
  // = 12 gives 95028 and i = 13 gives 2944.
  for (int32_t i = 1; i <= 1500; ++i) DMADDO(s, 1, 0, elm, (i * 7919) % 100003);
  for (int32_t i = 1; i <= 1500; ++i) {
    const int32_t o = (i * 7919) % 100003;
    // Every third object goes, 500 of 1500, so 1000 stay in the set.
    if (i % 3 == 0) DMREMO(s, 1, 0, elm, o);
    else want.push_back(o);
  }
  std::sort(want.begin(), want.end());
  EXPECT_EQ(read(s, elm), want);
  EXPECT_EQ(get(s, "DMNARR"), static_cast<int32_t>(want.size()));
}

TEST_F(SetTest, SetsLastInTheDatabaseFile) {
  const int32_t s = make_set("KEEP", elm);
  std::vector<int32_t> want;
  for (int32_t i = 1; i <= 200; ++i) {
    DMADDO(s, 1, 0, elm, 16 * i + 1);
    want.push_back(16 * i + 1);
  }
  save_and_reopen(20, "t.db", 1);
  end_definitions(20, 1);
  // The idents are looked up again by name in the reopened file; the slots are emptied too.
  DMTABD("RESTART");
  D1BTBD("RESTART");
  int32_t found_set = JNOADR;
  bool found = false;
  DMFIND("KEEP", elm, found_set, found);
  ASSERT_TRUE(found);
  // The set's address is the same after the file has been saved and opened again.
  EXPECT_EQ(found_set, s);
  EXPECT_EQ(read(s, elm), want);
}

TEST_F(SetTest, RegistrationRecord) {
  std::string p, d, v, i, r, dt;
  VERSION_15(p, d, v, i, r, dt);
  // The blank after the name belongs to the check: the fields come padded.
  EXPECT_EQ(p.substr(0, 6), "VORSK ");
  EXPECT_EQ(v.substr(0, 7), "1.2-03 ");
  EXPECT_EQ(dt.substr(0, 11), "14-MAY-2014");
  EXPECT_EQ(d.find_first_not_of(' '), std::string::npos);
}

}  // namespace
}  // namespace tabledb
