// CREATE and CHANGE of wave statistics (EFCWST): scatter diagrams, ISSC and
// Hs-Tp scatter diagrams, all-parameter scatter diagrams with their
// Ochi-Hubble shapes, and the visual-observation (Nordenstrom) wave model.
//
// A change keeps the kind of the row it changes and reads the row's own
// input kind, so that a command file or a journal stores the same as the
// dialog; it keeps the spectrum shapes of the sea states when their number
// is unchanged. Occurrences summing to zero and columns of different
// lengths are refused before anything is written.

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/callname/callname.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/commands/shapes.h"
#include "envfat/frame/frame.h"
#include "numerics/spectra/spectra.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/menu/protocol.h"

namespace envfat {

namespace {

using cmd::trim;

// DEDYAR and DEDYAC take this as their operation code in place of JPUT when the array already
// holds values; put_reals_field and put_names_field choose between the two.
constexpr int32_t kReplace = 5;  // empties a dynamic array, then appends
// Size of the parameter array of a Nordenstrom row. The weather table starts at index 15 and takes
// 5 values per line, so kMaxWeather = 20 lines end at 15 + 5 * 19 + 4 = 114, inside the array; a
// larger kMaxWeather must keep that true.
constexpr int32_t kNordPar = 215;
constexpr int32_t kMaxWeather = 20;

// The values index kKinds and equal the 1-based position of the dialog text in kDialogTypes, so
// accept uses the result of TXFIND as the kind without a conversion. A new kind needs the same
// place in the three lists.
enum Code { kScatter = 1, kIssc = 2, kNord = 3, kAllPar = 4, kHsTp = 5 };

// Holds what differs between the kinds, so that the scatter, ISSC and Hs-Tp diagrams share
// read_scatter and the first two also share show_scatter: the code is the same and the keys and
// the default shape come from here.
struct KindInfo {
  std::string_view dialog, stored, shape;
  std::string_view input;                        // input option key
  std::string_view prob[3], occ[3];              // Hs, period, value keys
};
// Entry 0 is a filler so that a Code indexes the table without an offset. kind_of returns 0 for a
// text it does not know, so 0 must be ruled out before the entry is used.
const KindInfo kKinds[6] = {
    {},
    {"Scatter Diagram", "SCATTER", "PDPM1", "Input", {"ProHs", "ProTz", "Prob"}, {"OccHs", "OccTz", "Occur"}},
    {"ISSC Scatter Diagram", "ISSC-SCATTER", "PDIS", "IInput", {"IProHs", "IProT1", "IProb"},
     {"IOccHs", "IOccT1", "IOccur"}},
    {"Nordenstrom", "NORDENSTROM", "PDPM1", "", {}, {}},
    {"All Param Scatter", "ALL-PARAM-SCATTER", "", "InpSpc", {}, {}},
    {"Hs-Tp Scatter", "HSTP-SCATTER", "PDTS", "InpTp", {"TpProHs", "TpProTp", "TpProb"},
     {"TpOccHs", "TpOccTp", "TpOccur"}},
};
constexpr std::string_view kDialogTypes[5] = {"Scatter Diagram", "ISSC Scatter Diagram", "Nordenstrom",
                                              "All Param Scatter", "Hs-Tp Scatter"};
// The order is the column order of read_all_param and show_all_param: height, Tp and shape factor
// of the swell, the same three of the wind sea, then the value of the cell. Those methods address
// the columns by number, so this list and kAllOcc must stay in step.
constexpr std::string_view kAllProb[7] = {"PHss", "PTps", "PShs", "PHsw", "PTpw", "PShw", "AProb"};
constexpr std::string_view kAllOcc[7] = {"OHss", "OTps", "OShs", "OHsw", "OTpw", "OShw", "AOcc"};
// The column order is also the storage order: read_nordenstrom writes value j of weather line i to
// parameter 15 + 5 * i + j. Reordering the names would change the meaning of rows stored earlier.
constexpr std::string_view kNordColumns[5] = {"Tv", "ProTv", "H0", "HcH0", "Gamma"};

struct Ids {
  int32_t tab, nam, txt, typ, par, hsi, tzi, prb, spc, spr, asp, inp;
};
// The braces fill Ids by position, so a field added to the struct must be added here at the same
// place, or the ids after it land in the wrong members.
Ids ids() {
  return {table_id("WST"),     field_id("WST.NAM"), field_id("WST.TXT"), field_id("WST.TYP"),
          field_id("WST.PAR"), field_id("WST.HSI"), field_id("WST.TZI"), field_id("WST.PRB"),
          field_id("WST.SPC"), field_id("WST.SPR"), field_id("WST.ASP"), field_id("WST.INP")};
}

// The dialog states of the Change dialog: those to set and those to clear.
struct States {
  std::vector<std::string> set{"ScatDia", "IsscScat", "NordS", "AllParScat", "InpProb", "InpOccu", "TpSca"};
  std::vector<std::string> clr = std::vector<std::string>(7, std::string());
  // Moves the name from SET to the same slot of CLR, so that a state stands in one list and leaves
  // a blank slot in the other. A second call for the same state changes nothing, because the
  // emptied slot no longer matches.
  void clear(std::string_view s) {
    for (std::size_t i = 0; i < set.size(); ++i)
      if (trim(set[i]) == s) {
        clr[i] = set[i];
        set[i].clear();
      }
  }
  // KINDS holds the states to keep. The input states InpProb and InpOccu are left alone here:
  // which of them goes depends on the stored row and is settled in show_scatter and
  // show_all_param.
  void keep_only(std::initializer_list<std::string_view> kinds) {
    for (std::string_view s : {"ScatDia", "IsscScat", "NordS", "AllParScat"})
      if (std::find(kinds.begin(), kinds.end(), s) == kinds.end()) clear(s);
  }
  // Has to run after the clear calls: it passes on the two lists as they stand, and a later change
  // to them would not reach the dialog.
  int32_t hand_over() {
    std::vector<std::string> a, b;
    for (std::size_t i = 0; i < 6; ++i) {
      a.push_back(padded(set[i], 18));
      b.push_back(padded(clr[i], 18));
    }
    int32_t st = 0, stored = 0;
    ui::XSPTVC("SetAppState", a, 6, stored, st);
    ui::XSPTVC("ClrAppState", b, 6, stored, st);
    return st;
  }
};

// The count is capped at kMaxSeaStates before the read, and a count of zero skips the read and
// gives an empty vector. The resize after the read follows n as the call leaves it.
std::vector<float> dyn_reals(int32_t tab, int32_t rec, int32_t fld) {
  int32_t n = std::min(dynamic_count(tab, rec, fld), kMaxSeaStates);
  std::vector<float> v(static_cast<std::size_t>(std::max(n, 0)), 0.f);
  if (n > 0) tabledb::DEDYAR(tabledb::JGET, tab, rec, fld, 1, n, v);
  v.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxSeaStates)));
  return v;
}

