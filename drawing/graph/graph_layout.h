#pragma once
// The graph drawing's own helpers: the vectors of a curve, and the layout
// rules of axes, markers, histogram bars and grids of pies, kept apart from
// the drawing so that they can be checked on their own.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gdrawing::detail {

// The X, Y, Z, width and label vector identifiers (-1 none) and the legend
// of curve NUMBER; false when there is no such curve.
bool curve_vectors(int32_t number, std::array<int32_t, 5>& ids, std::string& legend);

// The values of numeric vector ID (none when it has no values; none and
// the read status when it cannot be read as numbers).
// The status of a vector whose work area cannot be had.
inline constexpr int32_t kVectorNoMemory = -1;
std::vector<float> vector_values(int32_t id, int32_t& status, std::string_view site = "DWVGET");

// The range an axis takes when all its values equal V.
std::array<float, 2> identical_range(float v);

// The points (1-based) of an M-point curve that carry markers: about 10,
// 30, 50, 70 and 90 per cent along a curve of more than 20 points drawn
// with a line, otherwise every point.
std::vector<int32_t> marker_points(int32_t m, int32_t line_type);

// The centre and width of each bar of a histogram over X, with WIDTHS
// (empty: bars meet halfway between neighbouring X values; a single value
// without a width gets width 1).
struct Bar {
  float centre, width;
};
std::vector<Bar> histogram_bars(std::span<const float> x, std::span<const float> widths);

// A grid of T pies: its columns and rows, and for pie I (0-based) its
// column, its row and the shift to the right, in cells, that centres an
// incomplete last row.
struct PieGrid {
  int32_t columns = 1, rows = 1;
};
PieGrid pie_grid(int32_t t);
struct PieCell {
  int32_t column = 0, row = 0;
  float shift = 0.0f;
};
PieCell pie_cell(int32_t t, int32_t i);

}  // namespace gdrawing::detail

namespace gdrawing::detail {

// The legend origin that the graph drawing chose for the curves' legend
// lines.
struct LegendOrigin {
  float x = 0.0f, y = 0.0f;
};
LegendOrigin& legend_origin();

// Reports "WHAT P with legend: L will not be drawn." (severity 2), after
// the words already put or (FRESH) as a message of its own, and clears the
// position's active flag.
void report_not_drawn(std::string_view what, int32_t position, std::string_view legend, bool fresh = false);

}  // namespace gdrawing::detail
