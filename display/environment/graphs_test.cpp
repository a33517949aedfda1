// The environment data display on a new model database whose functions and
// SN curves are written as the library stores them, drawn on the recording
// device: the points, curves and texts of each graph as the graph store holds
// them after the display, the refusals, the record of a display kept for the
// repeat, the repeat itself, and golden recordings of an SN-curve graph and
// a spreading-function graph.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "display/environment/environment.h"
#include "display/environment/environment_test_support.h"
#include "envfat/library/newdb_test_support.h"
#include "envfat/tables/tables.h"
#include "drawing/core/drawing.h"
#include "drawing/graph/graph.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "platform/sys/stop.h"
#include "tabledb/settings/settings.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"

namespace display::environment {
namespace {

using testing_support::put_function;
using testing_support::put_sn_curve;
using testing_support::put_texts;

// Texts read back from the libraries come in buffers filled with blanks, so trailing blanks and
// null characters go before a comparison.
std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// A file that cannot be opened gives an empty string, which then fails the comparison with a real
// recording.
std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One curve of the graph store after a display.
struct DrawnCurve {
  std::string legend, kind;
  std::vector<float> x, y;
};

// A graph text split into its label and its value.
struct Note {
  std::string label;
  float value = 0;
};

// The plot device of the tests: a code no driver serves, so that a drawing
// meant for the plot file is refused and shows that it went there.
constexpr int32_t kNoPlotDevice = 95;

// Gives each test a new database, its own settings and a drawing library that writes to a record
// file. The helpers play the dialog: they put its entries into the buffers, run the callback
// through call(), and read the result back from the graph store and the settings.
class EnvDisplay : public envfat::testing_support::NewDatabaseTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp runs, so that it already holds there. The tests below count on a
    // database with only the rows they write themselves.
    stock = false;
    NewDatabaseTest::SetUp();
    platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
    int32_t st = 0;
    envfat::EFDEFS(st);
    ASSERT_EQ(st, 0);
    // Both settings start blank, so a test can tell by an empty value that a refused display was
    // not recorded.
    for (const char* k : {"DISPLAY ACTION", "DISPLAY ORIGIN"}) tabledb::DAINTC(k, " ", " ", st);
    tabledb::DAINIC("DISP DESTINA", 1, " ", st);
    tabledb::DAINIC("DISP DEVICE", 1, " ", st);
    tabledb::DAINIC("PLOT DEVICE", kNoPlotDevice, " ", st);
    tabledb::DAINRC("GRAVITY", 9.81f, " ", st);
    // The record file is named before the drawing library starts, so nothing that is drawn escapes
    // it.
    record(dir / "record.txt");
    gdrawing::DWINIT("KELDAR", "1.0", "", 7, st);
    ASSERT_EQ(st, 0);
    int32_t one = 1;
    envfat::EFSDIR("EF", one);
  }
  void TearDown() override {
    int32_t st = 0;
    // Taken down in the reverse order: the drawing library ends while its record file is still
    // set, and the database goes last.
    envfat::EFSDIR("RESET", st);
    gdrawing::DWEXIT();
    gdrawing::set_record_file("");
    NewDatabaseTest::TearDown();
  }
  // Sends the drawing that follows to another file and remembers its path, so a test can read it
  // back.
  void record(const std::filesystem::path& p) {
    record_path = p;
    gdrawing::set_record_file(p.string());
  }

  static int32_t call(std::string_view action) {
    std::string a(action);
    // The value -9 is one that no test expects, so a callback that leaves the status untouched
    // shows up as a failure.
    int32_t status = -9;
    EFCDIS(a, status);
    return status;
  }
  static void text(std::string_view key, std::string_view value) {
    int32_t st = 0;
    // The old entry goes first, because a list fill may have left a list under the same key, as it
    // does for "Name".
    if (ui::BfEntry* e = ui::BfFindEntry(key)) ui::BfDeleteEntry(e);
    ui::XSPTXT(key, value, st);
    // An ASSERT leaves only the function it stands in, which has to return void; the test itself
    // goes on after a failure here.
    ASSERT_EQ(st, 0);
  }
  static void real(std::string_view key, float value) {
    int32_t st = 0;
    ui::XSPREA(key, value, st);
    ASSERT_EQ(st, 0);
  }
  static void alternative(std::string_view key, std::string_view value) {
    int32_t st = 0;
    ui::XSPALT(key, value, st);
    ASSERT_EQ(st, 0);
  }
  static std::string setting(std::string_view key) {
    std::string v(60, ' ');
    tabledb::DAGETC(key, v);
    return rtrim(v);
  }
  static std::vector<std::string> recorded_names() {
    std::vector<std::string> v(10, std::string(16, ' '));
    int32_t n = 0, st = 0;
    tabledb::DAGETA("DISPLAY ID Mname", 10, 1, n, v, 16, st);
    // A negative count would become a huge size in the cast, so it is held at 0.
    v.resize(static_cast<std::size_t>(std::max(n, 0)));
    for (auto& s : v) s = rtrim(s);
    return v;
  }

