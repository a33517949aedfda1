// SET GRAPH HISTOGRAM: columns and filling of histograms.

#include "app/shell/setmenu.h"

namespace app {

namespace {

// Col and Fill are also the item names of Set+Gra+His+Acc in the table below; the two must agree.
constexpr SetBinding kItems[] = {
    {"Col", "GRA HIS COLU", SetItemKind::Integer},
    {"Fill", "GRA HIS FILL", SetItemKind::Alternative, kSetFillings, 2, 10},
};

}  // namespace

const ui::LuCbkTable& DACSGH_table() {
  static const ui::LuCbkTable t{"DACSGH", {{"Set+Gra+His+Upd"}, {"Set+Gra+His+Acc", {"Col", "Fill"}}}};
  return t;
}

void DACSGH(std::string& action, int32_t& status) {
  status = 0;
  // The index is the action's place in DACSGH_table(): Set+Gra+His+Upd gives 0 and Set+Gra+His+Acc
  // gives 1. An action that matches neither is reported as illegal under this routine's name.
  switch (ui::LuCbkTableIndex(DACSGH_table(), set_action_text(action))) {
    case 0: set_update_all(kItems, status); return;
    case 1: set_accept_all(kItems, status); return;
    default: set_illegal_action("DACSGH", action, status);
  }
}

}  // namespace app
