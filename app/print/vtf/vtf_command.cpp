// KDDVTF: DEFINE FATIGUE-RESULTS-VTF-FILE (which element results the next
// run writes to a VTF file while it runs) and PRINT
// FATIGUE-RESULTS-VTF-FILE (the results of an executed element run written
// at once).

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "app/print/common/common.h"
#include "app/print/longterm/longterm.h"
#include "app/print/vtf/vtf.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/state/state.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "display/vtf/vtf.h"
#include "iface/toolkit/toolkit.h"
#include "platform/sys/alloc.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace print {

namespace {

// Both key lists are built once, on the first call for each kind, and kept in statics, with a
// non-empty vector as the mark that the work is done. Each suffix gets the prefix in front, so
// "DefVtf" and "FilNam" give "DefVtfFilNam", the same text the accept code builds when it reads
// the field. A suffix renamed here must therefore be renamed where it is read. A prefix other than
// "DefVtf" ends in the print list.
const std::vector<std::string>& itemKeys(std::string_view prefix) {
  static std::vector<std::string> def, pri;
  std::vector<std::string>& v = prefix == "DefVtf" ? def : pri;
  if (!v.empty()) return v;
  for (const char* k : {"FilNam", "FilApp", "Res", "ResEle", "LifUppLevEle", "LifUppLevPnt", "ResPnt", "AccDam",
                        "PartDam", "WavDir", "PartDamWav", "WavFrq", "SeaStaWav", "SeaSta", "PartDamSea", "LtrRes",
                        "LtrInpEle", "LtrInpPnt", "LtrPrbExpEle", "LtrPrbExpPnt", "LtrRtnPerEle", "LtrRtnPerPnt",
                        "LtrPrbWavEle", "LtrRtnWavEle", "LtrPrbWavPnt", "LtrRtnWavPnt", "LtrPrbStrCmpEle",
                        "LtrRtnStrCmpEle", "LtrPrbStrCmpPnt", "LtrRtnStrCmpPnt", "LtrPrbParEle", "LtrRtnParEle",
                        "LtrPrbParPnt", "LtrRtnParPnt"})
    v.push_back(std::string(prefix) + k);
  // The shared suffixes cannot supply the first key: defining starts from its yes/no choice,
  // printing from the run name.
  if (prefix == "DefVtf") v.insert(v.begin(), "DefVtf");
  else v.insert(v.begin(), "PriVtfRunNam");
  return v;
}

// Held in upper case because vtfParameterKind raises the typed text before it compares. The index
// ties this table to kParameterKinds and kParameterShown, so an entry added or moved in one must
// be added or moved in all three: index 4, "RETURN PERIOD", gives kind 22.
constexpr const char* kParameterNames[11] = {"MAX STRESS",   "MIN STRESS",        "STRESS AMPLITUDE",
                                             "STADYN FACTOR", "RETURN PERIOD",     "PROBABILITY LEVEL",
                                             "EXCEEDANCE",    "WEIBULL SCALE",     "WEIBULL SHAPE",
                                             "STATIC STRESS", "MAX AMPLITUDE POINT"};
// These kinds need not rise with the index: the two Weibull entries are 4 and 5 in the middle of
// the row. Zero must stay unused, since vtfParameterKind returns it for an unknown name.
constexpr int32_t kParameterKinds[11] = {18, 19, 20, 21, 22, 23, 24, 4, 5, 25, 26};
// The parameters as the lists show them, in the order of kParameterNames.
constexpr const char* kParameterShown[11] = {"Max Stress",    "Min Stress",        "Stress Amplitude",
                                             "StaDyn Factor", "Return Period",     "Probability Level",
                                             "Exceedance",    "Weibull Scale",     "Weibull Shape",
                                             "Static Stress", "Max Amplitude Point"};
// The spelling, one capital and then lower case, is the form vtfComponentCode brings typed text to
// before it searches here.
constexpr const char* kComponents[10] = {"Seq", "Sp1", "Sp2", "Sp3", "Sxx", "Syy", "Szz", "Sxy", "Szx", "Syz"};

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char above 127 can have.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The choice is returned without its padding so that callers can compare it with plain literals.
// Callers mostly give an unmatched text a default instead of refusing it. The status is
// overwritten by each call, so it must be tested before the next read if it matters.
std::string alternative(std::string_view key, int32_t& st) {
  std::string v(40, ' ');
  st = 0;
  ui::XSGALT(key, v, st);
  return trimmed(v);
}

// The action, such as "SetAppFlag" or "ClrAppFlag", goes in as the key and the flag names as its
// values, each padded to 12 characters.
void flags(std::string_view key, std::initializer_list<const char*> names) {
  std::vector<std::string> v;
  for (const char* n : names) v.push_back(padded(n, 12));
  int32_t stored = 0, st = 0;
  ui::XSPTVC(key, v, static_cast<int32_t>(v.size()), stored, st);
}

// The error ending: line mode asks again, the exchange status is reported.
void errorEnding(int32_t xst, int32_t& status) {
  ui::AINTRY(1);
  base::MSGPUT("KDDVTF Error from Lumbra  STATUS: $$$$$$$$");
  base::MSGFIN(xst);
  base::MSGUSE(2);
  // A definition that could not be read must not stay armed, or the next run would write results
  // from a half-read selection.
  run::vtfOptions().writeDuringNextRun = false;
  // The status is 1 whatever the exchange status was. Callers also come here with an exchange
  // status of 0, for instance after an illegal parameter name, and the command must still count as
  // failed.
  status = 1;
}

// The flag alone is not enough: at least one probability exponent or return period must be present
// before the long-term choices are offered.
bool levelsDefined() {
  const selection::LongTermDefinition& d = selection::longTermDefinition();
  return d.levels_defined && (!d.probability_exponents.empty() || !d.return_periods.empty());
}

}  // namespace

// A wave direction in degrees as the dialogs show it: two decimals, and
// "-0" made 0.
double vtfDirectionDegrees(float radians) {
  // The factor is degrees per radian times 100, so rounding to a whole number keeps two decimals.
  // For 0.5235988 rad the product is about 3000, giving 30.0. A value such as -0.00001 rad rounds
  // to minus zero, which the next line turns into plain 0.
  double d = std::round(static_cast<double>(radians) * 5729.5776) / 100.0;
  if (std::fabs(d) < 0.001) d = 0.0;
  return d;
}

