// Drawing contexts on cairo: window, memory and printer contexts; fonts with
// the metrics pango gives (in DejaVu faces), brushes, pens, 16-colour and RGBA
// bitmaps, bit copies, text; the printer's documents and pages; bitmap and
// icon resources, cursors and beeps.

#include "platform/win/internal.h"

#include <cairo.h>
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdlib>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>


namespace platform::win {

using namespace detail;

namespace {

enum class ObjKind { Font, Brush, Pen, Bitmap, Palette };

struct GdiObj {
  ObjKind kind = ObjKind::Brush;
  bool stock = false;
  // font
  std::string family;
  int px = 13;  // em size in pixels
  int weight = FW_NORMAL;
  bool italic = false;
  PangoFontDescription* desc = nullptr;
  int cached_height = -1;
  // brush and pen
  COLORREF colour = 0;
  bool null = false;
  int pen_width = 1;
  int pen_style = PS_SOLID;
  // font rotation in tenths of degrees, counter-clockwise
  int escapement = 0;
  // bitmap
  cairo_surface_t* surface = nullptr;
  HDC selected_in = 0;
  // palette
  std::vector<PALETTEENTRY> entries;
  bool changed = true;
};

enum class DcKind { Window, Memory, Printer };

// The calls recorded on a metafile, in order; a call repeated one after
// the other (a drawing's many polylines of two points) is kept once with
// its count.
class CallLog {
 public:
  // CALL alone, or followed by its count N ("Polyline 3").
  void add(std::string_view call) { add(call, false, 0); }
  void add(std::string_view call, long long n) { add(call, true, n); }
  std::vector<std::string> expanded() const {
    std::vector<std::string> calls;
    for (const Run& r : runs_) {
      const std::string& call = names_[r.name];
      const std::string text = r.numbered ? call + " " + std::to_string(r.n) : call;
      calls.insert(calls.end(), r.count, text);
    }
    return calls;
  }

 private:
  // A run of one call: its name by its place in names_, its count if it
  // has one, and how often it came one after the other.
  struct Run {
    std::uint32_t name = 0;
    bool numbered = false;
    long long n = 0;
    std::size_t count = 0;
  };
  // The place of NAME in names_: a drawing's calls have a few names, the
  // last two of them looked at first; past the first few names a name not
  // among them is kept again (a name may stand in several places).
  std::uint32_t place(std::string_view name) {
    constexpr std::uint32_t kSearched = 32;
    for (const std::uint32_t k : recent_)
      if (k < names_.size() && names_[k] == name) return k;
    std::uint32_t k = 0;
    while (k < names_.size() && k < kSearched && names_[k] != name) ++k;
    if (k == names_.size() || k == kSearched) {
      k = static_cast<std::uint32_t>(names_.size());
      names_.emplace_back(name);
    }
    recent_[1] = recent_[0];
    recent_[0] = k;
    return k;
  }
  void add(std::string_view call, bool numbered, long long n) {
    const std::uint32_t name = place(call);
    if (!runs_.empty()) {
      Run& last = runs_.back();
      if (last.name == name && last.numbered == numbered && last.n == n) {
        ++last.count;
        return;
      }
    }
    runs_.push_back(Run{name, numbered, n, 1});
  }
  std::vector<std::string> names_;
  std::array<std::uint32_t, 2> recent_{UINT32_MAX, UINT32_MAX};
  std::vector<Run> runs_;
};

// The segments of one pen that wait for their stroke. Horizontal and
// vertical segments are boxes to cairo, each the pixels it would be on its
// own: any number of them make one stroke. Slanted segments are not: cairo
// sets a pixel by how much of it the stroke covers, so two slanted lines
// that pass near one pixel may set it together and not apart. They wait
// together only when no two of them reach a pixel in common (their boxes
// of pixels apart) and each stays clear of the edges of the context's clip
// (where cairo cuts a path by its extents); any other is stroked on its own
// at once (of one opaque pen, the order of the strokes does not show).
struct PendingLines {
  using Segment = std::array<int, 4>;  // x0, y0, x1, y1
  using Box = std::array<int, 4>;      // left, top, right, bottom (inclusive)
  // Slanted segments wait in a few groups, each of segments apart.
  static constexpr std::size_t kGroups = 8, kPerGroup = 64;
  bool open = false;
  COLORREF colour = 0;
  int width = 1, style = PS_SOLID;
  std::vector<Segment> straight;
  std::array<std::vector<Segment>, kGroups> slanted;
  std::array<std::vector<Box>, kGroups> reached;
  Box inside{};  // the pixels well inside the clip
  // Where short segments of a solid pen go straight into the pixels of an
  // image surface (null for none): the surface, its rows, the integer
  // shift from the context's coordinates to the surface's, and the word
  // that cairo stores for the pen's colour.
  cairo_surface_t* surface = nullptr;
  unsigned char* data = nullptr;
  int stride = 0, tx = 0, ty = 0;
  std::uint32_t pixel = 0;
  // The pixels that a slanted segment reaches: its end points' box, grown
  // by the pen's half width and one pixel for the cover at its edges.
  Box reach(const Segment& q) const {
    const int m = width / 2 + 1;
    return {std::min(q[0], q[2]) - m, std::min(q[1], q[3]) - m, std::max(q[0], q[2]) + m, std::max(q[1], q[3]) + m};
  }
  // Puts slanted segment Q in a group of segments it is apart from; false
  // when it must be stroked on its own.
  bool place(const Segment& q) {
    const Box r = reach(q);
    if (r[0] <= inside[0] || r[1] <= inside[1] || r[2] >= inside[2] || r[3] >= inside[3]) return false;
    for (std::size_t g = 0; g < kGroups; ++g) {
      std::vector<Box>& boxes = reached[g];
      if (boxes.size() >= kPerGroup) continue;
      const bool apart = std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) {
        return r[0] <= b[2] && b[0] <= r[2] && r[1] <= b[3] && b[1] <= r[3];
      });
      if (!apart) continue;
      boxes.push_back(r);
      slanted[g].push_back(q);
      return true;
    }
    return false;
  }
  bool full() const { return straight.size() >= 512; }
  void clear() {
    open = false;
    surface = nullptr;
    data = nullptr;
    straight.clear();
    for (auto& v : slanted) v.clear();
    for (auto& v : reached) v.clear();
  }
};

struct Page {
  cairo_surface_t* recording = nullptr;
  std::vector<PrintedText> texts;
};

struct Dc {
  DcKind kind = DcKind::Window;
  HWND hwnd = 0;
  cairo_t* cr = nullptr;
  int ox = 0, oy = 0;  // origin of the window's client area in the surface
  HFONT font = 0;
  HBRUSH brush = 0;
  HPEN pen = 0;
  HBITMAP bitmap = 0;
  HBITMAP own = 0;  // a memory context's first bitmap, which goes with it
  COLORREF text = 0, bk = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  POINT cur{};
  // printer
  bool in_doc = false;
  bool page_open = false;
  std::size_t doc = 0;
  Page page;
  std::vector<Page> pages;
  int page_w = 0, page_h = 0, dpi = 96;
  int rop2 = R2_COPYPEN;
  HPALETTE palette = 0;
  // an enhanced metafile being recorded: its calls
  bool metafile = false;
  CallLog calls;
  std::string description;
  // Lines drawn with one pen since the last stroke, stroked together.
  PendingLines lines;
};

// A closed enhanced metafile.
struct Metafile {
  CallLog calls;
  std::string description;
};

// The N entries of a map last looked up, by their keys; a new one takes
// the place of the oldest.
template <class Key, class Value, std::size_t N>
struct RecentEntries {
  std::array<Key, N> keys{};
  std::array<Value*, N> entries{};
  std::size_t next = 0;
  Value* find(Key k) const {
    for (std::size_t i = 0; i < N; ++i)
      if (entries[i] && keys[i] == k) return entries[i];
    return nullptr;
  }
  void put(Key k, Value* v) {
    keys[next] = k;
    entries[next] = v;
    next = (next + 1) % N;
  }
  void forget(Key k) {
    for (std::size_t i = 0; i < N; ++i)
      if (keys[i] == k) entries[i] = nullptr;
  }
  void clear() { entries = {}; }
};

