// SET TITLE and SET COMPANY-NAME: the four title lines and the company name
// of the reports.

#include "app/setmenu/setmenu.h"

namespace app {

namespace {

// The first column repeats the item names that Set+Tit+Acc lists in DACSTX_table() below, so an
// item that is renamed must change in both places.
constexpr SetBinding kTitle[] = {
    {"Line1", "TITLE USER 1", SetItemKind::Text, {}, 0, 80},
    {"Line2", "TITLE USER 2", SetItemKind::Text, {}, 0, 80},
    {"Line3", "TITLE USER 3", SetItemKind::Text, {}, 0, 80},
    {"Line4", "TITLE USER 4", SetItemKind::Text, {}, 0, 80},
};
// A list of one, so that the company name goes through the same set_update_all and set_accept_all
// calls as the four title lines.
constexpr SetBinding kCompany[] = {{"Name", "COMPANY NAME", SetItemKind::Text, {}, 0, 80}};

}  // namespace

const ui::LuCbkTable& DACSTX_table() {
  static const ui::LuCbkTable t{"DACSTX",
                                {{"Set+Tit+Upd"},
                                 {"Set+Tit+Acc", {"Line1", "Line2", "Line3", "Line4"}},
                                 {"Set+Cmp+Upd"},
                                 {"Set+Cmp+Acc", {"Name"}}}};
  return t;
}

void DACSTX(std::string& action, int32_t& status) {
  // The handlers stand in the order of the actions in DACSTX_table(): title update, title accept,
  // company update, company accept. Keep the two lists in step when an action is added or moved.
  static const SetRowHandler rows[] = {
      [](int32_t& s) { set_update_all(kTitle, s); },
      [](int32_t& s) { set_accept_all(kTitle, s); },
      [](int32_t& s) { set_update_all(kCompany, s); },
      [](int32_t& s) { set_accept_all(kCompany, s); }};
  set_dispatch(DACSTX_table(), action, rows, status);
}

}  // namespace app
