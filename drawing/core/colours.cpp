// The colour table by scheme, handing it to the kernel, the class colours of
// the displays and the choice of a colour index for an object.

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "graphics/kernel/attrib/attrib.h"

namespace gdrawing {

using namespace detail;

namespace {

struct Hls {
  std::string_view name;
  float hue, lightness, saturation;
};

constexpr std::array<Hls, 34> kDefault = {{
    {"BACKGROUND", 0, 0, 0},          {"ANTI-BACKGROUND", 0, 100, 0},  {"RED", 120, 50, 100},
    {"GREEN", 240, 50, 100},          {"BLUE", 0, 50, 100},            {"CYAN", 300, 50, 100},
    {"MAGENTA", 60, 50, 100},         {"YELLOW", 180, 50, 100},        {"ORANGE", 150, 50, 100},
    {"YELLOW-GREEN", 210, 50, 100},   {"TURQUOISE", 270, 50, 100},     {"CYAN-BLUE", 330, 50, 100},
    {"VIOLET", 30, 50, 100},          {"PURPLE", 90, 50, 100},         {"DARK-GREY", 0, 33, 0},
    {"LIGHT-GREY", 0, 66, 0},         {"REDDISH-BROWN", 120, 50, 50},  {"ABSINTHE", 180, 50, 50},
    {"GREYISH-GREEN", 240, 50, 50},   {"STEEL-GREY", 300, 50, 50},     {"LAVENDER", 0, 50, 50},
    {"GREYISH-MAGENTA", 60, 50, 50},  {"DARK-RED", 120, 25, 100},      {"DARK-GREEN", 240, 25, 100},
    {"DARK-BLUE", 0, 25, 100},        {"DIM-RED", 120, 75, 100},       {"DIM-GREEN", 240, 75, 100},
    {"DIM-BLUE", 0, 75, 100},         {"VERY-DARK-GREY", 0, 14, 0},    {"MEDIUM-DARK-GREY", 0, 44, 0},
    {"MEDIUM-LIGHT-GREY", 0, 56, 0},  {"VERY-LIGHT-GREY", 0, 86, 0},   {"BLACK", 0, 0, 0},
    {"WHITE", 0, 100, 0},
}};

// The colours chosen for a black screen that have too little contrast on
// the white paper of every plot device, with the colour a plot takes for
// them: the light ones darkened to the same hue, white drawn black. An
// entry is replaced only while it still holds its screen colour, so that
// a ramp or the caller's colours under these names are drawn as they are.
struct PaperColour {
  Hls screen;
  float hue, lightness, saturation;
};
constexpr std::array<PaperColour, 7> kPaperColours = {{
    {{"YELLOW", 180, 50, 100}, 180, 35, 100},        // dark yellow
    {{"CYAN", 300, 50, 100}, 300, 35, 100},          // dark cyan
    {{"YELLOW-GREEN", 210, 50, 100}, 210, 35, 100},
    {{"TURQUOISE", 270, 50, 100}, 270, 35, 100},
    {{"ABSINTHE", 180, 50, 50}, 180, 35, 50},
    {{"VERY-LIGHT-GREY", 0, 86, 0}, 0, 66, 0},
    {{"WHITE", 0, 100, 0}, 0, 0, 0},                 // black
}};

// The colour that entry E takes on paper.
Hls on_paper(const ColourEntry& e) {
  const std::string_view name = trimmed(e.name);
  for (const PaperColour& p : kPaperColours)
    if (name == p.screen.name && e.hue == p.screen.hue && e.lightness == p.screen.lightness &&
        e.saturation == p.screen.saturation)
      return {name, p.hue, p.lightness, p.saturation};
  return {name, e.hue, e.lightness, e.saturation};
}

// The two colours of the logo figure (red, green, blue): a deep blue and a
// light sea green.
constexpr std::array<std::array<float, 3>, 2> kLogoRgb = {{{0.05f, 0.20f, 0.55f}, {0.20f, 0.70f, 0.65f}}};

// Default colours of the classes 1 to 8 and of the curve cycle.
constexpr std::array<int32_t, 8> kClassDefault = {1, 1, 1, 1, 7, 5, 2, 1};
constexpr std::array<int32_t, 13> kCurveCycle = {7, 5, 3, 1, 6, 2, 4, 8, 9, 10, 11, 12, 13};

constexpr std::array<std::string_view, 9> kClasses = {
    "POINT", "LINE", "POLYGON-SURFACE", "POLYGON-EDGE", "ELEMENT-CENTROID", "ELEMENT-NODE", "ELEMENT-EDGE",
    "TEXT", "CURVE"};

// Row of the class follow table for a primitive class.
int32_t follow_row(int32_t cls) { return cls == kText ? 4 : cls - 1; }

// The position (1-based) of colour NAME (a trimmed text, not empty) in the
// table as the name search finds it; an exact name is looked for first
// among the entries themselves.
int32_t colour_position(std::string_view name, const DWCOLT& table) {
  const int32_t count = std::clamp<int32_t>(table.count, 0, kColourEntries);
  if (name.find('-') == std::string_view::npos)
    return find_plain_name(name, static_cast<std::size_t>(count),
                           [&](std::size_t k) { return std::string_view(table.entries[k].name); });
  for (int32_t k = 0; k < count; ++k) {
    const std::string_view entry = table.entries[static_cast<std::size_t>(k)].name;
    if (same_name(name, entry)) return k + 1;
  }
  // The abbreviation search among the names it can match: a text that does
  // not begin with a hyphen matches only names with its first letter, and
  // a blank name matches any text. The matches, and so the answer, are those
  // of the search among all names.
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  std::array<std::string_view, kColourEntries> names;
  std::array<int32_t, kColourEntries> position{};
  int32_t m = 0;
  for (int32_t k = 0; k < count; ++k) {
    const std::string_view entry = table.entries[static_cast<std::size_t>(k)].name;
    if (name[0] == '-' || trimmed(entry).empty() || up(entry[0]) == up(name[0])) {
      names[static_cast<std::size_t>(m)] = entry;
      position[static_cast<std::size_t>(m)] = k + 1;
      ++m;
    }
  }
  const int32_t j = base::TXFIND(name, std::span<const std::string_view>(names.data(), static_cast<std::size_t>(m)), m);
  return j > 0 ? position[static_cast<std::size_t>(j - 1)] : j;
}

// colour_position, its answer kept in the table per name until the table
// changes.
int32_t kept_colour_position(std::string_view name, DWCOLT& table) {
  for (std::size_t k = 0; k < table.found_used; ++k)
    if (table.found[k].name == name) return table.found[k].position;
  const int32_t position = colour_position(name, table);
  DWCOLT::FoundName& f = table.found[table.found_next];
  f.name.assign(name);
  f.position = position;
  table.found_next = (table.found_next + 1) % table.found.size();
  table.found_used = std::max(table.found_used, table.found_next == 0 ? table.found.size() : table.found_next);
  return position;
}

// Position (0-based) of a curve number in the selected graph, -1 when absent.
int32_t curve_position(const GraphOptions& g, int32_t number) {
  for (int32_t p = 0; p < g.curve_count && p < kCurvePositions; ++p)
    if (g.curve[static_cast<std::size_t>(p)] == number) return p;
  return -1;
}

}  // namespace

int32_t colour_count() { return colourTable().count; }

std::string colour_name(int32_t k) {
  const DWCOLT& c = colourTable();
  return k >= 0 && k < c.count ? c.entries[static_cast<std::size_t>(k)].name : std::string(20, ' ');
}

void DWWCOT(std::string_view scheme, int32_t number, std::span<const std::string> names, std::span<const float> hls) {
  DWCOLT& c = colourTable();
  c.found_used = c.found_next = 0;
  const int32_t n = std::min(number, kColourEntries - 2);
  c.logo1 = c.logo2 = -1;
  const std::string_view s = trimmed(scheme);
  bool logo_after = true;
  if (s == "Default") {
    for (std::size_t k = 0; k < kDefault.size(); ++k)
      c.entries[k] = ColourEntry{padded(kDefault[k].name, 20), kDefault[k].hue, kDefault[k].lightness,
                                 kDefault[k].saturation};
    c.count = static_cast<int32_t>(kDefault.size());
    c.logo1 = 35;
    c.logo2 = 36;
    logo_after = false;
  } else if (s.substr(0, 4) == "Mono") {
    const std::string_view h = s.size() > 5 ? s.substr(5) : std::string_view();
    float hue = 0, sat = 0;
    if (h == "Red") hue = 120, sat = 100;
    else if (h == "Green") hue = 240, sat = 100;
    else if (h == "Blue") hue = 0, sat = 100;
    if (n < 1) {
      c.count = 2;
    } else {
      // Lightness in equal steps from 86 at index 2 to 14 at index n + 1; a
      // ramp of one colour is the start of the ramp.
      const float d = 3.0f - static_cast<float>(n + 2);
      const float l = n == 1 ? 0.0f : 72.0f / d;
      const float base = n == 1 ? 86.0f : (42.0f - 86.0f * static_cast<float>(n + 2)) / d;
      for (int32_t i = 0; i < n; ++i) {
        ColourEntry& e = c.entries[static_cast<std::size_t>(2 + i)];
        e.hue = hue;
        e.saturation = sat;
        e.lightness = static_cast<float>(i + 3) * l + base;
      }
      c.count = n + 2;
    }
  } else if (s == "Specified") {
    const int32_t m = std::max<int32_t>(0, std::min<int32_t>({n, static_cast<int32_t>(names.size()),
                                                              static_cast<int32_t>(hls.size() / 3)}));
    for (int32_t i = 1; i <= m; ++i) {
      ColourEntry& e = c.entries[static_cast<std::size_t>(i + 1)];
      e.name = padded(names[static_cast<std::size_t>(i - 1)], 20);
      const std::size_t t = 3 * static_cast<std::size_t>(i - 1);
      e.hue = hls[t];
      e.lightness = hls[t + 1];
      e.saturation = hls[t + 2];
    }
    c.count = m + 2;
  }
  if (logo_after && c.count > 0 && c.count < kColourEntries) {
    c.logo1 = c.count + 1;
    c.logo2 = c.count + 2;
  }
  c.foreground = 1;
  c.background = 0;
}

void DWWCTB() {
  if (DWWCHK("Colour Init", false, true, "DWWCTB")) return;
  const DWCOLT& c = colourTable();
  const int32_t m = c.count - 2;
  // Plot devices draw on white paper.
  const bool paper = drawingSettings().hardcopy;
  if (m > 0) {
    std::vector<float> h(static_cast<std::size_t>(m)), l(h.size()), s(h.size());
    for (int32_t k = 0; k < m; ++k) {
      const ColourEntry& entry = c.entries[static_cast<std::size_t>(k + 2)];
      const Hls e = paper ? on_paper(entry) : Hls{"", entry.hue, entry.lightness, entry.saturation};
      float hue = e.hue - 120.0f;
      if (hue < 0) hue += 360.0f;
      h[static_cast<std::size_t>(k)] = hue;
      l[static_cast<std::size_t>(k)] = e.lightness / 100.0f;
      s[static_cast<std::size_t>(k)] = e.saturation / 100.0f;
    }
    gkernel::COTHLS(2, h, l, s, m);
  }
  if (c.logo1 >= 0 && c.logo2 >= 0) DWWLCO(c.logo1, c.logo2);
}

void DWWLCO(int32_t first, int32_t second) {
  const std::array<int32_t, 2> idx = {first, second};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::array<float, 1> r{kLogoRgb[k][0]}, g{kLogoRgb[k][1]}, b{kLogoRgb[k][2]};
    gkernel::COTRGB(idx[k], r, g, b, 1);
  }
}

