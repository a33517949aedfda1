#include "framecheck/results/results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/msg/msg_test_support.h"
#include "framecheck/define/framecheck_test_support.h"
#include "framecheck/layouts/layouts.h"
#include "respdata/access/rowio.h"
#include "respdata/superel/superel.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds_test_support.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace framecheck {
namespace {

using tabledb::JCKEY;
using tabledb::JIVAR;

constexpr respdata::FieldDef kMem[] = {{"MEM.NAM", JCKEY, 0, 8, "Member name"}, {"MEM.KEY", JIVAR, 0, 0, "Key"}};

// The model directory of a database with runs, check results, layouts and
// members; the settings dictionary in directory 1.
class FrameResults : public tabledb::testing_support::DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    testing_support::install_message_hooks();
    new_file(20, "model.db");
    new_dir(20, 1, 1 << 22);
    int32_t st = 0;
    tabledb::DADADM(st);
    tabledb::DADCTB(st);
    end_definitions(20, 1);
    int32_t one = 1;
    tabledb::DASDIR("INSTALL", one);
    tabledb::DAINIC("FIL DBS UNIT", 20, " ", st);
    tabledb::DAINTC("SUPERELEMENT", "DECK", " ", st);
    tabledb::DAINTC("LOADSET", "WAVES", " ", st);
    new_dir(20, 2, 1 << 22);
    testing_support::define_run_table();
    respdata::define_table({"MEM", "Members", kMem});
    define_check_result_tables();
    define_ctb_table();
    end_definitions(20, 2);
    respdata::set_run_layout_writer(&FCCTBL);
  }
  // Closes database unit 20 and drops the message observer that points into
  // this fixture, so that the next test opens the unit afresh.
  void TearDown() override {
    respdata::set_run_layout_writer(nullptr);
    int32_t ierr = 0;
    tabledb::DSDBFS(20, 0, ierr);
    ui::set_message_line_observer(nullptr);
    DsTest::TearDown();
  }
  static int32_t tab(const char* key, int32_t* fld = nullptr) {
    int32_t t = 0, f = 0, jdyn = 0, st = 0;
    tabledb::DSNMID(key, t, f, jdyn, st);
    if (fld) *fld = f;
    return t;
  }
  static int32_t count(const char* key) {
    int32_t n = 0;
    tabledb::DSNREC(tab(key), n);
    return n;
  }
  static int32_t result(const char* key) {
    int32_t ierr = 0;
    return respdata::new_row(tab(key), ierr);
  }
  // A run of KIND with NM objects, NL load cases and the result list RES.
  static int32_t run(std::string_view name, std::string_view code, std::string_view kind, int32_t nm, int32_t nl,
                     const std::vector<int32_t>& res) {
    respdata::RunRow row{std::string(name), "", std::string(code), std::string(kind), "", 0.0f};
    int32_t rec = 0, st = 0;
    respdata::FCGRUN("PUT", row, rec, st);
    EXPECT_GT(rec, 0);
    int32_t f = 0;
    const int32_t t = tab("RUN.MEM", &f);
    respdata::dyn_store(t, rec, f, std::span<const int32_t>(std::vector<int32_t>(static_cast<std::size_t>(nm), 1)));
    tab("RUN.LCS", &f);
    respdata::dyn_store(t, rec, f, std::span<const int32_t>(std::vector<int32_t>(static_cast<std::size_t>(nl), 1)));
    tab("RUN.RES", &f);
    respdata::dyn_store(t, rec, f, std::span<const int32_t>(res));
    return rec;
  }
  static std::pair<int32_t, std::string> del(std::string action) {
    int32_t status = -9;
    const auto out = base::msg_test::capture([&] { FCDELU(action, status); });
    return {status, out.out + out.err};
  }
};

TEST_F(FrameResults, APunchRunDeletesItsTwelveEntriesAndSkipsTheEmptyOnes) {
  std::vector<int32_t> res;
  for (int k = 0; k < 12; ++k) res.push_back(k == 4 || k == 9 ? tabledb::JNOADR : result("PCH.NAM"));
  const int32_t other = result("PCH.NAM");
  run("P1", "NORSOK", "PUNCH", 3, 2, res);
  ASSERT_EQ(count("PCH.NAM"), 11);
  ASSERT_EQ(count("CTB.NAM"), 1);
  int32_t status = 0;
  FCDRUN("P1", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count("PCH.NAM"), 1);
  EXPECT_TRUE(tabledb::DSRECX(other, tab("PCH.NAM")));
  EXPECT_EQ(count("CTB.NAM"), 0);
  EXPECT_EQ(count("RUN.NAM"), 0);
}

TEST_F(FrameResults, AnAddressThatIsNoCheckResultIsNotDeleted) {
  int32_t ierr = 0;
  const int32_t member = respdata::new_row(tab("MEM.NAM"), ierr);
  const int32_t chk = result("CHK.NAM");
  run("F1", "STOCHASTIC", "FATIGUE", 2, 1, {chk, member});
  int32_t status = 0;
  FCDRUN("F1", status);
  EXPECT_EQ(count("CHK.NAM"), 0);
  EXPECT_TRUE(tabledb::DSRECX(member, tab("MEM.NAM")));
  EXPECT_EQ(count("RUN.NAM"), 0);
}

TEST_F(FrameResults, AConeRunTakesTheResultsOfItsListWithIt) {
  const std::vector<int32_t> res{result("CHK.NAM"), result("CHK.NAM"), tabledb::JNOADR};
  const int32_t kept = result("CHK.NAM");
  run("C1", "NORSOK", "CONE", 1, 3, res);
  int32_t status = 0;
  FCDRUN("C1", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count("CHK.NAM"), 1);
  EXPECT_TRUE(tabledb::DSRECX(kept, tab("CHK.NAM")));
  EXPECT_EQ(count("CTB.NAM"), 0);
  EXPECT_EQ(count("RUN.NAM"), 0);
}

