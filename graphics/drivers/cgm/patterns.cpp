// CGM fill areas, generated patterns and the user patterns of the kernel.

#include <algorithm>

#include "graphics/drivers/cgm/cgm.h"
#include "graphics/drivers/cgm/state.h"

namespace gdrivers {

namespace cgm {

namespace {

constexpr uint8_t kBitmaps[12][8] = {
    {0x88, 0x50, 0x22, 0x50, 0x88, 0x00, 0x22, 0x00}, {0xF8, 0x88, 0x88, 0x88, 0xF8, 0x00, 0x02, 0x00},
    {0x10, 0x28, 0x44, 0x92, 0x44, 0x28, 0x10, 0x01}, {0x8F, 0x50, 0x20, 0x50, 0x8F, 0x88, 0x88, 0x88},
    {0x08, 0x08, 0x3E, 0x22, 0xE3, 0x22, 0x3E, 0x08}, {0x1C, 0x22, 0x41, 0x80, 0x80, 0x80, 0x41, 0x22},
    {0x18, 0x24, 0x42, 0x81, 0x18, 0x24, 0x42, 0x81}, {0x88, 0x44, 0x22, 0x11, 0x11, 0x22, 0x44, 0x88},
    {0x1F, 0x11, 0x11, 0x11, 0xF1, 0x11, 0x11, 0x11}, {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},
    {0x88, 0x50, 0x20, 0x10, 0x08, 0x04, 0x02, 0x05}, {0x11, 0x0A, 0x04, 0x08, 0x10, 0x20, 0x40, 0xA0}};

// Cells of a user pattern: the binary long form holds 2 x cells + 8 bytes.
constexpr int32_t kMostCells = (kLongestParameters - 8) / 2;

// The index, the two sizes and the local colour precision of a PATTERN
// TABLE element, and in the binary encoding its length fixed for `cells`.
void pattern_head(Cgcom& s, int32_t index, int32_t nx, int32_t ny, int32_t cells) {
  CGELEM(5, 32);
  const int32_t head[4] = {index, nx, ny, 0};
  if (s.mode == kClearText) {
    for (int32_t v : head) CGPUTI(std::span<const int32_t>(&v, 1), 1);
    return;
  }
  CGPUTI(head, 4);
  if (s.mode == kCharacter) {
    const int32_t zero[1] = {0};
    CGPUTI(zero, 1);
  } else {
    fix_header(2 * cells + 8);
  }
}

// Cell colours in groups of eight with the flush test before each group.
void pattern_cells(std::span<const int32_t> cells) {
  for (std::size_t i = 0; i < cells.size(); i += 8) {
    flush_if_full();
    const std::size_t g = std::min<std::size_t>(8, cells.size() - i);
    CGPUTI(cells.subspan(i, g), static_cast<int32_t>(g));
  }
}

void close_pattern(Cgcom& s) {
  // The element holds exactly the cells its sizes promise.
  std::vector<int32_t> pad(static_cast<std::size_t>(std::max(s.pattern_cells - s.pattern_written, 0)), 0);
  s.pattern_open = false;
  pattern_cells(pad);
  s.pattern_written = s.pattern_cells;
  CGEEND();
  flush_if_full();
}

}  // namespace

void end_open_pattern() {
  Cgcom& s = cgcom();
  if (s.pattern_open) close_pattern(s);
  s.pattern_skip = false;
}

void begin_fill(int32_t c) {
  Cgcom& s = cgcom();
  if (s.n > 1) CGPLST();
  int32_t style = 1;
  if (c == 1) {
    style = 2;
  } else if (c >= 3) {
    if (c > 127) c += 128 * s.bank;
    if (s.hatch == 1) {
      if (c > 127) {
        style = 4;
        CGSATT("IHTCH", c - 127);
      }
    } else {
      int32_t index = 0, nx = 0, ny = 0;
      if (c > 127) {
        int32_t m = c - 128;
        if (m > 671) m = 0;
        const int32_t p = m % 24 + 1, k = m / 24 + 1;
        int32_t a = 1;
        while (a * (a + 1) / 2 < k) ++a;
        const int32_t b = k - a * (a - 1) / 2 - 1;
        if (s.keys[static_cast<std::size_t>(p)] != a + 8 * b) {
          CGPATG(p, b, a);
          s.keys[static_cast<std::size_t>(p)] = a + 8 * b;
        }
        index = p + 8, nx = 8, ny = 8;
      } else if (c >= 3 && c <= 10) {
        // (a negative bank can take a style above 127 below 3: hollow, as
        // 11 to 127 are)
        index = c - 2;
        nx = s.sizes[static_cast<std::size_t>(index)][0];
        ny = s.sizes[static_cast<std::size_t>(index)][1];
      }
      if (index > 0) {
        style = 3;
        if (nx != s.last_nx || ny != s.last_ny) {
          s.last_nx = nx, s.last_ny = ny;
          s.pat_nx = nx, s.pat_ny = ny;
          CGSATT("IPSIZ", 0);
        }
        CGSATT("IPATT", index);
      }
    }
  }
  CGSATT("IFAIS", style);
  if (style != 3) CGSATT("IFACI", s.colour);
  CGELEM(4, 7);
  s.fill_open = true;
  s.n = 0;
}

void end_fill() {
  Cgcom& s = cgcom();
  if (s.fill_open) CGPLST();
  else if (s.n > 1) CGPLST();
  s.fill_open = false;
  s.pending_move = 2;
}

}  // namespace cgm

using namespace cgm;

void CGPATG(int32_t p, int32_t b, int32_t a) {
  Cgcom& s = cgcom();
  if (s.n > 1) CGPLST();
  if (p < 1 || p > 24) return;
  const bool inverted = p > 12;
  const uint8_t* bitmap = kBitmaps[inverted ? p - 13 : p - 1];
  pattern_head(s, p + 8, 8, 8, 64);
  for (int row = 0; row < 8; ++row) {
    flush_if_full();
    int32_t cells[8];
    for (int col = 0; col < 8; ++col) {
      const bool set = ((bitmap[row] >> (7 - col)) & 1) != 0;
      cells[col] = set != inverted ? a : b;
    }
    CGPUTI(cells, 8);
  }
  CGEEND();
  flush_if_full();
}

void CGPATD(std::span<const int32_t> operands, int32_t ncells) {
  Cgcom& s = cgcom();
  if (s.n > 1) CGPLST();
  if (operands.size() < 3) return;
  const int32_t first = operands[0];
  ncells = std::clamp<int32_t>(ncells, 0, static_cast<int32_t>(operands.size()) - 3);
  std::span<const int32_t> cells = operands.subspan(3, static_cast<std::size_t>(ncells));
  const bool more = first / 256 != 0;
  if (s.pattern_skip) {
    // The rest of a refused pattern.
    s.pattern_skip = more;
    return;
  }
  if (!s.pattern_open) {
    const int32_t slot = first % 256 - 2;
    const int32_t nx = operands[1], ny = operands[2];
    // No slot for it, or sizes no pattern can have: the pattern is refused
    // whole, its further blocks included.
    const bool negative = std::any_of(cells.begin(), cells.end(), [](int32_t v) { return v < 0; });
    if (first < 0 || slot <= 0 || slot > 8 || nx <= 0 || ny <= 0 || negative) {
      s.pattern_skip = more;
      return;
    }
    const int32_t cx = std::min(nx, kMostCells);
    const int32_t cy = std::min(ny, kMostCells / cx);
    s.sizes[static_cast<std::size_t>(slot)] = {cx, cy};
    s.pattern_cells = cx * cy;
    s.pattern_written = 0;
    pattern_head(s, slot, cx, cy, s.pattern_cells);
    s.pattern_open = true;
  } else if (std::any_of(cells.begin(), cells.end(), [](int32_t v) { return v < 0; })) {
    // A negative colour index in a later block: the cells stop here.
    close_pattern(s);
    s.pattern_skip = more;
    return;
  }
  const int32_t take = std::min<int32_t>(ncells, s.pattern_cells - s.pattern_written);
  pattern_cells(cells.first(static_cast<std::size_t>(std::max(take, 0))));
  s.pattern_written += std::max(take, 0);
  if (!more) close_pattern(s);
}

}  // namespace gdrivers
