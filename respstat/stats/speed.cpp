// Speed reduction in the statistics: the reduced speed of a sea state from
// the speed-reduction curves, the statistics interpolated at it, and the
// interface of a parametric speed-reduction model.

#include <algorithm>
#include <vector>

#include "base/msg/message.h"
#include "envfat/frame/frame.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/frame/frame.h"
#include "respstat/stats/stats.h"
#include "tabledb/settings/settings.h"

namespace respstat {

// Looks up the speed that remains in a sea state and turns it into two bracketing Froude numbers
// and a weight. SPDINT calls GETSPD first, evaluates RSSTAT at both numbers and blends the two
// results with that weight; flag -1 replaces them by zeros. While it searches the curves, GETSPD
// changes the direction switch of respdata and puts the old value back before it returns. REDSPD
// stands apart from this path: it checks its arguments, queues a message and leaves zeros as the
// result.
void GETSPD(float dir, float hs, std::span<const float> fr, int32_t nfr, float& f1, float& f2, float& w,
            int32_t& flag, int32_t& status) {
  status = 0;
  flag = 0;
  w = 0.0f;
  nfr = std::clamp<int32_t>(nfr, 0, static_cast<int32_t>(fr.size()));
  // These values are the answer for the early returns below: no matching curve, or a height beyond
  // the curve.
  f1 = f2 = nfr > 0 ? fr[0] : 0.0f;
  if (nfr == 0) return;
  float tol = 0.0f;
  tabledb::DAGERC("TOLER DIR DEG", tol);
  int32_t keep = 1, st = 0;
  respdata::RSGDIR(keep);
  respdata::RSSDIR(1, st);
  constexpr int32_t kMax = 10000;
  std::vector<std::string> names(kMax, std::string(8, ' '));
  int32_t n = 0;
  RSLNAM("SPD.NAM", "", kMax, n, names);
  bool found = false, reached = false;
  std::vector<float> hsv, frv;
  int32_t b = 0, np = 0;
  // The search goes on past a matching curve that ends below hs, because a later one may reach it.
  for (int32_t c = 0; c < std::min(n, kMax) && !reached; ++c) {
    std::vector<float> dirs(respdata::kMaxDirections);
    int32_t nd = respdata::kMaxDirections, rst = 0;
    respdata::RSGSPC(names[static_cast<std::size_t>(c)], nd, dirs, rst);
    if (rst != 0) {
      status = rst;
      continue;
    }
    nd = std::clamp<int32_t>(nd, 0, respdata::kMaxDirections);
    if (envfat::EFFTOL(dir, dirs, nd, tol) <= 0) continue;
    std::vector<std::string> text(3, std::string(72, ' '));
    hsv.assign(respdata::kMaxEntries, 0.0f);
    frv.assign(respdata::kMaxEntries, 0.0f);
    np = respdata::kMaxEntries;
    respdata::RSGSPD(respdata::Access::kGet, names[static_cast<std::size_t>(c)], text, np, hsv, frv, rst);
    if (rst != 0) {
      status = rst;
      continue;
    }
    np = std::clamp<int32_t>(np, 0, respdata::kMaxEntries);
    if (np == 0) continue;
    found = true;
    b = np;
    for (int32_t k = 1; k <= np; ++k)
      if (hsv[static_cast<std::size_t>(k - 1)] >= hs) {
        b = k;
        reached = true;
        break;
      }
  }
  // The loop leaves by continue or break, not by return, so the old switch value is restored on
  // each path through it.
  respdata::RSSDIR(keep, st);
  // A direction that no curve covers keeps its speed.
  if (!found) return;
  // Once a curve was found, read errors met during the search are dropped; they are reported when
  // none was found.
  status = 0;
  if (hs > hsv[static_cast<std::size_t>(b - 1)]) {
    flag = -1;
    return;
  }
  float v = frv[static_cast<std::size_t>(b - 1)];
  // At or below the first height the first speed holds, without extrapolation. Otherwise, heights
  // 2 and 4 with speeds 0.2 and 0.1 give 0.15 at hs 3.
  if (b > 1) {
    const float h0 = hsv[static_cast<std::size_t>(b - 2)], h1 = hsv[static_cast<std::size_t>(b - 1)];
    const float v0 = frv[static_cast<std::size_t>(b - 2)], v1 = frv[static_cast<std::size_t>(b - 1)];
    v = h1 != h0 ? v0 + (v1 - v0) * (hs - h0) / (h1 - h0) : v1;
  }
  // The search needs fr in ascending order. With 0.1, 0.2, 0.3 and v 0.15 it stops at j = 1, so f1
  // is 0.1, f2 is 0.2 and w is 0.5.
  int32_t j = 0;
  while (j < nfr && fr[static_cast<std::size_t>(j)] < v) ++j;
  // A speed above the last Froude number is held at the last.
  if (j >= nfr) {
    f1 = f2 = fr[static_cast<std::size_t>(nfr - 1)];
    return;
  }
  if (nfr == 1 || j == 0) {
    f1 = f2 = fr[0];
    return;
  }
  f1 = fr[static_cast<std::size_t>(j - 1)];
  f2 = fr[static_cast<std::size_t>(j)];
  w = f2 != f1 ? std::clamp((v - f1) / (f2 - f1), 0.0f, 1.0f) : 0.0f;
}

void SPDINT(float dir, float hs, std::span<const float> fr, int32_t nfr, std::string_view name, int32_t n,
            std::span<const float> dirs, std::string_view spec, std::string_view spread, std::string_view sprtype,
            std::span<const float> w, std::span<const int32_t> pos, std::span<const int32_t> opp, int32_t drift,
            float& tz, float& sig, int32_t& status) {
  float f1 = 0, f2 = 0, wt = 0, par = 0;
  int32_t flag = 0, gst = 0;
  GETSPD(dir, hs, fr, nfr, f1, f2, wt, flag, gst);
  float t1 = 0, s1 = 0, t2 = 0, s2 = 0;
  RSSTAT(name, dir, f1, n, dirs, spec, spread, sprtype, w, pos, opp, drift, par, t1, s1, status);
  if (status != 0) return;
  RSSTAT(name, dir, f2, n, dirs, spec, spread, sprtype, w, pos, opp, drift, par, t2, s2, status);
  if (status != 0) return;
  // Tested after both RSSTAT calls, so a failing response still returns its status for a height
  // beyond the curve.
  if (flag == -1) {
    tz = 0.0f;
    sig = 0.0f;
    return;
  }
  tz = t1 + wt * (t2 - t1);
  sig = s1 + wt * (s2 - s1);
}

void REDSPD(int32_t ihdg, int32_t iwper, int32_t npar, float actlpp, float hsg, float, float, float, float, float,
            float, float res[3], float& tres) {
  res[0] = res[1] = res[2] = 0.0f;
  tres = 0.0f;
  auto report = [](const char* line) {
    base::MSGPUT("ERROR IN INPUT TO S/R REDSPD");
    base::MSGPUT(line);
  };
  // The first failing check wins: ihdg 40 with iwper 0 reports just IHDG. The line with the $
  // field is put before the call that supplies its value.
  if (ihdg < 1 || ihdg > 36) {
    report("IHDG = $$$");
    base::MSGFIN(ihdg);
  } else if (iwper < 1 || iwper > 75) {
    report("IWPER = $$$");
    base::MSGFIN(iwper);
  } else if (npar < 1 || npar > 3) {
    report("NPAR = $$$");
    base::MSGFIN(npar);
  } else if (actlpp < 1.0e-4f) {
    report("ACTLPP = $$$$$$G$$$");
    base::MSGFRE(actlpp);
  } else if (hsg < 1.0e-4f) {
    report("HSG = $$$$$$G$$$");
    base::MSGFRE(hsg);
  } else {
    // No coefficient table: the speed factor is 0.
    report("SPFAC = $$$$$$G$$$");
    base::MSGFRE(0.0f);
  }
  base::MSGUSE(2);
}

}  // namespace respstat
