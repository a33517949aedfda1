#pragma once
// Helpers shared by the layout plans.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/print/layout/layout.h"

namespace print::detail {

// The shared switches that add fields.
struct Switches {
  bool weibull = false;  // Weibull fit switch is 1
  bool weld = false;     // weld normal lines assigned
  int32_t method = 0;    // weld-normal-line method
};
Switches switches();

// FAIL padded with blanks to 40 characters, then the limit text.
std::string failText(std::string_view fail, float limit);
// TEXT cut to a buffer of BUFFER characters.
std::string cut(std::string_view text, std::size_t buffer);

// A field of a fixed block, and a blank one (header and text " ", type A).
inline FieldDef namedField(const char* header, std::string text, const char* type, int32_t width, int32_t decimals) {
  FieldDef f;
  f.header = header;
  f.text = std::move(text);
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  return f;
}
inline FieldDef blankField(int32_t width) { return namedField(" ", " ", "A", width, 0); }

// A column of the fixed block: its fields from line 1 down, and the blank
// field of the lines below them.
struct FixedColumn {
  FieldDef below;
  std::vector<FieldDef> named;
};
// Fixed columns 1..N on every record line of PLAN, texts cut to BUFFER.
void placeFixed(ResultLayout& plan, const std::vector<FixedColumn>& cols, std::size_t buffer);

// One entry of an extra-result list.
struct Extra {
  std::string header = " ";
  std::string text = " ";
  char code = 'C';
  bool summary = false;
  bool blank() const { return header == " "; }
};

// Places the extra list on the grid from record line 1: FIRST is the field
// counter each line starts from, WIDTHS(j) / DECIMAL BASES(j) / TIES(j)
// give per grid position j (1-based) the width, the value B (decimals of an
// E field are W - B) and the tie relation for lines below 1 (0 none).
struct GridRule {
  int32_t first = 5;
  int32_t perLine = 3;
  int32_t (*width)(int32_t j, bool hotspots, bool wss) = nullptr;
  int32_t (*base)(int32_t j, bool hotspots, bool wss) = nullptr;
  int32_t (*tie)(int32_t j, bool hotspots) = nullptr;
  std::size_t textBuffer = 62;
};
void placeGrid(ResultLayout& plan, std::vector<Extra> list, bool summary, bool hotspots, bool wss,
               const GridRule& rule);

}  // namespace print::detail
