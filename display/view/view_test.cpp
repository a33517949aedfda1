// The View dialogs on a transferred model with a drawn 3-D display on a
// scripted screen (picks answered or cancelled), and the table of the
// hotspot dialog's states.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/shell_test_support.h"
#include "display/view/view.h"
#include "drawing/core/drawing.h"
#include "drawing/plot/plot.h"
#include "graphics/kernel/testing/fake_driver.h"
#include "graphics/kernel/transform/transform.h"
#include "ui/core/exchange.h"

namespace {

using gkernel::testing::fake;

// Drives the view dialogs through the KDVIEW command and compares the window, or the image of one
// model point, with what direct calls to the drawing library give. A command test calls model()
// first and then, if it needs a display, drawn(), which puts in the fake device whose hook answers
// the picks from script. view() clears the collected lines before each command, so prompts() sees
// only the last one. The two HotspotStates tests need none of this and check the table filled by
// KDHSTA.
constexpr int32_t kScreen = 72;

// The screen's answers to the waits for a pick, in order: true a position
// (the next of POSITIONS), false a cancel.
struct PickScript {
  std::vector<bool> answers;
  std::vector<std::array<float, 2>> positions;
  // Two counters, because a cancelled wait uses up an answer but no position.
  std::size_t waits = 0, inputs = 0;
};

class ViewCommand : public app::testing_support::ShellTest {
 protected:
  // Installed after the start-up, which puts the real drivers in place.
  std::optional<gkernel::testing::FakeAt> at;
  // Assigning a whole new script also sets waits and inputs back to 0, so a second command in the
  // same test starts from its own first answer.
  PickScript script;

