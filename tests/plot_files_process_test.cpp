// The test picture as a process: its HP-GL/2 files and the HP-GL files of
// each pen-plotter model converted by hp2xx and
// compared with the segments it drew; its neutral plot and command files
// read back whole by the readers of this test; its binary CGM converted by
// LibreOffice and rendered by Ghostscript, its character and clear-text CGM
// walked by the metafile readers.
//
// Under CI (KELDAR_CI set) a missing viewer fails the test; elsewhere the
// test is skipped with the reason.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/drivers/testing/harness.h"
#include "tests/plot_vectors.h"
#include "tests/required_tool.h"

namespace {

using gdrivers::testing::read_bytes;
using gdrivers::testing::read_records;
using gdrivers::testing::ScratchDir;
using gdrivers::testing::words_of;

struct Segment {
  int frame;
  int type;
  double x1, y1, x2, y2;
};

// Runs the test picture; returns the segments it lists.
std::vector<Segment> draw(const std::string& args, const std::string& listing) {
  const std::string cmd = std::string(TEST_PICTURE_EXE) + " " + args + " > " + listing;
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::istringstream in(read_bytes(listing));
  std::vector<Segment> s;
  std::string word;
  int frame = 1;
  while (in >> word) {
    Segment g{};
    g.frame = frame;
    if (word == "frame") in >> frame;
    if (word == "segment" && in >> g.type >> g.x1 >> g.y1 >> g.x2 >> g.y2) s.push_back(g);
  }
  return s;
}


using keldar_tests::eps_moves;
using keldar_tests::Move;

TEST(PlotFilesProcess, HpglFilesOpenInHp2xxWithTheDrawnSegments) {
  REQUIRE_TOOL("hp2xx");
  struct Case {
    const char* name;
    const char* device;
    const char* options;  // options 2 to 8
    double units;         // plotter units to the normalised unit
  };
  // The pen plotters' plot files (option 3) on the smaller sheet (option
  // 4); the 7580 family's roll-feed 9001 on paper 1.
  const Case cases[] = {{"plain", "93", "0 1 0 1", 7800.0}, {"pcl", "93", "", 7800.0},
                        {"7475", "4", "0 1 4", 7721.0},     {"7470", "9", "0 1", 7649.0},
                        {"9001", "18", "0 1 1 9001", 22720.0}, {"7550", "80", "0 1 4", 7600.0},
                        {"7440 with arcs", "83", "0 1 1", 7649.0}};
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string plot = dir.file("picture.hpgl"), eps = dir.file("picture.eps");
    const std::vector<Segment> segments =
        draw(std::string(c.device) + " " + plot + " " + c.options, dir.file("listing"));
    ASSERT_GT(segments.size(), 20u);
    const std::string cmd = "hp2xx -q -t -m eps -f " + eps + " " + plot + " > " + dir.file("log") + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << c.name;
    const std::string log = read_bytes(dir.file("log"));
    EXPECT_EQ(log.find("error"), std::string::npos) << c.name << ": " << log;
    const std::vector<Move> moves = eps_moves(read_bytes(eps));
    ASSERT_FALSE(moves.empty()) << c.name;
    // 40 plotter units to the millimetre. hp2xx counts from the picture's
    // lower-left corner: one offset for every segment.
    const double mm = c.units / 40.0;
    const Segment& first = segments.front();
    double ox = 0, oy = 0;
    bool found_first = false;
    for (std::size_t i = 0; i + 1 < moves.size() && !found_first; ++i) {
      if (moves[i].op == 'M' && moves[i + 1].op == 'D' &&
          std::fabs((moves[i + 1].x - moves[i].x) - (first.x2 - first.x1) * mm) < 0.05 &&
          std::fabs(moves[i + 1].y - moves[i].y) < 0.05) {
        ox = moves[i].x - first.x1 * mm;
        oy = moves[i].y - first.y1 * mm;
        found_first = true;
      }
    }
    ASSERT_TRUE(found_first) << c.name;
    EXPECT_LE(ox, 0.05) << c.name;  // the corner lies left of and below
    EXPECT_LE(oy, 0.05) << c.name;  // every point drawn
    int checked = 0;
    // hp2xx draws the first page of a file.
    for (const Segment& s : segments) {
      if (s.type != 1 || s.frame != 1) continue;
      const double x1 = s.x1 * mm + ox, y1 = s.y1 * mm + oy, x2 = s.x2 * mm + ox, y2 = s.y2 * mm + oy;
      bool found = false;
      for (std::size_t i = 0; i + 1 < moves.size() && !found; ++i)
        found = moves[i + 1].op == 'D' && std::fabs(moves[i].x - x1) < 0.05 && std::fabs(moves[i].y - y1) < 0.05 &&
                std::fabs(moves[i + 1].x - x2) < 0.05 && std::fabs(moves[i + 1].y - y2) < 0.05;
      EXPECT_TRUE(found) << c.name << ": segment " << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
      ++checked;
    }
    EXPECT_GT(checked, 10);
  }
}

