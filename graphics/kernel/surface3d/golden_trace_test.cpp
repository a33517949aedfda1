// Picture-code traces of one graph and of one surface with contours,
// compared with the traces kept under testdata (written afresh, to be
// reviewed, when KELDAR_UPDATE_GOLDEN is set).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/core/core.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/diagram/diagram.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/surface3d/surface3d.h"
#include "graphics/kernel/testing/fake_driver.h"

namespace gk = gkernel;
using gk::testing::fake;
using gk::testing::FakeAt;
using gk::testing::run;

namespace {

constexpr float U = 1.0e30f;

// One line per block: group, kind and the operands, each written as a
// real when its bits read as a moderate real, else as an integer.
std::string trace() {
  std::ostringstream out;
  for (const gk::testing::Block& b : fake().blocks()) {
    out << "g" << b.group() << " k" << b.kind() << " n" << b.n();
    for (int32_t w : b.operands) {
      float f;
      std::memcpy(&f, &w, sizeof f);
      char s[32];
      if (f == 0.0f || (std::fabs(f) >= 1e-6f && std::fabs(f) < 1e6f))
        std::snprintf(s, sizeof s, " %.4f", f);
      else
        std::snprintf(s, sizeof s, " #%d", w);
      out << s;
    }
    out << "\n";
  }
  return out.str();
}

void compare(const std::string& got, const std::string& name) {
  const std::string path = std::string(SURFACE3D_TEST_DATA) + "/" + name;
  if (std::getenv("KELDAR_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << got;
    GTEST_SKIP() << "wrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << path;
  std::stringstream want;
  want << in.rdbuf();
  // The first differing line helps more than the whole trace.
  std::istringstream a(got), b(want.str());
  std::string la, lb;
  int line = 0;
  while (true) {
    const bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
    ++line;
    if (!ga && !gb) break;
    ASSERT_EQ(ga ? la : "<end>", gb ? lb : "<end>") << name << " line " << line;
  }
}

void open_picture() {
  gk::QELM();
  fake().clear();
  fake().features = 0;
  gk::NITDEV(90);
  gk::BGNPIC(1);
}

}  // namespace

TEST(GoldenTrace, GraphWithAxesTwoCurvesAndALegend) {
  FakeAt at{90};
  const auto o = run([] {
    open_picture();
    gk::DEFPAG(0.15f, 0.85f, 1);
    gk::DEFPAG(0.2f, 0.8f, 2);
    gk::DEFAX(0, 10, 2, 1);
    gk::DEFAX(-1, 1, 0.5f, 2);
    gk::AXIS(1, 1);
    gk::AXALAB();
    gk::AXTIT("Time");
    gk::AXIS(1, 2);
    gk::AXALAB();
    gk::AXTIT("Load");
    const std::vector<float> x = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<float> y1 = {0, 0.5f, 0.8f, U, U, 0.2f, -0.3f, -0.6f, -0.8f, -0.5f, 0};
    const std::vector<float> y2 = {-1, -0.8f, -0.6f, -0.4f, -0.2f, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    gk::PLOTAB(x, y1, 11, 1);
    gk::PLOTAB(x, y2, 11, 2);
    gk::PENMOV(0.6f, 0.75f, 0);
    gk::TABLEG(1, -1, "Measured");
    gk::TABLEG(2, -1, "Linear");
    gk::ENDPIC();
  });
  ASSERT_EQ(o.stop, -1) << o.out;
  compare(trace(), "graph_trace.txt");
}

TEST(GoldenTrace, SurfaceWithContours) {
  FakeAt at{90};
  std::vector<float> z(36);
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i) {
      const float x = float(i - 1) / 5 - 0.4f, y = float(j - 1) / 5 - 0.5f;
      z[static_cast<std::size_t>((j - 1) * 6 + i - 1)] = std::exp(-(x * x + y * y) / 0.1f);
    }
  const auto o = run([&] {
    open_picture();
    std::vector<int32_t> codes(3);
    gk::PLOMA3(z, 6, 6, 0, 5, 0, 5, 3, codes);
    gk::AXIS3(3);
    gk::AXALAB();
    gk::DEFPAG(0.05f, 0.35f, 1);
    gk::DEFPAG(0.05f, 0.35f, 2);
    std::vector<float> work(400);
    gk::PLOCON(z, 6, 6, 0.2f, 0.8f, 0.3f, 1, work, 400);
    gk::ENDPIC();
  });
  ASSERT_EQ(o.stop, -1) << o.out;
  compare(trace(), "surface_contour_trace.txt");
}
