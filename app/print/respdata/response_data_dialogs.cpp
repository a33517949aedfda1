// PRINT of data sets, superelements and response data: lists and resets of
// the response-data print dialogs and the print of first-order response
// variables.

#include <algorithm>
#include <vector>

#include "app/print/common/common.h"
#include "app/print/overview/sheet.h"
#include "app/print/respdata/respdata.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "display/environment/environment.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "respdata/access/access.h"
#include "respdata/bodies/bodies.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/frame/frame.h"
#include "respstat/prints/prints.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace print {

// Serves the response-data print dialogs through one callback, KDPRIF, which is steered by a text
// code. Four prefixes print at once. Otherwise, codes ending in Upd reset dialog items, codes
// ending in Fil load a list of choices, and codes ending in Acc read the selection back and print
// it. The list helpers move stored names, numbers and directions into a dialog item, while the
// print helpers go from dialog item to print routine. The outcome travels back in status, which
// KDPRIF clears first. The table of offered entries is built on the first call and shared
// afterwards.
const ui::LuCbkTable& KDPRIF_table() {
  // The entries this description offers; the response-data dialogs of the
  // response-statistics module reach the callback only from a description
  // that offers them.
  static const ui::LuCbkTable t{"KDPRIF", {{"Pri+Sup+Acc"}, {"Pri+Dat+Acc"}}};
  return t;
}

namespace {

// Capacity of the buffers handed to the list and dialog routines, and the bound that reported
// counts are cut to before they size or index a vector. A count of 12000 is treated as 10000.
constexpr int32_t kMaxNames = 10000;

void illegal(std::string_view act, int32_t& status) {
  base::MSGPUT("Callback to S/R KDPRIF is illegal. Action code:");
  base::MSGPUT(act);
  base::MSGUSE(5);
  status = 1;
}

// The return code is dropped, so callers carry on with their lookup whatever RSSDIR reports.
void root() {
  int32_t st = 0;
  respdata::RSSDIR(1, st);
}

// Reads into a full-size buffer of blank 72-character strings and then shortens the vector to the
// reported count. RSLNAM hands back no return code, so a lookup that leaves the count at 0 shows
// as an empty vector, which the put helpers pass on as a list of length zero.
std::vector<std::string> names(std::string_view key, std::string_view kind) {
  std::vector<std::string> v(kMaxNames, std::string(72, ' '));
  int32_t n = 0;
  respstat::RSLNAM(key, kind, kMaxNames, n, v);
  // The clamp protects the resize in both directions: a negative count would turn into a huge
  // unsigned size, and a count above the capacity would add entries that were not read.
  v.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxNames)));
  return v;
}

// Returns the code of the dialog call, which KDPRIF hands on as its status; the stored count is
// not used.
int32_t putNames(std::string_view item, const std::vector<std::string>& v) {
  int32_t stored = 0, st = 0;
  ui::XSPTVC(item, v, static_cast<int32_t>(v.size()), stored, st);
  return st;
}

// The numbers after the first four characters of the names.
int32_t putNumbers(std::string_view item, const std::vector<std::string>& v) {
  // Filled by appending because a name without a readable number is left out: three names of which
  // one fails give a list of two.
  std::vector<int32_t> nums;
  for (const std::string& s : v) {
    int32_t k = 0, st = 0;
    envfat::EFGNUM(s, k, st);
    if (st == 0) nums.push_back(k);
  }
  int32_t stored = 0, st = 0;
  ui::XSPIVC(item, nums, static_cast<int32_t>(nums.size()), stored, st);
  return st;
}

// Serves four direction lists that differ in the item name alone: WavDir, WavDi1, WavDi2 and Dir.
int32_t putDirections(std::string_view item) {
  root();
  std::vector<float> a(kMaxNames);
  int32_t n = 0, st = 0;
  envfat::EFWDAN(kMaxNames, n, a, st);
  a.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxNames)));
  // Works on the list already cut to n. The count passed to the dialog is a.size() taken after
  // this call, not n, so directions added here are offered too.
  respstat::offerBothHalfTurns(a);
  int32_t stored = 0, xst = 0;
  ui::XSPRVC(item, a, static_cast<int32_t>(a.size()), stored, xst);
  return xst;
}

