// The stroke fonts: the basic font's stroke bytes with its glyph index and
// national tables, and the seven 21-unit fonts' point words.

#include <algorithm>
#include <array>
#include <cstdint>

#include "graphics/kernel/core/state.h"
#include "graphics/kernel/text/text.h"

namespace gkernel {

namespace {

struct FontTable {
  int32_t row;      // national row (1 to 4), 0 none
  int32_t highest;  // highest code
  int32_t entries;  // first entry in the glyph tables
  int32_t words;    // first stroke word
};

#include "graphics/kernel/text/stroke_fonts.inc"

int32_t byte_at(int32_t n) {
  if (n < 0 || n >= 2 * static_cast<int32_t>(kBasicStrokes.size())) return 0;
  const int32_t w = kBasicStrokes[static_cast<std::size_t>(n / 2)];
  return n % 2 == 0 ? (w >> 8) & 255 : w & 255;
}

int32_t value_of(int32_t h) { return h <= 10 ? h : 10 - h; }

}  // namespace

int32_t SOFGLY(int32_t code, int32_t variant) {
  const int32_t c = std::max(code, 32);
  int32_t entry;
  if (c < 128)
    entry = kBasicIndex[static_cast<std::size_t>(c - 32)];
  else if (c <= 255)
    entry = kBasicIndex[static_cast<std::size_t>(c - 64)];
  else
    entry = 0;  // beyond the table: an empty glyph
  if (entry < 0) {
    const int32_t v = (variant < 1 || variant > 11) ? 2 : variant;
    entry = kBasicNational[static_cast<std::size_t>(v - 1)][static_cast<std::size_t>(-entry - 1)];
  }
  return entry;
}

int32_t SOFBYT(int32_t n) { return byte_at(n); }

namespace text {

void basic_glyph(int32_t code, void (*point)(const GlyphPoint&, void*), void* ctx) {
  std::array<int32_t, 16> stack{};
  int32_t depth = 0;
  int32_t p = SOFGLY(code, 2);
  int32_t x = 0, y = 0;
  for (int steps = 0; steps < 4096; ++steps) {
    const int32_t b = byte_at(p);
    const int32_t m = b >> 5, pen = (b >> 4) & 1, h = b & 15;
    if (m == 0) {
      if (depth == 0) return;
      p = stack[static_cast<std::size_t>(--depth)];
      continue;
    }
    if (m >= 4) {
      if (depth == static_cast<int32_t>(stack.size())) return;
      stack[static_cast<std::size_t>(depth++)] = p + 2;
      p = h * 256 + byte_at(p + 1);
      continue;
    }
    if (m == 1) {
      x = value_of(h);
      p += 1;
    } else if (m == 2) {
      y = value_of(h);
      p += 1;
    } else {
      y = value_of(h);
      x = value_of(byte_at(p + 1) & 15);
      p += 2;
    }
    point({pen, x, y}, ctx);
  }
}

int32_t unit21_glyph(int32_t font, int32_t code, void (*point)(const GlyphPoint&, void*), void* ctx) {
  if (font < 1 || font > 7) return 0;
  const FontTable& f = kFonts[static_cast<std::size_t>(font - 1)];
  int32_t number;
  if (code < 32 || code > f.highest)
    number = 1;
  else if (code < 128)
    number = code - 31;
  else if (font == 6 && code >= 176)
    number = code - 79;
  else
    number = code - 63;
  const auto entry = static_cast<std::size_t>(f.entries + number - 1);
  int32_t start = kGlyphStart[entry], width = kGlyphWidth[entry];
  if (start < 0 && f.row >= 1) {
    const int32_t national = detail::attributeState().national;
    const int32_t v = (national < 1 || national > 11) ? 2 : national;
    const auto& n = kNational21[static_cast<std::size_t>(f.row - 1)][static_cast<std::size_t>(v - 1)]
                               [static_cast<std::size_t>(-start - 1)];
    start = n[0];
    width = n[1];
  }
  if (point == nullptr || start < 0) return width;
  std::array<int32_t, 16> stack{};
  int32_t depth = 0;
  int32_t w = f.words + start;
  for (int steps = 0; steps < 4096; ++steps) {
    if (w < 0 || w >= static_cast<int32_t>(kStrokeWords.size())) break;
    const int32_t word = kStrokeWords[static_cast<std::size_t>(w)];
    const int32_t s = word >> 12;
    if (s == 0) {
      if (depth == 0) break;
      w = stack[static_cast<std::size_t>(--depth)];
      continue;
    }
    if (s == 1) {
      if (depth == static_cast<int32_t>(stack.size())) break;
      stack[static_cast<std::size_t>(depth++)] = w + 1;
      w = f.words + (word & 4095);
      continue;
    }
    point({s == 2 ? 1 : 0, (word >> 6) & 63, word & 63}, ctx);
    ++w;
  }
  return width;
}

}  // namespace text

}  // namespace gkernel
