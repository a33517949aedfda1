// One frame member drawn into the member display: lines or solids, labels,
// colour coding with value labels, joint markers, the orientation line and
// the displaced shape of a load case.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "framecheck/define/define.h"
#include "framecheck/drawing/drawing.h"
#include "framecheck/geometry/geometry.h"
#include "framecheck/geometry/member_fields.h"
#include "drawing/core/drawing.h"
#include "drawing/model/model.h"
#include "graphics/kernel/attrib/attrib.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace framecheck {

namespace {

using detail::kMaxEntries;
using detail::left_adjusted;
using P = std::array<float, 3>;

// Draws one member along the axis p1 + t * d, where t runs from 0 at its first end to 1 at its
// second. The member and joint records are checked first; then labels, segments and, for solids, a
// cross-section per segment are prepared, and the undisplaced and displaced shapes are drawn from
// them. The lists of segments and cross-sections run in parallel, so one index serves both.
// Colours, line width and text direction are state of the drawing library: they must be set before
// the call that uses them, and several branches put them back for the next segment.
constexpr int32_t kLineElement = 15;
constexpr std::size_t kLabelWidth = 72;
constexpr int32_t kMaxValues = 300;

// T is not clamped. D is the full vector between the ends, not a unit vector, so t = 1 gives the
// second end exactly.
P at(const P& p1, const P& d, float t) { return {p1[0] + d[0] * t, p1[1] + d[1] * t, p1[2] + d[2] * t}; }

// A block of label lines of at most CAPACITY lines.
struct Block {
  std::size_t capacity;
  std::vector<std::string> lines;
  // Gives the index of the line, which the caller may keep to overwrite the text later. A full
  // block drops the text and gives the index of its last line.
  std::size_t add(std::string_view text) {
    if (lines.size() >= capacity) return lines.size() - 1;
    lines.push_back(respdata::fit(text, kLabelWidth));
    return lines.size() - 1;
  }
  int32_t count() const { return static_cast<int32_t>(lines.size()); }
  void label(int32_t id, int32_t index) const {
    // An empty block sets no label at all. INDEX tells which label of the element is meant: 0 for
    // the centre, 1 and 2 for the ends.
    if (!lines.empty()) gdrawing::DWSELT(id, index, count(), lines);
  }
};

// A caller's text into BLOCK: split into a name and the text in brackets
// when "LOADCASE NAME" asks for it.
void add_text(Block& b, std::string_view text, int32_t split) {
  const auto e = text.find_last_not_of(' ');
  // Splits only into an empty block, as the two parts take the first two lines. "A (B)" gives "A "
  // and "B"; "B)" without an opening bracket gives an empty line and "B". The first opening
  // bracket divides, so "A (B (C))" gives "A " and "B (C)".
  if (b.lines.empty() && split == 2 && e != std::string_view::npos && text[e] == ')') {
    const std::string_view core = text.substr(0, e);
    const auto open = core.find('(');
    if (open == std::string_view::npos) {
      b.add("");
      b.add(core);
    } else {
      b.add(core.substr(0, open));
      b.add(core.substr(open + 1));
    }
    return;
  }
  b.add(text);
}

std::string colour_of(std::string_view object_class) {
  // The text is made 20 characters long beforehand, the colour length that set_colour passes back.
  std::string c(20, ' ');
  gdrawing::DWOCOL("GET", object_class, 0, c);
  return c;
}
// Colour names are passed at the colour length of 20: a shorter name
// would not be found in the colour table.
void set_colour(std::string_view object_class, const std::string& colour) {
  std::string c = colour;
  c.resize(20, ' ');
  gdrawing::DWOCOL("PUT", object_class, 0, c);
}

bool named(const std::string& colour, std::string_view name) { return respdata::same_name(colour, name, 20); }

// One line piece; false when it could not be drawn.
bool line(int32_t id, const P& a, const P& b) {
  const std::array<float, 2> x = {a[0], b[0]}, y = {a[1], b[1]}, z = {a[2], b[2]};
  int32_t st = 0;
  gdrawing::DWDLIN(id, x, y, z, -1, st);
  // Only -1 counts as a failure; any other status lets the member go on.
  return st != -1;
}

void text_at(const P& p, const std::string& text) {
  int32_t st = 0;
  gdrawing::DWDTXL(0, p[0], p[1], p[2], std::span<const std::string>(&text, 1), 1, st);
}

// Changes how later texts are placed until it is called again, so the callers follow their texts
// with a call in mode 1 with zero offsets.
void text_direction(const P& a, const P& b, int32_t mode, float horizontal, float vertical) {
  const std::array<float, 6> pts = {a[0], a[1], a[2], b[0], b[1], b[2]};
  float angle = 0.0f;
  gdrawing::DWSTAN(pts, mode, angle, horizontal, vertical, 1);
}

// The label of a value: 8 characters, left-adjusted.
std::string value_text(float v, bool minimum) {
  std::string format = "Pretty";
  int32_t digits = 2, width = 8;
  // Minimum values are written more coarsely: 250 takes "(F6.0)" and 0.8 takes "(F4.1)", as does
  // anything negative. Otherwise only values strictly between 1 and 10 get the short "(F4.2)"; 1
  // and 10 themselves stay with "Pretty".
  if (minimum) {
    if (v >= 10000.0f) format = "Pretty";
    else if (v >= 10.0f) format = "(F6.0)", digits = 0;
    else format = "(F4.1)", digits = 0;
  } else if (v > 1.0f && v < 10.0f) {
    format = "(F4.2)";
    width = 4;
  }
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  base::TXREAL(v, "Left", format, digits, t, width, n);
  return respdata::fit(left_adjusted(t, t.size()), 8);
}

// START and END are relative positions on the member, from 0 to 1. ENTRY counts from 1 into the
// member's section and material lists. The sign of ELEMENT carries a direction that the displaced
// line drawing looks at.
struct Segment {
  int32_t element = 0, entry = 1;
  float length = 0.0f, start = 0.0f, end = 1.0f;
  bool end_piece = false;
};

// The segments of a member; a member whose lengths are not given is one
// segment from end to end (its first element and entry).
std::vector<Segment> segments_of(int32_t member, bool by_element, bool piece1, bool piece2, float total) {
  MemberPieces p;
  if (by_element) GTELEN(member, "BY-ELE", p);
  else FGMSEG(member, p);
  std::vector<Segment> s;
  for (std::size_t k = 0; k < p.elements.size(); ++k) {
    Segment g;
    g.element = p.elements[k];
    g.entry = p.entries[k];
    g.length = p.lengths[k];
    g.start = p.starts[k];
    // The starts hold one value more than the elements, so the end of the last segment is also
    // read from them.
    g.end = p.starts[k + 1];
    s.push_back(g);
  }
  // The fallback keeps the defaults entry 1, start 0 and end 1, so the callers can rely on at
  // least one segment.
  if (s.empty()) {
    Segment g;
    const std::vector<int32_t> con = detail::field_ints("MEM.CON", member, 1);
    g.element = con.empty() ? 0 : con[0];
    g.length = total;
    s.push_back(g);
  }
  if (piece1) s.front().end_piece = true;
  // With a single segment, front and back are the same one, which is then an end piece if either
  // end has one.
  if (piece2 && (s.size() > 1 || !piece1)) s.back().end_piece = true;
  return s;
}

// The section of a segment: its type and geometry, and the radius for a
// pipe (-1 otherwise); false when the section cannot be found, or when
// HERE_ONLY and it is found only in the root directory.
bool section_data(std::string_view name, std::string& type, std::vector<float>& geometry, float& radius,
                  bool here_only = false) {
  // The results are reset first, so a section that is not found leaves radius -1 and no geometry
  // from an earlier call.
  radius = -1.0f;
  type.assign(8, ' ');
  geometry.clear();
  if (name.find_first_not_of(' ') == std::string_view::npos) return false;
  int32_t dir = 0, rec = 0, st = 0;
  FGCADR("SEC", name, dir, rec, st);
  // Status 1 marks a section found only in the root directory: accepted normally, refused with
  // HERE_ONLY.
  if ((st != 0 && (st != 1 || here_only)) || rec <= 0) return false;
  int32_t n = 0;
  FGTMRM("GEO", rec, dir, type, geometry, n);
  // The second geometry value of a pipe is halved to give the radius. Any other type keeps -1,
  // which sends the caller to the plate outline instead of a tube.
  if (respdata::same_name(type, "GPIPE", 8) && geometry.size() >= 2) radius = geometry[1] / 2.0f;
  return true;
}

enum class LineReason { kMissing, kNoPlates, kTooSmall };

// True when the outline's longest plate is below a thousandth of the
// segment: an extrusion would divide the segment by the plate's size into
// far more pieces than can be seen.
bool too_small(const SectionOutline& o, float length) {
  double longest = 0;
  for (int32_t i = 0; i < o.plates(); ++i)
    longest = std::max(longest, std::hypot(double(o.y[2 * i + 1]) - o.y[2 * i], double(o.z[2 * i + 1]) - o.z[2 * i]));
  // Written as a negated comparison so that a length that is not a number counts as too small. A
  // longest plate of 0.3 passes for a length of 300, but not for 301.
  return !(longest * 1000.0 >= double(length));
}

void segment_as_line(std::string_view member_name, std::string_view section, LineReason why) {
  base::MSGPUT(why == LineReason::kMissing    ? "Section $$$$$$$$ of member $$$$$$$$ does not exist."
               : why == LineReason::kNoPlates ? "Section $$$$$$$$ of member $$$$$$$$ gives no plates."
                                              : "Section $$$$$$$$ of member $$$$$$$$ is too small to draw.");
  // The texts fill the places marked with $ in order, so the section must come before the member.
  base::MSGFTX(respdata::fit(section, 8));
  base::MSGFTX(respdata::fit(member_name, 8));
  base::MSGPUT("The segment is drawn as a line.");
  base::MSGUSE(1);
}

}  // namespace

