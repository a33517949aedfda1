// Fatigue damage rate of a sea state by simulation and rainflow counting.

#include "numerics/rainflow/rainflow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/msg/message.h"
#include "numerics/fft/fft.h"
#include "numerics/random/random.h"
#include "platform/sys/alloc.h"

namespace numerics {
namespace {

constexpr int32_t kMessageSeverity = 2;
constexpr float kTwoPi = 6.2831855f;
constexpr std::size_t kInitialStack = 1152;

void reportLines(std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) base::MSGPUT(line);
  base::MSGUSE(kMessageSeverity);
}

// Segment form: log10 A1, m1, log10 A2, m2, S12, log10 A3, m3, S23, Scut.
struct Segments {
  double loga[3], m[3];
  float s12, s23, scut;
};

Segments segmentsOf(const float snseg[kSnSegmentCount]) {
  Segments g{};
  g.loga[0] = snseg[0];
  g.m[0] = snseg[1];
  g.loga[1] = snseg[2];
  g.m[1] = snseg[3];
  g.s12 = snseg[4];
  g.loga[2] = snseg[5];
  g.m[2] = snseg[6];
  g.s23 = snseg[7];
  g.scut = snseg[8];
  return g;
}

// Branch (0-based) of a range, -1 below the cut-off.
int branchOf(float s, int32_t nb, const Segments& g) {
  if (nb == 1) return s >= g.scut ? 0 : -1;
  if (nb == 2) {
    if (s > g.s12) return 0;
    return s >= g.scut ? 1 : -1;
  }
  if (s > g.s12) return 0;
  if (s > g.s23) return 1;
  return s >= g.scut ? 2 : -1;
}

void meanContributions(const float* r, int32_t ncyc, int32_t nb, const float snseg[kSnSegmentCount], double m[3]) {
  const Segments g = segmentsOf(snseg);
  double sum[3] = {0, 0, 0};
  for (int32_t c = 0; c < ncyc; ++c) {
    const int b = branchOf(r[c], nb, g);
    if (b >= 0) sum[b] += std::pow(static_cast<double>(r[c]), g.m[b]);
  }
  for (int b = 0; b < 3; ++b) m[b] = ncyc > 0 ? sum[b] / ncyc : 0.0;
}

}  // namespace

float EFTBIP(const float* x, const float* y, int32_t n, float xv, int32_t lowopt, int32_t highopt, float lowfill,
             float highfill) {
  if (n == 1) return y[0];
  if (n <= 0) return lowfill;
  const int32_t j = EFLOCT(x, n, xv);
  auto line = [&](int32_t i) {  // through the 1-based points i and i + 1
    return ((x[i] - xv) * y[i - 1] + (xv - x[i - 1]) * y[i]) / (x[i] - x[i - 1]);
  };
  if (j == 0) {
    if (lowopt == 1) return line(1);
    if (lowopt == 2) return y[0];
    return lowfill;
  }
  if (j == n) {
    if (highopt == 1) return line(n - 1);
    if (highopt == 2) return y[n - 1];
    return highfill;
  }
  return line(j);
}

int32_t EFLOCT(const float* x, int32_t n, float xv) {
  if (n <= 0) return 0;
  int32_t jl = 0, ju = n + 1;
  const bool ascending = x[n - 1] > x[0];
  while (ju - jl > 1) {
    const int32_t jm = (ju + jl) / 2;
    const bool upper = ascending ? (x[jm - 1] > xv) : (xv > x[jm - 1]);
    if (upper)
      ju = jm;
    else
      jl = jm;
  }
  return jl;
}

void EFRPHS(int32_t nh, int32_t seed, float* phases) {
  int32_t running = seed;
  (void)EFURND(0.0f, kTwoPi, -1, running);
  for (int32_t i = 0; i < nh; ++i) phases[i] = EFURND(0.0f, kTwoPi, 1, running);
}

void EFFAMP(int32_t nh, float domega, const float* s, const float* phi, float* coef) {
  const float c = 0.5f * domega * static_cast<float>(2 * nh - 2);
  for (int32_t i = 0; i < nh; ++i) {
    const float a = std::sqrt(s[i] * c);
    coef[2 * i] = a * std::cos(phi[i]);
    coef[2 * i + 1] = a * std::sin(phi[i]);
  }
}

int64_t EFTPTS(const float* x, int64_t n, float* tp) {
  int64_t nt = 0;
  for (int64_t k = 1; k + 1 < n; ++k) {
    // A run of equal values is one point: it turns when the values on both
    // sides of the whole run are above it or both below it. One sample of the
    // run is kept. A run that reaches either end of the series never turns.
    if (x[k] == x[k - 1]) continue;
    int64_t last = k;
    while (last + 1 < n && x[last + 1] == x[k]) ++last;
    if (last + 1 >= n) break;
    const float before = x[k - 1] - x[k];
    const float after = x[last + 1] - x[k];
    // Both neighbours above or both below (the sign test cannot underflow).
    if ((before > 0.0f && after > 0.0f) || (before < 0.0f && after < 0.0f)) tp[nt++] = x[k];
    k = last;
  }
  return nt;
}

