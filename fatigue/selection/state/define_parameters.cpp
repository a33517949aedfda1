// DEFINE LONG-TERM-PROBABILITY and DEFINE LONG-TERM-RETURN-PERIODS (the
// long-term definition and the Weibull fit switch of the next runs),
// DEFINE LONG-TERM-STRESS (the long-term stress components), DEFINE
// STATIC-LOAD-CASE and DEFINE WIDE-BAND-CORRECTION.

#include <algorithm>
#include <vector>

#include "fatigue/selection/services/services.h"
#include "fatigue/selection/state/state.h"
#include "base/msg/message.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

// The values are row indexes of KDDFPA_table and must keep its order: "Def+Lts+Acc" is the third
// row, hence kStress is 2.
enum Row { kProbability, kReturnPeriods, kStress, kStatic, kWideBand };
constexpr const char* kLevels[5] = {"LtpExp1", "LtpExp2", "LtpExp3", "LtpExp4", "LtpExp5"};
constexpr const char* kYears[5] = {"LtrYrs1", "LtrYrs2", "LtrYrs3", "LtrYrs4", "LtrYrs5"};
constexpr const char* kComponents[10] = {"LtsCmp1", "LtsCmp2", "LtsCmp3", "LtsCmp4", "LtsCmp5",
                                         "LtsCmp6", "LtsCmp7", "LtsCmp8", "LtsCmp9", "LtsCmp10"};

std::string radio(std::string_view key) {
  std::string v(16, ' ');
  int32_t st = 0;
  ui::XSGALT(key, v, st);
  // A failed read gives an empty text, which matches no option; callers comparing with "On" or
  // "Yes" then get false.
  return st == 0 ? trim(v) : std::string();
}

// DEFINE LONG-TERM-STRESS: the switch, the components (three-letter names,
// up to ten, ending at the first blank), whether the SCFs are applied,
// the system and whether the static stress is included.
int32_t long_term_stress() {
  FatigueParameters& p = fatigueParameters();
  const std::string on = radio("LtsSwi");
  // Only "Off" switches off; any other value, a failed read included, goes on to the components.
  // The remaining settings keep their values.
  if (on == "Off") {
    p.long_term = false;
    p.long_term_codes.clear();
    return 0;
  }
  // Collected apart from p, so a refused component leaves the earlier definition whole.
  std::vector<int32_t> codes;
  for (const char* k : kComponents) {
    std::string v(8, ' ');
    int32_t st = 0;
    ui::XSGTXT(k, v, st);
    if (st != 0 || trim(v).empty()) break;
    const int32_t c = long_term_code(trim(v));
    if (c == 0) {
      base::MSGPUT("DEFINE LONG-TERM-STRESS: unknown stress component");
      base::MSGATX(1, trim(v));
      base::MSGATX(0, "; use Sp1, Seq, Sxx, Syy, Szz, Sxy, Szx, Syz, Sp2 or Sp3.");
      base::MSGUSE(1);
      return 1;
    }
    // Repeats are dropped and the order of first entry is kept: Sxx, Syy, Sxx gives two codes.
    if (std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
  }
  // Also reached when the first field is blank and later ones are filled, since reading stops at
  // the first blank.
  if (codes.empty()) {
    base::MSGPUT("DEFINE LONG-TERM-STRESS: at least one stress component must be given.");
    base::MSGUSE(1);
    return 1;
  }
  p.long_term = true;
  p.long_term_codes = codes;
  p.scf_applied = radio("LtsScf") == "Yes";
  p.global = radio("LtsSys") == "Global";
  p.static_included = radio("DefLngTrmStrSta") == "Static Yes";
  return 0;
}

// DEFINE STATIC-LOAD-CASE: the switch, the load case and its factor, and
// the limit reduction factors in tension and compression.
int32_t static_load_case() {
  FatigueParameters& p = fatigueParameters();
  LongTermDefinition& d = longTermDefinition();
  // Here anything but "On" switches off, unlike the long-term stress. The load case, its factor
  // and the limit factors are kept.
  if (radio("StaSwi") != "On") {
    p.static_stress = false;
    return 0;
  }
  int32_t lcase = 0, st = 0;
  ui::XSGINT("StaLcs", lcase, st);
  if (st != 0 || lcase <= 0) {
    base::MSGPUT("DEFINE STATIC-LOAD-CASE: a positive load case number must be given.");
    base::MSGUSE(1);
    return 1;
  }
  // The load factor falls back to 1 when it can't be read, while the limit factors fall back to
  // their present values.
  float factor = 1.0f, ten = d.fac_lim_ten, com = d.fac_lim_com;
  ui::XSGREA("StaFac", factor, st);
  if (st != 0) factor = 1.0f;
  ui::XSGREA("FacLimTen", ten, st);
  if (st != 0) ten = d.fac_lim_ten;
  ui::XSGREA("FacLimCom", com, st);
  if (st != 0) com = d.fac_lim_com;
  // Only the limit factors must be positive; the sign of the load factor is not checked.
  if (ten <= 0.0f || com <= 0.0f) {
    base::MSGPUT("DEFINE STATIC-LOAD-CASE: the limit reduction factors must be positive.");
    base::MSGUSE(1);
    return 1;
  }
  // Nothing is assigned until all checks have passed, so a refused command changes neither p nor
  // d.
  p.static_stress = true;
  p.static_load_case = lcase;
  p.static_factor = factor;
  d.fac_lim_ten = ten;
  d.fac_lim_com = com;
  return 0;
}


// The Weibull fit switch from "Weibull" ("On"/"Off"); unchanged when absent.
void read_weibull() {
  std::string v(8, ' ');
  int32_t st = 0;
  ui::XSGALT("Weibull", v, st);
  if (st != 0) return;
  if (trim(v) == "On") weibullFit().on = 1;
  else if (trim(v) == "Off") weibullFit().on = 0;
}

}  // namespace