// Gives the names 8 characters wide with NULs blanked, the width put_names_field writes, so that
// store can put names of the old row into the changed one as they are.
std::vector<std::string> dyn_names(int32_t tab, int32_t rec, int32_t fld) {
  int32_t n = std::min(dynamic_count(tab, rec, fld), kMaxSeaStates);
  std::vector<std::string> v(static_cast<std::size_t>(std::max(n, 0)), std::string(8, ' '));
  if (n > 0) tabledb::DEDYAC(tabledb::JGET, tab, rec, fld, 1, n, v, 8);
  for (std::string& s : v) s = padded(blank_nuls(s), 8);
  return v;
}

// The vector has kNordPar entries whatever the kind, and those the read does not fill stay 0.
// Callers can therefore take p[2] or the Nordenstrom entries without asking for the kind first.
std::vector<float> params(const Ids& d, int32_t rec) {
  std::vector<float> p(kNordPar, 0.f);
  int32_t n = kNordPar;
  tabledb::DSXS(tabledb::JGET, d.tab, rec, d.par, p, kNordPar, n);
  return p;
}

// True means the caller must stop; the message is out and status is 1. accept asks before it looks
// at the row, so the two names are refused for a create as well as for a change.
bool reserved(std::string_view name, int32_t& status) {
  const std::string n = trim(name);
  if (n != "QVT-NA" && n != "QVT-WW") return false;
  cmd::message({n, "scatter can not be changed."}, 2);
  status = 1;
  return true;
}

// Gives 0 for a type text outside kKinds. show then refuses the row, and in accept 0 differs from
// the dialog's kind, which is 1 to 5 by then, so the change is refused too.
int32_t kind_of(std::string_view stored) {
  for (int32_t k = 1; k <= 5; ++k)
    if (trim(stored) == kKinds[k].stored) return k;
  return 0;
}

// Input kind of a stored row: its text, else occurrences when the total
// exceeds 10. True for occurrences.
bool stored_occurrences(const Ids& d, int32_t rec, float total) {
  const std::string inp = trim(get_text(d.tab, rec, d.inp, 20));
  if (inp == "Occurence") return true;
  if (inp == "Probability") return false;
  // A row with neither text has just its total to judge by. Probabilities sum to about 1, so a
  // total of 1.02 is taken as probabilities and a total of 1000 as occurrences.
  return total > 10.f;
}

// What an accept stores.
struct Row {
  int32_t kind = 0;
  std::string name, descr, input, spectrum;
  // hs, tz and prb run in parallel, one entry per cell. tz holds the period as typed, which is Tz,
  // T1 or Tp according to the kind; nothing converts it before it is stored.
  std::vector<float> par, hs, tz, prb;
  std::vector<std::array<float, 4>> wind;  // all-parameter scatter: shape swell, Hs, Tp, shape wind
  // Counts cells by their values. A Nordenstrom model fills par alone, so this gives 0 for it and
  // store uses 1 instead.
  int32_t n() const { return static_cast<int32_t>(prb.size()); }
};

// Sets the status as well as reporting, so that a reader can refuse and leave in one statement:
// return no_cells(status), false.
void no_cells(int32_t& status) {
  base::MSGPUT("No cells in the diagram specified. The");
  base::MSGPUT("scatter diagram is not stored");
  base::MSGUSE(2);
  status = 1;
}

// A diagram closed with no rows leaves its values undefined. Windows mode
// names the empty items in its box when they are read; line mode has no
// box, so it is told here, before the read that would fail silently.
bool no_rows_in_line_mode(std::string_view values_key, int32_t& status) {
  if (ui::interface_mode() != ui::InterfaceMode::Line || ui::LuBufKeyType(values_key) != std::optional<std::string>("UND"))
    return false;
  no_cells(status);
  return true;
}

// N is the length of the value column. This must run before the columns are stored or indexed by
// cell, since later loops use one index for them all: 4 heights and 4 periods with 3 probabilities
// are refused here.
bool columns_agree(const std::vector<std::vector<float>>& cols, std::size_t n, std::string_view name,
                   int32_t& status) {
  for (const auto& c : cols)
    if (c.size() != n) {
      cmd::message({"The columns of the diagram", trim(name), "have different lengths.",
                     "The scatter diagram is not stored"},
                   2);
      status = 1;
      return false;
    }
  return true;
}

// The total becomes the divisor that turns occurrences into probabilities, so this test has to
// come before the division. It is 64 bits wide because a sum of 32-bit counts can exceed 32 bits.
bool zero_total(int64_t total, std::string_view name, int32_t& status) {
  if (total != 0) return false;
  cmd::message({"The occurrences of the diagram", trim(name), "sum to zero.", "The scatter diagram is not stored"},
               2);
  status = 1;
  return true;
}

// The physical range of a sea state: no significant wave height above
// kMaxHs metres and no period above kMaxPeriod seconds has been recorded
// at sea; both are positive.
constexpr int32_t kMaxHs = 30, kMaxPeriod = 40;