void EFRFCN(const float* tp, int64_t nt, float* ranges, int32_t& ncyc, int32_t& status) {
  ncyc = 0;
  status = 0;
  if (nt <= 0) return;
  // Stack y(1..k) kept 1-based: y[0] unused. It grows as points are pushed.
  std::vector<float> y;
  if (!platform::sys::try_resize(y, std::min<std::size_t>(kInitialStack, static_cast<std::size_t>(nt) + 3),
                                 "EFRFCN")) {
    status = 1;
    return;
  }
  auto push = [&](int64_t k, float v) {
    if (static_cast<std::size_t>(k) >= y.size()) {
      const std::size_t want = std::max<std::size_t>(2 * y.size(), static_cast<std::size_t>(k) + 1);
      if (!platform::sys::try_resize(y, want, "EFRFCN")) return false;
    }
    y[static_cast<std::size_t>(k)] = v;
    return true;
  };

  // Start point and the first point that differs from it; the last turning
  // point is never read.
  y[1] = tp[0];
  int64_t pos = 0;  // 0-based reading position
  for (int64_t i = 1;; ++i) {
    y[2] = tp[i - 1];
    if (i == nt) return;
    if (tp[i - 1] != tp[0]) {
      pos = i;  // 1-based i + 1
      break;
    }
  }
  float d = y[1] > y[2] ? -1.0f : 1.0f;
  int64_t k = 2, j = 1;

  for (;;) {
    // Read the next point.
    if (pos == nt - 1) break;
    ++k;
    if (!push(k, tp[pos])) {
      status = 1;
      return;
    }
    ++pos;
    d = -d;
    for (;;) {
      if (k <= j) break;
      const float x = d * (y[k] - y[k - 1]);
      if (x <= 0.0f) {
        y[k - 1] = y[k];
        --k;
        d = -d;
        continue;
      }
      if (k < j + 2) break;
      const float p = d * (y[k - 2] - y[k - 1]);
      if (p > x) break;
      if (k - 2 == j) {
        if (x > p) ++j;
        break;
      }
      ranges[ncyc++] = p;
      y[k - 2] = y[k];
      k -= 2;
    }
  }

  // Closure of the residue: the points below the start index are pushed once
  // more and counted without the start-point test.
  const int64_t jj = j;
  for (int64_t m = 1; m <= jj; ++m) {
    ++k;
    if (!push(k, y[static_cast<std::size_t>(m)])) {
      status = 1;
      return;
    }
    d = -d;
    for (;;) {
      if (k <= jj) break;
      const float x = d * (y[k] - y[k - 1]);
      if (x <= 0.0f) {
        y[k - 1] = y[k];
        --k;
        d = -d;
        continue;
      }
      if (k < jj + 2) break;
      const float p = d * (y[k - 2] - y[k - 1]);
      if (p > x) break;
      ranges[ncyc++] = p;
      y[k - 2] = y[k];
      k -= 2;
    }
  }
}

void EFDSM1(const float* r, int32_t ncyc, const float snseg[kSnSegmentCount], double m[3]) {
  meanContributions(r, ncyc, 1, snseg, m);
}
void EFDSM2(const float* r, int32_t ncyc, const float snseg[kSnSegmentCount], double m[3]) {
  meanContributions(r, ncyc, 2, snseg, m);
}
void EFDSM3(const float* r, int32_t ncyc, const float snseg[kSnSegmentCount], double m[3]) {
  meanContributions(r, ncyc, 3, snseg, m);
}

void rfcdam(const float* x, int64_t n, float dt, int32_t nb, const float snseg[kSnSegmentCount], float factor,
            float& damage, int32_t& ncyc, int32_t rngopt, std::vector<float>& ranges, int32_t& status) {
  status = 0;
  if (n > 0 && !(dt > 0.0f)) {
    base::MSGPUT("/rfcdam/ THE TIME STEP MUST BE POSITIVE. TIME STEP =");
    base::MSGARE(1, dt, "Pretty", 6);
    base::MSGUSE(kMessageSeverity);
    status = 1;
    return;
  }
  std::vector<float> tp, r;
  const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
  if (!platform::sys::try_resize(tp, size, "rfcdam") || !platform::sys::try_resize(r, size, "rfcdam")) {
    reportLines({"/rfcdam/ ERROR IN MEMORY ALLOCATION"});
    status = 1;
    return;
  }
  damage = 0.0f;
  ncyc = 0;
  if (n <= 0) return;

  const int64_t nt = EFTPTS(x, n, tp.data());
  if (nt == 0) return;
  int32_t count = 0, stack_status = 0;
  EFRFCN(tp.data(), nt, r.data(), count, stack_status);
  if (stack_status != 0) {
    reportLines({"/rfcdam/ ERROR IN MEMORY ALLOCATION"});
    status = 1;
    return;
  }
  ncyc = count;
  if (ncyc <= 0) return;

  if (rngopt == 1) {
    if (!platform::sys::try_resize(ranges, static_cast<std::size_t>(ncyc), "rfcdam")) {
      reportLines({"/rfcdam/ ERROR IN MEMORY ALLOCATION"});
      status = 1;
      return;
    }
    std::copy(r.begin(), r.begin() + ncyc, ranges.begin());
  }
  for (int32_t c = 0; c < ncyc; ++c) r[static_cast<std::size_t>(c)] *= factor;

  const float nu = static_cast<float>(ncyc) / (static_cast<float>(n) * dt);
  double m[3];
  if (nb == 1)
    EFDSM1(r.data(), ncyc, snseg, m);
  else if (nb == 2)
    EFDSM2(r.data(), ncyc, snseg, m);
  else
    EFDSM3(r.data(), ncyc, snseg, m);
  const int branches = nb == 1 ? 1 : (nb == 2 ? 2 : 3);
  const Segments g = segmentsOf(snseg);
  double sum = 0.0;
  for (int b = 0; b < branches; ++b) sum += m[b] / std::pow(10.0, g.loga[b]);
  damage = static_cast<float>(static_cast<double>(nu) * sum);
}

