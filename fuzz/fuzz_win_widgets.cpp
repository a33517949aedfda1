// The dialog widgets on arbitrary event scripts: the input is read as an
// event script and its clicks, typing, keys and list selections are made
// on the dialog of a fixture description that holds a label, number, text,
// directory and file fields with browse buttons, a text box, a toggle, a
// radio box and an option menu (headless). Whatever is done, the widgets
// keep their state sound: a radio box and an option menu have one chosen
// child that is theirs, every check mark follows the radio box's choice,
// and a text box reads back what refresh wrote. A crash, an overrun or a
// hang is a fault; a session that ends starts afresh.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/line/linemode.h"
#include "frontend/win/wifields.h"
#include "frontend/win/winfront.h"
#include "fuzz/line_fixture_menu.h"
#include "fuzz/win_script_actions.h"
#include "platform/sys/stop.h"
#include "platform/win/drive.h"
#include "ui/core/msgout.h"
#include "ui/items/items.h"
#include "ui/menu/dispatch.h"

namespace {

using namespace platform::win;
using ui::LuItemType;
using ui::LuMenuItem;
LuMenuItem* g_bar = nullptr;

// Every item below `item`, depth first.
void walk(LuMenuItem* item, std::vector<LuMenuItem*>& out) {
  for (LuMenuItem* c = item ? item->first_child : nullptr; c; c = c->next) {
    out.push_back(c);
    walk(c, out);
  }
}
std::vector<LuMenuItem*> items() {
  std::vector<LuMenuItem*> all;
  walk(g_bar, all);
  return all;
}

std::vector<LuMenuItem*> dialogs() {
  std::vector<LuMenuItem*> d;
  for (LuMenuItem* i : items())
    if (i->type == LuItemType::DialogBox) d.push_back(i);
  return d;
}

void open_dialogs() {
  for (LuMenuItem* d : dialogs())
    if (!d->window || !IsWindowVisible(static_cast<HWND>(d->window))) frontend::WiOpenDialog(d);
}

void check_widgets() {
  for (LuMenuItem* i : items()) {
    if (!i->window) continue;
    switch (i->type) {
      case LuItemType::RadioBox:
      case LuItemType::OptionMenu:
        if (i->chosen && i->chosen->parent != i) std::abort();
        if (i->type == LuItemType::RadioBox)
          for (LuMenuItem* b = i->first_child; b; b = b->next)
            if (b->window && ui::LuItemToShow(b) &&
                (SendMessage(static_cast<HWND>(b->window), BM_GETCHECK, 0, 0) == BST_CHECKED) != (b == i->chosen))
              std::abort();
        break;
      case LuItemType::TextEdit: {
        frontend::WiTextEditRead(i);
        const ui::LuTextVec lines = ui::LuTextEditOf(i).lines;
        frontend::WiTextEditRefresh(i);
        frontend::WiTextEditRead(i);
        if (ui::LuTextEditOf(i).lines != lines) std::abort();
        break;
      }
      default: break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_bar = fuzz_support::start_windows(KELDAR_WIDGET_FIXTURE, [] {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::run_script(data, size, g_bar, &open_dialogs, &check_widgets);
  return 0;
}
