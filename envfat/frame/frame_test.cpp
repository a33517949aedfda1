/*
 * Checks the frame's helpers against literal results and its directory switch and wave-direction
 * reader against a small database built by the fixtures. The database tests create their
 * directories and rows first and then call the frame, while the name, sort, key and registration
 * tests need no database. Several status variables start from a value the call should not return,
 * so a status that is never written shows up as a failure.
 */
#include "envfat/frame/frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "envfat/library/newdb_test_support.h"
#include "tabledb/core/ds.h"

namespace envfat {
namespace {

using testing_support::NewDatabaseTest;

// Adds directory 2 to the new database and leaves it current, so that the caller's directory
// differs from the library's, which is 1 here.
class DirectorySwitch : public NewDatabaseTest {
 protected:
  void SetUp() override {
    stock = false;
    NewDatabaseTest::SetUp();
    new_dir(20, 2, 1 << 20);
    end_definitions(20, 2);
  }
  int32_t current() {
    int32_t u = 0, d = 0;
    tabledb::DSDIRG(u, d);
    return d;
  }
};

TEST_F(DirectorySwitch, SwitchesIntoTheLibraryDirectoryAndBackWithoutNesting) {
  ASSERT_EQ(current(), 2);
  int32_t st = 9;
  // A "RESET" without an earlier "EF" must leave the current directory alone.
  EFSDIR("RESET", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(current(), 2);
  EFSDIR("EF", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(current(), 1);
  EFSDIR("EF", st);
  EXPECT_EQ(current(), 1);
  // One "RESET" is enough after two "EF" calls, because the second did not save directory 1 over
  // the caller's 2.
  EFSDIR("RESET", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(current(), 2);
  EFSDIR("OTHER", st);
  EXPECT_EQ(st, -2);
  EFSDIR("INSTALL", st);
  EXPECT_EQ(st, 0);
}


// Builds on the plain table-database fixture, so a file and a directory exist but no settings
// dictionary.
class NoDictionary : public tabledb::testing_support::DsTest {};

TEST_F(NoDictionary, SwitchBeforeTheDictionaryIsInstalledStops) {
  new_file(20, "model.db");
  new_dir(20, 1, 1 << 20);
  end_definitions(20, 1);
  int32_t st = 0;
  EXPECT_EQ(stop_code([&] { EFSDIR("EF", st); }), 1);
  EXPECT_TRUE(saw("PROGRAMMING ERROR: EFSDIR cannot be called with an option other"));
}

TEST(Names, NumberedNamesAreBuiltAndReadBack) {
  struct Case {
    int32_t code, number;
    const char* in;
    const char* out;
    int32_t status;
  };
  // The ten-character case shows that the width is kept, and code 9 that an unlisted code changes
  // neither name nor status 0.
  const Case cases[] = {
      {4, 12, "        ", "INRC  12", 0},
      {4, 10000, "        ", "INRC****", -1},
      {5, 1, "          ", "INRS   1  ", 0},
      {0, 7, "AB      ", "AB     7", 0},
      {9, 7, "KEEP    ", "KEEP    ", 0},
  };
  for (const Case& c : cases) {
    std::string name = c.in;
    int32_t st = 5;
    RGENAM(c.code, c.number, name, st);
    EXPECT_EQ(name, c.out);
    EXPECT_EQ(st, c.status);
  }
  int32_t number = 0, st = 0;
  EFGNUM("INRC  12", number, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(number, 12);
  EFGNUM("INRC****", number, st);
  EXPECT_EQ(st, -1);
}

TEST(Sorting, AscendingAndDescendingWithPermutation) {
  float v[3] = {3, 1, 2};
  int32_t p[3] = {};
  EFSORT(1, 3, v, p);
  EXPECT_EQ(std::vector<float>(v, v + 3), (std::vector<float>{1, 2, 3}));
  // Each entry is the old 1-based position of the value now there: 1 came from position 2, 2 from
  // position 3 and 3 from position 1.
  EXPECT_EQ(std::vector<int32_t>(p, p + 3), (std::vector<int32_t>{2, 3, 1}));
  float w[3] = {1, 3, 2};
  EFSORT(2, 3, w, p);
  EXPECT_EQ(std::vector<float>(w, w + 3), (std::vector<float>{3, 2, 1}));
  const float list[3] = {1.f, 2.f, 3.f};
  EXPECT_EQ(EFFTOL(2.05f, list, 3, 0.1f), 2);
  EXPECT_EQ(EFFTOL(2.5f, list, 3, 0.1f), -1);
  EXPECT_EQ(EFFTOL(1.f, list, 0, 0.1f), -1);
}

TEST(DirectionKeys, RoundHundredthsHalvesAwayFromZero) {
  struct Case {
    double deg;
    int32_t key;
  };
  // The key is the angle in rounded hundredths of a degree plus 36000: 90 gives 9000 + 36000 =
  // 45000, while 0.005 rounds to 1 and -0.005 to -1, giving 36001 and 35999.
  for (Case c : {Case{90, 45000}, Case{-0.004, 36000}, Case{0.004, 36000}, Case{0.005, 36001}, Case{-0.005, 35999},
                 Case{0.015, 36002}, Case{-0.015, 35998}, Case{30.005, 39001}, Case{-45, 31500}, Case{30, 39000},
                 Case{359.995, 72000}, Case{1.0049999, 36100}}) {
    EXPECT_EQ(direction_key(c.deg), c.key) << c.deg;
  }
  EXPECT_EQ(kNoStatistics, "$NONE");
}

TEST(Registration, RecordOfTheLibrary) {
  std::string p, s, v, i, r, d;
  VERSION_3(p, s, v, i, r, d);
  EXPECT_EQ(p.substr(0, 6), "HAVKO ");
  EXPECT_EQ(s.substr(0, 30), "Environment and Fatigue module");
  EXPECT_EQ(v.substr(0, 7), "3.5-12 ");
  // __DATE__ starts with the month and has no dashes, so these checks show that the record holds
  // the date rearranged, with the month name between two dashes.
  EXPECT_EQ(d[2], '-');
  EXPECT_EQ(d[6], '-');
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(d[3])));
}

TEST_F(NewDatabaseTest, WaveDirectionAnglesComeInKeyOrder) {
  int32_t t = 0, f = 0, dy = 0, st = 0;
  tabledb::DSNMID("FWD", t, f, dy, st);
  const int32_t tab = t;
  tabledb::DSNMID("FWD.DIR", t, f, dy, st);
  const int32_t dir = f;
  tabledb::DSNMID("FWD.ANG", t, f, dy, st);
  const int32_t ang = f;
  tabledb::DSNMID("FWD.OMG", t, f, dy, st);
  const int32_t omg = f;
  tabledb::DSNMID("FWD.RES", t, f, dy, st);
  const int32_t sizes[2] = {1, 1}, vfld[2] = {omg, f};
  // The rows are stored out of key order on purpose. The middle angle is about 0.000001 rad, which
  // has to come back as exactly 0 after rounding.
  for (double deg : {90.0, 0.0000573, -45.0}) {
    int32_t rec = 0, ierr = 0;
    tabledb::DERECV(tab, 2, sizes, vfld, rec, ierr);
    ASSERT_EQ(ierr, 0);
    int32_t key = direction_key(deg);
    tabledb::DSXI(tabledb::JPUT, tab, rec, dir, key);
    float rad = static_cast<float>(deg * 0.017453292);
    tabledb::DSXR(tabledb::JPUT, tab, rec, ang, rad);
  }
  float angles[3] = {};
  int32_t n = 0;
  // Room for two of the three rows: the two lowest keys, 31500 and 36000, are returned and the
  // status counts the one left out.
  EFWDAN(2, n, angles, st);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(st, 1);
  EXPECT_FLOAT_EQ(angles[0], -45.f);
  EXPECT_FLOAT_EQ(angles[1], 0.f);
  EFWDAN(3, n, angles, st);
  EXPECT_EQ(st, 0);
  EXPECT_FLOAT_EQ(angles[2], 90.f);
}

}  // namespace
}  // namespace envfat
