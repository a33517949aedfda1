// CREATE: name checks, selection and direction lists, opening values and
// the dispatch of an accepted dialog to its creator.

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/commands/commands.h"
#include "respstat/create/create.h"
#include "respstat/frame/frame.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {

namespace {

constexpr int32_t kNames = 10000;

struct NameCheck {
  std::string_view action, fieldkey;
  bool common;
  std::string_view taken;
};
constexpr NameCheck kNameChecks[] = {
    {"Cre+RVa+Nam+Acc", "TRC.NAM", false, "Response variable $$$$$$$$ already exists"},
    {"Cre+SPP+Nam+Acc", "SPP.NAM", true, "Specific point $$$$$$$$ already exists"},
    {"Cre+SPR+Nam+Acc", "SPD.NAM", true, "Curve $$$$$$$$ already exists"},
    {"Cre+WSP+Nam+Acc", "FUN.NAM", true, "The name $$$$$$$$ is already in use"},
    {"Cre+Wor+Nam+Acc", "WAC.NAM", false, "Workability analysis named $$$$$$$$ already exists"},
};

struct ListFill {
  std::vector<std::string_view> actions;
  std::string_view item, fieldkey, kind;
  bool common, none_entry;
  std::string_view empty;
};
const std::vector<ListFill>& listFills() {
  static const std::vector<ListFill> t = {
      {{"Cre+LTF+RNm+Fil", "Cha+LTF+RNm+Fil"}, "ResNam", "TRC.NAM", "", false, false,
       "No Fatigue-computation is created"},
      {{"Cre+LTR+RNm+Fil", "Cha+LTR+RNm+Fil", "Cre+RSp+RNm+Fil", "Cre+STR+RNm+Fil"}, "ResNam", "TRC.NAM", "", false,
       false, "No response variables exist"},
      {{"Cre+LTR+RNW+Fil"}, "ResNamNW", "TRC.NAM", "", false, false, "No response variables exist"},
      {{"Cre+LTR+PNm+Fil", "Cha+LTR+PNm+Fil"}, "PoiNam", "SPP.NAM", "", true, false, "No specific points exist"},
      {{"Cre+RCS+R1N+Fil"}, "Resp1", "TRC.NAM", "", false, false, "No response variables exist"},
      {{"Cre+RCS+R2N+Fil"}, "Resp2", "TRC.NAM", "", false, false, "No response variables exist"},
      {{"Cre+RCS+Spc+Fil", "Cre+RSp+Spc+Fil"}, "WavSpc", "FUN.NAM", "WAV-SPC", true, false, "No wave spectra exist"},
      {{"Cre+RCS+Spr+Fil", "Cre+RSp+Spr+Fil", "Cre+STR+Spr+Fil"}, "WavSpr", "FUN.NAM", "WAV-SPR", true, true, ""},
      {{"Cre+RVa+PNm+Fil"}, "PoiNam", "SPP.NAM", "", true, false, "No specfic points exist"},
      {{"Cre+RVa+RCN+Fil"}, "ResNam", "TRC.NAM", "RIGID-MOTION", false, false, "No motion response variables exist"},
      {{"Cre+RVa+RFN+Fil"}, "FirNam", "TRC.NAM", "", false, false, "No response variables exist"},
      {{"Cre+RVa+RSN+Fil"}, "SecNam", "TRC.NAM", "", false, false, "No response variables exist"},
      {{"Cre+WSP+GNm+Fil"}, "GSDNam", "WST.NAM", "SCATTER", true, false, "No wave statistics exist"},
      {{"Cre+WSP+JNm+Fil"}, "JSDNam", "WST.NAM", "SCATTER", true, false, "No wave statistics exist"},
      {{"Cre+WSP+PNm+Fil"}, "PSDNam", "WST.NAM", "SCATTER", true, false, "No wave statistics exist"},
      {{"Cre+WSP+INm+Fil"}, "ISDNam", "WST.NAM", "SCATTER", true, false, "No wave statistics exist"},
  };
  return t;
}

struct DirectionFill {
  std::vector<std::string_view> actions;
  std::string_view item;
};
const std::vector<DirectionFill>& directionFills() {
  static const std::vector<DirectionFill> t = {
      {{"Cre+LTF+Di1+Fil", "Cha+LTF+Di1+Fil", "Cre+LTR+Di1+Fil", "Cha+LTR+Di1+Fil"}, "WavDi1"},
      {{"Cre+LTR+Di2+Fil", "Cha+LTR+Di2+Fil"}, "WavDi2"},
      {{"Cre+RCS+Dir+Fil", "Cre+RSp+Dir+Fil", "Cre+STR+Dir+Fil", "Cre+Wor+Dir+Fil"}, "WavDir"},
  };
  return t;
}

constexpr std::array<std::string_view, 8> kSpectrumKinds = {
    "General Gamma", "JONSWAP", "Pierson Moskowitz", "User Specified", "Torsethaugen", "Ochi Hubble",
    "2D User Specified", "ISSC"};
constexpr std::array<std::string_view, 8> kRangeItems = {"GSFR", "JSFR", "PSFR", "", "TSFR", "OHFR", "", "ISFR"};
constexpr std::array<std::string_view, 3> kRangeChoices = {"Full Range", "Scatter Diagram", "Single"};
constexpr std::array<std::string_view, 2> kParameterisations = {"Hs Tz", "Alpha OmegaP"};

struct Directory : DirectoryKeeper {
  int32_t saved = DirectoryKeeper::saved();
  static void to(int32_t d) {
    int32_t st = 0;
    respdata::RSSDIR(d, st);
  }
};

void retry(std::string_view message, int32_t& status) {
  base::MSGPUT(message);
  base::MSGUSE(2);
  ui::AINTRY(1);
  status = 1;
}

// The kind of the object that each CREATE stores under its "Name".
constexpr std::pair<std::string_view, std::string_view> kCreatedKinds[] = {
    {"Cre+WSP", "Wave spectrum"},      {"Cre+RVa", "Response variable"},  {"Cre+SPP", "Specific point"},
    {"Cre+LTF", "Long-term fatigue"},  {"Cre+LTR", "Long-term response"}, {"Cre+RCS", "Response spectrum"},
    {"Cre+RSp", "Response spectrum"},  {"Cre+STR", "Short-term response"}, {"Cre+SPR", "Speed-reduction curve"},
    {"Cre+Wor", "Workability analysis"},
};

// A new name that cannot be stored and found again as typed ends the
// command before anything is stored. True when refused.
bool refusedName(std::string_view head, int32_t& status) {
  for (const auto& [h, what] : kCreatedKinds)
    if (head == h) return envfat::cmd::refused_new_name(what, status);
  return false;
}

void nameCheck(const NameCheck& c, const Directory& dir, int32_t& status) {
  std::string name;
  if (!envfat::cmd::get_text("Name", 8, name, status)) return;
  // A blank name would match the blank rows of the table, not a name.
  if (envfat::cmd::trim(name).empty()) return retry("The name is blank: give a name of 1 to 8 characters", status);
  if (c.common) Directory::to(1);
  const bool taken = envfat::EFEXIS(c.fieldkey, "", envfat::cmd::trim(name)) != 0;
  Directory::to(dir.saved);
  if (!taken) return;
  base::MSGPUT(c.taken);
  base::MSGFTX(envfat::cmd::trim(name));
  base::MSGUSE(2);
  ui::AINTRY(1);
  status = 1;
}

void listFill(const ListFill& f, const Directory& dir, int32_t& status) {
  if (f.common) Directory::to(1);
  std::vector<std::string> names(kNames, std::string(72, ' '));
  int32_t n = 0;
  RSLNAM(f.fieldkey, envfat::padded(f.kind, 16), kNames, n, names);
  Directory::to(dir.saved);
  names.resize(static_cast<std::size_t>(std::clamp(n, 0, kNames)));
  // The dialog's list holds the names at their own width.
  const std::size_t width = f.fieldkey == "WST.NAM" ? 12 : 8;
  for (std::string& nm : names) nm.resize(width, ' ');
  if (f.none_entry) names.push_back(envfat::padded("NONE", width));
  if (names.empty()) {
    retry(f.empty, status);
    return;
  }
  envfat::cmd::put_texts(f.item, names, status);
}

void directionFill(const DirectionFill& f, const Directory& dir, int32_t& status) {
  Directory::to(1);
  std::vector<float> angles(kNames, 0.0f);
  int32_t n = 0, st = 0;
  envfat::EFWDAN(kNames, n, angles, st);
  Directory::to(dir.saved);
  angles.resize(static_cast<std::size_t>(std::clamp(n, 0, kNames)));
  offerBothHalfTurns(angles);
  envfat::cmd::put_reals(f.item, angles, status);
}

bool exists(std::string_view fieldkey, std::string_view kind, bool common, const Directory& dir) {
  if (common) Directory::to(1);
  const bool e = envfat::EFEXIS(fieldkey, kind, "") != 0;
  Directory::to(dir.saved);
  return e;
}

bool clear(std::initializer_list<std::string_view> items, int32_t& status) {
  for (std::string_view it : items) {
    int32_t st = 0;
    ui::AIUNDF(it, st);
    if (st != 0) {
      status = 1;
      return false;
    }
  }
  return true;
}

bool valid(std::string_view item, int32_t flag, int32_t& status) {
  int32_t st = 0;
  ui::AIVALF(item, flag, st);
  if (st != 0) status = 1;
  return st == 0;
}

bool reals(std::initializer_list<std::pair<std::string_view, float>> values, int32_t& status) {
  for (const auto& [item, v] : values)
    if (!envfat::cmd::put_real(item, v, status)) return false;
  return true;
}

bool alts(std::initializer_list<std::pair<std::string_view, std::string_view>> values, int32_t& status) {
  for (const auto& [item, v] : values)
    if (!envfat::cmd::put_alt(item, v, status)) return false;
  return true;
}

void openWaveSpectrum(const Directory& dir, int32_t& status) {
  const float gam = 3.3f, sia = 0.07f, sib = 0.09f;
  if (!alts({{"SpcTyp", "Pierson Moskowitz"}, {"GSFR", "Single"}}, status)) return;
  if (!reals({{"GFL", 5.0f}, {"GFN", 4.0f}, {"GSDL", 5.0f}, {"GSDN", 4.0f}, {"GSL", 5.0f}, {"GSN", 4.0f}}, status))
    return;
  if (!alts({{"JSFR", "Single"}, {"FHsAl", "Hs Tz"}}, status)) return;
  if (!reals({{"JFHGam", gam}, {"JFHSiA", sia}, {"JFHSiB", sib}, {"JFAGam", gam}, {"JFASiA", sia}, {"JFASiB", sib}},
             status))
    return;
  const bool scatter = exists("WST.NAM", "SCATTER", true, dir);
  for (std::string_view v : {"GSDVal", "JSDVal", "PSDVal"})
    if (!valid(v, scatter ? -1 : 1, status)) return;
  if (scatter && !reals({{"JSDGam", gam}, {"JSDSiA", sia}, {"JSDSiB", sib}}, status)) return;
  if (!alts({{"SHsAl", "Hs Tz"}}, status)) return;
  if (!reals({{"JSHGam", gam}, {"JSHSiA", sia}, {"JSHSiB", sib}, {"JSAGam", gam}, {"JSASiA", sia}, {"JSASiB", sib}},
             status))
    return;
  if (!alts({{"PSFR", "Single"}, {"TSFR", "Single"}, {"ISFR", "Single"}}, status)) return;
  clear({"Freq", "Dens", "Head-2D", "Freq-2D", "Dens-2D"}, status);
}

void openResponseVariable(const Directory& dir, int32_t& status) {
  const bool p = exists("SPP.NAM", "", true, dir), t = exists("TRC.NAM", "", false, dir),
             m = exists("TRC.NAM", "RIGID-MOTION", false, dir);
  const bool pm = p && m;
  if (!alts({{"RType", pm ? "Combined Motion" : t ? "General Combination" : "User Specified"}}, status)) return;
  if (!valid("CombMot", pm ? -1 : 1, status)) return;
  for (std::string_view v : {"FirstDer", "GenComb", "SecondDer"})
    if (!valid(v, t ? -1 : 1, status)) return;
  if (!valid("PoiNam", pm ? -1 : 0, status) || !valid("ResNam", pm ? -1 : 0, status)) return;
  if (pm && !clear({"ResNam"}, status)) return;
  if (!valid("FirNam", t ? -1 : 0, status) || !valid("SecNam", t ? -1 : 0, status)) return;
  if (!valid("GResp", t ? -1 : 0, status) || !valid("Fact", t ? -1 : 0, status)) return;
  if (t && !clear({"GResp", "Fact"}, status)) return;
  if (!alts({{"MType", "Displacement"}, {"RelAbs", "Absolute"}, {"RMode", "Z"}, {"AMode", "Z"}}, status)) return;
  clear({"Fronu", "UDir", "UFreq", "Real", "Imag"}, status);
}

void open(std::string_view head, const Directory& dir, int32_t& status) {
  if (head == "Cre+LTF" || head == "Cha+LTF") {
    if (!exists("TRC.NAM", "", false, dir)) {
      base::MSGPUT("No response variable exist.");
      base::MSGPUT("Cannot create long term fatigue.");
      base::MSGUSE(2);
      status = 1;
      return;
    }
    clear({"ResNam", "WavDi1"}, status);
  } else if (head == "Cre+LTR" || head == "Cha+LTR") {
    const bool t = exists("TRC.NAM", "", false, dir), p = exists("SPP.NAM", "", true, dir);
    if (!t && !p) {
      base::MSGPUT("No response variable or specific point exist.");
      base::MSGPUT("Cannot create long term response.");
      base::MSGUSE(2);
      status = 1;
      return;
    }
    if (!valid("RVarBtn", t ? -1 : 1, status) || !valid("RVNWBtn", t ? -1 : 1, status) ||
        !valid("SlamBtn", p ? -1 : 1, status) || !alts({{"LTRTyp", "Response Variable"}}, status) ||
        !clear({"ResNam", "ResNamNW", "WavDi1", "WavDi1NW"}, status) ||
        !reals({{"Slam", 1.0f}, {"Thres", 0.3f}}, status))
      return;
    clear({"WavDi2"}, status);
  } else if (head == "Cre+RCS") {
    if (clear({"WavDir", "WavSpc"}, status)) alts({{"WavSpr", "NONE"}}, status);
  } else if (head == "Cre+RSp") {
    if (clear({"ResNam", "WavDir", "WavSpc"}, status)) alts({{"WavSpr", "NONE"}}, status);
  } else if (head == "Cre+STR") {
    if (clear({"ResNam", "WavDir"}, status)) alts({{"WavSpr", "NONE"}}, status);
  } else if (head == "Cre+RVa") {
    openResponseVariable(dir, status);
  } else if (head == "Cre+WSP") {
    openWaveSpectrum(dir, status);
  } else if (head == "Cre+Wor") {
    clear({"Resp", "Allow", "WavDir"}, status);
  }
}

// The position (from 1) of the item's alternative among CHOICES, 0 when none matches.
template <std::size_t N>
int32_t choose(std::string_view item, const std::array<std::string_view, N>& choices, int32_t& status) {
  std::string text;
  if (!envfat::cmd::get_alt(item, 72, text, status)) return 0;
  const int32_t k = base::TXFIND(envfat::cmd::trim(text), std::span<const std::string_view>(choices), N);
  if (k <= 0) status = 1;
  return std::max(k, 0);
}

void acceptWaveSpectrum(int32_t& status) {
  const int32_t kind = choose("SpcTyp", kSpectrumKinds, status);
  if (kind == 0) return;
  int32_t range = 0, param = 0;
  const std::string_view range_item = kRangeItems[static_cast<std::size_t>(kind - 1)];
  if (!range_item.empty()) {
    range = choose(range_item, kRangeChoices, status);
    if (range == 0) return;
  }
  if (kind == 2 && range != 2) {
    param = choose(range == 1 ? "FHsAl" : "SHsAl", kParameterisations, status);
    if (param == 0) return;
  }
  switch (kind) {
    case 1: RSSGAM(range, status); break;
    case 2: RSSJON(range, param, status); break;
    case 3: RSSPMS(range, status); break;
    case 4: RSSUSR(status); break;
    case 5: RSSTOR(range, status); break;
    case 6: RSSOCH(range, status); break;
    case 7: RSSU2D(status); break;
    default: RSSISC(range, status); break;
  }
}

void acceptSpecificPoint(int32_t& status) {
  std::string name, descr;
  float x = 0, y = 0, z = 0;
  if (!envfat::cmd::get_text("Name", 8, name, status) || !envfat::cmd::get_text("Descr", 72, descr, status) ||
      !envfat::cmd::get_real("XCoor", x, status) || !envfat::cmd::get_real("YCoor", y, status) ||
      !envfat::cmd::get_real("ZCoor", z, status))
    return;
  Directory::to(1);
  const float xyz[3] = {x, y, z};
  // The store reports a taken name itself.
  int32_t st = 0;
  respdata::RSPSPP(1, name, descr, xyz, st);
  if (st != 0) status = 1;
}

void accept(std::string_view head, int32_t& status) {
  if (refusedName(head, status)) return;
  if (head == "Cre+WSP") {
    acceptWaveSpectrum(status);
  } else if (head == "Cre+RVa") {
    CRERVA(status);
  } else if (head == "Cre+SPP") {
    acceptSpecificPoint(status);
  } else if (head == "Cre+LTF" || head == "Cha+LTF") {
    RSCLTF(head, status);
  } else if (head == "Cre+LTR" || head == "Cha+LTR") {
    RSCLTR(head, status);
  } else if (head == "Cre+RCS" || head == "Cre+RSp") {
    RSCRSS(head, status);
  } else if (head == "Cre+STR") {
    RSCSTR(status);
  } else if (head == "Cre+SPR") {
    std::string name, descr;
    if (envfat::cmd::get_text("Name", 8, name, status) && envfat::cmd::get_text("Descr", 72, descr, status))
      RSCSPD(envfat::cmd::trim(name), descr, status);
  } else if (head == "Cre+Wor") {
    RSCWOR(status);
  }
}

}  // namespace

