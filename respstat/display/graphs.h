#pragma once
// Graphs of the DISPLAY command drawn into the display "VINTRAMO GRAPH" that
// the caller has begun: global-matrix elements, response spectra and
// co-spectra with their parameter table, short-term responses,
// speed-reduction curves, specific points, first-order transfer functions
// (amplitude, phase and amplitude on a split page, real and imaginary part)
// and second-order transfer functions (surface, contours, cuts).
//
// Bodies are data-set names (17 characters), response and curve names 72.
// A body count of 0 draws the data set current on entry once, with legends
// without a body name. Every routine makes the directory current on entry
// current again before it returns.
//
// Status: 0 when every curve was drawn, a positive count of curves that were
// reported and left out (missing, not calculated, of the wrong type or
// refused by the drawing library), or -1 when no graph was drawn.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace respstat {

// Elements of the frequency-dependent global matrices of KIND ("ADDMASS",
// "POTENTIA", "DAMPING"); a selection is one data-set name or two separated
// by a blank (the coupling of two bodies); a code is row * 10 + column.
// Status 0 or -1.
void DISMAT(int32_t nselections, std::span<const std::string> selections, std::string_view kind, int32_t ncodes,
            std::span<const int32_t> codes, int32_t& status);

// Response spectra ("INRS" + number) or, with COSPECTRUM, co-spectra
// ("INRC" + number), with the table of their common parameters.
void DISRSP(bool cospectrum, int32_t nbodies, std::span<const std::string> bodies, int32_t nnumbers,
            std::span<const int32_t> numbers, int32_t& status);

// Short-term responses ("ISTR" + number).
void DISSTR(int32_t nbodies, std::span<const std::string> bodies, int32_t nnumbers, std::span<const int32_t> numbers,
            int32_t& status);

// Speed-reduction curves by name.
void DISSPC(int32_t nbodies, std::span<const std::string> bodies, std::span<const std::string> names, int32_t nnames,
            int32_t& status);

// Specific points, one point each, in the plane whose first two letters
// name the axes ("YZ Plane"); called with the root directory current.
void DISSPP(int32_t npoints, std::span<const std::string> names, std::string_view plane, int32_t& status);

// First-order transfer functions per body, name, direction (degrees) and
// Froude number, as the settings "ABSCISSA AXIS", "ORDINATE VALUES" and
// "ORDINATE UNITS" say. With "ORDINATE VALUES" 2 the routine leaves the
// display "PHASE" being drawn on the upper part of the page.
void DISRVA(int32_t nbodies, std::span<const std::string> bodies, int32_t nnames, std::span<const std::string> names,
            int32_t ndirections, std::span<const float> directions, int32_t nfroudes, std::span<const float> froudes,
            int32_t& status);

// The amplitude of one second-order transfer function over both frequencies
// of one direction pair, as a "Surface" or as a "Contour" with the levels
// LOW, HIGH, STEP. A blank BODY draws the current data set. Status 0 or -1.
void DISR2S(std::string_view type, std::string_view body, std::string_view name, float direction1,
            float direction2, float low, float high, float step, int32_t& status);

// Cuts of second-order amplitudes along a fixed first frequency (FIXED 1),
// second frequency (2), difference (3) or sum (4) equal to FREQUENCY,
// against the abscissa ABSCISSA (1 first frequency, 2 second, 3 difference,
// 4 sum); one curve per body, name and direction pair.
void DISRV2(int32_t nbodies, std::span<const std::string> bodies, int32_t nnames, std::span<const std::string> names,
            int32_t nfirst, std::span<const float> first, int32_t nsecond, std::span<const float> second, int32_t fixed,
            float frequency, int32_t abscissa, int32_t& status);

}  // namespace respstat
