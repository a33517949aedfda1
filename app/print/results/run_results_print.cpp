// KDPRTB: the fatigue check results print of one run. Finds whether the run
// holds hotspot results, element results or both, and for each kind defines
// the table "FATIGUE " with the heading lines and the record layout of the
// print orientation, then has the rows printed into it.

#include <array>

#include "app/print/layout/layout.h"
#include "app/print/results/results.h"
#include "app/print/results/rows.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/services/services.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace print {

namespace {

using namespace detail;

constexpr std::string_view kTableName = "FATIGUE ";

struct ResultsPrintState {
  std::string lastKind;  // the last check kind read (the wording of the no-results note)
};
ResultsPrintState& resultsPrintState() {
  static ResultsPrintState s;
  return s;
}

void releaseTable() {
  int32_t st = 0;
  base::PTRTAB(kTableName, st);
}

void message(std::string_view text) {
  base::MSGPUT(text);
  base::MSGUSE(0);
}

std::string trimmedName(std::string_view name) {
  return std::string(name.substr(0, static_cast<std::size_t>(base::TXLEN(name))));
}

}  // namespace

void KDPRTB(std::string_view format, std::string_view kind, std::string_view priority, std::string_view range,
            float limit1, float limit2, std::string& runName, std::string_view cod, std::string_view fcm,
            std::span<const std::string> wsp, float dfl, std::string_view crs, int32_t sortOption, float flv,
            int32_t& status) {
  status = 0;
  selection::ModelDirectory md;
  ResultsPrintState& state = resultsPrintState();
  respdata::TableIds& u = useIds();
  respdata::TableIds& m = memIds();
  static respdata::TableIds hot("HOT", {"HOT.NME", "HOT.STA"});
  hot.resolve();
  runName = respdata::fit(runName, 8);
  base::TXCONV(runName, "Left");
  const respdata::TableIn use = useTable();
  const int32_t nuse = respdata::record_count(use);
  const int32_t nhot = records(hot.tab());
  const int32_t current = run::currentRun().record;

  bool hotResults = false, elementResults = false, emptyHot = false;
  std::string hotKind, elementKind;
  int32_t family = 2;
  // The element layout's heading names the side of a shell when any row is
  // a shell's: the family of the last record walked is not the family of
  // the rows printed.
  bool shellRows = false;
  if (nuse > 0) {
    std::vector<int32_t> order;
    if (sameWord(priority, "FEL")) {
      respdata::sort_key(use, u[kUInt], tabledb::JSTOFF);
      int32_t rec = tabledb::JNOADR;
      for (int32_t i = 0; i < nuse; ++i) {
        rec = respdata::next_record(use, rec, tabledb::JALLNX);
        if (rec <= 0) break;
        order.push_back(rec);
      }
    } else {
      respdata::sort_key(use, u[kUInt], tabledb::JSTON);
      for (int32_t pos = nuse; pos >= 1; --pos) {
        const int32_t rec = respdata::record_at(use, u[kUInt], pos);
        if (rec > 0) order.push_back(rec);
      }
    }
    for (int32_t rec : order) {
      if (respdata::get_int(use, rec, u[kURun]) != current) continue;
      const int32_t mem = memberRecord(respdata::get_text(use, rec, u[kUMem], 8));
      family = 2;
      if (mem > 0) {
        int32_t st = 0;
        base::ELTFAM(respdata::get_int(m.tab(), mem, m[kMTyp]), family, st);
      }
      const std::string fcp = respdata::get_text(use, rec, u[kUFcp], 8);
      state.lastKind = fcp;
      if (!sameWord(fcp, "HOTSPOTS")) {
        elementResults = true;
        elementKind = fcp;
        shellRows = shellRows || family == 2;
      } else {
        if (nhot == 0) {
          emptyHot = true;
          break;
        }
        const int32_t address = respdata::get_int(use, rec, u[kUHot]);
        bool active = false;
        for (int32_t pos = 1; pos <= nhot && !active; ++pos) {
          int32_t h = 0;
          tabledb::DSADIX(hot.tab(), hot[0], tabledb::JNONE, pos, h);
          active = h == address && h > 0 && sameWord(respdata::get_text(hot.tab(), h, hot[1], 12), "ACTIVE");
        }
        if (active) {
          hotResults = true;
          hotKind = fcp;
        }
      }
      if (hotResults && elementResults && shellRows) break;
    }
  }
  if (shellRows) family = 2;

  if (emptyHot || (!hotResults && !elementResults)) {
    // No results: the note goes to the message window.
    const std::string name = trimmedName(runName);
    message("");
    if (sameWord(state.lastKind, "HOTSPOTS")) {
      message("** Run " + name + ": No results exist since no hotspots are available.");
      message("   Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs.");
      message("   Command PRINT RUN-OVERVIEW HOTSPOTS prints overview of the hotspots.");
    } else {
      message("** Run " + name + ": No results exist since no elements are available.");
      message("   Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs.");
      message("  Command PRINT RUN-OVERVIEW ELEMENTS prints overview of selected elements.");
    }
    releaseTable();
    return;
  }

  respdata::sort_key(use, u[kUInt], tabledb::JSTOFF);
  std::vector<std::string> passes;
  if (hotResults) passes.push_back("HOT");
  if (elementResults) passes.push_back("ELM");
  int32_t orient = 1;
  tabledb::DAGEIC("PRINT ORIENT", orient);

  for (const std::string& pass : passes) {
    base::PTPREP();
    int32_t table = 0, st = 0;
    bool existed = false;
    base::PTDTAB(kTableName, 3, table, existed, st);
    if (existed) {
      releaseTable();
      base::PTDTAB(kTableName, 3, table, existed, st);
    }
    const bool hotspots = pass == "HOT";
    const std::string checkKind = hotspots ? hotKind : elementKind;
    std::vector<std::string> lines(5);
    int32_t nline = 0;
    KDPRTH(runName, cod, priority, range, limit1, limit2, hotspots, dfl, sortOption, 5, nline, lines);
    for (int32_t i = 0; i < nline; ++i) base::PTTNAM(table, lines[static_cast<std::size_t>(i)], st);

    std::string extent = respdata::fit(format, 7);
    std::string codes;
    std::array<GridPos, kExtraCapacity> grid{}, field{};
    int32_t count = 0, perLine = 0;
    if (orient == 3)
      KDPRTW(table, family, priority, extent, checkKind, kExtraCapacity, flv, count, perLine, codes);
    else if (orient == 2)
      KDPRTP(table, family, priority, extent, checkKind, kExtraCapacity, flv, count, perLine, codes, grid, field);
    else
      KDPRTL(table, family, priority, extent, checkKind, kExtraCapacity, flv, count, perLine, codes, grid, field);
    base::PTEREC(table, st);
    base::PTETAB(table, st);
    base::PTSTAB(kTableName, table, st);
    if (st != 0) {
      // The table could not be started (its reason is given): nothing of
      // this print can be written.
      status = st;
      break;
    }

    base::MSGPUT(hotspots ? "Hotspot fatigue results printed for run" : "Element fatigue results printed for run");
    base::MSGATX(1, runName);
    base::MSGUSE(0);
    base::PTNOMN(table, st);
    if (base::PTUSTP()) {
      status = -1;
      break;
    }
    if (!sameWord(pass, kind)) {
      base::PTATXT(table, 1, 1, st);
      const std::string name = trimmedName(runName);
      const std::string notes[4] = {
          "",
          "* Run " + name + (hotspots ? ": Element " : ": Hotspot ") + "results are selected for print, but the run",
          hotspots ? "  performs hotspot check. Hotspot results are printed!"
                   : "  performs element check. Element results are printed!",
          "  Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs."};
      for (const std::string& n : notes) {
        writeLine(table, n);
        message(n);
      }
    }
    ResultPrintRequest q;
    q.table = table;
    q.extent = extent;
    q.priority = priority;
    q.range = range;
    q.limit1 = limit1;
    q.limit2 = limit2;
    q.count = count;
    q.codes = codes;
    q.grid = grid;
    q.field = field;
    q.failure = flv;
    q.method = fcm;
    q.spectra = wsp;
    q.designLife = dfl;
    q.crs = crs;
    if (hotspots)
      Kdprht(q, runName, sortOption, status);
    else
      Kdprel(q, runName, status);
    releaseTable();
    if (status != 0) break;
  }
  releaseTable();
}

}  // namespace print
