// SET DRAWING: grid, frame, character type and font of the drawings.

#include "app/setmenu/setmenu.h"

namespace app {

namespace {

// Transfers the drawing dialog's items to and from the settings, with the font size handled apart
// from the rest. The update shows the size type and both size values, while the accept stores just
// the value that the chosen type calls for. Both handlers rely on set_dispatch having cleared the
// status, since they write it only on failure.
constexpr SetBinding kItems[] = {
    {"Grid", "DRAW GRID", SetItemKind::Toggle},
    {"Frame", "DRAW FRAME", SetItemKind::Toggle},
    {"Char", "DRAW CHARACT", SetItemKind::Alternative, kSetCharacterTypes, 1},
    {"Font", "DRAW FONT", SetItemKind::Alternative, kSetFonts, 1},
};
constexpr SetBinding kSize = {"Size", "DRAW FONT SZ", SetItemKind::Alternative, kSetFontSizeTypes, 0};
constexpr SetBinding kSizes[] = {
    {"Smm", "DRAW FONT MM", SetItemKind::Real},
    {"Sfa", "DRAW FONT FA", SetItemKind::Real},
};

void update(int32_t& status) {
  if (set_update_all(kItems, status) && set_update_all(std::span(&kSize, 1), status)) set_update_all(kSizes, status);
}

void accept(int32_t& status) {
  if (!set_accept_all(kItems, status)) return;
  int32_t position = 0;
  if (set_accept(kSize, position) > 0) {
    status = 1;
    return;
  }
  // The size in millimetres with absolute sizes, else the factor.
  int32_t unused = 0;
  // The position comes from the size type accepted just above, which is why that item is not in
  // the common list: set_accept_all discards positions.
  if (set_accept(position == 1 ? kSizes[0] : kSizes[1], unused) > 0) status = 1;
}

}  // namespace

const ui::LuCbkTable& DACSDR_table() {
  static const ui::LuCbkTable t{"DACSDR", {{"Set+Dra+Upd"}, {"Set+Dra+Acc", {"Grid", "Frame", "Char", "Font"}}}};
  return t;
}

void DACSDR(std::string& action, int32_t& status) {
  static const SetRowHandler rows[] = {&update, &accept};
  set_dispatch(DACSDR_table(), action, rows, status);
}

}  // namespace app
