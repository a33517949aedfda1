// The drawing library end to end: a program that calls it as the start-up
// and the display commands do draws into PostScript, CGM and neutral plot
// files, two drawings into one file and one into a file of a new name, each
// with a model, a graph of two curves with a legend and a pie graph.
// Ghostscript renders the PostScript pages and finds the identification
// strip's texts; LibreOffice converts the CGM file; the neutral files read
// back whole. Under CI (KELDAR_CI set) a missing viewer fails the test;
// elsewhere the test is skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/drivers/testing/harness.h"
#include "tests/required_tool.h"

namespace {

using gdrivers::testing::read_bytes;
using gdrivers::testing::read_records;
using gdrivers::testing::ScratchDir;
using gdrivers::testing::words_of;

// Runs the program on the devices; its standard output.
std::string demo(const ScratchDir& dir, const std::string& devices) {
  const std::string out = dir.file("listing");
  const std::string cmd = std::string(DRAWING_DEMO_EXE) + " " + dir.path.string() + " " + devices + " > " + out;
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return read_bytes(out);
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class DrawingProcess : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::string out;
  void SetUp() override { out = demo(dir, "90 335 13"); }
};

TEST_F(DrawingProcess, PlotFilesAreOpenedOncePerNameAndClosed) {
  for (const char* ext : {".PS", ".PLO"})
    for (const char* name : {"DEMO", "NEXT"}) {
      const std::string file = dir.file(std::string(name) + ext);
      EXPECT_EQ(count(out, " Opened plot file: " + file + "\n"), 1) << out;
      EXPECT_EQ(count(out, " Closed plot file: " + file + "\n"), 1) << out;
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
  if (out.find("Device 335: UNKNOWN") != std::string::npos) {
    // Without a CGM driver the drawing ends before a file is made.
    EXPECT_EQ(count(out, " The graphics device cannot be opened; device code: 335\n"), 3) << out;
    EXPECT_FALSE(std::filesystem::exists(dir.file("DEMO.CGM")));
  } else {
    EXPECT_TRUE(out.find("Device 335: CGM-BINARY") != std::string::npos) << out;
    EXPECT_EQ(count(out, " Opened plot file: " + dir.file("DEMO.CGM") + "\n"), 1) << out;
    EXPECT_GT(std::filesystem::file_size(dir.file("DEMO.CGM")), 0u);
  }
  EXPECT_EQ(out.find("QELM ERROR"), std::string::npos) << out;
  // Each drawing that reached a device (three per usable device) shaded
  // its solid and shells.
  const int devices = out.find("Device 335: UNKNOWN") != std::string::npos ? 2 : 3;
  EXPECT_EQ(count(out, " Hidden display created using"), 3 * devices) << out;
  EXPECT_EQ(out.find(" Hidden display created using      0 polygons"), std::string::npos) << out;
  // Every drawing drew its pie, those of PostScript and neutral files their
  // graph of two curves as well.
  EXPECT_EQ(count(out, "Graph drawn: status 0\n"), 6) << out;
  EXPECT_EQ(count(out, "Graph drawn"), 6) << out;
  EXPECT_EQ(count(out, "Pie drawn: status 0\n"), 3 * devices) << out;
}

TEST_F(DrawingProcess, GhostscriptRendersBothPagesWithTheStrip) {
  REQUIRE_TOOL("gs");
  const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=a4 ";
  struct Case {
    const char* file;
    int pages;
  };
  for (const Case c : {Case{"DEMO.PS", 2}, Case{"NEXT.PS", 1}}) {
    const std::string ps = dir.file(c.file), bbox = dir.file("bbox"), text = dir.file("page.txt");
    ASSERT_EQ(std::system((gs + "-sDEVICE=bbox " + ps + " > " + bbox + " 2>&1").c_str()), 0);
    const std::string b = read_bytes(bbox);
    EXPECT_EQ(count(b, "%%BoundingBox:"), c.pages) << b;
    EXPECT_EQ(b.find("Error"), std::string::npos) << b;
    ASSERT_EQ(std::system((gs + "-sDEVICE=txtwrite -sOutputFile=" + text + " " + ps + " > /dev/null 2>&1").c_str()), 0);
    const std::string t = read_bytes(text);
    for (const char* word : {"ORVEL", "DRAWDEMO", "3.2", "NORTH SEA STRUCTURES", "LEG A1", "HIDDEN DISPLAY",
                             "FREQUENCY (HZ)", "STRESS (MPA)", "SEA STATES", "RESPONSE HS 2.5 M", "RESPONSE HS 5.0 M",
                             "WAVE DIRECTIONS"})
      EXPECT_EQ(count(t, word), c.pages) << word << "\n" << t;
  }
}

TEST_F(DrawingProcess, LibreOfficeConvertsTheCgmFile) {
  if (out.find("Device 335: UNKNOWN") != std::string::npos) GTEST_SKIP() << "no CGM driver";
  REQUIRE_TOOL("soffice");
  REQUIRE_TOOL("gs");
  // soffice exits 0 also when it cannot read the file: the PDF must exist.
  const std::string cmd = "HOME=" + dir.path.string() + " soffice -env:UserInstallation=file://" + dir.file("profile") +
                          " --headless --convert-to pdf --outdir " + dir.path.string() + " " + dir.file("DEMO.CGM") +
                          " > " + dir.file("soffice.log") + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  const std::string pdf = dir.file("DEMO.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf)) << read_bytes(dir.file("soffice.log"));
  const std::string bbox = dir.file("pdf.bbox");
  ASSERT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + pdf + " > " + bbox + " 2>&1").c_str()), 0);
  const std::string b = read_bytes(bbox);
  EXPECT_GE(count(b, "%%BoundingBox:"), 1) << b;
  // Something was drawn: the box is not empty.
  EXPECT_EQ(b.find("%%BoundingBox: 0 0 0 0"), std::string::npos) << b;
}

TEST_F(DrawingProcess, NeutralPlotFilesReadBackWhole) {
  for (const char* name : {"DEMO.PLO", "NEXT.PLO"}) {
    const std::vector<std::string> records = read_records(dir.file(name));
    ASSERT_GE(records.size(), 3u) << name;
    for (std::size_t r = 0; r + 2 < records.size(); ++r) EXPECT_EQ(records[r].size(), 800u) << name << r;
    for (std::size_t r = records.size() - 2; r < records.size(); ++r) {
      const std::vector<float> e = words_of<float>(records[r]);
      ASSERT_EQ(e.size(), 200u);
      for (std::size_t i = 0; i < 200; ++i) EXPECT_EQ(e[i], -static_cast<float>(i + 1));
    }
  }
}

}  // namespace
