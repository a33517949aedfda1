// The choice widgets and the widget core on the headless window system:
// radio rows and a chosen button clicked again, option-menu lines and their
// refill, the "..." of an option that opens a dialog, toggles by Default,
// F1 with and without a key hook, and the default push button.

#include "frontend/win/wifields.h"

#include "frontend/win/wiwidgets_test_support.h"

namespace frontend::widget_tests {
namespace {

// Labels of the items passed to counted_show, in call order. The vector is static and outlives a
// test, so SetUp has to clear it.
std::vector<std::string>& shows() {
  static std::vector<std::string> s;
  return s;
}
// Fits the dialog's show slot: it notes the label first and then does the real showing, so the
// windows behave as usual while the calls are counted.
void counted_show(LuMenuItem* d) {
  shows().push_back(ui::LuItemLabel(d).value_or("?"));
  WiDialogShow(d);
}

class Choices : public WidgetFixture {
 protected:
  // The base must run first because it provides the dialog whose show slot is replaced here. The
  // replacement has to be in place before a test calls open().
  void SetUp() override {
    WidgetFixture::SetUp();
    dialog->ops.show = &counted_show;
    shows().clear();
    accepted().clear();
  }
  // Makes an item with its label, type data and slots but no position or window. Call it before
  // open(), so that the slots are there when the windows are made.
  LuMenuItem* child(LuItemType type, const std::string& label, LuMenuItem* parent) {
    LuMenuItem* i = ui::LuMenuItemNew(type, parent);
    i->label = {label};
    ui::LuItemTypesInstall(i);
    WiItemSlotsInstall(i);
    return i;
  }
  // Asks the control and not the item, so a test can tell a check mark on the screen from the
  // value the item holds.
  bool checked(const LuMenuItem* b) { return SendMessage(hwnd(b), BM_GETCHECK, 0, 0) == BST_CHECKED; }
};

TEST(RadioRows, EachButtonNinetyFiveHundredthsBelowTheLast) {
  struct Case {
    int n;
    // With the box at row 4, button n stands at 4 - 1 + 0.95 * (n + 1): 3.95 for n = 0, 4.90 for n
    // = 1 and 5.85 for n = 2.
    double row;
  } cases[] = {{0, 3.95}, {1, 4.90}, {2, 5.85}};
  // 0.95 has no exact binary form, so the rows are compared with a tolerance.
  for (const Case& c : cases) EXPECT_NEAR(WiRadioRow(4, c.n), c.row, 1e-9) << c.n;
}

TEST_F(Choices, ThreeRadioButtonsStandAtTheirRows) {
  LuMenuItem* box = add(LuItemType::RadioBox, "Kind", 1, 3);
  box->has_pos_inp = true;
  // Column 10 and base row 4: the same base as in RadioRows, so the same three rows are expected
  // below.
  box->pos_inp = {10, 4};
  std::vector<LuMenuItem*> buttons;
  for (const char* l : {"Plain", "Welded", "Bolted"}) buttons.push_back(child(LuItemType::RadioButton, l, box));
  open();
  const WiMainState& s = wiMainState();
  const double rows[] = {3.95, 4.90, 5.85};
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    const RECT r = client_rect(buttons[k]);
    // WiPixel truncates, so the expected values go through it too. With H = 16, row 3.95 is pixel
    // 63 and row 4.90 is pixel 78.
    EXPECT_EQ(r.top, WiPixel(rows[k], s.H)) << k;
    EXPECT_EQ(r.left, WiPixel(10, s.W)) << k;
    EXPECT_EQ(r.bottom - r.top, s.H);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd(buttons[k]), GWL_STYLE));
    EXPECT_EQ(style & (WS_TABSTOP | WS_GROUP), 0u);  // the box's frame takes the tab stop
  }
  const DWORD frame = static_cast<DWORD>(GetWindowLongPtr(static_cast<HWND>(box->label_window), GWL_STYLE));
  // Compared with the whole mask, since a test for non-zero would pass with only one of the two
  // styles set.
  EXPECT_EQ(frame & (WS_TABSTOP | WS_GROUP), WS_TABSTOP | WS_GROUP);
}

