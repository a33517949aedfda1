// PRINT LONG-TERM-RESPONSE on a model with executed runs that saved their
// results: the long-term response file of one element over two wave
// directions in return-period mode and of one hotspot in probability mode,
// line by line against the layout with the values of the long-term
// evaluation, and the refusals of the accept step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/print/longterm/longterm.h"
#include "fatigue/run/command/command.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/helpers/helpers.h"
#include "fatigue/run/longterm/longterm.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "fatigue/selection/state/state.h"
#include "base/print/print_test_support.h"
#include "frontend/line/line_test_support.h"
#include "platform/fortio/units.h"
#include "platform/sys/alloc.h"
#include "platform/sys/clock.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace {

// Drives the long-term print the way the dialog does: the helpers fill dialog fields and result
// tables, call("KDDLTR", action) runs the callback, and the tests compare its status, its messages
// and the written file. Much of the state is global (run environment, long-term definition, work
// arrays, dialog fields), so order matters: a run has to exist before checked() and stored(), and
// the component codes have to be in the environment before installStore().
class LongTermPrint : public run::test::WaveModel {
 protected:
  void TearDown() override {
    // An empty time source takes out the fixed clock from ready(), so that it does not reach the
    // tests that follow in the same process.
    platform::sys::set_local_time_source({});
    WaveModel::TearDown();
  }
  // Two directions with probability, two sea states each; the point
  // checks replaced by a recorder; every run saves its results.
  void ready() {
    // The run date is printed in the file heading, so the clock has to stand still before a run is
    // made for that line to be compared as a constant.
    frontend::testing_support::set_fixed_clock();
    model();
    two_sea_states_on_two_directions();
    // With these in place a run computes no fatigue results of its own. Whatever the print needs
    // from a check is put into the tables afterwards by checked() and stored().
    run::pointChecks().elements = [] { return 0; };
    run::pointChecks().hotspots = [] { return 0; };
    selection::LongTermDefinition& d = selection::longTermDefinition();
    // This flag is the property that the update test switches off again. The 10 comes back in the
    // heading line "Exceedance levels".
    d.levels_defined = true;
    d.exceedance_levels = 10;
  }
  // Fills the run dialog and accepts it; the result is the status of KDRUNC, 0 for success. The
  // save option goes to the element and the hotspot field alike, so one helper serves both kinds
  // of run.
  int32_t runAs(std::string_view name, std::string_view kind, std::string_view save = "Yes") {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "run", st);
    ui::XSPALT("FatChckTyp", kind, st);
    ui::XSPALT("SavResEle", save, st);
    ui::XSPALT("SavResHot", save, st);
    return call("KDRUNC", "Run+Fat+Acc");
  }
  int32_t hotspot() {
    // RSSDIR changes the current results directory for all code. The guard gives the caller its
    // own directory back when the helper returns.
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t rec = respdata::create_row(fid("HOT"), st);
    respdata::put_text(fid("HOT"), rec, fid("HOT.NME"), "HS1", 12);
    respdata::put_text(fid("HOT"), rec, fid("HOT.STA"), "ACTIVE", 12);
    // The three elements belong to the three printed positions: ELH with node NDH to the hotspot
    // itself, ELI to the point t/2 and ELJ to the point 3t/2. Here they give "1 at Node 3", "1"
    // and "2" in the expected file.
    respdata::put_text(fid("HOT"), rec, fid("HOT.ELH"), "1", 12);
    respdata::put_text(fid("HOT"), rec, fid("HOT.ELI"), "1", 12);
    respdata::put_text(fid("HOT"), rec, fid("HOT.ELJ"), "2", 12);
    respdata::put_int(fid("HOT"), rec, fid("HOT.NDH"), 3);
    return rec;
  }
  // The run's check-point list and one usage record, as a check leaves them.
  void checked(std::string_view name, std::string_view list, std::vector<int32_t> recs) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t run = run::findRun(name);
    // A failed ASSERT leaves only this helper, not the test that called it, so a missing run shows
    // up here first and then again in the print that follows.
    ASSERT_GT(run, 0);
    // The list name selects the field: "MEM" stores into RUN.MEM for an element run, "HOT" into
    // RUN.HOT for a hotspot run.
    respdata::dyn_store(fid("RUN"), run, fid(std::string("RUN.") + std::string(list)), std::span<const int32_t>(recs));
    const int32_t use = respdata::create_row(fid("USE"), st);
    ASSERT_GT(use, 0);
    respdata::put_int(fid("USE"), use, fid("USE.RUN"), run);
  }
  // Stored results of one check point: sea-state index, moments.
  void stored(int32_t run, int32_t point, int32_t position, int32_t n) {
    // The sizes below come from the environment of the run made last. Call this after the run it
    // belongs to and before the next one, which may have another number of wave directions.
    const run::RunEnvironment& e = run::runEnvironment();
    // The same three numbers identify the point in each table written here. An element is stored
    // with its element number as position, a hotspot with 1, 2 or 3.
    const int32_t key[3] = {run, point, position};
    // Creates a row with the key in the given directory. Its guard restores the previous directory
    // on return, so the caller has to select the directory again before it stores the values.
    auto row = [&](int32_t dir, const char* table) {
      app::DirectoryGuard keep;
      int32_t st = 0;
      respdata::RSSDIR(dir, st);
      const int32_t rec = respdata::create_row(fid(table), st);
      respdata::put_ints(fid(table), rec, fid(std::string(table) + ".IDT"), std::span<const int32_t>(key, 3));
      return rec;
    };
    // One index per slot and point, where the slots are the wave directions plus one for all
    // directions together. Two directions and four points give (2 + 1) * 4 = 12 values, all naming
    // sea state 1.
    std::vector<float> smx(static_cast<std::size_t>((e.ndirp + 1) * n), 1.0f), m0, m2;
    // Sea states run fastest and points slowest, so the value of sea state i at point p lands at
    // (p - 1) * nsea + i - 1.
    for (int32_t p = 1; p <= n; ++p)
      for (int32_t i = 1; i <= e.nsea; ++i) {
        m0.push_back(moment(i, p));
        // The factor has to be the same as in installStore(), so that the stored moments and those
        // handed to the print describe one response. Sea state 1 at point 1 gives 6.5 and 3.9.
        m2.push_back(0.6f * moment(i, p));
      }
    int32_t rec = row(3, "FS1");
    {
      app::DirectoryGuard keep;
      int32_t st = 0;
      respdata::RSSDIR(3, st);
      respdata::dyn_store(fid("FS1"), rec, fid("FS1.SMX"), std::span<const float>(smx));
    }
    app::DirectoryGuard keep;
    rec = row(5, "MM0");
    int32_t st = 0;
    // The directory is selected again because the guard inside row() has already put the earlier
    // one back.
    respdata::RSSDIR(5, st);
    respdata::dyn_store(fid("MM0"), rec, fid("MM0.MM0"), std::span<const float>(m0));
    rec = row(5, "MM2");
    respdata::RSSDIR(5, st);
    respdata::dyn_store(fid("MM2"), rec, fid("MM2.MM2"), std::span<const float>(m2));
  }
  // The name and stress-point result points of element MEM.
  struct Element {
    std::string name;
    int32_t npnt = 0;
    // Only the first npnt entries are filled. They are the numbers shown in the Pnt column, which
    // need not be the running index of the point.
    int32_t list[32] = {};
  };
  // Takes the record number in MEM, not the element number. The element number is the name read
  // here, which the tests convert with stoi, so the model's element names have to be numerals.
  Element element(int32_t mem) {
    Element el;
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t type = respdata::get_int(fid("MEM"), mem, fid("MEM.TYP"));
    el.name = run::trimmedName(respdata::get_text(fid("MEM"), mem, fid("MEM.NAM"), 8));
    int32_t surf = 0, nsp = 0;
    // The position text is the one the tests set as "ELEMENT CHECK POSITION", so the point list
    // found here agrees with the points the print goes through.
    run::KDETSP("STRS-PNT", type, surf, "", nsp, el.npnt, el.list);
    EXPECT_GE(el.npnt, 1);
    return el;
  }
  // Rises with both the sea state and the point, so results differ from point to point and the
  // last point has the largest: moment(1, 1) is 6.5, moment(2, 1) is 8.5 and moment(1, 2) is 7.0.
  static float moment(int32_t sea, int32_t point) { return 4.0f + 2.0f * sea + 0.5f * point; }
  // The component results as the results store hands them over, and the
  // run's list of long-term components (those of the environment) kept
  // with every run as a check that saves its results keeps it.
  static void installStore() {
    {
      const run::RunEnvironment& e = run::runEnvironment();
      // Only the first nlts codes count. They are copied now, so a later change of the environment
      // does not reach the lists kept with the runs.
      const std::vector<int32_t> codes(e.ltsCodes.begin(), e.ltsCodes.begin() + e.nlts);
      app::DirectoryGuard keep;
      int32_t st = 0;
      respdata::RSSDIR(2, st);
      int32_t tab = 0, fld = 0, jdyn = 0;
      tabledb::DSNMID("RUN.LTC", tab, fld, jdyn, st);
      // A failure here returns before the fetch function is replaced, and the print then does not
      // get the test's component results.
      ASSERT_EQ(st, 0);
      // The rows existing at this moment get the list. A run made later has none from here, so
      // tests with several runs call this after the last of them.
      for (const int32_t run : rows(2, "RUN")) respdata::dyn_store(tab, run, fld, std::span<const int32_t>(codes));
    }
    // The arguments for run, component and point are ignored: each fetch delivers the same
    // moments. The environment is looked up inside the function, so the sizes follow the run being
    // printed and not the one current at installation.
    print::longTermStore().fetchComponent = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t& st) {
      run::CheckWorkArrays& w = run::checkWorkArrays();
      const run::RunEnvironment& e = run::runEnvironment();
      // The number of points is taken from the work arrays, so the caller has to have set it
      // before it fetches.
      for (int32_t p = 1; p <= w.npnt; ++p) {
        for (int32_t i = 1; i <= e.nsea; ++i) {
          w.LtM0(i, p) = moment(i, p);
          w.LtM2(i, p) = 0.6f * moment(i, p);
        }
        for (int32_t r = 1; r <= e.ndirp + 1; ++r) w.SmxIndexLt(r, p) = 1;
        // Static stress differs by point, 11 at point 1 and 12 at point 2, and together with the
        // rising moments makes the last point the one with the largest maximum stress.
        w.StaticLt(p) = 10.0f + static_cast<float>(p);
      }
      st = 0;
    };
  }
  static void texts(std::string_view key, std::vector<std::string> v) {
    int32_t stored = 0, st = 0;
    ui::XSPTVC(key, v, static_cast<int32_t>(v.size()), stored, st);
  }
  static void alt(std::string_view key, std::string_view v) {
    int32_t st = 0;
    ui::XSPALT(key, v, st);
  }
  // The dialog for Element Results in return-period mode.
  static void elementResults(std::string_view file, std::vector<std::string> runs, std::vector<std::string> comps,
                             std::vector<std::string> pars) {
    // The wave directions are not set here. A test that wants certain ones fills
    // PriLtrEleRtnWavEle itself, as the test with twelve directions does.
    int32_t st = 0;
    ui::XSPTXT("PriLtrFilNam", file, st);
    texts("PriLtrRunNam", std::move(runs));
    alt("PriLtr", "Element");
    alt("PriLtrEleRes", "Element Results");
    alt("PriLtrEleInpEle", "Return Periods");
    texts("PriLtrEleRtnStrCmpEle", std::move(comps));
    texts("PriLtrEleRtnParEle", std::move(pars));
  }
  std::vector<std::string> file(const std::string& name) {
    // Closing the unit brings the lines still held in its buffer to the disk; without it the file
    // could be read incomplete.
    platform::fortio::close_unit(print::kLongTermUnit);
    return print_test::file_lines(path(name));
  }
  // Gives the 11-character number columns of the tables: 1.0 becomes " 1.0000E+00" with one
  // leading blank, and a minus sign takes the place of that blank.
  static std::string e104(float v) {
    char b[32];
    std::snprintf(b, sizeof b, v < 0 ? "%11.4E" : "%11.4E", static_cast<double>(v));
    return b;
  }
  static std::string pad(std::string s, std::size_t n) {
    // The resize fills short texts with blanks but also cuts long ones. "ReturnPeriod" fills its
    // 12 columns exactly and so stands without a blank before the point number.
    s.resize(n, ' ');
    return s;
  }
  static std::string num(int32_t v, int w) {
    char b[16];
    std::snprintf(b, sizeof b, "%*d", w, v);
    return b;
  }
  // The long-term values of the test's moments at point P, slot R.
  static run::LongTermResponse response(int32_t p, int32_t r, float life) {
    // KDLTRE receives no moments as arguments, so it evaluates the shared state, which has to be
    // filled by then; the tests call this after the print. The expected numbers thus come from the
    // evaluation itself, and the tests check that the print puts the right ones in the right
    // places.
    run::LongTermResponse out;
    int32_t st = 0;
    run::KDLTRE(1, 0, r, p, life, out, st);
    return out;
  }
};

