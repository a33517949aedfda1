/*
 * Drives FCSDEF with action texts and checks the status, the messages, the settings in a fresh
 * model database and the module state it leaves behind. A test puts field values in the dialog
 * buffer with the ui::XSP routines, sends "Def+<group>+Upd" or "+Acc" through call(), and reads
 * the outcome back with the setting helpers. An update fills the buffer from the database and an
 * accept goes the other way, so tests that need a group's other fields present run the update
 * first and type their own values after it. Settings must exist before a group can change them,
 * which is why the fixture creates them.
 */
#include "framecheck/define/define.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/msg_test_support.h"
#include "framecheck/define/framecheck_test_support.h"
#include "envfat/library/newdb_test_support.h"
#include "drawing/core/state.h"
#include "platform/sys/stop.h"
#include "respdata/access/rowio.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace framecheck {
namespace {

using tabledb::JCKEY;
using tabledb::JIVAR;

// The name is 8 characters wide, and the redesign test relies on that width: it writes its section
// names with it and expects them back right-aligned in 8 places.
constexpr respdata::FieldDef kSec[] = {
    {"SEC.NAM", JCKEY, 0, 8, "Section name"}, {"SEC.VIS", JIVAR, 0, 0, "Deleted mark"},
};

// A new model database with the RUN and SEC tables, the library's SN
// curves and the settings that the groups under test read.
class FrameDefine : public envfat::testing_support::NewDatabaseTest {
 protected:
  // The order matters: the file and its directory come first, then the table definitions up to
  // end_definitions, and the settings after that. Unit 20 is used for the file, the directory and
  // the "FIL DBS UNIT" setting, so the number has to be changed in all these places together.
  void SetUp() override {
    DsTest::SetUp();
    testing_support::install_message_hooks();
    new_file(20, "model.db");
    new_dir(20, 1, 1 << 23, 90, 560);
    int32_t st = 0;
    tabledb::DADADM(st);
    tabledb::DADCTB(st);
    define_common_tables();
    testing_support::define_run_table();
    respdata::define_table({"SEC", "Sections", kSec});
    end_definitions(20, 1);
    int32_t one = 1;
    tabledb::DASDIR("INSTALL", one);
    tabledb::DAINIC("FIL DBS UNIT", 20, " ", st);
    stock_database();
    // A change of a key that the database does not hold is only reported as an error, so the
    // settings that the tests change or accept are created here first. The common value 1.0 also
    // makes the eight colour limits equal, which passes the descending-order check when a test
    // accepts them as shown.
    for (const char* k : {"FATIGUE LIFE", "FATIGUE EXPOSURE", "DEFAULT FATIGUE SF", "GLOBAL FPD", "MARSHALL FACTOR",
                          "GLOBAL FAB TOL", "UNIT LEN FACTOR", "REF EMOD KSI", "REF EMOD MPA", "BRACE TOLERANCE",
                          "MATERIAL FACTOR", "GRAVITY", "CCLIM ONE", "CCLIM TWO", "CCLIM THREE", "CCLIM FOUR",
                          "CCLIM FIVE", "CCLIM SIX", "CCLIM SEVEN", "CCLIM EIGHT", "CCLINE WIDTH"})
      tabledb::DAINRC(k, 1.0f, " ", st);
    // These start at 0. The converter tests count on that when they run an update before they type
    // a text of their own.
    for (const char* k : {"BEAM SPLIT STUCT", "API RP2A VERSION", "AISC USE G", "ISO CRITICAL JOINT", "TENSION LABEL",
                          "LOADCASE NAME", "RESULT FORCE COMP", "SUPPORT REACTION PRINT", "STRESS TABLE PHA",
                          "ISO XJOINT OMAE", "MEMBER RED RESTORE", "ELAST CAPA ONLY", "CALC HYDRO METHOD",
                          "INCL VMIS CHECK", "SECT CAPA CHECK", "STABIL CAP CHECK", "MEMBER RED ANTSEC",
                          "COLCOD NOFLEV", "COLCOD VALUE", "COLCOD LEGEND", "LABEL ALIGNMENT", "COLOR CODING",
                          "PRINT ALTERNATIVE", "PUNCH CHK DATA", "FATIGUE TIME OPTION", "TIME STEP INTERVAL"})
      tabledb::DAINIC(k, 0, " ", st);
    // The two "none" names differ: the curve's has a leading dollar sign and the run's has not.
    // The fatigue tests compare with exactly these texts.
    tabledb::DAINTC("DEFAULT SN CURVE", "$NONE", " ", st);
    tabledb::DAINTC("ACCUMULATE FATIGUE RUN", "NONE", " ", st);
    tabledb::DAINTC("WIDE BAND CORRECTION FACTOR", "OFF", " ", st);
    for (const char* k : {"COLOR ONE", "COLOR TWO", "COLOR THREE", "COLOR FOUR", "COLOR FIVE", "COLOR SIX",
                          "COLOR SEVEN", "COLOR EIGHT", "COLOR NINE"})
      tabledb::DAINTC(k, "RED", " ", st);
    const std::vector<float> three{1.0f, 1.0f, 1.0f};
    for (const char* k : {"MINIMUM SCF", "GLOBAL SCF", "BENDING SCF FAC"}) tabledb::DACHRA(k, 3, three, 0, st);
  }

