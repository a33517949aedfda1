// The colour table by scheme, class colours by name and the choice of a
// colour index.

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/testing/drawing_test_support.h"

namespace gdrawing {
namespace {

using testing::has_line;
using testing::run;

// Checks the colour table, the class colours and the choice of a colour index through one 3D
// display that is created and selected before each test in the fixture. The helpers get and put
// wrap DWOCOL, so a test can store a colour by name, look at the index kept in the display's first
// 3D slot, and read the name back. Refusals are checked twice: by the message text and by the
// stored index having stayed as it was. Tests of the schemes call DWWCOT, which refills the one
// shared table in place.
class Colours : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_messages();
    int32_t st = 0;
    run([&] { DWINIT("KELDAR", "1.0", "", 7, st); });
    DWNDIS("3D", "MODEL", st);
    DWSDIS("3D", "MODEL", st);
    // DWSDIS fails with status 2 when the name is unknown, so this check also catches a display
    // that DWNDIS did not create.
    ASSERT_EQ(st, 0);
  }
  // The text starts as question marks, so a call that leaves its argument alone shows up as such
  // and is not mistaken for a blank answer.
  static std::string get(std::string_view cls, int32_t number = 0) {
    std::string c(20, '?');
    DWOCOL("GET", cls, number, c);
    return std::string(detail::trimmed(c));
  }
  // Gives back the messages of the call. An empty result means no complaint, which also covers a
  // number that DWOCOL passes over in silence.
  static std::string put(std::string_view cls, std::string_view colour, int32_t number = 0) {
    std::string c(colour);
    return run([&] { DWOCOL("PUT", cls, number, c); }).out;
  }
};

TEST_F(Colours, ClassColoursAreSetAndReadByName) {
  EXPECT_EQ(put("Line", "red"), "");
  // RED is the third entry of the default table, after BACKGROUND at 0 and ANTI-BACKGROUND at 1,
  // hence index 2.
  EXPECT_EQ(detail::display(3, 1).line_colour, 2);
  EXPECT_EQ(get("Line"), "RED");
  // An abbreviation is enough when it is unique.
  put("Text", "turq");
  EXPECT_EQ(get("TEXT"), "TURQUOISE");
  put("Line", "Default");
  // DEFAULT is stored as -1, and DWWGCO turns that into the colour of the class at drawing time.
  EXPECT_EQ(detail::display(3, 1).line_colour, -1);
  EXPECT_EQ(get("Line"), "DEFAULT");
  put("Line", "BLUE");
  const std::string out = put("Line", "SKY");
  EXPECT_TRUE(has_line(out, "DWOCOL called with illegal COLOUR: SKY")) << out;
  // The refusal comes before DWOCOL picks the field to write, so the earlier BLUE is still there.
  EXPECT_EQ(get("Line"), "BLUE");
  const std::string bad = put("Halo", "RED");
  EXPECT_TRUE(has_line(bad, "DWOCOL called with illegal OBJECT: Halo")) << bad;
}

TEST_F(Colours, PolygonEdgesArePutAllAtOnceOrOneByOne) {
  // A number below 1 fills every edge position with the colour.
  put("Polygon-Edge", "GREEN", 0);
  for (int32_t e = 1; e <= 10; ++e) EXPECT_EQ(get("Polygon-Edge", e), "GREEN") << e;
  put("Polygon-Edge", "CYAN", 4);
  put("Polygon-Edge", "RED", 11);  // beyond the ten: nothing
  EXPECT_EQ(get("Polygon-Edge", 4), "CYAN");
  EXPECT_EQ(get("Polygon-Edge", 10), "GREEN");
  // Reading edge 11 is refused with a message and must blank the text, while storing to edge 11
  // above is passed over.
  std::string c(20, '?');
  const auto o = run([&] { DWOCOL("GET", "Polygon-Edge", 11, c); });
  EXPECT_TRUE(has_line(o.out, "DWOCOL called with GET and illegal polygon edge number: 11")) << o.out;
  EXPECT_EQ(detail::trimmed(c), "");
}

TEST_F(Colours, DefaultsByObjectAndTheCurveCycle) {
  struct Case {
    // Negative objects are curve numbers. Curve 14 gives (14 - 1) % 13 = 0, the first entry of the
    // cycle again, which is 7.
    int32_t object, index;
  };
  // Classes 1 to 8, and curves 1, 2, 13 and 14 (the cycle starts again).
  for (const Case c : {Case{1, 1}, Case{5, 7}, Case{6, 5}, Case{7, 2}, Case{8, 1}, Case{-1, 7}, Case{-2, 5},
                       Case{-13, 13}, Case{-14, 7}})
    EXPECT_EQ(DWWGCO(c.object, -1), c.index) << c.object;
  // A colour of 0 or more is returned as it is, whatever the object.
  EXPECT_EQ(DWWGCO(3, 9), 9);
  int32_t index = 0;
  const auto o = run([&] { index = DWWGCO(12, -1); });
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(has_line(o.out, "Illegal use of DWWGCO: Trying to get a default colour for an unknown object")) << o.out;
}

