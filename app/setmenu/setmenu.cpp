// SET: the Set menu's one callback. It offers the menu's entries whose
// validation settings are true and hands each dialog's action text to the
// dialog's routine.

#include <array>

#include "app/setmenu/setmenu.h"
#include "base/msg/message.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/core/registry.h"
#include "ui/menu/protocol.h"

namespace app {

namespace {

// An entry of the menu or of its Graph submenu and its validation setting.
struct Entry {
  std::string_view ident, key;
};
constexpr std::array<Entry, 7> kMenuEntries = {{{"CmpNam", "VLD SET CMPNAM"},
                                                {"Disp", "VLD SET DISPLAY"},
                                                {"Draw", "VLD SET DRAWING"},
                                                {"Graph", "VLD SET GRAPH"},
                                                {"Plot", "VLD SET PLOT"},
                                                {"Print", "VLD SET PRINT"},
                                                {"Title", "VLD SET TITLE"}}};
constexpr std::array<Entry, 6> kGraphEntries = {{{"Hist", "VLD SET GRA HIS"},
                                                 {"Line", "VLD SET GRA LIN"},
                                                 {"Pie", "VLD SET GRA PIE"},
                                                 {"XAxis", "VLD SET GRA X"},
                                                 {"YAxis", "VLD SET GRA Y"},
                                                 {"ZAxis", "VLD SET GRA Z"}}};

// Where an action text goes: the object after "Set+" (characters 5 on).
struct Route {
  std::string_view object;
  void (*routine)(std::string&, int32_t&);
};
constexpr std::array<Route, 12> kRoutes = {{{"Dis", &DACSDI},
                                            {"Dra", &DACSDR},
                                            {"Gra+His", &DACSGH},
                                            {"Gra+LOp", &DACSGL},
                                            {"Gra+Pie", &DACSGP},
                                            {"Gra+Xax", &DACSGX},
                                            {"Gra+Yax", &DACSGY},
                                            {"Gra+Zax", &DACSGZ},
                                            {"Plo", &DACSPL},
                                            {"Pri", &DACSPR},
                                            {"Cmp", &DACSTX},
                                            {"Tit", &DACSTX}}};

// The dialog routines' tables, whose texts DACSET takes.
constexpr std::array<const ui::LuCbkTable& (*)(), 11> kDialogTables = {
    &DACSTX_table, &DACSDI_table, &DACSDR_table, &DACSGH_table, &DACSGL_table, &DACSGP_table,
    &DACSGX_table, &DACSGY_table, &DACSGZ_table, &DACSPL_table, &DACSPR_table};

// Puts the validation flag of every entry the menu has; false when the
// exchange refuses one.
bool validate(std::span<const Entry> entries) {
  for (const Entry& e : entries) {
    if (!ui::XSTEST("IDENT", e.ident)) continue;
    int32_t flag = 0;
    if (!tabledb::DAGEIC(e.key, flag)) flag = 0;
    int32_t st = 0;
    if (ui::AIVALF(e.ident, flag, st) != 0) return false;
  }
  return true;
}

}  // namespace

const ui::LuCbkTable& DACSET_table() {
  static const ui::LuCbkTable t = [] {
    ui::LuCbkTable table{"DACSET", {{"Set+Upd"}, {"Set+Gra+Upd"}}};
    for (const auto& of : kDialogTables)
      for (const ui::LuCbkAction& a : of().actions) table.actions.push_back(a);
    return table;
  }();
  return t;
}

void DACSET(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = set_action_text(action);
  if (act == "Set+Upd" || act == "Set+Gra+Upd") {
    if (!validate(act == "Set+Upd" ? std::span<const Entry>(kMenuEntries) : std::span<const Entry>(kGraphEntries)))
      status = 1;
    return;
  }
  // The object after "Set+", compared by position: the Graph dialogs by
  // their seven characters, the others by three.
  if (act.size() > 4 && act.compare(0, 4, "Set+") == 0) {
    const std::string_view object = std::string_view(act).substr(4);
    for (const Route& r : kRoutes)
      if (object.substr(0, r.object.size()) == r.object) return r.routine(action, status);
  }
  set_illegal_action("DACSET", act, status);
}

void DACSRG() {
  ui::AIRGCB(ui::kCbkComputational, &DACSET, "DACSET");
  ui::LuCbkTableAdd(DACSET_table());
}

}  // namespace app
