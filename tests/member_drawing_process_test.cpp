// The frame drawing on a model database that the program itself made: a
// line-mode session transfers a shell and solid model from a results file;
// the test then opens that database and file as the program does and draws
// the model display and the members on the recording device. (The DISPLAY
// command does not call the frame drawing yet, so the drawing is driven
// here, not typed.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "app/shell/shell_test_support.h"
#include "framecheck/drawing/drawing.h"
#include "framecheck/drawing/recording_test_support.h"
#include "framecheck/geometry/geometry.h"
#include "framecheck/results/results.h"
#include "graphics/drawing/core/drawing.h"
#include "graphics/drawing/core/state.h"
#include "graphics/drawing/model/model.h"
#include "graphics/drawing/pick/pick.h"
#include "graphics/drawing/plot/plot.h"
#include "graphics/drawing/recorder/recorder.h"
#include "respdata/access/rowio.h"
#include "respdata/dirsw/dirsw.h"
#include "tabledb/core/ds.h"

namespace {

using app::testing_support::ShellTest;

class MemberDrawingProcess : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    write("MODEL", app::testing_support::fixture());
    {
      std::ofstream f(path("s.inp"));
      f << "FILE OPEN ./ MODEL WAVES\nFILE TRANSFER 1 TOP\nFILE EXIT\n";
    }
    const std::string cmd = std::string(KELDAR_EXE) +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=MODEL "
                            "/STATUS=NEW /COMMAND-FILE=s.inp"
                            " < /dev/null > out.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The start of the old database opens its results file again.
    ASSERT_EQ(start("Old"), 0);
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    gdrawing::set_record_file("");
    finish();
    ShellTest::TearDown();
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

}  // namespace
