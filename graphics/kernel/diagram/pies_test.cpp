#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/diagram/path_trace.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::diagram::testing::Path;
using gk::diagram::testing::path;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::run;

namespace {

struct Drawn {
  Path path;
  std::string out;
  int stop;
};

// Runs `work` on an open picture with characters 0.01 wide and 0.02 high
// (device characters, so only lines reach the trace); the pie is reset to
// the defaults with DEF and the default circle.
Drawn drawn(const std::function<void()>& work) {
  FakeAt at{90};
  Drawn d{};
  const auto o = run([&] {
    gk::NITDEV(90);
    gk::BGNPIC(1);
    gk::CSIZES(0.01f, 0.02f);
    gk::SOFCHA(0);
    gk::PIESET("DEF", {}, {});
    gk::DEFPIE(0.5f, 0.5f, 0.35f);
    fake().clear();
    work();
    d.path = path();
    gk::RLSDEV(90);
  });
  d.out = o.out;
  d.stop = o.stop;
  return d;
}

void set(std::string_view key, std::vector<int32_t> iv, std::vector<float> rv = {}) { gk::PIESET(key, iv, rv); }

std::string report_line(const char* label, int32_t v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " %s %10d\n", label, v);
  return buf;
}

constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;

}  // namespace

TEST(Pies, SegmentsLabelsAndPercentages) {
  struct Case {
    std::vector<float> values;
    std::function<void()> options;
    std::vector<float> degrees;
    std::vector<std::string> labels;  // for the texts "A", "B", ...
  };
  const std::vector<Case> cases = {
      {{1, 1, 2}, [] {}, {90, 90, 180}, {"A 25.0%", "B 25.0%", "C 50.0%"}},
      // A negative value counts by its magnitude.
      {{1, -1, 2}, [] {}, {90, 90, 180}, {"A 25.0%", "B 25.0%", "C 50.0%"}},
      {{1, 1, 1}, [] {}, {120, 120, 120}, {"A 33.3%", "B 33.3%", "C 33.3%"}},
      // SUM: 99.9 is made up on the first segment.
      {{1, 1, 1}, [] { set("SUM", {1}); }, {120, 120, 120}, {"A 33.4%", "B 33.3%", "C 33.3%"}},
      // SUM: 100.2 is taken from the first two.
      {{1, 1, 1, 1, 1, 1},
       [] { set("SUM", {1}); },
       {60, 60, 60, 60, 60, 60},
       {"A 16.6%", "B 16.6%", "C 16.7%", "D 16.7%", "E 16.7%", "F 16.7%"}},
      // No decimals; the value with its unit; a prefix; percentages off.
      // The format width is kept: "25" in width 3.
      {{1, 3}, [] { set("PFORM", {1, 3, 0}); }, {90, 270}, {"A  25%", "B  75%"}},
      // Values in the automatic format of the data, or in a given one.
      {{1, 3}, [] { set("DAT kN", {1}); set("PER", {0}); }, {90, 270}, {"A 1kN", "B 3kN"}},
      {{1, 3},
       [] {
         set("DAT kN", {1});
         set("DFORM", {2, 3, 1});
         set("PER", {0});
       },
       {90, 270},
       {"A 1.0kN", "B 3.0kN"}},
      {{1, 3}, [] { set("PREFIX : ", {}); set("PERCENT  pct", {1}); }, {90, 270}, {"A: 25.0 pct", "B: 75.0 pct"}},
      // "PER " (ending with its blank) empties the percent text only.
      {{1, 3}, [] { set("PER ", {1}); }, {90, 270}, {"A 25.0", "B 75.0"}},
  };
  for (std::size_t ci = 0; ci < cases.size(); ++ci) {
    const Case& c = cases[ci];
    std::vector<float> deg;
    std::vector<std::string> labels;
    const Drawn d = drawn([&] {
      c.options();
      gk::PIEDEF(c.values, static_cast<int32_t>(c.values.size()));
      for (int32_t k = 1; k <= static_cast<int32_t>(c.values.size()); ++k) {
        deg.push_back((gk::diagram::pie_end_angle(k) - gk::diagram::pie_end_angle(k - 1)) * kDeg);
        labels.push_back(gk::diagram::pie_label(k, std::string(1, static_cast<char>('A' + k - 1)) + "   "));
      }
    });
    EXPECT_EQ(d.stop, -1) << ci;
    ASSERT_EQ(deg.size(), c.degrees.size()) << ci;
    for (std::size_t k = 0; k < deg.size(); ++k) EXPECT_NEAR(deg[k], c.degrees[k], 1e-3) << ci << " " << k;
    EXPECT_EQ(labels, c.labels) << ci;
  }
}

