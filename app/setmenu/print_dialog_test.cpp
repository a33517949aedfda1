// The Print dialog of the Set menu on a new model database: the device each
// destination selects, the stored settings, the page sizes by orientation,
// and when the print file is kept open or closed.

#include "app/setmenu/print_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/shell/shell_test_support.h"
#include "base/xprint/xprint.h"
#include "base/xprint/xprint_internal.h"

namespace {

using app::testing_support::ShellTest;
namespace xp = base::xprint_detail;

// Each test fills the dialog's items, sends the action through DACSET as the menu does, and then
// compares the stored settings with the print devices' state.
class SetPrint : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A fatal failure here keeps the test body from running without a model database.
    ASSERT_EQ(start("New"), 0);
  }
  // PREFIX empty: the scratch folder.
  int32_t accept(std::string_view dest, std::string_view page, std::string_view name, int32_t nline = 30,
                 int32_t pline = 66, std::string_view prefix = {}) {
    int32_t st = 0;
    ui::XSPALT("Dest", dest, st);
    ui::XSPALT("Page", page, st);
    ui::XSPINT("Nline", nline, st);
    ui::XSPINT("Pline", pline, st);
    ui::XSPTXT("Prfx", prefix.empty() ? dir.string() + "/" : std::string(prefix), st);
    ui::XSPTXT("Name", name, st);
    return call("DACSET", "Set+Pri+Acc");
  }
  // -99 is a value no test expects, so a read that leaves v alone shows up as a mismatch.
  static int32_t setting(std::string_view key) {
    int32_t v = -99;
    tabledb::DAGEIC(key, v);
    return v;
  }
  // Device names are blank-padded and numbered from 1. The blank required after the name keeps a
  // longer name with the same beginning from matching. The reference is to the live entry, so each
  // call sees the state of that moment.
  static const xp::Device& device(std::string_view name) {
    xp::ExtendedPrintState& s = xp::extendedPrintState();
    for (int32_t d = 1; d <= s.device_count; ++d)
      if (s.devices[d].name.substr(0, name.size()) == name && s.devices[d].name[name.size()] == ' ') return s.devices[d];
    static const xp::Device none;
    // The function returns a value, so a fatal ASSERT cannot be used here; the failure is recorded
    // and an empty device lets the test go on.
    ADD_FAILURE() << "no device " << name;
    return none;
  }
  static std::string current() {
    xp::ExtendedPrintState& s = xp::extendedPrintState();
    return s.current_device > 0 ? s.devices[s.current_device].name : "";
  }
  // PTSDEV is the call with which accept switches devices, so asking for a number also selects
  // that device. Check current() before calling this, not after.
  static int32_t number(std::string_view name) {
    int32_t d = 0, st = 0;
    base::PTSDEV(name, d, st);
    return d;
  }
};

// Widths follow the orientation: 131 for Landscape, 79 for Portrait, 1310 for WideAndLong. Lengths
// follow the destination: Pline (66) for the file, 100000 for the semicolon file, Nline (30) for
// the screen. The cases run in order on one database, and the screen has to come last for the
// check of FIL PRT STAT after the loop.
TEST_F(SetPrint, FileThenCsvFileThenScreenSelectsEachDeviceWithItsPage) {
  struct Case {
    std::string_view dest, page, device;
    int32_t code, orient, width, length;
  } const cases[] = {
      {"File", "Landscape", "FILE", 2, 1, 131, 66},
      {"Csv File", "WideAndLong", "CSVFILE", 3, 3, 1310, 100000},
      {"Screen", "Portrait", "SCREEN", 1, 2, 79, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dest));
    ASSERT_EQ(accept(c.dest, c.page, "OUT"), 0);
    EXPECT_EQ(current().substr(0, c.device.size()), c.device);
    EXPECT_EQ(setting("PRINT DESTIN"), c.code);
    EXPECT_EQ(setting("PRINT ORIENT"), c.orient);
    EXPECT_EQ(setting("PRINT SCR-HE"), 30);
    EXPECT_EQ(setting("PRINT PAG-HE"), 66);
    EXPECT_EQ(device(c.device).width, c.width);
    EXPECT_EQ(device(c.device).page_length, c.length);
    // The screen's page follows the orientation on every accept.
    EXPECT_EQ(device("SCREEN").width, c.width);
    EXPECT_EQ(device("SCREEN").page_length, 30);
  }
  // The screen leaves the file of the last file destination noted.
  EXPECT_EQ(setting("FIL PRT STAT"), number("CSVFILE"));
  std::string name(80, ' ');
  tabledb::DAGETC("FIL PRT NAME", name);
  // The blank after OUT proves that the stored name ends there.
  EXPECT_EQ(name.substr(0, 4), "OUT ");
}

