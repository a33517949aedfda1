// The VTF writer: number fields against the edit-descriptor engine, the
// result-set names, the geometry block, spreading values onto nodes, the
// values of an element, the file of one export (new, appended, given up)
// and the result blocks, with golden files of whole exports. Every file
// written here passes the independent reader of the tests.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fatigue/run/env/env_test_support.h"
#include "fatigue/run/vtf/vtf.h"
#include "fatigue/run/work/work.h"
#include "base/msg/msg_test_support.h"
#include "base/msg/message.h"
#include "display/vtf/vtf.h"
#include "display/vtf/vtf_internal.h"
#include "platform/fortio/format.h"
#include "platform/fortio/units.h"
#include "platform/sys/alloc.h"
#include "platform/sys/test_dir.h"
#include "tests/vtf/vtf_reader.h"

namespace {

namespace fio = platform::fortio;
using display::VtfWriterState;

// Reads raw bytes, so line ends and trailing blanks take part in each comparison. A file that
// cannot be opened gives an empty string, so a comparison with non-empty text also proves that the
// file exists.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The environment has to name the test data directory before the golden tests run. A missing
// golden file reads as empty text and so fails the comparison.
std::string golden(const std::string& name) {
  return slurp(std::string(std::getenv("KELDAR_TEST_DATA")) + "/vtf/" + name);
}

// --- Number fields -----------------------------------------------------------------
struct Number {
  const char* name;
  // Integer fields are held here too. A double carries every 32-bit integer exactly, so the casts
  // in the test lose nothing.
  double value;
  // Has to describe the same field as width, decimals and kind: the expected text comes from this
  // string, the tested text from the other three.
  const char* format;  // the edit descriptor
  int width, decimals;
  char kind;           // 'E', 'F' or 'I'
};

class NumberFields : public testing::TestWithParam<Number> {};

// The expected text is produced by the edit-descriptor engine and not written out by hand, so a
// case states its number and its field but no result.
TEST_P(NumberFields, AgreeWithTheEditDescriptors) {
  const Number& c = GetParam();
  std::string expected;
  if (c.kind == 'I') ASSERT_EQ(fio::write_internal(c.format, expected, static_cast<int32_t>(c.value)), 0);
  else ASSERT_EQ(fio::write_internal(c.format, expected, c.value), 0);
  const std::string got = c.kind == 'E'   ? display::vtfExp(c.value, c.width, c.decimals)
                          : c.kind == 'F' ? display::vtfFixed(c.value, c.width, c.decimals)
                                          : display::vtfInt(static_cast<int64_t>(c.value), c.width);
  EXPECT_EQ(got, expected);
}

// The values sit at the edges of the fields. 9.99996 with four decimals rounds up to 10 and has to
// move to the next exponent, 1.0000E+01. 1234.5 in F10.7 needs 12 characters and 123456789 in I8
// needs 9, so neither fits. -0.2500000 fills its ten characters exactly, and 359.9996 becomes
// 360.000 in F9.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFields,
    testing::Values(Number{"UsageFactor", 0.001234, "(1PE12.4)", 12, 4, 'E'},
                    Number{"Negative", -2.5e-7, "(1PE12.4)", 12, 4, 'E'},
                    Number{"Zero", 0.0, "(1PE12.4)", 12, 4, 'E'},
                    Number{"ThreeDigitExponent", 1.5e-120, "(1PE12.4)", 12, 4, 'E'},
                    Number{"RoundsUp", 9.99996, "(1PE12.4)", 12, 4, 'E'},
                    Number{"Coordinate", -375.0, "(1PE16.8)", 16, 8, 'E'},
                    Number{"SmallCoordinate", 1.0e-30, "(1PE16.8)", 16, 8, 'E'},
                    Number{"Stress", 12345.678, "(1PE14.6)", 14, 6, 'E'},
                    Number{"Frequency", 0.5, "(F10.7)", 10, 7, 'F'},
                    Number{"FrequencyTooWide", 1234.5, "(F10.7)", 10, 7, 'F'},
                    Number{"NegativeFrequency", -0.25, "(F10.7)", 10, 7, 'F'},
                    Number{"Phase", 359.9996, "(F9.3)", 9, 3, 'F'},
                    Number{"Node", 1234567, "(I8)", 8, 0, 'I'},
                    Number{"NodeTooWide", 123456789, "(I8)", 8, 0, 'I'},
                    Number{"Point", 13, "(I4)", 4, 0, 'I'},
                    Number{"Block", 5, "(I6)", 6, 0, 'I'}),
    [](const testing::TestParamInfo<Number>& i) { return std::string(i.param.name); });

// --- Result-set names ----------------------------------------------------------------
struct Name {
  const char* name;
  display::VtfNameInput in;
  const char* line;
};

