// The result-table layouts and heading: field counts, field and grid
// positions, widths and decimals of every orientation over the switches
// that change them, the texts built into the explanations, that every
// layout is accepted by the print-table service, and the heading lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/print/layout/layout.h"
#include "fatigue/selection/state/state.h"
#include "app/shell/shell_test_support.h"
#include "base/xprint/xprint.h"
#include "tabledb/settings/settings.h"

namespace {

using print::FieldDef;
using print::GridPos;
using print::LayoutRequest;
using print::ResultLayout;

struct Layout {
  bool hot = true, wss = false, weibull = false, weld = false;
  const char* extent = "FULL";
  const char* kind = nullptr;  // nullptr: "HOTSPOTS" for hot, else "STRS-PNT"
  int32_t family = 1;
};

LayoutRequest requestOf(const Layout& s) {
  selection::weibullFit().on = s.weibull ? 1 : 0;
  selection::weldLineState().assigned = s.weld;
  selection::weldLineState().method = 0;
  LayoutRequest r;
  r.family = s.family;
  r.priority = s.wss ? "WSS" : "MWL";
  r.extent = s.extent;
  r.kind = s.kind != nullptr ? s.kind : s.hot ? "HOTSPOTS" : "STRS-PNT";
  r.limit = 1.0f;
  return r;
}

std::string describe(const Layout& s) {
  return std::string(s.hot ? "hotspots" : "elements") + (s.wss ? " WSS" : "") + (s.weibull ? " Weibull" : "") +
         (s.weld ? " weld" : "") + " " + s.extent + " " + (s.kind ? s.kind : "") + " family " +
         std::to_string(s.family);
}

const FieldDef* fieldAt(const ResultLayout& p, int32_t line, int32_t seq) {
  for (const FieldDef& f : p.fields)
    if (f.line == line && f.seq == seq) return &f;
  return nullptr;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Field numbers of every line run 1, 2, 3 ... without gaps.
void expectGapless(const ResultLayout& p) {
  for (int32_t line = 1; line <= p.lines; ++line) {
    int32_t n = 0;
    for (const FieldDef& f : p.fields)
      if (f.line == line) {
        EXPECT_EQ(f.seq, ++n) << "line " << line;
      }
    EXPECT_GT(n, 0) << "line " << line;
  }
}

// --- Wide ---------------------------------------------------------------------------------

TEST(WideLayout, FieldCountsAndWidthsFollowTheSwitches) {
  struct Case {
    Layout s;
    int32_t fields, width;
  } cases[] = {
      {{true, false, false, false}, 20, 206},
      {{true, true, true, true}, 30, 300},
      {{true, true, false, false}, 26, 256},
      {{true, false, true, false}, 23, 242},
      {{true, false, false, true}, 21, 214},
      {{false, false, false, false, "FULL", "STRS-PNT"}, 17, 176},
      {{false, false, false, false, "FULL", "CORN-PNT"}, 18, 185},
      {{false, true, false, false, "FULL", "STRS-PNT"}, 23, 226},
      {{false, true, false, false, "FULL", "CORN-PNT"}, 24, 235},
      {{false, false, true, true, "FULL", "SURF-PNT"}, 21, 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.s));
    const ResultLayout p = print::widePlan(requestOf(c.s));
    EXPECT_EQ(p.lines, 1);
    EXPECT_EQ(static_cast<int32_t>(p.fields.size()), c.fields);
    EXPECT_EQ(p.count, c.fields);
    EXPECT_EQ(p.perLine, c.fields);
    EXPECT_EQ(p.width, c.width);
    expectGapless(p);
  }
}

TEST(WideLayout, CornerNodeStandsBetweenCheckPlaceAndSide) {
  const ResultLayout p = print::widePlan(requestOf({false, false, false, false, "FULL", "CORN-PNT"}));
  std::vector<std::string> headers;
  for (const FieldDef& f : p.fields) headers.push_back(trimmed(f.header));
  const auto at = std::find(headers.begin(), headers.end(), "atNode");
  ASSERT_NE(at, headers.end());
  EXPECT_EQ(*(at - 1), "ChkPlace");
  EXPECT_EQ(*(at + 1), "atSide");
  const ResultLayout q = print::widePlan(requestOf({false, false, false, false, "FULL", "STRS-PNT"}));
  for (const FieldDef& f : q.fields) EXPECT_NE(trimmed(f.header), "atNode");
}

TEST(WideLayout, StatusAndAngleExplanations) {
  Layout s{true, false, false, true};
  LayoutRequest r = requestOf(s);
  r.limit = 0.8f;
  selection::weldLineState().method = 2;
  ResultLayout p = print::widePlan(r);
  const FieldDef* status = fieldAt(p, 1, 3);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(trimmed(status->header), "Status");
  EXPECT_EQ(status->text, std::string("= PASS or FAIL: *FAIL = UsageFactor >   ") + "0.8   ");
  EXPECT_EQ(status->text.substr(40, 3), "0.8");  // the limit from column 41
  EXPECT_EQ(p.fields.back().text, "Sector Angle of Weld Normal Line.  ");
  EXPECT_EQ(p.fields.back().text.size(), 35u);
  selection::weldLineState().method = 1;
  p = print::widePlan(r);
  EXPECT_EQ(p.fields.back().text, "Sector Angle of Weld Normal Line. Area Stress Method.");
  // The element status text has "*FAIL*" and still puts the limit in column 41.
  s.hot = false;
  r = requestOf(s);
  r.limit = 0.8f;
  p = print::widePlan(r);
  EXPECT_EQ(fieldAt(p, 1, 2)->text, std::string("= PASS or FAIL: *FAIL* = UsageFactor >  ") + "0.8   ");
}

// --- Portrait ---------------------------------------------------------------------------

TEST(PortraitLayout, LinesPositionsAndWidths) {
  struct Case {
    Layout s;
    int32_t lines;
  } cases[] = {
      {{true, false, false, false}, 4},
      {{true, true, false, false}, 5},
      {{true, false, true, false}, 5},
      {{true, true, true, false}, 6},
      {{true, true, true, true}, 6},
      {{false, false, false, false, "FULL", "STRS-PNT", 1}, 3},
      {{false, true, false, false, "FULL", "STRS-PNT", 1}, 4},
      {{false, false, true, false, "FULL", "STRS-PNT", 1}, 4},
      {{false, true, true, false, "FULL", "STRS-PNT", 1}, 5},
      {{false, false, false, true, "FULL", "CORN-PNT", 1}, 3},
      {{true, true, true, false, "SUMMARY"}, 1},
      {{false, true, true, true, "SUMMARY", "CORN-PNT", 2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.s));
    const ResultLayout p = print::portraitPlan(requestOf(c.s));
    EXPECT_EQ(p.lines, c.lines);
    EXPECT_EQ(p.count, c.lines * 3);
    EXPECT_EQ(p.perLine, 3);
    EXPECT_EQ(p.width, c.s.hot ? 79 : 78);
    expectGapless(p);
    // Every line holds the five fixed fields and three grid fields.
    for (int32_t line = 1; line <= p.lines; ++line) {
      EXPECT_NE(fieldAt(p, line, 8), nullptr) << line;
      EXPECT_EQ(fieldAt(p, line, 9), nullptr) << line;
    }
  }
}

TEST(PortraitLayout, SummaryHasTheFirstThreeExtraResults) {
  const ResultLayout p = print::portraitPlan(requestOf({true, false, false, false, "SUMMARY"}));
  ASSERT_EQ(p.count, 3);
  EXPECT_EQ(p.field[0], (GridPos{1, 6}));
  EXPECT_EQ(p.field[1], (GridPos{1, 7}));
  EXPECT_EQ(p.field[2], (GridPos{1, 8}));
  EXPECT_EQ(trimmed(fieldAt(p, 1, 6)->header), "AccFatLif");
  EXPECT_EQ(trimmed(fieldAt(p, 1, 8)->header), " SNCurve");
  EXPECT_EQ(p.codes.substr(0, 3), "EEC");
}

TEST(PortraitLayout, GridPositionsWidthsDecimalsAndTies) {
  const ResultLayout p = print::portraitPlan(requestOf({true, false, false, false}));
  // Entry 4 (" X-coord.") is field 6 of line 2, grid position (2, 1).
  EXPECT_EQ(p.field[3], (GridPos{2, 6}));
  EXPECT_EQ(p.grid[3], (GridPos{2, 1}));
  EXPECT_EQ(trimmed(fieldAt(p, 2, 6)->header), " X-coord.");
  struct Want {
    int32_t line, seq, width, decimals, tie;
  } hot[] = {{1, 6, 9, 2, 0}, {1, 7, 9, 2, 0}, {1, 8, 17, 5, 0}, {2, 6, 9, 2, 1}, {2, 8, 16, 4, 2}, {4, 8, 16, 4, 2}};
  for (const Want& w : hot) {
    const FieldDef* f = fieldAt(p, w.line, w.seq);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->width, w.width) << w.line << "," << w.seq;
    if (f->type == "E") {
      EXPECT_EQ(f->decimals, w.decimals) << w.line << "," << w.seq;
    }
    EXPECT_EQ(f->tie, w.tie) << w.line << "," << w.seq;
    if (w.tie != 0) {
      EXPECT_EQ(f->tieSeq, w.seq);
    }
  }
  const ResultLayout e = print::portraitPlan(requestOf({false, true, true, false, "FULL", "STRS-PNT", 1}));
  ASSERT_EQ(e.lines, 5);
  Want elm[] = {{1, 6, 10, 3, 0}, {1, 8, 17, 10, 0}, {2, 6, 10, 3, 2}, {2, 8, 11, 4, 1}, {5, 6, 10, 3, 1}};
  for (const Want& w : elm) {
    const FieldDef* f = fieldAt(e, w.line, w.seq);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->width, w.width) << w.line << "," << w.seq;
    if (f->type == "E") {
      EXPECT_EQ(f->decimals, w.decimals) << w.line << "," << w.seq;
    }
    EXPECT_EQ(f->tie, w.tie) << w.line << "," << w.seq;
  }
  // Blank fields below line 1 have the blank header and type A.
  const FieldDef* b = fieldAt(p, 3, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->header, " ");
  EXPECT_EQ(b->type, "A");
  EXPECT_EQ(b->width, 8);
}

