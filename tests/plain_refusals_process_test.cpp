// Process tests of what a new user meets on the bundled example: values
// outside their range refused where they are typed, warnings and messages
// that say plainly what they mean, and failures named where they happen.
// Each case runs a session of an engineer's trial (tests/trial_session.h).

#include "tests/trial_session.h"

namespace {

using namespace trial_session;

class PlainRefusals : public TrialSession {};

TEST_P(PlainRefusals, SessionShowsWhatTheUserExpects) { check(GetParam()); }

// The fatigue constants, each outside its range, from a command file: the
// value is refused in its field and the file stops there.
TrialCase constantRefused(const char* name, const std::string& fields, const std::string& message) {
  return TrialCase{name,      Start::kTransfer, Input::kCommandFile, "DEFINE FATIGUE-CONSTANTS " + fields + "\n",
                   2,         {message, "Input file error. Please correct command."},
                   {},        {}};
}

INSTANTIATE_TEST_SUITE_P(
    FatigueConstants, PlainRefusals,
    ::testing::Values(
        constantRefused("NegativeLife", ": : -5 ;", "Target Fatigue Life: -5 is too small. It must be > 0.0 and <= 10000.0."),
        constantRefused("ZeroLife", ": : 0 ;", "Target Fatigue Life: 0 is too small."),
        constantRefused("EndlessLife", ": : 1e12 ;", "Target Fatigue Life: 1e12 is too large. It must be > 0.0 and <= 10000.0."),
        constantRefused("ZeroExposure", ": : 40 0 ;", "Fatigue Exposure Time: 0 is too small. It must be > 0.0."),
        constantRefused("ZeroSafetyFactor", ": : 40 1 0 ;", "Default Fatigue Safety Factor: 0 is too small."),
        constantRefused("NegativePartDamage", ": : 40 1 1 -1 ;", "Global Fatigue Part Damage: -1 is too small."),
        constantRefused("ZeroMarshall", ": 0 ;", "Marshall reduction: 0 is too small."),
        // At the terminal the life is asked again; the run then checks over
        // the life given.
        TrialCase{"LifeAskedAgainAtTheTerminal",
                  Start::kMainJob,
                  Input::kTerminal,
                  "DEFINE FATIGUE-CONSTANTS : : -5\n40 ;\nPRINT RUN-OVERVIEW RUNS\n",
                  0,
                  {"Target Fatigue Life: -5 is too small. It must be > 0.0 and <= 10000.0.",
                   "Target Fatigue Life? /20.0/", "saved and closed."},
                  {},
                  {"Input file error"}}),
    caseName);

// A hotspot point given an element that is not in the model: at the
// terminal the element is asked for again, as after element 0; where the
// hotspot cannot be made, it says so.
const std::string kHotspotTail = " NODE 532 214 NODE 537 215 SKIP\n";
INSTANTIATE_TEST_SUITE_P(
    HotspotElements, PlainRefusals,
    ::testing::Values(
        TrialCase{"WrongElementAskedAgainAtTheTerminal",
                  Start::kTransfer,
                  Input::kTerminal,
                  "CREATE FATIGUE-CHECK-POINTS HOTSPOT HS2 'toe' CURRENT-SUPERELEMENT NODE 226 99999" + kHotspotTail +
                      "164" + kHotspotTail + "PRINT RUN-OVERVIEW HOTSPOTS\n",
                  0,
                  {"Element 99999 is not in the model or is not a KELDAR element.", "Element: 219", "Element? /0/",
                   "Hotspot HS2 created.", "HS2           ACTIVE    toe"},
                  {},
                  {"is not created"}},
        // From a file the command stops at the element, with its message.
        TrialCase{"WrongElementStopsTheFileThere",
                  Start::kTransfer,
                  Input::kCommandFile,
                  "CREATE FATIGUE-CHECK-POINTS HOTSPOT HS2 'toe' CURRENT-SUPERELEMENT NODE 226 99999" + kHotspotTail,
                  5,
                  {"Element 99999 is not in the model or is not a KELDAR element.", "Element: 219"},
                  {"INTERPOLATION POINT T/2", "Hotspot HS2 created."},
                  {}},
        // A point given by coordinates is checked at the accept.
        TrialCase{"WrongElementOfCoordinatesIsNotCreated",
                  Start::kTransfer,
                  Input::kTerminal,
                  "CREATE FATIGUE-CHECK-POINTS HOTSPOT HS3 'toe' CURRENT-SUPERELEMENT COORDINATES 600 0 15 99999" +
                      kHotspotTail + "PRINT RUN-OVERVIEW HOTSPOTS\n",
                  0,
                  {"Element 99999 is not in the model or is not a KELDAR element.", "Hotspot HS3 is not created.",
                   "saved and closed."},
                  {},
                  {"HS3           ACTIVE"}}),
    caseName);

// A hotspot whose read-out points are checked with another SN curve than
// the hotspot: the run's box and the print count the same failures, and
// the box shows each point's curve.
INSTANTIATE_TEST_SUITE_P(
    FailureCounts, PlainRefusals,
    ::testing::Values(TrialCase{
        "ReadOutPointsOfAnotherCurve",
        Start::kMainJob,
        Input::kCommandFile,
        "CREATE SN-CURVE D2 LOGA 'D' 3 12.164 7 DEFAULT-TAIL\nCREATE SN-CURVE F2 LOGA 'F' 3 11.855 7 DEFAULT-TAIL\n"
        "ASSIGN FATIGUE SN-CURVE ALL D2\nSELECT ELEMENT-TYPE ONLY IHEX20\nASSIGN FATIGUE SN-CURVE CURRENT F2\n"
        "RUN FATIGUE-CHECK R9 'hot' HOTSPOT-FATIGUE-CHECK YES YES YES\n"
        "PRINT FATIGUE-CHECK-RESULTS R9 HOTSPOT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0 HOTSPOTS-AND-INTERPOLATION-POINTS\n",
        0,
        {"|  Hotspot       Point         Usage     Conclusion   | SN curve",
         "|  TOE        |  Intp1t/2  |   1.59267 |  **Fail**    | F2",
         "|  TOE        |  Intp3t/2  |   1.50977 |  **Fail**    | F2", "Number of fatigue failures = 2",
         "Of these, 0 at hotspots and 2 at interpolation points.", "TOE      HotS     PASS 6.93E-01 164",
         "D2", "TOE      t1/2    *FAIL 1.59E+00 214", "F2", "Number of hotspots failed            : 0",
         "Number of interpolation points failed: 2"},
        {},
        {}}),
    caseName);

// A text with characters outside ASCII would be stored changed: it is
// refused where it is typed, and the text given again is kept as typed.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlainRefusals,
    ::testing::Values(
        TrialCase{"AccentedTextAskedAgainAtTheTerminal",
                  Start::kTransfer,
                  Input::kTerminal,
                  "CREATE SN-CURVE X1 LOGA 'Gr\xC3\xBC\xC3\x9F" "e, \xC3\x98 30 mm' 3 12.164 7 DEFAULT-TAIL\n"
                  "'Gruesse, D 30 mm' 3 12.164 7 DEFAULT-TAIL\nPRINT SN-CURVE X1\n",
                  0,
                  {"Description: 'Gr\xC3\xBC\xC3\x9F" "e, \xC3\x98 30 mm' is refused: a text may hold only ASCII characters",
                   "Description? /NONE/", "SN-curve X1 created", "X1 Gruesse, D 30 mm"},
                  {},
                  {"GrC<"}},
        TrialCase{"AccentedTextStopsTheFile",
                  Start::kTransfer,
                  Input::kCommandFile,
                  "CREATE SN-CURVE X1 LOGA 'Gr\xC3\xBC\xC3\x9F" "e' 3 12.164 7 DEFAULT-TAIL\nPRINT SN-CURVE X1\n",
                  2,
                  {"is refused: a text may hold only ASCII characters", "Input file error."},
                  {"SN-curve X1 created"},
                  {"GrC<"}}),
    caseName);

