// The closed-form damage, cycles and largest amplitudes of many sea states
// at once, as arrays: every step is a loop over the sea states, the
// arithmetic in loops without calls (which the compiler vectorises) and
// each library or gamma function in a loop of its own. Every sea state goes
// through the operations of the one-at-a-time form in the same order and
// precision, so the results are the same to the last bit.

#include <algorithm>
#include <cmath>

#include "fatigue/run/spectral/sea_state_math.h"
#include "fatigue/run/spectral/spectral.h"
#include "numerics/libframe/libframe.h"
#include "numerics/snseg/snseg.h"

namespace run {

namespace {

constexpr double kOneOverTwoPi = 0.15915494309189535;

// Each loop below is a function of its own with unaliased arrays, and
// computes its values for every sea state before it chooses (a division or
// square root only of safe operands), so that the vectoriser takes it.
// Masks are int32_t: 1 yes, 0 no.

// The incomplete gamma function of (a, x[i]) for every i with want[i], its
// value and status; others are left as they stand.
void incompleteGammas(int32_t count, double a, const double* __restrict x, const int32_t* __restrict want,
                      double* __restrict value, int32_t* __restrict code) {
  for (int32_t i = 0; i < count; ++i)
    if (want[i]) numerics::EFGAMC(a, x[i], value[i], code[i]);
}

// x(s) = (s / cc)^2 of every sea state.
void rangeRatios(int32_t count, double s, const double* __restrict cc, double* __restrict x) {
  for (int32_t i = 0; i < count; ++i) x[i] = (s / cc[i]) * (s / cc[i]);
}

// Whether there is a response, the first status and damage, and cc.
void responseScales(int32_t count, float noResponse, const float* __restrict m0, int32_t* __restrict live,
                    int32_t* __restrict status, float* __restrict damage, double* __restrict cc) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t yes = m0[i] > noResponse;
    live[i] = yes;
    damage[i] = 0.0f;
    status[i] = yes ? kDamageNotReported : -1;
    // A harmless moment of 1 without a response; its results are not used.
    const float mz = yes ? m0[i] : 1.0f;
    cc[i] = static_cast<double>(2.0f * std::sqrt(2.0f * mz));
  }
}

// 1 - e, e the bandwidth parameter of every sea state.
void bandwidths(int32_t count, float eps, const float* __restrict m0, const float* __restrict m2,
                const float* __restrict m4, float* __restrict base) {
  for (int32_t i = 0; i < count; ++i) {
    const float mm = m0[i] * m4[i];
    const int32_t big = mm > eps;
    const float r = 1.0f - m2[i] * m2[i] / (big ? mm : 1.0f);
    const int32_t real = r >= 0.0f;
    const float root = std::sqrt(real ? r : 0.0f);
    base[i] = 1.0f - ((big & real) ? root : 0.0f);
  }
}

void wideBandFactors(int32_t count, float fa, float* __restrict lam) {
  for (int32_t i = 0; i < count; ++i) lam[i] = fa + (1.0f - fa) * lam[i];
}

void exponents(int32_t count, double slope, double lna, const double* __restrict dd, double* __restrict k) {
  for (int32_t i = 0; i < count; ++i) k[i] = slope * dd[i] - lna;
}

// segmentPower(cc[i], halves, invA) of every sea state, a pass over the
// sea states per factor.
void powers(int32_t count, int32_t halves, double invA, const double* __restrict cc, double* __restrict k) {
  if (halves & 1)
    for (int32_t i = 0; i < count; ++i) k[i] = invA * std::sqrt(cc[i]);
  else
    for (int32_t i = 0; i < count; ++i) k[i] = invA;
  for (int32_t j = 0; j < halves / 2; ++j)
    for (int32_t i = 0; i < count; ++i) k[i] *= cc[i];
}

// The lowest segment of an open curve of one segment.
void wholeSegment(int32_t count, double full, const float* __restrict lam, const double* __restrict k,
                  double* __restrict sum, int32_t* __restrict want) {
  for (int32_t i = 0; i < count; ++i) {
    sum[i] = lam[i] * full * k[i];
    want[i] = 0;
  }
}

int32_t incompleteOk(int32_t code) { return (code == 0) | (code == 3); }

// The lowest segment of an open curve of two or three, from its incomplete
// gamma function g: a failed one refuses the sea state, an underflowed one
// ends it.
void lowestSegment(int32_t count, double full, const float* __restrict lam, const double* __restrict k,
                   const double* __restrict g, const int32_t* __restrict code, const int32_t* __restrict live,
                   double* __restrict sum, int32_t* __restrict last, int32_t* __restrict want,
                   int32_t* __restrict good) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t ok = incompleteOk(code[i]);
    sum[i] = lam[i] * (full - g[i]) * k[i];
    last[i] = code[i];
    good[i] = live[i] & ok;
    want[i] = live[i] & ok & (code[i] != 3);
  }
}

