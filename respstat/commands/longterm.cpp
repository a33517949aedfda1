// The long-term dialogs of CREATE and CHANGE: long-term fatigue and
// long-term responses of response variables over the sea environment of
// the chosen wave directions.

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/msg/messag.h"
#include "envfat/access/access.h"
#include "envfat/commands/cmdsupport.h"
#include "respdata/derived/derived.h"
#include "respstat/commands/commands.h"
#include "respstat/engine/engine.h"
#include "respstat/env/env.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"
#include "ui/menu/protocol.h"

namespace respstat {

namespace {

constexpr int32_t kMost = 10000;

struct LongTermSettings {
  float chlen = 1.0f, rho = 1025.0f, g = 9.81f, toltz = 0.01f;
  int32_t speed = 0;
};

LongTermSettings settings(int32_t dir) {
  LongTermSettings s;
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

void error(std::initializer_list<std::string_view> lines, std::string_view name = {}) {
  for (std::string_view l : lines) base::MSGPUT(l);
  if (!name.empty()) base::MSGFTX(name);
  base::MSGUSE(2);
}

// The environment's unit spectra deleted when this goes out of scope, on
// every path: only what the environment step made.
struct EnvironmentSpectra {
  ~EnvironmentSpectra() {
    int32_t st = 0;
    releaseEnvironmentSpectra(st);
  }
};

// An item left empty (undefined or without values) reads as none chosen.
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

bool readNames(std::string_view item, std::vector<std::string>& names, int32_t& status) {
  int32_t ignored = 0;
  if (ui::LuBufKeyDefined(item) == 0 || !envfat::cmd::get_texts(item, 8, kMost, names, ignored)) names.clear();
  if (names.empty()) {
    error({"No response variable is selected."});
    status = 1;
    return false;
  }
  return true;
}

// CREATE refuses a result that exists, CHANGE one that does not and
// deletes the old one first. False: pass this name over.
bool makeRoom(bool create, std::string_view fieldkey, std::string_view kind, std::string_view what,
              const std::string& name) {
  const bool exists = envfat::EFEXIS(fieldkey, "", name) != 0;
  if (create && exists) {
    error({std::string(what) + " already exist for $$$$$$$$ ", "It can be modified by use of the CHANGE command"},
          name);
    return false;
  }
  if (!create && !exists) {
    error({std::string(what) + " does not exist for $$$$$$$$ ", "It can be created by use of the CREATE command"},
          name);
    return false;
  }
  if (!create) {
    int32_t st = 0;
    respdata::RSDELF(name, kind, st);
  }
  return true;
}

// The sea environment of DIRS (RSENVD option IOPT); STANAM gets the
// statistics name of each direction. False (status 1) when it fails.
bool environment(int32_t iopt, const std::vector<float>& dirs, const LongTermSettings& s,
                 std::vector<std::string>& stanam, int32_t& status) {
  stanam.assign(dirs.size(), std::string(8, ' '));
  std::vector<float> statot(dirs.size(), 0.0f);
  int32_t st = 0;
  RSENVD(iopt, static_cast<int32_t>(dirs.size()), dirs, s.toltz, s.g, s.chlen, stanam, statot, st);
  if (st != 0) status = 1;
  return st == 0;
}

}  // namespace

void RSCLTF(std::string_view action, int32_t& status) {
  status = 0;
  const bool create = action.substr(0, 3) == "Cre";
  const DirectoryKeeper keep;
  const LongTermSettings s = settings(keep.saved());
  std::vector<float> dirs;
  if (!readDirections("WavDi1", dirs, status)) return;
  const int32_t ndir = static_cast<int32_t>(dirs.size());
  std::vector<std::string> stanam;
  const EnvironmentSpectra release;
  if (!environment(2, dirs, s, stanam, status)) return;
  int32_t st = 0;
  std::vector<std::string> names;
  if (!readNames("ResNam", names, status)) return;
  for (const std::string& raw : names) {
    const std::string name = envfat::cmd::trim(raw);
    if (name.empty() || !makeRoom(create, "FAC.NAM", "FAT-CALC", "Long term fatigue", name)) continue;
    std::string sn;
    if (!envfat::cmd::get_text("SncD", 16, sn, status)) return;
    base::MSGPUT("Creating long term fatigue for variable $$$$$$$$ ");
    base::MSGFTX(name);
    base::MSGUSE(0);
    RSLTFA("", name, sn, ndir, dirs, stanam, s.speed, st);
    if (st != 0) {
      status = 1;
      return;
    }
  }
}

void RSCLTR(std::string_view action, int32_t& status) {
  status = 0;
  const bool create = action.substr(0, 3) == "Cre";
  const DirectoryKeeper keep;
  const LongTermSettings s = settings(keep.saved());
  std::string type;
  if (!envfat::cmd::get_alt("LTRTyp", 20, type, status)) return;
  const std::string t = envfat::cmd::trim(type);
  const bool fitted = t == "Response Variable", unfitted = t == "No Weibull-fit";
  if (!fitted && !unfitted) {
    // Long-term slamming needs the statistics engine's slamming branch.
    error({"Long term slamming is not available in this program"});
    status = 1;
    return;
  }
  std::vector<float> dirs;
  if (!readDirections(fitted ? "WavDi1" : "WavDi1NW", dirs, status)) return;
  const int32_t ndir = static_cast<int32_t>(dirs.size());
  std::vector<std::string> stanam;
  const EnvironmentSpectra release;
  if (!environment(1, dirs, s, stanam, status)) return;
  int32_t st = 0;
  std::vector<std::string> names;
  if (!readNames(fitted ? "ResNam" : "ResNamNW", names, status)) return;
  for (const std::string& raw : names) {
    const std::string name = envfat::cmd::trim(raw);
    if (name.empty() || !makeRoom(create, "LTC.NAM", "RESPONSE", "Long term response", name)) continue;
    base::MSGPUT("Creating long term response for variable $$$$$$$$ ");
    base::MSGFTX(name);
    base::MSGUSE(0);
    if (fitted)
      RSLTRS(name, ndir, 0, s.speed, s.rho, s.g, s.chlen, 0.0f, dirs, {}, {}, st);
    else
      RSLTRN(name, ndir, 0, s.speed, s.rho, s.g, s.chlen, 0.0f, dirs, {}, {}, st);
    if (st != 0) {
      status = 1;
      return;
    }
  }
}

}  // namespace respstat
