// The dialog lists on a transferred model: materials ascending and unique,
// element types in order of first appearance, weld lines and hotspots with
// their empty forms, the hotspots of a run, run lists last record first,
// the stress-component sets and the list callback.

#include <gtest/gtest.h>

#include "fatigue/run/env/env.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/selection_test_support.h"
#include "fatigue/selection/services/services.h"
#include "base/text/text.h"
#include "platform/sys/alloc.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace {

using selection::KDFLST;

// Checks the dialog lists by building a small model or environment, calling the fill routines
// directly or through the callback, and comparing texts, counts and statuses. One fixture works on
// a model whose tables the tests extend with members, weld lines, hotspots and runs; the other
// sets the run environment by hand and needs no transferred model. The routines under test read
// shared state such as the current run, the environment and the display choice, so a test sets
// what it depends on before the call. Results are read back from the caller's vectors or from the
// exchange.
class SelectionLists : public selection::test::SelectionModel {
 protected:
  // Runs KDFLST with vectors of the given capacity and cuts the result to the returned count, so
  // that a comparison sees just the listed entries. A negative count is taken as empty.
  std::vector<std::string> fill(std::string_view code, int32_t width, int32_t& status, int32_t capacity = 10) {
    std::vector<std::string> texts(static_cast<std::size_t>(capacity));
    std::vector<float> reals(static_cast<std::size_t>(capacity));
    std::vector<int32_t> work(static_cast<std::size_t>(capacity));
    int32_t count = 0;
    KDFLST(code, capacity, count, texts, reals, work, status, width);
    texts.resize(static_cast<std::size_t>(std::max(0, count)));
    return texts;
  }
  // The table name is the part of the field name before the dot: "HOT.STA" is written in table
  // "HOT".
  static void set_text(std::string_view field, int32_t rec, std::string_view text, std::size_t width) {
    const std::string f(field);
    const std::string table = f.substr(0, f.find('.'));
    in_model([&] { respdata::put_text(fid(table), rec, fid(field), text, width); });
  }
  // Returns the record number, which a run's hotspot list refers to.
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
  in_model([&] {
    respdata::put_texts(fid("MEM"), extra, fid("MEM.MAT"), std::vector<std::string>{"       0"}, 8);
    respdata::put_int(fid("MEM"), extra, fid("MEM.TYP"), 24);
    respdata::put_int(fid("MEM"), extra, fid("MEM.KEY"), 1);
  });
  // A negative key hides this member: neither its material 9 nor its type 20 may turn up in the
  // lists below.
  const int32_t hidden = add("MEM", "MEM.NAM", "     105", 8);
  in_model([&] {
    respdata::put_texts(fid("MEM"), hidden, fid("MEM.MAT"), std::vector<std::string>{"       9"}, 8);
    respdata::put_int(fid("MEM"), hidden, fid("MEM.TYP"), 20);
    respdata::put_int(fid("MEM"), hidden, fid("MEM.KEY"), -1);
  });
  int32_t st = -1;
  // Material 0 was added last yet comes first, which shows the sorting by value; the types below
  // keep the order in which the members bring them.
  EXPECT_EQ(fill("Mat", 8, st), (std::vector<std::string>{"0       ", "1       ", "2       "}));
  EXPECT_EQ(st, 0);
  EXPECT_EQ(fill("Typ", 8, st), (std::vector<std::string>{"FQUS24  ", "FTRS25  ", "LHEX21  "}));
  // The capacity bounds the list.
  EXPECT_EQ(fill("Mat", 8, st, 2).size(), 2u);
}

