#pragma once
// State shared by the spectral routines of one program run.

#include <cstdint>
#include <vector>

#include "fatigue/run/env/env.h"

namespace run {

// Powers of B of one gamma-form spectrum that every moment of it uses,
// kept with the parameters they were made from.
struct SpectrumConstants {
  bool valid = false;
  double a = 0, b = 0, l = 0, n = 0;
  double bk[kMaxInterpolationOrder + 1] = {};    // B^(k/N)
  double binv[kMaxInterpolationOrder + 1] = {};  // B^-k
  double scale[kMaxMomentOrder + 1] = {};        // A/N B^((1 - l + j)/N)
};

struct SpectralState {
  bool negativeWarningGiven = false;  // the negative-moment warning, once per program run
  std::vector<double> omegaWork;      // frequencies with a leading 0 for the interpolation
  // Per (direction, spectrum): SpecFine holds this point's numerically
  // integrated response spectrum (gamma-integrated spectra have none).
  std::vector<char> numericalFine;
  std::vector<SpectrumConstants> constants;  // per spectrum of the run
  // The last powers w^p of the coefficient table's tail (KDINTP).
  struct TailPower {
    double w, p, value;
  };
  std::vector<TailPower> tailPowers;
  // Per spectrum of a point's moments (KDRSPS): integrated numerically,
  // and the constants of a gamma-integrated one.
  std::vector<char> spectrumNumerical;
  std::vector<const SpectrumConstants*> spectrumConstantsInUse;
};

// The run's spectral state, or on a thread inside a SpectralStateInUse the
// state it names.
SpectralState& spectralState();

// For its lifetime, spectralState() on this thread gives S.
class SpectralStateInUse {
 public:
  explicit SpectralStateInUse(SpectralState& s);
  ~SpectralStateInUse();
  SpectralStateInUse(const SpectralStateInUse&) = delete;
  SpectralStateInUse& operator=(const SpectralStateInUse&) = delete;

 private:
  SpectralState* outer_;
};

// The powers of B of spectrum s, made again when its parameters changed.
const SpectrumConstants& spectrumConstants(int32_t s);

// Moments of the orders orders[0..count-1] of gamma-form spectrum s from the
// coefficient table (rows 1..n + 1) into out; the same sums as KDSPCL.
void gammaMoments(int32_t s, int32_t order, int32_t n, const int32_t* orders, int32_t count, double* out);

}  // namespace run
