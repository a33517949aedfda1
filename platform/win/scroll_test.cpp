// Scrolling a multi-line edit control and a list box as the user does it:
// the wheel, the page and Ctrl+Home/End keys, presses on the scroll bar's
// arrows and trough and a drag of its thumb (all through the injected
// input, as the X server's events come); the thumb sized and placed by the
// page and position; a window made taller shows no blank lines under its
// text; the keys that select in a field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/drive.h"
#include "platform/win/win.h"

using namespace platform::win;

namespace {

HWND Parent() {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ScrollParent";
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  RegisterClass(wc);
  return CreateWindowEx(0, "ScrollParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 500, 0, 0);
}

std::string Numbered(int lines) {
  std::string t;
  for (int i = 0; i < lines; ++i) t += (i ? "\r\n" : "") + std::string("line ") + std::to_string(i);
  return t;
}

POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void Press(POINT at) {
  InjectButton(at, true, 0);
  drive::Pump();
  InjectButton(at, false, 0);
  drive::Pump();
}

// The input of one step, on the vertical scroll bar of `h` or its keys.
enum class Input { Wheel, Key, CtrlKey, UpArrow, DownArrow, TroughBelow, TroughAbove, DragThumbTo };

void Give(HWND h, Input in, int amount) {
  ScrollBarRects bar;
  ASSERT_TRUE(ScrollBarPlaces(h, SB_VERT, &bar));
  switch (in) {
    case Input::Wheel: {
      RECT r;
      GetWindowRect(h, &r);
      InjectWheel({r.left + 20, r.top + 20}, amount, 0);
      drive::Pump();
      return;
    }
    case Input::Key: case Input::CtrlKey: {
      const UINT keys = in == Input::CtrlKey ? MK_CONTROL : 0;
      InjectKey(static_cast<UINT>(amount), true, keys);
      InjectKey(static_cast<UINT>(amount), false, keys);
      drive::Pump();
      return;
    }
    case Input::UpArrow: Press(Middle(bar.up)); return;
    case Input::DownArrow: Press(Middle(bar.down)); return;
    case Input::TroughBelow:
      ASSERT_TRUE(bar.thumb_shown);
      Press({Middle(bar.bar).x, (bar.thumb.bottom + bar.down.top) / 2});
      return;
    case Input::TroughAbove:
      ASSERT_TRUE(bar.thumb_shown);
      Press({Middle(bar.bar).x, (bar.up.bottom + bar.thumb.top) / 2});
      return;
    case Input::DragThumbTo: {
      // the thumb taken at its middle and let go with its middle `amount`
      // per cent down the trough
      ASSERT_TRUE(bar.thumb_shown);
      const POINT from = Middle(bar.thumb);
      const int half = (bar.thumb.bottom - bar.thumb.top) / 2;
      const int room = bar.down.top - bar.up.bottom - (bar.thumb.bottom - bar.thumb.top);
      const POINT to{from.x, bar.up.bottom + half + room * amount / 100};
      InjectButton(from, true, 0);
      drive::Pump();
      InjectMouseMove({from.x, (from.y + to.y) / 2}, MK_LBUTTON);
      drive::Pump();
      InjectMouseMove({from.x + 40, to.y}, MK_LBUTTON);  // off the bar, as a hand does
      drive::Pump();
      InjectButton({from.x + 40, to.y}, false, 0);
      drive::Pump();
      return;
    }
  }
}

struct Step {
  const char* name;
  Input input;
  int amount;
  int first;  // the first line shown after the step
};

// 100 lines, 10 shown: positions 0 to 90; a page is 9 lines.
const Step kSteps[] = {
    {"Ctrl+End", Input::CtrlKey, VK_END, 90},
    {"Ctrl+Home", Input::CtrlKey, VK_HOME, 0},
    {"wheel towards the user", Input::Wheel, -2, 6},
    {"wheel away", Input::Wheel, 1, 3},
    {"wheel past the top", Input::Wheel, 5, 0},
    {"down arrow", Input::DownArrow, 0, 1},
    {"down arrow again", Input::DownArrow, 0, 2},
    {"up arrow", Input::UpArrow, 0, 1},
    {"trough below the thumb", Input::TroughBelow, 0, 10},
    {"trough above the thumb", Input::TroughAbove, 0, 1},
    {"thumb dragged half way", Input::DragThumbTo, 50, 45},
    {"thumb dragged to the end", Input::DragThumbTo, 100, 90},
    {"thumb dragged to the top", Input::DragThumbTo, 0, 0},
    {"up arrow at the top", Input::UpArrow, 0, 0},
};

int First(HWND h) {
  return static_cast<int>(SendMessage(h, GetClassName(h) == "edit" ? EM_GETFIRSTVISIBLELINE : LB_GETTOPINDEX, 0, 0));
}

void RunSteps(HWND h) {
  for (const Step& st : kSteps) {
    SCOPED_TRACE(st.name);
    Give(h, st.input, st.amount);
    EXPECT_EQ(First(h), st.first);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), st.first);
    // the thumb lies where the position says: its top as far down the
    // trough's free room as the position is along the positions
    ScrollBarRects bar;
    ASSERT_TRUE(ScrollBarPlaces(h, SB_VERT, &bar));
    ASSERT_TRUE(bar.thumb_shown);
    const int room = bar.down.top - bar.up.bottom - (bar.thumb.bottom - bar.thumb.top);
    EXPECT_NEAR(bar.thumb.top - bar.up.bottom, room * st.first / 90.0, 1.0);
  }
}

