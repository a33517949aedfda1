/*
 * Checks the stock data of a new model database: the SN curves, the two scatter diagrams and the
 * spectrum shape function. The fixture builds a database for each test and, unless stock is false,
 * runs the settings step and the installers in SetUp, so most tests only read rows back and
 * compare them. The helpers at the top read through the table layer directly where record order or
 * a single field matters. The last tests run installers again, or on an unstocked database, to pin
 * down their status codes and messages.
 */
#include "envfat/library/sncurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/library/newdb_test_support.h"
#include "numerics/snseg/snseg.h"
#include "tabledb/core/ds.h"

namespace envfat {
namespace {

using testing_support::NewDatabaseTest;

// A key with a field part yields the field id and a bare table key the table id; a key that cannot
// be resolved yields 0.
int32_t id(std::string_view key) {
  int32_t t = 0, f = 0, d = 0, st = 0;
  tabledb::DSNMID(key, t, f, d, st);
  return st != 0 ? 0 : (f > 0 ? f : t);
}

// An all-blank string becomes empty: find_last_not_of gives npos, and npos + 1 wraps to 0, so
// everything is erased.
std::string trim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Names of the SNC rows in the order their records were made.
std::vector<std::string> curve_names_in_record_order() {
  const int32_t tab = id("SNC"), nam = id("SNC.NAM");
  std::vector<std::string> names;
  // The walk starts from JNOADR and each DSADAD call moves rec on to the following record, ending
  // when rec is no longer positive. The limit of 1000 names keeps a looping record chain from
  // hanging the test; it must stay above the 144 curves expected.
  int32_t rec = tabledb::JNOADR;
  tabledb::DSADAD(tab, tabledb::JALLNX, rec);
  while (rec > 0 && names.size() < 1000) {
    std::string n(16, ' ');
    int32_t nc = 0;
    tabledb::DSXC(tabledb::JGET, tab, rec, nam, n, nc);
    names.push_back(trim(n));
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
  }
  return names;
}

// What fetch reads back for one curve. The sd of -1 is a value no expected case uses, so a read
// that leaves it untouched shows up as a mismatch instead of passing as 0.
struct Curve {
  std::string type, text, opt[2];
  float par[10] = {};
  float thi[3] = {};
  float sd = -1.f;
};

// Reads a curve through EFGSNC, then finds the same row again to read SNC.SLK, which EFGSNC does
// not hand back. The type and options come back trimmed, while text keeps its padding and is
// trimmed by the callers that compare it.
Curve fetch(std::string_view name) {
  Curve c;
  c.type.assign(72, ' ');
  c.text.assign(72, ' ');
  // The text buffers are filled to their full width of 72 before the call, and EFGSNC gets this
  // local array so that only the trimmed options end up in the result.
  std::string opt[2] = {std::string(72, ' '), std::string(72, ' ')};
  int32_t npar = 10, st = 0;
  EFGSNC(name, c.type, c.text, opt, c.par, npar, c.thi, st);
  EXPECT_EQ(st, 0) << name;
  EXPECT_EQ(npar, 10);
  c.opt[0] = trim(opt[0]);
  c.opt[1] = trim(opt[1]);
  c.type = trim(c.type);
  const int32_t tab = id("SNC");
  int32_t ix = 0, rec = 0;
  tabledb::DSFNDC(tab, id("SNC.NAM"), padded(name, 16), ix, rec);
  tabledb::DSXR(tabledb::JGET, tab, rec, id("SNC.SLK"), c.sd);
  return c;
}

TEST_F(NewDatabaseTest, HoldsTheLibraryCurvesInInstallerOrder) {
  std::vector<std::string> expected;
  // The four lists are joined in the order in which the fixture calls EFLSNA, EFLSNB, EFLSNC and
  // EFLSND. Moving an installer call or a row in a list therefore breaks this comparison.
  for (const auto& c : older_class_note_curves()) expected.emplace_back(c.name);
  for (const auto& c : older_and_outside_standard_curves()) expected.emplace_back(c.name);
  for (const auto& c : class_note_2010_curves()) expected.emplace_back(c.name);
  for (const auto& c : practice_2010_curves()) expected.emplace_back(c.name);
  ASSERT_EQ(expected.size(), 144u);
  const auto names = curve_names_in_record_order();
  EXPECT_EQ(names, expected);
  EXPECT_EQ(names[6], "QVT-X");
  EXPECT_EQ(names[7], "NS-B-SEA");
  EXPECT_EQ(names[88], "QVT2010_QVTC-I");
  EXPECT_EQ(names[91], "QVT2010_B1-AIR");
  EXPECT_EQ(names[143], "QVT2010_CN-SEAFC");
  // The HSE and ABS families in their installation orders.
  auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_EQ(at("HSE-T-FC"), at("HSE-T-IA") + 1);
  EXPECT_EQ(at("HSE-P-CP"), at("HSE-T-CP") + 1);
  EXPECT_EQ(at("HSE-P-FC"), at("HSE-C-CP") + 1);
  EXPECT_EQ(at("HSE-P-IA"), at("HSE-C-FC") + 1);
  EXPECT_EQ(at("ABS-B-A"), at("ABS-T-CP") + 1);
  EXPECT_EQ(at("ABS-B-CP"), at("ABS-W-A") + 1);
  EXPECT_EQ(at("ABS-W-FC"), at("QVT2010_QVTC-I") - 1);
}

// Expected row of one curve. The slots of par are: first slope, stress at the knee, log N at the
// knee, first log a, second slope, an unused 0, a second log a that only the intercept-based rows
// fill, the second log a, and two zeros.
struct SpotCase {
  const char* name;
  const char* type;
  const char* opt1;
  float par[10];
  float thi[3];
  float sd;
};

class SpotValues : public NewDatabaseTest, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(SpotValues, MatchTheWorkedValues) {
  const SpotCase& k = GetParam();
  const Curve c = fetch(k.name);
  EXPECT_EQ(c.type, k.type);
  EXPECT_EQ(c.opt[0], k.opt1);
  EXPECT_EQ(c.opt[1], "Aligned with second");
  for (int i = 0; i < 10; ++i) {
    // The tolerance is relative, 1e-4 of the expected value, with a floor of 2e-4 so that expected
    // zeros can be compared. For 30.164 it is about 0.003, for 5.264e7 about 5264.
    const float tol = std::max(1e-4f * std::fabs(k.par[i]), 2e-4f);
    EXPECT_NEAR(c.par[i], k.par[i], tol) << k.name << " parameter " << i + 1;
  }
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(c.thi[i], k.thi[i]) << k.name;
  EXPECT_NEAR(c.sd, k.sd, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Library, SpotValues,
    ::testing::Values(
        SpotCase{"QVT2010_D-AIR", "LIBRARY-QVTRPK417-2010_THCK", "Arbitrary tail",
                 {3, 5.264e7f, 7, 30.164f, 5, 0, 0, 45.606f, 0, 0}, {0.025f, 0.025f, 0.2f}, 0},
        SpotCase{"QVTC-II", "LIBRARY-QVTOLD_NONE", "Aligned with first",
                 {3, 6.2135e7f, 7, 30.38f, 3, 0, 30.38f, 30.38f, 0, 0}, {0, 0, 0}, 0},
        SpotCase{"QVTC-I", "LIBRARY-QVTOLD_NONE", "Arbitrary tail",
                 {3, 7.6442e7f, 7, 30.65f, 5, 0, 46.42f, 46.42f, 0, 0}, {0, 0, 0}, 0},
        SpotCase{"QVT2010_B1-SEAFC", "LIBRARY-QVTRPK417-2010_NONE", "Arbitrary tail",
                 {3, 6.4863e7f, 7, 30.436f, 3, 0, 0, 30.436f, 0, 0}, {0, 0, 0}, 0},
        SpotCase{"QVT2010_HS-BMAIR", "LIBRARY-QVTRPK417-2010_NONE", "Horisontal tail",
                 {4.7f, 2.3511e8f, 6.30103f, 45.646f, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 0},
        SpotCase{"QVT-X", "LIBRARY-QVTOLD_NONE", "Horisontal tail",
                 {4.1f, 3.4e7f, 8.30103f, 39.1801f, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 0.4f},
        SpotCase{"HSE-T-FC", "LIBRARY-HSE_THCK", "Aligned with first",
                 {3, 2.154e7f, 8, 29.9997f, 3, 0, 0, 29.9997f, 0, 0}, {0.016f, 0.016f, 0.3f}, 0},
        SpotCase{"ABS-B-A", "LIBRARY-ABS_THCK", "Arbitrary tail",
                 {4, 1.002e8f, 7, 39.0035f, 6, 0, 0, 55.0084f, 0, 0}, {0.022f, 0.0219f, 0.25f}, 0},
        SpotCase{"NO-B1-S", "LIBRARY-NORSOK_NONE", "Arbitrary tail",
                 {3, 1.483e8f, 6, 30.5134f, 5, 0, 0, 46.8557f, 0, 0}, {0, 0, 0}, 0},
        SpotCase{"NO-F-S", "LIBRARY-NORSOK_THCK", "Arbitrary tail",
                 {3, 6.58e7f, 6, 29.4548f, 5, 0, 0, 45.0915f, 0, 0}, {0.025f, 0.0249f, 0.25f}, 0},
        SpotCase{"API-XP", "LIBRARY-API_NONE", "Horisontal tail",
                 {3.74f, 2.3e7f, 8.30103f, 35.8339f, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 0},
        SpotCase{"API-X", "LIBRARY-API_NONE", "Horisontal tail",
                 {4.38f, 3.5e7f, 8.30103f, 41.3440f, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 0.2838f},
        SpotCase{"NS-F2-SE", "LIBRARY-NS_NONE", "Horisontal tail",
                 {3, 1.2914e7f, 8.30103f, 29.6344f, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, 0.2279f}),
    [](const ::testing::TestParamInfo<SpotCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so HSE-T-FC
      // becomes HSE_T_FC. Two curves whose names differ only in punctuation would collide here.
      std::string n = info.param.name;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// Curves checked against the published tables their names refer to: the
// first branch's log a (MPa, slope 3, mean minus two standard deviations)
// and, for two branches, the second meeting the first at the knee.
struct StandardCurve {
  const char* name;
  double loga_mpa;  // the standard's log a of the first branch
};

TEST_F(NewDatabaseTest, CurvesAgreeWithTheStandardsTheyAreNamedAfter) {
  // The HSE 1995 curves scale the P (D) curve, log a 12.182 (53.37 MPa at
  // 10^7), by each class's factor on stress; DEn E and F are 1.04E12 and 6.3E11.
  const double p = 12.182;
  // With N = a * S^-3, a factor on stress lowers log a by three times its logarithm. For 1.34 that
  // is 12.182 - 3 * 0.1271 = 11.801, and for 0.76 the logarithm is negative, giving 12.540.
  const auto scaled = [p](double factor) { return p - 3.0 * std::log10(factor); };
  const StandardCurve cases[] = {
      {"DOE-F", 11.799},          {"HSE-P-IA", p},
      {"HSE-C-IA", scaled(0.76)}, {"HSE-E-IA", scaled(1.14)},
      {"HSE-F-IA", scaled(1.34)}, {"HSE-F2IA", scaled(1.52)},
      {"HSE-G-IA", scaled(1.83)}, {"DOE-E", 12.017},
      {"ABS-F-A", 11.799},
  };
  for (const StandardCurve& k : cases) {
    const Curve c = fetch(k.name);
    EXPECT_FLOAT_EQ(c.par[0], 3.0f) << k.name;
    // Stored in N/m^2: log a in MPa is 18 less.
    EXPECT_NEAR(c.par[3] - 18.0, k.loga_mpa, 0.005) << k.name;
    // The slope-3 line through (10^logN0, S0) is the first branch.
    EXPECT_NEAR(c.par[3] - 3.0 * std::log10(c.par[1]), c.par[2], 1e-3) << k.name;
    // The second branch passes through the knee (S0 at 10^logN0).
    if (c.par[4] > 0.0f) {
      EXPECT_NEAR(c.par[7] - c.par[4] * std::log10(c.par[1]), c.par[2], 2e-3) << k.name << " knee";
    }
  }
}

// The ABS T curves correct only walls above their reference thickness of
// 32 mm; a thinner wall keeps the curve as it is.
TEST_F(NewDatabaseTest, TheAbsTCurvesCorrectOnlyWallsAboveTheirReference) {
  for (const char* name : {"ABS-T-A", "ABS-T-FC", "ABS-T-CP"}) {
    const Curve c = fetch(name);
    EXPECT_FLOAT_EQ(c.thi[0], 0.032f) << name;
    EXPECT_FLOAT_EQ(c.thi[1], 0.032f) << name;
    struct Wall {
      float t, factor;
    };
    // The wall of exactly 0.032 covers the boundary, where the factor must still be 1. The 0.040
    // wall gives (40 / 32)^0.25, about 1.0574.
    for (const Wall w : {Wall{0.016f, 1.0f}, Wall{0.025f, 1.0f}, Wall{0.032f, 1.0f},
                         Wall{0.040f, static_cast<float>(std::pow(40.0 / 32.0, 0.25))}}) {
      float f = 0.0f;
      int32_t st = 0;
      numerics::EFTHKF(c.thi, w.t, f, st);
      EXPECT_EQ(st, 0);
      EXPECT_NEAR(f, w.factor, 1e-5f) << name << " at " << w.t;
    }
  }
}

TEST_F(NewDatabaseTest, DescriptionsFollowTheirLayouts) {
  // The layout is a description padded to 45 or 37 characters followed by a fixed tail, so the
  // column where the tail starts is checked along with the words.
  EXPECT_EQ(trim(fetch("QVTC-I").text), padded("QVTC I-curve welded joint air or CP", 45) + "(Units: N/m^2)");
  EXPECT_EQ(trim(fetch("QVT2010_QVTC-I").text),
            padded("Welded joint air/cathodic protected", 37) + "CN-52.9-2010    (N/m^2)");
  EXPECT_EQ(trim(fetch("QVT2010_C-AIR").text),
            padded("C-curve air weld connection", 37) + "QVT-RP-K417-2010 (N/m^2)");
  EXPECT_EQ(trim(fetch("HSE-F2CP").text), padded("HSE curve F2 (1.52P) sea CP", 45) + "(Units: N/m^2)");
  EXPECT_EQ(trim(fetch("ABS-T-CP").text), padded("ABS curve T sea CP", 45) + "(Units: N/m^2)");
}

TEST_F(NewDatabaseTest, HoldsBothScatterDiagramsAndOneShapeFunction) {
  // The states are the non-empty cells of a diagram. par holds the number of distinct heights, the
  // number of distinct periods and the total probability; first and last are the height, period
  // and probability of the end cells, which fixes the storage order as well.
  struct Expect {
    const char* name;
    int32_t states;
    float par[3];
    float first[3], last[3];
  };
  const Expect cases[] = {
      {"QVT-NA", 156, {16, 14, 1.00009f}, {1, 4.5f, 0.00072f}, {10, 17.5f, 0.00001f}},
      {"QVT-WW", 142, {14, 14, 1.0f}, {1, 3.5f, 0.00311f}, {9, 16.5f, 0.00001f}},
  };
  const int32_t tab = id("WST");
  for (const Expect& e : cases) {
    int32_t ix = 0, rec = 0;
    tabledb::DSFNDC(tab, id("WST.NAM"), padded(e.name, 8), ix, rec);
    ASSERT_GT(rec, 0) << e.name;
    float par[3] = {};
    int32_t n = 0;
    tabledb::DSXS(tabledb::JGET, tab, rec, id("WST.PAR"), par, 3, n);
    EXPECT_EQ(n, 3);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(par[i], e.par[i], 2e-5f) << e.name;
    std::vector<float> hs(700), tz(700), prb(700);
    // The counts go in as the buffer capacity and come back as the number of values read, so 700
    // must stay above the largest diagram, 156 cells.
    int32_t nh = 700, nt = 700, np = 700;
    tabledb::DEDYAR(tabledb::JGET, tab, rec, id("WST.HSI"), 1, nh, hs);
    tabledb::DEDYAR(tabledb::JGET, tab, rec, id("WST.TZI"), 1, nt, tz);
    tabledb::DEDYAR(tabledb::JGET, tab, rec, id("WST.PRB"), 1, np, prb);
    ASSERT_EQ(nh, e.states);
    ASSERT_EQ(nt, e.states);
    ASSERT_EQ(np, e.states);
    EXPECT_FLOAT_EQ(hs[0], e.first[0]);
    EXPECT_FLOAT_EQ(tz[0], e.first[1]);
    EXPECT_FLOAT_EQ(prb[0], e.first[2]);
    EXPECT_FLOAT_EQ(hs[e.states - 1], e.last[0]);
    EXPECT_FLOAT_EQ(tz[e.states - 1], e.last[1]);
    EXPECT_FLOAT_EQ(prb[e.states - 1], e.last[2]);
    std::vector<std::string> spc(700), spr(700);
    int32_t ns = 700, nr = 700;
    tabledb::DEDYAC(tabledb::JGET, tab, rec, id("WST.SPC"), 1, ns, spc, 8);
    tabledb::DEDYAC(tabledb::JGET, tab, rec, id("WST.SPR"), 1, nr, spr, 8);
    ASSERT_EQ(ns, e.states);
    ASSERT_EQ(nr, e.states);
    for (int i = 0; i < e.states; ++i) {
      EXPECT_EQ(spc[i], "PDPM1   ");
      EXPECT_EQ(spr[i], "NONE    ");
    }
  }
  // Value mismatches above do not end the test by themselves; the message checks are skipped once
  // one has been recorded.
  if (NewDatabaseTest::HasFailure()) return;
  EXPECT_EQ(saw("Total probability of the scatter diagram is:"), true);
  // Each of the two totals says whose it is.
  EXPECT_TRUE(saw("made for the standard scatter diagram QVT-NA."));
  EXPECT_TRUE(saw("made for the standard scatter diagram QVT-WW."));
  std::vector<std::string> shapes(10, std::string(8, ' '));
  int32_t n = 0;
  // The row is stored with the type WAV-SHA-PM, yet asking for the shorter WAV-SHA has to find it.
  // The blank type further down must also give 1, which shows that installing two diagrams made a
  // single shape function.
  EFFLNA("FUN.NAM", "WAV-SHA", 10, n, shapes);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(shapes[0], "PDPM1   ");
  EFFLNA("FUN.NAM", " ", 10, n, shapes);
  EXPECT_EQ(n, 1);
}

// Rebuilds each diagram as a matrix from its stored cell list and compares the margins in units of
// 1e-5. The QVT-NA rows add up to 100009, which is the 1.00009 total stored with that diagram.
TEST_F(NewDatabaseTest, ScatterMatricesMatchTheTablesRowAndColumnSums) {
  struct Sums {
    const char* name;
    std::vector<int32_t> rows, cols;
  };
  const Sums cases[] = {
      {"QVT-NA",
       {14685, 26176, 22196, 15590, 9775, 5639, 3042, 1547, 750, 348, 153, 65, 27, 11, 4, 1},
       {77, 1858, 9419, 20363, 25170, 20720, 12596, 6087, 2465, 872, 275, 81, 20, 6}},
      {"QVT-WW",
       {26287, 34001, 20092, 10482, 5073, 2323, 1018, 432, 178, 70, 28, 11, 4, 1},
       {331, 3559, 11937, 20795, 23321, 18763, 11611, 5827, 2480, 926, 313, 99, 29, 9}},
  };
  for (const Sums& s : cases) {
    // The matrix is stored with height running fastest: period k and height j sit at k * ld + j,
    // so the third height of the second period is element 22. A leading dimension of 20 leaves
    // room for the 16 heights, and 400 elements for 20 such columns.
    const int32_t ld = 20;
    std::vector<float> hs(20), tz(20), prb(400, 0.f);
    int32_t nhs = 0, ntz = 0, st = 0;
    EFGWSC(s.name, ld, 0.01f, 0.01f, nhs, hs, ntz, tz, prb, st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(nhs, static_cast<int32_t>(s.rows.size()));
    ASSERT_EQ(ntz, static_cast<int32_t>(s.cols.size()));
    for (int32_t j = 0; j < nhs; ++j) {
      EXPECT_FLOAT_EQ(hs[j], static_cast<float>(j + 1));
      double sum = 0;
      for (int32_t k = 0; k < ntz; ++k) sum += prb[k * ld + j];
      // Rounding after scaling by 1e5 turns the summed floats back into whole counts, so the
      // comparison can be exact.
      EXPECT_EQ(std::lround(sum * 1e5), s.rows[j]) << s.name << " Hs row " << j + 1;
    }
    for (int32_t k = 0; k < ntz; ++k) {
      double sum = 0;
      for (int32_t j = 0; j < nhs; ++j) sum += prb[k * ld + j];
      EXPECT_EQ(std::lround(sum * 1e5), s.cols[k]) << s.name << " Tz column " << k + 1;
    }
  }
}

// Changes two settings and one curve, runs every step again and expects the changes to survive. An
// installer that overwrote existing rows would reset the 0.1 written to the thickness values.
TEST_F(NewDatabaseTest, ASecondInstallKeepsChangedValues) {
  ASSERT_TRUE(tabledb::DACHIC("RAINFLOW SEED", 77));
  ASSERT_TRUE(tabledb::DACHRC("GRAVITY", 9.8f));
  float thi[3] = {0.03f, 0.03f, 0.1f};
  int32_t st = 0;
  EFTSNC("PUT", "QVTC-I", thi, st);
  ASSERT_EQ(st, 0);
  EFDEFS(st);
  EXPECT_EQ(st, 0);
  EFLSNA(st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("SN-curve QVTC-I   already exists"));
  EFLSNB(st);
  EXPECT_EQ(st, -1);
  EFLSNC(st);
  EXPECT_EQ(st, -1);
  EFLSND(st);
  EXPECT_EQ(st, -1);
  EFLWST(st);
  // An existing diagram gives 1, unlike the curve installers, which give -1 for an existing curve;
  // for EFLWST -1 means a failure.
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("Wave statistics QVT-NA       already exists"));
  int32_t seed = 0;
  float g = 0.f;
  tabledb::DAGEIC("RAINFLOW SEED", seed);
  tabledb::DAGERC("GRAVITY", g);
  EXPECT_EQ(seed, 77);
  EXPECT_FLOAT_EQ(g, 9.8f);
  float back[3] = {};
  EFTSNC("GET", "QVTC-I", back, st);
  EXPECT_FLOAT_EQ(back[2], 0.1f);
  // Each installer met its own first row at once and stopped, so no rows were added a second time.
  EXPECT_EQ(curve_names_in_record_order().size(), 144u);
}

class EmptyDatabaseTest : public NewDatabaseTest {
 protected:
  void SetUp() override {
    // The flag has to be cleared before the base SetUp runs, since that is where it is read to
    // decide whether to stock the database.
    stock = false;
    NewDatabaseTest::SetUp();
  }
};

TEST_F(EmptyDatabaseTest, AnExistingCurveStopsOnlyItsOwnInstaller) {
  const int32_t tab = id("SNC");
  int32_t rec = 0, ierr = 0;
  // Plants a user's curve under a library name, with only the name and type filled in. The type is
  // needed because the installer quotes it in its message.
  tabledb::DSRECN(tab, rec, ierr);
  std::string name = padded("QVTC-Ib", 16), type = padded("USER", 72);
  int32_t n16 = 16, n72 = 72;
  tabledb::DSXC(tabledb::JPUT, tab, rec, id("SNC.NAM"), name, n16);
  tabledb::DSXC(tabledb::JPUT, tab, rec, id("SNC.TYP"), type, n72);
  int32_t st = 0;
  EFLSNA(st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("SN-curve QVTC-Ib  already exists"));
  EXPECT_TRUE(saw("of type: USER"));
  EFLSNB(st);
  EXPECT_EQ(st, 0);
  const auto names = curve_names_in_record_order();
  // The 84 rows are the user's own, QVTC-I, which EFLSNA stored before it met QVTC-Ib, and the 82
  // rows of EFLSNB. Rows stored before the stop stay, and those after it, such as QVTC-II, are
  // never made.
  ASSERT_EQ(names.size(), 84u);
  EXPECT_EQ(names[1], "QVTC-I");
  EXPECT_EQ(std::count(names.begin(), names.end(), "QVTC-II"), 0);
}

// The installers keep their field ids in static caches that outlive a test, so this also requires
// ids found in directory 1 not to be used in directory 2.
TEST_F(EmptyDatabaseTest, InstallersWithoutTheirTablesReportAFailure) {
  // A directory without the environment tables: the installers fail loudly.
  new_dir(20, 2, 1 << 20);
  end_definitions(20, 2);
  int32_t st = 0;
  EFLSNA(st);
  EXPECT_EQ(st, -1);
  EFLWST(st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Cannot establish"));
}

}  // namespace
}  // namespace envfat
