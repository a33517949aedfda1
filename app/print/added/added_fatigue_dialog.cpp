// PRINT ADD-RUN-FATIGUES: the runs, factors and print options of the added
// fatigue of several executed runs.

#include <algorithm>

#include "app/print/added/added.h"
#include "app/print/common/common.h"
#include "app/print/vtf/vtf.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "platform/sys/alloc.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace print {

// Serves the added-fatigue dialog: KDPRAD takes one action text per call and turns the chosen
// fatigue type into a branch, "Ele" or "Hot", from which most exchange keys are built as "PriAdd"
// plus branch plus item. The run step reads the run names and writes back equal factors and the
// mean design life. The accept step reads names and factors again from the exchange, so edits made
// in between count, and keeps the runs that pass its checks in the static request. A VTF print
// then leaves by way of the shared VTF options, while a table print goes on to format, priority
// and range.
const ui::LuCbkTable& KDPRAD_table() {
  // The keys that accept(), vtfOptions() and partDamageDirection() read stand under the accept
  // action, so a key newly read there belongs in this list too.
  static const ui::LuCbkTable t{
      "KDPRAD",
      {{"Pri+Add+Upd"},
       {"Pri+Add+Run+Upd", {"PriAddFatTyp", "PriAddEleRunNam", "PriAddHotRunNam"}},
       {"Pri+Add+Acc",
        {"PriAddFatTyp", "PriAddEleRunNam", "PriAddHotRunNam", "PriAddEleFac", "PriAddHotFac", "PriAddEleSel",
         "PriAddEleFormat", "PriAddHotFormat", "PriAddElePrior", "PriAddHotPrior", "PriAddEleRange",
         "PriAddHotRange", "PriAddEleAbove", "PriAddEleBelow", "PriAddEleMinimum", "PriAddEleMaximum",
         "PriAddHotAbove", "PriAddHotBelow", "PriAddHotMinimum", "PriAddHotMaximum", "PriAddHotSortUF",
         "PriAddVtfNam", "PriAddVtfRes", "PriAddVtfResEle", "PriAddVtfResPnt", "PriAddVtfAccDam",
         "PriAddVtfPartDam", "PriAddVtfWavDir", "PriAddVtfPartWav"}}}};
  return t;
}

AddedFatigueRequest& addedFatigueRequest() {
  // Built at the first call and shared by every caller. A field that an accept does not write
  // keeps the value of an earlier one.
  static AddedFatigueRequest r;
  return r;
}