// Compares the whole file. The index k moves on with each expected line and has to end at the
// file's length, so a surplus line fails just as a missing one does.
TEST_F(LongTermPrint, ElementOverTwoDirectionsInReturnPeriodMode) {
  ready();
  selection::longTermDefinition().return_periods = {1.0f, 100.0f};
  // With the fit off the heading says "Numerical fit", and the table of top levels has no Weibull
  // columns.
  selection::weibullFit().on = 0;
  // The expected values are computed with the same life of 20 years passed to response(); the two
  // have to be changed together.
  ASSERT_TRUE(tabledb::DACHRC("FATIGUE LIFE", 20.0f));
  ASSERT_TRUE(tabledb::DACHTC("ELEMENT CHECK POSITION", "STRS-PNT"));
  ASSERT_EQ(runAs("LT1", "Element Fatigue Check"), 0);
  const int32_t mem = rows(2, "MEM").front();
  checked("LT1", "MEM", {mem});
  run::RunEnvironment& e = run::runEnvironment();
  e.ltsDefined = true;
  e.nlts = 2;
  // The requested Sp1 stands second in the list, so the check for it has to look beyond the first
  // code.
  e.ltsCodes = {2, 1};  // Seq, Sp1
  // The expected slots 0.0, 30.0 and All rest on exactly two directions.
  ASSERT_EQ(e.ndirp, 2);
  const Element el = element(mem);
  const int32_t npnt = el.npnt;
  const int32_t* list = el.list;
  const std::string name = el.name;
  const int32_t number = std::stoi(name);
  stored(run::findRun("LT1"), mem, number, npnt);
  installStore();
  {
    int32_t st = 0;
    ui::XSPTXT("PriLtrFilNam", "LTRES", st);
  }
  alt("PriLtrFilApp", "New");
  texts("PriLtrRunNam", {"LT1"});
  alt("PriLtr", "Element");
  alt("PriLtrEleRes", "Element Fatigue Point Results");
  alt("PriLtrEleInpPnt", "Return Periods");
  // The component and one parameter are typed in lower case on purpose: the heading still has to
  // show "Sp1" and "MAX STRESS".
  texts("PriLtrEleRtnStrCmpPnt", {"sp1"});
  texts("PriLtrEleRtnWavPnt", {"ALL"});
  texts("PriLtrEleRtnParPnt", {"max stress", "RETURN PERIOD"});
  // Messages gather in this list, so it is emptied before the call to let said() see only what
  // this print reports.
  lines.clear();
  ASSERT_EQ(call("KDDLTR", "Pri+Ltr+Acc"), 0) << print_test::joined(lines);
  EXPECT_TRUE(said("Print of long term response for run LT1 All completed."));
  const std::vector<std::string> got = file("LTRES.lis");
  // The heading has 29 lines and the two lines after it are read without a further check, so at
  // least 31 lines are needed before indexing starts.
  ASSERT_GT(got.size(), 30u);
  // Blanks at the end count in the comparison: some lines are filled to 132 columns and others end
  // with their text. The line under the element name is filled to 24 columns, because the values
  // of the table below begin there: 12 for the parameter, 3 for the point, a blank, 7 for the slot
  // and a blank.
  const std::vector<std::string> head = {
      "#",
      "#",
      "# Long Term Responses",
      "# ===================",
      "# Program               : KELDAR       Interactive post-processor for stochastic fatigue analysis",
      "# Program id            : 1.0-01",
      "# Release date          : 31-DEC-2026",
      "# Run name              : LT1",
      "# Run date              : 05-MAR-2024  09:00:00",
      "# Fatigue points        : At element stress points",
      "#",
      "# Input:",
      "# Curve fitting method  : Numerical fit",
      "# Return periods (years):  1.000E+00 1.000E+02",
      "#                       : Stress amplitude scaled to input probability levels",
      "# Exceedance levels     : 10",
      "# Wave directions       : ALL",
      "# Parameters printed    : MAX STRESS    (= static + stress ampitude)",
      "#                       : RETURN PERIOD (= in years)",
      "# Stress component      : Sp1 - Maximum principal stress",
      "# Static stress         : Not included",
      "# SCF factors           : Not applied",
      "# Results printed for   : Element Fatigue Point Results",
      pad("#", 132),
      "#" + std::string(78, '-'),
      pad("#", 132),
      std::string(132, ' '),
      "ELEMENT: " + name,
      pad(std::string(9 + name.size(), '='), 24) + "Return Periods in years:",
  };
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(got[i], head[i]) << i;
  // The parameter table: heading, then per point and parameter three
  // slots (0, 30, All) and a blank line.
  std::size_t k = head.size();
  EXPECT_EQ(got[k++], "Parameter   Pnt Heading " + std::string(" 1.0000E+00 1.0000E+02"));
  // The rule spans the 24 leading columns and two values of 11, which makes 46.
  EXPECT_EQ(got[k++], std::string(46, '-'));
  const char* slots[3] = {"0.0", "30.0", "All"};
  for (int32_t p = 1; p <= npnt; ++p) {
    for (int q = 0; q < 2; ++q) {
      for (int32_t r = 1; r <= 3; ++r) {
        const run::LongTermResponse v = response(p, r, 20.0f);
        // The parameter name stands only in the first row of its block; the rows of the other
        // slots leave those 12 columns blank.
        std::string row = pad(r == 1 ? (q == 0 ? "MaxStress" : "ReturnPeriod") : "", 12) + num(list[p - 1], 3) + " " +
                          pad(slots[r - 1], 7) + " ";
        // The first parameter, maximum stress, is taken from u and the second, return period, from
        // p, with one value per requested period.
        for (int lv = 0; lv < 2; ++lv) row += e104(q == 0 ? v.u[lv] : v.p[lv]);
        ASSERT_LT(k, got.size());
        EXPECT_EQ(got[k++], row) << "point " << p << " parameter " << q << " slot " << r;
      }
      EXPECT_EQ(got[k++], std::string(132, ' '));
    }
  }
  EXPECT_EQ(got[k++], pad("Original stress amplitude.  Max level values:", 132));
  EXPECT_EQ(got[k++], pad("Pnt Heading  StressAmpl  Exceedance -log(Q)    ReturnPrd", 132));
  EXPECT_EQ(got[k++], pad(std::string(56, '-'), 132));
  for (int32_t p = 1; p <= npnt; ++p) {
    for (int32_t r = 1; r <= 3; ++r) {
      const run::LongTermResponse v = response(p, r, 20.0f);
      // A row is 3 + 1 + 7 + 2 + 4 * 11 = 57 characters wide. The test with two runs recognises
      // the rows of this table by that width.
      const std::string row = num(list[p - 1], 3) + " " + pad(slots[r - 1], 7) + "  " + e104(v.topAmplitude) +
                              e104(v.topExceedances) + e104(v.topExponent) + e104(v.topReturnPeriod);
      ASSERT_LT(k, got.size());
      EXPECT_EQ(got[k++], row) << p << " " << r;
    }
    EXPECT_EQ(got[k++], std::string(132, ' '));
  }
  EXPECT_EQ(k, got.size());
  // The values are those of a response: positive amplitudes at both periods.
  EXPECT_GT(response(1, 3, 20.0f).u[1], response(1, 3, 20.0f).u[0]);
  finish();
}

