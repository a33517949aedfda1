#pragma once
// The neutral plot file (device code 13): pen instructions as (x, y, code)
// triples of reals in unformatted sequential records of 200 reals, and the
// driver that reduces picture code to them. Coordinates are centimetres,
// y from 0 to 80. Codes: 6 header (0, unit), 3 move, 2 draw, 12 pen (pen,
// 0), 16 new frame, 999 end; the end record is padded with zeros and
// followed by two records of -1 .. -200, the unit backspaced over the
// second.

#include <cstdint>

namespace gdrivers {

inline constexpr int32_t kNeutralRecordWords = 200;

// Record writer.
void NPOPEN(float x, int32_t y, int32_t unit);
void NPPLOT(float x, float y, int32_t code);
void NPPEN(int32_t pen);
void NPFRAM();
// Puts the file on disk as the end would leave it now (end triple, padding,
// end records) and sets the unit back over that ending, so that the plot
// goes on where it was: a picture's flush makes the file readable while
// the plot goes on, and the finished file is the same.
void NPSHOW();
// Records written so far (the backspaced end record not counted) and
// whether a record write or the backspace failed since the last start.
int32_t neutral_records_written();
bool neutral_write_failed();

// The driver and its two drawing routines.
void NPDRIV(int32_t control);
void NPLINE(int32_t pen_flag);
void NPCHAR(int32_t code, const float origin[2], float width, float height, float sine, float cosine, float slant);

// The software font that NPCHAR draws from: the start of a character's
// stroke program and the stroke code at a position (the kernel's SOFGLY and
// SOFBYT). Until a font is installed no characters are drawn.
using GlyphStartFn = int32_t (*)(int32_t code, int32_t national_set);
using StrokeByteFn = int32_t (*)(int32_t position);
void set_stroke_font(GlyphStartFn glyph_start, StrokeByteFn stroke_byte);

// For tests only: the writer and the driver as a process of its own finds
// them (no file started, no font installed).
void reset_neutral_for_tests();
void reset_neutral_writer_for_tests();

}  // namespace gdrivers
