// The fatigue results of a run on the model: colours and value labels of
// usage records, stored display data, hotspot and element drawing, and
// what a drawing on the recording device holds.

#include <algorithm>
#include <cmath>

#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/work/work.h"
#include "display/results/results_test_support.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"

namespace display::test {
namespace {

using Labels = std::vector<std::string>;

// --- Max Usage Factor on an element run ------------------------------------------

struct LabelCase {
  float usage;
  std::string label;  // at node 3, the node of position 1 of the solid
};

TEST_F(ResultsModel, ValuesAreLabelledInTheFormOfTheirSize) {
  ready();
  const int32_t r1 = runAs("R1", "Element Fatigue Check");
  const std::vector<LabelCase> cases = {
      {10.0f, "10.0"}, {1.0f, "1.0"}, {1000.0f, "1.0E+03"}, {5.5f, "5.50"}, {250.0f, "250."}, {0.6f, "0.6"}};
  int32_t key = 1;
  for (const LabelCase& c : cases) use(r1, {.element = "     103", .position = 1, .usage = c.usage, .key = key++});
  begin();
  ASSERT_EQ(draw("R1", 0, "ABOVE", 0.0f), 0);
  end();
  ASSERT_EQ(drawn.size(), cases.size());
  for (std::size_t k = 0; k < cases.size(); ++k)
    EXPECT_EQ(shown(drawn[k].labels), Labels{"3:" + cases[k].label}) << cases[k].usage;
}

// A run whose usage rows are in a usage directory of its own (a model
// directory too small for them) is drawn from them.
TEST_F(ResultsModel, TheUsageRowsOfARunInItsUsageDirectoryAreDrawn) {
  ready();
  const int32_t r1 = runAs("R1", "Element Fatigue Check");
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t dir = run::runServices().furtherResultDirectory(run::kUsageGroup, 4096);
    ASSERT_GT(dir, 5);
    ASSERT_TRUE(run::listRunDirectory(r1, run::kUsageGroup, dir));
    ASSERT_EQ(run::usageDirectory(r1), dir);
  }
  use(r1, {.element = "     101", .position = 1, .usage = 0.6f, .key = 1});
  use(r1, {.element = "     103", .position = 1, .usage = 10.0f, .key = 2});
  begin();
  ASSERT_EQ(draw("R1", 0, "ABOVE", 0.0f), 0);
  end();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(shown(drawn[0].labels), Labels{"1:0.6"});
  EXPECT_EQ(shown(drawn[1].labels), Labels{"3:10.0"});
}

// A walk reads the run's own fields once and adds their read counts again
// for every later record: the counts each directory gets from a drawing are
// those of reading them for every record, and so are the labels.
struct RunFieldCase {
  std::string what;
  int32_t parameter;
  std::string side;  // RUN.FCS, blank for none
};

TEST_F(ResultsModel, TheRunsFieldsReadOnceAWalkCountAsReadForEveryRecord) {
  const std::vector<RunFieldCase> cases = {
      {"usage factor", 0, ""}, {"K-factor", 6, ""}, {"K-factor of one side", 7, "TOP"}};
  ready();
  const int32_t r = runAs("U1", "Element Fatigue Check", false);
  constexpr int32_t kRecords = 5;
  for (int32_t k = 1; k <= kRecords; ++k)
    use(r, {.element = k % 2 == 0 ? "     101" : "     103", .position = 1, .usage = 0.1f * static_cast<float>(k),
            .scf = {1.5f, 2.5f, 3.5f}, .key = k});
  const int32_t runTable = fid("RUN");
  int32_t modelUnit = 0, modelDirectory = 0;
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    tabledb::DSDIRG(modelUnit, modelDirectory);
  }
  begin();
  for (const RunFieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    runText(r, "RUN.FCS", c.side, 8);
    std::array<std::vector<tabledb::DirectoryCountsAdded>, 2> added;
    std::array<std::vector<Labels>, 2> labels;
    // A first drawing resolves what later ones keep.
    results_detail::runFieldsKept() = false;
    EXPECT_EQ(draw("U1", c.parameter, "ABOVE", 0.0f), 0);
    for (const bool kept : {false, true}) {
      results_detail::runFieldsKept() = kept;
      drawn.clear();
      const std::vector<tabledb::OpenDirectoryCounts> before = tabledb::ds_open_read_counts();
      EXPECT_EQ(draw("U1", c.parameter, "ABOVE", 0.0f), 0);
      added[kept] = tabledb::ds_open_read_counts_since(before);
      ASSERT_EQ(drawn.size(), static_cast<std::size_t>(kRecords));
      for (const results_detail::DrawnResult& d : drawn) labels[kept].push_back(shown(d.labels));
    }
    results_detail::runFieldsKept() = true;
    const auto text = [](const std::vector<tabledb::DirectoryCountsAdded>& a) {
      std::string t;
      for (const tabledb::DirectoryCountsAdded& d : a) {
        t += "[" + std::to_string(d.unit) + "." + std::to_string(d.dir) + ":";
        for (const auto& [table, n] : d.added) t += " " + std::to_string(table) + "+" + std::to_string(n);
        t += "]";
      }
      return t;
    };
    EXPECT_EQ(text(added[1]), text(added[0]));
    EXPECT_EQ(labels[1], labels[0]);
    // The run table's counts hold at least a read of its name and design
    // factor for every record.
    int32_t runReads = 0;
    for (const tabledb::DirectoryCountsAdded& d : added[0])
      if (d.unit == modelUnit && d.dir == modelDirectory)
        for (const auto& [table, n] : d.added)
          if (table == runTable) runReads = n;
    EXPECT_GE(runReads, 2 * kRecords);
  }
  end();
}

