/*
 * These tests run the start-up inside the test process with front ends that only count their
 * starts. start() installs the hooks, parses the arguments and runs LuInit; the tests then read
 * the process-wide results: interface mode, option store, start record, menu tree and process
 * talk. Whatever LuInit is to find, such as a registered routine or an option, must therefore be
 * in place before start(). The LuStart tests first install a stop handler that throws, so that a
 * call which never returns can be caught and its exit code checked.
 */
#include "ui/core/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/stop.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/dialog/dialogstack.h"
#include "ui/help/help.h"
#include "ui/menu/protocol.h"
#include "ui/proctalk/proctalk.h"
#include "ui/sysenv/options.h"

namespace {

// Delivers its six texts as blank-padded fields of 20, 255, 20, 20, 100 and 20 characters. The
// tests expect the padding to be cut and an all-blank text to come out as absent, not as an empty
// text.
void record(std::string& p, std::string& s, std::string& v, std::string& i, std::string& r,
            std::string& d) {
  p = "MYPROG" + std::string(14, ' ');
  s = std::string(255, ' ');
  v = "2.0-07" + std::string(14, ' ');
  i = std::string(20, ' ');
  r = std::string(100, ' ');
  d = "31-DEC-2026" + std::string(9, ' ');
}

// Both counts run for the life of the process and nothing here sets them back, so a test that
// expects an exact count must be the first to reach that front end.
int windows_loops = 0;
int tty_starts = 0;

// A front end of each kind that records its start.
void install_front_ends(bool with_windows) {
  // Without Windows both wi_start and wi_main_loop stay empty, and an empty main loop is what
  // marks the Windows front end as missing. The line-mode hooks are installed in either case.
  ui::FrontEndStartHooks h;
  if (with_windows) {
    h.wi_start = [](const std::vector<std::string>&) {};
    h.wi_main_loop = [] {
      ++windows_loops;
      // A main loop must not return to LuStart. Under the throwing stop handler this call becomes
      // a StopRequested that the test catches.
      platform::sys::stop(0);
    };
  }
  h.witextbuttons = [](std::string_view) { return 1; };
  h.tty_start = [] {
    ++tty_starts;
    platform::sys::stop(0);
  };
  ui::set_front_end_start_hooks(h);
}

// Parses ARGS (after the program name) and runs LuInit.
void start(std::vector<std::string> args, bool with_windows = true) {
  install_front_ends(with_windows);
  // Both LuArgsParse and LuInit take element 0 as the program name, so start({"-l"}) hands them
  // {"KELDAR", "-l"}.
  args.insert(args.begin(), "KELDAR");
  // The output is captured and dropped. Google Test allows one stdout capture at a time, so a test
  // must not have its own running when it calls start().
  testing::internal::CaptureStdout();
  ui::LuArgsParse(static_cast<int>(args.size()), args);
  ui::LuInit(args);
  testing::internal::GetCapturedStdout();
}

// The Windows front end starts only when /INTERFACE asks for it.
TEST(Startup, NoCommandLineStartsLineMode) {
  start({});
  EXPECT_EQ(ui::interface_mode(), ui::InterfaceMode::Line);
  EXPECT_EQ(ui::interfaceStart().argv.size(), 1u);
  EXPECT_TRUE(ui::interfaceStart().initialised);
}

// The value is read without regard to case, and PICK and COMMAND lead to the same mode as WINDOWS.
TEST(Startup, InterfaceOptionChoosesTheMode) {
  struct Case {
    const char* value;
    ui::InterfaceMode mode;
  } cases[] = {
      {"LINE", ui::InterfaceMode::Line},       {"line", ui::InterfaceMode::Line},
      {"WINDOWS", ui::InterfaceMode::Windows}, {"PICK", ui::InterfaceMode::Windows},
      {"COMMAND", ui::InterfaceMode::Windows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The option store outlives a round. Emptying it keeps the /INTERFACE value of the previous
    // case from deciding this one.
    ui::systemEnvironment().options = ui::LuOptionStore{};
    start({std::string("/INTERFACE=") + c.value});
    EXPECT_EQ(ui::interface_mode(), c.mode);
  }
}

// The print window counts as in use even though no Windows front end is installed; the
// witextbuttons hook, present in both set-ups, reports success with 1.
TEST(Startup, WithoutAWindowsFrontEndTheProgramStartsInLineMode) {
  start({}, false);
  EXPECT_EQ(ui::interface_mode(), ui::InterfaceMode::Line);
  EXPECT_TRUE(ui::print_window_in_use());
}

// The address and the node together start process talk, and the trace file takes its name from the
// address: 4711 gives "4711.dbg".
TEST(Startup, ParentAddressAndNodeStartProcessTalk) {
  start({"/PARENT-NETADDR=4711", "/PARENT-NODE=host", "/NETDEBUG"});
  EXPECT_EQ(ui::interface_mode(), ui::InterfaceMode::Line);
  EXPECT_TRUE(ui::LuParentTalk());
  const ui::PrTlkProcess* p = ui::PrTlkSelected();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->net_address, 4711);
  EXPECT_EQ(p->parent_node, "host");
  EXPECT_EQ(p->debug_file, "4711.dbg");  // the option the start-up reads is NETDEBUG
}

// The NO prefix turns the option off. Process talk still starts, but with an empty trace file
// name.
TEST(Startup, NegatedNetDebugAsksForNoTrace) {
  start({"/PARENT-NETADDR=4711", "/PARENT-NODE=host", "/NONETDEBUG"});
  EXPECT_TRUE(ui::LuParentTalk());
  const ui::PrTlkProcess* p = ui::PrTlkSelected();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->debug_file, "");
}

