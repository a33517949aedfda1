// The acceptance of the response-spectrum, cross-spectrum and short-term
// response dialogs of CREATE: the chosen wave directions, spectra and
// spreading function handed to the statistics engine per response variable.

#include <string>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "envfat/access/access.h"
#include "envfat/commands/command_support.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/commands/commands.h"
#include "respstat/commands/dialog_support.h"
#include "respstat/engine/engine.h"
#include "respstat/frame/frame.h"

namespace respstat {

namespace {

using dialog::error;

// "WavSpr": "NONE", or a function of directory 1. False (status 1) when the
// item cannot be read or names no function.
bool readSpreading(const DirectoryKeeper& keep, std::string& spread, int32_t& status) {
  if (!envfat::cmd::get_text("WavSpr", 8, spread, status)) return false;
  spread = envfat::cmd::trim(spread);
  if (spread == "NONE") return true;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  const bool found = st == 0 && !spread.empty() && envfat::EFEXIS("FUN.NAM", "", spread) != 0;
  respdata::RSSDIR(keep.saved(), st);
  if (found) return true;
  error({"Wave spreading function " + spread + " does not exist."});
  status = 1;
  return false;
}

// SPECS chosen, then the spreading function.
bool spectraAndSpreading(const DirectoryKeeper& keep, const std::vector<std::string>& specs, std::string& spread,
                         int32_t& status) {
  if (specs.empty()) {
    error({"No wave spectra selected."});
    status = 1;
    return false;
  }
  return readSpreading(keep, spread, status);
}

// Calls WORK for each readable name of "ResNam"; status 1 when the call for
// any of them failed, the others still made.
template <class Work>
void perVariable(Work work, int32_t& status) {
  std::vector<std::string> names;
  if (!dialog::readNames("ResNam", names, status)) return;
  for (const std::string& raw : names) {
    const std::string name = envfat::cmd::trim(raw);
    if (name.empty()) continue;
    int32_t st = 0;
    work(name, st);
    if (st != 0) status = 1;
  }
}

}  // namespace

void RSCRSS(std::string_view action, int32_t& status) {
  status = 0;
  const DirectoryKeeper keep;
  std::vector<float> dirs;
  if (!dialog::readDirections("WavDir", dirs, status)) return;
  std::vector<std::string> specs = dialog::texts("WavSpc", 72);
  for (std::string& s : specs) s = envfat::cmd::trim(s);
  std::erase(specs, std::string());
  std::string spread;
  if (!spectraAndSpreading(keep, specs, spread, status)) return;
  const int32_t ndir = static_cast<int32_t>(dirs.size()), nspec = static_cast<int32_t>(specs.size());
  if (action.find("RCS") != std::string_view::npos) {
    std::string r1, r2;
    if (!envfat::cmd::get_text("Resp1", 8, r1, status) || !envfat::cmd::get_text("Resp2", 8, r2, status)) return;
    int32_t st = 0;
    RSCRSP(2, envfat::cmd::trim(r1), envfat::cmd::trim(r2), ndir, nspec, dirs, specs, spread, st);
    status = st == 0 ? 0 : 1;
    return;
  }
  perVariable([&](const std::string& name, int32_t& st) { RSCRSP(1, name, "", ndir, nspec, dirs, specs, spread, st); },
              status);
}

void RSCSTR(int32_t& status) {
  status = 0;
  const DirectoryKeeper keep;
  std::vector<float> dirs;
  if (!dialog::readDirections("WavDir", dirs, status)) return;
  std::string prefix;
  int32_t first = 0, last = 0;
  if (!envfat::cmd::get_text("Prefix", 4, prefix, status) || !envfat::cmd::get_int("MinS", first, status) ||
      !envfat::cmd::get_int("MaxS", last, status))
    return;
  prefix = envfat::cmd::trim(prefix);
  // The series as wave-spectrum creation names it: prefix and number.
  std::vector<std::string> specs;
  for (int64_t i = first; i <= last && specs.size() < static_cast<std::size_t>(dialog::kMost); ++i)
    specs.push_back(prefix + std::to_string(i));
  std::string spread;
  if (!spectraAndSpreading(keep, specs, spread, status)) return;
  const int32_t ndir = static_cast<int32_t>(dirs.size()), nspec = static_cast<int32_t>(specs.size());
  perVariable([&](const std::string& name, int32_t& st) { RSSTRS(name, ndir, nspec, dirs, specs, spread, st); },
              status);
}

}  // namespace respstat