  // The curves of the library's graph display, in the order they were made.
  static std::vector<DrawnCurve> curves() {
    int32_t st = 0;
    gdrawing::DWSDIS("GRAPH", "HAVKO GRAPH", st);
    EXPECT_EQ(st, 0);
    std::vector<DrawnCurve> out;
    // Walks the curve numbers from 1 until one is refused, which relies on numbers without gaps.
    for (int32_t number = 1;; ++number) {
      // Selects the curve. The calls for the legend and the vectors take no curve number and work
      // on this one, so it has to come first.
      gdrawing::DWOCRV(number, st);
      if (st != 0) break;
      DrawnCurve c;
      std::string legend(60, ' '), kind(12, ' ');
      gdrawing::DWOLEG("GET", legend);
      gdrawing::DWOCTY("GET", number, kind);
      c.legend = rtrim(legend);
      c.kind = rtrim(kind);
      // One loop serves both axes, writing through a pointer to the member of the curve. The
      // vector is sized from DWVLEN before DWVGET fills it.
      for (auto [axis, values] : {std::pair{"X", &c.x}, std::pair{"Y", &c.y}}) {
        int32_t id = -1;
        gdrawing::DWOARR("GET", axis, id);
        int32_t n = gdrawing::DWVLEN(id);
        values->assign(static_cast<std::size_t>(n), 0.0f);
        gdrawing::DWVGET(id, 1, n, *values, st);
      }
      out.push_back(c);
    }
    return out;
  }
  // Splits each text after column 7, where the SN curves' values begin. Wave spectra begin a
  // column later, which still works: the labels tested have at most 7 characters, and std::stof
  // skips the blank in front.
  static std::vector<Note> notes() {
    std::vector<std::string> t(20, std::string(26, ' '));
    int32_t n = 20;
    gdrawing::DWOPTX("GET", n, t);
    std::vector<Note> out;
    for (int32_t i = 0; i < n; ++i) {
      const std::string& s = t[static_cast<std::size_t>(i)];
      Note note{rtrim(s.substr(0, 7)), 0.0f};
      const std::string rest = rtrim(s.substr(7, 13));
      // The first text is a heading and is kept over all 20 columns, just enough for "Identical
      // parameters". For the others std::stof throws on a value that is no number, which fails the
      // test.
      if (i > 0) note.value = std::stof(rest);
      else note.label = rtrim(s.substr(0, 20));
      out.push_back(note);
    }
    return out;
  }
  static std::string title(std::string_view axis) {
    std::string t(60, ' ');
    if (axis == "5") gdrawing::DWOTIT("GET", 5, t);
    else gdrawing::DWOATI("GET", axis, t);
    return rtrim(t);
  }
  static std::string scale(std::string_view axis) {
    std::string s(6, ' ');
    gdrawing::DWOASP("GET", axis, s);
    return rtrim(s);
  }

  std::filesystem::path record_path;
};

// Starts at 1 to pass over the heading, and gives an empty list when there are no texts.
std::vector<std::string> labels(const std::vector<Note>& n) {
  std::vector<std::string> l;
  for (std::size_t i = 1; i < n.size(); ++i) l.push_back(n[i].label);
  return l;
}

// --- Spreading functions ---------------------------------------------------------------------

