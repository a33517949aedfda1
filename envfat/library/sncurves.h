#pragma once
// The built-in SN-curve library and standard scatter diagrams of a new model
// database: the data tables of every curve family and diagram, and the
// installers that store them in the current directory.
//
// This module uses envfat/access and envfat/frame, tabledb/core and base/;
// nothing else.

#include <cstdint>
#include <span>
#include <string_view>

namespace envfat {

// A curve given by its intercepts (MPa units) and slopes.
struct InterceptCurve {
  std::string_view name, description;
  float m0, logn0, loga0, m1, loga1;
  std::string_view first_option;
};
// A curve given by points: S0 at 10^logN0 and, for two branches, S1 at 10^logN1 (N/m^2).
struct PointCurve {
  std::string_view name, description, library, suffix;
  float m0, s0, logn0, m1, s1, logn1;
  float thickness[3];
  float sd_log_k0;
};
// A recommended-practice curve: intercepts, slopes and thickness correction.
struct PracticeCurve {
  std::string_view name, description, suffix;
  float m0, logn0, loga0, m1, loga1;
  float thickness[3];
};

std::span<const InterceptCurve> older_class_note_curves();
std::span<const PointCurve> older_and_outside_standard_curves();
std::span<const InterceptCurve> class_note_2010_curves();
std::span<const PracticeCurve> practice_2010_curves();

// The installers: status 0 all stored, -1 stopped at a curve that exists or
// whose record cannot be created (with a message).
void EFLSNA(int32_t& status);
void EFLSNB(int32_t& status);
void EFLSNC(int32_t& status);
void EFLSND(int32_t& status);

// A standard scatter diagram: counts per 100,000 by Hs row and Tz column.
struct ScatterDiagram {
  std::string_view name, text;
  std::span<const float> heights, periods;
  std::span<const int32_t> counts;  // heights.size() rows of periods.size() counts
};
std::span<const ScatterDiagram> standard_scatter_diagrams();

// Installs "QVT-NA", "QVT-WW" and the shape function "PDPM1". Status 0, 1
// when a diagram of the same name exists, -1 when a row cannot be created.
void EFLWST(int32_t& status);

}  // namespace envfat