  // Runs the callback on ACTION; STATUS and the messages written.
  std::pair<int32_t, std::string> call(std::string action) {
    // FCSDEF sets the status to 0 on entry and no test expects -9, so a call that left the status
    // untouched would be noticed.
    int32_t status = -9;
    const auto out = base::msg_test::capture([&] { FCSDEF(action, status); });
    return {status, out.out + out.err};
  }
  // A failed ASSERT in this helper, as in the others below, leaves only the helper. The test goes
  // on, and later failures may merely follow from the first one.
  static void alt(std::string_view key, std::string_view text) {
    int32_t st = 0;
    ui::XSPALT(key, text, st);
    ASSERT_EQ(st, 0);
  }
  static void real(std::string_view key, float v) {
    int32_t st = 0;
    ui::XSPREA(key, v, st);
    ASSERT_EQ(st, 0);
  }
  static void text(std::string_view key, std::string_view v) {
    int32_t st = 0;
    ui::XSPTXT(key, v, st);
    ASSERT_EQ(st, 0);
  }
  static int32_t int_setting(std::string_view key) {
    // No test expects -999, so a get that writes nothing ends as a mismatch in the caller and not
    // as a plausible 0. The real and text getters preset their results for the same reason.
    int32_t v = -999;
    tabledb::DAGEIC(key, v);
    return v;
  }
  static float real_setting(std::string_view key) {
    float v = -999.0f;
    tabledb::DAGERC(key, v);
    return v;
  }
  // The width is the length of the buffer handed to the get, so expected texts must be padded with
  // blanks to it: "NONE" read with width 8 compares as "NONE" and four blanks.
  static std::string text_setting(std::string_view key, std::size_t width) {
    std::string v(width, '?');
    tabledb::DAGETC(key, v);
    return v;
  }
  // Adds one row to the RUN table. The second DSNMID call replaces the field number with that of
  // RUN.TYP, while the record number stays good because both fields belong to the same table.
  static void run_row(std::string_view name, std::string_view type) {
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0, ierr = 0;
    tabledb::DSNMID("RUN.NAM", tab, fld, jdyn, st);
    const int32_t rec = respdata::new_row(tab, ierr);
    ASSERT_GT(rec, 0);
    respdata::put_text(tab, rec, fld, name, 8);
    tabledb::DSNMID("RUN.TYP", tab, fld, jdyn, st);
    respdata::put_text(tab, rec, fld, type, 16);
  }
  // Takes the curve from the library so that no test depends on a particular curve name. A library
  // without curves gives an empty text, which the caller has to check.
  static std::string first_curve() {
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
    tabledb::DSNMID("SNC.NAM", tab, fld, jdyn, st);
    int32_t rec = tabledb::JNOADR;
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    return rec > 0 ? respdata::get_text(tab, rec, fld, 16) : std::string();
  }
};

// --- The converter, through the groups that use each kind of table -----------
struct AcceptCase {
  // The part of the action between "Def+" and "+Upd" or "+Acc". It may contain a plus itself, as
  // "Pre+CCP" does.
  const char* group;
  const char* field;
  const char* setting;
  const char* typed;
  int32_t stored;
};

class Converter : public FrameDefine, public testing::WithParamInterface<AcceptCase> {};

// The update fills the fields of the group, the typed text then replaces one of them, and the
// accept converts it. Typing before the update would be lost, as the update writes the field
// again.
TEST_P(Converter, AcceptStoresTheValueOfTheFirstMatchingRow) {
  const AcceptCase& c = GetParam();
  // Every field of the group present, so that the group's other items store too.
  ASSERT_EQ(call(std::string("Def+") + c.group + "+Upd").first, 0);
  // No row stores 77, so the last check can pass only if the accept wrote the setting. The change
  // comes after the update, which has thus seen the 0 from SetUp and not this value.
  tabledb::DACHIC(c.setting, 77);
  alt(c.field, c.typed);
  EXPECT_EQ(call(std::string("Def+") + c.group + "+Acc").first, 0);
  EXPECT_EQ(int_setting(c.setting), c.stored) << c.field << " \"" << c.typed << "\"";
}

// The stored number does not follow the wording of the switch: "Off" gives 0 for PrtSimp but 1 for
// AssSec. "20071" gives 0 because the whole text is compared, whereas "ISOxx" still counts as ISO
// and gives 0 because only its beginning is. "junk" gives 6, the same number as "MZ".
INSTANTIATE_TEST_SUITE_P(
    Rows, Converter,
    testing::Values(
        // first 3 characters compared; the last row takes every other text
        AcceptCase{"BSp", "BspStru", "BEAM SPLIT STUCT", "CAN anything", 1},
        AcceptCase{"BSp", "BspStru", "BEAM SPLIT STUCT", "NONE", 0},
        AcceptCase{"BSp", "BspStru", "BEAM SPLIT STUCT", "ALL JOINTS", 2},
        AcceptCase{"BSp", "BspStru", "BEAM SPLIT STUCT", "whatever", 2},
        // whole texts without trailing blanks
        AcceptCase{"STDVER", "APIopt", "API RP2A VERSION", "2007 ", 1},
        AcceptCase{"STDVER", "APIopt", "API RP2A VERSION", "2002", 0},
        AcceptCase{"STDVER", "APIopt", "API RP2A VERSION", "20071", 0},
        AcceptCase{"AIS", "TorsG", "AISC USE G", "INCL", 1}, AcceptCase{"AIS", "TorsG", "AISC USE G", "EXCLUDE", 0},
        AcceptCase{"AIS", "TorsG", "AISC USE G", "x", 0},
        AcceptCase{"ISO", "ISOJI", "ISO CRITICAL JOINT", "NONE", 0},
        AcceptCase{"ISO", "ISOJI", "ISO CRITICAL JOINT", "CRITICAL", 1},
        // On/Off switches ignore case
        AcceptCase{"Pre+Prt", "PrtSimp", "PRINT ALTERNATIVE", "Off", 0},
        AcceptCase{"Pre+Prt", "PrtSimp", "PRINT ALTERNATIVE", "OFF", 0},
        AcceptCase{"Pre+Prt", "PrtSimp", "PRINT ALTERNATIVE", "On", 1},
        AcceptCase{"Pre+CCP", "Lc_Nam", "LOADCASE NAME", "on", 1},
        AcceptCase{"Pre+CCP", "Lc_Nam", "LOADCASE NAME", "Split", 2},
        AcceptCase{"Pre+For", "ForCom", "RESULT FORCE COMP", "MZ", 6},
        AcceptCase{"Pre+For", "ForCom", "RESULT FORCE COMP", "QY", 2},
        AcceptCase{"Pre+For", "ForCom", "RESULT FORCE COMP", "junk", 6},
        AcceptCase{"Pre+Res", "SupRea", "SUPPORT REACTION PRINT", "Loadxyz", 0},
        AcceptCase{"Pre+Res", "SupRea", "SUPPORT REACTION PRINT", "Joint", 1},
        AcceptCase{"MPm", "ElClass", "ELAST CAPA ONLY", "ON", 1},
        AcceptCase{"MPm", "ElClass", "ELAST CAPA ONLY", "maybe", 0},
        AcceptCase{"MRe+Opt", "AssSec", "MEMBER RED RESTORE", "Off", 1},
        AcceptCase{"MRe+Opt", "AssSec", "MEMBER RED RESTORE", "x", 0},
        AcceptCase{"ISO", "ISOQU", "ISO XJOINT OMAE", "ISOxx", 0},
        AcceptCase{"ISO", "ISOQU", "ISO XJOINT OMAE", "any", 1}));

struct UpdateCase {
  const char* group;
  const char* field;
  const char* setting;
  int32_t value;
  const char* shown;
};

// The opposite direction of the converter: from a stored number to the text in the dialog.
class ConverterUpdate : public FrameDefine, public testing::WithParamInterface<UpdateCase> {};

// The setting must be changed before the update, since the update is what reads it and puts the
// text in the buffer.
TEST_P(ConverterUpdate, UpdateShowsTheRowOfTheValueOrTheMarkedRow) {
  const UpdateCase& c = GetParam();
  tabledb::DACHIC(c.setting, c.value);
  ASSERT_EQ(call(std::string("Def+") + c.group + "+Upd").first, 0);
  std::string got(30, '?');
  int32_t st = 0;
  ui::XSGALT(c.field, got, st);
  ASSERT_EQ(st, 0);
  // Trailing blanks are cut before the comparison. For a text of blanks only, find_last_not_of
  // gives npos, and npos + 1 wraps to 0, so the result is empty and not an out-of-range cut.
  EXPECT_EQ(got.substr(0, got.find_last_not_of(' ') + 1), c.shown) << c.field << " " << c.value;
}

// A number without a row of its own shows the marked row, which need not be the row that takes
// unknown texts. For ElClass the number 3 shows "ON", while the unknown text "maybe" is stored as
// 0; for AssSec 7 shows "Off", while "x" is stored as 0, which is shown as "On".
INSTANTIATE_TEST_SUITE_P(Rows, ConverterUpdate,
                         testing::Values(UpdateCase{"Pre+For", "ForCom", "RESULT FORCE COMP", 0, "MZ"},
                                         UpdateCase{"Pre+For", "ForCom", "RESULT FORCE COMP", 4, "MX"},
                                         UpdateCase{"ISO", "ISOQU", "ISO XJOINT OMAE", 1, "OMAE"},
                                         UpdateCase{"ISO", "ISOQU", "ISO XJOINT OMAE", 5, "ISO"},
                                         UpdateCase{"MRe+Opt", "AssSec", "MEMBER RED RESTORE", 7, "Off"},
                                         UpdateCase{"MRe+Opt", "AssSec", "MEMBER RED RESTORE", 0, "On"},
                                         UpdateCase{"MPm", "ElClass", "ELAST CAPA ONLY", 3, "ON"},
                                         UpdateCase{"Pre+Prt", "PrtSimp", "PRINT ALTERNATIVE", 9, "On"},
                                         UpdateCase{"Pre+CCP", "Lc_Nam", "LOADCASE NAME", 4, "Split"}));

// The update makes the group hold 1, and the database is then set to 0. Finding 1 again shows that
// the accept writes back the held value; a group that just skipped the unknown text would leave 0.
TEST_F(FrameDefine, AnUnknownTextKeepsTheValueTheGroupHeld) {
  tabledb::DACHIC("STRESS TABLE PHA", 1);
  ASSERT_EQ(call("Def+Pre+Str+Upd").first, 0);
  tabledb::DACHIC("STRESS TABLE PHA", 0);  // changed behind the group's back
  alt("PhaAng", "Sometimes");
  EXPECT_EQ(call("Def+Pre+Str+Acc").first, 0);
  EXPECT_EQ(int_setting("STRESS TABLE PHA"), 1);
}

// --- Dispatch ------------------------------------------------------------------
TEST_F(FrameDefine, AnUnknownGroupWordIsIllegal) {
  const auto [status, out] = call("Def+Xyz+Upd");
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("Callback to S/R FCSDEF is illegal. Action code : Def+Xyz+Upd"), std::string::npos) << out;
}

