// The long-term dialogs' acceptance on a database with transfer functions,
// a wave direction and its scatter diagram.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "respdata/access/access.h"
#include "respdata/derived/derived.h"
#include "respstat/commands/commands.h"
#include "respstat/engine/engine_test_support.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {
namespace {

class LongTerm : public testing_support::EngineDatabaseTest {
 protected:
  void SetUp() override {
    EngineDatabaseTest::SetUp();
    for (const char* v : {"HEAVE", "PITCH", "ROLL"}) variable(v, "RIGID-MOTION", {0.0f});
    statistics("S1", "SCATTER", {{2.0f, 8.0f, 1.0f}});
    direction(0.0f, 1.0f, "S1");
    int32_t st = 0, n = 0;
    ui::XSPTXT("LTRTyp", "Response Variable", st);
    const std::vector<float> dirs = {0.0f};
    ui::XSPRVC("WavDi1", dirs, 1, n, st);
  }
  static void choose(const std::vector<std::string>& names) {
    int32_t st = 0, n = 0;
    if (names.empty()) {
      ui::AIUNDF("ResNam", st);
      return;
    }
    ui::XSPTVC("ResNam", names, static_cast<int32_t>(names.size()), n, st);
  }
  static std::vector<std::string> responses() {
    std::vector<std::string> names(20, std::string(8, ' '));
    int32_t n = 0;
    RSLNAM("LTC.NAM", "RESPONSE", 20, n, names);
    names.resize(static_cast<std::size_t>(n));
    for (std::string& s : names) s = s.substr(0, s.find(' '));
    return names;
  }
  static int32_t accept(std::string action) {
    int32_t st = -1;
    PCCREF(action, st);
    return st;
  }
};

TEST_F(LongTerm, CreateSkipsTheExistingOneAndLeavesNoTemporaries) {
  choose({"PITCH"});
  ASSERT_EQ(accept("Cre+LTR+Acc"), 0);
  choose({"HEAVE", "PITCH", "ROLL"});
  lines.clear();
  ASSERT_EQ(accept("Cre+LTR+Acc"), 0);
  EXPECT_TRUE(saw("Long term response already exist for PITCH"));
  EXPECT_TRUE(saw("Creating long term response for variable HEAVE"));
  EXPECT_TRUE(saw("Creating long term response for variable ROLL"));
  EXPECT_EQ(responses(), (std::vector<std::string>{"HEAVE", "PITCH", "ROLL"}));
  // The environment's unit spectrum of the one sea state is gone.
  EXPECT_EQ(envfat::EFEXIS("FUN.NAM", "", "L_1_1"), 0);
}

TEST_F(LongTerm, ChangeReplacesAndRefusesTheMissing) {
  choose({"HEAVE"});
  ASSERT_EQ(accept("Cre+LTR+Acc"), 0);
  choose({"HEAVE", "ROLL"});
  lines.clear();
  ASSERT_EQ(accept("Cha+LTR+Acc"), 0);
  EXPECT_TRUE(saw("Long term response does not exist for ROLL"));
  EXPECT_TRUE(saw("Creating long term response for variable HEAVE"));
  EXPECT_EQ(responses(), (std::vector<std::string>{"HEAVE"}));
}

TEST_F(LongTerm, NothingChosenIsRefused) {
  struct Case {
    const char* directions_item;
    std::vector<float> dirs;
    std::vector<std::string> names;
    const char* message;
  };
  const Case cases[] = {{"WavDi1", {}, {"HEAVE"}, "No wave directions selected."},
                        {"WavDi1", {0.0f}, {}, "No response variable is selected."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    int32_t st = 0, n = 0;
    if (c.dirs.empty())
      ui::AIUNDF(c.directions_item, st);
    else
      ui::XSPRVC(c.directions_item, c.dirs, static_cast<int32_t>(c.dirs.size()), n, st);
    choose(c.names);
    lines.clear();
    EXPECT_EQ(accept("Cre+LTR+Acc"), 1);
    EXPECT_TRUE(saw(c.message));
  }
  EXPECT_TRUE(responses().empty());
}

// Long-term slamming at a specific point: whatever path the call takes, the
// relative motion and velocity it made and the unit spectra are gone
// afterwards, and nothing else; a computed one is stored under the point.
TEST_F(LongTerm, SlammingLeavesNoTemporariesOnEveryPath) {
  struct Case {
    const char* name;
    const char* action;
    const char* point;
    bool userVariable;  // a response variable "SLAM__RM" of the user's own
    int32_t status;
    bool stored;  // "BOW" has long-term slamming afterwards
    std::vector<const char*> said;
  };
  const Case cases[] = {
      {"no such point", "Cre+LTR+Acc", "STERN", false, 1, false, {}},
      {"nothing to change", "Cha+LTR+Acc", "BOW", false, 1, false, {"Long term slamming does not exist in BOW"}},
      {"name taken", "Cre+LTR+Acc", "BOW", true, 1, false,
       {"The response variable SLAM__RM exists:", "long term slamming needs the name for its own"}},
      {"computed", "Cre+LTR+Acc", "BOW", false, 0, true, {"Creating long term slamming in station BOW"}},
      {"exists", "Cre+LTR+Acc", "BOW", false, 1, true, {"Long term slamming already exist in BOW"}},
      {"changed", "Cha+LTR+Acc", "BOW", false, 0, true, {"Creating long term slamming in station BOW"}},
  };
  for (const char* v : {"SURGE", "SWAY", "YAW"}) variable(v, "RIGID-MOTION", {0.0f});
  const std::vector<float> xyz = {10.0f, 0.0f, 2.0f};
  int32_t st = 0, n = 0;
  respdata::RSPSPP(1, envfat::padded("BOW", 8), "the bow", xyz, st);
  ASSERT_EQ(st, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.userVariable) variable("SLAM__RM", "RIGID-MOTION", {0.0f});
    ui::XSPTXT("LTRTyp", "Slamming", st);
    const std::vector<float> dirs = {0.0f};
    ui::XSPRVC("WavDi2", dirs, 1, n, st);
    ui::XSPTXT("PoiNam", c.point, st);
    ui::XSPREA("Slam", 1.5f, st);
    ui::XSPREA("Thres", 0.2f, st);
    lines.clear();
    EXPECT_EQ(accept(c.action), c.status);
    for (const char* text : c.said) EXPECT_TRUE(saw(text)) << text;
    EXPECT_EQ(envfat::EFEXIS("TRC.NAM", "", "SLAM__RM") != 0, c.userVariable);
    EXPECT_EQ(envfat::EFEXIS("TRC.NAM", "", "SLAM__RV"), 0);
    EXPECT_EQ(envfat::EFEXIS("FUN.NAM", "", "L_1_1"), 0);
    EXPECT_EQ(envfat::EFEXIS("LTC.NAM", "", "BOW") != 0, c.stored);
    EXPECT_NE(envfat::EFEXIS("TRC.NAM", "", "HEAVE"), 0);
    if (c.userVariable) respdata::RSDELF("SLAM__RM", "RES-VAR", st);
  }
  // The stored rows are the slamming kind, one direction and all directions.
  std::vector<std::string> names(5, std::string(8, ' '));
  RSLNAM("LTC.NAM", "SLAMMING", 5, n, names);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(responses().empty());
  int32_t nd = 0, nf = 0;
  std::vector<float> ld(10), lf(10);
  respdata::RSLTDF("BOW", nd, ld, nf, lf, st);
  EXPECT_EQ(nd, 2);
}

// The threshold velocity is typed in m/s: the slamming pressure threshold
// stored with the fit is 2 C v*^2 L g of the velocity made non-dimensional
// by sqrt(g L), that is 2 C v^2, whatever the length and gravity.
TEST_F(LongTerm, SlammingThresholdIsTypedInMetresPerSecond) {
  for (const char* v : {"SURGE", "SWAY", "YAW"}) variable(v, "RIGID-MOTION", {0.0f});
  const std::vector<float> xyz = {10.0f, 0.0f, -2.0f};
  int32_t st = 0, n = 0;
  respdata::RSPSPP(1, envfat::padded("BOW", 8), "the bow", xyz, st);
  ASSERT_EQ(st, 0);
  ui::XSPTXT("LTRTyp", "Slamming", st);
  const std::vector<float> dirs = {0.0f};
  ui::XSPRVC("WavDi2", dirs, 1, n, st);
  ui::XSPTXT("PoiNam", "BOW", st);
  ui::XSPREA("Slam", 1.5f, st);
  ui::XSPREA("Thres", 3.0f, st);
  ASSERT_EQ(accept("Cre+LTR+Acc"), 0) << ::testing::PrintToString(lines);
  std::vector<float> q(15), x(15), p(10);
  int32_t nq = 15, np = 10;
  respdata::RSGLTD("BOW", 0.0f, 0.0f, nq, q, x, np, p, st);
  ASSERT_EQ(st, 0);
  ASSERT_GE(np, 6);
  EXPECT_NEAR(p[5], 2.0f * 1.5f * 3.0f * 3.0f, 1e-4f);
}

}  // namespace
}  // namespace respstat
