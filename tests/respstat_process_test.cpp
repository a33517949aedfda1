// Process test of the response-statistics commands at the line-mode prompt,
// with the dialogs of a description read by /MENUFILE: FILE READ of a
// generated three-body results file, a wave statistic assigned to the wave
// direction, CREATE WAVE-SPECTRUM, a long-term response, short-term
// responses over the spectrum series and DELETE, then the stored rows met
// again by the commands that refuse or reuse them; a long-term response
// drawn on the recording device and drawn again by the replay.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "respstat/commands/hydro_file_test_support.h"
#include "respstat/display/display_test_support.h"

namespace {

// One sea state of one wave direction: what a long-term response needs.
const std::string kWaveStatistic =
    "CREATE WAVE-STATISTICS SCAT1 'one cell' SCATTER-DIAGRAM OCCURENCE ( 2.0 8.0 10 )\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE SCAT1 JONSWAP 3.3 0.07 0.09 ALL\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY 0 1.0\n"
    "ASSIGN WAVE-STATISTICS 0 SCAT1\n";

class ResponseStatisticsProcess : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rsproc.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    ASSERT_TRUE(iface_gen::writeKvf((dir / "THREE.KVF").string(), respstat::testing_support::bodyFile(3)));
  }
  std::vector<std::string> recordedDrawings(const std::string& name) const {
    return respstat::testing_support::recorded_drawings(dir / name);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Runs a session (STATUS NEW or OLD) on the command file INPUT; exit code and output.
  int run(const std::string& status, const std::string& input, const std::string& text, std::string& out,
          const std::string& menu = SHOWN_MENU) {
    const std::string in = (dir / input).string();
    {
      std::ofstream f(in);
      f << text;
    }
    // A session that hangs is ended and fails its test.
    const std::string cmd = "cd " + dir.string() + " && KELDAR_GRAPHICS_RECORD=" + (dir / (input + ".rec")).string() +
                            " timeout 120 " + std::string(KELDAR_EXE) +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=RS /STATUS=" + status + " /MENUFILE=" + menu +
                            " /COMMAND-FILE=" + in + " < /dev/null > " + in + ".out 2> " + in + ".err";
    const int rc = std::system(cmd.c_str());
    std::ifstream f(in + ".out");
    out.assign(std::istreambuf_iterator<char>(f), {});
    return rc;
  }
};

TEST_F(ResponseStatisticsProcess, ReadCreateLongTermAndDelete) {
  std::string out;
  ASSERT_EQ(run("NEW", "first.inp",
                "FILE READ KVF ./ THREE\n" +
                    kWaveStatistic +
                "CREATE WAVE-SPECTRUM PM 'North' PIERSON-MOSKOWITZ FULL-RANGE 4 10 2\n"
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 ( HEAVE PITCH )\n"
                "DELETE WAVE-SPECTRUM PM4\n"
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 HEAVE\n"
                "CREATE WAVE-SPECTRUM PM4 'again' PIERSON-MOSKOWITZ SINGLE 1 8\n"
                "CREATE SHORT-TERM-RESPONSE 0 PM 1 4 NONE ( HEAVE PITCH )\n"
                "FILE EXIT\n",
                out),
            0)
      << out;
  for (const char* want :
       {"Transferring data for body BODY1", "Transferring data for body BODY3",
        "Transferring matrices for coupled bodies", "Current body is now: BODY3",
        "from PM1 (Tz = 4.0) to PM4 (Tz = 10.0)", "Creating long term response for variable HEAVE",
        "Creating long term response for variable PITCH", "Deleted Wave Spectrum : PM4",
        // The stored rows met again: the long-term response exists, the
        // deleted spectrum's name is free.
        "Long term response already exist for HEAVE", "Created Pierson Moskowitz spectrum PM4 with Hs = 1.0 and Tz = 8.0",
        // A curve per variable over the four spectra of the series.
        "Created short term response", "Number:    1 using: STR-HEAVE  Dir=0.0  PM1-PM4",
        "Number:    2 using: STR-PITCH  Dir=0.0  PM1-PM4",
        "saved and closed."})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
}