TEST(PortraitLayout, ElementCheckPointColumn) {
  struct Case {
    Layout s;
    const char* line2;
    const char* line3;
    const char* line4;  // nullptr: no fourth line
  } cases[] = {
      {{false, false, false, true, "FULL", "STRS-PNT", 1}, " ", "WnlAng", nullptr},
      {{false, true, false, true, "FULL", "STRS-PNT", 1}, "WnlAng", "WnlAng", " "},
      {{false, false, false, false, "FULL", "CORN-PNT", 2}, "atNode", "atSide", nullptr},
      {{false, true, false, true, "FULL", "CORN-PNT", 1}, "atNode", "WnlAng", " "},
      {{false, true, false, false, "FULL", "CORN-PNT", 2}, "atNode", "atSide", " "},
      {{false, false, false, false, "FULL", "SURF-PNT", 2}, "atSide", " ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.s));
    const ResultLayout p = print::portraitPlan(requestOf(c.s));
    EXPECT_EQ(trimmed(fieldAt(p, 1, 4)->header), "ChkPnt");
    EXPECT_EQ(trimmed(fieldAt(p, 2, 4)->header), trimmed(c.line2));
    EXPECT_EQ(trimmed(fieldAt(p, 3, 4)->header), trimmed(c.line3));
    if (c.line4 != nullptr) {
      ASSERT_GE(p.lines, 4);
      EXPECT_EQ(trimmed(fieldAt(p, 4, 4)->header), trimmed(c.line4));
    } else {
      EXPECT_EQ(p.lines, 3);
    }
  }
}

TEST(PortraitLayout, WeibullEntriesFollowTheList) {
  const ResultLayout p = print::portraitPlan(requestOf({true, true, true, false}));
  ASSERT_EQ(p.count, 18);
  EXPECT_EQ(p.codes.substr(12, 6), "CCCEEE");
  EXPECT_EQ(trimmed(fieldAt(p, 6, 6)->header), " WeiScale");
  EXPECT_EQ(trimmed(fieldAt(p, 5, 8)->header), " WaveSpread");
}

// The portrait element layout reads "PRINT ORIENT": in portrait, corner
// points of shells with weld normal lines get a fourth line of blank grid
// entries.
class PortraitWithSettings : public app::testing_support::ShellTest {};

TEST_F(PortraitWithSettings, CornerPointsOfShellsWithWeldLinesGetAFourthLine) {
  ASSERT_EQ(start("New"), 0);
  const Layout s{false, false, false, true, "FULL", "CORN-PNT", 2};
  struct Case {
    int32_t orient, lines;
  } cases[] = {{2, 4}, {1, 3}, {3, 3}};
  for (const Case& c : cases) {
    ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", c.orient));
    const ResultLayout p = print::portraitPlan(requestOf(s));
    EXPECT_EQ(p.lines, c.lines) << c.orient;
    EXPECT_EQ(trimmed(fieldAt(p, 2, 4)->header), "atNode");
    EXPECT_EQ(trimmed(fieldAt(p, 3, 4)->header), "atSide");
    if (c.lines == 4) {
      EXPECT_EQ(trimmed(fieldAt(p, 4, 4)->header), "WnlAng");
      EXPECT_EQ(fieldAt(p, 4, 6)->header, " ");  // blank grid entries
      EXPECT_EQ(p.codes.substr(9, 3), "CCC");
    }
  }
  Layout other = s;
  other.family = 1;
  ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", 2));
  EXPECT_EQ(print::portraitPlan(requestOf(other)).lines, 3);
  finish();
}

// --- Landscape ----------------------------------------------------------------------------

TEST(LandscapeLayout, LinesColumnsAndWidths) {
  struct Case {
    Layout s;
    int32_t lines, perLine, width;
  } cases[] = {
      {{true, false, false, false}, 2, 7, 125},
      {{true, false, false, true}, 3, 7, 125},
      {{true, true, true, false}, 3, 7, 124},
      {{true, true, false, false}, 2, 7, 124},
      {{true, false, true, false}, 2, 7, 125},
      {{true, false, false, true, "SUMMARY"}, 1, 7, 125},
      {{false, false, false, false, "FULL", "STRS-PNT"}, 2, 5, 114},
      {{false, false, true, false, "FULL", "STRS-PNT"}, 2, 6, 125},
      {{false, true, false, false, "FULL", "STRS-PNT"}, 2, 6, 125},
      {{false, true, true, false, "FULL", "STRS-PNT"}, 3, 6, 125},
      {{false, false, false, true, "FULL", "CORN-PNT"}, 3, 5, 114},
      {{false, false, false, true, "FULL", "STRS-PNT"}, 2, 5, 114},
      {{false, true, true, true, "SUMMARY", "CORN-PNT"}, 1, 6, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.s));
    const ResultLayout p = print::landscapePlan(requestOf(c.s));
    EXPECT_EQ(p.lines, c.lines);
    EXPECT_EQ(p.perLine, c.perLine);
    EXPECT_EQ(p.count, c.lines * c.perLine);
    EXPECT_EQ(p.width, c.width);
    expectGapless(p);
    const int32_t fixed = (c.s.hot ? 5 : 6) + (c.s.wss ? 1 : 0);
    for (int32_t line = 1; line <= p.lines; ++line) {
      EXPECT_NE(fieldAt(p, line, fixed + c.perLine), nullptr) << line;
      EXPECT_EQ(fieldAt(p, line, fixed + c.perLine + 1), nullptr) << line;
    }
    for (const FieldDef& f : p.fields) EXPECT_EQ(f.tie, 0);
  }
}

