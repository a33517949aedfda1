#include "respstat/frame/frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/callname/callname.h"
#include "base/text/text.h"
#include "respdata/directory_switch/directory_switch.h"
#include "envfat/access/access.h"
#include "envfat/tables/tables.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace {

struct TextSetting {
  std::string_view key, value;
};
struct IntSetting {
  std::string_view key;
  int32_t value;  // kScratch: the caller's slot
};
struct RealSetting {
  std::string_view key;
  float value;
};
template <class T>
struct ArraySetting {
  std::string_view key;
  std::initializer_list<T> values;
};

constexpr int32_t kScratch = -999999;

constexpr TextSetting kTexts[] = {
    {"BODY NAME", "COMMON"},          {"DISPLAY ID RVaS", " "},          {"DISPLAY ID RVaC", " "},
    {"DISPLAY ID Body", " "},         {"DISPLAY ID Absc", "Wave Direction"}, {"DISPLAY ID Plane", "XZ Plane"},
    {"DISPLAY ID Order", "First Order"}, {"DISPLAY ID 2ndType", "Surface"},
};
constexpr IntSetting kInts[] = {
    {"SCRATCH RIF", kScratch},   {"MULTIPLE BODY", 0},       {"SMOOTHING", 0},           {"AVERAGING", 1},
    {"SEA STATE DUR", 21600},    {"REMOVE MAD", 4},          {"BODY ON PLOT", 1},        {"ORDINATE VALUES", 1},
    {"ORDINATE UNITS", 1},       {"SECOND ORDER FIXED", 1},  {"SECOND ORDER SUMX", 1},   {"SECOND ORDER DIFX", 1},
    {"DISPLAY ID DoF", 1},       {"DISPLAY ID LSeq", 1},     {"DISPLAY ID USeq", 1},     {"DISPLAY ID Elem", 11},
};
constexpr RealSetting kReals[] = {
    {"TOLER FROUDE", 0.0005f},      {"RVAR CONTOUR LOW", -1.0f},  {"RVAR CONTOUR HIGH", 1.0f},
    {"RVAR CONTOUR STEP", 0.2f},    {"DISPLAY ID Prob", 0.5f},    {"DISPLAY ID WavDir", 0.0f},
    {"DISPLAY ID WavDi1", 0.0f},    {"DISPLAY ID WavDi2", 0.0f},  {"DISPLAY ID WavDi3", 0.0f},
    {"DISPLAY ID WavDi4", 0.0f},    {"DISPLAY ID Fixval", 1.0f},  {"STRUCT ORIENT", 0.0f},
};

