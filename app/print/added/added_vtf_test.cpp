// PRINT ADD-RUN-FATIGUES to a VTF file on a model whose element run saved
// its results: the file name and result kind kept in the VTF options and
// settings, and the part damages of a wave direction that is missing or
// was not analysed.

#include <gtest/gtest.h>

#include "app/print/added/added.h"
#include "app/print/results/results_test_support.h"
#include "app/print/vtf/vtf.h"
#include "fatigue/run/vtf/vtf.h"

namespace {

class AddedVtf : public print::test::ResultsModel {
 protected:
  // Element run NAME over every element with its results saved.
  void savedRun(std::string_view name) {
    int32_t st = 0;
    ASSERT_TRUE(tabledb::DACHTC("ELEMENT CHECK POSITION", "CORN-PNT"));
    ui::XSPTXT("Element", "ALL", st);
    ASSERT_EQ(call("KDSELE", "Sel+Ele+Only+Acc"), 0);
    ui::XSPTXT("Run", name, st);
    ui::XSPTXT("Txt", "saved", st);
    ui::XSPALT("FatChckTyp", "Element Fatigue Check", st);
    ui::XSPALT("SavResEle", "Yes", st);
    ui::XSPALT("SavResHot", "No", st);
    ASSERT_EQ(call("KDRUNC", "Run+Fat+Acc"), 0) << ::testing::PrintToString(lines);
  }
  static void alt(std::string_view key, std::string_view v) {
    int32_t st = 0;
    ui::XSPALT(key, v, st);
  }
  // The added-fatigue dialog accepted for a VTF file of run NAME.
  int32_t acceptVtf(std::string_view name, std::string_view file) {
    int32_t st = 0, stored = 0;
    alt("PriAddFatTyp", "Element");
    alt("PriAddEleSel", "Print to VTF File");
    std::vector<std::string> runs = {std::string(name)};
    ui::XSPTVC("PriAddEleRunNam", runs, 1, stored, st);
    std::vector<float> factors = {1.0f};
    ui::XSPRVC("PriAddEleFac", factors, 1, stored, st);
    ui::XSPTXT("PriAddVtfNam", file, st);
    lines.clear();
    return call("KDPRAD", "Pri+Add+Acc");
  }
};

TEST_F(AddedVtf, ElementResultsKeepTheFileAndTheKind) {
  ready();
  savedRun("E1");
  alt("PriAddVtfRes", "Element Results");
  alt("PriAddVtfResEle", "Max Usage Factor");
  ASSERT_TRUE(tabledb::DACHTC("VTF FIL EXT", "vtf"));
  EXPECT_EQ(acceptVtf("E1", "ADDED"), 0) << ::testing::PrintToString(lines);
  run::VtfOptions& o = run::vtfOptions();
  EXPECT_TRUE(o.output && o.elementResults);
  EXPECT_FALSE(o.pointResults || o.partDamage || o.longTerm);
  EXPECT_EQ(o.resultKind, run::VtfResultKind::kUsage);
  EXPECT_EQ(run::trimmedName(o.fileName), "ADDED.vtf");
  for (const char* key : {"VTF FIL NAME", "VTF FIL NAME USAGE FACTOR"}) {
    std::string v(72, ' ');
    tabledb::DAGETC(key, v);
    EXPECT_EQ(run::trimmedName(v), "ADDED") << key;
  }
  // A blank file name is refused and the output switched off.
  EXPECT_EQ(acceptVtf("E1", " "), 1);
  EXPECT_TRUE(said("The VTF file name")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(o.output);
  // The accepted runs are kept as for a table print.
  EXPECT_EQ(print::addedFatigueRequest().printType, "Vtf");
  ASSERT_EQ(print::addedFatigueRequest().runs.size(), 1u);
  EXPECT_EQ(run::trimmedName(print::addedFatigueRequest().runs[0]), "E1");
  finish();
}

TEST_F(AddedVtf, PartDamagesOfAWaveDirection) {
  ready();  // directions 0 (probability 1) and 30 (probability 0)
  savedRun("E1");
  alt("PriAddVtfRes", "Element Fatigue Point Results");
  alt("PriAddVtfResPnt", "Part Damage");
  alt("PriAddVtfPartDam", "Wave Direction");
  alt("PriAddVtfPartWav", "Damage Fraction");
  struct Case {
    float direction;
    int32_t number, kind;
    const char* message;
  };
  const Case cases[] = {
      {0.0f, 1, run::VtfResultKind::kDamageFraction, nullptr},
      {30.0f, 0, 0,
       "Print added part damages to VTF file. Wave direction 30.0: Wave direction has not been analysed in the run. "
       "Print is cancelled."},
      {17.0f, 0, 0, "Print added part damages to VTF file. Wave direction 17.0: Direction is not valid. Print is "
                    "cancelled."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    int32_t st = 0;
    ui::XSPREA("PriAddVtfWavDir", c.direction, st);
    EXPECT_EQ(acceptVtf("E1", "PARTS"), 0);
    const run::VtfOptions& o = run::vtfOptions();
    EXPECT_EQ(o.directionNumber, c.number);
    EXPECT_EQ(o.resultKind, c.kind);
    EXPECT_EQ(o.output, c.message == nullptr);
    EXPECT_EQ(o.partDamage && o.perDirection, c.message == nullptr);
    if (c.message != nullptr) {
      EXPECT_TRUE(said(c.message)) << ::testing::PrintToString(lines);
    }
  }
  finish();
}

}  // namespace