TEST(LandscapeLayout, HotspotGridAndFixedBlock) {
  ResultLayout p = print::landscapePlan(requestOf({true, false, false, false}));
  for (int32_t j = 1; j <= 14; ++j)
    EXPECT_EQ(p.field[static_cast<std::size_t>(j - 1)], (GridPos{(j - 1) / 7 + 1, 6 + (j - 1) % 7})) << j;
  EXPECT_EQ(fieldAt(p, 1, 6)->width, 16);
  EXPECT_EQ(fieldAt(p, 1, 7)->width, 10);
  EXPECT_EQ(fieldAt(p, 1, 7)->decimals, 3);   // " FatigLife"
  EXPECT_EQ(fieldAt(p, 1, 9)->decimals, 3);   // " X-coord."
  EXPECT_EQ(fieldAt(p, 2, 6)->type, "A");     // "ElThickn"
  // Weld normal lines: a third line of blank entries 15 to 21, the angle in
  // line 3 of the element column.
  p = print::landscapePlan(requestOf({true, false, false, true}));
  ASSERT_EQ(p.lines, 3);
  EXPECT_EQ(trimmed(fieldAt(p, 3, 5)->header), "WnlAng");
  for (int32_t seq = 6; seq <= 12; ++seq) EXPECT_EQ(fieldAt(p, 3, seq)->header, " ") << seq;
  // WSS and Weibull: the Weibull results are the last three grid fields of line 3.
  p = print::landscapePlan(requestOf({true, true, true, false}));
  EXPECT_EQ(p.field[18], (GridPos{3, 11}));
  EXPECT_EQ(p.field[20], (GridPos{3, 13}));
  EXPECT_EQ(trimmed(fieldAt(p, 3, 13)->header), " StrRange");
  EXPECT_EQ(fieldAt(p, 1, 7)->width, 15);
  EXPECT_EQ(fieldAt(p, 1, 8)->width, 9);
  EXPECT_EQ(fieldAt(p, 1, 8)->decimals, 2);
  // Summary: entries 1 to 7 as fields 6 to 12 (7 to 13 with "WSS").
  p = print::landscapePlan(requestOf({true, false, false, false, "SUMMARY"}));
  EXPECT_EQ(p.field[0], (GridPos{1, 6}));
  EXPECT_EQ(p.field[6], (GridPos{1, 12}));
  p = print::landscapePlan(requestOf({true, true, false, false, "SUMMARY"}));
  EXPECT_EQ(p.field[0], (GridPos{1, 7}));
  EXPECT_EQ(p.field[6], (GridPos{1, 13}));
}