// The base of the other builders: run R1 and element block 3 give the ending R1_3 of the damage
// names. Fields not set here keep the defaults of VtfNameInput.
display::VtfNameInput element(int32_t kind) {
  display::VtfNameInput in;
  in.kind = kind;
  in.runText = "R1";
  in.elementBlock = 3;
  return in;
}
// Starts from the element input and switches it to point results. With shells, pass 2 is expected
// to name the bottom surface and pass 3 the top. Without shells the surface word is left out,
// whatever the pass.
display::VtfNameInput point(int32_t kind, bool shells, int32_t pass, const char* position = "STRS-PNT") {
  display::VtfNameInput in = element(kind);
  in.elementResults = false;
  in.accumulated = true;
  in.shells = shells;
  in.pass = pass;
  in.positionKind = position;
  return in;
}
// The accumulated flag that point() sets has to be taken back, as a part damage is a different
// family of names. Index 2 is the number that appears after WavDir or SeaSta.
display::VtfNameInput part(int32_t kind, bool direction, bool shells, int32_t pass) {
  display::VtfNameInput in = point(kind, shells, pass);
  in.accumulated = false;
  in.partDamage = true;
  in.perDirection = direction;
  in.index = 2;
  return in;
}
// For element results the shells and pass arguments have no effect, because the input then comes
// from element(). Level 4 is written as PrbLev=4.0.
display::VtfNameInput longTerm(int32_t kind, bool elementResults, bool shells, int32_t pass) {
  display::VtfNameInput in = elementResults ? element(kind) : point(kind, shells, pass);
  in.accumulated = false;
  in.longTerm = true;
  in.component = "Seq";
  in.level = 4;
  return in;
}

class ResultNames : public testing::TestWithParam<Name> {};

// The whole line is compared, so a blank more or less is a failure.
TEST_P(ResultNames, FollowTheNameTables) { EXPECT_EQ(display::vtfResultName(GetParam().in), GetParam().line); }

// Several names are irregular and are pinned as they are: two blanks after Run in the element
// life, no blank in RunR1_3 for the usage of a direction without shells, WeibN with a surface but
// WeibullN without, no surface word for the thickness correction, no PrbLev for the static stress
// and no LtrPar prefix for kind 5. Tidying the name tables would change these lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultNames,
    testing::Values(
        Name{"ElementUsage", element(1), "%NAME \"AccuDam: MaxUsgFact Run R1_3\""},
        Name{"ElementLifeTwoBlanks", element(2), "%NAME \"AccuDam: FatLife Run  R1_3\""},
        Name{"ElementThickness", element(7), "%NAME \"AccuDam: ThickCorr Run R1_3\""},
        Name{"ElementShearK", element(10), "%NAME \"AccuDam: Shear K-factor Run R1_3\""},
        Name{"PointNoShells", point(1, false, 2), "%NAME \"AccuDam: UsgFact Run R1_3\""},
        Name{"PointBottom", point(2, true, 2), "%NAME \"AccuDam: FatLife ShlBot Run R1_3\""},
        Name{"PointTop", point(3, true, 3), "%NAME \"AccuDam: StrCycle ShlTop Run R1_3\""},
        Name{"PointMidPlane", point(1, true, 2, "MID-PLAN"), "%NAME \"AccuDam: UsgFact MidPln Run R1_3\""},
        Name{"PointMembrane", point(1, true, 2, "MEMBRANE"), "%NAME \"AccuDam: UsgFact MidPlnMbr Run R1_3\""},
        Name{"PointWeibull", point(6, true, 2), "%NAME \"AccuDam: WeibN ShlBot Run R1_3\""},
        Name{"PointWeibullNoShells", point(6, false, 2), "%NAME \"AccuDam: WeibullN Run R1_3\""},
        Name{"PointThicknessNoSurface", point(7, true, 3), "%NAME \"AccuDam: ThicknCorr Run R1_3\""},
        Name{"PartUsageDirectionQuirk", part(11, true, false, 2), "%NAME \"PartDam: UsgFact WavDir 2 RunR1_3\""},
        Name{"PartUsageSeaState", part(11, false, false, 2), "%NAME \"PartDam: UsgFact SeaSta 2 Run R1_3\""},
        Name{"PartFractionTop", part(12, false, true, 3), "%NAME \"PartDam: DamFrac ShlTop SeaSta 2 Run R1_3\""},
        Name{"PartUsageBottomDirection", part(11, true, true, 2), "%NAME \"PartDam: UsgFact ShlBot WavDir 2 Run R1_3\""},
        Name{"LongTermElement", longTerm(20, true, false, 2),
             "%NAME \"LtrPar: StrAmplitude-Seq/Glb PrbLev=4.0 WeibFit WavDir=All\""},
        Name{"LongTermStaticNoLevel", longTerm(25, false, true, 2), "%NAME \"LtrPar: StaticStress-Seq/Glb WavDir=All ShlBot\""},
        Name{"LongTermPointCarriesLevel", longTerm(26, false, true, 3),
             "%NAME \"LtrPar: MaxAmplitudePoint-Seq/Glb PrbLev=4.0 WeibFit WavDir=All ShlTop\""},
        Name{"LongTermShapeWithoutShells", longTerm(5, false, false, 2),
             "%NAME \"WeibShape-Seq/Glb PrbLev=4.0 WeibFit WavDir=All\""}),
    [](const testing::TestParamInfo<Name>& i) { return std::string(i.param.name); });

TEST(GeometryBlock, TwelveBlocksTakeTwoListLines) {
  // The superelement text is passed with its closing quote, which ends the %NAME line. Four
  // heading lines and two list lines make the six.
  const std::vector<std::string> g = display::vtfGeometryBlock(12, "1\"");
  ASSERT_EQ(g.size(), 6u);
  EXPECT_EQ(g[1], "%NAME \"Superelement 1\"");
  // Ten numbers fill a list line. The comma at its end says that the list goes on, and the last
  // line ends without one.
  EXPECT_EQ(g[4], "    1,    2,    3,    4,    5,    6,    7,    8,    9,   10,");
  EXPECT_EQ(g[5], "   11,   12");
  EXPECT_EQ(display::vtfGeometryBlock(1, "1\"").back(), "    1");
}