TEST_F(EnvDisplay, CosSpreadingFunctionIsDrawnAtItsDirectionsWithTheirWeights) {
  put_function("COS2", "WAV-SPR-COS", {2, 0, 0}, "cosine squared");
  // The spacings 40 and 80 do not divide 180, so their last step is shorter: after 70 comes 90.
  // With 90 only one direction lies between the ends.
  const struct {
    float spacing;
    std::vector<float> directions;
  } cases[] = {
      {90.0f, {-90, 0, 90}},
      {30.0f, {-90, -60, -30, 0, 30, 60, 90}},
      {40.0f, {-90, -50, -10, 30, 70, 90}},
      {80.0f, {-90, -10, 70, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing);
    text("Name", "COS2");
    real("Space", c.spacing);
    ASSERT_EQ(call("Dis+WSF+Acc"), 0);
    const std::vector<DrawnCurve> cv = curves();
    // Two curves on every pass also shows that the curves of the pass before are gone from the
    // graph.
    ASSERT_EQ(cv.size(), 2u);
    EXPECT_EQ(cv[0].kind, "Points");
    EXPECT_EQ(cv[1].kind, "Histogram");
    ASSERT_EQ(cv[0].x.size(), c.directions.size());
    for (std::size_t i = 0; i < c.directions.size(); ++i) EXPECT_NEAR(cv[0].x[i], c.directions[i], 1e-4) << i;
    // An exact comparison is right here, since the histogram is built on the abscissa vector of
    // the first curve.
    EXPECT_EQ(cv[1].x, cv[0].x);
    // The ends have no weight; the others are cos^2 normalised to sum 1.
    EXPECT_EQ(cv[0].y.front(), 0.0f);
    EXPECT_EQ(cv[0].y.back(), 0.0f);
    double sum = 0.0;
    // The expected weights are computed apart from the code under test, in double precision and
    // over the inner directions only.
    for (std::size_t i = 1; i + 1 < c.directions.size(); ++i) sum += std::pow(std::cos(c.directions[i] * M_PI / 180), 2);
    for (std::size_t i = 1; i + 1 < c.directions.size(); ++i)
      EXPECT_NEAR(cv[0].y[i], std::pow(std::cos(c.directions[i] * M_PI / 180), 2) / sum, 1e-5) << i;
    // The weights of the run's directions sum to 1 as well.
    EXPECT_NEAR(std::accumulate(cv[1].y.begin(), cv[1].y.end(), 0.0), 1.0, 1e-4);
    EXPECT_EQ(title("5"), "Wave Spreading function: COS2, Cos**2");
    EXPECT_EQ(title("X"), "Relative wave direction (Deg)");
    EXPECT_EQ(title("Y"), "Weight");
    EXPECT_EQ(setting("DISPLAY ID Name"), "COS2");
    float space = 0;
    tabledb::DAGERC("DISPLAY ID Space", space);
    EXPECT_EQ(space, c.spacing);
  }
  // Spacing 90: the weights 0, 1, 0.
  text("Name", "COS2");
  real("Space", 90.0f);
  ASSERT_EQ(call("Dis+WSF+Acc"), 0);
  // Compared exactly: the only inner weight is divided by itself, which gives 1 without a rounding
  // error.
  EXPECT_EQ(curves()[0].y, (std::vector<float>{0, 1, 0}));
}

TEST_F(EnvDisplay, SpacingAtOrBelowTheLeastIsRefusedAndNothingRecorded) {
  put_function("COS2", "WAV-SPR-COS", {2, 0, 0}, "cosine squared");
  // The first value is the limit itself, which is refused because the spacing must lie above it.
  // Zero and a negative value would keep the direction loop from ending.
  for (float spacing : {0.5027933f, 0.1f, 0.0f, -30.0f}) {
    SCOPED_TRACE(spacing);
    // Messages pile up in LINES, so without this a later pass could be satisfied by the text of an
    // earlier one.
    lines.clear();
    text("Name", "COS2");
    real("Space", spacing);
    EXPECT_EQ(call("Dis+WSF+Acc"), 1);
    EXPECT_TRUE(saw("Spacing too small. Max value is: 0.5027933"));
    EXPECT_TRUE(saw("Cannot display wave spreading function: COS2"));
    EXPECT_EQ(setting("DISPLAY ACTION"), "");
    EXPECT_EQ(setting("DISPLAY ID Name"), "");
  }
  // Just above it the directions still end at 90, at most 360 of them.
  text("Name", "COS2");
  real("Space", 0.51f);
  ASSERT_EQ(call("Dis+WSF+Acc"), 0);
  const std::vector<DrawnCurve> cv = curves();
  // 180 / 0.51 is 352.9, so 352 directions follow -90 and the final 90 makes 354. The one before
  // it, at index 352, is -90 + 352 * 0.51 = 89.52.
  ASSERT_EQ(cv[0].x.size(), 354u);
  EXPECT_EQ(cv[0].x.back(), 90.0f);
  EXPECT_LT(cv[0].x[352], 90.0f);
}

TEST_F(EnvDisplay, UserSpreadingFunctionIsDrawnAtItsPointsInDegreesWhateverTheSpacing) {
  // The points are given in radians, as they are stored: -1.5707964 has to appear as -90 and
  // 0.7853982 as 45.
  put_function("USR", "WAV-SPR-USER", {0}, "by hand", {-1.5707964f, 0.0f, 0.7853982f}, {0.2f, 0.6f, 0.2f});
  text("Name", "USR");
  // A spacing that would be refused for a cosine function, to show that a user function does not
  // look at it.
  real("Space", 0.1f);
  ASSERT_EQ(call("Dis+WSF+Acc"), 0);
  const std::vector<DrawnCurve> cv = curves();
  ASSERT_EQ(cv.size(), 1u);
  ASSERT_EQ(cv[0].x.size(), 3u);
  EXPECT_NEAR(cv[0].x[0], -90.0f, 1e-4);
  EXPECT_NEAR(cv[0].x[2], 45.0f, 1e-4);
  // The weights are drawn as they were stored, neither scaled nor normalised, so they must match
  // exactly.
  EXPECT_EQ(cv[0].y, (std::vector<float>{0.2f, 0.6f, 0.2f}));
  EXPECT_EQ(title("5"), "Wave Spreading function: USR");
  float space = 0;
  tabledb::DAGERC("DISPLAY ID Space", space);
  EXPECT_EQ(space, 1.0f);  // the default: not written for a user function
  put_function("EMPTY", "WAV-SPR-USER", {0}, "no points");
  text("Name", "EMPTY");
  EXPECT_EQ(call("Dis+WSF+Acc"), 1);
  EXPECT_TRUE(saw("No points specified for wave spreading function EMPTY"));
}

TEST_F(EnvDisplay, AbsentSpreadingFunctionIsRefusedWithARetry) {
  for (const char* action : {"Dis+WSF+Acc", "Dis+WSF+Nam+Upd"}) {
    SCOPED_TRACE(action);
    lines.clear();
    text("Name", "NOSUCH");
    EXPECT_EQ(call(action), 1);
    // EFGRSF words its own refusal differently, so this text shows that its caller has turned the
    // name down.
    EXPECT_TRUE(saw("There is no Wave Spreading Function called NOSUCH"));
  }
}

// --- SN curves ---------------------------------------------------------------------------------

TEST_F(EnvDisplay, SnCurvePointsFollowTheBranches) {
  // PAR is in the order M0, S0, logN0, logA0, M1, S1, logN1, logA1, M2, logA2. A zero S1 means no
  // second knee, and a zero slope makes the branch horizontal. In THREE the first point is at
  // stress 1000: 12 - 3 * 3 = 3, so 1e3 cycles.
  const struct {
    const char* name;
    std::vector<float> par;
    std::vector<float> x, y;
  } cases[] = {
      // Two branches, the second horizontal: the last point at 10^(whole part of (logN0 + 2)).
      {"FLAT", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0},
       {std::pow(10.0f, 12.164f - 3 * std::log10(526.4f)), 1e7f, 1e9f}, {526.4f, 52.64f, 52.64f}},
      {"FLAT2", {3, 52.64f, 7.6f, 12.164f, 0, 0, 0, 0, 0, 0},
       {std::pow(10.0f, 12.164f - 3 * std::log10(526.4f)), std::pow(10.0f, 7.6f), 1e9f}, {526.4f, 52.64f, 52.64f}},
      // Two sloped branches: the second to a tenth of S0.
      {"SLOPED", {3, 52.64f, 7, 12.164f, 5, 0, 0, 15.606f, 0, 0},
       {std::pow(10.0f, 12.164f - 3 * std::log10(526.4f)), 1e7f, std::pow(10.0f, 15.606f - 5 * std::log10(5.264f))},
       {526.4f, 52.64f, 5.264f}},
      // Three branches, the third horizontal and sloped.
      {"THREE", {3, 100, 6, 12, 5, 50, 7.5f, 15.99f, 0, 0},
       {1e3f, 1e6f, std::pow(10.0f, 7.5f), 1e9f}, {1000, 100, 50, 50}},
      {"THREE2", {3, 100, 6, 12, 5, 50, 7.5f, 15.99f, 22, 45},
       {1e3f, 1e6f, std::pow(10.0f, 7.5f), std::pow(10.0f, 45 - 22 * std::log10(5.0f))}, {1000, 100, 50, 5}},
  };
  for (const auto& c : cases) put_sn_curve(c.name, c.par, "", "", {0, 0, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put_texts("MName", {c.name});
    ASSERT_EQ(call("Dis+SNC+Acc"), 0);
    const std::vector<DrawnCurve> cv = curves();
    ASSERT_EQ(cv.size(), 1u);
    EXPECT_EQ(cv[0].legend, c.name);
    ASSERT_EQ(cv[0].x.size(), c.x.size());
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      // Quotients are compared because the cycles run from 1e3 to beyond 1e29, where no single
      // absolute tolerance would do.
      EXPECT_NEAR(cv[0].x[i] / c.x[i], 1.0f, 1e-4) << i;
      EXPECT_NEAR(cv[0].y[i] / c.y[i], 1.0f, 1e-5) << i;
    }
    EXPECT_EQ(scale("X"), "LOG");
    EXPECT_EQ(scale("Y"), "LOG");
    EXPECT_EQ(title("X"), "Number of cycles");
    EXPECT_EQ(title("Y"), "Stress");
    EXPECT_EQ(title("5"), "SN curve");
  }
}

