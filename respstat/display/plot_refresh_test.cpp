// The replay of the last display from the remembered settings alone.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "respstat/display/display.h"
#include "respstat/display/display_test_support.h"
#include "respstat/display/remembered.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {
namespace {

using testing_support::kLevels;
using testing_support::kValues;

class Replay : public testing_support::DisplayDatabaseTest {
 protected:
  static int32_t replay(std::string action) {
    int32_t st = -9;
    PCPLOT(action, st);
    return st;
  }
  // A long-term display of HEAVE at directions 0 and 90.
  void longTermDisplay() {
    long_term("HEAVE", "RESPONSE", {0, 90, 361}, {0}, kLevels, kValues);
    texts("RVar", {"HEAVE"});
    alt("Absc", "Log-Q");
    reals("MWavDir", {0, 90});
    ASSERT_EQ(display("Dis+LTR+RVa+Acc"), 0);
  }
  // A sectional-force display at direction 30 (no direction list).
  void sectionalDisplay() {
    transfer_function("SECL11", {30}, {0}, {0.5f}, 3, 4);
    integer("DoF", 1);
    real("WavDir", 30);
    integer("LSeq", 1);
    integer("USeq", 1);
    reals("Freq", {0.5f});
    ASSERT_EQ(display("Dis+SFD+Acc"), 0);
  }
  std::vector<std::string> drawings() const { return testing_support::recorded_drawings(record()); }
  static int32_t destination() {
    int32_t d = -9;
    tabledb::DAGEIC("DISP DESTINA", d);
    return d;
  }
  static float bufferReal(std::string_view item) {
    float v = -1;
    int32_t st = 0;
    ui::XSGREA(item, v, st);
    return st == 0 ? v : -999.0f;
  }
};

TEST_F(Replay, RefreshFromAnEmptyBufferReproducesTheRecording) {
  longTermDisplay();
  const auto first = graph_curves();
  ASSERT_EQ(first.size(), 3u);
  ui::AISELB();
  ASSERT_EQ(replay("Dis+Ref+Acc"), 0);
  const auto again = graph_curves();
  EXPECT_EQ(legends(again), legends(first));
  EXPECT_EQ(again[2].y, first[2].y);
  const auto shown = drawings();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], shown[0]);
}

