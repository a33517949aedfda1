/*
 * Keeps one shared copy each of the fatigue parameters, the long-term definition, the Weibull
 * switch and the weld line state, and copies them into the records that a run and the stress
 * reading work from. Two kinds of source feed those records: the blocks in memory and named
 * settings of the model database, and a setting that is present wins over the block or over the
 * value already there. prepare_run does this copying, so a block changed later reaches the stress
 * settings and the run environment at the next call. install_check_point_tables goes the other way
 * and hands out callbacks that read records on demand, and it has to run before those callbacks
 * are used. Database access goes through ModelDirectory, which puts the caller's directory back.
 */
#include "fatigue/selection/state/state.h"

#include <algorithm>

#include "fatigue/run/env/env.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/selection/hotspot/hotspot.h"
#include "fatigue/stress/records/records.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace selection {

// This accessor and the three after it build their object on first use and return the same one
// from then on, so references to a block stay valid and see later changes.
FatigueParameters& fatigueParameters() {
  static FatigueParameters p;
  return p;
}
LongTermDefinition& longTermDefinition() {
  static LongTermDefinition d;
  return d;
}
WeibullFit& weibullFit() {
  static WeibullFit w;
  return w;
}
WeldLineState& weldLineState() {
  static WeldLineState w;
  return w;
}

// The position in the two lists gives the code, so both must keep the same order and length. "Syx"
// matches the sixth accepted spelling and gives 6, as "Sxy" does; "Sxz" is in neither list and
// gives 0.
int32_t long_term_code(std::string_view name) {
  static constexpr std::array<const char*, 10> kAccepted = {"S1p", "Sqe", "Sxx", "Syy", "Szz",
                                                            "Syx", "Szx", "Syz", "S2p", "S3p"};
  const std::string n = respdata::fit(name, 8);
  for (std::size_t i = 0; i < kLongTermNames.size(); ++i)
    if (n == respdata::fit(kLongTermNames[i], 8) || n == respdata::fit(kAccepted[i], 8))
      return static_cast<int32_t>(i + 1);
  return 0;
}

namespace {

// Returns an empty string when the buffer is still blank after the read. Callers take that as "not
// set", so a stored blank value and an absent one look the same to them.
std::string text_setting(std::string_view key, std::size_t width) {
  std::string v(width, ' ');
  tabledb::DAGETC(key, v);
  const auto end = v.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : v.substr(0, end + 1);
}

// Makes the model directory current for its lifetime.
class ModelDirectory {
 public:
  explicit ModelDirectory(int32_t directory = 2) {
    // The current directory has to be noted before the switch, because the destructor returns to
    // this number.
    respdata::RSGDIR(saved_);
    respdata::RSSDIR(directory, status_);
  }
  // Runs on every way out of a scope, early returns included. The status of switching back is
  // dropped, as a destructor has no way to report it.
  ~ModelDirectory() {
    int32_t st = 0;
    respdata::RSSDIR(saved_, st);
  }
  bool ok() const { return status_ == 0; }

