// The shell's services to the commands, over a transferred fixture model.

#include "app/shell/shell_services.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/shell/file_command.h"
#include "app/shell/shell_test_support.h"
#include "fatigue/stress/location/location.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"

namespace app {
namespace {

using testing_support::fixture;
using testing_support::ShellTest;

// Each test starts with a newly created database and no model. Tests that need elements call
// model() or transfer a fixture of their own.
class KdservTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(start("New"), 0);
  }
  // The fixture transferred, with a beam element (type 15) added.
  void model() {
    iface_gen::TransferModel t = fixture();
    // Type 15 is missing from the shell's kinds and is refused by KDELCH with 7200, so this one
    // element covers the unsupported case in several tests.
    t.model.elements.push_back({4, 104, 15, {1, 2}, {}, {}, -1});
    write("MODEL", t);
    ASSERT_EQ(open("MODEL"), 0);
    ASSERT_EQ(transfer(1), 0);
    // In list order these are the quadrilateral, the triangle, the solid and the beam; the tests
    // index MEM by that order.
    mem = rows(2, "MEM");
    ASSERT_EQ(mem.size(), 4u);
  }
  std::vector<int32_t> mem;
};

TEST_F(KdservTest, WarningsHaveTheirTexts) {
  struct Case {
    int32_t code;
    std::vector<std::string> lines;
  } const cases[] = {
      {1, {"WARNING - This functionality is not implemented", "ACTION=Pri+Odd+Acc"}},
      {2,
       {"WARNING - The database containing the KVN file", "data has not been opened. Use commands FILE",
        "OPEN and FILE TRANSFER to read .KVN file."}},
      {3, {"Callback to S/R KDPRIU is illegal. Action code: Pri+Odd+Acc"}},
  };
  for (const Case& c : cases) {
    // Cleared for each code, so that a line printed by an earlier case cannot satisfy a later one.
    lines.clear();
    KDWARN(c.code, "Pri+Odd+Acc", "KDPRIU");
    for (const std::string& l : c.lines) EXPECT_TRUE(saw(l)) << c.code << ": " << l << testing::PrintToString(lines);
  }
}

TEST_F(KdservTest, ResultPointsFollowTheElementShape) {
  // Types 25 and 28 are shells too, but having neither 4 nor 6 nodes they get the default of 8.
  const std::pair<int32_t, int32_t> cases[] = {{24, 10}, {26, 6}, {25, 8}, {28, 8}, {31, 4}, {33, 4},
                                               {20, 8},  {21, 8}, {30, 8}, {32, 8}};
  for (auto [type, points] : cases) EXPECT_EQ(result_points(type), points) << type;
}

