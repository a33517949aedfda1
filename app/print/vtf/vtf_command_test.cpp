// DEFINE and PRINT FATIGUE-RESULTS-VTF-FILE on a transferred model with a
// wave environment: the direction search, the options that "No" clears,
// sea states outside the range, long-term components, long file names and
// hotspot runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/print/vtf/vtf.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/vtf/vtf.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/state/state.h"
#include "platform/sys/alloc.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"

namespace {

// The command takes the chosen direction in degrees but compares it with model directions in
// radians, so the cases are written in degrees and converted with this factor.
constexpr float kRad = 3.14159265f / 180.0f;

// One search: the model directions with their probabilities, the direction asked for and the
// result expected. A hit gives the place in the list counted from 1. A direction that is not in
// the list gives -1, and one that is there but has probability 0 gives -2.
struct Search {
  const char* name;
  std::vector<float> degrees, probabilities;
  float chosen;
  int32_t found;
};
class DirectionSearch : public testing::TestWithParam<Search> {};

TEST_P(DirectionSearch, MatchesTheShownDirection) {
  std::vector<float> radians;
  for (float d : GetParam().degrees) radians.push_back(d * kRad);
  // The chosen value goes in as degrees, the list as radians; mixing them up would make every case
  // but those at zero fail.
  EXPECT_EQ(print::vtfDirectionSearch(GetParam().chosen, radians, GetParam().probabilities), GetParam().found);
}

// The comparison works on two decimals. 359.996 is shown as 360.00, so asking for 360 finds entry
// 2 and does not wrap round to the 0.0 of entry 1. In the same way -0.004 is found as 0.0 and
// 30.004 as 30.0, while 44 against 45 stays a miss.
INSTANTIATE_TEST_SUITE_P(Cases, DirectionSearch,
                         testing::Values(Search{"AlmostFullCircle", {0.0f, 359.996f}, {0.5f, 0.5f}, 360.0f, 2},
                                         Search{"NegativeZero", {-0.004f, 90.0f}, {0.5f, 0.5f}, 0.0f, 1},
                                         Search{"NoProbability", {0.0f, 45.0f}, {0.5f, 0.0f}, 45.0f, -2},
                                         Search{"NotFound", {0.0f, 45.0f}, {0.5f, 0.5f}, 44.0f, -1},
                                         Search{"TwoDecimals", {30.004f}, {1.0f}, 30.0f, 1}),
                         [](const testing::TestParamInfo<Search>& i) { return std::string(i.param.name); });

// The degrees shown are rounded to two decimals, so a tiny negative angle becomes zero and must
// lose its sign on the way, or a dialog could show it as -0.0.
TEST(DirectionDegrees, MinusZeroIsShownAsZero) {
  const double d = print::vtfDirectionDegrees(-0.004f * kRad);
  EXPECT_EQ(d, 0.0);
  // The comparison before this one also holds for minus zero, since -0.0 equals 0.0; the sign bit
  // tells them apart.
  EXPECT_FALSE(std::signbit(d));
  EXPECT_DOUBLE_EQ(print::vtfDirectionDegrees(359.996f * kRad), 360.0);
}

// Base of the command tests. A test builds the model with ready, puts the dialog entries into the
// exchange with alt, text, real and integer, and runs the command through call with an action
// code. The outcome is then read from three places: the status returned, the shared options in
// run::vtfOptions, and the message lines collected in lines.
class VtfCommand : public run::test::WaveModel {
 protected:
  // SECOND the probability of the second direction.
  void ready(float second = 0.5f) {
    // Two directions, 0 and 45 degrees, both using the three cells of SCAT1. Calling ready with 0
    // leaves the second direction in the model but without probability, which is the state the
    // refusal tests need.
    model({0.0f, 45.0f});
    statistics("SCAT1", "SCATTER", cells(3));
    direction(0, 0.5f, "SCAT1");
    direction(1, second, "SCAT1");
    int32_t st = 0;
    // The environment is built after the statistics and probabilities are assigned, because the
    // sea states and directions that the command checks against come from it.
    run::KDGENV("NON", false, st);
    ASSERT_EQ(st, 0);
    // The options are one shared object that outlives a test, so they go back to their defaults
    // here; otherwise a choice accepted by an earlier test could let a later one pass.
    run::vtfOptions() = run::VtfOptions();
  }
  static void alt(std::string_view key, std::string_view v) {
    int32_t st = 0;
    ui::XSPALT(key, v, st);
  }
  static void text(std::string_view key, std::string_view v) {
    int32_t st = 0;
    ui::XSPTXT(key, v, st);
  }
  static void real(std::string_view key, float v) {
    int32_t st = 0;
    ui::XSPREA(key, v, st);
  }
  static void integer(std::string_view key, int32_t v) {
    int32_t st = 0;
    ui::XSPINT(key, v, st);
  }
  // The least that switches the output on: the Yes, a file name and the file status. Tests that
  // need another status put DefVtfFilApp again afterwards, and the later value replaces this one.
  void define(std::string_view file = "VTFA") {
    alt("DefVtf", "Yes");
    text("DefVtfFilNam", file);
    alt("DefVtfFilApp", "New");
  }
  // Looks for the piece within single lines, so a text that is broken over two message lines is
  // not found. It hides the function of the same name in the base class; tests that look for long
  // messages call that one by its full name, WaveModel::said.
  bool said(std::string_view piece) const {
    for (const std::string& l : lines)
      if (l.find(piece) != std::string::npos) return true;
    return false;
  }
};

// All nine switches start as true, so a switch that the No forgets shows up in the test. The
// result kind is deliberately outside that group: 5 goes in and 5 must still be there.
TEST_F(VtfCommand, NoClearsTheNineSwitchesAndKeepsTheKind) {
  ready();
  run::VtfOptions& o = run::vtfOptions();
  o.output = o.elementResults = o.pointResults = o.accumulated = o.partDamage = o.perDirection = o.perSeaState =
      o.longTerm = o.newFile = true;
  o.resultKind = 5;
  alt("DefVtf", "No");
  EXPECT_EQ(call("KDDVTF", "Def+Vtf+Acc"), 0);
  EXPECT_FALSE(o.output || o.elementResults || o.pointResults || o.accumulated || o.partDamage || o.perDirection ||
               o.perSeaState || o.longTerm || o.newFile);
  EXPECT_EQ(o.resultKind, 5);
  EXPECT_FALSE(o.writeDuringNextRun);
  finish();
}

// Accepting Yes does not write anything by itself. It stores the choices and sets
// writeDuringNextRun, and KDVTFF later reads that flag to take the current run instead of a stored
// one.
TEST_F(VtfCommand, YesArmsTheNextRunWithTheFile) {
  ready();
  define("RUNFILE");
  alt("DefVtfRes", "Element Results");
  alt("DefVtfResEle", "Fatigue Life");
  real("DefVtfLifUppLevEle", 100.0f);
  EXPECT_EQ(call("KDDVTF", "Def+Vtf+Acc"), 0);
  const run::VtfOptions& o = run::vtfOptions();
  EXPECT_TRUE(o.output && o.elementResults && o.newFile && o.writeDuringNextRun);
  EXPECT_EQ(o.resultKind, 2);
  EXPECT_FLOAT_EQ(o.lifeLimit, 100.0f);
  // The setting is read into a blank-padded buffer of 72 characters, the width of the stored name,
  // so the blanks have to be trimmed before comparing.
  std::string name(72, ' ');
  tabledb::DAGETC("VTF FIL NAME", name);
  EXPECT_EQ(run::trimmedName(name), "RUNFILE");
  finish();
}

class SeaStateRange : public VtfCommand, public testing::WithParamInterface<int32_t> {};

TEST_P(SeaStateRange, OutsideIsRefusedAndSwitchesTheOutputOff) {
  ready();
  // The upper limit is taken from the environment just built, so the case past the end stays one
  // past the end if the statistics of the model are changed.
  const int32_t nsea = run::runEnvironment().nsea;
  ASSERT_GT(nsea, 0);
  const int32_t sea = GetParam() < 0 ? nsea + 1 : GetParam();
  define();
  // Replaces the New put by define. With New the check on newFile further down could not tell the
  // chosen status from a switch that was left on.
  alt("DefVtfFilApp", "Old");
  alt("DefVtfRes", "Element Fatigue Point Results");
  alt("DefVtfResPnt", "Part Damage");
  alt("DefVtfPartDam", "Sea State");
  real("DefVtfSeaStaWav", 45.0f);
  integer("DefVtfSeaSta", sea);
  // A sea state out of range is answered with a message and the output switched off, not with an
  // error status, so the call itself still returns 0.
  EXPECT_EQ(call("KDDVTF", "Def+Vtf+Acc"), 0);
  const run::VtfOptions& o = run::vtfOptions();
  EXPECT_FALSE(o.output);
  EXPECT_FALSE(o.newFile);  // the file status chosen stays
  // The kind goes back to 0 although Part Damage and Sea State were chosen, so nothing of the
  // refused choice is left for a later run.
  EXPECT_EQ(o.resultKind, 0);
  EXPECT_TRUE(said("is not valid. Value must be in")) << sea;
  EXPECT_FALSE(o.writeDuringNextRun);
  finish();
}
// 0, and one past the last sea state (-1 stands for it).
INSTANTIATE_TEST_SUITE_P(Cases, SeaStateRange, testing::Values(0, -1));

// The direction of the sea-state list: accepted, it is the direction whose
// sea states the list shows; refused, the output is switched off.
struct SeaListDirection {
  const char* name;
  float chosen;
  int32_t shown;  // the model direction the list shows, 0 when refused
};
void PrintTo(const SeaListDirection& c, std::ostream* os) { *os << c.name; }
class SeaStateListDirection : public VtfCommand, public testing::WithParamInterface<SeaListDirection> {};

// This action belongs to the sea-state list, not to the accept of the whole dialog. The test
// therefore puts only the direction into the exchange and sets the other options directly, as if
// they had been chosen earlier.
TEST_P(SeaStateListDirection, ChoosesTheDirectionOfTheSeaStateList) {
  ready();
  run::VtfOptions& o = run::vtfOptions();
  o.output = o.partDamage = true;
  o.resultKind = 11;
  // Starts from 0 so that a direction left over from another test cannot look like the result of
  // this call.
  selection::environmentLists().chosen_direction = 0;
  real("DefVtfSeaStaWav", GetParam().chosen);
  EXPECT_EQ(call("KDDVTF", "Def+Vtf+Wav+Acc"), 0);
  // The chosen direction is kept twice, for the list and in the options, and both must agree: 45
  // degrees gives 2, 0 degrees gives 1 and the refused 44 gives 0.
  EXPECT_EQ(selection::environmentLists().chosen_direction, GetParam().shown);
  EXPECT_EQ(o.listDirection, GetParam().shown);
  EXPECT_EQ(o.output, GetParam().shown != 0);
  // An accepted direction leaves the kind at 11; a refused one sets it to 0 together with the
  // output switch.
  EXPECT_EQ(o.resultKind, GetParam().shown != 0 ? 11 : 0);
  if (GetParam().shown == 0) {
    EXPECT_TRUE(said("Direction is not valid.")) << testing::PrintToString(lines);
  }
  finish();
}
INSTANTIATE_TEST_SUITE_P(Cases, SeaStateListDirection,
                         testing::Values(SeaListDirection{"Second", 45.0f, 2}, SeaListDirection{"First", 0.0f, 1},
                                         SeaListDirection{"NotAModelDirection", 44.0f, 0}),
                         [](const testing::TestParamInfo<SeaListDirection>& i) { return std::string(i.param.name); });

// The list boxes of the dialogs: the directions with a probability, the
// frequencies and the sea states of the model.
TEST_F(VtfCommand, TheEnvironmentListsAreFilled) {
  ready();
  struct List {
    const char* name;
    std::vector<float> reals;
    std::vector<int32_t> ints;
  } lists[] = {{"WavDirUse", {0.0f, 45.0f}, {}}, {"AngFrq", {0.5f, 1.0f, 1.5f}, {}}, {"SeaStates", {}, {1, 2, 3}}};
  for (const List& l : lists) {
    SCOPED_TRACE(l.name);
    std::string fill = std::string(l.name) + "+Fil";
    int32_t st = 0, n = 0, xst = 0;
    selection::KDCLST(fill, st);
    EXPECT_EQ(st, 0);
    if (!l.reals.empty()) {
      // Ten places filled with -1 are more than any of these lists needs. The count returned then
      // cuts the vector to what was really put, so a list that is too long or too short fails on
      // its size.
      std::vector<float> v(10, -1.0f);
      ui::XSGRVC(l.name, v, 10, n, xst);
      ASSERT_EQ(xst, 0);
      v.resize(static_cast<std::size_t>(n));
      ASSERT_EQ(v.size(), l.reals.size());
      for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], l.reals[i], 1e-4f);
    } else {
      std::vector<int32_t> v(10, -1);
      ui::XSGIVC(l.name, v, 10, n, xst);
      ASSERT_EQ(xst, 0);
      v.resize(static_cast<std::size_t>(n));
      EXPECT_EQ(v, l.ints);
    }
  }
  finish();
}

