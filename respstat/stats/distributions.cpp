// Response kinds, the short-term store and distribution, and the long-term
// distribution: plausibility check, Weibull fit, evaluation, combination and
// responses at probability levels or return periods.

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "numerics/libframe/libframe.h"
#include "respstat/lsfit/lsfit.h"
#include "respstat/stats/stats.h"

namespace respstat {

namespace {

// The constant is fetched once and reused as the threshold below which scales, slopes and periods
// count as zero.
float tiny() {
  static const float t = numerics::SMCONS(1);
  return t;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

std::string_view trimmedView(std::string_view s) { return s.substr(0, static_cast<std::size_t>(base::TXLEN(s))); }

void lines2(std::string_view a, std::string_view b, int32_t sev) {
  base::MSGPUT(a);
  base::MSGPUT(b);
  base::MSGUSE(sev);
}

// The maximum starts from 0, so an empty or all-negative column gives 0.
float columnMax(std::vector<float>& table, int32_t dir) {
  float m = 0.0f;
  for (int32_t k = 1; k <= kStoreSeaStates; ++k) m = std::max(m, table[ShortTermStore::at(k, dir)]);
  return m;
}

// Computes tz * exp(e), capped at 1e38. Testing e first keeps exp(-e) from vanishing in single
// precision, and an infinite or undefined e also ends at the cap. e = 2 with tz = 8 gives about
// 59.
float slamPeriod(float e, float tz) {
  if (e < 87.0f && tz <= 1.0e38f * std::exp(-e)) return tz / std::exp(-e);
  return 1.0e38f;
}

// A level not above the location: the three lines of ROUTINE, severity 5.
void levelError(std::string_view routine, int32_t i, float level, float xlimit) {
  base::MSGPUT("ERROR IN INPUT TO S/R " + std::string(routine) + ":");
  base::MSGPUT("RSPLEV( $$$ ) = $$$$$$G$$$$$$");
  base::MSGFIN(i);
  base::MSGFRE(level);
  base::MSGPUT("XLIMIT = $$$$$$G$$$$$$");
  base::MSGFRE(xlimit);
  base::MSGUSE(5);
}

float at(std::span<const float> v, int32_t k) {
  return k >= 1 && static_cast<std::size_t>(k) <= v.size() ? v[static_cast<std::size_t>(k - 1)] : 0.0f;
}

}  // namespace

// --- Response kind ------------------------------------------------------------

void RSKIND(std::string_view name, std::string_view kind, float rho, float g, float chlen, int32_t& code,
            float& factor) {
  // An unrecognised kind leaves code and factor as the caller set them, so they need sensible
  // values before the call.
  const float c = chlen / 6.5f;
  const std::string_view k = trimmedView(kind);
  const std::string_view n = trimmedView(name);
  // The component is the last digit of the name; a name without one counts as 0 and is therefore
  // treated as a force.
  auto component = [&] {
    const char last = n.empty() ? '0' : n.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
  };
  if (k == "EXCITATION-FORCE" || k == "SECTIONAL-FORCE") {
    if (component() <= 3) {
      code = 6;
      factor = 1.0f / (rho * c * chlen);
    } else {
      // Components above 3 are moments, which need one more length in the denominator than forces.
      code = 7;
      factor = 1.0f / (rho * c * chlen * chlen);
    }
  } else if (k == "RIGID-MOTION") {
    if (n == "SURGE" || n == "SWAY" || n == "HEAVE") {
      code = 1;
      factor = 1.0f;
    } else {
      code = 2;
      factor = chlen;
    }
  } else if (k == "GENERAL-RESPONSE") {
    code = 3;
    factor = chlen;
  } else if (k == "RES-VAR-DISP") {
    code = 1;
    factor = 1.0f;
  } else if (k == "RES-VAR-VELOCITY") {
    code = 4;
    factor = std::sqrt(chlen / g);
  } else if (k == "RES-VAR-ACCEL") {
    code = 5;
    factor = chlen / g;
  } else if (startsWith(k, "RES-VAR")) {
    // This prefix test must stay behind the exact RES-VAR names above, or it would catch them too
    // and give them the general code.
    code = 3;
    factor = chlen;
  } else if (k == "PANEL-PRESSURE") {
    code = 8;
    factor = 1.0f;
  } else if (k == "SEA-SURFACE-ELEV") {
    code = 9;
    factor = 1.0f;
  }
}

// --- Short-term store -----------------------------------------------------------

ShortTermStore::ShortTermStore() { clear(); }

void ShortTermStore::clear() {
  const std::size_t n = static_cast<std::size_t>(kStoreSeaStates) * kStoreDirections;
  // Inside the list, &v still means the member, since the loop variable of the same name comes
  // into scope only in the body. assign both sizes and zeroes each array.
  for (std::vector<float>* v : {&r, &t, &v, &rp, &tp, &vp}) v->assign(n, 0.0f);
}

// INIRSP and STDPAR read this single shared store, so it has to be filled before either gives
// useful results.
ShortTermStore& shortTermStore() {
  static ShortTermStore s;
  return s;
}

// --- Short-term distribution ------------------------------------------------------

void INIRSP(int32_t point, int32_t ispeed, int32_t idir, int32_t iswstd, int32_t n, float g, float hmax,
            float chlen, float factor, float vstar, std::span<const float> c, std::span<float> levels,
            int32_t& status) {
  // Spreads n levels evenly over the range where the short-term distribution matters. The spacing
  // uses n itself, so a shorter levels span receives the first levels of the series rather than a
  // rescaled set.
  status = 0;
  const int32_t count = std::clamp<int32_t>(n, 0, static_cast<int32_t>(levels.size()));
  ShortTermStore& s = shortTermStore();
  float m = 0.0f;
  // Point 0 is ruled by the r values and other points by v. An invalid point or direction leaves m
  // at 0, which collapses the range.
  if (point >= 0 && idir >= 1 && idir <= kStoreDirections) {
    m = columnMax(point == 0 ? s.r : s.v, idir);
    // With speed reduction the second set of values may be the larger, so the range must cover
    // both.
    if (ispeed == 1) m = std::max(m, columnMax(point == 0 ? s.rp : s.vp, idir));
  }
  if (iswstd == 1) {
    // The highest level is 2 * factor times the scale that STDPAR gives for hs = hmax. At factor
    // 1, CDFSTD returns exp(-4), about 0.018, for that worst sea state.
    const float rmax = 2.0f * factor * hmax * m / chlen / 2.828427f;
    for (int32_t i = 1; i <= count; ++i) levels[static_cast<std::size_t>(i - 1)] = static_cast<float>(i) * rmax / static_cast<float>(n);
  } else if (iswstd == 2) {
    const float ck = at(c, point);
    const float u = hmax * m / chlen / 2.828427f;
    const float pstar = 2.0f * ck * vstar * vstar * chlen * g;
    // This is 3 * factor times the matching pscale, so at factor 1 the top level has a probability
    // of exp(-3), about 0.05. pstar is added because CDFSTD returns 1 up to that threshold.
    const float w = 6.0f * factor * ck * u * u * chlen * g;
    for (int32_t i = 1; i <= count; ++i)
      levels[static_cast<std::size_t>(i - 1)] = static_cast<float>(i) * w / static_cast<float>(n) + pstar;
  } else {
    status = -1;
    base::MSGPUT("UNKNOWN SHORT TERM DISTRIBUTION AS");
    base::MSGPUT("INPUT TO S/R INIRSP, ISWSTD= $$$");
    base::MSGFIN(iswstd);
    base::MSGUSE(2);
    std::fill(levels.begin(), levels.begin() + count, 0.0f);
  }
}

// Fills the parameters that CDFSTD expects and returns the period belonging to them, or 0 when it
// is too small to use. Model 1 stores scale and period; model 2 stores pressure scale, threshold
// pressure and period between slams.
float STDPAR(int32_t point, int32_t ispeed, int32_t idir, int32_t isea, int32_t iswstd, float g, float vstar,
             float hs, float chlen, std::span<const float> c, std::span<const float> d, float parstd[3]) {
  ShortTermStore& s = shortTermStore();
  // Outside the store all values read as 0. Model 1 then returns 0, but in model 2 the exponent
  // stops being finite and, without speed reduction, the period is the 1e38 cap.
  const bool inside = idir >= 1 && idir <= kStoreDirections && isea >= 1 && isea <= kStoreSeaStates;
  const float r = inside ? s.R(isea, idir) : 0.0f, t = inside ? s.T(isea, idir) : 0.0f;
  const float v = inside ? s.V(isea, idir) : 0.0f;
  // Stored periods are dimensionless; this factor turns them into time. chlen = 98.1 and g = 9.81
  // give 3.16, so a stored 2 becomes 6.3.
  const float root = std::sqrt(chlen / g);
  float period = 0.0f;
  if (iswstd == 1) {
    parstd[0] = r * hs / chlen / 2.828427f;
    parstd[1] = root * t;
    period = parstd[1];
  } else if (iswstd == 2) {
    const float ck = at(c, point), dk = at(d, point);
    const float a = r * hs / chlen / 2.828427f, b = v * hs / chlen / 2.828427f;
    const float tz = root * t;
    const float pscale = 2.0f * chlen * g * b * b * ck;
    const float pstar = 2.0f * chlen * g * vstar * vstar * ck;
    // exp(-e) is the chance per cycle that both the motion limit dk and the velocity limit vstar
    // are exceeded; the exponents add because the two chances are multiplied.
    const float e = (dk / a) * (dk / a) + (vstar / b) * (vstar / b);
    parstd[0] = pscale;
    parstd[1] = pstar;
    parstd[2] = slamPeriod(e, tz);
    period = parstd[2];
    if (!(period > tiny())) return 0.0f;
    if (ispeed == 1) {
      const float rp = inside ? s.Rp(isea, idir) : 0.0f, tp = inside ? s.Tp(isea, idir) : 0.0f;
      const float vp = inside ? s.Vp(isea, idir) : 0.0f;
      const float a1 = rp * hs / chlen / 2.828427f, b1 = vp * hs / chlen / 2.828427f, tz1 = root * tp;
      float res[3] = {0, 0, 0}, t2 = 0;
      // REDSPD supplies replacement motion and velocity scales and a period, from which the
      // exponent and pressure scale are formed again. pstar stays the same because it depends on
      // vstar alone.
      REDSPD(idir, isea, 2, chlen, hs, a, b, a1, b1, tz, tz1, res, t2);
      const float a2 = res[0], b2 = res[1];
      const float e2 = (dk / a2) * (dk / a2) + (vstar / b2) * (vstar / b2);
      parstd[0] = 2.0f * g * chlen * ck * b2 * b2;
      parstd[1] = pstar;
      parstd[2] = slamPeriod(e2, t2);
      period = parstd[2];
    }
    return period;
  } else {
    base::MSGPUT("UNKNOWN DISTRIBUTION IN S/R STDPAR");
    base::MSGPUT("ISWSTD = $$$");
    base::MSGFIN(iswstd);
    base::MSGUSE(2);
    parstd[0] = parstd[1] = parstd[2] = 0.0f;
    return 0.0f;
  }
  return period > tiny() ? period : 0.0f;
}

// Returns the probability of exceeding x. Negative results from -1 to -5 are error codes, so
// callers must check the sign before using the value. For model 1, x = 3 and scale 2 give
// exp(-2.25), about 0.105.
float CDFSTD(float x, const float parstd[3], int32_t iswstd) {
  const float eps = tiny();
  auto error = [](const char* line, float v, float result) {
    base::MSGPUT(line);
    base::MSGFRE(v);
    base::MSGUSE(2);
    return result;
  };
  if (x < 0.0f) return error("ERROR INPUT TO S/R CDFSTD, X = $$$$$$$G$$$", x, -1.0f);
  // This comes before the parameter checks, so a zero level yields 1 even when the scale is
  // unusable.
  if (x < eps) return 1.0f;
  float e = 0.0f;
  if (iswstd == 1) {
    if (parstd[0] <= eps) return error("ERROR INPUT TO S/R CDFSTD, PARSTD(1) = $$$$$$$G$$$", parstd[0], -2.0f);
    e = (x / parstd[0]) * (x / parstd[0]);
  } else if (iswstd == 2) {
    if (parstd[0] <= eps) return error("ERROR INPUT TO S/R CDFSTD, PSCALE = $$$$$$$G$$$", parstd[0], -3.0f);
    if (parstd[1] < 0.0f) return error("ERROR INPUT TO S/R CDFSTD, PSTAR = $$$$$$$G$$$", parstd[1], -4.0f);
    if (x <= parstd[1]) return 1.0f;
    e = (x - parstd[1]) / parstd[0];
  } else {
    base::MSGPUT("UNKNOWN DISTRIBUTION IN S/R CDFSTD");
    base::MSGPUT("ISWSTD = $$$");
    base::MSGFIN(iswstd);
    base::MSGUSE(2);
    return -5.0f;
  }
  // Beyond this exponent the result is set to exactly 0, before exp could reach the denormal range
  // of a float.
  if (e > 85.0f) return 0.0f;
  if (e <= eps) return 1.0f;
  return std::exp(-e);
}

// --- Long-term distribution -------------------------------------------------------

void CHCKPR(std::span<const float> levels, std::span<const double> q, int32_t n, float xlimit, int32_t iswltd,
            float lower, float upper, float& factor, int32_t& redo, int32_t& status) {
  // Tests whether the probability at the highest level lies within lower and upper. If not, factor
  // is rescaled and redo = 1 asks the caller to repeat the calculation with new levels.
  redo = 0;
  status = 0;
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min(levels.size(), q.size())));
  if (n < 1) return;
  const float top = static_cast<float>(q[static_cast<std::size_t>(n - 1)]);
  if (lower <= top && top <= upper) return;
  if (iswltd != 1 && iswltd != 2) {
    base::MSGPUT("ERROR IN INPUT TO S/R CHCKPR: ISWLTD = $$$");
    base::MSGFIN(iswltd);
    base::MSGUSE(5);
    status = -2;
    return;
  }
  std::vector<float> x, y;
  for (int32_t i = 1; i <= n; ++i) {
    const float level = levels[static_cast<std::size_t>(i - 1)];
    if (level <= xlimit) {
      levelError("CHCKPR", i, level, xlimit);
      continue;
    }
    const double qd = q[static_cast<std::size_t>(i - 1)];
    const float qs = static_cast<float>(qd);
    // The test uses the single-precision value, because a double such as 1 - 1e-12 passes as below
    // 1 but rounds to 1. Such points carry no usable information in the transformed plane.
    if (qs > 0.0f && qs < 1.0f) {
      // A Weibull distribution is a straight line when ln(-ln q) is plotted against ln(level -
      // xlimit), which makes the linear interpolation below suitable.
      x.push_back(std::log(level - xlimit));
      y.push_back(std::log(static_cast<float>(-std::log(qd))));
    }
  }
  if (x.empty()) {
    lines2("ERROR IN INPUT TO S/R CHCKPR, NO LEGAL PAIRS", "OF RESPONSE AND PROBABILITY FOUND IN INPUT", 5);
    factor = 1.0f;
    status = -1;
    return;
  }
  // The target is the middle of the permitted band, which leaves a margin on both sides for the
  // next pass.
  const float y0 = std::log(-std::log((lower + upper) * 0.5f));
  float d = 0.0f;
  // When the target lies outside the computed points, the range moves by a fixed step, half the
  // first distance or one and a half times the last, instead of extrapolating the line.
  if (y0 <= y.front()) {
    d = 0.5f * std::exp(x.front());
  } else if (y0 >= y.back()) {
    d = 1.5f * std::exp(x.back());
  } else {
    std::size_t j = 1;
    while (j < y.size() && !(y[j] > y0)) ++j;
    if (j >= y.size()) j = y.size() - 1;
    d = std::exp(x[j - 1] + (x[j] - x[j - 1]) * (y0 - y[j - 1]) / (y[j] - y[j - 1]));
  }
  // With xlimit = 0, a top level of 10 and d = 15, a factor of 1 becomes 1.5.
  factor = d * factor / levels[static_cast<std::size_t>(n - 1)];
  redo = 1;
}

