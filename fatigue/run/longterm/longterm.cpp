// Weibull fit of the long-term stress distribution and the long-term response.

#include "fatigue/run/longterm/longterm.h"

#include <algorithm>
#include <cmath>

#include "fatigue/run/env/env.h"
#include "fatigue/run/work/work.h"
#include "base/msg/message.h"
#include "numerics/libframe/libframe.h"
#include "respstat/lsfit/lsfit.h"

namespace run {

namespace {

// One slot shared by the whole program: a routine set through setLineFit stays in force for later
// FITLTD calls until it is replaced.
LineFitRoutine& lineFitSlot() {
  static LineFitRoutine fit = &respstat::LSFIT;
  return fit;
}

// 3.1536e7 seconds per year divided by 2 pi. Multiplied by sqrt(m2/m0), an angular rate, it gives
// zero-crossing cycles per year.
constexpr float kSecondsPerYearOver2Pi = 5019110.0f;

void inputError(std::string_view routine, std::string_view line2, int32_t i, float v2, bool hasLimit, float limit) {
  base::MSGPUT(std::string("ERROR IN INPUT TO S/R ") + std::string(routine) + ":");
  base::MSGPUT(line2);
  base::MSGFIN(i);
  base::MSGFRE(v2);
  if (hasLimit) {
    base::MSGPUT("XLIMIT = $$$$$$G$$$$$$");
    base::MSGFRE(limit);
  }
  base::MSGUSE(5);
}

// Read with the layout of iswltd 1, these are scale 1, shape 1 and rms 0, so KDWBLF can go on
// after a fit that was not possible.
void dummyParameters(float result[4]) {
  result[0] = 1.0f;
  result[1] = 1.0f;
  result[2] = 0.0f;
  result[3] = 0.0f;
}

}  // namespace

// A null pointer restores the default routine, so the slot never holds null and FITLTD can call it
// unchecked.
void setLineFit(LineFitRoutine fit) { lineFitSlot() = fit ? fit : &respstat::LSFIT; }
LineFitRoutine lineFit() { return lineFitSlot(); }

// Fits Q = exp(-((s - s0)/a)^b) as a straight line: ln(-ln Q) = b ln(s - s0) - b ln a. The slope
// is b, and the intercept c gives a = exp(-c/b).
void FITLTD(const float* s, const double* q, int32_t n, float s0, int32_t iswltd, float result[4]) {
  if (iswltd != 1 && iswltd != 2) {
    base::MSGPUT("ERROR IN INPUT TO S/R FITLTD:");
    base::MSGPUT("ISWLTD = $$$");
    base::MSGFIN(iswltd);
    base::MSGUSE(5);
    std::fill(result, result + 4, 0.0f);
    return;
  }
  // Sum of the squares 1 to n, which scales the weights: n = 10 gives 385, so point 10 weighs
  // 100/385 and point 1 only 1/385.
  const int64_t sumsq = static_cast<int64_t>(n) * (n + 1) * (2 * n + 1) / 6;
  const float w0 = sumsq > 0 ? 1.0f / static_cast<float>(sumsq) : 0.0f;
  std::vector<float> x, y, w;
  for (int32_t i = 1; i <= n; ++i) {
    const float d = s[i - 1] - s0;
    // The logarithm needs a level above s0. A point that fails is reported and dropped, and the
    // others keep the weight of their original number i.
    if (d <= 0.0f) {
      inputError("FITLTD", "RSPLEV( $$$ ) = $$$$$$G$$$$$$", i, s[i - 1], true, s0);
      continue;
    }
    if (q[i - 1] <= 0.0) {
      inputError("FITLTD", "QLONG( $$$ ) = $$$$$$G$$$$$$", i, static_cast<float>(q[i - 1]), false, 0.0f);
      continue;
    }
    x.push_back(std::log(d));
    y.push_back(std::log(static_cast<float>(-std::log(q[i - 1]))));
    w.push_back(static_cast<float>(i) * static_cast<float>(i) * w0);
  }
  const int32_t kept = static_cast<int32_t>(x.size());
  if (kept < 3) {
    base::MSGPUT("WARNING FROM S/R FITLTD: INSUFFICIENT DATA");
    base::MSGPUT("POINTS TO FIT DISTRIBUTION, NRSPXX = $$$");
    base::MSGFIN(kept);
    base::MSGPUT("DUMMY DISTRIBUTION PARAMETERS RETURN");
    base::MSGUSE(2);
    dummyParameters(result);
    return;
  }
  float slope = 0, intercept = 0, rms = 0;
  int32_t err = 0;
  lineFit()(x, y, w, 1, kept, slope, intercept, rms, err);
  if (err == 1 || slope == 0.0f) {
    // No line: the scale exp(-c/B) does not exist.
    base::MSGPUT("ERROR IN S/R FITLTD: LEAST SQUARES FIT OF");
    base::MSGPUT("WEIBULL DISTRIBUTION HAS FAILED");
    base::MSGUSE(5);
    dummyParameters(result);
    return;
  }
  const float b = slope;
  const float a = std::exp(-intercept / b);
  // The layout depends on iswltd: 1 writes three values and leaves result[3] alone, 2 puts s0
  // between scale and shape.
  if (iswltd == 1) {
    result[0] = a;
    result[1] = b;
    result[2] = rms;
  } else {
    result[0] = a;
    result[1] = s0;
    result[2] = b;
    result[3] = rms;
  }
}

void KDCHPR(const float* s, const double* q, int32_t n, float& s0, int32_t& iswltd, double qlow, double qhigh,
            float& scale, int32_t& rescaled, int32_t& nopairs) {
  s0 = 0.0f;
  iswltd = 1;
  rescaled = 0;
  nopairs = 0;
  if (n < 1) return;
  const float qn = static_cast<float>(q[n - 1]);
  // The last level already has a probability in the wanted band, so scale stays as it is and
  // rescaled stays 0.
  if (qlow <= qn && qn <= qhigh) return;
  std::vector<float> x, y;
  for (int32_t i = 1; i <= n; ++i) {
    if (s[i - 1] <= s0) {
      inputError("KDCHPR", "RSPLEV( $$$ ) = $$$$$$G$$$$$$", i, s[i - 1], true, s0);
      continue;
    }
    // Both logarithms exist only for probabilities strictly between 0 and 1; other points are left
    // out without a message.
    if (q[i - 1] > 0.0 && q[i - 1] < 1.0) {
      x.push_back(std::log(s[i - 1] - s0));
      y.push_back(std::log(static_cast<float>(-std::log(q[i - 1]))));
    }
  }
  if (x.empty()) {
    base::MSGPUT("ERROR IN INPUT TO S/R KDCHPR, NO LEGAL PAIRS");
    base::MSGPUT("OF RESPONSE AND PROBABILITY FOUND IN INPUT");
    base::MSGUSE(5);
    scale = 1.0f;
    nopairs = -1;
    return;
  }
  // Aims at the middle of the band. ln(-ln Q) grows as Q falls, so a larger target means a higher
  // level.
  const float target = std::log(static_cast<float>(-std::log((qlow + qhigh) / 2.0)));
  float star;
  // Outside the table nothing is extrapolated: the level becomes half the first or one and a half
  // times the last.
  if (target <= y.front()) {
    star = 0.5f * std::exp(x.front());
  } else if (target >= y.back()) {
    star = 1.5f * std::exp(x.back());
  } else {
    std::size_t j = 1;
    while (j < y.size() && !(y[j] > target)) ++j;
    // Probabilities that do not fall with the level give no bracketing pair:
    // the levels stay as they are.
    if (j >= y.size()) return;
    // Here y[j-1] <= target < y[j], so the divisor is positive. Levels 10 and 20 with y 0.5 and
    // 1.5 and target 1 give sqrt(200), about 14.1.
    star = std::exp(x[j - 1] + (x[j] - x[j - 1]) * (target - y[j - 1]) / (y[j] - y[j - 1]));
  }
  // scale is input and output, corrected by the ratio of wanted to last level: 50 wanted against
  // 100 turns scale 2 into 1.
  scale = star * scale / s[n - 1];
  rescaled = -1;
}

void KDWBLF(int32_t point, float t, float& a, float& b, float& largest, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  static const float eps = numerics::SMCONS(4);
  status = 0;
  a = b = largest = 0.0f;
  // The reference sea state is read from the row after those of the ndirp directions; its largest
  // amplitude sets the levels for all sea states.
  const int32_t ref = w.SmxIndex(e.ndirp + 1, point);
  const RunSeaState& rs = e.seaState(ref);
  const float m0r = w.MomM0(ref, point), m2r = w.MomM2(ref, point);
  if (rs.probability <= 0.0f || m0r <= eps) return;
  const float nr = rs.probability * kSecondsPerYearOver2Pi * t * std::sqrt(m2r / m0r);
  // One cycle or fewer has no largest amplitude: no distribution to fit.
  if (!(nr > 1.0f)) return;
  // At this amplitude the reference state has nr * exp(-ln nr) = 1 expected exceedance. With m0r =
  // 4 and nr = 1e6 it is about 10.5.
  const float l = std::sqrt(2.0f * m0r * std::log(nr));
  float lev[10], ex[10] = {};
  for (int k = 0; k < 10; ++k) lev[k] = static_cast<float>(k + 1) * l / 10.0f;
  float total = 0.0f;
  for (int32_t i = 1; i <= e.nsea; ++i) {
    const RunSeaState& ss = e.seaState(i);
    const float m0 = w.MomM0(i, point);
    // The negated comparisons also skip a moment or probability that is NaN, which would otherwise
    // spoil total and every sum.
    if (!(e.directionProbability(ss.direction) >= eps) || !(m0 > eps)) continue;
    const float ni = std::sqrt(w.MomM2(i, point) / m0) * (ss.probability * kSecondsPerYearOver2Pi * t);
    total += ni;
    const float sig = std::sqrt(m0);
    for (int k = 0; k < 10; ++k) {
      const float r = lev[k] / sig;
      const float c = ni * std::exp(-0.5f * r * r);
      // The levels rise, so the higher ones would add zero as well.
      if (c == 0.0f) break;
      ex[k] += c;
    }
  }
  if (!(total > 0.0f)) return;
  double q[10];
  float ranges[10];
  for (int k = 0; k < 10; ++k) {
    q[k] = static_cast<double>(ex[k] / total);
    // The levels are amplitudes, but the distribution is fitted to stress ranges, twice as large;
    // largest below is therefore a range too.
    ranges[k] = 2.0f * lev[k];
  }
  float res[4] = {};
  FITLTD(ranges, q, 10, 0.0f, 1, res);
  a = res[0];
  b = res[1];
  largest = ranges[9];
}

}  // namespace run
