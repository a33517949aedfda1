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
#include "tabledb/settings/settings.h"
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
  // Puts the list V under KEY, or leaves KEY empty when V is.
  template <class T, class Put>
  static void list(std::string_view key, const std::vector<T>& v, Put put) {
    int32_t st = 0, n = 0;
    if (v.empty()) {
      ui::AIUNDF(key, st);
      return;
    }
    put(key, v, static_cast<int32_t>(v.size()), n, st);
    ASSERT_EQ(st, 0);
  }
  static void texts(std::string_view key, const std::vector<std::string>& v) {
    list(key, v, [](auto&&... a) { ui::XSPTVC(a...); });
  }
  static void reals(std::string_view key, const std::vector<float>& v) {
    list(key, v, [](auto&&... a) { ui::XSPRVC(a...); });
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
    if (c.message) {
      EXPECT_TRUE(saw(c.message));
    }
  }
}

TEST_F(CreateResults, ShortTermResponsesOverASpectrumSeries) {
  struct Case {
    const char* prefix;
    int32_t first, last;
    std::vector<std::string> names;
    const char* spread;
    int32_t status, curves;
    std::vector<float> periods;  // of the last curve made
    const char* message;
  };
  const Case cases[] = {
      {"SEA", 1, 4, {"HEAVE"}, "NONE", 0, 1, {4, 6, 8, 10}, nullptr},
      {"SEA ", 2, 4, {"HEAVE", "PITCH"}, "COS2", 0, 2, {6, 8, 10}, nullptr},
      {"SEA", 4, 1, {"HEAVE"}, "NONE", 1, 0, {}, "No wave spectra selected."},
      {"SEA", 1, 5, {"HEAVE"}, "NONE", 1, 0, {}, "Cannot find wavespectrum: SEA5"},
      {"SEA", 1, 2, {"NOSUCH", "HEAVE"}, "NONE", 1, 1, {4, 6}, nullptr},
      {"SEA", 1, 2, {"HEAVE"}, "NOSPR", 1, 0, {}, "Wave spreading function NOSPR does not exist."},
      {"SEA", 1, 2, {}, "NONE", 1, 0, {}, "No response variable is selected."},
  };
  reals("WavDir", {0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + std::to_string(c.first) + ".." + std::to_string(c.last));
    text("Prefix", c.prefix);
    integer("MinS", c.first);
    integer("MaxS", c.last);
    texts("ResNam", c.names);
    text("WavSpr", c.spread);
    const int32_t before = count("ISTR");
    lines.clear();
    EXPECT_EQ(accept("Cre+STR+Acc"), c.status);
    const int32_t made = count("ISTR") - before;
    EXPECT_EQ(made, c.curves);
    if (made > 0) {
      std::string last = "ISTR" + std::string(4 - std::to_string(before + made).size(), ' ') + std::to_string(before + made);
      EXPECT_EQ(abscissae(last), c.periods);
    }
    if (c.message) {
      EXPECT_TRUE(saw(c.message));
    }
  }
  texts("ResNam", {"HEAVE"});
  reals("WavDir", {});
  lines.clear();
  EXPECT_EQ(accept("Cre+STR+Acc"), 1);
  EXPECT_TRUE(saw("No wave directions selected."));
}

