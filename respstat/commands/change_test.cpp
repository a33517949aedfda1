// CHANGE of response variables, specific points, body matrices and a
// two-dimensional wave spectrum, driven through the value exchange as a
// dialog would, on a new model database with one data set (directory 2).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "respdata/access/access.h"
#include "respdata/superel/superel.h"
#include "respstat/commands/data_set_test_support.h"
#include "respstat/commands/commands.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {
namespace {

// Drives PCCHAF the way the dialog does: a test puts values in the exchange fields, sends an
// action text and then checks the fields, the messages or the stored data. The helpers fall into
// three groups, those that set or read a field, those that store sample variables, matrices and
// spectra, and those that read stored data back past the command. Field values outlast a call, so
// one action can use what an earlier one left. Many tests also check that directory 2 is current
// again afterwards, since points and spectra are kept in directory 1.
class Change : public testing_support::DataSetTest {
 protected:
  // Status starts at -9, so a PCCHAF that did not set it would fail a comparison with 0 or 1.
  static int32_t call(std::string action) {
    int32_t st = -9;
    PCCHAF(action, st);
    return st;
  }
  // The setters drop the exchange's own status; a field that could not be set shows up in the
  // checks that follow.
  static void text(std::string_view key, std::string_view v) {
    int32_t st = 0;
    ui::XSPTXT(key, v, st);
  }
  static void alt(std::string_view key, std::string_view v) {
    int32_t st = 0;
    ui::XSPALT(key, v, st);
  }
  static void real(std::string_view key, float v) {
    int32_t st = 0;
    ui::XSPREA(key, v, st);
  }
  static void integer(std::string_view key, int32_t v) {
    int32_t st = 0;
    ui::XSPINT(key, v, st);
  }
  static void reals(std::string_view key, const std::vector<float>& v) {
    int32_t st = 0, n = 0;
    ui::XSPRVC(key, v, static_cast<int32_t>(v.size()), n, st);
  }
  // -999 stands for a field that could not be read, a value the tests do not use otherwise.
  static float getReal(std::string_view key) {
    float v = -999;
    int32_t st = 0;
    ui::XSGREA(key, v, st);
    return st == 0 ? v : -999;
  }
  static std::string getText(std::string_view key, std::size_t width = 72) {
    std::string v(width, ' ');
    int32_t st = 0;
    ui::XSGTXT(key, v, st);
    return st == 0 ? v.substr(0, v.find_last_not_of(' ') + 1) : "<none>";
  }
  // An unreadable list comes back empty.
  static std::vector<float> getReals(std::string_view key) {
    std::vector<float> v(201, 0.0f);
    int32_t n = 0, st = 0;
    ui::XSGRVC(key, v, 201, n, st);
    v.resize(st == 0 ? static_cast<std::size_t>(n) : 0);
    return v;
  }
  // A response variable with values at each direction and Froude number.
  static void variable(std::string_view name, const std::vector<float>& dirs, const std::vector<float>& froudes) {
    // Type, texts and depth are the same for each sample variable; "first text" is the one shown
    // in "Descr".
    std::string type = "RIGID-MOTION";
    std::vector<std::string> t = {"first text", "Angular Frequency (rad/s)", "Displacement"};
    int32_t cpx = 1, st = 0;
    float depth = 100.0f;
    respdata::RSGTRC(respdata::Access::kPut, envfat::padded(name, 8), type, t, cpx, depth, st);
    ASSERT_EQ(st, 0);
    for (float d : dirs)
      for (float f : froudes) {
        // The real part tells direction and Froude number apart: direction 30 with Froude number 0
        // gives {30, 60}, direction 0 with 0.2 gives {0.2, 0.2}.
        const std::vector<float> freq = {0.5f, 1.0f}, re = {d + f, 2 * d + f}, im = {0.0f, 1.0f};
        respdata::RSPTRD(envfat::padded(name, 8), d, f, 2, freq, re, im, st);
        ASSERT_EQ(st, 0);
      }
  }
  // Status is kept beside the lists so that a test can tell a failed read from an empty result.
  struct Values {
    std::vector<float> freq, re, im;
    int32_t status = -9;
  };
  static Values values(std::string_view name, float dir, float froude) {
    Values v;
    v.freq.assign(201, 0);
    v.re.assign(201, 0);
    v.im.assign(201, 0);
    int32_t n = 0;
    // Reads the database directly, so a check does not depend on what the dialog fields show.
    respdata::RSGTRD(envfat::padded(name, 8), dir, froude, n, v.freq, v.re, v.im, v.status);
    const std::size_t k = v.status == 0 ? static_cast<std::size_t>(n) : 0;
    v.freq.resize(k);
    v.re.resize(k);
    v.im.resize(k);
    return v;
  }
  static std::string firstText(std::string_view name) {
    std::string type(16, ' ');
    std::vector<std::string> t(3, std::string(72, ' '));
    int32_t cpx = 0, st = 0;
    float depth = 0;
    respdata::RSGTRC(respdata::Access::kGet, envfat::padded(name, 8), type, t, cpx, depth, st);
    // Cuts the blank padding, so the result compares with a plain literal.
    return t[0].substr(0, t[0].find_last_not_of(' ') + 1);
  }
  // A 6 by 6 matrix KIND whose element (i, j) is 10 i + j, at frequency 0.
  static void matrix(std::string_view kind) {
    // Stored column by column, so element (3, 5) with value 35 is at index 2 + 6 * 4 = 26. As
    // values equal codes, a mix-up of row and column shows at once.
    std::vector<float> m(36, 0.0f);
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j) m[static_cast<std::size_t>((i - 1) + 6 * (j - 1))] = static_cast<float>(10 * i + j);
    testing_support::storeMatrix(kind, m, 0.0f);
  }
  static std::vector<float> stored(std::string_view kind) {
    std::vector<float> m(36, 0.0f);
    int32_t nrow = 6, ncol = 6, st = 0;
    // The kind is passed as the body code too, where the command itself passes "DUMMY" for a
    // single body.
    respdata::RSGMAT(kind, kind, 0.0f, nrow, ncol, m, st);
    EXPECT_EQ(st, 0);
    return m;
  }
  // One Pierson-Moskowitz spectrum NAME, Hs 2 and Tz 7.
  static void singlePiersonMoskowitz(std::string_view name) {
    // The spectrum is built from dialog fields, so "Name" and "Descr" still hold these values when
    // the test goes on.
    text("Name", name);
    text("Descr", "one");
    real("PHs", 2);
    real("PTz", 7);
    int32_t st = 0;
    RSSPMS(3, st);
    ASSERT_EQ(st, 0);
  }
  static int32_t current() {
    int32_t d = 0;
    respdata::RSGDIR(d);
    return d;
  }
};

