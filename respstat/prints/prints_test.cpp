// The module's prints on a new database: golden global overviews in the
// three destinations, counts by kind, the name lists' groups, the
// superelement and data-set tables, the narrow specific-point column, a
// spectrum without energy and the pages of a workability analysis.

#include "respstat/prints/prints.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/print/print.h"
#include "base/print/print_test_support.h"
#include "base/xprint/xprint.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "respdata/access/rowio.h"
#include "envfat/library/newdb_test_support.h"
#include "platform/fortio/units.h"
#include "respdata/access/access.h"
#include "respdata/superel/superel.h"
#include "tabledb/settings/settings.h"

namespace respstat {
namespace {


// The golden file NAME of the test data; KELDAR_WRITE_GOLDEN (the test data
// directory) writes it instead, to be read over before it is kept.
std::vector<std::string> golden(const std::string& name, const std::vector<std::string>& got, bool& wrote) {
  // The flag is cleared first, so a caller that reuses its variable cannot mistake an earlier
  // write for this one.
  wrote = false;
  if (const char* out = std::getenv("KELDAR_WRITE_GOLDEN")) {
    // The "print" folder must exist under the given directory, since an ofstream creates a file
    // but no folder. Binary mode keeps the line ends a bare newline on every platform.
    std::ofstream f(std::string(out) + "/print/" + name, std::ios::binary);
    for (const auto& l : got) f << l << "\n";
    wrote = true;
    return got;
  }
  // Without the variable the result is a one-line list that names the cause, so the comparison
  // fails with that text as the wanted value instead of passing unnoticed.
  const char* data = std::getenv("KELDAR_TEST_DATA");
  if (!data) return {"KELDAR_TEST_DATA is not set"};
  return print_test::file_lines(std::string(data) + "/print/" + name);
}

// Fixture that gives each test a new database, a fixed clock, three print devices and the settings
// the prints read. Tests fill the database through the static helpers, render through print() and
// then search the returned lines or compare them with a golden file.
class Prints : public envfat::testing_support::NewDatabaseTest {
 protected:
  // Set in the constructor, because the base class SetUp runs after it and must find the value in
  // place.
  Prints() { stock = false; }
  void SetUp() override {
    NewDatabaseTest::SetUp();
    // The clock is fixed before the first print, so a date or time in the output cannot differ
    // between the run that wrote a golden file and a later one.
    print_test::fix_clock();
    base::PAGOPT();
    int32_t st = -1;
    base::PTINIT(40, st);
    ASSERT_EQ(st, 0);
    // The names are the keys by which use() and print() select a destination, and they also end
    // the golden file names, so renaming one means renaming its files. Each device has its own
    // unit number.
    const struct {
      const char* name;
      int32_t unit, kind;
    } devices[] = {{"FILE", 41, base::kDevicePrintFile},
                   {"SCREEN", 42, base::kDeviceScreen},
                   {"CSVFILE", 43, base::kDeviceSemicolonFile}};
    for (const auto& d : devices) {
      int32_t n = 0;
      base::PTDDEV(d.name, d.unit, d.kind, n, st);
      ASSERT_EQ(st, 0);
    }
    use("FILE");
    // Orientation 2 is the starting state, in which the spectra and second-order prints leave out
    // their extra columns. A test that needs those calls orient(1) first.
    tabledb::DAINIC("PRINT ORIENT", 2, " ", st);
    // At 0 currentBody() writes nothing, so the tables of these tests carry no line about the
    // body.
    tabledb::DAINIC("MULTIPLE BODY", 0, " ", st);
    tabledb::DAINTC("BODY NAME", "COMMON", " ", st);
    tabledb::DAINTC("SUPERELEMENT", "$NONE", " ", st);
    tabledb::DAINTC("VERSION ID", "D6.4-03", " ", st);
  }
  // Selects DEVICE, which SetUp must have defined, and sets its size. A failed ASSERT leaves only
  // this helper: the test is marked as failed but its caller goes on.
  static void use(const char* device, int32_t width = 132) {
    int32_t d = 0, st = -1;
    base::PTSDEV(device, d, st);
    ASSERT_EQ(st, 0);
    base::PTDSIZ(d, 1000, width, st);
  }
  // The lines of a print on DEVICE without their carriage control and
  // trailing blanks: a new file of a file device, the print window of the
  // screen.
  template <class F>
  std::vector<std::string> print(const char* device, F&& work) {
    use(device);
    if (std::string_view(device) == "SCREEN") {
      // The window has to exist before the work runs, because the screen lines are read from it
      // and not from standard output. What reaches standard output is captured only to keep it out
      // of the test log.
      print_test::PrintWindow window;
      testing::internal::CaptureStdout();
      work();
      testing::internal::GetCapturedStdout();
      // Line mode is set again once the work is done, so a later print in the same test does not
      // start in the mode of the screen print.
      ui::set_interface_mode(ui::InterfaceMode::Line);
      std::vector<std::string> out;
      // The loop takes a copy of each line, so trimming leaves the window's own lines as they
      // were.
      for (std::string l : window.lines) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
        out.push_back(l);
      }
      return out;
    }
    // Every file print gets a new name, OUT1, OUT2 and so on, so the search by stem below finds
    // the file of this call and not one from an earlier print in the same directory.
    const std::string name = "OUT" + std::to_string(++files_);
    int32_t st = 0, d = 0, unit = 0;
    base::PTFDFN(device, dir.string() + "/", name, st);
    EXPECT_EQ(st, 0);
    base::PTSDEV(device, d, st);
    work();
    base::PTFDEV(device, unit, st);
    // The unit is closed before the file is read, otherwise lines still held in a buffer could be
    // absent from the result.
    platform::fortio::close_unit(unit);
    // The lines after the banner page of a new print file (it names the
    // machine).
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().stem() == name)
        for (std::string l : print_test::file_lines(e.path().string())) {
          if (!l.empty()) l.erase(0, 1);
          while (!l.empty() && l.back() == ' ') l.pop_back();
          out.push_back(l);
          // The line is added first and the list emptied afterwards, so the banner goes together
          // with its closing line and the result starts with the line after it. A file without
          // that line is returned whole. The text must match the banner exactly, after the first
          // character and the trailing blanks are removed.
          if (l == "Questions on the results go to the engineer responsible for the analysis.") out.clear();
        }
    return out;
  }
  int32_t files_ = 0;
  static void orient(int32_t o) { ASSERT_TRUE(tabledb::DACHIC("PRINT ORIENT", o)); }
  // Stores a first-order variable of the given type, of which only the first of the three text
  // lines differs between tests. The type decides under which kind the overview counts it.
  static void variable(std::string_view name, std::string type, std::string_view text = "A variable") {
    std::vector<std::string> t = {std::string(text), "Angular Frequency (rad/s)", "Amplitude"};
    int32_t cpx = 1, st = 0;
    float depth = 0;
    respdata::RSGTRC(respdata::Access::kPut, name, type, t, cpx, depth, st);
    ASSERT_EQ(st, 0);
  }
  // Stores a function record whose parameter count is the length of PAR. For a response spectrum
  // RSWRCS reads positions 1 to 4, counted from 0, as the moments 0, 1, 2 and 4 and position 6 as
  // the period, so the order of the values matters.
  static void function(std::string_view name, std::string type, std::vector<float> par, std::string_view text) {
    std::vector<std::string> t = {std::string(text), " ", " "};
    int32_t scale[2] = {1, 1}, npar = static_cast<int32_t>(par.size()), st = 0;
    envfat::EFFUNC("PUT", name, type, t, scale, npar, par, st);
    ASSERT_EQ(st, 0);
  }
  static bool holds(const std::vector<std::string>& ls, std::initializer_list<std::string> parts) {
    return print_test::holds(ls, parts);
  }
  // The workability analysis WORK1 of thirteen directions 0 to 360 with
  // three variables at 50 per cent, the last the combination.
  static void workability13() {
    std::vector<float> dirs, occ;
    std::vector<std::string> scatter;
    for (int i = 0; i < 13; ++i) {
      dirs.push_back(30.0f * static_cast<float>(i));
      // RSWWOR prints a value above 1 as a count and any other as a probability. With 1000 for the
      // first direction and 1 for the rest, one analysis fills both columns.
      occ.push_back(i == 0 ? 1000.0f : 1.0f);
      scatter.push_back("SCAT1");
    }
    std::string text = "Crane operation";
    int32_t n = 13, st = 0;
    respdata::RSGWAC(respdata::Access::kPut, "WORK1", text, n, dirs, scatter, occ, st);
    ASSERT_EQ(st, 0);
    // The order counts: RSWWOR labels the last of several variables "Combined" by its position, so
    // WAA_COMB has to be stored last.
    for (const char* v : {"HEAVE", "PITCH", "WAA_COMB"}) {
      std::vector<float> w(13, 50.0f);
      int32_t nw = 13;
      respdata::RSPWAD("WORK1", v, 1.5f, nw, w, st);
      ASSERT_EQ(st, 0);
    }
  }
  // On a mismatch the whole print is shown as text, which is easier to compare with the golden
  // file than the two vectors.
  void expectGolden(const std::string& name, const std::vector<std::string>& got) {
    bool wrote = false;
    const std::vector<std::string> want = golden(name, got, wrote);
    // Writing the golden files compares nothing; the next run does.
    if (!wrote) {
      EXPECT_EQ(got, want) << print_test::joined(got);
    }
  }
};