struct ColourCase {
  float usage;
  std::string range;
  float limit, maximum;
  std::string colour;
  bool labelled;
};

TEST_F(ResultsModel, TheColourTellsFailureRangeOrNeither) {
  const std::vector<ColourCase> cases = {
      {1.0f, "ABOVE", 2.0f, 0.0f, "RED", false},    {1.0f, "BELOW", 0.5f, 0.0f, "RED", false},
      {1.0f, "BETWEEN", 0.1f, 0.2f, "RED", false},  {1.0f, "ABOVE", 0.5f, 0.0f, "RED", true},
      {0.75f, "ABOVE", 0.8f, 0.0f, "GREEN", false}, {0.85f, "ABOVE", 0.8f, 0.0f, "YELLOW", true},
      {0.3f, "BELOW", 0.5f, 0.0f, "YELLOW", true},  {0.3f, "BETWEEN", 0.4f, 0.6f, "GREEN", false},
      {0.5f, "BETWEEN", 0.4f, 0.6f, "YELLOW", true}, {0.7f, "BETWEEN", 0.4f, 0.6f, "GREEN", false}};
  ready();
  const int32_t r1 = runAs("R1", "Element Fatigue Check");
  const int32_t u = use(r1, {.element = "     103"});
  begin();
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.range + " " + std::to_string(c.usage));
    usageOf(u, c.usage);
    drawn.clear();
    ASSERT_EQ(draw("R1", 0, c.range, c.limit, c.maximum), 0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].colour, c.colour);
    EXPECT_EQ(drawn[0].elementColour, c.colour);
    EXPECT_EQ(shown(drawn[0].labels).size(), c.labelled ? 1u : 0u);
    // A hidden label is blank, not only unflagged.
    if (!c.labelled) {
      EXPECT_EQ(trim(drawn[0].labels.text[3]), "");
    }
  }
  end();
}

struct CentroidCase {
  float usage;
  std::string range;
  float limit;
  Labels labels;
};

