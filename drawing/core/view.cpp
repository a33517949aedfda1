// View control of the selected display: viewing direction, rotation, zoom,
// pan, the whole drawn extent, and fitting a window to a viewport.

#include <algorithm>
#include <cmath>

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "graphics/kernel/transform/transform.h"

namespace gdrawing {

using namespace detail;

namespace {

constexpr float kDegrees = 57.295776f;

// True when the view must stay as it is, so callers return at once. The || stops at the first
// check that refuses, so the second is not made after it.
bool view_refused(std::string_view routine) {
  return DWWCHK("Drawing DIS", true, true, routine) || DWWCHK("Selected DIS", false, true, routine);
}

// The selected display's viewport as the kernel has it between drawings.
Viewport scaled_viewport() {
  const DWDTAB& t = displayTable();
  return kernel_viewport(t.selected_type, t.selected_slot);
}

// A stored window handed to the kernel as its 3-D and 2-D windows.
void set_window_3d(const Window& stored) { gkernel::WINDW3(device_window(stored)); }
// The kernel's 2-D window has only x and y bounds, so the view covers the first four of the six
// values and leaves the depth pair out.
void set_window_2d(const Window& stored) {
  const Window w = device_window(stored);
  gkernel::WINDW(std::span<const float, 4>(w.data(), 4));
}

}  // namespace

// A pick on the screen has no depth, so the middle of the depth range, 0.5, is taken.
Point detail::ndc_to_window(float u, float v) {
  Point p{};
  gkernel::NDCWIN(u, v, 0.5f, p[0], p[1], p[2]);
  return p;
}
Point detail::user_to_window(const Point& u) {
  Point p{};
  gkernel::USRWIN(u[0], u[1], u[2], p[0], p[1], p[2]);
  return p;
}
Point detail::window_to_user(const Point& w) {
  Point p{};
  gkernel::WINUSR(1, w[0], w[1], w[2], p[0], p[1], p[2]);
  return p;
}

// Returns the azimuth plus 90 and the negated elevation, in degrees. The azimuth is first brought
// to 0 to 360, so the sum runs from 90 to 450: (0, -1, 0) gives -90, then 270, then 360. A
// direction along z has no azimuth and keeps 0, and a zero vector gives 0 for both.
std::array<float, 2> detail::view_angles(std::span<const float, 3> d) {
  float az = 0.0f, ax = 0.0f;
  if (!(d[0] == 0.0f && d[1] == 0.0f)) {
    az = std::atan2(d[1], d[0]) * kDegrees;
    if (az < 0) az += 360.0f;
    az += 90.0f;
  }
  const float r = std::sqrt(d[0] * d[0] + d[1] * d[1]);
  if (!(d[2] == 0.0f && r == 0.0f)) ax = -std::atan2(d[2], r) * kDegrees;
  return {az, ax};
}

// Widens the window in place about its middle until both axes have the same scale, viewport length
// per window unit; the shorter side grows, so nothing in x or y is cut off. A 10 by 10 window in a
// viewport 1 by 0.5 has scales 0.1 and 0.05; the smaller one wins and x grows to 1 / 0.05 = 20, 5
// on each side.
void DWWSWI(std::span<const float, 4> v, std::span<float, 6> w) {
  const float vw = v[1] - v[0], vh = v[3] - v[2];
  const float ww = w[1] - w[0], wh = w[3] - w[2], wd = w[5] - w[4];
  // Written as !(x > 0) so that a NaN extent is refused along with zero and negative ones, before
  // the divisions below.
  if (!(vw > 0) || !(ww > 0) || !(vh > 0) || !(wh > 0) || !(wd > 0)) {
    base::MSGPUT("DWWSWI called with illegal window or viewport");
    base::MSGPUT("         Window       Viewport");
    static constexpr std::array<std::string_view, 4> kLines = {
        " Xlo   $$$$$$G$$$$  $$$$$$G$$$$", " Xup   $$$$$$G$$$$  $$$$$$G$$$$", " Ylo   $$$$$$G$$$$  $$$$$$G$$$$",
        " Yup   $$$$$$G$$$$  $$$$$$G$$$$"};
    // Each line has two number fields, filled with the window's value first and the viewport's
    // second. The depth lines after the loop have one field, as a viewport has no depth.
    for (std::size_t k = 0; k < 4; ++k) {
      base::MSGPUT(kLines[k]);
      base::MSGFRE(w[k]);
      base::MSGFRE(v[k]);
    }
    base::MSGPUT(" Zlo   $$$$$$G$$$$");
    base::MSGFRE(w[4]);
    base::MSGPUT(" Zup   $$$$$$G$$$$");
    base::MSGFRE(w[5]);
    base::MSGSYS("DWWSWI");
  }
  const float mx = vw / ww, my = vh / wh;
  if (my > mx + 0.001f) {
    // The depth is set to 1 / scale about its middle, so it can shrink as well as grow.
    const float u = (vh / mx - wh) / 2, t = (1 / mx - wd) / 2;
    w[2] -= u, w[3] += u, w[4] -= t, w[5] += t;
  } else if (mx > my + 0.001f) {
    const float u = (vw / my - ww) / 2, t = (1 / my - wd) / 2;
    w[0] -= u, w[1] += u, w[4] -= t, w[5] += t;
  }
}

// Turns the view about the selected display's centre: option 1 about the window's axes, option 2
// drops the whole transformation, and any other value turns about the model's own axes. Every path
// ends in MODTRN(0), the mode the other routines here rely on.
void DWWROT(int32_t option, float ax, float ay, float az) {
  if (view_refused("DWWROT")) return;
  Window w{};
  DWWIND("GETtemp", w);
  set_window_3d(w);
  const Point k = selected().centre;
  // Taken before the transformation changes, as option 1 needs the old place of the centre to put
  // it back.
  const Point kw = user_to_window(k);
  if (option == 1) {
    // Brings the centre to the window's origin, because the turns that follow under MODTRN(1) are
    // made about that origin and would otherwise swing the model away.
    const Point p = window_to_user({0, 0, 0});
    gkernel::XLAT3(p[0] - k[0], p[1] - k[1], p[2] - k[2]);
    gkernel::MODTRN(1);
    gkernel::ROTAD(-ax, 1);
    gkernel::ROTAD(-ay, 2);
    gkernel::ROTAD(-az, 3);
    gkernel::MODTRN(0);
    // Asks for the user point that now falls on the old place of the centre; moving the centre
    // there undoes the shift to the origin.
    const Point q = window_to_user(kw);
    gkernel::XLAT3(q[0] - k[0], q[1] - k[1], q[2] - k[2]);
  } else if (option == 2) {
    gkernel::IDEN();
    gkernel::MODTRN(0);
  } else {
    gkernel::MODTRN(0);
    gkernel::XLAT3(k[0], k[1], k[2]);
    gkernel::ROTAD(ax, 1);
    gkernel::ROTAD(ay, 2);
    gkernel::ROTAD(az, 3);
    gkernel::XLAT3(-k[0], -k[1], -k[2]);
  }
  set_window_2d(w);
}

// Sets the view afresh: option 1 takes d as three angles, option 2 as a viewing direction. An
// unknown option is refused before the reset, so it leaves the transformation alone.
void DWSPOS(int32_t option, std::span<const float, 3> d) {
  if (DWWCHK("Selected DIS", false, true, "DWSPOS")) return;
  if (option == 1) {
    DWWROT(2, 0, 0, 0);
    DWWROT(1, d[0], d[1], d[2]);
    return;
  }
  if (option != 2) {
    base::MSGPUT("Error detected in DWSPOS.");
    base::MSGPUT("Unrecognized position option : $$$ ");
    base::MSGFIN(option);
    base::MSGUSE(2);
    return;
  }
  const auto [az, ax] = view_angles(d);
  DWWROT(2, 0, 0, 0);
  // The turns are about window axes, so their order matters. For d = (0, 0, 1) the angles are az 0
  // and ax -90, which cancels this 90 and leaves the unturned view.
  DWWROT(1, 90, 0, 0);
  DWWROT(1, 0, az, 0);
  DWWROT(1, ax, 0, 0);
}

void DWSROT(int32_t option, float angle) {
  struct Step {
    int32_t rot;
    int axis;
    float sign;
  };
  // Options 1 to 3 turn about the model's axes, 4 to 8 about the window's. Option 6 with angle 10
  // takes entry 5 and calls DWWROT(1, 0, -10, 0).
  static constexpr std::array<Step, 8> kSteps = {
      Step{0, 0, 1}, Step{0, 1, 1}, Step{0, 2, 1}, Step{1, 0, -1}, Step{1, 0, 1}, Step{1, 1, -1}, Step{1, 1, 1},
      Step{1, 2, -1}};
  if (option < 1 || option > 8) {
    base::MSGPUT("Error detected in DWSPOS.");
    base::MSGPUT("Unrecognized rotation option : $$$ ");
    base::MSGFIN(option);
    base::MSGUSE(2);
    return;
  }
  const Step& s = kSteps[static_cast<std::size_t>(option - 1)];
  std::array<float, 3> a{};
  a[static_cast<std::size_t>(s.axis)] = s.sign * angle;
  DWWROT(s.rot, a[0], a[1], a[2]);
}

// Option 1 makes the picked box fill the viewport, option 2 shrinks the present window into the
// box. The picks may come in any order, as the corners are sorted.
void DWWZOM(int32_t option, std::span<const float, 2> p1, std::span<const float, 2> p2) {
  if (option != 1 && option != 2) {
    base::MSGPUT("Error detected in DWWZOM.");
    base::MSGPUT("Unrecognized zoom option :");
    base::MSGAIN(1, option);
    base::MSGUSE(2);
    return;
  }
  if (view_refused("DWWZOM")) return;
  // In the kernel's window: the picks are points of the drawn viewport.
  Window w{};
  DWWIND("GETtemp", w);
  w = device_window(w);
  gkernel::WINDW3(w);
  const Viewport v = scaled_viewport();
  const float vw = v[1] - v[0], vh = v[3] - v[2];
  const std::array<float, 2> m = {(p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2};
  const std::array<float, 2> lo = {std::min(p1[0], p2[0]), std::min(p1[1], p2[1])};
  const std::array<float, 2> hi = {std::max(p1[0], p2[0]), std::max(p1[1], p2[1])};
  const Point mw = ndc_to_window(m[0], m[1]), lw = ndc_to_window(lo[0], lo[1]), hw = ndc_to_window(hi[0], hi[1]);
  const float fx = (hi[0] - lo[0]) / vw, fy = (hi[1] - lo[1]) / vh;
  // Either side below a thousandth of the viewport refuses the zoom, which also keeps the
  // divisions by fx and fy from zero. The stored window has not been touched yet.
  if (fx < 0.001f || fy < 0.001f) {
    base::MSGPUT("Zoom points are too close to each other.");
    base::MSGUSE(102);
    return;
  }
  float sxp = 0, syp = 0;
  Point g{};
  if (option == 1) {
    sxp = hw[0] - lw[0];
    syp = hw[1] - lw[1];
  } else {
    // A box a quarter as wide and half as high as the viewport asks for spans 4 and 2 times the
    // window's; the larger is used for both, so the whole window fits.
    sxp = (w[1] - w[0]) / fx;
    syp = (w[3] - w[2]) / fy;
    g = {(w[0] + w[1]) / 2, (w[2] + w[3]) / 2, (w[4] + w[5]) / 2};
  }
  const float s = std::max(sxp, syp);
  Window n = w;
  // Places the new window so that the middle of the box keeps its window coordinates at the same
  // point of the viewport.
  n[0] = mw[0] - (m[0] - v[0]) * s / vw;
  n[1] = mw[0] + (v[1] - m[0]) * s / vw;
  n[2] = mw[1] - (m[1] - v[2]) * s / vh;
  n[3] = mw[1] + (v[3] - m[1]) * s / vh;
  DWWSWI(v, n);
  // Kept in stored form, because device_window is applied again at the next use. On a screen 1.5
  // by 1, a fitted window 1.2 by 0.8 is kept as 0.8 by 0.8.
  Window kept = stored_window(n);
  DWWIND("PUTtemp", kept);
  // Must precede the conversions below, which have to work in the new window.
  gkernel::WINDW3(n);
  gkernel::MODTRN(1);
  if (option == 2) {
    const Point a = ndc_to_window(m[0], m[1]);
    const Point b = user_to_window(g);
    gkernel::XLAT3(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
  } else {
    const Point a = ndc_to_window((v[0] + v[1]) / 2, (v[2] + v[3]) / 2);
    gkernel::XLAT3(a[0] - mw[0], a[1] - mw[1], a[2] - mw[2]);
  }
  gkernel::MODTRN(0);
  gkernel::WINDW(std::span<const float, 4>(n.data(), 4));
}

// Shifts the stored window against the move from p1 to p2, so the picture follows the picks. Depth
// and the model transformation stay.
void DWWPAN(std::span<const float, 2> p1, std::span<const float, 2> p2) {
  if (view_refused("DWWPAN")) return;
  Window w{};
  DWWIND("GETtemp", w);
  const Point q1 = ndc_to_window(p1[0], p1[1]), q2 = ndc_to_window(p2[0], p2[1]);
  const float dx = q2[0] - q1[0], dy = q2[1] - q1[1];
  w[0] -= dx, w[1] -= dx, w[2] -= dy, w[3] -= dy;
  DWWIND("PUTtemp", w);
}

// Takes the frame window as the current one and moves its middle, read as a model point, to the
// middle of the viewport. The shift is made in window coordinates, so the present rotation is
// kept.
void DWWFRA() {
  if (view_refused("DWWFRA")) return;
  const Viewport v = scaled_viewport();
  Window w{};
  DWWIND("GETframe", w);
  DWWIND("PUTtemp", w);
  set_window_3d(w);
  const Point a = ndc_to_window((v[0] + v[1]) / 2, (v[2] + v[3]) / 2);
  const Point b = user_to_window({(w[0] + w[1]) / 2, (w[2] + w[3]) / 2, (w[4] + w[5]) / 2});
  gkernel::MODTRN(1);
  gkernel::XLAT3(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
  gkernel::MODTRN(0);
  set_window_2d(w);
}

}  // namespace gdrawing
