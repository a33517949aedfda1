// Graphs of stored functions and data: global-matrix elements (DISMAT),
// response spectra and co-spectra with the table of their common
// parameters (DISRSP), short-term responses (DISSTR), speed-reduction
// curves (DISSPC) and specific points as single points in a plane (DISSPP);
// and the helpers that the module's other graphs share with them.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "drawing/graph/graph.h"
#include "numerics/grids/grids.h"
#include "respdata/access/access.h"
#include "respdata/bodies/bodies.h"
#include "respstat/display/display.h"
#include "respstat/display/frame.h"
#include "respstat/display/graphs.h"
#include "respstat/prints/protocol.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace display {

// An odd flag means that the axis already has fixed limits, and these are kept. The flag written
// here, -1, is odd too, so a second call for the same axis changes nothing.
void fix_limits_unless_fixed(std::string_view axis, float least, float greatest, float step) {
  int32_t flag = 0;
  float a = 0, b = 0, c = 0;
  gdrawing::DWOALM("GET", axis, flag, a, b, c);
  // The remainder of a negative odd number is -1 in C++, so the test has to be against 0; a
  // comparison with 1 would miss the flag -1.
  if (flag % 2 != 0) return;
  flag = -1;
  a = least, b = greatest, c = step;
  gdrawing::DWOALM("PUT", axis, flag, a, b, c);
}

// Width 6 and 1 decimal give the format "(F6.1)". The text is created at its full width because
// TXREAL writes into it, so the width must be positive.
std::string right_fixed(float value, int32_t width, int32_t decimals) {
  std::string text(static_cast<std::size_t>(width), ' ');
  int32_t nchar = 0;
  base::TXREAL(value, "Right", "(F" + std::to_string(width) + "." + std::to_string(decimals) + ")", 0, text, width,
               nchar);
  return text;
}

// A positive width gives a right-justified text of exactly that width, for columns. Zero or less
// gives the bare number, written to the left in 40 characters and then trimmed.
std::string pretty(float value, int32_t nsig, int32_t width) {
  const int32_t w = width > 0 ? width : 40;
  std::string text(static_cast<std::size_t>(w), ' ');
  int32_t nchar = 0;
  base::TXREAL(value, width > 0 ? "Right" : "Left", "Pretty", nsig, text, w, nchar);
  return width > 0 ? text : std::string(trimmedName(text));
}

// Real and imaginary parts are paired by index, and the result has the length of the shorter
// input. Parts 3 and 4 give 5.
std::vector<float> amplitudes(std::span<const float> re, std::span<const float> im) {
  std::vector<float> a(std::min(re.size(), im.size()));
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
  return a;
}

// The companions lose the same points as x, so that values stay beside their abscissas. All points
// may go, so a caller must test for an empty x afterwards, and it must call this before converting
// the abscissas.
void finite_abscissas(int32_t axis, std::string_view name, std::vector<float>& x,
                      std::initializer_list<std::vector<float>*> companions) {
  const std::size_t removed = numerics::drop_infinite_abscissas(axis, x, companions);
  if (removed == 0) return;
  base::MSGPUT(std::to_string(removed) + " points of " + std::string(name) + " at zero frequency");
  base::MSGPUT("have no finite period or wave length and are not drawn");
  base::MSGUSE(0);
}

float gravity() {
  // The value is set before the lookup, so 9.81 stands if the lookup leaves it untouched.
  float g = 9.81f;
  tabledb::DAGERC("GRAVITY", g);
  return g;
}

// Only period and wave length have titles of their own. For every other axis code the caller's
// text is used.
std::string abscissa_title(int32_t axis, std::string_view other) {
  if (axis == numerics::kAxisPeriod) return "Wave period (seconds)";
  if (axis == numerics::kAxisWaveLength) return "Wave length (m)";
  return std::string(other);
}

