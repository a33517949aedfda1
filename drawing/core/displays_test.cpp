// Named displays: creation limits, names and types, windows, viewports,
// the frame and temporary windows and the drawn extent.

#include <cmath>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/testing/drawing_test_support.h"

namespace gdrawing {
namespace {

using testing::has_line;
using testing::run;

// Drives the named-display routines and checks what they report and what they store. The fixture
// starts the library before a test body runs; the body then calls the public routines, mostly
// inside run, which hands back the message output and the stop code, and reads the resulting state
// straight from the detail tables. Displays are addressed there by type number (2 for 2D, 3 for
// 3D) and a slot counted from 1. The drawn-extent tests write the current window into the display
// table themselves, so they need no selected display. The last test stands outside the fixture and
// calls DWWCTR without DWINIT.
class Displays : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_messages();
    int32_t st = 0;
    // The start must end with status 0 and print nothing. A fatal assertion here keeps the test
    // body from running on a library that did not start.
    const auto o = run([&] { DWINIT("KELDAR", "1.0", "ORVEL PROG VERS DATE", 7, st); });
    ASSERT_EQ(st, 0) << o.out;
    ASSERT_EQ(o.out, "");
  }
  // Returns the status of DWNDIS. The messages are captured in any case and handed over only when
  // the caller passes a string for them.
  int32_t create(std::string_view type, std::string_view name, std::string* out = nullptr) {
    int32_t st = 0;
    const auto o = run([&] { DWNDIS(type, name, st); });
    if (out) *out = o.out;
    return st;
  }
  static std::array<float, 6> home(int32_t type, int32_t slot) { return detail::display(type, slot).home; }
};

// DWINIT has already put the reserved graph in a slot, so 5 more graphs fill 6 slots, while 2D and
// 3D take 4 each. The same names D1, D2 and so on serve all three types, which works because names
// are compared within one type.
TEST_F(Displays, EachTypeHasItsNumberOfSlotsTheReservedGraphIncluded) {
  struct Case {
    std::string_view type;
    int created;  // before the refusal
  };
  for (const Case c : {Case{"GRAPH", 5}, Case{"2D", 4}, Case{"3D", 4}}) {
    for (int k = 1; k <= c.created; ++k) EXPECT_EQ(create(c.type, "D" + std::to_string(k)), 0) << c.type << k;
    std::string out;
    // The name is new, so the refusal must be status 1 for lack of a slot and not status 6 for a
    // name already in use.
    EXPECT_EQ(create(c.type, "ONE MORE", &out), 1);
    EXPECT_TRUE(has_line(out, "No more " + std::string(c.type) + " displays available. Cannot initialize new display."))
        << out;
  }
}

TEST_F(Displays, NamesAreUniqueWithinATypeOnly) {
  EXPECT_EQ(create("3D", "MODEL"), 0);
  std::string out;
  EXPECT_EQ(create("3D", "MODEL", &out), 6);
  EXPECT_TRUE(has_line(out, "Cannot initialize new 3D display with name: MODEL")) << out;
  EXPECT_TRUE(has_line(out, "There is another display with the same name.")) << out;
  EXPECT_EQ(create("2D", "MODEL"), 0);
  // No graph was created in this test: the name is in use because DWINIT created that display
  // itself.
  EXPECT_EQ(create("GRAPH", "PLOVEN RESERVED"), 6);
}

