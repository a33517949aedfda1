// KDPRTH: the heading lines of a fatigue result table: kind of results, run
// and superelement, priority, usage-factor range and design fatigue life.

#include <algorithm>

#include "app/print/layout/layout.h"
#include "base/text/text.h"
#include "tabledb/settings/settings.h"

namespace print {

namespace {

// TEXT placed from column COL (1-based) of LINE.
void place(std::string& line, std::size_t col, std::string_view text) {
  // Stops at the end of the line, which is never extended: callers must size the line first, and
  // text that does not fit is cut.
  for (std::size_t i = 0; i < text.size() && col - 1 + i < line.size(); ++i) line[col - 1 + i] = text[i];
}

std::string fixed(float value, std::string_view format, std::string_view adjust) {
  std::string t(6, ' ');
  int32_t n = 0;
  base::TXREAL(value, adjust, format, 0, t, 6, n);
  return t;
}

// An empty answer means that no priority line is written. Sort option 2 adds the interpolation
// points to the wording, but not for elements under MWL.
std::string priorityLine(std::string_view priority, bool hotspots, int32_t sortOption) {
  if (sameWord(priority, "MWL")) {
    if (!hotspots) return "Priority.....: Worst Usage Factor";
    return sortOption == 2 ? "Priority.....: Worst Usage Factor Hot&IntPnt" : "Priority.....: Worst Usage Factor. Hotspots";
  }
  if (sameWord(priority, "WSS"))
    return sortOption == 2 ? "Priority.....: Worst Sea State. Hot&IntPnt" : "Priority.....: Worst Sea State. Hotspots";
  if (sameWord(priority, "FEL"))
    return hotspots ? "Priority.....: Selected Hotspots" : "Priority.....: Selected Elements";
  return {};
}

}  // namespace

// Collects the lines first and copies them afterwards, so that optional lines leave no gaps. On
// return nline is the number of lines copied, 0 if the caller gave no room.
void KDPRTH(std::string_view runName, std::string_view checkType, std::string_view priority, std::string_view range,
            float limit1, float limit2, bool hotspots, float designLife, int32_t sortOption, int32_t nclear,
            int32_t& nline, std::span<std::string> lines, std::size_t width) {
  // Limits nclear to the lines available; a negative value clears nothing.
  const std::size_t clear = std::min<std::size_t>(static_cast<std::size_t>(std::max(nclear, 0)), lines.size());
  for (std::size_t i = 0; i < clear; ++i) lines[i].assign(width, ' ');
  nline = 0;
  std::string super(16, ' ');
  tabledb::DAGETC("SUPERELEMENT", super);
  super.resize(16, ' ');
  std::string name(runName.substr(0, std::min<std::size_t>(runName.size(), 8)));
  name.resize(8, ' ');
  base::TXCONV(name, "Left");
  std::string type(checkType.substr(0, std::min<std::size_t>(checkType.size(), 12)));
  type.resize(12, ' ');

  std::vector<std::string> out;
  out.push_back(type + (hotspots ? "   HOTSPOT fatigue check results" : "   ELEMENT fatigue check results"));
  out.push_back("Run: " + name + "  Superelement " + super);
  if (std::string p = priorityLine(priority, hotspots, sortOption); !p.empty()) out.push_back(p);
  if (sameWord(range, "ABOVE") || sameWord(range, "BELOW")) {
    std::string l = sameWord(range, "ABOVE") ? "Usage factor : Above" : "Usage factor : Below";
    // The text is 20 characters long, so the six-character limit fills columns 21 to 26. A limit
    // of 1.5 gives "  1.50" there.
    l.resize(26, ' ');
    place(l, 21, fixed(limit1, "(F6.2)", "Right"));
    out.push_back(l);
  } else if (sameWord(range, "BETWEEN")) {
    std::string l = "Usage factor : Between        and";
    // The first limit fills columns 23 to 28, "and" stands in 31 to 33, and the second limit fills
    // 34 to 39.
    l.resize(39, ' ');
    place(l, 23, fixed(limit1, "(F6.2)", "Right"));
    place(l, 34, fixed(limit2, "(F6.2)", "Right"));
    out.push_back(l);
  }
  std::string life = "Design Fatigue Life: ";
  life += fixed(designLife, "(F6.1)", "Left");
  // The label's 21 characters and the 6 of the number make 27, so one blank is left before
  // "Years".
  life.resize(28, ' ');
  out.push_back(life + "Years");

  // Lines beyond the caller's space are dropped from the end, the design life first.
  for (std::size_t i = 0; i < out.size() && i < lines.size(); ++i) {
    out[i].resize(width, ' ');
    lines[i] = out[i];
    nline = static_cast<int32_t>(i) + 1;
  }
}

}  // namespace print
