// Drawing a graph: the ranges of its axes, the page, title lines, legend
// and note-text boxes fitted into the display's window, the axes with their
// labels, grids and titles, then each usable curve or pie.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/graph/graph.h"
#include "drawing/graph/graph_layout.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/surface3d/surface3d.h"
#include "graphics/kernel/text/text.h"

namespace gdrawing {

using namespace detail;

LegendOrigin& detail::legend_origin() {
  static LegendOrigin o;
  return o;
}

void detail::report_not_drawn(std::string_view what, int32_t position, std::string_view legend, bool fresh) {
  if (fresh) base::MSGPUT(what);
  else base::MSGATX(1, what);
  base::MSGAIN(1, position);
  if (!trimmed(legend).empty()) {
    base::MSGATX(1, "with legend:");
    base::MSGATX(1, trimmed(legend));
  }
  base::MSGATX(1, "will not be drawn.");
  base::MSGUSE(2);
  if (position >= 1 && position <= kCurvePositions) selected().graph.active[static_cast<std::size_t>(position - 1)] = 0;
}

namespace {

constexpr std::string_view kAxisLetters = "XYZ";

int32_t axis_index(std::string_view text) {
  const std::string_view a = trimmed(text);
  if (a == "X") return 0;
  if (a == "Y") return 1;
  if (a == "Z") return 2;
  return -1;
}

std::string curve_legend(int32_t number) {
  std::array<int32_t, 5> ids{};
  std::string legend;
  curve_vectors(number, ids, legend);
  return legend;
}

// Foreground colour of the graph's lines and texts.
void foreground() { DWWSCO(0, colourTable().foreground); }

void write_at(float x, float y, std::string_view text) {
  gkernel::LINE(x, y, 0);
  DW2TXT(literal_text(trimmed(text)));
}

}  // namespace

void DWWRNG(std::string_view axis, int32_t number, float& least, float& greatest, int32_t& status) {
  status = 2;
  const int32_t a = axis_index(axis);
  const GraphOptions& g = selected().graph;
  int32_t at = -1;
  for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p)
    if (g.curve[static_cast<std::size_t>(p)] == number) {
      at = p;
      break;
    }
  std::array<int32_t, 5> ids{};
  std::string legend;
  if (a < 0 || at < 0 || !curve_vectors(number, ids, legend)) return;
  const int32_t kind = g.kind[static_cast<std::size_t>(at)];
  const int32_t id = ids[static_cast<std::size_t>(a)];
  int32_t st = 0;
  const std::vector<float> v = vector_values(id, st);
  if (st != 0) {
    least = greatest = 0.0f;
    status = 1;
    return;
  }
  status = 0;
  const std::size_t n = v.size();
  if (kind == 2 && a == 0 && n >= 1) {
    int32_t ws = 0;
    const std::vector<float> w = vector_values(ids[3], ws);
    if (w.size() >= n) {
      least = v[0] - w[0] / 2;
      greatest = v[n - 1] + w[n - 1] / 2;
    } else if (n >= 2) {
      least = v[0] - (v[1] - v[0]) / 2;
      greatest = v[n - 1] + (v[n - 1] - v[n - 2]) / 2;
    } else {
      // A single bar without a width is one unit wide.
      least = v[0] - 0.5f;
      greatest = v[0] + 0.5f;
    }
  } else {
    least = std::numeric_limits<float>::max();
    greatest = -least;
    for (float x : v) {
      least = std::min(least, x);
      greatest = std::max(greatest, x);
    }
  }
  if (a == 1 && (kind == 2 || kind == 3 || kind == 4) && !v.empty() && (least > 0) == (greatest > 0)) {
    least = std::min(least, 0.0f);
    greatest = std::max(greatest, 0.0f);
  }
}

bool axis_limits_drawable(float least, float greatest) {
  const auto within = [](float v) { return std::isfinite(v) && std::fabs(v) < kAxisLimitBound; };
  return within(least) && within(greatest) && least <= greatest;
}

