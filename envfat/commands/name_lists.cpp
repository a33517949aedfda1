// EFCLST: fills the selection lists of environment names and angles.

#include <algorithm>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"

namespace envfat {

namespace {

using cmd::names;

// The library lists of SN curves, one per built-in library.
constexpr std::string_view kLibraryLists[] = {"SNCrvABS",         "SNCrvAPI", "SNCrvQVTOld", "SNCrvQVT2010K417",
                                              "SNCrvQVT2010N529", "SNCrvDOE", "SNCrvHSE",    "SNCrvNO",
                                              "SNCrvNS",          "SNCrvAll"};

// Moves each name to the left edge and keeps its width: two blanks, AB and four blanks become AB
// and six blanks. An all-blank name stays blank.
std::vector<std::string> left_adjusted(std::vector<std::string> list) {
  for (std::string& s : list) {
    const std::size_t w = s.size();
    const std::size_t f = s.find_first_not_of(' ');
    s = padded(f == std::string::npos ? "" : s.substr(f), w);
  }
  return list;
}

// Wave directions from EFDWDA when deterministic, otherwise from EFWDAN.
std::vector<float> angles(bool deterministic) {
  std::vector<float> a(1000, 0.f);
  int32_t n = 0, st = 0;
  if (deterministic) EFDWDA(1000, n, a, st);
  else EFWDAN(1000, n, a, st);
  // The count comes from the called routine; clamping keeps a negative or too large one from
  // giving an impossible size or entries beyond the 1000 supplied.
  a.resize(static_cast<std::size_t>(std::clamp(n, 0, 1000)));
  return a;
}

void put(std::string_view key, const std::vector<std::string>& list, int32_t& status) {
  cmd::put_texts(key, list, status);
}

// The SN curves of the user's kinds: USER, LOGA, then STOCHASTIC; sorted
// when a stochastic curve is among them.
std::vector<std::string> user_curves() {
  std::vector<std::string> list = names("SNC.NAM", "USER", 16);
  for (std::string_view kind : {"LOGA", "STOCHASTIC"}) {
    // The three kinds share 1000 entries. With 990 USER curves, LOGA may add 10, and if it does
    // the loop ends before STOCHASTIC.
    const int32_t room = 1000 - static_cast<int32_t>(list.size());
    if (room <= 0) break;
    std::vector<std::string> more = names("SNC.NAM", kind, 16, room);
    if (kind == "STOCHASTIC" && !more.empty()) {
      list.insert(list.end(), more.begin(), more.end());
      // Sorts the whole list and not just the new names. The names are compared before
      // left_adjusted runs, so leading blanks take part in the order.
      for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
          if (list[i] > list[j]) std::swap(list[i], list[j]);
    } else {
      list.insert(list.end(), more.begin(), more.end());
    }
  }
  return left_adjusted(list);
}

// The SN-curve fields whose "name??" describes the curves named.
constexpr std::string_view kCurveHelp[] = {"Ass+Fat+Mem+SNc+Hlp", "Def+Snc+Hlp"};

// Returns false when the action names no list known here, true once a branch has dealt with it,
// whatever status that branch left.
bool fill(const std::string& action, int32_t& status) {
  for (std::string_view h : kCurveHelp)
    if (action == h) {
      // The help fields are matched as whole strings ahead of the suffix test, since they do not
      // end in +Fil and would be turned away there.
      sn_curve_help(status);
      return true;
    }
  if (!action.ends_with("+Fil")) return false;
  // Drops the four characters of +Fil: WaveSpr+Fil becomes WaveSpr, which is also the key the list
  // is put under.
  const std::string list = action.substr(0, action.size() - 4);
  if (list == "WaveSpr") put("WaveSpr", names("FUN.NAM", "WAV-SPR", 8), status);
  else if (list == "WaveSprN") {
    std::vector<std::string> l{padded("NONE", 8)};
    // NONE takes the first entry, so 999 are left for functions and the total stays within 1000.
    const std::vector<std::string> s = names("FUN.NAM", "WAV-SPR", 8, 999);
    l.insert(l.end(), s.begin(), s.end());
    put("WaveSprN", l, status);
  } else if (list == "WaveStat") put("WaveStat", names("WST.NAM", "", 8), status);
  else if (list == "WaveScat") put("WaveScat", names("WST.NAM", "SCATTER", 8), status);
  else if (list == "WaveDirec") cmd::put_reals("WaveDirec", angles(false), status);
  else if (list == "WaveDirD") cmd::put_reals("WaveDirD", angles(true), status);
  else if (list == "SNCurve") put("SNCurve", left_adjusted(names("SNC.NAM", "", 16)), status);
  else if (action.find("SNCrv") != std::string::npos) {
    // Any library list lands here through the SNCrv in its name, and EFSNLS picks the curves by
    // that name. The 1000 blank strings are the room it writes into.
    std::vector<std::string> l(1000, std::string(16, ' '));
    int32_t n = 0;
    EFSNLS(list, 1000, n, l);
    l.resize(static_cast<std::size_t>(std::clamp(n, 0, 1000)));
    // The key is cut to 20 characters; the longest name in kLibraryLists has 16 and passes whole.
    put(list.substr(0, std::min<std::size_t>(list.size(), 20)), l, status);
  } else if (list == "SNCuser") put("SNCuser", user_curves(), status);
  else if (list == "EQDamp") put("EQDamp", names("FUN.NAM", "EQU-DMP", 8), status);
  else if (list == "EQSpec") put("EQSpec", names("FUN.NAM", "EQU-SPC", 8), status);
  else if (list == "WaveSpec") {
    std::vector<std::string> l = names("FUN.NAM", "WAV-SPC", 8);
    // The FUN spectra come first and the DWC names get what is left of 1000: after 300 spectra, at
    // most 700.
    const int32_t room = 1000 - static_cast<int32_t>(l.size());
    if (room > 0) {
      const std::vector<std::string> d = names("DWC.NAM", "", 8, room);
      l.insert(l.end(), d.begin(), d.end());
    }
    put("WaveSpec", l, status);
  } else {
    return false;
  }
  return true;
}

}  // namespace

const ui::LuCbkTable& EFCLST_table() {
  // Built once, on the first call. A list added here also needs a branch in fill, except a library
  // list, which the SNCrv test already catches.
  static const ui::LuCbkTable t = [] {
    ui::LuCbkTable table{"EFCLST", {}};
    for (std::string_view l : {"WaveSpr", "WaveSprN", "WaveStat", "WaveScat", "WaveDirec", "WaveDirD", "SNCurve",
                               "SNCuser", "EQDamp", "EQSpec", "WaveSpec"})
      table.actions.push_back({std::string(l) + "+Fil"});
    for (std::string_view l : kLibraryLists) table.actions.push_back({std::string(l) + "+Fil"});
    for (std::string_view h : kCurveHelp) table.actions.push_back({std::string(h)});
    return table;
  }();
  return t;
}

// There are no routes to choose from, so the empty list is passed and fill deals with the actions.
void EFCLST(std::string& text, int32_t& status) { cmd::routed_call("EFCLST", {}, text, status, &fill); }

std::vector<const ui::LuCbkTable*> environment_command_tables() { return EFINCB_tables(); }

}  // namespace envfat