// Bodies named in the results file and read in one session are met again
// in the next: it reopens their directories and makes the last body read
// current again, where the first session's long-term response lies.
TEST_F(ResponseStatisticsProcess, BodiesReadInOneSessionServeTheNext) {
  ASSERT_TRUE(iface_gen::writeKvf((dir / "NAMED.KVF").string(), respstat::testing_support::bodyFile(3, true)));
  std::string out;
  ASSERT_EQ(run("NEW", "read.inp",
                "FILE READ KVF ./ NAMED\n" +
                    kWaveStatistic +
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 HEAVE\n"
                "FILE EXIT\n",
                out),
            0)
      << out;
  ASSERT_NE(out.find("Current body is now: HULL3"), std::string::npos) << out;
  ASSERT_NE(out.find("Creating long term response for variable HEAVE"), std::string::npos) << out;
  ASSERT_EQ(run("OLD", "use.inp",
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 HEAVE\n"
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 PITCH\n"
                "FILE EXIT\n",
                out),
            0)
      << out;
  EXPECT_EQ(out.find("NOT OPEN"), std::string::npos) << out;
  EXPECT_EQ(out.find("No response variable"), std::string::npos) << out;
  for (const char* want : {"Long term response already exist for HEAVE",
                           "Creating long term response for variable PITCH", "saved and closed."})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
}

// SELECT DATA-SET at the prompt makes another body current: the next
// command works on its response data, the next session starts with it;
// a name that is no data set stops the command file.
TEST_F(ResponseStatisticsProcess, SelectDataSetAtThePrompt) {
  std::string out;
  ASSERT_EQ(run("NEW", "select.inp",
                "FILE READ KVF ./ THREE\n"
                "SELECT DATA-SET BODY1\n" +
                    kWaveStatistic + "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 HEAVE\nFILE EXIT\n",
                out),
            0)
      << out;
  const std::size_t read = out.find("Current body is now: BODY3"), chosen = out.find("Current body is now: BODY1");
  ASSERT_NE(read, std::string::npos) << out;
  ASSERT_NE(chosen, std::string::npos) << out;
  EXPECT_LT(read, chosen);
  EXPECT_NE(out.find("Creating long term response for variable HEAVE"), std::string::npos) << out;
  // BODY1 holds the long-term response; BODY3, where FILE READ left the
  // session, does not.
  ASSERT_EQ(run("OLD", "again.inp",
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 HEAVE\n"
                "SELECT DATA-SET BODY3\n"
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 HEAVE\nFILE EXIT\n",
                out),
            0)
      << out;
  const std::size_t exists = out.find("Long term response already exist for HEAVE"),
                    created = out.find("Creating long term response for variable HEAVE");
  ASSERT_NE(exists, std::string::npos) << out;
  ASSERT_NE(created, std::string::npos) << out;
  EXPECT_LT(exists, created);
  EXPECT_NE(run("OLD", "unknown.inp", "SELECT DATA-SET NOSUCH\nFILE EXIT\n", out), 0) << out;
  // The list offers the data sets; line mode refuses the name before the
  // command runs.
  std::ifstream f(dir / "unknown.inp.err");
  const std::string err(std::istreambuf_iterator<char>(f), {});
  EXPECT_NE(err.find("Input: NOSUCH does not match alternative list"), std::string::npos) << err;
}