TEST_F(EnvDisplay, ASingleCurveWithADeviationAddsTheStochasticMeanAndItsTexts) {
  // The last argument is the deviation: 0.2 for C1 and 0 for C2, with the same branches otherwise.
  put_sn_curve("C1", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0}, 0.2f);
  put_sn_curve("C2", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0}, 0.0f);
  put_texts("MName", {"C1"});
  ASSERT_EQ(call("Dis+SNC+Acc"), 0);
  std::vector<DrawnCurve> cv = curves();
  ASSERT_EQ(cv.size(), 2u);
  EXPECT_EQ(cv[0].legend, "C1, Deterministic");
  EXPECT_EQ(cv[1].legend, "C1, Stochastic mean");
  // Only the stresses are raised for the stochastic mean; the cycles have to stay exactly the
  // same.
  EXPECT_EQ(cv[1].x, cv[0].x);
  for (std::size_t i = 0; i < cv[0].y.size(); ++i)
    EXPECT_NEAR(cv[1].y[i] / cv[0].y[i], std::pow(10.0, 0.4 / 3), 1e-5) << i;
  std::vector<Note> n = notes();
  ASSERT_FALSE(n.empty());
  EXPECT_EQ(n[0].label, "Parameter values");
  // The six parameters that are 0 have no text, leaving four and the two stochastic values, which
  // are put even when they are 0.
  EXPECT_EQ(labels(n), (std::vector<std::string>{"M0", "S0", "logN0", "logA0", "logK0", "S(lK0)"}));
  ASSERT_EQ(n.size(), 7u);
  EXPECT_NEAR(n[1].value, 3.0f, 1e-4);
  EXPECT_NEAR(n[2].value, 52.64f, 1e-3);
  // logK0 is logA0 plus twice the deviation: 12.164 + 2 * 0.2 = 12.564.
  EXPECT_NEAR(n[5].value, 12.564f, 1e-3);
  EXPECT_NEAR(n[6].value, 0.2f, 1e-4);
  // Two curves chosen: each once, no texts, no stochastic curve.
  put_texts("MName", {"C1", "C2"});
  // C1 still has its deviation, but with two names chosen it is not read, so its legend lacks the
  // word "Deterministic" as well.
  ASSERT_EQ(call("Dis+SNC+Acc"), 0);
  cv = curves();
  ASSERT_EQ(cv.size(), 2u);
  EXPECT_EQ(cv[0].legend, "C1");
  EXPECT_EQ(cv[1].legend, "C2");
  EXPECT_TRUE(notes().empty());
  // A single curve without a deviation: one curve, its texts with S(lK0) 0.
  put_texts("MName", {"C2"});
  ASSERT_EQ(call("Dis+SNC+Acc"), 0);
  ASSERT_EQ(curves().size(), 1u);
  n = notes();
  EXPECT_EQ(labels(n), (std::vector<std::string>{"M0", "S0", "logN0", "logA0", "logK0", "S(lK0)"}));
  // Without a deviation nothing is added, and logK0 equals logA0.
  EXPECT_NEAR(n[5].value, 12.164f, 1e-3);
}

TEST_F(EnvDisplay, ACurveWithoutAFirstSlopeHasNoStochasticMean) {
  // M0 is 0 while the deviation is not. The factor 10^(0.4 / 0) would be infinite, so only the
  // given curve may be drawn.
  put_sn_curve("FLAT", {0, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0}, 0.2f);
  put_texts("MName", {"FLAT"});
  ASSERT_EQ(call("Dis+SNC+Acc"), 0);
  const std::vector<DrawnCurve> cv = curves();
  ASSERT_EQ(cv.size(), 1u);
  // The plain name, without ", Deterministic", shows that the curve was not taken as one of a
  // pair.
  EXPECT_EQ(cv[0].legend, "FLAT");
  for (float v : cv[0].y) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(EnvDisplay, CurvesWithoutARowAreDroppedAndTheNamesReadAreRecorded) {
  put_sn_curve("C1", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0});
  put_texts("MName", {"NOSUCH", "C1"});
  ASSERT_EQ(call("Dis+SNC+Acc"), 0);
  ASSERT_EQ(curves().size(), 1u);
  // The absent name does not reach EFGRSN, which would have warned about it, yet it stays in the
  // recorded list checked next.
  EXPECT_FALSE(saw("does not exist"));
  EXPECT_EQ(recorded_names(), (std::vector<std::string>{"NOSUCH", "C1"}));
  EXPECT_EQ(setting("DISPLAY ACTION"), "Dis+SNC+Acc");
  EXPECT_EQ(setting("DISPLAY ORIGIN"), "HAVKO");
  put_texts("MName", {"NOSUCH"});
  EXPECT_EQ(call("Dis+SNC+Acc"), 1);
  EXPECT_TRUE(saw("No SN curve is displayed"));
  EXPECT_EQ(recorded_names(), (std::vector<std::string>{"NOSUCH", "C1"}));  // as it was
  // An empty selection has a message of its own, apart from that for a selection in which no curve
  // exists.
  put_texts("MName", {});
  EXPECT_EQ(call("Dis+SNC+Acc"), 1);
  EXPECT_TRUE(saw("No SN curves are selected"));
}