TEST_F(SelectionLists, WeldLinesAndHotspotsWithTheirEmptyForms) {
  model();
  int32_t st = 0;
  // With no record in the table the list is empty and the status is 1. That differs from a table
  // whose records are all inactive, which gives a placeholder further down.
  EXPECT_TRUE(fill("Wnl", 30, st).empty());
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(fill("Hot", 30, st).empty());
  EXPECT_EQ(st, 1);
  const int32_t w = add("WNL", "WNL.NME", "WELD1", 12);
  set_text("WNL.STA", w, "INACTIVE", 12);
  hotspot("H1", "INACTIVE");
  // The placeholders differ: "NONE" for weld lines and one blank entry for hotspots. The codes
  // "AWn" and "AHt" ignore the activity state and list the records by name.
  EXPECT_EQ(fill("Wnl", 30, st), std::vector<std::string>{respdata::fit("NONE", 30)});
  EXPECT_EQ(fill("AWn", 30, st), std::vector<std::string>{respdata::fit("WELD1", 30)});
  EXPECT_EQ(fill("Hot", 30, st), std::vector<std::string>{std::string(30, ' ')});
  hotspot("H2", "ACTIVE");
  EXPECT_EQ(fill("Hot", 30, st), std::vector<std::string>{respdata::fit("H2", 30)});
  EXPECT_EQ(fill("AHt", 30, st).size(), 2u);
  int32_t count = -1;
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
    // The repeats show that a hotspot is listed once, and the order H2, H1 shows that the run's
    // own order counts rather than that of the hotspot records.
    respdata::dyn_store(fid("RUN"), r2, fid("RUN.HOT"), std::span<const int32_t>(std::vector<int32_t>{h2, h2, h2, h1, h1}));
  });
  // A blank current run makes the list fall back on the last run record, R2, and store its name
  // right-aligned as the current run, which the last check reads.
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
  // The count goes in as 3 directions and comes back as 4 texts, with "ALL" in front; 30 degrees
  // therefore moves from index 1 to index 2.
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
    // All three runs first get a zeroed switch vector, which counts as saved; B alone is then
    // overwritten.
    for (int32_t r : {a, b, c}) respdata::put_ints(fid("RUN"), r, fid("RUN.LRS"), lrs);
    lrs[9] = 1;  // B: results not saved
    respdata::put_ints(fid("RUN"), b, fid("RUN.LRS"), lrs);
  });
  const struct {
    const char* code;
    std::vector<std::string> names;
  } cases[] = {{"Exe", {"C       ", "B       ", "A       "}},
               {"SEx", {"C       ", "A       "}},
               {"Ele", {"C       ", "B       "}},
               {"SEl", {"C       "}},
               {"SHo", {"A       "}}};
  // A is a hotspot run and B and C are element runs, with B not saved. "SEl" therefore keeps C
  // alone and "SHo" keeps A, while "Exe" lists all three from the last record back.
  for (const auto& k : cases) {
    std::vector<std::string> texts(4);
    int32_t count = 0, st = -1;
    selection::KDFRUN(k.code, 4, count, texts, st, 8);
    texts.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(texts, k.names) << k.code;
    EXPECT_EQ(st, 0);
  }
  // The counts of the same kinds.
  const struct {
    const char* kind;
    int32_t count;
  } counts[] = {{"Exe", 3}, {"SEx", 2}, {"Ele", 2}, {"SEl", 1}, {"Hot", 1}, {"SHo", 1}, {"Xyz", 0}};
  // The counts must agree with the lists above. An unknown kind such as "Xyz" counts 0 and is no
  // error.
  for (const auto& k : counts) {
    int32_t n = -1, st = -1;
    selection::KDLRRS(k.kind, n, st);
    EXPECT_EQ(n, k.count) << k.kind;
    EXPECT_EQ(st, 0);
  }
}

TEST_F(SelectionLists, EmptyRunTableCountsNothing) {
  model();
  for (const char* kind : {"Exe", "SEx", "Ele", "SEl", "Hot", "SHo"}) {
    // Starting from -1 proves that the routine writes the 0 itself.
    int32_t n = -1, st = -1;
    selection::KDLRRS(kind, n, st);
    EXPECT_EQ(n, 0) << kind;
    EXPECT_EQ(st, 0);
  }
}

