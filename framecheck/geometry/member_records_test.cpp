// The member geometry read from the model database and the results file:
// pieces, the members standing for elements, eccentricities, section and
// material data, displacements along elements and load-case extremes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framecheck/drawing/drawing.h"
#include "framecheck/geometry/geometry.h"
#include "framecheck/geometry/member_model_test_support.h"

namespace framecheck {
namespace {

using gdrawing::testing::has_line;
using gdrawing::testing::run;
using namespace testing_support;

constexpr int kBeam2 = 15;

class MemberGeometry : public testing_support::MemberModel {
 protected:
  // Three beams: internal 7, 8, 9 with external numbers 107, 108, 109.
  static iface_gen::Model beams() {
    iface_gen::Model m;
    m.coords = {{1, {0, 0, 0}}, {2, {10, 0, 0}}, {3, {20, 0, 0}}};
    m.elements.push_back({7, 107, kBeam2, {1, 2}, {}, {}, -1});
    m.elements.push_back({8, 108, kBeam2, {2, 3}, {}, {}, -1});
    m.elements.push_back({9, 109, kBeam2, {1, 3}, {}, {}, -1});
    return m;
  }
};

TEST_F(MemberGeometry, PiecesOfAMemberRecordByAddressNameTheMembersOfTheElements) {
  open_results(beams());
  const int32_t m107 = member(MemberRow("    _107"));
  const int32_t m108 = member(MemberRow("     108"));
  const int32_t frame = member(MemberRow("FRAME", {7, 7, -8, 9, 9}, {0, 2, 3, 0, 5}));
  struct Case {
    const char* mode;
    std::vector<int32_t> items;
    std::vector<float> lengths, starts;
    std::vector<int32_t> entries;
  } cases[] = {
      {"BY-SEG", {7, -8, 9}, {2, 3, 5}, {0, 0.2f, 0.5f, 1.0f}, {2, 3, 5}},
      {"BY-ELE", {7, -8, 9}, {2, 3, 5}, {0, 0.2f, 0.5f, 1.0f}, {2, 3, 5}},
      // Element 9's member does not exist; 8 is found by its sign-less number.
      {"BY-ADR", {m107, m108, -1}, {2, 3, 5}, {0, 0.2f, 0.5f, 1.0f}, {2, 3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    MemberPieces p;
    run([&] { GTELEN(frame, c.mode, p); });
    EXPECT_EQ(p.elements, c.items);
    EXPECT_EQ(p.lengths, c.lengths);
    EXPECT_EQ(p.entries, c.entries);
    ASSERT_EQ(p.starts.size(), c.starts.size());
    for (std::size_t i = 0; i < c.starts.size(); ++i) EXPECT_FLOAT_EQ(p.starts[i], c.starts[i]);
  }
  MemberPieces s;
  FGMSEG(frame, s);
  EXPECT_EQ(s.elements, (std::vector<int32_t>{7, -8, 9}));
}

TEST_F(MemberGeometry, AnUnknownModeIsAFatalErrorNamingItsRoutine) {
  const int32_t frame = member(MemberRow("FRAME", {7}, {2}));
  const int32_t pipe = section("P1", "GPIPE", {0.5f, 1.0f, 0.02f});
  const char* const report[] = {"Programming error. Sorry!", "Routine FGTMRM with a XYZ argument.",
                                "Program deliberetly crashed for traceback",
                                "Please contact your ORVEL representative"};
  struct Case {
    const char* routine;
    std::function<void()> call;
    bool reported;  // the programming-error report before the wind-up
  } cases[] = {
      {"GTELEN", [&] { MemberPieces p; GTELEN(frame, "BY-XYZ", p); }, false},
      {"FGTMRM", [&] { std::string t(8, ' '); std::vector<float> v; int32_t n = 0; FGTMRM("XYZ", pipe, 2, t, v, n); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    const auto o = run(c.call);
    EXPECT_NE(o.stop, -1);
    EXPECT_NE(o.out.find(c.routine), std::string::npos) << o.out;
    for (const char* line : report) EXPECT_EQ(has_line(o.out, line), c.reported) << line << "\n" << o.out;
  }
}

TEST_F(MemberGeometry, AnElementWithoutCardHasNoExternalNumber) {
  open_results(beams());
  struct Case {
    int32_t internal, external, status;
  } cases[] = {{7, 107, 0}, {9, 109, 0}, {5, -1, -1}, {0, -1, -1}};
  for (const Case& c : cases) {
    int32_t e = 0, st = 9;
    const auto o = run([&] { GTEEXT(c.internal, e, st); });
    EXPECT_EQ(e, c.external) << c.internal;
    EXPECT_EQ(st, c.status) << c.internal;
    EXPECT_EQ(o.out.find("GTEEXT: Error from GRENDOK:") != std::string::npos, c.status != 0) << o.out;
  }
}

TEST_F(MemberGeometry, EccentricitiesAreUsedOnlyWhenSwitchedOn) {
  eccentricity(3, {0.1f, 0.2f, 0.3f});
  MemberRow b("BOTH"), z("NONE");
  b.ecc = {3, 4};
  z.ecc = {0, -1};
  const int32_t both = member(b);
  const int32_t none = member(z);
  struct Case {
    int32_t used, member;
    std::array<float, 6> ends;
    int32_t status;
  } cases[] = {
      // End 2's number 4 has no ECC record: that end stays zero.
      {1, both, {0.1f, 0.2f, 0.3f, 0, 0, 0}, 0},
      {0, both, {}, 0},
      {1, none, {}, 0},
      {1, -1, {}, -1},
  };
  for (const Case& c : cases) {
    tabledb::DACHIC("ECCENTRICITY USED", c.used);
    std::array<float, 6> ends{};
    ends.fill(9.0f);
    int32_t st = 9;
    FGMECC(c.member, ends, st);
    EXPECT_EQ(ends, c.ends) << c.used << " " << c.member;
    EXPECT_EQ(st, c.status);
  }
}

TEST_F(MemberGeometry, SectionAndMaterialDataComeFromTheRecordsDirectory) {
  const int32_t pipe = section("P1", "GPIPE", {0.5f, 1.0f, 0.02f});
  const int32_t general = section("G1", "GBEAMG", {9, 9}, {1, 2, 3});
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  // A section of directory 1 read while directory 2 is current.
  respdata::define_section_tables();
  respdata::RSSDIR(2, st);
  struct Case {
    const char* mode;
    int32_t record;
    const char* type;
    std::vector<float> values;
  } cases[] = {
      {"GEO", pipe, "GPIPE   ", {0.5f, 1.0f, 0.02f}},
      {"PRO", pipe, "GPIPE   ", {}},
      {"GEO", general, "GBEAMG  ", {1, 2, 3}},
  };
  for (const Case& c : cases) {
    std::string type(8, ' ');
    std::vector<float> v;
    int32_t n = -1;
    FGTMRM(c.mode, c.record, 2, type, v, n);
    EXPECT_EQ(type, c.type) << c.mode;
    // Fixed property arrays come back whole: compare the leading values.
    ASSERT_GE(v.size(), c.values.size()) << c.mode;
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(c.values.size())), c.values);
    EXPECT_EQ(n, static_cast<int32_t>(v.size()));
  }
  // The geometry of a pipe is all of its field, however long.
  std::string type(8, ' ');
  std::vector<float> v;
  int32_t n = 0;
  FGTMRM("GEO", pipe, 2, type, v, n);
  EXPECT_EQ(n, 3);
  // A mode it does not know is the controlled fatal wind-up, not a crash.
  const auto o = run([&] { FGTMRM("XYZ", pipe, 2, type, v, n); });
  EXPECT_NE(o.stop, -1);
  int32_t dir = 0;
  respdata::RSGDIR(dir);
  EXPECT_EQ(dir, 2);
}

// --- Displacements -----------------------------------------------------------------

TEST(BeamShape, ShapeValuesByKind) {
  struct Case {
    float xi;
    const char* kind;
    std::array<float, 2> axial;
    std::array<float, 4> lateral, slope;
  } cases[] = {
      {0.0f, "RIGID   ", {0.5f, 0.5f}, {0.5f, 0, 0.5f, 0}, {0, 0, 0, 0}},
      {0.0f, "TOTAL   ", {0.5f, 0.5f}, {0.5f, 0.25f, 0.5f, -0.25f}, {-0.75f, -0.25f, 0.75f, -0.25f}},
      {-1.0f, "TOTAL   ", {1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}},
      // Relative: the chord (1 - c, c) taken off, no axial part.
      {0.0f, "RELATIVE", {0, 0}, {0, 0.25f, 0, -0.25f}, {-0.25f, -0.25f, 0.25f, -0.25f}},
  };
  for (const Case& c : cases) {
    BeamShape s;
    FWBSHP(c.xi, 2.0f, c.kind, s);
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.xi));
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(s.axial[k], c.axial[k], 1e-6f);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(s.lateral[k], c.lateral[k], 1e-6f) << k;
      EXPECT_NEAR(s.slope[k], c.slope[k], 1e-6f) << k;
    }
  }
}

TEST(BeamShape, GlobalValuesAreInterpolatedInTheMembersAxes) {
  // A member along global y: its x axis is global y, its y axis global -x.
  const std::array<float, 12> cosines = {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0};
  // Node B moved 2 along global -x (the member's +y), node A fixed.
  const std::array<float, 12> nodes = {0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0};
  const std::array<float, 24> none{};
  std::array<float, 6> v{};
  std::array<float, 12> c{};
  FWBTRA("GLOBAL", "TOTAL   ", 0.0f, 4.0f, cosines, nodes, none, false, v, c);
  // Lateral 0.5 of end 2 at the middle; back in global -x.
  EXPECT_NEAR(v[0], -1.0f, 1e-6f);
  EXPECT_NEAR(v[1], 0.0f, 1e-6f);
  // The slope gives a rotation about the member's z (global z): 3 c(1-c) 2 / L.
  EXPECT_NEAR(v[5], 0.75f, 1e-6f);
  // Without usable axes every component goes linearly.
  const std::array<float, 12> zero{};
  FWBTRA("GLOBAL", "TOTAL   ", -0.5f, 4.0f, zero, nodes, none, false, v, c);
  EXPECT_NEAR(v[0], -0.5f, 1e-6f);
  EXPECT_NEAR(v[5], 0.0f, 1e-6f);
}

class Displacements : public MemberGeometry {
 protected:
  int32_t wave = 0, combination = 0;
  void SetUp() override {
    MemberGeometry::SetUp();
    wave = load_case("WAVE", 1, false);
    combination = load_case("COMB", 2, false, 2);
  }
};

TEST_F(Displacements, APointCloseToANodeTakesTheNodesValues) {
  open_results(beams(), {{1, 1, {1, 2, 3, 0.1f, 0.2f, 0.3f}}, {1, 2, {5, 6, 7, 0.5f, 0.6f, 0.7f}}});
  const std::array<float, 12> cos{};
  struct Case {
    int32_t element;
    float xi;
    std::array<float, 3> want;
  } cases[] = {
      {7, -0.9995f, {1, 2, 3}},
      {7, 0.9995f, {5, 6, 7}},
      // Against the member node B comes first.
      {-7, -0.9995f, {5, 6, 7}},
      {7, 0.0f, {3, 4, 5}},
  };
  for (const Case& c : cases) {
    const ElementPoint p{c.element, 10.0f, c.xi};
    bool cx = true;
    std::vector<float> v, cv;
    int32_t st = 9;
    FWMDSP(std::span<const ElementPoint>(&p, 1), wave, 1, "GLOBAL", "RIGID   ", cos, cx, v, cv, st);
    EXPECT_EQ(st, 0);
    EXPECT_FALSE(cx);
    ASSERT_EQ(v.size(), 6u);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(v[k], c.want[k]) << c.element << " " << c.xi << " " << k;
  }
  // Near but not within 0.001 of the node the values are interpolated.
  const ElementPoint p{7, 10.0f, -0.998f};
  bool cx = false;
  std::vector<float> v, cv;
  int32_t st = 0;
  FWMDSP(std::span<const ElementPoint>(&p, 1), wave, 1, "GLOBAL", "RIGID   ", cos, cx, v, cv, st);
  EXPECT_GT(v[0], 1.0f);
}

TEST_F(Displacements, FailuresAreReportedAsFailures) {
  open_results(beams(), {{1, 1, {1, 2, 3, 0, 0, 0}}, {1, 2, {5, 6, 7, 0, 0, 0}}});
  const std::array<float, 12> cos{};
  struct Case {
    int32_t element, load_case;
    int32_t status;
    const char* message;
  } cases[] = {
      {7, -1, -1, nullptr},
      // Element 5 has no card: said so, and the call fails.
      {5, 0, -1, "Element      5"},
      // Node 3 of element 8 has no values.
      {8, 0, -3, nullptr},
      {7, 1, -2, "Illegal load combination detected:     COMB"},
  };
  for (const Case& c : cases) {
    const int32_t lc = c.load_case == 0 ? wave : c.load_case == 1 ? combination : -1;
    const ElementPoint p[2] = {{7, 10.0f, -1.0f}, {c.element, 10.0f, 1.0f}};
    bool cx = false;
    std::vector<float> v, cv;
    int32_t st = 0;
    const auto o = run([&] { FWMDSP(p, lc, 1, "GLOBAL", "TOTAL   ", cos, cx, v, cv, st); });
    EXPECT_EQ(st, c.status) << c.element;
    if (c.message) {
      EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
    }
    ASSERT_EQ(v.size(), 12u);
    // The second point keeps zero values.
    for (int k = 6; k < 12; ++k) EXPECT_EQ(v[k], 0.0f);
  }
}

TEST_F(Displacements, ExtremesOfALoadCaseAreKeptInTheirTable) {
  const int32_t storm = load_case("STORM", 3, true);
  open_results(beams(), {{1, 1, {1, -4, 0, 0, 0, 0}},
                         {1, 2, {-3, 2, 0, 0, 0, 9}},
                         {3, 1, {0, 0, 0, 0, 0, 0, 0, 3, 4, 0, 0, 0}}});
  struct Case {
    int32_t load_case;
    const char* kind;
    int32_t wanted;
    std::vector<float> want;
    int32_t status;
  } cases[] = {
      {wave, "MAX-ABS", 14, {3, 4, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, std::sqrt(17.0f), 0}, 0},
      {wave, "MIN", 14, {-3, -4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::sqrt(13.0f), 0}, 0},
      {wave, "MAX", 2, {1, 2}, 1},
      // The imaginary translations' resultant is the 14th.
      {storm, "MAX-ABS", 14, {0, 0, 0, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0, 5}, 0},
  };
  for (const Case& c : cases) {
    std::array<float, 14> v{};
    int32_t n = 0, st = 9;
    GETXTR(c.load_case, "N-DISP", c.kind, c.wanted, v, n, st);
    EXPECT_EQ(st, c.status) << c.kind;
    ASSERT_EQ(n, static_cast<int32_t>(c.want.size())) << c.kind;
    for (int32_t k = 0; k < n; ++k) EXPECT_FLOAT_EQ(v[k], c.want[k]) << c.kind << " " << k;
  }
  int32_t f = 0;
  const int32_t xtr = table_of("XTR.RES", f);
  int32_t rank = 0, rec = -1;
  tabledb::DSFNDI(xtr, f, wave, rank, rec);
  EXPECT_GT(rec, 0);
  // Once kept, the extremes come from the table: the file is not read again.
  iface::CLOS73(1, rank);
  std::array<float, 14> v{};
  int32_t n = 0, st = 9;
  GETXTR(wave, "N-DISP", "MAX-ABS", 14, v, n, st);
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(v[12], std::sqrt(17.0f));
}

TEST_F(Displacements, ARelativeShapeScaleFollowsTheLoadCasesLargestTranslation) {
  open_results(beams(), {{1, 1, {0.3f, 0.4f, 0, 0, 0, 0}}, {1, 2, {0.1f, 0, 0, 2.0f, 0, 0}}});
  set_displacement_extremes({});
  ShapeOption option;
  ScaleAndPhase sp;
  int32_t st = 0;
  run([&] { GTCSHP("Displaced", "WAVE", "Relative", 40.0f, 1.0f, 0.0f, "Total", option, sp, st); });
  EXPECT_EQ(st, 0);
  EXPECT_EQ(option.load_case, wave);
  EXPECT_FLOAT_EQ(sp.scale, 8.0f);
  // A load case without nodal values keeps the given factor.
  load_case("EMPTY", 7, false);
  run([&] { GTCSHP("Displaced", "EMPTY", "Relative", 40.0f, 1.0f, 0.0f, "Total", option, sp, st); });
  EXPECT_FLOAT_EQ(sp.scale, 1.0f);
}

}  // namespace
}  // namespace framecheck