// Failures -1, -2 and -3 end the drawing at once, while -4 is only noted and the drawing goes on,
// so a later -3 can replace it. VALUE_OPTION also tells the caller something on return, but only
// the plain line branch changes it.
void DSPMEM(int32_t member, const MemberDrawing& o, int32_t& value_option, std::span<const float> positions,
            std::span<const float> values, std::array<float, 2> limits, int32_t& status) {
  status = 0;
  const std::string kept_edge = colour_of("Element-edge"), kept_surface = colour_of("Polygon-Surface"),
                    kept_line = colour_of("Line");
  auto restore = [&] {
    set_colour("Element-edge", kept_edge);
    set_colour("Polygon-Surface", kept_surface);
    set_colour("Line", kept_line);
  };
  int32_t split = 1;
  tabledb::DAGEIC("LOADCASE NAME", split);
  bool undisplaced = false, displaced = false;
  std::string kind = "TOTAL   ";
  // A total displacement bends the element, so it is followed through 15 points; a rigid one keeps
  // it straight and needs only its two ends.
  int32_t points = 15;
  switch (o.shape.code) {
    case 0: undisplaced = true; break;
    case 1: displaced = true, kind = "RIGID   ", points = 2; break;
    case 2: undisplaced = displaced = true, kind = "RIGID   ", points = 2; break;
    case 3: displaced = true; break;
    case 4: undisplaced = displaced = true; break;
    // An unknown code sets neither flag: the checks below still run, but no shape is drawn.
    default: break;
  }
  int32_t mtab = 0, mfld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID("MEM.NAM", mtab, mfld, jdyn, st);
  // The address is tested before DSRECX, and a missing member table is reported in the same way as
  // a bad address.
  if (member == tabledb::JNOADR || st != 0 || member <= 0 || !tabledb::DSRECX(member, mtab)) {
    base::MSGPUT("Error in DSPMEM: Member address illegal");
    base::MSGPUT("IARMEM=$$$$$$$$");
    base::MSGFIN(member);
    base::MSGUSE(1);
    status = -1;
    return;
  }
  std::vector<int32_t> joints = detail::field_ints("MEM.JNT", member, 2);
  // A record with fewer than two joints is filled up with the no-address value, so that both
  // entries can be read in the checks and the message.
  joints.resize(2, tabledb::JNOADR);
  int32_t jtab = 0, jfld = 0;
  tabledb::DSNMID("JNT.NAM", jtab, jfld, jdyn, st);
  std::array<P, 2> jxyz{};
  bool joints_ok = st == 0;
  for (std::size_t k = 0; k < 2 && joints_ok; ++k) {
    const std::vector<float> v = joints[k] > 0 && tabledb::DSRECX(joints[k], jtab)
                                     ? detail::field_reals("JNT.XYZ", joints[k], 3)
                                     : std::vector<float>{};
    if (v.size() < 3) joints_ok = false;
    else jxyz[k] = {v[0], v[1], v[2]};
  }
  if (!joints_ok) {
    base::MSGPUT("Error in DSPMEM: Joint address illegal");
    base::MSGPUT("IARMEM=$$$$$$$$, IARJNT=($$$$$$$$,$$$$$$$$) ");
    base::MSGFIN(member);
    base::MSGFIN(joints[0]);
    base::MSGFIN(joints[1]);
    base::MSGUSE(1);
    status = -2;
    return;
  }
  const std::vector<float> lengths = detail::field_reals("MEM.LEN", member, kMaxEntries);
  // The first and last entries are the lengths of the end pieces, and zero means none: {0.3, 5, 0}
  // has a piece at end 1 only.
  const bool piece1 = !lengths.empty() && lengths.front() > 1e-5f;
  const bool piece2 = !lengths.empty() && lengths.back() > 1e-5f;
  std::array<float, 6> ecc{};
  int32_t es = 0;
  FGMECC(member, ecc, es);
  // The drawn ends are the joints moved by the eccentricities, three values for each end. Joint
  // markers and joint names placed as texts stay at the joints themselves.
  const P p1 = {jxyz[0][0] + ecc[0], jxyz[0][1] + ecc[1], jxyz[0][2] + ecc[2]};
  const P p2 = {jxyz[1][0] + ecc[3], jxyz[1][1] + ecc[4], jxyz[1][2] + ecc[5]};
  const P d = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const float total = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const std::string member_name = respdata::get_text(mtab, member, mfld, 8);

  // Labels.
  Block centre{4, {}}, end1{2, {}}, end2{2, {}};
  if (o.member_labels[0]) centre.add(" " + left_adjusted(member_name, 8));
  const bool joint_names = o.joint_options[0] != 0;
  if (joint_names) {
    end1.add(" " + respdata::get_text(jtab, joints[0], jfld, 8));
    end2.add(" " + respdata::get_text(jtab, joints[1], jfld, 8));
  }
  std::size_t section_line = 0, material_line = 0;
  // Empty lines are reserved here for the section and material, because their texts differ by
  // segment. The segment loop overwrites them by index before setting the label.
  if (o.member_labels[1]) section_line = centre.add("");
  if (o.member_labels[2]) material_line = centre.add("");
  // While values are shown the caller's centre text is left out.
  if (o.text_options[0] && value_option == 0) add_text(centre, o.texts[0], split);
  if (o.text_options[1]) add_text(end1, o.texts[1], split);
  if (o.text_options[2]) add_text(end2, o.texts[2], split);
  std::array<float, 12> cosines{};
  const std::vector<float> cv = detail::field_reals("MEM.COS", member, 12);
  // A short field leaves the remaining cosines zero, and with them possibly the section vector
  // taken from entries 6 to 8.
  std::copy_n(cv.begin(), std::min<std::size_t>(cv.size(), 12), cosines.begin());
  const std::array<float, 3> sv = {cosines[6], cosines[7], cosines[8]};

  const bool solid = o.mode == 2;
  const bool labelled_segments = !solid && (o.member_labels[1] || o.member_labels[2]);
  std::vector<Segment> segs;
  std::vector<std::string> secs, secs2, mats;
  if (solid || labelled_segments) {
    segs = segments_of(member, false, piece1, piece2, total);
    secs = detail::field_texts("MEM.SEC", member, kMaxEntries, 8);
    if (solid) secs2 = detail::field_texts("MEM.SE2", member, kMaxEntries, 8);
    else mats = detail::field_texts("MEM.MAT", member, kMaxEntries, 8);
  }
  auto entry_text = [](const std::vector<std::string>& t, int32_t entry) {
    // An entry outside the list gives eight blanks, which section_data treats as a section that is
    // not found, so the segment becomes a line.
    return entry >= 1 && static_cast<std::size_t>(entry) <= t.size() ? t[static_cast<std::size_t>(entry - 1)]
                                                                     : std::string(8, ' ');
  };
  // The cross-section of each solid segment.
  struct Solid {
    // A positive R1 means a tube and a positive R2 a taper; with R1 not positive the outline is
    // used.
    float r1 = -1.0f, r2 = -1.0f;
    SectionOutline outline;
    bool line = false;  // no section or no plates: drawn as a line
  };
  std::vector<Solid> solids;
  if (solid) {
    // The message appears once for the member, for the first such segment; the others become lines
    // silently.
    bool told = false;
    for (const Segment& g : segs) {
      Solid s;
      std::string type;
      std::vector<float> geo;
      const std::string name = entry_text(secs, g.entry);
      const bool found = section_data(name, type, geo, s.r1);
      if (found && s.r1 <= 0.0f) {
        int32_t os = 0;
        FWSOUT(type, geo, g.length, s.outline, os);
      }
      const bool no_plates = found && s.r1 <= 0.0f && s.outline.plates() < 1;
      // An outline without plates has a longest plate of 0 and would also test as too small, so it
      // is excluded here to keep the right reason for the message.
      const bool small = found && s.r1 <= 0.0f && !no_plates && too_small(s.outline, total * (g.end - g.start));
      if (!found || no_plates || small) {
        s.line = true;
        if (!told)
          segment_as_line(member_name, name,
                          !found ? LineReason::kMissing : no_plates ? LineReason::kNoPlates : LineReason::kTooSmall);
        told = true;
      }
      const std::string second = entry_text(secs2, g.entry);
      std::string t2;
      std::vector<float> g2;
      float r2 = -1.0f;
      // A taper's second section counts only where the member is.
      if (s.r1 > 0.0f && section_data(second, t2, g2, r2, true)) s.r2 = r2;
      solids.push_back(std::move(s));
    }
  }

  // The undisplaced member.
  if (undisplaced && !(solid && displaced)) {
    if (solid) {
      set_colour("Polygon-Surface", o.colours[0]);
      for (std::size_t k = 0; k < segs.size(); ++k) {
        const Segment& g = segs[k];
        const Solid& s = solids[k];
        const P a = at(p1, d, g.start), b = at(p1, d, g.end);
        const std::array<float, 2> x = {a[0], b[0]}, y = {a[1], b[1]}, z = {a[2], b[2]};
        int32_t ds = 0;
        if (s.line) {
          set_colour("Line", o.colours[0]);
          ds = line(member, a, b) ? 0 : -1;
        } else if (s.r1 <= 0.0f) {
          std::vector<float> first, second;
          for (int32_t i = 0; i < s.outline.plates(); ++i) {
            // The plates are passed as consecutive pairs of corners: plate 0 runs from (first[0],
            // second[0]) to (first[1], second[1]), plate 1 uses entries 2 and 3.
            first.insert(first.end(), {s.outline.y[2 * i], s.outline.y[2 * i + 1]});
            second.insert(second.end(), {s.outline.z[2 * i], s.outline.z[2 * i + 1]});
          }
          gdrawing::DWDEXT(member, x, y, z, sv, s.outline.plates(), first, second, s.outline.t, ds);
        } else if (s.r2 > 0.0f) {
          set_colour("Polygon-Surface", o.colours[4]);
          gdrawing::DWDTAP(member, x, y, z, s.r1, s.r2, ds);
          set_colour("Polygon-Surface", o.colours[0]);
        } else if (g.end_piece) {
          set_colour("Polygon-Surface", o.colours[2]);
          gdrawing::DWDCYL(member, x, y, z, s.r1, ds);
          set_colour("Polygon-Surface", o.colours[0]);
        } else {
          gdrawing::DWDCYL(member, x, y, z, s.r1, ds);
        }
        if (ds == -1) {
          status = -3;
          return;
        }
      }
    } else if (labelled_segments) {
      for (std::size_t k = 0; k < segs.size(); ++k) {
        const Segment& g = segs[k];
        set_colour("Element-Edge", g.end_piece ? o.colours[2] : o.colours[0]);
        if (o.member_labels[1]) centre.lines[section_line] = respdata::fit(" " + left_adjusted(entry_text(secs, g.entry), 8), kLabelWidth);
        if (o.member_labels[2]) centre.lines[material_line] = respdata::fit(" " + left_adjusted(entry_text(mats, g.entry), 8), kLabelWidth);
        centre.label(member, 0);
        const bool first = k == 0, last = k + 1 == segs.size();
        if (first) end1.label(member, 1);
        if (last) end2.label(member, 2);
        const P a = at(p1, d, g.start), b = at(p1, d, g.end);
        std::array<float, 6> c = {a[0], a[1], a[2], b[0], b[1], b[2]};
        // Inner divisions have no joint, so their node number is 0; only the first and last
        // segments carry joint addresses and end labels.
        const std::array<int32_t, 2> nids = {first ? joints[0] : 0, last ? joints[1] : 0};
        int32_t ds = 0;
        gdrawing::DWDELE(member, 2, nids, c, kLineElement, ds);
        if (ds == -1) {
          status = -3;
          return;
        }
      }
    } else {
      ColourCoding cc;
      // Set before the call because "GET" fills in the settings other than the coding only while
      // coding is on; with coding off the value labels must still be shown.
      cc.value_labels = 1;
      std::string colour;
      FWCOLC("GET", 0.0f, cc, 0, colour);
      const bool minimum = value_option >= 4;
      // Options 4 to 6 become 1 to 3 with the minimum form remembered, so 5 becomes 2. The caller
      // sees the reduced value.
      if (minimum) value_option -= 3;
      // When the joint name is the only line at each end, the names are drawn as texts at the
      // joints after the line, not as labels of the element.
      const bool joint_texts = end1.count() == 1 && end2.count() == 1 && joint_names;
      bool values_shown = value_option != 0 && cc.coding != 0;
      // When values are going to colour the line, the member colour is not set.
      if (value_option == 0 || cc.coding == 0) set_colour("Element-Edge", o.colours[0]);
      std::array<float, 6> c = {p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]};
      const std::array<int32_t, 2> nids = {joints[0], joints[1]};
      int32_t ds = 0;
      if (cc.coding == 1 && cc.value_labels == 0) {
        FWDELW(member, 2, nids, c, kLineElement, cc.line_width, ds);
      } else {
        centre.label(member, 0);
        if (!joint_texts) {
          end1.label(member, 1);
          end2.label(member, 2);
        }
        if (cc.coding == 1) FWDELW(member, 2, nids, c, kLineElement, cc.line_width, ds);
        else gdrawing::DWDELE(member, 2, nids, c, kLineElement, ds);
      }
      if (ds == -1) {
        status = -3;
        return;
      }
      if (cc.coding == 0 && value_option != 0) {
        const std::string& c1 = o.colours[0];
        // Without coding, the member's colour decides whether its values appear: option 1 needs
        // any colour but green, option 2 green and option 3 yellow.
        values_shown = (value_option == 1 && !named(c1, "GREEN")) || (value_option == 2 && named(c1, "GREEN")) ||
                       (value_option == 3 && named(c1, "YELLOW"));
      }
      const int32_t n = std::clamp<int32_t>(
          static_cast<int32_t>(std::min(positions.size(), values.size())), 0, kMaxValues);
      if (values_shown && n > 0) {
        text_direction(p1, p2, 0, 0.5f, -0.3f);
        P from = p1;
        for (int32_t i = 0; i < n; ++i) {
          const std::size_t u = static_cast<std::size_t>(i);
          float v = values[u];
          int32_t next = i + 1;
          // A value closer than 0.05 to the next is merged with it, keeping the governing one.
          // With 0.8 at 0.50 and 0.9 at 0.52, 0.9 is shown at 0.50 and the second point is
          // skipped. At most two points merge in one step.
          if (i + 1 < n && positions[u + 1] - positions[u] < 0.05f) {
            v = minimum ? std::min(v, values[u + 1]) : std::max(v, values[u + 1]);
            next = i + 2;
          }
          float t = positions[u];
          // Labels at the very ends are moved inwards, from 0 to 0.025 and from 1 to 0.975. The
          // last two points are both tested, as the last may have been merged into the one before.
          // Only the label moves; the coloured pieces use the given positions.
          if (i == 0 && t < 0.01f) t += 0.025f;
          if (i >= n - 2 && t > 0.99f) t -= 0.025f;
          const bool show = (value_option == 1 && v >= limits[0]) || (value_option == 2 && v <= limits[0]) ||
                            (value_option == 3 && v >= limits[0] && v <= limits[1]);
          if (cc.value_labels == 1 && show) text_at(at(p1, d, t), value_text(v, minimum));
          if (cc.coding != 0) {
            // Each coloured piece reaches halfway to the next point kept, and the last reaches the
            // member's end. Positions 0, 0.5 and 1 give pieces from 0 to 0.25, to 0.75 and to 1.
            const P to = next < n ? at(p1, d, (positions[u] + positions[static_cast<std::size_t>(next)]) / 2.0f) : p2;
            FWCOLC("PUT", v, cc, 1, colour);
            gkernel::LINWID(cc.line_width);
            const bool drawn = line(member, from, to);
            // The width is put back before the result is tested, so that a failed piece does not
            // leave it changed.
            gkernel::LINWID(1.0f);
            if (!drawn) {
              status = -3;
              return;
            }
            from = to;
          }
          // The loop's own increment then lands on the next point not yet merged.
          i = next - 1;
        }
        text_direction(p1, p2, 1, 0.0f, 0.0f);
      }
      if (o.joint_options[4]) {
        FWJMRK(jxyz[0]);
        FWJMRK(jxyz[1]);
      }
      if (o.orientation) {
        set_colour("Line", "ANTI-BACKGROUND");
        const P q = at(p1, d, 0.25f);
        // For a section vector of unit length the line is 0.075 of the model size long: 3 for a
        // model of 40.
        const float f = 0.075f * o.model_size;
        if (!line(member, q, {q[0] + f * sv[0], q[1] + f * sv[1], q[2] + f * sv[2]})) {
          status = -3;
          return;
        }
      }
      if (joint_texts) {
        text_direction(p1, p2, 1, 0.0f, -0.3f);
        text_at(jxyz[0], end1.lines[0]);
        text_at(jxyz[1], end2.lines[0]);
        text_direction(p1, p2, 1, 0.0f, 0.0f);
      }
    }
  }

  // The displaced member.
  if (displaced) {
    const float c = std::cos(o.scale.phase), s = std::sin(o.scale.phase);
    // Static plus the complex parts at the phase, scaled.
    auto combine = [&](const std::vector<float>& sv6, const std::vector<float>& cv12, bool complex, std::size_t point,
                       std::size_t k) {
      // A point has 6 static values and 12 complex ones, the real parts first and the imaginary
      // parts 6 places on. With static 1, real 2, imaginary 3 and scale 10, phase 0 gives 30 and
      // phase pi/2 gives -20. CV12 is read only when COMPLEX is set.
      float v = sv6[6 * point + k];
      if (complex) v += cv12[12 * point + k] * c - cv12[12 * point + 6 + k] * s;
      return v * o.scale.scale;
    };
    if (solid) {
      set_colour("Polygon-Surface", o.colours[1]);
      for (std::size_t k = 0; k < segs.size(); ++k) {
        const Segment& g = segs[k];
        const Solid& sd = solids[k];
        // Each end's values at its own end of the segment, -1 at the first:
        // FWMDSP already reads a reversed element's nodes in the member's
        // direction, so its coordinates are not reversed a second time.
        const ElementPoint pts[2] = {{g.element, g.length, -1.0f}, {g.element, g.length, 1.0f}};
        bool complex = false;
        std::vector<float> sv6, cv12;
        int32_t ms = 0;
        FWMDSP(pts, o.shape.load_case, 1, "GLOBAL", kind, cosines, complex, sv6, cv12, ms);
        if (ms < 0) status = -4;
        std::array<float, 12> ends{};
        // Packs the six components of end 1 and then those of end 2, the order FWDBED expects,
        // already scaled.
        for (std::size_t p = 0; p < 2; ++p)
          for (std::size_t q = 0; q < 6; ++q) ends[6 * p + q] = combine(sv6, cv12, complex, p, q);
        // These are the undisplaced ends; FWDBED adds the displacements itself, so adding them
        // here would count them twice.
        const P a = at(p1, d, g.start), b = at(p1, d, g.end);
        const std::array<float, 2> x = {a[0], b[0]}, y = {a[1], b[1]}, z = {a[2], b[2]};
        const std::array<float, 2> xi = {-1.0f, 1.0f};
        if (g.end_piece) set_colour("Polygon-Surface", o.colours[3]);
        int32_t ds = 0;
        const SectionOutline none;
        // Radius -1 with an empty outline makes FWDBED draw the displaced centre line, so the
        // segment still follows the displaced shape.
        if (sd.line) FWDBED(member, x, y, z, sv, -1.0f, -1.0f, none, kind, xi, ends, o.fineness, ds);
        else FWDBED(member, x, y, z, sv, sd.r1, sd.r1 > 0.0f ? sd.r2 : -1.0f, sd.outline, kind, xi, ends, o.fineness, ds);
        if (g.end_piece) set_colour("Polygon-Surface", o.colours[1]);
        if (ds == -1) {
          status = -3;
          return;
        }
      }
    } else {
      set_colour("Line", o.colours[1]);
      // The elements are used here, not the section segments, because the displacements are asked
      // for by element; end pieces play no part in a single colour.
      const std::vector<Segment> elements = segments_of(member, true, false, false, total);
      for (const Segment& g : elements) {
        std::vector<ElementPoint> pts;
        for (int32_t j = 0; j < points; ++j) {
          // F runs from 0 to 2, so the coordinate covers -1 to 1: with 15 points the step is 2 /
          // 14. An element number below 1 lists the same points from the far end.
          const float f = 2.0f * static_cast<float>(j) / static_cast<float>(points - 1);
          pts.push_back({g.element, g.length, g.element >= 1 ? f - 1.0f : 1.0f - f});
        }
        bool complex = false;
        std::vector<float> sv6, cv12;
        int32_t ms = 0;
        FWMDSP(pts, o.shape.load_case, 1, "GLOBAL", kind, cosines, complex, sv6, cv12, ms);
        if (ms < 0) status = -4;
        P previous{};
        for (std::size_t j = 0; j < pts.size(); ++j) {
          // The position comes from the same coordinate as the displacement, so the two match
          // whichever way the points are listed.
          const P base = at(p1, d, g.start + (g.end - g.start) * (pts[j].xi + 1.0f) / 2.0f);
          const P q = {base[0] + combine(sv6, cv12, complex, j, 0), base[1] + combine(sv6, cv12, complex, j, 1),
                       base[2] + combine(sv6, cv12, complex, j, 2)};
          // The first point is only remembered, so 15 points give 14 pieces, and no piece joins
          // one element to the next.
          if (j > 0 && !line(member, previous, q)) {
            status = -3;
            return;
          }
          previous = q;
        }
      }
    }
  }
  restore();
}

}  // namespace framecheck
