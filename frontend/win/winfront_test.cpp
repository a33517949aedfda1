// The Windows front end on the headless window system: the main window's
// place and units, message display, docking and picks, the toolbar rows and
// the command window, dialog frames, text windows and hardcopy, choosers,
// fonts and the event registry.

#include "frontend/win/winfront.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/line/line_test_support.h"
#include "frontend/line/linemode.h"
#include "platform/sys/stop.h"
#include "platform/win/drive.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "ui/dialog/dialogstack.h"
#include "ui/sysenv/options.h"

namespace {

using namespace platform::win;
using frontend::wiMainState;
using ui::LuItemType;
using ui::LuMenuItem;

// ------------------------------------------------------------ pure rules

TEST(MainWindowPlace, BySizeOfTheScreen) {
  // Rows hold the screen width and the expected left, top, right and bottom. From 800 up the
  // window is 600 by 350, below that 300 high. At 640 the right edge would be 104 + 600 = 704, so
  // it is cut to the screen's 640 and the window is 536 wide.
  struct Case {
    int width;
    RECT want;
  } cases[] = {
      {1280, {204, 0, 804, 350}}, {1024, {204, 0, 804, 350}}, {800, {154, 0, 754, 350}},
      {799, {104, 0, 704, 300}},  {640, {104, 0, 640, 300}},  {-1, {204, 0, 804, 350}},  // unreadable: 1024
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const RECT r = frontend::WiMainWindowPlace(c.width);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.right, c.want.right);
    EXPECT_EQ(r.bottom, c.want.bottom);
  }
}

// The whole name is compared, not its beginning: MANAGERS keeps its own name as the icon's name
// although it starts with MANAGER.
TEST(MainWindowIcon, ManagerInAnyCaseLoadsAaaManager) {
  struct Case {
    const char* name;
    const char* icon;
  } cases[] = {{"manager", "AAAMANAGER"}, {"MANAGER", "AAAMANAGER"}, {"Manager", "AAAMANAGER"},
               {"KELDAR", "KELDAR"}, {"MANAGERS", "MANAGERS"}};
  for (const Case& c : cases) EXPECT_EQ(frontend::WiIconResourceName(c.name), c.icon) << c.name;
}

TEST(LayoutUnits, PixelsAreTruncatedAndAtLeastOne) {
  // The product is cut, not rounded: 2.9 x 7 = 20.3 gives 20 and 3.5 x 21 = 73.5 gives 73. Zero,
  // negative values and fractions under one pixel are raised to 1, so a layout never gets an empty
  // or negative size.
  struct Case {
    double value;
    int unit, want;
  } cases[] = {{0.1, 7, 1}, {0.02, 21, 1}, {1.0, 7, 7}, {2.9, 7, 20}, {-3.0, 7, 1}, {0.0, 21, 1}, {3.5, 21, 73}};
  for (const Case& c : cases) EXPECT_EQ(frontend::WiPixel(c.value, c.unit), c.want) << c.value << " x " << c.unit;
  // 0.1 x 7 = 0.7 and 0.02 x 21 = 0.42 are both cut to 0 and then raised to 1. The point uses the
  // units in force at the moment of the call, so this must run before a main window has measured
  // its fonts.
  const POINT p = frontend::WiPixelPoint(0.1, 0.02);  // W 7, H 21 before measuring
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 1);
}

TEST(Picks, MovesUnderThreePixelsWithTheSameButtonAreAPick) {
  // The code is 1 for a plain button, 2 with shift and 3 with control.
  EXPECT_EQ(frontend::WiPickButtonCode(MK_SHIFT | MK_CONTROL), 2);  // shift wins
  EXPECT_EQ(frontend::WiPickButtonCode(MK_CONTROL), 3);
  EXPECT_EQ(frontend::WiPickButtonCode(0), 1);
  // The press is at (10, 20) with code 1. Two pixels away on an axis is still a pick, three is a
  // move: x 12 passes, x 13 does not. The row at (10, 20) with code 2 fails although the mouse
  // never moved, because the key state changed between press and release.
  struct Case {
    POINT up;
    int up_code;
    bool pick;
  } cases[] = {{{12, 20}, 1, true}, {{13, 20}, 1, false}, {{10, 17}, 1, false},
               {{11, 21}, 1, true}, {{10, 20}, 2, false}, {{8, 22}, 1, true}};
  for (const Case& c : cases)
    EXPECT_EQ(frontend::WiIsPick({10, 20}, 1, c.up, c.up_code), c.pick) << c.up.x << "," << c.up.y;
}

TEST(Docking, SizeAndPlaceFollowTheScreen) {
  // 1024 by 768, no command window: S = 14, T = 4.2 * 21 + 21 = 109.
  const RECT r = frontend::WiDockPlace(RECT{0, 0, 1024, 768}, 500, 14, 109);
  // d = min(1010, 659) - 20 = 639, under 0.7 * 768 = 537: d = 537.
  EXPECT_EQ(r.right - r.left, 14 + 537);
  // The same d goes into both directions, 109 + 537 = 646 high and 14 + 537 = 551 wide, so the
  // area left after S and T is square.
  EXPECT_EQ(r.bottom - r.top, 109 + 537);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  // A client wider than S + d keeps its width.
  const RECT wide = frontend::WiDockPlace(RECT{0, 0, 1024, 768}, 700, 14, 109);
  // 700 is more than the 551 that S + d asks for, so the larger width wins.
  EXPECT_EQ(wide.right - wide.left, 700);
}

TEST(Alternatives, ExitGoesLastBehindTheSeparator) {
  struct Case {
    std::vector<std::string> alts;
    int def;
    std::vector<std::string> want;
    int selected;
  } cases[] = {
      {{"Exit", "Open", "Save"}, 2, {"Open", "Save", "- - - - - -", "Exit"}, 1},
      {{"Exit", "Open", "Save"}, 0, {"Open", "Save", "- - - - - -", "Exit"}, 3},
      {{"Open", "exit-all", "Save"}, -1, {"Open", "Save", "- - - - - -", "exit-all"}, -1},
      {{"Open", "", "Save"}, 2, {"Open", "Save"}, 1},
      {{"Open", "Save"}, 0, {"Open", "Save"}, 0},
  };
  for (const Case& c : cases) {
    // A value that no row expects, so a result the function did not set shows up as a failure.
    int selected = -9;
    EXPECT_EQ(frontend::WiAlternativesLines(c.alts, c.def, &selected), c.want);
    EXPECT_EQ(selected, c.selected);
  }
}

TEST(StatusTooltip, ByModuleName) {
  // Without a module name, and for the manager, the tooltip is the general one; another module's
  // name is put into the text.
  EXPECT_EQ(frontend::WiStatusTooltip(std::nullopt), "ORVEL Status Lists");
  EXPECT_EQ(frontend::WiStatusTooltip("orvel manager"), "ORVEL Status Lists");
  EXPECT_EQ(frontend::WiStatusTooltip("KELDAR"), "Status List for KELDAR");
}