// --- Nodes of the element kinds and the spreading of values ---------------------------------------
TEST(ElementKinds, HexahedronsBeforeQuadsAndTheirNodeOrders) {
  // Both the number of kinds and their sequence are checked.
  const auto kinds = display::vtfElementKinds();
  ASSERT_EQ(kinds.size(), 10u);
  EXPECT_EQ(std::string(kinds[0].keyword), "%HEXAHEDRONS_20");
  EXPECT_EQ(std::string(kinds[2].keyword), "%QUADS");
  // The odd nodes 1 to 7 and 13 to 19 come first, then the even nodes of the same two groups, and
  // nodes 9 to 12 last.
  EXPECT_EQ(display::vtfElementKind(20)->order,
            (std::vector<int32_t>{1, 3, 5, 7, 13, 15, 17, 19, 2, 4, 6, 8, 14, 16, 18, 20, 9, 10, 11, 12}));
  // A type without a VTF kind gives a null pointer, so a caller has to test the result before
  // using it.
  EXPECT_EQ(display::vtfElementKind(22), nullptr);
  const std::vector<int32_t> ids = {101, 102, 103, 104};
  EXPECT_EQ(display::vtfElementLine(7, ids), "        7      101      102      103      104");
}

TEST(SpreadValues, QuadsEightTakeMidsideMeans) {
  // The corner positions of type 28 lie at nodes 1, 3, 7, 5 (both surfaces).
  const int32_t map[10] = {1, 3, 7, 5, 1, 3, 7, 5, 0, 0};
  // The first four values belong to the bottom surface and the next four to the top. The last two
  // places of both arrays are padding, as the call passes a count of 8.
  const float values[10] = {1, 2, 3, 4, 10, 20, 30, 40, 0, 0};
  display::VtfNodeLayers l;
  display::vtfSpreadValues(28, map, 8, values, 8, false, l);
  // Has to follow the spreading, since the means are taken from the corner values it stored. Node
  // 2 gets (1 + 2) / 2 = 1.5 and node 4 gets (2 + 4) / 2 = 3. The layers are indexed by node
  // number less one.
  display::vtfMidsideMeans(28, l);
  EXPECT_FLOAT_EQ(l.bottom[0], 1);
  EXPECT_FLOAT_EQ(l.bottom[2], 2);
  EXPECT_FLOAT_EQ(l.bottom[6], 3);
  EXPECT_FLOAT_EQ(l.bottom[4], 4);
  EXPECT_FLOAT_EQ(l.bottom[1], 1.5f);  // between nodes 1 and 3
  EXPECT_FLOAT_EQ(l.bottom[3], 3.0f);  // between 3 and 5
  EXPECT_FLOAT_EQ(l.bottom[5], 3.5f);  // between 5 and 7
  EXPECT_FLOAT_EQ(l.bottom[7], 2.0f);  // between 7 and 1
  EXPECT_FLOAT_EQ(l.top[0], 10);
  EXPECT_FLOAT_EQ(l.top[1], 15);
}

TEST(SpreadValues, QuadsPassOverTheThirdPosition) {
  // Type 24: positions 1, 2, (3), 4, 5 of each surface at nodes 1, 2, 4, 3.
  const int32_t map[10] = {1, 2, 1, 4, 3, 1, 2, 1, 4, 3};
  // There are eight values for ten positions: the third position of a surface uses up no value.
  // Value 3 therefore goes to position 4, which is node 4, and value 4 to position 5, which is
  // node 3, giving 1, 2, 4, 3 in node order. Were the third position not passed over, its map
  // entry 1 would overwrite node 1.
  const float values[10] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
  display::VtfNodeLayers two, one;
  display::vtfSpreadValues(24, map, 10, values, 8, false, two);
  EXPECT_EQ(std::vector<float>(two.bottom.begin(), two.bottom.begin() + 4), (std::vector<float>{1, 2, 4, 3}));
  EXPECT_EQ(std::vector<float>(two.top.begin(), two.top.begin() + 4), (std::vector<float>{5, 6, 8, 7}));
  // With the flag set, both layers have to come out the same, so a reader of either layer gets the
  // same values.
  display::vtfSpreadValues(24, map, 10, values, 8, true, one);
  EXPECT_EQ(one.top, one.bottom);
}

// --- Values of an element ----------------------------------------------------------
struct Life {
  const char* name;
  // The life is designLife / usage, cut off at limit when limit is above zero.
  float usage, designLife, limit, life;
};
class FatigueLife : public testing::TestWithParam<Life> {};
TEST_P(FatigueLife, IsTheDesignLifeOverTheUsage) {
  EXPECT_FLOAT_EQ(display::vtfFatigueLife(GetParam().usage, GetParam().designLife, GetParam().limit), GetParam().life);
}
// 20 / 0.1 = 200 is cut to 100 by the limit, while a limit of 0 leaves the 200 standing. A usage
// of zero gives a life of 0 and not the limit, so no division by zero takes place.
INSTANTIATE_TEST_SUITE_P(Cases, FatigueLife,
                         testing::Values(Life{"Capped", 0.1f, 20, 100, 100}, Life{"NoLimit", 0.1f, 20, 0, 200},
                                         Life{"Below", 0.5f, 20, 100, 40}, Life{"ZeroUsage", 0.0f, 20, 100, 0}),
                         [](const testing::TestParamInfo<Life>& i) { return std::string(i.param.name); });

