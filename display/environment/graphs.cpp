// The graphs of the environment data display, drawn into the graph display
// that the display callback has begun: a wave spreading function with the
// weights of its directions, earthquake spectra, wave spectra with the
// parameters they share, and SN curves from their branch parameters.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "display/environment/environment.h"
#include "display/environment/table.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "drawing/graph/graph.h"
#include "numerics/grids/grids.h"
#include "numerics/libframe/libframe.h"
#include "numerics/linalg/linalg.h"
#include "numerics/spectra/spectra.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace display::environment {

namespace {

// Factors to multiply by: stored directions are in radians and the graph is in degrees, so
// 1.5707964 * 57.295776 gives 90.
constexpr float kDegrees = 57.295776f, kRadians = 0.017453292f;
// Graph texts are put 20 characters each, at most 20 of them.
constexpr std::size_t kTextWidth = 20;
constexpr std::size_t kMaxTexts = 20;

// A curve of COUNT points added to the graph as KIND; its number, -1 when
// the store or the curve table is full (the vectors it stored are removed).
int32_t addCurve(std::span<const float> x, std::span<const float> y, std::string_view legend,
                 std::string_view kind = "Points") {
  // The ids start at -1, so after a failure only a vector that was really stored, with an id above
  // 0, is deleted.
  int32_t xid = -1, yid = -1, number = -1, st = 0;
  gdrawing::DWVXYC(static_cast<int32_t>(x.size()), x, y, legend, kind, xid, yid, number, st);
  if (st == 0 && number > 0) return number;
  if (xid > 0) gdrawing::DWVDEL(xid);
  if (yid > 0) gdrawing::DWVDEL(yid);
  return -1;
}

// The graph calls serve GET as well as PUT and take a string they may write to, so each text is
// copied into T first.
void putTitles(std::string_view x, std::string_view y, std::string_view line5) {
  std::string t(x);
  gdrawing::DWOATI("PUT", "X", t);
  t = y;
  gdrawing::DWOATI("PUT", "Y", t);
  t = line5;
  gdrawing::DWOTIT("PUT", 5, t);
}

// The string is set again before the second call, so that Y gets LOG whatever the first call left
// in it.
void logAxes() {
  std::string log = "LOG";
  gdrawing::DWOASP("PUT", "X", log);
  log = "LOG";
  gdrawing::DWOASP("PUT", "Y", log);
}

// Draws the graph; false when the drawing failed.
bool draw() {
  int32_t st = 0;
  gdrawing::DWDGRA(st);
  return st == 0;
}

// VALUE right-adjusted in WIDTH columns in "Pretty" form, 5 significant digits.
std::string prettyRight(float value, int32_t width) {
  std::string text(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  base::TXREAL(value, "Right", "Pretty", 5, text, width, n);
  return text;
}

// A graph text: LABEL from column 1, VALUE right-adjusted from column FROM
// (1-based) to 20.
std::string labelled(std::string_view label, float value, int32_t from) {
  // FROM splits the 20 columns: 9 leaves 8 for the label and 12 for the value, 8 leaves 7 and 13.
  // A longer label is cut, and a shorter one overwrites just as many blanks as it has letters, so
  // the length stays 20.
  std::string t(kTextWidth, ' ');
  t.replace(0, std::min(label.size(), static_cast<std::size_t>(from - 1)), label.substr(0, static_cast<std::size_t>(from - 1)));
  const int32_t width = static_cast<int32_t>(kTextWidth) - from + 1;
  t.replace(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(width), prettyRight(value, width));
  return t;
}

// Shortens the caller's own vector when it is too long; the texts at the end are the ones lost.
void putTexts(std::vector<std::string>& texts) {
  if (texts.size() > kMaxTexts) texts.resize(kMaxTexts);
  int32_t n = static_cast<int32_t>(texts.size());
  gdrawing::DWOPTX("PUT", n, texts);
}

// A warning about one name: TEXT with the name in its "$" field, severity 1.
void nameWarning(std::string_view text, std::string_view name) {
  base::MSGPUT(text);
  base::MSGFTX(trimmed(name));
  base::MSGUSE(1);
}

// The points of a function; false when it is absent (COUNT 0 when it has no values).
bool functionPoints(std::string_view name, std::vector<float>& x, std::vector<float>& y) {
  // Both vectors get their full room before the call, which is told no size. The count is clamped
  // before it is used to shrink them, so a negative or too large one cannot reach resize.
  x.assign(kMaxOrdinates, 0.0f);
  y.assign(kMaxOrdinates, 0.0f);
  int32_t n = 0, st = 0;
  envfat::EFGFUV(name, n, x, y, st);
  n = std::clamp(n, 0, kMaxOrdinates);
  x.resize(static_cast<std::size_t>(n));
  y.resize(static_cast<std::size_t>(n));
  return st == 0;
}

// The cos spreading function's directions (degrees): -90, then SPACING apart
// while below 90, and 90.
std::vector<float> graphDirections(float spacing) {
  // SPACING must be above zero: with 0 THETA would stay at -90 and the loop would never end, which
  // is why EFGRSF checks it first. Each direction is computed from K, not from the one before, so
  // rounding does not build up. Spacing 40 gives -90, -50, -10, 30, 70 and 90, the last step being
  // only 20.
  std::vector<float> d = {-90.0f};
  for (int32_t k = 1;; ++k) {
    const double theta = -90.0 + static_cast<double>(k) * spacing;
    // The margin keeps a direction that falls on 90, or a rounding error below it, from being
    // stored beside the 90 added last. Spacing 30 reaches 90 at K = 6 and stops there.
    if (theta >= 90.0 - 1.0e-4 * spacing) break;
    d.push_back(static_cast<float>(theta));
  }
  d.push_back(90.0f);
  return d;
}

}  // namespace

// Draws a user function from its own points, or a cosine power computed at SPACING together with a
// histogram of its weights. STATUS is -1 from the start and becomes 0 only once draw() has
// succeeded, so every early return reports a failure.
void EFGRSF(std::string_view name, float spacing, int32_t& status) {
  status = -1;
  FunctionRow f;
  // Messages are turned off at level 2 for the read alone, so that a missing row is reported by
  // the text below; they have to be on again before that text is sent.
  base::MSGLVL("OFF", 2);
  const bool found = f.read(name, 1);
  base::MSGLVL("ON", 2);
  if (!found) {
    base::MSGPUT("Wave spreading function");
    base::MSGATX(1, trimmed(name));
    base::MSGATX(1, "does not exist.");
    base::MSGUSE(2);
    return;
  }
  // Any other type is treated as a cosine power with its exponent in the first parameter.
  const bool user = f.type == "WAV-SPR-USER";
  std::vector<float> x, y;
  int32_t power = 0;
  if (user) {
    // The row is known to exist here, so the result is not tested; what matters is whether there
    // are points.
    functionPoints(name, x, y);
    if (x.empty()) {
      base::MSGPUT("No points specified for wave spreading function");
      base::MSGATX(1, trimmed(name));
      base::MSGUSE(2);
      return;
    }
    numerics::SVSCAL(static_cast<int32_t>(x.size()), kDegrees, x.data(), 1);
  } else {
    // Written as a negated condition so that a NaN is refused along with infinity and with values
    // at or below the limit. The limit also bounds the number of directions.
    if (!(std::isfinite(spacing) && spacing > kMinSpacing)) {
      base::MSGPUT("Spacing too small. Max value is:");
      base::MSGARE(1, kMinSpacing, "Pretty", 7);
      base::MSGPUT("Cannot display wave spreading function:");
      base::MSGATX(1, trimmed(name));
      base::MSGUSE(2);
      return;
    }
    power = nearest(f.p(1));
    x = graphDirections(spacing);
    y.assign(x.size(), 0.0f);
    // The loops leave out the first and last directions, whose weights stay 0 even for power 0.
    // With spacing 30 and power 2 the sum is 0.25 + 0.75 + 1 + 0.75 + 0.25 = 3, so the weight at 0
    // degrees becomes 1/3.
    double sum = 0.0;
    for (std::size_t i = 1; i + 1 < x.size(); ++i) {
      y[i] = std::fabs(static_cast<float>(std::pow(std::cos(x[i] * kRadians), power)));
      sum += y[i];
    }
    // With a spacing of 180 or more there is no direction between the ends; the sum is then 0 and
    // must not be divided by.
    if (sum > 0.0)
      for (std::size_t i = 1; i + 1 < x.size(); ++i) y[i] = static_cast<float>(y[i] / sum);
  }
  // DWVXYC is called directly, not through addCurve, because the id of the stored abscissas is
  // needed again for the histogram.
  int32_t xid = -1, yid = -1, number = -1, st = 0;
  gdrawing::DWVXYC(static_cast<int32_t>(x.size()), x, y, "", "Points", xid, yid, number, st);
  if (st != 0 || number < 1) return;
  std::string line = "SOLID", marker = "NONE";
  gdrawing::DWOTYP("PUT", "CURVE-LINE", number, line);
  gdrawing::DWOTYP("PUT", "CURVE-MARKER", number, marker);
  if (!user) {
    // The weights of the directions as the run uses them, as a histogram
    // on the same directions.
    std::vector<float> r = x, w(x.size(), 0.0f);
    // EFSPRW gets the directions in radians, so a copy is converted and X stays in degrees.
    numerics::SVSCAL(static_cast<int32_t>(r.size()), kRadians, r.data(), 1);
    float total = 0.0f;
    numerics::EFSPRW(power, r.data(), static_cast<int32_t>(r.size()), w.data(), total);
    int32_t wid = -1, histogram = -1;
    gdrawing::DWVPUT(wid, static_cast<int32_t>(w.size()), w, st);
    if (st != 0) return;
    gdrawing::DWVCRV(xid, wid, -1, -1, "", histogram, st);
    if (st != 0 || histogram < 1) return;
    gdrawing::DWOCUR("ADD", histogram, "Histogram", st);
    if (st != 0) return;
    std::string fill = "HATCHED";
    gdrawing::DWOTYP("PUT", "CURVE-FILL", histogram, fill);
  }
  std::string title = "Wave Spreading function: " + trimmed(name);
  if (!user) title += ", Cos**" + std::to_string(power);
  putTitles("Relative wave direction (Deg)", "Weight", title.substr(0, std::min<std::size_t>(title.size(), 120)));
  std::string description = f.description();
  gdrawing::DWOTIT("PUT", 6, description);
  if (draw()) status = 0;
}

// STATUS counts the spectra that were left out and is -1 when none could be added or the drawing
// failed. A name that fails does not stop the others: one good and one absent name give 1. EFGRWS
// and EFGRSN report in the same way.
void EFGREQ(std::span<const std::string> names, int32_t& status) {
  status = 0;
  logAxes();
  int32_t added = 0;
  FunctionRow last;
  for (const std::string& name : names) {
    std::vector<float> x, y;
    // The order matters: addCurve is itself the third condition, so a curve is stored only for a
    // spectrum that exists and has points.
    if (!functionPoints(name, x, y)) {
      nameWarning("Earthquake spectrum $$$$$$$$ does not exist.", name);
      ++status;
    } else if (x.empty()) {
      nameWarning("Earthquake spectrum $$$$$$$$ has not been calculated.", name);
      ++status;
    } else if (addCurve(x, y, trimmed(name)) < 0) {
      nameWarning("Too many curves. Display of $$$$$$$$ ignored.", name);
      ++status;
    } else {
      ++added;
      // Each added spectrum overwrites this row, so the axis titles come from the last one drawn,
      // not from the last one named.
      last.read(name, 8);
    }
  }
  if (added == 0) {
    base::MSGPUT("No Earthquake spectrum is displayed");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  putTitles(trimmed(last.text[1]), trimmed(last.text[2]), "Earthquake Spectrum");
  if (!draw()) status = -1;
}

namespace {

// The labels of the wave-spectrum parameters 2, 3, ... by spectrum type.
std::vector<std::string_view> spectrumLabels(std::string_view type) {
  // Entry 0 names parameter 2. For the TH and OCHIHUBB types the lists fit the order that EFGRWS
  // has made by moving the parameters, not the stored order.
  if (type == "WAV-SPC-GAMMA") return {"Hs", "Tz", "Omega-P", "l", "n"};
  if (type == "WAV-SPC-TH") return {"Hs", "Omega-P"};
  if (type == "WAV-SPC-OCHIHUBB") return {"Hs swell", "Tp swell", "Sh swell", "Hs wind", "Tp wind", "Sh wind"};
  if (type == "WAV-SPC-ISSC") return {"Hs", "T1", "Omega-P"};
  return {"Hs", "Tz", "Omega-P", "Alpha", "Gamma", "Sigma-A", "Sigma-B"};
}

// A relative comparison, except when either value is almost 0, where the quotient would be useless
// or a division by zero. 6 and 7 differ by 0.14 of their quotient; 0 and 0.5 are compared by their
// difference.
bool differ(float a, float b) {
  if (std::fabs(a) <= 1.0e-9f || std::fabs(b) <= 1.0e-9f) return std::fabs(a - b) > 1.0e-6f;
  return std::fabs(a / b - 1.0f) > 1.0e-6f;
}

}  // namespace

void EFGRWS(std::span<const std::string> names, int32_t& status) {
  status = 0;
  int32_t code = 1;
  float g = 9.81f;
  tabledb::DAGEIC("ABSCISSA AXIS", code);
  tabledb::DAGERC("GRAVITY", g);
  int32_t added = 0, count = 0;
  // REFERENCE holds the parameters of the first spectrum drawn. A flag in COMMON is cleared at the
  // first later spectrum that differs and is never set again.
  std::vector<float> reference;
  std::vector<bool> common;
  bool first_gamma = false;
  // TYPE and TEXT are read only for spectra that were added, and after the loop they still hold
  // the last one's values, which choose the labels and axis titles.
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  for (const std::string& name : names) {
    std::vector<float> x, y;
    if (!functionPoints(name, x, y)) {
      nameWarning("Wave spectrum $$$$$$$$ does not exist.", name);
      ++status;
      continue;
    }
    if (x.empty()) {
      nameWarning("Wave spectrum $$$$$$$$ has not been calculated.", name);
      ++status;
      continue;
    }
    // Points at zero frequency have no finite period or wave length.
    if (const std::size_t removed = numerics::drop_infinite_abscissas(code, x, {&y}); removed > 0) {
      base::MSGPUT(std::to_string(removed) + " points of " + std::string(trimmed(name)) + " at zero frequency");
      base::MSGPUT("have no finite period or wave length and are not drawn");
      base::MSGUSE(0);
      if (x.empty()) {
        ++status;
        continue;
      }
    }
    // Converts the abscissas in place to the chosen axis. This has to follow the removal above,
    // since a zero frequency would divide by zero.
    numerics::EFAXRV(code, 0.0f, static_cast<int32_t>(x.size()), x.data(), y.data(), g);
    if (addCurve(x, y, trimmed(name)) < 0) {
      nameWarning("Too many curves. Display of $$$$$$$$ ignored.", name);
      ++status;
      continue;
    }
    ++added;
    std::vector<float> par(9, 0.0f);
    int32_t scale[2] = {}, n = 9, st = 0;
    type.assign(16, ' ');
    envfat::EFFUNC("GET", name, type, text, scale, n, par, st);
    type = trimmed(type);
    n = std::clamp(n, 0, 9);
    // The parameters in one numbering for all kinds.
    if (type == "WAV-SPC-TH") {
      // The fourth parameter takes the place of the third, leaving Hs and Omega-P as parameters 2
      // and 3.
      par[2] = par[3];
      n = 3;
    } else if (type == "WAV-SPC-OCHIHUBB") {
      // Moves six values down by two places. Going upwards is essential: each source is read
      // before it is overwritten, and the last one read is par[8], the end of the nine.
      for (int32_t k = 1; k <= 6; ++k) par[static_cast<std::size_t>(k)] = par[static_cast<std::size_t>(k + 2)];
      n = 7;
    }
    par.resize(static_cast<std::size_t>(n));
    const bool gamma = type == "WAV-SPC-GAMMA";
    if (added == 1) {
      reference = par;
      common.assign(par.size(), true);
      count = n;
      first_gamma = gamma;
      continue;
    }
    // COUNT can only shrink, so it stays within the sizes of REFERENCE, COMMON and PAR alike.
    count = std::min(count, n);
    for (int32_t k = 1; k <= count; ++k) {
      const std::size_t i = static_cast<std::size_t>(k - 1);
      // Parameters 5 and 6 of the gamma type are l and n, but Alpha and Gamma in the general list,
      // so equal numbers there would not mean a shared parameter.
      if (first_gamma && !gamma && (k == 5 || k == 6)) common[i] = false;
      else if (differ(reference[i], par[i])) common[i] = false;
    }
  }
  if (added == 0) {
    base::MSGPUT("No wave spectrum is displayed");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  std::vector<std::string> texts = {added == 1 ? "Parameter values" : "Identical parameters"};
  const std::vector<std::string_view> labels = spectrumLabels(type);
  for (int32_t k = 2; k <= count; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    if (!common[i] || static_cast<std::size_t>(k - 2) >= labels.size()) continue;
    // Starting the value at column 9 leaves exactly the 8 columns that "Hs swell" needs.
    texts.push_back(labelled(labels[static_cast<std::size_t>(k - 2)], reference[i], 9));
  }
  if (texts.size() > 1) putTexts(texts);
  const std::string abscissa = code == numerics::kAxisPeriod       ? "Wave period (seconds)"
                               : code == numerics::kAxisWaveLength ? "Wave length (m)"
                                                                   : trimmed(text[1]);
  putTitles(abscissa, trimmed(text[2]), "Wave Spectrum");
  if (!draw()) status = -1;
}

namespace {

// The SNC fields the SN-curve graph reads, resolved once per database.
struct CurveFields {
  envfat::FieldIdCache cache;
};
const std::vector<int32_t>& curveFields() {
  static CurveFields f;
  return envfat::resolve_ids(f.cache, "SNC",
                             {"SNC.NAM", "SNC.TXT", "SNC.TYP", "SNC.PAR", "SNC.OPT", "SNC.THI", "SNC.UTS", "SNC.SLK"});
}

// The points (cycles, stress) of a curve from its ten branch parameters.
void curvePoints(const std::vector<float>& p, std::vector<float>& x, std::vector<float>& y) {
  const float tiny = numerics::SMCONS(1);
  const float m0 = p[0], s0 = p[1], logn0 = p[2], loga0 = p[3], m1 = p[4], s1 = p[5], logn1 = p[6], loga1 = p[7],
              m2 = p[8], loga2 = p[9];
  // Cycles on a branch: log10 N = logA - m log10 S. With logA 12, m 3 and S 1000 this is 12 - 9 =
  // 3, so 1000 cycles.
  auto at = [](float loga, float m, float s) { return std::pow(10.0f, loga - m * std::log10(s)); };
  // Starts at ten times S0 on the first branch and goes on to the knee at S0. Y is filled first
  // because X is computed from it.
  y = {10.0f * s0, s0};
  x = {at(loga0, m0, y[0]), std::pow(10.0f, logn0)};
  // No second knee: the second branch is the last. It runs down to a tenth of S0 when it has a
  // slope, or else stays at S0 to a whole decade: logN0 7.6 gives trunc(9.6) = 9, so 1e9 cycles.
  if (s1 < tiny) {
    if (m1 >= tiny) {
      y.push_back(0.1f * s0);
      x.push_back(at(loga1, m1, y.back()));
    } else {
      y.push_back(s0);
      x.push_back(std::pow(10.0f, std::trunc(logn0 + 2.0f)));
    }
    return;
  }
  y.push_back(s1);
  x.push_back(std::pow(10.0f, logn1));
  if (m2 >= tiny) {
    y.push_back(0.1f * s1);
    x.push_back(at(loga2, m2, y.back()));
  } else {
    y.push_back(s1);
    x.push_back(std::pow(10.0f, std::trunc(logn1 + 2.0f)));
  }
}

}  // namespace

void EFGRSN(std::span<const std::string> names, int32_t& status) {
  status = 0;
  const std::vector<int32_t>& id = curveFields();
  const int32_t tab = id[0], nam = id[1], prm = id[4], slk_field = id[8];
  int32_t stochastic = 1;
  envfat::EFSNST("GET", stochastic);
  // Besides the second curve, this switch decides whether the two stochastic texts are put.
  const bool on = stochastic != 0;
  logAxes();
  int32_t drawn = 0;
  std::vector<float> shown;
  float shown_slk = 0.0f;
  for (const std::string& name : names) {
    const int32_t rec = tab > 0 && nam > 0 ? envfat::find_row(tab, nam, name) : 0;
    if (rec == 0) {
      nameWarning("SN curve $$$$$$$$ does not exist.", name);
      ++status;
      continue;
    }
    std::vector<float> par(10, 0.0f);
    int32_t n = 10;
    if (prm > 0) tabledb::DSXS(tabledb::JGET, tab, rec, prm, par, n, n);
    float slk = 0.0f;
    // Read only when a single name was asked for, counting absent names too; otherwise SLK stays 0
    // and no second curve follows.
    if (on && names.size() == 1 && slk_field > 0) tabledb::DSXR(tabledb::JGET, tab, rec, slk_field, slk);
    std::vector<float> x, y;
    curvePoints(par, x, y);
    // The stochastic mean lies 2 SLK / M0 decades above: a curve without a
    // first slope has none.
    const bool two = on && slk > 0.0f && par[0] > 0.0f;
    // Cut to 40 characters, so that with ", Stochastic mean" the legend has at most 57.
    const std::string legend = trimmed(trimmed(name).substr(0, 40));
    // A curve that does not fit is warned about and counted.
    auto add = [&](std::string_view text) {
      if (addCurve(x, y, text) >= 0) {
        ++drawn;
        return true;
      }
      base::MSGPUT("Too many curves. Display of");
      base::MSGATX(1, text);
      base::MSGATX(1, "ignored.");
      base::MSGUSE(1);
      ++status;
      return false;
    };
    if (!add(two ? legend + ", Deterministic" : legend)) continue;
    shown = par;
    shown_slk = slk;
    if (!two) continue;
    // With SLK 0.2 and M0 3 the factor is 10^(0.4 / 3), about 1.36. Raising the stresses by it at
    // unchanged cycles equals adding 2 SLK to logA0 on the first branch. ADD refers to Y, so its
    // second call stores the raised values.
    const float factor = std::pow(10.0f, 2.0f * slk / par[0]);
    for (float& v : y) v *= factor;
    add(legend + ", Stochastic mean");
  }
  if (drawn == 0) {
    base::MSGPUT("No SN curve is displayed");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  // The texts describe one set of parameters, so they are put only for a single curve or for the
  // pair drawn from one name.
  if (drawn == 1 || (drawn == 2 && names.size() == 1)) {
    static constexpr std::string_view kLabels = "M0   S0   logN0logA0M1   S1   logN1logA1M2   logA2";
    std::vector<std::string> texts = {"Parameter values"};
    // Each label takes five characters of the string, so K = 3 picks "logA0". Parameters that are
    // 0 get no text.
    for (std::size_t k = 0; k < 10; ++k)
      if (shown[k] > 0.0f) texts.push_back(labelled(kLabels.substr(5 * k, 5), shown[k], 8));
    if (on && texts.size() < kMaxTexts) texts.push_back(labelled("logK0", shown[3] + 2.0f * shown_slk, 8));
    if (on && texts.size() < kMaxTexts) texts.push_back(labelled("S(lK0)", shown_slk, 8));
    putTexts(texts);
  }
  putTitles("Number of cycles", "Stress", "SN curve");
  if (!draw()) status = -1;
}

}  // namespace display::environment
