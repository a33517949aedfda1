// Dialogs from templates, the dialog manager, modal loops and menus.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/drive.h"
#include "platform/win/internal.h"
#include "platform/win/test_fixture.h"
#include "platform/win/win.h"

using namespace platform::win;
namespace fx = platform::win::fixture;

namespace {

std::vector<int> g_commands;

INT_PTR FixtureProc(HWND dlg, UINT msg, WPARAM w, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && HIWORD(w) == BN_CLICKED) {
    g_commands.push_back(static_cast<int>(LOWORD(w)));
    if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) EndDialog(dlg, LOWORD(w) == IDOK ? 17 : 4);
    return TRUE;
  }
  return FALSE;
}

HWND Modeless() {
  const HWND d = CreateDialogIndirectParam(0, fx::Dialog(), 0, FixtureProc, 0);
  ShowWindow(d, SW_SHOW);
  return d;
}

// Dispatches the queue through the dialog manager, as a program's loop does.
void Loop(HWND d) {
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
    if (!IsDialogMessage(d, &m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
}

}  // namespace

TEST(WinDialog, ControlsInDialogUnitsAndTheFocusOnStart) {
  const HWND d = Modeless();
  ASSERT_NE(d, 0);
  EXPECT_EQ(GetWindowText(d), "Fixture");
  RECT r{0, 0, 4, 8};
  MapDialogRect(d, &r);
  const int bx = r.right, by = r.bottom;  // the dialog base units
  EXPECT_GT(bx, 3);
  EXPECT_GT(by, 8);
  const HWND ok = GetDlgItem(d, IDOK);
  RECT okr;
  GetWindowRect(ok, &okr);
  EXPECT_EQ(okr.right - okr.left, MulDiv(50, bx, 4));
  EXPECT_EQ(okr.bottom - okr.top, MulDiv(14, by, 8));
  // WM_INITDIALOG returned TRUE: the first tab stop has the focus
  EXPECT_EQ(GetFocus(), GetDlgItem(d, fx::kName));
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(SendMessage(d, DM_GETDEFID, 0, 0))), DC_HASDEFID);
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(SendMessage(d, DM_GETDEFID, 0, 0))), static_cast<unsigned>(IDOK));
  EXPECT_EQ(GetDlgItem(d, 999), 0);
}

TEST(WinDialog, AnInitialisationAnsweringFalseKeepsTheFocusItGave) {
  auto proc = [](HWND dlg, UINT msg, WPARAM, LPARAM) -> INT_PTR {
    if (msg != WM_INITDIALOG) return FALSE;
    SetFocus(GetDlgItem(dlg, fx::kNotes));
    return FALSE;
  };
  const HWND d = CreateDialogIndirectParam(0, fx::Dialog(), 0, proc, 0);
  EXPECT_EQ(GetFocus(), GetDlgItem(d, fx::kNotes));
}

TEST(WinDialog, TabAndShiftTabFollowTheTabStopsArrowsStayInTheGroup) {
  const HWND d = Modeless();
  std::vector<int> order;
  for (int i = 0; i < 10; ++i) {
    drive::PressKey(VK_TAB);
    Loop(d);
    order.push_back(GetDlgCtrlID(GetFocus()));
  }
  const std::vector<int> forward{fx::kNotes, fx::kItems, fx::kKind, fx::kVerbose, fx::kOne,
                                 fx::kSwatch, IDOK, IDCANCEL, fx::kName, fx::kNotes};
  EXPECT_EQ(order, forward);
  drive::PressKey(VK_TAB, MK_SHIFT);
  drive::PressKey(VK_TAB, MK_SHIFT);
  Loop(d);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
  // radio buttons: the arrow moves within the group and marks the button
  SetFocus(GetDlgItem(d, fx::kOne));
  drive::PressKey(VK_DOWN);
  Loop(d);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), fx::kTwo);
  EXPECT_EQ(IsDlgButtonChecked(d, fx::kTwo), 1u);
  drive::PressKey(VK_DOWN);  // wraps within the group
  Loop(d);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), fx::kOne);
  // a disabled or hidden control is passed over
  EnableWindow(GetDlgItem(d, fx::kItems), FALSE);
  ShowWindow(GetDlgItem(d, fx::kKind), SW_HIDE);
  SetFocus(GetDlgItem(d, fx::kNotes));
  drive::PressKey(VK_TAB);
  Loop(d);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), fx::kVerbose);
}

