// The fatigue results of one run drawn on the model: the walk over the
// run's usage records (KDPCCR), the colour and labels of one record
// (KDDUSE), the per-position result rows (KDFSFT) and an element's name
// (KDMNAM).

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "display/results/results.h"
#include "display/results/results_internal.h"
#include "drawing/graph/graph.h"
#include "drawing/pick/pick.h"
#include "numerics/snseg/snseg.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace display {

namespace results_detail {

std::string padded(std::string_view text, std::size_t width) { return respdata::fit(text, width); }

std::string valueLabel(float v, int32_t width) {
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  if (v > 1.0f && v < 10.0f) base::TXREAL(v, "Left", "(F4.2)", 0, t, 4, n);
  else if (v >= 10.0f && v < 100.0f) base::TXREAL(v, "Left", "(F4.1)", 0, t, 4, n);
  else if (v >= 100.0f && v < 1000.0f) base::TXREAL(v, "Left", "(F4.0)", 0, t, 4, n);
  else base::TXREAL(v, "Left", "Pretty", 2, t, width, n);
  return padded(t, static_cast<std::size_t>(width));
}

std::function<void(const DrawnResult&)>& drawnResultObserver() {
  static std::function<void(const DrawnResult&)> f;
  return f;
}

bool& runFieldsKept() {
  static bool on = true;
  return on;
}

}  // namespace results_detail

void LabelTable::clear() {
  for (auto& t : text) t.assign(kLabelWidth, ' ');
  shown.fill(false);
}

namespace {

using results_detail::padded;
using results_detail::valueLabel;

constexpr int32_t kMaxPoints = 10;

enum RunField { kRunNam, kRunCod, kRunDfl, kRunMem, kRunLrs, kRunIrz, kRunHot, kRunFcs };
respdata::TableIds& runIds() {
  static respdata::TableIds t("RUN", {"RUN.NAM", "RUN.COD", "RUN.DFL", "RUN.MEM", "RUN.LRS", "RUN.IRZ"},
                              {"RUN.HOT", "RUN.FCS"});
  return t;
}
enum UseField { kUseRun, kUseFcp, kUseMem, kUsePos, kUseHot, kUseRea, kUseSrf, kUseScf, kUseInt, kUseHtp };
respdata::TableIds& useIds() {
  static respdata::TableIds t("USE", {"USE.RUN", "USE.FCP", "USE.MEM", "USE.POS", "USE.HOT", "USE.REA", "USE.SRF",
                                      "USE.SCF", "USE.INT"},
                              {"USE.HTP"});
  return t;
}
respdata::TableIds& hotIds() {
  static respdata::TableIds t("HOT", {"HOT.NME"});
  return t;
}
respdata::TableIds& memIds() {
  static respdata::TableIds t("MEM", {"MEM.NAM", "MEM.TYP"});
  return t;
}

int32_t records(respdata::TableIds& ids) {
  int32_t n = 0;
  if (ids.resolve()) tabledb::DSNREC(ids.tab(), n);
  return std::max(n, 0);
}

std::string trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(" \0", std::string_view::npos, 2);
  return std::string(s.substr(a, b - a + 1));
}
std::string upperCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Node of each result position of the element types that have a map.
std::span<const int32_t> positionMap(int32_t type) {
  static constexpr int32_t t20[] = {1, 3, 7, 5, 13, 15, 19, 17}, t21[] = {3, 4, 2, 1, 7, 8, 6, 5},
                           t24[] = {1, 2, 4, 3, 1, 2, 4, 3}, t25[] = {1, 2, 3, 1, 2, 3},
                           t28[] = {1, 3, 7, 5, 1, 3, 7, 5}, t30[] = {1, 3, 5, 10, 12, 14}, t31[] = {1, 3, 5, 10},
                           t32[] = {1, 2, 3, 4, 5, 6}, t33[] = {1, 2, 3, 4};
  switch (type) {
    case 20: return t20;
    case 21: return t21;
    case 24: return t24;
    case 25:
    case 26: return t25;
    case 28: return t28;
    case 30: return t30;
    case 31: return t31;
    case 32: return t32;
    case 33: return t33;
    default: return {};
  }
}

bool needsSavedResults(int32_t parameter) {
  return parameter == 1 || parameter == 2 || parameter == 12 || parameter == 13 || parameter == 14 ||
         parameter == 17;
}

