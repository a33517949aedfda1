#pragma once
// Response variables derived from stored ones in the current directory: a
// user-specified variable typed into the creation dialog, the first and
// second time derivative of a variable, a linear combination of variables;
// the sorts and the name text these builders and the readers of results
// files share; and the deletion of a named result with its data rows.
//
// Directions are degrees. The builders return status 0 done, 1 refused.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace respdata {

// User-specified variable from the dialog vectors: OPTION "Zero-speed"
// reads "UDir", "UFreq", "Real", "Imag"; "Speed-included" reads "SFronu",
// "SUDir", "SUFreq", "SReal", "SImag" (abbreviations accepted).
void RSPUSR(std::string_view name, std::string_view text, float depth, std::string_view option, int32_t& status);
// First and second derivative with respect to time of SOURCE.
void RSDER1(std::string_view name, std::string_view text, std::string_view source, int32_t& status);
void RSDER2(std::string_view name, std::string_view text, std::string_view source, int32_t& status);
// NAME := sum of FACTORS(l) * NAMES(l), l = 1..N, on the frequencies of
// NAMES(1). A variable whose directions, Froude numbers or frequencies do
// not agree with those of NAMES(1) is reported and left out.
void RSCOMB(std::string_view name, std::string_view text, std::span<const std::string> names,
            std::span<const float> factors, int32_t n, int32_t& status);

// Orders SECOND within runs of consecutive KEY values that differ by at most
// TOL (the last pair: by less than TOL), ascending for OPTION 1, otherwise
// descending; PERM (1-based) follows, KEY stays in place.
void RSSRTG(int32_t option, float tol, int32_t n, std::span<const float> key, std::span<float> second,
            std::span<int32_t> perm);
// PERM (1-based) := the ascending order of VALUES by an exchange sort that
// also swaps equal values; VALUES are not changed.
void RSSRTX(std::span<const float> values, int32_t n, std::span<int32_t> perm);
// Name text (72) of a general response variable of result KIND (1..7),
// component COMP, node or element NUMBER and stress point or section POINT.
void RSGRVN(int32_t kind, int32_t comp, int32_t number, int32_t point, std::string& text);

// Deletes the result NAME of kind KIND with its data rows: status 0
// deleted, 1 no result of that name (or of that kind), -1 a kind that is
// not known.
void RSDELF(std::string_view name, std::string_view kind, int32_t& status);

}  // namespace respdata
