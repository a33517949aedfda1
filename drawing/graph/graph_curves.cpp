// Drawing one curve of a graph by its curve type (points and polylines,
// histogram bars, a surface or contour lines) with its legend line, and one
// pie of a grid of pies; the default marker and line types of the n-th
// drawn curve.

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "platform/sys/alloc.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/graph/graph.h"
#include "drawing/graph/graph_layout.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/surface3d/surface3d.h"
#include "graphics/kernel/transform/transform.h"

namespace gdrawing {

using namespace detail;

namespace {

// Draws single curves and pies into a page that DWDGRA has already laid out, with axes and legend
// origin in place. Both entry points look the number up among the active curves of the selected
// display, fetch its vectors and pass them to the plotting kernel by kind; surfaces and contours
// go through a regular matrix first. Status is set ahead of each stage, so an early return leaves
// the right value: 3 for no usable drawing, 2 for not found, 1 for not drawn, 0 for done. Refusing
// a curve through report_not_drawn also clears its active flag, which later counts depend on.
constexpr int32_t kPieSegments = 30;

// A work area of `n` elements for the routine `site`; false, with the
// message, when it cannot be had.
template <class T>
bool work_area(std::vector<T>& v, std::size_t n, std::string_view site) {
  if (platform::sys::try_resize(v, n, site)) return true;
  // The message is only begun here. Callers pass the false on to their not_drawn, whose MSGUSE
  // issues it.
  base::MSGPUT("Not enough memory.");
  return false;
}

// Works in place, so that the points match the axis limits, which DWWAXE also turns into log10:
// 1000 becomes 3. Zero would give minus infinity and a negative value NaN, so DWDCUR checks the X
// and Y ranges before it comes here.
void to_decades(std::vector<float>& v) {
  for (float& x : v) x = std::log10(x);
}

// The legend text of a legend line (60 characters).
std::string legend_text(std::string_view legend) { return padded(literal_text(trimmed(legend)), 60); }

// Surface or contour of one curve; false when its point counts do not
// match.
bool draw_matrix(const GraphOptions& g, std::size_t at, const std::vector<float>& x, const std::vector<float>& y,
                 const std::vector<float>& z, int32_t marker, int32_t line_type) {
  const auto mx = static_cast<int32_t>(x.size()), my = static_cast<int32_t>(y.size()),
             mz = static_cast<int32_t>(z.size());
  // A grid has one Z per X and Y pair: 3 X, 4 Y and 12 Z values. Otherwise the three counts must
  // be equal, as for 12 scattered points. Zero needs its own test below, since 0 times anything
  // equals an empty Z and would pass as a grid.
  const bool gridded = mx * my == mz;
  // A missing Y or Z vector matches no count.
  if (mx == 0 || my == 0 || mz == 0 || (!gridded && !(mx == my && my == mz))) {
    base::MSGPUT("The number of points specified on the X Y and");
    base::MSGATX(1, "Z axis do not match each other.");
    return false;
  }
  // Dereferencing these iterators relies on the test for empty vectors above. The extents go both
  // to the interpolation and to the plot, so the matrix covers exactly the range of the data.
  const auto [xl, xh] = std::minmax_element(x.begin(), x.end());
  const auto [yl, yh] = std::minmax_element(y.begin(), y.end());
  const float xmin = *xl, xmax = *xh, ymin = *yl, ymax = *yh;
  int32_t nx = 0, ny = 0;
  std::vector<float> matrix;
  if (gridded) {
    // Twice as fine as the data in each direction: a 3 by 4 grid gives a 6 by 8 matrix.
    nx = 2 * mx;
    ny = 2 * my;
    std::vector<int32_t> work;
    if (!work_area(matrix, static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), "DWDCUR") ||
        !work_area(work, static_cast<std::size_t>(nx + ny), "DWDCUR"))
      return false;
    gkernel::IRRMAT(x, mx, y, my, z, matrix, nx, ny, work, xmin, xmax, ymin, ymax);
  } else {
    // Scattered points get a square matrix with about four nodes for each point: 50 points have a
    // root of 7.07, rounded to 7, so the matrix is 14 by 14.
    nx = ny = 2 * static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(mx))));
    std::vector<float> work;
    if (!work_area(matrix, static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), "DWDCUR") ||
        !work_area(work, matrix.size(), "DWDCUR"))
      return false;
    gkernel::PTSMAT(x, y, z, mx, matrix, nx, ny, work, xmin, xmax, ymin, ymax);
  }
  // Each data point, X fastest for a grid.
  const auto point = [&](int32_t i) {
    // In a grid with 3 X values, point 5 is X 2, Y 1 and Z 5, counted from 0; scattered points use
    // the same index in all three.
    if (!gridded) return std::array<float, 3>{x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)], z[static_cast<std::size_t>(i)]};
    return std::array<float, 3>{x[static_cast<std::size_t>(i % mx)], y[static_cast<std::size_t>(i / mx)], z[static_cast<std::size_t>(i)]};
  };
  if (g.kind[at] == 11) {
    std::vector<int32_t> work;
    if (!work_area(work, matrix.size() + 100, "DWDCUR")) return false;
    gkernel::PLOMA3(matrix, nx, ny, xmin, xmax, ymin, ymax, static_cast<int32_t>(work.size()), work);
    // Data points are marked only up to 40 of them; with 41 none is. Marker is -1 when markers are
    // switched off and 0 for no marker, and both fail this test.
    if (mz <= 40 && marker > 0) {
      gkernel::BGNTRN();
      gkernel::MODTRN(0);
      gkernel::M3TRNX();
      for (int32_t i = 0; i < mz; ++i) {
        const auto p = point(i);
        // Mode 0 moves without drawing, and the marker is then set at the position reached.
        gkernel::LINE3(p[0], p[1], p[2], 0);
        gkernel::MARKER(marker);
      }
      gkernel::ENDTRN();
    }
    if (g.grid != 0) {
      // DWDCUR has left the curve's own colour in force; the grid walls are drawn in the
      // foreground colour instead.
      DWWSCO(0, colourTable().foreground);
      // The sizes 9 and 1 are those DWDGRA passes for the grid lines of logarithmic and linear
      // plane axes.
      const auto div = [&](int32_t a) { return g.axes[static_cast<std::size_t>(a)].scale == -1 ? -9 : 1; };
      // Back walls seen from the top side, front walls from the under side;
      // neither call has a floor test to switch (mode 0).
      gkernel::M3GRID(32, div(0), div(1), div(2), 1, 0, matrix, nx, work);
      gkernel::M3GRID(64, div(0), div(1), div(2), 2, 0, matrix, nx, work);
    }
  } else {
    const auto& lv = g.levels[at];
    // Levels run from lv[0] to lv[1] in steps of lv[2]; 0 to 100 by 10 gives 10 steps and 3000
    // extra work elements. A step of 0 or less counts as no steps, which also avoids the division
    // by zero.
    const int32_t steps = lv[2] > 0 ? static_cast<int32_t>(std::lround((lv[1] - lv[0]) / lv[2])) : 0;
    std::vector<float> work;
    if (!work_area(work, matrix.size() + 300 * static_cast<std::size_t>(std::max(steps, 0)), "DWDCUR")) return false;
    // Line type 0 suppresses the line of an ordinary curve, but contours are still drawn, with
    // type 1.
    gkernel::PLOCON(matrix, nx, ny, lv[0], lv[1], lv[2], std::max(line_type, 1), work,
                    static_cast<int32_t>(work.size()));
    if (mz <= 40 && marker > 0) {
      std::vector<float> px, py;
      for (int32_t i = 0; i < mz; ++i) {
        const auto p = point(i);
        px.push_back(p[0]);
        py.push_back(p[1]);
      }
      gkernel::PLOMAR(px, py, mz, marker);
    }
  }
  return true;
}

}  // namespace

