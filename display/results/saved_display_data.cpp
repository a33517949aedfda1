// The stored display data of a saved run: the result rows of one check
// point, read back as the run engine stored them, with the cycle and damage
// sums per wave direction and in total rebuilt from the per-sea-state rows.

#include <algorithm>
#include <array>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "base/msg/message.h"
#include "display/results/results.h"
#include "display/results/results_internal.h"
#include "respdata/access/rowio.h"

namespace display {
namespace results_detail {

StoredDataState& storedDataState() {
  static StoredDataState s;
  return s;
}

}  // namespace results_detail

namespace {

using results_detail::storedDataState;

constexpr int32_t kMostPositions = 30;

// Fields of the four tables, resolved again in each directory they are read in.
respdata::TableIds& fs1Ids() {
  static respdata::TableIds t("FS1", {"FS1.IDT", "FS1.NSZ", "FS1.SMX"});
  return t;
}
respdata::TableIds& fs2Ids() {
  static respdata::TableIds t("FS2", {"FS2.IDT", "FS2.NSZ", "FS2.SPM", "FS2.WBP"});
  return t;
}
respdata::TableIds& pcsIds() {
  static respdata::TableIds t("PCS", {"PCS.IDT", "PCS.PCS"});
  return t;
}
respdata::TableIds& pdsIds() {
  static respdata::TableIds t("PDS", {"PDS.IDT", "PDS.PDS"});
  return t;
}

void missing(int32_t dir) {
  base::MSGPUT("Could not get fatigue results data from database.");
  base::MSGATX(1, "directory");
  base::MSGAIN(1, dir);
  base::MSGATX(0, ".");
  base::MSGPUT("Data not saved or error in address");
  base::MSGATX(1, "parameters.");
  base::MSGPUT("Run name =");
  base::MSGATX(1, storedDataState().key.run_name);
  base::MSGUSE(2);
}

// The row of TABLE for the current key with its fields resolved in the
// directory it was found in; 0 (reported) when there is none.
int32_t rowOf(std::string_view table, respdata::TableIds& ids, int32_t& dir) {
  const int32_t rec = run::findResultRow(table, storedDataState().key.id, dir);
  if (rec <= 0 || !ids.resolve()) {
    missing(dir);
    return 0;
  }
  return rec;
}

// The work arrays sized for N positions of the current environment.
bool sized(int32_t n) {
  run::CheckWorkArrays& w = run::checkWorkArrays();
  const run::RunEnvironment& e = run::runEnvironment();
  const std::size_t want = static_cast<std::size_t>(std::max(e.nsea, 0)) * static_cast<std::size_t>(n);
  if (w.npnt == n && w.DamSea.allocated() && w.DamSea.size() == want && w.DamDir.allocated() && w.DamTotal.allocated())
    return true;
  w.npnt = n;
  int32_t st = 0;
  run::KDALL2(st);
  if (st == 0) run::KDALL4(st);
  return st == 0;
}

// Copies what was stored into A (as far as both reach); the rest of A is 0.
void copyInto(run::RealArray& a, const std::vector<float>& v) {
  if (!a.allocated()) return;
  a.fill(0.0f);
  std::copy_n(v.begin(), std::min(v.size(), a.size()), a.data());
}

// Sums the stored per-sea-state values V (S per position) into the
// per-direction sums DIR and the totals TOTAL of every position.
void sums(const std::vector<float>& v, int32_t n, run::RealArray& dir, run::RealArray& total) {
  const run::RunEnvironment& e = run::runEnvironment();
  const int32_t s = e.nsea;
  dir.fill(0.0f);
  total.fill(0.0f);
  for (int32_t k = 1; k <= n; ++k)
    for (int32_t j = 1; j <= s; ++j) {
      const std::size_t at = static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(s) + static_cast<std::size_t>(j - 1);
      const float x = at < v.size() ? v[at] : 0.0f;
      const int32_t d = e.seaState(j).direction;
      const int32_t g = d >= 1 && d <= static_cast<int32_t>(e.usedNumber.size())
                            ? e.usedNumber[static_cast<std::size_t>(d - 1)] : 0;
      if (g >= 1 && g <= dir.extent(0)) dir(g, k) += x;
      total(k) += x;
    }
}

}  // namespace

void setStoredDataKey(const StoredDataKey& key) { storedDataState().key = key; }

void KDDSPD(std::string_view operation, int32_t& status) {
  status = 0;
  if (operation.substr(0, 1) != "G" && operation.substr(0, 1) != "g") {
    base::MSGPUT("KDDSPD called with unimplemented option:");
    base::MSGATX(1, operation);
    base::MSGUSE(2);
    status = -1;
    return;
  }
  run::KeepDirectory keep;
  run::CheckWorkArrays& w = run::checkWorkArrays();
  const run::RunEnvironment& e = run::runEnvironment();
  // FS1: the number of positions and the sea states of the largest
  // amplitudes, (directions + 1) per position as the run stores them.
  respdata::TableIds& f1 = fs1Ids();
  int32_t dir = 0;
  int32_t rec = rowOf("FS1", f1, dir);
  if (rec <= 0) {
    status = -1;
    return;
  }
  const int32_t n = respdata::get_int(f1.tab(), rec, f1[1]);
  // A check point has at most 10 result positions; a count beyond what an
  // element can have is a damaged row, not a size to allocate for.
  if (n < 1 || n > kMostPositions || !sized(n)) {
    missing(dir);
    status = -1;
    return;
  }
  {
    const std::vector<float> smx = respdata::dyn_reals(f1.tab(), rec, f1[2], static_cast<int32_t>(w.SmxIndex.size()));
    w.SmxIndex.fill(1);
    for (std::size_t i = 0; i < smx.size() && i < w.SmxIndex.size(); ++i)
      w.SmxIndex.data()[i] = std::clamp(static_cast<int32_t>(smx[i]), 1, std::max(e.nsea, 1));
  }
  // FS2: largest principal stresses and Weibull parameters.
  respdata::TableIds& f2 = fs2Ids();
  rec = rowOf("FS2", f2, dir);
  if (rec <= 0) {
    status = -1;
    return;
  }
  copyInto(w.TfP1max, respdata::dyn_reals(f2.tab(), rec, f2[2], static_cast<int32_t>(w.TfP1max.size())));
  copyInto(w.WeibullPar, respdata::dyn_reals(f2.tab(), rec, f2[3], static_cast<int32_t>(w.WeibullPar.size())));
  // PCS and PDS: part cycles and part damages per sea state, as stored
  // and summed per direction and in total.
  const auto perSeaState = [&](std::string_view table, respdata::TableIds& ids, run::RealArray& sea,
                               run::RealArray& perDirection, run::RealArray& total) {
    const int32_t row = rowOf(table, ids, dir);
    if (row <= 0) return false;
    const std::vector<float> v = respdata::dyn_reals(ids.tab(), row, ids[1], static_cast<int32_t>(sea.size()));
    copyInto(sea, v);
    sums(v, n, perDirection, total);
    return true;
  };
  if (!perSeaState("PCS", pcsIds(), w.CycSea, w.CycDir, w.CycTotal) ||
      !perSeaState("PDS", pdsIds(), w.DamSea, w.DamDir, w.DamTotal)) {
    status = -1;
    return;
  }
  // The largest total damage keeps its position (the first of equal ones).
  int32_t largest = 1;
  float most = 0.0f;
  for (int32_t k = 1; k <= n; ++k)
    if (w.DamTotal(k) > most) {
      most = w.DamTotal(k);
      largest = k;
    }
  storedDataState().largestPosition = largest;
  storedDataState().largestUsage = most;
}

}  // namespace display
