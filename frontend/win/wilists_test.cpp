// The list-box control with its mask and the ListBox, MListBox and
// PFListBox widgets on the headless window system.

#include "frontend/win/wiwidgets_test_support.h"

namespace frontend::widget_tests {
namespace {

using ui::LuText;
using ui::LuTextVec;

// Checks the list widgets by driving them as a user would: controls get window messages and
// notifications, and the tests then compare the visible lines, the selection, the item's status
// and its record. Most tests are tables of cases. Items are added and configured first, then the
// dialog is opened, and a list-changed call brings the record's alternatives into the box.
// Messages such as LB_SETCURSEL change a control without telling its owner, so the matching
// notification is sent by hand afterwards. Click and accept logs are cleared just before the
// action under test, so that set-up events are not counted.
LuTextVec texts(std::initializer_list<const char*> l) {
  LuTextVec v;
  for (const char* s : l) v.push_back(std::string(s));
  return v;
}

TEST(ListScroll, TheTopLineKeepsOneLineAboveInView) {
  struct Case {
    int line, height, n, top;
  } cases[] = {
      {19, 6, 20, 14}, {0, 6, 20, 0}, {5, 6, 20, 4}, {5, 1, 20, 5}, {2, 6, 3, 0},
      {1, 6, 20, 0},   {5, 0, 20, -1}, {0, 6, 0, -1}, {-1, 6, 20, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WiListTopFor(c.line, c.height, c.n), c.top) << c.line << " of " << c.n << " in " << c.height;
}

class Lists : public WidgetFixture {};

// Every box is placed at row 5, so the table shows what each part adds: a label moves the list
// down by 0.85 and a mask by 1, giving 5 + 0.85 + 1 = 6.85 with both.
TEST_F(Lists, PlacesOfLabelMaskAndList) {
  struct Case {
    bool label, mask;
    float list_row;
  } cases[] = {{true, true, 6.85f}, {true, false, 5.85f}, {false, true, 6.0f}, {false, false, 5.0f}};
  std::vector<LuMenuItem*> boxes;
  float x = 2;
  for (const Case& c : cases) {
    LuMenuItem* b = add(LuItemType::ListBox, c.label ? "Members" : "", x, 5);
    b->filter = c.mask ? 1 : 0;
    boxes.push_back(b);
    // The boxes stand side by side, so they share the same rows and differ just in their parts.
    x += 20;
  }
  open();
  const WiMainState& s = wiMainState();
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const Case& c = cases[k];
    LuMenuItem* b = boxes[k];
    SCOPED_TRACE(k);
    EXPECT_NEAR(b->pos_inp.y, c.list_row, 1e-5);
    // The float position and the real window are checked separately, since the window edge is the
    // position converted to pixels by WiPixel with the cell size.
    EXPECT_EQ(client_rect(b).top, WiPixel(b->pos_inp.y, s.H));
    EXPECT_EQ(client_rect(b).left, WiPixel(b->pos_lab.x, s.W));
    LuMenuItem* m = ui::LuListBoxRecOf(b).mask;
    // An assertion rather than an expectation, because the checks below use the mask item when
    // there is one.
    ASSERT_EQ(m != nullptr, c.mask);
    if (m) {
      EXPECT_NEAR(m->pos_lab.y, 5.92, 1e-5);
      EXPECT_NEAR(m->pos_inp.x, b->pos_lab.x + 6.5, 1e-5);
      EXPECT_NEAR(m->pos_inp.y, 5.92, 1e-5);
      EXPECT_TRUE(IsWindowVisible(hwnd(m)));
    }
    EXPECT_EQ(b->label_window != 0, c.label);
  }
}

// A list without a column count is as wide as its longest line, never
// narrower than a few characters, with its scroll bar beside the lines.
TEST_F(Lists, AutomaticWidthFollowsTheLongestShownLine) {
  const int bar_w = GetSystemMetrics(SM_CXVSCROLL);
  struct Case {
    LuTextVec lines;
    int columns;
    // Expected room in characters. The short and empty lists expect 8, the lower limit of the
    // automatic width.
    int shown;  // the characters the box has room for
  } cases[] = {
      {texts({"abc", "abcdefghij"}), 0, 10},                 // fewer lines than rows
      {texts({"a", "b", "c", "d", "e", "abcdefghi"}), 0, 9},  // six lines fill six rows
      {texts({"abc"}), 10, 10},                              // a column count is fixed
      {texts({"Sp1", "Seq"}), 0, 8},                         // short lines: room for a few
      {LuTextVec{}, 0, 8},                                   // empty until another choice fills it
  };
  std::vector<LuMenuItem*> boxes;
  float y = 1;
  for (const Case& c : cases) {
    LuMenuItem* b = add(LuItemType::ListBox, "L", 1, y);
    b->width = c.columns;
    ui::LuListBoxRecOf(b).alternatives = c.lines;
    boxes.push_back(b);
    y += 8;
  }
  open();
  const int W = wiMainState().W;
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    LuMenuItem* b = boxes[k];
    WiListBoxItemListChanged(b);
    // The scroll bar is always drawn, so the box is wider by it.
    EXPECT_EQ(rect(b).right - rect(b).left, cases[k].shown * W + 8 + bar_w) << k;
  }
}

TEST_F(Lists, WildcardAndAbbreviationMasks) {
  LuMenuItem* b = add(LuItemType::ListBox, "Members", 1, 1);
  b->filter = 1;
  // Kept apart from the record so that the comparison after each mask can show that filtering left
  // the record alone.
  const LuTextVec all = texts({"BEAM-1", "BEAM-2", "SHELL-1", "BRACE"});
  ui::LuListBoxRecOf(b).alternatives = all;
  open();
  WiListBoxItemListChanged(b);
  LuMenuItem* mask = ui::LuListBoxRecOf(b).mask;
  ASSERT_NE(mask, nullptr);
  struct Case {
    const char* mask;
    std::vector<std::string> shown;
  } cases[] = {
      {"B*", {"BEAM-1", "BEAM-2", "BRACE"}},
      {"*-1", {"BEAM-1", "SHELL-1"}},
      {"B&&&E", {"BRACE"}},
      {"sh", {"SHELL-1"}},  // an abbreviation, case ignored
      {"  be  ", {"BEAM-1", "BEAM-2"}},
      {"", {"BEAM-1", "BEAM-2", "SHELL-1", "BRACE"}},
  };
  // The masks are applied one after another to the same box. Each result must come from the full
  // record and not from the lines left by the previous mask: SHELL-1 is gone after B* and has to
  // return for *-1. The blank-padded mask shows that surrounding blanks are ignored, and the empty
  // one brings back every line.
  for (const Case& c : cases) {
    type_and_return(mask, c.mask);
    EXPECT_EQ(lines(b), c.shown) << c.mask;
    EXPECT_EQ(ui::LuListBoxRecOf(b).alternatives, all) << "the record keeps every line";
  }
}

// Focus in the mask field switches the default button off and leaving the field switches it on
// again. The same press is tried in both states, so the second half proves that the button was
// really reachable.
TEST_F(Lists, ReturnInTheMaskFieldDoesNotPressTheDefaultButton) {
  LuMenuItem* b = add(LuItemType::ListBox, "Members", 1, 1);
  b->filter = 1;
  LuMenuItem* ok = add(LuItemType::PushButton, "OK", 1, 10);
  ok->return_flag = 1;
  open();
  WiEventRegister(dialog, kEvClick, ok, &record_click);
  LuMenuItem* mask = ui::LuListBoxRecOf(b).mask;
  clicks().clear();
  notify(mask, EN_SETFOCUS);
  type_and_return(mask, "B*");
  WiPressDefaultButton(b);  // Return reaching the dialog manager finds no default
  EXPECT_TRUE(clicks().empty());
  notify(mask, EN_KILLFOCUS);
  WiPressDefaultButton(b);
  EXPECT_EQ(clicks(), std::vector<std::string>{"OK"});
}

// A value no longer in the refilled list is lost, and the first line takes
// its place with LastAsDef; a list of one line has it chosen (the only run
// is the run), one of several waits for the user's choice.
TEST_F(Lists, AValueThatLeftTheListIsLostOrTheFirstLineWithLastAsDef) {
  // Each box starts with A chosen out of A and B; the refill then decides what happens to that
  // value.
  struct Case {
    bool last_as_def;
    LuTextVec refill;
    LuText want;
  } cases[] = {
      {false, texts({"B", "C"}), std::nullopt},
      {true, texts({"B", "C"}), "B"},
      {true, texts({"C", "A"}), "A"},  // still there: kept
      {true, {}, std::nullopt},        // an empty list gives nothing
      {false, texts({"R1"}), "R1"},    // the one line is the choice
      {false, {}, std::nullopt},
  };
  std::vector<LuMenuItem*> boxes;
  float y = 1;
  for (const Case& c : cases) {
    LuMenuItem* b = add(LuItemType::ListBox, "L", 1, y);
    b->last_as_def = c.last_as_def;
    ui::LuListBoxRecOf(b).alternatives = texts({"A", "B"});
    b->status = "A";
    boxes.push_back(b);
    y += 8;
  }
  // Opened with the old alternatives still in place, so that the refill below is a change to a
  // list already shown.
  open();
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    ui::LuListBoxRecOf(boxes[k]).alternatives = cases[k].refill;
    WiListBoxItemListChanged(boxes[k]);
    EXPECT_EQ(boxes[k]->status, cases[k].want) << k;
    const std::vector<int> sel = selected(boxes[k]);
    // The status and the marked line must agree. The index is looked up in the visible lines, so a
    // case passes when the chosen text is marked, wherever it stands.
    if (cases[k].want) {
      ASSERT_EQ(sel.size(), 1u);
      EXPECT_EQ(lines(boxes[k])[static_cast<std::size_t>(sel[0])], *cases[k].want);
    } else {
      EXPECT_TRUE(sel.empty());
    }
  }
}