TEST_F(SelectionLists, ShellThicknessesOfTheResultsFile) {
  ASSERT_EQ(start("New"), 0);
  iface_gen::TransferModel t = selection::test::points_model();
  iface_gen::ModelElement second{6, 106, 24, {27, 28, 29, 30}, {2}, {}, -1};
  t.model.elements.push_back(second);
  // The second shell is thinner than the one already in the model but is added after it, so the
  // expected order 0.05, 0.2 shows sorting by thickness.
  t.model.thickness[2] = 0.05f;
  t.elementMaterial[6] = 1;
  write("THC", t);
  ASSERT_EQ(open("THC"), 0);
  ASSERT_EQ(transfer(1), 0);
  std::vector<std::string> texts(4);
  // The start value -1 makes the expected zeros meaningful: the slots after the two thicknesses
  // must have been cleared up to the capacity.
  std::vector<float> reals(4, -1.0f);
  std::vector<int32_t> work(4);
  int32_t count = 0, st = -1;
  KDFLST("Thc", 4, count, texts, reals, work, st, 12);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(count, 2);  // the solids give none
  EXPECT_EQ(reals, (std::vector<float>{0.05f, 0.2f, 0.0f, 0.0f}));
  int32_t ierr = 0;
  // The texts are converted back to numbers, so the check does not depend on how the digits are
  // laid out in the 12 characters.
  EXPECT_NEAR(base::TXTODB(selection::trim(texts[0]), ierr), 0.05, 1e-7);
  EXPECT_NEAR(base::TXTODB(selection::trim(texts[1]), ierr), 0.2, 1e-7);
  EXPECT_EQ(texts[0].size(), 12u);
  // The list callback puts them under "ElThc".
  ASSERT_EQ(call("KDCLST", "ElThc+Fil"), 0);
  std::string first(12, ' ');
  // Reads the first entry back from the exchange, which must equal the text that the direct call
  // produced.
  ui::XSGTV1("ElThc", 1, first, st);
  EXPECT_EQ(first, texts[0]);
}

TEST_F(SelectionLists, StoredRunStateOfTheLongTermLists) {
  model();
  const int32_t rec = run_row("L1", "ELEMENT");
  ASSERT_GT(rec, 0);
  run::RunState& s = run::runState();
  s.intAt(3) = 2;  // two components, found after integer item 4 (418 when stored)
  s.intAt(418 + 1) = 3;
  s.intAt(418 + 2) = 1;
  s.setLogical(84, true);
  // The suffix "-rest" shows that the codes are cut to three characters when they are loaded.
  for (int32_t i = 0; i < 10; ++i) s.textAt(69 + i) = std::string(i == 0 ? "Sxx" : "Sp1") + "-rest";
  ASSERT_TRUE(tabledb::DACHRC("FATIGUE LIFE", 25.0f));
  int32_t st = -1;
  run::currentRun().record = rec;
  // Stores the prepared state with the run record; the live state is reset afterwards, so that
  // what "GET" finds there has to come from the record.
  run::KDRESV("PUT", rec, st);
  ASSERT_EQ(st, 0);
  s = run::RunState{};
  // A mode other than "GET" must leave the long-term state at its initial zero count even though a
  // current run is set.
  selection::KDLRUN("NON", st);
  EXPECT_EQ(selection::longTermRunState().components[0], 0);
  selection::KDLRUN("GET", st);
  ASSERT_EQ(st, 0);
  const selection::LongTermRunState& l = selection::longTermRunState();
  EXPECT_EQ(l.components[0], 2);
  EXPECT_EQ(l.components[1], 3);
  EXPECT_EQ(l.components[2], 1);
  EXPECT_FLOAT_EQ(l.fatigue_life, 25.0f);
  EXPECT_TRUE(l.flag84);
  EXPECT_EQ(l.codes[0], "Sxx");
  EXPECT_EQ(l.codes[9], "Sp1");
  // The environment receives just the codes in use: a count of 2 gives the two values 3 and 1,
  // without the unused slots of the component array.
  EXPECT_EQ(run::runEnvironment().ltsCodes, (std::vector<int32_t>{3, 1}));
  // A scratch vector that cannot be had.
  platform::sys::inject_alloc_failure("KDLRUN");
  selection::KDLRUN("GET", st);
  EXPECT_EQ(st, -6);
  EXPECT_TRUE(saw("/KDLRUN/ ERROR IN MEMORY ALLOCATION"));
}