// A body read again in the next session, where the database holds its
// name already, is refused; the body of the first session stays as it was.
TEST_F(ResponseStatisticsProcess, ABodyReadAgainInTheNextSessionIsRefused) {
  ASSERT_TRUE(iface_gen::writeKvf((dir / "ONE.KVF").string(), respstat::testing_support::bodyFile(1, true)));
  std::string out;
  ASSERT_EQ(run("NEW", "read.inp", "FILE READ KVF ./ ONE\nFILE EXIT\n", out), 0) << out;
  ASSERT_NE(out.find("Current body is now: HULL1"), std::string::npos) << out;
  EXPECT_EQ(run("OLD", "again.inp", "FILE READ KVF ./ ONE\nFILE EXIT\n", out), 5 << 8) << out;
  EXPECT_NE(out.find("The data base holds a data set named HULL1"), std::string::npos) << out;
  EXPECT_EQ(out.find("Transferring data for body"), std::string::npos) << out;
  EXPECT_EQ(out.find("NOT OPEN"), std::string::npos) << out;
  ASSERT_EQ(run("OLD", "use.inp", kWaveStatistic + "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 HEAVE\nFILE EXIT\n", out), 0)
      << out;
  EXPECT_NE(out.find("Creating long term response for variable HEAVE"), std::string::npos) << out;
}

