#pragma once
// Spectral mathematics of one stress point: response spectra and spectral
// moments per wave direction and normalised spectrum (closed-form gamma
// integration or trapezoidal integration on the fine grid), the moments of
// one sea state with the mean-stress and thickness factors, and the
// closed-form damage of one sea state for a one- to three-segment SN curve.
// This module is arithmetic on the run environment and the check work
// arrays: it reads no table and writes no record. It uses fatigue/run's env/,
// work/ and helpers/, the stress components of fatigue/stress/tensor, base/,
// and numerics/ (spectra, SN segments, the frame of numeric routines);
// the sea-state loop of check/ and the check drivers call it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace run {

// Moments of component c (0 main stress, >= 1 long-term component c) of
// stress point `point` for every direction and spectrum into SpecMoments
// (and SpecFine for the numerically integrated spectra). Returns the number
// of directions processed. status 0; 1 when the transfer function has more
// frequencies than the work arrays hold (refused with a message).
int32_t KDRSPS(int32_t c, int32_t point, bool allDirections, bool forceNumerical, bool& forwardSpeedWarned,
               int32_t& status);

// Piecewise polynomial of order 1 or 2 for the squared transfer function
// y[0..n] over omega[0..n] (element 0 set to 0 here) and the tail beyond
// omega[n] in x = omega^-N, differenced for summation by parts, into rows
// 1..n+1 of InterpCoef. status 0, or 1 when n exceeds the table.
void KDINTP(double nexp, int32_t order, int32_t n, double* omega, double* y, int32_t& status);

// Moment of order j of A w^-l exp(-B w^-N) H^2(w) over 0..inf from the
// coefficient table and the gamma tables of spectrum `s`.
double KDSPCL(int32_t j, int32_t jmax, double l, double nexp, int32_t order, int32_t n, double a, double b,
              int32_t s);

// Moments of sea state k at stress point `point` (component c) from the
// per-direction moments; the sea state's response spectrum goes to RespFine.
void KDSMOM(int32_t c, int32_t point, int32_t k, const float* thicknessFactors, const float staticStress[6],
            const double transformation[9], int32_t& slot, float& m0, float& m1, float& m2, float& m4,
            float& m0u, float& m2u, float& s, float& f, int32_t& status);

// Mean-stress reduction factor of the stress range dsigma for the static
// stress tensor of the point.
void KDMSRF(const float staticStress[6], float dsigma, const double transformation[9], float fc, float ft,
            float& f);

// KDMSRF in two steps: the principal static stress of largest magnitude of
// a point, then the factor for one stress range.
float dominantPrincipalStress(const float staticStress[6]);
// (Inline: it is part of every sea state's moments.)
inline float meanStressFactor(float sm, float dsigma, float fc, float ft) {
  const float a = dsigma / 2.0f;
  const float t = std::max(sm + a, 0.0f);
  const float cpart = std::fabs(std::min(sm - a, 0.0f));
  return t + cpart > 0.0f ? (ft * t + fc * cpart) / (t + cpart) : 1.0f;
}

// Closed-form damage of one sea state over t years. status 0; 1 an
// incomplete gamma function underflowed (damage given); -1 no damage (no
// response, or an SN-curve or gamma-function error reported here).
void KDDAMD(float t, float m0, float m2, float m4, std::string_view snName, const float sn[10], float& damage,
            int32_t& status);

// An SN curve prepared for the damage of many sea states: its segment
// structure, the logarithms of its intercepts and the complete gamma
// function of an open curve's lowest segment, found once.
struct SnCurvePlan {
  enum Error { kNone, kNegativeSlope, kBadIntersection, kSlopeTooLarge };
  float slope[3] = {};
  double lna[3] = {};
  double g[3] = {};        // 1 + m_i/2
  int32_t halves[3] = {};  // 2 m_i when m_i is a multiple of 1/2 (powerHalves), else 0
  double invA[3] = {};     // 1 / a_i, for segmentPower
  float s12 = 0, s23 = 0;
  int32_t n = 1;           // sloped segments
  bool open = true;        // the last segment reaches 0
  bool wide = false;       // wide-band factor on
  Error error = kNone;     // reported by every damage evaluation
  double full = 0;         // gamma(g_n) of an open curve
  int32_t fullStatus = 0;  // its status
  int32_t merged = 0;      // segments joined to the one above by reduceSnCurve
};
void planSnCurve(const float sn[10], bool wideBand, SnCurvePlan& plan);
// Joins the sloped segments of a prepared curve that continue the one above
// them (the same slope and intercept: one straight line), so that a sea
// state needs one incomplete-gamma pair fewer per joint. The damage of the
// reduced curve equals that of the full one to within one unit in the last
// place of the float result (the sums differ by rounding only). A curve
// with an error is left as it is.
void reduceSnCurve(const float sn[10], SnCurvePlan& plan);
// KDDAMD with a prepared curve: the same damage, status and messages.
// QUIET gives no message: a damage that would be refused with one has
// status kDamageNotReported instead (for a caller that is not on the run's
// thread and does it again there). UNROUNDED, when given, receives the
// damage before its rounding to float (0 when none is given).
inline constexpr int32_t kDamageNotReported = -2;
void seaStateDamage(const SnCurvePlan& plan, float t, float m0, float m2, float m4, float& damage,
                    int32_t& status, bool quiet = false, double* unrounded = nullptr);

// Work arrays of seaStatesDamage, kept by the caller from one point to the
// next so that they are not allocated again.
struct SeaStateDamageArrays {
  std::vector<double> cc, dd, x12, x23, sum, g, g2, exact, kfac[3];
  std::vector<float> base, lambda[3];
  std::vector<int32_t> last, code, code2, live, want, good;
  void resize(int32_t count);
};
// seaStateDamage of COUNT sea states at once, QUIET: damage[i] and status[i]
// are what seaStateDamage(plan, t, m0[i], m2[i], m4[i], ..., true) gives, to
// the last bit; a sea state with status kDamageNotReported is to be done
// again one at a time for its message. UNROUNDED, when given, receives the
// damages before their rounding to float, as seaStateDamage gives them.
void seaStatesDamage(const SnCurvePlan& plan, float t, int32_t count, const float* m0, const float* m2,
                     const float* m4, float* damage, int32_t* status, SeaStateDamageArrays& arrays,
                     double* unrounded = nullptr);
// The cycles over TSEC seconds (the zero-crossing rate from m0 and m2 times
// the probability pk) and the most probable largest amplitude of COUNT sea
// states; SCRATCH holds COUNT floats.
void seaStateCycles(int32_t count, float tsec, const float* m0, const float* m2, const float* pk, float* nk,
                    float* amp, float* scratch);

// True once the negative-moment warning has been given in this program run.
bool negativeMomentWarningGiven();

}  // namespace run