struct Gdi {
  std::map<HGDIOBJ, GdiObj> objs;
  std::map<HDC, Dc> dcs;
  std::map<int, HGDIOBJ> stock;
  std::map<int, HBRUSH> sys_brushes;
  std::map<std::string, HBITMAP> bitmaps;
  std::map<std::string, HICON> icons;
  std::map<int, HANDLE> system_icons, cursors;
  cairo_surface_t* measure_surface = nullptr;
  cairo_t* measure_cr = nullptr;
  std::vector<PrintedDocument> documents;
  int printer_w = 1240, printer_h = 1754, printer_dpi = 150;
  std::string printer_dir;
  std::map<PrinterCall, int> fail_at;
  std::map<HENHMETAFILE, Metafile> metafiles;
  // the palette last realised: the colours of 8-bit device bitmaps
  HPALETTE realised = 0;
  // The one context whose lines wait for their stroke (0 for none), and
  // whether lines wait at all (off: each segment is stroked at once).
  HDC lines_dc = 0;
  bool batch_lines = true, stamp_lines = true;
  // The pixels of a short segment stroked alone, by its step and pen width
  // (see segment_mask), and the word cairo stores for a colour in a format.
  std::unordered_map<std::uint32_t, std::vector<std::array<std::int16_t, 2>>> masks;
  std::map<std::pair<int, COLORREF>, std::uint32_t> pixel_words;
  // The contexts and the objects last looked up (a drawing looks the same
  // few up for every segment: the bitmap's context and the metafile's, the
  // pen, the one it replaces and the brush of its dots); a map's entries
  // stay where they are until erased, and erase_dc/erase_obj forget them
  // first.
  RecentEntries<HDC, Dc, 2> recent_dcs;
  RecentEntries<HGDIOBJ, GdiObj, 4> recent_objs;
  // At the end of the process the drawing objects go, and pango's font map
  // with its caches, so that a leak checker sees only what is still held.
  ~Gdi() { detail::release_at_exit(); }
};

// The drawing state, made at its first use; its address kept beside it so
// that the many lookups of a drawing take it without the check of a first
// use (a pointer set to null before any code runs).
Gdi* made_gdi = nullptr;

[[gnu::noinline]] Gdi& make_gdi() {
  static Gdi g;
  made_gdi = &g;
  return g;
}

inline Gdi& gdi() { return made_gdi ? *made_gdi : make_gdi(); }

GdiObj* obj(HGDIOBJ h) {
  Gdi& g = gdi();
  if (GdiObj* o = g.recent_objs.find(h)) return o;
  auto it = g.objs.find(h);
  if (it == g.objs.end()) return nullptr;
  g.recent_objs.put(h, &it->second);
  return &it->second;
}

Dc* dc_of(HDC h) {
  Gdi& g = gdi();
  if (Dc* d = g.recent_dcs.find(h)) return d;
  auto it = g.dcs.find(h);
  if (it == g.dcs.end()) {
    state().last_error = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  g.recent_dcs.put(h, &it->second);
  return &it->second;
}

void erase_dc(HDC h) {
  Gdi& g = gdi();
  g.recent_dcs.forget(h);
  g.dcs.erase(h);
}

void erase_obj(HGDIOBJ h) {
  Gdi& g = gdi();
  g.recent_objs.forget(h);
  g.objs.erase(h);
}

// Records a call on a metafile context.
void note(Dc& d, std::string_view call) {
  if (d.metafile) d.calls.add(call);
}

// Records CALL followed by its count N, as "Polyline 3".
void note(Dc& d, std::string_view call, long long n) {
  if (d.metafile) d.calls.add(call, n);
}

// Sets a pen's colour, width and dashes on CR. Styled pens are one pixel
// wide in their pattern's units.
void set_pen(cairo_t* cr, COLORREF colour, int width, int style) {
  cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
  cairo_set_line_width(cr, width);
  static const double dot[] = {1, 2}, dash[] = {6, 3}, dashdot[] = {6, 3, 1, 3};
  switch (style) {
    case PS_DOT: cairo_set_dash(cr, dot, 2, 0); break;
    case PS_DASH: cairo_set_dash(cr, dash, 2, 0); break;
    case PS_DASHDOT: cairo_set_dash(cr, dashdot, 4, 0); break;
    default: break;
  }
}

// Short segments: the step of a segment at most this in x and y.
constexpr int kMaskReach = 64;

// The pixels that cairo sets for a stroke alone of a segment of step (DX,
// DY) with a solid pen WIDTH wide, as offsets from its first end point.
// Cairo's pixels of a segment between pixel centres (or corners, for an
// even width) move with the segment by whole pixels, so that one drawing
// of the step serves every segment of that step.
const std::vector<std::array<std::int16_t, 2>>& segment_mask(int dx, int dy, int width) {
  auto& masks = gdi().masks;
  const std::uint32_t key = static_cast<std::uint32_t>(dx + kMaskReach) | static_cast<std::uint32_t>(dy + kMaskReach) << 8 |
                            static_cast<std::uint32_t>(width) << 16;
  auto it = masks.find(key);
  if (it != masks.end()) return it->second;
  const int c = kMaskReach + width + 2, side = 2 * c + 1;
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
  cairo_t* cr = cairo_create(scratch);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, width);
  const double o = (width % 2) ? 0.5 : 0.0;
  cairo_move_to(cr, c + o, c + o);
  cairo_line_to(cr, c + dx + o, c + dy + o);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_flush(scratch);
  std::vector<std::array<std::int16_t, 2>> pixels;
  const unsigned char* data = cairo_image_surface_get_data(scratch);
  const int stride = cairo_image_surface_get_stride(scratch);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu)
        pixels.push_back({static_cast<std::int16_t>(x - c), static_cast<std::int16_t>(y - c)});
  cairo_surface_destroy(scratch);
  return masks.emplace(key, std::move(pixels)).first->second;
}

// The word that cairo stores for COLOUR, drawn opaque, in an image of FORMAT.
std::uint32_t pixel_word(cairo_format_t format, COLORREF colour) {
  auto& words = gdi().pixel_words;
  const auto key = std::make_pair(static_cast<int>(format), colour);
  auto it = words.find(key);
  if (it != words.end()) return it->second;
  cairo_surface_t* one = cairo_image_surface_create(format, 1, 1);
  cairo_t* cr = cairo_create(one);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
  cairo_rectangle(cr, 0, 0, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(one);
  const std::uint32_t w = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(one));
  cairo_surface_destroy(one);
  return words.emplace(key, w).first->second;
}

// The image surface of CR when drawing can go straight into its pixels: an
// image surface of 32-bit pixels, a context moved by whole pixels and not
// scaled (its shift in TX, TY); null otherwise.
cairo_surface_t* direct_target(cairo_t* cr, int& tx, int& ty) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  const cairo_format_t format = cairo_image_surface_get_format(target);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return nullptr;
  double dx = 0, dy = 0;
  cairo_surface_get_device_offset(target, &dx, &dy);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || dx != 0 || dy != 0 || m.x0 != std::floor(m.x0) ||
      m.y0 != std::floor(m.y0))
    return nullptr;
  tx = static_cast<int>(m.x0);
  ty = static_cast<int>(m.y0);
  return target;
}

// The pixels of a context well inside its clip (one pixel in from the
// left and top, two from the right and bottom, as cairo cuts a path by the
// clip's extents) and inside its surface, in the context's coordinates.
PendingLines::Box inside_of(cairo_t* cr, cairo_surface_t* target, int tx, int ty) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  return {std::max(static_cast<int>(std::ceil(x1)) + 1, -tx), std::max(static_cast<int>(std::ceil(y1)) + 1, -ty),
          std::min(static_cast<int>(std::floor(x2)) - 2, cairo_image_surface_get_width(target) - tx - 1),
          std::min(static_cast<int>(std::floor(y2)) - 2, cairo_image_surface_get_height(target) - ty - 1)};
}

// Makes the lines of L go into the pixels of CR's image surface where they
// can: a solid pen and a direct target.
void start_stamping(PendingLines& l, cairo_t* cr) {
  l.surface = nullptr;
  l.data = nullptr;
  if (l.style != PS_SOLID) return;
  int tx = 0, ty = 0;
  cairo_surface_t* target = direct_target(cr, tx, ty);
  if (!target) return;
  cairo_surface_flush(target);
  l.surface = target;
  l.data = cairo_image_surface_get_data(target);
  l.stride = cairo_image_surface_get_stride(target);
  l.tx = tx;
  l.ty = ty;
  l.pixel = pixel_word(cairo_image_surface_get_format(target), l.colour);
  // Never a pixel outside the surface, whatever the clip says.
  l.inside = {std::max(l.inside[0], -tx), std::max(l.inside[1], -ty),
              std::min(l.inside[2], cairo_image_surface_get_width(target) - tx - 1),
              std::min(l.inside[3], cairo_image_surface_get_height(target) - ty - 1)};
}

