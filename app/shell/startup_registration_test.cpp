/*
 * Installs the hooks and runs the start-up registration before each test, then checks the result
 * through the public lookups. The tests find records and callbacks by name, read the program's own
 * record, collect the start-up information, and follow an exchange error until the message library
 * shows it. Hooks come before KDINST, the order in which the layers are connected.
 */
#include "app/shell/startup_registration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/version.h"
#include "base/callname/callname.h"
#include "base/msg/message.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/core/startup.h"
#include "ui/menu/protocol.h"

namespace {

class Registration : public ::testing::Test {
 protected:
  // When the tests run in one process, KDINST runs again for each of them, so registering the same
  // names repeatedly has to work.
  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    app::install_hooks();
    app::KDINST();
  }
};

TEST_F(Registration, TheLibrariesRecordsAreRegisteredByName) {
  struct Case {
    const char* name;
    const char* program;
  } cases[] = {
      {"VERSION_0", "KELDAR"},  {"Version_1", "LUMBRAB"}, {"VERSION_9", "MESSAG"},
      {"VERSION_16", "RONDEL"}, {"VERSION_17", "DS"},       {"VERSION_18", "GAVMOR"},
      {"VERSION_6", "MORVA"},   {"VERSION_15", "VORSK"},   {"VERSION_4", "KALMIRD"},
  };
  // The case Version_1 is written in mixed case on purpose of the lookup: names must be found
  // whatever their case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text(20, ' ');
    base::GETVRS(c.name, "P", text);
    EXPECT_EQ(std::string(ui::trimmed(text)), c.program);
  }
  // This loop checks registration and kind but not the content of the records; numbers 2, 3 and 5
  // are not among those it covers.
  for (int n : {0, 1, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
    const std::string name = "VERSION_" + std::to_string(n);
    SCOPED_TRACE(name);
    const ui::LuCbkEntry* e = ui::LuCbkFind(name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, ui::kCbkComputational);
  }
}

TEST_F(Registration, ProgramRecordComesFromTheVersionHeader) {
  EXPECT_EQ(ui::LuVersionField("PROGRAM", "Version_0"), app::kProgramName);
  EXPECT_EQ(ui::LuVersionField("VERSION", "VERSION_0"), app::kProgramVersion);
  // The strings go in empty, so VERSION_0 gives each one its full record width; a string that
  // already had a length would keep it.
  std::string n, s, v, i, r, d;
  app::VERSION_0(n, s, v, i, r, d);
  EXPECT_EQ(n.size(), 20u);
  EXPECT_EQ(s.size(), 255u);
  EXPECT_EQ(r.size(), 100u);
  EXPECT_EQ(std::string(ui::trimmed(d)), app::kProgramDate);
  // The record's date has the form dd-MMM-yyyy with the month in capitals.
  EXPECT_TRUE(std::string(app::kProgramDate).size() == 11 && app::kProgramDate[2] == '-' &&
              app::kProgramDate[6] == '-');
}

TEST_F(Registration, StartupInformationThroughTheMessageLibrary) {
  ui::LuStartupInfo(0);
  const ui::LuStartupRecord& info = ui::interfaceStart().info;
  EXPECT_EQ(info.module, "KELDAR");
  EXPECT_EQ(info.title, std::string("KELDAR  ") + app::kProgramVersion);
  EXPECT_TRUE(info.computer.has_value());
  EXPECT_TRUE(info.access_time.has_value());
}

TEST_F(Registration, ExchangeStatusesWithTheMessageLibrary) {
  int32_t st = 0, n = 0, stored = 0;
  std::string text(8, ' ');
  ui::XSGTXT("NO SUCH KEY", text, st);
  EXPECT_EQ(st, 1);
  // Five names are stored and read back into room for two, which gives a count of 2 and status -3,
  // distinct from the 1 of a missing key above.
  std::vector<std::string> five = {"a", "b", "c", "d", "e"};
  ui::XSPTVC("NAMES", five, 5, stored, st);
  EXPECT_EQ(st, 0);
  std::vector<std::string> two(2, std::string(4, ' '));
  std::vector<std::string> shown;
  ui::set_message_line_observer([&](int32_t code, int32_t, std::string_view t) {
    if (code == -1) shown.emplace_back(ui::trimmed(t));
  });
  // Both streams are captured to keep the message out of the test output; the text is dropped
  // because the check uses the lines seen by the observer.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ui::XSGTVC("NAMES", two, 2, n, st);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(n, 2);
  EXPECT_EQ(st, -3);
  // The error is shown by the message library whatever the print switch.
  bool found = false;
  for (const std::string& l : shown)
    found = found || l.find("TXT vector with key NAMES truncated from 5") != std::string::npos;
  EXPECT_TRUE(found);
  // Starting at 9 shows that the 0 checked below was written by MSGSTG.
  int32_t istat = 9, isev = 9;
  base::MSGSTG(istat, isev);
  EXPECT_EQ(istat, 0);  // taken by LuBufStatus
}

}  // namespace