TEST(PlotFilesProcess, NeutralPlotFileReadsBackWhole) {
  ScratchDir dir;
  const std::string plot = dir.file("picture.np");
  const std::vector<Segment> segments = draw("13 " + plot, dir.file("listing"));
  const std::vector<std::string> records = read_records(plot);
  ASSERT_GE(records.size(), 3u);
  std::vector<float> words;
  for (std::size_t r = 0; r + 2 < records.size(); ++r) {
    ASSERT_EQ(records[r].size(), 800u);
    const std::vector<float> w = words_of<float>(records[r]);
    words.insert(words.end(), w.begin(), w.end());
  }
  // The two end records of -1 .. -200.
  for (std::size_t r = records.size() - 2; r < records.size(); ++r) {
    const std::vector<float> e = words_of<float>(records[r]);
    ASSERT_EQ(e.size(), 200u);
    for (std::size_t i = 0; i < 200; ++i) EXPECT_EQ(e[i], -static_cast<float>(i + 1));
  }
  ASSERT_GE(words.size(), 3u);
  EXPECT_EQ(words[0], 0.0f);
  EXPECT_EQ(words[1], 31.0f);  // the unit of the header
  EXPECT_EQ(words[2], 6.0f);
  int frames = 0, moves = 0, draws = 0;
  bool ended = false, first_found = false;
  for (std::size_t i = 3; i + 2 < words.size() && !ended; i += 3) {
    const float x = words[i], y = words[i + 1], code = words[i + 2];
    if (code == 999.0f) ended = true;
    else if (code == 16.0f) ++frames;
    else if (code == 3.0f) ++moves;
    else if (code == 2.0f) ++draws;
    else if (code != 12.0f) ADD_FAILURE() << "code " << code << " at word " << i + 3;
    EXPECT_GE(x, 0.0f);
    EXPECT_GE(y, 0.0f);
    EXPECT_LE(y, 80.0f);
    if (code == 2.0f && std::fabs(x - segments[0].x2 * 80) < 1e-3 && std::fabs(y - segments[0].y2 * 80) < 1e-3)
      first_found = true;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(frames, 1);
  EXPECT_GT(moves, 20);
  EXPECT_GT(draws, 20);
  EXPECT_TRUE(first_found);
}

TEST(PlotFilesProcess, CommandFileReadsBackWhole) {
  ScratchDir dir;
  const std::string file = dir.file("picture.cmd");
  draw("8 " + file, dir.file("listing"));
  std::vector<int32_t> words;
  for (const std::string& r : read_records(file)) {
    ASSERT_EQ(r.size(), 1120u);
    EXPECT_EQ(r.substr(0, 4), "MLEQ");
    const std::vector<int32_t> w = words_of<int32_t>(r);
    words.insert(words.end(), w.begin() + 1, w.end());
  }
  // Walk the picture code: each operation's operand count follows from its
  // group; every point is 2-D (z dropped); the last block is 8.4 / 255.
  std::size_t i = 0;
  int points = 0, pictures = 0;
  bool ended = false;
  while (i < words.size() && !ended) {
    const int32_t op = words[i++];
    const int32_t group = op & 15, kind = (op >> 4) & 15, p = op >> 8;
    std::size_t operands = 0;
    switch (group) {
      case 4:
      case 11: operands = static_cast<std::size_t>(p); break;
      case 5:
        EXPECT_NE(op & 1024, 0) << "point with z at word " << i;
        operands = 3 - ((op >> 8) & 1) - ((op >> 9) & 1) - ((op >> 10) & 1);
        ++points;
        break;
      case 7: operands = static_cast<std::size_t>((p + 1) / 2); break;
      case 8:
        ended = kind == 4 && p == 255;
        break;
      case 10:
        pictures += (op / 16) >= 1;
        break;
      case 12:
      case 13: break;
      default: ADD_FAILURE() << "unknown operation " << op << " at word " << i; return;
    }
    i += operands;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(pictures, 2);
  EXPECT_GT(points, 40);
}

}  // namespace

namespace {

// Reads a binary PPM (P6) image.
struct Image {
  int width = 0, height = 0;
  std::string pixels;
  std::array<int, 3> at(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return {static_cast<unsigned char>(pixels[i]), static_cast<unsigned char>(pixels[i + 1]),
            static_cast<unsigned char>(pixels[i + 2])};
  }
};

Image read_ppm(const std::string& file) {
  const std::string b = read_bytes(file);
  // Header: "P6", width, height, maxval, separated by white space (and
  // comments), one white-space byte before the pixels.
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (fields.size() < 4 && at < b.size()) {
    if (b[at] == '#') {
      while (at < b.size() && b[at] != '\n') ++at;
    } else if (std::isspace(static_cast<unsigned char>(b[at]))) {
      ++at;
    } else {
      const std::size_t start = at;
      while (at < b.size() && !std::isspace(static_cast<unsigned char>(b[at]))) ++at;
      fields.push_back(b.substr(start, at - start));
    }
  }
  Image img;
  if (fields.size() < 4 || fields[0] != "P6") {
    ADD_FAILURE() << "not a binary PPM: " << file;
    return img;
  }
  img.width = std::stoi(fields[1]);
  img.height = std::stoi(fields[2]);
  img.pixels = b.substr(std::min(at + 1, b.size()));
  EXPECT_EQ(img.pixels.size(), static_cast<std::size_t>(3 * img.width * img.height));
  return img;
}

// Whether a pixel of the colour lies within 2 pixels of (x, y).
bool colour_near(const Image& img, int x, int y, std::array<int, 3> want) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
      const std::array<int, 3> c = img.at(px, py);
      if (std::abs(c[0] - want[0]) < 40 && std::abs(c[1] - want[1]) < 40 && std::abs(c[2] - want[2]) < 40) return true;
    }
  return false;
}