// The counterpart of the refused sea states: 2 lies within 1 to 3, so the output stays on, the
// number is kept and Damage Fraction for a sea state becomes kind 12.
TEST_F(VtfCommand, ASeaStateInsideIsTaken) {
  ready();
  define();
  alt("DefVtfRes", "Element Fatigue Point Results");
  alt("DefVtfResPnt", "Part Damage");
  alt("DefVtfPartDam", "Sea State");
  real("DefVtfSeaStaWav", 45.0f);
  integer("DefVtfSeaSta", 2);
  alt("DefVtfPartDamSea", "Damage Fraction");
  EXPECT_EQ(call("KDDVTF", "Def+Vtf+Acc"), 0);
  const run::VtfOptions& o = run::vtfOptions();
  EXPECT_TRUE(o.output && o.pointResults && o.partDamage && o.perSeaState);
  EXPECT_EQ(o.seaState, 2);
  EXPECT_EQ(o.resultKind, 12);
  EXPECT_TRUE(o.writeDuringNextRun);
  finish();
}

// The message on the sea state taken: the point of its wave statistics,
// its Hs, the Tz and spectrum of its cell; with one scatter diagram for
// every direction the point of all of them, the cell that of the direction
// chosen.
struct SeaInfo {
  const char* name;
  bool shared;   // both directions use SCAT1; else the second uses SCAT2
  float chosen;  // the direction chosen, degrees
  int32_t sea;
  std::vector<const char*> said;
  float angle;  // the direction angle kept
};
void PrintTo(const SeaInfo& c, std::ostream* os) { *os << c.name; }
class SeaStateInformation : public VtfCommand, public testing::WithParamInterface<SeaInfo> {};