// Fits a Weibull line to level and probability pairs by weighted least squares. Points at or below
// xlimit, or with no positive probability, are reported and left out, since their logarithms do
// not exist.
void FITLTD(std::span<const float> levels, std::span<const double> q, int32_t n, float xlimit, int32_t iswltd,
            float par[4]) {
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min(levels.size(), q.size())));
  // Sum of the squares 1 to n, so the weights add up to 1 when no point is skipped. For n = 3 they
  // are 1/14, 4/14 and 9/14, which lets the high levels dominate the fit.
  const double sumsq = static_cast<double>(n) * (n + 1) * (2.0 * n + 1) / 6.0;
  std::vector<float> x, y, w;
  for (int32_t i = 1; i <= n; ++i) {
    const float level = levels[static_cast<std::size_t>(i - 1)];
    const double qd = q[static_cast<std::size_t>(i - 1)];
    if (level <= xlimit) {
      levelError("FITLTD", i, level, xlimit);
      continue;
    }
    if (qd <= 0.0) {
      base::MSGPUT("ERROR IN INPUT TO S/R FITLTD:");
      base::MSGPUT("QLONG( $$$ ) = $$$$$$G$$$$$$");
      base::MSGFIN(i);
      base::MSGFRE(static_cast<float>(qd));
      base::MSGUSE(5);
      continue;
    }
    x.push_back(std::log(level - xlimit));
    y.push_back(std::log(static_cast<float>(-std::log(qd))));
    w.push_back(static_cast<float>(static_cast<double>(i) * i / sumsq));
  }
  const bool model2 = iswltd == 2;
  // The placeholder sets only the first three values; par[3] keeps whatever the caller had there.
  auto dummy = [&] {
    par[0] = 1.0f;
    par[1] = 1.0f;
    par[2] = 0.0f;
  };
  if (x.size() < 3) {
    base::MSGPUT("WARNING FROM S/R FITLTD: INSUFFICIENT DATA");
    base::MSGPUT("POINTS TO FIT DISTRIBUTION, NRSPXX = $$$");
    base::MSGFIN(static_cast<int32_t>(x.size()));
    base::MSGPUT("DUMMY DISTRIBUTION PARAMETERS RETURN");
    base::MSGUSE(2);
    return dummy();
  }
  float slope = 0, intercept = 0, sd = 0;
  int32_t st = 0;
  LSFIT(x, y, w, 1, static_cast<int32_t>(x.size()), slope, intercept, sd, st);
  if (st == 1 || slope == 0.0f) {
    // Without a line the scale exp(-intercept/slope) does not exist.
    lines2("ERROR IN S/R FITLTD: LEAST SQUARES FIT OF", "WEIBULL DISTRIBUTION HAS FAILED", 5);
    return dummy();
  }
  // From q = exp(-(x/a)^b) follows ln(-ln q) = b ln x - b ln a, so the intercept is -b ln a. Slope
  // 2 and intercept -4 give a = exp(2), about 7.39.
  const float a = std::exp(-intercept / slope);
  if (model2) {
    // The location sits between scale and slope in model 2, so the slope is par[2] here but par[1]
    // in model 1. CDFLTD, CMBLTD and GETRSP rely on this layout.
    par[0] = a;
    par[1] = xlimit;
    par[2] = slope;
    par[3] = sd;
  } else {
    par[0] = a;
    par[1] = slope;
    par[2] = sd;
  }
}