TEST_F(FrameResults, AnEarthquakeRunIsRefusedAndKept) {
  run("E1", "NORSOK", "EARTHQUAKE", 1, 1, {result("CHK.NAM")});
  int32_t status = 0;
  const auto out = base::msg_test::capture([&] { FCDRUN("E1", status); });
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.out.find("Delete of member EARTHQUAKE check results not implemented"), std::string::npos) << out.out;
  EXPECT_EQ(count("RUN.NAM"), 1);
  EXPECT_EQ(count("CHK.NAM"), 1);
}

TEST_F(FrameResults, TheCommandProposesAndDeletesRunsByName) {
  run("Y1", "NORSOK", "MEMBER", 1, 1, {});
  run("F2", "STOCHASTIC", "FATIGUE", 1, 1, {result("CHK.NAM")});
  std::string name(8, ' ');
  int32_t st = 0;
  EXPECT_EQ(del("Del+Chk+Upd").first, 0);
  ui::XSGTXT("RunNam", name, st);
  EXPECT_EQ(name, "Y1      ");
  EXPECT_EQ(del("Del+Fcf+Upd").first, 0);
  ui::XSGTXT("RunNam", name, st);
  EXPECT_EQ(name, "F2      ");
  // A right-justified name finds the run as well.
  ui::XSPTXT("RunNam", "      F2", st);
  EXPECT_EQ(del("Del+Run+Acc").first, 0);
  EXPECT_EQ(count("RUN.NAM"), 1);
  EXPECT_EQ(count("CHK.NAM"), 0);
  ui::XSPTXT("RunNam", "NOSUCH", st);
  const auto [status, out] = del("Del+Chk+Acc");
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("The Run Name you have given does not exist. Please try again"), std::string::npos) << out;
  EXPECT_EQ(del("Del+Xyz+Acc").first, 1);
}

TEST_F(FrameResults, NoFatigueRunIsProposedWhenThereIsNone) {
  run("Y2", "NORSOK", "MEMBER", 1, 1, {});
  const auto [status, out] = del("Del+Fcf+Upd");
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("No Fatigue Check Results exist."), std::string::npos) << out;
}

// --- The member pick ------------------------------------------------------------
class MemberPick : public FrameResults {
 protected:
  int32_t member(std::string_view name, int32_t key) {
    int32_t nam = 0, ierr = 0;
    const int32_t t = tab("MEM.NAM", &nam);
    const int32_t rec = respdata::new_row(t, ierr);
    respdata::put_text(t, rec, nam, name, 8);
    int32_t k = 0;
    tab("MEM.KEY", &k);
    respdata::put_int(t, rec, k, key);
    return rec;
  }
  static std::vector<std::string> texts(const char* key, std::size_t width) {
    std::vector<std::string> v(10, std::string(width, ' '));
    int32_t n = 0, st = 0;
    ui::XSGTVC(key, v, 10, n, st);
    v.resize(static_cast<std::size_t>(std::max(n, 0)));
    return v;
  }
};

TEST_F(MemberPick, AHitNamesTheMemberLeftJustified) {
  const int32_t rec = member("     M12", 0);
  int32_t status = 0;
  answer_pick(std::vector<int32_t>{rec}, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(texts("PickHitValue", 8), std::vector<std::string>{"M12     "});
  const std::vector<std::string> desc = texts("PickHitDesc", 72);
  ASSERT_EQ(desc.size(), 1u);
  EXPECT_EQ(desc[0].substr(0, 17), "Member:      M12 ");
}

TEST_F(MemberPick, EmptySpaceAndDeadHitsLeaveTheAnswerUndefined) {
  const int32_t gone = member("M1", 0);
  const int32_t negative = member("M2", -1);
  tabledb::DSRECD(tab("MEM.NAM"), gone);
  for (const std::vector<int32_t>& hits : {std::vector<int32_t>{}, std::vector<int32_t>{gone, negative, 99999}}) {
    int32_t st = 0, stored = 0;
    const std::vector<std::string> old{"OLD     "};
    ui::XSPTVC("PickHitValue", old, 1, stored, st);
    ui::XSPTVC("PickHitDesc", old, 1, stored, st);
    ASSERT_EQ(texts("PickHitValue", 8).size(), 1u);
    int32_t status = 0;
    answer_pick(hits, status);
    EXPECT_EQ(status, 0);
    // The old value is gone: the key holds no text any more.
    EXPECT_TRUE(texts("PickHitValue", 8).empty());
    EXPECT_TRUE(texts("PickHitDesc", 72).empty());
  }
}

TEST_F(MemberPick, TheCallbackAsksThePickSourceAndRefusesOtherActions) {
  static int32_t picked = 0;
  picked = member("M7", 0);
  set_pick_source([](int32_t x, int32_t y, std::span<int32_t> ids) {
    if (x != 10 || y != 20) return 0;
    ids[0] = picked;
    return 1;
  });
  int32_t st = 0;
  ui::XSPINT("PickX", 10, st);
  ui::XSPINT("PickY", 20, st);
  std::string action = "Sel+Ele+Pck";
  int32_t status = -9;
  FCXMEM(action, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(texts("PickHitValue", 8), std::vector<std::string>{"M7      "});
  action = "Sel+Upd";
  const auto out = base::msg_test::capture([&] { FCXMEM(action, status); });
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.out.find("FCXMEM Action not implemented: Sel+Upd"), std::string::npos) << out.out;
}

}  // namespace
}  // namespace framecheck
