// The sea-state loop of one stress point.

#include "app/run/check/check.h"

#include <cmath>
#include <vector>

#include "app/run/env/env.h"
#include "app/run/helpers/helpers.h"
#include "app/run/longterm/longterm.h"
#include "app/run/spectral/spectral.h"
#include "app/run/work/work.h"
#include "base/msg/messag.h"
#include "numerics/libframe/libframe.h"
#include "numerics/rainflow/rainflow.h"
#include "numerics/snseg/snseg.h"

namespace run {

namespace {
// Fatigue damage of one stress point is accumulated here over the sea states of the run
// environment, by rainflow counting or by a closed form on the spectral moments. For each point,
// KDRSPS runs first, then KDSMOM gives the moments per sea state, and the resulting damage and
// cycles go into the shared work arrays by sea state, by direction and in total. The caller's
// worst sea state is carried from point to point. A second routine repeats the moment and
// amplitude steps for a range of long-term components, without computing damage.
constexpr float kSecondsPerYear = 31536000.0f;
constexpr float kTwoPi = 2.0f * 3.1415927f;
}  // namespace

// Refuses a step setting outside the range with one message and status -1; the stress point check
// turns that into its own status 1.
void checkRainflowSteps(int32_t steps, int32_t& status) {
  status = 0;
  if (steps >= 1 && steps <= numerics::kMaxRainflowExponent) return;
  base::MSGPUT("RAINFLOW NOF STEPS is");
  base::MSGAIN(1, steps);
  base::MSGATX(0, ";");
  base::MSGATX(1, "it must lie between 1 and");
  base::MSGAIN(1, numerics::kMaxRainflowExponent);
  base::MSGATX(0, ".");
  base::MSGATX(1, "Fatigue check not performed.");
  base::MSGUSE(2);
  status = -1;
}

// Status is 0 on success and 1 when the step setting, KDRSPS or the rainflow count fails. A
// rainflow failure leaves the loop at once, so the totals stay at zero although earlier sea states
// have already added their shares.
void checkStressPoint(int32_t p, int32_t resultPoint, const float sn[10], const float* thicknessFactors,
                      const float staticStress[6], const double transformation[9], bool allDirections,
                      bool& forwardSpeedWarned, WorstSeaState& worst, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const CheckSettings& cs = checkSettings();
  static const float eps = numerics::SMCONS(4);
  status = 0;
  const bool rainflow = cs.rainflowOption != 0;
  if (rainflow) {
    int32_t st = 0;
    // Tested before any array is cleared, so a refused setting leaves the point's stored results
    // untouched.
    checkRainflowSteps(cs.rainflowSteps, st);
    if (st != 0) {
      status = 1;
      return;
    }
  }
  const float t = cs.fatigueLife;
  const int32_t ndirp = e.ndirp;
  for (int32_t r = 1; r <= ndirp; ++r) {
    w.DamDir(r, p) = 0.0f;
    w.CycDir(r, p) = 0.0f;
  }
  for (int32_t k = 1; k <= e.nsea; ++k) {
    w.DamSea(k, p) = 0.0f;
    w.CycSea(k, p) = 0.0f;
  }
  int32_t st = 0;
  KDRSPS(0, p, allDirections, rainflow, forwardSpeedWarned, st);
  if (st != 0) {
    status = 1;
    return;
  }
  w.DamTotal(p) = 0.0f;
  w.CycTotal(p) = 0.0f;
  // Row ndirp + 1 holds the maximum over all directions. The index starts at 1, so it is a usable
  // sea state number even if no amplitude is recorded.
  for (int32_t r = 1; r <= ndirp + 1; ++r) {
    w.SmxAmp(r, p) = 0.0f;
    w.SmxIndex(r, p) = 1;
  }
  float segments[numerics::kSnSegmentCount] = {};
  int32_t nb = 0;
  // The curve is the same for all sea states, so it is converted to segments once; the closed form
  // takes sn directly.
  if (rainflow) numerics::EFSNSG(sn, segments, nb);
  std::vector<float> ranges, series;
  float dsum = 0.0f, nsum = 0.0f;
  for (int32_t k = 1; k <= e.nsea; ++k) {
    int32_t slot = 0, ist = 0;
    float m0, m1, m2, m4, m0u, m2u, s, f;
    KDSMOM(0, p, k, thicknessFactors, staticStress, transformation, slot, m0, m1, m2, m4, m0u, m2u, s, f, ist);
    w.MomM0(k, p) = m0;
    w.MomM1(k, p) = m1;
    w.MomM2(k, p) = m2;
    w.MomM4(k, p) = m4;
    // Period from the moments: m0 = 4 and m2 = 1 give about 12.6 s. A vanishing m2 gives 0, which
    // also avoids the division.
    const float tz = m2 > eps ? kTwoPi * std::sqrt(m0 / m2) : 0.0f;
    const float pk = e.seaState(k).probability;
    if (rainflow) {
      float* resp = w.RespFine.ptr(1);
      // Scales in place; the rainflow call below reads this same array.
      for (int32_t g = 0; g < e.nfine; ++g) resp[g] *= s;
    }
    float amp[1] = {0.0f};
    if (pk > 0.0f) {
      float ncyc = 0.0f;
      KDNBDL("STRESS", m0, m2, pk, t, 1, nullptr, amp, ncyc);
    }
    const int32_t all = ndirp + 1;
    // With >= the later of equal amplitudes wins, and a zero amplitude also moves the index while
    // the maximum is still zero.
    if (amp[0] >= w.SmxAmp(all, p)) {
      w.SmxAmp(all, p) = amp[0];
      w.SmxIndex(all, p) = k;
    }
    // Slot 0 belongs to no direction, so such a sea state counts only in the overall figures.
    if (slot >= 1 && amp[0] >= w.SmxAmp(slot, p)) {
      w.SmxAmp(slot, p) = amp[0];
      w.SmxIndex(slot, p) = k;
    }
    float d = 0.0f;
    if (rainflow) {
      float rate = 0.0f;
      int32_t ncyc = 0, rst = 0;
      numerics::fd_rfcdam(w.RespFine.ptr(1), e.fine.data(), e.nfine, cs.rainflowSeed, cs.rainflowSteps,
                          cs.rainflowTimeStep, nb, segments, 1.0f, rate, ncyc, 0, ranges, series, rst);
      if (rst != 0) {
        base::MSGPUT("Error fatigue checking element $$$$$$$$$$$$ position $$$");
        base::MSGFTX(" ");
        base::MSGFIN(resultPoint);
        base::MSGUSE(2);
        status = 1;
        return;
      }
      // The rate is per second, so this is the damage if the sea state lasted the whole life; the
      // probability is applied below for both methods.
      d = rate * kSecondsPerYear * t;
    } else {
      int32_t dst = 0;
      KDDAMD(t, m0, m2, m4, "", sn, d, dst);
      if (dst == -1) d = 0.0f;
    }
    const float dk = d * pk;
    // With t = 20, tz = 8 s and pk = 0.1 this gives about 7.9 million cycles. Periods of 1 s or
    // less add no cycles, though their damage still counts.
    const float nk = tz > 1.0f ? (t * kSecondsPerYear / tz) * pk : 0.0f;
    w.DamSea(k, p) += dk;
    w.CycSea(k, p) += nk;
    if (slot >= 1) {
      w.DamDir(slot, p) += dk;
      w.CycDir(slot, p) += nk;
    }
    dsum += dk;
    nsum += nk;
  }
  // Worst sea state: scatter-diagram cells summed over the directions when
  // every direction uses the same diagram (one block of cells per direction
  // with probability).
  if (e.oneStatistics && ndirp > 0 && e.nsea % ndirp == 0) {
    // With 6 sea states and 2 directions there are 3 cells, and cell 1 sums sea states 1 and 4.
    // The stored number is then the cell, not the sea state. The strict comparison keeps the first
    // of equal damages, including one from an earlier point.
    const int32_t cells = e.nsea / ndirp;
    for (int32_t j = 1; j <= cells; ++j) {
      float dj = 0.0f, nj = 0.0f;
      for (int32_t k = j; k <= e.nsea; k += cells) {
        dj += w.DamSea(k, p);
        nj += w.CycSea(k, p);
      }
      if (dj > worst.damage) worst = {dj, nj, j, resultPoint};
    }
  } else {
    for (int32_t k = 1; k <= e.nsea; ++k)
      if (w.DamSea(k, p) > worst.damage) worst = {w.DamSea(k, p), w.CycSea(k, p), k, resultPoint};
  }
  float a = 0.0f, b = 0.0f, largest = 0.0f;  // no fit: all three 0
  if (e.weibullFit) {
    int32_t wst = 0;
    KDWBLF(p, t, a, b, largest, wst);
  }
  w.DamTotal(p) = dsum;
  w.CycTotal(p) = nsum;
  w.WeibullPar(1, p) = a;
  w.WeibullPar(2, p) = b;
  w.WeibullPar(3, p) = largest;
}

// Handles components first to last; an empty range does nothing and returns 0. The first failing
// component ends the loop with status 1, and those before it keep their results.
void checkLongTermComponents(int32_t p, int32_t first, int32_t last, const float* thicknessFactors,
                             const float staticStress[6], const double transformation[9], bool allDirections,
                             bool& forwardSpeedWarned, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const float t = checkSettings().fatigueLife;
  status = 0;
  for (int32_t c = first; c <= last; ++c) {
    for (int32_t r = 1; r <= e.ndirp + 1; ++r) {
      w.LtsSmxIndex(r, p, c) = 1;
      w.LtsSmxAmp(r, p, c) = 0.0f;
    }
    int32_t st = 0;
    const int32_t processed = KDRSPS(c, p, allDirections, false, forwardSpeedWarned, st);
    if (st != 0) {
      status = 1;
      return;
    }
    // A skipped component keeps the amplitudes and indices just reset, but its moment entries are
    // not written.
    if (processed == 0) continue;
    for (int32_t k = 1; k <= e.nsea; ++k) {
      int32_t slot = 0, ist = 0;
      float m0, m1, m2, m4, m0u, m2u, s, f;
      KDSMOM(c, p, k, thicknessFactors, staticStress, transformation, slot, m0, m1, m2, m4, m0u, m2u, s, f, ist);
      // The m0u and m2u results are kept here, not m0 and m2, and the amplitude below must use the
      // same pair.
      w.LtsM0(k, p, c) = m0u;
      w.LtsM2(k, p, c) = m2u;
      const float pk = e.seaState(k).probability;
      float amp[1] = {0.0f};
      if (pk > 0.0f) {
        float ncyc = 0.0f;
        KDNBDL("STRESS", m0u, m2u, pk, t, 1, nullptr, amp, ncyc);
      }
      const int32_t all = e.ndirp + 1;
      if (amp[0] >= w.LtsSmxAmp(all, p, c)) {
        w.LtsSmxAmp(all, p, c) = amp[0];
        w.LtsSmxIndex(all, p, c) = k;
      }
      if (slot >= 1 && amp[0] >= w.LtsSmxAmp(slot, p, c)) {
        w.LtsSmxAmp(slot, p, c) = amp[0];
        w.LtsSmxIndex(slot, p, c) = k;
      }
    }
  }
}

}  // namespace run
