// The dialog lists on a transferred model: materials ascending and unique,
// element types in order of first appearance, weld lines and hotspots with
// their empty forms, the hotspots of a run, run lists last record first,
// the stress-component sets and the list callback.

#include <gtest/gtest.h>

#include "app/run/records/records.h"
#include "app/selection/lists/lists.h"
#include "app/selection/selection_test_support.h"
#include "app/selection/services/services.h"
#include "ui/core/exchange.h"

namespace {

using selection::KDFLST;

// Adds short helpers to the model fixture for filling a list and for making hotspots with a given
// state.
class SelectionLists : public selection::test::SelectionModel {
 protected:
  std::vector<std::string> fill(std::string_view code, int32_t width, int32_t& status, int32_t capacity = 10) {
    std::vector<std::string> texts(static_cast<std::size_t>(capacity));
    std::vector<float> reals(static_cast<std::size_t>(capacity));
    std::vector<int32_t> work(static_cast<std::size_t>(capacity));
    int32_t count = 0;
    KDFLST(code, capacity, count, texts, reals, work, status, width);
    // The list is cut to the count returned; a negative count is taken as 0, since as an unsigned
    // size it would become huge.
    texts.resize(static_cast<std::size_t>(std::max(0, count)));
    return texts;
  }
  static void set_text(std::string_view field, int32_t rec, std::string_view text, std::size_t width) {
    const std::string f(field);
    // The table name is the part before the dot: "HOT.STA" gives "HOT".
    const std::string table = f.substr(0, f.find('.'));
    in_model([&] { respdata::put_text(fid(table), rec, fid(field), text, width); });
  }
  int32_t hotspot(std::string_view name, std::string_view status) {
    const int32_t rec = add("HOT", "HOT.NME", name, 12);
    set_text("HOT.STA", rec, status, 12);
    return rec;
  }
};

TEST_F(SelectionLists, MaterialsAscendingUniqueAndTypesInFirstOrder) {
  model();
  // A fourth member of material 2 before... and one left out by its key.
  const int32_t extra = add("MEM", "MEM.NAM", "     104", 8);
  // Material 0 belongs to the member added last but must come first in the list, which shows that
  // materials are sorted. Its type 24 must not give a second FQUS24.
  in_model([&] {
    respdata::put_texts(fid("MEM"), extra, fid("MEM.MAT"), std::vector<std::string>{"       0"}, 8);
    respdata::put_int(fid("MEM"), extra, fid("MEM.TYP"), 24);
    respdata::put_int(fid("MEM"), extra, fid("MEM.KEY"), 1);
  });
  const int32_t hidden = add("MEM", "MEM.NAM", "     105", 8);
  in_model([&] {
    respdata::put_texts(fid("MEM"), hidden, fid("MEM.MAT"), std::vector<std::string>{"       9"}, 8);
    respdata::put_int(fid("MEM"), hidden, fid("MEM.TYP"), 20);
    // The negative key hides this member, so neither material 9 nor type 20 may appear in the
    // lists below.
    respdata::put_int(fid("MEM"), hidden, fid("MEM.KEY"), -1);
  });
  // Starting from -1 proves that the call itself sets the status to 0.
  int32_t st = -1;
  EXPECT_EQ(fill("Mat", 8, st), (std::vector<std::string>{"0       ", "1       ", "2       "}));
  EXPECT_EQ(st, 0);
  EXPECT_EQ(fill("Typ", 8, st), (std::vector<std::string>{"FQUS24  ", "FTRS25  ", "LHEX21  "}));
  // The capacity bounds the list.
  EXPECT_EQ(fill("Mat", 8, st, 2).size(), 2u);
}

TEST_F(SelectionLists, WeldLinesAndHotspotsWithTheirEmptyForms) {
  model();
  int32_t st = 0;
  // With no records at all, both lists are empty and the status is 1.
  EXPECT_TRUE(fill("Wnl", 30, st).empty());
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(fill("Hot", 30, st).empty());
  EXPECT_EQ(st, 1);
  const int32_t w = add("WNL", "WNL.NME", "WELD1", 12);
  set_text("WNL.STA", w, "INACTIVE", 12);
  hotspot("H1", "INACTIVE");
  // With only inactive records the forms differ: weld lines give the single entry NONE, hotspots a
  // single blank one. The codes AWn and AHt list inactive records too.
  EXPECT_EQ(fill("Wnl", 30, st), std::vector<std::string>{respdata::fit("NONE", 30)});
  EXPECT_EQ(fill("AWn", 30, st), std::vector<std::string>{respdata::fit("WELD1", 30)});
  EXPECT_EQ(fill("Hot", 30, st), std::vector<std::string>{std::string(30, ' ')});
  hotspot("H2", "ACTIVE");
  EXPECT_EQ(fill("Hot", 30, st), std::vector<std::string>{respdata::fit("H2", 30)});
  EXPECT_EQ(fill("AHt", 30, st).size(), 2u);
  int32_t count = -1;
  // KDELST gives the number of entries without filling a list, and it must agree with the two
  // names found by AHt.
  selection::KDELST("AHt", count, st);
  EXPECT_EQ(count, 2);
}

TEST_F(SelectionLists, RunHotspotsTakeTheLastRunAndDropRepeats) {
  model();
  const int32_t h1 = hotspot("H1", "ACTIVE");
  const int32_t h2 = hotspot("H2", "ACTIVE");
  ASSERT_GT(run_row("R1", "ELEMENT"), 0);
  const int32_t r2 = run_row("R2", "HOTSPOT");
  ASSERT_GT(r2, 0);
  in_model([&] {
    // The repeats must collapse to H2, H1: the order of first appearance in the run's list, not
    // the order in which the hotspots were created.
    respdata::dyn_store(fid("RUN"), r2, fid("RUN.HOT"), std::span<const int32_t>(std::vector<int32_t>{h2, h2, h2, h1, h1}));
  });
  // With a blank current name the list falls back on the last run, R2, and must also leave that
  // name, right-justified, as the current run.
  run::currentRun().name = std::string(8, ' ');
  int32_t st = -1;
  EXPECT_EQ(fill("RHt", 30, st), (std::vector<std::string>{respdata::fit("H2", 30), respdata::fit("H1", 30)}));
  EXPECT_EQ(st, 0);
  EXPECT_EQ(run::currentRun().name, "      R2");
}

TEST_F(SelectionLists, WaveDirectionsStartWithAll) {
  model();
  std::vector<std::string> texts(5);
  std::vector<float> dirs{0.0f, 30.0f, 45.5f};
  std::vector<int32_t> work(5);
  // COUNT goes in as the number of directions and comes out one larger, because ALL is put in
  // front. Direction 30, second in DIRS, is therefore expected at texts[2].
  int32_t count = 3, st = 0;
  KDFLST("WUS", 5, count, texts, dirs, work, st, 8);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(texts[0], "ALL     ");
  EXPECT_NE(texts[2].find("30"), std::string::npos);
}

TEST_F(SelectionLists, RunListsLastRecordFirstBySavedSwitch) {
  model();
  const int32_t a = run_row("A", "HOTSPOT");
  const int32_t b = run_row("B", "ELEMENT");
  const int32_t c = run_row("C", "ELEMENT");
  in_model([&] {
    std::vector<int32_t> lrs(150, 0);
    // Each run gets a full set of 150 zero logicals first; then B alone is stored again with its
    // tenth one set.
    for (int32_t r : {a, b, c}) respdata::put_ints(fid("RUN"), r, fid("RUN.LRS"), lrs);
    lrs[9] = 1;  // B: results not saved
    respdata::put_ints(fid("RUN"), b, fid("RUN.LRS"), lrs);
  });
  const struct {
    const char* code;
    // B drops out of each list of saved runs (SEx, SEl), while Exe and Ele still show it. Only A
    // is a hotspot run, so SHo gives A alone.
    std::vector<std::string> names;
  } cases[] = {{"Exe", {"C       ", "B       ", "A       "}},
               {"SEx", {"C       ", "A       "}},
               {"Ele", {"C       ", "B       "}},
               {"SEl", {"C       "}},
               {"SHo", {"A       "}}};
  for (const auto& k : cases) {
    std::vector<std::string> texts(4);
    int32_t count = 0, st = -1;
    selection::KDFRUN(k.code, 4, count, texts, st, 8);
    texts.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(texts, k.names) << k.code;
    EXPECT_EQ(st, 0);
  }
}

TEST_F(SelectionLists, StressComponentSetsByDisplayedElement) {
  // This state is shared by the whole program, so each case sets all three values it depends on.
  selection::DisplayListState& d = selection::displayListState();
  const struct {
    // Type 24 appears with both kinds, giving 15 names for kind 1 and 24 for kind 2, so the kind
    // matters as well as the type.
    int32_t kind, type, system, count;
  } cases[] = {{1, 26, 0, 21}, {1, 26, 1, 24}, {1, 24, 0, 15}, {2, 24, 0, 24}, {1, 20, 0, 24}};
  for (const auto& c : cases) {
    d.kind = c.kind;
    d.element_type = c.type;
    d.system = c.system;
    std::vector<std::string> texts(24);
    int32_t count = 0, st = 0;
    selection::KDFTXT("Str", 8, 24, count, texts, st);
    EXPECT_EQ(count, c.count) << c.type << " " << c.system;
    EXPECT_EQ(st, 0);
  }
  // No element chosen: the set last written stands.
  d.kind = 1;
  // The loop ended on a set of 24 names. Writing the set of 21 first means that the count expected
  // below can only come from this call.
  d.element_type = 26;
  d.system = 0;
  std::vector<std::string> texts(24);
  int32_t count = 0, st = 0;
  selection::KDFTXT("Str", 8, 24, count, texts, st);
  d.element_type = 0;
  selection::KDFTXT("Str", 8, 24, count, texts, st);
  EXPECT_EQ(count, 21);
  // Too small a vector: the first names and the number left out.
  selection::KDFTXT("Str", 8, 20, count, texts, st);
  EXPECT_EQ(count, 20);
  EXPECT_EQ(st, 1);
}

TEST_F(SelectionLists, ListCallbackPutsOrUndefines) {
  model();
  EXPECT_EQ(call("KDCLST", "ElMat+Fil"), 0);
  std::vector<std::string> got(4, std::string(8, ' '));
  int32_t n = 0, st = 0;
  // The filled list is read back from the dialog field, which shows that the callback stored it
  // there.
  ui::XSGTVC("ElMat", got, 4, n, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(selection::trim(got[0]), "1");
  EXPECT_EQ(selection::trim(got[1]), "2");
  EXPECT_EQ(call("KDCLST", "ExeRuns+Fil"), 0);
  // The count is reset because the material list left 2 in it. Either a failed read or a zero
  // count passes as undefined.
  n = 0;
  ui::XSGTVC("ExeRuns", got, 4, n, st);
  EXPECT_TRUE(st != 0 || n == 0) << "an empty run list is undefined";
}

}  // namespace
