#pragma once
// The database capacity check of a run: the estimate before the run of the
// model directory's space and of its saved results with its checkpoint
// ("pre"), the check before each point from the checkpoint
// on ("run"), and the utilisation print after a run or a deletion ("pos",
// "del").

#include <cstdint>
#include <string_view>

namespace run {

// Status 0 on entry; "run": the number of directories that cannot hold
// the next point; "pre" (before every run): 1 when what the run adds to the
// model directory, or its saved results, do not fit.
void KDCAPC(std::string_view mode, int32_t& status);

// The checkpoint of a run of N points whose results all fit.
int32_t capacityCheckpoint(int32_t n);

}  // namespace run
