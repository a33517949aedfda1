// EFCDIS: the DISPLAY callback of the environment library. Every accepted
// display is one drawing into the library's graph display "HAVKO GRAPH":
// a spreading function, wave or earthquake spectra, or SN curves. A display
// that succeeded is recorded in the settings so that the library's repeat
// (EFCPLO) can draw it again on the screen or into a plot file. The callback
// also fills its dialogs' name lists and switches the spacing field of the
// spreading-function dialog.

#include <string>
#include <vector>

#include "base/msg/message.h"
#include "display/environment/dialogs.h"
#include "display/environment/environment.h"
#include "display/environment/table.h"
#include "display/model/model.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "drawing/core/drawing.h"
#include "drawing/graph/graph.h"
#include "drawing/plot/plot.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace display::environment {

namespace {

namespace cmd = envfat::cmd;

constexpr std::string_view kGraph = "HAVKO GRAPH", kPhase = "HAVKO PHASE";
constexpr std::size_t kCurveName = 16, kFunctionName = 8;

struct DisplayState {
  bool graph_made = false, phase_made = false;  // the graph displays exist
  std::string group;      // the group last read in the sorted SN-curve dialog
};
DisplayState& displayState() {
  static DisplayState s;
  return s;
}

// "DISPLAY ID Mname" := NAMES, as a whole.
void recordNames(const std::vector<std::string>& names) {
  tabledb::DADETA("DISPLAY ID Mname");
  int32_t st = 0;
  if (!names.empty())
    tabledb::DACHTA("DISPLAY ID Mname", static_cast<int32_t>(names.size()), names, static_cast<int32_t>(kCurveName), 1,
                    st);
}

// The spreading function's type; false (message, retry, status 1) when it
// is absent.
bool spreadingType(std::string_view name, std::string& type, int32_t& status) {
  int32_t st = 0;
  EFGTYP("FUN", name, type, st);
  if (st == 0) return true;
  base::MSGPUT("There is no Wave Spreading Function called");
  base::MSGATX(1, trimmed(name));
  base::MSGPUT(" ");
  base::MSGUSE(2);
  ui::AINTRY(1);
  status = 1;
  return false;
}

void spreadingName(int32_t& status) {
  std::string name, type;
  if (!cmd::get_text("Name", kFunctionName, name, status)) return;
  if (!spreadingType(trimmed(name), type, status)) return;
  int32_t st = 0;
  if (trimmed(type) == "WAV-SPR-COS") {
    ui::AIVALF("Space", -1, st);
    cmd::put_real("Space", 30.0f, status);
  } else {
    ui::AIVALF("Space", 0, st);
  }
}

void displaySpreading(int32_t& status) {
  std::string name, type;
  if (!cmd::get_text("Name", kFunctionName, name, status)) return;
  name = trimmed(name);
  if (!spreadingType(name, type, status)) return;
  const bool cos = trimmed(type) == "WAV-SPR-COS";
  float spacing = 0.0f;
  if (cos && !cmd::get_real("Space", spacing, status)) return;
  int32_t result = 0;
  EFGRSF(name, spacing, result);
  if (result < 0) {
    status = 1;
    return;
  }
  tabledb::DACHTC("DISPLAY ID Name", name);
  if (cos) tabledb::DACHRC("DISPLAY ID Space", spacing);
}

void displaySpectra(bool earthquake, int32_t& status) {
  std::vector<std::string> names;
  if (!chosen_names("MName", kFunctionName, "No wave spectra are selected", names, status)) return;
  int32_t result = 0;
  if (earthquake) EFGREQ(names, result);
  else EFGRWS(names, result);
  if (result < 0) {
    status = 1;
    return;
  }
  recordNames(names);
}

// The SN curves chosen under KEY that have a row, drawn.
void displayCurves(std::string_view key, int32_t& status) {
  std::vector<std::string> names;
  if (!chosen_names(key, kCurveName, "No SN curves are selected", names, status)) return;
  std::vector<std::string> kept;
  for (const std::string& n : names) {
    int32_t dir = 0, addr = 0, st = 0;
    envfat::EFCADR("SNC", n, dir, addr, st);
    if (st == 0) kept.push_back(n);
  }
  int32_t result = 0;
  EFGRSN(kept, result);
  if (result < 0) {
    status = 1;
    return;
  }
  recordNames(names);
}

// The names an accepted display draws, checked before its drawing begins:
// a display refused for them leaves the one shown before as it was, which
// a replay of the journal, where the refused command is not, has too (VIEW,
// REFRESH and PLOT after it act on the same display).
bool refused_before_drawing(const std::string& a, int32_t& status) {
  std::vector<std::string> names;
  if (a == "Dis+SNC+Acc") return !chosen_names("MName", kCurveName, "No SN curves are selected", names, status);
  if (a == "Dis+WSP+Acc" || a == "Dis+EqS+Acc")
    return !chosen_names("MName", kFunctionName, "No wave spectra are selected", names, status);
  if (a == "Dis+WSF+Acc") {
    std::string name, type;
    return !cmd::get_text("Name", kFunctionName, name, status) || !spreadingType(trimmed(name), type, status);
  }
  return false;
}

void serve(const std::string& a, int32_t& status) {
  int32_t st = 0;
  if (a == "Dis+WSP+Upd" || a == "Dis+EqS+Upd" || a == "Dis+WST+Upd" || a == "Dis+SNC+Upd") {
    cmd::undefine("MName", status);
  } else if (a == "Dis+WSF+Upd") {
    cmd::undefine("MName", status);
    ui::AIVALF("Space", 0, st);
  } else if (a == "Dis+WSF+Nam+Upd") {
    spreadingName(status);
  } else if (a == "Dis+SNG+Upd") {
  } else if (a == "Dis+WSP+MNm+Fil") {
    cmd::put_texts("MName", cmd::names("FUN.NAM", "WAV-SPC", kFunctionName), status);
  } else if (a == "Dis+EqS+MNm+Fil") {
    cmd::put_texts("MName", cmd::names("FUN.NAM", "EQU-SPC", kFunctionName), status);
  } else if (a == "Dis+WSF+Nam+Fil") {
    cmd::put_texts("Name", cmd::names("FUN.NAM", "WAV-SPR", kFunctionName), status);
  } else if (a == "Dis+WST+Nam+Fil") {
    // The names go under "MName", as the library's callers read them, and
    // under the dialog's own list "Name".
    const std::vector<std::string> names = cmd::names("WST.NAM", "", kFunctionName);
    if (cmd::put_texts("MName", names, status)) cmd::put_texts("Name", names, status);
  } else if (a == "Dis+SNC+MNm+Fil") {
    put_sn_curve_names("MName", status);
  } else if (a == "Dis+WSP+Acc") {
    displaySpectra(false, status);
  } else if (a == "Dis+EqS+Acc") {
    displaySpectra(true, status);
  } else if (a == "Dis+WSF+Acc") {
    displaySpreading(status);
  } else if (a == "Dis+WST+Acc") {
    base::MSGPUT("Sorry, display of wave statistics not programmed");
    base::MSGUSE(0);
  } else if (a == "Dis+SNC+Acc") {
    displayCurves("MName", status);
  } else if (a == "Dis+SNG+Acc") {
    // The repeat of a sorted display finds only the names it restored under
    // "MName": the society and group of the dialog are not kept.
    std::string key = "MName";
    if (!cmd::present("SNSoc") || sorted_sn_key(displayState().group, key, status)) displayCurves(key, status);
  } else {
    cmd::illegal("EFCDIS", a, status);
  }
}

// Ends the display and the drawing that EFGRIN began.
void endDrawing() {
  int32_t st = 0;
  gdrawing::DWEDIS(st);
  gdrawing::DWEDRW(st);
}

}  // namespace

