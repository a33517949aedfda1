// The display device of a run: a stored device that the run cannot open, or
// the dummy device where the run has a screen, gives way to the run's
// default; every other stored device stays.

#include <gtest/gtest.h>

#include <vector>

#include "display/model/model.h"

namespace {

constexpr int32_t kDummy = display::kDummyDisplayDevice, kWindows = 72;

struct Case {
  const char* what;
  int32_t stored;
  std::vector<int32_t> usable;
  int32_t run_default;
  int32_t chosen;
};

class DisplayDeviceForRun : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayDeviceForRun, ChoosesWhereTheRunShowsTheDisplay) {
  const Case& c = GetParam();
  EXPECT_EQ(display::display_device_for_run(c.stored, c.usable, c.run_default), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayDeviceForRun,
    ::testing::Values(
        Case{"line_mode_database_in_windows_mode", kDummy, {kWindows, kDummy}, kWindows, kWindows},
        Case{"windows_mode_database_in_line_mode", kWindows, {kDummy}, kDummy, kDummy},
        Case{"screen_kept_in_windows_mode", kWindows, {kWindows, kDummy}, kWindows, kWindows},
        Case{"dummy_kept_in_line_mode", kDummy, {kDummy}, kDummy, kDummy},
        Case{"unknown_device_gives_way", 4711, {kWindows, kDummy}, kWindows, kWindows},
        Case{"no_default_keeps_the_stored", kWindows, {}, 0, kWindows}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
