// SET PLOT: colour, plot format, page size and plot file of the plots.

#include "app/shell/setdevices.h"
#include "app/shell/setmenu.h"

namespace app {

namespace {

constexpr SetBinding kColour[] = {{"Colour", "PLOT COLOUR", SetItemKind::Toggle}};
constexpr SetBinding kAfter[] = {
    {"Page", "PLOT PAGE-SI", SetItemKind::Alternative, kSetPageSizes},
    {"Prfx", "FIL PLO PRFX", SetItemKind::Text, {}, 0, 80},
    {"Name", "FIL PLO NAME", SetItemKind::Text, {}, 0, 80},
};

}  // namespace

const ui::LuCbkTable& DACSPL_table() {
  static const ui::LuCbkTable t{"DACSPL",
                                {{"Set+Plo+Upd"},
                                 {"Set+Plo+Acc", {"Colour", "Form", "Page", "Prfx", "Name"}},
                                 {"Set+Plo+For+Fil"}}};
  return t;
}

void DACSPL(std::string& action, int32_t& status) {
  status = 0;
  switch (ui::LuCbkTableIndex(DACSPL_table(), set_action_text(action))) {
    case 0:
      if (!set_update_all(kColour, status)) return;
      if (set_device_update(kSetPlotFormats) != 0) {
        status = 1;
        return;
      }
      set_update_all(kAfter, status);
      return;
    case 1:
      if (!set_accept_all(kColour, status)) return;
      if (set_device_accept(kSetPlotFormats) != 0) {
        status = 1;
        return;
      }
      set_accept_all(kAfter, status);
      return;
    case 2: status = set_device_fill(kSetPlotFormats); return;
    default: set_illegal_action("DACSPL", action, status);
  }
}

}  // namespace app
