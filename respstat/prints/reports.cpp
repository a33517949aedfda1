// Prints of computed results: response spectra and cross spectra,
// second-order transfer functions and workability analyses.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "numerics/grids/grids.h"
#include "respdata/access/access.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/prints/prints.h"
#include "respstat/prints/protocol.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace {

using printing::Column;

// The tables opened by phase 1 of the three-phase prints, used by their
// phase 2 without activating them again (an activation starts a page).
struct OpenTables {
  // 0 means that no table is open, and phase 2 then returns without printing and without touching
  // the status.
  int32_t spectra = 0, secondOrder = 0;
};
// One static object lasts from call to call, so only one spectra print and one second-order print
// can be open at a time.
OpenTables& openTables() {
  static OpenTables t;
  return t;
}

std::string trimmedText(std::string s) {
  // Zero bytes become blanks before the length is taken, so padding of either sort is cut from the
  // end.
  for (char& c : s)
    if (c == '\0') c = ' ';
  return s.substr(0, static_cast<std::size_t>(base::TXLEN(s)));
}

// The three abscissa kinds of the second-order print.
struct Abscissa {
  const char* h1;
  const char* h2;
  const char* t1;
  const char* t2;
};
// The order is fixed: the index is the abscissa kind, and RSWRVA fills its value arrays in the
// same order of frequency, period and wave length.
constexpr Abscissa kAbscissas[3] = {
    {"Freq 1", "Freq 2", "Angular frequency along first direction, in radians",
     "Angular frequency along second direction, in radians"},
    {"Period 1", "Period 2", "Wave period along first direction, in seconds",
     "Wave period along second direction, in seconds"},
    {"WavLen 1", "WavLen 2", "Wave length along first direction", "Wave length along second direction"},
};

int32_t abscissaKind() {
  const int32_t a = printing::intSetting("ABSCISSA AXIS", 1);
  // Setting 1 gives index 0, setting 2 gives index 1 and every other value index 2. An absent
  // setting counts as 1.
  return a == 1 ? 0 : a == 2 ? 1 : 2;
}

// Directions as 2F6.1.
std::string twoDirections(float a, float b) {
  char buf[32];
  // 0 and 30 give "   0.0  30.0".
  std::snprintf(buf, sizeof buf, "%6.1f%6.1f", static_cast<double>(a), static_cast<double>(b));
  return buf;
}

}  // namespace

