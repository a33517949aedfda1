#pragma once
// The print set-up steps of the start-up database dialog's callback: the
// extended print module initialised and the print-page defaults and
// settings read (once per run), the application's line writer installed,
// and the logical print devices "FILE", "SCREEN" and "CSVFILE" defined.

#include <cstdint>

namespace app {

// I/O units of the logical print devices and of the print module's dump.
// The screen's unit only selects the page model (its lines go to the print
// window), so it is the standard output unit.
inline constexpr int32_t kPrintFileUnit = 45;
inline constexpr int32_t kScreenUnit = 6;
inline constexpr int32_t kCsvFileUnit = 46;
inline constexpr int32_t kPrintDumpUnit = 47;

// Runs the set-up; safe to call at every start-up of a database: the
// module is initialised and the page settings are read on the first call
// only, and devices defined before are kept. Returns 0, or the first status
// of a device definition that failed (a device already defined is no
// failure).
int32_t init_print_devices();

}  // namespace app