TEST(Fonts, PointsByScreenHeightAndResolution) {
  // The limit is a height of 1024: 1024 itself still gets the small-screen sizes and 1025 the
  // others. The resolution matters only for the fixed font above that limit, where a high
  // resolution gives 7 points and a low one 8.
  struct Case {
    int height;
    bool high;
    int fixed, sans;
  } cases[] = {{1200, true, 7, 9}, {1200, false, 8, 9}, {1024, true, 8, 8}, {768, true, 8, 8}, {1025, true, 7, 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(frontend::WiFixedFontPoints(c.height, c.high), c.fixed) << c.height;
    EXPECT_EQ(frontend::WiSansFontPoints(c.height), c.sans) << c.height;
  }
}

TEST(Fonts, ASharedFontIsMadeOnceAtTheDisplaysResolution) {
  // Height 1200 and 120 pixels per inch together select the 7 point fixed font. Both are set
  // before the first request, because the font made then is handed out again by later calls.
  SetDesktopSize(1600, 1200);
  SetDisplayDpi(120);
  const HWND w = CreateWindowEx(0, "static", "", WS_POPUP, 0, 0, 10, 10, 0, 0);
  EXPECT_TRUE(frontend::wihighdpi(w));
  const HFONT f = frontend::wifixedfont(w);
  EXPECT_EQ(frontend::wifixedfont(w), f);
  // 7 points at 120 pixels per inch: the height of a font made for 7 points,
  // not that of 8.
  auto height = [w](HFONT font) {
    // The height is read back through a device context, since a font handle alone does not tell
    // the size the system chose for it.
    const HDC dc = GetDC(w);
    SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    ReleaseDC(w, dc);
    return tm.tmHeight;
  };
  auto points = [](int p) {
    // A negative height asks for the character height without internal leading. 7 points are 7 x
    // 120 / 72 = 11.67, rounded by MulDiv to 12 pixels; 9 points are 15.
    return CreateFont(-MulDiv(p, 120, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
  };
  EXPECT_EQ(height(f), height(points(7)));
  EXPECT_NE(height(f), height(points(9)));
}

TEST(KeepOnScreen, MovesInsideTheDesktop) {
  // The limits come from the desktop size, so it is fixed here for the numbers in the table.
  SetDesktopSize(1024, 768);
  // Size never changes, only the place. In the row below the screen, bottom 800 is 32 past 768, so
  // top goes from 700 to 668. A rectangle larger than the desktop cannot fit both ways; its left
  // and top edges take precedence, which keeps a title bar reachable.
  struct Case {
    RECT in, want;
  } cases[] = {
      {{954, 10, 1054, 60}, {924, 10, 1024, 60}},    // 30 beyond the right edge: 30 left
      {{1, 150, 101, 250}, {1, 150, 101, 250}},      // inside: kept
      {{-5, -8, 95, 92}, {0, 0, 100, 100}},          // left and above
      {{10, 700, 110, 800}, {10, 668, 110, 768}},    // below
      {{0, 0, 1100, 900}, {0, 0, 1100, 900}},        // larger: left and top edges
  };
  for (const Case& c : cases) {
    // The call changes its argument in place, so the row's input is copied first.
    RECT r = c.in;
    frontend::wikeeponscreen(r);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.right, c.want.right);
    EXPECT_EQ(r.bottom, c.want.bottom);
  }
}

TEST(Choosers, FileOffsetsAndSeparators) {
  // The file offset is the index of the last separator and the extension offset the index of the
  // dot. In C:/abc/def.ghi these are 6 and 10. In /work.d/run.txt the dot in the folder's name
  // does not count: the extension offset is 11, not 5. Backslashes come back as slashes, which
  // leaves the offsets as they are.
  struct Case {
    const char* answer;
    const char* path;
    int file, ext;
  } cases[] = {
      {"C:\\abc\\def.ghi", "C:/abc/def.ghi", 6, 10},
      {"C:/abc/def.ghi", "C:/abc/def.ghi", 6, 10},
      {"/work/run.jnl", "/work/run.jnl", 5, 9},
      {"/work.d/run.txt", "/work.d/run.txt", 7, 11},
  };
  for (const Case& c : cases) {
    // One queued answer serves one chooser call; the answer has to be in the queue before the
    // call.
    QueueFileAnswer(std::string(c.answer));
    const frontend::WiFileChoice ch =
        frontend::wifilechoose("Command Input File", "D:\\start", 0, "Journal file (*.JNL)|*.jnl", std::nullopt, "jnl", false);
    // The path is an optional and is dereferenced below, so the test has to end here if none came
    // back.
    ASSERT_TRUE(ch.path) << c.answer;
    EXPECT_EQ(*ch.path, c.path);
    EXPECT_EQ(ch.file_offset, c.file);
    EXPECT_EQ(ch.ext_offset, c.ext);
    // Cutting the path at the file offset yields the folder without its closing separator, for
    // example C:/abc.
    EXPECT_EQ(ch.path->substr(0, static_cast<std::size_t>(ch.file_offset)), std::string(c.path).substr(0, c.file));
  }
  EXPECT_EQ(Choosers().back().start, "D:/start");  // the start folder handed over with "/"
  const frontend::WiFileChoice none = frontend::wifilechoose("T", std::nullopt, 0, std::nullopt, std::nullopt,
                                                              std::nullopt, false);  // empty queue: cancel
  EXPECT_FALSE(none.path);
  // After a cancel there is no path and the offset is 0, so a caller has to look at the path
  // before it uses the offset.
  EXPECT_EQ(none.file_offset, 0);
}

TEST(Choosers, AChosenFolderEndsWithItsSeparator) {
  struct Case {
    std::optional<std::string> answer;
    const char* want;
  } cases[] = {{std::string("C:\\"), "C:/"}, {std::string("/work/models"), "/work/models/"},
               {std::string("C:\\data\\"), "C:/data/"}, {std::nullopt, ""}};
  for (const Case& c : cases) {
    QueueFolderAnswer(c.answer);
    EXPECT_EQ(frontend::wifolderchoose("Folder", std::nullopt, 0), c.want);
  }
}

TEST(CommandFileLine, ThePathIsOneQuotedToken) {
  // The quotes keep a path with blanks together as one token. A quote inside the path is doubled,
  // so it's becomes it''s, and a leading exclamation mark stays inside the quoted token behind the
  // @.
  struct Case {
    const char* path;
    const char* line;
  } cases[] = {{"/tmp/run.jnl", "@ '/tmp/run.jnl'"},
               {"/tmp/my runs/a b.jnl", "@ '/tmp/my runs/a b.jnl'"},
               {"/tmp/it's.jnl", "@ '/tmp/it''s.jnl'"},
               {"!rm -rf x", "@ '!rm -rf x'"}};
  for (const Case& c : cases) EXPECT_EQ(frontend::LuTtyAtFileLine(c.path), c.line);
}

// ------------------------------------------------------------ registry

int g_first = 0, g_second = 0, g_third = 0;
// These counters are not set back between tests. The key hook test expects the first one to go
// from 0 to 1, so it depends on starting in a process where the registry test has not run.
void first_handler(LuMenuItem*) { ++g_first; }
void second_handler(LuMenuItem*) { ++g_second; }
void third_handler(LuMenuItem*) {
  ++g_third;
  // Overrides the result that the dispatch would report. The dispatch then returns 0 although the
  // handler ran, so the counter is what tells whether it was reached.
  frontend::WiSetEventResult(0);
}

TEST(EventRegistry, ReplacementFirstMatchAndKinds) {
  // Three items of different types share one control below, so the table can show which entry a
  // message picks when the window alone does not decide it.
  const HWND dlg = CreateWindowEx(0, "static", "", WS_POPUP, 0, 0, 100, 100, 0, 0);
  const HWND ctl = CreateWindowEx(0, "button", "B", WS_CHILD, 0, 0, 10, 10, dlg, static_cast<HMENU>(7));
  LuMenuItem dialog, button, list, option;
  dialog.type = LuItemType::DialogBox;
  dialog.window = dlg;
  button.type = LuItemType::PushButton;
  button.window = ctl;
  list.type = LuItemType::ListBox;
  list.window = ctl;
  option.type = LuItemType::OptionMenu;
  option.window = ctl;
  // An entry is identified by dialog, event and item together. Registering the same three again
  // exchanges the handler in place, while another item adds an entry of its own even for the same
  // window.
  frontend::WiEventRegister(&dialog, frontend::kEvClick, &button, &first_handler);
  frontend::WiEventRegister(&dialog, frontend::kEvClick, &button, &second_handler);  // replaces
  frontend::WiEventRegister(&dialog, frontend::kEvClick, &list, &third_handler);     // never reached
  // Both the button's and the list's entries fit this click. The first match ends the search, so
  // only the second handler runs, and the result is 1 because that handler did not change it.
  EXPECT_EQ(frontend::WiEventDispatch(ctl, dlg, WM_COMMAND, MAKEWPARAM(7, 0)), 1);
  EXPECT_EQ(g_first, 0);
  EXPECT_EQ(g_second, 1);
  EXPECT_EQ(g_third, 0);
  // Another dialog's window: no entry.
  EXPECT_EQ(frontend::WiEventDispatch(ctl, ctl, WM_COMMAND, MAKEWPARAM(7, 0)), 0);
  // Selection changes: an OptionMenu by CBN_SELENDOK only, a list box by code 1.
  frontend::WiEventRegister(&dialog, frontend::kEvSelChanged, &option, &first_handler);
  // The option menu's handler runs for CBN_SELENDOK, which comes when the user has settled on an
  // entry. Code 1 is passed over: the result is 0 and the counter stays at 1.
  struct Case {
    unsigned code;
    int result, first;
  } cases[] = {{CBN_SELENDOK, 1, 1}, {1, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(frontend::WiEventDispatch(ctl, dlg, WM_COMMAND, MAKEWPARAM(7, c.code)), c.result) << c.code;
    EXPECT_EQ(g_first, c.first);
  }
  // The same control and the same code 1 now find a handler, through the entry of the list box
  // type.
  frontend::WiEventRegister(&dialog, frontend::kEvSelChanged, &list, &third_handler);
  EXPECT_EQ(frontend::WiEventDispatch(ctl, dlg, WM_COMMAND, MAKEWPARAM(7, 1)), 0);  // the handler cleared it
  EXPECT_EQ(g_third, 1);
  // Removal leaves the click to no one but the list's entry.
  frontend::WiEventRegister(&dialog, frontend::kEvClick, &button, nullptr);
  frontend::WiEventRegister(&dialog, frontend::kEvClick, &button, nullptr);  // not there: nothing
  // With the button's entry gone the list's older click entry is the first match. Its handler
  // clears the result, so 0 here does not mean that nothing ran; the counter going from 1 to 2
  // proves the call.
  EXPECT_EQ(frontend::WiEventDispatch(ctl, dlg, WM_COMMAND, MAKEWPARAM(7, 0)), 0);
  EXPECT_EQ(g_third, 2);
}

TEST(KeyHooks, F1OnAHookedFocusedControlReachesItsHandler) {
  const HWND dlg = CreateWindowEx(0, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0);
  const HWND hooked = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, dlg, static_cast<HMENU>(5));
  const HWND plain = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 0, 30, 50, 20, dlg, static_cast<HMENU>(6));
  // The items form a real tree, both fields below the dialog, and each item carries its window,
  // which is how a key on a control finds its way to the item and its handler.
  LuMenuItem* dialog = ui::LuMenuItemNew(LuItemType::DialogBox, nullptr);
  dialog->window = dlg;
  LuMenuItem* field = ui::LuMenuItemNew(LuItemType::InputField, dialog);
  field->window = hooked;
  LuMenuItem* other = ui::LuMenuItemNew(LuItemType::InputField, dialog);
  other->window = plain;
  frontend::WiEventRegister(dialog, frontend::kEvF1, field, &first_handler);
  frontend::WiEventRegister(dialog, frontend::kEvF1, other, &second_handler);
  // The keys that the hook lets through. The count passed on with them has to agree with the
  // array's length.
  const UINT keys[] = {VK_RETURN, VK_F1};
  // Only the first field gets the hook. The second has a registered F1 handler too, which by
  // itself is not enough to make the key arrive.
  frontend::WiSubclassKeys(2, field, keys);
  struct Case {
    HWND control;
    UINT key;
    int first, second;
  } cases[] = {{hooked, VK_F1, 1, 0}, {hooked, 'A', 1, 0}, {plain, VK_F1, 1, 0}};
  // The counters run on across the rows. The first row raises the first counter to 1; the letter
  // is not among the hooked keys and the last control has no hook, so both leave the counts as
  // they were.
  for (const Case& c : cases) {
    SetFocus(c.control);
    SendMessage(c.control, WM_KEYUP, c.key, 0);
    EXPECT_EQ(g_first, c.first);
    EXPECT_EQ(g_second, c.second);  // a control without a hook gives no help
  }
}

TEST(DefaultButton, OnlyADialogsOwnButtonBecomesItsDefault) {
  LuMenuItem* dialog = ui::LuMenuItemNew(LuItemType::DialogBox, nullptr);
  // Creating the frame fills in the item's window, which the buttons below need as their parent.
  frontend::WiDialogCreate(dialog);
  const HWND dlg = static_cast<HWND>(dialog->window);
  ASSERT_NE(dlg, 0);
  // The control is always a child of the dialog's window, whatever item is given as parent. The
  // two buttons therefore differ only in the item tree, and that is where the rule for attached
  // boxes has to look.
  auto button = [dlg](LuMenuItem* parent, int id) {
    LuMenuItem* b = ui::LuMenuItemNew(LuItemType::PushButton, parent);
    b->window = CreateWindowEx(0, "button", "b", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, dlg, static_cast<HMENU>(id));
    return b;
  };
  LuMenuItem* ok = button(dialog, 301);
  LuMenuItem* att = ui::LuMenuItemNew(LuItemType::AttDialogBox, dialog);
  LuMenuItem* inner = button(att, 302);
  // The dialog manager answers with the button's number in the low word and a flag in the high
  // word, so only the low word is compared.
  auto defid = [dlg] { return LOWORD(static_cast<std::uintptr_t>(SendMessage(dlg, DM_GETDEFID, 0, 0))); };
  frontend::WiDialogSetDefaultButton(inner);
  EXPECT_NE(defid(), 302u);  // inside an attached dialog box: never the dialog's default
  frontend::WiDialogSetDefaultButton(ok);
  EXPECT_EQ(defid(), 301u);
  // The flag says whether the button is to be the default afterwards: false takes the mark away,
  // true gives it back.
  frontend::WiDialogRestoreDefaultButton(ok, false);
  EXPECT_NE(defid(), 301u);
  frontend::WiDialogRestoreDefaultButton(ok, true);
  EXPECT_EQ(defid(), 301u);
}

// The numbers are counted for the whole process, and starting the main window uses one up. The
// exact values hold only if nothing has asked for a number before.
TEST(ControlNumbers, ConsecutiveFrom10001) {
  EXPECT_EQ(frontend::WiNextControlNumber(), 10001);
  EXPECT_EQ(frontend::WiNextControlNumber(), 10002);
}

// ------------------------------------------------------------ main window

std::vector<std::string> g_calls;
// Collects the action strings in the order in which menu items run, so a test can check both what
// ran and that nothing else did.
std::vector<std::string> g_actions;
// Installed under two names in the fixture, so the list does not show through which of them an
// action came. Status 0 reports success to the caller.
void rec_acc(std::optional<std::string>& action, int32_t& status) {
  g_actions.push_back(action.value_or(""));
  status = 0;
}
void record_create(LuMenuItem* i) { g_calls.push_back("create " + ui::LuItemLabel(i).value_or("?")); }
void record_show(LuMenuItem* i) { g_calls.push_back("show " + ui::LuItemLabel(i).value_or("?")); }
// Does what a real create operation for a menu bar has to do: it leaves a menu handle in the
// item's window, which the main window then takes as its menu.
void record_menubar(LuMenuItem* i) {
  g_calls.push_back("menubar");
  i->window = CreateMenu();
}

// Loads a small menu tree and installs the front ends, but makes no window. A test can first
// change the items' operations, the module or the next system failure, and then call start and,
// where it needs the buttons, toolbar. The handle main is 0 until start has run.
class MainWindow : public ::testing::Test {
 protected:
  LuMenuItem* bar = nullptr;
  LuMenuItem* root = nullptr;
  HWND main = 0;

  // The tree has to be read before the steps that follow it, since the item types, the dialog
  // stack and the front end's state are all set up from its root and bar. Resetting the stack to
  // the bar makes the menu bar the current command level.
  void SetUp() override {
    ui::set_interface_mode(ui::InterfaceMode::Windows);
    platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
    frontend::testing_support::set_fixed_clock();
    ui::LuCbkInstall("RecAcc", ui::kCbkInterface, &rec_acc);
    ui::LuCbkInstall("RecUpd", ui::kCbkInterface, &rec_acc);
    frontend::install_front_ends();
    const frontend::testing_support::FixtureMenu menu = frontend::testing_support::read_fixture_menu("fixture.mnu");
    bar = menu.bar;
    root = menu.root;
    ui::LuItemTypesInstall(root);
    ui::LuDialogStackReset(bar);
    ui::LuCommandPrompt();
    wiMainState().root = root;
  }
  // An empty source takes back the fixed clock, so that the fixed time does not outlive the test.
  void TearDown() override { platform::sys::set_local_time_source({}); }

  // The desktop size comes first, because the main window's place is worked out from it while the
  // window is made.
  void start(int screen_width = 1024, int screen_height = 768) {
    SetDesktopSize(screen_width, screen_height);
    frontend::WiAddToolbarPictures();
    frontend::WiStart({"FIXTURE"});
    main = wiMainState().main;
    // The window may not exist: one test makes its class registration fail on purpose.
    if (main) ShowWindow(main, SW_SHOWNORMAL);
  }
  // Kept apart from start so that a test can set the module name in between; the status button is
  // decided when the toolbar is created.
  void toolbar() { frontend::WiToolbarCreate(); }
  std::string output() { return GetWindowText(wiMainState().output); }
  // Sends the notification a button gives its parent when clicked. It is handled before the call
  // returns, and it does not depend on the button being visible, so hidden buttons can be worked
  // as well.
  void press(HWND button) {
    const int id = GetDlgCtrlID(button);
    SendMessage(main, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), static_cast<LPARAM>(button));
  }
  RECT rect_in_main(HWND w) { return frontend::WiClientRectOf(main, w); }
};

