// The test picture as a process on the SVG device: each document of its
// output is well formed for xmllint, valid against the SVG 1.1 DTD of the
// XML catalog, and rendered by rsvg-convert
// with the marks in their colours at probed pixels.
//
// Under CI (KELDAR_CI set) a missing tool fails the test; elsewhere the
// test is skipped with the reason.

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/drivers/testing/harness.h"
#include "tests/png_image.h"
#include "tests/required_tool.h"

namespace {

using gdrivers::testing::read_bytes;
using gdrivers::testing::ScratchDir;


// Runs the test picture on the SVG device into one stream and splits it
// into its documents (one per frame), each written to a file of its own.
std::vector<std::string> documents(const ScratchDir& dir, const std::string& options = "") {
  const std::string out = dir.file("picture.svg");
  const std::string cmd = std::string(TEST_PICTURE_EXE) + " 95 " + out + " " + options + " > " + dir.file("listing");
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::string all = read_bytes(out);
  std::vector<std::string> files;
  const std::string start = "<?xml";
  for (std::size_t at = all.find(start); at != std::string::npos;) {
    const std::size_t next = all.find(start, at + 1);
    const std::string file = dir.file("doc" + std::to_string(files.size() + 1) + ".svg");
    std::ofstream(file, std::ios::binary) << all.substr(at, next == std::string::npos ? std::string::npos : next - at);
    files.push_back(file);
    at = next;
  }
  return files;
}

// Runs a command; returns its exit code and its output (both streams).
int run(const std::string& cmd, const std::string& log, std::string& out) {
  const int rc = std::system((cmd + " > " + log + " 2>&1").c_str());
  out = read_bytes(log);
  return rc;
}

TEST(SvgProcess, DocumentsAreWellFormedAndValid) {
  REQUIRE_TOOL("xmllint");
  ScratchDir dir;
  const std::vector<std::string> docs = documents(dir);
  ASSERT_EQ(docs.size(), 2u);
  for (std::size_t i = 0; i < docs.size(); ++i) {
    std::string out;
    EXPECT_EQ(run("xmllint --noout --nonet " + docs[i], dir.file("wf.log"), out), 0) << out;
    EXPECT_EQ(out, "");
    // Valid against the SVG 1.1 DTD, which comes from the XML catalog (no
    // network): xmllint says nothing.
    EXPECT_EQ(run("xmllint --valid --noout --nonet " + docs[i], dir.file("valid.log"), out), 0) << out;
    EXPECT_EQ(out, "") << docs[i];
  }
}

using keldar_tests::Png;

TEST(SvgProcess, RsvgRendersTheMarksInTheirColours) {
  REQUIRE_TOOL("rsvg-convert");
  ScratchDir dir;
  const std::vector<std::string> docs = documents(dir);
  ASSERT_EQ(docs.size(), 2u);
  // 1638 pixels to the square page: one pixel to 5 device units, so the
  // base line width (10.9 units) covers two pixels.
  const int side = 1638;
  std::vector<std::string> pngs;
  for (std::size_t i = 0; i < docs.size(); ++i) {
    const std::string png = dir.file("doc" + std::to_string(i + 1) + ".png");
    std::string out;
    EXPECT_EQ(run("rsvg-convert -w " + std::to_string(side) + " -h " + std::to_string(side) + " -o " + png + " " + docs[i],
                  dir.file("rsvg.log"), out),
              0)
        << out;
    EXPECT_EQ(out, "");
    pngs.push_back(png);
  }
  struct Probe {
    int doc;
    double x, y;  // normalised device units
    std::array<int, 3> rgb;
    const char* what;
  };
  const Probe probes[] = {
      {1, 0.20, 0.95, {0, 0, 0}, "the first line, black"},
      {1, 0.80, 0.89, {255, 0, 0}, "colour 2 line"},
      {1, 0.80, 0.83, {0, 0, 255}, "colour 4 line"},
      {1, 0.80, 0.68, {0, 153, 0}, "colour 9 from the program's table"},
      {1, 0.23, 0.175, {255, 0, 0}, "the solid polygon, red"},
      {1, 0.05, 0.45, {0, 0, 0}, "the dot marker"},
      {1, 0.25, 0.44, {0, 0, 0}, "the square marker's lower side"},
      {1, 0.50, 0.60, {255, 255, 255}, "nothing drawn there"},
      {1, 0.23, 0.20, {255, 0, 0}, "inside the solid polygon"},
      {2, 0.50, 0.50, {0, 0, 0}, "the crossing of the second frame's lines"},
      {2, 0.30, 0.30, {0, 0, 0}, "the solid diagonal"},
      {2, 0.30, 0.50, {255, 255, 255}, "between the diagonals"},
  };
  for (const Probe& p : probes) {
    const Png img(pngs[static_cast<std::size_t>(p.doc - 1)]);
    ASSERT_TRUE(img.ok()) << p.doc;
    ASSERT_EQ(img.width(), side);
    const int x = static_cast<int>(p.x * side), y = static_cast<int>((1.0 - p.y) * side);
    EXPECT_TRUE(img.near(x, y, p.rgb)) << p.what << " at " << p.x << "," << p.y;
  }
  // The device text is a text element of the document.
  EXPECT_NE(read_bytes(docs[0]).find(">\n<tspan xml:space=\"preserve\">Device text</tspan>\n</text>"), std::string::npos);
}

}  // namespace