// Covers the other branch of the print: probability levels, a Weibull fit and the three positions
// of a hotspot. Only part of the heading is compared, while the tables after it are compared line
// by line to the end of the file.
TEST_F(LongTermPrint, HotspotInProbabilityModeWithWeibullParameters) {
  ready();
  // Each exponent becomes a column, titled "-Log(Q)=4" and "-Log(Q)=8".
  selection::longTermDefinition().probability_exponents = {4, 8};
  selection::weibullFit().on = 1;
  ASSERT_TRUE(tabledb::DACHRC("FATIGUE LIFE", 25.0f));
  ASSERT_EQ(runAs("LT1", "Element Fatigue Check"), 0);  // the saved element run the dialog asks for
  checked("LT1", "MEM", {rows(2, "MEM").front()});
  const int32_t hot = hotspot();
  ASSERT_EQ(runAs("HT1", "Hotspot Fatigue Check"), 0);
  checked("HT1", "HOT", {hot, 0, 0});
  const int32_t run = run::findRun("HT1");
  {
    // The run stored Weibull parameters.
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    respdata::put_int(fid("RUN"), run, fid("RUN.WBL"), 1);
  }
  run::RunEnvironment& e = run::runEnvironment();
  e.ltsDefined = true;
  e.nlts = 1;
  e.ltsCodes = {1};
  for (int32_t pos = 1; pos <= 3; ++pos) {
    // Each position is stored as a check point of its own with a single result point, told apart
    // by the last number of the key.
    stored(run, hot, pos, 1);
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(4, st);
    const int32_t rec = respdata::create_row(fid("FS2"), st);
    // The same key as in stored(), so that the Weibull row belongs to the same check point as the
    // moments.
    const int32_t key[3] = {run, hot, pos};
    respdata::put_ints(fid("FS2"), rec, fid("FS2.IDT"), std::span<const int32_t>(key, 3));
    // The scale and shape expected in the file are taken from response(), not from these numbers.
    const std::vector<float> wbp = {1.5f, 0.9f, 0.0f};
    respdata::dyn_store(fid("FS2"), rec, fid("FS2.WBP"), std::span<const float>(wbp));
  }
  installStore();
  int32_t st = 0;
  ui::XSPTXT("PriLtrFilNam", "HOTRES", st);
  alt("PriLtrFilApp", "New");
  texts("PriLtrRunNam", {"HT1"});
  alt("PriLtr", "Hotspot");
  alt("PriLtrHotInp", "Probability Levels");
  texts("PriLtrHotPrbStrCmp", {"SP1"});
  // Given without a decimal, the direction is still found; its rows are headed "30.0".
  texts("PriLtrHotPrbWav", {"30"});
  texts("PriLtrHotPrbPar", {"Stress Amplitude"});
  lines.clear();
  ASSERT_EQ(call("KDDLTR", "Pri+Ltr+Hot+Acc"), 0) << print_test::joined(lines);
  const std::vector<std::string> got = file("HOTRES.lis");
  // The fixed lines before this one are passed over by searching, and the offsets below count from
  // the line found.
  std::size_t k = 0;
  while (k < got.size() && got[k] != "# Curve fitting method  : Weibull fit") ++k;
  ASSERT_LT(k, got.size()) << print_test::joined(got);
  EXPECT_EQ(got[k + 1], "# Probability exponents : 4 8");
  EXPECT_EQ(got[k + 4], "# Wave directions       : 30");
  EXPECT_EQ(got[k + 5], "# Parameters printed    : STRESS AMPLITUDE");
  EXPECT_EQ(got[k + 8], "# SCF factors           : Not applied");
  EXPECT_EQ(got[k + 9], "# Results printed for   : Hotspot Results");
  // Ten lines from the curve fitting line to the one naming the results, then three comment lines
  // and a blank one, bring k to the first hotspot title.
  k += 14;
  const char* positions[3] = {"Hotspot", "Interpolation point t/2", "Interpolation point 3t/2"};
  const char* elements[3] = {"1 at Node 3", "1", "2"};
  for (int32_t pos = 0; pos < 3; ++pos) {
    const std::string a = std::string("HOTSPOT: HS1 - Position: ") + positions[pos];
    // The 15 blanks are the width of "HOTSPOT: HS1 - ", which puts Location right under Position.
    const std::string b = std::string(15, ' ') + "Location: at element " + elements[pos];
    // Each position takes ten lines with no blank line between them, so this one check covers all
    // the reads of the pass.
    ASSERT_LE(k + 10, got.size());
    EXPECT_EQ(got[k++], a);
    EXPECT_EQ(got[k++], b);
    // The underline follows the longer of the two title lines: for the hotspot itself that is the
    // location with 47 characters against 32, for the point t/2 the position with 48 against 37.
    EXPECT_EQ(got[k++], std::string(std::max(a.size(), b.size()), '='));
    EXPECT_EQ(got[k++], "Parameter   Pnt Heading -Log(Q)=4  -Log(Q)=8");
    EXPECT_EQ(got[k++], std::string(44, '-'));
    // Point 1 serves all three positions, since each holds one result point and the fetch gives
    // the same moments for each.
    const run::LongTermResponse v = response(1, 2, 25.0f);  // slot 2: the direction 30
    // A hotspot has no point number, so the four columns for it stay blank and the values still
    // begin after column 24.
    EXPECT_EQ(got[k++], "StrAmplitude    30.0    " + e104(v.s[0]) + e104(v.s[1]));
    EXPECT_EQ(got[k++], pad("Original stress amplitude.  Max level values:", 132));
    EXPECT_EQ(got[k++], pad("Pnt Heading  StressAmpl  Exceedance -log(Q)    ReturnPrd  WeibScale  WeibShape", 132));
    EXPECT_EQ(got[k++], pad(std::string(78, '-'), 132));
    // The two Weibull columns add 22 characters to the table, which is why its rule has 78 dashes
    // instead of 56.
    EXPECT_EQ(got[k++], "    30.0     " + e104(v.topAmplitude) + e104(v.topExceedances) + e104(v.topExponent) +
                            e104(v.topReturnPeriod) + e104(v.firstScale) + e104(v.firstShape));
  }
  EXPECT_EQ(k, got.size());
  EXPECT_TRUE(said("Print of long term response for run HT1 30 completed."));
  finish();
}