TEST_F(CreateResults, SpeedReductionCurve) {
  struct Case {
    const char* name;
    std::vector<float> hs, fro;
    int32_t status, stored;
    const char* message;
  };
  std::vector<float> twelve, falling;
  for (int i = 0; i < 12; ++i) {
    twelve.push_back(static_cast<float>(i + 1));
    falling.push_back(0.3f - 0.02f * static_cast<float>(i));
  }
  const Case cases[] = {
      {"SPD1", {1, 2, 3}, {0.3f, 0.2f, 0.1f}, 0, 3, nullptr},
      {"SPD2", twelve, falling, 0, 10, nullptr},
      {"SPD3", {}, {}, 1, 0, "No values for a user specifed Speed-reduction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text("Name", c.name);
    text("Descr", "a curve");
    reals("UHs", c.hs);
    reals("UFro", c.fro);
    lines.clear();
    EXPECT_EQ(accept("Cre+SPR+Acc"), c.status);
    if (c.message) {
      EXPECT_TRUE(saw(c.message));
    }
    std::vector<std::string> t(3, std::string(72, ' '));
    std::vector<float> hs(20), fro(20);
    int32_t n = 20, st = 0;
    respdata::RSGSPD(respdata::Access::kGet, c.name, t, n, hs, fro, st);
    if (c.stored == 0) {
      EXPECT_NE(st, 0);
      continue;
    }
    ASSERT_EQ(st, 0);
    ASSERT_EQ(n, c.stored);
    EXPECT_EQ(std::vector<float>(hs.begin(), hs.begin() + n), std::vector<float>(c.hs.begin(), c.hs.begin() + n));
    EXPECT_EQ(std::vector<float>(fro.begin(), fro.begin() + n), std::vector<float>(c.fro.begin(), c.fro.begin() + n));
    EXPECT_EQ(t[1].substr(0, t[1].find_last_not_of(' ') + 1), "Significant wave height");
  }
  // A store that fails (the database unit names no open file) fails the call.
  ASSERT_TRUE(tabledb::DACHIC("FIL DBS UNIT", 21));
  text("Name", "SPD4");
  reals("UHs", {1});
  reals("UFro", {0.2f});
  lines.clear();
  const int32_t failed = accept("Cre+SPR+Acc");
  ASSERT_TRUE(tabledb::DACHIC("FIL DBS UNIT", 20));
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(saw("The speed-reduction curve SPD4     could not be stored"));
  // The name of a stored curve is refused when the name field is accepted.
  text("Name", "SPD1");
  lines.clear();
  EXPECT_EQ(accept("Cre+SPR+Nam+Acc"), 1);
  EXPECT_TRUE(saw("Curve SPD1     already exists"));
}

TEST_F(CreateResults, WorkabilityAnalysis) {
  variable("DRIFT", "DRIFT-FORCE", {0.0f});
  struct Case {
    const char* name;
    std::vector<std::string> resp;
    std::vector<float> allow, dirs;
    int32_t status;
    float workable;  // percent of HEAVE in direction 0, below 0 when no analysis is stored
    const char* message;
  };
  const Case cases[] = {
      {"W1", {"heave"}, {1.0e6f}, {0.0f}, 0, 100.0f, nullptr},
      {"W2", {"Heave", "PITCH"}, {0.0f, 1.0e6f}, {0.0f}, 0, 0.0f, nullptr},
      {"W1", {"HEAVE"}, {1.0e6f}, {0.0f}, 1, 100.0f, "Workability analysis named W1       already exists"},
      {"W3", {"HEAVE", "NOSUCH"}, {1, 1}, {0.0f}, 1, -1, "Response variable NOSUCH   does not exist"},
      {"W4", {"DRIFT"}, {1}, {0.0f}, 1, -1, "Cannot included drift forces in a workability analysis"},
      {"W5", {"HEAVE"}, {1}, {}, 1, -1, "No wave directions selected."},
      {"W6", {}, {}, {0.0f}, 1, -1, "No response variables specified"},
      // The allowable levels count the variables used.
      {"W7", {"HEAVE", "NOSUCH"}, {1.0e6f}, {0.0f}, 0, 100.0f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text("Name", c.name);
    text("Descr", "at sea");
    texts("Resp", c.resp);
    reals("Allow", c.allow);
    reals("WavDir", c.dirs);
    lines.clear();
    EXPECT_EQ(accept("Cre+Wor+Acc"), c.status);
    if (c.message) {
      EXPECT_TRUE(saw(c.message));
    }
    // The environment's unit spectrum is gone on every path.
    EXPECT_FALSE(exists("L_1_1"));
    float level = 0;
    std::vector<float> w(5);
    int32_t nw = 5, st = 0;
    respdata::RSGWAD(c.name, "HEAVE", level, nw, w, st);
    if (c.workable < 0) {
      EXPECT_EQ(envfat::EFEXIS("WAC.NAM", "", c.name), 0);
      continue;
    }
    ASSERT_EQ(st, 0);
    EXPECT_FLOAT_EQ(w[0], c.workable);
  }
}

}  // namespace
}  // namespace respstat