// Fills rectangle R (right and bottom outside) of CR in opaque COLOUR
// straight in the pixels of its surface, as cairo's fill of whole pixels
// sets them; false when it cannot (no direct target, another operator,
// empty, or near the clip's edges). Nothing may wait to be drawn on CR.
bool fill_directly(cairo_t* cr, const RECT& r, COLORREF colour) {
  if (!gdi().stamp_lines || !cr || r.right <= r.left || r.bottom <= r.top) return false;
  if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
  int tx = 0, ty = 0;
  cairo_surface_t* target = direct_target(cr, tx, ty);
  if (!target) return false;
  const PendingLines::Box in = inside_of(cr, target, tx, ty);
  if (r.left <= in[0] || r.top <= in[1] || r.right - 1 >= in[2] || r.bottom - 1 >= in[3]) return false;
  const std::uint32_t pixel = pixel_word(cairo_image_surface_get_format(target), colour);
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  for (int y = r.top; y < r.bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + (y + ty) * stride);
    std::fill(row + r.left + tx, row + r.right + tx, pixel);
  }
  cairo_surface_mark_dirty_rectangle(target, r.left + tx, r.top + ty, r.right - r.left, r.bottom - r.top);
  return true;
}

// Puts short segment Q of L's pen into its surface's pixels; false when it
// cannot (too long, or near the clip's edges).
bool stamp(PendingLines& l, const PendingLines::Segment& q) {
  if (!l.data) return false;
  const int dx = q[2] - q[0], dy = q[3] - q[1];
  if (dx < -kMaskReach || dx > kMaskReach || dy < -kMaskReach || dy > kMaskReach) return false;
  const PendingLines::Box r = l.reach(q);
  if (r[0] <= l.inside[0] || r[1] <= l.inside[1] || r[2] >= l.inside[2] || r[3] >= l.inside[3]) return false;
  const int x0 = q[0] + l.tx, y0 = q[1] + l.ty;
  for (const auto& p : segment_mask(dx, dy, l.width))
    reinterpret_cast<std::uint32_t*>(l.data + (y0 + p[1]) * l.stride)[x0 + p[0]] = l.pixel;
  return true;
}

// Puts the pixels of rectangle R (right and bottom outside), filled in L's
// pen colour, into its surface; false when it cannot (no surface, empty,
// or near the clip's edges). An opaque fill of whole pixels sets each to
// the pen's word, as cairo's fill would.
bool stamp_box(PendingLines& l, const RECT& r) {
  if (!l.data || r.right <= r.left || r.bottom <= r.top) return false;
  if (r.left <= l.inside[0] || r.top <= l.inside[1] || r.right - 1 >= l.inside[2] || r.bottom - 1 >= l.inside[3])
    return false;
  for (int y = r.top; y < r.bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(l.data + (y + l.ty) * l.stride);
    std::fill(row + r.left + l.tx, row + r.right + l.tx, l.pixel);
  }
  return true;
}

// Strokes SEGMENTS on CR in one stroke of the pen set on it, each its own
// subpath with butt ends (dashes start again with each subpath, as with a
// stroke each).
void stroke_segments(cairo_t* cr, std::span<const PendingLines::Segment> segments, int width) {
  if (segments.empty() || !cr) return;
  const double o = (width % 2) ? 0.5 : 0.0;
  cairo_new_path(cr);
  for (const auto& q : segments) {
    cairo_move_to(cr, q[0] + o, q[1] + o);
    cairo_line_to(cr, q[2] + o, q[3] + o);
  }
  cairo_stroke(cr);
}

// Strokes the lines that wait on D, in the pen set on its cairo context
// when the first of them came, and gives the context its state back.
void stroke_lines(Dc& d) {
  PendingLines& l = d.lines;
  if (!l.open) return;
  if (l.surface) cairo_surface_mark_dirty(l.surface);
  if (d.cr) {
    stroke_segments(d.cr, l.straight, l.width);
    for (const auto& group : l.slanted) stroke_segments(d.cr, group, l.width);
    cairo_restore(d.cr);
  }
  l.clear();
}


std::string family_for(std::string_view face, DWORD pitch) {
  const std::string f = lower(face);
  if (f.find("courier") != std::string::npos || f.find("mono") != std::string::npos ||
      f.find("fixed") != std::string::npos || f.find("console") != std::string::npos ||
      (f.empty() && (pitch & 3) == FIXED_PITCH))
    return "DejaVu Sans Mono";
  if (f.find("times") != std::string::npos || f.find("roman") != std::string::npos ||
      f.find("serif") == 0 || (f.empty() && (pitch & 0xF0) == FF_ROMAN))
    return "DejaVu Serif";
  return "DejaVu Sans";
}

