// SET PLOT: colour, plot format, page size and plot file of the plots.

#include "app/setmenu/device_items.h"
#include "app/setmenu/setmenu.h"

#include <filesystem>
#include <string>

#include "base/msg/message.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace app {

namespace {

// The dialog's text of IDENT, else the stored setting KEY; trimmed.
std::string plot_text(std::string_view ident, std::string_view key) {
  std::string v(256, ' ');
  int32_t st = 0;
  ui::XSGTXT(ident, v, st);
  if (st != 0) {
    v.assign(tabledb::kTextValueWidth, ' ');
    if (!tabledb::DAGETC(key, v)) v.clear();
  }
  const std::size_t e = v.find_last_not_of(std::string_view(" \0", 2));
  v.resize(e == std::string::npos ? 0 : e + 1);
  const std::size_t b = v.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : v.substr(b);
}

// A plot file is made in the folder of its prefix: a folder that does not
// exist is refused before anything is stored, as SET PRINT refuses a print
// file that cannot be made. False (status 1) when refused.
bool plot_folder_exists(int32_t& status) {
  const std::filesystem::path file = plot_text("Prfx", "FIL PLO PRFX") + plot_text("Name", "FIL PLO NAME");
  const std::filesystem::path folder = file.parent_path();
  std::error_code ec;
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
  base::MSGPUT("The folder " + folder.string() + " of the plot file does not exist:");
  base::MSGPUT("the plot settings are not changed.");
  base::MSGUSE(2);
  status = 1;
  return false;
}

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
                                       [](int32_t& s) {
                                         if (plot_folder_exists(s)) set_device_dialog(1, kColour, kSetPlotFormats, kAfter, s);
                                       },
                                       [](int32_t& s) { set_device_dialog(2, kColour, kSetPlotFormats, kAfter, s); }};
  set_dispatch(DACSPL_table(), action, rows, status);
}

}  // namespace app
