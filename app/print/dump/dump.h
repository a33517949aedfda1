#pragma once
// PRINT FATIGUE-RESULTS-DUMP: the dump file and the exceedance file of a
// whole run written from the results the run saved, through the dump
// writer of the check with the layout of a saved run. KDDUMR is the dialog
// callback; KDPDMP the print, called by it and, after a run that saved its
// results and asked for the dump, by the check drivers.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/menu/cbktable.h"

namespace print {

// The stored results of one check point read back into the check work
// arrays (run record, check-point record, position): installed by the
// results store. Not installed, or a nonzero status: the entry's results
// cannot be read and it is skipped.
struct DumpStore {
  std::function<void(int32_t run, int32_t point, int32_t position, int32_t& status)> readPoint;
};
DumpStore& dumpStore();

// The run to print and the dialog's memory.
struct DumpPrintState {
  std::string run = std::string(8, ' ');  // right-justified
  bool memberShown = false;               // "MemNam" put once
};
DumpPrintState& dumpPrintState();

void KDDUMR(std::string& action, int32_t& status);
const ui::LuCbkTable& KDDUMR_table();

// STATUS 0 printed, -1 nothing to print (no options, no results saved, no
// check points), 1 a work array could not be had, or the status of a file
// opening or allocator.
void KDPDMP(int32_t& status);

// Installs KDPDMP as the print the check drivers call after a run.
void installDumpPrint();

}  // namespace print
