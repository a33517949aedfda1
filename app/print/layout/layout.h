#pragma once
// The fatigue result tables of a run: the heading lines (KDPRTH) and the
// record layouts of the three print orientations, wide (KDPRTW), portrait
// (KDPRTP) and landscape (KDPRTL). Each layout is first planned as data (the
// fields with their lines, numbers, headers, types and widths, the grid of
// extra results and the table width) and then defined in the print table.
// This module knows nothing of runs or results: results/ hands it the
// switches and the extra results to lay out. It uses only base/text,
// base/xprint, tabledb/settings and the selection state of fatigue/selection.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace print {

// Extra results a layout can hold.
inline constexpr int32_t kExtraCapacity = 32;

// Table widths recorded by the layouts, one per orientation; the result
// prints draw their closing line of "*" in the width of theirs.
struct ResultTableWidths {
  int32_t landscape = 0;
  int32_t portrait = 0;
  int32_t wide = 0;
};
ResultTableWidths& resultTableWidths();

// (record line, column or field) of one extra result; (0, 0) for none.
struct GridPos {
  int32_t line = 0;
  int32_t col = 0;
  bool operator==(const GridPos&) const = default;
};

// One field of a result record.
struct FieldDef {
  int32_t line = 1;
  int32_t seq = 1;
  std::string header;    // short header as passed (trailing blanks kept)
  std::string text;      // explanatory text
  std::string type;      // "A", "E", "F" or "I"
  int32_t width = 0;
  int32_t decimals = 0;
  int32_t tie = 0;       // relation of the tie to field (1, tieSeq) of line 1; 0 none
  int32_t tieSeq = 0;
};

// What a layout hands the result prints.
struct ResultLayout {
  int32_t lines = 1;                  // record lines
  int32_t count = 0;                  // grid positions (wide: fields)
  int32_t perLine = 0;                // grid columns (wide: fields)
  std::string codes = std::string(kExtraCapacity, 'C');  // code of extra result j at j-1
  std::array<GridPos, kExtraCapacity> grid{};   // grid position of extra result j
  std::array<GridPos, kExtraCapacity> field{};  // field of extra result j
  std::vector<FieldDef> fields;       // in definition order
  int32_t width = 0;                  // table width of this orientation
};

// The inputs every layout takes.
struct LayoutRequest {
  int32_t family = 2;              // element family; 2 shell
  std::string_view priority;       // "WSS" changes the layout
  std::string_view extent;         // "FULL" or "SUMMARY"
  std::string_view kind;           // "HOTSPOTS" or the element check-point kind
  float limit = 1.0f;              // usage-factor limit of a failure
};

// The layouts as data, from the request and the shared switches (Weibull
// fit, weld normal lines and their method; the portrait element layout also
// reads "PRINT ORIENT").
ResultLayout widePlan(const LayoutRequest& r);
ResultLayout portraitPlan(const LayoutRequest& r);
ResultLayout landscapePlan(const LayoutRequest& r);

// Defines the record of PLAN in TABLE (PTBREC, PTNLIN, PTDFLD, PTFATT and
// PTDLFL); returns the first non-zero status of the print-table service
// (the layout routines go on regardless), 0 when every call succeeded.
int32_t defineRecord(int32_t table, const ResultLayout& plan);

// The layout routines. EXTENT is in and out (the wide layout writes "FULL"
// into it); CODES receives the extra codes (NEXTRA entries), GRID and FIELD
// the positions; the table width of the orientation is recorded.
void KDPRTW(int32_t table, int32_t family, std::string_view priority, std::string& extent, std::string_view kind,
            int32_t nextra, float limit, int32_t& count, int32_t& perLine, std::string& codes);
void KDPRTP(int32_t table, int32_t family, std::string_view priority, std::string& extent, std::string_view kind,
            int32_t nextra, float limit, int32_t& count, int32_t& perLine, std::string& codes,
            std::span<GridPos> grid, std::span<GridPos> field);
void KDPRTL(int32_t table, int32_t family, std::string_view priority, std::string& extent, std::string_view kind,
            int32_t nextra, float limit, int32_t& count, int32_t& perLine, std::string& codes,
            std::span<GridPos> grid, std::span<GridPos> field);

// KDPRTH: the heading lines of a result table. LINES holds the heading
// lines (each resized to WIDTH, 59 in use); the first NCLEAR are blanked;
// NLINE gets the number of the last line written (3, 4 or 5).
void KDPRTH(std::string_view runName, std::string_view checkType, std::string_view priority, std::string_view range,
            float limit1, float limit2, bool hotspots, float designLife, int32_t sortOption, int32_t nclear,
            int32_t& nline, std::span<std::string> lines, std::size_t width = 59);

// Shared texts of the layouts.
// The usage-factor limit in the compact form with 3 significant digits,
// left-adjusted in 6 characters.
std::string limitText(float limit);
// "Sector Angle of Weld Normal Line. " followed by the method's text.
std::string angleExplanation(int32_t method);
// Text comparison that ignores trailing blanks.
bool sameWord(std::string_view a, std::string_view b);

}  // namespace print