TEST_F(MainWindow, SizeAndPlaceOnTheScreen) {
  struct Case {
    int width;
    RECT want;
  } cases[] = {{1280, {204, 0, 804, 350}}, {640, {104, 0, 640, 300}}};
  // One window per process: the first case here, the second by the rule.
  start(cases[0].width);
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, cases[0].want.left);
  // The window's right edge is 804 and its left 204.
  EXPECT_EQ(r.right - r.left, 600);
  EXPECT_EQ(r.bottom - r.top, 350);
  EXPECT_EQ(frontend::WiMainWindowPlace(cases[1].width).right, cases[1].want.right);
  EXPECT_EQ(GetClassName(main), "LuMainWinClass");
}

// The screen device reads the main window's handle from the options to dock
// its graphics window in it: the options give the handle itself.
TEST_F(MainWindow, TheOptionsGiveTheMainWindowsHandles) {
  start();
  ASSERT_NE(main, 0);
  struct Case {
    const char* name;
    int32_t value;
  } cases[] = {{"HWND", static_cast<int32_t>(main)}, {"HINST", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value other than 0, so the check below shows that the call really set the
    // status.
    int st = -9;
    EXPECT_EQ(ui::LuOptionInt(c.name, st), c.value);
    EXPECT_EQ(st, 0);
  }
}

TEST_F(MainWindow, UnitsComeFromTheMeasuredFonts) {
  start();
  const frontend::WiMainState& s = wiMainState();
  // The layer's measures for its own combo box and fonts.
  const HWND combo = CreateWindowEx(0, "combobox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 1, 1, main, 0);
  // The order matters: the cell and the client height are taken while the box has the sans serif
  // font, and only then is the fixed font set and measured.
  frontend::wisetsansfont(combo);
  const SIZE sans = frontend::wicharcell(combo);
  RECT c;
  GetClientRect(combo, &c);
  frontend::wisetfixedfont(combo);
  const SIZE fixed = frontend::wicharcell(combo);
  EXPECT_EQ(s.H, c.bottom - c.top + 1);
  // The wider of the two fonts' cells counts, so that a column fits text in either of them.
  EXPECT_EQ(s.W, std::max(sans.cx, fixed.cx));
  // The ratio is the taller of the two cells plus 2 pixels, as a share of H.
  EXPECT_DOUBLE_EQ(s.r, static_cast<double>(std::max(sans.cy, fixed.cy) + 2) / s.H);
  EXPECT_EQ(s.frame_w, s.W + 3);
  EXPECT_EQ(s.frame_h, s.H + 3);
  EXPECT_NE(s.W, 0);
  // The hidden combo box took the first control number.
  EXPECT_NE(GetDlgItem(main, 10001), 0);
}

TEST_F(MainWindow, AFailedClassRegistrationIsSaidAndTheStartGoesOn) {
  // Makes the next registration fail and only that one, so it has to be set before the start
  // registers the main window's class.
  FailClassRegistrations(1);
  start();
  ASSERT_FALSE(MessageBoxes().empty());
  EXPECT_EQ(MessageBoxes().front().text, "WiStart:Could not register main window!");
  EXPECT_EQ(MessageBoxes().front().caption, "");
  EXPECT_EQ(MessageBoxes().front().owner, 0);
  EXPECT_EQ(main, 0);  // the window could not be made of an unregistered class
}

TEST_F(MainWindow, MessageClassesAndOwners) {
  start();
  toolbar();
  const HWND owner = CreateWindowEx(0, "static", "", WS_POPUP, 0, 0, 10, 10, 0, 0);
  // Columns are the class, the owner asked for, whether a box appears, and its icon, modality,
  // owner and caption. Warnings and errors without an owner window are task modal, because there
  // is no window to block; with one they are modal to it. Information is application modal either
  // way. Classes 200 and 105, and the owner value for no box, reach the output area alone.
  struct Case {
    int cls;
    std::uintptr_t owner;
    bool box;
    UINT icon, modality;
    HWND box_owner;
    const char* caption;
  } cases[] = {
      {100, ui::kOwnerBox, true, MB_ICONINFORMATION, MB_APPLMODAL, 0, "Information"},
      {101, ui::kOwnerBox, true, MB_ICONWARNING, MB_TASKMODAL, 0, "Warning"},
      {101, static_cast<std::uintptr_t>(owner), true, MB_ICONWARNING, MB_APPLMODAL, owner, "Warning"},
      {102, ui::kOwnerBox, true, MB_ICONERROR, MB_TASKMODAL, 0, "Error"},
      {102, static_cast<std::uintptr_t>(owner), true, MB_ICONERROR, MB_APPLMODAL, owner, "Error"},
      {110, static_cast<std::uintptr_t>(owner), true, MB_ICONQUESTION, MB_APPLMODAL, owner, "Help"},
      {200, static_cast<std::uintptr_t>(owner), false, 0, 0, 0, ""},
      {105, ui::kOwnerBox, false, 0, 0, 0, ""},
      {102, ui::kOwnerNone, false, 0, 0, 0, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    const std::size_t boxes = MessageBoxes().size();
    // A new number in each text keeps the search below from finding the message of an earlier row.
    const std::string text = "message " + std::to_string(++n);
    EXPECT_EQ(frontend::WiMessageShow(c.cls, c.owner, text), 1);
    EXPECT_NE(output().find(text + "\r\n"), std::string::npos);  // always in the output area
    // The count has to be right before the last box is looked at; otherwise a row without a new
    // box would be compared with the previous row's record.
    ASSERT_EQ(MessageBoxes().size(), boxes + (c.box ? 1 : 0));
    if (!c.box) continue;
    const MessageBoxRecord& b = MessageBoxes().back();
    EXPECT_EQ(b.icon, c.icon);
    EXPECT_EQ(b.modality, c.modality);
    EXPECT_EQ(b.owner, c.box_owner);
    EXPECT_EQ(b.caption, c.caption);
  }
}

TEST_F(MainWindow, MessagesBeforeTheStartAreNotShown) {
  // The result 0 says that the message was not displayed; once the main window stands the same
  // call gives 1.
  EXPECT_EQ(frontend::WiMessageShow(100, ui::kOwnerBox, "early"), 0);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(MainWindow, DockingASecondGraphicsWindowChangesNothing) {
  start();
  toolbar();
  const HWND g1 = CreateWindowEx(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main, 0);
  const HWND g2 = CreateWindowEx(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main, 0);
  // The graphics window announces itself to the main window by WM_USER with its handle as the
  // first parameter, and docking happens inside this call.
  SendMessage(main, WM_USER, static_cast<WPARAM>(g1), 0);
  RECT first;
  GetWindowRect(main, &first);
  EXPECT_EQ(wiMainState().docked, g1);
  RECT screen;
  GetWindowRect(GetDesktopWindow(), &screen);
  EXPECT_EQ(first.bottom - first.top, screen.bottom - screen.top);  // the first docking: the whole screen
  SendMessage(main, WM_USER, static_cast<WPARAM>(g2), 0);
  RECT second;
  GetWindowRect(main, &second);
  EXPECT_EQ(wiMainState().docked, g1);
  EXPECT_EQ(second.left, first.left);
  EXPECT_EQ(second.right, first.right);
  EXPECT_EQ(second.bottom, first.bottom);
  // The second window is not merely left undocked, it is not entered in the list of graphics
  // windows either.
  EXPECT_EQ(wiMainState().graphics.size(), 1u);
}

// After the first DISPLAY docks the graphics window, the print window
// covers neither the menu bar nor the output area nor the command input
// nor the graphics. A main window that the user made large keeps its size
// and place; one of the program's size takes the whole screen, the
// graphics as wide as they are high at least, with the print window at its
// full width or no narrower than kTextSpotNarrowest beside them (its menu
// bar on one row).
struct DockingCase {
  int width, height;
  std::optional<RECT> user;  // the main window as the user sized it before the DISPLAY
};
class DockingOnAScreen : public MainWindow, public ::testing::WithParamInterface<DockingCase> {};

TEST_P(DockingOnAScreen, KeepsTheUsersSizeAndLeavesTheMenuBarAndTheCommandInputUncovered) {
  const DockingCase c = GetParam();
  start(c.width, c.height);
  toolbar();
  // The button with number 979 toggles the command window, so it is pressed only when the window
  // is off; a press while it is on would switch it off.
  if (!wiMainState().command_window) press(GetDlgItem(main, 979));
  ASSERT_TRUE(wiMainState().command_window);
  // Stands for the user's own sizing. It has to come before the docking, which compares the
  // window's current size with the one the program gave it.
  if (c.user) MoveWindow(main, c.user->left, c.user->top, c.user->right - c.user->left, c.user->bottom - c.user->top, TRUE);
  frontend::witextplace();  // as the main loop places them at the start
  const HWND g = CreateWindowEx(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main, 0);
  SendMessage(main, WM_USER, static_cast<WPARAM>(g), 0);
  ASSERT_NE(frontend::wiprintwindow(), nullptr);
  RECT print, output, input, whole, graphics;
  GetWindowRect(frontend::wiprintwindow()->frame, &print);
  GetWindowRect(g, &graphics);
  GetWindowRect(wiMainState().output, &output);
  GetWindowRect(wiMainState().input, &input);
  GetWindowRect(main, &whole);
  POINT client{0, 0};
  ClientToScreen(main, &client);
  // The strip from the window's top edge to the start of the client area, so it covers the caption
  // as well as the menu bar.
  const RECT menu_bar{whole.left, whole.top, whole.right, client.y};
  // Two rectangles meet only if they share pixels. Right and bottom edges are exclusive, so
  // windows that stand edge to edge do not count as overlapping.
  auto meets = [](const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  auto text = [](const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  };
  SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " print " + text(print) + " output " +
               text(output) + " input " + text(input) + " main " + text(whole) + " graphics " + text(graphics));
  EXPECT_FALSE(meets(print, menu_bar));
  EXPECT_FALSE(meets(print, output));
  EXPECT_FALSE(meets(print, input));
  EXPECT_FALSE(meets(print, graphics));
  if (c.user) {
    EXPECT_EQ(text(whole), text(*c.user));
  } else {
    EXPECT_EQ(text(whole), text(RECT{0, 0, c.width, c.height}));
    const int fw = frontend::witextframesize().cx;
    EXPECT_GE(graphics.right - graphics.left, graphics.bottom - graphics.top);
    // Widths between the least width and the full one are allowed, and the full width is accepted
    // even if it is smaller than that least width.
    EXPECT_TRUE(print.right - print.left == fw || print.right - print.left >= frontend::kTextSpotNarrowest);
    // the graphics reach as far right as the print window lets them
    EXPECT_LE(print.left - graphics.right, 8);
  }
  EXPECT_GE(print.left, 0);
  EXPECT_GE(print.top, 0);
  EXPECT_LE(print.right, c.width);
  EXPECT_LE(print.bottom, c.height);
  EXPECT_LE(whole.bottom, c.height);
  EXPECT_LE(whole.right, c.width);
  // The menu bar on one row.
  if (const HMENU bar = GetMenu(main); bar && GetMenuItemCount(bar) > 1) {
    // A menu bar that is too wide wraps, and the last entry then has a larger top than the first.
    // Equal tops therefore mean one row.
    RECT first, last;
    ASSERT_TRUE(GetMenuItemRect(main, bar, 0, &first));
    ASSERT_TRUE(GetMenuItemRect(main, bar, static_cast<UINT>(GetMenuItemCount(bar) - 1), &last));
    EXPECT_EQ(first.top, last.top);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DockingOnAScreen,
                         ::testing::Values(DockingCase{1024, 768, std::nullopt}, DockingCase{1280, 1024, std::nullopt},
                                           DockingCase{1280, 1024, RECT{5, 0, 1275, 1000}},
                                           DockingCase{1024, 768, RECT{0, 0, 1014, 744}},
                                           DockingCase{1024, 768, RECT{100, 50, 900, 700}}));

// Beside the column of the text windows the graphics take what the Print
// window at its full width leaves (a whole print line shows), down to
// kGraphicsLeast, below which the column narrows to kTextSpotNarrowest;
// the graphics never take the alternatives list's room.
TEST(Docking, TheGraphicsBesideTheColumnLeaveThePrintWindowItsFullWidth) {
  // At 1024 by 768 the result is 1008 - 584 + 7 = 431, and the wide screen gives 1906 - 584 + 7 =
  // 1329. With a Print window of 200 the column still keeps 400, so 1008 - 400 + 7 = 615. At 900
  // the sum would be 323 and is raised to 400; at 786 the column's 400 leaves 786 - 400 + 7 = 393.
  // The last row stops at GW, 200.
  struct Case {
    const char* name;
    int A, GW, text_width, want;
  } cases[] = {
      {"1024 by 768", 1008, 780, 584, 431},
      {"1280 by 1024", 1264, 1036, 584, 687},
      {"a wide screen: wider than high", 1906, 1678, 584, 1329},
      {"a narrow window: the graphics' least width", 786, 558, 584, 393},
      {"a narrow window: the column's least width", 900, 558, 584, 400},
      {"a narrow Print window: the column's least width", 1008, 780, 200, 615},
      {"the list's room kept", 700, 200, 584, 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frontend::WiGraphicsWidthBesideColumn(c.A, c.GW, c.text_width), c.want) << c.name;
}

// A Print window in the column beside the graphics gives a dialog that
// works them the height it needs below it, keeping at least
// kTextSpotLeast; one elsewhere, or one that leaves room, keeps its height.
TEST(Docking, APrintWindowInTheColumnMakesRoomForTheViewDialogBelowIt) {
  const RECT graphics{7, 78, 446, 517};
  // The wanted value is a new height, and 0 means that the window stays as it is. In the first row
  // the dialog's top would be 728 - 340 = 388, so a window starting at 78 may be 388 - 78 = 310
  // high. One that ends at 300 is above 388 already. With a dialog of 600 only 128 - 78 = 50 would
  // remain, too little, so nothing changes.
  struct Case {
    const char* name;
    RECT shown;
    int band_bottom, dialog_height, want;
  } cases[] = {
      {"too high: shortened", {446, 78, 1024, 456}, 728, 340, 310},
      {"room enough: kept", {446, 78, 1024, 300}, 728, 340, 0},
      {"too little would be left: kept", {446, 78, 1024, 456}, 728, 600, 0},
      {"not in the column: kept", {0, 600, 584, 978}, 728, 340, 0},
      {"no Print window", {}, 728, 340, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frontend::WiTextHeightAboveDialog(c.shown, graphics, c.band_bottom, c.dialog_height), c.want) << c.name;
}

// A main window that the user sized with room outside it for the text
// windows gives the graphics its whole width, wider than high; the Print
// window stands outside it.
TEST_F(MainWindow, AUsersWindowWithRoomOutsideGivesTheGraphicsItsWidth) {
  start(1280, 1024);
  toolbar();
  if (!wiMainState().command_window) press(GetDlgItem(main, 979));
  // 1000 by 600 on a screen of 1280 by 1024 leaves 424 pixels below the window, more than a text
  // window needs there.
  MoveWindow(main, 0, 0, 1000, 600, TRUE);
  frontend::witextplace();
  const HWND g = CreateWindowEx(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main, 0);
  SendMessage(main, WM_USER, static_cast<WPARAM>(g), 0);
  RECT whole, graphics, list, print;
  GetWindowRect(main, &whole);
  GetWindowRect(g, &graphics);
  GetWindowRect(wiMainState().list, &list);
  GetWindowRect(frontend::wiprintwindow()->frame, &print);
  EXPECT_EQ(whole.right - whole.left, 1000);  // the user's
  // The margin of 100 tells a graphics area that uses the width from one that is only slightly off
  // square.
  EXPECT_GT(graphics.right - graphics.left, graphics.bottom - graphics.top + 100);
  // the alternatives list at its least width, right of the graphics
  EXPECT_EQ(list.right - list.left, 12 * wiMainState().W + 3);
  EXPECT_GE(print.top, whole.bottom);
}

// A window the user placed keeps its place and size; one that is smaller
// than the layout wants grows, moved only as far as the screen needs.
TEST(Docking, TheMainWindowGrowsButNeverShrinksOrMovesBeyondNeed) {
  const RECT screen{0, 0, 1024, 768};
  // Width and height are treated separately, each taking the larger of current and wanted. Wanted
  // is 732 by 695. From 740 by 350 the window keeps 740 and grows to 695 high. From 300 wide at
  // left 600 it would end at 1332, so it moves left to 1024 - 732 = 292. A side longer than the
  // screen is cut to the screen.
  struct Case {
    const char* name;
    RECT current, wanted, want;
  } cases[] = {
      {"larger than wanted: kept", {5, 0, 1019, 744}, {10, 10, 742, 705}, {5, 0, 1019, 744}},
      {"smaller: grown in place", {204, 0, 944, 350}, {10, 10, 742, 705}, {204, 0, 944, 695}},
      {"wider only: keeps its width", {100, 0, 1000, 300}, {10, 10, 742, 705}, {100, 0, 1000, 695}},
      {"grown past the right edge: moved left", {600, 0, 900, 300}, {10, 10, 742, 705}, {292, 0, 1024, 695}},
      {"larger than the screen: the screen", {0, 0, 600, 350}, {0, 0, 1500, 900}, {0, 0, 1024, 768}},
  };
  for (const Case& c : cases) {
    const RECT r = frontend::WiDockGrow(c.current, c.wanted, screen);
    EXPECT_EQ(r.left, c.want.left) << c.name;
    EXPECT_EQ(r.top, c.want.top) << c.name;
    EXPECT_EQ(r.right, c.want.right) << c.name;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.name;
  }
}

// Where a text window goes: the screen's bottom-left corner, else clear of
// the main window beside it, else right of the docked graphics on a small
// screen, else in the band of the main
// window between its toolbar and its output area, at the band's bottom
// right; a band too low for it leaves the corner.
TEST(TextWindowPlace, ClearOfTheMainWindowElseInItsBandElseTheCorner) {
  const RECT screen{0, 0, 1280, 1024};
  const SIZE f{584, 378};
  // The frame is 584 by 378. In the free corner its top is 1024 - 378 = 646. In the band it ends
  // at the main window's right and the band's bottom: left 1275 - 584 = 691, top 870 - 378 = 492.
  // A stacked height of 378 lifts the next one to 114. Right of the graphics the strip is 1024 -
  // 498 = 526 wide, which narrows the frame; stacked there, the second starts at 78 + 378 = 456
  // and is cut at the band's bottom, 640.
  struct Case {
    const char* name;
    RECT main;
    int band_top, band_bottom, stacked;
    RECT want;
    // Left empty in the rows where no graphics window is docked; an empty rectangle takes the
    // place beside the graphics out of the choice.
    RECT graphics = {};
  } cases[] = {
      {"corner free", {204, 0, 944, 350}, 78, 300, 0, {0, 646, 584, 1024}},
      {"beside", {0, 0, 600, 800}, 78, 700, 0, {600, 0, 1184, 378}},
      {"the band's bottom right", {5, 0, 1275, 1000}, 78, 870, 0, {691, 492, 1275, 870}},
      {"the band's next one up", {5, 0, 1275, 1000}, 78, 870, 378, {691, 114, 1275, 492}},
      {"a band too low: the corner", {5, 0, 1275, 1000}, 78, 150, 0, {0, 646, 584, 1024}},
      // The small screen's main window at its left edge: right of the
      // graphics, as wide as the screen leaves; too narrow a strip is not
      // taken.
      {"right of the graphics", {0, 0, 740, 695}, 78, 565, 0, {498, 78, 1024, 456}, {12, 78, 498, 565}},
      {"right of the graphics, next one down", {0, 0, 740, 695}, 78, 640, 378, {498, 456, 1024, 640},
       {12, 78, 498, 565}},
      {"a strip too narrow: the band", {0, 0, 1000, 695}, 78, 565, 0, {416, 187, 1000, 565}, {12, 78, 700, 565}},
  };
  for (const Case& c : cases) {
    const RECT small{0, 0, 1024, 768};
    // The rows with docked graphics were worked out for the small screen and the others for the
    // large one, so the graphics rectangle also selects the screen.
    const RECT on = c.graphics.right > c.graphics.left ? small : screen;
    const RECT r = frontend::WiTextSpot(on, c.main, c.band_top, c.band_bottom, f, 1, c.stacked, c.graphics);
    EXPECT_EQ(r.left, c.want.left) << c.name;
    EXPECT_EQ(r.top, c.want.top) << c.name;
    EXPECT_EQ(r.right, c.want.right) << c.name;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.name;
  }
}

// A print window moved by the user stays where the user put it when the
// text windows are placed again (the first DISPLAY places them).
TEST_F(MainWindow, APrintWindowTheUserMovedStaysThere) {
  start(1280, 1024);
  toolbar();
  // The program places the window once itself, so that the move below differs from a place it has
  // chosen and counts as the user's.
  frontend::witextplace();
  ASSERT_NE(frontend::wiprintwindow(), nullptr);
  const HWND frame = frontend::wiprintwindow()->frame;
  MoveWindow(frame, 600, 500, 500, 300, TRUE);
  const HWND g = CreateWindowEx(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main, 0);
  SendMessage(main, WM_USER, static_cast<WPARAM>(g), 0);
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 600);
  EXPECT_EQ(r.top, 500);
  EXPECT_EQ(r.right - r.left, 500);
  EXPECT_EQ(r.bottom - r.top, 300);
}

// The output area shows its newest line after every output and after the
// docking layout gives it another height.
TEST_F(MainWindow, TheOutputAreaKeepsItsNewestLineInView) {
  start();
  toolbar();
  const HWND out = wiMainState().output;
  ASSERT_NE(out, HWND{0});
  // Many more lines than the output area shows at once, so it has to scroll to reach the end.
  for (int k = 0; k < 60; ++k) frontend::WiOutputAppend("line " + std::to_string(k) + "\n");
  // The text ends with a line break, so the edit control counts an empty line behind the newest
  // one: 60 lines count as 61 and the newest has index 59. The view must reach the end of the
  // count, and its first line may be no later than the newest, or only the empty line would be in
  // sight.
  auto newest_shown = [&] {
    const int lines = static_cast<int>(SendMessage(out, EM_GETLINECOUNT, 0, 0));
    const int first = static_cast<int>(SendMessage(out, EM_GETFIRSTVISIBLELINE, 0, 0));
    return first + frontend::wivisiblelines(out) >= lines && first <= lines - 2;
  };
  EXPECT_TRUE(newest_shown());
  const HWND g = CreateWindowEx(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main, 0);
  SendMessage(main, WM_USER, static_cast<WPARAM>(g), 0);  // docked: a lower output area
  EXPECT_TRUE(newest_shown());
  MoveWindow(main, 10, 10, 700, 900, TRUE);  // and higher again
  EXPECT_TRUE(newest_shown());
}

TEST_F(MainWindow, ToolbarRowsByState) {
  // The states are names that switch parts of the toolbar off. One row writes its state in small
  // letters, so the names have to be recognised in any case.
  struct Case {
    const char* name;
    std::vector<const char*> states;
    std::optional<std::string> module;
    bool status, toggle, cut;
  } cases[] = {
      {"both", {}, std::string("KELDAR"), true, true, true},
      {"no line mode", {"NoLinemodeToolbar"}, std::string("KELDAR"), true, false, true},
      {"no clipboard", {"noclipboardtoolbar"}, std::string("KELDAR"), true, true, false},
      {"module STATUS", {}, std::string("status"), false, true, true},
  };
  // One main window per process: the state changes between layouts; the
  // module name only decides at creation (the last case below).
  start();
  wiMainState().module = cases[0].module;
  toolbar();
  const frontend::WiMainState& s = wiMainState();
  for (const Case& c : cases) {
    if (c.module != cases[0].module) continue;
    SCOPED_TRACE(c.name);
    // States of the previous row would otherwise add up and hide more buttons than the row says.
    ui::menuTree().app_states.clear();
    for (const char* st : c.states) ui::menuTree().app_states.push_back(std::string(st));
    frontend::WiLayoutToolbar();
    EXPECT_EQ(IsWindowVisible(s.status) != 0, c.status);
    EXPECT_EQ(IsWindowVisible(s.toggle) != 0, c.toggle);
    EXPECT_EQ(IsWindowVisible(s.read) != 0, c.toggle);
    EXPECT_FALSE(IsWindowVisible(s.close));  // no command file open
    EXPECT_EQ(IsWindowVisible(s.cut) != 0, c.cut);
    if (c.states.size() == 1 && std::string(c.states[0]) == "NoLinemodeToolbar") {
      // One gap, not two, between the status button and cut.
      EXPECT_EQ(rect_in_main(s.cut).left, rect_in_main(s.status).right + 7);
    }
  }
  EXPECT_EQ(rect_in_main(s.status).left, 7);
  EXPECT_EQ(rect_in_main(s.status).right - rect_in_main(s.status).left, 23);
  EXPECT_EQ(rect_in_main(s.status).bottom - rect_in_main(s.status).top, 23);
}

TEST_F(MainWindow, NoStatusButtonForTheModuleStatus) {
  start();
  // Set before the toolbar is created, because the button is left out at creation and not merely
  // hidden by a later layout.
  wiMainState().module = std::string("status");
  toolbar();
  EXPECT_EQ(wiMainState().status, 0);
  // The toggle moves up to the left margin of 7 that the status button would have had.
  EXPECT_EQ(rect_in_main(wiMainState().toggle).left, 7);
}

TEST_F(MainWindow, AButtonPastTheOutputWidthIsHiddenNotClipped) {
  start();
  toolbar();
  const frontend::WiMainState& s = wiMainState();
  MoveWindow(main, 0, 0, 150, 300, TRUE);  // client narrower than the row
  frontend::WiLayoutToolbar();
  RECT c;
  GetClientRect(main, &c);
  // The usable width is the client's width less a margin of 7 on either side.
  const int ow = c.right - c.left - 14;
  for (HWND b : {s.status, s.toggle, s.read, s.cut, s.copy, s.paste}) {
    const RECT r = rect_in_main(b);
    EXPECT_EQ(r.right - r.left, 23);  // never clipped
    // A button is shown only if its right edge still lies within that width. Its rectangle stays
    // at the full 23 pixels when it does not, so widening the window needs no new size for it.
    EXPECT_EQ(IsWindowVisible(b) != 0, r.right <= ow) << GetDlgCtrlID(b);
  }
  EXPECT_FALSE(IsWindowVisible(s.paste));
}

TEST_F(MainWindow, TheMenuBarAndToolbarCreateOperationsAreCalled) {
  // The operations are set before the start, because the start and the toolbar creation are what
  // call them.
  bar->ops.create = &record_menubar;
  LuMenuItem* tools = ui::LuMenuItemNew(LuItemType::ToolBar, root->first_child);
  tools->label = {"Tools"};
  tools->ops.create = &record_create;
  start();
  toolbar();
  // The order counts as well: the menu bar exists before the toolbar item is asked to create its
  // buttons.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"menubar", "create Tools"}));
  EXPECT_EQ(GetMenu(main), static_cast<HMENU>(bar->window));
  EXPECT_EQ(tools->window, 0);  // handed the main window only while it creates
}

TEST_F(MainWindow, MenuCommandsAndPullDownsReachTheirItems) {
  start();
  toolbar();
  LuMenuItem* run = bar->first_child;  // PullDown "Run"
  ASSERT_EQ(run->type, LuItemType::PullDown);
  // Opening its popup shows the pull-down's entries.
  run->first_child->ops.show = &record_show;
  // The popup's handle in the item is what the message below is matched with; opening it makes the
  // front end call the show operation of the entries in it.
  run->window = CreatePopupMenu();
  SendMessage(main, WM_INITMENUPOPUP, static_cast<WPARAM>(run->window), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"show Print File"}));
  // "Go" of the pull-down "Other" carries the command number 4321.
  LuMenuItem* go = bar->first_child->next->first_child;
  ASSERT_EQ(ui::LuItemLabel(go), "Go");
  // For a menu entry the window field holds the command number instead of a handle, and an
  // incoming WM_COMMAND is matched with it.
  go->window = 4321;
  SendMessage(main, WM_COMMAND, 4321, 0);
  EXPECT_EQ(g_actions, (std::vector<std::string>{"Oth+Go+Acc"}));
  SendMessage(main, WM_COMMAND, 4322, 0);  // no item has it: nothing runs
  EXPECT_EQ(g_actions.size(), 1u);
}

TEST_F(MainWindow, TheEightButtonsSendTheirLines) {
  start();
  toolbar();
  press(wiMainState().toggle);
  const frontend::WiMainState& s = wiMainState();
  ASSERT_TRUE(s.command_window);
  // The index is the button's place in the state's array, and the line is what a press enters as
  // if it had been typed. The command window echoes the line, so the output area shows what was
  // sent.
  struct Case {
    int index;
    const char* line;
  } cases[] = {{0, ".."}, {1, "#"}, {2, ":"}, {3, ";"}, {4, "?"}, {5, "??"}, {6, "@"}, {7, "@ 1"}};
  for (const Case& c : cases) {
    // Emptied before the press, so the echo stands at the very start of the text and can be
    // compared from there.
    SetWindowText(s.output, "");
    press(s.buttons[c.index]);
    EXPECT_EQ(output().substr(0, std::string(c.line).size() + 2), std::string(c.line) + "\r\n") << c.index;
  }
  // Row 4 only while a command file is open.
  EXPECT_FALSE(IsWindowVisible(s.buttons[6]));
  EXPECT_TRUE(IsWindowVisible(s.buttons[5]));
}

// The alternatives list: a click selects, a double click or Return enters
// the alternative, Escape goes up a level; the menu level is where it was
// for a mere selection.
TEST_F(MainWindow, TheAlternativesListSelectsOnAClickAndEntersOnADoubleClickOrReturn) {
  start();
  toolbar();
  press(wiMainState().toggle);
  const frontend::WiMainState& s = wiMainState();
  ASSERT_TRUE(s.command_window);
  int run = -1;
  for (std::size_t i = 0; i < s.alternatives.size(); ++i)
    if (s.alternatives[i] == "RUN") run = static_cast<int>(i);
  ASSERT_GE(run, 0) << "no RUN among the alternatives";
  // The steps build on one another: the double click goes down into RUN, Escape comes back up, and
  // Return goes down again. Their order cannot be changed without changing the expected levels.
  struct Step {
    const char* name;
    int action;  // 0 click, 1 double click, 2 Return, 3 Escape
    bool at_bar;  // the menu bar is the level afterwards
    const char* sent;  // the line echoed, "" for none
  } steps[] = {
      {"click", 0, true, ""},
      {"double click", 1, false, "RUN\r\n"},
      {"Escape", 3, true, "..\r\n"},
      {"click again", 0, true, ""},
      {"Return", 2, false, "RUN\r\n"},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    SetWindowText(s.output, "");
    // The lines change with the menu level, so RUN is looked up again before each step. Inside RUN
    // it may be absent, and the old index is then kept; the Escape step does not use it.
    int line = run;
    for (std::size_t i = 0; i < s.alternatives.size(); ++i)
      if (s.alternatives[i] == "RUN") line = static_cast<int>(i);
    if (st.action == 0) {
      ASSERT_TRUE(drive::SelectLines(s.list, {line}));
    } else if (st.action == 1) {
      RECT r;
      // The item's rectangle is in the list's client coordinates, while injected mouse input takes
      // screen coordinates, hence the conversion of its middle point.
      ASSERT_EQ(SendMessage(s.list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&r)), 0);
      POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      ClientToScreen(s.list, &at);
      // A double click is a full click followed by a second press that carries the double click
      // mark, then its release. The first click alone only selects.
      InjectButton(at, true, 0);
      InjectButton(at, false, 0);
      InjectButton(at, true, 0, true);
      InjectButton(at, false, 0);
    } else {
      // LB_SETCURSEL changes the selection without notifying the parent, so whatever is sent
      // afterwards comes from the Return key alone.
      if (st.action == 2) SendMessage(s.list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
      SetFocus(s.list);
      drive::PressKey(st.action == 2 ? VK_RETURN : VK_ESCAPE);
    }
    drive::Pump();
    EXPECT_EQ(output().substr(0, std::string(st.sent).size()), st.sent);
    // Comparing the beginning of the text with an empty string holds for any text, so a step that
    // must send nothing needs this check of its own.
    if (!*st.sent) {
      EXPECT_EQ(output(), "");
    }
    EXPECT_EQ(ui::LuDialogStackTop() == bar, st.at_bar);
  }
}

TEST_F(MainWindow, SwitchingOffMidCommandSendsAbort) {
  start();
  toolbar();
  const frontend::WiMainState& s = wiMainState();
  press(s.toggle);  // on
  SetWindowText(s.output, "");
  // At the menu bar no command is under way, so there is nothing to break off.
  press(s.toggle);  // off at the top level: nothing sent
  EXPECT_EQ(output(), "");
  press(s.toggle);  // on
  // RUN alone only opens its menu, which then stands on top of the dialog stack in place of the
  // menu bar. Switching off has to bring the stack back, or the half command would still wait
  // behind the hidden window.
  frontend::WiCommandInput("RUN\r\n", true);  // half a command: the Run menu waits
  EXPECT_NE(ui::LuDialogStackTop(), bar);
  SetWindowText(s.output, "");
  press(s.toggle);  // off mid-command
  EXPECT_EQ(output().substr(0, 4), "..\r\n");
  EXPECT_EQ(ui::LuDialogStackTop(), bar);
  EXPECT_FALSE(IsWindowVisible(s.input));
}

TEST_F(MainWindow, ReturnInTheInputFieldSendsTheLineAndEmptiesIt) {
  start();
  toolbar();
  const frontend::WiMainState& s = wiMainState();
  press(s.toggle);
  // The line feed at the end is typed as the Return key, which sends the line.
  ASSERT_TRUE(drive::Type(s.input, "RUN\n"));
  drive::Pump();
  EXPECT_EQ(GetWindowText(s.input), "");
  EXPECT_NE(output().find("RUN\r\n"), std::string::npos);
  EXPECT_EQ(GetWindowText(s.prompt), frontend::LuTtyPromptText());
  // The list shows the Run menu's alternatives, Exit last behind the separator.
  const std::vector<std::string> lines = drive::ListLines(s.list);
  // The two entries looked at below are counted from the end, so the list must hold at least two.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "EXIT");
  EXPECT_EQ(lines[lines.size() - 2], "- - - - - -");
  // Selecting the separator sends nothing and leaves no line selected.
  SetWindowText(s.output, "");
  // The separator is the line before the last. It is a list entry like the others to the control,
  // so the front end has to refuse it and take the selection back.
  ASSERT_TRUE(drive::SelectLines(s.list, {static_cast<int>(lines.size()) - 2}));
  drive::Pump();
  EXPECT_EQ(output(), "");
  EXPECT_TRUE(drive::SelectedLines(s.list).empty());
}

TEST_F(MainWindow, AChosenCommandFileIsReadAndItsFolderRemembered) {
  start();
  toolbar();
  frontend::testing_support::set_fixed_clock();
  const std::string dir = ::testing::TempDir() + "winfront_chooser";
  std::filesystem::create_directories(dir + "/my runs");
  // The blank in the folder's name makes the path depend on being quoted as one token in the
  // command line.
  const std::string file = dir + "/my runs/go.jnl";
  { std::ofstream(file) << "OTHER GO\n"; }
  // The answer is queued before the press, because the chooser is opened and answered inside it.
  // The file is already written and closed at that point, so its line can be read.
  QueueFileAnswer(file);
  press(wiMainState().read);
  EXPECT_EQ(g_actions, (std::vector<std::string>{"Oth+Go+Acc"}));
  // The folder is kept without its closing separator, the path cut at the chooser's file offset.
  EXPECT_EQ(wiMainState().command_folder, dir + "/my runs");
  EXPECT_EQ(Choosers().back().title, "Command Input File");
}

// ------------------------------------------------------------ dialogs

class Dialogs : public MainWindow {
 protected:
  LuMenuItem* dialog = nullptr;
  // The main window is started before the dialog item is made. The item has no window yet: a test
  // creates the frame with WiDialogCreate before it puts controls in it.
  void SetUp() override {
    MainWindow::SetUp();
    start();
    dialog = ui::LuMenuItemNew(LuItemType::DialogBox, root);
    dialog->label = {"Frame"};
  }
  // The item's frame must exist already, since the control is made as its child. Each control
  // takes a fresh number, which keeps the numbers in a dialog apart.
  HWND control(int x, int y, int w, int h, LuMenuItem* in = nullptr) {
    LuMenuItem* d = in ? in : dialog;
    return CreateWindowEx(0, "button", "b", WS_CHILD | WS_VISIBLE, x, y, w, h, static_cast<HWND>(d->window),
                          static_cast<HMENU>(frontend::WiNextControlNumber()));
  }
};

TEST_F(Dialogs, TemplatesAsTheProgramHoldsThem) {
  const DLGTEMPLATE d = frontend::WiDialogTemplate();
  // DS_SETFONT makes the point size part of the template. With it the sizes, which are in dialog
  // units, are scaled by that font and not by the system's.
  EXPECT_EQ(d.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
  EXPECT_EQ(d.x, 50);
  EXPECT_EQ(d.cx, 86);
  EXPECT_EQ(d.cy, 33);
  EXPECT_EQ(d.caption, "General");
  EXPECT_EQ(d.pointSize, 8);
  const DLGTEMPLATE s = frontend::WiStartupTemplate();
  EXPECT_EQ(s.cx, 183);
  EXPECT_EQ(s.cy, 92);
  EXPECT_EQ(s.caption, "Dialog");
}

TEST_F(Dialogs, PosGlobPlacesTheDialogOnTheScreen) {
  // The position is taken as screen pixels. A left of -1 marks the row in which the frame would
  // reach past the screen, where its right and bottom edges are checked instead, because its size
  // depends on the window borders.
  struct Case {
    float x, y;
    int left, top;
  } cases[] = {{1, 150, 1, 150}, {1000, 760, -1, -1}};
  for (const Case& c : cases) {
    LuMenuItem* d = ui::LuMenuItemNew(LuItemType::DialogBox, root);
    d->pos_glob = {c.x, c.y};
    frontend::WiDialogCreate(d);
    RECT r;
    GetWindowRect(static_cast<HWND>(d->window), &r);
    if (c.left >= 0) {
      EXPECT_EQ(r.left, c.left);
      EXPECT_EQ(r.top, c.top);
    } else {
      EXPECT_EQ(r.right, 1024);  // moved left and up only as far as needed
      EXPECT_EQ(r.bottom, 768);
    }
  }
}

TEST_F(Dialogs, ADialogOpenedTwiceIsListedOnce) {
  frontend::WiDialogCreate(dialog);
  frontend::WiDialogCreate(dialog);
  // Entering a dialog that is already in the list changes nothing, so one removal on hiding is
  // enough to take it out.
  frontend::WiOpenDialogListSet(dialog, true);
  EXPECT_EQ(frontend::WiOpenDialogList(), std::vector<LuMenuItem*>{dialog});
  EXPECT_EQ(GetWindowText(static_cast<HWND>(dialog->window)), "Frame");
  frontend::WiDialogHide(dialog);
  EXPECT_TRUE(frontend::WiOpenDialogList().empty());
  EXPECT_FALSE(IsWindowVisible(static_cast<HWND>(dialog->window)));
}

TEST_F(Dialogs, FittedToItsShownControls) {
  frontend::WiDialogCreate(dialog);
  const HWND shown = control(10, 20, 60, 30);
  const HWND hidden = control(200, 200, 60, 30);
  // Hidden first, so that it is WiShowControl that brings it into view and into the extent.
  ShowWindow(shown, SW_HIDE);
  // The extent is shared by the controls shown one after another, so it is reset first, grown by
  // each control shown and read by the fit. Without the reset the previous dialog's controls would
  // still count.
  frontend::WiResetShownExtent();
  frontend::WiShowControl(shown, true);
  ShowWindow(hidden, SW_HIDE);
  frontend::WiFitDialog(dialog);
  RECT d, c;
  GetWindowRect(static_cast<HWND>(dialog->window), &d);
  GetWindowRect(shown, &c);
  const frontend::WiMainState& s = wiMainState();
  // The frame ends W + 6 beyond the shown control's right edge and H + 6 below its bottom. The
  // hidden control at 200, 200 would have pushed both edges much further out.
  EXPECT_EQ(d.right, c.right + s.W + 6);
  EXPECT_EQ(d.bottom, c.bottom + s.H + 6);
  EXPECT_TRUE(IsWindowEnabled(shown));
}

TEST_F(Dialogs, FittedAtLeastAsWideAsItsTitle) {
  struct Case {
    const char* title;
    bool title_wins;
  } cases[] = {{"Frame", false}, {"Assign Wave Spectrum Shape to the Sea States of the Statistics", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    LuMenuItem* d = ui::LuMenuItemNew(LuItemType::DialogBox, root);
    d->label = {c.title};
    frontend::WiDialogCreate(d);
    const HWND w = static_cast<HWND>(d->window);
    const HWND small = control(10, 20, 60, 30, d);
    frontend::WiResetShownExtent();
    frontend::WiShowControl(small, true);
    frontend::WiFitDialog(d);
    RECT r, cr;
    GetWindowRect(w, &r);
    GetWindowRect(small, &cr);
    const HDC dc = GetDC(w);
    // The title is measured in the stock dialog font, so the expected width follows from the same
    // system measures as the window's and not from a fixed number.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE title{};
    GetTextExtentPoint32(dc, c.title, &title);
    ReleaseDC(w, dc);
    // Two caption heights are added to the text for what stands beside it in the title bar.
    EXPECT_GE(r.right - r.left, title.cx + 2 * GetSystemMetrics(SM_CYCAPTION));
    if (!c.title_wins) {
      EXPECT_EQ(r.right, cr.right + wiMainState().W + 6);
    }
  }
}

// A shown dialog blocks the main window until the last one is hidden;
// Escape hides it; a box without owner or of the main window belongs to it.
TEST_F(Dialogs, AShownDialogBlocksTheMainWindowOwnsItsBoxesAndEscapeClosesIt) {
  frontend::WiDialogCreate(dialog);
  const HWND w = static_cast<HWND>(dialog->window);
  const HWND field = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 20, 80, 20, w,
                                    static_cast<HMENU>(frontend::WiNextControlNumber()));
  ASSERT_TRUE(IsWindowEnabled(main));
  frontend::WiDialogShow(dialog);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_FALSE(IsWindowEnabled(main));
  EXPECT_EQ(frontend::WiWorkingDialog(), w);
  // A request without an owner or with the main window is moved to the shown dialog, because the
  // main window is disabled then. A control inside the dialog is kept as the owner.
  struct Case {
    std::uintptr_t owner;
    HWND box_owner;
  } cases[] = {{ui::kOwnerBox, w}, {static_cast<std::uintptr_t>(main), w}, {static_cast<std::uintptr_t>(field), field}};
  for (const Case& c : cases) {
    frontend::WiMessageShow(102, c.owner, "bad value");
    ASSERT_FALSE(MessageBoxes().empty());
    EXPECT_EQ(MessageBoxes().back().owner, c.box_owner);
    EXPECT_EQ(MessageBoxes().back().caption, "Error");
    EXPECT_TRUE(IsWindowVisible(w));
    const std::vector<HWND> tops = ChildWindows(0);
    EXPECT_NE(std::find(tops.begin(), tops.end(), w), tops.end());
    // The top-level windows are listed from the lowest to the highest, so the larger index is the
    // window further up. Closing a box must not bring the main window in front of the dialog.
    EXPECT_GT(std::find(tops.begin(), tops.end(), w) - tops.begin(), std::find(tops.begin(), tops.end(), main) - tops.begin())
        << "the dialog went below the main window";
  }
  // The key goes to the focused control, so the dialog has to notice Escape while the user is in
  // one of its fields.
  SetFocus(field);
  drive::PressKey(VK_ESCAPE);
  drive::Pump();
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(frontend::WiWorkingDialog(), 0);
}

TEST_F(Dialogs, LabelSizeAndPlace) {
  frontend::WiDialogCreate(dialog);
  const frontend::WiMainState& s = wiMainState();
  // A position is given in columns and rows: 3, 2 becomes 3 x W and 2 x H pixels. Position 0, 0
  // becomes 1, 1, because a pixel value is at least 1.
  struct Case {
    const char* text;
    bool pos;
    ui::LuPair at;
    int left, top;
  } cases[] = {
      {"Count", true, {3, 2}, 3 * s.W, 2 * s.H},
      {"WWWWWWWWWW", true, {0, 0}, 1, 1},  // wide letters: the pixel width wins
      {"iiii", false, {}, s.W, s.H},       // no PosLab: column 1, row 1
  };
  for (const Case& c : cases) {
    LuMenuItem* f = ui::LuMenuItemNew(LuItemType::InputField, dialog);
    f->label = {c.text};
    f->has_pos_lab = c.pos;
    f->pos_lab = c.at;
    const HWND l = frontend::WiLabelCreate(f);
    ASSERT_NE(l, 0);
    RECT r;
    GetWindowRect(l, &r);
    POINT p{r.left, r.top};
    ScreenToClient(static_cast<HWND>(dialog->window), &p);
    EXPECT_EQ(p.x, c.left) << c.text;
    EXPECT_EQ(p.y, c.top) << c.text;
    // The label is at least as wide as its characters times W and grows to the measured pixel
    // width when the letters are wider than that.
    const int chars = static_cast<int>(std::string(c.text).size()) * s.W;
    EXPECT_EQ(r.right - r.left, std::max(chars, frontend::witextwidth(c.text, 0))) << c.text;
    EXPECT_EQ(r.bottom - r.top, s.H);
    EXPECT_FALSE(IsWindowVisible(l));  // shown later by the widget
  }
}

TEST_F(Dialogs, BusyWindowOnlyWhenSwitchedOnAndItsAbortIsAnInterrupt) {
  frontend::WiBusyMessageShow("Running");
  EXPECT_EQ(frontend::WiBusyDialog(), nullptr);  // busy messages are off at start
  EXPECT_EQ(frontend::WiInterruptPending(), 0);
  frontend::WiSetBusyMessages(true);
  frontend::WiBusyMessageShow("Running");
  LuMenuItem* busy = frontend::WiBusyDialog();
  ASSERT_NE(busy, nullptr);
  EXPECT_TRUE(frontend::WiBusyShown());
  EXPECT_EQ(GetWindowText(static_cast<HWND>(busy->window)), "Interrupt");
  // The window's first child is the message line, and the buttons follow it as siblings in the
  // order Abort, Close, Dismiss.
  LuMenuItem* abort = busy->first_child->next;
  ASSERT_EQ(ui::LuItemLabel(abort), " Abort ");
  ASSERT_EQ(ui::LuItemLabel(abort->next), " Close ");
  ASSERT_EQ(ui::LuItemLabel(abort->next->next), " Dismiss ");
  // A press waiting in the queue on each of the three buttons, in turn.
  struct Case {
    LuMenuItem* button;
    int interrupt;
    bool messages_after;  // a later busy message shows the window again
  } cases[] = {{abort->next, 0, true}, {abort, 1, true}, {abort->next->next, 0, false}};
  // Dismiss comes last because it switches the messages off, and the rows before it need the
  // window to come up again.
  for (const Case& c : cases) {
    SCOPED_TRACE(*ui::LuItemLabel(c.button));
    // Abort sets the flag, and it stays set until taken back here; the row after it would
    // otherwise see the old interrupt.
    ui::set_interrupt_flag(false);
    frontend::WiBusyMessageShow("Again");
    ASSERT_TRUE(frontend::WiBusyShown());
    EXPECT_EQ(ui::LuItemLabel(busy->first_child), "Again");
    ASSERT_NE(c.button->window, 0);  // the push-button widget made its control
    EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(c.button->window)));
    // Posted and not sent, so the press waits in the queue as it does while a command is
    // computing. It is WiInterruptPending that looks for it and acts on it.
    PostMessage(static_cast<HWND>(c.button->window), WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(frontend::WiInterruptPending(), c.interrupt);
    EXPECT_EQ(ui::interrupt_flag(), c.interrupt == 1);
    EXPECT_FALSE(frontend::WiBusyShown());
    // After Abort the window counts as no longer shown but is still on the screen; after the other
    // two buttons it is hidden as well.
    EXPECT_EQ(IsWindowVisible(static_cast<HWND>(busy->window)) != 0, c.interrupt == 1);
    PumpUntilIdle();
    frontend::WiBusyMessageShow("Later");
    EXPECT_EQ(frontend::WiBusyShown(), c.messages_after);
  }
  // The dispatch closes the window when the callback has returned.
  frontend::WiSetBusyMessages(true);
  frontend::WiInterruptOffer("Running");
  ASSERT_TRUE(frontend::WiBusyShown());
  frontend::WiInterruptClose();
  EXPECT_FALSE(frontend::WiBusyShown());
  EXPECT_FALSE(IsWindowVisible(static_cast<HWND>(busy->window)));
}

// ------------------------------------------------------------ text windows

class TextWindows : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    start();
    // The profile entry has the form name, driver, port, and the hardcopy takes its printer from
    // it.
    WriteProfileString("windows", "device", "Fixture,fixdrv,fixture");
    SetPrinterPage(850, 1100, 100);
  }
  frontend::WiTextWindow* print() { return frontend::wiprintwindow(); }
};

TEST_F(TextWindows, AppendsByLimit) {
  const HWND edit = CreateWindowEx(0, "edit", "", WS_POPUP | ES_MULTILINE, 0, 0, 200, 100, 0, 0);
  SendMessage(edit, EM_LIMITTEXT, 40000, 0);
  // 9,800 characters in lines of 99 and a line feed, then 500 more.
  std::string held;
  while (held.size() < 9800) held += std::string(99, 'a') + "\n";
  held.resize(9800);
  frontend::wiappendtext(held, edit, 0);
  // Each of the 98 lines has gained a carriage return, so the control now holds 9,898 characters.
  const std::string present = GetWindowText(edit);
  // Trimming cuts at the first line end from the middle on. The middle is 4,949 and the next line
  // feed is at 5,049, so 50 whole lines go and the rest starts at a line's beginning.
  const std::size_t cut = present.find('\n', present.size() / 2);
  // 9,898 and the new 500 are more than the limit of 10,000, which sets off the trimming.
  frontend::wiappendtext(std::string(499, 'b') + "\n", edit, 10000);
  const std::string after = GetWindowText(edit);
  EXPECT_EQ(after, present.substr(cut + 1) + std::string(499, 'b') + "\r\n");
  // A text as long as the limit takes the control's place entirely: 20 characters at a limit of 20
  // leave nothing of the old text, while a single character is added behind it.
  struct Case {
    const char* name;
    std::string text;
    int limit;
    bool replaces;
  } cases[] = {{"empty control", "x\n", 0, true}, {"at the limit", std::string(20, 'c'), 20, true},
               {"under the limit", "d", 20, false}};
  for (const Case& c : cases) {
    SetWindowText(edit, c.replaces && std::string(c.name) == "empty control" ? "" : "keep");
    frontend::wiappendtext(c.text, edit, c.limit);
    const std::string want = frontend::wicrlf(c.text);
    EXPECT_EQ(GetWindowText(edit), c.replaces ? want : "keep" + want) << c.name;
  }
}

TEST_F(TextWindows, CrlfAddsOnlyMissingCarriageReturns) {
  EXPECT_EQ(frontend::wicrlf("\na\r\nb\nc"), "\r\na\r\nb\r\nc");
}

TEST_F(TextWindows, ThreeLineHardcopy) {
  frontend::wihardcopy("a\r\nbb\r\n", print());
  ASSERT_FALSE(PrintedDocuments().empty());
  const PrintedDocument& d = PrintedDocuments().back();
  EXPECT_EQ(d.name, "Print");
  EXPECT_TRUE(d.ended);
  ASSERT_EQ(d.pages.size(), 1u);
  // The line break at the end of the text does not print an empty third line.
  ASSERT_EQ(d.pages[0].size(), 2u);
  EXPECT_EQ(d.pages[0][0].text, "a");
  EXPECT_EQ(d.pages[0][1].text, "bb");
  // The first line starts at the top of the page and the second somewhere below it; the distance
  // depends on the printer's font.
  EXPECT_EQ(d.pages[0][0].y, 0);
  EXPECT_GT(d.pages[0][1].y, 0);
}

TEST_F(TextWindows, SelectedCharactersThreeToSevenPrintExactly) {
  frontend::witextshow(print(), "0123456789");
  // The end of a selection is exclusive, so 3 to 8 covers the characters 3 to 7.
  SendMessage(print()->text, EM_SETSEL, 3, 8);
  EXPECT_EQ(frontend::wiselectedtext(print()->text), "34567");
  SendMessage(print()->frame, WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), static_cast<LPARAM>(print()->buttons[3].window));
  ASSERT_FALSE(PrintedDocuments().empty());
  EXPECT_EQ(PrintedDocuments().back().pages.at(0).at(0).text, "34567");
  // Equal start and end only place the caret, so the selection is empty.
  SendMessage(print()->text, EM_SETSEL, 4, 4);
  const std::size_t docs = PrintedDocuments().size();
  const std::size_t boxes = MessageBoxes().size();
  SendMessage(print()->frame, WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), static_cast<LPARAM>(print()->buttons[3].window));
  EXPECT_EQ(PrintedDocuments().size(), docs);  // nothing selected: nothing printed, and said so
  ASSERT_EQ(MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(MessageBoxes().back().text, "No text is selected: select the lines to print first.\n");
  EXPECT_EQ(MessageBoxes().back().owner, print()->frame);
}

TEST_F(TextWindows, PageAndDocumentFailures) {
  // Each failure is said in a box over the Print window.
  struct Case {
    const char* name;
    PrinterCall call;
    std::size_t documents;
    bool ended;
    const char* said;
  } cases[] = {{"document", PrinterCall::StartDoc, 0, false, "The printer does not take the print"},
               {"page end", PrinterCall::EndPage, 1, false, "The printer stopped taking the pages"},
               {"printer", PrinterCall::CreateDC, 0, false, "cannot be opened: the text is not printed."}};
  std::size_t before = PrintedDocuments().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the next call of this kind fails, so the rows do not disturb one another.
    FailPrinterCall(c.call, 1);
    const std::size_t boxes = MessageBoxes().size();
    frontend::wihardcopy("one\r\ntwo\r\n", print());
    ASSERT_EQ(PrintedDocuments().size(), before + c.documents);
    if (c.documents) {
      EXPECT_EQ(PrintedDocuments().back().ended, c.ended);
    }
    ASSERT_EQ(MessageBoxes().size(), boxes + 1);
    EXPECT_NE(MessageBoxes().back().text.find(c.said), std::string::npos) << MessageBoxes().back().text;
    EXPECT_EQ(MessageBoxes().back().owner, print()->frame);
    before = PrintedDocuments().size();
  }
  // The three fields are there but empty, so the entry exists and still names no printer.
  WriteProfileString("windows", "device", ",,");
  const std::size_t boxes = MessageBoxes().size();
  frontend::wihardcopy("one\r\n", print());
  EXPECT_EQ(PrintedDocuments().size(), before);  // no printer named: nothing, and said so
  ASSERT_EQ(MessageBoxes().size(), boxes + 1);
  // Searching backwards from position 0 can match only at the start, which makes this a test of
  // the message's beginning.
  EXPECT_EQ(MessageBoxes().back().text.rfind("No printer is set up: the text is not printed.", 0), 0u);
}

