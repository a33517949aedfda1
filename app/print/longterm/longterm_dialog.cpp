// PRINT LONG-TERM-RESPONSE: the dialog, its update stages, the accept
// step that checks every choice and opens the file, and the lists of the
// dialog.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "app/print/common/common.h"
#include "app/print/longterm/longterm.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/state/state.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "platform/sys/alloc.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace print {

LtrPrintOptions& ltrPrintOptions() {
  static LtrPrintOptions o;
  return o;
}

LongTermStore& longTermStore() {
  static LongTermStore s;
  return s;
}

namespace {

// The item keys of the choices, by kind, mode and suffix.
const char* const kKinds[] = {"Ele", "Hot"};
const char* const kModes[] = {"Prb", "Rtn"};

std::vector<std::string> choiceKeys(std::string_view item) {
  std::vector<std::string> keys;
  for (const char* m : kModes) {
    keys.push_back(std::string("PriLtrEle") + m + std::string(item) + "Ele");
    keys.push_back(std::string("PriLtrEle") + m + std::string(item) + "Pnt");
    keys.push_back(std::string("PriLtrHot") + m + std::string(item));
  }
  return keys;
}

std::vector<std::string> acceptReads() {
  std::vector<std::string> r = {"PriLtrFilNam", "PriLtrFilApp", "PriLtrRunNam", "PriLtr",
                                "PriLtrEleRes", "PriLtrEleInpEle", "PriLtrEleInpPnt", "PriLtrHotInp"};
  for (const char* i : {"Wav", "StrCmp", "Par"})
    for (const std::string& k : choiceKeys(i)) r.push_back(k);
  return r;
}

}  // namespace

const ui::LuCbkTable& KDDLTR_table() {
  static const ui::LuCbkTable t{
      "KDDLTR",
      {{"Pri+Ltr+Upd", {"PriLtrRunNam", "PriLtrEleRes", "PriLtrEleInpEle", "PriLtrEleInpPnt", "PriLtrHotInp"}},
       {"Pri+Ltr+Lst+Upd", {"PriLtrRunNam", "PriLtrEleRes", "PriLtrEleInpEle", "PriLtrEleInpPnt", "PriLtrHotInp"}},
       {"Pri+Ltr+Ele+Upd", {"PriLtrRunNam", "PriLtrEleRes", "PriLtrEleInpEle", "PriLtrEleInpPnt"}},
       {"Pri+Ltr+Hot+Upd", {"PriLtrRunNam", "PriLtrHotInp"}},
       {"Pri+Ltr+Acc", acceptReads()},
       {"WavDirRunSRD+Fil"},
       {"LngTrmStrPrtRun+Fil"},
       {"LtrPrbPrtPar+Fil"},
       {"LtrRtnPrtPar+Fil"}}};
  return t;
}

