// The results store of a run that saves its results for post-processing:
// the fatigue results of one check point kept in the result tables of the
// result directories, one row per table keyed by (run, check point,
// position), and read back into the check work arrays.
//
// Each of the three result groups (FS1, FS2, the per-sea-state tables) has
// its base directory (3, 4, 5). When the base directory of a group cannot
// hold the next point, the point goes to a further result directory of the
// same group, which the run's record lists in RUN.RDS (pairs of group and
// directory) so that the reads and the deletion find it again. A point's
// rows are found through an index by key per table and directory, made by
// one pass over the table when it is first searched.

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "base/msg/message.h"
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
  int32_t dir;  // the base directory of the table's group
  respdata::TableIds ids;
  int32_t keyWidth = 3;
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

std::span<const float> valuesOf(const RealArray& a) { return {a.data(), a.size()}; }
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
                                                                       "LTS.SMX", "LTS.STA"}), 4};
  return t;
}

// --- Rows by key -------------------------------------------------------------
using RowKey = std::array<int32_t, 4>;
struct RowKeyHash {
  std::size_t operator()(const RowKey& k) const {
    std::size_t h = 1469598103934665603ull;
    for (const int32_t v : k) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    return h;
  }
};
RowKey keyOf(std::span<const int32_t> key) {
  RowKey k{0, 0, 0, 0};
  std::copy_n(key.begin(), std::min<std::size_t>(key.size(), 4), k.begin());
  return k;
}

// The rows of one table of one directory by key. The index is trusted only
// while the table holds as many records as when it was last brought up to
// date; anything else (a deletion elsewhere, a return to the last save)
// makes it again.
struct RowIndex {
  int32_t records = -1;
  std::unordered_map<RowKey, int32_t, RowKeyHash> rows;
};
std::map<std::pair<int32_t, int32_t>, RowIndex>& rowIndexes() {
  static std::map<std::pair<int32_t, int32_t>, RowIndex> m;
  return m;
}
int32_t currentDirectory() {
  int32_t dir = 0;
  respdata::RSGDIR(dir);
  return dir;
}
int32_t recordCount(int32_t tab) {
  int32_t n = 0;
  tabledb::DSNREC(tab, n);
  return n;
}
// The index of T in the current directory, made anew when it is stale.
RowIndex& indexOf(StoreTable& t) {
  const int32_t tab = t.ids.tab();
  RowIndex& x = rowIndexes()[{currentDirectory(), tab}];
  const int32_t n = recordCount(tab);
  if (x.records == n) return x;
  x.rows.clear();
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) break;
    x.rows.emplace(keyOf(respdata::get_ints(tab, rec, t.ids[0], t.keyWidth)), rec);
  }
  x.records = n;
  return x;
}

// The row of T keyed KEY in the current directory: found (GET) or made anew
// (PUT); 0 when there is none.
int32_t row(StoreTable& t, std::span<const int32_t> key, bool make) {
  if (!t.ids.resolve()) return 0;
  const int32_t tab = t.ids.tab();
  RowIndex& x = indexOf(t);
  if (make) {
    int32_t ierr = 0;
    const int32_t rec = respdata::new_row(tab, ierr);
    if (rec > 0) {
      respdata::put_ints(tab, rec, t.ids[0], key);
      x.rows[keyOf(key)] = rec;
      x.records = recordCount(tab);
    }
    return rec;
  }
  const auto it = x.rows.find(keyOf(key));
  if (it == x.rows.end() || !tabledb::DSRECX(it->second, tab)) return 0;
  // A hit is read back, so that a stale index never hands out another row.
  const auto n = static_cast<int32_t>(key.size());
  const std::vector<int32_t> k = respdata::get_ints(tab, it->second, t.ids[0], n);
  return std::equal(key.begin(), key.end(), k.begin(), k.end()) ? it->second : 0;
}

// --- Result directories of a run ------------------------------------------------
// Group of a table: 1 FS1, 2 FS2, 3 the per-sea-state tables.
int32_t groupOf(const StoreTable& t) { return t.dir - kDirectoryFs1 + 1; }

// Makes DIR current, opening it first when it is a further result directory
// that this session has not opened yet.
bool enterResultDirectory(int32_t dir) {
  if (enterDirectory(dir)) return true;
  return runServices().openResultDirectory && runServices().openResultDirectory(dir) && enterDirectory(dir);
}