// Takes KDDIRE through its three outcomes: refused from directory 1, nothing to do in directory 2,
// and a real switch from directory 3 that KDDIRX then reverses.
TEST_F(KdservTest, DirectorySwitchNeedsASuperelementAndReturns) {
  int32_t saved = -5, st = 0;
  KDDIRE(saved, st);
  EXPECT_EQ(st, 1);  // directory 1 is current: no superelement
  model();
  int32_t now = 0;
  // Directory 1 is selected again because a model now exists: the refusal must depend on the
  // current directory and not on whether a model was transferred.
  respdata::RSSDIR(1, st);
  KDDIRE(saved, st);
  EXPECT_EQ(st, 1);
  respdata::RSSDIR(2, st);
  KDDIRE(saved, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(saved, 0);  // already in the model directory: nothing to give back
  respdata::RSGDIR(now);
  EXPECT_EQ(now, 2);
  respdata::RSSDIR(3, st);
  KDDIRE(saved, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(saved, 3);
  respdata::RSGDIR(now);
  EXPECT_EQ(now, 2);
  KDDIRX(saved, st);
  EXPECT_EQ(st, 0);
  respdata::RSGDIR(now);
  EXPECT_EQ(now, 3);
}

TEST_F(KdservTest, MemberDataAndArrayLengths) {
  model();
  int32_t points = 0, type = 0, internal = 0, length = -1;
  KDMEMT(mem[0], points, type, internal);
  EXPECT_EQ(points, 10);
  EXPECT_EQ(type, 24);
  EXPECT_EQ(internal, 1);
  // The variables still hold 10, 24 and 1 from the call before, so a sum of 0 shows that KDMEMT
  // clears them for an absent member.
  KDMEMT(999999, points, type, internal);
  EXPECT_EQ(points + type + internal, 0);
  // The solid has eight nodes, hence eight entries in its JNT array.
  KDRDIA("MEM", mem[2], "JNT", length);
  EXPECT_EQ(length, 8);
  // An unknown field and then an unknown table must both bring the length back from its previous
  // value to 0.
  KDRDIA("MEM", mem[2], "NOPE", length);
  EXPECT_EQ(length, 0);
  KDRDIA("NOPE", mem[2], "JNT", length);
  EXPECT_EQ(length, 0);
  std::string name;
  // Filled with -1 so that values copied from the record can be told from untouched ones.
  std::vector<float> values(20, -1.0f);
  int32_t count = 0, st = 0;
  const auto mat = rows(2, "MAT");
  KDTMRM("MAT", mat[0], name, values, 20, count, st);
  EXPECT_EQ(st, 0);
  // The name is read eight characters wide and keeps its leading blanks.
  EXPECT_EQ(name, "       1");
  EXPECT_EQ(count, 20);
  EXPECT_FLOAT_EQ(values[0], 2.1e11f);
  EXPECT_FLOAT_EQ(values[1], 0.3f);
  // The kind is tested before the record, so a valid material record does not help here.
  KDTMRM("SEC", mat[0], name, values, 20, count, st);
  EXPECT_EQ(st, 1);
}

// Covers the statuses 0, -1, 7200 and 7210; the unreadable card, 7220, is not among the cases.
TEST_F(KdservTest, ElementCheckStatuses) {
  int32_t ext = 0, in = 0, type = 0, fam = 0, nodes = 0, dim = 0, points = 0, st = 0;
  KDELCH(1, ext, in, type, fam, nodes, dim, points, st);
  EXPECT_EQ(st, -1);  // no model yet
  model();
  struct Case {
    int32_t element, status, external, type, family, nodes, dimension, points;
  } const cases[] = {{1, 0, 101, 24, 2, 4, 2, 10}, {3, 0, 103, 21, 1, 8, 3, 8}, {4, 7200, 104, 15, 0, 0, 0, 0},
                     {9, 7210, 0, 0, 0, 0, 0, 0},   {0, -1, 0, 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    KDELCH(c.element, ext, in, type, fam, nodes, dim, points, st);
    EXPECT_EQ(st, c.status) << c.element;
    // For a refused element only the status is compared. KDELCH may by then have filled part of
    // its outputs, as for the beam, whose number and type are known before 7200 is returned.
    if (c.status != 0) continue;
    EXPECT_EQ(ext, c.external);
    EXPECT_EQ(in, c.element);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(fam, c.family);
    EXPECT_EQ(nodes, c.nodes);
    EXPECT_EQ(dim, c.dimension);
    EXPECT_EQ(points, c.points);
  }
}

TEST_F(KdservTest, CountOfTheSelectedElementsByKind) {
  model();
  int32_t st = 0;
  // A negative set stands for no selection, whereas 0 below selects all members.
  respdata::selectionState().current_set = -1;
  KDCNTE(st);
  EXPECT_EQ(st, 1);  // no selection defined
  respdata::selectionState().current_set = 0;  // all members
  // A run record to receive the element list.
  int32_t ierr = 0, run = 0;
  const int32_t sizes[1] = {451};
  const int32_t fields[1] = {fid("RUN.IRS")};
  tabledb::DERECV(fid("RUN"), 1, sizes, fields, run, ierr);
  ASSERT_GT(run, 0);
  // KDCNTE writes RUN.MEM only when a current run record is set.
  appCommon().run_record = run;
  KDCNTE(st);
  EXPECT_EQ(st, 0);
  // The beam is counted here although it appears in none of the three kinds below, nor in RUN.MEM.
  EXPECT_EQ(int_setting("ELEMENTS SO FAR"), 4);
  const auto& kinds = appCommon().element_kinds;
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0].type, 21);
  EXPECT_EQ(kinds[0].keyword, "%HEXAHEDRONS");
  // Hexahedrons of 8 nodes are second in the fixed order of kinds, so the row is 2 even though
  // this is the first kind found.
  EXPECT_EQ(kinds[0].row, 2);
  EXPECT_EQ(kinds[1].keyword, "%QUADS");
  EXPECT_EQ(kinds[2].keyword, "%TRIANGLES");
  EXPECT_EQ(kinds[2].count, 1);
  EXPECT_TRUE(appCommon().shells_present);
  // RUN.MEM grouped by kind: the solid, then the quadrilateral, then the triangle.
  EXPECT_EQ(respdata::dyn_ints(fid("RUN"), run, fid("RUN.MEM"), 10), (std::vector<int32_t>{mem[2], mem[0], mem[1]}));
  // Appending to the run's lists.
  const int32_t hot[2] = {11, 12};
  KDRUNA("HOT", run, hot, 2, st);
  EXPECT_EQ(st, 0);
  // A count of 1 takes only the first of the two addresses. The list becomes 11, 12, 11, which
  // shows that values are appended and duplicates kept.
  KDRUNA("HOT", run, hot, 1, st);
  EXPECT_EQ(respdata::dyn_ints(fid("RUN"), run, fid("RUN.HOT"), 10), (std::vector<int32_t>{11, 12, 11}));
  KDRUNA("XYZ", run, hot, 1, st);
  EXPECT_EQ(st, 1);
}

// The member data read in a run that keeps its field ids leave the read
// counts of every directory as lookups at every call do, for members found
// and not; the next run looks the ids up again.
TEST_F(KdservTest, MemberDataInARunCountAsTheirLookups) {
  model();
  // Repeated members exercise the reuse of kept ids, and the absent ones a shorter path on which
  // only MEM.CON is looked up.
  const std::vector<int32_t> members = {mem[0], 999999, mem[2], mem[0], 999999, mem[1]};
  // Returns the data read and the read counts it caused. The run object lives until the lambda
  // returns, so each kept call is a run of its own, and the counts are taken after it is set up so
  // that its creation stays out of them.
  auto counted = [&](bool kept) {
    std::optional<respdata::DatabaseUnitKeptForRun> run;
    if (kept) run.emplace();
    const std::vector<tabledb::OpenDirectoryCounts> before = tabledb::ds_open_read_counts();
    std::vector<int32_t> seen;
    for (int32_t m : members) {
      int32_t points = 0, type = 0, internal = 0;
      KDMEMT(m, points, type, internal);
      seen.insert(seen.end(), {points, type, internal});
    }
    return std::make_pair(seen, tabledb::ds_open_read_counts_since(before));
  };
  // The result is dropped: lookups that happen only the first time would otherwise make the
  // reference counts below too high.
  counted(false);  // the dynamic arrays' ids resolved once
  const auto looked = counted(false);
  ASSERT_FALSE(looked.second.empty());  // the lookups count
  EXPECT_EQ(looked.first[0], 10);
  EXPECT_EQ(looked.first[1], 24);
  // The second pass begins a new run while the ids of the first are still stored, so it checks
  // that they are looked up afresh and counted alike.
  for (int run = 0; run < 2; ++run) {
    const auto kept = counted(true);
    EXPECT_EQ(kept.first, looked.first) << run;
    EXPECT_EQ(kept.second, looked.second) << run;
  }
}

TEST_F(KdservTest, TheStressLibraryWalksTheCurrentSelection) {
  model();
  respdata::selectionState().current_set = 0;
  std::vector<std::pair<int32_t, int32_t>> seen;
  // Ten calls are more than the four members need; a walk that failed to end would stop here and
  // fail the size check instead of running on.
  for (int guard = 0; guard < 10; ++guard) {
    int32_t record = 0, ielno = 0, st = 0;
    stress::KDNXEL(record, ielno, st);
    ASSERT_EQ(st, 0);
    if (record < 0) break;
    seen.push_back({record, ielno});
  }
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], (std::pair<int32_t, int32_t>{mem[0], 1}));
  // The last member given stays the current one; its points are MEM.NSP.
  EXPECT_EQ(stress::current_member().record, seen.back().first);
  // The beam comes last, with internal number 4; its eight points are the default for a type
  // without a rule of its own.
  EXPECT_EQ(seen.back().second, 4);
  EXPECT_EQ(stress::current_member().result_points, 8);
}