namespace {

// Fixed limits of an axis that are used as they are stored.
bool fixed_limits_used(const GraphAxis& ax) {
  return ax.limits == -1 && axis_limits_drawable(ax.range[0], ax.range[1]);
}

}  // namespace

void DWWAXE(std::string_view axis, std::array<float, 2>& range, float& step, int32_t& status) {
  status = 0;
  const int32_t a = axis_index(axis);
  if (a < 0) {
    base::MSGPUT("DWWAXE called with illegal AXIS value:");
    base::MSGATX(1, trimmed(axis));
    base::MSGUSE(2);
    status = 1;
    return;
  }
  const std::string letter(1, kAxisLetters[static_cast<std::size_t>(a)]);
  GraphOptions& g = selected().graph;
  const GraphAxis& ax = g.axes[static_cast<std::size_t>(a)];
  const bool log = ax.scale == -1;
  range = {ax.range[0], ax.range[1]};
  step = ax.range[2];
  bool default_step = false;
  if (ax.limits == -1 && !fixed_limits_used(ax)) {
    // Limits stored by an older session or another caller that no axis can
    // take (reversed, not finite, or too large): the axis gets its limits
    // from the data instead.
    base::MSGPUT("The fixed limits on the");
    base::MSGATX(1, letter);
    base::MSGATX(1, "axis cannot be drawn:");
    base::MSGARE(1, range[0], "Pretty", 6);
    base::MSGATX(1, "to");
    base::MSGARE(1, range[1], "Pretty", 6);
    base::MSGATX(0, ".");
    base::MSGATX(1, "Limits from the data are used.");
    base::MSGUSE(2);
  }
  if (fixed_limits_used(ax)) {
    if (log && (range[0] <= 0 || range[1] <= 0)) {
      base::MSGPUT("The fixed limits on the");
      base::MSGATX(1, letter);
      base::MSGATX(1, "axis are not");
      base::MSGATX(1, "both positive. Please change the limits or");
      base::MSGATX(1, "select a linear axis.");
      base::MSGUSE(2);
      status = 1;
      return;
    }
    if (!log && !(step > 0 && std::isfinite(step))) {
      base::MSGPUT("The step between ticks on the");
      base::MSGATX(1, letter);
      base::MSGATX(1, "axis is not");
      base::MSGATX(1, "positive. A default value has been used.");
      base::MSGUSE(2);
      default_step = true;
    }
  } else {
    bool first = true;
    for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p) {
      const std::size_t at = static_cast<std::size_t>(p);
      if (g.active[at] == 0) continue;
      float lo = 0, hi = 0;
      int32_t st = 0;
      DWWRNG(letter, g.curve[at], lo, hi, st);
      if (st != 0) {
        base::MSGPUT("Internal storage confusion. Cannot find ID");
        base::MSGATX(1, "for");
        base::MSGATX(1, letter);
        base::MSGATX(1, "vector in graph number");
        base::MSGAIN(1, p + 1);
        base::MSGUSE(5);
        status = 1;
        return;
      }
      if (log && lo <= 0) {
        base::MSGPUT("One or more values on the");
        base::MSGATX(1, letter);
        base::MSGATX(1, "axis is 0 or");
        base::MSGATX(1, "negative.");
        report_not_drawn("Graph number", p + 1, curve_legend(g.curve[at]));
        continue;
      }
      range = first ? std::array<float, 2>{lo, hi} : std::array<float, 2>{std::min(range[0], lo), std::max(range[1], hi)};
      first = false;
    }
    // Curves without values on this axis (a surface without its Y vector)
    // leave the range empty: it is taken as the single value 0, so that the
    // axis can still be set up instead of spanning the whole number range.
    if (range[0] > range[1]) range = {0.0f, 0.0f};
    default_step = !log;
  }
  if (log) {
    if (range[0] > 0) range[0] = std::log10(range[0]);
    if (range[1] > 0) range[1] = std::log10(range[1]);
    step = 1.0f;
  }
  if (range[1] - range[0] == 0) {
    range = identical_range(range[0]);
    base::MSGPUT("The");
    base::MSGATX(1, letter);
    base::MSGATX(1, "values are all identical.");
    base::MSGATX(1, "Using axis limits: ");
    base::MSGARE(1, range[0], "Pretty", 6);
    base::MSGARE(1, range[1], "Pretty", 6);
    base::MSGUSE(1);
  }
  // The default step is a tenth of the range, taken after equal limits are
  // widened: a step of 0 would leave the axis without ticks.
  if (default_step) step = (range[1] - range[0]) * 0.1f;
}