TEST_F(Choices, AChosenRadioButtonClickedAgainOnlyActivates) {
  LuMenuItem* box = add(LuItemType::RadioBox, "Kind", 1, 1);
  // The default names a button by its label, so the second button is chosen at the start and not
  // the first.
  box->defaults = {"Welded"};
  LuMenuItem* plain = child(LuItemType::RadioButton, "Plain", box);
  LuMenuItem* welded = child(LuItemType::RadioButton, "Welded", box);
  // Both buttons get the callback, so a click is recorded whether or not it changes the choice.
  welded->cbk_acc = "RecAcc";
  plain->cbk_acc = "RecAcc";
  // The field is a child of Plain and so belongs to its branch: it is visible only while Plain is
  // chosen.
  LuMenuItem* size = ui::LuMenuItemNew(plain, static_cast<int32_t>(LuItemType::InputField), ui::kValueReal);
  size->label = {"Size"};
  size->has_pos_lab = true;
  size->pos_lab = {20, 1};
  ui::LuItemTypesInstall(size);
  WiItemSlotsInstall(size);
  open();
  ASSERT_EQ(box->chosen, welded);  // by Default
  EXPECT_TRUE(checked(welded));
  EXPECT_FALSE(IsWindowVisible(hwnd(size)));  // Plain's branch is hidden
  // The show count is cumulative. Welded again leaves it at 0, Plain makes it 1 and reveals Size,
  // Plain again leaves it at 1, and Welded makes it 2 and hides Size.
  struct Case {
    LuMenuItem* click;
    LuMenuItem* chosen;
    std::size_t shows;  // the dialog shown again only for a new choice
    bool size_shown;
  } cases[] = {{welded, welded, 0, false}, {plain, plain, 1, true}, {plain, plain, 1, true}, {welded, welded, 2, false}};
  std::size_t accepts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(*ui::LuItemLabel(c.click));
    notify(c.click, BN_CLICKED);
    EXPECT_EQ(box->chosen, c.chosen);
    EXPECT_TRUE(checked(c.chosen));
    // Looking at all the siblings catches a mark left behind on the button chosen before.
    for (LuMenuItem* b = box->first_child; b; b = b->next) {
      if (b != c.chosen) {
        EXPECT_FALSE(checked(b));
      }
    }
    EXPECT_EQ(shows().size(), c.shows);
    EXPECT_EQ(IsWindowVisible(hwnd(size)) != 0, c.size_shown);
    EXPECT_EQ(accepted().size(), ++accepts);  // every click activates the button
  }
  // Read takes the check marks.
  SendMessage(hwnd(plain), BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(hwnd(welded), BM_SETCHECK, BST_UNCHECKED, 0);
  // The marks were set by message, without a click, so the box still holds Welded from the last
  // case until this call.
  WiRadioBoxRead(box);
  EXPECT_EQ(box->chosen, plain);
}

TEST_F(Choices, AFieldInsideATransparentRadioButtonChoosesIt) {
  LuMenuItem* box = add(LuItemType::RadioBox, "Range", 1, 1);
  // All is chosen at the start, so a later choice of Some can only come from the focus message.
  box->defaults = {"All"};
  LuMenuItem* all = child(LuItemType::RadioButton, "All", box);
  LuMenuItem* some = child(LuItemType::RadioButton, "Some", box);
  // Must be set before open(): it decides that the button takes over the field's label and that
  // the field gets no label window.
  some->transparent = 1;
  LuMenuItem* from = ui::LuMenuItemNew(some, static_cast<int32_t>(LuItemType::InputField), ui::kValueInteger);
  from->label = {"From"};
  from->ident = {"From"};
  ui::LuItemTypesInstall(from);
  WiItemSlotsInstall(from);
  open();
  ASSERT_EQ(box->chosen, all);
  ASSERT_NE(from->window, 0);
  EXPECT_EQ(from->label_window, 0);  // the button shows the field's label
  EXPECT_EQ(GetWindowText(hwnd(some)), "From");
  EXPECT_TRUE(IsWindowVisible(hwnd(from)));  // a button that took the label keeps its field shown
  // Focus in the field is enough. No click on the button is sent, yet the choice and both check
  // marks must move.
  notify(from, EN_SETFOCUS);
  EXPECT_EQ(box->chosen, some);
  EXPECT_TRUE(checked(some));
  EXPECT_FALSE(checked(all));
}

TEST_F(Choices, OptionMenuLinesAreRebuiltOnlyWithConditions) {
  struct Case {
    bool condition;
    bool refills;
  } cases[] = {{false, false}, {true, true}};
  std::vector<LuMenuItem*> menus;
  float y = 1;
  for (const Case& c : cases) {
    LuMenuItem* m = add(LuItemType::OptionMenu, "Curve", 1, y);
    child(LuItemType::OptionButton, "DNV", m);
    LuMenuItem* api = child(LuItemType::OptionButton, "API", m);
    // One conditional line is enough to make the whole menu refill. The first menu has none and
    // keeps its lines.
    if (c.condition) api->if_flag = {"ApiCurves"};
    menus.push_back(m);
    y += 2;
  }
  // The flag is on only while the windows are made, so both menus start with two lines. Taking it
  // away afterwards gives the refresh a line to drop.
  ui::LuAppFlagAdd({"ApiCurves"});
  open();
  ui::LuAppFlagRemove({"ApiCurves"});
  for (std::size_t k = 0; k < menus.size(); ++k) {
    SCOPED_TRACE(k);
    LuMenuItem* m = menus[k];
    EXPECT_EQ(WiOptionMenuRefills(m), cases[k].refills);
    EXPECT_EQ(WiOptionMenuLines(m), (std::vector<std::string>{"DNV", "API"}));
    // The new label shows whether the lines were rebuilt: the first menu must still say DNV, the
    // second must say DNV-RP and lose API.
    m->first_child->label = {"DNV-RP"};
    WiOptionMenuRefresh(m);
    const std::vector<std::string> want =
        cases[k].refills ? std::vector<std::string>{"DNV-RP"} : std::vector<std::string>{"DNV", "API"};
    EXPECT_EQ(WiOptionMenuLines(m), want);
    // The count comes from the combo box itself, so the control is held to the same lines as the
    // list.
    EXPECT_EQ(SendMessage(hwnd(m), CB_GETCOUNT, 0, 0), static_cast<LRESULT>(want.size()));
  }
}

