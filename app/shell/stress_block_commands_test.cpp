// The stress-block commands on a transferred model with external loads:
// the check method, distributions, default parameters, assignments that
// replace a slot's fatigue load, and the print of the assignments.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fatigue/run/sblock/sblock.h"
#include "app/shell/startup_print.h"
#include "app/shell/shell_test_support.h"
#include "base/print/print_test_support.h"
#include "base/xprint/xprint.h"
#include "platform/fortio/units.h"
#include "ui/core/buffers.h"
#include "ui/menu/protocol.h"

namespace {

using app::testing_support::ShellTest;

// A static case of external load EXT giving fatigue load SLOT its factor.
iface_gen::ResultCase load(int internal, int ext, int slot, float factor) {
  iface_gen::ResultCase c;
  c.internal = internal;
  c.external = ext;
  c.analysis = 0;
  c.rdTriples = {{11.0f, static_cast<float>(slot), factor}};
  return c;
}

class StressBlocks : public ShellTest {
 protected:
  // External loads 21 (slots 1, 2, 3, 6), 22 (1, 2, 4: pruned) and 23
  // (1, 2, 3), transferred.
  void model() {
    print_test::fix_clock();
    ASSERT_EQ(start("New"), 0);
    iface_gen::TransferModel t = app::testing_support::fixture();
    int n = static_cast<int>(t.cases.size());
    const std::vector<std::array<float, 3>> given = {{21, 1, 1.5f}, {21, 2, 2.5f}, {22, 1, 1.0f}, {21, 3, 3.5f},
                                                    {22, 2, 1.0f}, {22, 4, 1.0f}, {21, 6, 6.5f}, {23, 1, 0.25f},
                                                    {23, 2, 0.5f}, {23, 3, 0.75f}};
    for (const auto& g : given) t.cases.push_back(load(++n, static_cast<int>(g[0]), static_cast<int>(g[1]), g[2]));
    write("SBM", t);
    ASSERT_EQ(open("SBM"), 0);
    ASSERT_EQ(transfer(1), 0);
  }
  int32_t distribution(std::string_view name, float shape) {
    int32_t st = 0;
    ui::XSPTXT("DstName", name, st);
    ui::XSPTXT("DstDescr", "Test distribution", st);
    ui::XSPREA("WeibH", shape, st);
    ui::XSPREA("WN0", 8.0f, st);
    return call("KDLTDCreate", "Cre+Lng+Wei+Acc");
  }
  int32_t assign(int32_t ext, std::string_view fatigue, std::string_view ltd, int32_t blocks) {
    int32_t st = 0;
    ui::XSPINT("DstExtLoa", ext, st);
    ui::XSPTXT("DstFatLoa", fatigue, st);
    ui::XSPTXT("DstLngTrm", ltd, st);
    ui::XSPINT("StrsBlck", blocks, st);
    return call("KDLTDAssign", "Ass+Lng+Acc");
  }
  // The slots of the LC_SBM record of EXT (all 0 without one).
  static std::array<int32_t, 6> slots(int32_t ext, int32_t& blocks) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    int32_t rec = 0, id = 0;
    bool found = false;
    std::array<int32_t, 6> s{};
    blocks = -1;
    run::FindExtLoadRec_Int(ext, rec, found);
    if (found) run::GetExtLoadRec_Int(rec, id, s, blocks);
    return s;
  }
};

TEST_F(StressBlocks, TransferListsOnlyLoadsWithTheThreeForces) {
  model();
  EXPECT_EQ(call("KDLTDAssign", "Ass+Lng+Upd"), 0);
  int32_t st = 0, first = 0;
  ui::XSGINT("DstExtLoa", first, st);
  EXPECT_EQ(first, 21);
  std::vector<int32_t> ids;
  for (const run::ExternalLoadEntry& e : run::ExtLoads()) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{21, 23}));
  ui::XSPINT("DstExtLoa", 22, st);
  EXPECT_EQ(call("KDLTDAssign", "Ass+Lng+ELo+Upd"), 1);
  finish();
}

TEST_F(StressBlocks, DeterministicMethodSetsBothSettings) {
  model();
  lines.clear();
  EXPECT_EQ(call("KDCLCOM", "Sel+Fat+Det+Max+Acc"), 0);
  EXPECT_EQ(text_setting("FATIGUE CHECK", 17), "SBM_DETERMINISTIC");
  EXPECT_EQ(text_setting("FATIGUE CHK METH", 23), "Stress Block Max Stress");
  EXPECT_TRUE(saw("Fatigue check type is set to ........ : SBM_DETERMINISTIC"));
  EXPECT_TRUE(saw("Fatigue check method is set to ...... : Stress Block Max Stress"));
  finish();
}

