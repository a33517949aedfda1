// Named displays: creation, initial values, selection, drawing into a
// display, its home window and viewport, the frame and temporary windows,
// and the drawn extent.

#include <algorithm>
#include <cmath>
#include <string>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/recorder/recorder.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/transform/transform.h"

namespace gdrawing {

using namespace detail;

namespace {

// Keeps the named displays in numbered slots per type and moves one of them at a time into the
// graphics kernel. DWNDIS takes a slot and has DWIDIS fill it; DWSDIS loads its view, window and
// viewport into the kernel; DWBDIS then opens a picture and DWEDIS closes it. While a picture is
// drawn, DWWCTR gathers the extent of the points, from which DWEDIS derives the display's new
// centre and frame. The display table and the drawn extent are shared by all these routines, so
// selection has to come before anything that acts on the selected display. Windows are stored as
// for a square device and stretched for the real one when they are handed over.
constexpr std::array<int32_t, 3> kSlotLimit = {6, 4, 4};

// Types and slots both count from 1, so 0 means that none was found.
struct Lookup {
  int32_t type = 0, slot = 0;
};

// The display lookup: status 4 for an illegal type, 2 when the name is not
// among the type's displays; else the slot, status unchanged.
Lookup find(std::string_view type, std::string_view name, int32_t& status) {
  Lookup l;
  l.type = type_number(type);
  if (l.type == 0) {
    status = 4;
    return l;
  }
  // Names are stored padded to the same width by DWNDIS, so both sides of the comparison have
  // equal length.
  const std::string key = padded(name, kDisplayNameWidth);
  // next_free is the first unused slot, so the search stops before it.
  for (int32_t s = 1; s < displayTable().next_free[static_cast<std::size_t>(l.type - 1)]; ++s)
    if (display(l.type, s).name == key) {
      l.slot = s;
      return l;
    }
  status = 2;
  return l;
}

// The messages of a failed lookup; true when the lookup failed.
bool lookup_failed(std::string_view routine, std::string_view type, std::string_view name, int32_t status) {
  // Turns the status of find into messages that name the calling routine; a status other than 4 or
  // 2 counts as found.
  if (status == 4) {
    base::MSGPUT("ERROR: " + std::string(routine) + " called with illegal display type:");
    base::MSGATX(1, trimmed(type));
    base::MSGUSE(2);
    return true;
  }
  if (status == 2) {
    base::MSGPUT("There is no");
    base::MSGATX(1, trimmed(type));
    base::MSGATX(1, "display with name:");
    base::MSGATX(1, trimmed(name));
    base::MSGPUT("Please call DWNDIS before " + std::string(routine) + ".");
    base::MSGUSE(2);
    return true;
  }
  return false;
}

// The display for a routine; false, with the lookup's message and status,
// when there is none.
bool look_up(std::string_view routine, std::string_view type, std::string_view name, Lookup& l, int32_t& status) {
  // The search starts from a status of its own, because find leaves the status alone on success.
  // The caller's status is written on failure alone, so a routine that reports success has to set
  // 0 itself, as DWSDIS does.
  int32_t st = 0;
  l = find(type, name, st);
  if (!lookup_failed(routine, type, name, st)) return true;
  status = st;
  return false;
}

// DWBDIS sets drawing_type to the selected type, and DWEDIS puts it back to 0.
bool drawing_display() { return displayTable().drawing_type >= 1; }
bool is_selected(const Lookup& l) {
  return displayTable().selected_type == l.type && displayTable().selected_slot == l.slot;
}

// Writes the middle into the centre and returns the window unchanged, so that a caller sets both
// in one statement.
Window middle_window(const Window& w, std::array<float, 3>& centre) {
  centre = {(w[0] + w[1]) / 2, (w[2] + w[3]) / 2, (w[4] + w[5]) / 2};
  return w;
}

// Makes the drawn extent this single point, so that CENTER gives it back as long as nothing else
// is added.
void set_one_point(const std::array<float, 3>& p) {
  std::array<float, 1> x{p[0]}, y{p[1]}, z{p[2]};
  int32_t n = 1;
  DWWCTR("SET", n, x, y, z);
}

// Each pair ordered low, high.
Window ordered(std::span<const float, 6> w) {
  Window o{};
  for (std::size_t k = 0; k < 6; k += 2) {
    o[k] = std::min(w[k], w[k + 1]);
    o[k + 1] = std::max(w[k], w[k + 1]);
  }
  return o;
}

// A window without extent along an axis (a model of one node, or a flat
// one) is widened along it about its centre to the largest extent of the
// others, or to 1 when it has none, so that fitting it to a viewport works.
Window widened(Window w) {
  // For example {2, 2, 0, 4, 5, 5} has the largest extent 4, so x becomes 0 to 4 and z becomes 3
  // to 7, while y is kept.
  float largest = 0.0f;
  for (std::size_t k = 0; k < 6; k += 2) largest = std::max(largest, w[k + 1] - w[k]);
  // Written as a negation so that zero extents take this path too; an infinite extent would
  // otherwise spoil the axes that are widened.
  if (!(largest > 0.0f) || !std::isfinite(largest)) largest = 1.0f;
  for (std::size_t k = 0; k < 6; k += 2)
    if (!(w[k + 1] - w[k] > 0.0f)) {
      const float c = (w[k] + w[k + 1]) / 2;
      w[k] = c - largest / 2;
      w[k + 1] = c + largest / 2;
    }
  return w;
}

void fatal(std::string_view line, std::string_view more) {
  base::MSGPUT(line);
  base::MSGATX(1, more);
  base::MSGSYS("DWWCTR");
}

}  // namespace

// The viewport in fractions of the drawing, shrunk towards the origin by the table's factors: with
// sx = 0.5, x from 0.5 to 1 becomes 0.25 to 0.5. Reserved displays keep their full size.
Viewport detail::effective_viewport(int32_t type, int32_t slot) {
  const DWDTAB& t = displayTable();
  const Viewport& v = display(type, slot).viewport;
  const float sx = is_reserved(type, slot) ? 1.0f : t.sx, sy = is_reserved(type, slot) ? 1.0f : t.sy;
  return {sx * v[0], sx * v[1], sy * v[2], sy * v[3]};
}

// Width over height of the device. Callers compare the result with exactly 1, so a nearly square
// device must give 1 itself; a device without a usable size counts as square.
float detail::device_aspect() {
  const Viewport& dv = displayTable().device_viewport;
  const float w = dv[1] - dv[0], h = dv[3] - dv[2];
  if (!(w > 0.0f) || !(h > 0.0f) || !std::isfinite(w / h)) return 1.0f;
  // A square device's viewport is computed in two ways that may differ in
  // their last bits.
  return std::fabs(w - h) <= 1e-5f * std::max(w, h) ? 1.0f : w / h;
}

// The same fractions placed inside the device's own viewport. On a device that is 0 to 1 wide and
// 0 to 0.75 high, y from 0.5 to 1 becomes 0.375 to 0.75 when sy is 1.
Viewport detail::drawn_viewport(int32_t type, int32_t slot) {
  const DWDTAB& t = displayTable();
  const Display& d = display(type, slot);
  const float sx = is_reserved(type, slot) ? 1.0f : t.sx, sy = is_reserved(type, slot) ? 1.0f : t.sy;
  const Viewport& dv = t.device_viewport;
  return {dv[0] + sx * (dv[1] - dv[0]) * d.viewport[0], dv[0] + sx * (dv[1] - dv[0]) * d.viewport[1],
          dv[2] + sy * (dv[3] - dv[2]) * d.viewport[2], dv[2] + sy * (dv[3] - dv[2]) * d.viewport[3]};
}

// The viewport that goes to the kernel when a display is selected. DWBDIS replaces it by the drawn
// viewport.
Viewport detail::kernel_viewport(int32_t type, int32_t slot) {
  return device_aspect() == 1.0f ? effective_viewport(type, slot) : drawn_viewport(type, slot);
}

namespace {
// The window W scaled about its middle by F along x (F > 0) or, for a
// negative F, by -F along y.
Window scaled_about_middle(Window w, float f) {
  // Position of the low end of the chosen pair. With f = 2 an x range of 0 to 10 has middle 5 and
  // new half width 10, giving -5 to 15; the other pairs stay.
  const std::size_t lo = f > 0 ? 0 : 2;
  const float k = std::fabs(f), m = (w[lo] + w[lo + 1]) / 2, half = (w[lo + 1] - w[lo]) / 2 * k;
  w[lo] = m - half;
  w[lo + 1] = m + half;
  return w;
}
}  // namespace

// Enlarges the window along the longer side of the device so that a unit has the same length in x
// and y. At aspect 2 an x range of 0 to 1 becomes -0.5 to 1.5; at aspect 0.5 the same happens to
// y.
Window detail::device_window(const Window& stored) {
  const float a = device_aspect();
  if (a == 1.0f) return stored;
  return scaled_about_middle(stored, a > 1.0f ? a : -1.0f / a);
}

// The inverse of device_window, up to rounding: the axis that was enlarged there is shrunk by the
// same factor.
Window detail::stored_window(const Window& device) {
  const float a = device_aspect();
  if (a == 1.0f) return device;
  return scaled_about_middle(device, a > 1.0f ? 1.0f / a : -a);
}

void DWNDIS(std::string_view type, std::string_view name, int32_t& status) {
  // Here an unsuccessful search is the wanted result: status 2 means that the name is free. An
  // existing name leaves the 0 passed in by the caller, which is reported below as a duplicate.
  const Lookup l = find(type, name, status);
  if (status == 4) {
    base::MSGPUT("ERROR: DWNDIS called with illegal display type:");
    base::MSGATX(1, trimmed(type));
    base::MSGUSE(2);
    return;
  }
  if (status == 0) {
    base::MSGPUT("Cannot initialize new");
    base::MSGATX(1, trimmed(type));
    base::MSGATX(1, "display with name:");
    base::MSGATX(1, trimmed(name));
    base::MSGPUT("There is another display with the same name.");
    base::MSGUSE(2);
    status = 6;
    return;
  }
  status = 0;
  DWDTAB& t = displayTable();
  int32_t& next = t.next_free[static_cast<std::size_t>(l.type - 1)];
  // A slot number equal to the limit may still be given out, so next_free ends one above the limit
  // when a type is full.
  if (next > kSlotLimit[static_cast<std::size_t>(l.type - 1)]) {
    base::MSGPUT("No more");
    base::MSGATX(1, trimmed(type));
    base::MSGATX(1, "displays available.");
    base::MSGATX(1, "Cannot initialize new display.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  // The slot must be counted and the name stored before DWIDIS is called, because DWIDIS finds the
  // display again by its name.
  const int32_t slot = next++;
  Display& d = display(l.type, slot);
  d.name = padded(name, kDisplayNameWidth);
  // A unit matrix, needed already now: DWIDIS may select the display through DWSDIS, which loads
  // this view into the kernel.
  d.view = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  DWIDIS(type, name, status);
}

void DWIDIS(std::string_view type, std::string_view name, int32_t& status) {
  Lookup l;
  if (!look_up("DWIDIS", type, name, l, status)) return;
  DWDTAB& t = displayTable();
  // While a display is drawn, it alone may be set back to its initial values.
  if (drawing_display() && !is_selected(l)) {
    base::MSGPUT("Programming error using Ploven routine DWIDIS");
    base::MSGPUT("Cannot initialize a display while it is being");
    base::MSGATX(1, "drawn");
    base::MSGUSE(2);
    return;
  }
  Display& d = display(l.type, l.slot);
  d.viewport = {0, 1, 0, 1};
  // Graph displays, type 1, start with the range 0 to 1 on each axis, the others with a range
  // centred on zero.
  const Window w = l.type == 1 ? Window{0, 1, 0, 1, 0, 1} : Window{-1, 1, -1, 1, -1, 1};
  d.home = d.frame = d.temp = middle_window(w, d.centre);
  set_one_point(d.centre);
  const int32_t before_type = t.selected_type, before_slot = t.selected_slot;
  // The calls below for colours and view act on the selected display, so this one has to be
  // selected for a while. If another was selected, DWSDIS makes the change and thereby saves that
  // display's view; otherwise setting the two numbers is enough.
  const bool other_before = before_type != 0 && !is_selected(l);
  if (!other_before) {
    t.selected_type = l.type;
    t.selected_slot = l.slot;
  } else {
    int32_t s = 0;
    DWSDIS(type, name, s);
  }
  gkernel::IDEN();
  if (l.type == 1) {
    const std::array<float, 3> up = {0, 0, 1};
    DWSPOS(2, up);
  }
  // Takes the view from the kernel, including what DWSPOS did to it for a graph display.
  gkernel::SAVTRN(d.view);
  d.defaults = {1, 1, 1};
  d.char_factor = 1.0f;
  d.font = 0;
  d.edge_types.fill(1);
  for (std::string_view c : {"Text", "Point", "Line", "Polygon-Surface", "Polygon-Edge"}) {
    std::string colour = "Default";
    // Number 0 makes this set all the edge positions of Polygon-Edge; for the other classes here
    // the number is not used.
    DWOCOL("PUT", c, 0, colour);
    DWWCIN(c, "Default");
  }
  if (l.type == 1) {
    // Built afresh and then copied over the old options, so a graph that is initialized again
    // loses its earlier settings.
    GraphOptions g;
    g.curve.fill(-1);
    g.active.fill(-1);
    g.colour.fill(-1);
    g.line_type.fill(-1);
    g.marker_type.fill(-1);
    g.fill.fill(-1);
    g.kind.fill(1);
    g.levels.fill({0.0f, 0.2f, 1.0f});
    g.axes[0].title = padded("X", 60);
    g.axes[1].title = padded("Y", 60);
    g.axes[2].title = padded("Z", 60);
    d.graph = g;
  } else {
    // DWOCOL ignores the element classes for graph displays, so they are set for the other types
    // only.
    for (std::string_view c : {"Element-Centroid", "Element-Node", "Element-Edge"}) {
      std::string colour = "Default";
      DWOCOL("PUT", c, 0, colour);
    }
    d.shrink = d.slope = 1.0f;
  }
  // Puts the selection back as it was found: the other display is selected again, or none. A
  // display that was itself selected at the start stays selected.
  if (other_before) {
    const Display& b = display(before_type, before_slot);
    // A separate status, so that returning to the earlier display does not touch the caller's.
    int32_t s = 0;
    DWSDIS(type_text(before_type), b.name, s);
  } else if (before_type == 0) {
    t.selected_type = 0;
    t.selected_slot = 0;
  }
}

void DWSDIS(std::string_view type, std::string_view name, int32_t& status) {
  Lookup l;
  if (!look_up("DWSDIS", type, name, l, status)) return;
  DWDTAB& t = displayTable();
  if (drawing_display() && !is_selected(l)) {
    base::MSGPUT("Another display is currently being drawn.");
    base::MSGPUT("Cannot select");
    base::MSGATX(1, trimmed(type));
    base::MSGATX(1, "display with name:");
    base::MSGATX(1, trimmed(name));
    base::MSGUSE(2);
    status = 3;
    return;
  }
  status = 0;
  // The kernel holds one current transformation. It has to be saved in the outgoing display before
  // the selection numbers change, because selected() follows them.
  if (t.selected_type != 0) gkernel::SAVTRN(selected().view);
  t.selected_type = l.type;
  t.selected_slot = l.slot;
  Display& d = selected();
  gkernel::TRAN(d.view);
  const Viewport v = effective_viewport(l.type, l.slot);
  // The temporary window passes through DWWSWI with the viewport first, and after that it is
  // stretched for the device. The stretched copy goes to current_window, so the stored one stays
  // free of the device's shape.
  DWWSWI(v, d.temp);
  t.current_window = device_window(d.temp);
  gkernel::WINDW3(t.current_window);
  // The flat window takes the first four numbers, the x and y pairs.
  gkernel::WINDW(std::span<const float, 4>(t.current_window.data(), 4));
  gkernel::VPORT(kernel_viewport(l.type, l.slot));
  set_one_point(d.centre);
  // DWSWIN cannot place the eye itself, because DWSPOS works on the selected display and DWSWIN
  // refuses that one. It leaves this mark, which is cleared once the eye is set.
  if (l.type != 1 && d.eye_pending) {
    const std::array<float, 3> eye = d.eye;
    DWSPOS(2, eye);
    d.eye_pending = false;
  }
}

void DWBDIS(std::string_view type, std::string_view name, int32_t& status) {
  // Set beforehand as the answer for both refusals on the next line; DWSDIS overwrites it later.
  status = 3;
  if (DWWCHK("Drawing", false, true, "DWBDIS") || DWWCHK("Drawing DIS", true, true, "DWBDIS")) return;
  Lookup l;
  if (!look_up("DWBDIS", type, name, l, status)) return;
  DWSDIS(type, name, status);
  if (status != 0) return;
  DWDTAB& t = displayTable();
  // From here on DWSDIS, DWIDIS and DWSVPT treat this display as being drawn, until DWEDIS ends
  // it.
  t.drawing_type = t.selected_type;
  record_note("BEGIN DISPLAY " + std::string(type_text(l.type)) + " " + std::string(trimmed(name)));
  const bool reserved = is_reserved(l.type, l.slot);
  // Ordinary displays begin with the default colours, which drops any other scheme in the table.
  // Reserved displays keep the table as it is.
  if (!reserved) {
    DWWCOT("Default", 0, {}, {});
    DWWCTB();
  }
  const Display& d = selected();
  t.current_viewport = drawn_viewport(l.type, l.slot);
  gkernel::VPORT(t.current_viewport);
  // The picture number combines type and slot, so 3D slot 1 is picture 31. Numbers stay distinct
  // as long as slots are below 10.
  gkernel::BGNPIC(10 * l.type + l.slot);
  int32_t n = 0;
  // Has to follow DWSDIS, since the empty extent is built from the current window.
  DWWCTR("RESET", n, {}, {}, {});
  // Object 0 is no known class, but the foreground index is not negative and so DWWGCO returns
  // before it looks at the object.
  gkernel::COTIND(DWWGCO(0, colourTable().foreground));
  DWSCHS("ABSOLUTE", d.char_factor);
}

void DWEDIS(int32_t& status) {
  // The answer when no display is being drawn.
  status = 1;
  if (DWWCHK("Drawing DIS", false, true, "DWEDIS")) return;
  status = 0;
  DWDTAB& t = displayTable();
  Display& d = selected();
  // 2D and 3D displays get a small axis cross near the lower left corner; graph displays do not.
  if (t.selected_type == 2 || t.selected_type == 3) {
    const Viewport& v = t.current_viewport;
    const float w = v[1] - v[0], h = v[3] - v[2];
    // As long on a device wider than high as on a square one.
    const float ox = v[0] + 0.05f * w, oy = v[2] + 0.05f * h, len = 0.03f * w / std::max(1.0f, device_aspect());
    // Two points on the screen are taken back to user coordinates, and their distance there is the
    // length of every axis. All axes thus have one length in user space, and one that points away
    // from the viewer looks shorter.
    const Point o = window_to_user(ndc_to_window(ox, oy)), e = window_to_user(ndc_to_window(ox + len, oy));
    const float l = std::sqrt((e[0] - o[0]) * (e[0] - o[0]) + (e[1] - o[1]) * (e[1] - o[1]) + (e[2] - o[2]) * (e[2] - o[2]));
    const int axes = t.selected_type == 3 ? 3 : 2;
    static constexpr std::array<std::string_view, 3> kNames = {"X", "Y", "Z"};
    for (int a = 0; a < axes; ++a) {
      std::array<float, 3> end = o;
      end[static_cast<std::size_t>(a)] += l;
      gkernel::LINE3(o[0], o[1], o[2], 0);
      gkernel::LINE3(end[0], end[1], end[2], 1);
      DW2TXT(kNames[static_cast<std::size_t>(a)]);
    }
  }
  std::array<float, 1> cx{}, cy{}, cz{};
  int32_t n = 0;
  // The centre comes from the visible points, while the frame below comes from all of them, so a
  // later view can bring back what lay outside the window.
  DWWCTR("CENTER", n, cx, cy, cz);
  d.centre = {cx[0], cy[0], cz[0]};
  std::array<float, 2> fx{}, fy{}, fz{};
  DWWCTR("FRAME", n, fx, fy, fz);
  d.frame = {fx[0], fx[1], fy[0], fy[1], fz[0], fz[1]};
  // Kept for the next selection, which loads the view from the display and not from the kernel.
  gkernel::SAVTRN(d.view);
  gkernel::ENDPIC();
  t.current_viewport = t.device_viewport;
  gkernel::VPORT(t.current_viewport);
  t.drawing_type = 0;
  record_note("END DISPLAY");
}

void DWSWIN(std::string_view type, std::string_view name, std::span<const float, 6> window, int32_t& status) {
  Lookup l;
  if (!look_up("DWSWIN", type, name, l, status)) return;
  // Selection copies the temporary window into the kernel and current_window, so a change here
  // would leave those copies behind. The display has to be unselected, which is stricter than for
  // the viewport.
  if (is_selected(l)) {
    base::MSGPUT("Illegal attempt to change the window of");
    base::MSGATX(1, trimmed(type));
    base::MSGATX(1, "display with ID");
    base::MSGAIN(1, l.slot);
    base::MSGATX(0, ". The window cannot be changed while the");
    base::MSGATX(1, "display is selected or being drawn.");
    base::MSGUSE(2);
    status = 3;
    return;
  }
  Display& d = display(l.type, l.slot);
  // Ordering comes first, because widened measures high minus low and would take a reversed pair
  // for one without extent. All three windows start equal.
  d.home = d.frame = d.temp = middle_window(widened(ordered(window)), d.centre);
  if (l.type != 1) d.eye_pending = true;
}

void DWSVPT(std::string_view type, std::string_view name, std::span<const float, 4> viewport, int32_t& status) {
  Lookup l;
  if (!look_up("DWSVPT", type, name, l, status)) return;
  // A display that is selected but not being drawn may be changed; the kernel gets the new
  // viewport at the next selection.
  if (drawing_display() && is_selected(l)) {
    base::MSGPUT("Illegal attempt to change the viewport of");
    base::MSGATX(1, trimmed(type));
    base::MSGATX(1, "display with name:");
    base::MSGATX(1, trimmed(name));
    base::MSGATX(0, ". The viewport cannot be changed while the");
    base::MSGATX(1, "display is being drawn.");
    base::MSGUSE(2);
    status = 3;
    return;
  }
  // Both pairs must rise strictly, so a viewport without width or height is refused and the stored
  // one stays.
  if (viewport[0] < viewport[1] && viewport[2] < viewport[3]) {
    std::copy(viewport.begin(), viewport.end(), display(l.type, l.slot).viewport.begin());
    return;
  }
  base::MSGPUT("Attempt to set viewport with illegal");
  base::MSGATX(1, "coordinates:");
  static constexpr std::array<std::string_view, 4> kLines = {"   VPT(1) = Xlo =", "   VPT(2) = Xhi =",
                                                             "   VPT(3) = Ylo =", "   VPT(4) = Yhi ="};
  for (std::size_t k = 0; k < 4; ++k) {
    base::MSGPUT(kLines[k]);
    base::MSGARE(1, viewport[k], "Pretty", 6);
  }
  base::MSGUSE(2);
  status = 5;
}

void DWWIND(std::string_view option, std::span<float, 6> window) {
  const std::string_view o = trimmed(option);
  const bool put = o.substr(0, 3) == "PUT";
  // Storing needs a selected display that is not being drawn; reading needs just the selected
  // display.
  const bool refused = put ? (DWWCHK("Drawing DIS", true, true, "DWWIND") || DWWCHK("Selected DIS", false, true, "DWWIND"))
                           : DWWCHK("Selected DIS", false, true, "DWWIND");
  if (refused) {
    base::MSGPUT("The window of a display cannot be changed while it");
    base::MSGATX(1, "is being drawn.");
    base::MSGUSE(2);
    return;
  }
  const int32_t k = find_option(o, {"PUTframe", "GETframe", "PUTtemp", "GETtemp"});
  Display& d = selected();
  switch (k) {
    // The stored windows change here, but the kernel does not: a new temporary window takes effect
    // when the display is next selected.
    case 1: d.frame = ordered(window); break;
    case 2: std::copy(d.frame.begin(), d.frame.end(), window.begin()); break;
    case 3: d.temp = ordered(window); break;
    case 4: std::copy(d.temp.begin(), d.temp.end(), window.begin()); break;
    default:
      base::MSGPUT("Programming error detected in DWWIND.");
      base::MSGPUT("Action code unknown : $$$$$$$$$$$$$$");
      base::MSGFTX(o);
      base::MSGUSE(2);
  }
}

void DWWCTR(std::string_view option, int32_t& n, std::span<float> x, std::span<float> y, std::span<float> z) {
  Extent& e = drawnExtent();
  const DWDTAB& t = displayTable();
  const std::string_view o = trimmed(option);
  if (o == "SET") {
    // At least one point is read even for n = 0, but no more than the shortest span holds. Without
    // any point the box stays all zeros.
    const std::size_t m = std::min({x.size(), y.size(), z.size(), static_cast<std::size_t>(std::max(n, 1))});
    std::array<float, 6> box = {0, 0, 0, 0, 0, 0};
    for (std::size_t k = 0; k < m; ++k) {
      const std::array<float, 3> p = {x[k], y[k], z[k]};
      for (std::size_t a = 0; a < 3; ++a) {
        // The first point replaces the zeros; comparing with them would pull the origin into the
        // box.
        box[2 * a] = k == 0 ? p[a] : std::min(box[2 * a], p[a]);
        box[2 * a + 1] = k == 0 ? p[a] : std::max(box[2 * a + 1], p[a]);
      }
    }
    e.all = e.visible = box;
    e.all_count = e.visible_count = n;
  } else if (o == "RESET") {
    const Window& w = t.current_window;
    // Each pair starts reversed, low at the window's high end. In a window of 0 to 10 the points 3
    // and 7 thus give 3 to 7, and with no points at all the middle is still that of the window.
    e.all = e.visible = {w[1], w[0], w[3], w[2], w[5], w[4]};
    e.all_count = e.visible_count = 0;
  } else if (o == "ADD") {
    if (!e.tracking) return;
    // A negative count marks an extent that has not been started by SET or RESET.
    if (e.all_count < 0) fatal("DWWCTR must be called with the SET or RESET", "before ADD.");
    const std::size_t m = std::min({x.size(), y.size(), z.size(), static_cast<std::size_t>(std::max(n, 0))});
    const Window& w = t.current_window;
    for (std::size_t k = 0; k < m; ++k) {
      const std::array<float, 3> p = {x[k], y[k], z[k]};
      auto widen = [&](std::array<float, 6>& box) {
        for (std::size_t a = 0; a < 3; ++a) {
          box[2 * a] = std::min(box[2 * a], p[a]);
          box[2 * a + 1] = std::max(box[2 * a + 1], p[a]);
        }
      };
      widen(e.all);
      ++e.all_count;
      float wx = 0, wy = 0, wz = 0;
      // Visibility is judged in window coordinates, in x and y alone with the edges included, but
      // both boxes are widened by the user coordinates.
      gkernel::USRWIN(p[0], p[1], p[2], wx, wy, wz);
      if (w[0] <= wx && wx <= w[1] && w[2] <= wy && wy <= w[3]) {
        widen(e.visible);
        ++e.visible_count;
      }
    }
  } else if (o == "CENTER") {
    if (e.visible_count < 0) fatal("DWWCTR must be called with the SET or RESET", "before CENTER.");
    n = 1;
    if (!x.empty() && !y.empty() && !z.empty()) {
      x[0] = (e.visible[0] + e.visible[1]) / 2;
      y[0] = (e.visible[2] + e.visible[3]) / 2;
      z[0] = (e.visible[4] + e.visible[5]) / 2;
    }
  } else if (o == "FRAME") {
    const Viewport v = t.selected_type != 0 ? selected().viewport : Viewport{0, 1, 0, 1};
    const float dx = e.all[1] - e.all[0], dy = e.all[3] - e.all[2], dz = e.all[5] - e.all[4];
    // The space diagonal becomes the side of a cube about the middle, so the drawing fits from
    // every direction. A box of 3 by 4 by 0 gives 5 along each axis.
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    Window f = t.current_window;
    // Up to two points, or a diagonal that is zero or not finite, make no useful frame, and the
    // current window is returned.
    if (e.all_count > 2 && d != 0.0f && std::isfinite(d)) {
      for (std::size_t a = 0; a < 3; ++a) {
        const float c = (e.all[2 * a] + e.all[2 * a + 1]) / 2;
        f[2 * a] = c - d / 2;
        f[2 * a + 1] = c + d / 2;
      }
      DWWSWI(v, f);
    }
    n = 2;
    if (x.size() >= 2 && y.size() >= 2 && z.size() >= 2) {
      x[0] = f[0], x[1] = f[1], y[0] = f[2], y[1] = f[3], z[0] = f[4], z[1] = f[5];
    }
  } else if (o == "ENABLE") {
    // RESET and SET leave this switch alone, so it lasts from one picture to the next.
    e.tracking = true;
  } else if (o == "DISABLE") {
    e.tracking = false;
  } else {
    fatal("DWWCTR called with illegal OPTION:", o);
  }
}

}  // namespace gdrawing
