// Library states and their messages, start of the library, the device list
// and the start-up counter.

#include <functional>
#include <span>
#include <string_view>

#include "base/text/text.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/plot/plot.h"
#include "drawing/testing/drawing_test_support.h"

namespace gdrawing {
namespace {

// Names looked up by the library's calls come out as the text search finds
// them: exact names in any letter case, abbreviations, several or none.
TEST(FindOption, AgreesWithTheTextSearch) {
  using namespace std::string_view_literals;
  // The ""sv suffix keeps the two NULs inside the view; a plain literal would end at the first.
  // Trailing blanks, NULs and a blank last name are all present, so each kind of padding meets the
  // search.
  const std::string_view padded_list[] = {"BLUE                ", "BLUE-GREEN          ", "blue\0\0"sv, "Drawing DIS", "Drawing",
                                          "DARK-BLUE", "PUTframe", ""};
  // Exact names in mixed case, abbreviations of one part or of both, texts longer than a name,
  // blanks, and "B" or "DRAW", which begin several names.
  const std::string_view texts[] = {"BLUE", "blue  ", "Blue-Green", "BLUE-G", "Drawing DIS", "drawing", "DRAW",
                                    "D-B", "putFRAME", "PUT", "RED", "", "  ", "BLUE\0"sv, "B", "BLUEGREEN",
                                    "Drawing DISPLAY", "PUTframes", "dark", "DARK-", "-BLUE", "x"};
  // TXFIND serves as the reference, so no expected positions are written out. The counts cut the
  // same list: 8 takes in the blank name, 5 stops after "Drawing", 0 leaves nothing to find.
  for (const std::string_view t : texts)
    for (const int32_t n : {8, 5, 1, 0}) {
      const std::span<const std::string_view> list(padded_list);
      EXPECT_EQ(detail::find_option(t, list, n), base::TXFIND(t, list, n)) << "'" << t << "' among " << n;
    }
  // Positions count from 1, and of two equal names the first is taken: "blue" gives 2, not 3.
  EXPECT_EQ(detail::find_option("blue", {"RED", "BLUE", "BLUE"}), 2);
  EXPECT_EQ(detail::find_option("Def", {"DEFAULT", "ELEMENT-NODE"}), 1);
  // Without the blank name the texts that only it matched match nothing.
  const std::span<const std::string_view> named(padded_list, 7);
  for (const std::string_view t : texts) EXPECT_EQ(detail::find_option(t, named, 7), base::TXFIND(t, named, 7)) << t;
}

using testing::has_line;
using testing::run;

// The fixture starts only the messages. Starting the library is left to init(), so that tests can
// also look at the state before DWINIT.
class DrawingLibrary : public ::testing::Test {
 protected:
  void SetUp() override { testing::start_messages(); }
  void init(int32_t unit = 7) {
    int32_t st = 9;
    // The status begins at 9 so that a 0 must come from DWINIT. A failed ASSERT leaves only
    // init(), not the calling test, which then runs on with the library not started.
    const auto o = run([&] { DWINIT("KELDAR", "1.0", "ORVEL PROG VERS DATE", unit, st); });
    ASSERT_EQ(st, 0) << o.out;
  }
};

// Each state goes through four calls of DWWCHK: false and forbidden, false and allowed, true and
// forbidden with a report, true and forbidden without one. The result is true when the state
// equals the forbidden value, so true means the caller must refuse.
TEST_F(DrawingLibrary, EachStateReportsItsLineWhenFalseAndWhenTrue) {
  struct Case {
    std::string_view state;
    std::function<void()> make_true;
    std::string_view when_false, when_true;
  };
  // The type is captured by value, because the returned function runs long after this parameter
  // has gone.
  auto drawing = [](int32_t type) { return [type] { detail::displayTable().drawing_type = type; }; };
  auto select = [](int32_t type) {
    return [type] {
      detail::displayTable().selected_type = type;
      // Slots count from 1, so this is the first display of the type.
      detail::displayTable().selected_slot = 1;
    };
  };
  // The types behind the names: 0 is an open drawing without a display, 1 a graph, 2 a 2D and 3 a
  // 3D display. "Drawing DIS" and "Selected DIS" hold with any one display type set, so a single
  // type stands for them here.
  const Case cases[] = {
      {"Initialized", [] { detail::displayTable().initialised = true; }, "Ploven has not been initialized",
       "Ploven has already been initialized"},
      {"Drawing", drawing(0), "DWBDRW has not been called", "DWBDRW has already been called"},
      {"Drawing DIS", drawing(1), "A display is not being drawn", "A display is currently being drawn"},
      {"Drawing 2D", drawing(2), "Not drawing in a 2D display", "A 2D display is currently being drawn"},
      {"Drawing 3D", drawing(3), "Not drawing in a 3D display", "A 3D display is currently being drawn"},
      {"Drawing GRA", drawing(1), "Not drawing in a graph display", "A graph display is currently being drawn"},
      {"Selected DIS", select(2), "No display is currently selected", "A display is currently selected"},
      {"Selected 2D", select(2), "No 2D display is selected", "A 2D display is currently selected"},
      {"Selected 3D", select(3), "No 3D display is selected", "A 3D display is currently selected"},
      {"Selected GRA", select(1), "No graph display is selected", "A graph display is currently selected"},
      {"Device Init",
       [] {
         // The four fields must agree: the current device 90 stands at index 0 of the list, the
         // count covers that index, and the mark at the same index is set.
         auto& s = detail::drawingSettings();
         s.device = 90;
         s.devices[0] = 90;
         s.device_count = 1;
         s.device_init[0] = true;
       },
       "No display device has been initialized", "A display device has been initialized"},
      {"Colour Init", [] { detail::colourTable().count = 1; }, "The colour table has not been initialized",
       "The colour table has been initialized"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // All tables are shared by the whole library, so they are put back before each case; otherwise
    // a state made true by the case before would spoil the first check of this one.
    detail::displayTable() = detail::DWDTAB{};
    detail::drawingSettings() = detail::DWSETT{};
    detail::drawingSettings().device_count = 0;
    detail::colourTable().count = 0;
    bool r = false;
    auto o = run([&] { r = DWWCHK(c.state, false, true, "DWTEST"); });
    EXPECT_TRUE(r);
    EXPECT_TRUE(has_line(o.out, "Programming error using Ploven routine: DWTEST")) << o.out;
    EXPECT_TRUE(has_line(o.out, c.when_false)) << o.out;
    // Not the forbidden value: nothing is said.
    o = run([&] { r = DWWCHK(c.state, true, true, "DWTEST"); });
    EXPECT_FALSE(r);
    EXPECT_EQ(o.out, "");
    c.make_true();
    // With an empty routine name the report keeps its first line but drops the "routine:" part.
    o = run([&] { r = DWWCHK(c.state, true, true, ""); });
    EXPECT_TRUE(r);
    EXPECT_TRUE(has_line(o.out, "Programming error using Ploven")) << o.out;
    EXPECT_EQ(o.out.find("routine:"), std::string::npos) << o.out;
    EXPECT_TRUE(has_line(o.out, c.when_true)) << o.out;
    // Without the report flag the answer comes alone.
    o = run([&] { r = DWWCHK(c.state, true, false, "DWTEST"); });
    EXPECT_TRUE(r);
    EXPECT_EQ(o.out, "");
  }
}

TEST_F(DrawingLibrary, StateNamesAreFoundCaseBlindAndAbbreviated) {
  // Type 2 makes "Drawing" and "Drawing 2D" true together, while "Drawing GRA" stays false.
  detail::displayTable().drawing_type = 2;
  EXPECT_TRUE(DWWCHK("drawing 2d", true, false, ""));
  // True here means "not initialized": the forbidden value is false and this test never calls
  // init().
  EXPECT_TRUE(DWWCHK("Init", false, false, ""));
  // "Drawing" is exact although it begins four other names.
  EXPECT_TRUE(DWWCHK("DRAWING", true, false, ""));
  EXPECT_FALSE(DWWCHK("Drawing GRA", true, false, ""));
}

// The message appears although the report flag is false, and the answer is true for both forbidden
// values, so a misspelt state stops the caller instead of letting it pass.
TEST_F(DrawingLibrary, AnUnknownStateNameIsReportedAndRefusesWhateverTheForbiddenValue) {
  for (bool forbidden : {true, false}) {
    bool r = false;
    const auto o = run([&] { r = DWWCHK("Sleeping", forbidden, false, "DWTEST"); });
    EXPECT_TRUE(r);
    EXPECT_TRUE(has_line(o.out, "Illegal OPTION used in call to DWWCHK: Sleeping")) << o.out;
  }
}

TEST_F(DrawingLibrary, PlotFileUnitMustLieBetween1And99) {
  struct Case {
    int32_t unit;
    int32_t status;
  };
  // The values sit on both sides of each limit: 0 and 100 are refused, 1 and 99 accepted.
  for (const Case c : {Case{0, -1}, Case{100, -1}, Case{1, 0}, Case{99, 0}}) {
    SCOPED_TRACE(c.unit);
    // A fresh table, so that the "Initialized" check below sees the outcome of this start alone.
    detail::displayTable() = detail::DWDTAB{};
    int32_t st = 9;
    const auto o = run([&] { DWINIT("KELDAR", "1.0", "ORVEL", c.unit, st); });
    EXPECT_EQ(st, c.status);
    // A refused unit must leave the library not initialized. DWWCHK is asked with false as the
    // forbidden value, so it answers true exactly when the start failed.
    EXPECT_EQ(DWWCHK("Initialized", false, false, ""), c.status != 0);
    EXPECT_EQ(has_line(o.out, "Unit should be in range [1,99]."), c.status != 0) << o.out;
    char line[64];
    // The unit is printed three wide, so 0 appears with two blanks before it and 100 with none.
    std::snprintf(line, sizeof line, "Illegal plot file unit specified : %3d", c.unit);
    if (c.status != 0) {
  EXPECT_TRUE(has_line(o.out, line)) << o.out;
    }
  }
}

TEST_F(DrawingLibrary, StartLeavesTheReservedGraphDisplayUnselectedAndTheDefaultColours) {
  init();
  const auto& t = detail::displayTable();
  // The reserved display takes slot 1 of the graph type, which makes 2 the next free one, yet no
  // display counts as selected and no drawing as open.
  EXPECT_EQ(t.next_free[0], 2);
  EXPECT_EQ(detail::trimmed(detail::display(1, 1).name), "PLOVEN RESERVED");
  EXPECT_EQ(t.selected_type, 0);
  EXPECT_EQ(t.drawing_type, -1);
  EXPECT_FLOAT_EQ(t.sy, 0.97f);
  EXPECT_EQ(colour_count(), 34);
  EXPECT_TRUE(DWWCHK("Colour Init", true, false, ""));
  EXPECT_EQ(detail::drawingSettings().device, 21);
  EXPECT_EQ(detail::trimmed(detail::drawingSettings().plot_name), "KELDAR");
  int32_t page = 0;
  DWOPSC("G", page);
  EXPECT_EQ(page, 4);
}

// The program name normally becomes the plot file name, as KELDAR does after init(); a name with a
// blank inside is replaced as a whole, not cut at the blank.
TEST_F(DrawingLibrary, PlotFileNameFallsBackWhenTheProgramNameHoldsABlank) {
  for (std::string_view name : {"MY PROG", ""}) {
    int32_t st = 0;
    run([&] { DWINIT(name, "1.0", "", 7, st); });
    EXPECT_EQ(detail::trimmed(detail::drawingSettings().plot_name), "PLOVEN");
  }
}

// init() is left out on purpose. The refusal shows as status -2 together with the two report lines
// of DWWCHK.
TEST_F(DrawingLibrary, DeviceSelectionBeforeTheStartIsRefused) {
  int32_t st = 0;
  const auto o = run([&] { DWSDEV(90, st); });
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(has_line(o.out, "Programming error using Ploven routine: DWSDEV")) << o.out;
  EXPECT_TRUE(has_line(o.out, "Ploven has not been initialized")) << o.out;
}

TEST_F(DrawingLibrary, DeviceSelectionIsRefusedWhileADrawingIsOpen) {
  init();
  // Type 0, a drawing with no display in it yet, is already enough to block the change; device 21
  // from the start stays current.
  detail::displayTable().drawing_type = 0;
  int32_t st = 0;
  const auto o = run([&] { DWSDEV(90, st); });
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(has_line(o.out, "DWBDRW has already been called")) << o.out;
  EXPECT_EQ(detail::drawingSettings().device, 21);
}

TEST_F(DrawingLibrary, AnEleventhDeviceTakesTheTenthPositionAndItsMark) {
  init();
  auto& s = detail::drawingSettings();
  int32_t st = 0;
  // 21 is the first; nine more fill the list.
  for (int32_t code = 2; code <= 10; ++code) DWSDEV(code, st);
  // The checks below index the tenth place, so the test stops here if the list is not full.
  ASSERT_EQ(s.device_count, 10);
  bool mark = true;
  DWWDEV("PUTini", mark);  // the tenth, device 10
  DWSDEV(90, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(s.device_count, 10);
  // Only the last place is given up: index 9 changes from 10 to 90, and index 8 still holds 9.
  EXPECT_EQ(s.devices[9], 90);
  EXPECT_EQ(s.devices[8], 9);
  EXPECT_TRUE(s.hardcopy);
  // Starts as true so that the false below must come from the call: device 90 does not inherit the
  // mark set for device 10.
  bool got = true;
  DWWDEV("GETini", got);
  EXPECT_FALSE(got);
  DWSDEV(10, st);  // gone from the list: registered again in the tenth place
  EXPECT_EQ(s.devices[9], 10);
  EXPECT_FALSE(s.hardcopy);
}

TEST_F(DrawingLibrary, HardcopyDevicesAreKnownByTheirCodeModulo100) {
  init();
  struct Case {
    int32_t code;
    bool hardcopy;
  };
  // 335 counts as 35 and 190 as 90. With 21 from the start the list is full at code 1, so 72
  // replaces it in the tenth place; the hardcopy flag must follow the code there too.
  for (const Case c : {Case{6, true}, Case{9, true}, Case{13, true}, Case{335, true}, Case{80, true}, Case{87, true},
                       Case{190, true}, Case{93, true}, Case{1, false}, Case{72, false}, Case{21, false}}) {
    int32_t st = 0;
    DWSDEV(c.code, st);
    EXPECT_EQ(detail::drawingSettings().hardcopy, c.hardcopy) << c.code;
  }
}

TEST_F(DrawingLibrary, DeviceMarkOptionsOtherThanPutAndGetAreReported) {
  init();
  bool v = true;
  // The option is reported by printing alone; DWWDEV has no status to return.
  const auto o = run([&] { DWWDEV("SETini", v); });
  EXPECT_TRUE(has_line(o.out, "Error in DWWDEV:")) << o.out;
  EXPECT_TRUE(has_line(o.out, "Unknown option : SETini")) << o.out;
}

TEST_F(DrawingLibrary, RegistrationRecord) {
  std::string n, d, v, u, s, dt;
  VERSION_2(n, d, v, u, s, dt);
  // Texts are compared trimmed, so the width they are padded to is not part of the check.
  EXPECT_EQ(detail::trimmed(n), "PLOVEN");
  EXPECT_EQ(detail::trimmed(d), "");
  EXPECT_EQ(detail::trimmed(v), "2.3-10");
  EXPECT_EQ(detail::trimmed(dt), "14-MAY-2014");
}

TEST(StartUpCounter, CountsFromZeroAndTheFlagStaysClear) {
  // The counter belongs to the process, so this holds only if nothing has called CNTINC before.
  // One call and then five more give 6, and neither flag moves.
  EXPECT_EQ(CNTGET(), 0);
  EXPECT_EQ(FLGGET(), (std::array<int32_t, 2>{0, 0}));
  CNTINC();
  EXPECT_EQ(CNTGET(), 1);
  for (int k = 0; k < 5; ++k) CNTINC();
  EXPECT_EQ(CNTGET(), 6);
  EXPECT_EQ(FLGGET(), (std::array<int32_t, 2>{0, 0}));
}

}  // namespace
}  // namespace gdrawing
