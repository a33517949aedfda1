// Frequency-axis conversions, wave number, equidistant grids, exchange sorts,
// and the period grid of the visual-observation wave model.

#include "numerics/grids/grids.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "numerics/libframe/libframe.h"

namespace numerics {

namespace {

constexpr float kTwoPi = 6.2831855f;

// Smallest tolerance of the wave-number iteration, its step limit and the
// marker of an input it cannot use.
constexpr float kMinWaveNumberTolerance = 1e-5f;
constexpr int32_t kMaxWaveNumberSteps = 200;
constexpr int32_t kWaveNumberInvalid = 1000;

// Whether the exchange sort swaps positions holding x (first) and y (later).
inline bool out_of_order(int32_t option, float x, float y) { return option == 1 ? x > y : x <= y; }

// Exchange sort of key[first..last] moving the companions (any of them null).
void exchange_sort(int32_t option, int32_t first, int32_t last, float* key, float* a, float* b,
                   int32_t* perm) {
  for (int32_t i = first; i < last; ++i) {
    for (int32_t j = i + 1; j <= last; ++j) {
      if (!out_of_order(option, key[i], key[j])) continue;
      std::swap(key[i], key[j]);
      if (a) std::swap(a[i], a[j]);
      if (b) std::swap(b[i], b[j]);
      std::swap(perm[i], perm[j]);
    }
  }
}

void identity_permutation(int32_t n, int32_t* perm) {
  for (int32_t i = 0; i < n; ++i) perm[i] = i + 1;
}

}  // namespace

float EFFCNV(int32_t code, float omega, float depth, float g) {
  if (code == kAxisPeriod) return kTwoPi / omega;
  if (code == kAxisWaveLength) {
    float k = 0.0f;
    int32_t iterations = 0;
    EFWNUM(omega, k, g, depth, 0.0f, iterations);
    return kTwoPi / k;
  }
  return omega;
}

void EFAXRV(int32_t code, float depth, int32_t n, float* axis, float* companion, float g) {
  if (code != kAxisPeriod && code != kAxisWaveLength) return;
  for (int32_t i = 0; i < n / 2; ++i) {
    const int32_t j = n - 1 - i;
    const float a = EFFCNV(code, axis[i], depth, g);
    const float b = EFFCNV(code, axis[j], depth, g);
    axis[i] = b;
    axis[j] = a;
    std::swap(companion[i], companion[j]);
  }
  if (n % 2 == 1) axis[n / 2] = EFFCNV(code, axis[n / 2], depth, g);
}

std::size_t drop_infinite_abscissas(int32_t code, std::vector<float>& axis,
                                    std::initializer_list<std::vector<float>*> companions) {
  if (code != kAxisPeriod && code != kAxisWaveLength) return 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < axis.size(); ++i) {
    if (!(axis[i] > 0.0f)) continue;
    axis[kept] = axis[i];
    for (std::vector<float>* c : companions)
      if (c && i < c->size()) (*c)[kept] = (*c)[i];
    ++kept;
  }
  const std::size_t removed = axis.size() - kept;
  axis.resize(kept);
  for (std::vector<float>* c : companions)
    if (c && c->size() > kept) c->resize(kept);
  return removed;
}

void EFWNUM(float omega, float& k, float g, float h, float tol, int32_t& iterations) {
  tol = std::max(tol, kMinWaveNumberTolerance);
  if (omega == 0.0f || g <= 0.0f) {
    k = 0.0f;
    iterations = kWaveNumberInvalid;
    return;
  }
  const float k0 = omega * omega / g;
  if (h <= 0.0f || k0 * h >= 20.0f) {
    k = k0;
    iterations = 0;
    return;
  }
  // Newton's method from the deep-water value; the steps are positive and k
  // rises to the root of omega^2 = g k tanh(k h).
  k = k0;
  iterations = 0;
  for (int32_t step = 1; step <= kMaxWaveNumberSteps; ++step) {
    const float t = std::tanh(k * h);
    const float m = k0 / k;
    const float dk = (m - t) / ((1.0f - t * t) * h + m * m / k0);
    k += dk;
    iterations = step;
    if (dk / k <= tol) break;
  }
}

