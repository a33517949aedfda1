// Process test of the check-point commands: a new start reads a command
// file that opens and transfers a generated model, selects elements by
// material, creates a hotspot from nodes, assigns an SN curve and SCFs,
// sets the element check position and the default SN curve, and exits;
// the database is then reopened here and the stored rows are read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/selection/selection_test_support.h"
#include "app/selection/services/services.h"
#include "app/stress/records/records.h"

namespace {

class SelectionProcess : public selection::test::SelectionModel {};

TEST_F(SelectionProcess, CommandsAtThePromptStoreTheirRows) {
  write("R1", app::testing_support::fixture());
  {
    std::ofstream f(path("s.inp"));
    f << "FILE OPEN ./ R1 WAVES\nFILE TRANSFER 1 TOP\nSELECT MATERIAL ONLY 1\n"
         "CREATE FATIGUE-CHECK-POINTS HOTSPOT H1 'weld toe' CURRENT-SUPERELEMENT NODE 1005 102 NODE 1006 103"
         " NODE 1007 103 SKIP\n"
         "ASSIGN FATIGUE SN-CURVE 101 API-X\nASSIGN FATIGUE SCF ALL 1.5 2 1.25\n"
         "CREATE FATIGUE-CHECK-POINTS ELEMENTS CORN-PNT BOTTOM\nDEFINE DEFAULT-SN-CURVE API-XP 1.0\nFILE EXIT\n";
  }
  const std::string cmd = std::string(KELDAR_EXE) +
                          " /INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=NEW /COMMAND-FILE=s.inp"
                          " < /dev/null > out.txt 2> err.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string out;
  {
    std::ifstream f(path("out.txt"));
    out.assign(std::istreambuf_iterator<char>(f), {});
  }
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

}  // namespace