namespace {

// Gaps, in character heights: between the texts of a page laid out around
// them and the window's edges, and between the x axis' texts and a legend
// below them.
constexpr float kEdgeGap = 0.5f;
constexpr float kLegendGap = 0.5f;

// The character heights that a legend of J lines and a box of NOTES lines
// take below the x axis' texts (with the gap above them); 0 for neither.
float legend_rows(int32_t j, int32_t notes) {
  if (j <= 0 && notes <= 0) return 0.0f;
  return kLegendGap + 1.0f +
         std::max({(static_cast<float>(j) - 0.5f) * 1.05f, static_cast<float>(notes) - 0.5f, 0.0f});
}

// Where the ticks, labels and title of axis A (0 x, 1 y) of the graph
// reach, in the format the graph draws its labels in.
gkernel::diagram::AxisReach axis_reach(const GraphOptions& g, int32_t a) {
  const GraphAxis& ax = g.axes[static_cast<std::size_t>(a)];
  const bool log = ax.scale == -1;
  int32_t ifmt = 0, iw = 1, id = 0;
  switch (ax.format) {
    case 0:
      break;
    case 1:
      ifmt = 1, iw = 8, id = 0;
      break;
    case 2:
      ifmt = 2, iw = 8, id = 3;
      break;
    default:
      gkernel::AXANOT("LAST", a + 1);
      ifmt = 3, iw = 8, id = 1;
      break;
  }
  return gkernel::diagram::axis_reach(a + 1, ifmt, iw, id, log, literal_text(trimmed(ax.title)));
}

// The plot area of a graph laid out around its texts inside WINDOW (x0, x1,
// y0, y1): the x axis' texts and LEGEND character heights of legend below
// it, the y axis' texts left of it, and where they run past the axes' ends
// the room for that; the right and top sides go no further than RIGHT_TOP,
// nor the y axis' texts above TITLE_BOTTOM. The axes are set up for each
// trial page by DEFINE_AXES; the margins only grow, until the texts of the
// page in force fit in them (at most eight trials).
struct PageRoom {
  bool fits = false;
  float left = 0, right = 0, bottom = 0, top = 0;
  float x_reach = 0;  // how far the x axis' texts reach below the plot
  // The first labels of the two axes run into each other at the plot's
  // lower left corner.
  bool corner = false;
};

// While one lives (with ON), labels too close to read are drawn at every
// n-th tick only.
class ThinnedLabels {
 public:
  explicit ThinnedLabels(bool on) : on_(on) {
    if (on_) gkernel::diagram::thin_crowded_labels(true);
  }
  ~ThinnedLabels() {
    if (on_) gkernel::diagram::thin_crowded_labels(false);
  }
  ThinnedLabels(const ThinnedLabels&) = delete;
  ThinnedLabels& operator=(const ThinnedLabels&) = delete;

