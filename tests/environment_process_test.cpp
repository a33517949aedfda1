// Process tests of the environment and SN-curve commands and of the runs
// that use them: a curve deleted after a transfer, curves whose damage
// cannot be computed, scatter diagrams whose probabilities do not sum to
// one, the default fatigue safety factor, and wave spectra whose moments
// are undefined or cannot be computed, each typed at the line-mode prompt of a new database and,
// where it matters, followed by a reopening of the saved database.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fatigue/selection/selection_test_support.h"
#include "frontend/line/linemode.h"
#include "tests/box_run_model.h"
#include "tools/iface_gen.h"

namespace {

using box_run::count;
using box_run::readFile;

class EnvironmentProcess : public selection::test::SelectionModel {
 protected:
  std::string out;

  // Runs keldar on COMMANDS against the box model's results file and
  // returns its exit code; the screen output is in OUT.
  int session(const std::string& commands, const char* status = "NEW") {
    EXPECT_TRUE(iface_gen::writeBytes(path("BOX.KVN"), iface_gen::buildKvn(box_run::boxModel())));
    {
      std::ofstream f(path("e.inp"));
      f << commands;
    }
    const std::string cmd = std::string(KELDAR_EXE) + " /INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=" + status +
                            " /COMMAND-FILE=e.inp < /dev/null > out.txt 2> err.txt";
    const int rc = std::system(cmd.c_str());
    out = readFile(path("out.txt")) + readFile(path("err.txt"));
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
};

// A command file whose command is refused or fails ends there with this
// exit code; the session still saves the database.
using frontend::kExitCommandFailed;

const char* kTransfer = "FILE OPEN ./ BOX WAVES\nFILE TRANSFER 1 TOP\n";

// The one-cell sea of the box model on direction 0 and the element 101
// with curve C1 and its stress points, ready for a run.
std::string runOf(const std::string& curve, const std::string& scatter = "OCCURENCE ( 2.0 8.0 1 )") {
  return std::string(kTransfer) + "CREATE WAVE-STATISTICS SCAT1 'one cell' SCATTER-DIAGRAM " + scatter +
         "\nASSIGN WAVE-SPECTRUM-SHAPE SCAT1 PIERSON-MOSKOWITZ ALL\n"
         "ASSIGN WAVE-DIRECTION-PROBABILITY 0 1.0\nASSIGN WAVE-STATISTICS 0 SCAT1\n" +
         curve +
         "SELECT ELEMENTS ONLY 101\nASSIGN FATIGUE SN-CURVE 101 C1\nASSIGN FATIGUE SCF ALL 1 1 1\n"
         "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
         "RUN FATIGUE-CHECK E1 'element run' ELEMENT-FATIGUE-CHECK NO NO NO\n";
}

// A curve deleted after a transfer: the library curve goes, the curve
// assigned to an element stays with the reason, and the session goes on.
TEST_F(EnvironmentProcess, DeleteSnCurveAfterATransferDeletesOrRefuses) {
  EXPECT_EQ(session(std::string(kTransfer) +
                    "DELETE SN-CURVE DOE-E\n"
                    "CREATE SN-CURVE C1 LOGA 'one slope' 3 12 20 HORISONTAL-TAIL\n"
                    "SELECT ELEMENTS ONLY 101\nASSIGN FATIGUE SN-CURVE 101 C1\n"
                    "DELETE SN-CURVE C1\nFILE EXIT\n"),
            kExitCommandFailed)
      << out;
  EXPECT_NE(out.find("SN-curve DOE-E deleted"), std::string::npos) << out;
  EXPECT_NE(out.find("SN-curve C1 is assigned to 1 elements or check positions and is not"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("FATAL"), std::string::npos) << out;
  EXPECT_NE(out.find("saved and closed"), std::string::npos) << out;
}

// The curve of the dialog's own defaults for the second segment, the
// second slope throughout: made with its knee at N0, and a run on it
// completes.
TEST_F(EnvironmentProcess, ATwoSlopeCurveWithTheSecondSlopeThroughoutIsCreatedAndRuns) {
  EXPECT_EQ(session(runOf("CREATE SN-CURVE C1 LOGA 'two' 3 12.164 7 ARBITRARY-TAIL 5 ALIGNED-WITH-SECOND\n") +
                    "FILE EXIT\n"),
            0)
      << out;
  EXPECT_EQ(out.find("S at intersection of SN-curve segments is negative or null"), std::string::npos) << out;
  EXPECT_NE(out.find("SN-curve C1 created"), std::string::npos) << out;
  EXPECT_NE(out.find("Run E1 completed."), std::string::npos) << out;
}

// Runs on curves whose damage cannot be computed (slopes far beyond the
// gamma function) fail with one report of the element, never pass.
TEST_F(EnvironmentProcess, ARunWhoseDamageCannotBeComputedFails) {
  for (const char* tail : {"DEFAULT-TAIL", "HORISONTAL-TAIL"}) {
    session(runOf(std::string("CREATE SN-CURVE C1 LOGA 'steep' 3e38 3e38 7 ") + tail + "\n") + "FILE EXIT\n");
    EXPECT_NE(out.find("SN-curve C1 created"), std::string::npos) << tail << out;
    EXPECT_EQ(count(out, "Error fatigue checking element 101"), 1) << tail << out;
    EXPECT_EQ(count(out, "Error in gamma function"), 1) << tail << out;
    EXPECT_NE(out.find("Run attempt E1 failed"), std::string::npos) << tail << out;
    EXPECT_EQ(out.find("passed without fatigue failure"), std::string::npos) << tail << out;
    EXPECT_EQ(out.find("Run E1 completed."), std::string::npos) << tail << out;
  }
}

// Scatter diagrams whose probabilities do not sum to one: a run warns of
// a sum off one and goes on, refuses a sum of zero.
TEST_F(EnvironmentProcess, ScatterDiagramProbabilitiesNotSummingToOneAreReported) {
  struct Case {
    const char* cells;
    const char* message;  // nullptr: no message
    bool completes;
  };
  const Case cases[] = {
      {"( 2.0 8.0 0.6 2.0 9.0 0.6 )", "Sum of probabilities of wave statistics SCAT1 is 1.2 and should usually",
       true},
      {"( 2.0 8.0 0 2.0 9.0 0 )", "Sum of probabilities of wave statistics SCAT1 is zero.", false},
      {"( 2.0 8.0 0.4 2.0 9.0 0.6 )", nullptr, true},
  };
  const std::string curve = "CREATE SN-CURVE C1 LOGA 'one slope' 3 12 20 HORISONTAL-TAIL\n";
  for (const Case& c : cases) {
    EXPECT_EQ(session(runOf(curve, std::string("PROBABILITY ") + c.cells) + "FILE EXIT\n"),
              c.completes ? 0 : kExitCommandFailed)
        << c.cells << out;
    if (c.message != nullptr) EXPECT_EQ(count(out, c.message), 1) << c.cells << out;
    else EXPECT_EQ(out.find("Sum of probabilities of wave statistics"), std::string::npos) << c.cells << out;
    EXPECT_EQ(out.find("Run E1 completed.") != std::string::npos, c.completes) << c.cells << out;
  }
}

// The one-cell statistics SCAT1 on direction 0 with the spectrum shape
// SPECTRUM (its words and parameters).
std::string spectrumShape(const std::string& spectrum) {
  return std::string(kTransfer) +
         "CREATE WAVE-STATISTICS SCAT1 'one cell' SCATTER-DIAGRAM OCCURENCE ( 2.0 8.0 1 )\n"
         "ASSIGN WAVE-DIRECTION-PROBABILITY 0 1.0\nASSIGN WAVE-STATISTICS 0 SCAT1\n"
         "ASSIGN WAVE-SPECTRUM-SHAPE SCAT1 " + spectrum + " ALL\n";
}
// ... with a general gamma shape of exponents L and N.
std::string gammaShape(const std::string& ln) { return spectrumShape("GENERAL-GAMMA " + ln); }

// General gamma shapes whose moments are undefined or cannot be computed
// are refused with their range, and the saved database reopens; a shape
// near the edge of the range (7 29, whose gamma tables once lost their
// precision at every start) is taken and computes without a word.
TEST_F(EnvironmentProcess, GeneralGammaShapesOutsideTheirRangeAreRefused) {
  struct Case {
    const char* ln;
    bool accepted;
  };
  for (const Case& c : {Case{"1 4", false}, Case{"7 720", false}, Case{"7 29", true}}) {
    SCOPED_TRACE(c.ln);
    EXPECT_EQ(session(gammaShape(c.ln) + "FILE EXIT\n"), c.accepted ? 0 : kExitCommandFailed) << out;
    if (!c.accepted) {
      for (const char* want : {"General gamma spectrum with factor L", "its spectral moments cannot be computed.",
                               "L must be greater than 3 and than 5 - N and at most 200.0,",
                               "N greater than 0 and at most 100.0,", "and (L - 1)/N at most 160.0.",
                               "The spectrum shape is NOT assigned."})
        EXPECT_NE(out.find(want), std::string::npos) << want << out;
    }
    EXPECT_EQ(session("FILE EXIT\n", "OLD"), 0) << out;
    EXPECT_EQ(out.find("FATAL"), std::string::npos) << out;
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
  }
}

// JONSWAP shapes whose ordinates cannot be computed (a gamma that is 0 in
// single precision, a sigma B whose square is) are refused with their
// ranges, and the database reopens without a shape it cannot compute; a
// gamma outside the usual range is taken with one warning and runs.
TEST_F(EnvironmentProcess, JonswapShapesOutsideTheirRangeAreRefusedAndUnusualOnesWarned) {
  struct Case {
    const char* parameters;
    bool accepted, warned;
  };
  const Case cases[] = {{"1e-100 0.07 0.09", false, false}, {"1e-300 0.07 0.09", false, false},
                        {"3.3 0.07 1e-30", false, false},   {"1e-30 0.07 0.09", true, true},
                        {"50 0.07 0.09", true, true},       {"3.3 0.07 0.09", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    const std::string run = "CREATE SN-CURVE C1 LOGA 'one slope' 3 12 20 HORISONTAL-TAIL\n"
                            "SELECT ELEMENTS ONLY 101\nASSIGN FATIGUE SN-CURVE 101 C1\nASSIGN FATIGUE SCF ALL 1 1 1\n"
                            "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
                            "RUN FATIGUE-CHECK E1 'element run' ELEMENT-FATIGUE-CHECK NO NO NO\nFILE EXIT\n";
    EXPECT_EQ(session(spectrumShape(std::string("JONSWAP ") + c.parameters) + run),
              c.accepted ? 0 : kExitCommandFailed)
        << out;
    EXPECT_EQ(count(out, "is outside the usual range of the peak enhancement"), c.warned ? 1 : 0) << out;
    if (c.accepted) {
      EXPECT_NE(out.find("Run E1 completed."), std::string::npos) << out;
    } else {
      for (const char* want : {"its ordinates cannot be computed.",
                               "Gamma and sigma A must lie between 1.4013E-45 and 3.4028E+38,",
                               "sigma B between 1.8717E-23 and 3.4028E+38.", "The spectrum shape is NOT assigned."})
        EXPECT_NE(out.find(want), std::string::npos) << want << out;
    }
    EXPECT_EQ(session("FILE EXIT\n", "OLD"), 0) << out;
    EXPECT_EQ(out.find("cannot be computed"), std::string::npos) << out;
    EXPECT_EQ(out.find("FATAL"), std::string::npos) << out;
  }
}

// Two-peak seas: a sea state with large shape factors (whose ordinates
// were once no number from a shape factor of 24 on) runs, and one whose
// wind sea is far higher than its swell, which cannot be computed, is
// refused when the statistics are made.
TEST_F(EnvironmentProcess, OchiHubbleSeasRunOrAreRefused) {
  struct Case {
    const char* row;
    bool accepted;
  };
  for (const Case& c : {Case{"1.0 8.0 50.0 0.5 6.0 30.0 1.0", true}, Case{"1e-30 8.0 3.0 2.0 6.0 1.0 1.0", false}}) {
    SCOPED_TRACE(c.row);
    const std::string commands = std::string(kTransfer) +
                                 "CREATE WAVE-STATISTICS OH 'two peaks' ALL-PARAM-SCATTER OCHI-HUBBLE PROBABILITY ( " +
                                 c.row +
                                 " )\nASSIGN WAVE-DIRECTION-PROBABILITY 0 1.0\nASSIGN WAVE-STATISTICS 0 OH\n"
                                 "CREATE SN-CURVE C1 LOGA 'one slope' 3 12 20 HORISONTAL-TAIL\n"
                                 "SELECT ELEMENTS ONLY 101\nASSIGN FATIGUE SN-CURVE 101 C1\nASSIGN FATIGUE SCF ALL 1 1 1\n"
                                 "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
                                 "RUN FATIGUE-CHECK E1 'element run' ELEMENT-FATIGUE-CHECK NO NO NO\nFILE EXIT\n";
    EXPECT_EQ(session(commands), c.accepted ? 0 : kExitCommandFailed) << out;
    EXPECT_EQ(out.find("cannot be computed at Tz"), std::string::npos) << out;
    if (c.accepted) EXPECT_NE(out.find("Run E1 completed."), std::string::npos) << out;
    else EXPECT_NE(out.find("its Ochi-Hubble spectrum cannot be computed. The wave statistics is NOT stored."),
                   std::string::npos)
        << out;
  }
}

// A database saved with such a shape (by an earlier build, which took it)
// reopens with a message naming the shape, and a run on it is refused,
// never stopped: exponents whose moments are undefined, and exponents that
// the special functions cannot take at the sea's frequencies.
TEST_F(EnvironmentProcess, ADatabaseWithAnUncomputableSpectrumReopens) {
  struct Case {
    float par[3];
  };
  for (const Case& c : {Case{{1, 1, 4}}, Case{{1, 7, 720}}}) {
    SCOPED_TRACE(c.par[2]);
    ASSERT_EQ(session(gammaShape("6 4") + "FILE EXIT\n"), 0) << out;
    ASSERT_EQ(start("Old"), 0);
    {
      app::DirectoryGuard keep;
      int32_t st = 0;
      respdata::RSSDIR(1, st);
      const int32_t tab = fid("FUN"), rec = respdata::find_named(tab, fid("FUN.NAM"), respdata::fit("PDGM1", 8), 8);
      ASSERT_GT(rec, 0);
      float par[3] = {c.par[0], c.par[1], c.par[2]};
      int32_t n = 3;
      tabledb::DSXS(tabledb::JPUT, tab, rec, fid("FUN.PAR"), par, 3, n);
    }
    finish();
    EXPECT_EQ(session("FILE EXIT\n", "OLD"), 0) << out;
    EXPECT_NE(out.find("Wave spectrum shape PDGM1 is a general gamma spectrum"), std::string::npos) << out;
    EXPECT_EQ(session("CREATE SN-CURVE C1 LOGA 'one slope' 3 12 20 HORISONTAL-TAIL\n"
                      "SELECT ELEMENTS ONLY 101\nASSIGN FATIGUE SN-CURVE 101 C1\nASSIGN FATIGUE SCF ALL 1 1 1\n"
                      "CREATE FATIGUE-CHECK-POINTS ELEMENTS STRS-PNT BOTTOM\n"
                      "RUN FATIGUE-CHECK E1 'element run' ELEMENT-FATIGUE-CHECK NO NO NO\nFILE EXIT\n",
                      "OLD"),
              kExitCommandFailed)
        << out;
    EXPECT_NE(out.find("whose spectral moments cannot be computed."), std::string::npos) << out;
    EXPECT_EQ(out.find("FATAL"), std::string::npos) << out;
    EXPECT_EQ(out.find("WIND-UP"), std::string::npos) << out;
    EXPECT_EQ(out.find("Run E1 completed."), std::string::npos) << out;
    EXPECT_NE(out.find("saved and closed"), std::string::npos) << out;
  }
}

// The weights of a cosine-power spreading take a step per two powers, for
// every direction drawn or run: a power past the field's bounds is refused
// as it is typed (a power near the largest whole number took minutes per
// display), and the largest one accepted is drawn at once.
TEST_F(EnvironmentProcess, ASpreadingPowerPastItsBoundsIsRefused) {
  struct Case {
    const char* power;
    int exit_code;
    const char* message;
  };
  const Case cases[] = {
      {"2147483646", frontend::kExitInputError, "Power: 2147483646 is too large. It must be >= 1.0 and <= 10000.0."},
      {"10001", frontend::kExitInputError, "Power: 10001 is too large."},
      {"10000", 0, "saved and closed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session(std::string("CREATE WAVE-SPREADING-FUNCTION S1 'narrow' COSINE-POWER ") + c.power +
                      (c.exit_code == 0 ? "\nDISPLAY WAVE-SPREADING-FUNCTION S1 30" : "") + "\nFILE EXIT\n"),
              c.exit_code)
        << c.power << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.power << out;
  }
}

}  // namespace
