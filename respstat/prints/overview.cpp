// The global overview, the name lists, data sets and superelements,
// specific points and the limitation list.

#include <algorithm>
#include <string>
#include <vector>

#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "envfat/frame/frame.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/frame/frame.h"
#include "respstat/prints/prints.h"
#include "respstat/prints/protocol.h"
#include "tabledb/core/ds.h"

namespace respstat {

namespace {

using printing::Column;

using KeepDir = DirectoryKeeper;

// The status of the switch is dropped. Callers hold a KeepDir, which brings the earlier directory
// back when they return.
void toDirectory(int32_t dir) {
  int32_t st = 0;
  respdata::RSSDIR(dir, st);
}

// A row with an empty label prints as a blank line and counts nothing; an empty kind counts the
// whole table.
struct OverviewRow {
  const char* label;
  const char* key;
  const char* kind;
  bool common;  // counted in directory 1
};

// Rows print in this order. A kind is matched from the start of the type, so DRIFT-FORCE does not
// also count MEAN-DRIFT-FORCE. The labels bring their own padding and equals sign, up to the 41
// characters of the first column.
constexpr OverviewRow kOverview[] = {
    {"Wave Exciting Forces Read From File     =", "TRC.NAM", "EXCITATION-FORCE", false},
    {"Rigid Body Motions Read From File       =", "TRC.NAM", "RIGID-MOTION", false},
    {"Horisontal Drift Forces Read From File  =", "TRC.NAM", "DRIFT-FORCE", false},
    {"Drift Forces Read From File  =", "TRC.NAM", "MEAN-DRIFT-FORCE", false},
    {"Sectional Forces Read From File         =", "TRC.NAM", "SECTIONAL-FORCE", false},
    {"General Responses Read From File        =", "TRC.NAM", "GENERAL-RESPONSE", false},
    {"Sea Surface Elevations Read From File   =", "TRC.NAM", "SEA-SURFACE-ELEV", false},
    {"Second Order Responses Read From File   =", "2TC.NAM", "", false},
    {"", "", "", false},
    {"First Order Response Variables Created  =", "TRC.NAM", "RES-VAR", false},
    {"Wave Spreading Functions Created        =", "FUN.NAM", "WAV-SPR", true},
    {"Wave Spectra Created                    =", "FUN.NAM", "WAV-SPC", true},
    {"Specific Points Created                 =", "SPP.NAM", "", true},
    {"Wave Statistics Created                 =", "WST.NAM", "", true},
    {"Response Spectra Created                =", "FUN.NAM", "RES-SPC-AUTO", false},
    {"Response Cross Spectra Created          =", "FUN.NAM", "RES-SPC-CROSS", false},
    {"Short Term Responses Calculated         =", "FUN.NAM", "SHO-TRM-RES", false},
    {"Long Term Responses Calculated          =", "LTC.NAM", "", false},
    {"Workability Analysis Calculated         =", "WAC.NAM", "", false},
    {"Panel Pressures Read From File          =", "TRC.NAM", "PANEL-PRESSURE", false},
};

// The keeper is made before anything switches, so its saved directory is the one the caller had,
// and the rows that are not common are counted there.
void globalOverview() {
  KeepDir keep;
  const int32_t t = printing::defineTable(
      "GLOBOV", {"Global overview"},
      {{"Description", "Type of variable or results", "A", 41, 0}, {"Number", "Number of variables", "I", 6, 0}});
  if (t == 0) return;
  if (!printing::blanks(t, 2)) return printing::release("GLOBOV");
  printing::page(t);
  for (const OverviewRow& r : kOverview) {
    int32_t st = 0;
    if (r.label[0] != '\0') {
      // Set anew for each labelled row because the table alternates: created response variables
      // are counted in the caller's directory, the wave functions after them in directory 1, and
      // response spectra in the caller's again.
      toDirectory(r.common ? 1 : keep.saved());
      int32_t n = 0;
      RSWOVH(r.key, r.kind, n);
      base::PTPCVA(t, 1, 1, r.label, st);
      base::PTPIVA(t, 1, 2, n, st);
    } else {
      base::PTPCVA(t, 1, 1, " ", st);
    }
    // Leaves the loop and does not return, so the release below still runs, once.
    if (!printing::endRow(t)) break;
  }
  printing::release("GLOBOV");
}

// With number_part set, only characters 5 to 8 of the name are printed.
struct Group {
  const char* key;
  const char* kind;
  bool number_part = false;
};

// The selector must have exactly three characters, since RSWOVV compares it with the first three
// of what it is given. The common flag sends the whole list to directory 1, so groups of common
// and data-set tables cannot share a list.
struct NameList {
  const char* selector;
  const char* title;
  std::vector<Group> groups;
  bool common;
};

// Built once, on the first call. Groups print in the order given here, each followed by a blank
// line if it had rows, so the order of the braces is the layout of the print.
const std::vector<NameList>& nameLists() {
  static const std::vector<NameList> lists = {
      {"LTR", "Overview of Long Term Responses", {{"LTC.NAM", ""}}, false},
      {"Mat", "Overview of Matrices", {{"MAC.NAM", ""}}, false},
      {"RCS", "Overview of Response Co Spectra", {{"FUN.NAM", "RES-SPC-CROSS", true}}, false},
      {"RSp", "Overview of Response Spectra", {{"FUN.NAM", "RES-SPC-AUTO", true}}, false},
      {"RVa",
       "Overview of Response Variables",
       {{"TRC.NAM", "EXCITATION-FORCE"},
        {"TRC.NAM", "RIGID-MOTION"},
        {"TRC.NAM", "DRIFT-FORCE"},
        {"TRC.NAM", "MEAN-DRIFT-FORCE"},
        {"TRC.NAM", "SECTIONAL-FORCE"},
        {"TRC.NAM", "GENERAL-RESPONSE"},
        {"TRC.NAM", "SEA-SURFACE-ELEV"},
        {"TRC.NAM", "RES-VAR"},
        {"2TC.NAM", ""},
        {"TRC.NAM", "PANEL-PRESSURE"}},
       false},
      {"STR", "Overview of Short Term Responses", {{"FUN.NAM", "SHO-TRM-RES", true}}, false},
      {"SPP", "Overview of Specific Points", {{"SPP.NAM", ""}}, true},
      {"WSP", "Overview of Wave Spectra", {{"FUN.NAM", "WAV-SPC"}}, true},
      {"WSF", "Overview of Wave Spreading Functions", {{"FUN.NAM", "WAV-SPR"}}, true},
      {"WSt", "Overview of Wave Statistics Models", {{"WST.NAM", ""}}, true},
      {"Wor", "Overview of Workability Analysis", {{"WAC.NAM", ""}}, false},
  };
  return lists;
}

// The description of a record: the single text of SPP, WAC and WST, the
// first line of the text list of the other tables.
std::string description(std::string_view key, int32_t tab, int32_t rec) {
  // The first three characters of the key name the table, so "SPP.NAM" leads to the field
  // "SPP.TXT". A table without such a field gives an empty description.
  const std::string prefix(key.substr(0, 3));
  const int32_t fld = envfat::field_id(prefix + ".TXT");
  if (fld == 0) return "";
  std::string text;
  if (prefix == "SPP" || prefix == "WAC" || prefix == "WST") {
    text = respdata::get_text(tab, rec, fld, 72);
  } else {
    const std::vector<std::string> lines = respdata::get_texts(tab, rec, fld, 1, 72);
    if (!lines.empty()) text = lines.front();
  }
  // Null characters become blanks before the length is taken, so that unfilled places at the end
  // count as padding.
  for (char& c : text)
    if (c == '\0') c = ' ';
  // Cut to the 50 characters of the description column first and trimmed afterwards, so blanks
  // that the cut leaves at the end go too.
  text = text.substr(0, 50);
  return text.substr(0, static_cast<std::size_t>(base::TXLEN(text)));
}

// Each way out after the table is defined releases it, also when the page viewer asks to stop; the
// keeper restores the directory in every case.
void nameList(const NameList& list) {
  KeepDir keep;
  if (list.common) toDirectory(1);
  const int32_t t = printing::defineTable(
      "NAMEOV", {list.title},
      {{"Name", "Variable name", "A", 8, 0}, {"Description", "Variable description", "A", 50, 0}});
  if (t == 0) return;
  if (!printing::blanks(t, 2)) return printing::release("NAMEOV");
  printing::page(t);
  for (const Group& g : list.groups) {
    // One key serves twice: it finds the table and, in that table, the name field.
    const int32_t tab = envfat::table_id(g.key), nam = envfat::field_id(g.key);
    int32_t printed = 0;
    for (int32_t rec : printing::recordsByName(g.key, g.kind)) {
      const std::string name = respdata::get_text(tab, rec, nam, 8);
      int32_t st = 0;
      // A name such as ABCD0012 prints as 0012 in the lists that show the number alone. substr
      // throws if the name has fewer than 4 characters.
      base::PTPCVA(t, 1, 1, g.number_part ? name.substr(4, 4) : name, st);
      const std::string d = description(g.key, tab, rec);
      if (!d.empty()) base::PTPCVA(t, 1, 2, d, st);
      if (!printing::endRow(t)) return printing::release("NAMEOV");
      ++printed;
    }
    // The blank line follows only a group that printed something, so empty kinds leave no gaps.
    if (printed > 0 && !printing::line(t, " ")) return printing::release("NAMEOV");
  }
  printing::release("NAMEOV");
}

// The lines of a text-array field of a BOD record up to the first empty one.
bool bodyLines(int32_t t, int32_t tab, int32_t rec, std::string_view key) {
  const int32_t fld = envfat::field_id(key);
  // A missing field counts as done, not as a stop: false is kept for a stop request, on which the
  // caller ends the print.
  if (fld == 0) return true;
  // At most ten lines are asked for. Each is taken as a copy, so the null characters can be
  // replaced in place.
  for (std::string l : respdata::get_texts(tab, rec, fld, 10, 72)) {
    for (char& c : l)
      if (c == '\0') c = ' ';
    if (base::TXLEN(l) == 0) break;
    if (!printing::line(t, l.substr(0, static_cast<std::size_t>(base::TXLEN(l))))) return false;
  }
  return true;
}

}  // namespace

// Works in whatever directory is current, so a caller that wants the common tables must switch
// first, as the global overview does. An unknown table gives 0.
void RSWOVH(std::string_view fieldkey, std::string_view kind, int32_t& count) {
  count = 0;
  const int32_t tab = envfat::table_id(fieldkey);
  if (tab == 0) return;
  // Without a kind the table's own record count is enough, and a negative answer is raised to 0;
  // with a kind the matching records are gathered and counted.
  if (base::TXLEN(kind) == 0) {
    tabledb::DSNREC(tab, count);
    count = std::max(count, 0);
    return;
  }
  count = static_cast<int32_t>(printing::recordsByName(fieldkey, kind).size());
}

// Case matters: "WStat" is cut to "WSt" and prints the wave statistics models, while "WST" matches
// no list. The cut allows for a selector shorter than three characters, which then matches
// nothing.
void RSWOVV(std::string_view selector) {
  const std::string_view s = selector.substr(0, std::min<std::size_t>(3, selector.size()));
  if (s == "All") return globalOverview();
  for (const NameList& l : nameLists())
    if (s == l.selector) return nameList(l);
}

// Both prints read the same table, SUP, in directory 1; they differ in headings, in the two extra
// columns for superelements and in the closing lines about the current one.
void RSWSUP(std::string_view selector) {
  const std::string_view s = selector.substr(0, std::min<std::size_t>(3, selector.size()));
  const bool sets = s == "Dat";
  if (!sets && s != "Sup") return;
  KeepDir keep;
  toDirectory(1);
  std::vector<Column> cols = {{"Name", sets ? "Name of the data set / body" : "Name of the super element", "A", 16, 0}};
  if (!sets) {
    cols.push_back({"Type", "Super element type", "I", 8, 0});
    cols.push_back({"Index", "Super element index", "I", 8, 0});
  }
  cols.push_back({"Text", sets ? "Text for the data set / body" : "Text for the super element", "A", 50, 0});
  const int32_t t = printing::defineTable("POINTS", {sets ? "Data sets" : "Super elements"}, cols);
  if (t == 0) return;
  if (!printing::blanks(t, 2)) return printing::release("POINTS");
  printing::page(t);
  printing::clearHeadings();
  const int32_t tab = envfat::table_id("SUP.NAM");
  const int32_t nam = envfat::field_id("SUP.NAM"), typ = envfat::field_id("SUP.TYP"),
                idx = envfat::field_id("SUP.IDX"), txt = envfat::field_id("SUP.TXT");
  for (int32_t rec : printing::recordsByName("SUP.NAM", "")) {
    // seq counts the columns as they are filled, so the text lands in column 2 for data sets and
    // in column 4 for superelements, in step with the columns defined above.
    int32_t st = 0, seq = 1;
    base::PTPCVA(t, 1, seq++, respdata::get_text(tab, rec, nam, 16), st);
    if (!sets) {
      base::PTPIVA(t, 1, seq++, respdata::get_int(tab, rec, typ), st);
      base::PTPIVA(t, 1, seq++, respdata::get_int(tab, rec, idx), st);
    }
    std::string text = respdata::get_text(tab, rec, txt, 72);
    for (char& c : text)
      if (c == '\0') c = ' ';
    base::PTPCVA(t, 1, seq, text.substr(0, 50), st);
    if (!printing::endRow(t)) return printing::release("POINTS");
  }
  // Back to the caller's directory before the settings and the body record are read; the keeper
  // alone would do this only on return.
  toDirectory(keep.saved());
  // In this program the current superelement is the setting "SUPERELEMENT";
  // "BODY NAME" names the data set of the response data.
  std::string current = printing::textSetting("BODY NAME", 16);
  // The superelement setting replaces the body name only when it is filled and does not begin with
  // $NONE; otherwise the body name is shown in its place.
  if (!sets) {
    const std::string se = printing::textSetting("SUPERELEMENT", 16);
    if (base::TXLEN(se) > 0 && se.substr(0, 5) != "$NONE") current = se;
  }
  current = current.substr(0, static_cast<std::size_t>(base::TXLEN(current)));
  // The conditions run from left to right and stop at the first false, so nothing more is printed
  // after a stop request.
  if (!printing::blanks(t, 2) ||
      !printing::line(t, (sets ? "Current data set is : " : "Current super element is : ") + current))
    return printing::release("POINTS");
  // The body's own texts are added only to the data-set print, and only when the caller was in a
  // directory other than 1.
  if (sets && keep.saved() != 1) {
    const int32_t bod = envfat::table_id("BOD.NAM"), bnam = envfat::field_id("BOD.NAM");
    // The lookup is made only when both the table and its name field exist; 0 stands for no
    // record.
    const int32_t rec = bod != 0 && bnam != 0 ? respdata::find_named(bod, bnam, current, 16) : 0;
    if (rec > 0) {
      // Prints a blank line, the BOD.TEX lines, two blank lines and the BOD.DAT lines. Returning
      // here keeps the release below from running a second time.
      if (!printing::line(t, " ") || !bodyLines(t, bod, rec, "BOD.TEX") || !printing::blanks(t, 2) ||
          !bodyLines(t, bod, rec, "BOD.DAT"))
        return printing::release("POINTS");
    }
  }
  printing::release("POINTS");
}

// The table of the specific-point print between its phases.
int32_t& pointsTable() {
  // Lives between calls, so one specific-point print can be open at a time; 0 means that none is.
  static int32_t t = 0;
  return t;
}

// The status is only ever set to -1 here and never to 0, so the caller must clear it before phase
// 1. After a -1 the table is still open, and phase 3 is needed to release it.
void RSWSPP(int32_t phase, std::string_view name, int32_t& status) {
  if (phase == 1) {
    const bool narrow = printing::intSetting("PRINT ORIENT", 2) == 2;
    const int32_t t = printing::defineTable("POINTS", {"Specific Points"},
                                            {{"Name", "Name of the specific point", "A", 8, 0},
                                             {"X-coord", "X-coordinate of the point", "E", 10, 3},
                                             {"Y-coord", "Y-coordinate of the point", "E", 10, 3},
                                             {"Z-coord", "Z-coordinate of the point", "E", 10, 3},
                                             {"Description", "Description of the specific point", "A",
                                              narrow ? 30 : 70, 0}});
    // Stored before the test, so that after a failed open the phase 2 calls find 0 and return
    // without printing.
    pointsTable() = t;
    if (t == 0) return;
    if (!printing::blanks(t, 2)) {
      status = -1;
      return;
    }
    printing::page(t);
  } else if (phase == 2) {
    const int32_t t = pointsTable();
    int32_t st = 0;
    if (t == 0) return;
    std::string text(72, ' ');
    float xyz[3] = {0, 0, 0};
    // Points are read from directory 1. The switch is made for each point and undone when this
    // branch ends, so the caller stays in its own directory between calls.
    KeepDir keep;
    toDirectory(1);
    respdata::RSGSPP(name, text, xyz, st);
    // A point that cannot be read gives no row and leaves the status alone, so the caller can go
    // on to the next one.
    if (st != 0) return;
    // The same test as in phase 1 picks the cut of 30 or 70 characters, so the setting must not
    // change while the table is open, or text and column width would disagree.
    const bool narrow = printing::intSetting("PRINT ORIENT", 2) == 2;
    base::PTPCVA(t, 1, 1, name, st);
    for (int i = 0; i < 3; ++i) base::PTPRVA(t, 1, 2 + i, xyz[i], st);
    base::PTPCVA(t, 1, 5, text.substr(0, narrow ? 30 : 70), st);
    if (!printing::endRow(t)) status = -1;
  } else if (phase == 3) {
    printing::release("POINTS");
    pointsTable() = 0;
  } else {
    status = -1;
  }
}

void RSWLIM() {
  std::string version = printing::textSetting("VERSION ID", 10);
  version = version.substr(0, static_cast<std::size_t>(base::TXLEN(version)));
  // The two columns only give the table a shape: the limits are written as whole lines, not as
  // cells.
  const int32_t t = printing::defineTable("POINTS", {"Limitations in version:", version + " of VINTRAMO"},
                                          {{"Text1", "Dummy text 1", "A", 8, 0}, {"Text2", "Dummy text 2", "A", 8, 0}},
                                          0);
  if (t == 0) return;
  struct Limit {
    const char* label;
    int32_t value;
  };
  // These numbers are literals for the print alone. Changing one alters the text and no array size
  // or check, so a limit changed elsewhere must be entered here by hand.
  constexpr Limit kLimits[] = {
      {"Maximum Number of Wave Directions               : ", 360},
      {"Maximum Number of Frequencies                   : ", 201},
      {"Maximum Number of Freq. comb. in 2nd order trf. : ", 2500},
      {"Maximum Number of Sections with Sectional Loads : ", 100},
      {"Maximum Number of General Responses             : ", 10000},
      {"Maximum Number of Zero Upcrossing Periods       : ", 25},
      {"Maximum Number of Siginficant Wave Heights      : ", 25},
      {"Maximum Number of Points forming a graph        : ", 500},
      {"Maximum Length of Variable Name                 : ", 8},
      {"Maximum Length of User given text strings       : ", 50},
  };
  // One blank line leads and one follows each limit, which makes 1 + 2*10 = 21 lines. A stop at
  // any of them falls through to the single release below.
  if (printing::line(t, " ")) {
    for (const Limit& l : kLimits)
      if (!printing::line(t, std::string(l.label) + std::to_string(l.value)) || !printing::line(t, " ")) break;
  }
  printing::release("POINTS");
}

}  // namespace respstat