// The status is 0 although the message says "not implemented", so a caller cannot tell from the
// status that nothing was stored. The two blanks after the colon come from MSGATX(2, ...), the
// single ones around "Action code :" from MSGATX(1, ...).
TEST_F(FrameDefine, UnitsAreShownAndNotImplemented) {
  alt("Length", "METER");
  alt("Force", "NEWTON");
  alt("Temp", "CELSIUS");
  const auto [status, out] = call("Def+Uni+Acc");
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("Length unit      :  METER"), std::string::npos) << out;
  EXPECT_NE(out.find("Temperature unit :  CELSIUS"), std::string::npos) << out;
  EXPECT_NE(out.find("Callback to S/R FCSDEF is not implemented. Action code : Def+Uni+Acc"), std::string::npos)
      << out;
}

// FCSDEF searches for "Def+FST" anywhere in the text, unlike the THD and FET prefixes, which must
// stand at the start. Here it is found at position 4, and the 11 characters from there are
// "Def+FST+Acc", so "Run+" and "+More" have no effect.
TEST_F(FrameDefine, TheTimeSeriesFileGroupIsFoundInsideALongerText) {
  alt("FSTOnFile", "On");
  text("Prefix", "pre");
  text("Name", "series");
  alt("FilForm", ".csv");
  alt("FatStrTimSer", "Write");
  EXPECT_EQ(call("Run+Def+FST+Acc+More").first, 0);
  const FrameDefineState& s = frameDefineState();
  EXPECT_TRUE(s.fst_on_file);
  EXPECT_FALSE(s.fst_read);
  EXPECT_EQ(s.fst_form, ".csv");
  // Seven characters are compared for a six-letter name, so the blank after "series" is checked
  // too and nothing from "pre" or a longer name may follow.
  EXPECT_EQ(s.fst_name.substr(0, 7), "series ");
}

