// The wave data check and the run environment built from the wave tables of
// a transferred model: refusals, sea-state and pair limits, combination
// sharing, the probability-sum warning and the equal-spacing flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/wavedata/wave_test_support.h"
#include "fatigue/run/records/records.h"
#include "envfat/access/access.h"
#include "numerics/libframe/libframe.h"
#include "numerics/spectra/spectra.h"
#include "platform/sys/alloc.h"
#include "respdata/directory_switch/directory_switch.h"

namespace {

using run::test::Cell;

// Adds two short calls to the wave model fixture, one for the wave data check alone and one for
// the whole environment build. Both clear the message lines first, so said() afterwards judges
// only the latest call.
class WaveDataCheck : public run::test::WaveModel {
 protected:
  // The status starts at -9, which is none of the values KDENVP is declared to return, so a path
  // that leaves it unset fails the comparison instead of passing as 0.
  int32_t check(bool report) {
    int32_t st = -9;
    lines.clear();
    run::KDENVP(report, st);
    return st;
  }
  // Builds under a fixed run name, right-justified to 8 characters. REPORT is off, so messages
  // that the tests still find after this call are ones issued regardless of it.
  int32_t environment(std::string_view mode) {
    int32_t st = -9;
    lines.clear();
    run::currentRun().name = "      E1";
    run::KDGENV(mode, false, st);
    return st;
  }
};

// Direction 0 is the only one given a probability, so each refusal must name 0.00 degrees. Each
// case is checked twice: REPORT may change the messages but not the status.
TEST_F(WaveDataCheck, RefusalsNameTheDirectionWithReportOnAndAreSilentWithReportOff) {
  model();
  statistics("SCAT1", "SCATTER", cells(2, 0.5f));
  statistics("HIST1", "HISTOGRAM", cells(2, 0.5f));
  const struct {
    const char* statistics;
    std::vector<std::string> expected;
  } cases[] = {
      {"NONE", {"Wave statistics have not been assigned to wave direction    0.00 Cannot perform a fatigue analysis"}},
      {"$NONE", {"Wave statistics have not been assigned to wave direction    0.00 Cannot perform a fatigue analysis"}},
      {"MISSING",
       {"Wave statistics with name MISSING does not exist, but is referred from direction    0.00. Cannot perform a "
        "fatigue analysis."}},
  };
  // Each pass overwrites the statistics name on the same FWD row, so the cases do not add up. The
  // silent call comes second and must find no lines, which relies on check() clearing those of the
  // reporting call.
  for (const auto& c : cases) {
    direction(0, 1.0f, c.statistics);
    EXPECT_EQ(check(true), -1) << c.statistics;
    for (const auto& e : c.expected) EXPECT_TRUE(said(e)) << c.statistics << ": " << e;
    EXPECT_EQ(check(false), -1) << c.statistics;
    EXPECT_TRUE(lines.empty()) << c.statistics;
  }
  // HIST1 does exist, so this refusal comes from its type and not from a missing name. The message
  // is tested in pieces around the direction angle.
  direction(0, 1.0f, "HIST1");
  EXPECT_EQ(check(true), -1);
  EXPECT_TRUE(said("Wave statistics with name HIST1 is referred from direction"));
  EXPECT_TRUE(said("and is type HISTOGRAM but must be SCATTER for fatigue."));
  EXPECT_TRUE(said("Cannot perform a fatigue analysis."));
  EXPECT_EQ(check(false), -1);
  EXPECT_TRUE(lines.empty());
  finish();
}

// An Ochi-Hubble shape stored with a shape factor or a peak period of 0 or
// less is reported with its values and the environment is refused; nothing
// reaches the gamma function of its normalisation. A wind sea whose
// ordinates overflow is reported by name, never stopped on; a shape factor
// whose gamma function overflows (400) gives a spectrum like any other.
TEST_F(WaveDataCheck, OchiHubbleShapesOutOfRangeAreRefused) {
  model();
  struct Case {
    const char* name;
    std::vector<float> par;  // number, shape swell, Hs wind, Tp wind, shape wind
    const char* said;
  };
  // The swell part has no height or period here: the 8.0 in the expected texts is the default Tz
  // of the cell, and 6.0 is the wind peak period from the parameters. PDOH4 gets a wind height of
  // 1e30, whose square is beyond the float range. A null text marks the shape that must be
  // accepted.
  const Case cases[] = {
      {"PDOH1", {1, 0.0f, 1.0f, 6.0f, 1.0f}, "is an Ochi-Hubble spectrum with shape factors 0.0 and 1.0 and peak periods 8.0 and 6.0; each must be greater than 0."},
      {"PDOH2", {2, 1.5f, 1.0f, 6.0f, -1.0f}, "is an Ochi-Hubble spectrum with shape factors 1.5 and -1.0"},
      {"PDOH3", {3, 1.5f, 1.0f, 0.0f, 1.0f}, "and peak periods 8.0 and 0.0; each must be greater than 0."},
      {"PDOH4", {4, 3.0f, 1e30f, 6.0f, 1.0f}, "Wave spectrum shape PDOH4 cannot be computed at Tz = 8.0:"},
      {"PDOH5", {5, 400.0f, 1.0f, 6.0f, 1.0f}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The shape is stored in its own block so that this guard ends before statistics() and
      // direction() set up guards of their own.
      app::DirectoryGuard keep;
      int32_t st = 0;
      respdata::RSSDIR(1, st);
      std::string type = "WAV-SHA-OCHIHUBB";
      std::vector<std::string> text = {"two peaks", "Angular Frequency (rad/s)", "Energy"};
      std::array<int32_t, 2> scale = {1, 1};
      std::vector<float> par = c.par;
      int32_t npar = static_cast<int32_t>(par.size());
      envfat::EFFUNC("PUT", c.name, type, text, scale, npar, par, st);
      ASSERT_EQ(st, 0);
    }
    // Apart from the shape the cell keeps its defaults, Hs 2, Tz 8 and probability 1. The
    // statistics name is the shape name with an S in front, 6 characters, which fits the
    // 8-character name field.
    Cell cell;
    cell.shape = c.name;
    statistics(std::string("S") + c.name, "SCATTER", {cell});
    direction(0, 1.0f, std::string("S") + c.name);
    if (!c.said) {
      EXPECT_EQ(environment("NON"), 0) << ::testing::PrintToString(lines);
      EXPECT_FALSE(said("cannot be computed")) << ::testing::PrintToString(lines);
      continue;
    }
    EXPECT_NE(environment("NON"), 0);
    EXPECT_TRUE(said(c.said)) << ::testing::PrintToString(lines);
    EXPECT_TRUE(said("Cannot perform a fatigue analysis."));
  }
  finish();
}

// The baseline check with three frequencies on both directions must pass first, so that the later
// refusal can only come from the shortened row. Direction 1 has neither probability nor
// statistics, yet its count still matters.
TEST_F(WaveDataCheck, VaryingFrequencyCountRefusesEvenADirectionWithoutProbability) {
  model();
  statistics("SCAT1", "SCATTER", cells(2, 0.5f));
  direction(0, 1.0f, "SCAT1");
  direction(1, 0.0f, "NONE");
  ASSERT_EQ(check(false), 0);
  frequencies(1, 2);
  // REPORT is off, but the message is expected all the same: this refusal is not among those that
  // stay silent.
  EXPECT_EQ(check(false), -1);
  EXPECT_TRUE(said("Number of wave frequencies must be the same for all wave directions, but is varying, 2 for "
                      "direction   30.00 degrees and 3 for previous"));
  finish();
}

// Direction 0 has no statistics either, but with zero probability that is no ground for refusal.
// The type ALL-PARAM-SCATTER stands for the scatter kinds not named plainly SCATTER.
TEST_F(WaveDataCheck, ZeroProbabilityDirectionIsSkippedAndScatterKindsAreAccepted) {
  model();
  statistics("ALLP", "ALL-PARAM-SCATTER", cells(3, 1.0f / 3.0f));
  direction(0, 0.0f, "NONE");
  direction(1, 1.0f, "ALLP");
  EXPECT_EQ(check(true), 0);
  EXPECT_TRUE(said("Zero probability. Fatigue check not performed for wave direction    0.00"));
  const run::EnvironmentBuild& b = run::environmentBuild();
  // One direction takes part and it brings the three cells of ALLP, so the sea state count is 3;
  // the skipped direction adds nothing.
  EXPECT_EQ(b.counts[1], 1);
  EXPECT_EQ(b.counts[4], 3);
  // No direction with probability: refused only when reporting, saying so;
  // the statistics assigned are not said to be missing.
  direction(1, 0.0f, "ALLP");
  // With no probability anywhere, the silent check accepts what the reporting check refuses, so a
  // caller cannot take 0 from a silent check as proof that a direction takes part.
  EXPECT_EQ(check(false), 0);
  EXPECT_EQ(check(true), -1);
  EXPECT_TRUE(said("No wave directions with assigned probability."));
  EXPECT_FALSE(said("No wave statistics assigned."));
  finish();
}

// The result cases of the directions that cannot be allocated: reported,
// status -6; the next build goes on.
TEST_F(WaveDataCheck, AnEnvironmentThatCannotBeAllocatedIsReported) {
  model();
  statistics("SCAT1", "SCATTER", cells(2, 0.5f));
  direction(0, 0.5f, "SCAT1");
  direction(1, 0.5f, "SCAT1");
  // The second build succeeds before the failures are cleared, so the injected failure is used up
  // by the first one. The final clear keeps nothing armed for later tests.
  platform::sys::inject_alloc_failure("KDGENV");
  EXPECT_EQ(environment("NON"), -6);
  EXPECT_TRUE(said("/KDGENV/ ERROR IN MEMORY ALLOCATION"));
  EXPECT_EQ(environment("NON"), 0);
  // Two directions with two cells each give 4 sea states, which shows that the build after the
  // failure is complete and not a leftover.
  EXPECT_EQ(run::runEnvironment().nsea, 4);
  platform::sys::clear_alloc_failures();
  finish();
}

// A period difference of 0.005 shares a combination and 0.020 does not, so the tolerance is pinned
// only to lie between them.
TEST_F(WaveDataCheck, CellsOfNearlyEqualPeriodShareOneCombination) {
  model();
  const struct { float second; std::size_t combos; } cases[] = {{10.005f, 1}, {10.020f, 2}, {10.000f, 1}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "SC" + std::to_string(++n);
    Cell a, b;
    a.tz = 10.0f;
    b.tz = c.second;
    a.prb = b.prb = 0.5f;
    statistics(name, "SCATTER", {a, b});
    direction(0, 1.0f, name);
    direction(1, 0.0f, "NONE");
    ASSERT_EQ(environment("NON"), 0) << c.second;
    EXPECT_EQ(run::environmentBuild().comboName.size(), c.combos) << c.second;
    EXPECT_EQ(run::runEnvironment().seaStates.size(), 2u);
    // Spectrum numbers count from 1. The second sea state therefore points at 1 when it shares the
    // first one's combination and at 2 when it has its own; the sea states themselves stay two in
    // both cases.
    EXPECT_EQ(run::runEnvironment().seaStates[1].spectrum, static_cast<int32_t>(c.combos)) << c.second;
  }
  // Another shape name never shares.
  Cell a, b;
  b.shape = "PDJO1";
  statistics("SHAPES", "SCATTER", {a, b});
  direction(0, 1.0f, "SHAPES");
  ASSERT_EQ(environment("NON"), 0);
  EXPECT_EQ(run::environmentBuild().comboName.size(), 2u);
  finish();
}

// Twelve directions of 625 cells make exactly 7500 sea states. The thirteenth has statistics from
// the start but counts only once it gets a probability, which brings the total to 7501. The 576 in
// the message is 7500 / 13 rounded down.
TEST_F(WaveDataCheck, SeaStateLimitAcceptsExactly7500) {
  std::vector<float> dirs;
  for (int d = 0; d < 13; ++d) dirs.push_back(static_cast<float>(d) * 360.0f / 13.0f);
  model(dirs);
  statistics("BIG", "SCATTER", cells(625, 1.0f / 625.0f));
  statistics("ONE", "SCATTER", cells(1));
  for (std::size_t d = 0; d < 12; ++d) direction(d, 1.0f / 12.0f, "BIG");
  direction(12, 0.0f, "ONE");
  ASSERT_EQ(environment("NON"), 0);
  EXPECT_EQ(run::runEnvironment().nsea, 7500);
  direction(12, 0.01f, "ONE");
  EXPECT_EQ(environment("NON"), -1);
  EXPECT_TRUE(said("Total number of seastates when summed over all wave directions is too large. Number must be "
                      "less than 7500, or about 576 seastates in each scatter diagram when 13 directions. Cannot "
                      "perform a fatigue analysis."));
  finish();
}

// A pair is a direction with a spreading name, so n distinct names on a single direction give n
// pairs. With 73 sea states at most, the sea state limit is far away and cannot be the cause of
// the refusal.
TEST_F(WaveDataCheck, SpreadingPairLimitAcceptsExactly72) {
  model();
  for (int n : {72, 73}) {
    std::vector<Cell> cs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      cs[static_cast<std::size_t>(i)].spreading = "S" + std::to_string(i + 1);
      cs[static_cast<std::size_t>(i)].prb = 1.0f / static_cast<float>(n);
    }
    const std::string name = "P" + std::to_string(n);
    statistics(name, "SCATTER", cs);
    direction(0, 1.0f, name);
    direction(1, 0.0f, "NONE");
    const int32_t st = environment("NON");
    if (n == 72) {
      EXPECT_EQ(st, 0);
      EXPECT_EQ(run::runEnvironment().npairs, 72);
    } else {
      EXPECT_EQ(st, -1);
      EXPECT_TRUE(said("Total number of wave directions/wave spreading functions too large. Number of different "
                          "pairs must be less than 72. Cannot perform a fatigue analysis."));
    }
  }
  finish();
}

