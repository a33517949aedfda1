// RUN FATIGUE-CHECK: fills the run dialog and runs a fatigue check.

#include <vector>

#include "fatigue/run/capacity/capacity.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "iface/toolkit/toolkit.h"
#include "platform/sys/alloc.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace run {

const ui::LuCbkTable& KDRUNC_table() {
  static const ui::LuCbkTable t{
      "KDRUNC",
      {{"Run+Fat+Upd"},
       {"Run+Fat+Acc", {"Run", "Txt", "FatChckTyp", "SavResEle", "SavResHot"}}}};
  return t;
}

namespace {

std::string setting(std::string_view key, std::size_t width) {
  std::string v(width, ' ');
  tabledb::DAGETC(key, v);
  return v;
}

// Refusal of a dialog text with status -3 or another negative status.
void exchangeError(int32_t xst, const std::string& name, const std::string& text) {
  if (xst == -3 || xst == -4) {
    base::MSGPUT("Specified text is too long.");
    base::MSGPUT("Run Name..............:");
    if (!trimmedName(name).empty()) appendPiece(trimmedName(name));
    base::MSGPUT("Description...........:");
    if (!trimmedName(text).empty()) appendPiece(trimmedName(text));
    base::MSGPUT("Element specification.:");
    if (!trimmedName(currentRun().selectionText).empty()) appendPiece(trimmedName(currentRun().selectionText));
    base::MSGPUT("Loadcase specification:");
    base::MSGPUT("KDRUNC Lumbra STATUS..:");
    base::MSGAIN(1, xst);
    base::MSGUSE(2);
  } else {
    base::MSGPUT("KDRUNC Error from Lumbra, STATUS:");
    base::MSGAIN(1, xst);
    base::MSGUSE(3);
  }
}

// A run is measured against the model directory and, when it saves its
// results, the result directories before anything of it is stored (its
// environment is built, not stored): a run that cannot finish is refused
// and leaves the database as it was. The current run stays the one before
// when it is refused.
bool runFits(const std::string& name) {
  CurrentRun& c = currentRun();
  const std::string keptName = c.name;
  const int32_t keptRecord = c.record;
  c.name = name;
  int32_t st = 0;
  // Wave data that give no environment are reported by the wave data check
  // that follows.
  KDGENV("NON", false, st);
  if (st != 0) return true;
  KDCAPC("pre", st);
  if (st == 0) return true;
  c.name = keptName;
  c.record = keptRecord;
  return false;
}

int32_t accept(bool& carriedOut) {
  // From here on the run blocks describe the run being defined, not the
  // run whose record is current.
  currentRun().stateRecord = -1;
  CurrentRun& c = currentRun();
  float clock = 0, cpu = 0, chan = 0;
  iface::TIMR73(clock, cpu, chan, 0);
  c.timeReference[0] = clock;
  c.timeReference[1] = cpu;
  c.timeReference[2] = chan;
  std::string name(8, ' ');
  int32_t xst = 0;
  respdata::FGDTXT("Run", name, xst);
  if (xst == 1 || (xst == 0 && trimmedName(name).empty())) {
    base::MSGPUT("Run Name must be specified");
    base::MSGUSE(1);
    ui::LuNoteRefusedKey("Run");
    return 1;
  }
  if (base::refuse_stored_name("Run", name)) {
    ui::LuNoteRefusedKey("Run");
    return 1;
  }
  std::string text(72, ' ');
  if (xst == 0) ui::XSGTXT("Txt", text, xst);
  if (xst < 0) {
    exchangeError(xst, name, text);
    return 1;
  }
  name = rightJustified(name);
  if (findRun(name) > 0) {
    base::MSGPUT(" ");
    base::MSGUSE(0);
    messagePieces({"The run name", trimmedName(name), "already exists and cannot be used!",
                   "To see names of executed runs, use command:", "PRINT RUN or PRINT RUN-OVERVIEW RUNS"});
    base::MSGUSE(1);
    ui::LuNoteRefusedKey("Run");
    return 1;
  }
  std::string points = setting("ELEMENT CHECK POSITION", 12);
  std::string kind(24, ' ');
  ui::XSGALT("FatChckTyp", kind, xst);
  std::string save(24, ' ');
  if (respdata::fit(kind, 24) == respdata::fit("Hotspot Fatigue Check", 24)) {
    points = respdata::fit("HOTSPOTS", 12);
    c.checkKind = "HOTSPOT ";
    c.elementCheck = false;
    KeepDirectory keep;
    enterDirectory(2);
    static respdata::TableIds hot("HOT", {"HOT.NME", "HOT.STA"});
    int32_t all = 0, active = 0;
    if (hot.resolve()) {
      int32_t rec = tabledb::JNOADR;
      for (;;) {
        tabledb::DSADAD(hot.tab(), tabledb::JALLNX, rec);
        if (rec <= 0) break;
        ++all;
        if (respdata::get_text(hot.tab(), rec, hot[1], 12) == respdata::fit("ACTIVE", 12)) ++active;
      }
    }
    if (all == 0 || active == 0) {
      messagePieces({"Cannot Execute Hotspot Fatigue Check.",
                     all == 0 ? "No Hotpots are present!!!" : "No Hotpots are active!!!"});
      base::MSGUSE(1);
      return 1;
    }
    ui::XSGALT("SavResHot", save, xst);
  } else {
    c.checkKind = "ELEMENT ";
    c.elementCheck = true;
    int32_t n = 0;
    tabledb::DAGEIC("ELEMENTS SO FAR", n);
    if (n == 0) {
      messagePieces({"Cannot Execute Element Fatigue Check.", "No Elements have been selected !!!"});
      base::MSGUSE(1);
      return 1;
    }
    ui::XSGALT("SavResEle", save, xst);
    // The shell side of the check points as they were created, not that of
    // a run printed or restored since.
    if (tabledb::DAEXIS("TC", kCheckSideSetting)) {
      std::string side(8, ' ');
      tabledb::DAGETC(kCheckSideSetting, side);
      if (!trimmedName(side).empty()) runState().textAt(kTextCheckSide) = respdata::fit(trimmedName(side), kTextWidth);
    }
  }
  c.saveResults = trimmedName(save) == "Yes";
  if (!runFits(name)) return 1;
  tabledb::DACHTC("FATIGUE CHECK POINTS", points);
  int32_t st = 0;
  KDENVP(true, st);
  if (st != 0) return 1;
  // Only the directions that take part keep their entries in the lists.
  EnvironmentBuild& b = environmentBuild();
  const int32_t n = b.counts[1];
  std::vector<float> keepAngle, keepProb;
  if (!platform::sys::try_resize(keepAngle, static_cast<std::size_t>(n), "KDRUNC") ||
      !platform::sys::try_resize(keepProb, static_cast<std::size_t>(n), "KDRUNC")) {
    base::MSGPUT("/KDRUNC/ ERROR IN MEMORY ALLOCATION");
    base::MSGPUT(" ");
    base::MSGUSE(2);
    return 1;
  }
  for (std::size_t i = 0; i < b.partAngle.size(); ++i) {
    if (static_cast<int32_t>(i) < n) {
      keepAngle[i] = b.partAngle[i];
      keepProb[i] = b.partProbability[i];
    } else {
      b.partAngle[i] = 0.0f;
      b.partProbability[i] = 0.0f;
    }
  }
  if (c.elementCheck) {
    c.selectionText = std::string(8, ' ');
    respdata::FSMEND();
    int32_t sel = 0;
    KDESEL(c.selectionText, sel);
    respdata::FSMEND();
    int32_t ast = 0;
    respdata::FSMADD(c.selectionText, name, ast);
    if (ast != 0) return 1;  // the run's element set cannot be stored
  }
  tabledb::DACHTC("CHECK TYPE", "FATIGUE");
  tabledb::DACHTC("RUN NAME", name);
  c.name = name;
  tabledb::DACHTC("RUN TEXT", text);
  tabledb::DACHRC("THRESHOLD", 0.0f);
  KDRUND(st);
  if (st != 0) return st;
  KDCAPC("pos", st);
  carriedOut = true;
  return 0;
}

}  // namespace