// A read-only multi-line edit of 100 numbered lines in P, ten of them shown
// whole; its line height in *LINE_HEIGHT.
HWND TenLineEdit(HWND p, int* line_height = nullptr) {
  const HWND e = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE |
                                                   ES_READONLY, 10, 10, 300, 100, p, 5);
  TEXTMETRIC tm;
  const HDC dc = GetDC(e);
  SelectObject(dc, static_cast<HGDIOBJ>(SendMessage(e, WM_GETFONT, 0, 0)));
  GetTextMetrics(dc, &tm);
  ReleaseDC(e, dc);
  const int lh = tm.tmHeight;
  RECT c;
  GetClientRect(e, &c);
  MoveWindow(e, 10, 10, 300, 10 * lh + (100 - c.bottom), TRUE);
  SetWindowText(e, Numbered(100));
  if (line_height) *line_height = lh;
  return e;
}

}  // namespace

TEST(Scrolling, AMultiLineEditByWheelKeysArrowsTroughAndThumb) {
  const HWND p = Parent();
  int lh = 0;
  const HWND e = TenLineEdit(p, &lh);
  SCROLLINFO info;
  ASSERT_TRUE(GetScrollInfo(e, SB_VERT, &info));
  EXPECT_EQ(info.nMax, 99);
  EXPECT_EQ(info.nPage, 10u);
  // the thumb is a tenth of the trough
  ScrollBarRects bar;
  ASSERT_TRUE(ScrollBarPlaces(e, SB_VERT, &bar));
  ASSERT_TRUE(bar.thumb_shown);
  EXPECT_NEAR(bar.thumb.bottom - bar.thumb.top, (bar.down.top - bar.up.bottom) / 10.0, 1.0);
  SetFocus(e);
  RunSteps(e);
  // Page Down and Up move the text and the caret by a page less one line.
  for (const auto& [vk, first] : {std::pair{VK_NEXT, 9}, {VK_NEXT, 18}, {VK_PRIOR, 9}}) {
    InjectKey(vk, true, 0);
    InjectKey(vk, false, 0);
    drive::Pump();
    EXPECT_EQ(First(e), first) << vk;
  }
  // Made taller at the end of its text, it shows the last line at the
  // bottom, no blank lines under it.
  SendMessage(e, WM_VSCROLL, SB_BOTTOM, 0);
  ASSERT_EQ(First(e), 90);
  RECT r;
  GetWindowRect(e, &r);
  MoveWindow(e, 10, 10, 300, (r.bottom - r.top) + 5 * lh, TRUE);
  EXPECT_EQ(First(e), 85);
  DestroyWindow(p);
}

TEST(Scrolling, AListBoxByItsScrollBar) {
  const HWND p = Parent();
  const HWND l = CreateWindowEx(0, "listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10, 10,
                                150, 10, p, 6);
  const int ih = static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
  RECT c;
  GetClientRect(l, &c);
  MoveWindow(l, 10, 10, 150, 10 * ih + (10 - c.bottom), TRUE);
  for (int i = 0; i < 100; ++i) {
    const std::string t = "entry " + std::to_string(i);
    SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
  }
  SetFocus(l);
  for (const Step& st : kSteps) {
    if (st.input == Input::Key || st.input == Input::CtrlKey) continue;  // a list's keys move its selection
    SCOPED_TRACE(st.name);
    Give(l, st.input, st.amount);
    EXPECT_EQ(First(l), st.first);
  }
  EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), LB_ERR);  // the bar scrolls, it selects nothing
  DestroyWindow(p);
}

