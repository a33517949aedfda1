#pragma once
// The line-mode fixture menu of the fuzz targets: read once under a new
// Root and MainWindow, its item types installed; aborts when it cannot be
// read. Its callbacks RecAcc and RecUpd are the caller's.

#include <cstdlib>

#include "ui/items/items.h"
#include "ui/menu/menuitem.h"
#include "ui/menulang/menuread.h"

namespace fuzz_support {

struct FixtureMenu {
  ui::LuMenuItem* root = nullptr;
  ui::LuMenuItem* bar = nullptr;
};

inline FixtureMenu read_line_fixture_menu(const char* file) {
  FixtureMenu m;
  m.root = ui::LuMenuItemNew(ui::LuItemType::Root, nullptr);
  ui::LuMenuItem* main_window = ui::LuMenuItemNew(ui::LuItemType::MainWindow, m.root);
  ui::LuMenuSource source;
  source.file = file;
  m.bar = ui::LuMenuReadSource(main_window, source).menubar;
  if (!m.bar) std::abort();
  ui::LuItemTypesInstall(m.root);
  return m;
}

}  // namespace fuzz_support
