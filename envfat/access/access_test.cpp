/*
 * Stores functions, directional spectra and SN curves in a new database and reads them back
 * through the access routines, checking values, status codes and reported messages. Functions and
 * spectra are written with the module's own PUT calls, while user curves are written field by
 * field through tabledb, so those reads do not depend on a matching writer. The library's SN
 * curves are already there when a test body starts. Texts come back padded with blanks to the
 * width of the receiving string, so expected texts are padded too.
 */
#include "envfat/access/access.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "envfat/library/newdb_test_support.h"
#include "numerics/snseg/snseg.h"
#include "tabledb/core/ds.h"

namespace envfat {
namespace {

using testing_support::NewDatabaseTest;

// Type, scale, count and parameters are passed as modifiable locals because EFFUNC uses the same
// arguments for getting. A failed ASSERT here leaves only this helper; the calling test runs on.
void make_function(const char* name, const char* type) {
  std::string t = type;
  std::string text[3] = {"a", "b", "c"};
  int32_t scale[2] = {1, 1}, npar = 2, st = 0;
  float par[2] = {1.f, 2.f};
  EFFUNC("PUT", name, t, text, scale, npar, par, st);
  ASSERT_EQ(st, 0);
}

TEST_F(NewDatabaseTest, WaveSpectraAreListedWithNumbersByValue) {
  make_function("JS10", "WAV-SPC-JONSWAP");
  make_function("JS9", "WAV-SPC-JONSWAP");
  make_function("PM", "WAV-SPC-PM");
  make_function("COS2", "WAV-SPR-COS");
  std::vector<std::string> names(10, std::string(8, ' '));
  int32_t n = 0;
  EFFLNA("FUN.NAM", "WAV-SPC", 10, n, names);
  ASSERT_EQ(n, 3);
  // A plain character sort would put JS10 first, since '1' sorts before '9'; comparing the
  // trailing numbers gives 9 before 10. COS2 is left out because its type begins with WAV-SPR.
  EXPECT_EQ(names[0], "JS9     ");
  EXPECT_EQ(names[1], "JS10    ");
  EXPECT_EQ(names[2], "PM      ");
  // Three names match but only two are allowed, so the count is cut to 2 and a message tells of
  // it.
  EFFLNA("FUN.NAM", "WAV-SPC", 2, n, names);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(saw("Number of names in field FUN.NAM is greater"));
  // A blank name matches a row of any name, so the type prefix alone decides. COS2 in the next
  // check exists, but under another type.
  EXPECT_EQ(EFEXIS("FUN.NAM", "WAV-SPC", " "), -1);
  EXPECT_EQ(EFEXIS("FUN.NAM", "WAV-SPC", "COS2"), 0);
  EXPECT_EQ(EFEXIS("FUN.NAM", "WAV-SPR", "COS2"), -1);
  EXPECT_EQ(EFEXIS("FWD.DIR", "X", " "), 0);
}

TEST_F(NewDatabaseTest, FunctionControlDataComeBackAndMissingOnesAreReported) {
  make_function("JS9", "WAV-SPC-JONSWAP");
  std::string type(16, ' ');
  std::string text[3] = {std::string(72, ' '), std::string(72, ' '), std::string(72, ' ')};
  // npar starts at 5, so the 2 checked below must come from the stored row. A missing function
  // sets it to 0.
  int32_t scale[2] = {}, npar = 5, st = 0;
  float par[5] = {};
  EFFUNC("GET", "JS9", type, text, scale, npar, par, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(type, "WAV-SPC-JONSWAP ");
  EXPECT_EQ(npar, 2);
  EXPECT_FLOAT_EQ(par[1], 2.f);
  EXPECT_EQ(text[2].substr(0, 2), "c ");
  EFFUNC("GET", "NOSUCH", type, text, scale, npar, par, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(npar, 0);
  EXPECT_TRUE(saw("Function named NOSUCH   does not exist"));
}

TEST_F(NewDatabaseTest, FunctionValuesBeyondTheReadersCapacityAreRefused) {
  make_function("USR1", "WAV-SPR-USER");
  // One point more than kMaxFunctionPoints (201). The refused store must leave no values behind,
  // hence the count of 0 read next; 201 points are then accepted and the last abscissa is 200.
  std::vector<float> x(202), y(202);
  for (int i = 0; i < 202; ++i) x[i] = static_cast<float>(i), y[i] = 1.f;
  int32_t st = 0;
  EFPFUV("USR1", 202, x, y, st);
  EXPECT_EQ(st, -2);
  int32_t n = -1;
  std::vector<float> gx(201), gy(201);
  EFGFUV("USR1", n, gx, gy, st);
  EXPECT_EQ(n, 0);
  EFPFUV("USR1", 201, x, y, st);
  EXPECT_EQ(st, 0);
  EFGFUV("USR1", n, gx, gy, st);
  EXPECT_EQ(n, 201);
  EXPECT_FLOAT_EQ(gx[200], 200.f);
  // A second store replaces the values.
  EFPFUV("USR1", 3, x, y, st);
  EFGFUV("USR1", n, gx, gy, st);
  EXPECT_EQ(n, 3);
}

// Adds the spectrum DSP1, with control data but no directions, to the new database. The base SetUp
// must run first, as EFDWCC needs the database it makes.
class DirectionalSpectrum : public NewDatabaseTest {
 protected:
  void SetUp() override {
    NewDatabaseTest::SetUp();
    std::string type = "WAV-SPC-US2D";
    std::string text[3] = {"t", "x", "y"};
    int32_t scale[2] = {1, 1}, npar = 1, st = 0;
    float par[1] = {0.f};
    EFDWCC("PUT", "DSP1", type, text, scale, npar, par, st);
    ASSERT_EQ(st, 0);
  }
  // Finds the row of DSP1 by its name padded to 8 characters, then takes the length of its DWC.DIR
  // field as the number of directions. The second id lookup writes to ft, so t still holds the
  // table id DEDYLN needs.
  int32_t directions() {
    int32_t t = 0, f = 0, d = 0, st = 0, ix = 0, rec = 0;
    tabledb::DSNMID("DWC.NAM", t, f, d, st);
    tabledb::DSFNDC(t, f, "DSP1    ", ix, rec);
    int32_t ft = 0, fd = 0;
    tabledb::DSNMID("DWC.DIR", ft, fd, d, st);
    int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
    tabledb::DEDYLN(t, rec, fd, lamax, lacur, lsmax, lscur);
    return lamax;
  }
};

TEST_F(DirectionalSpectrum, ANearDirectionIsReplacedAndAFarOneAdded) {
  const float f1[2] = {0.1f, 0.2f}, d1[2] = {1.f, 2.f}, d2[2] = {3.f, 4.f};
  int32_t st = 0;
  EFPDWS("DSP1", 2, 30.f, f1, d1, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(directions(), 1);
  struct Case {
    float dir;
    int32_t count;
  };
  // "TOLER DIR DEG" is 0.005 degrees.
  for (Case c : {Case{30.0045f, 1}, Case{29.9955f, 1}, Case{30.0055f, 2}}) {
    // The cases build on each other: 30.0045 and 29.9955 lie 0.0045 from the stored 30 and replace
    // its densities, while 30.0055 lies 0.0055 away and adds a second direction. The stored angle
    // must stay 30 on replacement: had it moved to 30.0045, then 29.9955 would be 0.009 away and
    // be added.
    EFPDWS("DSP1", 2, c.dir, f1, d2, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(directions(), c.count) << c.dir;
  }
  float frq[5] = {}, dns[5] = {};
  int32_t n = 0;
  EFGDWS("DSP1", 30.f, n, frq, dns, st);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(n, 2);
  EXPECT_FLOAT_EQ(dns[1], 4.f);
  EFGDWS("DSP1", 45.f, n, frq, dns, st);
  EXPECT_EQ(n, 0);
  EFPDWS("NONE", 2, 30.f, f1, d1, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Directional wave spectrum named NONE     does not exist"));
}

// A curve name and the two option texts expected from it; for names beginning with USR they are
// also the texts stored.
struct TailCase {
  const char* name;
  const char* second;
  const char* third;
};

class TailOptions : public NewDatabaseTest, public ::testing::WithParamInterface<TailCase> {};

// A user curve as the SN-curve command stores it.
void user_curve(const char* name, const char* second, const char* third) {
  int32_t t = 0, f = 0, d = 0, st = 0;
  auto fld = [&](const char* key) {
    tabledb::DSNMID(key, t, f, d, st);
    return f;
  };
  tabledb::DSNMID("SNC", t, f, d, st);
  // Kept apart because each call of fld writes t anew.
  const int32_t tab = t;
  int32_t rec = 0, ierr = 0;
  tabledb::DSRECN(tab, rec, ierr);
  std::string n = padded(name, 16), ty = padded("USER", 72);
  int32_t n16 = 16, n72 = 72;
  tabledb::DSXC(tabledb::JPUT, tab, rec, fld("SNC.NAM"), n, n16);
  tabledb::DSXC(tabledb::JPUT, tab, rec, fld("SNC.TYP"), ty, n72);
  std::string opts[2] = {padded(second, 72), padded(third, 72)};
  int32_t two = 2;
  tabledb::DSXT(tabledb::JPUT, tab, rec, fld("SNC.OPT"), opts, 72, two, two, n72);
}

TEST_P(TailOptions, AreFetchedAsStored) {
  const TailCase& c = GetParam();
  // Only the USR curves are made here; the others come with the library.
  if (std::string(c.name).rfind("USR", 0) == 0) user_curve(c.name, c.second, c.third);
  std::string type(72, ' '), text(72, ' ');
  // Filled with x so that an option left unwritten, or not padded with blanks, fails the
  // comparison.
  std::string opt[2] = {std::string(20, 'x'), std::string(20, 'x')};
  float par[10] = {}, thi[3] = {};
  // A count of 0 on entry asks for no parameters, and it must still be 0 afterwards.
  int32_t npar = 0, st = 0;
  EFGSNC(c.name, type, text, opt, par, npar, thi, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(npar, 0);
  EXPECT_EQ(opt[0], padded(c.second, 20));
  EXPECT_EQ(opt[1], padded(c.third, 20));
}

INSTANTIATE_TEST_SUITE_P(EveryOption, TailOptions,
                         ::testing::Values(TailCase{"QVT-X", "Horisontal tail", "Aligned with second"},
                                           TailCase{"QVTC-I", "Arbitrary tail", "Aligned with second"},
                                           TailCase{"QVTC-II", "Aligned with first", "Aligned with second"},
                                           TailCase{"USR-DEF", "Default tail", "Horisontal tail"},
                                           TailCase{"USR-ARB", "Arbitrary tail", "Arbitrary tail"}));

TEST_F(NewDatabaseTest, MissingCurvesAndIllegalActionsAreReported) {
  std::string type(72, ' '), text(72, ' ');
  std::string opt[2] = {std::string(20, ' '), std::string(20, ' ')};
  // The nines show that a missing curve leaves the thickness values untouched.
  float par[10] = {}, thi[3] = {9, 9, 9};
  int32_t npar = 10, st = 0;
  EFGSNC("NOCURVE", type, text, opt, par, npar, thi, st);
  EXPECT_EQ(st, -1);
  EXPECT_FLOAT_EQ(thi[0], 9.f);
  EXPECT_TRUE(saw("SN-curve named NOCURVE does not exist. Cannot get SN-curve data"));
  st = 0;
  EFTSNC("PUT", "NOCURVE", thi, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("NOCURVE is not an SN curve"));
  st = 0;
  // The curve exists this time, so the -2 can only stem from the action.
  EFTSNC("SET", "QVT-X", thi, st);
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(saw("PROGRAMMING ERROR: Illegal ACTION in EFTSNC"));
  EXPECT_TRUE(saw("Cannot access thickness correction for QVT-X"));
}

TEST_F(NewDatabaseTest, ThicknessCorrectionIsStoredAndGivesTheHandFactors) {
  struct Case {
    float in[3];
    float stored[3];
  };
  // A first value of 0 turns the whole correction into zeros, dropping the 5 and 0.25; with 25 in
  // front the three values are kept as given.
  for (Case c : {Case{{0, 5, 0.25f}, {0, 0, 0}}, Case{{25, 0, 0.25f}, {25, 0, 0.25f}}}) {
    int32_t st = 0;
    EFTSNC("PUT", "QVT-X", c.in, st);
    EXPECT_EQ(st, 0);
    float back[3] = {7, 7, 7};
    EFTSNC("GET", "QVT-X", back, st);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(back[i], c.stored[i]);
  }
  // NO-D-S: reference and cut-off 0.025 m, exponent 0.2.
  std::string type(72, ' '), text(72, ' ');
  std::string opt[2] = {std::string(20, ' '), std::string(20, ' ')};
  float par[10] = {}, thi[3] = {};
  int32_t npar = 10, st = 0;
  EFGSNC("NO-D-S", type, text, opt, par, npar, thi, st);
  ASSERT_EQ(st, 0);
  struct Factor {
    float t, expect;
  };
  // Above the cut-off the factor is (t / reference) to the exponent: 0.05 / 0.025 = 2 gives 2^0.2
  // = 1.1487, and 0.1 gives 4^0.2 = 1.3195. The 0.01 m lies below the cut-off and gives 1.
  for (Factor f : {Factor{0.05f, 1.1486984f}, Factor{0.01f, 1.f}, Factor{0.1f, 1.3195079f}}) {
    float factor = 0.f;
    int32_t fst = 0;
    numerics::EFTHKF(thi, f.t, factor, fst);
    EXPECT_EQ(fst, 0);
    EXPECT_NEAR(factor, f.expect, 1e-5f) << f.t;
  }
}

TEST_F(NewDatabaseTest, LibraryListsSelectTheirFamilies) {
  std::vector<std::string> names(200);
  int32_t n = 0;
  EFSNLS("SNCrvNS", 200, n, names);
  EXPECT_EQ(n, 9);
  for (int i = 0; i < n; ++i) EXPECT_EQ(names[i].rfind("NS-", 0), 0u) << names[i];
  EFSNLS("SNCrvAll", 200, n, names);
  EXPECT_EQ(n, 144);
  EFSNLS("SNCrvHSE", 200, n, names);
  EXPECT_EQ(n, 24);
  // n holds 24 from the call before and must still read 24 after a list name that is not known.
  EFSNLS("UNKNOWN", 200, n, names);
  EXPECT_EQ(n, 24);
  int32_t sw = 0;
  EFSNST("GET", sw);
  EXPECT_EQ(sw, 1);
  const std::string list[2] = {"A", "BB"};
  EXPECT_EQ(EFTIDX("BB", list, 2), 2);
  // With a length of 0 the list is not searched, although BB is in it.
  EXPECT_EQ(EFTIDX("BB", list, 0), -1);
}

TEST_F(NewDatabaseTest, CachedIdsFollowAnotherDatabase) {
  std::string type(72, ' '), text(72, ' ');
  std::string opt[2] = {std::string(20, ' '), std::string(20, ' ')};
  float par[10] = {}, thi[3] = {};
  int32_t npar = 10, st = 0;
  // Reads a curve from the first database, so that any ids kept by the module belong to it before
  // the second one is made.
  EFGSNC("QVT-X", type, text, opt, par, npar, thi, st);
  ASSERT_EQ(st, 0);
  // A second database with other tables before SNC: other ids.
  new_file(21, "other.db");
  new_dir(21, 1, 1 << 22, 80, 500);
  // The respdata tables must be defined before SNC; that order is what shifts the SNC ids away
  // from those of the first database.
  respdata::RSDTAB(st);
  EFDSNC(st);
  end_definitions(21, 1);
  int32_t t = 0, f = 0, d = 0, rec = 0, ierr = 0;
  tabledb::DSNMID("SNC", t, f, d, st);
  tabledb::DSRECN(t, rec, ierr);
  tabledb::DSNMID("SNC.NAM", t, f, d, st);
  std::string name = padded("OTHER", 16);
  int32_t n16 = 16;
  tabledb::DSXC(tabledb::JPUT, t, rec, f, name, n16);
  EFGSNC("OTHER", type, text, opt, par, npar, thi, st);
  EXPECT_EQ(st, 0);
  // QVT-X is in the first database only, so -1 shows that the lookup has moved to the second.
  EFGSNC("QVT-X", type, text, opt, par, npar, thi, st);
  EXPECT_EQ(st, -1);
}

}  // namespace
}  // namespace envfat