// Each destination has its own golden file, such as globov_empty_CSVFILE.txt, because the same
// table can be laid out differently on paper, on the screen and in a semicolon file.
TEST_F(Prints, GlobalOverviewOfAnEmptyDatabaseInTheThreeDestinations) {
  for (const char* d : {"FILE", "SCREEN", "CSVFILE"}) {
    SCOPED_TRACE(d);
    const std::vector<std::string> got = print(d, [] { RSWOVV("All"); });
    expectGolden(std::string("globov_empty_") + d + ".txt", got);
  }
}

TEST_F(Prints, GlobalOverviewCountsEveryKindOfItsRows) {
  variable("D1", "RES-VAR-DISP");
  variable("V1", "RES-VAR-VELOCITY");
  variable("A1", "RES-VAR-ACCEL");
  variable("HEAVE", "RIGID-MOTION");
  variable("PITCH", "RIGID-MOTION");
  function("PM1", "WAV-SPC-PM", {201, 1, 8, 0.6f}, "A wave spectrum");
  function("COS2", "WAV-SPR-COS", {2}, "A spreading");
  struct Case {
    const char* key;
    const char* kind;
    int32_t count;
  };
  // The kind selects by the beginning of the type: "RES-VAR" counts the displacement, the velocity
  // and the acceleration, 3 in all, while "RES-VAR-DISP" counts 1. An empty kind counts all
  // records of the table, here 3 + 2 = 5 variables. A kind without records, an empty table and the
  // key XYZ.NAM all give 0.
  const Case cases[] = {
      {"TRC.NAM", "RES-VAR", 3},          {"TRC.NAM", "RES-VAR-DISP", 1}, {"TRC.NAM", "RIGID-MOTION", 2},
      {"TRC.NAM", "", 5},                 {"TRC.NAM", "DRIFT-FORCE", 0},  {"FUN.NAM", "WAV-SPC", 1},
      {"FUN.NAM", "WAV-SPR", 1},          {"FUN.NAM", "", 2},             {"SPP.NAM", "", 0},
      {"XYZ.NAM", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.kind);
    // Starting at -1 makes a count that was never set differ from a true 0.
    int32_t n = -1;
    RSWOVH(c.key, c.kind, n);
    EXPECT_EQ(n, c.count);
  }
  const std::vector<std::string> got = print("FILE", [] { RSWOVV("All"); });
  EXPECT_TRUE(holds(got, {"First Order Response Variables Created  =", "3"})) << print_test::joined(got);
  EXPECT_TRUE(holds(got, {"Rigid Body Motions Read From File       =", "2"}));
  EXPECT_TRUE(holds(got, {"Wave Spectra Created                    =", "1"}));
}

