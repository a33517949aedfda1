// First-order transfer functions against frequency (DISRVA): amplitudes,
// phase and amplitude on two graphs of one page, or real and imaginary
// parts, over angular frequency, wave period, wave length, frequency of
// encounter or frequency in hertz.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "drawing/graph/graph.h"
#include "numerics/grids/grids.h"
#include "numerics/libframe/libframe.h"
#include "respdata/access/access.h"
#include "respstat/display/display.h"
#include "respstat/display/frame.h"
#include "respstat/display/graphs.h"
#include "respstat/prints/protocol.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace {

using display::trimmedName;

constexpr float kPi = 3.1415927f;
constexpr std::string_view kGraph = "VINTRAMO GRAPH", kPhase = "PHASE";
// When no amplitude exceeds this, DISRVA gives the Y axis a plain 0 to 1 range, so that numerical
// noise is not stretched over the whole graph.
constexpr float kSmallAmplitude = 1.0e-4f;

// The numbers are the values of the ORDINATE VALUES setting, so they must not be renumbered.
enum Ordinate { kAmplitude = 1, kPhaseAndAmplitude = 2, kRealAndImaginary = 3 };

// Control data of a first-order transfer function.
struct TransferControl {
  // Type and texts start as blanks of fixed length; readers trim them before comparing or showing
  // them.
  std::string type = std::string(16, ' ');
  std::vector<std::string> text = std::vector<std::string>(3, std::string(72, ' '));
  // Must be 1 for the phase and the real/imaginary displays; other functions are passed over
  // there.
  int32_t cpx = 0;
  float depth = 0;
  // A general response is titled by its stored text, other functions by their name.
  bool general() const { return trimmedName(type) == "GENERAL-RESPONSE"; }
};

// The values of one transfer function for one direction and Froude number.
struct TransferValues {
  // All arrays run parallel to freq, and whatever drops or reorders points must treat them alike.
  // The phase stays empty unless the phase display is asked for.
  std::vector<float> freq, re, im, amp, phase;
};

// Fills freq, re and im for one direction and Froude number. The arrays are given their full
// capacity before the call and cut to the returned count afterwards. The result is false when the
// lookup fails or yields no points, so a caller that gets true may rely on at least one.
bool read_values(std::string_view name, float direction, float froude, TransferValues& v) {
  const auto cap = static_cast<std::size_t>(respdata::kMaxFrequencies);
  v.freq.assign(cap, 0), v.re.assign(cap, 0), v.im.assign(cap, 0);
  int32_t n = 0, st = 0;
  respdata::RSGTRD(name, direction, froude, n, v.freq, v.re, v.im, st);
  // A failed lookup counts as no points, and the clamp keeps a count outside the capacity from
  // resizing the arrays beyond what was provided.
  const auto m = static_cast<std::size_t>(st == 0 ? std::clamp<int32_t>(n, 0, respdata::kMaxFrequencies) : 0);
  for (auto* a : {&v.freq, &v.re, &v.im}) a->resize(m);
  return m > 0;
}

// The X-axis title of the abscissa codes 2 to 5; OTHER for any other code.
std::string transfer_abscissa_title(int32_t axis, std::string_view other) {
  if (axis == 4) return "Angular Frequency of Encounter (rad/s)";
  if (axis == 5) return "Frequency (Hz)";
  return display::abscissa_title(axis, other);
}

// Title line 6 of the phase and the real/imaginary displays.
std::string direction_title(float direction, bool with_froude, float froude, std::string_view body) {
  std::string t = "for Direction: " + display::pretty(direction, 0);
  // The Froude number is named only if the user selected some.
  if (with_froude) t += " and Froude number: " + display::right_fixed(froude, 13, 2);
  if (!body.empty()) t += " and Body: " + std::string(body);
  return t;
}

// Title lines 1 to 4 of the page.
using PageTitles = std::array<std::string, 4>;

