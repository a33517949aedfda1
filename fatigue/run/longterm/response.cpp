// Long-term response at probability levels and return periods, and the
// long-term values of an element's result points for the VTF results.

#include <algorithm>
#include <cmath>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/longterm/longterm.h"
#include "fatigue/run/work/work.h"
#include "numerics/libframe/libframe.h"

namespace run {

// Turns the spectral moments of a stress point's sea states into a table of exceedances per stress
// level, and reads amplitudes from it at given probabilities or return periods. buildTable makes
// the table; KDLTRE evaluates it for one point, and vtfValues for the points of an element. Both
// take either a Weibull fit or a numerical reading between levels. The moments, reference sea
// state indices and static values must already be in checkWorkArrays(), and the settings are
// single shared objects. vtfValues keeps its results in VtfPar, from which result cases of 2 and
// above are only read back.
LongTermSettings& longTermSettings() {
  static LongTermSettings s;
  return s;
}

// One object for the whole program: level, direction and kind hold for every later KDLIFE and
// KDLTPV call until changed.
VtfLevelOptions& vtfLevelOptions() {
  static VtfLevelOptions o;
  return o;
}

namespace {

// 365 days of 86400 seconds.
constexpr float kSecondsPerYear = 3.1536e7f;
constexpr float kOneOver2Pi = 0.15915494f;
constexpr double kQHigh = 1e-8, kQLow = 1e-10;

// 1-based point with the largest u of the last computed element; 0 until one has been computed.
int32_t& largestPoint() {
  static int32_t p = 0;
  return p;
}

// The tabulated long-term distribution of one stress point and slot.
struct LongTermTable {
  int32_t n = 0;
  // base holds the n equal steps up to the expected largest amplitude, level the same steps after
  // rescaling. e0 and q0 belong to base, e and q to level; mixing the pairs would fit the wrong
  // curve.
  std::vector<float> base, level, e, e0;
  std::vector<double> q, q0;
  // total is the number of cycles in the fatigue life; tm is the mean time per cycle in seconds,
  // with the sea states' probabilities counted in.
  float total = 0, tm = 0;
};

// Steps common to the long-term evaluations: reference sea state, levels,
// cycle and exceedance sums and the rescaling towards the band 1e-10..1e-8.
// False when the point has no response (every amplitude is then 0).
bool buildTable(int32_t c, int32_t r, int32_t p, float t, int32_t n, LongTermTable& tb) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  static const float eps = numerics::SMCONS(4);
  static const float eps2 = numerics::SMCONS(1);
  // Only zero or non-zero counts here: c is not used as an index, so the Lt arrays must already
  // hold the moments of the wanted component.
  RealArray& am0 = c == 0 ? w.MomM0 : w.LtM0;
  RealArray& am2 = c == 0 ? w.MomM2 : w.LtM2;
  IntArray& idx = c == 0 ? w.SmxIndex : w.SmxIndexLt;
  const float ts = kSecondsPerYear * t;
  if (n < 1) return false;
  // The reference sea state sets the top level for the whole table; without a valid one there is
  // nothing to scale the levels by.
  const int32_t g = idx(r, p);
  if (g < 1 || g > e.nsea) return false;
  const float pg = e.seaState(g).probability, m0g = am0(g, p);
  if (!(pg > 0.0f) || m0g <= eps) return false;
  const float nu = std::sqrt(am2(g, p) / m0g);
  const float cycles = ts / (2.0f * 3.1415927f) * pg * nu;
  // With one expected cycle or fewer there is no largest amplitude.
  if (!(cycles > 1.0f)) return false;
  // The Rayleigh amplitude exceeded once in these cycles: cycles * exp(-l^2 / (2 m0)) = 1. With m0
  // = 1 and 5.02e6 cycles l is about 5.55, and ten levels lie 0.555 apart.
  const float l = std::sqrt(2.0f * m0g * std::log(cycles));
  tb.n = n;
  tb.base.resize(n);
  for (int32_t j = 1; j <= n; ++j) tb.base[j - 1] = static_cast<float>(j) * l / static_cast<float>(n);
  tb.level = tb.base;
  const bool all = r == e.ndirp + 1;
  float scale = 1.0f;
  // At most six passes. The last one leaves before a further rescaling, so level, e and q always
  // describe the same levels on return.
  for (int32_t pass = 0;; ++pass) {
    tb.e.assign(n, 0.0f);
    if (pass == 0) tb.e0.assign(n, 0.0f);
    float total = 0.0f, rate = 0.0f;
    for (int32_t i = 1; i <= e.nsea; ++i) {
      const RunSeaState& ss = e.seaState(i);
      if (!(e.directionProbability(ss.direction) >= eps)) continue;
      if (!all && e.usedNumber[ss.direction - 1] != r) continue;
      const float m0 = am0(i, p);
      if (!(ss.probability > 0.0f) || !(m0 > eps)) continue;
      const float nui = std::sqrt(am2(i, p) / m0) * kOneOver2Pi;
      const float ci = ts * ss.probability * nui;
      // Left without the life ts, so that its inverse is the mean cycle time whatever the life.
      total += ci;
      rate += ss.probability * nui;
      const float sig = std::sqrt(m0);
      for (int32_t j = 0; j < n; ++j) {
        const float x = tb.level[j] / sig;
        const float cc = ci * std::exp(-0.5f * x * x);
        // The levels rise, so once the exponential underflows to 0 the higher ones add nothing
        // either.
        if (cc == 0.0f) break;
        tb.e[j] += cc;
      }
      if (pass == 0)
        for (int32_t j = 0; j < n; ++j) {
          const float x = tb.base[j] / sig;
          const float cc = ci * std::exp(-0.5f * x * x);
          if (cc == 0.0f) break;
          tb.e0[j] += cc;
        }
    }
    tb.total = total;
    tb.tm = rate > 0.0f ? 1.0f / rate : 0.0f;
    // Guards the divisions by total that follow.
    if (total < eps2) return false;
    tb.q.resize(n);
    // For a single sea state the top level gets about 1/cycles: 5.02e6 cycles give 2e-7, which is
    // above the band, so the levels must be raised.
    for (int32_t j = 0; j < n; ++j) tb.q[j] = static_cast<double>(tb.e[j]) / total;
    if (pass == 0) {
      tb.q0.resize(n);
      for (int32_t j = 0; j < n; ++j) tb.q0[j] = static_cast<double>(tb.e0[j]) / total;
    }
    if (pass == 5) break;
    float s0 = 0;
    int32_t isw = 1, rescaled = 0, nopairs = 0;
    KDCHPR(tb.level.data(), tb.q.data(), n, s0, isw, kQLow, kQHigh, scale, rescaled, nopairs);
    if (rescaled == 0) break;
    // Applied to base, not to the previous level, so scale is the whole factor and does not
    // compound from pass to pass.
    for (int32_t j = 0; j < n; ++j) tb.level[j] = tb.base[j] * scale;
  }
  return true;
}

// Two-point Weibull through the levels lo and hi (0-based) of the table.
void twoPointWeibull(const LongTermTable& tb, int32_t lo, int32_t hi, float& a, float& b) {
  // Zeros are the answer whenever the two levels cannot define a curve, so callers need no status.
  a = b = 0.0f;
  const float slo = tb.level[lo], shi = tb.level[hi];
  const double qlo = tb.q[lo], qhi = tb.q[hi];
  // Both logarithms below need 0 < Q < 1, and ln s needs a positive level.
  if (!(slo > 0 && shi > 0 && qlo > 0 && qhi > 0 && qlo < 1 && qhi < 1)) return;
  const float ylo = std::log(static_cast<float>(-std::log(qlo)));
  const float yhi = std::log(static_cast<float>(-std::log(qhi)));
  if (yhi == 0.0f) return;
  const float qq = ylo / yhi;
  if (qq == 1.0f) return;
  // With y = ln(-ln Q) = b (ln s - ln a), the ratio qq removes b and leaves ln a. Levels 1 and 4
  // with -ln Q of 0.5 and 2 give y = -0.693 and 0.693, qq = -1, ln a = 0.693, thus a = 2 and b =
  // 1.
  const float lna = (qq * std::log(shi) - std::log(slo)) / (qq - 1.0f);
  const float d = std::log(slo) - lna;
  a = std::exp(lna);
  b = d != 0.0f ? ylo / d : 0.0f;
}

// Inverts Q = exp(-(s/a)^b). For a = 2, b = 1 and q = 1e-8 it gives 2 * 18.42 = 36.8; a
// probability outside 0..1 or a vanishing shape gives 0.
float weibullAmplitude(float a, float b, double q) {
  static const float eps2 = numerics::SMCONS(1);
  if (!(q > 0.0 && q <= 1.0) || !(b > eps2)) return 0.0f;
  return a * std::pow(static_cast<float>(-std::log(q)), 1.0f / b);
}

}  // namespace

