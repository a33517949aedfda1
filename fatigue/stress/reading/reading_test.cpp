// Stress reading over a generated shell element: the six-component record
// with factors and shear distribution, static stresses of a load case and
// of a combination, and the stress transfer functions of the element's
// check positions for 2 directions x 3 frequencies.
#include "fatigue/stress/reading/reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "fatigue/stress/records/stress_test_support.h"

namespace stress {
namespace {

using test::kGauss;

// The extra column makes the records seven wide, so a reader that assumed six would take values
// from the wrong column.
constexpr int kCodes = 7;  // 1..6 and one code above 6

// Tests add their own records to the generated file and then call open() before the first reading.
struct ReadingTest : test::StressFileTest {
  ReadingTest() {
    // The settings are shared by the whole program and some tests change them, so each test starts
    // from the defaults.
    stressRunSettings() = StressRunSettings{};
    build();
    const float a[2] = {-0.5f, 0.5f}, b[2] = {-kGauss, kGauss};
    iface_gen::addStressPoints(file, 1, 1, 1, 28, 2, 2, 2, test::grid222(a, b, b));
    iface_gen::addGridLines(file, 1, {-0.5f, 0.5f}, {-kGauss, kGauss}, {-kGauss, kGauss});
    iface_gen::addStressType(file, 1, {1, 2, 3, 4, 5, 6, 9});
  }
  // Complex stresses of result case IRS: SIGXX of point p is
  // (irs + p) + i (irs - p), every other component 0, code 9 junk.
  static std::complex<float> sigxx(int irs, int p) {
    // Case 11 at point 1 gives 12 + 10i, so both the case and the point can be told from a value.
    return {static_cast<float>(irs + p), static_cast<float>(irs - p)};
  }
  void complexCase(int irs) {
    std::vector<float> v;
    for (int p = 1; p <= 8; ++p)
      for (int c = 1; c <= kCodes; ++c) {
        const std::complex<float> s = c == 1 ? sigxx(irs, p) : c == 7 ? std::complex<float>(999, 999) : 0.0f;
        // Real and imaginary parts alternate, with the component running faster than the point: 8
        // * 7 * 2 = 112 values.
        v.insert(v.end(), {s.real(), s.imag()});
      }
    iface_gen::addStresses(file, irs, 1, 1, 1, v);
  }
  // A real record with component c of point p = F(p, c).
  template <class F>
  void realCase(int irs, F f) {
    std::vector<float> v;
    for (int p = 1; p <= 8; ++p)
      for (int c = 1; c <= kCodes; ++c) v.push_back(c == 7 ? 999.0f : f(p, c));
    iface_gen::addStresses(file, irs, 1, 1, 1, v);
  }
  static std::vector<float> realRecord(int element, std::function<float(int, int)> f) {
    // The third word is the element and the fourth the alternative that KDGLB looks up; the length
    // is filled in once all values are appended.
    std::vector<float> r = {0, 1, static_cast<float>(element), 1, 1};
    for (int p = 1; p <= 8; ++p)
      for (int c = 1; c <= kCodes; ++c) r.push_back(c == 7 ? 999.0f : f(p, c));
    r[0] = static_cast<float>(r.size());
    return r;
  }
  // KDGLB on a real record; the factored record.
  std::vector<float> glb(const std::vector<float>& rec, std::string_view kind, const float f[3], int32_t& st,
                         int32_t hotpoint = 1) {
    // The codes are given as KDSCMP leaves them, with the code above 6 already turned into -1.
    const int32_t codes[kCodes] = {1, 2, 3, 4, 5, 6, -1};
    // The outputs need exactly 5 + 6 * 8 = 53 words, and the matrices at least 9 * 8 = 72.
    std::vector<float> o15(53), o16(53), o17(53), mats(90);
    int32_t type = 0;
    // Both first-call arguments are 1, so the definition is read afresh on each call. After a
    // failure the returned record holds only zeros, because KDGLB leaves its outputs untouched.
    KDGLB(true, type, 1, 1, kCodes, 0, codes, 53, kind, hotpoint, 1, f, rec, o15, o16, o17, mats, st);
    return o16;
  }
  HotspotRecord hot;
  void installHotspot() {
    CheckPointTables t;
    t.hotspot_count = [] { return 1; };
    // The hook reads the fixture's hotspot when it is called, and any address other than 1 is
    // reported as not found.
    t.hotspot = [this](int32_t a, HotspotRecord& h) { return a == 1 ? (h = hot, true) : false; };
    set_check_point_tables(t);
  }
};

// Point and component count from 1, for real records only: point 5, component 4 is word 5 + 24 + 3
// = 32.
float comp(const std::vector<float>& r, int p, int c) { return r[static_cast<std::size_t>(5 + 6 * (p - 1) + (c - 1))]; }

TEST_F(ReadingTest, ShearDistributionOfCurvedShellsByCheckPointKind) {
  open();
  // Each component holds its own number, so with factors of 1 an expected shear is 5 or 6 times
  // the distribution factor.
  const auto rec = realRecord(1, [](int, int c) { return static_cast<float>(c); });
  const float one[3] = {1, 1, 1};
  struct Case {
    const char* kind;
    double zeta, zz, shear;
  } cases[] = {{"STRS-PNT", 0, 3, 1}, {"SURF-PNT", 0, 3, 0}, {"CORN-PNT", 0, 3, 0}, {"MEMBRANE", 0, 0, 0},
               {"MID-PLAN", 0, 3, 1.5}, {"HOTSPOTS", 0.5, 3, 1.125}, {"HOTSPOTS", 0, 3, 1.5},
               {"HOTSPOTS", 1, 3, 0}, {"HOTSPOTS", -1.5, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.zeta));
    // The third coordinate of the first point is set, which is the one KDGLB takes for the default
    // hotpoint 1.
    hot.xi[0] = {0, 0, c.zeta, 0};
    installHotspot();
    int32_t st = -1;
    const auto out16 = glb(rec, c.kind, one, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(out16[0], 53.0f);
    for (int p : {1, 8}) {
      EXPECT_FLOAT_EQ(comp(out16, p, 1), 1.0f);
      EXPECT_FLOAT_EQ(comp(out16, p, 3), static_cast<float>(c.zz));
      EXPECT_FLOAT_EQ(comp(out16, p, 4), 4.0f);
      EXPECT_FLOAT_EQ(comp(out16, p, 5), static_cast<float>(5 * c.shear));
      EXPECT_FLOAT_EQ(comp(out16, p, 6), static_cast<float>(6 * c.shear));
    }
  }
}

TEST_F(ReadingTest, StressConcentrationFactorsSplitMembraneAndBending) {
  open();
  // Bottom points 1..4 hold 10, top points 5..8 hold 30: membrane 20, bending 10.
  const auto rec = realRecord(1, [](int p, int c) { return c == 4 ? 1.0f : p <= 4 ? 10.0f : 30.0f; });
  int32_t st = -1;
  // Three different factors are needed to reach the split; the shell family and the even point
  // count do the rest.
  const float split[3] = {1, 2, 3};
  auto r = glb(rec, "STRS-PNT", split, st);
  ASSERT_EQ(st, 0);
  EXPECT_FLOAT_EQ(comp(r, 1, 1), 0.0f);   // 20 - 2 * 10
  EXPECT_FLOAT_EQ(comp(r, 5, 1), 40.0f);  // 20 + 2 * 10
  EXPECT_FLOAT_EQ(comp(r, 5, 4), 3.0f);   // shear times f3
  // Equal factors take the plain scaling path, so the surfaces keep their ratio: 10 becomes 20 and
  // 30 becomes 60.
  const float equal[3] = {2, 2, 2};
  r = glb(rec, "STRS-PNT", equal, st);
  EXPECT_FLOAT_EQ(comp(r, 1, 1), 20.0f);
  EXPECT_FLOAT_EQ(comp(r, 5, 1), 60.0f);
}

TEST_F(ReadingTest, BadRecordsAndMissingStressPointsFail) {
  open();
  const float one[3] = {1, 1, 1};
  int32_t st = 0;
  // No stress-point definition of element 4: a status, not the last element's data.
  glb(realRecord(1, [](int, int) { return 1.0f; }), "STRS-PNT", one, st);
  // This call must succeed, since it leaves a valid setup of element 1 that the next call could
  // wrongly reuse.
  ASSERT_EQ(st, 0);
  glb(realRecord(4, [](int, int) { return 1.0f; }), "STRS-PNT", one, st);
  EXPECT_NE(st, 0);
  EXPECT_TRUE(said("ERROR IN S/R KDGLB WHEN READING STRESS POINT DEF."));
  // Words that do not divide into points, and a record longer than it says.
  auto rec = realRecord(1, [](int, int) { return 1.0f; });
  rec.push_back(5);
  // The length word is raised to 62 to agree with the record, so the refusal comes from the
  // division: 57 words do not fill columns of 7.
  rec[0] = static_cast<float>(rec.size());
  glb(rec, "STRS-PNT", one, st);
  EXPECT_NE(st, 0);
  rec.pop_back();
  // A length of 500 exceeds both the 61 words present and the limit of 210.
  rec[0] = 500;
  glb(rec, "STRS-PNT", one, st);
  // KDGLB sets the status to 0 on entry, so a non-zero value comes from this call and not from the
  // one before.
  EXPECT_NE(st, 0);
}

TEST_F(ReadingTest, StaticStressesOfACombinationUseRealFactors) {
  iface_gen::addResultRef(file, 7);
  iface_gen::addResultRef(file, 8);
  iface_gen::addResultRef(file, 9);
  iface_gen::addResultRef(file, 11, 1);  // not usable
  // Case 11 would add 5 * 1000 to each stress if it were counted, so the expected values below
  // show that it is left out.
  iface_gen::addCombination(file, 9, {{7, 0.6f}, {8, 1.0f}, {11, 5.0f}});
  realCase(7, [](int p, int c) { return c == 1 ? 10.0f * p : 1.0f; });
  realCase(8, [](int p, int c) { return c == 1 ? 1.0f * p : 0.0f; });
  realCase(11, [](int, int) { return 1000.0f; });
  open();
  StressRunSettings& s = stressRunSettings();
  s.static_stress = true;
  s.static_load_case = 9;
  s.static_factor = 2;
  s.check_points = "STRS-PNT";
  int32_t st = -1;
  check_static_load_case(st);
  EXPECT_EQ(st, 0);
  const float one[3] = {1, 1, 1};
  const int32_t list[2] = {1, 5};
  // The fill of -1 differs from every expected result, so a position that is not written shows up.
  std::vector<float> stresses(12, -1), second(12, -1);
  Kdstar(1, 28, 2, 2, 0, 0, one, list, stresses, second, st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  EXPECT_FLOAT_EQ(stresses[0], 2 * (0.6f * 10 + 1));      // point 1
  EXPECT_FLOAT_EQ(stresses[6], 2 * (0.6f * 50 + 5));      // point 5
  EXPECT_FLOAT_EQ(stresses[3], 2 * 0.6f);                 // TAUXY
  // Mid-planes: the mean of both surfaces.
  s.check_points = "MID-PLAN";
  // Points 1 and 5 lie on opposite surfaces and share one mean: 30 from case 7 and 3 from case 8,
  // hence 2 * (18 + 3) = 42 at both positions.
  Kdstar(1, 28, 2, 2, 0, 0, one, list, stresses, second, st);
  EXPECT_FLOAT_EQ(stresses[0], 2 * (0.6f * 30 + 3));
  EXPECT_FLOAT_EQ(stresses[6], stresses[0]);
  // A single load case.
  s.static_load_case = 7;
  s.check_points = "STRS-PNT";
  s.static_factor = 1;
  Kdstar(1, 28, 2, 2, 0, 0, one, list, stresses, second, st);
  EXPECT_FLOAT_EQ(stresses[0], 10.0f);
}

TEST_F(ReadingTest, AMissingStaticLoadCaseIsFoundBeforeTheRunAndReportedOnce) {
  iface_gen::addResultRef(file, 7);
  realCase(7, [](int, int) { return 1.0f; });
  open();
  StressRunSettings& s = stressRunSettings();
  s.static_stress = true;
  s.static_load_case = 99;
  int32_t st = 0;
  check_static_load_case(st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(said("Static load case 99 is not found as a usable result case")) << ::testing::PrintToString(lines) << out.text();
  lines.clear();
  const float one[3] = {1, 1, 1};
  const int32_t list[1] = {1};
  std::vector<float> stresses(6), second(6);
  // The first reading fails, reports it and switches static stresses off in the settings; the
  // second one then returns 0 without a message.
  Kdstar(1, 28, 1, 2, 0, 0, one, list, stresses, second, st);
  EXPECT_EQ(st, 1);
  EXPECT_FALSE(s.static_stress);
  EXPECT_TRUE(said("Static stresses are not included in the fatigue evaluation."));
  lines.clear();
  Kdstar(1, 28, 1, 2, 0, 0, one, list, stresses, second, st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(lines.empty());
}

// Directions 1 and 3 take part (direction 2 has probability 0 and no
// stresses on the file); three frequencies; result case address 10 d + f.
struct TransferTest : ReadingTest {
  RunEnvironmentView env;
  TransferResults results;
  TransferTest() {
    env.directions = 3;
    env.frequencies = 3;
    env.probability = {0.5f, 0.0f, 0.5f};
    for (int d = 1; d <= 3; ++d)
      for (int f = 1; f <= 3; ++f) env.result_case.push_back(10 * d + f);
    for (int d : {1, 3})
      for (int f = 1; f <= 3; ++f) complexCase(10 * d + f);
    CheckPointTables t;
    t.result_case = [](int32_t a, ResultCase& rc) {
      // The address doubles as the number of the stress records, matching the cases written above.
      rc = {0, 1, a, "CASE"};
      return a > 0;
    };
    set_check_point_tables(t);
    // Two direction rows suffice because only the directions that take part are counted; no
    // long-term components are asked for.
    results.resize(2, 3, 8, 0);
  }
};

TEST_F(TransferTest, AmplitudesOfTheCheckPositions) {
  open();
  TransferPoint pt;
  pt.ielno = 1;
  pt.type = 28;
  pt.kind = "STRS-PNT";
  float scaling = 0;  // acts as 1
  const std::vector<int32_t> list = {1, 2, 3, 4, 5, 6, 7, 8};
  int32_t st = -1;
  KDSTOM(pt, scaling, 2, list, "E1", env, results, st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  EXPECT_EQ(scaling, 1.0f);
  for (int dc = 1; dc <= 2; ++dc)
    for (int f = 1; f <= 3; ++f)
      for (int j = 1; j <= 8; ++j) {
        // The second row of the results belongs to direction 3, so its cases are 31 to 33.
        const int irs = 10 * (dc == 1 ? 1 : 3) + f;
        // The amplitude is the modulus of the complex stress, compared within 0.2 percent: case 11
        // at point 1 gives about 15.62.
        EXPECT_NEAR(results.amp(dc, f, j), std::abs(sigxx(irs, j)), 2e-3 * std::abs(sigxx(irs, j)))
            << dc << " " << f << " " << j;
      }
  // Mid-planes with a scaling factor: the mean of both surfaces.
  pt.kind = "MID-PLAN";
  scaling = 2;
  // The last index of amp is the place in this list, not the stress point, so the mean for point 6
  // is found at position 2.
  KDSTOM(pt, scaling, 2, std::vector<int32_t>{1, 6}, "E1", env, results, st);
  ASSERT_EQ(st, 0);
  // The scaling of 2 cancels the halving of the mean: 12 + 10i and 16 + 6i give 28 + 16i.
  const std::complex<float> m1 = (sigxx(11, 1) + sigxx(11, 5)) * 2.0f / 2.0f;
  const std::complex<float> m6 = (sigxx(32, 6) + sigxx(32, 2)) * 2.0f / 2.0f;
  EXPECT_NEAR(results.amp(1, 1, 1), std::abs(m1), 2e-3 * std::abs(m1));
  EXPECT_NEAR(results.amp(2, 2, 2), std::abs(m6), 2e-3 * std::abs(m6));
  // Every direction asked for: direction 2 has no stresses, which is an error.
  pt.all_directions = true;
  // Direction 2 now takes a row of its own, so the results need room for three.
  results.resize(3, 3, 8, 0);
  KDSTOM(pt, scaling, 2, list, "E1", env, results, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(said("Error in KDSTOM"));
}

}  // namespace
}  // namespace stress
