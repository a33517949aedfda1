#pragma once
// A PNG picture read back through cairo's PNG reader, for the end-to-end
// tests of the viewers' renderings.

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace keldar_tests {

struct Png {
  cairo_surface_t* surface = nullptr;
  explicit Png(const std::string& file) : surface(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Png() { cairo_surface_destroy(surface); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  std::array<int, 3> at(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint32_t v = 0;
    std::memcpy(&v, data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x, 4);
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
  }
  // Whether a pixel of the colour lies within 2 pixels of (x, y).
  bool near(int x, int y, std::array<int, 3> want) const {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= width() || py >= height()) continue;
        const std::array<int, 3> c = at(px, py);
        if (std::abs(c[0] - want[0]) < 40 && std::abs(c[1] - want[1]) < 40 && std::abs(c[2] - want[2]) < 40)
          return true;
      }
    return false;
  }
  // Anything drawn: a pixel that is not (nearly) white.
  bool inked(int x, int y) const {
    const std::array<int, 3> c = at(x, y);
    return std::min({c[0], c[1], c[2]}) < 200;
  }
  int inked_pixels() const {
    int n = 0;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) n += inked(x, y);
    return n;
  }
};

}  // namespace keldar_tests