std::array<int, 4> four_ints(const std::string& text, const std::string& after) {
  std::array<int, 4> v{};
  const std::size_t at = text.rfind(after);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << after;
    return v;
  }
  std::istringstream in(text.substr(at + after.size()));
  in >> v[0] >> v[1] >> v[2] >> v[3];
  return v;
}

TEST(PlotFilesProcess, PostScriptPassesGhostscript) {
  REQUIRE_TOOL("gs");
  ScratchDir dir;
  const std::string ps = dir.file("picture.ps");
  draw("90 " + ps + " 0 1", dir.file("listing"));  // colour output, A4 landscape
  const std::string file = read_bytes(ps);
  const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=a4 ";
  // The bounding box that Ghostscript finds lies inside the trailer's.
  ASSERT_EQ(std::system((gs + "-sDEVICE=bbox " + ps + " > " + dir.file("bbox") + " 2>&1").c_str()), 0);
  const std::string bbox = read_bytes(dir.file("bbox"));
  EXPECT_EQ(bbox.find("Error:"), std::string::npos) << bbox;
  const std::array<int, 4> found = four_ints(bbox, "%%BoundingBox:");
  const std::array<int, 4> stated = four_ints(file, "%%BoundingBox:");
  EXPECT_GE(found[0], stated[0]);
  EXPECT_GE(found[1], stated[1]);
  EXPECT_LE(found[2], stated[2]);
  EXPECT_LE(found[3], stated[3]);
  EXPECT_GT(found[2], found[0]);
  // One page per frame.
  ASSERT_EQ(std::system((gs + "-r20 -sDEVICE=png16m -sOutputFile=" + dir.file("page%d.png") + " " + ps + " > " +
                         dir.file("png") + " 2>&1").c_str()),
            0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("page1.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("page2.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("page3.png")));
  EXPECT_NE(file.find("%%Pages: 2 "), std::string::npos);
  // The text in device characters comes back as text.
  ASSERT_EQ(std::system((gs + "-sDEVICE=txtwrite -sOutputFile=" + dir.file("page.txt") + " " + ps + " > " +
                         dir.file("txt") + " 2>&1").c_str()),
            0);
  EXPECT_NE(read_bytes(dir.file("page.txt")).find("Device text"), std::string::npos) << read_bytes(dir.file("page.txt"));
  // The marks in their colours, probed on the first page at 72 dots per
  // inch: A4 landscape, units of 0.24 point, 2313 units to the normalised
  // unit, the drawing turned by -90 degrees about (20, 816).
  ASSERT_EQ(std::system((gs + "-r72 -dFirstPage=1 -dLastPage=1 -sDEVICE=ppmraw -sOutputFile=" + dir.file("page.ppm") +
                         " " + ps + " > " + dir.file("ppm") + " 2>&1").c_str()),
            0);
  const Image img = read_ppm(dir.file("page.ppm"));
  ASSERT_GT(img.width, 500);
  auto pixel = [&](double nx, double ny) {
    const double px = 20 + 0.24 * ny * 2313, py = 816 - 0.24 * nx * 2313;
    return std::pair<int, int>{static_cast<int>(px), img.height - 1 - static_cast<int>(py)};
  };
  struct Probe {
    double x, y;
    std::array<int, 3> rgb;
  };
  const Probe probes[] = {
      {0.23, 0.175, {255, 0, 0}},   // the solid polygon, red
      {0.80, 0.89, {255, 0, 0}},    // colour 2 line
      {0.80, 0.83, {0, 0, 255}},    // colour 4 line
      {0.80, 0.68, {0, 153, 0}},    // colour 9 from the program's table
      {0.20, 0.95, {0, 0, 0}},      // the first line, black
      {0.50, 0.60, {255, 255, 255}} // nothing drawn there
  };
  for (const Probe& p : probes) {
    const auto [x, y] = pixel(p.x, p.y);
    EXPECT_TRUE(colour_near(img, x, y, p.rgb)) << p.x << "," << p.y;
  }
}

