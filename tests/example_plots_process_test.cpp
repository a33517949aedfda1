// The bundled example's plots as the viewers see them: examples/run-example
// in a scratch folder, its PostScript file read by a document-structure
// reader of this test and by Ghostscript page by page, its PNG pictures
// upright and cut to the drawing; then the example's displays plotted into
// every format SET PLOT offers, each file read page by page by its viewer.
//
// Under CI (KELDAR_CI set) a missing viewer fails the test; elsewhere the
// test is skipped with the reason.

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/drivers/cgm/metafile_reader.h"
#include "graphics/drivers/testing/harness.h"
#include "tests/png_image.h"
#include "tests/required_tool.h"

namespace {

using gdrivers::testing::read_bytes;
using gdrivers::testing::ScratchDir;

int run(const std::string& cmd, const std::string& log) {
  return std::system((cmd + " > " + log + " 2>&1").c_str());
}

using keldar_tests::Png;

// The example's first session (and its PNG pictures when Ghostscript is
// there) in a scratch folder.
class ExamplePlots : public ::testing::Test {
 protected:
  ScratchDir dir;
  void run_example() {
    const std::string cmd = std::string(KELDAR_EXAMPLES) + "/run-example " + KELDAR_BUILD_DIR + " " + dir.path.string();
    ASSERT_EQ(run(cmd, dir.file("run-example.log")), 0) << read_bytes(dir.file("run-example.log"));
  }
  // A second session on the example's database with COMMANDS.
  void session(const std::string& commands) {
    const std::string jnl = dir.file("plots.jnl");
    std::ofstream(jnl) << commands << "FILE EXIT\n";
    const std::string cmd = "cd " + dir.path.string() + " && " + KELDAR_EXE +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=EXAMPLE /STATUS=OLD /COMMAND-FILE=" + jnl + " < /dev/null";
    ASSERT_EQ(run(cmd, dir.file("plots.log")), 0) << read_bytes(dir.file("plots.log"));
  }
};

// Numbers after the last occurrence of KEY at a line start.
std::vector<int> dsc_numbers(const std::string& text, const std::string& key) {
  std::vector<int> v;
  const std::size_t at = text.rfind("\n" + key);
  if (at == std::string::npos) return v;
  std::istringstream in(text.substr(at + 1 + key.size(), text.find('\n', at + 1) - at - 1 - key.size()));
  int n = 0;
  while (in >> n) v.push_back(n);
  return v;
}

TEST_F(ExamplePlots, RunExamplePicturesAreUprightAndCutToTheDrawing) {
  REQUIRE_TOOL("gs");
  run_example();
  for (const char* name : {"EXAMPLE-1.png", "EXAMPLE-2.png"}) {
    const Png img(dir.file(name));
    ASSERT_TRUE(img.ok()) << name;
    // Cut to the drawing: its frame lies within a few pixels of each edge.
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.inked(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                             bottom = std::max(bottom, y);
    EXPECT_LE(left, 12) << name;
    EXPECT_LE(top, 12) << name;
    EXPECT_GE(right, img.width() - 13) << name;
    EXPECT_GE(bottom, img.height() - 13) << name;
    // Upright: the frame's top edge and the line under the identification
    // strip run across the top of the picture; on the right edge only the
    // frame runs from top to bottom.
    auto row_inked = [&](int y) {
      int n = 0;
      for (int x = 0; x < img.width(); ++x) n += img.inked(x, y);
      return n > img.width() * 8 / 10;
    };
    auto column_inked = [&](int x) {
      int n = 0;
      for (int y = 0; y < img.height(); ++y) n += img.inked(x, y);
      return n > img.height() * 8 / 10;
    };
    int top_rows = 0, right_columns = 0;
    for (int y = 0; y < img.height() / 10; ++y) top_rows += row_inked(y) && !row_inked(y - 1 < 0 ? y : y - 1);
    for (int x = img.width() * 9 / 10; x < img.width(); ++x) right_columns += column_inked(x) && !column_inked(x - 1);
    EXPECT_GE(top_rows, 2) << name;
    EXPECT_EQ(right_columns, 1) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("EXAMPLE-3.png")));
}

TEST_F(ExamplePlots, PostScriptPagesReadOneByOne) {
  REQUIRE_TOOL("gs");
  run_example();
  const std::string ps = dir.file("EXAMPLE.PS");
  const std::string text = read_bytes(ps);
  // The document structure: the page comments number the pages 1, 2, ...,
  // the trailer counts them and holds the box of all of them.
  std::vector<int> ordinals;
  for (std::size_t at = text.find("\n%%Page: "); at != std::string::npos; at = text.find("\n%%Page: ", at + 1)) {
    std::istringstream in(text.substr(at + 9, text.find('\n', at + 1) - at - 9));
    std::string label;
    int ordinal = 0;
    ASSERT_TRUE(in >> label >> ordinal) << text.substr(at, 40);
    ordinals.push_back(ordinal);
  }
  ASSERT_EQ(ordinals, (std::vector<int>{1, 2}));
  EXPECT_EQ(dsc_numbers(text, "%%Pages:"), (std::vector<int>{2}));
  EXPECT_LT(text.rfind("\n%%Page: "), text.find("\n%%Trailer"));
  const std::vector<int> box = dsc_numbers(text, "%%BoundingBox:");
  ASSERT_EQ(box.size(), 4u);
  // Ghostscript draws every page inside that box, which holds the points
  // drawn: strokes reach out by half their width (below 3 points).
  ASSERT_EQ(run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + ps, dir.file("bbox")), 0);
  std::istringstream lines(read_bytes(dir.file("bbox")));
  std::string line;
  int pages = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("%%BoundingBox:", 0) != 0) continue;
    ++pages;
    const std::vector<int> b = dsc_numbers("\n" + line, "%%BoundingBox:");
    ASSERT_EQ(b.size(), 4u);
    EXPECT_GE(b[0], box[0] - 3) << line;
    EXPECT_GE(b[1], box[1] - 3) << line;
    EXPECT_LE(b[2], box[2] + 3) << line;
    EXPECT_LE(b[3], box[3] + 3) << line;
    EXPECT_GT(b[2] - b[0], 300) << line;  // a drawing, not a speck
  }
  EXPECT_EQ(pages, 2);
}