namespace {

// Parameters shown for response spectra and co-spectra: their names and
// their places among the stored parameters (the count comes first, the
// water depth is the ninth).
struct ParameterEntry {
  std::string_view name;
  std::size_t index;
};
constexpr std::array<ParameterEntry, 7> kAutoParameters = {
    {{"m0", 1}, {"m1", 2}, {"m2", 3}, {"m4", 4}, {"Hs", 5}, {"Tz", 6}, {"Depth", 8}}};
constexpr std::array<ParameterEntry, 5> kCrossParameters = {
    {{"m0", 1}, {"CorrCoef", 2}, {"m01", 3}, {"m02", 4}, {"Depth", 8}}};

// Two parameter values differ: by more than 1e-6 when either is at most
// 1e-9 in magnitude, else when their ratio differs from 1 by more than 1e-6.
bool differ(float a, float b) {
  // Near zero a ratio is useless or would divide by zero, so the difference is tested instead: 0
  // and 5e-7 count as equal. For larger values the test is relative: 100 and 100.001 differ, since
  // their ratio is off by about 1e-5.
  if (std::fabs(a) <= 1.0e-9f || std::fabs(b) <= 1.0e-9f) return std::fabs(a - b) > 1.0e-6f;
  return std::fabs(a / b - 1.0f) > 1.0e-6f;
}

}  // namespace

// The entries keep the order of the table, which is also the order of the lines in the finished
// text.
SpectrumParameters::SpectrumParameters(bool cospectra) {
  if (cospectra)
    for (const ParameterEntry& e : kCrossParameters) entries_.push_back({e.name, e.index});
  else
    for (const ParameterEntry& e : kAutoParameters) entries_.push_back({e.name, e.index});
}

// The first curve's parameters are the reference for all later ones. An entry that differs once is
// hidden and is not shown again by a later match: Hs of 5, 5.5 and 5 leaves Hs out.
void SpectrumParameters::add(std::span<const float> parameters) {
  if (curves_++ == 0) {
    first_.assign(parameters.begin(), parameters.end());
    fewest_ = first_.size();
    return;
  }
  // The shortest set so far bounds the comparison below, so it must be updated first; otherwise an
  // index could lie beyond the end of the new set.
  fewest_ = std::min(fewest_, parameters.size());
  for (Entry& e : entries_)
    if (e.index < fewest_ && differ(parameters[e.index], first_[e.index])) e.shown = false;
}

// With one curve these are its own values, with more the ones that all curves share. A parameter
// that some curve did not store is left out, because its index reaches the length of the shortest
// set.
std::vector<std::string> SpectrumParameters::texts() const {
  std::vector<std::string> t;
  if (curves_ == 0) return t;
  t.emplace_back(curves_ == 1 ? "Parameter values" : "Identical parameters");
  for (const Entry& e : entries_) {
    if (!e.shown || e.index >= fewest_) continue;
    std::string line(e.name);
    // The name fills 8 characters and the number 12, so the values line up in lines of 20.
    // "CorrCoef" takes all 8 and would be cut if it were longer.
    line.resize(8, ' ');
    t.push_back(line + pretty(first_[e.index], 5, 12));
  }
  // A heading with nothing below it is dropped, so that an empty result tells the caller to place
  // no table.
  if (t.size() == 1) t.clear();
  return t;
}

}  // namespace display

