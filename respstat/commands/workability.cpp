// The acceptance of the speed-reduction curve and workability dialogs of
// CREATE.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/commands/command_support.h"
#include "respdata/access/access.h"
#include "respstat/commands/commands.h"
#include "respstat/commands/dialog_support.h"
#include "respstat/engine/engine.h"
#include "respstat/frame/frame.h"

namespace respstat {

using dialog::error;

void RSCSPD(std::string_view name, std::string_view text, int32_t& status) {
  status = 0;
  std::vector<float> hs, fro;
  int32_t ignored = 0;
  // The value exchange cuts a longer column off, says so and keeps the
  // first values.
  envfat::cmd::get_reals("UHs", kSpeedCurvePoints, hs, ignored);
  envfat::cmd::get_reals("UFro", kSpeedCurvePoints, fro, ignored);
  // The two columns of one matrix: the Froude numbers count the points.
  int32_t n = static_cast<int32_t>(std::min(hs.size(), fro.size()));
  if (n == 0) {
    error({"No values for a user specifed Speed-reduction", "curve given. The curve is not stored"});
    status = 1;
    return;
  }
  std::vector<std::string> texts = {std::string(text), "Significant wave height", "Froude number"};
  int32_t st = 0;
  respdata::RSGSPD(respdata::Access::kPut, name, texts, n, hs, fro, st);
  if (st != 0) {
    error({"The speed-reduction curve $$$$$$$$ could not be stored"}, envfat::cmd::trim(std::string(name)));
    status = 1;
  }
}

void RSCWOR(int32_t& status) {
  status = 0;
  const DirectoryKeeper keep;
  const dialog::DataSetSettings s = dialog::settings(keep.saved());
  std::string name, descr;
  if (!envfat::cmd::get_text("Name", 8, name, status) || !envfat::cmd::get_text("Descr", 72, descr, status)) return;
  name = envfat::cmd::trim(name);
  // An analysis is made whole or not at all: one of that name stays as it is.
  if (name.empty() || envfat::EFEXIS("WAC.NAM", "", name) != 0) {
    error({name.empty() ? "No name given for the workability analysis"
                        : "Workability analysis named $$$$$$$$ already exists"},
          name);
    status = 1;
    return;
  }
  std::vector<std::string> names = dialog::texts("Resp", 72);
  std::vector<float> allow;
  int32_t ignored = 0;
  if (!envfat::cmd::get_reals("Allow", dialog::kMost, allow, ignored)) allow.clear();
  // The two columns of one matrix: the allowable levels count the entries.
  names.resize(std::min(names.size(), allow.size()));
  allow.resize(names.size());
  if (names.empty()) {
    error({"No response variables specified"});
    status = 1;
    return;
  }
  for (std::string& v : names) {
    base::TXCONV(v, "Upper");
    v = envfat::cmd::trim(v).substr(0, 8);
    if (v.empty() || envfat::EFEXIS("TRC.NAM", "", v) == 0) {
      error({"Response variable $$$$$$$$ does not exist", "Combination terminated"}, v);
      status = 1;
      return;
    }
  }
  std::vector<float> dirs;
  if (!dialog::readDirections("WavDir", dirs, status)) return;
  std::vector<std::string> stanam;
  std::vector<float> statot;
  const dialog::EnvironmentSpectra release;
  if (!dialog::environment(2, dirs, s, stanam, statot, status)) return;
  int32_t st = 0;
  RSWORK(name, descr, static_cast<int32_t>(names.size()), names, allow, static_cast<int32_t>(dirs.size()), dirs,
         stanam, statot, st);
  if (st != 0) status = 1;
}

}  // namespace respstat