void EFGTYP(std::string_view table, std::string_view name, std::string& type, int32_t& status) {
  const std::string t = trimmed(table);
  const int32_t tab = envfat::table_id(t), nam = envfat::field_id(t + ".NAM"), typ = envfat::field_id(t + ".TYP");
  type.assign(16, ' ');
  if (tab == 0 || nam == 0 || typ == 0) {
    status = -1;
    return;
  }
  const int32_t rec = envfat::find_row(tab, nam, name);
  if (rec == 0) {
    status = 1;
    return;
  }
  type = envfat::padded(envfat::blank_nuls(envfat::get_text(tab, rec, typ, 16)), 16);
  status = 0;
}

void EFGRIN(int32_t& status) {
  status = 0;
  DisplayState& s = displayState();
  int32_t st = 0;
  // Each display is made once; one that could not be made is tried again
  // by the next display, while the other is kept.
  for (auto [name, made] : {std::pair{kGraph, &s.graph_made}, std::pair{kPhase, &s.phase_made}}) {
    if (*made) continue;
    st = 0;
    gdrawing::DWNDIS("GRAPH", name, st);
    if (st != 0) {
      status = 1;
      return;
    }
    *made = true;
  }
  for (std::string_view name : {kGraph, kPhase}) {
    gdrawing::DWKCUR(-1);
    gdrawing::DWVDEL(-1);
    gdrawing::DWIDIS("GRAPH", name, st);
    if (st != 0) {
      status = 1;
      return;
    }
  }
  st = 0;
  gdrawing::DWSDEF(st);
  if (st != 0) {
    status = 1;
    return;
  }
  gdrawing::DWBDRW(st);
  if (st != 0) {
    status = 1;
    return;
  }
  gdrawing::DWBDIS("GRAPH", kGraph, st);
  if (st != 0) {
    gdrawing::DWEDRW(st);
    status = 1;
    return;
  }
  std::string adjust = "Adjust";
  gdrawing::DWOGAD("PUT", adjust);
}