HFONT new_font(std::string family, int px, int weight, bool italic, bool stock) {
  GdiObj o;
  o.kind = ObjKind::Font;
  o.stock = stock;
  o.family = std::move(family);
  o.px = std::max(1, px);
  o.weight = weight;
  o.italic = italic;
  o.desc = pango_font_description_new();
  pango_font_description_set_family(o.desc, o.family.c_str());
  pango_font_description_set_absolute_size(o.desc, o.px * PANGO_SCALE);
  pango_font_description_set_weight(o.desc, weight >= FW_BOLD ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(o.desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  const HFONT h = new_handle();
  gdi().objs[h] = o;
  return h;
}

HGDIOBJ new_brush(COLORREF c, bool null, bool stock) {
  GdiObj o;
  o.kind = ObjKind::Brush;
  o.colour = c;
  o.null = null;
  o.stock = stock;
  const HGDIOBJ h = new_handle();
  gdi().objs[h] = o;
  return h;
}

HGDIOBJ new_pen(int style, int width, COLORREF c, bool stock) {
  GdiObj o;
  o.kind = ObjKind::Pen;
  o.pen_style = style;
  o.pen_width = std::max(1, width);
  o.colour = c;
  o.null = style == PS_NULL;
  o.stock = stock;
  const HGDIOBJ h = new_handle();
  gdi().objs[h] = o;
  return h;
}

HBITMAP new_bitmap(int w, int h) {
  GdiObj o;
  o.kind = ObjKind::Bitmap;
  o.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
  const HBITMAP b = new_handle();
  gdi().objs[b] = o;
  return b;
}

cairo_t* measure_cr() {
  Gdi& g = gdi();
  if (!g.measure_cr) {
    g.measure_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    g.measure_cr = cairo_create(g.measure_surface);
  }
  return g.measure_cr;
}

PangoLayout* layout_for(cairo_t* cr, HFONT font, std::string_view text) {
  GdiObj* f = obj(font);
  if (!f || f->kind != ObjKind::Font) f = obj(GetStockObject(SYSTEM_FONT));
  PangoLayout* l = pango_cairo_create_layout(cr);
  PangoContext* ctx = pango_layout_get_context(l);
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(ctx, opts);
  cairo_font_options_destroy(opts);
  pango_cairo_context_set_resolution(ctx, 96);
  pango_layout_context_changed(l);
  pango_layout_set_font_description(l, f->desc);
  pango_layout_set_text(l, text.data(), static_cast<int>(text.size()));
  return l;
}

void set_colour(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

bool fail_now(PrinterCall call) {
  auto& f = gdi().fail_at;
  auto it = f.find(call);
  if (it == f.end()) return false;
  if (--it->second > 0) return false;
  f.erase(it);
  return true;
}

// Makes a context draw in the window's client area of its top-level surface.
void bind_window_dc(Dc& d, HWND hwnd) {
  const HWND top = top_level_of(hwnd);
  cairo_surface_t* s = window_surface(top);
  d.cr = cairo_create(s);
  cairo_set_antialias(d.cr, CAIRO_ANTIALIAS_NONE);
  Window* t = peek_window(top);
  const RECT tr = t->rect;
  const RECT r = screen_rect(hwnd);
  Window* w = peek_window(hwnd);
  const POINT o = client_offset(*w);
  d.ox = r.left - tr.left + o.x;
  d.oy = r.top - tr.top + o.y;
  // Clip to the client areas of the window and of its ancestors.
  for (HWND a = hwnd; a; a = (peek_window(a)->style & WS_CHILD) ? peek_window(a)->parent : 0) {
    RECT c;
    GetClientRect(a, &c);
    const RECT ar = screen_rect(a);
    const POINT ao = client_offset(*peek_window(a));
    cairo_rectangle(d.cr, ar.left - tr.left + ao.x, ar.top - tr.top + ao.y, c.right, c.bottom);
    cairo_clip(d.cr);
    if (!(peek_window(a)->style & WS_CHILD)) break;
  }
  cairo_translate(d.cr, d.ox, d.oy);
  d.font = GetStockObject(SYSTEM_FONT);
  d.brush = GetStockObject(WHITE_BRUSH);
  d.pen = GetStockObject(BLACK_PEN);
}

void start_page_if_needed(Dc& d) {
  if (d.kind != DcKind::Printer || !d.in_doc || d.page_open) return;
  d.page = Page{};
  cairo_rectangle_t ext{0, 0, static_cast<double>(d.page_w), static_cast<double>(d.page_h)};
  d.page.recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &ext);
  if (d.cr) cairo_destroy(d.cr);
  d.cr = cairo_create(d.page.recording);
  cairo_set_antialias(d.cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(d.cr, 1, 1, 1);
  cairo_paint(d.cr);
  d.page_open = true;
}

cairo_t* draw_cr(Dc& d) {
  flush_lines();
  start_page_if_needed(d);
  return d.cr;
}

void write_document(const Dc& d, const PrintedDocument& doc) {
  const std::string& dir = gdi().printer_dir;
  if (dir.empty()) return;
  std::string name = doc.name.empty() ? "Hardcopy" : doc.name;
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  const std::string base = dir + "/" + name;
  const double scale = 72.0 / d.dpi;
  cairo_surface_t* pdf = cairo_pdf_surface_create((base + ".pdf").c_str(), d.page_w * scale,
                                                  d.page_h * scale);
  cairo_t* pc = cairo_create(pdf);
  cairo_scale(pc, scale, scale);
  for (std::size_t i = 0; i < d.pages.size(); ++i) {
    cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, d.page_w, d.page_h);
    cairo_t* ic = cairo_create(png);
    cairo_set_source_surface(ic, d.pages[i].recording, 0, 0);
    cairo_paint(ic);
    cairo_destroy(ic);
    cairo_surface_write_to_png(png, (base + "-" + std::to_string(i + 1) + ".png").c_str());
    cairo_surface_destroy(png);
    cairo_set_source_surface(pc, d.pages[i].recording, 0, 0);
    cairo_paint(pc);
    cairo_show_page(pc);
  }
  cairo_destroy(pc);
  cairo_surface_finish(pdf);
  cairo_surface_destroy(pdf);
}

void drop_pages(Dc& d) {
  if (d.page.recording) cairo_surface_destroy(d.page.recording);
  d.page.recording = nullptr;
  for (Page& p : d.pages)
    if (p.recording) cairo_surface_destroy(p.recording);
  d.pages.clear();
  d.page_open = false;
}

}  // namespace

// ---------------------------------------------------------------- internal helpers

namespace detail {

void flush_lines() {
  Gdi& g = gdi();
  if (!g.lines_dc) return;
  const HDC h = g.lines_dc;
  g.lines_dc = 0;
  auto it = g.dcs.find(h);
  if (it != g.dcs.end()) stroke_lines(it->second);
}

void set_line_batching(bool on) {
  flush_lines();
  gdi().batch_lines = on;
}

void set_pixel_stamping(bool on) {
  flush_lines();
  gdi().stamp_lines = on;
}

cairo_surface_t* window_surface(HWND top) {
  flush_lines();
  Window* t = peek_window(top);
  if (!t) return nullptr;
  const int w = std::max(1, static_cast<int>(t->rect.right - t->rect.left));
  const int h = std::max(1, static_cast<int>(t->rect.bottom - t->rect.top));
  if (t->surface && (cairo_image_surface_get_width(t->surface) != w ||
                     cairo_image_surface_get_height(t->surface) != h))
    release_window_surface(*t);
  if (!t->surface) t->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  return t->surface;
}

void release_window_surface(Window& w) {
  flush_lines();
  if (w.surface) cairo_surface_destroy(w.surface);
  w.surface = nullptr;
}

SIZE measure_text(HFONT font, std::string_view text) {
  PangoLayout* l = layout_for(measure_cr(), font, text);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(l, &w, &h);
  g_object_unref(l);
  return {w, h};
}

int font_height(HFONT font) {
  GdiObj* f = obj(font);
  if (!f || f->kind != ObjKind::Font) {
    font = GetStockObject(SYSTEM_FONT);
    f = obj(font);
  }
  if (f->cached_height < 0) f->cached_height = measure_text(font, "Ag").cy;
  return f->cached_height;
}

void draw_text(cairo_t* cr, HFONT font, int x, int y, std::string_view text, COLORREF colour) {
  PangoLayout* l = layout_for(cr, font, text);
  set_colour(cr, colour);
  GdiObj* f = obj(font);
  const int esc = f && f->kind == ObjKind::Font ? f->escapement : 0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The escapement turns the text counter-clockwise about its cell's
  // top-left corner (y grows downwards, hence the minus).
  if (esc != 0) cairo_rotate(cr, -esc * M_PI / 1800.0);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, l);
  cairo_restore(cr);
  g_object_unref(l);
}

void release_at_exit() {
  release_gdi();
  Gdi& g = gdi();
  g.stock.clear();
  g.sys_brushes.clear();
  g.bitmaps.clear();
  pango_cairo_font_map_set_default(nullptr);
}

HFONT default_gui_font() { return GetStockObject(DEFAULT_GUI_FONT); }
HFONT fixed_font() { return GetStockObject(ANSI_FIXED_FONT); }

cairo_t* dc_cairo(HDC dc) {
  Dc* d = dc_of(dc);
  return d ? draw_cr(*d) : nullptr;
}

void release_gdi() {
  Gdi& g = gdi();
  g.lines_dc = 0;
  for (auto& [h, d] : g.dcs) {
    if (d.cr) cairo_destroy(d.cr);
    drop_pages(d);
  }
  g.recent_dcs.clear();
  g.dcs.clear();
  for (auto& [h, o] : g.objs) {
    if (o.desc) pango_font_description_free(o.desc);
    if (o.surface) cairo_surface_destroy(o.surface);
  }
  g.recent_objs.clear();
  g.objs.clear();
  if (g.measure_cr) cairo_destroy(g.measure_cr);
  if (g.measure_surface) cairo_surface_destroy(g.measure_surface);
  g.measure_cr = nullptr;
  g.measure_surface = nullptr;
}

}  // namespace detail

// ---------------------------------------------------------------- objects

HGDIOBJ GetStockObject(int index) {
  Gdi& g = gdi();
  auto it = g.stock.find(index);
  if (it != g.stock.end()) return it->second;
  HGDIOBJ h = 0;
  switch (index) {
    case WHITE_BRUSH: h = new_brush(RGB(255, 255, 255), false, true); break;
    case LTGRAY_BRUSH: h = new_brush(RGB(192, 192, 192), false, true); break;
    case GRAY_BRUSH: h = new_brush(RGB(128, 128, 128), false, true); break;
    case DKGRAY_BRUSH: h = new_brush(RGB(64, 64, 64), false, true); break;
    case BLACK_BRUSH: h = new_brush(RGB(0, 0, 0), false, true); break;
    case NULL_BRUSH: h = new_brush(0, true, true); break;
    case WHITE_PEN: h = new_pen(PS_SOLID, 1, RGB(255, 255, 255), true); break;
    case BLACK_PEN: h = new_pen(PS_SOLID, 1, RGB(0, 0, 0), true); break;
    case NULL_PEN: h = new_pen(PS_NULL, 1, 0, true); break;
    case SYSTEM_FONT: case DEVICE_DEFAULT_FONT: case ANSI_VAR_FONT:
      h = new_font("DejaVu Sans", 13, FW_NORMAL, false, true);
      break;
    case DEFAULT_GUI_FONT: h = new_font("DejaVu Sans", 11, FW_NORMAL, false, true); break;
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case SYSTEM_FIXED_FONT:
      h = new_font("DejaVu Sans Mono", 13, FW_NORMAL, false, true);
      break;
    default: state().last_error = ERROR_INVALID_PARAMETER; return 0;
  }
  g.stock[index] = h;
  return h;
}

HBRUSH GetSysColorBrush(int index) {
  Gdi& g = gdi();
  auto it = g.sys_brushes.find(index);
  if (it != g.sys_brushes.end()) return it->second;
  const HBRUSH b = new_brush(GetSysColor(index), false, true);
  g.sys_brushes[index] = b;
  return b;
}

HFONT CreateFont(int height, int, int escapement, int, int weight, DWORD italic, DWORD, DWORD, DWORD, DWORD,
                 DWORD, DWORD, DWORD pitchAndFamily, std::string_view face) {
  int px = height < 0 ? -height : (height == 0 ? 12 : std::max(1, height * 8 / 10));
  // "Bold" and "Italic" in a face name ask for that weight and slant.
  const std::string f = lower(face);
  if (f.find("bold") != std::string::npos) weight = std::max(weight, FW_BOLD);
  if (f.find("italic") != std::string::npos) italic = 1;
  const HFONT h = new_font(family_for(face, pitchAndFamily), px, weight, italic != 0, false);
  obj(h)->escapement = escapement % 3600;
  return h;
}

