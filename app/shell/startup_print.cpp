// The print set-up steps of the start-up database dialog's callback.

#include "app/shell/startup_print.h"

#include "app/shell/version.h"
#include "app/shell/line_writer.h"
#include "base/print/print.h"
#include "base/xprint/xprint.h"

namespace app {

namespace {

struct PrintSetUp {
  bool done_once = false;
};

PrintSetUp& printSetUp() {
  static PrintSetUp s;
  return s;
}

}  // namespace

int32_t init_print_devices() {
  PrintSetUp& s = printSetUp();
  if (!s.done_once) {
    int32_t status = 0;
    base::PTINIT(kPrintDumpUnit, status);
    base::PAGOPT();
    // The banner page of a print file names this program, its version and
    // its release date; the pages keep their own headings.
    base::set_banner_program(kProgramName, kProgramName, kProgramDescription, kProgramVersion, " ", " ",
                             kProgramDate);
    s.done_once = true;
  }
  install_line_writer();
  struct Device {
    const char* name;
    int32_t unit;
    int32_t kind;
  } constexpr kDevices[] = {
      {"FILE", kPrintFileUnit, base::kDevicePrintFile},
      {"SCREEN", kScreenUnit, base::kDeviceScreen},
      {"CSVFILE", kCsvFileUnit, base::kDeviceSemicolonFile},
  };
  int32_t result = 0;
  for (const Device& d : kDevices) {
    int32_t number = 0, status = 0;
    base::PTDDEV(d.name, d.unit, d.kind, number, status);
    if (status != 0 && status != 95 && result == 0) result = status;
  }
  return result;
}

}  // namespace app
