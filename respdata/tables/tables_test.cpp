/*
 * Defines the whole common directory in a new database file for each test, then checks that the
 * tables and fields can be found by name, that table numbers follow the order of definition and
 * that a row gives back what was stored.
 */
#include "respdata/tables/tables.h"

#include <gtest/gtest.h>

#include <string>

#include "tabledb/settings/settings_test_support.h"

namespace respdata {
namespace {

using tabledb::testing_support::DsTest;

struct Ids {
  int32_t tab = 0, fld = 0, dyn = 0, st = 0;
};

// Only the status tells whether the name exists; the numbers mean nothing when it is not 0.
Ids ids(std::string_view key) {
  Ids r;
  tabledb::DSNMID(key, r.tab, r.fld, r.dyn, r.st);
  return r;
}

class TablesTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    new_file(20, "model.db");
  }
  // Directory 1 in the start-up order: SUP, RIF, LST, the response tables, RES.
  void common_directory() {
    new_dir(20, 1, 1 << 22);
    // Starts away from 0 to prove that RSDSUP sets it.
    int32_t st = -9;
    RSDSUP(st);
    EXPECT_EQ(st, 0);
    FCDRIF(st);
    FCDLST(st);
    RSDTAB(st);
    EXPECT_EQ(st, 0);
    FCDRES(st);
    EXPECT_EQ(st, 0);
    end_definitions(20, 1);
  }
};

TEST_F(TablesTest, CommonDirectoryHoldsEveryTableAndField) {
  common_directory();
  // The status stays 0 even when a definition fails, so the printed output is what reveals an
  // error.
  EXPECT_FALSE(saw("ERROR"));
  for (const char* t : {"SUP", "RIF", "LST", "RES"}) EXPECT_EQ(ids(t).st, 0) << t;
  for (const TableDef& t : response_tables()) {
    const Ids table = ids(t.name);
    ASSERT_EQ(table.st, 0) << t.name;
    for (const FieldDef& f : t.fields) {
      const Ids field = ids(f.key);
      EXPECT_EQ(field.st, 0) << f.key;
      EXPECT_EQ(field.tab, table.tab) << f.key;
    }
  }
  EXPECT_EQ(response_tables().size(), 17u);
  EXPECT_EQ(ids("RES.CPH").st, 0);
  EXPECT_EQ(ids("LST.UTS").st, 0);
  EXPECT_EQ(ids("RIF.DAT").st, 0);
  EXPECT_EQ(ids("SUP.RIF").st, 0);
}

TEST_F(TablesTest, ResponseTablesComeInTheirOrder) {
  common_directory();
  const char* order[] = {"BOD", "LTC", "LTD", "MAC", "MAD", "SPP", "TIC", "TRC", "TRD",
                         "2TC", "2TD", "WAC", "WAD", "FAC", "FAD", "SPD", "SPC"};
  // The response tables are defined straight after LST, so the first of them must have a higher
  // number.
  int32_t last = ids("LST").tab;
  for (const char* t : order) {
    const int32_t id = ids(t).tab;
    EXPECT_GT(id, last) << t;
    last = id;
  }
  EXPECT_GT(ids("RES").tab, last);
}

TEST_F(TablesTest, RowsStoreKeysTextsAndDynamicArrays) {
  common_directory();
  const int32_t trc = ids("TRC").tab, nam = ids("TRC.NAM").fld, dir = ids("TRC.DIR").fld;
  int32_t rec = 0, ierr = 0;
  tabledb::DERECN(trc, rec, ierr);
  ASSERT_EQ(ierr, 0);
  std::string name = "HEAVE   ";
  int32_t nchar = 8;
  tabledb::DSXC(tabledb::JPUT, trc, rec, nam, name, nchar);
  float dirs[3] = {0.f, 0.5f, 1.f};
  int32_t n = 3;
  tabledb::DEDYAR(tabledb::JPUT, trc, rec, dir, 1, n, dirs);
  int32_t ix = 0, found = 0;
  tabledb::DSFNDC(trc, nam, "HEAVE   ", ix, found);
  EXPECT_EQ(found, rec);
  float back[3] = {};
  // The count is passed by reference and may have been changed, so it is set to the capacity of
  // back again before reading.
  n = 3;
  tabledb::DEDYAR(tabledb::JGET, trc, rec, dir, 1, n, back);
  EXPECT_EQ(n, 3);
  EXPECT_FLOAT_EQ(back[2], 1.f);
}

}  // namespace
}  // namespace respdata
