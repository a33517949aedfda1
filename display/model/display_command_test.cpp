// The display command on a transferred model with real runs, drawn on the
// recording device: the model against its golden recording, Refresh before
// any display, Plot with either destination, the redraw that does not plot,
// hidden display by mode, the title box of each range, the refusals of the
// run checks, and the hand-over of an environment display's redraw.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/print/command/print_test_support.h"
#include "display/model/model.h"
#include "drawing/core/state.h"
#include "drawing/recorder/recorder.h"
#include "drawing/testing/drawing_test_support.h"
#include "iface/cards/cards.h"
#include "respdata/access/rowio.h"
#include "tabledb/settings/settings.h"
#include "platform/sys/clock.h"
#include "platform/sys/stop.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/menu/menuitem.h"
#include "ui/menulang/menuread.h"

namespace {

constexpr int32_t kScreen = 1, kPostScript = 90;

using gdrawing::testing::file_text;

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class DisplayCommand : public print::test::PrintModel {
 protected:
  // The header of a drawing shows the date: the golden recordings were
  // drawn on 1 January 2027, and every run of the tests draws that day.
  void SetUp() override {
    PrintModel::SetUp();
    platform::sys::set_local_time_source([] { return platform::sys::DateTime{2027, 1, 1, 12, 0, 0, 0}; });
  }
  void TearDown() override {
    platform::sys::set_local_time_source({});
    gdrawing::set_record_file("");
    display::set_environment_redraw({});
    PrintModel::TearDown();
  }
  // KDDISP with ACTION, its drawings recorded into a new record file; the
  // status, the record in RECORDED.
  int32_t display(std::string_view action) {
    const std::string file = path("record" + std::to_string(++records_));
    gdrawing::set_record_file(file);
    lines.clear();
    const int32_t st = call("KDDISP", action);
    gdrawing::set_record_file("");
    // The device's first opening sets up its colours before the drawing.
    recorded = file_text(file);
    const std::size_t begin = recorded.find("BEGIN DRAWING");
    if (begin != std::string::npos) recorded.erase(0, begin);
    return st;
  }
  void plot_file_settings() {
    ASSERT_TRUE(tabledb::DACHIC("PLOT DEVICE", kPostScript));
    ASSERT_TRUE(tabledb::DACHTC("FIL PLO PRFX", dir.string() + "/"));
    ASSERT_TRUE(tabledb::DACHTC("FIL PLO NAME", "PLOTS"));
  }
  static int32_t device() { return gdrawing::detail::drawingSettings().device; }
  void fatigue_dialog(std::string_view run, std::string_view range, float low, float high) {
    int32_t st = 0;
    ui::XSPTXT("RunNam", run, st);
    ui::XSPALT("ParNam", "Max Usage Factor", st);
    ui::XSPALT("Range", range, st);
    ui::XSPREA("Above", low, st);
    ui::XSPREA("Below", low, st);
    ui::XSPREA("Minimum", low, st);
    ui::XSPREA("Maximum", high, st);
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> t;
    for (const std::string& l : display::displayCommandState().titles) t.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    return t;
  }
  std::string recorded;
  int records_ = 0;
};

// Two shells side by side: a quadrilateral and a triangle on its edge.
iface_gen::TransferModel two_elements() {
  iface_gen::TransferModel t = app::testing_support::fixture();
  t.model.coords = {{1, {0, 0, 0}}, {2, {2, 0, 0}}, {3, {2, 1, 0}}, {4, {0, 1, 0}}, {5, {3, 0.5f, 0.5f}}};
  t.model.elements = {{1, 101, 24, {1, 2, 3, 4}, {}, {}, -1}, {2, 102, 25, {2, 5, 3}, {}, {}, -1}};
  t.nodeNames.clear();
  for (int n = 1; n <= 5; ++n) t.nodeNames[n] = 1000 + n;
  t.elementMaterial = {{1, 1}, {2, 1}};
  return t;
}

TEST_F(DisplayCommand, TheModelOfTwoElementsDrawsItsGoldenRecording) {
  ASSERT_EQ(start("New"), 0);
  write("TWO", two_elements());
  ASSERT_EQ(open("TWO"), 0);
  ASSERT_EQ(transfer(1), 0);
  EXPECT_EQ(display("Dis+Sup+Acc"), 0) << testing::PrintToString(lines);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Model    : TOP", "Finite Elements"}));
  const char* data = std::getenv("KELDAR_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const std::string golden = std::string(data) + "/display/superelement_two_elements.rec";
  if (std::getenv("KELDAR_WRITE_GOLDEN")) std::ofstream(golden) << recorded;
  EXPECT_EQ(recorded, file_text(golden));
  EXPECT_EQ(text_setting("DISPLAY ORIGIN", 20), "KELDAR");
  finish();
}

TEST_F(DisplayCommand, TheResultsOfARunOfTwoElementsDrawTheirGoldenRecording) {
  // The fixture's run checks the two shells of material 1.
  ready();
  ASSERT_EQ(run("R1"), 0) << testing::PrintToString(lines);
  fatigue_dialog("R1", "Above", 0.0f, 0.0f);
  EXPECT_EQ(display("Dis+Fcr+Acc"), 0) << testing::PrintToString(lines);
  EXPECT_FALSE(said("illegal")) << testing::PrintToString(lines);
  const char* data = std::getenv("KELDAR_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const std::string golden = std::string(data) + "/display/fatigue_results_two_elements.rec";
  if (std::getenv("KELDAR_WRITE_GOLDEN")) std::ofstream(golden) << recorded;
  EXPECT_EQ(recorded, file_text(golden));
  finish();
}

// The framing of the first results display belongs to it: a display of the
// model after it starts from the model's window again, and the next results
// display is framed again; a view the user made after the framing (here a
// pan, which moves the window) stays for the model's display.
TEST_F(DisplayCommand, TheModelDisplayAfterAFramedResultsDisplayStartsFromItsOwnWindow) {
  struct Case {
    const char* name;
    bool user_pans;
  };
  for (const Case c : {Case{"untouched framing", false}, Case{"panned by the user", true}}) {
    SCOPED_TRACE(c.name);
    auto body = [&] {
      ready();
      if (display("Dis+Sup+Acc") != 0) std::exit(2);
      std::array<float, 6> model{}, framed{}, panned{}, after{};
      gdrawing::DWWIND("GETtemp", model);
      if (run("R1") != 0) std::exit(3);
      fatigue_dialog("R1", "Above", 0.0f, 0.0f);
      if (display("Dis+Fcr+Acc") != 0) std::exit(4);
      gdrawing::DWWIND("GETtemp", framed);
      // Framed: another window than the model's.
      if (std::fabs((framed[1] - framed[0]) - (model[1] - model[0])) < 1e-3f * (model[1] - model[0])) std::exit(5);
      panned = framed;
      const float shift = 0.1f * (framed[1] - framed[0]);
      if (c.user_pans) {
        panned[0] += shift, panned[1] += shift;
        gdrawing::DWWIND("PUTtemp", panned);
      }
      if (display("Dis+Sup+Acc") != 0) std::exit(6);
      gdrawing::DWWIND("GETtemp", after);
      const std::array<float, 6>& want = c.user_pans ? panned : model;
      for (std::size_t i = 0; i < 4; ++i)
        if (std::fabs(after[i] - want[i]) > 1e-4f * (model[1] - model[0])) std::exit(7);
      if (!c.user_pans) {
        // The next results display is framed again: drawn twice.
        fatigue_dialog("R1", "Above", 0.0f, 0.0f);
        recorded.clear();
        if (display("Dis+Fcr+Acc") != 0) std::exit(8);
        if (count(recorded, "BEGIN DISPLAY 3D KDDISP") != 2) std::exit(9);
      }
      finish();
      std::exit(0);
    };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
  }
}

TEST_F(DisplayCommand, TheFirstResultsDisplayIsFramedToItsElementsAndLaterOnesKeepTheView) {
  ready();
  ASSERT_EQ(run("R1"), 0) << testing::PrintToString(lines);
  fatigue_dialog("R1", "Above", 0.0f, 0.0f);
  EXPECT_EQ(display("Dis+Fcr+Acc"), 0) << testing::PrintToString(lines);
  // Drawn in the model's window, then again in the window of what it drew.
  EXPECT_EQ(count(recorded, "BEGIN DISPLAY 3D KDDISP"), 2);
  std::array<float, 6> shown{}, frame{};
  gdrawing::DWWIND("GETtemp", shown);
  gdrawing::DWWIND("GETframe", frame);
  const float side = std::max(frame[1] - frame[0], frame[3] - frame[2]);
  ASSERT_GT(side, 0.0f);
  // The window fitted to the viewport holds the frame and is not much
  // wider or higher than it.
  EXPECT_LE(shown[0], frame[0] + 1e-3f * side);
  EXPECT_GE(shown[1], frame[1] - 1e-3f * side);
  EXPECT_LE(shown[2], frame[2] + 1e-3f * side);
  EXPECT_GE(shown[3], frame[3] - 1e-3f * side);
  EXPECT_LE(std::min(shown[1] - shown[0], shown[3] - shown[2]), 1.01f * side);
  // The next results display is drawn once, in the view it finds.
  fatigue_dialog("R1", "Above", 0.0f, 0.0f);
  EXPECT_EQ(display("Dis+Fcr+Acc"), 0) << testing::PrintToString(lines);
  EXPECT_EQ(count(recorded, "BEGIN DISPLAY 3D KDDISP"), 1);
  finish();
}

TEST_F(DisplayCommand, AModelThatCannotBeReadIsNotDisplayed) {
  model();
  // The results file is gone from under the model: its cards cannot be
  // counted, so the model's extent is unknown.
  iface::close_interface_files();
  EXPECT_EQ(display("Dis+Sup+Acc"), 1);
  EXPECT_TRUE(said("KDDISP: The model cannot be read from the results interface file, status"))
      << testing::PrintToString(lines);
  EXPECT_TRUE(said("KDDISP: Action code = Dis+Sup+Acc"));
  EXPECT_EQ(recorded.find("BEGIN DRAWING"), std::string::npos) << recorded;
  EXPECT_TRUE(display::displayCommandState().new_model);
  finish();
}

TEST_F(DisplayCommand, RefreshBeforeAnyDisplayDrawsNothing) {
  model();
  ASSERT_TRUE(tabledb::DACHTC("DISPLAY ORIGIN", "SOMEONE"));
  EXPECT_EQ(display("Ref+Acc"), 0);
  EXPECT_EQ(recorded.find("BEGIN DRAWING"), std::string::npos) << recorded;
  EXPECT_EQ(text_setting("DISPLAY ORIGIN", 20), "KELDAR");
  finish();
}

TEST_F(DisplayCommand, EmptyDisplaysBeginAndEndADrawingThatRefreshRepeats) {
  model();
  for (const char* action : {"Dis+Mem+Acc", "Dis+Jnt+Acc", "Dis+Ccr+Acc"}) {
    EXPECT_EQ(display(action), 0) << action;
    EXPECT_EQ(count(recorded, "BEGIN DISPLAY 3D KDDISP"), 1) << action;
    EXPECT_EQ(count(recorded, "END DRAWING"), 1) << action;
    const std::string empty = recorded;
    EXPECT_EQ(display("Ref+Acc"), 0);
    EXPECT_EQ(recorded, empty) << action;
  }
  finish();
}

// Stress transfer functions are written to a file and leave the screen as
// it is: whatever the transfer-function dialog does (opened, refused,
// accepted), Refresh, Plot and Label redraw the picture on the screen, and
// the screen's display keeps the mark of the module that drew it.
TEST_F(DisplayCommand, AStressTransferFunctionDisplayLeavesThePictureThatRefreshAndPlotDraw) {
  model();
  plot_file_settings();
  struct Case {
    const char* drawn_by;  // "DISPLAY ORIGIN" of the screen's picture
    const char* redraw;
  } cases[] = {{"KELDAR", "Ref+Acc"}, {"KELDAR", "Dis+Lab+Acc"}, {"KELDAR", "Plo+Acc"}, {"HAVKO", "Plo+Acc"}};
  ASSERT_EQ(display("Dis+Sup+Acc"), 0);
  const std::string own = recorded;
  std::vector<std::string> given;
  display::set_environment_redraw([&given](std::string& action, int32_t& status) {
    given.push_back(action);
    status = 0;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drawn_by) + " " + c.redraw);
    ASSERT_TRUE(tabledb::DACHTC("DISPLAY ORIGIN", c.drawn_by));
    given.clear();
    std::filesystem::remove(dir / "PLOTS.PS");
    // The dialog opened, an element it does not know, a selection refused.
    int32_t st = 0;
    ui::XSPINT("DisEle", 999, st);
    for (const char* action : {"Dis+Str+Upd", "Dis+Str+Ele+Nam+Acc", "Dis+Str+Ele+Sel+Acc"}) {
      display(action);
      EXPECT_EQ(recorded.find("BEGIN DRAWING"), std::string::npos) << action;
      EXPECT_EQ(text_setting("DISPLAY ORIGIN", 20), c.drawn_by) << action;
    }
    EXPECT_EQ(display::displayCommandState().last_kind, 1);
    EXPECT_EQ(display(c.redraw), 0) << testing::PrintToString(lines);
    if (std::string(c.drawn_by) == "HAVKO") {
      EXPECT_EQ(given, (std::vector<std::string>{c.redraw}));
    } else if (std::string(c.redraw) == "Plo+Acc") {
      EXPECT_TRUE(std::filesystem::exists(dir / "PLOTS.PS"));
    } else {
      EXPECT_EQ(recorded, own);
    }
  }
  finish();
}

// Plot before any display says that there is nothing to plot and writes no
// plot file.
TEST_F(DisplayCommand, PlotBeforeAnyDisplaySaysThereIsNothingToPlot) {
  model();
  plot_file_settings();
  EXPECT_EQ(display("Plo+Acc"), 0);
  EXPECT_TRUE(said("Nothing is displayed yet: there is no picture to plot.")) << testing::PrintToString(lines);
  EXPECT_FALSE(std::filesystem::exists(dir / "PLOTS.PS"));
  finish();
}

struct PlotCase {
  const char* name;
  const char* action;
  int32_t destination;
  bool plots;           // a plot file is written
  int32_t device_after;  // the device selected afterwards
};
void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }
class PlotCases : public DisplayCommand, public testing::WithParamInterface<PlotCase> {};

TEST_P(PlotCases, DestinationAndDeviceAfterwards) {
  const PlotCase& c = GetParam();
  model();
  plot_file_settings();
  ASSERT_EQ(display("Dis+Sup+Acc"), 0) << testing::PrintToString(lines);
  const std::string on_screen = recorded;
  ASSERT_TRUE(tabledb::DACHIC("DISP DESTINA", c.destination));
  ASSERT_TRUE(tabledb::DACHTC("DISPLAY ORIGIN", "SOMEONE"));
  EXPECT_EQ(display(c.action), 0) << testing::PrintToString(lines);
  EXPECT_EQ(std::filesystem::exists(dir / "PLOTS.PS"), c.plots);
  EXPECT_EQ(int_setting("DISP DESTINA"), c.destination);
  EXPECT_EQ(device(), c.device_after);
  if (c.plots) {
    // Nothing reaches the screen, and the screen's display stays marked as
    // it was.
    EXPECT_EQ(recorded.find("BEGIN DRAWING"), std::string::npos) << recorded;
    EXPECT_EQ(text_setting("DISPLAY ORIGIN", 20), "SOMEONE");
  } else {
    EXPECT_EQ(recorded, on_screen);
    EXPECT_EQ(text_setting("DISPLAY ORIGIN", 20), "KELDAR");
  }
  finish();
}

INSTANTIATE_TEST_SUITE_P(
    Actions, PlotCases,
    testing::Values(PlotCase{"PlotFromTheScreenSelectsTheScreenAgain", "Plo+Acc", 1, true, kScreen},
                    PlotCase{"FilePlotFromTheScreen", "Fil+Plo+Acc", 1, true, kScreen},
                    PlotCase{"TopLevelPlotFromTheScreen", "Plot+Acc", 1, true, kScreen},
                    PlotCase{"PlotWithTheFileAsDestinationSelectsNothing", "Plo+Acc", 2, true, kPostScript},
                    PlotCase{"DisplayPlotRedrawsOnTheScreen", "Dis+Plo+Acc", 1, false, kScreen},
                    PlotCase{"TopLevelRefresh", "Refresh+Acc", 1, false, kScreen}),
    [](const testing::TestParamInfo<PlotCase>& i) { return std::string(i.param.name); });

TEST_F(DisplayCommand, ModeOIsTheHiddenDisplay) {
  model();
  ASSERT_EQ(display("Dis+Sup+Acc"), 0);
  std::vector<std::string> drawn;
  std::vector<bool> hidden;
  for (const char* mode : {"Hidden Surface", "Outline", "Wireframe"}) {
    int32_t st = 0;
    ui::XSPALT("PreMod", mode, st);
    ui::XSPREA("Resol", 1.0f, st);
    EXPECT_EQ(display("Dis+Pre+Acc"), 0) << mode;
    drawn.push_back(recorded);
    hidden.push_back(saw("Hidden display created using"));
  }
  EXPECT_EQ(drawn[1], drawn[0]);
  EXPECT_NE(drawn[2], drawn[0]);
  EXPECT_EQ(hidden, (std::vector<bool>{true, true, false}));
  finish();
}

struct RangeCase {
  const char* range;
  float low, high;
  std::vector<std::string> lines;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.range; }
class RangeCases : public DisplayCommand, public testing::WithParamInterface<RangeCase> {};

TEST_P(RangeCases, TitleBoxLines) {
  const RangeCase& c = GetParam();
  ready();
  ASSERT_EQ(run("R1"), 0) << testing::PrintToString(lines);
  fatigue_dialog("R1", c.range, c.low, c.high);
  EXPECT_EQ(display("Dis+Fcr+Acc"), 0) << testing::PrintToString(lines);
  std::vector<std::string> want = {"Model    : TOP", "Run      : R1", "Parameter: USFmax"};
  want.insert(want.end(), c.lines.begin(), c.lines.end());
  EXPECT_EQ(titles(), want);
  // The first results display, drawn again framed to its elements.
  EXPECT_EQ(count(recorded, "BEGIN DISPLAY 3D KDDISP"), 2) << recorded;
  // Refresh repeats the kept choice, whatever the dialog holds now.
  fatigue_dialog("R1", "Above", 0.1f, 0.2f);
  EXPECT_EQ(display("Ref+Acc"), 0);
  EXPECT_EQ(titles(), want);
  finish();
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeCases,
    testing::Values(RangeCase{"Above", 0.8f, 0.0f, {"Range    : ABOVE", "Limit    : 0.8"}},
                    RangeCase{"Below", 0.5f, 0.0f, {"Range    : BELOW", "Limit    : 0.5"}},
                    RangeCase{"Between", 0.5f, 0.8f, {"Range    : BETWEEN", "Above    : 0.5", "Below    : 0.8"}}),
    [](const testing::TestParamInfo<RangeCase>& i) { return std::string(i.param.range); });

struct RefusalCase {
  const char* name;
  bool with_run;
  const char* run_name;
  bool hotspot_kind;  // the run's check points marked as hotspots
  const char* said;
  bool origin_kept;  // "DISPLAY ORIGIN" not touched
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
class RunRefusals : public DisplayCommand, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RunRefusals, ReturnOneAndDrawNothing) {
  const RefusalCase& c = GetParam();
  ready();
  if (c.with_run) {
    ASSERT_EQ(run("R1"), 0);
  }
  if (c.hotspot_kind) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const std::vector<int32_t> r = rows(2, "RUN");
    ASSERT_EQ(r.size(), 1u);
    respdata::put_text(fid("RUN"), r[0], fid("RUN.FCP"), "HOTSPOTS", 8);
  }
  ASSERT_TRUE(tabledb::DACHTC("DISPLAY ORIGIN", "SOMEONE"));
  fatigue_dialog(c.run_name, "Above", 0.8f, 0.0f);
  EXPECT_EQ(display("Dis+Fcr+Acc"), 1);
  EXPECT_TRUE(said(c.said)) << testing::PrintToString(lines);
  EXPECT_EQ(recorded.find("BEGIN DRAWING"), std::string::npos) << recorded;
  EXPECT_EQ(text_setting("DISPLAY ORIGIN", 20), c.origin_kept ? "SOMEONE" : "KELDAR");
  finish();
}