struct Maximum {
  const char* name;
  std::vector<float> values;
  // Counted from 1, not from 0.
  int32_t position;
};
class MaximumPosition : public testing::TestWithParam<Maximum> {};
TEST_P(MaximumPosition, IsTheFirstLargest) {
  EXPECT_EQ(display::vtfMaximumPosition(GetParam().values), GetParam().position);
}
// An empty list gives position 1, so the result alone does not tell that there were no values. The
// negative case fails if the search starts from a maximum of zero instead of from the first value.
INSTANTIATE_TEST_SUITE_P(Cases, MaximumPosition,
                         testing::Values(Maximum{"TieKeepsFirst", {0.3f, 0.7f, 0.7f, 0.2f}, 2},
                                         Maximum{"Last", {0.1f, 0.2f, 0.9f}, 3}, Maximum{"None", {}, 1},
                                         Maximum{"AllNegative", {-3.0f, -1.0f, -2.0f}, 2}),
                         [](const testing::TestParamInfo<Maximum>& i) { return std::string(i.param.name); });

struct Part {
  const char* name;
  display::PartDamageInput in;
  float value;
  // 0 when the selection exists, 1 when it lies outside the values; in the second case the value
  // is 0 as well.
  int32_t status;
};
// One list serves as both the damage and the usage per direction, so the same builder suits kinds
// 11 and 12. Since 0.1, 0.3 and 0.6 add up to 1, the share of direction 2 equals its own value,
// 0.3.
display::PartDamageInput byDirection(int32_t kind, std::vector<float> v, int32_t selected) {
  display::PartDamageInput in;
  in.kind = kind;
  in.byDirection = v;
  in.usageByDirection = v;
  in.directions = static_cast<int32_t>(v.size());
  in.selected = selected;
  return in;
}
// The six values are three sea states for each of two directions, direction by direction. With the
// same scatter, sea state 2 is the sum of places 2 and 5, 2 + 5 = 7. With own scatters the
// selection counts through all six, so 5 is the fifth value and 7 is past the end.
display::PartDamageInput bySea(int32_t kind, bool same, int32_t selected) {
  display::PartDamageInput in;
  in.kind = kind;
  in.perDirection = false;
  in.sameScatter = same;
  in.directions = 2;
  in.bySeaState = {1, 2, 3, 4, 5, 6};
  in.usageByDirection = {10, 11};
  in.selected = selected;
  return in;
}
class PartDamage : public testing::TestWithParam<Part> {};
TEST_P(PartDamage, OfTheSelectedDirectionOrSeaState) {
  // Starts at a value that no case expects, so a call that leaves the status unset is noticed.
  int32_t st = -1;
  EXPECT_FLOAT_EQ(display::partDamageValue(GetParam().in, st), GetParam().value);
  EXPECT_EQ(st, GetParam().status);
}
// The zero-damage case guards the division by the total: two zeros have to give 0 with status 0,
// which is a valid result and not an error. Kind 16 with the same scatter takes place 2 alone and
// adds nothing from the other direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartDamage,
    testing::Values(Part{"FractionOfDirection", byDirection(12, {0.1f, 0.3f, 0.6f}, 2), 0.3f, 0},
                    Part{"UsageOfDirection", byDirection(11, {0.1f, 0.3f, 0.6f}, 3), 0.6f, 0},
                    Part{"FractionOfNoDamageIsZero", byDirection(12, {0.0f, 0.0f}, 1), 0.0f, 0},
                    Part{"DirectionPastTheLast", byDirection(11, {0.1f, 0.3f}, 3), 0.0f, 1},
                    Part{"NoDirection", byDirection(11, {0.1f, 0.3f}, 0), 0.0f, 1},
                    Part{"SameScatterSumsDirections", bySea(11, true, 2), 2.0f + 5.0f, 0},
                    Part{"OwnScatter", bySea(11, false, 5), 5.0f, 0},
                    Part{"WaveHeightNotSummed", bySea(16, true, 2), 2.0f, 0},
                    Part{"SeaStatePastTheLast", bySea(11, false, 7), 0.0f, 1}),
    [](const testing::TestParamInfo<Part>& i) { return std::string(i.param.name); });

// The part damage of one position from the run's values: the usage factor of
// the selected wave direction. Without memory for the work vectors the
// position gets no value and the failure is reported.
class PositionPartDamage : public base::msg_test::MessageLibrary {
 protected:
  void SetUp() override {
    MessageLibrary::SetUp();
    run::test::makeEnvironment(2, 5, 0.3f, 1.5f, {6.0f}, {2.0f}, {1.0f});
    run::CheckWorkArrays& w = run::checkWorkArrays();
    // The order counts: npnt is set before KDALL4 is called, and DamDir is filled after KDALL4 has
    // returned 0.
    w.npnt = 2;
    int32_t st = 0;
    run::KDALL4(st);
    ASSERT_EQ(st, 0);
    // The first index is the direction and the second the position. The two values differ so that
    // the test can tell which direction was taken.
    w.DamDir(1, 1) = 0.2f;
    w.DamDir(2, 1) = 0.6f;
    run::VtfOptions& o = run::vtfOptions();
    // The options are shared by the whole process, so they go back to their defaults before the
    // test sets its own.
    o = run::VtfOptions();
    o.output = o.pointResults = o.partDamage = o.perDirection = true;
    o.resultKind = 11;
    // This angle has to lead to direction 2, as the tests expect 0.6 and not 0.2.
    o.directionAngle = 180.0f;
  }
  void TearDown() override {
    // An injected failure that was not used up would otherwise strike in a later test.
    platform::sys::clear_alloc_failures();
    run::vtfOptions() = run::VtfOptions();
    MessageLibrary::TearDown();
  }
  std::array<float, display::kVtfMaxPositions> buffer{};
};