// Labels are bounded copies: longer caller texts are cut at 120 characters.
TEST(Pies, LongLabelsAreCut) {
  struct Case {
    std::size_t length;
    bool percent;
    std::size_t expected;
  };
  const std::vector<Case> cases = {{130, false, 120}, {130, true, 120}, {110, true, 116}, {120, false, 120}};
  for (const Case& c : cases) {
    std::string label;
    const Drawn d = drawn([&] {
      set("PRE", {});
      set("PER", {c.percent ? 1 : 0});
      const std::vector<float> v = {1, 1, 2};
      gk::PIEDEF(v, 3);
      label = gk::diagram::pie_label(1, std::string(c.length, 'x'));
      gk::HACSEG(1, std::string(c.length, 'x'), 45);
    });
    EXPECT_EQ(d.stop, -1) << c.length;
    EXPECT_EQ(label.size(), c.expected) << c.length;
    EXPECT_EQ(label.substr(0, 100), std::string(100, 'x')) << c.length;
  }
}

TEST(Pies, MisuseAndMissingData) {
  struct Case {
    std::function<void()> work;
    int stop;
    int32_t error, routine;  // a report at severity 2 (0: none)
  };
  const std::vector<float> v = {1, 1, 2};
  const std::vector<float> zero = {0, 0};
  const std::vector<float> many(31, 1.0f);
  const std::vector<Case> cases = {
      {[&] { gk::PIEDEF(many, 31); }, 1, 0, 0},
      {[&] { gk::PIEDEF(v, 0); }, 1, 0, 0},
      {[&] { gk::PIEDEF(zero, 2); }, 1, 0, 0},
      {[&] { gk::PIEDEF(v, 3); gk::HACSEG(4, "A", 0); }, 1, 0, 0},
      {[&] { gk::PIEDEF(v, 3); gk::HACSEG(0, "A", 0); }, 1, 0, 0},
      {[&] { gk::PIEDEF(v, 3); gk::FILSEG(1, "A", 8192); }, 1, 0, 0},
      {[&] { set("INS", {3}); }, 1, 0, 0},
      {[&] { set("BOXCO", {-8192}); }, 1, 0, 0},
      {[&] { set("PFORM", {2, 3, 5}); }, 1, 0, 0},
      // A word that selects no keyword: error 68, nothing changed.
      {[&] { set("XYZ", {1}); }, -1, 68, 666},
  };
  for (std::size_t ci = 0; ci < cases.size(); ++ci) {
    const Drawn d = drawn(cases[ci].work);
    EXPECT_EQ(d.stop, cases[ci].stop) << ci;
    if (cases[ci].error != 0) {
      EXPECT_NE(d.out.find(report_line("**QELM ERROR   ", cases[ci].error)), std::string::npos) << ci << d.out;
      EXPECT_NE(d.out.find(report_line("* ROUTINE NO.  ", cases[ci].routine)), std::string::npos) << ci << d.out;
    }
  }
}

// Without pie data (a failed definition leaves none) a segment is error 66
// at severity 2 and nothing is drawn.
TEST(Pies, SegmentWithoutPieData) {
  const std::vector<float> zero = {0, 0};
  struct Case {
    std::function<void()> draw;
    int32_t routine;
  };
  const std::vector<Case> cases = {{[] { gk::HACSEG(1, "A", 0); }, 667}, {[] { gk::FILSEG(1, "A", 3); }, 668}};
  for (const Case& c : cases) {
    drawn([&] { gk::PIEDEF(zero, 2); });
    const Drawn d = drawn(c.draw);
    EXPECT_EQ(d.stop, -1);
    EXPECT_TRUE(d.path.empty());
    EXPECT_NE(d.out.find(report_line("**QELM ERROR   ", 66)), std::string::npos) << d.out;
    EXPECT_NE(d.out.find(report_line("* SEVERITY     ", 2)), std::string::npos) << d.out;
    EXPECT_NE(d.out.find(report_line("* ROUTINE NO.  ", c.routine)), std::string::npos) << d.out;
  }
}

// Fill indices up to 8191 are accepted for segments and boxes and folded
// before they reach the polygon fill, so none ends the program.
TEST(Pies, FillIndicesAboveTheTableAreFolded) {
  struct Case {
    int32_t icol, boxco;
  };
  const std::vector<Case> cases = {{200, 0}, {8191, 0}, {3, -200}, {3, -8191}, {8191, -1}};
  for (const Case& c : cases) {
    const Drawn d = drawn([&] {
      set("BOXCO", {c.boxco});
      set("INS", {0});
      const std::vector<float> v = {1, 1, 2};
      gk::PIEDEF(v, 3);
      gk::FILSEG(1, "A", c.icol);
    });
    EXPECT_EQ(d.stop, -1) << c.icol << " " << c.boxco;
    EXPECT_FALSE(d.path.empty()) << c.icol;
  }
  EXPECT_EQ(gk::diagram::fill_index(200), 8);
  EXPECT_EQ(gk::diagram::fill_index(8191), 7);
}