// Every direction of the example given the scatter diagram SHORT.
std::string shortSeas() {
  std::string c = "CREATE WAVE-STATISTICS SHORT 'short seas' SCATTER-DIAGRAM OCCURENCE ( 2.0 3.0 10 2.0 8.0 10 )\n"
                  "ASSIGN WAVE-SPECTRUM-SHAPE SHORT PIERSON-MOSKOWITZ ALL\n";
  for (int a = 0; a < 360; a += 30) c += "ASSIGN WAVE-STATISTICS " + std::to_string(a) + ".0 SHORT\n";
  return c;
}

// Warnings that say what they mean, once.
INSTANTIATE_TEST_SUITE_P(
    Warnings, PlainRefusals,
    ::testing::Values(
        // Direction probabilities summing to 0.7: the run says what the sum
        // does to the usage factors, and the print of its results keeps it.
        TrialCase{"DirectionProbabilitiesBelowOne",
                  Start::kMainJob,
                  Input::kCommandFile,
                  "ASSIGN WAVE-DIRECTION-PROBABILITY 0.0 0.0\nASSIGN WAVE-DIRECTION-PROBABILITY 90.0 0.0\n"
                  "ASSIGN WAVE-DIRECTION-PROBABILITY 180.0 0.0\n"
                  "RUN FATIGUE-CHECK R9 'hot' HOTSPOT-FATIGUE-CHECK YES YES YES\n"
                  "PRINT FATIGUE-CHECK-RESULTS R9 HOTSPOT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0 "
                  "HOTSPOTS-AND-INTERPOLATION-POINTS\n"
                  // The run keeps its own: the probabilities mended later do not change its print.
                  "ASSIGN WAVE-DIRECTION-PROBABILITY 0.0 0.12\nASSIGN WAVE-DIRECTION-PROBABILITY 90.0 0.06\n"
                  "ASSIGN WAVE-DIRECTION-PROBABILITY 180.0 0.12\n"
                  "PRINT FATIGUE-CHECK-RESULTS R9 HOTSPOT WORST-USAGE-FACTOR SUMMARY ABOVE 0.0 "
                  "HOTSPOTS-AND-INTERPOLATION-POINTS\n",
                  0,
                  {"Sum of wave direction probabilities is 0.7 usually be 1.000. Apply",
                   "The probabilities are used as they are, not scaled: every usage factor is",
                   "0.7 times what probabilities summing to 1.000 would give.", "Run R9 completed.",
                   "Design fatigue life          : 20.0 years",
                   "Wave direction probabilities : sum 0.7, not 1.000; every usage",
                   "                               factor is 0.7 times that of a sum of 1.000", "HotName",
                   "Wave direction probabilities : sum 0.7, not 1.000; every usage", "HotName"},
                  {"Sum of wave direction probabilities"},
                  {}},
        // A box whose least bound is above its greatest holds no element.
        TrialCase{"VolumeMinimumAboveMaximum",
                  Start::kTransfer,
                  Input::kCommandFile,
                  "SELECT VOLUME ONLY 1e9 -1e9 -80 80 -20 100\n",
                  5,
                  {"X min 1.0E+09 is above X max -1.0E+09: the box holds no element. Give",
                   "each axis its least bound first.", "The selection is left as it was."},
                  {},
                  {}},
        TrialCase{"VolumeZAxisTurnedAtTheTerminal",
                  Start::kTransfer,
                  Input::kTerminal,
                  "SELECT VOLUME ONLY 520 660 -80 80 100 -20\nSELECT VOLUME ONLY 520 660 -80 80 -20 100\n",
                  0,
                  {"Z min 100.0 is above Z max -20.0: the box holds no element.", "Number of elements selected: 19"},
                  {},
                  {}},
        // Sea states whose spectra lie partly above the run's frequencies:
        // the energy missed is said before the run.
        TrialCase{"FrequenciesEndBelowTheSpectrum",
                  Start::kMainJob,
                  Input::kCommandFile,
                  shortSeas() + "RUN FATIGUE-CHECK R9 'short' ELEMENT-FATIGUE-CHECK YES YES YES\n",
                  0,
                  {"The wave frequencies of the run, 0.2 to 1.94 rad/s, hold less than 90 %",
                   "of the wave energy of 1 of the 2 sea-state spectra; the spectrum at Tz",
                   "3.0 s holds 65 %.", "Run R9 completed."},
                  {"The wave frequencies of the run"},
                  {}},
        // The example's own sea is covered well enough: nothing is said.
        TrialCase{"ExampleSeaCovered",
                  Start::kMainJob,
                  Input::kCommandFile,
                  "",
                  0,
                  {"Run R3 completed."},
                  {},
                  {"The wave frequencies of the run", "Sum of wave direction probabilities"}}),
    caseName);

