// DEFINE: shows and stores the module's settings.

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/commands/command_support.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/commands/commands.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {

namespace {

constexpr std::array<std::string_view, 7> kGroups = {"Con", "Frq", "LTP", "Pre", "ReP", "SpR", "SOr"};

struct RealField {
  std::string_view item, setting;
};
constexpr RealField kConstants[] = {{"Grav", "GRAVITY"},
                                    {"Dens", "WATER DENSITY"},
                                    {"HsTol", "TOLERANCE HS"},
                                    {"TzTol", "TOLERANCE TZ"},
                                    {"FrTol", "TOLERANCE FR"}};
constexpr RealField kContours[] = {
    {"ConLow", "RVAR CONTOUR LOW"}, {"ConHigh", "RVAR CONTOUR HIGH"}, {"ConStep", "RVAR CONTOUR STEP"}};

struct AltField {
  std::string_view item, setting;
  std::vector<std::string_view> alts;
};
const std::vector<AltField>& presentation() {
  static const std::vector<std::string_view> second = {"First Direction", "Second Direction", "Difference", "Sum"};
  static const std::vector<AltField> f = {
      {"SimBod", "BODY ON PLOT", {"Single", "All"}},
      {"AbsAxi",
       "ABSCISSA AXIS",
       {"Angular Frequency", "Period", "Wave Length", "Encounter Frequency", "Ordinary Frequency"}},
      {"OrdVal", "ORDINATE VALUES", {"Amplitude", "Phase Amplitude", "Real Imaginary"}},
      {"OrdUni", "ORDINATE UNITS", {"Radians", "Degrees"}},
      {"SOFixed", "SECOND ORDER FIXED", second},
      {"SOSumX", "SECOND ORDER SUMX", second},
      {"SODifX", "SECOND ORDER DIFX", second}};
  return f;
}

bool putSettingReal(const RealField& f, int32_t& status) {
  float v = 0.0f;
  if (!tabledb::DAGERC(f.setting, v)) {
    status = 1;
    return false;
  }
  return envfat::cmd::put_real(f.item, v, status);
}

bool storeReal(const RealField& f, int32_t& status) {
  float v = 0.0f;
  if (!envfat::cmd::get_real(f.item, v, status)) return false;
  if (!tabledb::DACHRC(f.setting, v)) {
    status = 1;
    return false;
  }
  return true;
}

// The alternative at the stored position; a position outside the list is
// reported with the list and leaves the item as it was.
bool putAlt(const AltField& f, int32_t& status) {
  int32_t code = 0;
  if (!tabledb::DAGEIC(f.setting, code)) {
    status = 1;
    return false;
  }
  if (code < 1 || code > static_cast<int32_t>(f.alts.size())) {
    base::MSGPUT("Alternative index out of range in DAPALT");
    base::MSGPUT(" KEY: " + std::string(f.setting) + "     IALT: " + std::to_string(code) +
                 "     Stored index: " + std::to_string(code) + "     Shift: 0");
    base::MSGPUT("Alternatives:");
    for (std::string_view a : f.alts) base::MSGPUT("     " + std::string(a));
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  return envfat::cmd::put_alt(f.item, f.alts[static_cast<std::size_t>(code - 1)], status);
}

// The position (from 1) of the chosen alternative, matched as an option
// list matches (case-independent, abbreviations up to each hyphen); 0
// (status 1) when unreadable or unknown.
int32_t getAlt(const AltField& f, int32_t& status) {
  std::string text;
  if (!envfat::cmd::get_alt(f.item, 72, text, status)) return 0;
  const int32_t k = base::TXFIND(envfat::cmd::trim(text), std::span<const std::string_view>(f.alts),
                                 static_cast<int32_t>(f.alts.size()));
  if (k <= 0) status = 1;
  return std::max(k, 0);
}

// The frequency-range element of directory DIR.
bool showElement(std::string_view setting, std::string_view item, int32_t dir, int32_t& status) {
  std::vector<float> v(10, 0.0f);
  int32_t n = 0, st = 0;
  tabledb::DAGERA(setting, 10, 1, n, v, st);
  if (st != 0 || dir < 1 || dir > n) {
    status = 1;
    return false;
  }
  return envfat::cmd::put_real(item, v[static_cast<std::size_t>(dir - 1)], status);
}

bool storeElement(std::string_view item, std::string_view setting, int32_t dir, int32_t& status) {
  float v = 0.0f;
  if (!envfat::cmd::get_real(item, v, status)) return false;
  int32_t st = 0;
  const float one[1] = {v};
  tabledb::DACHRA(setting, 1, one, dir, st);
  if (st != 0) status = 1;
  return st == 0;
}

void showGroup(std::string_view group, int32_t dir, int32_t& status) {
  if (group == "Con") {
    for (const RealField& f : kConstants)
      if (!putSettingReal(f, status)) return;
  } else if (group == "Frq") {
    if (showElement("LOWER FREQ", "Low", dir, status)) showElement("UPPER FREQ", "Upp", dir, status);
  } else if (group == "LTP" || group == "ReP") {
    // The leading values up to the first zero.
    const bool ltp = group == "LTP";
    std::vector<float> reals(10, 0.0f);
    std::vector<int32_t> ints(10, 0);
    int32_t n = 0, st = 0;
    if (ltp)
      tabledb::DAGEIA("L_T_PROBABILITY", 10, 1, n, ints, st);
    else
      tabledb::DAGERA("RETURN PERIOD", 10, 1, n, reals, st);
    if (st != 0) {
      status = 1;
      return;
    }
    n = std::clamp<int32_t>(n, 0, 10);
    int32_t used = 0;
    while (used < n && (ltp ? ints[static_cast<std::size_t>(used)] != 0 : reals[static_cast<std::size_t>(used)] != 0.0f))
      ++used;
    const std::string_view item = ltp ? "Prob" : "Period";
    if (used == 0) {
      envfat::cmd::undefine(item, status);
    } else if (ltp) {
      envfat::cmd::put_ints(item, std::span<const int32_t>(ints.data(), static_cast<std::size_t>(used)), status);
    } else {
      envfat::cmd::put_reals(item, std::span<const float>(reals.data(), static_cast<std::size_t>(used)), status);
    }
  } else if (group == "Pre") {
    for (const AltField& f : presentation())
      if (!putAlt(f, status)) return;
    for (const RealField& f : kContours)
      if (!putSettingReal(f, status)) return;
  } else if (group == "SOr") {
    putSettingReal({"StrOri", "STRUCT ORIENT"}, status);
  }
  // "SpR" shows nothing.
}

void storeFive(bool ltp, int32_t& status) {
  const std::string_view item = ltp ? "Prob" : "Period";
  constexpr int32_t kRead = 100;
  int32_t n = 0;
  std::vector<int32_t> ints;
  std::vector<float> reals;
  if (ltp ? !envfat::cmd::get_ints(item, kRead, ints, status) : !envfat::cmd::get_reals(item, kRead, reals, status))
    return;
  n = static_cast<int32_t>(ltp ? ints.size() : reals.size());
  if (n > 5) {
    base::MSGPUT(ltp ? "The user may only define 5 probability levels which"
                     : "The user may only define 5 return periods which");
    base::MSGPUT(ltp ? "will be used in calculation of long term probabilities"
                     : "will be used in the print of long term probabilities");
    base::MSGUSE(2);
  }
  ints.resize(5, 0);
  reals.resize(5, 0.0f);
  int32_t st = 0;
  if (ltp)
    tabledb::DACHIA("L_T_PROBABILITY", 5, ints, 1, st);
  else
    tabledb::DACHRA("RETURN PERIOD", 5, reals, 1, st);
  if (st != 0) status = 1;
}

void storeGroup(std::string_view group, int32_t dir, int32_t& status) {
  if (group == "Con") {
    for (const RealField& f : kConstants)
      if (!storeReal(f, status)) return;
  } else if (group == "Frq") {
    if (storeElement("Low", "LOWER FREQ", dir, status)) storeElement("Upp", "UPPER FREQ", dir, status);
  } else if (group == "LTP" || group == "ReP") {
    storeFive(group == "LTP", status);
  } else if (group == "Pre") {
    for (const AltField& f : presentation()) {
      const int32_t code = getAlt(f, status);
      if (code == 0) return;
      if (!tabledb::DACHIC(f.setting, code)) {
        status = 1;
        return;
      }
      if (f.item == "SimBod") {
        if (code == 1) {
          ui::LuClrAppStateReq("MBody");
          ui::LuSetAppStateReq("SBody");
        } else {
          ui::LuSetAppStateReq("MBody");
          ui::LuClrAppStateReq("SBody");
        }
      }
    }
    for (const RealField& f : kContours)
      if (!storeReal(f, status)) return;
  } else if (group == "SpR") {
    int32_t flag = 0;
    if (!envfat::cmd::present("SpRed")) {
      status = 1;
      return;
    }
    int32_t st = 0;
    ui::XSGLOG("SpRed", flag, st);
    if (st != 0) {
      status = 1;
      return;
    }
    const int32_t one[1] = {(flag & 1) != 0 ? 1 : 0};
    tabledb::DACHIA("SPEED_REDUCT", 1, one, 1, st);
    if (st != 0) status = 1;
  } else if (group == "SOr") {
    storeReal({"StrOri", "STRUCT ORIENT"}, status);
  }
}

}  // namespace

const ui::LuCbkTable& PCDEFF_table() {
  static const ui::LuCbkTable t = [] {
    ui::LuCbkTable tab{"PCDEFF", {}};
    for (std::string_view reason : {"Upd", "Acc"})
      for (std::string_view g : kGroups) tab.actions.push_back({"Def+" + std::string(g) + "+" + std::string(reason)});
    return tab;
  }();
  return t;
}

void PCDEFF(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = envfat::cmd::trim(action);
  if (ui::LuCbkTableFind(PCDEFF_table(), act) == nullptr) {
    envfat::cmd::illegal("PCDEFF", act, status);
    return;
  }
  int32_t dir = 1;
  respdata::RSGDIR(dir);
  const std::string_view group = std::string_view(act).substr(4, 3);
  if (act.ends_with("+Upd"))
    showGroup(group, dir, status);
  else
    storeGroup(group, dir, status);
}

}  // namespace respstat