HBRUSH CreateSolidBrush(COLORREF colour) { return new_brush(colour, false, false); }
HPEN CreatePen(int style, int width, COLORREF colour) { return new_pen(style, width, colour, false); }

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  const HBITMAP b = new_bitmap(width, height);
  cairo_t* cr = cairo_create(obj(b)->surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return b;
}

namespace {
// A bitmap whose pixels (cairo's premultiplied ARGB words) `pixel` gives.
template <class Pixel>
HBITMAP make_bitmap(int width, int height, std::size_t have, std::size_t need, Pixel pixel) {
  if (width <= 0 || height <= 0 || have < need) {
    state().last_error = ERROR_INVALID_PARAMETER;
    return 0;
  }
  const HBITMAP b = new_bitmap(width, height);
  cairo_surface_t* s = obj(b)->surface;
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = pixel(static_cast<std::size_t>(y) * width + x);
  cairo_surface_mark_dirty(s);
  return b;
}
}  // namespace

HBITMAP CreateBitmap16(int width, int height, const COLORREF palette[16],
                       const std::vector<std::uint8_t>& indices) {
  const std::size_t n = width > 0 && height > 0 ? static_cast<std::size_t>(width) * height : 1;
  return make_bitmap(width, height, indices.size(), n, [&](std::size_t i) {
    const COLORREF c = palette[indices[i] & 15];
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  });
}

HBITMAP CreateBitmapRGBA(int width, int height, const std::vector<std::uint8_t>& rgba) {
  const std::size_t n = width > 0 && height > 0 ? static_cast<std::size_t>(width) * height * 4 : 1;
  return make_bitmap(width, height, rgba.size(), n, [&](std::size_t i) {
    const std::uint8_t* p = &rgba[i * 4];
    const unsigned a = p[3];
    return (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
  });
}

BOOL GetBitmapSize(HBITMAP bitmap, SIZE* size) {
  GdiObj* o = obj(bitmap);
  if (!o || o->kind != ObjKind::Bitmap || !size) return FALSE;
  size->cx = cairo_image_surface_get_width(o->surface);
  size->cy = cairo_image_surface_get_height(o->surface);
  return TRUE;
}

bool SaveBitmapPng(HBITMAP bitmap, const std::string& path) {
  GdiObj* o = obj(bitmap);
  if (!o || o->kind != ObjKind::Bitmap || !o->surface) return false;
  flush_lines();
  cairo_surface_flush(o->surface);
  return cairo_surface_write_to_png(o->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiObj* o = obj(object);
  if (!o) return FALSE;
  if (o->stock) return TRUE;
  if (o->kind == ObjKind::Bitmap && o->selected_in) return FALSE;
  for (auto& [h, d] : gdi().dcs)
    if (d.font == object || d.brush == object || d.pen == object) return FALSE;
  if (o->desc) pango_font_description_free(o->desc);
  if (o->surface) cairo_surface_destroy(o->surface);
  erase_obj(object);
  return TRUE;
}

// ---------------------------------------------------------------- contexts

HDC GetDC(HWND hwnd) {
  if (hwnd == 0) hwnd = GetDesktopWindow();
  if (hwnd != GetDesktopWindow() && !find(hwnd)) return 0;
  const HDC h = new_handle();
  Dc d;
  d.kind = DcKind::Window;
  d.hwnd = hwnd;
  if (hwnd == GetDesktopWindow()) {
    d.cr = cairo_create(gdi().measure_cr ? gdi().measure_surface : (measure_cr(), gdi().measure_surface));
    d.font = GetStockObject(SYSTEM_FONT);
    d.brush = GetStockObject(WHITE_BRUSH);
    d.pen = GetStockObject(BLACK_PEN);
  } else {
    bind_window_dc(d, hwnd);
  }
  gdi().dcs[h] = d;
  return h;
}

int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc) ? 1 : 0; }

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  const HDC dc = GetDC(hwnd);
  if (!dc) return 0;
  const LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(dc), 0);
  if (ps) {
    ps->hdc = dc;
    ps->fErase = erased ? FALSE : TRUE;
    RECT r;
    GetClientRect(hwnd, &r);
    ps->rcPaint = r;
  }
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (ps && ps->hdc) DeleteDC(ps->hdc);
  return TRUE;
}

HDC CreateCompatibleDC(HDC) {
  const HDC h = new_handle();
  Dc d;
  d.kind = DcKind::Memory;
  d.font = GetStockObject(SYSTEM_FONT);
  d.brush = GetStockObject(WHITE_BRUSH);
  d.pen = GetStockObject(BLACK_PEN);
  d.bitmap = new_bitmap(1, 1);
  d.own = d.bitmap;
  obj(d.bitmap)->selected_in = h;
  d.cr = cairo_create(obj(d.bitmap)->surface);
  cairo_set_antialias(d.cr, CAIRO_ANTIALIAS_NONE);
  gdi().dcs[h] = d;
  return h;
}

HDC CreateDC(std::string_view driver, std::string_view device, std::string_view port, const void*) {
  if (device.empty() || driver.empty() || port.empty() || fail_now(PrinterCall::CreateDC)) {
    state().last_error = ERROR_INVALID_PARAMETER;
    return 0;
  }
  Gdi& g = gdi();
  const HDC h = new_handle();
  Dc d;
  d.kind = DcKind::Printer;
  d.page_w = g.printer_w;
  d.page_h = g.printer_h;
  d.dpi = g.printer_dpi;
  d.font = new_font("DejaVu Sans Mono", MulDiv(10, g.printer_dpi, 72), FW_NORMAL, false, false);
  d.brush = GetStockObject(WHITE_BRUSH);
  d.pen = GetStockObject(BLACK_PEN);
  g.dcs[h] = d;
  return h;
}

BOOL DeleteDC(HDC dc) {
  flush_lines();
  Dc* d = dc_of(dc);
  if (!d) return FALSE;
  if (d->kind == DcKind::Printer) {
    if (d->in_doc) {
      // abandoned: the document stays recorded as not ended
      PrintedDocument& doc = gdi().documents[d->doc];
      if (d->page_open) doc.pages.push_back(d->page.texts);
    }
    drop_pages(*d);
    const HFONT f = d->font;
    if (d->cr) cairo_destroy(d->cr);
    erase_dc(dc);
    if (GdiObj* o = obj(f); o && !o->stock) {
      bool used = false;
      for (auto& [hh, other] : gdi().dcs) used = used || other.font == f;
      if (!used) DeleteObject(f);
    }
    return TRUE;
  }
  if (d->cr) cairo_destroy(d->cr);
  if (d->kind == DcKind::Memory) {
    if (GdiObj* b = obj(d->bitmap)) b->selected_in = 0;
    const HBITMAP own = d->own;
    erase_dc(dc);
    if (GdiObj* o = obj(own); o && !o->selected_in) DeleteObject(own);
    return TRUE;
  }
  erase_dc(dc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  Dc* d = dc_of(dc);
  GdiObj* o = obj(object);
  if (!d || !o) return 0;
  HGDIOBJ old = 0;
  switch (o->kind) {
    case ObjKind::Font: old = d->font; d->font = object; break;
    case ObjKind::Brush: old = d->brush; d->brush = object; break;
    case ObjKind::Pen: old = d->pen; d->pen = object; break;
    case ObjKind::Palette: return 0;
    case ObjKind::Bitmap:
      if (d->kind != DcKind::Memory || d->metafile) return 0;
      flush_lines();
      if (o->selected_in && o->selected_in != dc) return 0;
      old = d->bitmap;
      if (GdiObj* ob = obj(old)) ob->selected_in = 0;
      d->bitmap = object;
      o->selected_in = dc;
      if (d->cr) cairo_destroy(d->cr);
      d->cr = cairo_create(o->surface);
      cairo_set_antialias(d->cr, CAIRO_ANTIALIAS_NONE);
      break;
  }
  return old;
}

BOOL GetTextExtentPoint32(HDC dc, std::string_view text, SIZE* size) {
  Dc* d = dc_of(dc);
  if (!d || !size) return FALSE;
  if (text.empty()) {
    *size = {0, font_height(d->font)};
    return TRUE;
  }
  *size = measure_text(d->font, text);
  return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
  Dc* d = dc_of(dc);
  if (!d || !tm) return FALSE;
  GdiObj* f = obj(d->font);
  PangoLayout* l = layout_for(measure_cr(), d->font, "Ag");
  int w = 0, h = 0;
  pango_layout_get_pixel_size(l, &w, &h);
  const int baseline = pango_layout_get_baseline(l) / PANGO_SCALE;
  PangoFontMetrics* m = pango_context_get_metrics(pango_layout_get_context(l), f->desc, nullptr);
  const int avg = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m));
  pango_font_metrics_unref(m);
  g_object_unref(l);
  const bool mono = f->family.find("Mono") != std::string::npos;
  *tm = TEXTMETRIC{};
  tm->tmHeight = h;
  tm->tmAscent = baseline;
  tm->tmDescent = h - baseline;
  tm->tmAveCharWidth = std::max(1, avg);
  tm->tmMaxCharWidth = mono ? tm->tmAveCharWidth : std::max(tm->tmAveCharWidth, measure_text(d->font, "W").cx);
  tm->tmWeight = f->weight;
  tm->tmPitchAndFamily = static_cast<unsigned char>(mono ? FF_MODERN : (FF_SWISS | 1));
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  Dc* d = dc_of(dc);
  if (!d) return 0;
  const bool printer = d->kind == DcKind::Printer;
  const int dpi = printer ? d->dpi : state().dpi;
  switch (index) {
    case LOGPIXELSX: case LOGPIXELSY: return dpi;
    case HORZRES: case PHYSICALWIDTH: return printer ? d->page_w : state().desktop_w;
    case VERTRES: case PHYSICALHEIGHT: return printer ? d->page_h : state().desktop_h;
    case HORZSIZE: return MulDiv(printer ? d->page_w : state().desktop_w, 254, dpi * 10);
    case VERTSIZE: return MulDiv(printer ? d->page_h : state().desktop_h, 254, dpi * 10);
    case BITSPIXEL: return printer ? 24 : state().display_bits;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
  }
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  Dc* d = dc_of(dc);
  if (!d) return CLR_INVALID;
  note(*d, "SetTextColor");
  const COLORREF old = d->text;
  d->text = colour;
  return old;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  Dc* d = dc_of(dc);
  if (!d) return CLR_INVALID;
  const COLORREF old = d->bk;
  d->bk = colour;
  return old;
}

