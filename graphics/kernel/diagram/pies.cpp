// Pie charts: the circle, the segment angles and percentages of up to 30
// values, the label options, and segments drawn one at a time (hatched,
// outlined or filled) with a label in a box, inside the segment when it
// fits, otherwise outside with a leader arrow.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/diagram_state.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/text/text.h"

namespace gkernel {

using diagram::detail::Entry;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::size_t kMaxLabel = 120, kMaxOptionText = 20;
constexpr int32_t DEFPIE_N = 660, PIEDEF_N = 665, PIESET_N = 666, HACSEG_N = 667, FILSEG_N = 668;

// A value of -1 in textco, framec, outlin or arrcol means the colour that is current when the
// segment is drawn. Options outlive a pie: they stay until PIESET changes them or DEF puts this
// whole set of defaults back.
struct Options {
  int32_t ins = 1, rot = 0, arrow = 1, ang_mode = 1, jus = 0, dat = 0, per = 1;
  float explode = 0, boxdi = 0.5f, theta = 0, column = 0;
  std::string unit = " ", percent = "%", prefix = " ";
  int32_t textco = -1, boxco = 0, framec = -1, textbo = 1, frameb = 1, sum = 0, outlin = -1, arrcol = -1,
          segbla = 1;
  float inside = 1, outside = 1;
  std::array<int32_t, 3> dform{0, 0, 0}, pform{2, 3, 1};
  int32_t textju = 2, arrlen = 0, boxwi = 0, boxpos = 0;
  float l1 = 0, l2 = 0, boxw = 0, arrsiz = 0.3f;
};

// The state shared by all entry points: DEFPIE sets the circle, PIEDEF the values, PIESET the
// options, and PIEDRW reads all three. PIEDEF itself reads sum, pform and dform, so changes to SUM
// or to the decimals of PFORM reach the stored percentages only at the next PIEDEF.
struct PieState {
  bool started = false;
  float xc = 0.5f, yc = 0.5f, r = 0.35f;
  int32_t n = 0;
  float scale = 1;
  std::array<float, 31> end{};  // end angles, end[0] = 0
  std::array<float, 30> percent{};
  std::array<int32_t, 3> autofmt{0, 0, 0};
  Options o;
};
PieState thePie;

// Called first by each public drawing and setting routine; after the first call it does nothing,
// so settings survive.
void start() {
  if (thePie.started) return;
  thePie = PieState{};
  thePie.started = true;
}

// Text after the first blank of the keyword word, at most 20 characters;
// false when the word has no blank.
bool option_text(std::string_view key, std::string& out) {
  // "DAT kg" gives "kg". A word ending in its first blank gives an empty text, while a word
  // without a blank leaves the old text in place.
  const auto b = key.find(' ');
  if (b == std::string_view::npos) return false;
  out = std::string(key.substr(b + 1, kMaxOptionText));
  return true;
}

// A number of a label: from position min(21 - width, first) of LABTXT's
// 20-character text to its end.
std::string number_text(float v, const std::array<int32_t, 3>& f) {
  std::string t(20, ' ');
  int32_t first = 1;
  float width = 0;
  LABTXT(v, f[0], f[1], f[2], first, t, width);
  // The width is a minimum, not a limit. With f[1] = 3 the text starts at position 18 or earlier:
  // a number starting at 16 keeps its 5 characters, one starting at 20 gets two leading blanks.
  // The clamp covers widths of 0 or above 20.
  const int32_t from = std::clamp(std::min(21 - f[1], first), 1, 20);
  return t.substr(static_cast<std::size_t>(from - 1));
}

// A text of blanks becomes empty, and PIEDRW takes an empty label as no label at all.
void rtrim(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

// The stored sign marks a negative value, so the angle itself must be read through here. k may run
// from 0 to the number of values.
float angle_at(int32_t k) { return std::fabs(thePie.end[static_cast<std::size_t>(k)]); }

// A point in the coordinates along (a) and across (b) the attachment axis.
struct Frame2 {
  // When false, a is y and b is x, so one set of formulas serves boxes beside the pie and boxes
  // above or below it.
  bool side;  // side attachment: a is x
  float a(float x, float y) const { return side ? x : y; }
  float b(float x, float y) const { return side ? y : x; }
  void xy(float a, float b, float& x, float& y) const {
    x = side ? a : b;
    y = side ? b : a;
  }
};

// The corner order lets the same arrays serve as a fill polygon, a closed frame and a hole in the
// hatching.
struct Box {
  float x[4], y[4];  // corners counter-clockwise from the lower left, page units
};

Box axis_box(float cx, float cy, float W, float H) {
  return {{cx - W / 2, cx + W / 2, cx + W / 2, cx - W / 2}, {cy - H / 2, cy - H / 2, cy + H / 2, cy + H / 2}};
}

// Turns the corner offsets by mu radians about the centre; W runs along mu. With mu = 0 the
// corners equal those of axis_box.
Box turned_box(float cx, float cy, float W, float H, float mu) {
  const float c = std::cos(mu), s = std::sin(mu);
  const float da[4] = {-W / 2, W / 2, W / 2, -W / 2}, db[4] = {-H / 2, -H / 2, H / 2, H / 2};
  Box b{};
  for (int i = 0; i < 4; ++i) {
    b.x[i] = cx + da[i] * c - db[i] * s;
    b.y[i] = cy + da[i] * s + db[i] * c;
  }
  return b;
}

}  // namespace

// Joins text, prefix, value with unit, and percentage with its sign, in that order. A number k
// outside the pie gives just the text and prefix.
std::string diagram::pie_label(int32_t k, std::string_view text) {
  const PieState& p = thePie;
  std::string t(text.substr(0, std::min(text.size(), kMaxLabel)));
  rtrim(t);
  t += p.o.prefix;
  if (p.o.dat == 1 && k >= 1 && k <= p.n) {
    // The value is recovered from the sweep, so a negative one appears without its sign. For
    // values 1 and 3 the scale is 4 / (2 pi) = 0.6366, the first sweep is 1.5708, and the product
    // is 1 again.
    const float v = (angle_at(k) - angle_at(k - 1)) * p.scale;
    std::array<int32_t, 3> f = p.o.dform;
    // A format set by DFORM wins, then the common one found by PIEDEF, and last one chosen for
    // this value alone.
    if (f[0] == 0) f = p.autofmt;
    if (f[0] == 0) NICFMT(0, 0, v, f[0], f[1], f[2]);
    t += number_text(v, f) + p.o.unit;
  }
  if (p.o.per == 1 && k >= 1 && k <= p.n) t += number_text(p.percent[static_cast<std::size_t>(k - 1)], p.o.pform) + p.o.percent;
  // The cut comes before the trim, so a blank left at the cut does not widen the box.
  if (t.size() > kMaxLabel) t.resize(kMaxLabel);
  rtrim(t);
  return t;
}

float diagram::pie_percent(int32_t k) {
  return k >= 1 && k <= thePie.n ? thePie.percent[static_cast<std::size_t>(k - 1)] : 0.0f;
}

// k = 0 is allowed and gives the start angle 0; the sign kept for negative values is dropped.
float diagram::pie_end_angle(int32_t k) { return k >= 0 && k <= thePie.n ? angle_at(k) : 0.0f; }

// Changes the circle alone; values and options stay, so the same pie can be drawn again elsewhere.
void DEFPIE(float xc, float yc, float r) {
  Entry e(DEFPIE_N);
  start();
  thePie.xc = xc;
  thePie.yc = yc;
  thePie.r = r;
}

// Turns the values into end angles, a common number format and rounded percentages. A count
// outside 1 to 30 leaves the previous pie in place.
void PIEDEF(std::span<const float> v, int32_t n) {
  Entry e(PIEDEF_N);
  start();
  DGARGN(2);
  G1RANG(n, 1, 30);
  if (n < 1 || n > 30) return;
  PieState& p = thePie;
  const auto m = static_cast<std::size_t>(std::min<int32_t>(n, static_cast<int32_t>(v.size())));
  double s = 0;
  for (std::size_t i = 0; i < m; ++i) s += std::fabs(v[i]);
  // Values that are all zero have no shares. Setting n to 0 makes segment_ok refuse later segments
  // instead of drawing the previous pie.
  if (m == 0 || s < 1.0e-6) {
    p.n = 0;
    DGARGN(1);
    G1ERR(113, 0);
    return;
  }
  // The scale is the value per radian; pie_label uses it to turn a sweep back into a value.
  p.scale = static_cast<float>(s / (2.0 * std::numbers::pi));
  double acc = 0;
  p.end[0] = 0;
  for (std::size_t i = 0; i < m; ++i) {
    acc += std::fabs(v[i]);
    const float a = static_cast<float>(acc / p.scale);
    // Sizes come from absolute values and the sign of the input is kept on the angle. A zero value
    // repeats the previous angle and gives an empty sweep.
    p.end[i + 1] = v[i] < 0 ? -a : a;
  }
  // The last angle is set to a full turn exactly, so rounding in the sum leaves no gap at the end
  // of the circle.
  p.end[m] = p.end[m] < 0 ? -2 * kPi : 2 * kPi;
  p.n = static_cast<int32_t>(m);
  if (p.o.dform[0] == 0) {
    p.autofmt = {0, 0, 0};
    for (std::size_t i = 0; i < m; ++i) {
      int32_t f = 0, w = 0, d = 0;
      NICFMT(0, 0, v[i], f, w, d);
      // Taking the largest of each part gives all labels one format that suits the most demanding
      // value.
      p.autofmt = {std::max(p.autofmt[0], f), std::max(p.autofmt[1], w), std::max(p.autofmt[2], d)};
    }
  }
  const int32_t d = p.o.pform[2];
  // Percentages are counted as whole numbers of their last decimal. With one decimal q is 10 and a
  // full pie is 1000 counts.
  const double q = std::pow(10.0, d);
  std::array<int64_t, 30> h{};
  std::array<double, 30> rest{};
  int64_t total = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const double x = q * 100.0 * std::fabs(v[i]) / s;
    h[i] = static_cast<int64_t>(0.5 + x);
    rest[i] = (x - static_cast<double>(h[i])) * 1000.0;
    total += h[i];
  }
  const auto target = static_cast<int64_t>(std::llround(100.0 * q));
  // Three equal values with one decimal give 333 counts each, total 999 against 1000. The loop
  // then raises the count that lost most by rounding, here the first because ties keep the earlier
  // one, and the result is 33.4, 33.3 and 33.3.
  if (p.o.sum == 1 && total != target) {
    const int64_t sign = total > target ? 1 : -1;
    for (int64_t step = std::llabs(total - target); step > 0; --step) {
      std::size_t best = 0;
      for (std::size_t i = 1; i < m; ++i)
        if (static_cast<double>(sign) * rest[i] < static_cast<double>(sign) * rest[best]) best = i;
      h[best] -= sign;
      // The large marker puts a corrected count last in the search, so a further step picks
      // another segment.
      rest[best] = static_cast<double>(sign) * 10000.0;
    }
  }
  for (std::size_t i = 0; i < m; ++i) p.percent[i] = static_cast<float>(static_cast<double>(h[i]) / q);
}

