#pragma once
// The display/ layer, between the fatigue check and the command surface: the
// display command and the model size (model/), a run's results drawn on the
// model (results/), stress transfer functions (stf/), the View dialogs
// (view/), the VTF exports (vtf/) and the displays and prints of the
// environment data (environment/). It uses fatigue/ (run/, stress/ and
// selection/), framecheck/, envfat/, respdata/, tabledb/, numerics/,
// drawing/, graphics/, iface/, ui/, base/ and platform/; nothing of app/.
// Only app/shell (which installs its callbacks) and app/print (the VTF
// exports and environment prints) use it.
//
// The display command: the current superelement's finite-element model, or
// the fatigue results of one run on it, drawn into the 3-D display "KDDISP"
// with a box of title lines; Refresh, Plot and the Label and Presentation
// dialogs that redraw the last display; the stress transfer functions handed
// to KDDIST. Beside it the model size (KDMSIZ): the extent of the model on
// the results interface file, which gives the display its window, with the
// model's thicknesses and counts kept for the other commands.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/results/results.h"
#include "ui/menu/cbktable.h"

namespace display {

// --- Model size ------------------------------------------------------------------

// The most distinct shell thicknesses the model-size record keeps.
inline constexpr int32_t kMaxThicknesses = 1000;

struct ModelSize {
  int32_t elements = 0;   // "GELMNT1" cards
  int32_t materials = 0;  // "MISOSEL" cards
  int32_t nodes = 0;      // nodes with coordinates
  int32_t list_length = 10;
  std::vector<float> thicknesses;  // distinct, in the order found
  bool thicknesses_cut = false;    // more distinct thicknesses than kept
  std::array<float, 3> minimum{}, maximum{};
  std::array<float, 3> extent{};  // absolute differences of the box
  std::array<float, 3> centre{};
  float diagonal = 0.0f;
};
ModelSize& modelSize();

// Sizes the model on the current results interface file into the
// model-size record and WINDOW (x min, x max, y min, y max, z min, z max:
// the cube of the box's diagonal about its centre; the drawing library
// widens the window of a model whose nodes coincide). Nodes whose
// coordinates are not finite or beyond 1e18 are left out (reported).
// Status 0 nodes found, 1 none (reported), or the interface file's status
// when reading failed (WINDOW unchanged).
void KDMSIZ(std::array<float, 6>& window, int32_t& status);
// The message field of a count: six places as before, as many as its
// digits beyond, so that a count is never starred.
std::string countField(int64_t n);

// --- Display command -------------------------------------------------------------

// What the display command keeps between calls.
struct DisplayCommandState {
  int32_t last_kind = -1;  // action-table index of the last display drawn, below 1 none
  std::string mode = "Wireframe";
  std::string interpolation = "LINEAR  ";
  float resolution = 1.0f;
  LabelFlags labels;
  bool new_model = true;  // the next display sizes the model and creates "KDDISP"
  bool results_framed = false;  // the first fatigue-results display framed its elements
  // While the view is that framing, untouched since: the window before it
  // and the framed window, so that a display of the model returns to its
  // own framing.
  bool view_framed = false;
  std::array<float, 6> before_framing{}, framing{};
  std::array<float, 6> window{};
  float extent = 0.0f;
  ShapeIntegers shape{};
  float shape_scale = 0.0f, shape_phase = 0.0f;
  std::string run_name = std::string(8, ' ');
  std::string short_name = "USFmax";
  int32_t parameter = 0;
  std::string range = "ABOVE   ";
  float limit = 0.0f, maximum = 0.0f;
  std::vector<std::string> titles;  // the title box of the last drawing (40 characters each)
};
DisplayCommandState& displayCommandState();

// The short name and number of a "ParNam" text (30 characters compared
// exactly, trailing blanks aside); false for a text not in the table, which
// gives "USFmax" and 0.
bool displayParameter(std::string_view text, std::string& short_name, int32_t& number);

// The redraw of a display that the environment library drew (its action
// text and status), installed by the program; without it such a display is
// not redrawn.
using EnvironmentRedraw = std::function<void(std::string& action, int32_t& status)>;
void set_environment_redraw(EnvironmentRedraw redraw);
bool environment_redraw_installed();
// The plot of a graph of the response-statistics module, whose DISPLAY
// records "VINTRAMO FREQ" as the origin of the last display.
void set_response_graph_redraw(EnvironmentRedraw redraw);

// --- Display device of this run ----------------------------------------------------

// A database keeps the display device of the run that made it: the dummy
// device of a run without a screen (line mode), or the screen of a
// Windows-mode run, which a line-mode run cannot open. Such a device gives
// way to this run's default display device, so that a display appears where
// this run shows it: the code to use for STORED, given the display devices
// this run can open and its default (0 when it has none: STORED stays).
inline constexpr int32_t kDummyDisplayDevice = 1;
int32_t display_device_for_run(int32_t stored, std::span<const int32_t> usable, int32_t run_default);
// The same for the "DISP DEVICE" setting, changed in the settings when it
// gives way; called before a display loads the drawing settings.
void use_display_device_of_this_run();

// KDDISP: the callback of the Display menu, of Refresh and Plot and of the
// File menu's Plot. Status 0 done, 1 error (reported).
void KDDISP(std::string& action, int32_t& status);
const ui::LuCbkTable& KDDISP_table();

}  // namespace display
