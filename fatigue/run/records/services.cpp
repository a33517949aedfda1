/*
 * Holds the run's shared objects as function-local statics, built on first use and the same for
 * each caller, and supplies name trimming and directory switching. A KeepDirectory made before
 * enterDirectory puts the earlier directory back when it goes out of scope.
 */
#include "fatigue/run/records/records.h"

#include "respdata/directory_switch/directory_switch.h"

namespace run {

RunServices& runServices() {
  static RunServices s;
  return s;
}

CurrentRun& currentRun() {
  static CurrentRun c;
  return c;
}

RunState& runState() {
  static RunState s;
  return s;
}

std::string trimmedName(std::string_view name) {
  // The length 2 is needed: without it the set would end at the NUL and NULs would stay.
  const auto b = name.find_first_not_of(" \0", 0, 2);
  if (b == std::string_view::npos) return {};
  const auto e = name.find_last_not_of(" \0", std::string_view::npos, 2);
  return std::string(name.substr(b, e - b + 1));
}

// Too long a name loses its right end: in width 3, "ABCDE" gives "ABC" and "AB" gives " AB".
std::string rightJustified(std::string_view name, std::size_t width) {
  std::string t = trimmedName(name);
  if (t.size() > width) t.resize(width);
  return std::string(width - t.size(), ' ') + t;
}

KeepDirectory::KeepDirectory() { respdata::RSGDIR(saved_); }
KeepDirectory::~KeepDirectory() {
  int32_t st = 0;
  if (saved_ > 0) respdata::RSSDIR(saved_, st);
}

bool enterDirectory(int32_t dir) {
  int32_t cur = 0;
  respdata::RSGDIR(cur);
  if (cur == dir) return true;
  int32_t st = 0;
  respdata::RSSDIR(dir, st);
  return st == 0;
}

}  // namespace run