TEST_F(PositionPartDamage, IsTheUsageOfTheSelectedDirection) {
  // No damage is negative, so -1 marks a place that was not written.
  buffer.fill(-1.0f);
  display::KDVTFR(1, buffer);
  EXPECT_FLOAT_EQ(buffer[0], 0.6f);
  EXPECT_TRUE(display::vtfPartDamageValid()[0]);
  EXPECT_TRUE(emitted().empty());
}

TEST_F(PositionPartDamage, WithoutMemoryTheFailureIsReportedAndNoValueGiven) {
  buffer.fill(-1.0f);
  display::vtfPartDamageValid()[0] = true;  // left by an earlier element
  // The failure is tied to this name and strikes once: the second call below succeeds though
  // nothing clears it. The failed call has to leave the buffer at -1 and take back the old flag,
  // because the flag is what tells a value from a leftover.
  platform::sys::inject_alloc_failure("KDVTFR");
  display::KDVTFR(1, buffer);
  EXPECT_FLOAT_EQ(buffer[0], -1.0f);
  EXPECT_FALSE(display::vtfPartDamageValid()[0]);
  const base::msg_test::Emitted m = only_message();
  // Severity 2: two stars.
  EXPECT_EQ(m.lines, (std::vector<std::string>{"   ** /KDVTFR/ ERROR IN MEMORY ALLOCATION", ""}));
  // The memory back, the next position gets its value again.
  display::KDVTFR(1, buffer);
  EXPECT_FLOAT_EQ(buffer[0], 0.6f);
}

// --- The file of one export -------------------------------------------------------------
class VtfFileTest : public testing::Test {
 protected:
  platform::sys::testing::TestDir dir;
  void TearDown() override {
    // Gives up an export that a failed assertion left open, before the units are closed. The test
    // directory is a member and goes after this.
    display::vtfAbort();
    fio::close_all();
  }
  std::string file(const char* name) { return dir.file(name); }
};

// A contour-plot file of N element blocks of one quad each, every block
// with its results and scalar block, ending in the geometry block.
std::string contourFile(int32_t blocks) {
  std::string t = "*VTF-1.00\n*INTERNALSTRING 30001\nKELDAR      1.0-01\n*NODES 1\n%WITH_ID\n";
  // The integer division n / 3 gives 0 for nodes 1 and 2 and 1 for nodes 3 and 4, so the nodes are
  // the corners of a unit square.
  for (int32_t n = 1; n <= 4; ++n) t += display::vtfNodeLine(n, static_cast<float>(n % 2), static_cast<float>(n / 3), 0) + "\n";
  for (int32_t b = 1; b <= blocks; ++b) {
    // One identifier serves the element, results and scalar block, so the element and result
    // counts of the file are equal.
    const std::string id = std::to_string(b);
    t += "*ELEMENTS " + id + "\n%NAME  \"Run R1_" + id + "\"\n%DESCRIPTION  \"Elements of run R1\"\n%NODES #1\n%WITH_ID\n%QUADS\n";
    t += display::vtfElementLine(1, std::vector<int32_t>{1, 2, 3, 4}) + "\n";
    t += "*RESULTS " + id + "\n%DIMENSION 1\n%PER_ELEMENT #" + id + "\n" + display::vtfExp(0.001 * b, 12, 4) + "\n";
    // The number on the line after %STEP names the results block; the last one stands directly
    // before the geometry block.
    t += "*GLVIEWSCALAR " + id + "\n%NAME \"AccuDam: MaxUsgFact Run R1_" + id + "\"\n";
    t += "%DESCRIPTION \"Element Fatigue Results. Accumulated Damage\"\n%STEP 1\n" + display::vtfInt(b, 6) + "\n";
  }
  for (const std::string& l : display::vtfGeometryBlock(blocks, "1\"")) t += l + "\n";
  return t;
}

struct Tail {
  const char* name;
  int32_t blocks;
  // Lines from the geometry keyword to the file end: four heading lines and one list line for
  // every ten blocks begun. For 23 blocks this is 22 / 10 + 5 = 7.
  int32_t linesBack;  // k
};
class AppendReadBack : public VtfFileTest, public testing::WithParamInterface<Tail> {};

