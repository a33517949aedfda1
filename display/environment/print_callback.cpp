// EFCPRI: the PRINT callback of the environment library. It fills the
// name lists of its dialogs, switches the spacing validation of the
// spreading-function dialog, and prints the chosen earthquake spectra,
// damping functions, wave spectra, spreading functions, wave statistics
// and SN curves through the print routines of this module.

#include <algorithm>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/xprint/xprint.h"
#include "display/environment/dialogs.h"
#include "display/environment/environment.h"
#include "display/environment/table.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/registry.h"
#include "ui/menu/protocol.h"

namespace display::environment {

namespace {

namespace cmd = envfat::cmd;

// Read afresh on each callback call, so a changed print setting takes effect with the next action.
struct Settings {
  int32_t orientation = 1, destination = 1;
  float gravity = 9.81f, tolerance = 0.0f;
};

Settings readSettings() {
  Settings s;
  tabledb::DAGEIC("PRINT ORIENT", s.orientation);
  tabledb::DAGEIC("PRINT DESTIN", s.destination);
  tabledb::DAGERC("GRAVITY", s.gravity);
  tabledb::DAGERC("TOLERANCE HS", s.tolerance);
  return s;
}

// Selects the print device of the destination (1 screen, 2 print file, 3
// semicolon file; another value the screen); the screen is defined when
// the print module does not know it yet. False when none can be selected.
bool selectDestination(int32_t destination) {
  // Indexed by destination minus one, so the order of the names must follow the destination
  // numbers.
  static constexpr std::string_view kNames[] = {"SCREEN", "FILE", "CSVFILE"};
  // Keeps the index inside kNames: 0 or 4 becomes 1 and picks SCREEN, while 3 picks CSVFILE.
  const int32_t d = destination >= 1 && destination <= 3 ? destination : 1;
  const std::string_view name = kNames[d - 1];
  int32_t unit = 0, st = 0, device = 0;
  base::PTFDEV(name, unit, st);
  // Only the screen is defined on demand; a file destination that is not found keeps its non-zero
  // st and the function returns false. PTDDEV overwrites st, so a successful definition lets the
  // selection below go ahead.
  if (st != 0 && d == 1) base::PTDDEV(name, 6, base::kDeviceScreen, device, st);
  if (st == 0) base::PTSDEV(name, device, st);
  return st == 0;
}

// The function's type; false when it cannot be read.
bool functionType(std::string_view name, std::string& type) {
  FunctionRow f;
  const bool ok = f.read(name, 10);
  // Assigned even when the read failed, so a caller must test the result before it uses the type.
  type = f.type;
  return ok;
}

void fillFunctions(std::string_view key, std::string_view type, int32_t& status) {
  cmd::put_texts(key, cmd::names("FUN.NAM", type, 8), status);
}

// The group last read in the sorted SN-curve dialog of this callback.
std::string& sortedGroup() {
  // Static, so the group survives from one callback call to the next; sorted_sn_key receives it by
  // reference.
  static std::string g;
  return g;
}

// Serves both the plain and the sorted SN-curve dialog, which differ only in the key that holds
// the chosen names. EFPRSN is called in three steps: 1 once before the curves, 2 for each curve
// found, 3 once after them. Its failures stay in the local st and do not reach status.
void printCurves(std::string_view key, int32_t& status) {
  std::vector<std::string> names;
  if (!chosen_names(key, 16, "No SN-curves selected", names, status)) return;
  int32_t st = 0;
  EFPRSN(1, names.front(), st);
  if (st != 0) return;
  const int32_t tab = envfat::table_id("SNC"), fld = envfat::field_id("SNC.NAM");
  for (const std::string& n : names) {
    if (envfat::find_row(tab, fld, n) == 0) continue;  // skipped without a message
    EFPRSN(2, n, st);
    if (st != 0) break;
  }
  // Also reached after a curve failed and broke the loop, so a print that was begun gets its
  // closing call; only a failed step 1 returns without it.
  EFPRSN(3, names.front(), st);
}

void printStatistics(const Settings& s, int32_t& status) {
  std::vector<std::string> names;
  if (!chosen_names("Name", 8, "No wave statistics selected", names, status)) return;
  const int32_t tab = envfat::table_id("WST"), nam = envfat::field_id("WST.NAM"), typ = envfat::field_id("WST.TYP");
  for (const std::string& n : names) {
    const int32_t rec = envfat::find_row(tab, nam, n);
    if (rec == 0) continue;
    // The stored text is stripped of NULs and padding because the comparisons below need an exact
    // match.
    const std::string type = trimmed(envfat::blank_nuls(envfat::get_text(tab, rec, typ, 72)));
    int32_t st = 0;
    // A type that matches none of the branches prints nothing and leaves st at 0, so the loop goes
    // on with the next name.
    if (type == "NORDENSTROM") EFPRNS(n, s.gravity, st);
    else if (type == "SCATTER") EFPRGG(n, s.destination, s.tolerance, st);
    else if (type == "ISSC-SCATTER") EFPRIS(n, s.destination, s.tolerance, st);
    else if (type == "ALL-PARAM-SCATTER") EFPROH(n, s.destination, s.tolerance, st);
    else if (type == "HSTP-SCATTER") EFPRHT(n, s.destination, s.tolerance, st);
    if (st != 0) break;
  }
}

void printSpectra(const Settings& s, int32_t& status) {
  std::string spec;
  if (!cmd::get_alt("Spec", 20, spec, status)) return;
  // The dump takes one spectrum from SName; any other alternative prints the list chosen in MName.
  if (trimmed(spec) == "Dump Spectrum") {
    std::string name;
    if (!cmd::get_text("SName", 8, name, status)) return;
    if (trimmed(name).empty()) {
      std::vector<std::string> none;
      // With a blank name the shared helper is called for its handling of an empty selection; the
      // list it fills is dropped.
      chosen_names("SName", 8, "No wave spectra selected", none, status);
      return;
    }
    int32_t st = 0;
    EFPRFN(1, s.destination, trimmed(name), st);
    return;
  }
  std::vector<std::string> names;
  if (!chosen_names("MName", 8, "No wave spectra selected", names, status)) return;
  // Runs parallel to names and is filled once, so the loop over kinds need not read the rows
  // again. A failed read leaves an empty type.
  std::vector<std::string> types(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!functionType(names[i], types[i])) types[i].clear();
  // Groups the print by kind and keeps the chosen order within each. If A and C are of the first
  // kind and B of the second, a choice of A, B, C prints A, C, then B. A spectrum whose type is
  // not in the list is not printed.
  for (const std::string& kind : spectrum_kind_order()) {
    bool begun = false;
    int32_t st = 0;
    for (std::size_t i = 0; i < names.size() && st == 0; ++i) {
      if (types[i] != kind) continue;
      if (!begun) {
        // The opening call is delayed until the first spectrum of the kind is found, since it
        // needs that name.
        EFPRWS(1, names[i], st);
        begun = true;
      }
      if (st == 0) EFPRWS(2, names[i], st);
    }
    // A separate status, so that the closing call cannot hide a print failure from the test of st
    // below.
    int32_t end = 0;
    EFPRWS(3, names.back(), end);
    if (st != 0) return;
  }
}

// Shared by the earthquake spectrum and damping dialogs; damping tells which one was accepted.
void printEarthquake(const Settings& s, bool damping, int32_t& status) {
  std::vector<std::string> names;
  if (!chosen_names("Name", 8, "No earthquake spectra selected", names, status)) return;
  for (const std::string& n : names) {
    int32_t st = 0;
    if (damping) {
      FunctionRow f;
      // An unreadable function stops the print with an error; names earlier in the list have
      // already been printed.
      if (!f.read(n, 10)) {
        status = 1;
        return;
      }
      // This damping type is printed directly from the row's text and parameters; the others go
      // through EFPRFN, as the spectra do.
      if (f.type == "EQU-DMP-CON") EFPRDC(s.destination, n, f.text[0], f.par, st);
      else EFPRFN(0, s.destination, n, st);
    } else {
      EFPRFN(0, s.destination, n, st);
    }
    if (st != 0) break;
  }
}

// Runs when the spreading function's name changes. Space matters only for WAV-SPR-COS, the one
// type for which printSpreading reads it.
void spreadingName(int32_t& status) {
  std::string name, type;
  if (!cmd::get_text("Name", 8, name, status)) return;
  if (!functionType(trimmed(name), type)) {
    status = 1;
    return;
  }
  int32_t st = 0;
  if (type == "WAV-SPR-COS") {
    ui::AIVALF("Space", -1, st);
    // Every update with such a function puts 30 back, replacing a spacing entered before.
    cmd::put_real("Space", 30.0f, status);
  } else {
    ui::AIVALF("Space", 0, st);
  }
}

void printSpreading(const Settings& s, int32_t& status) {
  std::string name, type;
  if (!cmd::get_text("Name", 8, name, status)) return;
  name = trimmed(name);
  if (!functionType(name, type)) {
    status = 1;
    return;
  }
  // Passed on unchanged for types other than WAV-SPR-COS, whose Space field is not read.
  float spacing = 30.0f;
  if (type == "WAV-SPR-COS" && !cmd::get_real("Space", spacing, status)) return;
  int32_t st = 0;
  EFPRSF(name, s.orientation, spacing, st);
}

// Dispatches on the exact action text: +Upd prepares a dialog or reacts to a name, +Fil fills a
// name list, +Acc prints. Pri+SNG+Upd has an empty branch so that it is accepted without work
// instead of reaching cmd::illegal.
void serve(const std::string& a, const Settings& s, int32_t& status) {
  int32_t st = 0;
  if (a == "Pri+WSP+Upd") {
    cmd::put_alt("Spec", "Spectrum Statistics", status);
    // Skipped after a failure so that the first error is kept.
    if (status == 0) cmd::undefine("MName", status);
  } else if (a == "Pri+WSF+Upd") {
    ui::AIVALF("Space", 0, st);
  } else if (a == "Pri+WSF+Nam+Upd") {
    spreadingName(status);
  } else if (a == "Pri+EqS+Upd" || a == "Pri+EqD+Upd" || a == "Pri+WST+Upd" || a == "Pri+SNC+Upd") {
    cmd::undefine("Name", status);
  } else if (a == "Pri+SNG+Upd") {
  } else if (a == "Pri+EqS+Nam+Fil") {
    fillFunctions("Name", "EQU-SPC", status);
  } else if (a == "Pri+EqD+Nam+Fil") {
    fillFunctions("Name", "EQU-DMP", status);
  } else if (a == "Pri+WSF+Nam+Fil") {
    fillFunctions("Name", "WAV-SPR", status);
  } else if (a == "Pri+WSP+MNm+Fil") {
    fillFunctions("MName", "WAV-SPC", status);
  } else if (a == "Pri+WSP+SNm+Fil") {
    fillFunctions("SName", "WAV-SPC", status);
  } else if (a == "Pri+WST+Nam+Fil") {
    cmd::put_texts("Name", cmd::names("WST.NAM", "", 8), status);
  } else if (a == "Pri+SNC+Nam+Fil") {
    put_sn_curve_names("Name", status);
  } else if (a == "Pri+EqS+Acc") {
    printEarthquake(s, false, status);
  } else if (a == "Pri+EqD+Acc") {
    printEarthquake(s, true, status);
  } else if (a == "Pri+WSP+Acc") {
    printSpectra(s, status);
  } else if (a == "Pri+WSF+Acc") {
    printSpreading(s, status);
  } else if (a == "Pri+WST+Acc") {
    printStatistics(s, status);
  } else if (a == "Pri+SNC+Acc") {
    printCurves("Name", status);
  } else if (a == "Pri+SNG+Acc") {
    std::string key;
    // The helper supplies the key of the list to print, and printCurves then works as for the
    // plain dialog.
    if (sorted_sn_key(sortedGroup(), key, status)) printCurves(key, status);
  } else {
    cmd::illegal("EFCPRI", a, status);
  }
}

}  // namespace

// Switches to the EF directory for the whole action; each exit must call EFSDIR with RESET,
// including the one after a failed switch.
void EFCPRI(std::string& text, int32_t& status) {
  status = 0;
  const Settings s = readSettings();
  int32_t dst = 0;
  envfat::EFSDIR("EF", dst);
  if (dst != 0) {
    status = 1;
    envfat::EFSDIR("RESET", dst);
    return;
  }
  const std::string action = cmd::trim(text);
  // The prints go to the device of the print settings.
  if (action.ends_with("+Acc") && !selectDestination(s.destination)) {
    base::MSGPUT("The print device of the print settings cannot be selected.");
    base::MSGUSE(2);
    status = 1;
  } else {
    serve(action, s, status);
  }
  // Helpers may leave any non-zero value; the caller sees just 0 or 1.
  if (status != 0) status = 1;
  envfat::EFSDIR("RESET", dst);
}

// Built once, on the first call. Each entry pairs an action with the dialog fields its handler
// reads, so Pri+WSF+Acc lists Name and Space. A new action needs both an entry here and a branch
// in serve, spelled identically.
const ui::LuCbkTable& EFCPRI_table() {
  static const ui::LuCbkTable t = [] {
    ui::LuCbkTable table{"EFCPRI", {}};
    // These actions only set or fill fields and read none, so they are entered without field
    // names.
    for (const char* a : {"Pri+WSP+Upd", "Pri+WSF+Upd", "Pri+EqS+Upd", "Pri+EqD+Upd", "Pri+WST+Upd", "Pri+SNC+Upd",
                          "Pri+SNG+Upd", "Pri+EqS+Nam+Fil", "Pri+EqD+Nam+Fil", "Pri+WSF+Nam+Fil", "Pri+WSP+MNm+Fil",
                          "Pri+WSP+SNm+Fil", "Pri+WST+Nam+Fil", "Pri+SNC+Nam+Fil"})
      table.actions.push_back({a});
    table.actions.push_back({"Pri+WSF+Nam+Upd", {"Name"}});
    table.actions.push_back({"Pri+EqS+Acc", {"Name"}});
    table.actions.push_back({"Pri+EqD+Acc", {"Name"}});
    table.actions.push_back({"Pri+WSP+Acc", {"Spec", "MName", "SName"}});
    table.actions.push_back({"Pri+WSF+Acc", {"Name", "Space"}});
    table.actions.push_back({"Pri+WST+Acc", {"Name"}});
    table.actions.push_back({"Pri+SNC+Acc", {"Name"}});
    // The sorted dialog's field names come from a helper, as its key is only known when the action
    // is served.
    table.actions.push_back({"Pri+SNG+Acc", sorted_sn_keys()});
    return table;
  }();
  return t;
}

// The name registered here must equal the one inside the table.
void install_environment_prints() { envfat::EFINCB_install("EFCPRI", &EFCPRI, &EFCPRI_table); }

}  // namespace display::environment