TEST_F(Prints, NameListsPrintOnlyTheGroupsThatHaveRecords) {
  variable("HEAVE", "RIGID-MOTION", "Heave of the hull");
  variable("PITCH", "RIGID-MOTION", "Pitch of the hull");
  // The name is built of INRS and the number right-aligned in four places, eight characters in
  // all. The list is expected to show only those last four.
  function("INRS   7", "RES-SPC-AUTO", {201, 1, 0, 0, 0, 0, 0, 0, 0, 0}, "Spectrum of heave");
  const std::vector<std::string> got = print("FILE", [] { RSWOVV("RVa"); });
  EXPECT_TRUE(holds(got, {"Overview of Response Variables"})) << print_test::joined(got);
  EXPECT_TRUE(holds(got, {"HEAVE", "Heave of the hull"}));
  EXPECT_TRUE(holds(got, {"PITCH", "Pitch of the hull"}));
  // One group printed: after its last row one blank line, then nothing.
  std::size_t last = 0;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i].find("PITCH") != std::string::npos) last = i;
  // If no line held PITCH the index would still be 0 and the size check below would measure
  // nothing, so the test ends here.
  ASSERT_GT(last, 0u);
  // With the PITCH row at index 10, for example, the print must have 12 lines: the row itself and
  // one blank line at index 11. A heading for an empty group would make it longer.
  ASSERT_EQ(got.size(), last + 2) << print_test::joined(got);
  EXPECT_EQ(got.back(), "");
  // The spectra list shows the number part of the names.
  const std::vector<std::string> sp = print("FILE", [] { RSWOVV("RSp"); });
  EXPECT_TRUE(holds(sp, {"   7", "Spectrum of heave"})) << print_test::joined(sp);
  EXPECT_FALSE(holds(sp, {"INRS"}));
  // A list without records prints its heading and no row.
  const std::vector<std::string> none = print("FILE", [] { RSWOVV("Wor"); });
  EXPECT_TRUE(holds(none, {"Overview of Workability Analysis"}));
  EXPECT_FALSE(holds(none, {"HEAVE"}));
  // No character other than a dash means that the last line is the rule under the heading, or
  // blank, so no row follows it.
  EXPECT_EQ(none.back().find_first_not_of('-'), std::string::npos) << print_test::joined(none);
}