TEST_P(AppendReadBack, TakesTheCountsFromTheFileEnd) {
  const std::string text = contourFile(GetParam().blocks);
  // The independent reader checks the built text first, so a mistake in contourFile does not pass
  // for one in vtfReadTail.
  ASSERT_EQ(vtftest::errorText(vtftest::readVtf(text)), "");
  dir.write("a.vtf", text);
  display::VtfTail tail;
  std::string why;
  ASSERT_EQ(display::vtfReadTail(file("a.vtf"), tail, why), 0) << why;
  EXPECT_EQ(tail.elementBlocks, GetParam().blocks);
  EXPECT_EQ(tail.resultBlocks, GetParam().blocks);
  // The offset is the first byte of the geometry block, the point from which an append writes on.
  EXPECT_EQ(tail.offset, static_cast<int64_t>(text.rfind("*GLVIEWGEOMETRY 1")));
  EXPECT_EQ((tail.elementBlocks - 1) / 10 + 5, GetParam().linesBack);
}
// Ten blocks just fill one list line and eleven begin a second, the step where the number of lines
// to go back changes.
INSTANTIATE_TEST_SUITE_P(Cases, AppendReadBack,
                         testing::Values(Tail{"One", 1, 5}, Tail{"Ten", 10, 5}, Tail{"Eleven", 11, 6},
                                         Tail{"TwentyThree", 23, 7}, Tail{"Many", 2345, 239}),
                         [](const testing::TestParamInfo<Tail>& i) { return std::string(i.param.name); });

struct Refusal {
  const char* name;
  std::string text;
};
// Changes the last occurrence, which lies in the block at the file end. If the text is not found
// the file stays valid, and the refusal test then fails instead of passing without having tested
// anything.
std::string replaced(std::string t, const std::string& from, const std::string& to) {
  const std::size_t at = t.rfind(from);
  if (at != std::string::npos) t.replace(at, from.size(), to);
  return t;
}
class AppendRefusal : public VtfFileTest, public testing::WithParamInterface<Refusal> {};

TEST_P(AppendRefusal, LeavesTheFileAsItWas) {
  dir.write("b.vtf", GetParam().text);
  std::string mode = "APPEND";
  display::VtfTail tail;
  std::string why;
  // A refusal has to give a non-zero status and a reason, leave no export open and change no byte.
  EXPECT_NE(display::vtfBegin(file("b.vtf"), mode, tail, why), 0);
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(display::vtfExportOpen());
  EXPECT_EQ(slurp(file("b.vtf")), GetParam().text);
}
// Most cases damage one detail of an otherwise valid file. ShortListLine keeps the numbers and
// their order but breaks the line after 9 instead of 10, so the layout of the list is checked as
// well as its contents.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendRefusal,
    testing::Values(
        Refusal{"CurvePlot", "*VTF-1.00\n*INTERNALSTRING 30001\nKELDAR 1.0\n*2DPLOTSERIES 1\n%SERIES 1\n 0.5000000         1.000\n\n"},
        Refusal{"Empty", ""}, Refusal{"Foreign", "hello\nworld\n"},
        Refusal{"GeometryCut", replaced(contourFile(3), "    1,    2,    3\n", "")},
        Refusal{"ListOutOfOrder", replaced(contourFile(3), "    1,    2,    3", "    1,    3,    2")},
        Refusal{"ListEndsInComma", replaced(contourFile(3), "    1,    2,    3", "    1,    2,    3,")},
        Refusal{"NoGeometryKeyword", replaced(contourFile(3), "*GLVIEWGEOMETRY 1", "*GLVIEWGEOMETRY 2")},
        Refusal{"NoResultLine", replaced(contourFile(3), "     3\n*GLVIEWGEOMETRY", "#\n*GLVIEWGEOMETRY")},
        Refusal{"ShortListLine", replaced(contourFile(12), "   10,\n   11", "\n   10,   11")},
        Refusal{"TrailingText", contourFile(2) + "# more\n"}),
    [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

TEST_F(VtfFileTest, AnAppendGivenUpPutsTheOldEndBack) {
  // With 23 blocks the end to be put back is seven lines long, three of them list lines.
  const std::string text = contourFile(23);
  dir.write("c.vtf", text);
  std::string mode = "APPEND", why;
  display::VtfTail tail;
  ASSERT_EQ(display::vtfBegin(file("c.vtf"), mode, tail, why), 0) << why;
  EXPECT_EQ(mode, "APPEND");
  // These lines go in where the old geometry block stood, so the file is whole again only if that
  // block is restored byte for byte.
  display::vtfLine("# the comment block of the new export");
  display::vtfLine("*ELEMENTS 24");
  display::vtfAbort();
  EXPECT_EQ(slurp(file("c.vtf")), text);
}

TEST_F(VtfFileTest, ANewFileReplacesTheOldOnlyWhenComplete) {
  dir.write("d.vtf", "old contents\n");
  std::string mode = "NEW", why;
  display::VtfTail tail;
  ASSERT_EQ(display::vtfBegin(file("d.vtf"), mode, tail, why), 0);
  display::vtfLine("*VTF-1.00");
  // Read while the export is open: nothing of it may show under the final name before the commit.
  EXPECT_EQ(slurp(file("d.vtf")), "old contents\n");
  display::vtfAbort();
  EXPECT_EQ(slurp(file("d.vtf")), "old contents\n");
  // The backup is made by the commit, so an export given up leaves none.
  EXPECT_FALSE(std::filesystem::exists(file("d.vtf.bak")));
  ASSERT_EQ(display::vtfBegin(file("d.vtf"), mode, tail, why), 0);
  // The trailing blanks are there on purpose; the line has to reach the file without them.
  display::vtfLine("*VTF-1.00   ");
  ASSERT_EQ(display::vtfCommit(), 0);
  EXPECT_EQ(slurp(file("d.vtf")), "*VTF-1.00\n");
  EXPECT_EQ(slurp(file("d.vtf.bak")), "old contents\n");
  // Nothing is left beside the file.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.path().filename() != "" ? 1 : 0;
  // The new file and its backup; a working file left behind would make it three.
  EXPECT_EQ(entries, 2);
}

TEST_F(VtfFileTest, AFailedNewNeverTouchesAnExistingFile) {
  // The old file cannot be moved aside (a directory stands at its backup
  // name): the export fails, the old file stays, nothing is left beside it.
  dir.write("e.vtf", "kept\n");
  // The directory is given a file because an empty one could be removed or replaced. The obstacle
  // shows at the commit, while vtfBegin still succeeds.
  std::filesystem::create_directory(file("e.vtf.bak"));
  dir.write("e.vtf.bak/x", "x");
  std::string mode = "NEW", why;
  display::VtfTail tail;
  ASSERT_EQ(display::vtfBegin(file("e.vtf"), mode, tail, why), 0);
  display::vtfLine("*VTF-1.00");
  EXPECT_NE(display::vtfCommit(), 0);
  EXPECT_EQ(slurp(file("e.vtf")), "kept\n");
  int entries = 0;
  // Counts regular files in the directory itself, so the backup directory and the file inside it
  // are left out and e.vtf remains.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1);
}

// A new export gets the mode the umask gives, as every other output file.
TEST_F(VtfFileTest, ANewFileTakesItsModeFromTheUmask) {
  struct Case {
    mode_t mask, mode;
  };
  // The expected mode is 0666 without the bits of the mask, for example 0666 less 022 is 0644.
  for (const Case c : {Case{022, 0644}, Case{002, 0664}, Case{077, 0600}}) {
    const mode_t old = ::umask(c.mask);
    std::string mode = "NEW", why;
    display::VtfTail tail;
    const std::string path = dir.file("m" + std::to_string(c.mask) + ".vtf");
    // The results are kept and checked after the mask is restored: the mask belongs to the whole
    // process, and an assertion failing here would return with it still changed.
    const int32_t begun = display::vtfBegin(path, mode, tail, why);
    display::vtfLine("*VTF-1.00");
    const int32_t committed = display::vtfCommit();
    ::umask(old);
    ASSERT_EQ(begun, 0) << why;
    ASSERT_EQ(committed, 0);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode) << "umask " << std::oct << c.mask;
  }
}

