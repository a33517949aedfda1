// KDPRIU: the PRINT callback of runs, overviews and fatigue-check results,
// also called by the show buttons of other dialogs.

#include <algorithm>
#include <string>
#include <vector>

#include "app/print/command/command.h"
#include "app/print/common/keep_selection.h"
#include "app/print/overview/overview.h"
#include "app/print/overview/sheet.h"
#include "app/print/results/results.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/selection/state/state.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "platform/sys/alloc.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace print {

using namespace sheet;

namespace {

// Turns one action text of the print dialogs into a filled dialog, a print of check results, an
// overview or a listing of the runs. KDPRIU tests the model and the run table, looks the text up
// in actionRows and goes by its Kind to dialogUpdate, resultsPrint or KDPROW; KDPRRU takes texts
// that begin with "Pri+Run". What resultsPrint accepts stays in printChoices, where presetRange
// finds it for the next dialog and KDPROW is given the priority. The run found is left in
// run::currentRun(). Status 0 also covers having nothing to fill or print; refusals give 1.
enum class Kind { kUpdate, kResults, kOverview, kShow };

struct ActionRow {
  const char* text;
  Kind kind;
  int32_t flag;   // the overview flag of an overview action
  bool menu;      // given by the built-in menu description
  std::vector<std::string> reads = {};
};

// Every action text handled by name; texts beginning with "Pri+Run" print
// the runs besides.
const std::vector<ActionRow>& actionRows() {
  // The rows live as long as the program and do not change, so findAction can return a pointer to
  // one. A row with menu false is handled like the others and only left out of KDPRIU_table.
  static const std::vector<ActionRow> rows = {
      {"Pri+OvR+Acc", Kind::kOverview, kOvRuns, true},
      {"Pri+OvH+Acc", Kind::kOverview, kOvHotspots, true},
      {"Pri+OvM+Acc", Kind::kOverview, kOvMaterial, true},
      {"Pri+OvE+Acc", Kind::kOverview, kOvElements, true},
      {"Pri+OvS+Acc", Kind::kOverview, kOvSets, true},
      {"Pri+OvW+Acc", Kind::kOverview, kOvWnLines, true},
      {"Pri+OvK+Acc", Kind::kOverview, kOvKFactors, true},
      {"Pri+OvD+Acc", Kind::kOverview, kOvWaveDirections, true},
      {"Pri+OvP+Acc", Kind::kOverview, kOvProbability, true},
      {"Pri+OvA+Acc", Kind::kOverview, kOvAll, true},
      {"Pri+OvL+Acc", Kind::kOverview, kOvLoadCases, true},
      {"Cre+Hot+Sho+Upd", Kind::kShow, kOvHotspots, true},
      {"Del+Hot+Sho+Upd", Kind::kShow, kOvHotspots, true},
      {"Ass+Wld+Nrml+Sho+Upd", Kind::kShow, kOvWnLines, true},
      {"Cre+Wld+Nrml+Sho+Upd", Kind::kShow, kOvWnLines, true},
      {"Del+Wld+Sho+Upd", Kind::kShow, kOvWnLines, true},
      {"Pri+Dmp+Sho+Upd", Kind::kShow, kOvElements, false},
      {"Ass+Fat+Mem+Sho+Upd", Kind::kShow, kOvKFactors, true},
      {"Ass+Fat+Mem+STy+Sho+Upd", Kind::kShow, kOvKFactors, false},
      {"Pri+Fcf+Upd", Kind::kUpdate, 0, true},
      {"Pri+Fcf+Lst+Upd", Kind::kUpdate, 0, true},
      {"Dis+Fcr+Upd", Kind::kUpdate, 0, true},
      {"Dis+Fcr+Lst+Upd", Kind::kUpdate, 0, true},
      {"Pri+Fcf+Acc", Kind::kResults, 0, true,
       {"RunNam", "Format", "Print", "HotPriority", "ElmPriority", "Range", "SortUF"}},
      {"Pri+Ucf+Acc", Kind::kResults, 0, false},
      {"Pri+Run+Acc", Kind::kOverview, 0, true},
  };
  return rows;
}

// Compares the whole text, case included, and gives null for a text without a row. KDPRIU has ways
// for such texts too, so null does not yet mean an illegal action.
const ActionRow* findAction(std::string_view text) {
  for (const ActionRow& r : actionRows())
    if (text == r.text) return &r;
  return nullptr;
}

std::string fitted(std::string_view text, std::size_t width) { return respdata::fit(text, width); }

void flags(std::initializer_list<const char*> set, std::initializer_list<const char*> clear) {
  for (const auto& [key, names] : {std::pair{"SetAppFlag", set}, std::pair{"ClrAppFlag", clear}}) {
    std::vector<std::string> list;
    for (const char* n : names) list.push_back(fitted(n, 12));
    if (list.empty()) continue;
    int32_t stored = 0, st = 0;
    ui::XSPTVC(key, list, static_cast<int32_t>(list.size()), stored, st);
  }
}

int32_t executedRuns() {
  std::vector<std::string> names(1000, std::string(8, ' '));
  int32_t count = 0, st = 0;
  selection::KDFRUN("Exe", 1000, count, names, st, 8);
  return st == 0 ? count : 0;
}

// The run-state work array of the display update.
std::vector<int32_t>& runStateWork() {
  static std::vector<int32_t> w;
  return w;
}

// Fills only the limit fields of the range last accepted and leaves the others as they stand.
// After "Between" with 0.3 and 0.9, Minimum and Maximum get these values and Above and Below are
// not touched. With no such range remembered, the four fields get 0.8 or 0.5 and the stored limits
// go back to zero.
void presetRange() {
  PrintChoices& c = printChoices();
  int32_t st = 0;
  const std::string range = trimmed(c.range);
  if (range == "ABOVE") {
    ui::XSPREA("Above", c.limits[0], st);
  } else if (range == "BELOW") {
    ui::XSPREA("Below", c.limits[0], st);
  } else if (range == "BETWEEN") {
    ui::XSPREA("Minimum", c.limits[0], st);
    ui::XSPREA("Maximum", c.limits[1], st);
  } else {
    ui::XSPREA("Above", 0.8f, st);
    ui::XSPREA("Maximum", 0.8f, st);
    ui::XSPREA("Below", 0.5f, st);
    ui::XSPREA("Minimum", 0.5f, st);
    c.limits[0] = c.limits[1] = 0.0f;
  }
}

// Returns 0 on every path, even after a failed allocation: a dialog that cannot be filled is
// reported or left alone, but not refused.
int32_t dialogUpdate(std::string_view act) {
  const bool display = act.substr(0, 3) == "Dis";
  // The texts with "Lst" leave the range fields alone, so limits already in the dialog survive a
  // change of the run.
  if (act == "Pri+Fcf+Upd" || act == "Dis+Fcr+Upd") presetRange();
  if (executedRuns() == 0) return 0;
  std::string name(8, ' ');
  int32_t st = 0;
  respdata::FGDTXT("RunNam", name, st);
  const int32_t run = tableId("RUN");
  int32_t rec = 0;
  if (trimmed(name).empty()) {
    // Stepping backwards from JNOADR gives the last record of the run table, which is what a blank
    // name stands for.
    rec = tabledb::JNOADR;
    tabledb::DSADAD(run, tabledb::JALLPV, rec);
    if (rec <= 0) {
      base::MSGPUT("No Fatigue Check Results exist.");
      base::MSGUSE(1);
      return 0;
    }
  } else {
    rec = run::findRun(run::rightJustified(trimmed(name)));
  }
  run::currentRun().record = rec;
  if (rec <= 0) return 0;
  const bool hotspots = runPointKind(rec) == "HOTSPOTS";
  int32_t xst = 0;
  ui::XSPALT("Print", hotspots ? "Hotspot" : "Element", xst);
  if (hotspots)
    flags({"HotRun"}, {"EleRun"});
  else
    flags({"EleRun"}, {"HotRun"});
  if (display) {
    const std::vector<int32_t> irz = respdata::get_ints(run, rec, fieldId("RUN.IRZ"), 4);
    std::vector<int32_t>& work = runStateWork();
    work.clear();
    // The first size gives the length of the run's integer image. It is held between 0 and 1048576
    // and one is added, so 300 gives room for 301 and a negative size still gives one element.
    const std::size_t n = static_cast<std::size_t>(std::clamp(irz[0], 0, 1 << 20)) + 1;
    if (!platform::sys::try_resize(work, n, "KDSLT")) {
      base::MSGPUT("/KDSLT/ ERROR IN MEMORY ALLOCATION");
      base::MSGPUT(" ");
      base::MSGUSE(2);
      return 0;
    }
    const std::vector<int32_t> irs = respdata::get_ints(run, rec, fieldId("RUN.IRS"), n);
    std::copy_n(irs.begin(), std::min(irs.size(), n), work.begin());
    // The run keeps its Weibull fit switch at its own place of the image.
    const std::size_t at = static_cast<std::size_t>(run::kPosWeibullOption - 1);
    // A run whose image ends before this place counts as made without the fit.
    const bool weibull = at < std::min(irs.size(), n) && work[at] != 0;
    const std::vector<int32_t> lrs =
        respdata::get_ints(run, rec, fieldId("RUN.LRS"), static_cast<std::size_t>(std::clamp(irz[2], 0, 150)));
    // Only a tenth entry equal to 1 marks the results as not saved; a list of fewer than ten
    // entries counts as saved.
    const bool saved = !(lrs.size() >= 10 && lrs[9] == 1);
    std::vector<const char*> set, clear;
    (hotspots ? clear : set).push_back("DispElmt");
    if (!saved) {
      clear.push_back("DispFat");
      clear.push_back("DispWeib");
    } else {
      set.push_back("DispFat");
      (weibull ? set : clear).push_back("DispWeib");
    }
    for (const auto& [key, names] : {std::pair{"SetAppFlag", &set}, std::pair{"ClrAppFlag", &clear}}) {
      // Unlike flags(), this sends three names each time and leaves unused places blank, even when
      // a list is empty, as the set list is for a hotspot run without saved results.
      std::vector<std::string> list(3, std::string(12, ' '));
      for (std::size_t k = 0; k < names->size(); ++k) list[k] = fitted((*names)[k], 12);
      int32_t stored = 0;
      ui::XSPTVC(key, list, 3, stored, xst);
    }
  }
  return 0;
}

// The Weibull fit switch set to a printed run's own for the time of its
// print: the columns follow what the run stored, and the session's switch
// stays for the runs still to be made.
class RunWeibullSwitch {
 public:
  // Takes the session's value before overwriting it. Only a run value of 1 switches the fit on.
  explicit RunWeibullSwitch(int32_t runValue) : kept_(selection::weibullFit().on) {
    selection::weibullFit().on = runValue == 1 ? 1 : 0;
  }
  ~RunWeibullSwitch() { selection::weibullFit().on = kept_; }
  RunWeibullSwitch(const RunWeibullSwitch&) = delete;
  RunWeibullSwitch& operator=(const RunWeibullSwitch&) = delete;

