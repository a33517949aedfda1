// CREATE's acceptance of response and cross spectra, short-term responses,
// speed-reduction curves and workability analyses on a database with
// transfer functions, wave spectra, a wave direction and its scatter
// diagram.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "respdata/access/access.h"
#include "respstat/commands/commands.h"
#include "respstat/engine/engine_test_support.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {
namespace {

class CreateResults : public testing_support::EngineDatabaseTest {
 protected:
  void SetUp() override {
    EngineDatabaseTest::SetUp();
    variable("HEAVE", "RIGID-MOTION", {0.0f});
    variable("PITCH", "RIGID-MOTION", {0.0f}, {0.0f}, 2.0f);
    pm("PM1", 1.0f, 8.0f);
    for (int i = 1; i <= 4; ++i) pm("SEA" + std::to_string(i), 1.0f, 2.0f + 2.0f * static_cast<float>(i));
    statistics("S1", "SCATTER", {{1.0f, 8.0f, 0.5f}, {2.0f, 8.0f, 0.5f}});
    direction(0.0f, 1.0f, "S1");
  }
  static void texts(std::string_view key, const std::vector<std::string>& v) {
    int32_t st = 0, n = 0;
    if (v.empty()) {
      ui::AIUNDF(key, st);
      return;
    }
    ui::XSPTVC(key, v, static_cast<int32_t>(v.size()), n, st);
    ASSERT_EQ(st, 0);
  }
  static void reals(std::string_view key, const std::vector<float>& v) {
    int32_t st = 0, n = 0;
    if (v.empty()) {
      ui::AIUNDF(key, st);
      return;
    }
    ui::XSPRVC(key, v, static_cast<int32_t>(v.size()), n, st);
    ASSERT_EQ(st, 0);
  }
  static void text(std::string_view key, std::string_view v) {
    int32_t st = 0;
    ui::XSPTXT(key, v, st);
    ASSERT_EQ(st, 0);
  }
  static void integer(std::string_view key, int32_t v) {
    int32_t st = 0;
    ui::XSPINT(key, v, st);
    ASSERT_EQ(st, 0);
  }
  static int32_t accept(std::string action) {
    int32_t st = -1;
    PCCREF(action, st);
    return st;
  }
  static bool exists(std::string_view name) { return envfat::EFEXIS("FUN.NAM", "", name) != 0; }
  // The functions whose names begin with PREFIX.
  static int32_t count(std::string_view prefix) {
    std::vector<std::string> names(200, std::string(8, ' '));
    int32_t n = 0;
    RSLNAM("FUN.NAM", std::string(16, ' '), 200, n, names);
    int32_t k = 0;
    for (int32_t i = 0; i < n; ++i) k += names[static_cast<std::size_t>(i)].starts_with(prefix) ? 1 : 0;
    return k;
  }
  // The abscissae of the curve NAME.
  static std::vector<float> abscissae(std::string_view name) {
    std::vector<float> x(50), y(50);
    int32_t n = 0, st = 0;
    envfat::EFGFUV(name, n, x, y, st);
    x.resize(st == 0 ? static_cast<std::size_t>(n) : 0);
    return x;
  }
};

TEST_F(CreateResults, ResponseAndCrossSpectra) {
  struct Case {
    const char* action;
    std::vector<std::string> names, specs;
    std::vector<float> dirs;
    const char* spread;
    int32_t status;
    int32_t spectra, cross;  // response and cross spectra made
    const char* message;
  };
  const Case cases[] = {
      {"Cre+RSp+Acc", {"HEAVE", "PITCH"}, {"PM1"}, {0.0f}, "NONE", 0, 2, 0, "Created response spectrum"},
      // A name that fails fails the call, and the names after it are made.
      {"Cre+RSp+Acc", {"NOSUCH", "HEAVE"}, {"PM1"}, {0.0f}, "NONE", 1, 1, 0, nullptr},
      {"Cre+RSp+Acc", {"HEAVE"}, {"PM1", "SEA1"}, {0.0f}, "COS2", 0, 2, 0, nullptr},
      {"Cre+RSp+Acc", {"HEAVE"}, {"PM1"}, {0.0f}, "NOSPR", 1, 0, 0, "Wave spreading function NOSPR does not exist."},
      {"Cre+RSp+Acc", {"HEAVE"}, {"PM1"}, {}, "NONE", 1, 0, 0, "No wave directions selected."},
      {"Cre+RSp+Acc", {"HEAVE"}, {}, {0.0f}, "NONE", 1, 0, 0, "No wave spectra selected."},
      {"Cre+RSp+Acc", {}, {"PM1"}, {0.0f}, "NONE", 1, 0, 0, "No response variable is selected."},
      // The cross spectrum takes "Resp1" and "Resp2" and leaves "ResNam" alone.
      {"Cre+RCS+Acc", {"NOSUCH"}, {"PM1"}, {0.0f}, "NONE", 0, 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + (c.names.empty() ? "-" : c.names[0]) + " " + c.spread);
    texts("ResNam", c.names);
    texts("WavSpc", c.specs);
    reals("WavDir", c.dirs);
    text("WavSpr", c.spread);
    text("Resp1", "HEAVE");
    text("Resp2", "HEAVE");
    const int32_t rs = count("INRS"), rc = count("INRC");
    lines.clear();
    EXPECT_EQ(accept(c.action), c.status);
    EXPECT_EQ(count("INRS") - rs, c.spectra);
    EXPECT_EQ(count("INRC") - rc, c.cross);
    if (c.message) EXPECT_TRUE(saw(c.message));
  }
}

}  // namespace
}  // namespace respstat
