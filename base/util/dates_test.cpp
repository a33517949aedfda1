#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/util/util.h"
#include "base/util/util_internal.h"
#include "platform/sys/clock.h"
#include "ui/sysenv/options.h"

namespace {

std::string trimmed(const std::string& s) { return s.substr(0, static_cast<std::size_t>(base::TRMLEN(s))); }

TEST(Datfun, WorkedExamplesAndRefusals) {
  struct Case {
    const char* option;
    const char* date1;
    const char* date2;
    int32_t want;
  } cases[] = {
      {"DIF", "14-MAY-2014", "20140101", 133},
      {"dif", "14-may-2014", "01-JAN-2014", 133},
      {"DIF", "20140101", "14-MAY-2014", -133},
      {"JULIAN", "01-JAN-2000", "", 2451545},
      {"JULIAN", "20000101", "", 2451545},
      {"JULIAN", "20000301", "", 2451605},  // across 29 February 2000
      {"JULIAN", " 1-JAN-2000", "", 2451545},  // a blank first day digit
      {"JULIAN", "20000101 extra", "", 2451545},  // cut at the first blank
      {"FORMAT", "20140514", "", 1},
      {"FORMAT", "14-MAY-2014", "", 2},
      {"JULIAN", "32-JAN-2000", "", -1},  // day 32
      {"JULIAN", "20001301", "", -1},     // month 13
      {"JULIAN", "00-JAN-2000", "", -1},
      {"JULIAN", "14-XYZ-2014", "", -1},
      {"JULIAN", "14-MAY-14", "", -1},  // 9 characters: no date of these functions
      {"JULIAN", "2014O514", "", -1},
      {"DIF", "14-MAY-2014", "2014", -1},
      {"WEEKDAY", "14-MAY-2014", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.date1 + " " + c.date2);
    std::string d2 = c.date2;
    int32_t r = 12345;
    base::DATFUN(c.option, c.date1, d2, r);
    EXPECT_EQ(r, c.want);
  }
}

TEST(Datfun, LongAndShortForms) {
  struct Case {
    const char* option;
    const char* date1;
    std::size_t width;
    int32_t want;
    const char* out;
  } cases[] = {
      {"LONG", "20140514", 11, 0, "14-MAY-2014"},
      {"LONG", "14-may-2014", 12, 0, "14-MAY-2014 "},
      {"SHORT", "14-MAY-2014", 8, 0, "20140514"},
      {"SHORT", " 5-MAY-2014", 8, 0, "20140505"},
      {"LONG", "20140514", 10, -1, "##########"},  // DATE2 too short
      {"SHORT", "20140514", 7, -1, "#######"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.date1);
    std::string d2(c.width, '#');
    int32_t r = 99;
    base::DATFUN(c.option, c.date1, d2, r);
    EXPECT_EQ(r, c.want);
    EXPECT_EQ(d2, c.out);
  }
}

TEST(Datcnv, ConversionTable) {
  struct Case {
    const char* in;
    std::size_t width;
    const char* out;
  } cases[] = {
      {"20140514", 11, "14-MAY-2014"},
      {"14-MAY-2014", 8, "20140514"},
      {"140514", 9, "14-MAY-14"},
      {"14-MAY-14", 6, "140514"},
      {"140514", 12, "14-MAY-14   "},
      {" 5-MAY-2014", 8, "20140505"},
      {"20141205 and more", 11, "05-DEC-2014"},
      {"2014-05-14", 11, "###########"},  // 10 characters: unchanged
      {"20141314", 11, "###########"},    // month 13
      {"14-XYZ-2014", 8, "########"},
      {"20140514", 10, "##########"},     // OUT too short
      {"", 11, "###########"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string out(c.width, '#');
    base::DATCNV(c.in, out);
    EXPECT_EQ(out, c.out);
  }
}

class FixedClock : public testing::Test {
 protected:
  void SetUp() override {
    platform::sys::set_local_time_source([this] { return now; });
  }
  void TearDown() override { platform::sys::set_local_time_source(nullptr); }
  platform::sys::DateTime now{2014, 5, 14, 10, 5, 7, 250};
};

TEST_F(FixedClock, DateAndTimeTexts) {
  std::string d(11, '#');
  base::DATTXT(d);
  EXPECT_EQ(d, "14-MAY-2014");
  std::string wide(14, '#');
  base::DATTXT(wide);
  EXPECT_EQ(wide, "14-MAY-2014   ");
  std::string narrow(10, '#');
  base::DATTXT(narrow);
  EXPECT_EQ(narrow, std::string(10, ' '));
  std::string t(10, '#');
  base::TIMTXT(t);
  EXPECT_EQ(t, "10:05:07##");
  std::string d8;
  base::TODAY8(d8);
  EXPECT_EQ(d8, "20140514");
  now = {2009, 1, 2, 23, 59, 59, 0};
  base::DATTXT(d);
  EXPECT_EQ(d, "02-JAN-2009");
}

TEST_F(FixedClock, DatimeForms) {
  struct Case {
    int32_t code;
    const char* want;
  } cases[] = {{3, "Wed May 14 2014"}, {4, "10:05:07"}, {5, "Wed May 14 10:05:07 2014"}, {6, ""}, {0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::vector<int32_t> w(30, -1);
    int32_t n = -1;
    base::DATIME(c.code, w, n);
    std::string got;
    for (int32_t i = 0; i < n; ++i) got += static_cast<char>(w[static_cast<std::size_t>(i)]);
    EXPECT_EQ(got, c.want);
  }
  now = {2014, 5, 4, 9, 0, 0, 0};  // a Sunday; the day is blank-padded
  std::vector<int32_t> w(30);
  int32_t n = 0;
  base::DATIME(5, w, n);
  std::string got;
  for (int32_t i = 0; i < n; ++i) got += static_cast<char>(w[static_cast<std::size_t>(i)]);
  EXPECT_EQ(got, "Sun May  4 09:00:00 2014");
}

TEST(Counters, ProcessorAndWallClockInHundredths) {
  double cpu = 12.345;
  double wall = 100.0;
  platform::sys::set_cpu_clock_source([&] { return cpu; });
  platform::sys::set_wall_clock_source([&] { return wall; });
  int32_t t = 0;
  base::CPUTIM(t);
  EXPECT_EQ(t, 1234);
  cpu = 15.0;
  base::CPUTIM(t);  // the time in between
  EXPECT_EQ(t, 266);
  int32_t e = 0;
  base::ELPSEC(e);  // the first call starts the count
  EXPECT_EQ(e, 0);
  wall = 103.7;
  e = 0;
  base::ELPSEC(e);
  EXPECT_EQ(e, 300);  // whole seconds
  wall = 110.2;
  base::ELPSEC(e);
  EXPECT_EQ(e, 700);
  platform::sys::set_cpu_clock_source(nullptr);
  platform::sys::set_wall_clock_source(nullptr);
}

void set_computer(const std::string& name) {
  auto& st = base::util_detail::utilityState();
  st.computer = base::util_detail::fixed(name, 80);
  st.computer_read = true;
  // The installation text is made once per run from the configuration; each
  // case starts with neither so it sees its own.
  st.sysinf_read = false;
  st.lupper = false;
  st.config_lines.clear();
}

TEST(Sysinf, InstallationWithComputerName) {
  set_computer("PC7");
  base::config_load_lines(std::vector<std::string>{"INSTALLATION Main", " office", "LETTER-CASE UPPER"});
  std::string instal(50, '#'), cpu(20, '#'), os(30, '#');
  int32_t id = -1;
  bool upper = false;
  base::SYSINF(instal, cpu, os, id, upper);
  EXPECT_EQ(trimmed(instal), "Main PC7");
  EXPECT_TRUE(upper);
  EXPECT_GT(id, 0);
  int32_t again = -1;
  base::CPUIDN(again);
  EXPECT_EQ(again, id);  // read once, kept
  std::string c(80, ' ');
  base::CPUTYP(c);
  EXPECT_EQ(cpu, c.substr(0, 20));
}

TEST(Sysinf, CommaWithoutInstallation) {
  set_computer("PC7");
  std::string instal, cpu, os;
  int32_t id = 0;
  bool upper = true;
  base::SYSINF(instal, cpu, os, id, upper);
  EXPECT_EQ(instal.size(), 50u);
  EXPECT_EQ(trimmed(instal), ", PC7");
  EXPECT_FALSE(upper);
}

TEST(Sysinf, ComputerNameCutToTheInstallationField) {
  set_computer(std::string(60, 'C'));
  base::config_load_lines(std::vector<std::string>{"INSTALLATION " + std::string(48, 'I')});
  std::string instal(50, '#'), cpu, os;
  int32_t id = 0;
  bool upper = false;
  base::SYSINF(instal, cpu, os, id, upper);
  EXPECT_EQ(instal, std::string(48, 'I') + " C");  // the name is cut at the field's end
}

TEST(Cmdlin, TheKeptCommandLine) {
  ui::LuOptionSetCommandLine(" keldar /INTERFACE=LINE");
  std::string t(12, '#');
  base::CMDLIN(t);
  EXPECT_EQ(t, " keldar /INT");
}

}  // namespace
