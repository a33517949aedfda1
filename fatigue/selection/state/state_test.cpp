// The fatigue-parameter state as the run and the stress reading see it:
// run settings from the settings and the blocks, the exponents in the run
// state, and the HOT and WNL readers installed for the stress reading.

#include <gtest/gtest.h>

#include "fatigue/run/env/env.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/selection_test_support.h"
#include "fatigue/selection/state/state.h"
#include "fatigue/stress/records/records.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace {

class SelectionState : public selection::test::SelectionModel {};

TEST_F(SelectionState, RunSettingsFollowTheSettingsAndBlocks) {
  model();
  ASSERT_TRUE(tabledb::DACHTC("FATIGUE CHECK POINTS", "CORN-PNT"));
  // Stored as a setting only, with the block not touched. The 1 expected below therefore shows
  // that the setting overrides the block's method on its way to the stress settings.
  ASSERT_TRUE(tabledb::DACHIC("WELD NORMAL LINE METHOD", 1));
  selection::FatigueParameters& p = selection::fatigueParameters();
  p.static_stress = true;
  p.static_load_case = 7;
  p.static_factor = 2.5f;
  p.long_term = true;
  p.long_term_codes = {1, 3};
  // Set by hand because apply_run_settings copies this flag and does not search the records for
  // references.
  selection::weldLineState().assigned = true;
  selection::apply_run_settings();
  const stress::StressRunSettings& s = stress::stressRunSettings();
  // The value is read into an 80-character buffer, so equality here also shows that the padding is
  // cut off.
  EXPECT_EQ(s.check_points, "CORN-PNT");
  EXPECT_EQ(s.weld_normal_line_method, 1);
  EXPECT_TRUE(s.weld_normal_line);
  EXPECT_TRUE(s.static_stress);
  EXPECT_EQ(s.static_load_case, 7);
  EXPECT_FLOAT_EQ(s.static_factor, 2.5f);
  EXPECT_EQ(s.long_term_codes, (std::vector<int32_t>{1, 3}));
}

// Needs no model: apply_run_state works from the blocks in memory and writes to the run state.
TEST(SelectionStateBlocks, ExponentsStopAtTheFirstNonPositive) {
  selection::LongTermDefinition& d = selection::longTermDefinition();
  d.levels_defined = true;
  // The 0 ends the list, so 2 and 4 are taken, the count is 2 and the 6 behind the 0 must not
  // appear.
  d.probability_exponents = {2, 4, 0, 6};
  selection::weibullFit().on = 1;
  selection::apply_run_state();
  run::RunState& r = run::runState();
  EXPECT_TRUE(r.logicalAt(run::kLogExponentSwitch));
  EXPECT_EQ(r.intAt(run::kPosExponentCount), 2);
  EXPECT_EQ(r.intAt(run::kPosExponents), 2);
  EXPECT_EQ(r.intAt(run::kPosExponents + 1), 4);
  // The first slot after the list must read zero, not the 6 that follows the terminator.
  EXPECT_EQ(r.intAt(run::kPosExponents + 2), 0);
  EXPECT_EQ(r.intAt(run::kPosWeibullOption), 1);
  // A non-positive first entry means no exponents at all, which turns the switch off although
  // levels_defined is still true.
  d.probability_exponents = {-1};
  selection::apply_run_state();
  EXPECT_FALSE(r.logicalAt(run::kLogExponentSwitch));
}

// Covers both lists: "Sp1" and "Sp3" are the standard names, "S1p" and "Syx" the accepted variants
// that map to the same codes.
TEST(SelectionStateBlocks, LongTermComponentNamesAndSpellings) {
  EXPECT_EQ(selection::long_term_code("Sp1"), 1);
  EXPECT_EQ(selection::long_term_code("S1p"), 1);
  EXPECT_EQ(selection::long_term_code("Syx"), 6);
  EXPECT_EQ(selection::long_term_code("Sp3"), 10);
  // Swapped letters are not accepted in general: "Szx" has code 7, but "Sxz" is in neither list.
  EXPECT_EQ(selection::long_term_code("Sxz"), 0);
}

