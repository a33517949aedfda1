// The graph frame: legends, the curves the graph refuses, the body loop and
// the Froude numbers of a request.

#include "respstat/display/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "respstat/display/display_test_support.h"

namespace respstat::display {
namespace {

using Frame = testing_support::DisplayDatabaseTest;

// Each row builds one legend the way the graph routines do: body, texts, direction, then a Froude
// part for some rows. The third row shows that trailing blanks of body and part are dropped before
// ":" and the next part.
TEST(FrameLegend, PartsAndValues) {
  struct Case {
    const char* body;
    std::vector<std::string> texts;
    float dir, fro;
    bool with_fro;
    std::string want;
  };
  // 1.25 and 0.125 are exact in binary, so their row pins ties going up, to 1.3 and 0.13.
  // 123456789 with one decimal needs 11 characters in a field of 10, hence ten stars. In the last
  // row "B:" and two blanks take 4 of the 60 characters, leaving 56 of the 70 letters.
  const Case cases[] = {
      {"", {"HEAVE"}, 45.0f, 0.0f, false, "HEAVE  Dir=45.0"},
      {"BODY1", {"HEAVE"}, 45.0f, 0.1f, true, "BODY1:  HEAVE  Dir=45.0  Fro=0.10"},
      {"HULL             ", {"PITCH   "}, 1.25f, 0.125f, true, "HULL:  PITCH  Dir=1.3  Fro=0.13"},
      {"", {"ROLL"}, 123456789.0f, 0.0f, false, "ROLL  Dir=**********"},
      {"B", {std::string(70, 'N')}, 0.0f, 0.0f, false, "B:  " + std::string(56, 'N')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    Legend l(c.body);
    for (const std::string& t : c.texts) l.text(t);
    l.real("Dir=", c.dir, 10, 1);
    if (c.with_fro) l.real("Fro=", c.fro, 10, 2);
    EXPECT_EQ(l.str(), c.want);
  }
}

TEST(FrameFroude, NoneSelectedUsesZeroOnce) {
  const float two[] = {0.1f, 0.2f};
  // Values are passed along with count 0, so the test shows that the count decides and the two
  // values are ignored.
  const FroudeNumbers none = froudeNumbers(0, two);
  EXPECT_FALSE(none.selected);
  EXPECT_EQ(none.values, (std::vector<float>{0.0f}));
  const FroudeNumbers some = froudeNumbers(2, two);
  EXPECT_TRUE(some.selected);
  EXPECT_EQ(some.values, (std::vector<float>{0.1f, 0.2f}));
}

TEST_F(Frame, CurvesPastTheGraphLimitAreReportedAndTheRestDrawn) {
  begin_graph();
  int32_t status = 9;
  {
    GraphFrame f;
    const float x[] = {1, 2}, y[] = {3, 4};
    // C1 to C50 fill the graph; C51 to C53 are refused one by one, and finish() must return those
    // 3 although the graph itself is drawn.
    for (int i = 1; i <= 53; ++i) f.addCurve(x, y, "C" + std::to_string(i));
    EXPECT_EQ(f.drawn(), 50);
    EXPECT_EQ(f.refused(), 3);
    status = f.finish("Nothing here", {"X", "Y", {}, "Legend", "Title", {}});
  }
  EXPECT_EQ(status, 3);
  EXPECT_TRUE(saw("Too many curves. Display of C51 ignored"));
  EXPECT_TRUE(saw("Too many curves. Display of C53 ignored"));
  EXPECT_FALSE(saw("Display of C50 ignored"));
  const auto curves = graph_curves();
  ASSERT_EQ(curves.size(), 50u);
  EXPECT_EQ(curves.front().legend, "C1");
  EXPECT_EQ(curves.back().legend, "C50");
  EXPECT_EQ(curves.back().y, (std::vector<float>{3, 4}));
  end_graph();
}

TEST_F(Frame, NothingDrawnGivesItsMessageAndNoGraph) {
  begin_graph();
  GraphFrame f;
  // Empties the recorded messages so that the text checked below comes from finish().
  lines.clear();
  EXPECT_EQ(f.finish("No long term response is displayed", {"X", "Y", {}, "L", "T", {}}), -1);
  EXPECT_TRUE(saw("No long term response is displayed"));
  end_graph();
}

TEST_F(Frame, BodiesVisitedInTheirDirectoriesAndTheMissingReported) {
  body("B1", 2);
  body("B2", 3);
  // The frame is built in directory 3, which makes that the directory on entry.
  in_directory(3);
  std::vector<std::pair<std::string, int32_t>> seen;
  const auto visit = [&](std::string_view b) {
    int32_t d = 0;
    respdata::RSGDIR(d);
    seen.emplace_back(std::string(b), d);
  };
  {
    GraphFrame f;
    const std::vector<std::string> bodies = {"B1               ", "NOPE", "B2"};
    f.forEachBody(3, bodies, visit);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int32_t>>{{"B1", 2}, {"B2", 3}}));
    EXPECT_TRUE(saw("Cannot find a body named: NOPE"));
    seen.clear();
    // Moves away from the entry directory first, so the 3 seen by the blank visit comes from the
    // frame and not from where the caller happens to be.
    in_directory(2);
    f.forEachBody(0, bodies, visit);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int32_t>>{{"", 3}}));
  }
  // The directory on entry is current again.
  EXPECT_EQ(current_dir(), 3);
}

}  // namespace
}  // namespace respstat::display
