// Process tests of the environment and SN-curve commands and of the runs
// that use them: a curve deleted after a transfer, curves whose damage
// cannot be computed, scatter diagrams whose probabilities do not sum to
// one, the default fatigue safety factor, and wave spectra whose moments
// are undefined, each typed at the line-mode prompt of a new database and,
// where it matters, followed by a reopening of the saved database.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/selection/selection_test_support.h"
#include "tests/box_run_model.h"
#include "tools/iface_gen.h"

namespace {

std::string readFile(const std::string& name) {
  std::ifstream f(name);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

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

const char* kTransfer = "FILE OPEN ./ BOX WAVES\nFILE TRANSFER 1 TOP\n";

// The one-cell sea of the box model on direction 0 and the element 101
// with curve C1 and its stress points, ready for a run.
std::string runOf(const std::string& curve, const std::string& scatter = "( 2.0 8.0 1 )") {
  return std::string(kTransfer) + "CREATE WAVE-STATISTICS SCAT1 'one cell' SCATTER-DIAGRAM OCCURENCE " + scatter +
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
            0)
      << out;
  EXPECT_NE(out.find("SN-curve DOE-E deleted"), std::string::npos) << out;
  EXPECT_NE(out.find("SN-curve C1 is assigned to 1 elements or check positions and is not"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("FATAL"), std::string::npos) << out;
  EXPECT_NE(out.find("saved and closed"), std::string::npos) << out;
}

}  // namespace
