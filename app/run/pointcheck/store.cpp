// The results store of a run that saves its results for post-processing:
// the fatigue results of one check point kept in the result tables of the
// result directories, one row per table keyed by (run, check point,
// position), and read back into the check work arrays.

#include <algorithm>
#include <vector>

#include "app/run/env/env.h"
#include "app/run/pointcheck/pointcheck.h"
#include "app/run/records/records.h"
#include "app/run/work/work.h"
#include "base/msg/messag.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"

namespace run {

namespace {

// The result directories of the model database and the tables each holds.
constexpr int32_t kDirectoryFs1 = 3, kDirectoryFs2 = 4, kDirectorySeaStates = 5;
// The run-state logical of a run whose saved results hold long-term components.
constexpr int32_t kLogLongTermResults = 91;

// A table of the result store with its key field and its array fields.
struct StoreTable {
  int32_t dir;
  respdata::TableIds ids;
};

StoreTable& fs1() {
  static StoreTable t{kDirectoryFs1, respdata::TableIds("FS1", {"FS1.IDT", "FS1.FCC", "FS1.NSZ", "FS1.SP1",
                                                                "FS1.SP2", "FS1.SMX"})};
  return t;
}
StoreTable& fs2() {
  static StoreTable t{kDirectoryFs2, respdata::TableIds("FS2", {"FS2.IDT", "FS2.FCC", "FS2.NSZ", "FS2.SP3",
                                                                "FS2.SPM", "FS2.WBP"})};
  return t;
}
StoreTable& perSea(int32_t which) {
  static StoreTable t[6] = {{kDirectorySeaStates, respdata::TableIds("PCS", {"PCS.IDT", "PCS.PCS"})},
                            {kDirectorySeaStates, respdata::TableIds("PDS", {"PDS.IDT", "PDS.PDS"})},
                            {kDirectorySeaStates, respdata::TableIds("MM0", {"MM0.IDT", "MM0.MM0"})},
                            {kDirectorySeaStates, respdata::TableIds("MM1", {"MM1.IDT", "MM1.MM1"})},
                            {kDirectorySeaStates, respdata::TableIds("MM2", {"MM2.IDT", "MM2.MM2"})},
                            {kDirectorySeaStates, respdata::TableIds("MM4", {"MM4.IDT", "MM4.MM4"})}};
  return t[which];
}

std::vector<float> copyOf(const RealArray& a) { return std::vector<float>(a.data(), a.data() + a.size()); }
void fillFrom(RealArray& a, const std::vector<float>& v) {
  std::fill(a.data(), a.data() + a.size(), 0.0f);
  std::copy_n(v.begin(), std::min(v.size(), a.size()), a.data());
}

// The long-term results of one stress component of a check point: key
// (run, point, position, component code), the number of result points, the
// m0 and m2 moments per sea state and point, the sea-state indexes of the
// largest amplitudes per direction slot and point, the static values.
StoreTable& longTerm() {
  static StoreTable t{kDirectorySeaStates, respdata::TableIds("LTS", {"LTS.IDT", "LTS.NSZ", "LTS.LM0", "LTS.LM2",
                                                                       "LTS.SMX", "LTS.STA"})};
  return t;
}

// The row of T keyed KEY: found (GET) or made anew (PUT); 0 when there is none.
int32_t row(StoreTable& t, std::span<const int32_t> key, bool make) {
  if (!t.ids.resolve()) return 0;
  const int32_t tab = t.ids.tab();
  if (make) {
    int32_t ierr = 0;
    const int32_t rec = respdata::new_row(tab, ierr);
    if (rec > 0) respdata::put_ints(tab, rec, t.ids[0], key);
    return rec;
  }
  int32_t rec = tabledb::JNOADR;
  const auto n = static_cast<int32_t>(key.size());
  for (;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) return 0;
    const std::vector<int32_t> k = respdata::get_ints(tab, rec, t.ids[0], n);
    if (std::equal(key.begin(), key.end(), k.begin(), k.end())) return rec;
  }
}

// The values of slot J (1-based, last index) of a work array of group 5.
template <class A>
std::vector<float> slotOf(const A& a, int32_t j, std::size_t perSlot) {
  std::vector<float> v(perSlot, 0.0f);
  const std::size_t from = static_cast<std::size_t>(j - 1) * perSlot;
  for (std::size_t i = 0; i < perSlot && from + i < a.size(); ++i) v[i] = static_cast<float>(a.data()[from + i]);
  return v;
}

// The run keeps the codes of the long-term components its saved results
// hold (RUN.LTC), written when they differ from those kept.
void keepRunComponents(int32_t run, const std::vector<int32_t>& codes) {
  static respdata::TableIds ids("RUN", {"RUN.LTC"});
  if (!enterDirectory(2) || !ids.resolve()) return;
  if (respdata::dyn_ints(ids.tab(), run, ids[0], 64) != codes)
    respdata::dyn_store(ids.tab(), run, ids[0], std::span<const int32_t>(codes));
}

// Whether the database holds the long-term rows and the run's list: a model
// database of an older layout keeps no long-term results.
bool longTermKept() {
  static respdata::TableIds list("RUN", {"RUN.LTC"});
  KeepDirectory keep;
  return enterDirectory(2) && list.resolve() && enterDirectory(kDirectorySeaStates) && longTerm().ids.resolve();
}

// Stores the long-term components of the check point just checked, one row
// per component; false when a row cannot be made.
bool putLongTerm(std::span<const int32_t> key3) {
  const RunEnvironment& e = runEnvironment();
  const CheckWorkArrays& w = checkWorkArrays();
  int32_t nlts = std::clamp<int32_t>(e.nlts, 0, static_cast<int32_t>(e.ltsCodes.size()));
  if (!e.ltsDefined || !w.LtsM0.allocated()) nlts = 0;
  if (key3[0] <= 0 || !longTermKept()) nlts = 0;
  // The run state marks a run whose saved results hold long-term components
  // (the runs the long-term print offers); kept with the run at its end.
  runState().setLogical(kLogLongTermResults, nlts > 0);
  if (key3[0] > 0) keepRunComponents(key3[0], std::vector<int32_t>(e.ltsCodes.begin(), e.ltsCodes.begin() + nlts));
  if (nlts == 0) return true;
  StoreTable& t = longTerm();
  if (!enterDirectory(t.dir)) return false;
  const auto npnt = static_cast<std::size_t>(w.npnt);
  const std::size_t sea = static_cast<std::size_t>(e.nsea) * npnt;
  const std::size_t smx = static_cast<std::size_t>(e.ndirp + 1) * npnt;
  for (int32_t j = 1; j <= nlts; ++j) {
    const int32_t key[4] = {key3[0], key3[1], key3[2], e.ltsCodes[static_cast<std::size_t>(j - 1)]};
    const int32_t rec = row(t, key, true);
    if (rec <= 0) return false;
    const int32_t tab = t.ids.tab();
    respdata::put_int(tab, rec, t.ids[1], w.npnt);
    respdata::dyn_store(tab, rec, t.ids[2], std::span<const float>(slotOf(w.LtsM0, j, sea)));
    respdata::dyn_store(tab, rec, t.ids[3], std::span<const float>(slotOf(w.LtsM2, j, sea)));
    respdata::dyn_store(tab, rec, t.ids[4], std::span<const float>(slotOf(w.LtsSmxIndex, j, smx)));
    respdata::dyn_store(tab, rec, t.ids[5], std::span<const float>(slotOf(w.LtsStatic, j, npnt)));
  }
  return true;
}

}  // namespace

