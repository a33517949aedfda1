#pragma once
// Prints of the response-statistics module on the print tables of the base
// services: the global overview and the name lists, the data sets and
// superelements, specific points, version limitations, response spectra,
// second-order transfer functions and workability analyses. They print to
// whatever destination the application's PRINT command has set up.
//
// The three-phase prints (RSWSPP, RSWRCS, RSWRVA) open their table in phase
// 1, add one item per phase-2 call and release the table in phase 3; their
// status becomes -1 after a stop request of the page viewer or for another
// phase, so that a caller stops calling phase 2.
//
// This module uses respstat/frame, respdata/, envfat/ (access, frame), the
// print modules of base/ (print, xprint), numerics/grids and tabledb/.

#include <cstdint>
#include <string_view>

namespace respstat {

// Number of rows of the table of FIELDKEY ("TRC.NAM") in the current
// directory whose type field (the key's first four characters and "TYP")
// begins with the trimmed KIND; a blank KIND counts every row.
void RSWOVH(std::string_view fieldkey, std::string_view kind, int32_t& count);

// "All": the global overview; "LTR", "Mat", "RCS", "RSp", "RVa", "STR",
// "SPP", "WSP", "WSF", "WSt", "Wor": the name list of one kind (the first
// three characters count). Another selector prints nothing.
void RSWOVV(std::string_view selector);

// "Dat...": the data sets (bodies); "Sup...": the superelements.
void RSWSUP(std::string_view selector);

// Specific points: phase 1 opens, 2 prints point NAME, 3 releases.
void RSWSPP(int32_t phase, std::string_view name, int32_t& status);

// The limitation list of this version.
void RSWLIM();

// Response spectra (KIND 1) or cross spectra (other KIND): phase 1 opens, 2
// prints spectrum NUMBER, 3 releases.
void RSWRCS(int32_t phase, int32_t kind, int32_t number, int32_t& status);

// Second-order transfer functions: phase 1 opens, 2 prints every point of
// NAME at the direction pair (DIR1, DIR2) and FROUDE, 3 releases.
void RSWRVA(int32_t phase, std::string_view name, float dir1, float dir2, float froude, int32_t& status);

// One workability analysis, completely.
void RSWWOR(std::string_view name, int32_t& status);

}  // namespace respstat
