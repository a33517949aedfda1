#pragma once
// State of the extended print module and helpers shared by its parts (not
// part of its public interface).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/xprint/xprint.h"

namespace base::xprint_detail {

inline constexpr int32_t kMaxDevices = 5;
inline constexpr int32_t kMaxTables = 5;
inline constexpr int32_t kMaxRecordLines = 8;
inline constexpr int32_t kMaxFieldsPerLine = 36;
inline constexpr int32_t kMaxFieldSlots = 200;
inline constexpr int32_t kAttributes = 23;
inline constexpr int32_t kMaxNames = 220;
inline constexpr int32_t kNameWidth = 60;
inline constexpr int32_t kMaxTexts = 600;
inline constexpr int32_t kTextPiece = 131;
inline constexpr int32_t kMaxTextLength = 1310;
inline constexpr int32_t kMaxNameLines = 10;
inline constexpr int32_t kMaxWidth = 1310;
inline constexpr int32_t kMaxOutputLines = 14;
inline constexpr int32_t kHeadingLineWidth = 60;

// Field attributes by number.
inline constexpr int kAttrName = 1;
inline constexpr int kAttrText = 2;
inline constexpr int kAttrType = 3;
inline constexpr int kAttrWidth = 4;
inline constexpr int kAttrForm = 5;
inline constexpr int kAttrDecimals = 6;
inline constexpr int kAttrExponent = 7;
inline constexpr int kAttrStart = 8;
inline constexpr int kAttrScale = 17;
inline constexpr int kAttrKind = 19;
inline constexpr int kAttrRefSeq = 20;
inline constexpr int kAttrRefLine = 21;

inline constexpr int32_t kTypeInteger = 1;
inline constexpr int32_t kTypeReal = 2;
inline constexpr int32_t kTypeCharacter = 3;
inline constexpr int32_t kTypeDouble = 4;

struct Device {
  std::string name = std::string(10, ' ');
  int32_t unit = 0;
  int32_t kind = 0;
  int32_t width = 0;
  int32_t page_length = 0;
  int32_t open = 0;
  std::string prefix = "[]";
  std::string file = "BELTRO";
  std::string ext = ".LIS";
};

struct Table {
  std::string name = std::string(10, ' ');
  int32_t mode = 0;
  int32_t side = 0;
  int32_t lines = 0;
  std::array<int32_t, kMaxRecordLines + 1> fields{};                                  // per line
  std::array<std::array<int32_t, kMaxFieldsPerLine + 1>, kMaxRecordLines + 1> field{};  // slot
  std::array<int32_t, kMaxRecordLines + 1> wrap{};
  std::array<int32_t, 5> defaults{};  // slot of the default field per type 1..4
  int32_t name_lines = 0;
  std::array<int32_t, kMaxNameLines + 1> name_line{};  // first text entry
  int32_t groups = 0;
  int32_t record_width = 0;
  int32_t option = -1;  // all bits on
};

struct FieldSlot {
  std::array<int32_t, kAttributes + 1> attr{};
};

struct TextEntry {
  bool used = false;
  std::string text;  // up to 131 characters
  int32_t next = 0;
};

// One field of the output layout of the active table.
struct OutField {
  int32_t record_line = 0;
  int32_t seq = 0;
  int32_t slot = 0;
  int32_t start = 0;  // column, from 1
  int32_t width = 0;  // layout width
};

struct OutLine {
  std::vector<OutField> fields;
  int32_t end = 0;
};

// Where a field of the record sits on the output layout.
struct OutPlace {
  int32_t line = -1;  // output line index, -1 when not on the layout
  int32_t start = 0;
  int32_t width = 0;
};

// The module's state block.
struct ExtendedPrintState {
  // Devices.
  int32_t device_count = 0;
  std::array<Device, kMaxDevices + 1> devices{};
  int32_t current_device = 0;
  int32_t dump_unit = 0;
  bool sub_page_restart = false;
  // Program heading and the texts of the banner page.
  std::array<std::string, 7> heading{};  // lines 1..6, 60 characters
  int32_t heading_count = 0;
  std::string system_name = std::string(8, ' ');
  std::string program_name = std::string(9, ' ');
  std::string long_text = std::string(256, ' ');
  std::string version = std::string(8, ' ');
  std::string version2 = std::string(8, ' ');
  std::string title = std::string(131, ' ');
  std::string date = std::string(11, ' ');
  // Tables.
  std::array<Table, kMaxTables + 1> tables{};
  int32_t tables_used = 0;
  int32_t reuse = 0;
  int32_t defining_table = 0;
  bool defining = false;
  bool record_defining = false;
  std::array<FieldSlot, kMaxFieldSlots + 1> slots{};
  int32_t slots_used = 0;
  std::array<std::string, kMaxNames + 1> names{};  // blank: free
  std::array<bool, kMaxNames + 1> name_used{};
  int32_t names_used = 0;
  std::array<TextEntry, kMaxTexts + 1> texts{};
  int32_t texts_used = 0;
  // Output.
  int32_t active_table = 0;
  int32_t active_device = 0;
  bool first_output = false;
  bool first_output_choice = true;
  int32_t new_page_mode = 0;
  bool quit = false;
  std::vector<OutLine> out_lines;
  std::array<std::array<OutPlace, kMaxFieldsPerLine + 1>, kMaxRecordLines + 1> place{};
  std::vector<std::string> record;    // one buffer per output line
  std::vector<std::string> headings;  // column heading lines and the underline
  PrintLineWriter line_writer = nullptr;
  int write_error = 0;  // first failing write of the line output

  ExtendedPrintState();
};

ExtendedPrintState& extendedPrintState();

// Trimmed text (no trailing blanks or NULs).
std::string_view trim(std::string_view text);
// `value` cut or blank-padded to `width`.
std::string fixed(std::string_view value, std::size_t width);

// Name checks of the device routines: 0, or 92 / 93 / 94.
int32_t check_device_name(std::string_view name);
// Device number of a name (1-based), 0 when none.
int32_t find_device(std::string_view name);

// Table number valid (1..5) and in use.
bool table_in_use(int32_t table);
// Frees a chain of text entries.
void free_text_chain(int32_t first);
// Releases table slot T (see PTRTAB).
void release_table(int32_t t);
// The record layout at the end of a record definition.
int32_t layout_record(int32_t t);
// Text of a chain of text entries.
std::string chain_text(int32_t first);

// Room check and line output on a device. PTROOM() returns false when the
// pager asked to quit.
bool PTROOM(int32_t device, int32_t lines, int32_t mode);
// Writes one line on a device; returns 0 or the I/O status.
int PTWRLN(int32_t device, std::string_view text);
// Turns a failed write (a status kept by PTWRLN or the page module)
// into status 130 with an error message; returns the status to give.
int32_t output_status();

}  // namespace base::xprint_detail