// The end of a session after a command that failed names that command;
// after a later command that was kept, nothing is dropped and nothing said.
INSTANTIATE_TEST_SUITE_P(
    Messages, PlainRefusals,
    ::testing::Values(
        TrialCase{"ExitNamesTheCommandThatFailed",
                  Start::kTransfer,
                  Input::kTerminal,
                  "DEFINE FATIGUE-CONSTANTS : : 30 : : : : NOSUCH ;\n",
                  0,
                  {"does not exist. Accumulate fatigue run is reset to",
                   "The changes of DEFINE FATIGUE-CONSTANTS, the command that failed, are", "not kept.", "saved and closed."},
                  {},
                  {}},
        // A refused command that changed nothing is not said to lose changes,
        // at once or at the end: a box refused before the selection is
        // touched, an EXCLUDE of a member that does not exist from the
        // selection the main job made.
        TrialCase{"RefusalsThatChangedNothingLoseNothing",
                  Start::kMainJob,
                  Input::kTerminal,
                  "SELECT VOLUME ONLY 700 600 -80 80 -20 100\nSELECT ELEMENTS EXCLUDE G 1 50 2\n",
                  0,
                  {"the box holds no element", "The selection is left as it was.", "does not exist.",
                   "saved and closed."},
                  {},
                  {"not kept"}},
        // A print file or plot file that cannot be made says why; an SVG
        // plot is not said to be opened before it fails.
        TrialCase{"PrintFileFolderMissing",
                  Start::kTransfer,
                  Input::kCommandFile,
                  "SET PRINT FILE LANDSCAPE 24 60 ./nofolder/ BIG\n",
                  5,
                  {"The print file ./nofolder/BIG.LIS cannot be opened.",
                   "It cannot be made or written: the folder ./nofolder does not exist."},
                  {},
                  {}},
        TrialCase{"PostScriptPlotFolderGone",
                  Start::kTransfer,
                  Input::kTerminal,
                  "!mkdir plots\nSET PLOT ON POSTSCRIPT A4 ./plots/ PL\n!rmdir plots\nDISPLAY SUPERELEMENT\nPLOT\n",
                  0,
                  {"The plot file cannot be opened through the graphics kernel:", "./plots/PL.PS",
                   "Error from QELM:NITTTY =", "It cannot be made or written: the folder ./plots does not exist."},
                  {},
                  {"Opened plot file"}},
        TrialCase{"SvgPlotFolderGone",
                  Start::kTransfer,
                  Input::kTerminal,
                  "!mkdir plots\nSET PLOT ON SVG A4 ./plots/ PL\n!rmdir plots\nDISPLAY SUPERELEMENT\nPLOT\n",
                  0,
                  {"The plot file cannot be opened:", "./plots/PL1.svg",
                   "It cannot be made or written: the folder ./plots does not exist."},
                  {},
                  {"Opened plot file"}},
        TrialCase{"ExitAfterALaterCommandKeptDropsNothing",
                  Start::kTransfer,
                  Input::kTerminal,
                  "DEFINE FATIGUE-CONSTANTS : : 30 : : : : NOSUCH ;\nDEFINE FATIGUE-CONSTANTS : : 40 ;\n",
                  0,
                  {"does not exist. Accumulate fatigue run is reset to", "saved and closed."},
                  {},
                  {"are not kept"}}),
    caseName);

