#pragma once
// Drawings on the current device, plot files and their names, the plot page
// size and the screen window position, the device viewport, the frame and
// identification strip, the logo figure, and the lists of usable devices.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gdrawing {

// Begins a drawing; status 0, or -2 (state check failed, plot file or
// device could not be opened).
void DWBDRW(int32_t& status);
// Ends the drawing with the frame and the identification strip; status 0,
// -2 while a display is being drawn, -1 when no drawing is open.
void DWEDRW(int32_t& status);
// "OPEN" or "CLOSE" the plot file of the current device: status 0; 1 the
// device writes no plot file; -1 illegal option; -2 the record-file open
// failed; -3 the kernel open failed; -4 closing failed.
void DWOFIL(std::string_view option, int32_t& status);
// Plot page size: "G..." gets, "P..." puts (0 means 4; 1..5).
void DWOPSC(std::string_view option, int32_t& value);
// Workstation window (left, right, bottom, top): "G..." gets, "P..." puts.
void DWOWWS(std::string_view option, std::span<int32_t, 4> window, int32_t& status);
// Frame of the current window.
void DWDFRM();
// Logo figure in the display being drawn; its box out; status -1 when no
// display is being drawn.
void DWDQVT(std::string_view just, float x, float y, std::string_view kind, float size, float& xlo, float& xhi,
            float& ylo, float& yhi, int32_t& status);
// Box of the logo figure ("W"/"H" size kind; "UL", "UR", "LL", "LR", "C").
void QVTSIZ(std::string_view just, float x, float y, std::string_view kind, float size, float& xlo, float& xhi,
            float& ylo, float& yhi);
// Device lists: "DISPLAY-LIST", "HARDCOPY-LIST", "DISPLAY-DEFAULT",
// "HARDCOPY-DEFAULT", "DEVICE-NAME".
void GRDVCE(std::string_view option, std::span<std::string> names, std::span<int32_t> codes, int32_t maximum,
            int32_t& count, int32_t& status);

// Name of the plot file that is open, blank when none.
std::string open_plot_file();

}  // namespace gdrawing