int32_t vtfLargestPoint() { return largestPoint(); }

// Fits twice: the unscaled levels give the first and top values, the rescaled ones the requested
// levels. A point without a table keeps amplitude 0 but still gets its static part, and entries
// past the requested count stay 0.
void KDLTRE(int32_t c, int32_t /*mode*/, int32_t r, int32_t p, float t, LongTermResponse& out, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const LongTermSettings& ls = longTermSettings();
  static const float eps2 = numerics::SMCONS(1);
  status = 0;
  out = LongTermResponse();
  const bool probMode = ls.probabilityMode;
  // The output arrays have five entries, so longer lists are cut.
  const int32_t count = static_cast<int32_t>(std::min<std::size_t>(
      5, probMode ? ls.exponents.size() : ls.returnPeriods.size()));
  LongTermTable tb;
  if (buildTable(c, r, p, t, ls.levels, tb)) {
    const int32_t n = tb.n;
    float r0[4] = {}, r1[4] = {};
    FITLTD(tb.base.data(), tb.q0.data(), n, 0.0f, 1, r0);
    FITLTD(tb.level.data(), tb.q.data(), n, 0.0f, 1, r1);
    const float a0 = r0[0], b0 = r0[1], a = r1[0], b = r1[1];
    out.firstScale = a0;
    out.firstShape = b0;
    const float qn = static_cast<float>(tb.q0[n - 1]);
    if (qn > 0.0f) {
      out.topExponent = -std::log10(qn);
      // Mean cycle time over probability, in years: 6.28 s at 1e-8 is 6.28e8 s, about 20 years.
      out.topReturnPeriod = tb.tm / (qn * kSecondsPerYear);
      out.topAmplitude = b0 > eps2 ? a0 * std::pow(-std::log(qn), 1.0f / b0) : 0.0f;
      out.topNegative = -out.topAmplitude;
    }
    out.topExceedances = tb.e0[n - 1];
    const bool weibull = probMode ? ls.weibullProbability : ls.weibullReturnPeriod;
    for (int32_t k = 0; k < count; ++k) {
      double q;
      if (probMode) {
        q = std::pow(10.0, -ls.exponents[k]);
        out.x[k] = static_cast<float>(-ls.exponents[k]);
        out.p[k] = tb.tm / (static_cast<float>(q) * kSecondsPerYear);
      } else {
        // The same relation turned round: a return period of 20 years with 6.28 s cycles gives
        // about 1e-8.
        q = static_cast<double>(tb.tm) / (static_cast<double>(ls.returnPeriods[k]) * kSecondsPerYear);
        out.x[k] = q > 0.0 ? static_cast<float>(-std::log10(q)) : 0.0f;
        out.p[k] = ls.returnPeriods[k];
      }
      out.n[k] = static_cast<float>(tb.total * q);
      // A probability above 1 has no amplitude.
      out.s[k] = weibullAmplitude(a, b, q);
      out.a[k] = a;
      out.b[k] = b;
      // From here on the numerical reading replaces the Weibull amplitude; where it finds no
      // usable pair of levels, that amplitude stands.
      if (weibull || !(q > 0.0 && q <= 1.0)) continue;
      int32_t lo = -1, hi = -1, exact = -1;
      for (int32_t j = 0; j < n; ++j)
        if (tb.q[j] == q) {
          exact = j;
          break;
        }
      if (exact >= 0) {
        out.s[k] = tb.level[exact];
        out.n[k] = tb.e[exact];
        // The pair is for the two-point fit only. The first level has no lower neighbour and takes
        // the one above.
        lo = exact > 0 ? exact - 1 : 0;
        hi = exact > 0 ? exact : 1;
      } else {
        // Outside the table the nearest end pair is extended.
        if (q > tb.q[0]) {
          lo = 0;
          hi = 1;
        } else if (q < tb.q[n - 1]) {
          lo = n - 2;
          hi = n - 1;
        } else {
          for (int32_t j = 1; j < n; ++j)
            if (tb.q[j - 1] > q && q > tb.q[j]) {
              lo = j - 1;
              hi = j;
              break;
            }
        }
        // Linear in stress against the logarithm of the exceedances: 100 at level 30 and 1 at
        // level 50 put 10 exceedances at 40. Equal counts would divide by zero, and hi < n fails
        // for a table of one level.
        if (lo >= 0 && hi < n && tb.e[lo] > 0 && tb.e[hi] > 0 && tb.e[lo] != tb.e[hi] && out.n[k] > 0) {
          out.s[k] = tb.level[lo] + (std::log(tb.e[lo]) - std::log(out.n[k])) * (tb.level[hi] - tb.level[lo]) /
                                        (std::log(tb.e[lo]) - std::log(tb.e[hi]));
        }
      }
      if (lo >= 0 && hi < n && lo != hi) twoPointWeibull(tb, lo, hi, out.a[k], out.b[k]);
    }
  }
  const float st = w.StaticLt.allocated() ? w.StaticLt(p) : 0.0f;
  const bool seq = ls.component.compare(0, 3, "Seq") == 0;
  for (int32_t k = 0; k < count; ++k) {
    // Static 40 and amplitude 25 give 65 and 15; without the static part 25 and -25.
    if (ls.staticIncluded) {
      out.u[k] = st + out.s[k];
      out.v[k] = st - out.s[k];
    } else {
      out.u[k] = out.s[k];
      out.v[k] = -out.s[k];
    }
    if (seq) out.v[k] = out.u[k];
    if (std::fabs(st) > 0.0f) {
      const float ratio = out.u[k] / st;
      // A tiny static value would blow the ratio up, so beyond 1000 in size it is reported as 0.
      out.w[k] = std::fabs(ratio) > 1000.0f ? 0.0f : ratio;
    }
  }
}