// Element 102 is given a type without a position map (a beam's) in the
// model database: its value goes to the centroid.
TEST_F(ResultsModel, AnElementWithoutPositionMapIsLabelledAtItsCentroid) {
  const std::vector<CentroidCase> cases = {{-99.0f, "ABOVE", 0.5f, {"0:Euler"}},
                                           {-150.0f, "ABOVE", 0.5f, {"0:Euler"}},
                                           {5.0f, "ABOVE", 0.5f, {"0:5.00"}},
                                           {50.0f, "ABOVE", 0.5f, {"0:50."}},
                                           {0.5f, "ABOVE", 0.6f, {}},
                                           {-0.7f, "ABOVE", 0.6f, {"0:-0.7"}},
                                           {-0.7f, "BELOW", 0.6f, {}},
                                           {0.4f, "BELOW", 0.6f, {"0:0.4"}}};
  ready();
  const int32_t r1 = runAs("R1", "Element Fatigue Check");
  memberType("     102", 15);
  const int32_t u = use(r1, {.element = "     102", .position = 2});
  begin();
  for (const CentroidCase& c : cases) {
    SCOPED_TRACE(c.range + " " + std::to_string(c.usage));
    usageOf(u, c.usage);
    drawn.clear();
    ASSERT_EQ(draw("R1", 0, c.range, c.limit), 0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(shown(drawn[0].labels), c.labels);
  }
  end();
}

// --- Parameters from the stored results ----------------------------------------------

// The stored totals of the 8 positions of shell 101 (type 24): positions 1
// and 5 both belong to node 1.
struct SharedNodeCase {
  float first, fifth;
  std::string label;
};

TEST_F(ResultsModel, TheLargerUsageKeepsANodeThatTwoPositionsShare) {
  const std::vector<SharedNodeCase> cases = {{0.2f, 0.6f, "1:0.6"}, {0.6f, 0.2f, "1:0.6"}, {0.3f, 0.3f, "1:0.3"}};
  ready();
  // One run per case, all executed before the drawing.
  std::vector<std::string> names;
  for (const SharedNodeCase& c : cases) {
    names.push_back("S" + std::to_string(names.size() + 1));
    const int32_t r = runAs(names.back(), "Element Fatigue Check");
    use(r, {.element = "     101", .usage = 0.6f, .key = static_cast<int32_t>(names.size())});
    environmentOf(names.back());
    const float total[8] = {c.first, 0.01f, 0.02f, 0.03f, c.fifth, 0.04f, 0.05f, 0.06f};
    stored(r, member("     101"), 101, 8, [](int32_t j, int32_t p) { return 100.0f * j + p; },
           [&](int32_t, int32_t p) { return total[p - 1] / 4.0f; });
  }
  begin();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].label);
    drawn.clear();
    ASSERT_EQ(draw(names[k], 1, "ABOVE", 0.0f), 0);
    ASSERT_EQ(drawn.size(), 1u);
    const Labels l = shown(drawn[0].labels);
    EXPECT_NE(std::find(l.begin(), l.end(), cases[k].label), l.end()) << testing::PrintToString(l);
    // Nodes 2, 4 and 3 carry the larger of their two positions.
    EXPECT_NE(std::find(l.begin(), l.end(), "2:4.0E-02"), l.end()) << testing::PrintToString(l);
  }
  end();
}

struct LifeCase {
  float safety, damage;
  std::string label, colour;
};

// Fatigue life: the required life (design life 20 times the safety factor)
// over the usage, never above the design life times 1e20; red when the
// design life reaches the smallest life (else in the range Above 0).
TEST_F(ResultsModel, FatigueLifeIsCappedAndRedWhenTheDesignLifeReachesIt) {
  const std::vector<LifeCase> cases = {{1.0e11f, 1.0e-12f, "2.0E+21", "YELLOW"},
                                       {1.0f, 0.5f, "40.0", "YELLOW"},
                                       {1.0f, 2.0f, "10.0", "RED"},
                                       {1.0f, 1.0f, "20.0", "RED"}};
  ready();
  std::vector<std::string> names;
  for (const LifeCase& c : cases) {
    names.push_back("L" + std::to_string(names.size() + 1));
    const int32_t r = runAs(names.back(), "Element Fatigue Check");
    runReal(r, "RUN.DFL", 20.0f);
    use(r, {.element = "     103", .usage = 0.1f, .key = static_cast<int32_t>(names.size())});
    environmentOf(names.back());
    stored(r, member("     103"), 103, 8, [](int32_t, int32_t) { return 1.0f; },
           [&](int32_t, int32_t) { return c.damage / 4.0f; });
  }
  begin();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const LifeCase& c = cases[k];
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(tabledb::DACHRC("DEFAULT FATIGUE SF", c.safety));
    drawn.clear();
    ASSERT_EQ(draw(names[k], 2, "ABOVE", 0.0f), 0);
    ASSERT_EQ(drawn.size(), 1u);
    const Labels l = shown(drawn[0].labels);
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0], "1:" + c.label);
    EXPECT_EQ(drawn[0].colour, c.colour);
  }
  end();
}


struct UnsavedCase {
  int32_t parameter;
  int32_t status;
  std::size_t drawn;
};

// A run that did not save its results offers only what its usage records
// hold (and what the model gives: the thickness correction).
TEST_F(ResultsModel, AnUnsavedRunOffersOnlyTheParametersOfItsUsageRecords) {
  const std::vector<UnsavedCase> cases = {{0, 0, 1},  {6, 0, 1},  {7, 0, 1},  {8, 0, 1},  {15, 0, 1}, {1, 1, 0},
                                          {2, 1, 0},  {12, 1, 0}, {13, 1, 0}, {14, 1, 0}, {17, 1, 0}};
  ready();
  const int32_t r = runAs("U1", "Element Fatigue Check", false);
  use(r, {.element = "     103", .scf = {1.5f, 2.5f, 3.5f}});
  EXPECT_FALSE(runResultsSaved(respdata::fit("U1", 8)));
  begin();
  for (const UnsavedCase& c : cases) {
    SCOPED_TRACE(c.parameter);
    drawn.clear();
    lines.clear();
    EXPECT_EQ(parameterOffered(respdata::fit("U1", 8), c.parameter), c.status == 0);
    EXPECT_EQ(draw("U1", c.parameter, "ABOVE", 0.0f), c.status);
    EXPECT_EQ(drawn.size(), c.drawn);
    if (c.status != 0) {
      EXPECT_TRUE(saw("the results were not saved"));
    }
  }
  end();
}