 private:
  bool on_;
};

PageRoom fit_page_to_texts(const GraphOptions& g, const std::array<float, 4>& window, std::array<float, 2> right_top,
                           float title_bottom, float ch, float legend, const std::function<void()>& define_axes) {
  const float pad = kEdgeGap * ch, below = legend * ch;
  const float x0 = window[0], x1 = window[1], y0 = window[2], y1 = window[3];
  const float tolerance = 1e-4f * std::max(x1 - x0, y1 - y0);
  PageRoom r{false, x0 + pad, right_top[0], y0 + pad + below, std::min(right_top[1], title_bottom - pad), 0.0f};
  for (int32_t trial = 0; trial < 8; ++trial) {
    if (!(r.left < r.right && r.bottom < r.top)) return r;
    gkernel::DEFPAG(r.left, r.right, 1);
    gkernel::DEFPAG(r.bottom, r.top, 2);
    define_axes();
    const gkernel::diagram::AxisReach x = axis_reach(g, 0), y = axis_reach(g, 1);
    PageRoom n = r;
    n.left = std::max({r.left, x0 + pad + y.outward, x0 + pad + x.before});
    n.right = std::min(r.right, x1 - pad - x.after);
    n.bottom = std::max({r.bottom, y0 + pad + below + x.outward, y0 + pad + y.before});
    n.top = std::min({r.top, y1 - pad - y.after, title_bottom - pad - y.after});
    n.x_reach = x.outward;
    n.corner = x.before > y.labels_from && y.before > x.labels_from;
    n.fits = n.left - r.left < tolerance && r.right - n.right < tolerance && n.bottom - r.bottom < tolerance &&
             r.top - n.top < tolerance;
    r = n;
    if (r.fits) return r;
  }
  r.fits = false;
  return r;
}

}  // namespace

