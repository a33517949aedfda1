// The controls: edit, list box, combo box, buttons, tooltips; each kind
// through a table of cases, bad indices and handles included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/drive.h"
#include "platform/win/win.h"

using namespace platform::win;

namespace {

// ParentProc appends to this for as long as the test program runs, so a test that compares notices
// clears it first, once its windows are set up. Otherwise notices from earlier tests or from its
// own setup would be counted.
std::vector<std::pair<int, UINT>> g_notices;  // (control number, code)
// Copies of the draw requests, as the struct behind lParam need not outlive the message. The
// numbers and flags can be read later, but the hDC in a copy is no longer one to draw with.
std::vector<DRAWITEMSTRUCT> g_draws;

// A nonzero lParam marks a WM_COMMAND that comes from a control, so only those are recorded, and
// the message still goes on to DefWindowProc. Draw requests and notifications end here with their
// own answers.
LRESULT ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COMMAND && l) g_notices.push_back({static_cast<int>(LOWORD(w)), HIWORD(w)});
  if (m == WM_DRAWITEM) {
    const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
    g_draws.push_back(*di);
    // the owner paints its button black
    FillRect(di->hDC, &di->rcItem, GetStockObject(BLACK_BRUSH));
    return TRUE;
  }
  if (m == WM_NOTIFY) {
    // The hdr part is common to all notifications, so its code is read first, and text is written
    // only when the code says that a tooltip is asking for it.
    auto* info = reinterpret_cast<NMTTDISPINFO*>(l);
    if (info->hdr.code == TTN_GETDISPINFO) info->text = "asked for";
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

// Each test calls this anew, so the class is registered again each time. The result of that is not
// looked at; only the window matters.
HWND Parent() {
  WNDCLASS wc;
  wc.lpfnWndProc = ParentProc;
  wc.lpszClassName = "Parent";
  wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
  RegisterClass(wc);
  return CreateWindowEx(0, "Parent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, 0, 0);
}

// The id goes in where a top-level window would have its menu. It comes back as the low word of
// WM_COMMAND, which is how the entries of g_notices are matched to controls.
HWND Child(HWND parent, const char* cls, DWORD style, int id, int x = 10, int y = 10, int w = 200, int h = 24) {
  return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, id);
}

// With both pointers zero the selection comes back packed in one number: the start in the low
// word, the end (one past the last character) in the high word.
LRESULT Sel(HWND e) { return SendMessage(e, EM_GETSEL, 0, 0); }

}  // namespace

// ---------------------------------------------------------------- edit

struct EditCase {
  const char* name;
  DWORD style;
  int limit;  // 0: none set
  const char* start;
  int sel_from, sel_to;
  const char* typed;     // through the keyboard (the limit applies)
  const char* replaced;  // EM_REPLACESEL after the typing (nullptr: none)
  const char* expect;
  int lines;
};

class EditTable : public ::testing::TestWithParam<EditCase> {};

// Text, limit, focus, selection, keys and replacement come in this order because each builds on
// the one before. The text is set ahead of the limit, so a limit works only on what is added
// later, and the selection must stand before the first key.
TEST_P(EditTable, TextSelectionLimitAndLineCount) {
  const EditCase& c = GetParam();
  const HWND p = Parent();
  const HWND e = Child(p, "edit", WS_BORDER | c.style, 11, 10, 10, 300, 80);
  SetWindowText(e, c.start);
  if (c.limit) SendMessage(e, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
  // InjectChar names no window: the characters go to whichever control has the focus.
  SetFocus(e);
  SendMessage(e, EM_SETSEL, static_cast<WPARAM>(c.sel_from), c.sel_to);
  for (const char* t = c.typed; *t; ++t) InjectChar(*t, 0);
  // The typed characters are handled here. Without this the replacement below, which is sent
  // directly, would overtake them.
  drive::Pump();
  if (c.replaced) SendMessage(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.replaced));
  EXPECT_EQ(GetWindowText(e), c.expect);
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), c.lines);
}

