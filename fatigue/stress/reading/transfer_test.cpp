// Stress transfer functions of a hotspot's read-out points and of the
// hotspot itself, and the long-term stress components of hotspot points and
// element check positions, over a generated flat 8-node shell with a
// 2 x 2 x 2 stress-point grid and complex stresses for 2 directions x 3
// frequencies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fatigue/stress/reading/reading.h"
#include "fatigue/stress/records/stress_test_support.h"
#include "iface/cards/cards.h"

namespace stress {
namespace {

using test::kGauss;
using Cx = std::complex<double>;

// SIGXX and TAUXZ are linear in the element coordinates; every other
// component is 0.
double sxx(double xi, double eta, double zeta) { return 10 + 2 * xi - 3 * eta + 4 * zeta; }
double txz(double xi, double eta, double zeta) { return 2 + xi + 0.5 * eta - zeta; }
// Every component of result case IRS carries this complex factor.
Cx factor(int irs) { return {1 + 0.1 * irs, 0.5 - 0.02 * irs}; }

// Principal values (largest first) of the tensor with SIGXX S and TAUXZ T.
struct Principal {
  double first, second, third;
};
Principal principal(double s, double t) {
  const double r = std::sqrt(s * s / 4 + t * t);
  return {s / 2 + r, 0.0, s / 2 - r};
}

// Shear factor of a thick-shell hotspot point at zeta = 0.5.
constexpr double kShear = 1.5 * (1 - 0.25);

struct Point {
  double x, y, z;  // global coordinates
  double xi, eta, zeta;
};
// The shell lies in z = 0 over [0, 2] x [0, 2], thickness 0.2:
// x = 1 + xi, y = 1 + eta, z = 0.1 zeta.
Point at(double xi, double eta, double zeta) { return {1 + xi, 1 + eta, 0.1 * zeta, xi, eta, zeta}; }

// Directions 1 and 3 take part (direction 2 has probability 0 and no
// stresses on the file); result case address and number 10 d + f.
struct HotspotTransferTest : test::StressFileTest {
  RunEnvironmentView env;
  TransferResults results;
  HotspotRecord hot;
  std::vector<int32_t> components = {1, 2, 3, 5, 7, 9, 10, 11, 4};