// Sets up four wave directions at 0, 90, 180 and 270 degrees, stored in radians, of which the
// first and third have a positive probability. The environment is shared between tests, so it is
// reset to its defaults before the values are set.
class SeaEnvironmentLists : public selection::test::SelectionModel {
 protected:
  void SetUp() override {
    SelectionModel::SetUp();
    ASSERT_EQ(start("New"), 0);
    run::RunEnvironment& e = run::runEnvironment();
    e = run::RunEnvironment{};
    e.ndir = 4;
    e.angle = {0.0f, 1.5707964f, 3.1415927f, 4.712389f};
    e.probability = {0.5f, 0.0f, 0.5f, 0.0f};
    e.ndirp = 2;
    e.nfrq = 3;
    e.omega = {0.5f, 1.0f, 1.5f};
  }
  struct List {
    int32_t count = -1, status = -1;
    std::vector<float> reals;
    std::vector<int32_t> ints;
  };
  // Calls KDFENV with vectors preset to -1 and cuts both to the returned count. The message lines
  // are cleared first, so that a later search finds messages of this call alone.
  List list(std::string_view kind, int32_t capacity) {
    List l;
    l.reals.assign(static_cast<std::size_t>(capacity), -1.0f);
    l.ints.assign(static_cast<std::size_t>(capacity), -1);
    lines.clear();
    selection::KDFENV(kind, capacity, l.count, l.reals, l.ints, l.status);
    l.reals.resize(static_cast<std::size_t>(std::max(l.count, 0)));
    l.ints.resize(static_cast<std::size_t>(std::max(l.count, 0)));
    return l;
  }
  // Spreads n sea states evenly over the directions by integer division, in ascending order as
  // KDFENV needs. For n = 6 and 3 directions, k = 0 to 5 gives 1, 1, 2, 2, 3, 3.
  static void sea_states(int32_t n, int32_t directions) {
    run::RunEnvironment& e = run::runEnvironment();
    e.nsea = n;
    e.seaStates.assign(static_cast<std::size_t>(n), {});
    for (int32_t k = 0; k < n; ++k)
      e.seaStates[static_cast<std::size_t>(k)].direction = 1 + k * directions / n;
  }
};

TEST_F(SeaEnvironmentLists, DirectionsAndFrequencies) {
  List l = list("Wav", 8);
  EXPECT_EQ(l.status, 0);
  ASSERT_EQ(l.count, 4);
  EXPECT_NEAR(l.reals[1], 90.0f, 1e-4f);
  EXPECT_NEAR(l.reals[3], 270.0f, 1e-4f);
  l = list("WaU", 8);
  // Directions 2 and 4 have probability 0 and drop out, leaving 0 and 180 degrees.
  ASSERT_EQ(l.count, 2);
  EXPECT_NEAR(l.reals[0], 0.0f, 1e-6f);
  EXPECT_NEAR(l.reals[1], 180.0f, 1e-4f);
  EXPECT_EQ(list("WaR", 8).count, 2);
  l = list("Frq", 8);
  EXPECT_EQ(l.reals, (std::vector<float>{0.5f, 1.0f, 1.5f}));
  // An unknown kind returns before touching anything but the count and the status.
  EXPECT_EQ(list("Xyz", 8).count, 0);
}

