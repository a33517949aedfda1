#pragma once
// A new model database made in a scratch folder in the start-up order:
// directory 1 with the dictionary, data-set, results-file, response and
// environment tables, then the library's settings, SN curves and diagrams.

#include <string>
#include <vector>

#include "envfat/frame/frame.h"
#include "envfat/library/sncurves.h"
#include "envfat/tables/tables.h"
#include "respdata/tables/tables.h"
#include "tabledb/settings/settings_test_support.h"

namespace envfat::testing_support {

class NewDatabaseTest : public tabledb::testing_support::DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    new_file(20, "model.db");
    new_dir(20, 1, 1 << 23, 80, 500);
    int32_t st = 0;
    tabledb::DADADM(st);
    tabledb::DADCTB(st);
    define_common_tables();
    end_definitions(20, 1);
    int32_t one = 1;
    tabledb::DASDIR("INSTALL", one);
    tabledb::DAINIC("FIL DBS UNIT", 20, " ", st);
    if (stock) stock_database();
  }
  bool stock = true;

  static void define_common_tables() {
    int32_t st = 0;
    respdata::RSDSUP(st);
    respdata::FCDRIF(st);
    respdata::FCDLST(st);
    respdata::RSDTAB(st);
    respdata::FCDRES(st);
    EFDFUN(st);
    EFDFWD(st);
    EFDSNC(st);
    EFDWST(st);
    define_directional_spectrum_tables(st);
    define_deterministic_direction_table(st);
  }
  // The default-settings step of a new database; every status tested.
  void stock_database() {
    int32_t st = -9;
    EFDEFS(st);
    ASSERT_EQ(st, 0);
    EFLSNA(st);
    ASSERT_EQ(st, 0);
    EFLSNB(st);
    ASSERT_EQ(st, 0);
    EFLSNC(st);
    ASSERT_EQ(st, 0);
    EFLSND(st);
    ASSERT_EQ(st, 0);
    EFLWST(st);
    ASSERT_EQ(st, 0);
  }
};

}  // namespace envfat::testing_support
