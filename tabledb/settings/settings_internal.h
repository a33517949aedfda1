#pragma once
// What the parts of the settings library share.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "tabledb/settings/settings.h"

namespace tabledb::settings_detail {

// The text cut or blank-padded to the width.
inline std::string fit(std::string_view s, size_t width) {
  std::string t(s.substr(0, std::min(s.size(), width)));
  t.resize(width, ' ');
  return t;
}
// Descriptions of tables and fields are 72 characters.
inline std::string pad72(std::string_view s) { return fit(s, 72); }

// Counts the changes of the settings (see settings_generation).
inline uint64_t settings_changes = 1;
inline void settings_changed() { ++settings_changes; }

// Into the dictionary directory for the guard's lifetime, back afterwards
// on every path.
class DictionaryDirectory {
 public:
  DictionaryDirectory() { DASDIR("DA", status_); }
  ~DictionaryDirectory() {
    int32_t s = 0;
    DASDIR("RESET", s);
  }
  DictionaryDirectory(const DictionaryDirectory&) = delete;
  DictionaryDirectory& operator=(const DictionaryDirectory&) = delete;
  bool ok() const { return status_ == 0; }

 private:
  int32_t status_ = 0;
};

}  // namespace tabledb::settings_detail
