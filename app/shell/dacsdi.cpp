// SET DISPLAY: colour, destination, screen device and window borders of
// the display.

#include "app/shell/setdevices.h"
#include "app/shell/setmenu.h"

namespace app {

namespace {

// The items are split into two lists because the screen device is handled between them: colour and
// destination first, the borders last.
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

// The order of the actions sets the case numbers in DACSDI: update 0, accept 1, device fill 2.
// Devic has no SetBinding in the lists above; the set_device_ routines take care of it.
const ui::LuCbkTable& DACSDI_table() {
  static const ui::LuCbkTable t{"DACSDI",
                                {{"Set+Dis+Upd"},
                                 {"Set+Dis+Acc", {"Colour", "Dest", "Devic", "Left", "Right", "Bottom", "Top"}},
                                 {"Set+Dis+Dev+Fil"}}};
  return t;
}

void DACSDI(std::string& action, int32_t& status) {
  status = 0;
  switch (ui::LuCbkTableIndex(DACSDI_table(), set_action_text(action))) {
    case 0:
      // The two kinds of call report failure differently: set_update_all returns false and has the
      // status passed to it, while the device call returns a code, and any non-zero code becomes
      // status 1 here.
      if (!set_update_all(kBefore, status)) return;
      if (set_device_update(kSetScreenDevices) != 0) {
        status = 1;
        return;
      }
      set_update_all(kBorders, status);
      return;
    case 1:
      // Accepting stops at the first failure, so a refused device leaves the borders unaccepted;
      // nothing here takes back the colour and destination accepted before it.
      if (!set_accept_all(kBefore, status)) return;
      if (set_device_accept(kSetScreenDevices) != 0) {
        status = 1;
        return;
      }
      set_accept_all(kBorders, status);
      return;
    case 2: status = set_device_fill(kSetScreenDevices); return;
    default: set_illegal_action("DACSDI", action, status);
  }
}

}  // namespace app