const ArraySetting<int32_t> kIntArrays[] = {
    {"MAX_CO_SPEC", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"MAX_RE_SPEC", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"MAX_ST_RESP", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"FORWARD SPEED", {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"L_T_PROBABILITY", {2, 4, 6, 8, 10, 0, 0, 0, 0, 0}},
    {"SPEED_REDUCT", {0}},
};
const ArraySetting<float> kRealArrays[] = {
    {"LOWER FREQ", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
    {"UPPER FREQ", {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    {"CHAR LENGTH", {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    {"RETURN PERIOD", {1.0f, 5.0f, 10.0f, 50.0f, 100.0f}},
};

constexpr std::string_view kResponseKinds[] = {"RIGID-MOTION",     "EXCITATION-FORCE", "MEAN-DRIFT-FORCE",
                                               "DRIFT-FORCE",      "SECTIONAL-FORCE",  "SEA-SURFACE-ELEV",
                                               "GENERAL-RESPONSE", "RES-VAR",          "PANEL-PRESSURE"};
constexpr std::string_view kBasicKinds[] = {"RIGID-MOTION", "EXCITATION-FORCE", "SECTIONAL-FORCE"};

// Appends the names of one kind behind the COUNT names already in NAMES.
void append_kind(std::string_view key, std::string_view kind, int32_t capacity, int32_t& count,
                 std::span<std::string> names) {
  const int32_t room = std::min<int32_t>(capacity, static_cast<int32_t>(names.size())) - count;
  if (room <= 0) return;
  int32_t got = 0;
  envfat::EFFLNA(key, kind, room, got, names.subspan(static_cast<std::size_t>(count), static_cast<std::size_t>(room)));
  count += got;
}

bool full(int32_t capacity, int32_t count, std::span<std::string> names) {
  return count >= std::min<int32_t>(capacity, static_cast<int32_t>(names.size()));
}

}  // namespace

DirectoryKeeper::DirectoryKeeper() { respdata::RSGDIR(saved_); }
DirectoryKeeper::~DirectoryKeeper() {
  int32_t st = 0;
  respdata::RSSDIR(saved_, st);
}

void VERSION_5(std::string& name, std::string& description, std::string& version, std::string& field4,
               std::string& field5, std::string& date) {
  base::fill_library_record("VINTRAMO", "Postprocessor for General Response Statistics", "D6.4-03", __DATE__, name,
                            description, version, field4, field5, date);
}

void RSINCD(int32_t scratch_slot, int32_t& status) {
  envfat::EFDEFS(status);
  if (status != 0) return;
  int32_t st = 0;
  auto failed = [&] {
    if (st == 0) return false;
    status = 1;
    return true;
  };
  for (const TextSetting& s : kTexts) {
    tabledb::DAINTC(s.key, s.value, " ", st);
    if (failed()) return;
  }
  for (const IntSetting& s : kInts) {
    tabledb::DAINIC(s.key, s.value == kScratch ? scratch_slot : s.value, " ", st);
    if (failed()) return;
  }
  for (const RealSetting& s : kReals) {
    tabledb::DAINRC(s.key, s.value, " ", st);
    if (failed()) return;
  }
  // Arrays are created only when their key is new, so that a second install
  // keeps the values a user has changed.
  for (const auto& a : kIntArrays) {
    if (tabledb::DAEXIS("IA", a.key)) continue;
    const std::vector<int32_t> v(a.values);
    tabledb::DACHIA(a.key, static_cast<int32_t>(v.size()), v, 1, st);
    if (failed()) return;
  }
  for (const auto& a : kRealArrays) {
    if (tabledb::DAEXIS("RA", a.key)) continue;
    const std::vector<float> v(a.values);
    tabledb::DACHRA(a.key, static_cast<int32_t>(v.size()), v, 1, st);
    if (failed()) return;
  }
}

void RSLNAM(std::string_view key, std::string_view kind, int32_t capacity, int32_t& count,
            std::span<std::string> names) {
  count = 0;
  const bool trc = base::TXLEN(key) == 7 && key.substr(0, 7) == "TRC.NAM";
  const std::string k(kind.substr(0, static_cast<std::size_t>(base::TXLEN(kind))));
  if (trc && k.empty()) {
    int32_t sorted_from = -1;
    for (std::size_t i = 0; i < std::size(kResponseKinds); ++i) {
      if (full(capacity, count, names)) break;
      if (i == 2) sorted_from = count;
      append_kind(key, kResponseKinds[i], capacity, count, names);
    }
    if (sorted_from >= 0 && count > sorted_from)
      envfat::EFSRTN(count - sorted_from, names.subspan(static_cast<std::size_t>(sorted_from)));
    return;
  }
  if (trc && k == "BASIC") {
    for (std::string_view b : kBasicKinds) {
      if (full(capacity, count, names)) break;
      append_kind(key, b, capacity, count, names);
    }
    return;
  }
  append_kind(key, kind, capacity, count, names);
  if (base::TXLEN(key) == 7 && key.substr(0, 7) == "SPP.NAM" && count > 0) envfat::EFSRTN(count, names);
}

int32_t headingIndex(float value, std::span<const float> list, int32_t n, float tol) {
  const int32_t m = std::min<int32_t>(n, static_cast<int32_t>(list.size()));
  for (int32_t i = 0; i < m; ++i)
    if (std::fabs(std::remainder(value - list[static_cast<std::size_t>(i)], 360.0f)) <= tol) return i + 1;
  return -1;
}

void offerBothHalfTurns(std::vector<float>& headings) {
  const auto has = [&](float h) { return std::find(headings.begin(), headings.end(), h) != headings.end(); };
  if (has(180.0f) && !has(-180.0f))
    headings.push_back(-180.0f);
  else if (has(-180.0f) && !has(180.0f))
    headings.push_back(180.0f);
}

}  // namespace respstat