TEST_F(SelectionState, InstalledReadersFindHotspotsAndWeldLines) {
  model();
  selection::install_check_point_tables();
  const stress::CheckPointTables& t = stress::checkPointTables();
  // Noted before any reader runs, for the comparison at the end of the test.
  const int32_t before = current();
  // The table without hotspots must give a plain zero, so that the count of 1 below comes from the
  // record added here.
  EXPECT_EQ(t.hotspot_count(), 0);
  const int32_t w = add("WNL", "WNL.NME", "W1", 12);
  const int32_t h = add("HOT", "HOT.NME", "H1", 12);
  in_model([&] {
    respdata::put_text(fid("WNL"), w, fid("WNL.STA"), "ACTIVE", 12);
    respdata::put_reals(fid("WNL"), w, fid("WNL.COS"), std::vector<float>{0.0f, 1.0f, 0.0f});
    respdata::put_real(fid("WNL"), w, fid("WNL.ANG"), 30.0f);
    respdata::put_int(fid("HOT"), h, fid("HOT.NDH"), 1003);
    respdata::put_text(fid("HOT"), h, fid("HOT.ELH"), "101", 12);
    // The link is the record address of the weld line, not its name. That is why weld_line_address
    // is expected to return w itself.
    respdata::put_int(fid("HOT"), h, fid("HOT.WNL"), w);
    // Four different values, of which the first and last are checked below, so a read that stops
    // short of the full array would show up.
    double xi[4] = {0.5, -1.0, 0.0, 1.0};
    int32_t used = 4;
    tabledb::DSXE(tabledb::JPUT, fid("HOT"), h, fid("HOT.XIH"), std::span<double>(xi), 4, used);
  });
  EXPECT_EQ(t.hotspot_count(), 1);
  stress::HotspotRecord r;
  ASSERT_TRUE(t.hotspot(h, r));
  EXPECT_EQ(r.name, "H1");
  EXPECT_EQ(r.node[0], 1003);
  EXPECT_EQ(r.element[0], "101");
  EXPECT_DOUBLE_EQ(r.xi[0][0], 0.5);
  EXPECT_DOUBLE_EQ(r.xi[0][3], 1.0);
  // An address without a record has to be refused by the existence test, as it is positive and
  // passes the range test.
  EXPECT_FALSE(t.hotspot(h + 1000, r));
  EXPECT_EQ(t.weld_line_address("HOTSPOT", "H1"), w);
  stress::WeldNormalLine line;
  // Follows the same path as a stress reading would: hotspot name to line address, then address to
  // line data.
  ASSERT_TRUE(t.weld_line(w, line));
  EXPECT_EQ(line.status, "ACTIVE");
  EXPECT_FLOAT_EQ(line.cosines[1], 1.0f);
  EXPECT_FLOAT_EQ(line.angle, 30.0f);
  EXPECT_EQ(current(), before) << "the reader gives back the directory it found";
}

