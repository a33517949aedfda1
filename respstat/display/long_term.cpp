// Graphs of long-term responses and sectional forces: the long-term
// response against -log10 of the probability (DISLTR) and against wave
// direction (DISLTD), the long-term sectional-force diagram (DISLTS) and the
// sectional-force diagram of transfer functions (DISSFD).

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "respdata/access/access.h"
#include "respstat/display/display.h"
#include "respstat/display/frame.h"

namespace respstat {

namespace {

using display::FroudeNumbers;
using display::GraphFrame;
using display::GraphTexts;
using display::Legend;
using display::QuietLookups;

// Also the length of the arrays handed to the look-up, so raising it changes both the buffers and
// the longest curve.
constexpr int32_t kLevels = 10;      // probability levels drawn at most
constexpr int32_t kParameters = 9;   // parameters of a long-term row
constexpr int32_t kShortCurve = 5;   // levels drawn when the fifth parameter is 0

constexpr std::string_view kNothingLongTerm = "No long term response is displayed";

// Texts of the sectional forces' degrees of freedom 1 to 6.
constexpr std::array<std::string_view, 6> kDofTexts = {
    "Axial force in X direction",  "Shear force in Y direction",  "Shear force in Z direction",
    "Torsional moment about X axis", "Bending moment about Y axis", "Bending moment about Z axis"};

// A degree of freedom outside 1 to 6 gives an empty text, which leaves the axis title blank
// instead of reading past the table.
std::string dofText(int32_t dof) {
  return dof >= 1 && dof <= 6 ? std::string(kDofTexts[static_cast<std::size_t>(dof - 1)]) : std::string();
}

// Both sides are rounded to whole degrees, so a float from 360.5 up to just below 361.5 counts as
// all directions together.
bool isAllDirections(float dir) { return std::lround(dir) == std::lround(display::kAllDirections); }

// The count is raised to 0 before the cast, since a negative one would turn into a huge unsigned
// number. Count -1 gives no values, and count 5 with 3 values gives 3.
std::vector<float> firstOf(int32_t count, std::span<const float> values) {
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max<int32_t>(count, 0)), values.size());
  return {values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Clamped as in firstOf, but the result is a view: the caller's names must outlive it.
std::span<const std::string> namesOf(int32_t count, std::span<const std::string> names) {
  return names.first(std::min<std::size_t>(static_cast<std::size_t>(std::max<int32_t>(count, 0)), names.size()));
}

// The stored directions of long-term response NAME; false when it has no
// control data or no stored rows.
bool storedDirections(std::string_view name, std::vector<float>& dirs) {
  QuietLookups quiet;
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t st = 0;
  respdata::RSGLTC(respdata::Access::kGet, name, type, text, st);
  if (st != 0) return false;
  std::vector<float> d(respdata::kMaxDirections + 1), f(respdata::kMaxEntries);
  int32_t ndir = 0, nfws = 0;
  respdata::RSLTDF(name, ndir, d, nfws, f, st);
  // Refusing zero directions here means that a true result comes with at least one direction;
  // DISLTR relies on that when it reads the last one.
  if (st != 0 || ndir == 0 || nfws == 0) return false;
  dirs.assign(d.begin(), d.begin() + ndir);
  return true;
}

// The response of NAME at probability level PROB, quietly; false when none.
bool responseAt(std::string_view name, float dir, float froude, float prob, float& value) {
  // The switch lasts for this one look-up, so messages are on again when the caller goes on to
  // store its curve. VALUE is meant to be read only after true.
  QuietLookups quiet;
  int32_t st = 0;
  respdata::RSGLTQ(name, dir, froude, prob, value, st);
  return st == 0;
}

// "SECL" + section + degree of freedom.
std::string sectionName(int32_t section, int32_t dof) {
  // Section 12 of degree of freedom 3 gives SECL123, and section -5 gives SECL-53.
  return "SECL" + std::to_string(section) + std::to_string(dof);
}

// Names are kept at 8 characters: only sections whose name fits can be
// told apart (section 1234 of degree of freedom 5 would read as section
// 123 of degree of freedom 4), so the range is held to them.
constexpr std::size_t kSectionNameWidth = 8;
// Four letters and a one-digit degree of freedom leave three characters for the section, hence -99
// to 999.
constexpr int32_t kLowestNamedSection = -99, kHighestNamedSection = 999;
std::vector<int32_t> namedSections(int32_t lseq, int32_t useq, int32_t dof) {
  std::vector<int32_t> out;
  // Clipping both ends before the loop bounds the work to 1099 steps however wide the request is,
  // and keeps the counter far from overflow. The length test still matters for a longer degree of
  // freedom: with 12, section 99 fits in 8 characters and section 100 does not. LSEQ above USEQ
  // gives no sections.
  for (int32_t s = std::max(lseq, kLowestNamedSection); s <= std::min(useq, kHighestNamedSection); ++s)
    if (sectionName(s, dof).size() <= kSectionNameWidth) out.push_back(s);
  return out;
}

Legend withFroude(Legend l, const FroudeNumbers& fro, float f) {
  if (fro.selected) l.real("Fro=", f, 10, 2);
  return l;
}

// Slamming changes just these two texts; the look-ups and curves of DISLTR and DISLTD are the same
// either way.
std::string legendTitle(bool slamming) { return slamming ? "Specific Point" : "Response Variable"; }
std::string longTermTitle(bool slamming) { return slamming ? "Long Term Slamming Response" : "Long Term Response"; }

}  // namespace

// One curve per body, name, Froude number and direction, offered in that order with the direction
// running fastest. Once the graph is full the later combinations are the ones left out, so
// reordering the loops changes what a crowded graph shows.
void DISLTR(bool slamming, int32_t nbody, std::span<const std::string> bodies, int32_t nname,
            std::span<const std::string> names, int32_t ndir, std::span<const float> dirs, int32_t nfro,
            std::span<const float> froudes, int32_t& status) {
  status = 0;
  GraphFrame frame;
  const FroudeNumbers fro = display::froudeNumbers(nfro, froudes);
  const std::vector<float> selected = firstOf(ndir, dirs);
  frame.forEachBody(nbody, bodies, [&](std::string_view body) {
    for (const std::string& full : namesOf(nname, names)) {
      const std::string_view name = display::trimmedName(full);
      std::vector<float> stored;
      if (!storedDirections(name, stored)) continue;
      std::vector<float> wanted = selected;
      // Just the last stored direction is tested, so this counts on the row for all directions
      // being stored at the end. It is added to the user's selection, which means a name can give
      // a curve even when no direction was selected.
      if (isAllDirections(stored.back())) wanted.push_back(display::kAllDirections);
      for (float f : fro.values)
        for (float d : wanted) {
          // The parameters start at 1 so that an entry the look-up leaves untouched is not taken
          // for the 0 that shortens the curve.
          std::vector<float> x(kLevels), y(kLevels), par(kParameters, 1.0f);
          int32_t nq = kLevels, npar = kParameters, st = 0;
          {
            // The inner block ends the silence before addCurve, whose report of a refused curve
            // has severity 1 and would otherwise be lost.
            QuietLookups quiet;
            // nq and npar go in as the array lengths and are read afterwards as the counts found.
            respdata::RSGLTD(name, d, f, nq, x, y, npar, par, st);
          }
          if (st != 0 || nq <= 0) continue;
          // Without this limit a larger count would make the resize below append points at zero.
          int32_t n = std::min(nq, kLevels);
          // With a fifth parameter of 0, 8 levels are cut to 5, while 3 levels stay 3.
          if (npar >= 5 && par[4] == 0.0f) n = std::min(n, kShortCurve);
          x.resize(static_cast<std::size_t>(n));
          y.resize(static_cast<std::size_t>(n));
          Legend l(body);
          l.text(name);
          if (isAllDirections(d)) l.text("All Inc.");
          else l.real("Dir=", d, 10, 1);
          frame.addCurve(x, y, withFroude(l, fro, f).str());
        }
    }
  });
  status = frame.finish(kNothingLongTerm,
                        GraphTexts{"-Log10(Prob)", "Response", {}, legendTitle(slamming), longTermTitle(slamming), {}});
}

// One curve per body, name and Froude number. The points run over the directions stored for that
// name, in stored order, so there is no direction selection to apply.
void DISLTD(bool slamming, int32_t nbody, std::span<const std::string> bodies, int32_t nname,
            std::span<const std::string> names, float prob, int32_t nfro, std::span<const float> froudes,
            int32_t& status) {
  status = 0;
  GraphFrame frame;
  const FroudeNumbers fro = display::froudeNumbers(nfro, froudes);
  frame.forEachBody(nbody, bodies, [&](std::string_view body) {
    for (const std::string& full : namesOf(nname, names)) {
      const std::string_view name = display::trimmedName(full);
      std::vector<float> stored;
      if (!storedDirections(name, stored)) continue;
      for (float f : fro.values) {
        std::vector<float> x, y;
        for (float d : stored) {
          float v = 0;
          // The code 361 is not an angle and would appear as a point beside 360, so it is passed
          // over before any look-up. A direction without a value just leaves its point out.
          if (isAllDirections(d) || !responseAt(name, d, f, prob, v)) continue;
          x.push_back(d);
          y.push_back(v);
        }
        // An empty curve is not offered to the frame, so it counts neither as drawn nor as
        // refused; if all are empty, finish() gives the message and -1.
        if (x.empty()) continue;
        Legend l(body);
        l.text(name);
        frame.addCurve(x, y, withFroude(l, fro, f).str());
      }
    }
  });
  status = frame.finish(kNothingLongTerm, GraphTexts{"Wave Direction", "Response", {}, legendTitle(slamming),
                                                     longTermTitle(slamming),
                                                     "Probability level: " + display::fixedText(prob, 10, 4)});
}

// One curve per body, Froude number and selected direction, with the section numbers as abscissas.
// Unlike DISLTR it adds no curve for all directions by itself.
void DISLTS(int32_t nbody, std::span<const std::string> bodies, int32_t dof, float prob, int32_t ndir,
            std::span<const float> dirs, int32_t lseq, int32_t useq, int32_t nfro, std::span<const float> froudes,
            int32_t& status) {
  status = 0;
  GraphFrame frame;
  const FroudeNumbers fro = display::froudeNumbers(nfro, froudes);
  const std::vector<float> selected = firstOf(ndir, dirs);
  // The names depend on the request alone, so they are worked out once; which of them have data is
  // settled per body below.
  const std::vector<int32_t> named = namedSections(lseq, useq, dof);
  frame.forEachBody(nbody, bodies, [&](std::string_view body) {
    // The sections that have a long-term response, looked up once per body.
    std::vector<std::pair<int32_t, std::string>> sections;
    // This must run inside the visit, while the body's directory is current, because another body
    // may hold other sections.
    for (int32_t s : named) {
      const std::string name = sectionName(s, dof);
      std::vector<float> stored;
      if (storedDirections(name, stored)) sections.emplace_back(s, name);
    }
    for (float f : fro.values)
      for (float d : selected) {
        std::vector<float> x, y;
        for (const auto& [s, name] : sections) {
          float v = 0;
          // A section without a value is skipped but the others keep their own numbers: with
          // section 3 missing, the points stand at 1, 2 and 4.
          if (!responseAt(name, d, f, prob, v)) continue;
          x.push_back(static_cast<float>(s));
          y.push_back(v);
        }
        if (x.empty()) continue;
        Legend l(body);
        l.real("Dir=", d, 10, 1);
        frame.addCurve(x, y, withFroude(l, fro, f).str());
      }
  });
  status = frame.finish(kNothingLongTerm,
                        GraphTexts{"Section number", dofText(dof), {}, {}, "Long Term Response, Sectional Force Diagram",
                                   dofText(dof) + " for probability level " + display::fixedText(prob, 10, 4)});
}

// One curve per body, frequency and Froude number, taken from transfer functions in a single
// direction. It is stricter than DISLTS: a section lacking its transfer function stops the curve
// instead of being skipped.
void DISSFD(int32_t nbody, std::span<const std::string> bodies, int32_t dof, float dir, int32_t nfreq,
            std::span<const float> freqs, int32_t lseq, int32_t useq, int32_t nfro, std::span<const float> froudes,
            int32_t& status) {
  status = 0;
  GraphFrame frame;
  const FroudeNumbers fro = display::froudeNumbers(nfro, froudes);
  const std::vector<float> selected = firstOf(nfreq, freqs);
  const std::vector<int32_t> sections = namedSections(lseq, useq, dof);
  frame.forEachBody(nbody, bodies, [&](std::string_view body) {
    for (float w : selected) {
      // Carries the stop out of the section loop to the Froude loop; set anew for each frequency.
      // The control data is looked up by name alone, so a section missing from a body stops each
      // of its frequencies in turn.
      bool complete = true;
      for (float f : fro.values) {
        std::vector<float> x, y;
        for (int32_t s : sections) {
          const std::string name = sectionName(s, dof);
          // Lives for one section, so messages are on again before addCurve is reached.
          QuietLookups quiet;
          std::string type(16, ' ');
          std::vector<std::string> text(3, std::string(72, ' '));
          int32_t cpx = 0, st = 0;
          float depth = 0, re = 0, im = 0;
          respdata::RSGTRC(respdata::Access::kGet, name, type, text, cpx, depth, st);
          // A section without a transfer function drops this frequency.
          if (st != 0) {
            complete = false;
            break;
          }
          respdata::RSGTRF(name, dir, f, w, re, im, st);
          // Here the transfer function exists but has no value for this direction, Froude number
          // and frequency, so one point is lost and the curve goes on.
          if (st != 0) continue;
          x.push_back(static_cast<float>(s));
          // The amplitude of the complex value: parts 3 and 4 give 5. The phase is not drawn.
          y.push_back(std::sqrt(re * re + im * im));
        }
        if (!complete) break;
        if (x.empty()) continue;
        Legend l(body);
        l.real("Freq=", w, 10, 3);
        frame.addCurve(x, y, withFroude(l, fro, f).str());
      }
    }
  });
  status = frame.finish("No Sectional force diagram is displayed",
                        GraphTexts{"Section number", dofText(dof), {}, "Sectional Force Diagram", "Sectional Force Diagram",
                                   dofText(dof) + " for Direction " + display::fixedText(dir, 10, 1)});
}

}  // namespace respstat
