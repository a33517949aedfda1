// Wave-spreading report for ten wave directions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatigue/run/env/env.h"
#include "fatigue/run/spreading/spreading.h"
#include "base/msg/message.h"
#include "ui/core/msgout.h"

namespace run {
namespace {

// Runs KDSPRW on a made-up check of ten directions and compares the printed text. SetUp hooks an
// observer into the message output that collects lines and block classes; tenDirections must then
// fill the run environment before KDSPRW is called, and report() gives the collected lines in a
// form that can be compared. The tests find landmarks with find() and address neighbouring lines
// by offset, so an added or removed report line shifts their indices.
class SpreadingReport : public ::testing::Test {
 protected:
  std::vector<std::string> lines;
  std::vector<int32_t> flushes;  // class of every emitted block

  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    int32_t nstars = 5, mstaru = 2;
    base::MESSAG(0, nstars, mstaru);
    // Code -1 comes with a line of text; another code is stored as the class of an emitted block.
    ui::set_message_line_observer([this](int32_t code, int32_t, std::string_view text) {
      if (code == -1) lines.emplace_back(text);
      else flushes.push_back(code);
    });
  }

  // Ten directions 36 degrees apart; concerned: 36 (no -90 cover), 144 (no
  // +90 cover) and 288 (2 directions left, 5 right). Weights: 1 on the
  // diagonal of main direction 1, 0 for the opposite direction, fractions
  // for the neighbours, -1 elsewhere.
  static void tenDirections() {
    SpreadingCheck& c = runEnvironment().spreadingCheck;
    // The run environment outlives a test, so without this reset the push_back calls below would
    // append to the previous test's directions.
    c = SpreadingCheck();
    const int32_t n = 10;
    for (int32_t d = 0; d < n; ++d) {
      // 0.62831853 rad is 36 degrees, so direction 5 (d = 4) lies at 144.
      c.angles.push_back(0.62831853f * static_cast<float>(d));
      c.records.push_back({0, 1, 1, 2, 2});
    }
    // Indices are 0-based here: 1, 4 and 8 are the directions at 36, 144 and 288 degrees.
    c.records[1] = {1, 0, 1, 2, 2};
    c.records[4] = {1, 1, 0, 2, 2};
    c.records[8] = {1, 1, 1, 2, 5};
    c.weights.assign(n * n, -1.0f);
    for (int32_t m = 1; m <= n; ++m) {
      auto w = [&](int32_t j) -> float& { return c.weights[(m - 1) * n + (j - 1)]; };
      w(m) = m == 1 ? 1.0f : 0.5f;
      // Next direction, wrapping round: m = 10 gives 1.
      w(m % n + 1) = 0.25f;
      // Previous direction: m = 1 gives 9 % 10 + 1 = 10.
      w((m + 8) % n + 1) = 0.125f;
      // Opposite direction, five further on: m = 1 gives 6 and m = 10 gives 5.
      w((m + 4) % n + 1) = 0.0f;
    }
  }
  // The report's lines without the message output's star columns.
  std::vector<std::string> report() const {
    // The title's position in the first line gives the width of the prefix, which is cut from the
    // other lines as well.
    const std::size_t col = lines.empty() ? 0 : lines[0].find("WARNING");
    std::vector<std::string> out;
    for (const auto& l : lines) {
      std::string t = l.size() > col ? l.substr(col) : "";
      // A line of blanks has no last non-blank character and is erased from 0, leaving an empty
      // string.
      t.erase(t.find_last_not_of(' ') == std::string::npos ? 0 : t.find_last_not_of(' ') + 1);
      out.push_back(t);
    }
    return out;
  }
  static std::size_t find(const std::vector<std::string>& r, std::string_view text, std::size_t from = 0) {
    for (std::size_t i = from; i < r.size(); ++i)
      if (r[i].find(text) != std::string::npos) return i;
    // The size stands for "not found", hence the comparisons with r.size() in the tests.
    return r.size();
  }
};

TEST_F(SpreadingReport, TenDirectionsGiveTwoWeightGroups) {
  tenDirections();
  int32_t st = 9;
  // Four different counts, so that two of them swapped in the heading would show.
  KDSPRW(10, 9, 8, 7, 3, true, st);
  EXPECT_EQ(st, 0);
  // Every block is information (class 0, or 100 shown in a box).
  ASSERT_FALSE(flushes.empty());
  for (int32_t f : flushes) EXPECT_EQ(f % 100, 0);
  const std::vector<std::string> r = report();
  ASSERT_GE(r.size(), 6u);
  EXPECT_EQ(r[0], "WARNING Regarding Use of Cosine Wave Spreading Function for Current Run!");
  EXPECT_EQ(r[1], std::string(72, '='));
  EXPECT_EQ(r[2], "Total number of wave directions .............................: 10");
  EXPECT_EQ(r[3], "Wave directions with assigned probabilities..................: 9");
  EXPECT_EQ(r[4], "Wave directions with assigned statistics data................: 8");
  EXPECT_EQ(r[5], "Wave directions with assigned cosine wave spreading functions: 7");
  // Evenly spaced: no spacing reason, the others always.
  EXPECT_EQ(find(r, "- Spacing of the wave directions"), r.size());
  EXPECT_LT(find(r, "- Available wave directions cover only partly"), r.size());
  EXPECT_LT(find(r, "Apply results with care!"), r.size());
  EXPECT_LT(find(r, "The warning concerns the following 3 directions: 36.0, 144.0, 288.0 deg."), r.size());
  const std::size_t d36 = find(r, "Direction 36.0 deg.:"), d144 = find(r, "Direction 144.0 deg.:"),
                    d288 = find(r, "Direction 288.0 deg.:");
  ASSERT_LT(d288, r.size());
  EXPECT_EQ(r[d36 + 1], "* Available wave directions do not cover relative direction -90 deg.");
  EXPECT_EQ(r[d36 + 2], "");
  EXPECT_EQ(r[d144 + 1], "* Available wave directions do not cover relative direction +90 deg.");
  // The sentence is longer than one output line and is joined again before the search.
  std::string differ = r[d288 + 1] + " " + r[d288 + 2];
  EXPECT_NE(differ.find("* The number of available wave directions for left and right part of the spreading "
                        "function differ: 2 at left(-90) side, 5 at right(+90) side"),
            std::string::npos)
      << differ;
  EXPECT_EQ(find(r, "Direction 0.0"), r.size());  // not concerned

  // Weight table: groups of 8 and 2 main directions.
  const std::size_t g1 = find(r, "*** Main Wave Direction ***");
  const std::size_t g2 = find(r, "*** Main Wave Direction ***", g1 + 1);
  ASSERT_LT(g2, r.size());
  EXPECT_EQ(r[g1], "           *** Main Wave Direction ***");
  EXPECT_EQ(r[g1 - 2], "Wave Energy Spreading Weights:");
  EXPECT_EQ(r[g2 - 1], "");
  EXPECT_EQ(r[g2 + 1], "WaveDir         288.0   324.0");
  // The rule is 8 g + 7 characters long: 23 for the group of 2 and 71 for the group of 8.
  EXPECT_EQ(r[g2 + 2], std::string(23, '-'));
  EXPECT_EQ(r[find(r, "-------", g1)], std::string(71, '-'));
  // Row j of a group: its angle in columns 1-8, then W(j, m) at 8i+1.
  const auto& c = runEnvironment().spreadingCheck;
  auto check = [&](std::size_t rowsFrom, int32_t firstMain, int32_t g) {
    for (int32_t j = 1; j <= 10; ++j) {
      const std::string& row = r[rowsFrom + j - 1];
      const std::string deg = std::to_string(36 * (j - 1)) + ".0";
      EXPECT_EQ(row.substr(0, deg.size()), deg) << row;
      for (int32_t i = 1; i <= g; ++i) {
        const float w = c.weights[(firstMain + i - 2) * 10 + (j - 1)];
        // report() has stripped trailing blanks, so the row is padded first; otherwise substr
        // could start beyond its end.
        const std::string cell = (row + std::string(80, ' ')).substr(8 * i, 8);
        if (w == -1.0f) EXPECT_EQ(cell.substr(0, 1), "-") << row;
        else if (w == 0.0f) EXPECT_EQ(cell.substr(0, 2), ".0") << row;
        else if (w == 1.0f) EXPECT_EQ(cell.substr(0, 2), "1.") << row;
        else EXPECT_NEAR(std::stof(cell), w, 1e-5) << row;
      }
    }
  };
  check(g1 + 4, 1, 8);  // the header of eight angles takes two lines
  // The title, the angles and the rule take three lines before the first row of this group.
  check(g2 + 3, 9, 2);
  EXPECT_EQ(r[g2 + 3 + 10], std::string(73, '-'));
}

TEST_F(SpreadingReport, UnevenSpacingAddsItsReason) {
  tenDirections();
  int32_t st = 9;
  // The angles are still evenly spaced: the added reason follows the flag passed here, not the
  // stored angles.
  KDSPRW(10, 10, 10, 10, 3, false, st);
  const std::vector<std::string> r = report();
  const std::size_t s = find(r, "- Spacing of the wave directions (0 - 360 deg) is not constant");
  ASSERT_LT(s, r.size());
  // Shows the order of the reasons; 45 is the length of the expected beginning, as the line goes
  // on after it.
  EXPECT_EQ(r[s + 1].substr(0, 45), "- Available wave directions cover only partly");
}

}  // namespace
}  // namespace run
