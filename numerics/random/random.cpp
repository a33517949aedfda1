// Shuffled linear congruential generator (the portable RAN2 of Press et al.,
// Numerical Recipes, first edition).

#include "numerics/random/random.h"

namespace numerics {
namespace {

constexpr int64_t kModulus = 714025;
constexpr int64_t kMultiplier = 1366;
constexpr int64_t kIncrement = 150889;
constexpr int kTableLength = 97;
constexpr float kScale = 1.4005112e-6f;  // nearest single-precision value to 1/714025

// One generator per thread: the threads that check points side by side
// draw their streams without touching each other's (a stream started with a
// negative seed is the same on every thread).
RandomState& generatorState() {
  thread_local RandomState state;
  return state;
}

// The remainder of value by the modulus, never negative. For the states the
// 32-bit method keeps in range this is its own remainder.
int32_t reduce(int64_t value) {
  int64_t r = value % kModulus;
  if (r < 0) r += kModulus;
  return static_cast<int32_t>(r);
}

int32_t step(int32_t idum) { return reduce(kMultiplier * idum + kIncrement); }

}  // namespace

float RAN2(int32_t& idum) {
  RandomState& s = generatorState();
  if (idum < 0 || !s.used) {
    s.used = true;
    idum = reduce(kIncrement - static_cast<int64_t>(idum));
    for (int j = 0; j < kTableLength; ++j) {
      idum = step(idum);
      s.ir[j] = idum;
    }
    idum = step(idum);
    s.iy = idum;
  }
  // 0 <= iy < modulus, so the index lies in 1..97.
  const int j = 1 + static_cast<int>((kTableLength * static_cast<int64_t>(s.iy)) / kModulus);
  s.iy = s.ir[j - 1];
  const float r = static_cast<float>(s.iy) * kScale;
  idum = step(idum);
  s.ir[j - 1] = idum;
  return r;
}

float EFURND(float lo, float hi, int32_t flag, int32_t& seed) {
  float r;
  if (flag < 1) {
    int32_t negated = -seed;
    r = RAN2(negated);
  } else {
    r = RAN2(seed);
  }
  return lo + r * (hi - lo);
}

const RandomState& randomState() { return generatorState(); }

}  // namespace numerics