TEST_F(ResultsModel, KFactorsAreLabelledAtEveryPosition) {
  ready();
  const int32_t r = runAs("U1", "Element Fatigue Check", false);
  use(r, {.element = "     103", .scf = {1.5f, 2.5f, 3.5f}});
  begin();
  for (const auto& [parameter, label] : std::vector<std::pair<int32_t, std::string>>{{6, "1.50"}, {7, "2.50"}, {8, "3.50"}}) {
    drawn.clear();
    ASSERT_EQ(draw("U1", parameter, "ABOVE", 0.0f), 0);
    ASSERT_EQ(drawn.size(), 1u);
    const Labels l = shown(drawn[0].labels);
    ASSERT_EQ(l.size(), 8u);
    // The solid's positions belong to nodes 3, 4, 2, 1, 7, 8, 6, 5.
    EXPECT_EQ(l, (Labels{"1:" + label, "2:" + label, "3:" + label, "4:" + label, "5:" + label, "6:" + label,
                         "7:" + label, "8:" + label}));
  }
  end();
}

// A point whose stored data cannot be fetched shows no values, never the
// values that the point before it left in the work arrays.
TEST_F(ResultsModel, AFailedFetchLeavesThePointsLabelsBlank) {
  ready();
  const int32_t r = runAs("R1", "Element Fatigue Check");
  use(r, {.element = "     103", .usage = 0.4f, .key = 1});
  use(r, {.element = "     101", .usage = 0.6f, .key = 2});
  environmentOf("R1");
  stored(r, member("     103"), 103, 8, [](int32_t, int32_t) { return 1.0f; },
         [](int32_t, int32_t p) { return 0.1f * p; });
  begin();
  ASSERT_EQ(draw("R1", 1, "ABOVE", 0.0f), 0);
  end();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(shown(drawn[0].labels).size(), 8u);
  EXPECT_EQ(shown(drawn[1].labels), Labels{});
  for (const std::string& t : drawn[1].labels.text) EXPECT_EQ(trim(t), "");
  EXPECT_TRUE(saw("Could not get fatigue results data from database. directory 3."));
  EXPECT_TRUE(saw("Data not saved or error in address parameters."));
  // The colour still comes from the usage record.
  EXPECT_EQ(drawn[1].colour, "YELLOW");
}

struct CheckTypeCase {
  std::string code;
  int32_t parameter, status;
};

// The value parameters need the run's wave environment: built for a
// stochastic run, the wave directions for a deterministic one; any other
// check type is refused (the usage factor of the records needs neither).
TEST_F(ResultsModel, ValueParametersNeedAStochasticOrDeterministicRun) {
  const std::vector<CheckTypeCase> cases = {{"STOCHASTIC", 6, 0},         {"WAVE DETERMINISTIC", 6, 0},
                                            {"SBM_DETERMINISTIC", 6, 0},  {"TIME HISTORY", 6, -1},
                                            {"TIME HISTORY", 0, 0}};
  ready();
  const int32_t r = runAs("U1", "Element Fatigue Check", false);
  use(r, {.element = "     103", .scf = {1.5f, 2.5f, 3.5f}});
  begin();
  for (const CheckTypeCase& c : cases) {
    SCOPED_TRACE(c.code);
    runText(r, "RUN.COD", c.code, 16);
    drawn.clear();
    lines.clear();
    EXPECT_EQ(draw("U1", c.parameter, "ABOVE", 0.0f), c.status);
    EXPECT_EQ(drawn.size(), c.status == 0 ? 1u : 0u);
    EXPECT_EQ(saw("since fatigue check type has been set to TIME HISTORY"), c.status != 0);
  }
  end();
}

