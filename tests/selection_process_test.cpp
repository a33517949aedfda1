// Process test of the check-point commands: a new start reads a command
// file that opens and transfers a generated model, selects elements by
// material, creates a hotspot from nodes, assigns an SN curve and SCFs,
// sets the element check position and the default SN curve, and exits;
// the database is then reopened here and the stored rows are read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "fatigue/selection/selection_test_support.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/stress/records/records.h"

namespace {

class SelectionProcess : public selection::test::SelectionModel {
 protected:
  // Runs a new start in line mode on the command file INPUT; its printed
  // output.
  std::string run_commands(const std::string& input, const std::string& text) {
    {
      std::ofstream f(path(input));
      f << text;
    }
    const std::string cmd = std::string(KELDAR_EXE) +
                            " /INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=NEW /COMMAND-FILE=" + input +
                            " < /dev/null > " + input + ".out 2> " + input + ".err";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream f(path(input + ".out"));
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

TEST_F(SelectionProcess, CommandsAtThePromptStoreTheirRows) {
  write("R1", app::testing_support::fixture());
  const std::string out = run_commands("s.inp",
      "FILE OPEN ./ R1 WAVES\nFILE TRANSFER 1 TOP\nSELECT MATERIAL ONLY 1\n"
       "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1005 102 NODE 1006 103"
       " NODE 1007 103 SKIP\n"
       "ASSIGN FATIGUE SN-CURVE 101 API-X\nASSIGN FATIGUE SCF ALL 1.5 2 1.25\n"
       "CREATE FATIGUE-CHECK-POINTS ELEMENTS CORN-PNT BOTTOM\nDEFINE DEFAULT-SN-CURVE API-XP 1.0\nFILE EXIT\n");
  for (const char* want : {"Number of elements selected: 2", "Hotspot H1 created.", "saved and closed."})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  EXPECT_EQ(out.find("END OF INPUT"), std::string::npos) << out;

  ASSERT_EQ(start("Old"), 0);
  EXPECT_EQ(int_setting("ELEMENTS SO FAR"), 2);
  EXPECT_EQ(text_setting("ELEMENT CHECK POSITION", 12), "CORN-PNT");
  EXPECT_EQ(text_setting("DEFAULT SN CURVE"), "API-XP");
  const std::vector<int32_t> hot = rows(2, "HOT");
  ASSERT_EQ(hot.size(), 1u);
  in_model([&] {
    const int32_t h = fid("HOT");
    EXPECT_EQ(selection::trim(respdata::get_text(h, hot[0], fid("HOT.NME"), 12)), "H1");
    EXPECT_EQ(selection::trim(respdata::get_text(h, hot[0], fid("HOT.STA"), 12)), "ACTIVE");
    EXPECT_EQ(respdata::get_int(h, hot[0], fid("HOT.NDI")), 1006);
    const int32_t m = fid("MEM");
    EXPECT_EQ(selection::trim(respdata::get_texts(m, member("101"), fid("MEM.SNC"), 1, 16)[0]), "API-X");
    for (const char* e : {"101", "102", "103"}) {
      EXPECT_EQ(respdata::get_reals(m, member(e), fid("MEM.KFC"), 3), (std::vector<float>{1.5f, 2.0f, 1.25f})) << e;
      EXPECT_GT(respdata::get_int(m, member(e), fid("MEM.FCK")), 0) << e;
    }
  });
  EXPECT_EQ(rows(2, "POS").size(), 2u);
}

// A hotspot and its read-out points by coordinates in a solid box, an
// auxiliary point above the box moving the three points to its top face;
// the stored point data read back from the reopened database.
TEST_F(SelectionProcess, HotspotByCoordinatesMovedToTheSurface) {
  {
    app::DirectoryGuard keep;
    write("R2", selection::test::points_model());
  }
  const std::string out = run_commands("h.inp",
      "FILE OPEN ./ R2 WAVES\nFILE TRANSFER 1 TOP\n"
       "CREATE FATIGUE-CHECK-POINTS HOTSPOT H2 'weld toe' CURRENT-SUPERELEMENT COORDINATES 1.5 0.5 0.5 101"
       " COORDINATES 1.0 0.5 0.5 101 COORDINATES 0.5 0.5 0.5 101 ENTER COORDINATES 1.0 0.5 5.0\n"
       "CREATE FATIGUE-CHECK-POINTS HOTSPOT H3 'by element coordinates' CURRENT-SUPERELEMENT"
       " ELEMENT-COORDINATES 101 0.5 0 1 ELEMENT-COORDINATES 101 0 0 1 ELEMENT-COORDINATES 101 -0.5 0 1 SKIP\n"
       "FILE EXIT\n");
  for (const char* want : {"Hotspot H2 created.", "is moved to surface 1 of element 101", "Hotspot H3 created."})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;

  ASSERT_EQ(start("Old"), 0);
  ASSERT_EQ(rows(2, "HOT").size(), 2u);
  in_model([&] {
    const int32_t h = fid("HOT");
    const std::vector<int32_t> hot{respdata::find_named(h, fid("HOT.NME"), respdata::fit("H2", 12), 12),
                                   respdata::find_named(h, fid("HOT.NME"), respdata::fit("H3", 12), 12)};
    ASSERT_GT(hot[0], 0);
    ASSERT_GT(hot[1], 0);
    EXPECT_EQ(selection::trim(respdata::get_text(h, hot[0], fid("HOT.REF"), 72)), "CURRENT-SUPERELEMENT");
    const char* suffix[3] = {"H", "I", "J"};
    const double x[3] = {1.5, 1.0, 0.5};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(suffix[i]);
      const std::string s = suffix[i];
      EXPECT_EQ(respdata::get_text(h, hot[0], fid("HOT.EL" + s), 12), "     101    ");
      EXPECT_EQ(respdata::get_int(h, hot[0], fid("HOT.SU" + s)), 1);
      std::array<double, 4> xi{};
      std::array<double, 3> co{};
      int32_t used = 4;
      tabledb::DSXE(tabledb::JGET, h, hot[0], fid("HOT.XI" + s), std::span<double>(xi), 4, used);
      used = 3;
      tabledb::DSXE(tabledb::JGET, h, hot[0], fid("HOT.CO" + s), std::span<double>(co), 3, used);
      // On the top face z = 1 of the box [0, 2] x [0, 1] x [0, 1]: x = 1 + xi.
      EXPECT_NEAR(xi[0], x[i] - 1.0, 1e-6);
      EXPECT_NEAR(xi[1], 0.0, 1e-6);
      EXPECT_NEAR(xi[2], 1.0, 1e-6);
      EXPECT_NEAR(co[0], x[i], 1e-6);
      EXPECT_NEAR(co[2], 1.0, 1e-6);
    }
    std::array<double, 3> aux{};
    int32_t used = 3;
    tabledb::DSXE(tabledb::JGET, h, hot[0], fid("HOT.COA"), std::span<double>(aux), 3, used);
    EXPECT_EQ(aux, (std::array<double, 3>{1.0, 0.5, 5.0}));
    // H3: the same points by element coordinates on the top face, not moved.
    const double xi_in[3] = {0.5, 0.0, -0.5};
    for (int i = 0; i < 3; ++i) {
      const std::string s = suffix[i];
      SCOPED_TRACE("H3 " + s);
      EXPECT_EQ(respdata::get_int(h, hot[1], fid("HOT.SU" + s)), 0);
      std::array<double, 4> xi{};
      std::array<double, 3> co{};
      used = 4;
      tabledb::DSXE(tabledb::JGET, h, hot[1], fid("HOT.XI" + s), std::span<double>(xi), 4, used);
      used = 3;
      tabledb::DSXE(tabledb::JGET, h, hot[1], fid("HOT.CO" + s), std::span<double>(co), 3, used);
      EXPECT_NEAR(xi[0], xi_in[i], 1e-6);
      EXPECT_NEAR(xi[2], 1.0, 1e-6);
      EXPECT_NEAR(co[0], x[i], 1e-6);
      EXPECT_NEAR(co[2], 1.0, 1e-6);
    }
  });
}

}  // namespace
