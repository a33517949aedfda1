#pragma once
// The device item of the Display and Plot dialogs: the drawing library's
// screen or hardcopy devices as the item's list, the stored device's name
// as its value, and the accepted name's code stored and made the default.

#include <cstdint>
#include <span>
#include <string_view>

#include "app/setmenu/item_transfer.h"

namespace app {

struct SetDeviceItem {
  std::string_view ident;      // "Devic", "Form"
  std::string_view key;        // "DISP DEVICE", "PLOT DEVICE"
  std::string_view list_mode;  // "DISPLAY-LIST", "HARDCOPY-LIST"
  std::string_view default_mode;
  int32_t capacity;            // devices the dialog takes: 50, 10
  int32_t width;               // characters read from the item: 20, 80
  std::string_view available;  // the two count lines
  std::string_view transferred;
};

inline constexpr SetDeviceItem kSetScreenDevices = {
    "Devic", "DISP DEVICE", "DISPLAY-LIST", "DISPLAY-DEFAULT", 50, 20,
    "No. of screen devices available is  : $$$$$", "No. of screen devices transferred is: $$$$$"};
inline constexpr SetDeviceItem kSetPlotFormats = {
    "Form", "PLOT DEVICE", "HARDCOPY-LIST", "HARDCOPY-DEFAULT", 10, 80,
    "No. of plot formats available is  : $$$$$", "No. of plot formats transferred is: $$$$$"};

// Each gives 0 done, 1 failed (the dialog stays open); a dialog without
// the item is left alone (0).
int32_t set_device_update(const SetDeviceItem& d);
int32_t set_device_fill(const SetDeviceItem& d);
int32_t set_device_accept(const SetDeviceItem& d);

// A dialog of bindings around a device item: ROW 0 the update, 1 the
// accept, 2 the fill of the device list; the bindings BEFORE, the device,
// the bindings AFTER, in that order, the first failure ending with 1.
void set_device_dialog(int32_t row, std::span<const SetBinding> before, const SetDeviceItem& d,
                       std::span<const SetBinding> after, int32_t& status);

}  // namespace app
