#pragma once
// What the store's files share (not public).

#include <array>
#include <cstdint>

namespace gkernel::store {

// Word k of a buffer; a word outside it is error 19 with severity 4.
int32_t word(int32_t buffer, int64_t k);
void set_word(int32_t buffer, int64_t k, int32_t v);

struct Found {
  int32_t buffer = 0;
  int32_t area = 0;
};
// Looks a segment of a slot up over all buffers, the current one last.
Found look_up(int32_t slot, int32_t id);

// Addresses an area to its device: flags bit 1 selects the device of the
// area's slot first (false, nothing done, when the slot is free), bit 2
// selects the remembered device afterwards; mode >= 0 sets the delivery
// switches for the device and sends 'D', mode < 0 restores the switches.
bool address_area(int32_t buffer, int32_t p, int32_t mode, int32_t flags);

// Moves the segments of a buffer over its holes.
void compact(int32_t buffer);

// The recorder: takes the block now in the picture-code area, and the
// requests 'B', 'D' and 'E'.
void G1RECB();
// Appends n 16-bit items to the open area; false when it ran full.
bool G1PACK(const int32_t* items, int32_t n);
void recorder_request();
// The kernel's delivery entry: operation 2 records the block now in the
// picture-code area (G1RECB), 4 takes the device-control request now in
// the device-control block (recorder_request); other codes do nothing. The
// hit search is reached through hit_search, which takes the pick position
// and aperture as arguments rather than through the reply area.
void G1DELV(int32_t operation);

// The hit search over the pickable segments of the current slot.
void hit_search(int32_t window, float x, float y, float width, float height, std::array<int32_t, 10>& names);

}  // namespace gkernel::store
