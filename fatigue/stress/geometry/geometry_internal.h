#pragma once
// Helpers shared by the element-geometry routines: report lines on an output
// unit, number fields for them, and the determinant tolerance.
#include <cstdint>
#include <string>
#include <string_view>

namespace stress::detail {

// Writes one line on unit IW (nothing when the unit cannot take it).
void put(int32_t iw, std::string_view line);
// Number fields of report lines.
std::string fe(double v);            // " 1.234567890123E+00" style, width 20
std::string fi(int64_t v, int w = 8);  // right-adjusted integer
// 100 times the double-precision machine epsilon.
double det_tolerance();

// Whether a point name (blank-padded) names the auxiliary point of a hotspot.
bool is_aux(std::string_view name);

// Node table of a trace: "            NODE" heading and one line per node.
void put_nodes(int32_t iw, const double* x, const double* y, const double* z, int32_t n);

}  // namespace stress::detail
