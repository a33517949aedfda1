#include "respdata/directory_switch/directory_switch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// The read counts that a sequence of switches adds to the tables of every
// open directory (the settings count in the dictionary directory).
std::vector<tabledb::DirectoryCountsAdded> counts_of(const std::vector<int32_t>& switches) {
  const std::vector<tabledb::OpenDirectoryCounts> before = tabledb::ds_open_read_counts();
  int32_t st = 0;
  for (int32_t d : switches) {
    RSSDIR(d, st);
    EXPECT_EQ(st, 0) << d;
  }
  return tabledb::ds_open_read_counts_since(before);
}

// Switches made while a run keeps the unit leave the same read counts as
// those that look the setting up each time, from whichever directory they
// start (the dictionary's own or another).
TEST_F(DirSwitchTest, SwitchesWithTheUnitKeptCountAsTheirLookups) {
  const std::vector<std::vector<int32_t>> sequences = {
      {1, 2, 1, 2, 1, 2}, {1, 1, 1}, {2, 2, 1, 1, 2}, {1, 2, 2, 2, 2, 1, 1, 2}};
  for (const auto& seq : sequences) {
    int32_t st = 0;
    RSSDIR(2, st);
    const auto looked = counts_of(seq);
    ASSERT_FALSE(looked.empty());  // the lookups count
    RSSDIR(2, st);
    const auto first = [&] {
      const DatabaseUnitKeptForRun kept;
      return counts_of(seq);
    }();
    EXPECT_EQ(first, looked) << seq.size();
    // A second run from the same state counts alike.
    RSSDIR(2, st);
    const DatabaseUnitKeptForRun kept;
    EXPECT_EQ(counts_of(seq), looked) << seq.size();
  }
}

// What a kept unit must see: a change of the setting and a directory closed
// or opened, within the run and between runs.
TEST_F(DirSwitchTest, AKeptUnitSeesTheSettingAndTheDirectoriesChange) {
  int32_t st = 0;
  {
    const DatabaseUnitKeptForRun kept;
    RSSDIR(1, st);
    RSSDIR(2, st);
    ASSERT_EQ(st, 0);
    ASSERT_TRUE(tabledb::DACHIC("FIL DBS UNIT", 21));
    lines.clear();
    RSSDIR(1, st);  // no directory is open on unit 21
    EXPECT_EQ(st, -67);
    EXPECT_FALSE(lines.empty());
    ASSERT_TRUE(tabledb::DACHIC("FIL DBS UNIT", 20));
    RSSDIR(1, st);
    EXPECT_EQ(st, 0);
    RSSDIR(2, st);
    EXPECT_EQ(st, 0);
    // Directory 2 closed, then directory 3 opened.
    int32_t ierr = 0;
    RSSDIR(1, st);
    tabledb::DSDIRS(20, 2, 1, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_FALSE(tabledb::directory_is_open(20, 2));
    RSSDIR(1, st);
    lines.clear();
    RSSDIR(2, st);
    EXPECT_EQ(st, -67);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("DIRECTORY is NOT OPEN") != std::string::npos; }))
        << ::testing::PrintToString(lines);
    new_dir(20, 3, 1 << 20);
    end_definitions(20, 3);
    RSSDIR(1, st);
    EXPECT_EQ(st, 0);
    RSSDIR(3, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(current(), std::make_pair(20, 3));
  }
  // Between runs: the next run looks the changed setting up.
  {
    const DatabaseUnitKeptForRun kept;
    RSSDIR(1, st);
    EXPECT_EQ(st, 0);
  }
  ASSERT_TRUE(tabledb::DACHIC("FIL DBS UNIT", 21));
  {
    const DatabaseUnitKeptForRun kept;
    RSSDIR(3, st);
    EXPECT_EQ(st, -67);
  }
}

}  // namespace
}  // namespace respdata