namespace {

// The ten parameters with their column headings and the names the lists
// offer.
struct Parameter {
  const char* name;
  const char* heading;
  const char* shown;
};
const Parameter kParameters[10] = {
    {"MAX STRESS", "MaxStress", "Max Stress"},          {"MIN STRESS", "MinStress", "Min Stress"},
    {"STRESS AMPLITUDE", "StrAmplitude", "Stress Amplitude"}, {"STADYN FACTOR", "StaDynFactor", "StaDyn Factor"},
    {"RETURN PERIOD", "ReturnPeriod", "Return Period"}, {"PROBABILITY LEVEL", "ProbLevel", "Probability Level"},
    {"EXCEEDANCE", "Exceedance", "Exceedance"},         {"WEIBULL SCALE", "WeibullScale", "Weibull Scale"},
    {"WEIBULL SHAPE", "WeibullShape", "Weibull Shape"}, {"STATIC STRESS", "StaticStress", "Static Stress"},
};
// The switch of each parameter, in the order of kParameters.
const int kParameterSwitch[10] = {8, 9, 17, 19, 10, 11, 12, 13, 14, 18};

std::string upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}
// Lower case with the first letter upper case ("SEQ" -> "Seq").
std::string componentCase(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string textSetting(std::string_view key, std::size_t width) {
  std::string v(width, ' ');
  tabledb::DAGETC(key, v);
  return v;
}

void flags(std::string_view key, std::initializer_list<const char*> names) {
  std::vector<std::string> v;
  for (const char* n : names) v.push_back(padded(n, 12));
  int32_t stored = 0, st = 0;
  ui::XSPTVC(key, v, static_cast<int32_t>(v.size()), stored, st);
}

void lumbraError(int32_t st) {
  base::MSGPUT("KDDLTR Error from Lumbra  STATUS: $$$$$$$$");
  base::MSGFIN(st);
  base::MSGUSE(2);
}

bool probabilityOn() {
  const selection::LongTermDefinition& d = selection::longTermDefinition();
  return d.levels_defined && !d.probability_exponents.empty();
}
bool returnPeriodsOn() {
  const selection::LongTermDefinition& d = selection::longTermDefinition();
  return d.levels_defined && !d.return_periods.empty();
}

void turnOnMessage(std::string_view first) {
  // The command names whole, each in one piece.
  compose({first, "Turn on property and enter probabilities or", "return periods by commands",
          "DEFINE LONG-TERM-PROBABILITY and DEFINE LONG-TERM-RETURN-PERIODS"});
  base::MSGUSE(1);
}

// Flags "PriLtrPrb" and "PriLtrRtn" from the long-term definition.
void levelFlags() {
  const selection::LongTermDefinition& d = selection::longTermDefinition();
  if (!d.levels_defined) {
    flags("ClrAppFlag", {"PriLtrPrb", "PriLtrRtn"});
    turnOnMessage("Print Long Term Response: Property turned off.");
    return;
  }
  bool prbMissing = true, rtnMissing = true;
  if (d.probability_exponents.empty()) {
    flags("ClrAppFlag", {"PriLtrPrb"});
  } else {
    flags("SetAppFlag", {"PriLtrPrb"});
    prbMissing = std::none_of(d.probability_exponents.begin(), d.probability_exponents.end(),
                              [](int32_t e) { return e > 0; });
  }
  if (d.return_periods.empty()) {
    flags("ClrAppFlag", {"PriLtrRtn"});
  } else {
    flags("SetAppFlag", {"PriLtrRtn"});
    rtnMissing = std::none_of(d.return_periods.begin(), d.return_periods.end(), [](float y) { return y > 0; });
  }
  if (prbMissing && rtnMissing) turnOnMessage("Print Long Term Response: Property turned off.");
}

// A list of N names of WIDTH blanks, allocated at SITE; false, after the
// message of the routine SITE, when it cannot be.
bool nameList(std::vector<std::string>& v, std::size_t n, std::size_t width, std::string_view site) {
  if (!platform::sys::try_resize(v, n, site)) {
    base::MSGPUT("/" + std::string(site) + "/ ERROR IN MEMORY ALLOCATION");
    base::MSGPUT(" ");
    base::MSGUSE(2);
    return false;
  }
  for (std::string& t : v) t.assign(width, ' ');
  return true;
}

// The run of the dialog: the last name of "PriLtrRunNam", else the one
// used last; blank takes the last run record. Record -1 when none exists,
// 0 for a name that is not found, -6 when the list of names cannot be
// allocated (reported).
int32_t dialogRun(std::string& name) {
  LtrPrintOptions& o = ltrPrintOptions();
  std::vector<std::string> v;
  if (!nameList(v, runRecords().size() + 1, 8, "KDDLTR")) return -6;
  int32_t n = 0, st = 0;
  ui::XSGTVC("PriLtrRunNam", v, static_cast<int32_t>(v.size()), n, st);
  name = (st == 0 && n > 0) ? run::rightJustified(padded(v[static_cast<std::size_t>(n - 1)], 8)) : o.lastRun;
  int32_t rec = 0;
  if (trimmed(name).empty()) {
    const std::vector<int32_t> all = runRecords();
    if (all.empty()) return -1;
    rec = all.back();
    name = runAt(rec).name;
  } else {
    rec = std::max(run::findRun(name), 0);
  }
  o.lastRun = name;
  return rec;
}

void putFileName(int32_t& status) {
  std::string name = trimmed(textSetting("LTR FIL NAME", 72));
  if (name.empty()) name = "Keldar";
  int32_t st = 0;
  ui::XSPTXT("PriLtrFilNam", name, st);
  if (st != 0) {
    compose({"No file name entered  or", "erroneous name."});
    base::MSGUSE(2);
    ui::AINTRY(1);
    lumbraError(st);
    status = 1;
  }
}

// Kind of the run: flags "HotRun"/"EleRun" and "PriLtr".
bool kindOfRun(int32_t rec) {
  const bool hot = trimmed(runAt(rec).points) == "HOTSPOTS";
  int32_t st = 0;
  flags("SetAppFlag", {hot ? "HotRun" : "EleRun"});
  flags("ClrAppFlag", {hot ? "EleRun" : "HotRun"});
  ui::XSPALT("PriLtr", hot ? "Hotspot" : "Element", st);
  return hot;
}

std::string alternative(std::string_view key, int32_t& st) {
  std::string v(36, ' ');
  st = 0;
  ui::XSGALT(key, v, st);
  return trimmed(v);
}

// The input case of ITEM by the modes of the long-term definition.
void inputCase(const std::string& item, bool element) {
  const bool p = probabilityOn(), r = returnPeriodsOn();
  int32_t st = 0;
  const std::string v = alternative(item, st);
  std::string put;
  if (element && v == "Probability Levels") put = (!p && r) ? "Return Periods" : v;
  else if (element && v == "Return Periods") put = (!r && p) ? "Probability Levels" : v;
  else put = p ? "Probability Levels" : r ? "Return Periods" : "Probability Levels";
  ui::XSPALT(item, put, st);
}

std::string elementItem() {
  int32_t st = 0;
  const std::string res = alternative("PriLtrEleRes", st);
  if (res == "Element Fatigue Point Results") return "PriLtrEleInpPnt";
  if (res != "Element Results") ui::XSPALT("PriLtrEleRes", "Element Results", st);
  return "PriLtrEleInpEle";
}

// An update stage: the run, the file name and status, the kind of the run
// and the input case. The command's stage sets the input case of the run's
// own kind; a twin's stage (ONLY: hotspots or not) only when the run is of
// the twin's kind. The blank setting gives the default file name in both
// stages, so that the dialog never shows an empty name.
void updateStage(std::optional<bool> only, int32_t& status) {
  if (runList("SEx").empty()) return;
  std::string name;
  const int32_t rec = dialogRun(name);
  if (rec < 0) {
    status = rec == -6 ? -6 : 1;
    return;
  }
  putFileName(status);
  if (status != 0) return;
  int32_t st = 0;
  ui::XSPALT("PriLtrFilApp", ltrPrintOptions().on(16) ? "Old" : "New", st);
  if (rec == 0) return;
  const bool hot = kindOfRun(rec);
  if (only && *only != hot) return;
  if (hot) inputCase("PriLtrHotInp", false);
  else inputCase(elementItem(), true);
}

// The common entry of the twins: the empty-table checks.
bool commonEntry(bool hotspots, int32_t& status) {
  if (!modelReady(status)) return false;
  run::KeepDirectory keep;
  run::enterDirectory(2);
  const std::string runName = trimmed(textSetting("RUN NAME", 8));
  auto count = [](std::string_view table) {
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0, n = 0;
    tabledb::DSNMID(std::string(table) + ".NAM", tab, fld, jdyn, st);
    if (st != 0 || tab <= 0) {
      tabledb::DSNMID(std::string(table) + ".NME", tab, fld, jdyn, st);
      if (st != 0 || tab <= 0) return 0;
    }
    tabledb::DSNREC(tab, n);
    return n;
  };
  // The usage rows of the directory that holds those of the run.
  auto useCount = [&runName] {
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
    tabledb::DSNMID("USE.INT", tab, fld, jdyn, st);
    if (st != 0 || tab <= 0) return 0;
    return respdata::record_count(run::usageTable(run::findRun(runName), tab));
  };
  if (count("RUN") == 0) {
    compose({"Print of long term responses:", "Run name list is empty"});
    base::MSGUSE(2);
    status = -1;
    return false;
  }
  const int32_t points = hotspots ? count("HOT") : count("MEM");
  const int32_t uses = useCount();
  if (!hotspots && points == 0) {
    compose({"Print of long term responses for run", runName, ": No elements found"});
    base::MSGUSE(2);
    status = -1;
    return false;
  }
  if (uses == 0) {
    compose({"Print of long term responses for run", runName, ": No results found"});
    base::MSGUSE(2);
    status = -1;
    return false;
  }
  if (hotspots && points == 0) {
    compose({"Print of long term responses for run", runName, ": No hotspots found"});
    base::MSGUSE(2);
    status = -1;
    return false;
  }
  return true;
}

// Reads a text vector of at most MAXN names of WIDTH; empty on failure.
// With SITE its room is allocated there: ST -6 when it cannot be (reported).
std::vector<std::string> textVector(std::string_view key, int32_t maxn, std::size_t width, int32_t& st,
                                    std::string_view site = {}) {
  std::vector<std::string> v;
  st = 0;
  const std::size_t room = static_cast<std::size_t>(std::max(maxn, 1));
  if (!site.empty() && !nameList(v, room, width, site)) {
    st = -6;
    return {};
  }
  if (site.empty()) v.assign(room, std::string(width, ' '));
  int32_t n = 0;
  ui::XSGTVC(key, v, maxn, n, st);
  if (st != 0 || n <= 0) return {};
  v.resize(static_cast<std::size_t>(std::min(n, maxn)));
  for (std::string& s : v) s = trimmed(s);
  return v;
}

// Opens the print file, new or appended.
void openFile(const std::string& name, const std::string& ext, int32_t& status) {
  LtrPrintOptions& o = ltrPrintOptions();
  const bool append = o.on(16);
  int32_t ios = 0;
  if (o.firstPrint) {
    o.firstPrint = false;
    if (!append) base::CLSUNI(kLongTermUnit, ios);
  } else if (!append) {
    base::CLSUNI(kLongTermUnit, ios);
  }
  if (ios != 0) {
    status = ios;
    return;
  }
  o.lastFile = o.fileName;
  ios = 0;
  base::OPNSEQ(kLongTermUnit, "", name, "." + ext, append ? "APPEND" : "NEW", "FORMATTED", ios);
  if (ios != 0) {
    ios = 0;
    base::OPNSEQ(kLongTermUnit, "", name, "." + ext, "UNKNOWN", "FORMATTED", ios);
  }
  if (ios != 0) {
    compose({"Error return from OPENSQ when opening", "file", o.fileName});
    base::MSGPUT("IOSTAT =");
    base::MSGAIN(1, ios);
    base::MSGUSE(2);
    status = ios;
  }
}

void accept(bool hotspots, int32_t& status) {
  LtrPrintOptions& o = ltrPrintOptions();
  o.set(1, false);
  std::string name(72, ' ');
  int32_t st = 0;
  ui::XSGTXT("PriLtrFilNam", name, st);
  if (st != 0 || trimmed(name).empty()) {
    compose({"Print long term response:", "No file name selected  or erroneous name."});
    base::MSGUSE(2);
    ui::AINTRY(1);
    lumbraError(st);
    status = 1;
    return;
  }
  name = trimmed(name);
  const std::string ext = trimmed(textSetting("LTR FIL EXT", 11));
  // A name that would not fit the 72 characters of the full file name is
  // refused rather than cut.
  if (name.size() + 1 + ext.size() > 72) {
    compose({"Print long term response:", "File name", name, "is too long."});
    base::MSGUSE(2);
    status = 1;
    return;
  }
  tabledb::DACHTC("LTR FIL PRFX", " ");
  tabledb::DACHTC("LTR FIL NAME", name);
  tabledb::DACHTC("LTR FIL EXT", ext);
  base::FILNAM("", name, "." + ext, o.fileName);
  o.fileName = trimmed(o.fileName);
  o.set(16, alternative("PriLtrFilApp", st) != "New");
  // Runs of the twin's kind that saved their results.
  const std::vector<std::string> saved = runList(hotspots ? "SHo" : "SEl");
  if (saved.empty()) {
    compose({"Print long term response:", "Run name list is empty."});
    base::MSGUSE(2);
    status = 1;
    return;
  }
  const std::vector<std::string> runs =
      textVector("PriLtrRunNam", static_cast<int32_t>(runRecords().size()), 8, st, hotspots ? "KDDLH" : "KDDLE");
  if (st == -6) {
    status = -6;
    return;
  }
  if (st != 0 || runs.empty()) {
    compose({"Print long term response:", "No run name selected or erroneous name."});
    base::MSGUSE(2);
    ui::AINTRY(1);
    status = st != 0 ? st : 1;
    return;
  }
  const std::vector<std::string> withResults = runList("SEx");
  o.runs.clear();
  for (const std::string& r : runs) {
    const std::string rn = run::rightJustified(padded(r, 8));
    const RunFields f = runByName(rn);
    if (f.record <= 0) {
      base::MSGPUT(" ");
      base::MSGUSE(0);
      compose({"The Run name", trimmed(rn), "you have given does not exist.", "Please try again. If in doubt use",
              "command: PRINT RUN or PRINT RUN-", "OVERVIEW to see all existing runs."});
      base::MSGPUT(" ");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    // Each twin prints the runs of its own kind.
    if (hotspots != (trimmed(f.check) == "HOTSPOT")) {
      base::MSGPUT(" ");
      base::MSGUSE(0);
      base::MSGPUT("Print long term response:");
      if (hotspots)
        compose({"Run", trimmed(rn), "is an Element fatigue check run.", "Choose Element results to print it."});
      else
        compose({"Run", trimmed(rn), "is a Hotspot fatigue check run.", "Choose Hotspot results to print it."});
      base::MSGUSE(1);
      status = 1;
      return;
    }
    // Results are printed only from runs that saved them.
    if (std::none_of(withResults.begin(), withResults.end(),
                     [&](const std::string& s) { return trimmed(s) == trimmed(rn); })) {
      compose({"Print long term response:", "Run", trimmed(rn), "has not saved its results.",
              "Results can not be printed."});
      base::MSGUSE(1);
      status = 1;
      return;
    }
    o.runLabel = padded(trimmed(rn), 13) + o.runLabel.substr(13);
    o.runs.push_back(rn);
  }
  o.sw.fill(false);
  o.set(16, alternative("PriLtrFilApp", st) != "New");
  // The kind is that of the twin: hotspot results from the hotspot panel.
  o.kind = hotspots ? "Hot" : "Ele";
  o.set(hotspots ? 3 : 2, true);
  o.suffix = "";
  if (!hotspots) {
    const std::string res = alternative("PriLtrEleRes", st);
    if (res == "Element Fatigue Point Results") {
      o.set(5, true);
      o.suffix = "Pnt";
    } else {
      o.set(4, true);
      o.suffix = "Ele";
    }
  }
  const std::string inp = alternative("PriLtr" + o.kind + "Inp" + o.suffix, st);
  if (inp == "Return Periods") {
    o.set(7, true);
    o.mode = "Rtn";
  } else {
    o.set(6, true);
    o.mode = "Prb";
  }
  const std::string base = "PriLtr" + o.kind + o.mode;
  // Components.
  const std::vector<std::string> comps = textVector(base + "StrCmp" + o.suffix, 10, 3, st);
  if (st != 0 || comps.empty()) {
    compose({"Print long term response: Erroneous or no", "stress component selected"});
    base::MSGUSE(2);
    status = 1;
    return;
  }
  o.components.clear();
  bool illegal = false;
  for (const std::string& c : comps) {
    const std::string n = componentCase(c.substr(0, 3));
    o.components.push_back(n);
    if (selection::long_term_code(n) == 0) {
      compose({"Print long term response: Stress ", "component ", n, "is illegal. Check input and", "try again."});
      base::MSGUSE(2);
      illegal = true;
    }
  }
  if (illegal) {
    status = 1;
    return;
  }
  // The run environment of the last chosen run gives the directions.
  run::currentRun().name = o.runs.back();
  int32_t est = 0;
  run::KDGENV("GET", false, est);
  const run::RunEnvironment& e = run::runEnvironment();
  std::vector<float> angles;
  for (int32_t d = 1; d <= e.ndir; ++d)
    if (e.directionProbability(d) > 0.0f) angles.push_back(e.angle[static_cast<std::size_t>(d - 1)] * 57.295776f);
  // Directions.
  const std::vector<std::string> dirs =
      textVector(base + "Wav" + o.suffix, static_cast<int32_t>(angles.size()) + 1, 8, st);
  o.directionNames.clear();
  bool all = true;
  std::string dirText = "All";
  if (st != 0 || dirs.empty()) {
    base::MSGPUT("Print long term response: ALL wave");
    base::MSGATX(1, "directions assumed");
    base::MSGUSE(0);
    o.directionNames.push_back("ALL");
  } else {
    for (const std::string& d0 : dirs) {
      const std::string d = upper(d0);
      o.directionNames.push_back(d);
      if (d == "ALL") {
        all = true;
        continue;
      }
      int32_t ierr = 0;
      const float v = base::TXTORE(d, ierr);
      bool found = false;
      if (ierr == 0)
        for (std::size_t k = 0; k < angles.size(); ++k)
          if (std::fabs(angles[k] - v) < 0.01f) {
            all = false;
            o.directionSlot = static_cast<int32_t>(k) + 1;
            dirText = d;
            found = true;
            break;
          }
      // A name that matches no direction with probability is taken as all
      // directions.
      if (!found) all = true;
    }
  }
  if (all) {
    o.directionCount = 1;
    o.directionSlot = static_cast<int32_t>(angles.size()) + 1;
    dirText = "All";
    o.set(15, true);
  } else {
    o.directionCount = o.directionSlot + 1;
  }
  o.runLabel = o.runLabel.substr(0, 13) + padded(dirText, 8);
  // Parameters.
  const std::vector<std::string> pars = textVector(base + "Par" + o.suffix, 10, 20, st);
  if (st != 0 || pars.empty()) {
    compose({"Print long term response: No parameters", "selected"});
    base::MSGUSE(2);
    status = 1;
    return;
  }
  o.parameters.clear();
  o.headings.clear();
  illegal = false;
  for (const std::string& p0 : pars) {
    const std::string p = upper(p0);
    const Parameter* hit = nullptr;
    for (const Parameter& q : kParameters)
      if (p == q.name) hit = &q;
    if (hit == nullptr) {
      base::MSGPUT("Print long term response: Parameter '");
      base::MSGATX(0, p + "' is illegal. Check input and");
      base::MSGATX(1, "try again.");
      base::MSGUSE(2);
      illegal = true;
      continue;
    }
    o.parameters.push_back(padded(p, 20));
    o.headings.push_back(hit->heading);
    o.set(kParameterSwitch[hit - kParameters], true);
  }
  if (illegal) {
    status = 1;
    return;
  }
  o.set(1, true);
  openFile(name, ext, status);
  if (status != 0) return;
  printLongTermRuns(hotspots, status);
}

void twin(bool hotspots, std::string_view action, int32_t& status) {
  if (!commonEntry(hotspots, status)) return;
  const std::string act(action);
  if (act == "Pri+Ltr+Upd" || act == "Pri+Ltr+Lst+Upd" || act == "Pri+Ltr+Ele+Upd" || act == "Pri+Ltr+Hot+Upd") {
    updateStage(hotspots, status);
  } else if (act.find("+Upd") != std::string::npos) {
  } else if (act.find("+Acc") != std::string::npos) {
    accept(hotspots, status);
  } else {
    base::MSGPUT("Callback to KDLTR is illegal. Action code:");
    base::MSGPUT(act);
    base::MSGUSE(3);
    status = 1;
  }
}

// The lists of the dialog.
void fillList(const std::string& act, int32_t& status) {
  std::vector<std::string> v;
  const run::RunEnvironment& e = run::runEnvironment();
  if (act == "WavDirRunSRD+Fil") {
    for (int32_t d = 1; d <= e.ndir; ++d)
      if (e.directionProbability(d) > 0.0f) {
        std::string t(8, ' ');
        int32_t n = 0;
        base::TXREAL(e.angle[static_cast<std::size_t>(d - 1)] * 57.295776f, "L", "P", 0, t, 8, n);
        v.push_back(t);
      }
    v.push_back("ALL");
  } else if (act == "LngTrmStrPrtRun+Fil") {
    // The components kept by the runs the dialog offers: the lists are
    // filled before a run is chosen, and the print refuses a component
    // that the chosen run did not compute.
    std::vector<int32_t> codes;
    for (const std::string& r : runList("SEr"))
      for (const int32_t c : runLongTermCodes(run::findRun(run::rightJustified(padded(trimmed(r), 8)))))
        if (std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
    for (const int32_t c : codes) v.push_back(selection::kLongTermNames[static_cast<std::size_t>(c - 1)]);
  } else {
    const bool staticShown = selection::fatigueParameters().static_included;
    for (const Parameter& p : kParameters)
      if (std::string_view(p.name) != "STATIC STRESS" || staticShown) v.push_back(p.shown);
  }
  const std::string list = act.substr(0, act.size() - 4);
  int32_t stored = 0;
  ui::XSPTVC(list, v, static_cast<int32_t>(v.size()), stored, status);
}

}  // namespace

void KDDLH(std::string_view action, int32_t& status) { twin(true, action, status); }
void KDDLE(std::string_view action, int32_t& status) { twin(false, action, status); }

void KDDLTR(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trimmed(action);
  if (act.size() > 4 && act.compare(act.size() - 4, 4, "+Fil") == 0) return fillList(act, status);
  if (!modelReady(status)) return;
  levelFlags();
  // The hotspot twin takes its own actions, and the accept of the dialog
  // when its results are "Hotspot".
  int32_t kst = 0;
  const bool hot = act.find("Pri+Ltr+Hot") != std::string::npos ||
                   (act == "Pri+Ltr+Acc" && alternative("PriLtr", kst) == "Hotspot");
  if (act.find("+Upd") != std::string::npos) {
    // Without a run that saved its results there is nothing to show.
    if (runList("SEx").empty()) return;
    updateStage(std::nullopt, status);
    if (status != 0) return;
  }
  if (hot) KDDLH(act, status);
  else KDDLE(act, status);
  ltrPrintOptions().set(1, false);
}

}  // namespace print
