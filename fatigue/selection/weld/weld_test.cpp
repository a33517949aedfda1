// Weld normal lines created, assigned to a hotspot (switching them on with
// the method) and deleted with their assignments; hotspots deleted.

#include <gtest/gtest.h>

#include "fatigue/run/records/records.h"

#include "fatigue/selection/selection_test_support.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/selection/state/state.h"
#include "fatigue/stress/records/records.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace {

// Runs the commands that create, assign and delete weld normal lines, hotspots and runs, and
// checks the return code, the messages and the table rows left behind. A test first sets the
// fields a command reads, then starts it with call(), which gives 0 when the command is carried
// out and 1 when it is refused. The line() and assign() helpers empty `lines` just before the
// command, so what it holds afterwards comes from that command.
class SelectionWeld : public selection::test::SelectionModel {
 protected:
  void hotspot(const char* name) {
    node_hotspot(name, {1001, 1002, 1003}, {101, 101, 101});
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(call("KDCREA", "Cre+Hot+Acc"), 0);
  }
  // Returns the command's code instead of asserting it, so a test can also expect a refusal.
  int32_t line(const char* name, float cx, float cy, float cz) {
    int32_t st = 0;
    ui::XSPTXT("WnlNam", name, st);
    ui::XSPREA("WnlCx", cx, st);
    ui::XSPREA("WnlCy", cy, st);
    ui::XSPREA("WnlCz", cz, st);
    ui::XSPREA("WnlAng", 45.0f, st);
    ui::XSPALT("WnlRef", "HiLevSup", st);
    lines.clear();
    return call("KDWLDA", "Cre+Wld+Nrml+Acc");
  }
  int32_t assign(const char* name, const char* to, const char* method = "Area Stress") {
    int32_t st = 0;
    ui::XSPTXT("WnlNam", name, st);
    ui::XSPALT("WnlKind", "Hotspot", st);
    ui::XSPTXT("WnlTo", to, st);
    ui::XSPALT("WnlMth", method, st);
    lines.clear();
    return call("KDWLDA", "Ass+Wld+Nrml+Acc");
  }
};

TEST_F(SelectionWeld, CreateAssignAndDeleteWithTheSwitch) {
  model();
  hotspot("H1");
  // No line exists yet, so the command has no name to choose from.
  EXPECT_EQ(assign("W1", "H1"), 1);
  EXPECT_TRUE(saw("Name list is empty"));
  ASSERT_EQ(line("W1", 0, 3, 4), 0);
  EXPECT_TRUE(saw("Weld normal line W1 created."));
  EXPECT_EQ(line("W1", 0, 3, 4), 1) << "the name is taken";
  // W2 is a free name, so the refusal comes from the zero vector, which has no direction.
  EXPECT_EQ(line("W2", 0, 0, 0), 1);
  EXPECT_TRUE(saw("has no length"));
  ASSERT_EQ(assign("W1", "H1"), 0);
  EXPECT_TRUE(saw("Weld normal line W1 assigned to hotspot H1 (area stress)."));
  EXPECT_TRUE(selection::weldLineState().assigned);
  EXPECT_EQ(int_setting("WELD NORMAL LINE METHOD"), 1);
  const stress::CheckPointTables& t = stress::checkPointTables();
  const int32_t w = t.weld_line_address("HOTSPOT", "H1");
  ASSERT_GT(w, 0);
  stress::WeldNormalLine wl;
  ASSERT_TRUE(t.weld_line(w, wl));
  // The direction is stored with unit length: (0, 3, 4) has length 5, giving 3/5 and 4/5.
  EXPECT_FLOAT_EQ(wl.cosines[1], 0.6f);
  EXPECT_FLOAT_EQ(wl.cosines[2], 0.8f);
  EXPECT_EQ(wl.ref, "HiLevSup");
  // W1 exists, so the unknown hotspot is what is refused.
  EXPECT_EQ(assign("W1", "NOHOT"), 1);
  // Deleting the line clears the hotspot's reference and the switch.
  int32_t st = 0;
  ui::XSPTXT("WnlNam", "W1", st);
  ASSERT_EQ(call("KDDELU", "Del+Wld+Acc"), 0);
  EXPECT_EQ(t.weld_line_address("HOTSPOT", "H1"), 0);
  EXPECT_FALSE(selection::weldLineState().assigned);
  // Being empty also shows that the refused W2 left no row.
  EXPECT_TRUE(rows(2, "WNL").empty());
}

TEST_F(SelectionWeld, DeleteHotspotsByNameAndAll) {
  model();
  hotspot("H1");
  hotspot("H2");
  hotspot("H3");
  int32_t st = 0;
  ui::XSPTXT("HotNam", "H2", st);
  ASSERT_EQ(call("KDDELU", "Del+Hot+Acc"), 0);
  EXPECT_EQ(rows(2, "HOT").size(), 2u);
  ui::XSPTXT("HotNam", "H2", st);
  // H2 is already gone, so naming it again is refused.
  EXPECT_EQ(call("KDDELU", "Del+Hot+Acc"), 1);
  ui::XSPTXT("HotNam", "ALL", st);
  ASSERT_EQ(call("KDDELU", "Del+Hot+Acc"), 0);
  EXPECT_TRUE(rows(2, "HOT").empty());
}

TEST_F(SelectionWeld, DeleteRunsByNameAndAll) {
  model();
  const int32_t runs[3] = {run_row("R1", "ELEMENT"), run_row("R2", "HOTSPOT"), run_row("R3", "ELEMENT")};
  in_model([&] {
    for (int32_t r : runs) respdata::put_text(fid("RUN"), r, fid("RUN.TYP"), "FATIGUE", 16);
  });
  // Created after the loop above, so its type is not set to FATIGUE.
  const int32_t other = run_row("X1", "ELEMENT");  // not a fatigue run: kept
  int32_t st = 0;
  ui::XSPTXT("RunNam", "R2", st);
  ASSERT_EQ(call("KDDELU", "Del+Run+Acc"), 0);
  EXPECT_TRUE(saw("Runs deleted: 1"));
  // Four rows less R2.
  EXPECT_EQ(rows(2, "RUN").size(), 3u);
  EXPECT_LT(run::findRun(run::rightJustified("R2")), 0);
  EXPECT_GT(run::findRun(run::rightJustified("R1")), 0);
  ui::XSPTXT("RunNam", "R2", st);
  EXPECT_EQ(call("KDDELU", "Del+Run+Acc"), 1);
  EXPECT_TRUE(saw("No run with this name: R2"));
  ui::XSPTXT("RunNam", "ALL", st);
  ASSERT_EQ(call("KDDELU", "Del+Run+Acc"), 0);
  EXPECT_TRUE(saw("Runs deleted: 2"));
  EXPECT_TRUE(saw("Run X1 is not a fatigue run and is not deleted."));
  // Comparing addresses shows that X1 also keeps its row.
  EXPECT_EQ(rows(2, "RUN"), std::vector<int32_t>{other});
}

}  // namespace
