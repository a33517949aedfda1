// Picking: identifiers drawn under their names and read back from a pick's
// name path, the exclusion of hidden display, hardcopy devices, and the
// locator request with a cancel.

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/hidden/hidden.h"
#include "drawing/pick/pick.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "drawing/testing/drawing_test_support.h"
#include "platform/sys/test_dir.h"

namespace gdrawing {
namespace {

using testing::has_line;
using testing::run;

TEST(PickNames, IdentifiersAndTheirNamePaths) {
  struct Case {
    int32_t id;
    std::array<int32_t, 3> names;
  };
  for (const Case c : {Case{5, {0, 1, 6}}, Case{15992001, {1, 1, 1}}, Case{3999, {0, 2, 1}},
                       Case{16777216, {1, 197, 1412}}}) {
    EXPECT_EQ(detail::pick_names(c.id), c.names) << c.id;
    std::vector<int32_t> path = {101};
    for (std::size_t k = c.names[0] > 0 ? 0 : 1; k < 3; ++k) path.push_back(c.names[k]);
    EXPECT_EQ(detail::pick_identifier(path), c.id) << c.id;
  }
  struct Path {
    std::vector<int32_t> path;
    int32_t id;
  };
  for (const Path& p : {Path{{101, 7}, 6}, Path{{101}, 0}, Path{{}, 0}, Path{{12, 7, 12}, 7}, Path{{12}, 0},
                        Path{{0, 7}, 0}})
    EXPECT_EQ(detail::pick_identifier(p.path), p.id);
}

class Picking : public ::testing::Test {
 protected:
  platform::sys::testing::TestDir dir;
  std::string record;
  void SetUp() override {
    testing::start_messages();
    record = (std::filesystem::path(dir.path()) / "record").string();
    set_record_file(record);
    ASSERT_EQ(testing::start_drawing("3D", "MODEL"), 0);
  }
  void TearDown() override { set_record_file(""); }
  std::vector<std::string> names_drawn() const {
    std::ifstream in(record);
    std::vector<std::string> n;
    for (std::string l; std::getline(in, l);)
      if (l.rfind("3.0 ", 0) == 0 || l.rfind("14.0 ", 0) == 0 || l == "10.0 101") n.push_back(l);
    return n;
  }
};

TEST_F(Picking, IdentifiedObjectsAreDrawnUnderTheirNamesInThePickSegment) {
  int32_t st = 9;
  DWSPCK("ON", st);
  ASSERT_EQ(st, 0);
  const std::array<float, 2> x = {0, 0.1f}, y = {0, 0}, z = {0, 0};
  for (int32_t id : {0, 5, 15992001}) DWDLIN(id, x, y, z, 1, st);
  EXPECT_EQ(detail::objectStore().records.size(), 3u);
  const auto o = run([] { DWBPCK(); });
  // The segment is made pickable on the recording device without a
  // complaint of the kernel.
  EXPECT_EQ(o.out.find("QELM ERROR"), std::string::npos) << o.out;
  const std::vector<std::string> n = names_drawn();
  EXPECT_EQ(std::count(n.begin(), n.end(), "14.0 101 514"), 1) << ::testing::PrintToString(n);
  // All keys are equal: drawn from the last recorded to the first.
  const std::vector<std::string> expected = {"10.0 101", "3.0 1",    "3.0 1", "3.0 1", "3.0 0", "3.0 0",
                                             "3.0 0",    "3.0 1",    "3.0 6", "3.0 0", "3.0 0"};
  EXPECT_EQ(std::vector<std::string>(n.begin(), n.begin() + std::min(n.size(), expected.size())), expected);
  EXPECT_EQ(detail::objectStore().pick_mode, 0);
  EXPECT_TRUE(detail::objectStore().records.empty());
}

// A second drawing with picking takes the first one's pick buffer back
// while its display is open: what it draws at once (its texts) and what it
// records are drawn as in the first, without a complaint of the kernel.
TEST_F(Picking, ASecondDrawingWithPickingKeepsItsPicture) {
  int32_t st = 0;
  DWEDIS(st);
  DWEDRW(st);
  ASSERT_EQ(st, 0);
  std::vector<std::size_t> drawn;
  for (int k = 0; k < 2; ++k) {
    const auto o = run([&] {
      DWBDRW(st);
      DWBDIS("3D", "MODEL", st);
      DWSPCK("ON", st);
      const std::array<float, 2> x = {0, 0.1f}, y = {0, 0}, z = {0, 0};
      DWDLIN(5, x, y, z, 1, st);
      DW2TXT("AB");
      DWBPCK();
      DWEDIS(st);
      DWEDRW(st);
    });
    EXPECT_EQ(o.out.find("QELM ERROR"), std::string::npos) << k << o.out;
    std::ifstream in(record);
    std::size_t lines = 0, drawings = 0;
    for (std::string l; std::getline(in, l);) {
      if (l.rfind("BEGIN DRAWING", 0) == 0) ++drawings;
      if (drawings == static_cast<std::size_t>(k + 2) && (l.rfind("5.3 ", 0) == 0 || l.rfind("5.1 ", 0) == 0)) ++lines;
    }
    drawn.push_back(lines);
  }
  EXPECT_GT(drawn[0], 2u);
  EXPECT_EQ(drawn[1], drawn[0]);
}

TEST_F(Picking, PickingAndHiddenDisplayExcludeEachOther) {
  int32_t st = 0;
  DWSHID("ON", 1.0f, st);
  auto o = run([&] { DWSPCK("ON", st); });
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(has_line(o.out, "Interactive picking in the graphics display cannot be used when hidden")) << o.out;
  EXPECT_EQ(detail::objectStore().pick_mode, 0);
  DWBHID();
  DWSPCK("ON", st);
  o = run([&] { DWSHID("ON", 1.0f, st); });
  EXPECT_EQ(st, 1);
  DWSPCK("OFF", st);
  EXPECT_EQ(detail::objectStore().pick_mode, -1);
  const std::array<float, 2> x = {0, 0.1f}, y = {0, 0}, z = {0, 0};
  DWDLIN(44, x, y, z, 1, st);
  ASSERT_EQ(detail::objectStore().records.size(), 1u);
  EXPECT_EQ(detail::objectStore().records[0].pick, 0);
  EXPECT_EQ(detail::objectStore().keys[0], 0);
  DWBPCK();
}

// An element's outline with node identifiers, its edges following the
// element-edge colour (red) over a blue surface colour, as the element
// drawing sets them: with picking on and off every edge is drawn red.
TEST_F(Picking, AnOutlineIsDrawnInItsEdgeColourWithAndWithoutPicking) {
  for (const bool picking : {true, false}) {
    SCOPED_TRACE(picking);
    int32_t st = 0;
    DWSPCK(picking ? "ON" : "OFF", st);
    DWWCIN("Polygon-Edge", "Element-Edge");
    std::string red = "RED", blue = "BLUE";
    DWOCOL("PUT", "Element-Edge", 0, red);
    DWOCOL("PUT", "Polygon-Surface", 0, blue);
    const std::array<float, 4> x = {0, 0.4f, 0.4f, 0}, y = {0, 0, 0.3f, 0.3f}, z = {0, 0, 0, 0};
    const std::array<int32_t, 4> nodes = {11, 12, 13, 14};
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(record, ec);
    const std::uintmax_t before = ec ? 0 : size;
    DWDPOL(7, 4, nodes, x, y, z, 4, 2001, st);
    if (picking) DWBPCK();
    DWWCIN("Polygon-Edge", "Default");
    // The drawing ended, so that all it drew is in the record, and begun
    // again for the next case.
    DWEDIS(st);
    DWEDRW(st);
    DWBDRW(st);
    DWBDIS("3D", "MODEL", st);
    // The colours of the draws written since, up to the display's end.
    std::ifstream in(record);
    in.seekg(static_cast<std::streamoff>(before));
    std::string colour;
    std::set<std::string> drawn_in;
    int draws = 0;
    std::string seen;
    for (std::string l; std::getline(in, l) && l != "END DISPLAY";) {
      seen += l + "\n";
      if (l.rfind("11.0 ", 0) == 0) colour = l;
      if (l.rfind("5.3 ", 0) == 0) drawn_in.insert(colour), ++draws;
    }
    EXPECT_GE(draws, 4);
    // Red, and no blue (the display's axis symbol is drawn in colour 1).
    EXPECT_EQ(drawn_in.count("11.0 1 2"), 1u) << seen;
    EXPECT_EQ(drawn_in.count("11.0 1 4"), 0u) << seen;
  }
}

TEST_F(Picking, AHardcopyDeviceIsNotPicked) {
  detail::drawingSettings().hardcopy = true;
  int32_t st = 9;
  DWSPCK("ON", st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(detail::objectStore().pick_mode, 0);
}

// The screen device stood in for by a scripted device: the wait for input
// answers TAKEN (1 a position came, -1 the user cancelled), the input
// request the position or the name path.
struct ScriptedScreen {
  gkernel::testing::FakeAt at{72};
  ScriptedScreen(int32_t taken, float x, float y, std::vector<int32_t> path) {
    gkernel::testing::fake().on_request = [=](gkernel::DeviceControlBlock& req, gkernel::PictureCodeArea& blk) {
      if ((req.op() & 255) == gkernel::kReqWait) req.p(1) = taken;
      if ((req.op() & 255) == gkernel::kReqInput) {
        blk.set_real(1, x);
        blk.set_real(2, y);
        for (std::size_t k = 0; k < 10; ++k) blk.integer(static_cast<int>(k) + 1) = k < path.size() ? path[k] : 0;
      }
    };
  }
  ~ScriptedScreen() { gkernel::testing::fake().on_request = nullptr; }
};

class ScreenPicking : public ::testing::Test {
 protected:
  void SetUp() override { testing::start_messages(); }
  void open_screen() {
    ASSERT_EQ(testing::start_drawing("3D", "MODEL", 72), 0);
  }
};

TEST_F(ScreenPicking, ALocatorPositionIsMarkedAndACancelIsMinusOne) {
  {
    ScriptedScreen screen(1, 0.25f, 0.75f, {});
    open_screen();
    float x = 0, y = 0;
    int32_t st = 9;
    const auto o = run([&] { DWGPCK("None", x, y, st, 0); });
    EXPECT_EQ(st, 0) << o.out;
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    const auto o2 = run([&] { DWGPCK("", x, y, st, 0); });
    EXPECT_TRUE(has_line(o2.out, "OBJECT type not specified.")) << o2.out;
  }
}

TEST_F(ScreenPicking, ACancelledPickIsMinusOne) {
  ScriptedScreen screen(-1, 0.9f, 0.9f, {});
  open_screen();
  float x = 0.5f, y = 0.5f;
  int32_t st = 9;
  const auto o = run([&] { DWGPCK("None", x, y, st, 0); });
  EXPECT_EQ(st, -1) << o.out;
}

TEST_F(ScreenPicking, HitsReturnTheIdentifierOfTheNamePath) {
  struct Case {
    std::vector<int32_t> path;
    int32_t mode, hit, id;
  };
  const Case cases[] = {{{101, 1, 6}, 1, 1, 5},          {{101, 1, 1, 1}, 1, 1, 15992001},
                        {{101}, 1, 0, -7},               {{12, 7, 12}, 1, 1, 7},
                        {{101, 1, 6}, 0, 0, -7}};
  ScriptedScreen screen(1, 0, 0, {});
  open_screen();
  for (const Case& c : cases) {
    const std::vector<int32_t> path = c.path;
    gkernel::testing::fake().on_request = [path](gkernel::DeviceControlBlock& req, gkernel::PictureCodeArea& blk) {
      if ((req.op() & 255) == gkernel::kReqInput)
        for (std::size_t k = 0; k < 10; ++k) blk.integer(static_cast<int>(k) + 1) = k < path.size() ? path[k] : 0;
    };
    int32_t hit = 9, id = -7;
    const auto o = run([&] { DWGHIT(0, 0, c.mode, hit, id); });
    EXPECT_EQ(hit, c.hit) << o.out;
    EXPECT_EQ(id, c.id);
  }
}

}  // namespace
}  // namespace gdrawing
