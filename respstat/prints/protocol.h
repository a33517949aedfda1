#pragma once
// The print protocol shared by the module's prints: a table defined by name
// (an old one of that name released first), its title lines and columns,
// free lines and rows that stop when the page viewer asks, headings cleared.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace respstat::printing {

struct Column {
  std::string header, text, type;  // type "A", "I", "F" or "E"
  int32_t width = 0, decimals = 0;
};

// Defines, heads and activates table NAME; 0 when it could not be made.
int32_t defineTable(std::string_view name, std::initializer_list<std::string_view> titles,
                    const std::vector<Column>& columns, int32_t option = -1);

// A free line; false when the page viewer asked to stop (before the line).
bool line(int32_t table, std::string_view text);
// N blank lines; false on a stop request.
bool blanks(int32_t table, int32_t n);
// Starts the table page (mode 2).
void page(int32_t table);
// Ends a row; false on a stop request (the row is not written then).
bool endRow(int32_t table);
// Main, sub and table headings set to a single blank.
void clearHeadings();
// Releases table NAME.
void release(std::string_view name);

// Settings with a fallback when absent.
int32_t intSetting(std::string_view key, int32_t fallback);
std::string textSetting(std::string_view key, std::size_t width);

// The records of the table of FIELDKEY in the order of that key, those
// whose type begins with the trimmed KIND (every record for a blank KIND).
std::vector<int32_t> recordsByName(std::string_view fieldkey, std::string_view kind);

// The "Current body: " line and a blank line when "MULTIPLE BODY" is 1 or
// more; false on a stop request.
bool currentBody(int32_t table);

}  // namespace respstat::printing
