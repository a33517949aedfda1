// The progress line: its text, when it shows, and that it is wiped.
#include "platform/sys/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sys/clock.h"

namespace platform::sys {
namespace {

TEST(ProgressText, CountsElapsedAndTimeToGo) {
  EXPECT_EQ(progress_text("points", 0, 10, 0.0), "0 of 10 points, 0:00 elapsed");
  EXPECT_EQ(progress_text("points", 25, 100, 30.0), "25 of 100 points, 0:30 elapsed, about 1:30 to go");
  EXPECT_EQ(progress_text("points", 1, 1000, 10.0), "1 of 1000 points, 0:10 elapsed, about 2:46:30 to go");
  EXPECT_EQ(progress_text("points", 100, 100, 61.0), "100 of 100 points, 1:01 elapsed, about 0:00 to go");
}

// A clock the test moves, and a sink that keeps what reaches the terminal.
struct Terminal : ::testing::Test {
  double now = 100.0;
  std::string screen;
  void SetUp() override {
    set_wall_clock_source([this] { return now; });
    ProgressLine::set_sink([this](const std::string& t) { screen += t; });
  }
  void TearDown() override {
    set_wall_clock_source({});
    ProgressLine::set_sink({});
  }
};

TEST_F(Terminal, ShowsOnlyOnLongWorkAndWipesItself) {
  {
    ProgressLine line("points", 40, 2.0, 0.5);
    now += 1.0;
    line.update(5);
    EXPECT_EQ(screen, "") << "a short run shows nothing";
    now += 1.5;
    line.update(20);
    EXPECT_EQ(screen, "\r20 of 40 points, 0:03 elapsed, about 0:03 to go");
    now += 0.2;
    line.update(21);
    EXPECT_EQ(screen.find("21 of"), std::string::npos) << "rewritten at most every interval";
    screen.clear();
  }
  // The destructor blanks the line and returns to its start.
  EXPECT_EQ(screen, "\r" + std::string(progress_text("points", 20, 40, 2.5).size(), ' ') + "\r");
}

TEST_F(Terminal, AShorterLineBlanksTheRestOfTheLongerOne) {
  ProgressLine line("points", 1000, 0.0, 0.0);
  now += 4000.0;
  line.update(1);
  screen.clear();
  now += 1.0;
  line.update(999);
  const std::string text = progress_text("points", 999, 1000, 4001.0);
  const std::size_t before = progress_text("points", 1, 1000, 4000.0).size();
  ASSERT_LT(text.size(), before);
  EXPECT_EQ(screen, "\r" + text + std::string(before - text.size(), ' '));
  line.finish();
}

// Other output wipes the line first; the next update shows it again.
TEST_F(Terminal, OtherOutputWipesTheLineUntilItsNextUpdate) {
  progress_wipe();
  EXPECT_EQ(screen, "") << "nothing shown, nothing wiped";
  ProgressLine line("points", 10, 0.0, 0.0);
  now += 1.0;
  line.update(3);
  const std::string shown = progress_text("points", 3, 10, 1.0);
  screen.clear();
  progress_wipe();
  EXPECT_EQ(screen, "\r" + std::string(shown.size(), ' ') + "\r");
  screen.clear();
  progress_wipe();
  EXPECT_EQ(screen, "") << "wiped once";
  now += 1.0;
  line.update(4);
  EXPECT_EQ(screen, "\r" + progress_text("points", 4, 10, 2.0));
  screen.clear();
  line.finish();
  progress_wipe();
  EXPECT_EQ(screen, "\r" + std::string(progress_text("points", 4, 10, 2.0).size(), ' ') + "\r");
}

}  // namespace
}  // namespace platform::sys
