// The check drivers through RUN FATIGUE-CHECK on a transferred model with
// hotspots written into the table directly: the walk over the hotspots'
// points, the usage records with their point kinds, the usage factors
// against the narrow-band closed form, the highest-usage report and the
// worst-point and thickness rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fatigue/run/command/command.h"
#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/run/work/work.h"
#include "fatigue/selection/state/state.h"
#include "app/shell/model_database.h"
#include "platform/sys/alloc.h"
#include "fatigue/stress/records/records.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace {

// The slope and log a of the test curve (WaveModel::snCurve's defaults).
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
  // The model ready with the curve ELEMCURVE beside the default, the
  // model directory current: the MEM record of element 101, with CURVE as
  // its assigned curve (0 when it is not found).
  int32_t curveMember(const std::string& curve) {
    ready();
    snCurve("ELEMCURVE", 4.0f);
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t mem = fid("MEM");
    const int32_t member = respdata::find_named(mem, fid("MEM.NAM"), "     101", 8);
    if (member > 0) respdata::put_texts(mem, member, fid("MEM.SNC"), std::vector<std::string>{curve}, 16);
    return member;
  }

  void ready(std::size_t seaStates = 1) {
    model();
    statistics("SCAT1", "SCATTER", cells(seaStates, 1.0f / static_cast<float>(seaStates)));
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
    ui::XSPALT("SavResEle", "No", st);
    ui::XSPALT("SavResHot", save, st);
    lines.clear();
    return call("KDRUNC", "Run+Fat+Acc");
  }
  // The usage table's directory made current for the records of a new run,
  // with no largest usage yet and the failure CRITERION.
  static void usageOfANewRun(float criterion) {
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    tabledb::DACHRC("MAX FACTOR", 0.0f);
    tabledb::DACHRC("DAMAGE FAILURE CRITERION", criterion);
  }
  // A new run RUN whose one usage record (member 101, hotspot HOT) holds
  // USAGE, reported by KDUSES of KIND into the lines.
  void reportOneUsage(std::string_view kind, int32_t run, float usage, float criterion, int32_t hot = 0) {
    usageOfANewRun(criterion);
    run::UsageInput u;
    u.member = "     101";
    u.usage = usage;
    u.run = run;
    u.hot = hot;
    u.pointKind = 1;
    float mx = 0, sx = 0;
    int32_t largest = -1, st = 0;
    run::KDUSER(u, mx, sx, largest, st);
    ASSERT_EQ(st, 0);
    lines.clear();
    run::KDUSES(kind, run, largest, mx, sx, 0);
  }
  // The lines of the run NAME (two characters) without its name and the
  // space the database's directories use (a later run adds to it): the
  // rows "N:" and "N-M:" of the utilisation.
  std::vector<std::string> linesOfRun(const std::string& name) const {
    std::vector<std::string> text;
    for (std::string l : lines) {
      const std::size_t a = l.find_first_not_of(' '), colon = l.find(':');
      if (a != std::string::npos && colon != std::string::npos && colon > a &&
          l.find_first_not_of("0123456789- ", a) == colon)
        continue;
      for (std::size_t at = l.find(name); at != std::string::npos; at = l.find(name)) l.replace(at, 2, "R?");
      text.push_back(l);
    }
    return text;
  }
  // A run that saves its results goes on side by side past its capacity
  // checkpoint (each point then measured just before it is stored), in as
  // few batches as a run that saves nothing, and stores and says what it does
  // on one thread. SEA_STATES per hotspot point and HOTSPOTS hotspots; with
  // DIRECTORY_WORDS (KELDAR_RESULT_DIRECTORY_WORDS) the results spread over
  // further result directories as the run goes.
  void savedRunGoesOnSideBySide(std::size_t seaStates, int hotspots, const char* directoryWords) {
    if (directoryWords != nullptr) {
      ASSERT_EQ(setenv("KELDAR_RESULT_DIRECTORY_WORDS", directoryWords, 1), 0);
    }
    ready(seaStates);
    for (int i = 0; i < hotspots; ++i) hotspot("HS" + std::to_string(i), "ACTIVE");
    std::vector<std::vector<UseRow>> rows;
    std::vector<std::vector<std::string>> said;
    int64_t batches[2] = {0, 0};  // two threads: saving nothing, saving
    char next = 'A';
    for (const char* save : {"No", "Yes"})
      for (const char* threads : {"1", "2"}) {
        SCOPED_TRACE(std::string(save) + threads);
        ASSERT_EQ(setenv("KELDAR_THREADS", threads, 1), 0);
        const std::size_t before = useRows().size();
        const std::string name = std::string(1, next++) + threads;
        ASSERT_EQ(run(name, save), 0) << ::testing::PrintToString(lines);
        std::vector<UseRow> mine = useRows();
        mine.erase(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(before));
        ASSERT_EQ(mine.size(), 3u * static_cast<std::size_t>(hotspots));
        rows.push_back(mine);
        said.push_back(linesOfRun(name));
        if (threads[0] == '2') batches[save[0] == 'Y' ? 1 : 0] = run::lastRunParallelism().batches;
      }
    unsetenv("KELDAR_THREADS");
    unsetenv("KELDAR_RESULT_DIRECTORY_WORDS");
    EXPECT_GT(run::currentRun().checkpoint, 0);
    EXPECT_LT(run::currentRun().checkpoint, 3 * hotspots) << "the saved run passes its checkpoint";
    EXPECT_GT(batches[0], 0);
    EXPECT_EQ(batches[1], batches[0]);
    for (std::size_t r = 1; r < rows.size(); ++r) {
      for (std::size_t i = 0; i < rows[0].size(); ++i) {
        EXPECT_EQ(rows[r][i].usage, rows[0][i].usage) << r << " " << i;
        EXPECT_EQ(rows[r][i].htp, rows[0][i].htp) << r << " " << i;
      }
    }
    for (std::size_t r : {1u, 3u}) {
      ASSERT_EQ(said[r].size(), said[r - 1].size()) << r;
      for (std::size_t i = 0; i < said[r].size(); ++i) EXPECT_EQ(said[r][i], said[r - 1][i]) << r << " " << i;
    }
    finish();
  }
  // The usage rows of every run, in the directories that hold them: the
  // model directory's, then each run's usage directory once.
  std::vector<UseRow> useRows() {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    std::vector<UseRow> out;
    std::vector<int32_t> dirs{2};
    for (int32_t r = tabledb::JNOADR;;) {
      tabledb::DSADAD(fid("RUN"), tabledb::JALLNX, r);
      if (r <= 0) break;
      if (std::find(dirs.begin(), dirs.end(), run::usageDirectory(r)) == dirs.end())
        dirs.push_back(run::usageDirectory(r));
    }
    for (const int32_t dir : dirs) {
      const respdata::TableIn tab{dir, fid("USE")};
      for (int32_t rec = respdata::next_record(tab, tabledb::JNOADR, tabledb::JALLNX); rec > 0;
           rec = respdata::next_record(tab, rec, tabledb::JALLNX))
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

// The curves a run keeps are looked up once, yet leave the wave data's read
// counts as a lookup at every point does; a curve changed or deleted after
// one run is seen by the next.
TEST_F(Drivers, CurvesKeptForARunCountTheirLookupsAndTheNextRunSeesTheirChanges) {
  app::DirectoryGuard keep;
  const int32_t member = curveMember("ELEMCURVE");
  ASSERT_GT(member, 0);
  int32_t st = 0;
  auto slope = [&](int32_t& status) {
    std::string names[2];
    float curves[20] = {}, thickness[6] = {};
    bool library[2] = {};
    run::KDGSNC(member, 2, names, curves, thickness, library, status);
    EXPECT_EQ(curves[0], curves[10]);
    return curves[0];
  };
  // The wave data's read counts added since BEFORE.
  auto counts = [&]() {
    respdata::RSSDIR(1, st);
    std::vector<int32_t> c = tabledb::ds_read_counts();
    respdata::RSSDIR(2, st);
    return c;
  };
  auto added = [](const std::vector<int32_t>& from, const std::vector<int32_t>& to) {
    std::vector<int32_t> d(to.size());
    for (std::size_t i = 0; i < to.size(); ++i) d[i] = to[i] - (i < from.size() ? from[i] : 0);
    return d;
  };
  constexpr int kChecks = 5;
  EXPECT_EQ(slope(st), 4.0f);  // the field ids resolved once
  const std::vector<int32_t> start = counts();
  for (int i = 0; i < kChecks; ++i) EXPECT_EQ(slope(st), 4.0f);
  const std::vector<int32_t> looked = counts();
  {
    const run::SnCurvesKeptForRun kept;
    for (int i = 0; i < kChecks; ++i) EXPECT_EQ(slope(st), 4.0f);
  }
  const std::vector<int32_t> kept = counts();
  ASSERT_NE(looked, start);  // the lookups count
  EXPECT_EQ(added(looked, kept), added(start, looked));
  // The curve changed, then deleted, between runs.
  respdata::RSSDIR(1, st);
  const int32_t snc = fid("SNC");
  const int32_t curve = respdata::find_named(snc, fid("SNC.NAM"), "ELEMCURVE", 16);
  ASSERT_GT(curve, 0);
  const float changed[10] = {6.0f, 0, 0, kLogA, 0, 0, 0, 0, 0, 0};
  {
    const run::SnCurvesKeptForRun kept_first;
    respdata::RSSDIR(2, st);
    EXPECT_EQ(slope(st), 4.0f);
    respdata::RSSDIR(1, st);
  }
  respdata::put_reals(snc, curve, fid("SNC.PAR"), std::span<const float>(changed, 10));
  respdata::RSSDIR(2, st);
  {
    const run::SnCurvesKeptForRun kept_next;
    EXPECT_EQ(slope(st), 6.0f);
    EXPECT_EQ(st, 0);
  }
  respdata::RSSDIR(1, st);
  tabledb::DSRECD(snc, curve);
  respdata::RSSDIR(2, st);
  {
    const run::SnCurvesKeptForRun kept_last;
    lines.clear();
    slope(st);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(said("Cannot find SN curve")) << ::testing::PrintToString(lines);
  }
  finish();
}

// The default curve a run keeps is looked up once, yet leaves the read
// counts of every directory as a lookup at every element does; a
// redefinition within the run and between runs is seen.
TEST_F(Drivers, TheDefaultCurveKeptForARunCountsItsLookupsAndIsSeenRedefined) {
  app::DirectoryGuard keep;
  const int32_t member = curveMember("");
  ASSERT_GT(member, 0);
  respdata::put_int(fid("MEM"), member, fid("MEM.FCK"), -1);
  int32_t st = 0;
  auto slope = [&] {
    std::string names[2];
    float curves[20] = {}, thickness[6] = {};
    bool library[2] = {};
    run::KDGSNC(member, 2, names, curves, thickness, library, st);
    EXPECT_EQ(st, 0);
    return curves[0];
  };
  constexpr int kChecks = 4;
  auto counted = [&](bool kept) {
    const std::vector<tabledb::OpenDirectoryCounts> before = tabledb::ds_open_read_counts();
    std::optional<run::SnCurvesKeptForRun> k;
    if (kept) k.emplace();
    for (int i = 0; i < kChecks; ++i) EXPECT_EQ(slope(), kSlope);
    k.reset();
    return tabledb::ds_open_read_counts_since(before);
  };
  EXPECT_EQ(slope(), kSlope);  // the field ids resolved once
  const auto looked = counted(false);
  ASSERT_FALSE(looked.empty());
  EXPECT_EQ(counted(true), looked);
  {
    const run::SnCurvesKeptForRun kept;
    EXPECT_EQ(slope(), kSlope);
    ASSERT_TRUE(tabledb::DACHTC("DEFAULT SN CURVE", "ELEMCURVE"));
    EXPECT_EQ(slope(), 4.0f);
  }
  {
    const run::SnCurvesKeptForRun kept;
    EXPECT_EQ(slope(), 4.0f);
  }
  ASSERT_TRUE(tabledb::DACHTC("DEFAULT SN CURVE", "TESTCURVE"));
  {
    const run::SnCurvesKeptForRun kept;
    EXPECT_EQ(slope(), kSlope);
  }
  finish();
}

// The SN curve of each result point: the element's assigned curve, else
// the curve of its check-position record, else the default curve; a curve
// that does not exist stops with its name.
TEST_F(Drivers, TheSnCurveOfAPointIsTheElementsElseItsPositionsElseTheDefault) {
  ready();
  snCurve("ELEMCURVE", 4.0f);
  snCurve("POSCURVE", 5.0f);
  app::DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(2, st);
  const int32_t mem = fid("MEM"), pos = fid("POS");
  const int32_t member = respdata::find_named(mem, fid("MEM.NAM"), "     101", 8);
  ASSERT_GT(member, 0);
  int32_t ierr = 0;
  const int32_t position = respdata::new_row(pos, ierr);
  ASSERT_GT(position, 0);
  respdata::dyn_store(pos, position, fid("POS.SNC"), std::vector<std::string>{"POSCURVE", "ELEMCURVE"}, 16);
  struct Case {
    const char* assigned;
    int32_t fck;
    const char* curve;  // nullptr: refused
    float slope;
  };
  const Case cases[] = {{"ELEMCURVE", position, "ELEMCURVE", 4.0f}, {"", position, "POSCURVE", 5.0f},
                        {"$NONE", position, "POSCURVE", 5.0f},      {"", -1, "TESTCURVE", kSlope},
                        {"MISSING", position, nullptr, 0.0f}};
  for (const Case& c : cases) {
    respdata::put_texts(mem, member, fid("MEM.SNC"), std::vector<std::string>{c.assigned}, 16);
    respdata::put_int(mem, member, fid("MEM.FCK"), c.fck);
    std::string names[2];
    float curves[20] = {}, thickness[6] = {};
    bool library[2] = {true, true};
    lines.clear();
    run::KDGSNC(member, 2, names, curves, thickness, library, st);
    if (c.curve == nullptr) {
      EXPECT_EQ(st, 1) << c.assigned;
      EXPECT_TRUE(said("Cannot find SN curve")) << ::testing::PrintToString(lines);
      EXPECT_TRUE(said("MISSING")) << ::testing::PrintToString(lines);
      continue;
    }
    ASSERT_EQ(st, 0) << c.assigned;
    for (int p = 0; p < 2; ++p) {
      EXPECT_EQ(names[p], respdata::fit(c.curve, 16)) << c.assigned << " " << p;
      EXPECT_EQ(curves[10 * p], c.slope) << c.assigned << " " << p;
      EXPECT_EQ(curves[10 * p + 3], kLogA) << c.assigned << " " << p;
      EXPECT_FALSE(library[p]) << c.assigned << " " << p;
    }
  }
  // A run takes the position's curve of an element without its own.
  respdata::put_texts(mem, member, fid("MEM.SNC"), std::vector<std::string>{""}, 16);
  respdata::put_int(mem, member, fid("MEM.FCK"), position);
  hotspot("HS1", "ACTIVE");
  ASSERT_EQ(run("R1"), 0) << ::testing::PrintToString(lines);
  const respdata::TableIn use = run::usageTable(run::findRun("R1"), fid("USE"));
  int32_t rows = 0;
  for (int32_t rec = respdata::next_record(use, tabledb::JNOADR, tabledb::JALLNX); rec > 0;
       rec = respdata::next_record(use, rec, tabledb::JALLNX)) {
    ++rows;
    EXPECT_EQ(respdata::get_text(use, rec, fid("USE.SNC"), 16), respdata::fit("POSCURVE", 16));
  }
  EXPECT_EQ(rows, 3);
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

// A store that fails anywhere in a run that saves its results (the run's
// environment and record, a result row, an array of one, a usage factor)
// fails the run: no usage factors are reported after it and nothing of the
// run stays stored.
TEST_F(Drivers, AStoreFailingInASavedRunFailsItWithNothingStored) {
  ready();
  hotspot("HS1", "ACTIVE");
  int failed = 0;
  for (int64_t after = 0;; after += 3) {
    SCOPED_TRACE(after);
    platform::sys::inject_alloc_failure("DSIDAL", after, 1);
    const int32_t st = run("R1", "Yes");
    platform::sys::clear_alloc_failures();
    if (st == 0) break;
    ++failed;
    EXPECT_TRUE(said("Run attempt R1 failed!!.")) << ::testing::PrintToString(lines);
    // No usage factors are reported after a failed store.
    std::size_t failedAt = lines.size(), reportAt = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find("Failed to ALLOCATE") != std::string::npos) failedAt = std::min(failedAt, i);
      if (lines[i].find("H I G H E S T") != std::string::npos) reportAt = i;
    }
    EXPECT_LT(failedAt, lines.size());
    EXPECT_LT(reportAt, failedAt);
    EXPECT_FALSE(said("Run R1 completed."));
    EXPECT_EQ(run::findRun("R1"), -1);
    EXPECT_TRUE(useRows().empty());
    for (const char* table : {"FS1", "FS2", "PCS", "PDS", "MM0", "MM1", "MM2", "MM4"}) {
      app::DirectoryGuard keep;
      int32_t dst = 0;
      respdata::RSSDIR(table[0] == 'F' ? (table[2] == '1' ? 3 : 4) : 5, dst);
      int32_t n = -1;
      tabledb::DSNREC(fid(table), n);
      EXPECT_EQ(n, 0) << table;
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(failed, 10);
  EXPECT_TRUE(said("Run R1 completed."));
  EXPECT_EQ(useRows().size(), 3u);
  finish();
}

// Result directories of 2^16 words and 625 sea states: a directory holds
// about fifteen hotspot points, so that the saved results of six hotspots
// spread over the per-sea-state directory 5 and further ones that the run's
// record lists; every point is read back wherever it is, and the deletion
// of the run removes its rows from all of them.
TEST_F(Drivers, SavedResultsSpreadOverFurtherResultDirectoriesAreReadAndDeleted) {
  ASSERT_EQ(setenv("KELDAR_RESULT_DIRECTORY_WORDS", "65536", 1), 0);
  ready(625);
  std::vector<int32_t> hots;
  for (int i = 0; i < 6; ++i) hots.push_back(hotspot("HS" + std::to_string(i), "ACTIVE"));
  ASSERT_EQ(run("RS", "Yes"), 0) << ::testing::PrintToString(lines);
  EXPECT_TRUE(said("Run RS completed."));
  const int32_t record = run::findRun("RS");
  ASSERT_GT(record, 0);
  std::vector<int32_t> further;
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    further = respdata::dyn_ints(fid("RUN"), record, fid("RUN.RDS"), 100);
  }
  ASSERT_GE(further.size(), 2u);
  std::vector<int32_t> seaDirs{5};
  for (std::size_t i = 0; i + 1 < further.size(); i += 2) {
    EXPECT_EQ(further[i], 3) << "only the per-sea-state group outgrows its directory";
    EXPECT_GT(further[i + 1], 5);
    seaDirs.push_back(further[i + 1]);
  }
  std::size_t rowsOfRun = 0;
  for (const int32_t d : seaDirs) {
    const std::size_t n = rows(d, "PDS").size();
    EXPECT_GT(n, 0u) << d;
    rowsOfRun += n;
  }
  EXPECT_EQ(rowsOfRun, 18u);
  // Every point read back gives the usage factor stored for it.
  const std::vector<UseRow> use = useRows();
  ASSERT_EQ(use.size(), 18u);
  run::PointCheckState& s = run::pointCheckState();
  run::CheckWorkArrays& w = run::checkWorkArrays();
  run::currentRun().record = record;
  const int32_t kinds[3] = {2, 3, 1};
  for (std::size_t i = 0; i < use.size(); ++i) {
    w.DamTotal.fill(0.0f);
    s.object = hots[i / 3];
    s.pointKind = kinds[i % 3];
    int32_t st = -1;
    run::KDDSPG("GET", st);
    ASSERT_EQ(st, 0) << i;
    EXPECT_FLOAT_EQ(w.DamTotal(1), use[i].usage) << i;
  }
  // Read together, with a point of no row among them, every point gives
  // the values and sums its own read gives, wherever its rows are.
  std::vector<std::array<int32_t, 3>> points;
  for (std::size_t i = 0; i < use.size(); ++i) {
    points.push_back({record, hots[i / 3], kinds[i % 3]});
    if (i == 7) points.push_back({record, hots[0] + 1000, 1});
  }
  const run::RunEnvironment& e = run::runEnvironment();
  const int32_t per = e.nsea * w.npnt;
  for (const bool cycles : {true, false}) {
    run::SeaStateResults together;
    EXPECT_FALSE(run::readSeaStateResults(points, per, cycles, together)) << "a point has no rows";
    ASSERT_EQ(together.found.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const bool missing = points[i][1] == hots[0] + 1000;
      EXPECT_EQ(together.found[i] != 0, !missing) << i;
      if (missing) continue;
      s.object = points[i][1];
      s.pointKind = points[i][2];
      int32_t st = -1;
      run::KDDSPG("GET", st);
      ASSERT_EQ(st, 0) << i;
      const std::vector<float> dam(w.DamSea.data(), w.DamSea.data() + w.DamSea.size()),
          cyc(w.CycSea.data(), w.CycSea.data() + w.CycSea.size()),
          dir(w.DamDir.data(), w.DamDir.data() + w.DamDir.size()),
          cdir(w.CycDir.data(), w.CycDir.data() + w.CycDir.size());
      const float total = w.DamTotal(1), cycTotal = w.CycTotal(1);
      for (run::RealArray* a : {&w.DamSea, &w.CycSea, &w.DamTotal, &w.CycTotal, &w.DamDir, &w.CycDir}) a->fill(-1.0f);
      run::seaStateResultsOf(together, i);
      EXPECT_TRUE(std::equal(dam.begin(), dam.end(), w.DamSea.data())) << i;
      EXPECT_TRUE(std::equal(dir.begin(), dir.end(), w.DamDir.data())) << i;
      EXPECT_EQ(w.DamTotal(1), total) << i;
      if (cycles) {
        EXPECT_TRUE(std::equal(cyc.begin(), cyc.end(), w.CycSea.data())) << i;
        EXPECT_TRUE(std::equal(cdir.begin(), cdir.end(), w.CycDir.data())) << i;
        EXPECT_EQ(w.CycTotal(1), cycTotal) << i;
      } else {
        EXPECT_EQ(w.CycTotal(1), 0.0f) << "cycles not read are zero " << i;
      }
    }
  }
  // The deletion of the run takes its rows out of the shared directory; the
  // further directories, which only this run used, keep theirs unread and
  // unwritten (they go whole as the database next opens) and no later run
  // of the session is given them.
  int32_t st = 0;
  run::KDDRUN(run::rightJustified("RS"), st);
  EXPECT_EQ(st, 0);
  for (const int32_t d : seaDirs)
    for (const char* table : {"PCS", "PDS", "MM0", "MM1", "MM2", "MM4"})
      EXPECT_EQ(rows(d, table).empty(), d == 5) << d << " " << table;
  ASSERT_EQ(run("RT", "Yes"), 0) << ::testing::PrintToString(lines);
  const int32_t again = run::findRun("RT");
  ASSERT_GT(again, 0);
  const std::vector<int32_t> listed = run::runDirectories(again);
  for (std::size_t i = 0; i + 1 < listed.size(); i += 2)
    for (std::size_t k = 1; k < seaDirs.size(); ++k)
      EXPECT_NE(listed[i + 1], seaDirs[k]) << "the later run was given a directory of the deleted one";
  EXPECT_EQ(useRows().size(), 18u);
  finish();
}

// A run whose saved results cannot fit even in all the further result
// directories the file can still take is refused before its first point:
// the report names how many hotspots fit, and nothing of the run stays.
TEST_F(Drivers, ARunWhoseSavedResultsCannotFitIsRefusedBeforeItsFirstPoint) {
  ASSERT_EQ(setenv("KELDAR_RESULT_DIRECTORY_WORDS", "65536", 1), 0);
  ready(625);
  for (int i = 0; i < 200; ++i) hotspot("H" + std::to_string(i), "ACTIVE");
  const std::size_t envRows = rows(1, "ENV").size();
  kinds.clear();
  EXPECT_NE(run("RX", "Yes"), 0);
  EXPECT_TRUE(said("Capacity of the data base is too small")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(said("for saving results of all hotspots"));
  EXPECT_TRUE(said("Run attempt RX failed!!."));
  EXPECT_TRUE(kinds.empty()) << "no point is checked";
  // The row of directory 5: the hotspots that fit of the 200.
  bool named = false;
  for (const std::string& l : lines)
    if (l.find("5-10:") != std::string::npos) {
      std::istringstream in(l.substr(l.find("5-10:") + 5));
      int64_t free = 0, required = 0, fit = 0, all = 0;
      std::string pct;
      in >> free >> required >> pct >> fit >> all;
      EXPECT_EQ(all, 200) << l;
      EXPECT_GT(fit, 5) << l;
      EXPECT_LT(fit, 200) << l;
      named = true;
    }
  EXPECT_TRUE(named) << ::testing::PrintToString(lines);
  EXPECT_EQ(run::findRun("RX"), -1);
  EXPECT_EQ(rows(1, "ENV").size(), envRows);
  EXPECT_TRUE(useRows().empty());
  for (int32_t d = 5; d <= 50; ++d) {
    if (d == 5 || app::directory_open(d)) {
      EXPECT_TRUE(rows(d, "PDS").empty()) << d;
    }
  }
  // The database goes on working: a run that saves nothing is made.
  EXPECT_EQ(run("RY", "No"), 0) << ::testing::PrintToString(lines);
  EXPECT_GT(run::findRun("RY"), 0);
  finish();
}

TEST_F(Drivers, StaticStressesReduceTheDamageOfCompressedPoints) {
  ready();
  hotspot("HS1", "ACTIVE");
  // Static stresses of the read-out points: SXX, the hotspot's extrapolated
  // from them (without coordinates the t/2 values stand).
  float sxx = 0.0f;
  std::vector<int32_t> asked;
  run::pointCheckServices().staticStress = [&](const run::PointTransfer& pt, std::span<float> stresses,
                                               std::span<float>, int32_t& status) {
    status = 0;
    asked.push_back(pt.kind);
    std::fill(stresses.begin(), stresses.end(), 0.0f);
    stresses[0] = sxx;
  };
  ASSERT_EQ(run("R0"), 0);
  const std::vector<UseRow> plain = useRows();
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_TRUE(asked.empty());  // no static load case in the run: not asked
  // A static load case defined for the next runs (the run takes it from the
  // fatigue parameters at its start).
  selection::fatigueParameters().static_stress = true;
  // Wholly in compression: the stress range is reduced by f_c = 0.6, the
  // damage of a slope-3 curve by 0.6^3; wholly in tension it stays.
  struct Case {
    const char* run;
    float sxx, ratio;
  } cases[] = {{"R1", -1000.0f, 0.216f}, {"R2", 1000.0f, 1.0f}};
  std::size_t seen = plain.size();
  for (const Case& c : cases) {
    sxx = c.sxx;
    asked.clear();
    ASSERT_EQ(run(c.run), 0) << c.run;
    const std::vector<UseRow> rows = useRows();
    ASSERT_EQ(rows.size(), seen + 3) << c.run;
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(rows[seen + i].usage / plain[i].usage, c.ratio, 1e-4f) << c.run << " " << i;
    EXPECT_EQ(asked, (std::vector<int32_t>{2, 3})) << c.run;  // the hotspot itself is extrapolated
    seen = rows.size();
  }
  finish();
}

TEST_F(Drivers, LongTermComponentsOfASavedRunTakeTheStaticValuesOfTheirPoint) {
  ready();
  hotspot("HS1", "ACTIVE");
  selection::FatigueParameters& p = selection::fatigueParameters();
  p.static_stress = true;
  p.long_term = true;
  p.long_term_codes = {1, 3, 6};  // Sp1, Sxx, Sxy
  // The long-term tensor of the read-out points: SXX 50, SYY -20.
  run::pointCheckServices().staticStress = [](const run::PointTransfer&, std::span<float> stresses,
                                              std::span<float> longTerm, int32_t& status) {
    status = 0;
    std::fill(stresses.begin(), stresses.end(), 0.0f);
    std::fill(longTerm.begin(), longTerm.end(), 0.0f);
    longTerm[0] = 50.0f;
    longTerm[1] = -20.0f;
  };
  ASSERT_EQ(run("RL", "Yes"), 0) << ::testing::PrintToString(lines);
  const run::RunEnvironment& e = run::runEnvironment();
  ASSERT_EQ(e.nlts, 3);
  // The hotspot, checked last: its tensor extrapolated from its read-out
  // points (the t/2 values without coordinates) and turned into the values
  // of the components.
  run::CheckWorkArrays& w = run::checkWorkArrays();
  EXPECT_EQ(w.LtsStatic(1, 1), 50.0f);
  EXPECT_EQ(w.LtsStatic(1, 2), 50.0f);
  EXPECT_EQ(w.LtsStatic(1, 3), 0.0f);
  finish();
}

TEST_F(Drivers, SavedResultsOfEveryPointAreReadBackIntoTheWorkArrays) {
  ready();
  const int32_t h1 = hotspot("HS1", "ACTIVE");
  ASSERT_EQ(run("RS", "Yes"), 0) << ::testing::PrintToString(lines);
  const std::vector<UseRow> rows = useRows();
  ASSERT_EQ(rows.size(), 3u);
  // The last point checked (the hotspot itself) is still in the work arrays.
  run::CheckWorkArrays& w = run::checkWorkArrays();
  const run::RunEnvironment& e = run::runEnvironment();
  std::vector<float> dam, mom, tf;
  for (int32_t k = 1; k <= e.nsea; ++k) dam.push_back(w.DamSea(k, 1)), mom.push_back(w.MomM2(k, 1));
  for (int32_t d = 1; d <= e.ndir; ++d)
    for (int32_t i = 1; i <= e.nfrq; ++i) tf.push_back(w.TfP1max(i, d, 1));
  const int32_t smx = w.SmxIndex(e.ndirp + 1, 1);
  run::PointCheckState& s = run::pointCheckState();
  run::currentRun().record = run::findRun("RS");
  s.object = h1;
  // Each point read back gives the usage factor stored for it.
  const int32_t kinds[3] = {2, 3, 1};
  for (int i = 0; i < 3; ++i) {
    for (run::RealArray* a : {&w.DamSea, &w.CycSea, &w.MomM2, &w.TfP1max, &w.DamTotal, &w.DamDir})
      a->fill(0.0f);
    w.SmxIndex.fill(1);
    s.pointKind = kinds[i];
    int32_t st = -1;
    run::KDDSPG("GET", st);
    ASSERT_EQ(st, 0) << i;
    EXPECT_FLOAT_EQ(w.DamTotal(1), rows[static_cast<std::size_t>(i)].usage) << i;
    EXPECT_FLOAT_EQ(w.CycTotal(1), rows[static_cast<std::size_t>(i)].cycles) << i;
    EXPECT_FLOAT_EQ(w.DamDir(1, 1), w.DamTotal(1)) << i;  // one direction with probability
  }
  // The hotspot's values are those the check left.
  for (int32_t k = 1; k <= e.nsea; ++k) {
    EXPECT_EQ(w.DamSea(k, 1), dam[static_cast<std::size_t>(k - 1)]) << k;
    EXPECT_EQ(w.MomM2(k, 1), mom[static_cast<std::size_t>(k - 1)]) << k;
  }
  std::size_t at = 0;
  for (int32_t d = 1; d <= e.ndir; ++d)
    for (int32_t i = 1; i <= e.nfrq; ++i) EXPECT_EQ(w.TfP1max(i, d, 1), tf[at++]) << d << " " << i;
  EXPECT_EQ(w.SmxIndex(e.ndirp + 1, 1), smx);
  // A point that was not checked in the run has nothing to read.
  s.object = h1 + 1000;
  int32_t st = 0;
  run::KDDSPG("GET", st);
  EXPECT_EQ(st, 1);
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
    reportOneUsage("MEMBER", ++runRec, c.usage, c.criterion);
    EXPECT_EQ(said("**Fail**"), c.fail) << c.usage << " " << c.criterion << ::testing::PrintToString(lines);
    EXPECT_EQ(said("Number of fatigue failures = 1"), c.fail) << c.usage;
    EXPECT_EQ(said("All elements in the check have passed without fatigue failure"), !c.fail) << c.usage;
  }
  finish();
}

// Every usage factor of the report fits its column: the point forms while
// they hold it, the exponent form of the same width beyond; a failure
// criterion above 10 gives a pass row of 10 or more. The value shown reads
// back as the usage factor.
TEST_F(Drivers, UsageFactorsOfEveryMagnitudeFitTheirColumn) {
  ready();
  const int32_t hot = hotspot("H1", "ACTIVE");
  struct Case {
    float usage, criterion;
  } cases[] = {{0.5f, 1.0f}, {1.5f, 1.0f},  {5.0e4f, 1.0f},  {5.0e5f, 1.0f},
               {2.0e8f, 1.0f}, {3.0e9f, 1.0f}, {1.1e12f, 1.0f}, {50.0f, 100.0f}};
  int32_t runRec = 300;
  for (const bool hotspots : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.usage) + (hotspots ? " hotspot" : " element"));
      app::DirectoryGuard keep;
      reportOneUsage(hotspots ? "HOTSPOTS" : "MEMBER", ++runRec, c.usage, c.criterion, hotspots ? hot : 0);
      const std::string conclusion = c.usage > c.criterion ? "**Fail**" : "  Pass  ";
      std::string row;
      for (const std::string& l : lines)
        if (l.find(conclusion) != std::string::npos && l.find("Usage Factor") == std::string::npos) row = l;
      ASSERT_FALSE(row.empty()) << ::testing::PrintToString(lines);
      const std::string box = row.substr(row.find('|'), row.find_last_of('|') - row.find('|') + 1);
      EXPECT_EQ(box.size(), hotspots ? 55u : 45u) << row;
      // The usage column: the third field of a hotspot row, the second of
      // an element row.
      std::size_t at = 0;
      for (int k = 0; k < (hotspots ? 3 : 2); ++k) at = box.find('|', at) + 1;
      const std::string field = box.substr(at, box.find('|', at) - at);
      ASSERT_EQ(field.find('*'), std::string::npos) << row;
      EXPECT_NEAR(std::stod(field), c.usage, 1e-4 * c.usage) << row;
    }
  finish();
}

