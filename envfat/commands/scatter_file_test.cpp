// Scatter diagrams copied from a generated results interface file into a
// new model database: names, kinds, continuation records, directions, and
// the diagrams that do not fit the buffers, skipped with a message.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/commands/commands.h"
#include "envfat/commands/commands_test_support.h"
#include "envfat/frame/frame.h"
#include "envfat/library/newdb_test_support.h"
#include "festore/params/capture_test_support.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "tools/iface_gen.h"
#include "ui/core/msgout.h"

namespace envfat {
namespace {

using iface_gen::ScatterDiagram;

// Each test describes its diagrams, calls copy to write, open and read them, then looks at the
// rows of the WST and FWD tables and at the message lines.
class ScatterFile : public testing_support::NewDatabaseTest {
 protected:
  festore::test::UnitCapture out{7};
  // Message lines gathered by the observer since SetUp; a test that copies twice clears them
  // between the copies.
  std::vector<std::string> lines;
  std::string dir;

  void SetUp() override {
    // The base class goes first, as it sets up the database that the rest works on.
    NewDatabaseTest::SetUp();
    ui::set_message_line_observer([this](int32_t, int32_t, std::string_view t) { lines.emplace_back(t); });
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/scatter_file_XXXXXX";
    dir = mkdtemp(tmpl);
    int32_t ncda = 10, st = 0;
    const int32_t cdu[2] = {10, 11};
    const int32_t mdu[3] = {12, 13, 14};
    iface::KVFTOL(7, -1, ncda, cdu, 3, mdu, st);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    // With an error code remove_all does not throw, so a failed clean-up cannot keep the base
    // TearDown from running.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    NewDatabaseTest::TearDown();
  }
  // Writes the diagrams into a results file, opens it and copies them.
  void copy(const std::vector<ScatterDiagram>& diagrams, const std::map<int, float>& directions = {}) {
    // A failed ASSERT returns from copy but not from the test that called it, so later checks in
    // that test still run.
    ASSERT_TRUE(iface_gen::writeBytes(dir + "/r.kvn", iface_gen::buildKvn(iface_gen::scatterFile(diagrams, directions))));
    // Passed in as the open mode and checked afterwards as the result: READ goes in and RESULTS
    // must come back.
    std::string status = "READ";
    iface::OPEN73(1, dir + "/", "r.kvn", "", status);
    ASSERT_EQ(status, "RESULTS") << out.text();
    int32_t ref = 1, st = 0;
    iface::CSEL73(ref, st);
    ASSERT_EQ(st, 0) << out.text();
    // A value EFRSCD would not leave by itself, so the check for 0 shows that it really sets the
    // status.
    st = -9;
    EFRSCD(st);
    EXPECT_EQ(st, 0);
  }
  // True when one gathered line contains the text. A message broken over two lines has to be
  // looked for in pieces.
  bool saw(std::string_view text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  static int32_t row(std::string_view name) { return find_row(table_id("WST"), field_id("WST.NAM"), name); }
  // The length is taken from the row first, so a field without entries gives an empty vector and
  // is not read.
  static std::vector<float> reals(int32_t rec, std::string_view key) {
    const int32_t tab = table_id("WST"), fld = field_id(key);
    int32_t n = dynamic_count(tab, rec, fld);
    std::vector<float> v(static_cast<std::size_t>(std::max(n, 0)), 0.f);
    if (n > 0) tabledb::DEDYAR(tabledb::JGET, tab, rec, fld, 1, n, v);
    return v;
  }
  // The names keep their padding to 8 characters, so expected values are written with trailing
  // blanks.
  static std::vector<std::string> names(int32_t rec, std::string_view key) {
    const int32_t tab = table_id("WST"), fld = field_id(key);
    int32_t n = dynamic_count(tab, rec, fld);
    std::vector<std::string> v(static_cast<std::size_t>(std::max(n, 0)), std::string(8, ' '));
    if (n > 0) tabledb::DEDYAC(tabledb::JGET, tab, rec, fld, 1, n, v, 8);
    return v;
  }
  // The three parameters in the order store writes them: number of distinct heights, number of
  // distinct periods, total.
  static std::vector<float> params(int32_t rec) {
    std::vector<float> p(3, 0.f);
    int32_t n = 3;
    tabledb::DSXS(tabledb::JGET, table_id("WST"), rec, field_id("WST.PAR"), p, 3, n);
    return p;
  }
  static int32_t wst_rows() {
    int32_t n = 0;
    tabledb::DSNREC(table_id("WST"), n);
    return n;
  }
  static int32_t direction(float degrees) { return testing_support::wave_direction_row(degrees); }
  static std::string statistics_of(int32_t fwd_row) {
    return get_text(table_id("FWD"), fwd_row, field_id("FWD.STA"), 8);
  }
};

// Kind 2 marks the values as occurrences, which are divided by their total; the default 1 leaves
// them as given.
ScatterDiagram diagram(int n, std::vector<std::vector<float>> rows, int kind = 1) {
  ScatterDiagram d;
  d.number = n;
  d.kind = kind;
  d.rows = std::move(rows);
  return d;
}

TEST_F(ScatterFile, OccurrencesBecomeProbabilitiesOfTheirRoundedTotal) {
  // The values round to 2, 4 and 4, giving a total of 10. The unrounded values are then divided by
  // it, so 2.4 becomes 0.24.
  ScatterDiagram d = diagram(1, {{1.0f, 5.0f, 2.4f}, {1.0f, 7.0f, 3.6f}, {3.0f, 5.0f, 4.0f}}, 2);
  d.name = "occ";
  d.text = "three sea states";
  copy({d});
  // The name was given as occ and is looked up as OCC, because names are turned to upper case
  // before they are stored.
  const int32_t r = row("OCC");
  ASSERT_NE(r, 0);
  EXPECT_TRUE(saw("Total number occurencies in the scatter diagram:"));
  EXPECT_TRUE(saw("10"));
  const std::vector<float> p = reals(r, "WST.PRB");
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[0], 0.24f, 1e-6f);
  EXPECT_NEAR(p[1], 0.36f, 1e-6f);
  EXPECT_NEAR(p[2], 0.40f, 1e-6f);
  EXPECT_EQ(reals(r, "WST.HSI"), (std::vector<float>{1.0f, 1.0f, 3.0f}));
  EXPECT_EQ(reals(r, "WST.TZI"), (std::vector<float>{5.0f, 7.0f, 5.0f}));
  const std::vector<float> par = params(r);
  // Three sea states, but two distinct heights (1 and 3) and two distinct periods (5 and 7).
  EXPECT_EQ(par[0], 2.f);
  EXPECT_EQ(par[1], 2.f);
  EXPECT_NEAR(par[2], 1.0f, 1e-6f);
  EXPECT_EQ(get_text(table_id("WST"), r, field_id("WST.TYP"), 7), "SCATTER");
  EXPECT_EQ(get_text(table_id("WST"), r, field_id("WST.TXT"), 16), "three sea states");
  EXPECT_EQ(names(r, "WST.SPC"), std::vector<std::string>(3, "PDPM1   "));
  EXPECT_EQ(names(r, "WST.SPR"), std::vector<std::string>(3, "NONE    "));
  // Storing a diagram also has to leave the shape that its sea states name in the FUN table.
  EXPECT_NE(find_row(table_id("FUN"), field_id("FUN.NAM"), "PDPM1"), 0);
}

TEST_F(ScatterFile, ContinuationRecordsAreAppendedAndANameIsMadeWhenNoneIsGiven) {
  std::vector<std::vector<float>> rows;
  // The periods run from 4 to 10, so a lost, repeated or misplaced row shows in the WST.TZI check.
  for (int i = 0; i < 7; ++i) rows.push_back({1.0f + static_cast<float>(i % 2), 4.0f + static_cast<float>(i), 0.1f});
  ScatterDiagram one = diagram(1, {{2.0f, 6.0f, 1.0f}});
  one.name = "FIRST";
  ScatterDiagram three = diagram(2, rows);
  // Two rows in the first record and two in each further one: the seven rows arrive as 2, 2, 2 and
  // 1.
  three.firstRows = 2;
  three.perRecord = 2;
  copy({one, three});
  // No name was given, so the name is made of SCAT and the diagram number.
  const int32_t r = row("SCAT2");
  ASSERT_NE(r, 0);
  EXPECT_EQ(reals(r, "WST.TZI"), (std::vector<float>{4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(get_text(table_id("WST"), r, field_id("WST.TXT"), 35), "Omnidirectional scatter diagram for");
  EXPECT_TRUE(saw("Total probability of the scatter diagram:"));
  // One sea state: one height and one period.
  EXPECT_EQ(params(row("FIRST"))[0], 1.f);
  EXPECT_EQ(params(row("FIRST"))[1], 1.f);

  // A second copy of the same file stores nothing more.
  const int32_t before = wst_rows();
  // Cleared so that the messages checked below can come from the second copy alone.
  lines.clear();
  copy({one, three});
  EXPECT_EQ(wst_rows(), before);
  EXPECT_TRUE(saw("Wave statistics FIRST"));
  EXPECT_TRUE(saw("already exists"));
}

TEST_F(ScatterFile, AMissingContinuationRecordEndsTheRowsRead) {
  std::vector<std::vector<float>> rows;
  for (int i = 0; i < 6; ++i) rows.push_back({1.0f, 4.0f + static_cast<float>(i), 0.1f});
  ScatterDiagram d = diagram(1, rows);
  d.firstRows = 2;
  d.perRecord = 2;
  // The first record holds periods 4 and 5, the second 6 and 7. Reading stops at the absent third,
  // so the last two of the six declared states are not read and the four rows in hand are stored.
  d.missingRecord = 3;
  copy({d});
  ASSERT_NE(row("SCAT1"), 0);
  EXPECT_EQ(reals(row("SCAT1"), "WST.TZI"), (std::vector<float>{4, 5, 6, 7}));
}

TEST_F(ScatterFile, DirectionalDiagramsAreAssignedToTheirWaveDirection) {
  // The rows for 30 and 90 degrees exist before the copy. No diagram points at 90, so it shows
  // that an unrelated direction is left alone.
  const int32_t at30 = direction(30.f), at90 = direction(90.f);
  ScatterDiagram a = diagram(1, {{1.0f, 5.0f, 1.0f}});
  a.directionRef = 4;
  ScatterDiagram b = diagram(2, {{1.0f, 5.0f, 1.0f}});
  b.directionRef = 5;  // 45 degrees: no wave direction of the model
  ScatterDiagram c = diagram(3, {{1.0f, 5.0f, 1.0f}});
  c.directionRef = 6;  // no WDRESREF card: skipped without a message
  copy({a, b, c}, {{4, 30.f}, {5, 45.f}});
  EXPECT_EQ(statistics_of(at30), "SCAT1   ");
  // The 45-degree diagram is stored but assigned nowhere, so the 90-degree row keeps its initial
  // mark.
  EXPECT_EQ(cmd::trim(statistics_of(at90)), kNoStatistics);
  ASSERT_NE(row("SCAT2"), 0);
  // The fixed text takes 43 characters and the direction is padded to 4, hence 47.
  EXPECT_EQ(get_text(table_id("WST"), row("SCAT1"), field_id("WST.TXT"), 47),
            "Scatter diagram for global wave direction: 30  ");
  // A diagram whose direction cannot be found is passed over before anything is stored.
  EXPECT_EQ(row("SCAT3"), 0);
}

TEST_F(ScatterFile, TheStructureOrientationTurnsTheDirection) {
  const int32_t at20 = direction(20.f);
  // The setting is changed if that succeeds, otherwise it is entered with DAINRC.
  if (!tabledb::DACHRC("STRUCT ORIENT", 10.f)) {
    int32_t st = 0;
    tabledb::DAINRC("STRUCT ORIENT", 10.f, " ", st);
    ASSERT_EQ(st, 0);
  }
  ScatterDiagram a = diagram(1, {{1.0f, 5.0f, 1.0f}});
  a.directionRef = 1;
  copy({a}, {{1, 30.f}});
  // With orientation 10 and direction 30 the copy looks for 360 - 10 + 30 = 380 degrees, one full
  // turn past 20, so the 20-degree row must be the one assigned.
  EXPECT_EQ(statistics_of(at20), "SCAT1   ");
}

// Diagrams that do not fit: each is skipped with its message, the good
// diagram after them is still stored, and nothing is read past a buffer.
TEST_F(ScatterFile, DiagramsThatDoNotFitAreSkipped) {
  // Pairs a diagram with part of the message it must cause; what labels the case in a failure.
  struct Case {
    const char* what;
    ScatterDiagram d;
    const char* message;
  };
  std::vector<Case> cases;
  {
    ScatterDiagram d = diagram(1, {{1, 5, 0.5f, 9}, {2, 5, 0.5f, 9}});
    d.columns = 4;
    cases.push_back({"four columns", d, "columns. It shall have 3 columns"});
  }
  {
    ScatterDiagram d = diagram(2, {{1, 5, 0.5f}});
    // One more than the 625 sea states the buffer holds.
    d.declaredStates = 626;
    d.firstRows = 1;
    cases.push_back({"626 sea states", d, "sea states outside 1 to 625"});
  }
  {
    ScatterDiagram d = diagram(3, {{1, 5, 0.5f}});
    d.declaredStates = 0;
    cases.push_back({"no sea states", d, "sea states outside 1 to 625"});
  }
  {
    ScatterDiagram d = diagram(4, {{1, 5, 0.5f}});
    d.declaredStates = 1;
    // 700 rows against one declared sea state: the count is refused before any row is read.
    d.firstRows = 700;  // more than the first record can hold
    cases.push_back({"first-record count past the sea states", d, "in its first record"});
  }
  {
    // 0.2 and 0.3 both round to 0, so the total is 0 and dividing by it must not happen.
    ScatterDiagram d = diagram(5, {{1, 5, 0.2f}, {2, 5, 0.3f}}, 2);
    cases.push_back({"occurrences summing to zero", d, "occurrences that sum to"});
  }
  std::vector<ScatterDiagram> all;
  for (const Case& c : cases) all.push_back(c.d);
  // The good diagram comes last, so it is reached only if each refusal lets the loop go on to the
  // next number.
  all.push_back(diagram(6, {{1, 5, 1.0f}}));
  copy(all);
  // Diagrams 1 to 5 have no name, so a row stored by mistake would be called SCAT1 to SCAT5.
  for (const Case& c : cases) {
    EXPECT_EQ(row("SCAT" + std::to_string(c.d.number)), 0) << c.what;
    EXPECT_TRUE(saw(c.message)) << c.what;
  }
  EXPECT_NE(row("SCAT6"), 0);
}

TEST_F(ScatterFile, AFileWithoutDiagramsStoresNothing) {
  const int32_t before = wst_rows();
  // The first record of diagram 1 is already missing, which ends the loop at once with status 0.
  copy({});
  EXPECT_EQ(wst_rows(), before);
}

}  // namespace
}  // namespace envfat
