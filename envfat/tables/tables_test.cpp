/*
 * Checks the installed settings and the table definitions against databases built by the
 * NewDatabaseTest fixture. The settings tests read values that the fixture's new database must
 * already hold, while the last test creates two further directories and compares the ids their
 * tables receive.
 */
#include "envfat/tables/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "envfat/library/newdb_test_support.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"

namespace envfat {
namespace {

using testing_support::NewDatabaseTest;

TEST_F(NewDatabaseTest, SettingsHoldTheirDefaults) {
  struct IntCase {
    const char* key;
    int32_t value;
  };
  for (IntCase c : {IntCase{"ABSCISSA AXIS", 1}, IntCase{"ORDINATE VALUES", 1}, IntCase{"RAINFLOW OPTION", 0},
                    IntCase{"RAINFLOW NOF STEPS", 14}, IntCase{"RAINFLOW SEED", 123456},
                    IntCase{"TIME HISTORY LOAD CASES", 0}}) {
    // Starts at -1, which is none of the expected values, so a read that leaves the variable
    // untouched cannot pass, not even for the settings whose default is 0.
    int32_t v = -1;
    EXPECT_TRUE(tabledb::DAGEIC(c.key, v)) << c.key;
    EXPECT_EQ(v, c.value) << c.key;
  }
  struct RealCase {
    const char* key;
    float value;
  };
  for (RealCase c : {RealCase{"RAINFLOW TIME STEPS", 0.2f}, RealCase{"GRAVITY", 9.81f}, RealCase{"WATER DENSITY", 1025.f},
                     RealCase{"TOLERANCE HS", 0.01f}, RealCase{"TOLERANCE TZ", 0.01f}, RealCase{"TOLERANCE FR", 0.001f},
                     RealCase{"TOLER DIR DEG", 0.005f}, RealCase{"TOLER FROUDE", 0.0005f},
                     RealCase{"DISPLAY ID Space", 1.f}}) {
    float v = -1.f;
    EXPECT_TRUE(tabledb::DAGERC(c.key, v)) << c.key;
    EXPECT_FLOAT_EQ(v, c.value) << c.key;
  }
  std::string society(80, ' '), group(80, ' ');
  tabledb::DAGETC("SN CURVE SOCIETY", society);
  tabledb::DAGETC("SN CURVE GROUP", group);
  // The blank after the name is part of the comparison, so a longer text that merely begins with
  // QVT would fail.
  EXPECT_EQ(society.substr(0, 4), "QVT ");
  EXPECT_EQ(group.substr(0, 6), "Older ");
}

// Writes 20 through the longer key and reads it back through the shorter one, which shows that
// they share one stored value. Running EFDEFS again must then report 0 and leave the 20 in place
// instead of restoring 14.
TEST_F(NewDatabaseTest, TheTwoRainflowStepKeysNameOneSetting) {
  int32_t steps = 0, time_steps = 0;
  tabledb::DAGEIC(kRainflowSteps, steps);
  tabledb::DAGEIC(kRainflowStepsTime, time_steps);
  EXPECT_EQ(steps, 14);
  EXPECT_EQ(time_steps, 14);
  ASSERT_TRUE(tabledb::DACHIC(kRainflowStepsTime, 20));
  tabledb::DAGEIC(kRainflowSteps, steps);
  EXPECT_EQ(steps, 20);
  int32_t st = 0;
  EFDEFS(st);
  EXPECT_EQ(st, 0);
  tabledb::DAGEIC(kRainflowSteps, steps);
  EXPECT_EQ(steps, 20);
}

// Defines the same tables in the same order in directories 2 and 3, collects the table and field
// ids as one flat list per directory, and requires the lists to match element by element.
TEST_F(NewDatabaseTest, BodyDirectoriesHoldTheResponseTablesWithIdenticalIds) {
  std::vector<std::vector<int32_t>> ids;
  for (int32_t d : {2, 3}) {
    new_dir(20, d, 1 << 21, 40, 300);
    int32_t st = 0;
    respdata::RSDTAB(st);
    EFDFUN(st);
    end_definitions(20, d);
    std::vector<int32_t> these;
    for (const respdata::TableDef& t : respdata::response_tables()) {
      int32_t tab = 0, f = 0, dy = 0;
      tabledb::DSNMID(t.name, tab, f, dy, st);
      EXPECT_EQ(st, 0) << t.name;
      these.push_back(tab);
      for (const respdata::FieldDef& fd : t.fields) {
        tabledb::DSNMID(fd.key, tab, f, dy, st);
        EXPECT_EQ(st, 0) << fd.key;
        these.push_back(f);
      }
    }
    for (const char* k : {"FUN", "FUN.NAM", "FUN.AMP"}) {
      int32_t tab = 0, f = 0, dy = 0;
      tabledb::DSNMID(k, tab, f, dy, st);
      EXPECT_EQ(st, 0);
      // Takes the field id when the lookup gave one, otherwise the table id, which covers the
      // plain table name "FUN".
      these.push_back(f > 0 ? f : tab);
    }
    ids.push_back(these);
  }
  // Compared first so that a missing id shows up as a length difference.
  EXPECT_EQ(ids[0].size(), ids[1].size());
  EXPECT_EQ(ids[0], ids[1]);
}

}  // namespace
}  // namespace envfat