// The directories of GROUP that hold rows of RUN: the base one first.
std::vector<int32_t> groupDirectories(int32_t run, int32_t group) {
  std::vector<int32_t> dirs{kDirectoryFs1 + group - 1};
  const std::vector<int32_t> further = runDirectories(run);
  for (std::size_t i = 0; i + 1 < further.size(); i += 2)
    if (further[i] == group && std::find(dirs.begin(), dirs.end(), further[i + 1]) == dirs.end())
      dirs.push_back(further[i + 1]);
  return dirs;
}

// The directory that the next point of RUN stores GROUP in: the last one of
// the group's directories, or a further one when that cannot hold NEED
// more words (listed in the run's record). 0 when none can be had.
int32_t directoryForNextPoint(int32_t run, int32_t group, int64_t need) {
  const int32_t last = groupDirectories(run, group).back();
  int64_t total = 0, used = 0, free = 0;
  int32_t st = 1;
  if (runServices().directorySizes) runServices().directorySizes(last, total, used, free, st);
  if (st != 0 || free > need || !runServices().furtherResultDirectory || !listsRunDirectories()) return last;
  const int32_t dir = runServices().furtherResultDirectory(group, need);
  if (dir <= 0) return last;  // the store itself reports what does not fit
  return listRunDirectory(run, group, dir) ? dir : last;
}

// The row of T keyed KEY in one of the directories of its group that hold
// rows of run KEY[0]; the directory found is left current. 0 when none.
int32_t findRow(StoreTable& t, std::span<const int32_t> key) {
  for (const int32_t dir : groupDirectories(key[0], groupOf(t))) {
    if (!enterResultDirectory(dir)) continue;
    const int32_t rec = row(t, key, false);
    if (rec > 0) return rec;
  }
  return 0;
}

// --- Space of a point's rows ------------------------------------------------------
// The words a row of a result table takes at most (its fixed fields with
// the record's own words, as placed), and a dynamic array of VALUES
// values over its chain records: the most that storing them can use of a
// directory, so that a point sent to a directory always fits there.
int64_t rowWords() {
  constexpr int64_t kRowWords = 64;  // above the longest row (LTS: a key of four, a count, four arrays)
  return tabledb::record_space_bound(kRowWords);
}
int64_t arrayWords(int64_t values) { return tabledb::dynamic_array_space_bound(values); }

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

// The long-term components a saved point stores.
int32_t storedComponents() {
  const RunEnvironment& e = runEnvironment();
  const CheckWorkArrays& w = checkWorkArrays();
  int32_t nlts = std::clamp<int32_t>(e.nlts, 0, static_cast<int32_t>(e.ltsCodes.size()));
  if (!e.ltsDefined || !w.LtsM0.allocated()) nlts = 0;
  return nlts;
}