TEST_F(Lists, DoubleClickPressesTheDefaultUnlessInitWithoutReturn) {
  // The columns are init, return flag and whether the box has lines. Init alone blocks the press,
  // init with the return flag allows it, and an empty box has nothing to choose and presses
  // nothing.
  struct Case {
    bool init, ret, lines;
    bool pressed;
  } cases[] = {{false, false, true, true}, {true, false, true, false}, {true, true, true, true},
               {false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.init << c.ret << c.lines);
    LuMenuItem* b = add(LuItemType::ListBox, "L", 1, 1);
    LuMenuItem* ok = add(LuItemType::PushButton, "OK", 1, 10);
    ok->return_flag = 1;
    b->init = c.init;
    b->return_flag = c.ret;
    if (c.lines) ui::LuListBoxRecOf(b).alternatives = texts({"A", "B"});
    open();
    WiListBoxItemListChanged(b);
    WiEventRegister(dialog, kEvClick, ok, &record_click);
    clicks().clear();
    notify(b, LBN_DBLCLK);
    EXPECT_EQ(!clicks().empty(), c.pressed);
    // Each case needs its own dialog, because the items are set up before opening. The old one is
    // hidden and a new one takes its place for the next round's add calls.
    WiDialogHide(dialog);
    dialog = new_dialog(root, "Next");
  }
}

