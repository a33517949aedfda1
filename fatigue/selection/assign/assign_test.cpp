// Check-point data on the transferred model: the default check positions
// made once and reused, DEFINE of the default SN curve, SN curves and SCFs
// of elements, the element check position and hotspots from nodes.

#include <gtest/gtest.h>

#include "fatigue/run/records/records.h"
#include "fatigue/selection/assign/assign.h"
#include "fatigue/selection/selection_test_support.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/stress/records/records.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace {

// Drives the dialog callbacks by their action strings and checks what they leave behind. A case
// loads a model, writes dialog fields with put or the XSP calls and runs KDSDEF, KDASFM or KDCREA
// through call. It then compares the returned status, the messages, the settings and the stored
// POS, MEM and HOT records. Later steps of a case build on fields and settings left by earlier
// ones, so their order matters.
class SelectionAssign : public selection::test::SelectionModel {
 protected:
  // Emptying lines after the fields are written keeps the messages of an earlier step out of the
  // next check. The status handed back is what st holds after the last field.
  int32_t put(std::initializer_list<std::pair<const char*, const char*>> texts) {
    int32_t st = 0;
    for (const auto& [k, v] : texts) ui::XSPTXT(k, v, st);
    lines.clear();
    return st;
  }
  // The count is read first because the code list has a variable length: three entries in one
  // default record, four in the other. The 4-character texts are trimmed so that they compare
  // equal to plain codes such as "E1".
  std::vector<std::string> codes(int32_t pos) {
    std::vector<std::string> c;
    in_model([&] {
      c = respdata::dyn_texts(fid("POS"), pos, fid("POS.COD"), respdata::dyn_count(fid("POS"), pos, fid("POS.COD")), 4);
    });
    for (std::string& s : c) s = selection::trim(s);
    return c;
  }
  // The value is a POS record number, so it can be compared directly with what rows returns.
  int32_t fck(std::string_view element) {
    int32_t v = 0;
    const int32_t m = member(element);
    in_model([&] { v = respdata::get_int(fid("MEM"), m, fid("MEM.FCK")); });
    return v;
  }
};

TEST_F(SelectionAssign, DefaultPositionsAreMadeOnceAndCarryTheCurve) {
  model();
  put({{"SnCurve", "API-X"}});
  ASSERT_EQ(call("KDSDEF", "Def+Snc+Acc"), 0);
  EXPECT_EQ(text_setting("DEFAULT SN CURVE"), "API-X");
  const std::vector<int32_t> pos = rows(2, "POS");
  ASSERT_EQ(pos.size(), 2u);
  // KDPDEF makes the three-code record before the four-code one, and the indexes into pos rely on
  // that order.
  EXPECT_EQ(codes(pos[0]), (std::vector<std::string>{"E1", "PO", "E2"}));
  EXPECT_EQ(codes(pos[1]), (std::vector<std::string>{"C1", "B1", "B2", "C2"}));
  for (const char* e : {"101", "102", "103"}) EXPECT_EQ(fck(e), pos[1]) << e;
  std::vector<std::string> sn;
  // The curve is stored once per position code, hence four texts of 16 characters. The last copy
  // is checked here and the first one after the redefinition.
  in_model([&] { sn = respdata::dyn_texts(fid("POS"), pos[1], fid("POS.SNC"), 4, 16); });
  ASSERT_EQ(sn.size(), 4u);
  EXPECT_EQ(selection::trim(sn[3]), "API-X");
  // A second definition rewrites the pair instead of adding two records.
  put({{"SnCurve", "API-XP"}});
  ASSERT_EQ(call("KDSDEF", "Def+Snc+Acc"), 0);
  // Equal record numbers, not just an equal count, show that the pair was found again by its
  // codes.
  EXPECT_EQ(rows(2, "POS"), pos);
  in_model([&] { sn = respdata::dyn_texts(fid("POS"), pos[1], fid("POS.SNC"), 4, 16); });
  EXPECT_EQ(selection::trim(sn[0]), "API-XP");
  // An unknown curve changes nothing.
  put({{"SnCurve", "NO-SUCH"}});
  // The curve lookup fails before any setting is written, so the curve of the previous definition
  // must survive.
  EXPECT_EQ(call("KDSDEF", "Def+Snc+Acc"), 1);
  EXPECT_TRUE(saw("does not exist."));
  EXPECT_EQ(text_setting("DEFAULT SN CURVE"), "API-XP");
}