void PIESET(std::string_view key, std::span<const int32_t> ival, std::span<const float> rval) {
  Entry e(PIESET_N);
  start();
  // Each keyword takes six characters, and its position in the list is the case number below. A
  // new keyword must keep both the padding and the order.
  static constexpr std::string_view kList =
      "INS   ROT   EXP   BOXDI ARROW ANG   JUS   DAT   PER   PRE   TEXTCOBOXCO FRAMECTEXTBOFRAMEBSUM   OUTLINPIEDI "
      "ARRCOLSEGBLADFORM PFORM TEXTJUDEF   ARRLENBOXWI ARRSIZBOXPOS";
  const int32_t k = OPTMAT(kList, 28, key);
  if (k == 0) {
    DGARGN(1);
    G1ERR(682, -1);
    return;
  }
  // Values the caller leaves out read as 0, so a missing IVAL switches an option off or selects
  // its mode 0.
  const auto iv = [&](std::size_t i) { return i < ival.size() ? ival[i] : 0; };
  const auto rv = [&](std::size_t i) { return i < rval.size() ? rval[i] : 0.0f; };
  // Range of IVAL(1) for the keywords that check it; false when out of range.
  const auto in = [&](int32_t lo, int32_t hi) {
    DGARGN(2);
    G1RANG(iv(0), lo, hi);
    return iv(0) >= lo && iv(0) <= hi;
  };
  Options& o = thePie.o;
  const auto on = [&] { return iv(0) == 1 ? 1 : 0; };
  switch (k) {
    case 1: if (in(0, 2)) o.ins = iv(0); break;
    case 2: if (in(0, 1)) o.rot = on(); break;
    case 3: if (in(0, 1)) o.explode = on() ? rv(0) : 0.0f; break;
    case 4: o.boxdi = rv(0); break;
    case 5: if (in(0, 2)) o.arrow = iv(0); break;
    case 6:
      if (in(0, 3)) {
        o.ang_mode = iv(0);
        // The angle arrives in degrees and is kept in radians.
        o.theta = rv(0) * kPi / 180.0f;
      }
      break;
    case 7:
      if (in(0, 1)) {
        o.jus = on();
        o.column = std::fabs(rv(0));
      }
      break;
    // The unit is replaced whenever the keyword carries text, even if the same call switches the
    // value off.
    case 8: if (in(0, 1)) { o.dat = on(); option_text(key, o.unit); } break;
    case 9: if (in(0, 1)) { o.per = on(); option_text(key, o.percent); } break;
    case 10: option_text(key, o.prefix); break;
    case 11: if (in(-1, 32767)) o.textco = iv(0); break;
    case 12: if (in(-8191, 32767)) o.boxco = iv(0); break;
    case 13: if (in(-1, 32767)) o.framec = iv(0); break;
    case 14: if (in(0, 1)) o.textbo = on(); break;
    case 15: if (in(0, 1)) o.frameb = on(); break;
    case 16: if (in(0, 1)) o.sum = on(); break;
    case 17: if (in(-1, 32767)) o.outlin = iv(0); break;
    case 18:
      // Selector 1 sets the inside distance, 2 the outside one, and any other number sets both.
      if (iv(0) != 2) o.inside = rv(0);
      if (iv(0) != 1) o.outside = rv(0);
      break;
    case 19: if (in(-1, 32767)) o.arrcol = iv(0); break;
    case 20: if (in(0, 1)) o.segbla = on(); break;
    case 21:
      // Fields the mode does not use are stored as 0; mode 0 thus clears the format and hands the
      // choice back to the automatic one.
      if (in(0, 3)) o.dform = {iv(0), iv(0) >= 1 ? iv(1) : 0, iv(0) >= 2 ? iv(2) : 0};
      break;
    case 22:
      if (in(0, 3)) {
        if (iv(0) == 0) {
          o.pform = Options{}.pform;
        } else {
          DGARGN(2);
          if (iv(0) >= 2) {
            G1RANG(iv(2), 0, 4);
            // This break leaves the whole switch, so bad decimals keep the old format.
            if (iv(2) < 0 || iv(2) > 4) break;
          }
          o.pform = {iv(0), iv(1), iv(0) >= 2 ? iv(2) : 0};
        }
      }
      break;
    case 23: if (in(0, 5)) o.textju = iv(0) == 0 ? 2 : iv(0); break;
    // Resets the options only; the circle, the values and the percentages already rounded remain.
    case 24: o = Options{}; break;
    case 25:
      if (in(0, 3)) {
        // IVAL 0 and 1 give mode 0, where l1 is the radial leg; 2 gives mode 1, where l1 is the
        // leg along the axis; 3 gives mode 2, where l1 and l2 fix both.
        o.arrlen = std::max(iv(0) - 1, 0);
        o.l1 = rv(0);
        o.l2 = iv(0) == 3 ? rv(1) : 0.0f;
      }
      break;
    case 26:
      if (in(0, 2)) {
        // Mode 1 lasts until the next label: PIEDRW stores that label's width and changes the mode
        // to 2.
        o.boxwi = iv(0);
        o.boxw = iv(0) == 2 ? rv(0) : 0.0f;
      }
      break;
    case 27: o.arrsiz = rv(0) > 0 ? rv(0) : 0.3f; break;
    case 28: if (in(0, 2)) o.boxpos = iv(0); break;
    default: break;
  }
}

