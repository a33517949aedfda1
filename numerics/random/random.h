#pragma once
// Portable uniform random numbers: the shuffled linear congruential generator
// RAN2 (modulus 714025, multiplier 1366, increment 150889, a 97-entry shuffle
// table), and the wrapper through which the rainflow simulation draws.
//
// The generator keeps its state for the whole run, one state per thread; the
// caller owns the running integer it passes by reference. Integer arithmetic
// is done in 64 bits with a non-negative remainder, so every state lies in
// 0..714024 and the generator never fails; for seeds from 1 to 1,571,985
// (the range the rainflow simulation accepts) the sequence is that of the
// 32-bit method.

#include <cstdint>

namespace numerics {

// Largest seed for which the 32-bit method does not overflow.
inline constexpr int32_t kLargestRandomSeed = 1571985;

// Next uniform number in [0, 1). idum < 0 (or the first use) re-seeds.
float RAN2(int32_t& idum);

// lo + r (hi - lo) for the next uniform r. flag < 1: the generator is called
// with -seed held in a separate variable (seed unchanged); otherwise with seed,
// which it updates.
float EFURND(float lo, float hi, int32_t flag, int32_t& seed);

// Read-only view of the generator state (of the calling thread).
struct RandomState {
  bool used = false;
  int32_t ir[97] = {};
  int32_t iy = 0;
};
const RandomState& randomState();

}  // namespace numerics