TEST_F(SeaEnvironmentLists, WaveDirectionListsOfTheDialogs) {
  // In use: the directions with a probability, after "ALL".
  ASSERT_EQ(call("KDCLST", "WavDirUseSRD+Fil"), 0);
  std::vector<std::string> texts(4, std::string(8, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC("WavDirUseSRD", texts, 4, n, st);
  // The three entries are "ALL" and the two directions with a probability, after the callback has
  // turned radians into degrees and then into text.
  ASSERT_EQ(n, 3);
  EXPECT_EQ(selection::trim(texts[0]), "ALL");
  int32_t ierr = 0;
  EXPECT_NEAR(base::TXTODB(selection::trim(texts[1]), ierr), 0.0, 1e-4);
  EXPECT_NEAR(base::TXTODB(selection::trim(texts[2]), ierr), 180.0, 1e-3);
  ASSERT_EQ(call("KDCLST", "WavDirRunSRD+Fil"), 0);
  std::string first(8, ' ');
  ui::XSGTV1("WavDirRunSRD", 1, first, st);
  EXPECT_EQ(selection::trim(first), "ALL");
}

TEST_F(SeaEnvironmentLists, TooSmallVectorReportsWhatDidNotFit) {
  // Four directions against two slots: the first two are stored and the status gives the other
  // two.
  List l = list("Wav", 2);
  EXPECT_EQ(l.count, 2);
  EXPECT_EQ(l.status, 2);
  EXPECT_TRUE(saw("Message from subroutine KDFENV. Vector too small"));
  EXPECT_TRUE(saw("wave directions. 2 values ignored."));
  // The cut applies to the caller's vector; the environment keeps its four directions.
  EXPECT_EQ(run::runEnvironment().ndir, 4);
  // WaU counts the directions that take part and do not fit.
  l = list("WaU", 1);
  EXPECT_EQ(l.count, 1);
  EXPECT_EQ(l.status, 1);
}

TEST_F(SeaEnvironmentLists, SeaStatesOfOneDiagramOrOfOneDirection) {
  run::RunEnvironment& e = run::runEnvironment();
  e.probability = {0.4f, 0.3f, 0.3f, 0.0f};
  e.ndirp = 3;
  e.oneStatistics = true;
  sea_states(300, 3);
  // Three directions have a positive probability, so the 300 states stand for 100 per direction,
  // numbered 1 to 100.
  List l = list("Sea", 120);
  ASSERT_EQ(l.count, 100);
  EXPECT_EQ(l.ints.front(), 1);
  EXPECT_EQ(l.ints.back(), 100);
  // With 40 slots the remaining 60 of the 100 numbers are reported in the status.
  l = list("Sea", 40);
  EXPECT_EQ(l.count, 40);
  EXPECT_EQ(l.status, 60);
  // Diagrams per direction: the first sea state's direction, or the chosen one.
  e.oneStatistics = false;
  sea_states(6, 3);  // directions 1, 1, 2, 2, 3, 3
  // No direction has been chosen yet, so the first sea state decides: direction 1, states 1 and 2.
  l = list("Sea", 10);
  EXPECT_EQ(l.ints, (std::vector<int32_t>{1, 2}));
  selection::environmentLists().chosen_direction = 2;
  l = list("SeW", 10);
  // The numbers are positions in the whole table, so direction 2 gives 3 and 4 instead of starting
  // again at 1.
  EXPECT_EQ(l.ints, (std::vector<int32_t>{3, 4}));
  // No sea state has direction 4, which gives the single entry 0 instead of an empty list.
  selection::environmentLists().chosen_direction = 4;
  l = list("Sea", 10);
  EXPECT_EQ(l.ints, (std::vector<int32_t>{0}));
}

TEST_F(SeaEnvironmentLists, NothingToListIsReported) {
  run::runEnvironment() = run::RunEnvironment{};
  EXPECT_EQ(list("Wav", 4).count, 0);
  EXPECT_TRUE(saw("No wave directions found."));
  EXPECT_EQ(list("Frq", 4).count, 0);
  EXPECT_TRUE(saw("No frequencies found."));
  EXPECT_EQ(list("Sea", 4).count, 0);
  EXPECT_TRUE(saw("No sea state data found."));
  run::RunEnvironment& e = run::runEnvironment();
  // Sea states now exist, but the reset environment has no directions or probabilities, so a
  // different message is expected than for missing sea states.
  e.oneStatistics = true;
  sea_states(4, 1);
  EXPECT_EQ(list("Sea", 4).count, 0);
  EXPECT_TRUE(saw("No sea state probability data found."));
}

TEST_F(SelectionLists, StressComponentSetsByDisplayedElement) {
  selection::DisplayListState& d = selection::displayListState();
  const struct {
    int32_t kind, type, system, count;
  } cases[] = {{1, 26, 0, 21}, {1, 26, 1, 24}, {1, 24, 0, 15}, {2, 24, 0, 24}, {1, 20, 0, 24}};
  // Type 26 offers 21 names in the local system but all 24 in the global one. A hotspot gets all
  // 24 even with type 24, which otherwise gives 15, and type 20 has no reduced set.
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
  d.element_type = 26;
  d.system = 0;
  std::vector<std::string> texts(24);
  int32_t count = 0, st = 0;
  selection::KDFTXT("Str", 8, 24, count, texts, st);
  // The call before left the set of 21 names in the shared state; without an element that set is
  // offered again.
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
  ui::XSGTVC("ElMat", got, 4, n, st);
  ASSERT_EQ(st, 0);
  // The model's members use two materials, so two of the four slots are filled.
  ASSERT_EQ(n, 2);
  EXPECT_EQ(selection::trim(got[0]), "1");
  EXPECT_EQ(selection::trim(got[1]), "2");
  // The run table is empty here. The callback still reports success, and the missing list shows
  // when the exchange is read.
  EXPECT_EQ(call("KDCLST", "ExeRuns+Fil"), 0);
  n = 0;
  ui::XSGTVC("ExeRuns", got, 4, n, st);
  EXPECT_TRUE(st != 0 || n == 0) << "an empty run list is undefined";
}

}  // namespace