// The example's two displays, the usage factors of R1 and the SN curve C1,
// plotted into FORMAT under the plot name P.
std::string two_plots(const std::string& format) {
  return "SET PLOT ON " + format + " A4 ./ P\n"
         "DISPLAY FATIGUE-CHECK-RESULTS R1 MAX-USAGE-FACTOR ABOVE 0.0\nPLOT\nDISPLAY SN-CURVE C1\nPLOT\n";
}

TEST_F(ExamplePlots, HpglPagesReadOneByOneInHp2xx) {
  REQUIRE_TOOL("hp2xx");
  run_example();
  session(two_plots("HPGL-2") + two_plots("HPGL-7550"));
  // HP-GL/2 in its printer job: the job's form feeds part the pages, each
  // page's HP-GL/2 between "ESC %0B" and "ESC %0A".
  const std::string job = read_bytes(dir.file("P.HPG2"));
  std::vector<std::string> pages;
  for (std::size_t at = job.find("\x1b%0B"); at != std::string::npos; at = job.find("\x1b%0B", at + 1)) {
    const std::size_t end = job.find("\x1b%0A", at);
    ASSERT_NE(end, std::string::npos);
    pages.push_back(job.substr(at + 4, end - at - 4));
  }
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(job.substr(job.size() - 4), "\x1b" "E\r\n");  // the job ends with its reset
  std::vector<std::string> pngs;
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const std::string page = dir.file("page" + std::to_string(k + 1) + ".hpgl");
    std::ofstream(page, std::ios::binary) << pages[k];
    const std::string png = dir.file("page" + std::to_string(k + 1) + ".png");
    ASSERT_EQ(run("hp2xx -q -m png -f " + png + " " + page, dir.file("hp2xx.log")), 0) << read_bytes(dir.file("hp2xx.log"));
    pngs.push_back(png);
  }
  // The 7550's sheets, which hp2xx writes as P.png and P.1.png.
  ASSERT_EQ(run("cd " + dir.path.string() + " && hp2xx -q -m png -f P.png P.HP70", dir.file("hp2xx.log")), 0)
      << read_bytes(dir.file("hp2xx.log"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("P.2.png")));
  pngs.push_back(dir.file("P.png"));
  pngs.push_back(dir.file("P.1.png"));
  // Each page a drawing of its own, not the two drawn over one another.
  for (std::size_t k = 0; k < pngs.size(); k += 2) {
    const Png first(pngs[k]), second(pngs[k + 1]);
    ASSERT_TRUE(first.ok() && second.ok()) << pngs[k];
    EXPECT_GT(first.inked_pixels(), 2000) << pngs[k];
    EXPECT_GT(second.inked_pixels(), 2000) << pngs[k + 1];
    ASSERT_EQ(first.width(), second.width());
    ASSERT_EQ(first.height(), second.height());
    int only_first = 0, only_second = 0;
    for (int y = 0; y < first.height(); ++y)
      for (int x = 0; x < first.width(); ++x) {
        only_first += first.inked(x, y) && !second.inked(x, y);
        only_second += second.inked(x, y) && !first.inked(x, y);
      }
    EXPECT_GT(only_first, 500) << pngs[k];
    EXPECT_GT(only_second, 500) << pngs[k + 1];
  }
}

