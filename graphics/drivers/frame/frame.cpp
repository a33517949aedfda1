// The shared frame of the device drivers.

#include "graphics/drivers/frame/frame.h"

#include <algorithm>

#include "base/util/util.h"

namespace gdrivers {

using gkernel::DEVREQ;
using gkernel::PICBLK;
using gkernel::PictureCodeArea;

int32_t request_number() { return DEVREQ().op() & 63; }

int32_t escape_number() {
  const int32_t s = DEVREQ().p(1);
  return (s / 256) * 100 + s % 256;
}

int32_t& status_word() { return DEVREQ().p(1); }
int32_t& argument(int32_t k) { return DEVREQ().p(1 + std::clamp<int32_t>(k, 1, 4)); }
int32_t& open_result(int32_t k) { return DEVREQ().p(3 + std::clamp<int32_t>(k, 1, 3)); }
int32_t option(int32_t k) {
  if (k < 1 || k > 10) return 0;
  return DEVREQ().p(6 + k);
}

int32_t open_descriptor(int32_t mask) {
  const int32_t first = option(1) <= 0 ? 1 : option(1);
  return std::max(first, status_word() & mask);
}

void reply_capabilities(std::span<const int32_t> ints, std::span<const float> reals) {
  PictureCodeArea& a = PICBLK();
  const int32_t ni = std::clamp<int32_t>(status_word(), 0, static_cast<int32_t>(ints.size()));
  for (int32_t k = 1; k <= ni; ++k) a.integer(k) = ints[static_cast<std::size_t>(k - 1)];
  const int32_t nr = std::clamp<int32_t>(argument(2), 0, static_cast<int32_t>(reals.size()));
  for (int32_t k = 1; k <= nr; ++k) a.set_real(k, reals[static_cast<std::size_t>(k - 1)]);
}

void answer_status(int32_t& pending) {
  status_word() = pending;
  pending = 0;
}

void Transform::set_viewport_from_block() {
  for (int k = 0; k < 4; ++k) viewport[k] = operand_real(k + 1);
  computed = false;
}

void Transform::set_window_from_block() {
  for (int k = 0; k < 4; ++k) window[k] = operand_real(k + 1);
}

void Transform::compute(float unit_x, float unit_y) {
  // A window of no width would divide by zero: keep the scale of a unit
  // window then, so that no infinity reaches the output.
  const float ww = window[0] != 0.0f ? window[0] : 1.0f;
  const float wh = window[2] != 0.0f ? window[2] : 1.0f;
  sx = viewport[0] / ww * unit_x;
  ox = viewport[1] * unit_x - window[1] * sx;
  sy = viewport[2] / wh * unit_y;
  oy = viewport[3] * unit_y - window[3] * sy;
  if (!std::isfinite(sx) || !std::isfinite(ox)) sx = unit_x, ox = 0.0f;
  if (!std::isfinite(sy) || !std::isfinite(oy)) sy = unit_y, oy = 0.0f;
  computed = true;
}

CharBuffer::CharBuffer(int32_t capacity)
    : words_(static_cast<std::size_t>(std::max<int32_t>(capacity, 1))), capacity_(std::max<int32_t>(capacity, 1)) {}

void CharBuffer::reset(int32_t descriptor) {
  descriptor_ = descriptor;
  count_ = 0;
  block_.clear();
  failed_ = false;
}

void CharBuffer::set_block(std::size_t bytes) {
  block_size_ = bytes;
  block_.reserve(bytes + static_cast<std::size_t>(capacity_));
}

void CharBuffer::spill() {
  if (block_size_ == 0) {
    flush();
    return;
  }
  if (!failed_) {
    const std::size_t at = block_.size();
    block_.resize(at + static_cast<std::size_t>(count_));
    for (std::size_t k = 0; k < static_cast<std::size_t>(count_); ++k) block_[at + k] = static_cast<char>(words_[k] & 0xFF);
    if (block_.size() >= block_size_) {
      failed_ = !base::write_bytes_checked(descriptor_, block_);
      block_.clear();
    }
  }
  count_ = 0;
}

bool CharBuffer::flush() {
  if (block_size_ > 0) {
    spill();
    if (!block_.empty() && !failed_) failed_ = !base::write_bytes_checked(descriptor_, block_);
    block_.clear();
    return !failed_;
  }
  if (count_ > 0 && !failed_) failed_ = !base::write_descriptor_checked(descriptor_, words_, count_);
  count_ = 0;
  return !failed_;
}

void put_marked_text(std::string_view text, CharBuffer& out, int32_t& line_length) {
  for (char c : text) {
    if (c == '^') {
      if (line_length > 0) {
        out.put(gkernel::CHRTAB[10]);
        line_length = 0;
      }
    } else {
      out.put(gkernel::CHRTAB[static_cast<unsigned char>(c) & 127]);
      line_length += 1;
    }
  }
}

void report_output_failure(const CharBuffer& buffer, int32_t& pending, bool in_block) {
  if (!buffer.failed()) return;
  pending = kStatusFailed;
  if (in_block) PICBLK().answer() = kReplyFailed;
}

}  // namespace gdrivers
