// The settings library's own settings of a new model database: display,
// drawing, file, graph, plot, print, program, title and validation
// settings with their initial values.

#include <array>
#include <string>
#include <utility>

#include "numerics/libframe/libframe.h"
#include "tabledb/settings/settings.h"

namespace tabledb {

namespace {

enum class Source { kConst, kPrefix, kName, kUnit, kProgram, kVersion, kDate, kDisplayDevice, kPlotDevice, kDumpUnit };

struct Default {
  const char* key;
  char type;  // I integer, R real, D double, T text, A integer array of 20
  double value;
  const char* text;
  Source source;
  bool reset;
};

// In installation order.
const Default kDefaults[] = {
    {"COMPANY NAME", 'T', 0, "", Source::kConst, false},
    {"DISP COLOUR", 'I', 1, "", Source::kConst, false},
    {"DISP DESTINA", 'I', 1, "", Source::kConst, true},
    {"DISP WI LEFT", 'I', 60, "", Source::kConst, false},
    {"DISP WI RIGH", 'I', 120, "", Source::kConst, false},
    {"DISP WI BOTT", 'I', 40, "", Source::kConst, false},
    {"DISP WI TOP", 'I', 100, "", Source::kConst, false},
    {"DISP DEVICE", 'I', 0, "", Source::kDisplayDevice, false},
    {"DISPLAY ACTION", 'T', 0, "", Source::kConst, false},
    {"DISPLAY GRAPHNAM", 'T', 0, "GRAPH COMMON", Source::kConst, false},
    {"DISPLAY ORIGIN", 'T', 0, "", Source::kConst, false},
    {"DRAW EYE X", 'R', 0.6, "", Source::kConst, false},
    {"DRAW EYE Y", 'R', -1, "", Source::kConst, false},
    {"DRAW EYE Z", 'R', 0.5, "", Source::kConst, false},
    {"DRAW CHARACT", 'I', 1, "", Source::kConst, false},
    {"DRAW FONT", 'I', 0, "", Source::kConst, false},
    {"DRAW FONT SZ", 'I', 2, "", Source::kConst, false},
    {"DRAW FONT MM", 'R', 2, "", Source::kConst, false},
    {"DRAW FONT FA", 'R', 1, "", Source::kConst, false},
    {"DRAW FRAME", 'I', 0, "", Source::kConst, false},
    {"DRAW GRID", 'I', 1, "", Source::kConst, false},
    {"FIL DBS UNIT", 'I', 0, "", Source::kUnit, false},
    {"FIL DMP UNIT", 'I', 0, "", Source::kDumpUnit, false},
    {"FIL JNL EXT", 'T', 0, ".jnl", Source::kConst, false},
    {"FIL JNL UNIT", 'I', 9, "", Source::kConst, false},
    {"FIL PLO PRFX", 'T', 0, "", Source::kPrefix, false},
    {"FIL PLO NAME", 'T', 0, "", Source::kName, false},
    {"FIL PRT PRFX", 'T', 0, "", Source::kPrefix, false},
    {"FIL PRT NAME", 'T', 0, "", Source::kName, false},
    {"FIL PRT STAT", 'I', 0, "", Source::kConst, true},
    {"FIL PRT UNIT", 'I', 4, "", Source::kConst, false},
    {"FIL PRT EXT", 'T', 0, ".lis", Source::kConst, false},
    {"FIL RIF PRFX", 'T', 0, "", Source::kPrefix, false},
    {"FIL RIF NAME", 'T', 0, "R1", Source::kConst, false},
    {"FIL RIF EXT", 'T', 0, ".kvn", Source::kConst, false},
    {"FIL THD FRST", 'I', 0, "", Source::kConst, false},
    {"FIL THD PRFX", 'T', 0, "", Source::kPrefix, false},
    {"FIL THD NAME", 'T', 0, "", Source::kName, false},
    {"FIL THD EXT1", 'T', 0, "KVN Direct Access", Source::kConst, false},
    {"FIL THD EXT2", 'T', 0, "XML Formatted", Source::kConst, false},
    {"GRA BAR 3D-O", 'I', 1, "", Source::kConst, false},
    {"GRA BAR ABSC", 'I', 1, "", Source::kConst, false},
    {"GRA BAR ANNO", 'I', 1, "", Source::kConst, false},
    {"GRA BAR FILL", 'I', -1, "", Source::kConst, false},
    {"GRA BAR WIDT", 'D', 0.8, "", Source::kConst, false},
    {"GRA BAR WIDT", 'R', 0.8, "", Source::kConst, false},
    {"GRA HIS COLU", 'I', 20, "", Source::kConst, false},
    {"GRA HIS FILL", 'I', 0, "", Source::kConst, false},
    {"GRA LIN L-TY", 'A', -1, "", Source::kConst, false},
    {"GRA LIN MARK", 'I', 1, "", Source::kConst, false},
    {"GRA LIN M-SI", 'D', 2, "", Source::kConst, false},
    {"GRA LIN M-SI", 'R', 2, "", Source::kConst, false},
    {"GRA LIN M-TY", 'A', -1, "", Source::kConst, false},
    {"GRA PIE FILL", 'I', 0, "", Source::kConst, false},
    {"GRA PIE EXPL", 'I', 1, "", Source::kConst, false},
    {"GRA PIE SEGM", 'T', 0, "", Source::kConst, false},
    // The segment number that the pie chart dialog shows beside the name;
    // 0: no segment is exploded.
    {"GRA PIE SEGM", 'I', 0, "", Source::kConst, false},
    {"GRA PIE LAB VIS", 'I', 2, "", Source::kConst, false},
    {"GRA PIE LAB ORI", 'I', 1, "", Source::kConst, false},
    {"GRA PIE LAB VAL", 'I', 2, "", Source::kConst, false},
    {"GRA PIE LAB POS", 'I', 2, "", Source::kConst, false},
    {"GRA X DEC-FO", 'I', 0, "", Source::kConst, false},
    {"GRA X FIX/FR", 'I', 0, "", Source::kConst, false},
    {"GRA X LOGLIN", 'I', 1, "", Source::kConst, false},
    {"GRA X MIN", 'D', 0, "", Source::kConst, false},
    {"GRA X MIN", 'R', 0, "", Source::kConst, false},
    {"GRA X MAX", 'D', 1, "", Source::kConst, false},
    {"GRA X MAX", 'R', 1, "", Source::kConst, false},
    {"GRA X TITLE", 'I', 1, "", Source::kConst, false},
    {"GRA X TITLE", 'T', 0, "", Source::kConst, false},
    {"GRA Y DEC-FO", 'I', 0, "", Source::kConst, false},
    {"GRA Y FIX/FR", 'I', 0, "", Source::kConst, false},
    {"GRA Y LOGLIN", 'I', 1, "", Source::kConst, false},
    {"GRA Y MIN", 'D', 0, "", Source::kConst, false},
    {"GRA Y MIN", 'R', 0, "", Source::kConst, false},
    {"GRA Y MAX", 'D', 1, "", Source::kConst, false},
    {"GRA Y MAX", 'R', 1, "", Source::kConst, false},
    {"GRA Y TITLE", 'I', 1, "", Source::kConst, false},
    {"GRA Y TITLE", 'T', 0, "", Source::kConst, false},
    {"GRA Z DEC-FO", 'I', 0, "", Source::kConst, false},
    {"GRA Z FIX/FR", 'I', 0, "", Source::kConst, false},
    {"GRA Z LOGLIN", 'I', 1, "", Source::kConst, false},
    {"GRA Z MIN", 'D', 0, "", Source::kConst, false},
    {"GRA Z MIN", 'R', 0, "", Source::kConst, false},
    {"GRA Z MAX", 'D', 1, "", Source::kConst, false},
    {"GRA Z MAX", 'R', 1, "", Source::kConst, false},
    {"GRA Z TITLE", 'I', 1, "", Source::kConst, false},
    {"GRA Z TITLE", 'T', 0, "", Source::kConst, false},
    {"PLOT COLOUR", 'I', 0, "", Source::kConst, false},
    {"PLOT DEVICE", 'I', 0, "", Source::kPlotDevice, false},
    {"PLOT PAGE-SI", 'I', 4, "", Source::kConst, false},
    {"PLOT ORIENT", 'I', 2, "", Source::kConst, false},
    {"PRINT DEC-FO", 'I', 1, "", Source::kConst, false},
    {"PRINT DESTIN", 'I', 1, "", Source::kConst, true},
    {"PRINT ORIENT", 'I', 2, "", Source::kConst, false},
    {"PRINT SCR-HE", 'I', 24, "", Source::kConst, true},
    {"PRINT PAG-HE", 'I', 60, "", Source::kConst, true},
    {"PROGRAM NAME", 'T', 0, "", Source::kProgram, false},
    {"SYSTEM NAME", 'T', 0, "ORVEL", Source::kConst, false},
    {"VERSION DATE", 'T', 0, "", Source::kDate, false},
    {"VERSION ID", 'T', 0, "", Source::kVersion, false},
    {"TITLE PROG 1", 'T', 0, "", Source::kConst, true},
    {"TITLE PROG 2", 'T', 0, "", Source::kConst, true},
    {"TITLE PROG 3", 'T', 0, "", Source::kConst, true},
    {"TITLE PROG 4", 'T', 0, "", Source::kConst, true},
    {"TITLE USER 1", 'T', 0, "", Source::kConst, false},
    {"TITLE USER 2", 'T', 0, "", Source::kConst, false},
    {"TITLE USER 3", 'T', 0, "", Source::kConst, false},
    {"TITLE USER 4", 'T', 0, "", Source::kConst, false},
    {"VLD SET CMPNAM", 'I', 0, "", Source::kConst, false},
    {"VLD SET DISPLAY", 'I', 0, "", Source::kConst, false},
    {"VLD SET DRAWING", 'I', 0, "", Source::kConst, false},
    {"VLD SET GRA BAR", 'I', 0, "", Source::kConst, false},
    {"VLD SET GRA HIS", 'I', 0, "", Source::kConst, false},
    {"VLD SET GRA LIN", 'I', 0, "", Source::kConst, false},
    {"VLD SET GRA PIE", 'I', 0, "", Source::kConst, false},
    {"VLD SET GRA X", 'I', 0, "", Source::kConst, false},
    {"VLD SET GRA Y", 'I', 0, "", Source::kConst, false},
    {"VLD SET GRA Z", 'I', 0, "", Source::kConst, false},
    {"VLD SET GRAPH", 'I', 0, "", Source::kConst, false},
    {"VLD SET PLOT", 'I', 0, "", Source::kConst, false},
    {"VLD SET PRINT", 'I', 0, "", Source::kConst, false},
    {"VLD SET TITLE", 'I', 0, "", Source::kConst, false},
};

constexpr int32_t kLineArrayLength = 20;
constexpr int32_t kPreferredDisplay = 72;

struct DeviceState {
  DeviceService service;
};

DeviceState& deviceState() {
  static DeviceState state;
  return state;
}

// One call of the device lists for one code.
int32_t ask_devices(std::string_view mode, int32_t& code) {
  std::array<std::string, 1> names = {std::string(20, ' ')};
  std::array<int32_t, 1> codes = {code};
  int32_t count = 0, status = 0;
  GRDVCE(mode, names, codes, 1, count, status);
  code = codes[0];
  return status;
}

int32_t display_device() {
  int32_t code = kPreferredDisplay;
  if (ask_devices("DEVICE-NAME", code) >= 0) return kPreferredDisplay;
  code = 0;
  return ask_devices("DISPLAY-DEFAULT", code) == 0 ? code : 0;
}

int32_t plot_device() {
  int32_t code = 0;
  return ask_devices("HARDCOPY-DEFAULT", code) == 0 ? code : 0;
}

}  // namespace

void set_device_service(DeviceService service) { deviceState().service = std::move(service); }
bool device_service_installed() { return static_cast<bool>(deviceState().service); }

void GRDVCE(std::string_view mode, std::span<std::string> names, std::span<int32_t> codes, int32_t capacity,
            int32_t& count, int32_t& status) {
  const DeviceService& service = deviceState().service;
  if (service) return service(mode, names, codes, capacity, count, status);
  // No drawing library: no device is usable.
  count = 0;
  const bool list = mode == "DISPLAY-LIST" || mode == "HARDCOPY-LIST";
  const bool deflt = mode == "DISPLAY-DEFAULT" || mode == "HARDCOPY-DEFAULT";
  if (list) {
    status = 0;
    return;
  }
  if (!deflt && mode != "DEVICE-NAME") {
    status = -99;
    return;
  }
  if (!names.empty()) {
    names[0].assign("UNKNOWN");
    names[0].resize(20, ' ');
  }
  if (!codes.empty()) codes[0] = 0;
  status = deflt ? -2 : -3;
}

void DAINCD(std::string_view prefix, std::string_view name, std::string_view program, std::string_view version,
            std::string_view date, int32_t unit, int32_t& status) {
  status = 0;
  for (const Default& d : kDefaults) {
    const std::string_view mode = d.reset ? "RESET" : (std::string_view(d.key) == "PLOT COLOUR" ? "KEEP" : " ");
    std::string_view text = d.text;
    int32_t ivalue = static_cast<int32_t>(d.value);
    switch (d.source) {
      case Source::kPrefix: text = prefix; break;
      case Source::kName: text = name; break;
      case Source::kProgram: text = program; break;
      case Source::kVersion: text = version; break;
      case Source::kDate: text = date; break;
      case Source::kUnit: ivalue = unit; break;
      case Source::kDumpUnit: ivalue = numerics::IMCONS(3); break;
      case Source::kDisplayDevice:
      case Source::kPlotDevice:
        // The drawing library is asked only for a new setting.
        if (DAEXIS("IC", d.key)) break;
        ivalue = d.source == Source::kDisplayDevice ? display_device() : plot_device();
        break;
      case Source::kConst: break;
    }
    switch (d.type) {
      case 'I': DAINIC(d.key, ivalue, mode, status); break;
      case 'R': DAINRC(d.key, static_cast<float>(d.value), mode, status); break;
      case 'D': DAINDC(d.key, d.value, mode, status); break;
      case 'T': DAINTC(d.key, text, mode, status); break;
      default:
        // An existing array is kept as it is, like every other setting.
        if (!DAEXIS("IA", d.key)) {
          std::array<int32_t, kLineArrayLength> values;
          values.fill(ivalue);
          DACHIA(d.key, kLineArrayLength, values, 1, status);
        }
    }
    if (status != 0) return;
  }
}

}  // namespace tabledb
