// The picture-code recorder: blocks of a segment recorded for a device of
// class 4 go into its area as 16-bit items, two to a buffer word, through a
// 50-word staging array; coordinates in 1/8192 of normalised device
// coordinates. Points outside 0 .. 32767 take the long form op + 1024,
// x div 16384 (signed), x mod 16384, y div 16384 (signed), y mod 16384, so
// that points left of or below the viewport come back where they were.

#include <algorithm>
#include <cmath>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/store/store.h"
#include "graphics/kernel/store/store_internal.h"
#include "platform/words/word_registry.h"

namespace gkernel {

using namespace detail;
namespace pw = platform::words;

namespace store {

namespace {

// Long-form coordinates stay within the signed 16-bit quotient.
constexpr float kLowest = -536870912.0f;   // -2^29
constexpr float kHighest = 536870848.0f;   // just below 2^29 in single precision

void write_staged(bool keep) {
  StoreState& st = storeState();
  if (st.staged_count > 0 &&
      !pw::copy_words(st.buffer, st.staged_first, st.staged, st.staged_count, true))
    G1ERR(194, st.staged_first);
  if (!keep) st.staged_count = -1;
}

void recording_transformation() {
  const ViewState& v = viewState();
  StoreState& st = storeState();
  st.sx = v.vp_extent[0] / v.extent[0] * 8192.0f;
  st.ox = v.vp_centre[0] * 8192.0f + 0.5f - v.centre[0] * st.sx;
  st.sy = v.vp_extent[1] / v.extent[1] * 8192.0f;
  st.oy = v.vp_centre[1] * 8192.0f + 0.5f - v.centre[1] * st.sy;
}

int32_t recorded(float value) {
  if (!(value >= kLowest)) return static_cast<int32_t>(kLowest);  // also a value that is not a number
  if (value > kHighest) return static_cast<int32_t>(kHighest);
  // The offsets carry the +0.5 of rounding: cutting toward zero rounds a
  // positive value; a negative one is cut downward to round the same way.
  return static_cast<int32_t>(value >= 0.0f ? value : std::floor(value));
}

// floor division and its non-negative remainder by 16384
inline int32_t high_part(int32_t v) { return v >= 0 ? v / 16384 : -((-v + 16383) / 16384); }
inline int32_t low_part(int32_t v) { return v - high_part(v) * 16384; }

}  // namespace

// Appends n items to the open area. False when the area ran full (the
// answer word then says so).
bool G1PACK(const int32_t* items, int32_t n) {
  StoreState& st = storeState();
  if (st.staged_count < 0) {
    st.staged_first = st.position + 1;
    st.staged_count = 0;
  }
  // The common case: the items fit the staging array and the area.
  const int32_t new_words = (n + (st.new_word ? 1 : 0)) / 2;
  if ((st.new_word || st.staged_count > 0) && st.staged_count + new_words <= 50 &&
      st.position + new_words <= st.last_word) {
    int32_t k = 0;
    auto* staged = st.staged.data();
    if (!st.new_word && n > 0) {
      int32_t& last = staged[st.staged_count - 1];
      last = static_cast<int32_t>(static_cast<uint32_t>(last) + ((static_cast<uint32_t>(items[0]) & 0xFFFFu) << 16));
      k = 1;
      st.new_word = true;
    }
    for (; k + 1 < n; k += 2) {
      ++st.position;
      staged[st.staged_count++] = static_cast<int32_t>((static_cast<uint32_t>(items[k]) & 0xFFFFu) |
                                                       (static_cast<uint32_t>(items[k + 1]) << 16));
    }
    if (k < n) {
      ++st.position;
      staged[st.staged_count++] = static_cast<int32_t>(static_cast<uint32_t>(items[k]) & 0xFFFFu);
      st.new_word = false;
    }
    return true;
  }
  for (int32_t k = 0; k < n; ++k) {
    const auto item = static_cast<uint32_t>(items[k]) & 0xFFFFu;
    if (!st.new_word) {
      int32_t& last = st.staged[static_cast<std::size_t>(st.staged_count - 1)];
      last = static_cast<int32_t>(static_cast<uint32_t>(last) + (item << 16));
      st.new_word = true;
      continue;
    }
    ++st.position;
    if (st.position > st.last_word) {
      st.position = st.last_word;
      write_staged(false);
      PICBLK().answer() = 1;
      return false;
    }
    if (st.staged_count == 50) {
      write_staged(false);
      st.staged_first = st.position;
      st.staged_count = 0;
    }
    st.staged[static_cast<std::size_t>(st.staged_count++)] = static_cast<int32_t>(item);
    st.new_word = false;
  }
  return true;
}

void G1RECB() {
  PictureCodeArea& a = PICBLK();
  StoreState& st = storeState();
  const int32_t op = a.op();
  const int32_t group = op & 15;
  const int32_t kind = (op >> 4) & 15;
  const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(op) >> 4);
  std::array<int32_t, 5> items{};
  switch (group) {
    case 3:
      if (st.mode != 0) G1PACK(&op, 1);
      return;
    case 4:
      if (kind == 10 || kind == 11) {
        recording_transformation();
        return;
      }
      if (st.mode == 0) return;
      if (kind == 4 || kind == 7) {
        items = {op, static_cast<int32_t>(a.operand_real(1) * 8192.0f), static_cast<int32_t>(a.operand_real(2) * 8192.0f)};
        G1PACK(items.data(), 3);
      } else if (kind == 6) {
        items = {op, static_cast<int32_t>(a.operand_real(1) * 8192.0f)};
        G1PACK(items.data(), 2);
      }
      return;
    case 5: {
      if (st.mode == 0 || kind > 9) return;
      const int32_t x = recorded(a.operand_real(1) * st.sx + st.ox);
      const int32_t y = recorded(a.operand_real(2) * st.sy + st.oy);
      if (x >= 0 && x <= 32767 && y >= 0 && y <= 32767) {
        items = {op, x, y};
        G1PACK(items.data(), 3);
      } else {
        items = {op + 1024, high_part(x), low_part(x), high_part(y), low_part(y)};
        G1PACK(items.data(), 5);
      }
      return;
    }
    case 7:
    case 11:
      if (st.mode == 0 || (group == 7 && kind != 1) || (group == 11 && kind == 1)) return;
      G1PACK(&a.op(), std::clamp(a.count(), 1, PictureCodeArea::kWords - 2));
      return;
    case 8:
      if (st.mode != 0 && kind != 10) G1PACK(&op, 1);
      return;
    case 12:
      if (st.mode != 0 && kind <= 3) G1PACK(&op, 1);
      return;
    case 10:
      if (value > 0) {
        if (st.mode == 0) return;  // no area: no header either
        recording_transformation();
        st.open_segment = value;
        st.replay_at_end = -st.mode;
        st.staged_count = -1;
        st.new_word = true;
        if (st.position + 4 > st.last_word) {
          a.answer() = 1;
          return;
        }
        const int32_t header[4] = {currentDevice().device_window, 0, 0, 0};
        for (int k = 0; k < 4; ++k) set_word(st.buffer, st.position + 1 + k, header[k]);
        st.position += 4;
        return;
      }
      if (st.mode == 0) {
        st.words_used = 0;
        return;
      }
      write_staged(false);
      st.words_used = st.position - st.area + 1;
      if (st.replay_at_end == -2) {
        st.addressed_buffer = st.buffer;
        st.addressed_area = st.area;
        if (st.record_and_send == 0) G1RDRW(st.open_segment, 1);
      }
      st.open_segment = 0;
      st.replay_at_end = 0;
      st.area = 0;
      st.mode = 0;
      return;
    case 9: {
      if (st.addressed_buffer == 0) return;
      const int32_t ident = word(st.addressed_buffer, st.addressed_area + 1);
      if ((ident & kExists) == 0) return;
      set_word(st.addressed_buffer, st.addressed_area + 1, ident & ~kExists & ~kPickable);
      if (st.record_and_send == 0) G1RDRW(value, 0);
      return;
    }
    case 14:
      if ((a.operand(1) & 1) != 0 && st.record_and_send == 0) G1RDRW(value, (a.operand(1) >> 8) & 1);
      return;
    default:
      return;
  }
}

void recorder_request() {
  DeviceControlBlock& req = DEVREQ();
  StoreState& st = storeState();
  switch (req.op() & 255) {
    case kReqArea:
      st.buffer = req.p(5);
      st.area = req.p(6);
      st.last_word = req.p(6) + req.p(2) - 1;
      st.position = req.p(6) + req.p(3) - 1;
      st.mode = req.p(4) & 7;
      break;
    case kReqAddress:
      st.addressed_buffer = req.p(3);
      st.addressed_area = req.p(4);
      break;
    case kReqEnd:
      req.p(1) = st.words_used;
      break;
    default:
      break;
  }
}

}  // namespace store

}  // namespace gkernel