// What the built-in description yields (the "Wave Spectrum" dialog); the
// other dialogs' texts are served by the same dispatch.
const ui::LuCbkTable& PCCREF_table() {
  static const ui::LuCbkTable t{"PCCREF",
                                {{"Cre+WSP+Upd"},
                                 {"Cre+WSP+Nam+Acc", {"Name"}},
                                 {"Cre+WSP+GNm+Fil"},
                                 {"Cre+WSP+JNm+Fil"},
                                 {"Cre+WSP+PNm+Fil"},
                                 {"Cre+WSP+INm+Fil"},
                                 {"Cre+WSP+Acc", {"Name", "Descr", "SpcTyp"}}}};
  return t;
}

void PCCREF(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = envfat::cmd::trim(action);
  const Directory dir;
  const std::string_view a(act);
  const std::string_view reason = a.size() >= 11 ? a.substr(8, 3) : std::string_view();
  const std::string_view head = a.substr(0, std::min<std::size_t>(7, a.size()));
  if (reason == "Nam") {
    if (refusedName(head, status)) return;
    for (const NameCheck& c : kNameChecks)
      if (a == c.action) nameCheck(c, dir, status);
    return;
  }
  for (const ListFill& f : listFills())
    if (std::find(f.actions.begin(), f.actions.end(), a) != f.actions.end()) return listFill(f, dir, status);
  for (const DirectionFill& f : directionFills())
    if (std::find(f.actions.begin(), f.actions.end(), a) != f.actions.end()) return directionFill(f, dir, status);
  if (reason == "Upd") return open(head, dir, status);
  if (reason == "Acc") return accept(head, status);
  envfat::cmd::illegal("PCCREF", act, status);
}

}  // namespace respstat
