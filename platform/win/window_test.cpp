// Windows, classes, the queue and the end rules of an unattended run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/drive.h"
#include "platform/win/win.h"

using namespace platform::win;

namespace {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM w;
  LPARAM l;
};
std::vector<Seen> g_seen;

LRESULT RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COMMAND || m == WM_PARENTNOTIFY || m == WM_CLOSE || m == WM_USER || m == WM_LBUTTONDOWN ||
      m == WM_KEYDOWN || m == WM_CHAR)
    g_seen.push_back({h, m, w, l});
  if (m == WM_DESTROY) g_seen.push_back({h, m, w, l});
  return DefWindowProc(h, m, w, l);
}

void RegisterRecording(const char* name = "Recording") {
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = name;
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  ASSERT_NE(RegisterClass(wc), 0);
}

HWND MakeTop(const char* title = "Top") {
  return CreateWindowEx(0, "Recording", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 400, 300, 0, 0);
}

std::vector<UINT> Codes(UINT msg) {
  std::vector<UINT> v;
  for (const Seen& s : g_seen)
    if (s.msg == msg) v.push_back(HIWORD(s.w));
  return v;
}

}  // namespace

TEST(WinClasses, RegistrationRulesAndInjectedFailure) {
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "Twice";
  EXPECT_NE(RegisterClass(wc), 0);
  EXPECT_EQ(RegisterClass(wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  WNDCLASS got;
  EXPECT_TRUE(GetClassInfo(0, "TWICE", &got));  // names ignore case
  EXPECT_EQ(got.lpfnWndProc, &RecordingProc);
  FailClassRegistrations(1);
  wc.lpszClassName = "Injected";
  EXPECT_EQ(RegisterClass(wc), 0);
  EXPECT_FALSE(GetClassInfo(0, "Injected", nullptr));
  EXPECT_EQ(CreateWindowEx(0, "Injected", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  EXPECT_NE(RegisterClass(wc), 0);  // only the one failed
}

TEST(WinWindows, RectanglesParentsAndTexts) {
  RegisterRecording();
  const HWND top = MakeTop("Main");
  ASSERT_NE(top, 0);
  RECT r;
  ASSERT_TRUE(GetWindowRect(top, &r));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 500);
  RECT c;
  GetClientRect(top, &c);
  // a thick frame of 4 and a caption of 18
  EXPECT_EQ(c.right, 400 - 8);
  EXPECT_EQ(c.bottom, 300 - 8 - GetSystemMetrics(SM_CYCAPTION));
  const HWND child = CreateWindowEx(0, "static", "x", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top, 77);
  ASSERT_NE(child, 0);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetDlgItem(top, 77), child);
  EXPECT_EQ(GetDlgCtrlID(child), 77);
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 100 + 4 + 10);
  EXPECT_EQ(r.top, 50 + 4 + GetSystemMetrics(SM_CYCAPTION) + 20);
  EXPECT_TRUE(SetWindowText(child, "Label text"));
  EXPECT_EQ(GetWindowText(child), "Label text");
  EXPECT_EQ(GetWindowTextLength(child), 10);
  char small[5];
  EXPECT_EQ(GetWindowText(child, small, 5), 4);
  EXPECT_STREQ(small, "Labe");
  // a window menu bar takes room from the client area
  const HMENU bar = CreateMenu();
  SetMenu(top, bar);
  RECT c2;
  GetClientRect(top, &c2);
  EXPECT_EQ(c2.bottom, c.bottom - GetSystemMetrics(SM_CYMENU));
  // show and enable through the parent chain
  ShowWindow(top, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));
  ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_FALSE(EnableWindow(child, FALSE));  // was enabled
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, TRUE));  // was disabled
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetWindowText(child), "");
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(WinWindows, ACaptionDraggedMovesTheWindowAndTheCloseBoxCloses) {
  RegisterRecording();
  const HWND top = MakeTop("Dragged");
  // a press on the caption, a move and the release
  InjectButton({200, 60}, true, 0);
  drive::Pump();
  InjectMouseMove({260, 100}, 0);
  InjectButton({260, 100}, false, 0);
  InjectMouseMove({300, 300}, 0);  // after the release the window stays
  drive::Pump();
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 160);
  EXPECT_EQ(r.top, 90);
  EXPECT_EQ(r.right - r.left, 400);
  // the close box at the caption's right end
  g_seen.clear();
  InjectButton({r.right - 4 - 9, r.top + 4 + 9}, true, 0);
  InjectButton({r.right - 4 - 9, r.top + 4 + 9}, false, 0);
  drive::Pump();
  EXPECT_FALSE(IsWindow(top));
  ASSERT_FALSE(g_seen.empty());
  EXPECT_EQ(g_seen.front().msg, WM_CLOSE);
}