TEST_F(Change, AMatrixElementCodeChangesThatElementAlone) {
  struct Case {
    const char* choice;
    const char* element;
    const char* value;
    const char* kind;
  };
  // Both matrices run through the same steps, each with its own element and value fields.
  const Case cases[] = {{"Body Matrix", "BElem", "BVal", "BODYMASS"}, {"Restoring", "RElem", "RVal", "RESTORIN"}};
  matrix("BODYMASS");
  matrix("RESTORIN");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Read anew on each pass: the second one starts with a body matrix that already holds the -7.5
    // of the first.
    const std::vector<float> before = stored(c.kind);
    const std::vector<float> other = stored(std::string_view(c.kind) == "BODYMASS" ? "RESTORIN" : "BODYMASS");
    // Showing code 35 gives row 3, column 5.
    integer(c.element, 35);
    // The action differs by matrix, "BEl" or "REl", and is picked by the first letter of the field
    // name.
    ASSERT_EQ(call(std::string("Cha+Mat+") + (c.element[0] == 'B' ? "BEl" : "REl") + "+Upd"), 0);
    EXPECT_EQ(getReal(c.value), 35.0f);
    alt("MatTyp", c.choice);
    integer(c.element, 35);
    real(c.value, -7.5f);
    ASSERT_EQ(call("Cha+Mat+Acc"), 0);
    std::vector<float> want = before;
    want[2 + 6 * 4] = -7.5f;  // row 3, column 5, column by column
    EXPECT_EQ(stored(c.kind), want);
    EXPECT_EQ(stored(c.kind)[4 + 6 * 2], 53.0f);  // the transposed element stays
    EXPECT_EQ(stored(std::string_view(c.kind) == "BODYMASS" ? "RESTORIN" : "BODYMASS"), other);
    // Showing and accepting must both leave the entry directory current.
    EXPECT_EQ(current(), 2);
  }
}

