// The long-term response file: per run, component and check point the
// heading, the table of the chosen parameters and the top-level table.

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/print/common/common.h"
#include "app/print/longterm/longterm.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/longterm/longterm.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "fatigue/selection/state/state.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/menu/protocol.h"

namespace print {

namespace {

// Directory numbers passed to resultRecord and resultValues: 3 holds the FS1 records, 4 the FS2
// records with the Weibull values, and 5 both moment tables, MM0 and MM2. The RUN, HOT and MEM
// fields are read in directory 2 instead.
constexpr int32_t kFs1Dir = 3, kFs2Dir = 4, kMomentDir = 5;

// With full set, the text is padded to 132 columns, and a longer text is kept whole; otherwise
// trailing blanks are dropped. An empty text therefore gives either 132 blanks or an empty record.
void line(std::string text, bool full = false) {
  if (full) {
    text.resize(std::max<std::size_t>(text.size(), 132), ' ');
  } else {
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  platform::fortio::write_record(kLongTermUnit, text);
}

std::string real(float v, std::string_view format, int32_t width) {
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  base::TXREAL(v, "R", format, 0, t, width, n);
  return t;
}
// 1PE10.4, one column more to the left (1PE11.4) for a negative value:
// eleven columns either way.
std::string cell(float v) { return v < 0 ? real(v, "(1PE11.4)", 11) : " " + real(v, "(1PE10.4)", 10); }
// Left-adjusted short form without surrounding blanks, used for the direction angles that become
// row headings; tables later cuts these to seven characters.
std::string pretty(float v) {
  std::string t(8, ' ');
  int32_t n = 0;
  base::TXREAL(v, "L", "P", 0, t, 8, n);
  return trimmed(t);
}
// Overlays text from column col, which must be at least 1 because col - 1 is unsigned. A short s
// is first filled with blanks: "====" with "AB" at column 6 becomes "==== AB". Text that reaches
// past the end makes the string longer.
std::string at(std::string s, std::size_t col, std::string_view text) {  // col 1-based
  if (s.size() < col - 1) s.resize(col - 1, ' ');
  s.replace(col - 1, std::min(text.size(), s.size() - (col - 1)), text);
  if (s.size() < col - 1 + text.size()) s.append(text.substr(s.size() - (col - 1)));
  return s;
}

// An unknown code gives an empty text, so the header then shows the label with nothing after it.
const char* pointsText(std::string_view fcp) {
  const std::string f = trimmed(fcp);
  if (f == "STRS-PNT") return "At element stress points";
  if (f == "SURF-PNT") return "At element surface points";
  if (f == "CORN-PNT") return "At element corner points";
  if (f == "MID-PLAN") return "At shell element middle plane points";
  if (f == "MEMBRANE") return "At shell element middle plane, membrane stresses";
  if (f == "HOTSPOTS") return "At user specified hotspots";
  return "";
}

// The settings of the long-term evaluation from the long-term definition.
void evaluationSettings(bool probability, const std::string& component) {
  // Fills the shared settings for one component. printLongTermRuns calls it before evaluate for
  // each component, so the settings in force belong to the component being printed.
  const selection::LongTermDefinition& d = selection::longTermDefinition();
  run::LongTermSettings& s = run::longTermSettings();
  s.levels = d.exceedance_levels;
  s.probabilityMode = probability;
  s.exponents = d.probability_exponents;
  s.returnPeriods = d.return_periods;
  // Both Weibull switches follow the one fit option of the selection. Whether a point really has
  // stored Weibull parameters is settled later, in evaluate.
  s.weibullProbability = s.weibullReturnPeriod = selection::weibullFit().on != 0;
  s.staticIncluded = selection::fatigueParameters().static_included;
  s.component = component;
}

int32_t levelCount() {
  const LtrPrintOptions& o = ltrPrintOptions();
  const selection::LongTermDefinition& d = selection::longTermDefinition();
  // Option 6 selects probability exponents as the table columns, otherwise return periods are
  // used. At most five fit: seven exponents give 5 columns, and an empty list gives 0. Anything
  // that indexes a level has to stay below this count.
  return static_cast<int32_t>(std::min<std::size_t>(5, o.on(6) ? d.probability_exponents.size()
                                                               : d.return_periods.size()));
}

void header(const std::string& component, const std::string& fcp, bool hotspots) {
  const LtrPrintOptions& o = ltrPrintOptions();
  const selection::LongTermDefinition& d = selection::longTermDefinition();
  const selection::FatigueParameters& fp = selection::fatigueParameters();
  line("#");
  line("#");
  line("# Long Term Responses");
  line("# ===================");
  const ProgramIdentity& id = programIdentity();
  line("# Program               : " + padded(id.name, 11) + "  " + padded(id.description, 72));
  line("# Program id            : " + padded(id.version, 11));
  std::string date = padded(id.date, 11);
  // A one-digit day leaves a blank in the first column, which becomes a zero: " 3" turns into
  // "03".
  if (date[0] == ' ') date[0] = '0';
  line("# Release date          : " + date);
  // The first 13 columns of runLabel hold the run name, which printLongTermRuns puts there before
  // the header is written.
  line("# Run name              : " + o.runLabel.substr(0, 13));
  std::string today(11, ' '), now(8, ' ');
  base::DATTXT(today);
  base::TIMTXT(now);
  line("# Run date              : " + today + "  " + now);
  line("# Fatigue points        : " + std::string(pointsText(fcp)));
  line("#");
  line("# Input:");
  const bool weibull = selection::weibullFit().on != 0;
  const std::string fit = weibull ? "# Curve fitting method  : Weibull fit" : "# Curve fitting method  : Numerical fit";
  if (o.on(6)) {
    line(fit);
    std::string l = "# Probability exponents :";
    for (int32_t e : d.probability_exponents) l += " " + std::to_string(e);
    line(l);
    line("#" + std::string(23, ' ') + ": Stress amplitude scaled to input probability levels");
  } else if (o.on(7)) {
    line(fit);
    std::string l = "# Return periods (years): ";
    for (float y : d.return_periods) l += " " + real(y, "(1PE9.3)", 9);
    line(l);
    line("#" + std::string(23, ' ') + ": Stress amplitude scaled to input probability levels");
  }
  line("# Exceedance levels     : " + std::to_string(d.exceedance_levels));
  std::string l = "# Wave directions       : ";
  for (std::size_t i = 0; i < o.directionNames.size(); ++i) {
    const std::string& n = o.directionNames[i];
    const bool fresh = l.size() == 26 || l.size() == 23;
    const std::string sep = fresh ? "" : (i == 1 ? " " : "  ");
    // A name goes to a continuation line when the line would reach 79 columns. With 70 columns
    // used and a two-blank separator, a name of 6 still fits (78), while one of 7 (79) starts a
    // new line.
    if (l.size() + sep.size() + n.size() >= 79) {
      line(l);
      l = "#" + std::string(20, ' ') + ": ";
      l += n;
      continue;
    }
    l += sep + n;
  }
  // Writes the last, partly filled line; with no direction names this is the label alone.
  line(l);
  for (std::size_t i = 0; i < o.parameters.size(); ++i) {
    const std::string p = trimmed(o.parameters[i]);
    std::string t = (i == 0 ? "# Parameters printed    : " : "#                       : ") + p;
    if (p == "MAX STRESS") t += "    (= static + stress ampitude)";
    else if (p == "MIN STRESS") t += "    (= static - stress ampitude)";
    else if (p == "RETURN PERIOD") t += " (= in years)";
    else if (p == "STADYN FACTOR") t += " (= max stress/static. Above 1000 ==> 0)";
    line(t);
  }
  const std::string system = fp.global ? "global" : "local";
  if (component == "Sp1") line("# Stress component      : Sp1 - Maximum principal stress");
  else if (component == "Sp2") line("# Stress component      : Sp2 - Intermediate principal stress");
  else if (component == "Sp3") line("# Stress component      : Sp3 - Minimum principal stress");
  else if (component == "Seq") line("# Stress component      : Seq - Equivalent stress");
  else if (fp.global) line("# Stress component      : " + component + " - in global (superelement) coordinate system");
  else line("# Stress component      : " + component + " - in local (KVN file) coordinate system");
  // For these four the static stress text names no coordinate system; for other components it says
  // whether the global or local system is used.
  const bool principal = component == "Sp1" || component == "Sp2" || component == "Sp3" || component == "Seq";
  if (fp.static_included) {
    if (principal) line("# Static stress         : " + component + (hotspots ? " - Static included" : " - Static stress included"));
    else line("# Static stress         : " + component + (hotspots ? " - static in " : " - static stress in ") + system +
              " system included");
  } else {
    line("# Static stress         : Not included");
  }
  line(fp.scf_applied ? "# SCF factors           : Applied" : "# SCF factors           : Not applied");
  if (hotspots) {
    line("# Results printed for   : Hotspot Results");
  } else if (o.on(4)) {
    line("# Results printed for   : Element Results");
    line(hotspots ? "#                       : at point of max stress of rightmost level"
                  : "#                       : at point (Pnt) of max stress of rightmost level");
  } else {
    line("# Results printed for   : Element Fatigue Point Results");
  }
  line("#", true);
  line("#" + std::string(78, '-'));
  line("#", true);
  line("", true);
}

// The values of one check point: per result point and slot.
struct PointValues {
  int32_t n = 0, cols = 0;
  // Filled by evaluate only for the slots that are to be printed; the other entries keep their
  // default values.
  std::vector<run::LongTermResponse> r;  // (p - 1) * cols + (slot - 1)
  std::vector<float> statics;
  // Both p and slot count from 1. With cols = 5, point 2 and slot 3 give index 1 * 5 + 2 = 7. The
  // last slot, number cols, is the one headed "All".
  const run::LongTermResponse& at(int32_t p, int32_t slot) const {
    return r[static_cast<std::size_t>((p - 1) * cols + (slot - 1))];
  }
};

// k is the level counted from 0, unlike points and slots. The name has to be trimmed already, and
// an unknown name gives 0. "STATIC STRESS" is not known here because it has no levels; tables
// takes it from statics.
float parameterValue(const std::string& p, const run::LongTermResponse& v, int32_t k) {
  const std::size_t i = static_cast<std::size_t>(k);
  if (p == "MAX STRESS") return v.u[i];
  if (p == "MIN STRESS") return v.v[i];
  if (p == "STRESS AMPLITUDE") return v.s[i];
  if (p == "STADYN FACTOR") return v.w[i];
  if (p == "RETURN PERIOD") return v.p[i];
  if (p == "PROBABILITY LEVEL") return v.x[i];
  if (p == "EXCEEDANCE") return v.n[i];
  if (p == "WEIBULL SCALE") return v.a[i];
  if (p == "WEIBULL SHAPE") return v.b[i];
  return 0.0f;
}

// The first point with a value strictly greater than all before it.
template <class F>
int32_t largest(int32_t n, F value) {
  // Starting at 1 means a valid point number comes back even when no value beats minus infinity,
  // as with n = 0 or only NaN. Ties go to the lowest point: 4, 9, 9 gives point 2.
  int32_t best = 1;
  float top = -std::numeric_limits<float>::infinity();
  for (int32_t p = 1; p <= n; ++p)
    if (value(p) > top) {
      top = value(p);
      best = p;
    }
  return best;
}

// Writes two tables for one check point, the chosen parameters by level and then the unscaled
// top-level values. With option 4 off, each result point gets its own rows; with it on, there is
// one round and each row picks the point with the largest stress. The slots first to last must be
// the ones evaluate filled.
void tables(const PointValues& pv, const std::vector<int32_t>& pointNumbers, const std::vector<std::string>& slotText,
            int32_t first, int32_t last, bool weibull) {
  const LtrPrintOptions& o = ltrPrintOptions();
  const selection::LongTermDefinition& d = selection::longTermDefinition();
  const int32_t levels = levelCount();
  const int32_t slots = last - first + 1;
  const bool perPoint = !o.on(4);
  auto number = [&](int32_t p) {
    // With option 3 on, the point number is left blank, but its three columns stay so that the
    // values keep their place.
    if (o.on(3)) return std::string(3, ' ');
    std::string t(3, ' ');
    int32_t nc = 0;
    base::TXINT(pointNumbers[static_cast<std::size_t>(p - 1)], "R", t, 3, nc);
    return t;
  };
  // Parameter table.
  std::string head = "Parameter   Pnt Heading ";
  // Each level heading takes eleven columns, the same width as cell. The text before them is 24
  // columns wide, as is the row start: 12 for the heading, 3 for the point, a blank, 7 for the
  // slot text and a blank.
  for (int32_t k = 0; k < levels; ++k) {
    if (o.on(6)) {
      std::string c = "-Log(Q)=" + std::to_string(d.probability_exponents[static_cast<std::size_t>(k)]);
      head += padded(c, 11);
    } else {
      head += " " + real(d.return_periods[static_cast<std::size_t>(k)], "(1PE10.4)", 10);
    }
  }
  while (!head.empty() && head.back() == ' ') head.pop_back();
  // The trailing blanks were removed first so that the dashes below end with the last heading.
  line(head);
  line(std::string(head.size(), '-'));
  const int32_t rounds = perPoint ? pv.n : 1;
  for (int32_t round = 1; round <= rounds; ++round) {
    for (std::size_t q = 0; q < o.parameters.size(); ++q) {
      const std::string p = trimmed(o.parameters[q]);
      if (p == "STATIC STRESS") {
        // Static stress has no direction or level, so it gets a single row. With option 4 on, the
        // point is the one with the largest maximum stress at the rightmost level in the last
        // printed slot. The nine blanks bring the value to column 25, under the first level.
        const int32_t pt = perPoint ? round : largest(pv.n, [&](int32_t x) { return pv.at(x, last).u[levels - 1]; });
        std::string row = padded(o.headings[q], 12) + number(pt) + std::string(9, ' ');
        row += cell(pv.statics[static_cast<std::size_t>(pt - 1)]);
        line(row);
        line("", true);
        continue;
      }
      for (int32_t slot = first; slot <= last; ++slot) {
        // The point is sought anew for each slot, so with option 4 on, neighbouring rows may
        // belong to different points. The choice always rests on the maximum stress u, whichever
        // parameter is printed.
        const int32_t pt = perPoint ? round
                                    : largest(pv.n, [&](int32_t x) {
                                        return levels > 0 ? pv.at(x, slot).u[static_cast<std::size_t>(levels - 1)] : 0.0f;
                                      });
        // The parameter name stands on the first slot's row only. With one parameter and one slot,
        // it also appears in the first round only, since the points then form one unbroken list.
        const bool showHeading = slot == first && !(round > 1 && o.parameters.size() == 1 && slots == 1);
        std::string row = (showHeading ? padded(o.headings[q], 12) : std::string(12, ' ')) + number(pt) + " " +
                          padded(slotText[static_cast<std::size_t>(slot - 1)].substr(0, 7), 7) + " ";
        for (int32_t k = 0; k < levels; ++k) row += cell(parameterValue(p, pv.at(pt, slot), k));
        line(row);
      }
      // With several slots, a blank line closes each parameter's block. With one slot, the blank
      // line comes after the whole round instead, and only when there are several parameters.
      if (slots > 1) line("", true);
    }
    if (slots == 1 && o.parameters.size() > 1) line("", true);
  }
  // Top-level table.
  line("Original stress amplitude.  Max level values:", true);
  if (weibull) {
    line("Pnt Heading  StressAmpl  Exceedance -log(Q)    ReturnPrd  WeibScale  WeibShape", true);
    line(std::string(78, '-'), true);
  } else {
    line("Pnt Heading  StressAmpl  Exceedance -log(Q)    ReturnPrd", true);
    line(std::string(56, '-'), true);
  }
  for (int32_t round = 1; round <= rounds; ++round) {
    for (int32_t slot = first; slot <= last; ++slot) {
      // Here the top amplitude decides, not the maximum stress, so the point can differ from the
      // one in the parameter table.
      const int32_t pt = perPoint ? round : largest(pv.n, [&](int32_t x) { return pv.at(x, slot).topAmplitude; });
      const run::LongTermResponse& v = pv.at(pt, slot);
      std::string row = number(pt) + " " + padded(slotText[static_cast<std::size_t>(slot - 1)].substr(0, 7), 7) + "  ";
      row += cell(v.topAmplitude) + cell(v.topExceedances) + cell(v.topExponent) + cell(v.topReturnPeriod);
      if (weibull) row += cell(v.firstScale) + cell(v.firstShape);
      // The row is exactly 13 + 4 * 11 = 57 columns, or 79 with the two Weibull cells. It is
      // written directly because line would either strip trailing blanks or pad to 132.
      row.resize(weibull ? 79 : 57, ' ');
      platform::fortio::write_record(kLongTermUnit, row);
    }
    if (slots > 1) line("", true);
  }
}

// The number shown as the record is whatever the caller reports: the hotspot record for hotspots,
// but the element number taken from the name for elements. Setting the status is left to the
// caller.
void resultsMissing(int32_t dir, const std::string& runName, int32_t point) {
  compose({"Could not get fatigue results data from database.", "directory"});
  base::MSGAIN(1, dir);
  base::MSGATX(0, ".");
  compose({"Data not saved or error in input address", "parameters."});
  compose({"Address parameters: Run name =", trimmed(runName), ". Element/hotspot record ="});
  base::MSGAIN(1, point);
  base::MSGUSE(2);
}

// The result record of KEY in table TABLE of directory DIR; 0 when none.
int32_t resultRecord(int32_t dir, std::string_view table, const int32_t key[3]) {
  // Declared before the directory changes, because callers go on reading HOT and MEM fields of
  // directory 2 after this lookup.
  run::KeepDirectory keep;
  if (!run::enterDirectory(dir)) return 0;
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(std::string(table) + ".IDT", tab, fld, jdyn, st);
  if (st != 0 || tab <= 0) return 0;
  int32_t rec = tabledb::JNOADR;
  // Steps through the records from the start until all three key parts agree; the first match
  // wins. A directory that can't be entered, a missing table and a key that isn't found all give
  // 0, so callers can't tell them apart.
  for (;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) return 0;
    const std::vector<int32_t> k = respdata::get_ints(tab, rec, fld, 3);
    if (k.size() == 3 && k[0] == key[0] && k[1] == key[1] && k[2] == key[2]) return rec;
  }
}

std::vector<float> resultValues(int32_t dir, std::string_view table, std::string_view field, int32_t rec,
                                std::size_t count) {
  run::KeepDirectory keep;
  run::enterDirectory(dir);
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(std::string(table) + "." + std::string(field), tab, fld, jdyn, st);
  std::vector<float> v = st == 0 ? respdata::dyn_reals(tab, rec, fld, static_cast<int32_t>(count)) : std::vector<float>{};
  // The result always has exactly count values, which lets evaluate index it without checks.
  // Missing values, or a missing field, read as zeros rather than as an error.
  v.resize(count, 0.0f);
  return v;
}

// The stored results of one check point into the work arrays, then the
// long-term values of every result point and slot.
bool evaluate(int32_t pc, int32_t code, int32_t runRec, int32_t pointRec, int32_t position, int32_t n, float life,
              bool& weibull, const std::string& runName, int32_t reported, PointValues& pv, int32_t& status) {
  // The work arrays are shared and must have been sized by allocatePoint for this n. They are
  // filled from the database first, then by fetchComponent, and only after that does KDLTRE
  // evaluate the slots.
  run::CheckWorkArrays& w = run::checkWorkArrays();
  const run::RunEnvironment& e = run::runEnvironment();
  const int32_t key[3] = {runRec, pointRec, position};
  const int32_t fs1 = resultRecord(kFs1Dir, "FS1", key);
  const int32_t mm0 = resultRecord(kMomentDir, "MM0", key);
  const int32_t mm2 = resultRecord(kMomentDir, "MM2", key);
  // FS1, MM0 and MM2 are all required. If FS1 is missing, its directory is the one reported, even
  // when a moment record is missing too.
  if (fs1 == 0 || mm0 == 0 || mm2 == 0) {
    resultsMissing(fs1 == 0 ? kFs1Dir : kMomentDir, runName, reported);
    status = -1;
    return false;
  }
  // One column per direction slot plus the last one for all directions together.
  const int32_t cols = e.ndirp + 1;
  const std::vector<float> smx = resultValues(kFs1Dir, "FS1", "SMX", fs1, static_cast<std::size_t>(cols * n));
  const std::vector<float> m0 = resultValues(kMomentDir, "MM0", "MM0", mm0, static_cast<std::size_t>(e.nsea * n));
  const std::vector<float> m2 = resultValues(kMomentDir, "MM2", "MM2", mm2, static_cast<std::size_t>(e.nsea * n));
  for (int32_t p = 1; p <= n; ++p) {
    // The stored values are reals but are used as indices, hence the cast. In the flat arrays the
    // point varies slowest: with cols = 5, column 1 of point 2 is element 5.
    for (int32_t r = 1; r <= cols; ++r)
      w.SmxIndex(r, p) = static_cast<int32_t>(smx[static_cast<std::size_t>((p - 1) * cols + r - 1)]);
    for (int32_t i = 1; i <= e.nsea; ++i) {
      w.MomM0(i, p) = m0[static_cast<std::size_t>((p - 1) * e.nsea + i - 1)];
      w.MomM2(i, p) = m2[static_cast<std::size_t>((p - 1) * e.nsea + i - 1)];
    }
  }
  // Missing FS2 parameters are not an error: weibull is cleared for this check point, and tables
  // then leaves out the two Weibull columns.
  if (weibull) {
    const int32_t fs2 = resultRecord(kFs2Dir, "FS2", key);
    if (fs2 == 0) {
      weibull = false;
    } else {
      const std::vector<float> wb = resultValues(kFs2Dir, "FS2", "WBP", fs2, static_cast<std::size_t>(3 * n));
      for (int32_t p = 1; p <= n; ++p)
        for (int32_t j = 1; j <= 3; ++j) w.WeibullPar(j, p) = wb[static_cast<std::size_t>((p - 1) * 3 + j - 1)];
    }
  }
  // Starts as a failure so that a store without a fetchComponent function is reported like a
  // failed fetch.
  int32_t st = 1;
  if (longTermStore().fetchComponent) longTermStore().fetchComponent(pc, code, runRec, pointRec, position, st);
  if (st != 0) {
    resultsMissing(kMomentDir, runName, reported);
    status = -1;
    return false;
  }
  pv.n = n;
  pv.cols = cols;
  pv.r.assign(static_cast<std::size_t>(n * cols), run::LongTermResponse{});
  pv.statics.assign(static_cast<std::size_t>(n), 0.0f);
  const LtrPrintOptions& o = ltrPrintOptions();
  // The same choice of slots as in printLongTermRuns: a directionCount of 1 means all slots,
  // otherwise only directionSlot. The two must agree, or tables would print entries that were
  // never evaluated.
  const int32_t first = o.directionCount == 1 ? 1 : o.directionSlot;
  const int32_t last = o.directionCount == 1 ? cols : o.directionSlot;
  for (int32_t p = 1; p <= n; ++p) {
    pv.statics[static_cast<std::size_t>(p - 1)] = w.StaticLt(p);
    // Runs from the highest slot down, so when all slots are wanted the one for all directions is
    // evaluated first.
    for (int32_t r = last; r >= first; --r) {
      int32_t lst = 0;
      run::KDLTRE(code, o.directionCount == 1 ? 1 : 0, r, p, life,
                  pv.r[static_cast<std::size_t>((p - 1) * cols + r - 1)], lst);
    }
  }
  return true;
}

// Reads in the current directory, so the caller must have entered the right one. An unknown field
// gives width blanks, which keeps comparisons with padded texts valid.
std::string textField(std::string_view table, std::string_view field, int32_t rec, std::size_t width) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(std::string(table) + "." + std::string(field), tab, fld, jdyn, st);
  return st == 0 ? respdata::get_text(tab, rec, fld, width) : std::string(width, ' ');
}
int32_t intField(std::string_view table, std::string_view field, int32_t rec) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(std::string(table) + "." + std::string(field), tab, fld, jdyn, st);
  return st == 0 ? respdata::get_int(tab, rec, fld) : 0;
}
// Always reads from the RUN table; an unknown field gives an empty list, the same as a field
// without entries.
std::vector<int32_t> listField(std::string_view field, int32_t rec) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID("RUN." + std::string(field), tab, fld, jdyn, st);
  return st == 0 ? respdata::dyn_ints(tab, rec, fld, 1 << 20) : std::vector<int32_t>{};
}

