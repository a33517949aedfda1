// The check drivers through RUN FATIGUE-CHECK on a transferred model with
// hotspots written into the table directly: the walk over the hotspots'
// points, the usage records with their point kinds, the usage factors
// against the narrow-band closed form, the highest-usage report and the
// worst-point and thickness rules.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/run/command/command.h"
#include "app/run/env/env.h"
#include "app/run/envp/wave_test_support.h"
#include "app/run/pointcheck/pointcheck.h"
#include "app/run/records/records.h"
#include "app/run/work/work.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace {

constexpr float kSlope = 3.0f, kLogA = 12.0f, kH = 10.0f;

struct UseRow {
  float usage, cycles;
  int32_t htp, pos, run, hot;
  std::string mem;
};

class Drivers : public run::test::WaveModel {
 protected:
  std::vector<int32_t> kinds;  // point kinds handed to the transfer reader

  // One-cell scatter diagram on the first direction, a one-segment SN curve
  // as the default curve, and a transfer reader that gives amplitude H at
  // the t/2 point, 2H at the 3t/2 point and 3H at the hotspot.
  void ready() {
    model();
    statistics("SCAT1", "SCATTER", cells(1));
    direction(0, 1.0f, "SCAT1");
    direction(1, 0.0f, "NONE");
    snCurve("TESTCURVE");
    ASSERT_TRUE(tabledb::DACHTC("DEFAULT SN CURVE", "TESTCURVE"));
    run::pointCheckServices().transfer = [this](const run::PointTransfer& pt, int32_t& status) {
      status = 0;
      kinds.push_back(pt.kind);
      run::CheckWorkArrays& w = run::checkWorkArrays();
      const run::RunEnvironment& e = run::runEnvironment();
      for (int32_t d = 1; d <= e.ndir; ++d)
        for (int32_t i = 1; i <= e.nfrq; ++i) {
          w.TfP1max(i, d, 1) = pt.kind == 2 ? kH : 2.0f * kH;
          if (pt.kind == 3) w.HotTransfer(i, d) = 3.0f * kH;
        }
    };
  }
  void snCurve(std::string_view name) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    const int32_t tab = fid("SNC");
    int32_t rec = 0, ierr = 0;
    tabledb::DSRECN(tab, rec, ierr);
    ASSERT_GT(rec, 0);
    respdata::put_text(tab, rec, fid("SNC.NAM"), name, 16);
    respdata::put_text(tab, rec, fid("SNC.TYP"), "USER", 72);
    const float par[10] = {kSlope, 0, 0, kLogA, 0, 0, 0, 0, 0, 0};
    respdata::put_reals(tab, rec, fid("SNC.PAR"), par);
  }
  // A HOT row NAME with STATUS whose three points lie in element ELEMENT.
  int32_t hotspot(std::string_view name, std::string_view status, std::string_view element = "101") {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t tab = fid("HOT");
    int32_t rec = 0, ierr = 0;
    tabledb::DSRECN(tab, rec, ierr);
    EXPECT_GT(rec, 0);
    respdata::put_text(tab, rec, fid("HOT.NME"), name, 12);
    respdata::put_text(tab, rec, fid("HOT.STA"), status, 12);
    for (const char* f : {"HOT.ELH", "HOT.ELI", "HOT.ELJ"}) respdata::put_text(tab, rec, fid(f), element, 12);
    return rec;
  }
  int32_t run(std::string_view name, std::string_view save = "No") {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "A test run", st);
    ui::XSPALT("FatChckTyp", "Hotspot Fatigue Check", st);
    ui::XSPALT("SavResEle", save, st);
    ui::XSPALT("SavResHot", save, st);
    lines.clear();
    return call("KDRUNC", "Run+Fat+Acc");
  }
  std::vector<UseRow> useRows() {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    std::vector<UseRow> out;
    const int32_t tab = fid("USE");
    int32_t rec = tabledb::JNOADR;
    for (;;) {
      tabledb::DSADAD(tab, tabledb::JALLNX, rec);
      if (rec <= 0) break;
      out.push_back({respdata::get_real(tab, rec, fid("USE.REA")), respdata::get_real(tab, rec, fid("USE.CYC")),
                     respdata::get_int(tab, rec, fid("USE.HTP")), respdata::get_int(tab, rec, fid("USE.POS")),
                     respdata::get_int(tab, rec, fid("USE.RUN")), respdata::get_int(tab, rec, fid("USE.HOT")),
                     respdata::get_text(tab, rec, fid("USE.MEM"), 8)});
    }
    return out;
  }
};

// D = sum_k P_k nu0 T / A (2 sqrt(2 m0))^m Gamma(1 + m/2) from the moments the
// check left in the work arrays for point 1.
double closedForm(double years) {
  const run::CheckWorkArrays& w = run::checkWorkArrays();
  const run::RunEnvironment& e = run::runEnvironment();
  double d = 0.0;
  for (int32_t k = 1; k <= e.nsea; ++k) {
    const double m0 = const_cast<run::CheckWorkArrays&>(w).MomM0(k, 1);
    const double m2 = const_cast<run::CheckWorkArrays&>(w).MomM2(k, 1);
    const double nu0 = std::sqrt(m2 / m0) / (2.0 * M_PI);
    d += e.seaState(k).probability * nu0 * years * 31536000.0 / std::pow(10.0, kLogA) *
         std::pow(2.0 * std::sqrt(2.0 * m0), kSlope) * std::tgamma(1.0 + kSlope / 2.0);
  }
  return d;
}