// The graph displays of the library all taken but one: the environment's
// graph display is made and its phase display refused. A later display is
// refused for the phase display again, with its own message, not for a
// graph display that would be made a second time.
TEST_F(EnvDisplay, AGraphDisplayMadeBeforeTheRefusedPhaseDisplayIsKept) {
  int32_t st = 0;
  // Beside the reserved display, four more leave one place.
  for (const char* other : {"OTHER 1", "OTHER 2", "OTHER 3", "OTHER 4"}) {
    gdrawing::DWNDIS("GRAPH", other, st);
    ASSERT_EQ(st, 0) << other;
  }
  // The first pass makes the graph display and then fails on the phase display. The second must
  // find the graph display already there and fail at the same point.
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    lines.clear();
    EFGRIN(st);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(saw("No more GRAPH displays available.")) << testing::PrintToString(lines);
    EXPECT_FALSE(saw("There is another display with the same name.")) << testing::PrintToString(lines);
  }
}

TEST_F(EnvDisplay, AMissingCurveOfTheGraphIsWarnedWithItsNameInTheField) {
  put_sn_curve("C1", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0});
  int32_t st = 0;
  // EFGRSN is called directly here, because through the callback absent names are dropped before
  // it. The test therefore has to begin the display itself and to end it and the drawing
  // afterwards.
  EFGRIN(st);
  ASSERT_EQ(st, 0);
  EFGRSN(std::vector<std::string>{"C1", "NOSUCH", "A-LONGER-NAME"}, st);
  // Two of the three names are left out, and STATUS counts them even though the graph was drawn.
  EXPECT_EQ(st, 2);
  int32_t end = 0;
  gdrawing::DWEDIS(end);
  gdrawing::DWEDRW(end);
  // The name field is eight characters wide: NOSUCH is filled up with two blanks, and a name that
  // is too long appears as asterisks.
  EXPECT_TRUE(saw("SN curve NOSUCH   does not exist."));
  EXPECT_TRUE(saw("SN curve ******** does not exist."));
  EXPECT_EQ(curves().size(), 1u);
}

TEST_F(EnvDisplay, SortedDialogDrawsTheSocietysChosenCurves) {
  put_sn_curve("USER-1", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0});
  // The chosen society decides which list is read: "User" leads to the names under "NameUser".
  alternative("SNSoc", "User");
  put_texts("NameUser", {"USER-1"});
  ASSERT_EQ(call("Dis+SNG+Acc"), 0);
  ASSERT_EQ(curves().size(), 1u);
  EXPECT_EQ(setting("SN CURVE SOCIETY"), "User");
  EXPECT_EQ(setting("DISPLAY ACTION"), "Dis+SNG+Acc");
  // Here a second choice, the group, picks the list, and the group's name is then recorded both as
  // the society and as the group.
  alternative("SNSoc", "QVT");
  alternative("SNGrpQVT", "RP-K417-2010");
  put_texts("NameRP-K417-2010", {"USER-1"});
  ASSERT_EQ(call("Dis+SNG+Acc"), 0);
  EXPECT_EQ(setting("SN CURVE SOCIETY"), "RP-K417-2010");
  EXPECT_EQ(setting("SN CURVE GROUP"), "RP-K417-2010");
}

// --- Wave and earthquake spectra -------------------------------------------------------------

TEST_F(EnvDisplay, WaveSpectraShowTheParametersTheyShare) {
  const std::vector<float> w = {0.4f, 0.8f, 1.2f}, s = {0.1f, 0.5f, 0.2f};
  // The three spectra of this kind differ only in parameters 3 and 4, so Tz and Omega-P have to be
  // missing from their shared texts.
  put_function("JS1", "WAV-SPC-JONSWAP", {1, 2, 6, 0.9f, 0.01f, 3.3f, 0.07f, 0.09f}, "", w, s);
  put_function("JS2", "WAV-SPC-JONSWAP", {1, 2, 7, 0.8f, 0.01f, 3.3f, 0.07f, 0.09f}, "", w, s);
  put_function("JS3", "WAV-SPC-JONSWAP", {1, 2, 8, 0.7f, 0.01f, 3.3f, 0.07f, 0.09f}, "", w, s);
  // Has the same 0.01 and 3.3 as JS1 in places 5 and 6, so only the rule for the gamma type keeps
  // them out of the shared texts. It has six parameters, which also ends the comparison before
  // Sigma-A.
  put_function("GAM", "WAV-SPC-GAMMA", {1, 2, 6, 0.9f, 0.01f, 3.3f}, "", w, s);
  const struct {
    std::vector<std::string> names;
    std::string first;
    std::vector<std::string> labels;
  } cases[] = {
      {{"JS1"}, "Parameter values", {"Hs", "Tz", "Omega-P", "Alpha", "Gamma", "Sigma-A", "Sigma-B"}},
      {{"JS1", "JS2", "JS3"}, "Identical parameters", {"Hs", "Alpha", "Gamma", "Sigma-A", "Sigma-B"}},
      // A general gamma spectrum before another kind never shares 5 and 6.
      {{"GAM", "JS1"}, "Identical parameters", {"Hs", "Tz", "Omega-P"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names.size());
    put_texts("MName", c.names);
    ASSERT_EQ(call("Dis+WSP+Acc"), 0);
    EXPECT_EQ(curves().size(), c.names.size());
    const std::vector<Note> n = notes();
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n[0].label, c.first);
    std::vector<std::string> l;
    for (std::size_t i = 1; i < n.size(); ++i) l.push_back(rtrim(n[i].label));
    EXPECT_EQ(l, c.labels);
    EXPECT_EQ(title("5"), "Wave Spectrum");
    EXPECT_EQ(recorded_names(), c.names);
  }
}