void KDDLTG(int32_t run, int32_t point, int32_t position, int32_t code, int32_t& status) {
  status = 1;
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  KeepDirectory keep;
  StoreTable& t = longTerm();
  if (!enterDirectory(t.dir)) return;
  const int32_t key[4] = {run, point, position, code};
  const int32_t rec = row(t, key, false);
  if (rec <= 0 || !w.LtM0.allocated() || !w.SmxIndexLt.allocated() || !w.StaticLt.allocated()) return;
  const int32_t tab = t.ids.tab();
  // The stored point count must match the arrays the caller allocated.
  if (respdata::get_int(tab, rec, t.ids[1]) != w.npnt) return;
  fillFrom(w.LtM0, respdata::dyn_reals(tab, rec, t.ids[2], static_cast<int32_t>(w.LtM0.size())));
  fillFrom(w.LtM2, respdata::dyn_reals(tab, rec, t.ids[3], static_cast<int32_t>(w.LtM2.size())));
  fillFrom(w.StaticLt, respdata::dyn_reals(tab, rec, t.ids[5], static_cast<int32_t>(w.StaticLt.size())));
  const std::vector<float> smx = respdata::dyn_reals(tab, rec, t.ids[4], static_cast<int32_t>(w.SmxIndexLt.size()));
  w.SmxIndexLt.fill(1);
  for (std::size_t i = 0; i < smx.size() && i < w.SmxIndexLt.size(); ++i)
    w.SmxIndexLt.data()[i] = std::clamp(static_cast<int32_t>(smx[i]), 1, std::max(e.nsea, 1));
  status = 0;
}