// Radio buttons that their owner marks itself (BS_RADIOBUTTON): an arrow
// in the group moves to the next one and chooses it, as a click does; the
// owner hears of it, and of nothing when the next one is chosen already.
TEST(WinDialog, AnArrowInAGroupOfPlainRadioButtonsChoosesTheNext) {
  const HWND d = Modeless();
  for (const int id : {fx::kOne, fx::kTwo}) {
    const HWND b = GetDlgItem(d, id);
    SetWindowLongPtr(b, GWL_STYLE, (GetWindowLongPtr(b, GWL_STYLE) & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_RADIOBUTTON);
  }
  CheckRadioButton(d, fx::kOne, fx::kTwo, fx::kOne);
  SetFocus(GetDlgItem(d, fx::kOne));
  g_commands.clear();
  drive::PressKey(VK_DOWN);
  Loop(d);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), fx::kTwo);
  EXPECT_EQ(g_commands, std::vector<int>{fx::kTwo});
  CheckRadioButton(d, fx::kOne, fx::kTwo, fx::kOne);  // the owner's answer to its click left One
  g_commands.clear();
  drive::PressKey(VK_UP);
  Loop(d);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), fx::kOne);
  EXPECT_TRUE(g_commands.empty());  // One was chosen already
  DestroyWindow(d);
}