// A superelement and bodies do not share directories: the first
// superelement's directories 2 to 5 hold bodies here, so its transfer is
// refused and the bodies stay.
TEST_F(ResponseStatisticsProcess, TransferRefusedWhereBodiesLie) {
  ASSERT_EQ(std::system((std::string(MODEL_GEN) + " " + (dir / "WAVES.KVN").string() + " 0,30 > /dev/null").c_str()), 0);
  std::string out;
  ASSERT_EQ(run("NEW", "read.inp", "FILE READ KVF ./ THREE\nFILE EXIT\n", out), 0) << out;
  EXPECT_NE(run("OLD", "move.inp", "FILE OPEN ./ WAVES ' '\nFILE TRANSFER 1 ' '\nFILE EXIT\n", out), 0) << out;
  EXPECT_NE(out.find("Directory 2 of the model database holds a body of the response data"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("Superelement SE1 transferred"), std::string::npos) << out;
  ASSERT_EQ(run("OLD", "again.inp",
                kWaveStatistic +
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 HEAVE\n"
                "FILE EXIT\n",
                out),
            0)
      << out;
  EXPECT_NE(out.find("Creating long term response for variable HEAVE"), std::string::npos) << out;
}

// A long-term response drawn by DISPLAY at the line-mode prompt and drawn
// again by the replay from what the first display remembered.
TEST_F(ResponseStatisticsProcess, LongTermResponseDisplayedAndReplayed) {
  std::string out;
  ASSERT_EQ(run("NEW", "show.inp",
                "FILE READ KVF ./ THREE\n" +
                    kWaveStatistic +
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 ( HEAVE PITCH )\n"
                "DISPLAY LONG-TERM-RESPONSE RESPONSE-VARIABLE ( HEAVE PITCH ) LOG-Q 0\n"
                "DISPLAY REFRESH-RESPONSE-GRAPH\n"
                "FILE EXIT\n",
                out),
            0)
      << out;
  EXPECT_EQ(out.find("No long term response is displayed"), std::string::npos) << out;
  EXPECT_EQ(out.find("illegal"), std::string::npos) << out;
  const auto drawings = recordedDrawings("show.inp.rec");
  ASSERT_EQ(drawings.size(), 2u) << out;
  EXPECT_NE(drawings[0].find("BEGIN DISPLAY GRAPH VINTRAMO GRAPH"), std::string::npos) << drawings[0];
  // The replay draws the same picture.
  EXPECT_EQ(drawings[1], drawings[0]);
  EXPECT_NE(out.find("saved and closed."), std::string::npos) << out;
  // The request is kept in the database: the next session draws it again,
  // and the rows it shows are met by CREATE.
  ASSERT_EQ(run("OLD", "again.inp",
                "DISPLAY REFRESH-RESPONSE-GRAPH\n"
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 HEAVE\n"
                "FILE EXIT\n",
                out),
            0)
      << out;
  EXPECT_NE(out.find("Long term response already exist for HEAVE"), std::string::npos) << out;
  const auto next = recordedDrawings("again.inp.rec");
  ASSERT_EQ(next.size(), 1u) << out;
  EXPECT_EQ(next[0], drawings[0]);
}

// Short-term responses over a spectrum series drawn by DISPLAY at the
// line-mode prompt, and drawn again by the replay.
TEST_F(ResponseStatisticsProcess, ShortTermResponsesDisplayedAndReplayed) {
  std::string out;
  ASSERT_EQ(run("NEW", "graphs.inp",
                "FILE READ KVF ./ THREE\n" +
                    kWaveStatistic +
                "CREATE WAVE-SPECTRUM PM 'North' PIERSON-MOSKOWITZ FULL-RANGE 4 10 2\n"
                "CREATE SHORT-TERM-RESPONSE 0 PM 1 4 NONE ( HEAVE PITCH )\n"
                "DISPLAY SHORT-TERM-RESPONSE ( 1 2 )\n"
                "DISPLAY REFRESH-RESPONSE-GRAPH\n"
                "FILE EXIT\n",
                out),
            0)
      << out;
  for (const char* refusal : {"No short term response is displayed", "does not exist", "has not been calculated",
                              "Too many curves", "illegal"})
    EXPECT_EQ(out.find(refusal), std::string::npos) << refusal << "\n" << out;
  const auto drawings = recordedDrawings("graphs.inp.rec");
  ASSERT_EQ(drawings.size(), 2u) << out;
  const std::size_t at = drawings[0].find("BEGIN DISPLAY GRAPH VINTRAMO GRAPH");
  ASSERT_NE(at, std::string::npos) << drawings[0];
  EXPECT_NE(drawings[0].find("\n5.", at), std::string::npos) << drawings[0];
  EXPECT_EQ(drawings[1], drawings[0]);
  EXPECT_NE(out.find("saved and closed."), std::string::npos) << out;
}

// The transfer-function dialog offers both orders; in a database without
// second-order functions it opens all the same and draws the first order.
TEST_F(ResponseStatisticsProcess, FirstOrderTransferFunctionsWithoutSecondOrder) {
  std::string out;
  ASSERT_EQ(run("NEW", "rva.inp",
                "FILE READ KVF ./ THREE\n"
                "DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( HEAVE PITCH ) 0\n"
                "FILE EXIT\n",
                out),
            0)
      << out;
  EXPECT_EQ(out.find("No Second order response variable exist"), std::string::npos) << out;
  const auto drawings = recordedDrawings("rva.inp.rec");
  ASSERT_EQ(drawings.size(), 1u) << out;
  EXPECT_EQ(respstat::testing_support::recorded_curves(drawings[0]), 2) << drawings[0];
}

// Every graph of a results file with matrices, couplings, sections,
// fluid-kinematics points and second-order forces, typed at the prompt
// (with long-term responses of the sections): one drawing per command with
// its curves, and the replay of the last.
TEST_F(ResponseStatisticsProcess, GraphsOfMatricesPointsSectionsAndSecondOrder) {
  ASSERT_TRUE(iface_gen::writeKvf((dir / "FULL.KVF").string(), respstat::testing_support::fullBodyFile(3)));
  // A refresh draws the display before it again.
  const std::string_view kRefresh = "DISPLAY REFRESH-RESPONSE-GRAPH";
  struct Case {
    const char* command;
    int curves;
  };
  const Case cases[] = {
      // Bodies x elements.
      {"DISPLAY MATRIX ADDED-MASS ( BODY1 BODY2 ) ( 11 33 )", 4},
      {"DISPLAY MATRIX ADDED-MASS ( BODY1-BODY2 BODY3-BODY1 ) ( 11 22 )", 4},
      {"DISPLAY MATRIX POTENTIAL-DAMPING ( BODY2 ) ( 11 12 )", 2},
      {"DISPLAY MATRIX TOTAL-DAMPING ( BODY1 BODY3 ) ( 11 22 66 )", 6},
      {"DISPLAY REFRESH-RESPONSE-GRAPH", 6},
      // One per point.
      {"DISPLAY SPECIFIC-POINT ( FKPT1 FKPT2 ) YZ-PLANE", 2},
      {"DISPLAY RESPONSE-VARIABLE SECOND-ORDER SURFACE FRCDIF1 0 0", 1},
      {"DISPLAY REFRESH-RESPONSE-GRAPH", 1},
      {"DISPLAY RESPONSE-VARIABLE SECOND-ORDER CONTOUR FRCDIF3 0 0", 1},
      // One cut per response and direction pair.
      {"DISPLAY RESPONSE-VARIABLE SECOND-ORDER GRAPH ( FRCDIF1 FRCDIF3 ) 0 0 0.5", 2},
      {"DISPLAY REFRESH-RESPONSE-GRAPH", 2},
      // One diagram over the sections 1 to 3 per frequency.
      {"DISPLAY SECTIONAL-FORCE-DIAGRAM 1 0 ( 0.5 1.0 ) 1 3", 2},
      // One over the sections per direction.
      {"DISPLAY LONG-TERM-RESPONSE SECTIONAL-FORCE-DIAGRAM 1 4 1 3 ( 0 )", 1},
      {"DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( HEAVE SECL11 SECL32 ) 0", 3},
      {"DISPLAY REFRESH-RESPONSE-GRAPH", 3},
  };
  std::string input = "FILE READ KVF ./ FULL\n" + kWaveStatistic +
                      "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 ( SECL11 SECL21 SECL31 )\n";
  for (const Case& c : cases) input += std::string(c.command) + "\n";
  std::string out;
  ASSERT_EQ(run("NEW", "full.inp", input + "FILE EXIT\n", out), 0) << out;
  for (const char* refusal : {"Cannot", "is displayed", "exist", "has not been", "illegal", "ignored"})
    EXPECT_EQ(out.find(refusal), std::string::npos) << refusal << "\n" << out;
  const auto drawings = recordedDrawings("full.inp.rec");
  ASSERT_EQ(drawings.size(), std::size(cases)) << out;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::to_string(i) + ": " + cases[i].command);
    EXPECT_EQ(respstat::testing_support::recorded_curves(drawings[i]), cases[i].curves);
    if (std::string_view(cases[i].command) == kRefresh) {
      EXPECT_EQ(drawings[i], drawings[i - 1]);
    }
  }
}