// Checks the message that translates a sea state number back into a direction and a point of its
// statistics, and that the options keep the direction the sea state really belongs to.
TEST_P(SeaStateInformation, NamesThePointOfItsWaveStatistics) {
  const SeaInfo& c = GetParam();
  model({0.0f, 45.0f});
  // Builds a cell from its height, period, probability and spectrum code; the remaining values of
  // the cell stay at their defaults.
  auto cell = [](float hs, float tz, float prb, const char* shape) {
    run::test::Cell k;
    k.hs = hs, k.tz = tz, k.prb = prb, k.shape = shape;
    return k;
  };
  // No two cells share a height, period or spectrum code, so a message that takes the wrong cell
  // cannot match by accident. The spectrum codes come back in words, for instance PDJO1 as
  // Jonswap.
  statistics("SCAT1", "SCATTER", {cell(2, 7, 0.3f, "PDPM1"), cell(4, 9, 0.3f, "PDJO1"), cell(6, 11, 0.4f, "PDOH1")});
  statistics("SCAT2", "SCATTER", {cell(3, 8, 0.5f, "PDGM1"), cell(5, 10, 0.5f, "PDIS1")});
  direction(0, 0.5f, "SCAT1");
  direction(1, 0.5f, c.shared ? "SCAT1" : "SCAT2");
  int32_t st = 0;
  run::KDGENV("NON", false, st);
  ASSERT_EQ(st, 0);
  run::vtfOptions() = run::VtfOptions();
  define();
  alt("DefVtfRes", "Element Fatigue Point Results");
  alt("DefVtfResPnt", "Part Damage");
  alt("DefVtfPartDam", "Sea State");
  real("DefVtfSeaStaWav", c.chosen);
  integer("DefVtfSeaSta", c.sea);
  // Drops what was said while the model was prepared, so that the texts found afterwards come from
  // the command alone.
  lines.clear();
  EXPECT_EQ(call("KDDVTF", "Def+Vtf+Acc"), 0);
  for (const char* t : c.said) EXPECT_TRUE(run::test::WaveModel::said(t)) << t << "\n" << testing::PrintToString(lines);
  // The sentence about a common scatter diagram must appear when both directions use SCAT1 and
  // must be absent otherwise, so the check runs in both kinds of case. The search text is spelled
  // as the message spells it.
  EXPECT_EQ(run::test::WaveModel::said("Seea state"), c.shared);
  const run::VtfOptions& o = run::vtfOptions();
  EXPECT_EQ(o.seaState, c.sea);
  EXPECT_FLOAT_EQ(o.directionAngle, c.angle);
  finish();
}
// With two diagrams the sea states are numbered through the directions: SCAT1 has three points and
// takes 1 to 3, SCAT2 takes 4 and 5. Sea state 5 is thus point 5 - 3 = 2 at 45 degrees. Sea state
// 4 chosen together with direction 0 still belongs to 45 degrees, and that angle is kept. With one
// shared diagram sea state 2 is point 2 for both directions.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeaStateInformation,
    testing::Values(
        SeaInfo{"OneDiagramForAll",
                true,
                45.0f,
                2,
                {"All wave directions have same scatter diagram. Seea state damage is taken as the sum over "
                 "corresponding sea states of all active wave directions.",
                 "Selected sea state 2 corresponds to wave statistics point 2 of the wave directions: Hs = 4.0, "
                 "Tz = 9.0, Wave spectrum = Jonswap"},
                45.0f},
        SeaInfo{"SecondPointOfTheSecondDirection",
                false,
                45.0f,
                5,
                {"Selected sea state 5 corresponds to wave statistics point 2 of wave direction 45.0: Hs = 5.0, "
                 "Tz = 10.0, Wave spectrum = ISSC"},
                45.0f},
        SeaInfo{"TheSeaStatesOwnDirectionIsKept",
                false,
                0.0f,
                4,
                {"Selected sea state 4 corresponds to wave statistics point 1 of wave direction 45.0: Hs = 3.0, "
                 "Tz = 8.0, Wave spectrum = General Gamma"},
                45.0f},
        SeaInfo{"LastPointOfTheFirstDirection",
                false,
                0.0f,
                3,
                {"Selected sea state 3 corresponds to wave statistics point 3 of wave direction 0.0: Hs = 6.0, "
                 "Tz = 11.0, Wave spectrum = Ochi Hubble"},
                0.0f}),
    [](const testing::TestParamInfo<SeaInfo>& i) { return std::string(i.param.name); });