// The default fatigue safety factor: values outside (0, 100] are refused
// and change neither setting; a factor taken is kept in the setting and in
// the default positions, with the note that the stochastic check does not
// apply it.
TEST_F(SelectionAssign, DefaultSafetyFactorOutsideItsRangeIsRefused) {
  model();
  struct Case {
    float factor;
    bool taken;
  };
  // The first case has to be a taken one, because it sets the values that the refused cases must
  // leave alone. 100 tests the inclusive upper limit and 100.5 a value just beyond it.
  const Case cases[] = {{2.0f, true}, {0.0f, false}, {-1.0f, false}, {3e38f, false}, {100.5f, false}, {100.0f, true}};
  // Holds the last factor taken: 2 throughout the four refused cases, then 100.
  float kept = 1.0f;
  for (const Case& c : cases) {
    // A refused case offers a different curve, so a callback that stored the curve before checking
    // the factor would be caught by the API-X comparison below.
    put({{"SnCurve", c.taken ? "API-X" : "API-XP"}});
    int32_t st = 0;
    ui::XSPREA("SafFac", c.factor, st);
    lines.clear();
    EXPECT_EQ(call("KDSDEF", "Def+Snc+Acc"), c.taken ? 0 : 1) << c.factor;
    if (c.taken) {
      kept = c.factor;
      EXPECT_TRUE(saw("the stochastic fatigue check does not apply it to the usage factors.")) << c.factor;
    } else {
      EXPECT_TRUE(saw("Fatigue safety factor must be greater than 0 and at most 100:")) << c.factor;
    }
    EXPECT_EQ(real_setting("DEFAULT FATIGUE SF"), kept) << c.factor;
    EXPECT_EQ(text_setting("DEFAULT SN CURVE"), "API-X") << c.factor;
    std::vector<float> fsf;
    const std::vector<int32_t> pos = rows(2, "POS");
    ASSERT_EQ(pos.size(), 2u);
    // The factor is read from the four-code record, since KDPDEF writes POS.FSF to that one and
    // not to the three-code record.
    in_model([&] { fsf = respdata::dyn_reals(fid("POS"), pos[1], fid("POS.FSF"), 4); });
    ASSERT_EQ(fsf.size(), 4u);
    EXPECT_EQ(fsf[0], kept) << c.factor;
  }
}

TEST_F(SelectionAssign, SnCurveAndFactorsOfElements) {
  model();
  put({{"Element", "101"}, {"SnCurve", "API-X"}});
  ASSERT_EQ(call("KDASFM", "Ass+Fat+Mem+SNc+Acc"), 0);
  int32_t st = 0;
  // ALL replaces the single element of the previous step, so the three factors are expected on
  // every element checked below, while the curve stays on 101 alone.
  ui::XSPTXT("Element", "ALL", st);
  ui::XSPREA("ScfAx", 1.5f, st);
  ui::XSPREA("ScfBn", 2.0f, st);
  ui::XSPREA("ScfSh", 1.25f, st);
  ASSERT_EQ(call("KDASFM", "Ass+Fat+Mem+Acc"), 0);
  in_model([&] {
    EXPECT_EQ(selection::trim(respdata::get_texts(fid("MEM"), member("101"), fid("MEM.SNC"), 1, 16)[0]), "API-X");
    EXPECT_EQ(selection::trim(respdata::get_texts(fid("MEM"), member("102"), fid("MEM.SNC"), 1, 16)[0]), "");
    for (const char* e : {"101", "102", "103"})
      EXPECT_EQ(respdata::get_reals(fid("MEM"), member(e), fid("MEM.KFC"), 3), (std::vector<float>{1.5f, 2.0f, 1.25f}));
  });
  // The other two factors keep their valid values, which leaves the negative axial factor as the
  // reason for the refusal.
  ui::XSPREA("ScfAx", -1.0f, st);
  EXPECT_EQ(call("KDASFM", "Ass+Fat+Mem+Acc"), 1);
  EXPECT_TRUE(saw("Stress concentration factor must be positive:"));
  // Each of the last two calls pairs one unknown name with one valid one, so element and curve are
  // tested separately.
  put({{"Element", "101"}, {"SnCurve", "NO-SUCH"}});
  EXPECT_EQ(call("KDASFM", "Ass+Fat+Mem+SNc+Acc"), 1);
  put({{"Element", "999"}, {"SnCurve", "API-X"}});
  EXPECT_EQ(call("KDASFM", "Ass+Fat+Mem+SNc+Acc"), 1);
}