TEST_F(Choices, AnOptionThatOpensADialogKeepsItsDots) {
  LuMenuItem* m = add(LuItemType::OptionMenu, "Load", 1, 1);
  LuMenuItem* waves = child(LuItemType::OptionButton, "Waves...", m);
  // The dialog under the option is what earns it the dots. It is made by hand, so its slots have
  // to be installed here.
  LuMenuItem* sub = ui::LuMenuItemNew(LuItemType::DialogBox, waves, true);
  sub->label = {"Wave data"};
  WiItemSlotsInstall(sub);
  child(LuItemType::OptionButton, "Wind...", m);  // opens nothing: listed without the dots
  // The same options without dots give the width to measure against.
  LuMenuItem* plain = add(LuItemType::OptionMenu, "Plain", 1, 3);
  child(LuItemType::OptionButton, "Waves", plain);
  child(LuItemType::OptionButton, "Wind", plain);
  open();
  EXPECT_EQ(WiOptionMenuLines(m), (std::vector<std::string>{"Waves...", "Wind"}));
  // Three characters more for the room of "...".
  const RECT a = client_rect(m), b = client_rect(plain);
  EXPECT_GE((a.right - a.left) - (b.right - b.left), 3 * wiMainState().W);
  // Choosing the option opens its dialog.
  SendMessage(hwnd(m), CB_SETCURSEL, 0, 0);
  // CB_SETCURSEL sends no notification of its own, so the choice has to be reported by hand.
  notify(m, CBN_SELENDOK);
  EXPECT_EQ(m->chosen, waves);
  ASSERT_NE(sub->window, 0);
  EXPECT_TRUE(IsWindowVisible(hwnd(sub)));
  // The list's selection is what read takes.
  SendMessage(hwnd(m), CB_SETCURSEL, 1, 0);
  // This time nothing is notified, so the item still holds Waves until the read.
  WiOptionMenuRead(m);
  // The dots are dropped from the line in the list only; the chosen item keeps its full label.
  EXPECT_EQ(ui::LuItemLabel(m->chosen), "Wind...");
}

TEST_F(Choices, TogglesStartFromTheirDefault) {
  struct Case {
    // Case does not matter, On followed by Off still counts as on, and an empty default means off.
    ui::LuTextVec def;
    bool on;
  } cases[] = {{{"on"}, true}, {{"ON"}, true}, {{"On", "Off"}, true}, {{"off"}, false}, {{}, false}};
  std::vector<LuMenuItem*> toggles;
  float y = 1;
  for (const Case& c : cases) {
    LuMenuItem* t = add(LuItemType::ToggleButton, "Verbose", 1, y);
    t->defaults = c.def;
    toggles.push_back(t);
    y += 1.5f;
  }
  open();
  for (std::size_t k = 0; k < toggles.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(checked(toggles[k]), cases[k].on);
    EXPECT_EQ(ui::LuToggleValue(toggles[k]), cases[k].on);
  }
  // The check box flips itself; read takes it.
  SendMessage(hwnd(toggles[4]), BM_SETCHECK, BST_CHECKED, 0);
  // This toggle had the empty default and is off. BM_SETCHECK changes only the control, so the
  // true value below must come from the read.
  WiToggleRead(toggles[4]);
  EXPECT_TRUE(ui::LuToggleValue(toggles[4]));
}

