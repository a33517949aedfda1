#pragma once
// The kernel's picture-segment store in the buffers that the application
// lends (NITBUF .. RLSBUF), the delivery of picture code to the recorder,
// the recorder with its packed 16-bit form, the replay and redraw of
// recorded segments, the walk over the segments of a device slot and the
// hit search; and the memory buffer device, which stores the picture code
// it receives in the open area in its own packed form.
//
// Buffer layout (words 1-based): 1 link to the next buffer, 2 the free
// position, 3 the length LEN, 4 the low-water mark, 5 the total length of
// holes, 6-8 0; areas from word 9; the directory's records below the
// control words LEN-4 to LEN-2; LEN-1 the index of the first control word;
// LEN the marker 12345. An area: its length, its identification word
// (2^30 while it exists + 2^31 when pickable + (slot - 1) x 2^28 +
// identifier), then the picture code.
//
// It uses the rest of the kernel, platform/words and base/util.

#include <array>
#include <cstdint>

namespace gkernel {

// The memory buffer device's driver entry (device code 0).
void MBDRIV(int32_t control);

// Redraws the segment of the addressed area: mode 1 shows it, mode 0 takes
// it off the device after its deletion.
void G1RDRW(int32_t id, int32_t mode);
// Replays one recorded area to the current device; returns 1.
int32_t G1RPLY(int32_t buffer, int32_t area);

// The 1-based word index of an address relative to the kernel's base word
// array: (address - base address)/4 + 1.
int64_t IG2RIX(int64_t address);

namespace store {

inline constexpr int32_t kMarker = 12345;
inline constexpr int32_t kExists = 1 << 30;
inline constexpr int32_t kPickable = static_cast<int32_t>(0x80000000u);

// IG2RIX against a given base address; a base that is not a multiple of 4
// first writes the report line " IG2RIX : Address error " with it.
int64_t word_index(int64_t address, int64_t base);
// The address of the kernel's base word array.
int64_t base_address();
// The address of a lent buffer (0 for a handle that is not lent).
int64_t buffer_address(int32_t buffer);

// The buffer word that holds the directory's first control word, found
// from the word index in word LEN-1; 0 when that leads outside the buffer.
int64_t first_control_word(int32_t buffer);

// Marker check of a buffer: the first control word found through word
// LEN-1 four words below the word LEN, which holds 12345; error 19 with
// severity 4 (value: the index in word LEN-1) otherwise.
void check_marker(int32_t buffer);

// Deletes a stored segment of the current device slot (store operation 3).
void delete_segment(int32_t id);

}  // namespace store

}  // namespace gkernel