TEST_F(Displays, TypeTextsAreExactUpToTrailingBlanks) {
  EXPECT_EQ(create("3D ", "A"), 0);
  // Status 6 shows that "3D " and "3D" led to the same type; had the blank mattered, the first
  // call would have given 4.
  EXPECT_EQ(create("3D", "A"), 6);
  std::string out;
  EXPECT_EQ(create("3d", "B", &out), 4);
  EXPECT_TRUE(has_line(out, "ERROR: DWNDIS called with illegal display type: 3d")) << out;
  int32_t st = 0;
  // A longer text that begins with a legal type is refused too. Status 4 stands for an illegal
  // type, status 2 below for a legal type without a display of that name.
  out = run([&] { DWSDIS("GRAPHS", "A", st); }).out;
  EXPECT_EQ(st, 4);
  EXPECT_TRUE(has_line(out, "ERROR: DWSDIS called with illegal display type: GRAPHS")) << out;
  st = 0;
  out = run([&] { DWSDIS("2D", "NONE", st); }).out;
  EXPECT_EQ(st, 2);
  EXPECT_TRUE(has_line(out, "There is no 2D display with name: NONE")) << out;
  EXPECT_TRUE(has_line(out, "Please call DWNDIS before DWSDIS.")) << out;
}

TEST_F(Displays, HomeWindowPairsAreOrderedAndDegenerateOnesWidened) {
  struct Case {
    std::array<float, 6> given, stored;
  };
  // The first case has its three pairs swapped. The node at (2, 3, 4) gets half a unit on either
  // side. The flat model measures 10 by 4 by 0, so its depth becomes 10 about z = 5, that is 0 to
  // 10.
  const Case cases[] = {
      {{1, -1, 2, 0, 5, 3}, {-1, 1, 0, 2, 3, 5}},
      // One node: a cube of edge 1 about it.
      {{2, 2, 3, 3, 4, 4}, {1.5f, 2.5f, 2.5f, 3.5f, 3.5f, 4.5f}},
      // A flat model: its depth becomes its largest extent.
      {{0, 10, 0, 4, 5, 5}, {0, 10, 0, 4, 0, 10}},
  };
  ASSERT_EQ(create("3D", "M"), 0);
  for (const Case& c : cases) {
    int32_t st = 0;
    DWSWIN("3D", "M", c.given, st);
    EXPECT_EQ(st, 0);
    const auto h = home(3, 1);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(h[k], c.stored[k]) << k;
    // Setting the home window also sets the temporary one to the same values, hence the exact
    // comparison.
    EXPECT_EQ(detail::display(3, 1).temp, h);
    EXPECT_TRUE(detail::display(3, 1).eye_pending);
    // Selecting the display fits the window to its viewport: no stop.
    const auto o = run([&] { DWSDIS("3D", "M", st); });
    // A stop code of -1 means that the call ran through without stopping the program.
    EXPECT_EQ(o.stop, -1) << o.out;
    EXPECT_EQ(st, 0);
    // Deselects by hand, because DWSWIN refuses a selected display with status 3 and the next case
    // would fail.
    detail::displayTable().selected_type = detail::displayTable().selected_slot = 0;
  }
}

TEST_F(Displays, TheSelectedDisplaysWindowCannotBeChanged) {
  ASSERT_EQ(create("2D", "M"), 0);
  int32_t st = 0;
  DWSDIS("2D", "M", st);
  ASSERT_EQ(st, 0);
  const std::array<float, 6> w = {0, 5, 0, 5, 0, 5};
  const auto o = run([&] { DWSWIN("2D", "M", w, st); });
  EXPECT_EQ(st, 3);
  // The message wraps at the width of the output.
  EXPECT_TRUE(has_line(o.out, "Illegal attempt to change the window of 2D display with ID 1. The window")) << o.out;
  EXPECT_TRUE(has_line(o.out, "cannot be changed while the display is selected or being drawn.")) << o.out;
  // The x maximum is still the 1 it had from creation; the refused window would have made it 5.
  EXPECT_FLOAT_EQ(home(2, 1)[1], 1.0f);
}

