#pragma once
// The sea-state loop of one stress point of a check point: moments, damage
// and cycles of every sea state (closed form or rainflow counting of a
// simulated history), their sums per direction and in total, the largest
// most probable amplitudes, the worst sea state and the Weibull fit; and the
// moments of the long-term stress components.

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::sys {
class WorkPool;
}

namespace run {

// The threads that share the sea states of a stress point in the closed
// form (the loop's results are the same bits as on one thread); none, or a
// pool of one thread: the calling thread alone. The pool stays the
// caller's and must outlive its use here.
void setSeaStateThreads(platform::sys::WorkPool* pool);
platform::sys::WorkPool* seaStateThreads();

// The worst sea state of a check point.
struct WorstSeaState {
  float damage = 0, cycles = 0;
  int32_t seaState = 0, point = 0;
};

// Refuses a "RAINFLOW NOF STEPS" outside 5..20 (below, no series holds a few
// cycles; above, the random phases repeat) with a message: status -1; else 0.
void checkRainflowSteps(int32_t steps, int32_t& status);

// Before the first point of a rainflow run: whether a series of 2^steps
// points of time step dt can count the sea states of the run environment
// that have a probability. Its Nyquist frequency must not lie below the
// run's highest wave frequency, and it must last a few zero-crossing
// periods of each sea state's spectrum. What it cannot count is reported
// (the sea states by number, direction, Hs and Tz): status -1; else 0. The
// counts of the run's points start again.
void checkRainflowSeries(float dt, int32_t steps, int32_t& status);

// The fewest cycles that a rainflow count of each sea state (1..nsea, at
// index k-1) held over the points checked since checkRainflowSeries; -1 for
// a sea state not counted (no probability, or no point yet).
std::vector<int32_t> rainflowCycleCounts();
// The run's print of those counts.
void printRainflowCycleCounts();

// Damage and cycles of stress point p (1..NPNT) over all sea states from its
// transfer function in TfP1max. sn: ten SN-curve values of the point;
// thicknessFactors, staticStress and transformation as for KDSMOM;
// resultPoint: the number reported with the worst sea state. The worst sea
// state is updated only by a strictly larger damage. status 0; 1 when the
// rainflow simulation or the response computation fails.
void checkStressPoint(int32_t p, int32_t resultPoint, const float sn[10], const float* thicknessFactors,
                      const float staticStress[6], const double transformation[9], bool allDirections,
                      bool& forwardSpeedWarned, WorstSeaState& worst, int32_t& status);

// Moments and largest amplitudes of long-term stress components first..last
// of stress point p into LtsM0, LtsM2, LtsSmxAmp, LtsSmxIndex.
void checkLongTermComponents(int32_t p, int32_t first, int32_t last, const float* thicknessFactors,
                             const float staticStress[6], const double transformation[9], bool allDirections,
                             bool& forwardSpeedWarned, int32_t& status);

}  // namespace run