// Without directions with a probability and without sea states each
// choice says which lists are empty, in its own words.
TEST_F(VtfCommand, EmptyListsAreNamedByTheChoice) {
  // The two directions exist, but neither statistics nor probabilities are assigned, so the lists
  // offered by the dialogs have nothing to show.
  model({0.0f, 45.0f});
  int32_t st = 0;
  run::KDGENV("NON", false, st);
  struct Case {
    const char* action;
    const char* partDamage;
    const char* said;
  } cases[] = {
      {"Def+Vtf+Wav+Acc", "",
       "Define part damage to VTF file: Empty wave direction and sea state lists No wave probabilities and wave "
       "statistics assig ned"},
      {"Def+Vtf+Acc", "Sea State",
       "Define part damage to VTF file: Empty wave direction and sea state lists No wave probabilities and wave "
       "statistics assigned"},
      {"Def+Vtf+Acc", "Wave Direction",
       "Define part damage to VTF file: Empty wave direction list No wave probabilities and wave statistics "
       "assigned"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.partDamage);
    // The choices are reset and put again in each pass, because a refused accept changes the
    // options and would otherwise decide the next case.
    run::vtfOptions() = run::VtfOptions();
    define();
    alt("DefVtfRes", "Element Fatigue Point Results");
    alt("DefVtfResPnt", "Part Damage");
    alt("DefVtfPartDam", c.partDamage);
    // A direction and a sea state are put although the lists are empty, so that the refusal comes
    // from the lists and not from a blank entry.
    real("DefVtfSeaStaWav", 0.0f);
    real("DefVtfWavDir", 0.0f);
    integer("DefVtfSeaSta", 1);
    lines.clear();
    EXPECT_EQ(call("KDDVTF", c.action), 0);
    EXPECT_TRUE(run::test::WaveModel::said(c.said)) << testing::PrintToString(lines);
    EXPECT_FALSE(run::vtfOptions().writeDuringNextRun);
  }
  finish();
}