TEST_F(TextWindows, StopLeavesTheRestOfTheCommandOut) {
  // The poll answers 1 while printing may go on and 2 once the user has stopped it.
  EXPECT_EQ(frontend::witextpoll(), 1);
  const HWND stop = frontend::witextstop();
  ASSERT_NE(stop, 0);
  EXPECT_EQ(GetWindowText(stop), " Stop ");
  // The press stays in the queue until the poll looks for it, so Stop works while a command prints
  // without returning to the main loop.
  PostMessage(stop, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(frontend::witextpoll(), 2);
  PumpUntilIdle();
  // The press has been consumed by now, so the stop is remembered and not read from the queue
  // again.
  EXPECT_EQ(frontend::witextpoll(), 2);  // earlier in the command
  frontend::witextcommandstart();
  EXPECT_EQ(frontend::witextpoll(), 1);  // the next command prints again
}

TEST_F(TextWindows, AClosedPrintWindowComesBackWhereItWas) {
  frontend::witextshow(print(), "first\r\n");
  const HWND frame = print()->frame;
  ASSERT_NE(frame, 0);
  MoveWindow(frame, 120, 130, 400, 300, TRUE);
  DestroyWindow(frame);
  // The window's record outlives the frame. It drops the handle but keeps the place and size, from
  // which the next output builds a new frame.
  EXPECT_EQ(print()->frame, 0);
  EXPECT_FALSE(print()->shown);
  frontend::witextshow(print(), "second\r\n");
  ASSERT_NE(print()->frame, 0);
  RECT r;
  GetWindowRect(print()->frame, &r);
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.top, 130);
  EXPECT_EQ(r.right - r.left, 400);
  // The text went with the old frame, so only the new output is there.
  EXPECT_EQ(GetWindowText(print()->text), "second\r\n");
  EXPECT_TRUE(IsWindowVisible(print()->frame));
}

