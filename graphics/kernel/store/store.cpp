// The segment store in the caller's buffers: set-up, begin, end and
// deletion of recorded segments, compaction, the look-up over all buffers,
// the delivery switches and the release of a device's areas.

#include <algorithm>
#include <memory>

#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/store/directory.h"
#include "graphics/kernel/store/store.h"
#include "graphics/kernel/store/store_internal.h"
#include "base/util/util.h"
#include "platform/words/word_registry.h"

namespace gkernel {

using namespace detail;
namespace pw = platform::words;

namespace store {

namespace {

// 2^28 - 1 is both the highest identifier and the mask of the low 28 bits of an identification
// word; a larger identifier would run into the slot bits above it.
constexpr int32_t kMaxSegment = 268435455;

// Saved delivery switches while an area is addressed to its device.
struct Switches {
  int32_t send, record_only, record_and_send, slot;
};
// There is one saved set, not a stack: address_area overwrites it on each call with mode >= 0 and
// puts it back with mode < 0, so such pairs must not be nested.
Switches saved_switches{-1, 0, 0, 0};

Switches switches() {
  const StoreState& st = storeState();
  return {st.send, st.record_only, st.record_and_send, st.switch_slot};
}

void restore(const Switches& s) {
  StoreState& st = storeState();
  st.send = s.send;
  st.record_only = s.record_only;
  st.record_and_send = s.record_and_send;
  st.switch_slot = s.slot;
}

// The switches for a recorded segment of the current device in `slot`: a
// device of class 4 gets its picture code only by replay.
void set_switches_for_device(int32_t slot) {
  // Devices of other classes keep the switches as they are, so the previous slot and delivery mode
  // stay in force for them.
  if (current_device_class() != 4) return;
  StoreState& st = storeState();
  st.record_only = -1;
  st.send = 0;
  st.switch_slot = slot;
}

void reset_switches() { restore({-1, 0, 0, 0}); }

// The directory key equals the identification word without its two top bits, so compact and
// release_slot can derive it from an area. Segment 5 of slot 2 gives 268435456 + 5 = 268435461.
int32_t key_of(int32_t slot, int32_t id) { return (slot - 1) * (1 << 28) + id; }

// The slot's entry is a 1-based index into DEVTAB; 0 marks a free slot and gives -1, which
// address_area tests for.
int32_t slot_code(int32_t slot) {
  const int32_t index = deviceState().slot_index[static_cast<std::size_t>(slot - 1)];
  return index == 0 ? -1 : DEVTAB[static_cast<std::size_t>(index - 1)];
}

}  // namespace

int32_t word(int32_t buffer, int64_t k) {
  int32_t v = 0;
  if (!pw::read_word(buffer, k, v)) G1ERR(194, static_cast<int32_t>(k));
  return v;
}

void set_word(int32_t buffer, int64_t k, int32_t v) {
  if (!pw::write_word(buffer, k, v)) G1ERR(194, static_cast<int32_t>(k));
}

int64_t word_index(int64_t address, int64_t base) {
  // A misaligned base is only reported and the calculation goes on: address 4106 with base 4098
  // still gives 8/4 + 1 = 3. The base is clamped because the report line takes a 32-bit value.
  if (base % 4 != 0) G1PRLN("IG2RIX : Address error",
                            static_cast<int32_t>(std::clamp<int64_t>(base, INT32_MIN, INT32_MAX)));
  return (address - base) / 4 + 1;
}

int64_t base_address() { return base::LOCADR(storeState().base_words); }

int64_t buffer_address(int32_t buffer) {
  for (const auto& [h, a] : storeState().buffer_addresses)
    if (h == buffer) return a;
  return 0;
}

int64_t first_control_word(int32_t buffer) {
  const std::span<int32_t> w = pw::lookup(buffer);
  const int64_t len = w.size() >= 3 ? w[2] : 0;
  const int64_t address = buffer_address(buffer);
  // All this is tested before word LEN-1 is read, since a damaged length would lead the read
  // outside the span.
  if (len < 76 || static_cast<std::size_t>(len) > w.size() || address == 0) return 0;
  // Takes the buffer's own word index off the stored one. In a buffer of 500 words the stored
  // value is the buffer's index + 495, which gives word 496.
  const int64_t k = w[static_cast<std::size_t>(len - 2)] - IG2RIX(address) + 1;
  return k >= 1 && k + 4 <= static_cast<int64_t>(w.size()) ? k : 0;
}

void check_marker(int32_t buffer) {
  const std::span<int32_t> w = pw::lookup(buffer);
  const int64_t len = w.size() >= 3 ? w[2] : 0;
  const int64_t c1 = first_control_word(buffer);
  // The span counts from 0, so element c1 + 3 is word c1 + 4, the marker itself.
  const bool ok = c1 != 0 && c1 + 4 == len && w[static_cast<std::size_t>(c1 + 3)] == kMarker;
  if (!ok) G1ERR(194, len >= 2 && static_cast<std::size_t>(len) <= w.size() ? w[static_cast<std::size_t>(len - 2)] : 0);
}

bool address_area(int32_t buffer, int32_t p, int32_t mode, int32_t flags) {
  // Kept between calls, because compact selects the area's device in one call and goes back to the
  // earlier device in a second one.
  static int32_t remembered = -1;
  const int32_t ident = word(buffer, p + 1);
  const int32_t slot = ((ident >> 28) & 3) + 1;
  if (flags & 1) {
    remembered = deviceState().current_code;
    const int32_t code = slot_code(slot);
    // This return comes before the switches are saved or changed, so the caller must leave out the
    // closing call, as compact does.
    if (code < 0) return false;  // the slot is free: nobody to tell
    G1SELC(code);
  }
  if (mode >= 0) {
    saved_switches = switches();
    set_switches_for_device(slot);
    DeviceControlBlock& req = DEVREQ();
    req.p(1) = p;
    req.p(2) = mode;
    req.p(3) = buffer;
    req.p(4) = p;
    G1DCTL(4, kReqAddress);
  } else {
    restore(saved_switches);
  }
  if ((flags & 2) && remembered >= 0 && remembered != deviceState().current_code) G1SELC(remembered);
  return true;
}

// The result has buffer 0 when the segment is nowhere. Each buffer visited passes the marker check
// before its directory is used, so a damaged buffer is reported even when the segment lies in
// another one.
Found look_up(int32_t slot, int32_t id) {
  const SegmentState& ss = segmentState();
  const int32_t key = key_of(slot, id);
  auto try_buffer = [&](int32_t h, Found& f) {
    check_marker(h);
    Directory d(h);
    int32_t p = 0;
    if (!d.get(key, p)) return false;
    f = {h, p};
    return true;
  };
  Found f{};
  int32_t guard = 0;
  // The guard ends the walk if damaged links form a ring.
  for (int32_t h = ss.buffer_head; h != 0 && guard < 100000; h = word(h, 1), ++guard)
    if (h != ss.current_buffer && try_buffer(h, f)) return f;
  if (ss.current_buffer != 0 && try_buffer(ss.current_buffer, f)) return f;
  return {};
}

// Reads at r and writes at w, which falls behind r by the holes passed. With a live area of 2
// words at 9, a hole of 4 at 11, a live area of 5 at 15 and 100 free words at 20, the last area
// moves to 11, the free position becomes 16 and the free length 104.
void compact(int32_t h) {
  // Both address_area calls below set the switches and neither restores them; the second even
  // saves the changed ones. So this function keeps its own copy for the end.
  const Switches before = switches();
  int32_t r = 9, w = 9;
  const int32_t e = word(h, 2);
  const int32_t f = word(h, e);
  int32_t s = 0;
  while (r != e) {
    const int32_t len = word(h, r);
    // A length of 0 would keep the loop on the same word, and one beyond the free position would
    // take it out of the recorded areas.
    if (len < 2 || len > e - r) G1ERR(194, len);
    if (word(h, r + 1) == 0) break;
    r += len;
    w = r;
  }
  Directory d(h);
  std::array<int32_t, 30> stage{};
  while (r != e) {
    const int32_t len = word(h, r);
    if (len < 2 || len > e - r) G1ERR(194, len);
    const int32_t ident = word(h, r + 1);
    if (ident == 0) {
      s += len;
      r += len;
      continue;
    }
    const bool told = address_area(h, r, 1, 1);
    // Source and target may overlap. Going upwards in pieces of at most 30 words is correct
    // because w lies below r: a piece overwrites only words already read. An area of 70 words
    // moves as 30, 30 and 10.
    for (int32_t k = 0; k < len; k += 30) {
      const int32_t n = std::min(30, len - k);
      if (!pw::copy_words(h, r + k, stage, n, false) || !pw::copy_words(h, w + k, stage, n, true)) G1ERR(194, r);
    }
    // The directory must follow the move, or look_up would return the old position. The second
    // address_area call also needs the copy finished, as it reads the identification word at w.
    d.put(ident & ~kExists & ~kPickable, w);
    if (told) address_area(h, w, 2, 2);
    r += len;
    w += len;
  }
  set_word(h, 2, w);
  set_word(h, 5, 0);
  set_word(h, w, s + f);
  restore(before);
}

namespace {

// The class has no fields: its state lies in storeState(), segmentState() and the buffers
// themselves. A recording runs from begin_segment to end_segment, with the open buffer remembered
// between them.
class BufferStore final : public SegmentStore {
 public:
  // Words 2 and 3 are not written here, so the caller must have set the free position and the
  // length.
  void init_buffer(int32_t h, int32_t length) override {
    Directory d(h);
    set_word(h, 5, 0);
    d.create();
    // Word LEN-1: the word index of the first control word, by which the
    // store reaches the directory.
    const int64_t address = base::LOCADR(pw::lookup(h));
    const int64_t c1 = IG2RIX(address) + length - 5;
    // The index is calculated in 64 bits but has to fit one 32-bit buffer word.
    if (c1 < INT32_MIN || c1 > INT32_MAX) G1ERR(194, 0);
    auto& known = storeState().buffer_addresses;
    // An earlier entry for the same handle has to go first, because buffer_address returns the
    // first match.
    std::erase_if(known, [h](const auto& e) { return e.first == h; });
    known.emplace_back(h, address);
    set_word(h, length - 1, static_cast<int32_t>(c1));
    set_word(h, length, kMarker);
    for (int k = 6; k <= 8; ++k) set_word(h, k, 0);
    // Control word 3 is negative and tells how far down the directory reaches, so create() must
    // come first. For 500 words: 500 - 63 - 13 = 424, which is words 9 to 432.
    const int32_t free = length + d.control(3) - 13;
    set_word(h, 4, free);
    set_word(h, 9, free);
    storeState().store_mode = 1;
  }

