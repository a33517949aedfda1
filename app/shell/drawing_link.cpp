#include "app/shell/drawing_link.h"

#include <optional>
#include <string>

#include "app/shell/shell_hooks.h"
#include "app/shell/version.h"
#include "app/shell/windup.h"
#include "drawing/core/drawing.h"
#include "drawing/plot/plot.h"
#include "graphics/drivers/install/install.h"
#include "tabledb/settings/settings.h"

namespace app {

namespace {

void start_drawing() {
  // The device lists are built before the library starts.
  std::string name(20, ' ');
  std::array<std::string, 1> names = {name};
  std::array<int32_t, 1> codes = {0};
  int32_t count = 0, st = 0;
  gdrawing::GRDVCE("DISPLAY-DEFAULT", names, codes, 1, count, st);
  gdrawing::DWINIT(kProgramName, kProgramVersion, "ORVEL PROG VERS DATE", kPlotFileUnit, st);
  if (st != 0) return;
  for (const char* display : {"KELDAR GRAPH", "PHASE"}) {
    st = 0;
    gdrawing::DWNDIS("GRAPH", display, st);
  }
}

void end_drawing() {
  if (gdrawing::DWWCHK("Initialized", false, false, "")) return;
  gdrawing::DWEXIT();
}

}  // namespace

void install_drawing_link() {
  gdrivers::install_drivers();
  tabledb::set_device_service(&gdrawing::GRDVCE);
  ShellHooks& h = shellHooks();
  h.drawing_start = &start_drawing;
  h.drawing_exit = &end_drawing;
  // Plot files that are open are finished when a fatal stop winds up.
  add_windup_closer("plot files", []() -> std::optional<std::string> {
    const std::string open = gdrawing::open_plot_file();
    end_drawing();
    if (open.empty()) return std::nullopt;
    return open;
  });
}

}  // namespace app