struct ReturnCase {
  const char* name;
  int focus;    // control with the focus
  int def_id;   // DM_SETDEFID before Return (-1: leave the template's)
  std::vector<int> commands;
  std::string notes;  // text of the many-line field afterwards
};
class ReturnTable : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ReturnTable, ReturnPressesTheDefaultUnlessTheControlWantsIt) {
  const ReturnCase& c = GetParam();
  const HWND d = Modeless();
  if (c.def_id >= 0) SendMessage(d, DM_SETDEFID, static_cast<WPARAM>(c.def_id), 0);
  SetFocus(GetDlgItem(d, c.focus));
  g_commands.clear();
  drive::PressKey(VK_RETURN);
  Loop(d);
  EXPECT_EQ(g_commands, c.commands);
  EXPECT_EQ(GetDlgItemText(d, fx::kNotes), c.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnTable,
    ::testing::Values(ReturnCase{"template_default", fx::kName, -1, {IDOK}, ""},
                      ReturnCase{"changed_default", fx::kName, IDCANCEL, {IDCANCEL}, ""},
                      ReturnCase{"no_default_sends_nothing", fx::kName, 0, {}, ""},
                      ReturnCase{"from_a_list", fx::kItems, -1, {IDOK}, ""},
                      ReturnCase{"many_line_field_takes_it", fx::kNotes, -1, {}, "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinDialog, DefaultLookFollowsSetDefId) {
  const HWND d = Modeless();
  const HWND ok = GetDlgItem(d, IDOK), cancel = GetDlgItem(d, IDCANCEL);
  EXPECT_EQ(GetWindowLongPtr(ok, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
  SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(GetWindowLongPtr(ok, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_PUSHBUTTON));
  EXPECT_EQ(GetWindowLongPtr(cancel, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
}

TEST(WinDialog, EscapeAndCloseGiveCancel) {
  const HWND d = Modeless();
  g_commands.clear();
  drive::PressKey(VK_ESCAPE);
  Loop(d);
  EXPECT_EQ(g_commands, std::vector<int>{IDCANCEL});
  EXPECT_FALSE(IsWindowVisible(d));  // a modeless dialog ended is hidden
}

TEST(WinDialog, ModalLoopReturnsTheValueItWasEndedWith) {
  AddDialogTemplate("FIXTURE", fx::Dialog());
  struct Case {
    const char* script;
    INT_PTR value;
  };
  for (const Case& c : {Case{"click \"OK\"\n", 17}, Case{"click \"Cancel\"\n", 4}, Case{"key Return\n", 17}}) {
    std::vector<drive::ScriptLine> lines;
    drive::ScriptError e;
    ASSERT_TRUE(drive::ParseEventScript(c.script, &lines, &e)) << e.message;
    drive::SetEventScript(lines);
    g_commands.clear();
    EXPECT_EQ(DialogBoxParam(0, "fixture", 0, FixtureProc, 0), c.value) << c.script;
    EXPECT_EQ(drive::FindWindowByCaption("Fixture"), 0);
  }
  EXPECT_EQ(DialogBoxParam(0, "missing", 0, FixtureProc, 0), -1);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST(WinDialog, ModalDialogDisablesItsOwnerWhileItRuns) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Owner";
  RegisterClass(wc);
  const HWND owner = CreateWindowEx(0, "Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0);
  static HWND s_owner;
  static bool s_disabled_inside;
  s_owner = owner;
  auto proc = [](HWND dlg, UINT msg, WPARAM, LPARAM) -> INT_PTR {
    if (msg == WM_INITDIALOG) {
      PostMessage(dlg, WM_USER, 0, 0);
      return TRUE;
    }
    if (msg == WM_USER) {
      s_disabled_inside = !IsWindowEnabled(s_owner);
      EndDialog(dlg, 5);
      return TRUE;
    }
    return FALSE;
  };
  EXPECT_EQ(DialogBoxIndirectParam(0, fx::Dialog(), owner, proc, 0), 5);
  EXPECT_TRUE(s_disabled_inside);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// A modal box given a control of a shown dialog as its owner: the dialog is
// blocked as a whole, the box is centred on it, keys that the dialog's
// focused field would take go to the box, a press on the dialog brings the
// box up, and the field has the focus again at the end.
TEST(WinDialog, AModalBoxOwnedThroughAControlBlocksItsDialogAndHandsTheFocusBack) {
  struct Seen {
    HWND dialog = 0, field = 0, box = 0;
    bool dialog_disabled = false;
    RECT box_rect{}, dialog_rect{};
    int raised_by_press = 0;
  };
  static Seen seen;
  seen = Seen{};
  seen.dialog = Modeless();
  MoveWindow(seen.dialog, 300, 200, 400, 300, TRUE);
  seen.field = GetDlgItem(seen.dialog, fx::kName);
  DLGTEMPLATE box;
  box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_CENTER | DS_MODALFRAME;
  box.cx = 80;
  box.cy = 40;
  box.caption = "Box";
  box.items = {{"button", "OK", IDOK, 15, 20, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0}};
  auto proc = [](HWND dlg, UINT msg, WPARAM w, LPARAM) -> INT_PTR {
    if (msg == WM_INITDIALOG) {
      PostMessage(dlg, WM_USER, 0, 0);
      return TRUE;
    }
    if (msg == WM_USER) {
      seen.box = dlg;
      seen.dialog_disabled = !IsWindowEnabled(seen.dialog);
      GetWindowRect(dlg, &seen.box_rect);
      GetWindowRect(seen.dialog, &seen.dialog_rect);
      // The user presses on the blocked dialog: the box comes up again.
      ShowWindow(seen.dialog, SW_SHOW);
      RECT f;
      GetWindowRect(seen.field, &f);
      InjectButton({f.left + 2, f.top + 2}, true, 0);
      InjectButton({f.left + 2, f.top + 2}, false, 0);
      PostMessage(dlg, WM_USER + 1, 0, 0);
      return TRUE;
    }
    if (msg == WM_USER + 1) {
      const std::vector<HWND> tops = ChildWindows(0);
      seen.raised_by_press = !tops.empty() && tops.back() == dlg ? 1 : 0;
      // The focus left in the blocked dialog's field (as a click before the
      // box came up leaves it): Escape still reaches the box.
      SetFocus(seen.field);
      InjectKey(VK_ESCAPE, true, 0);
      InjectKey(VK_ESCAPE, false, 0);
      return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(w) == IDCANCEL) {
      EndDialog(dlg, 9);
      return TRUE;
    }
    return FALSE;
  };
  SetFocus(seen.field);
  EXPECT_EQ(DialogBoxIndirectParam(0, box, seen.field, proc, 0), 9);
  EXPECT_TRUE(seen.dialog_disabled);
  EXPECT_EQ(seen.raised_by_press, 1);
  const int bx = (seen.box_rect.left + seen.box_rect.right) / 2, by = (seen.box_rect.top + seen.box_rect.bottom) / 2;
  const int dx = (seen.dialog_rect.left + seen.dialog_rect.right) / 2,
            dy = (seen.dialog_rect.top + seen.dialog_rect.bottom) / 2;
  EXPECT_LE(std::abs(bx - dx), 1);
  EXPECT_LE(std::abs(by - dy), 1);
  EXPECT_TRUE(IsWindowEnabled(seen.dialog));
  EXPECT_EQ(GetFocus(), seen.field);
  EXPECT_EQ(GetWindow(seen.box, GW_OWNER), 0);  // gone
  DestroyWindow(seen.dialog);
}

// Owned windows stay above their owner when the owner comes to the front.
TEST(WinDialog, ShowingAnOwnerKeepsItsOwnedWindowsAboveIt) {
  const HWND owner = Modeless();
  const HWND owned = CreateDialogIndirectParam(0, fx::Dialog(), GetDlgItem(owner, fx::kName), FixtureProc, 0);
  ShowWindow(owned, SW_SHOW);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  ShowWindow(owner, SW_SHOW);
  const std::vector<HWND> tops = ChildWindows(0);
  ASSERT_GE(tops.size(), 2u);
  EXPECT_EQ(tops.back(), owned);
  EXPECT_EQ(GetActiveWindow(), owned);
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(owned));
}

// ---------------------------------------------------------------- menus

TEST(WinMenu, DeletingTheThirdOfFiveRemovesPositionTwo) {
  const HMENU m = CreatePopupMenu();
  for (UINT id = 1; id <= 5; ++id) AppendMenu(m, MF_STRING, id, "entry " + std::to_string(id));
  ASSERT_TRUE(DeleteMenu(m, 2, MF_BYPOSITION));
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(m); ++i) ids.push_back(GetMenuItemID(m, i));
  EXPECT_EQ(ids, (std::vector<UINT>{1, 2, 4, 5}));
  ASSERT_TRUE(InsertMenu(m, 2, MF_BYPOSITION | MF_STRING, 3, "entry 3"));
  EXPECT_EQ(GetMenuItemID(m, 2), 3u);
  EXPECT_EQ(GetMenuString(m, 3, MF_BYCOMMAND), "entry 3");
  EXPECT_FALSE(DeleteMenu(m, 9, MF_BYPOSITION));
  EXPECT_FALSE(DeleteMenu(m, 77, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(m), 5);
  EXPECT_EQ(GetMenuItemCount(4242), -1);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
}

TEST(WinMenu, GreyCheckSeparatorsAndPopups) {
  const HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 11, "&Open");
  AppendMenu(file, MF_SEPARATOR, 12, "");
  AppendMenu(file, MF_STRING | MF_GRAYED, 13, "&Save");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(file), "&File");
  EXPECT_EQ(EnableMenuItem(bar, 13, MF_BYCOMMAND | MF_ENABLED), static_cast<int>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(bar, 13, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(CheckMenuItem(file, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(file, 11, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) >> 8, 3u);  // a popup's entry count
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 999, "bad popup"));
  ASSERT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(file));  // went with its bar
}

namespace {
std::vector<std::pair<UINT, WPARAM>> g_menu_msgs;
LRESULT MenuOwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_INITMENUPOPUP || m == WM_COMMAND) g_menu_msgs.push_back({m, w});
  if (m == WM_INITMENUPOPUP) {
    // refreshes its popup when it opens: the entry appears only now
    const HMENU popup = static_cast<HMENU>(w);
    if (GetMenuItemCount(popup) == 0) AppendMenu(popup, MF_STRING, 31, "Late");
  }
  return DefWindowProc(h, m, w, l);
}
}  // namespace

TEST(WinMenu, ChoosingAPathOpensEachPopupAndPostsTheCommand) {
  WNDCLASS wc;
  wc.lpfnWndProc = MenuOwnerProc;
  wc.lpszClassName = "MenuOwner";
  RegisterClass(wc);
  const HMENU bar = CreateMenu(), file = CreatePopupMenu(), more = CreatePopupMenu();
  AppendMenu(file, MF_STRING | MF_GRAYED, 21, "Grey");
  AppendMenu(file, MF_POPUP, static_cast<std::uintptr_t>(more), "More");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(file), "&File");
  const HWND top = CreateWindowEx(0, "MenuOwner", "M", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, bar);
  std::string why;
  EXPECT_FALSE(drive::ChooseMenu(top, "File>Grey", &why));
  EXPECT_NE(why.find("grey"), std::string::npos);
  EXPECT_FALSE(drive::ChooseMenu(top, "Edit>Cut", &why));
  g_menu_msgs.clear();
  ASSERT_TRUE(drive::ChooseMenu(top, "file>more>late", &why)) << why;
  drive::Pump();
  ASSERT_EQ(g_menu_msgs.size(), 3u);
  EXPECT_EQ(g_menu_msgs[0], std::make_pair(WM_INITMENUPOPUP, static_cast<WPARAM>(file)));
  EXPECT_EQ(g_menu_msgs[1], std::make_pair(WM_INITMENUPOPUP, static_cast<WPARAM>(more)));
  EXPECT_EQ(g_menu_msgs[2], std::make_pair(WM_COMMAND, MAKEWPARAM(31, 0)));
}

// A menu bar wider than its window wraps to more rows: every entry lies
// inside the window and can be chosen, and the client area starts below
// the last row.
TEST(WinMenu, ABarWiderThanItsWindowWrapsAndEveryEntryCanBeChosen) {
  WNDCLASS wc;
  wc.lpfnWndProc = MenuOwnerProc;
  wc.lpszClassName = "MenuOwner";
  RegisterClass(wc);
  const HMENU bar = CreateMenu();
  for (int k = 0; k < 8; ++k) {
    const HMENU pop = CreatePopupMenu();
    AppendMenu(pop, MF_STRING, static_cast<std::uintptr_t>(40 + k), "Item");
    AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(pop), "Entry " + std::to_string(k));
  }
  const HWND narrow = CreateWindowEx(0, "MenuOwner", "N", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, 0, bar);
  const HMENU one = CreateMenu();
  AppendMenu(one, MF_STRING, 50, "Only");
  const HWND wide = CreateWindowEx(0, "MenuOwner", "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, 0, one);
  POINT n{0, 0}, w{0, 0};
  ClientToScreen(narrow, &n);
  ClientToScreen(wide, &w);
  const int row = GetSystemMetrics(SM_CYMENU);
  EXPECT_GE(n.y - w.y, 2 * row);  // eight entries of about 50 pixels: at least three rows
  for (int k = 0; k < 8; ++k) {
    g_menu_msgs.clear();
    std::string why;
    ASSERT_TRUE(drive::ChooseMenu(narrow, "Entry " + std::to_string(k) + ">Item", &why)) << k << ": " << why;
    drive::Pump();
    ASSERT_FALSE(g_menu_msgs.empty());
    EXPECT_EQ(g_menu_msgs.back(), std::make_pair(WM_COMMAND, MAKEWPARAM(40 + k, 0)));
  }
  // Wide enough again, the bar takes one row.
  MoveWindow(narrow, 0, 0, 1000, 200, TRUE);
  POINT again{0, 0};
  ClientToScreen(narrow, &again);
  EXPECT_EQ(again.y, w.y);
}

// A menu opened from the bar takes the keys: Down and Up move among the
// entries that can be chosen, Return chooses, Right and Left go into a
// submenu and back, Escape closes; Alt+F4 closes the window.
TEST(WinMenu, AnOpenMenuTakesTheKeysAndAltF4ClosesTheWindow) {
  WNDCLASS wc;
  wc.lpfnWndProc = MenuOwnerProc;
  wc.lpszClassName = "MenuOwner";
  RegisterClass(wc);
  const HMENU bar = CreateMenu(), file = CreatePopupMenu(), more = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 61, "Open");
  AppendMenu(file, MF_SEPARATOR, 0, "");
  AppendMenu(file, MF_STRING | MF_GRAYED, 62, "Grey");
  AppendMenu(file, MF_STRING, 63, "Save");
  AppendMenu(file, MF_POPUP, static_cast<std::uintptr_t>(more), "More");
  AppendMenu(more, MF_STRING, 64, "Deep");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(file), "&File");
  const HWND top = CreateWindowEx(0, "MenuOwner", "K", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, bar);
  auto open_file = [&] {
    RECT r;
    ASSERT_TRUE(GetMenuItemRect(top, bar, 0, &r));
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    InjectButton(at, true, 0);
    InjectButton(at, false, 0);
    drive::Pump();
  };
  auto menus_open = [] { return drive::DumpTree().find("#32768") != std::string::npos; };
  auto keys = [](std::initializer_list<UINT> vks) {
    for (UINT vk : vks) drive::PressKey(vk);
    drive::Pump();
  };
  struct Case {
    std::vector<UINT> keys;
    WPARAM command;  // 0: none
  } cases[] = {
      {{VK_DOWN, VK_RETURN}, 61},
      {{VK_DOWN, VK_DOWN, VK_RETURN}, 63},        // the separator and the grey entry are passed over
      {{VK_UP, VK_UP, VK_RETURN}, 63},            // from the end
      {{VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, 64},  // into the submenu
      {{VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, 63},
      {{VK_DOWN, VK_ESCAPE}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    open_file();
    ASSERT_TRUE(menus_open());
    g_menu_msgs.clear();
    for (UINT vk : c.keys) keys({vk});
    EXPECT_FALSE(menus_open());
    std::vector<WPARAM> commands;
    for (const auto& m : g_menu_msgs)
      if (m.first == WM_COMMAND) commands.push_back(m.second);
    EXPECT_EQ(commands, c.command ? std::vector<WPARAM>{MAKEWPARAM(c.command, 0)} : std::vector<WPARAM>{});
  }
  drive::PressKey(VK_F4, kKeyAlt);
  drive::Pump();
  EXPECT_FALSE(IsWindow(top));
}

// A bar of sixteen entries whose first free letters run out: every entry
// still has a letter of its own, where the letters allow it (an earlier
// entry gives its letter up for another of its own), "&" letters never
// moved.
TEST(WinMenu, EveryEntryHasAMnemonicWhereItsLettersAllowIt) {
  struct Case {
    std::vector<const char*> entries;
    std::vector<int> none;  // the entries left without one
  } cases[] = {
      {{"File", "Select", "Create", "Assign", "Change", "Define", "Run", "Print", "Display", "Refresh", "Plot",
        "View...", "Delete", "Set", "Help", "Debug"},
       {}},
      {{"&Set", "Sets", "Tess"}, {}},
      {{"ab", "ba", "a"}, {2}},  // two letters for three entries
  };
  for (const Case& c : cases) {
    const HMENU bar = CreateMenu();
    for (const char* e : c.entries) AppendMenu(bar, MF_STRING, 1, e);
    const std::vector<int> at = detail::menu_mnemonics(bar);
    ASSERT_EQ(at.size(), c.entries.size());
    std::string letters;
    for (std::size_t k = 0; k < at.size(); ++k) {
      std::string plain;
      for (const char* p = c.entries[k]; *p; ++p)
        if (*p != '&') plain += *p;
      const bool none = std::find(c.none.begin(), c.none.end(), static_cast<int>(k)) != c.none.end();
      SCOPED_TRACE(plain);
      if (none) {
        EXPECT_EQ(at[k], -1);
        continue;
      }
      ASSERT_GE(at[k], 0);
      const char l = static_cast<char>(std::toupper(static_cast<unsigned char>(plain[static_cast<std::size_t>(at[k])])));
      EXPECT_EQ(letters.find(l), std::string::npos) << "taken twice: " << l;
      letters += l;
    }
    if (std::string(c.entries[0]) == "&Set") {
      EXPECT_EQ(at[0], 0);
    }
    DestroyMenu(bar);
  }
}

// The menus from the keyboard: F10 opens the bar's first menu, Alt and a
// mnemonic letter that letter's menu (a "&" letter, else the first letter
// no earlier entry took), a letter in an open menu chooses its entry, Left
// and Right go to the neighbouring menus of the bar.
TEST(WinMenu, F10AltAndMnemonicLettersWorkTheMenus) {
  WNDCLASS wc;
  wc.lpfnWndProc = MenuOwnerProc;
  wc.lpszClassName = "MnemonicOwner";
  RegisterClass(wc);
  const HMENU bar = CreateMenu(), file = CreatePopupMenu(), format = CreatePopupMenu(), edit = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 71, "Open");
  AppendMenu(file, MF_STRING, 72, "Exit");
  AppendMenu(format, MF_STRING, 73, "Fonts");
  AppendMenu(format, MF_STRING, 74, "Faces");
  AppendMenu(edit, MF_STRING, 75, "Copy");
  const HMENU paste = CreatePopupMenu();
  AppendMenu(paste, MF_STRING, 76, "Plain");
  AppendMenu(paste, MF_STRING, 77, "Special");
  AppendMenu(edit, MF_POPUP, static_cast<std::uintptr_t>(paste), "Paste");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(file), "File");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(format), "Format");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(edit), "&Edit");
  EXPECT_EQ(detail::menu_mnemonics(bar), (std::vector<int>{0, 1, 0}));   // F, o, E
  EXPECT_EQ(detail::menu_mnemonics(format), (std::vector<int>{0, 1}));  // F, a
  const HWND top = CreateWindowEx(0, "MnemonicOwner", "K", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, bar);
  SetFocus(top);
  struct Key {
    UINT vk, keys;
  };
  struct Case {
    const char* name;
    std::vector<Key> keys;
    WPARAM command;
  } cases[] = {
      {"F10 Return", {{VK_F10, 0}, {VK_RETURN, 0}}, 71},
      {"F10 Down Return", {{VK_F10, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}}, 72},
      {"F10 e", {{VK_F10, 0}, {'E', 0}}, 72},
      {"Alt+O a", {{'O', kKeyAlt}, {'A', 0}}, 74},
      {"Alt+E Return", {{'E', kKeyAlt}, {VK_RETURN, 0}}, 75},
      {"F10 Right Right Return", {{VK_F10, 0}, {VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_RETURN, 0}}, 75},
      {"Alt+F Left Return", {{'F', kKeyAlt}, {VK_LEFT, 0}, {VK_RETURN, 0}}, 75},
      // a submenu opened from the keyboard has its first entry marked
      {"Alt+E Down Right Return", {{'E', kKeyAlt}, {VK_DOWN, 0}, {VK_RIGHT, 0}, {VK_RETURN, 0}}, 76},
      {"Alt+E p Down Return", {{'E', kKeyAlt}, {'P', 0}, {VK_DOWN, 0}, {VK_RETURN, 0}}, 77},
      {"Alt+F Escape", {{'F', kKeyAlt}, {VK_ESCAPE, 0}}, 0},
      {"Alt+Z", {{'Z', kKeyAlt}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_menu_msgs.clear();
    for (const Key& k : c.keys) {
      drive::PressKey(k.vk, k.keys);
      drive::Pump();
    }
    EXPECT_EQ(drive::DumpTree().find("#32768"), std::string::npos);
    std::vector<WPARAM> commands;
    for (const auto& m : g_menu_msgs)
      if (m.first == WM_COMMAND) commands.push_back(m.second);
    EXPECT_EQ(commands, c.command ? std::vector<WPARAM>{MAKEWPARAM(c.command, 0)} : std::vector<WPARAM>{});
  }
  DestroyWindow(top);
}

// A window of its own without a menu bar, owned by the main window (a text
// window that a print brought up, active with the focus): Alt and a letter
// and F10 work the owner's menu bar.
TEST(WinMenu, AnOwnedWindowWithoutAMenuBarWorksItsOwnersBar) {
  WNDCLASS wc;
  wc.lpfnWndProc = MenuOwnerProc;
  wc.lpszClassName = "OwnerOfText";
  RegisterClass(wc);
  WNDCLASS tc;
  tc.lpfnWndProc = DefWindowProc;
  tc.lpszClassName = "OwnedText";
  RegisterClass(tc);
  const HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 81, "Open");
  AppendMenu(file, MF_STRING, 82, "Exit");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(file), "File");
  const HWND top = CreateWindowEx(0, "OwnerOfText", "K", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, bar);
  const HWND text = CreateWindowEx(0, "OwnedText", "Print", WS_POPUP | WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 300, 300,
                                   200, top, 0);
  const HWND area = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, 0, 0, 200, 100,
                                   text, 0);
  for (const auto& [vk, keys, want] : {std::tuple{UINT('F'), kKeyAlt, 82}, std::tuple{VK_F10, 0u, 82}}) {
    SetActiveWindow(text);
    SetFocus(area);
    g_menu_msgs.clear();
    drive::PressKey(vk, keys);
    drive::Pump();
    drive::PressKey(VK_DOWN, 0);
    drive::Pump();
    drive::PressKey(VK_RETURN, 0);
    drive::Pump();
    std::vector<WPARAM> commands;
    for (const auto& m : g_menu_msgs)
      if (m.first == WM_COMMAND) commands.push_back(m.second);
    EXPECT_EQ(commands, std::vector<WPARAM>{MAKEWPARAM(want, 0)}) << vk;
  }
  DestroyWindow(text);
  DestroyWindow(top);
}