// False (reported, status 1) when a cell's height or period is outside its
// range; PERIOD names the kind's period.
bool sea_states_in_range(const Row& r, std::string_view period, int32_t& status) {
  for (std::size_t i = 0; i < r.hs.size() && i < r.tz.size(); ++i) {
    // The conditions state what must hold, so a NaN fails them and is refused. The upper limits
    // belong to the range and 0 does not: Hs 30 passes, 30.5 and 0 are refused.
    const bool hs_ok = r.hs[i] > 0.0f && r.hs[i] <= static_cast<float>(kMaxHs);
    if (hs_ok && r.tz[i] > 0.0f && r.tz[i] <= static_cast<float>(kMaxPeriod)) continue;
    base::MSGPUT("Sea state $$$$$ of the diagram");
    base::MSGFIN(static_cast<int32_t>(i + 1));
    base::MSGATX(1, trim(r.name) + ":");
    char value[32];
    // The height is judged first, so a cell with both values out of range is reported by its
    // height. The loop ends at the first bad cell; later ones show up when the diagram is accepted
    // again.
    std::snprintf(value, sizeof value, "%.4g", static_cast<double>(hs_ok ? r.tz[i] : r.hs[i]));
    if (hs_ok)
      base::MSGATX(1, std::string(period) + " = " + value + " s is outside 0 to " + std::to_string(kMaxPeriod) + " s.");
    else
      base::MSGATX(1, std::string("Hs = ") + value + " m is outside 0 to " + std::to_string(kMaxHs) + " m.");
    base::MSGPUT("The scatter diagram is not stored");
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  return true;
}

// A sea state steeper than this, 2 pi Hs / (g Tz^2), is steeper than the
// steepest waves before they break: possible to type, implausible at sea.
constexpr double kBreakingSteepness = 1.0 / 7.0;

// Warns once each of the sea states that are possible but implausible: a
// cell that repeats the height and period of an earlier one (both are kept,
// their probabilities add up) and one steeper than breaking waves. PERIOD
// names the kind's period; TZ_PER_PERIOD turns it into the zero-crossing
// period of a Pierson-Moskowitz sea.
void warn_implausible_sea_states(const Row& r, std::string_view period, double tz_per_period) {
  const std::size_t n = std::min(r.hs.size(), r.tz.size());
  int32_t repeats = 0, steep = 0;
  std::size_t first_repeat = 0, repeated = 0, first_steep = 0;
  double steepness = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // Compares the single precision values exactly. The break counts a cell once however many
    // earlier ones it equals: with three equal cells the second and the third are repeats, both
    // matched to the first, which gives 2.
    for (std::size_t j = 0; j < i; ++j)
      if (r.hs[j] == r.hs[i] && r.tz[j] == r.tz[i]) {
        if (repeats++ == 0) first_repeat = i, repeated = j;
        break;
      }
    // Steepness is judged on Tz, so T1 and Tp are converted first: Tp 8.448 s gives Tz 6 s. With
    // Hs 10 m that is 62.83 / (9.81 * 36) = 0.178, above 1/7 = 0.143; at Tz 7 s it is 0.131 and
    // passes. The division needs a period above 0, which sea_states_in_range has ensured.
    const double tz = r.tz[i] * tz_per_period;
    const double sz = 2.0 * 3.14159265358979 * r.hs[i] / (9.81 * tz * tz);
    // The counter moves only when the left condition holds, so the right side is true for the
    // first steep cell alone and that cell's number and steepness are kept for the message.
    if (sz > kBreakingSteepness && steep++ == 0) first_steep = i, steepness = sz;
  }
  auto value = [](float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", static_cast<double>(v));
    return std::string(text);
  };
  const std::string name = trim(r.name), per(period);
  if (repeats > 0) {
    // One message covers the repeats: the first is given with its values and the others as a
    // number. The count includes the one named, hence the 1 taken off.
    const std::string more =
        repeats > 1 ? "; " + std::to_string(repeats - 1) + " more sea states repeat earlier ones" : "";
    cmd::message({"Sea state " + std::to_string(first_repeat + 1), "of the diagram", name, "repeats the Hs and",
                  per, "of sea state " + std::to_string(repeated + 1),
                  "(" + value(r.hs[first_repeat]) + " m, " + value(r.tz[first_repeat]) + " s)" + more + ":",
                  "both are stored and their probabilities add up."},
                 1);
  }
  if (steep > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", steepness);
    const std::string more = steep > 1 ? "; so are " + std::to_string(steep - 1) + " more sea states" : "";
    cmd::message({"Sea state " + std::to_string(first_steep + 1), "of the diagram", name + ":",
                  "Hs " + value(r.hs[first_steep]) + " m at", per, value(r.tz[first_steep]) + " s",
                  "is steeper than breaking waves", "(2 pi Hs / (g Tz^2) = " + std::string(text) + ", above 1/7)" + more + ";",
                  "it is stored as given."},
                 1);
  }
}

