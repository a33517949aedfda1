// The screen driver's entry: the open, capabilities, status, flush,
// escapes and window inquiries, and the window operations of picture-code
// group 2 with the driver's window table.

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>

#include "graphics/drivers/winscreen/driver_state.h"
#include "graphics/drivers/winscreen/winscreen.h"
#include "graphics/kernel/device/device.h"

namespace gdrivers {

namespace winscreen {

using gkernel::DEVREQ;
using gkernel::PICBLK;

// Answers the kernel's calls to the screen driver, which enter at WSDRIV: control blocks go on to
// draw_block, requests to the request switch. One State carries what must last between calls,
// above all the window table indexed from 1, the current and the selected window, and the code in
// pending that a status request hands back. The open resets that State, reads the screen from the
// layer and creates window 1, so it has to come first. A window's reread flag ties the parts
// together: it asks for fresh extents at the next selection and tells the clearing code to leave
// that window alone.
void draw_block();  // drawing.cpp
void text_measure();
void new_frame();
void final_frame();
void flush_request();

// Null until make_state first runs. The object behind it is not replaced afterwards: the open
// assigns a fresh State into the same object, so the address stays valid.
State* made_state = nullptr;

State& make_state() {
  static State s;
  made_state = &s;
  return s;
}

// The range test comes first because it keeps the table access in bounds for whatever number a
// caller passes. Entry 0 counts as absent, so 0 can stand for no window.
bool window_exists(int32_t w) { return w >= 1 && w <= kGwWindows && state().windows[static_cast<std::size_t>(w)].kind != 0; }

namespace {

// Installation parameters of the open or the window creation under way:
// integers 1 to 16 and names 1 and 2.
struct Installation {
  std::array<int32_t, 20> ints{};
  std::string name1, name2;
};

// The names come back in buffers of 40 blanks with their lengths apart. Cutting at the clamped
// length makes a name of length 0 an empty string, which is what create_window tests before it
// makes up a title.
Installation read_installation(int32_t count) {
  Installation inst;
  std::array<int32_t, 20> second{};
  std::array<int32_t, 2> lengths{};
  std::array<std::string, 2> names{std::string(40, ' '), std::string(40, ' ')};
  gkernel::G1INST(inst.ints, count, second, count, lengths, names, 2);
  // The handles and the child flag of the open (14 to 16) are also taken
  // from the second table, where the drawing library's device-option calls
  // put them; a value of the first table wins.
  for (std::size_t k = 13; k < 16 && k < static_cast<std::size_t>(std::max(count, 0)); ++k)
    if (inst.ints[k] == 0) inst.ints[k] = second[k];
  inst.name1 = names[0].substr(0, static_cast<std::size_t>(std::clamp(lengths[0], 0, 40)));
  inst.name2 = names[1].substr(0, static_cast<std::size_t>(std::clamp(lengths[1], 0, 40)));
  return inst;
}

// Takes the parameter number counted from 1, while the array starts at 0; k must lie in 1 to 20.
int32_t par(const Installation& inst, int32_t k) { return inst.ints[static_cast<std::size_t>(k - 1)]; }

// Needs s.scale, s.xmax and s.ymax of the selected window, so select_current copies those first.
// Sizes are in units of the scale, normally the smaller extent: 800 by 600 pixels with scale 600
// gives 1.333 by 1.0.
void compute_reals() {
  State& s = state();
  const float S = s.scale > 0 ? s.scale : 1.0f;
  // The length in metres of one unit on the screen. With a screen of 320 mm over 1920 pixels and a
  // scale of 600 it is 320 * 600 / 1920 = 100 mm, so 0.1. An unknown screen width gives 0 instead
  // of a division by zero.
  const float size_m = s.screen_xmax > 0 ? (static_cast<float>(s.screen_mm) * S / static_cast<float>(s.screen_xmax)) / 1000.0f : 0.0f;
  s.reals = {static_cast<float>(s.xmax) / S, static_cast<float>(s.ymax) / S, 10000.0f, size_m, 1.0f / (S + 0.1f), 0.1f};
}

// Parent extents of a window of kind k with parent reference p.
void parent_extents(int32_t kind, int32_t parent, int32_t& px, int32_t& py) {
  State& s = state();
  int32_t xmin = 0, ymin = 0;
  // With no parent to measure against, the whole screen is the frame; a parent window that has
  // since been closed falls back to it below.
  if (kind == 1 || parent == 0) {
    px = s.screen_xmax;
    py = s.screen_ymax;
  } else if (kind == 2) {
    if (!window_exists(parent)) {
      px = s.screen_xmax;
      py = s.screen_ymax;
      return;
    }
    WindowRecord& r = s.windows[static_cast<std::size_t>(parent)];
    GwClientSize(1, parent, r.reread ? 1 : 0, px, py, xmin, ymin);
    // A parent marked for re-reading has just been measured, so its record takes the new size as
    // well. The mark itself stays until a picture begins in that window.
    if (r.reread) {
      r.xmax = px;
      r.ymax = py;
      r.scale = static_cast<float>(std::min(px, py));
    }
  } else {
    // A foreign parent is carried as minus its handle, which keeps it apart from window numbers;
    // the sign is turned back for the layer.
    GwClientSize(3, -parent, 0, px, py, xmin, ymin);
  }
}

// Expects a free slot and checked arguments, as window_operation and open_device provide. It reads
// the installation parameters, turns them into pixel positions for the layer, then fills the
// record and makes the window current.
void create_window(int32_t w, int32_t kind, int32_t parent_ref) {
  State& s = state();
  int32_t px = 0, py = 0;
  parent_extents(kind, parent_ref, px, py);
  GwWindowDesc desc{};
  std::string title, second;
  int32_t background = 0;
  const int32_t layer_parent = kind == 3 ? -parent_ref : (kind == 4 ? parent_ref : parent_ref);
  if (kind == 4) {
    const Installation inst = read_installation(7);
    desc[0] = par(inst, 2);
    background = par(inst, 2);
  } else {
    const Installation inst = read_installation(13);
    // Remembered here because final_frame needs it long after the parameters are gone.
    if (w == 1) s.keep_window1 = par(inst, 13) == 1;
    title = inst.name1;
    if (title.empty()) {
      char t[16];
      std::snprintf(t, sizeof t, "QELM-F %02d", static_cast<int>(w % 100));
      title = t;
    }
    second = inst.name2;
    background = par(inst, 2) > s.highest ? 0 : par(inst, 2);
    int32_t left = par(inst, 3), right = par(inst, 4), bottom = par(inst, 5), top = par(inst, 6);
    const int32_t sm = std::min(px, py);
    // A last digit of 0 means the edges are percentages of the smaller parent extent: with 1000
    // pixels, 10 and 60 become 100 and 600. The remaining digits of the same parameter go to the
    // layer separately.
    if (par(inst, 7) % 10 == 0) {
      left = left * sm / 100;
      right = right * sm / 100;
      bottom = bottom * sm / 100;
      top = top * sm / 100;
    }
    // An empty or reversed rectangle, which includes four zeros, is replaced by a default. With a
    // smaller extent of 1000 a top-level window spans 400 to 1200 across and 0 to 600 up, another
    // window 200 to 800 and 250 to 750.
    if (left >= right || bottom >= top) {
      if (kind == 1) {
        left = sm * 40 / 100, right = sm * 120 / 100, bottom = 0, top = sm * 60 / 100;
      } else {
        left = sm / 5, right = sm * 80 / 100, bottom = sm / 4, top = sm * 75 / 100;
      }
    }
    int32_t p12 = std::max(1, par(inst, 12));
    if (p12 > s.highest) p12 = 1;
    // The edges count upwards from the parent's bottom, the layer's position downwards from its
    // top, hence py - top. With py 1000, bottom 0 and top 600 the window starts at 400 and is 600
    // high.
    desc = {par(inst, 1), background, left, py - top, right - left, top - bottom, par(inst, 7) / 10,
            par(inst, 8) % 10, par(inst, 8) / 10, par(inst, 9), par(inst, 11), p12};
  }
  GwCreateWindow(w, kind, layer_parent, desc, title, second);
  s.current = w;
  WindowRecord& r = s.windows[static_cast<std::size_t>(w)];
  r.kind = kind;
  r.parent = kind == 2 ? parent_ref : (kind == 3 ? parent_ref : 0);
  r.background = background;
  // Left set although the extents are read at once: the first selection then reads them again, and
  // a clear before any picture is skipped.
  r.reread = true;
  ask_extents(w, true);
}

// Closes a window and its descendants in the table. The kind has to be read before the record is
// reset, since an adopted window passes a different flag to the layer.
void close_window(int32_t w) {
  State& s = state();
  WindowRecord& r = s.windows[static_cast<std::size_t>(w)];
  GwWindowOp(1, w, r.kind == 4 ? 0 : 1, 0);
  r = WindowRecord{};
  // Every window below it, breadth first: Windows destroys them with it.
  std::deque<int32_t> parents{w};
  while (!parents.empty()) {
    const int32_t p = parents.front();
    parents.pop_front();
    for (int32_t c = 1; c <= kGwWindows; ++c) {
      WindowRecord& cr = s.windows[static_cast<std::size_t>(c)];
      if (cr.kind == 2 && cr.parent == p) {
        // The record is reset before the child is queued, so a window enters the queue once at
        // most and the loop ends even if parent entries form a circle.
        cr = WindowRecord{};
        GwWindowOp(1, c, 0, 0);
        parents.push_back(c);
      }
    }
  }
  if (!window_exists(s.current)) s.current = 1;
  // A list that follows the current window is rebuilt by select_current, so only a fixed list
  // needs pruning here.
  if (!s.follow) drop_closed_from_picks();
}

// Turns a distance from a chosen corner into an offset from the parent's top-left corner. Corner 1
// counts from the bottom left, 2 from the bottom right, 3 from the top right. With a parent 1000
// high, a window 300 high and b = 100, corner 1 gives 1000 - 100 - 300 = 600.
void place_window(int32_t op, int32_t w, int32_t a, int32_t b, int32_t units, int32_t corner) {
  State& s = state();
  const WindowRecord& r = s.windows[static_cast<std::size_t>(w)];
  // Pixels from the top left are already what the layer takes, so the parent is not measured for
  // them.
  if (!(units != 0 && corner == 4)) {
    int32_t px = 0, py = 0;
    parent_extents(r.kind, r.parent, px, py);
    const int32_t sm = std::min(px, py);
    if (units == 0) {
      a = a * sm / 100;
      b = b * sm / 100;
    }
    switch (corner) {
      case 1: b = py - b - r.ymax; break;
      case 2:
        b = py - b - r.ymax;
        a = px - a - r.xmax;
        break;
      case 3: a = px - a - r.xmax; break;
      default: break;
    }
  }
  GwWindowOp(op == 7 ? 7 : 8, w, a, b);
}

// Refusals leave their code in pending and return before flush_line or any change, so a refused
// operation leaves the waiting polyline and the table as they were.
void window_operation(const Operation& op) {
  State& s = state();
  const int32_t w = op.param;
  // Window 0 and windows without a slot are refused before anything reaches
  // the layer; so are windows 11 to 30 at creation, which have no class.
  if (w < 1 || w > kGwWindows || (op.kind == 0 && w > kGwClassWindows)) {
    s.pending = 1051;
    return;
  }
  if (op.kind == 5) return;
  if (op.kind != 0 && !window_exists(w)) {
    s.pending = 1001;
    return;
  }
  WindowRecord& r = s.windows[static_cast<std::size_t>(w)];
  switch (op.kind) {
    case 0: {
      if (window_exists(w)) {
        s.pending = 1011;
        return;
      }
      const int32_t kind = operand_int(1), parent = operand_int(2);
      if (kind < 1 || kind > 4) {
        s.pending = 1061;
        return;
      }
      if (kind == 2 && !window_exists(parent)) {
        s.pending = 1071;
        return;
      }
      if ((kind == 3 || kind == 4) && gw_native_handle(parent) == 0) {
        s.pending = 1071;
        return;
      }
      // Points gathered so far belong to the window current until now, so they are drawn before
      // create_window changes it.
      flush_line();
      create_window(w, kind, kind == 3 ? -parent : parent);
      return;
    }
    case 1:
      if (w == 1) {
        s.pending = 1021;
        return;
      }
      flush_line();
      close_window(w);
      return;
    case 2:
      flush_line();
      // A window already marked reread has had no picture begun since the mark was set, so
      // clearing it again is skipped.
      if (!r.reread) GwClear(w);
      r.reread = true;
      return;
    case 3:
      flush_line();
      // Only the number changes here; the layer follows when select_current next runs.
      s.current = w;
      return;
    case 4: GwWindowOp(4, w, operand_int(1), r.kind == 1 ? 1 : 0); return;
    case 6: GwWindowOp(6, w, operand_int(1), 0); return;
    case 7:
    case 8:
      if (r.kind == 4) {
        s.pending = 1061;
        return;
      }
      place_window(op.kind, w, operand_int(1), operand_int(2), operand_int(3), op.kind == 8 ? 4 : operand_int(4));
      // The window may have a new size, so its stored extents no longer count.
      r.reread = true;
      return;
    case 9: {
      if (r.kind == 1) {
        s.pending = 1041;
        return;
      }
      const int32_t parent = operand_int(1);
      if (operand_int(2) == 0) {
        if (!window_exists(parent) || parent == w) {
          s.pending = 1031;
          return;
        }
        r.kind = 2;
        r.parent = parent;
      } else {
        r.kind = 3;
        r.parent = -parent;
      }
      return;
    }
    default: return;
  }
}

// Starts from a blank State, so nothing of an earlier open survives. The handles go to the layer
// before GwOpen, and the screen figures must be in place before window 1 is created, because its
// position is worked out from them.
void open_device() {
  State& s = state();
  s = State{};
  s.precision = std::min(argument(2) & 255, 11);
  open_result(1) = 4;
  open_result(2) = 417;
  open_result(3) = 35;
  const Installation inst = read_installation(16);
  GwSetHandles(par(inst, 14), par(inst, 15));
  std::array<int32_t, 5> results{};
  int32_t status = 0;
  GwOpen(par(inst, 10), par(inst, 9), results, status);
  // The layer gives sizes, the driver keeps the last pixel's index: 1920 becomes 1919.
  s.screen_xmax = results[0] - 1;
  s.screen_ymax = results[1] - 1;
  s.screen_mm = results[2];
  s.highest = std::min(results[3], 255);
  s.colour_display = s.highest > 1;
  s.fifth = results[4];
  reset_input();
  const int32_t nf = std::min(s.highest, 26);
  // With 26 or more colours this is 24 * 26 * 27 / 2 = 8424.
  s.hardware_fills = 24 * nf * (nf + 1) / 2;
  s.selected = -1;
  s.picks = {1};
  s.follow = true;
  // Window 1 reads the installation parameters that the open still has.
  const int32_t main = par(inst, 14);
  if (par(inst, 16) != 0 && gw_native_handle(main) != 0) {
    create_window(1, 3, -main);
  } else {
    create_window(1, 1, 0);
  }
  s.current = 1;
  GwResetFont();
  if (s.colour_display) {
    static const int32_t defaults[18][3] = {{255, 0, 0},     {0, 255, 0},     {0, 0, 255},    {0, 255, 255},
                                            {255, 0, 255},   {255, 255, 0},   {219, 147, 112}, {35, 107, 142},
                                            {255, 127, 0},   {219, 112, 219}, {204, 127, 50}, {204, 50, 50},
                                            {142, 35, 107},  {165, 42, 42},   {0, 0, 0},      {192, 192, 192},
                                            {128, 128, 128}, {255, 255, 255}};
    // Colours 0 and 1 are left alone, so table row 0 belongs to colour 2. A highest colour of 15
    // loads 14 rows, for colours 2 to 15; the 18 rows reach colour 19.
    const int32_t last = std::min(s.highest, 19);
    std::vector<int32_t> rgb;
    for (int32_t i = 2; i <= last; ++i)
      for (int j = 0; j < 3; ++j) rgb.push_back(defaults[i - 2][j]);
    if (last >= 2) GwSetColours(2, rgb, last - 1);
  }
}

void capabilities() {
  State& s = state();
  const int32_t two = s.colour_display ? 0 : 1;
  const int32_t w19 = !s.colour_display ? 0 : (s.fifth > 0 ? 2 : 1);
  const std::array<int32_t, 27> ints = {0, 1, 10, 0, 1, 0, 12, 4, 1, 1, 0, 1, 33, 16, 1, 2, two, s.highest, w19,
                                        2, 0, 0, 1, 4095, 0, 30, s.fifth};
  // The status word brings in how many integers the caller wants; 40 is cut to 27 and a negative
  // count to 0.
  const int32_t ni = std::clamp<int32_t>(status_word(), 0, 27);
  for (int32_t k = 1; k <= ni; ++k) PICBLK().integer(k) = ints[static_cast<std::size_t>(k - 1)];
  // The reals describe the selected window, so a changed or outdated selection is brought up to
  // date before they are copied. Passing false keeps the reread mark, since no picture begins.
  if (s.current != s.selected || (window_exists(s.current) && s.windows[static_cast<std::size_t>(s.current)].reread))
    select_current(false);
  const int32_t nr = std::clamp<int32_t>(argument(2), 0, 6);
  for (int32_t k = 1; k <= nr; ++k) PICBLK().set_real(k, s.reals[static_cast<std::size_t>(k - 1)]);
}

void window_inquiry(int32_t f) {
  State& s = state();
  const int32_t w = s.inquiry_window;
  if (f == 811) {
    int32_t handle = 0, changed = 0;
    if (w >= 1 && w <= kGwWindows) {
      GwWindowHandle(w, handle);
      const WindowRecord& r = s.windows[static_cast<std::size_t>(w)];
      // The size is compared only, not recorded, so the answer stays 1 until the extents are
      // really read again. A window awaiting that reading reports 0.
      if (r.kind != 0 && !r.reread) {
        int32_t xm = 0, ym = 0, a = 0, b = 0;
        GwClientSize(1, w, 0, xm, ym, a, b);
        changed = (xm != r.xmax || ym != r.ymax) ? 1 : 0;
      }
    }
    PICBLK().integer(1) = handle;
    PICBLK().integer(2) = changed;
    return;
  }
  if (!window_exists(w)) {
    s.pending = w == 0 ? 1051 : 1001;
    return;
  }
  const WindowRecord& r = s.windows[static_cast<std::size_t>(w)];
  int32_t px = 0, py = 0;
  parent_extents(r.kind, r.parent, px, py);
  PICBLK().integer(1) = 0;
  PICBLK().integer(2) = r.xmax;
  // The window's height is laid against the top of its parent: with py 1079 and ymax 600 the range
  // is 479 to 1079.
  PICBLK().integer(3) = py - r.ymax;
  PICBLK().integer(4) = py;
  const float S = r.scale > 0 ? r.scale : 1.0f;
  PICBLK().set_real(1, static_cast<float>(r.xmax) / S);
  PICBLK().set_real(2, static_cast<float>(r.ymax) / S);
  PICBLK().set_real(3, 10000.0f);
  PICBLK().set_real(4, s.screen_xmax > 0 ? (static_cast<float>(s.screen_mm) * S / static_cast<float>(s.screen_xmax)) / 1000.0f : 0.0f);
}

void escape() {
  State& s = state();
  const int32_t f = escape_number();
  const int32_t count = std::clamp(argument(1), 0, 80);
  // Words beyond the count given read as 0, so stale words of the block are not taken for
  // arguments.
  const auto word = [&](int32_t k) { return k <= count ? PICBLK().integer(k) : 0; };
  if (f == 4) {
    GwBeep();
    s.pending = 0;
  } else if (f == 801) {
    // The window is only noted; a later inquiry 811 or 812 answers for it.
    s.inquiry_window = word(1);
    s.pending = 0;
  } else if (f == 902) {
    if (count > 0) {
      const int32_t w = word(1);
      if (w < 1 || w > kGwWindows) {
        s.pending = 1051;
      } else {
        s.pending = 0;
        // The extents are read again unless a second word of 1 says to keep them. With no words at
        // all, nothing changes, not even pending.
        s.windows[static_cast<std::size_t>(w)].reread = !(count > 1 && word(2) == 1);
      }
    }
  } else if (!input_setting(f)) {
    std::vector<int32_t> values;
    for (int32_t k = 1; k <= count; ++k) values.push_back(PICBLK().integer(k));
    const int32_t nr = std::clamp(argument(3), 0, 40);
    std::vector<float> reals;
    for (int32_t k = 1; k <= nr; ++k) reals.push_back(PICBLK().real(k));
    int32_t status = 0;
    // Numbers that neither this function nor the input side knows go to the layer, with at most 80
    // integers and 40 reals.
    GwControl(f, values, count, reals, nr, status);
    s.pending = status;
  }
  if (s.in_picture != 0 && s.n >= 2) flush_line();
}

void request() {
  State& s = state();
  switch (request_number()) {
    case 0:
      // Request 0 passes WSDRIV even while the layer is not running, so it is refused here.
      if (!gw_running()) {
        status_word() = gkernel::kStatusNotUsable;
        return;
      }
      open_device();
      return;
    case 1: capabilities(); return;
    case 3: answer_status(s.pending); return;
    case 6: input_wait(); return;
    case 7: flush_request(); return;
    case 8: {
      const int32_t f = escape_number();
      if (f == 811 || f == 812) {
        window_inquiry(f);
      } else if (!input_inquiry(f)) {
        s.pending = 411;
      }
      return;
    }
    case 9: escape(); return;
    case 10: text_measure(); return;
    default: return;
  }
}

}  // namespace

// Gives the drawing side a way to window_operation, which is local to this file.
void window_operation_block(const Operation& op) { window_operation(op); }

void ask_extents(int32_t w, bool record) {
  State& s = state();
  if (w < 1 || w > kGwWindows) return;
  int32_t xm = 0, ym = 0, a = 0, b = 0;
  GwClientSize(1, w, record ? 1 : 0, xm, ym, a, b);
  if (record) {
    WindowRecord& r = s.windows[static_cast<std::size_t>(w)];
    r.xmax = xm;
    r.ymax = ym;
    // At least 1, so that a window shrunk to nothing cannot bring a zero scale into the divisions.
    r.scale = static_cast<float>(std::max(1, std::min(xm, ym)));
  }
}

// The extents are copied into the State before compute_reals and compute_transform, which work
// from that copy. Only the beginning of a picture clears reread; from then on a clear has
// something to remove.
void select_current(bool picture_begin) {
  State& s = state();
  if (s.follow) s.picks = {s.current};
  if (!window_exists(s.current)) s.current = 1;
  WindowRecord& r = s.windows[static_cast<std::size_t>(s.current)];
  if (r.reread) ask_extents(s.current, true);
  s.xmax = r.xmax;
  s.ymax = r.ymax;
  s.scale = r.scale;
  compute_reals();
  compute_transform();
  GwSelectWindow(s.current);
  s.selected = s.current;
  if (picture_begin) r.reread = false;
}

void drop_closed_from_picks() {
  State& s = state();
  std::erase_if(s.picks, [](int32_t w) { return !window_exists(w); });
}

// Clears the windows that were drawn in and marks them, so a second new frame with no picture
// between clears nothing.
void new_frame() {
  State& s = state();
  flush_line();
  for (int32_t w = 1; w <= kGwWindows; ++w) {
    WindowRecord& r = s.windows[static_cast<std::size_t>(w)];
    if (r.kind == 0) continue;
    if (!r.reread) GwClear(w);
    r.reread = true;
  }
}

void final_frame() {
  State& s = state();
  flush_line();
  for (int32_t w = 1; w <= kGwWindows; ++w) {
    WindowRecord& r = s.windows[static_cast<std::size_t>(w)];
    // Child windows go with their parents and adopted ones belong to someone else, so only kinds 1
    // and 3 are closed here.
    if (r.kind == 1 || r.kind == 3) GwWindowOp(1, w, (w == 1 && s.keep_window1) ? 0 : 1, 0);
    r = WindowRecord{};
  }
  GwDeleteFont();
  gw_release_pen();
}

}  // namespace winscreen

// The driver's single entry. Apart from the probe, control blocks are ignored while the layer is
// not running.
void WSDRIV(int32_t control) {
  using namespace winscreen;
  switch (control) {
    case gkernel::kControlBlock:
      if (gkernel::PICBLK().op() == 0 && !gw_running()) {
        gkernel::PICBLK().op() = -1;  // the availability probe: not usable
        return;
      }
      if (gw_running()) draw_block();
      return;
    case gkernel::kControlRequest:
      if (request_number() != 0 && !gw_running()) {
        status_word() = gkernel::kStatusNotUsable;
        return;
      }
      request();
      return;
    default: return;
  }
}

}  // namespace gdrivers
