#pragma once
// Routines that the kernel's modules call in one another (not public).

#include <array>
#include <cstdint>

namespace gkernel::detail {

// Ends the open picture as ENDPIC does (named groups, end block, the end of
// a recorded area, the 'B' reset).
void end_picture();

// Sets the values of a new picture (Part of the begin of picture).
void picture_start_values();

// Loads the device table: empty slots, no device current.
void G1DEVT();

// Releases the device open in `slot` (1 to 4): end-of-output block, store
// drop, control 3, slot freed. Used by the shutdown.
void release_slot(int32_t slot);

// Asks the current device's status ('C' with p1 = 0) and returns it.
int32_t device_status();

// Reports an error without ending the program, whatever its severity: fills
// the record, flushes an open picture and hands the record to the hook.
void report_error(int32_t code, int32_t value);

}  // namespace gkernel::detail