TEST(WinWindows, DesktopMetricsAndVersion) {
  RECT d;
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &d));
  EXPECT_EQ(d.right, 1024);
  EXPECT_EQ(d.bottom, 768);
  SetDesktopSize(799, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 799);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  SetVersionWord(0x80000003u);
  EXPECT_EQ(GetVersion() & 0x80000000u, 0x80000000u);
  EXPECT_EQ(GetVersion() & 0xFF, 3u);
  const HDC dc = GetDC(0);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  SetDisplayDpi(120);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 120);
  ReleaseDC(0, dc);
  EXPECT_EQ(MulDiv(8, 120, 72), 13);
  EXPECT_EQ(MulDiv(-8, 96, 72), -11);
}

namespace {
WNDPROC g_prev = nullptr;
int g_sub_calls = 0;
LRESULT SubclassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) {
    ++g_sub_calls;
    if (w == 99) return 42;  // swallowed here
  }
  return CallWindowProc(g_prev, h, m, w, l);
}
}  // namespace

TEST(WinWindows, SubclassChainPassesOnOrSwallows) {
  RegisterRecording();
  const HWND top = MakeTop();
  g_prev = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  EXPECT_EQ(g_prev, &RecordingProc);
  g_seen.clear();
  EXPECT_EQ(SendMessage(top, WM_USER, 1, 0), 0);
  EXPECT_EQ(SendMessage(top, WM_USER, 99, 0), 42);
  EXPECT_EQ(g_sub_calls, 2);
  ASSERT_EQ(g_seen.size(), 1u);  // only the first reached the class procedure
  EXPECT_EQ(g_seen[0].w, 1u);
}

TEST(WinQueue, PeekLeavesThePressForTheLoop) {
  RegisterRecording();
  const HWND top = MakeTop();
  const HWND button = CreateWindowEx(0, "button", "Abort", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, top, 5);
  ASSERT_TRUE(drive::Click(button));
  MSG m;
  // a look without removing, for a press waiting for the button
  ASSERT_TRUE(PeekMessage(&m, button, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
  EXPECT_EQ(m.hwnd, button);
  ASSERT_TRUE(PeekMessage(&m, button, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
  g_seen.clear();
  drive::Pump();
  EXPECT_EQ(Codes(WM_COMMAND), std::vector<UINT>{BN_CLICKED});
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
}

TEST(WinQueue, PressNoticesReachEachParentAndClickTheRightControl) {
  RegisterRecording();
  const HWND top = MakeTop();
  const HWND panel = CreateWindowEx(0, "Recording", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, top, 9);
  const HWND a = CreateWindowEx(0, "button", "A", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, panel, 21);
  const HWND b = CreateWindowEx(0, "button", "B", WS_CHILD | WS_VISIBLE, 70, 10, 50, 20, panel, 22);
  (void)a;
  g_seen.clear();
  ASSERT_TRUE(drive::Click(b));
  drive::Pump();
  std::vector<std::pair<HWND, UINT>> notices;
  for (const Seen& s : g_seen)
    if (s.msg == WM_PARENTNOTIFY) notices.push_back({s.hwnd, LOWORD(s.w)});
  // the panel first, then the main window; each hears of the press
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0], std::make_pair(panel, WM_LBUTTONDOWN));
  EXPECT_EQ(notices[1], std::make_pair(top, WM_LBUTTONDOWN));
  // the click notice goes to the button's parent with the button's number
  std::vector<std::pair<HWND, unsigned>> commands;
  for (const Seen& s : g_seen)
    if (s.msg == WM_COMMAND) commands.push_back({s.hwnd, LOWORD(s.w)});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], std::make_pair(panel, 22u));
}

TEST(WinQueue, KeysGoToTheFocusWithTheirShiftState) {
  RegisterRecording();
  const HWND top = MakeTop();
  const HWND x = CreateWindowEx(0, "Recording", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1);
  SetFocus(x);
  g_seen.clear();
  InjectKey(VK_TAB, true, MK_SHIFT);
  InjectKey(VK_F1, true, 0);
  MSG m;
  std::vector<bool> shifted;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    EXPECT_EQ(m.hwnd, x);
    shifted.push_back(GetKeyState(VK_SHIFT) < 0);
    DispatchMessage(&m);
  }
  EXPECT_EQ(shifted, (std::vector<bool>{true, false}));
}

TEST(WinQueue, SendRunsAtOncePostWaitsAndQuitComesLast) {
  RegisterRecording();
  const HWND top = MakeTop();
  g_seen.clear();
  PostMessage(top, WM_USER, 1, 0);
  PostQuitMessage(3);
  PostMessage(top, WM_USER, 2, 0);
  SendMessage(top, WM_USER, 0, 0);
  ASSERT_EQ(g_seen.size(), 1u);
  MSG m;
  std::vector<WPARAM> got;
  while (GetMessage(&m, 0, 0, 0)) {
    got.push_back(m.wParam);
    DispatchMessage(&m);
  }
  EXPECT_EQ(got, (std::vector<WPARAM>{1, 2}));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_EQ(SendMessage(12345, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(12345, WM_USER, 0, 0));
}

// The end rules: an empty queue with no script closes the first top-level
// window once (WM_CLOSE), then quits; a modal wait calls the stall handler.
TEST(WinQueue, UnattendedEndClosesTheFirstWindowOnceThenQuits) {
  RegisterRecording();
  const HWND first = MakeTop("First");
  const HWND second = MakeTop("Second");
  g_seen.clear();
  MSG m;
  int loops = 0;
  while (GetMessage(&m, 0, 0, 0) && ++loops < 100) DispatchMessage(&m);
  EXPECT_LT(loops, 100);
  std::vector<HWND> closed;
  for (const Seen& s : g_seen)
    if (s.msg == WM_CLOSE) closed.push_back(s.hwnd);
  EXPECT_EQ(closed, std::vector<HWND>{first});
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(second));
}