void EFCDIS(std::string& text, int32_t& status) {
  status = 0;
  int32_t dst = 0;
  envfat::EFSDIR("EF", dst);
  if (dst != 0) {
    status = 1;
    envfat::EFSDIR("RESET", dst);
    return;
  }
  const std::string action = cmd::trim(text);
  const bool accept = ui::XSTEST("Acc", action);
  bool drawing = false;
  if (accept && refused_before_drawing(action, status)) {
    envfat::EFSDIR("RESET", dst);
    status = 1;
    return;
  }
  if (accept) {
    // The graphs draw on this run's display device, as the model display
    // does: a database last displayed without a screen keeps the dummy
    // device in its settings, which would draw a graph nowhere.
    use_display_device_of_this_run();
    EFGRIN(status);
    drawing = status == 0;
  }
  if (status == 0) serve(action, status);
  if (status != 0) status = 1;
  if (status == 0 && accept) {
    tabledb::DACHTC("DISPLAY ACTION", action);
    tabledb::DACHTC("DISPLAY ORIGIN", "HAVKO");
    const std::vector<std::string> flags = {envfat::padded("AllowPlot", 12), envfat::padded("Plot", 12)};
    int32_t stored = 0, st = 0;
    ui::XSPTVC("SetAppFlag", flags, static_cast<int32_t>(flags.size()), stored, st);
  }
  if (drawing) endDrawing();
  envfat::EFSDIR("RESET", dst);
}

const ui::LuCbkTable& EFCDIS_table() {
  static const ui::LuCbkTable t = [] {
    ui::LuCbkTable table{"EFCDIS", {}};
    for (const char* a : {"Dis+WSP+Upd", "Dis+EqS+Upd", "Dis+WST+Upd", "Dis+SNC+Upd", "Dis+WSF+Upd", "Dis+SNG+Upd",
                          "Dis+WSP+MNm+Fil", "Dis+EqS+MNm+Fil", "Dis+WSF+Nam+Fil", "Dis+WST+Nam+Fil",
                          "Dis+SNC+MNm+Fil", "Dis+WST+Acc"})
      table.actions.push_back({a});
    table.actions.push_back({"Dis+WSF+Nam+Upd", {"Name"}});
    table.actions.push_back({"Dis+WSP+Acc", {"MName"}});
    table.actions.push_back({"Dis+EqS+Acc", {"MName"}});
    table.actions.push_back({"Dis+WSF+Acc", {"Name", "Space"}});
    table.actions.push_back({"Dis+SNC+Acc", {"MName"}});
    table.actions.push_back({"Dis+SNG+Acc", sorted_sn_keys()});
    return table;
  }();
  return t;
}

void install_environment_displays() { envfat::EFINCB_install("EFCDIS", &EFCDIS, &EFCDIS_table); }

}  // namespace display::environment
