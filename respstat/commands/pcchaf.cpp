// CHANGE: response variables, specific points and body matrices
// (change_data.cpp); wave spectra shown and computed again, directional
// ones rotated; long-term results through the CREATE callback's workers.

#include <algorithm>
#include <vector>

#include "base/msg/messag.h"
#include "envfat/access/access.h"
#include "envfat/commands/cmdsupport.h"
#include "envfat/frame/frame.h"
#include "respdata/dirsw/dirsw.h"
#include "respstat/commands/commands.h"
#include "respstat/frame/frame.h"
#include "ui/menu/protocol.h"

namespace respstat {

// The texts of the hidden "Wave Spectrum" dialog; the other kinds have no
// dialog in the built-in description and are served all the same.
const ui::LuCbkTable& PCCHAF_table() {
  static const ui::LuCbkTable t{"PCCHAF",
                                {{"Cha+WSP+Upd"},
                                 {"Cha+WSP+Nam+Upd", {"Name"}},
                                 {"Cha+WSP+Nam+Fil"},
                                 {"Cha+WSP+Acc", {"Name", "Descr"}}}};
  return t;
}

void PCCHAF(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = envfat::cmd::trim(action);
  const DirectoryKeeper keep;
  const std::string_view a(act);
  const std::string_view head = a.substr(0, std::min<std::size_t>(7, a.size()));
  const std::string_view reason = a.size() >= 11 ? a.substr(8, 3) : std::string_view();
  const bool upd = a.ends_with("+Upd"), acc = reason == "Acc";
  if (head == "Cha+LTF" || head == "Cha+LTR") {
    std::string forwarded = act;
    PCCREF(forwarded, status);
    return;
  }
  if (head == "Cha+WSP") {
    // The spectra live in directory 1; the change takes the frequency range
    // of the data set current on entry, so that stays current.
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    // A directional spectrum alone can be changed too.
    const bool any = envfat::EFEXIS("FUN.NAM", "WAV-SPC", "") != 0 || envfat::EFEXIS("DWC.NAM", "WAV-SPC", "") != 0;
    respdata::RSSDIR(keep.saved(), st);
    if (!any) {
      base::MSGPUT("No wave spectra exist");
      base::MSGPUT("The CHANGE command is terminated");
      base::MSGUSE(2);
      ui::AINTRY(1);
      status = 1;
      return;
    }
    if (act == "Cha+WSP+Nam+Fil") {
      std::vector<std::string> names(10000, std::string(8, ' '));
      int32_t n = 0;
      respdata::RSSDIR(1, st);
      RSLNAM("FUN.NAM", "WAV-SPC", 10000, n, names);
      names.resize(static_cast<std::size_t>(std::clamp(n, 0, 10000)));
      for (const std::string& d : envfat::cmd::names("DWC.NAM", "WAV-SPC", 8, 10000))
        if (names.size() < 10000) names.push_back(d);
      envfat::cmd::put_texts("Name", names, status);
    } else if (act == "Cha+WSP+Par+Fil") {
      waveSpectrumParameters(status);
    } else if (act == "Cha+WSP+Upd") {
      std::vector<std::string> names(1, std::string(8, ' '));
      int32_t n = 0;
      respdata::RSSDIR(1, st);
      envfat::EFFLNA("FUN.NAM", "WAV-SPC", 1, n, names);
      if (n < 1) envfat::EFFLNA("DWC.NAM", "WAV-SPC", 1, n, names);
      respdata::RSSDIR(keep.saved(), st);
      if (n < 1) {
        base::MSGPUT("No wave spectrum exits");
        base::MSGUSE(0);
        return;
      }
      if (!envfat::cmd::put_text("Name", names[0], status)) return;
      showWaveSpectrum(status);
    } else if (upd) {
      showWaveSpectrum(status);
    } else if (acc) {
      changeWaveSpectrum(status);
    } else {
      envfat::cmd::illegal("PCCHAF", act, status);
    }
    return;
  }
  if (changeResponseData(a, status)) return;
  if (upd || acc) return;
  envfat::cmd::illegal("PCCHAF", act, status);
}

}  // namespace respstat