double rainflowDuration(int32_t nexp, float dt) {
  return std::ldexp(static_cast<double>(dt), std::clamp(nexp, 0, 62));
}

double rainflowNyquist(float dt) { return dt > 0.0f ? 3.14159265358979 / static_cast<double>(dt) : 0.0; }

bool rainflowHoldsPeriod(int32_t nexp, float dt, double period) {
  return rainflowDuration(nexp, dt) >= kRainflowMinCycles * period;
}

void fd_rfcdam(const float* spec, const float* omega, int32_t nf, int32_t seed, int32_t nexp, float dt,
               int32_t nb, const float snseg[kSnSegmentCount], float factor, float& damage, int32_t& ncyc,
               int32_t rngopt, std::vector<float>& ranges, std::vector<float>& series, int32_t& status) {
  status = 0;
  // Inputs the simulation cannot use are refused before anything is drawn.
  if (nexp > kMaxRainflowExponent) {
    base::MSGPUT("/fd_rfcdam/ THE NUMBER OF TIME STEPS 2**$$ IS TOO LARGE.");
    base::MSGFIN(nexp);
    base::MSGPUT("THE LARGEST NUMBER ALLOWED IS 2**$$");
    base::MSGFIN(kMaxRainflowExponent);
    base::MSGUSE(kMessageSeverity);
    status = 1;
    return;
  }
  if (nexp > 0 && nf > 0) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
      base::MSGPUT("/fd_rfcdam/ THE TIME STEP MUST BE POSITIVE. TIME STEP =");
      base::MSGARE(1, dt, "Pretty", 6);
      base::MSGUSE(kMessageSeverity);
      status = 1;
      return;
    }
    if (seed < 1 || seed > kLargestRandomSeed) {
      base::MSGPUT("/fd_rfcdam/ SEED OF THE RANDOM PHASES OUTSIDE 1 TO 1571985:");
      base::MSGAIN(1, seed);
      base::MSGUSE(kMessageSeverity);
      status = 1;
      return;
    }
  }

  const int64_t n = nexp > 0 ? int64_t{1} << nexp : 0;
  std::vector<float> coef, phases, ordinates;
  const std::size_t size = static_cast<std::size_t>(n + 2);
  if (!platform::sys::try_resize(coef, size, "fd_rfcdam") || !platform::sys::try_resize(phases, size, "fd_rfcdam") ||
      !platform::sys::try_resize(ordinates, size, "fd_rfcdam")) {
    reportLines({"/fd_rfcdam/ ERROR IN MEMORY ALLOCATION"});
    status = 1;
    return;
  }
  ncyc = 0;
  damage = 0.0f;
  if (nf <= 0 || nexp <= 0) return;

  const float domega = kTwoPi / (static_cast<float>(n) * dt);
  const int32_t nh = static_cast<int32_t>(n / 2 + 1);
  for (int32_t i = 0; i < nh; ++i)
    ordinates[static_cast<std::size_t>(i)] = EFTBIP(omega, spec, nf, static_cast<float>(i) * domega, 0, 0, 0.0f, 0.0f);
  EFRPHS(nh, seed, phases.data());
  EFFAMP(nh, domega, ordinates.data(), phases.data(), coef.data());
  EFRFFT(coef.data(), static_cast<int32_t>(n), -1);

  if (!platform::sys::try_resize(series, static_cast<std::size_t>(n), "fd_rfcdam")) {
    reportLines({"/fd_rfcdam/ ERROR IN MEMORY ALLOCATION"});
    status = 1;
    return;
  }
  std::copy(coef.begin(), coef.begin() + n, series.begin());
  rfcdam(series.data(), n, dt, nb, snseg, factor, damage, ncyc, rngopt, ranges, status);
}

}  // namespace numerics