  // The whole free area is handed out as the open area; end_segment later cuts it to the words
  // used. Without a current buffer the result is 0 and area stays all zero, but an old segment
  // with the same identifier has been deleted all the same.
  int32_t begin_segment(int32_t id, int32_t slot, std::array<int32_t, 6>& area) override {
    area = {};
    if (look_up(slot, id).buffer != 0) {
      G1ERR(102, id);
      delete_segment(id, slot);
    }
    const int32_t h = segmentState().current_buffer;
    if (h == 0) return 0;
    // Room: the free area, with the holes when compaction gains more.
    int32_t available = word(h, word(h, 2));
    // With 50 words free and holes of 200, compaction yields 250; with holes of 40 it is not tried
    // and the segment gets the 50.
    if (const int32_t holes = word(h, 5); holes > available) {
      compact(h);
      available += holes;
    }
    check_marker(h);
    Directory d(h);
    // The directory grows down into the free area, so the words its next insertion may need are
    // set aside before the test for room. With 110 words free and 106 reserved only 4 remain, and
    // the error is raised.
    available -= d.reserve();
    if (available < 10) G1ERR(13, id);
    // Read only now, because compact may have moved the free position.
    const int32_t p = word(h, 2);
    const int32_t l0 = word(h, p);
    set_word(h, p + 1, kExists + (slot - 1) * (1 << 28) + id);
    const int32_t taken = d.insert(key_of(slot, id), p, true);
    if (taken > 0) {
      // Words the directory really took come off the end of the area, which must not be recorded
      // into any more.
      set_word(h, p, l0 - taken);
      set_word(h, 4, word(h, 4) - taken);
    }
    area = {p, word(h, p), 2, 2, h, p};
    storeState().open_buffer = h;
    set_switches_for_device(slot);
    return p;
  }