// Stores the long-term components of the check point just checked in
// directory DIR, one row per component; false when a row cannot be made.
bool putLongTerm(std::span<const int32_t> key3, int32_t dir) {
  const RunEnvironment& e = runEnvironment();
  const CheckWorkArrays& w = checkWorkArrays();
  int32_t nlts = storedComponents();
  if (key3[0] <= 0 || !longTermKept()) nlts = 0;
  // The run state marks a run whose saved results hold long-term components
  // (the runs the long-term print offers); kept with the run at its end.
  runState().setLogical(kLogLongTermResults, nlts > 0);
  if (key3[0] > 0) keepRunComponents(key3[0], std::vector<int32_t>(e.ltsCodes.begin(), e.ltsCodes.begin() + nlts));
  if (nlts == 0) return true;
  StoreTable& t = longTerm();
  if (!enterResultDirectory(dir)) return false;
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

// The long-term results of component CODE of a check point into the
// long-term arrays of the work arrays; status 1 when there are none.
void getLongTerm(int32_t run, int32_t point, int32_t position, int32_t code, int32_t& status) {
  status = 1;
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  KeepDirectory keep;
  StoreTable& t = longTerm();
  const int32_t key[4] = {run, point, position, code};
  const int32_t rec = findRow(t, key);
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

// The key of the current check point of the current run.
std::array<int32_t, 3> currentKey() {
  const PointCheckState& s = pointCheckState();
  const bool hotspot = trimmedName(checkSettings().fatigueCheckPoints) == "HOTSPOTS";
  return {currentRun().record, s.object, hotspot ? s.pointKind : s.pointId};
}

// The damage and cycle sums per direction and in total of the current
// point from its values per sea state (DamSea, CycSea); without CYCLES the
// cycle sums are zero, as they are of cycles that are all zero.
void sumsFromSeaStates(bool cycles = true) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const int32_t nsea = std::max(e.nsea, 0), npnt = std::max(w.npnt, 0);
  // The slot of each sea state's direction, found once for all points.
  thread_local std::vector<int32_t> slots;
  thread_local std::vector<float> totals;
  slots.resize(static_cast<std::size_t>(nsea));
  for (int32_t k = 1; k <= nsea; ++k)
    slots[static_cast<std::size_t>(k - 1)] = e.usedNumber[static_cast<std::size_t>(e.seaState(k).direction - 1)];
  for (int32_t p = 1; p <= npnt; ++p)
    for (int32_t r = 1; r <= e.ndirp; ++r) w.DamDir(r, p) = w.CycDir(r, p) = 0.0f;
  totals.assign(2 * static_cast<std::size_t>(npnt), 0.0f);
  if (nsea >= 1 && npnt >= 1) {
    // Each sum adds its terms in the order of the sea states; the points'
    // sums go side by side.
    const float* dam = w.DamSea.data();
    const float* cyc = w.CycSea.data();
    float* damDir = e.ndirp >= 1 ? w.DamDir.data() : nullptr;
    float* cycDir = e.ndirp >= 1 ? w.CycDir.data() : nullptr;
    const std::size_t dirs = static_cast<std::size_t>(std::max(e.ndirp, 0)), seas = static_cast<std::size_t>(nsea);
    float* damTotal = totals.data();
    float* cycTotal = totals.data() + npnt;
    for (std::size_t k = 0; k < seas; ++k) {
      const int32_t slot = slots[k];
      for (std::size_t p = 0; p < static_cast<std::size_t>(npnt); ++p) {
        const float d = dam[p * seas + k];
        if (slot >= 1) damDir[p * dirs + static_cast<std::size_t>(slot - 1)] += d;
        damTotal[p] += d;
      }
      if (!cycles) continue;
      for (std::size_t p = 0; p < static_cast<std::size_t>(npnt); ++p) {
        const float c = cyc[p * seas + k];
        if (slot >= 1) cycDir[p * dirs + static_cast<std::size_t>(slot - 1)] += c;
        cycTotal[p] += c;
      }
    }
  }
  for (int32_t p = 1; p <= npnt; ++p) {
    w.DamTotal(p) = totals[static_cast<std::size_t>(p - 1)];
    w.CycTotal(p) = totals[static_cast<std::size_t>(npnt + p - 1)];
  }
}

}  // namespace

int64_t resultWords(int32_t group, int32_t npnt, int32_t components) {
  const RunEnvironment& e = runEnvironment();
  const int64_t n = std::max(npnt, 1);
  const int64_t freqDir = static_cast<int64_t>(e.nfrq) * e.ndir * n;
  const int64_t smx = static_cast<int64_t>(e.ndirp + 1) * n, sea = static_cast<int64_t>(e.nsea) * n;
  const int64_t row = rowWords();
  switch (group) {
    case 1: return row + 2 * arrayWords(freqDir) + arrayWords(smx);
    case 2: return row + 2 * arrayWords(freqDir) + arrayWords(3 * n);
    case 3:
      return 6 * (row + arrayWords(sea)) +
             std::max(components, 0) * (row + 2 * arrayWords(sea) + arrayWords(smx) + arrayWords(n));
    default: return 0;
  }
}

void KDDSLT(std::string_view mode, int32_t position, int32_t& status) {
  status = 0;
  const std::array<int32_t, 3> key = currentKey();
  if (mode == "PUT" || mode == "Put") {
    KeepDirectory keep;
    const int64_t need = resultWords(3, checkWorkArrays().npnt, storedComponents());
    if (!putLongTerm(key, directoryForNextPoint(key[0], 3, need))) status = 1;
    return;
  }
  const RunEnvironment& e = runEnvironment();
  if (position < 1 || position > static_cast<int32_t>(e.ltsCodes.size())) {
    status = 1;
    return;
  }
  getLongTerm(key[0], key[1], key[2], e.ltsCodes[static_cast<std::size_t>(position - 1)], status);
}

void KDDLTG(int32_t run, int32_t point, int32_t position, int32_t code, int32_t& status) {
  getLongTerm(run, point, position, code, status);
}

