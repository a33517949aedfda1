#pragma once
// The further result directories of the model database: saved results that
// do not fit the result directories 3, 4 and 5 go to further directories of
// the same result group, which the runs' records list (RUN.RDS); the
// estimate of a run's result space (KDCNTP) over all of them.

#include <cstdint>
#include <span>

#include "fatigue/run/records/records.h"

namespace app {

// The size in words of new result directories: the run setting
// KELDAR_RESULT_DIRECTORY_WORDS when set (at least 2^16, for small discs
// and tests), else the size of every new directory.
int32_t result_directory_words();
// The words of a new superelement directory: the setting
// KELDAR_SUPERELEMENT_DIRECTORY_WORDS when set (as above), else the size of
// every new directory.
int32_t superelement_directory_words();
// True when the model database file holds directory IDIR (open or not).
bool directory_in_file(int32_t idir);
// Opens the further result directories that the records of the runs of the
// current model directory list. Status 0, or the status of a failed opening.
void open_further_result_directories(int32_t& status);
// KDCNTP: walks the points of the run to be made (the elements of the
// current selection with their result points, or three points per hotspot), places their saved
// results in the free space of each result group's directories and of the
// further directories that can still be made, and leaves in ROWS (indexed
// by directory - 1, rows 3 to 5) the used space after the run (the space of
// all POINTS, elements or hotspots, added), the space the group has for
// them (free: its directories' free words and those of the further
// directories it can have) and the number of points whose results it
// holds. Status 1 when not all fit in every group.
void KDCNTP(std::span<run::CapacityRow> rows, int32_t points, int32_t& status);
// The most words that a run of POINTS elements (or hotspots) adds to the
// model directory: its usage rows, its lists of points and usage factors
// and its element set. 0 without a model directory.
int64_t model_directory_need(int32_t points, bool hotspots);
// Connects the run's services for further result directories and the
// estimate.
void install_result_directories();

}  // namespace app