TEST_F(FrameDefine, OffInAnyCaseTurnsTheTimeHistoryFilesOff) {
  // The switches of "Def+THD" and "Def+FST" compare with "Off" without
  // regard to case.
  const struct {
    const char* typed;
    bool on;
  } cases[] = {{"On", true}, {"OFF", false}, {"off", false}, {"Off", false}};
  // "On" comes first so that "OFF" has something to switch off. A comparison that missed one of
  // the later spellings would turn the switch on again and fail.
  for (const auto& c : cases) {
    for (const char* k : {"THToFile", "FSTOnFile"}) alt(k, c.typed);
    text("Prefix", "pre");
    text("Name", "series");
    for (const char* k : {"Format1", "Format2", "FilForm", "FatStrTimSer"}) alt(k, "Read");
    EXPECT_EQ(call("Def+THD+Acc").first, 0);
    EXPECT_EQ(call("Def+FST+Acc").first, 0);
    EXPECT_EQ(frameDefineState().time_history_to_file, c.on) << c.typed;
    EXPECT_EQ(frameDefineState().fst_on_file, c.on) << c.typed;
  }
}

// "Def+THD+Other" is cut to "Def+THD+Oth", which is neither update nor accept, so FCSDEF returns
// with status 0 and without the illegal-action message. The last check needs the switch to be off
// beforehand; the test above leaves it off, as its last row types "Off".
TEST_F(FrameDefine, OtherTimeHistoryTextsDoNothing) {
  text("Prefix", "changed");
  EXPECT_EQ(call("Def+THD+Other").first, 0);
  EXPECT_EQ(call("Def+FET+Upd").first, 0);
  EXPECT_FALSE(frameDefineState().time_history_to_file);
}

// --- The time range of time-history fatigue ------------------------------------
struct RangeCase {
  float typed;         // "TRS"
  float start;         // row 7 afterwards
  float first_index;   // row 9
  bool changed;        // the change is reported
  bool warned;         // outside the series
};
class TimeRange : public FrameDefine, public testing::WithParamInterface<RangeCase> {};

