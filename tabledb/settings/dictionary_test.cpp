// The settings dictionary: value and array settings, their keys, missing
// settings, pattern deletes and the existence test.

#include <string>
#include <vector>

#include "tabledb/settings/settings_test_support.h"

namespace tabledb {
namespace {

using testing_support::DictionaryTest;
using testing_support::field;

// Exercises the settings calls against a model database that the fixture builds anew for each
// test. Settings are installed, changed and read back through the public calls, while reset_flag
// and DSNREC look at the tables themselves to see what a call really stored. Since reset_flag and
// the counts make no switch of directory, they are used where the dictionary directory is still
// the current one. Two derived fixtures vary the start: one stores an array of ten elements, the
// other leaves the dictionary directory uninstalled.
int32_t reset_flag(const char* table, const std::string& key) {
  const std::string t = table;
  int32_t ix = 0, rec = JNOADR, res = -9;
  std::string k = key;
  // The search takes the key as it is stored: blank-padded to 16 characters and, as nothing here
  // folds the case, given in upper case by the caller.
  k.resize(16, ' ');
  DSFNDC(field(t), field(t + ".KEY"), k, ix, rec);
  // A missing record gives -9, which cannot be mistaken for a flag of 0 or 1.
  if (rec == JNOADR) return -9;
  DSXI(JGET, field(t), rec, field(t + ".RES"), res);
  return res;
}

TEST_F(DictionaryTest, ValuesOfEachKindByKey) {
  int32_t st = 0;
  DAINIC("disp colour", 1, " ", st);
  EXPECT_EQ(st, 0);
  DAINRC("DRAW EYE X", 0.6f, "KEEP", st);
  DAINDC("GRA X MIN", 0.25, "RESET", st);
  DAINTC("SYSTEM NAME", "ORVEL", " ", st);
  // The same key in another table is another setting.
  DAINRC("GRA X MIN", 0.5f, " ", st);
  int32_t i = 0;
  float r = 0;
  double d = 0;
  // The size of the string before the call sets the width of the result: 10 characters here, so
  // ORVEL comes back with five blanks. The question marks would show any place left unwritten.
  std::string c(10, '?');
  EXPECT_TRUE(DAGEIC("DISP COLOUR", i));
  EXPECT_EQ(i, 1);
  EXPECT_TRUE(DAGERC("draw eye x", r));
  EXPECT_FLOAT_EQ(r, 0.6f);
  EXPECT_TRUE(DAGEDC("GRA X MIN", d));
  EXPECT_DOUBLE_EQ(d, 0.25);
  EXPECT_TRUE(DAGERC("GRA X MIN", r));
  EXPECT_FLOAT_EQ(r, 0.5f);
  EXPECT_TRUE(DAGETC("System Name", c));
  EXPECT_EQ(c, "ORVEL     ");
  std::string wide(100, '?');
  EXPECT_TRUE(DAGETC("SYSTEM NAME", wide));
  EXPECT_EQ(wide, "ORVEL" + std::string(95, ' '));
  EXPECT_EQ(reset_flag("DIC", "DISP COLOUR"), 0);
  EXPECT_EQ(reset_flag("DDC", "GRA X MIN"), 1);
  EXPECT_TRUE(DACHIC("Disp Colour", 0));
  // A text setting holds 80 characters, so ten of these 90 are lost; the read into 100 characters
  // below gives 80 x and 20 blanks.
  EXPECT_TRUE(DACHTC("SYSTEM NAME", std::string(90, 'x')));
  EXPECT_TRUE(DAGEIC("DISP COLOUR", i));
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(DAGETC("SYSTEM NAME", wide));
  EXPECT_EQ(wide, std::string(80, 'x') + std::string(20, ' '));
}

// Settings changed after a mark go back to their values at the mark, each
// kind, a key changed twice to its first value; after a new mark the
// changes stand, and a restore with nothing changed changes nothing.
TEST_F(DictionaryTest, ChangesSinceAMarkAreGivenBack) {
  int32_t st = 0;
  DAINIC("RUN COUNT", 3, " ", st);
  DAINRC("SCF", 1.5f, " ", st);
  DAINDC("LIFE", 20.0, " ", st);
  DAINTC("COORD REF SYSTEM", "CURRENT-SUPERELEMENT", " ", st);
  settings_mark();
  EXPECT_TRUE(DACHIC("RUN COUNT", 4));
  EXPECT_TRUE(DACHRC("SCF", 2.0f));
  EXPECT_TRUE(DACHDC("LIFE", 40.0));
  EXPECT_TRUE(DACHTC("Coord Ref System", "HIGHEST-SUPERELEMENT"));
  // The second change, under another spelling of the key, must not replace the value kept by the
  // first; otherwise the restore would give HIGHEST-SUPERELEMENT.
  EXPECT_TRUE(DACHTC("COORD REF SYSTEM", "SOMEWHERE"));
  settings_restore_to_mark();
  int32_t i = 0;
  float r = 0;
  double d = 0;
  std::string c(20, '?');
  // Captures by reference, so each call reads the settings afresh into i, r, d and c, and the
  // expectations after it compare current values.
  auto values = [&] {
    EXPECT_TRUE(DAGEIC("RUN COUNT", i));
    EXPECT_TRUE(DAGERC("SCF", r));
    EXPECT_TRUE(DAGEDC("LIFE", d));
    EXPECT_TRUE(DAGETC("COORD REF SYSTEM", c));
  };
  values();
  EXPECT_EQ(i, 3);
  EXPECT_FLOAT_EQ(r, 1.5f);
  EXPECT_DOUBLE_EQ(d, 20.0);
  EXPECT_EQ(c, "CURRENT-SUPERELEMENT");
  EXPECT_TRUE(DACHTC("COORD REF SYSTEM", "HIGHEST-SUPERELEMENT"));
  // This mark drops the record of the change just made; without it the restore would bring back
  // CURRENT-SUPERELEMENT.
  settings_mark();
  settings_restore_to_mark();
  values();
  EXPECT_EQ(c, "HIGHEST-SUPERELEMENT");
  EXPECT_EQ(i, 3);
}

TEST_F(DictionaryTest, KeysAreCutToTheirWidth) {
  int32_t st = 0;
  DAINIC("ABCDEFGHIJKLMNOP-one", 1, " ", st);
  // Both keys share their first 16 characters, so this finds the setting made above and leaves its
  // value at 1.
  DAINIC("ABCDEFGHIJKLMNOP-two", 2, " ", st);
  int32_t v = 0;
  EXPECT_TRUE(DAGEIC("abcdefghijklmnop", v));
  EXPECT_EQ(v, 1);
  const std::vector<int32_t> a = {1, 2};
  DACHIA("ABCDEFGHIJKLMNOPQRSTUVWX-1", 2, a, 1, st);
  // The 24-character cut makes this the same array, and first = 0 appends: two elements and two
  // more give the four counted below.
  DACHIA("ABCDEFGHIJKLMNOPQRSTUVWX-2", 2, a, 0, st);
  std::vector<int32_t> got(8);
  int32_t n = 0;
  DAGEIA("ABCDEFGHIJKLMNOPQRSTUVWX", 8, 1, n, got, st);
  EXPECT_EQ(n, 4);
}

TEST_F(DictionaryTest, InstallingAnExistingKeyChangesNothing) {
  int32_t st = 0;
  DAINIC("PRINT DESTIN", 1, " ", st);
  // Moves the value away from the installed 1, so that the expected 3 shows the second install
  // neither wrote its own 2 nor brought back the first value.
  ASSERT_TRUE(DACHIC("PRINT DESTIN", 3));
  DAINIC("PRINT DESTIN", 2, "RESET", st);
  EXPECT_EQ(st, 0);
  int32_t v = 0;
  EXPECT_TRUE(DAGEIC("PRINT DESTIN", v));
  EXPECT_EQ(v, 3);
  EXPECT_EQ(reset_flag("DIC", "PRINT DESTIN"), 0);
  int32_t n = 0;
  DSNREC(field("DIC"), n);
  EXPECT_EQ(n, 1);
}

struct MissingCase {
  const char* name;
  int which;  // 0..3 get I R D T, 4..7 change I R D T
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MissingCase; a failure then shows the case's name instead of its raw bytes.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class DictionaryMissing : public DictionaryTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(DictionaryMissing, TellsTheCallerAndLeavesItsVariable) {
  const MissingCase c = GetParam();
  // None of the start values is a zero or a blank, so a call that stored a default for a missing
  // key would be noticed.
  int32_t i = 42;
  float r = 4.5f;
  double d = 8.25;
  std::string t = "keep";
  bool found = true;
  switch (c.which) {
    case 0: found = DAGEIC("No Such", i); break;
    case 1: found = DAGERC("No Such", r); break;
    case 2: found = DAGEDC("No Such", d); break;
    case 3: found = DAGETC("No Such", t); break;
    case 4: found = DACHIC("No Such", 7); break;
    case 5: found = DACHRC("No Such", 1.5f); break;
    case 6: found = DACHDC("No Such", 2.5); break;
    default: found = DACHTC("No Such", "new text"); break;
  }
  EXPECT_FALSE(found);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(r, 4.5f);
  EXPECT_EQ(d, 8.25);
  EXPECT_EQ(t, "keep");
  for (const std::string& l : c.lines) EXPECT_TRUE(saw(l)) << l;
  int32_t n = 0;
  // Counts the integer table only: for case 4 it shows that changing a missing setting does not
  // create it.
  DSNREC(field("DIC"), n);
  EXPECT_EQ(n, 0);
}

// The names become part of the test names, so they must be unique and free of blanks. The expected
// lines carry the key as the caller typed it, not in upper case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryMissing,
    ::testing::Values(
        MissingCase{"GetInteger", 0, {"DAGEIC: Attempt to get a non-existing Integer Value", "DAGEIC: Key: No Such"}},
        MissingCase{"GetReal", 1, {"DAGERC: Attempt to get a non-existing Real Value", "DAGERC: Key: No Such"}},
        MissingCase{"GetDouble", 2,
                    {"DAGEDC: Attempt to get a non-existing Double prec. Value", "DAGEDC: Key: No Such"}},
        MissingCase{"GetText", 3, {"DAGETC: Attempt to get a non-existing Text Value", "DAGETC: Key: No Such"}},
        MissingCase{"ChangeInteger", 4,
                    {"DACHIC: Attempt to change a non-existing Integer Value", "DACHIC: Key: No Such", "Value:",
                     "7"}},
        MissingCase{"ChangeReal", 5, {"DACHRC: Attempt to change a non-existing Real Value", "DACHRC: Key: No Such"}},
        MissingCase{"ChangeDouble", 6,
                    {"DACHDC: Attempt to change a non-existing Double prec. Value", "DACHDC: Key: No Such"}},
        MissingCase{"ChangeText", 7,
                    {"DACHTC: Attempt to change a non-existing Text Value", "DACHTC: Key: No Such",
                     "DACHTC: Value: new text"}}),
    [](const auto& info) { return std::string(info.param.name); });

class DictionaryArrays : public DictionaryTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the array needs the database and its tables.
    DictionaryTest::SetUp();
    std::vector<float> ten;
    for (int i = 1; i <= 10; ++i) ten.push_back(static_cast<float>(i));
    int32_t st = 0;
    DACHRA("LINE VALUES", 10, ten, 1, st);
    ASSERT_EQ(st, 0);
  }
  // Asks for all elements (n = 0) and trims the result to the count fetched. The capacity of 20
  // covers the longest array made here, 15 elements; a longer one would be cut, and the status is
  // not looked at.
  std::vector<float> all() {
    std::vector<float> v(20);
    int32_t n = 0, st = 0;
    DAGERA("LINE VALUES", 20, 1, n, v, st);
    v.resize(static_cast<size_t>(n));
    return v;
  }
};

