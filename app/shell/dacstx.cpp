// SET TITLE and SET COMPANY-NAME: the four title lines and the company name
// of the reports.

#include "app/shell/setmenu.h"

namespace app {

namespace {

constexpr SetBinding kTitle[] = {
    {"Line1", "TITLE USER 1", SetItemKind::Text, {}, 0, 80},
    {"Line2", "TITLE USER 2", SetItemKind::Text, {}, 0, 80},
    {"Line3", "TITLE USER 3", SetItemKind::Text, {}, 0, 80},
    {"Line4", "TITLE USER 4", SetItemKind::Text, {}, 0, 80},
};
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
  status = 0;
  switch (ui::LuCbkTableIndex(DACSTX_table(), set_action_text(action))) {
    case 0: set_update_all(kTitle, status); return;
    case 1: set_accept_all(kTitle, status); return;
    case 2: set_update_all(kCompany, status); return;
    case 3: set_accept_all(kCompany, status); return;
    default: set_illegal_action("DACSTX", action, status);
  }
}

}  // namespace app