// Upper and lower case do not matter to the user: " SXX " is trimmed, lowered to "sxx" and given
// its capital, and then matches "Sxx". An empty or unknown text returns "", which callers treat as
// a refusal.
std::string vtfComponentCode(std::string_view typed) {
  std::string c = trimmed(std::string(typed));
  if (c.empty()) return "";
  for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  c[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
  for (const char* k : kComponents)
    if (c == k) return c;
  return "";
}

// Returns the result kind for a typed or listed parameter, so "max stress" and "Max Stress" both
// give 18. Zero means no such parameter.
int32_t vtfParameterKind(std::string_view typed) {
  const std::string p = upper(trimmed(std::string(typed)));
  for (int i = 0; i < 11; ++i)
    if (p == kParameterNames[i]) return kParameterKinds[i];
  return 0;
}

// Fills one of the dialog lists by its name. A list name that matches none of the branches gives
// an empty list, not an error. The component lists keep the order of the codes and drop a name
// already present.
std::vector<std::string> vtfListFill(std::string_view list) {
  std::vector<std::string> v;
  if (list == "LngTrmStrUse") {
    // The components of the long-term definition the next run computes.
    const selection::FatigueParameters& fp = selection::fatigueParameters();
    for (const int32_t c : fp.long_term ? fp.long_term_codes : std::vector<int32_t>{})
      if (c >= 1 && c <= 10) {
        // Codes count from 1 and the name table from 0, hence the subtraction; the range test
        // above keeps the index inside the ten names.
        const std::string name = selection::kLongTermNames[static_cast<std::size_t>(c - 1)];
        if (std::find(v.begin(), v.end(), name) == v.end()) v.push_back(name);
      }
  } else if (list == "LngTrmStrVtfRun") {
    // The components kept by the element runs that saved their results:
    // the print refuses a component the chosen run did not compute.
    for (const std::string& r : runList("SEl")) {
      // Run names from the list are brought to the stored form, eight characters right-justified,
      // before the lookup by name. Several runs often share components, so the search below keeps
      // one entry for each name.
      for (const int32_t c : runLongTermCodes(runByName(run::rightJustified(padded(trimmed(r), 8))).record)) {
        const std::string name = selection::kLongTermNames[static_cast<std::size_t>(c - 1)];
        if (std::find(v.begin(), v.end(), name) == v.end()) v.push_back(name);
      }
    }
  } else if (list == "LtrPrbVtfPar" || list == "LtrRtnVtfPar") {
    // The eleven parameters; the static stress only while it is included.
    const bool staticShown = selection::fatigueParameters().static_included;
    // The shown spellings differ from the compared ones only in case, so an entry picked from this
    // list passes vtfParameterKind unchanged.
    for (const char* n : kParameterShown)
      if (std::string_view(n) != "Static Stress" || staticShown) v.emplace_back(n);
  }
  return v;
}

// Joins the typed name with the extension from the settings and checks the whole. On refusal the
// options are switched off and the settings keep their earlier name; on success both the settings
// and the options carry the new one.
bool vtfFileName(std::string_view typed, run::VtfOptions& o) {
  std::string ext(11, ' ');
  tabledb::DAGETC("VTF FIL EXT", ext);
  const std::string name = trimmed(typed);
  const std::string full = name + "." + trimmed(ext);
  // The limit counts the dot and the extension: with a three-letter extension a name of 68
  // characters makes exactly 72 and passes, while 69 is refused. The name is tested for emptiness
  // on its own because the joined text holds at least the dot.
  if (name.empty() || full.size() > 72) {
    base::MSGPUT("The VTF file name");
    base::MSGATX(1, full);
    base::MSGPUT(name.empty() ? "is empty." : "is longer than 72 characters; it is not used.");
    base::MSGUSE(2);
    o.switchOff();
    return false;
  }
  // The settings are written only after the checks have passed. The last of these four entries is
  // the one the print dialog reads back to propose a file name.
  tabledb::DACHTC("VTF FIL PRFX", " ");
  tabledb::DACHTC("VTF FIL NAME", name);
  tabledb::DACHTC("VTF FIL EXT", trimmed(ext));
  tabledb::DACHTC("VTF FIL NAME USAGE FACTOR", name);
  o.fileName = padded(full, 72);
  return true;
}

// The search over ANGLES (radians) with PROBABILITIES: the number (1-based)
// of the direction CHOSEN (degrees), -2 when it has no probability, -1 when
// none matches.
int32_t vtfDirectionSearch(float chosen, std::span<const float> angles, std::span<const float> probabilities) {
  // The first angle that matches decides, even when it has no probability. With angles of 0 and 30
  // degrees and probabilities 0.5 and 0, choosing 0 gives 1, choosing 30 gives -2 and choosing 45
  // gives -1. Success is thus a value above zero, and zero itself is not returned.
  for (std::size_t i = 0; i < angles.size(); ++i) {
    // The angle is rounded as the dialogs show it before the comparison, so a direction copied
    // from the list matches. The tolerance covers only the float rounding of the chosen value;
    // neighbouring two-decimal values are 0.01 apart and stay distinct.
    if (std::fabs(vtfDirectionDegrees(angles[i]) - chosen) < 0.0001) {
      // A direction beyond the end of the probabilities counts as having none.
      const float p = i < probabilities.size() ? probabilities[i] : 0.0f;
      return p != 0.0f ? static_cast<int32_t>(i) + 1 : -2;
    }
  }
  return -1;
}

const ui::LuCbkTable& KDDVTF_table() {
  // Ties each action text to the dialog fields that raise it. KDDVTF takes these texts apart by
  // searching for pieces such as "Def+Vtf", "+Upd" and "+Acc", so a new action has to keep to that
  // pattern. The entries ending in "+Fil" carry no fields; the text before the ending is the list
  // name given to vtfListFill.
  static const ui::LuCbkTable t{"KDDVTF",
                                {{"Def+Vtf+Upd", {"DefVtfRes", "DefVtfLtrRes", "DefVtfLtrInpEle", "DefVtfLtrInpPnt"}},
                                 {"Def+Vtf+Acc", itemKeys("DefVtf")},
                                 {"Def+Vtf+Wav+Acc", {"DefVtfSeaStaWav"}},
                                 {"Pri+Vtf+Upd", {"PriVtfRes", "PriVtfLtrRes", "PriVtfLtrInpEle", "PriVtfLtrInpPnt"}},
                                 {"Pri+Vtf+Run+Lst+Upd", {"PriVtfRunNam"}},
                                 {"Pri+Vtf+Acc", itemKeys("PriVtf")},
                                 {"Pri+Vtf+Wav+Acc", {"PriVtfSeaStaWav"}},
                                 {"LngTrmStrUse+Fil"},
                                 {"LngTrmStrVtfRun+Fil"},
                                 {"LtrPrbVtfPar+Fil"},
                                 {"LtrRtnVtfPar+Fil"}}};
  return t;
}

namespace {

// The run chosen in the print dialog: its name right-justified, "" when none.
// MEMORY false (reported) when its one-entry list cannot be allocated.
std::string chosenRun(int32_t& xst, bool& memory) {
  std::vector<std::string> names;
  int32_t n = 0;
  xst = 0;
  // Callers must test MEMORY before the status, because a failed allocation leaves the exchange
  // status at 0.
  memory = platform::sys::try_resize(names, 1, "KDDVTF");
  if (!memory) {
    base::MSGPUT("/KDDVTF/ ERROR IN MEMORY ALLOCATION");
    base::MSGPUT(" ");
    base::MSGUSE(2);
    return "";
  }
  names[0].assign(12, ' ');
  ui::XSGTVC("PriVtfRunNam", names, 1, n, xst);
  if (xst != 0) return "";
  // Nothing selected gives eight blanks and a failed read gives "", so callers trim the result
  // before they test for an empty name. A chosen "R1" comes back as six blanks and "R1".
  if (n < 1) return run::rightJustified(std::string(8, ' '));
  return run::rightJustified(padded(trimmed(names[0]), 8));
}

// A chosen direction that is not one of the list. WAVE: the direction of
// the sea-state list accepted, whose message is worded its own way.
void invalidDirection(bool printing, std::string_view runName, float chosen, int32_t found, bool wave = false) {
  base::MSGPUT(" ");
  base::MSGUSE(0);
  if (wave) {
    base::MSGPUT("Print of part damage to VTF file");
  } else {
    base::MSGPUT("Print of part damage to VTF");
    base::MSGATX(1, "file.");
  }
  if (printing) {
    base::MSGATX(1, "Run " + trimmed(runName));
    base::MSGATX(0, ".");
  }
  base::MSGATX(1, "Wave direction");
  base::MSGARE(1, chosen, "Pretty", 6);
  base::MSGATX(0, ":");
  base::MSGPUT("Direction is not valid.");
  // Only a direction that was found but lacks a probability gets this extra reason; a direction
  // that matched nothing gets the general sentence alone.
  if (found == -2 && wave) {
    if (printing) compose({"The direction is not analysed in", "the run."});
    else compose({"Probability must be assigned to", "the wave direction."});
  } else if (found == -2) {
    if (printing) compose({"The direction is not", "analysed in the run."});
    else compose({"Probability must be", "assigned to the wave", "direction."});
  }
  base::MSGPUT("Print is cancelled.");
  base::MSGPUT(" ");
  base::MSGUSE(1);
}

// Reads the real or integer dialog value KEY; a failed read gives "No
// WHAT selected  or" "erroneous value." and the error ending (false).
template <class V>
bool readValue(std::string_view key, V& value, std::string_view what, int32_t& status) {
  // The reader is picked at compile time: float goes to the real reader, every other type to the
  // integer one. When the read fails the status has already been set by errorEnding, so a caller
  // needs only to return.
  int32_t xst = 0;
  if constexpr (std::is_same_v<V, float>) ui::XSGREA(key, value, xst);
  else ui::XSGINT(key, value, xst);
  if (xst == 0) return true;
  compose({"No " + std::string(what) + " selected  or", "erroneous value."});
  base::MSGUSE(2);
  errorEnding(xst, status);
  return false;
}

// Which choice finds the lists empty: the part damage of a direction, of a
// sea state, or the direction of the sea-state list accepted.
enum class Lists { Direction, SeaState, WaveAccepted };

// True, after the message, when there is no direction with a probability
// or no sea state.
bool emptyLists(std::string_view mode, const run::RunEnvironment& e, Lists which) {
  // Both counts must be above zero. MODE is the first three letters of the key prefix, "Def" or
  // "Pri", and only picks the first word of the message. The status is left alone, so a caller
  // that returns on true keeps the status it had.
  if (e.ndirp > 0 && e.nsea > 0) return false;
  base::MSGPUT(mode == "Def" ? "Define" : "Print");
  base::MSGATX(1, "part damage to VTF file:");
  if (which == Lists::Direction) base::MSGPUT("Empty wave direction list");
  else if (which == Lists::SeaState) compose({"Empty wave direction and", "sea state lists"});
  else base::MSGPUT("Empty wave direction and sea state lists");
  // At least one count is missing here. The branches tell apart directions missing, both missing
  // and, as the remainder, sea states missing.
  if (e.ndirp == 0 && e.nsea > 0) {
    if (which == Lists::WaveAccepted) base::MSGPUT("No wave probabilities assigned");
    else compose({which == Lists::SeaState ? "No wave probabilities " : "No wave probabilities", "assigned"});
  } else if (e.ndirp == 0) {
    compose({"No wave probabilities and",
             which == Lists::WaveAccepted ? "wave statistics assig ned" : "wave statistics assigned"});
  } else {
    base::MSGPUT("No wave statistics assigned");
  }
  base::MSGUSE(2);
  return true;
}

// The long-term choice: components, direction and parameters. False after
// a refusal (STATUS set).
bool longTermSelection(const std::string& prefix, run::VtfOptions& o, int32_t& status) {
  int32_t xst = 0;
  o.elementResults = o.pointResults = false;
  o.longTerm = true;
  const std::string res = alternative(prefix + "LtrRes", xst);
  // The field keys below are put together from prefix, infix and suffix. Printing point results by
  // return period, for example, reads "PriVtfLtrRtnPerPnt", then "PriVtfLtrRtnStrCmpPnt",
  // "PriVtfLtrRtnWavPnt" and "PriVtfLtrRtnParPnt". The wrong suffix or infix would read a field of
  // another page of the dialog.
  std::string suffix = "Ele";
  if (res == "Element Fatigue Point Results") o.pointResults = true, suffix = "Pnt";
  else o.elementResults = true;
  const std::string input = alternative(prefix + "LtrInp" + suffix, xst);
  std::string infix = "LtrPrb";
  if (input == "Return Period") {
    o.exponentMode = false, infix = "LtrRtn";
    ui::XSGREA(prefix + "LtrRtnPer" + suffix, o.returnPeriod, xst);
  } else {
    o.exponentMode = true;
    ui::XSGREA(prefix + "LtrPrbExp" + suffix, o.probabilityExponent, xst);
  }
  // The stress components: every code checked, all refusals reported.
  std::vector<std::string> comps(10, std::string(8, ' '));
  int32_t ncomp = 0;
  ui::XSGTVC(prefix + infix + "StrCmp" + suffix, comps, 10, ncomp, xst);
  if (xst != 0 || ncomp < 1) {
    compose({"Print long term response to", "VTF file: Erroneous or no", "stress component selected"});
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  std::vector<std::string> codes;
  bool illegal = false;
  for (int32_t i = 0; i < std::min<int32_t>(ncomp, 10); ++i) {
    const std::string c = vtfComponentCode(comps[static_cast<std::size_t>(i)]);
    if (c.empty()) {
      compose({"Print long term response to", "VTF file: Stress component"});
      base::MSGATX(0, trimmed(comps[static_cast<std::size_t>(i)]));
      compose({"is illegal. Check input and", "try again."});
      base::MSGUSE(2);
      illegal = true;
    }
    // An illegal code is pushed as "" too. That does no harm, as the list reaches the options only
    // when no entry was refused.
    codes.push_back(c);
  }
  if (illegal) {
    status = 1;
    return false;
  }
  o.components = codes;
  // Starting values only: when a print runs, the loop sets the component and its position anew for
  // each result case.
  o.component = codes.front();
  o.componentPosition = 1;
  // The wave direction: the last entry decides.
  const run::RunEnvironment& e = run::runEnvironment();
  // One entry more than the model has directions, which leaves room for "All" beside them. A
  // negative count is treated as 0.
  std::vector<std::string> wavs(static_cast<std::size_t>(std::max<int32_t>(e.ndir, 0) + 1), std::string(8, ' '));
  int32_t nwav = 0;
  ui::XSGTVC(prefix + infix + "Wav" + suffix, wavs, static_cast<int32_t>(wavs.size()), nwav, xst);
  o.directionLabel = "All";
  o.longTermDirection = 1;
  if (xst != 0 || nwav < 1) {
    // A missing choice is refused only when no direction has a probability. Otherwise a message
    // says that all directions are assumed, and the defaults set above stand.
    if (e.ndirp == 0) {
      compose({"Print long term response", "parameters to VTF file.", "Wave direction list is empty"});
      base::MSGUSE(2);
      status = 1;
      return false;
    }
    compose({"Print long term response", "parameters to VTF file: ALL wave", "directions assumed"});
    base::MSGUSE(0);
  }
  for (int32_t i = 0; xst == 0 && i < std::min<int32_t>(nwav, static_cast<int32_t>(wavs.size())); ++i) {
    const std::string w = trimmed(wavs[static_cast<std::size_t>(i)]);
    // The defaults are restored for each entry, so an earlier match does not survive a later one.
    // An entry that cannot be read as a number, or that fits no direction, ends as "All".
    o.directionLabel = "All";
    o.longTermDirection = 1;
    if (upper(w) == "ALL" || w.empty()) continue;
    int32_t ierr = 0;
    const float deg = base::TXTORE(w, ierr);
    int32_t m = 0;
    for (int32_t d = 1; d <= e.ndir && ierr == 0; ++d) {
      // Directions without a probability are not counted, so m is the place among the active ones.
      if (e.directionProbability(d) == 0.0f) continue;
      ++m;
      if (std::fabs(e.angle[static_cast<std::size_t>(d - 1)] * 57.295776f - deg) < 0.01f) {
        o.directionLabel = w;
        // Position 1 stands for all directions, so the active ones start at 2. With probabilities
        // 0.5, 0 and 0.5, choosing the third direction gives m = 2 and position 3.
        o.longTermDirection = m + 1;
        break;
      }
    }
  }
  // The parameters: one result case each.
  std::vector<std::string> pars(11, std::string(20, ' '));
  int32_t npar = 0;
  xst = 0;
  ui::XSGTVC(prefix + infix + "Par" + suffix, pars, 11, npar, xst);
  if (xst != 0 || npar < 1) {
    compose({"Print long term response", "parameters to VTF file: No parameters", "selected"});
    base::MSGUSE(2);
    errorEnding(xst, status);
    return false;
  }
  std::vector<std::string> names;
  illegal = false;
  for (int32_t i = 0; i < std::min<int32_t>(npar, 11); ++i) {
    const std::string& typed = pars[static_cast<std::size_t>(i)];
    if (vtfParameterKind(typed) == 0) {
      compose({"Print long term response", "parameters to VTF file:", "Parameter '"});
      base::MSGATX(0, trimmed(typed));
      compose({"is illegal. Check input and", "try again."});
      base::MSGUSE(2);
      illegal = true;
    }
    // Kept in upper case, the form that kParameterNames holds; the print loop turns each name into
    // its kind again.
    names.push_back(upper(trimmed(typed)));
  }
  if (illegal) {
    errorEnding(xst, status);
    return false;
  }
  o.parameters = names;
  o.resultKind = vtfParameterKind(names.front());
  return true;
}

// The directions searched: the model's when defining, the run's active ones
// when printing; MODEL the model direction of each.
void searchedDirections(const run::RunEnvironment& e, bool printing, std::vector<float>& angles,
                        std::vector<float>& probabilities, std::vector<int32_t>* model = nullptr) {
  // Printing leaves out directions without a probability, so a search result then counts active
  // directions only, and MODEL leads back to the model's numbering. With probabilities 0.5, 0 and
  // 0.5 the third direction is found as number 2, and model[1] is 3. When defining, every
  // direction is kept, which lets the search answer -2.
  for (int32_t d = 1; d <= e.ndir; ++d) {
    if (printing && e.directionProbability(d) == 0.0f) continue;
    angles.push_back(e.angle[static_cast<std::size_t>(d - 1)]);
    probabilities.push_back(e.directionProbability(d));
    if (model != nullptr) model->push_back(d);
  }
}

// The wave direction of the sea-state list changed (ACCEPTED false) or was
// accepted: the sea states of that direction are listed next.
void seaStateDirection(const std::string& prefix, bool printing, bool accepted, const std::string& runName,
                       run::VtfOptions& o, int32_t& status) {
  int32_t gst = 0;
  // The environment is brought up to date first, because the counts, angles and probabilities used
  // below are taken from it.
  run::KDGENV(printing ? "GET" : "NON", false, gst);
  const run::RunEnvironment& e = run::runEnvironment();
  if (accepted && emptyLists(prefix.substr(0, 3), e, Lists::WaveAccepted)) return;
  float chosen = 0.0f;
  if (!readValue(prefix + "SeaStaWav", chosen, "wave direction", status)) return;
  std::vector<float> angles, probabilities;
  std::vector<int32_t> model;
  searchedDirections(e, printing, angles, probabilities, &model);
  const int32_t found = vtfDirectionSearch(chosen, angles, probabilities);
  if (found > 0) {
    // Two numberings are kept: the place in the searched list and the model's own direction
    // number. The second is also handed to the shared environment lists, from which the sea states
    // are listed.
    o.directionNumber = found;
    o.listDirection = model[static_cast<std::size_t>(found - 1)];
    selection::environmentLists().chosen_direction = o.listDirection;
    return;
  }
  // While the field is only being changed, an invalid direction passes without a message and just
  // clears the numbers below. On accept it is reported and the output is switched off as well.
  if (accepted) {
    invalidDirection(printing, runName, chosen, found, true);
    o.switchOff();
  }
  o.resultKind = 0;
  o.directionNumber = 0;
}

// The name of spectrum shape CODE (its first four letters), "" when none.
std::string spectrumName(std::string_view code) {
  // Only the first four characters count, so a longer code such as "PDJO1" still gives Jonswap. A
  // shorter code matches nothing and gives "".
  static constexpr std::pair<const char*, const char*> kShapes[] = {{"PDPM", "Pierson Moskowitz"},
                                                                    {"PDJO", "Jonswap"},
                                                                    {"PDGM", "General Gamma"},
                                                                    {"PDIS", "ISSC"},
                                                                    {"PDOH", "Ochi Hubble"}};
  for (const auto& [c, n] : kShapes)
    if (code.substr(0, 4) == c) return n;
  return "";
}

// The message on sea state SEA chosen with the direction CHOSEN (degrees):
// the point of its wave statistics it is, its Hs, Tz and spectrum. With
// one scatter diagram for every direction the sea state stands for that
// point of all of them; otherwise its own direction gives the angle kept.
void seaStateInformation(const run::RunEnvironment& e, int32_t sea, float chosen, run::VtfOptions& o) {
  const run::RunSeaState& s = e.seaState(sea);
  int32_t point = sea, cellState = sea;
  float angle = static_cast<float>(std::round(chosen * 100.0f) / 100.0f);
  if (e.oneStatistics) {
    // The same point in the sea states of the active direction chosen.
    std::vector<float> angles, probabilities;
    searchedDirections(e, true, angles, probabilities);
    // The sea states are taken to be shared equally among the active directions; the guard avoids
    // a division by zero when there are none.
    const int32_t perDirection = e.ndirp > 0 ? e.nsea / e.ndirp : 0;
    const int32_t l = vtfDirectionSearch(chosen, angles, probabilities);
    // With 12 sea states and 3 active directions there are 4 for each, so sea state 2 in the
    // second active direction is number 2 + 4 = 6. If the direction is not found, or the sum
    // passes the last sea state, the chosen number is kept.
    if (l > 0 && sea + (l - 1) * perDirection <= e.nsea) cellState = sea + (l - 1) * perDirection;
  } else {
    int32_t other = 0;
    // Walks back to the nearest sea state of another direction, whose number is then the offset.
    // If 1 to 4 belong to one direction and 5 to 8 to the next, sea state 7 finds 4 and is point
    // 3. This relies on the sea states of a direction standing together. In the first direction
    // nothing is found and the point equals the sea state.
    for (int32_t j = sea - 1; j >= 1 && other == 0; --j)
      if (e.seaState(j).direction != s.direction) other = j;
    point = sea - other;
    // Directions count from 1; the lower bound keeps a direction number of 0 from indexing before
    // the first angle.
    angle = static_cast<float>(vtfDirectionDegrees(e.angle[static_cast<std::size_t>(std::max(s.direction, 1) - 1)]));
  }
  o.directionAngle = angle;
  const run::RunSeaState& c = e.seaState(cellState);
  // Spectrum numbers count from 1. A number outside the table is not looked up: Tz is then given
  // as 0 and the spectrum name is left out.
  const bool spectrum = c.spectrum >= 1 && c.spectrum <= static_cast<int32_t>(e.spectra.size());
  const float tz = spectrum ? e.spectrum(c.spectrum).tz : 0.0f;
  const std::string shape = spectrum ? spectrumName(e.spectrum(c.spectrum).code) : "";
  base::MSGPUT(" ");
  if (e.oneStatistics)
    compose({"All wave directions have same", "scatter diagram. Seea state", "damage is taken as the sum",
             "over corresponding sea states", "of all active wave directions."});
  base::MSGPUT("Selected sea state");
  base::MSGAIN(1, sea);
  base::MSGATX(1, "corresponds to wave statistics");
  base::MSGATX(1, "point");
  base::MSGAIN(1, point);
  if (e.oneStatistics) {
    base::MSGATX(1, "of the wave directions");
  } else {
    base::MSGATX(1, "of wave direction");
    base::MSGARE(1, angle, "Pretty", 6);
  }
  base::MSGATX(0, ": Hs =");
  base::MSGARE(1, s.hs, "Pretty", 6);
  base::MSGATX(0, ", Tz =");
  base::MSGARE(1, tz, "Pretty", 6);
  base::MSGATX(0, ", Wave spectrum =");
  if (!shape.empty()) base::MSGATX(1, shape);
  base::MSGUSE(0);
}

// The part damage per wave direction or sea state. False when refused (the
// messages are out; STATUS 0 or 1 as they say).
bool partDamageSelection(const std::string& prefix, bool printing, const std::string& runName, run::VtfOptions& o,
                         int32_t& status) {
  int32_t xst = 0;
  const run::RunEnvironment& e = run::runEnvironment();
  o.partDamage = true;
  const std::string which = alternative(prefix + "PartDam", xst);
  std::vector<float> angles, probabilities;
  searchedDirections(e, printing, angles, probabilities);
  // Undoes the choices made so far when the direction of a sea state is refused, so that neither a
  // result kind nor a direction number remains from this attempt.
  auto cancel = [&] {
    o.clearSelection();
    o.output = false;
    o.resultKind = 0;
    o.directionNumber = 0;
  };
  // Any other answer is taken as part damage per wave direction.
  if (which == "Sea State") {
    o.perSeaState = true;
    if (emptyLists(prefix.substr(0, 3), e, Lists::SeaState)) return false;
    float chosen = 0.0f;
    int32_t sea = 0;
    if (!readValue(prefix + "SeaStaWav", chosen, "wave direction", status)) return false;
    if (!readValue(prefix + "SeaSta", sea, "sea state", status)) return false;
    const int32_t found = vtfDirectionSearch(chosen, angles, probabilities);
    if (found < 0) {
      invalidDirection(printing, runName, chosen, found);
      cancel();
      return false;
    }
    // Sea state numbers count from 1 to the environment's count. The test must come before
    // seaStateInformation, which looks the number up directly.
    if (sea < 1 || sea > e.nsea) {
      base::MSGPUT(" ");
      base::MSGUSE(0);
      compose({"Print of part damage to VTF", "file: Sea state number"});
      base::MSGAIN(1, sea);
      compose({"is not valid. Value must be in", "range from 1 to"});
      base::MSGAIN(1, e.nsea);
      base::MSGPUT(" ");
      base::MSGUSE(1);
      o.switchOff();
      o.resultKind = 0;
      o.seaState = 0;
      return false;
    }
    o.seaState = sea;
    seaStateInformation(e, sea, chosen, o);
    const std::string k = alternative(prefix + "PartDamSea", xst);
    // Anything other than the two named choices gives 11, here and in the choice per direction
    // below.
    o.resultKind = k == "Damage Fraction" ? 12 : k == "Stress Cycles" ? 13 : 11;
    return true;
  }
  o.perDirection = true;
  if (emptyLists(prefix.substr(0, 3), e, Lists::Direction)) return false;
  float chosen = 0.0f;
  if (!readValue(prefix + "WavDir", chosen, "wave direction", status)) return false;
  const int32_t found = vtfDirectionSearch(chosen, angles, probabilities);
  if (found < 0) {
    invalidDirection(printing, runName, chosen, found);
    o.clearSelection();
    o.resultKind = 0;
    o.directionNumber = 0;
    return false;
  }
  o.directionNumber = found;
  o.directionAngle = static_cast<float>(vtfDirectionDegrees(angles[static_cast<std::size_t>(found - 1)]));
  const std::string k = alternative(prefix + "PartDamWav", xst);
  o.resultKind = k == "Damage Fraction" ? 12 : k == "Stress Cycles" ? 13 : k == "Principal Stress" ? 17 : 11;
  if (o.resultKind == 17) {
    float f = 0.0f;
    if (!readValue(prefix + "WavFrq", f, "frequency", status)) return false;
    int32_t number = 0;
    for (int32_t i = 1; i <= e.nfrq && number == 0; ++i) {
      const float w = e.omega[static_cast<std::size_t>(i - 1)];
      // The match is relative, so one tolerance serves low and high frequencies: for 0.5 typed,
      // 0.50004 is off by 0.00008 and matches, while 0.5001 is off by 0.0002 and does not. A typed
      // value near zero is compared directly, since dividing by it would be meaningless. The loop
      // stops at the first match.
      if (f < 0.0001f ? w < 0.0001f : std::fabs(w / f - 1.0f) < 0.0001f) number = i;
    }
    if (number == 0) {
      base::MSGPUT(" ");
      base::MSGUSE(0);
      compose({"Print of part damage to VTF", "file: Frequency"});
      base::MSGARE(1, f, "Pretty", 6);
      compose({"is not valid.", "Print is cancelled."});
      base::MSGPUT(" ");
      base::MSGUSE(1);
      o.switchOff();
      o.resultKind = 0;
      o.frequencyNumber = 0;
      return false;
    }
    o.frequency = f;
    o.frequencyNumber = number;
  }
  return true;
}

// The print loop: the run's results written once per result case. Returns
// the status of the writer.
int32_t printLoop(run::VtfOptions& o) {
  // A definition may already be waiting for the next run. Its mark is lowered for the time of the
  // print and put back afterwards, so printing neither triggers nor loses it.
  const bool armed = o.writeDuringNextRun;
  o.writeDuringNextRun = false;
  o.printing = true;
  o.progressPhase = "POS";
  float t[3];
  iface::TIMR73(t[0], t[1], t[2], 0);
  int32_t st = 0;
  if (!o.longTerm) {
    // Results other than long-term ones are a single result case, so this one call is both the
    // first and the last.
    KDVTFF(1, 0, o.componentPosition, 1, true, st);
  } else {
    // One result case per component and parameter: the first call alone
    // may create a new file, the others append to it. The position is the
    // component's place in the run's long-term components, where its
    // results are kept.
    const std::vector<int32_t> runCodes = runLongTermCodes(runByName(run::rightJustified(padded(trimmed(o.runPrinted), 8))).record);
    const std::vector<std::string> components = o.components;
    // Without parameters a single empty name takes their place. The inner loop then runs once for
    // each component and leaves the result kind as it was set before.
    const std::vector<std::string> parameters = o.parameters.empty() ? std::vector<std::string>{""} : o.parameters;
    int32_t calls = 0;
    for (std::size_t c = 0; c < components.size(); ++c) {
      const int32_t code = selection::long_term_code(components[c]);
      const auto at = std::find(runCodes.begin(), runCodes.end(), code);
      // A component that the run did not compute is reported and skipped, and the others are still
      // written. "Sp1" is the exception: it goes on even when the run does not hold it.
      if (components[c] != "Sp1" && at == runCodes.end()) {
        base::MSGPUT("Invalid name of stress component");
        base::MSGATX(1, components[c]);
        base::MSGATX(0, ". Stress component is skipped.");
        base::MSGUSE(2);
        continue;
      }
      o.component = components[c];
      // The place counts from 1, and 0 marks "Sp1" without stored results of its own. If the run's
      // codes are 1, 5 and 7, a component with code 5 has position 2.
      o.componentPosition = at == runCodes.end() ? 0 : static_cast<int32_t>(at - runCodes.begin()) + 1;
      for (std::size_t p = 0; p < parameters.size(); ++p) {
        iface::TIMR73(t[0], t[1], t[2], 0);
        if (!parameters[p].empty()) o.resultKind = vtfParameterKind(parameters[p]);
        // From the second call on the cases are appended; left at true, each call would start a
        // new file and drop the cases before it.
        if (calls > 0) o.newFile = false;
        const bool last = c + 1 == components.size() && p + 1 == parameters.size();
        int32_t cst = 0;
        KDVTFF(++calls, 0, o.componentPosition, static_cast<int32_t>(p) + 1, last, cst);
        // The first failure is the one returned, while the remaining result cases are still tried.
        if (cst != 0 && st == 0) st = cst;
      }
    }
  }
  o.printing = false;
  o.writeDuringNextRun = armed;
  if (st != 0) {
    base::MSGPUT("The VTF file is left as it was before the print.");
    base::MSGUSE(2);
  }
  return st;
}

}  // namespace

// Entry for all the dialog actions of this table and for two from the long-term dialog. The action
// text alone decides the path: list filling first, then the long-term flags, then the checks of
// the text, then the sea-state direction, and finally update or accept. Defining ends by arming
// the next run; printing writes before it returns.
void KDDVTF(std::string& action, int32_t& status) {
  status = 0;
  run::VtfOptions& o = run::vtfOptions();
  const std::string act = trimmed(action);
  // Handled first, because these texts name neither defining nor printing and would be refused as
  // illegal below. "LtrPrbVtfPar+Fil" loses its last four characters and fills the list
  // "LtrPrbVtfPar".
  if (act.size() > 4 && act.compare(act.size() - 4, 4, "+Fil") == 0) {
    const std::string list = act.substr(0, act.size() - 4);
    const std::vector<std::string> v = vtfListFill(list);
    int32_t stored = 0;
    ui::XSPTVC(list, v, static_cast<int32_t>(v.size()), stored, status);
    return;
  }
  // The long-term definition tells that its levels changed.
  if (act == "Def+LTP+Par+Acc" || act == "Def+LTR+Par+Acc") {
    // Both dialogs are switched together, since the same levels decide whether either may offer
    // long-term results.
    if (levelsDefined()) flags("SetAppFlag", {"DefVtfLtr", "PriVtfLtr"});
    else flags("ClrAppFlag", {"DefVtfLtr", "PriVtfLtr"});
    return;
  }
  const bool define = act.find("Def+Vtf") != std::string::npos;
  const bool printMode = !define && act.find("Pri+Vtf") != std::string::npos;
  const bool update = act.find("+Upd") != std::string::npos;
  const bool accept = act.find("+Acc") != std::string::npos;
  // An action must say both whose dialog it is and whether it is an update or an accept. Anything
  // else is reported and also disarms the next run.
  if ((!define && !printMode) || (!update && !accept)) {
    base::MSGPUT("Callback to KDDVTF is illegal. Action code:");
    base::MSGPUT(act);
    base::MSGUSE(3);
    o.writeDuringNextRun = false;
    status = 1;
    return;
  }
  if (!modelReady(status)) return;
  const std::string prefix = define ? "DefVtf" : "PriVtf";
  std::string runSetting(8, ' ');
  tabledb::DAGETC("RUN NAME", runSetting);
  int32_t xst = 0;
  // These tests must precede the general ones: "Def+Vtf+Wav+Acc" also contains "Def+Vtf" and
  // "+Acc", and would otherwise be taken as accepting the whole dialog.
  const bool wave = act.find("+Wav+Upd") != std::string::npos || act.find("+Wav+Apply+Upd") != std::string::npos;
  const bool waveAccepted =
      act.find("+Wav+Acc") != std::string::npos || act.find("+Wav+Apply+Acc") != std::string::npos;
  if (wave || waveAccepted)
    return seaStateDirection(prefix, printMode, waveAccepted, run::rightJustified(padded(trimmed(runSetting), 8)), o,
                             status);
  if (update) {
    // The run list's action, "Pri+Vtf+Run+Lst+Upd", does not contain "Vtf+Upd", so choosing a run
    // leaves these flags untouched.
    if (act.find("Vtf+Upd") != std::string::npos || act == "Pri+Vtf+Upd") {
      if (levelsDefined()) {
        flags("SetAppFlag", {define ? "DefVtfLtr" : "PriVtfLtr"});
        const selection::LongTermDefinition& d = selection::longTermDefinition();
        flags(d.probability_exponents.empty() ? "ClrAppFlag" : "SetAppFlag", {define ? "DefLtrPrb" : "PriLtrPrb"});
        flags(d.return_periods.empty() ? "ClrAppFlag" : "SetAppFlag", {define ? "DefLtrRtn" : "PriLtrRtn"});
        // The choice is set to "Element Results" only when it is neither of the two valid ones, so
        // a choice the user has made is kept.
        const std::string res = alternative(prefix + "LtrRes", xst);
        if (res != "Element Results" && res != "Element Fatigue Point Results")
          ui::XSPALT(prefix + "LtrRes", "Element Results", xst);
      } else {
        flags("ClrAppFlag", {define ? "DefVtfLtr" : "PriVtfLtr"});
      }
    }
    if (act == "Pri+Vtf+Run+Lst+Upd") {
      bool memory = true;
      std::string name = chosenRun(xst, memory);
      if (!memory) {
        status = 1;
        return;
      }
      // In an update a failed read also arrives here as an empty name, and the last run recorded
      // is taken instead. Accepting is stricter and refuses a failed read.
      if (trimmed(name).empty()) {
        const std::vector<int32_t> runs = runRecords();
        if (runs.empty()) {
          status = 1;
          return;
        }
        name = runAt(runs.back()).name;
      }
      o.runPrinted = padded(trimmed(name), 13);
    } else if (act == "Pri+Vtf+Upd") {
      // Puts the print page in its opening state: the file name and element damage fields on, the
      // others off.
      flags("ClrAppFlag", {"VtfFileExte", "VtfDamagPnt", "VtfDamagDir", "VtfDamagSea", "VtfFatiLife", "VtfStrsCycl"});
      flags("SetAppFlag", {"VtfFileName", "VtfDamagEle"});
      std::string name(72, ' ');
      tabledb::DAGETC("VTF FIL NAME USAGE FACTOR", name);
      ui::XSPTXT("PriVtfFilNam", trimmed(name), xst);
      if (xst != 0) {
        compose({"No file name entered  or", "erroneous name."});
        base::MSGUSE(2);
        return errorEnding(xst, status);
      }
      ui::XSPALT("PriVtfFilApp", o.newFile ? "New" : "Old", xst);
    }
    return;
  }

  // Accept.
  std::string runName = run::rightJustified(padded(trimmed(runSetting), 8));
  if (printMode) {
    bool memory = true;
    runName = chosenRun(xst, memory);
    if (!memory) {
      status = 1;
      return;
    }
    if (xst != 0) {
      compose({"Print fatigue check results to VTF file:", "No run name selected or erroneous name."});
      base::MSGUSE(2);
      ui::AINTRY(1);
      status = xst;
      return;
    }
    // With nothing selected the last recorded run is printed. If there are no runs the name stays
    // blank and the lookup below refuses it.
    if (trimmed(runName).empty()) {
      const std::vector<int32_t> runs = runRecords();
      if (!runs.empty()) runName = runAt(runs.back()).name;
    }
    const RunFields f = runByName(runName);
    if (f.record <= 0) {
      base::MSGPUT(" ");
      base::MSGUSE(0);
      compose({"The Run name", trimmed(runName), "you have given does not exist.", "Please try again. If in doubt use",
               "command: PRINT RUN or PRINT RUN-"});
      base::MSGATX(0, "OVERVIEW to see all existing runs.");
      base::MSGPUT(" ");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    o.runPrinted = padded(trimmed(runName), 13);
    o.runCheckType = padded(trimmed(f.check), 8);
    // This test needs the run's record and therefore follows the lookup. It comes before the
    // environment is fetched, so a refused run does not replace the current one.
    if (trimmed(f.check) == "HOTSPOT") {
      base::MSGPUT(" ");
      base::MSGUSE(0);
      base::MSGPUT("Print of fatigue results to VTF file:");
      compose({"Run", trimmed(runName), "is a Hotspot fatigue check run."});
      compose({"Results are not printed to the VTF", "file since they can not be displayed", "in Quobel."});
      base::MSGUSE(1);
      status = 1;
      return;
    }
    // The lists and checks below are those of the run's environment.
    run::currentRun().name = f.name;
    // The current run's name must be set before this call, so that the directions, sea states and
    // frequencies checked later are those of the chosen run and not of the model as it stands.
    int32_t gst = 0;
    run::KDGENV("GET", false, gst);
  }
  const std::string yes = define ? alternative("DefVtf", xst) : "Yes";
  // Answering anything but "Yes" to the define question withdraws the whole definition, and no
  // other field is read.
  if (yes != "Yes") {
    o.clearAll();
    return;
  }
  o.output = true;
  // Choices of an earlier accept are dropped before the new ones are read, as the branches below
  // set only the marks that belong to their own result.
  o.clearSelection();
  o.newFile = false;
  std::string file(256, ' ');
  ui::XSGTXT(prefix + "FilNam", file, xst);
  if (xst != 0) {
    compose({"No file name selected  or", "erroneous name."});
    base::MSGUSE(2);
    return errorEnding(xst, status);
  }
  if (!vtfFileName(file, o)) {
    status = 1;
    return;
  }
  // Any answer except "Old" starts a new file.
  o.newFile = alternative(prefix + "FilApp", xst) != "Old";
  const std::string res = alternative(prefix + "Res", xst);
  if (res == "Element Results") {
    o.elementResults = true;
    const std::string k = alternative(prefix + "ResEle", xst);
    static constexpr std::pair<const char*, int32_t> kKinds[] = {
        {"Max Usage Factor", 1},     {"Fatigue Life", 2},          {"Thickness Correction", 7},
        {"Axial Stress K-factor", 8}, {"Bending Stress K-factor", 9}, {"Shear Stress K-factor", 10},
        {"Stress Cycles", 3}};
    // Maximum usage factor is the default and stands when the answer matches no entry of the
    // table.
    o.resultKind = 1;
    for (const auto& [n, c] : kKinds)
      if (k == n) o.resultKind = c;
    // The upper limit on life has a meaning only for fatigue life, so it is read for that kind
    // alone and otherwise keeps its value.
    if (o.resultKind == 2) ui::XSGREA(prefix + "LifUppLevEle", o.lifeLimit, xst);
  } else if (res == "Element Fatigue Point Results") {
    o.pointResults = true;
    if (alternative(prefix + "ResPnt", xst) == "Part Damage") {
      // A refusal ends the command here, before it can arm the next run or print. The messages are
      // already out, and the status is the one the selection left: 1 after a failed read, still 0
      // after a direction that is not valid.
      if (!partDamageSelection(prefix, printMode, runName, o, status)) return;
    } else {
      o.accumulated = true;
      const std::string k = alternative(prefix + "AccDam", xst);
      o.resultKind = k == "Fatigue Life" ? 2 : k == "Stress Cycles" ? 3 : 1;
      if (o.resultKind == 2) ui::XSGREA(prefix + "LifUppLevPnt", o.lifeLimit, xst);
    }
  } else if (res == "Long Term Response") {
    if (!longTermSelection(prefix, o, status)) return;
  }
  // Defining writes nothing itself: the options stay in the shared record and the mark tells the
  // next run to write the file.
  if (define) {
    o.writeDuringNextRun = true;
    return;
  }
  // A print that failed is a failed command.
  if (printLoop(o) != 0) status = 1;
}

}  // namespace print
