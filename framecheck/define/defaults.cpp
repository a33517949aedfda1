// The frame library's settings of a new model database that its readers
// outside DEFINE expect: the member drawing's load-case text option and
// colour coding, and the code editions of the result-table layouts. Each
// value is the one the reader holds when the key is missing, so a new
// database draws and lays out as an old one without these keys.

#include <string_view>

#include "framecheck/define/define.h"
#include "tabledb/settings/settings.h"

namespace framecheck {

namespace {

enum class Kind { kInt, kReal, kText };

struct Default {
  std::string_view key;
  Kind kind;
  float value;
  std::string_view text;
};

constexpr Default kDefaults[] = {
    // Member drawing: 1 keeps a caller's end text on one line.
    {"LOADCASE NAME", Kind::kInt, 1, ""},
    // Colour coding off; the rest as the coding reads them while it is on.
    // A blank level colour is the drawing's default colour.
    {"COLOR CODING", Kind::kInt, 0, ""},
    {"COLCOD NOFLEV", Kind::kInt, 9, ""},
    {"CCLINE WIDTH", Kind::kReal, 3.0f, ""},
    {"COLCOD VALUE", Kind::kInt, 1, ""},
    {"COLCOD LEGEND", Kind::kInt, 1, ""},
    {"COLOR ONE", Kind::kText, 0, " "},
    {"COLOR TWO", Kind::kText, 0, " "},
    {"COLOR THREE", Kind::kText, 0, " "},
    {"COLOR FOUR", Kind::kText, 0, " "},
    {"COLOR FIVE", Kind::kText, 0, " "},
    {"COLOR SIX", Kind::kText, 0, " "},
    {"COLOR SEVEN", Kind::kText, 0, " "},
    {"COLOR EIGHT", Kind::kText, 0, " "},
    {"COLOR NINE", Kind::kText, 0, " "},
    {"CCLIM ONE", Kind::kReal, 0, ""},
    {"CCLIM TWO", Kind::kReal, 0, ""},
    {"CCLIM THREE", Kind::kReal, 0, ""},
    {"CCLIM FOUR", Kind::kReal, 0, ""},
    {"CCLIM FIVE", Kind::kReal, 0, ""},
    {"CCLIM SIX", Kind::kReal, 0, ""},
    {"CCLIM SEVEN", Kind::kReal, 0, ""},
    {"CCLIM EIGHT", Kind::kReal, 0, ""},
    // Result-table layouts: 0 selects the older edition of each code.
    {"AISC VERSION", Kind::kInt, 0, ""},
    {"API RP2A VERSION", Kind::kInt, 0, ""},
};

}  // namespace

void install_defaults(int32_t& status) {
  status = 0;
  for (const Default& d : kDefaults) {
    switch (d.kind) {
      case Kind::kInt: tabledb::DAINIC(d.key, static_cast<int32_t>(d.value), " ", status); break;
      case Kind::kReal: tabledb::DAINRC(d.key, d.value, " ", status); break;
      case Kind::kText: tabledb::DAINTC(d.key, d.text, " ", status); break;
    }
    if (status != 0) return;
  }
}

}  // namespace framecheck