TEST_F(Prints, SuperelementsAndDataSetsFromTheirRows) {
  int32_t st = 0;
  respdata::FCPSUP("TOP", 1, 3, "Superelement 1", 1, 2, "01-JAN-2027", 1, st);
  ASSERT_EQ(st, 0);
  respdata::FCPSUP("LEG", 2, 4, "Superelement 2", 2, 3, "01-JAN-2027", 1, st);
  ASSERT_EQ(st, 0);
  // SetUp stored "$NONE" as the current superelement; the change lets the closing line of the list
  // name a record that exists.
  ASSERT_TRUE(tabledb::DACHTC("SUPERELEMENT", "TOP"));
  const std::vector<std::string> se = print("FILE", [] { RSWSUP("Sup"); });
  EXPECT_TRUE(holds(se, {"Super elements"})) << print_test::joined(se);
  EXPECT_TRUE(holds(se, {"LEG", "2", "4", "Superelement 2"}));
  EXPECT_TRUE(holds(se, {"TOP", "1", "3", "Superelement 1"}));
  EXPECT_TRUE(holds(se, {"Current super element is : TOP"})) << print_test::joined(se);
  // Rows in the order of the name key.
  std::size_t leg = 0, top = 0;
  // TOP was stored before LEG, so finding LEG above TOP shows that the rows follow the name and
  // not the order of storage.
  for (std::size_t i = 0; i < se.size(); ++i) {
    if (se[i].find("Superelement 2") != std::string::npos) leg = i;
    if (se[i].find("Superelement 1") != std::string::npos) top = i;
  }
  EXPECT_LT(leg, top);
  const std::vector<std::string> ds = print("FILE", [] { RSWSUP("Dat"); });
  EXPECT_TRUE(holds(ds, {"Data sets"})) << print_test::joined(ds);
  EXPECT_TRUE(holds(ds, {"TOP", "Superelement 1"}));
  // The two numbers of the TOP row belong to the superelement list; the data-set list shows the
  // same record without them.
  EXPECT_FALSE(holds(ds, {"TOP", "1", "3"}));
  EXPECT_TRUE(holds(ds, {"Current data set is : COMMON"}));
}