TEST_F(EnvDisplay, WaveSpectraOverThePeriodAreReversed) {
  put_function("JS1", "WAV-SPC-JONSWAP", {1, 2, 6}, "", {0.5f, 1.0f, 2.0f}, {0.1f, 0.5f, 0.2f});
  // Code 2 sets the abscissa axis to the wave period.
  ASSERT_TRUE(tabledb::DACHIC("ABSCISSA AXIS", 2));
  put_texts("MName", {"JS1"});
  ASSERT_EQ(call("Dis+WSP+Acc"), 0);
  const std::vector<DrawnCurve> cv = curves();
  ASSERT_EQ(cv.size(), 1u);
  ASSERT_EQ(cv[0].x.size(), 3u);
  // Frequency 2 becomes the period 3.14 and 0.5 becomes 12.57, so the highest frequency comes
  // first and the periods rise.
  EXPECT_NEAR(cv[0].x[0], 2 * M_PI / 2.0, 1e-4);
  EXPECT_NEAR(cv[0].x[2], 2 * M_PI / 0.5, 1e-4);
  // The ordinates are put in reverse with their abscissas, but their values do not change.
  EXPECT_EQ(cv[0].y, (std::vector<float>{0.2f, 0.5f, 0.1f}));
  EXPECT_EQ(title("X"), "Wave period (seconds)");
}

// A spectrum whose grid starts at zero frequency: over the period that
// point (of infinite period) is left out with a note; a spectrum of that
// point alone is not drawn.
TEST_F(EnvDisplay, WaveSpectrumPointsAtZeroFrequencyAreLeftOutOverThePeriod) {
  put_function("JS0", "WAV-SPC-JONSWAP", {1, 2, 6}, "", {0.0f, 0.5f, 1.0f}, {0.0f, 0.1f, 0.5f});
  put_function("ZERO", "WAV-SPC-JONSWAP", {1, 2, 6}, "", {0.0f}, {0.0f});
  ASSERT_TRUE(tabledb::DACHIC("ABSCISSA AXIS", 2));
  put_texts("MName", {"JS0", "ZERO"});
  // ZERO loses its only point and is not drawn, but one drawn spectrum is enough for the callback
  // to succeed.
  ASSERT_EQ(call("Dis+WSP+Acc"), 0);
  const std::vector<DrawnCurve> cv = curves();
  ASSERT_EQ(cv.size(), 1u);
  ASSERT_EQ(cv[0].x.size(), 2u);
  for (float x : cv[0].x) EXPECT_TRUE(std::isfinite(x)) << x;
  // The two points left are 1.0 and 0.5 in reverse, so the longer period is now at index 1.
  EXPECT_NEAR(cv[0].x[1], 2 * M_PI / 0.5, 1e-4);
  EXPECT_EQ(cv[0].y, (std::vector<float>{0.5f, 0.1f}));
  EXPECT_TRUE(saw("1 points of JS0 at zero frequency"));
  EXPECT_TRUE(saw("1 points of ZERO at zero frequency"));
  EXPECT_TRUE(saw("have no finite period or wave length and are not drawn"));
}

TEST_F(EnvDisplay, SpectraThatCannotBeDrawnAreWarnedAndNoneDrawnIsRefused) {
  // Both functions have a row but no points, which calls for another warning than a name without a
  // row.
  put_function("EMPTY", "WAV-SPC-PM", {1, 2, 6});
  put_function("EQEMPTY", "EQU-SPC", {1});
  put_texts("MName", {"NOSUCH", "EMPTY"});
  EXPECT_EQ(call("Dis+WSP+Acc"), 1);
  // Three blanks follow NOSUCH: two that fill its field of eight and the one in the text itself.
  EXPECT_TRUE(saw("Wave spectrum NOSUCH   does not exist."));
  EXPECT_TRUE(saw("Wave spectrum EMPTY    has not been calculated."));
  EXPECT_TRUE(saw("No wave spectrum is displayed"));
  put_texts("MName", {"NOSUCH", "EQEMPTY"});
  EXPECT_EQ(call("Dis+EqS+Acc"), 1);
  EXPECT_TRUE(saw("Earthquake spectrum NOSUCH   does not exist."));
  EXPECT_TRUE(saw("Earthquake spectrum EQEMPTY  has not been calculated."));
  EXPECT_TRUE(saw("No Earthquake spectrum is displayed"));
  put_texts("MName", {});
  EXPECT_EQ(call("Dis+EqS+Acc"), 1);
  EXPECT_TRUE(saw("No wave spectra are selected"));
  // After several refusals in a row the setting is still blank, so none of them was recorded.
  EXPECT_EQ(setting("DISPLAY ACTION"), "");
}

TEST_F(EnvDisplay, EarthquakeSpectraAreDrawnOnLogarithmicAxesWithTheirOwnTitles) {
  put_function("EQ1", "EQU-SPC", {1}, "", {0.1f, 1.0f, 10.0f}, {1.0f, 3.0f, 0.5f});
  std::string type = "EQU-SPC";
  // The first text is the description; the second and third become the titles of X and Y. The
  // function is written once more through EFFUNC to give it these texts.
  std::vector<std::string> txt = {"design spectrum", "Period (s)", "Acceleration (g)"};
  int32_t scales[2] = {}, n = 1, st = 0;
  std::vector<float> par = {1};
  envfat::EFFUNC("PUT", "EQ1", type, txt, scales, n, par, st);
  ASSERT_EQ(st, 0);
  put_texts("MName", {"EQ1", "NOSUCH"});
  ASSERT_EQ(call("Dis+EqS+Acc"), 0);
  // Unlike an absent SN curve, an absent spectrum does reach the drawing routine and is named in a
  // warning, while the display still succeeds.
  EXPECT_TRUE(saw("Earthquake spectrum NOSUCH   does not exist."));
  ASSERT_EQ(curves().size(), 1u);
  EXPECT_EQ(scale("X"), "LOG");
  EXPECT_EQ(scale("Y"), "LOG");
  EXPECT_EQ(title("X"), "Period (s)");
  EXPECT_EQ(title("Y"), "Acceleration (g)");
  EXPECT_EQ(title("5"), "Earthquake Spectrum");
}

