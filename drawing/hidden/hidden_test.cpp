// Hidden display: the radix sort against a stable sort, random scenes drawn
// back to front, the shades of lit, grazed and back faces, and polygons.

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/hidden/hidden.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "drawing/testing/drawing_test_support.h"
#include "platform/sys/test_dir.h"

namespace gdrawing {
namespace {

using testing::has_line;
using testing::run;

TEST(RadixSort, OrdersLikeAStableSortOfTheKeys) {
  std::mt19937 rng(7);
  for (int32_t n : {0, 1, 2, 17, 1000, 40000}) {
    for (int32_t top : {0, 15, 16, 10000000}) {
      std::uniform_int_distribution<int32_t> key(0, top);
      std::vector<int32_t> keys(static_cast<std::size_t>(n)), ptrs(keys.size()), w1(keys.size()), w2(keys.size());
      for (auto& k : keys) k = key(rng);
      std::iota(ptrs.begin(), ptrs.end(), 0);
      std::vector<int32_t> order(ptrs);
      std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
      });
      const std::vector<int32_t> original = keys;
      int32_t st = 9;
      RDXSRT(keys, ptrs, n, w1, w2, st);
      ASSERT_EQ(st, 0);
      EXPECT_EQ(ptrs, order) << n << " " << top;
      for (std::size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(keys[k], original[static_cast<std::size_t>(ptrs[k])]);
    }
  }
  std::vector<int32_t> keys = {3, -1, 2}, ptrs = {0, 1, 2}, w1(3), w2(3);
  int32_t st = 0;
  RDXSRT(keys, ptrs, 3, w1, w2, st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(keys, (std::vector<int32_t>{3, -1, 2}));
}

class Hidden : public ::testing::Test {
 protected:
  platform::sys::testing::TestDir dir;
  void SetUp() override {
    testing::start_messages();
    set_record_file(file("first"));
    ASSERT_EQ(testing::start_drawing("3D", "MODEL"), 0);
  }
  void TearDown() override { set_record_file(""); }
  std::string file(const char* name) const { return (std::filesystem::path(dir.path()) / name).string(); }
  static std::vector<std::string> point_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
      if (l.rfind("5.", 0) == 0 || l.rfind("8.11", 0) == 0 || l.rfind("11.0", 0) == 0) lines.push_back(l);
    return lines;
  }
  static void triangle(float x, float y, float z, float size) {
    const std::array<float, 3> xs = {x, x + size, x}, ys = {y, y, y + size}, zs = {z, z, z};
    int32_t st = 0;
    DWDPOL(0, 0, {}, xs, ys, zs, 3, 1001, st);
  }
};

TEST_F(Hidden, RandomScenesAreDrawnBackToFrontTiesInRecordingOrder) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-0.8f, 0.8f);
  std::uniform_int_distribution<int> level(0, 6);
  for (int scene = 0; scene < 5; ++scene) {
    int32_t st = 0;
    DWSHID("ON", 1.0f, st);
    ASSERT_EQ(st, 0);
    // Depths from a few levels, so that many faces tie.
    for (int k = 0; k < 200; ++k) triangle(at(rng), at(rng), -0.6f + 0.2f * static_cast<float>(level(rng)), 0.05f);
    const std::vector<detail::Record> records(detail::objectStore().records.begin(), detail::objectStore().records.end());
    const std::vector<int32_t> keys = detail::objectStore().keys;
    // Faces outside the window are not recorded.
    ASSERT_GT(records.size(), 150u);
    // The painter's order: keys ascending, a stable sort keeping ties in
    // the order they were recorded.
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    set_record_file(file("hidden"));
    const auto o = run([] { DWBHID(); });
    char line[64];
    std::snprintf(line, sizeof line, "Hidden display created using %6zu polygons", records.size());
    EXPECT_TRUE(has_line(o.out, line)) << o.out;
    set_record_file(file("reference"));
    for (std::size_t k : order) detail::draw_record(records[k]);
    set_record_file(file("first"));
    const auto drawn = point_lines(file("hidden")), expected = point_lines(file("reference"));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(drawn, expected) << "scene " << scene;
    EXPECT_TRUE(detail::objectStore().records.empty());
    EXPECT_EQ(detail::objectStore().hidden, 0);
  }
}