// Ends the display begun by the caller and begins it again on the lower
// part of the page, below the upper graph; the page's title lines are
// saved and blanked. False when a step fails.
bool split_page(PageTitles& saved, int32_t& nonblank) {
  nonblank = 0;
  for (int32_t l = 1; l <= 4; ++l) {
    std::string& t = saved[static_cast<std::size_t>(l - 1)];
    t.assign(80, ' ');
    gdrawing::DWOTIT("GET", l, t);
    // The number of title lines in use decides where the page is divided.
    if (!trimmedName(t).empty()) ++nonblank;
  }
  int32_t st = 0;
  gdrawing::DWEDIS(st);
  if (st != 0) return false;
  // Each title line in use lowers the upper edge by 0.05: with two lines it is 0.5, with four 0.4.
  // draw_phase computes its lower edge by the same formula, so both must change together.
  const std::array<float, 4> lower = {0.0f, 1.0f, 0.0f, 0.6f - 0.05f * static_cast<float>(nonblank)};
  gdrawing::DWSVPT("GRAPH", kGraph, lower, st);
  if (st != 0) return false;
  gdrawing::DWBDIS("GRAPH", kGraph, st);
  if (st != 0) return false;
  // The titles are blanked here so that they do not appear on the lower graph too; draw_phase puts
  // them above the upper one.
  for (int32_t l = 1; l <= 4; ++l) {
    std::string blank;
    gdrawing::DWOTIT("PUT", l, blank);
  }
  return true;
}

// Works on copies, so the saved lines stay as they are for a second call, which DISRVA makes when
// the phase graph fails.
void put_titles(const PageTitles& saved) {
  for (int32_t l = 1; l <= 4; ++l) {
    std::string t = saved[static_cast<std::size_t>(l - 1)];
    gdrawing::DWOTIT("PUT", l, t);
  }
}

// The phase graph on the upper part of the page: the amplitude display is
// ended and "PHASE" drawn with the saved title lines, the phase curve and
// the fixed range -180 to 180. False when a step fails.
bool draw_phase(const PageTitles& saved, int32_t nonblank, int32_t curve, const std::string& title5,
                const std::string& title6, const std::string& xtitle) {
  int32_t st = 0;
  gdrawing::DWEDIS(st);
  if (st != 0) return false;
  gdrawing::DWIDIS("GRAPH", kPhase, st);
  if (st != 0) return false;
  // The lower edge equals the upper edge of the amplitude graph set in split_page, so the two
  // graphs meet without overlap.
  const std::array<float, 4> upper = {0.0f, 1.0f, 0.6f - 0.05f * static_cast<float>(nonblank), 1.0f};
  const std::array<float, 4> page = {0.0f, 1.0f, 0.0f, 1.0f};
  gdrawing::DWSVPT("GRAPH", kPhase, upper, st);
  if (st != 0) return false;
  // Gives the main graph the whole page again; otherwise it would keep the lower part set by
  // split_page.
  gdrawing::DWSVPT("GRAPH", kGraph, page, st);
  if (st != 0) return false;
  gdrawing::DWBDIS("GRAPH", kPhase, st);
  if (st != 0) return false;
  std::string mode = "Adjust";
  gdrawing::DWOGAD("PUT", mode);
  put_titles(saved);
  std::string t5 = title5, t6 = title6, x = xtitle, y = "Phase";
  gdrawing::DWOTIT("PUT", 5, t5);
  gdrawing::DWOTIT("PUT", 6, t6);
  // The curve was stored by DISRVA while the amplitude graph was being built, but not shown there;
  // here it is added by its number.
  gdrawing::DWOCUR("ADD", curve, "Points", st);
  if (st != 0) return false;
  int32_t fixed = -1;
  float least = -180.0f, greatest = 180.0f, step = 90.0f;
  gdrawing::DWOALM("PUT", "Y", fixed, least, greatest, step);
  gdrawing::DWOATI("PUT", "X", x);
  gdrawing::DWOATI("PUT", "Y", y);
  gdrawing::DWDGRA(st);
  return st == 0;
}

}  // namespace

