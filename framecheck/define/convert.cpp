// The value-text converter of the integer settings shown as alternatives.

#include <algorithm>
#include <cctype>

#include "framecheck/define/define.h"

namespace framecheck {

namespace {

// TEXT without its trailing blanks and NUL characters.
std::string_view trimmed(std::string_view text) {
  const auto e = text.find_last_not_of(std::string_view(" \0", 2));
  return e == std::string_view::npos ? std::string_view() : text.substr(0, e + 1);
}

bool same(std::string_view a, std::string_view b, bool any_case) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = any_case ? static_cast<char>(std::toupper(static_cast<unsigned char>(a[i]))) : a[i];
    const char y = any_case ? static_cast<char>(std::toupper(static_cast<unsigned char>(b[i]))) : b[i];
    if (x != y) return false;
  }
  return true;
}

// The first N characters of TEXT blank-padded (the whole text trimmed for 0).
std::string head(std::string_view text, int32_t n) {
  if (n <= 0) return std::string(trimmed(text));
  std::string h(text.substr(0, std::min(text.size(), static_cast<std::size_t>(n))));
  h.resize(static_cast<std::size_t>(n), ' ');
  return h;
}

}  // namespace

std::string_view alt_text(const AltTable& table, int32_t value) {
  for (const AltRow& r : table.rows)
    if (r.value == value) return r.text;
  return table.rows[static_cast<std::size_t>(table.update_other)].text;
}

int32_t alt_value(const AltTable& table, std::string_view text, int32_t held) {
  const std::string got = head(text, table.first_n);
  for (const AltRow& r : table.rows)
    if (same(got, head(r.text, table.first_n), table.any_case)) return r.value;
  if (table.accept_other == kKeep) return held;
  return table.rows[static_cast<std::size_t>(table.accept_other)].value;
}

}  // namespace framecheck
