// Prints the menu-item tree that a menu description builds: each item with
// its type, labels, attributes, and the callbacks and action texts it
// yields. Without a file it prints the description built into the
// program. The interface layer's own entries (File, Help) are not added,
// so the print shows the description alone.
//
//   menu_dump [FILE]
//
// Include files are searched as at start-up (ORVEL_WRK, ORVEL_MAIN,
// ORVEL_OFF). A faulty description ends with its report on standard error
// and exit status 1.

#include <cstdio>
#include <string>

#include "ui/core/msgout.h"
#include "ui/menulang/menuread.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: menu_dump [FILE]\n");
    return 2;
  }
  ui::set_interface_mode(ui::InterfaceMode::Line);
  ui::LuMenuItem* root = ui::LuMenuItemNew(ui::LuItemType::Root, nullptr);
  ui::LuMenuItem* main_window = ui::LuMenuItemNew(ui::LuItemType::MainWindow, root);
  ui::LuMenuSource source;
  if (argc == 2) {
    if (std::FILE* f = std::fopen(argv[1], "r")) {
      std::fclose(f);
    } else {
      std::fprintf(stderr, "menu_dump: cannot open %s\n", argv[1]);
      return 1;
    }
    source.file = argv[1];
  }
  const ui::LuMenuReadResult r = ui::LuMenuReadSource(main_window, source);
  std::printf("Description %s\n%s", r.name.c_str(), ui::LuMenuDump(root).c_str());
  return 0;
}
