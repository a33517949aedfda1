// The long-term dialogs of CREATE and CHANGE: long-term fatigue and
// long-term responses of response variables over the sea environment of
// the chosen wave directions.

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "envfat/access/access.h"
#include "envfat/commands/command_support.h"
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

namespace {

// The relative vertical motion and velocity at the point, made for one
// slamming calculation and deleted when this goes out of scope, on every
// path; a name that stood before is neither made nor deleted.
constexpr const char* kSlamMotion = "SLAM__RM";
constexpr const char* kSlamVelocity = "SLAM__RV";
struct SlammingVariables {
  bool motion = false, velocity = false;
  SlammingVariables() = default;
  SlammingVariables(const SlammingVariables&) = delete;
  SlammingVariables& operator=(const SlammingVariables&) = delete;
  ~SlammingVariables() {
    int32_t st = 0;
    if (velocity) respdata::RSDELF(kSlamVelocity, "RES-VAR", st);
    if (motion) respdata::RSDELF(kSlamMotion, "RES-VAR", st);
  }
};

// Long-term slamming at the specific point "PoiNam" over the directions of
// "WavDi2".
void slamming(bool create, const dialog::DataSetSettings& s, int32_t& status) {
  std::vector<float> dirs;
  if (!dialog::readDirections("WavDi2", dirs, status)) return;
  std::vector<std::string> stanam;
  std::vector<float> statot;
  const dialog::EnvironmentSpectra release;
  if (!dialog::environment(1, dirs, s, stanam, statot, status)) return;
  std::string point;
  if (!envfat::cmd::get_text("PoiNam", 8, point, status)) return;
  point = envfat::cmd::trim(point);
  const bool exists = envfat::EFEXIS("LTC.NAM", "", point) != 0;
  if (create == exists) {
    if (create)
      error({"Long term slamming already exist in $$$$$$$$ ", "It can be modified by use of the CHANGE command"},
            point);
    else
      error({"Long term slamming does not exist in $$$$$$$$ ", "It can be created by use of the CREATE command"},
            point);
    status = 1;
    return;
  }
  float level = 0.0f, threshold = 0.0f;
  if (!envfat::cmd::get_real("Slam", level, status) || !envfat::cmd::get_real("Thres", threshold, status)) return;
  // The temporaries' names must be free: a response variable of the data
  // set under one of them would be overwritten and then deleted.
  for (const char* name : {kSlamMotion, kSlamVelocity})
    if (envfat::EFEXIS("TRC.NAM", "", name) != 0) {
      error({"The response variable $$$$$$$$ exists:", "long term slamming needs the name for its own"}, name);
      status = 1;
      return;
    }
  SlammingVariables temporaries;
  const std::vector<std::string> motions = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
  float z = 0.0f;
  int32_t st = 0;
  RSMOTP(kSlamMotion, "Internal relative motion in point: " + point, point, motions, 6, 2, 2, 3, true, z, st);
  temporaries.motion = envfat::EFEXIS("TRC.NAM", "", kSlamMotion) != 0;
  if (st != 0) return void(status = 1);
  float zv = 0.0f;
  RSMOTP(kSlamVelocity, "Internal relative velocity in point: " + point, point, motions, 6, 3, 2, 3, true, zv, st);
  temporaries.velocity = envfat::EFEXIS("TRC.NAM", "", kSlamVelocity) != 0;
  if (st != 0) return void(status = 1);
  const float offset = s.chlen != 0.0f ? -z / s.chlen : 0.0f;
  // The old result goes only once the new one can be computed.
  if (!create) respdata::RSDELF(point, "SLAMMING", st);
  base::MSGPUT("Creating long term slamming in station $$$$$$$$ ");
  base::MSGFTX(point);
  base::MSGUSE(0);
  const std::vector<float> coefficient = {level}, draught = {offset};
  // The threshold is typed in m/s; the statistics take velocities made
  // non-dimensional by sqrt(g L), as the relative velocity they hold.
  const float gl = s.g * s.chlen;
  const float vstar = gl > 0.0f ? threshold / std::sqrt(gl) : threshold;
  RSLTRS(point, static_cast<int32_t>(dirs.size()), 1, 0, s.rho, s.g, s.chlen, vstar, dirs, coefficient, draught,
         st);
  if (st != 0) status = 1;
}

}  // namespace

void RSCLTR(std::string_view action, int32_t& status) {
  status = 0;
  const bool create = action.substr(0, 3) == "Cre";
  const DirectoryKeeper keep;
  const dialog::DataSetSettings s = dialog::settings(keep.saved());
  std::string type;
  if (!envfat::cmd::get_alt("LTRTyp", 20, type, status)) return;
  const std::string t = envfat::cmd::trim(type);
  const bool fitted = t == "Response Variable", unfitted = t == "No Weibull-fit";
  if (!fitted && !unfitted) return slamming(create, s, status);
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
