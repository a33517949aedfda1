// Drawings on the recording device and in plot files: the strip and the
// frame, file names and their reuse, page sizes and device options, the
// workstation window, the logo box and the device lists.

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "drawing/testing/drawing_test_support.h"
#include "graphics/drivers/install/install.h"
#include "platform/sys/clock.h"
#include "platform/sys/test_dir.h"

namespace gdrawing {
namespace {

using testing::file_text;
using testing::has_line;
using testing::run;

// Runs whole drawings on the recording device, the fake kernel and the installed drivers, and
// checks what they leave behind: messages, record lines, plot files and the display table. The
// fixture gives each test its own directory, a fixed clock and a record file; a test then usually
// calls init, picks a device and calls drawing(), which pairs DWBDRW with DWEDRW. Settings a test
// wants different are written straight into drawingSettings() between those steps. The plain tests
// after the fixture's need no open drawing and go through tables of cases for the setters, the
// logo box and the device lists.
class Drawings : public ::testing::Test {
 protected:
  platform::sys::testing::TestDir dir;
  std::filesystem::path record;
  void SetUp() override {
    testing::start_messages();
    // A fixed time makes the strip's date a known text, 09 MAR 2026, and 14:25 where the time is
    // asked for.
    platform::sys::set_local_time_source([] { return platform::sys::DateTime{2026, 3, 9, 14, 25, 31, 0}; });
    record = std::filesystem::path(dir.path()) / "record.txt";
    // The recording device writes lines only while a record file is named.
    set_record_file(record.string());
  }
  void TearDown() override {
    // An empty path writes out the pending lines, closes the file and stops recording while the
    // directory still exists; the directory member goes after this method.
    set_record_file("");
    // The clock source is global, so the fixed time must not outlast the test.
    platform::sys::set_local_time_source({});
  }
  void init(std::string_view templ = "ORVEL PROG VERS DATE") {
    int32_t st = 0;
    const auto o = run([&] { DWINIT("KELDAR", "2.1", templ, 7, st); });
    // A failed assertion here leaves this helper but not the test that called it.
    ASSERT_EQ(st, 0) << o.out;
    // Joining with an empty name keeps the closing separator, so that prefix, plot name and
    // extension can be put together as they are. Plot files thus land in the test's own directory.
    detail::drawingSettings().prefix = detail::padded((std::filesystem::path(dir.path()) / "").string(), 72);
  }
  static int32_t device(int32_t code) {
    int32_t st = 0;
    DWSDEV(code, st);
    return st;
  }
  // When the drawing cannot be begun, DWEDRW is skipped, so the output holds the messages of the
  // first failure alone. The status stays inside; tests that need it call the routines themselves.
  static testing::Outcome drawing() {
    return run([] {
      int32_t st = 0;
      DWBDRW(st);
      if (st != 0) return;
      DWEDRW(st);
    });
  }
};

TEST_F(Drawings, TheStripNamesProgramVersionAndDateWithoutTheTime) {
  init();
  detail::drawingSettings().soft_chars = 0;  // texts reach the device as texts
  detail::drawingSettings().company = detail::padded("SEA WORKS", 60);
  ASSERT_EQ(device(1), 0);
  const auto o = drawing();
  EXPECT_EQ(o.stop, -1) << o.out;
  const std::string r = file_text(record);
  EXPECT_NE(r.find("BEGIN DRAWING 1\n"), std::string::npos) << r;
  EXPECT_NE(r.find("BEGIN DISPLAY GRAPH PLOVEN RESERVED\n"), std::string::npos) << r;
  // A text line holds the group and kind, the number of characters and the quoted text: "ORVEL
  // KELDAR 2.1" has 5 + 1 + 6 + 1 + 3 = 16.
  EXPECT_NE(r.find("7.1 16 \"ORVEL KELDAR 2.1\"\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\"09 MAR 2026\""), std::string::npos) << r;
  EXPECT_EQ(r.find("14:25"), std::string::npos) << r;
  EXPECT_NE(r.find("\"SEA WORKS\""), std::string::npos) << r;
  // The closing line with its newline is 12 characters long and must be the very last thing
  // recorded.
  EXPECT_EQ(r.substr(r.size() - 12), "END DRAWING\n") << r;
  // The strip takes 1.5 character heights of the reserved display.
  EXPECT_NEAR(detail::displayTable().sy, 0.97f, 1e-5);
}

TEST_F(Drawings, AnEscapeCharacterInTheStripIsWrittenAsItself) {
  init();
  detail::drawingSettings().soft_chars = 0;
  detail::drawingSettings().company = detail::padded("SEA @ WORKS", 60);
  device(1);
  const auto o = drawing();
  // Two things are checked: the kernel finds no bad escape in the text, and the record shows a
  // single @, not a doubled one.
  EXPECT_EQ(o.out.find("QELM ERROR"), std::string::npos) << o.out;
  EXPECT_NE(file_text(record).find("\"SEA @ WORKS\""), std::string::npos) << file_text(record);
}

TEST_F(Drawings, WithTheTimeInTheTemplateTheDateCarriesHoursAndMinutes) {
  init("DATE TIME");
  detail::drawingSettings().soft_chars = 0;
  device(1);
  drawing();
  const std::string r = file_text(record);
  EXPECT_NE(r.find("\"09 MAR 2026 14:25\""), std::string::npos) << r;
  // The template alone decides what the strip holds; without ORVEL in it that word must not
  // appear.
  EXPECT_EQ(r.find("ORVEL"), std::string::npos) << r;
}

TEST_F(Drawings, WithoutCompanyAndTemplateNoStripButTheFrame) {
  init("");
  device(1);
  const auto o = drawing();
  // With no strip to make room for, the displays keep the full height of the page.
  EXPECT_FLOAT_EQ(detail::displayTable().sy, 1.0f);
  const std::string r = file_text(record);
  // The frame: a move and four draws round the reserved display's window
  // (0, 1, 0, 1) at its middle depth.
  std::vector<std::array<float, 4>> points;
  std::istringstream lines(r);
  for (std::string l; std::getline(lines, l);) {
    std::array<float, 4> p{};
    // Position lines are group 5: the kind goes to p[0], 1 for a move and 3 for a draw, followed
    // by x, y and z. Lines that do not yield all four numbers are passed over.
    if (std::sscanf(l.c_str(), "5.%f 0 %f %f %f", &p[0], &p[1], &p[2], &p[3]) == 4) points.push_back(p);
  }
  // The fifth point repeats the first, which closes the frame.
  const std::array<std::array<float, 3>, 5> corners = {{{0, 0, 0.5f}, {1, 0, 0.5f}, {1, 1, 0.5f}, {0, 1, 0.5f}, {0, 0, 0.5f}}};
  ASSERT_EQ(points.size(), 5u) << r;
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(points[k][0], k == 0 ? 1.0f : 3.0f);
    for (std::size_t a = 0; a < 3; ++a) EXPECT_NEAR(points[k][a + 1], corners[k][a], 1e-6) << k;
  }
  // No line of the text group at all, so no empty strip text was sent either.
  EXPECT_EQ(r.find("7.1"), std::string::npos) << r;
}

TEST_F(Drawings, HugeCharactersLeaveTheDisplaysHalfThePage) {
  init();
  // The strip in the first test takes 0.03 of the height; forty times that would be 1.2, more than
  // the whole page. The share left to the displays must stop at a half.
  detail::drawingSettings().size_factor = 40.0f;
  device(1);
  int32_t st = 0;
  DWNDIS("3D", "MODEL", st);
  DWBDRW(st);
  ASSERT_EQ(st, 0);
  EXPECT_FLOAT_EQ(detail::displayTable().sy, 0.5f);
  // The display can still be drawn: its viewport has room.
  const auto o = run([&] { DWBDIS("3D", "MODEL", st); });
  EXPECT_EQ(o.stop, -1) << o.out;
  EXPECT_EQ(st, 0);
}

TEST_F(Drawings, DrawingsAreRefusedOutOfOrder) {
  // Run before init on purpose, to get the message about the missing start.
  auto o = drawing();
  EXPECT_TRUE(has_line(o.out, "Programming error using Ploven routine: DWBDRW")) << o.out;
  EXPECT_TRUE(has_line(o.out, "Ploven has not been initialized")) << o.out;
  init();
  device(1);
  int32_t st = 0;
  DWBDRW(st);
  ASSERT_EQ(st, 0);
  o = run([&] { DWBDRW(st); });
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(has_line(o.out, "DWBDRW has already been called")) << o.out;
  // The refused second call must leave the first drawing open, which the rest of the test goes on
  // to use.
  EXPECT_EQ(detail::displayTable().drawing_type, 0);
  DWNDIS("2D", "PLAN", st);
  DWBDIS("2D", "PLAN", st);
  // A display is still being drawn, so the drawing cannot end; after DWEDIS the same call
  // succeeds.
  o = run([&] { DWEDRW(st); });
  EXPECT_EQ(st, -2);
  DWEDIS(st);
  DWEDRW(st);
  EXPECT_EQ(st, 0);
  // The drawing has just been ended, so a second ending finds none open.
  o = run([&] { DWEDRW(st); });
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(has_line(o.out, "DWBDRW has not been called")) << o.out;
}

TEST_F(Drawings, ADeviceThatCannotBeOpenedEndsTheDrawingNotTheProgram) {
  init();
  // The device after the start, 21, has no driver here.
  const auto o = drawing();
  EXPECT_EQ(o.stop, -1);
  EXPECT_TRUE(has_line(o.out, "The graphics device cannot be opened; device code: 21")) << o.out;
  // The failed opening puts the drawing state back to none open, so a later DWBDRW is not refused
  // as a second call.
  EXPECT_EQ(detail::displayTable().drawing_type, -1);
  int32_t st = 0;
  // Called directly because drawing() keeps the status to itself.
  run([&] { DWBDRW(st); });
  EXPECT_EQ(st, -2);
}

TEST_F(Drawings, OneFilePerNameAndDevice) {
  // This test reads the PostScript that is written, so it needs the real drivers.
  gdrivers::install_drivers();
  init();
  ASSERT_EQ(device(90), 0);
  auto o = drawing();
  const std::filesystem::path first = std::filesystem::path(dir.path()) / "KELDAR.PS";
  EXPECT_TRUE(has_line(o.out, "Opened plot file: " + first.string())) << o.out;
  EXPECT_TRUE(has_line(o.out, "Plot file format: PostScript")) << o.out;
  // Same plot name and device: the second drawing goes into the open file, and no opening is
  // announced.
  o = drawing();
  EXPECT_EQ(o.out.find("Opened plot file:"), std::string::npos) << o.out;
  // A new plot name is noticed at the next drawing, which closes the first file before it opens
  // the second.
  detail::drawingSettings().plot_name = detail::padded("SECOND", 72);
  o = drawing();
  EXPECT_TRUE(has_line(o.out, "Closed plot file: " + first.string())) << o.out;
  EXPECT_TRUE(has_line(o.out, "Opened plot file: " + (std::filesystem::path(dir.path()) / "SECOND.PS").string())) << o.out;
  // The device released with the first file is opened again for the second.
  EXPECT_EQ(o.out.find("QELM ERROR"), std::string::npos) << o.out;
  // Leaving the program closes the file that is still open.
  o = run([] { DWEXIT(); });
  EXPECT_TRUE(has_line(o.out, "Closed plot file: " + (std::filesystem::path(dir.path()) / "SECOND.PS").string())) << o.out;
  const std::string ps = file_text(first);
  // Both drawings are pages of the first file, which was finished.
  EXPECT_NE(ps.find("%%Pages: 2"), std::string::npos) << ps.substr(ps.size() - 200);
  EXPECT_NE(ps.find("%%Trailer"), std::string::npos);
}

TEST_F(Drawings, SvgDrawingsAreOneDocumentAFileNamedAfterThePlotName) {
  gdrivers::install_drivers();
  init();
  ASSERT_EQ(device(95), 0);
  auto o = drawing();
  // The message names the first document, with the 1 that is added to the plot name.
  const std::filesystem::path first = std::filesystem::path(dir.path()) / "KELDAR1.svg";
  EXPECT_TRUE(has_line(o.out, "Opened plot file: " + first.string())) << o.out;
  EXPECT_TRUE(has_line(o.out, "Plot file format: SVG, one document a drawing")) << o.out;
  // The second drawing makes KELDAR2.svg without another opening message, because the recorded
  // name still ends in 1.
  o = drawing();
  EXPECT_EQ(o.out.find("QELM ERROR"), std::string::npos) << o.out;
  o = run([] { DWEXIT(); });
  EXPECT_TRUE(has_line(o.out, "Closed plot file: " + first.string())) << o.out;
  // Each file one whole document of the A4 page in millimetres.
  for (const char* name : {"KELDAR1.svg", "KELDAR2.svg"}) {
    const std::string svg = file_text(std::filesystem::path(dir.path()) / name);
    // Found at position 0, the heading starts the file; the search from position 1 shows that no
    // second document follows in it.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u) << name;
    EXPECT_EQ(svg.find("<?xml", 1), std::string::npos) << name;
    EXPECT_NE(svg.find("<svg width=\"282mm\" height=\"195mm\""), std::string::npos) << name;
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << name;
  }
  // Two drawings leave two files; closing at the exit must not start a third.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()) / "KELDAR3.svg"));
}

TEST_F(Drawings, AnSvgPlotNameTooLongForTheDriverIsRefused) {
  gdrivers::install_drivers();
  init();
  ASSERT_EQ(device(95), 0);
  // 45 characters are over the limit of 40 by themselves, however short the directory is.
  detail::drawingSettings().plot_name = detail::padded(std::string(45, 'P'), 72);
  int32_t st = 0;
  const auto o = run([&] { DWBDRW(st); });
  // DWOFIL refuses the name with -3, which DWBDRW hands on as its own -2.
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(has_line(o.out, "The SVG plot file name is too long (at most 40 characters before .svg):")) << o.out;
}

// The colour table a device is handed: red, green and blue 0 to 255 by
// colour index, from the kernel's colour-table blocks.
std::map<int32_t, std::array<int32_t, 3>> colours_handed() {
  std::map<int32_t, std::array<int32_t, 3>> table;
  for (const auto& b : gkernel::testing::fake().blocks()) {
    // Keeps the blocks of group 11, kind 1, that have operands; others carry no colours for this
    // table.
    if (b.group() != 11 || b.kind() != 1 || b.operands.empty()) continue;
    // Operand 0 is the first colour index and triples follow: k = 1 fills that index, k = 4 the
    // next, k = 7 the one after. An incomplete last triple is left out, and a later block
    // overwrites an earlier one.
    for (std::size_t k = 1; k + 2 < b.operands.size(); k += 3)
      table[b.operands[0] + static_cast<int32_t>(k / 3)] = {b.operands[k], b.operands[k + 1], b.operands[k + 2]};
  }
  return table;
}

TEST_F(Drawings, PlotDevicesTakeColoursThatShowOnWhitePaper) {
  struct Case {
    int32_t code;
    std::array<int32_t, 3> yellow, cyan, white, red;
  };
  // The screen keeps the colours chosen for its black background; every
  // plot device darkens the light ones and draws white as black.
  const Case cases[] = {{72, {255, 255, 0}, {0, 255, 255}, {255, 255, 255}, {255, 0, 0}},
                        {90, {178, 178, 0}, {0, 178, 178}, {0, 0, 0}, {255, 0, 0}},
                        {35, {178, 178, 0}, {0, 178, 178}, {0, 0, 0}, {255, 0, 0}},
                        {93, {178, 178, 0}, {0, 178, 178}, {0, 0, 0}, {255, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    gkernel::testing::FakeAt at{c.code};
    init();
    ASSERT_EQ(device(c.code), 0);
    // Drops what the start and the device choice sent, so the table comes from this drawing alone.
    gkernel::testing::fake().clear();
    const auto o = drawing();
    const auto table = colours_handed();
    // Must hold before the lookups below, since at() throws for a missing index.
    ASSERT_EQ(table.count(33), 1u) << o.out;
    EXPECT_EQ(table.at(7), c.yellow);
    EXPECT_EQ(table.at(5), c.cyan);
    EXPECT_EQ(table.at(33), c.white);
    EXPECT_EQ(table.at(2), c.red);
    // The cases share one fixture, so each has to close its device and reset the drawing state
    // before the next one starts.
    run([] { DWEXIT(); });
    detail::reset_for_tests();
  }
}

TEST_F(Drawings, PageSizeA5OpensTheDriverOnA4AndScalesTheViewportByA5) {
  gkernel::testing::FakeAt at{90};
  init();
  int32_t page = 5;
  // The size is put before the drawing begins, as the device is opened and its viewport worked out
  // there.
  DWOPSC("P", page);
  device(90);
  gkernel::testing::fake().clear();
  const auto o = drawing();
  bool seen = false;
  for (const auto& r : gkernel::testing::fake().requests())
    if (r.code() == gkernel::kReqOpen) {
      seen = true;
      EXPECT_EQ(r.param(8), 0);
      // The driver is asked for 282 by 195 although size 5 was put; the smaller page shows in the
      // viewport alone.
      EXPECT_EQ(r.param(12), 282);
      EXPECT_EQ(r.param(13), 195);
    }
  // Without this the test would pass when no open request was made, as the checks in the loop
  // would not run.
  EXPECT_TRUE(seen) << o.out;
  // The fake answers every device datum with 1.
  const auto& v = detail::displayTable().device_viewport;
  // Across, the viewport lies evenly about the middle: 0.045 x 0.141 = 0.006345 to 0.955 x 0.141 =
  // 0.134655. Upwards it runs from 0.00423 to 0.13254.
  EXPECT_NEAR(v[0], (0.5f - 0.455f) * 0.141f, 1e-5);
  EXPECT_NEAR(v[1], (0.5f + 0.455f) * 0.141f, 1e-5);
  EXPECT_NEAR(v[2], 0.03f * 0.141f, 1e-5);
  EXPECT_NEAR(v[3], 0.94f * 0.141f, 1e-5);
}

TEST(PlotSettings, WorkstationWindowChecksInOrderAndTheLastFailureCounts) {
  testing::start_messages();
  struct Case {
    std::array<int32_t, 4> w;
    int32_t status;
  };
  // The first case breaks two rules, -1 and then -5, and must report the later one. The other
  // refused cases break one rule each, and the last is accepted with its values right on the
  // limits.
  const Case cases[] = {{{130, 10, 30, 100}, -5}, {{-1, 10, 30, 100}, -1}, {{0, 121, 30, 100}, -2},
                        {{0, 10, -3, 100}, -3},   {{0, 10, 30, 101}, -4},  {{10, 10, 30, 100}, -5},
                        {{0, 10, 30, 30}, -6},    {{0, 120, 0, 100}, 0}};
  for (const Case& c : cases) {
    std::array<int32_t, 4> w = c.w;
    // Starts at a value the routine does not give, so a status left unset would show.
    int32_t st = 9;
    DWOWWS("PUT", w, st);
    EXPECT_EQ(st, c.status);
  }
  std::array<int32_t, 4> got{};
  int32_t st = 9;
  DWOWWS("g", got, st);
  EXPECT_EQ(st, 0);
  // The window read back is the accepted one.
  EXPECT_EQ(got, (std::array<int32_t, 4>{0, 120, 0, 100}));
  const auto o = run([&] { DWOWWS("MOVE", got, st); });
  EXPECT_TRUE(has_line(o.out, "DWOWWS called with unimplemented option: MOVE")) << o.out;
}

TEST(PlotSettings, PageSizes) {
  testing::start_messages();
  struct Case {
    int32_t put, stored;
    bool message;
  };
  // The order matters: 6 and -1 are refused, so they must leave the 5 stored by the case before
  // them.
  for (const Case c : {Case{0, 4, false}, Case{1, 1, false}, Case{5, 5, false}, Case{6, 5, true}, Case{-1, 5, true}}) {
    int32_t v = c.put;
    const auto o = run([&] { DWOPSC("PUT", v); });
    int32_t got = 0;
    DWOPSC("GET", got);
    EXPECT_EQ(got, c.stored) << c.put;
    // Compares both ways: the message must appear for a refused value and be absent for an
    // accepted one.
    EXPECT_EQ(has_line(o.out, "DWOPSC called with illegal plot scale: " + std::to_string(c.put)), c.message) << o.out;
  }
}

TEST(LogoBox, SizeKindsAndJustifications) {
  struct Case {
    std::string_view just, kind;
    std::array<float, 4> box;
  };
  // Width over height of the figure, about 0.639. With height 1 at (1, 1), "UL" gives x from 1 to
  // 1.639 and y from 0 to 1, as the point is the upper left corner; with width 1 the height is 1 /
  // w, about 1.564.
  const float w = 376.0f / 588.0f;
  const Case cases[] = {{"UL", "H", {1, 1 + w, 0, 1}}, {"UR", "h", {1 - w, 1, 0, 1}},
                        {"LL", "H", {1, 1 + w, 1, 2}}, {"LR", "H", {1 - w, 1, 1, 2}},
                        {"C", "H", {1 - w / 2, 1 + w / 2, 0.5f, 1.5f}},
                        {"LL", "W", {1, 2, 1, 1 + 1 / w}}};
  for (const Case& c : cases) {
    std::array<float, 4> b{};
    QVTSIZ(c.just, 1, 1, c.kind, 1, b[0], b[1], b[2], b[3]);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(b[k], c.box[k], 1e-5) << c.just << c.kind << k;
  }
  testing::start_messages();
  // One pair has a bad size kind and the other a bad justification, so each check is reached by
  // itself.
  for (auto [just, kind] : {std::pair{"UL", "X"}, std::pair{"MID", "H"}}) {
    float a = 0, b = 0, c = 0, d = 0;
    const auto o = run([&] { QVTSIZ(just, 0, 0, kind, 1, a, b, c, d); });
    EXPECT_EQ(o.stop, 1) << just << kind;
    EXPECT_NE(o.out.find("QVTSIZ"), std::string::npos) << o.out;
  }
}

TEST(DeviceLists, OnlyUsableDevicesAreOffered) {
  testing::start_messages();
  gdrivers::install_drivers();
  // Puts the fake behind the CGM device, whose variants 335 and 435 share the last two digits.
  gkernel::testing::FakeAt cgm{35};
  struct Case {
    int32_t code;
    std::string_view name;
    int32_t status;
  };
  // A usable plot device gives 2 and the dummy display 1. Codes 72 and 235 have nothing usable
  // behind them here, so they come back as UNKNOWN with -3.
  for (const Case c : {Case{335, "CGM-BINARY", 2}, Case{90, "POSTSCRIPT", 2}, Case{1, "DUMMY", 1},
                       Case{95, "SVG", 2}, Case{435, "CGM-CLEAR-TEXT", 2}, Case{72, "UNKNOWN", -3},
                       Case{235, "UNKNOWN", -3}}) {
    std::array<std::string, 1> names = {std::string(20, ' ')};
    std::array<int32_t, 1> codes = {c.code};
    int32_t n = 0, st = 0;
    GRDVCE("DEVICE-NAME", names, codes, 1, n, st);
    EXPECT_EQ(detail::trimmed(names[0]), c.name) << c.code;
    EXPECT_EQ(st, c.status) << c.code;
  }
  // The texts are filled with blanks to 20 characters beforehand and trimmed when compared.
  std::vector<std::string> names(10, std::string(20, ' '));
  std::vector<int32_t> codes(10, 0);
  int32_t n = 0, st = 0;
  GRDVCE("HARDCOPY-LIST", names, codes, 10, n, st);
  // The usable devices in the order of the candidates; the printers that
  // are not there and the devices without a name stay out.
  ASSERT_GE(n, 4);
  const std::vector<int32_t> order = {13, 90, 80, 6, 93, 87, 235, 335, 435, 95};
  // Cut to the reported count, so that unused zeros at the end do not take part in the checks.
  std::vector<int32_t> listed(codes.begin(), codes.begin() + n);
  for (int32_t absent : {6, 87, 235}) EXPECT_EQ(std::count(listed.begin(), listed.end(), absent), 0) << absent;
  for (int32_t present : {13, 90, 93, 335, 435, 95})
    EXPECT_EQ(std::count(listed.begin(), listed.end(), present), 1) << present;
  // Each listed code must stand later among the candidates than the one before it; this also rules
  // out doubles.
  for (std::size_t k = 1; k < listed.size(); ++k)
    EXPECT_LT(std::find(order.begin(), order.end(), listed[k - 1]), std::find(order.begin(), order.end(), listed[k]));
  EXPECT_EQ(detail::trimmed(names[0]), "ORVEL-NEUTRAL");
  EXPECT_EQ(st, 1);
  GRDVCE("HARDCOPY-LIST", names, codes, 2, n, st);
  EXPECT_EQ(n, 2);
  // With room for 2 names the list is cut there, and -1 tells the caller that more devices exist.
  EXPECT_EQ(st, -1);
  codes[0] = 90;
  GRDVCE("HARDCOPY-DEFAULT", names, codes, 1, n, st);
  EXPECT_EQ(st, 0);
  GRDVCE("HARDCOPY-LIST", names, codes, 10, n, st);
  // The status follows the default: 1 at the first listing, and 2 now that 90, second after 13,
  // has been made the default.
  EXPECT_EQ(st, 2);
  // Code 0 asks for the default instead of setting it; the answer comes back in the same arrays.
  codes[0] = 0;
  GRDVCE("DISPLAY-DEFAULT", names, codes, 1, n, st);
  EXPECT_EQ(detail::trimmed(names[0]), "DUMMY");
  EXPECT_EQ(codes[0], 1);
  // A shortened option must match neither "DISPLAY-LIST" nor "DISPLAY-DEFAULT".
  GRDVCE("DISPLAY", names, codes, 1, n, st);
  EXPECT_EQ(st, -99);
}

}  // namespace
}  // namespace gdrawing
