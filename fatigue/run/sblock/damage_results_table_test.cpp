// The damage results table of the stress-block method in two superelement
// directories, and a creation that fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatigue/run/sblock/sblock.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "tabledb/core/ds_test_support.h"

namespace run {
namespace {

using tabledb::testing_support::field;

// Runs each test on a database of its own, with helpers to define DMR in a directory, switch to
// it, and put and check whole rows.
class DamageResultsTable : public tabledb::testing_support::DsTest {
 protected:
  // Directory `id` with DMR, after another table when `filler` is on, so
  // that DMR's ids differ between directories.
  void directory(int32_t id, bool filler, int32_t msdir = 1 << 22) {
    new_dir(20, id, msdir, 40, 200);
    if (filler) {
      static constexpr respdata::FieldDef kTwo[] = {{"XTB.VAL", tabledb::JIVAR, 0, 0, "Filler value (JIVAR)"},
                                                    {"XTB.REA", tabledb::JRVAR, 0, 0, "Filler real (JRVAR)"}};
      respdata::define_table({"XTB", "Filler table name is XTB", kTwo});
    }
    // Must come after the filler table, which takes ids first and so shifts those of DMR.
    DefineTable_DMR();
    end_definitions(20, id);
  }
  void use(int32_t id) {
    int32_t ierr = 0;
    tabledb::DSDIRC(20, id, ierr);
    // A failed assertion here leaves this helper, not the test that called it.
    ASSERT_EQ(ierr, 0);
  }
  struct Row {
    std::string name, text;
    int32_t flo;
    std::vector<float> bac, bsr, bda;
  };
  int32_t put(const Row& r) {
    // status starts at 9, so a 0 afterwards must have come from the call.
    int32_t rec = 0, st = 9;
    PutRecord_DMR(rec, r.name, static_cast<int32_t>(r.name.size()), r.text, static_cast<int32_t>(r.text.size()),
                  r.flo, static_cast<int32_t>(r.bac.size()), r.bac, r.bsr, r.bda, st);
    EXPECT_EQ(st, 0);
    EXPECT_GT(rec, 0);
    return rec;
  }
  void expectRow(int32_t rec, const Row& r) {
    std::string name, text;
    int32_t nn = 0, nt = 0, flo = 0;
    const std::size_t n = r.bac.size();
    // Two extra elements per array, preset to -1, show whether the read runs past n; no row in
    // these tests holds -1.
    std::vector<float> bac(n + 2, -1), bsr(n + 2, -1), bda(n + 2, -1);
    GetRecord_DMR(rec, name, nn, text, nt, flo, static_cast<int32_t>(n), bac, bsr, bda);
    EXPECT_EQ(name.substr(0, r.name.size()), r.name);
    // What follows the name must be blank. For a name of exactly 12 characters the search starts
    // at the end and finds nothing, which passes too.
    EXPECT_EQ(name.find_first_not_of(' ', r.name.size()), std::string::npos) << name;
    EXPECT_EQ(text.substr(0, r.text.size()), r.text);
    EXPECT_EQ(name.size(), 12u);
    EXPECT_EQ(text.size(), 72u);
    EXPECT_EQ(flo, r.flo);
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_EQ(bac[i], r.bac[i]) << i;
      EXPECT_EQ(bsr[i], r.bsr[i]) << i;
      EXPECT_EQ(bda[i], r.bda[i]) << i;
    }
    // Nothing past NSB is written.
    EXPECT_EQ(bac[n], -1.0f);
    EXPECT_EQ(bda[n + 1], -1.0f);
  }
};

TEST_F(DamageResultsTable, EachDirectoryHasItsOwnTableAndRecordsRoundTrip) {
  new_file(20, "model.db");
  directory(1, true);
  directory(2, false);
  const Row a{"LOAD-A", "Wave load A, three blocks", 4711, {0.1f, 0.2f, 0.3f}, {10, 20, 30}, {1e-4f, 2e-4f, 3e-4f}};
  const Row b{"B", "Second", 17, {1.5f, 2.5f, 3.5f, 4.5f, 5.5f}, {5, 4, 3, 2, 1}, {0, 0, 1, 2, 3}};
  // Edge cases together: a name that fills all 12 characters, a text of one character, load 0 and
  // a single block.
  const Row c{"TWELVE-CHARS", "x", 0, {7}, {8}, {9}};
  // Directory 2 was defined last; directory 1's ids differ and are found
  // again by name.
  use(2);
  // The cached ids belong to directory 2 at this point, so this put uses them as they are, while
  // the next one, in directory 1, needs them resolved again.
  const int32_t rb = put(b);
  use(1);
  const int32_t ra = put(a);
  const int32_t rc = put(c);
  for (int32_t d : {1, 2}) {
    use(d);
    int32_t t = 0, f = 0, dyn = 0, st = 0;
    tabledb::DSNMID("DMR", t, f, dyn, st);
    EXPECT_EQ(st, 0) << d;
    for (const char* key : {"DMR.NAM", "DMR.TXT", "DMR.FLO", "DMR.BAC", "DMR.BSR", "DMR.BDA"})
      EXPECT_GT(field(key), 0) << d << " " << key;
    int32_t nrec = 0;
    tabledb::DSNREC(t, nrec);
    // Directory 1 took rows a and c, directory 2 only b.
    EXPECT_EQ(nrec, d == 1 ? 2 : 1);
  }
  use(1);
  const int32_t t1 = field("DMR");
  use(2);
  // Guards the test itself: with equal ids in both directories, stale ids would go unnoticed.
  EXPECT_NE(t1, field("DMR"));
  use(1);
  expectRow(ra, a);
  expectRow(rc, c);
  use(2);
  expectRow(rb, b);
}

// Zero blocks with empty spans must pass through both routines without reaching the array calls.
TEST_F(DamageResultsTable, NoStressBlocksPutsTextsAndLoadOnly) {
  new_file(20, "model.db");
  directory(1, false);
  int32_t rec = 0, st = 9;
  PutRecord_DMR(rec, "EMPTY", 5, "No blocks", 9, 3, 0, {}, {}, {}, st);
  EXPECT_EQ(st, 0);
  std::string name, text;
  int32_t nn = 0, nt = 0, flo = 0;
  GetRecord_DMR(rec, name, nn, text, nt, flo, 0, {}, {}, {});
  // The sixth character is compared to show that the rest of the field is blank, not NUL.
  EXPECT_EQ(name.substr(0, 6), "EMPTY ");
  EXPECT_EQ(text.substr(0, 10), "No blocks ");
  EXPECT_EQ(flo, 3);
}

TEST_F(DamageResultsTable, AFailedCreationPutsNothing) {
  new_file(20, "model.db");
  // A small directory size makes creation fail after a limited number of records.
  directory(1, false, 3 * 4096);
  const Row r{"FULL", "Until the directory is full", 1, {1, 2}, {3, 4}, {5, 6}};
  int32_t st = 0, rec = 0, made = 0;
  // The limit ends the loop if the directory doesn't fill. The break skips the increment, so made
  // counts the successful puts.
  for (; made < 100000; ++made) {
    PutRecord_DMR(rec, r.name, 4, r.text, 10, r.flo, 2, r.bac, r.bsr, r.bda, st);
    if (st != 0) break;
  }
  ASSERT_NE(st, 0) << "the directory never filled";
  EXPECT_LT(st, 0);
  EXPECT_LE(rec, 0);
  int32_t t = 0, f = 0, dyn = 0, s2 = 0, nrec = 0;
  tabledb::DSNMID("DMR", t, f, dyn, s2);
  tabledb::DSNREC(t, nrec);
  // The failed attempt must not leave a record behind.
  EXPECT_EQ(nrec, made);
}

}  // namespace
}  // namespace run
