#pragma once
// Hidden display by the painter's method: while it is on, the lines and
// polygons of the display being drawn are recorded with a depth key and
// polygons get a grey shade; DWBHID sorts the records by depth (a stable
// radix sort of the keys) and draws them from back to front.

#include <cstdint>
#include <span>
#include <string_view>

namespace gdrawing {

// "ON" prepares recording (DETAIL gives the detail factor of faceting);
// any other text switches off. Status 0, 1 refused while picking is on, -1
// no memory.
void DWSHID(std::string_view on_off, float detail, int32_t& status);
// Sorts and draws the recorded objects, frees the store, ends hidden
// display.
void DWBHID();
// Mode 1: the shade of a polygon of N points; another mode sets up the
// shading for the current colour table and window.
void DWWSHA(int32_t mode, int32_t n, std::span<const float> x, std::span<const float> y, std::span<const float> z,
            int32_t& shade);
// Sorts the first N keys ascending (non-negative integers), carrying the
// pointers along; equal keys keep their order. WORK1 and WORK2 hold at
// least N entries each. Status 0, or -1 for a negative key (nothing sorted).
void RDXSRT(std::span<int32_t> keys, std::span<int32_t> pointers, int32_t n, std::span<int32_t> work1,
            std::span<int32_t> work2, int32_t& status);

}  // namespace gdrawing