void KDDSPD(int32_t run, int32_t& status) {
  status = 0;
  KeepDirectory keep;
  static StoreTable statistics{kDirectorySeaStates, respdata::TableIds("STA", {"STA.IDT"})};
  StoreTable* tables[] = {&fs1(),     &fs2(),     &perSea(0), &perSea(1),  &perSea(2),
                          &perSea(3), &perSea(4), &perSea(5), &statistics, &longTerm()};
  for (StoreTable* t : tables) {
    if (!enterDirectory(t->dir) || !t->ids.resolve()) continue;
    const int32_t tab = t->ids.tab();
    std::vector<int32_t> doomed;
    for (int32_t rec = tabledb::JNOADR;;) {
      tabledb::DSADAD(tab, tabledb::JALLNX, rec);
      if (rec <= 0) break;
      const std::vector<int32_t> k = respdata::get_ints(tab, rec, t->ids[0], 1);
      if (!k.empty() && k[0] == run) doomed.push_back(rec);
    }
    for (const int32_t rec : doomed) tabledb::DERECD(tab, rec);
  }
}

void KDDSPG(std::string_view mode, int32_t& status) {
  status = 0;
  const bool put = mode == "PUT" || mode == "Put";
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const PointCheckState& s = pointCheckState();
  const bool hotspot = trimmedName(checkSettings().fatigueCheckPoints) == "HOTSPOTS";
  const int32_t key[3] = {currentRun().record, s.object, hotspot ? s.pointKind : s.pointId};
  const std::string fcc = respdata::fit(checkSettings().fatigueCheckPoints, 8);
  KeepDirectory keep;
  auto fail = [&](std::string_view table) {
    base::MSGPUT("The fatigue results of the check point cannot be");
    base::MSGATX(1, put ? "stored in table" : "read from table");
    base::MSGATX(1, table);
    base::MSGATX(0, ".");
    base::MSGUSE(2);
    status = 1;
  };

  // Transfer functions, sea-state indexes of the largest amplitudes and
  // the Weibull parameters.
  std::vector<float> smx(w.SmxIndex.size(), 0.0f);
  for (std::size_t i = 0; i < smx.size(); ++i) smx[i] = static_cast<float>(w.SmxIndex.data()[i]);
  {
    StoreTable& t = fs1();
    if (!enterDirectory(t.dir)) return fail("FS1");
    const int32_t rec = row(t, key, put);
    if (rec <= 0) return fail("FS1");
    const int32_t tab = t.ids.tab();
    if (put) {
      respdata::put_text(tab, rec, t.ids[1], fcc, 8);
      respdata::put_int(tab, rec, t.ids[2], w.npnt);
      respdata::dyn_store(tab, rec, t.ids[3], std::span<const float>(copyOf(w.TfP1)));
      respdata::dyn_store(tab, rec, t.ids[4], std::span<const float>(copyOf(w.TfP2)));
      respdata::dyn_store(tab, rec, t.ids[5], std::span<const float>(smx));
    } else {
      const int32_t n = static_cast<int32_t>(w.TfP1.size());
      fillFrom(w.TfP1, respdata::dyn_reals(tab, rec, t.ids[3], n));
      fillFrom(w.TfP2, respdata::dyn_reals(tab, rec, t.ids[4], n));
      smx = respdata::dyn_reals(tab, rec, t.ids[5], static_cast<int32_t>(w.SmxIndex.size()));
      w.SmxIndex.fill(1);
      for (std::size_t i = 0; i < smx.size() && i < w.SmxIndex.size(); ++i)
        w.SmxIndex.data()[i] = std::max(1, static_cast<int32_t>(smx[i]));
    }
  }
  {
    StoreTable& t = fs2();
    if (!enterDirectory(t.dir)) return fail("FS2");
    const int32_t rec = row(t, key, put);
    if (rec <= 0) return fail("FS2");
    const int32_t tab = t.ids.tab();
    if (put) {
      respdata::put_text(tab, rec, t.ids[1], fcc, 8);
      respdata::put_int(tab, rec, t.ids[2], w.npnt);
      respdata::dyn_store(tab, rec, t.ids[3], std::span<const float>(copyOf(w.TfP3)));
      respdata::dyn_store(tab, rec, t.ids[4], std::span<const float>(copyOf(w.TfP1max)));
      respdata::dyn_store(tab, rec, t.ids[5], std::span<const float>(copyOf(w.WeibullPar)));
    } else {
      fillFrom(w.TfP3, respdata::dyn_reals(tab, rec, t.ids[3], static_cast<int32_t>(w.TfP3.size())));
      fillFrom(w.TfP1max, respdata::dyn_reals(tab, rec, t.ids[4], static_cast<int32_t>(w.TfP1max.size())));
      fillFrom(w.WeibullPar, respdata::dyn_reals(tab, rec, t.ids[5], static_cast<int32_t>(w.WeibullPar.size())));
    }
  }
  // Per sea state: cycles, damages and the four moments.
  RealArray* arrays[6] = {&w.CycSea, &w.DamSea, &w.MomM0, &w.MomM1, &w.MomM2, &w.MomM4};
  static constexpr const char* kNames[6] = {"PCS", "PDS", "MM0", "MM1", "MM2", "MM4"};
  for (int32_t i = 0; i < 6; ++i) {
    StoreTable& t = perSea(i);
    if (!enterDirectory(t.dir)) return fail(kNames[i]);
    const int32_t rec = row(t, key, put);
    if (rec <= 0) return fail(kNames[i]);
    if (put)
      respdata::dyn_store(t.ids.tab(), rec, t.ids[1], std::span<const float>(copyOf(*arrays[i])));
    else
      fillFrom(*arrays[i], respdata::dyn_reals(t.ids.tab(), rec, t.ids[1], static_cast<int32_t>(arrays[i]->size())));
  }
  if (put) {
    if (!putLongTerm(key)) fail("LTS");
    return;
  }
  // Read back: the sums per direction and in total from the sea states.
  for (int32_t p = 1; p <= w.npnt; ++p) {
    for (int32_t r = 1; r <= e.ndirp; ++r) w.DamDir(r, p) = w.CycDir(r, p) = 0.0f;
    w.DamTotal(p) = w.CycTotal(p) = 0.0f;
    for (int32_t k = 1; k <= e.nsea; ++k) {
      const int32_t slot = e.usedNumber[static_cast<std::size_t>(e.seaState(k).direction - 1)];
      if (slot >= 1) {
        w.DamDir(slot, p) += w.DamSea(k, p);
        w.CycDir(slot, p) += w.CycSea(k, p);
      }
      w.DamTotal(p) += w.DamSea(k, p);
      w.CycTotal(p) += w.CycSea(k, p);
    }
  }
}

}  // namespace run