// A user spreading function made before the model's directions were known:
// angles off the directions relative to the main one (or weights that sum
// to 0) leave no weight on any direction, and a run would pass every point
// on a sea that carries nothing; angles on them give the sea its weights.
TEST_F(WaveDataCheck, SpreadingWithNoWeightOnTheDirectionsIsRefused) {
  // Directions every 30 degrees: offsets of -10 and 10 fall between them, while -30, 0 and 30 fall
  // on them. NOWGT uses matching angles with zero weights, so the two ways of ending without
  // weight are tested apart.
  model({0.0f, 30.0f, 60.0f, 90.0f, 120.0f, 150.0f, 180.0f, 210.0f, 240.0f, 270.0f, 300.0f, 330.0f});
  const struct Case {
    const char* name;
    std::vector<float> degrees, weights;
    bool usable;
  } cases[] = {{"OFFDIR", {-10.0f, 10.0f}, {1.0f, 1.0f}, false},
               {"NOWGT", {-30.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 0.0f}, false},
               {"ONDIR", {-30.0f, 0.0f, 30.0f}, {0.25f, 0.5f, 0.25f}, true}};
  for (const Case& c : cases) {
    {
      app::DirectoryGuard keep;
      int32_t st = 0;
      respdata::RSSDIR(1, st);
      std::string type = "WAV-SPR-USER";
      std::vector<std::string> text = {"test", "", ""};
      // The function is first stored with the number of its angles as its one parameter; the
      // angles, in radians, and the weights follow in the EFPFUV call under the same name.
      std::vector<float> par = {static_cast<float>(c.degrees.size())}, radians;
      for (float d : c.degrees) radians.push_back(d * 3.1415927f / 180.0f);
      int32_t scale[2] = {}, n = 1;
      envfat::EFFUNC("PUT", c.name, type, text, scale, n, par, st);
      ASSERT_EQ(st, 0) << c.name;
      std::vector<float> w = c.weights;
      envfat::EFPFUV(c.name, static_cast<int32_t>(radians.size()), radians, w, st);
      ASSERT_EQ(st, 0) << c.name;
    }
    std::vector<Cell> cs = cells(1);
    cs[0].spreading = c.name;
    statistics(std::string("S") + c.name, "SCATTER", cs);
    direction(0, 1.0f, std::string("S") + c.name);
    for (std::size_t d = 1; d < 12; ++d) direction(d, 0.0f, "NONE");
    const int32_t st = environment("PUT");
    EXPECT_EQ(st, c.usable ? 0 : -1) << c.name;
    EXPECT_EQ(said("with no weight on the model's wave directions"), !c.usable) << c.name;
    if (c.usable) {
      // The weight 30 degrees off the main direction is 0.25 while the main direction has 0.5, so
      // weights shifted by one direction would be noticed.
      EXPECT_FLOAT_EQ(run::runEnvironment().pairWeight(1, 2), 0.25f);
    }
  }
  finish();
}