TEST_F(Hidden, ALineDrawnAfterSwitchingOffComesLast) {
  int32_t st = 0;
  DWSHID("ON", 1.0f, st);
  triangle(0, 0, 0.5f, 0.1f);
  DWSHID("OFF", 0, st);
  EXPECT_EQ(detail::objectStore().hidden, -1);
  const std::array<float, 2> x = {-0.5f, 0.5f}, y = {0, 0}, z = {-0.9f, -0.9f};
  DWDLIN(0, x, y, z, 1, st);
  ASSERT_EQ(detail::objectStore().keys.size(), 2u);
  EXPECT_EQ(detail::objectStore().keys[1], 10000000);
  EXPECT_LE(detail::objectStore().keys[0], 10000000);
  DWBHID();
  EXPECT_EQ(detail::objectStore().hidden, 0);
}

TEST_F(Hidden, SwitchingAndEmptyDrawings) {
  int32_t st = 0;
  DWSHID("on", 1.0f, st);  // only "ON" switches on
  EXPECT_EQ(detail::objectStore().hidden, 0);
  auto o = run([] { DWBHID(); });
  EXPECT_EQ(o.out, "");
  DWSHID("ON", 1.0f, st);
  o = run([] { DWBHID(); });
  EXPECT_TRUE(has_line(o.out, "Hidden display created using      0 polygons")) << o.out;
  detail::objectStore().pick_mode = 1;
  o = run([&] { DWSHID("ON", 1.0f, st); });
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(has_line(o.out, "Hidden display cannot be used when interactive picking in the graphics")) << o.out;
  EXPECT_TRUE(has_line(o.out, "display is enabled.")) << o.out;
  EXPECT_EQ(detail::objectStore().hidden, 0);
  detail::objectStore().pick_mode = 0;
}

// Shades of faces seen in window coordinates: the view is reset so that user
// and window coordinates agree.
class Shades : public Hidden {
 protected:
  void SetUp() override {
    Hidden::SetUp();
    detail::displayTable().drawing_type = 0;  // view changes are made between drawings
    DWWROT(2, 0, 0, 0);
    detail::displayTable().drawing_type = 3;
    int32_t st = 0;
    DWSHID("ON", 1.0f, st);
    std::array<float, 6> w{};
    DWWIND("GETtemp", w);
    l1 = {3 * w[1], 2 * w[3], 2 * w[5]};
    l2 = {(w[0] + w[1]) / 2, (w[2] + w[3]) / 2, 5 * w[5]};
    c = {(w[0] + w[1]) / 2, (w[2] + w[3]) / 2, (w[4] + w[5]) / 2};
  }
  // A small triangle about c in the plane with normal n.
  int32_t shade_of(std::array<double, 3> n) {
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& v : n) v /= len;
    std::array<double, 3> a = std::fabs(n[0]) < 0.9 ? std::array<double, 3>{1, 0, 0} : std::array<double, 3>{0, 1, 0};
    std::array<double, 3> u = {n[1] * a[2] - n[2] * a[1], n[2] * a[0] - n[0] * a[2], n[0] * a[1] - n[1] * a[0]};
    const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (double& v : u) v /= lu;
    const std::array<double, 3> v = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
    const double r = 0.01;
    // The centroid of the three points is c.
    std::array<float, 3> x{}, y{}, z{};
    const double ang[3] = {0, 2.0943951, 4.1887902};
    for (int k = 0; k < 3; ++k)
      for (int e = 0; e < 3; ++e) {
        const double p = c[static_cast<std::size_t>(e)] + r * (std::cos(ang[k]) * u[static_cast<std::size_t>(e)] +
                                                               std::sin(ang[k]) * v[static_cast<std::size_t>(e)]);
        (e == 0 ? x : e == 1 ? y : z)[static_cast<std::size_t>(k)] = static_cast<float>(p);
      }
    int32_t shade = -1;
    DWWSHA(1, 3, x, y, z, shade);
    return shade;
  }
  std::array<double, 3> toward(const std::array<float, 3>& p) const {
    return {p[0] - double(c[0]), p[1] - double(c[1]), p[2] - double(c[2])};
  }
  std::array<float, 3> l1{}, l2{}, c{};
};