TEST_F(ResultsModel, TheDeterministicWaveDirectionsFillTheRunsDirections) {
  ready();
  int32_t count = 0, st = 9;
  FCGDWD(count, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(count, 2);
  const run::RunEnvironment& e = run::runEnvironment();
  EXPECT_EQ(e.ndir, 2);
  EXPECT_EQ(e.ndirp, 2);
  EXPECT_EQ(e.usedNumber, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(e.angle.size(), 2u);
  EXPECT_NEAR(e.angle[0], 0.0f, 1e-6f);
  EXPECT_NEAR(e.angle[1], 30.0f * 3.14159265f / 180.0f, 1e-5f);
  EXPECT_FLOAT_EQ(e.probability[0], 0.7f);
  EXPECT_FLOAT_EQ(e.probability[1], 0.3f);
  ASSERT_EQ(e.nsea, 2);
  EXPECT_EQ(e.seaState(2).direction, 2);
}

struct RowCase {
  std::string what;
  std::vector<PositionResult> positions;
  std::vector<float> usages;  // word 1 of the rows built
};

// Of two coinciding positions on both sides the one of smaller usage gives
// no row; any other pair gives two.
TEST_F(ResultsModel, CoincidingPositionsOfBothSidesGiveOneRow) {
  auto at = [](std::string side, float coordinate, float usage) {
    PositionResult p;
    p.side = std::move(side);
    p.coordinate = coordinate;
    p.usage = usage;
    return p;
  };
  const std::vector<RowCase> cases = {
      {"first larger", {at("BOTH-SIDES", 1, 0.5f), at("BOTH-SIDES", 1, 0.2f)}, {0.5f}},
      {"second larger", {at("BOTH-SIDES", 1, 0.2f), at("BOTH-SIDES", 1, 0.5f)}, {0.5f}},
      {"apart", {at("BOTH-SIDES", 1, 0.2f), at("BOTH-SIDES", 2, 0.5f)}, {0.2f, 0.5f}},
      {"one side", {at("TOP", 1, 0.2f), at("TOP", 1, 0.5f)}, {0.2f, 0.5f}},
      {"no usage", {at("TOP", 1, 0.0f)}, {1.0e-10f}}};
  ready();
  const int32_t r = runAs("R1", "Element Fatigue Check");
  runReal(r, "RUN.DFL", 20.0f);
  const std::array<float, 3> k{1.5f, 2.5f, 3.5f};
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PositionResult> positions = c.positions;
    std::vector<ResultRow> rows;
    int32_t st = 9;
    {
      app::DirectoryGuard keep;
      respdata::RSSDIR(2, st);
      KDFSFT(r, k, std::vector<float>{0.9f, 0.8f}, positions, static_cast<int32_t>(positions.size()), rows, st);
    }
    EXPECT_EQ(st, 0);
    ASSERT_EQ(rows.size(), c.usages.size());
    for (std::size_t p = 0; p < rows.size(); ++p) {
      EXPECT_FLOAT_EQ(rows[p][0], c.usages[p]);
      EXPECT_FLOAT_EQ(rows[p][1], 20.0f / c.usages[p]);  // the life at the default safety factor 1
      EXPECT_FLOAT_EQ(rows[p][6], 2.5f);
    }
  }
}

// --- Refusals ------------------------------------------------------------------------

TEST_F(ResultsModel, RefusalsOfTheRunAreReportedAsFailures) {
  ready();
  begin();
  // No usage records at all.
  runAs("R1", "Element Fatigue Check");
  lines.clear();
  EXPECT_EQ(draw("R1", 0), -1);
  EXPECT_TRUE(saw("Use table is empty"));
  lines.clear();
  EXPECT_EQ(draw("NONE", 0), 1);
  EXPECT_TRUE(saw("Run name NONE     does not exist"));
  // Hotspot results with an empty hotspot table.
  const int32_t r = findRunRecord("R1");
  use(r, {.kind = "HOTSPOTS", .hot = 0});
  lines.clear();
  EXPECT_EQ(draw("R1", 0), 1);
  EXPECT_TRUE(saw("Hotspot table is empty"));
  EXPECT_TRUE(drawn.empty());
  end();
}


// The run's name is followed at once by the reason, on one line with its
// head; a check type that is refused is named as the run holds it.
TEST_F(ResultsModel, RefusalsNameTheRunAndTheReasonOnOneLine) {
  ready();
  begin();
  const int32_t r = runAs("R1", "Element Fatigue Check", false);
  const std::string all = [&] {
    lines.clear();
    EXPECT_EQ(draw("R1", 0), -1);
    std::string t;
    for (const std::string& l : lines) t += l + "\n";
    return t;
  }();
  EXPECT_NE(all.find("Display of results for run R1: Use table is empty, results can not be"), std::string::npos)
      << all;
  use(r, {.element = "     103"});
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    respdata::put_text(fid("RUN"), r, fid("RUN.COD"), "Time History", 16);
  }
  lines.clear();
  EXPECT_EQ(draw("R1", 6), -1);
  EXPECT_TRUE(saw("since fatigue check type has been set to Time History")) << testing::PrintToString(lines);
  use(r, {.kind = "HOTSPOTS", .hot = 0, .key = 0});
  lines.clear();
  EXPECT_EQ(draw("R1", 0), 1);
  EXPECT_TRUE(saw("Display of hotspot results for run R1: Hotspot table is empty, results"))
      << testing::PrintToString(lines);
  end();
}

