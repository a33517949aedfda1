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
#include "respstat/commands/dialog_support.h"
#include "respstat/engine/engine.h"
#include "respstat/env/env.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"
#include "ui/menu/protocol.h"

namespace respstat {

namespace {

using dialog::error;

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

}  // namespace

void RSCLTF(std::string_view action, int32_t& status) {
  status = 0;
  const bool create = action.substr(0, 3) == "Cre";
  const DirectoryKeeper keep;
  const dialog::DataSetSettings s = dialog::settings(keep.saved());
  std::vector<float> dirs;
  if (!dialog::readDirections("WavDi1", dirs, status)) return;
  const int32_t ndir = static_cast<int32_t>(dirs.size());
  std::vector<std::string> stanam;
  std::vector<float> statot;
  const dialog::EnvironmentSpectra release;
  if (!dialog::environment(2, dirs, s, stanam, statot, status)) return;
  int32_t st = 0;
  std::vector<std::string> names;
  if (!dialog::readNames("ResNam", names, status)) return;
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
  const dialog::DataSetSettings s = dialog::settings(keep.saved());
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
  if (!dialog::readDirections(fitted ? "WavDi1" : "WavDi1NW", dirs, status)) return;
  const int32_t ndir = static_cast<int32_t>(dirs.size());
  std::vector<std::string> stanam;
  std::vector<float> statot;
  const dialog::EnvironmentSpectra release;
  if (!dialog::environment(1, dirs, s, stanam, statot, status)) return;
  int32_t st = 0;
  std::vector<std::string> names;
  if (!dialog::readNames(fitted ? "ResNam" : "ResNamNW", names, status)) return;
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
