// Loading the drawing settings from the settings dictionary (DWSDEF).

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/plot/plot.h"
#include "tabledb/settings/settings.h"

namespace gdrawing {

using namespace detail;

namespace {

// Every existing graph display, the reserved one included.
template <class F>
void each_graph(F&& f) {
  // next_free holds the first unused slot of each type, so the slots in use end just below it.
  // Types count from 1 but the array from 0, hence index 0 for the graphs.
  for (int32_t s = 1; s < displayTable().next_free[0]; ++s) f(display(1, s).graph);
}

// A real setting that the drawing can use: finite, and above 0 where a size.
bool usable(float v, bool size) { return std::isfinite(v) && (!size || v > 0.0f); }

// Fill kind of a setting: negative hollow (0), 0 solid (2), positive hatched (1).
int32_t fill_kind(int32_t v) { return v < 0 ? 0 : v == 0 ? 2 : 1; }

// A stored choice 1, 2, ... as the option 0, 1, ...; the lowest integer
// stays itself (an option out of range, refused where it is used).
int32_t less_one(int32_t v) { return v == std::numeric_limits<int32_t>::min() ? v : v - 1; }

// Loads the options of axis a (0 to 2), whose keys start with "GRA ", the letter and a blank. An
// option whose setting cannot be read keeps its value.
void load_axis(int32_t a, char letter) {
  const std::string p = std::string("GRA ") + letter + " ";
  int32_t v = 0;
  if (tabledb::DAGEIC(p + "DEC-FO", v)) each_graph([&](GraphOptions& g) { g.axes[static_cast<std::size_t>(a)].format = v; });
  if (tabledb::DAGEIC(p + "FIX/FR", v)) {
    if (v == 1) {
      float lo = 0.0f, hi = 0.0f;
      tabledb::DAGERC(p + "MIN", lo);
      tabledb::DAGERC(p + "MAX", hi);
      // Limits that no axis can take are kept as stored: the graph drawing
      // reports them and takes the limits from the data.
      const float step = usable(lo, false) && usable(hi, false) ? (hi - lo) * 0.1f : 0.0f;
      each_graph([&](GraphOptions& g) {
        GraphAxis& x = g.axes[static_cast<std::size_t>(a)];
        x.limits = -1;
        x.range = {lo, hi, step};
      });
    } else {
      // Only the switch is reset. The range keeps its old numbers.
      each_graph([&](GraphOptions& g) { g.axes[static_cast<std::size_t>(a)].limits = 0; });
    }
  }
  // A stored 2 becomes -1, and any other value becomes 0.
  if (tabledb::DAGEIC(p + "LOGLIN", v))
    each_graph([&](GraphOptions& g) { g.axes[static_cast<std::size_t>(a)].scale = v == 2 ? -1 : 0; });
  // The same key holds a number and a text. Number 1 leaves the title alone, and any other number
  // has the text read and the title locked.
  if (tabledb::DAGEIC(p + "TITLE", v) && v != 1) {
    std::string title(60, ' ');
    if (tabledb::DAGETC(p + "TITLE", title))
      each_graph([&](GraphOptions& g) {
        GraphAxis& x = g.axes[static_cast<std::size_t>(a)];
        x.title = padded(title, 60);
        x.title_lock = -1;
      });
  }
}

// The first 50 values of an integer-array setting into one field of every
// graph display.
void load_curve_array(std::string_view key, std::array<int32_t, kCurvePositions> GraphOptions::*field) {
  // count goes in as the room available and comes back as the number of values, so both it and the
  // status are checked before use.
  std::array<int32_t, kCurvePositions> values{};
  int32_t count = kCurvePositions, status = 0;
  tabledb::DAGEIA(key, kCurvePositions, 1, count, values, status);
  if (status < 0 || count <= 0) return;
  // Keeps the copy within the arrays if the count that comes back is larger than they are.
  count = std::min<int32_t>(count, kCurvePositions);
  each_graph([&](GraphOptions& g) {
    // Positions past count keep their values: three stored values replace only the first three.
    for (int32_t k = 0; k < count; ++k) (g.*field)[static_cast<std::size_t>(k)] = values[static_cast<std::size_t>(k)];
  });
}

}  // namespace

// Each setting is applied on its own, and one in error gives a warning while the rest are still
// read. status is only ever set to 1 here, so the caller must set it to 0 beforehand.
void DWSDEF(int32_t& status) {
  DWSETT& s = drawingSettings();
  int32_t v = 0;
  float r = 0.0f;
  if (tabledb::DAGEIC("DISP DEVICE ", v)) s.screen_device = v;
  if (tabledb::DAGEIC("PLOT DEVICE ", v)) s.plot_device = v;
  // Read after the two devices, because 1 selects the screen device and anything else the plot
  // device, both as just loaded.
  if (tabledb::DAGEIC("DISP DESTINA", v)) {
    int32_t st = 0;
    DWSDEV(v == 1 ? s.screen_device : s.plot_device, st);
    if (st != 0) {
      base::MSGPUT("WARNING: Display device setting is in error");
      base::MSGUSE(1);
      status = 1;
    }
  }
  // The four edges are read into a copy and handed over together, so a window of which only some
  // edges are stored changes nothing.
  std::array<int32_t, 4> ws = s.ws_window;
  bool ws_read = true;
  // Unlike &&, &= still evaluates its right side after a failure, so all four reads take place.
  ws_read &= tabledb::DAGEIC("DISP WI LEFT", ws[0]);
  ws_read &= tabledb::DAGEIC("DISP WI RIGH", ws[1]);
  ws_read &= tabledb::DAGEIC("DISP WI BOTT", ws[2]);
  ws_read &= tabledb::DAGEIC("DISP WI TOP ", ws[3]);
  if (ws_read) {
    int32_t st = 0;
    DWOWWS("PUT", ws, st);
    if (st != 0) {
      base::MSGPUT("WARNING: Workstation-Window setting is in error");
      base::MSGUSE(1);
      status = 1;
    }
  }
  std::array<float, 3> eye{};
  // An eye point too near the origin gives no usable direction: (0.003, 0, 0) has the squared
  // length 0.000009 and is passed over. An accepted one goes to every model slot of types 2 and 3,
  // whether or not the slot is in use.
  if (tabledb::DAGERC("DRAW EYE X", eye[0]) && tabledb::DAGERC("DRAW EYE Y", eye[1]) &&
      tabledb::DAGERC("DRAW EYE Z", eye[2]) && usable(eye[0], false) && usable(eye[1], false) &&
      usable(eye[2], false) && eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2] > 1.0e-5f)
    for (int32_t t = 2; t <= 3; ++t)
      for (int32_t k = 1; k <= kModelSlots; ++k) display(t, k).eye = eye;
  if (tabledb::DAGEIC("DRAW CHARACT", v)) s.soft_chars = v;
  if (tabledb::DAGEIC("DRAW FONT SZ", v)) s.size_mode = v;
  // Sizes that no text could be drawn with are passed over.
  if (tabledb::DAGERC("DRAW FONT FA", r) && usable(r, true)) s.size_factor = r;
  if (tabledb::DAGERC("DRAW FONT MM", r) && usable(r, true)) s.size_mm = r;
  if (tabledb::DAGEIC("PLOT PAGE-SI", v)) DWOPSC("PUT", v);
  if (tabledb::DAGEIC("DISP COLOUR ", v)) s.screen_colour = v;
  if (tabledb::DAGEIC("PLOT COLOUR ", v)) s.plot_colour = v;
  std::string text(72, ' ');
  if (tabledb::DAGETC("FIL PLO PRFX", text)) s.prefix = padded(text, 72);
  // The buffer is set back to blanks at the width of the next text, so nothing of the text before
  // remains in it.
  text.assign(72, ' ');
  if (tabledb::DAGETC("FIL PLO NAME", text)) s.plot_name = padded(text, 72);
  text.assign(60, ' ');
  if (tabledb::DAGETC("COMPANY NAME", text)) s.company = padded(text, 60);
  if (tabledb::DAGEIC("DRAW FRAME", v)) s.frame = v;
  if (tabledb::DAGEIC("DRAW FONT", v)) {
    // The kernel knows fonts 0 to 127; another number would stop the
    // program at the first text.
    if (v < 0 || v > 127) {
      base::MSGPUT("WARNING: Font setting is in error:");
      base::MSGAIN(1, v);
      base::MSGUSE(1);
      status = 1;
    } else {
      // Fonts go to the slots in use of every type, not only to the graphs.
      for (int32_t t = 1; t <= kTypes; ++t)
        for (int32_t k = 1; k < displayTable().next_free[static_cast<std::size_t>(t - 1)]; ++k) display(t, k).font = v;
    }
  }
  // Option 1 stands for line type 3, and other values are taken as they are.
  if (tabledb::DAGEIC("DRAW GRID", v)) each_graph([&](GraphOptions& g) { g.grid = v == 1 ? 3 : v; });
  load_curve_array("GRA LIN L-TY", &GraphOptions::line_type);
  if (tabledb::DAGEIC("GRA LIN MARK", v)) each_graph([&](GraphOptions& g) { g.markers = v == 1 ? -1 : 0; });
  if (tabledb::DAGERC("GRA LIN M-SI", r) && usable(r, true)) each_graph([&](GraphOptions& g) { g.marker_size = r; });
  load_curve_array("GRA LIN M-TY", &GraphOptions::marker_type);
  if (tabledb::DAGEIC("GRA HIS FILL", v)) s.histogram_fill = fill_kind(v);
  if (tabledb::DAGEIC("GRA BAR FILL", v)) s.bar_fill = fill_kind(v);
  if (tabledb::DAGEIC("GRA PIE FILL", v)) s.pie_fill = fill_kind(v);
  load_axis(0, 'X');
  load_axis(1, 'Y');
  load_axis(2, 'Z');
  if (tabledb::DAGEIC("GRA PIE EXPL", v)) {
    std::string segments(60, ' ');
    // Only option 2 with a readable list names segments. Any other case writes blanks, which
    // clears a list loaded earlier.
    if (v != 2 || !tabledb::DAGETC("GRA PIE SEGM", segments)) segments.assign(60, ' ');
    each_graph([&](GraphOptions& g) { g.exploded = padded(segments, 60); });
  }
  if (tabledb::DAGEIC("GRA PIE LAB VIS", v)) each_graph([&](GraphOptions& g) { g.pie_labels = v == 2 ? -1 : 0; });
  // Stored choices count from 1 and the option from 0, so 1 becomes 0.
  if (tabledb::DAGEIC("GRA PIE LAB ORI", v)) each_graph([&](GraphOptions& g) { g.pie_rotate = less_one(v); });
  if (tabledb::DAGEIC("GRA PIE LAB VAL", v)) each_graph([&](GraphOptions& g) { g.pie_values = v == 2 ? -1 : 0; });
  if (tabledb::DAGEIC("GRA PIE LAB POS", v)) each_graph([&](GraphOptions& g) { g.pie_inside = less_one(v); });
  for (int k = 0; k < 4; ++k) {
    text.assign(60, ' ');
    if (tabledb::DAGETC("TITLE USER " + std::to_string(k + 1), text)) s.user_titles[static_cast<std::size_t>(k)] = padded(text, 60);
    // The further titles are blanked on each load, while a user title without a setting stays as
    // it was.
    s.further_titles[static_cast<std::size_t>(k)] = padded("", 60);
  }
}

}  // namespace gdrawing