// --- Hotspots --------------------------------------------------------------------------

TEST_F(ResultsModel, AHotspotIsDrawnOnceInTheResultColourOnItsElementInAntiBackground) {
  ready();
  const int32_t hot = hotspot("HS1", "Weld toe", "101", 1.0);
  const int32_t r = runAs("H1", "Hotspot Fatigue Check", false);
  for (int32_t pos = 1; pos <= 3; ++pos)
    use(r, {.kind = "HOTSPOTS", .element = "     101", .position = pos, .hot = hot, .usage = 1.5f, .key = pos});
  begin();
  ASSERT_EQ(draw("H1", 0, "ABOVE", 0.0f, 0.0f, {.element_numbers = true}), 0);
  const std::string record = end();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].hotspot, hot);
  EXPECT_EQ(drawn[0].colour, "RED");
  EXPECT_EQ(drawn[0].elementColour, "ANTI-BACKGROUND");
  // The value is at the hotspot point; the element gets none of the
  // hotspot's first two slots.
  EXPECT_EQ(shown(drawn[0].hotspotLabels), Labels{"1:1.50"});
  EXPECT_EQ(shown(drawn[0].labels), Labels{});
  // Markers: type 8 at the hotspot, 4 at each read-out point, in red.
  EXPECT_NE(record.find("11.0 1 " + std::to_string(colourIndex("RED")) + "\n"), std::string::npos);
  const std::vector<int> m = markers(record);
  EXPECT_EQ(std::count(m.begin(), m.end(), 8), 1);
  EXPECT_EQ(std::count(m.begin(), m.end(), 4), 2);
}

// --- Stored display data -------------------------------------------------------------

class StoredData : public ResultsModel {
 protected:
  void SetUp() override {
    ResultsModel::SetUp();
    ready();
    r = runAs("R1", "Element Fatigue Check");
    environmentOf("R1");
    point = member("     103");
    setStoredDataKey({{r, point, 103}, respdata::fit("R1", 8)});
  }
  int32_t r = 0, point = 0;
};

TEST_F(StoredData, TotalsAreTheColumnSumsOfTheStoredSeaStates) {
  const run::RunEnvironment& e = run::runEnvironment();
  ASSERT_EQ(e.nsea, 4);
  ASSERT_EQ(e.ndirp, 2);
  stored(r, point, 103, 3, [](int32_t j, int32_t p) { return 10.0f * j + p; },
         [](int32_t j, int32_t p) { return 0.01f * j * p; });
  int32_t st = 9;
  KDDSPD("GET", st);
  ASSERT_EQ(st, 0);
  run::CheckWorkArrays& w = run::checkWorkArrays();
  for (int32_t p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_FLOAT_EQ(w.CycTotal(p), 100.0f + 4.0f * p);
    EXPECT_FLOAT_EQ(w.DamTotal(p), 0.1f * p);
    // Each sea state counts for its own direction only.
    float cyc[3] = {0, 0, 0}, dam[3] = {0, 0, 0};
    for (int32_t j = 1; j <= 4; ++j) {
      const int32_t g = e.usedNumber[static_cast<std::size_t>(e.seaState(j).direction - 1)];
      cyc[g] += 10.0f * j + p;
      dam[g] += 0.01f * j * p;
    }
    for (int32_t g = 1; g <= 2; ++g) {
      EXPECT_FLOAT_EQ(w.CycDir(g, p), cyc[g]);
      EXPECT_FLOAT_EQ(w.DamDir(g, p), dam[g]);
    }
    EXPECT_FLOAT_EQ(w.WeibullPar(1, p), 1.0f + p);
    EXPECT_FLOAT_EQ(w.WeibullPar(3, p), 1.0e6f * p);
    EXPECT_EQ(w.SmxIndex(1, p), 2);
  }
  EXPECT_EQ(results_detail::storedDataState().largestPosition, 3);
  EXPECT_FLOAT_EQ(results_detail::storedDataState().largestUsage, 0.3f);
}

struct MissingCase {
  std::string tables;  // the tables that hold the point's row
  std::string directory;
  bool cycles;         // the cycle sums were rebuilt
};

