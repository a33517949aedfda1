// The sea-state loop of one stress point.

#include "fatigue/run/check/check.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/longterm/longterm.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/spectral/sea_state_math.h"
#include "fatigue/run/spectral/spectral.h"
#include "fatigue/run/spectral/spectral_internal.h"
#include "fatigue/run/work/work.h"
#include "base/msg/message.h"
#include "numerics/libframe/libframe.h"
#include "numerics/rainflow/rainflow.h"
#include "numerics/snseg/snseg.h"
#include "platform/sys/signals.h"
#include "platform/sys/workpool.h"

namespace run {

namespace {
constexpr float kSecondsPerYear = 31536000.0f;
constexpr float kTwoPi = 2.0f * 3.1415927f;

// Records the most probable largest amplitude of sea state k in the slot of
// all directions and in the slot of its main direction; a later equal
// amplitude wins.
inline void recordAmplitude(float amp, int32_t k, int32_t slot, int32_t all, float* smx, int32_t* idx) {
  if (amp >= smx[all - 1]) {
    smx[all - 1] = amp;
    idx[all - 1] = k;
  }
  if (slot >= 1 && amp >= smx[slot - 1]) {
    smx[slot - 1] = amp;
    idx[slot - 1] = k;
  }
}

// Sums of the damage and cycles of sea state k into its sea-state, direction
// and point totals.
inline void addSeaState(int32_t k, int32_t slot, float dk, float nk, float* dsea, float* csea, float* ddir,
                        float* cdir, float& dsum, float& nsum) {
  dsea[k - 1] += dk;
  csea[k - 1] += nk;
  if (slot >= 1) {
    ddir[slot - 1] += dk;
    cdir[slot - 1] += nk;
  }
  dsum += dk;
  nsum += nk;
}

// The element (or hotspot) and result point whose damage cannot be computed.
void reportPointFailure(int32_t resultPoint) {
  base::MSGPUT("Error fatigue checking element $$$$$$$$$$$$ position $$$");
  // Held: the point is checked again on the run's thread, which owns the
  // name.
  if (base::messages_held()) return;
  const std::string& name = pointCheckState().elementName;
  const std::size_t a = name.find_first_not_of(' ');
  base::MSGFTX(a == std::string::npos ? std::string(" ") : name.substr(a));
  base::MSGFIN(resultPoint);
  base::MSGUSE(2);
}

// The response below which KDDAMD gives no damage (status -1, no message).
const float kNoResponse = 10.0f * numerics::SMCONS(4);

// The fewest cycles of each sea state's rainflow count over the points of
// the run; the points are checked side by side, so each merges its counts
// under the lock.
struct RainflowCounts {
  std::mutex lock;
  std::vector<int32_t> fewest;
};
RainflowCounts& rainflowCounts() {
  static RainflowCounts c;
  return c;
}
void mergeRainflowCounts(const std::vector<int32_t>& counts) {
  RainflowCounts& c = rainflowCounts();
  const std::lock_guard<std::mutex> hold(c.lock);
  if (c.fewest.size() < counts.size()) c.fewest.resize(counts.size(), -1);
  for (std::size_t k = 0; k < counts.size(); ++k)
    if (counts[k] >= 0 && (c.fewest[k] < 0 || counts[k] < c.fewest[k])) c.fewest[k] = counts[k];
}

// "Sea state k (direction a, Hs h m, Tz t s)" of the run environment.
void describeSeaState(const RunEnvironment& e, int32_t k) {
  const RunSeaState& ss = e.seaState(k);
  base::MSGATX(1, "sea state");
  base::MSGAIN(1, k);
  base::MSGATX(1, "(direction");
  base::MSGARE(1, e.angle[static_cast<std::size_t>(ss.direction - 1)] * 57.29578f, "Pretty", 5);
  base::MSGATX(0, ", Hs");
  base::MSGARE(1, ss.hs, "Pretty", 4);
  base::MSGATX(1, "m, Tz");
  base::MSGARE(1, ss.spectrum >= 1 && ss.spectrum <= e.nspc ? e.spectrum(ss.spectrum).tz : 0.0f, "Pretty", 4);
  base::MSGATX(1, "s)");
}

// Sea states of one thread's share of the loop at least (a share takes
// some tens of microseconds, well above the cost of handing it out); the
// loop stays on one thread below two shares.
constexpr int32_t kSeaStatesPerPart = 256;
constexpr int32_t kThreadedSeaStates = 2 * kSeaStatesPerPart;

// What one sea state of the closed form gives.
struct SeaStateValues {
  float m0 = 0, m1 = 0, m2 = 0, m4 = 0, nk = 0, amp = 0, dk = 0;
  int32_t status = 0;   // of the damage
  bool failed = false;  // a response whose damage cannot be computed
};

// The per-sea-state arrays of closedFormSeaStates, one set per thread, kept
// from one point to the next.
struct SeaStateLoopArrays {
  std::vector<float> m0, m1, m2, m4, pk, nk, amp, scratch;
  std::vector<float> dm0, dm2, dm4, damage;  // of the sea states with a probability
  std::vector<int32_t> at, status;
  SeaStateDamageArrays damageArrays;
  // What the loop shares between sea states, found again at each point.
  std::vector<int32_t> pairStart, pairDir;
  std::vector<float> pairWgt;
  std::vector<char> spectrumFine;
  std::vector<SeaStateValues> values;  // of the sea states on the sea-state threads
  void resize(int32_t nsea) {
    const std::size_t n = static_cast<std::size_t>(nsea);
    if (m0.size() >= n) return;
    for (std::vector<float>* v : {&m0, &m1, &m2, &m4, &pk, &nk, &amp, &scratch, &dm0, &dm2, &dm4, &damage})
      v->resize(n);
    at.resize(n);
    status.resize(n);
  }
};
SeaStateLoopArrays& seaStateLoopArrays() {
  thread_local SeaStateLoopArrays arrays;
  return arrays;
}

platform::sys::WorkPool*& seaStatePool() {
  static platform::sys::WorkPool* pool = nullptr;
  return pool;
}

// The sea states of stress point p by the closed form. The same values as
// KDSMOM, KDNBDL and KDDAMD per sea state, with what does not change between
// sea states found once: the directions of every spreading pair that carry
// weight, the spectra with numerically integrated response spectra, the
// thickness factor, the principal static stress and the prepared SN curve.
// A sea state of probability 0 adds nothing and is not evaluated.
void closedFormSeaStates(int32_t p, int32_t resultPoint, const float sn[10], const float* thicknessFactors,
                         const float staticStress[6], float& dsum, float& nsum, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const CheckSettings& cs = checkSettings();
  const SpectralState& sst = spectralState();
  static const float eps = numerics::SMCONS(4);
  const int32_t ndir = e.ndir, nspc = e.nspc, nfine = e.nfine, all = e.ndirp + 1;
  const float t = cs.fatigueLife;
  const float tsec = t * kSecondsPerYear;

  // Directions with a positive weight, pair after pair, in direction order
  // (in the thread's arrays, as the per-sea-state arrays below).
  SeaStateLoopArrays& a = seaStateLoopArrays();
  std::vector<int32_t>& pairStart = a.pairStart;
  std::vector<int32_t>& pairDir = a.pairDir;
  std::vector<float>& pairWgt = a.pairWgt;
  pairStart.assign(static_cast<std::size_t>(e.npairs) + 2, 0);
  pairDir.clear();
  pairWgt.clear();
  for (int32_t j = 1; j <= e.npairs; ++j) {
    pairStart[j] = static_cast<int32_t>(pairDir.size());
    for (int32_t d = 1; d <= ndir; ++d) {
      const float pw = e.pairWeight(j, d);
      if (!(pw > 0.0f)) continue;
      pairDir.push_back(d);
      pairWgt.push_back(pw);
    }
  }
  pairStart[e.npairs + 1] = static_cast<int32_t>(pairDir.size());
  const bool haveFine = sst.numericalFine.size() == static_cast<std::size_t>(nspc) * ndir;
  std::vector<char>& spectrumFine = a.spectrumFine;
  spectrumFine.assign(static_cast<std::size_t>(nspc) + 1, 0);
  if (haveFine)
    for (int32_t d = 1; d <= ndir; ++d)
      for (int32_t sp = 1; sp <= nspc; ++sp)
        if (sst.numericalFine[(d - 1) * nspc + (sp - 1)]) spectrumFine[sp] = 1;

  const bool meanStress = e.staticLoadCase;
  const float sm = meanStress ? dominantPrincipalStress(staticStress) : 0.0f;
  const float thickness = thicknessFactors[p - 1];
  SnCurvePlan plan;
  planSnCurve(sn, cs.wideBandCorrection, plan);
  reduceSnCurve(sn, plan);

  const float* moments = w.SpecMoments.ptr(0, 1, 1);
  const std::size_t dirStride = 5 * static_cast<std::size_t>(nspc);
  float* resp = w.RespFine.ptr(1);
  float* mm0 = w.MomM0.ptr(1, p);
  float* mm1 = w.MomM1.ptr(1, p);
  float* mm2 = w.MomM2.ptr(1, p);
  float* mm4 = w.MomM4.ptr(1, p);
  float* dsea = w.DamSea.ptr(1, p);
  float* csea = w.CycSea.ptr(1, p);
  float* ddir = w.DamDir.ptr(1, p);
  float* cdir = w.CycDir.ptr(1, p);
  float* smx = w.SmxAmp.ptr(1, p);
  int32_t* idx = w.SmxIndex.ptr(1, p);

  // The moments of sea state k with the mean-stress and thickness factors.
  // With FINE, its numerically integrated response spectrum is added into
  // FINE (zeroed by the caller).
  // Inlined into the loops over the sea states, so that they call nothing.
  auto seaStateMoments = [&](int32_t k, float* fine, float& m0, float& m1, float& m2,
                             float& m4) __attribute__((always_inline)) {
    const RunSeaState& ss = e.seaStates[k - 1];
    const int32_t sp = ss.spectrum;
    m0 = m1 = m2 = m4 = 0.0f;
    if (!(e.probability[ss.direction - 1] < eps)) {
      const float h2 = ss.hs * ss.hs;
      const float* base = moments + 5 * static_cast<std::size_t>(sp - 1);
      const int32_t q0 = pairStart[ss.spreading], q1 = pairStart[ss.spreading + 1];
      // The moments alone (the loop of every sea state) without the test
      // for a response spectrum in its inner loop; the same sums in the
      // same order either way.
      if (fine == nullptr) {
        // The sums in registers: the results are references.
        const float* __restrict wq = pairWgt.data();
        const int32_t* __restrict dq = pairDir.data();
        float a0 = 0.0f, a1 = 0.0f, a2 = 0.0f, a4 = 0.0f;
        for (int32_t q = q0; q < q1; ++q) {
          const float wgt = wq[q] * h2;
          if (!(wgt > 0.0f)) continue;
          const float* mom = base + dirStride * static_cast<std::size_t>(dq[q] - 1);
          a0 += mom[0] * wgt;
          a1 += mom[1] * wgt;
          a2 += mom[2] * wgt;
          a4 += mom[4] * wgt;
        }
        m0 = a0, m1 = a1, m2 = a2, m4 = a4;
      } else {
        for (int32_t q = q0; q < q1; ++q) {
          const float wgt = pairWgt[q] * h2;
          if (!(wgt > 0.0f)) continue;
          const int32_t d = pairDir[q];
          const float* mom = base + dirStride * static_cast<std::size_t>(d - 1);
          m0 += mom[0] * wgt;
          m1 += mom[1] * wgt;
          m2 += mom[2] * wgt;
          m4 += mom[4] * wgt;
          if (sst.numericalFine[(d - 1) * nspc + (sp - 1)]) {
            const float* r = w.SpecFine.ptr(1, sp, d);
            for (int32_t g = 0; g < nfine; ++g) fine[g] += r[g] * wgt;
          }
        }
      }
      float f = 1.0f;
      if (meanStress) {
        const float ds = 2.0f * std::sqrt(2.0f * m0 * std::log(10000.0f));
        f = meanStressFactor(sm, ds, cs.facLimCom, cs.facLimTen);
      }
      const float tf = thickness * f;
      const float s = tf * tf;
      m1 *= s;
      m4 *= s;
      m0 = std::min(m0 * s, 1e18f);
      m2 = std::min(m2 * s, 1e18f);
    }
  };
  // The damage d of a sea state of probability pk into v (its status set).
  // Status -1 with a response is a damage that cannot be computed (its
  // reason reported once): the point fails rather than counting as 0.
  auto takeDamage = [](SeaStateValues& v, float d, float pk) {
    if (v.status == -1 && v.m0 > kNoResponse) v.failed = true;
    if (v.status == -1) d = 0.0f;
    v.dk = d * pk;
  };
  // Sea state k alone: its moments, cycles, largest amplitude and damage,
  // reading only what the loop shares. With FINE, its numerically
  // integrated response spectrum is added into FINE (zeroed by the
  // caller). QUIET: a damage refused with a message has kDamageNotReported
  // as its status, and no message is given.
  auto seaState = [&](int32_t k, float* fine, bool quiet) {
    SeaStateValues v;
    const RunSeaState& ss = e.seaStates[k - 1];
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f, m4 = 0.0f;
    seaStateMoments(k, fine, m0, m1, m2, m4);
    v.m0 = m0, v.m1 = m1, v.m2 = m2, v.m4 = m4;
    const float pk = ss.probability;
    const float tz = m2 > eps ? kTwoPi * std::sqrt(m0 / m2) : 0.0f;
    v.nk = tz > 1.0f ? (tsec / tz) * pk : 0.0f;
    // The most probable largest amplitude as KDNBDL gives it.
    if (pk > 0.0f && m0 > 1e-30f && v.nk > 1.0f) v.amp = std::sqrt(2.0f * m0 * logOfPositive(v.nk));
    if (pk != 0.0f) {
      float d = 0.0f;
      seaStateDamage(plan, t, m0, m2, m4, d, v.status, quiet);
      takeDamage(v, d, pk);
    }
    return v;
  };
  // Whether sea state k has a numerically integrated response spectrum.
  auto fineSeaState = [&](int32_t k) {
    const RunSeaState& ss = e.seaStates[k - 1];
    return !(e.probability[ss.direction - 1] < eps) && spectrumFine[ss.spectrum];
  };
  // The results of sea state k into the point's arrays and sums, in sea-state
  // order (the sums are rounded as one loop rounds them).
  auto record = [&](int32_t k, const SeaStateValues& v) {
    mm0[k - 1] = v.m0;
    mm1[k - 1] = v.m1;
    mm2[k - 1] = v.m2;
    mm4[k - 1] = v.m4;
    recordAmplitude(v.amp, k, e.usedNumber[e.seaStates[k - 1].direction - 1], all, smx, idx);
  };
  auto add = [&](int32_t k, const SeaStateValues& v) {
    addSeaState(k, e.usedNumber[e.seaStates[k - 1].direction - 1], v.dk, v.nk, dsea, csea, ddir, cdir, dsum, nsum);
  };

  // On the sea-state threads: every sea state on its own, then their
  // results in order. A sea state with a message or a failure makes the
  // loop go again on this thread alone, which gives them as it always does.
  platform::sys::WorkPool* pool = seaStateThreads();
  if (pool != nullptr && e.nsea >= kThreadedSeaStates) {
    std::vector<SeaStateValues>& values = a.values;
    values.assign(static_cast<std::size_t>(e.nsea), SeaStateValues());
    std::atomic<bool> again{false};
    const int64_t parts = std::min<int64_t>(pool->threads(), e.nsea / kSeaStatesPerPart);
    pool->parallel_for(e.nsea, parts, [&](int64_t b, int64_t end) {
      for (int64_t i = b; i < end; ++i) {
        SeaStateValues& v = values[static_cast<std::size_t>(i)];
        v = seaState(static_cast<int32_t>(i) + 1, nullptr, true);
        if (v.failed || v.status == kDamageNotReported) again.store(true, std::memory_order_relaxed);
      }
    });
    if (!again.load()) {
      for (int32_t k = 1; k <= e.nsea; ++k) {
        record(k, values[static_cast<std::size_t>(k - 1)]);
        add(k, values[static_cast<std::size_t>(k - 1)]);
      }
      // RespFine as the loop leaves it: the last sea state's response
      // spectrum, zeros when it has none.
      std::fill(resp, resp + nfine, 0.0f);
      if (fineSeaState(e.nsea)) seaState(e.nsea, resp, true);
      return;
    }
  }

  // On this thread: the sea states as arrays, step by step (the moments,
  // then the cycles and amplitudes, then the damage of those with a
  // probability), then their results in order. A damage refused with a
  // message is done again in its turn, which gives the message.
  const int32_t nsea = e.nsea;
  a.resize(nsea);
  for (int32_t k = 1; k <= nsea; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    seaStateMoments(k, nullptr, a.m0[i], a.m1[i], a.m2[i], a.m4[i]);
    a.pk[i] = e.seaStates[i].probability;
  }
  seaStateCycles(nsea, tsec, a.m0.data(), a.m2.data(), a.pk.data(), a.nk.data(), a.amp.data(), a.scratch.data());
  int32_t count = 0;  // sea states with a probability
  for (int32_t i = 0; i < nsea; ++i) {
    if (a.pk[i] == 0.0f) continue;
    a.at[count] = i;
    a.dm0[count] = a.m0[i];
    a.dm2[count] = a.m2[i];
    a.dm4[count] = a.m4[i];
    ++count;
  }
  seaStatesDamage(plan, t, count, a.dm0.data(), a.dm2.data(), a.dm4.data(), a.damage.data(), a.status.data(),
                  a.damageArrays);
  // RespFine as the loop leaves it at sea state k: its response spectrum,
  // zeros when it has none.
  auto leaveResponse = [&](int32_t k) {
    std::fill(resp, resp + nfine, 0.0f);
    if (!fineSeaState(k)) return;
    float m0, m1, m2, m4;
    seaStateMoments(k, resp, m0, m1, m2, m4);
  };
  int32_t j = 0;  // the next sea state with a probability
  for (int32_t k = 1; k <= nsea; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    SeaStateValues v;
    v.m0 = a.m0[i], v.m1 = a.m1[i], v.m2 = a.m2[i], v.m4 = a.m4[i];
    v.nk = a.nk[i];
    v.amp = a.amp[i];
    if (j < count && a.at[j] == static_cast<int32_t>(i)) {
      float d = a.damage[j];
      v.status = a.status[j];
      ++j;
      if (v.status == kDamageNotReported) seaStateDamage(plan, t, v.m0, v.m2, v.m4, d, v.status, false);
      takeDamage(v, d, a.pk[i]);
    }
    record(k, v);
    if (v.failed) {
      leaveResponse(k);
      reportPointFailure(resultPoint);
      status = 1;
      return;
    }
    add(k, v);
  }
  if (nsea > 0) leaveResponse(nsea);
}

// The sea states of stress point p by rainflow counting of a simulated
// history of every sea state's response spectrum.
void rainflowSeaStates(int32_t p, int32_t resultPoint, const float* segments, int32_t nb,
                       const float* thicknessFactors, const float staticStress[6], const double transformation[9],
                       float& dsum, float& nsum, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const CheckSettings& cs = checkSettings();
  static const float eps = numerics::SMCONS(4);
  const float t = cs.fatigueLife;
  const int32_t all = e.ndirp + 1;
  std::vector<float> ranges, series;
  std::vector<int32_t> counts(static_cast<std::size_t>(std::max(e.nsea, 0)), -1);
  // The counts of the sea states done so far, also when the point stops.
  struct Merge {
    const std::vector<int32_t>& counts;
    ~Merge() { mergeRainflowCounts(counts); }
  } merge{counts};
  for (int32_t k = 1; k <= e.nsea; ++k) {
    // A simulated history takes long: Ctrl-C or a signal that ends the
    // session stops the point between two sea states (the run then ends as
    // interrupted), not after all of them.
    if (platform::sys::interrupt_pending() || platform::sys::end_signal() != 0) {
      status = 1;
      return;
    }
    int32_t slot = 0, ist = 0;
    float m0, m1, m2, m4, m0u, m2u, s, f;
    KDSMOM(0, p, k, thicknessFactors, staticStress, transformation, slot, m0, m1, m2, m4, m0u, m2u, s, f, ist);
    w.MomM0(k, p) = m0;
    w.MomM1(k, p) = m1;
    w.MomM2(k, p) = m2;
    w.MomM4(k, p) = m4;
    const float tz = m2 > eps ? kTwoPi * std::sqrt(m0 / m2) : 0.0f;
    const float pk = e.seaState(k).probability;
    float* resp = w.RespFine.ptr(1);
    for (int32_t g = 0; g < e.nfine; ++g) resp[g] *= s;
    float amp[1] = {0.0f};
    if (pk > 0.0f) {
      float ncyc = 0.0f;
      KDNBDL("STRESS", m0, m2, pk, t, 1, nullptr, amp, ncyc);
    }
    recordAmplitude(amp[0], k, slot, all, w.SmxAmp.ptr(1, p), w.SmxIndex.ptr(1, p));
    // A sea state without probability adds nothing: it is not simulated.
    if (!(pk > 0.0f)) continue;
    float rate = 0.0f;
    int32_t ncyc = 0, rst = 0;
    numerics::fd_rfcdam(w.RespFine.ptr(1), e.fine.data(), e.nfine, cs.rainflowSeed, cs.rainflowSteps,
                        cs.rainflowTimeStep, nb, segments, 1.0f, rate, ncyc, 0, ranges, series, rst);
    if (rst != 0) {
      reportPointFailure(resultPoint);
      status = 1;
      return;
    }
    counts[static_cast<std::size_t>(k - 1)] = ncyc;
    // A count without a cycle of a sea state that has a response says
    // nothing of its damage: the point is not passed on it.
    if (ncyc == 0 && m0 > kNoResponse) {
      base::MSGPUT("The rainflow count of");
      describeSeaState(e, k);
      base::MSGATX(1, "holds no stress cycle: its damage cannot be counted.");
      base::MSGUSE(2);
      reportPointFailure(resultPoint);
      status = 1;
      return;
    }
    const float dk = rate * kSecondsPerYear * t * pk;
    const float nk = tz > 1.0f ? (t * kSecondsPerYear / tz) * pk : 0.0f;
    addSeaState(k, slot, dk, nk, w.DamSea.ptr(1, p), w.CycSea.ptr(1, p), w.DamDir.ptr(1, p), w.CycDir.ptr(1, p),
                dsum, nsum);
  }
}
}  // namespace

platform::sys::WorkPool* seaStateThreads() { return seaStatePool(); }
void setSeaStateThreads(platform::sys::WorkPool* pool) {
  seaStatePool() = pool != nullptr && pool->threads() > 1 ? pool : nullptr;
}

void checkRainflowSteps(int32_t steps, int32_t& status) {
  status = 0;
  if (steps >= numerics::kMinRainflowExponent && steps <= numerics::kMaxRainflowExponent) return;
  base::MSGPUT("RAINFLOW NOF STEPS is");
  base::MSGAIN(1, steps);
  base::MSGATX(0, ";");
  base::MSGATX(1, "it must lie between");
  base::MSGAIN(1, numerics::kMinRainflowExponent);
  base::MSGATX(1, "and");
  base::MSGAIN(1, numerics::kMaxRainflowExponent);
  base::MSGATX(0, ".");
  base::MSGATX(1, "Fatigue check not performed.");
  base::MSGUSE(2);
  status = -1;
}

void checkRainflowSeries(float dt, int32_t steps, int32_t& status) {
  const RunEnvironment& e = runEnvironment();
  status = 0;
  {
    RainflowCounts& c = rainflowCounts();
    const std::lock_guard<std::mutex> hold(c.lock);
    c.fewest.assign(static_cast<std::size_t>(std::max(e.nsea, 0)), -1);
  }
  checkRainflowSteps(steps, status);
  if (status != 0) return;
  auto pretty = [](double v) { base::MSGARE(1, static_cast<float>(v), "Pretty", 5); };
  const double duration = numerics::rainflowDuration(steps, dt);
  const double nyquist = numerics::rainflowNyquist(dt);
  float highest = 0.0f;
  for (float w : e.fine) highest = std::max(highest, w);
  if (nyquist < highest) {
    base::MSGPUT("The rainflow time step");
    pretty(dt);
    base::MSGATX(1, "s gives a Nyquist frequency of");
    pretty(nyquist);
    base::MSGATX(1, "rad/s, below the run's wave frequencies up to");
    pretty(highest);
    base::MSGATX(1, "rad/s: the series cannot hold the response above it. Define a time step of at most");
    pretty(3.14159265358979 / highest);
    base::MSGATX(1, "s (DEFINE RAINFLOW-COUNTING).");
    base::MSGPUT("Fatigue check not performed.");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  // The sea states whose series is too short for a few of their periods.
  constexpr int32_t kNamed = 5;
  int32_t uncounted = 0, counted = 0;
  float longest = 0.0f;
  for (int32_t k = 1; k <= e.nsea; ++k) {
    const RunSeaState& ss = e.seaState(k);
    if (!(ss.probability > 0.0f)) continue;
    ++counted;
    const float tz = ss.spectrum >= 1 && ss.spectrum <= e.nspc ? e.spectrum(ss.spectrum).tz : 0.0f;
    if (numerics::rainflowHoldsPeriod(steps, dt, tz)) continue;
    if (++uncounted == 1) {
      base::MSGPUT("A rainflow series of 2^");
      base::MSGAIN(0, steps);
      base::MSGATX(1, "points of");
      pretty(dt);
      base::MSGATX(1, "s lasts");
      pretty(duration);
      base::MSGATX(1, "s, fewer than");
      base::MSGAIN(1, numerics::kRainflowMinCycles);
      base::MSGATX(1, "zero-crossing periods of these sea states: it cannot count them.");
    }
    longest = std::max(longest, tz);
    if (uncounted <= kNamed) {
      base::MSGPUT("Cannot count");
      describeSeaState(e, k);
    }
  }
  if (uncounted == 0) return;
  base::MSGPUT(std::to_string(uncounted));
  base::MSGATX(1, "of the");
  base::MSGAIN(1, counted);
  base::MSGATX(1, "sea states with a probability cannot be counted; the longest Tz is");
  pretty(longest);
  base::MSGATX(1, "s. 2^n times the time step must be at least");
  pretty(numerics::kRainflowMinCycles * static_cast<double>(longest));
  base::MSGATX(1, "s (DEFINE RAINFLOW-COUNTING).");
  base::MSGPUT("Fatigue check not performed.");
  base::MSGUSE(2);
  status = -1;
}

std::vector<int32_t> rainflowCycleCounts() {
  RainflowCounts& c = rainflowCounts();
  const std::lock_guard<std::mutex> hold(c.lock);
  return c.fewest;
}

void printRainflowCycleCounts() {
  const std::vector<int32_t> counts = rainflowCycleCounts();
  const CheckSettings& cs = checkSettings();
  int32_t fewest = -1, most = -1, atFewest = 0, atMost = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const int32_t n = counts[i];
    if (n < 0) continue;
    if (fewest < 0 || n < fewest) fewest = n, atFewest = static_cast<int32_t>(i) + 1;
    if (n > most) most = n, atMost = static_cast<int32_t>(i) + 1;
  }
  base::MSGPUT(" ");
  base::MSGPUT("Rainflow counting: series of 2^");
  base::MSGAIN(0, cs.rainflowSteps);
  base::MSGATX(1, "points of");
  base::MSGARE(1, cs.rainflowTimeStep, "Pretty", 5);
  base::MSGATX(1, "s (");
  base::MSGARE(0, static_cast<float>(numerics::rainflowDuration(cs.rainflowSteps, cs.rainflowTimeStep)), "Pretty", 5);
  base::MSGATX(1, "s, Nyquist frequency");
  base::MSGARE(1, static_cast<float>(numerics::rainflowNyquist(cs.rainflowTimeStep)), "Pretty", 5);
  base::MSGATX(1, "rad/s).");
  if (fewest < 0) {
    base::MSGPUT("No sea state was counted.");
    base::MSGUSE(0);
    return;
  }
  base::MSGPUT("Cycles counted per sea state, the fewest of the check points: from");
  base::MSGAIN(1, fewest);
  base::MSGATX(1, "(sea state");
  base::MSGAIN(1, atFewest);
  base::MSGATX(0, ") to");
  base::MSGAIN(1, most);
  base::MSGATX(1, "(sea state");
  base::MSGAIN(1, atMost);
  base::MSGATX(0, "); - for a sea state without probability.");
  base::MSGUSE(0);
  // Eight sea states a line, each line led by the numbers of its first and
  // last sea state.
  constexpr std::size_t kPerLine = 8;
  for (std::size_t first = 0; first < counts.size(); first += kPerLine) {
    const std::size_t last = std::min(first + kPerLine, counts.size());
    char head[32];
    std::snprintf(head, sizeof head, "%5zu-%5zu:", first + 1, last);
    std::string line = head;
    for (std::size_t i = first; i < last; ++i) {
      char cell[16];
      if (counts[i] < 0) std::snprintf(cell, sizeof cell, "%7s", "-");
      else std::snprintf(cell, sizeof cell, "%7d", counts[i]);
      line += cell;
    }
    base::MSGPUT(line);
    base::MSGUSE(0);
  }
}

void checkStressPoint(int32_t p, int32_t resultPoint, const float sn[10], const float* thicknessFactors,
                      const float staticStress[6], const double transformation[9], bool allDirections,
                      bool& forwardSpeedWarned, WorstSeaState& worst, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const CheckSettings& cs = checkSettings();
    status = 0;
  const bool rainflow = cs.rainflowOption != 0;
  if (rainflow) {
    int32_t st = 0;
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
  for (int32_t r = 1; r <= ndirp + 1; ++r) {
    w.SmxAmp(r, p) = 0.0f;
    w.SmxIndex(r, p) = 1;
  }
  float segments[numerics::kSnSegmentCount] = {};
  int32_t nb = 0;
  if (rainflow) numerics::EFSNSG(sn, segments, nb);
  float dsum = 0.0f, nsum = 0.0f;
  if (rainflow)
    rainflowSeaStates(p, resultPoint, segments, nb, thicknessFactors, staticStress, transformation, dsum, nsum,
                      status);
  else
    closedFormSeaStates(p, resultPoint, sn, thicknessFactors, staticStress, dsum, nsum, status);
  if (status != 0) return;
  // Worst sea state: scatter-diagram cells summed over the directions when
  // every direction uses the same diagram (one block of cells per direction
  // with probability).
  if (e.oneStatistics && ndirp > 0 && e.nsea % ndirp == 0) {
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
    if (processed == 0) continue;
    for (int32_t k = 1; k <= e.nsea; ++k) {
      int32_t slot = 0, ist = 0;
      float m0, m1, m2, m4, m0u, m2u, s, f;
      KDSMOM(c, p, k, thicknessFactors, staticStress, transformation, slot, m0, m1, m2, m4, m0u, m2u, s, f, ist);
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