TEST(LandscapeLayout, ElementGridAndCheckPointColumn) {
  ResultLayout p = print::landscapePlan(requestOf({false, false, false, false, "FULL", "STRS-PNT"}));
  ASSERT_EQ(p.count, 10);
  EXPECT_EQ(fieldAt(p, 1, 12), nullptr);
  EXPECT_EQ(fieldAt(p, 2, 7)->header, " ");    // entry 6 blank
  EXPECT_EQ(fieldAt(p, 2, 11)->header, " ");   // entry 10 blank
  EXPECT_EQ(trimmed(fieldAt(p, 2, 8)->header), " AxialScf");
  EXPECT_EQ(fieldAt(p, 1, 7)->decimals, 3);
  const FieldDef* below = fieldAt(p, 2, 3);   // blank below "UsageFactor"
  EXPECT_EQ(below->type, "E");
  EXPECT_EQ(below->width, 10);
  EXPECT_EQ(below->decimals, 0);
  // Corner points with weld normal lines: atNode on line 2; line 3 blank
  // unless the elements are shells.
  p = print::landscapePlan(requestOf({false, false, false, true, "FULL", "CORN-PNT", 1}));
  ASSERT_EQ(p.lines, 3);
  EXPECT_EQ(trimmed(fieldAt(p, 2, 4)->header), "atNode");
  EXPECT_EQ(fieldAt(p, 3, 4)->header, " ");
  p = print::landscapePlan(requestOf({false, false, false, true, "FULL", "CORN-PNT", 2}));
  EXPECT_EQ(trimmed(fieldAt(p, 3, 4)->header), "WnlAng");
  // Summary: one line of G fields holding entries 1 to G.
  p = print::landscapePlan(requestOf({false, false, true, false, "SUMMARY", "STRS-PNT"}));
  ASSERT_EQ(p.count, 6);
  for (int32_t j = 1; j <= 6; ++j) EXPECT_EQ(p.field[static_cast<std::size_t>(j - 1)], (GridPos{1, 6 + j}));
  EXPECT_EQ(trimmed(fieldAt(p, 1, 12)->header), " StrsRange");
  // WSS: widths 9 with 2 decimals.
  p = print::landscapePlan(requestOf({false, true, false, false, "FULL", "STRS-PNT"}));
  EXPECT_EQ(fieldAt(p, 1, 8)->width, 9);
  EXPECT_EQ(fieldAt(p, 1, 8)->decimals, 2);
  EXPECT_EQ(trimmed(fieldAt(p, 2, 2)->header), "WDair");
}