// A popup's state carries its entry count in the high byte; whatever the
// count, the path still finds the popup, reaches its last entry through a
// nested popup of as many entries, and a grey popup still reads as grey.
class ChoosingThroughPopups : public ::testing::TestWithParam<int> {};

TEST_P(ChoosingThroughPopups, FindsThePopupWhateverItsEntryCount) {
  const int n = GetParam();
  WNDCLASS wc;
  wc.lpfnWndProc = MenuOwnerProc;
  wc.lpszClassName = "MenuOwner";
  RegisterClass(wc);
  const HMENU bar = CreateMenu(), pop = CreatePopupMenu(), sub = CreatePopupMenu(),
              grey = CreatePopupMenu();
  for (int i = 0; i < n; ++i) {
    AppendMenu(pop, MF_STRING, static_cast<std::uintptr_t>(100 + i), "Entry " + std::to_string(i));
    AppendMenu(sub, MF_STRING, static_cast<std::uintptr_t>(200 + i), "Deep " + std::to_string(i));
    AppendMenu(grey, MF_STRING, static_cast<std::uintptr_t>(300 + i), "Grey " + std::to_string(i));
  }
  AppendMenu(pop, MF_POPUP, static_cast<std::uintptr_t>(sub), "Sub");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(pop), "Pop");
  AppendMenu(bar, MF_POPUP | MF_GRAYED, static_cast<std::uintptr_t>(grey), "Off");
  const HWND top = CreateWindowEx(0, "MenuOwner", "M", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, bar);
  std::string why;
  g_menu_msgs.clear();
  ASSERT_TRUE(drive::ChooseMenu(top, "Pop>Entry " + std::to_string(n - 1), &why)) << why;
  ASSERT_TRUE(drive::ChooseMenu(top, "Pop>Sub>Deep " + std::to_string(n - 1), &why)) << why;
  drive::Pump();
  const auto posted = [](WPARAM w) { return std::make_pair(static_cast<UINT>(WM_COMMAND), w); };
  EXPECT_EQ(std::count(g_menu_msgs.begin(), g_menu_msgs.end(), posted(MAKEWPARAM(100 + n - 1, 0))), 1);
  EXPECT_EQ(std::count(g_menu_msgs.begin(), g_menu_msgs.end(), posted(MAKEWPARAM(200 + n - 1, 0))), 1);
  EXPECT_FALSE(drive::ChooseMenu(top, "Off>Grey 0", &why));
  EXPECT_NE(why.find("grey"), std::string::npos) << why;
  DestroyWindow(top);
}