TEST_F(LongTermPrint, ComponentNotComputedByTheRunIsRefusedEvenAfterSp1) {
  ready();
  selection::longTermDefinition().return_periods = {10.0f};
  ASSERT_EQ(runAs("LT1", "Element Fatigue Check"), 0);
  const int32_t mem = rows(2, "MEM").front();
  checked("LT1", "MEM", {mem});
  run::RunEnvironment& e = run::runEnvironment();
  e.ltsDefined = true;
  e.nlts = 1;
  e.ltsCodes = {1};  // Sp1 only
  // Copies the list with Sp1 alone to the run, and this is what the request for Seq is measured
  // against. No point results are stored, as the refusal has to come without them.
  installStore();
  elementResults("SEQ", {"LT1"}, {"SEQ"}, {"MAX STRESS"});
  lines.clear();
  EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Acc"), 1);
  EXPECT_TRUE(said("Print long term response: Long term fatigue has not been calculated for stress component Seq "
                   "in run LT1. Results can not be printed."));
  finish();
}

TEST_F(LongTermPrint, RefusalsOfTheAccept) {
  ready();
  selection::longTermDefinition().return_periods = {10.0f};
  // Saved with "No", this run exists but offers nothing to print. As long as it is the only run,
  // the print reports an empty list even though the run is named in the dialog.
  ASSERT_EQ(runAs("NS1", "Element Fatigue Check", "No"), 0);
  checked("NS1", "MEM", {rows(2, "MEM").front()});
  int32_t st = 0;
  ui::XSPTXT("PriLtrFilNam", "REF", st);
  alt("PriLtr", "Element");
  alt("PriLtrEleRes", "Element Results");
  alt("PriLtrEleInpEle", "Return Periods");
  // No run saved its results.
  texts("PriLtrRunNam", {"NS1"});
  lines.clear();
  EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Acc"), 1);
  EXPECT_TRUE(said("Print long term response: Run name list is empty."));
  // Nor does the hotspot print find a hotspot run that saved its results.
  const int32_t hot = hotspot();
  alt("PriLtr", "Hotspot");
  lines.clear();
  EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Acc"), 1);
  EXPECT_TRUE(said("Print long term response: Run name list is empty."));
  alt("PriLtr", "Element");
  // From here on one element run has saved its results, so the list is no longer empty and naming
  // NS1 leads to the message about that run itself.
  ASSERT_EQ(runAs("LT1", "Element Fatigue Check"), 0);
  struct Case {
    const char* what;
    std::vector<std::string> runs, comps, pars;
    std::vector<const char*> messages;
  };
  // In the last case both wrong parameters have to be reported by one call, so checking goes on
  // after the first. It also shows that "MAX" is not taken as a short form of "MAX STRESS".
  const Case cases[] = {
      {"unknown run", {"NONE"}, {"Sp1"}, {"MAX STRESS"},
       {"The Run name NONE you have given does not exist. Please try again. If in doubt use command: PRINT RUN or "
        "PRINT RUN- OVERVIEW to see all existing runs."}},
      {"run without saved results", {"NS1"}, {"Sp1"}, {"MAX STRESS"},
       {"Print long term response: Run NS1 has not saved its results. Results can not be printed."}},
      {"illegal component", {"LT1"}, {"Sq1"}, {"MAX STRESS"},
       {"Print long term response: Stress component Sq1 is illegal. Check input and try again."}},
      {"two illegal parameters", {"LT1"}, {"Sp1"}, {"MAX", "MAX STRESS", "LIFE"},
       {"Print long term response: Parameter 'MAX' is illegal. Check input and try again.",
        "Print long term response: Parameter 'LIFE' is illegal. Check input and try again."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    texts("PriLtrRunNam", c.runs);
    texts("PriLtrEleRtnStrCmpEle", c.comps);
    texts("PriLtrEleRtnParEle", c.pars);
    lines.clear();
    EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Acc"), 1);
    for (const char* m : c.messages) EXPECT_TRUE(said(m)) << m << "\n" << print_test::joined(lines);
  }
  // A file name that does not fit with its extension is refused, not cut.
  const std::string longName(70, 'L');
  ui::XSPTXT("PriLtrFilNam", longName, st);
  texts("PriLtrRunNam", {"LT1"});
  texts("PriLtrEleRtnStrCmpEle", {"Sp1"});
  texts("PriLtrEleRtnParEle", {"MAX STRESS"});
  lines.clear();
  EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Acc"), 1);
  EXPECT_TRUE(said("Print long term response: File name " + longName + " is too long."));
  // A name cut to make room for the extension would have 68 characters plus ".lis", 72 in all; no
  // such file may have been left behind.
  EXPECT_FALSE(std::filesystem::exists(path(longName.substr(0, 68) + ".lis")));
  // Each kind of results prints the runs of its own kind: a hotspot run
  // asked for as element results, an element run as hotspot results.
  checked("LT1", "MEM", {rows(2, "MEM").front()});
  ASSERT_EQ(runAs("HT1", "Hotspot Fatigue Check"), 0);
  checked("HT1", "HOT", {hot, 0, 0});
  // A short name again, so that the length refusal does not come before the check of the run's
  // kind. The dialog still stands on Element here, which makes HT1 the wrong kind.
  ui::XSPTXT("PriLtrFilNam", "REF", st);
  texts("PriLtrRunNam", {"HT1"});
  lines.clear();
  EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Acc"), 1);
  EXPECT_TRUE(said("Run HT1 is a Hotspot fatigue check run. Choose Hotspot results to print it."))
      << print_test::joined(lines);
  alt("PriLtr", "Hotspot");
  texts("PriLtrRunNam", {"LT1"});
  lines.clear();
  EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Acc"), 1);
  EXPECT_TRUE(said("Run LT1 is an Element fatigue check run. Choose Element results to print it."))
      << print_test::joined(lines);
  lines.clear();
  EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Xyz"), 1);
  EXPECT_TRUE(said("Callback to KDLTR is illegal. Action code: Pri+Ltr+Xyz"));
  finish();
}

// A list of run names that cannot be allocated ends the call with -6 after
// the message of its routine: the dialog's run, and the runs an element or
// a hotspot print takes. The next call goes on.
TEST_F(LongTermPrint, RunListsThatCannotBeAllocatedAreReported) {
  ready();
  selection::longTermDefinition().return_periods = {10.0f};
  ASSERT_EQ(runAs("LT1", "Element Fatigue Check"), 0);
  checked("LT1", "MEM", {rows(2, "MEM").front()});
  const int32_t hot = hotspot();
  ASSERT_EQ(runAs("HT1", "Hotspot Fatigue Check"), 0);
  checked("HT1", "HOT", {hot, 0, 0});
  int32_t st = 0;
  ui::XSPTXT("PriLtrFilNam", "MEMORY", st);
  alt("PriLtrEleRes", "Element Results");
  alt("PriLtrEleInpEle", "Return Periods");
  // The site is both the place where the allocation is made to fail and the name expected in the
  // message. The kind leads the accept into the element or the hotspot routine.
  struct Case {
    const char* site;
    const char* action;
    const char* kind;
    const char* run;
  } cases[] = {{"KDDLTR", "Pri+Ltr+Upd", "Element", "LT1"},
               {"KDDLE", "Pri+Ltr+Acc", "Element", "LT1"},
               {"KDDLH", "Pri+Ltr+Acc", "Hotspot", "HT1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    alt("PriLtr", c.kind);
    texts("PriLtrRunNam", {c.run});
    platform::sys::inject_alloc_failure(c.site);
    lines.clear();
    EXPECT_EQ(call("KDDLTR", c.action), -6);
    EXPECT_TRUE(said("/" + std::string(c.site) + "/ ERROR IN MEMORY ALLOCATION")) << print_test::joined(lines);
    lines.clear();
    // Repeated without a new injection, the call has to get past the allocation. Only -6 is ruled
    // out, because this test stores no point results and sets no component or parameter, so the
    // accept may end with another status.
    EXPECT_NE(call("KDDLTR", c.action), -6);
    EXPECT_FALSE(said("ERROR IN MEMORY ALLOCATION")) << print_test::joined(lines);
  }
  // Takes away whatever injected failure might be left, so that it cannot strike in a later test.
  platform::sys::clear_alloc_failures();
  finish();
}

TEST_F(LongTermPrint, UpdateShowsTheRunKindAndTheInputCaseOfTheDefinition) {
  ready();
  selection::longTermDefinition().return_periods = {10.0f};
  ASSERT_EQ(runAs("LT1", "Element Fatigue Check"), 0);
  checked("LT1", "MEM", {rows(2, "MEM").front()});
  alt("PriLtrEleRes", "Element Fatigue Point Results");
  // Set against the definition, which holds return periods only, so that the update has something
  // to correct.
  alt("PriLtrEleInpPnt", "Probability Levels");
  lines.clear();
  EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Upd"), 0);
  // The text gets its width before the calls that read the fields into it, and trimmedName drops
  // the fill before each comparison.
  std::string v(36, ' ');
  int32_t st = 0;
  ui::XSGALT("PriLtr", v, st);
  // The test does not set this field itself; the kind follows from LT1, an element run and the
  // only run there is.
  EXPECT_EQ(run::trimmedName(v), "Element");
  // Only return periods are defined: the point item turns to them.
  ui::XSGALT("PriLtrEleInpPnt", v, st);
  EXPECT_EQ(run::trimmedName(v), "Return Periods");
  ui::XSGTXT("PriLtrFilNam", v, st);
  // No file name was entered, so the update supplies its default.
  EXPECT_EQ(run::trimmedName(v), "Keldar");
  // Switched off: the property message, and the action still goes on.
  selection::longTermDefinition().levels_defined = false;
  lines.clear();
  EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Upd"), 0);
  EXPECT_TRUE(said("Print Long Term Response: Property turned off. Turn on property and enter probabilities or "
                   "return periods by commands DEFINE LONG-TERM-PROBABILITY and DEFINE LONG-TERM-RETURN-PERIODS"));
  finish();
}

TEST_F(LongTermPrint, EachRunIsPrintedWithItsOwnWaveDirections) {
  ready();
  selection::longTermDefinition().return_periods = {10.0f};
  ASSERT_TRUE(tabledb::DACHTC("ELEMENT CHECK POSITION", "STRS-PNT"));
  const int32_t mem = rows(2, "MEM").front();
  const Element el = element(mem);
  const int32_t npnt = el.npnt;
  const int32_t* list = el.list;
  const std::string name = el.name;
  // LT1 over both directions, LT2 over the first only.
  ASSERT_EQ(runAs("LT1", "Element Fatigue Check"), 0);
  checked("LT1", "MEM", {mem});
  // Has to come before LT2 is made, while the environment still has two directions: LT1 needs
  // three slots per point and LT2 only two.
  stored(run::findRun("LT1"), mem, std::stoi(name), npnt);
  // A probability of zero takes the second direction out of the next run. Directions are counted
  // from 0 here, and the check of ndirp below confirms the effect.
  direction(1, 0.0f, "SCAT1");
  ASSERT_EQ(runAs("LT2", "Element Fatigue Check"), 0);
  checked("LT2", "MEM", {mem});
  ASSERT_EQ(run::runEnvironment().ndirp, 1);
  stored(run::findRun("LT2"), mem, std::stoi(name), npnt);
  run::RunEnvironment& e = run::runEnvironment();
  e.ltsDefined = true;
  e.nlts = 1;
  e.ltsCodes = {1};
  // Called after both runs so that each gets its component list. The environment is that of LT2 by
  // now, so LT1 comes out with its three slots only if the print goes by the run it is printing.
  installStore();
  elementResults("TWO", {"LT1", "LT2"}, {"Sp1"}, {"STATIC STRESS", "MAX STRESS"});
  ASSERT_EQ(call("KDDLTR", "Pri+Ltr+Acc"), 0) << print_test::joined(lines);
  const std::vector<std::string> got = file("TWO.lis");
  // Per run its top-level table shows the slots of its own directions:
  // 0, 30 and all for LT1; 0 and all for LT2.
  std::vector<std::string> runs;
  std::vector<std::vector<std::string>> slots;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i].rfind("# Run name              : ", 0) == 0) runs.push_back(got[i].substr(26));
    if (got[i].rfind("Pnt Heading", 0) != 0) continue;
    slots.emplace_back();
    // Skips the column titles and the rule, then takes rows of the 57-character width. A blank
    // line has another length and ends the table. The slot name sits after the point number and a
    // blank, in 7 columns from index 4.
    for (std::size_t j = i + 2; j < got.size() && got[j].size() == 57; ++j)
      slots.back().push_back(run::trimmedName(got[j].substr(4, 7)));
  }
  EXPECT_EQ(runs, (std::vector<std::string>{"LT1", "LT2"}));
  ASSERT_EQ(slots.size(), 2u) << print_test::joined(got);
  EXPECT_EQ(slots[0], (std::vector<std::string>{"0.0", "30.0", "All"}));
  EXPECT_EQ(slots[1], (std::vector<std::string>{"0.0", "All"}));
  // Element Results: the static stress of the point with the largest
  // maximum stress, here the last point (the moments rise with it).
  const std::string number = std::to_string(list[npnt - 1]);
  // The point number is right-aligned in 3 columns after the 12 of the name, so point 1 gives two
  // blanks and the digit. The subtraction needs a number of at most three digits.
  const std::string statics = "StaticStress" + std::string(3 - number.size(), ' ') + number;
  int32_t shown = 0;
  for (const std::string& l : got) shown += l.rfind(statics, 0) == 0 ? 1 : 0;
  // One line for each of the two runs, both at the last point; another point chosen in either run
  // would lower the count.
  EXPECT_EQ(shown, 2);
  finish();
}