// Reads the cells of a scatter kind; false when refused.
bool read_scatter(Row& r, bool occurrences, int32_t& status) {
  const KindInfo& k = kKinds[r.kind];
  // Has to come before the get calls below, which would otherwise fail in line mode without a word
  // to the user.
  if (no_rows_in_line_mode(occurrences ? k.occ[2] : k.prob[2], status)) return false;
  if (!occurrences) {
    std::vector<float> hs, tz, p;
    if (!cmd::get_reals(k.prob[0], kMaxSeaStates, hs, status) || !cmd::get_reals(k.prob[1], kMaxSeaStates, tz, status) ||
        !cmd::get_reals(k.prob[2], kMaxSeaStates, p, status))
      return false;
    float sum = 0.f;
    for (float x : p) sum += x;
    // The sum is reported for the user to judge and does not decide whether the diagram is
    // accepted. It goes into par[2] as the total of the row.
    base::MSGPUT("Total probability of scatter diagram");
    base::MSGATX(1, trim(r.name));
    base::MSGATX(1, "is: $$$$$$G$$$");
    base::MSGFRE(sum);
    base::MSGUSE(0);
    if (p.empty()) return no_cells(status), false;
    if (!columns_agree({hs, tz}, p.size(), r.name, status)) return false;
    r.hs = hs;
    r.tz = tz;
    r.prb = p;
    // The two zeros hold the place of the distinct counts set at the end of the method. The third
    // value is the total, which stored_occurrences falls back on when a row has no input text.
    r.par = {0.f, 0.f, sum};
  } else {
    std::vector<float> hs, tz;
    std::vector<int32_t> occ;
    if (!cmd::get_reals(k.occ[0], kMaxSeaStates, hs, status) || !cmd::get_reals(k.occ[1], kMaxSeaStates, tz, status) ||
        !cmd::get_ints(k.occ[2], kMaxSeaStates, occ, status))
      return false;
    if (occ.empty()) return no_cells(status), false;
    if (!columns_agree({hs, tz}, occ.size(), r.name, status)) return false;
    int64_t total = 0;
    for (int32_t o : occ) total += o;
    if (zero_total(total, r.name, status)) return false;
    r.hs = hs;
    r.tz = tz;
    // The table holds fractions whatever the input kind. Occurrences 3, 5 and 2 become 0.3, 0.5
    // and 0.2 with total 10 in par[2], and show_scatter multiplies by that total to get the counts
    // back.
    for (int32_t o : occ) r.prb.push_back(static_cast<float>(o) / static_cast<float>(total));
    r.par = {0.f, 0.f, static_cast<float>(total)};
  }
  const std::string_view period = r.kind == kIssc ? "T1" : r.kind == kHsTp ? "Tp" : "Tz";
  // The range comes before the warnings: it refuses the diagram, so no warning is given about
  // cells that are not stored, and it rules out the zero period the steepness would divide by.
  if (!sea_states_in_range(r, period, status)) return false;
  // The zero-crossing period of a Pierson-Moskowitz sea is Tp / 1.408 and
  // T1 / 1.086.
  warn_implausible_sea_states(r, period, r.kind == kIssc ? 1.0 / 1.086 : r.kind == kHsTp ? 1.0 / 1.408 : 1.0);
  // The first two parameters count different heights and different periods, not cells: the cells
  // (1, 5), (1, 6) and (2, 5) give 2 and 2.
  r.par[0] = static_cast<float>(cmd::distinct(r.hs));
  r.par[1] = static_cast<float>(cmd::distinct(r.tz));
  return true;
}

bool read_all_param(Row& r, bool occurrences, int32_t& status) {
  // Holds the six sea state columns in key order. The seventh, the value, is read apart because it
  // is an integer column for occurrences and a real one for probabilities.
  std::vector<std::vector<float>> c(6);
  const auto& keys = occurrences ? kAllOcc : kAllProb;
  if (no_rows_in_line_mode(occurrences ? "AOcc" : "AProb", status)) return false;
  for (int i = 0; i < 6; ++i)
    if (!cmd::get_reals(keys[i], kMaxSeaStates, c[static_cast<std::size_t>(i)], status)) return false;
  std::vector<float> p;
  int64_t total = 0;
  if (occurrences) {
    std::vector<int32_t> occ;
    if (!cmd::get_ints("AOcc", kMaxSeaStates, occ, status)) return false;
    if (occ.empty()) return no_cells(status), false;
    for (int32_t o : occ) total += o;
    // The lengths are compared first and the zero total second, so a diagram with both faults
    // gives one message. Both tests precede the division by the total on the next line.
    if (!columns_agree(c, occ.size(), r.name, status) || zero_total(total, r.name, status)) return false;
    for (int32_t o : occ) p.push_back(static_cast<float>(o) / static_cast<float>(total));
    r.par = {0.f, 0.f, static_cast<float>(total)};
  } else {
    if (!cmd::get_reals("AProb", kMaxSeaStates, p, status)) return false;
    float sum = 0.f;
    for (float x : p) sum += x;
    base::MSGPUT("Total probability of all parameter scatter");
    base::MSGATX(1, trim(r.name));
    base::MSGATX(1, "is: $$$$$$G$$$");
    base::MSGFRE(sum);
    base::MSGUSE(0);
    if (p.empty()) return no_cells(status), false;
    if (!columns_agree(c, p.size(), r.name, status)) return false;
    r.par = {0.f, 0.f, sum};
  }
  // The peak periods and shape factors enter the spectrum through powers
  // and the gamma function: each must be a normal single precision value
  // above 0 (a value typed below 1.1754944e-38 is kept as 0 or cannot be
  // computed with).
  constexpr std::pair<int, const char*> kPositive[] = {
      {1, "the swell's Tp"}, {2, "the swell's shape factor"}, {4, "the wind sea's Tp"}, {5, "the wind sea's shape factor"}};
  // From here on columns are indexed by cell, which relies on columns_agree above. The two heights
  // are not in the list: they are judged by their ratio in the next loop.
  for (std::size_t i = 0; i < p.size(); ++i)
    for (const auto& [col, what] : kPositive) {
      const float v = c[static_cast<std::size_t>(col)][i];
      // Written as the accepted case, so that a NaN, for which the comparison is false, falls
      // through to the refusal.
      if (v >= FLT_MIN) continue;
      base::MSGPUT("Sea state " + std::to_string(i + 1) + " of all parameter scatter " + trim(r.name) + ": " + what);
      base::MSGARE(1, v, "Pretty", 5);
      base::MSGATX(1, "is below 1.1754944e-38 as single precision keeps it (a smaller value is kept as 0):");
      base::MSGPUT("its Ochi-Hubble spectrum cannot be computed. The wave statistics is NOT stored.");
      base::MSGUSE(2);
      status = 1;
      return false;
    }
  // The run forms each sea state's spectrum for a unit swell height: a wind
  // sea far higher than its swell gives ordinates it cannot compute.
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (numerics::ochiHubbleHeightsComputable(c[0][i], c[3][i])) continue;
    base::MSGPUT("Sea state " + std::to_string(i + 1) + " of all parameter scatter " + trim(r.name) +
                 ": the wind sea's Hs");
    base::MSGARE(1, c[3][i], "Pretty", 5);
    base::MSGATX(1, "is more than");
    base::MSGARE(1, static_cast<float>(numerics::kOchiHubbleMaxHeightRatio), "Pretty", 5);
    base::MSGATX(1, "times the swell's Hs");
    base::MSGARE(1, c[0][i], "Pretty", 5);
    base::MSGATX(0, ":");
    base::MSGPUT("its Ochi-Hubble spectrum cannot be computed. The wave statistics is NOT stored.");
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  // The row itself keeps the swell's height and period, so the distinct counts below describe the
  // swell. The other four values of a cell travel in wind and end up in the cell's own shape
  // function, written by ochi_hubble_shapes.
  r.hs = c[0];
  r.tz = c[1];
  r.prb = p;
  for (std::size_t i = 0; i < p.size(); ++i) r.wind.push_back({c[2][i], c[3][i], c[4][i], c[5][i]});
  r.par[0] = static_cast<float>(cmd::distinct(r.hs));
  r.par[1] = static_cast<float>(cmd::distinct(r.tz));
  return true;
}