TEST_F(TextWindows, ThePrintWindowTrimsFromTheFirstCommandOnAndKeepsTheWholeLastPrint) {
  EXPECT_EQ(print()->limit, 30000);
  EXPECT_FALSE(print()->trim);
  EXPECT_EQ(print()->title, "    Print");
  // Before the first command nothing is dropped, past the limit too.
  const std::string early = std::string(99, 'e') + "\r\n";
  for (int i = 0; i < 350; ++i) frontend::witextshow(print(), early);
  // 350 x 101 = 35,350 characters, above the limit of 30,000 and still complete.
  EXPECT_EQ(GetWindowTextLength(print()->text), 350 * 101);
  frontend::witextcommandstart();
  EXPECT_TRUE(print()->trim);
  // A print longer than the limit is kept whole; what came before it goes.
  const std::string line = std::string(99, 'p') + "\r\n";
  for (int i = 0; i < 400; ++i) frontend::witextshow(print(), line);
  std::string all = GetWindowText(print()->text);
  // 400 x 101 = 40,400 characters, again above the limit. The limit therefore bounds what is left
  // of older prints and not the print that is under way.
  EXPECT_EQ(all.size(), 400u * 101);
  EXPECT_EQ(all.find('e'), std::string::npos);
  // The next command's print trims the older one again, down to the limit.
  frontend::witextcommandstart();
  const std::string next = std::string(99, 'q') + "\r\n";
  for (int i = 0; i < 50; ++i) frontend::witextshow(print(), next);
  all = GetWindowText(print()->text);
  EXPECT_LE(all.size(), 30000u);
  // Trimming removes part of the older text and not the whole of it: the 50 new lines are only
  // 5,050 characters, so the rest is left from the print before.
  EXPECT_GT(all.size(), 15000u);
  ASSERT_GE(all.size(), 50u * 101);
  // Whatever is trimmed at the front, the last 50 lines must be the complete new print.
  EXPECT_EQ(all.substr(all.size() - 50 * 101), [&] {
    std::string t;
    for (int i = 0; i < 50; ++i) t += next;
    return t;
  }());
  // Cleared, the window trims from its new start.
  SendMessage(print()->text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  frontend::witextshow(print(), next);
  EXPECT_EQ(GetWindowText(print()->text), next);
}

TEST_F(TextWindows, FewerThanFourLinesLeaveNoButtonRow) {
  frontend::witextshow(print(), "x");
  const HWND frame = print()->frame;
  const SIZE cell = frontend::wicharcell(print()->buttons[0].window);
  // Five cells and 16 pixels hold four lines of text and the button row, and 40 more leave room
  // for the frame's caption and borders. That row is close to the limit; 400 and 60 are far on
  // either side of it.
  struct Case {
    int height;
    bool row;
  } cases[] = {{400, true}, {cell.cy * 5 + 16 + 40, true}, {60, false}};
  for (const Case& c : cases) {
    MoveWindow(frame, 0, 0, 400, c.height, TRUE);
    RECT client, text;
    GetClientRect(frame, &client);
    GetWindowRect(print()->text, &text);
    // The button row takes a cell height plus 8 and the spacing another 8. What remains, divided
    // by the cell height, is the number of whole text lines.
    const int rows = (client.bottom - (cell.cy + 8) - 8) / cell.cy;
    EXPECT_EQ(rows >= 4, c.row) << c.height;
    // Without the button row the text takes the entire client height, so a very low window still
    // shows as much text as it can.
    EXPECT_EQ(text.bottom - text.top, client.bottom - (c.row ? cell.cy + 16 : 0)) << c.height;
  }
}

// ------------------------------------------------------------ printer, boxes

int g_ini_changes = 0;
// Stands for another program's window. It counts the notices of a changed system profile and
// leaves the rest to the default handling.
LRESULT other_program(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_WININICHANGE) ++g_ini_changes;
  return DefWindowProc(h, msg, w, l);
}