TEST_F(WaveDataCheck, ProbabilitySumWarnsOnlyBeyondOneThousandth) {
  model();
  statistics("SCAT1", "SCATTER", cells(1));
  const struct { float second; const char* mode; bool warned; } cases[] = {
      {0.4995f, "PUT", false}, {0.498f, "PUT", true}, {0.498f, "NON", false}};
  // The sums are 0.9995, off by 0.0005 and accepted quietly, and 0.998, off by 0.002 and warned
  // about in mode PUT but not in NON. Scaling to a sum of 1 would turn 0.4995 into about 0.49975,
  // which the last comparison would catch.
  for (const auto& c : cases) {
    direction(0, 0.5f, "SCAT1");
    direction(1, c.second, "SCAT1");
    EXPECT_EQ(environment(c.mode), 0) << c.second << c.mode;
    EXPECT_EQ(saw("Sum of wave direction probabilities is"), c.warned) << c.second << c.mode;
    if (c.warned) {
      EXPECT_TRUE(said("usually be 1.000. Apply results with care"));
    }
    // Never normalised.
    EXPECT_FLOAT_EQ(run::runEnvironment().probability[1], c.second);
  }
  // A sum of 0 is refused by the build even with REPORT off, although the wave data check alone
  // lets such a model through silently.
  direction(0, 0.0f, "SCAT1");
  direction(1, 0.0f, "SCAT1");
  EXPECT_EQ(environment("PUT"), -1);
  finish();
}

