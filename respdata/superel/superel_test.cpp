/*
 * Checks loadset selection, superelement lookup, listing and printing, and the run lookup against
 * a database set up for each test. The fixture's helpers make the linked rows of a loadset or a
 * superelement; a test then writes a results file where it needs one, calls the function and
 * compares its status, its returned text, the LST.USE flag or the messages gathered in lines. SUP
 * and LST rows go into the current directory, so they are made before a test moves to another one.
 * FCSELR may replace the name it is given, so the name is set again before a second selection.
 */
#include "respdata/superel/superel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "festore/params/capture_test_support.h"
#include "festore/params/params.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"
#include "respdata/access/access_test_support.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "tools/iface_gen.h"

namespace respdata {
namespace {

// A failed ASSERT inside SetUp or a helper ends just that function. After a failed helper the
// calling test still runs on, so the first failure reported is the one to look at.
class SuperelementTest : public testing_support::ResponseDatabaseTest {
 protected:
  void SetUp() override {
    ResponseDatabaseTest::SetUp();
    festore::set_print_page_writer([](std::string_view) {});
    int32_t ncda = 10, st = 0;
    const int32_t cdu[2] = {10, 11};
    const int32_t mdu[3] = {12, 13, 14};
    iface::KVFTOL(7, -1, ncda, cdu, 3, mdu, st);
    ASSERT_EQ(st, 0);
  }
  // Members are built before SetUp runs, so the capture of 7 is in place when KVFTOL is given the
  // same number.
  festore::test::UnitCapture out{7};

  int32_t ids(std::string_view key) { return envfat::field_id(key); }
  int32_t tab(std::string_view key) { return envfat::table_id(key); }

