#pragma once
// Texts: CHARC writes a text at the current point with the current
// character attributes, as the kernel's stroke characters (the basic font 0
// and the seven 21-unit fonts 1 to 7), as one device-drawn text block with a
// character matrix, or with the device's own characters (SOFCHA 0). The
// text scanner reads escape sequences: with the escape character e, e"."
// ends the text, e"C" returns to the line start, e"N" starts a new line,
// e"L" and e"U" switch to lower case and back, e"S" adds 128 to the next
// character, e"P" does nothing, ee is the escape character itself.

#include <cstdint>
#include <string_view>

namespace gkernel {

void CHARC(std::string_view text);
// Drawn size of a text: the length of its longest line (user units) and
// the number of lines.
void DATCXC(std::string_view text, float& length, int32_t& lines);

// The basic font's stroke bytes, for drivers that draw it themselves: the
// first stroke byte of a code's glyph (national characters by variant 1
// to 11, others as 2), and stroke byte n (from 0), 0 to 255.
int32_t SOFGLY(int32_t code, int32_t variant);
int32_t SOFBYT(int32_t n);

namespace text {

// A stroke of a glyph in glyph units: pen 1 draws, 0 moves.
struct GlyphPoint {
  int32_t pen, x, y;
};
// The points of a basic-font glyph (variant 2) in order.
void basic_glyph(int32_t code, void (*point)(const GlyphPoint&, void*), void* ctx);
// The width (in 1/21 of the character width) of a 21-unit font's glyph, and
// its points when `point` is given (x, y on the 21-unit grid).
int32_t unit21_glyph(int32_t font, int32_t code, void (*point)(const GlyphPoint&, void*), void* ctx);

}  // namespace text

}  // namespace gkernel