void KDDLLT(int32_t run, int32_t& status) {
  status = 0;
  KeepDirectory keep;
  static StoreTable statistics{kDirectorySeaStates, respdata::TableIds("STA", {"STA.IDT"})};
  StoreTable* tables[] = {&fs1(),     &fs2(),     &perSea(0), &perSea(1),  &perSea(2),
                          &perSea(3), &perSea(4), &perSea(5), &statistics, &longTerm()};
  // A further directory that holds rows of this run only keeps them: no
  // later run is given it, and the database releases it whole as it next
  // opens, when the deletion of the run has been saved. Its rows are not
  // deleted one by one (each would be read and written again).
  const std::vector<int32_t> own = ownResultDirectories(run);
  // The run's rows of every table of a directory go in one deletion, which
  // reads the directory's pages once and writes only those at the bounds of
  // the space it frees.
  std::map<int32_t, std::vector<StoreTable*>> byDirectory;
  for (StoreTable* t : tables)
    for (const int32_t dir : groupDirectories(run, groupOf(*t)))
      if (std::find(own.begin(), own.end(), dir) == own.end()) byDirectory[dir].push_back(t);
  for (const auto& [dir, list] : byDirectory) {
    if (!enterResultDirectory(dir)) continue;
    std::vector<std::pair<int32_t, int32_t>> keyed;  // (table, key field)
    for (StoreTable* t : list) {
      if (!t->ids.resolve()) continue;
      keyed.emplace_back(t->ids.tab(), t->ids[0]);
      rowIndexes().erase({dir, t->ids.tab()});
    }
    tabledb::delete_records_where(keyed, run);
  }
  for (const int32_t dir : own) {
    auto& x = rowIndexes();
    x.erase(x.lower_bound({dir, 0}), x.lower_bound({dir + 1, 0}));
    if (runServices().retireResultDirectory) runServices().retireResultDirectory(dir);
  }
}