// The two options go straight into the store before start(), so LuInit meets a parent address that
// is not a number. It must then leave process talk off rather than fail.
TEST(Startup, NonNumericParentAddressGivesLineModeWithoutProcessTalk) {
  ui::LuOptionAdd("PARENT-NETADDR", ui::kOptionName, 0, 0.0, "abc");
  ui::LuOptionAdd("PARENT-NODE", ui::kOptionName, 0, 0.0, "host");
  start({"/NAME=x"});
  EXPECT_EQ(ui::interface_mode(), ui::InterfaceMode::Line);
  EXPECT_FALSE(ui::LuParentTalk());
}

TEST(Startup, StartupInformationFromTheProgramsRecord) {
  // Registered before start(), because LuInit fills the record from the routine found at that
  // moment.
  ui::AIRGCB(ui::kCbkComputational, &record, "VERSION_0");
  start({});
  const ui::LuStartupRecord& r = ui::interfaceStart().info;
  EXPECT_EQ(r.module, "MYPROG");
  EXPECT_EQ(r.version_id, "2.0-07");
  EXPECT_EQ(r.version_date, "31-DEC-2026");
  EXPECT_EQ(r.title, "MYPROG  2.0-07");
  EXPECT_EQ(r.subtitle, std::nullopt);  // blank: marked undefined, not read
  EXPECT_EQ(r.computer, std::nullopt);  // machine fields only when the journal opens
  // The routine name is found without regard to case. A name with nothing registered under it, or
  // an absent field name, gives an absent text.
  EXPECT_EQ(ui::LuVersionField("PROGRAM", "Version_0"), "MYPROG");
  EXPECT_EQ(ui::LuVersionField("VERSION", "VERSION_0"), "2.0-07");
  EXPECT_EQ(ui::LuVersionField("PROGRAM", "VERSION_5"), std::nullopt);
  EXPECT_EQ(ui::LuVersionField(std::nullopt, "VERSION_0"), std::nullopt);
}

// With no registration record the title falls back to argument 0, while the module stays absent
// instead of taking the same name.
TEST(Startup, WithoutRegistrationTheTitleIsTheProgramName) {
  start({});
  EXPECT_EQ(ui::interfaceStart().info.title, "KELDAR");
  EXPECT_EQ(ui::interfaceStart().info.module, std::nullopt);
}

// Puts a module name into the buffer and then reports failure, so the test can tell whether the
// buffer is read in spite of the status.
void failing_info(std::optional<std::string>&, int32_t& status) {
  ui::BfPutTxt("Module", "NOT TAKEN");
  status = 1;
}

TEST(Startup, AFailingStartupInfoRoutineLeavesTheRecord) {
  ui::LuCbkInstall("STARTUPINFO", ui::kCbkInterface, &failing_info);
  start({});
  EXPECT_EQ(ui::interfaceStart().info.module, std::nullopt);
}

// The file has one section for the module name and one for the program name. Only /PREFIX from
// [MYPROG] may arrive; a /NAME of "wrong" would show that the section was chosen by argument 0.
TEST(Startup, TheOptionFileUsesTheModuleName) {
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char dir[] = "/tmp/keldar-start-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/opts";
  std::FILE* f = std::fopen(file.c_str(), "w");
  std::fputs("[MYPROG]\n/PREFIX=from-file\n[KELDAR]\n/NAME=wrong\n", f);
  std::fclose(f);
  ui::AIRGCB(ui::kCbkComputational, &record, "VERSION_0");
  start({"/ARGFILE=" + file});
  int st = 0;
  EXPECT_EQ(ui::LuOptionText("PREFIX", st), "from-file");
  EXPECT_EQ(ui::LuOptionText("NAME", st), std::nullopt);
  std::filesystem::remove_all(dir);
}