// Offsets count both characters of a line break. In "a\r\nb\r\nc" the range 1 to 4 covers "\r\nb",
// so replacing it with nothing leaves "a\r\nc", two lines. In "hello" the range 1 to 4 is "ell":
// 'E' replaces it and 'Y' follows, giving "hEYo". With a limit of 5 and "abc" present there is
// room for two more, so "XYZ" is cut to "XY". A text that ends in a break has an empty last line,
// hence 3 lines for "a\r\nb\r\n".
INSTANTIATE_TEST_SUITE_P(
    Cases, EditTable,
    ::testing::Values(
        EditCase{"type_at_end", 0, 0, "ab", 2, 2, "cd", nullptr, "abcd", 1},
        EditCase{"type_replaces_selection", 0, 0, "hello", 1, 4, "EY", nullptr, "hEYo", 1},
        EditCase{"limit_stops_typing", 0, 4, "ab", 2, 2, "cdef", nullptr, "abcd", 1},
        EditCase{"limit_cuts_replacement", 0, 5, "abc", 3, 3, "", "XYZ", "abcXY", 1},
        EditCase{"uppercase", ES_UPPERCASE, 0, "", 0, 0, "mixed Case", nullptr, "MIXED CASE", 1},
        EditCase{"readonly_ignores_keys", ES_READONLY, 0, "fixed", 5, 5, "xyz", nullptr, "fixed", 1},
        EditCase{"backspace_deletes", 0, 0, "abc", 3, 3, "\b\b", nullptr, "a", 1},
        EditCase{"single_line_drops_breaks", 0, 0, "", 0, 0, "", "one\r\ntwo", "one", 1},
        EditCase{"multi_line_count_grows", ES_MULTILINE, 0, "one", 3, 3, "\r", "two\r\nthree", "one\r\ntwo\r\nthree", 3},
        EditCase{"bare_line_feeds_become_pairs", ES_MULTILINE, 0, "", 0, 0, "", "a\nb\n", "a\r\nb\r\n", 3},
        EditCase{"replace_removes_lines", ES_MULTILINE, 0, "a\r\nb\r\nc", 1, 4, "", "", "a\r\nc", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinEdit, SelectionScrollingAndClipboard) {
  const HWND p = Parent();
  const HWND e = Child(p, "edit", ES_MULTILINE, 12, 10, 10, 200, 60);
  SetWindowText(e, "l0\r\nl1\r\nl2\r\nl3");
  // "l0" takes offsets 0 and 1 and its break 2 and 3, so "l1" begins at 4 and ends before 6.
  SendMessage(e, EM_SETSEL, 4, 6);  // "l1"
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(Sel(e))), 4u);
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(Sel(e))), 6u);
  SendMessage(e, WM_COPY, 0, 0);
  EXPECT_EQ(GetClipboardText(), std::optional<std::string>("l1"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  // Only the two letters are cut; the breaks on both sides stay and leave an empty line.
  SendMessage(e, WM_CUT, 0, 0);
  EXPECT_EQ(GetWindowText(e), "l0\r\n\r\nl2\r\nl3");
  // From 0 to -1 selects the whole text, so the paste replaces everything instead of inserting.
  SendMessage(e, EM_SETSEL, 0, -1);
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(e), "l1");
  SetWindowText(e, "a\r\nb\r\nc\r\nd");
  EXPECT_TRUE(SendMessage(e, EM_LINESCROLL, 0, 2));
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
  // With four lines, 0 to 3, the first visible line stops at 3, so the last line can stand alone
  // at the top. The scroll of -50 below stops at 0 in the same way.
  SendMessage(e, EM_LINESCROLL, 0, 50);  // no further than the last line
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  SendMessage(e, EM_LINESCROLL, 0, -50);
  EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  // The text is four letters and three breaks of two characters, 10 in all, so a start of 100
  // comes back as 10.
  SendMessage(e, EM_SETSEL, 100, 200);  // kept inside the text
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(Sel(e))), 10u);
}