void KDDSPG(std::string_view mode, int32_t& status) {
  status = 0;
  const bool put = mode == "PUT" || mode == "Put";
  CheckWorkArrays& w = checkWorkArrays();
  const std::array<int32_t, 3> key = currentKey();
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
  // The directories the point's rows go to: all rows of one group in one.
  int32_t dirs[3] = {0, 0, 0};
  if (put)
    for (int32_t g = 1; g <= 3; ++g)  // the per-sea-state group with the long-term rows that follow
      dirs[g - 1] = directoryForNextPoint(key[0], g, resultWords(g, w.npnt, g == 3 ? storedComponents() : 0));
  // The row of T for the point: made in the group's directory (PUT) or found
  // in one of them (GET); the directory is left current.
  auto rowOf = [&](StoreTable& t) -> int32_t {
    if (!put) return findRow(t, key);
    return enterResultDirectory(dirs[groupOf(t) - 1]) ? row(t, key, true) : 0;
  };

  // Transfer functions, sea-state indexes of the largest amplitudes and
  // the Weibull parameters.
  // The run's thread stores one point after the other: one buffer serves them all.
  static std::vector<float> smx;
  smx.assign(w.SmxIndex.size(), 0.0f);
  for (std::size_t i = 0; i < smx.size(); ++i) smx[i] = static_cast<float>(w.SmxIndex.data()[i]);
  {
    StoreTable& t = fs1();
    const int32_t rec = rowOf(t);
    if (rec <= 0) return fail("FS1");
    const int32_t tab = t.ids.tab();
    if (put) {
      respdata::put_text(tab, rec, t.ids[1], fcc, 8);
      respdata::put_int(tab, rec, t.ids[2], w.npnt);
      respdata::dyn_store(tab, rec, t.ids[3], valuesOf(w.TfP1));
      respdata::dyn_store(tab, rec, t.ids[4], valuesOf(w.TfP2));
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
    const int32_t rec = rowOf(t);
    if (rec <= 0) return fail("FS2");
    const int32_t tab = t.ids.tab();
    if (put) {
      respdata::put_text(tab, rec, t.ids[1], fcc, 8);
      respdata::put_int(tab, rec, t.ids[2], w.npnt);
      respdata::dyn_store(tab, rec, t.ids[3], valuesOf(w.TfP3));
      respdata::dyn_store(tab, rec, t.ids[4], valuesOf(w.TfP1max));
      respdata::dyn_store(tab, rec, t.ids[5], valuesOf(w.WeibullPar));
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
    const int32_t rec = rowOf(t);
    if (rec <= 0) return fail(kNames[i]);
    if (put)
      respdata::dyn_store(t.ids.tab(), rec, t.ids[1], valuesOf(*arrays[i]));
    else
      fillFrom(*arrays[i], respdata::dyn_reals(t.ids.tab(), rec, t.ids[1], static_cast<int32_t>(arrays[i]->size())));
  }
  if (put) return;
  sumsFromSeaStates();
}

bool readSeaStateResults(std::span<const std::array<int32_t, 3>> points, int32_t per, bool cycles,
                         SeaStateResults& out) {
  const std::size_t n = points.size();
  out.per = std::max(per, 0);
  // Every point found is written whole by the read (its values, then zeros).
  out.cycles.resize(cycles ? n * static_cast<std::size_t>(out.per) : 0);
  out.damages.resize(n * static_cast<std::size_t>(out.per));
  out.found.assign(n, 0);
  if (n == 0) return true;
  KeepDirectory keep;
  const std::vector<int32_t> dirs = groupDirectories(points[0][0], groupOf(perSea(0)));
  std::vector<int32_t> records, counts;
  std::vector<std::size_t> which;
  std::vector<float> values;
  // Table 0 of the group is PCS, table 1 PDS: a point is found when both are read.
  std::vector<char> read[2] = {std::vector<char>(n, cycles ? 0 : 1), std::vector<char>(n, 0)};
  auto found = [&] {
    for (std::size_t i = 0; i < n; ++i) out.found[i] = read[0][i] && read[1][i];
    return std::all_of(out.found.begin(), out.found.end(), [](char f) { return f != 0; });
  };
  for (int32_t table = cycles ? 0 : 1; table < 2; ++table) {
    StoreTable& t = perSea(table);
    std::vector<float>& into = table == 0 ? out.cycles : out.damages;
    for (const int32_t dir : dirs) {
      if (!enterResultDirectory(dir) || !t.ids.resolve()) continue;
      records.clear();
      which.clear();
      for (std::size_t i = 0; i < n; ++i) {
        if (read[table][i]) continue;
        const int32_t rec = row(t, points[i], false);
        if (rec <= 0) continue;
        records.push_back(rec);
        which.push_back(i);
      }
      if (records.empty()) continue;
      // All points in this directory (the common case) are read in place.
      const bool inPlace = records.size() == n;
      if (!inPlace) values.resize(records.size() * static_cast<std::size_t>(out.per));
      counts.resize(records.size());
      const bool whole = tabledb::dynamic_reals_of_records(t.ids.tab(), t.ids[1], records, out.per,
                                                           inPlace ? into : values, counts);
      // A failed read leaves the points of this directory unread.
      if (!whole) return found();
      for (std::size_t k = 0; k < records.size(); ++k) {
        if (!inPlace)
          std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(k * out.per), out.per,
                      into.begin() + static_cast<std::ptrdiff_t>(which[k] * out.per));
        read[table][which[k]] = 1;
      }
    }
  }
  return found();
}

void seaStateResultsOf(const SeaStateResults& results, std::size_t i) {
  CheckWorkArrays& w = checkWorkArrays();
  const std::size_t per = static_cast<std::size_t>(results.per), from = i * per;
  RealArray* arrays[2] = {&w.CycSea, &w.DamSea};
  const std::vector<float>* values[2] = {&results.cycles, &results.damages};
  for (int32_t k = 0; k < 2; ++k) {
    RealArray& a = *arrays[k];
    const std::size_t n = from + per <= values[k]->size() ? std::min(per, a.size()) : 0;
    std::copy_n(values[k]->begin() + static_cast<std::ptrdiff_t>(n > 0 ? from : 0), n, a.data());
    std::fill(a.data() + n, a.data() + a.size(), 0.0f);
  }
  sumsFromSeaStates(!results.cycles.empty());
}

int32_t findResultRow(std::string_view table, std::span<const int32_t, 3> key, int32_t& dir) {
  StoreTable* t = table == "FS1" ? &fs1() : table == "FS2" ? &fs2() : table == "PCS" ? &perSea(0)
                : table == "PDS" ? &perSea(1) : nullptr;
  dir = t ? t->dir : 0;
  if (!t) return 0;
  const int32_t rec = findRow(*t, key);
  if (rec > 0) dir = currentDirectory();
  return rec;
}

int32_t resultDirectoryInUse(int32_t run, int32_t group) { return groupDirectories(run, group).back(); }

}  // namespace run