TEST_F(VtfFileTest, AnAppendToAMissingFileStartsANewOne) {
  std::string mode = "APPEND", why;
  display::VtfTail tail;
  ASSERT_EQ(display::vtfBegin(file("f.vtf"), mode, tail, why), 0);
  // The mode is an in-out argument. The caller has to look at it after vtfBegin to know whether it
  // writes a whole file or continues one.
  EXPECT_EQ(mode, "NEW");
  EXPECT_EQ(tail.elementBlocks, 0);
}

// --- Result blocks of an export, against golden files -----------------------------------------
class ResultBlocks : public VtfFileTest {
 protected:
  void SetUp() override {
    int32_t stars = 5, unit = 2;
    base::MESSAG(0, stars, unit);
    base::MSGDSU(2);
    VtfWriterState& s = display::vtfWriterState();
    // The writer state is shared and is not reset here as a whole, so each test sets the counts
    // and flags it depends on.
    s.superelement = 1;
    s.runText = "R1           ";
    s.surface = "        ";
    run::VtfOptions& o = run::vtfOptions();
    o = run::VtfOptions();
    o.output = true;
  }
  // Element blocks and their values, as Kdvtfe and KDVTFW leave them.
  void element(int32_t record, std::vector<float> bottom, std::vector<float> top = {}) {
    display::VtfExportValues& x = display::vtfExportValues();
    // The record has to go into both: order gives the sequence in the block and entries the
    // values, looked up by record.
    x.order.push_back(record);
    x.entries[record] = {24, false, bottom, top};
  }
};

TEST_F(ResultBlocks, ElementResultsAppendedAsTheThirdBlock) {
  // An append to a file of two blocks: identifiers 3, the usage 0.001234.
  const std::string text = contourFile(2);
  dir.write("g.vtf", text);
  VtfWriterState& s = display::vtfWriterState();
  std::string mode = "APPEND", why;
  display::VtfTail tail;
  ASSERT_EQ(display::vtfBegin(file("g.vtf"), mode, tail, why), 0) << why;
  // Numbering goes on from the counts read at the file end: two blocks there make the new element
  // block number 3, and the new results block follows as 3 too.
  s.elementBlocks = s.geometryCount = tail.elementBlocks;
  s.resultBlocks = tail.resultBlocks;
  ++s.elementBlocks;
  display::vtfLine("*ELEMENTS 3");
  display::vtfLine("%NAME  \"Run R1_3\"");
  display::vtfLine("%DESCRIPTION  \"Elements of run R1\"");
  display::vtfLine("%NODES #1");
  display::vtfLine("%WITH_ID");
  display::vtfLine("%QUADS");
  display::vtfLine(display::vtfElementLine(1, std::vector<int32_t>{1, 2, 3, 4}));
  run::VtfOptions& o = run::vtfOptions();
  o.elementResults = true;
  s.resultKind = 1;
  // Starts the block with an empty list, to which element() then adds; called after element() it
  // would drop the record.
  display::vtfBlockElements({});
  element(77, {0.001234f});
  s.resultsHeadPending = true;
  int32_t st = -1;
  display::KDVTFS(2, "STRS-PNT    ", st);
  ASSERT_EQ(st, 0);
  // The commit adds no text of its own, as the one-line file of
  // ANewFileReplacesTheOldOnlyWhenComplete shows. The closing geometry block has therefore been
  // written by KDVTFS.
  ASSERT_EQ(display::vtfCommit(), 0);
  const std::string out = slurp(file("g.vtf"));
  EXPECT_EQ(out, golden("element_results_block3.vtf"));
  EXPECT_EQ(vtftest::errorText(vtftest::readVtf(out)), "");
}

