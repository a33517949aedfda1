// Lines of the display being drawn.

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/transform/transform.h"

namespace gdrawing {

using namespace detail;

// True only when all points lie beyond the same side of the window, so DWDLIN can skip the line.
// With a window of 0 to 1 both ways, (-1, 0.5) and (0.5, 2) share no side and count as visible,
// though the line misses the window. Points on the border are inside, and no points at all give
// true.
bool detail::invisible(std::span<const float> x, std::span<const float> y, std::span<const float> z) {
  const Window& w = displayTable().current_window;
  bool left = true, right = true, below = true, above = true;
  for (std::size_t k = 0; k < x.size() && k < y.size() && k < z.size(); ++k) {
    float wx = 0, wy = 0, wz = 0;
    gkernel::USRWIN(x[k], y[k], z[k], wx, wy, wz);
    left = left && wx < w[0];
    right = right && wx > w[1];
    below = below && wy < w[2];
    above = above && wy > w[3];
    if (!left && !right && !below && !above) return false;
  }
  return left || right || below || above;
}

// Needs a selected display, since the slot, counted from 1, indexes the table. A class set to
// follow the elements takes one of their colours; any other value gives the class its own.
int32_t detail::class_colour(int32_t cls) {
  const Display& d = selected();
  const int32_t row = cls == kText ? 4 : cls - 1;
  const int32_t follow = colourTable().follow[static_cast<std::size_t>(row)][static_cast<std::size_t>(displayTable().selected_slot - 1)];
  if (follow == kElementCentroid) return d.centroid_colour;
  if (follow == kElementNode) return d.node_colour;
  if (follow == kElementEdge) return d.element_edge_colour;
  switch (cls) {
    case kPoint: return d.point_colour;
    case kLine: return d.line_colour;
    case kPolygonSurface: return d.surface_colour;
    case kPolygonEdge: return d.edge_colours[0];
    default: return d.text_colour;
  }
}

void DWDLIN(int32_t pick, std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z,
            int32_t line_type, int32_t& status) {
  // Type 0 is refused too: the drawing is open but has no display.
  if (displayTable().drawing_type < 1) {
    base::MSGPUT("Programming error using Ploven routine DWDLIN");
    base::MSGPUT("A display is not being drawn");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  status = 0;
  const int32_t colour = DWWGCO(kLine, class_colour(kLine));
  const int32_t type = line_type == -1 ? selected().defaults[0] : line_type;
  // The visibility test uses these copies after DWWCTR; the record keeps the caller's coordinates.
  std::array<float, 2> xs = {x[0], x[1]}, ys = {y[0], y[1]}, zs = {z[0], z[1]};
  int32_t n = 2;
  DWWCTR("ADD", n, xs, ys, zs);
  // An invisible line is no error: status stays 0 and nothing is recorded.
  if (invisible(xs, ys, zs)) return;
  Record r;
  r.kind = 2;
  r.colour = colour;
  r.line_type = type;
  r.points = {{x[0], y[0], z[0]}, {x[1], y[1], z[1]}};
  r.pick = pick;
  // 1 means draw now, a negative value is a failure; otherwise nothing is drawn here and status
  // stays 0.
  const int32_t recorded = record(r);
  if (recorded == 1) draw_record(r);
  else if (recorded < 0) status = -1;
}

}  // namespace gdrawing
