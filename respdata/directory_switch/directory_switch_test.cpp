#include "respdata/directory_switch/directory_switch.h"

#include <gtest/gtest.h>

#include "tabledb/settings/settings_test_support.h"

namespace respdata {
namespace {

using tabledb::testing_support::DictionaryTest;

class DirSwitchTest : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    int32_t st = 0;
    tabledb::DAINIC("FIL DBS UNIT", 20, " ", st);
    ASSERT_EQ(st, 0);
    other_directory();
  }
};

TEST_F(DirSwitchTest, RemembersSwitchesAndRestores) {
  int32_t saved = 0, st = 0;
  RSGDIR(saved);
  EXPECT_EQ(saved, 2);
  RSSDIR(1, st);
  EXPECT_EQ(st, 0);
  int32_t now = 0;
  RSGDIR(now);
  EXPECT_EQ(now, 1);
  RSSDIR(saved, st);
  RSGDIR(now);
  EXPECT_EQ(now, 2);
}

TEST_F(DirSwitchTest, DirectoryNotOpenPassesTheDatabaseStatus) {
  int32_t st = 0;
  RSSDIR(0, st);
  EXPECT_EQ(st, -67);
  RSSDIR(7, st);
  EXPECT_EQ(st, -67);
  int32_t now = 0;
  RSGDIR(now);
  EXPECT_EQ(now, 2);
}

TEST_F(DictionaryTest, UnitAndDirectoryZeroDoNothing) {
  // No "FIL DBS UNIT" setting: the unit is 0.
  int32_t st = 5, now = 0;
  respdata::RSSDIR(0, st);
  EXPECT_EQ(st, 0);
  respdata::RSGDIR(now);
  EXPECT_EQ(now, 1);
}

TEST_F(DirSwitchTest, StampIsStaleOnFirstUseAndAfterADirectoryChange) {
  DirectoryStamp cache;
  EXPECT_TRUE(refresh_stamp(cache));
  EXPECT_FALSE(refresh_stamp(cache));
  int32_t st = 0;
  RSSDIR(1, st);
  EXPECT_TRUE(refresh_stamp(cache));
  EXPECT_FALSE(refresh_stamp(cache));
}

TEST_F(DirSwitchTest, StampTellsAnotherDatabaseOnTheSameUnitApart) {
  int32_t st = 0;
  RSSDIR(1, st);
  DirectoryStamp cache;
  refresh_stamp(cache);
  int32_t ierr = 0;
  tabledb::DSDBFS(20, 0, ierr);
  ASSERT_EQ(ierr, 0);
  new_file(20, "second.db");
  std::string name = "ANOTHER MODEL";
  int32_t mxtab = 0, mxfld = 0, msdir = 1 << 20;
  tabledb::DSDIRO(20, 1, tabledb::JNEWRW, 0, tabledb::JCOMON, name, mxtab, mxfld, msdir, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_TRUE(refresh_stamp(cache));
}

TEST_F(DirSwitchTest, StampOfAnotherUnitDiffers) {
  DirectoryStamp cache;
  refresh_stamp(cache);
  new_file(21, "third.db");
  new_dir(21, 2, 1 << 20);
  EXPECT_TRUE(refresh_stamp(cache));
  EXPECT_EQ(cache.unit, 21);
}

}  // namespace
}  // namespace respdata