// The range kind by its first five characters.
enum class Range { kAbove, kBelow, kBetween };
Range rangeOf(std::string_view kind) {
  const std::string k = upperCase(std::string(kind.substr(0, std::min<std::size_t>(kind.size(), 5))));
  if (k == "ABOVE") return Range::kAbove;
  if (k == "BELOW") return Range::kBelow;
  return Range::kBetween;
}
// A label value hidden by the range.
bool hidden(Range r, float x, float limit, float maximum) {
  switch (r) {
    case Range::kAbove: return x < limit;
    case Range::kBelow: return x > limit;
    default: return x < limit || x > maximum;
  }
}

// What one walk keeps: the run's environment once built, the size product
// of the last allocation of the work arrays, whether the element-type
// information has been given (once per program run).
struct WalkState {
  bool environment = false;
  int32_t environmentStatus = 0;
  int64_t product = -1;
  int32_t index = 0;
  // The usage table of the run being walked (its directory looked up once
  // a walk, not once a record); run 0 outside a walk.
  int32_t usageRun = 0;
  respdata::TableIn usage{};
  // The run's own fields that every usage record reads (name, design
  // factor, check type, side), each read once a walk with the read counts
  // its read made; the directory whose counts they are.
  struct KeptField {
    bool read = false;
    std::string text;
    float real = 0.0f;
    std::vector<std::pair<int32_t, int32_t>> counts;
  };
  std::array<KeptField, 4> runFields{};
  int32_t fieldsUnit = 0, fieldsDirectory = 0;
  uint64_t fieldsGeneration = 0;
};
WalkState& walkState() {
  static WalkState s;
  return s;
}
enum KeptRunField { kKeptName, kKeptDesign, kKeptCode, kKeptSide };

// Field SLOT of RUN as READ (a function of the kept field that fills its
// text or real) reads it. Within a walk of RUN it is read once: later
// records get what it read, and the read counts that read added to the
// current directory are added again, so that the counts the directory
// stores stay those of a read per record.
template <class Read>
const WalkState::KeptField& runField(KeptRunField slot, int32_t run, Read read) {
  WalkState& ws = walkState();
  static WalkState::KeptField direct;
  if (!results_detail::runFieldsKept() || run <= 0 || ws.usageRun != run) {
    read(direct);
    return direct;
  }
  int32_t unit = 0, dir = 0;
  tabledb::DSDIRG(unit, dir);
  const uint64_t generation = tabledb::ds_directory_generation();
  if (unit != ws.fieldsUnit || dir != ws.fieldsDirectory || generation != ws.fieldsGeneration) {
    ws.runFields = {};
    ws.fieldsUnit = unit;
    ws.fieldsDirectory = dir;
    ws.fieldsGeneration = generation;
  }
  WalkState::KeptField& f = ws.runFields[static_cast<std::size_t>(slot)];
  if (f.read) {
    tabledb::ds_add_read_counts(f.counts);
    return f;
  }
  const std::vector<int32_t> before = tabledb::ds_read_counts();
  read(f);
  f.counts = tabledb::ds_read_counts_since(before);
  f.read = true;
  return f;
}

bool& typeInformationGiven() {
  static bool given = false;
  return given;
}

// The run's results were saved when the tenth word of its saved state
// (logicals stored 0 for true) differs from 1.
bool resultsSaved(int32_t run) {
  respdata::TableIds& r = runIds();
  if (!r.resolve() || run <= 0) return false;
  const std::vector<int32_t> lrs = respdata::get_ints(r.tab(), run, r[kRunLrs], 10);
  return lrs.size() >= 10 && lrs[9] != 1;
}

// The run's environment (stochastic runs) or its deterministic directions,
// built once per walk. Status 0, or the status of the routine that failed.
void runEnvironmentFor(int32_t run, std::string_view code, int32_t& status) {
  WalkState& ws = walkState();
  if (ws.environment) {
    status = ws.environmentStatus;
    return;
  }
  status = 0;
  if (code == "STOCHASTIC") {
    run::CurrentRun& c = run::currentRun();
    const int32_t record = c.record;
    const std::string name = c.name;
    respdata::TableIds& r = runIds();
    c.name = run::rightJustified(respdata::get_text(r.tab(), run, r[kRunNam], 8));
    c.record = run;
    run::KDGENV("GET", false, status);
    c.record = record;
    c.name = name;
  } else {
    int32_t count = 0;
    FCGDWD(count, status);
  }
  ws.environment = true;
  ws.environmentStatus = status;
}

