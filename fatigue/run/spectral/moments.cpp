// Response spectra and spectral moments per direction and per sea state.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/spectral/spectral.h"
#include "fatigue/run/spectral/spectral_internal.h"
#include "fatigue/run/work/work.h"
#include "fatigue/stress/tensor/tensor.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "numerics/libframe/libframe.h"
#include "numerics/spectra/spectra.h"

namespace run {

namespace {
// Null means the thread has installed no state of its own and uses the shared default in
// spectralState. Being per thread, an installed state does not change what other threads see.
thread_local SpectralState* stateInUse = nullptr;
}  // namespace

// The default state is one object for the whole process, so threads that run spectral work at the
// same time each need a SpectralStateInUse of their own. Caches, flags and work vectors all live
// in the state returned here.
SpectralState& spectralState() {
  static SpectralState s;
  return stateInUse != nullptr ? *stateInUse : s;
}

// The previous pointer is kept so that scopes can nest: the destructor puts the outer state back.
// The object must end on the thread that made it, in reverse order of construction, and the state
// must outlive it.
SpectralStateInUse::SpectralStateInUse(SpectralState& s) : outer_(stateInUse) { stateInUse = &s; }
SpectralStateInUse::~SpectralStateInUse() { stateInUse = outer_; }

bool negativeMomentWarningGiven() { return spectralState().negativeWarningGiven; }

namespace {

// Whether N rounds to 0 (lround(N) == 0: |N| < 1/2): the spectrum has no
// gamma form. Without a library call.
bool noGammaForm(double n) { return std::fabs(n) < 0.5; }

std::string formatReal(float v, std::string_view fmt, int32_t width) {
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  base::TXREAL(v, "Right", fmt, 0, t, width, n);
  return t;
}

// The warning that quadratic interpolation gave negative moments, with the
// transfer function of the current direction.
void negativeMomentWarning(int32_t nfrq) {
  // RespFrq must still hold the transfer function of the direction being worked on; KDRSPS fills
  // it before any moment is calculated.
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  base::MSGPUT(" ");
  base::MSGPUT("WARNING!! Negative spectral moments");
  for (const char* f : {"encountered when using quadratic", "interpolation of wave spectrum.",
                        "Spectral moments recalculated with", "linear interpolation. Check for",
                        "large abrupt changes in spectrum."})
    base::MSGATX(1, f);
  base::MSGPUT("Current wave spectrum (unit wave loads):");
  base::MSGUSE(1);
  base::MSGPUT("Frequency    Principal stress");
  base::MSGPUT("----------   ----------------");
  for (int32_t i = 1; i <= nfrq; ++i) {
    std::string line = std::to_string(i);
    // The number and its blanks take four columns up to 999, so the values stay aligned: "7" gets
    // three blanks, "42" two and "120" one.
    line += i < 10 ? "   " : i < 100 ? "  " : " ";
    line += formatReal(e.omega[i - 1], "(F9.4)", 9);
    line += "   ";
    line += formatReal(w.RespFrq(i), "(1PE10.4)", 10);
    base::MSGPUT(line);
    base::MSGUSE(0);
  }
}

// Unlike orderTooHigh this returns, so the caller must stop by itself: KDINTP and KDRSPS set
// status 1, KDSPCL returns 0.
void tooManyFrequencies(int32_t n, int32_t capacity, std::string_view routine) {
  base::MSGPUT(" TO MANY FREQUENCIES $$$");
  base::MSGFIN(n);
  base::MSGPUT(" WHILE ARRAY LIMITATION IS $$$");
  base::MSGFIN(capacity);
  base::MSGPUT(std::string(" REMEDY : CHANGE MXOMG IN ") + std::string(routine));
  base::MSGUSE(2);
}

[[noreturn]] void orderTooHigh(int32_t order, std::string_view routine) {
  base::MSGPUT(" TO HIGH ORDER OF INTERPOLATION $$");
  base::MSGFIN(order);
  base::MSGPUT(" WHILE   ARRAY   LIMITATION  IS $$");
  base::MSGFIN(kMaxInterpolationOrder);
  base::MSGPUT(std::string(" REMEDY : CHANGE MXPOL IN ") + std::string(routine));
  base::MSGSYS(routine);
}

// Lagrange weights of the parabola through three points, expanded into
// a0 + a1 w + a2 w^2 and added to row (scaled by `half` for the mean).
[[gnu::always_inline]] inline void addParabola(const double x[3], const double y[3], double div, double* row) {
  // Each point adds its value times its Lagrange polynomial. For x = 0, 1, 2 and y = 0, 1, 4 with
  // div 1 the weights are 0, -1 and 2, which sum to the row 0, 0, 1, that is w^2.
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    const double den = div * (x[i] - x[j]) * (x[i] - x[k]);
    // Two equal frequencies make the denominator zero; the point's term is then left out instead
    // of putting an infinity in the row.
    if (den == 0.0) continue;
    const double wgt = y[i] / den;
    row[2] += wgt;
    row[1] -= wgt * (x[j] + x[k]);
    row[0] += wgt * x[j] * x[k];
  }
}

// w^p of the tail of the coefficient table: the same frequencies and
// exponents for every direction of a point and every point of a run, so
// the last few are kept (per thread, with the spectral state).
double tailPower(double w, double p) {
  SpectralState& st = spectralState();
  // The match is exact on both numbers, so a stored value is the same one pow would give again.
  for (const SpectralState::TailPower& t : st.tailPowers)
    if (t.w == w && t.p == p) return t.value;
  const double v = std::pow(w, p);
  // The oldest entry goes first, however recently it was used. A quadratic table takes two entries
  // and a linear fallback a third.
  if (st.tailPowers.size() >= 8) st.tailPowers.erase(st.tailPowers.begin());
  st.tailPowers.push_back({w, p, v});
  return v;
}

}  // namespace