void EFLINS(float upper, float lower, float* x, int32_t n) {
  if (n == 1) {
    x[0] = lower;  // a one-point grid is its lower limit (no 0/0)
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    x[i] = lower + static_cast<float>(i) / static_cast<float>(n - 1) * (upper - lower);
  }
}

void EFSRT1(int32_t option, int32_t n, float* key, float* a, int32_t* perm) {
  identity_permutation(n, perm);
  exchange_sort(option, 0, n - 1, key, a, nullptr, perm);
}

void EFSRT3(int32_t option, int32_t n, float* key, float* a, float* b, int32_t* perm) {
  identity_permutation(n, perm);
  exchange_sort(option, 0, n - 1, key, a, b, perm);
}

void EFSRTG(int32_t option, float tol, int32_t n, float* key, float* second, float* a, int32_t* perm) {
  EFSRT3(option, n, key, second, a, perm);
  if (n < 2) return;
  // Groups of nearly equal keys are ordered by the second key; key stays.
  int32_t start = 0;
  for (int32_t j = 0; j + 1 < n; ++j) {
    const float diff = std::fabs(key[j + 1] - key[j]);
    const bool last_pair = j + 2 == n;
    const bool same_group = last_pair ? diff < tol : diff <= tol;
    if (same_group) continue;
    exchange_sort(option, start, j, second, a, nullptr, perm);
    start = j + 1;
  }
  exchange_sort(option, start, n - 1, second, a, nullptr, perm);
}

void EFLNDS(int32_t ntz, int32_t ntv, int32_t flag, int32_t ns, float b, float cov, float c, float a, float at,
            float bt, const float* tv, float& delta, float* tz, float* lambda) {
  const float r = std::sqrt(a / b);
  const float t1 = at * std::pow(tv[0], bt) * r;
  const float t2 = at * std::pow(tv[ntv - 1], bt) * r;
  float lower = 1.0f;
  float upper = 1.0f;
  const float spread = static_cast<float>(ns);
  if (flag > 0) {
    const float sigma = std::sqrt(std::log(1.0f + cov * cov));
    lower = std::exp(-spread * sigma);
    upper = std::exp(spread * sigma);
  } else {
    lower = 1.0f - spread * cov;
    upper = 1.0f + spread * cov;
  }
  tz[0] = t1 * lower;
  tz[ntz - 1] = t2 * upper;
  delta = std::log(tz[ntz - 1] / tz[0]) / static_cast<float>(ntz - 1);
  const float log_first = std::log(tz[0]);
  for (int32_t i = 1; i < ntz; ++i) tz[i] = std::exp(log_first + static_cast<float>(i) * delta);
  for (int32_t i = 0; i < ntz; ++i) lambda[i] = c * tz[i] * tz[i] / kTwoPi;
}

void EFWHST(const float* tz, float delta, int32_t ntz, const float* tv, int32_t ntv, float at, float bt,
            float cov, float u, int32_t flag, float v, float threshold, float* p) {
  constexpr int32_t ld = kMaxModelPeriods;
  const float sigma = std::sqrt(std::log(1.0f + cov * cov));
  const float e = std::exp(delta / 2.0f);
  // Width of the cell around a grid period, relative to the period, over sqrt(2 pi).
  const float w = (e - 1.0f / e) / std::sqrt(kTwoPi);
  const float rho = std::sqrt(u / v);
  const float sqrt2 = std::sqrt(2.0f);
  for (int32_t j = 0; j < ntv; ++j) {
    const float median = at * std::pow(tv[j], bt);
    for (int32_t i = 0; i < ntz; ++i) {
      const float q = tz[i] * rho / median;
      float value = 0.0f;
      if (flag > 0) {
        const float z = std::log(q) / (sigma * sqrt2);
        value = (w / sigma) * std::exp(-z * z);
      } else {
        const float z = (q - 1.0f) / (cov * sqrt2);
        value = (w / cov) * q * std::exp(-z * z);
      }
      p[j + ld * i] = value;
    }
  }
  // Entries of the rows after the first that equal the threshold are cleared.
  if (ntv < 2) return;
  const float eps = SMCONS(4);
  for (int32_t j = 1; j < ntv; ++j) {
    for (int32_t i = 0; i < ntz; ++i) {
      float& entry = p[j + ld * i];
      if (std::fabs(entry - threshold) <= eps) entry = 0.0f;
    }
  }
}

}  // namespace numerics