TEST_F(Change, ASingleBodyDatabaseHasNoBodyToChoose) {
  matrix("BODYMASS");
  // No such body exists; the test shows that the name is never looked up.
  text("Body", "SOMEBODY");
  ASSERT_EQ(call("Cha+Mat+Upd"), 0);
  // 0 is the closed state that the opening gives the field in a single-body database.
  EXPECT_EQ(ui::LuValidateGet("Body"), 0);
  std::string choice(30, ' ');
  int32_t st = 0;
  ui::XSGALT("MatTyp", choice, st);
  EXPECT_EQ(choice.substr(0, 11), "Body Matrix");
  // The acceptance works on the data set current on entry whatever
  // "Body" holds.
  alt("MatTyp", "Body Matrix");
  integer("BElem", 11);
  real("BVal", 4.0f);
  ASSERT_EQ(call("Cha+Mat+Acc"), 0);
  // Index 0 is element 11 in either storage order.
  EXPECT_EQ(stored("BODYMASS")[0], 4.0f);
}

// The body list: the data sets as they stand in a single-body database,
// the bodies and their pairs in a multiple-body one.
TEST_F(Change, TheBodyListFollowsTheKindOfDatabase) {
  int32_t st = 0;
  // The data sets are entered in directory 1, where the body list looks for them; the test then
  // goes back to 2, the directory a command starts in.
  respdata::RSSDIR(1, st);
  for (const auto& [name, dir] : {std::pair<const char*, int32_t>{"COMMON", 1}, {"HULL", 2}, {"BARGE", 3}}) {
    respdata::FCPSUP(name, 0, 0, "data set", 0, dir, " ", 0, st);
    ASSERT_EQ(st, 0);
  }
  respdata::RSSDIR(2, st);
  struct Case {
    int32_t multiple;
    std::vector<std::string> listed;
  };
  // The same three data sets serve both cases: with the setting 0 they are listed as they are,
  // with 1 COMMON drops out and both orders of the pair come in.
  for (const Case& c : {Case{0, {"COMMON", "HULL", "BARGE"}}, Case{1, {"HULL", "BARGE", "HULL-BARGE", "BARGE-HULL"}}}) {
    SCOPED_TRACE(c.multiple);
    ASSERT_TRUE(tabledb::DACHIC("MULTIPLE BODY", c.multiple));
    ASSERT_EQ(call("Cha+Mat+Bdy+Fil"), 0);
    std::vector<std::string> got(10, std::string(33, ' '));
    int32_t n = 0;
    ui::XSGTVC("Body", got, 10, n, st);
    got.resize(static_cast<std::size_t>(std::max(n, 0)));
    for (std::string& g : got) g = g.substr(0, g.find_last_not_of(' ') + 1);
    std::vector<std::string> want = c.listed;
    // Sorting both sides leaves the order of the list out of the test.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
}

TEST_F(Change, MatrixChangesThatCannotBeMadeLeaveTheMatrix) {
  matrix("BODYMASS");
  const std::vector<float> before = stored("BODYMASS");
  struct Case {
    const char* name;
    int32_t multiple;
    int32_t code;
    const char* said;
  };
  // In the first two cases the database is single-body, so "NOSUCH" is ignored and the element
  // code fails. The third has a valid code, 35, so the failure comes from the body.
  const Case cases[] = {{"row 7", 0, 71, "Matrix element 71 is not one of 11 to 66"},
                        {"column 0", 0, 30, "Matrix element 30 is not one of 11 to 66"},
                        {"unknown body", 1, 35, "Cannot find body specification: NOSUCH"}};
  for (const Case& c : cases) {
    tabledb::DACHIC("MULTIPLE BODY", c.multiple);
    text("Body", "NOSUCH");
    alt("MatTyp", "Body Matrix");
    integer("BElem", c.code);
    real("BVal", 1.0f);
    // Emptied for each case, so a message from the case before cannot satisfy the check.
    lines.clear();
    EXPECT_EQ(call("Cha+Mat+Acc"), 1) << c.name;
    EXPECT_TRUE(saw(c.said)) << c.name;
    // An unchanged matrix shows that the refusal came before the write.
    EXPECT_EQ(stored("BODYMASS"), before) << c.name;
    EXPECT_EQ(current(), 2) << c.name;
  }
}

TEST_F(Change, TheElementCodesAreTheThirtySixOfTheMatrix) {
  ASSERT_EQ(call("Cha+Mat+BEl+Fil"), 0);
  // Room for 50 codes, so that a list longer than 36 would be noticed.
  std::vector<int32_t> v(50, 0);
  int32_t n = 0, st = 0;
  ui::XSGIVC("BElem", v, 50, n, st);
  ASSERT_EQ(n, 36);
  EXPECT_EQ(v[0], 11);
  // The sixth code ends row 1 and the seventh starts row 2, which fixes the row-by-row order.
  EXPECT_EQ(v[5], 16);
  EXPECT_EQ(v[6], 21);
  EXPECT_EQ(v[35], 66);
}

// One set of Froude numbers with the state expected for the field: -1 when it is open for a
// choice, 0 when it is not.
struct FroudeCase {
  const char* name;
  std::vector<float> froudes;
  int32_t first, byName;  // validity of "Froud" after the opening and after choosing the name
};
// Lets GoogleTest print a case by its name instead of as raw bytes.
void PrintTo(const FroudeCase& c, std::ostream* os) { *os << c.name; }
class ChangeFroude : public Change, public testing::WithParamInterface<FroudeCase> {};

TEST_P(ChangeFroude, IsOfferedWhenItIsNotTheOnlyZero) {
  const FroudeCase& c = GetParam();
  // The Froude numbers vary from case to case; the two directions stay the same, and the first of
  // them, 0, is expected in "WavDir".
  variable("HEAVE", {0.0f, 30.0f}, c.froudes);
  ASSERT_EQ(call("Cha+RVa+Upd"), 0);
  EXPECT_EQ(ui::LuValidateGet("Froud"), c.first);
  EXPECT_EQ(getText("Name"), "HEAVE");
  EXPECT_EQ(getText("Descr"), "first text");
  EXPECT_EQ(getReals("Freq"), (std::vector<float>{0.5f, 1.0f}));
  // The name is put again because choosing it is an action of its own, with its own rule for the
  // Froude field.
  text("Name", "HEAVE");
  ASSERT_EQ(call("Cha+RVa+Nam+Upd"), 0);
  EXPECT_EQ(ui::LuValidateGet("Froud"), c.byName);
  EXPECT_EQ(getReal("Froud"), c.froudes[0]);
  EXPECT_EQ(getReal("WavDir"), 0.0f);
}

// "OnlyNonZero" is the case where the two rules part: the opening gives -1 because 0.2 is not
// zero, the choice by name gives 0 because there is just one number.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeFroude,
                         testing::Values(FroudeCase{"OnlyZero", {0.0f}, 0, 0}, FroudeCase{"OnlyNonZero", {0.2f}, -1, 0},
                                         FroudeCase{"Two", {0.0f, 0.2f}, -1, -1}),
                         [](const testing::TestParamInfo<FroudeCase>& i) { return std::string(i.param.name); });

