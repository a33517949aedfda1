#pragma once
// Attributes (colour index, colour table, line width, marker size, character
// settings, device window), the attribute inquiries, and the kernel's text
// helpers: trimmed length and number-to-text conversions.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gkernel {

void COTIND(int32_t index);
// Colour-table entries first .. first + n - 1 from red, green and blue (0
// to 1) or from hue (degrees, 0 to 360), lightness and saturation (0 to 1).
void COTRGB(int32_t first, std::span<const float> red, std::span<const float> green,
            std::span<const float> blue, int32_t n);
void COTHLS(int32_t first, std::span<const float> hue, std::span<const float> lightness,
            std::span<const float> saturation, int32_t n);
void LINWID(float width);
void MSIZE(float size);
void CSIZES(float width, float height);
void CROTA(float angle);
void CROTAD(float degrees);
void CJUST(float horizontal, float vertical);
void CFONT(int32_t font);
void CESCAP(int32_t code);
void SOFCHA(int32_t on);
void SELDWI(int32_t window);

void DATATR(std::span<int32_t> ints, int32_t n, std::span<float> reals, int32_t m);
void DATCIR(int32_t& i, float& r);
void DATCHR(std::span<int32_t> ints, int32_t n, std::span<float> reals, int32_t m);
void DATMAR(float& size);
void DATUSR(float& x, float& y, float& z);

// Position of the last non-blank character, 0 for an all-blank text.
int32_t G1LENB(std::string_view text);
// Integer to text in base 2 to 16, right-aligned in the whole of `text`;
// returns the blanks in front, -1 (text all "*") when it does not fit, -2
// (text untouched) for a bad base.
int32_t G1ITXT(int32_t value, int32_t base, std::string& text);
// Real to text: form "E"/"e" exponent form, any other fixed point, with
// `decimals` decimals, right-aligned; returns the blanks in front or -1
// (text all "*").
int32_t G1RTXT(float value, std::string_view form, int32_t decimals, std::string& text);

// HLS to RGB and the intensity code of a colour (components 0 to 255).
void hls_to_rgb(float h, float l, float s, float& r, float& g, float& b);
int32_t intensity_code(int32_t r, int32_t g, int32_t b);

}  // namespace gkernel
