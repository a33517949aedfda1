// The Help menu's entries and built-in texts as line mode shows them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sys/ini.h"
#include "platform/sys/test_dir.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/help/help.h"
#include "ui/menu/cbktable.h"
#include "ui/menu/dispatch.h"
#include "ui/menu/protocol.h"
#include "ui/sysenv/install.h"

namespace {

using ui::LuItemType;
using ui::LuMenuItem;

// The closing line of a help block: five blanks and 70 dashes, set off by an empty line, because
// the leading newline follows a text line that has already ended.
const std::string kClosing = "\n     " + std::string(70, '-') + "\n";

// The labels of an item's children, PullDowns followed by their own.
std::string tree(const LuMenuItem* menu) {
  // A ";" follows each label, nested ones too, so a PullDown reads like "Line
  // Mode{Commands;Defaults;};". A child without a label shows as "?".
  std::string s;
  for (const LuMenuItem* c = menu->first_child; c; c = c->next) {
    s += ui::LuItemLabel(c).value_or("?");
    if (c->first_child) s += "{" + tree(c) + "}";
    s += ";";
  }
  return s;
}

// Walks a path such as "Line Mode/Selecting" one label per level: the first part picks the child,
// the rest is looked up below it. Labels must match exactly, case included, and the first child
// that fits decides; nullptr when a part has no match.
const LuMenuItem* find(const LuMenuItem* menu, const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (const LuMenuItem* c = menu->first_child; c; c = c->next)
    if (ui::LuItemLabel(c) == first)
      return slash == std::string::npos ? c : find(c, path.substr(slash + 1));
  return nullptr;
}

// Gives each test a new menu bar and a directory of its own for the ini file and the program. Both
// members are initialised with the fixture object, before SetUp, which needs dir.path().
class HelpEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Line);
    platform::sys::set_ini_directory(dir.path());
    ui::set_program_directory(dir.path());
  }
  // Runs the entry as the dispatch does, with the action text it yields.
  std::string run(const LuMenuItem* entry, int32_t& status) {
    // Both streams are captured because messages may land on either. The text from stderr is put
    // after that from stdout, so the result does not tell how the two were interleaved.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    status = ui::LuCbkCallByName(ui::LuActionText(entry, "+Acc"), entry->cbk_acc);
    const std::string out = testing::internal::GetCapturedStdout();
    return out + testing::internal::GetCapturedStderr();
  }
  LuMenuItem* bar = ui::LuMenuItemNew(LuItemType::MenuBar, nullptr);
  platform::sys::testing::TestDir dir;
};

TEST_F(HelpEntries, MenuIsMadeInOrderOnceAndOverallOnlyWithHelpOfTheBar) {
  LuMenuItem* help = ui::LuHelpMenuAdd(bar);
  ASSERT_NE(help, nullptr);
  const std::string all =
      "About ORVEL;About Help;Support;User Manuals on web;Status Lists on web;Status List program;"
      "Command Input File;Line Mode{Commands;Defaults;Selecting;Other facilities;};"
      "Programming Mode{Overview;Expressions;Built In;Variables;};";
  EXPECT_EQ(tree(help), all);
  // A second call has to find the menu already made and return it, leaving its entries as they
  // are.
  EXPECT_EQ(ui::LuHelpMenuAdd(bar), help);
  EXPECT_EQ(tree(help), all);  // nothing twice
  const LuMenuItem* line = find(help, "Line Mode");
  EXPECT_EQ(line->type, LuItemType::PullDown);
  EXPECT_EQ(line->prompt, (ui::LuTextVec{"Line Mode Help"}));
  EXPECT_EQ(line->no_log, 0);
  const LuMenuItem* sel = find(help, "Line Mode/Selecting");
  EXPECT_EQ(sel->type, LuItemType::MenuButton);
  EXPECT_EQ(sel->no_log, 1);
  // The action text joins the parts on the way down with "+": Hlp for the Help menu, Lin for Line
  // Mode, Sel for the entry, then the suffix passed in.
  EXPECT_EQ(ui::LuActionText(sel, "+Acc"), "Hlp+Lin+Sel+Acc");
  const ui::LuCbkTable* status = ui::LuCbkTableOf("LuHelpStatusCbk");
  ASSERT_NE(status, nullptr);
  ASSERT_EQ(status->actions.size(), 3u);
  EXPECT_EQ(status->actions[0].text, "Hlp+Man+Web+Acc");
  ASSERT_NE(ui::LuCbkTableOf("HelpOverAllCbk"), nullptr);
  EXPECT_TRUE(ui::LuCbkTableOf("HelpOverAllCbk")->actions.empty());  // not offered

  // A bar with help of its own is offered Overall, after About Help.
  LuMenuItem* other = ui::LuMenuItemNew(LuItemType::MenuBar, nullptr);
  other->cbk_hlp = "BARHELP";
  LuMenuItem* mine = ui::LuMenuItemNew(LuItemType::PullDown, other);
  // Spelled in capitals to show that an existing Help menu is recognised whatever its case, and
  // with an act_txt of its own that must turn up in the action texts made below it.
  mine->label = {"HELP"};
  mine->act_txt = "Hel";
  LuMenuItem* own = ui::LuMenuItemNew(LuItemType::MenuButton, mine);
  own->label = {"support"};  // the description's own entry is kept
  ui::LuMenuItemNew(LuItemType::PullDown, mine)->label = {"Programming Mode"};
  EXPECT_EQ(ui::LuHelpMenuAdd(other), mine);
  // The 48 characters cover "About ORVEL;" (12), "About Help;" (11), "Overall;" (8), "support;"
  // (8) and nine of the next label. New entries thus go in front of and behind the existing one,
  // which keeps its spelling.
  EXPECT_EQ(tree(mine).substr(0, 48), "About ORVEL;About Help;Overall;support;User Manu");
  EXPECT_NE(tree(mine).find("Programming Mode{Overview;Expressions;Built In;Variables;}"), std::string::npos);
  ASSERT_NE(ui::LuCbkTableOf("HelpOverAllCbk"), nullptr);
  EXPECT_EQ(ui::LuCbkTableOf("HelpOverAllCbk")->actions[0].text, "Hel+Ove+Acc");
  EXPECT_TRUE(ui::LuCbkTableOf("HelpSupportCbk")->actions.empty());  // "support" is the bar's own
}