// A direction without probability: the sea-state list's direction and the
// part damage of a direction refuse it, each in its own words.
TEST_F(VtfCommand, ADirectionWithoutProbabilityIsRefused) {
  // Leaves 45 degrees in the model with probability 0, the case that the direction search answers
  // with -2 rather than -1.
  ready(0.0f);
  struct Case {
    const char* action;
    // The two wordings differ in the full stop after "file", which is why each action has its own
    // text to match.
    const char* said;
  } cases[] = {
      {"Def+Vtf+Wav+Acc",
       "Print of part damage to VTF file Wave direction 45.0: Direction is not valid. Probability must be assigned to "
       "the wave direction. Print is cancelled."},
      {"Def+Vtf+Acc",
       "Print of part damage to VTF file. Wave direction 45.0: Direction is not valid. Probability must be assigned "
       "to the wave direction. Print is cancelled."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    run::vtfOptions() = run::VtfOptions();
    // The list action needs an output that is already on, so that switching it off can be seen.
    run::vtfOptions().output = true;
    define();
    alt("DefVtfRes", "Element Fatigue Point Results");
    alt("DefVtfResPnt", "Part Damage");
    alt("DefVtfPartDam", "Wave Direction");
    real("DefVtfSeaStaWav", 45.0f);
    real("DefVtfWavDir", 45.0f);
    lines.clear();
    EXPECT_EQ(call("KDDVTF", c.action), 0);
    EXPECT_TRUE(run::test::WaveModel::said(c.said)) << testing::PrintToString(lines);
    EXPECT_EQ(run::vtfOptions().resultKind, 0);
    EXPECT_FALSE(run::vtfOptions().writeDuringNextRun);
  }
  finish();
}

// The print dialog's one-entry run list that cannot be allocated refuses
// the choice of a run and the accept; the next try goes on.
TEST_F(VtfCommand, ARunListThatCannotBeAllocatedIsReported) {
  ready();
  for (const char* action : {"Pri+Vtf+Run+Lst+Upd", "Pri+Vtf+Acc"}) {
    SCOPED_TRACE(action);
    platform::sys::inject_alloc_failure("KDDVTF");
    lines.clear();
    EXPECT_EQ(call("KDDVTF", action), 1);
    EXPECT_TRUE(said("/KDDVTF/ ERROR IN MEMORY ALLOCATION")) << testing::PrintToString(lines);
    lines.clear();
    // The status of the second try is left out of the test, as no run has been chosen and the call
    // may be refused for that; what counts is that the allocation message is gone.
    call("KDDVTF", action);
    EXPECT_FALSE(said("ERROR IN MEMORY ALLOCATION")) << testing::PrintToString(lines);
  }
  // Injected failures are shared by the process, so they are cleared before other tests run.
  platform::sys::clear_alloc_failures();
  finish();
}

// A stress component as typed, the status of the accept and the spelling that is kept. For a
// refused component kept stays empty and is not compared.
struct Component {
  const char* name;
  const char* typed;
  int32_t status;
  const char* kept;
};
class LongTermComponent : public VtfCommand, public testing::WithParamInterface<Component> {};

TEST_P(LongTermComponent, IsAcceptedInAnyCase) {
  ready();
  define();
  alt("DefVtfRes", "Long Term Response");
  alt("DefVtfLtrRes", "Element Results");
  alt("DefVtfLtrInpEle", "Probability Exponent");
  real("DefVtfLtrPrbExpEle", 4.0f);
  text("DefVtfLtrPrbStrCmpEle", GetParam().typed);
  text("DefVtfLtrPrbWavEle", "all");
  // Max Stress gives kind 18, and the direction "all" gives direction number 1. Both are put in
  // every case, so the component is the one entry that decides the status.
  text("DefVtfLtrPrbParEle", "Max Stress");
  EXPECT_EQ(call("KDDVTF", "Def+Vtf+Acc"), GetParam().status);
  if (GetParam().status == 0) {
    EXPECT_EQ(run::vtfOptions().component, GetParam().kept);
    EXPECT_EQ(run::vtfOptions().resultKind, 18);
    EXPECT_EQ(run::vtfOptions().longTermDirection, 1);
  } else {
    EXPECT_TRUE(said("is illegal. Check input and"));
  }
  finish();
}
INSTANTIATE_TEST_SUITE_P(Cases, LongTermComponent,
                         testing::Values(Component{"LowerCase", "seq", 0, "Seq"}, Component{"UpperCase", "SXX", 0, "Sxx"},
                                         Component{"Unknown", "sp4", 1, ""}),
                         [](const testing::TestParamInfo<Component>& i) { return std::string(i.param.name); });

TEST_F(VtfCommand, AFileNameThatDoesNotFitIsRefusedNotCut) {
  ready();
  // Seventy characters would fit into 72, yet the name is refused, so the length that counts is
  // that of the complete file name and not of the typed part.
  define(std::string(70, 'A'));
  alt("DefVtfRes", "Element Results");
  EXPECT_EQ(call("KDDVTF", "Def+Vtf+Acc"), 1);
  EXPECT_TRUE(said("is longer than 72 characters"));
  std::string name(72, ' ');
  tabledb::DAGETC("VTF FIL NAME", name);
  // The stored name must still be the one from before the call; a name cut to 72 characters would
  // point the next run at another file.
  EXPECT_EQ(run::trimmedName(name), "Keldar");
  EXPECT_FALSE(run::vtfOptions().writeDuringNextRun);
  finish();
}

// The levels are accepted in another command, KDDFPA, but have an effect on this dialog: the flags
// that offer the long-term choice, for defining and for printing, must be set afterwards.
TEST_F(VtfCommand, AcceptedLongTermLevelsOfferTheLongTermChoice) {
  ready();
  integer("LtpExp1", 4);
  integer("LtpExp2", 0);
  ASSERT_EQ(call("KDDFPA", "Def+Ltp+Acc"), 0);
  // The flags are read from the buffer the dialog uses. An entry without text is taken as an empty
  // string, so it can be compared like the others.
  ui::BfSelectBuffer("Lumbra");
  int32_t n = 0;
  ui::LuTextVec v;
  ui::BfGetTvc("SetAppFlag", 0, 0, n, v);
  std::vector<std::string> set;
  for (const auto& t : v) set.push_back(t ? run::trimmedName(*t) : "");
  EXPECT_NE(std::find(set.begin(), set.end(), "DefVtfLtr"), set.end());
  EXPECT_NE(std::find(set.begin(), set.end(), "PriVtfLtr"), set.end());
  finish();
}

TEST_F(VtfCommand, AnUnknownActionIsIllegal) {
  ready();
  EXPECT_EQ(call("KDDVTF", "Def+Xyz+Acc"), 1);
  EXPECT_TRUE(said("Callback to KDDVTF is illegal. Action code:"));
  finish();
}

// The print dialog refuses a hotspot run with status 1 before any export begins. KDVTFF has a
// check of its own, which gives a message and returns with status 0.
TEST_F(VtfCommand, HotspotRunsAreRefused) {
  ready();
  {
    // Adding the hotspot row changes the current directory. The guard puts it back at the end of
    // this block, before the run command is called.
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t hot = respdata::create_row(fid("HOT"), st);
    ASSERT_GT(hot, 0);
    respdata::put_text(fid("HOT"), hot, fid("HOT.NME"), "H1", 12);
    respdata::put_text(fid("HOT"), hot, fid("HOT.STA"), "ACTIVE", 12);
  }
  // Replaces the hotspot check by one that succeeds at once, because the test needs a stored run
  // of that type and not its results.
  run::pointChecks().hotspots = [] { return 0; };
  int32_t st = 0;
  ui::XSPTXT("Run", "H1RUN", st);
  ui::XSPTXT("Txt", "run", st);
  ui::XSPALT("FatChckTyp", "Hotspot Fatigue Check", st);
  ui::XSPALT("SavResHot", "No", st);
  ASSERT_EQ(call("KDRUNC", "Run+Fat+Acc"), 0);
  std::vector<std::string> names = {"H1RUN"};
  int32_t stored = 0;
  ui::XSPTVC("PriVtfRunNam", names, 1, stored, st);
  text("PriVtfFilNam", "HOTVTF");
  alt("PriVtfFilApp", "New");
  alt("PriVtfRes", "Element Results");
  EXPECT_EQ(call("KDDVTF", "Pri+Vtf+Acc"), 1);
  EXPECT_TRUE(said("is a Hotspot fatigue check run."));
  finish();
}

}  // namespace