TEST(Scrolling, NoThumbWhileAllIsShown) {
  const HWND p = Parent();
  const HWND e = CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 10, 10, 300, 200, p, 7);
  SetWindowText(e, Numbered(3));
  ScrollBarRects bar;
  ASSERT_TRUE(ScrollBarPlaces(e, SB_VERT, &bar));
  EXPECT_FALSE(bar.thumb_shown);
  Press(Middle(bar.down));
  EXPECT_EQ(First(e), 0);
  DestroyWindow(p);
}

// A press held on an arrow or in the trough repeats its request: after
// 400 ms, then every 50 ms, while the pointer stays there (on the arrow, or
// on the side of the thumb the page moves to: the repeat stops where the
// thumb reaches the pointer), until the release; a press let go before it
// was handled makes one request. The time is the test's clock.
TEST(Scrolling, APressHeldOnTheScrollBarRepeats) {
  std::uint64_t now = 1000;
  SetMillisecondClock([&now] { return now; });
  enum class Do { Hold, HoldLetGoAtOnce, Wait, MoveOff, MoveBack, Release };
  struct Act {
    Do what;
    int ms;     // for Wait
    int first;  // the first line shown after it
  };
  struct Case {
    const char* name;
    Input where;  // DownArrow or TroughBelow
    int start;    // the first line shown before
    std::vector<Act> acts;
  } cases[] = {
      {"the down arrow", Input::DownArrow, 0,
       {{Do::Hold, 0, 1}, {Do::Wait, 399, 1}, {Do::Wait, 1, 2}, {Do::Wait, 50, 3}, {Do::Wait, 50, 4},
        {Do::MoveOff, 0, 4}, {Do::Wait, 200, 4}, {Do::MoveBack, 0, 4}, {Do::Wait, 50, 5}, {Do::Release, 0, 5},
        {Do::Wait, 1000, 5}}},
      {"the down arrow let go at once", Input::DownArrow, 0, {{Do::HoldLetGoAtOnce, 0, 1}, {Do::Wait, 1000, 1}}},
      // 100 lines, 10 shown, a page of 9: the press half way down the
      // trough pages until the thumb covers it, short of the end.
      {"the trough below the thumb", Input::TroughBelow, 0,
       {{Do::Hold, 0, 9}, {Do::Wait, 400, 18}, {Do::Wait, 50, 27}, {Do::Wait, 2000, -1}, {Do::Release, 0, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND p = Parent();
    const HWND e = TenLineEdit(p);
    ASSERT_EQ(First(e), c.start);
    ScrollBarRects bar;
    ASSERT_TRUE(ScrollBarPlaces(e, SB_VERT, &bar));
    const POINT at = c.where == Input::DownArrow ? Middle(bar.down) : POINT{Middle(bar.bar).x, (bar.up.bottom + bar.down.top) / 2};
    const POINT off{at.x - 60, at.y};
    for (const Act& a : c.acts) {
      switch (a.what) {
        case Do::Hold: InjectButton(at, true, 0); break;
        case Do::HoldLetGoAtOnce:
          InjectButton(at, true, 0);
          InjectButton(at, false, 0);
          break;
        case Do::Wait:
          // the time passes as the loop sees it: a look at least every 50 ms
          for (int left = a.ms; left > 0; left -= 50) {
            now += static_cast<std::uint64_t>(std::min(left, 50));
            drive::Pump();
          }
          break;
        case Do::MoveOff: InjectMouseMove(off, MK_LBUTTON); break;
        case Do::MoveBack: InjectMouseMove(at, MK_LBUTTON); break;
        case Do::Release: InjectButton(at, false, 0); break;
      }
      drive::Pump();
      if (a.first >= 0) {
        EXPECT_EQ(First(e), a.first) << static_cast<int>(a.what) << " after " << a.ms;
      } else {
        // the thumb has come down to the pointer and covers it
        ScrollBarRects now_bar;
        ASSERT_TRUE(ScrollBarPlaces(e, SB_VERT, &now_bar));
        EXPECT_LE(now_bar.thumb.top, at.y);
        EXPECT_GT(now_bar.thumb.bottom, at.y);
        EXPECT_LT(First(e), 90);
      }
    }
    EXPECT_EQ(GetCapture(), HWND{0});
    DestroyWindow(p);
  }
  SetMillisecondClock({});
}

TEST(FieldKeys, CtrlASelectsTheWholeTextSoThatTypingReplacesIt) {
  const HWND p = Parent();
  const HWND a = CreateWindowEx(0, "edit", "0.01", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, p, 8);
  RECT r;
  GetWindowRect(a, &r);
  Press({r.left + 5, r.top + 8});
  EXPECT_EQ(GetFocus(), a);
  InjectKey('A', true, MK_CONTROL);
  InjectKey('A', false, MK_CONTROL);
  for (char ch : std::string("1.5")) InjectChar(ch, 0);
  drive::Pump();
  EXPECT_EQ(GetWindowText(a), "1.5");
  DestroyWindow(p);
}

// A press that gives a field the focus selects its value (typing replaces
// it); a press in the field that has the focus puts the caret where it is
// made; a double press selects the word there.
TEST(FieldKeys, APressThatGivesTheFocusSelectsTheValue) {
  enum class Step { Once, AgainAtLeft, AgainAtEnd, Double };
  struct Case {
    const char* name;
    const char* value;
    std::vector<Step> presses;
    const char* typed;
    const char* want;
  } cases[] = {
      {"one press from another field", "0.01", {Step::Once}, "1.5", "1.5"},
      {"a second press at the left", "0.01", {Step::Once, Step::AgainAtLeft}, "x", "x0.01"},
      {"a second press at the end", "0.01", {Step::Once, Step::AgainAtEnd}, "5", "0.015"},
      {"a double press on a word", "10 0.025", {Step::Once, Step::AgainAtEnd, Step::Double}, "7", "10 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND p = Parent();
    const HWND a = CreateWindowEx(0, "edit", c.value, WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, p, 8);
    const HWND b = CreateWindowEx(0, "edit", "other", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 50, 200, 24, p, 9);
    SetFocus(b);
    RECT r;
    GetWindowRect(a, &r);
    for (Step k : c.presses) {
      const POINT at{k == Step::AgainAtLeft ? r.left + 2 : r.right - 8, r.top + 8};
      if (k == Step::Double) {
        InjectButton(at, true, 0, true);
        InjectButton(at, false, 0);
        drive::Pump();
      } else {
        Press(at);
      }
    }
    EXPECT_EQ(GetFocus(), a);
    for (char ch : std::string(c.typed)) InjectChar(ch, 0);
    drive::Pump();
    EXPECT_EQ(GetWindowText(a), c.want);
    EXPECT_EQ(GetWindowText(b), "other");
    DestroyWindow(p);
  }
}

TEST(DroppedList, OpensToItsLinesAndScrollsByItsBarWithoutClosing) {
  struct Case {
    int lines;
    int shown;  // rows of the opened list
    bool bar;
  } cases[] = {{4, 4, false}, {40, 30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const HWND p = Parent();
    const HWND combo = CreateWindowEx(0, "combobox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 200,
                                      p, 40);
    for (int i = 0; i < c.lines; ++i) {
      const std::string t = "type " + std::to_string(i);
      SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
    // laid out again at the height of its field alone
    RECT r;
    GetWindowRect(combo, &r);
    MoveWindow(combo, 10, 10, 150, r.bottom - r.top, TRUE);
    GetWindowRect(combo, &r);
    Press({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    HWND list = 0;
    for (const HWND t : ChildWindows(0))
      if (GetClassName(t) == "ComboLBox" && IsWindowVisible(t)) list = t;
    ASSERT_NE(list, 0);
    const int ih = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    RECT lr;
    GetClientRect(list, &lr);
    EXPECT_EQ(lr.bottom / ih, c.shown);
    ScrollBarRects bar;
    EXPECT_EQ(ScrollBarPlaces(list, SB_VERT, &bar), c.bar);
    if (c.bar) {
      Press({(bar.down.left + bar.down.right) / 2, (bar.down.top + bar.down.bottom) / 2});
      EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
      EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));  // still open
    }
    DestroyWindow(p);
  }
}