namespace {

// Limits both the names and the factors fetched from the exchange, so the two lists can be
// compared entry by entry.
constexpr int32_t kMaxRuns = 100;
// Used where all three states are set or cleared together; the branches name their own pair
// directly.
const char* const kStates[3] = {"PrintAddRes", "PrintAddEle", "PrintAddHot"};

// Each name is padded to 18 characters before it is stored under the key. The exchange status is
// dropped, so a failure here does not reach the callback's status.
void states(std::string_view key, std::initializer_list<const char*> names) {
  std::vector<std::string> v;
  for (const char* n : names) v.push_back(padded(n, 18));
  int32_t stored = 0, st = 0;
  ui::XSPTVC(key, v, static_cast<int32_t>(v.size()), stored, st);
}

// "KDPRIU Error from Lumbra  STATUS:" with the exchange status; status 1.
void exchangeError(int32_t xst, int32_t& status) {
  base::MSGPUT("KDPRIU Error from Lumbra  STATUS:");
  base::MSGAIN(1, xst);
  base::MSGUSE(2);
  status = 1;
}

std::string alternative(std::string_view key, int32_t& xst) {
  // The buffer starts blank and the status at zero, so the answer and xst belong to this read
  // alone. The text is trimmed because callers compare it with plain literals.
  std::string v(35, ' ');
  xst = 0;
  ui::XSGALT(key, v, xst);
  return trimmed(v);
}

// The names of the branch's run list, the first 8 characters of each entry.
std::vector<std::string> runNames(const std::string& branch) {
  // The result is empty both when the exchange reports an error and when the list has no entries;
  // callers treat the two alike. Names come back right-justified in 8 characters, the way run keys
  // are stored, so they can go straight to runByName().
  std::vector<std::string> texts(kMaxRuns, std::string(12, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("PriAdd" + branch + "RunNam", texts, kMaxRuns, n, st);
  if (st != 0 || n <= 0) return {};
  texts.resize(static_cast<std::size_t>(std::min(n, kMaxRuns)));
  std::vector<std::string> out;
  for (const std::string& t : texts) out.push_back(run::rightJustified(padded(t, 8)));
  return out;
}

// Fills in the dialog after the runs are entered. With no names it clears all three states and
// leaves the status at 0, since an empty list is not an error.
void proposeFactors(const std::string& branch, int32_t& status) {
  const std::vector<std::string> names = runNames(branch);
  if (names.empty()) {
    states("ClrAppState", {kStates[0], kStates[1], kStates[2]});
    return;
  }
  // For design lives 20, 30 and 100 the factor is 1/3 each and the mean is 150 / 3 = 50. A name
  // without a run record adds nothing to the sum but still counts in n.
  const float n = static_cast<float>(names.size());
  const float f = 1.0f / n;
  float sum = 0;
  for (const std::string& name : names) {
    const RunFields r = runByName(name);
    if (r.record > 0) sum += r.designLife;
  }
  const std::vector<float> factors(names.size(), f);
  int32_t xst = 0, stored = 0;
  // The factors are written only after the mean life went through, so xst holds the first failure
  // and the states below stay as they were.
  ui::XSPREA("PriAdd" + branch + "FatLif", sum / n, xst);
  if (xst == 0) ui::XSPRVC("PriAdd" + branch + "Fac", factors, static_cast<int32_t>(factors.size()), stored, xst);
  if (xst != 0) {
    status = xst;
    return;
  }
  // Only element runs can go to a VTF file, so only this branch proposes a file name, taken from
  // the usage factor setting. Each branch clears the other's item before it sets its own and the
  // common one.
  if (branch == "Ele") {
    std::string vtf(72, ' ');
    tabledb::DAGETC("VTF FIL NAME USAGE FACTOR", vtf);
    ui::XSPTXT("PriAddVtfNam", vtf, xst);
    states("ClrAppState", {"PrintAddHot"});
    states("SetAppState", {"PrintAddRes", "PrintAddEle"});
  } else {
    states("ClrAppState", {"PrintAddEle"});
    states("SetAppState", {"PrintAddRes", "PrintAddHot"});
  }
}

// The invalid direction of the part damages: the message, and the output
// with its selection switched off.
void invalidDirection(float chosen, int32_t found, run::VtfOptions& o) {
  base::MSGPUT(" ");
  base::MSGUSE(0);
  base::MSGPUT("Print added part damages to VTF");
  base::MSGATX(1, "file. Wave direction");
  base::MSGARE(1, chosen, "Pretty", 6);
  base::MSGATX(0, ":");
  // The code -1 means that no such direction exists; the other negative codes mean that it exists
  // but was not analysed. The message opened above gets its ending here.
  if (found == -1) {
    base::MSGPUT("Direction is not valid.");
  } else {
    base::MSGPUT("Wave direction has not been");
    base::MSGATX(1, "analysed in the run.");
  }
  base::MSGATX(1, "Print is cancelled.");
  base::MSGPUT(" ");
  base::MSGUSE(1);
  // The status is not touched: the print is cancelled, but the callback still ends with 0.
  o.switchOff();
  o.resultKind = 0;
  o.directionNumber = 0;
}

// The part damages of one wave direction of the current run state. The
// search runs over every direction of the run with its probability, so that
// a direction the run did not analyse is told from one that does not exist;
// the number kept is the direction's place among the analysed ones, as the
// VTF writer counts them.
void partDamageDirection(run::VtfOptions& o, int32_t& status) {
  o.perDirection = true;
  int32_t gst = 0;
  run::KDGENV("GET", false, gst);
  float chosen = 0;
  int32_t xst = 0;
  ui::XSGREA("PriAddVtfWavDir", chosen, xst);
  if (xst != 0) return exchangeError(xst, status);
  const run::RunEnvironment& e = run::runEnvironment();
  // A negative direction count is taken as 0, and the copies below never run past the end of the
  // stored arrays.
  const std::size_t n = static_cast<std::size_t>(std::max(e.ndir, 0));
  const std::vector<float> angles(e.angle.begin(), e.angle.begin() + static_cast<std::ptrdiff_t>(std::min(n, e.angle.size())));
  const std::vector<float> probabilities(e.probability.begin(),
                                         e.probability.begin() + static_cast<std::ptrdiff_t>(std::min(n, e.probability.size())));
  // A positive result is the direction's place counted from 1, hence the subtraction of 1 at each
  // index below.
  int32_t found = vtfDirectionSearch(chosen, angles, probabilities);
  // Translates the place among all directions into the place among the analysed ones. If 0 degrees
  // was analysed and 30 was not, choosing 0 keeps number 1, while choosing 30 ends as -2 and is
  // refused.
  const int32_t used = found > 0 && static_cast<std::size_t>(found) <= e.usedNumber.size()
                           ? e.usedNumber[static_cast<std::size_t>(found - 1)]
                           : 0;
  if (found > 0 && used <= 0) found = -2;
  if (found < 0) return invalidDirection(chosen, found, o);
  o.directionNumber = used;
  o.directionAngle = static_cast<float>(vtfDirectionDegrees(angles[static_cast<std::size_t>(found - 1)]));
  const std::string k = alternative("PriAddVtfPartWav", xst);
  // Any text other than the two named, a blank one included, selects the part usage.
  o.resultKind = k == "Damage Fraction" ? run::VtfResultKind::kDamageFraction
                 : k == "Stress Cycles" ? run::VtfResultKind::kPartCycles
                                        : run::VtfResultKind::kPartUsage;
}

// The VTF file of the accepted element runs: the file name and the result
// kind in the shared VTF options, which the VTF writer and the next run's
// saved state take.
void vtfOptions(int32_t& status) {
  // These options are shared with the VTF writer, so the selection of an earlier print is cleared
  // before the new one is set; otherwise element and point results could both be on.
  run::VtfOptions& o = run::vtfOptions();
  o.output = true;
  o.clearSelection();
  std::string name(72, ' ');
  int32_t xst = 0;
  ui::XSGTXT("PriAddVtfNam", name, xst);
  if (xst != 0) return exchangeError(xst, status);
  // A refused file name, such as a blank one, ends the accept with status 1 before any result kind
  // is chosen.
  if (!vtfFileName(name, o)) {
    status = 1;
    return;
  }
  const std::string res = alternative("PriAddVtfRes", xst);
  if (res == "Element Results") {
    o.elementResults = true;
    const std::string k = alternative("PriAddVtfResEle", xst);
    o.resultKind = k == "Fatigue Life" ? run::VtfResultKind::kLife
                   : k == "Stress Cycles" ? run::VtfResultKind::kCycles
                                          : run::VtfResultKind::kUsage;
  } else if (res == "Element Fatigue Point Results") {
    o.pointResults = true;
    if (alternative("PriAddVtfResPnt", xst) == "Part Damage") {
      o.partDamage = true;
      if (alternative("PriAddVtfPartDam", xst) == "Wave Direction") partDamageDirection(o, status);
    } else {
      o.accumulated = true;
      const std::string k = alternative("PriAddVtfAccDam", xst);
      o.resultKind = k == "Fatigue Life" ? run::VtfResultKind::kLife
                     : k == "Stress Cycles" ? run::VtfResultKind::kCycles
                                            : run::VtfResultKind::kUsage;
    }
  }
}

// Checks the lists as a whole first, then run by run, and reads the print options last. Bad lists
// and refused runs give a message and leave the status at 0; a failed option read or an unknown
// priority sets it.
void accept(const std::string& branch, int32_t& status) {
  AddedFatigueRequest& q = addedFatigueRequest();
  const bool element = branch == "Ele";
  const char* first = element ? "Add run fatigues of elements:" : "Add run fatigues of hotspots:";
  const std::vector<std::string> names = runNames(branch);
  std::vector<float> factors(kMaxRuns, 0.0f);
  int32_t nf = 0, xst = 0;
  ui::XSGRVC("PriAdd" + branch + "Fac", factors, kMaxRuns, nf, xst);
  // A failed read counts as no factors, so it ends in the mismatch message below and not in an
  // accept with zero factors.
  if (xst != 0) nf = 0;
  if (names.empty()) {
    base::MSGPUT(first);
    base::MSGPUT("No runs have been entered.");
    base::MSGATX(1, "Print is ignored.");
    base::MSGUSE(1);
    return;
  }
  if (nf != static_cast<int32_t>(names.size())) {
    base::MSGPUT(first);
    base::MSGPUT("The number run factors");
    base::MSGAIN(1, nf);
    for (const char* t : {"does not coincide with the number", "of runs to be added.", "Input ignored."}) base::MSGATX(1, t);
    base::MSGUSE(1);
    return;
  }
  // The accepted-run list: allocated afresh when the number of names
  // differs from that of the branch's previous accept, blanked every time.
  const int32_t slot = element ? 0 : 1;
  const int32_t count = static_cast<int32_t>(names.size());
  if (q.previousCount[slot] != count) {
    std::vector<std::string> fresh;
    std::vector<float> freshFactors;
    if (!platform::sys::try_resize(fresh, names.size(), "KDPRAD") ||
        !platform::sys::try_resize(freshFactors, names.size(), "KDPRAD")) {
      base::MSGPUT("/KDPRAD/ ERROR IN MEMORY ALLOCATION");
      base::MSGPUT(" ");
      base::MSGUSE(2);
      return;
    }
    q.previousCount[slot] = count;
  }
  // The former runs and factors are dropped only here. The refusals above leave them as they were,
  // whereas a return further down leaves the new lists in place.
  q.runs.clear();
  q.factors.clear();
  std::string firstRun;
  // The index ties each name to its factor, so a skipped run loses its own factor and the rest
  // keep theirs unscaled. Factors 0.1, 0.2 and 0.3 with the second run refused leave 0.1 and 0.3.
  // A name given twice is taken twice.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string shown = trimmed(names[i]);
    const RunFields r = runByName(names[i]);
    if (r.record <= 0) {
      compose({"The Run name", shown, "you have given does not exist.", "Run name is ignored."});
      base::MSGUSE(1);
      continue;
    }
    const std::string kind = element ? "ELEMENT" : "HOTSPOT";
    if (trimmed(r.check) != kind) {
      base::MSGPUT(first);
      compose({"Run", shown, element ? "is not an element fatigue" : "is not a hotspot fatigue",
              "check. Run ignored."});
      base::MSGUSE(1);
      continue;
    }
    if (element) {
      // The first run accepted, not the first one named, sets the check position that later
      // element runs must match. Hotspot runs have no such test.
      if (q.runs.empty()) {
        q.referencePosition = padded(r.points, 8);
        firstRun = shown;
      } else if (padded(r.points, 8) != q.referencePosition) {
        compose({"Add run fatigues of", "elements:"});
        compose({"Fatigue check position", trimmed(r.points), "of run", shown, "differs from position",
                trimmed(q.referencePosition), "of run", firstRun});
        base::MSGATX(0, ". Run ignored.");
        base::MSGUSE(1);
        continue;
      }
    }
    q.runs.push_back(names[i]);
    q.factors.push_back(factors[i]);
  }
  if (q.runs.empty()) {
    if (element) compose({"Add run fatigues of elements:", "No runs are element fatigue check", "runs. Print is ignored."});
    else compose({"Add run fatigues of hotspots:", "No runs are hotpost fatigue check", "runs. Print is ignored."});
    base::MSGUSE(1);
    return;
  }
  if (!element) {
    q.printType = "Tab";
  } else {
    const std::string sel = alternative("PriAddEleSel", xst);
    if (xst >= 0) {
      if (sel == "Table Print") q.printType = "Tab";
      else if (sel == "Print to VTF File") q.printType = "Vtf";
    }
  }
  // A VTF print needs none of the table options, so format, priority and range keep what an
  // earlier accept left.
  if (q.printType == "Vtf") return vtfOptions(status);
  const std::string format = alternative("PriAdd" + branch + "Format", xst);
  if (xst < 0) return exchangeError(xst, status);
  q.pointKind = padded(element ? "ELEMENT" : "HOTSPOT", 16);
  q.pointCode = element ? "ELM" : "HOT";
  if (format == "Full") q.format = padded("FULL", 24);
  else if (format == "Summary") q.format = padded("SUMMARY", 24);
  const std::string prior = alternative("PriAdd" + branch + "Prior", xst);
  if (xst < 0) return exchangeError(xst, status);
  // Both spellings of the first choice are accepted.
  if (prior == "Worst usage factor" || prior == "Worst Usage Factor") {
    q.priority = padded("MWL", 32);
  } else if (prior == "Selected elements" || prior == "Selected hotspots") {
    q.priority = padded("FEL", 32);
  } else {
    base::MSGPUT(" ");
    compose({"You have requested a print of fatigue", "check results. Use option"});
    compose({"WORST-USAGE-FACTOR or", "SELECTED-ELEMENTS-OR-HOTSPOTS"});
    base::MSGUSE(0);
    status = 1;
    return;
  }
  const std::string range = alternative("PriAdd" + branch + "Range", xst);
  if (xst < 0) return exchangeError(xst, status);
  const std::string key = "PriAdd" + branch;
  // A single limit goes into lower, for "Below" as well as "Above"; upper is read only for
  // "Between".
  if (range == "Above") {
    q.range = "ABOVE  ";
    ui::XSGREA(key + "Above", q.lower, xst);
  } else if (range == "Below") {
    q.range = "BELOW  ";
    ui::XSGREA(key + "Below", q.lower, xst);
  } else if (range == "Between") {
    q.range = "BETWEEN";
    ui::XSGREA(key + "Minimum", q.lower, xst);
    // Skipped after a failed minimum, so that its status is not overwritten before the common
    // check below.
    if (xst >= 0) ui::XSGREA(key + "Maximum", q.upper, xst);
  } else {
    q.lower = q.upper = 0;
  }
  if (xst < 0) return exchangeError(xst, status);
  if (!element) {
    const std::string sort = alternative("PriAddHotSortUF", xst);
    if (xst < 0) return exchangeError(xst, status);
    q.sortOption = sort == "Hotspots and interpolation points" ? 2 : 1;
  }
}

}  // namespace

void KDPRAD(std::string& action, int32_t& status) {
  status = 0;
  // Without an open model the status comes from modelReady() and no action is carried out.
  if (!modelReady(status)) return;
  const std::string act = trimmed(action);
  if (act == "Pri+Add+Upd") {
    states("SetAppState", {kStates[0], kStates[1], kStates[2]});
    return;
  }
  const bool applyRuns = act == "Pri+Add+Run+Upd";
  const bool acc = act.find("+Acc") != std::string::npos;
  if (!applyRuns && !acc) return;
  int32_t xst = 0;
  const std::string type = alternative("PriAddFatTyp", xst);
  std::string branch;
  // Any other type, or none, ends the call with status 0 and no change.
  if (type == "Element") branch = "Ele";
  else if (type == "Hotspot") branch = "Hot";
  else return;
  if (applyRuns) proposeFactors(branch, status);
  else accept(branch, status);
}

}  // namespace print