// A command that needs the model, on a database without one, says so in
// the words of the other commands.
TEST(NewDatabase, RunOverviewSaysNoModelIsTransferred) {
  std::string tmpl = (fs::temp_directory_path() / "newdatabase.XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  const terminal_session::Result r =
      terminal_session::run(dir, {KELDAR_EXE, "/INTERFACE=LINE", "/PREFIX=./", "/NAME=DB", "/STATUS=NEW"},
                            "PRINT RUN-OVERVIEW RUNS\nFILE EXIT\n");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::size_t warned = r.out.find("WARNING - The database containing the KVN file");
  ASSERT_NE(warned, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("No model has been transferred yet: use FILE OPEN and FILE TRANSFER first.", warned),
            std::string::npos)
      << r.out;
  std::error_code ec;
  if (!HasFailure()) fs::remove_all(dir, ec);
}

// The start prompt at a terminal: the status offered follows the database
// named, and UNKNOWN is taken as the option takes it.
TEST(StartPrompt, StatusFollowsTheDatabaseNamed) {
  const struct {
    const char* name;
    bool exists;
    const char* typed;  // the status line
    const char* offered;
    const char* opened;  // what the start then says
  } cases[] = {
      {"MissingOffersNew", false, "", "Database File Status? /NEW/", "Model database ./DB.mod saved and closed."},
      {"ExistingOffersOld", true, "", "Database File Status? /OLD/", "Model database ./DB.mod saved and closed."},
      {"UnknownMakesAMissingOne", false, "UNKNOWN", "Database File Status? /NEW/",
       "Model database ./DB.mod saved and closed."},
      {"UnknownOpensAnExistingOne", true, "unknown", "Database File Status? /OLD/",
       "Model database ./DB.mod saved and closed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string tmpl = (fs::temp_directory_path() / "startprompt.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    if (c.exists) {
      const terminal_session::Result made = terminal_session::run(
          dir, {KELDAR_EXE, "/INTERFACE=LINE", "/PREFIX=./", "/NAME=DB", "/STATUS=NEW"}, "FILE EXIT\n");
      ASSERT_EQ(made.code, 0) << made.out;
      ASSERT_TRUE(fs::exists(dir / "DB.mod"));
    }
    const terminal_session::Result r = terminal_session::run(
        dir, {KELDAR_EXE, "/INTERFACE=LINE"}, std::string("./\nDB\n") + c.typed + "\nFILE EXIT\n");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(c.offered), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.opened), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("must be New or Old"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("does not match"), std::string::npos) << r.out;
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(dir, ec);
  }
}

}  // namespace