// Phase 1 defines and heads the table, phase 2 adds the row of spectrum NUMBER and phase 3
// releases it. KIND and the orientation must be the same in phases 1 and 2, because each works out
// the columns for itself. The status is written only as -1, on a stop request or an unknown phase,
// so the caller has to set it to 0 beforehand; a spectrum that cannot be read adds no row and
// leaves it alone.
void RSWRCS(int32_t phase, int32_t kind, int32_t number, int32_t& status) {
  const bool auto_spectra = kind == 1;
  const bool wide = printing::intSetting("PRINT ORIENT", 2) == 1;
  if (phase == 1) {
    std::vector<Column> c;
    if (auto_spectra) {
      c = {{"Number", "Response spectrum number", "I", 6, 0},
           {"Response", "Significant response", "E", 10, 3},
           {"RespTz", "Zero upcrossing period for the response spectrum", "F", 7, 3},
           {"Moment0", "Zero spectrum moment", "E", 10, 3},
           {"Moment1", "First spectrum moment", "E", 10, 3},
           {"Moment2", "Second spectrum moment", "E", 10, 3},
           {"Moment4", "Fourth spectrum moment", "E", 10, 3}};
      if (wide) c.push_back({"Description", "Description of the response spectrum", "A", 50, 0});
    } else {
      c = {{"Number", "Response Cross spectrum number", "I", 6, 0},
           {"CoVariance", "Covariance of the response variables", "E", 10, 3},
           {"CorCoeff", "Correlation coeffient", "E", 10, 3},
           {"Moment01", "Zero spectrum moment for the first variable", "E", 10, 3},
           {"Moment02", "Zero spectrum moment for the second variable", "E", 10, 3}};
      if (wide) c.push_back({"Description", "Description of the cross spectrum", "A", 50, 0});
    }
    const int32_t t =
        printing::defineTable("RSPFUN", {auto_spectra ? "Response Spectra" : "Response Cross Spectra"}, c);
    // The number is kept even when it is 0, so a failed definition also turns the following phase
    // 2 calls into no-ops.
    openTables().spectra = t;
    if (t == 0) return;
    int32_t st = 0;
    base::PTNOMN(t, st);
    if (!printing::blanks(t, 2) || !printing::currentBody(t)) {
      status = -1;
      return;
    }
    printing::page(t);
    // The headings are cleared once for all rows: clearing them again before
    // each row would start a page per row.
    printing::clearHeadings();
  } else if (phase == 2) {
    const int32_t t = openTables().spectra;
    if (t == 0) return;
    std::string name(8, ' ');
    int32_t st = 0;
    // The first argument is 5 for kind 1 and 4 for a cross spectrum. Together with the number it
    // gives the record name, as number 2 of kind 1 gives "INRS   2".
    envfat::RGENAM(6 - (auto_spectra ? 1 : 2), number, name, st);
    if (st != 0) return;
    std::string type(16, ' ');
    std::vector<std::string> text(3, std::string(72, ' '));
    // The count goes in as the room in the array below, so the two tens belong together.
    int32_t scale[2] = {1, 1}, npar = 10;
    float par[10] = {};
    envfat::EFFUNC("GET", name, type, text, scale, npar, par, st);
    if (st != 0) return;
    int32_t pst = 0;
    base::PTPIVA(t, 1, 1, number, pst);
    if (auto_spectra) {
      const float m0 = par[1];
      // A moment of zero, or a tiny or negative one, gives 0 and never reaches the square root.
      // For a moment of 0.25 the response is 4 * 0.5 = 2.
      base::PTPRVA(t, 1, 2, m0 <= 1.0e-30f ? 0.0f : 4.0f * std::sqrt(m0), pst);
      base::PTPRVA(t, 1, 3, par[6], pst);
      base::PTPRVA(t, 1, 4, par[1], pst);
      base::PTPRVA(t, 1, 5, par[2], pst);
      // There is no column for a third moment: position 3 holds the second and position 4 the
      // fourth.
      base::PTPRVA(t, 1, 6, par[3], pst);
      base::PTPRVA(t, 1, 7, par[4], pst);
      // Column 8 exists only in the wide table, and 50 is its width.
      if (wide) base::PTPCVA(t, 1, 8, trimmedText(text[0]).substr(0, 50), pst);
    } else {
      // Covariance, correlation and the two zero moments stand at positions 1 to 4 and go to
      // columns 2 to 5.
      for (int i = 0; i < 4; ++i) base::PTPRVA(t, 1, 2 + i, par[1 + i], pst);
      if (wide) base::PTPCVA(t, 1, 6, trimmedText(text[0]).substr(0, 50), pst);
    }
    if (!printing::endRow(t)) status = -1;
  } else if (phase == 3) {
    printing::release("RSPFUN");
    openTables().spectra = 0;
  } else {
    status = -1;
  }
}