TEST_F(StressBlocks, StochasticAndUnknownTextsChangeNothing) {
  model();
  struct Case {
    const char* action;
    const char* said;
  };
  const std::string before = text_setting("FATIGUE CHECK", 80), method = text_setting("FATIGUE CHK METH", 80);
  for (const Case& c : {Case{"Sel+Fat+Sto+Acc", "ACTION=Sel+Fat+Sto+Acc"},
                        Case{"Sel+Fat+Non+Acc", "data has not been opened"},
                        Case{"Sel+Fat+STm+Acc", "Callback to S/R SetDetMethod_Int is illegal"}}) {
    lines.clear();
    EXPECT_EQ(call("KDCLCOM", c.action), 1) << c.action;
    EXPECT_TRUE(saw(c.said)) << c.action;
    EXPECT_EQ(text_setting("FATIGUE CHECK", 80), before);
    EXPECT_EQ(text_setting("FATIGUE CHK METH", 80), method);
  }
  finish();
}

TEST_F(StressBlocks, DefaultParametersShownAndAccepted) {
  model();
  EXPECT_EQ(call("KDSBMDefPar", "Def+SDP+Upd"), 0);
  float shape = 0, cycles = 0;
  int32_t blocks = 0, st = 0;
  ui::XSGREA("DefWbShaPar", shape, st);
  ui::XSGREA("DefWbNCyc", cycles, st);
  ui::XSGINT("DefNStrsBlck", blocks, st);
  EXPECT_FLOAT_EQ(shape, 1.0f);
  EXPECT_FLOAT_EQ(cycles, 8.0f);
  EXPECT_EQ(blocks, 20);
  ui::XSPREA("DefWbShaPar", 0.8f, st);
  ui::XSPREA("DefWbNCyc", 7.5f, st);
  ui::XSPINT("DefNStrsBlck", 30, st);
  EXPECT_EQ(call("KDSBMDefPar", "Def+SDP+Acc"), 0);
  EXPECT_FLOAT_EQ(real_setting("WEIBULL SHAPE PA"), 0.8f);
  EXPECT_FLOAT_EQ(real_setting("WEIBULL NUM CYCL"), 7.5f);
  EXPECT_EQ(int_setting("NUM STRESS BLCKS"), 30);
  finish();
}

// The list fills run with an empty exchange buffer: the fatigue loads
// listed are those of the external load chosen last, not the first load's.
// The program's base-service hooks let the exchange report a missing key.
TEST_F(StressBlocks, FatigueLoadListFollowsTheChosenExternalLoad) {
  model();
  app::install_hooks();
  auto emptyBuffer = [] {
    ui::LuBufEnsure();
    ui::BfBufClear();
  };
  auto listed = [] {
    int32_t st = 0, n = 0;
    std::vector<std::string> names(6, std::string(5, ' '));
    ui::XSGTVC("FatLoa", names, 6, n, st);
    names.resize(st == 0 ? static_cast<std::size_t>(n) : 0);
    return names;
  };
  const std::vector<std::string> first = {"A_X  ", "A_Y  ", "A_Z  ", "A_MBZ"}, third = {"A_X  ", "A_Y  ", "A_Z  "};
  EXPECT_EQ(call("KDLTDAssign", "Ass+Lng+Upd"), 0);
  emptyBuffer();
  EXPECT_EQ(call("KDLTDAssign", "FatLoa+Fil"), 0);
  EXPECT_EQ(listed(), first);
  int32_t st = 0;
  ui::XSPINT("DstExtLoa", 23, st);
  EXPECT_EQ(call("KDLTDAssign", "Ass+Lng+ELo+Upd"), 0);
  EXPECT_EQ(listed(), third);
  emptyBuffer();
  EXPECT_EQ(call("KDLTDAssign", "FatLoa+Fil"), 0);
  EXPECT_EQ(listed(), third);
  // A load given in the buffer is the one listed; one not listed is refused
  // and leaves the choice as it was.
  ui::XSPINT("DstExtLoa", 21, st);
  EXPECT_EQ(call("KDLTDAssign", "FatLoa+Fil"), 0);
  EXPECT_EQ(listed(), first);
  ui::XSPINT("DstExtLoa", 22, st);
  EXPECT_EQ(call("KDLTDAssign", "Ass+Lng+ELo+Upd"), 1);
  emptyBuffer();
  EXPECT_EQ(call("KDLTDAssign", "FatLoa+Fil"), 0);
  EXPECT_EQ(listed(), third);
  finish();
}

// A histogram chosen as the type is answered as the histogram button is,
// whichever button accepts the dialog: nothing is stored.
TEST_F(StressBlocks, HistogramTypeStoresNoDistribution) {
  model();
  int32_t st = 0;
  ui::XSPALT("DstType", "Histogram", st);
  lines.clear();
  EXPECT_EQ(distribution("H1", 0.9f), 0);
  EXPECT_TRUE(saw("ACTION=Cre+Lng+His+Acc"));
  EXPECT_TRUE(rows(2, "LTD").empty());
  ui::XSPALT("DstType", "Weibull", st);
  EXPECT_EQ(distribution("W1", 0.9f), 0);
  EXPECT_EQ(rows(2, "LTD").size(), 1u);
  finish();
}

