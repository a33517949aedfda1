// The logo figure of the identification strip and its box.

#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/plot/plot.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"

namespace gdrawing {

using namespace detail;

namespace {

// Works out the box of a logo from one given dimension and an anchor point, and draws the logo
// into it as three filled polygons. The shapes are fixed outlines in a common frame; each is
// flattened to points, scaled into the box, thinned and passed to the kernel as a picture segment
// of its own. The box goes back to the caller, which can place text beside it, as DWEDRW does.
constexpr float kFrameWidth = 376.0f, kFrameHeight = 588.0f;

struct P {
  float x, y;
};

// One outline: straight corners, and cubic Bezier pieces given as
// (control 1, control 2, end) after their start point.
struct Piece {
  // A curve has no start point of its own: it continues from the last point already in the
  // outline.
  bool curve;
  P a, b, c;  // a straight piece uses a only
};

// The figure: a plate, a sea swell across its lower part and a platform
// standing in it, in the frame of 376 x 588 units.
const std::vector<Piece>& plate() {
  static const std::vector<Piece> p = {
      {false, {0, 0}, {}, {}}, {false, {376, 0}, {}, {}}, {false, {376, 588}, {}, {}}, {false, {0, 588}, {}, {}}};
  return p;
}
const std::vector<Piece>& swell() {
  // The curve runs from (376, 150) back to (0, 150). Its control points pull it below 150 on the
  // right and above it on the left, and it crosses (188, 150) at t = 0.5.
  static const std::vector<Piece> p = {{false, {0, 0}, {}, {}},
                                       {false, {376, 0}, {}, {}},
                                       {false, {376, 150}, {}, {}},
                                       {true, {282, 70}, {94, 230}, {0, 150}}};
  return p;
}
const std::vector<Piece>& platform() {
  static const std::vector<Piece> p = {
      {false, {118, 60}, {}, {}},  {false, {258, 60}, {}, {}},  {false, {228, 470}, {}, {}},
      {false, {288, 470}, {}, {}}, {false, {288, 520}, {}, {}}, {false, {88, 520}, {}, {}},
      {false, {88, 470}, {}, {}},  {false, {148, 470}, {}, {}}};
  return p;
}

// The outline's points in the box, curves flattened into 10 chords, points
// closer than `gap` to the last one kept dropped.
std::vector<P> outline(const std::vector<Piece>& pieces, float xlo, float ylo, float sx, float sy, float gap) {
  std::vector<P> frame;
  for (const Piece& q : pieces) {
    if (!q.curve || frame.empty()) {
      frame.push_back(q.a);
      continue;
    }
    const P s = frame.back();
    // Counting starts at 1 because the start point is already in the frame; at k = 10, u is 0 and
    // the point falls on the piece's end.
    for (int k = 1; k <= 10; ++k) {
      const float t = static_cast<float>(k) / 10, u = 1 - t;
      frame.push_back({u * u * u * s.x + 3 * u * u * t * q.a.x + 3 * u * t * t * q.b.x + t * t * t * q.c.x,
                       u * u * u * s.y + 3 * u * u * t * q.a.y + 3 * u * t * t * q.b.y + t * t * t * q.c.y});
    }
  }
  std::vector<P> out;
  for (const P& f : frame) {
    const P p = {xlo + f.x * sx, ylo + f.y * sy};
    // The distance is measured in box units from the last point kept, not the last one computed,
    // so a run of tiny steps still yields a point once it adds up to the gap.
    if (!out.empty() && std::hypot(p.x - out.back().x, p.y - out.back().y) < gap) continue;
    out.push_back(p);
  }
  return out;
}

void fill(const std::vector<P>& pts, int32_t colour, int32_t segment) {
  std::vector<float> x, y, z(pts.size(), 0.0f);
  for (const P& p : pts) x.push_back(p.x), y.push_back(p.y);
  gkernel::BGNPIC(segment);
  gkernel::COTIND(colour);
  gkernel::POLY3(x, y, z, static_cast<int32_t>(pts.size()), 1);
  gkernel::ENDPIC();
}

}  // namespace

void QVTSIZ(std::string_view just, float x, float y, std::string_view kind, float size, float& xlo, float& xhi,
            float& ylo, float& yhi) {
  float w = 0, h = 0;
  const std::string_view k = trimmed(kind), j = trimmed(just);
  // The other dimension follows from the frame's proportions: kind W with size 188 gives a height
  // of 188 * 588 / 376 = 294.
  if (k == "W" || k == "w") {
    w = size;
    h = size * kFrameHeight / kFrameWidth;
  } else if (k == "H" || k == "h") {
    h = size;
    w = size * kFrameWidth / kFrameHeight;
  } else {
    base::MSGPUT("QVTSIZ called with illegal size kind:");
    base::MSGATX(1, kind);
    base::MSGSYS("QVTSIZ");
  }
  // The y axis points up, so an upper anchor is yhi and the box extends down from it. UL at (10,
  // 20) with w = 4 and h = 6 gives x 10 to 14 and y 14 to 20.
  if (j == "UL") xlo = x, xhi = x + w, ylo = y - h, yhi = y;
  else if (j == "UR") xlo = x - w, xhi = x, ylo = y - h, yhi = y;
  else if (j == "LL") xlo = x, xhi = x + w, ylo = y, yhi = y + h;
  else if (j == "LR") xlo = x - w, xhi = x, ylo = y, yhi = y + h;
  else if (j == "C") xlo = x - w / 2, xhi = x + w / 2, ylo = y - h / 2, yhi = y + h / 2;
  else {
    base::MSGPUT("QVTSIZ called with illegal justification:");
    base::MSGATX(1, just);
    base::MSGSYS("QVTSIZ");
  }
}

void DWDQVT(std::string_view just, float x, float y, std::string_view kind, float size, float& xlo, float& xhi,
            float& ylo, float& yhi, int32_t& status) {
  // Set before the state check so that a refused call returns -1, with the box arguments left
  // untouched.
  status = -1;
  if (DWWCHK("Drawing DIS", false, true, "DWDQVT")) return;
  status = 0;
  QVTSIZ(just, x, y, kind, size, xlo, xhi, ylo, yhi);
  const DWCOLT& c = colourTable();
  std::array<int32_t, 3> colours = {c.foreground, c.foreground, c.background};
  // The logo colours are used only when both are set, that is, not negative; otherwise the figure
  // falls back to foreground on background.
  if (displayTable().colour && c.logo1 >= 0 && c.logo2 >= 0)
    colours = {c.logo1, c.logo2, drawingSettings().hardcopy ? c.background : c.foreground};
  const float sx = (xhi - xlo) / kFrameWidth, sy = (yhi - ylo) / kFrameHeight;
  const float gap = 1.0e-4f * std::fabs(yhi - ylo);
  // The open picture is closed first because each fill begins and ends its own segment.
  gkernel::ENDPIC();
  // The plate spans the whole frame, so it goes first and the swell and platform are painted over
  // it.
  fill(outline(plate(), xlo, ylo, sx, sy, gap), colours[2], 901);
  fill(outline(swell(), xlo, ylo, sx, sy, gap), colours[0], 902);
  fill(outline(platform(), xlo, ylo, sx, sy, gap), colours[1], 903);
  // Leaves a picture open again, so that what the caller draws next has a segment to go into.
  gkernel::BGNPIC(900);
}

}  // namespace gdrawing