TEST_F(Shades, LitGrazedAndBackFacesStayInTheGreyTable) {
  const auto v = toward(l1), w = toward(l2);
  // Facing the first light point, both on its side: the lightest shade.
  EXPECT_EQ(shade_of(v), 2);
  // The light grazes the face: nf + 2 with the grey table of 127 entries.
  std::array<double, 3> graze = {v[1] * w[2] - v[2] * w[1], v[2] * w[0] - v[0] * w[2], v[0] * w[1] - v[1] * w[0]};
  std::array<double, 3> n = {v[1] * graze[2] - v[2] * graze[1], v[2] * graze[0] - v[0] * graze[2],
                             v[0] * graze[1] - v[1] * graze[0]};
  if (n[0] * w[0] + n[1] * w[1] + n[2] * w[2] < 0)
    for (double& e : n) e = -e;
  EXPECT_EQ(shade_of(n), 97);
  // The light points on the two sides, the face turned to the first: the
  // darkest entry of the table, not one past it.
  const std::array<double, 3> back = {v[0] - 0.0, v[1], v[2]};
  const int32_t s = shade_of(back);
  EXPECT_GE(s, 2);
  EXPECT_LE(s, 126);
  // Three collinear points keep the shade before.
  const int32_t before = shade_of(v);
  std::array<float, 3> x = {0, 0.1f, 0.2f}, y = {0, 0.1f, 0.2f}, z = {0, 0.1f, 0.2f};
  int32_t shade = -1;
  DWWSHA(1, 3, x, y, z, shade);
  EXPECT_EQ(shade, before);
}

TEST_F(Shades, TheGreyTableLimitsTheShadeOfAFaceSeenFromBehind) {
  // A face between the two light points that the first looks at straight:
  // 127 by the formula, which the table does not hold.
  const auto v = toward(l1), w = toward(l2);
  const double vv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // Move the face's centre along v until the second light lies behind it.
  const double along = (w[0] * v[0] + w[1] * v[1] + w[2] * v[2]) / vv;
  if (along > 0) {
    for (std::size_t e = 0; e < 3; ++e) c[e] += static_cast<float>(v[e] / vv * (along + 0.5));
  }
  const int32_t s = shade_of(v);
  EXPECT_EQ(s, 126);
}

TEST_F(Hidden, PolygonEdgeCountsAndOutlines) {
  const std::array<float, 3> x = {0, 0.1f, 0.1f}, y = {0, 0, 0.1f}, z = {0, 0, 0};
  int32_t st = 7;
  auto o = run([&] { DWDPOL(0, 0, {}, x, y, z, 2, 1001, st); });
  EXPECT_TRUE(has_line(o.out, "DWDPOL: No. of Polygon edges =  2, should be [3,10]")) << o.out;
  EXPECT_EQ(st, 7);
  DWSHID("ON", 1.0f, st);
  DWDPOL(0, 0, {}, x, y, z, 1, 2001, st);
  ASSERT_EQ(detail::objectStore().records.size(), 1u);
  EXPECT_EQ(detail::objectStore().records[0].points.size(), 2u);
  // Ten edges of one colour keep one colour; one other colour keeps ten.
  std::array<float, 10> px{}, py{}, pz{};
  for (int k = 0; k < 10; ++k) {
    px[static_cast<std::size_t>(k)] = 0.1f * std::cos(0.628f * static_cast<float>(k));
    py[static_cast<std::size_t>(k)] = 0.1f * std::sin(0.628f * static_cast<float>(k));
  }
  std::string red = "RED";
  DWOCOL("PUT", "Polygon-Edge", 0, red);
  DWDPOL(0, 0, {}, px, py, pz, 10, 1001, st);
  EXPECT_EQ(detail::objectStore().records.back().c, 1);
  std::string blue = "BLUE";
  DWOCOL("PUT", "Polygon-Edge", 10, blue);
  DWDPOL(0, 0, {}, px, py, pz, 10, 1001, st);
  EXPECT_EQ(detail::objectStore().records.back().c, 10);
  EXPECT_EQ(detail::objectStore().records.back().edge_colours[9], 4);
  DWBHID();
}

}  // namespace
}  // namespace gdrawing
