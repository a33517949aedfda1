// Lines gathered into one stroke a pen: the pixels are those of a stroke a
// segment, across pen and colour changes, breaks in the line, other drawing
// in between, and the reads that must see every line drawn.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/win/internal.h"
#include "platform/win/test_canvas.h"
#include "platform/win/win.h"

using namespace platform::win;

namespace {

constexpr int kSide = 72;

// A memory context on a white bitmap of kSide pixels square.
struct Canvas : fixture::Canvas {
  Canvas() : fixture::Canvas(kSide, kSide) {}
};

// Draws with pens of (style, width, colour) on a context: the drawing of a case.
using Drawing = std::function<void(HDC)>;

void line(HDC dc, int style, int width, COLORREF colour, std::initializer_list<POINT> points) {
  const HPEN pen = CreatePen(style, width, colour);
  const HGDIOBJ old = SelectObject(dc, pen);
  std::vector<POINT> p(points);
  Polyline(dc, p.data(), static_cast<int>(p.size()));
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The pixels of DRAW with lines gathered, and with a stroke a segment.
std::pair<std::vector<COLORREF>, std::vector<COLORREF>> both_ways(const Drawing& draw) {
  std::pair<std::vector<COLORREF>, std::vector<COLORREF>> r;
  {
    Canvas c;
    draw(c.dc);
    r.first = c.pixels();
  }
  detail::set_line_batching(false);
  {
    Canvas c;
    draw(c.dc);
    r.second = c.pixels();
  }
  detail::set_line_batching(true);
  return r;
}

int differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace

TEST(WinLines, GatheredLinesDrawTheSamePixelsAsAStrokeEach) {
  struct Case {
    const char* what;
    Drawing draw;
  };
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
  const std::vector<Case> cases = {
      // The apex of an A: two slanted strokes ending in one pixel.
      {"strokes meeting at a point", [&](HDC dc) { line(dc, PS_SOLID, 1, red, {{10, 60}, {30, 8}, {50, 60}}); }},
      {"a closed outline", [&](HDC dc) { line(dc, PS_SOLID, 1, blue, {{5, 5}, {60, 12}, {66, 66}, {8, 50}, {5, 5}}); }},
      {"a 3-4-5 slope beside another line",
       [&](HDC dc) {
         line(dc, PS_SOLID, 1, red, {{10, 10}, {40, 50}});
         line(dc, PS_SOLID, 1, red, {{11, 12}, {45, 14}, {12, 40}});
       }},
      {"a colour change over the same pixels",
       [&](HDC dc) {
         line(dc, PS_SOLID, 1, red, {{4, 4}, {60, 60}, {60, 4}});
         line(dc, PS_SOLID, 1, green, {{4, 60}, {60, 4}, {4, 4}});
         line(dc, PS_SOLID, 1, red, {{30, 2}, {30, 70}});
       }},
      {"a pen change: width and dashes",
       [&](HDC dc) {
         line(dc, PS_SOLID, 3, blue, {{4, 30}, {66, 36}, {20, 66}});
         line(dc, PS_DASH, 1, blue, {{4, 34}, {66, 40}, {66, 4}});
         line(dc, PS_DOT, 1, blue, {{2, 2}, {70, 9}});
         line(dc, PS_DASHDOT, 2, red, {{2, 50}, {40, 70}, {2, 70}});
       }},
      {"breaks in the line: moves between segments",
       [&](HDC dc) {
         const HPEN pen = CreatePen(PS_SOLID, 1, green);
         const HGDIOBJ old = SelectObject(dc, pen);
         for (int k = 0; k < 8; ++k) {
           MoveToEx(dc, 3 + 8 * k, 5, nullptr);
           LineTo(dc, 9 + 8 * k, 40);
           LineTo(dc, 3 + 8 * k, 66);
         }
         SelectObject(dc, old);
         DeleteObject(pen);
       }},
      {"dots of the pen's colour and of another between lines",
       [&](HDC dc) {
         line(dc, PS_SOLID, 1, blue, {{3, 3}, {50, 40}, {70, 3}});
         const HBRUSH same = CreateSolidBrush(blue), other = CreateSolidBrush(green);
         const RECT a{49, 39, 52, 42}, b{20, 20, 23, 23};
         FillRect(dc, &a, same);
         FillRect(dc, &b, other);
         DeleteObject(same);
         DeleteObject(other);
         line(dc, PS_SOLID, 1, blue, {{3, 22}, {70, 21}, {21, 60}});
       }},
      {"dots of the pen's colour: one pixel, wide, at the edges and off the context",
       [&](HDC dc) {
         line(dc, PS_SOLID, 1, red, {{3, 60}, {50, 50}});
         const HBRUSH same = CreateSolidBrush(red);
         for (const RECT& r : {RECT{30, 30, 31, 31}, RECT{10, 40, 15, 45}, RECT{0, 0, 2, 2}, RECT{1, 20, 3, 22},
                               RECT{kSide - 2, 10, kSide + 1, 13}, RECT{20, kSide - 3, 22, kSide - 1},
                               RECT{-3, 50, 2, 52}, RECT{40, 40, 40, 44}})
           FillRect(dc, &r, same);
         DeleteObject(same);
         line(dc, PS_SOLID, 1, red, {{3, 66}, {60, 66}});
       }},
      {"a fill between lines of one pen",
       [&](HDC dc) {
         line(dc, PS_SOLID, 1, red, {{0, 20}, {71, 25}});
         const HBRUSH b = CreateSolidBrush(green);
         const RECT r{10, 10, 40, 40};
         FillRect(dc, &r, b);
         DeleteObject(b);
         line(dc, PS_SOLID, 1, red, {{0, 30}, {71, 35}});
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const auto [gathered, each] = both_ways(k.draw);
    EXPECT_EQ(differing(gathered, each), 0);
    EXPECT_GT(differing(each, std::vector<COLORREF>(each.size(), RGB(255, 255, 255))), 0);  // something was drawn
  }
}

namespace {

// Element outlines and stroke-font texts: short polylines in a few
// colours, end points shared, crossing and overlapping, some long and some
// running off the context's edges.
void random_polylines(HDC dc, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> at(0, kSide - 1), len(1, 6), colour(0, 2), step(-5, 5), far(-30, 30);
  const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 200, 0), RGB(255, 255, 0)};
  for (int n = 0; n < 400; ++n) {
    const int c = colour(rng) * (n % 7 == 0 ? 0 : 1);
    std::vector<POINT> p{{at(rng), at(rng)}};
    const bool long_lines = n % 5 == 0;
    for (int k = len(rng); k > 0; --k) {
      const int dx = long_lines ? far(rng) : step(rng), dy = long_lines ? far(rng) : step(rng);
      p.push_back({p.back().x + dx, p.back().y + dy});
    }
    const HPEN pen = CreatePen(PS_SOLID, n % 11 == 0 ? 2 : 1, colours[c]);
    const HGDIOBJ old = SelectObject(dc, pen);
    Polyline(dc, p.data(), static_cast<int>(p.size()));
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

// The pixels of the top left of a top-level window after DRAW on the
// context of a child window in it.
std::vector<COLORREF> in_child_window(const Drawing& draw) {
  const HWND top = CreateWindow("static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 130, 130, 0, 0);
  const HWND child = CreateWindow("static", "", WS_CHILD | WS_VISIBLE, 10, 12, 50, 45, top, 0);
  const HDC dc = GetDC(child);
  draw(dc);
  ReleaseDC(child, dc);
  const HDC whole = GetDC(top);
  std::vector<COLORREF> v;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 90; ++x) v.push_back(GetPixel(whole, x, y));
  ReleaseDC(top, whole);
  DestroyWindow(top);
  return v;
}

}  // namespace

TEST(WinLines, ManyRandomSegmentsDrawTheSamePixelsAsAStrokeEach) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    const auto [gathered, each] = both_ways([seed](HDC dc) { random_polylines(dc, seed); });
    EXPECT_EQ(differing(gathered, each), 0);
  }
}

// A window's context draws on its top-level window's picture, moved to the
// client area and clipped to it: the same pixels, and none outside.
TEST(WinLines, AWindowsContextGetsTheSamePixelsAndNoneOutsideItsClientArea) {
  const auto drawn = [](bool gathered, unsigned seed) {
    detail::set_line_batching(gathered);
    const std::vector<COLORREF> v = in_child_window([seed](HDC dc) { random_polylines(dc, seed); });
    detail::set_line_batching(true);
    return v;
  };
  for (const unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(seed);
    const std::vector<COLORREF> gathered = drawn(true, seed), each = drawn(false, seed);
    EXPECT_EQ(differing(gathered, each), 0);
    EXPECT_GT(differing(each, std::vector<COLORREF>(each.size(), each.front())), 0);  // something was drawn
  }
}

// Fills that go straight into the pixels set those of cairo's own fill:
// small and large, of one pixel, empty, at the clip's edges and past them,
// between lines of another colour, on a memory context and on a child
// window's context (moved and clipped to its client area).
TEST(WinLines, FillsInThePixelsAreThoseOfCairosFill) {
  const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 128, 255), RGB(17, 34, 51)};
  const std::vector<RECT> rects = {{30, 30, 31, 31}, {10, 40, 15, 45}, {5, 5, 40, 12},  {0, 0, 2, 2},
                                   {1, 20, 3, 22},   {69, 10, 73, 13}, {20, 69, 22, 71}, {-3, 50, 2, 52},
                                   {40, 40, 40, 44}, {44, 40, 40, 44}, {2, 60, 50, 61},  {30, 2, 31, 70}};
  const auto fills = [&](HDC dc) {
    for (std::size_t k = 0; k < rects.size(); ++k) {
      const int i = static_cast<int>(k);
      if (k % 4 == 1) line(dc, PS_SOLID, 1, colours[(k + 1) % 3], {{3, i * 5}, {66, 70 - i * 4}});
      const HBRUSH b = CreateSolidBrush(colours[k % 3]);
      FillRect(dc, &rects[k], b);
      DeleteObject(b);
    }
  };
  const auto on_canvas = [&](bool stamped) {
    detail::set_pixel_stamping(stamped);
    Canvas c;
    fills(c.dc);
    detail::set_pixel_stamping(true);
    return c.pixels();
  };
  const auto in_window = [&](bool stamped) {
    detail::set_pixel_stamping(stamped);
    const std::vector<COLORREF> v = in_child_window(fills);
    detail::set_pixel_stamping(true);
    return v;
  };
  using Pixels = std::function<std::vector<COLORREF>(bool)>;
  for (const auto& [where, draw] : {std::pair<const char*, Pixels>{"canvas", on_canvas}, {"child window", in_window}}) {
    SCOPED_TRACE(where);
    const std::vector<COLORREF> stamped = draw(true), cairo = draw(false);
    EXPECT_EQ(differing(stamped, cairo), 0);
    EXPECT_GT(differing(cairo, std::vector<COLORREF>(cairo.size(), cairo.front())), 0);  // something was drawn
  }
}

TEST(WinLines, ReadsAndCopiesSeeTheLinesThatWait) {
  Canvas c;
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  const HGDIOBJ old = SelectObject(c.dc, pen);
  MoveToEx(c.dc, 2, 5, nullptr);
  LineTo(c.dc, 60, 5);
  // A copy to another context takes the line.
  Canvas other;
  BitBlt(other.dc, 0, 0, kSide, kSide, c.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(other.dc, 30, 5), RGB(0, 0, 255));
  // So does a bitmap written as a PNG file at the end of a picture.
  MoveToEx(c.dc, 2, 9, nullptr);
  LineTo(c.dc, 60, 9);
  const std::string path = ::testing::TempDir() + "/lines_wait.png";
  ASSERT_TRUE(SaveBitmapPng(c.bmp, path));
  SelectObject(c.dc, old);
  DeleteObject(pen);
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const auto* row = cairo_image_surface_get_data(png) + 9 * cairo_image_surface_get_stride(png);
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row)[30] & 0xFFFFFFu, 0x0000FFu);
  cairo_surface_destroy(png);
  std::remove(path.c_str());
}