TEST_F(EnvDisplay, TypeOfARowByItsName) {
  put_function("COS2", "WAV-SPR-COS", {2, 0, 0}, "cos");
  put_sn_curve("C1", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0});
  // The status tells the failures apart: 1 for a table without such a row and -1 for an unknown
  // table.
  const struct {
    const char *table, *name;
    int32_t status;
    const char* type;
  } cases[] = {
      {"FUN", "COS2", 0, "WAV-SPR-COS"}, {"SNC", "C1", 0, "USER"}, {"FUN", "NOSUCH", 1, ""}, {"XYZ", "COS2", -1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.name);
    std::string type;
    int32_t st = -9;
    EFGTYP(c.table, c.name, type, st);
    EXPECT_EQ(st, c.status);
    // The type comes back filled to 16 characters even when nothing was found.
    EXPECT_EQ(type.size(), 16u);
    EXPECT_EQ(rtrim(type), c.type);
  }
}

// --- The callback's frame ----------------------------------------------------------------------

TEST_F(EnvDisplay, WaveStatisticsAreNotProgrammedYetTheDisplayIsRecorded) {
  // The callback succeeds though no statistics are drawn, and so the display is recorded and can
  // be plotted like another.
  ASSERT_EQ(call("Dis+WST+Acc"), 0);
  EXPECT_TRUE(saw("Sorry, display of wave statistics not programmed"));
  EXPECT_EQ(setting("DISPLAY ACTION"), "Dis+WST+Acc");
  EXPECT_EQ(setting("DISPLAY ORIGIN"), "HAVKO");
  std::vector<std::string> flags(4, std::string(12, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("SetAppFlag", flags, 4, n, st);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(rtrim(flags[0]), "AllowPlot");
  EXPECT_EQ(rtrim(flags[1]), "Plot");
  // An empty graph drawing, begun and ended.
  const std::string rec = file_text(record_path);
  EXPECT_NE(rec.find("BEGIN DISPLAY GRAPH HAVKO GRAPH"), std::string::npos) << rec;
  EXPECT_NE(rec.find("END DRAWING"), std::string::npos) << rec;
  EXPECT_TRUE(curves().empty());
}

TEST_F(EnvDisplay, UpdatesAndListFillsDrawNothing) {
  put_sn_curve("ZED", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0});
  put_sn_curve("ALPHA", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0});
  put_function("COS2", "WAV-SPR-COS", {2, 0, 0}, "cos");
  put_function("USR", "WAV-SPR-USER", {0}, "by hand", {0.0f}, {1.0f});
  ASSERT_EQ(call("Dis+SNC+MNm+Fil"), 0);
  std::vector<std::string> v(10, std::string(16, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("MName", v, 10, n, st);
  // Exactly the two rows written above, sorted by name: ALPHA comes first although it was stored
  // last.
  ASSERT_EQ(n, 2);
  EXPECT_EQ(rtrim(v[0]), "ALPHA");
  EXPECT_EQ(rtrim(v[1]), "ZED");
  ASSERT_EQ(call("Dis+WSF+Nam+Fil"), 0);
  ui::XSGTVC("Name", v, 10, n, st);
  ASSERT_EQ(n, 2);
  text("Name", "COS2");
  ASSERT_EQ(call("Dis+WSF+Nam+Upd"), 0);
  float space = 0;
  // Choosing a cosine function puts 30 into the dialog as its spacing.
  ui::XSGREA("Space", space, st);
  EXPECT_FLOAT_EQ(space, 30.0f);
  text("Name", "USR");
  ASSERT_EQ(call("Dis+WSF+Nam+Upd"), 0);
  ASSERT_EQ(call("Dis+SNC+Upd"), 0);
  EXPECT_FALSE(ui::XSTEST("TXT", "MName"));
  // The wave statistics go under "MName" and the dialog's own list.
  const int32_t tab = envfat::table_id("WST");
  // The row is made directly in the table, with room for three values in its one field of variable
  // length.
  const int32_t sizes[1] = {3}, fields[1] = {envfat::field_id("WST.PAR")};
  int32_t rec = 0, ierr = 0;
  tabledb::DERECV(tab, 1, sizes, fields, rec, ierr);
  ASSERT_GT(rec, 0);
  envfat::put_text(tab, rec, envfat::field_id("WST.NAM"), "SCAT1", 8);
  // The fill of the spreading functions left a list under "Name"; with it removed, the entry found
  // below can only come from the fill that follows.
  if (ui::BfEntry* e = ui::BfFindEntry("Name")) ui::BfDeleteEntry(e);
  ASSERT_EQ(call("Dis+WST+Nam+Fil"), 0);
  for (const char* key : {"MName", "Name"}) {
    SCOPED_TRACE(key);
    n = 0;
    ui::XSGTVC(key, v, 10, n, st);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(rtrim(v[0]), "SCAT1");
  }
  // Checked at the end for all the actions together: none of them may have begun a drawing or
  // recorded a display.
  EXPECT_EQ(file_text(record_path).find("BEGIN DRAWING"), std::string::npos);
  EXPECT_EQ(setting("DISPLAY ACTION"), "");
}

TEST_F(EnvDisplay, AnUnknownActionIsRefusedAndTheDrawingEnded) {
  EXPECT_EQ(call("Dis+XYZ+Acc"), 1);
  EXPECT_TRUE(saw("Callback to S/R EFCDIS is illegal. Action code:"));
  EXPECT_TRUE(saw("Dis+XYZ+Acc"));
  EXPECT_EQ(setting("DISPLAY ACTION"), "");
  // The library is free for the next display.
  put_sn_curve("C1", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0});
  put_texts("MName", {"C1"});
  // Would fail if the refused action had left its drawing open.
  EXPECT_EQ(call("Dis+SNC+Acc"), 0);
}

// --- The repeat --------------------------------------------------------------------------------

class EnvRepeat : public EnvDisplay {
 protected:
  // Adds the installation of the environment displays and the callbacks to the setup, once the
  // database and the drawing library are ready.
  void SetUp() override {
    EnvDisplay::SetUp();
    install_environment_displays();
    envfat::EFINCB();
  }
  // The record of the one drawing made by DRAW, from its beginning (the
  // device's first opening writes its colour table before).
  template <class F>
  std::string recorded(const std::string& name, F draw) {
    // Each drawing gets its own file, so that the text read back belongs to this drawing alone.
    record(dir / name);
    draw();
    const std::string all = file_text(record_path);
    const std::size_t at = all.find("BEGIN DRAWING");
    // When no drawing was begun the whole text is returned, so a failed comparison shows what was
    // written instead.
    return at == std::string::npos ? all : all.substr(at);
  }
};

TEST_F(EnvRepeat, RefreshDrawsTheLastDisplayAgainWithItsLongNames) {
  // The name has 16 characters, the full width in which the names of a display are recorded, so a
  // shorter store would lose its end.
  put_sn_curve("LONG-CURVE-NAME1", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0});
  put_function("COS2", "WAV-SPR-COS", {2, 0, 0}, "cos");
  // FILL is a plain function pointer, which only a lambda without captures can become.
  const struct {
    const char* name;
    void (*fill)();
    const char* action;
  } cases[] = {
      {"plain", [] { put_texts("MName", {"LONG-CURVE-NAME1"}); }, "Dis+SNC+Acc"},
      {"sorted",
       [] {
         alternative("SNSoc", "User");
         put_texts("NameUser", {"LONG-CURVE-NAME1"});
       },
       "Dis+SNG+Acc"},
      {"spreading",
       [] {
         text("Name", "COS2");
         real("Space", 45.0f);
       },
       "Dis+WSF+Acc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string first = recorded(std::string(c.name) + "1", [&] {
      c.fill();
      // Inside the lambda a failed ASSERT leaves just the lambda, and the comparison below still
      // runs.
      ASSERT_EQ(call(c.action), 0);
    });
    int32_t st = -9;
    // Nothing is filled in before the repeat, so it has to manage with what the first display left
    // behind.
    const std::string again = recorded(std::string(c.name) + "2", [&] { EFCPLO("Dis+Ref+Acc", st); });
    EXPECT_EQ(st, 0);
    EXPECT_NE(first.find("BEGIN DISPLAY GRAPH HAVKO GRAPH"), std::string::npos);
    // The two recordings must agree character for character, not just in their curves.
    EXPECT_EQ(again, first);
  }
}