 private:
  int32_t saved_ = 0, status_ = 0;
};

std::string trimmed(std::string s) {
  const auto end = s.find_last_not_of(' ');
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

// The doubles of a fixed array field (zeros when not read).
template <std::size_t N>
void get_doubles(int32_t tab, int32_t rec, int32_t fld, std::array<double, N>& out) {
  out.fill(0.0);
  int32_t used = static_cast<int32_t>(N);
  tabledb::DSXE(tabledb::JGET, tab, rec, fld, std::span<double>(out), static_cast<int32_t>(N), used);
}

}  // namespace

void apply_run_settings() {
  stress::StressRunSettings& s = stress::stressRunSettings();
  const FatigueParameters& p = fatigueParameters();
  const std::string points = text_setting("FATIGUE CHECK POINTS", 80);
  // A blank setting leaves the value from an earlier call in place; it does not reset it.
  if (!points.empty()) s.check_points = points;
  const std::string ref = text_setting("COORD REF SYSTEM", 72);
  if (!ref.empty()) s.coord_ref_system = ref;
  // Starts from the block, so the block's method stands when the setting is absent. A setting that
  // is found is also written back to the block, which makes this function change weldLineState as
  // well as read it.
  int32_t method = weldLineState().method;
  if (tabledb::DAGEIC("WELD NORMAL LINE METHOD", method)) weldLineState().method = method;
  s.weld_normal_line_method = weldLineState().method;
  s.weld_normal_line = weldLineState().assigned;
  s.static_stress = p.static_stress;
  s.static_load_case = p.static_load_case;
  s.static_factor = p.static_factor;
  s.long_term = p.long_term;
  s.long_term_codes = p.long_term_codes;
  s.scf_on_long_term = p.scf_applied;
  s.long_term_global = p.global;
}

void apply_run_environment() {
  run::RunEnvironment& e = run::runEnvironment();
  const FatigueParameters& p = fatigueParameters();
  const LongTermDefinition& d = longTermDefinition();
  // The switch alone is not enough: with no component codes the long-term stress counts as
  // undefined. Codes {3, 1} with the switch on give nlts 2; with it off the list handed over is
  // empty, although the block keeps its codes.
  e.ltsDefined = p.long_term && !p.long_term_codes.empty();
  e.ltsCodes = e.ltsDefined ? p.long_term_codes : std::vector<int32_t>{};
  e.nlts = static_cast<int32_t>(e.ltsCodes.size());
  e.staticLoadCase = p.static_stress;
  // Without defined levels the environment keeps the Weibull value it already had.
  if (d.levels_defined) e.weibullFit = weibullFit().on == 1;
  run::CheckSettings& c = run::checkSettings();
  c.facLimTen = d.fac_lim_ten;
  c.facLimCom = d.fac_lim_com;
  c.wideBandCorrection = d.wide_band_correction;
}

void prepare_run() {
  apply_run_state();
  apply_run_environment();
  apply_run_settings();
}

void apply_run_state() {
  run::RunState& r = run::runState();
  const LongTermDefinition& d = longTermDefinition();
  int32_t n = 0;
  for (int32_t e : d.probability_exponents) {
    // Ends at the first non-positive exponent or after five. {2, 4, 0, 6} stores 2 and 4 and a
    // count of 2; the 6 is not reached.
    if (e <= 0 || n == 5) break;
    r.intAt(run::kPosExponents + n) = e;
    ++n;
  }
  // Clears the unused slots, so that a shorter list does not leave exponents of an earlier, longer
  // one behind.
  for (int32_t i = n; i < 5; ++i) r.intAt(run::kPosExponents + i) = 0;
  r.intAt(run::kPosExponentCount) = n;
  // Needs both the flag and at least one usable exponent: a list of {-1} gives n = 0 and switches
  // this off even when levels_defined is true.
  r.setLogical(run::kLogExponentSwitch, d.levels_defined && n > 0);
  r.intAt(run::kPosWeibullOption) = weibullFit().on;
  r.setLogical(run::kLogLongTermOn, d.levels_defined && n > 0);
  r.setLogical(run::kLogWeibullFit, weibullFit().on == 1);
}

void install_check_point_tables() {
  stress::CheckPointTables t;
  // Each reader of records opens its own ModelDirectory, so it can be called from any current
  // directory and gives that one back on return.
  t.hotspot_count = [] {
    ModelDirectory md;
    static respdata::TableIds hot("HOT", {"HOT.NME"});
    if (!md.ok() || !hot.resolve()) return int32_t{0};
    int32_t n = 0;
    tabledb::DSNREC(hot.tab(), n);
    return n;
  };
  t.hotspot = [](int32_t address, stress::HotspotRecord& h) {
    ModelDirectory md;
    static respdata::TableIds f("HOT", {"HOT.NME", "HOT.REF", "HOT.NDH", "HOT.NDI", "HOT.NDJ", "HOT.ELH",
                                        "HOT.ELI", "HOT.ELJ", "HOT.COH", "HOT.COI", "HOT.COJ", "HOT.XIH",
                                        "HOT.XII", "HOT.XIJ", "HOT.SUH", "HOT.SUI", "HOT.SUJ", "HOT.NDA",
                                        "HOT.COA", "HOT.WNL", "HOT.TRN"});
    // The order of the tests matters: the record is looked up after the directory, the field ids
    // and a positive address are established. On false the caller's record is left untouched.
    if (!md.ok() || !f.resolve() || address <= 0 || !tabledb::DSRECX(address, f.tab())) return false;
    const int32_t tab = f.tab();
    h.name = trimmed(respdata::get_text(tab, address, f[0], 12));
    h.ref = trimmed(respdata::get_text(tab, address, f[1], 72));
    for (std::size_t i = 0; i < 3; ++i) {
      h.node[i] = respdata::get_int(tab, address, f[2 + i]);
      h.element[i] = trimmed(respdata::get_text(tab, address, f[5 + i], 12));
      get_doubles(tab, address, f[8 + i], h.coords[i]);
      get_doubles(tab, address, f[11 + i], h.xi[i]);
      h.surface[i] = respdata::get_int(tab, address, f[14 + i]);
    }
    h.aux_node = respdata::get_int(tab, address, f[17]);
    get_doubles(tab, address, f[18], h.aux);
    h.wnl = respdata::get_int(tab, address, f[19]);
    h.transformation = respdata::get_int(tab, address, f[20]);
    return true;
  };
  t.weld_line_address = [](std::string_view kind, std::string_view name) {
    ModelDirectory md;
    if (!md.ok()) return int32_t{0};
    const bool hotspot = kind == "HOTSPOT";
    // Not static like the ids in the other readers, because table and fields depend on kind; a
    // static would stay with the kind of the first call.
    respdata::TableIds f(hotspot ? "HOT" : "MEM", {hotspot ? "HOT.NME" : "MEM.NAM", hotspot ? "HOT.WNL" : "MEM.WNL"});
    if (!f.resolve()) return int32_t{0};
    const int32_t rec = respdata::find_named(f.tab(), f[0], hotspot ? respdata::fit(name, 12) : respdata::fit(name, 8),
                                             hotspot ? 12 : 8);
    return rec > 0 ? respdata::get_int(f.tab(), rec, f[1]) : int32_t{0};
  };
  t.weld_line = [](int32_t address, stress::WeldNormalLine& w) {
    ModelDirectory md;
    static respdata::TableIds f("WNL", {"WNL.STA", "WNL.COS", "WNL.ANG", "WNL.REF"});
    if (!md.ok() || !f.resolve() || address <= 0 || !tabledb::DSRECX(address, f.tab())) return false;
    w.status = trimmed(respdata::get_text(f.tab(), address, f[0], 12));
    const std::vector<float> c = respdata::get_reals(f.tab(), address, f[1], 3);
    // Bounded by what was read as well, so a short array leaves the remaining cosines as the
    // caller had them.
    for (std::size_t k = 0; k < 3 && k < c.size(); ++k) w.cosines[k] = c[k];
    w.angle = respdata::get_real(f.tab(), address, f[2]);
    w.ref = trimmed(respdata::get_text(f.tab(), address, f[3], 72));
    return true;
  };
  t.result_case = [](int32_t address, stress::ResultCase& r) {
    ModelDirectory md(1);  // the result cases stand in directory 1
    static respdata::TableIds f("RES", {"RES.CAL", "RES.CPX", "RES.IRS", "RES.NAM"});
    if (!md.ok() || !f.resolve() || address <= 0 || !tabledb::DSRECX(address, f.tab())) return false;
    r.cal = respdata::get_int(f.tab(), address, f[0]);
    r.cpx = respdata::get_int(f.tab(), address, f[1]);
    r.irs = respdata::get_int(f.tab(), address, f[2]);
    r.name = trimmed(respdata::get_text(f.tab(), address, f[3], 8));
    return true;
  };
  t.superelement_transformation = [](std::array<float, 16>& forward, std::array<float, 16>& inverse) {
    int32_t st = 0;
    KDCTRN(forward, inverse, st);
    return st;
  };
  stress::set_check_point_tables(std::move(t));
}

void restore_weld_line_state() {
  WeldLineState& w = weldLineState();
  // Resets first, so that each early return below leaves "not assigned" and not the state of the
  // previous model.
  w = WeldLineState{};
  int32_t method = 0;
  if (tabledb::DAEXIS("IC", "WELD NORMAL LINE METHOD") && tabledb::DAGEIC("WELD NORMAL LINE METHOD", method))
    w.method = method;
  // Only a transferred model has weld normal lines.
  int32_t unit = 0, dir = 0;
  std::string name;
  tabledb::DSDIRI(2, unit, dir, name);
  if (dir != 2 || run::bodiesWithoutModel()) return;
  ModelDirectory md;
  static respdata::TableIds wnl("WNL", {"WNL.NME"});
  if (!md.ok() || !wnl.resolve()) return;
  for (const char* field : {"HOT.WNL", "MEM.WNL"}) {
    // The first three letters of the field name are the table name: "HOT.WNL" gives "HOT". A table
    // that does not resolve is skipped and the other is still searched.
    respdata::TableIds t(std::string_view(field, 3), {field});
    if (!t.resolve()) continue;
    for (int32_t rec = tabledb::JNOADR;;) {
      // Moves rec on in place; starting from JNOADR it asks for the first record, and JNOADR
      // coming back ends the walk.
      tabledb::DSADAD(t.tab(), tabledb::JALLNX, rec);
      if (rec == tabledb::JNOADR || rec <= 0) break;
      const int32_t line = respdata::get_int(t.tab(), rec, t[0]);
      // A positive reference counts only while the record it points to exists. One such reference
      // settles the answer, so the search stops there.
      if (line > 0 && tabledb::DSRECX(line, wnl.tab())) {
        w.assigned = true;
        return;
      }
    }
  }
}

}  // namespace selection