namespace {

// The drawing mode passed to PIEDRW: -1 hatches, 0 draws the outline alone, and a positive number
// is a colour for the fill.
constexpr int32_t kHatch = -1;

// The leader runs from tail at the box through k to tip at the rim. k is used only when knee is
// set; without it one straight arrow joins tail and tip.
struct Placement {
  bool shown = false, inside = false, arrow = false, knee = false;
  Box box{};
  float tail[2]{}, tip[2]{}, k[2]{};
};

// Whether an axis-parallel box of W x H fits inside the segment: its centre
// goes out along the bisector until the farthest corner meets the circle
// R'; every corner must then lie at least e along the bisector from C and,
// for a sweep below a half turn, at least 0.99 e inside both straight
// edges. The box is not moved away from the edges: when it does not fit
// there, the label goes outside.
bool inside_parallel(float cx, float cy, float W, float H, float rp, float e, float a1, float a2, float mu, Box& out) {
  const float ux = std::cos(mu), uy = std::sin(mu);
  const float ox = (ux >= 0 ? 1.0f : -1.0f) * W / 2, oy = (uy >= 0 ? 1.0f : -1.0f) * H / 2;
  // uo is the reach of the outer corner along the bisector, across its offset sideways. A corner
  // at least rp off the bisector can never be brought onto the circle, and this test also keeps
  // the root below real.
  const float uo = ux * ox + uy * oy, across = ux * oy - uy * ox;
  if (std::fabs(across) >= rp) return false;
  // Solves |t u + o| = rp for the centre distance t. With mu = 0, W = 0.2, H = 0.1 and rp = 0.3, t
  // is 0.1958 and the outer corner lies at (0.2958, 0.05), which is 0.3 from C.
  const float t = -uo + std::sqrt(uo * uo - (ox * ox + oy * oy) + rp * rp);
  out = axis_box(cx + t * ux, cy + t * uy, W, H);
  const bool narrow = a2 - a1 < kPi;
  for (int i = 0; i < 4; ++i) {
    const float dx = out.x[i] - cx, dy = out.y[i] - cy;
    // The outer corner lies on the circle by construction, so the small factor keeps rounding from
    // rejecting it.
    if (std::hypot(dx, dy) > rp * 1.0001f || dx * ux + dy * uy < e) return false;
    if (narrow) {
      // d1 and d2 are the signed distances from the two straight edges, positive towards the
      // segment. From a half turn on, the segment is no longer the overlap of two half planes, so
      // the test is left out.
      const float d1 = -std::sin(a1) * dx + std::cos(a1) * dy, d2 = std::sin(a2) * dx - std::cos(a2) * dy;
      if (d1 < 0.99f * e || d2 < 0.99f * e) return false;
    }
  }
  return true;
}

// Whether a box along the bisector fits with its outer corners on R'.
bool inside_turned(float cx, float cy, float W, float H, float rp, float e, float beta, float sigma, float mu, Box& out) {
  if (H / 2 >= rp) return false;
  // The distance from C to the inner side of the box once its outer corners touch the circle.
  const float x = std::sqrt(rp * rp - H * H / 4) - W;
  if (sigma >= kPi) {
    if (x < e) return false;
  } else {
    const float rho = std::hypot(x, H / 2);
    // The distance of an inner corner from the straight edge. A negative x makes atan2 exceed a
    // quarter turn, the sine turns negative and the box is refused.
    if (rho < e || rho * std::sin(beta - std::atan2(H / 2, x)) < e) return false;
  }
  out = turned_box(cx + (x + W / 2) * std::cos(mu), cy + (x + W / 2) * std::sin(mu), W, H, mu);
  return true;
}

// Outside placement of an axis-parallel box with its leader legs (relative
// to C in the attachment frame), then the arrow points.
void outside_parallel(const Options& o, float cx, float cy, float r, float W, float H, float d, float delta, float mu,
                      Placement& pl) {
  // Position 0 attaches the box at its side and 1 at its top or bottom; 2 picks the side when the
  // bisector is closer to horizontal than to vertical.
  const Frame2 F{o.boxpos == 0 || (o.boxpos == 2 && std::fabs(std::sin(mu)) < std::fabs(std::cos(mu)))};
  const float ux = std::cos(mu), uy = std::sin(mu);
  const float ua = F.a(ux, uy), ub = F.b(ux, uy);
  const float sa = ua >= 0 ? 1.0f : -1.0f;
  const float len = F.side ? W : H, ext = F.side ? H : W;
  // (Pa, Pb) is the rim point on the bisector. From there f is the radial leg, g the leg along the
  // attachment axis, and rho the least distance the box should keep from C.
  const float Pa = r * ua, Pb = r * ub, rho = r + d;
  const auto near = [&](float f, float g) {
    const float qa = Pa + f * ua + sa * g, qb = Pb + f * ub;
    // The offset is 0 when the box spans the axis through C, as its nearest point then lies on the
    // near side itself.
    const float bn = (qb >= 0 ? 1.0f : -1.0f) * std::max(std::fabs(qb) - ext / 2, 0.0f);
    return std::hypot(qa, bn);
  };
  // g for which the near corner meets rho from the knee at f (0 when it
  // already lies outside).
  const auto second_leg = [&](float f) {
    const float ka = Pa + f * ua, kb = Pb + f * ub;
    const float bn = std::max(std::fabs(kb) - ext / 2, 0.0f);
    if (bn >= rho) return 0.0f;
    return std::max(std::sqrt(rho * rho - bn * bn) - sa * ka, 0.0f);
  };
  // Radial leg in [0, hi] that brings the near corner onto rho.
  const auto radial_leg = [&](float g, float hi) {
    // Halves the range 40 times and returns the upper end, which has already reached rho. The
    // caller must pass an hi whose corner is at or beyond rho.
    float lo = 0;
    for (int i = 0; i < 40; ++i) {
      const float m = (lo + hi) / 2;
      (near(m, g) < rho ? lo : hi) = m;
    }
    return hi;
  };
  float f = 0, g = 0;
  const int32_t mode = o.arrlen;
  if (o.jus == 1) {
    // Justified labels start in a column at distance D from C. A column not outside the circle is
    // replaced by one just beyond it.
    const float D = o.column > r ? o.column : r + 8 * delta;
    if (mode == 2) {
      f = std::max(o.l1, 0.0f);
      g = std::max(o.l2, 0.0f);
    } else if (mode == 0) {
      f = o.l1 > 0 ? o.l1 : 6 * delta;
      g = D - sa * (Pa + f * ua);
      // The radial leg would pass the column, so it is shortened to end there and the second leg
      // drops out. D exceeds r, hence ua cannot be 0 here.
      if (g < 0) {
        f = std::max((D - sa * Pa) / (sa * ua), 0.0f);
        g = 0;
      }
    } else {
      g = o.l1 > 0 ? o.l1 : 2 * delta;
      if (sa * Pa >= D - g) {
        f = 0;
        g = std::max(D - sa * Pa, 0.0f);
      } else if (std::fabs(ua) < 1.0e-6f) {
        f = 2 * D;
      } else {
        f = (D - g - sa * Pa) / (sa * ua);
      }
    }
  } else if (mode == 2) {
    f = std::max(o.l1, 0.0f);
    g = std::max(o.l2, 0.0f);
  } else if (mode == 0) {
    f = o.l1 > 0 ? o.l1 : 6 * delta;
    // If the wanted radial leg leaves the box too close, the second leg makes up the distance;
    // otherwise the radial leg is shortened until the box just reaches rho.
    if (near(f, 0) <= rho) {
      g = second_leg(f);
    } else {
      f = near(0, 0) >= rho ? 0.0f : radial_leg(0, f);
    }
  } else {
    g = o.l1 > 0 ? o.l1 : 2 * delta;
    // Here the second leg is given. It is recomputed without a radial leg if it alone clears rho;
    // otherwise the radial leg grows until the box does.
    if (near(0, g) >= rho) {
      f = 0;
      g = second_leg(0);
    } else {
      f = radial_leg(g, 2 * rho + len + ext);
    }
  }
  const float ka = Pa + f * ua, kb = Pb + f * ub, qa = ka + sa * g;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  F.xy(qa, kb - ext / 2, x0, y0);
  F.xy(qa + sa * len, kb + ext / 2, x1, y1);
  // On the left or lower side sa is -1 and the two corners swap, hence the absolute sizes.
  pl.box = axis_box(cx + (x0 + x1) / 2, cy + (y0 + y1) / 2, std::fabs(x1 - x0), std::fabs(y1 - y0));
  float tx = 0, ty = 0;
  F.xy(sa, 0, tx, ty);
  float px = 0, py = 0, kx = 0, ky = 0, qx = 0, qy = 0;
  F.xy(Pa, Pb, px, py);
  F.xy(ka, kb, kx, ky);
  F.xy(qa, kb, qx, qy);
  // A radial leg no longer than the gap delta is too short to show, so the arrow then runs along
  // the axis alone.
  pl.knee = f > delta;
  pl.k[0] = cx + kx;
  pl.k[1] = cy + ky;
  if (pl.knee) {
    pl.tip[0] = cx + px + delta * ux;
    pl.tip[1] = cy + py + delta * uy;
  } else {
    pl.tip[0] = cx + kx + (delta - f) * tx;
    pl.tip[1] = cy + ky + (delta - f) * ty;
  }
  pl.arrow = true;
  if (g > delta) {
    pl.tail[0] = cx + qx - delta * tx;
    pl.tail[1] = cy + qy - delta * ty;
  } else if (pl.knee) {
    // The tail lies on the radial leg: one arrow, no separate knee line.
    pl.tail[0] = cx + kx - (delta - g) * ux;
    pl.tail[1] = cy + ky - (delta - g) * uy;
    pl.knee = false;
  } else {
    // Both legs are within the gaps left at the rim and the box, so no length remains for an
    // arrow.
    pl.arrow = false;
  }
}

// now must hold the colour really set; a COTIND call that bypasses this function would make later
// changes be skipped.
void set_colour(int32_t& now, int32_t want) {
  if (want == now) return;
  COTIND(want);
  now = want;
}

// Paints in layers: fill or hatching, outline, leader, box, frame, text, each over the one before.
// A negative iseg draws the label without the segment. The caller's colour, text angle and
// justification are given back at the end.
void PIEDRW(int32_t iseg, std::string_view text, int32_t mode, float angle) {
  PieState& p = thePie;
  Options& o = p.o;
  const int32_t k = std::abs(iseg);
  int32_t ia[5] = {};
  float ra[2] = {};
  DATATR(ia, 5, ra, 0);
  const int32_t c0 = ia[4];
  int32_t colour = c0;
  int32_t ic[4] = {};
  float rc[10] = {};
  DATCHR(ic, 4, rc, 10);
  const char escape = static_cast<char>(ic[1] & 255);

  const float a1abs = angle_at(1);
  // The angle option fixes the middle of the first segment in mode 2, its end in mode 3, and
  // otherwise its start. With theta = 1.5708 and a first sweep of 1, the pie starts at 1.0708 or
  // 0.5708 in modes 2 and 3.
  const float th0 = o.ang_mode == 2 ? o.theta - a1abs / 2 : o.ang_mode == 3 ? o.theta - a1abs : o.theta;
  const float al1 = th0 + angle_at(k - 1), al2 = th0 + angle_at(k);
  const float sigma = al2 - al1, mu = (al1 + al2) / 2, beta = sigma / 2;
  // An exploded segment moves out along its bisector; using the shifted centre from here on
  // carries the label and arrow with it.
  const float cx = p.xc + o.explode * std::cos(mu), cy = p.yc + o.explode * std::sin(mu);

  const std::string label = diagram::pie_label(k, text);
  Placement pl;
  float h = rc[1], g0 = 0, m = 0, T = 0, W = 0, H = 0, w = 0;
  if (!label.empty()) {
    g0 = h * rc[3];
    int32_t nl = 1;
    DATCXC(label, w, nl);
    // The first label drawn fixes the width, and later ones use it as a minimum, so a longer label
    // still widens its own box.
    if (o.boxwi == 1) {
      o.boxwi = 2;
      o.boxw = w;
    } else if (o.boxwi == 2) {
      w = std::max(w, o.boxw);
    }
    m = h * o.boxdi;
    T = g0 + h * static_cast<float>(nl - 1);
    W = w + 2 * m;
    H = T + 2 * m;
    // The lower bound of 0.01 keeps the distances, and with them the arrow gap delta, above zero.
    const float e = h * std::max(o.inside, 0.01f), d = h * std::max(o.outside, 0.01f);
    const float delta = std::min(h, d) / 8, rp = p.r - e;
    if (o.ins != 0)
      pl.inside = o.rot ? inside_turned(cx, cy, W, H, rp, e, beta, sigma, mu, pl.box)
                        : inside_parallel(cx, cy, W, H, rp, e, al1, al2, mu, pl.box);
    // Option 0 always goes outside, 1 goes outside if the label does not fit, and 2 drops a label
    // that does not fit.
    pl.shown = pl.inside || o.ins != 2;
    if (pl.shown && !pl.inside) {
      if (o.rot) {
        const float c = std::cos(mu), s = std::sin(mu);
        // The inner side of the turned box lies d beyond the rim, so one radial arrow with a gap
        // of delta at both ends is enough.
        pl.box = turned_box(cx + (p.r + d + W / 2) * c, cy + (p.r + d + W / 2) * s, W, H, mu);
        pl.tail[0] = cx + (p.r + d - delta) * c;
        pl.tail[1] = cy + (p.r + d - delta) * s;
        pl.tip[0] = cx + (p.r + delta) * c;
        pl.tip[1] = cy + (p.r + delta) * s;
        pl.arrow = true;
      } else {
        outside_parallel(o, cx, cy, p.r, W, H, d, delta, mu, pl);
      }
    }
  }

  // Segment area and outline.
  std::array<float, 84> sx{}, sy{};
  // Only hatching needs a hole for the label box; a colour fill is simply painted over.
  const bool cut = mode == kHatch && pl.shown && pl.inside && o.textbo == 1;
  // The limit of 76 instead of 80 leaves room for the four box corners that follow the arc points
  // in the same arrays.
  int32_t np = ARCPOL(cx, cy, p.r, al1, sigma, cut ? 76 : 80, sx, sy);
  if (iseg > 0 && mode != 0) {
    if (mode == kHatch) {
      float mx = 0, my = 0;
      MMLENG("PAGE", mx, my);
      int32_t n = np;
      // The hole starts at point np + 1, counted from 1.
      std::array<int32_t, 1> first{np + 1};
      if (cut) {
        for (int i = 0; i < 4; ++i) {
          sx[static_cast<std::size_t>(np + i)] = pl.box.x[i];
          sy[static_cast<std::size_t>(np + i)] = pl.box.y[i];
        }
        n += 4;
      }
      // 2 * mx is the page length of 2 mm, whatever the page size.
      HATARE(sx, sy, n, first, cut ? 1 : 0, sx[0], sy[0], 2.0f * mx, angle * kPi / 180.0f, 1);
    } else {
      POLY(std::span<const float>(sx.data(), static_cast<std::size_t>(np)),
           std::span<const float>(sy.data(), static_cast<std::size_t>(np)), np, diagram::fill_index(mode));
    }
  }
  if (iseg > 0) {
    const int32_t oc = mode != 0 && o.outlin >= 0 ? o.outlin : c0;
    // A solid segment in the same colour would hide its own outline, so none is drawn.
    if (!(mode == 1 && oc == c0)) {
      set_colour(colour, oc);
      POLDRW(std::span<const float>(sx.data(), static_cast<std::size_t>(np)),
             std::span<const float>(sy.data(), static_cast<std::size_t>(np)), np, true, 1);
    }
  }
  if (!pl.shown) {
    // This early exit comes before the text setting is touched, so the colour is all that must be
    // restored.
    set_colour(colour, c0);
    return;
  }
  if (!pl.inside && o.arrow != 0 && pl.arrow) {
    set_colour(colour, o.arrcol >= 0 ? o.arrcol : c0);
    // With a knee, a plain line runs from the box to the knee and the arrow covers just the radial
    // leg.
    if (pl.knee) {
      const float lx[2] = {pl.tail[0], pl.k[0]}, ly[2] = {pl.tail[1], pl.k[1]};
      POLDRW(lx, ly, 2, false, 1);
      PLARRW(pl.k[0], pl.k[1], pl.tip[0], pl.tip[1], o.arrsiz, 1.0f, o.arrow == 1);
    } else {
      PLARRW(pl.tail[0], pl.tail[1], pl.tip[0], pl.tip[1], o.arrsiz, 1.0f, o.arrow == 1);
    }
  }
  const bool filled_box = mode > 0 && o.textbo == 1;
  if (filled_box) {
    const int32_t seg_fill = diagram::fill_index(mode);
    // Box colours below -2 name a fill by their positive number, -1 and -2 repeat the segment's
    // fill, and 0 or more is a solid colour. A box inside the segment is skipped where it would
    // repeat the fill already there.
    if (o.boxco < -2) {
      const int32_t f = diagram::fill_index(-o.boxco);
      if (!(pl.inside && f == seg_fill)) POLY(pl.box.x, pl.box.y, 4, f);
    } else if (o.boxco < 0) {
      if (!pl.inside) {
        if (seg_fill == 1) set_colour(colour, c0);
        POLY(pl.box.x, pl.box.y, 4, seg_fill);
      }
    } else if (!(pl.inside && seg_fill == 1 && o.boxco == c0)) {
      set_colour(colour, o.boxco);
      POLY(pl.box.x, pl.box.y, 4, 1);
    }
  }
  if (o.frameb == 1) {
    set_colour(colour, o.framec >= 0 ? o.framec : c0);
    POLDRW(pl.box.x, pl.box.y, 4, true, 1);
  }
  // under is the solid colour behind the text, or -1 where no single one is known. Text that would
  // match it takes the next index: with current colour 1 and box colour 1, the text is written in
  // 2.
  int32_t under = 0;
  if (filled_box) {
    under = o.boxco >= 0 ? o.boxco : (diagram::fill_index(mode) == 1 ? c0 : -1);
  } else {
    under = pl.inside && mode == 1 ? c0 : 0;
  }
  set_colour(colour, o.textco >= 0 ? o.textco : (mode > 0 && under == c0 ? c0 + 1 : c0));

  const bool right = std::cos(mu) >= 0;
  float phi = 0;
  // In the left half the text gets an extra half turn so that it does not stand on its head: mu =
  // 2 gives 5.1416, about 65 degrees downwards.
  if (o.rot) phi = right ? std::fmod(mu, 2 * kPi) : std::fmod(mu + kPi, 2 * kPi);
  float J = 0.5f;
  switch (o.textju) {
    case 1: J = 0; break;
    case 3: J = 1; break;
    // Options 4 and 5 depend on the half of the pie: 4 justifies labels right in the right half
    // and left in the left half, 5 does the reverse.
    case 4: J = right ? 1.0f : 0.0f; break;
    case 5: J = right ? 0.0f : 1.0f; break;
    default: break;
  }
  CROTA(phi);
  CJUST(J, 0);
  // The mean of the corners is the centre for both kinds of box, whichever way the text is turned.
  float bx = 0, by = 0;
  for (int i = 0; i < 4; ++i) {
    bx += pl.box.x[i] / 4;
    by += pl.box.y[i] / 4;
  }
  const float c = std::cos(phi), s = std::sin(phi);
  const auto at = [&](float along, float across) {
    PENMOV(bx + along * c - across * s, by + along * s + across * c, 0);
  };
  // Offsets from the box centre in the text's own direction: the left margin and the base of the
  // first line.
  const float x = -W / 2 + m, y = T / 2 - g0;
  // Left-justified text goes out in one call, line breaks included. Otherwise the label is split
  // at the escape pairs, so each line can be justified at x + J * w, one character height below
  // the last.
  if (J == 0.0f) {
    at(x, y);
    CHARC(label);
  } else {
    const std::string brk{escape, 'N'};
    std::size_t from = 0;
    for (int line = 0;; ++line) {
      const std::size_t to = label.find(brk, from);
      at(x + J * w, y - h * static_cast<float>(line));
      CHARC(std::string_view(label).substr(from, to == std::string::npos ? std::string::npos : to - from));
      if (to == std::string::npos) break;
      // Skips the two characters of the break.
      from = to + 2;
    }
  }
  CROTA(rc[7]);
  CJUST(rc[8], rc[9]);
  set_colour(colour, c0);
}

// Checks the segment number; false when no pie is defined (error 66) or
// the number is out of range.
bool segment_ok(int32_t iseg) {
  DGARGN(1);
  if (thePie.n == 0) {
    G1ERR(662, 0);
    return false;
  }
  // A negative number within the pie is valid and means the label alone; PIEDRW takes its absolute
  // value.
  if (iseg < 0 && -iseg <= thePie.n) return true;
  G1RANG(iseg, 1, thePie.n);
  return iseg >= 1 && iseg <= thePie.n;
}

}  // namespace

// A negative angle means no hatching: the segment is outlined and labelled.
void HACSEG(int32_t iseg, std::string_view text, float angle) {
  Entry e(HACSEG_N);
  start();
  if (!segment_ok(iseg)) return;
  PIEDRW(iseg, text, angle >= 0 ? kHatch : 0, angle);
}

void FILSEG(int32_t iseg, std::string_view text, int32_t icol) {
  Entry e(FILSEG_N);
  start();
  if (!segment_ok(iseg)) return;
  DGARGN(3);
  G1RANG(icol, 1, 8191);
  // The colour must be positive because PIEDRW reads 0 and -1 as its other modes.
  if (icol < 1 || icol > 8191) return;
  PIEDRW(iseg, text, icol, 0.0f);
}

}  // namespace gkernel
