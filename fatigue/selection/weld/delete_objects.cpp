// DELETE of hotspots, weld normal lines and runs.

#include <algorithm>
#include <vector>

#include "fatigue/run/capacity/capacity.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/selection/state/state.h"
#include "fatigue/selection/weld/weld.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

// The order must match the rows of KDDELU_table, because KDDELU compares these values with the row
// index found there.
enum Row { kHotspots, kWeldLines, kRuns };

int32_t count_or_zero(int32_t n) { return n > 0 ? n : 0; }

// Collects the addresses before anything is changed, so callers can delete or alter records
// without disturbing the walk through the table.
std::vector<int32_t> records(int32_t tab) {
  std::vector<int32_t> r;
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) break;
    r.push_back(rec);
  }
  return r;
}

// Records of TABLE named NAME (12), or all of them for ALL.
std::vector<int32_t> named(respdata::TableIds& t, const std::string& name) {
  if (name == "ALL" || name == "All") return records(t.tab());
  const int32_t rec = respdata::find_named(t.tab(), t[0], respdata::fit(name, 12), 12);
  return rec > 0 ? std::vector<int32_t>{rec} : std::vector<int32_t>{};
}

// Clears the references FIELD of TABLE to the deleted weld lines; true
// when some other reference remains.
bool clear_references(std::string_view table, std::string_view field, const std::vector<int32_t>& gone) {
  respdata::TableIds t(table, {field});
  if (!t.resolve()) return false;
  // Tells the caller whether a record still refers to a weld line outside the deleted ones.
  // References that are not positive mean "no line" and do not count.
  bool left = false;
  for (int32_t rec : records(t.tab())) {
    const int32_t w = respdata::get_int(t.tab(), rec, t[0]);
    if (w <= 0) continue;
    if (std::find(gone.begin(), gone.end(), w) != gone.end()) respdata::put_int(t.tab(), rec, t[0], 0);
    else left = true;
  }
  return left;
}

// The runs named by "RunNam" (a run or ALL) with their results, then the
// utilisation of the database.
void delete_runs(int32_t& status) {
  std::string name(8, ' ');
  int32_t st = 0;
  ui::XSGTXT("RunNam", name, st);
  std::vector<std::string> names;
  if (st == 0 && (trim(name) == "ALL" || trim(name) == "All")) {
    int32_t n = 0, lst = 0;
    KDLRRS("Exe", n, lst);
    // The names must exist as 8-character blanks before KDFRUN fills them; a negative count is
    // taken as zero. Afterwards the list is cut to the number delivered.
    names.assign(static_cast<std::size_t>(std::max(n, 0)), std::string(8, ' '));
    int32_t count = 0;
    if (n > 0) KDFRUN("Exe", n, count, names, lst, 8);
    names.resize(static_cast<std::size_t>(count_or_zero(count)));
  } else if (st == 0 && !trim(name).empty() && run::findRun(run::rightJustified(trim(name))) > 0) {
    names.push_back(trim(name));
  }
  // Also reached for ALL when there are no runs, so that case ends with status 1 too.
  if (names.empty()) {
    base::MSGPUT("No run with this name:");
    base::MSGATX(1, trim(name));
    base::MSGUSE(1);
    status = 1;
    return;
  }
  int32_t deleted = 0;
  for (const std::string& n : names) {
    int32_t dst = 0;
    run::KDDRUN(run::rightJustified(trim(n)), dst);
    if (dst != 0) {
      // The first failure stops the loop, but the summary and the capacity call below still run
      // for the runs deleted up to then.
      status = dst;
      break;
    }
    // A zero status does not prove that the run is gone, so it is looked up again. One that is
    // still there is reported, left out of the count, and the loop goes on.
    if (run::findRun(run::rightJustified(trim(n))) > 0) {
      base::MSGPUT("Run");
      base::MSGATX(1, trim(n));
      base::MSGATX(1, "is not a fatigue run and is not deleted.");
      base::MSGUSE(1);
      continue;
    }
    ++deleted;
  }
  base::MSGPUT("Runs deleted:");
  base::MSGAIN(1, deleted);
  base::MSGUSE(0);
  int32_t cst = 0;
  run::KDCAPC("del", cst);
}

}  // namespace

const ui::LuCbkTable& KDDELU_table() {
  static const ui::LuCbkTable t{
      "KDDELU", {{"Del+Hot+Acc", {"HotNam"}}, {"Del+Wld+Acc", {"WnlNam"}}, {"Del+Run+Acc", {"RunNam"}}}};
  return t;
}

void KDDELU(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trim(action);
  const int32_t row = ui::LuCbkTableIndex(KDDELU_table(), act);
  if (row < 0) {
    base::MSGPUT("KDDELU Action not implemented:");
    base::MSGATX(1, act);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  // Branches off before the ModelDirectory below, so runs are deleted in the directory that is
  // current at the call.
  if (row == kRuns) {
    delete_runs(status);
    return;
  }
  ModelDirectory md;
  const bool hot = row == kHotspots;
  respdata::TableIds t(hot ? "HOT" : "WNL", {hot ? "HOT.NME" : "WNL.NME"});
  if (!md.ok() || !t.resolve()) {
    status = 1;
    return;
  }
  std::string name(12, ' ');
  int32_t st = 0;
  ui::XSGTXT(hot ? "HotNam" : "WnlNam", name, st);
  const std::vector<int32_t> gone = named(t, trim(name));
  // For ALL an empty table ends here as well, with the same message as an unknown name.
  if (st != 0 || gone.empty()) {
    base::MSGPUT(hot ? "No hotspot with this name:" : "No weld normal line with this name:");
    base::MSGATX(1, trim(name));
    base::MSGUSE(1);
    status = 1;
    return;
  }
  if (!hot) {
    // Two separate calls on purpose: joined with ||, a reference left in HOT would skip the
    // clearing in MEM.
    const bool left_hot = clear_references("HOT", "HOT.WNL", gone);
    const bool left_mem = clear_references("MEM", "MEM.WNL", gone);
    // The lines are switched off when neither table refers to one any more. With lines W1 and W2
    // both in use, deleting W1 leaves assigned true.
    if (!left_hot && !left_mem) weldLineState().assigned = false;
  }
  // Comes after the references are cleared, so no hotspot or element is left pointing to the
  // address of a line deleted here.
  for (int32_t rec : gone) tabledb::DSRECD(t.tab(), rec);
  base::MSGPUT(hot ? "Hotspots deleted:" : "Weld normal lines deleted:");
  base::MSGAIN(1, static_cast<int32_t>(gone.size()));
  base::MSGUSE(0);
}

}  // namespace selection
