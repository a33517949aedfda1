// The dump print of a saved run: its elements or hotspots, their stored
// results read back and written through the dump writer with the layout
// of a saved run.

#include <algorithm>

#include "app/print/common/common.h"
#include "app/print/common/keep_selection.h"
#include "app/print/dump/dump.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/dump/dump.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "platform/fortio/units.h"
#include "platform/sys/alloc.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace print {

// One instance serves the whole program, built on the first call. Its readPoint must be set by
// other code before a print; while it is empty, KDPDMP writes headings but no position blocks.
DumpStore& dumpStore() {
  static DumpStore s;
  return s;
}

// After a run the run to print is the run just made.
void installDumpPrint() {
  // The run name goes into the print state first, because KDPDMP takes its run from there and has
  // no parameter for it.
  run::dumpServices().printSaved = [](int32_t& status) {
    dumpPrintState().run = run::rightJustified(run::currentRun().name);
    KDPDMP(status);
  };
}

namespace {

// Looks up "table.field" for its table and field numbers, then reads the record. A failed lookup
// or a record number of 0 or less gives blanks of the asked width, so callers need no check of
// their own.
std::string text(std::string_view table, std::string_view field, int32_t rec, std::size_t width) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(std::string(table) + "." + std::string(field), tab, fld, jdyn, st);
  return st == 0 && rec > 0 ? respdata::get_text(tab, rec, fld, width) : std::string(width, ' ');
}
// Same lookup as text(), with 0 as the answer when the field or the record is not there.
int32_t integer(std::string_view table, std::string_view field, int32_t rec) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(std::string(table) + "." + std::string(field), tab, fld, jdyn, st);
  return st == 0 && rec > 0 ? respdata::get_int(tab, rec, fld) : 0;
}
// Reads a list field of the RUN table. The record is not checked here, so the caller must pass a
// valid one; a failed lookup gives an empty list.
std::vector<int32_t> runList(std::string_view field, int32_t rec) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID("RUN." + std::string(field), tab, fld, jdyn, st);
  return st == 0 ? respdata::dyn_ints(tab, rec, fld, 1 << 20) : std::vector<int32_t>{};
}
// Follows the record chain of the hotspot table from JNOADR until DSADAD hands back 0 or less. The
// result is empty when the table is not found.
std::vector<int32_t> hotRecords() {
  std::vector<int32_t> out;
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID("HOT.NME", tab, fld, jdyn, st);
  if (st != 0 || tab <= 0) return out;
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) break;
    out.push_back(rec);
  }
  return out;
}

// The reason stands in the middle of the sentence and must end so that "printed" completes it, as
// in ": The run does not exist, results can not be" + "printed".
void nothingFor(std::string_view run, std::string_view why) {
  base::MSGPUT(" ");
  base::MSGUSE(0);
  compose({"Dump print of fatigue results for run", trimmed(run), why, "printed"});
  base::MSGUSE(1);
}

// The item is not among the run's check points: the message, and a line in
// each open file.
void notAnalysed(bool hotspot, std::string_view name, std::string_view run) {
  base::MSGPUT(" ");
  base::MSGUSE(0);
  compose({"Dump Print of Fatigue Results for run", trimmed(run), ":", hotspot ? "Input hotspot" : "Input element",
          trimmed(name), hotspot ? "is not among hotspots analysed in" : "is not among elements analysed in",
          "requested run. No dump print for this", hotspot ? "hotspot." : "element."});
  base::MSGUSE(0);
  const std::string l = padded(std::string(hotspot ? "Hotspot " : "Element ") + trimmed(name) +
                                   " is not analysed in run " + trimmed(run), 72);
  const run::DumpDefinition& d = run::dumpDefinition();
  if (d.dumpOpen) platform::fortio::write_record(run::kDumpUnit, l);
  if (d.exceedanceOpen) platform::fortio::write_record(run::kExceedanceUnit, l);
}

// Allocation of the point arrays, again whenever their sizes change.
bool pointArrays(int32_t positions, int64_t& lastSize, int32_t& status) {
  // The size is computed in 64 bits so that the product of the four counts does not overflow. With
  // 8 directions, 10 sea states, 20 frequencies and 4 positions it is 6400, and a following point
  // with the same product keeps the arrays.
  const run::RunEnvironment& e = run::runEnvironment();
  const int64_t size = static_cast<int64_t>(e.ndir) * e.nsea * e.nfrq * positions;
  if (size == lastSize) return true;
  lastSize = size;
  // The allocation routines get no size as argument, so the point count is stored before they are
  // called. KDALL4 runs only when KDALL2 reports 0.
  run::checkWorkArrays().npnt = positions;
  int32_t st = 0;
  run::KDALL2(st);
  if (st == 0) run::KDALL4(st);
  if (st != 0) {
    status = st;
    return false;
  }
  return true;
}

}  // namespace