// Rows 1 to n take the polynomial of each frequency interval, in powers of w, and row n + 1 the
// tail above the last frequency, in powers of w^-nexp. The caller must zero the rows first,
// because the quadratic branch adds to them and the linear one skips empty intervals. omega and y
// need n + 1 elements, since element 0 is overwritten.
void KDINTP(double nexp, int32_t order, int32_t n, double* omega, double* y, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  status = 0;
  if (order <= 0) {
    base::MSGPUT(" ORDER OF INTERPOLATION $$");
    base::MSGFIN(order);
    base::MSGPUT(" <= 0 has no meaning ");
    base::MSGSYS("KDINTP");
  }
  if (order > kMaxInterpolationOrder) orderTooHigh(order, "KDINTP");
  if (order == 3) {
    base::MSGPUT(" QUBIC SPLINES IS NOT INCLUDED");
    base::MSGSYS("KDINTP");
  }
  if (!w.InterpCoef.allocated() || n + 1 > w.InterpCoef.hi(1)) {
    tooManyFrequencies(n, w.InterpCoef.allocated() ? w.InterpCoef.hi(1) - 1 : 0, "KDINTP");
    status = 1;
    return;
  }
  // The origin becomes a point of the curve, so the squared response starts from zero at zero
  // frequency and the first interval has a left end.
  omega[0] = 0.0;
  y[0] = 0.0;
  auto row = [&w](int32_t k) { return w.InterpCoef.ptr(0, k); };
  if (order == 1) {
    double* r = row(1);
    r[0] = 0.0;
    r[1] = omega[1] != 0.0 ? y[1] / omega[1] : 0.0;
    for (int32_t k = 2; k <= n; ++k) {
      const double den = omega[k - 1] - omega[k];
      r = row(k);
      // An interval of no width keeps its zero row. Both its ends have the same cumulative
      // integral, so it adds nothing to the moment after the subtraction below.
      if (den == 0.0) continue;
      // The straight line through the interval's two ends: for frequencies 1 and 2 with values 3
      // and 5, den is -1, the slope 2 and the intercept 1.
      r[1] = (y[k - 1] - y[k]) / den;
      r[0] = (omega[k - 1] * y[k] - omega[k] * y[k - 1]) / den;
    }
    r = row(n + 1);
    r[0] = 0.0;
    // The tail is y[n] (w / omega[n])^-nexp, which joins the last point. With nexp 4, omega[n] 2
    // and y[n] 3 the coefficient is 48, and at w = 4 the tail has fallen to 0.1875.
    r[1] = tailPower(omega[n], nexp) * y[n];
  } else {
    {
      const double x[3] = {omega[0], omega[1], omega[2]}, v[3] = {y[0], y[1], y[2]};
      addParabola(x, v, 1.0, row(1));
    }
    for (int32_t k = 2; k <= n - 1; ++k) {
      const double x1[3] = {omega[k - 2], omega[k - 1], omega[k]}, v1[3] = {y[k - 2], y[k - 1], y[k]};
      const double x2[3] = {omega[k - 1], omega[k], omega[k + 1]}, v2[3] = {y[k - 1], y[k], y[k + 1]};
      // An inner interval takes the mean of the parabolas through the point before and the point
      // after it. Both pass through the interval's own ends, so the mean does too and the curve
      // stays continuous. The first and last intervals have one parabola each.
      addParabola(x1, v1, 2.0, row(k));
      addParabola(x2, v2, 2.0, row(k));
    }
    {
      const double x[3] = {omega[n - 2], omega[n - 1], omega[n]}, v[3] = {y[n - 2], y[n - 1], y[n]};
      addParabola(x, v, 1.0, row(n));
    }
    // With x = w^-nexp the tail is a parabola through x = 0 and the last two points, so it dies
    // out at high frequency. For nexp 1, frequencies 1 and 2 and values 4 and 3, it is 8x - 4x^2:
    // 4 at x = 1 and 3 at x = 0.5.
    const double xn = tailPower(omega[n], -nexp), xm = tailPower(omega[n - 1], -nexp);
    double* r = row(n + 1);
    r[0] = 0.0;
    const double dn = xn * (xn - xm), dm = xm * (xm - xn);
    const double wn = dn != 0.0 ? y[n] / dn : 0.0, wm = dm != 0.0 ? y[n - 1] / dm : 0.0;
    r[1] = -(wn * xm + wm * xn);
    r[2] = wn + wm;
  }
  // Summation by parts: interval row k minus row k + 1.
  for (int32_t k = 1; k <= n - 1; ++k) {
    // Rows must be taken in rising order, so that row k + 1 is still whole when it is subtracted.
    // Each difference then multiplies the integral from zero to frequency k. Row n stays whole
    // because the tail is integrated separately.
    double* a = row(k);
    const double* b = row(k + 1);
    for (int i = 0; i <= kMaxInterpolationOrder; ++i) a[i] -= b[i];
  }
}