  HotspotTransferTest() {
    stressRunSettings() = StressRunSettings{};
    iface_gen::ModelElement e{1, 201, 28, {}, {5}, {}, -1};
    for (int k = 0; k < 8; ++k) {
      model.coords[k + 1] = {static_cast<float>(1 + kQuad8Xi[k]), static_cast<float>(1 + kQuad8Eta[k]), 0.0f};
      e.nodes.push_back(k + 1);
    }
    model.elements.push_back(e);
    model.thickness = {{5, 0.2f}};
    build();
    const float layers[2] = {-0.5f, 0.5f}, gauss[2] = {-kGauss, kGauss};
    iface_gen::addStressPoints(file, 1, 1, 1, 28, 2, 2, 2, test::grid222(layers, gauss, gauss));
    iface_gen::addGridLines(file, 1, {-0.5f, 0.5f}, {-kGauss, kGauss}, {-kGauss, kGauss});
    // The stress type is keyed by the element type, as the extrapolation reads it.
    iface_gen::addStressType(file, 28, {1, 2, 3, 4, 5, 6, 9});
    env.directions = 3;
    env.frequencies = 3;
    env.probability = {0.5f, 0.0f, 0.5f};
    for (int d = 1; d <= 3; ++d)
      for (int f = 1; f <= 3; ++f) env.result_case.push_back(10 * d + f);
    for (int d : {1, 3})
      for (int f = 1; f <= 3; ++f) addCase(10 * d + f);
    hot.name = "HS1";
    hot.ref = "CURRENT-SUPERELEMENT";
    hot.element = {"201", "201", "201"};
    // Hotspot, t/2 and 3t/2 point on a line at zeta = 0.5, 0.2 and 0.6 from the hotspot.
    place({at(-0.8, -0.4, 0.5), at(-0.6, -0.4, 0.5), at(-0.2, -0.4, 0.5)});
    CheckPointTables t;
    t.hotspot_count = [] { return 1; };
    t.hotspot = [this](int32_t a, HotspotRecord& h) { return a == 1 ? (h = hot, true) : false; };
    // The case at address 77 is numbered 0.
    t.result_case = [](int32_t a, ResultCase& rc) {
      rc = {0, 1, a == 77 ? 0 : a, "CASE"};
      return a > 0;
    };
    set_check_point_tables(t);
    results.resize(2, 3, 3, static_cast<int32_t>(components.size()));
  }
  std::array<Point, 3> points{};
  void place(const std::array<Point, 3>& p) {
    points = p;
    for (std::size_t k = 0; k < 3; ++k) {
      hot.coords[k] = {p[k].x, p[k].y, p[k].z};
      hot.xi[k] = {p[k].xi, p[k].eta, p[k].zeta, 0};
    }
  }
  // Stress point n of the grid: xi fastest, then eta, then the layer.
  static Point stressPoint(int n) {
    const double g = kGauss;
    return at((n - 1) & 1 ? g : -g, (n - 1) & 2 ? g : -g, (n - 1) & 4 ? 0.5 : -0.5);
  }
  void addCase(int irs) {
    std::vector<float> v;
    for (int p = 1; p <= 8; ++p) {
      const Point q = stressPoint(p);
      for (int c = 1; c <= 7; ++c) {
        const Cx s = c == 1   ? factor(irs) * sxx(q.xi, q.eta, q.zeta)
                     : c == 5 ? factor(irs) * txz(q.xi, q.eta, q.zeta)
                     : c == 7 ? Cx(999, 999)
                              : Cx(0, 0);
        v.insert(v.end(), {static_cast<float>(s.real()), static_cast<float>(s.imag())});
      }
    }
    iface_gen::addStresses(file, irs, 1, 1, 28, v);
  }
  // SIGXX and TAUXZ at read-out point K (0 hotspot, 1 t/2, 2 3t/2) as the
  // hotspot stresses see them.
  double sAt(int k) const { return sxx(points[k].xi, points[k].eta, points[k].zeta); }
  double tAt(int k) const { return kShear * txz(points[k].xi, points[k].eta, points[k].zeta); }
  static int caseOf(int counter, int f) { return 10 * (counter == 1 ? 1 : 3) + f; }
  TransferPoint hotspotPoint() const {
    TransferPoint pt;
    pt.ielno = 1;
    pt.type = 28;
    pt.hot = 1;
    pt.kind = "HOTSPOTS";
    pt.last_component = 8;  // the ninth component is not asked for
    return pt;
  }
  // The element's stress points with the stress concentration FACTOR, the
  // first eight long-term components asked for.
  static TransferPoint elementPoint(float factor) {
    TransferPoint pt;
    pt.ielno = 1;
    pt.type = 28;
    pt.kind = "STRS-PNT";
    pt.last_component = 8;
    for (float& f : pt.factors) f = factor;
    return pt;
  }
  void call(const TransferPoint& pt, int hotpoint, float& scaling, int32_t& st) {
    stressRunSettings().hotspot_point = hotpoint;
    st = -1;
    KDSTOC(pt, scaling, env, results, st);
  }
  void longTermSettings() {
    StressRunSettings& s = stressRunSettings();
    s.save_results = true;
    s.long_term = true;
    s.long_term_codes = components;
    std::fill(results.long_term.begin(), results.long_term.end(), -5.0f);
    std::fill(results.hotspot_long_term.begin(), results.hotspot_long_term.end(), -5.0f);
  }
};

void expectNear(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 2e-3 * std::max(1.0, std::abs(expected))) << what;
}

TEST_F(HotspotTransferTest, ReadOutPointsAndHotspotOverDirectionsAndFrequencies) {
  open();
  struct Case {
    const char* name;
    std::array<Point, 3> points;
    double weight_half;  // hotspot = w a + (1 - w) b
  } cases[] = {
      {"on a line at t/2 and 3t/2", {at(-0.8, -0.4, 0.5), at(-0.6, -0.4, 0.5), at(-0.2, -0.4, 0.5)}, 1.5},
      {"coinciding read-out points", {at(-0.8, -0.4, 0.5), at(-0.6, -0.4, 0.5), at(-0.6, -0.4, 0.5)}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.points);
    results.resize(2, 3, 3, 0);
    const TransferPoint pt = hotspotPoint();
    float scaling = 0;  // acts as 1
    int32_t st = -1;
    call(pt, 2, scaling, st);
    ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(scaling, 1.0f);
    scaling = 0;
    call(pt, 3, scaling, st);
    ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(scaling, 1.0f);
    const double sh = c.weight_half * sAt(1) + (1 - c.weight_half) * sAt(2);
    const double th = c.weight_half * tAt(1) + (1 - c.weight_half) * tAt(2);
    for (int dc = 1; dc <= 2; ++dc)
      for (int f = 1; f <= 3; ++f) {
        const std::string where = "counter " + std::to_string(dc) + " frequency " + std::to_string(f);
        const Cx z = factor(caseOf(dc, f));
        // The t/2 point's complex components, kept for the hotspot.
        const float* h = results.half(f, dc);
        const Cx expected[6] = {z * sAt(1), 0, 0, 0, z * tAt(1), 0};
        for (int k = 0; k < 6; ++k) {
          EXPECT_NEAR(h[2 * k], expected[k].real(), 1e-4 * (1 + std::abs(expected[k]))) << where << " word " << 2 * k;
          EXPECT_NEAR(h[2 * k + 1], expected[k].imag(), 1e-4 * (1 + std::abs(expected[k]))) << where << " word " << 2 * k + 1;
        }
        expectNear(results.amp(dc, f, 2), std::abs(z) * principal(sAt(1), tAt(1)).first, where + " t/2");
        expectNear(results.amp(dc, f, 3), std::abs(z) * principal(sAt(2), tAt(2)).first, where + " 3t/2");
        expectNear(results.hot(dc, f), std::abs(z) * principal(sh, th).first, where + " hotspot");
      }
  }
}

TEST_F(HotspotTransferTest, AZeroProbabilityDirectionIsReadWhenEveryDirectionIsAskedFor) {
  open();
  TransferPoint pt = hotspotPoint();
  pt.all_directions = true;
  results.resize(3, 3, 3, 0);
  float scaling = 1;
  int32_t st = 0;
  call(pt, 2, scaling, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(said("Error in KDSTOC")) << ::testing::PrintToString(lines);
  // Direction 1 was done before the failure.
  EXPECT_GT(results.amp(1, 3, 2), 0.0f);
}

TEST_F(HotspotTransferTest, LongTermComponentsOfHotspotPoints) {
  open();
  longTermSettings();
  TransferPoint pt = hotspotPoint();
  // Equal factors: the first set is doubled, the long-term set is not.
  for (float& f : pt.factors) f = 2;
  float scaling = 1;
  int32_t st = -1;
  call(pt, 2, scaling, st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  call(pt, 3, scaling, st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  const double sh = 1.5 * sAt(1) - 0.5 * sAt(2), th = 1.5 * tAt(1) - 0.5 * tAt(2);
  // Expected component values per unit |z| for stresses S, T; SET2 the
  // factor of the long-term set, SET1 of the first set; -5 not stored.
  auto expected = [](double s, double t, double set1, double set2) {
    const Principal p = principal(s, t);
    return std::vector<double>{set2 * p.first,                           // 1 largest principal
                               set1 * std::sqrt(s * s + 3 * t * t),      // 2 equivalent (first set)
                               set2 * s,                                 // 3 SIGXX
                               0,                                        // 5 SIGZZ
                               set2 * t,                                 // 7 TAUXZ
                               set2 * p.second,                          // 9 second principal
                               set2 * p.third,                           // 10 third principal
                               -5,                                       // 11: no component
                               -5};                                      // not asked for
  };
  for (int dc = 1; dc <= 2; ++dc)
    for (int f = 1; f <= 3; ++f) {
      const double z = std::abs(factor(caseOf(dc, f)));
      for (int k : {1, 2}) {
        const auto e = expected(sAt(k), tAt(k), 2, 1);
        for (std::size_t c = 0; c < e.size(); ++c) {
          const double want = e[c] == -5 ? -5 : z * e[c];
          expectNear(results.lt(dc, k + 1, f, static_cast<int32_t>(c + 1)), want,
                     "point " + std::to_string(k + 1) + " component " + std::to_string(c + 1));
        }
        expectNear(results.amp(dc, f, k + 1), 2 * z * principal(sAt(k), tAt(k)).first, "amplitude");
      }
      // The hotspot has only the stresses extrapolated from the first sets.
      const auto e = expected(sh, th, 2, 2);
      for (std::size_t c = 0; c < e.size(); ++c) {
        const double want = e[c] == -5 ? -5 : z * e[c];
        expectNear(results.hot_lt(dc, f, static_cast<int32_t>(c + 1)), want, "hotspot component " + std::to_string(c + 1));
      }
    }
}

TEST_F(HotspotTransferTest, LongTermComponentsOfElementCheckPositions) {
  open();
  longTermSettings();
  results.resize(2, 3, 2, static_cast<int32_t>(components.size()));
  const TransferPoint pt = elementPoint(2);
  const std::vector<int32_t> list = {1, 8};
  struct Case {
    const char* name;
    bool scf_on_long_term, long_term;
    double set2;  // factor of the long-term set, 0: nothing stored
  } cases[] = {{"unfactored long-term set", false, true, 1},
               {"factors on the long-term set", true, true, 2},
               {"long-term stresses off", false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(results.long_term.begin(), results.long_term.end(), -5.0f);
    stressRunSettings().scf_on_long_term = c.scf_on_long_term;
    stressRunSettings().long_term = c.long_term;
    float scaling = 1;
    int32_t st = -1;
    KDSTOM(pt, scaling, 2, list, "E1", env, results, st);
    ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
    for (int dc = 1; dc <= 2; ++dc)
      for (int f = 1; f <= 3; ++f)
        for (int j = 1; j <= 2; ++j) {
          const Point q = stressPoint(list[static_cast<std::size_t>(j - 1)]);
          const double s = sxx(q.xi, q.eta, q.zeta), t = txz(q.xi, q.eta, q.zeta);
          const double z = std::abs(factor(caseOf(dc, f)));
          const Principal p = principal(s, t);
          expectNear(results.amp(dc, f, j), 2 * z * p.first, "amplitude");
          // Every component from the long-term set, the equivalent stress too.
          const double per_unit[9] = {p.first, std::sqrt(s * s + 3 * t * t), s, 0, t, p.second, p.third, 0, 0};
          for (int k = 0; k < 9; ++k) {
            const bool stored = c.set2 != 0 && k < 7;
            expectNear(results.lt(dc, j, f, k + 1), stored ? c.set2 * z * per_unit[k] : -5.0,
                       "position " + std::to_string(j) + " component " + std::to_string(k + 1));
          }
        }
  }
}

// The stress records of an element, located on one thread and read on
// several at once, give the bytes GRES73 gives on one; the records the
// reading of an element's check positions leaves are read and converted on
// several threads at once into what the reading gives when it converts
// them all itself. A record the reading would convert otherwise than the
// first (another stress type) is refused off the reading's thread and
// nothing is reported.
TEST_F(HotspotTransferTest, RecordsLocatedOnOneThreadAreReadAndConvertedOnSeveral) {
  // Direction 2 takes part with stresses of another stress type (its codes
  // in another order).
  env.probability = {0.4f, 0.2f, 0.4f};
  iface_gen::addStressType(file, 29, {2, 1, 3, 4, 5, 6, 9});
  for (int f = 1; f <= 3; ++f) {
    std::vector<float> v;
    for (int p = 1; p <= 8; ++p)
      for (int c = 1; c <= 7; ++c) v.insert(v.end(), {static_cast<float>(p + c + f), 0.25f * static_cast<float>(c)});
    iface_gen::addStresses(file, 20 + f, 1, 1, 29, v);
  }
  open();
  longTermSettings();
  constexpr int kThreads = 4, kRounds = 25;
  // The reader: every record of the element, bytes as GRES73 gives them.
  std::vector<std::vector<float>> serial;
  std::vector<iface::RecordPlace> places;
  for (int d = 1; d <= 3; ++d)
    for (int f = 1; f <= 3; ++f) {
      const int32_t keys[2] = {10 * d + f, 1};
      std::vector<float> b(kStressRecordWords);
      int32_t nw = 0, st = -1;
      iface::GRES73("RVSTRESS", nw, keys, 2, b, kStressRecordWords, st);
      ASSERT_EQ(st, 0);
      b.resize(static_cast<std::size_t>(nw));
      serial.push_back(b);
      places.emplace_back();
      ASSERT_TRUE(iface::locate_record("RVSTRESS", keys, places.back()));
    }
  const int32_t missing[2] = {99, 1};
  iface::RecordPlace none;
  EXPECT_FALSE(iface::locate_record("RVSTRESS", missing, none)) << "a record the file has not";
  std::vector<int> wrong(kThreads, 0);
  {
    std::vector<std::thread> readers;
    for (int t = 0; t < kThreads; ++t)
      readers.emplace_back([&, t] {
        std::vector<float> b(kStressRecordWords);
        for (int r = 0; r < kRounds; ++r)
          for (std::size_t k = 0; k < places.size(); ++k) {
            const std::size_t i = (k + static_cast<std::size_t>(t)) % places.size();
            int32_t nw = 0;
            if (!iface::read_located(places[i], b, nw) || static_cast<std::size_t>(nw) != serial[i].size() ||
                std::memcmp(b.data(), serial[i].data(), serial[i].size() * sizeof(float)) != 0)
              ++wrong[static_cast<std::size_t>(t)];
          }
      });
    for (std::thread& r : readers) r.join();
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "reader " << t;

  // The conversion: the element's check positions 1 and 8 over directions
  // 1 and 3, then over all three.
  const TransferPoint pt = elementPoint(1.5f);
  const std::vector<int32_t> list = {1, 8};
  // The result cases looked up at each record, or once before (as the run
  // does): the records then located together.
  for (const bool resolved : {false, true})
  for (const bool third : {false, true}) {
    SCOPED_TRACE(third ? "a direction of another stress type" : "one stress type");
    SCOPED_TRACE(resolved ? "result cases resolved before" : "result cases looked up");
    env.probability[1] = third ? 0.2f : 0.0f;
    env.resolved.clear();
    if (resolved) resolve_result_cases(env);
    results.resize(3, 3, 2, static_cast<int32_t>(components.size()));
    float scaling = 1.25f;
    int32_t st = -1;
    KDSTOM(pt, scaling, 2, list, "E1", env, results, st);
    ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
    const TransferResults whole = results;
    PendingPhaseSearches pending;
    scaling = 1.25f;
    KDSTOM(pt, scaling, 2, list, "E1", env, results, st, &pending);
    ASSERT_EQ(st, 0);
    // Every record after the first left located, none read.
    EXPECT_EQ(pending.records.size(), third ? 8u : 5u);
    const std::size_t said = lines.size();
    std::vector<int> differ(kThreads, 0), status(kThreads, -1);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
      workers.emplace_back([&, t] {
        for (int r = 0; r < kRounds; ++r) {
          PendingPhaseSearches mine = pending;
          TransferResults out;
          out.resize(3, 3, 2, static_cast<int32_t>(components.size()));
          status[static_cast<std::size_t>(t)] = convert_records(mine);
          if (status[static_cast<std::size_t>(t)] != 0) return;
          phase_searches(mine, out);
          if (out.amplitude != whole.amplitude || out.long_term != whole.long_term) ++differ[static_cast<std::size_t>(t)];
        }
      });
    for (std::thread& w : workers) w.join();
    for (int t = 0; t < kThreads; ++t) {
      EXPECT_EQ(status[static_cast<std::size_t>(t)], third ? 2 : 0) << "worker " << t;
      EXPECT_EQ(differ[static_cast<std::size_t>(t)], 0) << "worker " << t;
    }
    EXPECT_EQ(lines.size(), said) << "nothing reported off the reading's thread";
  }
}

// A results file cut by another program after an element's records were
// located (while the run goes on): the records it lost are refused off the
// reading's thread with nothing reported (the run then reads the element
// again whole on its own thread, through the store, which reports what it
// cannot read), and no fault of the file's map ends the program.
TEST_F(HotspotTransferTest, RecordsOfAFileCutAfterTheyWereLocatedAreRefusedOffTheReadingsThread) {
  open();
  longTermSettings();
  const TransferPoint pt = elementPoint(1.5f);
  const std::vector<int32_t> list = {1, 8};
  results.resize(3, 3, 2, static_cast<int32_t>(components.size()));
  PendingPhaseSearches pending;
  float scaling = 1.25f;
  int32_t st = -1;
  KDSTOM(pt, scaling, 2, list, "E1", env, results, st, &pending);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  ASSERT_EQ(pending.records.size(), 5u);
  // The file cut at the first of the records left.
  int64_t first = INT64_MAX;
  for (const PendingPhaseSearches::Record& r : pending.records) first = std::min(first, r.place.pointer);
  ASSERT_GT(first, 1);
  ASSERT_EQ(::truncate(path("r.kvn").c_str(), (first - 1) * 4), 0);
  const std::size_t said = lines.size();
  PendingPhaseSearches mine = pending;
  EXPECT_EQ(convert_records(mine), 2);
  EXPECT_EQ(lines.size(), said) << "nothing reported off the reading's thread";
}

// A point's records take the room the point before gave back when it
// ended: their list does not grow anew for every point.
TEST_F(HotspotTransferTest, APointsRecordsTakeTheRoomThePointBeforeGaveBack) {
  open();
  longTermSettings();
  const TransferPoint pt = elementPoint(1.5f);
  const std::vector<int32_t> list = {1, 8};
  results.resize(3, 3, 2, static_cast<int32_t>(components.size()));
  resolve_result_cases(env);
  const PendingPhaseSearches::Record* room = nullptr;
  // Lists of the same size made between the points, as other work would
  // make them: they do not get the room given back.
  std::vector<std::vector<PendingPhaseSearches::Record>> others;
  for (int point = 0; point < 3; ++point) {
    if (point > 0) others.emplace_back().reserve(9);
    auto pending = std::make_unique<PendingPhaseSearches>();
    float scaling = 1.25f;
    int32_t st = -1;
    KDSTOM(pt, scaling, 2, list, "E1", env, results, st, pending.get());
    ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
    ASSERT_EQ(pending->records.size(), 5u);
    if (room != nullptr) {
      EXPECT_EQ(pending->records.data(), room) << "point " << point;
    }
    room = pending->records.data();
  }
}

// The complex stresses of one point and one direction, as the transfer
// function display reads them: an element's stress point, a hotspot's
// read-out points, and the refusals.
TEST_F(HotspotTransferTest, PointStressVectorsOfOneDirection) {
  // A record of result case 99 whose stress type (77) names none of the six components.
  iface_gen::addStressType(file, 77, {7, 8});
  iface_gen::addStresses(file, 99, 1, 1, 77, std::vector<float>(8 * 2 * 2, 1.0f));
  open();
  TransferPoint element;
  element.ielno = 1, element.type = 28, element.kind = "STRS-PNT";
  TransferPoint hotspot = hotspotPoint();
  const Cx zero(0, 0);
  struct Case {
    const char* name;
    const TransferPoint* pt;
    int direction, position;
    int status;
    std::function<std::array<Cx, 6>(double)> expected;  // per frequency, from the case factor's argument
    const char* message;
  };
  const Point p8 = stressPoint(8);
  const std::vector<Case> cases = {
      {"stress point 8, direction 3", &element, 3, 8, 0,
       [&](double) { return std::array<Cx, 6>{sxx(p8.xi, p8.eta, p8.zeta), zero, zero, zero, txz(p8.xi, p8.eta, p8.zeta), zero}; },
       nullptr},
      {"t/2 point, direction 1", &hotspot, 1, 2, 0,
       [&](double) { return std::array<Cx, 6>{sAt(1), zero, zero, zero, tAt(1), zero}; }, nullptr},
      {"3t/2 point, direction 1", &hotspot, 1, 3, 0,
       [&](double) { return std::array<Cx, 6>{sAt(2), zero, zero, zero, tAt(2), zero}; }, nullptr},
      {"no stresses for direction 2", &element, 2, 1, 1, nullptr, "Error in KDDSTF"},
      {"a stress point the element lacks", &element, 1, 9, 1, nullptr, "is not a stress point of the element"},
      {"the hotspot itself is not read directly", &hotspot, 1, 1, 1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    std::vector<float> v;
    int32_t st = -1;
    point_stress_vectors(*c.pt, env, c.direction, 2, c.position, v, st);
    EXPECT_EQ(st, c.status) << ::testing::PrintToString(lines);
    if (c.message != nullptr) {
      EXPECT_TRUE(said(c.message)) << ::testing::PrintToString(lines);
    }
    if (c.status != 0) continue;
    ASSERT_EQ(v.size(), 3u * 12u);
    for (int f = 1; f <= 3; ++f) {
      const Cx z = factor(10 * c.direction + f);
      const std::array<Cx, 6> e = c.expected(0);
      for (int k = 0; k < 6; ++k) {
        const Cx x = z * e[static_cast<std::size_t>(k)];
        EXPECT_NEAR(v[static_cast<std::size_t>(12 * (f - 1) + 2 * k)], x.real(), 1e-4 * (1 + std::abs(x))) << f << " " << k;
        EXPECT_NEAR(v[static_cast<std::size_t>(12 * (f - 1) + 2 * k + 1)], x.imag(), 1e-4 * (1 + std::abs(x))) << f << " " << k;
      }
    }
  }
  // A record without any of the six components is refused, never divided by.
  RunEnvironmentView only;
  only.directions = 1, only.frequencies = 3, only.probability = {1.0f}, only.result_case = {99, 99, 99};
  lines.clear();
  std::vector<float> v;
  int32_t st = -1;
  point_stress_vectors(element, only, 1, 2, 1, v, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(said("names none of the six stress components")) << ::testing::PrintToString(lines);
  // A result case numbered below 1 is named, not looked for.
  only.result_case = {11, 77, 13};
  lines.clear();
  st = -1;
  point_stress_vectors(element, only, 1, 2, 1, v, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(said("Result case reference number 0 is out of order.")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(said("Error in KDDSTF")) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace stress