// Only a negative marker is replaced; 0 stays as the choice of no marker. The table repeats after
// seven curves, so the 8th gets marker 1 again, and an n below 1 is taken as 1.
void DWWDMK(int32_t n, int32_t& marker) {
  static constexpr std::array<int32_t, 7> kMarkers = {1, 3, 5, 2, 4, 6, 7};
  if (marker < 0) marker = kMarkers[static_cast<std::size_t>((std::max(n, 1) - 1) % 7)];
}

// As with markers, 0 is kept and only a negative type is replaced. Without colour the 2nd curve
// gets type 4 and the 5th starts over at 1.
void DWWDLT(int32_t n, int32_t& line_type) {
  static constexpr std::array<int32_t, 4> kLines = {1, 4, 3, 5};
  if (line_type >= 0) return;
  line_type = displayTable().colour ? 1 : kLines[static_cast<std::size_t>((std::max(n, 1) - 1) % 4)];
}

void DWDCUR(int32_t number, int32_t& status) {
  status = 3;
  if (DWWCHK("Drawing GRA", false, true, "DWDCUR")) return;
  GraphOptions& g = selected().graph;
  const DWDTAB& t = displayTable();
  // n becomes the curve's place among the active ones and picks its default colour, marker and
  // line type. lines_above counts the legend title and the earlier active curves that have a
  // legend, the same rule by which DWDGRA sizes the legend box.
  int32_t n = 0, lines_above = trimmed(g.legend_title).empty() ? 0 : 1, at = -1;
  for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p) {
    const std::size_t q = static_cast<std::size_t>(p);
    if (g.active[q] == 0) continue;
    ++n;
    if (g.curve[q] == number) {
      at = p;
      break;
    }
    std::array<int32_t, 5> ids{};
    std::string legend;
    if (curve_vectors(g.curve[q], ids, legend) && !trimmed(legend).empty()) ++lines_above;
  }
  status = 2;
  // An inactive curve ends here too, since the search skips it.
  if (at < 0) return;
  const std::size_t q = static_cast<std::size_t>(at);
  std::array<int32_t, 5> ids{};
  std::string legend;
  curve_vectors(number, ids, legend);
  status = 1;
  for (int32_t a = 0; a < 2; ++a) {
    if (g.axes[static_cast<std::size_t>(a)].scale != -1) continue;
    float lo = 0, hi = 0;
    int32_t st = 0;
    DWWRNG(a == 0 ? "X" : "Y", number, lo, hi, st);
    // lo starts at 0, so a range that cannot be had is refused as well. For histograms the X range
    // includes the bar edges: a first bar centred on 1 with width 2 begins at 0 and is refused.
    if (lo <= 0) {
      base::MSGPUT(a == 0 ? "One or more values on the X axis is 0 or" : "One or more values on the Y axis is 0 or");
      base::MSGATX(1, "negative.");
      base::MSGUSE(2);
      return;
    }
  }
  // The first MSGUSE issues the reason already put together, before report_not_drawn starts a
  // message of its own. Positions are reported from 1, hence at + 1.
  const auto not_drawn = [&] {
    base::MSGUSE(2);
    report_not_drawn("Curve number", at + 1, legend, true);
    status = 1;
  };
  if (DWVLEN(ids[0]) == 0) {
    base::MSGPUT("The length of the X vector is 0");
    not_drawn();
    return;
  }
  std::array<std::vector<float>, 4> v;
  // The four vectors are X, Y, Z and the bar widths. Only the first three belong to an axis and
  // are turned into decades below.
  for (std::size_t i = 0; i < 4; ++i) {
    int32_t st = 0;
    v[i] = vector_values(ids[i], st, "DWDCUR");
    if (st == kVectorNoMemory) {
      base::MSGPUT("Not enough memory.");
      return not_drawn();
    }
    if (st != 0) return;
  }
  for (std::size_t a = 0; a < 3; ++a)
    if (g.axes[a].scale == -1) to_decades(v[a]);

  DWWSCO(-n, g.colour[q]);
  const float cw = t.char_width, ch = t.char_height;
  gkernel::CSIZES(cw, ch);
  gkernel::CFONT(selected().font);
  const LegendOrigin lo = legend_origin();
  // Each legend line takes 1.05 character heights, so with two lines above, this one sits 2.1
  // heights below the origin. If it would come within one height of the bottom, the legend is left
  // out but the curve is still drawn.
  const float ly = lo.y - 1.05f * ch * static_cast<float>(lines_above);
  const bool legend_line = !trimmed(legend).empty() && ly > ch;

  int32_t marker = -1;
  // The default is asked for only inside this branch; outside it, DWWDMK would turn the -1 of
  // switched-off markers into a real marker.
  if (g.markers != 0) {
    marker = g.marker_type[q];
    DWWDMK(n, marker);
    if (marker > 0 && g.marker_size > 0) {
      float xl = 0, yl = 0;
      gkernel::MMLENG("NDC", xl, yl);
      gkernel::MSIZE(g.marker_size * xl);
    }
  }
  int32_t line_type = g.line_type[q];
  DWWDLT(n, line_type);
  int32_t fill = g.fill[q];
  // 0 draws outlines, 1 hatching and 2 solid fill; -1 means the display decides. DWWPIE follows
  // the same rule.
  if (fill == -1) fill = t.colour ? 2 : 0;

  const std::vector<float>&x = v[0], &y = v[1];
  const auto m = static_cast<int32_t>(x.size());
  const auto same_lengths = [&] {
    if (x.size() == y.size()) return true;
    base::MSGPUT("The length of the X and Y vector is not the");
    base::MSGATX(1, "same");
    return false;
  };
  switch (g.kind[q]) {
    case 1: {
      if (!same_lengths()) return not_drawn();
      if (marker > 0) {
        std::vector<float> mx, my;
        // marker_points counts from 1, hence the i - 1. It also takes the line type, which must
        // therefore have its default by now.
        for (int32_t i : marker_points(m, line_type)) {
          mx.push_back(x[static_cast<std::size_t>(i - 1)]);
          my.push_back(y[static_cast<std::size_t>(i - 1)]);
        }
        gkernel::PLOMAR(mx, my, static_cast<int32_t>(mx.size()), marker);
      }
      if (line_type > 0 && m > 1) gkernel::PLOTAB(x, y, m, line_type);
      if (legend_line) {
        gkernel::LINE(lo.x, ly, 0);
        gkernel::TABLEG(line_type, marker, legend_text(legend));
      }
      break;
    }
    case 2: {
      if (!same_lengths()) return not_drawn();
      const std::vector<Bar> bars = histogram_bars(x, v[3]);
      for (std::size_t i = 0; i < bars.size(); ++i) {
        // Each bar is a call of its own because a call takes a single width. Bars run from 0 to
        // the value, and y[i] relies on same_lengths having passed.
        const std::array<float, 1> c{bars[i].centre}, ya{0.0f}, yb{y[i]};
        if (fill == 0) gkernel::PLOBAR(c, ya, yb, 1, bars[i].width, 1);
        else if (fill == 1) gkernel::HACBAR(c, ya, yb, 1, bars[i].width, 45.0f, 1);
        else gkernel::FILBAR(c, ya, yb, 1, bars[i].width, 1, 1);
      }
      if (legend_line) {
        gkernel::LINE(lo.x, ly, 0);
        if (fill == 2) gkernel::FILLEG(ch, 1, legend_text(legend));
        else gkernel::BARLEG(ch, fill == 0 ? -1.0f : 45.0f, legend_text(legend));
      }
      break;
    }
    case 11:
    case 12:
      if (!draw_matrix(g, q, x, y, v[2], marker, line_type)) return not_drawn();
      break;
    default:
      break;  // Bar2D and Bar3D curves draw nothing.
  }
  status = 0;
}

