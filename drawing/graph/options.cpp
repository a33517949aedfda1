// The options of the selected graph display and the element factors of the
// selected 2-D or 3-D display.

#include <algorithm>
#include <cmath>
#include <array>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/graph/graph.h"

namespace gdrawing {

using namespace detail;

namespace {

// Stores and reads back the settings of the selected display, with the same reference arguments
// carrying values in and out. An option word picks the direction, in most routines by its first
// letter alone. The graph routines first call DWWCHK and return without effect when it yields
// true. Settings of a curve sit in parallel arrays indexed by its position in the graph, so DWOCUR
// must enter a curve before DWOCTY or DWOTYP can change it. DWOTIT works on the drawing settings
// instead, and the two element factors belong to the display itself.
struct CurveType {
  std::string_view name;
  int32_t code;
};
// The codes have gaps, so a matched table index must be translated to its code before it is
// stored.
constexpr std::array<CurveType, 7> kCurveTypes = {{{"Points", 1},
                                                   {"Histogram", 2},
                                                   {"Bar2D", 3},
                                                   {"Bar3D", 4},
                                                   {"Pie2D", 5},
                                                   {"Surface", 11},
                                                   {"Contour", 12}}};
constexpr std::array<std::string_view, 5> kFonts = {"STANDARD", "SIMPLEX-ROMAN", "COMPLEX-ROMAN", "COMPLEX-ITALIC",
                                                    "DUPLEX-ITALIC"};
// The order matters in this table and the two below: the stored value is the index less one, so
// DEFAULT is -1, BLANK 0 and SOLID 1. Moving an entry changes what stored values mean.
constexpr std::array<std::string_view, 7> kLineTypes = {"DEFAULT", "BLANK", "SOLID", "END-POINTS",
                                                        "DOTTED",  "DASHED", "DASH-DOT"};
constexpr std::array<std::string_view, 9> kMarkers = {"DEFAULT", "NONE",   "DELTA",   "NABLA", "PLUS",
                                                      "CROSS",   "SQUARE", "DIAMOND", "CIRCLE"};
constexpr std::array<std::string_view, 4> kFills = {"DEFAULT", "HOLLOW", "HATCHED", "SOLID"};

// An empty option yields a blank, which matches no letter and so ends in the unimplemented branch
// of the callers.
char first(std::string_view option) { return option.empty() ? ' ' : option[0]; }
bool is_get(std::string_view option) { return first(option) == 'G' || first(option) == 'g'; }
bool is_put(std::string_view option) { return first(option) == 'P' || first(option) == 'p'; }

void unimplemented(std::string_view routine, std::string_view option, int32_t severity) {
  base::MSGPUT(std::string(routine) + " called with unimplemented option:");
  base::MSGATX(1, trimmed(option));
  base::MSGUSE(severity);
}

GraphOptions& graph() { return selected().graph; }

// Position (0-based) of a curve in the selected graph, -1 when absent.
int32_t position(int32_t number) {
  const GraphOptions& g = graph();
  // The second bound keeps the search inside the array even if the count exceeds it.
  for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p)
    if (g.curve[static_cast<std::size_t>(p)] == number) return p;
  return -1;
}

GraphAxis& axis(std::string_view text) {
  const std::string_view a = trimmed(text);
  // The comparison is exact, in capitals; any text other than X or Y selects the third axis.
  return graph().axes[a == "X" ? 0 : a == "Y" ? 1 : 2];
}

template <std::size_t N>
int32_t match(std::string_view text, const std::array<std::string_view, N>& names) {
  // Callers take the result as a 1-based index into the table, and zero or less as no match.
  return find_option(trimmed(text), std::span<const std::string_view>(names), static_cast<int32_t>(N));
}

}  // namespace

void DWOCUR(std::string_view option, int32_t number, std::string_view type, int32_t& status) {
  // Set before the check so that an early return reports 3. Later, 2 means that the curve does not
  // exist, 1 that the graph has no free position, and 0 that the curve was entered. An
  // unimplemented option also returns 0 and is reported by message only.
  status = 3;
  if (DWWCHK("Selected GRA", false, true, "DWOCUR")) return;
  if (first(option) != 'A' && first(option) != 'a') {
    unimplemented("DWOCUR", option, 5);
    status = 0;
    return;
  }
  if (number < 1 || number > curves_created()) {
    status = 2;
    return;
  }
  GraphOptions& g = graph();
  if (g.curve_count >= kCurvePositions) {
    status = 1;
    return;
  }
  // The number must be in place before DWOCTY runs, since that finds the curve by its position. If
  // the type is then illegal, the curve stays in the graph and the status remains 0.
  g.curve[static_cast<std::size_t>(g.curve_count++)] = number;
  status = 0;
  std::string t(type);
  DWOCTY("PUT", number, t);
}