// The long-term lists of the define dialog: several components and
// parameters, each checked; the last wave direction entry decides.
struct LongTermChoice {
  const char* name;
  std::vector<std::string> components, directions, parameters;
  int32_t status;
  std::vector<std::string> keptComponents, keptParameters;
  int32_t kind, directionNumber;
};
class LongTermLists : public VtfCommand, public testing::WithParamInterface<LongTermChoice> {
 protected:
  // Puts a whole list under one key. An empty vector is put with count 0, which is how the cases
  // without a component, direction or parameter reach the command.
  static void vec(std::string_view key, const std::vector<std::string>& v) {
    int32_t st = 0, stored = 0;
    ui::XSPTVC(key, v, static_cast<int32_t>(v.size()), stored, st);
  }
};

TEST_P(LongTermLists, KeepEveryChoiceOrRefuseTheAccept) {
  const LongTermChoice& c = GetParam();
  ready();
  define();
  alt("DefVtfRes", "Long Term Response");
  // Return periods for point results have keys of their own, with Rtn and Pnt where the exponent
  // form for elements has Prb and Ele. Together with LongTermComponent this covers two of the
  // forms of the dialog.
  alt("DefVtfLtrRes", "Element Fatigue Point Results");
  alt("DefVtfLtrInpPnt", "Return Period");
  real("DefVtfLtrRtnPerPnt", 100.0f);
  vec("DefVtfLtrRtnStrCmpPnt", c.components);
  vec("DefVtfLtrRtnWavPnt", c.directions);
  vec("DefVtfLtrRtnParPnt", c.parameters);
  EXPECT_EQ(call("KDDVTF", "Def+Vtf+Acc"), c.status);
  const run::VtfOptions& o = run::vtfOptions();
  if (c.status == 0) {
    EXPECT_EQ(o.components, c.keptComponents);
    EXPECT_EQ(o.parameters, c.keptParameters);
    EXPECT_EQ(o.resultKind, c.kind);
    EXPECT_EQ(o.longTermDirection, c.directionNumber);
    EXPECT_TRUE(o.pointResults);
    // A return period was given, not an exponent, so the mode must be off.
    EXPECT_FALSE(o.exponentMode);
    EXPECT_TRUE(o.writeDuringNextRun);
  } else {
    EXPECT_FALSE(o.writeDuringNextRun);
  }
  finish();
}
// Components keep the spelling of the list ("sxx" becomes Sxx) and parameters are kept in
// capitals. Direction number 1 means all directions and a model direction is its place plus one,
// so 45.0, the second, gives 3. An unknown direction such as 17.0, or none at all, counts as all.
// Components and parameters are stricter: one illegal entry or an empty list refuses the whole
// accept.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongTermLists,
    testing::Values(
        LongTermChoice{"TwoComponents", {"sxx", "SEQ"}, {"ALL"}, {"Max Stress"}, 0, {"Sxx", "Seq"}, {"MAX STRESS"}, 18, 1},
        LongTermChoice{"ThreeParameters",
                       {"Sp1"},
                       {"ALL"},
                       {"min stress", "Exceedance", "Max Amplitude Point"},
                       0,
                       {"Sp1"},
                       {"MIN STRESS", "EXCEEDANCE", "MAX AMPLITUDE POINT"},
                       19,
                       1},
        LongTermChoice{"SecondDirection", {"Sp1"}, {"45.0"}, {"Max Stress"}, 0, {"Sp1"}, {"MAX STRESS"}, 18, 3},
        LongTermChoice{"LastDirectionDecides", {"Sp1"}, {"45.0", "all"}, {"Max Stress"}, 0, {"Sp1"}, {"MAX STRESS"}, 18, 1},
        LongTermChoice{"UnknownDirectionIsAll", {"Sp1"}, {"17.0"}, {"Max Stress"}, 0, {"Sp1"}, {"MAX STRESS"}, 18, 1},
        LongTermChoice{"NoDirectionIsAll", {"Sp1"}, {}, {"Weibull Shape"}, 0, {"Sp1"}, {"WEIBULL SHAPE"}, 5, 1},
        LongTermChoice{"OneIllegalComponent", {"Sxx", "Sp4"}, {"ALL"}, {"Max Stress"}, 1, {}, {}, 0, 0},
        LongTermChoice{"NoComponent", {}, {"ALL"}, {"Max Stress"}, 1, {}, {}, 0, 0},
        LongTermChoice{"OneIllegalParameter", {"Sp1"}, {"ALL"}, {"Max Stress", "Mean Stress"}, 1, {}, {}, 0, 0},
        LongTermChoice{"NoParameter", {"Sp1"}, {"ALL"}, {}, 1, {}, {}, 0, 0}),
    [](const testing::TestParamInfo<LongTermChoice>& i) { return std::string(i.param.name); });