// The scroll rule of WiListTopFor seen through a real box: the chosen line is 19, and the last
// full page of 20 lines in 6 rows starts at 14.
TEST_F(Lists, HeightSixTwentyLinesLineNineteenGivesTopFourteen) {
  LuMenuItem* b = add(LuItemType::ListBox, "L", 1, 1);
  b->height = 6;
  LuTextVec l;
  for (int i = 0; i < 20; ++i) l.push_back("line " + std::to_string(i));
  ui::LuListBoxRecOf(b).alternatives = l;
  b->status = "line 19";
  open();
  WiListBoxItemListChanged(b);
  EXPECT_EQ(selected(b), std::vector<int>{19});
  EXPECT_EQ(top(b), 14);
}

TEST_F(Lists, SelectingActivatesAndReadTakesTheLine) {
  LuMenuItem* b = add(LuItemType::ListBox, "L", 1, 1);
  b->cbk_acc = "RecAcc";
  b->act_txt = "Lst";
  ui::LuListBoxRecOf(b).alternatives = texts({"A", "B", "C"});
  open();
  WiListBoxItemListChanged(b);
  accepted().clear();
  // Setting the selection by message raises no notification of its own, so the notify call below
  // accounts for the single activation.
  SendMessage(hwnd(b), LB_SETCURSEL, 2, 0);
  notify(b, LBN_SELCHANGE);
  EXPECT_EQ(accepted().size(), 1u);
  // The status is compared after an explicit read, which takes the text of the marked line, index
  // 2, into the item.
  WiListBoxItemRead(b);
  EXPECT_EQ(b->status, LuText("C"));
}

TEST_F(Lists, TheSameMListBoxSelectionAgainDoesNotActivate) {
  LuMenuItem* b = add(LuItemType::MListBox, "Members", 1, 1);
  b->cbk_acc = "RecAcc";
  b->act_txt = "Mem";
  ui::LuListBoxRecOf(b).alternatives = texts({"A", "B", "C", "D"});
  open();
  WiMListBoxListChanged(b);
  accepted().clear();
  struct Step {
    std::vector<int> lines;
    // A running total over the steps, not a count per step: it stays at 1 when the same lines are
    // selected again and rises to 2 for the new selection.
    std::size_t activations;
    LuTextVec selected;
  } steps[] = {
      {{1, 2}, 1, texts({"B", "C"})},
      {{1, 2}, 1, texts({"B", "C"})},  // the same again: no activation
      {{3}, 2, texts({"D"})},
  };
  for (const Step& s : steps) {
    // Index -1 addresses all lines, so each step starts from an empty selection instead of adding
    // to the previous one.
    SendMessage(hwnd(b), LB_SETSEL, FALSE, -1);
    for (int l : s.lines) SendMessage(hwnd(b), LB_SETSEL, TRUE, l);
    notify(b, LBN_SELCHANGE);
    EXPECT_EQ(accepted().size(), s.activations);
    EXPECT_EQ(ui::LuMListBoxOf(b).selected, s.selected);
  }
}