// Handles the items in the given order and stops at the first failure, leaving the later ones as
// they were. status is written on failure only, so the caller must have cleared it before; KDPRIF
// does that at its start.
void undefined(std::initializer_list<const char*> keys, int32_t& status) {
  for (const char* k : keys) {
    int32_t st = 0;
    ui::AIUNDF(k, st);
    if (st != 0) {
      status = st;
      return;
    }
  }
}

// Takes the matrix from the three characters at offset 8: "Pri+Mat+AdM+Fre+Fil" gives "AdM" and so
// ADDMASS. substr throws when the start lies beyond the end, so the code must have at least eight
// characters; the caller has matched the full code by then.
const char* matrixKind(std::string_view act) {
  const std::string_view k = act.substr(8, 3);
  if (k == "AdM") return "ADDMASS";
  if (k == "Pot") return "POTENTIA";
  if (k == "Tot") return "DAMPING";
  return "VISCOUS";
}

// Compares whole codes, so "Pri+RCS" does not match "Pri+RCS+Acc". Tests on a prefix go through
// the seven-character variable in KDPRIF instead.
bool oneOf(std::string_view act, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), act) != list.end();
}

// An empty selection: its message, a blank line, a new try in line mode.
void emptySelection(std::string_view text, int32_t& status) {
  base::MSGPUT(text);
  base::MSGPUT(" ");
  base::MSGUSE(2);
  ui::AINTRY(1);
  status = 1;
}

// The item prints of the module: an empty selection is refused; otherwise
// phase 1, phase 2 per item, and phase 3 when at least one item printed.
template <class Item, class Print>
void itemPrint(const std::vector<Item>& items, Print print, int32_t& status) {
  int32_t st = 0;
  // Phases 1 and 3 concern no particular item, so a default-constructed one fills the parameter. A
  // failure here ends the print before an item is tried.
  print(1, Item{}, st);
  if (st != 0) {
    status = 1;
    return;
  }
  int32_t printed = 0;
  for (const Item& i : items) {
    int32_t ist = 0;
    print(2, i, ist);
    // Code 0 counts as printed, -1 ends the loop, and another code passes over that item alone.
    // With results 0, 4, -1 over five items, one is printed, the last two are not tried, and phase
    // 3 still runs.
    if (ist == 0) ++printed;
    if (ist == -1) break;
  }
  if (printed == 0) {
    status = 1;
    return;
  }
  print(3, Item{}, st);
}

// One response spectrum of the FUN table: the function named by the
// single-spectrum CODE (4 cross, 5 auto) and the number in "SinNum", printed
// on the "PRINT DESTIN" device.
void singleSpectrum(int32_t code, int32_t& status) {
  int32_t number = 0, st = 0;
  ui::XSGINT("SinNum", number, st);
  if (st != 0) return emptySelection(code == 4 ? "No response cross spectra selected" : "No response spectra selected", status);
  std::string name(8, ' ');
  // The dialog holds a number but EFPRFN is addressed by function name, so the number is
  // translated first.
  envfat::RGENAM(code, number, name, st);
  if (st != 0) {
    status = 1;
    return;
  }
  int32_t destination = 0;
  tabledb::DAGEIC("PRINT DESTIN", destination);
  int32_t pst = 0;
  display::environment::EFPRFN(code, destination, trimmed(name), pst);
  if (pst != 0) status = 1;
}

