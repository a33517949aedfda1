#pragma once
// Shared steps of the line-mode test fixtures: a fixed clock for the
// journal's opening lines, and a fixture menu read from the test data.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sys/clock.h"
#include "ui/menu/menuitem.h"
#include "ui/menulang/menuread.h"

namespace frontend::testing_support {

// The local time reads 05-MAR-2024 09:00:00.
inline void set_fixed_clock() {
  platform::sys::set_local_time_source([] {
    platform::sys::DateTime t;
    t.year = 2024;
    t.month = 3;
    t.day = 5;
    t.hour = 9;
    return t;
  });
}

// Reads tests/data/line/<name> under a new root and main window; gives the
// menu bar (null when the description fails) and the root, and what the
// reader wrote.
struct FixtureMenu {
  ui::LuMenuItem* root = nullptr;
  ui::LuMenuItem* bar = nullptr;
  std::string said;
};
inline FixtureMenu read_fixture_menu(const std::string& name) {
  FixtureMenu m;
  const char* data = std::getenv("KELDAR_TEST_DATA");
  m.root = ui::LuMenuItemNew(ui::LuItemType::Root, nullptr);
  ui::LuMenuItem* main = ui::LuMenuItemNew(ui::LuItemType::MainWindow, m.root);
  ui::LuMenuSource src;
  src.file = std::string(data ? data : "tests/data") + "/line/" + name;
  ::testing::internal::CaptureStdout();
  m.bar = ui::LuMenuReadSource(main, src).menubar;
  m.said = ::testing::internal::GetCapturedStdout();
  return m;
}

}  // namespace frontend::testing_support
