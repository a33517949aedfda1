/*
 * Installs the default settings by walking one constant table and handing each entry to the
 * tabledb installer for its type. An entry whose stored key repeats an earlier one is skipped, so
 * the first entry decides the default. The walk stops at the first installer that reports failure.
 */
#include <cmath>
#include <cctype>
#include <string>

#include "envfat/tables/tables.h"
#include "tabledb/settings/settings.h"

namespace envfat {

namespace {

enum class Kind { Text, Integer, Real };

// The kind selects which of text, integer and real is installed; the other two are fillers and are
// not read.
struct Default {
  std::string_view key;
  Kind kind;
  std::string_view text;
  int32_t integer;
  float real;
};

// Order matters where keys store alike: both rainflow step keys shorten to "RAINFLOW NOF STE", so
// 14 is installed and the later 0 is passed over.
constexpr Default kDefaults[] = {
    {"DISPLAY ID Name", Kind::Text, " ", 0, 0.f},
    {"SN CURVE SOCIETY", Kind::Text, "QVT", 0, 0.f},
    {"SN CURVE GROUP", Kind::Text, "Older", 0, 0.f},
    {"ABSCISSA AXIS", Kind::Integer, "", 1, 0.f},
    {"ORDINATE VALUES", Kind::Integer, "", 1, 0.f},
    {"RAINFLOW OPTION", Kind::Integer, "", 0, 0.f},
    {kRainflowSteps, Kind::Integer, "", 14, 0.f},
    {"RAINFLOW SEED", Kind::Integer, "", 123456, 0.f},
    {kRainflowStepsTime, Kind::Integer, "", 0, 0.f},
    {"TIME HISTORY LOAD CASES", Kind::Integer, "", 0, 0.f},
    {"RAINFLOW TIME STEPS", Kind::Real, "", 0, 0.2f},
    {"GRAVITY", Kind::Real, "", 0, 9.81f},
    {"WATER DENSITY", Kind::Real, "", 0, 1025.0f},
    {"TOLERANCE HS", Kind::Real, "", 0, 0.01f},
    {"TOLERANCE TZ", Kind::Real, "", 0, 0.01f},
    {"TOLERANCE FR", Kind::Real, "", 0, 0.001f},
    {"TOLER DIR DEG", Kind::Real, "", 0, 0.005f},
    {"TOLER FROUDE", Kind::Real, "", 0, 0.0005f},
    {"DISPLAY ID Space", Kind::Real, "", 0, 1.0f},
};

std::string stored_key(std::string_view key) {
  std::string k(key.substr(0, std::min<std::size_t>(key.size(), tabledb::kValueKeyWidth)));
  for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return k;
}

// True when an earlier entry already names the same stored key.
bool aliases_earlier(const Default* entry) {
  // The walk ends at the address of entry, so entry must point into kDefaults itself, not at a
  // copy.
  for (const Default* d = kDefaults; d != entry; ++d)
    if (stored_key(d->key) == stored_key(entry->key)) return true;
  return false;
}

}  // namespace

void EFDEFS(int32_t& status) {
  status = 0;
  for (const Default& d : kDefaults) {
    if (aliases_earlier(&d)) continue;
    int32_t st = 0;
    switch (d.kind) {
      case Kind::Text: tabledb::DAINTC(d.key, d.text, " ", st); break;
      case Kind::Integer: tabledb::DAINIC(d.key, d.integer, " ", st); break;
      case Kind::Real: tabledb::DAINRC(d.key, d.real, " ", st); break;
    }
    // Entries installed before the failing one stay installed.
    if (st != 0) {
      status = 1;
      return;
    }
  }
}

}  // namespace envfat