TEST(WinEdit, NoticesOfChangeAndFocusReachTheParent) {
  const HWND p = Parent();
  const HWND e = Child(p, "edit", 0, 13);
  const HWND other = Child(p, "edit", 0, 14, 10, 40);
  g_notices.clear();
  drive::Type(e, "x");
  // The key must be handled while the first edit still has the focus. Moving the focus before this
  // would send the character to the other control and change the order of the notices.
  drive::Pump();
  SetFocus(other);
  // The order is part of what is checked: EN_UPDATE comes before EN_CHANGE, and the control that
  // loses the focus reports before the one that gains it.
  const std::vector<std::pair<int, UINT>> expected{
      {13, EN_SETFOCUS}, {13, EN_UPDATE}, {13, EN_CHANGE}, {13, EN_KILLFOCUS}, {14, EN_SETFOCUS}};
  EXPECT_EQ(g_notices, expected);
}

// ---------------------------------------------------------------- list box

struct ListCase {
  const char* name;
  DWORD style;
  std::vector<int> clicks;  // line clicked, MK_ keys in the high bits
  std::vector<int> selected;
};

class ListTable : public ::testing::TestWithParam<ListCase> {};

constexpr int kCtrl = MK_CONTROL << 16, kShift = MK_SHIFT << 16;

TEST_P(ListTable, SelectionSets) {
  const ListCase& c = GetParam();
  const HWND p = Parent();
  const HWND l = Child(p, "listbox", LBS_NOTIFY | c.style, 20, 10, 10, 200, 200);
  for (const char* t : {"zero", "one", "two", "three", "four", "five"})
    SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  const int ih = static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
  for (int k : c.clicks) {
    const int line = k & 0xFFFF;
    const UINT keys = static_cast<UINT>(k >> 16);
    POINT pt{5, line * ih + ih / 2};
    ClientToScreen(l, &pt);
    InjectButton(pt, true, keys);
    InjectButton(pt, false, keys);
  }
  drive::Pump();
  EXPECT_EQ(drive::SelectedLines(l), c.selected);
}