// Returns the long-term probability of exceeding x. Errors are reported and give 0, which cannot
// be told from a true zero by the value alone. Model 1 with scale 2, slope 1 and x = 4 gives
// exp(-2), about 0.135.
float CDFLTD(float x, const float par[4], int32_t iswdst) {
  const float eps = tiny();
  auto scaleChecks = [&](float a, float b) {
    if (a < eps) {
      base::MSGPUT("ERROR IN INPUT TO ROUTINE CDFLTD, ILLEGAL");
      base::MSGPUT("WEIBULL SCALE PARAMETER, DSTPAR(1)= $$$$$$G$$$");
      base::MSGFRE(a);
      base::MSGUSE(2);
      return false;
    }
    if (b < eps) {
      base::MSGPUT("ERROR IN INPUT TO ROUTINE CDFLTD, ILLEGAL");
      base::MSGPUT("WEIBULL SLOPE PARAMETER: $$$$$$G$$$");
      base::MSGFRE(b);
      base::MSGUSE(2);
      return false;
    }
    return true;
  };
  float z = 0.0f;
  if (iswdst == 1) {
    if (x < -eps) {
      base::MSGPUT("ERROR IN INPUT TO ROUTINE CDFLTD,");
      base::MSGPUT("ILLEGAL ARGUMENT: X= $$$$$$G$$$");
      base::MSGFRE(x);
      base::MSGUSE(2);
      return 0.0f;
    }
    if (x <= eps) return 1.0f;
    if (!scaleChecks(par[0], par[1])) return 0.0f;
    z = std::pow(x / par[0], par[1]);
  } else if (iswdst == 2) {
    if (x <= par[1]) return 1.0f;
    if (!scaleChecks(par[0], par[2])) return 0.0f;
    z = std::pow((x - par[1]) / par[0], par[2]);
  } else {
    base::MSGPUT("ERROR IN INPUT TO ROUTINE CDFLTD, ISWDST= $$$$$$");
    base::MSGFIN(iswdst);
    base::MSGUSE(2);
    return 0.0f;
  }
  if (z > 87.0f) return 0.0f;
  if (z <= eps) return 1.0f;
  return std::exp(-z);
}