// Directions 0, 30, ..., LAST degrees; only the first has a probability.
class EqualSpacing : public WaveDataCheck {
 protected:
  // Runs a whole model from start to finish(), so call it once per test. Mode PUT is needed
  // because the spreading coverage check belongs to that mode, and the flag is copied before
  // finish().
  bool spaced(int last) {
    std::vector<float> dirs;
    for (int d = 0; d <= last; d += 30) dirs.push_back(static_cast<float>(d));
    model(dirs);
    statistics("SCAT1", "SCATTER", cells(1));
    for (std::size_t d = 0; d < dirs.size(); ++d) direction(d, d == 0 ? 1.0f : 0.0f, d == 0 ? "SCAT1" : "NONE");
    EXPECT_EQ(environment("PUT"), 0);
    const bool flag = run::runEnvironment().spreadingCheck.spacing;
    finish();
    return flag;
  }
};

// The step from 330 back to 360 is 30 degrees, like all the others.
TEST_F(EqualSpacing, FullCircleIsEquallySpaced) { EXPECT_TRUE(spaced(330)); }

TEST_F(EqualSpacing, HalfCircleIsNotSinceTheClosingSpacingIs180) { EXPECT_FALSE(spaced(180)); }

}  // namespace

namespace {

// Every general gamma shape that the ASSIGN command takes gives its
// constants, ordinates and gamma tables without a report from the special
// functions and without an infinity, at the periods and frequencies of a
// sea: the edges of each bound of the range, shapes whose arguments of
// Γ(a, x) are exactly 0 (integer L), and the built-in L = 5, N = 4.
TEST(GammaTables, EveryAcceptedGeneralGammaShapeComputes) {
  const double ls[] = {3.001, 3.5, 4, 5, 6, 7, 8, 10, 20, 50, 100, 161, 200};
  const double ns[] = {0.02, 0.1, 0.5, 1, 2.5, 3, 4, 7, 10, 20, 29, 50, 99.9, 100};
  const double periods[] = {2, 5, 8, 12, 18, 25};
  const double ranges[][2] = {{0.05, 1.5}, {0.2, 1.94}, {0.2, 4.0}};
  int32_t taken = 0;
  for (double l : ls)
    for (double n : ns) {
      // Pairs of L and N without defined moments are skipped. The count of taken pairs, out of 13
      // x 14 = 182, must exceed 100 at the end, so the test cannot pass by skipping nearly
      // everything.
      if (!numerics::generalGammaMomentsDefined(l, n)) continue;
      ++taken;
      for (double tz : periods)
        for (const auto& r : ranges) {
          std::vector<double> freq(31, 0.0);
          // Element 0 stays 0 as KDGAMF requires, and 1 to 30 run evenly over the range: for 0.05
          // to 1.5 the step is 0.05.
          for (int32_t i = 1; i <= 30; ++i) freq[static_cast<std::size_t>(i)] = r[0] + (r[1] - r[0]) * (i - 1) / 29.0;
          std::vector<float> fine(run::kFineGridPoints), s(run::kFineGridPoints);
          for (int32_t i = 0; i < run::kFineGridPoints; ++i)
            fine[static_cast<std::size_t>(i)] = static_cast<float>(r[0] + (r[1] - r[0]) * i / (run::kFineGridPoints - 1));
          // A new trap for each combination keeps an earlier report from being blamed on this one;
          // it must exist before the first numerics call.
          numerics::ErrorTrap trap;
          double a = 0, b = 0;
          // Must come before KDGAMF, which takes the constant b computed here.
          numerics::EFGGCN(tz, l, n, a, b);
          std::vector<double> ga, gb, gc;
          run::KDGAMF(run::kMaxMomentOrder, 30, run::kMaxInterpolationOrder, 2, l, n, freq, b, ga, gb, gc);
          numerics::EFGGSP(run::kFineGridPoints, fine.data(), 1.0f, static_cast<float>(tz), static_cast<float>(l),
                           static_cast<float>(n), s.data());
          // Finiteness is tested apart from the trap, since an overflow in plain arithmetic gives
          // an infinity without any report.
          bool finite = std::isfinite(a) && std::isfinite(b);
          for (const auto* v : {&ga, &gb, &gc})
            finite = finite && std::all_of(v->begin(), v->end(), [](double x) { return std::isfinite(x); });
          finite = finite && std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); });
          ASSERT_FALSE(trap.failed()) << "L " << l << " N " << n << " Tz " << tz << ": " << trap.first_error();
          ASSERT_TRUE(finite) << "L " << l << " N " << n << " Tz " << tz << " up to " << r[1];
        }
    }
  EXPECT_GT(taken, 100);
}

}  // namespace