void DWOCTY(std::string_view option, int32_t number, std::string& type) {
  if (DWWCHK("Selected GRA", false, true, "DWOCTY")) return;
  if (!is_get(option) && !is_put(option)) return unimplemented("DWOCTY", option, 2);
  const int32_t p = position(number);
  // A curve that is not in the graph is passed over without a message, and on a get the type is
  // left as it was.
  if (p < 0) return;
  GraphOptions& g = graph();
  const std::size_t at = static_cast<std::size_t>(p);
  if (is_get(option)) {
    std::string_view name;
    for (const CurveType& c : kCurveTypes)
      if (c.code == g.kind[at]) name = c.name;
    type = padded(name, 12);
    return;
  }
  // The size must follow that of kCurveTypes, or the names at the end of a longer table would not
  // be matched.
  std::array<std::string_view, 7> names{};
  for (std::size_t k = 0; k < names.size(); ++k) names[k] = kCurveTypes[k].name;
  const int32_t k = match(type, names);
  if (k <= 0) {
    base::MSGPUT("DWOCTY called with illegal curve type:");
    base::MSGATX(1, trimmed(type));
    base::MSGUSE(2);
    return;
  }
  // For example, Surface is match 6, index 5, and is stored as code 11.
  const int32_t code = kCurveTypes[static_cast<std::size_t>(k - 1)].code;
  g.kind[at] = code;
  // A fill of -1 is DEFAULT and is replaced by the setting for the new type; points, surfaces and
  // contours leave it alone. A fill already chosen survives, so a later change of type does not
  // bring in the new type's setting while the fill differs from -1.
  if (g.fill[at] == -1) {
    const DWSETT& s = drawingSettings();
    if (code == 2) g.fill[at] = s.histogram_fill;
    else if (code == 3 || code == 4) g.fill[at] = s.bar_fill;
    else if (code == 5) g.fill[at] = s.pie_fill;
  }
}

void DWOTYP(std::string_view option, std::string_view object, int32_t number, std::string& type) {
  if (DWWCHK("Drawing DIS", false, true, "DWOTYP")) return;
  const int32_t o = find_option(trimmed(object), {"TEXT", "CURVE-LINE", "CURVE-MARKER", "CURVE-FILL"});
  if (o <= 0) {
    base::MSGPUT("DWOTYP called with illegal OBJECT:");
    base::MSGATX(1, trimmed(object));
    base::MSGUSE(2);
    return;
  }
  // Unlike the other routines, this one needs the whole word PUT in capitals; any other option
  // reads the type.
  const bool put = trimmed(option) == "PUT";
  auto illegal = [&] {
    base::MSGPUT("DWOTYP called with illegal TYPE:");
    base::MSGATX(1, trimmed(type));
    base::MSGATX(1, "when setting");
    base::MSGATX(1, trimmed(object));
    base::MSGUSE(2);
  };
  // The font belongs to the display, so TEXT is handled before the graph check and ignores the
  // curve number.
  if (o == 1) {
    Display& d = selected();
    if (!put) {
      // Fonts are numbered from 1; a number outside the table reads back as an empty name.
      type = padded(d.font >= 1 && d.font <= 5 ? kFonts[static_cast<std::size_t>(d.font - 1)] : "", 20);
      return;
    }
    const int32_t k = match(type, kFonts);
    if (k <= 0) return illegal();
    d.font = k;
    return;
  }
  if (DWWCHK("Selected GRA", false, true, "DWOTYP")) return;
  const int32_t p = position(number);
  if (p < 0) return;
  GraphOptions& g = graph();
  // One reference to the chosen array element serves both the get and the put below.
  int32_t& value = (o == 2 ? g.line_type : o == 3 ? g.marker_type : g.fill)[static_cast<std::size_t>(p)];
  auto name_of = [&](auto& names) {
    // Reverses the shift made when storing, so -1 finds DEFAULT at index 0. A value outside the
    // table gives an empty name.
    const int32_t i = value + 1;
    return i >= 0 && i < static_cast<int32_t>(names.size()) ? names[static_cast<std::size_t>(i)] : std::string_view();
  };
  if (!put) {
    type = padded(o == 2 ? name_of(kLineTypes) : o == 3 ? name_of(kMarkers) : name_of(kFills), 10);
    return;
  }
  const int32_t k = o == 2 ? match(type, kLineTypes) : o == 3 ? match(type, kMarkers) : match(type, kFills);
  if (k <= 0) return illegal();
  // The match is 1-based and DEFAULT must become -1, hence 2 is taken off: DASHED is match 6 and
  // is stored as 4.
  value = k - 2;
}