int SetBkMode(HDC dc, int mode) {
  Dc* d = dc_of(dc);
  if (!d) return 0;
  const int old = d->bk_mode;
  d->bk_mode = mode;
  return old;
}

BOOL TextOut(HDC dc, int x, int y, std::string_view text) {
  Dc* d = dc_of(dc);
  if (!d) return FALSE;
  note(*d, "TextOut", static_cast<long long>(text.size()));
  if (d->metafile) return TRUE;
  cairo_t* cr = draw_cr(*d);
  if (!cr) return FALSE;
  if (d->kind == DcKind::Printer) d->page.texts.push_back({x, y, std::string(text)});
  if (d->bk_mode == OPAQUE && !text.empty()) {
    const SIZE s = measure_text(d->font, text);
    set_colour(cr, d->bk);
    cairo_rectangle(cr, x, y, s.cx, s.cy);
    cairo_fill(cr);
  }
  draw_text(cr, d->font, x, y, text, d->text);
  if (d->hwnd) mark_dirty(d->hwnd);
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Dc* d = dc_of(dc);
  GdiObj* b = obj(brush);
  if (!d || !rect) return 0;
  if (!b && brush > 0 && brush <= 31) b = obj(GetSysColorBrush(brush - 1));
  if (!b || b->kind != ObjKind::Brush) return 0;
  note(*d, "FillRect");
  if (b->null || d->metafile) return 1;
  if (gdi().lines_dc == dc && d->lines.open && d->lines.colour == b->colour && d->cr) {
    // A fill in the colour of the lines that wait (the dot of a point):
    // the same opaque colour, so it goes in before them without their
    // stroke; the pen's colour is the source already. Well inside the clip
    // its whole pixels go straight into the surface, as the segments do.
    if (stamp_box(d->lines, *rect)) {
      if (d->hwnd) mark_dirty(d->hwnd);
      return 1;
    }
    if (d->lines.surface) cairo_surface_mark_dirty(d->lines.surface);
    cairo_rectangle(d->cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    cairo_fill(d->cr);
    if (d->lines.surface) cairo_surface_flush(d->lines.surface);
    if (d->hwnd) mark_dirty(d->hwnd);
    return 1;
  }
  cairo_t* cr = draw_cr(*d);
  if (!fill_directly(cr, *rect, b->colour)) {
    set_colour(cr, b->colour);
    cairo_rectangle(cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    cairo_fill(cr);
  }
  if (d->hwnd) mark_dirty(d->hwnd);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Dc* d = dc_of(dc);
  GdiObj* b = obj(brush);
  if (!d || !rect || !b || b->kind != ObjKind::Brush) return 0;
  cairo_t* cr = draw_cr(*d);
  set_colour(cr, b->colour);
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  cairo_rectangle(cr, rect->left, rect->top, w, 1);
  cairo_rectangle(cr, rect->left, rect->bottom - 1, w, 1);
  cairo_rectangle(cr, rect->left, rect->top, 1, h);
  cairo_rectangle(cr, rect->right - 1, rect->top, 1, h);
  cairo_fill(cr);
  return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  Dc* d = dc_of(dc);
  if (!d) return FALSE;
  cairo_t* cr = draw_cr(*d);
  GdiObj* b = obj(d->brush);
  GdiObj* p = obj(d->pen);
  if (b && !b->null) {
    set_colour(cr, b->colour);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
  }
  if (p && !p->null) {
    const RECT r{left, top, right, bottom};
    const HBRUSH pb = CreateSolidBrush(p->colour);
    FrameRect(dc, &r, pb);
    DeleteObject(pb);
  }
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  Dc* d = dc_of(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->cur;
  d->cur = {x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  Dc* d = dc_of(dc);
  if (!d) return FALSE;
  GdiObj* p = obj(d->pen);
  Gdi& g = gdi();
  if (p && !p->null && d->rop2 != R2_NOT && g.batch_lines) {
    // The segment waits with those of its pen; those of another pen, or
    // on another context, are stroked first.
    PendingLines& l = d->lines;
    const bool same = g.lines_dc == dc && l.open && l.colour == p->colour && l.width == p->pen_width &&
                      l.style == p->pen_style && !l.full();
    if (!same) {
      flush_lines();
      d = dc_of(dc);
      start_page_if_needed(*d);
    }
    if (d->cr) {
      PendingLines& w = d->lines;
      if (!same) {
        w.clear();
        w.open = true;
        w.colour = p->colour;
        w.width = p->pen_width;
        w.style = p->pen_style;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_clip_extents(d->cr, &x1, &y1, &x2, &y2);
        w.inside = {static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1,
                    static_cast<int>(std::floor(x2)) - 2, static_cast<int>(std::floor(y2)) - 2};
        cairo_save(d->cr);
        set_pen(d->cr, w.colour, w.width, w.style);
        if (g.stamp_lines) start_stamping(w, d->cr);
        g.lines_dc = dc;
      }
      const PendingLines::Segment q{d->cur.x, d->cur.y, x, y};
      if (stamp(w, q)) {
        // in the pixels already
      } else if (q[0] == q[2] || q[1] == q[3]) {
        w.straight.push_back(q);
      } else if (!w.place(q)) {
        if (w.surface) cairo_surface_mark_dirty(w.surface);
        stroke_segments(d->cr, std::span(&q, 1), w.width);
        if (w.surface) cairo_surface_flush(w.surface);
      }
    }
  } else if (p && !p->null) {
    // An inverting pen inverts each pixel once a segment: a stroke each.
    cairo_t* cr = draw_cr(*d);
    if (cr) {
      cairo_save(cr);
      set_pen(cr, p->colour, p->pen_width, p->pen_style);
      if (d->rop2 == R2_NOT) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
      }
      const double o = (p->pen_width % 2) ? 0.5 : 0.0;
      cairo_move_to(cr, d->cur.x + o, d->cur.y + o);
      cairo_line_to(cr, x + o, y + o);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
  d->cur = {x, y};
  if (d->hwnd) mark_dirty(d->hwnd);
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  Dc* d = points && count >= 2 ? dc_of(dc) : nullptr;
  if (!d) return FALSE;
  if (d->metafile) {
    note(*d, "Polyline", static_cast<long long>(count));
    return TRUE;
  }
  MoveToEx(dc, points[0].x, points[0].y, nullptr);
  for (int i = 1; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
  return TRUE;
}

BOOL SetPixel(HDC dc, int x, int y, COLORREF colour) {
  Dc* d = dc_of(dc);
  if (!d) return FALSE;
  cairo_t* cr = draw_cr(*d);
  set_colour(cr, colour);
  cairo_rectangle(cr, x, y, 1, 1);
  cairo_fill(cr);
  return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  flush_lines();
  Dc* d = dc_of(dc);
  if (!d || d->kind == DcKind::Printer) return CLR_INVALID;
  cairo_surface_t* s = cairo_get_target(d->cr);
  if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return CLR_INVALID;
  const int sx = x + d->ox, sy = y + d->oy;
  if (sx < 0 || sy < 0 || sx >= cairo_image_surface_get_width(s) ||
      sy >= cairo_image_surface_get_height(s))
    return CLR_INVALID;
  cairo_surface_flush(s);
  const auto* row = cairo_image_surface_get_data(s) + sy * cairo_image_surface_get_stride(s);
  const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[sx];
  return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
  Dc* d = dc_of(dst);
  Dc* s = dc_of(src);
  if (!d || !s || rop != SRCCOPY) return FALSE;
  note(*d, "BitBlt " + std::to_string(width) + "x" + std::to_string(height));
  if (d->metafile) return TRUE;
  cairo_t* cr = draw_cr(*d);
  cairo_surface_t* from = cairo_get_target(s->cr);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, from, x - sx - s->ox, y - sy - s->oy);
  cairo_paint(cr);
  cairo_restore(cr);
  if (d->hwnd) mark_dirty(d->hwnd);
  return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                DWORD rop) {
  Dc* d = dc_of(dst);
  Dc* s = dc_of(src);
  if (!d || !s || rop != SRCCOPY || width <= 0 || height <= 0 || swidth <= 0 || sheight <= 0) return FALSE;
  note(*d, "StretchBlt " + std::to_string(swidth) + "x" + std::to_string(sheight) + " to " + std::to_string(width) +
               "x" + std::to_string(height));
  if (d->metafile) return TRUE;
  cairo_t* cr = draw_cr(*d);
  cairo_surface_t* from = cairo_get_target(s->cr);
  cairo_surface_flush(from);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, static_cast<double>(width) / swidth, static_cast<double>(height) / sheight);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, from, -sx - s->ox, -sy - s->oy);
  // Smoothed, so that thin lines neither vanish nor double when the
  // picture shrinks or grows.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  if (d->hwnd) mark_dirty(d->hwnd);
  return TRUE;
}

// ---------------------------------------------------------------- printer

void SetPrinterPage(int width, int height, int dpi) {
  gdi().printer_w = std::max(1, width);
  gdi().printer_h = std::max(1, height);
  gdi().printer_dpi = std::max(1, dpi);
}
void SetPrinterOutputDirectory(std::string directory) { gdi().printer_dir = std::move(directory); }
const std::string& PrinterOutputDirectory() { return gdi().printer_dir; }
void FailPrinterCall(PrinterCall call, int nth) {
  if (nth <= 0)
    gdi().fail_at.erase(call);
  else
    gdi().fail_at[call] = nth;
}
const std::vector<PrintedDocument>& PrintedDocuments() { return gdi().documents; }

int StartDoc(HDC dc, const DOCINFO* info) {
  Dc* d = dc_of(dc);
  if (!d || d->kind != DcKind::Printer || d->in_doc) return SP_ERROR;
  if (fail_now(PrinterCall::StartDoc)) {
    state().last_error = ERROR_PRINT_CANCELLED;
    return SP_ERROR;
  }
  PrintedDocument doc;
  doc.name = info ? info->lpszDocName : std::string();
  gdi().documents.push_back(doc);
  d = dc_of(dc);
  d->doc = gdi().documents.size() - 1;
  d->in_doc = true;
  return static_cast<int>(gdi().documents.size());
}

int StartPage(HDC dc) {
  Dc* d = dc_of(dc);
  if (!d || !d->in_doc || d->page_open) return SP_ERROR;
  if (fail_now(PrinterCall::StartPage)) return SP_ERROR;
  start_page_if_needed(*d);
  return 1;
}

int EndPage(HDC dc) {
  flush_lines();
  Dc* d = dc_of(dc);
  if (!d || !d->in_doc) return SP_ERROR;
  if (fail_now(PrinterCall::EndPage)) return SP_ERROR;
  start_page_if_needed(*d);  // an empty page is still a page
  gdi().documents[d->doc].pages.push_back(d->page.texts);
  d->pages.push_back(d->page);
  d->page = Page{};
  if (d->cr) cairo_destroy(d->cr);
  d->cr = nullptr;
  d->page_open = false;
  return 1;
}

int EndDoc(HDC dc) {
  flush_lines();
  Dc* d = dc_of(dc);
  if (!d || !d->in_doc) return SP_ERROR;
  if (fail_now(PrinterCall::EndDoc)) return SP_ERROR;
  if (d->page_open) {
    gdi().documents[d->doc].pages.push_back(d->page.texts);
    d->pages.push_back(d->page);
    d->page = Page{};
    d->page_open = false;
  }
  PrintedDocument& doc = gdi().documents[d->doc];
  doc.ended = true;
  write_document(*d, doc);
  drop_pages(*d);
  if (d->cr) cairo_destroy(d->cr);
  d->cr = nullptr;
  d->in_doc = false;
  return 1;
}

int AbortDoc(HDC dc) {
  flush_lines();
  Dc* d = dc_of(dc);
  if (!d || !d->in_doc) return SP_ERROR;
  drop_pages(*d);
  if (d->cr) cairo_destroy(d->cr);
  d->cr = nullptr;
  d->in_doc = false;
  return 1;
}

int Escape(HDC dc, int escape, int count, const char* input, void*) {
  switch (escape) {
    case STARTDOC: {
      DOCINFO info;
      if (input && count > 0) info.lpszDocName.assign(input, strnlen(input, static_cast<std::size_t>(count)));
      return StartDoc(dc, &info);
    }
    case NEWFRAME: return EndPage(dc);
    case ENDDOC: return EndDoc(dc);
    case ABORTDOC: return AbortDoc(dc);
    default: return 0;
  }
}

// ---------------------------------------------------------------- resources

void AddBitmapResource(std::string_view name, HBITMAP bitmap) {
  if (GdiObj* o = obj(bitmap)) o->stock = true;
  gdi().bitmaps[lower(name)] = bitmap;
}

HBITMAP LoadBitmap(HINSTANCE, std::string_view name) {
  auto& b = gdi().bitmaps;
  auto it = b.find(lower(name));
  if (it == b.end()) {
    state().last_error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return 0;
  }
  return it->second;
}

void AddIconResource(std::string_view name) {
  auto& i = gdi().icons;
  if (!i.count(lower(name))) i[lower(name)] = new_handle();
}

HICON LoadIcon(HINSTANCE, std::string_view name) {
  auto& i = gdi().icons;
  auto it = i.find(lower(name));
  if (it == i.end()) {
    state().last_error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return 0;
  }
  return it->second;
}

HICON LoadIcon(HINSTANCE, int id) {
  if (id < IDI_APPLICATION || id > IDI_ASTERISK) {
    state().last_error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return 0;
  }
  auto& s = gdi().system_icons;
  if (!s.count(id)) s[id] = new_handle();
  return s[id];
}

HCURSOR LoadCursor(HINSTANCE, int id) {
  if (id < IDC_ARROW || (id > IDC_UPARROW && id < IDC_SIZENWSE) || id > IDC_HELP) {
    state().last_error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return 0;
  }
  auto& c = gdi().cursors;
  if (!c.count(id)) c[id] = new_handle();
  return c[id];
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = state().cursor;
  state().cursor = cursor;
  return old;
}
HCURSOR GetCursor() { return state().cursor; }

BOOL Beep(DWORD frequency, DWORD duration) {
  state().beeps.push_back({frequency, duration, false});
  return TRUE;
}
BOOL MessageBeep(UINT type) {
  state().beeps.push_back({type, 0, true});
  return TRUE;
}
const std::vector<BeepRecord>& Beeps() { return state().beeps; }

// ---------------------------------------------------------------- polygons, raster operations

BOOL Polygon(HDC dc, const POINT* points, int count) {
  Dc* d = dc_of(dc);
  if (!d || !points || count < 2) return FALSE;
  note(*d, "Polygon", static_cast<long long>(count));
  if (d->metafile) return TRUE;
  cairo_t* cr = draw_cr(*d);
  GdiObj* b = obj(d->brush);
  GdiObj* p = obj(d->pen);
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
  cairo_close_path(cr);
  if (b && b->kind == ObjKind::Brush && !b->null) {
    set_colour(cr, b->colour);
    cairo_fill_preserve(cr);
  }
  if (p && p->kind == ObjKind::Pen && !p->null) {
    set_colour(cr, p->colour);
    cairo_set_line_width(cr, p->pen_width);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_restore(cr);
  if (d->hwnd) mark_dirty(d->hwnd);
  return TRUE;
}

int SetROP2(HDC dc, int mode) {
  flush_lines();
  Dc* d = dc_of(dc);
  if (!d || (mode != R2_NOT && mode != R2_COPYPEN)) return 0;
  const int old = d->rop2;
  d->rop2 = mode;
  return old;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  Dc* d = dc_of(dc);
  if (!d || !rect) return FALSE;
  cairo_t* cr = draw_cr(*d);
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  if (w <= 0 || h <= 0) return TRUE;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  // Each edge pixel once, so that drawing twice restores every pixel.
  cairo_rectangle(cr, rect->left, rect->top, w, 1);
  if (h > 1) cairo_rectangle(cr, rect->left, rect->bottom - 1, w, 1);
  if (h > 2) {
    cairo_rectangle(cr, rect->left, rect->top + 1, 1, h - 2);
    if (w > 1) cairo_rectangle(cr, rect->right - 1, rect->top + 1, 1, h - 2);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  if (d->hwnd) mark_dirty(d->hwnd);
  return TRUE;
}

// ---------------------------------------------------------------- palettes

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palPalEntry.empty() || palette->palPalEntry.size() > 256) {
    state().last_error = ERROR_INVALID_PARAMETER;
    return 0;
  }
  GdiObj o;
  o.kind = ObjKind::Palette;
  o.entries = palette->palPalEntry;
  const HPALETTE h = new_handle();
  gdi().objs[h] = o;
  return h;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  GdiObj* o = obj(palette);
  if (!o || o->kind != ObjKind::Palette || !entries || start >= o->entries.size()) return 0;
  const UINT n = std::min<UINT>(count, static_cast<UINT>(o->entries.size()) - start);
  for (UINT i = 0; i < n; ++i) o->entries[start + i] = entries[i];
  if (n > 0) o->changed = true;
  return n;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  GdiObj* o = obj(palette);
  if (!o || o->kind != ObjKind::Palette || !entries || start >= o->entries.size()) return 0;
  const UINT n = std::min<UINT>(count, static_cast<UINT>(o->entries.size()) - start);
  for (UINT i = 0; i < n; ++i) entries[i] = o->entries[start + i];
  return n;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  Dc* d = dc_of(dc);
  GdiObj* o = obj(palette);
  if (!d || !o || o->kind != ObjKind::Palette) return 0;
  note(*d, "SelectPalette");
  const HPALETTE old = d->palette;
  d->palette = palette;
  return old;
}

UINT RealizePalette(HDC dc) {
  Dc* d = dc_of(dc);
  if (!d) return 0;
  GdiObj* o = obj(d->palette);
  if (!o || o->kind != ObjKind::Palette) return 0;
  gdi().realised = d->palette;
  const UINT n = o->changed ? static_cast<UINT>(o->entries.size()) : 0;
  o->changed = false;
  return n;
}

// The display shows every RGB colour: the nearest colour is the colour.
COLORREF GetNearestColor(HDC dc, COLORREF colour) {
  if (!dc_of(dc)) return CLR_INVALID;
  return colour & 0x00FFFFFFu;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width <= 0 || height <= 0 || planes != 1 || (bitsPerPixel != 8 && bitsPerPixel != 24)) {
    state().last_error = ERROR_INVALID_PARAMETER;
    return 0;
  }
  const HBITMAP b = new_bitmap(width, height);
  cairo_surface_t* surf = obj(b)->surface;
  cairo_surface_flush(surf);
  unsigned char* data = cairo_image_surface_get_data(surf);
  const int stride = cairo_image_surface_get_stride(surf);
  const int bytes = static_cast<int>(bitsPerPixel / 8);
  const int row = (width * bytes + 1) / 2 * 2;  // rows padded to 16 bits
  const auto* in = static_cast<const std::uint8_t*>(bits);
  GdiObj* pal = obj(gdi().realised);
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t r = 0, g = 0, bl = 0;
      if (in) {
        const std::uint8_t* px = in + y * row + x * bytes;
        if (bytes == 1) {
          if (pal && pal->kind == ObjKind::Palette && px[0] < pal->entries.size()) {
            const PALETTEENTRY& e = pal->entries[px[0]];
            r = e.peRed, g = e.peGreen, bl = e.peBlue;
          }
        } else {
          bl = px[0], g = px[1], r = px[2];
        }
      }
      out[x] = 0xFF000000u | (r << 16) | (g << 8) | bl;
    }
  }
  cairo_surface_mark_dirty(surf);
  return b;
}