const SpectrumConstants& spectrumConstants(int32_t s) {
  SpectralState& st = spectralState();
  const RunSpectrum& sp = runEnvironment().spectrum(s);
  // Growing the vector moves its elements, which ends references returned earlier; KDRSPS
  // therefore sizes it before it keeps pointers.
  if (st.constants.size() < static_cast<std::size_t>(s)) st.constants.resize(static_cast<std::size_t>(s));
  SpectrumConstants& c = st.constants[s - 1];
  // The entry is recalculated as soon as one parameter of the spectrum differs, so a changed
  // environment needs no explicit reset.
  if (c.valid && c.a == sp.a && c.b == sp.b && c.l == sp.l && c.n == sp.n) return c;
  c.a = sp.a;
  c.b = sp.b;
  c.l = sp.l;
  c.n = sp.n;
  for (int32_t k = 0; k <= kMaxInterpolationOrder; ++k) {
    // Substituting t = B w^-N in the integral turns w^k into B^(k/N) t^(-k/N), and the tail's
    // w^(-kN) into B^-k t^k. These are the constant parts of the two.
    c.bk[k] = std::pow(sp.b, k / sp.n);
    c.binv[k] = std::pow(sp.b, -k);
  }
  // The factor left outside the gamma functions for moment j. With L = 5 and N = 4, j = 0 gives
  // the exponent -1 and the factor A / (4B).
  for (int32_t j = 0; j <= kMaxMomentOrder; ++j) c.scale[j] = sp.a / sp.n * std::pow(sp.b, (1.0 - sp.l + j) / sp.n);
  c.valid = true;
  return c;
}