// Parameter layout: 0 to 2 are set to 1, 3 is the number of weather lines, 4 NHs, 5 NTz, 6 the
// distribution, 7 NSD, 8 to 11 MaxHs, AH, BH and Steep, 12 to 14 AT, BT and Cond, and the weather
// table follows from 15. show_nordenstrom reads by the same numbers, so the two must change
// together.
bool read_nordenstrom(Row& r, int32_t& status) {
  r.par.assign(kNordPar, 0.f);
  r.par[0] = r.par[1] = r.par[2] = 1.f;
  std::vector<std::vector<float>> c(5);
  for (int i = 0; i < 5; ++i)
    if (!cmd::get_reals(kNordColumns[i], kMaxWeather, c[static_cast<std::size_t>(i)], status)) return false;
  const std::size_t n = c[4].size();
  if (!columns_agree({c[0], c[1], c[2], c[3]}, n, r.name, status)) return false;
  r.par[3] = static_cast<float>(n);
  // Stored line by line although read column by column: Gamma (j = 4) of the second line (i = 1)
  // goes to 15 + 5 + 4 = 24.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < 5; ++j) r.par[15 + 5 * i + j] = c[j][i];
  int32_t ntz = 0, nsd = 0, nhs = 0;
  std::string dis;
  if (!cmd::get_int("NTz", ntz, status) || !cmd::get_alt("TzDis", 20, dis, status)) return false;
  const int32_t d = base::TXFIND(dis, {"Normal", "Log Normal"});
  if (d != 1 && d != 2) {
    cmd::message({"The Tz distribution", trim(dis), "is neither Normal nor Log Normal."}, 2);
    status = 1;
    return false;
  }
  r.par[5] = static_cast<float>(ntz);
  // TXFIND counts from 1, the stored value from 0: Normal is 0 and Log Normal is 1, the value
  // show_nordenstrom tests for.
  r.par[6] = static_cast<float>(d - 1);
  if (!cmd::get_int("NSD", nsd, status)) return false;
  r.par[7] = static_cast<float>(nsd);
  const std::pair<std::string_view, int> reals1[] = {{"AT", 12}, {"BT", 13}, {"Cond", 14}};
  for (auto [k, i] : reals1)
    if (!cmd::get_real(k, r.par[static_cast<std::size_t>(i)], status)) return false;
  if (!cmd::get_int("NHs", nhs, status)) return false;
  r.par[4] = static_cast<float>(nhs);
  const std::pair<std::string_view, int> reals2[] = {{"MaxHs", 8}, {"AH", 9}, {"BH", 10}, {"Steep", 11}};
  for (auto [k, i] : reals2)
    if (!cmd::get_real(k, r.par[static_cast<std::size_t>(i)], status)) return false;
  return true;
}

// An array that holds values must be emptied first, or the new cells would join the old ones; an
// empty one takes a plain JPUT. V is a copy because store has the row as const while DEDYAR also
// reads into the vector it is given.
void put_reals_field(const Ids& d, int32_t rec, int32_t fld, std::vector<float> v) {
  int32_t n = static_cast<int32_t>(v.size());
  tabledb::DEDYAR(dynamic_count(d.tab, rec, fld) > 0 ? kReplace : tabledb::JPUT, d.tab, rec, fld, 1, n, v);
}
void put_names_field(const Ids& d, int32_t rec, int32_t fld, std::vector<std::string> v) {
  int32_t n = static_cast<int32_t>(v.size());
  tabledb::DEDYAC(dynamic_count(d.tab, rec, fld) > 0 ? kReplace : tabledb::JPUT, d.tab, rec, fld, 1, n, v, 8);
}

// The length of the parameter array is fixed here, when the row is made: 3 or kNordPar values.
// Returns 0 with the failure reported and status set, and store then stops before it writes a
// field.
int32_t new_row(const Ids& d, int32_t npar, std::string_view name, int32_t& status) {
  const int32_t size[1] = {npar}, fld[1] = {d.par};
  int32_t rec = 0, ierr = 0;
  tabledb::DERECV(d.tab, 1, size, fld, rec, ierr);
  if (ierr == 0 && rec > 0) return rec;
  cmd::message({"Cannot establish wave statistics", trim(name), "status", std::to_string(ierr)}, 2);
  status = 1;
  return 0;
}

// Ochi-Hubble shape functions of the sea states: the numbers are the next
// ones that no function holds, so that two functions never share a name.
std::vector<std::string> ochi_hubble_shapes(const Row& r, const std::vector<std::string>& reuse) {
  const int32_t fun = table_id("FUN"), fnam = field_id("FUN.NAM"), fpar = field_id("FUN.PAR");
  // The count is just a starting point, and the search below steps over numbers in use. With
  // functions 1, 2 and 4 left the count is 3, the search starts at 4, finds it taken and uses 5.
  const int32_t k = static_cast<int32_t>(cmd::names("FUN.NAM", "WAV-SHA-OCHIHUBB", 8).size());
  std::vector<std::string> out;
  int32_t next = k + 1;
  for (int32_t i = 0; i < r.n(); ++i) {
    const auto& w = r.wind[static_cast<std::size_t>(i)];
    // REUSE is either empty or has one name per cell, since it is indexed by cell; store passes
    // the old names only when the number of cells is unchanged. A name whose function no longer
    // exists falls through and gets a new function.
    if (!reuse.empty()) {
      const int32_t rec = find_row(fun, fnam, reuse[static_cast<std::size_t>(i)]);
      if (rec != 0) {
        std::vector<float> p{static_cast<float>(k + i + 1), w[0], w[1], w[2], w[3]};
        int32_t five = 5;
        tabledb::DSXS(tabledb::JPUT, fun, rec, fpar, p, 5, five);
        put_text(fun, rec, field_id("FUN.TYP"), "WAV-SHA-OCHIHUBB", 16);
        out.push_back(reuse[static_cast<std::size_t>(i)]);
        continue;
      }
    }
    while (find_row(fun, fnam, numbered_name("PDOH", next)) != 0) ++next;
    // The number goes into the first parameter and into the name, so next may be raised only after
    // both are formed. The four values that follow are the ones show_all_param reads back from
    // positions 1 to 4.
    const float p[5] = {static_cast<float>(next), w[0], w[1], w[2], w[3]};
    const std::string name = numbered_name("PDOH", next++);
    new_function(name, "WAV-SHA-OCHIHUBB", p, 5);
    out.push_back(padded(name, 8));
  }
  return out;
}