// Long-term slamming at a specific point of the results file, typed at the
// prompt: the rows are stored under the point and the slamming display
// draws them.
TEST_F(ResponseStatisticsProcess, LongTermSlammingAtASpecificPoint) {
  ASSERT_TRUE(iface_gen::writeKvf((dir / "FULL.KVF").string(), respstat::testing_support::fullBodyFile(3)));
  std::string out;
  ASSERT_EQ(run("NEW", "slam.inp",
                "FILE READ KVF ./ FULL\n" + kWaveStatistic +
                    "CREATE LONG-TERM-RESPONSE SLAMMING 0 FKPT2 1.5 0.02\n"
                    "DISPLAY LONG-TERM-RESPONSE SLAMMING FKPT2 LOG-Q 0\n"
                    "FILE EXIT\n",
                out),
            0)
      << out;
  for (const char* want : {"Creating long term slamming in station FKPT2", "saved and closed."})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  for (const char* refusal : {"not offered", "Cannot", "is displayed", "does not exist", "ERROR"})
    EXPECT_EQ(out.find(refusal), std::string::npos) << refusal << "\n" << out;
  const auto drawings = recordedDrawings("slam.inp.rec");
  ASSERT_EQ(drawings.size(), 1u) << out;
  // The direction and all directions together.
  EXPECT_EQ(respstat::testing_support::recorded_curves(drawings[0]), 2);
}