// The indexes are one less than the row numbers: t[6] and t[7] are the start and end in use, t[8]
// and t[9] the numbers of their instants. With step 0.5 from 0, the end 100 is instant 100 / 0.5 +
// 1 = 201.
TEST_P(TimeRange, TheStartIsSnappedToASavedInstant) {
  const RangeCase& c = GetParam();
  // One series from 0 to 100 with step 0.5, its whole range in use.
  std::vector<float>& t = timeSeriesTable();
  t.assign(15, 0.0f);
  t[0] = 0.0f, t[1] = 100.0f, t[2] = 0.5f, t[6] = 0.0f, t[7] = 100.0f, t[8] = 1.0f, t[9] = 201.0f, t[10] = 1.0f;
  alt("FatExpTim", "Unit Time");
  real("TRS", c.typed);
  real("TRE", 100.0f);
  int32_t st = 0;
  ui::XSPINT("TSI", 1, st);
  real("TSSL", 0.0f);
  const auto [status, out] = call("Def+FET+Acc");
  EXPECT_EQ(status, 0);
  EXPECT_FLOAT_EQ(t[6], c.start);
  EXPECT_FLOAT_EQ(t[8], c.first_index);
  EXPECT_FLOAT_EQ(t[7], 100.0f);
  EXPECT_EQ(out.find("Range values do not") != std::string::npos, c.changed) << out;
  EXPECT_EQ(out.find("Warning! Start time") != std::string::npos, c.warned) << out;
}

// The start moves up to the next saved instant, not to the nearest: 10.2 lies between 10.0 and
// 10.5 and becomes 10.5, instant 10.5 / 0.5 + 1 = 22. An excess as small as that of 10.004 is
// dropped and gives 10.0, instant 21, but is still reported as a change. A start before the series
// becomes its first instant and also gives the warning.
INSTANTIATE_TEST_SUITE_P(Cases, TimeRange,
                         testing::Values(RangeCase{10.2f, 10.5f, 22.0f, true, false},
                                         RangeCase{10.0f, 10.0f, 21.0f, false, false},
                                         RangeCase{10.004f, 10.0f, 21.0f, true, false},
                                         RangeCase{-5.0f, 0.0f, 1.0f, true, true}));

// Having no series is no error: both actions return status 0, the table stays empty and no range
// reaches the "TimRng" field.
TEST_F(FrameDefine, WithoutTimeSeriesTheTimeRangeDoesNothing) {
  real("TRS", 10.2f);
  EXPECT_EQ(call("Def+FET+Acc").first, 0);
  EXPECT_EQ(call("TimRng+Fil").first, 0);
  EXPECT_TRUE(timeSeriesTable().empty());
  int32_t n = 0, st = 0;
  std::vector<float> v(3, 0.0f);
  ui::XSGRVC("TimRng", v, 3, n, st);
  EXPECT_EQ(n, 0);
}

// --- Groups --------------------------------------------------------------------
TEST_F(FrameDefine, PhaseAnglesAreSortedAndCloseOnesDropped) {
  // Four angles go in and three come out: 10 moves to the front, and 30.005 is dropped because it
  // is only 0.005 above 30. The input is in degrees and the setting in radians, hence the factor
  // 0.017453292, which is pi / 180.
  const std::vector<float> phi{30.0f, 30.005f, 60.0f, 10.0f};
  int32_t stored = 0, st = 0;
  ui::XSPRVC("Phi", phi, 4, stored, st);
  real("MFac", 1.0f);
  real("Gra", 9.81f);
  real("Ang", 90.0f);
  ASSERT_EQ(call("Def+Def+Acc").first, 0);
  std::vector<float> got(50, 0.0f);
  int32_t count = 0;
  tabledb::DAGERA("PHASE ANGLES", 50, 1, count, got, st);
  ASSERT_EQ(count, 3);
  EXPECT_FLOAT_EQ(got[0], 10.0f * 0.017453292f);
  EXPECT_FLOAT_EQ(got[1], 30.0f * 0.017453292f);
  EXPECT_FLOAT_EQ(got[2], 60.0f * 0.017453292f);
  EXPECT_FLOAT_EQ(real_setting("BRACE TOLERANCE"), 90.0f * 3.1415927f / 180.0f);
}

// Fewer than eight limits may be given; the test repeats the last one for the remaining levels.
struct LimitCase {
  std::vector<float> limits;
  int32_t status;
  float second;  // "CCLIM TWO" afterwards
};
class ColourLimits : public FrameDefine, public testing::WithParamInterface<LimitCase> {};