TEST_F(Colours, WithoutColourEverythingButTheBackgroundIsTheForeground) {
  detail::displayTable().colour = false;
  struct Case {
    int32_t object, colour, index;
  };
  // The test for a display without colour comes first in DWWGCO: the explicit 7 and the defaults
  // of class 5 and curve 3 all become 1, and index 0 stays.
  for (const Case c : {Case{5, -1, 1}, Case{2, 7, 1}, Case{-3, -1, 1}, Case{2, 0, 0}})
    EXPECT_EQ(DWWGCO(c.object, c.colour), c.index);
}

TEST_F(Colours, AGreyRampOf125Colours) {
  DWWCOT("Mono-Grey", 125, {}, {});
  // A reference, so the later calls of DWWCOT in this test are seen through it.
  const auto& t = detail::colourTable();
  EXPECT_EQ(t.count, 127);
  EXPECT_EQ(t.logo1, 128);
  EXPECT_EQ(t.logo2, 129);
  EXPECT_FLOAT_EQ(t.entries[2].lightness, 86.0f);
  // With n = 125 the step is 72 / -124, about -0.581, and the base about 87.742. Index 126 gets
  // 127 steps, which is 14 up to rounding.
  EXPECT_NEAR(t.entries[126].lightness, 14.0f, 1e-3);
  for (int k = 3; k <= 126; ++k) {
    EXPECT_LT(t.entries[static_cast<std::size_t>(k)].lightness, t.entries[static_cast<std::size_t>(k - 1)].lightness);
    EXPECT_EQ(t.entries[static_cast<std::size_t>(k)].saturation, 0.0f);
  }
  // The names are those of the table before.
  EXPECT_EQ(detail::trimmed(colour_name(2)), "RED");
  // The Mono schemes write hue, lightness and saturation but no names, so the 34 default names
  // stay readable below the new count.
  EXPECT_EQ(detail::trimmed(colour_name(33)), "WHITE");
  DWWCOT("Mono-Red", 1, {}, {});
  EXPECT_EQ(t.count, 3);
  EXPECT_FLOAT_EQ(t.entries[2].lightness, 86.0f);
  EXPECT_FLOAT_EQ(t.entries[2].hue, 120.0f);
  // A ramp of no colours leaves the first two entries, and the logo colours follow at 3 and 4.
  DWWCOT("Mono-Blue", 0, {}, {});
  EXPECT_EQ(t.count, 2);
  EXPECT_EQ(t.logo1, 3);
}

TEST_F(Colours, SpecifiedColoursFollowTheFirstTwo) {
  const std::vector<std::string> names = {"SEA", "SAND"};
  // Three numbers per name: hue, lightness, saturation. A shorter list would cut the number of
  // colours taken.
  const std::vector<float> hls = {10, 20, 30, 40, 50, 60};
  DWWCOT("Specified", 2, names, hls);
  const auto& t = detail::colourTable();
  EXPECT_EQ(t.count, 4);
  EXPECT_EQ(detail::trimmed(colour_name(2)), "SEA");
  EXPECT_FLOAT_EQ(t.entries[3].saturation, 60.0f);
  EXPECT_EQ(t.logo1, 5);
  // An unknown scheme keeps the table.
  DWWCOT("Rainbow", 5, {}, {});
  // No branch of DWWCOT matches the scheme, so entries and count stay.
  EXPECT_EQ(t.count, 4);
}