// In an extended list a plain click starts anew, Ctrl flips one line, and Shift takes all lines
// from the last plain click: 1, then 4 with Shift, gives 1 to 4. In a multiple list each plain
// click flips its line, so 0, 2, 0 leaves only 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListTable,
    ::testing::Values(ListCase{"single_last_wins", 0, {1, 3}, {3}},
                      ListCase{"extended_plain_click_resets", LBS_EXTENDEDSEL, {1, 3}, {3}},
                      ListCase{"extended_ctrl_adds", LBS_EXTENDEDSEL, {1, 3 | kCtrl, 5 | kCtrl}, {1, 3, 5}},
                      ListCase{"extended_ctrl_toggles_off", LBS_EXTENDEDSEL, {1, 3 | kCtrl, 1 | kCtrl}, {3}},
                      ListCase{"extended_shift_range", LBS_EXTENDEDSEL, {1, 4 | kShift}, {1, 2, 3, 4}},
                      ListCase{"multiple_toggles", LBS_MULTIPLESEL, {0, 2, 0}, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadIndex {
  const char* name;
  UINT msg;
  WPARAM w;
  bool multi;
  LRESULT expect;
};
class ListBadIndex : public ::testing::TestWithParam<BadIndex> {};

// The list holds two lines, so 2 is the first index past the end. The count is checked afterwards
// too: a refused message must neither add nor remove a line.
TEST_P(ListBadIndex, AnswersTheErrorValue) {
  const BadIndex& c = GetParam();
  const HWND p = Parent();
  const HWND l = Child(p, "listbox", c.multi ? LBS_EXTENDEDSEL : 0, 21, 10, 10, 100, 100);
  SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
  SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
  char buf[8];
  EXPECT_EQ(SendMessage(l, c.msg, c.w, reinterpret_cast<LPARAM>(buf)), c.expect);
  EXPECT_EQ(SendMessage(l, LB_GETCOUNT, 0, 0), 2);
}

// Two cases fail for the kind of list and not for the index: LB_SETCURSEL with the valid index 0
// on a multiple-selection list, and LB_GETSELCOUNT on a single-selection one. The -5 becomes a
// very large WPARAM and must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListBadIndex,
    ::testing::Values(BadIndex{"gettext_past_end", LB_GETTEXT, 2, false, LB_ERR},
                      BadIndex{"gettext_negative", LB_GETTEXT, static_cast<WPARAM>(-5), false, LB_ERR},
                      BadIndex{"textlen_past_end", LB_GETTEXTLEN, 9, false, LB_ERR},
                      BadIndex{"delete_past_end", LB_DELETESTRING, 2, false, LB_ERR},
                      BadIndex{"insert_far_past_end", LB_INSERTSTRING, 7, false, LB_ERR},
                      BadIndex{"setcursel_past_end", LB_SETCURSEL, 2, false, LB_ERR},
                      BadIndex{"setcursel_on_multiple", LB_SETCURSEL, 0, true, LB_ERR},
                      BadIndex{"settopindex_past_end", LB_SETTOPINDEX, 2, false, LB_ERR},
                      BadIndex{"getsel_past_end", LB_GETSEL, 3, true, LB_ERR},
                      BadIndex{"getselcount_on_single", LB_GETSELCOUNT, 0, false, LB_ERR}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinList, TopIndexFindAndNotices) {
  const HWND p = Parent();
  const HWND l = Child(p, "listbox", LBS_NOTIFY, 22, 10, 10, 100, 60);
  for (int i = 0; i < 20; ++i) {
    const std::string t = "line " + std::to_string(i);
    SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
  }
  EXPECT_EQ(SendMessage(l, LB_SETTOPINDEX, 14, 0), 0);
  EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 14);
  EXPECT_EQ(SendMessage(l, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("LINE 7")), 7);
  EXPECT_EQ(SendMessage(l, LB_FINDSTRING, 7, reinterpret_cast<LPARAM>("line 1")), 10);  // after 7, wrapping
  EXPECT_EQ(SendMessage(l, LB_SETCURSEL, 19, 0), 19);
  // a program's selection is no user's: no notice
  g_notices.clear();
  SendMessage(l, LB_SETCURSEL, 3, 0);
  EXPECT_TRUE(g_notices.empty());
  // This selection is made as a user would make it, so unlike LB_SETCURSEL it gives notices, the
  // focus first.
  ASSERT_TRUE(drive::SelectLines(l, {5}));
  drive::Pump();
  EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(g_notices, (std::vector<std::pair<int, UINT>>{{22, LBN_SETFOCUS}, {22, LBN_SELCHANGE}}));
  g_notices.clear();
  ASSERT_TRUE(drive::DoubleClick(l));
  drive::Pump();
  ASSERT_FALSE(g_notices.empty());
  // Only the last notice is compared, since the clicks that make up the double click may give
  // notices of their own.
  EXPECT_EQ(g_notices.back(), (std::pair<int, UINT>{22, LBN_DBLCLK}));
}

// A long list is worked from the keyboard and the wheel: PgDn and PgUp move
// the selection a page (the lines shown less one), a typed letter to the
// next line that begins with it, a wheel notch scrolls three lines and
// keeps the selection.
TEST(WinList, PagesLettersAndTheWheel) {
  const HWND p = Parent();
  // The height is 0 at first because the line height can only be asked of a list that exists. The
  // list has no border, so 5 * ih leaves room for exactly five lines.
  const HWND l = Child(p, "listbox", LBS_NOTIFY, 23, 10, 10, 100, 0);
  const int ih = static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
  MoveWindow(l, 10, 10, 100, 5 * ih, TRUE);  // five lines shown: a page is four
  const char* names[] = {"API-C", "API-X", "BS-B", "BS-C", "BS-D", "BS-E", "BS-F", "BS-F2", "BS-G", "BS-W1",
                         "DNV-B1", "DNV-C", "DNV-D", "DNV-E", "NS-1", "NS-2", "NS-3", "NS-4", "NS-5", "NS-6"};
  for (const char* n : names) SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n));
  struct Step {
    const char* name;
    char typed;   // 0: the key or wheel below
    UINT vk;      // 0: the wheel
    int notches;
    int cur, top;
  } steps[] = {
      {"PgDn from none", 0, VK_NEXT, 0, 4, 0},
      {"PgDn", 0, VK_NEXT, 0, 8, 4},
      {"PgUp", 0, VK_PRIOR, 0, 4, 4},
      {"d", 'd', 0, 0, 10, 6},
      {"d again", 'd', 0, 0, 11, 7},
      {"N", 'N', 0, 0, 14, 10},
      {"a wraps round", 'a', 0, 0, 0, 0},
      {"wheel towards the user", 0, 0, -2, 0, 6},
      {"wheel to the end", 0, 0, -9, 0, 15},
      {"wheel away", 0, 0, 1, 0, 12},
      {"PgDn at the end", 0, VK_END, 0, 19, 15},
      {"PgDn past the end", 0, VK_NEXT, 0, 19, 15},
  };
  SetFocus(l);
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    if (st.typed) {
      InjectChar(st.typed, 0);
    } else if (st.vk) {
      InjectKey(st.vk, true, 0);
      InjectKey(st.vk, false, 0);
    } else {
      RECT r;
      GetWindowRect(l, &r);
      // The wheel is given a point on the screen, here just inside the list.
      InjectWheel({r.left + 5, r.top + 5}, st.notches, 0);
    }
    drive::Pump();
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), st.cur);
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), st.top);
  }
  DestroyWindow(p);
}

