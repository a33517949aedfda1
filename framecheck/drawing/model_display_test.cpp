// The model display's finite elements drawn from a results interface file
// on the recording device, and the displaced-shape option.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "framecheck/define/framecheck_test_support.h"
#include "framecheck/drawing/drawing.h"
#include "framecheck/drawing/recording_test_support.h"
#include "drawing/core/state.h"
#include "drawing/hidden/hidden.h"
#include "drawing/model/model.h"
#include "drawing/pick/pick.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "drawing/testing/drawing_test_support.h"
#include "iface/cards/cards_test_support.h"
#include "respdata/access/rowio.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds_test_support.h"
#include "tabledb/settings/settings.h"

namespace framecheck {
namespace {

using gdrawing::testing::has_line;
using gdrawing::testing::run;

constexpr int kBeam2 = 15, kShell4 = 24;

// A results file of one data base opened for reading, a 3-D display being
// drawn on the recording device.
class ModelDisplay : public iface::test::CardTest {
 protected:
  void open_model(const iface_gen::Model& m) {
    ASSERT_EQ(openKvn(iface_gen::buildKvn(iface_gen::modelFile(m))), "RESULTS") << out.text();
    int32_t ref = m.ref, st = 0;
    iface::CSEL73(ref, st);
    ASSERT_EQ(st, 0) << out.text();
  }
  // Begins display MODEL of TYPE in a drawing on
  // the recording device that writes record file NAME.
  // A WINDOW given becomes the display's home window: set before the display
  // is begun, since a selected display's window cannot be changed.
  void start(std::string_view type = "3D", const char* name = "record", const std::array<float, 6>* window = nullptr) {
    gdrawing::testing::start_messages();
    gdrawing::set_record_file(path(name));
    ASSERT_EQ(gdrawing::testing::start_drawing(type, "MODEL", 1, false), 0);
    int32_t st = 0;
    if (window != nullptr) {
      const auto o = run([&] { gdrawing::DWSWIN(type, "MODEL", *window, st); });
      ASSERT_EQ(st, 0) << o.out;
    }
    const auto o = run([&] { gdrawing::DWBDIS(type, "MODEL", st); });
    ASSERT_EQ(st, 0) << o.out;
  }
  // Ends the drawing and gives the lines of the record file's first display.
  std::string finish(const char* name = "record") {
    run([] {
      int32_t st = 0;
      gdrawing::DWEDIS(st);
      gdrawing::DWEDRW(st);
      gdrawing::DWEXIT();
    });
    gdrawing::set_record_file("");
    return testing_support::first_display(path(name));
  }
  // The record of a drawing made by DRAW into record file "reference".
  template <class F>
  std::string reference(std::string_view type, F draw) {
    start(type, "reference");
    run(draw);
    return finish("reference");
  }
  static void box(const std::string& text) {
    int32_t st = 0;
    gdrawing::DWDMON(0.35f, 0.5f, 1, std::span<const std::string>(&text, 1), st);
  }
  ~ModelDisplay() override { gdrawing::set_record_file(""); }
  // Four nodes; a shell and a beam that can be drawn, a shell whose card
  // lacks node numbers, and a beam on a node without coordinates.
  static iface_gen::Model four_elements() {
    iface_gen::Model m;
    m.coords = {{11, {0, 0, 0}}, {12, {0.4f, 0, 0}}, {13, {0.4f, 0.4f, 0}}, {14, {0, 0.4f, 0}}};
    m.elements.push_back({1, 101, kShell4, {11, 12, 13, 14}, {}, {}, -1});
    m.elements.push_back({2, 102, kBeam2, {11, 13}, {}, {}, -1});
    m.elements.push_back({3, 103, kShell4, {11, 12, 13, 14}, {}, {}, 7});
    m.elements.push_back({4, 104, kBeam2, {11, 19}, {}, {}, -1});
    return m;
  }
};

TEST_F(ModelDisplay, AFileWithoutElementsShowsOnlyTheBox) {
  // Node coordinates only, no element cards at all.
  iface_gen::File f;
  iface_gen::Table gc = iface_gen::table("GCOORD", 21, {1, 0, 0});
  gc.records[{1, 0, 0}] = {{5, 1, 0, 0, 0}};
  f.tables = {gc};
  iface_gen::DataBase b;
  b.ref = 1;
  b.tables = {0};
  f.bases = {b};
  ASSERT_EQ(openKvn(iface_gen::buildKvn(f)), "RESULTS") << out.text();
  int32_t ref = 1, cs = 0;
  iface::CSEL73(ref, cs);
  start();
  int32_t st = 5;
  const auto o = run([&] { FWFEMD("Wireframe", 1.0f, true, true, st); });
  EXPECT_EQ(st, 0);
  const std::string rec = finish();
  EXPECT_EQ(rec, reference("3D", [] { box("No elements available"); })) << o.out;
  EXPECT_NE(rec, reference("3D", [] {}));
}

TEST_F(ModelDisplay, DrawnElementsKeepTheirOwnPointCountsAndDamagedOnesAreSkipped) {
  open_model(four_elements());
  start();
  int32_t st = 0;
  gdrawing::DWSPCK("ON", st);
  const auto o = run([&] { FWFEMD("Wireframe", 1.0f, false, false, st); });
  EXPECT_EQ(st, 0);
  std::map<int32_t, std::size_t> polygon_points;
  for (const auto& r : gdrawing::detail::objectStore().records)
    if (r.pick >= 1 && r.pick <= 4) polygon_points[r.pick] = std::max(polygon_points[r.pick], r.points.size());
  EXPECT_EQ(polygon_points, (std::map<int32_t, std::size_t>{{1, 4}, {2, 2}})) << o.out;
  EXPECT_TRUE(has_line(o.out, "Element 103 has fewer node numbers than its type needs; it is left out.")) << o.out;
  EXPECT_EQ(o.out.find("104"), std::string::npos) << o.out;
  gdrawing::DWSPCK("OFF", st);
  finish();
}

TEST_F(ModelDisplay, LabelsNameTheElementAndItsNodes) {
  iface_gen::Model m = four_elements();
  m.elements.resize(1);
  iface_gen::File f = iface_gen::modelFile(m);
  for (int n = 11; n <= 14; ++n) iface_gen::addCard(f, "GNODE", 31, {n, 0, 0}, {static_cast<float>(490 + n), static_cast<float>(n), 6, 0});
  ASSERT_EQ(openKvn(iface_gen::buildKvn(f)), "RESULTS") << out.text();
  int32_t ref = 1, st = 0;
  iface::CSEL73(ref, st);
  start();
  run([&] { FWFEMD("Wireframe", 1.0f, true, true, st); });
  const std::string rec = finish();
  // The same element drawn with its labels given by hand.
  const std::string want = reference("3D", [] {
    const std::vector<std::string> labels = {"101     ", "501     ", "502     ", "503     ", "504     "};
    for (int32_t j = 0; j <= 4; ++j) gdrawing::DWSELT(1, j, 1, std::span<const std::string>(&labels[static_cast<std::size_t>(j)], 1));
    std::vector<float> c = {0, 0, 0, 0.4f, 0, 0, 0.4f, 0.4f, 0, 0, 0.4f, 0};
    const std::array<int32_t, 4> ids = {11, 12, 13, 14};
    int32_t s = 0;
    gdrawing::DWDELE(1, 4, ids, c, kShell4, s);
  });
  EXPECT_EQ(rec, want);
  const std::string unlabelled = reference("3D", [] {
    std::vector<float> c = {0, 0, 0, 0.4f, 0, 0, 0.4f, 0.4f, 0, 0, 0.4f, 0};
    const std::array<int32_t, 4> ids = {11, 12, 13, 14};
    int32_t s = 0;
    gdrawing::DWDELE(1, 4, ids, c, kShell4, s);
  });
  EXPECT_NE(rec, unlabelled);
}

TEST_F(ModelDisplay, TheModelsWindowIsTheOneItIsDrawnIn) {
  // The flat extent of the four nodes, given before the display is begun.
  const std::array<float, 6> extent = {0, 0.4f, 0, 0.4f, 0, 0};
  open_model(four_elements());
  start("3D", "record", &extent);
  int32_t st = 0;
  // Once the display is being drawn its window stays.
  const std::array<float, 6> other = {0, 5, 0, 5, 0, 5};
  run([&] { gdrawing::DWSWIN("3D", "MODEL", other, st); });
  EXPECT_EQ(st, 3);
  const auto o = run([&] { FWFEMD("Wireframe", 1.0f, false, false, st); });
  const std::string rec = finish();
  // The kernel's window block: extent and centre per axis, the flat depth
  // widened to the largest extent; the refused window left no trace.
  EXPECT_TRUE(has_line(rec, "4.11 6 0.4 0.2 0.4 0.2 0.4 0")) << rec << o.out;
  // Without a window the display keeps the default cube about the origin.
  EXPECT_TRUE(has_line(reference("3D", [] {}), "4.11 6 2 0 2 0 2 0"));
}

TEST_F(ModelDisplay, AHiddenDisplayThatCannotBeDrawnSaysSoAndStops) {
  open_model(four_elements());
  start("2D");  // elements need a 3-D display
  int32_t st = 0;
  const auto o = run([&] { FWFEMD("Hidden Surface", 1.0f, false, false, st); });
  EXPECT_EQ(st, 0);
  const std::string rec = finish();
  EXPECT_EQ(rec, reference("2D", [] {
    int32_t s = 0;
    gdrawing::DWSHID("ON", 1.0f, s);
    box("Cannot produce hidden display.");
    gdrawing::DWBHID();
  })) << o.out;
  // The loop ended at the first element: the damaged third is never read.
  EXPECT_EQ(o.out.find("103"), std::string::npos) << o.out;
}

TEST_F(ModelDisplay, AWireframeThatCannotBeDrawnShowsNoBox) {
  // Nothing is drawn: no box, no element.
  const std::string empty = reference("2D", [] {});
  open_model(four_elements());
  start("2D");
  int32_t st = 0;
  run([&] { FWFEMD("Wireframe", 1.0f, false, false, st); });
  EXPECT_EQ(finish(), empty);
}

// --- Displaced-shape option ----------------------------------------------------------

constexpr respdata::FieldDef kRes[] = {{"RES.NAM", tabledb::JCKEY, 0, 8, "Load case"}};

class ShapeOptionTest : public tabledb::testing_support::DsTest {
 protected:
  int32_t wave = 0;
  void SetUp() override {
    // The card tests' scratch directory, named in TMPDIR, is gone by now.
    const char* tmp = std::getenv("TMPDIR");
    if (tmp != nullptr && !std::filesystem::exists(tmp)) unsetenv("TMPDIR");
    DsTest::SetUp();
    testing_support::install_message_hooks();
    new_file(20, "model.db");
    new_dir(20, 1, 1 << 20);
    int32_t st = 0;
    tabledb::DADADM(st);
    tabledb::DADCTB(st);
    respdata::define_table({"RES", "Load cases", kRes});
    end_definitions(20, 1);
    int32_t one = 1;
    tabledb::DASDIR("INSTALL", one);
    tabledb::DAINIC("FIL DBS UNIT", 20, " ", st);
    int32_t t = 0, fld = 0, jdyn = 0;
    tabledb::DSNMID("RES.NAM", t, fld, jdyn, st);
    int32_t ierr = 0;
    wave = respdata::new_row(t, ierr);
    std::string name = "    WAVE";
    int32_t len = 8;
    tabledb::DSXC(tabledb::JPUT, t, wave, fld, name, len);
    new_dir(20, 2, 1 << 20);
    end_definitions(20, 2);
  }
  void TearDown() override {
    set_displacement_extremes({});
    int32_t ierr = 0;
    tabledb::DSDBFS(20, 0, ierr);
    // The message observer points into this fixture: later tests would
    // call it after the fixture is gone.
    ui::set_message_line_observer(nullptr);
    DsTest::TearDown();
  }
  struct Result {
    ShapeOption option;
    ScaleAndPhase scale;
    int32_t status = 9;
    std::string out;
  };
  static Result shape(std::string_view dis, std::string_view lc, std::string_view kind, std::string_view disp = "Total") {
    Result r;
    r.out = run([&] { GTCSHP(dis, lc, kind, 40.0f, 1.0f, 0.25f, disp, r.option, r.scale, r.status); }).out;
    return r;
  }
};

TEST_F(ShapeOptionTest, ShapeTextsGiveTheirCodes) {
  struct Case {
    const char *dis, *lc, *disp;
    int32_t code, status;
    bool found;
    const char* message;
  } cases[] = {
      {"NONE", "WAVE", "Total", 0, 0, false, nullptr},
      {"X", "WAVE", "Total", 0, -1, false, "GTCSHP: Illegal DISSHP = X, assuming original shape display."},
      {"Original+Displaced", "WAVE", "Lin", 2, 0, true, nullptr},
      {"Original+Displaced", " WAVE ", "Total", 4, 0, true, nullptr},
      {"Displaced", "WAVE", "Lin", 1, 0, true, nullptr},
      {"Displaced", "WAVE", "Total", 3, 0, true, nullptr},
      {"Displaced", "   ", "Total", 0, -2, false, "Blank loadcase name specified."},
      {"Displaced", "STORM", "Total", 0, -2, false, "Loadcase    STORM does not exist."},
  };
  for (const Case& c : cases) {
    const Result r = shape(c.dis, c.lc, "Absolute", c.disp);
    SCOPED_TRACE(std::string(c.dis) + "/" + c.lc);
    EXPECT_EQ(r.option.code, c.code);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.option.load_case, c.found ? wave : -1);
    EXPECT_FLOAT_EQ(r.scale.scale, 1.0f);
    EXPECT_FLOAT_EQ(r.scale.phase, 0.25f);
    if (c.message) {
      EXPECT_TRUE(has_line(r.out, c.message)) << r.out;
    }
  }
}

TEST_F(ShapeOptionTest, ARelativeScaleFollowsTheLargestTranslation) {
  std::vector<int32_t> asked;
  set_displacement_extremes([&](int32_t lc, std::array<float, 14>& v) {
    asked.push_back(lc);
    v.fill(0.0f);
    v[0] = 3.0f;  // a single component is not the resultant
    v[12] = 0.5f;
    return true;
  });
  const Result rel = shape("Displaced", "WAVE", "Relative");
  EXPECT_FLOAT_EQ(rel.scale.scale, 8.0f);
  EXPECT_EQ(asked, std::vector<int32_t>{wave});
  // Absolute scales, missing load cases and "NONE" keep the given factor.
  for (const auto& [dis, lc, kind] : {std::tuple{"Displaced", "WAVE", "Absolute"}, std::tuple{"Displaced", "STORM", "Relative"},
                                      std::tuple{"NONE", "WAVE", "Relative"}})
    EXPECT_FLOAT_EQ(shape(dis, lc, kind).scale.scale, 1.0f) << dis << lc << kind;
}

// The colour-coding settings live in the same settings dictionary.
using ColourSettings = ShapeOptionTest;

TEST_F(ColourSettings, TheRestIsReadOnlyWhileCodingIsOn) {
  ColourCoding c;
  c.levels = 4;
  c.limits[0] = 0.9f;
  c.colours[0] = "GREEN";
  int32_t st = 0;
  tabledb::DAINIC("COLOR CODING", 0, " ", st);
  tabledb::DAINIC("COLCOD NOFLEV", 3, " ", st);
  tabledb::DAINRC("CCLIM ONE", 0.5f, " ", st);
  tabledb::DAINTC("COLOR ONE", "RED", " ", st);
  std::string colour;
  FWCOLC("GET", 0.0f, c, 0, colour);
  EXPECT_EQ(c.coding, 0);
  EXPECT_EQ(c.levels, 4);
  EXPECT_FLOAT_EQ(c.limits[0], 0.9f);
  EXPECT_EQ(c.colours[0], "GREEN");
  tabledb::DACHIC("COLOR CODING", 1);
  run([&] { FWCOLC("GET", 0.0f, c, 0, colour); });
  EXPECT_EQ(c.coding, 1);
  EXPECT_EQ(c.levels, 3);
  EXPECT_FLOAT_EQ(c.limits[0], 0.5f);
  EXPECT_EQ(c.colours[0].substr(0, 4), "RED ");
  EXPECT_EQ(c.colours[0].size(), 20u);
  // Missing keys keep the values preset before the read.
  EXPECT_FLOAT_EQ(c.line_width, 3.0f);
  EXPECT_EQ(c.value_labels, 1);
}

}  // namespace
}  // namespace framecheck
