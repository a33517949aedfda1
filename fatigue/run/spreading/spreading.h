#pragma once
// The report that warns, before a stochastic run, when a symmetric cosine
// wave spreading function is applied to wave directions that cannot carry
// it smoothly, with the table of spreading weights. It prints the outcome
// of the spreading check that the run-environment builder made (the check
// records, angles and weights of runEnvironment().spreadingCheck).

#include <cstdint>

namespace run {

// Prints the report to the message output, every block with severity 0:
// ndir wave directions, ndirp with a probability, nstat with wave
// statistics, ncos with cosine spreading, nwarn concerned; spacing on when
// the directions are evenly spaced. status is always 0.
void KDSPRW(int32_t ndir, int32_t ndirp, int32_t nstat, int32_t ncos, int32_t nwarn, bool spacing,
            int32_t& status);

}  // namespace run
