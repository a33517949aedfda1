#pragma once
// HP-GL/2 plot files (device code 93), plain or wrapped in a PCL 5 job,
// written through the descriptor the caller opened (option 1 or the
// hundreds part of the device number). Device units are plotter units of
// 0.025 mm; one normalised device unit is min(X, Y) plotter units.

#include <cstdint>
#include <span>
#include <string>

namespace gdrivers {

void H2DRIV(int32_t control);
void H2OPEN();
void H2PICT();
void H2PLOT(int32_t x, int32_t y, int32_t pen_flag);
void H2ATTR();
void H2TEXT(int32_t count);
void H2PALT(int32_t first, std::span<const int32_t> rgb, int32_t count);
void H2RFIL();

// Output writers.
void H2CHR2(char first, char second);
void H2INTW(int64_t value);
void H2REAL(double value);

// The polyline-encoded form of one relative step (base 32, seven-bit).
std::string encode_step(int64_t v);

}  // namespace gdrivers
