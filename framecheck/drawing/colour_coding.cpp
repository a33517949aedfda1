// Colour coding of values by level limits, the joint marker and line
// elements drawn wide.

#include <algorithm>
#include <string>

#include "framecheck/drawing/drawing.h"
#include "drawing/core/drawing.h"
#include "drawing/model/model.h"
#include "graphics/kernel/attrib/attrib.h"
#include "tabledb/settings/settings.h"

namespace framecheck {
namespace {

// Loads the colour coding settings, turns a value into one of up to nine level colours, and draws
// the joint marker and line elements of a given width. FWCOLC has two uses: a GET call fills the
// ColourCoding struct, and later calls with another action pick a colour from it. The drawing
// routines change the graphics kernel's text colour, line width and justification, which FWJMRK
// sets back to fixed values.
constexpr int32_t kColourLength = 20;
constexpr const char* kColourKeys[9] = {"COLOR ONE", "COLOR TWO",   "COLOR THREE", "COLOR FOUR", "COLOR FIVE",
                                        "COLOR SIX", "COLOR SEVEN", "COLOR EIGHT", "COLOR NINE"};
constexpr const char* kLimitKeys[8] = {"CCLIM ONE", "CCLIM TWO",   "CCLIM THREE", "CCLIM FOUR",
                                       "CCLIM FIVE", "CCLIM SIX", "CCLIM SEVEN", "CCLIM EIGHT"};

// Cuts longer names as well as filling shorter ones, so the result is exactly 20 characters.
std::string padded(std::string s) {
  s.resize(kColourLength, ' ');
  return s;
}

}  // namespace

void FWCOLC(std::string_view action, float value, ColourCoding& coding, int32_t set_line, std::string& colour) {
  if (action == "GET") {
    coding.coding = 0;
    tabledb::DAGEIC("COLOR CODING", coding.coding);
    // With coding off, the remaining fields keep whatever they held, and colour is not set by a
    // GET in either case.
    if (coding.coding == 0) return;
    coding.levels = 9;
    tabledb::DAGEIC("COLCOD NOFLEV", coding.levels);
    coding.line_width = 3.0f;
    tabledb::DAGERC("CCLINE WIDTH", coding.line_width);
    coding.value_labels = 1;
    tabledb::DAGEIC("COLCOD VALUE", coding.value_labels);
    coding.legend = 1;
    tabledb::DAGEIC("COLCOD LEGEND", coding.legend);
    for (int k = 0; k < 9; ++k) {
      std::string& c = coding.colours[static_cast<std::size_t>(k)];
      c = padded(c);
      tabledb::DAGETC(kColourKeys[k], c);
    }
    // Limits get no default here, unlike the level count and width above.
    for (int k = 0; k < 8; ++k) tabledb::DAGERC(kLimitKeys[k], coding.limits[static_cast<std::size_t>(k)]);
    return;
  }
  // A level count outside 1..9 would pick past the nine colours.
  const int32_t n = std::clamp(coding.levels, 1, 9);
  // The last level is the fallback for a value that no limit lies below, so n levels use only n -
  // 1 limits.
  int32_t level = n;
  for (int32_t i = 1; i < n; ++i) {
    // The first limit strictly below the value wins, so limits must descend. With 4 levels and
    // limits 0.9, 0.7, 0.5, 0.3, a value of 0.6 gets level 3, 0.9 gets level 2 and 0.2 gets level
    // 4.
    if (coding.limits[static_cast<std::size_t>(i - 1)] < value) {
      level = i;
      break;
    }
  }
  colour = padded(coding.colours[static_cast<std::size_t>(level - 1)]);
  if (set_line == 1) gdrawing::DWOCOL("PUT", "Line", 0, colour);
}

void FWJMRK(std::span<const float, 3> point) {
  std::string c;
  if (!gdrawing::DWWCHK("Drawing 3D", false, true, "DWDELE")) {
    gkernel::LINWID(1.5f);
    gkernel::CJUST(0.5f, 0.15f);
    c = "MEDIUM-LIGHT-GREY";
    gdrawing::DWOCOL("PUT", "Text", 0, c);
    const std::string mark = "o";
    int32_t st = 0;
    gdrawing::DWDTXL(0, point[0], point[1], point[2], std::span<const std::string>(&mark, 1), 1, st);
    gkernel::CJUST(0.0f, 0.0f);
  }
  // Runs whether or not the marker was drawn, so text colour and line width end the same either
  // way.
  c = "ANTI-BACKGROUND";
  gdrawing::DWOCOL("PUT", "Text", 0, c);
  gkernel::LINWID(1.0f);
}

void FWDELW(int32_t id, int32_t nnid, std::span<const int32_t> nids, std::span<float> coords, int32_t type,
            float width, int32_t& status) {
  // The library's element drawing takes the width of line elements itself
  // and restores width 1.0 after their edges.
  gdrawing::DWDELE(id, nnid, nids, coords, type, status, width);
}

}  // namespace framecheck