void DWWPIE(int32_t number, float left, float right, float top, float bottom, int32_t& status) {
  status = 3;
  if (DWWCHK("Drawing GRA", false, true, "DWWPIE")) return;
  GraphOptions& g = selected().graph;
  const DWDTAB& t = displayTable();
  int32_t pies = 0, before = -1, at = -1;
  // The search does not stop at the match: the grid needs the number of all active pies, while the
  // cell needs only the number before this one.
  for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p) {
    const std::size_t q = static_cast<std::size_t>(p);
    if (g.active[q] == 0 || g.kind[q] != 5) continue;
    if (g.curve[q] == number && at < 0) {
      at = p;
      before = pies;
    }
    ++pies;
  }
  status = 2;
  if (g.curve_count < 1 || at < 0) return;
  std::array<int32_t, 5> ids{};
  std::string legend;
  curve_vectors(number, ids, legend);
  const auto not_drawn = [&] {
    base::MSGUSE(2);
    report_not_drawn("Pie number", at + 1, legend, true);
    status = 1;
  };
  int32_t m = DWVLEN(ids[0]);
  const int32_t ml = ids[4] > 0 ? DWVLEN(ids[4]) : 0;
  if (m == 0) {
    base::MSGPUT("No pie segment sizes defined.");
    return not_drawn();
  }
  // Compared before the cut to 30 segments, so 40 values with 40 labels pass and both are then cut
  // alike.
  if (ml > 0 && ml != m) {
    base::MSGPUT("Number of pie segment labels does not match");
    base::MSGATX(1, "number of values");
    return not_drawn();
  }
  if (m > kPieSegments) {
    base::MSGPUT("The number of segments in a pie cannot be larger");
    base::MSGATX(1, "than");
    base::MSGAIN(1, kPieSegments);
    base::MSGUSE(1);
    base::MSGPUT("Only the first");
    base::MSGAIN(1, kPieSegments);
    base::MSGATX(1, "segments will be drawn");
    if (!trimmed(legend).empty()) {
      base::MSGATX(1, "for pie:");
      base::MSGATX(1, trimmed(legend));
    }
    base::MSGUSE(1);
    m = kPieSegments;
  }
  std::vector<float> values;
  std::vector<std::string> labels;
  if (!work_area(values, static_cast<std::size_t>(m), "DWWPIE") ||
      !work_area(labels, static_cast<std::size_t>(m), "DWWPIE"))
    return not_drawn();
  // Without a label vector these blanks remain and trim to empty text, so the segment loop can
  // index labels in either case.
  for (std::string& l : labels) l.assign(60, ' ');
  int32_t count = m, st = 0;
  DWVGET(ids[0], 1, count, values, st);
  if (st != 0 || count != m) {
    base::MSGPUT("Cannot access pie segment values.");
    return not_drawn();
  }
  if (ml > 0) {
    count = m;
    DWVGTC(ids[4], 1, count, labels, 60, st);
    // Status 4 is accepted; any other failure ends with status 1 and leaves the pie active.
    if (st != 0 && st != 4) {
      status = 1;
      return;
    }
  }

  const float cw = t.char_width, ch = t.char_height;
  gkernel::CSIZES(cw, ch);
  gkernel::CFONT(selected().font);
  const PieGrid grid = pie_grid(pies);
  const PieCell cell = pie_cell(pies, before);
  const float F = (right - left) / static_cast<float>(grid.columns), K = (top - bottom) / static_cast<float>(grid.rows);
  const float cell_left = left + (static_cast<float>(cell.column) + cell.shift) * F;
  const float cell_top = top - static_cast<float>(cell.row) * K;
  // The share of the cell the circle fills falls from 0.75 for one column to 0.45 for four or
  // more. With two columns and cells 0.4 wide and 0.6 high, P is 0.65 and R 0.13; the centre is
  // then raised by about 0.023, leaving more room for the legend below.
  const float P = 0.75f - 0.1f * static_cast<float>(std::min(grid.columns - 1, 3));
  const float R = 0.5f * std::min(F, K) * P;
  const float xc = cell_left + F / 2, yc = cell_top - K / 2 + 0.5f * R * (1 - P);
  gkernel::DEFPIE(xc, yc, R);
  gkernel::PIEDEF(values, m);

  const std::size_t q = static_cast<std::size_t>(at);
  int32_t fill = g.fill[q];
  if (fill == -1) fill = t.colour ? 2 : 0;
  if (!trimmed(legend).empty()) {
    // Centred by counting every character as cw wide, and placed three heights below the circle
    // but never below the cell's lower edge.
    gkernel::LINE(xc - 0.5f * cw * static_cast<float>(trimmed(legend).size()), std::max(yc - R - 3 * ch, cell_top - K), 0);
    DW2TXT(literal_text(trimmed(legend)));
  }
  const auto set = [](std::string_view key, int32_t value, float real = 0.0f) {
    const std::array<int32_t, 1> iv{value};
    const std::array<float, 1> rv{real};
    gkernel::PIESET(key, iv, rv);
  };
  set("DEFAULT", 0);
  // Values appear only together with labels, either as percentages or as the data themselves.
  if (g.pie_labels != 0 && g.pie_values != 0) {
    set("DATA", g.pie_percent != 0 ? 0 : 1);
    set("PERCENT", g.pie_percent != 0 ? 1 : 0);
    if (!trimmed(g.pie_prefix).empty()) set("PREFIX " + std::string(trimmed(g.pie_prefix)), 0);
  } else {
    set("PERCENT", 0);
    set("DATA", 0);
  }
  // The options come from stored settings: the pie package ends the program
  // on a value it does not take, so they are held to its ranges.
  set("INSIDE", std::clamp(g.pie_inside, 0, 2));
  set("ROTATE", std::clamp(g.pie_rotate, 0, 1));
  const int32_t fg = colourTable().foreground;
  set("OUTLINE", fg);
  set("FRAMECOL", fg);
  set("TEXTCOL", fg);
  const float distance = 0.04f / static_cast<float>(grid.rows);
  for (int32_t s = 1; s <= m; ++s) {
    const std::string& label = labels[static_cast<std::size_t>(s - 1)];
    DWWSCO(-s, -1);
    const std::string text = g.pie_labels != 0 ? std::string(trimmed(label)) : std::string();
    // Compared with the stored label, not the drawn text, so a segment is still pulled out when
    // labels are switched off. Segments sharing the label all move. EXPLODE is set anew for each
    // segment, so that one pulled out does not affect the next.
    const bool exploded = !trimmed(g.exploded).empty() && trimmed(label) == trimmed(g.exploded);
    set("EXPLODE", exploded ? 1 : 0, exploded ? distance : 0.0f);
    if (fill == 0) {
      gkernel::HACSEG(s, text, -1.0f);
    } else if (fill == 1) {
      // Neighbouring segments differ in both hatch pattern and angle: odd and even ones alternate,
      // and the angle grows by 15 degrees from 30, so segment 4 has 75.
      if (s % 2 == 1) gkernel::HACREP(1, 0, 1, 0);
      else gkernel::HACREP(1, 0, 0, 0);
      gkernel::HACSEG(s, text, 30.0f + 15.0f * static_cast<float>(s - 1));
    } else {
      gkernel::FILSEG(s, text, 1);
    }
  }
  status = 0;
}

}  // namespace gdrawing
