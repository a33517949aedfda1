// Colour coding by level limits, the joint marker, and the plate outlines
// of beam sections.

#include <array>
#include <cmath>
#include <vector>

#include "framecheck/drawing/drawing.h"
#include "drawing/core/drawing.h"
#include "drawing/testing/drawing_test_support.h"

namespace framecheck {
namespace {

using gdrawing::testing::run;

TEST(ColourCoding, AValueTakesTheFirstLevelWhoseLimitIsStrictlyBelowIt) {
  ColourCoding c;
  c.levels = 4;
  c.colours = {"GREEN", "ORANGE", "YELLOW", "RED", "BLUE", "CYAN", "", "", ""};
  c.limits = {0.9f, 0.7f, 0.5f, 0.3f, 0.1f, 0, 0, 0};
  const struct {
    float value;
    const char* colour;
  } cases[] = {{0.95f, "GREEN"}, {0.9f, "ORANGE"}, {0.6f, "YELLOW"}, {0.2f, "RED"}, {-1.0f, "RED"}};
  for (const auto& k : cases) {
    std::string colour;
    FWCOLC("PUT", k.value, c, 0, colour);
    EXPECT_EQ(colour.size(), 20u);
    EXPECT_EQ(colour.substr(0, colour.find(' ')), k.colour) << k.value;
  }
  // A level count beyond the nine colours stays within them.
  c.levels = 40;
  c.colours[8] = "BLUE";
  std::string colour;
  FWCOLC("PUT", -5.0f, c, 0, colour);
  EXPECT_EQ(colour.substr(0, 4), "BLUE");
}

// --- Section outlines -------------------------------------------------------------

struct Plate {
  float ya, za, yb, zb, t;
};

std::vector<Plate> plates(const SectionOutline& o) {
  std::vector<Plate> p;
  for (int32_t i = 0; i < o.plates(); ++i)
    p.push_back({o.y[2 * i], o.z[2 * i], o.y[2 * i + 1], o.z[2 * i + 1], o.t[static_cast<std::size_t>(i)]});
  return p;
}

void expect_plates(const SectionOutline& o, const std::vector<Plate>& want) {
  const auto got = plates(o);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].ya, want[i].ya, 1e-5f);
    EXPECT_NEAR(got[i].za, want[i].za, 1e-5f);
    EXPECT_NEAR(got[i].yb, want[i].yb, 1e-5f);
    EXPECT_NEAR(got[i].zb, want[i].zb, 1e-5f);
    EXPECT_NEAR(got[i].t, want[i].t, 1e-5f);
  }
}

TEST(SectionOutline, OutlinesArePlacedAboutTheCentroid) {
  const struct {
    const char* type;
    std::array<float, 9> g;
    std::vector<Plate> plates;
  } cases[] = {
      // A box of areas 6 at 0.5, 6 at 9.5 and two webs of 8 at 5: centroid 5.
      {"GBOX    ", {10, 1, 1, 1, 6, 0, 0, 0, 0},
       {{-2.5f, -4.5f, 2.5f, -4.5f, 1}, {2.5f, -4.5f, 2.5f, 4.5f, 1}, {2.5f, 4.5f, -2.5f, 4.5f, 1},
        {-2.5f, -4.5f, -2.5f, 4.5f, 1}}},
      // A 2 by 3 bar: a rectangle of plates of a tenth of its height.
      {"GBARM", {3, 2, 2, 0, 0, 0, 0, 0, 0},
       {{-1, -1.5f, 1, -1.5f, 0.3f}, {1, -1.5f, 1, 1.5f, 0.3f}, {1, 1.5f, -1, 1.5f, 0.3f}, {-1, 1.5f, -1, -1.5f, 0.3f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    SectionOutline o;
    int32_t st = 9;
    FWSOUT(c.type, c.g, 5.0f, o, st);
    EXPECT_EQ(st, 0);
    expect_plates(o, c.plates);
  }
}

TEST(SectionOutline, APipeOrAnUnknownTypeHasNoOutline) {
  const float g[9] = {1, 0.1f, 0, 0, 0, 0, 0, 0, 0};
  for (const char* type : {"GPIPE", "", "NOTYPE"}) {
    SectionOutline o;
    o.t = {1.0f};
    int32_t st = 0;
    FWSOUT(type, g, 5.0f, o, st);
    EXPECT_EQ(st, -1) << type;
    EXPECT_EQ(o.plates(), 0) << type;
  }
}

TEST(SectionOutline, DegenerateGeometryGivesFiniteOutlines) {
  const float zero[9] = {};
  for (const char* type : {"GBARM", "GBEAMG", "GBOX", "GCHAN", "GDOBO", "GIORH", "GLSEC", "GTONP", "GUSYI"}) {
    for (float length : {0.0f, 2.0f}) {
      SectionOutline o;
      int32_t st = 9;
      FWSOUT(type, zero, length, o, st);
      EXPECT_EQ(st, 0) << type;
      EXPECT_GT(o.plates(), 0) << type;
      for (std::size_t k = 0; k < o.y.size(); ++k)
        EXPECT_TRUE(std::isfinite(o.y[k]) && std::isfinite(o.z[k])) << type << " " << length;
    }
  }
}

TEST(SectionOutline, AGeneralSectionIsACrossFromItsProperties) {
  // Section moduli given: a = Iy / Wy = 2, b = Iz / Wz = 1, walls from the
  // shear areas.
  const float g[9] = {0, 0.4f, 0.2f, 8, 2, 0, 0, 4, 2};
  SectionOutline o;
  int32_t st = 9;
  FWSOUT("GBEAMG", g, 10.0f, o, st);
  EXPECT_EQ(st, 0);
  expect_plates(o, {{0, -1, 0, 0, 0.1f}, {0, 0, 0, 1, 0.1f}, {-0.5f, 0, 0, 0, 0.1f}, {0, 0, 0.5f, 0, 0.1f}});
  // A segment shorter than the section: a cross of the segment's length.
  FWSOUT("GBEAMG", g, 1.5f, o, st);
  expect_plates(o, {{0, -0.75f, 0, 0, 0.15f}, {0, 0, 0, 0.75f, 0.15f}, {-0.75f, 0, 0, 0, 0.15f}, {0, 0, 0.75f, 0, 0.15f}});
}

}  // namespace
}  // namespace framecheck
