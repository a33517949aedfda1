#pragma once
// PostScript / EPS files (device code 90) written through the descriptor
// the caller opened: a comment header, a prolog of short procedures, one
// page per frame and a trailer with the bounding box and the page count.
// Units of 1/300 inch; K units to the normalised device unit.

#include <cstdint>
#include <string_view>

namespace gdrivers {

void PSDRIV(int32_t control);
void PSHEAD();
void PSPAGE(int32_t n);
void PSBODY();
void PSPATH(int32_t flag);
void PSMARK(int32_t type);
void PSARC(int32_t direction);
void PSFILL(int32_t p);
void PSCTAB();
// Raster data: x >= 0 a pixel row at (x, y), or part of the open image's
// row; x < 0 the definition of the user pattern with store index y
// (pattern number - 2).
void PSPATN(int32_t x, int32_t y, const int32_t* values, int32_t count);
// Operations 11.2 (user pattern), 11.4 (open an image), 11.5 (close it).
void PSUPAT();
void PSIMAG();
void PSIEND();
void PSTEXT(int32_t n);
void PSESC();

// Output writers: texts ("^" a line end when the line holds characters),
// integers and reals (decimals 1 to 3) each followed by a blank, single
// characters, two hexadecimal digits, a line end past a line length, and
// the buffer written out.
void PSSTR(std::string_view text);
void PSINT(int64_t value);
void PSREAL(double value, int32_t decimals);
void PSCHAR(int32_t code);
void PSHEX(int32_t value);
void PSNEWL(int32_t limit);
void PSFLSH();

}  // namespace gdrivers
