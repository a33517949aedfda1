// CHANGE: response variables, specific points and body matrices
// (change_data.cpp); wave spectra shown and computed again, directional
// ones rotated; long-term results through the CREATE callback's workers.

#include <algorithm>
#include <vector>

#include "base/msg/message.h"
#include "envfat/access/access.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "respdata/directory_switch/directory_switch.h"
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

namespace {

// The wave spectra of the current directory: the functions of kind
// "WAV-SPC" sorted, then the directional spectra.
std::vector<std::string> waveSpectrumNames() {
  constexpr int32_t kMost = 10000;
  std::vector<std::string> names(kMost, std::string(8, ' '));
  int32_t n = 0;
  RSLNAM("FUN.NAM", "WAV-SPC", kMost, n, names);
  names.resize(static_cast<std::size_t>(std::clamp(n, 0, kMost)));
  for (const std::string& d : envfat::cmd::names("DWC.NAM", "WAV-SPC", 8, kMost))
    if (names.size() < static_cast<std::size_t>(kMost)) names.push_back(d);
  return names;
}

}  // namespace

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
    if (act == "Cha+WSP+Nam+Fil") {
      // The directional spectra are listed behind the functions: they can
      // be changed too.
      respdata::RSSDIR(1, st);
      std::vector<std::string> names = waveSpectrumNames();
      respdata::RSSDIR(keep.saved(), st);
      if (names.empty()) {
        base::MSGPUT("No wave spectra exist");
        base::MSGUSE(2);
        ui::AINTRY(1);
        status = 1;
        return;
      }
      envfat::cmd::put_texts("Name", names, status);
      return;
    }
    if (act == "Cha+WSP+Par+Fil") return waveSpectrumParameters(status);
    if (!upd && !acc) return envfat::cmd::illegal("PCCHAF", act, status);
    respdata::RSSDIR(1, st);
    const std::vector<std::string> names = waveSpectrumNames();
    respdata::RSSDIR(keep.saved(), st);
    if (names.empty()) {
      base::MSGPUT("No wave spectra exist");
      base::MSGPUT("The CHANGE command is terminated");
      base::MSGUSE(2);
      ui::AINTRY(1);
      status = 1;
      return;
    }
    if (act == "Cha+WSP+Upd") {
      // The first of the sorted functions, else the first directional spectrum.
      if (!envfat::cmd::put_text("Name", names.front(), status)) return;
      showWaveSpectrum(status);
    } else if (upd) {
      showWaveSpectrum(status);
    } else {
      changeWaveSpectrum(status);
    }
    return;
  }
  if (changeResponseData(a, status)) return;
  if (upd || acc) return;
  envfat::cmd::illegal("PCCHAF", act, status);
}

}  // namespace respstat
