#pragma once
// A memory context on a white bitmap, for the drawing tests.

#include <vector>

#include "platform/win/win.h"

namespace platform::win::fixture {

struct Canvas {
  int width, height;
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bmp;
  HGDIOBJ old;
  Canvas(int w, int h) : width(w), height(h), bmp(CreateCompatibleBitmap(0, w, h)), old(SelectObject(dc, bmp)) {
    const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    const RECT r{0, 0, w, h};
    FillRect(dc, &r, white);
    DeleteObject(white);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // Every pixel, row by row.
  std::vector<COLORREF> pixels() const {
    std::vector<COLORREF> v;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) v.push_back(GetPixel(dc, x, y));
    return v;
  }
};

}  // namespace platform::win::fixture
