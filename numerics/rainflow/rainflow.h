#pragma once
// Fatigue damage rate of one stationary sea state by simulation: the stress
// response spectrum becomes a random-phase stress history (inverse FFT), its
// turning points are counted into full cycles by rainflow counting and the
// cycles are summed on the SN curve by Miner's rule.
//
// Stress values, ranges and the series are single precision; the sums of S^m
// and the damage are formed in double precision.

#include <cstdint>
#include <vector>

#include "numerics/snseg/snseg.h"

namespace numerics {

// Largest exponent N of the number of simulated points 2^N. The random
// phases come from a generator that repeats after 714,025 numbers; 2^N points
// draw 2^(N-1) + 1 phases, so beyond 2^20 points the phases repeat and the
// series is no longer Gaussian.
inline constexpr int32_t kMaxRainflowExponent = 20;

// What a series of 2^nexp points of time step dt can count. A count of fewer
// than kRainflowMinCycles cycles of a sea state says nothing of its damage,
// and a cycle spans at least two time steps: below 2^kMinRainflowExponent
// points no series holds that many.
inline constexpr int32_t kRainflowMinCycles = 10;
inline constexpr int32_t kMinRainflowExponent = 5;
static_assert((int32_t{1} << kMinRainflowExponent) >= 2 * kRainflowMinCycles &&
              (int32_t{1} << (kMinRainflowExponent - 1)) < 2 * kRainflowMinCycles);

// The duration 2^nexp dt of the series in seconds.
double rainflowDuration(int32_t nexp, float dt);
// Its Nyquist frequency pi / dt in rad/s, the highest frequency it holds.
double rainflowNyquist(float dt);
// Whether it lasts kRainflowMinCycles periods of PERIOD seconds.
bool rainflowHoldsPeriod(int32_t nexp, float dt, double period);

// Damage per second of simulated time of the response spectrum spec[0..nf) at
// the angular frequencies omega[0..nf) (ascending or descending), simulated
// with 2^nexp points of time step dt and the random phases of seed; the SN curve
// in segment form (nb branches, snseg[0..9)); every counted range is multiplied
// by factor. ncyc: number of full cycles. rngopt 1 also returns the counted
// ranges (before factor) in ranges[0..ncyc); series receives the 2^nexp
// simulated values (both arrays are resized to fit).
// status 0 done; 1 failed: allocation failure, or inputs refused with a message
// (nexp above kMaxRainflowExponent, dt <= 0, seed outside
// 1..kLargestRandomSeed); damage and ncyc are then not set. nf <= 0 or
// nexp <= 0: no series, damage 0, ncyc 0, status 0.
void fd_rfcdam(const float* spec, const float* omega, int32_t nf, int32_t seed, int32_t nexp, float dt,
               int32_t nb, const float snseg[kSnSegmentCount], float factor, float& damage, int32_t& ncyc,
               int32_t rngopt, std::vector<float>& ranges, std::vector<float>& series, int32_t& status);

// Counting and damage of a given series x[0..n) of time step dt (the meaning of
// the other arguments as for fd_rfcdam). status 1 after an allocation failure
// or for dt <= 0 (refused with a message).
void rfcdam(const float* x, int64_t n, float dt, int32_t nb, const float snseg[kSnSegmentCount], float factor,
            float& damage, int32_t& ncyc, int32_t rngopt, std::vector<float>& ranges, int32_t& status);

// Linear interpolation in the table (x[0..n), y[0..n)) at xv; for each end an
// option: 1 extrapolate linearly from the two end points, 2 hold the end
// ordinate, any other value the end's fill value.
float EFTBIP(const float* x, const float* y, int32_t n, float xv, int32_t lowopt, int32_t highopt, float lowfill,
             float highfill);

// Bisection in the table x[0..n): for an ascending table the largest 1-based j
// with x(j) <= xv, 0 below the table and n at or beyond its end; for any other
// table the mirror rule. n <= 0 gives 0.
int32_t EFLOCT(const float* x, int32_t n, float xv);

// nh random phases in [0, 2π) for the seed (one seeding draw with -seed, then
// nh draws with a running integer that starts at seed).
void EFRPHS(int32_t nh, int32_t seed, float* phases);

// Fourier coefficients (a cos φ, a sin φ), a = sqrt(s c), c = 0.5 domega
// (2 nh - 2), of the nh ordinates s and phases phi into coef[0..2 nh).
void EFFAMP(int32_t nh, float domega, const float* s, const float* phi, float* coef);

// Turning points of x[0..n) into tp (interior points whose two neighbours lie
// both above or both below); returns their number. Plateaus are never turning
// points.
int64_t EFTPTS(const float* x, int64_t n, float* tp);

// Rainflow counting of the turning points tp[0..nt) into the full-cycle ranges
// ranges[0..ncyc) (ranges must hold nt values). The counting stack grows as
// needed; status 1 when it cannot grow (nothing is written past it).
void EFRFCN(const float* tp, int64_t nt, float* ranges, int32_t& ncyc, int32_t& status);

// Mean contributions M_b = (1/ncyc) Σ S^m_b of the branches (one, two or three
// branch curves) over the ranges r[0..ncyc) into m[0..3).
void EFDSM1(const float* r, int32_t ncyc, const float snseg[kSnSegmentCount], double m[3]);
void EFDSM2(const float* r, int32_t ncyc, const float snseg[kSnSegmentCount], double m[3]);
void EFDSM3(const float* r, int32_t ncyc, const float snseg[kSnSegmentCount], double m[3]);

}  // namespace numerics
