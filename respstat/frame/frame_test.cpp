/*
 * Checks the module frame against a fresh database: the registration record, the settings
 * installed and the name lists. The registration test needs no database; the others run on the
 * fixture, which stores response variables and reads name lists back as trimmed strings. Since the
 * lists come from what a test has stored before, each test first puts its variables or points and
 * then compares whole lists, order included. The settings test installs twice, with changes in
 * between, to show that a second installation keeps what it finds.
 */
#include "respstat/frame/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "envfat/library/newdb_test_support.h"
#include "respdata/access/access.h"
#include "tabledb/settings/settings.h"

namespace respstat {
namespace {

class ModuleTest : public envfat::testing_support::NewDatabaseTest {
 protected:
  ModuleTest() { stock = false; }
  // Stores a variable with three blank text lines, as only its name and type matter to the lists.
  // A failed ASSERT_EQ leaves this helper alone; the calling test runs on.
  void variable(std::string_view name, std::string_view type) {
    std::string t(type);
    std::vector<std::string> text(3, std::string(72, ' '));
    int32_t cpx = 0, st = 0;
    float dep = 0;
    respdata::RSGTRC(respdata::Access::kPut, name, t, text, cpx, dep, st);
    ASSERT_EQ(st, 0);
  }
  // CAP is both the size of the array and the capacity passed on, so the count that comes back
  // must not exceed it, or the loop below would read past the names.
  std::vector<std::string> list(std::string_view key, std::string_view kind, int32_t cap = 20) {
    std::vector<std::string> names(static_cast<std::size_t>(cap), std::string(72, ' '));
    int32_t n = 0;
    RSLNAM(key, kind, cap, n, names);
    std::vector<std::string> out;
    // Names come back padded with blanks and are cut at the first one; a name without a blank is
    // kept whole.
    for (int32_t i = 0; i < n; ++i) out.push_back(names[static_cast<std::size_t>(i)].substr(0, names[static_cast<std::size_t>(i)].find(' ')));
    return out;
  }
};

TEST(Registration, RecordOfTheModule) {
  std::string p, s, v, i, r, d(11, ' ');
  VERSION_5(p, s, v, i, r, d);
  EXPECT_EQ(p.substr(0, 9), "VINTRAMO ");
  EXPECT_EQ(s.substr(0, 45), "Postprocessor for General Response Statistics");
  EXPECT_EQ(v.substr(0, 8), "D6.4-03 ");
  // The fourth field may have any length, but must hold nothing but blanks.
  EXPECT_EQ(i, std::string(i.size(), ' '));
  // An assertion and not an expectation, because the lines below index into the date: two
  // characters, a hyphen, three capitals, a hyphen and four characters make 11.
  ASSERT_EQ(d.size(), 11u);
  EXPECT_EQ(d[2], '-');
  EXPECT_EQ(d[6], '-');
  for (char c : d.substr(3, 3)) EXPECT_TRUE(c >= 'A' && c <= 'Z') << d;
}

TEST_F(ModuleTest, NewDatabaseGetsEverySettingAndASecondInstallChangesNothing) {
  int32_t st = -9;
  RSINCD(37, st);
  ASSERT_EQ(st, 0);
  std::string body(72, ' ');
  ASSERT_TRUE(tabledb::DAGETC("BODY NAME", body));
  // The blank after the name belongs to the check: a longer name that merely begins with COMMON
  // would fail.
  EXPECT_EQ(body.substr(0, 7), "COMMON ");
  int32_t ival = 0;
  ASSERT_TRUE(tabledb::DAGEIC("SCRATCH RIF", ival));
  EXPECT_EQ(ival, 37);
  ASSERT_TRUE(tabledb::DAGEIC("SECOND ORDER FIXED", ival));
  ASSERT_TRUE(tabledb::DAGEIC("DISPLAY ID Elem", ival));
  EXPECT_EQ(ival, 11);
  float r = 0;
  ASSERT_TRUE(tabledb::DAGERC("RVAR CONTOUR HIGH", r));
  EXPECT_FLOAT_EQ(r, 1.0f);
  for (const char* k : {"DISPLAY ID RVaS", "DISPLAY ID 2ndType", "DISPLAY ID Plane"}) EXPECT_TRUE(tabledb::DAEXIS("TC", k)) << k;
  for (const char* k : {"MAX_CO_SPEC", "MAX_RE_SPEC", "MAX_ST_RESP", "FORWARD SPEED", "L_T_PROBABILITY", "SPEED_REDUCT"})
    EXPECT_TRUE(tabledb::DAEXIS("IA", k)) << k;
  for (const char* k : {"LOWER FREQ", "UPPER FREQ", "CHAR LENGTH", "RETURN PERIOD"}) EXPECT_TRUE(tabledb::DAEXIS("RA", k)) << k;
  int32_t fs[10] = {}, n = 10;
  tabledb::DAGEIA("FORWARD SPEED", 10, 1, n, fs, st);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(fs[0], -1);
  float rp[5] = {}, cl[10] = {};
  n = 5;
  tabledb::DAGERA("RETURN PERIOD", 5, 1, n, rp, st);
  EXPECT_FLOAT_EQ(rp[4], 100.0f);

  // Change some values, install again: nothing changes.
  tabledb::DACHTC("BODY NAME", "HULL");
  tabledb::DACHIC("SEA STATE DUR", 10800);
  tabledb::DACHRC("DISPLAY ID WavDir", 45.0f);
  // Writes one value at position 2, counted from 1, which is why it is read back below as cl[1].
  const float l[1] = {7.5f};
  tabledb::DACHRA("CHAR LENGTH", 1, l, 2, st);
  // A different slot, 99, is offered this time; SCRATCH RIF must still hold the 37 of the first
  // installation.
  RSINCD(99, st);
  EXPECT_EQ(st, 0);
  tabledb::DAGETC("BODY NAME", body);
  EXPECT_EQ(body.substr(0, 5), "HULL ");
  tabledb::DAGEIC("SEA STATE DUR", ival);
  EXPECT_EQ(ival, 10800);
  tabledb::DAGEIC("SCRATCH RIF", ival);
  EXPECT_EQ(ival, 37);
  n = 10;
  tabledb::DAGERA("CHAR LENGTH", 10, 1, n, cl, st);
  EXPECT_FLOAT_EQ(cl[1], 7.5f);
  // The five wave-direction display names share one setting.
  tabledb::DAGERC("DISPLAY ID WavDi3", r);
  EXPECT_FLOAT_EQ(r, 45.0f);
}

// The variables are stored out of order on purpose. The full list runs kind by kind, and within a
// kind the sort takes the number in a name as a number, so GR2 comes before GR10; the key order of
// a single kind compares text and puts GR10 before GR2.
TEST_F(ModuleTest, ResponseVariablesByKind) {
  variable("HEAVE", "RIGID-MOTION");
  variable("SURGE", "RIGID-MOTION");
  variable("FORCE1", "EXCITATION-FORCE");
  variable("GR10", "GENERAL-RESPONSE");
  variable("GR2", "GENERAL-RESPONSE");
  variable("GR1", "GENERAL-RESPONSE");
  variable("DRIFT1", "MEAN-DRIFT-FORCE");
  EXPECT_EQ(list("TRC.NAM", " "),
            (std::vector<std::string>{"HEAVE", "SURGE", "FORCE1", "DRIFT1", "GR1", "GR2", "GR10"}));
  EXPECT_EQ(list("TRC.NAM", "BASIC"), (std::vector<std::string>{"HEAVE", "SURGE", "FORCE1"}));
  // One kind alone comes in key order, without the name sort.
  EXPECT_EQ(list("TRC.NAM", "GENERAL-RESPONSE"), (std::vector<std::string>{"GR1", "GR10", "GR2"}));
}

// Six variables meet a capacity of 3: the first kind alone fills the list, so F1 does not appear,
// and the message names the table key.
TEST_F(ModuleTest, CapacityStopsTheFetchWithTheMessage) {
  for (const char* n : {"M1", "M2", "M3", "M4", "M5"}) variable(n, "RIGID-MOTION");
  variable("F1", "EXCITATION-FORCE");
  EXPECT_EQ(list("TRC.NAM", " ", 3), (std::vector<std::string>{"M1", "M2", "M3"}));
  EXPECT_TRUE(saw("Number of names in field TRC.NAM is greater"));
}

TEST_F(ModuleTest, SpecificPointsAreSorted) {
  int32_t st = 0;
  const float xyz[3] = {0, 0, 0};
  for (const char* n : {"FKPT10", "FKPT2", "FKPT1"}) respdata::RSPSPP(1, n, "point", xyz, st);
  EXPECT_EQ(list("SPP.NAM", " "), (std::vector<std::string>{"FKPT1", "FKPT2", "FKPT10"}));
}

}  // namespace
}  // namespace respstat
