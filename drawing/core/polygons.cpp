// Polygons of the display being drawn, the recording of primitives in the
// object store and the drawing of a record.

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/transform/transform.h"
#include "platform/sys/alloc.h"

namespace gdrawing {

using namespace detail;

namespace {

// Upper end of the depth keys, which run from 0 to this value and so fit an int32_t.
constexpr int32_t kKeyRange = 10000000;

// Depth key of a reference point (user coordinates).
int32_t depth_key(const std::array<float, 3>& p) {
  const ObjectStore& o = objectStore();
  // Only these two modes order records by depth. Otherwise each record gets the same constant key,
  // so keys give no order among them.
  if (o.hidden == 1 || o.pick_mode == 1) {
    // A frame without depth would mean a division by zero below, so its points share key 0.
    if (o.depth_range == 0.0f) return 0;
    const Point w = user_to_window({p[0], p[1], p[2]});
    // With depth_origin 0 and depth_range 2, a window depth of 0.5 gives 0.5 * 10000000 / 2 =
    // 2500000.
    const double k = std::round(static_cast<double>(w[2] - o.depth_origin) * kKeyRange / o.depth_range);
    // Keys stay within the range that the sort orders: objects in front of
    // the frame come last, those behind it first.
    if (!std::isfinite(k)) return kKeyRange;
    // The clamp must come before the cast, since converting a double outside the int32_t range is
    // undefined. A computed 12000000 becomes 10000000.
    return static_cast<int32_t>(std::clamp(k, 0.0, static_cast<double>(kKeyRange)));
  }
  return o.hidden == -1 ? kKeyRange : 0;
}

void move(const std::array<float, 3>& p) { gkernel::LINE3(p[0], p[1], p[2], 0); }

}  // namespace

// Packs a record into 32-bit words: eight header words, the edge colours, the edge types, then
// three words a point. read() takes them in the same order, so both must change together. Returns
// false when memory runs out, and the list then still holds just its earlier records.
bool RecordList::push_back(const Record& r) {
  const std::size_t n = r.points.size();
  // The clamped counts are the ones stored, so read() takes exactly as many words as were written
  // here.
  const int32_t c = std::clamp(r.c, 0, kEdgePositions), t = std::clamp(r.t, 0, kEdgePositions);
  // A polygon of four points with one edge colour and one line type needs 8 + 2 + 12 = 22 words.
  const std::size_t need = 8 + static_cast<std::size_t>(c + t) + 3 * n;
  std::size_t block = block_, used = used_;
  // A record lies wholly in one block, which lets read() walk it with a single pointer. If it does
  // not fit, the rest of the block stays unused. This needs a block larger than the longest
  // record.
  if (blocks_.empty() || used + need > kBlockWords) {
    if (!blocks_.empty()) ++block;
    used = 0;
  }
  try {
    // A new block is made only when none is left over from an earlier filling. Its words start
    // uninitialised, which is harmless because read() visits only words written below.
    if (block == blocks_.size()) {
      blocks_.push_back(std::make_unique_for_overwrite<int32_t[]>(kBlockWords));
    }
    // One 64-bit number holds both block and offset. read() splits it again by division and
    // remainder, which works because the offset is below kBlockWords.
    at_.push_back(static_cast<uint64_t>(block) * kBlockWords + used);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The position moves on only after both allocations succeeded. A block added before a failure
  // stays in the list and is used by the next call.
  block_ = block;
  used_ = used + need;
  int32_t* w = blocks_[block_].get() + used;
  *w++ = r.kind;
  *w++ = r.fill;
  *w++ = r.colour;
  *w++ = r.line_type;
  *w++ = c;
  *w++ = t;
  *w++ = r.pick;
  *w++ = static_cast<int32_t>(n);
  for (int32_t k = 0; k < c; ++k) *w++ = r.edge_colours[static_cast<std::size_t>(k)];
  for (int32_t k = 0; k < t; ++k) *w++ = r.edge_types[static_cast<std::size_t>(k)];
  // Coordinates are stored by their bits, not converted, so they read back exactly.
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t a = 0; a < 3; ++a) *w++ = std::bit_cast<int32_t>(r.points[k][a]);
  return true;
}

// Swapping with empty vectors frees the memory, whereas clearing them would keep their capacity.
void RecordList::release() {
  std::vector<std::unique_ptr<int32_t[]>>().swap(blocks_);
  std::vector<uint64_t>().swap(at_);
  block_ = used_ = 0;
}

Record RecordList::operator[](std::size_t k) const {
  Record r;
  read(k, r);
  return r;
}

// Unpacks record k into r, so a loop can reuse one Record. k must be below the number of records,
// as it is not checked. Entries of the edge arrays beyond r.c and r.t keep what an earlier read
// left there and mean nothing.
void RecordList::read(std::size_t k, Record& r) const {
  const uint64_t at = at_[k];
  const int32_t* w = blocks_[static_cast<std::size_t>(at / kBlockWords)].get() + at % kBlockWords;
  // The points are appended below, so those of the record read before must go first.
  r.points.clear();
  r.kind = *w++;
  r.fill = *w++;
  r.colour = *w++;
  r.line_type = *w++;
  r.c = *w++;
  r.t = *w++;
  r.pick = *w++;
  const int32_t n = *w++;
  for (int32_t j = 0; j < r.c; ++j) r.edge_colours[static_cast<std::size_t>(j)] = *w++;
  for (int32_t j = 0; j < r.t; ++j) r.edge_types[static_cast<std::size_t>(j)] = *w++;
  for (int32_t j = 0; j < n; ++j) {
    const std::array<float, 3> p = {std::bit_cast<float>(w[0]), std::bit_cast<float>(w[1]), std::bit_cast<float>(w[2])};
    r.points.push_back(p);
    w += 3;
  }
}

// Empties records, keys and pointers together, since the pointers are indexes into the records.
// With give_back the memory is freed, otherwise the key arrays keep theirs for the next filling.
void detail::free_store(bool give_back) {
  ObjectStore& o = objectStore();
  if (give_back) {
    o.records.release();
    std::vector<int32_t>().swap(o.keys);
    std::vector<int32_t>().swap(o.pointers);
  } else {
    o.records.clear();
    o.keys.clear();
    o.pointers.clear();
  }
  // With capacity 0, the next record() raises it by the growth step, unless allocate_keys() sets a
  // size first.
  o.capacity = 0;
}

void detail::memory_warning(std::string_view consequence) {
  base::MSGPUT("Cannot allocate enough memory.");
  base::MSGATX(1, consequence);
  base::MSGUSE(1);
}

// Reserves both key arrays for size entries, which must not be negative, and notes the step by
// which record() raises the capacity later. alloc_fails() can report a failure for the named site,
// and then no reservation is tried.
bool detail::allocate_keys(int32_t size, int32_t growth, std::string_view site, std::string_view consequence) {
  ObjectStore& o = objectStore();
  bool room = !platform::sys::alloc_fails(site);
  if (room) {
    try {
      o.keys.reserve(static_cast<std::size_t>(size));
      o.pointers.reserve(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
      room = false;
    }
  }
  if (!room) {
    // Both arrays are given back, including one whose reservation succeeded before the other
    // failed.
    std::vector<int32_t>().swap(o.keys);
    std::vector<int32_t>().swap(o.pointers);
    o.capacity = 0;
    memory_warning(consequence);
    return false;
  }
  o.capacity = size;
  o.growth = growth;
  return true;
}

// Returns 1 when nothing is being collected, so that the caller draws the primitive itself, 0 when
// it was stored, and -1 after a memory failure that emptied the store.
int32_t detail::record(const Record& r) {
  ObjectStore& o = objectStore();
  if (!o.collecting()) return 1;
  std::array<float, 3> ref{};
  const std::size_t m = std::max<std::size_t>(r.points.size(), 2);
  // The reference point is the mean of the points: (0,0,0) and (2,4,6) give (1,2,3). A single
  // point stands for itself.
  for (std::size_t k = 0; k < r.points.size(); ++k)
    for (std::size_t a = 0; a < 3; ++a) ref[a] += r.points[k][a];
  if (r.points.size() == 1) ref = r.points[0];
  else
    for (float& v : ref) v /= static_cast<float>(std::min(m, r.points.size()));
  const int32_t key = depth_key(ref);
  // A memory failure gives back all the store holds and ends the
  // collection's picture; later primitives start a new store.
  const auto fail = [&](std::string_view first, std::string_view second, bool append) {
    free_store(true);
    base::MSGPUT(first);
    if (append) base::MSGATX(1, second);
    else base::MSGPUT(second);
    base::MSGUSE(2);
    return -1;
  };
  const bool kept = !platform::sys::alloc_fails(r.kind == 2 ? "DWWSLN" : "DWWSPL") && [&] {
    // In pick mode -1 records are stored with identifier 0. The caller's record is const, so a
    // copy is changed, and only when its identifier is not 0 already.
    if (o.pick_mode != -1 || r.pick == 0) return o.records.push_back(r);
    Record unpicked = r;
    unpicked.pick = 0;
    return o.records.push_back(unpicked);
  }();
  if (!kept) {
    const bool hidden = o.hidden != 0;
    return fail("Not enough memory.", hidden ? "Cannot complete hidden display" : "Cannot complete display", !hidden);
  }
  // The key arrays grow by the growth step when they are full.
  bool room = true;
  // With capacity 100 and growth 50, the 101st key raises the capacity to 150. The step is at
  // least 1, so the capacity rises even when no growth was set.
  if (static_cast<int32_t>(o.keys.size()) >= o.capacity) {
    room = !platform::sys::alloc_fails("DWWKEY");
    if (room) o.capacity += std::max(o.growth, 1);
  }
  if (room) {
    try {
      // Entry k of keys belongs to entry k of pointers, which is the index of the record just
      // added. If only the first push succeeds, the arrays differ in length, but fail() then
      // empties both.
      o.keys.push_back(key);
      o.pointers.push_back(static_cast<int32_t>(o.records.size() - 1));
    } catch (const std::bad_alloc&) {
      room = false;
    }
  }
  if (!room) return fail("Cannot allocate enough memory.", "Unable to complete display", true);
  return 0;
}

// Kind 2 is a line and needs two points. Any other kind is a polygon of at most kEdgePositions
// points, the size of the arrays below.
void detail::draw_record(const Record& r) {
  if (r.kind == 2) {
    gkernel::COTIND(r.colour);
    move(r.points[0]);
    gkernel::LINE3(r.points[1][0], r.points[1][1], r.points[1][2], r.line_type);
    return;
  }
  const int32_t n = static_cast<int32_t>(r.points.size());
  std::array<float, kEdgePositions> xa{}, ya{}, za{};
  for (std::size_t k = 0; k < r.points.size(); ++k) xa[k] = r.points[k][0], ya[k] = r.points[k][1], za[k] = r.points[k][2];
  const std::span<const float> x(xa.data(), r.points.size()), y(ya.data(), r.points.size()), z(za.data(), r.points.size());
  // Draws from the current position, so move() to the first point has to come before it. For four
  // points the targets are 1, 2, 3 and 0, the last one closing the outline.
  auto edges = [&] {
    for (int32_t i = 1; i <= n; ++i) {
      const std::size_t e = static_cast<std::size_t>(i - 1);
      // Beyond r.c no colour is set and the last one stays in force, so a single held colour
      // serves all edges.
      if (i <= r.c) gkernel::COTIND(r.edge_colours[e]);
      // Without types, line type 1 is used. With fewer types than edges the last one repeats: two
      // types on four edges give first, second, second, second.
      const int32_t type = r.t == 0 ? 1 : i <= r.t ? r.edge_types[e] : r.edge_types[static_cast<std::size_t>(r.t - 1)];
      const std::size_t to = i < n ? static_cast<std::size_t>(i) : (n == 1 ? 1 : 0);
      if (to >= r.points.size()) break;
      gkernel::LINE3(r.points[to][0], r.points[to][1], r.points[to][2], type);
    }
  };
  // These fills draw the surface and then its edges: 1005 fills with 5 and draws the edges on top.
  if (r.fill >= 1001 && r.fill <= 2000) {
    gkernel::COTIND(r.colour);
    move(r.points[0]);
    gkernel::POLY3(x, y, z, n, r.fill - 1000);
    move(r.points[0]);
    edges();
  } else if (r.fill == 2001) {
    // An outline has no surface, so the record's colour is needed only when it holds no edge
    // colours.
    if (r.c == 0) gkernel::COTIND(r.colour);
    move(r.points[0]);
    edges();
  } else {
    gkernel::COTIND(r.colour);
    gkernel::POLY3(x, y, z, n, r.fill);
  }
}

// Records the polygon while the store is collecting and draws it at once otherwise. status becomes
// 0, or -1 when recording fails. A return before the colours are worked out leaves it as the
// caller set it.
void DWDPOL(int32_t pick, int32_t nvid, std::span<const int32_t> vids, std::span<const float> x,
            std::span<const float> y, std::span<const float> z, int32_t n, int32_t fill, int32_t& status) {
  if (displayTable().drawing_type < 1) {
    base::MSGPUT("Programming error using Ploven routine DWDPOL");
    base::MSGPUT("A display is not being drawn");
    base::MSGUSE(2);
    return;
  }
  const bool outline = fill == 2001;
  // The shortest coordinate span counts. It is checked before anything is copied, because the
  // copies read two values even when n is 1.
  const std::size_t avail = std::min({x.size(), y.size(), z.size()});
  // An outline of one point stands for the segment between the first two.
  const bool bad = n < (outline ? 1 : 3) || n > kEdgePositions ||
                   avail < static_cast<std::size_t>(std::max(n, outline ? 2 : 3));
  if (bad) {
    base::MSGPUT("DWDPOL: No. of Polygon edges = $$,");
    base::MSGFIN(n);
    base::MSGATX(1, "should be [3,$$]");
    base::MSGFIN(kEdgePositions);
    base::MSGUSE(2);
    return;
  }
  // The caller's count is kept apart from m: a one-point outline has two points but one edge,
  // hence one colour and one type.
  const int32_t given = n;
  const std::size_t m = given == 1 ? 2 : static_cast<std::size_t>(given);
  // DWWCTR takes writable spans and the caller's are const, so it works on copies.
  std::array<float, kEdgePositions> xa{}, ya{}, za{};
  std::copy_n(x.begin(), m, xa.begin());
  std::copy_n(y.begin(), m, ya.begin());
  std::copy_n(z.begin(), m, za.begin());
  const std::span<float> xs(xa.data(), m), ys(ya.data(), m), zs(za.data(), m);
  int32_t count = static_cast<int32_t>(m);
  DWWCTR("ADD", count, xs, ys, zs);
  if (invisible(xs, ys, zs)) return;
  const Display& d = selected();
  Record r;
  r.kind = 1;
  r.fill = fill == 0 ? d.defaults[1] : fill;
  const bool edged = r.fill >= 1001 && r.fill <= 2001;
  const int32_t slot = displayTable().selected_slot;
  const int32_t follow = colourTable().follow[3][static_cast<std::size_t>(slot - 1)];
  // One colour then serves all edges. It is set even for a fill without edges, as the split lines
  // below use it.
  if (follow != -1) {
    r.c = 1;
    r.edge_colours[0] = DWWGCO(kPolygonEdge, class_colour(kPolygonEdge));
  } else if (edged) {
    for (int32_t j = 0; j < given; ++j)
      r.edge_colours[static_cast<std::size_t>(j)] = DWWGCO(kPolygonEdge, d.edge_colours[static_cast<std::size_t>(j)]);
    // Equal colours are held once: four edges of colour 7 give r.c = 1, and draw_record() draws
    // them the same from a shorter record.
    const bool same = std::all_of(r.edge_colours.begin(), r.edge_colours.begin() + given,
                                  [&](int32_t c) { return c == r.edge_colours[0]; });
    r.c = same ? 1 : given;
  }
  r.colour = objectStore().hidden == 1 ? polygon_shade(xs, ys, zs, given)
                                       : DWWGCO(kPolygonSurface, class_colour(kPolygonSurface));
  if (edged) {
    for (int32_t j = 0; j < given; ++j) r.edge_types[static_cast<std::size_t>(j)] = d.edge_types[static_cast<std::size_t>(j)];
    const bool same = std::all_of(r.edge_types.begin(), r.edge_types.begin() + given,
                                  [&](int32_t t) { return t == r.edge_types[0]; });
    r.t = same ? 1 : given;
  }
  for (std::size_t k = 0; k < m; ++k) r.points.push_back({xs[k], ys[k], zs[k]});
  if (given == 1) r.points.resize(2);
  r.pick = pick;
  // A negative count becomes 0, and one larger than the span is cut to it. Identifiers that are
  // all 0 do not split the polygon.
  const int32_t nv = std::clamp<int32_t>(nvid, 0, static_cast<int32_t>(vids.size()));
  const bool split = std::any_of(vids.begin(), vids.begin() + nv, [](int32_t v) { return v != 0; });
  status = 0;
  if (split && objectStore().collecting()) {
    // The polygon without edges, then each edge as lines carrying the
    // identifiers of its end points near them, so that a pick near a corner
    // finds the node and one along an edge the polygon.
    // The face keeps the edge colours and line types: drawn from the
    // records, the polygon looks as it does when drawn at once (an outline
    // left without them would take the fill colour for its edges).
    if (given > 1 && record(r) < 0) {
      status = -1;
      return;
    }
    auto vid = [&](int32_t i) { return i < nv ? vids[static_cast<std::size_t>(i)] : 0; };
    const int32_t edges = given == 1 ? 1 : given;
    // The parts of the edges as lines: one record, each part its colour,
    // line type, end points and identifier.
    Record line;
    line.kind = 2;
    for (int32_t i = 0; i < edges; ++i) {
      const std::array<float, 3> a = r.points[static_cast<std::size_t>(i)];
      const std::array<float, 3> b = r.points[static_cast<std::size_t>(given == 1 ? 1 : (i + 1) % given)];
      auto at = [&](float f) {
        return std::array<float, 3>{a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])};
      };
      const int32_t va = vid(i), vb = vid(given == 1 ? 1 : (i + 1) % given);
      std::array<std::pair<std::array<float, 2>, int32_t>, 3> parts;
      std::size_t count = 0;
      // With corner identifiers 5 and 0 and pick 9, the edge becomes 0 to 0.15 with 5 and 0.15 to
      // 1 with 9. Two non-zero corners give three parts, the most the array holds.
      const float s0 = va != 0 ? 0.15f : 0.0f, s1 = vb != 0 ? 0.85f : 1.0f;
      if (va != 0) parts[count++] = {{0.0f, 0.15f}, va};
      parts[count++] = {{s0, s1}, pick};
      if (vb != 0) parts[count++] = {{0.85f, 1.0f}, vb};
      for (const auto& [range, id] : std::span(parts.data(), count)) {
        // The edge colours and line types held as drawn: one for all edges
        // when the record holds one.
        line.colour = r.c > 0 ? r.edge_colours[static_cast<std::size_t>(std::min(i, r.c - 1))] : r.colour;
        line.line_type = r.t > 0 ? r.edge_types[static_cast<std::size_t>(std::min(i, r.t - 1))] : 1;
        line.points = {at(range[0]), at(range[1])};
        line.pick = id;
        // The failed call has already emptied the store, the face and earlier parts included, so
        // there is nothing to undo here.
        if (record(line) < 0) {
          status = -1;
          return;
        }
      }
    }
    return;
  }
  const int32_t recorded = record(r);
  if (recorded == 1) draw_record(r);
  else if (recorded < 0) status = -1;
}

}  // namespace gdrawing