  // A RIF row, an LST row of its loadset and one RES row pointing at it.
  void loadset(int32_t index, std::string_view set, std::string_view file) {
    // The links run from LST.REC to the RES row's address, and from RES.RIF to the RIF row whose
    // RIF.IDX has the same value. The RES row must exist before FCPLST is called, because its
    // address is what the loadset stores.
    int32_t ierr = 0;
    const int32_t rif = new_row(tab("RIF"), ierr);
    put_int(tab("RIF"), rif, ids("RIF.IDX"), index);
    put_text(tab("RIF"), rif, ids("RIF.LSN"), set, 16);
    put_text(tab("RIF"), rif, ids("RIF.PRF"), dir.string() + "/", 80);
    put_text(tab("RIF"), rif, ids("RIF.NAM"), file, 80);
    put_text(tab("RIF"), rif, ids("RIF.DAT"), "01-JAN-2024", 72);
    // Sizes and fields are parallel: one element for each of the three variable-length arrays of
    // the new row.
    const int32_t sizes[3] = {1, 1, 1};
    const int32_t fields[3] = {ids("RES.ATR"), ids("RES.IDR"), ids("RES.REF")};
    int32_t res = 0;
    tabledb::DERECV(tab("RES"), 3, sizes, fields, res, ierr);
    ASSERT_EQ(ierr, 0);
    put_text(tab("RES"), res, ids("RES.NAM"), "LC1", 8);
    put_int(tab("RES"), res, ids("RES.RIF"), index);
    const int32_t rec[1] = {res};
    int32_t st = 0;
    FCPLST(set, "loadset text", 1, 0, 1, rec, st);
    ASSERT_EQ(st, 0);
  }
  // The tests expect 1 for a loadset that cannot be used and 0 for one that can.
  int32_t use_flag(std::string_view set) {
    return get_int(tab("LST"), find_named(tab("LST"), ids("LST.NAM"), set, 16), ids("LST.USE"));
  }
  // Type, index and results file number are fixed at 1. Only the hierarchy reference, which
  // selection looks for on the results file, and the directory, which SUPDIR returns, differ
  // between tests.
  void superelement(std::string_view name, int32_t hie, int32_t dds) {
    int32_t st = 0;
    FCPSUP(name, 1, 1, "superelement", hie, dds, "today", 1, st);
    ASSERT_EQ(st, 0);
  }
  // Returns the lines from the first one containing the text to the end, without trailing blanks,
  // or nothing when no line contains it. For an all-blank line find_last_not_of gives npos, and
  // npos + 1 wraps to 0, so the line becomes empty.
  std::vector<std::string> from(std::string_view first) {
    std::vector<std::string> r;
    bool on = false;
    for (const auto& l : lines) {
      if (l.find(first) != std::string::npos) on = true;
      if (on) r.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    }
    return r;
  }
};

TEST_F(SuperelementTest, MissingResultsFileMakesTheLoadsetUnusable) {
  loadset(1, "WAVES", "gone");
  std::string set = "WAVES           ";
  // Starts at a value other than 0, so the check below shows that FCSELR sets the status itself. A
  // missing results file is not a failure of the call: the status is 0 and the loadset becomes "**
  // None **".
  int32_t st = 9;
  FCSELR(set, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(set, "** None **      ");
  EXPECT_EQ(use_flag("WAVES"), 1);
  const std::vector<std::string> want = {
      "I Cannot Find Results File associated with Loadset WAVES",
      "The Results File details are as follows:",
      "Prefix  : " + dir.string() + "/",
      "Name    : gone",
      "Created : 01-JAN-2024",
      "Looked for: " + (dir / "gone.KVN").lexically_normal().string(),
      "IMPORTANT : You cannot use Loadset WAVES",
  };
  // Matches the wanted texts in order and lets other lines stand between them. Each printed line
  // can satisfy one text at most, and next reaches 7 only when all were found; the bound is tested
  // first so that want[7] is never read.
  std::size_t next = 0;
  for (const auto& l : from("I Cannot Find Results File"))
    if (next < want.size() && l.find(want[next]) != std::string::npos) ++next;
  EXPECT_EQ(next, want.size());
}

TEST_F(SuperelementTest, ResultsFileThatIsPresentAgainMakesTheLoadsetUsable) {
  iface_gen::File f;
  auto h = iface_gen::table("HIERARCH", 1, {1, 0, 0});
  h.records[{1, 0, 0}] = {iface_gen::hierarchCard(1, 0, {})};
  f.tables.push_back(h);
  f.bases.push_back({1, {0}, false, false, -1});
  loadset(1, "WAVES", "model");
  std::string set = "WAVES           ";
  int32_t st = 0;
  // The file is not written yet, so this call sets LST.USE to 1. The later call must clear it
  // again, which shows that the flag is worked out anew at selection.
  FCSELR(set, st);
  EXPECT_EQ(use_flag("WAVES"), 1);
  iface_gen::writeBytes(path("model.KVN"), iface_gen::buildKvn(f));
  // Hierarchy reference 1 is the one on the HIERARCH card above, so the superelement named by the
  // setting can be selected.
  superelement("TOP", 1, 2);
  std::string name(16, ' ');
  tabledb::DAINTC("SUPERELEMENT", "TOP", " ", st);
  set = "WAVES           ";
  FCSELR(set, st);
  EXPECT_EQ(st, 0) << out.text();
  EXPECT_EQ(set, "WAVES           ");
  EXPECT_EQ(use_flag("WAVES"), 0);
  EXPECT_EQ(current_dir(), 1);
}

// A selection that fails on the results file (it no longer holds the
// stored superelement) leaves the database's own tables holding what they
// name; one whose rows are not there is the database's damage.
TEST_F(SuperelementTest, TheStoredSelectionIsToldFromTheResultsFilesFailure) {
  iface_gen::File f;
  auto h = iface_gen::table("HIERARCH", 1, {1, 0, 0});
  h.records[{1, 0, 0}] = {iface_gen::hierarchCard(1, 0, {})};
  f.tables.push_back(h);
  f.bases.push_back({1, {0}, false, false, -1});
  iface_gen::writeBytes(path("model.KVN"), iface_gen::buildKvn(f));
  loadset(1, "WAVES", "model");
  superelement("TOP", 99, 2);  // not in the file's hierarchy
  int32_t st = 0;
  tabledb::DAINTC("SUPERELEMENT", "TOP", " ", st);
  ASSERT_EQ(st, 0);
  std::string set = "WAVES           ";
  FCSELR(set, st);
  EXPECT_EQ(st, 1) << out.text();
  // The rows still agree with each other, so all three forms hold although the selection has just
  // failed.
  EXPECT_TRUE(stored_selection_holds("WAVES"));
  EXPECT_TRUE(stored_selection_holds(""));
  EXPECT_TRUE(stored_selection_holds(kNoLoadset));
  EXPECT_EQ(current_dir(), 1);

  // Each spoils the tables further.
  struct Case {
    const char* name;
    std::string loadset;
    std::function<void()> spoil;
  } cases[] = {
      {"a loadset without its row", "OTHER", [] {}},
      {"a loadset whose load case names no results file", "WAVES",
       [this] {
         const int32_t rif = find_named(tab("RIF"), ids("RIF.LSN"), "WAVES", 16);
         // RES.RIF still holds 1 while the only RIF row now has index 7, so the path from the
         // loadset to its results file is broken.
         put_int(tab("RIF"), rif, ids("RIF.IDX"), 7);
       }},
      {"a superelement without its row", "", [] { EXPECT_TRUE(tabledb::DACHTC("SUPERELEMENT", "DECK")); }},
  };
  // The order matters because the changes add up. The first case changes nothing and fails on the
  // name OTHER alone. The last passes a blank loadset, so the broken WAVES rows play no part and
  // the failure comes from the setting naming DECK, which has no SUP row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    EXPECT_FALSE(stored_selection_holds(c.loadset));
    EXPECT_EQ(current_dir(), 1);
  }
}

TEST_F(SuperelementTest, UnknownLoadsetAndNoRowsAtAll) {
  std::string set = "NOSUCH";
  int32_t st = 0;
  lines.clear();
  FCSELR(set, st);
  // The six characters of NOSUCH grow to the ten of the replacement text; a 16-character name
  // stays at 16, filled with blanks.
  EXPECT_EQ(set, "** None **");
  EXPECT_TRUE(saw("I cannot Find Loadset NOSUCH"));
  EXPECT_TRUE(saw("Your database is corrupted. You are advised to re-create"));
  // Emptied so that the check below proves a blank loadset prints nothing at all.
  lines.clear();
  std::string blank(16, ' ');
  FCSELR(blank, st);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(blank, std::string(16, ' '));
}

TEST_F(SuperelementTest, ResultsFileWithoutResultsIsReported) {
  loadset(1, "EMPTYSET", "empty");
  // The file exists but has no bytes, so it gets past the search for a missing file and draws a
  // different message.
  iface_gen::writeBytes(path("empty.KVN"), {});
  std::string set = "EMPTYSET";
  int32_t st = 0;
  FCSELR(set, st);
  EXPECT_EQ(set, "** None **");
  EXPECT_TRUE(saw("Results file associated with Loadset EMPTYSET        contains no Results"));
  EXPECT_TRUE(saw("Someone might have tampered with the original Results File"));
}

TEST_F(SuperelementTest, GuardAndDirectoryLookup) {
  int32_t st = 0;
  FCNSUP(st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("WARNING - This database does not contain any superelements."));
  // Made before body_directory, while directory 1 is current. The lookup below then has to find
  // the row from directory 2 and leave that directory current, both when it succeeds and when it
  // fails.
  superelement("JACKET", 3, 2);
  body_directory();
  FCNSUP(st);
  EXPECT_EQ(st, 0);
  int32_t idir = 0;
  SUPDIR(SuperelementOption::kGet, "JACKET", idir, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(idir, 2);
  EXPECT_EQ(current_dir(), 2);
  SUPDIR(SuperelementOption::kGet, "DECK", idir, st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(saw("I Cannot Find Superelement DECK"));
  EXPECT_TRUE(saw("stored in your database, use : PRINT SUPERELEMENTS"));
  EXPECT_EQ(current_dir(), 2);
}

TEST_F(SuperelementTest, PrintedTableOfTheResultsFile) {
  // The rows cover both forms of the index column: 0 prints as N/A and 7 as the number. The key
  // column is the row's position counted from 1, not an input.
  const int32_t itype[2] = {1, 12}, iidx[2] = {0, 7}, senum[2] = {0, 4};
  const std::string route[2] = {"First level superelement", "+  1  2  4"};
  std::vector<std::string> names(2, std::string(8, ' '));
  lines.clear();
  SUPPRT(2, itype, iidx, senum, route, names);
  std::vector<std::string> got;
  for (const auto& l : lines) got.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  // Each group of lines is followed by the blank line of the message output.
  const std::vector<std::string> golden = {
      "",
      "",
      "      ---------------------------------------------------------------",
      "      |         THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS     |",
      "      --------------------------------------------------------------|",
      "",
      "      |    S U P E R E L E M E N T                       | F I L E  |",
      "      |-------------------------------------------------------------|",
      "      |  Key   Type  Index  Text/Route                   |  Ref-Id  |",
      "      |-------------------------------------------------------------|",
      "",
      "      |    1      1   N/A   First level superelement     |     0    |",
      "",
      "      |    2     12     7   +  1  2  4                   |     4    |",
      "",
      "      ---------------------------------------------------------------",
      "",
      "",
  };
  EXPECT_EQ(got, golden);
  EXPECT_EQ(names[1], "Unknown ");
}

TEST_F(SuperelementTest, ListOfTheHierarchyMarksSuperelementsThatCannotBeSelected) {
  // Data base 3 carries the hierarchy 1{2{4},3}; only 3 (and 5) can be selected.
  const auto sample = iface_gen::sample(0);
  iface_gen::writeBytes(path("h.KVN"), iface_gen::buildKvn(sample.file));
  std::string word = "READ";
  iface::OPEN73(1, dir.string() + "/", "h", ".KVN", word);
  ASSERT_EQ(word.substr(0, 7), "RESULTS");
  // SUPLST works on the current results file, so the data base with the hierarchy is selected
  // first.
  int32_t ref = 3, st = 0;
  iface::CSEL73(ref, st);
  ASSERT_EQ(st, 0);
  const int32_t href[2] = {3, 4};
  int32_t n = 2, index[2], itype[2], iidx[2], senum[2];
  // The route texts are made 150 long beforehand because SUPLST keeps their size.
  std::vector<std::string> route(2, std::string(150, ' '));
  SUPLST(n, href, index, itype, iidx, senum, route, st);
  EXPECT_EQ(st, 0) << out.text();
  EXPECT_EQ(index[1], 2);
  EXPECT_EQ(senum[1], 4);
  // The first character of the route carries the mark: '+' for reference 3, which can be selected,
  // and '-' for reference 4, which cannot.
  EXPECT_EQ(route[0][0], '+');
  EXPECT_EQ(route[1][0], '-');
}

TEST_F(SuperelementTest, RunsByName) {
  RunRow run;
  // A value set beforehand shows that an unknown run leaves the outputs alone; a default RunRow
  // could not tell unchanged from cleared.
  run.name = "before";
  int32_t iarec = 0;
  FCGRUN("RUN1", run, iarec);
  EXPECT_EQ(iarec, -1);
  EXPECT_EQ(run.name, "before");
}

}  // namespace
}  // namespace respdata
