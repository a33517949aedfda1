#pragma once
// Computer Graphics Metafiles (device code 35) in the character (2), binary
// (3) and clear-text (4) encodings of ISO/IEC 8632, one metafile per open
// and one picture per kernel frame. The character and binary encodings go
// to the descriptor the caller opened (option 1 or the hundreds part of the
// device number); the clear-text encoding writes lines to the formatted I/O
// unit of that number, connecting it to the descriptor's file when the
// caller has not connected it.

#include <cstdint>
#include <span>
#include <string_view>

namespace gdrivers {

void CGDRIV(int32_t control);

// Element writers (the current encoding is that of the open).
void CGELEM(int32_t cls, int32_t id);
void CGEEND();
void CGPUTI(std::span<const int32_t> values, int32_t n);
void CGPUTR(float v);
void CGPUTC(int32_t r, int32_t g, int32_t b);
void CGCTAB(int32_t first, std::span<const int32_t> rgb, int32_t n);

// Metafile and picture structure, and the picture-code interpreter.
void CGBMF(int32_t background_option);
void CGBPIC(int32_t p);
void CGINTP();

// Attribute set: writes the member's element when its value changed.
void CGSATT(std::string_view name, int32_t value);

// Primitives.
void CGPLST();
void CGTEXT(int32_t n);
void CGTSTR(std::span<const char> chars, int32_t& n);
void CGCIRC(int32_t p);
void CGCELL(int32_t x, int32_t y, std::span<const int32_t> cells, int32_t n);
void CGPATG(int32_t p, int32_t b, int32_t a);
void CGPATD(std::span<const int32_t> operands, int32_t ncells);

}  // namespace gdrivers
