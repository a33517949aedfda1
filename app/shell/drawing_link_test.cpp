// The start-up starts the drawing library with the application's graph
// displays and the device lists; FILE EXIT ends it and finishes its plot
// file.

#include "app/shell/drawing_link.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/shell/shell_test_support.h"
#include "app/shell/windup.h"
#include "drawing/core/drawing.h"
#include "drawing/plot/plot.h"

namespace app {
namespace {

using testing_support::ShellTest;

class DrawingLink : public ShellTest {};

TEST_F(DrawingLink, TheStartUpStartsTheLibraryWithTheTwoGraphDisplays) {
  // Not started before a model database is opened.
  ASSERT_TRUE(gdrawing::DWWCHK("Initialized", false, false, ""));
  ASSERT_EQ(start("New"), 0) << ::testing::PrintToString(lines);
  EXPECT_FALSE(gdrawing::DWWCHK("Initialized", false, false, ""));
  for (const char* name : {"KELDAR GRAPH", "PHASE", "PLOVEN RESERVED"}) {
    int32_t st = 0;
    gdrawing::DWSDIS("GRAPH", name, st);
    EXPECT_EQ(st, 0) << name;
  }
  // A new database takes the first usable devices of the library's lists.
  EXPECT_EQ(int_setting("DISP DEVICE"), 1);
  EXPECT_EQ(int_setting("PLOT DEVICE"), 13);
}

TEST_F(DrawingLink, FileExitEndsTheLibraryAndClosesItsPlotFile) {
  ASSERT_EQ(start("New"), 0) << ::testing::PrintToString(lines);
  ASSERT_TRUE(tabledb::DACHIC("PLOT DEVICE", 90));
  ASSERT_TRUE(tabledb::DACHIC("DISP DESTINA", 2));
  int32_t st = 0;
  gdrawing::DWSDEF(st);
  ASSERT_EQ(st, 0);
  gdrawing::DWBDRW(st);
  ASSERT_EQ(st, 0) << ::testing::PrintToString(lines);
  gdrawing::DWEDRW(st);
  const std::string file = gdrawing::open_plot_file();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(call("KDFILE", "Fil+Exi+Acc"), -1);
  EXPECT_TRUE(saw("Closed plot file: " + file)) << ::testing::PrintToString(lines);
  EXPECT_TRUE(gdrawing::open_plot_file().empty());
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(DrawingLink, TheWindUpFinishesAnOpenPlotFile) {
  ASSERT_EQ(start("New"), 0) << ::testing::PrintToString(lines);
  ASSERT_TRUE(tabledb::DACHIC("PLOT DEVICE", 90));
  ASSERT_TRUE(tabledb::DACHIC("DISP DESTINA", 2));
  int32_t st = 0;
  gdrawing::DWSDEF(st);
  gdrawing::DWBDRW(st);
  ASSERT_EQ(st, 0);
  gdrawing::DWEDRW(st);
  const std::string file = gdrawing::open_plot_file();
  ASSERT_FALSE(file.empty());
  testing::internal::CaptureStdout();
  try {
    WINDUP();
  } catch (const platform::sys::StopRequested&) {
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" SAVED: " + file), std::string::npos) << out;
  EXPECT_TRUE(gdrawing::open_plot_file().empty());
  std::ifstream in(file);
  const std::string ps((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(ps.find("%%Trailer"), std::string::npos);
}

}  // namespace
}  // namespace app
