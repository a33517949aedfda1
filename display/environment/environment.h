#pragma once
// The displays and prints of the environment and fatigue data: the DISPLAY
// callback of the environment library with the graphs it draws (spreading
// functions, earthquake and wave spectra, SN curves) and the repeat of its
// last display on the screen or into a plot file; the PRINT callback and the
// routines that each write one table of the extended print module to the
// current print destination (earthquake and damping functions, wave
// spectra, spreading functions, scatter diagrams, the Nordenstrom model and
// SN curves).
//
// Every routine is called with the library's directory current. Statuses:
// 0 done, -1 the print stopped at the page viewer's request or did not
// start; the callback's status is 0 done, 1 error.
//
// This module uses envfat/ (access, commands, frame), the extended print
// module (base/xprint), drawing/, numerics/, tabledb/, ui/ menus and
// base/; nothing of app/ or of the rest of display/.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu/cbktable.h"

namespace display::environment {

// Highest number of function ordinates and of parameters read.
inline constexpr int32_t kMaxOrdinates = 201;
inline constexpr int32_t kMaxStatisticsParameters = 215;
// Highest number of visual periods of the Nordenstrom model whose five
// values fit the parameters.
inline constexpr int32_t kMaxVisualPeriods = (kMaxStatisticsParameters - 15) / 5;

// The DISPLAY callback and its table of action texts; status 0 done, 1
// error (the dialog stays open).
void EFCDIS(std::string& text, int32_t& status);
const ui::LuCbkTable& EFCDIS_table();
// Hands the display callback to the library's installer (before EFINCB).
void install_environment_displays();
// Repeats the last environment display ("DISPLAY ORIGIN" "HAVKO"):
// "Dis+Ref+Acc" on the screen, "Plo+Acc" and "Fil+Plo+Acc" into the plot
// file ("DISP DESTINA" 2 for the redraw, put back afterwards). Any other
// action is refused with the illegal-action report; status 1 also when no
// environment display has been made, else the status of the redraw.
void EFCPLO(std::string_view action, int32_t& status);

// Sets up the library's two graph displays on first use, empties and
// re-initialises them, and begins a drawing into "HAVKO GRAPH"; status 0,
// or 1 with no drawing left open.
void EFGRIN(int32_t& status);
// The TYP field of the row of TABLE ("FUN", "SNC", "WST") named NAME, blank
// when absent: status 0, 1 no such row, -1 the table lacks the fields.
void EFGTYP(std::string_view table, std::string_view name, std::string& type, int32_t& status);

// The graphs, drawn into the graph display being drawn: a spreading function
// (SPACING degrees between the directions of a cos function), earthquake
// spectra, wave spectra and SN curves. STATUS is -1 when nothing was drawn
// (a message has been issued), else the number of names left out with a
// warning.
void EFGRSF(std::string_view name, float spacing, int32_t& status);
void EFGREQ(std::span<const std::string> names, int32_t& status);
void EFGRWS(std::span<const std::string> names, int32_t& status);
void EFGRSN(std::span<const std::string> names, int32_t& status);
// The smallest spacing (degrees) of a cos spreading function's graph and
// print: 180/358 keeps the directions at or below 360 and reaching +90.
inline constexpr float kMinSpacing = 0.5027933f;

// The PRINT callback and its table of action texts.
void EFCPRI(std::string& text, int32_t& status);
const ui::LuCbkTable& EFCPRI_table();
// Hands the callback to the library's installer (before EFINCB).
void install_environment_prints();

// One function of the FUN table: KIND 0 any function, 1 wave spectrum, 2
// and 3 response spectrum or function, 4 cross and 5 auto response
// spectrum, 6 short-term response (the name carries the response number
// after four characters).
void EFPRFN(int32_t kind, int32_t destination, std::string_view name, int32_t& status);
// A constant damping function.
void EFPRDC(int32_t destination, std::string_view name, std::string_view description,
            std::span<const float> parameters, int32_t& status);
// Wave-spectrum statistics table: ACTION 1 begins the table of the named
// spectrum's kind, 2 prints its row, 3 releases the table.
void EFPRWS(int32_t action, std::string_view name, int32_t& status);
// One spreading function; SPACING (degrees) spaces the directions of a cos
// function; ORIENTATION 1 gives the wide description column.
void EFPRSF(std::string_view name, int32_t orientation, float spacing, int32_t& status);

// Scatter diagrams by kind: Hs-Tp, Ochi-Hubble, ISSC, general Hs-Tz.
void EFPRHT(std::string_view name, int32_t destination, float tolerance, int32_t& status);
void EFPROH(std::string_view name, int32_t destination, float tolerance, int32_t& status);
void EFPRIS(std::string_view name, int32_t destination, float tolerance, int32_t& status);
void EFPRGG(std::string_view name, int32_t destination, float tolerance, int32_t& status);
// The Nordenstrom wave-statistics model.
void EFPRNS(std::string_view name, float gravity, int32_t& status);
// SN curves: ACTION 1 the table head, 2 one curve's rows, 3 the end.
void EFPRSN(int32_t action, std::string_view name, int32_t& status);

// The wave-spectrum kinds in the order of their statistics tables.
const std::vector<std::string>& spectrum_kind_order();
// The directions (radians) of a cos spreading function printed with
// SPACING degrees: -90, then SPACING apart, and +90 last.
std::vector<float> spreading_directions(float spacing);

}  // namespace display::environment