void DWOATI(std::string_view option, std::string_view axis_text, std::string& title) {
  if (DWWCHK("Selected GRA", false, true, "DWOATI")) return;
  GraphAxis& a = axis(axis_text);
  const char c = first(option);
  if (is_get(option)) title = a.title;
  else if (is_put(option)) {
    // While the title is locked, a put is dropped without a message; L sets the lock, U releases
    // it, and a get works either way.
    if (a.title_lock == 0) a.title = padded(title, 60);
  } else if (c == 'L' || c == 'l') a.title_lock = -1;
  else if (c == 'U' || c == 'u') a.title_lock = 0;
  else unimplemented("DWOATI", option, 5);
}

void DWOLTI(std::string_view option, std::string& title) {
  if (DWWCHK("Selected GRA", false, true, "DWOLTI")) return;
  if (is_get(option)) title = graph().legend_title;
  else if (is_put(option)) graph().legend_title = padded(title, 60);
  else unimplemented("DWOLTI", option, 2);
}

void DWOTIT(std::string_view option, int32_t line, std::string& text) {
  DWSETT& s = drawingSettings();
  std::string* l = line >= 1 && line <= 4   ? &s.user_titles[static_cast<std::size_t>(line - 1)]
                   : line >= 5 && line <= 8 ? &s.further_titles[static_cast<std::size_t>(line - 5)]
                                            : nullptr;
  if (is_get(option)) {
    text = padded(l ? std::string_view(*l) : std::string_view(), std::max<std::size_t>(text.size(), 60));
  } else if (is_put(option)) {
    if (l) *l = padded(text, 60);
  } else {
    unimplemented("DWOTIT", option, 5);
  }
}

void DWOALM(std::string_view option, std::string_view axis_text, int32_t& flag, float& least, float& greatest,
            float& step) {
  if (DWWCHK("Selected GRA", false, true, "DWOALM")) return;
  GraphAxis& a = axis(axis_text);
  if (is_put(option)) {
    a.limits = flag;
    // Only an odd flag carries a range. An even one leaves the stored range untouched, and on a
    // get it leaves the caller's three numbers as they were. Testing for non-zero also accepts
    // negative odd flags, whose remainder is -1.
    if (flag % 2 != 0) a.range = {least, greatest, step};
  } else if (is_get(option)) {
    flag = a.limits;
    if (flag % 2 != 0) least = a.range[0], greatest = a.range[1], step = a.range[2];
  } else {
    unimplemented("DWOALM", option, 5);
  }
}

void DWOASP(std::string_view option, std::string_view axis_text, std::string& scale) {
  if (DWWCHK("Selected GRA", false, true, "DWOASP")) return;
  GraphAxis& a = axis(axis_text);
  if (is_get(option)) {
    scale = padded(a.scale == -1 ? "LOG" : "LINEAR", std::max<std::size_t>(scale.size(), 6));
  } else if (is_put(option)) {
    a.scale = scale.size() > 1 && (scale[1] == 'I' || scale[1] == 'i') ? 0 : -1;
  } else {
    unimplemented("DWOASP", option, 5);
  }
}