TEST_F(Prints, SpecificPointDescriptionNarrowsWithTheOrientation) {
  const std::string text = "A point on the bow, at the height of the main deck, starboard side";
  const float xyz[3] = {10.0f, 4.0f, -2.0f};
  int32_t st = 0;
  respdata::RSPSPP(1, "BOW", text, xyz, st);
  ASSERT_EQ(st, 0);
  struct Case {
    int32_t orient;
    std::size_t width;
  };
  // The text has 66 characters. In orientation 2 the row must end after the first 30, "A point on
  // the bow, at the hei", and one character more must not be found. In orientation 1 the width of
  // 70 exceeds the text, so it prints whole and there is no longer piece to rule out.
  for (const Case c : {Case{2, 30}, Case{1, 70}}) {
    SCOPED_TRACE(c.orient);
    orient(c.orient);
    const std::vector<std::string> got = print("FILE", [] {
      int32_t s = 0;
      // Phase 1 opens the table, phase 2 prints the point named and phase 3 closes it; the status
      // is checked after the row, while the table is still open.
      RSWSPP(1, "", s);
      RSWSPP(2, "BOW", s);
      EXPECT_EQ(s, 0);
      RSWSPP(3, "", s);
    });
    EXPECT_TRUE(holds(got, {"BOW", "1.000E+01", "4.000E+00", "-2.000E+00", text.substr(0, c.width)}))
        << print_test::joined(got);
    if (c.width < text.size()) {
      EXPECT_FALSE(holds(got, {text.substr(0, c.width + 1)}));
    }
  }
  int32_t s = 0;
  // A phase outside 1 to 3 is refused with status -1.
  RSWSPP(4, "", s);
  EXPECT_EQ(s, -1);
}