// "Pri+RCS+Acc" (KIND 2), "Pri+RSp+Acc" (KIND 1).
void spectra(int32_t kind, int32_t& status) {
  std::string choice(24, ' ');
  int32_t st = 0;
  // The return code is not looked at. A choice other than "Spectrum Statistics", blank included,
  // leads to the single-spectrum print, where kind 1 becomes code 5 and kind 2 becomes code 4.
  ui::XSGALT("Spec", choice, st);
  if (trimmed(choice) != "Spectrum Statistics") return singleSpectrum(kind == 1 ? 5 : 4, status);
  std::vector<int32_t> nums(kMaxNames);
  int32_t n = 0;
  // st may still hold the code of the choice read above; clearing it keeps that from being taken
  // for a failed read of the numbers.
  st = 0;
  ui::XSGIVC("RefNum", nums, kMaxNames, n, st);
  if (st != 0 || n <= 0)
    return emptySelection(kind == 1 ? "No response spectra selected" : "No response cross spectra selected", status);
  nums.resize(static_cast<std::size_t>(std::min(n, kMaxNames)));
  // kind is bound here, so itemPrint needs to know only phase and number. RSWRCS sees phase 1,
  // phase 2 for the numbers in turn, then phase 3.
  itemPrint(nums, [kind](int32_t phase, int32_t number, int32_t& s) { respstat::RSWRCS(phase, kind, number, s); },
            status);
}

// "Pri+STR+Acc": the values of the short-term responses numbered in
// "RefNum", each against the periods of its sea states.
void shortTermResponses(int32_t& status) {
  std::vector<int32_t> nums(kMaxNames);
  int32_t n = 0, st = 0;
  ui::XSGIVC("RefNum", nums, kMaxNames, n, st);
  if (st != 0 || n <= 0) return emptySelection("No short term responses selected", status);
  int32_t destination = 0;
  tabledb::DAGEIC("PRINT DESTIN", destination);
  int32_t printed = 0;
  // A number that cannot be printed does not spoil the others. If 3, 7 and 9 are chosen and 7 does
  // not exist, 7 is reported, 3 and 9 are tried, and status turns 1 only when no response came
  // out.
  for (int32_t i = 0; i < std::min(n, kMaxNames); ++i) {
    std::string name(8, ' ');
    envfat::RGENAM(6, nums[static_cast<std::size_t>(i)], name, st);
    // Two tests are needed: the number may yield no name, and a name it yields may have no entry
    // in FUN.NAM.
    if (st != 0 || envfat::EFEXIS("FUN.NAM", "", name) == 0) {
      base::MSGPUT("Short term response number " + std::to_string(nums[static_cast<std::size_t>(i)]) +
                   " does not exist");
      base::MSGUSE(1);
      continue;
    }
    int32_t pst = 0;
    display::environment::EFPRFN(6, destination, trimmed(name), pst);
    if (pst == 0) ++printed;
  }
  if (printed == 0) status = 1;
}