// The module's graph display and the environment library's share the
// drawing library's graph displays; a refresh redraws whichever of them was
// drawn last.
TEST_F(ResponseStatisticsProcess, ModuleAndEnvironmentDisplaysRefreshTheLastOne) {
  std::string out;
  ASSERT_EQ(run("NEW", "both.inp",
                "FILE READ KVF ./ THREE\n" +
                    kWaveStatistic +
                "CREATE LONG-TERM-RESPONSE RESPONSE-VARIABLE 0 HEAVE\n"
                "CREATE SN-CURVE C1 LOGA 'loga curve' 3 12.164 7 DEFAULT-TAIL\n"
                "DISPLAY SN-CURVE C1\n"
                "DISPLAY LONG-TERM-RESPONSE RESPONSE-VARIABLE HEAVE LOG-Q 0\n"
                "DISPLAY REFRESH-RESPONSE-GRAPH\n"
                "DISPLAY SN-CURVE C1\n"
                "DISPLAY REFRESH-RESPONSE-GRAPH\n"
                "FILE EXIT\n",
                out),
            0)
      << out;
  const auto drawings = recordedDrawings("both.inp.rec");
  ASSERT_EQ(drawings.size(), 5u) << out;
  EXPECT_NE(drawings[0].find("BEGIN DISPLAY GRAPH HAVKO GRAPH"), std::string::npos);
  EXPECT_NE(drawings[1].find("BEGIN DISPLAY GRAPH VINTRAMO GRAPH"), std::string::npos);
  EXPECT_EQ(drawings[2], drawings[1]);
  EXPECT_EQ(drawings[3], drawings[0]);
  EXPECT_EQ(drawings[4], drawings[0]);
}