TEST_F(ResultBlocks, TwoSurfacesTakeResultBlocksFiveAndSix) {
  VtfWriterState& s = display::vtfWriterState();
  std::string mode = "NEW", why;
  display::VtfTail tail;
  ASSERT_EQ(display::vtfBegin(file("h.vtf"), mode, tail, why), 0);
  display::vtfLine("*VTF-1.00");
  display::vtfLine("*INTERNALSTRING 30001");
  display::vtfLine("KELDAR      1.0-01");
  display::vtfLine("*NODES 1");
  display::vtfLine("%WITH_ID");
  for (int32_t n = 1; n <= 4; ++n) display::vtfLine(display::vtfNodeLine(n, n, 0, 0));
  display::vtfLine("*ELEMENTS 1");
  display::vtfLine("%NAME  \"Run R1_1\"");
  display::vtfLine("%DESCRIPTION  \"Elements of run R1\"");
  display::vtfLine("%NODES #1");
  display::vtfLine("%WITH_ID");
  display::vtfLine("%QUADS");
  display::vtfLine(display::vtfElementLine(5, std::vector<int32_t>{1, 2, 3, 4}));
  // Result blocks 1 to 4 stand for those of earlier exports (not written here).
  s.elementBlocks = 1;
  s.geometryCount = 0;
  // The next results blocks are to be 5 and 6, while the element block is number 1. This shows
  // that the two counts run separately.
  s.resultBlocks = 4;
  s.shellsPresent = s.twoLayers = true;
  // The scratch unit is opened before the first KDVTFS call of a two-layer export. TearDown closes
  // it through close_all.
  fio::OpenOptions so;
  so.status = fio::OpenStatus::kScratch;
  ASSERT_EQ(fio::open_unit(s.scratchUnit, "tmp.vtf", so), 0);
  s.scratchInUse = true;
  run::VtfOptions& o = run::vtfOptions();
  o.pointResults = o.accumulated = true;
  s.resultKind = 1;
  display::vtfBlockElements({});
  // The layers hold different numbers, so a swap of the surfaces shows in the values of the second
  // results block.
  element(5, {1, 2, 3, 4}, {5, 6, 7, 8});
  s.resultsHeadPending = true;
  int32_t st = -1;
  // Pass 2 writes the bottom layer as results block 5 and pass 3 the top layer as block 6. The
  // passes have to run in this order for the numbers to match.
  display::KDVTFS(2, "STRS-PNT    ", st);
  ASSERT_EQ(st, 0);
  display::KDVTFS(3, "STRS-PNT    ", st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(display::vtfCommit(), 0);
  const std::string out = slurp(file("h.vtf"));
  EXPECT_EQ(out, golden("two_surfaces.vtf"));
  EXPECT_NE(out.find("*RESULTS 5\n"), std::string::npos);
  EXPECT_NE(out.find("*GLVIEWSCALAR 5\n"), std::string::npos);
  // The geometry block has to come once both surfaces are written, directly after the last scalar
  // block.
  EXPECT_NE(out.find("%STEP 1\n     6\n*GLVIEWGEOMETRY 1"), std::string::npos);
  // The two scalar blocks point at results blocks 5 and 6, which the reader
  // cannot see resolved here since 1 to 4 are missing from this file.
  const vtftest::VtfFile r = vtftest::readVtf(out);
  ASSERT_EQ(r.scalarBlocks.size(), 2u);
  EXPECT_EQ(r.scalarBlocks[0].results, 5);
  EXPECT_EQ(r.scalarBlocks[1].results, 6);
  EXPECT_EQ(r.resultBlocks[1].values, (std::vector<double>{5, 6, 7, 8}));
}

TEST_F(ResultBlocks, AnElementWithoutValuesFailsTheExport) {
  std::string mode = "NEW", why;
  display::VtfTail tail;
  dir.write("i.vtf", "before\n");
  ASSERT_EQ(display::vtfBegin(file("i.vtf"), mode, tail, why), 0);
  run::vtfOptions().elementResults = true;
  display::vtfBlockElements({});
  element(1, {0.5f});
  display::vtfExportValues().order.push_back(2);  // in the block, never given values
  display::vtfWriterState().resultsHeadPending = true;
  // Starts at 0 so that the non-zero status can only come from the call.
  int32_t st = 0;
  display::KDVTFS(2, "STRS-PNT    ", st);
  EXPECT_NE(st, 0);
  // KDVTFS reports the failure and the caller gives the export up; the earlier file then stays as
  // it was.
  display::vtfAbort();
  EXPECT_EQ(slurp(file("i.vtf")), "before\n");
}

}  // namespace