// The fills of the long-term lists, and every filled entry is a choice the
// accept takes.
struct Fill {
  const char* name;
  const char* list;
  bool longTerm;
  std::vector<int32_t> codes;
  bool staticIncluded;
  std::vector<std::string> entries;
};
class LongTermFill : public VtfCommand, public testing::WithParamInterface<Fill> {};

// Ties the fills to the accept: the entries are compared with the expected list, then each one is
// sent through the function that reads typed choices. A name added to a fill but unknown to that
// function fails here.
TEST_P(LongTermFill, ListsTheChoicesTheAcceptTakes) {
  const Fill& f = GetParam();
  ready();
  selection::FatigueParameters& fp = selection::fatigueParameters();
  // The parameters are shared with the other tests, so they are copied here and put back at the
  // end.
  const selection::FatigueParameters before = fp;
  fp.long_term = f.longTerm;
  fp.long_term_codes = f.codes;
  fp.static_included = f.staticIncluded;
  const std::vector<std::string> got = print::vtfListFill(f.list);
  EXPECT_EQ(got, f.entries);
  // The callback hands the same entries to the dialog (an empty list puts
  // nothing into the exchange).
  EXPECT_EQ(call("KDDVTF", std::string(f.list) + "+Fil"), 0);
  if (!f.entries.empty()) {
    // Sixteen places of 20 characters are enough for the longest list, eleven names, and the
    // longest name, "Max Amplitude Point" with 19.
    std::vector<std::string> put(16, std::string(20, ' '));
    int32_t n = 0, st = 0;
    ui::XSGTVC(f.list, put, 16, n, st);
    ASSERT_EQ(st, 0);
    // A negative count would turn into a huge size in the conversion, so it is taken as 0.
    put.resize(static_cast<std::size_t>(std::max(n, 0)));
    for (std::string& g : put) g = run::trimmedName(g);
    EXPECT_EQ(put, f.entries);
  }
  for (const std::string& g : got) {
    // Lists with Par in their name hold parameters, which must give a kind other than 0. The
    // others hold components, which must come back exactly as listed.
    if (std::string_view(f.list).find("Par") != std::string_view::npos) EXPECT_NE(print::vtfParameterKind(g), 0) << g;
    else EXPECT_EQ(print::vtfComponentCode(g), g);
  }
  fp = before;
  finish();
}
const std::vector<std::string> kTenParameters = {"Max Stress",    "Min Stress",        "Stress Amplitude",
                                                 "StaDyn Factor", "Return Period",     "Probability Level",
                                                 "Exceedance",    "Weibull Scale",     "Weibull Shape",
                                                 "Max Amplitude Point"};