// A series whose periods outnumber the names its prefix can number is
// refused before any spectrum is made, however far its range reaches: a huge
// range by a tiny increment is not walked to its end.
TEST_F(ResponseStatisticsProcess, SeriesLongerThanItsNamesIsRefused) {
  struct Case {
    const char* command;
    const char* message;
  };
  const Case cases[] = {
      {"CREATE WAVE-SPECTRUM PO 'x' PIERSON-MOSKOWITZ FULL-RANGE 4 1e30 0.0001\n",
       "The number  1000000 does not fit behind the name prefix PO"},
      {"CREATE WAVE-SPECTRUM ABCD 'x' ISSC FULL-RANGE 1 3 0.0001\n",
       "The number    10000 does not fit behind the name prefix ABCD"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(run("NEW", "series.inp", std::string("FILE READ KVF ./ THREE\n") + c.command + "FILE EXIT\n", out), 5 << 8)
        << c.command << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.command << out;
    EXPECT_NE(out.find("no wave spectrum is created"), std::string::npos) << c.command << out;
    EXPECT_EQ(out.find("Creating full range"), std::string::npos) << c.command << out;
  }
}

// Wave-spectrum input that would store a wrong row is refused with a word
// and stops the command file: a blank name, and a rotation of a directional
// spectrum that float arithmetic cannot turn exactly; a modest rotation is
// taken.
TEST_F(ResponseStatisticsProcess, WaveSpectrumInputRefusedWithAReason) {
  const std::string directional = "CREATE WAVE-SPECTRUM D2 'x' 2D-USER-SPECIFIED ( 0 0.5 1 90 0.5 1 )\n";
  struct Case {
    std::string commands;
    int exit_code;
    const char* message;  // shown, or nullptr
  };
  const Case cases[] = {
      {"CREATE WAVE-SPECTRUM ' ' 'x' PIERSON-MOSKOWITZ SINGLE 1 8\n", 5 << 8,
       "The name is blank: give a name of 1 to 8 characters"},
      {directional + "CHANGE WAVE-SPECTRUM D2 : 1e30\n", 5 << 8,
       "Rotation refused: give at most 1000000 degrees either way"},
      {directional + "CHANGE WAVE-SPECTRUM D2 : -2e6\n", 5 << 8,
       "Rotation refused: give at most 1000000 degrees either way"},
      {directional + "CHANGE WAVE-SPECTRUM D2 : 720.5\n", 0, nullptr},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(run("NEW", "spectrum.inp", c.commands + "FILE EXIT\n", out), c.exit_code) << c.commands << out;
    if (c.message) {
      EXPECT_NE(out.find(c.message), std::string::npos) << c.commands << out;
    } else {
      EXPECT_EQ(out.find("refused"), std::string::npos) << c.commands << out;
    }
    EXPECT_EQ(out.find("is already in use"), std::string::npos) << c.commands << out;
  }
}

// PLOT and FILE PLOT after a graph of the module write the plot file, as
// after the other displays: each graph of the table is drawn again into its
// own file.
TEST_F(ResponseStatisticsProcess, PlotWritesTheResponseGraphs) {
  struct Case {
    const char* display;
    const char* plot;
  } cases[] = {
      {"DISPLAY SHORT-TERM-RESPONSE ( 1 2 )", "PLOT"},
      {"DISPLAY SHORT-TERM-RESPONSE ( 1 )", "FILE PLOT"},
      {"DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( HEAVE PITCH ) 0", "PLOT"},
      {"DISPLAY SHORT-TERM-RESPONSE ( 2 )\nDISPLAY REFRESH-RESPONSE-GRAPH", "PLOT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    std::filesystem::remove(dir / "P1.svg");
    std::string out;
    ASSERT_EQ(run("NEW", "plot.inp",
                  "FILE READ KVF ./ THREE\n"
                  "CREATE WAVE-SPECTRUM PM 'North' PIERSON-MOSKOWITZ FULL-RANGE 4 10 2\n"
                  "CREATE SHORT-TERM-RESPONSE 0 PM 1 4 NONE ( HEAVE PITCH )\n"
                  "SET PLOT ON SVG A4 ./ P\n" +
                      std::string(c.display) + "\n" + c.plot + "\nFILE EXIT\n",
                  out, SHIPPED_MENU),
              0)
        << out;
    EXPECT_NE(out.find("Opened plot file: ./P1.svg"), std::string::npos) << out;
    std::ifstream f(dir / "P1.svg");
    const std::string svg((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(svg.find("<path"), std::string::npos) << out;
  }
}

// Wave spectra at and past the edges of their values, through the
// description shipped beside the program: a spectrum that cannot be
// computed is refused with its ranges and nothing is made; one that can is
// made, and a short-term response over it completes. No value ends the
// session with a fatal error.
TEST_F(ResponseStatisticsProcess, WaveSpectraAtTheEdgesOfTheirValues) {
  constexpr const char* kGamma = "its spectral moments cannot be computed.";
  constexpr const char* kOchi = "The peak periods and shape factors must be greater than 0 (the least";
  constexpr const char* kJonswap = "(as kept, in single precision): its ordinates cannot be computed.";
  struct Case {
    std::string spectrum;
    const char* message;  // the refusal, or nullptr when the spectrum is made
    std::string series = "S 1 1";  // the spectra of the short-term response: S1, or S11 to S14
  } cases[] = {
      {"GENERAL-GAMMA SINGLE 2 8 3 4", kGamma},
      {"GENERAL-GAMMA FULL-RANGE 4 10 2 5 1.9e-23", kGamma, "S1 1 4"},
      {"GENERAL-GAMMA SINGLE 2 8 2.5 3", kGamma},
      {"GENERAL-GAMMA SINGLE 2 8 250 4", kGamma},
      {"GENERAL-GAMMA SINGLE 2 8 5 150", kGamma},
      {"GENERAL-GAMMA SINGLE 2 8 5 4", nullptr},
      {"GENERAL-GAMMA FULL-RANGE 4 10 2 5 0.1", nullptr, "S1 1 4"},
      {"OCHI-HUBBLE SINGLE 2 12 1e-300 1 6 1", kOchi},
      {"OCHI-HUBBLE SINGLE 2 1e-60 1 1 6 1", kOchi},
      {"OCHI-HUBBLE SINGLE 2 12 1 1 6 1e-50", kOchi},
      {"OCHI-HUBBLE SINGLE 2 12 1e-40 1 6 1e30", nullptr},
      {"JONSWAP SINGLE HS-TZ 2 8 1e-100 0.07 0.09", kJonswap},
      {"JONSWAP SINGLE HS-TZ 2 8 3.3 0.07 1e-30", kJonswap},
      {"JONSWAP FULL-RANGE HS-TZ 4 10 2 1e-50 0.07 0.09", kJonswap, "S1 1 4"},
      {"JONSWAP FULL-RANGE HS-TZ 4 10 2 1e30 0.07 0.09", nullptr, "S1 1 4"},
      {"JONSWAP SINGLE HS-TZ 2 8 3.3 0.07 0.09", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spectrum);
    std::string out;
    const int rc = run("NEW", "edge.inp",
                       "FILE READ KVF ./ THREE\n"
                       "CREATE WAVE-SPECTRUM S1 'edge' " + c.spectrum + "\n"
                       "CREATE SHORT-TERM-RESPONSE 0 " + c.series + " NONE HEAVE\n"
                       "FILE EXIT\n",
                       out, SHIPPED_MENU);
    EXPECT_EQ(out.find("FATAL"), std::string::npos) << out;
    EXPECT_EQ(out.find("WIND-UP"), std::string::npos) << out;
    if (c.message) {
      EXPECT_EQ(rc, 5 << 8) << out;
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
      EXPECT_NE(out.find("The wave spectrum is NOT created."), std::string::npos) << out;
      EXPECT_EQ(out.find("Created short term response"), std::string::npos) << out;
    } else {
      EXPECT_EQ(rc, 0) << out;
      EXPECT_NE(out.find("Created short term response"), std::string::npos) << out;
    }
  }
}

}  // namespace

namespace {

// The prints of structural runs on a database of floating bodies say that
// there are none, not that the database is damaged.
TEST_F(ResponseStatisticsProcess, RunPrintsOfFloatingBodiesSayThereAreNoStructuralRuns) {
  std::string out;
  const int rc = run("NEW", "bodies.inp", "FILE READ KVF ./ THREE\nPRINT RUN-OVERVIEW RUNS\nFILE EXIT\n", out);
  EXPECT_TRUE(WIFEXITED(rc)) << out;
  EXPECT_NE(out.find("The model database holds floating bodies and no structural runs."), std::string::npos) << out;
  EXPECT_EQ(out.find("cannot be read"), std::string::npos) << out;
}


// A database of floating bodies holds no structural model: the commands on
// the structure say so and read nothing of a results file.
TEST_F(ResponseStatisticsProcess, CommandsOnTheStructureSayThatBodiesAreNoModel) {
  std::string out;
  ASSERT_EQ(run("NEW", "read.inp", "FILE READ KVF ./ THREE\nFILE EXIT\n", out), 0) << out;
  const char* const commands[] = {
      "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'x' CURRENT-SUPERELEMENT NODE 1 1 NODE 2 2 NODE 3 3 SKIP\n",
      "SELECT ELEMENTS ONLY ALL\n",
      "RUN FATIGUE-CHECK R1 'x' ELEMENT-FATIGUE-CHECK NO NO NO\n",
  };
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    EXPECT_EQ(run("OLD", "structure.inp", std::string(command) + "FILE EXIT\n", out), 5 << 8) << out;
    EXPECT_NE(out.find("The model database holds floating bodies and no structural model."), std::string::npos)
        << out;
    for (const char* unwanted : {"GNRC73", "Impossible file type", "FATAL"})
      EXPECT_EQ(out.find(unwanted), std::string::npos) << unwanted << "\n" << out;
  }
}

}  // namespace
