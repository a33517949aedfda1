// Process test of the Set menu: a command file on a new model database sets
// the title lines, company name, line options, an axis and a print file in
// a folder of the scratch directory, prints and exits; a second session on
// the same database shows the changed values as the dialogs' defaults.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/box_run_model.h"
#include "tools/iface_gen.h"

namespace {

namespace fs = std::filesystem;
using box_run::readFile;

class SetProcess : public ::testing::Test {
 protected:
  fs::path dir;
  std::string out;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "setprocess.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    fs::create_directory(dir / "prints");
    ASSERT_TRUE(iface_gen::writeBytes((dir / "BOX.KVN").string(), iface_gen::buildKvn(box_run::boxModel())));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Runs keldar in line mode on MODEL in the scratch folder: ARGS after the
  // options, INPUT as its standard input. Returns the exit code.
  int session(const std::string& status, const std::string& args, const std::string& input) {
    {
      std::ofstream f(dir / "stdin.txt");
      f << input;
    }
    const std::string cmd = "cd '" + dir.string() + "' && " + KELDAR_EXE +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=" + status + " " + args +
                            " < stdin.txt > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = readFile((dir / "out.txt").string());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
};

TEST_F(SetProcess, TheSettingsOfOneSessionAreTheDefaultsOfTheNext) {
  {
    std::ofstream f(dir / "set.jnl");
    f << "FILE OPEN ./ BOX WAVES\nFILE TRANSFER 1 TOP\n"
         "SET TITLE 'Deck plate' 'Bracket toe' 'Fatigue check' 'Session one'\n"
         "SET COMPANY-NAME 'Offshore Structures Ltd'\n"
         "SET GRAPH LINE-OPTIONS OFF 3.5 3 DASHED 4 STAR\n"
         "SET GRAPH X-AXIS FIXED 0.5 2.5 LOGARITHMIC SPECIFIED 'Omega [rad/s]' EXPONENTIAL\n"
         "SET PRINT FILE PORTRAIT 30 66 prints/ Cases\n"
         "PRINT KVN-FILE-LOAD-CASES\n"
         "FILE EXIT\n";
  }
  ASSERT_EQ(session("NEW", "/COMMAND-FILE=set.jnl", ""), 0) << out;
  // The prints went into the print file of the folder, not to the screen.
  const fs::path printed = dir / "prints" / "Cases.LIS";
  ASSERT_TRUE(fs::exists(printed)) << out;
  EXPECT_GT(fs::file_size(printed), 0u);

  // The second session takes every default with an empty line.
  ASSERT_EQ(session("OLD", "",
                    "SET TITLE\n\n\n\n\n"
                    "SET COMPANY-NAME\n\n"
                    "SET GRAPH LINE-OPTIONS\n\n\n\n\n\n\n"
                    "SET GRAPH X-AXIS\n\n\n\n\n\n\n\n\n"
                    "SET PRINT\n\n\n\n\n\n\n"
                    "FILE EXIT\n"),
            0)
      << out;
  for (const char* shown : {"Line 1? /Deck plate/", "Line 2? /Bracket toe/", "Line 3? /Fatigue check/",
                            "Line 4? /Session one/", "Name? /Offshore Structures Ltd/", "Markers? /OFF/",
                            "Marker size [mm]? /3.5/", "Limits? /FIXED/", "Minimum? /0.5/", "Maximum? /2.5/",
                            "Spacing? /LOGARITHMIC/", "Title? /SPECIFIED/", "Title text? /Omega [rad/s]/",
                            "Format? /EXPONENTIAL/", "Destination? /FILE/", "Page? /PORTRAIT/",
                            "Screen lines? /30/", "Page lines? /66/", "Prefix? /prints//", "Name? /Cases/"})
    EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
}

// A print-file name longer than the 80 characters of its setting is
// refused by the dialog, never cut to another file's name: the command
// fails, the prints stay on the screen and no file of the cut name is made.
TEST_F(SetProcess, APrintFileNameLongerThanItsSettingIsRefused) {
  const std::string name(81, 'n');
  {
    std::ofstream f(dir / "set.jnl");
    f << "FILE OPEN ./ BOX WAVES\nFILE TRANSFER 1 TOP\n"
         "SET PRINT FILE PORTRAIT 30 66 prints/ " << name << "\n"
         "PRINT KVN-FILE-LOAD-CASES\nFILE EXIT\n";
  }
  EXPECT_NE(session("NEW", "/COMMAND-FILE=set.jnl", ""), 0) << out;
  EXPECT_NE(out.find("The text of Name is longer than the 80 characters that FIL PRT NAME holds;"),
            std::string::npos)
      << out;
  EXPECT_TRUE(fs::is_empty(dir / "prints"));
  ASSERT_EQ(session("OLD", "", "SET PRINT\n\n\n\n\n\n\nFILE EXIT\n"), 0) << out;
  EXPECT_NE(out.find("Destination? /SCREEN/"), std::string::npos) << out;
  EXPECT_EQ(out.find("nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn/"), std::string::npos)
      << out;
}

// Fixed axis limits that no graph can draw (the least not below the
// greatest, or beyond the range of the graph axes) are refused by the axis
// dialog before anything is stored: the axis stays as it was.
TEST_F(SetProcess, FixedAxisLimitsTheGraphsCannotDrawAreRefused) {
  struct Case {
    const char* axis;
    const char* limits;
    const char* message;
  };
  for (const Case c : {Case{"X", "2.5 0.5 LOGARITHMIC", "The least fixed limit on the X axis must be below the greatest:"},
                       Case{"X", "5 1 LINEAR", "The least fixed limit on the X axis must be below the greatest:"},
                       Case{"Y", "0 0 LINEAR", "The least fixed limit on the Y axis must be below the greatest:"},
                       Case{"X", "-1e308 1e308 LINEAR", "The fixed limits on the X axis must lie between"},
                       Case{"Y", "1 1e30 LINEAR", "The fixed limits on the Y axis must lie between"}}) {
    {
      std::ofstream f(dir / "set.jnl");
      f << "SET GRAPH " << c.axis << "-AXIS FIXED " << c.limits << " DEFAULT GENERAL\nFILE EXIT\n";
    }
    EXPECT_NE(session("NEW", "/COMMAND-FILE=set.jnl", ""), 0) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.limits << "\n" << out;
    ASSERT_EQ(session("OLD", "",
                      std::string("SET GRAPH ") + c.axis + "-AXIS\n\n\n\n\n\n\n\n\nFILE EXIT\n"),
              0)
        << out;
    EXPECT_NE(out.find("Limits? /FREE/"), std::string::npos) << c.limits << "\n" << out;
  }
}

}  // namespace