TEST_F(Change, ResponseVariableShownAtTheChosenDirectionAndFroudeNumber) {
  variable("PITCH", {0.0f, 30.0f}, {0.0f, 0.2f});
  ASSERT_EQ(call("Cha+RVa+Upd"), 0);
  // Direction 0 and Froude number 0 come first, and there both real parts are 0.
  EXPECT_EQ(getReals("RPart"), (std::vector<float>{0.0f, 0.0f}));
  // The list of its directions.
  ASSERT_EQ(call("Cha+RVa+Dir+Fil"), 0);
  EXPECT_EQ(getReals("WavDir"), (std::vector<float>{0.0f, 30.0f}));
  int32_t st = 0;
  // The field holds the list of two directions from the fill; it is cleared before a single chosen
  // value goes in.
  ui::AIUNDF("WavDir", st);
  // A direction chosen: its values, the text left as shown.
  text("Descr", "typed");
  real("WavDir", 30.0f);
  ASSERT_EQ(call("Cha+RVa+Dir+Upd"), 0);
  // The Froude number is still 0 from the opening, so direction 30 gives 30 and 60.
  EXPECT_EQ(getReals("RPart"), (std::vector<float>{30.0f, 60.0f}));
  EXPECT_EQ(getText("Descr"), "typed");
  // A Froude number chosen: the first direction again.
  real("Froud", 0.2f);
  ASSERT_EQ(call("Cha+RVa+Fro+Upd"), 0);
  EXPECT_EQ(getReal("WavDir"), 0.0f);
  // Were direction 30 still in use, the values would be 30.2 and 60.2.
  EXPECT_EQ(getReals("RPart"), (std::vector<float>{0.2f, 0.2f}));
}