TEST_F(Displays, ViewportsNeedPositiveExtentAndAreStoredUnclipped) {
  ASSERT_EQ(create("3D", "M"), 0);
  struct Case {
    std::array<float, 4> v;
    int32_t status;
  };
  // Zero width, zero height and a reversed y pair (0.9 to 0.1) are refused: unlike window pairs,
  // viewport pairs are not put in order. The last case reaches outside 0 to 1 and is accepted.
  const Case cases[] = {{{0.3f, 0.3f, 0, 1}, 5}, {{0, 1, 0.5f, 0.5f}, 5}, {{0.2f, 0.8f, 0.9f, 0.1f}, 5},
                        {{-0.5f, 1.5f, 0, 2}, 0}};
  for (const Case& c : cases) {
    int32_t st = 0;
    const auto o = run([&] { DWSVPT("3D", "M", c.v, st); });
    EXPECT_EQ(st, c.status);
    // The message must appear exactly when the status is 5, so the accepted case is also checked
    // for its absence.
    EXPECT_EQ(has_line(o.out, "Attempt to set viewport with illegal coordinates:"), c.status == 5) << o.out;
    if (c.status == 5) {
  EXPECT_NE(o.out.find("VPT(4) = Yhi ="), std::string::npos) << o.out;
    }
  }
  EXPECT_EQ(detail::display(3, 1).viewport, (std::array<float, 4>{-0.5f, 1.5f, 0, 2}));
}