// Follows the chain Root, MainWindow, MenuBar, File by its links, then checks that the start-up
// left the menu bar on top of the dialog stack and registered its callbacks as interface routines.
TEST(Startup, MenuTreeHasRootMainWindowMenuBarAndFileMenu) {
  start({});
  const ui::InterfaceStart& s = ui::interfaceStart();
  ASSERT_NE(s.root, nullptr);
  EXPECT_EQ(s.root->type, ui::LuItemType::Root);
  ASSERT_NE(s.root->first_child, nullptr);
  EXPECT_EQ(s.root->first_child->type, ui::LuItemType::MainWindow);
  ASSERT_NE(s.menubar, nullptr);
  EXPECT_EQ(s.menubar->parent, s.root->first_child);
  ASSERT_NE(s.menubar->first_child, nullptr);
  EXPECT_EQ(ui::LuItemLabel(s.menubar->first_child), "File");  // made the first menu
  EXPECT_EQ(ui::LuDialogStackTop(), s.menubar);
  EXPECT_EQ(ui::menuTree().menu_state, "None");
  EXPECT_EQ(ui::menuTree().app_flags, (ui::LuTextVec{"AlwaysActive"}));
  for (const char* name : {"CBKMsgErr", "CBKMsgOK", "CBKDumErr", "CBKDumOK", "LuDebugVisCbk",
                           "LuDebugCbkCbk", "FileMenuCbk"}) {
    SCOPED_TRACE(name);
    const ui::LuCbkEntry* e = ui::LuCbkFind(name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, ui::kCbkInterface);
  }
}

// Lists the direct children as "Type:Label" without going deeper. An item with no label shows "-",
// so a separator reads "Separator:-".
std::vector<std::string> labels(const ui::LuMenuItem* menu) {
  std::vector<std::string> r;
  for (const ui::LuMenuItem* c = menu->first_child; c; c = c->next)
    r.push_back(ui::LuItemTypeName(static_cast<int32_t>(c->type)) + ":" +
                ui::LuItemLabel(c).value_or("-"));
  return r;
}

// Two menus differ only in the case of their label. The entries must go to "File", and the menu
// bar must still hold two menus afterwards, so no second File menu was made.
TEST(FileMenu, AnExistingFileMenuGetsTheEntriesAfterASeparator) {
  ui::LuMenuItem* menubar = ui::LuMenuItemNew(ui::LuItemType::MenuBar, nullptr);
  ui::LuMenuItem* other = ui::LuMenuItemNew(ui::LuItemType::PullDown, menubar);
  other->label = {"file"};  // the label must be "File" exactly
  ui::LuMenuItem* file = ui::LuMenuItemNew(ui::LuItemType::PullDown, menubar);
  file->label = {"File"};
  ui::LuMenuItemNew(ui::LuItemType::MenuButton, file)->label = {"Open"};
  ui::LuFileMenuAdd(menubar);
  EXPECT_EQ(labels(menubar).size(), 2u);
  EXPECT_EQ(labels(file), (std::vector<std::string>{
                              "MenuButton:Open", "Separator:-", "MenuButton:Select Printer...",
                              "Separator:-", "MenuButton:Enable Command Line Input",
                              "MenuButton:Show Clipboard Buttons"}));
  // The children are Open, the separator and then the printer entry, hence two steps from the
  // first child.
  const ui::LuMenuItem* printer = file->first_child->next->next;
  EXPECT_EQ(printer->act_txt, "Fil+Pri+Set");
  EXPECT_EQ(printer->cbk_acc, "FileMenuCbk");
  EXPECT_EQ(printer->no_log, 1);
  EXPECT_EQ(printer->graphics, 1);
  // The separator carries both toolbar states, while the command-line entry after it carries just
  // its own.
  EXPECT_EQ(printer->next->if_app_state, (ui::LuTextVec{"NoClipboardToolbar", "NoLinemodeToolbar"}));
  EXPECT_EQ(printer->next->next->if_app_state, (ui::LuTextVec{"NoLinemodeToolbar"}));
}

// The callback answers through the message buffer: a ClrAppState entry names the state to clear.
// An action it does not handle, or an absent one, still gives status 0 but leaves no entry.
TEST(FileMenu, CallbackAsksForTheToolbarStatesToBeCleared) {
  struct Case {
    std::optional<std::string> action;
    const char* cleared;
  } cases[] = {
      {"Fil+Linemode+On+Acc", "NoLinemodeToolbar"},
      {"Fil+Clipboard+On+Acc", "NoClipboardToolbar"},
      {"fil+linemode+on+acc", nullptr},  // comparisons are exact
      {std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action.value_or("(none)"));
    ui::LuBufEnsure();
    // Without this an entry left by the previous round could satisfy or spoil the check below.
    ui::BfBufClear();
    std::optional<std::string> action = c.action;
    // Starts at a value other than 0, so the check proves that the callback set the status itself.
    int32_t status = 9;
    ui::FileMenuCbk(action, status);
    EXPECT_EQ(status, 0);
    if (c.cleared) {
      EXPECT_EQ(ui::BfGetTv1("ClrAppState", 0), c.cleared);
    } else {
      EXPECT_EQ(ui::BfFindEntry("ClrAppState"), nullptr);
    }
  }
}

