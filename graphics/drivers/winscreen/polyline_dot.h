#pragma once
// What the two Windows drivers share for points: a polyline whose points
// all coincide (a zero-length line such as the stroke font's full stop, a
// single point, the end point that line type 2 leaves) draws nothing
// through Polyline, which leaves out a line's last pixel; it is drawn as a
// dot of the pen width instead.

#include <algorithm>
#include <span>

#include "platform/win/win.h"

namespace gdrivers {

// True when POINTS all coincide; the dot, WIDTH pixels square and centred
// on the point, is then filled in COLOUR on DC (with BRUSH, of that colour,
// when the caller keeps one).
inline bool draw_dot_of_point(platform::win::HDC dc, std::span<const platform::win::POINT> points, int width,
                              platform::win::COLORREF colour, platform::win::HBRUSH brush = 0) {
  if (points.empty()) return false;
  const platform::win::POINT p = points.front();
  if (!std::all_of(points.begin(), points.end(),
                   [&](const platform::win::POINT& q) { return q.x == p.x && q.y == p.y; }))
    return false;
  const int w = std::max(1, width), left = p.x - (w - 1) / 2, top = p.y - (w - 1) / 2;
  const platform::win::RECT r{left, top, left + w, top + w};
  if (brush) {
    platform::win::FillRect(dc, &r, brush);
    return true;
  }
  const platform::win::HBRUSH own = platform::win::CreateSolidBrush(colour);
  platform::win::FillRect(dc, &r, own);
  platform::win::DeleteObject(own);
  return true;
}

}  // namespace gdrivers