TEST(PlotFilesProcess, PostScriptUserPatternsPassGhostscript) {
  REQUIRE_TOOL("gs");
  struct Case {
    const char* options;  // colour option
    const char* name;
  };
  const Case cases[] = {{"0 0", "grey"}, {"0 1", "colour"}};
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string ps = dir.file("patterns.ps");
    draw("90 " + ps + " " + c.options, dir.file("listing"));
    const std::string file = read_bytes(ps);
    // The patterned polygons of 3 to 7 each define their pattern and tile it.
    for (const char* digit : {"0 <", "1 <", "2 <", "3 <", "4 <"})
      EXPECT_NE(file.find(std::string("\n") + digit), std::string::npos) << c.name << " " << digit;
    EXPECT_NE(file.find(" UdP\n"), std::string::npos) << c.name;
    EXPECT_NE(file.find(" Fudf\n"), std::string::npos) << c.name;
    const std::string out = dir.file("bbox");
    EXPECT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + ps + " > " + out + " 2>&1").c_str()), 0)
        << c.name;
    EXPECT_EQ(read_bytes(out).find("Error:"), std::string::npos) << c.name << "\n" << read_bytes(out);
  }
}

}  // namespace

#include "graphics/drivers/cgm/metafile_reader.h"

namespace {

namespace cgmr = gdrivers::cgm::testing;

// The drawing library's options for a CGM of an A4 page: metric, the
// encoding, W / 10 and H / 10 in centimetres, white background.
std::string cgm_args(const std::string& file, int encoding) {
  return "35 " + file + " 1 " + std::to_string(encoding) + " 0 0 29 21 1";
}

// The primitives (class 4) of a metafile's elements, in order.
std::vector<int> primitives(const std::vector<cgmr::Element>& e) {
  std::vector<int> p;
  for (const cgmr::Element& x : e)
    if (x.cls == 4) p.push_back(x.id);
  return p;
}

std::vector<int> clear_text_primitives(const std::vector<cgmr::Element>& e) {
  static const std::map<std::string, int> ids = {{"LINE", 1},  {"MARKER", 3},  {"TEXT", 4},  {"POLYGON", 7},
                                                 {"CELLARRAY", 9}, {"CIRCLE", 12}, {"ARCCTR", 15}};
  std::vector<int> p;
  for (const cgmr::Element& x : e) {
    const auto it = ids.find(x.tokens[0]);
    if (it != ids.end()) p.push_back(it->second);
  }
  return p;
}

// The binary metafile of the test picture, read whole.
std::vector<cgmr::Element> binary_picture(const ScratchDir& dir, std::string& file) {
  file = dir.file("picture.cgm");
  draw(cgm_args(file, 3), dir.file("listing"));
  std::string error;
  const std::vector<cgmr::Element> e = cgmr::without_noops(cgmr::read_binary(read_bytes(file), error));
  EXPECT_EQ(error, "");
  return e;
}

TEST(PlotFilesProcess, BinaryCgmOpensInLibreOfficeWithItsColours) {
  REQUIRE_TOOL("soffice");
  REQUIRE_TOOL("gs");
  ScratchDir dir;
  std::string cgm;
  const std::vector<cgmr::Element> e = binary_picture(dir, cgm);
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.front().cls, 0);
  EXPECT_EQ(e.front().id, 1);
  EXPECT_EQ(e.back().cls, 0);
  EXPECT_EQ(e.back().id, 2);
  // soffice exits 0 also when it cannot read the file: the PDF must exist.
  const std::string cmd = "HOME=" + dir.path.string() + " soffice -env:UserInstallation=file://" + dir.file("profile") +
                          " --headless --convert-to pdf --outdir " + dir.path.string() + " " + cgm + " > " +
                          dir.file("soffice.log") + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  const std::string pdf = dir.file("picture.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf)) << read_bytes(dir.file("soffice.log"));
  ASSERT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -r72 -dFirstPage=1 -dLastPage=1 -sDEVICE=ppmraw -sOutputFile=" +
                         dir.file("page.ppm") + " " + pdf + " > " + dir.file("gs.log") + " 2>&1").c_str()),
            0);
  const Image img = read_ppm(dir.file("page.ppm"));
  ASSERT_GT(img.width, 300);
  // LibreOffice fits the page to its slide: the scale and place come from
  // the drawing's own extent, the lines from x = 0.05 to 0.95 with the top
  // one at y = 0.95.
  int left = img.width, right = -1, top = img.height;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.at(x, y) != std::array<int, 3>{255, 255, 255}) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
      }
  ASSERT_GT(right, left + 100);
  const double scale = (right - left) / 0.9;
  auto pixel = [&](double nx, double ny) {
    return std::pair<int, int>{static_cast<int>(left + (nx - 0.05) * scale + 0.5),
                               static_cast<int>(top + (0.95 - ny) * scale + 0.5)};
  };
  struct Probe {
    double x, y;
    std::array<int, 3> rgb;
  };
  const Probe probes[] = {
      {0.80, 0.92, {0, 0, 0}},       // colour 1 line, black on the white page
      {0.80, 0.89, {255, 0, 0}},     // colour 2
      {0.80, 0.83, {0, 0, 255}},     // colour 4
      {0.80, 0.68, {0, 153, 0}},     // colour 9 from the program's table
      {0.20, 0.95, {0, 0, 0}},       // the first line
      {0.50, 0.60, {255, 255, 255}}  // nothing drawn there
  };
  for (const Probe& p : probes) {
    const auto [x, y] = pixel(p.x, p.y);
    EXPECT_TRUE(colour_near(img, x, y, p.rgb)) << p.x << "," << p.y << " at " << x << "," << y;
  }
}

