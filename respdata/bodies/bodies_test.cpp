/*
 * Checks the creation of SUP rows, the editing of data-set lists and the splitting of selections
 * against a test database. Rows are added while directory 1 is current, and several tests then
 * call body_directory() to move to directory 2, so that a function which fails to restore the
 * caller's directory is noticed. List and selection rules are covered by case tables whose entries
 * label the failures. Status variables often start at an odd value such as 9, to show that the
 * function sets them.
 */
#include "respdata/bodies/bodies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "respdata/access/access_test_support.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace respdata {
namespace {

// Starts each test with pairing switched off and the body name at "COMMON"; a test that needs
// pairs calls multiple(1).
class BodyTest : public testing_support::ResponseDatabaseTest {
 protected:
  void SetUp() override {
    ResponseDatabaseTest::SetUp();
    int32_t st = 0;
    tabledb::DAINIC("MULTIPLE BODY", 0, " ", st);
    tabledb::DAINTC("BODY NAME", "COMMON", " ", st);
  }
  int32_t tab() { return envfat::table_id("SUP"); }
  int32_t fld(std::string_view f) { return envfat::field_id(f); }
  int32_t rows() {
    int32_t n = 0;
    tabledb::DSNREC(tab(), n);
    return n;
  }
  // Adds a row to the current directory, so it has to be called before body_directory(), because
  // directory 2 has no SUP table.
  void data_set(std::string_view name, int32_t dds) {
    int32_t st = 0;
    RSPSUP(name, -1, -1, "body", -1, dds, "01-JAN-2024", 0, st);
    ASSERT_EQ(st, 0);
  }
  static void multiple(int32_t v) { tabledb::DACHIC("MULTIPLE BODY", v); }
};

TEST_F(BodyTest, DataSetRowHoldsTheEightFields) {
  int32_t st = 9;
  // The numbers differ from each other, so a value stored in the wrong field would show up.
  RSPSUP("HULL", -1, -2, "Hull of the barge", -3, 4, "12-MAR-2024", 5, st);
  EXPECT_EQ(st, 0);
  const int32_t rec = find_named(tab(), fld("SUP.NAM"), "HULL", 16);
  ASSERT_GT(rec, 0);
  EXPECT_EQ(get_text(tab(), rec, fld("SUP.NAM"), 16), "HULL            ");
  EXPECT_EQ(get_int(tab(), rec, fld("SUP.TYP")), -1);
  EXPECT_EQ(get_int(tab(), rec, fld("SUP.IDX")), -2);
  EXPECT_EQ(get_text(tab(), rec, fld("SUP.TXT"), 72), fit("Hull of the barge", 72));
  EXPECT_EQ(get_int(tab(), rec, fld("SUP.HIE")), -3);
  EXPECT_EQ(get_int(tab(), rec, fld("SUP.DDS")), 4);
  EXPECT_EQ(get_text(tab(), rec, fld("SUP.DAT"), 72), fit("12-MAR-2024", 72));
  EXPECT_EQ(get_int(tab(), rec, fld("SUP.RIF")), 5);
  // A second row of the same name is another row.
  RSPSUP("HULL", -1, -1, "again", -1, 6, " ", 0, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(rows(), 2);
}

TEST_F(BodyTest, DataSetRowOutsideADirectoryWithTheTableIsRefused) {
  body_directory();  // directory 2 holds the response tables, not SUP
  int32_t st = 0;
  RSPSUP("HULL", -1, -1, "x", -1, 2, " ", 0, st);
  EXPECT_NE(st, 0);
  int32_t s = 0;
  // Rows are counted in directory 1, where the SUP table is, to show that the refused call left
  // nothing there.
  RSSDIR(1, s);
  EXPECT_EQ(rows(), 0);
}

TEST_F(BodyTest, CommonDataSetIsCreatedOnceInDirectoryOne) {
  body_directory();
  int32_t st = 9;
  create_common_data_set(st);
  EXPECT_EQ(st, 0);
  // The call was made from directory 2 and must end there, although the row goes into directory 1.
  EXPECT_EQ(current_dir(), 2);
  // The second call finds the row and must succeed without adding another, which the count of 1
  // below confirms.
  create_common_data_set(st);
  EXPECT_EQ(st, 0);
  RSSDIR(1, st);
  ASSERT_EQ(rows(), 1);
  const int32_t rec = find_named(tab(), fld("SUP.NAM"), "COMMON", 16);
  ASSERT_GT(rec, 0);
  EXPECT_EQ(get_int(tab(), rec, fld("SUP.TYP")), 0);
  EXPECT_EQ(get_int(tab(), rec, fld("SUP.IDX")), 0);
  EXPECT_EQ(get_text(tab(), rec, fld("SUP.TXT"), 72), fit("Directory 1 for Common Data", 72));
  EXPECT_EQ(get_int(tab(), rec, fld("SUP.HIE")), 0);
  EXPECT_EQ(get_int(tab(), rec, fld("SUP.DDS")), 1);
  EXPECT_EQ(get_int(tab(), rec, fld("SUP.RIF")), 0);
}

TEST(PairCodes, TwoRightJustifiedNumbersAroundAPoint) {
  EXPECT_EQ(pair_code(1, 2), " 1. 2");
  EXPECT_EQ(pair_code(10, 3), "10. 3");
}

// One list before and after RSRMCO. The status is the number of pairs that found no room: three
// names make 3 * 2 = 6 pairs, and with maxnames 4 only "A-B" fits, which leaves 5.
struct CommonCase {
  const char* what;
  std::vector<std::string> in;
  int32_t multiple, maxnames;
  std::vector<std::string> out;
  int32_t status;
};

TEST_F(BodyTest, CommonIsRemovedAndPairsAppended) {
  const CommonCase cases[] = {
      {"one body", {"COMMON", "A"}, 0, 10, {"A"}, 0},
      {"only the first COMMON", {"COMMON", "B", "COMMON"}, 0, 10, {"B", "COMMON"}, 0},
      {"no COMMON, single bodies", {"A", "B"}, 0, 10, {"A", "B"}, 0},
      {"empty list", {}, 1, 10, {}, 0},
      {"three coupled bodies",
       {"A", "COMMON", "B", "C"},
       1,
       10,
       {"A", "B", "C", "A-B", "A-C", "B-A", "B-C", "C-A", "C-B"},
       0},
      {"pairs that do not fit", {"A", "B", "C"}, 1, 4, {"A", "B", "C", "A-B"}, 5},
      {"equal names make no pair", {"A", "A"}, 1, 10, {"A", "A"}, 0},
  };
  for (const CommonCase& c : cases) {
    multiple(c.multiple);
    // The list has ten slots whatever the number of names, because RSRMCO appends within the given
    // span. The width of 17 shows that stored pairs are padded to their slot.
    std::vector<std::string> names(10, std::string(17, ' '));
    for (std::size_t i = 0; i < c.in.size(); ++i) names[i] = fit(c.in[i], 17);
    int32_t n = static_cast<int32_t>(c.in.size()), st = -9;
    RSRMCO(c.maxnames, names, n, st);
    EXPECT_EQ(st, c.status) << c.what;
    ASSERT_EQ(n, static_cast<int32_t>(c.out.size())) << c.what;
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(names[static_cast<std::size_t>(i)], fit(c.out[static_cast<std::size_t>(i)], 17)) << c.what;
  }
}

TEST_F(BodyTest, RemovalKeepsACountWithinTheList) {
  std::vector<std::string> names = {"COMMON", "A"};
  int32_t n = 7, st = 0;  // more than the list holds
  // The count of 7 is first cut to the 2 names present, and removing "COMMON" then leaves 1.
  RSRMCO(10, names, n, st);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(names[0], "A");
}

// One selection with the expected bodies and code. The expected strings are written without
// padding and widened to 16 when compared.
struct SelectionCase {
  const char* selection;
  int32_t status;
  const char* body1;
  const char* body2;
  const char* code;
};

TEST_F(BodyTest, SelectionsSplitIntoBodiesAndTheirCode) {
  // Key order of the data sets without COMMON: BARGE 1, HULL 2, HULL2 3, TUG 4.
  for (const char* n : {"COMMON", "TUG", "HULL", "BARGE", "HULL2"}) data_set(n, 2);
  // The rows are in place by now, so the switch to directory 2 lets each case also check that
  // RSBODN returns there.
  body_directory();
  const SelectionCase cases[] = {
      {"HULL-TUG", 0, "HULL", "TUG", " 2. 4"},
      {"TUG-HULL", 0, "TUG", "HULL", " 4. 2"},
      {"HULL TUG", 0, "HULL", "TUG", " 2. 4"},  // any one separator
      {"BARGE-HULL2", 0, "BARGE", "HULL2", " 1. 3"},
      {"HULL", 0, "HULL", "", "HULL"},
      {"HULL2", 0, "HULL2", "", "HULL2"},  // not HULL followed by "2"
      {"HULL2-HULL", 0, "HULL2", "HULL", " 3. 2"},
      {"  TUG", 0, "TUG", "", "  TUG"},
      {"NOSUCH", -1, "", "", ""},
      {"HULLX", -1, "", "", ""},      // begins with a body name but names none
      {"HULL-NOSUCH", -1, "", "", ""},
      {"COMMON", -1, "", "", ""},
      {"", -1, "", "", ""},
  };
  for (const SelectionCase& c : cases) {
    // Filling the outputs with question marks shows that each is overwritten over its whole width,
    // also when the selection is refused and they must come back blank.
    std::string code(16, '?'), b1(16, '?'), b2(16, '?');
    int32_t st = 9;
    RSBODN(c.selection, code, b1, b2, st);
    EXPECT_EQ(st, c.status) << c.selection;
    EXPECT_EQ(b1, fit(c.body1, 16)) << c.selection;
    EXPECT_EQ(b2, fit(c.body2, 16)) << c.selection;
    EXPECT_EQ(code, fit(c.code, 16)) << c.selection;
    EXPECT_EQ(current_dir(), 2) << c.selection;
  }
}

// No "COMMON" is stored here, so the ten rows looked at are all bodies: B09 is the tenth and is
// found, B10 the eleventh and is not.
TEST_F(BodyTest, OnlyTheFirstTenDataSetsAreLookedAt) {
  for (const char* n : {"B00", "B01", "B02", "B03", "B04", "B05", "B06", "B07", "B08", "B09", "B10"}) data_set(n, 2);
  // The strings start empty, so the outputs take the default width of 16.
  std::string code, b1, b2;
  int32_t st = 0;
  RSBODN("B09", code, b1, b2, st);
  EXPECT_EQ(st, 0);
  RSBODN("B10", code, b1, b2, st);
  EXPECT_EQ(st, -1);
  RSBODN("B00-B09", code, b1, b2, st);
  // Position 10 fills both characters after the point, where a one-digit position would have a
  // blank.
  EXPECT_EQ(code, fit(" 1.10", 16));
}

}  // namespace
}  // namespace respdata