// Averages the items' exceedance probabilities on a common set of levels, weighted by w / tm, and
// refits one distribution to the result. pars holds four values per item. If no item has a usable
// period, ctm is 0 and cpar is left untouched.
void CMBLTD(std::span<const float> pars, std::span<const float> tm, std::span<const float> w, int32_t nitem,
            float top, int32_t n, int32_t iswltd, float cpar[4], float& ctm) {
  const float eps = tiny();
  nitem = std::clamp<int32_t>(nitem, 0, static_cast<int32_t>(std::min({pars.size() / 4, tm.size(), w.size()})));
  n = std::max<int32_t>(n, 0);
  std::vector<double> p(static_cast<std::size_t>(n), 0.0);
  float x0 = 0.0f;
  if (iswltd == 2 && nitem > 0) {
    // The smallest location is taken so that the combined curve covers every item; an item with a
    // higher location simply contributes probability 1 up to it.
    x0 = pars[1];
    for (int32_t i = 1; i < nitem; ++i) x0 = std::min(x0, pars[static_cast<std::size_t>(4 * i + 1)]);
  }
  const float step = n > 0 ? (top - x0) / static_cast<float>(n) : 0.0f;
  std::vector<float> levels(static_cast<std::size_t>(n));
  // Counting from j = 1 keeps the first level above x0 when top exceeds x0, as FITLTD requires. x0
  // = 2, top = 12 and n = 5 give 4, 6, 8, 10 and 12.
  for (int32_t j = 1; j <= n; ++j) levels[static_cast<std::size_t>(j - 1)] = static_cast<float>(j) * step + x0;
  double s = 0.0;
  for (int32_t i = 0; i < nitem; ++i) {
    const float ti = tm[static_cast<std::size_t>(i)];
    if (!(ti > eps)) continue;
    const float wi = w[static_cast<std::size_t>(i)];
    const float* pi = &pars[static_cast<std::size_t>(4 * i)];
    for (int32_t j = 0; j < n; ++j)
      p[static_cast<std::size_t>(j)] += static_cast<double>(wi * CDFLTD(levels[static_cast<std::size_t>(j)], pi, iswltd) / ti);
    s += static_cast<double>(wi / ti);
  }
  if (s < eps) {
    ctm = 0.0f;
    return;
  }
  for (double& v : p) v /= s;
  ctm = static_cast<float>(1.0 / s);
  FITLTD(levels, p, n, x0, iswltd, cpar);
}