// A name without a function is passed over, so a list that names the same function twice, or one
// deleted before, needs no special care.
void delete_functions(const std::vector<std::string>& names) {
  const int32_t fun = table_id("FUN"), fnam = field_id("FUN.NAM");
  for (const std::string& n : names) {
    const int32_t rec = find_row(fun, fnam, n);
    if (rec != 0) tabledb::DERECD(fun, rec);
  }
}

// Works in one of three ways: a create makes a row, a change with the same number of cells
// overwrites the old row in place, and a change of that number fills a new row and then deletes
// the old one. A Nordenstrom row counts as one cell and is overwritten in place. OLD is used for a
// change only.
void store(const Row& r, bool create, int32_t old, int32_t& status) {
  const Ids d = ids();
  const bool nord = r.kind == kNord;
  const int32_t npar = nord ? kNordPar : 3;
  const int32_t n = nord ? 1 : r.n();
  std::vector<std::string> old_spr, old_spc;
  // Read before the first write, because the shape functions and the row these names come from may
  // be deleted or overwritten below.
  if (!create) {
    old_spr = dyn_names(d.tab, old, d.spr);
    old_spc = dyn_names(d.tab, old, d.spc);
  }
  const bool same_n = !create && static_cast<int32_t>(old_spc.size()) == n;
  const bool replace = !create && !nord && !same_n;
  // The old functions go first, so that ochi_hubble_shapes no longer counts them and their numbers
  // can be taken again by the new cells.
  if (replace && r.kind == kAllPar) delete_functions(old_spc);
  const int32_t rec = create || replace ? new_row(d, npar, r.name, status) : old;
  if (rec == 0) return;
  put_text(d.tab, rec, d.nam, r.name, 8);
  put_text(d.tab, rec, d.txt, r.descr, 72);
  put_text(d.tab, rec, d.typ, kKinds[r.kind].stored, 17);
  if (r.kind == kAllPar) put_text(d.tab, rec, d.asp, r.spectrum, 20);
  if (!nord) put_text(d.tab, rec, d.inp, r.input, 20);
  std::vector<float> par = r.par;
  int32_t np = npar;
  tabledb::DSXS(tabledb::JPUT, d.tab, rec, d.par, par, npar, np);
  if (!nord) {
    put_reals_field(d, rec, d.hsi, r.hs);
    put_reals_field(d, rec, d.tzi, r.tz);
    put_reals_field(d, rec, d.prb, r.prb);
  }
  std::vector<std::string> spc;
  // Three sources of shape names: an all-parameter cell has its own function, an unchanged number
  // of cells keeps the names the row had, and otherwise the default shape of the kind fills the
  // list.
  if (r.kind == kAllPar) spc = ochi_hubble_shapes(r, same_n ? old_spc : std::vector<std::string>{});
  else if (same_n && !nord) spc = old_spc;
  else spc.assign(static_cast<std::size_t>(n), padded(kKinds[r.kind].shape, 8));
  std::vector<std::string> spr(static_cast<std::size_t>(n), padded("NONE", 8));
  // Spreading follows the cells by position while the old list is long enough, else its first name
  // is used throughout. Old names A, B, C give A, B for 2 cells and A, A, A, A, A for 5.
  if (!create && !old_spr.empty())
    for (int32_t i = 0; i < n; ++i)
      spr[static_cast<std::size_t>(i)] =
          i == 0 || static_cast<int32_t>(old_spr.size()) >= n ? old_spr[static_cast<std::size_t>(i)] : old_spr[0];
  put_names_field(d, rec, d.spc, spc);
  put_names_field(d, rec, d.spr, spr);
  // The old row goes last, when the new one has its fields and both name lists. The user is asked
  // to look at the spreading because positions may now stand for other sea states.
  if (replace) {
    tabledb::DERECD(d.tab, old);
    cmd::message({"The number of wave statistics data for", trim(r.name), "has changed. Check assigned wave spreading."},
                 0);
    // An all-parameter diagram is left out of this message: its shapes were built from the input
    // and not reset to a default.
    if (r.kind != kAllPar)
      cmd::message({"The spectrum shapes of the sea states of", trim(r.name), "are reset to",
                    kKinds[r.kind].shape}, 1);
  }
  if (!nord || create) {
    std::string name = padded(r.name, 8);
    int32_t ignored = 0;
    base::CALLT2("WSSNEW", name, ignored);
  }
  if (!ensure_shape("PDPM1", "WAV-SHA-PM") || !ensure_shape("PDTS", "WAV-SHA-TORS")) status = 1;
}