namespace {

// The sums of gammaMoments for a fixed interpolation order and number of
// moment orders, so that the inner loops unroll.
template <int Order, int Count>
[[gnu::always_inline]] inline void gammaSums(const RunSpectrum& sp, const SpectrumConstants& c, const double* table, int32_t n,
               const int32_t* orders, double* out) {
  constexpr int32_t row = kMaxInterpolationOrder + 1;
  double sum[Count];
  const double* tail = table + static_cast<std::size_t>(n) * row;
  for (int q = 0; q < Count; ++q) {
    const int32_t j = orders[q];
    double t = 0.0;
    // The tail integral is the complete function less its part up to the last frequency. Its
    // powers are whole multiples of N, hence tables by both j and k rather than the shared columns
    // used below.
    for (int k = 0; k <= Order; ++k) t += tail[k] * c.binv[k] * (sp.complete[j][k] - sp.last[j][k]);
    sum[q] = t;
  }
  // One pass over the frequencies for every requested order; each order
  // keeps its own running sum in frequency order.
  const double* g = sp.perFrequency.data();
  const double* r = table;
  for (int32_t i = 1; i <= n; ++i, r += row, g += kGammaColumns) {
    double rb[Order + 1];
    for (int k = 0; k <= Order; ++k) rb[k] = r[k] * c.bk[k];
    for (int q = 0; q < Count; ++q) {
      // Moment j times w^k needs the gamma function of power j + k, so the column is simply their
      // sum: moment 2 with k = 1 and moment 1 with k = 2 both read column 3.
      const double* gi = g + orders[q];
      double t = 0.0;
      for (int k = 0; k <= Order; ++k) t += rb[k] * gi[k];
      sum[q] += t;
    }
  }
  for (int q = 0; q < Count; ++q) out[q] = c.scale[orders[q]] * sum[q];
}


// gammaMoments with the spectrum, its constants and the coefficient table
// given, inlined into the loop over the (direction, spectrum) pairs.
[[gnu::always_inline]] inline void gammaMomentsOf(const RunSpectrum& sp, const SpectrumConstants& c,
                                                  const double* table, int32_t order, int32_t n,
                                                  const int32_t* orders, int32_t count, double* out) {
  // The four- and two-order cases are the sets KDRSPS asks for; other counts are summed one moment
  // at a time.
  if (order == 2 && count == 4) return gammaSums<2, 4>(sp, c, table, n, orders, out);
  if (order == 1 && count == 4) return gammaSums<1, 4>(sp, c, table, n, orders, out);
  if (order == 2 && count == 2) return gammaSums<2, 2>(sp, c, table, n, orders, out);
  if (order == 1 && count == 2) return gammaSums<1, 2>(sp, c, table, n, orders, out);
  for (int32_t q = 0; q < count; ++q) {
    if (order == 2) gammaSums<2, 1>(sp, c, table, n, orders + q, out + q);
    else if (order == 1) gammaSums<1, 1>(sp, c, table, n, orders + q, out + q);
    else if (order == 3) gammaSums<3, 1>(sp, c, table, n, orders + q, out + q);
    else gammaSums<0, 1>(sp, c, table, n, orders + q, out + q);
  }
}

}  // namespace

// InterpCoef must hold the table KDINTP made for this order and n, with the tail row built for the
// N of spectrum s.
void gammaMoments(int32_t s, int32_t order, int32_t n, const int32_t* orders, int32_t count, double* out) {
  gammaMomentsOf(runEnvironment().spectrum(s), spectrumConstants(s), checkWorkArrays().InterpCoef.ptr(0, 1), order,
                 n, orders, count, out);
}

double KDSPCL(int32_t j, int32_t jmax, double l, double nexp, int32_t order, int32_t n, double a, double b,
              int32_t s) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  if (j < 0 || j > jmax || j > kMaxMomentOrder) {
    base::MSGPUT(" REQUESTED SPECTRAL MOMENT CANNOT BE CALCULATED");
    base::MSGPUT(" REQUESTED SPECTRAL MOMENT IS $$");
    base::MSGFIN(j);
    base::MSGSYS("KDSPCL");
  }
  if (order > kMaxInterpolationOrder) orderTooHigh(order, "KDSPCL");
  if (n + 1 > w.InterpCoef.hi(1)) {
    tooManyFrequencies(n, w.InterpCoef.hi(1) - 1, "KDSPCL");
    return 0.0;
  }
  const RunSpectrum& sp = e.spectrum(s);
  // Arguments equal to the spectrum's own parameters use the kept constants; others have their
  // powers worked out below.
  if (a == sp.a && b == sp.b && l == sp.l && nexp == sp.n) {
    double m = 0.0;
    gammaMoments(s, order, n, &j, 1, &m);
    return m;
  }
  double bk[kMaxInterpolationOrder + 1];  // B^(k/N)
  double binv[kMaxInterpolationOrder + 1];  // B^-k
  for (int32_t k = 0; k <= order; ++k) {
    bk[k] = std::pow(b, k / nexp);
    binv[k] = std::pow(b, -k);
  }
  const double* tail = w.InterpCoef.ptr(0, n + 1);
  double sum = 0.0;
  for (int32_t k = 0; k <= order; ++k) sum += tail[k] * binv[k] * (sp.complete[j][k] - sp.last[j][k]);
  const double* g = sp.perFrequency.data();
  for (int32_t i = 1; i <= n; ++i) {
    const double* r = w.InterpCoef.ptr(0, i);
    const double* gi = g + (i - 1) * kGammaColumns + j;
    double t = 0.0;
    for (int32_t k = 0; k <= order; ++k) t += r[k] * bk[k] * gi[k];
    sum += t;
  }
  return a / nexp * std::pow(b, (1.0 - l + j) / nexp) * sum;
}