// Equal neighbours are allowed, so 100, 80, 80, 50 passes with the 50 repeated to the end. With
// 100, 120 the status is 1, yet "CCLIM TWO" holds 120 afterwards: the refusal does not undo what
// was stored.
TEST_P(ColourLimits, LimitsMustDescend) {
  const LimitCase& c = GetParam();
  ASSERT_EQ(call("Def+Pre+CCP+Upd").first, 0);
  constexpr const char* kLevels[8] = {"FirLev", "SecLev", "ThrLev", "FouLev", "FivLev", "SixLev", "SevLev", "EigLev"};
  constexpr const char* kPrefix[8] = {"FirLim", "SecLim", "ThrLim", "FouLim", "FivLim", "SixLim", "SevLim", "EigLim"};
  constexpr const char* kColours[8] = {"RED", "ORANGE", "YELLOW", "GREEN", "CYAN", "MAGENTA", "VIOLET", "BLUE"};
  for (int k = 0; k < 8; ++k) {
    alt(kLevels[k], kColours[k]);
    const float v = k < static_cast<int>(c.limits.size()) ? c.limits[static_cast<std::size_t>(k)] : c.limits.back();
    // The field names carry the level twice, as a word and as a digit: "FirLim1", "SecLim2" and so
    // on up to "EigLim8".
    real(std::string(kPrefix[k]) + std::to_string(k + 1), v);
  }
  const auto [status, out] = call("Def+Pre+CCP+Acc");
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(out.find("Limit values must be in descending order") != std::string::npos, c.status == 1) << out;
  EXPECT_FLOAT_EQ(real_setting("CCLIM TWO"), c.second);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourLimits,
                         testing::Values(LimitCase{{100, 80, 80, 50}, 0, 80.0f}, LimitCase{{100, 120}, 1, 120.0f}));

// FGCADR ends in a program stop for this argument. The throwing handler turns the stop into
// something that capture can take and report in code, so the test program survives. The previous
// handler has to be put back, or later tests would run with this one.
TEST_F(FrameDefine, AnUnknownLookupKindIsAProgrammingError) {
  const auto previous = platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  int32_t dir = 0, rec = 0, status = 0, code = -1;
  const auto out = base::msg_test::capture([&] { FGCADR("TYP", "M1", dir, rec, status); }, &code);
  platform::sys::set_stop_handler(previous);
  EXPECT_EQ(code, 1);
  const std::string all = out.out + out.err;
  for (const char* line : {"Programming error. Sorry!", "Routine FGCADR with a TYP argument.",
                           "Program deliberately crashed for traceback", "Please contact your ORVEL representative"})
    EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
}

// The switch has two homes, the setting in the database and the text settings of the drawing
// library, and the accept must keep them equal. The second "On" shows that the library follows
// back after "Off" as well.
TEST_F(FrameDefine, TheLabelAlignmentSetsTextAlongLinesOfTheDrawingLibrary) {
  const struct {
    const char* typed;
    int32_t along;
  } cases[] = {{"On", 1}, {"Off", 0}, {"On", 1}};
  for (const auto& c : cases) {
    ASSERT_EQ(call("Def+Pre+CCP+Upd").first, 0);
    alt("LabAlig", c.typed);
    EXPECT_EQ(call("Def+Pre+CCP+Acc").first, 0);
    EXPECT_EQ(int_setting("LABEL ALIGNMENT"), c.along) << c.typed;
    EXPECT_EQ(gdrawing::detail::textSettings().along_line, c.along) << c.typed;
  }
}

// Each accept has to create its array, long enough for the given element. For "PXopb" that is 23
// elements, with the value in v[22] and zeros before it.
TEST_F(FrameDefine, AnArrayElementIsStoredInItsOwnPlace) {
  // Only the last field of each array is given; the arrays do not exist yet.
  const struct {
    const char* group;
    const char* field;
    const char* key;
    int32_t element;
  } cases[] = {{"RFL", "PXopb", "LRFD RES FACTORS", 23},
               {"AIS", "LRFDO", "AISC 2010 FACTORS", 10},
               {"ISO", "ISOMC2", "ISO RES FACTORS", 16},
               {"PSl", "CBSBOS", "MIN SCF SEPARATE", 8}};
  for (const auto& c : cases) {
    real(c.field, 0.75f);
    // The status is left unchecked on purpose of the setup: the other fields of the group are not
    // in the buffer, and a failed get makes a group report 1.
    call("Def+" + std::string(c.group) + "+Acc");
    // The preset -1 tells the two cases apart: a 0 in v[0] was read from the database, an
    // untouched element would still be -1.
    std::vector<float> v(30, -1.0f);
    int32_t count = 0, st = 0;
    tabledb::DAGERA(c.key, 30, 1, count, v, st);
    ASSERT_EQ(count, c.element) << c.key;
    EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(c.element - 1)], 0.75f) << c.key;
    EXPECT_FLOAT_EQ(v[0], 0.0f) << c.key;
  }
}

// The test depends on SetUp not creating the settings behind these three fields. Once they were
// added there, the expected "change" message would no longer appear.
TEST_F(FrameDefine, AcceptReadsNoSettingItStores) {
  // Keys that the database does not hold: accept reports the change it
  // cannot make, and reads nothing.
  const struct {
    const char* action;
    const char* field;
    const char* typed;
  } cases[] = {{"Def+MRe+Opt+Acc", "RedMod", "On"}, {"Def+PSl+Acc", "SCFLim", "Limits"}, {"Def+JPm+Acc", "GMROpt", "Auto"}};
  for (const auto& c : cases) {
    alt(c.field, c.typed);
    const auto [status, out] = call(c.action);
    EXPECT_NE(out.find("Attempt to change a non-existing"), std::string::npos) << c.action << "\n" << out;
    EXPECT_EQ(out.find("Attempt to get a non-existing"), std::string::npos) << c.action << "\n" << out;
  }
}