TEST_F(TextWindows, PrinterSetupStaysInTheProgramsProfile) {
  WNDCLASS wc;
  wc.lpfnWndProc = &other_program;
  wc.lpszClassName = "OtherProgram";
  ASSERT_NE(RegisterClass(wc), 0);
  // A top-level window, since a broadcast goes to those and not to child windows.
  ASSERT_NE(CreateWindowEx(0, "OtherProgram", "other", WS_POPUP, 0, 0, 10, 10, 0, 0), 0);
  QueuePrinterAnswer(std::string("Plotter,pdrv,LPT2:"));
  frontend::wiprintsetup();
  std::string device;
  GetProfileString("windows", "device", "", &device, 80);
  EXPECT_EQ(device, "Plotter,pdrv,LPT2:");
  EXPECT_EQ(Choosers().back().kind, 'P');
  // A notice might be posted instead of sent, so the queue is emptied before the count is checked.
  PumpUntilIdle();
  EXPECT_EQ(g_ini_changes, 0);  // no other window was told
  // Cancelled: the choice stays.
  frontend::wiprintsetup();
  GetProfileString("windows", "device", "", &device, 80);
  EXPECT_EQ(device, "Plotter,pdrv,LPT2:");
}

TEST(MessageBoxes, ByClass) {
  // Only the error class beeps. Class 105 is not one of the named ones: it gets the error icon,
  // but no caption and no sound.
  struct Case {
    int cls;
    const char* caption;
    UINT icon;
    bool beep;
  } cases[] = {{100, "Information", MB_ICONINFORMATION, false}, {101, "Warning", MB_ICONWARNING, false},
               {102, "Error", MB_ICONERROR, true},              {110, "Help", MB_ICONQUESTION, false},
               {105, "", MB_ICONERROR, false}};
  for (const Case& c : cases) {
    const std::size_t beeps = Beeps().size();
    // The length of 37 is given explicitly, because the text holds a zero character in the middle
    // and a plain string would end there. The trailing blanks and zeros are cut off and one line
    // break is added.
    frontend::wimsgbox(c.cls, std::string_view("FATAL SYSTEM ERROR FROM DSERRO   \0  ", 37));
    const MessageBoxRecord& b = MessageBoxes().back();
    EXPECT_EQ(b.caption, c.caption);
    EXPECT_EQ(b.icon, c.icon);
    EXPECT_EQ(b.owner, 0);
    EXPECT_EQ(b.text, "FATAL SYSTEM ERROR FROM DSERRO\r\n");
    ASSERT_EQ(Beeps().size(), beeps + (c.beep ? 1 : 0));
    if (c.beep) {
      EXPECT_EQ(Beeps().back().frequency, 440u);
    }
  }
}

}  // namespace