// Names that differ in letter case only, or that one abbreviates: the
// first exact name wins, whatever its case.
TEST_F(Colours, AnExactNameIsTheFirstOfItsSpellings) {
  const std::vector<std::string> names = {"Sea", "SEA", "SEAWEED", "sand"};
  const std::vector<float> hls(12, 50.0f);
  DWWCOT("Specified", 4, names, hls);
  struct Case {
    const char* given;
    int32_t index;  // -1: refused
    const char* shown;
  };
  // SE abbreviates three names and is refused; SEA is exact and takes the first spelling, at 2.
  // ANTI and -back reach entry 1, which the Specified scheme leaves alone.
  const Case cases[] = {{"SEA", 2, "SEA"},     {"sea", 2, "SEA"},   {"seaweed", 4, "SEAWEED"},
                        {"Sand  ", 5, "SAND"}, {"san", 5, "SAND"},  {"SE", -1, nullptr},
                        {"RED", -1, nullptr},  {"default", -1, "DEFAULT"}, {"ANTI", 1, "ANTI-BACKGROUND"},
                        {"-back", 1, "ANTI-BACKGROUND"}};
  for (const Case& c : cases) {
    // Puts index 0 in the field first, so a refused name can be told from one that was stored.
    put("Line", "BACKGROUND");
    const std::string out = put("Line", c.given);
    // An index of -1 stands for two outcomes; a null shown text marks the refusal, a given one the
    // accepted default.
    if (c.index < 0 && c.shown != nullptr) {  // the class's default colour
      EXPECT_EQ(out, "") << c.given;
      EXPECT_EQ(detail::display(3, 1).line_colour, -1) << c.given;
      EXPECT_EQ(get("Line"), c.shown) << c.given;
    } else if (c.index < 0) {
      EXPECT_TRUE(has_line(out, std::string("DWOCOL called with illegal COLOUR: ") + c.given)) << c.given << out;
      EXPECT_EQ(detail::display(3, 1).line_colour, 0) << c.given;
      continue;
    }
    EXPECT_EQ(out, "") << c.given;
    EXPECT_EQ(detail::display(3, 1).line_colour, c.index) << c.given;
    EXPECT_EQ(get("Line"), c.shown) << c.given;
  }
}

// A name asked for again finds what the table holds now: a new table
// (other names, other places, or the name gone) gives a new answer.
TEST_F(Colours, ANameAskedAgainFollowsANewTable) {
  const std::vector<float> hls(9, 50.0f);
  struct Step {
    std::vector<std::string> names;  // the table's specified names
    const char* given;
    int32_t index;  // -1: refused, the class colour kept
  };
  // DWWCOT empties the answers kept per name. Without that the third step would still give 3 for
  // TEAL, which has moved to 2.
  const Step steps[] = {{{"OCHRE", "TEAL", "PLUM"}, "TEAL", 3},  {{"OCHRE", "TEAL", "PLUM"}, "TEAL", 3},
                        {{"TEAL", "OCHRE", "PLUM"}, "TEAL", 2},  {{"OCHRE", "PLUM", "TEALS"}, "TEAL", 4},
                        {{"OCHRE", "PLUM", "SAGE"}, "TEAL", -1}, {{"OCHRE", "PLUM", "SAGE"}, "plu", 3}};
  for (const Step& step : steps) {
    DWWCOT("Specified", 3, step.names, hls);
    put("Line", "BACKGROUND");
    const std::string out = put("Line", step.given);
    EXPECT_EQ(detail::display(3, 1).line_colour, step.index < 0 ? 0 : step.index) << step.given << " " << step.names[0];
    EXPECT_EQ(has_line(out, std::string("DWOCOL called with illegal COLOUR: ") + step.given), step.index < 0) << out;
  }
}

// A blank name is matched by any text that names no other colour.
TEST_F(Colours, ABlankColourNameIsTakenForAnyOtherText) {
  const std::vector<std::string> names = {"RED", ""};
  DWWCOT("Specified", 2, names, std::vector<float>(6, 50.0f));
  put("Line", "RED");
  EXPECT_EQ(detail::display(3, 1).line_colour, 2);
  put("Line", "X");
  EXPECT_EQ(detail::display(3, 1).line_colour, 3);
  // RE fits both RED and the blank entry, so it is ambiguous, whereas the full RED above is an
  // exact name.
  const std::string out = put("Line", "RE");
  EXPECT_TRUE(has_line(out, "DWOCOL called with illegal COLOUR: RE")) << out;
  EXPECT_EQ(detail::display(3, 1).line_colour, 3);
}

TEST_F(Colours, ClassFollowTableOfTheSelectedSlot) {
  DWWCIN("Text", "Element-Node");
  // Row 4 is the text class, column 0 the first slot, and 6 the class number of ELEMENT-NODE.
  EXPECT_EQ(detail::colourTable().follow[4][0], 6);
  auto o = run([] { DWWCIN("Circle", "Default"); });
  EXPECT_TRUE(has_line(o.out, "DWWCIN called with illegal primitive: Circle")) << o.out;
  o = run([] { DWWCIN("Line", "Beam"); });
  EXPECT_TRUE(has_line(o.out, "DWWCIN called with illegal high-level object: Beam")) << o.out;
  EXPECT_EQ(detail::colourTable().follow[1][0], -1);
}

// Stands outside the fixture, since SetUp calls DWINIT and this test is about the state without
// it.
TEST(ColourTable, HandingItOverBeforeItExistsIsRefused) {
  testing::start_messages();
  const auto o = run([] { DWWCTB(); });
  EXPECT_TRUE(has_line(o.out, "The colour table has not been initialized")) << o.out;
}

}  // namespace
}  // namespace gdrawing