// Inverts the long-term distributions for up to ten list entries per item. Each item owns ten
// places in result whatever np is, and places beyond np are not written. An unknown model stops
// the loop, with earlier items already stored.
void GETRSP(std::span<const float> pars, std::span<const float> tm, int32_t nitem, std::span<const float> list,
            int32_t np, int32_t iswxr, std::span<const int32_t> iswltd, float g, std::span<float> result) {
  const float eps = tiny();
  if (iswxr != 1 && iswxr != 2) {
    base::MSGPUT("ERROR INPUT TO ROUTINE GETRSP ISWXR= $$$");
    base::MSGFIN(iswxr);
    base::MSGUSE(2);
    return;
  }
  np = std::clamp<int32_t>(np, 0, std::min<int32_t>(10, static_cast<int32_t>(list.size())));
  nitem = std::clamp<int32_t>(nitem, 0, static_cast<int32_t>(std::min({pars.size() / 4, tm.size(), iswltd.size(),
                                                                        result.size() / 10})));
  for (int32_t i = 0; i < nitem; ++i) {
    const int32_t model = iswltd[static_cast<std::size_t>(i)];
    if (model != 1 && model != 2) {
      base::MSGPUT("Error input to routine GETRSP ISWLTD= $$$");
      base::MSGFIN(model);
      base::MSGUSE(2);
      return;
    }
    const float* p = &pars[static_cast<std::size_t>(4 * i)];
    const float ti = tm[static_cast<std::size_t>(i)];
    for (int32_t k = 0; k < np; ++k) {
      float l = list[static_cast<std::size_t>(k)];
      // For return periods in years, the probability is one cycle out of all cycles in that time,
      // with a year of 365 days in seconds. A 10 s period and 20 years give ln(1.59e-8), about
      // -17.96. In the other mode the list already holds natural logarithms of probabilities.
      if (iswxr == 2) l = ti > eps ? std::log(ti / list[static_cast<std::size_t>(k)] / 31536000.0f) : 0.0f;
      float r = 0.0f;
      // A logarithm of 0 or more means a probability of at least 1, for which the response is left
      // at 0.
      if (l < 0.0f) {
        const float b = model == 1 ? p[1] : p[2];
        // Solves exp(-z) = probability for x, the inverse of CDFLTD, adds the location for model 2
        // and scales by g. A slope too small to divide by leaves 0.
        if (b > eps) r = model == 1 ? p[0] * g * std::pow(-l, 1.0f / b) : (p[0] * std::pow(-l, 1.0f / b) + p[1]) * g;
      }
      result[static_cast<std::size_t>(i * 10 + k)] = r;
    }
  }
}

}  // namespace respstat