 private:
  int32_t kept_;
};

void exchangeError(int32_t xst) {
  base::MSGPUT("KDPRIU Error from Lumbra  STATUS:");
  run::appendPiece(integer(xst));
  base::MSGUSE(2);
}

// Answers the accept of the results dialog: the run, its definition, format, priority, range and
// sort order are settled before KDPRTB prints. A refusal on the way returns 1, but choices already
// stored in printChoices stay.
int32_t resultsPrint(std::string_view act) {
  if (executedRuns() == 0) {
    run::messagePieces({"Print of fatigue check results:", "Run name list is empty"});
    base::MSGUSE(2);
    return 1;
  }
  std::string name(8, ' ');
  int32_t xst = 0;
  respdata::FGDTXT("RunNam", name, xst);
  if (xst < 0) {
    exchangeError(xst);
    return 1;
  }
  const std::string shown = trimmed(name);
  // A blank name gets -1 without a search. Either way the current run's record is replaced before
  // a refusal below.
  const int32_t rec = shown.empty() ? -1 : run::findRun(run::rightJustified(shown));
  run::currentRun().record = rec;
  if (shown.empty()) {
    // A dialog names the list without a chosen line.
    base::MSGPUT("No run is chosen.");
    base::MSGUSE(0);
    return 1;
  }
  if (rec <= 0) {
    base::MSGPUT(" ");
    base::MSGUSE(0);
    run::messagePieces({"The Run name", shown, "you have given does not exist. Please",
                        "try again. If in doubt use command:", "PRINT RUN or PRINT RUN-OVERVIEW to",
                        "see all existing runs."});
    base::MSGPUT(" ");
    base::MSGUSE(1);
    return 1;
  }
  const int32_t run = tableId("RUN");
  const std::string fcp = respdata::get_text(run, rec, fieldId("RUN.FCP"), 8);
  if (fcp == "HOTSPOTS" && recordCount(tableId("HOT")) == 0) {
    run::messagePieces({"Display of hotspot results for run", shown});
    base::MSGATX(0, ": Hotspot table is empty, results can not be");
    run::appendPiece("printed");
    base::MSGUSE(2);
    return 0;
  }
  run::RunDefinition def;
  def.name = run::rightJustified(shown);
  int32_t st = 0;
  run::KDRUNR("GET", def, st);
  run::CurrentRun& current = run::currentRun();
  current.name = def.name;
  current.record = rec;
  run::KDGENV("GET", false, st);

  std::string format(24, ' ');
  ui::XSGALT("Format", format, xst);
  if (xst < 0) {
    exchangeError(xst);
    return 1;
  }
  // The dialog's spelling becomes an upper-case word of seven characters, so "Full" is passed on
  // with three blanks after FULL. Another text goes on as it is, fitted to seven.
  format = fitted(trimmed(format) == "Full" ? "FULL" : trimmed(format) == "Summary" ? "SUMMARY" : trimmed(format), 7);
  const bool fatigue = trimmed(def.type) == "FATIGUE";
  std::string code;
  PrintChoices& c = printChoices();
  if (fatigue) {
    if (act != "Pri+Fcf+Acc") {
      base::MSGPUT(" ");
      run::messagePieces({"You have requested a print of", trimmed(def.type), "check results. Please use command:",
                          "PRINT FATIGUE-CHECK-RESULTS."});
      base::MSGUSE(0);
      return 1;
    }
    std::string asked(24, ' ');
    ui::XSGALT("Print", asked, xst);
    // The run's own kind decides whatever the dialog says.
    const bool hot = fcp == "HOTSPOTS";
    code = hot ? "HOT" : "ELM";
    std::string priority(24, ' ');
    // The run's kind also picks which of the two priority fields is read, so the other one may
    // hold anything.
    ui::XSGALT(hot ? "HotPriority" : "ElmPriority", priority, xst);
    const std::string p = trimmed(priority);
    std::string pc;
    // Only these exact spellings are known. "Worst usage factor" becomes MWL; a text such as "Best
    // guess" leaves pc empty and is refused below.
    if (p == "Worst usage factor" || p == "Worst Usage Factor") pc = "MWL";
    else if (p == "Selected elements" || p == "Selected hotspots") pc = "FEL";
    else if (p == "Worst Sea State" || p == "Worst sea state") pc = "WSS";
    if (pc.empty()) {
      base::MSGPUT(" ");
      std::string text = "You have requested a print of $$$$$$$ check results";
      text.replace(text.find('$'), 7, fitted(trimmed(def.type), 7));
      base::MSGPUT(text);
      base::MSGPUT("use option WORST-USAGE-FACTOR or SELECTED-ELEMENTS-OR-HOTSPOTS");
      base::MSGUSE(0);
      return 1;
    }
    c.priority = fitted(pc, 32);
  }
  c.range = fitted("ABOVE", 7);
  std::string range(24, ' ');
  ui::XSGALT("Range", range, xst);
  const std::string r = trimmed(range);
  if (r == "Above") {
    // One-sided ranges write the first limit alone; the second keeps what an earlier print left,
    // say 0.9 after a range from 0.3 to 0.9.
    ui::XSGREA("Above", c.limits[0], xst);
  } else if (r == "Below") {
    c.range = fitted("BELOW", 7);
    ui::XSGREA("Below", c.limits[0], xst);
  } else if (r == "Between") {
    c.range = fitted("BETWEEN", 7);
    ui::XSGREA("Minimum", c.limits[0], xst);
    ui::XSGREA("Maximum", c.limits[1], xst);
  } else {
    // A blank range, for one, is stored with zero limits, and the next presetRange answers it with
    // the defaults.
    c.range = fitted(r, 7);
    c.limits[0] = c.limits[1] = 0.0f;
  }
  int32_t sort = 1;
  std::string sortText(40, ' ');
  // A status of its own keeps a failed reading of the sort order out of the test below; the print
  // then goes on with what sortText holds.
  int32_t sst = 0;
  ui::XSGALT("SortUF", sortText, sst);
  if (trimmed(sortText) == "Hotspots and interpolation points") sort = 2;
  if (xst < 0) {
    exchangeError(xst);
    return 1;
  }
  // Other run types pass the dialog but have nothing to print.
  if (!fatigue) return 0;
  selectSettingsDevice();
  std::string runName = def.name;
  // A view of the first four spectra, not a copy: def must live until KDPRTB returns.
  const std::span<const std::string> spectra(def.spectra.data(), 4);
  int32_t pst = 0;
  // Needs a name: an unnamed object would end with this statement and put the session's switch
  // back before KDPRTB runs. It also covers the error return below.
  const RunWeibullSwitch weibull(run::runState().intAt(run::kPosWeibullOption));
  KDPRTB(format, code, c.priority, c.range, c.limits[0], c.limits[1], runName, def.code, def.method, spectra,
         def.fatigueLife, def.coordinates, sort, def.damageCriterion, pst);
  if (pst != 0) {
    std::string text = "Error return from KDPRTB.  ISTAT: $$$$$$$$";
    std::string number(8, ' ');
    int32_t n = 0;
    base::TXINT(pst, "L", number, 8, n);
    text.replace(text.find('$'), 8, number);
    base::MSGPUT(text.substr(0, text.find_last_not_of(' ') + 1));
    base::MSGUSE(2);
    return 1;
  }
  return 0;
}

}  // namespace

