#pragma once
// Field access shared by the library's readers and installers: field ids
// cached per database and directory, texts put at their field's width, rows
// found by name, dynamic arrays read in full.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "respdata/directory_switch/directory_switch.h"

namespace envfat {

// Field ids of one table resolved for the current database and directory:
// ids[0] the table, ids[i] the field of keys[i - 1]; 0 for a key not defined.
struct FieldIdCache {
  respdata::DirectoryStamp stamp;
  std::vector<int32_t> ids;
};
const std::vector<int32_t>& resolve_ids(FieldIdCache& cache, std::string_view table,
                                        std::initializer_list<std::string_view> keys);

// Record of the row whose key field FLD holds NAME; 0 when there is none.
int32_t find_row(int32_t tab, int32_t fld, std::string_view name);
// Puts TEXT into a text field of declared length WIDTH.
void put_text(int32_t tab, int32_t rec, int32_t fld, std::string_view text, int32_t width);
// Gets a text field into a text of WIDTH characters.
std::string get_text(int32_t tab, int32_t rec, int32_t fld, int32_t width);
// Puts texts into a fixed text-array field, each at WIDTH characters.
void put_texts(int32_t tab, int32_t rec, int32_t fld, std::span<const std::string> texts, int32_t width);
// TEXT with its NUL characters (the unwritten rest of a field) made blanks.
std::string blank_nuls(std::string text);
// Number of elements of a dynamic array field.
int32_t dynamic_count(int32_t tab, int32_t rec, int32_t fld);
// True when TEXT begins with the trimmed PREFIX (a blank prefix matches all).
bool has_prefix(std::string_view text, std::string_view prefix);

}  // namespace envfat