TEST_F(KdservTest, ShellThicknessesOnePerElementOrPerNode) {
  // Builds its own model because the thickness references must be in place before the file is
  // written and transferred.
  iface_gen::TransferModel t = fixture();
  t.model.elements[0].geono = {5};             // the quadrilateral: one thickness
  t.model.elements[1].geono = {7, 7, 6};       // the triangle: one per node, two alike
  // A second list with one entry per node on the same element. No thickness 1 exists, so taking
  // these for thickness references would fail.
  t.model.elements[1].eccno = {1, 1, 1};
  t.model.thickness = {{5, 0.02f}, {6, 0.03f}, {7, 0.04f}};
  write("MODEL", t);
  ASSERT_EQ(open("MODEL"), 0);
  ASSERT_EQ(transfer(1), 0);
  std::vector<float> th(8, 0.0f);
  float mean = 0.0f;
  int32_t count = 0, st = 0;
  KDELTH2(1, th, mean, count, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(std::vector<float>(th.begin(), th.begin() + 4), std::vector<float>(4, 0.02f));
  EXPECT_FLOAT_EQ(mean, 0.02f);
  KDELTH2(2, th, mean, count, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::vector<float>(th.begin(), th.begin() + 3), (std::vector<float>{0.04f, 0.04f, 0.03f}));
  // The mean is taken over nodes and not over distinct cards: (0.04 + 0.04 + 0.03) / 3, about
  // 0.0367.
  EXPECT_NEAR(mean, 0.11f / 3.0f, 1e-7f);
  KDELTH2(3, th, mean, count, st);
  EXPECT_EQ(st, 1);  // the solid
  KDELTH2(9, th, mean, count, st);
  // Element 9 does not exist, so its first card is already missing.
  EXPECT_EQ(st, 2);
}

TEST_F(KdservTest, DirectorySizes) {
  int64_t total = 0, used = 0, free = 0;
  int32_t st = 0;
  KDDCAP(1, total, used, free, st);
  EXPECT_EQ(st, 0);
  EXPECT_GT(total, 0);
  EXPECT_GT(used, 0);
  // Nothing in directory 1 adds to the plain difference here, so the allowance for deleted areas
  // contributes 0.
  EXPECT_EQ(free, total - used);
  // Directory 9 cannot be selected in this database.
  KDDCAP(9, total, used, free, st);
  EXPECT_EQ(st, 1);
}

}  // namespace
}  // namespace app
