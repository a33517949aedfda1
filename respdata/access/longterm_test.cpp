// Long-term responses, long-term fatigue, speed-reduction curves, single
// transfer-function values and the switch into a data set's directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "respdata/access/access.h"
#include "respdata/access/access_test_support.h"
#include "respdata/superel/superel.h"

namespace respdata {
namespace {

// Fixture for the tests in this file. Its void helpers use ASSERT_EQ, which on failure leaves the
// helper and not the test that called it, so a failed setup step is followed by further failures
// below it.
class LongTermTest : public testing_support::ResponseDatabaseTest {
 protected:
  void SetUp() override {
    ResponseDatabaseTest::SetUp();
    // The base set-up has to come first. The tests that check the directory expect number 2 to be
    // current from here without switching to it themselves.
    body_directory();
  }
  int32_t tab(std::string_view t) { return envfat::table_id(t); }
  int32_t fld(std::string_view f) { return envfat::field_id(f); }
  void control(std::string_view name) {
    std::string type = "LONG-TERM";
    std::vector<std::string> text = {"heave long term", "line 2", "line 3"};
    // Status starts at 9, a value no test here expects back, so the check for 0 proves that the
    // call really wrote it.
    int32_t st = 9;
    RSGLTC(Access::kPut, name, type, text, st);
    ASSERT_EQ(st, 0);
  }
  // Probabilities 0.01 and 0.0001 with VALUE and VALUE * 2; parameters 1, 2, 3.
  void put(std::string_view name, float dir, float froude, float value) {
    const float q[2] = {0.01f, 0.0001f}, x[2] = {value, 2 * value}, p[3] = {1, 2, 3};
    int32_t nq = 2, st = 9;
    RSPLTD(name, dir, froude, nq, q, x, 3, p, st);
    ASSERT_EQ(st, 0);
  }
  // The result starts at -1 and comes back unchanged if the lookup writes no value. The -2 case
  // below depends on this to show that the output was left alone.
  float value_at(std::string_view name, float dir, float froude, float prob, int32_t& st) {
    float v = -1;
    RSGLTQ(name, dir, froude, prob, v, st);
    return v;
  }
  // Counts the elements of one array field in a named record. With table "LTC" the name is
  // searched in "LTC.NAM", and the count is then taken from the field given in rows, such as
  // "LTC.LTD".
  int32_t entries(std::string_view table, std::string_view name, std::string_view rows) {
    const std::string t(table), k = t + ".NAM";
    return dyn_count(tab(t), find_named(tab(t), fld(k), name, 8), fld(rows));
  }
};

TEST_F(LongTermTest, ControlDataRoundTripAndMissingResponses) {
  control("HEAVELT");
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t st = 9;
  RSGLTC(Access::kGet, "HEAVELT", type, text, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(type, fit("LONG-TERM", 16));
  EXPECT_EQ(text[0], fit("heave long term", 72));
  EXPECT_EQ(text[2], fit("line 3", 72));
  RSGLTC(Access::kGet, "ROLLLT", type, text, st);
  EXPECT_EQ(st, -1);
  // Names in messages are padded to 8 characters: "ROLLLT" gets two blanks, and the blank before
  // "does" makes three.
  EXPECT_TRUE(saw("Long term response named ROLLLT   does not exist"));
  EXPECT_TRUE(saw("No long term response control data returned"));
  const float q[1] = {0.01f};
  // The count goes in as 1, so the 0 expected after the failed store shows that the call resets
  // it.
  int32_t nq = 1;
  RSPLTD("ROLLLT", 0, 0, nq, q, q, 1, q, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(nq, 0);
  EXPECT_TRUE(saw("No long term response data stored"));
  float v = 0;
  RSGLTQ("ROLLLT", 0, 0, 0.01f, v, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("long term response named ROLLLT   does not exist"));
}

TEST_F(LongTermTest, DataMatchWithinTheDirectionAndSpeedTolerances) {
  control("HEAVELT");
  put("HEAVELT", 45.0f, 0.0f, 1.0f);
  int32_t st = 9;
  // Offsets of 0.003 in direction and 0.0004 in speed still match. The misses below, at 0.01 and
  // 0.001, bracket the two tolerances from the other side, one quantity at a time.
  EXPECT_FLOAT_EQ(value_at("HEAVELT", 45.003f, 0.0004f, 0.01f, st), 1.0f);
  EXPECT_EQ(st, 0);
  value_at("HEAVELT", 45.01f, 0.0f, 0.01f, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Long term response HEAVELT , for wave direction"));
  EXPECT_TRUE(saw("No long term response data returned"));
  value_at("HEAVELT", 45.0f, 0.001f, 0.01f, st);
  EXPECT_EQ(st, -1);
  // A probability within 0.0001 of a stored one; another gives -2 alone.
  EXPECT_FLOAT_EQ(value_at("HEAVELT", 45.0f, 0.0f, 0.01009f, st), 1.0f);
  // The stored probabilities are 0.01 and 0.0001. 0.00015 is 0.00005 from the second, so the
  // doubled value 2 comes back and not 1.
  EXPECT_FLOAT_EQ(value_at("HEAVELT", 45.0f, 0.0f, 0.00015f, st), 2.0f);
  // Earlier failures have left messages in this list. Clearing it makes the emptiness check apply
  // to the next lookup alone, which must report -2 silently.
  lines.clear();
  const float v = value_at("HEAVELT", 45.0f, 0.0f, 0.5f, st);
  EXPECT_EQ(st, -2);
  EXPECT_EQ(v, -1.0f);
  EXPECT_TRUE(lines.empty());
}

TEST_F(LongTermTest, APutWithinTheToleranceReplacesTheFirstEntry) {
  control("HEAVELT");
  put("HEAVELT", 45.0f, 0.0f, 1.0f);
  // 45.004 counts as the stored direction 45, so the entry count stays at 1 and the value becomes
  // 5 instead of a second entry appearing.
  put("HEAVELT", 45.004f, 0.0f, 5.0f);
  EXPECT_EQ(entries("LTC", "HEAVELT", "LTC.LTD"), 1);
  int32_t st = 0;
  EXPECT_FLOAT_EQ(value_at("HEAVELT", 45.0f, 0.0f, 0.01f, st), 5.0f);
  // 45.01 lies outside the tolerance and gets an entry of its own. The two lookups after it show
  // that neither entry hides the other: 7 at 45.01 and still 5 at 45.
  put("HEAVELT", 45.01f, 0.0f, 7.0f);
  EXPECT_EQ(entries("LTC", "HEAVELT", "LTC.LTD"), 2);
  EXPECT_FLOAT_EQ(value_at("HEAVELT", 45.01f, 0.0f, 0.01f, st), 7.0f);
  EXPECT_FLOAT_EQ(value_at("HEAVELT", 45.0f, 0.0f, 0.01f, st), 5.0f);
}

TEST_F(LongTermTest, DistinctDirectionsAndSpeedsInStoredOrder) {
  control("HEAVELT");
  // Six entries from two directions and three speeds, put in unsorted order. The result must hold
  // 2 and 3 distinct values in the order they were first stored, so 90 comes before 0 and the
  // speeds read 0.2, 0, 0.1.
  for (float d : {90.0f, 0.0f})
    for (float f : {0.2f, 0.0f, 0.1f}) put("HEAVELT", d, f, d + f);
  float dirs[10], fws[10];
  int32_t nd = 0, nf = 0, st = 9;
  RSLTDF("HEAVELT", nd, dirs, nf, fws, st);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(nd, 2);
  ASSERT_EQ(nf, 3);
  EXPECT_NEAR(dirs[0], 90.0f, 1e-4);
  EXPECT_NEAR(dirs[1], 0.0f, 1e-4);
  EXPECT_EQ(std::vector<float>(fws, fws + 3), (std::vector<float>{0.2f, 0.0f, 0.1f}));
  RSLTDF("NOSUCH", nd, dirs, nf, fws, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(nd, 0);
}

TEST_F(LongTermTest, ParametersAreCutToTheCallersCapacity) {
  control("HEAVELT");
  put("HEAVELT", 0.0f, 0.0f, 3.0f);
  float q[10], x[10], p[10];
  // On entry np is the room in the parameter array, on return the number delivered. Three are
  // stored, so a room of 2 gives 1 and 2, and a room of 10 gives back 3.
  int32_t nq = 0, np = 2, st = 9;
  RSGLTD("HEAVELT", 0.0f, 0.0f, nq, q, x, np, p, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(np, 2);
  EXPECT_EQ(std::vector<float>(p, p + 2), (std::vector<float>{1, 2}));
  ASSERT_EQ(nq, 2);
  EXPECT_FLOAT_EQ(q[1], 0.0001f);
  // put() stores the value and its double, so 3 at the first probability means 6 at the second.
  EXPECT_FLOAT_EQ(x[1], 6.0f);
  np = 10;
  RSGLTD("HEAVELT", 0.0f, 0.0f, nq, q, x, np, p, st);
  EXPECT_EQ(np, 3);
  // Direction 180 has no entry. The failed read must also set nq to 0, so that the values left
  // from the previous call are not taken for new ones.
  RSGLTD("HEAVELT", 180.0f, 0.0f, nq, q, x, np, p, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(nq, 0);
}

TEST_F(LongTermTest, FatigueEntriesKeepTheirDirectionDataWhenReplaced) {
  int32_t n = 0, st = 9;
  const float none[1] = {0};
  RSGFAC(FatigueData::kControl, "FATLT", "fatigue text", "DNV-C", n, none, st);
  EXPECT_EQ(st, 0);
  const float tdm[2] = {0.1f, 0.2f};
  n = 2;
  // Text and curve name are passed empty here. The checks below expect those from the control call
  // to be still stored, so this operation must touch the damage values alone.
  RSGFAC(FatigueData::kTotalDamage, "FATLT", "", "", n, tdm, st);
  EXPECT_EQ(n, 2);
  const int32_t rec = find_named(tab("FAC"), fld("FAC.NAM"), "FATLT", 8);
  ASSERT_GT(rec, 0);
  EXPECT_EQ(get_text(tab("FAC"), rec, fld("FAC.TXT"), 72), fit("fatigue text", 72));
  EXPECT_EQ(get_text(tab("FAC"), rec, fld("FAC.SNC"), 16), fit("DNV-C", 16));
  EXPECT_EQ(dyn_reals(tab("FAC"), rec, fld("FAC.TDM"), 10), (std::vector<float>{0.1f, 0.2f}));
  const float hs[2] = {1, 2}, tz[2] = {5, 6}, occ[2] = {0.4f, 0.6f}, pdm[2] = {0.01f, 0.02f};
  RSPFAD("FATLT", 30.0f, 0.0f, "NSEA", 0.25f, 0.03f, 2, hs, tz, occ, pdm, st);
  ASSERT_EQ(st, 0);
  // Within the tolerance: the same entry; its scatter, probability and damage stay.
  const float hs2[1] = {9};
  RSPFAD("FATLT", 30.004f, 0.0f, "OTHER", 0.9f, 0.9f, 1, hs2, hs2, hs2, hs2, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(dyn_count(tab("FAC"), rec, fld("FAC.FAD")), 1);
  EXPECT_EQ(dyn_texts(tab("FAC"), rec, fld("FAC.SCA"), 10, 8), std::vector<std::string>{"NSEA    "});
  EXPECT_EQ(dyn_reals(tab("FAC"), rec, fld("FAC.PRO"), 10), std::vector<float>{0.25f});
  EXPECT_EQ(dyn_reals(tab("FAC"), rec, fld("FAC.SDM"), 10), std::vector<float>{0.03f});
  // FAC.FAD holds row numbers into the FAD table. The row's wave heights must now be the single 9,
  // which shows that the earlier pair was replaced and not extended.
  const int32_t row = dyn_ints(tab("FAC"), rec, fld("FAC.FAD"), 1)[0];
  EXPECT_EQ(dyn_reals(tab("FAD"), row, fld("FAD.HSV"), 10), std::vector<float>{9});
  // 60 degrees is a new direction, so the row list and the scatter names both grow to two, in the
  // same order.
  RSPFAD("FATLT", 60.0f, 0.0f, "WSEA", 0.75f, 0.05f, 2, hs, tz, occ, pdm, st);
  EXPECT_EQ(dyn_count(tab("FAC"), rec, fld("FAC.FAD")), 2);
  EXPECT_EQ(dyn_texts(tab("FAC"), rec, fld("FAC.SCA"), 10, 8), (std::vector<std::string>{"NSEA    ", "WSEA    "}));
  RSPFAD("NOFAT", 0.0f, 0.0f, "NSEA", 1, 1, 2, hs, tz, occ, pdm, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Long term fatigue named NOFAT    does not exist"));
  EXPECT_TRUE(saw("No long term fatigue data stored"));
}

TEST_F(LongTermTest, SpeedReductionCurvesLiveInDirectoryOne) {
  std::vector<std::string> text = {"curve", "two", "three"};
  std::vector<float> hs = {1, 2, 4}, fro = {0.3f, 0.2f, 0.1f};
  int32_t n = 3, st = 9;
  RSGSPD(Access::kPut, "SLOW", text, n, hs, fro, st);
  EXPECT_EQ(st, 0);
  // The curve is stored in directory 1, yet the caller must find directory 2 current again after a
  // put, a get and a failed get.
  EXPECT_EQ(current_dir(), 2);
  std::vector<std::string> t(3, std::string(72, ' '));
  std::vector<float> h(10), f(10);
  // The count goes in as 0 and comes back as 3, so here it is purely an output and not a limit.
  n = 0;
  RSGSPD(Access::kGet, "SLOW", t, n, h, f, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(current_dir(), 2);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::vector<float>(f.begin(), f.begin() + 3), fro);
  EXPECT_EQ(t[1], fit("two", 72));
  RSGSPD(Access::kGet, "FAST", t, n, h, f, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(current_dir(), 2);
  EXPECT_TRUE(saw("Speed-reduction curve named FAST     does not exist"));
  EXPECT_TRUE(saw("No speed reduction data returned"));
  int32_t s = 0;
  // A name search works in the current directory, so the test moves to directory 1 to prove that
  // the record was written there.
  RSSDIR(1, s);
  EXPECT_GT(find_named(tab("SPD"), fld("SPD.NAM"), "SLOW", 8), 0);
}

TEST_F(LongTermTest, SpeedReductionDirectionsUpToTheCapacity) {
  int32_t s = 0;
  RSSDIR(1, s);
  int32_t ierr = 0;
  // The record is built directly with the row helpers, in directory 1, because the test needs a
  // known list of three directions to read back.
  const int32_t rec = new_row(tab("SPC"), ierr);
  put_text(tab("SPC"), rec, fld("SPC.NAM"), "SLOW", 8);
  const std::vector<float> d = {0, 90, 180};
  dyn_store(tab("SPC"), rec, fld("SPC.DIR"), d);
  float dirs[10];
  // n is the capacity on entry: 2 cuts the stored three directions to 0 and 90, while 10 returns
  // all three.
  int32_t n = 2, st = 9;
  RSGSPC("SLOW", n, dirs, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(dirs[1], 90);
  n = 10;
  RSGSPC("SLOW", n, dirs, st);
  EXPECT_EQ(n, 3);
  lines.clear();
  RSGSPC("FAST", n, dirs, st);
  EXPECT_EQ(st, -1);
  // A missing name gives -1 without a message here, unlike the speed-reduction curve lookup above.
  EXPECT_TRUE(lines.empty());
}

TEST_F(LongTermTest, TransferFunctionValueAtOneFrequency) {
  make_transfer_function("HEAVE");
  // Real and imaginary parts pair by index: 1 and 3 belong to frequency 0.5, 2 and 4 to frequency
  // 1.
  const float f[2] = {0.5f, 1.0f}, re[2] = {1, 2}, im[2] = {3, 4};
  int32_t st = 9;
  RSPTRD("HEAVE", 45.0f, 0.0f, 2, f, re, im, st);
  ASSERT_EQ(st, 0);
  float r = -1, i = -1;
  RSGTRF("HEAVE", 45.0f, 0.0f, 0.5004f, r, i, st);  // one frequency within "TOLERANCE FR"
  EXPECT_EQ(st, 0);
  EXPECT_EQ(r, 1.0f);
  EXPECT_EQ(i, 3.0f);
  RSGTRF("HEAVE", 45.003f, 0.0f, 1.0f, r, i, st);
  EXPECT_EQ(r, 2.0f);
  lines.clear();
  // 0.502 is too far from 0.5 for a match. The entry exists but the frequency does not, which
  // gives -2 and no message, whereas a missing direction or name gives -1 with one.
  RSGTRF("HEAVE", 45.0f, 0.0f, 0.502f, r, i, st);
  EXPECT_EQ(st, -2);
  EXPECT_TRUE(lines.empty());
  RSGTRF("HEAVE", 45.01f, 0.0f, 0.5f, r, i, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Transfer function HEAVE   , for wave direction"));
  RSGTRF("SURGE", 45.0f, 0.0f, 0.5f, r, i, st);
  EXPECT_EQ(st, -1);
  EXPECT_TRUE(saw("Transfer function named SURGE    does not exist"));
}

TEST_F(LongTermTest, DataSetDirectoryOrTheCallersAgain) {
  int32_t s = 0;
  // Starting from directory 1 makes the first switch visible: HULL is registered with directory 2,
  // so the current number has to change.
  RSSDIR(1, s);
  FCPSUP("HULL", -1, -1, "hull", -1, 2, " ", 0, s);
  FCPSUP("GHOST", -1, -1, "no directory", -1, 7, " ", 0, s);
  int32_t st = 9;
  RSGDDS("HULL", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(current_dir(), 2);
  RSGDDS("BARGE", st);  // no such data set
  EXPECT_EQ(st, 1);
  // A failed switch returns 1 and must leave the directory that was current before the call, here
  // 2, for an unknown set as well as for one whose directory is not open.
  EXPECT_EQ(current_dir(), 2);
  RSGDDS("GHOST", st);  // its directory is not open
  EXPECT_EQ(st, 1);
  EXPECT_EQ(current_dir(), 2);
}

}  // namespace
}  // namespace respdata