// ---------------------------------------------------------------- scrolling

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT*, const RECT*) {
  if (!find(hwnd)) return FALSE;
  flush_lines();
  const HDC dc = GetDC(hwnd);
  Dc* d = dc_of(dc);
  if (!d || !d->cr) return FALSE;
  RECT c;
  GetClientRect(hwnd, &c);
  cairo_surface_t* from = cairo_get_target(d->cr);
  cairo_surface_flush(from);
  // A copy of the client area first: source and target are one surface.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, static_cast<int>(c.right)),
                                                     std::max(1, static_cast<int>(c.bottom)));
  cairo_t* cc = cairo_create(copy);
  cairo_set_source_surface(cc, from, -d->ox, -d->oy);
  cairo_paint(cc);
  cairo_destroy(cc);
  cairo_save(d->cr);
  cairo_rectangle(d->cr, 0, 0, c.right, c.bottom);
  cairo_clip(d->cr);
  cairo_set_operator(d->cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(d->cr, copy, dx, dy);
  cairo_rectangle(d->cr, dx, dy, c.right, c.bottom);
  cairo_fill(d->cr);
  cairo_restore(d->cr);
  cairo_surface_destroy(copy);
  ReleaseDC(hwnd, dc);
  mark_dirty(hwnd);
  return TRUE;
}