TEST_F(Prints, ResponseSpectrumWithoutEnergyPrintsAZeroResponse) {
  // Only the first parameter is set; moment zero at position 1 is 0, which RSWRCS must turn into a
  // response of 0.
  function("INRS   1", "RES-SPC-AUTO", {201, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "No energy");
  // The values 0.25, 0.3, 0.4 and 0.5 come back as the four moments and 7.5 as the period. The 2.0
  // between them is at position 5, which RSWRCS does not print.
  function("INRS   2", "RES-SPC-AUTO", {201, 0.25f, 0.3f, 0.4f, 0.5f, 2.0f, 7.5f, 0.1f, 0, 0}, "Some energy");
  orient(1);
  const std::vector<std::string> got = print("FILE", [] {
    int32_t s = 0;
    RSWRCS(1, 1, 0, s);
    RSWRCS(2, 1, 1, s);
    RSWRCS(2, 1, 2, s);
    EXPECT_EQ(s, 0);
    RSWRCS(3, 1, 0, s);
  });
  EXPECT_TRUE(holds(got, {"Response Spectra"})) << print_test::joined(got);
  EXPECT_TRUE(holds(got, {"     1", " 0.000E+00", "  0.000", " 0.000E+00", "No energy"}));
  // 4 sqrt(m0) = 2, the period of parameter 7.
  EXPECT_TRUE(holds(got, {"     2", " 2.000E+00", "  7.500", " 2.500E-01", " 3.000E-01", " 4.000E-01",
                          " 5.000E-01", "Some energy"}));
  orient(2);
  // The same spectrum without the wide orientation: the description column is not defined, so its
  // text must be gone.
  const std::vector<std::string> narrow = print("FILE", [] {
    int32_t s = 0;
    RSWRCS(1, 1, 0, s);
    RSWRCS(2, 1, 2, s);
    RSWRCS(3, 1, 0, s);
  });
  EXPECT_FALSE(holds(narrow, {"Some energy"})) << print_test::joined(narrow);
}

TEST_F(Prints, ThirteenDirectionsGiveWorkabilityPagesOfNineAndFour) {
  workability13();
  orient(1);
  const std::vector<std::string> got = print("FILE", [] {
    int32_t s = 0;
    RSWWOR("WORK1", s);
    EXPECT_EQ(s, 0);
  });
  EXPECT_TRUE(holds(got, {"Workability Analysis WORK1"})) << print_test::joined(got);
  // The first direction has 1000 occurrences and prints as a whole number; the second has 1 and
  // prints as the probability 1.0000E+00.
  EXPECT_TRUE(holds(got, {"0.000", "SCAT1", "1000"}));
  EXPECT_TRUE(holds(got, {"30.000", "SCAT1", "1.0000E+00"}));
  // Page one: the directions 0 to 240; page two: 270 to 360; no heading
  // holds both.
  EXPECT_TRUE(holds(got, {"RespVar", "RMSallow", "0.000", "240.000"})) << print_test::joined(got);
  EXPECT_TRUE(holds(got, {"RespVar", "RMSallow", "270.000", "300.000", "330.000", "360.000"}));
  // Both directions do occur in the print, so this check relies on holds() wanting all its parts
  // on one line.
  EXPECT_FALSE(holds(got, {"240.000", "270.000"}));
  EXPECT_TRUE(holds(got, {"PITCH", "1.500E+00", "50.00", "50.00", "50.00", "50.00"}));
  EXPECT_TRUE(holds(got, {"Combined"}));
  // The rule of 80 dashes is the row that RSWWOR writes just before the combined one.
  EXPECT_TRUE(holds(got, {std::string(80, '-')}));
  EXPECT_FALSE(holds(got, {"WAA_COMB"}));
}

// The module's prints of a small data set, golden in the three destinations:
// the overview counting the three kinds of created variables, the name list
// of response variables, the specific points in the narrow orientation, the
// response spectra (one without energy) and a workability analysis of
// thirteen directions (pages of 9 and 4 in the wide orientation).
TEST_F(Prints, GoldenModulePrintsInTheThreeDestinations) {
  variable("D1", "RES-VAR-DISP", "Displacement at the bow");
  variable("V1", "RES-VAR-VELOCITY", "Velocity at the bow");
  variable("A1", "RES-VAR-ACCEL", "Acceleration at the bow");
  variable("HEAVE", "RIGID-MOTION", "Heave of the hull");
  function("INRS   1", "RES-SPC-AUTO", {201, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "No energy");
  function("INRS   2", "RES-SPC-AUTO", {201, 0.25f, 0.3f, 0.4f, 0.5f, 2.0f, 7.5f, 0.1f, 0, 0}, "Some energy");
  const float xyz[3] = {10.0f, 4.0f, -2.0f};
  int32_t st = 0;
  respdata::RSPSPP(1, "BOW", "A point on the bow, at the height of the main deck, starboard side", xyz, st);
  workability13();
  for (const char* d : {"FILE", "SCREEN", "CSVFILE"}) {
    SCOPED_TRACE(d);
    // Each pass ends in orientation 1, so orientation 2 has to be set again for the next
    // destination.
    orient(2);
    expectGolden(std::string("module_overview_") + d + ".txt", print(d, [] { RSWOVV("All"); }));
    expectGolden(std::string("module_variables_") + d + ".txt", print(d, [] { RSWOVV("RVa"); }));
    expectGolden(std::string("module_points_") + d + ".txt", print(d, [] {
                   int32_t s = 0;
                   RSWSPP(1, "", s);
                   RSWSPP(2, "BOW", s);
                   RSWSPP(3, "", s);
                 }));
    // The spectra and the workability analysis are printed wide, which brings in the description
    // column and the pages of nine directions.
    orient(1);
    expectGolden(std::string("module_spectra_") + d + ".txt", print(d, [] {
                   int32_t s = 0;
                   RSWRCS(1, 1, 0, s);
                   RSWRCS(2, 1, 1, s);
                   RSWRCS(2, 1, 2, s);
                   RSWRCS(3, 1, 0, s);
                 }));
    expectGolden(std::string("module_workability_") + d + ".txt", print(d, [] {
                   int32_t s = 0;
                   RSWWOR("WORK1", s);
                 }));
  }
}

// A second-order transfer function NAME at one direction pair and Froude 0.
void secondOrder(std::string_view name, float d1, float d2, const std::vector<float>& w1,
                 const std::vector<float>& w2, const std::vector<float>& re, const std::vector<float>& im) {
  std::string type = "QTF";
  std::vector<std::string> text = {"Sum frequency force", " ", " "};
  int32_t cpx = 1, st = 0;
  float depth = 0;
  respdata::RSG2TC(respdata::Access::kPut, name, type, text, cpx, depth, st);
  ASSERT_EQ(st, 0);
  const int32_t c = envfat::table_id("2TC.NAM"), d = envfat::table_id("2TD.FR1");
  // The record just stored is looked up by its name, since RSG2TC does not return its number and
  // the appends below need it.
  const int32_t rec = respdata::find_named(c, envfat::field_id("2TC.NAM"), name, 8);
  ASSERT_GT(rec, 0);
  // The points live in a row of their own in a second table; the row number appended to 2TC.TFD is
  // the link from the variable to them.
  const int32_t row = respdata::create_row(d, st);
  ASSERT_GT(row, 0);
  // Directions are given in degrees and stored in radians, so 30 becomes about 0.5236. Each of the
  // four fields gets exactly one value, which keeps their entries in step: the same position
  // describes the pair, the Froude number and the data row.
  respdata::dyn_append(c, rec, envfat::field_id("2TC.DI1"), d1 * respdata::kDegToRad);
  respdata::dyn_append(c, rec, envfat::field_id("2TC.DI2"), d2 * respdata::kDegToRad);
  respdata::dyn_append(c, rec, envfat::field_id("2TC.FWS"), 0.0f);
  respdata::dyn_append(c, rec, envfat::field_id("2TC.TFD"), row);
  // The four vectors must have the same length, because one index through all of them describes
  // one point: two frequencies, a real and an imaginary part.
  respdata::dyn_store(d, row, envfat::field_id("2TD.FR1"), w1);
  respdata::dyn_store(d, row, envfat::field_id("2TD.FR2"), w2);
  respdata::dyn_store(d, row, envfat::field_id("2TD.REA"), re);
  respdata::dyn_store(d, row, envfat::field_id("2TD.IMA"), im);
}

TEST_F(Prints, SecondOrderTransferFunctionPoints) {
  // The first point is 3 + 4i at frequencies 0.5 and 0.4, the second is zero at 1.0 and 0.8.
  secondOrder("QSUM", 0.0f, 30.0f, {0.5f, 1.0f}, {0.4f, 0.8f}, {3.0f, 0.0f}, {4.0f, 0.0f});
  // This name does not contain SUM, so its third column is the difference 0.5 - 0.4 = 0.1.
  secondOrder("QDIF", 0.0f, 30.0f, {0.5f}, {0.4f}, {1.0f}, {0.0f});
  int32_t st = 0;
  // SetUp does not create these settings, so each second-order test creates them before printing.
  // Axis 1 puts the two frequencies in the first columns.
  tabledb::DAINIC("ABSCISSA AXIS", 1, " ", st);
  tabledb::DAINRC("GRAVITY", 9.81f, " ", st);
  tabledb::DAINRC("TOLER DIR DEG", 0.01f, " ", st);
  tabledb::DAINRC("TOLER FROUDE", 0.0005f, " ", st);
  for (int32_t o : {2, 1}) {
    SCOPED_TRACE(o);
    orient(o);
    const std::vector<std::string> got = print("FILE", [] {
      int32_t s = 0;
      RSWRVA(1, "", 0, 0, 0, s);
      // Two variables are printed into one table: phase 2 may be repeated between a single phase 1
      // and phase 3.
      RSWRVA(2, "QSUM", 0.0f, 30.0f, 0.0f, s);
      RSWRVA(2, "QDIF", 0.0f, 30.0f, 0.0f, s);
      EXPECT_EQ(s, 0);
      RSWRVA(3, "", 0, 0, 0, s);
    });
    EXPECT_TRUE(holds(got, {"Response variable: QSUM"})) << print_test::joined(got);
    EXPECT_TRUE(holds(got, {"Sum frequency force"}));
    EXPECT_TRUE(holds(got, {"Directions       :    0.0  30.0"}));
    // Amplitude 5 and phase atan2(4, 3); the sum frequency of a SUM name,
    // the difference otherwise; a zero value has amplitude and phase 0.
    EXPECT_TRUE(holds(got, {"   0.500", "   0.400", "   0.900", " 3.000E+00", " 4.000E+00", " 5.000E+00", "  53.130"}));
    EXPECT_TRUE(holds(got, {"   1.000", "   0.800", "   1.800", " 0.000E+00", " 0.000E+00", " 0.000E+00", "   0.000"}));
    EXPECT_TRUE(holds(got, {"   0.500", "   0.400", "   0.100", " 1.000E+00"}));
    // The other abscissas only in the wide orientation.
    EXPECT_EQ(holds(got, {"Period 1"}), o == 1);
    EXPECT_EQ(holds(got, {"WavLen 2"}), o == 1);
  }
}

// A point at zero frequency: its frequencies print, its infinite period and
// wave length stay blank under every abscissa, and the print says why.
TEST_F(Prints, SecondOrderZeroFrequencyPrintsNoInfinitePeriodOrWaveLength) {
  // The first point has both frequencies 0 and the value 2, the second is an ordinary point with
  // the value 1, which shows that the print goes on after the blank fields.
  secondOrder("QDIF", 0.0f, 0.0f, {0.0f, 0.5f}, {0.0f, 0.4f}, {2.0f, 1.0f}, {0.0f, 0.0f});
  int32_t st = 0;
  tabledb::DAINIC("ABSCISSA AXIS", 1, " ", st);
  tabledb::DAINRC("GRAVITY", 9.81f, " ", st);
  tabledb::DAINRC("TOLER DIR DEG", 0.01f, " ", st);
  tabledb::DAINRC("TOLER FROUDE", 0.0005f, " ", st);
  orient(1);
  for (int32_t axis : {1, 2, 3}) {
    SCOPED_TRACE(axis);
    ASSERT_TRUE(tabledb::DACHIC("ABSCISSA AXIS", axis));
    // Messages collected in the pass before are dropped, so the message checked at the end must
    // come from this axis.
    lines.clear();
    const std::vector<std::string> got = print("FILE", [] {
      int32_t s = 0;
      RSWRVA(1, "", 0, 0, 0, s);
      RSWRVA(2, "QDIF", 0.0f, 0.0f, 0.0f, s);
      EXPECT_EQ(s, 0);
      RSWRVA(3, "", 0, 0, 0, s);
    });
    // Stays false if no line holds the value 2, so an omitted point fails the test as well.
    bool row = false;
    for (const std::string& l : got)
      if (l.find(" 2.000E+00") != std::string::npos) {
        // The zero is found under each axis, since the difference 0 - 0 and the phase 0 print even
        // where period or wave length is the leading pair.
        row = l.find("   0.000") != std::string::npos;
        // These are the forms in which an infinite, undefined or too wide number would show up in
        // a formatted field.
        for (const char* bad : {"Inf", "inf", "NaN", "nan", "***"}) EXPECT_EQ(l.find(bad), std::string::npos) << bad << l;
      }
    EXPECT_TRUE(row) << print_test::joined(got);
    EXPECT_TRUE(holds(got, {" 1.000E+00"})) << print_test::joined(got);
    EXPECT_TRUE(saw("Response variable QDIF ") && saw(" at zero frequency has no finite period")) << print_test::joined(lines);
  }
}

TEST_F(Prints, LimitationsListTheVersionAndItsLimits) {
  // The version in the expected text is the VERSION ID stored by SetUp, so the two have to be
  // changed together.
  const std::vector<std::string> got = print("FILE", [] { RSWLIM(); });
  EXPECT_TRUE(holds(got, {"D6.4-03 of VINTRAMO"})) << print_test::joined(got);
  EXPECT_TRUE(holds(got, {"Maximum Number of Siginficant Wave Heights      : 25"}));
  EXPECT_TRUE(holds(got, {"Maximum Number of General Responses             : 10000"}));
}

}  // namespace
}  // namespace respstat