  // Splits the open area into the segment and the new free area. With 424 words at word 9 and 9
  // used, word 9 becomes 9, word 18 gets 415 and the free position becomes 18. A count of 0 keeps
  // the two header words.
  void end_segment(int32_t p, int32_t words) override {
    StoreState& st = storeState();
    const int32_t h = st.open_buffer;
    if (p == 0 || h == 0) return;
    const int32_t l0 = word(h, p);
    const int32_t used = std::clamp(words == 0 ? 2 : words, 2, std::max(l0, 2));
    const int32_t q = p + used;
    set_word(h, q, l0 - used);
    set_word(h, p, used);
    set_word(h, 2, q);
    set_word(h, 4, std::min(word(h, 4), l0 - used));
    st.open_buffer = 0;
    reset_switches();
  }

  void delete_segment(int32_t id, int32_t slot) override {
    set_argument(1);
    G1RANG(id, 1, kMaxSegment);
    const Found f = look_up(slot, id);
    if (f.buffer == 0) {
      G1ERR(92, id);
      return;
    }
    // The device is addressed while the identification word still stands, since the slot is read
    // from it; the switches come back only after the redraw.
    address_area(f.buffer, f.area, 0, 0);
    G1EMT0(9, id);
    set_word(f.buffer, 5, word(f.buffer, 5) + word(f.buffer, f.area));
    // Identification 0 makes the area a hole. Its length stays, so that compact can step over it.
    set_word(f.buffer, f.area + 1, 0);
    address_area(f.buffer, f.area, -1, 0);
    check_marker(f.buffer);
    Directory d(f.buffer);
    // remove() acts on the entry that search() has just found, so it must follow a successful
    // search.
    if (d.search(key_of(slot, id))) d.remove();
  }