TEST_F(Lists, MListBoxMarksTheSelectedValuesThroughTheMask) {
  LuMenuItem* b = add(LuItemType::MListBox, "Members", 1, 1);
  b->filter = 1;
  ui::LuListBoxRecOf(b).alternatives = texts({"BEAM-1", "SHELL-1", "BEAM-2", "SHELL-2"});
  ui::LuMListBoxOf(b).selected = texts({"SHELL-1", "BEAM-2"});
  open();
  WiMListBoxListChanged(b);
  EXPECT_EQ(selected(b), (std::vector<int>{1, 2}));
  type_and_return(ui::LuListBoxRecOf(b).mask, "BEAM*");
  EXPECT_EQ(lines(b), (std::vector<std::string>{"BEAM-1", "BEAM-2"}));
  EXPECT_EQ(selected(b), std::vector<int>{1});
}

class PFLists : public WidgetFixture {
 protected:
  LuMenuItem* pf = nullptr;
  LuMenuItem* field = nullptr;
  LuMenuItem* ok = nullptr;
  // The value field is taken from the record after opening and refreshing, and the click log is
  // emptied last, so each test starts with a filled box and no recorded clicks.
  void SetUp() override {
    WidgetFixture::SetUp();
    pf = add(LuItemType::PFListBox, "Occurrences", 1, 1);
    ok = add(LuItemType::PushButton, "OK", 1, 14);
    ok->return_flag = 1;
    ui::LuPFListBoxRec& r = ui::LuPFListBoxOf(pf);
    r.keys = texts({"Depth", "Period", "H"});
    r.values = texts({"10", "8.5", "2"});
    open();
    WiEventRegister(dialog, kEvClick, ok, &record_click);
    WiPFListBoxRefresh(pf);
    field = r.field;
    clicks().clear();
  }
};

// The steps build on each other, so every expected list contains the earlier edits. Keys are
// padded to the longest one plus three blanks, and values to the longest value: 123456 makes the
// value column grow from three to six characters on each line.
TEST_F(PFLists, ReturnEditsTheSelectedLineWidensAndWraps) {
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(lines(pf), (std::vector<std::string>{"Depth    10 ", "Period   8.5", "H        2  "}));
  struct Step {
    int select;  // -1: none
    const char* text;
    std::vector<std::string> lines;
    int next;
  } steps[] = {
      {2, "3", {"Depth    10 ", "Period   8.5", "H        3  "}, 0},           // the last wraps to the first
      {-1, "12", {"Depth    12 ", "Period   8.5", "H        3  "}, 1},          // no line selected: line 0
      {1, "123456", {"Depth    12    ", "Period   123456", "H        3     "}, 2},  // widens every line
  };
  for (const Step& s : steps) {
    // Each step sets its own selection, so the automatic move to the next line is checked but not
    // relied on. Index -1 removes the selection.
    SendMessage(hwnd(pf), LB_SETCURSEL, static_cast<WPARAM>(s.select), 0);
    notify(field, EN_SETFOCUS);
    type_and_return(field, s.text);
    notify(field, EN_KILLFOCUS);
    EXPECT_EQ(lines(pf), s.lines) << s.text;
    EXPECT_EQ(selected(pf), std::vector<int>{s.next}) << s.text;
    EXPECT_EQ(GetWindowText(hwnd(field)), "");
  }
  EXPECT_TRUE(clicks().empty()) << "Return in the value field pressed the default button";
  // The values read back carry no padding: the line for Depth shows 12 with four blanks and gives
  // 12.
  WiPFListBoxRead(pf);
  EXPECT_EQ(ui::LuPFListBoxOf(pf).values, texts({"12", "123456", "3"}));
}

TEST_F(PFLists, DoubleClickCopiesTheValueIntoTheField) {
  SendMessage(hwnd(pf), LB_SETCURSEL, 1, 0);
  notify(pf, LBN_DBLCLK);
  EXPECT_EQ(GetWindowText(hwnd(field)), "8.5");
}

TEST_F(PFLists, AnEmptiedBoxTakesNoEdit) {
  // The box is emptied directly and the record is left filled, so the edit has to be refused on
  // the strength of the box's own line count.
  SendMessage(hwnd(pf), LB_RESETCONTENT, 0, 0);
  ASSERT_TRUE(lines(pf).empty());
  type_and_return(field, "5");
  EXPECT_TRUE(lines(pf).empty());
  notify(pf, LBN_DBLCLK);
  // The typed text is still there: a refused edit does not clear the field, and a double click
  // without a line has no value to put in its place.
  EXPECT_EQ(GetWindowText(hwnd(field)), "5");
}

}  // namespace
}  // namespace frontend::widget_tests