namespace {

using display::trimmedName;

// This limit is given to the frame for spectra, short-term responses and speed curves. The graphs
// of points and matrix elements keep the default limit of CurveRules.
constexpr int32_t kCurveLimit = 7;
constexpr std::size_t kShortText = 46;

void body_part(std::string_view body) {
  if (body.empty()) return;
  base::MSGATX(1, "in body");
  base::MSGATX(1, body);
}

// A stored function (FUN): its control data and its values.
struct StoredFunction {
  // The texts have their full length from the start because the access routine fills them in
  // place. As used below, text 0 goes to the legend, 1 to the x axis and 2 to the y axis.
  std::string type = std::string(16, ' ');
  std::vector<std::string> text = std::vector<std::string>(3, std::string(72, ' '));
  std::vector<float> parameters = std::vector<float>(10, 0.0f);
  std::vector<float> x, y;
};

// Missing means that no control data could be read. Not calculated means that the control data is
// there but no values are, and it has a message of its own.
enum class Lookup { kFound, kMissing, kNotCalculated };

// Control data and values are read in two steps under one QuietLookups, since a failed lookup is
// an expected answer here and the caller words the message itself.
Lookup stored_function(std::string_view name, StoredFunction& f) {
  display::QuietLookups quiet;
  std::array<int32_t, 2> scale = {1, 1};
  int32_t npar = static_cast<int32_t>(f.parameters.size()), st = 0;
  envfat::EFFUNC("GET", name, f.type, f.text, scale, npar, f.parameters, st);
  if (st != 0) return Lookup::kMissing;
  // The returned count is held to 0..10, the room that was provided, and the vector is cut to it.
  // Its size then tells callers which parameters really exist.
  f.parameters.resize(static_cast<std::size_t>(std::clamp<int32_t>(npar, 0, 10)));
  f.x.assign(respdata::kMaxFrequencies, 0.0f);
  f.y.assign(respdata::kMaxFrequencies, 0.0f);
  int32_t n = respdata::kMaxFrequencies;
  envfat::EFGFUV(name, n, f.x, f.y, st);
  // A failed read of the values counts as zero points, so it ends as not calculated and no
  // leftover zeros are drawn.
  const auto m = static_cast<std::size_t>(st == 0 ? std::clamp<int32_t>(n, 0, respdata::kMaxFrequencies) : 0);
  f.x.resize(m);
  f.y.resize(m);
  return m > 0 ? Lookup::kFound : Lookup::kNotCalculated;
}

// What tells the functions of one kind apart: the name prefix code of
// RGENAM, the subject of the messages (with the number's field), the
// refused-curve text, the nothing-drawn text and the title.
struct FunctionGraph {
  int32_t prefix;
  std::string_view subject, refused, nothing, title;
  std::string_view quadrature;  // start of the message of a function of the wrong type
  bool spectra;  // conversion of the abscissa, type test and parameter table
  bool cospectra;
};

void draw_functions(const FunctionGraph& kind, int32_t nbodies, std::span<const std::string> bodies,
                    int32_t nnumbers, std::span<const int32_t> numbers, int32_t& status) {
  // The final status is the result of the frame plus the number of functions that were reported
  // and skipped. It is negative if the frame reports failure.
  status = 0;
  const int32_t axis = printing::intSetting("ABSCISSA AXIS", 1);
  display::GraphFrame frame;
  display::SpectrumParameters parameters(kind.cospectra);
  const float g = display::gravity();
  const std::size_t nn = display::used(nnumbers, numbers);
  int32_t reported = 0;
  std::string xtitle, ytitle;
  frame.forEachBody(nbodies, bodies, [&](std::string_view body) {
    for (std::size_t k = 0; k < nn; ++k) {
      const int32_t number = numbers[k];
      // The order of the calls makes the sentence: the start text, the number for its $ field, the
      // body if there is one, then the ending.
      const auto report = [&](std::string_view start, std::string_view end) {
        base::MSGPUT(start);
        base::MSGFIN(number);
        body_part(body);
        if (!end.empty()) base::MSGATX(1, end);
        base::MSGUSE(1);
      };
      std::string name(8, ' ');
      int32_t st = 0;
      envfat::RGENAM(kind.prefix, number, name, st);
      StoredFunction f;
      // A number for which no name can be made is treated like a function that is not stored.
      const Lookup found = st == 0 ? stored_function(name, f) : Lookup::kMissing;
      if (found == Lookup::kMissing) {
        report(std::string(kind.subject) + " does not exist", "");
        ++reported;
        continue;
      }
      if (found == Lookup::kNotCalculated) {
        report(kind.subject, "has not been calculated.");
        ++reported;
        continue;
      }
      // Quadrature spectra are turned away before the legend and the parameter table, so they
      // cannot affect the parameters shown as common.
      if (kind.spectra && trimmedName(f.type) == "RES-SPC-QUADR") {
        report(kind.quadrature, std::string(trimmedName(f.type)) + " is of type and will not be displayed");
        ++reported;
        continue;
      }
      if (kind.spectra) {
        // The depth is the ninth parameter. A function stored with fewer gets 0 here, and nothing
        // is read past the end.
        const float depth = f.parameters.size() > 8 ? f.parameters[8] : 0.0f;
        // Points at zero frequency must go before the conversion, because their period or wave
        // length is infinite. If none remain, the function is skipped without being counted as
        // reported, as the note has been given already.
        display::finite_abscissas(axis, trimmedName(name), f.x, {&f.y});
        if (f.x.empty()) continue;
        numerics::EFAXRV(axis, depth, static_cast<int32_t>(f.x.size()), f.x.data(), f.y.data(), g);
      }
      // Spectra use the whole stored text, and short-term responses its first 46 characters.
      const std::size_t width = kind.spectra ? f.text[0].size() : kShortText;
      const std::string text(trimmedName(std::string_view(f.text[0]).substr(0, std::min(width, f.text[0].size()))));
      display::CurveRules rules;
      rules.limit = kCurveLimit;
      rules.report = [&] { report(kind.refused, "ignored"); };
      if (!frame.addCurve(f.x, f.y, display::Legend(body).text(std::to_string(number) + ":").text(text).str(),
                          rules))
        continue;
      // Reached only by curves that the frame accepted, so a refused eighth curve cannot remove a
      // value from the table of common parameters.
      if (kind.spectra) parameters.add(f.parameters);
      const auto axis_text = [&](std::size_t i) {
        const std::string_view t = f.text[i];
        return std::string(trimmedName(kind.spectra ? t : t.substr(0, std::min(kShortText, t.size()))));
      };
      // Each accepted curve overwrites the axis titles, so the last one decides. For a spectrum
      // the stored x text is used only if the axis is neither period nor wave length.
      xtitle = kind.spectra ? display::abscissa_title(axis, axis_text(1)) : axis_text(1);
      ytitle = axis_text(2);
    }
  });
  if (kind.spectra) {
    std::vector<std::string> texts = parameters.texts();
    if (!texts.empty()) {
      int32_t n = static_cast<int32_t>(texts.size());
      gdrawing::DWOPTX("PUT", n, texts);
    }
  }
  display::GraphTexts texts;
  texts.x = xtitle;
  texts.y = ytitle;
  texts.title5 = kind.title;
  status = frame.finish(kind.nothing, texts);
  // The count is not added to a negative status: a failure of -1 with one reported function would
  // otherwise come out as 0, which means success.
  if (status >= 0) status += reported;
}

// A matrix element code as "(row,column)".
std::string element_text(int32_t row, int32_t column) {
  return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

}  // namespace

void DISRSP(bool cospectrum, int32_t nbodies, std::span<const std::string> bodies, int32_t nnumbers,
            std::span<const int32_t> numbers, int32_t& status) {
  // This axis setting is refused before a frame exists, so the current graph is left alone and
  // only the message and status -1 result.
  if (printing::intSetting("ABSCISSA AXIS", 1) == 4) {
    base::MSGPUT("Display of response-spectra is not available");
    base::MSGATX(1, "versus frequency of encounter");
    base::MSGUSE(1);
    status = -1;
    return;
  }
  // The leading number selects the kind of name that RGENAM builds, 4 for co-spectra and 5 for
  // spectra. The views refer to string literals, so they stay valid throughout the call.
  const FunctionGraph kind =
      cospectrum ? FunctionGraph{4, "Response Co spectrum $$$$$$$$", "Too many curves. Display of response co spectrum $$$$$$$$",
                                 "No Response Co spectrum is displayed", "Response Co Spectrum",
                                 "Response spectrum $$$$$$$$", true, true}
                 : FunctionGraph{5, "Response spectrum $$$$$$$$", "Too many curves. Display of response spectrum $$$$$$$$",
                                 "No Response spectrum is displayed", "Response Spectrum",
                                 "Response spectrum $$$$$$$$", true, false};
  draw_functions(kind, nbodies, bodies, nnumbers, numbers, status);
}

void DISSTR(int32_t nbodies, std::span<const std::string> bodies, int32_t nnumbers, std::span<const int32_t> numbers,
            int32_t& status) {
  // With the spectra flag off, the abscissas and their title stay as stored and no parameter table
  // is made. The quadrature text may be empty because it is read for spectra only.
  const FunctionGraph kind{6,
                           "Short term response $$$$$$",
                           "Too many curves. Display of short term response $$$$$$",
                           "No short term response is displayed",
                           "Short Term Response",
                           "",
                           false,
                           false};
  draw_functions(kind, nbodies, bodies, nnumbers, numbers, status);
}

// Works like draw_functions, but finds its curves by name instead of number and never converts the
// abscissas. Note the argument order: the count follows the names here, while the other routines
// take it first.
void DISSPC(int32_t nbodies, std::span<const std::string> bodies, std::span<const std::string> names, int32_t nnames,
            int32_t& status) {
  status = 0;
  display::GraphFrame frame;
  const std::size_t nn = display::used(nnames, names);
  int32_t reported = 0;
  std::string xtitle, ytitle;
  frame.forEachBody(nbodies, bodies, [&](std::string_view body) {
    for (std::size_t k = 0; k < nn; ++k) {
      const std::string_view name = trimmedName(names[k]);
      const auto report = [&](std::string_view start, std::string_view end) {
        base::MSGPUT(start);
        base::MSGFTX(name);
        body_part(body);
        if (!end.empty()) base::MSGATX(1, end);
        base::MSGUSE(1);
      };
      std::vector<std::string> text(3, std::string(72, ' '));
      std::vector<float> hs(respdata::kMaxFrequencies), fro(respdata::kMaxFrequencies);
      // The count goes in as the room in the two vectors and is held to that room again before
      // they are cut to size.
      int32_t n = respdata::kMaxFrequencies, st = 0;
      {
        display::QuietLookups quiet;
        respdata::RSGSPD(respdata::Access::kGet, name, text, n, hs, fro, st);
      }
      if (st != 0) {
        report("Speed curve $$$$$$ does not exist", "");
        ++reported;
        continue;
      }
      const auto m = static_cast<std::size_t>(std::clamp<int32_t>(n, 0, respdata::kMaxFrequencies));
      // The curve is stored but has no points, which is a different message from a curve that does
      // not exist. Both are counted in the status.
      if (m == 0) {
        report("Speed-reduction curve $$$$$$", "has not been calculated.");
        ++reported;
        continue;
      }
      hs.resize(m);
      fro.resize(m);
      const auto cut = [&](std::size_t i) {
        const std::string_view t = text[i];
        return std::string(trimmedName(t.substr(0, std::min(kShortText, t.size()))));
      };
      // The body, the name and the text are joined first and cut to the legend width afterwards,
      // so a long text loses its end and the names in front survive.
      std::string legend = body.empty() ? std::string() : std::string(body) + ": ";
      legend += std::string(name) + ": " + cut(0);
      display::CurveRules rules;
      rules.limit = kCurveLimit;
      rules.report = [&] { report("Too many curves. Display of Speed-reduction curve $$$$$$", "ignored"); };
      if (!frame.addCurve(hs, fro, legend.substr(0, std::min(legend.size(), display::kLegendWidth)), rules)) continue;
      // Titles are taken from accepted curves only; a curve that is refused or missing leaves
      // those of the one before.
      xtitle = cut(1);
      ytitle = cut(2);
    }
  });
  display::GraphTexts texts;
  texts.x = xtitle;
  texts.y = ytitle;
  texts.title5 = "Speed-reduction curve";
  status = frame.finish("No Speed-reduction curve is displayed", texts);
  if (status >= 0) status += reported;
}

// Each point is drawn as a curve with a single x and y. The plane is given by two letters in
// either case, so "xz" plots z against x.
void DISSPP(int32_t npoints, std::span<const std::string> names, std::string_view plane, int32_t& status) {
  status = 0;
  display::GraphFrame frame;
  const auto letter = [&](std::size_t i) {
    // The conversion to unsigned char is needed because toupper is undefined for negative
    // character values. A missing letter is read as a blank.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(i < plane.size() ? plane[i] : ' ')));
  };
  const char ax = letter(0), ay = letter(1);
  const auto coordinate = [](char c, const std::array<float, 3>& xyz) {
    // Any letter other than X and Y selects the third coordinate.
    return c == 'X' ? xyz[0] : c == 'Y' ? xyz[1] : xyz[2];
  };
  const std::size_t nn = display::used(npoints, names);
  std::string text(72, ' ');
  std::array<float, 3> xyz{}, point{};
  std::string point_text;
  for (std::size_t k = 0; k < nn; ++k) {
    const std::string_view name = trimmedName(names[k]);
    int32_t st = 0;
    {
      display::QuietLookups quiet;
      respdata::RSGSPP(name, text, xyz, st);
    }
    // A point that is not found is passed over without a message here and does not add to the
    // status.
    if (st != 0) continue;
    const std::array<float, 1> x = {coordinate(ax, xyz)}, y = {coordinate(ay, xyz)};
    display::CurveRules rules;
    rules.report = [&] {
      base::MSGPUT("Too many points. Display of $$$$$$$$");
      base::MSGFTX(name);
      base::MSGATX(1, "ignored");
      base::MSGUSE(1);
    };
    if (!frame.addCurve(x, y, name, rules)) continue;
    // The lookup reuses xyz and text on every pass. The copies are made only after the point is
    // accepted, so a later name that fails cannot change what is written about the point drawn.
    point = xyz;
    point_text = trimmedName(text);
  }
  display::GraphTexts texts;
  texts.x = std::string(1, ax);
  texts.y = std::string(1, ay);
  texts.title5 = "Specific Point";
  // A single point has no extent to scale the axes by, so each gets 10 units on both sides: x = 3
  // gives -7 to 13 in steps of 2. Limits already fixed are kept. The coordinates and the text are
  // shown only in this case, as they describe one point.
  if (frame.drawn() == 1) {
    display::fix_limits_unless_fixed("X", coordinate(ax, point) - 10.0f, coordinate(ax, point) + 10.0f, 2.0f);
    display::fix_limits_unless_fixed("Y", coordinate(ay, point) - 10.0f, coordinate(ay, point) + 10.0f, 2.0f);
    std::vector<std::string> notes;
    for (std::size_t i = 0; i < 3; ++i) notes.push_back(std::string(1, "XYZ"[i]) + " " + display::pretty(point[i], 5, 18));
    int32_t n = 3;
    gdrawing::DWOPTX("PUT", n, notes);
    texts.title6 = point_text;
  }
  status = frame.finish("No Specific point is displayed", texts);
}

// Every selection is tried with every element code. A selection or element that cannot be read
// gives a message and the rest go on, so the call fails only if the frame reports failure at the
// end.
void DISMAT(int32_t nselections, std::span<const std::string> selections, std::string_view kind, int32_t ncodes,
            std::span<const int32_t> codes, int32_t& status) {
  status = 0;
  display::GraphFrame frame;
  const int32_t axis = printing::intSetting("ABSCISSA AXIS", 1);
  const float g = display::gravity();
  const std::string_view matrix_kind = trimmedName(kind);
  const std::size_t ns = display::used(nselections, selections);
  const std::size_t nc = display::used(ncodes, codes);
  std::string title, ytitle;
  std::vector<float> values;  // every point of every drawn curve
  // Without selections the loop still runs once, with an empty selection and a blank code. The
  // list must not be indexed in that pass, hence the test of ns below.
  for (std::size_t s = 0; s < std::max<std::size_t>(ns, 1); ++s) {
    int32_t st = 0;
    const std::string selection(ns == 0 ? std::string_view() : trimmedName(selections[s]));
    std::string code(16, ' '), body1(16, ' '), body2(16, ' '), ident;
    if (!selection.empty()) {
      respdata::RSBODN(selection, code, body1, body2, st);
      if (st != 0) {
        display::issue("Cannot identify body selection:", 1, selection);
        continue;
      }
      const std::string_view b1 = trimmedName(body1), b2 = trimmedName(body2);
      ident = b2.empty() ? std::string(b1) : std::string(b1) + " - " + std::string(b2);
      ident.resize(std::min<std::size_t>(ident.size(), 19));
      // Only a selection of one body is looked up as a body here; a pair of bodies goes straight
      // on to the matrix access.
      if (b2.empty()) {
        respdata::RSGDDS(b1, st);
        if (st != 0) {
          display::issue("Cannot find a body named:", 1, b1);
          continue;
        }
      }
    }
    const auto for_ident = [&] {
      if (ident.empty()) return;
      base::MSGATX(1, "for");
      base::MSGATX(1, ident);
    };
    std::vector<std::string> text(2, std::string(72, ' '));
    std::vector<float> par(8, 0.0f);
    int32_t npar = 8;
    {
      display::QuietLookups quiet;
      respdata::RSGMAC(respdata::Access::kGet, trimmedName(code), matrix_kind, text, npar, par, st);
    }
    if (st != 0) {
      base::MSGPUT("Cannot access matrix data");
      for_ident();
      base::MSGUSE(1);
      continue;
    }
    // The title is taken as soon as the matrix data is readable, so the last readable selection
    // decides it, even if none of its elements is drawn. The y title below waits for an accepted
    // curve.
    title = text[0];
    base::TXCONV(title, "Upper");
    base::TXCONV(title, "Initial");
    title = trimmedName(title);
    const float depth = npar > 0 ? par[0] : 0.0f;
    std::vector<float> freqs(respdata::kMaxFrequencies);
    int32_t nf = respdata::kMaxFrequencies;
    {
      display::QuietLookups quiet;
      respdata::RSMEXI(trimmedName(code), matrix_kind, nf, freqs, st);
    }
    if (st != 0) {
      base::MSGPUT("Cannot find frequency data");
      for_ident();
      base::MSGUSE(1);
      continue;
    }
    // If no frequencies are left the list is empty, and every element below then starts out as
    // failed.
    freqs.resize(static_cast<std::size_t>(std::clamp<int32_t>(nf, 0, respdata::kMaxFrequencies)));
    bool abandoned = false;
    for (std::size_t c = 0; c < nc && !abandoned; ++c) {
      // A code holds the row in its tens and the column in its units: 35 is row 3, column 5. The
      // test below refuses codes such as 7 (row 0), 30 (column 0) and 123 (row 12).
      const int32_t row = codes[c] / 10, column = codes[c] % 10;
      const auto cannot_display = [&] {
        base::MSGPUT("Cannot display");
        base::MSGATX(1, title);
        base::MSGATX(1, element_text(row, column));
        for_ident();
      };
      if (row < 1 || row > 6 || column < 1 || column > 6) {
        cannot_display();
        base::MSGUSE(1);
        continue;
      }
      std::vector<float> x, y;
      bool failed = freqs.empty();
      for (float f : freqs) {
        std::array<float, 36> m{};
        int32_t nrow = 6, ncol = 6;
        {
          display::QuietLookups quiet;
          respdata::RSGMAT(trimmedName(code), matrix_kind, f, nrow, ncol, m, st);
        }
        // A status below -1 gives up the remaining elements of this selection without a message.
        // Any other nonzero status fails this element only, and the points already read for it are
        // discarded.
        if (st < -1) {
          abandoned = true;
          break;
        }
        if (st != 0) {
          failed = true;
          break;
        }
        x.push_back(f);
        // The 6 by 6 matrix is stored column after column. Row 3, column 5 is at 4 * 6 + 2 = 26.
        y.push_back(m[static_cast<std::size_t>((column - 1) * 6 + (row - 1))]);
      }
      if (abandoned) break;
      if (failed) {
        // The extra sentence appears only if not even the first frequency gave a value.
        if (x.empty()) base::MSGPUT("Cannot find any matrix data.");
        cannot_display();
        base::MSGUSE(1);
        continue;
      }
      // As for the spectra, points without a finite abscissa leave before the conversion, and x
      // and y shrink together.
      display::finite_abscissas(axis, title + " " + element_text(row, column), x, {&y});
      if (x.empty()) continue;
      numerics::EFAXRV(axis, depth, static_cast<int32_t>(x.size()), x.data(), y.data(), g);
      display::CurveRules rules;
      rules.report = [&] {
        base::MSGPUT("Too many curves.");
        cannot_display();
        base::MSGUSE(1);
      };
      std::string legend = element_text(row, column);
      if (!selection.empty()) legend += " " + selection;
      if (!frame.addCurve(x, y, legend, rules)) continue;
      // Only accepted curves count towards the test for a constant graph below, since a refused
      // one has no influence on the range to be shown.
      values.insert(values.end(), y.begin(), y.end());
      ytitle = trimmedName(text[1]);
    }
  }
  if (!values.empty()) {
    const float v = values.front();
    // Every value is compared with the first. If all agree, the curves lie on one horizontal line
    // and the y range has to be chosen here.
    const bool same = std::all_of(values.begin(), values.end(), [v](float w) { return std::fabs(w - v) <= 1.0e-9f; });
    if (same) {
      // The range runs from zero to twice the value, which puts the line in the middle with ten
      // steps: v = 2 gives 0 to 4 by 0.4, and v = -5 gives -10 to 0 by 1. Values that are
      // practically zero get -1 to 1.
      if (v < -1.0e-9f)
        display::fix_limits_unless_fixed("Y", 2.0f * v, 0.0f, -0.2f * v);
      else if (v > 1.0e-9f)
        display::fix_limits_unless_fixed("Y", 0.0f, 2.0f * v, 0.2f * v);
      else
        display::fix_limits_unless_fixed("Y", -1.0f, 1.0f, 0.25f);
    }
  }
  display::GraphTexts texts;
  texts.x = display::abscissa_title(axis, "Angular Frequency (rad/s)");
  texts.y = ytitle;
  texts.legendTitle = "Matrix Element";
  texts.title5 = title;
  // The count is taken before the frame is finished. It separates a graph with curves that could
  // not be completed, which gets a further message, from one with nothing to draw.
  const int32_t drawn = frame.drawn();
  status = frame.finish("No matrix element is displayed", texts);
  if (status < 0) {
    if (drawn > 0) display::issue("Display of matrix elements failed", 2);
    status = -1;
    return;
  }
  // A positive result of the frame is reported as 0, so unlike the spectra this routine does not
  // pass on a count of what was left out.
  status = 0;
}

}  // namespace respstat
