// The test picture as a process: its HP-GL/2 files converted by hp2xx and
// compared with the segments it drew; its neutral plot and command files
// read back whole by the readers of this test.
//
// Under CI (KELDAR_CI set) a missing viewer fails the test; elsewhere the
// test is skipped with the reason.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/drivers/testing/harness.h"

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

bool have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

#define REQUIRE_VIEWER(tool)                                                      \
  if (!have(tool)) {                                                              \
    if (std::getenv("KELDAR_CI") != nullptr) FAIL() << tool << " is not installed"; \
    GTEST_SKIP() << tool << " is not installed";                                  \
  }

struct Move {
  char op;
  double x, y;
};

// The "x y M" and "x y D" commands of hp2xx's EPS output, in order.
std::vector<Move> eps_moves(const std::string& eps) {
  std::istringstream in(eps);
  std::vector<std::string> t;
  std::string w;
  while (in >> w) t.push_back(w);
  std::vector<Move> m;
  for (std::size_t i = 2; i < t.size(); ++i) {
    if (t[i] != "M" && t[i] != "D") continue;
    char* e1 = nullptr;
    char* e2 = nullptr;
    const double x = std::strtod(t[i - 2].c_str(), &e1), y = std::strtod(t[i - 1].c_str(), &e2);
    if (*e1 == '\0' && *e2 == '\0') m.push_back({t[i][0], x, y});
  }
  return m;
}

TEST(PlotFilesProcess, Hpgl2OpensInHp2xxWithTheDrawnSegments) {
  REQUIRE_VIEWER("hp2xx");
  struct Case {
    const char* name;
    const char* options;  // options 2 to 8
  };
  const Case cases[] = {{"plain", "0 1 0 1"}, {"pcl", ""}};
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string plot = dir.file("picture.hpgl"), eps = dir.file("picture.eps");
    const std::vector<Segment> segments = draw("93 " + plot + " " + c.options, dir.file("listing"));
    ASSERT_GT(segments.size(), 20u);
    const std::string cmd = "hp2xx -q -t -m eps -f " + eps + " " + plot + " > " + dir.file("log") + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << c.name;
    const std::string log = read_bytes(dir.file("log"));
    EXPECT_EQ(log.find("error"), std::string::npos) << c.name << ": " << log;
    const std::vector<Move> moves = eps_moves(read_bytes(eps));
    ASSERT_FALSE(moves.empty()) << c.name;
    // Default plotting area: 7800 plotter units to the normalised unit, 40
    // to the millimetre. hp2xx counts from the picture's lower-left corner:
    // one offset for every segment.
    const double mm = 7800.0 / 40.0;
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