TEST(Pies, Placement) {
  const std::vector<float> v = {1, 1, 2};
  const auto segment = [&](const std::function<void()>& options, int32_t iseg, const std::string& text) {
    return drawn([&] {
             options();
             gk::PIEDEF(v, 3);
             gk::HACSEG(iseg, text, -1);
           })
        .path;
  };
  const Path bare = segment([] {}, 1, "");
  ASSERT_FALSE(bare.empty());
  // Segment 1 (0 to 90 degrees) starts on the circle at 0 degrees; ANG mode
  // 2 at 90 degrees centres it on the vertical, so it starts at 45.
  EXPECT_EQ(bare.front(), "m 0.8500 0.5000");
  EXPECT_EQ(segment([] { set("ANG", {2}, {90}); }, 1, "").front(), "m 0.7475 0.7475");
  // ANG mode 3 at 180 degrees: segment 1 ends there, so it starts at 90.
  EXPECT_EQ(segment([] { set("ANG", {3}, {180}); }, 1, "").front(), "m 0.5000 0.8500");
  // The explode distance moves the segment along its bisector.
  EXPECT_EQ(segment([] { set("EXP", {1}, {0.1f}); }, 1, "").front(), "m 0.9207 0.5707");

  const std::string big(40, 'W');
  const Path label_only = segment([] {}, -3, "A");
  struct Case {
    std::function<void()> options;
    int32_t iseg;
    std::string text;
    std::size_t extra;  // entries beyond the bare outline: frame 5, text 3, leader more
    bool more;          // true: more than `extra`
  };
  const std::vector<Case> cases = {
      // A short label fits in the half-circle segment: its frame and text.
      {[] {}, 3, "A", 8, false},
      {[] { set("ROT", {1}); }, 3, "A", 8, false},
      // Too large: outside with a leader (INS 1), dropped (INS 2).
      {[] {}, 1, big, 8, true},
      {[] { set("INS", {2}); }, 1, big, 0, false},
      {[] { set("INS", {2}); set("ROT", {1}); }, 1, big, 0, false},
      // Outside on request, with and without an arrow.
      {[] { set("INS", {0}); }, 3, "A", 8, true},
      {[] { set("INS", {0}); set("ARROW", {0}); }, 3, "A", 8, false},
      {[] { set("INS", {0}); set("ROT", {1}); set("ARROW", {2}); }, 3, "A", 8, true},
      {[] { set("INS", {0}); set("JUS", {1}, {0.5f}); }, 3, "A", 8, true},
      {[] { set("INS", {0}); set("ARRLEN", {2}, {0.05f}); }, 1, "A", 8, true},
      {[] { set("INS", {0}); set("ARRLEN", {3}, {0.05f, 0.05f}); set("BOXPOS", {1}); }, 1, "A", 8, true},
      // No frame.
      {[] { set("FRAMEB", {0}); }, 3, "A", 3, false},
  };
  for (std::size_t ci = 0; ci < cases.size(); ++ci) {
    const Case& c = cases[ci];
    const Path bare_c = segment(
        [&] {
          c.options();
          set("PER", {0});
        },
        c.iseg, "");
    const Path p = segment(c.options, c.iseg, c.text);
    ASSERT_GE(p.size(), bare_c.size()) << ci;
    EXPECT_TRUE(std::equal(bare_c.begin(), bare_c.end(), p.begin())) << ci;
    if (c.more)
      EXPECT_GT(p.size() - bare_c.size(), c.extra) << ci;
    else
      EXPECT_EQ(p.size() - bare_c.size(), c.extra) << ci;
  }
  // A negative segment number draws the label alone.
  EXPECT_EQ(label_only.size(), 8u);
  const Path with_segment = segment([] {}, 3, "A");
  ASSERT_GE(with_segment.size(), 8u);
  EXPECT_TRUE(std::equal(label_only.begin(), label_only.end(), with_segment.end() - 8));
}

// Boxes inside a segment stay within the circle less the inside distance
// and keep that distance from both edges and from the centre.
TEST(Pies, InsideBoxesKeepTheirDistances) {
  const std::vector<float> v = {1, 1, 2};
  for (int32_t k = 1; k <= 3; ++k) {
    const Drawn d = drawn([&] {
      gk::PIEDEF(v, 3);
      gk::HACSEG(k, "A", -1);
    });
    ASSERT_GE(d.path.size(), 8u) << k;
    const float lo = k == 1 ? 0.0f : k == 2 ? 90.0f : 180.0f, hi = k == 1 ? 90.0f : k == 2 ? 180.0f : 360.0f;
    for (std::size_t i = d.path.size() - 8; i < d.path.size() - 3; ++i) {
      float x = 0, y = 0;
      ASSERT_EQ(std::sscanf(d.path[i].c_str() + 2, "%f %f", &x, &y), 2);
      const float dx = x - 0.5f, dy = y - 0.5f;
      EXPECT_LE(std::hypot(dx, dy), 0.35f - 0.02f + 2e-4f) << k << " " << d.path[i];
      float a = std::atan2(dy, dx) * kDeg;
      if (a < 0) a += 360;
      EXPECT_GE(a, lo) << k;
      EXPECT_LE(a, hi) << k;
      if (hi - lo < 180) {
        const float a1 = lo / kDeg, a2 = hi / kDeg;
        EXPECT_GE(-std::sin(a1) * dx + std::cos(a1) * dy, 0.99f * 0.02f - 2e-4f) << k;
        EXPECT_GE(std::sin(a2) * dx - std::cos(a2) * dy, 0.99f * 0.02f - 2e-4f) << k;
      }
    }
  }
}
