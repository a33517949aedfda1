// Kdprht: the fatigue check results of the hotspots of one run, three rows
// per hotspot (the hotspot and its points t/2 and 3t/2), in the order of the
// priority, filtered by the usage-factor range, with the hotspot list and
// run summary above and the counts below.

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "app/print/results/results.h"
#include "app/print/results/rows.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/hotspot/hotspot.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/selection/state/state.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "platform/sys/alloc.h"
#include "tabledb/core/ds.h"

namespace print {

namespace {

using namespace detail;

// The values index the name list in hotIds(), so both must keep the same order. The element,
// coordinate, surface, node and weld-line groups start at 3, 6, 9, 12 and 15. In a group of three
// the order is hotspot, t/2, 3t/2, so base + p picks the field of point p: kHCo + 1 is 7,
// "HOT.COI".
enum HotField : std::size_t { kHNme, kHTxt, kHRef, kHEl, kHCo = kHEl + 3, kHSu = kHCo + 3, kHNd = kHSu + 3, kHWnl = kHNd + 3 };

// One table object, built at the first call and shared by later ones; resolve() runs at every
// call, so callers come through here instead of keeping identifiers of their own.
respdata::TableIds& hotIds() {
  static respdata::TableIds t("HOT", {"HOT.NME", "HOT.TXT", "HOT.REF", "HOT.ELH", "HOT.ELI", "HOT.ELJ", "HOT.COH",
                                      "HOT.COI", "HOT.COJ", "HOT.SUH", "HOT.SUI", "HOT.SUJ", "HOT.NDH", "HOT.NDI",
                                      "HOT.NDJ", "HOT.WNL"});
  t.resolve();
  return t;
}

// The work lists kept between calls: identifiers and first usage records.
struct HotspotWorkLists {
  // Parallel lists: ids[i] is 10000 + the hotspot's number, first[i] the usage record that put it
  // in the list. Entries from the listed count on are 0.
  std::vector<int32_t> ids, first;
  // The count both lists were last sized for; -1 matches no table size and so forces an
  // allocation.
  int32_t size = -1;
  bool hotKnown = false;  // the HOT fields have been resolved once
};
HotspotWorkLists& workLists() {
  static HotspotWorkLists w;
  return w;
}

// Reads the three coordinates of one point as stored in the HOT table. The array starts as zeros,
// so a value the read does not set comes back as 0.
std::array<double, 3> coords(int32_t rec, int32_t fld) {
  std::array<double, 3> c{};
  int32_t used = 3;
  tabledb::DSXE(tabledb::JGET, hotIds().tab(), rec, fld, std::span<double>(c), 3, used);
  return c;
}

// Indexed by the point digit of HTP minus one, so 2xxxx gives "t1/2".
const char* const kLabels[3] = {"HotS", "t1/2", "t3/2"};

// What one point row shows.
struct PointRow {
  std::string hotName, label, status, element, node, side, code, thickness, sn, refWord, angle;
  // The number of characters to print from thickness and angle, which may carry blanks or zeros
  // behind them.
  int32_t thicknessLen = 0, angleLen = 0;
  float usage = 0, life = 0, cycles = 0, distance = 0;
  std::array<double, 3> xyz{};
  std::array<float, 3> weibull{};
  FactorTexts factors;
  SeaStateTexts sea;
  // Taken from the row context: true shows the worst sea state and its texts in place of the
  // status.
  bool wss = false;
};

// Fills the cells of one record (table, line, column) and then the numbered extra buffers. With
// sea states the sea number and wave height stand before the usage, so the element moves from
// column 5 to 6. The extra buffers change with the mode too: 4 to 6 hold sea texts in one and
// coordinates in the other, so a new value needs a place in both branches.
void fillLandscape(int32_t t, const PointRow& r, bool full, int32_t lines, bool weld, ExtraBuffers& b) {
  putText(t, 1, 1, r.hotName, 8);
  putText(t, 1, 2, r.label, 4);
  if (r.wss) {
    putText(t, 1, 3, r.sea.number, 6);
    putText(t, 1, 4, r.sea.height, r.sea.heightLen);
    putReal(t, 1, 5, r.usage);
    putText(t, 1, 6, r.element, 8);
  } else {
    putText(t, 1, 3, r.status, 6);
    putReal(t, 1, 4, r.usage);
    putText(t, 1, 5, r.element, 8);
  }
  // The element's column; its type code and the weld angle go below it and must move with it.
  const int32_t ec = r.wss ? 6 : 5;
  // The second and third lines exist just in the full print, and just when the layout gives a
  // record that many lines.
  if (full && lines >= 2) {
    putText(t, 2, 2, r.node, 8);
    if (r.wss) {
      putText(t, 2, 3, r.sea.direction, r.sea.directionLen);
      putText(t, 2, 4, r.sea.period, r.sea.periodLen);
    }
    putText(t, 2, ec, r.code, 6);
  }
  if (full && lines >= 3 && weld) putText(t, 3, ec, r.angle, r.angleLen);
  b.text(1, r.sn, 16);
  b.real(2, r.life);
  b.real(3, r.cycles);
  b.real(7, r.distance);
  b.text(8, r.thickness, std::min(r.thicknessLen, 9));
  const bool weib = selection::weibullFit().on == 1;
  if (r.wss) {
    b.text(4, r.sea.statistics);
    b.text(5, r.sea.spectrum);
    b.text(6, r.sea.spreading);
    for (int32_t i = 0; i < 3; ++i) b.real(9 + i, static_cast<float>(r.xyz[static_cast<std::size_t>(i)]));
    for (int32_t i = 0; i < 3; ++i) b.text(12 + i, r.factors.text[static_cast<std::size_t>(i)], r.factors.len[static_cast<std::size_t>(i)]);
    if (weib)
      for (int32_t i = 0; i < 3; ++i) b.real(19 + i, r.weibull[static_cast<std::size_t>(i)]);
  } else {
    for (int32_t i = 0; i < 3; ++i) b.real(4 + i, static_cast<float>(r.xyz[static_cast<std::size_t>(i)]));
    for (int32_t i = 0; i < 3; ++i) b.text(9 + i, r.factors.text[static_cast<std::size_t>(i)], r.factors.len[static_cast<std::size_t>(i)]);
    if (weib)
      for (int32_t i = 0; i < 3; ++i) b.real(12 + i, r.weibull[static_cast<std::size_t>(i)]);
  }
}

void fillPortrait(int32_t t, const PointRow& r, bool full, int32_t lines, bool weld, ExtraBuffers& b) {
  putText(t, 1, 1, r.hotName, 8);
  putText(t, 1, 2, r.label, 4);
  putText(t, 1, 3, r.wss ? r.sea.number : r.status, 6);
  putReal(t, 1, 4, r.usage);
  putText(t, 1, 5, r.element, 8);
  if (full) {
    if (lines >= 2) {
      putText(t, 2, 2, r.node, 8);
      putText(t, 2, 5, r.code, 6);
      if (r.wss) putText(t, 2, 3, r.sea.direction, r.sea.directionLen);
    }
    if (lines >= 3) {
      putText(t, 3, 5, r.side, 8);
      if (r.wss) putText(t, 3, 3, r.sea.height, r.sea.heightLen);
    }
    if (lines >= 4) {
      if (r.wss) putText(t, 4, 3, r.sea.period, r.sea.periodLen);
      if (weld) putText(t, 4, 5, r.angle, r.angleLen);
    }
  }
  b.real(1, r.life);
  b.real(2, r.cycles);
  b.text(3, " " + r.sn);
  for (int32_t i = 0; i < 3; ++i) b.real(4 + i, static_cast<float>(r.xyz[static_cast<std::size_t>(i)]));
  for (int32_t i = 0; i < 3; ++i) b.text(7 + i, r.factors.text[static_cast<std::size_t>(i)], r.factors.len[static_cast<std::size_t>(i)]);
  // The added blank counts as a character: a thickness of 5 characters is put with length 6, and
  // the total stops at 9.
  b.text(10, " " + r.thickness, std::min(r.thicknessLen + 1, 9));
  b.text(11, " " + r.refWord);
  b.real(12, r.distance);
  // The first buffer for the Weibull values: 13, or 16 when the three sea texts have taken 13 to
  // 15.
  int32_t next = 13;
  if (r.wss) {
    b.text(13, r.sea.statistics);
    b.text(14, r.sea.spectrum);
    b.text(15, r.sea.spreading);
    next = 16;
  }
  if (selection::weibullFit().on == 1)
    for (int32_t i = 0; i < 3; ++i) b.real(next + i, r.weibull[static_cast<std::size_t>(i)]);
}

// Writes one record as a single line. The order of these calls is the order of the columns, so it
// has to agree with the headings. Returns false when the output says to stop, which ends the print
// in Kdprht.
bool fillWide(int32_t t, const PointRow& r, bool weld) {
  WideRecord w(t);
  w.text(r.hotName, 8);
  w.text(r.label, 4);
  w.results(r.wss, r.sea, r.status, r.usage, r.life, r.cycles);
  w.text(r.element, 8);
  w.text(r.node, 8);
  w.text(r.side, 8);
  w.text(r.code, 6);
  w.text(r.thickness, std::min(r.thicknessLen, 8));
  w.text(r.sn, 16);
  for (double c : r.xyz) w.real(static_cast<float>(c));
  w.real(r.distance);
  w.text(r.refWord, 9);
  w.factors(r.factors);
  w.weibull(r.weibull);
  // Last, because the column is there just when weld normal lines are in use; the columns before
  // it keep their places.
  if (weld) w.text(r.angle, r.angleLen);
  return w.output();
}

}  // namespace

// Works in three passes: collect the hotspots of the current run in priority order, write the
// heading for all of them, then find the three point records of each and print them if the range
// lets the hotspot through. An empty table or a stopped print still returns status 0; 1 means the
// work lists could not be made.
void Kdprht(const ResultPrintRequest& q, std::string& runName, int32_t sortOption, int32_t& status) {
  status = 0;
  selection::ModelDirectory md;
  const RowContext c(q);
  const int32_t t = c.table, orient = c.orient, lines = c.lines;
  const bool wss = c.wss, full = c.full, weld = c.weld;
  respdata::TableIds& u = useIds();
  const respdata::TableIn use = useTable();
  // Changes the caller's string before any early return: "  R1    " becomes "R1      ".
  base::TXCONV(runName, "Left");
  if (respdata::record_count(use) == 0) {
    noteLine(t, "The USE table contains no records");
    return;
  }
  HotspotWorkLists& w = workLists();
  // Looks for a hotspot record of any run, not just the current one. Once found, the flag stays
  // set and later calls skip the search.
  if (!w.hotKnown) {
    bool any = false;
    for (int32_t rec : visitOrder(use, "MWL"))
      if (sameWord(respdata::get_text(use, rec, u[kUFcp], 8), "HOTSPOTS")) {
        any = true;
        break;
      }
    if (any) w.hotKnown = true;
  }
  respdata::TableIds& h = hotIds();
  const int32_t nhot = records(h.tab());
  if (!w.hotKnown || nhot == 0) {
    int32_t st = 0;
    base::PTATXT(t, 1, 1, st);
    lineAndMessage(t, "The HOTSPOT table contains no records");
    return;
  }
  // The lists are resized just when the number of hotspots has changed. After a failure size goes
  // back to -1, so the next call tries again rather than using lists of unknown length.
  if (w.size != nhot) {
    if (!platform::sys::try_resize(w.ids, static_cast<std::size_t>(nhot), "Kdprht") ||
        !platform::sys::try_resize(w.first, static_cast<std::size_t>(nhot), "Kdprht")) {
      allocationFailure("Kdprht");
      w.size = -1;
      status = 1;
      return;
    }
    w.size = nhot;
  }
  // The lists outlive the call, so entries of the previous print must be cleared.
  std::fill(w.ids.begin(), w.ids.end(), 0);
  std::fill(w.first.begin(), w.first.end(), 0);

  // The hotspot records, through the sorted index of their names.
  std::set<int32_t> hotRecords;
  // Positions in the name index run from 1 to nhot. The set is later used to drop usage records
  // whose hotspot is no longer in the table.
  for (int32_t pos = 1; pos <= nhot; ++pos) {
    int32_t rec = 0;
    tabledb::DSADIX(h.tab(), h[kHNme], tabledb::JNONE, pos, rec);
    if (rec > 0) hotRecords.insert(rec);
  }
  const int32_t current = run::currentRun().record;
  // This order serves twice: it ranks the hotspots here and decides which record is met first when
  // the points are looked up below.
  const std::vector<int32_t> order = visitOrder(use, q.priority);
  int32_t listed = 0;
  for (int32_t rec : order) {
    if (respdata::get_int(use, rec, u[kURun]) != current) continue;
    if (!sameWord(respdata::get_text(use, rec, u[kUFcp], 8), "HOTSPOTS")) continue;
    const int32_t hot = respdata::get_int(use, rec, u[kUHot]);
    if (hot == -1 || hotRecords.count(hot) == 0) continue;
    // HTP is point * 10000 + hotspot number: 20001 is the t/2 point of hotspot 1.
    const int32_t htp = respdata::get_int(use, rec, u[kUHtp]);
    // The lists have nhot entries; stopping here keeps the writes below inside them.
    if (listed >= nhot) break;
    // With interpolation points, a hotspot is ranked by whichever of its points comes first in the
    // order. If 20001 leads, id is 10000 + 1 = 10001, and the later 10001 and 30001 are skipped
    // because that id is already listed.
    if (sortOption == 2) {
      const int32_t id = 10000 + htp % 10000;
      if (std::find(w.ids.begin(), w.ids.begin() + listed, id) != w.ids.begin() + listed) continue;
      w.ids[static_cast<std::size_t>(listed)] = id;
      w.first[static_cast<std::size_t>(listed++)] = rec;
    } else if (htp / 10000 == 1) {
      // Without interpolation points just the hotspot's own record, 1xxxx, ranks it.
      w.ids[static_cast<std::size_t>(listed)] = htp;
      w.first[static_cast<std::size_t>(listed++)] = rec;
    }
  }
  if (listed == 0) {
    noResults(t, runName, ": No results exist since no hotspots are available.",
              "   Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs",
              "   Command PRINT RUN-OVERVIEW HOTSPOTS prints overview of thehotspots");
    return;
  }

  // Heading block.
  writeLine(t, "");
  // The heading names all listed hotspots, also those the range filter leaves out of the rows.
  for (int32_t i = 0; i < listed; ++i) {
    const int32_t hot = respdata::get_int(use, w.first[static_cast<std::size_t>(i)], u[kUHot]);
    writeLine(t, "Hotspot name                 : " + respdata::get_text(h.tab(), hot, h[kHNme], 12));
    writeLine(t, "Description of hotspot       : " + respdata::get_text(h.tab(), hot, h[kHTxt], 72).substr(0, 48));
    const bool top = sameWord(respdata::get_text(h.tab(), hot, h[kHRef], 72), "HIGHEST-SUPERELEMENT");
    writeLine(t, std::string("Coordinate reference system  : ") + (top ? "Highest superelement" : "Current superelement"));
  }
  writeLine(t, "");
  summaryLines(t,
               {31, "Status on failure            : *FAIL* when UsageFactor > ", "Design fatigue life          : ",
                "Fatigue calculation based on : ", "Wave spectrum                : "},
               q.failure, q.designLife, q.method, q.spectra);

  // Rows.
  ExtraBuffers b;
  // printed and failedHot count hotspots, through their first row; failedPoints counts t/2 and
  // 3t/2 rows.
  int32_t printed = 0, failedHot = 0, failedPoints = 0;
  const LayoutOutputs& layout = c.layout;
  // The transformation is worked out at the first row that needs it and at most once per print.
  bool haveInverse = false, inverseTried = false;
  std::array<double, 16> tr{}, inv{};
  for (int32_t i = 0; i < listed; ++i) {
    const int32_t n = w.ids[static_cast<std::size_t>(i)] % 10000;
    // A record number of 0 means the point has no usage record in this run; its row is skipped.
    std::array<int32_t, 3> r{0, 0, 0};
    for (int32_t k = 1; k <= 3; ++k)
      for (int32_t rec : order)
        if (respdata::get_int(use, rec, u[kURun]) == current &&
            respdata::get_int(use, rec, u[kUHtp]) == k * 10000 + n) {
          r[static_cast<std::size_t>(k - 1)] = rec;
          break;
        }
    // A point without a record keeps usage 0 in the range test.
    std::array<float, 3> uk{};
    for (std::size_t k = 0; k < 3; ++k)
      if (r[k] > 0) uk[k] = respdata::get_real(use, r[k], u[wss ? kUSsu : kURea]);
    // The decision holds for all three rows. With "ABOVE" 0.5 and usages 0.4, 0.9 and 0.3, option
    // 1 prints nothing, while option 2 prints all three rows because of the 0.9.
    bool pass = inRange(q.range, q.limit1, q.limit2, uk[0]);
    if (sortOption == 2)
      pass = pass || inRange(q.range, q.limit1, q.limit2, uk[1]) || inRange(q.range, q.limit1, q.limit2, uk[2]);
    // Set at k = 1 and used by the two rows after it, so the points must be taken in this order.
    std::array<double, 3> reference{};
    std::string angle;
    int32_t angleLen = 0;
    for (int32_t k = 1; k <= 3; ++k) {
      const int32_t rec = r[static_cast<std::size_t>(k - 1)];
      if (rec <= 0) continue;
      const int32_t hot = respdata::get_int(use, rec, u[kUHot]);
      if (hotRecords.count(hot) == 0) continue;
      PointRow row;
      row.wss = wss;
      row.hotName = respdata::get_text(h.tab(), hot, h[kHNme], 12);
      const bool top = sameWord(respdata::get_text(h.tab(), hot, h[kHRef], 72), "HIGHEST-SUPERELEMENT");
      const std::size_t p = static_cast<std::size_t>(k - 1);
      std::string elName = respdata::get_text(h.tab(), hot, h[kHEl + p], 12);
      row.xyz = coords(hot, h[kHCo + p]);
      const int32_t surface = respdata::get_int(h.tab(), hot, h[kHSu + p]);
      const int32_t node = respdata::get_int(h.tab(), hot, h[kHNd + p]);
      if (k == 1) {
        if (weld) angle = weldAngle(respdata::get_int(h.tab(), hot, h[kHWnl]), angleLen);
        reference = row.xyz;
        row.distance = 0;
      } else {
        // Measured on the stored coordinates, before any transformation below: points at x = 2.00
        // and 2.01 are 0.01 apart.
        double d2 = 0;
        for (std::size_t c = 0; c < 3; ++c) d2 += (row.xyz[c] - reference[c]) * (row.xyz[c] - reference[c]);
        row.distance = static_cast<float>(std::sqrt(d2));
      }
      row.angle = angle;
      row.angleLen = angleLen;
      row.label = kLabels[p];
      const std::string mem = respdata::get_text(use, rec, u[kUMem], 8);
      const std::vector<float> wbu = respdata::get_reals(use, rec, u[kUWbu], 3);
      const std::vector<float> scf = respdata::get_reals(use, rec, u[kUScf], 3);
      // The record may hold fewer than three values; the rest stay 0.
      for (std::size_t c = 0; c < 3 && c < wbu.size(); ++c) row.weibull[c] = wbu[c];
      std::array<float, 3> factors{};
      for (std::size_t c = 0; c < 3 && c < scf.size(); ++c) factors[c] = scf[c];
      row.sn = snCurve(use, rec);
      const ElementInfo el = elementOf(mem);
      row.factors = factorTexts(factors, orient);
      if (!pass) continue;
      if (k == 1) ++printed;
      row.usage = uk[p];
      // A usage equal to the limit passes; it has to exceed it to fail.
      const bool fail = q.failure < row.usage;
      if (fail) ++(k == 1 ? failedHot : failedPoints);
      row.status = respdata::fit(statusWord(fail), 8);
      // Usages up to 0.001 are taken as 0.001, which avoids a division by zero and caps the life
      // at 1000 design lives: 20 years and usage 0.0005 give 20000. Element rows use another
      // floor, see elementLife.
      row.life = std::fabs(row.usage) <= 0.001f ? q.designLife / 0.001f : q.designLife / row.usage;
      row.cycles = respdata::get_real(use, rec, u[wss ? kUSsc : kUCyc]);
      if (wss) row.sea = seaStateTexts(respdata::get_int(use, rec, u[kUSsm]), orient, true);
      if (top) {
        if (!inverseTried) {
          // Set before the call, so a failure is neither tried again nor reported for every row.
          inverseTried = true;
          int32_t ts = 0;
          selection::KDCTRN(tr, inv, ts);
          haveInverse = ts == 0;
          if (!haveInverse) {
            base::MSGPUT("Hotspot coordinates could not be transformed to the highest superelement;");
            base::MSGATX(1, "they are printed in the current superelement.");
            base::MSGUSE(1);
          }
        }
        if (haveInverse) {
          // The fourth component of 1 lets the translation in the 4 by 4 matrix take effect.
          const std::array<double, 4> x{row.xyz[0], row.xyz[1], row.xyz[2], 1.0};
          std::array<double, 4> y{};
          selection::KDMXVC(4, inv, x, y);
          row.xyz = {y[0], y[1], y[2]};
        }
      }
      base::TXCONV(elName, "Left");
      row.element = elName;
      row.code = el.code;
      row.node.assign(8, ' ');
      // Node numbers of 0 or less leave the cell blank.
      if (node > 0) {
        int32_t len = 0;
        base::TXINT(node, "Left", row.node, 8, len);
      }
      row.side.assign(13, ' ');
      // For shells the surface number becomes a word, blank beyond 2. For other elements the
      // number itself is shown, with 0 as blank. A negative number leaves the blanks set above.
      if (surface >= 0) {
        std::string s(3, ' ');
        int32_t len = 0;
        base::TXINT(surface, "Left", s, 3, len);
        if (el.shell)
          s = surface == 0 ? "MidPlane" : surface == 1 ? "-zSide" : surface == 2 ? "+zSide" : "";
        else if (surface == 0)
          s.clear();
        row.side = respdata::fit(s, 13);
      }
      row.refWord = top ? "TopLevSup" : "CurrSupEl";
      row.thickness = el.thicknessText;
      base::TXCONV(row.thickness, "Left");
      // The length is counted from the first character, so the text must be left-adjusted before.
      row.thicknessLen = numberLength(row.thickness, 0);
      // A blank line sets hotspots apart; i counts listed hotspots, not printed ones.
      if (k == 1 && i > 0) writeLine(t, "");
      bool go = true;
      // Any orientation other than 2 and 3 is printed as landscape.
      if (orient == 3) {
        go = fillWide(t, row, weld);
      } else {
        if (orient == 2)
          fillPortrait(t, row, full, lines, weld, b);
        else
          fillLandscape(t, row, full, lines, weld, b);
        go = putExtrasAndOutput(t, layout, b);
      }
      // The output asked to stop: the closing counts are left out and status stays 0.
      if (!go) return;
    }
  }
  const std::pair<std::string_view, int32_t> counts[] = {{"Number of hotspots printed           : ", printed},
                                                         {"Number of hotspots failed            : ", failedHot},
                                                         {"Number of interpolation points failed: ", failedPoints}};
  closingLines(t, orient, counts, printed > 0, "No hotspots have usage factor within defined range for print-out");
}

}  // namespace print
