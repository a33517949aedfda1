// SET GRAPH HISTOGRAM: columns and filling of histograms.

#include "app/setmenu/setmenu.h"

namespace app {

namespace {

// Moves the histogram dialog's column count and filling between items and settings through the
// shared bindings. The filling has shift 2, so its first alternative is stored as 1 - 2 = -1, its
// second as 0.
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
  static const SetRowHandler rows[] = {
      [](int32_t& s) { set_update_all(kItems, s); },
      [](int32_t& s) { set_accept_all(kItems, s); }};
  set_dispatch(DACSGH_table(), action, rows, status);
}

}  // namespace app