// The end of a refused check point: the message composed before it, a new
// try in line mode and the error line; status 1.
bool refused(int32_t& status) {
  base::MSGUSE(2);
  ui::AINTRY(1);
  base::MSGPUT("KDDLTR Error from Lumbra  STATUS: $$$$$$$$");
  base::MSGFIN(1);
  base::MSGUSE(2);
  // Together with the false result, this lets a check end in one return statement, after which
  // printLongTermRuns stops altogether.
  status = 1;
  return false;
}

// Groups 2, 4 and 7 for a check point of N result points; the allocators
// reallocate only when a size changed.
bool allocatePoint(int32_t n, int32_t& status) {
  // The point count is stored first because KDALL2 and KDALL4 get no count as an argument. The
  // first failure skips the remaining allocators, and status changes only on failure.
  run::checkWorkArrays().npnt = n;
  int32_t st = 0;
  run::KDALL2(st);
  if (st == 0) run::KDALL4(st);
  if (st == 0) run::KDALL7(n, st);
  if (st != 0) status = st;
  return st == 0;
}

void hotspotHeading(const std::string& name, const char* position, const std::string& element, int32_t node) {
  const LtrPrintOptions& o = ltrPrintOptions();
  const std::string a = "HOTSPOT: " + name + " - Position: " + position;
  // Lines up the colons of both lines: for the name HS1 the first part is 24 long, and "Location:"
  // takes 9, so 15 blanks go in front. A node below 1 is left out, and the underline spans the
  // longer line.
  const std::size_t end = ("HOTSPOT: " + name + " - Position:").size();
  std::string b = std::string(end - 9, ' ') + "Location: at element " + element;
  if (node >= 1) b += " at Node " + std::to_string(node);
  line(a);
  line(b);
  line(std::string(std::max(a.size(), b.size()), '='));
  if (o.on(7)) line(std::string(24, ' ') + "Return Periods in years:");
}