INSTANTIATE_TEST_SUITE_P(EntryCounts, ChoosingThroughPopups, ::testing::Values(1, 7, 8, 9, 15, 16, 24));

TEST(WinMenu, PressesOnTheBarAndThePopupChooseAnEntry) {
  WNDCLASS wc;
  wc.lpfnWndProc = MenuOwnerProc;
  wc.lpszClassName = "MenuOwner";
  RegisterClass(wc);
  const HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenu(file, MF_STRING | MF_GRAYED, 41, "Grey");
  AppendMenu(file, MF_STRING, 42, "Open");
  AppendMenu(bar, MF_POPUP, static_cast<std::uintptr_t>(file), "&File");
  const HWND top = CreateWindowEx(0, "MenuOwner", "M", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, bar);
  RECT r;
  ASSERT_TRUE(GetMenuItemRect(top, bar, 0, &r));
  EXPECT_FALSE(GetMenuItemRect(top, bar, 1, &r));
  ASSERT_TRUE(GetMenuItemRect(top, bar, 0, &r));
  auto press = [](POINT p) {
    InjectButton(p, true, 0);
    InjectButton(p, false, 0);
    drive::Pump();
  };
  g_menu_msgs.clear();
  press({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  ASSERT_EQ(g_menu_msgs.size(), 1u);  // the popup opened
  EXPECT_EQ(g_menu_msgs[0].first, WM_INITMENUPOPUP);
  press({r.left + 30, r.bottom + 10});  // the grey entry: nothing
  EXPECT_EQ(g_menu_msgs.size(), 1u);
  press({r.left + 30, r.bottom + 28});  // "Open"
  ASSERT_EQ(g_menu_msgs.size(), 2u);
  EXPECT_EQ(g_menu_msgs[1], std::make_pair(WM_COMMAND, MAKEWPARAM(42, 0)));
  // opened again and closed by a press elsewhere: no command
  press({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  press({250, 150});
  EXPECT_EQ(g_menu_msgs.size(), 3u);
  EXPECT_EQ(GetCapture(), 0);
}

// ---------------------------------------------------------------- tree dump

TEST(WinDialog, TreeDumpOfTheFixtureDialogMatchesItsGoldenFile) {
  const HWND d = Modeless();
  for (const char* t : {"alpha", "beta", "gamma"})
    SendDlgItemMessage(d, fx::kItems, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendDlgItemMessage(d, fx::kItems, LB_SETSEL, TRUE, 1);
  for (const char* t : {"Plain", "Welded"})
    SendDlgItemMessage(d, fx::kKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendDlgItemMessage(d, fx::kKind, CB_SETCURSEL, 1, 0);
  SetDlgItemText(d, fx::kName, "Deck");
  CheckDlgButton(d, fx::kVerbose, BST_CHECKED);
  CheckRadioButton(d, fx::kOne, fx::kTwo, fx::kTwo);
  const std::string dump = drive::DumpTree(d);
  const char* data = std::getenv("KELDAR_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const std::string path = std::string(data) + "/win/fixture_dialog.dump";
  if (std::getenv("KELDAR_WRITE_GOLDEN")) std::ofstream(path) << dump;
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(dump, golden.str());
}