TEST_F(Choices, AToggleInAMenuFlipsItsCheckMark) {
  LuMenuItem* pull = ui::LuMenuItemNew(LuItemType::PullDown, bar);
  pull->label = {"View"};
  // A pull-down holds a menu handle where other items hold a window. It is made here because this
  // test never calls open().
  pull->window = CreatePopupMenu();
  LuMenuItem* t = child(LuItemType::ToggleButton, "Grid", pull);
  t->defaults = {"On"};
  WiToggleCreate(t);
  ASSERT_GT(t->window, 10000);  // a command number
  const HMENU menu = static_cast<HMENU>(pull->window);
  auto mark = [&] { return (GetMenuState(menu, static_cast<UINT>(t->window), MF_BYCOMMAND) & MF_CHECKED) != 0; };
  EXPECT_TRUE(mark());
  // Each call turns both the item's value and the mark in the menu, so a second call brings the
  // mark back.
  WiToggleMenuCommand(t);
  EXPECT_FALSE(ui::LuToggleValue(t));
  EXPECT_FALSE(mark());
  WiToggleMenuCommand(t);
  EXPECT_TRUE(mark());
}

TEST_F(Choices, F1GivesHelpOnlyOnAHookedControl) {
  LuMenuItem* f = add(LuItemType::InputField, "Count", 1, 1);
  LuMenuItem* g = add(LuItemType::InputField, "Name", 1, 3);
  open();
  // Made directly and not through an item, so no key hook is put on it. Its number comes from the
  // shared counter and differs from those already given out.
  const HWND unhooked = CreateWindowEx(0, "edit", "plain", WS_CHILD | WS_VISIBLE, 1, 100, 40, 20, hwnd(dialog),
                                       static_cast<HMENU>(WiNextControlNumber()));
  struct Case {
    HWND control;
    bool help;
  } cases[] = {{hwnd(f), true}, {unhooked, false}, {hwnd(g), true}};
  for (const Case& c : cases) {
    // The boxes pile up over the cases, so each case compares with the count just before it.
    const std::size_t before = MessageBoxes().size();
    // Focus must come first: an F1 event fires only for the item whose window has it.
    SetFocus(c.control);
    SendMessage(c.control, WM_KEYUP, VK_F1, 0);
    ASSERT_EQ(MessageBoxes().size(), before + (c.help ? 1 : 0));
    if (c.help) {
      EXPECT_EQ(MessageBoxes().back().owner, c.control);
      EXPECT_NE(MessageBoxes().back().text.find("Click on the field to activate it"), std::string::npos);
    }
  }
}

TEST_F(Choices, TheDefaultPushButtonIsSetSuspendedAndPressed) {
  LuMenuItem* ok = add(LuItemType::PushButton, "OK", 1, 1);
  LuMenuItem* other = add(LuItemType::PushButton, "Other", 10, 1);
  // Both buttons record their presses under their own text, so a press of the wrong one would
  // show.
  ok->cbk_acc = "RecAcc";
  ok->act_txt = "Ok";
  other->cbk_acc = "RecAcc";
  other->act_txt = "Oth";
  open();
  // DM_GETDEFID gives the number in the low word and a flag in the high word. Without a default
  // the low word is 0.
  auto defid = [&] { return LOWORD(static_cast<std::uintptr_t>(SendMessage(hwnd(dialog), DM_GETDEFID, 0, 0))); };
  WiButtonMakeDefault(ok);
  EXPECT_EQ(defid(), GetDlgCtrlID(hwnd(ok)));
  // Other serves only to find the dialog. The default that is suspended, and later restored, is
  // OK.
  WiDefaultButtonEnable(other, false);
  EXPECT_EQ(defid(), 0);
  WiPressDefaultButton(other);  // no default: nothing pressed
  EXPECT_TRUE(accepted().empty());
  WiDefaultButtonEnable(other, true);
  EXPECT_EQ(defid(), GetDlgCtrlID(hwnd(ok)));
  WiPressDefaultButton(other);
  ASSERT_EQ(accepted().size(), 1u);
  EXPECT_EQ(accepted().back(), "Ok+Acc");
}

}  // namespace
}  // namespace frontend::widget_tests

namespace frontend::widget_tests {
namespace {

// An option chosen from the keyboard shows its branch and leaves the focus
// on the option menu, so that the next key goes on through the options.
TEST_F(Choices, AnOptionChosenKeepsTheFocusOnItsMenu) {
  // A second control that can take the focus, so the focus staying on the menu is a real result.
  add(LuItemType::ToggleButton, "Verbose", 1, 1);
  LuMenuItem* m = add(LuItemType::OptionMenu, "Type", 1, 3);
  LuMenuItem* first = child(LuItemType::OptionButton, "Plain", m);
  LuMenuItem* second = child(LuItemType::OptionButton, "Welded", m);
  // A branch under the second option, so that choosing it has something to show.
  child(LuItemType::ToggleButton, "Ground", second);
  open();
  ASSERT_EQ(m->chosen, first);
  SetFocus(hwnd(m));
  SendMessage(hwnd(m), CB_SETCURSEL, 1, 0);
  notify(m, CBN_SELENDOK);
  EXPECT_EQ(m->chosen, second);
  EXPECT_EQ(GetFocus(), hwnd(m));
}

}  // namespace
}  // namespace frontend::widget_tests
