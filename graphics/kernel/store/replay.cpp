// Replay and redraw of recorded segments, the walk over the recorded
// segments of a device slot and the hit search.

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/store/directory.h"
#include "graphics/kernel/store/store.h"
#include "graphics/kernel/store/store_internal.h"
#include "platform/words/word_registry.h"

namespace gkernel {

using namespace detail;
namespace pw = platform::words;

namespace store {

namespace {

// Reads the 16-bit items of a recorded area, 50 words at a time.
class Reader {
 public:
  // `position_` is the last word already taken, hence `first` - 1; `end` is the last word to read,
  // itself included.
  Reader(int32_t buffer, int32_t first, int32_t end) : buffer_(buffer), position_(first - 1), end_(end) {}
  // Each word gives its lower half first, then its upper half: 0x00050003 yields 3, then 5. The
  // end is tested only before a new word, so the upper half of the last word is returned even when
  // the recorder left it empty; callers then see an item 0.
  bool next(int32_t& item) {
    if (!lower_) {
      item = static_cast<int32_t>(static_cast<uint32_t>(words_[static_cast<std::size_t>(index_)]) >> 16);
      ++index_;
      lower_ = true;
      return true;
    }
    if (position_ >= end_) return false;
    if (index_ >= count_) {
      count_ = std::min(end_ - position_, 50);
      if (!pw::copy_words(buffer_, position_ + 1, words_, count_, false)) {
        G1ERR(194, position_ + 1);
        return false;
      }
      index_ = 0;
    }
    ++position_;
    item = words_[static_cast<std::size_t>(index_)] & 0xFFFF;
    lower_ = false;
    return true;
  }

