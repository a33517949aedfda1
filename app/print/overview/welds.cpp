// The overviews of weld normal lines with their assignments, and of the
// K-factors: the defaults, those used by each executed run and those
// assigned to the elements of the current selection.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/print/overview/sheet.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/state/state.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/settings/settings.h"

namespace print::sheet {

namespace {

// The WN-line description with its continuation lines.
void descriptions(const Sheet& s, int32_t tab, int32_t rec) {
  // Reading 132 characters fixes the split below: landscape puts 106 on the first line and 26 on
  // the second, while portrait puts 48, 48 and 36. If one of these widths changes, the landscape
  // pair still has to add up to 132, or the end of a long description is dropped.
  const std::string desc = trimmed(respdata::get_text(tab, rec, fieldId("WNL.TXT"), 132));
  const std::size_t first = s.portrait() ? 48 : 106;
  Row row(s.portrait() ? kNarrowWidth : kWideWidth);
  row.at(1, respdata::get_text(tab, rec, fieldId("WNL.NME"), 12));
  row.at(15, respdata::get_text(tab, rec, fieldId("WNL.STA"), 12).substr(0, 8));
  row.at(25, desc.substr(0, first)).semicolons(s, {13, 23}).write(s);
  // Runs only when text is left over, so an empty description still gets its one line with name
  // and status. Landscape leaves after a single pass, because its piece of 26 ends the text.
  for (std::size_t from = first; from < desc.size(); from += 48) {
    Row more(kWideWidth);
    more.at(25, desc.substr(from, s.portrait() ? 48 : 26)).semicolons(s, {13, 23}).write(s);
    if (!s.portrait()) break;
  }
}

// Zero and negative node numbers count as no node and print as NONE.
std::string node(int32_t n, const char* none) {
  return n > 0 ? integer(n) : std::string(none);
}

// Three factors left-adjusted in 10 columns at 24, 37 and 50.
void factors(Row& row, const std::vector<float>& f) {
  // Columns start 13 apart: 10 characters of factor, two blanks and the place where callers put a
  // semicolon. The first factor fills 24 to 33, its semicolon stands at 36 and the next factor
  // starts at 37.
  for (std::size_t k = 0; k < 3 && k < f.size(); ++k)
    row.left(24 + 13 * static_cast<int32_t>(k), 10, trimmed(formatted(f[k], "(1PE10.4)", 10)));
}

// Decides whether a set of K-factors gets a row: fewer than three, or one that is zero or
// negative, drops it. Runs and the current selection share this rule, so a change here alters both
// lists.
bool allPositive(const std::vector<float>& f) { return f.size() >= 3 && f[0] > 0 && f[1] > 0 && f[2] > 0; }

}  // namespace

// Prints three blocks from one list of WNL records: descriptions, coordinates, then assignments.
// Without any lines it stops after the first title; with the assignments turned off the first two
// blocks still print.
void wnLinesOverview(const Sheet& s) {
  s.lines({" ", "Current selection of Weld Normal (WN) lines:", repeated(44, '*')});
  const int32_t wnl = tableId("WNL");
  const std::vector<int32_t> lines = records(wnl);
  if (lines.empty()) {
    s.line("* No lines have been created");
    return;
  }
  s.line(s.csv() ? "Name        ; Status  ; Description" : "Name          Status    Description");
  for (int32_t w : lines) descriptions(s, wnl, w);

  s.lines({" ", "Data of WN lines and angles of related stress sectors:", repeated(54, '*')});
  // Each position is a gap between columns, for example 38 between the coordinates at 25 to 37 and
  // those at 40 to 52. Headings and rows share the list, so a column that moves needs its
  // semicolon moved too.
  const std::initializer_list<int32_t> semis = {13, 23, 38, 53, 63};
  Row h1, h2;
  h1.at(15, "NodePnt1").at(65, "Sector").semicolons(s, semis).write(s);
  h2.at(1, "Name").at(15, "NodePnt2").at(25, "XYZ-CoordPnt1").at(40, "XYZ-CoordPnt2").at(55, "CoordRef");
  h2.at(65, "Angle").semicolons(s, semis).write(s);
  for (int32_t w : lines) {
    const std::vector<int32_t> nodes = respdata::get_ints(wnl, w, fieldId("WNL.NOD"), 4);
    // Point 1 is at index 0 to 2 and point 2 at 3 to 5. The rows print the pairs 0 and 3, 1 and 4,
    // 2 and 5, so the coordinates of a point read downwards.
    const std::vector<float> c = respdata::get_reals(wnl, w, fieldId("WNL.CRD"), 6);
    Row a, b, z, e;
    a.left(1, 12, respdata::get_text(wnl, w, fieldId("WNL.NME"), 12)).right(15, 8, node(nodes[0], "---"));
    a.at(25, formatted(c[0], "(1PE13.6)", 13)).at(40, formatted(c[3], "(1PE13.6)", 13));
    a.at(55, respdata::get_text(wnl, w, fieldId("WNL.REF"), 8));
    a.left(65, 8, pretty(respdata::get_real(wnl, w, fieldId("WNL.ANG"))));
    b.right(15, 8, node(nodes[1], "--")).at(25, formatted(c[1], "(1PE13.6)", 13)).at(40, formatted(c[4], "(1PE13.6)", 13));
    z.at(25, formatted(c[2], "(1PE13.6)", 13)).at(40, formatted(c[5], "(1PE13.6)", 13));
    // The last row has no text: it separates one WN line from the next and still carries the
    // semicolons in a semicolon file.
    for (Row* r : {&a, &b, &z, &e}) r->semicolons(s, semis).write(s);
  }

  s.lines({"Current assigments of WN lines to elements and hotspots:", repeated(56, '*')});
  if (!selection::weldLineState().assigned) {
    s.line("!! Assignments turned off, deleted or not defined. No WN lines are applied.");
    return;
  }
  const int32_t mem = tableId("MEM"), memnam = fieldId("MEM.NAM"), memwnl = fieldId("MEM.WNL");
  const int32_t hot = tableId("HOT"), hotnme = fieldId("HOT.NME"), hotwnl = fieldId("HOT.WNL");
  const std::vector<int32_t> members = records(mem), hotspots = records(hot);
  bool first = true;
  for (int32_t w : lines) {
    const std::string name = trimmed(respdata::get_text(wnl, w, fieldId("WNL.NME"), 12));
    if (!first) s.blank();
    first = false;
    s.line("Assigments of WN line " + name + ":");
    // The underline is as long as the title: 22 characters of fixed text and the colon, so a name
    // of 4 gives 27 dashes.
    s.line(repeated(name.size() + 23, '-'));
    std::vector<std::string> names;
    // MEM.WNL is compared with the record address of the WN line, not with its name.
    for (int32_t m : members)
      if (respdata::get_int(mem, m, memwnl) == w) names.push_back(respdata::get_text(mem, m, memnam, 8));
    s.line("Assigned elements of set " + trimmed(respdata::get_text(wnl, w, fieldId("WNL.SET"), 12)) + ":");
    if (names.empty()) {
      s.line("!! No assignments.");
    } else {
      nameList(s, names, 8);
      s.line("Number of elements in set = " + integer(static_cast<int32_t>(names.size())));
    }
    s.lines({" ", "Hotspots:"});
    // The same vector collects the hotspots, and its size is the printed count, so the element
    // names have to go first.
    names.clear();
    for (int32_t h : hotspots)
      if (respdata::get_int(hot, h, hotwnl) == w) names.push_back(respdata::get_text(hot, h, hotnme, 12));
    if (names.empty()) {
      s.line("!! No assignments.");
    } else {
      nameList(s, names, 12);
      s.line("Number of hotspots = " + integer(static_cast<int32_t>(names.size())));
    }
  }
}

// Prints the defaults, then the factors stored with the runs (not for a show button), then those
// of the selected elements. The USE.INT index is off from the first read of the usage rows to the
// end, so a return added in between would leave it off.
void kFactorsOverview(const Sheet& s) {
  s.lines({" ", " ", "K-factors (SCFs) of the elements", repeated(32, '*')});
  std::vector<float> scf(24, 0.0f);
  int32_t count = 0, st = 0;
  tabledb::DAGERA("SHELL SCF", 24, 1, count, scf, st);
  s.lines({"Default values applies for elements which have no assigned K-factors.",
           "Only SHELL elements may have stress type dependent K-factors.", " ",
           "Current default values of K-factors:"});
  Row head, values;
  if (s.csv())
    head.at(24, "Axial       ;Bending     ;Shear      ;").semicolons(s, {13, 23});
  else
    head.at(24, "Axial        Bending      Shear");
  head.write(s);
  factors(values, {scf[6], scf[12], scf[18]});
  values.semicolons(s, {13, 23, 36, 49, 62}).write(s);
  if (s.show)
    s.lines({" ", "Assigned K-factors of current element selection:", repeated(48, '-')});
  else
    s.lines({" ", "K-factors of executed runs and assignments to elements of current selection:", repeated(75, '-')});

  const int32_t run = tableId("RUN");
  const std::vector<int32_t> runs = records(run);
  const std::vector<respdata::TableIn> useTables = usageTables(runs);
  useIndexOff(useTables);
  // This also protects front() below: the flag can be true only when the list has at least one
  // table.
  const bool anyUse = std::any_of(useTables.begin(), useTables.end(),
                                  [](const respdata::TableIn& t) { return respdata::record_count(t) > 0; });
  if (!s.show && anyUse) {
    const int32_t hot = tableId("HOT");
    const int32_t urun = fieldId("USE.RUN"), umem = fieldId("USE.MEM"), uscf = fieldId("USE.SCF"),
                  ufcp = fieldId("USE.FCP"), uhot = fieldId("USE.HOT"), uhtp = fieldId("USE.HTP");
    // The usage records of each directory that holds some, in list order.
    std::map<int32_t, std::vector<int32_t>> usesIn;
    for (const respdata::TableIn& t : useTables) usesIn[t.dir] = records(t);
    // Rows of hotspots deleted since their run are left out.
    std::vector<int32_t> liveHotspots = hot > 0 ? records(hot) : std::vector<int32_t>{};
    // The binary search in hotspotGone needs this order. Without a HOT table the list is empty,
    // and each row that names a hotspot counts as gone.
    std::sort(liveHotspots.begin(), liveHotspots.end());
    respdata::TableIn use;
    // USE is captured by reference, so the test reads the table last assigned in the run loop;
    // that assignment has to come before the first call.
    const auto hotspotGone = [&](int32_t u) {
      const int32_t h = respdata::get_int(use, u, uhot);
      return h > 0 && !std::binary_search(liveHotspots.begin(), liveHotspots.end(), h);
    };
    for (int32_t r : runs) {
      const std::string name = trimmed(respdata::get_text(run, r, fieldId("RUN.NAM"), 12));
      bool first = true, hotspotCheck = false;
      use = run::usageTable(r, useTables.front().tab);
      for (int32_t u : usesIn[use.dir]) {
        if (respdata::get_int(use, u, urun) != r) continue;
        // The run's first usage row settles the layout for all its rows. The heading is written
        // before the row is tested, so a run whose rows are all left out still shows it.
        if (first) {
          first = false;
          hotspotCheck = respdata::get_text(use, u, ufcp, 8) == "HOTSPOTS";
          Row cols;
          cols.at(1, "Run").at(14, "Element");
          if (!hotspotCheck) {
            s.lines({" ", "Element fatigue check:"});
            cols.at(24, s.csv() ? "Axial       ;Bending     ;Shear       ;" : "Axial        Bending      Shear        ");
          } else {
            s.lines({" ", "Hotspot fatigue check: K-factors of elements related to ",
                     "                       Hotspots and Interpolation points"});
            cols.at(24, s.csv() ? "Axial       ;Bending     ;Shear       ;Hotspot     ;"
                                : "Axial        Bending      Shear        Hotspot      ");
          }
          cols.semicolons(s, {13, 23}).write(s);
        }
        const std::vector<float> f = respdata::get_reals(use, u, uscf, 3);
        if (!allPositive(f) || (hotspotCheck && hotspotGone(u))) continue;
        Row row;
        row.left(1, 12, name).left(14, 8, respdata::get_text(use, u, umem, 8));
        factors(row, f);
        if (hotspotCheck) {
          const int32_t htp = respdata::get_int(use, u, uhtp);
          std::string label = "IntpPnt 3t/2";
          // Values up to 20000 print the hotspot's name, 20001 to 30000 the 1t/2 label, and higher
          // ones keep the 3t/2 label. For 25000 the first test compares 15000 and fails, the
          // second compares 5000 and holds. The order matters, as 15000 would pass both.
          if (htp - 10000 <= 10000) {
            const int32_t h = respdata::get_int(use, u, uhot);
            label = h > 0 ? trimmed(respdata::get_text(hot, h, fieldId("HOT.NME"), 12)) : "";
          } else if (htp - 20000 <= 10000) {
            label = "IntpPnt 1t/2";
          }
          row.left(63, 12, label).semicolons(s, {13, 23, 36, 49, 62, 75});
        } else {
          row.semicolons(s, {13, 23, 36, 49, 62});
        }
        row.write(s);
      }
    }
  }

  respdata::FSMEND();
  if (s.elementsSoFar == 0) {
    s.lines({" ", "* No elements in current element selection"});
  } else {
    const int32_t mem = tableId("MEM"), nam = fieldId("MEM.NAM"), kfc = fieldId("MEM.KFC");
    bool any = false;
    for (int32_t e : selectedElements()) {
      const std::vector<float> f = respdata::get_reals(mem, e, kfc, 3);
      if (!allPositive(f)) continue;
      // The heading waits for the first element with factors, so a selection without any prints
      // just the message below.
      if (!any) {
        s.blank();
        Row cols;
        cols.at(1, "Run").at(14, "Element");
        if (s.csv())
          cols.at(24, "Axial       ;Bending     ;Shear      ;").semicolons(s, {13, 23});
        else
          cols.at(24, "Axial        Bending      Shear");
        cols.write(s);
      }
      any = true;
      Row row;
      row.at(1, "Current").left(14, 8, respdata::get_text(mem, e, nam, 8));
      factors(row, f);
      row.semicolons(s, {13, 23, 36, 49, 62}).write(s);
    }
    if (!any)
      s.lines({" ", "* No assigned K-factors to elements of current selection. Default values apply."});
  }
  respdata::FSMEND();
  // Needs the same tables that useIndexOff got; with priority code "FEL" the index stays off.
  useIndexRestore(useTables, s.priority);
}

}  // namespace print::sheet
