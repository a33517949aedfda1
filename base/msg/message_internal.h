#pragma once
// State block and helpers of the message library (not part of its public
// interface).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/msg/message.h"
#include "ui/core/textutil.h"

namespace base::msg_detail {

inline constexpr int32_t kLines = 24;
inline constexpr int32_t kColumns = kMessageColumns;
inline constexpr std::size_t kStatusNameWidth = 40;

// The status word of the last operation that recorded one.
struct StatusWord {
  std::string module = std::string(kStatusNameWidth, ' ');
  std::string routine = std::string(kStatusNameWidth, ' ');
  int32_t number = 0;
  int32_t severity = 0;  // 0 OK, 1 WARNING, 2 ERROR; other values kept
};

// Everything the message library keeps for the run.
struct MessageBuffer {
  // 24 lines of 80 characters, line-major; NUL until first written. Lines
  // beyond the count keep what they last held.
  std::array<char, kLines * kColumns> area{};
  int32_t nlines = 0;
  int32_t scan = 1;  // where the next field search starts, 1..1920
  int32_t nstars = 0;
  int32_t mstaru = 0;
  int32_t lstaru = 0;
  int32_t iwar = 2;
  int32_t ierr = 4;
  std::array<int32_t, 11> suppress{};  // per level 0..10; above 0: switched off
  int32_t log_unit = 0;
  enum class LogOpen { kUnknown, kOpen, kNotOpen } log_open = LogOpen::kUnknown;
  bool initialised = false;
  bool abort_mark = true;  // cleared by "NO ABORT" for the next report only
  StatusWord status;
  int32_t trace = 0;
  // Repeat folding (MSGFLD): how often each message text was used while
  // folding is on, and the texts in the order of their first use.
  bool folding = false;
  std::unordered_map<std::string, int32_t> repeats;
  std::vector<std::string> repeat_order;
};

MessageBuffer& messageBuffer();

// True when this thread's messages are held back (HeldMessages), noting
// that a call was made: the library's entry points then return at once.
bool held();

// Copies `value` into `out` from the start, cut at out's size, blanks after.
inline void put_padded(std::string& out, std::string_view value) {
  const std::size_t n = std::min(out.size(), value.size());
  out.replace(0, n, value.substr(0, n));
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), ' ');
}

// An output text keeps the caller's size; an empty one gets `width`.
inline void size_output(std::string& text, std::size_t width) {
  if (text.empty()) text.assign(width, ' ');
}

inline bool is_blank(std::string_view text) { return ui::trimmed_length(text) == 0; }

// Iw: `ival` right-adjusted in `width` characters written to `out` ("*" fill
// on overflow, as formatted output does). False when the format cannot be
// used.
bool format_integer(int32_t ival, int32_t width, char* out);

// A real by the field's kind: 'E' 1PEw.d, 'F' Fw.d, 'G' Gw.d, into `width`
// characters of `out`; `single` formats the value as single precision.
// False when the format cannot be built or used.
bool format_real(double value, bool single, char kind, int32_t width, int32_t dec, char* out);

}  // namespace base::msg_detail
