// The module's DEFINE, DELETE and CREATE callbacks on a new model database,
// driven through the value exchange as a dialog would.

#include "respstat/commands/commands.h"

#include <gtest/gtest.h>

#include <csignal>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "base/text/text.h"
#include "envfat/library/newdb_test_support.h"
#include "platform/sys/signals.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {
namespace {

// Fixture for the callback tests: the put helpers fill dialog items in the value exchange, call
// runs a callback on an action text, and the readers fetch what it stored, either settings by key
// or functions by name. Messages are checked through lines and saw, inherited from the base
// fixture, so tests clear lines before the call they want to judge.
class Commands : public envfat::testing_support::NewDatabaseTest {
 protected:
  // Spare status for calls made only to prepare or read data. It is checked only where a test
  // asserts it, and it keeps the value of the last call that got it.
  int32_t st_ = 0;
  void SetUp() override {
    NewDatabaseTest::SetUp();
    // Starting at -1 makes the assertion fail also when the callee never sets its status.
    int32_t st = -1;
    RSINCD(37, st);
    ASSERT_EQ(st, 0);
  }
  // ACTION is taken by value because the callbacks want a modifiable string, which a literal
  // cannot give. A result of -1 means the callback left its status unset, which differs from both
  // 0 and 1.
  static int32_t call(void (*cb)(std::string&, int32_t&), std::string action) {
    int32_t st = -1;
    cb(action, st);
    return st;
  }
  // A failed ASSERT in this and the other put helpers ends the helper only; the test is marked
  // failed but runs on with the item not set.
  static void text(std::string_view key, std::string_view v) {
    int32_t st = 0;
    ui::XSPTXT(key, v, st);
    ASSERT_EQ(st, 0);
  }
  static void real(std::string_view key, float v) {
    int32_t st = 0;
    ui::XSPREA(key, v, st);
    ASSERT_EQ(st, 0);
  }
  static void reals(std::string_view key, const std::vector<float>& v) {
    int32_t st = 0, n = 0;
    ui::XSPRVC(key, v, static_cast<int32_t>(v.size()), n, st);
    ASSERT_EQ(st, 0);
  }
  static void ints(std::string_view key, const std::vector<int32_t>& v) {
    int32_t st = 0, n = 0;
    ui::XSPIVC(key, v, static_cast<int32_t>(v.size()), n, st);
    ASSERT_EQ(st, 0);
  }
  // Reads at most 20 values. A failed read gives an empty vector, so a comparison with expected
  // values fails instead of seeing the zeros of the buffer.
  static std::vector<int32_t> getInts(std::string_view key) {
    std::vector<int32_t> v(20, 0);
    int32_t n = 0, st = 0;
    ui::XSGIVC(key, v, 20, n, st);
    v.resize(st == 0 ? static_cast<std::size_t>(n) : 0);
    return v;
  }
  // Returns all ten elements whatever count the read reports, so that a test can also check the
  // elements behind those a callback wrote.
  static std::vector<int32_t> intArray(std::string_view key) {
    std::vector<int32_t> v(10, 0);
    int32_t n = 0, st = 0;
    tabledb::DAGEIA(key, 10, 1, n, v, st);
    return v;
  }
  // Unlike intArray this is cut to the count read, so check the size before indexing. The status
  // is not looked at.
  static std::vector<float> realArray(std::string_view key) {
    std::vector<float> v(10, 0.0f);
    int32_t n = 0, st = 0;
    tabledb::DAGERA(key, 10, 1, n, v, st);
    v.resize(static_cast<std::size_t>(n));
    return v;
  }
  // The parameters of the function NAME, empty when it does not exist.
  static std::vector<float> parameters(std::string_view name) {
    std::string type(16, ' ');
    std::vector<std::string> t(3, std::string(72, ' '));
    // np goes in as the room in p and comes back as the number of parameters stored, which is why
    // p is cut to it afterwards.
    int32_t scale[2] = {0, 0}, np = 20, st = 0;
    std::vector<float> p(20, 0.0f);
    envfat::EFFUNC("GET", envfat::padded(name, 8), type, t, scale, np, p, st);
    // Tests use an empty result as proof that no such function exists, so a failed read must not
    // return the 20 zeros of the buffer.
    if (st != 0) return {};
    p.resize(static_cast<std::size_t>(np));
    return p;
  }
  // The first text line of the function NAME without its trailing blanks; the texts are
  // blank-padded to 72 characters, so an uncut one would not equal a short literal.
  static std::string functionText(std::string_view name) {
    std::string type(16, ' ');
    std::vector<std::string> t(3, std::string(72, ' '));
    int32_t scale[2] = {0, 0}, np = 20, st = 0;
    std::vector<float> p(20, 0.0f);
    envfat::EFFUNC("GET", envfat::padded(name, 8), type, t, scale, np, p, st);
    std::string s = t[0];
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // Stores a stand-alone function with one parameter and blank texts, enough for checks on names
  // and types. The single parameter also marks it: a Pierson-Moskowitz spectrum made by the module
  // has four, so a test can tell whether this one was replaced.
  static void function(std::string_view name, std::string_view type) {
    std::string t = envfat::padded(type, 16);
    std::vector<std::string> texts(3, std::string(72, ' '));
    int32_t scale[2] = {1, 1}, np = 1, st = 0;
    std::vector<float> p = {1.0f};
    envfat::EFFUNC("PUT", envfat::padded(name, 8), t, texts, scale, np, p, st);
    ASSERT_EQ(st, 0);
  }
  // A Full Range of Pierson-Moskowitz spectra named NAME.
  static int32_t pmRange(std::string_view name, float lo, float hi, float inc) {
    // The items must be in the exchange before RSSPMS runs, since it reads them itself. CHOICE 1
    // is passed directly, so the dispatch of PCCREF is not involved. The description "North" comes
    // back as the start of each spectrum's text, as in "North: Tz = 6.0".
    text("Name", name);
    text("Descr", "North");
    real("PTzMin", lo);
    real("PTzMax", hi);
    real("PInc", inc);
    int32_t st = -1;
    RSSPMS(1, st);
    return st;
  }
};

// The illegal-action answer of each callback.
TEST_F(Commands, UnknownActionsAreIllegal) {
  struct Case {
    void (*cb)(std::string&, int32_t&);
    const char* action;
    const char* routine;
  };
  // The DELETE case names a known kind (WSP) with an unknown reason on purpose: with an unknown
  // kind PCDELF answers "not implemented" and status 0, which would not fit this table.
  const Case cases[] = {{&PCDEFF, "Def+Xyz+Upd", "PCDEFF"},
                        {&PCDELF, "Del+WSP+Pck", "PCDELF"},
                        {&PCCREF, "Cre+WSP+Zzz+Fil", "PCCREF"},
                        {&PCREAD, "Fil+Rea+Xyz", "PCREAD"},
                        {&PCRUNF, "Run+Equ+Xyz", "PCRUNF"},
                        {&PCCHAF, "Cha+Xyz+Zzz+Fil", "PCCHAF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Without this, a message from the callback tried before could satisfy the checks of this one.
    lines.clear();
    EXPECT_EQ(call(c.cb, c.action), 1);
    EXPECT_TRUE(saw(std::string("Callback to S/R ") + c.routine + " is illegal. Action code:"));
    EXPECT_TRUE(saw(c.action));
  }
}

TEST_F(Commands, DefineShowsLevelsUpToTheFirstZero) {
  // The zero in third place ends the list: 2 and 4 are shown, while 8 and 10 stay hidden although
  // they are stored.
  const int32_t levels[5] = {2, 4, 0, 8, 10};
  int32_t st = 0;
  tabledb::DACHIA("L_T_PROBABILITY", 5, levels, 1, st);
  ASSERT_EQ(call(&PCDEFF, "Def+LTP+Upd"), 0);
  EXPECT_EQ(getInts("Prob"), (std::vector<int32_t>{2, 4}));
}

TEST_F(Commands, DefineKeepsFiveReturnPeriods) {
  // One period too many is no failure: the sixth is dropped with a two-line message, the first
  // five are stored and the status is 0.
  reals("Period", {1, 2, 3, 4, 5, 6});
  lines.clear();
  ASSERT_EQ(call(&PCDEFF, "Def+ReP+Acc"), 0);
  EXPECT_TRUE(saw("The user may only define 5 return periods which"));
  EXPECT_TRUE(saw("will be used in the print of long term probabilities"));
  EXPECT_EQ(realArray("RETURN PERIOD"), (std::vector<float>{1, 2, 3, 4, 5}));
  // Three levels: elements 4 and 5 become 0, 6 to 10 keep their values.
  const int32_t old[10] = {9, 9, 9, 9, 9, 7, 7, 7, 7, 7};
  tabledb::DACHIA("L_T_PROBABILITY", 10, old, 1, st_);
  ints("Prob", {1, 3, 5});
  // Five elements are written even for three levels. The zeros behind 1, 3, 5 are what ends the
  // list when it is shown again; without them the old 9s would appear as further levels.
  ASSERT_EQ(call(&PCDEFF, "Def+LTP+Acc"), 0);
  EXPECT_EQ(intArray("L_T_PROBABILITY"), (std::vector<int32_t>{1, 3, 5, 0, 0, 7, 7, 7, 7, 7}));
}

TEST_F(Commands, DefineFrequencyRangeOfTheCurrentDirectory) {
  new_dir(20, 2, 1 << 22, 80, 500);
  end_definitions(20, 2);
  int32_t st = 0;
  // The limits are stored per directory, in the element with the directory's number, so directory
  // 2 must be current before the callback runs.
  respdata::RSSDIR(2, st);
  ASSERT_EQ(st, 0);
  real("Low", 0.3f);
  real("Upp", 2.5f);
  ASSERT_EQ(call(&PCDEFF, "Def+Frq+Acc"), 0);
  const std::vector<float> lo = realArray("LOWER FREQ"), hi = realArray("UPPER FREQ");
  // Guards the indexing below, as realArray may return fewer elements.
  ASSERT_GE(lo.size(), 3u);
  // Element 2, index 1, takes the new limits 0.3 and 2.5; its neighbours keep 0.1, which shows
  // that only the current directory's entry is written.
  EXPECT_FLOAT_EQ(lo[0], 0.1f);
  EXPECT_FLOAT_EQ(lo[1], 0.3f);
  EXPECT_FLOAT_EQ(lo[2], 0.1f);
  EXPECT_FLOAT_EQ(hi[0], 1.0f);
  EXPECT_FLOAT_EQ(hi[1], 2.5f);
  int32_t dir = 0;
  respdata::RSGDIR(dir);
  // The callback must leave the caller's directory current.
  EXPECT_EQ(dir, 2);
}

TEST_F(Commands, DefinePresentationStoresPositions) {
  text("SimBod", "All");
  text("AbsAxi", "Period");
  text("OrdVal", "Real Imaginary");
  text("OrdUni", "Degrees");
  text("SOFixed", "Sum");
  text("SOSumX", "Difference");
  text("SODifX", "First Direction");
  real("ConLow", -2.0f);
  real("ConHigh", 3.0f);
  real("ConStep", 0.5f);
  ASSERT_EQ(call(&PCDEFF, "Def+Pre+Acc"), 0);
  // What is stored is the position of the chosen text in its own option list, counted from 1. The
  // same kind of word can therefore have different codes: "Sum" is 4 for the fixed item,
  // "Difference" is 3 for the sum axis and "First Direction" is 1 for the difference axis.
  const std::pair<const char*, int32_t> expected[] = {{"BODY ON PLOT", 2},     {"ABSCISSA AXIS", 2},
                                                      {"ORDINATE VALUES", 3},  {"ORDINATE UNITS", 2},
                                                      {"SECOND ORDER FIXED", 4}, {"SECOND ORDER SUMX", 3},
                                                      {"SECOND ORDER DIFX", 1}};
  for (const auto& [key, code] : expected) {
    int32_t v = 0;
    ASSERT_TRUE(tabledb::DAGEIC(key, v)) << key;
    EXPECT_EQ(v, code) << key;
  }
  // An alternative outside the list fails the store.
  text("OrdUni", "Grads");
  // The other items still hold their valid texts from above, so the status 1 comes from "Grads"
  // alone.
  EXPECT_EQ(call(&PCDEFF, "Def+Pre+Acc"), 1);
}

// The dialog's alternatives are matched as its option lists match them:
// case-independent, abbreviations allowed up to each hyphen.
TEST_F(Commands, DefinePresentationMatchesAlternativesAsTheListDoes) {
  // Each case gives the dialog item, the text typed into it, the setting it ends up in and the
  // position expected there.
  struct Case {
    const char *item, *typed, *setting;
    int32_t code;
  };
  const Case cases[] = {{"SimBod", "all", "BODY ON PLOT", 2},
                        {"AbsAxi", "PERIOD", "ABSCISSA AXIS", 2},
                        {"OrdVal", "real imaginary", "ORDINATE VALUES", 3},
                        {"OrdUni", "degrees", "ORDINATE UNITS", 2},
                        {"SOFixed", "SUM", "SECOND ORDER FIXED", 4},
                        {"SOSumX", "difference", "SECOND ORDER SUMX", 3},
                        {"SODifX", "second direction", "SECOND ORDER DIFX", 2}};
  // All items are filled before the one acceptance, because "Def+Pre+Acc" reads the whole dialog
  // in a single call.
  for (const Case& c : cases) text(c.item, c.typed);
  real("ConLow", -2.0f);
  real("ConHigh", 3.0f);
  real("ConStep", 0.5f);
  ASSERT_EQ(call(&PCDEFF, "Def+Pre+Acc"), 0);
  for (const Case& c : cases) {
    int32_t v = 0;
    ASSERT_TRUE(tabledb::DAGEIC(c.setting, v)) << c.setting;
    EXPECT_EQ(v, c.code) << c.setting;
  }
}

// A stored position outside its list is reported when shown.
TEST_F(Commands, DefinePresentationReportsAStoredPositionOutOfRange) {
  // The position is written straight into the settings, since the dialog itself accepts only texts
  // of its list and could not produce it.
  ASSERT_TRUE(tabledb::DACHIC("ORDINATE UNITS", 5));
  lines.clear();
  EXPECT_EQ(call(&PCDEFF, "Def+Pre+Upd"), 1);
  EXPECT_TRUE(saw("Alternative index out of range in DAPALT"));
}

// The kind is looked for before the reason: a text naming no kind is not
// implemented whatever its reason; a known kind with an unknown reason is
// illegal.
TEST_F(Commands, DeleteFindsTheKindBeforeTheReason) {
  struct Case {
    const char* action;
    int32_t status;
    const char* message;
  };
  // "Hlp" is an unknown reason in both the first and the last case, yet the first gives 0 and the
  // last 1, because only WSP is a kind. In the second case the known reason "Fil" does not help
  // either, as no kind is found.
  for (const Case& c : {Case{"Del+Xyz+Hlp", 0, "The delete action: Del+Xyz+Hlp is not implemented."},
                        Case{"Xyz+Abc+Fil", 0, "The delete action: Xyz+Abc+Fil is not implemented."},
                        Case{"Del+WSP+Hlp", 1, "Callback to S/R PCDELF is illegal. Action code:"}}) {
    SCOPED_TRACE(c.action);
    lines.clear();
    EXPECT_EQ(call(&PCDELF, c.action), c.status);
    EXPECT_TRUE(saw(c.message));
  }
}

// A taken specific-point name is refused by the store's own two lines.
TEST_F(Commands, CreateSpecificPointRefusedByTheStoreAlone) {
  text("Name", "BOW");
  text("Descr", "the bow");
  real("XCoor", 1);
  real("YCoor", 2);
  real("ZCoor", 3);
  ASSERT_EQ(call(&PCCREF, "Cre+SPP+Acc"), 0);
  lines.clear();
  // The exchange still holds the items of the first call, so the same name is offered again and is
  // now taken.
  EXPECT_EQ(call(&PCCREF, "Cre+SPP+Acc"), 1);
  // The name is printed padded to eight characters and followed by a blank, hence the six blanks
  // after BOW.
  EXPECT_TRUE(saw("Specific point named BOW      already exist"));
  EXPECT_TRUE(saw("Creation of specific point terminated"));
  // Counts the lines holding anything besides blanks and asterisks. Exactly two means that the
  // callback adds no message of its own to those of the store.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find_first_not_of(" *") != std::string::npos; }),
            2);
}

TEST_F(Commands, DeleteResponseSpectraFromTheTop) {
  for (int32_t i = 1; i <= 5; ++i) {
    std::string name(8, ' ');
    int32_t st = 0;
    // The names come from RGENAM, by number, so that the spectra can be found again from the
    // numbers the dialog gives.
    envfat::RGENAM(5, i, name, st);
    function(name, "RES-SPC-AUTO");
  }
  const int32_t five[1] = {5};
  // The highest number in use is a setting of its own and has to agree with the five functions
  // made above.
  tabledb::DACHIA("MAX_RE_SPEC", 1, five, 1, st_);
  struct Case {
    std::vector<int32_t> chosen;
  };
  // Numbers may only be taken off the top without a gap. {3, 5} leaves out 4, and {3, 4} stops
  // below 5; both are refused and the maximum stays 5.
  for (const Case& c : {Case{{3, 5}}, Case{{3, 4}}}) {
    lines.clear();
    ints("Numb", c.chosen);
    EXPECT_EQ(call(&PCDELF, "Del+RSp+Acc"), 1);
    EXPECT_TRUE(saw("stricly increasing order, up "));
    EXPECT_EQ(intArray("MAX_RE_SPEC")[0], 5);
  }
  // 4 and 5 reach the top without a gap, so both go and the maximum falls from 5 to 3. Spectrum 3
  // must survive and 4 must be gone.
  ints("Numb", {4, 5});
  EXPECT_EQ(call(&PCDELF, "Del+RSp+Acc"), 0);
  EXPECT_EQ(intArray("MAX_RE_SPEC")[0], 3);
  EXPECT_TRUE(saw("Deleted Response Spectrum"));
  std::string name(8, ' ');
  envfat::RGENAM(5, 3, name, st_);
  EXPECT_NE(envfat::EFEXIS("FUN.NAM", "RES-SPC-AUTO", name), 0);
  envfat::RGENAM(5, 4, name, st_);
  EXPECT_EQ(envfat::EFEXIS("FUN.NAM", "RES-SPC-AUTO", name), 0);
}

TEST_F(Commands, DeleteWaveSpectraThenRefillQuietlyOnce) {
  function("PM1", "WAV-SPC-PM");
  function("PM2", "WAV-SPC-PM");
  function("COS2", "WAV-SPR-COS");
  ASSERT_EQ(call(&PCDELF, "Del+WSP+Nam+Fil"), 0);
  std::vector<std::string> names(5, std::string(72, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("Name", names, 5, n, st);
  ASSERT_EQ(n, 2);  // the spreading function is no wave spectrum
  lines.clear();
  // No name is typed here: the list the fill step left in "Name" serves as the choice, so PM1 and
  // PM2 are both deleted.
  ASSERT_EQ(call(&PCDELF, "Del+WSP+Acc"), 0);
  EXPECT_TRUE(saw("Deleted Wave Spectrum : PM1"));
  EXPECT_EQ(envfat::EFEXIS("FUN.NAM", "", "PM2"), 0);
  EXPECT_NE(envfat::EFEXIS("FUN.NAM", "", "COS2"), 0);
  lines.clear();
  // The order of these two calls matters. The first refill after a deletion finds no spectrum but
  // stays silent with status 0; the next one reports the empty list and returns 1.
  EXPECT_EQ(call(&PCDELF, "Del+WSP+Nam+Fil"), 0);
  EXPECT_FALSE(saw("exist, thus none can be deleted."));
  EXPECT_EQ(call(&PCDELF, "Del+WSP+Nam+Fil"), 1);
  EXPECT_TRUE(saw("No Wave Spectrum exist, thus none can be deleted."));
  // A missing name is reported and the status stays 0.
  text("Name", "GONE");
  lines.clear();
  EXPECT_EQ(call(&PCDELF, "Del+WSP+Acc"), 0);
  EXPECT_TRUE(saw("Cannot delete Wave Spectrum : GONE"));
  // A text naming no kind is not implemented, and not a failure.
  EXPECT_EQ(call(&PCDELF, "Del+Xyz+Acc"), 0);
  EXPECT_TRUE(saw("is not implemented."));
}

TEST_F(Commands, FullRangeSeriesClipsTheLastPeriod) {
  struct Case {
    const char* name;
    float hi;
    std::vector<float> tz;
  };
  // The period steps from 4 by 2 and the last one is clipped to the maximum: up to 9 it gives 4,
  // 6, 8 and then 9 instead of 10. Equal limits give a single spectrum.
  const Case cases[] = {{"PM", 10.0f, {4, 6, 8, 10}}, {"QM", 9.0f, {4, 6, 8, 9}}, {"RM", 4.0f, {4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(pmRange(c.name, 4.0f, c.hi, 2.0f), 0);
    for (std::size_t i = 0; i < c.tz.size(); ++i) {
      // The spectra are numbered from 1 directly behind the name.
      const std::vector<float> p = parameters(std::string(c.name) + std::to_string(i + 1));
      ASSERT_EQ(p.size(), 4u);
      // The parameters in order: the number of frequencies, Hs (1 for a series) and Tz. Of the
      // fourth only the sign is checked.
      EXPECT_FLOAT_EQ(p[0], 201.0f);
      EXPECT_FLOAT_EQ(p[1], 1.0f);
      EXPECT_FLOAT_EQ(p[2], c.tz[i]);
      EXPECT_GT(p[3], 0.0f);
    }
    // The number after the last must be free, which shows that the clipped period is not made
    // twice.
    EXPECT_TRUE(parameters(std::string(c.name) + std::to_string(c.tz.size() + 1)).empty());
  }
  EXPECT_EQ(functionText("PM2"), "North: Tz = 6.0");
}

TEST_F(Commands, SeriesSkipsATakenNameAndRefusesAReversedRange) {
  // "NORTHSEA" is cut to the four-character prefix NORT, so the third spectrum meets this name. It
  // is skipped with a message, the fourth is still made and the status stays 0.
  function("NORT3", "WAV-SPR-COS");
  lines.clear();
  ASSERT_EQ(pmRange("NORTHSEA", 4.0f, 10.0f, 2.0f), 0);
  EXPECT_TRUE(saw("Cannot create wave spectrum NORT3"));
  EXPECT_FALSE(parameters("NORT1").empty());
  EXPECT_FALSE(parameters("NORT4").empty());
  // One parameter, as the helper stored it; a wave spectrum written over it would have four.
  EXPECT_EQ(parameters("NORT3").size(), 1u);  // the spreading function is untouched
  lines.clear();
  EXPECT_EQ(pmRange("BAD", 8.0f, 4.0f, 1.0f), 1);
  EXPECT_TRUE(saw("Maximum Tz value must be greater or"));
  EXPECT_TRUE(parameters("BAD1").empty());
}

// A range that makes more spectra than the names behind the prefix can
// number, or than one series may hold (1000), is refused before any
// spectrum is made; 1000 are made. The names of the long series are found
// afterwards in the key index, in the order of their numbers and texts.
TEST_F(Commands, SeriesBeyondItsLimitsIsRefusedBeforeAnythingIsMade) {
  struct Case {
    const char* name;
    float lo, hi, inc;
    int32_t status;
    const char* message;
  };
  // Names have eight characters, so PM leaves six digits and about 999001 spectra fail on the
  // limit of 1000 only. QM makes 1001, one too many, and TM 1000, just allowed. RMSEA is cut to
  // RMSE and leaves four digits, enough for 2000, so again the limit refuses it. SMSEA would need
  // the number 10000, whose five digits do not fit behind SMSE.
  const Case cases[] = {
      {"PM", 1.0f, 1000.0f, 0.001f, 1, "The range makes more than 1000 spectra, the most of one series:"},
      {"QM", 1.0f, 101.0f, 0.1f, 1, "The range makes more than 1000 spectra, the most of one series:"},
      {"RMSEA", 1.0f, 2000.0f, 1.0f, 1, "The range makes more than 1000 spectra, the most of one series:"},
      {"SMSEA", 1.0f, 1.0e6f, 1.0f, 1, "The number    10000 does not fit behind the name prefix SMSE"},
      {"TM", 1.0f, 100.9f, 0.1f, 0, "Creating full range of Pierson Moskowitz spectra named"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    EXPECT_EQ(pmRange(c.name, c.lo, c.hi, c.inc), c.status);
    EXPECT_TRUE(saw(c.message));
    const std::string prefix = std::string(c.name).substr(0, 4);
    // Number 1 is missing after a refusal, so the range is judged before the first spectrum is
    // stored.
    EXPECT_EQ(parameters(prefix + "1").empty(), c.status != 0);
  }
  EXPECT_EQ(parameters("TM1000").size(), 4u);
  EXPECT_TRUE(parameters("TM1001").empty());
  // Numbers on both sides of a change in digit count, one from the middle and both ends of the
  // series.
  for (int32_t i : {1, 10, 99, 100, 555, 999, 1000})
    EXPECT_EQ(functionText("TM" + std::to_string(i)), "North: Tz = " + [&] {
                // The expected text is formatted by TXREAL from the period computed in float, as 1
                // + (i - 1) * 0.1, so that rounding cannot make the texts differ. For i = 100 that
                // is 10.9.
                std::string t(16, ' ');
                int32_t n = 0;
                base::TXREAL(1.0f + static_cast<float>(i - 1) * 0.1f, "L", "P", 0, t, 16, n);
                return t.substr(0, t.find_last_not_of(' ') + 1);
              }()) << i;
}

// Ctrl-C, or SIGTERM, reaches a long series between two spectra: it stops
// with a message and keeps the spectra made before; the signal is left to
// the command loop, which acts on it.
TEST_F(Commands, ASignalStopsASeriesBetweenTwoSpectra) {
  for (const int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    // The signal is recorded before the series starts, so the stop comes before number 1 and none
    // of the four spectra of the range is made.
    platform::sys::raise_recorded(sig);
    lines.clear();
    const std::string name = sig == SIGINT ? "INT" : "TRM";
    EXPECT_EQ(pmRange(name, 4.0f, 10.0f, 2.0f), 1);
    EXPECT_TRUE(saw("The creation of the wave spectra was interrupted before " + name + "1;"));
    EXPECT_TRUE(parameters(name + "1").empty());
    // The series only looks at the record and does not use it up: the interrupt can still be taken
    // here, and SIGTERM is still the end signal.
    if (sig == SIGINT) EXPECT_TRUE(platform::sys::take_interrupt());
    else EXPECT_EQ(platform::sys::end_signal(), SIGTERM);
  }
}

// The single spectrum of each parametric kind, dispatched from the dialog.
TEST_F(Commands, SingleSpectrumOfEachKind) {
  struct Case {
    const char* kind;
    const char* range_item;
    std::vector<std::pair<const char*, float>> values;
    const char* type;
    float first_parameter;
    const char* message;
  };
  // Each kind has its own item for the range choice and its own value items. The first parameter
  // is the number of frequencies, 201, except for General Gamma, where 0 is expected.
  const Case cases[] = {
      {"Pierson Moskowitz", "PSFR", {{"PHs", 3}, {"PTz", 7}}, "WAV-SPC-PM", 201, "Created Pierson Moskowitz spectrum"},
      {"ISSC", "ISFR", {{"IHs", 3}, {"IT1", 7}}, "WAV-SPC-ISSC", 201, "Created ISSC spectrum"},
      {"General Gamma", "GSFR", {{"GHs", 3}, {"GTz", 7}, {"GSL", 5}, {"GSN", 4}}, "WAV-SPC-GAMMA", 0,
       "Created General Gamma spectrum"},
      {"Torsethaugen", "TSFR", {{"THs", 3}, {"TTp", 9}}, "WAV-SPC-TH", 201, "Created Torsethaugen spectrum"},
      {"JONSWAP", "JSFR", {{"JHs", 3}, {"JTz", 7}, {"JSHGam", 3.3f}, {"JSHSiA", 0.07f}, {"JSHSiB", 0.09f}},
       "WAV-SPC-JONSWAP", 201, "Created Jonswap spectrum"},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string name = "S" + std::to_string(++k);
    text("Name", name);
    text("Descr", "one sea");
    text("SpcTyp", c.kind);
    text(c.range_item, "Single");
    // Set for each kind, though only JONSWAP has a choice of parameterisation; there it selects
    // the Hs and Tz form, whose items the last case fills.
    text("SHsAl", "Hs Tz");
    for (const auto& [item, v] : c.values) real(item, v);
    lines.clear();
    ASSERT_EQ(call(&PCCREF, "Cre+WSP+Acc"), 0);
    EXPECT_TRUE(saw(c.message));
    const std::vector<float> p = parameters(name);
    ASSERT_GE(p.size(), 3u);
    EXPECT_FLOAT_EQ(p[0], c.first_parameter);
    // Hs is the second parameter for all five kinds, and each case enters 3.
    EXPECT_FLOAT_EQ(p[1], 3.0f);
    EXPECT_EQ(envfat::EFEXIS("FUN.NAM", c.type, name), -1);
    std::vector<float> x(201), y(201);
    int32_t n = 0, st = 0;
    envfat::EFGFUV(envfat::padded(name, 8), n, x, y, st);
    ASSERT_EQ(n, 201);
    // Hs from the zeroth moment of the stored ordinates (the grid 0.1..1.0 cuts the tail).
    double m0 = 0;
    // Trapezoidal area under the stored ordinates. Hs is four times its square root, so the
    // entered 3 bounds it from above, with 5 percent allowed for the numerical error. From below
    // only a positive area is asked for, because of the cut tail.
    for (int i = 1; i < n; ++i) m0 += 0.5 * (y[i] + y[i - 1]) * (x[i] - x[i - 1]);
    EXPECT_GT(m0, 0.0);
    EXPECT_LT(4.0 * std::sqrt(m0), 3.0 * 1.05);
  }
}

TEST_F(Commands, WaveSpectrumNameCheckCoversEveryFunction) {
  // Function names are shared by all types, so a spreading function also blocks the name for a
  // wave spectrum.
  function("COS2", "WAV-SPR-COS");
  text("Name", "COS2");
  lines.clear();
  EXPECT_EQ(call(&PCCREF, "Cre+WSP+Nam+Acc"), 1);
  EXPECT_TRUE(saw("The name COS2"));
  text("Name", "FREE");
  EXPECT_EQ(call(&PCCREF, "Cre+WSP+Nam+Acc"), 0);
}

TEST_F(Commands, SpreadingListHoldsNone) {
  ASSERT_EQ(call(&PCCREF, "Cre+STR+Spr+Fil"), 0);
  std::vector<std::string> names(3, std::string(72, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("WavSpr", names, 3, n, st);
  // The database has no spreading function here, yet the list is not empty: its one entry NONE
  // lets the user choose no spreading.
  ASSERT_EQ(n, 1);
  EXPECT_EQ(names[0].substr(0, 4), "NONE");
  // The scatter diagrams of the new database.
  ASSERT_EQ(call(&PCCREF, "Cre+WSP+GNm+Fil"), 0);
  ui::XSGTVC("GSDNam", names, 3, n, st);
  ASSERT_GT(n, 0);
  EXPECT_EQ(envfat::EFEXIS("WST.NAM", "SCATTER", names[0].substr(0, 12)), -1);
}

// A series over the period classes of a scatter diagram: the kinds that
// announce it and the Torsethaugen kind, which takes each class as Tp and
// says nothing.
TEST_F(Commands, ScatterDiagramSeriesAndItsMessage) {
  ASSERT_EQ(call(&PCCREF, "Cre+WSP+PNm+Fil"), 0);
  std::vector<std::string> diagrams(3, std::string(72, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("PSDNam", diagrams, 3, n, st);
  ASSERT_GT(n, 0);
  ui::AISELB();  // the dialog's items from here on, the list gone
  struct Case {
    void (*create)(int32_t, int32_t&);
    const char *item, *name, *message;
  };
  // RSSTOR reads the diagram name from "PSDNam", the item RSSPMS uses, while RSSISC has its own. A
  // null message means that the series must not announce itself.
  const Case cases[] = {{&RSSPMS, "PSDNam", "SCA", "Creating full range of Pierson Moskowitz spectra"},
                        {&RSSISC, "ISDNam", "SCB", "Creating full range of ISSC spectra"},
                        {&RSSTOR, "PSDNam", "SCC", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text("Name", c.name);
    text("Descr", "from the diagram");
    text(c.item, diagrams[0]);
    lines.clear();
    int32_t cst = -1;
    c.create(2, cst);
    EXPECT_EQ(cst, 0);
    EXPECT_EQ(envfat::EFEXIS("FUN.NAM", "", std::string(c.name) + "1"), -1);
    if (c.message)
      EXPECT_TRUE(saw(c.message));
    else
      EXPECT_FALSE(saw("Creating full range"));
  }
  // The same first period class: Tz of the one, Tp of the other.
  ASSERT_GE(parameters("SCC1").size(), 5u);
  // Compared exactly, since both values are the same period class taken over without calculation.
  EXPECT_EQ(parameters("SCC1")[2], parameters("SCA1")[2]);
}

TEST_F(Commands, UserSpectrumStoredAscending) {
  text("Name", "USR");
  text("Descr", "measured");
  text("SpcTyp", "User Specified");
  // Given out of order on purpose. The densities must move with their frequencies: 0.8 with 1, 0.2
  // with 2 and 0.5 with 3 become 0.2, 0.5, 0.8 with 2, 3, 1.
  reals("Freq", {0.8f, 0.2f, 0.5f});
  reals("Dens", {1.0f, 2.0f, 3.0f});
  ASSERT_EQ(call(&PCCREF, "Cre+WSP+Acc"), 0);
  const std::vector<float> p = parameters("USR");
  // A user spectrum has three parameters; the first is the number of points and the second Hs
  // computed from the density, here 4 * sqrt(1.35), about 4.65.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_FLOAT_EQ(p[0], 3.0f);
  // m0 of the piecewise-linear density: 0.3 * 2.5 + 0.3 * 2 = 1.35.
  EXPECT_NEAR(p[1], 4.0f * std::sqrt(1.35f), 1e-3f);
  std::vector<float> x(201), y(201);
  int32_t n = 0, st = 0;
  envfat::EFGFUV(envfat::padded("USR", 8), n, x, y, st);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::vector<float>(x.begin(), x.begin() + 3), (std::vector<float>{0.2f, 0.5f, 0.8f}));
  EXPECT_EQ(std::vector<float>(y.begin(), y.begin() + 3), (std::vector<float>{2.0f, 3.0f, 1.0f}));
}

TEST_F(Commands, UserSpectrumRefusals) {
  struct Case {
    const char* name;
    std::size_t n;
    const char* message;
  };
  function("TAKEN", "WAV-SPC-PM");
  // 202 is one more than kSpectrumPoints. The taken name comes with three valid points, so that
  // only the name can be the cause.
  const Case cases[] = {{"MANY", 202, "More points are given than a wave spectrum can hold"},
                        {"NONE0", 0, "No wave frequencies specified"},
                        {"TAKEN", 3, "Cannot create wave spectrum TAKEN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text("Name", c.name);
    text("Descr", " ");
    std::vector<float> f, d;
    for (std::size_t i = 0; i < c.n; ++i) {
      f.push_back(0.1f + 0.01f * static_cast<float>(i));
      d.push_back(1.0f);
    }
    if (c.n == 0) {
      // The round before left 202 values in both items; they are reset first because this round
      // has to offer no points at all.
      ui::AIUNDF("Freq", st_);
      ui::AIUNDF("Dens", st_);
      reals("Freq", {});
      reals("Dens", {});
    } else {
      reals("Freq", f);
      reals("Dens", d);
    }
    lines.clear();
    int32_t st = -1;
    RSSUSR(st);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(saw(c.message));
    // TAKEN is left out because the function stored at the start still exists under that name.
    if (std::string(c.name) != "TAKEN") {
      EXPECT_TRUE(parameters(c.name).empty());
    }
  }
}

TEST_F(Commands, TwoDimensionalSpectrumByHeading) {
  text("Name", "DIR2");
  text("Descr", "spread");
  // The three lists run in parallel, one point per place. Heading 0 gets (0.4, 2) and (0.2, 4),
  // heading 30 gets (0.5, 1), (0.3, 3) and (0.4, 5); within a heading the points are then stored
  // by ascending frequency.
  reals("Head-2D", {30, 0, 30, 0, 30});  // equal headings last, as the sort's last pair
  reals("Freq-2D", {0.5f, 0.4f, 0.3f, 0.2f, 0.4f});
  reals("Dens-2D", {1, 2, 3, 4, 5});
  int32_t st = -1;
  RSSU2D(st);
  ASSERT_EQ(st, 0);
  struct Case {
    float heading;
    std::vector<float> freq, dens;
  };
  const Case cases[] = {{0.0f, {0.2f, 0.4f}, {4, 2}}, {30.0f, {0.3f, 0.4f, 0.5f}, {3, 5, 1}}};
  for (const Case& c : cases) {
    std::vector<float> f(201), d(201);
    int32_t n = 0, gst = 0;
    envfat::EFGDWS(envfat::padded("DIR2", 8), c.heading, n, f, d, gst);
    ASSERT_EQ(gst, 0);
    ASSERT_EQ(n, static_cast<int32_t>(c.freq.size()));
    EXPECT_EQ(std::vector<float>(f.begin(), f.begin() + n), c.freq);
    EXPECT_EQ(std::vector<float>(d.begin(), d.begin() + n), c.dens);
  }
  // The name of a directional spectrum is taken for the next one.
  lines.clear();
  RSSU2D(st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("Cannot create wave spectrum DIR2"));
}

TEST_F(Commands, ChangePiersonMoskowitzOnTheDataSetsFrequencies) {
  // Made before the other directories exist, so the spectra lie in directory 1, while the change
  // below is called from directory 3.
  ASSERT_EQ(pmRange("PM", 4.0f, 6.0f, 2.0f), 0);
  new_dir(20, 2, 1 << 22, 80, 500);
  end_definitions(20, 2);
  new_dir(20, 3, 1 << 22, 80, 500);
  end_definitions(20, 3);
  const float lo[1] = {0.2f}, hi[1] = {2.0f};
  // Only element 3 is written, so the range 0.2 to 2.0 belongs to directory 3 and the others keep
  // theirs.
  tabledb::DACHRA("LOWER FREQ", 1, lo, 3, st_);
  tabledb::DACHRA("UPPER FREQ", 1, hi, 3, st_);
  respdata::RSSDIR(3, st_);
  ASSERT_EQ(st_, 0);
  ASSERT_GE(realArray("LOWER FREQ").size(), 3u);
  ASSERT_FLOAT_EQ(realArray("LOWER FREQ")[2], 0.2f);
  text("Name", "PM2");
  lines.clear();
  ASSERT_EQ(call(&PCCHAF, "Cha+WSP+Nam+Upd"), 0);
  float hs = 0;
  ui::XSGREA("PHs", hs, st_);
  EXPECT_FLOAT_EQ(hs, 1.0f);
  // The new values go in after the display step, which fills the same fields from the stored
  // spectrum and would overwrite them.
  text("Descr", "changed");
  real("PHs", 2.5f);
  real("PTz", 7.0f);
  ASSERT_EQ(call(&PCCHAF, "Cha+WSP+Acc"), 0);
  int32_t dir = 0;
  respdata::RSGDIR(dir);
  // The change writes to directory 1 but must bring the caller back to 3.
  EXPECT_EQ(dir, 3);
  // The helpers read from the current directory, and the spectrum is in 1.
  respdata::RSSDIR(1, st_);
  const std::vector<float> p = parameters("PM2");
  ASSERT_EQ(p.size(), 4u);
  EXPECT_FLOAT_EQ(p[1], 2.5f);
  EXPECT_FLOAT_EQ(p[2], 7.0f);
  EXPECT_EQ(functionText("PM2"), "changed");
  std::vector<float> x(201), y(201);
  int32_t n = 0, st = 0;
  envfat::EFGFUV(envfat::padded("PM2", 8), n, x, y, st);
  ASSERT_EQ(n, 201);
  // The changed spectrum is computed over the range of the directory current at the call, 0.2 to
  // 2.0, instead of the 0.1 to 1.0 it was created with. The number of points stays 201.
  EXPECT_FLOAT_EQ(x[0], 0.2f);
  EXPECT_FLOAT_EQ(x[200], 2.0f);
}

TEST_F(Commands, ChangeJonswapByAlphaKeepsItsParameterisation) {
  text("Name", "J1");
  text("Descr", "peak");
  real("JAlp", 0.01f);
  real("JOmP", 0.8f);
  real("JSAGam", 3.3f);
  real("JSASiA", 0.07f);
  real("JSASiB", 0.09f);
  int32_t st = -1;
  RSSJON(3, 2, st);
  ASSERT_EQ(st, 0);
  // Only this item is changed; the rest still stand in the exchange from the creation, as no
  // display step comes between.
  real("JAlp", 0.02f);
  ASSERT_EQ(call(&PCCHAF, "Cha+WSP+Acc"), 0);
  const std::vector<float> p = parameters("J1");
  ASSERT_EQ(p.size(), 9u);
  EXPECT_FLOAT_EQ(p[4], 0.02f);
  // The last parameter records the parameterisation: 2, as passed to RSSJON, must survive the
  // change, so that the fifth is still read as Alpha and not as a value of the Hs and Tz form.
  EXPECT_FLOAT_EQ(p[8], 2.0f);
}

TEST_F(Commands, ChangeUserSpectrum) {
  text("Name", "USR");
  text("Descr", "measured");
  reals("Freq", {0.3f, 0.1f});
  reals("Dens", {1.0f, 2.0f});
  int32_t st = -1;
  RSSUSR(st);
  ASSERT_EQ(st, 0);
  // Three points replace two, so the change has to store a new point count and not just new
  // ordinates.
  reals("Freq", {0.8f, 0.2f, 0.5f});
  reals("Dens", {1.0f, 2.0f, 3.0f});
  ASSERT_EQ(call(&PCCHAF, "Cha+WSP+Acc"), 0);
  EXPECT_FLOAT_EQ(parameters("USR")[0], 3.0f);
  std::vector<float> f(202, 0.5f);
  // 202 distinct ascending frequencies from 0.1 to 0.301, so that the number of points is the only
  // thing wrong with the list.
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = 0.1f + 0.001f * static_cast<float>(i);
  reals("Freq", f);
  lines.clear();
  EXPECT_EQ(call(&PCCHAF, "Cha+WSP+Acc"), 1);
  EXPECT_TRUE(saw("Maximum number of frequencies is: 201"));
  // The refusal comes before anything is stored: the spectrum still has its three points.
  EXPECT_FLOAT_EQ(parameters("USR")[0], 3.0f);
}

}  // namespace
}  // namespace respstat