// Checks the name, the kind and the input kind, then lets the reader of that kind fill the Row,
// and calls store last. A refusal on the way leaves the table untouched, because the steps before
// store only read.
void accept(std::string_view action, int32_t& status) {
  const bool create = action.substr(0, 3) == "Cre";
  const Ids d = ids();
  Row r;
  if (!cmd::get_text("Name", 8, r.name, status) || reserved(r.name, status)) return;
  const int32_t old = find_row(d.tab, d.nam, r.name);
  // A create needs a free name and a change an existing one. After this test old is 0 for a create
  // and a valid row for a change.
  if ((create && old != 0) || (!create && old == 0)) {
    status = 1;
    return;
  }
  std::string type;
  if (!cmd::get_text("Descr", 72, r.descr, status) || !cmd::get_alt("Type", 20, type, status)) return;
  r.kind = base::TXFIND(type, std::span<const std::string_view>(kDialogTypes), 5);
  if (r.kind < 1 || r.kind > 5) {
    status = 1;
    return;
  }
  if (!create) {
    const int32_t stored = kind_of(get_text(d.tab, old, d.typ, 17));
    if (stored != r.kind) {
      cmd::message({"Wave statistics", trim(r.name), "is of type", trim(get_text(d.tab, old, d.typ, 17)),
                    "and cannot be changed to another type."},
                   2);
      status = 1;
      return;
    }
  }
  bool occurrences = false;
  if (r.kind != kNord) {
    if (r.kind == kAllPar) {
      if (!cmd::get_alt("SpcTyp", 20, r.spectrum, status)) return;
      if (base::TXFIND(r.spectrum, {"Ochi Hubble"}) != 1) {
        status = 1;
        return;
      }
    }
    if (create) {
      std::string in;
      if (!cmd::get_alt(kKinds[r.kind].input, 20, in, status)) return;
      const int32_t code = base::TXFIND(in, {"Probability", "Occurence"});
      if (code != 1 && code != 2) {
        status = 1;
        return;
      }
      occurrences = code == 2;
    } else {
      // On a change the input option of the dialog is not read. The stored row decides which set
      // of keys holds the columns, so the values have to be given under the keys show filled.
      const std::vector<float> p = params(d, old);
      occurrences = stored_occurrences(d, old, p[2]);
    }
    // Written out again as text, so a row that had none and was judged by its total gets one with
    // its first change.
    r.input = occurrences ? "Occurence" : "Probability";
  }
  const bool ok = r.kind == kNord ? read_nordenstrom(r, status)
                  : r.kind == kAllPar ? read_all_param(r, occurrences, status)
                                      : read_scatter(r, occurrences, status);
  if (ok) store(r, create, old, status);
}

// --- Showing a row -------------------------------------------------------------------
int32_t show_scatter(const Ids& d, int32_t rec, const KindInfo& k, float total, States& s, int32_t& status) {
  const std::vector<float> hs = dyn_reals(d.tab, rec, d.hsi), tz = dyn_reals(d.tab, rec, d.tzi),
                           p = dyn_reals(d.tab, rec, d.prb);
  if (!stored_occurrences(d, rec, total)) {
    if (!cmd::put_reals(k.prob[0], hs, status) || !cmd::put_reals(k.prob[1], tz, status) ||
        !cmd::put_reals(k.prob[2], p, status))
      return status;
    s.clear("InpOccu");
  } else {
    std::vector<int32_t> occ;
    // Rounded rather than cut: 0.3 * 10 in single precision can come out just below 3, and cutting
    // would show 2.
    for (float x : p) occ.push_back(static_cast<int32_t>(std::lround(x * total)));
    if (!cmd::put_reals(k.occ[0], hs, status) || !cmd::put_reals(k.occ[1], tz, status) ||
        !cmd::put_ints(k.occ[2], occ, status))
      return status;
    s.clear("InpProb");
  }
  return s.hand_over();
}

int32_t show_all_param(const Ids& d, int32_t rec, float total, States& s, int32_t& status) {
  std::vector<std::vector<float>> c(7);
  c[0] = dyn_reals(d.tab, rec, d.hsi);
  c[1] = dyn_reals(d.tab, rec, d.tzi);
  c[6] = dyn_reals(d.tab, rec, d.prb);
  const std::vector<std::string> spc = dyn_names(d.tab, rec, d.spc);
  const int32_t fun = table_id("FUN"), fnam = field_id("FUN.NAM"), fpar = field_id("FUN.PAR");
  for (std::size_t i = 0; i < c[6].size(); ++i) {
    // A shape deleted by another command shows zeros.
    std::vector<float> p(5, 0.f);
    // The list of names may be shorter than the list of cells, so the index is tested before the
    // lookup. Either way the cell gets a value in each column, which keeps the columns equal in
    // length.
    const int32_t f = i < spc.size() ? find_row(fun, fnam, spc[i]) : 0;
    if (f != 0) {
      int32_t five = 5;
      tabledb::DSXS(tabledb::JGET, fun, f, fpar, p, 5, five);
    }
    // Position 0 holds the number of the function and is skipped; positions 1 to 4 fill columns 2
    // to 5: the swell's shape factor, then the wind sea's height, Tp and shape factor.
    for (std::size_t j = 0; j < 4; ++j) c[2 + j].push_back(p[1 + j]);
  }
  const bool occ = stored_occurrences(d, rec, total);
  for (int i = 0; i < 6; ++i)
    if (!cmd::put_reals(occ ? kAllOcc[i] : kAllProb[i], c[static_cast<std::size_t>(i)], status)) return status;
  if (occ) {
    std::vector<int32_t> o;
    for (float x : c[6]) o.push_back(static_cast<int32_t>(std::lround(x * total)));
    if (!cmd::put_ints("AOcc", o, status)) return status;
    s.clear("InpProb");
  } else {
    if (!cmd::put_reals("AProb", c[6], status)) return status;
    s.clear("InpOccu");
  }
  return s.hand_over();
}

int32_t show_nordenstrom(const std::vector<float>& p, States& s, int32_t& status) {
  // The number of lines comes from the table as a real. Rounding and limiting it to 0 to
  // kMaxWeather keeps the index below at 114 or less.
  const int32_t n = std::clamp<int32_t>(static_cast<int32_t>(std::lround(p[3])), 0, kMaxWeather);
  for (std::size_t j = 0; j < 5; ++j) {
    std::vector<float> col;
    for (int32_t i = 0; i < n; ++i) col.push_back(p[15 + 5 * static_cast<std::size_t>(i) + j]);
    if (!cmd::put_reals(kNordColumns[j], col, status)) return status;
  }
  const int32_t dis = static_cast<int32_t>(std::lround(p[6]));
  if (!cmd::put_int("NTz", static_cast<int32_t>(std::lround(p[5])), status) ||
      !cmd::put_alt("TzDis", padded(dis == 1 ? "Log Normal" : "Normal", 20), status) ||
      !cmd::put_int("NSD", static_cast<int32_t>(std::lround(p[7])), status) || !cmd::put_real("AT", p[12], status) ||
      !cmd::put_real("BT", p[13], status) || !cmd::put_real("Cond", p[14], status) ||
      !cmd::put_int("NHs", static_cast<int32_t>(std::lround(p[4])), status) ||
      !cmd::put_real("MaxHs", p[8], status) || !cmd::put_real("AH", p[9], status) ||
      !cmd::put_real("BH", p[10], status) || !cmd::put_real("Steep", p[11], status))
    return status;
  return s.hand_over();
}

