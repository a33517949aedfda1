// SET DISPLAY: colour, destination, screen device and window borders of
// the display.

#include "app/setmenu/device_items.h"
#include "app/setmenu/setmenu.h"

namespace app {

namespace {

// Binds the display dialog's items to their settings and routes its three actions to the shared
// device dialog. The colour and destination are transferred first, then the screen device, then
// the window borders, and the first failure ends the sequence. The accept therefore stores no
// border when the device is refused.
constexpr SetBinding kBefore[] = {
    {"Colour", "DISP COLOUR", SetItemKind::Toggle},
    {"Dest", "DISP DESTINA", SetItemKind::Alternative, kSetDisplayDestinations},
};
constexpr SetBinding kBorders[] = {
    {"Left", "DISP WI LEFT", SetItemKind::Integer},
    {"Right", "DISP WI RIGH", SetItemKind::Integer},
    {"Bottom", "DISP WI BOTT", SetItemKind::Integer},
    {"Top", "DISP WI TOP", SetItemKind::Integer},
};

}  // namespace

const ui::LuCbkTable& DACSDI_table() {
  static const ui::LuCbkTable t{"DACSDI",
                                {{"Set+Dis+Upd"},
                                 {"Set+Dis+Acc", {"Colour", "Dest", "Devic", "Left", "Right", "Bottom", "Top"}},
                                 {"Set+Dis+Dev+Fil"}}};
  return t;
}

void DACSDI(std::string& action, int32_t& status) {
  // The position of a handler is its table row, and the number it passes on is that same row: 0
  // update, 1 accept, 2 fill of the device list.
  static const SetRowHandler rows[] = {[](int32_t& s) { set_device_dialog(0, kBefore, kSetScreenDevices, kBorders, s); },
                                       [](int32_t& s) { set_device_dialog(1, kBefore, kSetScreenDevices, kBorders, s); },
                                       [](int32_t& s) { set_device_dialog(2, kBefore, kSetScreenDevices, kBorders, s); }};
  set_dispatch(DACSDI_table(), action, rows, status);
}

}  // namespace app