// ---------------------------------------------------------------- combo box

TEST(WinCombo, DroppedListChoiceGivesSelEndOk) {
  // The height of 120 given at creation is that of the field with its list dropped, while the
  // window rectangle covers the field alone. Three strings are added, so 3 and 7 are both out of
  // range.
  const HWND p = Parent();
  const HWND c = Child(p, "combobox", CBS_DROPDOWNLIST, 30, 10, 10, 150, 120);
  for (const char* t : {"Alpha", "Beta", "Gamma"}) SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  RECT r;
  GetWindowRect(c, &r);
  EXPECT_LT(r.bottom - r.top, 120);  // the field, not the dropped height
  // a smaller font gives a lower field, as the layout units measure it
  const int before = r.bottom - r.top;
  SendMessage(c, WM_SETFONT, static_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  GetWindowRect(c, &r);
  EXPECT_LT(r.bottom - r.top, before);
  EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 7, 0), CB_ERR);
  char buf[16];
  EXPECT_EQ(SendMessage(c, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buf)), CB_ERR);
  g_notices.clear();
  ASSERT_TRUE(drive::SelectLines(c, {2}));
  drive::Pump();
  EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetWindowText(c), "Gamma");
  EXPECT_EQ(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0), FALSE);
  // The selection changes while the list is still down; acceptance and closing follow, in that
  // order.
  const std::vector<std::pair<int, UINT>> expected{{30, CBN_SETFOCUS}, {30, CBN_DROPDOWN}, {30, CBN_SELCHANGE},
                                                   {30, CBN_SELENDOK}, {30, CBN_CLOSEUP}};
  EXPECT_EQ(g_notices, expected);
}

// ---------------------------------------------------------------- buttons

struct ButtonCase {
  const char* name;
  DWORD style;
  int clicks;
  int check;
  int notices;
};
class ButtonTable : public ::testing::TestWithParam<ButtonCase> {};

// All notices are counted, not only clicks, so one too many fails a case as surely as one too few.
TEST_P(ButtonTable, MarksAfterClicks) {
  const ButtonCase& c = GetParam();
  const HWND p = Parent();
  const HWND b = Child(p, "button", c.style, 40, 10, 10, 120, 24);
  g_notices.clear();
  for (int i = 0; i < c.clicks; ++i) drive::Click(b);
  drive::Pump();
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.check);
  EXPECT_EQ(static_cast<int>(g_notices.size()), c.notices);
}

