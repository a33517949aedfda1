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
  static const SetRowHandler rows[] = {[](int32_t& s) { set_device_dialog(0, kColour, kSetPlotFormats, kAfter, s); },
                                       [](int32_t& s) { set_device_dialog(1, kColour, kSetPlotFormats, kAfter, s); },
                                       [](int32_t& s) { set_device_dialog(2, kColour, kSetPlotFormats, kAfter, s); }};
  set_dispatch(DACSPL_table(), action, rows, status);
}

}  // namespace app
