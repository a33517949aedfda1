#pragma once
// State shared by the spectral routines of one program run.

#include <cstdint>
#include <vector>

namespace run {

struct SpectralState {
  bool negativeWarningGiven = false;  // the negative-moment warning, once per program run
  std::vector<double> omegaWork;      // frequencies with a leading 0 for the interpolation
  // Per (direction, spectrum): SpecFine holds this point's numerically
  // integrated response spectrum (gamma-integrated spectra have none).
  std::vector<char> numericalFine;
};

SpectralState& spectralState();

}  // namespace run