TEST_F(FrameDefine, AFailedGetStoresNothingAndTheGroupReportsIt) {
  // "UniLF" is not in the buffer: the unit stays, the others are stored.
  real("RefEksi", 29000.0f);
  real("RefEMPa", 200000.0f);
  tabledb::DACHRC("UNIT LEN FACTOR", 2.5f);
  // Status 1 means that at least one field failed, not that nothing was stored: the two moduli are
  // taken although the unit factor is not.
  EXPECT_EQ(call("Def+MPm+Acc").first, 1);
  EXPECT_FLOAT_EQ(real_setting("UNIT LEN FACTOR"), 2.5f);
  EXPECT_FLOAT_EQ(real_setting("REF EMOD KSI"), 29000.0f);
  EXPECT_FLOAT_EQ(real_setting("REF EMOD MPA"), 200000.0f);
}

class FatigueConstants : public FrameDefine {
 protected:
  // Starts from a complete set of fields, as the update shows them, and replaces four. A test that
  // wants another constant changed must put it in the buffer after this call, because the update
  // in here would overwrite it.
  void fill(std::string_view run, std::string_view curve) {
    ASSERT_EQ(call("Def+Fat+Upd").first, 0);
    real("Fat", 40.0f);
    real("FGFab", 7.0f);
    text("FatAcc", run);
    text("DSN", curve);
  }
};

TEST_F(FatigueConstants, BlankRunAndCurveGiveTheirNoneNames) {
  fill("", "");
  EXPECT_EQ(call("Def+Fat+Acc").first, 0);
  EXPECT_FLOAT_EQ(real_setting("FATIGUE LIFE"), 40.0f);
  EXPECT_FLOAT_EQ(real_setting("GLOBAL FAB TOL"), 1.0f);  // "FGFab" is not read
  EXPECT_EQ(text_setting("ACCUMULATE FATIGUE RUN", 8), "NONE    ");
  EXPECT_EQ(text_setting("DEFAULT SN CURVE", 16), "$NONE           ");
}

// A constant that must be above 0 but arrives below the smallest normal
// single precision value (typed as 1e-300, say, and kept as 0) is refused
// and no constant is changed; the smallest normal value is taken.
TEST_F(FatigueConstants, AConstantKeptAsZeroIsRefusedAndNothingIsStored) {
  const struct Case {
    const char* field;
    float value;
    bool taken;
  } cases[] = {{"Fat", 0.0f, false},    {"Fat", 1e-40f, false},    {"FatSF", 0.0f, false},
               {"Mar", 1e-39f, false},  {"GSopb", 0.0f, false},    {"Fat", FLT_MIN, true}};
  for (const Case& c : cases) {
    // The life is set back to 25 for each row, while fill() types 40. In the "FatSF" row the life
    // itself is good, so finding 25 shows that one bad constant keeps the others from being stored
    // too.
    tabledb::DACHRC("FATIGUE LIFE", 25.0f);
    fill("", "");
    real(c.field, c.value);
    EXPECT_EQ(call("Def+Fat+Acc").first, c.taken ? 0 : 1) << c.field << " " << c.value;
    const float life = std::string_view(c.field) == "Fat" && c.taken ? c.value : c.taken ? 40.0f : 25.0f;
    EXPECT_EQ(real_setting("FATIGUE LIFE"), life) << c.field << " " << c.value;
  }
}

TEST_F(FatigueConstants, TheShownNoneNamesAreTakenBack) {
  // Update shows "$NONE" and "NONE"; accepting them unchanged is no error.
  ASSERT_EQ(call("Def+Fat+Upd").first, 0);
  std::string curve(16, '?');
  int32_t st = 0;
  ui::XSGTXT("DSN", curve, st);
  EXPECT_EQ(curve, "$NONE           ");
  EXPECT_EQ(call("Def+Fat+Acc").first, 0);
  EXPECT_EQ(text_setting("DEFAULT SN CURVE", 16), "$NONE           ");
  EXPECT_EQ(text_setting("ACCUMULATE FATIGUE RUN", 8), "NONE    ");
}

TEST_F(FatigueConstants, ARunThatIsNoFatigueRunIsRefused) {
  run_row("Y1", "YIELD");
  // "F0" makes the effect of the refusal visible: the setting ends as "NONE", so the refused run
  // replaces the earlier name by the none name and does not keep it.
  tabledb::DACHTC("ACCUMULATE FATIGUE RUN", "F0      ");
  fill("Y1", "");
  const auto [status, out] = call("Def+Fat+Acc");
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("is a YIELD"), std::string::npos) << out;
  EXPECT_EQ(text_setting("ACCUMULATE FATIGUE RUN", 8), "NONE    ");
  EXPECT_FLOAT_EQ(real_setting("FATIGUE LIFE"), 40.0f);  // stored before the check
}