INSTANTIATE_TEST_SUITE_P(
    Checks, RunRefusals,
    testing::Values(
        RefusalCase{"NoRunAtAll", false, "R1", false, "Display fatigue check results: Run name list is empty", true},
        RefusalCase{"RunThatDoesNotExist", true, "R9", false, "Run name R9 does not exist", false},
        RefusalCase{"BlankRunName", true, " ", false, "Blank Run Name specified", false},
        RefusalCase{"HotspotRunWithoutHotspots", true, "R1", true,
                    "Display of hotspot results for run R1: Hotspot table is empty, results can not be displayed",
                    false}),
    [](const testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

struct HandOver {
  const char* action;
  const char* environment_text;  // what the environment library is given, "" when not called
};
void PrintTo(const HandOver& c, std::ostream* os) { *os << c.action; }
class EnvironmentDisplay : public DisplayCommand, public testing::WithParamInterface<HandOver> {};

TEST_P(EnvironmentDisplay, RedrawsAfterAnEnvironmentDisplay) {
  const HandOver& c = GetParam();
  model();
  plot_file_settings();
  ASSERT_EQ(display("Dis+Sup+Acc"), 0);
  const std::string own = recorded;
  std::vector<std::string> given;
  display::set_environment_redraw([&given](std::string& action, int32_t& status) {
    given.push_back(action);
    status = 0;
  });
  // The environment library drew the screen's display last.
  ASSERT_TRUE(tabledb::DACHTC("DISPLAY ORIGIN", "HAVKO"));
  int32_t st = 0;
  ui::XSPLOG("MemFlg", 0, st);
  ui::XSPLOG("MatFlg", 0, st);
  ui::XSPLOG("NodFlg", 0, st);
  EXPECT_EQ(display(c.action), 0);
  if (*c.environment_text) {
    EXPECT_EQ(given, (std::vector<std::string>{c.environment_text}));
    EXPECT_EQ(recorded.find("BEGIN DRAWING"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "PLOTS.PS"));
    EXPECT_EQ(text_setting("DISPLAY ORIGIN", 20), "HAVKO");
  } else {
    // The Label dialog's acceptance redraws this command's own display.
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(recorded, own);
    EXPECT_EQ(text_setting("DISPLAY ORIGIN", 20), "KELDAR");
  }
  finish();
}

INSTANTIATE_TEST_SUITE_P(Actions, EnvironmentDisplay,
                         testing::Values(HandOver{"Ref+Acc", "Dis+Ref+Acc"}, HandOver{"Refresh+Acc", "Dis+Ref+Acc"},
                                         HandOver{"Dis+Plo+Acc", "Dis+Ref+Acc"}, HandOver{"Plo+Acc", "Plo+Acc"},
                                         HandOver{"Fil+Plo+Acc", "Fil+Plo+Acc"}, HandOver{"Plot+Acc", "Plo+Acc"},
                                         HandOver{"Dis+Lab+Acc", ""}),
                         [](const testing::TestParamInfo<HandOver>& i) {
                           std::string n;
                           for (char ch : std::string(i.param.action))
                             if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
                           return n;
                         });

TEST_F(DisplayCommand, AnEnvironmentDisplayIsRedrawnWithoutAModel) {
  ASSERT_EQ(start("New"), 0);
  std::vector<std::string> given;
  display::set_environment_redraw([&given](std::string& action, int32_t& status) {
    given.push_back(action);
    status = 0;
  });
  ASSERT_TRUE(tabledb::DACHTC("DISPLAY ORIGIN", "HAVKO"));
  EXPECT_EQ(display("Ref+Acc"), 0) << testing::PrintToString(lines);
  EXPECT_EQ(given, (std::vector<std::string>{"Dis+Ref+Acc"}));
  // The model's own displays still need a model.
  EXPECT_EQ(display("Dis+Sup+Acc"), 1);
  EXPECT_TRUE(said("WARNING - This database does not contain any superelements.")) << testing::PrintToString(lines);
  finish();
}

// A database into which no model has been transferred holds no
// superelement: every display action is refused with the superelement
// check's warning and draws nothing.
TEST_F(DisplayCommand, ADatabaseWithoutASuperelementIsRefusedByTheSuperelementCheck) {
  ASSERT_EQ(start("New"), 0);
  for (const char* action : {"Dis+Sup+Acc", "Dis+Fcr+Acc", "Ref+Acc", "Plo+Acc", "Dis+Lab+Acc"}) {
    SCOPED_TRACE(action);
    EXPECT_EQ(display(action), 1);
    EXPECT_TRUE(said("WARNING - This database does not contain any superelements. Use commands FILE OPEN and "
                     "FILE TRANSFER to read .KVN file."))
        << testing::PrintToString(lines);
    EXPECT_FALSE(said("KVN file data has not been opened")) << testing::PrintToString(lines);
    EXPECT_EQ(recorded.find("BEGIN DRAWING"), std::string::npos) << recorded;
  }
  finish();
}

TEST_F(DisplayCommand, OnlyTheEnvironmentLibrarysDisplayIsHandedOver) {
  // A response-statistics display has its own redraw, reached through its
  // own registration: Refresh here redraws this command's display.
  model();
  ASSERT_EQ(display("Dis+Sup+Acc"), 0);
  const std::string own = recorded;
  bool handed = false;
  display::set_environment_redraw([&handed](std::string&, int32_t& status) {
    handed = true;
    status = 0;
  });
  ASSERT_TRUE(tabledb::DACHTC("DISPLAY ORIGIN", "VINTRAMO FREQ"));
  EXPECT_EQ(display("Ref+Acc"), 0);
  EXPECT_FALSE(handed);
  EXPECT_EQ(recorded, own);
  EXPECT_EQ(text_setting("DISPLAY ORIGIN", 20), "KELDAR");
  finish();
}

TEST_F(DisplayCommand, LabelAndPresentationDialogsShowTheKeptChoice) {
  model();
  int32_t st = 0;
  ui::XSPLOG("MemFlg", 1, st);
  ui::XSPLOG("MatFlg", 0, st);
  ui::XSPLOG("NodFlg", 1, st);
  EXPECT_EQ(display("Dis+Lab+Acc"), 0);
  // Nothing displayed yet: the acceptance draws nothing.
  EXPECT_EQ(recorded.find("BEGIN DRAWING"), std::string::npos);
  ui::XSPLOG("MemFlg", 0, st);
  ui::XSPLOG("NodFlg", 0, st);
  EXPECT_EQ(display("Dis+Lab+Upd"), 0);
  int32_t mem = -1, mat = -1, nod = -1;
  ui::XSGLOG("MemFlg", mem, st);
  ui::XSGLOG("MatFlg", mat, st);
  ui::XSGLOG("NodFlg", nod, st);
  EXPECT_EQ((std::vector<bool>{mem != 0, mat != 0, nod != 0}), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(display("Dis+Pre+Upd"), 0);
  std::string mode(30, ' ');
  ui::XSGALT("PreMod", mode, st);
  EXPECT_EQ(mode.substr(0, mode.find_last_not_of(' ') + 1), "Wireframe");
  finish();
}


// The dialogs of the Display menu carry their titles as top labels (the
// window's title), not as labels among their fields.
TEST(DisplayMenu, DialogsHaveTheirTopLabels) {
  ui::set_interface_mode(ui::InterfaceMode::Line);
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  ui::LuMenuItem* root = ui::LuMenuItemNew(ui::LuItemType::Root, nullptr);
  ui::LuMenuItem* main = ui::LuMenuItemNew(ui::LuItemType::MainWindow, root);
  testing::internal::CaptureStdout();
  ui::LuMenuItem* bar = ui::LuMenuReadSource(main, ui::LuMenuSource{}).menubar;
  testing::internal::GetCapturedStdout();
  ASSERT_NE(bar, nullptr);
  const auto label = [](const ui::LuMenuItem* i) {
    return i->label.empty() || !i->label.front() ? std::string() : *i->label.front();
  };
  ui::LuMenuItem* menu = nullptr;
  for (ui::LuMenuItem* c = bar->first_child; c && !menu; c = c->next)
    if (c->type == ui::LuItemType::PullDown && label(c) == "Display") menu = c;
  ASSERT_NE(menu, nullptr);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Fatigue Check Results", "Display Fatigue Check Results"},
      {"Label", "Display Labels"},
      {"Presentation", "Display Presentation"}};
  for (const auto& [dialog, top] : want) {
    SCOPED_TRACE(dialog);
    // The menu entry's dialog is built when the entry is first used.
    ui::LuMenuItem* entry = nullptr;
    for (ui::LuMenuItem* c = menu->first_child; c && !entry; c = c->next)
      if (label(c) == dialog) entry = c;
    ASSERT_NE(entry, nullptr);
    ui::LuItemCreateChildren(entry);
    const ui::LuMenuItem* found = nullptr;
    for (ui::LuMenuItem* c = entry->first_child; c && !found; c = c->next)
      if (c->type == ui::LuItemType::DialogBox) found = c;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->top_label.value_or(""), top);
    for (const ui::LuMenuItem* c = found->first_child; c; c = c->next)
      EXPECT_FALSE(c->type == ui::LuItemType::Label && label(c) == top);
  }
}

}  // namespace
