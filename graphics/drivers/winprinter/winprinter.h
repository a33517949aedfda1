#pragma once
// The printer of device code 6: picture code drawn on the default printer,
// which the profile entry "device" of section "windows" names as
// "device,driver,port", one print job per frame. The printer layer turns
// device units (x right, y up, from the drawable area's lower left) into
// page coordinates with a 1 mm margin and a turn by 90 degrees when the
// asked orientation does not match the paper. Every finished job's page is
// also written as "QELM Printer-jobN.png" when the window system has a
// printer output folder.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/drivers/winscreen/layer.h"

namespace gdrivers {

// The line record (colour index, line type, width class) and the text
// record (x, y, colour, font, height, slant, justification x 1000) are the
// window layer's.
using WpLineAttr = GwLineAttr;
using WpTextAttr = GwTextAttr;

// The default printer named by a profile value: device, then driver and
// port after commas (blanks after the commas skipped); false when any of
// the three is missing.
bool parse_printer_entry(std::string_view entry, std::string& device, std::string& driver, std::string& port);
// Whether the profile names a printer.
bool default_printer_named();

void WpSetHandles(int32_t a, int32_t b);
void WpOpen(int32_t colour_option, int32_t orientation_option, std::array<int32_t, 5>& page, int32_t& status);
void WpResetFont();
void WpClose();
void WpNewPage();
void WpPolyline(std::span<const int32_t> x, std::span<const int32_t> y, int32_t n, const WpLineAttr& attr);
void WpFillArea(std::span<const int32_t> x, std::span<const int32_t> y, int32_t n, int32_t colour, int32_t style);
void WpPixelRow(int32_t x, int32_t y, std::span<const int32_t> colours, int32_t n);
void WpSetColours(int32_t first, std::span<const int32_t> rgb, int32_t n);
void WpText(std::span<const int32_t> chars, int32_t n, const WpTextAttr& attr, int32_t angle, int32_t mode,
            int32_t& width);

// What tests read back: the rotation chosen at the open (0, 1, -1), the
// fonts created since the open, the print jobs started, and the call log.
int32_t wp_rotation();
int32_t wp_fonts_created();
int32_t wp_jobs_started();
void wp_log_calls(bool on);
std::vector<std::string>& wp_calls();

void WPDRIV(int32_t control);

}  // namespace gdrivers