// The thickness correction factors of the first POINTS result points of
// element MEMBER of TYPE (1.0 for other than shells). Status negative
// when one cannot be computed, positive when the SN curve is missing.
void thicknessFactors(int32_t member, int32_t type, int32_t internal, int32_t points, std::vector<float>& factors,
                      int32_t& status) {
  status = 0;
  factors.assign(static_cast<std::size_t>(kMaxPoints), 1.0f);
  std::array<std::string, kMaxPoints> names;
  std::array<float, 10 * kMaxPoints> curves{};
  std::array<float, 3 * kMaxPoints> thickness{};
  std::array<bool, kMaxPoints> library{};
  run::KDGSNC(member, kMaxPoints, names, curves, thickness, library, status);
  if (status != 0) return;
  if (type != 24 && type != 25 && type != 26 && type != 28) return;
  std::array<float, kMaxPoints> t{};
  float mean = 0.0f;
  int32_t count = 0, st = 1;
  if (run::pointCheckServices().shellThickness) run::pointCheckServices().shellThickness(internal, t, mean, count, st);
  if (st != 0) return;
  const float unit = respdata::real_setting("UNIT LEN FACTOR");
  for (int32_t p = 0; p < points && p < kMaxPoints; ++p) {
    const auto q = static_cast<std::size_t>(p);
    float par[3] = {thickness[3 * q], thickness[3 * q + 1], thickness[3 * q + 2]};
    if (library[q]) par[0] *= unit, par[1] *= unit;
    const float tp = count > 0 ? t[static_cast<std::size_t>(std::min(p, count - 1))] : mean;
    int32_t fst = 0;
    numerics::EFTHKF(par, tp, factors[q], fst);
    if (fst < 0) {
      status = fst;
      return;
    }
  }
}

// The centroid label of an element type without a position map: "(F4.2)"
// for 1 < v < 10, else the "Pretty" form with 2 significant digits.
std::string centroidLabel(float v) {
  if (v > 1.0f && v < 10.0f) return valueLabel(v, kLabelWidth);
  std::string t(kLabelWidth, ' ');
  int32_t n = 0;
  base::TXREAL(v, "Left", "Pretty", 2, t, kLabelWidth, n);
  return padded(t, kLabelWidth);
}

}  // namespace

void KDMNAM(int32_t element_address, std::string& name) {
  respdata::TableIds& m = memIds();
  name = m.resolve() && element_address > 0 ? respdata::get_text(m.tab(), element_address, m[0], 8) : padded("", 8);
}

void KDFSFT(int32_t run_address, std::span<const float, 3> k_factors, std::span<const float> thickness_factors,
            std::vector<PositionResult>& positions, int32_t result_points, std::vector<ResultRow>& rows,
            int32_t& status) {
  status = 0;
  rows.clear();
  respdata::TableIds& r = runIds();
  const float design = r.resolve() && run_address > 0 ? respdata::get_real(r.tab(), run_address, r[kRunDfl]) : 0.0f;
  const float safety = respdata::real_setting("DEFAULT FATIGUE SF");
  const float required = design * safety < 1.0e-5f ? design : design * safety;
  // Of two coinciding positions of both sides only the larger usage is kept.
  const auto n = static_cast<int32_t>(positions.size());
  for (int32_t p = 0; p + 1 < n; ++p) {
    PositionResult& a = positions[static_cast<std::size_t>(p)];
    PositionResult& b = positions[static_cast<std::size_t>(p + 1)];
    if (p + 1 < result_points && std::fabs(a.coordinate - b.coordinate) <= 1.0e-5f &&
        trimmed(a.side) == "BOTH-SIDES" && trimmed(b.side) == "BOTH-SIDES") {
      if (a.usage > b.usage) b.side = "$NONE";
      else a.side = "$NONE";
    }
  }
  for (int32_t p = 0; p < n; ++p) {
    const PositionResult& a = positions[static_cast<std::size_t>(p)];
    if (trimmed(a.side) == "$NONE") continue;
    ResultRow row{};
    const float h = std::max(a.usage, 1.0e-10f);
    row[0] = h;
    row[1] = required / h;
    for (int k = 0; k < 3; ++k) row[static_cast<std::size_t>(5 + k)] = k_factors[static_cast<std::size_t>(k)];
    for (int k = 0; k < 3; ++k) row[static_cast<std::size_t>(11 + k)] = a.weibull[static_cast<std::size_t>(k)];
    row[14] = static_cast<std::size_t>(p) < thickness_factors.size() ? thickness_factors[static_cast<std::size_t>(p)] : 1.0f;
    row[16] = a.cycles;
    rows.push_back(row);
  }
}