// An automatic three-state button goes 0, 1, 2, so two clicks end at 2. A plain check box reports
// its click but keeps its mark at 0, as setting it is left to the program. A radio button that is
// already marked stays marked and still reports the second click.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonTable,
                         ::testing::Values(ButtonCase{"push", BS_PUSHBUTTON, 2, 0, 2},
                                           ButtonCase{"auto_check_once", BS_AUTOCHECKBOX, 1, 1, 1},
                                           ButtonCase{"auto_check_twice", BS_AUTOCHECKBOX, 2, 0, 2},
                                           ButtonCase{"plain_check_is_the_programs", BS_CHECKBOX, 1, 0, 1},
                                           ButtonCase{"auto_three_state", BS_AUTO3STATE, 2, 2, 2},
                                           ButtonCase{"auto_radio_stays", BS_AUTORADIOBUTTON, 2, 1, 2},
                                           ButtonCase{"disabled_gives_nothing", BS_PUSHBUTTON | WS_DISABLED, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// WS_GROUP on the first and third button makes the groups {a, b} and {c}. Clicking b last must
// clear a and leave c alone, although c was clicked in between.
TEST(WinButton, AutomaticRadioButtonsOfAGroupExcludeEachOther) {
  const HWND p = Parent();
  const HWND a = Child(p, "button", BS_AUTORADIOBUTTON | WS_GROUP, 1, 10, 10, 100, 20);
  const HWND b = Child(p, "button", BS_AUTORADIOBUTTON, 2, 10, 40, 100, 20);
  const HWND c = Child(p, "button", BS_AUTORADIOBUTTON | WS_GROUP, 3, 10, 70, 100, 20);
  drive::Click(a);
  drive::Click(c);
  drive::Click(b);
  drive::Pump();
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 1);  // another group
}

TEST(WinButton, OwnerDrawGoesThroughTheOwnersDrawRequest) {
  const HWND p = Parent();
  const HWND b = Child(p, "button", BS_OWNERDRAW, 41, 20, 30, 23, 23);
  g_draws.clear();
  RECT r;
  GetWindowRect(b, &r);
  RECT pr;
  GetWindowRect(p, &pr);
  // the owner paints it black; the pixel in the middle of the button shows it
  EXPECT_EQ(ScreenshotPixel(p, r.left - pr.left + 11, r.top - pr.top + 11), RGB(0, 0, 0));
  ASSERT_EQ(g_draws.size(), 1u);
  EXPECT_EQ(g_draws[0].CtlType, ODT_BUTTON);
  EXPECT_EQ(g_draws[0].CtlID, 41u);
  EXPECT_EQ(g_draws[0].itemAction, ODA_DRAWENTIRE);
  EXPECT_EQ(g_draws[0].rcItem.right, 23);
  // a pressed button is drawn selected
  SendMessage(b, BM_SETSTATE, 1, 0);
  // The pixel itself is of no interest here; the call is made to have the button painted again in
  // its new state.
  ScreenshotPixel(p, 0, 0);
  ASSERT_EQ(g_draws.size(), 2u);
  EXPECT_EQ(g_draws[1].itemState & ODS_SELECTED, ODS_SELECTED);
}

TEST(WinToolTips, ToolsKeepTheirTextOrAskTheOwner) {
  const HWND p = Parent();
  const HWND b = Child(p, "button", 0, 42);
  const HWND c = Child(p, "button", 0, 43, 10, 50);
  const HWND tip = CreateWindowEx(0, TOOLTIPS_CLASS, "", TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, p, 0);
  ASSERT_NE(tip, 0);
  TOOLINFO ti;
  // TTF_IDISHWND says that uId holds the window handle of the tool and not a number of the
  // caller's choice.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = p;
  ti.uId = static_cast<std::uintptr_t>(b);
  std::string text = "Press me";
  ti.lpszText = text.c_str();
  EXPECT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
  text = "changed afterwards";  // the tool keeps its own copy
  ti.uId = static_cast<std::uintptr_t>(c);
  // In place of a text this tells the tooltip to ask ti.hwnd each time with TTN_GETDISPINFO.
  // ParentProc answers that with "asked for".
  ti.lpszText = LPSTR_TEXTCALLBACK;
  SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(drive::ToolTips(b), std::vector<std::string>{"Press me"});
  EXPECT_EQ(drive::ToolTips(c), std::vector<std::string>{"asked for"});
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
}
