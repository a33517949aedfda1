#pragma once
// The application's line writer.
//
// WRLINE writes one line of a printed report on the current print unit of
// the print pages (base/print/print.h), in that unit's page model: a new
// page with the headings when the page is full, the carriage-control blank
// before the text, the text cut to the line width (at most 131 characters
// unless the unit is in the wide class) with two warning lines before a
// line that had to be cut, and empty lines after it for a line spacing
// above 1. The extended print module writes every line of a file device
// through it once install_line_writer() has run.

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// Writes the first LENGTH characters of TEXT; returns the I/O status of the
// writes (0 when all succeeded). No print unit set is a fatal misuse.
int32_t WRLINE(std::string_view text, int32_t length);
// The same; with the unit's clear-after-write flag set, TEXT is blanked
// afterwards.
int32_t WRLINE(std::string& text, int32_t length);

// Makes WRLINE the extended print module's line writer.
void install_line_writer();

}  // namespace app
