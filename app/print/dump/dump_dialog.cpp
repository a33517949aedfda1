// PRINT FATIGUE-RESULTS-DUMP: the dialog of the run to print and its
// elements or hotspots.

#include "app/print/common/common.h"
#include "app/print/dump/dump.h"
#include "fatigue/run/dump/dump.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "ui/core/exchange.h"
#include "ui/core/registry.h"

namespace print {

const ui::LuCbkTable& KDDUMR_table() {
  static const ui::LuCbkTable t{"KDDUMR",
                                {{"Pri+Dmp+Upd", {"MemNam"}},
                                 {"Pri+Dmp+Lst+Upd", {"PriDmpRunNam"}},
                                 {"Pri+Dmp+Sel+Upd"},
                                 {"Pri+Dmp+Sho+Upd"},
                                 {"Pri+Dmp+Acc", {"PriDmpRunNam", "MemNam", "PriDmpHotNam"}}}};
  return t;
}

DumpPrintState& dumpPrintState() {
  static DumpPrintState s;
  return s;
}

namespace {

// Makes F the run to print: the dialog's states follow its kind, and the
// list of its hotspots (filled from the current run) is filled again, so
// that it holds this run's hotspots whatever run was named before.
void followRun(const RunFields& f) {
  dumpPrintState().run = f.name;
  run::currentRun().name = f.name;
  const bool hot = trimmed(f.check) == "HOTSPOT";
  std::vector<std::string> set = {padded(hot ? "HotspotRun" : "ElementRun", 18)};
  std::vector<std::string> clr = {padded(hot ? "ElementRun" : "HotspotRun", 18)};
  int32_t stored = 0, st = 0;
  ui::XSPTVC("SetAppState", set, 1, stored, st);
  ui::XSPTVC("ClrAppState", clr, 1, stored, st);
  ui::XSPINT("RunHot", 1, st);
}

std::string dialogRun() {
  std::string v(8, ' ');
  int32_t st = 0;
  ui::XSGTXT("PriDmpRunNam", v, st);
  return run::rightJustified(padded(v, 8));
}

void putMember(std::string_view text, int32_t& status) {
  int32_t st = 0;
  ui::XSPTXT("MemNam", text, st);
  if (st != 0) {
    base::MSGPUT("KDDUMR Error from DS");
    base::MSGUSE(2);
    status = 1;
  }
}

void update(const std::string& act, int32_t& status) {
  DumpPrintState& d = dumpPrintState();
  if (runRecords().empty()) return;
  if (act == "Pri+Dmp+Lst+Upd") {
    if (runList("SEx").empty()) return;
    const std::string name = dialogRun();
    RunFields f;
    if (trimmed(name).empty()) {
      const std::vector<int32_t> all = runRecords();
      if (all.empty()) {
        base::MSGPUT("No Fatigue Check Results exist.");
        base::MSGUSE(1);
        return;
      }
      f = runAt(all.front());
    } else {
      f = runByName(name);
    }
    if (f.record <= 0) return;
    followRun(f);
    return;
  }
  if (act.find("Sel+Upd") != std::string::npos) return putMember(" DEFAULT", status);
  if (act.find("+Sho") != std::string::npos) {
    // The element overview on the screen belongs to the PRINT callback of
    // runs and overviews.
    if (const ui::LuCbkEntry* e = ui::LuCbkFind("KDPRIU")) {
      ui::LuCbkCall(e->routine, act, status);
    } else if (run::runServices().warn) {
      run::runServices().warn(1, act, "KDDUMR");
      status = 1;
    }
    return;
  }
  if (!d.memberShown) {
    d.memberShown = true;
    putMember(" Current", status);
  } else {
    std::string v(8, ' ');
    int32_t st = 0;
    ui::XSGTXT("MemNam", v, st);
    putMember(trimmed(v).empty() ? " Current" : v, status);
  }
  if (status != 0) return;
  // The states follow the run the dialog names, which the accept prints;
  // without one, the run printed last, else the newest run that saved its
  // results (the first of the dialog's list).
  RunFields f = runByName(dialogRun());
  if (f.record <= 0) f = runByName(d.run);
  if (f.record <= 0) {
    const std::vector<std::string> saved = runList("SEx");
    if (!saved.empty()) f = runByName(run::rightJustified(padded(saved.front(), 8)));
  }
  if (f.record <= 0) return;
  followRun(f);
}

}  // namespace

void KDDUMR(std::string& action, int32_t& status) {
  status = 0;
  if (!modelReady(status)) return;
  const std::string act = trimmed(action);
  run::DumpDefinition& dd = run::dumpDefinition();
  if (act.find("+Upd") != std::string::npos) return update(act, status);
  if (act == "Pri+Dmp+Acc") {
    if (runList("SEx").empty()) {
      compose({"Dump print of fatigue check results:", "Run name list is empty"});
      base::MSGUSE(2);
      status = 1;
      return;
    }
    const std::string name = dialogRun();
    const RunFields f = runByName(name);
    if (trimmed(name).empty()) {
      // A dialog names the list without a chosen line.
      base::MSGPUT("No run is chosen.");
      base::MSGUSE(0);
      status = 1;
      return;
    }
    if (f.record <= 0) {
      base::MSGPUT(" ");
      base::MSGUSE(0);
      compose({"The Run name", trimmed(name), "you have given does not exist. Please",
              "try again. If in doubt use command:", "PRINT RUN or PRINT RUN-OVERVIEW to", "see all existing runs."});
      base::MSGUSE(1);
      status = 1;
      return;
    }
    dumpPrintState().run = f.name;
    dd.printActive = true;
    dd.requested = false;
    int32_t st = 0;
    KDPDMP(st);
    dd.printActive = false;
    // A print that failed has said why; the command reports the failure.
    status = st == 0 ? 0 : 1;
    return;
  }
  base::MSGPUT("Callback to KDDUMR is illegal. Action code:");
  base::MSGPUT(act);
  base::MSGUSE(3);
  status = 1;
  dd.requested = false;
}

}  // namespace print
