// What the module's creation dialogs share when accepted.

#include "respstat/commands/dialog_support.h"

#include <algorithm>

#include "base/msg/message.h"
#include "envfat/commands/command_support.h"
#include "respstat/env/env.h"
#include "tabledb/settings/settings.h"
#include "ui/menu/protocol.h"

namespace respstat::dialog {

DataSetSettings settings(int32_t dir) {
  DataSetSettings s;
  std::vector<float> v(10, 1.0f);
  int32_t n = 0, st = 0;
  tabledb::DAGERA("CHAR LENGTH", 10, 1, n, v, st);
  if (st == 0 && dir >= 1 && dir <= std::min(n, 10)) s.chlen = v[static_cast<std::size_t>(dir - 1)];
  tabledb::DAGERC("WATER DENSITY", s.rho);
  tabledb::DAGERC("GRAVITY", s.g);
  tabledb::DAGERC("TOLERANCE TZ", s.toltz);
  std::vector<int32_t> sp(1, 0);
  tabledb::DAGEIA("SPEED_REDUCT", 1, 1, n, sp, st);
  if (st == 0 && n >= 1) s.speed = sp[0];
  return s;
}

void error(std::initializer_list<std::string_view> lines, std::string_view name) {
  for (std::string_view l : lines) base::MSGPUT(l);
  if (!name.empty()) base::MSGFTX(name);
  base::MSGUSE(2);
}

bool readDirections(std::string_view item, std::vector<float>& dirs, int32_t& status) {
  int32_t ignored = 0;
  if (ui::LuBufKeyDefined(item) == 0 || !envfat::cmd::get_reals(item, kMost, dirs, ignored)) dirs.clear();
  if (dirs.empty()) {
    error({"No wave directions selected."});
    status = 1;
    return false;
  }
  return true;
}

std::vector<std::string> texts(std::string_view item, std::size_t width) {
  std::vector<std::string> names;
  int32_t ignored = 0;
  if (ui::LuBufKeyDefined(item) == 0 || !envfat::cmd::get_texts(item, width, kMost, names, ignored)) names.clear();
  return names;
}

bool readNames(std::string_view item, std::vector<std::string>& names, int32_t& status, std::size_t width) {
  names = texts(item, width);
  if (names.empty()) {
    error({"No response variable is selected."});
    status = 1;
    return false;
  }
  return true;
}

bool environment(int32_t iopt, const std::vector<float>& dirs, const DataSetSettings& s,
                 std::vector<std::string>& stanam, std::vector<float>& statot, int32_t& status) {
  stanam.assign(dirs.size(), std::string(8, ' '));
  statot.assign(dirs.size(), 0.0f);
  int32_t st = 0;
  RSENVD(iopt, static_cast<int32_t>(dirs.size()), dirs, s.toltz, s.g, s.chlen, stanam, statot, st);
  if (st != 0) status = 1;
  return st == 0;
}

EnvironmentSpectra::~EnvironmentSpectra() {
  int32_t st = 0;
  releaseEnvironmentSpectra(st);
}

}  // namespace respstat::dialog