TEST_F(Drivers, HotspotRunStoresUsageFactorsOfEveryPointInWalkOrder) {
  ready();
  const int32_t h1 = hotspot("HS1", "ACTIVE");
  hotspot("HSOFF", "INACTIVE");
  hotspot("HSGONE", "ACTIVE", "999");  // its element does not exist
  const int32_t h3 = hotspot("HS3", "ACTIVE");
  ASSERT_EQ(run("R1"), 0) << ::testing::PrintToString(lines);
  EXPECT_TRUE(said("Run R1 completed."));
  // The missing element is reported; the walk goes on to HS3.
  EXPECT_TRUE(said("Hotspot HSGONE : element 999 does not exist; the point is not checked."));
  const std::vector<UseRow> rows = useRows();
  ASSERT_EQ(rows.size(), 6u);
  const int32_t htp[6] = {20001, 30001, 10001, 20003, 30003, 10003};
  const int32_t hot[6] = {h1, h1, h1, h3, h3, h3};
  const int32_t record = run::findRun("R1");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].htp, htp[i]) << i;
    EXPECT_EQ(rows[i].hot, hot[i]) << i;
    EXPECT_EQ(rows[i].pos, 1) << i;
    EXPECT_EQ(rows[i].run, record) << i;
    EXPECT_EQ(rows[i].mem, "101     ") << i;
    EXPECT_GT(rows[i].usage, 0.0f) << i;
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{2, 3, 2, 3}));
  // D grows with the amplitude to the power m: 2^3 and 3^3 of the t/2 value.
  EXPECT_NEAR(rows[1].usage / rows[0].usage, 8.0f, 1e-3f);
  EXPECT_NEAR(rows[2].usage / rows[0].usage, 27.0f, 1e-2f);
  // The last point checked was a hotspot: its moments are still in the work arrays.
  float life = 0.0f;
  tabledb::DAGERC("FATIGUE LIFE", life);
  EXPECT_NEAR(rows[5].usage, closedForm(life), 2e-4 * closedForm(life));
  EXPECT_TRUE(said("H I G H E S T U S A G E F A C T O R S"));
  EXPECT_TRUE(said("To print the results from the run R1, use command:"));
  finish();
}

// A run that saves its results reaches the capacity checkpoint of its one
// hotspot after the first point: the points after it are measured, not
// dropped, and all three are stored and counted.
TEST_F(Drivers, RunThatSavesResultsChecksEveryPointPastTheCapacityCheckpoint) {
  ready();
  hotspot("HS1", "ACTIVE");
  ASSERT_EQ(run("R1", "Yes"), 0) << ::testing::PrintToString(lines);
  EXPECT_TRUE(said("Run R1 completed."));
  std::vector<int32_t> htp;
  for (const UseRow& r : useRows()) htp.push_back(r.htp);
  EXPECT_EQ(htp, (std::vector<int32_t>{20001, 30001, 10001}));
  EXPECT_EQ(run::currentRun().pointsStored, 3);
  EXPECT_TRUE(said("Number of hotspots completed:     1"));
  finish();
}

TEST_F(Drivers, UsageRecordPacksPointKindAndOrdinal) {
  ready();
  struct Case {
    int32_t kind, ordinal, htp;
  } cases[] = {{3, 12, 30012}, {1, 12, 10012}, {2, 1, 20001}};
  app::DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(2, st);
  for (const Case& c : cases) {
    run::UsageInput u;
    u.usage = 0.5f;
    u.pointKind = c.kind;
    u.ordinal = c.ordinal;
    float mx = 0, sx = 0;
    int32_t largest = -1;
    run::KDUSER(u, mx, sx, largest, st);
    ASSERT_EQ(st, 0);
    ASSERT_GT(largest, 0);
    EXPECT_EQ(respdata::get_int(fid("USE"), largest, fid("USE.HTP")), c.htp);
  }
  finish();
}

TEST_F(Drivers, UsageEqualToTheCriterionIsNotAFailure) {
  ready();
  struct Case {
    float usage, criterion;
    bool fail;
  } cases[] = {{1.0f, 1.0f, false}, {1.5f, 1.0f, true}, {0.5f, -5.0f, false}, {2.0f, -5.0f, true}};
  int32_t runRec = 100;
  for (const Case& c : cases) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    ++runRec;
    tabledb::DACHRC("MAX FACTOR", 0.0f);
    tabledb::DACHRC("DAMAGE FAILURE CRITERION", c.criterion);
    run::UsageInput u;
    u.member = "     101";
    u.usage = c.usage;
    u.run = runRec;
    float mx = 0, sx = 0;
    int32_t largest = -1;
    run::KDUSER(u, mx, sx, largest, st);
    lines.clear();
    run::KDUSES("MEMBER", runRec, largest, mx, sx, 0);
    EXPECT_EQ(said("**Fail**"), c.fail) << c.usage << " " << c.criterion << ::testing::PrintToString(lines);
    EXPECT_EQ(said("Number of fatigue failures = 1"), c.fail) << c.usage;
    EXPECT_EQ(said("All elements in the check have passed without fatigue failure"), !c.fail) << c.usage;
  }
  finish();
}

TEST(DriverRules, WorstPointAndThicknessExponent) {
  struct W {
    std::vector<float> d;
    int32_t worst;
  } ws[] = {{{2, 2, 2, 2}, 1}, {{1, 1, 3, 1}, 3}, {{1, 4, 1, 4}, 2}, {{0, 0}, 1}};
  for (const W& w : ws) EXPECT_EQ(run::worstResultPoint(w.d), w.worst);
  const float high[3] = {1, 12, 1}, low[3] = {10, 10, 10};
  EXPECT_TRUE(run::thicknessExponentRule("QVT2010_T-AIR   ", high));
  EXPECT_FALSE(run::thicknessExponentRule("QVT2010_T-AIR   ", low));
  EXPECT_FALSE(run::thicknessExponentRule("QVT2020_T-AIR   ", high));
}

}  // namespace
