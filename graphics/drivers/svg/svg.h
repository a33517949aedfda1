#pragma once
// SVG 1.1 files (device code 95): one document per picture, written into
// the descriptor the caller opened or into files of the driver's own named
// from installation name 1 plus ".svg" (each further document in the next
// name: fig.svg, fih.svg, ...). Device units: the normalised square maps
// onto 0 .. 8191 along both axes; the document's y runs downwards.

#include <cstdint>
#include <string_view>

namespace gdrivers {

void SVDRIV(int32_t control);
// The picture-code interpreter of one block.
void SVINTP();
// Writes the waiting points as path data; close flag 1 closes the element.
void SVPATH(int32_t close);
void SVMARK(int32_t marker);
void SVARCS(int32_t direction);
// The head of a fill element, with the pattern or gradient definition the
// document does not have yet.
void SVFILL();
// n >= 0 draws the text of the current 7.1 block (n characters); n < 0
// gives the current font's width factor in factor.
void SVTEXT(int32_t n, double& factor);
// Document boundary: n < 0 resets, 255 ends the output, other n begins a
// new document (ending the one before).
void SVBDOC(int32_t n);
// Finishes the element that is open.
void SVFINI();

// Character writers. SVPUTS: a literal, "^" a line end when the line holds
// characters. SVPUTI: every digit of the value, then a blank if asked.
// SVPUTR: a real with up to d decimals, trailing zeros dropped. SVPUTC: a
// colour index as a quoted "#rrggbb". SVPUTE: a numeric character reference.
void SVPUTS(std::string_view text);
void SVPUTI(int64_t value, bool blank = false);
void SVPUTR(double value, int32_t decimals);
void SVPUTC(int32_t colour);
void SVPUTE(int32_t code);

}  // namespace gdrivers