TEST_F(SelectionAssign, ElementCheckPositionAndShellSide) {
  model();
  int32_t st = 0;
  ui::XSPALT("ChkPos", "CORN-PNT", st);
  ui::XSPALT("ShlSid", "BOTTOM", st);
  ASSERT_EQ(call("KDCREA", "Cre+Ele+Acc"), 0);
  EXPECT_EQ(text_setting("ELEMENT CHECK POSITION", 12), "CORN-PNT");
  // The run state holds the side padded to 8 characters, so the comparison includes the two
  // trailing blanks.
  EXPECT_EQ(run::runState().textAt(run::kTextCheckSide), "BOTTOM  ");
  // The refused word fills the 8-character field exactly, so it is the list of positions that
  // rejects it and not a cut-off text.
  ui::XSPALT("ChkPos", "ANYWHERE", st);
  EXPECT_EQ(call("KDCREA", "Cre+Ele+Acc"), 1);
  EXPECT_EQ(text_setting("ELEMENT CHECK POSITION", 12), "CORN-PNT");
}

TEST_F(SelectionAssign, HotspotFromNodesIsStoredActive) {
  model();
  node_hotspot("H1", {1005, 1006, 1007}, {102, 103, 103});
  put({{"HotTxt", "weld toe"}});
  ASSERT_EQ(call("KDCREA", "Cre+Hot+Acc"), 0);
  const stress::CheckPointTables& t = stress::checkPointTables();
  ASSERT_EQ(t.hotspot_count(), 1);
  stress::HotspotRecord h;
  ASSERT_TRUE(t.hotspot(rows(2, "HOT")[0], h));
  EXPECT_EQ(h.name, "H1");
  EXPECT_EQ(h.node, (std::array<int32_t, 3>{1005, 1006, 1007}));
  // The element numbers right-adjusted in 8 characters, as the point input gives them.
  EXPECT_EQ(h.element[0], "     102");
  EXPECT_EQ(h.element[1], "     103");
  EXPECT_DOUBLE_EQ(h.coords[1][1], 12.0);
  in_model([&] { EXPECT_EQ(selection::trim(respdata::get_text(fid("HOT"), rows(2, "HOT")[0], fid("HOT.STA"), 12)), "ACTIVE"); });
  // The name is taken; an unknown node is refused.
  EXPECT_EQ(call("KDCREA", "Cre+Hot+Acc"), 1);
  EXPECT_TRUE(saw("already exists"));
  // A new name is needed here: the name is checked before the points, and H1 would be refused
  // before node 4711 was looked at.
  node_hotspot("H2", {4711, 1006, 1007}, {102, 103, 103});
  EXPECT_EQ(call("KDCREA", "Cre+Hot+Acc"), 1);
  EXPECT_TRUE(saw("!!! Node 4711 is not contained in the model."));
  EXPECT_EQ(t.hotspot_count(), 1);
}

TEST_F(SelectionAssign, PrintToFileAndStressTablePresentation) {
  model();
  // Starting at -1 shows that the 0 expected below was really delivered by the dialog field.
  int32_t st = 0, flag = -1;
  ASSERT_EQ(call("KDSDEF", "Def+Pfi+Upd"), 0);
  ui::XSGLOG("Pfi", flag, st);
  EXPECT_EQ(flag, 0);
  ui::XSPLOG("Pfi", 1, st);
  ASSERT_EQ(call("KDSDEF", "Def+Pfi+Acc"), 0);
  EXPECT_TRUE(selection::printOptions().pfi);
  ui::XSPLOG("Pfi", 0, st);
  // The field was just set to 0 while the option is still on, so a nonzero flag can come only from
  // the update.
  ASSERT_EQ(call("KDSDEF", "Def+Pfi+Upd"), 0);
  ui::XSGLOG("Pfi", flag, st);
  EXPECT_NE(flag, 0);

  // The two switches get opposite values, so an exchange of their settings would show.
  ui::XSPLOG("StrPha", 1, st);
  ui::XSPLOG("StrCom", 0, st);
  ASSERT_EQ(call("KDSDEF", "Def+Pre+Str+Acc"), 0);
  EXPECT_EQ(int_setting("STRESS TABLE PHA"), 1);
  EXPECT_EQ(int_setting("STRESS TABLE COM"), 0);
  ui::XSPLOG("StrPha", 0, st);
  ASSERT_EQ(call("KDSDEF", "Def+Pre+Str+Upd"), 0);
  ui::XSGLOG("StrPha", flag, st);
  EXPECT_NE(flag, 0);
  EXPECT_EQ(call("KDSDEF", "Def+Xyz+Acc"), 1);
}

}  // namespace