// ---------------------------------------------------------------- enhanced metafiles

HDC CreateEnhMetaFile(HDC, const char* file, const RECT*, std::string_view description) {
  if (file) {  // only metafiles in memory
    state().last_error = ERROR_INVALID_PARAMETER;
    return 0;
  }
  const HDC h = CreateCompatibleDC(0);
  Dc* d = dc_of(h);
  d->metafile = true;
  d->description = std::string(description);
  return h;
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) {
  Dc* d = dc_of(dc);
  if (!d || !d->metafile) return 0;
  Metafile m{std::move(d->calls), std::move(d->description)};
  d->metafile = false;
  DeleteDC(dc);
  const HENHMETAFILE h = new_handle();
  gdi().metafiles[h] = std::move(m);
  return h;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) { return gdi().metafiles.erase(metafile) > 0 ? TRUE : FALSE; }

std::vector<std::string> MetafileCalls(HANDLE h) {
  if (auto it = gdi().metafiles.find(h); it != gdi().metafiles.end()) return it->second.calls.expanded();
  if (auto it = gdi().dcs.find(h); it != gdi().dcs.end() && it->second.metafile) return it->second.calls.expanded();
  return {};
}

std::string MetafileDescription(HANDLE h) {
  if (auto it = gdi().metafiles.find(h); it != gdi().metafiles.end()) return it->second.description;
  if (auto it = gdi().dcs.find(h); it != gdi().dcs.end() && it->second.metafile) return it->second.description;
  return {};
}

// ---------------------------------------------------------------- class cursors, hot keys

LONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = find(hwnd);
  if (!w || index != GCLP_HCURSOR) return 0;
  auto it = state().classes.find(lower(w->class_name));
  if (it == state().classes.end()) return 0;
  const LONG_PTR old = it->second.wc.hCursor;
  it->second.wc.hCursor = static_cast<HCURSOR>(value);
  return old;
}

LONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  Window* w = find(hwnd);
  if (!w || index != GCLP_HCURSOR) return 0;
  auto it = state().classes.find(lower(w->class_name));
  return it == state().classes.end() ? 0 : it->second.wc.hCursor;
}

namespace {
std::map<std::pair<HWND, int>, std::pair<UINT, UINT>>& hot_keys() {
  static std::map<std::pair<HWND, int>, std::pair<UINT, UINT>> k;
  return k;
}
}  // namespace

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
  if (hwnd && !find(hwnd)) return FALSE;
  for (const auto& [key, value] : hot_keys())
    if (value == std::make_pair(modifiers, vk) && key != std::make_pair(hwnd, id)) return FALSE;
  hot_keys()[{hwnd, id}] = {modifiers, vk};
  return TRUE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) { return hot_keys().erase({hwnd, id}) > 0 ? TRUE : FALSE; }

}  // namespace platform::win

#if !defined(__SANITIZE_ADDRESS__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WINSYS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(WINSYS_ADDRESS_SANITIZER)
// The font and glyph caches that fontconfig, pango and their kin keep for
// the life of the process are theirs, not leaks of this program.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz.so\nleak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\nleak:FcFontRenderPrepare\nleak:_cairo_ft_\nleak:cairo_ft_\n";
}
#endif