std::string nextFreeRunName(std::string_view name, const std::function<bool(const std::string&)>& taken) {
  std::string n(name);
  if (n.empty() || !taken(n)) return n;
  const std::size_t digits = n.find_last_not_of("0123456789") + 1;
  const std::string stem = n.substr(0, digits);
  long number = digits < n.size() ? std::stol(n.substr(digits, 9)) : 1;
  for (int tries = 0; tries < 1000; ++tries) {
    const std::string next = stem + std::to_string(++number);
    if (next.size() > 8) break;
    if (!taken(next)) return next;
  }
  return {};
}

void KDRUNC(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trimmedName(action);
  const int32_t row = ui::LuCbkTableIndex(KDRUNC_table(), act);
  if (row < 0 && act != "Run+Acc") {
    base::MSGPUT("KDRUNC Action not implemented:");
    appendPiece(act);
    base::MSGUSE(1);
    return;
  }
  if (act == "Run+Acc") return;
  KeepDirectory keep;
  if (!modelDirectoryOpen(KvnWarningForm::Paragraph, status)) return;
  bool superelement = false;
  {
    KeepDirectory inner;
    enterDirectory(2);
    int32_t st = 0;
    respdata::FCNSUP(st);
    superelement = st == 0;
  }
  tabledb::DACHRC("MAX FACTOR", 0.0f);
  tabledb::DACHRC("MAX SEA USAGE FACTOR", 0.0f);
  const std::string runName = setting("RUN NAME", 8);
  std::string check(8, ' ');
  if (superelement) {
    const int32_t rec = findRun(runName);
    if (rec > 0) {
      RunDefinition def;
      def.name = runName;
      KeepDirectory inner;
      enterDirectory(2);
      int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
      tabledb::DSNMID("RUN.CHK", tab, fld, jdyn, st);
      if (st == 0) check = respdata::get_text(tab, rec, fld, 8);
    }
  }
  if (act == "Run+Fat+Upd") {
    if (!superelement) return;
    int32_t xst = 0;
    // A run of that name exists: the dialog offers the next free name.
    ui::XSPTXT("Run", nextFreeRunName(trimmedName(runName), [](const std::string& n) {
                 return findRun(rightJustified(n)) > 0;
               }), xst);
    ui::XSPTXT("Txt", setting("RUN TEXT", 72), xst);
    ui::XSPALT("FatChckTyp", check == "HOTSPOT " ? "Hotspot Fatigue Check" : "Element Fatigue Check", xst);
    ui::XSPALT("SavRes", currentRun().saveResults ? "Yes" : "No", xst);
    return;
  }
  bool carriedOut = false;
  if (superelement) {
    // A fault that recurs at every point and sea state is shown a few
    // times and counted.
    base::MessageFolding fold;
    status = accept(carriedOut);
  }
  std::string name = setting("RUN NAME", 8);
  if (!carriedOut) {
    std::string nm(8, ' ');
    int32_t xst = 0;
    respdata::FGDTXT("Run", nm, xst);
    name = nm;
  }
  const std::string shown = trimmedName(name);
  if (carriedOut) {
    base::MSGPUT(" ");
    messagePieces({"Run", shown, "completed."});
    base::MSGPUT(" ");
    base::MSGUSE(0);
  } else {
    messagePieces({"Run attempt", shown, "failed!!."});
    base::MSGPUT(" ");
    base::MSGUSE(2);
    if (status == 0) status = 1;
  }
}

}  // namespace run
