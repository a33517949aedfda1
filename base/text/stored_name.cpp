// The characters of the names that commands store and find again.

#include <string>

#include "base/msg/message.h"
#include "base/text/text.h"

namespace base {

namespace {

// The table database keeps seven-bit characters, and typed input gives
// blanks, quotes, parentheses, "?", "*", "&", "%", "!", "@", "#", "$", ":"
// and ";" meanings of their own: a name of letters, digits and these
// characters is stored as typed and matched again.
constexpr std::string_view kNamePunctuation = "-_.+/";

bool allowed(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kNamePunctuation.find(c) != std::string_view::npos;
}

}  // namespace

std::size_t stored_name_refused_at(std::string_view name) {
  const std::size_t first = name.find_first_not_of(std::string_view(" \0", 2));
  if (first == std::string_view::npos) return std::string_view::npos;
  const std::size_t end = static_cast<std::size_t>(TXLEN(name));
  for (std::size_t i = first; i < end; ++i)
    if (!allowed(name[i])) return i;
  return std::string_view::npos;
}

bool refuse_stored_name(std::string_view what, std::string_view name) {
  if (stored_name_refused_at(name) == std::string_view::npos) return false;
  const std::size_t first = name.find_first_not_of(std::string_view(" \0", 2));
  const std::string typed(name.substr(first, static_cast<std::size_t>(TXLEN(name)) - first));
  std::string spaced;
  for (char c : kNamePunctuation) spaced += std::string(spaced.empty() ? "" : " ") + c;
  // The name goes into a field: a "$" of it would be taken for one.
  MSGPUT(std::string(what) + " " + std::string(typed.size(), '$') + " is NOT created.");
  MSGFTX(typed);
  MSGPUT("A name may hold only the letters A to Z, the digits 0 to 9 and " + spaced);
  MSGUSE(2);
  return true;
}

}  // namespace base