void elementHeading(const std::string& name) {
  const LtrPrintOptions& o = ltrPrintOptions();
  const std::string a = "ELEMENT: " + name;
  line(a);
  std::string u(a.size(), '=');
  // Column 25 is where the first level value stands in the parameter table. The name has at most 8
  // characters, so the underline ends by column 17 and isn't overwritten.
  if (o.on(7)) u = at(u, 25, "Return Periods in years:");
  line(u);
}

}  // namespace

// An empty list can mean no record, no access to directory 2 or no stored codes. Codes outside 1
// to 10 are dropped; order and duplicates stay as stored.
std::vector<int32_t> runLongTermCodes(int32_t record) {
  if (record <= 0) return {};
  run::KeepDirectory keep;
  if (!run::enterDirectory(2)) return {};
  std::vector<int32_t> codes = listField("LTC", record);
  std::erase_if(codes, [](int32_t c) { return c < 1 || c > 10; });
  return codes;
}

// Goes through runs, then components, then check points: the environment is loaded, settings and
// header are made per component, and each point passes through heading, checks, allocatePoint,
// evaluate and tables. An unknown run or component is skipped, but a failure at a check point ends
// the whole print, later runs included. Success leaves status untouched, so the caller has to set
// it beforehand.
void printLongTermRuns(bool hotspots, int32_t& status) {
  LtrPrintOptions& o = ltrPrintOptions();
  run::KeepDirectory keep;
  const selection::LongTermDefinition& d = selection::longTermDefinition();
  for (const std::string& runName : o.runs) {
    const RunFields f = runByName(runName);
    if (f.record <= 0) continue;
    if (hotspots && trimmed(f.points) != "HOTSPOTS") continue;
    // Each run's own environment and saved state.
    run::RunDefinition def;
    def.name = runName;
    int32_t st = 0;
    run::KDRUNR("GET", def, st);
    run::currentRun().name = runName;
    // Must come before the slot texts and cols below, which are built from the directions of the
    // loaded environment.
    run::KDGENV("GET", false, st);
    if (st != 0) {
      status = st;
      return;
    }
    // The RUN, HOT and MEM fields below are all read in this directory.
    run::enterDirectory(2);
    const std::vector<int32_t> list = listField(hotspots ? "HOT" : "MEM", f.record);
    if (list.empty()) {
      compose({"Print of long term responses for run", trimmed(runName), hotspots ? ": No hotspots found"
                                                                                 : ": No elements found"});
      base::MSGUSE(2);
      status = -1;
      return;
    }
    // The components the run computed and kept with its saved results.
    const std::vector<int32_t> runCodes = runLongTermCodes(f.record);
    // Replaces only the first 13 columns, which header prints, and keeps the rest. runLabel must
    // be at least 13 long, otherwise substr throws.
    o.runLabel = padded(trimmed(runName), 13) + o.runLabel.substr(13);
    const run::RunEnvironment& e = run::runEnvironment();
    std::vector<std::string> slotText;
    // Directions with zero probability get no slot. With 0, 45 and 90 degrees and no probability
    // at 45, the slots are "0", "90" and "All". The factor turns radians into degrees. tables
    // indexes this list by slot, so its length has to match cols.
    for (int32_t dd = 1; dd <= e.ndir; ++dd)
      if (e.directionProbability(dd) > 0.0f) slotText.push_back(pretty(e.angle[static_cast<std::size_t>(dd - 1)] * 57.295776f));
    slotText.push_back("All");
    const int32_t cols = e.ndirp + 1;
    // A chosen slot this run doesn't have falls back to all slots. The change goes into the shared
    // options because evaluate reads them too.
    if (o.directionCount != 1 && o.directionSlot > cols) o.directionCount = 1;
    const int32_t first = o.directionCount == 1 ? 1 : o.directionSlot;
    const int32_t last = o.directionCount == 1 ? cols : o.directionSlot;
    bool weibullRun = run::runState().intAt(run::kPosWeibullOption) != 0;
    for (std::size_t pc = 0; pc < o.components.size(); ++pc) {
      const std::string& comp = o.components[pc];
      const int32_t code = selection::long_term_code(comp);
      if (code == 0) {
        compose({"Invalid name of stress component", comp, ". Stress component is skipped."});
        base::MSGUSE(2);
        continue;
      }
      evaluationSettings(o.on(6), comp);
      header(comp, f.points, hotspots);
      // Every check point needs the long-term option and the component
      // computed by the run (an exact match in the run's list).
      auto checks = [&]() {
        // The check runs after the point's heading is written, so a refused point leaves its
        // heading in the file. Both refusals set status 1.
        if (!d.levels_defined || o.components.empty()) {
          compose({"Print long term response: Long term", "fatigue option is turned off for run", trimmed(runName),
                  ". Results can not be printed."});
          return refused(status);
        }
        const bool computed = std::find(runCodes.begin(), runCodes.end(), code) != runCodes.end();
        if (!computed) {
          compose({"Print long term response: Long term", "fatigue has not been calculated", "for stress component",
                  comp, "in run", trimmed(runName), ". Results can not be printed."});
          return refused(status);
        }
        return true;
      };
      if (hotspots) {
        // The list has three entries per hotspot, and the first is its HOT record.
        for (std::size_t i = 0; i < list.size(); i += 3) {
          const int32_t hot = list[i];
          if (textField("HOT", "STA", hot, 12) != padded("ACTIVE", 12)) continue;
          const std::string name = trimmed(textField("HOT", "NME", hot, 12));
          const char* const positions[3] = {"Hotspot", "Interpolation point t/2", "Interpolation point 3t/2"};
          const char* const elems[3] = {"ELH", "ELI", "ELJ"};
          const char* const nodes[3] = {"NDH", "NDI", "NDJ"};
          // Each active hotspot is printed for three positions. The number pos is also the third
          // part of the key under which the results are stored.
          for (int32_t pos = 1; pos <= 3; ++pos) {
            hotspotHeading(name, positions[pos - 1], trimmed(textField("HOT", elems[pos - 1], hot, 12)),
                           intField("HOT", nodes[pos - 1], hot));
            if (!checks()) return;
            if (!allocatePoint(1, status)) return;
            PointValues pv;
            // A fresh copy for each point, because evaluate may clear it when that point has no
            // Weibull record.
            bool weibull = weibullRun;
            if (!evaluate(static_cast<int32_t>(pc) + 1, code, f.record, hot, pos, 1, f.designLife, weibull, runName,
                          hot, pv, status))
              return;
            tables(pv, {0}, slotText, first, last, weibull);
          }
        }
      } else {
        const std::string side = trimmed(run::runState().textAt(run::kTextCheckSide));
        for (const int32_t mem : list) {
          const std::string name = trimmed(textField("MEM", "NAM", mem, 8));
          int32_t ierr = 0;
          // The number read from the element name serves twice: as the third part of the result
          // key and as the number reported when results are missing.
          const int32_t number = base::TXTOIN(name, ierr);
          const int32_t type = intField("MEM", "TYP", mem);
          elementHeading(name);
          if (!checks()) return;
          int32_t surf = 0, nsp = 0, npnt = 0;
          int32_t points[32] = {};
          run::KDETSP(f.points, type, surf, side, nsp, npnt, points);
          // Keeps the count within the points array and at least 1: 0 becomes 1 and 40 becomes 32.
          npnt = std::clamp(npnt, 1, 32);
          if (!allocatePoint(npnt, status)) return;
          PointValues pv;
          bool weibull = weibullRun;
          if (!evaluate(static_cast<int32_t>(pc) + 1, code, f.record, mem, number, npnt, f.designLife, weibull,
                        runName, number, pv, status))
            return;
          tables(pv, std::vector<int32_t>(points, points + npnt), slotText, first, last, weibull);
        }
      }
    }
    // Done after each run, so the tables of finished runs are already flushed if a later run makes
    // the function return early.
    platform::fortio::flush_unit(kLongTermUnit);
  }
  // Reached only when no run ended the print early. The label still names the last run printed, or
  // is unchanged if all runs were skipped.
  compose({"Print of long term response for run", trimmed(o.runLabel), "completed."});
  base::MSGUSE(0);
}

}  // namespace print
