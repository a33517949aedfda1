// The long-term definition, the long-term stress components, the static
// load case, the wide-band correction and the Weibull fit switch kept with
// the model database, so that a later session goes on with them.
//
// They are two array settings of the settings dictionary: the integers
// under "LONG TERM DEFINITION" and the reals under "LONG TERM DEF VALUES",
// each led by the layout number (kLayout). A database without them (made
// before they were kept), or with a layout this program does not know,
// keeps the defaults of a new session.

#include <algorithm>
#include <array>

#include "fatigue/selection/state/state.h"
#include "tabledb/settings/settings.h"

namespace selection {

namespace {

constexpr std::string_view kIntKey = "LONG TERM DEFINITION";
constexpr std::string_view kRealKey = "LONG TERM DEF VALUES";
constexpr int32_t kLayout = 1;

// Positions of the integers.
enum Int : std::size_t {
  kIntLayout,
  kLevelsDefined,
  kExponentCount,
  kExponents,                       // five
  kYearCount = kExponents + 5,
  kExceedanceLevels,
  kWideBand,
  kWeibull,
  kLongTerm,
  kCodeCount,
  kCodes,                           // ten
  kScf = kCodes + 10,
  kGlobal,
  kStaticIncluded,
  kStaticStress,
  kStaticLoadCase,
  kEqualScf,
  kIntCount
};
// Positions of the reals.
enum Real : std::size_t { kRealLayout, kYears, kFacLimTen = kYears + 5, kFacLimCom, kStaticFactor, kRealCount };

}  // namespace

void store_long_term_definition() {
  const LongTermDefinition& d = longTermDefinition();
  const FatigueParameters& p = fatigueParameters();
  std::array<int32_t, kIntCount> iv{};
  std::array<float, kRealCount> rv{};
  iv[kIntLayout] = kLayout;
  rv[kRealLayout] = static_cast<float>(kLayout);
  iv[kLevelsDefined] = d.levels_defined ? 1 : 0;
  const std::size_t ne = std::min<std::size_t>(d.probability_exponents.size(), 5);
  iv[kExponentCount] = static_cast<int32_t>(ne);
  for (std::size_t i = 0; i < ne; ++i) iv[kExponents + i] = d.probability_exponents[i];
  const std::size_t ny = std::min<std::size_t>(d.return_periods.size(), 5);
  iv[kYearCount] = static_cast<int32_t>(ny);
  for (std::size_t i = 0; i < ny; ++i) rv[kYears + i] = d.return_periods[i];
  iv[kExceedanceLevels] = d.exceedance_levels;
  iv[kWideBand] = d.wide_band_correction ? 1 : 0;
  iv[kWeibull] = weibullFit().on;
  iv[kLongTerm] = p.long_term ? 1 : 0;
  const std::size_t nc = std::min<std::size_t>(p.long_term_codes.size(), 10);
  iv[kCodeCount] = static_cast<int32_t>(nc);
  for (std::size_t i = 0; i < nc; ++i) iv[kCodes + i] = p.long_term_codes[i];
  iv[kScf] = p.scf_applied ? 1 : 0;
  iv[kGlobal] = p.global ? 1 : 0;
  iv[kStaticIncluded] = p.static_included ? 1 : 0;
  iv[kStaticStress] = p.static_stress ? 1 : 0;
  iv[kStaticLoadCase] = p.static_load_case;
  iv[kEqualScf] = p.equal_scf ? 1 : 0;
  rv[kFacLimTen] = d.fac_lim_ten;
  rv[kFacLimCom] = d.fac_lim_com;
  rv[kStaticFactor] = p.static_factor;
  int32_t st = 0;
  tabledb::DACHIA(kIntKey, static_cast<int32_t>(iv.size()), iv, 1, st);
  tabledb::DACHRA(kRealKey, static_cast<int32_t>(rv.size()), rv, 1, st);
}

void restore_long_term_definition() {
  // The defaults first: what a database without the settings starts with.
  longTermDefinition() = LongTermDefinition{};
  fatigueParameters() = FatigueParameters{};
  weibullFit() = WeibullFit{};
  if (!tabledb::DAEXIS("IA", kIntKey) || !tabledb::DAEXIS("RA", kRealKey)) return;
  std::array<int32_t, kIntCount> iv{};
  std::array<float, kRealCount> rv{};
  int32_t ni = static_cast<int32_t>(iv.size()), nr = static_cast<int32_t>(rv.size()), st = 0;
  tabledb::DAGEIA(kIntKey, ni, 1, ni, iv, st);
  if (st != 0 || ni != static_cast<int32_t>(iv.size()) || iv[kIntLayout] != kLayout) return;
  tabledb::DAGERA(kRealKey, nr, 1, nr, rv, st);
  if (st != 0 || nr != static_cast<int32_t>(rv.size()) || rv[kRealLayout] != static_cast<float>(kLayout)) return;
  // Stored values are checked as typed ones are: exponents and periods end
  // at the first one that is not positive, codes are those of the ten
  // component names.
  LongTermDefinition d;
  d.levels_defined = iv[kLevelsDefined] != 0;
  for (int32_t i = 0; i < std::clamp(iv[kExponentCount], 0, 5); ++i) {
    if (iv[kExponents + static_cast<std::size_t>(i)] <= 0) break;
    d.probability_exponents.push_back(iv[kExponents + static_cast<std::size_t>(i)]);
  }
  for (int32_t i = 0; i < std::clamp(iv[kYearCount], 0, 5); ++i) {
    if (!(rv[kYears + static_cast<std::size_t>(i)] > 0.0f)) break;
    d.return_periods.push_back(rv[kYears + static_cast<std::size_t>(i)]);
  }
  if (iv[kExceedanceLevels] > 0) d.exceedance_levels = iv[kExceedanceLevels];
  d.wide_band_correction = iv[kWideBand] != 0;
  if (rv[kFacLimTen] > 0.0f) d.fac_lim_ten = rv[kFacLimTen];
  if (rv[kFacLimCom] > 0.0f) d.fac_lim_com = rv[kFacLimCom];
  FatigueParameters p;
  for (int32_t i = 0; i < std::clamp(iv[kCodeCount], 0, 10); ++i) {
    const int32_t c = iv[kCodes + static_cast<std::size_t>(i)];
    if (c >= 1 && c <= 10 && std::find(p.long_term_codes.begin(), p.long_term_codes.end(), c) == p.long_term_codes.end())
      p.long_term_codes.push_back(c);
  }
  p.long_term = iv[kLongTerm] != 0 && !p.long_term_codes.empty();
  if (!p.long_term) p.long_term_codes.clear();
  p.scf_applied = iv[kScf] != 0;
  p.global = iv[kGlobal] != 0;
  p.static_included = iv[kStaticIncluded] != 0;
  p.static_load_case = iv[kStaticLoadCase];
  p.static_stress = iv[kStaticStress] != 0 && p.static_load_case > 0;
  p.static_factor = rv[kStaticFactor];
  p.equal_scf = iv[kEqualScf] != 0;
  longTermDefinition() = d;
  fatigueParameters() = p;
  weibullFit().on = iv[kWeibull] == 1 ? 1 : 0;
}

}  // namespace selection
