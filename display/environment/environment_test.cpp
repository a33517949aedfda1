// The environment data prints on a new model database whose functions,
// wave statistics and SN curves are written as the library stores them:
// the rows and lines each print makes (from the values read), the PRINT
// callback's order, refusals and stop, and golden prints in the three
// orientations.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/print/print.h"
#include "base/print/print_test_support.h"
#include "base/xprint/xprint.h"
#include "display/environment/environment.h"
#include "display/environment/environment_test_support.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "envfat/library/newdb_test_support.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"

namespace display::environment {
namespace {

// The fixture tests write rows into a fresh database, call a print routine or the PRINT callback,
// and compare the text lines read back from the print file. The fixture sends the print unit's
// output to a file in a temporary directory and collects the texts shown on the message line, so
// that a refusal can be told from an empty print. Reading the output closes and removes that file
// and adds its lines to a growing list, so tests that print several cases empty the list between
// them. The free helpers cut table rows, directions and curve blocks out of the lines.
std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}


class EnvPrint : public envfat::testing_support::NewDatabaseTest {
 protected:
  // The order matters: the database is made first, then the working directory moves to the
  // temporary directory, and the print unit gets its file device there before the settings are
  // stored. A failed ASSERT ends the setup at once; the test body is then skipped, but TearDown
  // still runs.
  void SetUp() override {
    stock = false;
    NewDatabaseTest::SetUp();
    print_test::fix_clock();
    ASSERT_EQ(::chdir(dir.prefix().c_str()), 0);
    base::PAGOPT();
    int32_t st = -1;
    base::PTINIT(40, st);
    ASSERT_EQ(st, 0);
    base::set_print_line_writer(nullptr);
    base::PTDDEV("FILE", 31, base::kDevicePrintFile, d, st);
    ASSERT_EQ(st, 0);
    base::PTFDFN("FILE", dir.prefix(), "OUT", st);
    ASSERT_EQ(st, 0);
    base::PTSDEV("FILE", d, st);
    ASSERT_EQ(st, 0);
    // With a page of 1000 lines the tables of these tests stay on one page. The test of later
    // pages sets 30 lines itself.
    base::PTDSIZ(d, 1000, 132, st);
    // The seventh character tells the two settings apart: the O of ORIENT gives 1, the D of DESTIN
    // gives 2, which is the destination value of a file print.
    for (const char* k : {"PRINT ORIENT", "PRINT DESTIN"}) tabledb::DAINIC(k, k[6] == 'O' ? 1 : 2, " ", st);
    tabledb::DAINRC("GRAVITY", 9.81f, " ", st);
    tabledb::DAINRC("TOLERANCE HS", 0.01f, " ", st);
    // The observer holds a pointer to this fixture, so TearDown must replace it before the object
    // goes away; a later message would otherwise be written into a dead vector.
    ui::set_message_line_observer([this](int32_t, int32_t, std::string_view t) { messages.emplace_back(t); });
    int32_t one = 1;
    envfat::EFSDIR("EF", one);
  }
  void TearDown() override {
    int32_t st = 0;
    envfat::EFSDIR("RESET", st);
    ui::set_message_line_observer({});
    NewDatabaseTest::TearDown();
  }
  // The lines printed so far (the print file closed and read, carriage
  // control and trailing blanks cut); the next print starts a new file.
  const std::vector<std::string>& written() {
    int32_t st = 0;
    // The device is closed before the file is read, so that lines still held by the print unit
    // reach the file.
    base::PTCDEV(0, d, st);
    const std::string path = dir.file("OUT.LIS");
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) {
      // The first character is carriage control. An empty line has none to cut but still counts as
      // a printed line.
      if (!l.empty()) l.erase(0, 1);
      lines_.push_back(rtrim(l));
    }
    in.close();
    // With the file removed, a second call without a print between finds nothing to read and
    // returns the same lines again. The tests rely on this when they call printedLine several
    // times in a row.
    std::remove(path.c_str());
    return lines_;
  }
  // Calling written() first takes the pending file away; clearing the list alone would let the old
  // lines come back at the next read.
  void discard() {
    written();
    lines_.clear();
  }
  // Looks for the text anywhere in the messages since the start of the test or the last clear.
  // Reading or discarding printed lines leaves the messages as they are.
  bool saw(std::string_view text) const {
    for (const auto& l : messages)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // The printed lines, from the first that begins with FROM.
  bool printedLine(std::string_view text) {
    for (const auto& l : written())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  // --- Rows as the library stores them ---------------------------------------------------------
  static void function(const std::string& name, const std::string& type, std::vector<float> par,
                       const std::string& text = "", std::vector<float> x = {}, std::vector<float> y = {}) {
    testing_support::put_function(name, type, std::move(par), text, std::move(x), std::move(y));
  }
  // One entry of a diagram: wave height, period and probability, with the names of its shape and
  // spreading functions. The names are padded to 8 characters when stored.
  struct Cell {
    float hs, tz, prb;
    std::string shape, spread;
  };
  // Stores a wave statistics row in two parts. The record is first made with room for exactly the
  // given parameters, then the texts, the parameters and the five cell arrays are filled. The
  // arrays run in parallel, so entry i of each belongs to cell i.
  static void statistics(const std::string& name, const std::string& type, std::vector<float> par,
                         const std::vector<Cell>& cells, const std::string& text = "a test diagram") {
    const int32_t tab = envfat::table_id("WST");
    const int32_t sizes[1] = {static_cast<int32_t>(par.size())}, fields[1] = {envfat::field_id("WST.PAR")};
    int32_t rec = 0, ierr = 0;
    tabledb::DERECV(tab, 1, sizes, fields, rec, ierr);
    ASSERT_EQ(ierr, 0);
    envfat::put_text(tab, rec, envfat::field_id("WST.NAM"), name, 8);
    envfat::put_text(tab, rec, envfat::field_id("WST.TXT"), text, 72);
    envfat::put_text(tab, rec, envfat::field_id("WST.TYP"), type, 72);
    int32_t n = static_cast<int32_t>(par.size());
    tabledb::DSXS(tabledb::JPUT, tab, rec, envfat::field_id("WST.PAR"), par, n, n);
    std::vector<float> hs, tz, prb;
    std::vector<std::string> shape, spread;
    for (const Cell& c : cells) {
      hs.push_back(c.hs), tz.push_back(c.tz), prb.push_back(c.prb);
      shape.push_back(envfat::padded(c.shape, 8)), spread.push_back(envfat::padded(c.spread, 8));
    }
    // A model described by parameters alone, such as the Nordenstrom one, has no cells and leaves
    // the five arrays unwritten.
    if (cells.empty()) return;
    const int32_t m = static_cast<int32_t>(cells.size());
    // The count goes to each call as a variable and is set to m again before the next, so that a
    // value changed by one call cannot shorten the next array.
    int32_t nn = m;
    tabledb::DEDYAR(tabledb::JPUT, tab, rec, envfat::field_id("WST.HSI"), 1, nn, hs);
    nn = m;
    tabledb::DEDYAR(tabledb::JPUT, tab, rec, envfat::field_id("WST.TZI"), 1, nn, tz);
    nn = m;
    tabledb::DEDYAR(tabledb::JPUT, tab, rec, envfat::field_id("WST.PRB"), 1, nn, prb);
    for (int32_t f : {envfat::field_id("WST.SPC"), envfat::field_id("WST.SPR")}) {
      auto& v = f == envfat::field_id("WST.SPC") ? shape : spread;
      nn = 1;
      // The text arrays are written in two steps: the first name is put, and the others are
      // appended from position 2. Three cells give one put of 1 name and one append of 2.
      tabledb::DEDYAC(tabledb::JPUT, tab, rec, f, 1, nn, std::span<std::string>(v.data(), 1), 8);
      if (m > 1) {
        // Skipped for a single cell, where the append would have a count of zero.
        nn = m - 1;
        tabledb::DEDYAC(tabledb::JAPP, tab, rec, f, 2, nn, std::span<std::string>(v.data() + 1, m - 1), 8);
      }
    }
  }
  static void snCurve(const std::string& name, std::vector<float> par, const std::string& o1, const std::string& o2,
                      std::vector<float> thi, float slk = 0.0f, const std::string& text = "a test curve") {
    testing_support::put_sn_curve(name, std::move(par), o1, o2, std::move(thi), slk, text);
  }

  // --- The callback as the front end calls it ----------------------------------------------------
  static void texts(std::string_view k, std::vector<std::string> v) { testing_support::put_texts(k, std::move(v)); }
  // The status starts at -9, a value no test expects, so a callback that leaves it untouched fails
  // the comparison instead of passing as 0.
  static int32_t call(std::string_view action) {
    std::string a(action);
    int32_t status = -9;
    EFCPRI(a, status);
    return status;
  }

  print_test::TempDir dir;
  int32_t d = 0;
  std::vector<std::string> messages;
  // Grows with every read of the print file until discard() empties it.
  std::vector<std::string> lines_;
};

// The table rows of the print between its column headings' rule and the
// first line that is not a row (blank line or text).
std::vector<std::string> rowsAfterRule(const std::vector<std::string>& lines, std::size_t from = 0) {
  std::vector<std::string> rows;
  // Without a rule line the index stops at the end and the result is empty, so the size checks of
  // the callers fail instead of reading past the lines.
  std::size_t i = from;
  while (i < lines.size() && lines[i].find("-----") == std::string::npos) ++i;
  for (++i; i < lines.size() && !rtrim(lines[i]).empty(); ++i) rows.push_back(lines[i]);
  return rows;
}

// --- Spreading functions -----------------------------------------------------------------------

std::vector<int> degrees(const std::vector<float>& r) {
  std::vector<int> d;
  // Rounding to whole degrees hides the small error that adds up when the directions are stepped
  // in single precision.
  for (float x : r) d.push_back(static_cast<int>(std::lround(x * 180.0 / 3.14159265)));
  return d;
}

// The number of steps is 180 divided by the spacing, rounded, and both ends are fixed. With 40
// degrees there are 5 steps and 6 directions; the last step, from 70 to 90, takes up what is left
// and is only 20 wide.
TEST(SpreadingDirections, SpacingGivesTheDirectionsFromMinus90To90) {
  const struct {
    float spacing;
    std::vector<int> want;
  } cases[] = {
      {30.0f, {-90, -60, -30, 0, 30, 60, 90}},
      {40.0f, {-90, -50, -10, 30, 70, 90}},  // 180/40 = 4.5 rounds to 5
      {90.0f, {-90, 0, 90}},
      {180.0f, {-90, 90}},  // one step: only the two ends
  };
  for (const auto& c : cases) EXPECT_EQ(degrees(spreading_directions(c.spacing)), c.want) << c.spacing;
}

// A spacing of 90 gives the three directions -90, 0 and 90, the smallest case with a middle weight
// to compare with the ends.
TEST_F(EnvPrint, CosSpreadingFunctionPrintsTheWeightsOfItsDirections) {
  function("COS2", "WAV-SPR-COS", {2, 0, 0}, "cosine squared");
  int32_t st = -9;
  EFPRSF("COS2", 1, 90.0f, st);
  ASSERT_EQ(st, 0);
  const std::vector<std::string> rows = rowsAfterRule(written());
  ASSERT_EQ(rows.size(), 3u) << print_test::joined(written());
  EXPECT_EQ(rows[0].substr(0, 8), "COS2    ");
  EXPECT_NE(rows[0].find("cosine squared"), std::string::npos);
  EXPECT_NE(rows[0].find("-90.000"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find(" 0.000"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find("90.000"), std::string::npos) << rows[2];
  // The weights of the three directions: symmetric, largest in the middle,
  // summing to 1.
  const auto weight = [](const std::string& r) {
    // The weight is the one column in E format, and neither the name nor the description holds a
    // capital E, so the first word with an E is the weight. A changed description must keep to
    // this. A row without such a word gives -1.
    std::istringstream in(r);
    for (std::string w; in >> w;)
      if (w.find('E') != std::string::npos) return std::stod(w);
    return -1.0;
  };
  EXPECT_DOUBLE_EQ(weight(rows[0]), weight(rows[2]));
  EXPECT_GT(weight(rows[1]), weight(rows[0]));
  // The weights are read back with three decimals, so their sum is compared with a tolerance and
  // not exactly.
  EXPECT_NEAR(weight(rows[0]) + weight(rows[1]) + weight(rows[2]), 1.0, 2e-3);
  // The description stands on the first row alone; later rows leave the name and description
  // columns blank.
  EXPECT_EQ(rows[1].find("cosine"), std::string::npos);
}

// The spacing must lie strictly above the least one. Zero and negative values are in the list
// because the number of directions comes from a division by the spacing.
TEST_F(EnvPrint, TooSmallASpacingIsRefusedAndNothingPrinted) {
  function("COS2", "WAV-SPR-COS", {2, 0, 0}, "cosine squared");
  for (float spacing : {0.5027933f, 0.1f, 0.0f, -30.0f}) {
    SCOPED_TRACE(spacing);
    // Lines and messages of the previous spacing are dropped, so that the message and the empty
    // print are shown to belong to this call.
    discard();
    messages.clear();
    int32_t st = 0;
    EFPRSF("COS2", 1, spacing, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(saw("Spacing too small. Max value is:"));
    EXPECT_TRUE(written().empty());
  }
  int32_t st = -9;
  EFPRSF("COS2", 1, 0.6f, st);  // just above the least spacing: 301 directions
  EXPECT_EQ(st, 0);
  EXPECT_EQ(rowsAfterRule(written()).size(), 301u);
}

TEST_F(EnvPrint, DescriptionColumnIs70WideInLandscapeAnd40Otherwise) {
  // 72 characters are more than either column holds, so the run of d in the row is as long as the
  // column is wide. No other text in the row contains a small d.
  const std::string text(72, 'd');
  function("COS2", "WAV-SPR-COS", {2, 0, 0}, text);
  for (int32_t o : {1, 2, 3}) {
    SCOPED_TRACE(o);
    discard();
    int32_t st = -9;
    EFPRSF("COS2", o, 90.0f, st);
    ASSERT_EQ(st, 0);
    const std::string row = rowsAfterRule(written()).at(0);
    const std::size_t first = row.find('d'), last = row.find_last_of('d');
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(last - first + 1, o == 1 ? 70u : 40u);
  }
}

TEST_F(EnvPrint, UserSpreadingFunctionPrintsItsStoredPoints) {
  // The spacing of 30 passed below has no effect for this type: 30 degrees would give seven
  // directions, but the three stored points are printed. The middle one has weight 0.5, shown as
  // 5.000E-01.
  function("USR", "WAV-SPR-USER", {3, 0, 0}, "three points", {-0.5f, 0.0f, 0.5f}, {0.25f, 0.5f, 0.25f});
  int32_t st = -9;
  EFPRSF("USR", 2, 30.0f, st);
  ASSERT_EQ(st, 0);
  const std::vector<std::string> rows = rowsAfterRule(written());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(rows[1].find("5.000E-01"), std::string::npos) << rows[1];
}

// --- Function dumps ----------------------------------------------------------------------------

TEST_F(EnvPrint, DumpRowsHoldThreePairsOnTheScreenAndOneInAFile) {
  std::vector<float> x, y;
  // Seven points do not divide evenly by three, so the screen case also covers a last row that is
  // partly filled: 3, 3 and 1 pairs. In a file each point has its own row.
  for (int i = 1; i <= 7; ++i) x.push_back(0.1f * i), y.push_back(i);
  function("PM1", "WAV-SPC-PM", {7, 2, 8, 0.8f}, "a spectrum", x, y);
  const struct {
    int32_t destination;
    std::vector<int> pairs;
  } cases[] = {{1, {3, 3, 1}}, {2, {1, 1, 1, 1, 1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    discard();
    int32_t st = -9;
    EFPRFN(1, c.destination, "PM1", st);
    ASSERT_EQ(st, 0);
    std::vector<int> pairs;
    for (const std::string& r : rowsAfterRule(written())) {
      int n = 0;
      // Each number in a row carries one exponent, with a plus or a minus sign, and a pair is two
      // numbers. Half the count of exponents is therefore the number of pairs.
      for (std::size_t at = r.find("E+"); at != std::string::npos; at = r.find("E+", at + 1)) ++n;
      for (std::size_t at = r.find("E-"); at != std::string::npos; at = r.find("E-", at + 1)) ++n;
      pairs.push_back(n / 2);
    }
    EXPECT_EQ(pairs, c.pairs);
  }
}

// A stored count above the ordinates held prints the ordinates held.
TEST_F(EnvPrint, DumpRowsComeFromTheOrdinatesRead) {
  function("PM1", "WAV-SPC-PM", {500, 2, 8, 0.8f}, "claims 500", {0.1f, 0.2f}, {1.0f, 2.0f});
  int32_t st = -9;
  EFPRFN(1, 2, "PM1", st);
  ASSERT_EQ(st, 0);
  // The stored count says 500 but two points were read, and the smaller number decides, so there
  // are two rows.
  EXPECT_EQ(rowsAfterRule(written()).size(), 2u);
}

// The rows of a dump go under blank headings: a page that the rows begin
// repeats neither the title nor the column headings of the table.
TEST_F(EnvPrint, DumpRowsOnLaterPagesGoUnderBlankHeadings) {
  std::vector<float> x, y;
  for (int i = 1; i <= 60; ++i) x.push_back(0.01f * i), y.push_back(static_cast<float>(i));
  function("PM1", "WAV-SPC-PM", {60, 2, 8, 0.8f}, "a long spectrum", x, y);
  int32_t st = 0;
  // 60 rows of one pair cannot fit on a page of 30 lines, so the table must run on to later pages.
  base::PTDSIZ(d, 30, 132, st);
  ASSERT_EQ(st, 0);
  st = -9;
  EFPRFN(1, 2, "PM1", st);
  ASSERT_EQ(st, 0);
  const std::vector<std::string>& lines = written();
  const auto count = [&](std::string_view text) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(count("Print of wave spectrum: PM1"), 1) << print_test::joined(lines);
  EXPECT_EQ(count("Ordinate"), 1) << print_test::joined(lines);
  // Every ordinate is printed, once.
  EXPECT_EQ(count("E-02  "), 9);
  // The abscissas 0.01 to 0.09 print with E-02, which is 9 lines, and 0.10 to 0.60 with E-01,
  // which is 51. The ordinates are 1 or more and have plus exponents, and the two blanks in the
  // search text also tie it to the first column, since trailing blanks are cut.
  EXPECT_EQ(count("E-01  "), 51);
}

TEST_F(EnvPrint, GeneralGammaSpectrumDumpPrintsOnlyItsNote) {
  // Three points are stored on purpose: the note must appear because of the type, not because
  // there is nothing to print.
  function("GG1", "WAV-SPC-GAMMA", {3, 2, 8, 0, 5, 4}, "gamma", {0.1f, 0.2f, 0.3f}, {1, 2, 3});
  int32_t st = -9;
  EFPRFN(1, 2, "GG1", st);
  ASSERT_EQ(st, 0);
  EXPECT_TRUE(printedLine("No spectrum ordinates exist for a general gamma spectrum"));
  EXPECT_FALSE(printedLine("1.000E-01"));
}

// --- Wave spectrum statistics ------------------------------------------------------------------

TEST_F(EnvPrint, PiersonMoskowitzTablePrecedesJonswapWhateverTheSelection) {
  function("J1", "WAV-SPC-JONSWAP", {0, 2, 8, 0.8f, 0.01f, 3.3f, 0.07f, 0.09f});
  function("J2", "WAV-SPC-JONSWAP", {0, 3, 9, 0.7f, 0.01f, 3.3f, 0.07f, 0.09f});
  function("J3", "WAV-SPC-JONSWAP", {0, 4, 10, 0.6f, 0.01f, 3.3f, 0.07f, 0.09f});
  function("P1", "WAV-SPC-PM", {0, 5, 11, 0.5f});
  int32_t st = 0;
  ui::XSPALT("Spec", "Spectrum Statistics", st);
  // The Pierson-Moskowitz function stands third in the selection, between Jonswap ones, so neither
  // the order of selection nor that of storage would put its table first.
  texts("MName", {"J1", "J2", "P1", "J3"});
  ASSERT_EQ(call("Pri+WSP+Acc"), 0);
  std::size_t pm = 0, jon = 0, at = 0;
  std::vector<std::string> jonRows;
  for (const std::string& l : written()) {
    // Positions count from 1, so that 0 can mean not found. The first hit of each title is kept,
    // and Jonswap rows are collected once their title has been seen, which leaves out names
    // printed earlier.
    ++at;
    if (l.find("Pierson-Moskowitz Wave Spectra") != std::string::npos && pm == 0) pm = at;
    if (l.find("Jonswap Wave Spectra") != std::string::npos && jon == 0) jon = at;
    if (jon > 0 && (l.rfind("J1", 0) == 0 || l.rfind("J2", 0) == 0 || l.rfind("J3", 0) == 0)) jonRows.push_back(l.substr(0, 2));
  }
  ASSERT_GT(pm, 0u);
  ASSERT_GT(jon, 0u);
  EXPECT_LT(pm, jon);
  EXPECT_EQ(jonRows, (std::vector<std::string>{"J1", "J2", "J3"}));
}

// --- Scatter diagrams --------------------------------------------------------------------------

TEST_F(EnvPrint, OccurrencesAreProbabilityTimesParameter3AndTheTotalIsParameter3) {
  function("PM", "WAV-SHA-PM", {0});
  // The third parameter is the number of observations. The first cell gives 0.0125 * 1000 = 12.5,
  // printed as 13. The two cells add up to only 512.5, so the printed total of 1000 must come from
  // the parameter and not from a sum.
  statistics("OCC", "SCATTER", {2, 1, 1000}, {{1.0f, 5.0f, 0.0125f, "PM", "NONE"}, {2.0f, 5.0f, 0.5f, "PM", "NONE"}});
  int32_t st = -9;
  EFPRGG("OCC", 2, 0.0f, st);
  ASSERT_EQ(st, 0);
  const std::vector<std::string> rows = rowsAfterRule(written());
  ASSERT_EQ(rows.size(), 2u);
  // Takes the last word of columns 18 to 26, which is the occurrence number.
  EXPECT_EQ(rtrim(rows[0].substr(17, 9)).substr(rtrim(rows[0].substr(17, 9)).find_last_of(' ') + 1), "13") << rows[0];
  EXPECT_TRUE(printedLine("Total number of occurences: 1000"));
  EXPECT_TRUE(printedLine("Number of statistics points: 2"));
}

TEST_F(EnvPrint, ShapeAndSpreadingColumnsShowOnlyWhereTheyChange) {
  function("PM", "WAV-SHA-PM", {0});
  function("JS", "WAV-SHA-JONSWAP", {0, 3.3f, 0.07f, 0.09f});
  std::vector<Cell> cells;
  // Ten cells share shape and spreading; the eleventh changes the shape but keeps the spreading.
  // The shape text P-M and the spreading name are thus expected once each, both on the first row,
  // and JON with its 3.300 on the last.
  for (int i = 0; i < 10; ++i) cells.push_back({1.0f + i, 6.0f, 0.05f, "PM", "COS2"});
  cells.push_back({1.0f, 7.0f, 0.5f, "JS", "COS2"});
  statistics("TEN", "SCATTER", {11, 2, 1}, cells);
  int32_t st = -9;
  EFPRGG("TEN", 2, 0.0f, st);
  ASSERT_EQ(st, 0);
  const std::vector<std::string> rows = rowsAfterRule(written());
  ASSERT_EQ(rows.size(), 11u);
  int pm = 0, spread = 0;
  for (const std::string& r : rows) pm += r.find("P-M") != std::string::npos, spread += r.find("COS2") != std::string::npos;
  EXPECT_EQ(pm, 1);
  EXPECT_EQ(spread, 1);
  EXPECT_NE(rows[0].find("P-M"), std::string::npos);
  EXPECT_NE(rows[10].find("JON"), std::string::npos);
  EXPECT_NE(rows[10].find("3.300"), std::string::npos) << rows[10];
  // 10 * 0.05 + 0.5 = 1.0. With a third parameter of 1 the print speaks of a probability, not of a
  // number of occurrences.
  EXPECT_TRUE(printedLine("Total probability: 1.0"));
}

TEST_F(EnvPrint, OchiHubbleDiagramOfAnotherFirstShapeIsRefused) {
  function("PM", "WAV-SHA-PM", {0});
  statistics("OH", "ALL-PARAM-SCATTER", {1, 1, 1}, {{1.0f, 5.0f, 1.0f, "PM", "NONE"}});
  // Starting at 0 here shows that the -1 was set by the call.
  int32_t st = 0;
  EFPROH("OH", 2, 0.0f, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(written().empty());
}

TEST_F(EnvPrint, WaveStatisticsOfAnUnlistedTypeAndMissingNamesPrintNothing) {
  statistics("ODD", "SOMETHING-ELSE", {1, 1, 1}, {{1.0f, 5.0f, 1.0f, "PM", "NONE"}});
  // One name has a type that no print handles and the other is not stored. Both are passed over
  // without a message and the callback still returns 0; an empty selection is the case that is
  // refused with 1.
  texts("Name", {"ODD", "GONE"});
  EXPECT_EQ(call("Pri+WST+Acc"), 0);
  EXPECT_TRUE(written().empty());
  EXPECT_TRUE(messages.empty());
  texts("Name", {});
  EXPECT_EQ(call("Pri+WST+Acc"), 1);
  EXPECT_TRUE(saw("No wave statistics selected"));
}

// --- Nordenstrom model ------------------------------------------------------------------------

std::vector<float> nordenstrom(int32_t ntv) {
  // The general values take the first 15 places and each visual period 5 more. Room for two
  // periods is kept even when fewer are asked for: two give 25 values, forty give 215.
  std::vector<float> p(15 + 5 * static_cast<std::size_t>(std::max(ntv, 2)), 0.0f);
  p[3] = static_cast<float>(ntv);  // NTv
  p[4] = 10;                       // NHs
  p[5] = 5;                        // NTz
  p[6] = 1;                        // log-normal
  p[7] = 3;                        // NSD
  p[8] = 20, p[9] = 1.1f, p[10] = 0.8f, p[11] = 0.1f, p[12] = 1.2f, p[13] = 0.9f, p[14] = 0.2f;
  // Period i starts at index 5 * i + 10, so the first is at 15, right after the general values,
  // and the last ends on the last element of the vector.
  for (int32_t i = 1; i <= std::max(ntv, 2); ++i) {
    const std::size_t b = static_cast<std::size_t>(5 * i + 10);
    p[b] = 4.0f + i, p[b + 1] = 0.0005f * i, p[b + 2] = 1.0f, p[b + 3] = 2.0f, p[b + 4] = 1.5f;
  }
  return p;
}

TEST_F(EnvPrint, NordenstromModelPrintsItsVisualPeriodsAndDerivedPeriods) {
  statistics("NORD", "NORDENSTROM", nordenstrom(2), {});
  int32_t st = -9;
  EFPRNS("NORD", 9.81f, st);
  ASSERT_EQ(st, 0);
  EXPECT_TRUE(printedLine("Parameters of Distributions of Visual Wave Heigths (Hv):"));
  EXPECT_TRUE(printedLine("     Probability Distribution of Tz: Log-Normal"));
  EXPECT_TRUE(printedLine("Zero Upcrossing Periods and Limiting Sign. Wave Heigths Used:"));
  // Prob(Tv) 0.0005 is not above 0.001: the exponent form in columns 14-23.
  bool exponent = false;
  // The first period has probability 0.0005 * 1, hence the text 5.000E-04 after a blank. The
  // length test comes first because substr throws when it starts past the end of a line.
  for (const std::string& l : written())
    if (l.size() >= 23 && l.substr(13, 10) == " 5.000E-04") exponent = true;
  EXPECT_TRUE(exponent);
}

// More visual periods than the parameters hold are not read past them.
TEST_F(EnvPrint, NordenstromPrintBoundsTheVisualPeriodsTo40) {
  std::vector<float> p = nordenstrom(40);
  p.resize(kMaxStatisticsParameters);
  // The count now claims 1000 periods while only the values of 40 are filled in, so the print has
  // to hold to its own bound.
  p[3] = 1000.0f;
  statistics("NORD", "NORDENSTROM", p, {});
  int32_t st = -9;
  EFPRNS("NORD", 9.81f, st);
  ASSERT_EQ(st, 0);
  std::size_t at = 0;
  const auto& lines = written();
  while (at < lines.size() && lines[at].find("-----------  ----------") == std::string::npos) ++at;
  std::size_t periods = 0;
  for (++at; at < lines.size() && !rtrim(lines[at]).empty(); ++at) ++periods;
  EXPECT_EQ(periods, 40u);
}

// --- SN curves ---------------------------------------------------------------------------------

std::vector<std::string> curveLines(const std::vector<std::string>& lines, const std::string& name) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : lines) {
    // The blank after the name keeps C1 from matching a longer name such as C10. The block runs
    // from that line through the thickness correction line, which is included; a name that was not
    // printed gives an empty result.
    if (l.rfind(name + " ", 0) == 0) in = true;
    else if (in && l.find("Thickness correction:") != std::string::npos) {
      out.push_back(l);
      break;
    }
    if (in) out.push_back(l);
  }
  return out;
}

// A horizontal first tail or an aligned second one gives two branches, the other combinations
// three. The expected texts trace back to the parameters: 15.500 is the eighth and 5.000E+01 is
// the sixth, 50.
TEST_F(EnvPrint, SnCurveBranchesFollowTheTailOptions) {
  const struct {
    const char* o1;
    const char* o2;
    std::vector<std::string> branches;  // the row texts after the branch name, trimmed
    std::string second;                 // a text the second row holds
  } cases[] = {
      {"Horisontal tail", "Aligned with first", {"First", "Second"}, "  Horisontal tail"},
      {"Arbitrary", "Aligned with first", {"First", "Second"}, "15.500"},
      {"Arbitrary", "Horisontal tail", {"First", "Second", "Third"}, "5.000E+01"},
      {"Arbitrary", "Arbitrary", {"First", "Second", "Third"}, "5.000E+01"},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string name = "C" + std::to_string(++k);
    SCOPED_TRACE(name);
    snCurve(name, {3, 100, 7, 12, 5, 50, 8, 15.5f, 7, 18}, c.o1, c.o2, {25, 25, 0});
    discard();
    int32_t st = -9;
    // Action 1 starts the print, action 2 prints one curve and can be repeated, and action 3 ends
    // it. The three calls must come in this order.
    EFPRSN(1, name, st);
    ASSERT_EQ(st, 0);
    EFPRSN(2, name, st);
    ASSERT_EQ(st, 0);
    EFPRSN(3, name, st);
    ASSERT_EQ(st, 0);
    std::vector<std::string> branches;
    std::string second;
    // A branch name may end its line once trailing blanks are cut, so both a name between blanks
    // and a name at the end are accepted.
    for (const std::string& l : curveLines(written(), name))
      for (const char* b : {"First", "Second", "Third"})
        if (l.find(std::string(" ") + b + " ") != std::string::npos || l.ends_with(b)) {
          branches.push_back(b);
          if (std::string_view(b) == "Second") second = l;
        }
    EXPECT_EQ(branches, c.branches);
    EXPECT_NE(second.find(c.second), std::string::npos) << second;
    if (std::string_view(c.o1) == "Arbitrary" && std::string_view(c.o2).starts_with("Ali")) {
      EXPECT_EQ(second.find("5.000E+01"), std::string::npos) << "no S on the aligned branch: " << second;
    }
  }
}

// The reference thickness, the cut and the exponent decide the wording. 25, 25 and 0.25 make the
// standard T curve, and 25.01 with 0.2502 is still close enough; an exponent of 0 means none. A
// cut of 16 or an exponent of 0.3 makes it arbitrary, with all three values on lines of their own.
TEST_F(EnvPrint, ThicknessCorrectionLines) {
  // Each value is written from column 66 on.
  const std::string templ = "                 Thickness correction: ";
  const std::string indent(54, ' ');
  const struct {
    std::vector<float> thi;
    std::vector<std::pair<std::string, std::string>> want;  // text before column 66, value
  } cases[] = {
      {{25, 25, 0.25f}, {{templ + "Standard T curve ThickRef ", "25.0"}}},
      {{25, 25.01f, 0.2502f}, {{templ + "Standard T curve ThickRef ", "25.0"}}},
      {{25, 25, 0.0f}, {{templ + "None", ""}}},
      {{25, 16, 0.2f},
       {{templ + "Arbitrary      ThickRef   ", "25.0"}, {indent + "ThickCut   ", "16.0"}, {indent + "Exponent   ", "0.2"}}},
      {{25, 25, 0.3f},
       {{templ + "Arbitrary      ThickRef   ", "25.0"}, {indent + "ThickCut   ", "25.0"}, {indent + "Exponent   ", "0.3"}}},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string name = "T" + std::to_string(++k);
    snCurve(name, {3, 0, 0, 12, 0, 0, 0, 0, 0, 0}, "", "", c.thi);
    discard();
    int32_t st = -9;
    EFPRSN(1, name, st);
    EFPRSN(2, name, st);
    EFPRSN(3, name, st);
    ASSERT_EQ(st, 0);
    std::vector<std::pair<std::string, std::string>> got;
    // Lines are split after column 65, where the value begins. The line for None is 43 characters
    // long, so its value part is empty.
    for (const std::string& l : written())
      if (l.find("Thickness correction:") != std::string::npos || l.find("ThickCut") != std::string::npos ||
          l.find("Exponent ") != std::string::npos)
        got.emplace_back(l.substr(0, std::min<std::size_t>(l.size(), 65)), l.size() > 65 ? l.substr(65) : "");
    EXPECT_EQ(got, c.want) << name;
  }
}

// Action 2 is called once for each of the two curves between one start and one end, so one First
// row is expected per curve. With a deviation of 0.2 the second value is 12 + 2 * 0.2 = 12.4;
// without one it equals the first and the deviation reads None.
TEST_F(EnvPrint, StochasticCapacityWithoutDeviationShowsNone) {
  snCurve("S0", {3, 0, 0, 12, 0, 0, 0, 0, 0, 0}, "", "", {25, 25, 0}, 0.0f);
  snCurve("S2", {3, 0, 0, 12, 0, 0, 0, 0, 0, 0}, "", "", {25, 25, 0}, 0.2f);
  int32_t st = -9;
  EFPRSN(1, "S0", st);
  EFPRSN(2, "S0", st);
  EFPRSN(2, "S2", st);
  EFPRSN(3, "S0", st);
  ASSERT_EQ(st, 0);
  std::vector<std::string> first;
  for (const std::string& l : written())
    if (l.find(" First ") != std::string::npos) first.push_back(l);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NE(first[0].find("12.000  12.000  None"), std::string::npos) << first[0];
  EXPECT_NE(first[1].find("12.000  12.400  0.2000"), std::string::npos) << first[1];
}

TEST_F(EnvPrint, CallbackPrintsTheCurvesThatExistAndRefusesAnEmptyChoice) {
  snCurve("C1", {3, 0, 0, 12, 0, 0, 0, 0, 0, 0}, "", "", {25, 25, 0});
  // The missing name comes first, to show that it does not stop the print of the curve after it.
  texts("Name", {"NOSUCH", "C1"});
  ASSERT_EQ(call("Pri+SNC+Acc"), 0);
  EXPECT_FALSE(curveLines(written(), "C1").empty());
  EXPECT_TRUE(curveLines(written(), "NOSUCH").empty());
  texts("Name", {});
  EXPECT_EQ(call("Pri+SNC+Acc"), 1);
  EXPECT_TRUE(saw("No SN-curves selected"));
  EXPECT_EQ(call("Pri+XYZ+Acc"), 1);
  EXPECT_TRUE(saw("Callback to S/R EFCPRI is illegal. Action code:"));
}

TEST_F(EnvPrint, DialogListsAndTheSpacingOfACosFunction) {
  // The curves are stored in reverse alphabetical order, so the list can only come out as ALPHA,
  // ZED if it is sorted.
  snCurve("ZED", {3, 0, 0, 12, 0, 0, 0, 0, 0, 0}, "", "", {25, 25, 0});
  snCurve("ALPHA", {3, 0, 0, 12, 0, 0, 0, 0, 0, 0}, "", "", {25, 25, 0});
  function("COS2", "WAV-SPR-COS", {2, 0, 0}, "cos");
  function("PM1", "WAV-SPC-PM", {0, 2, 8, 0.8f});
  ASSERT_EQ(call("Pri+SNC+Nam+Fil"), 0);
  std::vector<std::string> v(10, std::string(16, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("Name", v, 10, n, st);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(rtrim(v[0]), "ALPHA");
  EXPECT_EQ(rtrim(v[1]), "ZED");
  ASSERT_EQ(call("Pri+WSF+Nam+Fil"), 0);
  ui::XSGTVC("Name", v, 10, n, st);
  // The wave spectrum PM1 lies in the same table as COS2 but must not be offered as a spreading
  // function.
  ASSERT_EQ(n, 1);
  EXPECT_EQ(rtrim(v[0].substr(0, 8)), "COS2");
  // The list call left a text vector under this key. It is removed before a single text is put
  // under the same key.
  if (ui::BfEntry* e = ui::BfFindEntry("Name")) ui::BfDeleteEntry(e);
  ui::XSPTXT("Name", "COS2", st);
  ASSERT_EQ(call("Pri+WSF+Nam+Upd"), 0);
  float space = 0.0f;
  ui::XSGREA("Space", space, st);
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(space, 30.0f);
  ui::XSPTXT("Name", "NOSUCH", st);
  EXPECT_EQ(call("Pri+WSF+Nam+Upd"), 1);
}

// --- Golden prints -----------------------------------------------------------------------------

TEST_F(EnvPrint, GoldenEnvironmentPrintsInTheThreeOrientations) {
  // The description is 62 characters long: it fits the 70 columns of landscape and is cut to 40 in
  // the other two orientations, so the golden files differ in more than their page layout.
  function("COS2", "WAV-SPR-COS", {2, 0, 0}, "cosine squared spreading about the main direction of the waves");
  function("PM", "WAV-SHA-PM", {0});
  statistics("SC1", "SCATTER", {2, 2, 1000},
             {{1.0f, 5.0f, 0.25f, "PM", "COS2"}, {2.0f, 5.0f, 0.5f, "PM", "COS2"}, {1.0f, 6.0f, 0.25f, "PM", "NONE"}});
  snCurve("C1", {3, 52.64f, 7, 12.164f, 5, 0, 0, 15.606f, 0, 0}, "Arbitrary", "Aligned with first", {25, 25, 0.25f},
          0.2f, "two slopes");
  bool wrote = false;
  for (int32_t o = 1; o <= 3; ++o) {
    SCOPED_TRACE(o);
    // The callback has no orientation argument, so the orientation is changed through the stored
    // setting before each round.
    ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", o));
    discard();
    int32_t st = 0;
    // The previous round ended with a text vector under this key, while the spreading print takes
    // a single name.
    if (ui::BfEntry* e = ui::BfFindEntry("Name")) ui::BfDeleteEntry(e);
    ui::XSPTXT("Name", "COS2", st);
    ui::XSPREA("Space", 45.0f, st);
    ASSERT_EQ(call("Pri+WSF+Acc"), 0);
    texts("Name", {"SC1"});
    ASSERT_EQ(call("Pri+WST+Acc"), 0);
    texts("Name", {"C1"});
    ASSERT_EQ(call("Pri+SNC+Acc"), 0);
    // From the first page heading on: the banner page names the machine.
    std::vector<std::string> lines = written();
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("SUB PAGE:") != std::string::npos; });
    ASSERT_NE(first, lines.end());
    // The lines are a copy, so cutting the banner here leaves the fixture's own list whole.
    lines.erase(lines.begin(), first);
    const std::string name = "environment_" + std::to_string(o) + ".lis";
    // When the golden file is written instead of compared, the loop goes on so that all three
    // orientations are written. The test then ends as skipped, because nothing was checked.
    if (print_test::write_golden(name, lines)) {
      wrote = true;
      continue;
    }
    EXPECT_EQ(lines, print_test::golden(name)) << print_test::joined(lines);
  }
  if (wrote) GTEST_SKIP() << "golden written";
}

}  // namespace
}  // namespace display::environment