// --- Every layout is accepted by the print-table service ---------------------------------

// On a model database, with the print module of the program's start.
class LayoutTables : public app::testing_support::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(start("New"), 0);
  }
  void TearDown() override {
    finish();
    ShellTest::TearDown();
  }
};

TEST_F(LayoutTables, EveryCombinationDefinesAValidTable) {
  int n = 0;
  for (int orient = 1; orient <= 3; ++orient)
    for (int bits = 0; bits < 64; ++bits) {
      Layout s;
      s.hot = bits & 1;
      s.wss = bits & 2;
      s.weibull = bits & 4;
      s.weld = bits & 8;
      s.extent = bits & 16 ? "SUMMARY" : "FULL";
      s.kind = s.hot ? "HOTSPOTS" : bits & 32 ? "CORN-PNT" : "STRS-PNT";
      s.family = bits & 32 ? 2 : 1;
      SCOPED_TRACE(describe(s) + " orientation " + std::to_string(orient));
      const LayoutRequest r = requestOf(s);
      const ResultLayout p = orient == 1 ? print::landscapePlan(r) : orient == 2 ? print::portraitPlan(r) : print::widePlan(r);
      const std::string name = "T" + std::to_string(++n);
      int32_t t = 0, st = -1;
      bool existed = true;
      base::PTDTAB(name, 3, t, existed, st);
      ASSERT_EQ(st, 0);
      EXPECT_EQ(print::defineRecord(t, p), 0);
      base::PTEREC(t, st);
      EXPECT_EQ(st, 0);
      base::PTETAB(t, st);
      EXPECT_EQ(st, 0);
      base::PTRTAB(name, st);
    }
}