// One object for the whole program, made at the first call. resultsPrint writes it, and
// presetRange reads it and may zero the limits.
PrintChoices& printChoices() {
  static PrintChoices c;
  return c;
}

const ui::LuCbkTable& KDPRIU_table() {
  static const ui::LuCbkTable t = [] {
    ui::LuCbkTable table{"KDPRIU", {}};
    for (const ActionRow& r : actionRows())
      if (r.menu) table.actions.push_back({r.text, r.reads});
    return table;
  }();
  return t;
}

bool modelAvailable(int32_t& status) { return selection::modelDatabaseReady(status); }

// A status set by modelAvailable goes back unchanged. The directory and the run table must be
// settled before an action is carried out, since dialogUpdate and resultsPrint use the table's id
// without testing it.
void KDPRIU(std::string& action, int32_t& status) {
  status = 0;
  OverviewRequest request;
  const std::string act = trimmed(action);
  // The directory of floating bodies (FILE READ of hydrodynamic results)
  // has no run table: nothing is damaged, there is nothing to print.
  if (run::bodiesWithoutModel()) {
    base::MSGPUT("The model database holds floating bodies and no structural runs.");
    base::MSGPUT("Runs of fatigue checks need a model brought in by FILE TRANSFER.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  if (!modelAvailable(status)) return;
  run::KeepDirectory keep;
  const KeepSelection selection;
  run::enterDirectory(2);
  const int32_t run = tableId("RUN");
  if (run <= 0 || fieldId("RUN.NAM") <= 0) {
    base::MSGPUT("The table of executed runs cannot be read from the model database.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  const int32_t runs = recordCount(run);
  const ActionRow* row = findAction(act);
  const bool shows = act.find("Sho") != std::string::npos;
  // A flag of 0 keeps "Pri+Run+Acc" out of the overviews, although its kind is kOverview; it falls
  // through to the prefix test below.
  const bool overview = row && (row->kind == Kind::kOverview || row->kind == Kind::kShow) && row->flag > 0;
  // With no runs an update has nothing to fill and ends quietly, so even an unknown text like
  // "Pri+Xyz+Upd" gives status 0. Show buttons must pass, as hotspots or weld lines can be listed
  // before a run is made.
  if (!shows && !overview && act.find("+Upd") != std::string::npos && runs == 0) return;

  if (row && row->kind == Kind::kUpdate) {
    status = dialogUpdate(act);
  } else if (row && row->kind == Kind::kResults) {
    status = resultsPrint(act);
  } else if (overview || shows) {
    if (row && row->kind == Kind::kOverview) request[row->flag] = true;
    if (shows) {
      // Show buttons are told apart by parts of the text and not by the row's flag, so a text
      // without a row works too. The first match wins; if none fits, the request stays empty.
      if (act.find("Hot") != std::string::npos) request[kOvHotspots] = true;
      else if (act.find("Wld") != std::string::npos) request[kOvWnLines] = true;
      else if (act.find("Dmp") != std::string::npos) request[kOvElements] = true;
      else if (act.find("Fat+Mem") != std::string::npos) request[kOvKFactors] = true;
    }
    KDPROW(act, printChoices().priority, request);
  } else if (act.substr(0, 7) == "Pri+Run") {
    // The status of the listing is not passed on: the callback returns 0 whatever it says.
    int32_t st = 0;
    KDPRRU(st);
    base::MSGPUT("Print Run finished");
    base::MSGUSE(0);
  } else {
    base::MSGPUT("Callback to S/R KDPRIU is illegal. Action code:");
    run::appendPiece(act);
    base::MSGUSE(3);
    status = 1;
  }
}

}  // namespace print