TEST_F(SelectionState, DefineLongTermProbabilityFillsTheRunState) {
  model();
  int32_t st = 0;
  ui::XSPINT("LtpExp1", 2, st);
  ui::XSPINT("LtpExp2", 4, st);
  // The zero ends the list, so the 8 in the fourth field is ignored and {2, 4} is stored.
  ui::XSPINT("LtpExp3", 0, st);
  ui::XSPINT("LtpExp4", 8, st);
  ui::XSPALT("Weibull", "On", st);
  ASSERT_EQ(call("KDDFPA", "Def+Ltp+Acc"), 0);
  EXPECT_EQ(selection::longTermDefinition().probability_exponents, (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(selection::weibullFit().on, 1);
  run::RunState& r = run::runState();
  EXPECT_TRUE(r.logicalAt(run::kLogExponentSwitch));
  EXPECT_EQ(r.intAt(run::kPosExponentCount), 2);
  // With the first exponent negative no level is left. The action must fail with status 1 and keep
  // the {2, 4} accepted before, so a refused dialog loses nothing.
  ui::XSPINT("LtpExp1", -1, st);
  EXPECT_EQ(call("KDDFPA", "Def+Ltp+Acc"), 1);
  EXPECT_EQ(selection::longTermDefinition().probability_exponents, (std::vector<int32_t>{2, 4}));
  // Return periods come through their own action but share the Weibull switch, which goes back to
  // 0 here.
  ui::XSPREA("LtrYrs1", 100.0f, st);
  ui::XSPALT("Weibull", "Off", st);
  ASSERT_EQ(call("KDDFPA", "Def+Ltr+Acc"), 0);
  EXPECT_EQ(selection::longTermDefinition().return_periods, std::vector<float>{100.0f});
  EXPECT_EQ(selection::weibullFit().on, 0);
}

TEST_F(SelectionState, LongTermStressStaticLoadCaseAndWideBandReachTheRun) {
  model();
  int32_t st = 0;
  ui::XSPALT("LtsSwi", "On", st);
  // Sxx is code 3 and S1p code 1. The repeated Sxx is dropped and the blank ends the list, which
  // gives {3, 1}: the order of entry is kept, not sorted.
  ui::XSPTXT("LtsCmp1", "Sxx", st);
  ui::XSPTXT("LtsCmp2", "S1p", st);
  ui::XSPTXT("LtsCmp3", "Sxx", st);
  ui::XSPTXT("LtsCmp4", " ", st);
  ui::XSPTXT("LtsCmp5", "Szz", st);  // after the first blank: not read
  ui::XSPALT("LtsScf", "Yes", st);
  ui::XSPALT("LtsSys", "Global", st);
  ui::XSPALT("DefLngTrmStrSta", "Static Yes", st);
  ASSERT_EQ(call("KDDFPA", "Def+Lts+Acc"), 0);
  const selection::FatigueParameters& p = selection::fatigueParameters();
  EXPECT_TRUE(p.long_term);
  EXPECT_EQ(p.long_term_codes, (std::vector<int32_t>{3, 1}));
  EXPECT_TRUE(p.scf_applied);
  EXPECT_TRUE(p.global);
  EXPECT_TRUE(p.static_included);
  // One unknown name rejects the whole action, and the codes accepted earlier must survive it.
  ui::XSPTXT("LtsCmp1", "Abc", st);
  EXPECT_EQ(call("KDDFPA", "Def+Lts+Acc"), 1);
  EXPECT_TRUE(saw("unknown stress component"));
  EXPECT_EQ(p.long_term_codes, (std::vector<int32_t>{3, 1}));

  ui::XSPALT("StaSwi", "On", st);
  // Switching static stress on with load case 0 is refused, and the switch itself must stay off as
  // well.
  ui::XSPINT("StaLcs", 0, st);
  EXPECT_EQ(call("KDDFPA", "Def+Sta+Acc"), 1);
  EXPECT_FALSE(p.static_stress);
  ui::XSPINT("StaLcs", 7, st);
  ui::XSPREA("StaFac", 2.0f, st);
  ui::XSPREA("FacLimTen", 0.8f, st);
  ui::XSPREA("FacLimCom", 0.5f, st);
  ASSERT_EQ(call("KDDFPA", "Def+Sta+Acc"), 0);
  EXPECT_TRUE(p.static_stress);
  EXPECT_EQ(p.static_load_case, 7);
  EXPECT_FLOAT_EQ(p.static_factor, 2.0f);
  ui::XSPALT("WidBanCor", "On", st);
  ASSERT_EQ(call("KDDFPA", "Def+Wbc+Acc"), 0);
  EXPECT_TRUE(selection::longTermDefinition().wide_band_correction);

  // The run's own preparation hands them on.
  ASSERT_TRUE(run::runServices().prepareRun);
  // Goes through the service hook instead of calling selection::prepare_run, so the test also
  // covers that the hook is connected.
  run::runServices().prepareRun();
  const run::RunEnvironment& e = run::runEnvironment();
  EXPECT_TRUE(e.ltsDefined);
  EXPECT_EQ(e.nlts, 2);
  EXPECT_EQ(e.ltsCodes, (std::vector<int32_t>{3, 1}));
  EXPECT_TRUE(e.staticLoadCase);
  const run::CheckSettings& c = run::checkSettings();
  EXPECT_FLOAT_EQ(c.facLimTen, 0.8f);
  EXPECT_FLOAT_EQ(c.facLimCom, 0.5f);
  EXPECT_TRUE(c.wideBandCorrection);
  const stress::StressRunSettings& s = stress::stressRunSettings();
  EXPECT_TRUE(s.long_term);
  EXPECT_TRUE(s.scf_on_long_term);
  EXPECT_TRUE(s.long_term_global);
  // The same load case 7 reaches the stress settings, while the run environment above receives
  // just the on/off switch.
  EXPECT_EQ(s.static_load_case, 7);

  // With the switch off, a second preparation must clear what the first one handed over. e is a
  // reference to the shared environment, so it shows the new values.
  ui::XSPALT("LtsSwi", "Off", st);
  ASSERT_EQ(call("KDDFPA", "Def+Lts+Acc"), 0);
  run::runServices().prepareRun();
  EXPECT_FALSE(e.ltsDefined);
  EXPECT_EQ(e.nlts, 0);
}

}  // namespace