// Hotspot runs over many points on one thread and on three (whose batches
// of points are read while the one before is checked): the same usage
// records to the bit and the same messages in the same order, with a
// hotspot whose element is missing among them; a point whose transfer
// functions cannot be read ends the run after the same points as on one
// thread; with rainflow counting, whose simulated histories start the
// seed's random stream afresh for every sea state, and with a curve of two
// slopes (incomplete gamma functions), the same damages.
TEST_F(Drivers, ThreadedRunsStoreAndSayWhatOneThreadDoes) {
  ready(40);
  std::vector<int32_t> hots;
  for (int i = 0; i < 14; ++i) {
    const std::string name = "HS" + std::to_string(i);
    hots.push_back(hotspot(name, i == 9 ? "INACTIVE" : "ACTIVE", i == 6 ? "999" : "101"));
  }
  // Amplitudes that differ from hotspot to hotspot and point to point;
  // FAILAT: the hotspot whose 3t/2 point cannot be read.
  int32_t failAt = -1;
  run::pointCheckServices().transfer = [&](const run::PointTransfer& pt, int32_t& status) {
    status = 0;
    if (pt.hot == failAt && pt.kind == 3) {
      status = 1;
      return;
    }
    run::CheckWorkArrays& w = run::checkWorkArrays();
    const run::RunEnvironment& e = run::runEnvironment();
    const float a = kH * (1.0f + 0.37f * static_cast<float>(pt.hot % 11));
    for (int32_t d = 1; d <= e.ndir; ++d)
      for (int32_t i = 1; i <= e.nfrq; ++i) {
        w.TfP1max(i, d, 1) = (pt.kind == 2 ? a : 1.7f * a) * (1.0f + 0.01f * static_cast<float>(i));
        if (pt.kind == 3) w.HotTransfer(i, d) = 2.3f * a / static_cast<float>(i);
      }
  };
  // Two slopes: the damage of every sea state from incomplete gamma functions.
  const float twoSlopes[10] = {3, 50, 0, 12.1f, 5, 0, 0, 15.6f, 0, 0};
  snCurve("TWOSLOPES", 3, twoSlopes);
  struct Case {
    const char* what;
    int32_t failAt;
    bool rainflow;  // each sea state's history drawn from the seed's stream
    const char* curve;
  };
  const Case cases[] = {{"every point checked", -1, false, "TESTCURVE"},
                        {"a point that cannot be read", hots[11], false, "TESTCURVE"},
                        {"rainflow counting", -1, true, "TESTCURVE"},
                        {"a curve of two slopes", -1, false, "TWOSLOPES"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    failAt = c.failAt;
    ASSERT_TRUE(tabledb::DACHTC("DEFAULT SN CURVE", c.curve));
    ASSERT_TRUE(tabledb::DACHIC("RAINFLOW OPTION", c.rainflow ? 1 : 0));
    ASSERT_TRUE(tabledb::DACHIC("RAINFLOW NOF STEPS", 10));
    ASSERT_TRUE(tabledb::DACHRC("RAINFLOW TIME STEPS", 0.2f));
    ASSERT_TRUE(tabledb::DACHIC("RAINFLOW SEED", 99));
    std::vector<std::vector<UseRow>> rows;
    std::vector<std::vector<std::string>> said;
    for (const char* threads : {"1", "2"}) {
      SCOPED_TRACE(threads);
      ASSERT_EQ(setenv("KELDAR_THREADS", threads, 1), 0);
      const std::size_t before = useRows().size();
      const char* kind = c.rainflow ? "W" : c.failAt > 0 ? "F" : c.curve[1] == 'W' ? "Q" : "T";
      const std::string name = kind + std::string(threads);
      const int32_t st = run(name);
      EXPECT_EQ(st != 0, c.failAt > 0) << ::testing::PrintToString(lines);
      EXPECT_TRUE(this->said("Hotspot HS6 : element 999 does not exist; the point is not checked."));
      std::vector<UseRow> mine = useRows();
      mine.erase(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(before));
      rows.push_back(mine);
      said.push_back(linesOfRun(name));
    }
    unsetenv("KELDAR_THREADS");
    // Thirteen active hotspots, one without its element; a failed run
    // keeps no usage record.
    EXPECT_EQ(rows[0].size(), c.failAt > 0 ? 0u : 3u * 12u);
    ASSERT_EQ(rows[1].size(), rows[0].size());
    for (std::size_t i = 0; i < rows[0].size(); ++i) {
      EXPECT_EQ(rows[1][i].usage, rows[0][i].usage) << i;
      EXPECT_EQ(rows[1][i].cycles, rows[0][i].cycles) << i;
      EXPECT_EQ(rows[1][i].htp, rows[0][i].htp) << i;
      EXPECT_EQ(rows[1][i].hot, rows[0][i].hot) << i;
    }
    ASSERT_EQ(said[1].size(), said[0].size());
    for (std::size_t i = 0; i < said[0].size(); ++i) EXPECT_EQ(said[1][i], said[0][i]) << i;
  }
  finish();
}

// A run asked to go on many more threads than it has points makes its point
// slots and threads for its points, not for the threads asked, and stores
// what one thread stores.
TEST_F(Drivers, ThreadsAndPointSlotsFollowThePointsOfTheRun) {
  ready(40);
  for (int i = 0; i < 5; ++i) hotspot("HS" + std::to_string(i), "ACTIVE");
  std::vector<std::vector<UseRow>> rows;
  for (const char* threads : {"1", "256"}) {
    SCOPED_TRACE(threads);
    ASSERT_EQ(setenv("KELDAR_THREADS", threads, 1), 0);
    const std::size_t before = useRows().size();
    ASSERT_EQ(run(std::string("T") + threads), 0) << ::testing::PrintToString(lines);
    std::vector<UseRow> mine = useRows();
    mine.erase(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(before));
    rows.push_back(mine);
  }
  unsetenv("KELDAR_THREADS");
  // Fifteen points: two halves of eight slots, eight threads.
  const run::RunParallelism& used = run::lastRunParallelism();
  EXPECT_EQ(used.slots, 16u);
  EXPECT_EQ(used.threads, 8);
  ASSERT_EQ(rows[0].size(), 15u);
  ASSERT_EQ(rows[1].size(), rows[0].size());
  for (std::size_t i = 0; i < rows[0].size(); ++i) {
    EXPECT_EQ(rows[1][i].usage, rows[0][i].usage) << i;
    EXPECT_EQ(rows[1][i].htp, rows[0][i].htp) << i;
  }
  finish();
}

TEST_F(Drivers, ASavedRunPastItsCapacityCheckpointGoesOnSideBySide) { savedRunGoesOnSideBySide(40, 5, nullptr); }

TEST_F(Drivers, ASavedRunSpreadOverFurtherDirectoriesGoesOnSideBySide) {
  savedRunGoesOnSideBySide(625, 6, "65536");
}

// A run with many failures lists only the worst of them, in falling order, and
// says how many there are and where to see them all; the count stays whole.
TEST_F(Drivers, TheReportListsTheWorstFailuresOnly) {
  ready();
  struct Case {
    int failing, passing;
    int listed;
    const char* note;  // empty when every failure is listed
    const char* where;
  } cases[] = {{3, 2, 3, "", ""},
               {20, 4, 20, "", ""},
               {25, 5, 20, "The 20 worst of the 25 failing elements are listed:",
                "PRINT FATIGUE-CHECK-RESULTS R1 lists them all."}};
  int32_t runRec = 200;
  for (const Case& c : cases) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    ++runRec;
    usageOfANewRun(1.0f);
    tabledb::DACHTC("RUN NAME", "R1      ");
    float mx = 0, sx = 0;
    int32_t largest = -1;
    // Passing elements first, then failures of rising usage: the walk order
    // is not the order of the report.
    for (int i = 0; i < c.passing + c.failing; ++i) {
      run::UsageInput u;
      u.member = "F" + std::to_string(100 + i);
      u.usage = i < c.passing ? 0.5f : 1.0f + 0.25f * static_cast<float>(i - c.passing + 1);
      u.run = runRec;
      run::KDUSER(u, mx, sx, largest, st);
      ASSERT_EQ(st, 0);
    }
    lines.clear();
    run::KDUSES("MEMBER", runRec, largest, mx, sx, 0);
    std::vector<int> rows;  // the listed members' numbers, in order
    for (const std::string& l : lines)
      if (l.find("**Fail**") != std::string::npos && l.find("Usage Factor") == std::string::npos) {
        const std::size_t at = l.find('F');
        ASSERT_NE(at, std::string::npos) << l;
        rows.push_back(std::stoi(l.substr(at + 1, 3)));
      }
    ASSERT_EQ(static_cast<int>(rows.size()), c.listed) << ::testing::PrintToString(lines);
    const int last = 100 + c.passing + c.failing - 1;
    for (int k = 0; k < c.listed; ++k) EXPECT_EQ(rows[k], last - k) << "row " << k;
    EXPECT_TRUE(said("Number of fatigue failures = " + std::to_string(c.failing))) << ::testing::PrintToString(lines);
    EXPECT_EQ(said("worst of the"), *c.note != 0) << ::testing::PrintToString(lines);
    if (*c.note) {
      EXPECT_TRUE(said(c.note) && said(c.where)) << ::testing::PrintToString(lines);
    }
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