  // The order matters: the fixture is written before it is opened and opened before the transfer.
  // Without the transfer the dialogs are refused, as the last ViewCommand test shows.
  void model() {
    ASSERT_EQ(start("New"), 0);
    write("VIEWMOD", app::testing_support::fixture());
    ASSERT_EQ(open("VIEWMOD"), 0);
    ASSERT_EQ(transfer(1), 0);
  }
  // A drawn 3-D display of the box 0..10 on the scripted screen, selected.
  void drawn() {
    at.emplace(std::initializer_list<int32_t>{kScreen});
    // The hook captures this fixture, which is why TearDown takes it off again.
    fake().on_request = [this](gkernel::DeviceControlBlock& req, gkernel::PictureCodeArea& blk) {
      // Only the low eight bits of the operation are compared with the request code, so anything
      // in the higher bits does not matter here.
      if ((req.op() & 255) == gkernel::kReqWait) {
        // A wait beyond the end of the answers counts as a cancel, so an empty script cancels
        // every pick.
        const bool taken = script.waits < script.answers.size() && script.answers[script.waits];
        ++script.waits;
        req.p(1) = taken ? 1 : -1;
      }
      // Once the positions are used up the block is left as it came.
      if ((req.op() & 255) == gkernel::kReqInput && script.inputs < script.positions.size()) {
        blk.set_real(1, script.positions[script.inputs][0]);
        blk.set_real(2, script.positions[script.inputs][1]);
        ++script.inputs;
      }
    };
    int32_t st = 0;
    gdrawing::DWNDIS("3D", "VIEWTEST", st);
    ASSERT_EQ(st, 0);
    const std::array<float, 6> w = {0, 10, 0, 10, 0, 10};
    gdrawing::DWSWIN("3D", "VIEWTEST", w, st);
    gdrawing::DWSDEV(kScreen, st);
    ASSERT_EQ(st, 0);
    gdrawing::DWBDRW(st);
    ASSERT_EQ(st, 0);
    gdrawing::DWBDIS("3D", "VIEWTEST", st);
    ASSERT_EQ(st, 0);
    // The three arrays hold two points, (0, 0, 0) and (10, 10, 10), opposite corners of the box.
    const std::array<float, 2> x = {0, 10}, y = {0, 10}, z = {0, 10};
    gdrawing::DWDLIN(0, x, y, z, 1, st);
    gdrawing::DWEDIS(st);
    gdrawing::DWEDRW(st);
    ASSERT_EQ(st, 0);
    // Drops the requests made while drawing, so that waitRequests() counts just those of the
    // command under test. The hook stays in force.
    fake().clear();
  }
  void TearDown() override {
    // Taken off before the fixture goes, since the hook holds its address.
    fake().on_request = nullptr;
    ShellTest::TearDown();
  }
  // The window now in use: two limits for each axis, so [0] and [1] bound the first. Zooming
  // changes it, and framing makes it equal to frame().
  static std::array<float, 6> temp() {
    std::array<float, 6> w{};
    gdrawing::DWWIND("GETtemp", w);
    return w;
  }
  static std::array<float, 6> frame() {
    std::array<float, 6> w{};
    gdrawing::DWWIND("GETframe", w);
    return w;
  }
  // Where the model point (1, 2, 3) lands in the window.
  static std::array<float, 3> image() {
    // The result depends on the view angles in force, so two equal images stand for the same view.
    std::array<float, 3> p{};
    gkernel::USRWIN(1, 2, 3, p[0], p[1], p[2]);
    return p;
  }
  // Returns the status of the command, which these tests expect to be 0 when it is done and 1 when
  // it is refused or cancelled.
  int32_t view(std::string_view action) {
    lines.clear();
    return call("KDVIEW", action);
  }
  static void put(std::string_view key, float v) {
    int32_t st = 0;
    ui::XSPREA(key, v, st);
  }
  static float get(std::string_view key) {
    // No test expects -999, so a value that was not fetched shows up as a failed comparison.
    float v = -999;
    int32_t st = 0;
    ui::XSGREA(key, v, st);
    return v;
  }
  std::size_t waitRequests() const {
    std::size_t n = 0;
    for (const auto& r : fake().requests()) n += r.code() == gkernel::kReqWait;
    return n;
  }
  // Keeps the part of a line from "Mark point" to its last nonblank character, so text before it
  // and padding after it do not disturb the comparison.
  std::vector<std::string> prompts() const {
    std::vector<std::string> p;
    for (const std::string& l : lines)
      if (const std::size_t at = l.find("Mark point"); at != std::string::npos)
        p.push_back(l.substr(at, l.find_last_not_of(' ') + 1 - at));
    return p;
  }
};

TEST_F(ViewCommand, FrameNeitherReadsNorPicksAndShowsTheWholeDisplay) {
  model();
  drawn();
  // Zoomed in first, so that framing has something to undo.
  const std::array<float, 2> a = {0.2f, 0.2f}, b = {0.4f, 0.4f};
  gdrawing::DWWZOM(1, a, b);
  ASSERT_NE(temp(), frame());
  EXPECT_EQ(view("ViG+Fra+Acc"), 0);
  EXPECT_EQ(temp(), frame());
  EXPECT_EQ(waitRequests(), 0u);
  EXPECT_TRUE(prompts().empty());
}

TEST_F(ViewCommand, ZoomInAsksForTwoPointsAndACancelledSecondChangesNothing) {
  model();
  drawn();
  const auto before = temp();
  // The first wait gets the point (0.2, 0.2) and the second is cancelled, so both prompts appear
  // but the window must stay as it was.
  script = {{true, false}, {{0.2f, 0.2f}}};
  EXPECT_EQ(view("ViL+Zom+In+Acc"), 1);
  EXPECT_EQ(prompts(), (std::vector<std::string>{"Mark point 1 of 2 within graphics display.",
                                                  "Mark point 2 of 2 within graphics display."}));
  EXPECT_TRUE(saw("Command cancelled within pick sequence."));
  EXPECT_TRUE(saw("Action code = ViL+Zom+In+Acc"));
  EXPECT_EQ(temp(), before);
  // Both points given: the window shrinks to the box between them.
  script = {{true, true}, {{0.2f, 0.2f}, {0.4f, 0.4f}}};
  EXPECT_EQ(view("ViL+Zom+In+Acc"), 0);
  EXPECT_EQ(prompts().size(), 2u);
  EXPECT_FALSE(saw("Command cancelled"));
  // Compares the extent along the first axis only, which is enough to show that the window shrank.
  EXPECT_LT(temp()[1] - temp()[0], before[1] - before[0]);
}

TEST_F(ViewCommand, ACancelledFirstPickOfAPanAsksNoMore) {
  model();
  drawn();
  const auto before = temp();
  script = {{false}, {}};
  EXPECT_EQ(view("ViG+Pan+Acc"), 1);
  EXPECT_EQ(prompts(), (std::vector<std::string>{"Mark point 1 of 2 within graphics display."}));
  // One wait is the proof that the command stopped at the cancel instead of going on to the second
  // point.
  EXPECT_EQ(waitRequests(), 1u);
  EXPECT_EQ(temp(), before);
}

TEST_F(ViewCommand, RotateToSetsTheAnglesAndTheNextOpeningShowsThemAgain) {
  model();
  drawn();
  put("AngleTX", 30);
  put("AngleTY", -20);
  put("AngleTZ", 0);
  EXPECT_EQ(view("ViL+Rot+To+Acc"), 0);
  const auto rotated = image();
  // The same angles given to the library directly give the same view.
  const std::array<float, 3> other = {-20, -20, 0}, same = {30, -20, 0};
  gdrawing::DWSPOS(1, other);
  ASSERT_NE(image(), rotated);
  gdrawing::DWSPOS(1, same);
  EXPECT_EQ(image(), rotated);
  for (const char* dialog : {"ViG+Upd", "ViL+Upd"}) {
    // The fields are overwritten with 1, 2 and 3, so the 30, -20 and 0 read back must come from
    // what the command remembered.
    put("AngleTX", 1);
    put("AngleTY", 2);
    put("AngleTZ", 3);
    EXPECT_EQ(view(dialog), 0);
    EXPECT_EQ(get("AngleTX"), 30) << dialog;
    EXPECT_EQ(get("AngleTY"), -20) << dialog;
    EXPECT_EQ(get("AngleTZ"), 0) << dialog;
  }
}

TEST_F(ViewCommand, TheFirstOpeningShowsTheFirstValues) {
  model();
  // No display is drawn here: opening a dialog works without one.
  EXPECT_EQ(view("ViL+Upd"), 0);
  const struct {
    const char* key;
    float value;
  } cases[] = {{"AngleU", 10},  {"AngleD", 10},  {"AngleL", 10},  {"AngleR", 10}, {"AngleC", 10},
               {"AngleX", 10},  {"AngleY", 10},  {"AngleZ", 10},  {"AngleUD", 10}, {"AngleLR", 10},
               {"AngleTX", -20}, {"AngleTY", -20}, {"AngleTZ", 0}, {"Xpos", 1},    {"Ypos", 1},
               {"Zpos", 1}};
  for (const auto& c : cases) EXPECT_EQ(get(c.key), c.value) << c.key;
}

TEST_F(ViewCommand, EachDialogRotatesByItsOwnFields) {
  model();
  drawn();
  // "ViewG" turns up and down by its one field, line mode by its own.
  struct Case {
    const char* action;
    const char* key;
    // The number DWSROT takes for the same turn: 4 for Up, 6 for Lft, 7 for Rgt, 8 for Clk and 3
    // for Zax.
    int32_t option;
  };
  const Case cases[] = {{"ViG+Rot+Up+Acc", "AngleUD", 4},  {"ViL+Rot+Up+Acc", "AngleU", 4},
                        {"ViG+Rot+Lft+Acc", "AngleLR", 6}, {"ViL+Rot+Rgt+Acc", "AngleR", 7},
                        {"ViL+Rot+Clk+Acc", "AngleC", 8},  {"ViG+Rot+Zax+Acc", "AngleZ", 3}};
  for (const Case& c : cases) {
    const std::array<float, 3> start = {-20, -20, 0};
    // Every case starts from the same angles, so the turns do not add up from one case to the
    // next.
    gdrawing::DWSPOS(1, start);
    // 25 differs from the 10 of the first opening, so a turn that ignored the typed value would
    // not match DWSROT(option, 25).
    put(c.key, 25);
    EXPECT_EQ(view(c.action), 0) << c.action;
    const auto turned = image();
    gdrawing::DWSPOS(1, start);
    gdrawing::DWSROT(c.option, 25);
    EXPECT_EQ(image(), turned) << c.action;
    EXPECT_EQ(display::viewRemembered(c.key), 25) << c.action;
  }
}

TEST_F(ViewCommand, RefusalsLeaveTheViewAsItWas) {
  model();
  drawn();
  const auto before = image();
  struct Case {
    const char* action;
    const char* said;
  };
  // In turn an unknown dialog, a code without its closing Acc, an unknown keyword and a code that
  // is too short.
  const Case cases[] = {{"ViX+Fra+Acc", "Action code not recognized: ViX+Fra+Acc"},
                        {"ViL+Rot+To", "Action code not recognized: ViL+Rot+To"},
                        {"ViL+Spin+Acc", "Action code not recognized: ViL+Spin+Acc"},
                        {"Vi", "Action code not recognized: Vi"}};
  for (const Case& c : cases) {
    put("AngleTX", 45);
    EXPECT_EQ(view(c.action), 1) << c.action;
    EXPECT_TRUE(saw(c.said)) << c.action;
    EXPECT_TRUE(saw("Error detected in KDVIEW")) << c.action;
    EXPECT_EQ(image(), before) << c.action;
  }
  // The 45 typed before each refused code is not remembered. Compare the next test, where the code
  // is recognized and the typed 30 is kept although the command fails.
  EXPECT_EQ(display::viewRemembered("AngleTX"), -20);
}

TEST_F(ViewCommand, NothingToViewBeforeADisplayIsDrawn) {
  model();
  put("AngleTX", 30);
  EXPECT_EQ(view("ViL+Rot+To+Acc"), 1);
  EXPECT_TRUE(saw("There is no display to view."));
  EXPECT_FALSE(saw("Programming error using Ploven"));
  // The typed angles are kept for the next opening.
  EXPECT_EQ(display::viewRemembered("AngleTX"), 30);
}

TEST_F(ViewCommand, BeforeAModelIsTransferredTheDialogsAreRefused) {
  ASSERT_EQ(start("New"), 0);
  // Even Upd, which changes no view, is refused without a transferred model.
  for (const char* action : {"ViG+Upd", "ViL+Fra+Acc"}) {
    EXPECT_EQ(view(action), 1) << action;
    EXPECT_TRUE(saw("WARNING - The database containing the KVN file")) << action;
  }
}

TEST(HotspotStates, TheFamilyWithoutTheStatesSet) {
  const std::string blank(18, ' ');
  struct Case {
    const char* name;
    std::vector<std::string> list;
    // How many entries of the list KDHSTA is told to look at; it may be less or more than the list
    // holds.
    int32_t count;
    std::vector<int32_t> blanked;  // positions from 1
  };
  // With a count of 2, the third entry 3t2-Tetra is passed over and position 32 keeps its name. A
  // name must match whole and in the same case, so hot-triang and Hot-Triang- blank nothing.
  const Case cases[] = {
      {"triangular shell", {"Hot-Triang", "Hot-FTRS25"}, 2, {3, 6}},
      {"nothing set", {}, 0, {}},
      {"blanks skipped", {"", "   ", "1t2-Quadri"}, 3, {16}},
      {"unknown names change nothing", {"Hot-Hexa", "hot-triang", "Hot-Triang-"}, 3, {}},
      {"a name twice blanks once", {"3t2-TETR33", "3t2-TETR33", "Hot-NoKeldarEle"}, 3, {42, 1}},
      {"only the counted entries", {"Hot-Quadri", "Hot-FQUS24", "3t2-Tetra"}, 2, {2, 5}},
      {"a count beyond the list", {"1t2-IHEX20"}, 6, {23}},
      {"trailing blanks", {"3t2-Tetra         "}, 1, {32}},
      {"the dialog's six states", {"Hot-Quadri", "Hot-FQUS24", "", "", "3t2-Tetra", "  "}, 6, {2, 5, 32}},
  };
  for (const Case& c : cases) {
    // Begins with three stale entries, to show that the table is replaced and brought to 42
    // entries.
    std::vector<std::string> table(3, "old");
    int32_t count = 0;
    display::KDHSTA(c.list, table, c.count, count, 18, 18);
    ASSERT_EQ(count, 42) << c.name;
    ASSERT_EQ(table.size(), 42u) << c.name;
    int32_t names = 0;
    for (std::size_t j = 0; j < table.size(); ++j) {
      const bool gone = std::find(c.blanked.begin(), c.blanked.end(), static_cast<int32_t>(j + 1)) != c.blanked.end();
      // Comparing the two truth values tests both ways: the listed positions are blank and no
      // other is.
      EXPECT_EQ(table[j] == blank, gone) << c.name << " position " << j + 1;
      names += table[j] != blank;
    }
    // A name given twice counts once: with positions 42 and 1 blanked, 40 names remain.
    EXPECT_EQ(names, 42 - static_cast<int32_t>(c.blanked.size())) << c.name;
  }
}

TEST(HotspotStates, NamesInTheirPlacesAtTheTableLength) {
  std::vector<std::string> table;
  int32_t count = 0;
  display::KDHSTA({}, table, 0, count, 18, 18);
  // Positions 1, 15 and 29 start the Hot, 1t2 and 3t2 names, 14 to each prefix, and 42 is the
  // last.
  const struct {
    std::size_t position;
    const char* name;
  } cases[] = {{1, "Hot-NoKeldarEle   "}, {15, "1t2-NoKeldarEle   "}, {16, "1t2-Quadri        "},
               {29, "3t2-NoKeldarEle   "}, {42, "3t2-TETR33        "}, {9, "Hot-IHEX20        "}};
  for (const auto& c : cases) EXPECT_EQ(table[c.position - 1], c.name) << c.position;
  // A list of another entry length matches blank-padded; a shorter table
  // entry length cuts the names.
  const std::vector<std::string> list = {"Hot-Quadri"};
  display::KDHSTA(list, table, 1, count, 12, 20);
  EXPECT_EQ(table[1], std::string(20, ' '));
  EXPECT_EQ(table[0], "Hot-NoKeldarEle     ");
  display::KDHSTA(list, table, 1, count, 12, 8);
  EXPECT_EQ(table[0], "Hot-NoKe");
  // At 8 characters the table name is Hot-Quad, which the listed Hot-Quadri does not match, so
  // position 2 keeps its name.
  EXPECT_EQ(table[1], "Hot-Quad");
}

}  // namespace
