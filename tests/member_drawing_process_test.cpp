// The frame drawing on a model database that the program itself made: a
// line-mode session transfers a shell and solid model from a results file;
// the test then opens that database and file as the program does and draws
// the model display and the members on the recording device. (The DISPLAY
// command does not call the frame drawing yet, so the drawing is driven
// here, not typed.) On a new database made from the bundled example, the
// displays typed and the frame drawing driven here find every setting they
// read.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <string>

#include "app/shell/shell_test_support.h"
#include "framecheck/drawing/drawing.h"
#include "framecheck/drawing/recording_test_support.h"
#include "framecheck/geometry/geometry.h"
#include "framecheck/results/results.h"
#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/model/model.h"
#include "drawing/pick/pick.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"

namespace {

using app::testing_support::ShellTest;

// Drawing on the recording device over a database that a line-mode session
// made.
class TransferredDrawing : public ShellTest {
 protected:
  void TearDown() override {
    gdrawing::set_record_file("");
    finish();
    ShellTest::TearDown();
  }
  // Runs keldar on a new database NAME with the command file COMMANDS; its
  // exit code, the screen output in out.txt.
  int session(const std::string &name, const std::string &commands, const std::string &env = "") {
    {
      std::ofstream f(path("s.inp"));
      f << commands;
    }
    const std::string cmd = env + " " + KELDAR_EXE + " /INTERFACE=LINE /PREFIX=./ /NAME=" + name +
                            " /STATUS=NEW /COMMAND-FILE=s.inp < /dev/null > out.txt 2>&1";
    return std::system(cmd.c_str());
  }
  // The start of the old database opens its results file again; the
  // superelement's directory is made current.
  void reopen(std::string_view name) {
    ASSERT_EQ(start("Old", name), 0);
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    ASSERT_EQ(st, 0);
  }
  // The lines of the first display of a drawing made by DRAW in record
  // file NAME.
  template <class F>
  std::string record(F draw, const char *name) {
    framecheck::testing_support::fresh_library();
    gdrawing::set_record_file(path(name));
    int32_t st = 0;
    gdrawing::DWINIT("KELDAR", "1.0", "", 7, st);
    gdrawing::DWNDIS("3D", "FCDISP", st);
    gdrawing::DWSDEV(1, st);
    gdrawing::DWBDRW(st);
    const std::array<float, 6> w = {-20, 20, -20, 20, -20, 20};
    gdrawing::DWSWIN("3D", "FCDISP", w, st);
    gdrawing::DWBDIS("3D", "FCDISP", st);
    draw();
    gdrawing::DWEDIS(st);
    gdrawing::DWEDRW(st);
    gdrawing::DWEXIT();
    gdrawing::set_record_file("");
    return framecheck::testing_support::first_display(path(name));
  }
  static int32_t member_named(const std::string &number) { return framecheck::member_of_element(std::stoi(number)); }
};

class MemberDrawingProcess : public TransferredDrawing {
 protected:
  void SetUp() override {
    TransferredDrawing::SetUp();
    write("MODEL", app::testing_support::fixture());
    ASSERT_EQ(session("MODEL", "FILE OPEN ./ MODEL WAVES\nFILE TRANSFER 1 TOP\nFILE EXIT\n"), 0);
    reopen("MODEL");
  }
};

TEST_F(MemberDrawingProcess, TheModelDisplayDrawsTheTransferredElementsUnderTheirMembers) {
  std::map<int32_t, std::size_t> faces;  // drawing id -> recorded faces
  int32_t status = 9;
  const std::string rec = record(
      [&] {
        int32_t st = 0;
        gdrawing::DWSPCK("ON", st);
        framecheck::FWFEMD("Wireframe", 1.0f, true, false, status);
        for (const auto &r : gdrawing::detail::objectStore().records)
          if (r.kind == 1) ++faces[r.pick];
      },
      "model");
  EXPECT_EQ(status, 0);
  EXPECT_NE(rec.find("BEGIN DISPLAY 3D FCDISP"), std::string::npos) << rec;
  // The quadrilateral and the triangle shells one face each, the solid six.
  const std::map<int32_t, std::size_t> want = {
      {member_named("101"), 1}, {member_named("102"), 1}, {member_named("103"), 6}};
  EXPECT_EQ(faces, want);
  for (const char *n : {"101", "102", "103"}) {
    std::string name;
    framecheck::FGMNAM(member_named(n), " ", name);
    EXPECT_EQ(respdata::fit(std::string(5, ' ') + n, 8), name);
  }
}

TEST_F(MemberDrawingProcess, AMemberIsDrawnBetweenItsFirstTwoJoints) {
  const int32_t m = member_named("101");
  ASSERT_GT(m, 0);
  framecheck::MemberDrawing o;
  o.colours = {"GREEN", "ORANGE", "YELLOW", "RED", "BLUE", "CYAN"};
  // Colour names as short as the caller's colour length.
  o.member_labels = {1, 0, 0};
  int32_t status = 9, option = 0;
  const std::string rec = record([&] { framecheck::DSPMEM(m, o, option, {}, {}, {0, 0}, status); }, "member");
  EXPECT_EQ(status, 0);
  // Joints of nodes 1 and 2 of element 101 at (1, 2, -0.5) and (2, 4, -1).
  const std::vector<int32_t> joints = [&] {
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
    tabledb::DSNMID("MEM.JNT", tab, fld, jdyn, st);
    return respdata::dyn_ints(tab, m, fld, 2);
  }();
  ASSERT_EQ(joints.size(), 2u);
  const std::string want = record(
      [&] {
        framecheck::testing_support::with_kept_colours([&] {
          std::string green = "GREEN";
          green.resize(20, ' ');
          gdrawing::DWOCOL("PUT", "Element-Edge", 0, green);
          std::string label = " 101";
          label.resize(72, ' ');
          gdrawing::DWSELT(m, 0, 1, std::span<const std::string>(&label, 1));
          std::array<float, 6> c = {1, 2, -0.5f, 2, 4, -1};
          const std::array<int32_t, 2> nids = {joints[0], joints[1]};
          int32_t st = 0;
          gdrawing::DWDELE(m, 2, nids, c, 15, st);
        });
      },
      "reference");
  EXPECT_EQ(rec, want);
  const std::string empty = record([] {}, "empty");
  EXPECT_NE(rec, empty);
  // The transferred file holds no nodal displacements: a displaced shape
  // says so by its status and the member is still drawn, unmoved.
  int32_t lc = tabledb::JNOADR;
  {
    int32_t st = 0, saved = 0;
    respdata::RSGDIR(saved);
    respdata::RSSDIR(1, st);
    int32_t tab = 0, fld = 0, jdyn = 0;
    tabledb::DSNMID("RES.NAM", tab, fld, jdyn, st);
    tabledb::DSADAD(tab, tabledb::JALLNX, lc);
    respdata::RSSDIR(saved, st);
  }
  ASSERT_GT(lc, 0);
  o.shape = {3, lc};
  o.scale = {1.0f, 0.0f};
  const std::string displaced = record([&] { framecheck::DSPMEM(m, o, option, {}, {}, {0, 0}, status); }, "shape");

  EXPECT_EQ(status, -4);
  EXPECT_NE(displaced, empty);
}

// The bundled example transferred into a new database and run as R1, then
// its model and R1's results displayed, the display device recording.
class ExampleDrawingProcess : public TransferredDrawing {
 protected:
  std::string screen, recording;
  void SetUp() override {
    TransferredDrawing::SetUp();
    std::filesystem::copy_file(KELDAR_EXAMPLE_KVN, path("EXAMPLE.KVN"));
    // The example's commands up to its second run.
    std::ifstream example(std::string(KELDAR_EXAMPLES) + "/example.jnl");
    std::string commands;
    for (std::string line; std::getline(example, line);) {
      if (line.rfind("RUN FATIGUE-CHECK R2", 0) == 0) break;
      if (!line.empty() && line[0] != '%') commands += line + "\n";
    }
    ASSERT_NE(commands.find("RUN FATIGUE-CHECK R1"), std::string::npos);
    commands += "DISPLAY SUPERELEMENT\nDISPLAY FATIGUE-CHECK-RESULTS R1 MAX-USAGE-FACTOR ABOVE 0.0\nFILE EXIT\n";
    ASSERT_EQ(session("EXAMPLE", commands, "KELDAR_GRAPHICS_RECORD=rec.txt"), 0) << slurp("out.txt");
    screen = slurp("out.txt");
    recording = slurp("rec.txt");
    reopen("EXAMPLE");
  }
  std::string slurp(const std::string &name) const {
    std::ifstream f(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // The model as the display command draws it (the undisplaced shape asked
  // for first) and member 164 with its name, end texts of the form that a
  // "LOADCASE NAME" of 2 splits, joint markers and values along it, into
  // record file NAME; the statuses of the model drawing and the member's.
  std::string draw(const char *name, int32_t &model, int32_t &status) {
    const int32_t m = member_named("164");
    EXPECT_GT(m, 0);
    framecheck::MemberDrawing o;
    o.colours = {"GREEN", "ORANGE", "YELLOW", "RED", "BLUE", "CYAN"};
    o.member_labels = {1, 0, 0};
    o.text_options = {0, 1, 1};
    o.texts = {"", "WAVE(1)", "WAVE(2)"};
    o.joint_options = {0, 0, 0, 0, 1};
    const std::vector<float> positions = {0.0f, 0.5f, 1.0f};
    const std::vector<float> values = {0.2f, 0.9f, -0.5f};
    int32_t option = 1;
    return record(
        [&] {
          int32_t st = 9;
          framecheck::GTCSHP("NONE", " ", "ABSOLUTE", 1.0f, 1.0f, 0.0f, "TOTAL", o.shape, o.scale, st);
          EXPECT_EQ(st, 0);
          framecheck::FWFEMD("Wireframe", 1.0f, true, true, model);
          framecheck::DSPMEM(m, o, option, positions, values, {0.5f, 0.0f}, status);
        },
        name);
  }
};

TEST_F(ExampleDrawingProcess, DisplaysAndMemberDrawingOfANewDatabaseFindEverySetting) {
  // Both displays were drawn (the results display a second time, framed
  // to its elements), and no setting they read was missing.
  std::size_t displays = 0;
  for (std::size_t at = recording.find("BEGIN DISPLAY 3D KDDISP"); at != std::string::npos;
       at = recording.find("BEGIN DISPLAY 3D KDDISP", at + 1))
    ++displays;
  EXPECT_EQ(displays, 3u) << screen;
  EXPECT_EQ(screen.find("non-existing"), std::string::npos) << screen;
  // The model and a member drawn as the new database has them, then with
  // colour coding on, which reads every coding setting: none is missing,
  // and the level colours installed are colours the drawing takes.
  for (const int32_t coding : {0, 1}) {
    if (coding == 1) {
      EXPECT_TRUE(tabledb::DACHIC("COLOR CODING", 1));
    }
    lines.clear();
    int32_t status = 9, model = 9;
    const std::string rec = draw(coding == 0 ? "plain" : "coded", model, status);
    EXPECT_EQ(model, 0) << coding;
    EXPECT_EQ(status, 0) << coding;
    EXPECT_NE(rec.find("BEGIN DISPLAY 3D FCDISP"), std::string::npos) << rec;
    for (const char *unwanted : {"non-existing", "illegal COLOUR"})
      EXPECT_FALSE(saw(unwanted)) << coding << " " << unwanted << testing::PrintToString(lines);
  }
}

TEST_F(ExampleDrawingProcess, WithoutTheDrawingsSettingsAnOlderDatabaseDrawsTheSame) {
  int32_t status = 9, model = 9;
  const std::string installed = draw("installed", model, status);
  ASSERT_EQ(status, 0);
  // A database made before the member drawing's settings were installed.
  {
    int32_t st = 0;
    tabledb::DASDIR("DA", st);
    ASSERT_EQ(st, 0);
    for (const char *key : {"LOADCASE NAME", "COLOR CODING"}) tabledb::DADEKY(key, fid("DIC"), fid("DIC.KEY"));
    tabledb::DASDIR("RESET", st);
  }
  for (const char *key : {"LOADCASE NAME", "COLOR CODING"}) ASSERT_FALSE(tabledb::DAEXIS("IC", key)) << key;
  lines.clear();
  status = model = 9;
  EXPECT_EQ(draw("older", model, status), installed);
  EXPECT_EQ(status, 0);
  // Each missing setting is reported, and its reader's value stands.
  for (const char *key : {"Key: LOADCASE NAME", "Key: COLOR CODING"})
    EXPECT_TRUE(saw(key)) << key << testing::PrintToString(lines);
}

}  // namespace
