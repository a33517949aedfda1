#pragma once
// This folder is the Set menu: the menu's callback, the settings dialogs
// and the transfer of their items to and from the dictionary's settings.
// It uses only base/, ui/, tabledb/ (the settings) and drawing/
// (the graph settings); nothing of app/. The shell registers DACSET at
// start-up and, when a model database opens, has the Print dialog's
// stored print file opened again (restore_print_file).
//
// The Set menu: one callback, DACSET, for the menu, its Graph submenu and
// every settings dialog (title lines, company name, display, drawing,
// histogram, line options, pie chart, the three axes, plot and print). It
// offers the entries whose validation settings are true and hands each
// dialog's action to the dialog's routine, which moves the dialog's items
// to and from the settings of the dictionary.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/setmenu/print_dialog.h"
#include "app/setmenu/item_transfer.h"
#include "ui/menu/cbktable.h"

namespace app {

// Installs DACSET under its name, with its table of action texts.
void DACSRG();

void DACSET(std::string& action, int32_t& status);
// Every action text that DACSET takes: the menu's own and those of the
// dialog routines it hands on to.
const ui::LuCbkTable& DACSET_table();

// The dialog routines; each handles the texts of its table and answers
// any other with its illegal-action message and status 1.
void DACSTX(std::string& action, int32_t& status);  // Title, Company Name
void DACSDI(std::string& action, int32_t& status);  // Display
void DACSDR(std::string& action, int32_t& status);  // Drawing
void DACSGH(std::string& action, int32_t& status);  // Histogram
void DACSGL(std::string& action, int32_t& status);  // Line Options
void DACSGP(std::string& action, int32_t& status);  // Pie Chart
void DACSGX(std::string& action, int32_t& status);  // X axis
void DACSGY(std::string& action, int32_t& status);  // Y axis
void DACSGZ(std::string& action, int32_t& status);  // Z axis
void DACSPL(std::string& action, int32_t& status);  // Plot
const ui::LuCbkTable& DACSTX_table();
const ui::LuCbkTable& DACSDI_table();
const ui::LuCbkTable& DACSDR_table();
const ui::LuCbkTable& DACSGH_table();
const ui::LuCbkTable& DACSGL_table();
const ui::LuCbkTable& DACSGP_table();
const ui::LuCbkTable& DACSGX_table();
const ui::LuCbkTable& DACSGY_table();
const ui::LuCbkTable& DACSGZ_table();
const ui::LuCbkTable& DACSPL_table();

// For the run: the line and marker last accepted in Line Options (line
// number, line-type position, marker line number, marker-type position).
struct LineOptionsState {
  int32_t line = 1, line_type = 1, marker_line = 1, marker_type = 1;
};
LineOptionsState& lineOptionsState();

// The alternative lists of the dialogs, in list order; a stored code is the
// position minus the shift of its use.
inline constexpr std::array<std::string_view, 2> kSetDisplayDestinations = {"Screen", "File"};
inline constexpr std::array<std::string_view, 2> kSetCharacterTypes = {"Hardware", "Software"};
inline constexpr std::array<std::string_view, 5> kSetFonts = {"Simple", "Grotesque", "Roman Normal", "Roman Italic",
                                                              "Roman Bold"};
inline constexpr std::array<std::string_view, 2> kSetFontSizeTypes = {"Absolute", "Relative"};
inline constexpr std::array<std::string_view, 3> kSetFillings = {"Hollow", "Solid", "Hatched"};
inline constexpr std::array<std::string_view, 2> kSetExplodedSegment = {"Off", "Segment Name"};
inline constexpr std::array<std::string_view, 2> kSetLabelVisibility = {"Hide", "Show"};
inline constexpr std::array<std::string_view, 2> kSetLabelOrientation = {"Horizontal", "Rotated"};
inline constexpr std::array<std::string_view, 2> kSetLabelValue = {"Off", "On"};
inline constexpr std::array<std::string_view, 3> kSetLabelPosition = {"Outside", "Automatic", "Inside"};
inline constexpr std::array<std::string_view, 2> kSetAxisLimits = {"Free", "Fixed"};
inline constexpr std::array<std::string_view, 2> kSetAxisSpacing = {"Linear", "Logarithmic"};
inline constexpr std::array<std::string_view, 2> kSetAxisTitleTypes = {"Default", "Specified"};
inline constexpr std::array<std::string_view, 4> kSetDecimalFormats = {"General", "Integer", "Fixed", "Exponential"};
inline constexpr std::array<std::string_view, 5> kSetPageSizes = {"A1", "A2", "A3", "A4", "A5"};
inline constexpr std::array<std::string_view, 7> kSetLineTypes = {"Default", "Blank",  "Solid",   "End Point",
                                                                  "Dotted",  "Dashed", "Dash Dot"};
inline constexpr std::array<std::string_view, 8> kSetMarkerTypes = {"Default", "Delta",   "Nabla",  "Plus",
                                                                    "Cross",   "Square", "Diamond", "Star"};

}  // namespace app