TEST_F(StoredData, AMissingRecordStopsTheFetchAndLeavesTheSumsUntouched) {
  const std::vector<MissingCase> cases = {{"FS2 PCS PDS", "directory 3.", false},
                                          {"FS1 PCS PDS", "directory 4.", false},
                                          {"FS1 FS2 PDS", "directory 5.", false},
                                          {"FS1 FS2 PCS", "directory 5.", true}};
  int32_t position = 200;
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.tables);
    ++position;
    setStoredDataKey({{r, point, position}, respdata::fit("R1", 8)});
    stored(r, point, position, 3, [](int32_t, int32_t) { return 1.0f; }, [](int32_t, int32_t) { return 0.5f; },
           c.tables);
    run::CheckWorkArrays& w = run::checkWorkArrays();
    w.npnt = 3;
    int32_t st = 0;
    run::KDALL2(st);
    run::KDALL4(st);
    ASSERT_EQ(st, 0);
    w.CycTotal.fill(-7.0f);
    w.DamTotal.fill(-7.0f);
    lines.clear();
    KDDSPD("GET", st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(saw("Could not get fatigue results data from database. " + c.directory));
    EXPECT_TRUE(saw("Run name = R1"));
    EXPECT_FLOAT_EQ(w.DamTotal(1), -7.0f);
    EXPECT_FLOAT_EQ(w.CycTotal(1), c.cycles ? 4.0f : -7.0f);
  }
}

// A damaged position count of the FS1 row is refused before anything is
// sized for it or summed.
TEST_F(StoredData, ADamagedPositionCountIsRefused) {
  int32_t position = 400;
  for (const int32_t count : {0, -3, 31, 1000000}) {
    SCOPED_TRACE(count);
    ++position;
    setStoredDataKey({{r, point, position}, respdata::fit("R1", 8)});
    stored(r, point, position, 3, [](int32_t, int32_t) { return 1.0f; }, [](int32_t, int32_t) { return 0.5f; });
    {
      app::DirectoryGuard keep;
      int32_t st = 0;
      respdata::RSSDIR(3, st);
      const int32_t key[3] = {r, point, position};
      int32_t dir = 0;
      const int32_t rec = run::findResultRow("FS1", key, dir);
      ASSERT_GT(rec, 0);
      respdata::put_int(fid("FS1"), rec, fid("FS1.NSZ"), count);
    }
    run::CheckWorkArrays& w = run::checkWorkArrays();
    w.npnt = 3;
    int32_t st = 0;
    run::KDALL2(st);
    run::KDALL4(st);
    w.DamTotal.fill(-7.0f);
    KDDSPD("GET", st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(w.npnt, 3);
    EXPECT_FLOAT_EQ(w.DamTotal(1), -7.0f);
  }
}

struct TieCase {
  std::array<float, 4> totals;
  int32_t largest;
};

TEST_F(StoredData, OfEqualLargestTotalsTheFirstPositionKeepsThePlace) {
  const std::vector<TieCase> cases = {{{0.1f, 0.4f, 0.4f, 0.2f}, 2},
                                      {{0.4f, 0.4f, 0.4f, 0.4f}, 1},
                                      {{0.1f, 0.4f, 0.4f, 0.5f}, 4},
                                      {{0.0f, 0.0f, 0.0f, 0.0f}, 1}};
  int32_t position = 300;
  for (const TieCase& c : cases) {
    ++position;
    setStoredDataKey({{r, point, position}, respdata::fit("R1", 8)});
    stored(r, point, position, 4, [](int32_t, int32_t) { return 1.0f; },
           [&](int32_t, int32_t p) { return c.totals[static_cast<std::size_t>(p - 1)] / 4.0f; });
    int32_t st = 9;
    KDDSPD("GET", st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(results_detail::storedDataState().largestPosition, c.largest);
  }
}

}  // namespace
}  // namespace display::test

