/*
 * Runs the print start-up in a temporary directory and checks what it leaves behind: the named
 * devices with their units, a page length taken from an option, and state that survives a second
 * call. The last test follows a line through the file device into the listing file and reads it
 * back. The fixture prepares the clock, the stop handling and the directory, so each test calls
 * init_print_devices itself.
 */
#include "app/shell/startup_print.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/print/print.h"
#include "base/print/print_test_support.h"
#include "base/xprint/xprint.h"
#include "platform/fortio/units.h"
#include "ui/sysenv/options.h"

namespace {

class PrintSetUp : public testing::Test {
 protected:
  // Moving into the temporary directory keeps files with relative names out of the source tree; if
  // the move fails, the fatal assertion in SetUp keeps the test body from running.
  void SetUp() override {
    print_test::fix_clock();
    print_test::throwing_stop();
    ASSERT_EQ(::chdir(dir.prefix().c_str()), 0);
  }
  print_test::TempDir dir;
};

TEST_F(PrintSetUp, DefinesTheThreeDevicesAndReadsThePageSettings) {
  // The option must exist before the start-up call that reads it, or PAGLEN would not come back as
  // 40.
  ui::LuOptionAdd("PRINT-PAGESIZE", ui::kOptionText, 0, 0, "40");
  EXPECT_EQ(app::init_print_devices(), 0);
  EXPECT_EQ(base::PAGLEN(), 40);
  struct Case {
    const char* name;
    int32_t unit;
  } cases[] = {{"FILE", app::kPrintFileUnit}, {"SCREEN", app::kScreenUnit}, {"CSVFILE", app::kCsvFileUnit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting the status at -1 makes a call that never sets it fail the check for 0.
    int32_t unit = 0, st = -1;
    base::PTFDEV(c.name, unit, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(unit, c.unit);
  }
  // The file devices take the page length of the print pages.
  int32_t d = 0, st = -1;
  base::PTSDEV("FILE", d, st);
  EXPECT_EQ(d, 1);
  base::PTDDEV("FOURTH", 9, 0, d, st);
  EXPECT_EQ(d, 4) << "FILE, SCREEN and CSVFILE are devices 1 to 3";
}

TEST_F(PrintSetUp, ASecondStartUpKeepsSettingsAndDevices) {
  ASSERT_EQ(app::init_print_devices(), 0);
  int32_t d = 0, st = -1;
  base::PTDDEV("EXTRA", 9, 0, d, st);
  ASSERT_EQ(d, 4);
  base::set_page_line(7);
  EXPECT_EQ(app::init_print_devices(), 0);
  EXPECT_EQ(base::PAGLIN(), 7) << "the page defaults are set once";
  base::PTDDEV("FIFTH", 9, 0, d, st);
  EXPECT_EQ(d, 5) << "the devices of the first start-up are kept";
}

TEST_F(PrintSetUp, FileDeviceLinesGoThroughTheLineWriter) {
  ASSERT_EQ(app::init_print_devices(), 0);
  int32_t d = 0, st = -1;
  base::PTFDFN("FILE", dir.prefix(), "SETUP", st);
  ASSERT_EQ(st, 0);
  base::PTSDEV("FILE", d, st);
  base::PTDSIZ(d, 0, 132, st);
  int32_t t = 0;
  bool existed = true;
  base::PTDTAB("T", 4, t, existed, st);
  base::PTBREC(t, st);
  base::PTDFLD(t, 1, 1, "", "", "A", st);
  base::PTFATT(t, 1, 1, 1, 0, st);
  base::PTEREC(t, st);
  base::PTETAB(t, st);
  base::PTPREP();
  base::PTSTAB("T", t, st);
  ASSERT_EQ(st, 0);
  // A line of 132 characters: the line writer prints at most 131 and
  // warns, which the direct write would not do.
  base::PTWLIN(t, std::string(131, 'x') + "y", st);
  EXPECT_EQ(st, 0);
  // Closing the unit first ensures that the written lines are in the file when it is read back.
  platform::fortio::close_unit(app::kPrintFileUnit);
  const auto lines = print_test::file_lines(dir.file("SETUP.LIS"));
  ASSERT_FALSE(lines.empty());
  // The expected line is a leading blank and 131 x; the y, character 132, is gone.
  EXPECT_EQ(lines.back(), " " + std::string(131, 'x'));
  EXPECT_EQ(lines[lines.size() - 3], "  ***WARNING*** FROM PRINT MODULE. ") << print_test::joined(lines);
}

}  // namespace