TEST_F(HelpEntries, EachEntryShowsItsBlockInLineMode) {
  // Replaces the program's lists by a marker with the kind asked for, so the cases below can check
  // that Built In asks for kinds 0, 1 and 2 in that order and Variables for kind 3.
  ui::set_prog_help_list([](int32_t k) { ui::LuMsgAdd("  [list " + std::to_string(k) + "]\n"); });
  LuMenuItem* help = ui::LuHelpMenuAdd(bar);
  struct Case {
    const char* path;
    const char* banner;
    std::vector<std::string> lines;  // in this order
  } cases[] = {
      {"About ORVEL", "About ORVEL", {"     ORVEL is a family of programs"}},
      {"About Help", "The Help Menu:",
       {"     About ORVEL          the program family and its maker\n",
        "     Programming Mode     expressions, built-in functions and variables\n",
        "\n     ----  Context sensitive help in line mode:\n\n",
        "     Type: ?    to get basic information about the type of input expected.\n",
        "     Type: ??   to get more specific information.\n"}},
      {"Support", "Support",
       {"Please enclose the following information with a support request:\n",
        "\n     ----  Program updates and documentation:\n\n"}},
      {"Command Input File", "Command Input Files",
       {"     Type: @filename       to open a file", "     Type: @..             to close the last",
        "     Type: @?              to show the open files\n"}},
      {"Line Mode/Commands", "Line mode - Manipulation of commands",
       {"     Type: #  ", "     Type: -?  ", "     Type: LOOP  ", "     Type: END  ", "     Type: ..  ",
        "     Type: <<<  ", "     Type: Ctrl-C  "}},
      {"Line Mode/Defaults", "Line mode - Default values",
       {"/Default/", "     Type: :  or an empty line", "     Type: ;  ", "variable\n     default.\n"}},
      {"Line Mode/Selecting", "Line mode selection",
       {"C-I-F", "     Type: text?  ", "     Type: text??  ", "\n     ----  Wildcards:\n\n",
        "     Type: *  ", "     Type: &  "}},
      {"Line Mode/Other facilities", "Line mode - Special facilities",
       {"     Type: !text  ", "     Type: %text  ", "     Type: $  ", "     Type: \\  "}},
      {"Programming Mode/Overview", "Programming mode", {"Expressions, Built In and Variables"}},
      {"Programming Mode/Expressions", "Programming mode - Expressions", {"**", "show expression"}},
      {"Programming Mode/Built In", "Programming mode - Builtin facilities",
       {"     show <name>    or: ? <name>   gives a description of <name>.\n",
        "\n     ----  Constants:\n\n  [list 0]\n", "\n     ----  Functions:\n\n  [list 1]\n",
        "\n     ----  Procedures:\n\n  [list 2]\n"}},
      {"Programming Mode/Variables", "Programming mode - Variables", {"name = expression", "  [list 3]\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const LuMenuItem* entry = find(help, c.path);
    ASSERT_NE(entry, nullptr);
    // No entry here is expected to yield 9, so a routine that leaves the status alone fails the
    // check.
    int32_t status = 9;
    const std::string out = run(entry, status);
    EXPECT_EQ(status, 0);
    // The banner starts the block, the closing line of dashes ends it.
    const std::string title = std::string(" ") + c.banner + " ";
    // The banner fills 70 characters after the five blanks, with the title in the middle. For
    // "Support" (7 characters) left is (68 - 7) / 2 = 30, the title with its blanks takes 9, and
    // 70 - 30 - 9 = 31 dashes follow: an odd dash goes to the right.
    const std::size_t left = std::max<std::size_t>(0, (68 - std::string(c.banner).size()) / 2);
    const std::string banner = "     " + std::string(left, '-') + title +
                               std::string(70 - left - title.size(), '-') + "\n\n";
    EXPECT_EQ(out.substr(0, banner.size()), banner) << out;
    // Must hold before the next check, where a shorter output would make the unsigned subtraction
    // wrap around.
    ASSERT_GE(out.size(), kClosing.size());
    EXPECT_EQ(out.substr(out.size() - kClosing.size()), kClosing) << out;
    // Each search starts behind the previous match, so the lines must come in the listed order
    // without overlapping. A missing line leaves the position alone, and the rest are still
    // checked.
    std::size_t at = 0;
    for (const std::string& l : c.lines) {
      const std::size_t found = out.find(l, at);
      EXPECT_NE(found, std::string::npos) << "missing in order: " << l << "\n" << out;
      if (found != std::string::npos) at = found + l.size();
    }
  }
}

TEST_F(HelpEntries, SelectionTextWithoutItsWildcardSection) {
  testing::internal::CaptureStdout();
  // Calls the text routine directly and not through the dispatch, so flushing the messages is up
  // to the test; it has to happen before the capture ends.
  ui::LuHelpLineSelText(false);
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  const std::string without = testing::internal::GetCapturedStdout();
  EXPECT_EQ(without.find("Wildcards"), std::string::npos);
  EXPECT_EQ(without.find("Type: *"), std::string::npos);
  EXPECT_NE(without.find("     Type: text?       to list the alternatives matching text\n"), std::string::npos);
  EXPECT_EQ(without.rfind("     -----", 0), 0u);
  EXPECT_EQ(without.substr(without.size() - kClosing.size()), kClosing);
}

TEST_F(HelpEntries, AboutHelpNamesOverallOnceItIsOffered) {
  // Has to be set before the menu is added, because that is when Overall is offered. The name is
  // enough here: About Help lists the entry without calling BARHELP.
  bar->cbk_hlp = "BARHELP";
  LuMenuItem* help = ui::LuHelpMenuAdd(bar);
  ASSERT_NE(find(help, "Overall"), nullptr);
  int32_t status = 9;
  const std::string line = run(find(help, "About Help"), status);
  EXPECT_NE(line.find("     About Help           this text\n"
                      "     Overall              general help on this program\n"
                      "     Support  "),
            std::string::npos)
      << line;
  EXPECT_EQ(line.find("mouse"), std::string::npos);  // a Windows-mode section
}

// Overall shows the menu bar's own help with the action text "+Hlp"; its
// status is that of the help.
int32_t bar_help_calls = 0;
// Set by the test and handed out by bar_help. Like the counter it outlives a test, and the counts
// expected below are absolute, so an earlier test that runs bar_help would upset them.
int32_t bar_help_status = 0;
void bar_help(std::optional<std::string>& action, int32_t& status) {
  ++bar_help_calls;
  EXPECT_EQ(action, "+Hlp");
  status = bar_help_status;
}

TEST_F(HelpEntries, OverallCallsTheHelpOfTheMenuBar) {
  ui::LuCbkInstall("BARHELP", ui::kCbkInterface, &bar_help);
  bar->cbk_hlp = "BARHELP";
  LuMenuItem* help = ui::LuHelpMenuAdd(bar);
  int32_t status = 9;
  run(find(help, "Overall"), status);
  EXPECT_EQ(bar_help_calls, 1);
  EXPECT_EQ(status, 0);
  // A nonzero status shows that the result of the help is passed on and not replaced by a fixed 0.
  bar_help_status = 1;
  run(find(help, "Overall"), status);
  EXPECT_EQ(bar_help_calls, 2);
  EXPECT_EQ(status, 1);
}

TEST_F(HelpEntries, WebPagesAndTheStatusListProgram) {
  std::vector<std::string> opened;
  // Stands in for the browser: keeps a copy of each address, since a string_view does not own its
  // text, and returns 0 for success.
  ui::set_help_url_opener([&opened](std::string_view url) {
    opened.emplace_back(url);
    return 0;
  });
  ui::LuHelpMenuAdd(bar);
  const LuMenuItem* help = find(bar, "Help");
  int32_t status = 9;
  // No address configured: nothing is opened.
  EXPECT_EQ(run(find(help, "Status Lists on web"), status),
            "Starting web browser to read status list ...\n"
            "Cannot start web browser: no web address is configured\n");
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(opened.empty());
  // Written after the failed attempt, so the next run must look at the file again to find the
  // address.
  dir.write("orvel.ini", "[Help]\nSTATUS-LIST-URL=https://example.org/status/\n"
                         "MANUAL-URL=https://example.org/manuals/\n");
  EXPECT_EQ(run(find(help, "Status Lists on web"), status),
            "Starting web browser to read status list ...\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run(find(help, "User Manuals on web"), status),
            "Starting web browser to locate user manual ...\n");
  // The run without an address added nothing, hence two: the status list first, then the manual,
  // in the order of the calls.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].rfind("https://example.org/status/", 0), 0u);
  EXPECT_EQ(opened[0].substr(opened[0].size() - 5), ".html");
  EXPECT_EQ(opened[1].rfind("https://example.org/manuals/", 0), 0u);
  EXPECT_EQ(opened[1].substr(opened[1].size() - 7), "_UM.pdf");
  // No status-list program beside the program or in the installation.
  EXPECT_EQ(run(find(help, "Status List program"), status),
            "Starting status list program...\nCannot find status list program\n");
  EXPECT_EQ(status, 1);
}

// The program's identification and the libraries' table of the Support text.
void record0(std::string& name, std::string& description, std::string& version, std::string& update,
             std::string&, std::string& date) {
  name = "MYPROG";
  description = "d";
  version = "2.0-07";
  // Left blank so that the Support text has no "Impl. update" line to show.
  update = "";
  date = "31-DEC-2026";
}
void record1(std::string& name, std::string&, std::string& version, std::string& update, std::string&,
             std::string& date) {
  name = "LIBONE";
  version = "3.3-15";
  update = "UPD-4";
  date = "01-JAN-2026";
}
void record2(std::string& name, std::string&, std::string& version, std::string& update, std::string&,
             std::string& date) {
  name = "LIBTWO";
  version = "1.0";
  // "none" counts as no update: the expected row for LIBTWO ends after its date and some padding.
  update = "none";
  date = "02-FEB-2025";
}

TEST_F(HelpEntries, SupportListsTheProgramAndItsLibraries) {
  // VERSION_0 describes the program, VERSION_1 and up the libraries; the numbers are followed
  // until one is missing, here VERSION_3.
  ui::AIRGCB(ui::kCbkComputational, &record0, "VERSION_0");
  ui::AIRGCB(ui::kCbkComputational, &record1, "VERSION_1");
  ui::AIRGCB(ui::kCbkComputational, &record2, "VERSION_2");
  ui::AIRGCB(ui::kCbkComputational, &record1, "VERSION_4");  // after a gap: not listed
  ui::LuHelpMenuAdd(bar);
  int32_t status = 9;
  const std::string out = run(find(bar, "Help/Support"), status);
  EXPECT_NE(out.find("     Program          :  MYPROG  2.0-07\n"), std::string::npos) << out;
  EXPECT_NE(out.find("     Program date     :  31-DEC-2026\n"), std::string::npos);
  EXPECT_EQ(out.find("Impl. update"), std::string::npos);  // blank: left out
  // The value depends on the machine, so the label alone is checked.
  EXPECT_NE(out.find("     CPU id           :  "), std::string::npos);
  EXPECT_NE(out.find("     Library      Version      Date               Implementation update\n"
                     "     LIBONE       3.3-15       01-JAN-2026        UPD-4\n"
                     "     LIBTWO       1.0          02-FEB-2025      \n"),
            std::string::npos)
      << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n') > 10, true);
  // VERSION_4 reuses record1, so if it were listed, a second LIBONE would follow LIBTWO. This
  // relies on the table check above: without LIBTWO the inner find gives npos and the outer one
  // finds nothing either.
  EXPECT_EQ(out.find("LIBONE", out.find("LIBTWO")), std::string::npos);
}

}  // namespace