bool runResultsSaved(std::string_view run_name) {
  run::KeepDirectory keep;
  if (!run::enterDirectory(2)) return false;
  return resultsSaved(run::findRun(run_name));
}

bool parameterOffered(std::string_view run_name, int32_t parameter) {
  return !needsSavedResults(parameter) || runResultsSaved(run_name);
}

void KDDUSE(int32_t index, int32_t use_address, int32_t run_address, int32_t parameter, const LabelFlags& flags,
            bool node_numbers, std::string_view range_kind, float maximum, float limit, const ShapeIntegers& shape,
            int32_t& status) {
  status = 0;
  // The labels' texts keep their room from one record to the next: a
  // drawing walks a hundred thousand records.
  static LabelTable kept;
  LabelTable& labels = kept;
  labels.clear();
  respdata::TableIds& u = useIds();
  // The usage row is one of the run's usage directory.
  const WalkState& walk = walkState();
  const respdata::TableIn ut = !u.resolve()                                     ? respdata::TableIn{}
                               : walk.usageRun > 0 && walk.usageRun == run_address ? walk.usage
                                                                                 : run::usageTable(run_address, u.tab());
  if (use_address <= 0 || ut.tab <= 0 || !respdata::record_exists(ut, use_address)) {
    status = -1;
    return;
  }
  const std::string fcp = upperCase(trimmed(respdata::get_text(ut, use_address, u[kUseFcp], 8)));
  const std::string memName = respdata::get_text(ut, use_address, u[kUseMem], 8);
  int32_t pos = respdata::get_int(ut, use_address, u[kUsePos]);
  const int32_t hot = respdata::get_int(ut, use_address, u[kUseHot]);
  const float usage = respdata::get_real(ut, use_address, u[kUseRea]);
  int32_t surf = respdata::get_int(ut, use_address, u[kUseSrf]);
  std::array<float, 3> scf{};
  {
    const std::vector<float> v = respdata::get_reals(ut, use_address, u[kUseScf], 3);
    std::copy_n(v.begin(), std::min<std::size_t>(v.size(), 3), scf.begin());
  }
  const bool hotspotRecord = fcp == "HOTSPOTS";
  // The run engine keeps the read-out point of a hotspot record (1 the
  // hotspot, 2 and 3 the points at t/2 and 3t/2) in USE.HTP, as point
  // kind times 10000 plus the hotspot's ordinal.
  if (hotspotRecord && u[kUseHtp] > 0) {
    const int32_t kind = respdata::get_int(ut, use_address, u[kUseHtp]) / 10000;
    if (kind >= 1) pos = kind;
  }
  respdata::TableIds& h = hotIds();
  std::string hotName(12, ' ');
  const bool hotspots = records(h) > 0;
  if (hot > 0 && hotspots && tabledb::DSRECX(hot, h.tab())) hotName = respdata::get_text(h.tab(), hot, h[0], 12);
  respdata::TableIds& m = memIds();
  // The model keeps element names right-adjusted; a usage record may hold
  // its name either way.
  const int32_t member = m.resolve() ? respdata::find_named(m.tab(), m[0], run::rightJustified(trimmed(memName)), 8) : 0;
  const int32_t type = member > 0 ? respdata::get_int(m.tab(), member, m[1]) : 0;
  // The check point of the stored display data.
  StoredDataKey key;
  respdata::TableIds& r = runIds();
  r.resolve();
  key.run_name = runField(kKeptName, run_address, [&](WalkState::KeptField& f) {
                   f.text = respdata::get_text(r.tab(), run_address, r[kRunNam], 8);
                 }).text;
  if (hotspotRecord) {
    key.id = {run_address, hot, pos};
  } else {
    int32_t ierr = 0;
    const int32_t number = base::TXTOIN(trimmed(memName), ierr);
    key.id = {run_address, member, ierr == 0 ? number : 0};
  }
  setStoredDataKey(key);
  (void)index;

  float v = usage;  // the displayed value
  const Range range = rangeOf(range_kind);
  const float design = runField(kKeptDesign, run_address, [&](WalkState::KeptField& f) {
                         f.real = respdata::get_real(r.tab(), run_address, r[kRunDfl]);
                       }).real;
  if (parameter > 0) {
    // The check type as its 16-character field holds it: the two
    // deterministic types are longer and stand cut to 16 characters.
    const std::string held = trimmed(runField(kKeptCode, run_address, [&](WalkState::KeptField& f) {
                                       f.text = respdata::get_text(r.tab(), run_address, r[kRunCod], 16);
                                     }).text);
    const std::string code = upperCase(held);
    const auto is = [&](std::string_view type) { return code == type.substr(0, std::min<std::size_t>(type.size(), 16)); };
    if (!is("STOCHASTIC") && !is("SBM_DETERMINISTIC") && !is("WAVE DETERMINISTIC")) {
      base::MSGPUT("Cannot perform display of fatigue results");
      base::MSGPUT("since fatigue check type has been set to");
      base::MSGATX(1, held);
      base::MSGUSE(2);
      status = -1;
      return;
    }
    runEnvironmentFor(run_address, code, status);
    if (status != 0) return;
    // The element's result positions.
    int32_t points = 0, mtype = 0, internal = 0;
    if (run::pointCheckServices().memberData) run::pointCheckServices().memberData(member, points, mtype, internal);
    std::string side = "BOTH-SIDES";
    if (r[kRunFcs] > 0) {
      const std::string s = trimmed(runField(kKeptSide, run_address, [&](WalkState::KeptField& f) {
                                      f.text = respdata::get_text(r.tab(), run_address, r[kRunFcs], 8);
                                    }).text);
      if (!s.empty()) side = s;
    }
    int32_t nsp = 0, npnt = 0;
    std::array<int32_t, kMaxPoints> list{};
    run::KDETSP(fcp, type, surf, side, nsp, npnt, list.data());
    const std::span<const int32_t> map = positionMap(type);
    if (map.empty()) {
      if (!typeInformationGiven()) {
        typeInformationGiven() = true;
        base::MSGPUT("Element type is not available for");
        base::MSGATX(1, "display in KELDAR.");
        base::MSGPUT("         Element number:$$$$$$   Element type: $$$");
        int32_t ierr = 0;
        base::MSGFIN(base::TXTOIN(trimmed(memName), ierr));
        base::MSGFIN(type);
        base::MSGUSE(0);
      }
      return;
    }
    std::vector<float> factors;
    thicknessFactors(member, type, internal, std::clamp(npnt, 1, kMaxPoints), factors, status);
    if (status != 0) return;
    // A hotspot draws its position 1 only; KDETSP has already halved the
    // result points of mid-plane and membrane positions of shells.
    if (hotspotRecord && pos > 1) return;
    if (hotspotRecord) npnt = 1;
    npnt = std::clamp(npnt, 1, kMaxPoints);
    // The work arrays for this point's positions.
    const run::RunEnvironment& e = run::runEnvironment();
    const int64_t product = static_cast<int64_t>(e.nsea) * e.ndirp * npnt;
    run::CheckWorkArrays& w = run::checkWorkArrays();
    if (walkState().product != product || !w.DamTotal.allocated()) {
      w.npnt = npnt;
      run::KDALL2(status);
      if (status == 0) run::KDALL4(status);
      if (status != 0) return;
      walkState().product = product;
    }
    // Stored values of a saved run; a point whose data cannot be had gets
    // no value labels (never the values another point left behind). The
    // other parameters use nothing of the work arrays: their positions
    // count as of equal usage.
    bool values = true, fetched = false;
    if (needsSavedResults(parameter)) {
      int32_t ds = -1;
      if (resultsSaved(run_address)) KDDSPD("GET", ds);
      values = fetched = ds == 0;
    }
    std::vector<PositionResult> positions(static_cast<std::size_t>(npnt));
    const int32_t stored = w.DamTotal.allocated() ? w.DamTotal.extent(0) : 0;
    for (int32_t p = 1; p <= npnt; ++p) {
      PositionResult& a = positions[static_cast<std::size_t>(p - 1)];
      a.side = side;
      a.coordinate = static_cast<float>(list[static_cast<std::size_t>(p - 1)]);
      if (fetched && p <= stored) {
        a.usage = w.DamTotal(p);
        a.cycles = w.CycTotal(p);
        for (int32_t k = 1; k <= 3; ++k)
          a.weibull[static_cast<std::size_t>(k - 1)] = w.WeibullPar.allocated() ? w.WeibullPar(k, p) : 0.0f;
      }
    }
    std::vector<ResultRow> rows;
    KDFSFT(run_address, scf, factors, positions, npnt, rows, status);
    const float cap = parameter == 2 ? design / 1.0e-20f : 0.0f;
    std::array<float, kLabelSlots> keptUsage{};
    std::array<bool, kLabelSlots> kept{};
    std::array<float, kLabelSlots> keptValue{};
    for (std::size_t p = 0; p < rows.size() && values; ++p) {
      if (parameter < 1 || parameter > 30) break;
      float x = rows[p][static_cast<std::size_t>(parameter - 1)];
      const float rowUsage = rows[p][0];
      if (parameter == 2) x = std::min(x, cap);
      if (p == 0) v = x;
      else if (parameter == 1) v = std::max(v, x);
      else if (parameter == 2) v = std::min(v, x);
      int32_t s = 0;
      if (hotspotRecord) s = static_cast<int32_t>(p) + 1;
      else if (p < map.size()) s = map[p];
      if (s < 1 || s >= kLabelSlots) continue;
      const auto q = static_cast<std::size_t>(s);
      if (kept[q] && rowUsage <= keptUsage[q]) {
        x = keptValue[q];
      } else {
        kept[q] = true;
        keptUsage[q] = rowUsage;
        keptValue[q] = x;
      }
      labels.text[q] = valueLabel(x, kLabelWidth);
      labels.shown[q] = !hidden(range, x, limit, maximum);
      if (!labels.shown[q]) labels.text[q].assign(kLabelWidth, ' ');
    }
  } else {
    if (hotspotRecord && pos > 1) return;
    int32_t t = pos;
    if (type == 24 || type == 25 || type == 30 || type == 32) {
      int32_t nsp = 0, npnt = 0;
      std::array<int32_t, kMaxPoints> list{};
      run::KDETSP(fcp, type, surf, "BOTH-SIDES", nsp, npnt, list.data());
      for (int32_t k = 0; k < std::clamp(npnt, 0, kMaxPoints); ++k)
        if (list[static_cast<std::size_t>(k)] == pos) {
          t = k + 1;
          break;
        }
    }
    int32_t s = 0;
    const std::span<const int32_t> map = positionMap(type);
    if (hotspotRecord) s = t;  // point t of the hotspot
    else if (t >= 1 && static_cast<std::size_t>(t) <= map.size()) s = map[static_cast<std::size_t>(t - 1)];
    if (s >= 1 && s < kLabelSlots) {
      const auto q = static_cast<std::size_t>(s);
      labels.text[q] = valueLabel(v, kLabelWidth);
      labels.shown[q] = !hidden(range, v, limit, maximum);
      if (!labels.shown[q]) labels.text[q].assign(kLabelWidth, ' ');
    } else {
      const float a = std::fabs(v);
      labels.shown[0] = range == Range::kAbove ? a >= limit : range == Range::kBelow ? a <= limit
                                                                                      : a >= limit && a <= maximum;
      labels.text[0] = v <= -99.0f ? padded("Euler", kLabelWidth) : centroidLabel(v);
    }
  }
  float place = 0.8f;
  gdrawing::DWOSLP("PUT", place);
  // The colour: failed, in the range, or neither.
  std::string colour;
  const bool failed = parameter == 2 ? design >= std::fabs(v) : std::fabs(usage) >= 1.0f;
  const bool inRange = range == Range::kAbove ? v >= limit : range == Range::kBelow ? v <= limit
                                                                                     : v >= limit && v <= maximum;
  colour = failed ? "RED" : inRange ? "YELLOW" : "GREEN";
  results_detail::DrawnResult report;
  report.use = use_address;
  report.element = member;
  report.hotspot = hot;
  report.colour = colour;
  if (hot > 0) {
    float shrink = 0.0f, one = 1.0f;
    gdrawing::DWOSRK("GET", shrink);
    gdrawing::DWOSRK("PUT", one);
    report.hotspotLabels = labels;
    DSPHOT(hot, flags, node_numbers, labels.shown, labels.text, colour, shape[0], status);
    labels.shown[0] = labels.shown[1] = false;
    gdrawing::DWOSRK("PUT", shrink);
  }
  const std::string elementColour = hotspotRecord ? "ANTI-BACKGROUND" : colour;
  if (auto& observe = results_detail::drawnResultObserver(); observe) {
    report.elementColour = elementColour;
    report.labels = labels;
    observe(report);
  }
  if (status == 0) KDPELE(member, 1, flags, node_numbers, labels.shown, labels.text, elementColour, shape[0], status);
  place = 1.0f;
  gdrawing::DWOSLP("PUT", place);
}

