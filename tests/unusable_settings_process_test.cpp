// Process tests of settings that a fatigue run cannot use, on the bundled
// example: each is refused where it is typed when it can be told there, and
// otherwise the run says what it cannot use and calls no point passed on it.
// Each case runs a session of an engineer's trial (tests/trial_session.h).

#include <cstdlib>
#include <sstream>

#include "tests/trial_session.h"

namespace {

using namespace trial_session;

class UnusableSettings : public TrialSession {};

TEST_P(UnusableSettings, SessionShowsWhatTheUserExpects) { check(GetParam()); }

// A rainflow definition refused from a command file: the file stops there.
TrialCase rainflowRefused(const char* name, const std::string& values, int code,
                          const std::vector<std::string>& shown) {
  return TrialCase{name,  Start::kTransfer, Input::kCommandFile, "DEFINE RAINFLOW-COUNTING ON " + values + "\n",
                   code,  shown,            {"RAINFLOW-COUNTING"}, {}};
}

const std::string kRunOf86 =
    "SELECT ELEMENTS ONLY 86\nRUN FATIGUE-CHECK R5 'rainflow' ELEMENT-FATIGUE-CHECK YES YES YES\n";

// The example's wave frequencies run from 0.2 to 1.94 rad/s (the shortest
// period 3.24 s) and its sea states' zero-crossing periods up to 17.5 s.
INSTANTIATE_TEST_SUITE_P(
    RainflowCounting, UnusableSettings,
    ::testing::Values(
        rainflowRefused("OnePoint", "0.2 1 123456", 2, {"Number of steps: 1 is too small. It must be >= 5.0"}),
        rainflowRefused("SixteenPoints", "0.2 4 123456", 2, {"Number of steps: 4 is too small. It must be >= 5.0"}),
        rainflowRefused("NyquistBelowEveryFrequency", "20.0 14 123456", 5,
                        {"The rainflow time step 20.0 s gives a Nyquist frequency of 0.15708",
                         "The time step must be at most 1.6194 s."}),
        rainflowRefused("NyquistBelowMostFrequencies", "5.0 14 123456", 5,
                        {"The rainflow time step 5.0 s gives a Nyquist frequency of 0.62832",
                         "The time step must be at most 1.6194 s."}),
        rainflowRefused("SecondLongSeries", "0.001 10 123456", 5,
                        {"A rainflow series of 2^10 points of 1.0E-03 s lasts 1.024 s: it cannot",
                         "2^n times the time step must be at least 32.388 s."}),
        // Long enough for the model's frequencies, too short for the longer
        // sea states: the run names them and checks nothing.
        TrialCase{"SeaStatesTheSeriesCannotCount",
                  Start::kMainJob,
                  Input::kCommandFile,
                  "DEFINE RAINFLOW-COUNTING ON 0.2 9 123456\n" + kRunOf86,
                  5,
                  {"RUN FATIGUE-CHECK R5", "A rainflow series of 2^9 points of 0.2 s lasts 102.4 s, fewer than 10",
                   "Cannot count sea state 56 (direction 0.0, Hs 1.0 m, Tz 10.5 s)", "1212 of the 1872 sea states",
                   "Fatigue check not performed.", "Run attempt R5 failed"},
                  {"have passed", "Run R5 completed"},
                  {}}),
    caseName);

// A spreading function whose angles fall on none of the example's
// directions (30 degrees apart) relative to a main one would leave the sea
// no weight: it is not made, and the function it would replace stays.
INSTANTIATE_TEST_SUITE_P(
    WaveSpreading, UnusableSettings,
    ::testing::Values(
        TrialCase{"ChangedOffTheDirections",
                  Start::kMainJob,
                  Input::kCommandFile,
                  "CHANGE WAVE-SPREADING-FUNCTION COS2 'u' USER-DEFINED ( -10 1.0 10 1.0 )\n",
                  5,
                  {"The angle -10.0 of wave spreading function COS2 is no wave direction of",
                   "it cannot be discretised", "The wave spreading function is not stored"},
                  {},
                  {}},
        TrialCase{"OnTheDirectionsIsTakenAndUsed",
                  Start::kMainJob,
                  Input::kCommandFile,
                  "CHANGE WAVE-SPREADING-FUNCTION COS2 'u' USER-DEFINED ( -30 0.25 0 0.5 30 0.25 )\n" + kRunOf86,
                  0,
                  {"Run R5 completed."},
                  {},
                  {"Error in correspondence", "cannot be discretised"}}),
    caseName);

// Values that single precision keeps as 0, or below what the spectra can be
// computed with, are refused where they are typed; a Marshall reduction
// above 1 is no reduction.
TrialCase oneCommandRefused(const char* name, const std::string& command, int code,
                            const std::vector<std::string>& shown) {
  return TrialCase{name, Start::kTransfer, Input::kCommandFile, command + "\n", code, shown, {}, {}};
}
const std::string kOchiHubble = "CREATE WAVE-STATISTICS OH 'two peaks' ALL-PARAM-SCATTER OCHI-HUBBLE PROBABILITY ( ";
INSTANTIATE_TEST_SUITE_P(
    KeptAsZero, UnusableSettings,
    ::testing::Values(
        oneCommandRefused("DesignLife", "DEFINE FATIGUE-CONSTANTS : : 1e-300 ;", 5,
                          {"Target Fatigue Life: the value is kept as 0.0 in single",
                           "No fatigue constant is changed."}),
        oneCommandRefused("MarshallAboveOne", "DEFINE FATIGUE-CONSTANTS : 1e12 ;", 2,
                          {"Marshall reduction: 1e12 is too large. It must be > 0.0 and <= 1.0."}),
        oneCommandRefused("OchiHubbleShape", kOchiHubble + "1.0 8.0 1e-300 0.5 6.0 1.0 1.0 )", 5,
                          {"Sea state 1 of all parameter scatter OH: the swell's shape factor 0.0 is",
                           "The wave statistics is NOT stored."}),
        oneCommandRefused("OchiHubblePeakPeriod", kOchiHubble + "1.0 1e-45 3.0 0.5 6.0 1.0 1.0 )", 5,
                          {"Sea state 1 of all parameter scatter OH: the swell's Tp 1.4013E-45 is",
                           "The wave statistics is NOT stored."})),
    caseName);

// A value that is taken but never applied is refused; one that is possible
// but implausible is taken with one warning.
const std::string kCurve = "CREATE SN-CURVE F2 LOGA 'f2' 3 11.63 7 ALIGNED-WITH-FIRST\n";
INSTANTIATE_TEST_SUITE_P(
    NotAppliedOrImplausible, UnusableSettings,
    ::testing::Values(
        oneCommandRefused("ThicknessReferenceNeverApplied", kCurve + "ASSIGN THICKNESS-CORRECTION F2 STANDARD-T-CURVE 1e-7",
                          5, {"The reference thickness 1.0E-07 is not above 1.19209E-07", "it would never be applied.",
                              "The thickness correction is not assigned."}),
        TrialCase{"ThicknessReferenceBelowOneMillimetre",
                  Start::kTransfer,
                  Input::kCommandFile,
                  kCurve + "ASSIGN THICKNESS-CORRECTION F2 STANDARD-T-CURVE 1e-6\n",
                  0,
                  {"The reference thickness 1.0E-06 is below 1 mm", "Thickness correction assigned to SN-curve F2"},
                  {"reference thickness"},
                  {}},
        TrialCase{"RepeatedSeaState",
                  Start::kTransfer,
                  Input::kCommandFile,
                  "CREATE WAVE-STATISTICS D1 'dup' SCATTER-DIAGRAM OCCURENCE ( 1.0 4.0 10 1.0 4.0 20 )\n"
                  "PRINT WAVE-STATISTICS D1\n",
                  0,
                  {"Sea state 2 of the diagram D1 repeats the Hs and Tz of sea state 1 (1 m,",
                   "both are stored and their probabilities add up.", "PRINT WAVE-STATISTICS D1"},
                  {"repeats"},
                  {}},
        TrialCase{"SteeperThanBreakingWaves",
                  Start::kTransfer,
                  Input::kCommandFile,
                  "CREATE WAVE-STATISTICS D2 'steep' SCATTER-DIAGRAM OCCURENCE ( 20.0 2.0 10 25.0 2.0 5 2.0 8.0 5 )\n",
                  0,
                  {"Sea state 1 of the diagram D2: Hs 20 m at Tz 2 s is steeper than",
                   "so are 1 more sea", "it is stored as given."},
                  {"steeper than"},
                  {}},
        TrialCase{"CheckPointsWithNoElementSelected",
                  Start::kTransfer,
                  Input::kCommandFile,
                  "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\nSELECT ELEMENTS ONLY 86\n"
                  "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT TOP\n",
                  0,
                  {"No elements are selected: the check position STRS-PNT is kept for the",
                   "Number of elements selected: 1"},
                  {"No elements are selected"},
                  {}}),
    caseName);

// The usage factor of element 86 in the print of run NAME of OUT.
double usageOf86(const std::string& out, const std::string& run) {
  const std::size_t at = out.find("Element fatigue results printed for run " + run);
  if (at == std::string::npos) return -1.0;
  const std::size_t row = out.find("\n86 ", at);
  if (row == std::string::npos) return -1.0;
  std::istringstream in(out.substr(row + 1, 80));
  std::string element, status;
  double usage = -1.0;
  in >> element >> status >> usage;
  return usage;
}

// With the default series (2^14 points of 0.2 s) every sea state's count
// holds hundreds of cycles, the run prints them, and the usage factor lies
// near the closed form of the same point (a rainflow count of a wide-band
// response gives somewhat less than the narrow-band closed form).
TEST_F(UnusableSettings, RainflowUsageLiesNearTheClosedFormAndTheRunPrintsTheCycles) {
  const TrialCase c{"RainflowAgainstClosedForm",
                    Start::kMainJob,
                    Input::kCommandFile,
                    "DEFINE RAINFLOW-COUNTING ON 0.2 14 123456\n" + kRunOf86 +
                        "PRINT FATIGUE-CHECK-RESULTS R5 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n"
                        "DEFINE RAINFLOW-COUNTING OFF\n"
                        "RUN FATIGUE-CHECK R6 'closed form' ELEMENT-FATIGUE-CHECK YES YES YES\n"
                        "PRINT FATIGUE-CHECK-RESULTS R6 ELEMENT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0\n",
                    0,
                    {},
                    {},
                    {}};
  const terminal_session::Result r = session(c);
  ASSERT_EQ(r.code, 0) << r.out;
  const std::size_t counts = r.out.find("Cycles counted per sea state, the fewest of the check points: from");
  ASSERT_NE(counts, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Rainflow counting: series of 2^14 points of 0.2 s (3276.8 s, Nyquist"), std::string::npos);
  // The first line of the table: sea states 1 to 8, hundreds of cycles each.
  const std::size_t first = r.out.find("    1-    8:", counts);
  ASSERT_NE(first, std::string::npos) << r.out.substr(counts, 2000);
  std::istringstream row(r.out.substr(first + 12, 60));
  for (int k = 1; k <= 8; ++k) {
    int cycles = 0;
    ASSERT_TRUE(row >> cycles) << k;
    EXPECT_GT(cycles, 200) << "sea state " << k;
  }
  const double rainflow = usageOf86(r.out, "R5"), closed = usageOf86(r.out, "R6");
  ASSERT_GT(closed, 0.5) << r.out;
  EXPECT_GT(rainflow, 0.85 * closed) << rainflow << " against " << closed;
  EXPECT_LT(rainflow, 1.02 * closed) << rainflow << " against " << closed;
}

}  // namespace
