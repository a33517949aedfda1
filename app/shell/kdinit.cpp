#include "app/shell/kdinit.h"

#include "base/msg/messag.h"
#include "base/text/text.h"

namespace app {

const ui::LuCbkTable& KDINIT_table() {
  static const ui::LuCbkTable t{"KDINIT", {{"Initiate+Upd"}, {"Initiate+Acc"}}};
  return t;
}

void KDINIT(std::string& text, int32_t& status) {
  const std::string action = text.substr(0, text.find_last_not_of(' ') + 1);
  if (ui::LuCbkTableIndex(KDINIT_table(), action) >= 0) {
    status = 0;
    return;
  }
  base::MSGPUT("Callback to S/R KDINIT is illegal. Action code: " + action);
  base::MSGUSE(5);
  status = 1;
}

}  // namespace app