// Checks the run, opens the files, collects the items to print, then writes each check point of
// the run that belongs to an item. Status is -1 when the options or the run leave nothing to
// print, 1 for an unknown element name or a failed name list, and otherwise the code of the step
// that failed. An empty default selection or an empty hotspot table gives a message but leaves
// status at 0.
void KDPDMP(int32_t& status) {
  status = 0;
  run::KeepDirectory keep;
  const KeepSelection selection;
  run::enterDirectory(2);
  run::DumpDefinition& dd = run::dumpDefinition();
  const std::string runName = dumpPrintState().run;
  // At least one of the three options must be on. Options 1 and 11 also decide further down
  // whether the exceedance heading is written.
  if (!run::dumpFlag(1) && !run::dumpFlag(11) && !run::dumpFlag(12)) {
    base::MSGPUT(" ");
    base::MSGUSE(0);
    base::MSGPUT("Dump Print of Fatigue Results for run");
    base::MSGATX(1, trimmed(runName) + ":");
    base::MSGPUT("No print options turned on. Use command");
    base::MSGATX(1, "DEFINE FATIGUE-RESULTS-DUMP");
    base::MSGUSE(1);
    status = -1;
    return;
  }
  const RunFields f = runByName(runName);
  if (f.record <= 0) {
    nothingFor(runName, ": The run does not exist, results can not be");
    status = -1;
    return;
  }
  // Results are read back only from a run that saved them.
  const std::vector<std::string> saved = print::runList("SEx");
  // Both names are trimmed before the comparison, since the run name in the print state can be
  // right-justified and would not match as it stands.
  if (std::none_of(saved.begin(), saved.end(), [&](const std::string& s) { return trimmed(s) == trimmed(runName); })) {
    nothingFor(runName, ": The run has not saved its results, results can not be");
    status = -1;
    return;
  }
  int32_t st = 0;
  if (const int32_t gst = readRunBack(f.name); gst != 0) {
    status = gst;
    return;
  }
  // A level count of 0 in the run means it has none of its own, and the general setting is used
  // instead.
  int32_t levels = run::checkSettings().exceedanceLevels;
  if (levels == 0) tabledb::DAGEIC("EXCEEDENCE LEVELS", levels);
  respdata::FSMEND();
  int32_t sst = 0;
  run::KDESEL(" ", sst);
  run::enterDirectory(2);
  const std::string stamp = run::dumpTimeStamp();
  // The point type picks the run's list and the array the main loop walks, while f.check further
  // down picks which array is filled.
  const bool hotRun = trimmed(f.points) == "HOTSPOTS";
  const std::vector<int32_t> list = runList(hotRun ? "HOT" : "MEM", f.record);
  if (list.empty()) {
    nothingFor(runName, hotRun ? ": The run has no hotspots, results can not be"
                               : ": The run has no elements, results can not be");
    status = -1;
    return;
  }
  // The files are opened only after the run has passed the checks above, so a refused run opens
  // none.
  run::openDumpFiles(f.points, padded(trimmed(runName), 8), stamp, st);
  if (st != 0) {
    status = st;
    return;
  }
  const run::DumpLayout layout = run::DumpLayout::savedRun(f.designLife);
  // The items to print.
  std::vector<int32_t> items;
  std::vector<std::string> hotNames;
  if (trimmed(f.check) == "ELEMENT") {
    std::string sel(8, ' ');
    ui::XSGTXT("MemNam", sel, st);
    sel = run::rightJustified(padded(sel, 8));
    // The members of the selection text in selection order.
    int32_t rec = 0;
    respdata::FSMINI(sel, rec);
    // FSMNXT moves rec to the next member and gives 0 or less after the last one.
    if (rec >= 0) {
      for (;;) {
        respdata::FSMNXT(rec);
        if (rec <= 0) break;
        items.push_back(rec);
      }
    }
    respdata::FSMEND();
    if (items.empty()) {
      const std::string t = trimmed(sel);
      base::MSGPUT(" ");
      base::MSGUSE(0);
      if (t.empty()) base::MSGPUT("Element selected does not exists.");
      else if (t == "DEFAULT") base::MSGPUT("Current element selection is empty.");
      else compose({"Element", t, "does not exists."});
      base::MSGUSE(1);
      run::closeDumpFiles();
      // A name that names no element is refused: nothing is printed.
      if (t != "DEFAULT") status = 1;
      return;
    }
  } else if (trimmed(f.check) == "HOTSPOT") {
    const std::vector<int32_t> hots = hotRecords();
    if (hots.empty()) {
      compose({"Dump print of fatigue results for run", trimmed(runName), ": No hotspots in hotspot tables,",
              "results can not be printed"});
      base::MSGUSE(1);
      run::closeDumpFiles();
      return;
    }
    // The name list, blank, one entry per hotspot of the table.
    if (!platform::sys::try_resize(hotNames, hots.size(), "KDPDMP")) {
      base::MSGPUT(" ");
      base::MSGPUT("Error in dynamic allocation of arraysin KDPDMP.");
      base::MSGUSE(2);
      run::closeDumpFiles();
      status = 1;
      return;
    }
    std::fill(hotNames.begin(), hotNames.end(), std::string(12, ' '));
    int32_t n = 0;
    // A requested print takes all hotspots of the table, an active print dialog only the names
    // selected there. With neither, n stays 0 and the list becomes empty.
    if (dd.requested) {
      for (int32_t h : hots) hotNames[static_cast<std::size_t>(n++)] = text("HOT", "NME", h, 12);
    } else if (dd.printActive) {
      ui::XSGTVC("PriDmpHotNam", hotNames, static_cast<int32_t>(hotNames.size()), n, st);
      if (st != 0 || n <= 0) {
        base::MSGPUT(" ");
        base::MSGUSE(0);
        compose({"No hotspots have been selected.", "Input ignored."});
        base::MSGUSE(1);
        run::closeDumpFiles();
        return;
      }
    }
    // Cuts the list to the names really filled in, never beyond the table: n = 5 with 3 hotspots
    // keeps 3.
    hotNames.resize(static_cast<std::size_t>(std::clamp<int32_t>(n, 0, static_cast<int32_t>(hots.size()))));
  }
  int32_t ast = 0;
  run::KDALL3(levels, ast);
  if (ast != 0) {
    status = ast;
    return;
  }
  // The outer max turns a negative result into 0, so the writers never get a negative level count.
  // The line reads ExcLevel and therefore has to follow KDALL3.
  levels = std::max(0, std::min(levels, run::checkWorkArrays().ExcLevel.hi(0)));
  // No product of counts is -1, so the first point always allocates its arrays.
  int64_t lastSize = -1;
  const std::string side = run::runState().textAt(run::kTextCheckSide);
  const std::size_t count = hotRun ? hotNames.size() : items.size();
  for (std::size_t i = 0; i < count; ++i) {
    int32_t item = 0;
    std::string name;
    if (hotRun) {
      name = hotNames[i];
      int32_t tab = 0, fld = 0, jdyn = 0, nst = 0;
      tabledb::DSNMID("HOT.NME", tab, fld, jdyn, nst);
      // The list holds names, so the record is looked up again here, with the name padded to 12
      // characters. The first name without a record ends the loop, and the closing steps still
      // run.
      item = nst == 0 ? respdata::find_named(tab, fld, padded(trimmed(name), 12), 12) : 0;
      if (item <= 0) break;
    } else {
      item = items[i];
      name = text("MEM", "NAM", item, 8);
    }
    bool found = false;
    int32_t previousPosition = 0;
    bool previousMatched = false;
    // The whole list is searched, because an item can occur more than once and each occurrence is
    // a point to print.
    for (std::size_t j = 0; j < list.size(); ++j) {
      if (list[j] != item) continue;
      found = true;
      run::DumpPoint pt;
      pt.hotspot = hotRun;
      pt.name = padded(trimmed(hotRun ? text("HOT", "NME", item, 12) : name), 12);
      int32_t position = 1;
      if (hotRun) {
        // Repeated entries of one hotspot take the positions 1, 2, 3 in turn and then start again
        // at 1. The position selects the element field: ELH, ELI or ELJ.
        pt.hotPosition = previousMatched ? previousPosition % 3 + 1 : 1;
        previousPosition = pt.hotPosition;
        const char* const el[3] = {"ELH", "ELI", "ELJ"};
        int32_t est = 0;
        pt.element = base::TXTOIN(trimmed(text("HOT", el[pt.hotPosition - 1], item, 12)), est);
        if (est != 0) pt.element = 0;
        pt.positions = {1};
        position = pt.hotPosition;
      } else {
        int32_t est = 0;
        pt.element = base::TXTOIN(trimmed(name), est);
        const int32_t type = integer("MEM", "TYP", item);
        // A missing or zero point count becomes 1. KDETSP gets the count and the default positions
        // 1 to 10, and the clamp after it keeps the copy within those ten entries.
        int32_t surf = 0, nsp = 0, npnt = std::max(integer("MEM", "NSP", item), 1);
        int32_t pos[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        run::KDETSP(f.points, type, surf, side, nsp, npnt, pos);
        npnt = std::clamp(npnt, 1, 10);
        pt.positions.assign(pos, pos + npnt);
        position = pt.element;
      }
      previousMatched = true;
      if (run::dumpFlag(1) || run::dumpFlag(11)) run::writeExceedanceHeading(pt, levels, layout);
      if (!pointArrays(static_cast<int32_t>(pt.positions.size()), lastSize, status)) return;
      // Starts as failed, so that a point is skipped when no reader is installed. The heading has
      // been written by then.
      int32_t rst = 1;
      if (dumpStore().readPoint) dumpStore().readPoint(f.record, item, position, rst);
      if (rst != 0) continue;
      for (int32_t k = 1; k <= static_cast<int32_t>(pt.positions.size()); ++k)
        run::writePositionBlocks(pt, k, k == 1, levels, layout);
    }
    if (!found) notAnalysed(hotRun, name, runName);
  }
  run::closeDumpFiles();
  base::MSGPUT(" ");
  base::MSGUSE(0);
  compose({"Dump print of fatigue results for run", trimmed(runName), "completed"});
  base::MSGUSE(0);
}

}  // namespace print
