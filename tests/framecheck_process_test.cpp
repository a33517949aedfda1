// Process test of the frame library's commands: a new start transfers a
// model and sets the fatigue constants and the member check parameters; a
// frame run with its check results is then written into the model
// database here, and a second session deletes it with DELETE
// FATIGUE-CHECK-RESULTS. The built-in description hides that dialog, so the
// second session reads SHOWN_MENU, the same description with it shown.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/shell/shell_test_support.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"

namespace {

using app::testing_support::ShellTest;

class FrameProcess : public ShellTest {
 protected:
  std::string session(std::string_view status, const std::string& commands, bool shown, int& rc) {
    {
      std::ofstream f(path("s.inp"));
      f << commands;
    }
    const std::string cmd = std::string(KELDAR_EXE) + " /INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=" +
                            std::string(status) + " /COMMAND-FILE=s.inp" +
                            (shown ? std::string(" '/MENUFILE=" SHOWN_MENU "'") : std::string()) +
                            " < /dev/null > out.txt 2>&1";
    rc = std::system(cmd.c_str());
    std::ifstream f(path("out.txt"));
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static int32_t count(const char* key) {
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0, n = 0;
    tabledb::DSNMID(key, tab, fld, jdyn, st);
    if (st == 0 && tab > 0) tabledb::DSNREC(tab, n);
    return n;
  }
};

TEST_F(FrameProcess, FatigueConstantsAreDefinedAndAFrameRunIsDeleted) {
  write("MODEL", app::testing_support::fixture());
  int rc = -1;
  std::string out = session("NEW",
                            "FILE OPEN ./ MODEL WAVES\nFILE TRANSFER 1 TOP\n"
                            "DEFINE FATIGUE-CONSTANTS : 0.8 40 2.0 ;\n"
                            "DEFINE MEMBER-CHECK-PARAMETERS 0.001 ;\nFILE EXIT\n",
                            false, rc);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_EQ(out.find("END OF INPUT"), std::string::npos) << out;

  // A stochastic fatigue run of the frame model with two member results.
  ASSERT_EQ(start("Old"), 0);
  EXPECT_FLOAT_EQ(real_setting("FATIGUE LIFE"), 40.0f);
  EXPECT_FLOAT_EQ(real_setting("MARSHALL FACTOR"), 0.8f);
  EXPECT_FLOAT_EQ(real_setting("FATIGUE EXPOSURE"), 2.0f);
  EXPECT_FLOAT_EQ(real_setting("UNIT LEN FACTOR"), 0.001f);
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    ASSERT_EQ(st, 0);
    respdata::RunRow run{"F1", "frame fatigue", "STOCHASTIC", "FATIGUE", "WAVES", 0.0f};
    int32_t rec = 0, istat = 0;
    lines.clear();
    respdata::FCGRUN("PUT", run, rec, istat);
    ASSERT_GT(rec, 0);
    ASSERT_EQ(istat, 0);
    // The layout's code editions are settings of the new database.
    EXPECT_FALSE(saw("non-existing")) << testing::PrintToString(lines);
    int32_t chk = 0, fld = 0, jdyn = 0, ierr = 0;
    tabledb::DSNMID("CHK.NAM", chk, fld, jdyn, st);
    const std::vector<int32_t> res{respdata::new_row(chk, ierr), respdata::new_row(chk, ierr)};
    int32_t tab = 0;
    tabledb::DSNMID("RUN.MEM", tab, fld, jdyn, st);
    respdata::dyn_store(tab, rec, fld, std::span<const int32_t>(std::vector<int32_t>{1, 2}));
    tabledb::DSNMID("RUN.RES", tab, fld, jdyn, st);
    respdata::dyn_store(tab, rec, fld, std::span<const int32_t>(res));
    EXPECT_EQ(count("CTB.NAM"), 1);
    EXPECT_EQ(count("CHK.NAM"), 2);
  }
  finish();

  out = session("OLD", "DELETE FATIGUE-CHECK-RESULTS F1\nFILE EXIT\n", true, rc);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_EQ(out.find("END OF INPUT"), std::string::npos) << out;
  ASSERT_EQ(start("Old"), 0);
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    respdata::RunRow got;
    int32_t rec = 0;
    respdata::FCGRUN("F1", got, rec);
    EXPECT_EQ(rec, -1);
    EXPECT_EQ(count("CTB.NAM"), 0);
    EXPECT_EQ(count("CHK.NAM"), 0);
  }
  EXPECT_FLOAT_EQ(real_setting("FATIGUE LIFE"), 40.0f);
  finish();

  // The built-in description does not offer the command.
  out = session("OLD", "DELETE FATIGUE-CHECK-RESULTS F1\nFILE EXIT\n", false, rc);
  EXPECT_NE(rc, 0) << out;
}

}  // namespace