TEST_F(DictionaryArrays, PartialGets) {
  struct Case {
    int32_t first, count, capacity;
    int32_t want_count, want_status;
    // In the first case elements 4 to 10 are seven, five fit, and the status tells of the two left
    // over. Asking for more than remain is no error: five from element 10 give one with status 0.
    // With capacity 0 nothing is fetched and all ten count as not fitting.
    float want_first;
  } cases[] = {{4, 0, 5, 5, 2, 4}, {4, 3, 5, 3, 0, 4}, {11, 0, 5, 0, 0, 0}, {0, 2, 5, 2, 0, 1},
               {10, 5, 5, 1, 0, 10}, {1, 0, 0, 0, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "/" << c.count << "/" << c.capacity);
    // The fill of -1 is not among the stored values 1 to 10, so the element just past the fetched
    // ones shows whether the call wrote too far.
    std::vector<float> v(5, -1);
    int32_t n = c.count, st = 0;
    DAGERA("LINE VALUES", c.capacity, c.first, n, v, st);
    EXPECT_EQ(n, c.want_count);
    EXPECT_EQ(st, c.want_status);
    if (n > 0) {
      EXPECT_EQ(v[0], c.want_first);
    }
    if (n > 0 && n < 5) {
      EXPECT_EQ(v[static_cast<size_t>(n)], -1);
    }
  }
  std::vector<float> v(5);
  int32_t n = 3, st = 0;
  DAGERA("NO ARRAY", 5, 1, n, v, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(n, 0);
}

TEST_F(DictionaryArrays, PutsOverwriteAndAppendWithoutGaps) {
  int32_t st = 0;
  const std::vector<float> five = {91, 92, 93, 94, 95};
  // Elements 9 and 10 are overwritten and 11 to 13 added, which makes 13; element 8 keeps its
  // value.
  DACHRA("LINE VALUES", 5, five, 9, st);
  EXPECT_EQ(st, 0);
  std::vector<float> v = all();
  ASSERT_EQ(v.size(), 13u);
  EXPECT_EQ(v[7], 8);
  EXPECT_EQ(v[8], 91);
  EXPECT_EQ(v[12], 95);
  DACHRA("LINE VALUES", 1, five, 0, st);
  // Starting at 99 in an array of 14 appends element 15 rather than leaving a gap; the line before
  // did the same with 0.
  DACHRA("LINE VALUES", 1, five, 99, st);
  v = all();
  ASSERT_EQ(v.size(), 15u);
  EXPECT_EQ(v[14], 91);
  DACHRA("LINE VALUES", 2, std::vector<float>{7, 7}, 2, st);
  v = all();
  EXPECT_EQ(v[1], 7);
  EXPECT_EQ(v[3], 4);
  EXPECT_EQ(v.size(), 15u);
  // A new array cannot start after element 1; the caller is told.
  DACHRA("NEW ONE", 2, five, 3, st);
  EXPECT_EQ(st, kErrArrayNotStored);
}

TEST_F(DictionaryTest, TextAndIntegerArrays) {
  int32_t st = 0;
  const std::vector<std::string> names = {"ALPHA", "BETA", "GAMMA-LONG-NAME"};
  // Stored with an element length of 8, the third name keeps only GAMMA-LO; read back with length
  // 10 it gains two blanks.
  DACHTA("Names", 3, names, 8, 1, st);
  ASSERT_EQ(st, 0);
  std::vector<std::string> got(4, std::string(10, '?'));
  int32_t n = 0;
  DAGETA("NAMES", 4, 2, n, got, 10, st);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(got[0], "BETA      ");
  EXPECT_EQ(got[1], "GAMMA-LO  ");
  EXPECT_EQ(got[2], std::string(10, '?'));
  const std::vector<int32_t> ints = {-1, -1, -1};
  DACHIA("GRA LIN L-TY", 3, ints, 1, st);
  DACHIA("GRA LIN L-TY", 1, std::vector<int32_t>{4}, 2, st);
  std::vector<int32_t> iv(3);
  // The count is input as well as output: the 2 left by the text fetch would limit this one to two
  // elements.
  n = 0;
  DAGEIA("gra lin l-ty", 3, 1, n, iv, st);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(iv, (std::vector<int32_t>{-1, 4, -1}));
}

TEST_F(DictionaryTest, PatternDeletes) {
  int32_t st = 0;
  const std::vector<int32_t> one = {1};
  std::vector<std::string> keys;
  for (int i = 0; i < 25; ++i) keys.push_back("DISPLAY ID " + std::to_string(100 + i));
  keys.push_back("DISPLAY IDX");
  keys.push_back("DISPLAY I");
  keys.push_back("OTHER KEY");
  keys.push_back("ZZZ LAST");
  for (const std::string& k : keys) DACHIA(k, 1, one, 1, st);
  const auto count = [] {
    int32_t n = 0;
    DSNREC(field("DIA"), n);
    return n;
  };
  ASSERT_EQ(count(), 29);
  DADEIA("display id *");
  EXPECT_EQ(count(), 4);
  EXPECT_TRUE(DAEXIS("IA", "DISPLAY IDX"));
  EXPECT_TRUE(DAEXIS("IA", "DISPLAY I"));
  // A pattern that begins with a wildcard walks the whole table.
  DADEIA("*KEY");
  EXPECT_FALSE(DAEXIS("IA", "OTHER KEY"));
  // Nine single-character wildcards fit the nine characters of DISPLAY I; DISPLAY IDX, with
  // eleven, is the one record left at the end.
  DADEIA("&&&&&&&&&");
  EXPECT_FALSE(DAEXIS("IA", "DISPLAY I"));
  // An exact name; the last key in key order goes as well.
  DADEIA("ZZZ LAST");
  EXPECT_FALSE(DAEXIS("IA", "ZZZ LAST"));
  EXPECT_EQ(count(), 1);
  // Text and real arrays are deleted from their own tables only.
  DACHRA("ZZZ LAST", 1, std::vector<float>{1}, 1, st);
  DADETA("ZZZ*");
  EXPECT_TRUE(DAEXIS("RA", "ZZZ LAST"));
  DADERA("ZZZ*");
  EXPECT_FALSE(DAEXIS("RA", "ZZZ LAST"));
}

TEST_F(DictionaryTest, ExistenceByType) {
  int32_t st = 0;
  DAINIC("GRA X TITLE", 1, " ", st);
  // A blank text is still a setting: existence depends on the record, not on its value.
  DAINTC("GRA X TITLE", " ", " ", st);
  struct Case {
    const char* type;
    const char* key;
    bool want;
  } cases[] = {{"IC", "GRA X TITLE", true}, {"TC", "gra x title", true}, {"RC", "GRA X TITLE", false},
               {"ic", "GRA X TITLE", false}, {"IA", "GRA X TITLE", false}, {"XX", "GRA X TITLE", false},
               {"DA", "ANY", false}};
  for (const Case& c : cases) EXPECT_EQ(DAEXIS(c.type, c.key), c.want) << c.type << " " << c.key;
}

TEST_F(DictionaryTest, FoundFromAnotherDirectoryAndBackAgain) {
  other_directory();
  const auto here = current();
  // Unless directory 2 is current here, the comparisons with the starting directory below would
  // prove little.
  ASSERT_EQ(here.second, 2);
  int32_t st = 0;
  DAINIC("FIL JNL UNIT", 9, " ", st);
  int32_t v = 0;
  EXPECT_TRUE(DAGEIC("FIL JNL UNIT", v));
  // A lookup that fails must switch back too, and it leaves v at the 9 read before.
  EXPECT_FALSE(DAGEIC("NOT THERE", v));
  EXPECT_EQ(current(), here);
  std::vector<int32_t> a(2);
  int32_t n = 0;
  DAGEIA("NOT THERE", 2, 1, n, a, st);
  EXPECT_EQ(current(), here);
  EXPECT_EQ(v, 9);
}

class DictionaryNotInstalled : public DictionaryTest {
 protected:
  void SetUp() override {
    // Must be cleared before the base set-up runs, since that is where the flag is read.
    install_directory = false;
    DictionaryTest::SetUp();
  }
};

TEST_F(DictionaryNotInstalled, OperationsFailWithAStatus) {
  int32_t st = 0;
  DAINIC("KEY", 1, " ", st);
  EXPECT_EQ(st, kErrNoDictionary);
  int32_t v = 5;
  EXPECT_FALSE(DAGEIC("KEY", v));
  EXPECT_EQ(v, 5);
  EXPECT_FALSE(DAEXIS("IC", "KEY"));
  DACHIA("ARR", 1, std::vector<int32_t>{1}, 1, st);
  EXPECT_EQ(st, kErrNoDictionary);
  int32_t n = 0;
  // The tables exist even though no dictionary directory is installed, so the count of 0 shows
  // that the refused install stored nothing.
  DSNREC(field("DIC"), n);
  EXPECT_EQ(n, 0);
}

TEST_F(DictionaryTest, RegistrationRecord) {
  std::string p, d, v, i, r, dt;
  VERSION_6(p, d, v, i, r, dt);
  // Only the start of each field is compared; the blank at the end of the expected text makes sure
  // the word stops there.
  EXPECT_EQ(p.substr(0, 6), "MORVA ");
  EXPECT_EQ(d.substr(0, 21), "DS Auxiliary library ");
  EXPECT_EQ(v.substr(0, 7), "1.5-05 ");
  EXPECT_EQ(dt.substr(0, 11), "14-MAY-2014");
}

}  // namespace
}  // namespace tabledb