void KDPCCR(std::string_view run_name, int32_t parameter, const LabelFlags& flags, bool node_numbers, float limit,
            std::string_view range_kind, float maximum, const ShapeIntegers& shape, int32_t& status) {
  status = 0;
  walkState() = WalkState{};
  int32_t ps = 0;
  gdrawing::DWSPCK("ON", ps);
  const bool picking = ps == 0;
  run::KeepDirectory keep;
  const results_detail::ElementCardsKept cards;
  const std::string name = trimmed(run_name);
  bool walked = false;
  // A refusal of the run: the error HEAD, the run's name, TAIL (which
  // follows the name at once); STATUS.
  const auto refuse = [&](std::string_view head, std::string_view tail, int32_t code) {
    base::MSGPUT(head);
    base::MSGATX(1, name);
    base::MSGATX(0, tail);
    base::MSGUSE(2);
    status = code;
  };
  auto walk = [&] {
    if (!run::enterDirectory(2)) return refuse("Display of results for run", ": no model directory", 1);
    const int32_t hotspots = records(hotIds());
    const int32_t run = run::findRun(run_name);
    respdata::TableIds& r = runIds();
    if (run <= 0 || !r.resolve()) {
      base::MSGPUT("Run name $$$$$$$$ does not exist ");
      base::MSGFTX(name);
      base::MSGUSE(2);
      status = 1;
      return;
    }
    respdata::TableIds& u = useIds();
    const respdata::TableIn use = u.resolve() ? run::usageTable(run, u.tab()) : respdata::TableIn{};
    const int32_t uses = use.tab > 0 ? respdata::record_count(use) : 0;
    if (uses == 0) return refuse("Display of results for run", ": Use table is empty, results can not be displayed", -1);
    // The run's elements; a hotspot run lists its hotspot points instead.
    int32_t elements = respdata::dyn_count(r.tab(), run, r[kRunMem]);
    if (elements == 0 && r[kRunHot] > 0) elements = respdata::dyn_count(r.tab(), run, r[kRunHot]);
    if (elements == 0) return refuse("Display of results for run", ": No elements in Run table", -1);
    if (!parameterOffered(run_name, parameter))
      return refuse("Display of results for run",
                    ": the results were not saved; only Max Usage Factor, the K-factors and the thickness "
                    "correction factor can be displayed",
                    1);
    respdata::sort_key(use, u[kUseInt], tabledb::JSTON);
    walkState().usageRun = run;
    walkState().usage = use;
    int32_t count = 0;
    for (int32_t k = 1; k <= uses; ++k) {
      const int32_t rec = respdata::record_at(use, u[kUseInt], k);
      if (rec <= 0 || respdata::get_int(use, rec, u[kUseRun]) != run) continue;
      ++count;
      const std::string fcp = upperCase(trimmed(respdata::get_text(use, rec, u[kUseFcp], 8)));
      if (fcp == "HOTSPOTS" && hotspots == 0)
        return refuse("Display of hotspot results for run", ": Hotspot table is empty, results can not be displayed", 1);
      walked = true;
      KDDUSE(count, rec, run, parameter, flags, node_numbers, range_kind, maximum, limit, shape, status);
      if (status != 0) return;
    }
  };
  walk();
  walkState().usageRun = 0;
  // The member selections of the hotspot drawings end with the walk, also
  // with one that stopped at a failed record.
  if (walked) respdata::FSMEND();
  if (picking) gdrawing::DWBPCK();
}

}  // namespace display
