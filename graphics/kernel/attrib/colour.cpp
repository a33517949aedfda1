// The colour table: entries by red, green and blue or by hue, lightness and
// saturation, sent to colour devices and kept as intensities otherwise.

#include <array>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/picture/picture.h"

namespace gkernel {

using namespace detail;

namespace {

constexpr int32_t kEntriesPerBlock = 39;

// Range check of a real component (error 11 with the integer part).
void check_real(float v, float hi, int32_t argument) {
  // Written as a test for good values, so a NaN fails it and is reported too.
  if (v >= 0.0f && v <= hi) return;
  set_argument(argument);
  G1ERR(113, static_cast<int32_t>(v));
}

// One component of the colour, from a hue the caller has shifted by 120 degrees either way; a
// single turn is therefore enough to fold it back (360 + 120 gives 120). The value climbs from m1
// to m2 up to 60, holds to 180, falls until 240 and stays at m1.
float hls_value(float m1, float m2, float x) {
  if (x > 360.0f) x -= 360.0f;
  if (x < 0.0f) x += 360.0f;
  if (x < 60.0f) return m1 + (m2 - m1) * x / 60.0f;
  if (x < 180.0f) return m2;
  if (x < 240.0f) return m1 + (m2 - m1) * (240.0f - x) / 60.0f;
  return m1;
}

void define_entries(int32_t first, std::span<const float> c1, std::span<const float> c2,
                    std::span<const float> c3, int32_t n, bool hls) {
  set_argument(1);
  G1RANG(first, 0, 32767);
  set_argument(5);
  G1RANG(n, 1, 32767 - first);
  // The loop indexes the spans without a check of its own, so all three must hold n elements
  // before it starts.
  if (static_cast<std::size_t>(n) > c1.size() || static_cast<std::size_t>(n) > c2.size() ||
      static_cast<std::size_t>(n) > c3.size()) {
    set_argument(5);
    G1ERR(113, n);
    return;
  }
  const bool colour = current_capability() & 1;
  std::vector<int32_t> block;
  int32_t block_first = first;
  for (int32_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    check_real(c1[k], hls ? 360.0f : 1.0f, 2);
    check_real(c2[k], 1.0f, 3);
    check_real(c3[k], 1.0f, 4);
    float r = c1[k], g = c2[k], b = c3[k];
    if (hls) hls_to_rgb(c1[k], c2[k], c3[k], r, g, b);
    // The cast truncates: 0.5 becomes 127, which intensity_code counts as the low level for red
    // and blue.
    const auto ir = static_cast<int32_t>(255.0f * r), ig = static_cast<int32_t>(255.0f * g),
               ib = static_cast<int32_t>(255.0f * b);
    const int32_t index = first + i;
    if (colour) {
      if (block.empty()) {
        block_first = index;
        block.push_back(block_first);
      }
      block.insert(block.end(), {ir, ig, ib});
      // Sent when full or at the last entry. Forty entries from 100 go as 100 to 138, then 139 in
      // a block with its own start index.
      if (static_cast<int32_t>(block.size()) == 1 + 3 * kEntriesPerBlock || i == n - 1) {
        G1EMTV(11, 1, block.data(), static_cast<int32_t>(block.size()));
        block.clear();
      }
    } else if (index <= 7) {
      // Nothing is sent here; COTIND picks the value up later. Entries above 7 have no slot and
      // are dropped.
      currentDevice().intensity[static_cast<std::size_t>(index)] = intensity_code(ir, ig, ib);
    }
  }
}

}  // namespace

void hls_to_rgb(float h, float l, float s, float& r, float& g, float& b) {
  const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float m1 = 2.0f * l - m2;
  // Without saturation m1 and m2 are both l, so hue plays no part.
  if (s < 1e-8f) {
    r = g = b = l;
    return;
  }
  r = hls_value(m1, m2, h + 120.0f);
  g = hls_value(m1, m2, h);
  b = hls_value(m1, m2, h - 120.0f);
}

int32_t intensity_code(int32_t r, int32_t g, int32_t b) {
  const int32_t qr = r >= 128 ? 255 : 0;
  const int32_t qb = b >= 128 ? 255 : 0;
  // Green has three levels: up to 63 gives 0, 64 to 191 gives 127, from 192 gives 255. The max
  // turns the -1 of the lowest step into 0.
  const int32_t qg = std::max<int32_t>(((g + 64) / 128) * 128 - 1, 0);
  struct Entry {
    int32_t r, g, b, code;
  };
  static constexpr Entry kTable[] = {{0, 0, 0, 100},     {255, 255, 255, 0}, {255, 0, 255, 10},
                                     {0, 0, 255, 20},    {0, 255, 0, 30},    {255, 255, 0, 40},
                                     {255, 127, 0, 50},  {255, 0, 0, 60},    {0, 255, 255, 70}};
  for (const Entry& e : kTable)
    if (e.r == qr && e.g == qg && e.b == qb) return e.code;
  // Combinations outside the table share code 0 with white, for example (0, 127, 0).
  return 0;
}

void COTRGB(int32_t first, std::span<const float> red, std::span<const float> green,
            std::span<const float> blue, int32_t n) {
  if (!G1ENTR(routine::COTRGB)) return;
  define_entries(first, red, green, blue, n, false);
}

void COTHLS(int32_t first, std::span<const float> hue, std::span<const float> lightness,
            std::span<const float> saturation, int32_t n) {
  if (!G1ENTR(routine::COTHLS)) return;
  define_entries(first, hue, lightness, saturation, n, true);
}

}  // namespace gkernel