TEST(WinQueue, ModalWaitThatNothingAnswersCallsTheHandler) {
  std::vector<std::string> reasons;
  SetStallHandler([&](std::string_view why) { reasons.emplace_back(why); });
  DLGTEMPLATE t;
  t.cx = 100;
  t.cy = 50;
  t.caption = "Waits";
  const INT_PTR r = DialogBoxIndirectParam(0, t, 0, nullptr, 0);
  EXPECT_EQ(r, -1);
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_NE(reasons[0].find("modal"), std::string::npos);
  MSG m;
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));  // the quit goes on to the outer loop
}

// A press in a top-level window that is not the active one makes it the
// active window, in front of the other, with the keyboard focus: on its
// own client area the window itself, in a window whose control last had
// the focus that control again. A press in the active window changes
// neither.
// A modal dialog that goes (hidden or destroyed, before or after its owner
// is enabled again) hands the activation and the keyboard focus back to
// its owner, so that keys reach the owner again without a click.
TEST(WinWindows, AModalDialogThatGoesGivesItsOwnerTheActivationAndTheFocusBack) {
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "Handed";
  ASSERT_NE(RegisterClass(wc), 0);
  struct Case {
    const char* name;
    bool destroy;       // the dialog is destroyed, else hidden
    bool enable_first;  // the owner is enabled before the dialog goes
  } cases[] = {
      {"hidden, then the owner enabled", false, false},
      {"the owner enabled, then hidden", false, true},
      {"destroyed, then the owner enabled", true, false},
      {"the owner enabled, then destroyed", true, true},
  };
  for (const Case& c : cases) {
    const HWND owner = CreateWindowEx(0, "Handed", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, 0, 0);
    const HWND dialog = CreateWindowEx(0, "Handed", "Dialog", WS_OVERLAPPEDWINDOW, 50, 50, 200, 150, owner, 0);
    const HWND field = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 22, dialog, 0);
    EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    SetFocus(field);
    ASSERT_EQ(GetActiveWindow(), dialog) << c.name;
    if (c.enable_first) EnableWindow(owner, TRUE);
    if (c.destroy)
      DestroyWindow(dialog);
    else
      ShowWindow(dialog, SW_HIDE);
    if (!c.enable_first) EnableWindow(owner, TRUE);
    drive::Pump();
    EXPECT_EQ(GetActiveWindow(), owner) << c.name;
    EXPECT_EQ(GetFocus(), owner) << c.name;
    if (!c.destroy) DestroyWindow(dialog);
    DestroyWindow(owner);
  }
}

TEST(WinWindows, APressActivatesAnotherTopLevelWindowAndTheFocusFollows) {
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "Activated";
  ASSERT_NE(RegisterClass(wc), 0);
  const HWND first = CreateWindowEx(0, "Activated", "First", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, 0, 0);
  const HWND field = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 22, first, 0);
  const HWND second =
      CreateWindowEx(0, "Activated", "Second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 10, 300, 200, 0, 0);
  SetFocus(field);
  ASSERT_EQ(GetActiveWindow(), first);
  SetFocus(second);
  ASSERT_EQ(GetActiveWindow(), second);
  RECT f;
  GetWindowRect(field, &f);
  const POINT on_field{(f.left + f.right) / 2, (f.top + f.bottom) / 2};
  struct Step {
    const char* name;
    POINT at;  // a point of a client area
    HWND active, focus;
  } steps[] = {
      {"a press in the first window's client area", {200, 150}, first, first},
      {"a press in the second one's", {600, 150}, second, second},
      {"a press in its caption", {220, 18}, first, first},
      {"a press on the first one's field", on_field, first, field},
      {"back to the second", {600, 150}, second, second},
  };
  for (const Step& s : steps) {
    // press and release handled together: a caption press starts no drag
    // that would swallow the next press
    InjectButton(s.at, true, 0);
    InjectButton(s.at, false, 0);
    drive::Pump();
    EXPECT_EQ(GetActiveWindow(), s.active) << s.name;
    EXPECT_EQ(GetFocus(), s.focus) << s.name;
  }
  // the window the press activated is the one in front where both overlap
  MoveWindow(second, 100, 50, 300, 200, TRUE);
  InjectButton({120, 190}, true, 0);
  InjectButton({120, 190}, false, 0);
  drive::Pump();
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(WindowFromPoint(POINT{150, 150}), second);
  DestroyWindow(first);
  DestroyWindow(second);
}