  void forget_buffer(int32_t h) override {
    auto& known = storeState().buffer_addresses;
    // LOCREL runs only if an address was on record, so a repeated call does nothing.
    if (std::erase_if(known, [h](const auto& e) { return e.first == h; }) > 0)
      base::LOCREL(pw::lookup(h));
  }

  // Clearing a device leaves its stored segments in place.
  void drop_slot(int32_t) override {}

  // Turns the slot's areas into holes in every buffer of the chain without sending the device
  // anything.
  void release_slot(int32_t slot) override {
    int32_t guard = 0;
    for (int32_t h = segmentState().buffer_head; h != 0 && guard < 100000; h = word(h, 1), ++guard) {
      check_marker(h);
      // Positions are collected first and the words changed after the walk, so the walk does not
      // run over areas being altered.
      std::vector<int32_t> areas;
      std::pair<int32_t, std::vector<int32_t>*> ctx(slot, &areas);
      walk_areas(
          h,
          [](int32_t p, int32_t ident, void* c) {
            auto* v = static_cast<std::pair<int32_t, std::vector<int32_t>*>*>(c);
            if (((ident >> 28) & 3) + 1 == v->first) v->second->push_back(p);
          },
          &ctx);
      Directory d(h);
      for (int32_t p : areas) {
        const int32_t ident = word(h, p + 1);
        set_word(h, 5, word(h, 5) + word(h, p));
        set_word(h, p + 1, 0);
        if (d.search(ident & ~kExists & ~kPickable)) d.remove();
      }
    }
  }

  // Also remembers buffer and area for set_pickable; a failed search sets both to 0.
  int32_t find_segment(int32_t id) override {
    const Found f = look_up(current_slot(), id);
    StoreState& st = storeState();
    st.found_buffer = f.buffer;
    st.found_area = f.area;
    return f.area;
  }

  void set_pickable(int32_t p, bool on, std::array<int32_t, 4>& address) override {
    StoreState& st = storeState();
    // A position has meaning only within one buffer, so the buffer comes from the last
    // find_segment if p is the area it found, otherwise from the open segment. With neither,
    // address is left unchanged.
    const int32_t h = (p == st.found_area && st.found_buffer != 0) ? st.found_buffer : st.open_buffer;
    if (h == 0) return;
    const int32_t ident = word(h, p + 1);
    set_word(h, p + 1, on ? (ident | kPickable) : (ident & ~kPickable));
    address = {p, 0, h, p};
  }

  // Returns 0 for no recording, 1 for recording only and 2 for recording and sending; the last
  // wins when both switches are set.
  int32_t recording(int32_t slot) override {
    const StoreState& st = storeState();
    if (slot != st.switch_slot) return 0;
    if (st.record_and_send != 0) return 2;
    return st.record_only != 0 ? 1 : 0;
  }

  void record_block() override { G1DELV(2); }
  void record_request() override { G1DELV(4); }

  // Sends the deletion to the current device but leaves the area and the directory as they are.
  // The caller must have selected the device, as flags 0 selects none.
  void release_area(int32_t buffer, int32_t p, int32_t ident) override {
    address_area(buffer, p, 0, 0);
    G1EMT0(9, ident & kMaxSegment);
    address_area(buffer, p, -1, 0);
  }

  void hit_search(int32_t window, float x, float y, float width, float height,
                  std::array<int32_t, 10>& names) override {
    // The qualifier is needed: the bare name would find this member and call it without end.
    store::hit_search(window, x, y, width, height, names);
  }
};

}  // namespace

void G1DELV(int32_t operation) {
  if (operation == 2) G1RECB();
  else if (operation == 4) recorder_request();
}

void delete_segment(int32_t id) {
  if (SegmentStore* s = segment_store()) s->delete_segment(id, current_slot());
}

}  // namespace store

int64_t IG2RIX(int64_t address) { return store::word_index(address, store::base_address()); }

std::unique_ptr<SegmentStore> make_buffer_store() { return std::make_unique<store::BufferStore>(); }

}  // namespace gkernel