 private:
  int32_t buffer_, position_, end_;
  std::array<int32_t, 50> words_{};
  int32_t count_ = 0, index_ = 0;
  bool lower_ = true;
};

// The last word of recorded code of an area: the recorder's position for
// the area being recorded, else from the area's length, which must lie
// inside the buffer.
int32_t end_word(int32_t buffer, int32_t q) {
  const StoreState& st = storeState();
  // The area being recorded gets its end from the recorder, whose position also counts words still
  // staged; G1RDRW copies those into the buffer before it replays.
  if (st.open_segment != 0 && st.buffer == buffer && st.area == q) return st.position;
  const int32_t len = word(buffer, q);
  // An area at word 101 with length 40 ends at word 140. The sum is formed in 64 bits so that a
  // damaged length can't wrap round and pass the test.
  const int64_t end = static_cast<int64_t>(q) + len - 1;
  if (len < 2 || end > static_cast<int64_t>(pw::lookup(buffer).size())) G1ERR(194, len);
  return static_cast<int32_t>(end);
}

void send_control(int32_t op) {
  PictureCodeArea& a = PICBLK();
  a.answer() = 0;
  a.count() = 0;
  a.op() = op;
  G1DISP(kControlBlock);
}

// Extent and centre alternate axis by axis: operands 1 and 2 for x, 3 and 4 for y, 5 and 6 for z.
// Count 7 includes the operation word.
void send_box(int32_t op, const std::array<float, 3>& extent, const std::array<float, 3>& centre) {
  PictureCodeArea& a = PICBLK();
  a.answer() = 0;
  a.count() = 7;
  a.op() = op;
  for (int k = 0; k < 3; ++k) {
    a.operand(2 * k + 1) = real_word(extent[static_cast<std::size_t>(k)]);
    a.operand(2 * k + 2) = real_word(centre[static_cast<std::size_t>(k)]);
  }
  G1DISP(kControlBlock);
}

// The reader returns items as 0 to 65535; a negative quotient needs its sign back, so 65535
// becomes -1.
inline int32_t signed16(int32_t item) { return static_cast<int16_t>(static_cast<uint16_t>(item)); }

// A point of a group 5 block: 2 items, or 4 in the long form.
bool read_point(Reader& r, int32_t& op, int32_t& x, int32_t& y) {
  // A plain group 5 word of kind 9 or less is at most 149, so a value above 1024 marks the long
  // form. The 1024 is taken off in the caller's `op` too, which leaves the plain operation word
  // there.
  if (op > 1024) {
    op -= 1024;
    int32_t i[4];
    for (int32_t& v : i)
      if (!r.next(v)) return false;
    // Only the quotient is signed; the remainder is 0 to 16383. A recorded -1 is held as 65535 and
    // 16383, and comes back as -16384 + 16383.
    x = signed16(i[0]) * 16384 + i[1];
    y = signed16(i[2]) * 16384 + i[3];
    return true;
  }
  return r.next(x) && r.next(y);
}

struct Segment {
  int32_t buffer, area, ident, priority;
};

// The recorded segments of a slot whose identification words have all the
// bits of `mode` x 2^30, in drawing order (mode 1) or pick order (mode 3:
// the highest priority first).
std::vector<Segment> G1WALK(int32_t slot, int32_t mode) {
  std::vector<Segment> found;
  // Shifted unsigned because mode 3 reaches bit 31. Mode 1 asks for bit 30 alone, mode 3 for bits
  // 30 and 31 together.
  const auto need = static_cast<int32_t>(static_cast<uint32_t>(mode) << 30);
  // Slot 2 covers keys 268435456 to 536870911. The bounds are 64-bit because the upper one for
  // slot 8 is 2^31.
  const int64_t low = static_cast<int64_t>(slot - 1) << 28;
  const int64_t high = static_cast<int64_t>(slot) << 28;
  // Ends the walk when damaged links lead round in a circle.
  int32_t guard = 0;
  for (int32_t h = segmentState().buffer_head; h != 0 && guard < 100000; ++guard) {
    check_marker(h);
    Directory d(h);
    for (const auto& [key, p] : d.entries()) {
      if (key < low || key >= high) continue;
      const int32_t ident = word(h, p + 1);
      if ((ident & need) != need) continue;
      found.push_back({h, p, ident, word(h, p + 3)});
    }
    const int32_t extension = word(h, 7);
    h = extension != 0 ? extension : word(h, 1);
  }
  // The sort is stable, so segments of equal priority stay in the order found: buffer by buffer,
  // and by key within each.
  std::stable_sort(found.begin(), found.end(), [mode](const Segment& a, const Segment& b) {
    return mode == 3 ? a.priority > b.priority : a.priority < b.priority;
  });
  return found;
}

// Whether the segment from a to b meets the box.
bool meets(double ax, double ay, double bx, double by, double l, double r, double lo, double hi) {
  // Clips the line's parameter, 0 at a and 1 at b, against the four edges; what is left between t0
  // and t1 lies in the box. From (0,0) to (10,0) with a box of x 4 to 6 and y -1 to 1, t runs from
  // 0.4 to 0.6, so they meet. Touching an edge counts.
  double t0 = 0.0, t1 = 1.0;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - l, r - ax, ay - lo, hi - ay};
  for (int k = 0; k < 4; ++k) {
    // The line runs parallel to this edge, so only its side matters. A line of zero length takes
    // this branch four times and becomes a point-in-box test.
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// The hit step: reads a segment's recorded code and tests its draws,
// markers and texts against the aperture; on a hit fills the names.
bool hit_step(const Segment& s, int32_t l, int32_t r, int32_t lo, int32_t hi, std::array<int32_t, 10>& names) {
  Reader rd(s.buffer, s.area + 6, end_word(s.buffer, s.area));
  // The names open at the current item, outermost first: a group 3 item pushes its name, and name
  // 0 takes the last one off.
  std::vector<int32_t> groups;
  int32_t cx = 0, cy = 0;
  auto inside = [&](int32_t x, int32_t y) { return x >= l && x <= r && y >= lo && y <= hi; };
  auto hit = [&] {
    names = {};
    names[0] = s.ident & 268435455;
    // The segment identifier takes the first place, so nine names fit; deeper ones are dropped and
    // unused places stay 0.
    for (std::size_t k = 0; k < groups.size() && k + 1 < names.size(); ++k) names[k + 1] = groups[k];
    return true;
  };
  int32_t op = 0;
  while (rd.next(op)) {
    const int32_t group = op & 15, kind = (op >> 4) & 15;
    int32_t skip = 0;
    switch (group) {
      case 3: {
        const int32_t name = op >> 4;
        if (name > 0)
          groups.push_back(name);
        else if (!groups.empty())
          groups.pop_back();
        break;
      }
      case 4:
        skip = kind == 6 ? 1 : 2;
        break;
      case 5: {
        int32_t x = 0, y = 0;
        if (!read_point(rd, op, x, y)) return false;
        const int32_t k = (op >> 4) & 15;
        // Tested before cx and cy move, since the line starts at the previous point. Kind 9 leaves
        // that point where it was.
        if ((k == 3 || k == 5) && meets(cx, cy, x, y, l, r, lo, hi)) return hit();
        if (k != 9) {
          cx = x;
          cy = y;
        }
        break;
      }
      case 7:
        if (inside(cx, cy)) return hit();
        // Two characters share an item, so 5 characters take 3 items. Only the text's starting
        // point is tested.
        skip = ((op >> 8) + 1) / 2;
        break;
      case 8:
        if (kind == 0 && inside(cx, cy)) return hit();
        break;
      case 11:
        skip = op >> 8;
        break;
      default:
        break;
    }
    // Exactly the operand items must be passed over, or the next operand would be taken for an
    // operation word.
    for (int32_t k = 0; k < skip; ++k)
      if (int32_t v = 0; !rd.next(v)) return false;
  }
  return false;
}

}  // namespace

// The first hit ends the search, and because G1WALK with mode 3 puts the highest priority first,
// that segment wins. `names` stays all zero when nothing is hit.
void hit_search(int32_t window, float x, float y, float width, float height, std::array<int32_t, 10>& names) {
  names = {};
  const auto px = static_cast<int32_t>(x * 8192.0f), py = static_cast<int32_t>(y * 8192.0f);
  // Half the aperture in 1/8192 units: width 0.1 gives 409, so x = 0.5 is tested from 3687 to
  // 4505.
  const auto dx = static_cast<int32_t>(width * 4096.0f), dy = static_cast<int32_t>(height * 4096.0f);
  const int32_t current = currentDevice().device_window;
  const int32_t w = window >= 1 ? window : current;
  if (w != current) send_control(256 * w + 50);
  const std::vector<Segment> segments = G1WALK(current_slot(), 3);
  for (const Segment& s : segments) {
    if (const int32_t window_of = word(s.buffer, s.area + 2); window_of != w) continue;
    if (hit_step(s, px - dx, px + dx, py - dy, py + dy, names)) break;
  }
  // Undoes the window change above; the loop is left with `break`, not `return`, so that this is
  // reached after a hit as well.
  if (w != current) send_control(256 * current + 50);
}

}  // namespace store

// The result is 1 on every path; an unreadable or unknown item stops the replay and is reported
// through error 233.
int32_t G1RPLY(int32_t buffer, int32_t q) {
  using namespace store;
  const int32_t end = end_word(buffer, q);
  const ViewState& v = viewState();
  if (kernelState().picture == 0 && v.viewport_dim != 0) send_box(1684, v.vp_extent, v.vp_centre);
  if (v.window_dim != 0) send_box(1716, v.extent, v.centre);
  send_control(29);
  const int32_t origin_x = word(buffer, q + 4), origin_y = word(buffer, q + 5);
  // Inverts the recorder's scaling for the present view. With extent 100, centre 50, viewport
  // extent 0.5 and viewport centre 0.5, item 4096 becomes 100 - 50 = 50, the centre again.
  const float ax = v.extent[0] / v.vp_extent[0] * (1.0f / 8192.0f);
  const float bx = v.centre[0] - v.vp_centre[0] * 8192.0f * ax;
  const float ay = v.extent[1] / v.vp_extent[1] * (1.0f / 8192.0f);
  const float by = v.centre[1] - v.vp_centre[1] * 8192.0f * ay;
  bool raster_known = false;
  int32_t raster_x = 0, raster_y = 0;

  Reader rd(buffer, q + 6, end);
  PictureCodeArea& a = PICBLK();
  int32_t op = 0;
  auto operands = [&](int32_t n, int32_t missing_last) {
    for (int32_t k = 1; k <= n; ++k) {
      int32_t item = 0;
      if (!rd.next(item)) {
        G1ERR(233, k == n ? missing_last : 1);
        return false;
      }
      a.operand(k) = item;
    }
    return true;
  };
  while (rd.next(op)) {
    a.answer() = 0;
    const int32_t group = op & 15, kind = (op >> 4) & 15;
    const int32_t n = op >> 8;
    // Group 0 is the empty half of a last word, and the names of group 3 serve only the hit
    // search, so neither is sent on.
    if (group == 0 || group == 3) continue;
    a.op() = op;
    if (group == 4 && (kind == 4 || kind == 6 || kind == 7)) {
      const int32_t count = kind == 6 ? 1 : 2;
      if (!operands(count, 1)) return 1;
      for (int32_t k = 1; k <= count; ++k) a.operand(k) = real_word(static_cast<float>(a.operand(k)) / 8192.0f);
      a.count() = count + 1;
    } else if (group == 5 && kind <= 9) {
      int32_t x = 0, y = 0;
      if (!read_point(rd, op, x, y)) {
        G1ERR(233, 1);
        return 1;
      }
      // Stored again because read_point may have turned the long form into the plain one after
      // `op` was first stored.
      a.op() = op;
      a.count() = 4;
      a.operand(1) = real_word(static_cast<float>(x + origin_x) * ax + bx);
      a.operand(2) = real_word(static_cast<float>(y + origin_y) * ay + by);
      a.operand(3) = real_word(0.0f);
    } else if (group == 7 && kind == 1) {
      a.count() = (n + 3) / 2;
      // The size is tested before `operands` runs, so a damaged count can't write past the picture
      // code area.
      if (a.count() > PictureCodeArea::kWords - 2 || !operands(a.count() - 1, -1)) {
        if (a.count() > PictureCodeArea::kWords - 2) G1ERR(233, 1);
        return 1;
      }
    } else if (group == 8 || (group == 12 && kind <= 3)) {
      a.count() = 1;
    } else if (group == 11 && kind != 1) {
      a.count() = n + 1;
      if (n > PictureCodeArea::kWords - 3) {
        G1ERR(233, 1);
        return 1;
      }
      if (!operands(n, -1)) return 1;
      if (kind >= 4 && kind <= 8) {
        // The raster step is asked for at most once per replay, and only when such a block turns
        // up.
        if (!raster_known) {
          raster_known = true;
          DeviceControlBlock& req = DEVREQ();
          req.p(1) = 0;
          req.p(2) = 1;
          req.p(3) = 7;
          req.p(4) = 81;
          // The answer to the data request comes back in the same area that holds the block just
          // read, so the block is kept and restored around it.
          std::array<int32_t, 128> keep = a.words;
          a.set_real(7, 1.0f);
          G1DCTL(4, kReqData);
          const float r5 = a.real(5);
          // Real 7 was preset to 1; if it still is about 1, the step of real 5 serves for y as
          // well.
          const float r7 = a.real(7) > 0.99f ? r5 : a.real(7);
          // Converts the origin to whole raster steps: origin 4096 is 0.5, and a step of 0.0078125
          // gives 64. A step of zero or less leaves the shift at 0.
          if (r5 > 0.0f) raster_x = static_cast<int32_t>((static_cast<float>(origin_x) / 8192.0f) / r5);
          if (r7 > 0.0f) raster_y = static_cast<int32_t>((static_cast<float>(origin_y) / 8192.0f) / r7);
          a.words = keep;
        }
        if (n >= 2) {
          a.operand(1) += raster_x;
          a.operand(2) += raster_y;
        }
      }
    } else {
      // The number of operands of an unknown item can't be told, so the replay can't find the next
      // operation word and stops.
      G1ERR(233, 0);
      return 1;
    }
    G1DISP(kControlBlock);
  }
  return 1;
}

void G1RDRW(int32_t id, int32_t mode) {
  using namespace store;
  StoreState& st = storeState();
  // A segment still being recorded may have words only in the staging array. They are copied out
  // for the replay, but the count is kept so that recording goes on filling the same array.
  if (id == st.open_segment && st.staged_count > 0 &&
      !pw::copy_words(st.buffer, st.staged_first, st.staged, st.staged_count, true))
    G1ERR(194, st.staged_first);
  const int32_t picture = kernelState().picture;
  const bool other_picture = picture != 0 && picture != id;
  if (other_picture) send_control(301);
  const int32_t buffer = st.addressed_buffer, q = st.addressed_area;
  const int32_t w = word(buffer, q + 2);
  const int32_t current = currentDevice().device_window;
  if (w != current) send_control(256 * w + 50);
  if (mode == 1) {
    G1RPLY(buffer, q);
  } else if (currentDevice().features & 32) {
    send_control(317);
    G1RPLY(buffer, q);
    send_control(61);
  } else {
    // A full redraw of the device window: cleared, and the segments left
    // in it are not replayed.
    send_control(256 * w + 13);
    if (st.open_segment != 0) send_control(301);
    if (st.open_segment != 0) send_control(45);
  }
  if (w != current) send_control(256 * current + 50);
  if (other_picture) send_control(45);
  DeviceControlBlock& req = DEVREQ();
  // Filled in only now, because a replay may itself use the request block for its raster query.
  req.op() = kReqFlush;
  G1DISP(kControlRequest);
}

}  // namespace gkernel
