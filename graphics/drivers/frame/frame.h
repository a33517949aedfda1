#pragma once
// What every device driver shares: decoding the picture-code block and the
// device-control request, the open's output descriptor, the capability and
// status answers, the window-to-device transformation and the buffered
// character output with its checked write.
//
// Everything here reads the kernel's two shared blocks (PICBLK, DEVREQ)
// defensively: a block's length word is held to the words the area has, and
// an operand past the block reads as 0, so no driver reads past the block
// whatever the length word says.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/kernel/protocol/protocol.h"

namespace gdrivers {

// One operation word taken apart: group = word AND 15, kind = (word / 16)
// AND 15, parameter = word / 256.
struct Operation {
  int32_t group = 0;
  int32_t kind = 0;
  int32_t param = 0;
  int32_t rest = 0;  // word / 16: the kind with the parameter above it
};
// (Defined here, as the other small readers of a block below: a drawing
// decodes millions of blocks.)
inline Operation decode(int32_t word) {
  Operation op;
  op.group = word & 15;
  op.kind = (word / 16) & 15;
  op.param = word / 256;
  op.rest = word / 16;
  return op;
}

// The block's length word held to 0 .. the words from the operation word on.
inline int32_t block_length() {
  return std::clamp<int32_t>(gkernel::PICBLK().count(), 0, gkernel::PictureCodeArea::kWords - 2);
}
// Operand k (1-based) of the current block as an integer or a real; 0 when
// the block does not hold it. A real that is not finite reads as 0.
inline int32_t operand_int(int32_t k) {
  if (k < 1 || k >= block_length()) return 0;
  return gkernel::PICBLK().operand(k);
}
inline float operand_real(int32_t k) {
  const float v = gkernel::word_real(operand_int(k));
  return std::isfinite(v) ? v : 0.0f;
}

// The request number of DEVREQ: request word AND 63 ('@' 0 ... 'J' 10).
int32_t request_number();
// The escape function number n of request 'I': (status / 256) x 100 +
// status mod 256.
int32_t escape_number();

// Words of DEVREQ by their meaning.
int32_t& status_word();
int32_t& argument(int32_t k);   // argument words 1 to 4
int32_t& open_result(int32_t k);  // open results 1 to 3
int32_t option(int32_t k);      // option words 1 to 10

// The output descriptor of an open: the larger of option 1 (1 when it is 0
// or less) and the hundreds part of the device number, the status word's
// bits under `mask`.
int32_t open_descriptor(int32_t mask = 255);

// Answers 'A': min(wanted, own count) integers into the block words from
// the operation word on and min(wanted, own count) reals into the real
// area; the rest keeps the kernel's presets.
void reply_capabilities(std::span<const int32_t> ints, std::span<const float> reals);
// Answers 'C': status word := pending; pending := 0.
void answer_status(int32_t& pending);

// Status of a driver whose output failed (error 13, severity 3), and the
// reply word it leaves on a block whose output failed.
inline constexpr int32_t kStatusFailed = 133;
inline constexpr int32_t kReplyFailed = -1;

// Window-to-device transformation: the viewport in normalised device units,
// the window in picture units, both (width, centre x, height, centre y) and
// (1, 0.5, 1, 0.5) before the first. Single precision, as the kernel's.
struct Transform {
  float viewport[4] = {1.0f, 0.5f, 1.0f, 0.5f};
  float window[4] = {1.0f, 0.5f, 1.0f, 0.5f};
  float sx = 1.0f, ox = 0.0f, sy = 1.0f, oy = 0.0f;
  bool computed = false;

  void reset() { *this = Transform{}; }
  // Takes operands 1 to 4 of the block as the viewport / the window.
  void set_viewport_from_block();
  void set_window_from_block();
  // Computes scale and offset with Sx, Sy device units per normalised unit.
  void compute(float unit_x, float unit_y);
  float x(float v) const { return v * sx + ox; }
  float y(float v) const { return v * sy + oy; }
};

// The marker strokes of the pen drivers: each stroke code c gives the pen
// (c / 64: 0 moves, 1 draws), the grid column c / 8 mod 8 and the grid row
// c mod 8 on a 5 x 5 grid; shape k uses codes first[k] to first[k+1] - 1.
// Shapes 0 to 7 are drawn as they are, 8 as shape 3 and then 4, any other
// as shape 0. Calls stroke(column, row, pen) for each stroke in order.
inline constexpr std::array<int32_t, 40> H2MARK = {9,  75, 91, 89, 73, 0,  96, 84, 64, 16, 100, 68, 80, 16,
                                                           84, 2,  98, 0,  100, 4, 96, 0,  96, 100, 68, 64, 16, 98,
                                                           84, 66, 80, 8,  88, 97, 99, 92, 76, 67, 65, 72};
inline constexpr std::array<int32_t, 9> kMarkerFirst = {1, 6, 10, 14, 18, 22, 27, 32, 41};

template <class Stroke>
void for_each_marker_stroke(int32_t shape, Stroke&& stroke) {
  auto one = [&](int32_t k) {
    for (int32_t i = kMarkerFirst[static_cast<std::size_t>(k)]; i < kMarkerFirst[static_cast<std::size_t>(k + 1)]; ++i) {
      const int32_t c = H2MARK[static_cast<std::size_t>(i - 1)];
      stroke(c / 8 % 8, c % 8, c / 64 % 2);
    }
  };
  if (shape >= 0 && shape <= 7) {
    one(shape);
  } else if (shape == 8) {
    one(3);
    one(4);
  } else {
    one(0);
  }
}

// The drivers' own integer digit loop: a "-" for a negative value, then
// every decimal digit of the magnitude, most significant first; each
// character is handed to put.
template <class Put>
void put_integer(int64_t value, Put&& put) {
  char digits[24];
  int n = 0;
  uint64_t m = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m > 0);
  if (value < 0) put('-');
  while (n > 0) put(digits[--n]);
}

