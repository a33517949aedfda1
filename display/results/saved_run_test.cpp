// The results display of a run that the run engine checked and saved: the
// stored display data read back as the engine wrote them give, at each
// element's nodes, usage factors whose largest is the element's usage
// record.

#include <cstdlib>

#include "app/print/results/results_test_support.h"
#include "display/results/results.h"
#include "display/results/results_internal.h"
#include "graphics/drawing/core/drawing.h"
#include "graphics/drawing/plot/plot.h"

namespace display::test {
namespace {

class SavedRun : public print::test::ResultsModel {
 protected:
  void TearDown() override {
    results_detail::drawnResultObserver() = {};
    ResultsModel::TearDown();
  }
};

TEST_F(SavedRun, TheLargestStoredUsageAtAnElementsNodesIsItsUsageRecord) {
  ready();
  int32_t st = 0;
  ASSERT_TRUE(tabledb::DACHTC("ELEMENT CHECK POSITION", "CORN-PNT"));
  ui::XSPTXT("Element", "ALL", st);
  ASSERT_EQ(call("KDSELE", "Sel+Ele+Only+Acc"), 0);
  ui::XSPTXT("Run", "E1", st);
  ui::XSPTXT("Txt", "saved", st);
  ui::XSPALT("FatChckTyp", "Element Fatigue Check", st);
  ui::XSPALT("SavResEle", "Yes", st);
  ui::XSPALT("SavResHot", "Yes", st);
  ASSERT_EQ(call("KDRUNC", "Run+Fat+Acc"), 0);
  ASSERT_TRUE(runResultsSaved(respdata::fit("E1", 8)));
  // The usage factor of each element's record.
  std::map<int32_t, float> usage;
  {
    app::DirectoryGuard keep;
    respdata::RSSDIR(2, st);
    const int32_t run = run::findRun("E1");
    for (int32_t rec = tabledb::JNOADR;;) {
      tabledb::DSADAD(fid("USE"), tabledb::JALLNX, rec);
      if (rec <= 0) break;
      if (respdata::get_int(fid("USE"), rec, fid("USE.RUN")) != run) continue;
      const int32_t m = member(respdata::get_text(fid("USE"), rec, fid("USE.MEM"), 8));
      usage[m] = respdata::get_real(fid("USE"), rec, fid("USE.REA"));
    }
  }
  ASSERT_EQ(usage.size(), 3u);
  std::vector<results_detail::DrawnResult> drawn;
  results_detail::drawnResultObserver() = [&](const results_detail::DrawnResult& r) { drawn.push_back(r); };
  gdrawing::DWNDIS("3D", "KDDISP", st);
  gdrawing::DWSDEV(1, st);
  gdrawing::DWBDRW(st);
  gdrawing::DWBDIS("3D", "KDDISP", st);
  ASSERT_EQ(st, 0);
  KDPCCR(respdata::fit("E1", 8), 1, {}, false, 0.0f, "ABOVE   ", 0.0f, {0, 0}, st);
  gdrawing::DWEDIS(st);
  gdrawing::DWEDRW(st);
  EXPECT_FALSE(saw("Could not get fatigue results data from database."));
  ASSERT_EQ(drawn.size(), 3u);
  for (const auto& d : drawn) {
    SCOPED_TRACE(d.element);
    ASSERT_GT(usage.count(d.element), 0u);
    const float expected = usage[d.element];
    ASSERT_GT(expected, 0.0f);
    float largest = 0.0f;
    int shown = 0;
    for (int k = 1; k < kLabelSlots; ++k) {
      if (!d.labels.shown[static_cast<std::size_t>(k)]) continue;
      ++shown;
      largest = std::max(largest, std::strtof(d.labels.text[static_cast<std::size_t>(k)].c_str(), nullptr));
    }
    EXPECT_GE(shown, 3);
    // Labels carry two significant digits.
    EXPECT_NEAR(largest, expected, 0.06f * expected);
  }
}

}  // namespace
}  // namespace display::test