// A sea state still wanted whose incomplete gamma function failed is
// refused.
void refuseFailed(int32_t count, const int32_t* __restrict code, int32_t* __restrict want,
                  int32_t* __restrict good) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t keep = (want[i] & (incompleteOk(code[i]) ^ 1)) ^ 1;
    good[i] &= keep;
    want[i] &= keep;
  }
}

// sum += lam (ga - gb) k where wanted, the status of gb the last.
void addSegmentPair(int32_t count, const float* __restrict lam, const double* __restrict k,
                    const double* __restrict ga, const double* __restrict gb, const int32_t* __restrict code,
                    const int32_t* __restrict want, double* __restrict sum, int32_t* __restrict last) {
  for (int32_t i = 0; i < count; ++i) {
    const double before = sum[i];
    const int32_t c = code[i], l = last[i];
    const double s = before + lam[i] * (ga[i] - gb[i]) * k[i];
    sum[i] = want[i] ? s : before;
    last[i] = want[i] ? c : l;
  }
}

// sum += lam g k where wanted, the status of g the last.
void addSegment(int32_t count, const float* __restrict lam, const double* __restrict k, const double* __restrict g,
                const int32_t* __restrict code, const int32_t* __restrict want, double* __restrict sum,
                int32_t* __restrict last) {
  for (int32_t i = 0; i < count; ++i) {
    const double before = sum[i];
    const int32_t c = code[i], l = last[i];
    const double s = before + lam[i] * g[i] * k[i];
    sum[i] = want[i] ? s : before;
    last[i] = want[i] ? c : l;
  }
}

void damages(int32_t count, double ts, const float* __restrict m0, const float* __restrict m2,
             const double* __restrict sum, const int32_t* __restrict live, const int32_t* __restrict good,
             const int32_t* __restrict last, float* __restrict damage, int32_t* __restrict status,
             double* __restrict exact) {
  for (int32_t i = 0; i < count; ++i) {
    const float a = m0[i], b = m2[i];
    const int32_t yes = live[i], given = good[i], st = status[i], ended = last[i] == 3;
    const float before = damage[i];
    const float ratio = b / (yes ? a : 1.0f);
    const float nu = std::sqrt(yes ? ratio : 0.0f);
    const double x = static_cast<double>(nu) * kOneOverTwoPi * ts * sum[i];
    exact[i] = given ? x : 0.0;
    damage[i] = given ? static_cast<float>(x) : before;
    status[i] = given ? ended : st;
  }
}

}  // namespace