void DWOCOL(std::string_view option, std::string_view object_class, int32_t number, std::string& colour) {
  if (DWWCHK("Selected DIS", false, true, "DWOCOL")) return;
  static FixedOptions classes(kClasses, 9);
  const int32_t cls = classes.find(trimmed(object_class));
  if (cls <= 0) {
    base::MSGPUT("DWOCOL called with illegal OBJECT:");
    base::MSGATX(1, trimmed(object_class));
    base::MSGUSE(2);
    return;
  }
  const bool get = trimmed(option) == "GET";
  DWCOLT& table = colourTable();
  int32_t value = -1;
  if (!get) {
    const std::string_view name = trimmed(colour);
    const int32_t k = name.empty() ? 0 : kept_colour_position(name, table);
    if (k > 0) {
      value = k - 1;
    } else if (find_option(name, {"DEFAULT"}) != 1) {
      base::MSGPUT("DWOCOL called with illegal COLOUR:");
      base::MSGATX(1, name);
      base::MSGUSE(2);
      return;
    }
  }
  Display& d = selected();
  const bool model = displayTable().selected_type != 1;
  int32_t* slot = nullptr;
  switch (cls) {
    case kPoint: slot = &d.point_colour; break;
    case kLine: slot = &d.line_colour; break;
    case kPolygonSurface: slot = &d.surface_colour; break;
    case kText: slot = &d.text_colour; break;
    case kElementCentroid: slot = model ? &d.centroid_colour : nullptr; break;
    case kElementNode: slot = model ? &d.node_colour : nullptr; break;
    case kElementEdge: slot = model ? &d.element_edge_colour : nullptr; break;
    case kPolygonEdge:
      if (!get) {
        if (number < 1) d.edge_colours.fill(value);
        else if (number <= kEdgePositions) d.edge_colours[static_cast<std::size_t>(number - 1)] = value;
        return;
      }
      if (number < 1 || number > kEdgePositions) {
        base::MSGPUT("DWOCOL called with GET and illegal polygon");
        base::MSGATX(1, "edge number:");
        base::MSGAIN(1, number);
        base::MSGUSE(2);
        colour = padded("", 20);
        return;
      }
      slot = &d.edge_colours[static_cast<std::size_t>(number - 1)];
      break;
    default: {
      if (DWWCHK("Selected GRA", false, true, "DWOCOL")) return;
      const int32_t p = curve_position(d.graph, number);
      if (p < 0) {
        if (get) colour = padded("", 20);
        return;
      }
      slot = &d.graph.colour[static_cast<std::size_t>(p)];
    }
  }
  // The element classes exist for 2-D and 3-D displays only.
  if (slot == nullptr) return;
  if (!get) {
    *slot = value;
    return;
  }
  // The name in capitals, padded to 20 characters.
  std::string_view shown = "DEFAULT";
  if (*slot >= 0) shown = *slot < table.count ? trimmed(table.entries[static_cast<std::size_t>(*slot)].name) : "";
  colour.assign(20, ' ');
  for (std::size_t k = 0; k < std::min<std::size_t>(shown.size(), 20); ++k)
    colour[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[k])));
}