TEST_F(LongTermPrint, LongListOfWaveDirectionsContinuesOnALineOfItsOwn) {
  // Does without ready(), since it needs twelve directions from 0 to 330 degrees instead of two.
  // It therefore sets the check replacement and the definition itself, and leaves the clock alone
  // because no date is compared.
  std::vector<float> dirs;
  for (int i = 0; i < 12; ++i) dirs.push_back(30.0f * static_cast<float>(i));
  model(dirs);
  statistics("SCAT1", "SCATTER", cells(1));
  // Equal shares of 1/12 give each direction a probability above zero, so none drops out of the
  // run as in the test with two runs.
  for (std::size_t k = 0; k < dirs.size(); ++k) direction(k, 1.0f / 12.0f, "SCAT1");
  ASSERT_TRUE(tabledb::DACHIC("ELEMENTS SO FAR", 3));
  run::pointChecks().elements = [] { return 0; };
  selection::LongTermDefinition& d = selection::longTermDefinition();
  d.levels_defined = true;
  d.return_periods = {10.0f};
  ASSERT_EQ(runAs("LT1", "Element Fatigue Check"), 0);
  const int32_t mem = rows(2, "MEM").front();
  checked("LT1", "MEM", {mem});
  run::RunEnvironment& e = run::runEnvironment();
  e.ltsDefined = true;
  e.nlts = 1;
  e.ltsCodes = {1};
  installStore();
  elementResults("DIRS", {"LT1"}, {"Sp1"}, {"MAX STRESS"});
  std::vector<std::string> names;
  for (float a : dirs) {
    char b[16];
    std::snprintf(b, sizeof b, "%.1f", static_cast<double>(a));
    names.push_back(b);
  }
  texts("PriLtrEleRtnWavEle", names);
  // The print stops at the element without stored results; the heading
  // is written before.
  lines.clear();
  // stored() was left out, so there is no FS1 row in directory 3 and the call ends with -1. The
  // file can still be read for its heading.
  EXPECT_EQ(call("KDDLTR", "Pri+Ltr+Acc"), -1);
  const std::vector<std::string> got = file("DIRS.lis");
  std::size_t k = 0;
  while (k < got.size() && got[k].rfind("# Wave directions", 0) != 0) ++k;
  // Two lines are read below, so the one after the match has to exist as well.
  ASSERT_LT(k + 1, got.size());
  // Eight directions fit on the first line, 0.0 to 210.0, and the other four follow on the second,
  // which carries no title of its own.
  EXPECT_EQ(got[k], "# Wave directions       : 0.0 30.0  60.0  90.0  120.0  150.0  180.0  210.0");
  EXPECT_EQ(got[k + 1], "#                    : 240.0  270.0  300.0  330.0");
  EXPECT_TRUE(said("Could not get fatigue results data from database. directory 3."));
  finish();
}

}  // namespace
