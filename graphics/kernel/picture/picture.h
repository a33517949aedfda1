#pragma once
// Picture code and picture segments: the routines that build picture-code
// blocks and send them to the current device; begin and end of picture,
// retention, the caller buffers that hold recorded pictures, named groups,
// pick sensitivity and updates.
//
// Devices of class 1 (the memory device), and of class 3 or more while
// retention is on, record their pictures in a segment store kept in the
// caller's buffers, through a picture-code recorder. Both are reached
// through the SegmentStore interface; without one installed nothing is
// recorded and the store finds no segments.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "graphics/kernel/protocol/protocol.h"

namespace gkernel {

// Blocks. G1EMT0: count 1, operation word group + 16 x value. G1EMTN: count
// 1, group + 16 x kind + 256 x n. G1EMTV: count n + 1, group + 16 x kind +
// 256 x n (group 5 without the 256 x n), the n operand words copied.
void G1EMT0(int32_t group, int32_t value);
void G1EMTN(int32_t group, int32_t kind, int32_t n);
void G1EMTV(int32_t group, int32_t kind, const int32_t* operands, int32_t n);
// Sends the block now in the picture-code area to the current device.
void G1SEND();

// Picture segments (identifiers 1 to 268435455).
void BGNPIC(int32_t id);
void ENDPIC();
void RETAIN(int32_t on);
// Lends the kernel a buffer of `length` words (at least 500, at most the
// span's size) for recorded pictures; the caller keeps it alive until
// RLSBUF.
void NITBUF(std::span<int32_t> buffer, int32_t length);
void RLSBUF(std::span<int32_t> buffer);
void BGNNAM(int32_t name);
void ENDNAM();
void LPSPIC(int32_t id, int32_t on);
void UPDAT(int32_t mode);

// What the segment store and recorder do for the kernel.
class SegmentStore {
 public:
  virtual ~SegmentStore() = default;
  // Sets up the store's control area of a new buffer (handle, length).
  virtual void init_buffer(int32_t buffer, int32_t length) = 0;
  // Store operation 1: begins a recorded segment for `id` on device slot
  // `slot` (1 to 4) and fills the six area parameters of the 'B' request.
  // Returns the area (non-zero) or 0 when none could be made.
  virtual int32_t begin_segment(int32_t id, int32_t slot, std::array<int32_t, 6>& area) = 0;
  // Store operation 2: ends the open segment; `words` is what the device
  // answered to the end-of-area request.
  virtual void end_segment(int32_t area, int32_t words) = 0;
  // Store operation 3: deletes segment `id` of `slot`.
  virtual void delete_segment(int32_t id, int32_t slot) = 0;
  // Store operation 4: drops every area of device slot `slot`.
  virtual void drop_slot(int32_t slot) = 0;
  // The area of a recorded segment, 0 when not found.
  virtual int32_t find_segment(int32_t id) = 0;
  // Sets or clears the pick bit of an area and fills the four parameters of
  // the 'D' request that addresses it.
  virtual void set_pickable(int32_t area, bool on, std::array<int32_t, 4>& address) = 0;

  // The recorder. Which of record-only and record-and-send is active for the
  // current device's slot (0 off, 1 record only, 2 record and send).
  virtual int32_t recording(int32_t slot) = 0;
  // Takes the block now in the picture-code area (may set its answer).
  virtual void record_block() = 0;
  // Takes the device-control request ('B' to 'E') now in DEVREQ.
  virtual void record_request() = 0;

  // The device in `slot` is released: its areas are dropped without
  // telling any device, so that a later device in the slot never gets
  // delete blocks for segments it never had.
  virtual void release_slot(int32_t /*slot*/) {}
  // A buffer taken back by RLSBUF: the store forgets its address.
  virtual void forget_buffer(int32_t /*buffer*/) {}
  // A buffer is taken back: tells the device of the area at `word` (its
  // identification word `ident`) that the segment is deleted. The device
  // of the area's slot is current while this runs.
  virtual void release_area(int32_t buffer, int32_t word, int32_t ident);
  // The kernel's hit search for a device that cannot tell what was picked:
  // the device window of the pick, the pick point and aperture (normalised
  // device coordinates). Fills the segment identifier and the names of the
  // named groups in effect at the hit, zeros after them.
  virtual void hit_search(int32_t window, float x, float y, float width, float height,
                          std::array<int32_t, 10>& names) {
    (void)window, (void)x, (void)y, (void)width, (void)height;
    names = {};
  }
};

// Installs the store; returns the previous one. At start the kernel's own
// store in the caller's buffers is installed.
std::unique_ptr<SegmentStore> set_segment_store(std::unique_ptr<SegmentStore> store);
// A new instance of the kernel's store (graphics/kernel/store).
std::unique_ptr<SegmentStore> make_buffer_store();
SegmentStore* segment_store();

// Walks the areas of a buffer, as the release of a buffer does: from word 9
// up to the first free word (word 2), each area its length and then its
// identification word (identifier in bits 0-27, device slot - 1 above).
// Calls `visit(word number, identification word)` for each area whose
// identification word is not 0. False when the walk left the buffer.
bool walk_areas(int32_t buffer, void (*visit)(int32_t word, int32_t ident, void* ctx), void* ctx);

}  // namespace gkernel
