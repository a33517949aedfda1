#pragma once
// Helpers shared by the static and the transfer-function readers.
#include <cstdint>
#include <memory>
#include <vector>

namespace stress {

// The stress codes of a stress type (RDSTRESS), filtered to the six
// components.
struct StressCodes {
  int32_t reference = -1;
  int32_t nres = 0;
  std::vector<int32_t> filtered;
};

// Reads RDSTRESS REFERENCE. Status 0, or 1 when it cannot be read or holds
// no code or more than the codes a record may have (reported).
int32_t read_stress_codes(int32_t reference, StressCodes& codes);

// The stress-point data KDGLB set up for the element it read last on this
// thread (each thread keeps its own), captured to be installed on another
// thread that converts further records of the same element.
struct StressPointSetupCopy;
std::shared_ptr<const StressPointSetupCopy> capture_stress_point_setup();
void install_stress_point_setup(const StressPointSetupCopy& copy);

}  // namespace stress