// Static Stress is not appended: it goes in at index 9, between Weibull Shape and Max Amplitude
// Point, and makes eleven entries.
std::vector<std::string> withStatic() {
  std::vector<std::string> v = kTenParameters;
  v.insert(v.begin() + 9, "Static Stress");
  return v;
}
// The codes 3, 2, 3 give two names, so a repeated code is listed once. Without long-term stress,
// or without a saved element run for the print dialog, the component list is empty even though
// codes are present.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongTermFill,
    testing::Values(Fill{"ComponentsOfTheNextRun", "LngTrmStrUse", true, {3, 2, 3}, false, {"Sxx", "Seq"}},
                    Fill{"NoLongTermStress", "LngTrmStrUse", false, {3, 2}, false, {}},
                    Fill{"NoSavedElementRun", "LngTrmStrVtfRun", true, {3, 2}, false, {}},
                    Fill{"ParametersWithoutStatic", "LtrPrbVtfPar", false, {}, false, kTenParameters},
                    Fill{"ParametersWithStatic", "LtrRtnVtfPar", false, {}, true, withStatic()}),
    [](const testing::TestParamInfo<Fill>& i) { return std::string(i.param.name); });

// A typed text with what it is read as. Here a text is a component, with a code and kind 0, or a
// parameter, with a kind and an empty code, or neither.
struct Typed {
  const char* name;
  const char* typed;
  const char* code;
  int32_t kind;
};
class TypedChoice : public testing::TestWithParam<Typed> {};
TEST_P(TypedChoice, IsReadInAnyCase) {
  EXPECT_EQ(print::vtfComponentCode(GetParam().typed), GetParam().code);
  EXPECT_EQ(print::vtfParameterKind(GetParam().typed), GetParam().kind);
}
// Blanks around the text and the case of its letters do not count, so " sZz " is read as Szz. The
// whole name has to match, however: MAX alone is no parameter although several names begin with
// it.
INSTANTIATE_TEST_SUITE_P(Cases, TypedChoice,
                         testing::Values(Typed{"Component", " sZz ", "Szz", 0}, Typed{"NotAComponent", "Sp4", "", 0},
                                         Typed{"Blank", "   ", "", 0}, Typed{"Parameter", "stadyn factor", "", 21},
                                         Typed{"StaticStress", "Static Stress", "", 25},
                                         Typed{"PartOfAName", "MAX", "", 0}),
                         [](const testing::TestParamInfo<Typed>& i) { return std::string(i.param.name); });