void specificPoints(int32_t& status) {
  root();
  std::vector<std::string> v(kMaxNames, std::string(8, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("Name", v, kMaxNames, n, st);
  if (st != 0 || n <= 0) return emptySelection("No specific points selected", status);
  // itemPrint walks the whole vector, so the unused blank names behind the n-th must be cut off,
  // or they would be printed as points.
  v.resize(static_cast<std::size_t>(std::min(n, kMaxNames)));
  itemPrint(v, [](int32_t phase, const std::string& name, int32_t& s) { respstat::RSWSPP(phase, name, s); }, status);
}

void workability(int32_t& status) {
  std::vector<std::string> v(kMaxNames, std::string(8, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("Name", v, kMaxNames, n, st);
  if (st != 0 || n <= 0) return emptySelection("No workability analysis selected", status);
  int32_t printed = 0;
  // RSWWOR is called with a name and no phase, so this loop does not go through itemPrint. It
  // reads the codes the same way: 0 is printed, -1 stops.
  for (int32_t i = 0; i < std::min(n, kMaxNames); ++i) {
    int32_t wst = 0;
    respstat::RSWWOR(v[static_cast<std::size_t>(i)], wst);
    if (wst == 0) ++printed;
    if (wst == -1) break;
  }
  if (printed == 0) status = 1;
}

// "Pri+RVa+Acc" with "Second Order": every pair of a first and a second
// direction of every name; the first failing pair ends the print.
void secondOrder(int32_t& status) {
  std::vector<std::string> vars(kMaxNames, std::string(8, ' '));
  int32_t nv = 0, st = 0;
  ui::XSGTVC("Nam2", vars, kMaxNames, nv, st);
  if (st != 0 || nv <= 0) return emptySelection("No response variables selected", status);
  std::vector<float> d1(kMaxNames), d2(kMaxNames);
  int32_t n1 = 0, n2 = 0;
  st = 0;
  ui::XSGRVC("WavDi1", d1, kMaxNames, n1, st);
  if (st != 0 || n1 <= 0) return emptySelection("No wave directions selected", status);
  st = 0;
  ui::XSGRVC("WavDi2", d2, kMaxNames, n2, st);
  if (st != 0 || n2 <= 0) return emptySelection("No wave directions selected", status);
  int32_t pst = 0;
  // Phase 1 waits until names and both direction lists are known to be filled, so an incomplete
  // dialog is refused before a print is opened. Once it succeeds, both ways out go through phase
  // 3.
  respstat::RSWRVA(1, "", 0, 0, 0, pst);
  if (pst != 0) {
    status = 1;
    return;
  }
  for (int32_t i = 0; i < std::min(nv, kMaxNames); ++i) {
    const std::string name = padded(vars[static_cast<std::size_t>(i)], 8);
    std::vector<float> sd(respdata::kMaxDirections), sf(respdata::kMaxEntries);
    int32_t ns = 0, nfr = 0, rst = 0;
    respdata::RSTFDF(name, ns, sd, nfr, sf, rst);
    // One Froude number serves the pairs of a variable: the first stored one, or 0 when the read
    // fails or none is stored.
    const float froude = rst == 0 && nfr > 0 ? sf[0] : 0.0f;
    // The second direction runs fastest. Two first and three second directions give six calls for
    // a name.
    for (int32_t a = 0; a < std::min(n1, kMaxNames); ++a)
      for (int32_t b = 0; b < std::min(n2, kMaxNames); ++b) {
        int32_t ist = 0;
        respstat::RSWRVA(2, name, d1[static_cast<std::size_t>(a)], d2[static_cast<std::size_t>(b)], froude, ist);
        if (ist != 0) {
          // Ends the print that phase 1 opened, since the return below bypasses the closing call
          // after the loops.
          respstat::RSWRVA(3, "", 0, 0, 0, pst);
          status = 1;
          return;
        }
      }
  }
  respstat::RSWRVA(3, "", 0, 0, 0, pst);
}

// "Pri+RVa+Acc": the first-order response variables at the chosen wave
// directions, every stored Froude number of a direction.
void responseVariables(float tol, int32_t& status) {
  std::string order(24, ' ');
  int32_t st = 0;
  ui::XSGALT("Order", order, st);
  // Branches off before the selections are read because the second-order print has items of its
  // own: Nam2, WavDi1 and WavDi2.
  if (trimmed(order) == "Second Order") return secondOrder(status);
  std::vector<std::string> vars(kMaxNames, std::string(8, ' '));
  int32_t nv = 0;
  st = 0;
  ui::XSGTVC("Name", vars, kMaxNames, nv, st);
  if (st != 0 || nv <= 0) return emptySelection("No response variables selected", status);
  std::vector<float> dirs(kMaxNames);
  int32_t nd = 0;
  st = 0;
  ui::XSGRVC("WavDir", dirs, kMaxNames, nd, st);
  if (st != 0 || nd <= 0) return emptySelection("No wave directions selected", status);
  nv = std::min(nv, kMaxNames);
  nd = std::min(nd, kMaxNames);
  int32_t pst = 0;
  // KDPRRV keeps its table between calls, so mode 1 has to come before the rows of mode 2, and
  // mode 3 releases the table at the end.
  KDPRRV(1, "", 0, 0, pst);
  if (pst != 0) {
    status = 1;
    return;
  }
  int32_t printed = 0;
  for (int32_t i = 0; i < nv; ++i) {
    const std::string name = padded(vars[static_cast<std::size_t>(i)], 8);
    std::vector<float> sd(respdata::kMaxDirections), sf(respdata::kMaxEntries);
    int32_t ns = 0, nfr = 0, rst = 0;
    respdata::RSTFDF(name, ns, sd, nfr, sf, rst);
    // A failed read counts as no stored directions: headingIndex then gets an empty span instead
    // of unfilled entries.
    if (rst != 0) ns = 0;
    ns = std::clamp<int32_t>(ns, 0, respdata::kMaxDirections);
    nfr = std::clamp<int32_t>(nfr, 0, respdata::kMaxEntries);
    for (int32_t j = 0; j < nd; ++j) {
      const float d = dirs[static_cast<std::size_t>(j)];
      // The result is a place counted from 1, so 3 means sd[2], and zero or less means that no
      // stored direction matches within the tolerance.
      const int32_t at = respstat::headingIndex(d, std::span<const float>(sd.data(), static_cast<std::size_t>(ns)), ns, tol);
      if (at <= 0) {
        base::MSGPUT("Wave direction $$$$G$$$ is not");
        base::MSGFRE(d);
        base::MSGATX(1, "available for response variable");
        base::MSGATX(1, "$$$$$$$$");
        base::MSGFTX(trimmed(name));
        base::MSGPUT(" ");
        base::MSGUSE(1);
        continue;
      }
      for (int32_t k = 0; k < nfr; ++k) {
        int32_t ist = 0;
        // Passes the stored direction instead of the chosen one, because the data are looked up
        // with it and the two may differ by the tolerance.
        KDPRRV(2, name, sd[static_cast<std::size_t>(at - 1)], sf[static_cast<std::size_t>(k)], ist);
        if (ist == 0) ++printed;
      }
    }
  }
  if (printed == 0) {
    status = 1;
    return;
  }
  KDPRRV(3, "", 0, 0, pst);
}

}  // namespace

void KDPRIF(std::string& action, int32_t& status) {
  status = 0;
  int32_t multiple = 0;
  float tol = 0;
  tabledb::DAGERC("TOLER DIR DEG", tol);
  tabledb::DAGEIC("MULTIPLE BODY", multiple);
  run::KeepDirectory keep;
  // The comparisons below are exact, so surrounding blanks of the dialog's text have to go first.
  const std::string act = trimmed(action);
  // A code of fewer than seven characters gives an empty prefix; it matches none of the prefix
  // tests and ends at the illegal-code message.
  const std::string seven = act.size() >= 7 ? act.substr(0, 7) : std::string();
  // The prints go to the destination of "PRINT DESTIN".
  const bool prints = seven == "Pri+Ovv" || seven == "Pri+Dat" || seven == "Pri+Sup" || seven == "Pri+Lim" ||
                      oneOf(act, {"Pri+RCS+Acc", "Pri+RSp+Acc", "Pri+RVa+Acc", "Pri+SPP+Acc", "Pri+STR+Acc", "Pri+Wor+Acc"});
  if (prints) sheet::selectSettingsDevice();
  // Offset 8 is the part behind the second plus sign. Codes of up to eight characters pass an
  // empty text, so substr is not asked to start beyond the end.
  if (seven == "Pri+Ovv") return respstat::RSWOVV(act.size() > 8 ? std::string_view(act).substr(8, 3) : "");
  if (seven == "Pri+Dat") return respstat::RSWSUP("Dat");
  if (seven == "Pri+Sup") return respstat::RSWSUP("Sup");
  if (seven == "Pri+Lim") return respstat::RSWLIM();
  int32_t st = 0;
  if (oneOf(act, {"Pri+Mat+AdM+Upd", "Pri+Mat+Pot+Upd", "Pri+Mat+Tot+Upd"})) {
    // With MULTIPLE BODY at 1 the first stored superelement name becomes the preset body, provided
    // there is one; otherwise Body is set to 0 and gets no text.
    if (multiple == 1) {
      ui::AIVALF("Body", 1, st);
      root();
      const std::vector<std::string> v = names("SUP.NAM", "");
      if (!v.empty()) ui::XSPTXT("Body", v.front(), st);
    } else {
      ui::AIVALF("Body", 0, st);
    }
    ui::XSPALT("PreMod", "Full Matrix", st);
    ui::AIUNDF("Elem", st);
    status = st;
  } else if (oneOf(act, {"Pri+Mat+AdM+Bdy+Upd", "Pri+Mat+Pot+Bdy+Upd", "Pri+Mat+Tot+Bdy+Upd"})) {
  } else if (oneOf(act, {"Pri+RCS+Upd", "Pri+RSp+Upd"})) {
    // Presets the choice to the exact text that spectra compares with, so an untouched dialog
    // prints statistics.
    ui::XSPALT("Spec", "Spectrum Statistics", st);
    ui::AIUNDF("RefNum", st);
    status = st;
  } else if (act == "Pri+RVa+Upd") {
    undefined({"Name", "Nam2", "WavDir", "WavDi1", "WavDi2"}, status);
  } else if (act == "Pri+2ST+Upd") {
    undefined({"Prob"}, status);
  } else if (act == "Pri+STR+Upd") {
    undefined({"RefNum"}, status);
  } else if (act == "Pri+STS+Upd") {
    ui::XSPALT("Dist", "Rayleigh", st);
    // Each step runs only if the one before it succeeded, so status keeps the code of the first
    // failure.
    if (st == 0) ui::XSPALT("Input", "Sea State Duration", st);
    status = st;
    if (st == 0) undefined({"Level", "RefR", "Prob", "RefP", "Durat", "RefD"}, status);
  } else if (oneOf(act, {"Pri+SPP+Upd", "Pri+Wor+Upd"})) {
    undefined({"Name"}, status);
  } else if (oneOf(act, {"Pri+Mat+AdM+Bdy+Fil", "Pri+Mat+Pot+Bdy+Fil", "Pri+Mat+Tot+Bdy+Fil"})) {
    root();
    std::vector<std::string> v = names("SUP.NAM", "");
    if (multiple == 1) {
      int32_t n = static_cast<int32_t>(v.size()), rst = 0;
      // RSRMCO is told that the list has kMaxNames places, so the shortened vector is padded back
      // to that length first and cut to the returned count afterwards.
      v.resize(kMaxNames, std::string(72, ' '));
      respdata::RSRMCO(kMaxNames, v, n, rst);
      v.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxNames)));
    }
    status = putNames("Body", v);
  } else if (oneOf(act, {"Pri+Mat+AdM+Ele+Fil", "Pri+Mat+Pot+Ele+Fil", "Pri+Mat+Tot+Ele+Fil"})) {
    std::vector<int32_t> codes;
    // Builds the 36 codes of a 6 by 6 matrix as ten times the row plus the column: row 2, column 5
    // gives 25, and the list runs from 11 to 66.
    for (int32_t r = 1; r <= 6; ++r)
      for (int32_t c = 1; c <= 6; ++c) codes.push_back(10 * r + c);
    int32_t stored = 0;
    ui::XSPIVC("Elem", codes, 36, stored, status);
  } else if (oneOf(act, {"Pri+Mat+AdM+Fre+Fil", "Pri+Mat+Pot+Fre+Fil", "Pri+Mat+Tot+Fre+Fil"})) {
    std::string code(16, ' '), b1(16, ' '), b2(16, ' ');
    // The chosen body supplies the code for the frequency lookup; without multiple bodies the code
    // stays blank.
    if (multiple == 1) {
      std::string body(72, ' ');
      ui::XSGTXT("Body", body, st);
      respdata::RSBODN(body, code, b1, b2, st);
    }
    std::vector<float> f(kMaxNames);
    int32_t n = 0, mst = 0;
    respdata::RSMEXI(code, matrixKind(act), n, f, mst);
    int32_t stored = 0;
    // After a failed lookup the count is 0, so the dialog gets an empty list and not the contents
    // of the buffer.
    ui::XSPRVC("Freq", f, mst == 0 ? std::clamp(n, 0, kMaxNames) : 0, stored, status);
  } else if (oneOf(act, {"Pri+RSp+MNm+Fil", "Pri+RSp+SNm+Fil"})) {
    // Both codes list the same spectra. RefNum is the list that spectra reads, SinNum the number
    // that singleSpectrum reads.
    status = putNumbers(act == "Pri+RSp+MNm+Fil" ? "RefNum" : "SinNum", names("FUN.NAM", "RES-SPC-AUTO"));
  } else if (act == "Pri+RVa+Nam+Fil") {
    status = putNames("Name", names("TRC.NAM", ""));
  } else if (act == "Pri+RVa+Na2+Fil") {
    status = putNames("Nam2", names("2TC.NAM", ""));
  } else if (act == "Pri+RVa+Dir+Fil" || act == "Pri+RVa+Di1+Fil" || act == "Pri+RVa+Di2+Fil") {
    status = putDirections(act == "Pri+RVa+Dir+Fil" ? "WavDir" : act == "Pri+RVa+Di1+Fil" ? "WavDi1" : "WavDi2");
  } else if (act == "Pri+STR+Num+Fil") {
    status = putNumbers("RefNum", names("FUN.NAM", "SHO-TRM-RESP"));
  } else if (act == "Pri+2ST+For+Fil") {
    std::vector<std::string> f;
    for (int i = 1; i <= 6; ++i) f.push_back(padded("EXCITATIONFORCE-" + std::to_string(i), 20));
    status = putNames("Forc", f);
  } else if (act == "Pri+2ST+Spc+Fil") {
    root();
    status = putNames("WavSpc", names("FUN.NAM", "WAV-SPC"));
  } else if (act == "Pri+2ST+Spr+Fil") {
    root();
    std::vector<std::string> v = names("FUN.NAM", "WAV-SPR");
    // Offers a choice beyond the stored names, added only while there is room, so the list does
    // not outgrow kMaxNames.
    if (static_cast<int32_t>(v.size()) < kMaxNames) v.push_back(padded("NONE", 72));
    status = putNames("WavSpr", v);
  } else if (act == "Pri+2ST+Dir+Fil") {
    status = putDirections("Dir");
  } else if (oneOf(act, {"Pri+STS+RfR+Fil", "Pri+STS+RfP+Fil", "Pri+STS+RfD+Fil"})) {
    // The same numbers fill one of three items, picked by the three characters at offset 8 of the
    // code.
    status = putNumbers(act.substr(8, 3) == "RfR" ? "RefR" : act.substr(8, 3) == "RfP" ? "RefP" : "RefD",
                        names("FUN.NAM", "RES-SPC-AUTO"));
  } else if (act == "Pri+SPP+Nam+Fil") {
    root();
    status = putNames("Name", names("SPP.NAM", ""));
  } else if (act == "Pri+Wor+Nam+Fil") {
    status = putNames("Name", names("WAC.NAM", ""));
  } else if (act == "Pri+RCS+Acc") {
    spectra(2, status);
  } else if (act == "Pri+RSp+Acc") {
    spectra(1, status);
  } else if (act == "Pri+STR+Acc") {
    shortTermResponses(status);
  } else if (act == "Pri+SPP+Acc") {
    specificPoints(status);
  } else if (act == "Pri+Wor+Acc") {
    workability(status);
  } else if (act == "Pri+RVa+Acc") {
    responseVariables(tol, status);
  } else {
    illegal(act, status);
  }
}

}  // namespace print
