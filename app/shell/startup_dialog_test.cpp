// The start-up dialog's callback: new and old model databases, the
// application's settings, the session record, failures.

#include "app/shell/startup_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shell/default_settings.h"
#include "app/shell/tabledb_windup.h"
#include "app/shell/windup.h"
#include "base/util/util.h"
#include "app/shell/shell_test_support.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"

namespace app {
namespace {

using testing_support::ShellTest;

class KdinitTest : public ShellTest {
 protected:
  // Session indexes of the ADM rows, in list order.
  std::vector<int32_t> sessions() {
    DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    int32_t tab = 0, fld = 0, jdyn = 0;
    tabledb::DSNMID("ADM.INX", tab, fld, jdyn, st);
    std::vector<int32_t> r;
    int32_t rec = tabledb::JNOADR;
    for (;;) {
      tabledb::DSADAD(tab, tabledb::JALLNX, rec);
      if (rec == tabledb::JNOADR || rec <= 0) break;
      r.push_back(respdata::get_int(tab, rec, fld));
    }
    return r;
  }
  int32_t rows(std::string_view table) {
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0, n = 0;
    tabledb::DSNMID(table, tab, fld, jdyn, st);
    if (st != 0) return -1;
    tabledb::DSNREC(tab, n);
    return n;
  }
  // Everything the defaults install, as text, for comparisons.
  std::string settings_snapshot() {
    std::string s;
    for (auto key : {"FATIGUE CHECK", "FATIGUE CHK METH", "SUPERELEMENT", "VTF FIL NAME", "VTF FIL NAME USA",
                     "DMP FIL NAME", "PEX FIL EXT", "COORD REF SYSTEM", "ELEMENT CHECK POSITION"})
      s += std::string(key) + "=" + text_setting(key, 80) + ";";
    for (auto key : {"NUM STRESS BLCKS", "ELEMENTS SO FAR", "VLD SET PRINT", "VLD SET TITLE", "EXCEEDENCE LEVELS",
                     "FIL DBS UNIT"})
      s += std::string(key) + "=" + std::to_string(int_setting(key)) + ";";
    for (auto key : {"WEIBULL SHAPE PA", "WEIBULL NUM CYCL", "STRESS SCALING FACTOR"})
      s += std::string(key) + "=" + std::to_string(real_setting(key)) + ";";
    std::vector<int32_t> types(200, -1);
    int32_t n = 0, st = 0;
    tabledb::DAGEIA("KELDAR ELEMENTS", 200, 1, n, types, st);
    s += "KELDAR ELEMENTS n=" + std::to_string(n) + ":";
    for (int32_t i = 0; i < n; ++i)
      if (types[static_cast<std::size_t>(i)] != 0) s += std::to_string(i + 1) + "=" + std::to_string(types[static_cast<std::size_t>(i)]) + ",";
    return s;
  }
};

TEST_F(KdinitTest, UpdateOpensNothingAndAnotherActionIsIllegal) {
  EXPECT_EQ(call("KDINIT", "Initiate+Upd"), 0);
  EXPECT_FALSE(appCommon().database_open);
  EXPECT_EQ(call("KDINIT", "Initiate+Odd"), 1);
  EXPECT_TRUE(saw("Callback to S/R KDINIT is illegal. Action code: Initiate+Odd"));
}

TEST_F(KdinitTest, NewDatabaseHoldsTheCommonTablesAndTheApplicationDefaults) {
  ASSERT_EQ(start("New"), 0);
  EXPECT_TRUE(std::filesystem::exists(path("MODEL.mod")));
  int32_t unit = 0, iddir = 0;
  std::string name;
  tabledb::DSDIRI(1, unit, iddir, name);
  EXPECT_EQ(unit, kDatabaseUnit);
  EXPECT_EQ(iddir, 1);
  for (auto t : {"ADM", "DIC", "SUP", "RIF", "LST", "TRC", "RES", "FUN", "FWD", "SNC", "WST", "DWC", "DWD", "ENV"})
    EXPECT_GE(rows(t), 0) << t;
  EXPECT_EQ(sessions(), std::vector<int32_t>{1});
  EXPECT_EQ(text_setting("FATIGUE CHECK"), "AUTO");
  EXPECT_EQ(text_setting("FATIGUE CHK METH"), "NONE");
  EXPECT_EQ(text_setting("SUPERELEMENT"), "$NONE");
  EXPECT_EQ(text_setting("VTF FIL NAME USAGE FACTOR"), "Keldar");
  EXPECT_EQ(text_setting("DMP FIL NAME"), "KeldarDmp");
  EXPECT_EQ(int_setting("NUM STRESS BLCKS"), 20);
  EXPECT_EQ(int_setting("FIL DBS UNIT"), kDatabaseUnit);
  EXPECT_FLOAT_EQ(real_setting("WEIBULL SHAPE PA"), 1.0f);
  EXPECT_FLOAT_EQ(real_setting("WEIBULL NUM CYCL"), 8.0f);
  for (auto key : {"VLD SET CMPNAM", "VLD SET DISPLAY", "VLD SET DRAWING", "VLD SET GRAPH", "VLD SET GRA LIN",
                   "VLD SET GRA X", "VLD SET GRA Y", "VLD SET GRA Z", "VLD SET PLOT", "VLD SET PRINT",
                   "VLD SET TITLE"})
    EXPECT_EQ(int_setting(key), -1) << key;
  std::vector<int32_t> types(200, -1);
  int32_t n = 0, st = 0;
  tabledb::DAGEIA("KELDAR ELEMENTS", 200, 1, n, types, st);
  ASSERT_EQ(n, 200);
  for (int32_t i = 1; i <= 200; ++i) {
    const bool own = i == 20 || i == 21 || i == 24 || i == 25 || i == 26 || i == 28 || (i >= 30 && i <= 33);
    EXPECT_EQ(types[static_cast<std::size_t>(i - 1)], own ? i : 0) << i;
  }
  // The common SUP row names directory 1, and it is the only SUP row.
  EXPECT_EQ(rows("SUP"), 1);
  int32_t idir = 0;
  respdata::SUPDIR(respdata::SuperelementOption::kGet, "COMMON", idir, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(idir, 1);
  // The environment library's SN curves are there.
  EXPECT_GT(rows("SNC"), 0);
}

// The settings that the frame library's member drawing and result-table
// layouts read, with the values those readers hold when a key is missing.
struct FrameSetting {
  const char* key;
  char kind;  // I integer, R real, T text
  float value;  // texts are blank
};
constexpr FrameSetting kFrameSettings[] = {
    {"LOADCASE NAME", 'I', 1},
    {"COLOR CODING", 'I', 0},
    {"COLCOD NOFLEV", 'I', 9},
    {"CCLINE WIDTH", 'R', 3},
    {"COLCOD VALUE", 'I', 1},
    {"COLCOD LEGEND", 'I', 1},
    {"COLOR ONE", 'T', 0},
    {"COLOR TWO", 'T', 0},
    {"COLOR THREE", 'T', 0},
    {"COLOR FOUR", 'T', 0},
    {"COLOR FIVE", 'T', 0},
    {"COLOR SIX", 'T', 0},
    {"COLOR SEVEN", 'T', 0},
    {"COLOR EIGHT", 'T', 0},
    {"COLOR NINE", 'T', 0},
    {"CCLIM ONE", 'R', 0},
    {"CCLIM TWO", 'R', 0},
    {"CCLIM THREE", 'R', 0},
    {"CCLIM FOUR", 'R', 0},
    {"CCLIM FIVE", 'R', 0},
    {"CCLIM SIX", 'R', 0},
    {"CCLIM SEVEN", 'R', 0},
    {"CCLIM EIGHT", 'R', 0},
    {"AISC VERSION", 'I', 0},
    {"API RP2A VERSION", 'I', 0},
};

TEST_F(KdinitTest, NewDatabaseHoldsTheFrameDrawingAndLayoutSettings) {
  ASSERT_EQ(start("New"), 0);
  lines.clear();
  for (const FrameSetting& s : kFrameSettings) {
    switch (s.kind) {
      case 'I': EXPECT_EQ(int_setting(s.key), static_cast<int32_t>(s.value)) << s.key; break;
      case 'R': EXPECT_FLOAT_EQ(real_setting(s.key), s.value) << s.key; break;
      default: EXPECT_EQ(text_setting(s.key, 20), "") << s.key;
    }
  }
  EXPECT_FALSE(saw("non-existing")) << testing::PrintToString(lines);
  // A second installation keeps what the user changed.
  ASSERT_TRUE(tabledb::DACHIC("LOADCASE NAME", 2));
  ASSERT_TRUE(tabledb::DACHTC("COLOR ONE", "BLUE"));
  int32_t st = -1;
  KDINCO(st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(int_setting("LOADCASE NAME"), 2);
  EXPECT_EQ(text_setting("COLOR ONE", 20), "BLUE");
}

TEST_F(KdinitTest, NewThenOldGivesSessionsOneAndTwoAndTheSameSettings) {
  ASSERT_EQ(start("New"), 0);
  const std::string before = settings_snapshot();
  finish();
  ASSERT_EQ(start("Old"), 0) << testing::PrintToString(lines);
  EXPECT_EQ(sessions(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(appCommon().session_index, 2);
  EXPECT_EQ(respdata::session_index(), 2);
  EXPECT_EQ(settings_snapshot(), before);
  EXPECT_FALSE(saw("NOT BEEN CLOSED"));
  // Reopening adds no second common SUP row.
  EXPECT_EQ(rows("SUP"), 1);
}

TEST_F(KdinitTest, DefaultsTwiceChangeNothing) {
  ASSERT_EQ(start("New"), 0);
  ASSERT_TRUE(tabledb::DACHTC("FATIGUE CHECK", "STOCHASTIC"));
  const std::string before = settings_snapshot();
  std::vector<int32_t> counts;
  for (auto t : {"DIC", "DRC", "DCC", "DIA", "DRA", "SNC", "WST", "FUN"}) counts.push_back(rows(t));
  int32_t st = -1;
  {
    int32_t s = 0;
    respdata::RSSDIR(1, s);
  }
  KDINCO(st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(settings_snapshot(), before);
  std::vector<int32_t> after;
  for (auto t : {"DIC", "DRC", "DCC", "DIA", "DRA", "SNC", "WST", "FUN"}) after.push_back(rows(t));
  EXPECT_EQ(after, counts);
  EXPECT_EQ(text_setting("FATIGUE CHECK"), "STOCHASTIC");
}

TEST_F(KdinitTest, NewOverAnExistingDatabaseKeepsItAsBackupAndSaysSo) {
  ASSERT_EQ(start("New"), 0);
  finish();
  const auto size = std::filesystem::file_size(path("MODEL.mod"));
  ASSERT_EQ(start("New"), 0);
  EXPECT_TRUE(std::filesystem::exists(path("MODEL.mod.bak")));
  EXPECT_EQ(std::filesystem::file_size(path("MODEL.mod.bak")), size);
  EXPECT_TRUE(saw("The existing model database was kept as " + path("MODEL.mod") + ".bak"));
  EXPECT_EQ(sessions(), std::vector<int32_t>{1});
}

TEST_F(KdinitTest, RefusedStartsReportTheFailedStep) {
  struct Case {
    const char* status;
    const char* model;
    const char* message;
  } const cases[] = {
      {"Old", "MISSING", "The model database does not exist: give the status NEW to make it,"},
      {"Maybe", "MODEL", "The model database status must be New or Old."},
      {"New", " ", "No model database name is given."},
  };
  for (const Case& c : cases) {
    lines.clear();
    EXPECT_EQ(start(c.status, c.model), 1) << c.status;
    EXPECT_TRUE(saw(c.message)) << c.message << testing::PrintToString(lines);
    EXPECT_FALSE(appCommon().database_open);
  }
  EXPECT_FALSE(std::filesystem::exists(path("MISSING.mod")));
}

TEST_F(KdinitTest, ADatabaseClosedUnsavedReportsItsUnclosedUseAtTheNextOpening) {
  ASSERT_EQ(start("New"), 0);
  close_unsaved();
  lines.clear();
  start("Old");
  EXPECT_TRUE(saw("has previously NOT BEEN CLOSED properly")) << testing::PrintToString(lines);
}

TEST_F(KdinitTest, WindupClosesTheSessionThenSavesTheDatabase) {
  register_session_windup();
  register_tabledb_windup();
  ASSERT_EQ(start("New"), 0);
  ASSERT_TRUE(tabledb::DACHTC("FATIGUE CHECK", "STOCHASTIC"));
  testing::internal::CaptureStdout();
  WINDUP();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" SAVED: " + path("MODEL.mod")), std::string::npos) << out;
  EXPECT_FALSE(appCommon().database_open);
  base::CLRSTP();
  lines.clear();
  ASSERT_EQ(start("Old"), 0) << testing::PrintToString(lines);
  EXPECT_FALSE(saw("NOT BEEN CLOSED"));
  EXPECT_EQ(text_setting("FATIGUE CHECK"), "STOCHASTIC");
  // The first session has its exit date.
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  respdata::RSSDIR(1, st);
  tabledb::DSNMID("ADM.DTE", tab, fld, jdyn, st);
  int32_t rec = tabledb::JNOADR;
  tabledb::DSADAD(tab, tabledb::JALLNX, rec);
  ASSERT_GT(rec, 0);
  EXPECT_NE(respdata::get_text(tab, rec, fld, 24), std::string(24, ' '));
}

TEST_F(KdinitTest, NotAGoodDatabaseIsRefused) {
  {
    std::ofstream f(path("JUNK.mod"), std::ios::binary);
    f << std::string(20000, 'x');
  }
  EXPECT_EQ(start("Old", "JUNK"), 1);
  EXPECT_FALSE(appCommon().database_open);
}

}  // namespace
}  // namespace app
