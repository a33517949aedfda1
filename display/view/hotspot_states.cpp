// KDHSTA: the application states of the hotspot dialog that the element
// lookup of a point clears: every state of the family but those it sets.

#include <algorithm>

#include "display/view/view.h"

namespace display {

namespace {

// TEXT cut or blank-padded to WIDTH characters.
std::string padded(std::string_view text, int32_t width) {
  std::string t(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(width, 0)))));
  t.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return t;
}

std::string_view withoutTrailingBlanks(std::string_view t) {
  const std::size_t e = t.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view() : t.substr(0, e + 1);
}

}  // namespace

void KDHSTA(std::span<const std::string> list, std::vector<std::string>& table, int32_t listCount,
            int32_t& tableCount, int32_t listLength, int32_t tableLength) {
  static constexpr const char* kPrefixes[3] = {"Hot-", "1t2-", "3t2-"};
  static constexpr const char* kEndings[14] = {"NoKeldarEle", "Quadri", "Triang", "Tetra",  "FQUS24",
                                               "FTRS25",      "SCTS26", "SCQS28", "IHEX20", "LHEX21",
                                               "IPRI30",      "ITET31", "TPRI32", "TETR33"};
  table.clear();
  for (const char* p : kPrefixes)
    for (const char* e : kEndings) table.push_back(padded(std::string(p) + e, tableLength));
  tableCount = static_cast<int32_t>(table.size());
  const std::size_t n = std::min(list.size(), static_cast<std::size_t>(std::max(listCount, 0)));
  for (std::size_t i = 0; i < n; ++i) {
    // Blank-padded comparison: texts equal but for trailing blanks match.
    const std::string entry = padded(list[i], listLength);
    const std::string_view name = withoutTrailingBlanks(entry);
    if (name.empty()) continue;
    for (std::string& t : table)
      if (withoutTrailingBlanks(t) == name) {
        t.assign(t.size(), ' ');
        break;
      }
  }
}

}  // namespace display
