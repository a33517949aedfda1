// The run's stress transfer functions on a generated hexahedron with a
// hotspot: the t/2, 3t/2 and hotspot transfer functions and an element's
// check positions reach the check work arrays as the stress reading gives
// them, over 3 directions (one without probability) x 3 frequencies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/work/work.h"
#include "fatigue/stress/reading/reading.h"
#include "fatigue/stress/records/stress_test_support.h"
#include "fatigue/stress/tensor/tensor.h"

namespace run {
namespace {

using stress::test::kGauss;
// The stress-type reference (word 5 of each stress record) differs from the
// element type, as on a solver's file: the reading takes the element type
// from the stress-point definition.
constexpr int kStressType = 1;

struct TransferHook : stress::test::StressFileTest {
  stress::HotspotRecord hot;
  stress::RunEnvironmentView view;
  TransferHook() {
    stress::stressRunSettings() = stress::StressRunSettings{};
    stress::test::addBox(model, 1, 101, 1, 0, 2);
    build();
    const float a[2] = {-kGauss, kGauss};
    iface_gen::addStressPoints(file, 1, 1, 1, 21, 2, 2, 2, stress::test::grid222(a, a, a));
    iface_gen::addGridLines(file, 1, {-kGauss, kGauss}, {-kGauss, kGauss}, {-kGauss, kGauss});
    // The stress-type reference equals the element type: the corner
    // extrapolation of a hotspot reads the element type from word 5 of the
    // converted record, which carries the stress-type reference.
    iface_gen::addStressType(file, kStressType, {1, 2, 3, 4, 5, 6});
    // Result case 10 d + f on directions 1 and 3; component c of point p is
    // (irs + p + c) + i (irs - p c).
    for (int d : {1, 3})
      for (int f = 1; f <= 3; ++f) {
        const int irs = 10 * d + f;
        std::vector<float> v;
        for (int p = 1; p <= 8; ++p)
          for (int c = 1; c <= 6; ++c) v.insert(v.end(), {static_cast<float>(irs + p + c), static_cast<float>(irs - p * c)});
        iface_gen::addStresses(file, irs, 1, 1, kStressType, v);
      }
    hot.ref = "CURRENT-SUPERELEMENT";
    hot.element = {"101", "101", "101"};
    hot.coords = {{{0.5, 0.25, 0.75}, {1.0, 0.5, 0.5}, {1.5, 0.5, 0.5}}};
    stress::CheckPointTables t;
    t.hotspot_count = [] { return 1; };
    t.hotspot = [this](int32_t addr, stress::HotspotRecord& h) { return addr == 1 ? (h = hot, true) : false; };
    t.result_case = [](int32_t addr, stress::ResultCase& rc) {
      rc = {0, 1, addr, "CASE"};
      return addr > 0;
    };
    stress::set_check_point_tables(t);

    RunEnvironment& e = runEnvironment();
    e = RunEnvironment{};
    e.ndir = 3, e.ndirp = 2, e.nfrq = 3, e.nsea = 1, e.nspc = 1;
    e.probability = {0.5f, 0.0f, 0.5f};
    std::vector<int32_t>& cases = environmentBuild().resultCases;
    cases.clear();
    for (int d = 1; d <= 3; ++d)
      for (int f = 1; f <= 3; ++f) cases.push_back(10 * d + f);
    view = transferView(e, cases);
    installPointChecks();
  }
  ~TransferHook() override {
    stress::set_check_point_tables({});
    checkSettings() = CheckSettings{};
  }
  // Long-term components Sp1 and Sxx, results saved.
  void longTerm() {
    RunEnvironment& e = runEnvironment();
    e.ltsDefined = true, e.nlts = 2, e.ltsCodes = {1, 3};
    checkSettings().saveResults = true;
  }
  void allocate(int32_t npnt, int32_t nlts = 1) {
    checkWorkArrays().npnt = npnt;
    int32_t st = 0;
    KDALL1(1, st);
    ASSERT_EQ(st, 0);
    KDALL2(st);
    ASSERT_EQ(st, 0);
    KDALL5(nlts, st);
    ASSERT_EQ(st, 0);
    KDALL6(nlts, st);
    ASSERT_EQ(st, 0);
  }
  static PointTransfer point(int32_t kind, int32_t hotAddress) {
    PointTransfer pt;
    pt.member = 1, pt.hot = hotAddress, pt.internal = 1, pt.type = 21, pt.family = 1, pt.kind = kind;
    pt.elementName = "101";
    pt.checkPoints = hotAddress > 0 ? "HOTSPOTS" : "STRS-PNT";
    pt.scaling = 2.0f;
    return pt;
  }
  static stress::TransferPoint direct(const PointTransfer& pt) {
    stress::TransferPoint tp;
    tp.ielno = pt.internal, tp.type = pt.type, tp.hot = pt.hot, tp.kind = pt.checkPoints;
    tp.search = stress::run_phase_search();
    return tp;
  }
};

TEST_F(TransferHook, EnvironmentViewTakesDirectionsFrequenciesAndCases) {
  EXPECT_EQ(view.directions, 3);
  EXPECT_EQ(view.frequencies, 3);
  EXPECT_EQ(view.probability, (std::vector<float>{0.5f, 0.0f, 0.5f}));
  EXPECT_EQ(view.result(2, 3), 32);
  EXPECT_EQ(view.result(3, 1), 13);
  EXPECT_EQ(transferDirections(runEnvironment(), false), 2);
  EXPECT_EQ(transferDirections(runEnvironment(), true), 3);
  // A short case table reads as "no result case" past its end.
  const std::vector<int32_t> few = {11, 12};
  const stress::RunEnvironmentView v = transferView(runEnvironment(), few);
  ASSERT_EQ(v.result_case.size(), 9u);
  EXPECT_EQ(v.result(2, 1), 12);
  EXPECT_EQ(v.result(3, 1), -1);
}

TEST_F(TransferHook, HotspotPointsReachTheCheckAsTheStressReadingGivesThem) {
  open();
  allocate(1);
  ASSERT_TRUE(pointCheckServices().transfer);
  // What the stress reading gives directly for the t/2 and 3t/2 points.
  stress::TransferResults expected;
  expected.resize(2, 3, 3, 0);
  float scaling = 2.0f;
  int32_t st = -1;
  stress::stressRunSettings().hotspot_point = 2;
  stress::KDSTOC(direct(point(2, 1)), scaling, view, expected, st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  stress::stressRunSettings().hotspot_point = 3;
  stress::KDSTOC(direct(point(3, 1)), scaling, view, expected, st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);

  CheckWorkArrays& w = checkWorkArrays();
  st = -1;
  pointCheckServices().transfer(point(2, 1), st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  for (int32_t d = 1; d <= 2; ++d)
    for (int32_t f = 1; f <= 3; ++f) {
      EXPECT_GT(expected.amp(d, f, 2), 0.0f);
      EXPECT_FLOAT_EQ(w.TfP1max(f, d, 1), expected.amp(d, f, 2)) << d << " " << f;
    }
  // The 3t/2 point, with the t/2 stresses kept from the call before, also gives the hotspot.
  w.TfP1max.fill(-1.0f);
  pointCheckServices().transfer(point(3, 1), st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  for (int32_t d = 1; d <= 2; ++d)
    for (int32_t f = 1; f <= 3; ++f) {
      EXPECT_FLOAT_EQ(w.TfP1max(f, d, 1), expected.amp(d, f, 3)) << d << " " << f;
      EXPECT_FLOAT_EQ(w.HotTransfer(f, d), expected.hot(d, f)) << d << " " << f;
      EXPECT_NE(w.HotTransfer(f, d), w.TfP1max(f, d, 1));
    }
  // The scaling factor of the run reaches the reading: half the factor, half the amplitudes.
  PointTransfer half = point(2, 1);
  half.scaling = 1.0f;
  pointCheckServices().transfer(half, st);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(w.TfP1max(2, 2, 1), expected.amp(2, 2, 2) / 2, 1e-4 * expected.amp(2, 2, 2));
}

TEST_F(TransferHook, ElementPositionsReachTheCheckAndMissingStressesFail) {
  open();
  allocate(3);
  const std::vector<int32_t> list = {1, 5, 8};
  PointTransfer pt = point(1, -1);
  pt.list = list;
  stress::TransferResults expected;
  expected.resize(2, 3, 3, 0);
  float scaling = 2.0f;
  int32_t st = -1;
  stress::KDSTOM(direct(pt), scaling, pt.family, list, pt.elementName, view, expected, st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  pointCheckServices().transfer(pt, st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  CheckWorkArrays& w = checkWorkArrays();
  for (int32_t j = 1; j <= 3; ++j)
    for (int32_t d = 1; d <= 2; ++d)
      for (int32_t f = 1; f <= 3; ++f) {
        EXPECT_GT(expected.amp(d, f, j), 0.0f);
        EXPECT_FLOAT_EQ(w.TfP1max(f, d, j), expected.amp(d, f, j)) << j << " " << d << " " << f;
      }
  // Every direction asked for: direction 2 has no stresses on the file.
  pt.allDirections = true;
  lines.clear();
  pointCheckServices().transfer(pt, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(said("Error in KDSTOM")) << ::testing::PrintToString(lines);
  PointTransfer hp = point(2, 1);
  hp.allDirections = true;
  lines.clear();
  pointCheckServices().transfer(hp, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(said("Error in KDSTOC")) << ::testing::PrintToString(lines);
}

// An element's check positions read in two steps, as a run on several
// threads reads them: the reading here and the rest (the reading and
// conversion of the records after the first, the phase searches) on
// another thread; when a record there is one the reading would convert
// otherwise than the first (direction 2 of another stress type), the rest
// refuses it there and reads the point again whole on the run's thread.
// Either way the check gets what the reading in one step gives.
TEST_F(TransferHook, ElementPositionsReadInTwoStepsReachTheCheckAsInOne) {
  iface_gen::addStressType(file, 2, {2, 1, 3, 4, 5, 6});
  for (int f = 1; f <= 3; ++f) {
    std::vector<float> v;
    for (int p = 1; p <= 8; ++p)
      for (int c = 1; c <= 6; ++c) v.insert(v.end(), {static_cast<float>(p * c + f), static_cast<float>(c - p)});
    iface_gen::addStresses(file, 20 + f, 1, 1, 2, v);
  }
  open();
  allocate(3);
  CheckWorkArrays& w = checkWorkArrays();
  auto amplitudes = [](const CheckWorkArrays& a) {
    return std::vector<float>(a.TfP1max.data(), a.TfP1max.data() + a.TfP1max.size());
  };
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "every direction, one of another stress type" : "the directions with probability");
    PointTransfer pt = point(1, -1);
    const std::vector<int32_t> list = {1, 5, 8};
    pt.list = list;
    pt.allDirections = all;
    int32_t st = -1;
    stressTransfer(pt, st);
    ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
    const std::vector<float> once = amplitudes(w);
    w.TfP1max.fill(0.0f);  // what the rest writes shows
    const std::function<int32_t(bool)> rest = stressTransferRead(pt, st);
    ASSERT_EQ(st, 0);
    ASSERT_TRUE(rest);
    CheckWorkArrays other = w;
    int32_t off = -1;
    std::thread([&] {
      const WorkArraysInUse use(other);
      off = rest(false);
    }).join();
    EXPECT_EQ(off, all ? 2 : 0);
    if (!all) {
      EXPECT_EQ(amplitudes(other), once);
    } else {
      EXPECT_EQ(rest(true), 0);
      EXPECT_EQ(amplitudes(w), once);
    }
  }
}

TEST_F(TransferHook, LongTermComponentsReachTheCheckWhenResultsAreSaved) {
  longTerm();
  open();
  allocate(1, 2);
  // The reading's own result with the same components.
  stress::StressRunSettings& rs = stress::stressRunSettings();
  rs.long_term = rs.save_results = true;
  rs.long_term_codes = {1, 3};
  stress::TransferResults expected;
  expected.resize(2, 3, 3, 2);
  float scaling = 2.0f;
  int32_t st = -1;
  for (int32_t kind : {2, 3}) {
    stress::TransferPoint tp = direct(point(kind, 1));
    tp.first_component = 1, tp.last_component = 2;
    rs.hotspot_point = kind;
    stress::KDSTOC(tp, scaling, view, expected, st);
    ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  }
  rs = stress::StressRunSettings{};
  CheckWorkArrays& w = checkWorkArrays();
  for (int32_t kind : {2, 3}) {
    pointCheckServices().transfer(point(kind, 1), st);
    ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
    for (int32_t c = 1; c <= 2; ++c)
      for (int32_t d = 1; d <= 2; ++d)
        for (int32_t f = 1; f <= 3; ++f) {
          EXPECT_NE(expected.lt(d, kind, f, c), 0.0f);
          EXPECT_FLOAT_EQ(w.LtsTransfer(f, d, 1, c), expected.lt(d, kind, f, c)) << kind << c << d << f;
          if (kind == 3) {
            EXPECT_FLOAT_EQ(w.HotLtsTransfer(f, d, c), expected.hot_lt(d, f, c)) << c << d << f;
          }
        }
  }
  // Results not saved: no long-term component is processed.
  checkSettings().saveResults = false;
  w.LtsTransfer.fill(-1.0f);
  pointCheckServices().transfer(point(2, 1), st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(w.LtsTransfer(1, 1, 1, 1), -1.0f);
}

}  // namespace
}  // namespace run
