#pragma once
// Frequency-axis conversions, the wave number of linear waves in finite depth,
// equidistant grids, exchange sorts with companion arrays, and the period grid
// and conditional period distribution of the visual-observation wave model.
//
// All reals are single precision; permutations hold 1-based indices.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace numerics {

// Frequency-axis codes.
inline constexpr int32_t kAxisAngularFrequency = 1;
inline constexpr int32_t kAxisPeriod = 2;
inline constexpr int32_t kAxisWaveLength = 3;

// Converts the angular frequency omega to the axis `code`: 2 period 2*pi/omega
// (the same formula converts back), 3 wave length 2*pi/k in water of the
// given depth (deep water when depth <= 0), any other code omega unchanged.
// g is the acceleration of gravity (the caller's "GRAVITY" setting).
float EFFCNV(int32_t code, float omega, float depth, float g);

// For codes 2 and 3 converts every axis value with EFFCNV and reverses the
// order of axis and companion together; other codes return at once.
void EFAXRV(int32_t code, float depth, int32_t n, float* axis, float* companion, float g);

// For codes 2 and 3: removes the points whose angular frequency is not
// above zero (their period and wave length are infinite) from AXIS and, at
// the same positions, from each companion; returns how many were removed.
// Other codes remove nothing.
std::size_t drop_infinite_abscissas(int32_t code, std::vector<float>& axis,
                                    std::initializer_list<std::vector<float>*> companions);

// Wave number k of angular frequency omega in depth h (dispersion relation
// omega^2 = g k tanh(k h), Newton's method from the deep-water value).
// iterations: the Newton steps taken, 0 for deep water, 1000 for omega = 0 or
// g <= 0 (k = 0 then).
void EFWNUM(float omega, float& k, float g, float h, float tol, int32_t& iterations);

// x[i] = lower + i/(n-1) * (upper - lower), i = 0..n-1 (upper comes first); a
// one-point grid is {lower}.
void EFLINS(float upper, float lower, float* x, int32_t n);

// Exchange sorts of key, ascending for option 1 and descending otherwise
// (descending also swaps equal keys), moving the companions with the keys.
void EFSRT1(int32_t option, int32_t n, float* key, float* a, int32_t* perm);
void EFSRT3(int32_t option, int32_t n, float* key, float* a, float* b, int32_t* perm);

// Sorts by key, then by `second` within groups of keys closer than tol.
void EFSRTG(int32_t option, float tol, int32_t n, float* key, float* second, float* a, int32_t* perm);

// Visual-observation wave model.
inline constexpr int kMaxModelPeriods = 25;  // visual periods and grid periods; leading dimension of P

// Geometric grid tz[0..ntz) of zero-crossing periods covering the scatter of
// Tz = at * Tv^bt about the visual periods tv[0..ntv) (log-normal for flag > 0,
// otherwise normal, coefficient of variation cov, ns standard deviations),
// scaled by sqrt(a/b); delta the step in ln Tz; lambda[i] = c * tz[i]^2 / (2 pi).
void EFLNDS(int32_t ntz, int32_t ntv, int32_t flag, int32_t ns, float b, float cov, float c, float a, float at,
            float bt, const float* tv, float& delta, float* tz, float* lambda);

// Probability p[j + 25*i] of grid period tz[i] conditional on visual period
// tv[j] (column-major, leading dimension 25), with the period scale
// sqrt(u/v). Entries of rows 2.. that equal the threshold within the
// single-precision epsilon are set to 0.
void EFWHST(const float* tz, float delta, int32_t ntz, const float* tv, int32_t ntv, float at, float bt,
            float cov, float u, int32_t flag, float v, float threshold, float* p);

}  // namespace numerics