namespace display::test {
namespace {

// --- The recording ------------------------------------------------------------------

TEST_F(ResultsModel, TheRecordingHoldsEachElementInItsResultColourInThePickSegment) {
  ready();
  const int32_t r = runAs("R1", "Element Fatigue Check");
  use(r, {.element = "     101", .usage = 1.2f, .key = 1});
  use(r, {.element = "     103", .usage = 0.5f, .key = 2});
  begin();
  ASSERT_EQ(draw("R1", 0, "ABOVE", 0.8f), 0);
  const std::string record = end();
  const auto selects = [&](std::string_view colour) {
    return record.find("11.0 1 " + std::to_string(colourIndex(colour)) + "\n") != std::string::npos;
  };
  EXPECT_TRUE(selects("RED"));
  EXPECT_TRUE(selects("GREEN"));
  EXPECT_FALSE(selects("YELLOW"));
  // The elements are drawn into the pick-sensitive segment.
  EXPECT_NE(record.find("10.0 101\n"), std::string::npos);
}

// --- Class colours ----------------------------------------------------------------------

struct ColourRestoreCase {
  std::string what;
  bool flat;  // drawn into a 2-D display, where elements cannot be drawn
  bool hotspot;
  bool valid;
  int32_t status;
};

TEST_F(ResultsModel, TheThreeClassColoursComeBackOnEveryPath) {
  const std::vector<ColourRestoreCase> cases = {{"element", false, false, true, 0},
                                                {"hotspot", false, true, true, 0},
                                                {"element of no record", false, false, false, -1},
                                                {"hotspot of no record", false, true, false, -1},
                                                {"element not drawn", true, false, true, -3},
                                                {"hotspot not drawn", true, true, true, -3}};
  ready();
  const int32_t hot = hotspot("HS1", "Weld toe", "101", 1.0);
  const int32_t element = member("     101");
  begin();
  auto check = [&](const ColourRestoreCase& c) {
    SCOPED_TRACE(c.what);
    const std::array<std::string, 3> classes{"Element-edge", "Polygon-Surface", "Line"};
    const std::array<std::string, 3> before{"BLUE", "CYAN", "MAGENTA"};
    for (std::size_t k = 0; k < 3; ++k) {
      std::string colour = respdata::fit(before[k], 20);
      gdrawing::DWOCOL("PUT", classes[k], 0, colour);
    }
    LabelTable labels;
    labels.clear();
    int32_t st = 9;
    app::DirectoryGuard keep;
    respdata::RSSDIR(2, st);
    if (c.hotspot)
      DSPHOT(c.valid ? hot : 0, {}, false, labels.shown, labels.text, respdata::fit("RED", 20), 0, st);
    else
      KDPELE(c.valid ? element : 0, 1, {}, false, labels.shown, labels.text, respdata::fit("RED", 20), 0, st);
    EXPECT_EQ(st, c.status);
    for (std::size_t k = 0; k < 3; ++k) {
      std::string colour(20, ' ');
      gdrawing::DWOCOL("GET", classes[k], 0, colour);
      EXPECT_EQ(trim(colour), before[k]) << classes[k];
    }
  };
  for (const ColourRestoreCase& c : cases)
    if (!c.flat) check(c);
  beginFlat();
  int32_t st = 0;
  for (const ColourRestoreCase& c : cases)
    if (c.flat) check(c);
  gdrawing::DWEDIS(st);
  gdrawing::DWEDRW(st);
}

// --- Centroid labels of an element -----------------------------------------------------

struct CentroidLineCase {
  std::string what;
  LabelFlags flags;
  Labels lines;  // the centroid's label lines handed to the element drawing, trailing blanks cut
};

// The element number of the card and the first material name, each
// left-adjusted behind one blank. The element is drawn into a 2-D display,
// where it cannot be drawn, so that its labels stay in the label store.
TEST_F(ResultsModel, TheCentroidCarriesTheElementNumberAndTheFirstMaterialLeftAdjusted) {
  const std::vector<CentroidLineCase> cases = {{"element numbers", {.element_numbers = true}, {" 101"}},
                                               {"material names", {.material_names = true}, {" M7"}},
                                               {"both", {.element_numbers = true, .material_names = true}, {" 101", " M7"}}};
  ready();
  const int32_t element = member("     101");
  {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const std::string mats[1] = {"      M7"};  // right-adjusted, as the model stores it
    respdata::put_texts(fid("MEM"), element, fid("MEM.MAT"), mats, 8);
  }
  begin();
  beginFlat();
  int32_t st = 0;
  for (const CentroidLineCase& c : cases) {
    SCOPED_TRACE(c.what);
    LabelTable labels;
    labels.clear();
    app::DirectoryGuard keep;
    respdata::RSSDIR(2, st);
    KDPELE(element, 1, c.flags, false, labels.shown, labels.text, respdata::fit("GREEN", 20), 0, st);
    const gdrawing::detail::ElementLabels& stored = gdrawing::detail::elementLabels();
    ASSERT_EQ(stored.id, element);
    Labels lines;
    for (int32_t k = 0; k < stored.count[0]; ++k) lines.push_back(trim(stored.texts[0][static_cast<std::size_t>(k)]));
    EXPECT_EQ(lines, c.lines);
  }
  gdrawing::DWEDIS(st);
  gdrawing::DWEDRW(st);
}

}  // namespace
}  // namespace display::test