TEST_F(EnvRepeat, APlotGoesToThePlotDeviceAndTheDestinationIsPutBack) {
  put_sn_curve("C1", {3, 52.64f, 7, 12.164f, 0, 0, 0, 0, 0, 0}, "", "", {0, 0, 0});
  int32_t st = -9;
  // Without a recorded display there is nothing to plot, and the status is 1.
  EFCPLO("Plo+Acc", st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("No display has been performed"));
  put_texts("MName", {"C1"});
  ASSERT_EQ(call("Dis+SNC+Acc"), 0);
  for (const char* action : {"Plo+Acc", "Fil+Plo+Acc"}) {
    SCOPED_TRACE(action);
    lines.clear();
    EFCPLO(action, st);
    // The plot device of the settings cannot be used: the drawing meant for
    // it is refused.
    EXPECT_EQ(st, 1);
    // The code in the message is that of the plot device, which proves that the drawing went there
    // and not to the display.
    EXPECT_TRUE(saw("The graphics device cannot be opened; device code: 95"));
    int32_t destination = 0;
    tabledb::DAGEIC("DISP DESTINA", destination);
    // The destination has to be put back even though the plot itself failed; otherwise later
    // displays would go to the plot device.
    EXPECT_EQ(destination, 1);
  }
  EFCPLO("Dis+Ref+Acc", st);
  EXPECT_EQ(st, 0);
  EFCPLO("Ref+Acc", st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("Callback to S/R EFCPLO is illegal. Action code:"));
}

// --- Golden recordings -------------------------------------------------------------------------

TEST_F(EnvRepeat, GoldenRecordingsOfAnSnCurveGraphAndASpreadingFunctionGraph) {
  // The sloped second branch and the deviation of 0.2 bring the deterministic curve, the
  // stochastic mean and the texts into one recording.
  put_sn_curve("C1", {3, 52.64f, 7, 12.164f, 5, 0, 0, 15.606f, 0, 0}, "", "", {25, 25, 0.25f}, 0.2f);
  put_function("COS2", "WAV-SPR-COS", {2, 0, 0}, "cosine squared spreading about the main direction");
  const struct {
    const char* file;
    void (*fill)();
    const char* action;
  } cases[] = {
      {"sn_curve.rec", [] { put_texts("MName", {"C1"}); }, "Dis+SNC+Acc"},
      {"spreading_function.rec",
       [] {
         text("Name", "COS2");
         real("Space", 30.0f);
       },
       "Dis+WSF+Acc"},
  };
  const char* data = std::getenv("KELDAR_TEST_DATA");
  // Without the directory of the test data the test fails; it is not skipped.
  ASSERT_NE(data, nullptr);
  const char* write = std::getenv("KELDAR_WRITE_GOLDEN");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string got = recorded(c.file, [&] {
      c.fill();
      ASSERT_EQ(call(c.action), 0);
    });
    // With the second variable set, the recordings are written as new references and nothing is
    // compared. The "graph" directory has to exist there, since a stream does not create it.
    if (write) {
      std::ofstream(std::string(write) + "/graph/" + c.file, std::ios::binary) << got;
      continue;
    }
    EXPECT_EQ(got, file_text(std::string(data) + "/graph/" + c.file));
  }
  // Reported as skipped, so that a run that only wrote the files does not pass for a comparison.
  if (write) GTEST_SKIP() << "golden written";
}

}  // namespace
}  // namespace display::environment