TEST_F(LayoutTables, WideExtentReadsFullAfterTheCall) {
  int32_t st = -1;
  int32_t t = 0;
  bool existed = true;
  base::PTDTAB("FATIGUE ", 3, t, existed, st);
  ASSERT_EQ(st, 0);
  std::string extent = "SUMMARY";
  std::string codes;
  int32_t count = 0, perLine = 0;
  selection::weibullFit().on = 0;
  selection::weldLineState().assigned = false;
  print::KDPRTW(t, 1, "MWL", extent, "HOTSPOTS", 32, 1.0f, count, perLine, codes);
  EXPECT_EQ(extent, "FULL   ");
  EXPECT_EQ(count, 20);
  EXPECT_EQ(perLine, 20);
  EXPECT_EQ(codes, std::string(32, 'C'));
  EXPECT_EQ(print::resultTableWidths().wide, 206);
}

// --- Heading ---------------------------------------------------------------------------------

TEST_F(LayoutTables, HeadingOfAHotspotTableWithRangeAboveHasFiveLines) {
  ASSERT_TRUE(tabledb::DACHTC("SUPERELEMENT", "TOP"));
  std::vector<std::string> lines(5, "junk");
  int32_t n = 0;
  print::KDPRTH("  R1", "STOCHASTIC", "MWL", "ABOVE", 0.5f, 0.0f, true, 20.0f, 1, 5, n, lines);
  ASSERT_EQ(n, 5);
  for (const auto& l : lines) EXPECT_EQ(l.size(), 59u);
  EXPECT_EQ(trimmed(lines[0]), "STOCHASTIC     HOTSPOT fatigue check results");
  // The name in 8 columns, then the two blanks that open "  Superelement ".
  EXPECT_EQ(trimmed(lines[1]), "Run: R1        Superelement TOP");
  EXPECT_EQ(trimmed(lines[2]), "Priority.....: Worst Usage Factor. Hotspots");
  EXPECT_EQ(lines[3].substr(0, 20), "Usage factor : Above");
  EXPECT_EQ(lines[3].substr(20, 6), "  0.50");
  EXPECT_EQ(lines[4].substr(0, 21), "Design Fatigue Life: ");
  EXPECT_EQ(lines[4].substr(21, 4), "20.0");
  EXPECT_EQ(lines[4].substr(25, 3), "   ");
  EXPECT_EQ(trimmed(lines[4].substr(28)), "Years");
}

