#pragma once
// State of the fatigue parameters, the long-term definition and the weld
// normal lines (one block each), and their connection to the stress reading
// at check points and to the run state.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu/cbktable.h"

namespace selection {

// The fatigue parameters of the next run.
struct FatigueParameters {
  bool static_stress = false;        // static stresses added to the check
  int32_t static_load_case = 0;
  float static_factor = 1.0f;
  bool long_term = false;            // "Long Term Stress Components" "On"
  std::vector<int32_t> long_term_codes;  // 1..10
  bool scf_applied = false;          // factors applied to the long-term stress
  bool global = false;               // long-term stress in the global system
  bool static_included = false;      // "Static Yes"
  bool equal_scf = false;
};
FatigueParameters& fatigueParameters();

// The long-term definition of DEFINE LONG-TERM-PROBABILITY and
// DEFINE LONG-TERM-RETURN-PERIODS.
struct LongTermDefinition {
  bool levels_defined = false;
  std::vector<int32_t> probability_exponents;  // at most 5, ends at the first non-positive
  std::vector<float> return_periods;           // at most 5 years
  int32_t exceedance_levels = 10;
  bool wide_band_correction = false;
  float fac_lim_ten = 1.0f;   // FacLimTen
  float fac_lim_com = 0.6f;   // FacLimCom
};
LongTermDefinition& longTermDefinition();
// Told (with "Def+LTP+Par+Acc" or "Def+LTR+Par+Acc") when DEFINE
// LONG-TERM-PROBABILITY or LONG-TERM-RETURN-PERIODS has been accepted, so
// that the VTF results dialogs offer or hide their long-term choices. Not
// installed: nothing.
std::function<void(std::string_view action)>& longTermLevelsAccepted();

// The Weibull fit switch (1 on, 0 off).
struct WeibullFit {
  int32_t on = 0;
};
WeibullFit& weibullFit();

// Weld normal lines assigned, and the method 0 "Sector Stress",
// 1 "Area Stress", 2 the third method.
struct WeldLineState {
  bool assigned = false;
  int32_t method = 0;
};
WeldLineState& weldLineState();
// Takes the weld normal line state back from the model database at the
// start of an old one: assigned while an element or hotspot refers to a
// stored line, the method from its setting.
void restore_weld_line_state();

// The long-term component names by code 1..10 and the spellings accepted.
inline constexpr std::array<const char*, 10> kLongTermNames = {"Sp1", "Seq", "Sxx", "Syy", "Szz",
                                                               "Sxy", "Szx", "Syz", "Sp2", "Sp3"};
// Code 1..10 of a component name, 0 when unknown.
int32_t long_term_code(std::string_view name);

// Fills the stress reading's run settings from the settings of the model
// database and the blocks above; called before a run reads stresses.
void apply_run_settings();
// Writes the stress-range exponent switch and exponents of the long-term
// definition into the run state (logical 11, integers 5 to 10).
void apply_run_state();
// Hands the long-term stress components, the static load case switch, the
// Weibull fit switch (when levels were defined), the limit reduction
// factors and the wide-band correction to the run's environment and check
// settings.
void apply_run_environment();
// All three above: what a fatigue run reads of the check-point settings,
// called when a run starts.
void prepare_run();
// Keeps the blocks above that DEFINE sets (long-term definition, long-term
// stress, static load case, wide-band correction, Weibull fit switch) with
// the model database, and takes them back at the start of an old one; a
// database without them keeps the defaults.
void store_long_term_definition();
void restore_long_term_definition();
// Installs the readers of HOT, WNL and RES records of the model directory
// for the stress reading at check points.
void install_check_point_tables();

// DEFINE LONG-TERM-STRESS ("Def+Lts+Acc": "LtsSwi" On/Off, components
// "LtsCmp1".."LtsCmp10", "LtsScf" Yes/No, "LtsSys" Local/Global,
// "DefLngTrmStrSta" "Static Yes"/"Static No"), DEFINE STATIC-LOAD-CASE
// ("Def+Sta+Acc": "StaSwi", "StaLcs", "StaFac", "FacLimTen", "FacLimCom"),
// DEFINE WIDE-BAND-CORRECTION ("Def+Wbc+Acc": "WidBanCor" On/Off), and
// DEFINE LONG-TERM-PROBABILITY ("Def+Ltp+Acc": up to five probability
// levels as exponents, ending at the first non-positive) and DEFINE
// LONG-TERM-RETURN-PERIODS ("Def+Ltr+Acc": up to five years), each with the
// Weibull fit switch; the run state takes them at once.
void KDDFPA(std::string& action, int32_t& status);
const ui::LuCbkTable& KDDFPA_table();

}  // namespace selection