TEST_F(ExamplePlots, SvgFilesValidateAndRenderOneByOne) {
  REQUIRE_TOOL("xmllint");
  REQUIRE_TOOL("rsvg-convert");
  run_example();
  session(two_plots("SVG"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("P3.svg")));
  for (const char* name : {"P1.svg", "P2.svg"}) {
    const std::string svg = dir.file(name);
    // Valid against the SVG 1.1 DTD of the catalog but for the picture
    // groups' ids, which are the segment numbers (a segment drawn twice
    // repeats its id).
    run("xmllint --valid --noout --nonet " + svg, dir.file("xmllint.log"));
    std::istringstream lines(read_bytes(dir.file("xmllint.log")));
    std::string line;
    while (std::getline(lines, line))
      if (line.find("error") != std::string::npos || line.find("warning") != std::string::npos) {
        EXPECT_TRUE(line.find("Syntax of value for attribute id of g is not valid") != std::string::npos ||
                    line.find(" already defined") != std::string::npos)
            << name << ": " << line;
      }
    const std::string png = svg + ".png";
    ASSERT_EQ(run("rsvg-convert -w 800 -b white -o " + png + " " + svg, dir.file("rsvg.log")), 0)
        << read_bytes(dir.file("rsvg.log"));
    const Png img(png);
    ASSERT_TRUE(img.ok()) << name;
    EXPECT_GT(img.inked_pixels(), 2000) << name;
  }
}

TEST_F(ExamplePlots, CgmPicturesReadOneByOne) {
  REQUIRE_TOOL("soffice");
  REQUIRE_TOOL("gs");
  run_example();
  session(two_plots("CGM-BINARY") + two_plots("CGM-CLEAR-TEXT"));
  // Both encodings hold the two pictures whole.
  std::string error;
  const std::vector<gdrivers::cgm::testing::Element> binary =
      gdrivers::cgm::testing::read_binary(read_bytes(dir.file("P.CGM")), error);
  EXPECT_EQ(error, "");
  const std::vector<gdrivers::cgm::testing::Element> text =
      gdrivers::cgm::testing::read_clear_text(read_bytes(dir.file("P.CGMT")), error);
  EXPECT_EQ(error, "");
  int binary_pictures = 0, text_pictures = 0;
  for (const auto& e : binary) binary_pictures += e.cls == 0 && e.id == 3;
  for (const auto& e : text) text_pictures += e.tokens[0] == "BEGPIC";
  EXPECT_EQ(binary_pictures, 2);
  EXPECT_EQ(text_pictures, 2);
  // LibreOffice draws the binary metafile's pictures as two pages.
  const std::string cmd = "HOME=" + dir.path.string() + " soffice -env:UserInstallation=file://" + dir.file("profile") +
                          " --headless --convert-to pdf --outdir " + dir.path.string() + " " + dir.file("P.CGM");
  EXPECT_EQ(run(cmd, dir.file("soffice.log")), 0);
  ASSERT_TRUE(std::filesystem::exists(dir.file("P.pdf"))) << read_bytes(dir.file("soffice.log"));
  ASSERT_EQ(run("gs -q -dSAFER -dBATCH -dNOPAUSE -r50 -sDEVICE=png16m -sOutputFile=" + dir.file("cgm%d.png") + " " +
                    dir.file("P.pdf"),
                dir.file("gs.log")),
            0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("cgm3.png")));
  for (const char* name : {"cgm1.png", "cgm2.png"}) {
    const Png img(dir.file(name));
    ASSERT_TRUE(img.ok()) << name;
    EXPECT_GT(img.inked_pixels(), 500) << name;
  }
}

}  // namespace
