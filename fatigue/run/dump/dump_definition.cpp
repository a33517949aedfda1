// DEFINE FATIGUE-RESULTS-DUMP: which blocks the fatigue check writes to the
// dump file and the exceedance file, the number of exceedance levels, the
// base name of the files and whether they are replaced or appended to.

#include <algorithm>
#include <vector>

#include "fatigue/run/dump/dump.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "base/util/util.h"
#include "respdata/access/rowio.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"

namespace run {

namespace {

// The toggles and the flag each sets.
struct Toggle {
  const char* key;
  int32_t flag;
};
constexpr Toggle kToggles[] = {{"DefWblPar", 0}, {"DefHSTF", 2},   {"DefMRS", 3},     {"DefDamSea", 4},
                               {"DefDamHot", 5}, {"DefDamDir", 6}, {"DefHSR", 7},     {"DefDamD", 8},
                               {"DefDamH", 9},   {"DefSRD", 10},   {"DefTimDam", 13}, {"DefTimStr", 14}};

std::string text(std::string_view key, std::size_t width) {
  std::string v(width, ' ');
  tabledb::DAGETC(key, v);
  return v;
}

void lumbraError(int32_t st, int32_t& status) {
  base::MSGPUT("KDDUMP Error from Lumbra  STATUS: $$$$$$$$");
  base::MSGFIN(st);
  base::MSGUSE(2);
  status = 1;
}

void putList(std::string_view key, const std::vector<std::string>& names) {
  int32_t stored = 0, st = 0;
  ui::XSPTVC(key, names, static_cast<int32_t>(names.size()), stored, st);
}

void fill() {
  const std::string check = trimmedName(text("FATIGUE CHECK", 16));
  std::vector<std::string> set, cleared;
  if (check == "STOCHASTIC") set = {"StocFatigue"}, cleared = {"DetFatigue", "TimFatigue"};
  else if (check == "WAVE DETERMINISTIC" || check == "SBM_DETERMINISTIC")
    set = {"DetFatigue"}, cleared = {"StocFatigue", "TimFatigue"};
  else if (check == "TIME HISTORY") set = {"TimFatigue"}, cleared = {"StocFatigue", "DetFatigue"};
  else cleared = {"StocFatigue", "DetFatigue", "TimFatigue"};
  if (!set.empty()) {
    putList("SetAppFlag", set);
    putList("SetAppState", set);
  }
  putList("ClrAppFlag", cleared);
  putList("ClrAppState", cleared);
  int32_t st = 0;
  if (check == "STOCHASTIC") {
    std::string pro(8, ' '), ran(8, ' ');
    ui::XSGALT("DefProExc", pro, st);
    ui::XSGALT("DefStrRan", ran, st);
    int32_t n = 0;
    tabledb::DAGEIC("EXCEEDENCE LEVELS", n);
    ui::XSPINT("DefExcLev", n - 1, st);
    ui::XSPINT("DefStrLev", n - 1, st);
    const bool proOn = trimmedName(pro) == "On", ranOn = trimmedName(ran) == "On";
    ui::XSPALT("DefProExc", proOn ? "On" : "Off", st);
    ui::XSPALT("DefStrRan", ranOn ? "On" : "Off", st);
    // At the line-mode prompt the values follow one another in a fixed
    // order: a toggle offered only after an earlier definition would make a
    // command file read one value more in one session than in another, so
    // the Weibull toggle is offered in the dialog only.
    const bool lineMode = ui::interface_mode() == ui::InterfaceMode::Line;
    putList((proOn || ranOn) && !lineMode ? "SetAppFlag" : "ClrAppFlag", {"DefDmpWbl"});
  }
  const std::string name = text("DMP FIL NAME", 72);
  const std::size_t len = trimmedName(name).empty() ? 0 : name.find_last_not_of(' ') + 1;
  ui::XSPTXT("DefDumpNam", len >= 3 ? name.substr(0, len - 3) : std::string(), st);
  ui::XSPALT("DefDmpFil", dumpDefinition().fileNew ? "New" : "Old", st);
}

void accept(int32_t& status) {
  DumpDefinition& d = dumpDefinition();
  std::string base(72, ' ');
  int32_t st = 0;
  ui::XSGTXT("DefDumpNam", base, st);
  if (st < 0) return lumbraError(st, status);
  const std::size_t len = base.find_last_not_of(' ');
  const std::string b = len == std::string::npos ? std::string() : base.substr(0, len + 1);
  const std::string dmpExt = text("DMP FIL EXT", 72), pexExt = text("PEX FIL EXT", 72);
  // A name that does not fit is refused before anything is stored, never cut.
  const std::size_t ext = std::max(trimmedName(dmpExt).size(), trimmedName(pexExt).size());
  if (b.size() + 3 + 1 + ext > 72 || ext > 10) {
    base::MSGPUT("The dump file name");
    base::MSGATX(1, b + "Dmp");
    base::MSGATX(1, ext > 10 ? "has an extension of more than 10 characters;" : "with its extension is longer than 72 characters;");
    base::MSGATX(1, "the definition is not changed.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  tabledb::DACHTC("DMP FIL PRFX", " ");
  tabledb::DACHTC("PEX FIL PRFX", " ");
  tabledb::DACHTC("DMP FIL NAME", b + "Dmp");
  tabledb::DACHTC("PEX FIL NAME", b + "Pex");
  tabledb::DACHTC("DMP FIL EXT", dmpExt);
  tabledb::DACHTC("PEX FIL EXT", pexExt);
  // The full names (a prefix is blank now, so they fit).
  std::string full;
  if (dumpFileName(false, full)) d.dumpFileName = respdata::fit(full, 72);
  if (dumpFileName(true, full)) d.exceedanceFileName = respdata::fit(full, 72);
  std::string fileStatus(8, ' ');
  ui::XSGALT("DefDmpFil", fileStatus, st);
  if (st < 0) return lumbraError(st, status);
  d.fileNew = trimmedName(fileStatus) == "New";

  setDumpFlag(1, false);
  setDumpFlag(11, false);
  std::string pro(8, ' '), ran(8, ' ');
  ui::XSGALT("DefProExc", pro, st);
  if (st < 0) return lumbraError(st, status);
  ui::XSGALT("DefStrRan", ran, st);
  if (st < 0) return lumbraError(st, status);
  const bool proOn = trimmedName(pro) == "On", ranOn = trimmedName(ran) == "On";
  int32_t e = 0, s = 0;
  if (proOn) {
    setDumpFlag(1, true);
    ui::XSGINT("DefExcLev", e, st);
    if (st < 0) return lumbraError(st, status);
  }
  if (ranOn) {
    setDumpFlag(11, true);
    ui::XSGINT("DefStrLev", s, st);
    if (st < 0) return lumbraError(st, status);
  }
  if (proOn || ranOn) tabledb::DACHIC("EXCEEDENCE LEVELS", std::max(e, s) + 1);
  for (const Toggle& t : kToggles) {
    int32_t on = 0;
    ui::XSGLOG(t.key, on, st);
    if (st < 0) return lumbraError(st, status);
    setDumpFlag(t.flag, on != 0);
  }
  if (!proOn && !ranOn) setDumpFlag(0, false);
  bool any = dumpFlag(0);
  for (int32_t f = 2; f <= 11; ++f) any = any || dumpFlag(f);
  setDumpFlag(12, any);
  // Either file asked for makes the dump requested: the exceedance file
  // alone (flag 1) is written by the check as well.
  if (any || dumpFlag(1)) d.requested = true;
}

}  // namespace

const ui::LuCbkTable& KDDUMP_table() {
  static const ui::LuCbkTable t{
      "KDDUMP",
      {{"Def+Dmp+Upd", {"DefProExc", "DefStrRan", "DefExcLev", "DefStrLev", "DefDumpNam", "DefDmpFil"}},
       {"Def+Dmp+Acc",
        {"DefDumpNam", "DefDmpFil", "DefProExc", "DefStrRan", "DefExcLev", "DefStrLev", "DefWblPar", "DefHSTF",
         "DefMRS", "DefDamSea", "DefDamHot", "DefDamDir", "DefHSR", "DefDamD", "DefDamH", "DefSRD", "DefTimDam",
         "DefTimStr"}}}};
  return t;
}

void KDDUMP(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trimmedName(action);
  const int32_t row = ui::LuCbkTableIndex(KDDUMP_table(), act);
  if (row < 0) {
    base::MSGPUT("Callback to KDDUMP is illegal. Action code:");
    base::MSGPUT(act);
    base::MSGUSE(3);
    status = 1;
    return;
  }
  KeepDirectory keep;
  if (!modelDirectoryOpen(KvnWarningForm::Paragraph, status)) return;
  {
    KeepDirectory inner;
    enterDirectory(2);
    int32_t st = 0;
    respdata::FCNSUP(st);
    if (st != 0) {
      status = st;
      return;
    }
  }
  if (row == 0) fill();
  else accept(status);
}

}  // namespace run
