#include "app/shell/default_settings.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "envfat/library/sncurves.h"
#include "envfat/tables/tables.h"
#include "framecheck/define/define.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace app {

namespace {

struct IntSetting {
  std::string_view key;
  int32_t value;
};
struct RealSetting {
  std::string_view key;
  float value;
};
struct TextSetting {
  std::string_view key;
  std::string_view value;
};

constexpr IntSetting kInts[] = {
    {"NUM STRESS BLCKS", 20},     {"ELEMENTS SO FAR", 0},         {"EXCEEDENCE LEVELS", 10},
    {"WELD NORMAL LINE METHOD", 0}, {"ECCENTRICITY USED", 0},     {"FATIGUE TIME OPTION", 0},
    {"STRESS TABLE PHA", 0},      {"STRESS TABLE COM", 0},        {"DAMAGE FACTORS OPTION", 0},
    // The options of DEFINE MEMBER-CHECK-PARAMETERS: each the first choice.
    {"CALC HYDRO METHOD", 0},     {"INCL VMIS CHECK", 0},         {"SECT CAPA CHECK", 0},
    {"STABIL CAP CHECK", 0},      {"ELAST CAPA ONLY", 0},
};

constexpr RealSetting kReals[] = {
    {"WEIBULL SHAPE PA", 1.0f},         {"WEIBULL NUM CYCL", 8.0f},     {"THRESHOLD", 0.0f},
    {"MAX FACTOR", 0.0f},               {"MAX SEA USAGE FACTOR", 0.0f}, {"DAMAGE FAILURE CRITERION", -1.0f},
    {"STRESS SCALING FACTOR", 1.0f},    {"FATIGUE LIFE", 20.0f},        {"FATIGUE EXPOSURE", 1.0f},
    {"DEFAULT FATIGUE SF", 1.0f},       {"GLOBAL FPD", 1.0f},           {"MARSHALL FACTOR", 1.0f},
    {"MATERIAL FACTOR", 1.0f},          {"BRACE TOLERANCE", 0.0f},      {"FREE CAN LENGTH", 0.0f},
    {"FREE STUB LENGTH", 0.0f},         {"STUB FRACTION", 0.0f},        {"CAN FRACTION", 0.0f},
    {"MINIMUM GAP LENGTH", 0.0f},       {"CONE FAB TOLER", 0.0f},       {"UNIT LEN FACTOR", 1.0f},
    // Reference moduli of elasticity of steel shown by DEFINE MEMBER-CHECK-PARAMETERS.
    {"REF EMOD KSI", 29000.0f},         {"REF EMOD MPA", 200000.0f},
};

constexpr TextSetting kTexts[] = {
    {"FATIGUE CHECK", "AUTO"},
    {"FATIGUE CHK METH", "NONE"},
    {"SUPERELEMENT", "$NONE"},
    {"LOADSET", " "},
    {"RUN NAME", " "},
    {"RUN TEXT", " "},
    {"CHECK TYPE", " "},
    {"ELEMENT CHECK POSITION", "STRS-PNT"},
    {"FATIGUE CHECK POINTS", " "},
    {"COORD REF SYSTEM", "CURRENT-SUPERELEMENT"},
    {"DEFAULT SN CURVE", "$NONE"},
    {"ACCUMULATE FATIGUE RUN", "NONE    "},
    {"MIN. GAP CONTROL", "NONE"},
    {"VTF FIL PRFX", " "},
    {"VTF FIL NAME", "Keldar"},
    {"VTF FIL EXT", "vtf"},
    {"VTF FIL NAME USAGE FACTOR", "Keldar"},
    {"VTF FIL NAME STRESS TRANSFER", "Keldar"},
    {"DMP FIL PRFX", " "},
    {"PEX FIL PRFX", " "},
    {"DMP FIL NAME", "KeldarDmp"},
    {"PEX FIL NAME", "KeldarPex"},
    {"DMP FIL EXT", "lis"},
    {"PEX FIL EXT", "lis"},
    {"LTR FIL PRFX", " "},
    {"LTR FIL NAME", " "},
    {"LTR FIL EXT", "lis"},
};

// Element types the fatigue checks handle.
constexpr std::array<int32_t, 10> kKeldarElements = {20, 21, 24, 25, 26, 28, 30, 31, 32, 33};

bool failed(int32_t st, std::string_view step, int32_t& status) {
  if (st == 0) return false;
  base::MSGPUT("The default settings of the new model database could not be installed.");
  base::MSGPUT("Step " + std::string(step) + " failed, status " + std::to_string(st));
  base::MSGUSE(1);
  status = 1;
  return true;
}

void real_array(std::string_view key, std::vector<float> values, int32_t& st) {
  if (tabledb::DAEXIS("RA", key)) return;
  tabledb::DACHRA(key, static_cast<int32_t>(values.size()), values, 0, st);
}

// Rows of a table of the dictionary directory; 0 when it is not there.
int32_t rows_of(std::string_view table) {
  int32_t st = 0;
  tabledb::DASDIR("DA", st);
  if (st < 0) return 0;
  int32_t tab = 0, fld = 0, jdyn = 0, n = 0;
  tabledb::DSNMID(table, tab, fld, jdyn, st);
  if (st == 0 && tab > 0) tabledb::DSNREC(tab, n);
  int32_t reset = 0;
  tabledb::DASDIR("RESET", reset);
  return n;
}

}  // namespace

