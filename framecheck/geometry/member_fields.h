#pragma once
// Reading the array fields of the model tables whether they were defined
// as fixed or as dynamic arrays, and the member's own fields that the
// geometry and the drawing share.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace framecheck::detail {

// Largest number of entries of a member's segment list.
inline constexpr int32_t kMaxEntries = 150;

// Field KEY ("MEM.CON") of record REC, at most CAP values; empty when the
// field is not defined in the current directory or the record is not one
// of its table.
std::vector<int32_t> field_ints(std::string_view key, int32_t rec, int32_t cap);
std::vector<float> field_reals(std::string_view key, int32_t rec, int32_t cap);
std::vector<std::string> field_texts(std::string_view key, int32_t rec, int32_t cap, std::size_t width);
// A text field; blank when it cannot be read.
std::string field_text(std::string_view key, int32_t rec, std::size_t width);

// TEXT without leading blanks, cut or padded to WIDTH.
std::string left_adjusted(std::string_view text, std::size_t width);
// TEXT without trailing blanks, right-adjusted in WIDTH.
std::string right_adjusted(std::string_view text, std::size_t width);

}  // namespace framecheck::detail
