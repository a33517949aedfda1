#pragma once
// Set-up of a fatigue check of type "TIME HISTORY": the time-history work
// arrays sized from the settings and filled from the wave directions with
// time series (table DWD of directory 1) and their time-series descriptions.

#include <cstdint>
#include <span>
#include <vector>

namespace run {

// Sizes and fills ThResult, ThTime, ThWork (nstep x ndir) and ThAngle
// (ndir) of the check work arrays. nstep is "RAINFLOW NOF STEPS", ndir
// "TIME HISTORY LOAD CASES" (at least 1). Direction t takes the t-th record
// of DWD in list order: its angle in degrees and at most nstep result-case
// numbers; timeSeries[t-1] is the description of its time series (element
// 1 the first time value, 3 the increment, 4 the number of steps), kept at
// transfer. Fewer DWD records than directions leave the last columns 0
// with a warning. status: 0 done, 1 no time steps (a message line is left
// in the buffer for the caller's next message), -6 allocation failed.
void FTGTIM(int32_t& ndir, int32_t& nstep, int32_t& status, std::span<const std::vector<float>> timeSeries);

}  // namespace run