TEST_F(StressBlocks, SameDistributionNameChangesItsRecord) {
  model();
  int32_t st = 0;
  EXPECT_EQ(call("KDLTDCreate", "LngTrmDst+Fil"), 0);
  std::string type(3, ' ');
  ui::LuBufKeyTypeF("LngTrmDst", type);
  EXPECT_EQ(type, "UND");
  EXPECT_EQ(distribution("D1", 0.9f), 0);
  EXPECT_EQ(distribution("D1", 1.1f), 0);
  EXPECT_EQ(distribution("B2", 1.0f), 0);
  {
    app::DirectoryGuard keep;
    respdata::RSSDIR(2, st);
    int32_t n = 0;
    run::CountLTD_Int(n);
    EXPECT_EQ(n, 2);
    std::string name, text;
    float shape = 0, cycles = 0;
    run::GetLTD_Int(run::FindLTDByKey_Int("D1"), name, text, shape, cycles);
    EXPECT_FLOAT_EQ(shape, 1.1f);
  }
  EXPECT_EQ(call("KDLTDCreate", "LngTrmDst+Fil"), 0);
  std::vector<std::string> names(4, std::string(12, ' '));
  int32_t got = 0;
  ui::XSGTVC("LngTrmDst", names, 4, got, st);
  EXPECT_EQ(st, 0);
  names.resize(static_cast<std::size_t>(got));
  EXPECT_EQ(names, (std::vector<std::string>{"B2          ", "D1          "}));
  finish();
}

TEST_F(StressBlocks, AssigningASlotTwiceReplacesItsFatigueLoad) {
  model();
  ASSERT_EQ(distribution("D1", 0.9f), 0);
  ASSERT_EQ(distribution("D2", 1.2f), 0);
  EXPECT_EQ(assign(21, "A_Y", "D1", 10), 0);
  EXPECT_EQ(assign(21, "A_Y", "D2", 12), 0);
  int32_t blocks = 0;
  const std::array<int32_t, 6> s = slots(21, blocks);
  EXPECT_EQ(blocks, 12);
  EXPECT_GT(s[1], 0);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(rows(2, "FLO").size(), 1u);
  app::DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(2, st);
  std::string name;
  float factor = 0;
  int32_t ltd = 0;
  run::GetFatLoad_Int(s[1], name, factor, ltd);
  EXPECT_EQ(name, "A_Y         ");
  EXPECT_FLOAT_EQ(factor, 2.5f);
  EXPECT_EQ(ltd, run::FindLTDByKey_Int("D2"));
  respdata::RSSDIR(1, st);
  finish();
}

TEST_F(StressBlocks, RefusedAssignments) {
  model();
  ASSERT_EQ(distribution("D1", 0.9f), 0);
  EXPECT_EQ(assign(21, "A_Y", "NOSUCH", 10), 1);  // distribution not found
  EXPECT_EQ(assign(21, "B_Q", "D1", 10), 1);      // not one of the six names
  EXPECT_EQ(assign(21, "A_Y", "D1", -1), 1);      // negative number of blocks
  int32_t blocks = 0;
  EXPECT_EQ(slots(21, blocks), (std::array<int32_t, 6>{}));
  EXPECT_EQ(call("KDLTDAssign", "Ass+Lng+Xyz+Acc"), 1);
  finish();
}

TEST_F(StressBlocks, PrintOfAssignmentsMatchesItsTranscript) {
  model();
  ASSERT_EQ(distribution("D1", 0.9f), 0);
  ASSERT_EQ(assign(21, "A_Y", "D1", 10), 0);
  ASSERT_EQ(assign(21, "A_MBZ", "D1", 10), 0);
  int32_t st = 0, d = 0;
  base::PTFDFN("FILE", dir.string() + "/", "ELOASS", st);
  base::PTSDEV("FILE", d, st);
  ASSERT_EQ(st, 0);
  base::PTDSIZ(d, 0, 132, st);
  EXPECT_EQ(call("KDLTDAssign", "Ass+Lng+Sho+Upd"), 0);
  platform::fortio::close_unit(app::kPrintFileUnit);
  std::vector<std::string> got = print_test::file_lines(path("ELOASS.LIS"));
  std::size_t first = 0;
  while (first < got.size() && got[first] != "\f") ++first;
  got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(first));
  const std::vector<std::string> want =
      print_test::file_lines(std::string(std::getenv("KELDAR_TEST_DATA")) + "/print/eloass.lis");
  EXPECT_EQ(got, want) << print_test::joined(got);
  finish();
}

TEST_F(StressBlocks, WithoutASuperelementNothingIsStoredOrPrinted) {
  ASSERT_EQ(start("New"), 0);
  lines.clear();
  EXPECT_EQ(distribution("D1", 0.9f), 1);
  EXPECT_TRUE(saw("WARNING - This database does not contain any superelements."));
  // No model directory in slot 2: the print has nothing to show.
  lines.clear();
  EXPECT_EQ(call("KDLTDAssign", "Ass+Lng+Sho+Upd"), 0);
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_EQ(assign(21, "A_X", "D1", 10), 1);
  EXPECT_EQ(current(), 1);
  finish();
}

}  // namespace
