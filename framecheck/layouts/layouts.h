#pragma once
// Result-table layouts of the code-check and fatigue runs of the frame
// model: the catalogue of column sets and FCCTBL, which writes the layout
// of a new run into its CTB record.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framecheck {

// One listed slot of a catalogue layout.
struct CatalogueSlot {
  int32_t slot;  // 1-based
  std::string_view name;
  char form;  // 'E', 'F', 'A' or 'I'
  int32_t sum;
  std::string_view text;
};

// Which value of "API RP2A VERSION" a layout belongs to.
enum class Edition { kAny, kApiOld, kApi2007 };

struct CatalogueLayout {
  std::string_view code;   // empty: the fatigue methods
  std::string_view kind;
  Edition edition;
  std::string_view title;        // empty: the fatigue title made from the code
  std::string_view newer_title;  // with "AISC VERSION" 1; empty: the same title
  int32_t slots;
  int32_t per_line;  // CTB.MFL
  int32_t base;      // index of the layout whose slots this one changes; -1 none
  std::span<const CatalogueSlot> listed;
};
std::span<const CatalogueLayout> catalogue();

// The codes of practice and fatigue methods with their check kinds, in the
// order they are tried.
struct CodeKinds {
  std::string_view code;
  std::span<const std::string_view> kinds;
};
std::span<const CodeKinds> known_codes();

constexpr int32_t kMaxSlots = 48;

// A layout as it is stored: heading lines and n slots.
struct Layout {
  std::array<std::string, 3> headings;  // 72 characters each
  int32_t per_line = 0;
  std::vector<std::string> names;  // 10 characters
  std::vector<char> forms;
  std::vector<std::string> texts;  // 72 characters
  std::vector<int32_t> full, sum, medium, brief;
};

// The layout of CODE and KIND with the edition settings given (AISC, API:
// whether "AISC VERSION" and "API RP2A VERSION" are 1). 1 found; 0 the code
// is unknown; -1 the code is known but has no such kind.
int32_t select_layout(std::string_view code, std::string_view kind, bool aisc_new, bool api_2007, Layout& layout);

// Writes the layout of a new run NAME with CODE and KIND into a CTB record
// of the current directory, in place of one the run already has. ISTAT in:
// the caller's status; out: -1 for a kind without a layout of a known code
// (with the message), the status of the record creation otherwise; kept as
// it came for an unknown code.
void FCCTBL(std::string_view name, std::string_view code, std::string_view kind, int32_t& istat);

// Defines the table CTB in the current directory.
void define_ctb_table();

}  // namespace framecheck
