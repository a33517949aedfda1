#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/core/msgout.h"
#include "ui/help/help.h"

namespace {

std::string fixture(const char* name) {
  const char* dir = std::getenv("KELDAR_TEST_DATA");
  return std::string(dir ? dir : "tests/data") + "/help/" + name;
}

struct Shown {
  int32_t result;
  std::string out;
};

Shown show(int32_t mode, const ui::LuTextVec& keys) {
  testing::internal::CaptureStdout();
  const int32_t r = ui::LuHelpShow(mode, keys);
  return {r, testing::internal::GetCapturedStdout()};
}

const std::string kDashes70(70, '-');

TEST(HelpShow, EveryMarkerInLineModeAndWindowsMode) {
  ui::set_interface_mode(ui::InterfaceMode::Line);
  ASSERT_EQ(ui::LuHelpFileSet(fixture("markers.hlp")), 1);
  const std::string banner = "     " + std::string(31, '-') + " Debug " + std::string(32, '-') + "\n\n";
  const std::string tail = "\n     ----  Section\n\n     Both modes again.\n\n     " + kDashes70 + "\n";
  const Shown line = show(1, {"first"});
  EXPECT_EQ(line.result, 0);
  EXPECT_EQ(line.out, banner + "     Both modes.\n     Line mode only.\n" + tail);
  const Shown windows = show(0, {"FIRST"});
  EXPECT_EQ(windows.out, banner + "     Both modes.\n     Windows mode only.\n" + tail);

  // The key is read without the blanks around it; the no-more marker.
  const Shown second = show(1, {"second"});
  EXPECT_EQ(second.result, -1);
  EXPECT_EQ(second.out, "     Second entry.\n");

  // Graphics-only lines are not shown in line mode: nothing at all.
  const Shown graphics = show(1, {"graphics"});
  EXPECT_EQ(graphics.result, 0);
  EXPECT_EQ(graphics.out, "");
  EXPECT_EQ(show(0, {"graphics"}).out, "     Nothing for line mode.\n");

  EXPECT_EQ(show(1, {"none"}).result, 1);
  // The filter carries over from one entry to the next of a request.
  EXPECT_EQ(show(1, {"third"}).out, "     Third entry.\n");
  EXPECT_EQ(show(1, {"graphics", "third"}).out, "");
}

TEST(HelpShow, NoHelpFile) {
  // The help file is set once for the run: the threadsafe style runs this
  // check alone in a new copy of the program, where no case has set one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ui::set_interface_mode(ui::InterfaceMode::Line);
        std::_Exit(ui::LuHelpShow(1, {"first"}) == 1 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(HelpLayout, Banners) {
  ui::set_interface_mode(ui::InterfaceMode::Line);
  testing::internal::CaptureStdout();
  ui::LuMsgBanner("Debug");
  ui::LuMsgBanner(std::string(70, 'x'));
  ui::LuMsgBanner(std::nullopt);
  ui::LuMsgDashTitle("Title");
  ui::LuMsgIndentLine("text");
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "     " + std::string(31, '-') + " Debug " + std::string(32, '-') + "\n\n" +
                     "      " + std::string(68, 'x') + " \n\n" + "\n     " + kDashes70 + "\n" +
                     "\n     ----  Title\n\n" + "     text\n");
}

}  // namespace
