// The memory buffer device: stores the picture code it receives in the
// open area of the segment store, each block as its operation word and
// operands; moves and draws packed so that a coordinate equal to the last
// stored one is left out (bits 8, 9, 10 of the operation word for x, y, z).

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/protocol/protocol.h"
#include "graphics/kernel/store/store.h"
#include "platform/words/word_registry.h"

namespace gkernel {

namespace pw = platform::words;

namespace {

// Words pass through `staged` before they reach the buffer. `position` counts a word as soon as it
// is staged, so the staged words belong at `position` - `staged_count` up to `position` - 1. `end`
// is the first word past the area.
struct MemoryDevice {
  std::array<float, 3> last{};
  int32_t mode = 0;
  int32_t area = 0;
  int32_t buffer = 0;
  int32_t end = 0;
  int32_t position = 0;
  int32_t continuation = 0;  // 0, or the 1-based word of the block still to store
  std::array<int32_t, 4> packed{};
  int32_t packed_count = 0;
  bool from_packed = false;
  std::array<int32_t, 50> staged{};
  int32_t staged_count = 0;
};
MemoryDevice theMemoryDevice;
MemoryDevice& memoryDevice() { return theMemoryDevice; }

// Leaves `position` alone and derives the start from it: with `position` 120 and 20 words staged,
// the copy goes to word 100. Changing either count before this call would shift the target.
void write_out() {
  MemoryDevice& m = memoryDevice();
  if (m.staged_count > 0 &&
      !pw::copy_words(m.buffer, m.position - m.staged_count, m.staged, m.staged_count, true))
    G1ERR(194, m.position - m.staged_count);
  m.staged_count = 0;
}

// Copies the words to store from word `first` (1-based) on.
void copy_from(int32_t first) {
  MemoryDevice& m = memoryDevice();
  PictureCodeArea& a = PICBLK();
  // The count includes the operation word. The clamp keeps the index 1 + k below at kWords - 1 or
  // less.
  const int32_t total = m.from_packed ? m.packed_count : std::clamp(a.count(), 0, PictureCodeArea::kWords - 2);
  for (int32_t k = first; k <= total; ++k) {
    // With 2 words left and a block of 4, words 1 and 2 are stored, `continuation` becomes 3 and
    // answer 1 reports the full area. `kReqArea` leaves `continuation` as it is, so the rest goes
    // into the area set next.
    if (m.position >= m.end) {
      m.continuation = k;
      write_out();
      a.answer() = 1;
      return;
    }
    // Must come before `position` moves on, because write_out counts back from it.
    if (m.staged_count == 50) write_out();
    m.staged[static_cast<std::size_t>(m.staged_count++)] =
        m.from_packed ? m.packed[static_cast<std::size_t>(k - 1)] : a.words[static_cast<std::size_t>(1 + k)];
    ++m.position;
  }
  m.continuation = 0;
}

void store_block() {
  MemoryDevice& m = memoryDevice();
  PictureCodeArea& a = PICBLK();
  if (m.mode == 0) return;
  // A rest is resumed before the block is decoded again: `last` already holds its coordinates, so
  // packing it a second time would find them all equal and leave them out.
  if (m.continuation != 0) {
    copy_from(m.continuation);
    return;
  }
  const int32_t op = a.op();
  const int32_t group = op & 15, kind = (op >> 4) & 15;
  m.from_packed = false;
  switch (group) {
    case 1:
      copy_from(1);
      m.last = {0, 0, 0};
      write_out();
      return;
    case 2:
    case 3:
    case 4:
    case 7:
    case 12:
      copy_from(1);
      return;
    case 5:
      // With `last` (1, 2, 0) and a point (1, 3, 0), bits 8 and 10 are set (op + 1280) and only y
      // follows, two words in all. An operation word that already has higher bits is stored
      // unpacked and leaves `last` unchanged.
      if ((op >> 8) == 0 && kind <= 11) {
        int32_t packed_op = op;
        m.packed_count = 1;
        for (int k = 0; k < 3; ++k) {
          const float v = a.operand_real(k + 1);
          if (v == m.last[static_cast<std::size_t>(k)]) {
            packed_op |= 256 << k;
          } else {
            m.packed[static_cast<std::size_t>(m.packed_count++)] = a.operand(k + 1);
            m.last[static_cast<std::size_t>(k)] = v;
          }
        }
        m.packed[0] = packed_op;
        m.from_packed = true;
      }
      copy_from(1);
      return;
    case 8:
      if (kind != 10) copy_from(1);
      return;
    case 10:
      m.last = {0, 0, 0};
      write_out();
      return;
    case 11:
      if (kind == 0 || kind == 2 || kind == 3) copy_from(1);
      return;
    default:
      return;
  }
}

}  // namespace

void MBDRIV(int32_t control) {
  MemoryDevice& m = memoryDevice();
  if (control == kControlBlock) {
    store_block();
    return;
  }
  if (control != kControlRequest) return;
  DeviceControlBlock& req = DEVREQ();
  PictureCodeArea& a = PICBLK();
  switch (req.op() & 127) {
    case kReqOpen:
      m = MemoryDevice{};
      req.p(4) = 1;
      req.p(5) = 0;
      req.p(6) = 1;
      break;
    case kReqData: {
      a.integer(8) = 1;
      a.integer(16) = 5;
      const std::array<float, 6> reals{1.0f, 1.0f, 10000.0f, 1.0f, 0.00001f, 1.0f};
      const int32_t n = std::clamp(req.p(3), 0, 6);
      for (int32_t k = 1; k <= n; ++k) a.set_real(k, reals[static_cast<std::size_t>(k - 1)]);
      break;
    }
    case kReqArea:
      m.mode = req.p(4) & 7;
      m.buffer = req.p(5);
      m.area = req.p(6);
      // Offsets count from the area's first word: area 101, length 50 and 10 words used give `end`
      // 151 and `position` 111, room for 40 words.
      m.end = req.p(6) + req.p(2);
      m.position = req.p(6) + req.p(3);
      m.staged_count = 0;
      break;
    case kReqEnd:
      req.p(1) = m.position - m.area;
      break;
    default:
      break;
  }
}

}  // namespace gkernel