// The Print window belongs to the main window: a press in the main window
// makes the main window the active one and leaves the Print window above it.
TEST_F(MainWindow, APressInTheMainWindowLeavesThePrintWindowAboveIt) {
  start(1280, 1024);
  toolbar();
  frontend::witextplace();
  ASSERT_NE(frontend::wiprintwindow(), nullptr);
  const HWND frame = frontend::wiprintwindow()->frame;
  ShowWindow(frame, SW_SHOW);
  RECT m;
  GetWindowRect(main, &m);
  // The Print window covers 100 to 400 across and 100 to 300 down, counted from the main window's
  // corner, and the main window is 600 by 350.
  MoveWindow(frame, m.left + 100, m.top + 100, 300, 200, TRUE);  // over the main window
  // The Print window has to be the active one first, or the press below would prove no change.
  SetFocus(frame);
  ASSERT_EQ(GetActiveWindow(), frame);
  const POINT in_main{m.left + 450, m.top + 150};
  // Makes sure that the point at 450, 150 lies on the main window and not on the Print window, so
  // the press goes where the test means it to.
  ASSERT_EQ(GetParent(WindowFromPoint(in_main)) == frame || WindowFromPoint(in_main) == frame, false);
  InjectButton(in_main, true, 0);
  InjectButton(in_main, false, 0);
  drive::Pump();
  EXPECT_EQ(GetActiveWindow(), main);
  // The point 250, 200 belongs to both windows, so the window found there is the upper one. It may
  // be a control inside the Print window's frame, hence the second condition.
  const HWND hit = WindowFromPoint(POINT{m.left + 250, m.top + 200});
  EXPECT_TRUE(hit == frame || IsChild(frame, hit));
}