TEST_F(FatigueConstants, TheRefusalOfARunIsOneMessageFramedByBlankLines) {
  const struct {
    const char* run;
    const char* text;
  } cases[] = {{"NOSUCH", "does not exist. Accumulate fatigue run is"}, {"Y1", "run, not a FATIGUE run."}};
  run_row("Y1", "YIELD");
  for (const auto& c : cases) {
    fill(c.run, "");
    const auto [status, out] = call("Def+Fat+Acc");
    EXPECT_EQ(status, 1);
    // Only the first line of a message carries the severity mark.
    std::vector<std::string> lines;
    // Splits the output at the line ends. A last line without one ends at out.size(); without that
    // cap, e would stay npos, e + 1 would wrap to 0 and the loop would start again from the
    // beginning without end.
    for (std::size_t b = 0, e; b < out.size(); b = e + 1) {
      e = out.find('\n', b);
      if (e == std::string::npos) e = out.size();
      lines.push_back(out.substr(b, e - b));
    }
    std::size_t marked = 0;
    for (const std::string& l : lines)
      if (l.find('*') != std::string::npos) ++marked;
    EXPECT_EQ(marked, 1u) << out;
    ASSERT_GE(lines.size(), 3u) << out;
    // The first line may hold only blanks and asterisks, so the severity mark stands on the blank
    // line above the text and the text itself starts further down.
    EXPECT_EQ(lines.front().find_first_not_of(" *"), std::string::npos) << out;
    EXPECT_NE(out.find(c.text), std::string::npos) << out;
  }
}

TEST_F(FatigueConstants, AFatigueRunAndALibraryCurveAreAccepted) {
  run_row("F1", "FATIGUE");
  const std::string curve = first_curve();
  ASSERT_FALSE(curve.empty());
  fill("F1", curve);
  EXPECT_EQ(call("Def+Fat+Acc").first, 0);
  EXPECT_EQ(text_setting("ACCUMULATE FATIGUE RUN", 8), "F1      ");
  EXPECT_EQ(text_setting("DEFAULT SN CURVE", 16), curve);
}

TEST_F(FatigueConstants, AMissingRunOrCurveIsRefused) {
  fill("NOSUCH", "");
  auto [status, out] = call("Def+Fat+Acc");
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("does not exist. Accumulate fatigue run is"), std::string::npos) << out;
  fill("", "NO-CURVE");
  // std::tie writes into the two names bound above, so the checks that follow see the second call
  // and not the first.
  std::tie(status, out) = call("Def+Fat+Acc");
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("SN curve NO-CURVE does not exist."), std::string::npos) << out;
  EXPECT_EQ(text_setting("DEFAULT SN CURVE", 16), "$NONE           ");
}

TEST_F(FrameDefine, WideBandSwitchStoresOnOrOffOnly) {
  // The setting starts as "OFF" from SetUp, so the first row shows a real change. The stored texts
  // are compared with their blanks, at a width of 4.
  for (const auto& [typed, stored] : std::vector<std::pair<const char*, const char*>>{
           {"On", "ON  "}, {"Maybe", "ON  "}, {"off", "OFF "}}) {
    alt("WidBanCor", typed);
    EXPECT_EQ(call("Def+Wid+Ban+Acc").first, 0);
    EXPECT_EQ(text_setting("WIDE BAND CORRECTION FACTOR", 4), stored) << typed;
  }
}

TEST_F(FrameDefine, RedesignSectionsAreKeptWithTheirCount) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0, ierr = 0;
  tabledb::DSNMID("SEC.NAM", tab, fld, jdyn, st);
  for (const char* n : {"PIPE1", "BOX2"}) {
    const int32_t rec = respdata::new_row(tab, ierr);
    respdata::put_text(tab, rec, fld, respdata::fit(n, 8), 8);
  }
  // "pipe1" is typed in lower case and still finds the section PIPE1; the saved list then holds
  // the table's spelling, right-aligned in 8 characters.
  const std::vector<std::string> names{"pipe1", "BOX2"};
  int32_t stored = 0;
  ui::XSPTVC("MSecTab", names, 2, stored, st);
  const auto first = call("Def+MRe+Sec+Acc");
  ASSERT_EQ(first.first, 0) << first.second;
  EXPECT_EQ(int_setting("MEMBER RED ANTSEC"), 2);
  std::vector<std::string> saved(2, std::string(8, ' '));
  int32_t count = 2;
  tabledb::DAGETA("MEMBER RED SECTIONS", 2, 1, count, saved, 8, st);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(saved[0], "   PIPE1");
  EXPECT_EQ(saved[1], "    BOX2");

  // One unknown section refuses the list, and the count of 2 from the accept before it stays as it
  // was.
  const std::vector<std::string> bad{"NOSEC"};
  ui::XSPTVC("MSecTab", bad, 1, stored, st);
  const auto [status, out] = call("Def+MRe+Sec+Acc");
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("Section    NOSEC does not exist."), std::string::npos) << out;
  EXPECT_EQ(int_setting("MEMBER RED ANTSEC"), 2);
}

}  // namespace
}  // namespace framecheck