TEST_F(Replay, RefusalsAndTheDestinationRestoredOnEveryPath) {
  struct Case {
    const char* what;
    const char* action;
    bool display;          // a display succeeded before
    bool spoil;            // its data deleted afterwards, so the redraw fails
    int32_t status;
    const char* message;
  };
  const Case cases[] = {
      {"illegal action", "Plo+Upd", false, false, 1, "Callback to S/R PCPLOT is illegal. Action code:"},
      {"nothing remembered", "Plo+Acc", false, false, 1, "No display has been performed"},
      {"plot", "Plo+Acc", true, false, 0, ""},
      {"plot to file", "Fil+Plo+Acc", true, false, 0, ""},
      {"failed plot", "Plo+Acc", true, true, 1, "No long term response is displayed"},
      {"failed plot to file", "Fil+Plo+Acc", true, true, 1, "No long term response is displayed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tabledb::DACHTC("DISPLAY ACTION", " ");
    if (c.display) longTermDisplay();
    if (c.spoil) {
      int32_t st = 0;
      tabledb::DACHTA("DISPLAY ID RVar", 1, std::vector<std::string>{"SWAY"}, 8, 1, st);
    }
    ASSERT_TRUE(tabledb::DACHIC("DISP DESTINA", 1));
    lines.clear();
    EXPECT_EQ(replay(c.action), c.status);
    if (*c.message != '\0') {
      EXPECT_TRUE(saw(c.message));
    }
    EXPECT_EQ(destination(), 1);
  }
}

TEST_F(Replay, AListNeverStoredDoesNotStopTheRedraw) {
  // A display without a direction list on a database that never stored one.
  sectionalDisplay();
  ASSERT_FALSE(tabledb::DAEXIS("RA", "DISPLAY ID MWavDir"));
  ui::AISELB();
  EXPECT_EQ(replay("Dis+Ref+Acc"), 0);
  EXPECT_EQ(graph_curves().size(), 1u);
  // Froude numbers were never stored either: the item stays out.
  EXPECT_FALSE(ui::XSTEST("IDENT", "Froude"));
}

TEST_F(Replay, EachSingleDirectionRestoredFromItsOwnSetting) {
  sectionalDisplay();
  // The directions of earlier surface and contour displays.
  const std::pair<const char*, float> earlier[] = {{"WavDi1", 11}, {"WavDi2", 22}, {"WavDi3", 33}, {"WavDi4", 44}};
  for (auto [item, v] : earlier) {
    int32_t st = 0;
    tabledb::DAINRC(display::rememberedItem(item).key, v, " ", st);
    ASSERT_EQ(st, 0);
  }
  ui::AISELB();
  ASSERT_EQ(replay("Dis+Ref+Acc"), 0);
  EXPECT_FLOAT_EQ(bufferReal("WavDir"), 30.0f);
  for (auto [item, v] : earlier) EXPECT_FLOAT_EQ(bufferReal(item), v) << item;
}

TEST_F(Replay, BothDirectionsOfASurfaceRestored) {
  // Only the pair (0, 30) is stored: a replay that gave both directions
  // one value would find nothing to draw.
  second_order_grid("QTF1", 0, 30);
  alt("Order", "Second Order");
  alt("2ndType", "Surface");
  text("RVaS", "QTF1");
  real("WavDi1", 0);
  real("WavDi2", 30);
  ASSERT_EQ(display("Dis+RVa+Acc"), 0);
  ui::AISELB();
  lines.clear();
  EXPECT_EQ(replay("Dis+Ref+Acc"), 0);
  EXPECT_FLOAT_EQ(bufferReal("WavDi1"), 0.0f);
  EXPECT_FLOAT_EQ(bufferReal("WavDi2"), 30.0f);
  EXPECT_EQ(drawings().size(), 2u);
}

TEST_F(Replay, TheSharedDirectionKeyHoldsTheLastDirectionRemembered) {
  const auto shared = [](std::string_view key) {
    float v = -1;
    tabledb::DAGERC(key, v);
    return v;
  };
  sectionalDisplay();
  EXPECT_FLOAT_EQ(shared("DISPLAY ID WavDir"), 30.0f);
  second_order_grid("QTF1", 0, 60);
  alt("Order", "Second Order");
  alt("2ndType", "Surface");
  text("RVaS", "QTF1");
  real("WavDi1", 0);
  real("WavDi2", 60);
  ASSERT_EQ(display("Dis+RVa+Acc"), 0);
  // The five names read one stored value: the last direction remembered.
  for (const char* key : {"DISPLAY ID WavDir", "DISPLAY ID WavDi1", "DISPLAY ID WavDi4"})
    EXPECT_FLOAT_EQ(shared(key), 60.0f) << key;
  // Each direction keeps its own value for the replay.
  EXPECT_FLOAT_EQ(shared(display::rememberedItem("WavDir").key), 30.0f);
  EXPECT_FLOAT_EQ(shared(display::rememberedItem("WavDi1").key), 0.0f);
}

TEST_F(Replay, SpeedReductionCurvesDrawnAgain) {
  std::vector<std::string> text = {"reduced in head seas", "Significant wave height", "Froude number"};
  std::vector<float> hs = {2, 4, 6}, fro = {0.3f, 0.2f, 0.1f};
  int32_t n = 3, st = 0;
  for (const char* name : {"SPD1", "SPD2"}) {
    respdata::RSGSPD(respdata::Access::kPut, name, text, n, hs, fro, st);
    ASSERT_EQ(st, 0);
  }
  texts("SPC", {"SPD1", "SPD2"});
  ASSERT_EQ(display("Dis+SPC+Acc"), 0);
  // A shorter selection leaves no names of the longer one behind.
  texts("SPC", {"SPD2"});
  ASSERT_EQ(display("Dis+SPC+Acc"), 0);
  ui::AISELB();
  lines.clear();
  EXPECT_EQ(replay("Dis+Ref+Acc"), 0);
  EXPECT_EQ(legends(graph_curves()), (std::vector<std::string>{"SPD2: reduced in head seas"}));
  EXPECT_EQ(drawings().size(), 3u);
}

TEST(RememberedKeys, DistinctWithinTheLengthTheSettingsKeep) {
  // Single values keep 16 characters of their key, lists 24; case does not count.
  std::set<std::string> single, list;
  for (const display::RememberedItem& r : display::kRememberedItems) {
    const bool isList = r.kind == display::ItemKind::kTextList || r.kind == display::ItemKind::kIntList ||
                        r.kind == display::ItemKind::kRealList;
    std::string k(r.key.substr(0, std::min<std::size_t>(r.key.size(), isList ? 24 : 16)));
    for (char& ch : k) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE((isList ? list : single).insert(k).second) << r.item << " shares " << k;
  }
}

TEST_F(Replay, SingleDirectionsOfAnOlderDatabaseFromTheSharedKey) {
  // A sectional-force display remembered by a database that kept the five
  // single directions under one key only.
  transfer_function("SECL11", {30}, {0}, {0.5f}, 3, 4);
  int32_t st = 0;
  const float f[] = {0.5f};
  tabledb::DACHRA("DISPLAY ID Freq", 1, f, 1, st);
  ASSERT_TRUE(tabledb::DACHRC(display::kSharedDirectionKey, 30));
  ASSERT_TRUE(tabledb::DACHTC("DISPLAY ACTION", "Dis+SFD+Acc"));
  ASSERT_TRUE(tabledb::DACHTC("DISPLAY ORIGIN", "VINTRAMO FREQ"));
  ASSERT_FALSE(tabledb::DAEXIS("RC", display::rememberedItem("WavDi3").key));
  ASSERT_EQ(replay("Dis+Ref+Acc"), 0);
  EXPECT_FLOAT_EQ(bufferReal("WavDir"), 30.0f);
  EXPECT_FLOAT_EQ(bufferReal("WavDi3"), 30.0f);
  EXPECT_EQ(graph_curves().size(), 1u);
}

TEST_F(Replay, AnEnvironmentDisplayGoesToItsOwnReplay) {
  longTermDisplay();
  tabledb::DACHTC("DISPLAY ORIGIN", "HAVKO");
  lines.clear();
  replay("Dis+Ref+Acc");
  // The environment library's items, not this module's.
  EXPECT_TRUE(ui::XSTEST("IDENT", "Name"));
  EXPECT_FALSE(ui::XSTEST("IDENT", "RVar"));
  EXPECT_EQ(drawings().size(), 1u);
}

}  // namespace
}  // namespace respstat
