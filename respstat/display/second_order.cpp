// Second-order transfer functions: the amplitude over both frequencies of a
// direction pair as a surface or contours (DISR2S), and cuts of it along a
// fixed first frequency, second frequency, difference or sum (DISRV2).

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "drawing/graph/graph.h"
#include "numerics/grids/grids.h"
#include "numerics/linalg/linalg.h"
#include "respdata/access/access.h"
#include "respstat/display/display.h"
#include "respstat/display/frame.h"
#include "respstat/display/graphs.h"
#include "respstat/prints/protocol.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace display {

namespace {

// The value at XV of the table (X, Y), linear between its points and the
// end values outside; the table is put in ascending order first. False when
// two abscissae are equal.
bool held_interpolation(std::vector<float> x, std::vector<float> y, float xv, float& yv) {
  if (x.empty()) return false;
  if (x.size() == 1) {
    // A single point holds for any XV, so a grid with one frequency along an axis can still be
    // cut.
    yv = y[0];
    return true;
  }
  // Sorting an index instead of the abscissae keeps each ordinate with its abscissa.
  std::vector<std::size_t> order(x.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
  std::vector<float> xs, ys;
  for (std::size_t k : order) xs.push_back(x[k]), ys.push_back(y[k]);
  int32_t st = 0;
  numerics::TBLINT("CONST", "CONST", static_cast<int32_t>(xs.size()), xs.data(), ys.data(), xv, yv, st);
  return st >= 0;
}

}  // namespace

// Recognises a full grid in a flat list of points in which the first frequency runs fastest. First
// frequencies 0.4, 0.5, 0.6, 0.4, 0.5, 0.6 with second ones 0.4 three times and 0.5 three times
// give a block of 3, first = 0.4, 0.5, 0.6 and second = 0.4, 0.5. The grid may be partly filled
// when the result is false, so use it only after true.
bool second_order_grid(std::span<const float> f1, std::span<const float> f2, float tol, SecondOrderGrid& grid) {
  grid = {};
  const std::size_t n = std::min(f1.size(), f2.size());
  if (n == 0) return false;
  const auto equal = [tol](float a, float b) { return std::fabs(a - b) <= tol; };
  // The block ends where the first frequency comes back to its starting value. If it never does,
  // the block is the whole list; if it stays the same throughout, each point is a block of its
  // own.
  std::size_t block = 1;
  while (block < n && !equal(f1[block], f1[0])) ++block;
  // A remainder means an incomplete last block, and the loops below would read past the end of the
  // lists.
  if (n % block != 0) return false;
  grid.block = static_cast<int32_t>(block);
  grid.first.assign(f1.begin(), f1.begin() + static_cast<std::ptrdiff_t>(block));
  for (std::size_t b = 0; b < n / block; ++b) {
    const std::size_t at = b * block;
    // Each block must have one second frequency and repeat the first frequencies of block 0.
    // Comparing with block 0 and not with the block before keeps small differences from adding up.
    for (std::size_t i = 0; i < block; ++i)
      if (!equal(f2[at + i], f2[at]) || !equal(f1[at + i], grid.first[i])) return false;
    grid.second.push_back(f2[at]);
  }
  return true;
}

// Turns each cut into look-ups along one side of the grid: a fixed quantity and one grid frequency
// give the other frequency, at which the amplitude is interpolated. The amplitudes must be in the
// order of the grid, block after block, so that block b and first frequency i are found at b * nf
// + i.
bool second_order_cut(const SecondOrderGrid& grid, std::span<const float> amp, int32_t fixed, int32_t abscissa,
                      float frequency, SecondOrderCut& cut) {
  cut = {};
  const std::size_t nb = grid.second.size(), nf = grid.first.size();
  // An empty grid passes, as it needs no amplitudes; legal_cut relies on this.
  if (amp.size() < nb * nf) return false;
  // Amplitudes of block b over the first frequencies, and of first
  // frequency i over the blocks.
  const auto row = [&](std::size_t b) {
    return std::vector<float>(amp.begin() + static_cast<std::ptrdiff_t>(b * nf),
                              amp.begin() + static_cast<std::ptrdiff_t>((b + 1) * nf));
  };
  const auto column = [&](std::size_t i) {
    std::vector<float> v;
    for (std::size_t b = 0; b < nb; ++b) v.push_back(amp[b * nf + i]);
    return v;
  };
  const auto point = [&](float x, bool ok, float y) {
    // A look-up that fails loses its own point only, and the rest of the cut is still drawn.
    if (!ok) return;
    cut.x.push_back(x);
    cut.y.push_back(y);
  };
  // Along the second frequencies: one point per block at first frequency
  // AT(f2); along the first: one point per first frequency at second
  // frequency AT(f1), drawn at X(f1).
  const auto along_blocks = [&](auto at) {
    for (std::size_t b = 0; b < nb; ++b) {
      float y = 0;
      // A frequency beyond the grid still gives a point, with the end value: for first frequencies
      // 0.4 to 0.6, a look-up at 0.9 takes the amplitude at 0.6.
      const bool ok = held_interpolation(grid.first, row(b), at(grid.second[b]), y);
      point(grid.second[b], ok, y);
    }
  };
  const auto along_first = [&](auto at, auto x) {
    for (std::size_t i = 0; i < nf; ++i) {
      float y = 0;
      const bool ok = held_interpolation(grid.second, column(i), at(grid.first[i]), y);
      point(x(grid.first[i]), ok, y);
    }
  };
  const float F = frequency;
  const auto same = [](float f) { return f; };
  // The tens digit is the fixed quantity and the units digit the abscissa, where 1 is the first
  // frequency, 2 the second, 3 the difference f1 - f2 and 4 the sum.
  const int32_t key = fixed * 10 + abscissa;
  switch (key) {
    case 12:
      along_blocks([F](float) { return F; });
      cut.suffix = " for second direction";
      break;
    case 21:
      along_first([F](float) { return F; }, same);
      cut.suffix = " for first direction";
      break;
    case 31:
      along_first([F](float f1) { return f1 - F; }, same);
      cut.suffix = " for first direction";
      break;
    case 32:
      along_blocks([F](float f2) { return F + f2; });
      cut.suffix = " for second direction";
      break;
    case 34:
      // The second frequency is f1 - F and the point is drawn at the sum of the two. With F = 0.1
      // and f1 = 0.5 the look-up is at 0.4 and the abscissa is 0.9.
      along_first([F](float f1) { return f1 - F; }, [F](float f1) { return f1 + (f1 - F); });
      cut.suffix = " for sum";
      break;
    case 41:
      along_first([F](float f1) { return F - f1; }, same);
      cut.suffix = " for first direction";
      break;
    case 42:
      along_blocks([F](float f2) { return F - f2; });
      cut.suffix = " for second direction";
      break;
    case 43:
      // The counterpart for a fixed sum: with F = 1.0 and f1 = 0.6 the second frequency is 0.4 and
      // the point is drawn at 0.2. For f1 below F / 2 the abscissa is negative.
      along_first([F](float f1) { return F - f1; }, [F](float f1) { return f1 - (F - f1); });
      cut.suffix = " for difference";
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace display

namespace {

using display::trimmedName;

// Amplitudes no larger than this are drawn on an axis from 0 to 1, unless the user has fixed the
// limits.
constexpr float kSmallAmplitude = 1.0e-4f;
constexpr float kSurfaceScaleFrom = 1.0e6f;

// Control data of a second-order transfer function.
struct SecondOrderControl {
  // The strings are made at their full widths before RSG2TC fills them. The second text later
  // becomes the title of the frequency axes.
  std::string type = std::string(16, ' ');
  std::vector<std::string> text = std::vector<std::string>(3, std::string(72, ' '));
  int32_t cpx = 0;
  float depth = 0;
};
bool second_order_control(std::string_view name, SecondOrderControl& c) {
  int32_t st = 0;
  respdata::RSG2TC(respdata::Access::kGet, name, c.type, c.text, c.cpx, c.depth, st);
  return st == 0;
}

// The points of one direction pair at Froude number 0 (at most 2500).
struct SecondOrderPoints {
  std::vector<float> f1, f2, re, im;
};
bool second_order_points(std::string_view name, float d1, float d2, SecondOrderPoints& p) {
  const auto cap = static_cast<std::size_t>(respdata::kMaxSecondOrder);
  p.f1.assign(cap, 0), p.f2.assign(cap, 0), p.re.assign(cap, 0), p.im.assign(cap, 0);
  int32_t n = 0, st = 0;
  respdata::RSG2TD(name, d1, d2, 0.0f, n, p.f1, p.f2, p.re, p.im, st);
  // The count is used only after a successful read and is kept within the buffers. The four lists
  // are then cut to the same length, and a pair with no points counts as not found.
  const auto m = static_cast<std::size_t>(st == 0 ? std::clamp<int32_t>(n, 0, respdata::kMaxSecondOrder) : 0);
  for (auto* v : {&p.f1, &p.f2, &p.re, &p.im}) v->resize(m);
  return m > 0;
}

// The title line of a surface and the legend of a cut: the body, the name
// and both directions.
std::string pair_text(std::string_view body, std::string_view name, float d1, float d2) {
  return display::Legend(body).text(name).real("Dir1=", d1, 6, 1).real("Dir2=", d2, 6, 1).str();
}

// True for a fixed quantity and abscissa that have a cut.
bool legal_cut(int32_t fixed, int32_t abscissa) {
  // With an empty grid the cut has no points to work out, so the result depends only on whether
  // the switch knows the combination.
  display::SecondOrderCut probe;
  return display::second_order_cut(display::SecondOrderGrid{}, {}, fixed, abscissa, 0.0f, probe);
}

}  // namespace

void DISR2S(std::string_view type, std::string_view body, std::string_view name, float direction1,
            float direction2, float low, float high, float step, int32_t& status) {
  // Stays -1 on each early return below; only a finished frame changes it.
  status = -1;
  display::GraphFrame frame;
  const std::string_view b = trimmedName(body);
  if (!b.empty()) {
    int32_t st = 0;
    respdata::RSGDDS(b, st);
    if (st != 0) {
      display::issue("Cannot find a body named:", 1, b);
      return;
    }
  }
  SecondOrderControl c;
  SecondOrderPoints p;
  if (!second_order_control(name, c) || !second_order_points(name, direction1, direction2, p)) return;
  std::vector<float> amp = display::amplitudes(p.re, p.im);
  float largest = *std::max_element(amp.begin(), amp.end());
  const std::string_view kind = trimmedName(type);
  const char first = kind.empty() ? ' ' : kind[0];
  const bool surface = first == 'S' || first == 's', contour = first == 'C' || first == 'c';
  float scale = 1.0f;
  // Only surfaces are scaled: a largest value of 2500000 becomes 2500, and the axis title then
  // says "Amplitude / 1000". The largest value is scaled too, since it is compared again further
  // down.
  if (surface && largest >= kSurfaceScaleFrom) {
    scale = 0.001f;
    for (float& a : amp) a *= scale;
    largest *= scale;
  }
  const int32_t axis = printing::intSetting("ABSCISSA AXIS", 1);
  // Each call treats one of the frequency lists and passes the other lists along, so that the
  // three still match point by point. This comes before the conversion to the chosen axis and may
  // leave no points.
  display::finite_abscissas(axis, trimmedName(name), p.f1, {&p.f2, &amp});
  display::finite_abscissas(axis, trimmedName(name), p.f2, {&p.f1, &amp});
  if (p.f1.empty()) return;
  if (axis != 1) {
    const float g = display::gravity();
    for (auto* f : {&p.f1, &p.f2})
      for (float& v : *f) v = numerics::EFFCNV(axis, v, c.depth, g);
  }
  display::CurveRules rules;
  rules.kind = kind;
  if (!frame.addSurface(p.f1, p.f2, amp, "", rules)) return;
  if (contour) {
    // The step must lead from the lower limit to the upper one: 0, 10, 2 and 10, 0, -2 both give a
    // product of 20. Equal limits or a zero step give 0 and are refused, and so is a value that is
    // not a number, because the test is written as a negation.
    if (!((high - low) * step > 0.0f)) {
      base::MSGPUT("Contour levels are unusable:");
      base::MSGPUT("Min:");
      base::MSGARE(1, low, "Pretty", 6);
      base::MSGATX(2, "Max:");
      base::MSGARE(1, high, "Pretty", 6);
      base::MSGATX(2, "Step:");
      base::MSGARE(1, step, "Pretty", 6);
      base::MSGUSE(2);
      return;
    }
    // The scale is 1 here, because a kind starting with C is never scaled, so the levels match the
    // amplitudes drawn.
    float l = low * scale, h = high * scale, s = step * scale;
    gdrawing::DWOCON("PUT", l, h, s);
  }
  if (largest <= kSmallAmplitude) display::fix_limits_unless_fixed("Z", 0.0f, 1.0f, 0.25f);
  display::GraphTexts texts;
  texts.x = texts.y = display::abscissa_title(axis, trimmedName(c.text[1]));
  texts.z = scale == 1.0f ? "Amplitude" : "Amplitude / 1000";
  texts.title5 = "Amplitude of Second order Response Variable";
  texts.title6 = pair_text(b, name, direction1, direction2);
  status = frame.finish("", texts) < 0 ? -1 : 0;
}

void DISRV2(int32_t nbodies, std::span<const std::string> bodies, int32_t nnames, std::span<const std::string> names,
            int32_t nfirst, std::span<const float> first, int32_t nsecond, std::span<const float> second, int32_t fixed,
            float frequency, int32_t abscissa, int32_t& status) {
  status = 0;
  if (!legal_cut(fixed, abscissa)) {
    base::MSGPUT("DISRV2 called with illegal value of IFIX:");
    base::MSGAIN(1, fixed);
    base::MSGATX(1, "and/or IABSC:");
    base::MSGAIN(1, abscissa);
    base::MSGUSE(2);
    status = -1;
    return;
  }
  display::GraphFrame frame;
  const int32_t axis = printing::intSetting("ABSCISSA AXIS", 1);
  const float tol = respdata::real_setting("TOLERANCE FR"), g = display::gravity();
  const std::size_t nn = display::used(nnames, names), n1 = display::used(nfirst, first),
                    n2 = display::used(nsecond, second);
  // These outlive the loops because the axis limits and titles are set once for the whole graph.
  // The abscissa text is that of the last curve drawn, while the suffix depends only on the fixed
  // quantity and the abscissa, which do not change.
  float largest = 0;
  std::string abscissa_text;
  std::string_view suffix;
  frame.forEachBody(nbodies, bodies, [&](std::string_view body) {
    for (std::size_t k = 0; k < nn; ++k) {
      const std::string_view name = trimmedName(names[k]);
      SecondOrderControl c;
      bool found = false;
      {
        // A body may lack a variable that another one has, so this look-up is made under the guard
        // and a miss just moves on. The guard ends with its block, before the messages below.
        display::QuietLookups quiet;
        found = second_order_control(name, c);
      }
      if (!found) continue;
      if (c.cpx != 1) {
        base::MSGPUT(name);
        base::MSGATX(1, "does not contain complex data.");
        base::MSGATX(1, "Graph display ignored.");
        base::MSGUSE(1);
        continue;
      }
      // Each first direction is combined with each second one, so 2 and 3 directions ask for 6
      // pairs. Pairs that are not stored are passed over.
      for (std::size_t i = 0; i < n1; ++i)
        for (std::size_t j = 0; j < n2; ++j) {
          const float d1 = first[i], d2 = second[j];
          SecondOrderPoints p;
          {
            display::QuietLookups quiet;
            found = second_order_points(name, d1, d2, p);
          }
          if (!found) continue;
          const std::vector<float> amp = display::amplitudes(p.re, p.im);
          display::SecondOrderGrid grid;
          // The cut finds amplitudes by their place in the grid, so a pair with missing
          // combinations is reported and left out.
          if (!display::second_order_grid(p.f1, p.f2, tol, grid)) {
            base::MSGPUT(name);
            base::MSGATX(1, "does not contain all frequency");
            base::MSGATX(1, "combinations");
            base::MSGATX(2, "at Dir1 =" + display::right_fixed(d1, 6, 1));
            base::MSGATX(2, " and Dir2 =" + display::right_fixed(d2, 6, 1) + ". Graph display ignored.");
            base::MSGUSE(1);
            continue;
          }
          display::SecondOrderCut cut;
          if (!display::second_order_cut(grid, amp, fixed, abscissa, frequency, cut) || cut.x.empty()) continue;
          display::finite_abscissas(axis, trimmedName(name), cut.x, {&cut.y});
          if (cut.x.empty()) continue;
          // The conversion comes after the cut because sums and differences must be formed from
          // the frequencies as stored, not from converted abscissae.
          numerics::EFAXRV(axis, c.depth, static_cast<int32_t>(cut.x.size()), cut.x.data(), cut.y.data(), g);
          display::CurveRules rules;
          rules.limit = 7;
          // The report captures the name, the directions and the body by reference, so it must be
          // called within this pass of the loop. The three values fill the $ fields of the message
          // in the order given.
          rules.report = [&] {
            base::MSGPUT("Too many curves. Display of $$$$$$$$ $$$.$ $$$.$");
            base::MSGFTX(name);
            base::MSGFRE(d1);
            base::MSGFRE(d2);
            if (!body.empty()) {
              base::MSGATX(1, "in body $$$$$$$$");
              base::MSGFTX(body);
            }
            base::MSGATX(1, "ignored");
            base::MSGUSE(1);
          };
          if (!frame.addCurve(cut.x, cut.y, pair_text(body, name, d1, d2), rules)) continue;
          // Taken over the whole grid of the pair and not just the cut, so a low cut through a
          // large response does not bring in the 0 to 1 axis. Curves that were refused do not
          // count.
          largest = std::max(largest, *std::max_element(amp.begin(), amp.end()));
          abscissa_text = trimmedName(c.text[1]);
          suffix = cut.suffix;
        }
    }
  });
  // The largest value is still 0 when no curve was drawn, hence the test on the number drawn.
  if (frame.drawn() > 0 && largest <= kSmallAmplitude) display::fix_limits_unless_fixed("Y", 0.0f, 1.0f, 0.25f);
  static constexpr const char* kFixed[] = {"(First direction)", "(Second direction)", "(Difference)", "(Sum)"};
  display::GraphTexts texts;
  texts.x = display::abscissa_title(axis, abscissa_text) + std::string(suffix);
  texts.y = "Amplitude";
  texts.title5 = "Amplitude of Second order Response Variable";
  texts.title6 = "Fixed frequency: " + display::pretty(frequency, 0) + " " + kFixed[fixed - 1];
  status = frame.finish("No Second order response variable is displayed", texts);
}

}  // namespace respstat