// Works in the same three phases, but each phase 2 call prints heading lines, a new table page and
// all points of one variable at one direction pair and Froude number. The orientation and the
// abscissa setting must not change between phases 1 and 2, since both derive the column order from
// them. As with the spectra, a variable that cannot be read leaves the status unchanged.
void RSWRVA(int32_t phase, std::string_view name, float dir1, float dir2, float froude, int32_t& status) {
  const bool wide = printing::intSetting("PRINT ORIENT", 2) == 1;
  const int32_t used = abscissaKind();
  if (phase == 1) {
    const Abscissa& a = kAbscissas[used];
    std::vector<Column> c = {{a.h1, a.t1, "F", 8, 3},
                             {a.h2, a.t2, "F", 8, 3},
                             {"Sum/Diff", "Sum or Difference frequency, in radians", "F", 8, 3},
                             {"RealVal", "Real value of the response variable", "E", 10, 3},
                             {"ImagVal", "Imaginary value of the response variable", "E", 10, 3},
                             {"Amplitude", "Absolute amplitude of the response variable", "E", 10, 3},
                             {"Phase", "Phase angle in degrees", "F", 8, 3}};
    // The wide table repeats each point under the two abscissa kinds not in use, which adds
    // columns 8 to 11. With periods in front these are the frequencies, then the wave lengths.
    if (wide)
      for (int32_t k = 0; k < 3; ++k) {
        if (k == used) continue;
        c.push_back({kAbscissas[k].h1, kAbscissas[k].t1, "F", 8, 3});
        c.push_back({kAbscissas[k].h2, kAbscissas[k].t2, "F", 8, 3});
      }
    const int32_t t = printing::defineTable("RESVAR", {"Response Variable"}, c);
    openTables().secondOrder = t;
    if (t == 0) return;
    int32_t st = 0;
    base::PTNOMN(t, st);
  } else if (phase == 2) {
    const int32_t t = openTables().secondOrder;
    if (t == 0) return;
    std::string type(16, ' ');
    std::vector<std::string> text(3, std::string(72, ' '));
    int32_t cpx = 0, st = 0;
    float depth = 0;
    // Besides the text this fetches the water depth, which the conversion to period and wave
    // length needs further down.
    respdata::RSG2TC(respdata::Access::kGet, name, type, text, cpx, depth, st);
    if (st != 0) return;
    if (!printing::blanks(t, 2)) {
      status = -1;
      return;
    }
    int32_t ast = 0;
    base::PTATXT(t, 9, 1, ast);
    const std::string label = "Response variable: ";
    const std::string shown = trimmedText(std::string(name));
    if (!printing::line(t, label + shown)) {
      status = -1;
      return;
    }
    const std::string t0 = trimmedText(text[0]);
    // The description is indented by the 19 characters of the label, so it starts right under the
    // name; an empty one gets no line.
    if (!t0.empty() && !printing::line(t, std::string(label.size(), ' ') + t0)) {
      status = -1;
      return;
    }
    if (!printing::line(t, "Directions       : " + twoDirections(dir1, dir2))) {
      status = -1;
      return;
    }
    int32_t dir = 1, n = 0, fst = 0;
    respdata::RSGDIR(dir);
    std::vector<int32_t> speed(10, 0);
    tabledb::DAGEIA("FORWARD SPEED", 10, 1, n, speed, fst);
    // The directory number counts from 1, so directory 3 looks at speed[2]. The Froude line
    // appears only where that entry is above 0; a failed read or a number outside the list leaves
    // it out.
    if (fst == 0 && dir >= 1 && dir <= n && speed[static_cast<std::size_t>(dir - 1)] > 0) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%16.4f", static_cast<double>(froude));
      if (!printing::line(t, std::string("Froude number  : ") + buf)) {
        status = -1;
        return;
      }
    }
    if (!printing::line(t, " ")) {
      status = -1;
      return;
    }
    printing::page(t);
    const std::size_t cap = respdata::kMaxSecondOrder;
    std::vector<float> f1(cap), f2(cap), re(cap), im(cap);
    int32_t np = 0;
    respdata::RSG2TD(name, dir1, dir2, froude, np, f1, f2, re, im, st);
    if (st != 0) return;
    // The count is held to the size of the four vectors, so the loop below cannot run past their
    // end.
    np = std::clamp<int32_t>(np, 0, static_cast<int32_t>(cap));
    float g = 9.81f;
    tabledb::DAGERC("GRAVITY", g);
    // The name alone decides: with 0.5 and 0.4, QSUM prints 0.9 and QDIF prints 0.1. The search is
    // for capital letters.
    const bool sum = std::string(name).find("SUM") != std::string::npos;
    bool blanked = false;
    for (int32_t i = 0; i < np; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      const float r = re[k], m = im[k];
      const float a2 = r * r + m * m;
      // The limit applies to the square, so an amplitude below about 3.2e-8 counts as zero and its
      // phase is set to 0 too. For 3 + 4i the square is 25, the amplitude 5 and the phase 53.130
      // degrees.
      const float amplitude = a2 < 1.0e-15f ? 0.0f : std::sqrt(a2);
      const float phaseAngle = a2 < 1.0e-15f ? 0.0f : std::atan2(m, r) * 180.0f / 3.1415927f;
      // Zero frequency is a value of the data, but its period and wave
      // length are infinite: those fields stay blank.
      const bool finite1 = f1[k] > 0.0f, finite2 = f2[k] > 0.0f;
      // The flag limits the message to one for each call, however many points lie at zero
      // frequency.
      if ((!finite1 || !finite2) && !blanked) {
        blanked = true;
        base::MSGPUT("Response variable $$$$$$$$ at zero frequency has no finite period");
        base::MSGFTX(name);
        base::MSGPUT("or wave length; those fields are left blank");
        base::MSGUSE(0);
      }
      const auto abscissas = [&](float f, bool finite, std::array<float, 3>& x, std::array<bool, 3>& shown) {
        // The conversion is called only for a frequency above 0, so it never has to divide by
        // zero; the 0.0 in its place is not printed, because the matching flag is false.
        x = {f, finite ? numerics::EFFCNV(2, f, depth, g) : 0.0f, finite ? numerics::EFFCNV(3, f, depth, g) : 0.0f};
        shown = {true, finite, finite};
      };
      std::array<float, 3> x1{}, x2{};
      std::array<bool, 3> shown1{}, shown2{};
      abscissas(f1[k], finite1, x1, shown1);
      abscissas(f2[k], finite2, x2, shown2);
      const auto put = [&](int32_t seq, int32_t kk, const std::array<float, 3>& x, const std::array<bool, 3>& shown) {
        int32_t pst = 0;
        // Leaving out the call is what keeps the field blank; writing 0 would show a false period.
        if (shown[static_cast<std::size_t>(kk)]) base::PTPRVA(t, 1, seq, x[static_cast<std::size_t>(kk)], pst);
      };
      int32_t pst = 0;
      put(1, used, x1, shown1);
      put(2, used, x2, shown2);
      // This column is always a frequency, whichever abscissa leads the row, and it prints at zero
      // frequency as well.
      base::PTPRVA(t, 1, 3, sum ? f1[k] + f2[k] : f1[k] - f2[k], pst);
      base::PTPRVA(t, 1, 4, r, pst);
      base::PTPRVA(t, 1, 5, m, pst);
      base::PTPRVA(t, 1, 6, amplitude, pst);
      base::PTPRVA(t, 1, 7, phaseAngle, pst);
      if (wide) {
        // The loop skips the kind in use exactly as phase 1 did, and the column number advances
        // even when a value stays blank, so later values keep their columns.
        int32_t seq = 8;
        for (int32_t kk = 0; kk < 3; ++kk) {
          if (kk == used) continue;
          put(seq++, kk, x1, shown1);
          put(seq++, kk, x2, shown2);
        }
      }
      // On a stop request the table stays defined; phase 3 has to release it.
      if (!printing::endRow(t)) {
        status = -1;
        return;
      }
    }
    if (!printing::line(t, " ")) status = -1;
  } else if (phase == 3) {
    printing::release("RESVAR");
    openTables().secondOrder = 0;
  } else {
    status = -1;
  }
}

