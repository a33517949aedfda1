#pragma once
// The envfat/ layer: the environment and fatigue data of the model database
// (wave statistics and scatter diagrams, spectra, spreading functions, wave
// directions, SN curves): their tables (tables/), readers and writers
// (access/), commands (commands/), built-in data (library/) and the library
// frame here (frame/). It uses base/, tabledb/, ui/ (menus, help), respdata/
// (the directory switch, response rows), numerics/ (random numbers, SN
// segments, spectra) and iface/ (the scatter diagrams of a results file).
// Nothing of respstat/, framecheck/, graphics/, drawing/, fatigue/,
// display/ or app/.
//
// Subfolders that use each other, and why:
// - access/, commands/ and frame/: the library's registration in frame/
//   installs the command callbacks of commands/ (EFINCB), and commands/ and
//   access/ work in the library's directory through frame/'s switch and
//   helpers.
//
// Frame of the environment and fatigue library: its registration record and
// command callbacks, the switch into the library's own database directory,
// the repeat of the last environment display, and small helpers used across
// the library (names with numbers, wave-direction angles and keys, tolerance
// search, sort with permutation, model objects by name).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "respdata/access/access.h"
#include "ui/core/registry.h"
#include "ui/menu/cbktable.h"

namespace envfat {

// The one marker a wave direction holds in FWD.STA when no wave statistics
// is assigned to it.
inline constexpr std::string_view kNoStatistics = "$NONE";

// Registration record "HAVKO", installed by the application as VERSION_3.
void VERSION_3(std::string& name, std::string& description, std::string& version, std::string& field4,
               std::string& field5, std::string& date);

// Installs the library's command callbacks in the registry (kind 1).
void EFINCB();
// Hands EFINCB a callback of the library that another module implements
// (the environment displays and prints), to be installed under NAME.
void EFINCB_install(std::string_view name, ui::CbkComputational routine, const ui::LuCbkTable& (*table)());
// The tables of the callbacks EFINCB installs, in its order.
std::vector<const ui::LuCbkTable*> EFINCB_tables();

// "EF": into the library's directory (the settings dictionary's), "RESET":
// back to the directory "EF" left; "INSTALL" is accepted and does nothing.
// Status -2 for another option, -1 when the library's directory is unknown,
// or the table database's status when the selection of a directory failed:
// callers then refuse their command with status 1 and write nothing.
void EFSDIR(std::string_view option, int32_t& status);

// Repeats the last environment display for the actions "Plo+Acc",
// "Fil+Plo+Acc" and "Dis+Ref+Acc".
void EFCPLO(std::string_view action, int32_t& status);

// The integer after the first four characters of NAME; status -1 when that
// text is not an integer.
void EFGNUM(std::string_view name, int32_t& number, int32_t& status);
// NAME := a four-character prefix (CODE 4 "INRC", 5 "INRS", 6 "ISTR", 0 the
// name's own first characters) and NUMBER right-adjusted in characters 5-8;
// "****" and status -1 for a number outside 1..9999.
void RGENAM(int32_t code, int32_t number, std::string& name, int32_t& status);

// Angles (degrees) of the FWD wave directions in key order; status is the
// number of rows that did not fit.
void EFWDAN(int32_t maxn, int32_t& n, std::span<float> angles, int32_t& status);

// The angles (radians) of the FWD wave directions in key order.
std::vector<float> waveDirectionRadians();

// The lowest and highest angular frequency (rad/s) of the FWD wave
// directions; false when the model has no wave frequencies.
bool waveFrequencyRange(float& lowest, float& highest);

// Index (1-based) of the first of the N values within TOL of VALUE, or -1.
int32_t EFFTOL(float value, std::span<const float> list, int32_t n, float tol);

// Exchange sort of N values with the permutation (1-based): option 1
// ascending, any other descending.
void EFSORT(int32_t option, int32_t n, std::span<float> values, std::span<int32_t> perm);

// Finds a model object by name for the environment displays: KIND "MEM",
// "JNT", "TYP", "SEC", "MAT" or "SNC". Status 0 found, -1 found but marked
// by its VIS field, -2 not found.
void EFCADR(std::string_view kind, std::string_view name, int32_t& dir, int32_t& addr, int32_t& status);

// The integer key of a wave direction in FWD.DIR and DWD.DIR; the response
// library keeps the one computation of it.
inline int32_t direction_key(double degrees) { return respdata::wave_direction_key(degrees); }

// A text cut or blank-padded to WIDTH.
std::string padded(std::string_view text, std::size_t width);
// Resolves a field (or table) key; 0 when it is not defined here.
int32_t field_id(std::string_view key);
int32_t table_id(std::string_view key);

}  // namespace envfat