// Fills SpecMoments by direction and spectrum for one point and returns how many directions took
// part. KDSMOM later combines these moments into sea states, so this must run first for the same
// point and stress.
int32_t KDRSPS(int32_t c, int32_t point, bool allDirections, bool forceNumerical, bool& forwardSpeedWarned,
               int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  SpectralState& st = spectralState();
  static const float eps = numerics::SMCONS(4);
  status = 0;
  const int32_t nfrq = e.nfrq, nspc = e.nspc, ndir = e.ndir, nfine = e.nfine;
  // Directions skipped below, and moment orders not calculated, keep these zeros.
  w.SpecMoments.fill(0.0f);
  st.numericalFine.assign(static_cast<std::size_t>(nspc) * static_cast<std::size_t>(ndir), 0);
  if (nfrq > w.RespFrq.extent(0) || nfrq + 1 > w.InterpCoef.hi(1)) {
    tooManyFrequencies(nfrq, w.RespFrq.extent(0), "KDRSPS");
    status = 1;
    return 0;
  }
  // Moment abscissae are needed whenever any spectrum is integrated numerically.
  // What each spectrum needs is found once for every direction: whether it
  // is integrated numerically, and the constants of a gamma-integrated one.
  bool anyNumerical = forceNumerical;
  st.spectrumNumerical.assign(static_cast<std::size_t>(nspc) + 1, 0);
  st.spectrumConstantsInUse.assign(static_cast<std::size_t>(nspc) + 1, nullptr);
  for (int32_t s = 1; s <= nspc; ++s) {
    const bool numerical = noGammaForm(e.spectrum(s).n);
    if (numerical) anyNumerical = true;
    st.spectrumNumerical[s] = numerical || forceNumerical;
  }
  // (Sized first: the pointers into it stay valid.)
  if (st.constants.size() < static_cast<std::size_t>(nspc)) st.constants.resize(static_cast<std::size_t>(nspc));
  for (int32_t s = 1; s <= nspc; ++s)
    if (!st.spectrumNumerical[s]) st.spectrumConstantsInUse[s] = &spectrumConstants(s);
  const double* table = w.InterpCoef.ptr(0, 1);
  const bool firstGamma = nspc > 0 && !noGammaForm(e.spectrum(1).n);
  const float* omega = e.omega.data();
  const float* fine = e.fine.data();
  st.omegaWork.assign(static_cast<std::size_t>(nfrq) + 1, 0.0);
  // The frequencies move up one place, leaving element 0 for the origin that KDINTP sets. The
  // double values are preferred where there are enough of them.
  for (int32_t i = 1; i <= nfrq; ++i)
    st.omegaWork[i] = i < static_cast<int32_t>(e.omegaD.size()) ? e.omegaD[i] : e.omega[i - 1];
  int32_t q = 0;
  for (int32_t d = 1; d <= ndir; ++d) {
    // Written as a negated comparison so that a probability that is not a number is skipped as
    // well.
    if (!allDirections && !(e.directionProbability(d) >= eps)) continue;
    ++q;
    // Transfer functions are packed by used direction, q, while moments are stored by d. If only
    // directions 1 and 3 take part, direction 3 reads column 2 and writes moments at 3.
    const float* h = c == 0 ? w.TfP1max.ptr(1, q, point) : w.LtsTransfer.ptr(1, q, point, c);
    for (int32_t i = 1; i <= nfrq; ++i) {
      const float hv = h[i - 1];
      w.RespFrq(i) = hv;
      // The response spectrum is the wave spectrum times the squared transfer function, so the
      // square is what gets interpolated. The product is formed in float before it is widened.
      w.InterpX(i) = static_cast<double>(hv * hv);
    }
    w.InterpX(0) = 0.0;
    int32_t tableOrder = 0;  // no coefficient table yet for this direction
    double tableN = 0.0;
    if (firstGamma && !forceNumerical && e.forwardSpeed && !forwardSpeedWarned) {
      base::MSGPUT("Warning: Forward speed is not");
      base::MSGATX(1, "supported with gamma integration.");
      base::MSGUSE(2);
      forwardSpeedWarned = true;
    }
    if (anyNumerical) {
      if (e.forwardSpeed || !e.sharedFrequencies) {
        // Within this block the name hides the coefficient table pointer declared above.
        std::vector<double> table(static_cast<std::size_t>(nfrq));
        for (int32_t i = 0; i < nfrq; ++i) table[i] = e.dirFrequency[(d - 1) * nfrq + i];
        numerics::EFRSQD(nfrq, omega, table.data(), nfine, fine, w.AltFine.ptr(1));
      } else {
        std::copy(fine, fine + nfine, w.AltFine.ptr(1));
      }
    }
    for (int32_t s = 1; s <= nspc; ++s) {
      const RunSpectrum& sp = e.spectrum(s);
      float* mom = w.SpecMoments.ptr(0, s, d);
      if (st.spectrumNumerical[s]) {
        float* r = w.SpecFine.ptr(1, s, d);
        numerics::EFRSPQ(nfrq, omega, w.RespFrq.ptr(1), nfine, fine, sp.fine.data(), r);
        float m0, m1, m2, m4, hs, tz, width;
        numerics::EFSMOM(nfine, fine, e.forwardSpeed ? w.AltFine.ptr(1) : fine, r, m0, m1, m2, m4, hs, tz, width);
        // Clamping also turns a value that is not a number into 0, because std::max returns its
        // first argument when the comparison fails.
        mom[0] = std::max(0.0f, m0);
        mom[1] = std::max(0.0f, m1);
        mom[2] = std::max(0.0f, m2);
        mom[4] = std::max(0.0f, m4);
        // Tells KDSMOM that SpecFine holds a response spectrum for this pair; gamma-integrated
        // pairs leave none.
        st.numericalFine[(d - 1) * nspc + (s - 1)] = 1;
        continue;
      }
      // Quadratic needs three frequencies; with fewer the interpolation is linear.
      int32_t order = nfrq < 3 ? 1 : 2;
      // Runs at most twice: a negative quadratic moment repeats the spectrum with order 1, and
      // order 1 ends the loop whatever the signs.
      for (;;) {
        // The interval rows depend on the direction only and the tail row on
        // N: spectra of one direction with the same N and order share a table.
        if (!(tableOrder == order && tableN == sp.n)) {
          std::fill(w.InterpCoef.ptr(0, 1), w.InterpCoef.ptr(0, 1) + 4 * static_cast<std::size_t>(nfrq + 1), 0.0);
          int32_t ist = 0;
          KDINTP(sp.n, order, nfrq, st.omegaWork.data(), w.InterpX.ptr(0), ist);
          if (ist != 0) {
            status = 1;
            return q;
          }
          tableOrder = order;
          tableN = sp.n;
        }
        static constexpr int32_t mainOrders[] = {0, 1, 2, 4}, componentOrders[] = {0, 2};
        const int32_t* orders = c == 0 ? mainOrders : componentOrders;
        const int32_t count = c == 0 ? 4 : 2;
        double m[4];
        gammaMomentsOf(sp, *st.spectrumConstantsInUse[s], table, order, nfrq, orders, count, m);
        int32_t negatives = 0;
        for (int32_t r = 0; r < count; ++r) {
          // The sign is tested before clamping, since the stored moment can no longer show it. A
          // parabola can dip below zero between points that are all positive, which a straight
          // line between them cannot.
          if (m[r] < 0.0) ++negatives;
          mom[orders[r]] = std::max(0.0f, static_cast<float>(m[r]));
        }
        if (c == 0) mom[3] = 0.0f;
        if (negatives == 0 || order == 1) break;
        order = 1;
        // Only the message is limited to one per state; the linear recalculation is done each time
        // it is needed.
        if (!st.negativeWarningGiven) {
          st.negativeWarningGiven = true;
          negativeMomentWarning(nfrq);
        }
      }
    }
  }
  return q;
}