void DWDGRA(int32_t& status) {
  status = 3;
  if (DWWCHK("Drawing GRA", false, true, "DWDGRA")) return;
  status = 0;
  DWDTAB& t = displayTable();
  Display& d = selected();
  GraphOptions& g = d.graph;
  foreground();
  gkernel::CFONT(d.font);
  float factor = d.char_factor;
  const float stored_factor = d.char_factor;

  const int32_t first_kind = g.curve_count > 0 ? g.kind[0] : 1;
  const bool surface = first_kind == 11, contour = first_kind == 12, pie = first_kind == 5;
  const bool xy = !surface && !contour && !pie;
  const bool grid = g.grid != 0;

  // The curves' data.
  for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p) {
    std::array<int32_t, 5> ids{};
    std::string legend;
    curve_vectors(g.curve[static_cast<std::size_t>(p)], ids, legend);
    const int32_t n = DWVLEN(ids[0]);
    if (n == 0) {
      base::MSGPUT("The length of the X vector is 0");
      report_not_drawn("Graph number", p + 1, legend);
    } else if (xy && n != DWVLEN(ids[1])) {
      base::MSGPUT("The length of the X and Y vector is not");
      base::MSGATX(1, "the same");
      report_not_drawn("Graph number", p + 1, legend);
    }
  }

  std::array<std::array<float, 2>, 3> range{};
  std::array<float, 3> step{};
  if (!pie) {
    for (int32_t a = 0; a < (surface ? 3 : 2); ++a) {
      int32_t st = 0;
      DWWAXE(std::string(1, kAxisLetters[static_cast<std::size_t>(a)]), range[static_cast<std::size_t>(a)],
             step[static_cast<std::size_t>(a)], st);
      if (st != 0) {
        status = 1;
        return;
      }
    }
  }
  bool any = false;
  for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p) any = any || g.active[static_cast<std::size_t>(p)] != 0;
  if (!any) {
    base::MSGPUT("There is no graph with legal data.");
    base::MSGATX(1, "No display has been performed.");
    base::MSGUSE(2);
    status = 1;
    return;
  }

  // Legend lines j, widest legend o and widest note t (in widths of a
  // character: they are scaled by the character width in force).
  int32_t j = 0;
  std::size_t legend_chars = 0, note_chars = 0;
  bool title_legend = false;
  if (xy) {
    if (!trimmed(g.legend_title).empty()) {
      j = 1;
      title_legend = true;
      legend_chars = trimmed(g.legend_title).size();
    }
    for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p) {
      if (g.active[static_cast<std::size_t>(p)] == 0) continue;
      const std::string legend = curve_legend(g.curve[static_cast<std::size_t>(p)]);
      if (trimmed(legend).empty()) continue;
      ++j;
      legend_chars = std::max(legend_chars, trimmed(legend).size() + 4);
    }
    for (int32_t k = 0; k < g.note_count && k < static_cast<int32_t>(g.notes.size()); ++k)
      note_chars = std::max(note_chars, trimmed(g.notes[static_cast<std::size_t>(k)]).size());
  }
  const int32_t notes = xy ? std::max(g.note_count, 0) : 0;

  // Title lines, each centred within the longest.
  std::vector<std::string> titles;
  std::size_t longest = 0;
  const DWSETT& s = drawingSettings();
  for (int32_t line = 0; line < 8; ++line) {
    const std::string& l = line < 4 ? s.user_titles[static_cast<std::size_t>(line)]
                                    : s.further_titles[static_cast<std::size_t>(line - 4)];
    if (trimmed(l).empty()) continue;
    titles.emplace_back(trimmed(l));
    longest = std::max(longest, titles.back().size());
  }
  for (std::string& l : titles) {
    l = padded(l, longest);
    base::TXCONV(l, "Center");
  }
  const auto k = static_cast<float>(titles.size());
  const float V = k + 1.5f;

  const float x0 = t.current_window[0], x1 = t.current_window[1], y0 = t.current_window[2], y1 = t.current_window[3];
  float left = 0, right = 0, bottom = 0, top = 0, title_y = 0, W = 0;
  // How far the x axis' ticks, labels and title reach below the plot, when
  // the margins follow the texts (below zero: they follow fixed rules).
  float x_reach = -1.0f;
  bool corner = false;
  int32_t w = 0;
  const bool adjust = g.adjust != 0;
  const auto o = [&] { return static_cast<float>(legend_chars) * t.char_width; };
  const auto tw = [&] { return static_cast<float>(note_chars) * t.char_width; };
  // Held to the end of the drawing: labels thinned out on the window
  // screen, and the viewport's own character sizes for a page that has no
  // room for its texts at the legible size.
  std::optional<ThinnedLabels> thinned;
  std::optional<LaidOutCharacters> own_sizes;
  if (pie) {
    const float cw = t.char_width, ch = t.char_height;
    left = x0 + 2 * cw;
    right = x1 - 2 * cw;
    bottom = y0 + ch;
    top = y1 - ch - (k > 0 ? 1.25f * V * ch : 0.0f);
    title_y = y1 - 2 * ch;
  } else {
    if (g.legend_position != -1) w = g.legend_position;
    else if (j > 0) w = j <= 7 && notes <= 8 ? 3 : 4;
    else w = notes == 0 ? 0 : notes <= 8 ? 3 : 4;
    const auto define_axes = [&] {
      for (int32_t a = 0; a < (surface ? 3 : 2); ++a) {
        const std::size_t i = static_cast<std::size_t>(a);
        const GraphAxis& ax = g.axes[i];
        if (fixed_limits_used(ax)) gkernel::DEFAX(range[i][0], range[i][1], step[i], a + 1);
        else if (ax.scale == -1) gkernel::DEFAXX(range[i], 2, a + 1);
        else gkernel::DEFAXA(range[i], 2, a + 1);
      }
    };
    // On the window screen, where the characters are held at their legible
    // size, the margins follow the texts as drawn; a viewport too small for
    // them falls back to its own character sizes and the margins below.
    bool fit_texts = legible_screen_characters() && !surface;
    thinned.emplace(legible_screen_characters());
    int32_t shrinks = 0;
    for (;;) {
      const float cw = t.char_width, ch = t.char_height;
      bool fits = false;
      if (fit_texts) {
        top = y1 - 2 * ch;
        title_y = top - ch;
        if (k > 0) top -= 1.25f * V * ch;
        W = 0.0f;
        right = x1 - 5 * cw;
        if (w == 4) right = adjust ? right - std::max(o(), tw()) - 4 * cw : x1 - 26 * cw;
        const float title_bottom = k > 0 ? title_y - (k - 1.0f) * 1.25f * ch : y1;
        const PageRoom room = fit_page_to_texts(g, {x0, x1, y0, y1}, {right, top}, title_bottom, ch,
                                                w == 3 ? legend_rows(j, notes) : 0.0f, define_axes);
        fits = room.fits;
        left = room.left, right = room.right, bottom = room.bottom, top = room.top;
        x_reach = room.x_reach;
        corner = room.corner;
      } else {
        left = x0 + 2 * ch + (adjust && trimmed(g.axes[1].title).empty() ? 0.0f : 2 * ch);
        right = x1 - 5 * cw;
        if (w == 4) right = adjust ? right - std::max(o(), tw()) - 4 * cw : x1 - 26 * cw;
        fits = left < right;
        if (fits) {
          gkernel::DEFPAG(left, right, 1);
          top = y1 - 2 * ch;
          title_y = top - ch;
          if (k > 0) top -= 1.25f * V * ch;
          W = adjust && trimmed(g.axes[0].title).empty() ? 0.0f : ch;
          bottom = y0 + 2 * ch + W;
          if (w == 3) bottom += adjust ? static_cast<float>(std::max(notes, j) + 2) * ch : 9 * ch;
          fits = bottom < top;
        }
      }
      if (fits) break;
      if (fit_texts) {
        fit_texts = false;
        own_sizes.emplace();
        continue;
      }
      if (shrinks == 0) {
        base::MSGPUT("Viewport is too small -");
        base::MSGATX(1, "adjusting character size.");
        base::MSGUSE(1);
      }
      if (shrinks == 10) {
        base::MSGPUT("Viewport is too small -");
        base::MSGATX(1, "adjustment of character size failed.");
        base::MSGUSE(2);
        DWSCHS("ABSOLUTE", stored_factor);
        status = 1;
        return;
      }
      ++shrinks;
      factor *= 0.8f;
      DWSCHS("ABSOLUTE", factor);
    }
    gkernel::DEFPAG(left, right, 1);
    gkernel::DEFPAG(bottom, top, 2);
    define_axes();
    if (surface) {
      const float sx = range[0][1] - range[0][0], sy = range[1][1] - range[1][0], sz = range[2][1] - range[2][0];
      if (sx == 0 || sy == 0 || sz == 0) {
        base::MSGPUT("Upper and lower bound on the");
        base::MSGATX(1, sx == 0 ? "X" : sy == 0 ? "Y" : "Z");
        base::MSGATX(1, "axsis is the");
        base::MSGATX(1, "same point. Surface plot is therefore not");
        base::MSGATX(1, "possible");
        base::MSGUSE(1);
        status = 1;
        return;
      }
      gkernel::VUSCA(sx / sy, 2);
      gkernel::VUSCA(0.5f * sx / sz, 3);
      gkernel::VUAND(50.0f, 40.0f, 1.0f / (5.0f * std::sqrt(sx * sx + sy * sy + sz * sz)));
    }
  }

  if (!titles.empty()) {
    // On the window screen title lines are centred as the screen draws
    // them, and drawn smaller where they are too wide for the window, down
    // to the size of the other texts.
    const bool screen = legible_screen_characters();
    const float room = x1 - x0 - 2 * kEdgeGap * t.char_height;
    DWSCHS("RELATIVE", 1.25f);
    float drawn = t.char_width * static_cast<float>(longest);
    if (screen) {
      drawn = 0.0f;
      for (const std::string& l : titles) {
        float length = 0.0f;
        int32_t lines = 0;
        gkernel::DATCXC(literal_text(l), length, lines);
        drawn = std::max(drawn, length);
      }
      if (drawn > room) {
        const float smaller = std::max(room / drawn, 1.0f / 1.25f);
        DWSCHS("RELATIVE", smaller);
        drawn *= smaller;
      }
    }
    const float title_x = screen ? 0.5f * (x0 + x1) - 0.5f * drawn : 0.5f - 0.5f * t.char_width * static_cast<float>(longest);
    float y = title_y;
    for (const std::string& l : titles) {
      gkernel::LINE(title_x, y, 0);
      gkernel::CHARC(literal_text(l));
      y -= t.char_height;
    }
    DWSCHS("ABSOLUTE", factor);
  }

  if (pie) {
    for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p) {
      if (g.active[static_cast<std::size_t>(p)] == 0) continue;
      int32_t st = 0;
      DWWPIE(g.curve[static_cast<std::size_t>(p)], left, right, top, bottom, st);
    }
    return;
  }

  const float cw = t.char_width, ch = t.char_height;
  LegendOrigin& lo = legend_origin();
  if (w == 4) lo = {right + 3 * cw, top - ch};
  else if (x_reach >= 0) lo = {x0 + 3 * cw, bottom - x_reach - kLegendGap * ch - ch};
  else lo = {x0 + 3 * cw, bottom - 3.5f * ch - W};
  if (title_legend) write_at(lo.x, lo.y, g.legend_title);

  if (notes > 0) {
    float tx = lo.x, ty = lo.y;
    if (w == 4 && j >= 1) ty = lo.y - static_cast<float>(j + 1) * 1.1f * ch;
    if (w == 3) tx = x1 - tw() - 3 * cw;
    gkernel::PLOREC(tx - cw, tx + tw() + cw, ty - (static_cast<float>(notes) - 0.5f) * ch, ty + ch, 1);
    for (int32_t n = 0; n < notes && n < static_cast<int32_t>(g.notes.size()); ++n)
      write_at(tx, ty - static_cast<float>(n) * ch, padded(g.notes[static_cast<std::size_t>(n)], 26));
  }

  foreground();
  for (int32_t a = 0; a < (surface ? 3 : 2); ++a) {
    const GraphAxis& ax = g.axes[static_cast<std::size_t>(a)];
    const bool log = ax.scale == -1;
    if (surface) {
      gkernel::AXIS3(a + 1);
    } else {
      DWSCHS("RELATIVE", 1.0f);
      gkernel::AXIS(1, a + 1);
    }
    // The y axis leaves its first label out where it would run into the x
    // axis' first one.
    const bool first_left_out = corner && a == 1 && ax.format < 3;
    if (first_left_out) gkernel::AXANOT("LAST", a + 1);
    switch (ax.format) {
      case 0:
        if (log) gkernel::AXXLAB();
        else gkernel::AXALAB();
        break;
      case 1:
        if (log) gkernel::AXGLAB(1, 8, 0);
        else gkernel::AXLAB(1, 8, 0);
        break;
      case 2:
        if (log) gkernel::AXGLAB(2, 8, 3);
        else gkernel::AXLAB(2, 8, 3);
        break;
      default:
        gkernel::AXANOT("LAST", a + 1);
        if (log) {
          gkernel::AXGLAB(3, 8, 1);
        } else {
          gkernel::AXLAB(3, 8, 1);
          gkernel::AXANOT("BOTH", a + 1);
        }
        break;
    }
    if (first_left_out) gkernel::AXANOT("BOTH", a + 1);
    if (grid && !surface) {
      if (log) gkernel::AXGGRD(9, g.grid);
      else gkernel::AXGRD(1, g.grid);
    }
    DWSCHS("ABSOLUTE", factor);
    gkernel::AXTIT(literal_text(trimmed(ax.title)));
  }

  for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p) {
    if (g.active[static_cast<std::size_t>(p)] == 0) continue;
    int32_t st = 0;
    DWDCUR(g.curve[static_cast<std::size_t>(p)], st);
  }

  foreground();
  if (j > 0)
    gkernel::PLOREC(lo.x - cw, lo.x + o() + cw, lo.y - (static_cast<float>(j) - 0.5f) * 1.05f * ch, lo.y + ch, 1);
  status = 0;
}

}  // namespace gdrawing
