// Begin and end of picture, retention, caller buffers, named groups, pick
// sensitivity and updates.

#include <vector>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/internal.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/transform/transform.h"
#include "platform/words/word_registry.h"

namespace gkernel {

using namespace detail;
namespace pw = platform::words;

namespace {

// 2^28 - 1. An identifier sits above the four group bits of an operation word, and in a buffer it
// shares its word with the slot number in bits 28 and 29, so it cannot grow.
constexpr int32_t kMaxSegment = 268435455;
constexpr int32_t kBufferEndMark = 12345;

// Holds the one store in use, made on first call as the buffer store and owned here until
// set_segment_store swaps it.
std::unique_ptr<SegmentStore>& storePtr() {
  static std::unique_ptr<SegmentStore> s = make_buffer_store();
  return s;
}

// Sends the six-real window or viewport block (group 4, kind 11 or 9).
void send_box(int32_t kind, const std::array<float, 3>& extent, const std::array<float, 3>& centre) {
  // Extent and centre alternate by axis: x extent, x centre, y extent, y centre, z extent, z
  // centre.
  std::array<int32_t, 6> w{};
  for (int a = 0; a < 3; ++a) {
    w[static_cast<std::size_t>(2 * a)] = real_word(extent[static_cast<std::size_t>(a)]);
    w[static_cast<std::size_t>(2 * a + 1)] = real_word(centre[static_cast<std::size_t>(a)]);
  }
  G1EMTV(4, kind, w.data(), 6);
}

void send_area(const std::array<int32_t, 6>& p) {
  DeviceControlBlock& req = DEVREQ();
  for (int k = 0; k < 6; ++k) req.p(k + 1) = p[static_cast<std::size_t>(k)];
  G1DCTL(6, kReqArea);
}

// Asks the status and raises a non-zero one with `value`.
void check_status(int32_t value) {
  if (const int32_t st = device_status(); st != 0) G1ERR(st, value);
}

// Whether the buffer's words can be read: a registered span of at least
// the header and end words.
bool buffer_ok(int32_t h) { return pw::lookup(h).size() >= 9; }

// Reads word k of buffer h; a bad handle or index is a system error.
int32_t buffer_word(int32_t h, int32_t k) {
  // Stays 0 if the read fails, which the list walks take as the end of the list.
  int32_t v = 0;
  if (!pw::read_word(h, k, v)) G1ERR(194, k);
  return v;
}

void set_buffer_word(int32_t h, int32_t k, int32_t v) {
  if (!pw::write_word(h, k, v)) G1ERR(194, k);
}

}  // namespace

// Points the driver at the area first, then sends the delete block (group 9) for it. The mask
// strips the slot bits: 44 | (1 << 28) is sent as 44.
void SegmentStore::release_area(int32_t buffer, int32_t word, int32_t ident) {
  DeviceControlBlock& req = DEVREQ();
  req.p(1) = word;
  req.p(2) = 0;
  req.p(3) = buffer;
  req.p(4) = word;
  G1DCTL(4, kReqAddress);
  G1EMT0(9, ident & kMaxSegment);
}

// Hands the old store back to the caller. A null store is allowed; the callers in this code test
// for it before use.
std::unique_ptr<SegmentStore> set_segment_store(std::unique_ptr<SegmentStore> store) {
  std::unique_ptr<SegmentStore> previous = std::move(storePtr());
  storePtr() = std::move(store);
  return previous;
}

SegmentStore* segment_store() { return storePtr().get(); }

// Gives each picture the same starting attributes and line state, so that nothing carries over
// from the picture before.
void detail::picture_start_values() {
  AttributeState& at = attributeState();
  at.line_width = 10;
  at.char_line_width = 10;
  at.colour = 1;
  at.settings_flag = 1;
  at.just_flag = 1;
  at.font_flag = 1;
  LineState& ls = lineState();
  ls.needs_move = true;
  ls.user = {0, 0, 0};
  ls.line_code_sent = 1;
  ls.draw_mode = 0;
  const ViewState& v = viewState();
  // M times the origin: the fourth column.
  ls.previous = {v.m[12], v.m[13], v.m[14], v.m[15]};
}

// The boxes go out first, then the area request, then the begin block with the identifier. The
// area must be settled before send_area, because its six values are the request's parameters.
void BGNPIC(int32_t id) {
  if (!G1ENTR(routine::BGNPIC)) return;
  set_argument(1);
  G1RANG(id, 1, kMaxSegment);
  KernelState& ks = kernelState();
  SegmentState& ss = segmentState();
  ks.picture = id;
  const ViewState& v = viewState();
  // A dimension of 0 means that no viewport or window was set, and no block is sent for it.
  if (v.viewport_dim != 0) send_box(9, v.vp_extent, v.vp_centre);
  if (v.window_dim != 0) send_box(11, v.extent, v.centre);

  std::array<int32_t, 6> area{};
  const int32_t cls = current_device_class();
  // Class 1 always records, class 3 and up just with RETAIN on. Class 2 keeps its segments itself:
  // it gets mode 2 in p4 and no area in the store.
  const bool record = cls == 1 || (cls >= 3 && ss.retain == 1);
  if (cls == 2 && ss.retain == 1) area[3] = 2;
  // 0 marks a picture without a store area; end_picture and LPSPIC decide by it.
  ss.area = 0;
  if (record) {
    SegmentStore* store = segment_store();
    if (ss.buffer_kind == 0 || store == nullptr) {
      G1ERR(53, id);
      return;
    }
    ss.area = store->begin_segment(id, current_slot(), area);
  }
  ss.area_params = area;
  send_area(area);
  G1EMT0(10, id);
  // Asked after the begin block, when the device has had both the request and the identifier to
  // judge.
  if (cls == 2 && ss.retain == 1) check_status(id);

  picture_start_values();
  ks.no_picture_flag = 0;
  if ((current_capability() & 1) == 0) {
    const int32_t code = currentDevice().intensity[1];
    if (code != 0) G1EMTN(8, 3, code);
  }
}

void detail::end_picture() {
  SegmentState& ss = segmentState();
  KernelState& ks = kernelState();
  // Open groups are closed here so that begin and end blocks balance. With three open, one error
  // is reported with value 3 and three end blocks follow.
  if (ss.name_depth > 0) {
    const int32_t depth = ss.name_depth;
    G1ERR(161, depth);
    for (int32_t k = 0; k < depth; ++k) G1EMT0(3, 0);
    ss.name_depth = 0;
  }
  G1EMT0(10, 0);
  if (ss.area != 0) {
    DEVREQ().p(1) = 0;
    G1DCTL(1, kReqEnd);
    // The driver leaves the number of words used in p1. It must be read before send_area below
    // writes over the parameters.
    const int32_t words = DEVREQ().p(1);
    if (SegmentStore* store = segment_store()) store->end_segment(ss.area, words);
  }
  ks.picture = 0;
  ss.area = 0;
  ss.area_params = {};
  ks.no_picture_flag = -1;
  send_area({});
}

void ENDPIC() {
  if (!G1ENTR(routine::ENDPIC)) return;
  end_picture();
}

void RETAIN(int32_t on) {
  if (!G1ENTR(routine::RETAIN)) return;
  set_argument(1);
  // Takes effect at the next BGNPIC; a picture already open ends according to its area, not this
  // switch.
  segmentState().retain = G1RANG(on, 0, 1);
}

void NITBUF(std::span<int32_t> buffer, int32_t length) {
  if (!G1ENTR(routine::NITBUF)) return;
  SegmentState& ss = segmentState();
  const int32_t known = pw::find_span(buffer.data());
  // The list runs through word 1 of each buffer. An array with no handle cannot be in it, so the
  // walk is skipped when known is 0.
  for (int32_t h = ss.buffer_head; known != 0 && h != 0; h = buffer_word(h, 1)) {
    if (h == known) {
      set_argument(1);
      G1ERR(22, 0);
      return;
    }
  }
  set_argument(2);
  // The span's size is capped before the cast, so a huge array cannot turn into a negative limit.
  G1RANG(length, 500, static_cast<int32_t>(std::min<std::size_t>(buffer.size(), INT32_MAX)));
  const int32_t h = pw::register_span(buffer.first(static_cast<std::size_t>(length)));
  // Words 1 to 8 are the header: link, first free word and length come first, and areas start at
  // word 9. The header is complete before the store gets the handle, and the new buffer becomes
  // both list head and current buffer.
  set_buffer_word(h, 1, ss.buffer_head);
  set_buffer_word(h, 2, 9);
  set_buffer_word(h, 3, length);
  set_buffer_word(h, length, kBufferEndMark);
  if (SegmentStore* store = segment_store()) store->init_buffer(h, length);
  ss.buffer_head = h;
  ss.current_buffer = h;
  ss.buffer_kind = 1;
}

// Visits each used area from word 9 to the first free word and returns false as soon as the chain
// does not add up. Lengths 4 and 3 with first free word 16 go 9, 13, 16 and end well. Areas met
// before the damage have been visited by then.
bool walk_areas(int32_t buffer, void (*visit)(int32_t, int32_t, void*), void* ctx) {
  if (!buffer_ok(buffer)) return false;
  const int32_t length = static_cast<int32_t>(pw::lookup(buffer).size());
  int32_t first_free = 0;
  pw::read_word(buffer, 2, first_free);
  if (first_free < 9 || first_free > length) return false;
  for (int32_t k = 9; k < first_free;) {
    int32_t len = 0, ident = 0;
    // A length below 2 could not hold its own two words, and 0 would keep the loop in place.
    if (!pw::read_word(buffer, k, len) || !pw::read_word(buffer, k + 1, ident) || len < 2) return false;
    if (ident != 0) visit(k, ident, ctx);
    // Compared with the words left instead of adding to k, so a wild length cannot overflow.
    if (len > first_free - k) return false;
    k += len;
  }
  return true;
}

void RLSBUF(std::span<int32_t> buffer) {
  if (!G1ENTR(routine::RLSBUF)) return;
  SegmentState& ss = segmentState();
  const int32_t h = pw::find_span(buffer.data());
  // Find it in the list and unlink it.
  int32_t prev = 0;
  int32_t at = ss.buffer_head;
  // Keeps the predecessor, whose link has to be changed when the buffer is not the head.
  while (at != 0 && at != h) {
    prev = at;
    at = buffer_word(at, 1);
  }
  if (h == 0 || at == 0) {
    G1ERR(22, 0);
    return;
  }
  const int32_t next = buffer_word(h, 1);
  if (prev == 0)
    ss.buffer_head = next;
  else
    set_buffer_word(prev, 1, next);

  // Tell each device whose areas the buffer holds that they are deleted.
  // An area whose slot is free again is passed over.
  struct Ctx {
    // The visitor is a plain function pointer and cannot capture, so the handle travels through
    // this struct.
    int32_t buffer;
  } ctx{h};
  const bool whole = walk_areas(
      h,
      [](int32_t word, int32_t ident, void* c) {
        const int32_t buf = static_cast<Ctx*>(c)->buffer;
        // Bits 28 and 29 give 0 to 3, hence slots 1 to 4.
        const int32_t slot = ((ident >> 28) & 3) + 1;
        const int32_t index = deviceState().slot_index[static_cast<std::size_t>(slot - 1)];
        if (index == 0) return;
        // The owning device is selected just for the release, then the earlier one again; a
        // negative code means that none was selected.
        const int32_t previous = deviceState().current_code;
        G1SELC(DEVTAB[static_cast<std::size_t>(index - 1)]);
        if (SegmentStore* store = segment_store())
          store->release_area(buf, word, ident);
        if (previous >= 0) G1SELC(previous);
      },
      &ctx);
  if (!whole) G1ERR(194, h);
  // No older buffer takes over: until the next NITBUF a picture that must be recorded is refused
  // with error 5.
  if (ss.current_buffer == h) {
    ss.current_buffer = 0;
    ss.buffer_kind = 0;
  }
  // The store is told while the handle can still be looked up.
  if (SegmentStore* store = segment_store()) store->forget_buffer(h);
  pw::release(h);
}

void BGNNAM(int32_t name) {
  if (!G1ENTR(routine::BGNNAM)) return;
  set_argument(1);
  // Names start at 1 because a block with 0 ends a group.
  G1RANG(name, 1, 4095);
  SegmentState& ss = segmentState();
  if (ss.name_depth >= 10) {
    G1ERR(212, ss.name_depth);
    return;
  }
  ++ss.name_depth;
  G1EMT0(3, name);
}

void ENDNAM() {
  if (!G1ENTR(routine::ENDNAM)) return;
  SegmentState& ss = segmentState();
  if (ss.name_depth == 0) {
    G1ERR(161, 0);
    return;
  }
  --ss.name_depth;
  G1EMT0(3, 0);
}

void LPSPIC(int32_t id, int32_t on) {
  if (!G1ENTR(routine::LPSPIC)) return;
  set_argument(1);
  G1RANG(id, 1, kMaxSegment);
  set_argument(2);
  G1RANG(on, 0, 1);
  const bool keeps_own = current_device_class() == 2;
  if (!keeps_own) {
    SegmentState& ss = segmentState();
    SegmentStore* store = segment_store();
    int32_t area = 0;
    // The open picture's area is taken from the state; other identifiers are looked up in the
    // store, where 0 means unknown.
    if (id == kernelState().picture && ss.area != 0)
      area = ss.area;
    else if (store != nullptr)
      area = store->find_segment(id);
    if (area == 0 || store == nullptr) {
      G1ERR(92, id);
      return;
    }
    std::array<int32_t, 4> address{};
    store->set_pickable(area, on == 1, address);
    DeviceControlBlock& req = DEVREQ();
    // The store fills in the address, and the driver must have it before the block that changes
    // the segment.
    for (int k = 0; k < 4; ++k) req.p(k + 1) = address[static_cast<std::size_t>(k)];
    G1DCTL(4, kReqAddress);
  }
  PictureCodeArea& a = PICBLK();
  a.count() = 2;
  // Unsigned, because 16 times a large identifier passes the signed range; the largest one gives
  // 2^32 - 2, stored as -2.
  a.op() = static_cast<int32_t>(16u * static_cast<uint32_t>(id) + 14u);
  // 2 for off, 514 for on. The count of 2 covers the operation word and this operand.
  a.operand(1) = 2 + 512 * on;
  G1SEND();
  if (keeps_own) check_status(id);
}

void UPDAT(int32_t mode) {
  if (!G1ENTR(routine::UPDAT)) return;
  set_argument(1);
  G1RANG(mode, 0, 1);
  G1DCTL(0, kReqFlush);
}

}  // namespace gkernel