TEST_F(LayoutTables, HeadingPriorityAndRangeLines) {
  struct Case {
    const char* priority;
    bool hot;
    int32_t sort;
    const char* range;
    int32_t count;
    const char* third;  // line 3
  } cases[] = {
      {"MWL", true, 2, "BELOW", 5, "Priority.....: Worst Usage Factor Hot&IntPnt"},
      {"MWL", false, 2, "BELOW", 5, "Priority.....: Worst Usage Factor"},
      {"WSS", false, 1, "BELOW", 5, "Priority.....: Worst Sea State. Hotspots"},
      {"WSS", true, 2, "BELOW", 5, "Priority.....: Worst Sea State. Hot&IntPnt"},
      {"FEL", true, 1, "BELOW", 5, "Priority.....: Selected Hotspots"},
      {"FEL                             ", false, 1, "BELOW  ", 5, "Priority.....: Selected Elements"},
      {"XXX", false, 1, "BELOW", 4, "Usage factor : Below  0.30"},
      {"XXX", false, 1, "NONE", 3, "Design Fatigue Life: 25.0   Years"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.priority) + " " + c.range);
    std::vector<std::string> lines(5);
    int32_t n = 0;
    print::KDPRTH("R2", "STOCHASTIC", c.priority, c.range, 0.3f, 0.0f, c.hot, 25.0f, c.sort, 5, n, lines);
    EXPECT_EQ(n, c.count);
    EXPECT_EQ(trimmed(lines[2]), c.third);
  }
}

TEST_F(LayoutTables, HeadingBetweenLineAndCutCheckType) {
  std::vector<std::string> lines(5);
  int32_t n = 0;
  print::KDPRTH("ABCDEFGH", "STOCHASTIC-LONG", "MWL", "BETWEEN", 0.25f, 12.5f, false, 100.0f, 1, 5, n, lines);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(lines[0].substr(0, 15), "STOCHASTIC-L   ");
  EXPECT_EQ(lines[1].substr(0, 13), "Run: ABCDEFGH");
  EXPECT_EQ(lines[3].substr(0, 22), "Usage factor : Between");
  EXPECT_EQ(lines[3].substr(22, 6), "  0.25");
  EXPECT_EQ(lines[3].substr(30, 3), "and");
  EXPECT_EQ(lines[3].substr(33, 6), " 12.50");
  EXPECT_EQ(lines[4].substr(21, 6), "100.0 ");
}

}  // namespace