TEST_F(Displays, InitialisingADisplayWhileNoneIsSelectedLeavesNoneSelected) {
  ASSERT_EQ(create("3D", "M"), 0);
  EXPECT_EQ(detail::displayTable().selected_type, 0);
  int32_t st = 0;
  // DWIDIS works on a display by name and must leave the selection as it found it, be that none
  // (type 0) or, further down, 2D slot 1.
  DWIDIS("3D", "M", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(detail::displayTable().selected_type, 0);
  // With another display selected, that one stays selected.
  ASSERT_EQ(create("2D", "P"), 0);
  DWSDIS("2D", "P", st);
  DWIDIS("3D", "M", st);
  EXPECT_EQ(detail::displayTable().selected_type, 2);
  EXPECT_EQ(detail::displayTable().selected_slot, 1);
  // Unknown display.
  const auto o = run([&] { DWIDIS("3D", "NONE", st); });
  EXPECT_EQ(st, 2);
  EXPECT_TRUE(has_line(o.out, "Please call DWNDIS before DWIDIS.")) << o.out;
}

TEST_F(Displays, FrameAndTemporaryWindowsOfTheSelectedDisplay) {
  ASSERT_EQ(create("3D", "M"), 0);
  std::array<float, 6> w = {4, 2, 0, 1, 9, 3};
  // With nothing selected there is no display whose window could be put, so the call reports this
  // instead.
  auto o = run([&] { DWWIND("PUTframe", w); });
  EXPECT_TRUE(has_line(o.out, "No display is currently selected")) << o.out;
  EXPECT_TRUE(has_line(o.out, "The window of a display cannot be changed while it is being drawn.")) << o.out;
  int32_t st = 0;
  DWSDIS("3D", "M", st);
  DWWIND("PUTframe", w);
  std::array<float, 6> got{};
  DWWIND("GETframe", got);
  // Pairs are ordered on the way in: x 4, 2 becomes 2, 4 and z 9, 3 becomes 3, 9, while y stays.
  // The temporary window follows the same rule.
  EXPECT_EQ(got, (std::array<float, 6>{2, 4, 0, 1, 3, 9}));
  DWWIND("PUTtemp", w);
  DWWIND("GETtemp", got);
  EXPECT_EQ(got, (std::array<float, 6>{2, 4, 0, 1, 3, 9}));
  o = run([&] { DWWIND("SWAP", got); });
  EXPECT_TRUE(has_line(o.out, "Programming error detected in DWWIND.")) << o.out;
  EXPECT_TRUE(has_line(o.out, "Action code unknown : SWAP")) << o.out;
}

TEST_F(Displays, FrameOfFewerThanThreePointsIsTheCurrentWindow) {
  detail::displayTable().current_window = {0, 2, 0, 4, 0, 6};
  std::array<float, 3> x = {0, 10, 5}, y = {0, 10, 5}, z = {0, 0, 0};
  int32_t n = 0;
  // RESET has to come before the first ADD, which otherwise stops the program.
  DWWCTR("RESET", n, {}, {}, {});
  n = 2;
  // The arrays hold three points but N is 2, so the third is not added and FRAME falls back to the
  // current window.
  DWWCTR("ADD", n, x, y, z);
  std::array<float, 2> fx{}, fy{}, fz{};
  DWWCTR("FRAME", n, fx, fy, fz);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(fx, (std::array<float, 2>{0, 2}));
  EXPECT_EQ(fz, (std::array<float, 2>{0, 6}));
  // A third point: the cube of the diagonal about the middle of all points.
  n = 1;
  std::array<float, 1> px{5}, py{5}, pz{0};
  DWWCTR("ADD", n, px, py, pz);
  DWWCTR("FRAME", n, fx, fy, fz);
  // The points span 10 by 10 by 0, so the diagonal is the root of 200, about 14.14, and x runs
  // from about -2.07 to 12.07. The flat z direction gets the same length. Points beyond the
  // current window count here, unlike for CENTER.
  const float d = std::sqrt(200.0f);
  EXPECT_NEAR(fx[0], 5 - d / 2, 1e-4);
  EXPECT_NEAR(fx[1], 5 + d / 2, 1e-4);
  EXPECT_NEAR(fz[1] - fz[0], d, 1e-4);
}

TEST_F(Displays, CentreIsTheMiddleOfThePointsInsideTheWindow) {
  detail::displayTable().current_window = {0, 10, 0, 10, 0, 10};
  int32_t n = 0;
  DWWCTR("RESET", n, {}, {}, {});
  // The third point lies outside at x = 50. Counting it would move the centre to x = 26 and z =
  // 1.5 instead of 3 and 2.
  std::array<float, 3> x = {2, 4, 50}, y = {2, 8, 5}, z = {1, 3, 0};
  n = 3;
  DWWCTR("ADD", n, x, y, z);
  std::array<float, 1> cx{}, cy{}, cz{};
  DWWCTR("CENTER", n, cx, cy, cz);
  EXPECT_EQ(n, 1);
  EXPECT_FLOAT_EQ(cx[0], 3);
  EXPECT_FLOAT_EQ(cy[0], 5);
  EXPECT_FLOAT_EQ(cz[0], 2);
  // Tracking off: nothing is added.
  DWWCTR("DISABLE", n, {}, {}, {});
  // This point lies inside the window, so only the disabled tracking keeps it out; added, it would
  // move the centre to x = 5.5. CENTER still answers while tracking is off.
  std::array<float, 1> fx{9}, fy{9}, fz{9};
  n = 1;
  DWWCTR("ADD", n, fx, fy, fz);
  DWWCTR("CENTER", n, cx, cy, cz);
  EXPECT_FLOAT_EQ(cx[0], 3);
}

// The points and N are valid, so the stop with code 1 comes from the missing SET or RESET or from
// the unknown option. Because run catches the stop, the loop can go on to the next case.
TEST(DrawnExtent, MisuseStopsTheProgram) {
  testing::start_messages();
  struct Case {
    std::string_view option, line;
  };
  for (const Case c : {Case{"ADD", "DWWCTR must be called with the SET or RESET before ADD."},
                       Case{"CENTER", "DWWCTR must be called with the SET or RESET before CENTER."},
                       Case{"GROW", "DWWCTR called with illegal OPTION: GROW"}}) {
    std::array<float, 1> x{}, y{}, z{};
    int32_t n = 1;
    const auto o = run([&] { DWWCTR(c.option, n, x, y, z); });
    EXPECT_EQ(o.stop, 1) << c.option;
    EXPECT_NE(o.out.find(c.line), std::string::npos) << o.out;
  }
}

}  // namespace
}  // namespace gdrawing