// Calls LuInit directly because start() would fix the program name as KELDAR. The ".EXE" is found
// at position 8 whatever its case, which leaves "LONGNAME" to take ".hlp".
TEST(Startup, HelpFileNameFromTheProgramName) {
  char dir[] = "/tmp/keldar-help-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  std::fclose(std::fopen("LONGNAME.hlp", "w"));
  install_front_ends(true);
  ui::LuInit({"LONGNAME.EXE"});
  EXPECT_EQ(ui::LuHelpFile(), "LONGNAME.hlp");  // cut at ".exe"
  // The old directory comes back before the temporary one is removed, so the process is not left
  // in a directory that no longer exists.
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}

// Both possible files exist, so the result shows which name was built: "a.exe" keeps its ending
// and gives "a.exe.hlp".
TEST(Startup, ShortProgramNamesAreNotSearchedForExe) {
  char dir[] = "/tmp/keldar-help-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  std::fclose(std::fopen("a.exe.hlp", "w"));
  std::fclose(std::fopen("a.hlp", "w"));
  install_front_ends(true);
  ui::LuInit({"a.exe"});
  EXPECT_EQ(ui::LuHelpFile(), "a.exe.hlp");
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}

TEST(Startup, HelpFileOption) {
  char name[] = "/tmp/keldar-hlp-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  // mkstemp has already created the file, and only its name is needed from here on.
  close(fd);
  start({std::string("/HELPFILE=") + name});
  EXPECT_EQ(ui::LuHelpFile(), name);
  std::remove(name);
}

// Holds only in a process where LuInit has not run, since the start-up state is process wide. FAIL
// catches a LuStart that returns instead of stopping.
TEST(Start, WithoutInitIsAProgrammingError) {
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  testing::internal::CaptureStdout();
  try {
    ui::LuStart();
    FAIL() << "LuStart returned";
  } catch (const platform::sys::StopRequested& s) {
    EXPECT_EQ(s.code, 1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "PROGRAMMING ERROR: LuInit has not been called before LuStart.\n");
}

TEST(Start, HandsControlToTheFrontEndOfTheMode) {
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  start({"-l"});
  EXPECT_THROW(ui::LuStart(), platform::sys::StopRequested);
  EXPECT_EQ(tty_starts, 1);
  EXPECT_EQ(windows_loops, 0);
}

TEST(Start, AFrontEndThatReturnsIsAStartupError) {
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  start({"/INTERFACE=WINDOWS"});
  // The hooks are exchanged after start(), so the mode is already Windows when the loop turns out
  // to return. LuStart must then report the error and stop with code 1.
  ui::FrontEndStartHooks h;  // a Windows front end whose loop returns
  h.wi_main_loop = [] {};
  ui::set_front_end_start_hooks(h);
  testing::internal::CaptureStderr();
  try {
    ui::LuStart();
  } catch (const platform::sys::StopRequested& s) {
    EXPECT_EQ(s.code, 1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "STARTUP ERROR: The event handler did not get control.\n");
}

// Misspelt values such as LNE and PIKC are not abbreviations and get the list of known interfaces.
// Values that do name the Windows front end get the other message, because here it is not
// installed.
TEST(Start, AnInterfaceValueThatNamesNoFrontEndSaysWhichAreKnown) {
  struct Case {
    const char* value;
    const char* err;
  } cases[] = {
      {"BOGUS",
       "STARTUP ERROR: /INTERFACE=BOGUS is not an interface of this program. The known interfaces are LINE and "
       "WINDOWS.\n"},
      {"LNE",
       "STARTUP ERROR: /INTERFACE=LNE is not an interface of this program. The known interfaces are LINE and "
       "WINDOWS.\n"},
      {"PIKC",
       "STARTUP ERROR: /INTERFACE=PIKC is not an interface of this program. The known interfaces are LINE and "
       "WINDOWS.\n"},
      // Windows asked for by name on a build without it: the front end is missing.
      {"WINDOWS", "STARTUP ERROR: The event handler did not get control.\n"},
      {"PICK", "STARTUP ERROR: The event handler did not get control.\n"},
      {"COMMAND", "STARTUP ERROR: The event handler did not get control.\n"},
  };
  platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ui::systemEnvironment().options = ui::LuOptionStore{};
    start({std::string("/INTERFACE=") + c.value}, false);
    testing::internal::CaptureStderr();
    // Stays -1 when LuStart ends without a stop request, which the check for 1 then reports.
    int code = -1;
    try {
      ui::LuStart();
    } catch (const platform::sys::StopRequested& s) {
      code = s.code;
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
  }
}

}  // namespace
