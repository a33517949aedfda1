// Process tests of the sessions of an engineer's trial on the bundled
// example: each case starts keldar on a new model database, either from
// the example's transfer alone or after the example's whole main job, then
// runs its commands from a command file or types them at a pseudo-terminal,
// and checks the exit code and, in their order, the lines the session must
// show, with the lines that must not follow them.

#include "tests/trial_session.h"

namespace {

using namespace trial_session;

class EngineerTrial : public TrialSession {};

TEST_P(EngineerTrial, SessionShowsWhatTheUserExpects) { check(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Sessions, EngineerTrial,
    ::testing::Values(
        // A standard two-slope curve: the second slope throughout, its knee
        // at N0.
        TrialCase{"TwoSlopeCurve",
                  Start::kTransfer,
                  Input::kCommandFile,
                  "CREATE SN-CURVE T1 LOGA 'two slopes' 3 12.164 7 ARBITRARY-TAIL 5 ALIGNED-WITH-SECOND\n"
                  "PRINT SN-CURVE T1\n",
                  0,
                  {"SN-curve T1 created", "First      3.000  5.264E+01   7.000  12.164",
                   "Second     5.000                     15.607"},
                  {},
                  {"S at intersection of SN-curve segments", "is NOT created"}},
        // SELECT SN-CURVE sees the curve assigned, and DELETE agrees.
        TrialCase{"SelectSnCurveSeesTheAssignment",
                  Start::kMainJob,
                  Input::kCommandFile,
                  "CREATE SN-CURVE C2 LOGA 'second curve' 3 12.164 7 DEFAULT-TAIL\n"
                  "ASSIGN FATIGUE SN-CURVE ALL C2\nSELECT SN-CURVE ONLY C2\nSELECT SN-CURVE ONLY C1\n"
                  "DELETE SN-CURVE C2\n",
                  5,
                  {"SN curve C2 assigned to 228 elements.", "Number of elements selected: 228",
                   "Number of elements selected: 0", "SN-curve C2 is assigned to 228 elements"},
                  {},
                  {}},
        // The list of the curves in use on a model with no default curve.
        TrialCase{"SnCurveListOfAssignedCurves",
                  Start::kTransfer,
                  Input::kTerminal,
                  "CREATE SN-CURVE F-MPA LOGA 'F in MPa' 3 11.855 7 DEFAULT-TAIL\n"
                  "ASSIGN FATIGUE SN-CURVE ALL F-MPA\nSELECT SN-CURVE ?\n..\n",
                  0,
                  {"SN curve F-MPA assigned to 228 elements.", "The curves that elements are checked with:",
                   "F-MPA", "saved and closed."},
                  {},
                  {"(none)"}},
        // ALL is the whole model, CURRENT the selection.
        TrialCase{"AssignToTheSelectionOrToAll",
                  Start::kMainJob,
                  Input::kCommandFile,
                  "CREATE SN-CURVE C2 LOGA 'second curve' 3 12.164 7 DEFAULT-TAIL\n"
                  "SELECT ELEMENT-TYPE ONLY IHEX20\nASSIGN FATIGUE SN-CURVE CURRENT C2\nSELECT SN-CURVE ONLY C2\n"
                  "ASSIGN FATIGUE SN-CURVE ALL C2\nSELECT SN-CURVE ONLY C2\n",
                  0,
                  {"Number of elements selected: 40", "SN curve C2 assigned to 40 elements.",
                   "Number of elements selected: 40", "SN curve C2 assigned to 228 elements.",
                   "Number of elements selected: 228"},
                  {},
                  {}},
        // Element 0 of a node names the node's elements as soon as it is
        // given, and the element is asked for again.
        TrialCase{"HotspotElementZero",
                  Start::kTransfer,
                  Input::kTerminal,
                  "CREATE FATIGUE-CHECK-POINTS HOTSPOT HS1 'toe' CURRENT-SUPERELEMENT NODE 226 164 NODE 532 0\n"
                  "214\nNODE 537 215 SKIP\nPRINT RUN-OVERVIEW HOTSPOTS\n",
                  0,
                  {"Zero is given as element number.", "2 KELDAR elements contain node 532.", "Element: 214",
                   "Element: 219", "3t/2 Point?", "Hotspot HS1 created."},
                  {"is not a node of element"},
                  {}},
        // A FULL portrait print whose last record walked is a solid's.
        TrialCase{"FullPortraitHeadingNamesTheShellSide",
                  Start::kMainJob,
                  Input::kCommandFile,
                  "SET PRINT SCREEN PORTRAIT 24 60 ./ EXAMPLE\n"
                  "PRINT FATIGUE-CHECK-RESULTS R1 ELEMENT WORST-USAGE-FACTOR FULL ABOVE 0.0\n",
                  0,
                  {"Element Stat  UsageFact ChkPnt  ChkPlc", "atSide  ElType  X-coord.", "+zSide  FQUS24",
                   "IHEX20"},
                  {},
                  {}},
        // DELETE RUNS of an element run after a hotspot run that saved its
        // results.
        TrialCase{"DeleteRunsShowsNoCountsOfAnotherRun",
                  Start::kMainJob,
                  Input::kCommandFile,
                  "RUN FATIGUE-CHECK R5 'hotspot again' HOTSPOT-FATIGUE-CHECK YES YES YES\nDELETE RUNS R1\n",
                  0,
                  {"Number of hotspots completed:", "Runs deleted: 1", "Utilization of database directories:",
                   "5-10:"},
                  {"Number of hotspots completed", "Number of elements completed", "Number of sea states"},
                  {}},
        // ASSIGN and DELETE say what they did.
        TrialCase{"AssignAndDeleteSayWhatTheyDid",
                  Start::kMainJob,
                  Input::kCommandFile,
                  "ASSIGN WAVE-STATISTICS 30.0 QVT-NA\nASSIGN WAVE-SPREADING-FUNCTION QVT-NA COS2 ALL\n"
                  "ASSIGN FATIGUE SCF 226 1.5 1.2 1.0\n"
                  "CREATE WAVE-SPREADING-FUNCTION COS4 'cosine power 4' COSINE-POWER 4\n"
                  "DELETE WAVE-SPREADING-FUNCTION COS4\n"
                  "CREATE WAVE-STATISTICS SCAT1 'one cell' SCATTER-DIAGRAM OCCURENCE ( 1.0 5.0 10 )\n"
                  "DELETE WAVE-STATISTICS SCAT1\n"
                  "CREATE WELD-NORMAL-LINE WNL1 'toe line' 1 0 0 0 CURELE\n"
                  "ASSIGN WELD-NORMAL-LINE WNL1 HOTSPOT TOE SECTOR-STRESS\n",
                  0,
                  {"Wave statistics QVT-NA assigned to wave direction 30.0",
                   "Wave spreading function COS2 assigned to 156 sea states of QVT-NA",
                   "Stress concentration factors 1.5 1.2 1.0 assigned to 1 element.",
                   "Wave spreading function COS4 deleted", "Wave statistics SCAT1 deleted",
                   "Weld normal line WNL1 created.", "Weld normal line WNL1 assigned to hotspot TOE (sector stress)."},
                  {},
                  {}},
        // The help of the fatigue constants gives the exposure time a
        // meaning.
        TrialCase{"FatigueExposureTimeHelp",
                  Start::kTransfer,
                  Input::kTerminal,
                  "DEFINE FATIGUE-CONSTANTS : : : ?\n..\n",
                  0,
                  {"Fatigue Exposure Time: a constant of the frame members' fatigue check,",
                   "Target Fatigue Life, in years.", "Fatigue Exposure Time? /1.0/"},
                  {},
                  {}}),
    caseName);

// The box of a hotspot run that passes names each hotspot checked with its
// highest usage, not the run's highest point alone.
class HotspotRunBox : public TrialSession {};

TEST_F(HotspotRunBox, APassingRunListsEachHotspotChecked) {
  const TrialCase c{"TwoHotspots", Start::kMainJob, Input::kCommandFile,
                    "CREATE FATIGUE-CHECK-POINTS HOTSPOT TOE2 'bracket toe again' CURRENT-SUPERELEMENT NODE 226 164 "
                    "NODE 532 214 NODE 537 215 SKIP\n"
                    "RUN FATIGUE-CHECK R8 'both' HOTSPOT-FATIGUE-CHECK YES YES YES\n",
                    0, {}, {}, {}};
  const terminal_session::Result r = session(c);
  EXPECT_EQ(r.code, 0) << r.out;
  const std::size_t at = r.out.rfind("H I G H E S T");
  const std::size_t to = r.out.find("All hotspots in the check have passed", at);
  ASSERT_NE(to, std::string::npos) << r.out;
  const std::string box = r.out.substr(at, to - at);
  for (const char* row : {"|  TOE        |  Hotspot  |", "|  TOE2       |  Hotspot  |"})
    EXPECT_NE(box.find(row), std::string::npos) << row << "\n" << box;
}

}  // namespace