namespace {

// The eleven VTF parameters of every result point of element column elem.
void vtfValues(bool weibull, int32_t npnt, int32_t resultCase, int32_t elem, float t, float* values) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const LongTermSettings& ls = longTermSettings();
  const VtfLevelOptions& vo = vtfLevelOptions();
  static const float eps2 = numerics::SMCONS(1);
  // Points past the eighth are neither computed nor written to values.
  const int32_t np = std::min<int32_t>(npnt, 8);
  // Later result cases skip the computation and use what VtfPar holds for elem, so a case below 2
  // must have come first for the same element and settings.
  if (resultCase < 2) {
    // Option 1 means all directions, the slot after the last; option 3 means slot 2.
    const int32_t r = vo.direction <= 1 ? e.ndirp + 1 : vo.direction - 1;
    const bool seq = ls.component.compare(0, 3, "Seq") == 0;
    for (int32_t l = 1; l <= np; ++l) {
      float a = 0, b = 0, s = 0, pp = 0, x = 0, ex = 0;
      LongTermTable tb;
      if (buildTable(1, r, l, t, ls.levels, tb)) {
        const int32_t n = tb.n;
        double q;
        if (vo.exponentMode) {
          q = std::pow(10.0, -static_cast<double>(vo.exponent));
          x = -vo.exponent;
          pp = tb.tm / (static_cast<float>(q) * kSecondsPerYear);
        } else {
          q = static_cast<double>(tb.tm) / (static_cast<double>(vo.returnPeriod) * kSecondsPerYear);
          x = q > 0.0 ? static_cast<float>(std::log10(q)) : 0.0f;
          pp = vo.returnPeriod;
        }
        if (weibull) {
          float res[4] = {};
          FITLTD(tb.level.data(), tb.q.data(), n, 0.0f, 1, res);
          a = res[0];
          b = res[1];
          s = b > eps2 ? weibullAmplitude(a, b, q) : 0.0f;
          ex = static_cast<float>(tb.total * q);
        } else if (q > 0.0 && q <= 1.0) {
          std::vector<float> lev(n);
          for (int32_t j = 0; j < n; ++j) lev[j] = std::max(tb.level[j], 0.0f);
          // Stays n when no level is rare enough, so a probability below the table takes the top
          // level's amplitude instead of the extension KDLTRE makes.
          int32_t g = n;  // first level with Q_j <= q (1-based)
          for (int32_t j = 1; j <= n; ++j)
            if (tb.q[j - 1] <= q) {
              g = j;
              break;
            }
          int32_t lo = 0, hi = 1, m = 0;
          for (int32_t j = 1; j <= n; ++j)
            if (tb.q[j - 1] == q) {
              m = j;
              break;
            }
          if (m > 0) {
            s = lev[m - 1];
            ex = tb.e[m - 1];
            lo = m == 1 ? 0 : m - 2;
            hi = m == 1 ? 1 : m - 1;
          } else if (g == 1) {
            s = lev[std::min(1, n - 1)];
            ex = tb.e[std::min(1, n - 1)];
          } else if (g == n) {
            s = lev[n - 1];
            ex = tb.e[n - 1];
            lo = n - 2;
            hi = n - 1;
          } else {
            const float nstar = static_cast<float>(tb.total * q);
            const float elo = tb.e[g - 2], ehi = tb.e[g - 1];
            // Kept when the exceedances around q cannot be interpolated.
            s = lev[g - 2];
            if (elo > 0 && ehi > 0 && elo != ehi && nstar > 0)
              s = std::max(0.0f, lev[g - 2] + (std::log(elo) - std::log(nstar)) * (lev[g - 1] - lev[g - 2]) /
                                                  (std::log(elo) - std::log(ehi)));
            ex = nstar;
            lo = g - 2;
            hi = g - 1;
          }
          if (n >= 2 && lo >= 0 && hi < n) twoPointWeibull(tb, lo, hi, a, b);
        }
      }
      const float st = w.StaticLt.allocated() ? w.StaticLt(l) : 0.0f;
      float u = ls.staticIncluded ? st + s : s;
      float v = ls.staticIncluded ? st - s : -s;
      if (seq) v = u;
      float factor = 0.0f;  // defined for every point, also when the static value is 0
      if (std::fabs(st) > 0.0f) {
        factor = u / st;
        if (std::fabs(factor) > 1000.0f) factor = 0.0f;
      }
      // The order must match kKinds below, entry for entry: kind 4 reads a, kind 20 reads s.
      const float par[10] = {a, b, u, v, s, factor, pp, x, ex, st};
      for (int i = 0; i < 10; ++i) w.VtfPar[i](l, elem) = par[i];
    }
    int32_t bestS = 1, bestU = 1;
    for (int32_t l = 2; l <= np; ++l) {
      // A strict comparison, so the lowest point wins a tie. The amplitude s decides the stored
      // point, while u decides vtfLargestPoint().
      if (w.VtfPar[4](l, elem) > w.VtfPar[4](bestS, elem)) bestS = l;
      if (w.VtfPar[2](l, elem) > w.VtfPar[2](bestU, elem)) bestU = l;
    }
    // Written at every point, so that reading this kind works like the others.
    for (int32_t l = 1; l <= np; ++l) w.VtfPar[10](l, elem) = static_cast<float>(bestS);
    largestPoint() = bestU;
  }
  static constexpr int32_t kKinds[11] = {4, 5, 18, 19, 20, 21, 22, 23, 24, 25, 26};
  int32_t which = -1;
  for (int i = 0; i < 11; ++i)
    if (kKinds[i] == vo.kind) which = i;
  // An unknown kind yields zeros.
  for (int32_t l = 1; l <= np; ++l) values[l - 1] = which >= 0 ? w.VtfPar[which](l, elem) : 0.0f;
}

}  // namespace

void KDLIFE(int32_t npnt, int32_t resultCase, int32_t elem, float t, float* values, int32_t& status) {
  status = 0;
  vtfValues(true, npnt, resultCase, elem, t, values);
}

void KDLTPV(int32_t npnt, int32_t resultCase, int32_t elem, float t, float* values, int32_t& status) {
  status = 0;
  // Here scale and shape come from two neighbouring levels, not from a fit through all of them.
  vtfValues(false, npnt, resultCase, elem, t, values);
}

}  // namespace run