// Pairs each accept action with the dialog values it reads. A new row needs its place in Row as
// well, because KDDFPA branches on the index.
const ui::LuCbkTable& KDDFPA_table() {
  static const ui::LuCbkTable t{
      "KDDFPA",
      {{"Def+Ltp+Acc", {"LtpExp1", "LtpExp2", "LtpExp3", "LtpExp4", "LtpExp5", "Weibull"}},
       {"Def+Ltr+Acc", {"LtrYrs1", "LtrYrs2", "LtrYrs3", "LtrYrs4", "LtrYrs5", "Weibull"}},
       {"Def+Lts+Acc",
        {"LtsSwi", "LtsCmp1", "LtsCmp2", "LtsCmp3", "LtsCmp4", "LtsCmp5", "LtsCmp6", "LtsCmp7", "LtsCmp8",
         "LtsCmp9", "LtsCmp10", "LtsScf", "LtsSys", "DefLngTrmStrSta"}},
       {"Def+Sta+Acc", {"StaSwi", "StaLcs", "StaFac", "FacLimTen", "FacLimCom"}},
       {"Def+Wbc+Acc", {"WidBanCor"}}}};
  return t;
}

// Finds the action's row, reads and checks its values, then applies and stores the definition.
// Refused input sets status 1 and returns before anything is applied or stored.
void KDDFPA(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = trim(action);
  const int32_t row = ui::LuCbkTableIndex(KDDFPA_table(), act);
  if (row < 0) {
    base::MSGPUT("KDDFPA Action not implemented:");
    base::MSGATX(1, act);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  LongTermDefinition& d = longTermDefinition();
  int32_t st = 0;
  // These three rows end here: they set no probability levels or periods, so levels_defined and
  // the accepted handler are left alone.
  if (row == kStress || row == kStatic || row == kWideBand) {
    if (row == kStress) status = long_term_stress();
    else if (row == kStatic) status = static_load_case();
    else d.wide_band_correction = radio("WidBanCor") == "On";
    if (status == 0) {
      apply_run_settings();
      store_long_term_definition();
    }
    return;
  }
  if (row == kProbability) {
    // The levels end at the first value that is not positive.
    std::vector<int32_t> levels;
    for (const char* k : kLevels) {
      int32_t v = 0;
      ui::XSGINT(k, v, st);
      // Values 8, 6, 0, 4 give the levels 8 and 6; the 4 is never read.
      if (st != 0 || v <= 0) break;
      levels.push_back(v);
    }
    if (levels.empty()) {
      base::MSGPUT("DEFINE LONG-TERM-PROBABILITY: at least one probability level must be given.");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    // Replaces the whole list; the return periods stay as they were, and the other branch likewise
    // leaves the exponents.
    d.probability_exponents = levels;
  } else {
    std::vector<float> years;
    for (const char* k : kYears) {
      float v = 0.0f;
      ui::XSGREA(k, v, st);
      if (st != 0 || v <= 0.0f) break;
      years.push_back(v);
    }
    if (years.empty()) {
      base::MSGPUT("DEFINE LONG-TERM-RETURN-PERIODS: at least one return period must be given.");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    d.return_periods = years;
  }
  d.levels_defined = true;
  // Must come before the store below, which writes the fit switch along with the definition.
  read_weibull();
  apply_run_state();
  apply_run_settings();
  store_long_term_definition();
  // The handler is optional and runs last, when the new levels are already applied and stored.
  if (longTermLevelsAccepted()) longTermLevelsAccepted()(row == kProbability ? "Def+LTP+Par+Acc" : "Def+LTR+Par+Acc");
}

// Returned by reference so that another part of the program can assign the handler; it is empty
// until then, which the caller tests.
std::function<void(std::string_view action)>& longTermLevelsAccepted() {
  static std::function<void(std::string_view)> f;
  return f;
}

}  // namespace selection