void show(int32_t& status) {
  const Ids d = ids();
  std::string name;
  if (!cmd::get_text("Name", 8, name, status)) return;
  const int32_t rec = find_row(d.tab, d.nam, name);
  if (rec == 0) {
    cmd::message({"Wave statistics", trim(name), "does not exists"}, 2);
    ui::AINTRY(1);
    status = 1;
    return;
  }
  // Text, type and parameters are read once here and handed down; p[2] is the total that tells
  // occurrences from probabilities and scales them back.
  const std::string text = get_text(d.tab, rec, d.txt, 72), type = get_text(d.tab, rec, d.typ, 17);
  const std::vector<float> p = params(d, rec);
  if (reserved(name, status)) return;
  const int32_t kind = kind_of(type);
  if (kind == 0) {
    cmd::message({"Wave statistics", trim(name), "is of type", trim(type), "and cannot be shown."}, 2);
    status = 1;
    return;
  }
  States s;
  if (!cmd::put_text("Name", name, status) || !cmd::put_text("Descr", text, status) ||
      !cmd::put_alt("Type", padded(kKinds[kind].dialog, 20), status))
    return;
  // keep_only comes before the show method in each case, because that method ends with hand_over,
  // which passes the states on.
  switch (kind) {
    case kScatter: s.keep_only({"ScatDia"}); status = show_scatter(d, rec, kKinds[kind], p[2], s, status); break;
    case kIssc: s.keep_only({"IsscScat"}); status = show_scatter(d, rec, kKinds[kind], p[2], s, status); break;
    case kAllPar: s.keep_only({"AllParScat"}); status = show_all_param(d, rec, p[2], s, status); break;
    case kNord: s.keep_only({"NordS"}); status = show_nordenstrom(p, s, status); break;
    default: break;  // Hs-Tp: the common items only
  }
}

void defaults(int32_t& status) {
  if (!cmd::put_alt("Type", padded("Scatter Diagram", 20), status) ||
      !cmd::put_alt("Input", padded("Probability", 20), status))
    return;
  // The columns of the scatter kinds and the weather table are cleared whatever type is preset, so
  // that no values of an earlier diagram remain when the user picks another type.
  for (std::string_view k : {"ProHs", "ProTz", "Prob", "OccHs", "OccTz", "Occur", "IProHs", "IProT1", "IProb",
                             "IOccHs", "IOccT1", "IOccur", "TpProHs", "TpProTp", "TpProb", "TpOccHs", "TpOccTp",
                             "TpOccur", "Tv", "ProTv", "H0", "HcH0", "Gamma"})
    if (!cmd::undefine(k, status)) return;
  if (!cmd::put_int("NTz", 20, status) || !cmd::put_alt("TzDis", padded("Normal", 20), status) ||
      !cmd::put_int("NSD", 3, status) || !cmd::put_real("AT", 2.83f, status) || !cmd::put_real("BT", 0.44f, status) ||
      !cmd::put_real("Cond", 0.12f, status) || !cmd::put_int("NHs", 11, status) ||
      !cmd::put_real("MaxHs", 21.0f, status) || !cmd::put_real("AH", 1.68f, status) ||
      !cmd::put_real("BH", 0.75f, status) || !cmd::put_real("Steep", 0.143f, status))
    return;
  for (std::string_view k : {"PHss", "PTps", "PShs", "PHsw", "PTpw", "PShw", "AProb", "OHss", "OTps", "OShs", "OHsw",
                             "OTpw", "OShw", "AOcc"})
    if (!cmd::undefine(k, status)) return;
}

}  // namespace

const HandlerTable& EFCWST_table() {
  // EFCWST switches on the position in this list, so a new action belongs at the end; one put in
  // between would shift the cases after it.
  static const HandlerTable t{"EFCWST",
                              {{"Cre+WSt+Upd"},
                               {"Cha+WSt+Upd"},
                               {"Cha+WSt+Nam+Upd", {"Name"}},
                               {"Cre+WSt+Nam+Acc", {"Name"}},
                               {"Cha+WSt+Nam+Fil"},
                               {"Cre+WSt+Acc", {"Name", "Descr", "Type"}},
                               {"Cha+WSt+Acc", {"Name", "Descr", "Type"}}}};
  return t;
}

void EFCWST(std::string_view action, int32_t& status) {
  status = 0;
  const std::string a = trim(action);
  switch (cmd::action_index(EFCWST_table(), a)) {
    case 0: return defaults(status);
    case 1: return;
    case 2: return show(status);
    case 3: {
      // Tells the user of a taken name as soon as it is entered. accept makes the same test by
      // itself, so it does not depend on this action having run.
      std::string name;
      if (!cmd::get_text("Name", 8, name, status)) return;
      if (find_row(table_id("WST"), field_id("WST.NAM"), name) == 0) return;
      base::MSGPUT("Wave statistics $$$$$$$$$$$$ already exists");
      base::MSGFTX(trim(name));
      base::MSGUSE(2);
      ui::AINTRY(1);
      status = 1;
      return;
    }
    case 4: return (void)cmd::put_texts("Name", cmd::names("WST.NAM", "", 8), status);
    default: break;
  }
  // The two accept actions have no case of their own and arrive here through the default.
  // Cre+WSt+Nam+Acc contains the same parts, but case 3 has dealt with it before this test is
  // reached.
  if ((a.find("Cre+WSt") != std::string::npos || a.find("Cha+WSt") != std::string::npos) &&
      a.find("Acc") != std::string::npos)
    return accept(a, status);
  cmd::illegal("EFCWST", a, status);
}

}  // namespace envfat
