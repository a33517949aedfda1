// Process test of the stress-block commands: a new start reads a command
// file that opens and transfers a model with external loads, sets the
// deterministic check method and the default parameters, creates two
// long-term distributions (one of them twice), assigns them to fatigue
// loads (one slot twice) and exits; the database is then reopened here and
// the stored settings and rows are read back. The built-in description
// hides the stress-block entries, so keldar reads SHOWN_MENU, the same
// description with them shown.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>

#include "fatigue/run/sblock/sblock.h"
#include "app/shell/shell_test_support.h"
#include "respdata/directory_switch/directory_switch.h"

namespace {

using app::testing_support::ShellTest;

// A static case of external load EXT giving fatigue load SLOT its factor.
iface_gen::ResultCase load(int internal, int ext, int slot, float factor) {
  iface_gen::ResultCase c;
  c.internal = internal;
  c.external = ext;
  c.analysis = 0;
  c.rdTriples = {{11.0f, static_cast<float>(slot), factor}};
  return c;
}

class StressBlockProcess : public ShellTest {};

TEST_F(StressBlockProcess, CommandsAtThePromptStoreTheirRows) {
  iface_gen::TransferModel t = app::testing_support::fixture();
  int n = static_cast<int>(t.cases.size());
  for (const auto& [ext, slot, factor] : {std::tuple{21, 1, 1.5f}, {21, 2, 2.5f}, {21, 3, 3.5f}, {21, 6, 6.5f},
                                          {23, 1, 0.25f}, {23, 2, 0.5f}, {23, 3, 0.75f}})
    t.cases.push_back(load(++n, ext, slot, factor));
  write("R1", t);
  {
    std::ofstream f(path("s.inp"));
    f << "FILE OPEN ./ R1 WAVES\nFILE TRANSFER 1 TOP\n"
         "SELECT FATIGUE-CHECK-TYPE DETERMINISTIC STRESS-BLOCK-MAX-STRESS\n"
         "DEFINE SBM-DEFAULT-PARAMETERS 0.8 7.5 30\n"
         "CREATE LONG-TERM-DISTRIBUTION D1 'first one' WEIBULL 7.5 0.8\n"
         "CREATE LONG-TERM-DISTRIBUTION D2 'second' WEIBULL 7 0.9\n"
         "CREATE LONG-TERM-DISTRIBUTION D1 'first again' WEIBULL 8 1.1\n"
         "ASSIGN LONG-TERM-DISTRIBUTION 21 A_Y D1 10\n"
         "ASSIGN LONG-TERM-DISTRIBUTION 21 A_Y D2 12\n"
         "ASSIGN LONG-TERM-DISTRIBUTION 21 A_MBZ D1 12\nFILE EXIT\n";
  }
  const std::string cmd = std::string(KELDAR_EXE) +
                          " /INTERFACE=LINE /PREFIX=./ /NAME=MODEL /STATUS=NEW /COMMAND-FILE=s.inp"
                          " '/MENUFILE=" SHOWN_MENU "'"
                          " < /dev/null > out.txt 2> err.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string out;
  {
    std::ifstream f(path("out.txt"));
    out.assign(std::istreambuf_iterator<char>(f), {});
  }
  EXPECT_NE(out.find("Fatigue check method is set to ...... : Stress Block Max Stress"), std::string::npos) << out;
  EXPECT_EQ(out.find("END OF INPUT"), std::string::npos) << out;

  ASSERT_EQ(start("Old"), 0);
  EXPECT_EQ(text_setting("FATIGUE CHECK", 80), "SBM_DETERMINISTIC");
  EXPECT_EQ(text_setting("FATIGUE CHK METH", 80), "Stress Block Max Stress");
  EXPECT_FLOAT_EQ(real_setting("WEIBULL SHAPE PA"), 0.8f);
  EXPECT_FLOAT_EQ(real_setting("WEIBULL NUM CYCL"), 7.5f);
  EXPECT_EQ(int_setting("NUM STRESS BLCKS"), 30);
  // One LTD row per name, one FLO row per assigned slot, one LC_SBM row.
  EXPECT_EQ(rows(2, "LTD").size(), 2u);
  EXPECT_EQ(rows(2, "FLO").size(), 2u);
  EXPECT_EQ(rows(2, "LC_SBM").size(), 1u);

  app::DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(2, st);
  const int32_t d1 = run::FindLTDByKey_Int("D1"), d2 = run::FindLTDByKey_Int("D2");
  ASSERT_GT(d1, 0);
  ASSERT_GT(d2, 0);
  std::string name, text;
  float shape = 0, cycles = 0;
  run::GetLTD_Int(d1, name, text, shape, cycles);
  EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), "first again");
  EXPECT_FLOAT_EQ(shape, 1.1f);
  EXPECT_FLOAT_EQ(cycles, 8.0f);
  run::GetLTD_Int(d2, name, text, shape, cycles);
  EXPECT_FLOAT_EQ(shape, 0.9f);
  EXPECT_FLOAT_EQ(cycles, 7.0f);

  int32_t rec = 0, id = 0, blocks = 0;
  bool found = false;
  run::FindExtLoadRec_Int(21, rec, found);
  ASSERT_TRUE(found);
  std::array<int32_t, 6> slots{};
  run::GetExtLoadRec_Int(rec, id, slots, blocks);
  EXPECT_EQ(id, 21);
  EXPECT_EQ(blocks, 12);
  EXPECT_EQ(slots[0], 0);
  EXPECT_EQ(slots[2], 0);
  const struct {
    std::size_t slot;
    const char* name;
    float factor;
    int32_t ltd;
  } want[] = {{1, "A_Y", 2.5f, d2}, {5, "A_MBZ", 6.5f, d1}};
  for (const auto& w : want) {
    ASSERT_GT(slots[w.slot], 0) << w.name;
    float factor = 0;
    int32_t ltd = 0;
    run::GetFatLoad_Int(slots[w.slot], name, factor, ltd);
    EXPECT_EQ(name.substr(0, name.find_last_not_of(' ') + 1), w.name);
    EXPECT_FLOAT_EQ(factor, w.factor) << w.name;
    EXPECT_EQ(ltd, w.ltd) << w.name;
  }
  run::FindExtLoadRec_Int(23, rec, found);
  EXPECT_FALSE(found);
}

}  // namespace
