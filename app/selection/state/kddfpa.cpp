// DEFINE LONG-TERM-PROBABILITY and DEFINE LONG-TERM-RETURN-PERIODS: the
// long-term definition and the Weibull fit switch of the next runs.

#include <vector>

#include "app/selection/services/services.h"
#include "app/selection/state/state.h"
#include "base/msg/messag.h"
#include "ui/core/exchange.h"

namespace selection {

namespace {

// Stores the long-term probability levels or return periods of a dialog, together with its Weibull
// switch, in the state that later runs use. KDDFPA looks up the action's row in its table, reads
// that row's five items in order and refuses an empty list before it changes anything. Only an
// accepted list reaches the Weibull switch and the two apply calls at the end. The enumerators
// must keep the order of the table's rows, because the row index is compared with them.
enum Row { kProbability, kReturnPeriods };
constexpr const char* kLevels[5] = {"LtpExp1", "LtpExp2", "LtpExp3", "LtpExp4", "LtpExp5"};
constexpr const char* kYears[5] = {"LtrYrs1", "LtrYrs2", "LtrYrs3", "LtrYrs4", "LtrYrs5"};

// The Weibull fit switch from "Weibull" ("On"/"Off"); unchanged when absent.
void read_weibull() {
  std::string v(8, ' ');
  int32_t st = 0;
  ui::XSGALT("Weibull", v, st);
  if (st != 0) return;
  // Any other text leaves the switch as it is, just like an absent item.
  if (trim(v) == "On") weibullFit().on = 1;
  else if (trim(v) == "Off") weibullFit().on = 0;
}

}  // namespace

const ui::LuCbkTable& KDDFPA_table() {
  static const ui::LuCbkTable t{
      "KDDFPA",
      {{"Def+Ltp+Acc", {"LtpExp1", "LtpExp2", "LtpExp3", "LtpExp4", "LtpExp5", "Weibull"}},
       {"Def+Ltr+Acc", {"LtrYrs1", "LtrYrs2", "LtrYrs3", "LtrYrs4", "LtrYrs5", "Weibull"}}}};
  return t;
}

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
  if (row == kProbability) {
    // The levels end at the first value that is not positive.
    std::vector<int32_t> levels;
    for (const char* k : kLevels) {
      // Zeroed on each pass, so no value carries over from the item before. Items holding 4, 8, 0,
      // 5 give the list 4, 8: the loop stops at the 0 and the 5 is not read.
      int32_t v = 0;
      ui::XSGINT(k, v, st);
      if (st != 0 || v <= 0) break;
      levels.push_back(v);
    }
    if (levels.empty()) {
      base::MSGPUT("DEFINE LONG-TERM-PROBABILITY: at least one probability level must be given.");
      base::MSGUSE(1);
      status = 1;
      return;
    }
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
  // Set by both actions. Each one replaces its own list only, so the other list keeps its earlier
  // values.
  d.levels_defined = true;
  read_weibull();
  apply_run_state();
  apply_run_settings();
}

}  // namespace selection