TEST_F(SetPrint, TheUpdateShowsTheStoredSettings) {
  ASSERT_EQ(accept("Csv File", "Portrait", "SHOWN", 12, 40), 0);
  int32_t st = 0;
  // Put other values into the items first, so that Csv File and 12 can only come back from the
  // settings.
  ui::XSPALT("Dest", "Screen", st);
  ui::XSPINT("Nline", 0, st);
  ASSERT_EQ(call("DACSET", "Set+Pri+Upd"), 0);
  std::string text(20, ' ');
  ui::XSGALT("Dest", text, st);
  EXPECT_EQ(text.substr(0, 8), "Csv File");
  ui::XSGALT("Page", text, st);
  EXPECT_EQ(text.substr(0, 8), "Portrait");
  int32_t v = 0;
  ui::XSGINT("Nline", v, st);
  EXPECT_EQ(v, 12);
  ui::XSGINT("Pline", v, st);
  EXPECT_EQ(v, 40);
  std::string name(80, ' ');
  ui::XSGTXT("Name", name, st);
  EXPECT_EQ(name.substr(0, 6), "SHOWN ");
}

// Accept keeps the file when prefix, name and destination match those it was set up for. The
// orientation is not compared, so Portrait changes the page only. The screen branch neither closes
// the file nor touches the noted destination, so going back to File still finds everything the
// same.
TEST_F(SetPrint, TheSameFileStaysOpenAcrossAcceptsAndTheScreen) {
  ASSERT_EQ(accept("File", "Landscape", "KEPT"), 0);
  const int32_t file = number("FILE");
  int32_t st = 0;
  // Opened explicitly, so that there is an open file for the following accepts to keep.
  base::PTOPNF(file, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(device("FILE").open, 1);
  ASSERT_EQ(accept("File", "Portrait", "KEPT"), 0);
  EXPECT_EQ(device("FILE").open, 1);
  ASSERT_EQ(accept("Screen", "Landscape", "KEPT"), 0);
  EXPECT_EQ(device("FILE").open, 1);
  ASSERT_EQ(accept("File", "Landscape", "KEPT"), 0);
  EXPECT_EQ(device("FILE").open, 1);
  EXPECT_EQ(current().substr(0, 5), "FILE ");
  EXPECT_EQ(setting("FIL PRT STAT"), file);
}

// Names that differ only in case are two files on this system.
TEST_F(SetPrint, ANewNameClosesTheOldFile) {
  struct Case {
    std::string_view first, second;
  } const cases[] = {{"FIRST", "SECOND"}, {"Case", "CASE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.second));
    ASSERT_EQ(accept("File", "Landscape", c.first), 0);
    int32_t st = 0;
    base::PTOPNF(number("FILE"), st);
    ASSERT_EQ(device("FILE").open, 1);
    ASSERT_EQ(accept("File", "Landscape", c.second), 0);
    // Accept closes the device noted in FIL PRT STAT and then defines the new file without opening
    // it, hence 0 although FILE is selected again.
    EXPECT_EQ(device("FILE").open, 0);
    EXPECT_EQ(device("FILE").file.substr(0, c.second.size() + 1), std::string(c.second) + " ");
    std::string name(80, ' ');
    tabledb::DAGETC("FIL PRT NAME", name);
    EXPECT_EQ(name.substr(0, c.second.size() + 1), std::string(c.second) + " ");
  }
}

// Prefix and name stay the same here; only the destination goes from 2 to 3, which is enough to
// close the file.
TEST_F(SetPrint, AnotherDestinationClosesTheOldFile) {
  ASSERT_EQ(accept("File", "Landscape", "SAME"), 0);
  int32_t st = 0;
  base::PTOPNF(number("FILE"), st);
  ASSERT_EQ(device("FILE").open, 1);
  ASSERT_EQ(accept("Csv File", "Landscape", "SAME"), 0);
  EXPECT_EQ(device("FILE").open, 0);
  EXPECT_EQ(current().substr(0, 8), "CSVFILE ");
  EXPECT_EQ(setting("FIL PRT STAT"), number("CSVFILE"));
}

TEST_F(SetPrint, AStoredCodeOutsideTheListIsReportedWithTheAlternatives) {
  // Written straight to the dictionary, since the dialog accepts only the listed destinations,
  // codes 1 to 3.
  ASSERT_TRUE(tabledb::DACHIC("PRINT DESTIN", 7));
  int32_t st = 0;
  ui::XSPALT("Dest", "Screen", st);
  // With shift 0 the code 7 is position 7 of three alternatives. That is transfer status 3, which
  // the run of bindings turns into 1.
  EXPECT_EQ(call("DACSET", "Set+Pri+Upd"), 1);
  const auto shown = [&](std::string_view t) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(t) != std::string::npos; });
  };
  EXPECT_TRUE(shown("Alternative index out of range in DAPALT"));
  EXPECT_TRUE(shown(" KEY: PRINT DESTIN     IALT: 7     Stored index: 7     Shift: 0"));
  EXPECT_TRUE(shown("     Csv File"));
}