float dominantPrincipalStress(const float staticStress[6]) {
  double s[6];
  for (int i = 0; i < 6; ++i) s[i] = staticStress[i];
  double p[3], directions[9];
  stress::KDPRNS(s, p, directions);
  // The stress of largest magnitude is returned with its sign: 50, -80 and 10 give -80. On a tie
  // the earlier one stays, as the comparisons are strict.
  double sm = p[0];
  if (std::fabs(p[1]) > std::fabs(p[0])) sm = p[1];
  if (std::fabs(p[2]) > std::fabs(p[0]) && std::fabs(p[2]) > std::fabs(p[1])) sm = p[2];
  return static_cast<float>(sm);
}

void KDMSRF(const float staticStress[6], float dsigma, const double* /*transformation*/, float fc, float ft,
            float& f) {
  f = meanStressFactor(dominantPrincipalStress(staticStress), dsigma, fc, ft);
}

void KDSMOM(int32_t c, int32_t point, int32_t k, const float* thicknessFactors, const float staticStress[6],
            const double transformation[9], int32_t& slot, float& m0, float& m1, float& m2, float& m4,
            float& m0u, float& m2u, float& s, float& f, int32_t& status) {
  CheckWorkArrays& w = checkWorkArrays();
  const RunEnvironment& e = runEnvironment();
  const CheckSettings& cs = checkSettings();
  const SpectralState& st = spectralState();
  static const float eps = numerics::SMCONS(4);
  m0 = m1 = m2 = m4 = 0.0f;
  status = 0;
  const int32_t nfine = e.nfine, nspc = e.nspc;
  float* resp = w.RespFine.ptr(1);
  std::fill(resp, resp + nfine, 0.0f);
  const RunSeaState& ss = e.seaState(k);
  // Set before the early return, so the slot is known even for a direction without probability,
  // whose moments stay zero.
  slot = e.usedNumber[ss.direction - 1];
  if (e.directionProbability(ss.direction) < eps) return;
  // The stored moments belong to unit wave height and grow with its square: a height of 3
  // multiplies them by 9.
  const float h2 = ss.hs * ss.hs;
  const int32_t sp = ss.spectrum;
  // The flags are read only if their number fits the current spectra and directions.
  const bool haveFine = st.numericalFine.size() == static_cast<std::size_t>(nspc) * e.ndir;
  for (int32_t d = 1; d <= e.ndir; ++d) {
    const float wgt = e.pairWeight(ss.spreading, d) * h2;
    // Directions that take no part carry no weight (a negative mark included).
    if (!(wgt > 0.0f)) continue;
    const float* mom = w.SpecMoments.ptr(0, sp, d);
    m0 += mom[0] * wgt;
    m1 += mom[1] * wgt;
    m2 += mom[2] * wgt;
    m4 += mom[4] * wgt;
    if (haveFine && st.numericalFine[(d - 1) * nspc + (sp - 1)]) {
      const float* r = w.SpecFine.ptr(1, sp, d);
      for (int32_t g = 0; g < nfine; ++g) resp[g] += r[g] * wgt;
    }
  }
  f = 1.0f;
  if (c == 0 && e.staticLoadCase) {
    // The range expected to be exceeded once in 10000 narrow-band cycles, from the moment before
    // any scaling: m0 = 100 gives about 85.8.
    const float ds = 2.0f * std::sqrt(2.0f * m0 * std::log(10000.0f));
    KDMSRF(staticStress, ds, transformation, cs.facLimCom, cs.facLimTen, f);
  }
  const float tf = thicknessFactors[point - 1] * f;
  // Moments go with the square of stress, so a thickness factor of 1.2 and a mean stress factor of
  // 0.5 give 0.6 and scale them by 0.36.
  s = tf * tf;
  // The unscaled values must be copied before m0 and m2 are changed below.
  m0u = m0;
  m2u = m2;
  m1 *= s;
  m4 *= s;
  // The cap keeps the product of these two moments, at most 1e36, within the range of a float.
  m0 = std::min(m0 * s, 1e18f);
  m2 = std::min(m2 * s, 1e18f);
}

}  // namespace run
