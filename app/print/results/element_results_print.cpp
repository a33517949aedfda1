// Kdprel: the fatigue check results of the elements of one run, one row per
// element (its governing check position), in the order of the priority,
// filtered by the usage-factor range, with the run summary above and the
// counts below.

#include <algorithm>
#include <array>
#include <cmath>

#include "app/print/results/results.h"
#include "app/print/results/rows.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/selection/state/state.h"
#include "fatigue/stress/positions/positions.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "platform/sys/alloc.h"

namespace print {

namespace {

using namespace detail;

// Prints the fatigue results of the current run, one row per element. Kdprel walks the USE records
// in priority order, keeps those of the run whose element is in the MEMBER table, and stores their
// record numbers in a work list that lives on between calls. A second pass gathers the values of a
// record into an ElementRow, drops it if its usage factor is out of range, and hands it to the
// fill function for the orientation. The fill functions only place values, so what a row says is
// settled in Kdprel. Counts of printed and failed elements close the table.
struct ElementWorkList {
  std::vector<int32_t> records;
  int32_t size = -1;
};
ElementWorkList& workList() {
  static ElementWorkList w;
  return w;
}

// Check-place word of a check-point kind for the orientation.
std::string placeWord(std::string_view kind, int32_t orient) {
  struct Word {
    const char* kind;
    const char* portrait;
    const char* other;
  };
  static constexpr Word kWords[] = {{"STRS-PNT", "StrsPt", "StrsPnt"},
                                    {"CORN-PNT", "CornPt", "CornPnt"},
                                    {"SURF-PNT", "SurfPt", "SurfPnt"},
                                    {"MID-PLAN", "MidPln", "MidPlane"},
                                    {"MEMBRANE", "Membrn", "Membrane"}};
  for (const Word& w : kWords)
    if (sameWord(kind, w.kind)) return orient == 2 ? w.portrait : w.other;
  return {};
}

// Carries finished texts and numbers, so that the three layouts show the same content. The length
// members go with texts whose printed width varies; the zero defaults stand when a value is not
// found.
struct ElementRow {
  std::string name, seaNumber, status, position, place, sn, node, side, code, thickness, angle, snCell;
  int32_t thicknessLen = 0, angleLen = 0;
  float usage = 0, life = 0, cycles = 0;
  std::array<float, 3> xyz{};
  std::array<float, 3> weibull{};
  FactorTexts factors;
  SeaStateTexts sea;
  bool wss = false, corner = false, shell = false;
};

void fillLandscape(int32_t t, const ElementRow& r, bool full, int32_t lines, bool weld, ExtraBuffers& b) {
  const bool weib = selection::weibullFit().on == 1;
  putText(t, 1, 1, r.name, 8);
  const int32_t o = r.wss ? 1 : 0;  // fields after the usage factor shift by one with "WSS"
  if (r.wss) {
    putText(t, 1, 2, r.sea.number, 4);
    putText(t, 1, 3, r.sea.height, r.sea.heightLen);
    putReal(t, 1, 4, r.usage);
  } else {
    putText(t, 1, 2, r.status, 6);
    putReal(t, 1, 3, r.usage);
  }
  putText(t, 1, 4 + o, r.position, 8);
  putText(t, 1, 5 + o, r.place, 8);
  putText(t, 1, 6 + o, r.sn, 16);
  if (full && lines >= 2) {
    if (r.wss) {
      putText(t, 2, 2, r.sea.direction, r.sea.directionLen);
      putText(t, 2, 3, r.sea.period, r.sea.periodLen);
    }
    if (r.corner) putText(t, 2, 4 + o, r.node, 8);
    putText(t, 2, 5 + o, r.code, 6);
    if (r.shell) putText(t, 2, 6 + o, r.thickness, r.thicknessLen);
  }
  if (full && weld) {
    const int32_t line = r.corner ? 3 : 2;
    if (lines >= line) putText(t, line, 4 + o, r.angle, r.angleLen);
  }
  // Buffer numbers from here on are a contract with the layout that putExtrasAndOutput receives.
  // They depend on the "WSS" case and the Weibull fit, so a number changed here must be changed
  // there too.
  b.real(1, r.life);
  b.real(2, r.cycles);
  if (r.wss) {
    b.text(3, r.sea.statistics);
    b.text(4, r.sea.spectrum);
    b.text(5, r.sea.spreading);
    if (weib) b.real(6, r.weibull[2]);
    for (int32_t i = 0; i < 3; ++i) b.real(7 + i, r.xyz[static_cast<std::size_t>(i)]);
    for (int32_t i = 0; i < 3; ++i) b.text(10 + i, r.factors.text[static_cast<std::size_t>(i)], r.factors.len[static_cast<std::size_t>(i)]);
    if (weib) {
      b.real(17, r.weibull[0]);
      b.real(18, r.weibull[1]);
    }
    return;
  }
  for (int32_t i = 0; i < 3; ++i) b.real(3 + i, r.xyz[static_cast<std::size_t>(i)]);
  // The three factors take numbers 8 to 10 with the Weibull fit and 7 to 9 without it.
  const int32_t scf = weib ? 8 : 7;
  for (int32_t i = 0; i < 3; ++i) b.text(scf + i, r.factors.text[static_cast<std::size_t>(i)], r.factors.len[static_cast<std::size_t>(i)]);
  if (weib) {
    b.real(6, r.weibull[2]);
    b.real(11, r.weibull[0]);
    b.real(12, r.weibull[1]);
  }
}

void fillPortrait(int32_t t, const ElementRow& r, bool full, int32_t lines, bool weld, ExtraBuffers& b) {
  putText(t, 1, 1, r.name, 8);
  if (r.wss)
    putText(t, 1, 2, r.sea.number, 4);
  else
    putText(t, 1, 2, r.status, 6);
  putReal(t, 1, 3, r.usage);
  putText(t, 1, 4, r.position, 8);
  putText(t, 1, 5, r.place, 8);
  if (full) {
    if (r.wss) {
      if (lines >= 2) putText(t, 2, 2, r.sea.direction, r.sea.directionLen);
      if (lines >= 3) putText(t, 3, 2, r.sea.height, r.sea.heightLen);
      if (lines >= 4) putText(t, 4, 2, r.sea.period, r.sea.periodLen);
    }
    if (lines >= 2) putText(t, 2, 5, r.code, 6);
    if (lines >= 3 && r.shell) putText(t, 3, 5, r.thickness, r.thicknessLen);
    int32_t line = 2;
    auto below = [&](const std::string& text, int32_t len) {
      if (line <= lines) putText(t, line, 4, text, len);
      ++line;
    };
    if (r.corner) below(r.node, 8);
    if (r.shell) below(r.side, 11);
    if (weld) below(r.angle, r.angleLen);
  }
  b.real(1, r.life);
  b.real(2, r.cycles);
  b.text(3, r.snCell);
  for (int32_t i = 0; i < 3; ++i) b.real(4 + i, r.xyz[static_cast<std::size_t>(i)]);
  for (int32_t i = 0; i < 3; ++i) b.text(7 + i, r.factors.text[static_cast<std::size_t>(i)], r.factors.len[static_cast<std::size_t>(i)]);
  // The sea-state texts take 10 to 12 when present, which moves the Weibull values from 10 to 12
  // up to 13 to 15.
  int32_t next = 10;
  if (r.wss) {
    b.text(10, r.sea.statistics);
    b.text(11, r.sea.spectrum);
    b.text(12, r.sea.spreading);
    next = 13;
  }
  if (selection::weibullFit().on == 1)
    for (int32_t i = 0; i < 3; ++i) b.real(next + i, r.weibull[static_cast<std::size_t>(i)]);
}

bool fillWide(int32_t t, const ElementRow& r, bool weld) {
  WideRecord w(t);
  // The values carry no field numbers, so the order of these calls is what places them in the
  // record.
  w.text(r.name, 8);
  w.results(r.wss, r.sea, r.status, r.usage, r.life, r.cycles);
  w.text(r.code, 6);
  w.text(r.position, 7);
  w.text(r.place, 8);
  if (r.corner) w.text(r.node, 8);
  w.text(r.side, 11);
  w.text(r.thickness, r.thicknessLen);
  w.text(r.sn, 16);
  for (float c : r.xyz) w.real(c);
  w.factors(r.factors);
  w.weibull(r.weibull);
  if (weld) w.text(r.angle, r.angleLen);
  return w.output();
}

}  // namespace

// Life is the inverse of the usage factor: a design life of 20 gives 40 at usage 0.5 and 10 at
// usage 2. The test is on the absolute value, so tiny negative usage is caught as well.
float elementLife(float designLife, float u) {
  if (std::fabs(u) > 1.0e-12f) return designLife / u;
  // No damage (or less than the floor): the life of the smallest damage
  // the print resolves, not 0, which would read as a failed element.
  return designLife / 1.0e-12f;
}

void Kdprel(const ResultPrintRequest& q, std::string& runName, int32_t& status) {
  status = 0;
  selection::ModelDirectory md;
  const RowContext c(q);
  const int32_t t = c.table, orient = c.orient, lines = c.lines;
  const bool wss = c.wss, full = c.full, weld = c.weld;
  respdata::TableIds& u = useIds();
  respdata::TableIds& m = memIds();
  const respdata::TableIn use = useTable();
  base::TXCONV(runName, "Left");
  // An empty table is an answer and not an error: this and the next checks write a note and return
  // with status 0. Only a failed allocation sets status to 1.
  if (respdata::record_count(use) == 0) {
    noteLine(t, "The USE table contains no records");
    return;
  }
  const int32_t nmem = records(m.tab());
  if (nmem == 0) {
    noteLine(t, "The MEMBER table contains no records");
    return;
  }
  ElementWorkList& w = workList();
  // The list is kept from call to call and resized only when the number of members has changed.
  // After a failure size goes back to -1, which cannot equal a member count, so the next call
  // tries again.
  if (w.size != nmem) {
    if (!platform::sys::try_resize(w.records, static_cast<std::size_t>(nmem), "Kdprel")) {
      allocationFailure("Kdprel");
      w.size = -1;
      status = 1;
      return;
    }
    w.size = nmem;
  }
  std::fill(w.records.begin(), w.records.end(), 0);
  const int32_t current = run::currentRun().record;
  int32_t listed = 0;
  for (int32_t rec : visitOrder(use, q.priority)) {
    // The list has one place per MEMBER record, so the scan stops when it is full and cannot write
    // past the end.
    if (listed >= nmem) break;
    if (respdata::get_int(use, rec, u[kURun]) != current) continue;
    // Leaves out results whose element has no record in the MEMBER table.
    if (memberRecord(respdata::get_text(use, rec, u[kUMem], 8)) <= 0) continue;
    w.records[static_cast<std::size_t>(listed++)] = rec;
  }
  if (listed == 0) {
    noResults(t, runName, ": No results exist since no elements are available.",
              "   Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs",
              "   Command PRINT RUN-OVERVIEW ELEMENTS prints overview of selected elements");
    return;
  }

  writeLine(t, "");
  const bool top = sameWord(q.crs, "HIGHEST-SUPERELEMENT");
  writeLine(t, std::string("Coordinate reference system    : ") + (top ? "Highest superelement" : "Current superelement"));
  summaryLines(t,
               {33, "Status on failure              : *FAIL when UsageFactor > ", "Design fatigue life            : ",
                "Fatigue calculation based on   : ", "Wave spectrum                  : "},
               q.failure, q.designLife, q.method, q.spectra);

  // One set of buffers serves all the rows. The numbers filled depend on settings of the whole
  // print and not on the element, so a row overwrites what the previous one left.
  ExtraBuffers b;
  int32_t printed = 0, failed = 0;
  const LayoutOutputs& layout = c.layout;
  for (int32_t i = 0; i < listed; ++i) {
    const int32_t rec = w.records[static_cast<std::size_t>(i)];
    ElementRow row;
    row.wss = wss;
    const std::string mem = respdata::get_text(use, rec, u[kUMem], 8);
    const std::string kind = respdata::get_text(use, rec, u[kUFcp], 8);
    const int32_t pos = respdata::get_int(use, rec, u[kUPos]);
    const int32_t surface = respdata::get_int(use, rec, u[kUSrf]);
    const std::vector<float> wbu = respdata::get_reals(use, rec, u[kUWbu], 3);
    const std::vector<float> scf = respdata::get_reals(use, rec, u[kUScf], 3);
    for (std::size_t c = 0; c < 3 && c < wbu.size(); ++c) row.weibull[c] = wbu[c];
    std::array<float, 3> factors{};
    for (std::size_t c = 0; c < 3 && c < scf.size(); ++c) factors[c] = scf[c];
    // With "WSS" both usage factor and cycles come from the sea-state columns of the record,
    // otherwise from the overall ones; the two must be switched together.
    row.usage = respdata::get_real(use, rec, u[wss ? kUSsu : kURea]);
    row.cycles = respdata::get_real(use, rec, u[wss ? kUSsc : kUCyc]);
    if (wss) {
      row.sea = seaStateTexts(respdata::get_int(use, rec, u[kUSsm]), orient, false);
      row.seaNumber = row.sea.number;
    }
    row.sn = snCurve(use, rec);
    const ElementInfo el = elementOf(mem);
    row.factors = factorTexts(factors, orient);
    // Filtered before the counters and the position lookup, so an element out of range counts
    // neither as printed nor as failed.
    if (!inRange(q.range, q.limit1, q.limit2, row.usage)) continue;
    ++printed;
    // Strictly greater: with a limit of 1.0, usage 1.0 passes and 1.01 fails.
    const bool fail = q.failure < row.usage;
    if (fail) ++failed;
    row.status = respdata::fit(statusWord(fail), 8);
    row.code = el.code;
    row.shell = el.shell;
    row.corner = sameWord(kind, "CORN-PNT");
    if (el.found) {
      std::vector<std::array<float, 3>> xyz(64);
      std::vector<int32_t> nodes(64, 0);
      int32_t list[10] = {};
      int32_t count = 0, cs = 0;
      stress::KDCPOS(el.internal, respdata::fit(kind, 8), surface, respdata::fit(q.crs, 72), xyz, nodes, list, count, cs);
      // pos counts from 1 and the buffers hold 64 entries, so both bounds are checked before pos -
      // 1 is used. If the test fails, the coordinates stay at zero and the node text is blank.
      if (cs == 0 && pos >= 1 && pos <= std::min<int32_t>(count, 64)) {
        row.xyz = xyz[static_cast<std::size_t>(pos - 1)];
        if (row.corner) {
          row.node.assign(8, ' ');
          int32_t len = 0;
          base::TXINT(nodes[static_cast<std::size_t>(pos - 1)], "Left", row.node, 8, len);
        }
      }
    }
    const std::string sn = respdata::fit(row.sn, 16);
    row.snCell = " " + sn;
    // In portrait, an S-N name of 12 or more characters is cut to its first 11 unless its eighth
    // character is an underscore. The leading blank is kept either way.
    if (orient == 2 && base::TXLEN(sn) >= 12 && sn[7] != '_') row.snCell = " " + sn.substr(0, 11);
    row.life = elementLife(q.designLife, row.usage);
    if (weld) row.angle = weldAngle(el.weldLine, row.angleLen);
    row.position.assign(8, ' ');
    {
      int32_t len = 0;
      base::TXINT(pos, "Left", row.position, 8, len);
    }
    row.place = placeWord(kind, orient);
    if (row.node.empty()) row.node.assign(8, ' ');
    row.side.assign(11, ' ');
    if (el.shell) {
      if (sameWord(kind, "MID-PLAN") || sameWord(kind, "MEMBRANE"))
        row.side = respdata::fit("MidPlane", 11);
      else
        row.side = respdata::fit(pos > el.resultPoints / 2 ? "+zSide" : "-zSide", 11);
    }
    row.name = mem;
    base::TXCONV(row.name, "Left");
    row.thickness = el.thicknessText;
    base::TXCONV(row.thickness, "Left");
    if (el.shell && base::TXLEN(row.thickness) > 0) {
      // Portrait has one character less for the number, so below 1 the first character is dropped,
      // as in ".025" for "0.025". This relies on the text having been left-adjusted above.
      if (orient == 2 && el.thickness < 1.0f) row.thickness = row.thickness.substr(1);
      row.thicknessLen = numberLength(row.thickness, orient == 2 ? 7 : 8);
    } else {
      row.thickness.assign(11, ' ');
      row.thicknessLen = 0;
    }
    bool go = true;
    if (orient == 3) {
      go = fillWide(t, row, weld);
    } else {
      if (orient == 2)
        fillPortrait(t, row, full, lines, weld, b);
      else
        fillLandscape(t, row, full, lines, weld, b);
      go = putExtrasAndOutput(t, layout, b);
    }
    // The output reports that the print should end; the closing counts are then left out.
    if (!go) return;
  }
  // Failed elements are counted among the printed ones, so the second number cannot exceed the
  // first. When no row passed the range filter, closingLines also gets the text that says so.
  const std::pair<std::string_view, int32_t> counts[] = {{"Number of elements printed : ", printed},
                                                         {"Number of elements failed  : ", failed}};
  closingLines(t, orient, counts, printed > 0, "No elements have usage factor within defined range for print-out");
}

}  // namespace print
