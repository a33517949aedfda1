// KDPRRU: the print of executed runs, one block per run in the order of
// the run names.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/print/command/command.h"
#include "app/print/overview/sheet.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "base/xprint/xprint.h"
#include "respdata/access/rowio.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace print {

using namespace sheet;

namespace {

// Prints the executed runs as a one-column-wide text listing through the print table set up by
// defineTable(). KDPRRU checks the model, enters the run directory, selects the device and only
// then defines the table and writes to it. It collects the runs with their names, sorts them and
// writes one block for each. The line helper reports when the user stops the output, and the print
// then ends at once.
constexpr std::string_view kTable = "PRIRUN";

int32_t defineTable() {
  // The field definitions must stand between the opening and closing of the record, and the table
  // is stored under its name only once it is complete.
  int32_t table = freshTable(kTable), st = 0;
  base::PTTNAM(table, "Print of runs", st);
  base::PTBREC(table, st);
  base::PTNLIN(table, 1, st);
  base::PTDFLD(table, 1, 1, "Name", "Run name", "A", st);
  base::PTFATT(table, 1, 1, 8, 0, st);
  base::PTDFLD(table, 1, 2, "Text", "Run text", "A", st);
  base::PTFATT(table, 1, 2, 20, 0, st);
  base::PTEREC(table, st);
  base::PTETAB(table, st);
  base::PTSTAB(kTable, table, st);
  base::PTTOPT(table, 0, st);
  return table;
}

}  // namespace

// The model database must be open with its superelement, as for KDPRIU.
bool modelAvailable(int32_t& status);

void KDPRRU(int32_t& status) {
  status = 0;
  if (!modelAvailable(status)) return;
  // Holds the caller's directory for the whole function, so the early returns restore it too.
  run::KeepDirectory keep;
  run::enterDirectory(2);
  // The device of the print settings, which no other command selects.
  selectSettingsDevice();
  base::PTPREP();
  const int32_t table = defineTable();
  int32_t st = 0;
  // Cuts a line to 72 characters and drops trailing blanks, but keeps one blank for an empty line.
  // "Run Text : " takes 11 characters, so at most 61 of the run text are printed. The result is
  // false once the user has stopped the print.
  const auto line = [&](std::string_view text) {
    std::string l(text.substr(0, 72));
    const std::size_t end = l.find_last_not_of(' ');
    base::PTWLIN(table, end == std::string::npos ? std::string(" ") : l.substr(0, end + 1), st);
    return !base::PTUSTP();
  };
  line(" ");
  line(" ");
  const int32_t run = tableId("RUN");
  const int32_t nrun = recordCount(run);
  if (nrun == 0) {
    line("* No runs are executed or all runs are deleted.");
    base::MSGPUT(" ");
    base::MSGUSE(0);
    run::messagePieces({"No Runs exist. To perform a fatigue check,", "use command: RUN FATIGUE-CHECK and then select",
                        "the type of check to be executed."});
    base::MSGUSE(1);
    return;
  }
  line("Current selection of executed Runs");
  // Underlines the 34 characters of the heading above.
  line(repeated(34, '*'));
  line(" ");
  const int32_t nam = fieldId("RUN.NAM"), txt = fieldId("RUN.TXT"), nfl = fieldId("RUN.NFL"),
                lrs = fieldId("RUN.LRS"), rws = fieldId("RUN.RWS");
  // In alphabetical order of the names (the stored keys are right-adjusted,
  // so their own order puts shorter names first).
  tabledb::DSSORT(run, nam, tabledb::JNONE, tabledb::JSTON);
  std::vector<std::pair<std::string, int32_t>> order;
  for (int32_t c = 1; c <= nrun; ++c) {
    int32_t r = 0;
    tabledb::DSADIX(run, nam, tabledb::JNONE, c, r);
    // Places that give no record are left out, so the list may be shorter than nrun.
    if (r > 0) order.emplace_back(trimmed(respdata::get_text(run, r, nam, 8)), r);
  }
  // Compares the trimmed names: "A10" comes before "B", although right-adjusted keys would put the
  // shorter "B" first.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [sortName, r] : order) {
    base::PTATXT(table, 7, 0, st);
    if (base::PTUSTP()) return;
    const bool hotspots = runPointKind(r) == "HOTSPOTS";
    const std::string name = trimmed(respdata::get_text(run, r, nam, 8));
    const std::string text = respdata::get_text(run, r, txt, 72);
    // The tenth entry decides the line on part results: 1 prints "NO", while any other value or a
    // shorter list prints "YES".
    const std::vector<int32_t> sw = respdata::get_ints(run, r, lrs, 100);
    // A negative count is printed as 0.
    const int32_t checked = std::max(respdata::dyn_count(run, r, rws), 0);
    Row count(72), failed(72);
    count.at(1, hotspots ? "Number of hotspots and interpolation points checked :"
                         : "Number of elements checked ........................ :");
    count.left(55, 8, integer(checked));
    failed.at(1, hotspots ? "Number of hotspots and interpolation points failed  :"
                          : "Number of elements failed ......................... :");
    failed.left(55, 8, integer(respdata::get_int(run, r, nfl)));
    const std::string block[] = {"Run Name : " + name,
                                 "Run Text : " + text,
                                 "Run Type : " + std::string(hotspots ? "HOTSPOT FATIGUE CHECK" : "ELEMENT FATIGUE CHECK"),
                                 std::string("Part results saved : ") + (sw.size() >= 10 && sw[9] == 1 ? "NO" : "YES"),
                                 " ",
                                 count.text(),
                                 failed.text(),
                                 repeated(53, '-'),
                                 " "};
    for (const std::string& l : block)
      if (!line(l)) return;
  }
  base::PTRTAB(kTable, st);
}

}  // namespace print