void seaStatesDamage(const SnCurvePlan& plan, float t, int32_t count, const float* m0, const float* m2,
                     const float* m4, float* damage, int32_t* status, SeaStateDamageArrays& a,
                     double* unrounded) {
  static const float eps = numerics::SMCONS(4);
  static const float noResponse = 10.0f * eps;
  a.resize(count);
  int32_t* live = a.live.data();
  double* cc = a.cc.data();
  responseScales(count, noResponse, m0, live, status, damage, cc);
  double* exact = unrounded ? unrounded : a.exact.data();
  std::fill(exact, exact + count, 0.0);
  // A curve that gives no damage: every sea state with a response is
  // refused (with a message when taken one at a time).
  if (plan.error != SnCurvePlan::kNone || (plan.open && plan.fullStatus != 0)) return;

  const int32_t n = plan.n;
  const double ts = 3.1536e7 * static_cast<double>(t);
  double* dd = a.dd.data();
  bool anyLog = false;  // a slope that is not a multiple of 1/2
  for (int32_t j = 0; j < n; ++j) anyLog |= plan.halves[j] == 0;
  if (anyLog)
    for (int32_t i = 0; i < count; ++i) dd[i] = std::log(cc[i]);

  // The wide-band factor of every used segment.
  float* base = a.base.data();
  if (plan.wide) bandwidths(count, eps, m0, m2, m4, base);
  for (int32_t j = 0; j < n; ++j) {
    float* lam = a.lambda[j].data();
    const float m = plan.slope[j];
    if (!plan.wide || !(m > 0.0f)) {
      std::fill(lam, lam + count, 1.0f);
      continue;
    }
    const float fa = static_cast<float>(0.926 - 0.033 * static_cast<double>(m));
    const float fb = static_cast<float>(1.587 * static_cast<double>(m) - 2.323);
    for (int32_t i = 0; i < count; ++i) lam[i] = powOfPositive(base[i], fb);
    wideBandFactors(count, fa, lam);
  }

  // cc^m_j / a_j of every used segment: by segmentPower's products for a
  // slope that is a multiple of 1/2, else exp(m_j ln cc - ln a_j).
  for (int32_t j = 0; j < n; ++j) {
    double* k = a.kfac[j].data();
    if (plan.halves[j] != 0) {
      powers(count, plan.halves[j], plan.invA[j], cc, k);
      continue;
    }
    exponents(count, static_cast<double>(plan.slope[j]), plan.lna[j], dd, k);
    for (int32_t i = 0; i < count; ++i) k[i] = std::exp(k[i]);
  }
  double* x12 = a.x12.data();
  double* x23 = a.x23.data();
  rangeRatios(count, plan.s12, cc, x12);
  if (n >= 2) rangeRatios(count, plan.s23, cc, x23);

  double* sum = a.sum.data();
  int32_t* last = a.last.data();
  int32_t* want = a.want.data();  // the segments above still to be summed
  int32_t* good = a.good.data();  // a damage is given
  double* g = a.g.data();
  double* g2 = a.g2.data();
  int32_t* code = a.code.data();
  int32_t* code2 = a.code2.data();
  std::fill(sum, sum + count, 0.0);
  std::fill(last, last + count, 0);
  std::copy(live, live + count, want);
  std::copy(live, live + count, good);
  std::fill(g, g + count, 0.0);
  std::fill(g2, g2 + count, 0.0);
  std::fill(code, code + count, 0);
  std::fill(code2, code2 + count, 0);
  if (plan.open) {
    const int32_t low = n - 1;  // lowest segment, down to 0
    if (n == 1) {
      wholeSegment(count, plan.full, a.lambda[0].data(), a.kfac[0].data(), sum, want);
    } else {
      incompleteGammas(count, plan.g[low], n == 2 ? x12 : x23, live, g, code);
      lowestSegment(count, plan.full, a.lambda[low].data(), a.kfac[low].data(), g, code, live, sum, last, want,
                    good);
    }
  }
  if (n == 3) {
    incompleteGammas(count, plan.g[1], x23, want, g, code);
    refuseFailed(count, code, want, good);
    incompleteGammas(count, plan.g[1], x12, want, g2, code2);
    refuseFailed(count, code2, want, good);
    addSegmentPair(count, a.lambda[1].data(), a.kfac[1].data(), g, g2, code2, want, sum, last);
  }
  incompleteGammas(count, plan.g[0], x12, want, g, code);
  refuseFailed(count, code, want, good);
  addSegment(count, a.lambda[0].data(), a.kfac[0].data(), g, code, want, sum, last);
  // A refused sea state keeps status kDamageNotReported and damage 0.
  damages(count, ts, m0, m2, sum, live, good, last, damage, status, exact);
}

void SeaStateDamageArrays::resize(int32_t count) {
  const std::size_t n = static_cast<std::size_t>(count);
  if (cc.size() >= n) return;
  for (std::vector<double>* v : {&cc, &dd, &x12, &x23, &sum, &g, &g2, &exact, &kfac[0], &kfac[1], &kfac[2]}) v->resize(n);
  for (std::vector<float>* v : {&base, &lambda[0], &lambda[1], &lambda[2]}) v->resize(n);
  for (std::vector<int32_t>* v : {&last, &code, &code2, &live, &want, &good}) v->resize(n);
}

void seaStateCycles(int32_t count, float tsec, const float* __restrict m0, const float* __restrict m2,
                    const float* __restrict pk, float* __restrict nk, float* __restrict amp,
                    float* __restrict scratch) {
  static const float eps = numerics::SMCONS(4);
  constexpr float kTwoPi = 2.0f * 3.1415927f;
  for (int32_t i = 0; i < count; ++i) {
    const float a = m0[i], b = m2[i], p = pk[i];
    const int32_t rate = b > eps;
    const float root = std::sqrt(a / (rate ? b : 1.0f));
    const float tz = rate ? kTwoPi * root : 0.0f;
    const int32_t some = tz > 1.0f;
    const float cycles = (tsec / (some ? tz : 1.0f)) * p;
    nk[i] = some ? cycles : 0.0f;
  }
  // The most probable largest amplitude as KDNBDL gives it.
  for (int32_t i = 0; i < count; ++i) scratch[i] = logOfPositive(nk[i] > 1.0f ? nk[i] : 1.0f);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t has = (pk[i] > 0.0f) & (m0[i] > 1e-30f) & (nk[i] > 1.0f);
    const float r = 2.0f * m0[i] * scratch[i];
    const float root = std::sqrt(has ? r : 0.0f);
    amp[i] = has ? root : 0.0f;
  }
}

}  // namespace run
