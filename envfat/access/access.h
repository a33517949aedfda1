#pragma once
// Readers and writers of the environment tables in the current directory:
// functions (FUN), directional wave spectra (DWC/DWF), wave statistics (WST),
// deterministic wave directions (DWD) and SN curves (SNC). None of them
// switches directories; the caller has made the library's directory current.
//
// This module uses envfat/frame, respdata/directory_switch, tabledb/ and
// base/; nothing else.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace envfat {

// Capacities of the readers. Stores of more values than a reader takes are
// refused, so that nothing is cut silently later.
inline constexpr int32_t kMaxFunctionPoints = 201;
inline constexpr int32_t kMaxSeaStates = 625;
inline constexpr int32_t kMaxSpectrumDirections = 360;
inline constexpr int32_t kMaxNames = 1000;

// -1 when a row of the table of FIELDKEY exists whose type begins with TYPE
// and whose name is NAME (either may be blank), else 0.
int32_t EFEXIS(std::string_view fieldkey, std::string_view type, std::string_view name);
// Names of the rows whose type begins with TYPE, in key order; the wave
// spectra ("FUN.NAM", "WAV-SPC") are sorted by EFSRTN.
void EFFLNA(std::string_view fieldkey, std::string_view type, int32_t maxn, int32_t& n,
            std::span<std::string> names);
// Alphabetic sort with a trailing number compared by its value.
void EFSRTN(int32_t n, std::span<std::string> names);

// Control data of a function (FUN) or of a directional wave spectrum (DWC):
// ACTION "PUT" stores, anything else gets.
void EFFUNC(std::string_view action, std::string_view name, std::string& type, std::span<std::string> text,
            std::span<int32_t> scale, int32_t& npar, std::span<float> par, int32_t& status);
void EFDWCC(std::string_view action, std::string_view name, std::string& type, std::span<std::string> text,
            std::span<int32_t> scale, int32_t& npar, std::span<float> par, int32_t& status);
// Abscissae and ordinates of a function.
void EFGFUV(std::string_view name, int32_t& n, std::span<float> x, std::span<float> y, int32_t& status);
void EFPFUV(std::string_view name, int32_t n, std::span<const float> x, std::span<const float> y,
            int32_t& status);
// A new function row with its control data (TEXT: three texts, the scale
// factors 1) and values, made without looking NAME up: the caller has made
// sure that no row of that name exists. A series of new functions made one
// after another thus leaves the placing of their names in the key index to
// one sort when the index is next read. Status 0, -1 when the row cannot
// be made, -2 for a count of values out of range.
void store_new_function(std::string_view name, std::string_view type, std::span<const std::string> text,
                        std::span<const float> par, std::span<const float> x, std::span<const float> y,
                        int32_t& status);

// Distinct heights and periods (ascending) of a wave statistics and its
// probability matrix PRB(j, k) = prb[(k - 1) * ld + (j - 1)].
void EFGWSC(std::string_view name, int32_t ld, float tolhs, float toltz, int32_t& nhs, std::span<float> hs,
            int32_t& ntz, std::span<float> tz, std::span<float> prb, int32_t& status);

// Frequencies and densities of one direction (degrees) of a directional spectrum.
void EFPDWS(std::string_view name, int32_t n, float dirdeg, std::span<const float> frq, std::span<const float> dns,
            int32_t& status);
void EFGDWS(std::string_view name, float dirdeg, int32_t& n, std::span<float> frq, std::span<float> dns,
            int32_t& status);
// Angles (degrees) of the deterministic wave directions in key order.
void EFDWDA(int32_t maxn, int32_t& n, std::span<float> angles, int32_t& status);

// --- SN curves ---------------------------------------------------------------
// The curve NAME: type, text, the two tail options, the parameters (when
// NPAR > 0 on entry) and the thickness correction. Status -1 when absent.
void EFGSNC(std::string_view name, std::string& type, std::string& text, std::span<std::string> opt,
            std::span<float> par, int32_t& npar, std::span<float> thi, int32_t& status);
// "GET" or "PUT" the thickness correction of a curve; a first value not above
// 0 stores zeros. Status -1 no such curve, -2 another action.
void EFTSNC(std::string_view action, std::string_view name, std::span<float> thi, int32_t& status);
// "GET" the stochastic-curve switch, anything else sets it.
void EFSNST(std::string_view action, int32_t& value);
// Names of the curves of one library list ("SNCrvABS" ...).
void EFSNLS(std::string_view list, int32_t maxn, int32_t& n, std::span<std::string> names);
// Index (1-based) of the first of N texts equal to TEXT, or -1.
int32_t EFTIDX(std::string_view text, std::span<const std::string> list, int32_t n);

}  // namespace envfat
