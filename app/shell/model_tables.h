#pragma once
// The tables the application defines in its model database: those of
// directory 1 (KDINTB: the results-file, response and environment tables
// and the run environments ENV), those of a superelement's directory
// (KDIUST: runs, members, joints, materials, check positions, hotspots,
// weld normal lines, usage factors and the object sets) and those of the
// result directories (fatigue results per frequency and direction, per
// sea state, moments and statistics).

#include <cstdint>

#include "app/shell/appcommon.h"

namespace app {

// Directory 1's tables, in the current directory (after the dictionary
// tables), in the order SUP, RIF, LST, the response tables, RES, the
// environment library's tables, ENV. Status 0.
void KDINTB(int32_t& status);

// A superelement directory's tables, in the current new directory. Status 0.
void KDIUST(int32_t& status);

// The result tables of result directory number SLOT (1, 2 or 3 of the
// result directories), in the current new directory. Status 0.
void define_result_tables(int32_t slot, int32_t& status);

// Opens a new directory IDIR of the model database, defines its tables
// with DEFINE, closes the definitions and leaves it current. Status 0 or
// the table database's status.
void new_directory(int32_t idir, const char* name, void (*define)(int32_t& status), int32_t& status,
                   int32_t words = kDirectorySize);

}  // namespace app
