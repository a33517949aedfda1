#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/path_trace.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::diagram::testing::Path;
using gk::diagram::testing::path;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::run;

namespace {

// Where `part` stands in `whole` as one run, or -1.
long find_run(const Path& whole, const Path& part) {
  const auto at = std::search(whole.begin(), whole.end(), part.begin(), part.end());
  return at == whole.end() ? -1 : static_cast<long>(at - whole.begin());
}

struct Entry {
  Path drawn;
  float x, y;        // the pen after the entries
  float angle, hj;   // the text setting after the entries
  int stop;
};

// Entries written from (0.2, 0.8) with characters 0.01 wide and 0.02 high;
// software characters off so that only the samples reach the trace.
Entry legend(const std::function<void()>& entries) {
  FakeAt at{90};
  Entry e{};
  const auto o = run([&] {
    gk::NITDEV(90);
    gk::BGNPIC(1);
    gk::CSIZES(0.01f, 0.02f);
    gk::SOFCHA(0);
    gk::CROTAD(90);
    gk::CJUST(1, 0);
    gk::LINE(0.2f, 0.8f, 0);
    fake().clear();
    entries();
    e.drawn = path();
    float z = 0;
    gk::DATUSR(e.x, e.y, z);
    int32_t none[1] = {0};
    float r[10] = {};
    gk::DATCHR(std::span<int32_t>(none, 0), 0, r, 10);
    e.angle = r[7];
    e.hj = r[8];
    gk::RLSDEV(90);
  });
  e.stop = o.stop;
  return e;
}

}  // namespace

TEST(Legends, CurveSamples) {
  struct Case {
    int32_t code, mark;
    Path first;  // the sample's first moves and draws
  };
  const std::vector<Case> cases = {
      {1, -1, {"m 0.2100 0.8050", "d 0.2300 0.8050"}},
      // Code 0: the line is made of moves; only the marker's strokes show.
      {0, 3, {"m 0.2200 0.8035", "d 0.2200 0.8065"}},
  };
  for (const Case& c : cases) {
    const Entry e = legend([&] { gk::TABLEG(c.code, c.mark, "Hs"); });
    EXPECT_EQ(e.stop, -1);
    ASSERT_GE(e.drawn.size(), c.first.size());
    EXPECT_EQ(Path(e.drawn.begin(), e.drawn.begin() + static_cast<long>(c.first.size())), c.first) << c.mark;
    if (c.code == 0) {
      // Nothing but the plus marker (two strokes), then the text at x0 + 4 cw.
      ASSERT_GT(e.drawn.size(), 4u);
      EXPECT_EQ(e.drawn[4].substr(0, 8), "m 0.2400");
    }
  }
}

TEST(Legends, EntriesStackAndKeepTheTextSetting) {
  const Entry one = legend([] { gk::TABLEG(1, -1, "A"); });
  EXPECT_FLOAT_EQ(one.x, 0.2f);
  EXPECT_FLOAT_EQ(one.y, 0.8f - 1.5f * 0.02f);
  EXPECT_NEAR(one.angle, 3.14159265f / 2, 1e-5f);
  EXPECT_EQ(one.hj, 1.0f);
  // Escape "N" starts a second line: 2.5 character heights.
  const Entry two = legend([] {
    gk::CESCAP('@');
    gk::TABLEG(1, -1, "A@Nb");
    gk::TABLEG(1, -1, "C");
  });
  EXPECT_FLOAT_EQ(two.y, 0.8f - 2.5f * 0.02f - 1.5f * 0.02f);
}

TEST(Legends, BoxSamples) {
  struct Case {
    std::function<void()> entry;
    Path tail;  // the box outline
    int hatched;  // 1 hatch lines before the outline, 0 none, -1 the kernel's fill decides
  };
  // SIZE 0: a box 0.02 wide (twice the character width) and 0.01 high.
  const Path box = {"m 0.2300 0.8000", "d 0.2100 0.8000", "d 0.2100 0.8100", "d 0.2300 0.8100", "d 0.2300 0.8000"};
  const std::vector<Case> cases = {
      {[] { gk::BARLEG(0, -1, "empty"); }, box, 0},
      {[] { gk::BARLEG(0, 45, "hatched"); }, box, 1},
      {[] { gk::FILLEG(0, 3, "filled"); }, box, -1},
      {[] { gk::FILLEG(0, 300, "folded"); }, box, -1},
  };
  for (const Case& c : cases) {
    const Entry e = legend(c.entry);
    EXPECT_EQ(e.stop, -1);
    // The hatch lines come before the outline; the text follows it.
    const long at = find_run(e.drawn, c.tail);
    ASSERT_GE(at, 0);
    if (c.hatched >= 0) {
      EXPECT_EQ(at > 0, c.hatched == 1);
    }
  }
  // Fill index 1: no outline of its own.
  const Entry plain = legend([] { gk::FILLEG(0, 1, "plain"); });
  EXPECT_EQ(find_run(plain.drawn, box), -1);
  EXPECT_EQ(legend([] { gk::FILLEG(0, 8192, "x"); }).stop, 1);
  EXPECT_EQ(legend([] { gk::TABLEG(256, 1, "x"); }).stop, 1);
}