TEST(PlotFilesProcess, CharacterAndClearTextCgmWalkedWhole) {
  ScratchDir dir;
  std::string binary;
  const std::vector<int> want = primitives(binary_picture(dir, binary));
  ASSERT_GT(want.size(), 40u);
  // Character encoding: every byte belongs to an element of the standard.
  const std::string chars = dir.file("picture.cgmc");
  draw(cgm_args(chars, 2), dir.file("listing2"));
  std::string error;
  const std::vector<cgmr::Element> c = cgmr::read_character(read_bytes(chars), error);
  EXPECT_EQ(error, "");
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(std::make_pair(c.front().cls, c.front().id), std::make_pair(0, 1));
  EXPECT_EQ(std::make_pair(c.back().cls, c.back().id), std::make_pair(0, 2));
  EXPECT_EQ(primitives(c), want);
  // Each point list decodes to whole reals inside the page.
  for (const cgmr::Element& x : c) {
    if (x.cls != 4 || x.id != 1) continue;
    cgmr::CharParams r{x.params};
    double px = r.real(), py = r.real();
    while (!r.done() && !r.bad) {
      px += r.real(), py += r.real();
      EXPECT_GE(px, -0.01);
      EXPECT_LE(px, 29.01);
      EXPECT_GE(py, -0.01);
      EXPECT_LE(py, 21.01);
    }
    EXPECT_FALSE(r.bad);
  }
  // Clear text on the descriptor's file.
  const std::string text = dir.file("picture.cgmt");
  draw(cgm_args(text, 4), dir.file("listing4"));
  const std::vector<cgmr::Element> t = cgmr::read_clear_text(read_bytes(text), error);
  EXPECT_EQ(error, "");
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.front().tokens[0], "BEGMF");
  EXPECT_EQ(t.back().tokens[0], "ENDMF");
  EXPECT_EQ(clear_text_primitives(t), want);
  int pictures = 0;
  for (const cgmr::Element& x : t) {
    if (x.tokens[0] == "BEGPIC") {
      EXPECT_EQ(x.tokens.at(1), "PICTURE 00" + std::to_string(++pictures));
    } else if (x.tokens[0] == "VDCEXT") {
      EXPECT_EQ(x.tokens.size(), 5u);
    } else if (x.tokens[0] == "SCALEMODE") {
      EXPECT_EQ(x.tokens.at(1), "METRIC");
    }
  }
  EXPECT_EQ(pictures, 2);
}

}  // namespace