// Draws the transfer functions found for every combination of body, name, direction and Froude
// number. The amplitude display collects many curves on one graph; the other two stop at the first
// function that has values. Each function is read, converted to degrees if asked, turned into
// amplitude and phase, and only then moved to the chosen abscissa. Status is -1 when the page
// cannot be divided or the phase graph fails, and otherwise comes from the frame.
void DISRVA(int32_t nbodies, std::span<const std::string> bodies, int32_t nnames, std::span<const std::string> names,
            int32_t ndirections, std::span<const float> directions, int32_t nfroudes, std::span<const float> froudes,
            int32_t& status) {
  status = 0;
  std::string title5, title6;
  const int32_t axis = printing::intSetting("ABSCISSA AXIS", 1);
  int32_t ordinate = printing::intSetting("ORDINATE VALUES", 1);
  // Any setting other than 2 or 3 falls back to amplitudes.
  if (ordinate != kPhaseAndAmplitude && ordinate != kRealAndImaginary) ordinate = kAmplitude;
  const bool degrees = printing::intSetting("ORDINATE UNITS", 1) == 2;
  PageTitles saved;
  int32_t nonblank = 0;
  // Must come before the frame is made, since it ends the current display and begins it again on
  // the lower part of the page.
  if (ordinate == kPhaseAndAmplitude && !split_page(saved, nonblank)) {
    status = -1;
    return;
  }
  display::GraphFrame frame;
  const display::FroudeNumbers fro = display::froudeNumbers(nfroudes, froudes);
  const std::size_t nn = display::used(nnames, names);
  const std::size_t nd = display::used(ndirections, directions);
  const float g = display::gravity(), tiny = numerics::SMCONS(1);
  float largest = 0;
  bool done = false;  // the one transfer function of a phase or real/imaginary display is drawn
  // Stays -1 until a phase curve has been stored; the phase graph is drawn only if it has been.
  int32_t phase_curve = -1;
  std::string abscissa_text;
  frame.forEachBody(nbodies, bodies, [&](std::string_view body) {
    for (std::size_t k = 0; k < nn && !done; ++k) {
      const std::string_view name = trimmedName(names[k]);
      TransferControl c;
      int32_t st = 0;
      {
        display::QuietLookups quiet;
        respdata::RSGTRC(respdata::Access::kGet, name, c.type, c.text, c.cpx, c.depth, st);
      }
      // Combinations that are not stored, or lack the complex values this display needs, are
      // passed over; if nothing at all remains, the frame reports it at the end.
      if (st != 0 || (ordinate != kAmplitude && c.cpx != 1)) continue;
      const bool rotation = name == "ROLL" || name == "PITCH" || name == "YAW";
      for (std::size_t i = 0; i < nd && !done; ++i)
        for (std::size_t j = 0; j < fro.values.size() && !done; ++j) {
          const float direction = directions[i], froude = fro.values[j];
          TransferValues v;
          bool found = false;
          {
            display::QuietLookups quiet;
            found = read_values(name, direction, froude, v);
          }
          if (!found) continue;
          // Only the three rotations are angles. Converting before the amplitudes are taken puts
          // these in degrees as well, while the phase keeps its value because both parts are
          // scaled alike: 0.1 rad becomes 5.73 degrees.
          if (rotation && degrees)
            for (std::size_t q = 0; q < v.re.size(); ++q) v.re[q] *= 180.0f / kPi, v.im[q] *= 180.0f / kPi;
          v.amp = display::amplitudes(v.re, v.im);
          // A vanishing amplitude has no meaningful angle, so its phase is set to 0. Elsewhere
          // atan2 gives -180 to 180 degrees, the fixed range of the phase axis; re = 0 with im =
          // 1, for example, gives 90.
          if (ordinate == kPhaseAndAmplitude)
            for (std::size_t q = 0; q < v.amp.size(); ++q)
              v.phase.push_back(v.amp[q] > tiny ? std::atan2(v.im[q], v.re[q]) * 180.0f / kPi : 0.0f);
          const auto n = static_cast<int32_t>(v.freq.size());
          if (axis == 4) {
            // The direction is held in degrees and handed over in radians; the frequencies are
            // replaced in place.
            respdata::RSGGCL(n, froude, direction * kPi / 180.0f, v.freq);
          } else if (axis == 5) {
            for (float& f : v.freq) f /= 2.0f * kPi;
          } else if (axis == numerics::kAxisPeriod || axis == numerics::kAxisWaveLength) {
            // Zero frequency has no finite period or wave length. All the ordinate arrays are
            // passed along so that the same points leave each of them.
            display::finite_abscissas(axis, trimmedName(name), v.freq, {&v.amp, &v.phase, &v.re, &v.im});
            // If every point was at zero frequency nothing is left, and max_element below must not
            // be read from an empty array.
            if (v.freq.empty()) continue;
            numerics::EFAXRV(axis, c.depth, static_cast<int32_t>(v.freq.size()), v.freq.data(), v.amp.data(), g);
            // Period and wave length run against frequency, so the order of the points is turned
            // round. The call above handles the abscissa and the amplitudes; the remaining arrays
            // must follow or their values would belong to the wrong points.
            std::reverse(v.phase.begin(), v.phase.end());
            if (ordinate == kRealAndImaginary) {
              std::reverse(v.re.begin(), v.re.end());
              std::reverse(v.im.begin(), v.im.end());
            }
          }
          largest = std::max(largest, *std::max_element(v.amp.begin(), v.amp.end()));
          display::CurveRules rules;
          // Names the combination that no longer fits on the graph, with Froude number and body
          // only where these were selected.
          rules.report = [&] {
            base::MSGPUT("Too many curves. Display of $$$$$$$$ $$$.$");
            base::MSGFTX(name);
            base::MSGFRE(direction);
            if (fro.selected) {
              base::MSGATX(0, " $$.$$");
              base::MSGFRE(froude);
            }
            if (!body.empty()) {
              base::MSGATX(1, "in body $$$$$$$$");
              base::MSGFTX(body);
            }
            base::MSGATX(1, "ignored");
            base::MSGUSE(1);
          };
          const std::string_view text = trimmedName(c.text[0]);
          if (ordinate == kAmplitude) {
            display::Legend legend(body);
            // The stored text of a general response serves as legend only outside a body; within
            // one the function's name is used.
            legend.text(body.empty() && c.general() ? text : name).real("Dir=", direction, 6, 1);
            if (fro.selected) legend.real("Fro=", froude, 6, 2);
            // Titles are taken only from a curve that was accepted, so the X title is that of the
            // last one drawn.
            if (frame.addCurve(v.freq, v.amp, legend.str(), rules)) {
              title5 = "Amplitude of Response Variable";
              abscissa_text = trimmedName(c.text[1]);
            }
            continue;
          }
          // Ends the loops over names, directions and Froude numbers, and keeps later bodies from
          // starting theirs, since these displays have room for one function.
          done = true;
          abscissa_text = trimmedName(c.text[1]);
          const std::string subject = c.general() ? std::string(text) : std::string(name);
          if (ordinate == kPhaseAndAmplitude) {
            frame.addCurve(v.freq, v.amp, "", rules);
            display::CurveRules kept = rules;
            // The phase curve is stored without being added to the amplitude graph; its number is
            // kept for draw_phase.
            kept.add = false;
            if (frame.addCurve(v.freq, v.phase, "", kept)) phase_curve = frame.lastCurve();
            title5 = c.general() ? "Phase and Amplitude of " + subject
                                 : "Phase and Amplitude of Response Variable: " + subject;
          } else {
            frame.addCurve(v.freq, v.re, "Real part", rules);
            frame.addCurve(v.freq, v.im, "Imaginary part", rules);
            title5 = c.general() ? "Real and Imaginary part of " + subject
                                 : "Real and Imaginary part of Response Variable: " + subject;
          }
          title6 = direction_title(direction, fro.selected, froude, body);
        }
    }
  });
  // Applies only if something was drawn, and leaves limits the user has fixed alone.
  if (frame.drawn() > 0 && largest <= kSmallAmplitude) display::fix_limits_unless_fixed("Y", 0.0f, 1.0f, 0.25f);
  display::GraphTexts texts;
  texts.x = transfer_abscissa_title(axis, abscissa_text);
  texts.y = ordinate == kRealAndImaginary ? "Real / Imaginary part" : "Amplitude";
  // With the phase display both title lines belong to the upper graph, so they go to draw_phase
  // and not to this one.
  if (ordinate != kPhaseAndAmplitude) {
    texts.title5 = title5;
    texts.title6 = title6;
  }
  status = frame.finish("No Response variable is displayed", texts);
  if (ordinate != kPhaseAndAmplitude) return;
  // The phase graph follows only after the amplitude graph has been finished, because draw_phase
  // begins by ending that display.
  if (status >= 0 && phase_curve >= 0 && draw_phase(saved, nonblank, phase_curve, title5, title6, texts.x)) return;
  // A failed display leaves the page's title lines as they were.
  status = -1;
  put_titles(saved);
}

}  // namespace respstat
