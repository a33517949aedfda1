// The results display of a run that the run engine checked and saved: the
// stored display data read back as the engine wrote them give, at each
// element's nodes, usage factors whose largest is the element's usage
// record.

#include <cstdlib>

#include "app/print/results/results_test_support.h"
#include "display/results/results.h"
#include "display/results/results_internal.h"
#include "drawing/core/drawing.h"
#include "drawing/plot/plot.h"

namespace display::test {
namespace {

class SavedRun : public print::test::ResultsModel {
 protected:
  void TearDown() override {
    results_detail::drawnResultObserver() = {};
    ResultsModel::TearDown();
  }
  // Run NAME of KIND executed with its results saved.
  void savedRun(std::string_view name, std::string_view kind) {
    int32_t st = 0;
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "saved", st);
    ui::XSPALT("FatChckTyp", kind, st);
    ui::XSPALT("SavResEle", "Yes", st);
    ui::XSPALT("SavResHot", "Yes", st);
    ASSERT_EQ(call("KDRUNC", "Run+Fat+Acc"), 0) << ::testing::PrintToString(lines);
    ASSERT_TRUE(runResultsSaved(respdata::fit(name, 8)));
  }
  // The usage records of run NAME by their element or hotspot (of a
  // hotspot the record of the hotspot point, kind 1 of USE.HTP):
  // record of the MEM or HOT row -> usage factor.
  std::map<int32_t, float> usageOf(std::string_view name, bool hotspots) {
    std::map<int32_t, float> usage;
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t run = run::findRun(name);
    for (int32_t rec = tabledb::JNOADR;;) {
      tabledb::DSADAD(fid("USE"), tabledb::JALLNX, rec);
      if (rec <= 0) break;
      if (respdata::get_int(fid("USE"), rec, fid("USE.RUN")) != run) continue;
      if (hotspots && respdata::get_int(fid("USE"), rec, fid("USE.HTP")) / 10000 != 1) continue;
      const int32_t key = hotspots ? respdata::get_int(fid("USE"), rec, fid("USE.HOT"))
                                   : member(respdata::get_text(fid("USE"), rec, fid("USE.MEM"), 8));
      usage[key] = respdata::get_real(fid("USE"), rec, fid("USE.REA"));
    }
    return usage;
  }
  // The usage factors of run NAME drawn; what each record handed on.
  std::vector<results_detail::DrawnResult> drawUsage(std::string_view name) {
    std::vector<results_detail::DrawnResult> drawn;
    results_detail::drawnResultObserver() = [&](const results_detail::DrawnResult& r) { drawn.push_back(r); };
    int32_t st = 0;
    gdrawing::DWNDIS("3D", "KDDISP", st);
    gdrawing::DWSDEV(1, st);
    gdrawing::DWBDRW(st);
    gdrawing::DWBDIS("3D", "KDDISP", st);
    EXPECT_EQ(st, 0);
    KDPCCR(respdata::fit(name, 8), 1, {}, false, 0.0f, "ABOVE   ", 0.0f, {0, 0}, st);
    EXPECT_EQ(st, 0);
    gdrawing::DWEDIS(st);
    gdrawing::DWEDRW(st);
    results_detail::drawnResultObserver() = {};
    EXPECT_FALSE(saw("Could not get fatigue results data from database."));
    return drawn;
  }
  // The largest shown value of TABLE and how many are shown.
  static std::pair<float, int> largest(const LabelTable& table) {
    float most = 0.0f;
    int shown = 0;
    for (int k = 1; k < kLabelSlots; ++k) {
      if (!table.shown[static_cast<std::size_t>(k)]) continue;
      ++shown;
      most = std::max(most, std::strtof(table.text[static_cast<std::size_t>(k)].c_str(), nullptr));
    }
    return {most, shown};
  }
};

TEST_F(SavedRun, TheLargestStoredUsageAtAnElementsNodesIsItsUsageRecord) {
  ready();
  int32_t st = 0;
  ASSERT_TRUE(tabledb::DACHTC("ELEMENT CHECK POSITION", "CORN-PNT"));
  ui::XSPTXT("Element", "ALL", st);
  ASSERT_EQ(call("KDSELE", "Sel+Ele+Only+Acc"), 0);
  savedRun("E1", "Element Fatigue Check");
  std::map<int32_t, float> usage = usageOf("E1", false);
  ASSERT_EQ(usage.size(), 3u);
  const std::vector<results_detail::DrawnResult> drawn = drawUsage("E1");
  ASSERT_EQ(drawn.size(), 3u);
  for (const auto& d : drawn) {
    SCOPED_TRACE(d.element);
    ASSERT_GT(usage.count(d.element), 0u);
    const float expected = usage[d.element];
    ASSERT_GT(expected, 0.0f);
    const auto [most, shown] = largest(d.labels);
    EXPECT_GE(shown, 3);
    // Labels carry two significant digits.
    EXPECT_NEAR(most, expected, 0.06f * expected);
  }
}

TEST_F(SavedRun, AHotspotShowsTheStoredUsageOfItsHotspotPoint) {
  ready();
  hotspot("HS1", "Brace to chord weld toe", "101", 1.0);
  hotspot("HS2", "Second weld", "102", 2.0);
  savedRun("H1", "Hotspot Fatigue Check");
  std::map<int32_t, float> usage = usageOf("H1", true);
  ASSERT_EQ(usage.size(), 2u);
  const std::vector<results_detail::DrawnResult> drawn = drawUsage("H1");
  ASSERT_EQ(drawn.size(), 2u);
  for (const auto& d : drawn) {
    SCOPED_TRACE(d.hotspot);
    ASSERT_GT(usage.count(d.hotspot), 0u);
    const auto [most, shown] = largest(d.hotspotLabels);
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(most, usage[d.hotspot], 0.06f * usage[d.hotspot]);
    EXPECT_EQ(d.elementColour, "ANTI-BACKGROUND");
  }
}

}  // namespace
}  // namespace display::test
