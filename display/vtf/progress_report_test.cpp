// The progress report of long loops: when it reports, how it writes times,
// its heading and its estimates (with a processor clock set by the test).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/msg/msg_test_support.h"
#include "display/vtf/vtf.h"
#include "platform/sys/clock.h"

namespace {

// Checks the report schedule and the time format from tables of cases, and the printed report from
// simulated loops. The loop tests replace the processor clock by a counter that the fixture raises
// by hand, so the times and estimates are exact enough to compare as text. The emitted messages
// are then flattened into one list of lines, which the tests address by position.
struct Points {
  const char* name;
  const char* mode;
  int32_t total;
  std::vector<int32_t> points;
};

// Multiples of STEP up to and including LAST: every(40, 1000) gives the 25 points 40, 80 to 1000.
std::vector<int32_t> every(int32_t step, int32_t last) {
  std::vector<int32_t> v;
  for (int32_t i = step; i <= last; i += step) v.push_back(i);
  return v;
}

class ReportPoints : public testing::TestWithParam<Points> {};

TEST_P(ReportPoints, FollowTheReportCount) {
  EXPECT_EQ(display::progressReportPoints(GetParam().mode, GetParam().total), GetParam().points);
}

// The totals sit at the limits of the tables and at halves: 250 items in four reports have an
// interval of 62.5, so the points are 63, 125, 188 (from 187.5) and 250. "XYZ" shows that an
// unknown mode counts like "POS".
INSTANTIATE_TEST_SUITE_P(Cases, ReportPoints,
                         testing::Values(Points{"Analysis19", "ANA", 19, {19}}, Points{"Analysis20", "ANA", 20, {10, 20}},
                                         Points{"Analysis1000", "ANA", 1000, every(40, 1000)},
                                         Points{"Analysis7", "ANA", 7, {7}},
                                         Points{"Print250", "POS", 250, {63, 125, 188, 250}},
                                         Points{"Print199", "POS", 199, {100, 199}},
                                         Points{"OtherMode", "XYZ", 250, {63, 125, 188, 250}}),
                         [](const testing::TestParamInfo<Points>& i) { return std::string(i.param.name); });

struct Time {
  const char* name;
  float seconds;
  bool increment;
  const char* text;
};
class ReportTimes : public testing::TestWithParam<Time> {};

TEST_P(ReportTimes, ReadAsHoursMinutesSecondsTenths) {
  EXPECT_EQ(display::progressTime(GetParam().seconds, GetParam().increment), GetParam().text);
}

// The cases cover both widths of the hours, three-digit hours, and a carry from the tenths up to
// the minutes.
INSTANTIATE_TEST_SUITE_P(Cases, ReportTimes,
                         testing::Values(Time{"Increment", 65.3f, true, " 0:01:05.3"},
                                         Time{"Accumulated", 3725.0f, false, " 01:02:05.0"},
                                         Time{"Zero", 0.0f, false, " 00:00:00.0"},
                                         Time{"FiveHours", 5 * 3600.0f, true, " 5:00:00.0"},
                                         Time{"ManyHours", 123 * 3600.0f, false, "123:00:00.0"},
                                         Time{"TenthsRound", 59.96f, true, " 0:01:00.0"}),
                         [](const testing::TestParamInfo<Time>& i) { return std::string(i.param.name); });

class Progress : public base::msg_test::MessageLibrary {
 protected:
  double cpu = 0;
  void SetUp() override {
    MessageLibrary::SetUp();
    // The clock reads this fixture's member through the captured pointer, so TearDown has to
    // remove the source before the fixture is destroyed.
    platform::sys::set_cpu_clock_source([this] { return cpu; });
  }
  void TearDown() override { platform::sys::set_cpu_clock_source({}); }
  // A loop of N items, each taking 0.1 s of processor time.
  void loop(std::string_view mode, int32_t n) {
    display::progressMode() = std::string(mode);
    // Taken before the clock moves, so the first item's time counts in the first increment.
    display::progressStart();
    for (int32_t i = 1; i <= n; ++i) {
      // The clock advances before the call, as KDPRGR reports an item that is done.
      cpu += 0.1;
      display::KDPRGR(7, i, n);
    }
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> all;
    for (const auto& m : emitted())
      for (const std::string& l : m.lines) all.push_back(l.substr(std::min<std::size_t>(6, l.size())));  // the message indent
    return all;
  }
};

TEST_F(Progress, HeadingAndLinesOfALoopOfAThousand) {
  loop("ANA", 1000);
  const std::vector<std::string> l = lines();
  // Stops the test here when lines are missing, since the checks below index into the list.
  ASSERT_GE(l.size(), 7u + 25u);
  EXPECT_EQ(l[1], "Fatigue analysis process:");
  EXPECT_EQ(l[2], std::string(25, '-'));
  EXPECT_EQ(l[6], std::string(56, '-'));  // 37 + 14 + 2 * 1 + 3
  // The 25 report lines follow the heading; item 250 after one blank.
  EXPECT_EQ(l.size(), 7u + 25u);
  // Index 5 after the seven heading lines is the sixth report, item 6 x 40 = 240.
  EXPECT_EQ(l[7 + 5].substr(0, 17), " 240/ 1000 ( 24%)");
  // From the fifth report on: the accumulated time plus the remaining
  // reports at the rate of the last four (0.1 s an item): 20 + 20 x 4.
  EXPECT_NE(l[7 + 4].find("/  00:01:40.0/  00:00:20.0"), std::string::npos) << l[7 + 4];
  // At the last report nothing remains, so the estimate equals the accumulated time.
  EXPECT_NE(l.back().find("/  00:01:40.0/  00:01:40.0"), std::string::npos) << l.back();
}

TEST_F(Progress, PrintModeTitleNamesTheCase) {
  loop("POS", 250);
  const std::vector<std::string> l = lines();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[1], "Printing case 7 to the VTF file:");
  EXPECT_EQ(l[2], std::string(32, '-'));
  // Seven heading lines and the four reports that 250 items get in this mode.
  EXPECT_EQ(l.size(), 7u + 4u);
}

}  // namespace
