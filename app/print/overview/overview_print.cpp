// KDPROW: the overview print driver, and the overviews of executed runs,
// hotspots, the element selection and named element sets.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/print/overview/overview.h"
#include "app/print/overview/sheet.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/hotspot/hotspot.h"
#include "base/msg/message.h"
#include "base/xprint/xprint.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "tabledb/sets/sets.h"
#include "tabledb/settings/settings.h"

namespace print {

using namespace sheet;

namespace {

// Given to freshTable, PTSTAB and PTRTAB, which must all mean the same table.
constexpr std::string_view kTableName = "FATIGUE ";

// The device of the destination: its unit asked for and the device
// selected. False (with the message) when the print module does not know it.
bool selectDevice(const std::string& name) {
  int32_t unit = 0, st = 0;
  // The selection is tried only when the lookup succeeds, so ST carries whichever of the two
  // failed into the message text.
  base::PTFDEV(name, unit, st);
  if (st == 0) {
    int32_t device = 0;
    base::PTSDEV(name, device, st);
  }
  if (st == 0) return true;
  base::MSGPUT(" ");
  base::MSGUSE(0);
  std::string text;
  base::PTMESS(st, text);
  run::messagePieces({"Error return from subroutine PTGOUN called in", "KDPROW."});
  base::MSGPUT("Failed to get print device unit number. Input");
  run::appendPiece("device name =");
  run::appendPiece(name);
  base::MSGPUT("Error message:");
  run::appendPiece(trimmed(text) + ".");
  base::MSGPUT(" ");
  base::MSGUSE(1);
  // KDPROW builds no table after this return, even when the print was meant for the screen.
  return false;
}

void selectScreen() {
  const std::string name = deviceName(1);
  int32_t unit = 0, st = 0, device = 0;
  base::PTFDEV(name, unit, st);
  // The screen is defined on unit 6 when the print module does not know it yet, so that the
  // selection after it has a device to find. Unlike selectDevice, this reports no failure.
  if (st != 0) base::PTDDEV(name, 6, base::kDeviceScreen, device, st);
  base::PTSDEV(name, device, st);
}

// The title lines of the first kind requested.
std::vector<std::string> titles(const OverviewRequest& r) {
  if (r[kOvAll])
    return {"Overview of current selections of:", "-  Executed Runs", "-  Hotspots, Elements and Element Sets",
            "-  Weld Normal Lines and K-factors of Elements", "-  Long Term Probability Data", repeated(46, '-')};
  static const std::pair<int32_t, const char*> kinds[] = {
      {kOvRuns, "-  Executed Runs"},
      {kOvHotspots, "-  Hotspots"},
      {kOvElements, "-  Elements"},
      {kOvSets, "-  Named Element Sets"},
      {kOvWnLines, "-  Weld Normal Lines"},
      {kOvKFactors, "-  K-factors of Elements"},
      {kOvWaveDirections, "-  Wave direction data"},
      {kOvProbability, "-  Long term probability data"},
      {kOvMaterial, "-  Element material data"},
  };
  // The first match in table order gives the title, so a request for runs and sets together is
  // headed Executed Runs only. Load cases get their title only when none of these kinds is
  // requested.
  for (const auto& [kind, text] : kinds)
    if (r[kind]) return {"Overview of current selection of:", text, repeated(34, '-')};
  if (r[kOvLoadCases]) return {"Overview of KVN file load cases:", repeated(34, '-')};
  // With no kind requested KDPROW adds no title to the table.
  return {};
}

const char* closing(const OverviewRequest& r) {
  static const std::pair<int32_t, const char*> kinds[] = {
      {kOvAll, "All finished"},
      {kOvRuns, "Runs finished"},
      {kOvHotspots, "Hotspots finished"},
      {kOvElements, "Elements finished"},
      {kOvSets, "Named Element Sets finished"},
      {kOvWnLines, "Weld Normal Lines finished"},
      {kOvKFactors, "Assigned K-factors finished"},
      {kOvMaterial, "Element Material Data finished"},
  };
  // Wave directions, probability and load cases have no entry, so a request for these alone gives
  // null and no closing message from KDPROW; loadCasesOverview sends its own.
  for (const auto& [kind, text] : kinds)
    if (r[kind]) return text;
  return nullptr;
}

}  // namespace

void KDPROW(std::string_view action, std::string_view priority, OverviewRequest& request) {
  // The guard has to come before the switch, since it is there to hold on to the directory that
  // the caller was in.
  run::KeepDirectory keep;
  run::enterDirectory(2);
  Sheet s;
  s.priority = std::string(priority);
  respdata::FSMEND();
  // A count of zero makes the element and material overviews print their no-elements line without
  // walking the selection.
  tabledb::DAGEIC("ELEMENTS SO FAR", s.elementsSoFar);
  respdata::FSMEND();
  tabledb::DAGEIC("PRINT ORIENT", s.orientation);
  tabledb::DAGEIC("PRINT DESTIN", s.destination);
  // An orientation the settings dialog cannot give is printed as landscape.
  if (s.orientation < 1 || s.orientation > 3) s.orientation = 1;

  // Taken before the show branch changes the destination, so DEVICE still names the device of the
  // settings when it is selected again at the end.
  const std::string device = deviceName(s.destination);
  const bool printable = device.empty() || selectDevice(device);
  s.show = action.find("Sho") != std::string_view::npos;
  // Show overrides destination and orientation in this sheet only; nothing is written back to the
  // settings.
  if (s.show) {
    s.destination = 1;
    s.orientation = 2;
    selectScreen();
  }
  // The all flag switches on every kind below, material and load cases included, though its title
  // lines do not name them.
  const auto all = [&](int32_t kind) { return request[kind] || request[kOvAll]; };
  bool started = true;
  if (printable) {
    base::PTPREP();
    s.table = freshTable(kTableName);
    int32_t st = 0;
    for (const std::string& t : titles(request)) base::PTTNAM(s.table, t, st);
    base::PTBREC(s.table, st);
    // The table has a single line with a single text field, declared with 44 blanks and then set
    // to the narrow width; the overviews print their free text through this table.
    base::PTNLIN(s.table, 1, st);
    base::PTDFLD(s.table, 1, 1, " ", std::string(44, ' '), "A", st);
    base::PTFATT(s.table, 1, 1, kNarrowWidth, 0, st);
    base::PTEREC(s.table, st);
    base::PTETAB(s.table, st);
    // The table can be started only once its record and definition are closed. The status of this
    // call decides whether the overviews run.
    base::PTSTAB(kTableName, s.table, st);
    // A table that cannot be started (the reason is given) prints nothing.
    started = st == 0;

    bool go = started;
    if (go && all(kOvRuns)) runsOverview(s);
    if (go && all(kOvHotspots)) hotspotsOverview(s);
    if (go && all(kOvElements)) elementsOverview(s);
    if (go && all(kOvSets)) setsOverview(s);
    if (go && all(kOvWnLines)) wnLinesOverview(s);
    if (go && all(kOvKFactors)) kFactorsOverview(s);
    // The one overview that can stop those after it: it returns false when its work vector cannot
    // be sized.
    if (go && all(kOvWaveDirections)) go = waveDirectionsOverview(s);
    if (go && all(kOvProbability)) probabilityOverview(s);
    if (go && all(kOvMaterial)) materialOverview(s);
    if (go && all(kOvLoadCases)) loadCasesOverview(s);
  }
  // A show print and a table that did not start end without a closing message.
  if (!s.show && started) {
    if (const char* text = closing(request)) {
      run::messagePieces({"Print Run Overview", text});
      base::MSGUSE(0);
    }
  }
  // Done on every path, also after a failure, so that the next call does not print this request
  // again.
  request.clear();
  respdata::FSMEND();
  // Show moved the selection to the screen, so the device of the settings is selected again; with
  // an empty name there was none to go back to.
  if (s.show && !device.empty()) {
    int32_t d = 0, st = 0;
    base::PTSDEV(device, d, st);
  }
  int32_t st = 0;
  base::PTRTAB(kTableName, st);
}

namespace sheet {

void runsOverview(const Sheet& s) {
  s.lines({" ", "Current selection of executed Runs", repeated(34, '*')});
  const int32_t run = tableId("RUN");
  const std::vector<int32_t> runs = records(run);
  if (runs.empty()) {
    s.line("* No runs are executed or all runs are deleted.");
    return;
  }
  if (s.csv())
    s.lines({"        ;         ; Part   ; ", "        ;         ; results; ", "Run name; Check of; saved  ;Run text"});
  else
    s.lines({"                    Part", "                    results", "Run name  Check of  saved   Run text"});
  s.line(repeated(36, '-'));
  const int32_t useRun = fieldId("USE.RUN"), useFcp = fieldId("USE.FCP");
  const std::vector<respdata::TableIn> uses = usageTables(runs);
  // The usage index has to be off while the records are walked, so that they come in list order;
  // useIndexRestore at the end undoes it. The early return for no runs lies before this point and
  // so leaves nothing switched off.
  useIndexOff(uses);
  // The check kind of each run: that of its first usage record in list order.
  std::map<int32_t, std::string> kind;
  for (const respdata::TableIn& use : uses)
    for (int32_t u : records(use)) {
      const int32_t r = respdata::get_int(use, u, useRun);
      // Later usage records of a run are ignored: a run whose first record says HOTSPOTS stays
      // HOTSPOTS whatever follows.
      if (!kind.count(r)) kind[r] = respdata::get_text(use, u, useFcp, 8);
    }
  const int32_t nam = fieldId("RUN.NAM"), txt = fieldId("RUN.TXT"), lrs = fieldId("RUN.LRS");
  bool none = false;
  for (int32_t r : runs) {
    const std::string name = trimmed(respdata::get_text(run, r, nam, 12));
    const std::string text = respdata::get_text(run, r, txt, 72);
    const std::vector<int32_t> sw = respdata::get_ints(run, r, lrs, 100);
    // Only a tenth switch equal to 1 prints No; a run with fewer than 10 switches prints Yes.
    const char* saved = sw.size() >= 10 && sw[9] == 1 ? "No" : "Yes";
    std::string check = "NONE";
    // A run without a usage record keeps NONE and brings on the note below the list. Any kind
    // other than HOTSPOTS is shown as ELEMENTS.
    const auto k = kind.find(r);
    if (k == kind.end())
      none = true;
    else
      check = k->second == "HOTSPOTS" ? "HOTSPOTS" : "ELEMENTS";
    Row row(s.portrait() ? kNarrowWidth : kWideWidth);
    row.left(1, 8, name).left(11, 8, check).left(21, 8, saved);
    // In portrait the text is cut to 50 characters, so from column 29 it ends at column 78 at the
    // latest.
    row.at(29, s.portrait() ? text.substr(0, 50) : text);
    row.semicolons(s, {9, 19, 28});
    row.write(s);
  }
  if (none)
    s.lines({" ", "** Check of = NONE --> No fatigue analysis performed since no elements or ",
             "                       hotspots are available!!!"});
  useIndexRestore(uses, s.priority);
}

namespace {

std::array<double, 3> coordinates(int32_t tab, int32_t rec, int32_t fld) {
  // Zeroed first, so components that the read does not deliver stay 0.
  std::array<double, 3> c{};
  int32_t used = 0;
  tabledb::DSXE(tabledb::JGET, tab, rec, fld, c, 3, used);
  return c;
}

}  // namespace

void hotspotsOverview(const Sheet& s) {
  s.lines({" ", "Current selection of Hotspots", repeated(29, '*')});
  const int32_t hot = tableId("HOT");
  const std::vector<int32_t> hots = records(hot);
  if (hots.empty()) {
    s.line("* No hotspots have been created");
    return;
  }
  const int32_t nme = fieldId("HOT.NME"), sta = fieldId("HOT.STA"), txt = fieldId("HOT.TXT"),
                ref = fieldId("HOT.REF");
  s.line(s.csv() ? "Name        ; Status  ; Description" : "Name          Status    Description");
  for (int32_t h : hots) {
    const std::string text = respdata::get_text(hot, h, txt, 72);
    Row row(s.portrait() ? kNarrowWidth : kWideWidth);
    row.at(1, respdata::get_text(hot, h, nme, 12)).at(15, respdata::get_text(hot, h, sta, 12).substr(0, 8));
    row.at(25, s.portrait() ? text.substr(0, 55) : text).semicolons(s, {13, 23});
    row.write(s);
  }
  s.lines({" ", "Positions of the hotspots", repeated(25, '*')});
  const std::array<const char*, 3> labels = {"HotS", "t1/2", "t3/2"};
  const std::array<int32_t, 3> elements = {fieldId("HOT.ELH"), fieldId("HOT.ELI"), fieldId("HOT.ELJ")};
  const std::array<int32_t, 3> coords = {fieldId("HOT.COH"), fieldId("HOT.COI"), fieldId("HOT.COJ")};
  bool first = true;
  for (int32_t h : hots) {
    // The reference text picks the coordinate system of the printed points as well as their
    // CoordRef label: this one text turns on the transformation, and any other leaves the
    // coordinates as stored.
    const bool highest = trimmed(respdata::get_text(hot, h, ref, 72)) == "HIGHEST-SUPERELEMENT";
    const std::string label = highest ? "HiLevSup" : "1.LevSup";
    if (!first) s.blank();
    first = false;
    Row head;
    head.left(1, 17, "Hotspot: " + trimmed(respdata::get_text(hot, h, nme, 12)).substr(0, 8));
    head.at(63, "(").left(64, 8, respdata::get_text(hot, h, sta, 12).substr(0, 8)).at(72, ")");
    head.write(s);
    // One dash for each character up to the last non-blank, which is the closing bracket at column
    // 72.
    s.line(repeated(head.text().find_last_not_of(' ') + 1, '-'));
    Row cols;
    cols.at(1, "Pnt").at(7, "X-coord.").at(20, "Y-coord.").at(33, "Z-coord.").at(45, "DistToHotS");
    cols.at(56, "Element").at(65, "CoordRef").semicolons(s, {5, 18, 31, 44, 55, 64});
    cols.write(s);
    std::array<double, 16> t{}, tinv{};
    if (highest) {
      int32_t st = 0;
      selection::KDCTRN(t, tinv, st);
    }
    // Distances are measured from the hotspot point in stored coordinates, before any
    // transformation. With the hotspot at 0, 0, 0 and t1/2 at 3, 4, 0 the distance is 5.
    const std::array<double, 3> at = coordinates(hot, h, coords[0]);
    for (std::size_t p = 0; p < 3; ++p) {
      const std::array<double, 3> c = coordinates(hot, h, coords[p]);
      const double dist = std::sqrt((c[0] - at[0]) * (c[0] - at[0]) + (c[1] - at[1]) * (c[1] - at[1]) +
                                    (c[2] - at[2]) * (c[2] - at[2]));
      // The fourth component 1 makes the point homogeneous, so that a 4 by 4 matrix can apply a
      // translation as well as a rotation.
      std::array<double, 4> shown = {c[0], c[1], c[2], 1.0};
      if (highest) {
        // The input is a copy because SHOWN itself receives the product.
        const std::array<double, 4> v = shown;
        selection::KDMXVC(4, tinv, v, shown);
      }
      Row row;
      row.at(1, labels[p]);
      for (std::size_t k = 0; k < 3; ++k)
        row.at(6 + 13 * static_cast<int32_t>(k), formatted(shown[k], "(1PE12.5)", 12));
      // The first row is the hotspot itself, at distance zero, so its distance column stays blank.
      if (p > 0) row.at(44, formatted(dist, "(1PE11.4)", 11));
      row.left(56, 8, respdata::get_text(hot, h, elements[p], 12)).at(65, label);
      row.semicolons(s, {5, 18, 31, 44, 55, 64}).write(s);
    }
  }
}

void elementsOverview(const Sheet& s) {
  respdata::FSMEND();
  s.lines({" ", " ", "Current selection of elements", repeated(29, '*')});
  if (s.elementsSoFar == 0) {
    s.line("* No elements have been selected");
    return;
  }
  const int32_t mem = tableId("MEM"), nam = fieldId("MEM.NAM");
  std::vector<std::string> names;
  // The names are gathered before any is printed, and the number at the foot is the length of this
  // list.
  for (int32_t e : selectedElements()) names.push_back(respdata::get_text(mem, e, nam, 8));
  nameList(s, names, 8, true);
  s.line("Number of elements in selection = " + integer(static_cast<int32_t>(names.size())));
  respdata::FSMEND();
}

void setsOverview(const Sheet& s) {
  s.lines({" ", " ", "Current selection of named element sets", repeated(39, '*')});
  int32_t settab = 0, setnam = 0, jdyn = 0, st = 0;
  // Finds both the set table and its name field. A failed lookup is treated like an empty table.
  tabledb::DSNMID("SET.NAM", settab, setnam, jdyn, st);
  const std::vector<int32_t> sets = st == 0 ? records(settab) : std::vector<int32_t>{};
  if (sets.empty()) {
    s.line("* No named sets are present");
    return;
  }
  const int32_t mem = tableId("MEM"), memnam = fieldId("MEM.NAM");
  bool listed = false;
  for (int32_t rec : sets) {
    const std::string name = respdata::get_text(settab, rec, setnam, 8);
    // Names are compared in full at 8 characters with their blanks on the left, so the padding
    // here matters. The blank name and both spellings of the current and all sets are left out.
    if (name == "        " || name == " CURRENT" || name == " Current" || name == "     ALL" || name == "     All")
      continue;
    int32_t set = 0;
    bool found = false;
    tabledb::DMFIND(name, mem, set, found);
    // The name has to lead back to this very record among the sets of MEM. If two records share a
    // name, only the one that DMFIND returns is printed.
    if (!found || set != rec) continue;
    listed = true;
    const std::string shown = trimmed(name);
    s.blank();
    s.line("Elements of set " + shown + ":");
    // The fixed text and its colon take 17 characters, so a set named DECK gets 21 dashes.
    s.line(repeated(shown.size() + 17, '-'));
    // The set's members sorted by name, as a walk of the set delivers them.
    // A walk of a named set makes it the current selection: the selection
    // is given back after it.
    std::vector<std::string> names;
    respdata::FSMEND();
    const int32_t own = respdata::selectionState().current_set;
    int32_t e = -1;
    // A result of 0 means that the walk is open and its first member has yet to be fetched with
    // FSMNXT; a negative one leaves the list empty. The loop ends when FSMNXT delivers 0 or less.
    respdata::FSMINI(name, e);
    if (e == 0) respdata::FSMNXT(e);
    while (e > 0) {
      names.push_back(respdata::get_text(mem, e, memnam, 8));
      respdata::FSMNXT(e);
    }
    // The walk is closed and the selection given back before the test for an empty set, so the
    // continue there cannot skip either step.
    respdata::FSMEND();
    respdata::selectionState().current_set = own;
    if (names.empty()) {
      s.line("No elements in set");
      continue;
    }
    nameList(s, names, 8);
    s.line("Number of elements in set = " + integer(static_cast<int32_t>(names.size())));
  }
  // Also reached when the table has sets but each was left out by the name test or the lookup
  // above.
  if (!listed) s.lines({" ", "* Print overview Named Element Sets: No named element sets are present"});
  respdata::FSMEND();
}

}  // namespace sheet

}  // namespace print