// Prints a whole analysis in one call: first the table of directions with their scatter diagrams,
// then one table for each page of directions with a row per variable. The status becomes -1 only
// on a stop request. An analysis that cannot be read, or a table that cannot be made, ends the
// print with the status as it was.
void RSWWOR(std::string_view name, int32_t& status) {
  const int32_t cap = respdata::kMaxDirections;
  std::string text(72, ' ');
  std::vector<float> dirs(static_cast<std::size_t>(cap)), occ(static_cast<std::size_t>(cap));
  std::vector<std::string> scatter(static_cast<std::size_t>(cap), std::string(8, ' '));
  // N goes in as the room in the vectors and comes back as the number of directions.
  int32_t n = cap, st = 0;
  respdata::RSGWAC(respdata::Access::kGet, name, text, n, dirs, scatter, occ, st);
  if (st != 0) return;
  n = std::clamp<int32_t>(n, 0, cap);
  const int32_t orient = printing::intSetting("PRINT ORIENT", 2);
  // Orientation 3 puts all directions on one page, orientation 1 nine and any other six. The
  // minimum of 1 keeps the divisions by this number valid when there are no directions.
  const int32_t per_page = orient == 3 ? std::max<int32_t>(n, 1) : orient == 1 ? 9 : 6;
  const std::string shown = trimmedText(std::string(name));
  int32_t t = printing::defineTable("WAATB1", {"Workability Analysis", trimmedText(text).substr(0, 40)},
                                    {{"WaveDir", "Wave direction in degrees", "F", 8, 3},
                                     {"ScatterDiagram", "Name of scatter diagram assigned to wave direction", "A", 14, 0},
                                     {"Occurence", "Total number of occurencies in scatter diagram", "I", 9, 0},
                                     {"Probability", "Total probability in scatter diagram", "E", 11, 4}});
  if (t == 0) return;
  // Releases the named table before the print is left, as no later phase would do it.
  auto stop = [&](std::string_view table) {
    printing::release(table);
    status = -1;
  };
  base::PTNOMN(t, st);
  if (!printing::blanks(t, 2) || !printing::currentBody(t) || !printing::line(t, "Workability Analysis " + shown) ||
      !printing::line(t, " "))
    return stop("WAATB1");
  printing::page(t);
  printing::clearHeadings();
  for (int32_t i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    int32_t pst = 0;
    base::PTPRVA(t, 1, 1, dirs[k], pst);
    base::PTPCVA(t, 1, 2, scatter[k], pst);
    // A value above 1 is a number of occurrences and is rounded to a whole number; 1 or less is a
    // probability. Each row fills one of the two columns and leaves the other blank.
    if (occ[k] > 1.0f)
      base::PTPIVA(t, 1, 3, static_cast<int32_t>(std::lround(occ[k])), pst);
    else
      base::PTPRVA(t, 1, 4, occ[k], pst);
    if (!printing::endRow(t)) return stop("WAATB1");
  }
  if (!printing::blanks(t, 2)) return stop("WAATB1");
  // Released before the variables are read, so the early return below leaves no table behind.
  printing::release("WAATB1");

  std::vector<std::string> vars(static_cast<std::size_t>(respdata::kMaxEntries), std::string(8, ' '));
  int32_t nv = respdata::kMaxEntries;
  respdata::RSGWRV(name, nv, vars, st);
  if (st != 0) return;
  nv = std::clamp<int32_t>(nv, 0, respdata::kMaxEntries);
  // Rounds up: 13 directions at 9 a page give 12 / 9 + 1 = 2 pages. Zero is handled apart, because
  // (0 - 1) / 9 + 1 would give one page.
  const int32_t pages = n == 0 ? 0 : (n - 1) / per_page + 1;
  for (int32_t p = 0; p < pages; ++p) {
    const int32_t first = p * per_page;
    // The last page takes the rest, 12 % 9 + 1 = 4 for 13 directions. Taking 1 off first makes 18
    // directions end on a full page of 9 and not on 0.
    const int32_t count = p == pages - 1 ? (n - 1) % per_page + 1 : per_page;
    std::vector<Column> c = {{"RespVar", "Name of response variable included", "A", 8, 0},
                             {"RMSallow", "Allowable response level", "E", 10, 3}};
    for (int32_t j = 0; j < count; ++j) {
      char h[16];
      // The direction itself is the column header, which is why the table has to be defined again
      // for each page.
      std::snprintf(h, sizeof h, "%8.3f", static_cast<double>(dirs[static_cast<std::size_t>(first + j)]));
      c.push_back({h, std::string("Wave direction: ") + h, "F", 8, 2});
    }
    int32_t ast = 0;
    t = printing::defineTable("WAATB2", {"Workability Analysis"}, c);
    if (t == 0) return;
    base::PTATXT(t, nv + 7, 1, ast);
    base::PTSLIM(3);
    if (!printing::line(t, "Workability measurement as percentage of occurencies:") ||
        !printing::line(t, std::string(53, '=')) || !printing::line(t, " "))
      return stop("WAATB2");
    printing::page(t);
    printing::clearHeadings();
    for (int32_t v = 0; v < nv; ++v) {
      const std::string& var = vars[static_cast<std::size_t>(v)];
      float level = 0;
      int32_t nw = cap, wst = 0;
      std::vector<float> w(static_cast<std::size_t>(cap));
      respdata::RSGWAD(name, var, level, nw, w, wst);
      // A variable without readable percentages is passed over and the remaining ones still print.
      if (wst != 0) continue;
      // The combination is known by its position at the end, not by its name. A single variable is
      // no combination and keeps its own name.
      const bool last = v == nv - 1 && nv > 1;
      int32_t pst = 0;
      if (last) {
        int32_t mode = 2;
        base::PTPFTX(t, 1, 1, std::string(80, '-'), mode, pst);
        // The dashes form a row of their own, which must be ended before the combined values are
        // placed.
        if (!printing::endRow(t)) return stop("WAATB2");
      }
      base::PTPCVA(t, 1, 1, last ? std::string("Combined") : var, pst);
      base::PTPRVA(t, 1, 2, level, pst);
      // Column 3 holds the first direction of the page, so on page two of 13 directions j = 0
      // takes w[9]. If fewer percentages than directions came back, the remaining fields stay
      // blank.
      for (int32_t j = 0; j < count && first + j < nw; ++j)
        base::PTPRVA(t, 1, 3 + j, w[static_cast<std::size_t>(first + j)], pst);
      if (!printing::endRow(t)) return stop("WAATB2");
    }
    if (!printing::line(t, " ")) return stop("WAATB2");
    // The next page defines a table of the same name, so this one is given up first.
    printing::release("WAATB2");
  }
}

}  // namespace respstat