void DWWCIN(std::string_view primitive, std::string_view high_level) {
  if (DWWCHK("Selected DIS", false, true, "DWWCIN")) return;
  static constexpr std::array<int32_t, 5> kPrimitive = {kPoint, kLine, kPolygonSurface, kPolygonEdge, kText};
  static constexpr std::array<int32_t, 4> kHigh = {-1, kElementCentroid, kElementNode, kElementEdge};
  static constexpr std::array<std::string_view, 5> kPrimitiveNames = {"POINT", "LINE", "POLYGON-SURFACE",
                                                                      "POLYGON-EDGE", "TEXT"};
  static constexpr std::array<std::string_view, 4> kHighNames = {"DEFAULT", "ELEMENT-CENTROID", "ELEMENT-NODE",
                                                                 "ELEMENT-EDGE"};
  static FixedOptions primitives(kPrimitiveNames, 5), highLevels(kHighNames, 4);
  const int32_t p = primitives.find(trimmed(primitive));
  if (p <= 0) {
    base::MSGPUT("DWWCIN called with illegal primitive:");
    base::MSGATX(1, trimmed(primitive));
    base::MSGUSE(2);
    return;
  }
  const int32_t h = highLevels.find(trimmed(high_level));
  if (h <= 0) {
    base::MSGPUT("DWWCIN called with illegal high-level object:");
    base::MSGATX(1, trimmed(high_level));
    base::MSGUSE(2);
    return;
  }
  const int32_t row = follow_row(kPrimitive[static_cast<std::size_t>(p - 1)]);
  colourTable().follow[static_cast<std::size_t>(row)][static_cast<std::size_t>(displayTable().selected_slot - 1)] =
      kHigh[static_cast<std::size_t>(h - 1)];
}

int32_t DWWGCO(int32_t object, int32_t colour) {
  const DWCOLT& c = colourTable();
  if (!displayTable().colour && colour != c.background) return c.foreground;
  if (colour >= 0) return colour;
  if (object < 0) return kCurveCycle[static_cast<std::size_t>((-static_cast<int64_t>(object) - 1) % 13)];
  if (object >= 1 && object <= 8) return kClassDefault[static_cast<std::size_t>(object - 1)];
  base::MSGPUT("Illegal use of DWWGCO: Trying to get a");
  base::MSGATX(1, "default colour for an unknown object");
  base::MSGATX(1, "number:");
  base::MSGAIN(1, object);
  base::MSGUSE(2);
  return c.foreground;
}

void DWWSCO(int32_t object, int32_t colour) { gkernel::COTIND(DWWGCO(object, colour)); }

}  // namespace gdrawing