TEST_F(SetPrint, AnotherActionIsRefused) {
  // The table of DACSPR has rows for Upd and Acc only, so the dispatch answers Fil with the
  // illegal-action message and status 1.
  EXPECT_EQ(call("DACSET", "Set+Pri+Fil"), 1);
  const auto shown = [&](std::string_view t) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(t) != std::string::npos; });
  };
  EXPECT_TRUE(shown("Callback to S/R DACSPR is illegal. Action code:"));
  EXPECT_TRUE(shown("Set+Pri+Fil"));
}

TEST_F(SetPrint, AnUnknownDestinationKeepsTheDialogOpen) {
  // Printer is neither an alternative nor an abbreviation of one, so accept stops at its first
  // item, before any device is touched.
  EXPECT_EQ(accept("Printer", "Landscape", "OUT"), 1);
  EXPECT_EQ(setting("PRINT DESTIN"), 1);
}

// A prefix or name longer than the 80 characters of its setting is refused
// with a message, never cut: the dialog stays open, the destination, prefix
// and name stay as they were, the device is not switched.
TEST_F(SetPrint, APrefixOrNameLongerThanItsSettingIsRefused) {
  // Gives the refusals something to fall back on: screen as destination and device, a known prefix
  // and the name BEFORE.
  ASSERT_EQ(accept("Screen", "Landscape", "BEFORE"), 0);
  const std::string prefix = dir.string() + "/";
  struct Case {
    std::string prefix, name;
  } const cases[] = {
      {prefix, std::string(81, 'n')},
      {prefix + std::string(81 - prefix.size(), 'p'), "OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix + " " + c.name);
    // Drops the messages of the previous pass, so that the one found below belongs to this case.
    lines.clear();
    EXPECT_EQ(accept("File", "Landscape", c.name, 30, 66, c.prefix), 1);
    EXPECT_TRUE(saw("is longer than the 80 characters that FIL PRT"));
    // File was already read from the dialog when the long text is met; the refusal puts the old
    // destination, prefix and name back.
    EXPECT_EQ(setting("PRINT DESTIN"), 1);
    std::string name(80, ' ');
    tabledb::DAGETC("FIL PRT NAME", name);
    EXPECT_EQ(name.substr(0, 7), "BEFORE ");
    std::string stored_prefix(80, ' ');
    tabledb::DAGETC("FIL PRT PRFX", stored_prefix);
    EXPECT_EQ(stored_prefix.substr(0, prefix.size()), prefix);
    // No p after the folder means that no shortened piece of the long prefix was stored.
    EXPECT_EQ(stored_prefix.find('p', prefix.size()), std::string::npos);
    EXPECT_EQ(current().substr(0, 7), "SCREEN ");
  }
}

}  // namespace
