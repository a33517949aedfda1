#pragma once
// Sea-state spectral mathematics: wave-spectrum ordinates of every
// parameterisation, directional spreading weights, spectral moments (tabulated
// and in closed form for the general gamma spectrum) and response spectra on
// equidistant frequency grids.
//
// Spectra are one-sided and per unit angular frequency; arrays of ordinates
// are single precision; closed-form and quadrature work is double precision.
// Arrays are passed as pointers with their counts, in the published argument
// order; a caller guarantees that each array holds the count it passes.

#include <cstdint>
#include <vector>

namespace numerics {

// ---------------------------------------------------------------------------
// Wave-spectrum ordinates

// Largest number of frequencies of a spectrum array.
inline constexpr int kMaxSpectrumFrequencies = 201;

// Spectrum codes of EFSPEC.
inline constexpr int32_t kSpectrumPiersonMoskowitz = 1;
inline constexpr int32_t kSpectrumJonswap = 2;
inline constexpr int32_t kSpectrumTorsethaugen2004 = 3;
inline constexpr int32_t kSpectrumIssc = 4;
inline constexpr int32_t kSpectrumTorsethaugen1996 = 5;
inline constexpr int32_t kSpectrumTorsethaugen1996Grid = 6;
inline constexpr int32_t kSpectrumPiersonMoskowitzWind = 11;
inline constexpr int32_t kSpectrumJonswapAlpha = 12;
inline constexpr int32_t kSpectrumJonswapTp = 22;

// Ordinates s[0..n) at the angular frequencies omega[0..n) for spectrum `code`
// (1 Pierson-Moskowitz, 2/12/22 JONSWAP, 3/5/6 Torsethaugen, 4 ISSC,
// 11 Pierson-Moskowitz from wind speed), with the derived sea-state
// parameters written back where the code returns them:
//   hs     significant wave height (out for codes 11 and 12)
//   t      period: in Tz (1, 2), T1 (4), Tp (22); out Tz (3, 5, 6, 12, 22)
//   alpha  Phillips constant (in for 12; out for 2, 11, 22)
//   omegap peak angular frequency (in for 3, 5, 6, 12; out for 1, 2, 4, 11, 22)
//   u      wind speed (code 11); gamma, sigmaa, sigmab JONSWAP shape; g gravity.
// status: -1 for an unknown code (nothing else touched); 0 from codes 3, 5, 6;
// left unchanged by the other codes, except -2 from the JONSWAP codes when the
// quadrature rule of the shape integrals could not be formed (reported by the
// rule; s untouched). n <= kMaxSpectrumFrequencies.
void EFSPEC(int32_t code, int32_t n, const float* omega, float* s, float& hs, float& t, float& alpha,
            float& omegap, float u, float gamma, float sigmaa, float sigmab, float g, int32_t& status);

// Ochi-Hubble two-peak spectrum of the components (h1, tp1, lambda1) and
// (h2, tp2, lambda2); returns s and the significant height and zero-crossing
// period of the sum. Its ordinates are formed from logarithms, finite for
// every shape factor above 0.
void EFSPTP(int32_t n, const float* omega, float h1, float tp1, float lambda1, float h2, float tp2,
            float lambda2, float& hs, float& tz, float* s);

// The run forms the Ochi-Hubble spectrum of a sea state for a unit height
// of its swell, the wind sea's height taken relative to the swell's: past
// about 3e19 times the swell's (a sweep over the periods and shape factors
// of seas) its single-precision ordinates overflow. A wind sea at most
// kOchiHubbleMaxHeightRatio times the swell's height (or a swell of 0) can
// be computed.
inline constexpr double kOchiHubbleMaxHeightRatio = 1e18;
bool ochiHubbleHeightsComputable(double swell, double wind);

// General gamma spectrum S = A omega^-l exp(-B omega^-nexp), normalised so that
// its zeroth moment is hs^2/16 and its zero-crossing period tz.
void EFGGSP(int32_t n, const float* omega, float hs, float tz, float l, float nexp, float* s);

// True when the general gamma spectrum of exponents l and nexp has every
// spectral moment the fatigue run evaluates, and the run can compute them:
// nexp > 0, l > 3 (the zeroth and second moments that normalise it), l > 5 -
// nexp (the complete gamma functions j + (l - 1 - i)/nexp of the closed-form
// moments, i up to 4 and j from 1, positive), (l - 1)/nexp at most
// kGeneralGammaMaxRatio (those gamma functions finite in double precision),
// nexp at most kGeneralGammaMaxN (beyond it B omega^-nexp over- or underflows
// at the frequencies of a sea) and l at most kGeneralGammaMaxL.
inline constexpr double kGeneralGammaMaxRatio = 160.0;
inline constexpr double kGeneralGammaMaxN = 100.0;
inline constexpr double kGeneralGammaMaxL = 200.0;
bool generalGammaMomentsDefined(double l, double nexp);

// True when the run can compute a JONSWAP spectrum of the shape at every
// sea state and frequency. The parameters are stored in single precision:
// gamma must stay above 0 there (its logarithm weights the peak), and so
// must sigma A (a width of 0 is no shape), the smallest such value being
// kJonswapMinParameter; sigma B must keep
// 2 sigma^2 above 0, as it divides the squared distance from the peak at
// and above it, which is 0 at a frequency on the peak (the smallest such
// sigma is jonswapMinSigmaB()); none may pass kJonswapMaxParameter. The
// ordinates are finite over the whole accepted range; a value past a lower
// edge gives a 0 or a NaN.
inline constexpr double kJonswapMinParameter = 1.40129846e-45;
inline constexpr double kJonswapMaxParameter = 3.40282347e+38;
double jonswapMinSigmaB();
bool jonswapShapeComputable(double gamma, double sigmaa, double sigmab);
// The usual range of the JONSWAP peak enhancement factor (the published
// range of the fitted shape): a gamma outside it is computable but unusual.
inline constexpr double kJonswapUsualGammaLow = 1.0;
inline constexpr double kJonswapUsualGammaHigh = 7.0;

// The constants A (per unit hs^2) and B of the general gamma spectrum.
void EFGGCN(double tz, double l, double nexp, double& a, double& b);

// Two-peak component records: index 0 the dominant sea, index 1 the other.
struct TwoPeakComponents {
  float h[2] = {0, 0};      // significant wave height
  float tp[2] = {0, 0};     // peak period
  float gamma[2] = {0, 0};  // peak enhancement
  float n[2] = {0, 0};      // high-frequency exponent
  float m[2] = {0, 0};      // spectral-width exponent
  float g0[2] = {0, 0};     // shape normalisation
};

// Torsethaugen component parameters: the simplified 2004 model (EFTPP3) and
// the 1996 model (EFTPP5). status is set to 0.
void EFTPP3(float hs, float tp, float g, TwoPeakComponents& c, int32_t& status);
void EFTPP5(float hs, float tp, float g, TwoPeakComponents& c, int32_t& status);

// Adds one Torsethaugen component to s[0..n); with `explicit_amplitude` the
// component carries its own amplitude, otherwise only the shape times g0.
void EFTPCM(bool explicit_amplitude, float h, float tp, float gamma, float nexp, float mexp, float g0,
            int32_t n, const float* omega, float* s, int32_t& status);

// Scales s so that its zeroth moment over omega is h^2/16 (peak period tp) and
// returns the zero-crossing period tz of the shape.
void EFSNRM(int32_t n, const float* omega, float h, float tp, float* s, float& tz, int32_t& status);

// The Torsethaugen 1996 model evaluated on the grid omega1 + i*domega,
// i = 0..n-1; units 1 means angular frequency, anything else hertz.
void EFTPGR(float g, int32_t units, int32_t n, float omega1, float domega, float* s, float hs, float tp);
// Its parts: the partition of hs into the two components (wind_dominant 1 or
// 0), the peaked part and the peakless part. add 1 accumulates into s, any
// other value clears s first.
void EFTPPR(float g, float hs, float tp, float& h1, float& tp1, float& gamma1, float& h2, float& tp2,
            float& gamma2, int32_t& wind_dominant);
void EFTPWS(int32_t units, int32_t add, float h, float tp, float gamma, float omega1, float domega,
            int32_t n, float* s);
void EFTPSW(int32_t units, int32_t add, float h, float tp, float omega1, float domega, int32_t n,
            float* s);

// The JONSWAP integrals saved between calls: recomputed when gamma, sigmaa or
// sigmab changes by 1e-5 or more from the saved values.
struct JonswapIntegrals {
  float gamma = 0, sigmaa = 0, sigmab = 0;
  double i1 = 0, i2 = 0;
  int64_t evaluations = 0;  // how many times the integrals were computed
  int32_t rule_status = 0;  // status of the last quadrature rule (0 = converged)
};
// The saved integrals (read-only view for callers and tests).
const JonswapIntegrals& jonswapIntegrals();

// ---------------------------------------------------------------------------
// Directional spreading weights

// Largest number of wave directions.
inline constexpr int kMaxWaveDirections = 360;

// Sorts n reals in place, ascending for option 1 and descending otherwise, and
// returns the 1-based permutation. The environment library's sort routine
// has this form; the caller passes it.
using SortRoutine = void (*)(int32_t option, int32_t n, float* values, int32_t* perm);

// Weight w[i] of every wave direction theta[i] (radians) for the main
// direction theta_main: kind 1 long-crested, 0 cos^nexp spreading, above 1 a
// user table of `kind` rows (angles and weights, relative angles in radians).
// status 0, or -1 after a reported mismatch (weights as computed).
void EFDIRW(int32_t kind, int32_t nexp, const float* angles, const float* weights, int32_t ndir,
            const float* theta, float theta_main, float tol, float* w, int32_t& status, SortRoutine sort);

// Two wave directions closer than this (radians, 0.01 degree) are the same.
inline constexpr float kDirectionTolerance = 0.00017453292f;

// The direction theta_i - theta_main (radians) of each of the ndir directions
// relative to the main one, as EFDIRW forms it: within -pi/2 - tol to
// 3 pi/2 - tol.
std::vector<float> relative_directions(const float* theta, int32_t ndir, float theta_main, float tol);

// Whether a user table of n relative angles (radians) can be discretised
// about theta_main as EFDIRW does it: one angle is long-crested and must be
// the main direction; more must each match a relative direction within tol.
// unmatched: the first angle that does not (index), -1 when all do.
bool spreading_table_fits(const float* angles, int32_t n, const float* theta, int32_t ndir, float theta_main,
                          float tol, int32_t& unmatched);

// cos^nexp weights of the first m sorted relative directions r (clipped in
// place to [-pi/2, pi/2]), normalised to sum 1; total is the sum before
// normalisation (0 when m < 1).
void EFSPRW(int32_t nexp, float* r, int32_t m, float* w, float& total);

// ---------------------------------------------------------------------------
// Spectral moments

// Trapezoidal moments of the ordinates s[0..n) over the abscissae p (interval
// widths) with q the moment variable, and the derived significant height,
// zero-crossing period and bandwidth. A zero or negative m2 gives tz = 0.
void EFSMOM(int32_t n, const float* p, const float* q, const float* s, float& m0, float& m1, float& m2,
            float& m4, float& hs, float& tz, float& eps);

// Limits of the closed-form moments.
inline constexpr int kMaxClosedFormFrequencies = 60;  // frequencies
inline constexpr int kMaxClosedFormMoment = 2;        // order of moments
inline constexpr int kMaxInterpolationOrder = 3;      // interpolation order

// Gamma tables of the closed-form moments (a_i = (l - 1 - i)/nexp,
// t_n = b * omega_n^-nexp):
//   g[i][j]  = Γ(a_i + j), j = 1..p; g[i][0] = 0
//   ig[i][j] = Γ(a_i + j, t_n), j = 0..p
//   t[k][i]  = Γ((l - k)/nexp, b * omega_i^-nexp), k = 1..mmax+p+1, i = 1..n
struct MomentGammaTables {
  double g[kMaxClosedFormMoment + 1][kMaxInterpolationOrder + 1] = {};
  double ig[kMaxClosedFormMoment + 1][kMaxInterpolationOrder + 1] = {};
  double t[kMaxClosedFormMoment + kMaxInterpolationOrder + 2][kMaxClosedFormFrequencies + 1] = {};
};

// Piecewise polynomial of |H|^2: c[i][r] the coefficients of interval i
// (i = 1..n, powers omega^r; intervals 1..n-1 hold differences after INTP),
// d[j] those of the tail beyond omega_n (powers omega^(-j*nexp)).
struct MomentPolynomial {
  double c[kMaxClosedFormFrequencies + 1][kMaxInterpolationOrder + 1] = {};
  double d[kMaxInterpolationOrder + 1] = {};
};

// Closed-form moments m0, m1, m2 of the response |H|^2 * S for the general
// gamma spectrum S of height hs, period tz and exponents l, nexp; omega and h2
// hold n points (ascending, n <= 60). status 0 on success, 1 when a limit is
// exceeded (the limit report is issued as an error message).
void EFSMDR(int32_t n, const float* omega, const float* h2, float hs, float tz, float l, float nexp,
            float moments[3], int32_t& status);

// Fills the gamma tables for moments up to mmax and interpolation order p over
// the n + 1 points omega[0..n] (omega[0] = 0). status 0, or 1 after a limit
// report.
void GAMMAF(int32_t mmax, int32_t n, int32_t p, double l, double nexp, const double* omega, double b,
            MomentGammaTables& tables, int32_t& status);

// Piecewise polynomial interpolation of order p through (omega[i], y[i]),
// i = 0..n, and the tail law; then differences the interval coefficients.
// status 0, or 1 after a limit report (order 3 is not offered).
void INTP(double nexp, int32_t p, int32_t n, const double* omega, const double* y, MomentPolynomial& poly,
          int32_t& status);

// Moment of order m (0..mmax) of the interpolated response over the gamma
// spectrum with constants a and b, per unit hs^2. status 0, or 1 after a limit
// report (the result is then 0).
double SPCLL(int32_t m, int32_t mmax, double l, double nexp, int32_t p, int32_t n, double a, double b,
             const MomentPolynomial& poly, const MomentGammaTables& tables, int32_t& status);

// ---------------------------------------------------------------------------
// Response spectra on equidistant grids
//
// A table (nh abscissae omh, values h) is carried onto the equidistant grid
// oms[0..ns) (ns >= 2) by linear interpolation; r receives the result.

// r = s * h_int^2.
void EFRSPQ(int32_t nh, const float* omh, const float* h, int32_t ns, const float* oms, const float* s,
            float* r);
// r = s * h_int.
void EFRSPL(int32_t nh, const float* omh, const float* h, int32_t ns, const float* oms, const float* s,
            float* r);
// r = h_int from a double-precision table, rounded to single precision.
void EFRSQD(int32_t nh, const float* omh, const double* h, int32_t ns, const float* oms, float* r);
// r = h_int (note the argument order).
void EFRSLD(int32_t nh, int32_t ns, const float* omh, const float* h, const float* oms, float* r);

}  // namespace numerics
