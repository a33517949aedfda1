#pragma once
// What the overviews share: the print table they write through, the
// destination and orientation of the call, the text lines with their
// column placement and semicolons, and the name lists.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "respdata/access/rowio.h"

namespace print::sheet {

inline constexpr int32_t kNarrowWidth = 79;
inline constexpr int32_t kWideWidth = 1310;

struct Sheet {
  int32_t table = 0;
  int32_t destination = 1;  // 1 screen, 2 print file, 3 semicolon file
  int32_t orientation = 1;  // 1 landscape, 2 portrait, 3 wide and long
  bool show = false;        // a show button: screen, portrait, no closing message
  int32_t elementsSoFar = 0;
  std::string priority;     // priority code of the last results print

  bool csv() const { return destination == 3; }
  bool portrait() const { return orientation == 2; }
  // Writes TEXT without trailing blanks as one line of the print.
  void line(std::string_view text) const;
  void blank() const { line(" "); }
  void lines(std::initializer_list<std::string_view> texts) const {
    for (std::string_view t : texts) line(t);
  }
};

// A line buffer with 1-based column placement.
class Row {
 public:
  explicit Row(int32_t width = kNarrowWidth) : text_(static_cast<std::size_t>(width), ' ') {}
  // TEXT from column COL on (cut at the buffer's end).
  Row& at(int32_t col, std::string_view text);
  // TEXT right-adjusted (cut from the left) in WIDTH columns at COL.
  Row& right(int32_t col, int32_t width, std::string_view text);
  // TEXT left-adjusted in WIDTH columns at COL (cut to WIDTH).
  Row& left(int32_t col, int32_t width, std::string_view text);
  // Semicolons at COLS when the sheet writes a semicolon file.
  Row& semicolons(const Sheet& s, std::initializer_list<int32_t> cols);
  const std::string& text() const { return text_; }
  void write(const Sheet& s) const { s.line(text_); }

 private:
  std::string text_;
};

// A real in the given run-time format, right-adjusted in WIDTH.
std::string formatted(double value, std::string_view format, int32_t width);
// A real in the compact "Pretty" form (precision 7), left-adjusted.
std::string pretty(float value);
// An integer left-adjusted.
std::string integer(int32_t value);
// TEXT without leading and trailing blanks.
std::string trimmed(std::string_view text);
// A line of N copies of C.
inline std::string repeated(std::size_t n, char c) { return std::string(n, c); }

// A list of names in columns: each name right-adjusted in FULL columns and
// its last W characters (W the longest trimmed name) placed in a column of
// W followed by a separator. SELECTION_LIST takes one column less in
// landscape (the element-selection list).
void nameList(const Sheet& s, const std::vector<std::string>& names, int32_t full, bool selectionList = false);
// The lines of such a list for ORIENTATION and DESTINATION.
std::vector<std::string> nameLines(const std::vector<std::string>& names, int32_t full, int32_t orientation,
                                   int32_t destination, bool selectionList);

// Field ids of one table in the current directory, resolved through the
// database each call (cheap, and right after any change of database).
int32_t tableId(std::string_view table);
int32_t fieldId(std::string_view key);
int32_t recordCount(int32_t tab);
// Record addresses of TAB in record-list order.
std::vector<int32_t> records(int32_t tab);
std::vector<int32_t> records(const respdata::TableIn& tab);

// The usage tables that hold the usage rows of the runs RUNS: that of the
// model directory (2, current when this is called) and those of the runs'
// usage directories, each once.
std::vector<respdata::TableIn> usageTables(const std::vector<int32_t>& runs);

// The records of the current element selection, in selection order.
std::vector<int32_t> selectedElements();

// A print table NAME defined anew in mode 3 (a table of that name left
// from an earlier print released first); its number.
int32_t freshTable(std::string_view name);

// The device name (12 characters) of print destination 1, 2 or 3; empty
// for any other value.
std::string deviceName(int32_t destination);
// Selects the device of "PRINT DESTIN" for a print; false when the print
// module does not know it (nothing selected).
bool selectSettingsDevice();

// The overviews, each printing when its flag (or "all") is set.
void runsOverview(const Sheet& s);
void hotspotsOverview(const Sheet& s);
void elementsOverview(const Sheet& s);
void setsOverview(const Sheet& s);
void wnLinesOverview(const Sheet& s);
void kFactorsOverview(const Sheet& s);
// False when the print has to stop at once (allocation failure).
bool waveDirectionsOverview(const Sheet& s);
void probabilityOverview(const Sheet& s);
void materialOverview(const Sheet& s);
void loadCasesOverview(const Sheet& s);

// The check kind of run record RUN (8 characters): USE.FCP of its usage
// record found first from the highest sorted USE.INT key down; the current
// "FATIGUE CHECK POINTS" when it has none.
std::string runPointKind(int32_t run);

// Switches the forward sorted index of USE.INT of the usage tables USES
// off, or on (sorted) unless the priority code is "FEL".
void useIndexOff(const std::vector<respdata::TableIn>& uses);
void useIndexRestore(const std::vector<respdata::TableIn>& uses, std::string_view priority);

}  // namespace print::sheet
