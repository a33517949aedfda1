// Layout rules of the graph drawing.

#include "drawing/graph/graph_layout.h"

#include <algorithm>

#include "platform/sys/alloc.h"

#include "drawing/graph/graph.h"

namespace gdrawing::detail {

// Reads a curve's vector into memory and works out the numbers by which axes, markers, histogram
// bars and pies are placed. The functions keep no state between calls. pie_cell takes its columns
// and rows from pie_grid, so a change to the grid's shape moves the cells with it.
std::vector<float> vector_values(int32_t id, int32_t& status, std::string_view site) {
  status = 0;
  const int32_t n = DWVLEN(id);
  std::vector<float> v;
  if (n <= 0) return v;
  if (!platform::sys::try_resize(v, static_cast<std::size_t>(n), site)) {
    status = kVectorNoMemory;
    return v;
  }
  int32_t count = n;
  DWVGET(id, 1, count, v, status);
  if (status != 0) v.clear();
  return v;
}

std::array<float, 2> identical_range(float v) {
  if (v < 0) return {1.5f * v, 0.75f * v};
  if (v > 0) return {0.5f * v, 1.5f * v};
  return {-1.0f, 1.0f};
}

std::vector<int32_t> marker_points(int32_t m, int32_t line_type) {
  std::vector<int32_t> points;
  if (m > 20 && line_type != 0) {
    // Integer division rounds down: m = 21 gives the points 2, 6, 10, 14 and 18.
    for (int32_t i = 0; i < 5; ++i) points.push_back(m * (1 + 2 * i) / 10);
  } else {
    for (int32_t i = 1; i <= m; ++i) points.push_back(i);
  }
  return points;
}

std::vector<Bar> histogram_bars(std::span<const float> x, std::span<const float> widths) {
  const std::size_t m = x.size();
  std::vector<Bar> bars(m);
  for (std::size_t i = 0; i < m; ++i) {
    if (i < widths.size()) {
      bars[i] = {x[i], widths[i]};
    } else if (m == 1) {
      bars[i] = {x[0], 1.0f};
    } else if (i == 0) {
      bars[i] = {x[0], x[1] - x[0]};
    } else if (i == m - 1) {
      bars[i] = {x[i], x[i] - x[i - 1]};
    } else {
      // The edges lie halfway to each neighbour: for X of 1, 2 and 4 the middle bar runs from 1.5
      // to 3, which gives centre 2.25 and width 1.5.
      bars[i] = {(x[i - 1] + 2 * x[i] + x[i + 1]) * 0.25f, (x[i + 1] - x[i - 1]) * 0.5f};
    }
  }
  return bars;
}

PieGrid pie_grid(int32_t t) {
  if (t <= 1) return {1, 1};
  if (t == 2) return {2, 1};
  if (t <= 4) return {2, 2};
  if (t <= 6) return {3, 2};
  if (t <= 9) return {3, 3};
  return {(t + 3) / 4, 4};
}

PieCell pie_cell(int32_t t, int32_t i) {
  const PieGrid g = pie_grid(t);
  PieCell c{i % g.columns, (i / g.columns) % g.rows, 0.0f};
  // The last row of up to fifteen pies is centred when it is not full.
  const int32_t full = (t - 1) / g.columns * g.columns;
  // For t = 5 the grid has 3 columns and full is 3, so pies 3 and 4 move right by half a cell. A
  // full last row gets a shift of 0.
  if (t <= 15 && i >= full) c.shift = 0.5f * static_cast<float>(g.columns - (t - full));
  return c;
}

}  // namespace gdrawing::detail