TEST_F(Change, ResponseVariableValuesAndTextReplaced) {
  variable("HEAVE", {0.0f, 30.0f}, {0.0f});
  alt("Type", "Values");
  text("Name", "HEAVE");
  text("Descr", "new text");
  real("Froud", 0.0f);
  real("WavDir", 30.0f);
  // Three frequencies replace the two stored before, so the length of the lists has to change as
  // well as their contents.
  reals("Freq", {0.4f, 0.8f, 1.2f});
  reals("RPart", {1, 2, 3});
  reals("IPart", {4, 5, 6});
  ASSERT_EQ(call("Cha+RVa+Acc"), 0);
  const Values v = values("HEAVE", 30.0f, 0.0f);
  ASSERT_EQ(v.status, 0);
  EXPECT_EQ(v.freq, (std::vector<float>{0.4f, 0.8f, 1.2f}));
  EXPECT_EQ(v.re, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(v.im, (std::vector<float>{4, 5, 6}));
  // The other direction keeps its values; the replacement reaches one pair of direction and Froude
  // number.
  EXPECT_EQ(values("HEAVE", 0.0f, 0.0f).re, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_EQ(firstText("HEAVE"), "new text");
}

TEST_F(Change, MirrorGivesTheSymmetricDirection) {
  variable("HEAVE", {30.0f}, {0.0f});
  // With "Mirror" the variables come from the list "Names", not from "Name".
  alt("Type", "Mirror");
  int32_t st = 0, n = 0;
  const std::vector<std::string> names = {"HEAVE"};
  ui::XSPTVC("Names", names, 1, n, st);
  ASSERT_EQ(call("Cha+RVa+Acc"), 0);
  // The mirror of 30 degrees is 360 - 30 = 330.
  const Values v = values("HEAVE", 330.0f, 0.0f);
  ASSERT_EQ(v.status, 0);
  EXPECT_EQ(v.re, values("HEAVE", 30.0f, 0.0f).re);
}

TEST_F(Change, NoResponseVariablesEndTheCommand) {
  // An update and a list fill take different paths to the same first message, and both give status
  // 1.
  for (const char* action : {"Cha+RVa+Upd", "Cha+RVa+Nam+Fil"}) {
    lines.clear();
    EXPECT_EQ(call(action), 1) << action;
    EXPECT_TRUE(saw("No response variables exist")) << action;
  }
}

TEST_F(Change, SpecificPointShownAndChanged) {
  const std::vector<float> xyz = {1, 2, 3};
  int32_t st = 0;
  lines.clear();
  // Run before any point is stored, to see the command end.
  EXPECT_EQ(call("Cha+SPP+Upd"), 1);
  EXPECT_TRUE(saw("No specific points exist"));
  EXPECT_TRUE(saw("The CHANGE command is terminated"));
  {
    respdata::RSSDIR(1, st);
    respdata::RSPSPP(1, envfat::padded("BOW", 8), "the bow", xyz, st);
    ASSERT_EQ(st, 0);
    // Back to directory 2, so that the command has to find the point in directory 1 by itself.
    respdata::RSSDIR(2, st);
  }
  text("Name", "BOW");
  ASSERT_EQ(call("Cha+SPP+Nam+Upd"), 0);
  EXPECT_EQ(getText("Descr"), "the bow");
  // The three coordinates differ, so a swapped axis would show.
  EXPECT_EQ(getReal("YCoor"), 2.0f);
  text("Descr", "moved bow");
  real("XCoor", 4);
  real("YCoor", 5);
  real("ZCoor", 6);
  ASSERT_EQ(call("Cha+SPP+Acc"), 0);
  EXPECT_EQ(current(), 2);
  // The command has put directory 2 back, so the test must switch before it can read the point.
  respdata::RSSDIR(1, st);
  std::string t(72, ' ');
  std::vector<float> got(3, 0.0f);
  respdata::RSGSPP(envfat::padded("BOW", 8), t, got, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(t.substr(0, 9), "moved bow");
  EXPECT_EQ(got, (std::vector<float>{4, 5, 6}));
}

TEST_F(Change, AReasonOutOfItsPlaceIsIllegal) {
  // Characters 9 to 11 are "Nam" or "BEl" here, so the "Acc" behind them does not count as an
  // acceptance. The point action is refused as illegal although no points exist, which shows that
  // the action is checked first.
  for (const char* action : {"Cha+RVa+Nam+Acc", "Cha+Mat+BEl+Acc", "Cha+SPP+Nam+Acc"}) {
    lines.clear();
    EXPECT_EQ(call(action), 1) << action;
    EXPECT_TRUE(saw("Callback to S/R PCCHAF is illegal. Action code:")) << action;
  }
  // Other kinds with an update or an acceptance do nothing.
  for (const char* action : {"Cha+Xyz+Upd", "Cha+Xyz+Acc"}) EXPECT_EQ(call(action), 0) << action;
}

TEST_F(Change, RotatingATwoDimensionalSpectrumTurnsItsDirections) {
  int32_t st = 0;
  text("Name", "DIR2");
  text("Descr", "spread");
  // One density for each heading, all at frequency 0.5, so each heading can be recognised by its
  // density after the turn.
  reals("Head-2D", {0, 90, 180});
  reals("Freq-2D", {0.5f, 0.5f, 0.5f});
  reals("Dens-2D", {1, 2, 3});
  RSSU2D(st);
  ASSERT_EQ(st, 0);
  // Only a directional spectrum exists: it is the one shown.
  ASSERT_EQ(call("Cha+WSP+Upd"), 0);
  // There are no functions to list ahead of it, so the directional spectrum is first.
  EXPECT_EQ(getText("Name", 8), "DIR2");
  EXPECT_EQ(getReal("Rot"), 0.0f);
  ASSERT_EQ(call("Cha+WSP+Par+Fil"), 0);
  real("Rot", 30.0f);
  ASSERT_EQ(call("Cha+WSP+Acc"), 0);
  EXPECT_EQ(current(), 2);
  respdata::RSSDIR(1, st);
  struct Case {
    float heading, density;
  };
  // A rotation of 30 lowers each heading by 30: 0 becomes 330, 90 becomes 60 and 180 becomes 150,
  // with the densities moving along.
  for (const Case c : {Case{330, 1}, Case{60, 2}, Case{150, 3}}) {
    std::vector<float> f(201), d(201);
    int32_t n = 0, gst = 0;
    envfat::EFGDWS(envfat::padded("DIR2", 8), c.heading, n, f, d, gst);
    ASSERT_EQ(gst, 0) << c.heading;
    ASSERT_EQ(n, 1) << c.heading;
    EXPECT_EQ(d[0], c.density) << c.heading;
  }
  std::vector<float> f(201), d(201);
  int32_t n = 0, gst = 0;
  envfat::EFGDWS(envfat::padded("DIR2", 8), 0.0f, n, f, d, gst);
  // Reading the old heading 0 must fail: the spectrum was turned, not copied.
  EXPECT_NE(gst, 0);
}

// The spectrum shown first is the first of the sorted name list, found
// without overflowing a short list.
TEST_F(Change, TheFirstOfTheSortedSpectraIsShown) {
  // Stored in reverse order, so "PMA" can come first only through sorting.
  for (const char* name : {"PMB", "PMA"}) singlePiersonMoskowitz(name);
  lines.clear();
  ASSERT_EQ(call("Cha+WSP+Upd"), 0);
  EXPECT_EQ(getText("Name", 8), "PMA");
  // This message would mean that the names did not fit in the list they were read into.
  EXPECT_FALSE(saw("Number of names in field"));
}

// An empty name list asks for a new try with its one line.
TEST_F(Change, AnEmptyNameListAsksForANewTry) {
  struct Case {
    const char *action, *message;
  };
  for (const Case& c : {Case{"Cha+WSP+Nam+Fil", "No wave spectra exist"},
                        Case{"Cha+SPP+Nam+Fil", "No specific points exist"},
                        Case{"Cha+RVa+Nam+Fil", "No response variables exist"}}) {
    SCOPED_TRACE(c.action);
    lines.clear();
    EXPECT_EQ(call(c.action), 1);
    EXPECT_TRUE(saw(c.message));
    // Counts the lines that hold more than blanks and asterisks, so frame lines around the message
    // do not matter; the line on termination would make it two.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find_first_not_of(" *") != std::string::npos; }),
              1);
  }
}

// A stored spectrum of a type that has no change routine is refused
// without a message and stays as it was.
TEST_F(Change, ASpectrumOfAnotherTypeIsRefusedSilently) {
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  // The type begins like that of a wave spectrum, so the name is listed and the command gets as
  // far as the type itself.
  std::string type = envfat::padded("WAV-SPC-OTHER", 16);
  std::vector<std::string> texts(3, std::string(72, ' '));
  int32_t scale[2] = {1, 1}, np = 1;
  std::vector<float> p = {7.0f};
  envfat::EFFUNC("PUT", envfat::padded("ODD", 8), type, texts, scale, np, p, st);
  ASSERT_EQ(st, 0);
  // The change starts from directory 2, and the refusal has to lead back there.
  respdata::RSSDIR(2, st);
  text("Name", "ODD");
  text("Descr", "changed");
  lines.clear();
  EXPECT_EQ(call("Cha+WSP+Acc"), 1);
  // The refusal shows in the status alone.
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(current(), 2);
}

TEST_F(Change, ParametersOfTheSpectrumNamed) {
  singlePiersonMoskowitz("PM1");
  int32_t st = 0;
  text("Name", "PM1");
  ASSERT_EQ(call("Cha+WSP+Par+Fil"), 0);
  std::vector<std::string> p(10, std::string(8, ' '));
  int32_t n = 0;
  ui::XSGTVC("Param", p, 10, n, st);
  // The list has room for ten names, so the count of 2 is that of the spectrum's own parameters,
  // Hs and Tz.
  ASSERT_EQ(n, 2);
  EXPECT_EQ(p[0].substr(0, 2), "Hs");
  EXPECT_EQ(p[1].substr(0, 2), "Tz");
}

}  // namespace
}  // namespace respstat