// A real held to a range that every integer conversion can take, NaN as 0.
inline double safe_real(double v, double limit = 1.0e9) {
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, -limit, limit);
}
// Truncation toward zero of safe_real(v).
inline int32_t trunc_int(double v) { return static_cast<int32_t>(safe_real(v)); }

// The drivers' own real number: safe_real(value) with d decimals (held to 0
// to 3), rounded half up at the last decimal (d = 0 truncates); a "-" for a
// negative value, the integer part's every digit, then a "." and the
// decimals up to the last that is not 0 (none when all are 0). Each
// character is handed to put.
template <class Put>
void put_decimal(double value, int32_t d, Put&& put) {
  d = std::clamp(d, 0, 3);
  const double v = safe_real(value);
  const double a = std::fabs(v) + (d == 1 ? 0.05 : d == 2 ? 0.005 : d == 3 ? 0.0005 : 0.0);
  const auto i = static_cast<int64_t>(a);
  if (v < 0) put('-');
  put_integer(i, put);
  char digits[3];
  double f = a - static_cast<double>(i);
  int kept = 0;
  for (int k = 0; k < d; ++k) {
    f *= 10.0;
    const int digit = std::clamp(static_cast<int>(f), 0, 9);
    f -= digit;
    digits[k] = static_cast<char>('0' + digit);
    if (digit != 0) kept = k + 1;
  }
  if (kept > 0) {
    put('.');
    for (int k = 0; k < kept; ++k) put(digits[k]);
  }
}

// Buffered character output: one character code per word; when the count
// reaches the capacity the buffer goes out through the checked descriptor
// write. After a failed write nothing more is written to the descriptor
// (no file with a hole in it) and failed() stays true until reset().
//
// With a block size (set_block), a full buffer goes into a block of bytes
// instead, and the block is written when it holds that many bytes or on
// flush(): the same bytes in the same order, in fewer system calls. A write
// failure of the block is seen at that write (failed() from then on).
class CharBuffer {
 public:
  explicit CharBuffer(int32_t capacity);
  void reset(int32_t descriptor);
  // Bytes the block gathers before it is written; 0 (the default) writes
  // every full buffer at once. Bytes gathered and not yet written are
  // dropped by reset(), as a full buffer's characters are.
  void set_block(std::size_t bytes);
  void put(int32_t code) {
    words_[static_cast<std::size_t>(count_++)] = code;
    if (count_ >= capacity_) spill();
  }
  void put(std::string_view text) {
    for (char c : text) put(gkernel::CHRTAB[static_cast<unsigned char>(c) & 127]);
  }
  // Writes what the buffer holds (nothing when empty); false after a
  // failure, now or earlier.
  bool flush();
  int32_t count() const { return count_; }
  int32_t capacity() const { return capacity_; }
  int32_t descriptor() const { return descriptor_; }
  bool failed() const { return failed_; }

 private:
  // A full buffer goes out: into the block when there is one, else written.
  void spill();
  std::vector<int32_t> words_;
  std::string block_;
  std::size_t block_size_ = 0;
  int32_t capacity_;
  int32_t count_ = 0;
  int32_t descriptor_ = 1;
  bool failed_ = false;
};

// A text of a driver's own, "^" marking a line end: each other character
// goes out as its code (CHRTAB) and counts to the line length; a "^" puts
// the line-end code when the line holds characters and starts a new line.
void put_marked_text(std::string_view text, CharBuffer& out, int32_t& line_length);

// After a block or request of a driver whose output can fail: when the
// buffer has failed, the pending status becomes 133 (once) and a block gets
// the failure reply, so the kernel reports the loss.
void report_output_failure(const CharBuffer& buffer, int32_t& pending, bool in_block);

}  // namespace gdrivers