void KDINCO(int32_t& status) {
  status = 0;
  struct Step {
    std::string_view name;
    void (*run)(int32_t&);
  };
  static constexpr Step kSteps[] = {{"EFDEFS", &envfat::EFDEFS}, {"EFLSNA", &envfat::EFLSNA},
                                    {"EFLSNB", &envfat::EFLSNB}, {"EFLSNC", &envfat::EFLSNC},
                                    {"EFLSND", &envfat::EFLSND}, {"EFLWST", &envfat::EFLWST}};
  // The library's curves and statistics are installed once: in a database
  // that holds them, their installers would refuse the second copies.
  const bool curves = rows_of("SNC") > 0, statistics = rows_of("WST") > 0;
  for (const Step& s : kSteps) {
    if (s.name != "EFDEFS" && (s.name == "EFLWST" ? statistics : curves)) continue;
    int32_t st = 0;
    s.run(st);
    if (failed(st, s.name, status)) return;
  }
  int32_t st = 0;
  for (const IntSetting& s : kInts) {
    tabledb::DAINIC(s.key, s.value, " ", st);
    if (failed(st, s.key, status)) return;
  }
  for (const RealSetting& s : kReals) {
    tabledb::DAINRC(s.key, s.value, " ", st);
    if (failed(st, s.key, status)) return;
  }
  for (const TextSetting& s : kTexts) {
    tabledb::DAINTC(s.key, s.value, " ", st);
    if (failed(st, s.key, status)) return;
  }
  // The frame library's drawing and layout settings.
  framecheck::install_defaults(st);
  if (failed(st, "FRAME DEFAULTS", status)) return;
  if (!tabledb::DAEXIS("IA", "KELDAR ELEMENTS")) {
    std::vector<int32_t> types(200, 0);
    for (int32_t t : kKeldarElements) types[static_cast<std::size_t>(t - 1)] = t;
    tabledb::DACHIA("KELDAR ELEMENTS", 200, types, 0, st);
    if (failed(st, "KELDAR ELEMENTS", status)) return;
  }
  // SCFs: shell K-factors at 7 (axial), 13 (bending) and 19 (shear).
  std::vector<float> shell(24, 0.0f);
  shell[6] = shell[12] = shell[18] = 1.0f;
  real_array("SHELL SCF", shell, st);
  if (failed(st, "SHELL SCF", status)) return;
  real_array("MINIMUM SCF", {1.0f, 1.0f, 1.0f}, st);
  if (failed(st, "MINIMUM SCF", status)) return;
  real_array("GLOBAL SCF", {1.0f, 1.0f, 1.0f}, st);
  if (failed(st, "GLOBAL SCF", status)) return;
  real_array("BENDING SCF FAC", {1.0f, 1.0f}, st);
  if (failed(st, "BENDING SCF FAC", status)) return;
  real_array("PHASE ANGLES", {0.0f}, st);
  failed(st, "PHASE ANGLES", status);
}

}  // namespace app
