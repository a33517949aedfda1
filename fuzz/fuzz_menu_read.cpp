// Menu descriptions: the input is split at the first NUL byte into a
// description and an include file ("inc.mnu" under ORVEL_WRK); the
// description is read as a file. A faulty description must end through
// the stop handler with its report, never crash, overrun or hang.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sys/env.h"
#include "platform/sys/stop.h"
#include "ui/core/msgout.h"
#include "ui/menulang/menuread.h"

namespace {
std::string g_dir;

void write(const std::string& path, std::string_view text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader copies stray characters to the standard output; they are
  // not needed. Its reports go to the standard error with the fuzzer's.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  char tmpl[] = "/tmp/fuzz_menu_XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  g_dir = tmpl;
  platform::sys::set_env("ORVEL_WRK", g_dir);
  ui::set_interface_mode(ui::InterfaceMode::Line);
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = in.find('\0');
  write(g_dir + "/main.mnu", in.substr(0, nul));
  write(g_dir + "/inc.mnu", nul == std::string_view::npos ? "" : in.substr(nul + 1));

  ui::menuTree() = ui::LuMenuTree{};
  ui::menuRoot() = ui::LuMenuRoot{};
  ui::jnlDbsModel() = ui::LuJnlDbsModel{};
  ui::LuMenuItem* root = ui::LuMenuItemNew(ui::LuItemType::Root, nullptr);
  ui::LuMenuItem* main_window = ui::LuMenuItemNew(ui::LuItemType::MainWindow, root);
  ui::LuMenuSource source;
  source.file = g_dir + "/main.mnu";
  try {
    const ui::LuMenuReadResult r = ui::LuMenuReadSource(main_window, source);
    if (!r.menubar || r.menubar->type != ui::LuItemType::MenuBar) std::abort();
    // The tree is whole: every child's parent link points back.
    for (ui::LuMenuItem& item : ui::menuTree().items)
      for (ui::LuMenuItem* c = item.first_child; c; c = c->next)
        if (c->parent != &item) std::abort();
    (void)ui::LuMenuDump(root);
  } catch (const platform::sys::StopRequested& s) {
    if (s.code != 1) std::abort();
  }
  return 0;
}