void DWOPTX(std::string_view option, int32_t& count, std::span<std::string> texts) {
  if (DWWCHK("Selected GRA", false, true, "DWOPTX")) return;
  GraphOptions& g = graph();
  if (is_put(option)) {
    // The number of notes is held to the texts supplied and to 20, and a negative count becomes 0.
    // A put replaces the whole set, because note_count drops to the new number even though older
    // texts stay in the array.
    const int32_t n = std::clamp<int32_t>(std::min<int32_t>(count, static_cast<int32_t>(texts.size())), 0, 20);
    for (int32_t k = 0; k < n; ++k) g.notes[static_cast<std::size_t>(k)] = padded(texts[static_cast<std::size_t>(k)], 26);
    g.note_count = n;
  } else if (is_get(option)) {
    // The caller's count is both a limit and a result: with 7 notes stored, a count of 10 and room
    // for 5 texts, it comes back as 5.
    count = std::max(0, std::min({g.note_count, count, static_cast<int32_t>(texts.size())}));
    for (int32_t k = 0; k < count; ++k) texts[static_cast<std::size_t>(k)] = g.notes[static_cast<std::size_t>(k)];
  } else {
    unimplemented("DWOPTX", option, 2);
  }
}

void DWOCON(std::string_view option, float& least, float& greatest, float& step) {
  if (DWWCHK("Selected GRA", false, true, "DWOCON")) return;
  GraphOptions& g = graph();
  if (!is_get(option) && !is_put(option)) return unimplemented("DWOCON", option, 2);
  if (g.curve_count < 1) {
    base::MSGPUT("DWOCON called while no curve is active.");
    base::MSGATX(1, "Setting of contour levels ignored.");
    base::MSGUSE(2);
    return;
  }
  // Levels go to the curve entered last, so they must be set after its DWOCUR and before the next
  // one.
  std::array<float, 3>& levels = g.levels[static_cast<std::size_t>(g.curve_count - 1)];
  if (is_get(option)) {
    least = levels[0], greatest = levels[1], step = levels[2];
  } else if (step != 0.0f && (greatest - least) * step > 0.0f) {
    // The step must lead from least towards greatest: 10, 0, -2 is accepted because both factors
    // are negative, while 0, 10, -2 is refused. A NaN fails the comparison too, and refused values
    // leave the old levels in place.
    levels = {least, greatest, step};
  } else {
    base::MSGPUT("DWOCON called with unusable contour levels:");
    base::MSGATX(1, "Min:");
    base::MSGARE(1, least, "Pretty", 6);
    base::MSGATX(1, "Max:");
    base::MSGARE(1, greatest, "Pretty", 6);
    base::MSGATX(1, "Step:");
    base::MSGARE(1, step, "Pretty", 6);
    base::MSGPUT("This setting is ignored.");
    base::MSGUSE(2);
  }
}

void DWOGAD(std::string_view option, std::string& mode) {
  if (DWWCHK("Selected GRA", false, true, "DWOGAD")) return;
  GraphOptions& g = graph();
  if (is_get(option)) {
    mode = padded(g.adjust == 1 ? "Adjust" : "Fixed", std::max<std::size_t>(mode.size(), 6));
  } else if (is_put(option)) {
    const char c = first(mode);
    // The first letter is enough, in either case; an illegal mode is reported and the old one
    // kept.
    if (c == 'A' || c == 'a') g.adjust = 1;
    else if (c == 'F' || c == 'f') g.adjust = 0;
    else {
      base::MSGPUT("DWOGAD called with illegal CADJ:");
      base::MSGATX(1, trimmed(mode));
      base::MSGUSE(5);
    }
  } else {
    unimplemented("DWOGAD", option, 5);
  }
}

namespace {

// A factor of the selected 2-D or 3-D display; nothing without one.
void element_factor(std::string_view routine, std::string_view option, float& factor, float Display::*field) {
  const DWDTAB& t = displayTable();
  // Displays of other types are passed over without a message, and on a get the factor stays
  // unchanged.
  if (t.selected_type != 2 && t.selected_type != 3) return;
  Display& d = selected();
  // A put limits the factor to 0 to 1, so 1.4 is stored as 1. NaN is turned into 0 first, since
  // clamp would let it through.
  if (is_get(option)) factor = d.*field;
  else if (is_put(option)) d.*field = std::isnan(factor) ? 0.0f : std::clamp(factor, 0.0f, 1.0f);
  else unimplemented(routine, option, 2);
}

}  // namespace

// Both factors share one routine and differ only in the member pointer, so they keep the same
// limits.
void DWOSRK(std::string_view option, float& factor) { element_factor("DWOSRK", option, factor, &Display::shrink); }
void DWOSLP(std::string_view option, float& factor) { element_factor("DWOSLP", option, factor, &Display::slope); }

}  // namespace gdrawing
