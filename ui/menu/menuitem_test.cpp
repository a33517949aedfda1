/*
 * Checks the menu tree by building small trees of bare records and comparing attributes,
 * visibility, labels, number checks, copies, buttons, dialog names and pick arming with fixed
 * results. The trees are separate, but the state behind menuTree() and the interface mode belong
 * to the process and are not reset between cases. The visibility case starts from an unset menu
 * state and so has to run before the attribute case, which leaves it at "Model". Cases that read
 * messages or arm picks set the interface mode they need themselves.
 */
#include "ui/menu/menuitem.h"

#include <gtest/gtest.h>

#include "ui/core/msgout.h"

namespace {

using ui::LuItemType;
using ui::LuMenuItem;
using A = ui::LuAttribute;
// The enums are scoped and do not convert by themselves, while the attribute calls and the checked
// constructor take int32_t.
constexpr int32_t n(A a) { return static_cast<int32_t>(a); }
constexpr int32_t n(LuItemType t) { return static_cast<int32_t>(t); }

// Uses the unchecked form of LuMenuItemNew, so types that the checked constructor refuses, such as
// MainWindow, can be made too. A null parent starts a tree of its own; a null label leaves the
// label as creation set it.
LuMenuItem* item(LuMenuItem* parent, LuItemType type, const char* label = nullptr) {
  LuMenuItem* i = ui::LuMenuItemNew(type, parent);
  if (label) i->label = {label};
  return i;
}

// 34 and 55 pin the numbering of the enum: an attribute inserted before them would shift both
// names. 44 is inside the range but has no keyword, and 8 is one past the last value type.
TEST(MenuItems, NamesOutsideTheTablesAreQuestionMarks) {
  EXPECT_EQ(ui::LuAttrName(44), "??????");
  EXPECT_EQ(ui::LuAttrName(34), "NoLog");
  EXPECT_EQ(ui::LuAttrName(55), "Width");
  EXPECT_EQ(ui::LuValueTypeName(5), "Filename");
  EXPECT_EQ(ui::LuValueTypeName(8), "??????");
}

// The steps build on each other: states, flags and item fields set in one step still hold in the
// next, so reordering them changes the expected numbers. The three answers are independent: an
// unmet IfState clears visible and shown but leaves sensitive at 1, while a missing flag clears
// visible and sensitive but leaves the item shown.
TEST(MenuItems, VisibilityAndEnabledRules) {
  LuMenuItem* bar = item(nullptr, LuItemType::MenuBar);
  LuMenuItem* results = item(bar, LuItemType::MenuButton, "R");
  results->if_state = {"Results"};
  LuMenuItem* run = item(bar, LuItemType::MenuButton, "Run");
  run->if_app_state = {"Run"};
  LuMenuItem* sn = item(bar, LuItemType::MenuButton, "SN");
  sn->if_flag = {"SNCurve"};
  LuMenuItem* old = item(bar, LuItemType::MenuButton, "Old");
  old->obsolete = 1;
  LuMenuItem* valid = item(bar, LuItemType::MenuButton, "V");
  valid->validate = 1;

  struct Case {
    const char* step;
    LuMenuItem* item;
    int visible, shown, sensitive;
  };
  auto check = [](const Case& c) {
    EXPECT_EQ(ui::LuItemVisible(c.item), c.visible) << c.step;
    EXPECT_EQ(ui::LuItemToShow(c.item), c.shown) << c.step;
    EXPECT_EQ(ui::LuItemSensitive(c.item), c.sensitive) << c.step;
  };
  check({"no state", results, 1, 1, 1});
  // "NONE" counts like having no state at all, so an item with an IfState condition still passes.
  ui::LuSetMenuState("NONE");
  check({"state none", results, 1, 1, 1});
  ui::LuSetMenuState("Model");
  check({"state Model", results, 0, 0, 1});
  // The condition was written "Results"; the match ignores case.
  ui::LuSetMenuState("RESULTS");
  check({"state RESULTS", results, 1, 1, 1});
  // Unlike the menu state, an empty set of application states does not pass: an item naming one
  // stays away until it is added.
  check({"no application state", run, 0, 0, 1});
  ui::LuAppStateAdd({"run"});
  check({"state run added", run, 1, 1, 1});
  check({"flag missing", sn, 0, 1, 0});
  ui::LuAppFlagAdd({"SNCurve"});
  check({"flag added", sn, 1, 1, 1});
  check({"obsolete", old, 0, 0, 1});
  // While a command file is read an obsolete item may still be chosen, though it is not shown. The
  // flag stays set for the steps below.
  ui::menuTree().reading_command_file = true;
  check({"obsolete from a command file", old, 1, 0, 1});
  check({"valid", valid, 1, 1, 1});
  valid->valid_state = 0;
  check({"invalid", valid, 0, 0, 0});
  // Any value other than -1 and 0 keeps the item on display but disabled, whereas 0 takes it off
  // the display as well.
  valid->valid_state = 1;
  check({"shown but disabled", valid, 0, 1, 0});
  // The state is still "RESULTS", so the two zeros come from the hidden mark alone.
  results->hidden = 1;
  check({"hidden", results, 0, 0, 1});
}

TEST(MenuItems, ChildrenOfRadioButtonsShowWithTheirChoice) {
  LuMenuItem* box = item(nullptr, LuItemType::RadioBox, "B");
  LuMenuItem* a = item(box, LuItemType::RadioButton, "A");
  LuMenuItem* b = item(box, LuItemType::RadioButton, "B");
  LuMenuItem* under_a = item(a, LuItemType::Label, "LA");
  LuMenuItem* under_b = item(b, LuItemType::Label, "LB");
  ui::LuMenuItemSetChosen(box, a);
  EXPECT_EQ(ui::LuItemToShow(under_a), 1);
  EXPECT_EQ(ui::LuItemToShow(under_b), 0);
  // The box's choice is still the first button; Transparent alone makes the second one's children
  // show.
  ui::LuMenuItemSetAttrib(b, n(A::Transparent), 1);
  EXPECT_EQ(ui::LuItemToShow(under_b), 1);
}

TEST(MenuItems, LabelTextMarksButtonsThatOpenDialogs) {
  // The dots go before the trailing blanks, so the padding survives: "Open" and two blanks become
  // "Open..." and two blanks.
  LuMenuItem* button = item(nullptr, LuItemType::PushButton, "Open  ");
  LuMenuItem* plain = item(nullptr, LuItemType::PushButton, "Go...");
  item(button, LuItemType::DialogBox, "D");
  item(plain, LuItemType::DialogBox, "D");
  EXPECT_EQ(ui::LuItemLabelText(button), "Open...  ");
  EXPECT_EQ(ui::LuItemLabelText(plain), "Go...");
  // With no label of its own the button takes the text of the dialog below it, and the dots are
  // added to that.
  LuMenuItem* unnamed = item(nullptr, LuItemType::MenuButton);
  item(unnamed, LuItemType::DialogBox, "Settings");
  EXPECT_EQ(ui::LuItemLabelText(unnamed), "Settings...");
}

// A name may start with a letter or digit and hold hyphens and underscores further on; a leading
// underscore, a blank inside or an empty text fails.
TEST(MenuItems, IdentNamesAndBoundedWholeNumbers) {
  EXPECT_EQ(ui::LuIsIdentName("SN-curve_2"), 1);
  EXPECT_EQ(ui::LuIsIdentName("9a"), 1);
  EXPECT_EQ(ui::LuIsIdentName("_x"), 0);
  EXPECT_EQ(ui::LuIsIdentName("a b"), 0);
  EXPECT_EQ(ui::LuIsIdentName(""), 0);
  // Lower kind 2 accepts the bound itself and upper kind 0 sets no limit, so "1" passes and "0"
  // gives -1.
  const ui::LuBounds at_least_one{{2, 0, 1.0, 0.0}};
  // A null bounds pointer means no interval. 2147483648 is one more than int32_t can hold, so it
  // is answered as not a number rather than as out of bounds.
  struct Case {
    const char* text;
    const ui::LuBounds* bounds;
    int32_t result;
  } cases[] = {
      {"2.5", nullptr, 0},        {"0", &at_least_one, -1}, {"1", &at_least_one, 1},
      {"2147483648", nullptr, 0}, {"-2147483647", nullptr, 1}, {"abc", nullptr, 0},
  };
  const ui::LuBounds none;
  for (const Case& c : cases)
    EXPECT_EQ(ui::LuParseBoundedWhole(c.text, c.bounds ? *c.bounds : none), c.result) << c.text;
  // Upper kind 3 is strict, so 10 itself is already above the bound.
  const ui::LuBounds below_ten{{0, 3, 0.0, 10.0}};
  EXPECT_EQ(ui::LuParseBoundedReal("10", below_ten), -2);
  // 1e39 exceeds the largest float, about 3.4e38, but fits a double, so the two parsers differ.
  EXPECT_EQ(ui::LuParseBoundedReal("1e39", none), 0);
  EXPECT_EQ(ui::LuParseBoundedDouble("1e39", none), 1);
}

// Every record has all the fields, so whether an attribute is taken depends on the item's type and
// not on a field being there.
TEST(MenuItems, AttributesEachTypeTakes) {
  LuMenuItem* dialog = item(nullptr, LuItemType::DialogBox, "D");
  LuMenuItem* bar = item(nullptr, LuItemType::MenuBar);
  LuMenuItem* tool = item(nullptr, LuItemType::ToolBar, "T");
  struct Case {
    LuMenuItem* item;
    A attr;
    ui::LuAttrArg value;
    int32_t taken;
  } cases[] = {
      {dialog, A::TopLabel, ui::LuText("Top"), 1}, {dialog, A::Width, int32_t{3}, 0},
      {bar, A::SetState, ui::LuText("Model"), 1},  {bar, A::Ident, ui::LuTextVec{"x"}, 0},
      {tool, A::Ident, ui::LuTextVec{"x"}, 1},     {tool, A::Prompt, ui::LuTextVec{"x"}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::LuMenuItemSetAttrib(c.item, n(c.attr), c.value), c.taken) << n(c.attr);
  EXPECT_EQ(ui::menuTree().menu_state, "Model");  // a MenuBar's SetState is the state
  // Neither value was set above: the position and the prompt are what creation gives a DialogBox
  // and a MenuBar.
  EXPECT_EQ(dialog->pos_glob, (ui::LuPair{100.0f, 100.0f}));
  EXPECT_EQ(bar->prompt, (ui::LuTextVec{"# "}));
}

TEST(MenuItems, IllegalTypesAreReported) {
  ui::set_interface_mode(ui::InterfaceMode::Line);
  LuMenuItem* parent = item(nullptr, LuItemType::PullDown, "File");
  testing::internal::CaptureStderr();
  EXPECT_EQ(ui::LuMenuItemNew(parent, n(LuItemType::MainWindow), 0), nullptr);
  // The same type that was just refused is made here through the unchecked form, to have an item
  // whose attributes cannot be set.
  LuMenuItem* main = item(nullptr, LuItemType::MainWindow, "M");
  EXPECT_EQ(ui::LuMenuItemSetAttrib(main, n(A::Ident), ui::LuTextVec{"x"}), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("LuMenuItemNew called with illegal menuitem type: MainWindow\nParent is: "
                     "PullDown: File\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("LuMenuItemSetAttrib called with illegal menuitem: MainWindow: M\n"),
            std::string::npos)
      << err;
}

TEST(MenuItems, CopiesOwnTheirTextsAndHaveNoWindows) {
  LuMenuItem* button = item(nullptr, LuItemType::PushButton, "B");
  LuMenuItem* dialog = item(button, LuItemType::DialogBox, "D");
  // Stands for an existing control; the copy must start at 0, or two records would refer to one
  // control.
  dialog->window = 7;
  LuMenuItem* field = item(dialog, LuItemType::Label, "L");
  LuMenuItem* other = item(nullptr, LuItemType::PushButton, "O");
  LuMenuItem* copy = ui::LuMenuItemCopy(dialog, other);
  ui::LuMenuItemCopyChildren(dialog, copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->window, 0);
  ASSERT_NE(copy->first_child, nullptr);
  EXPECT_NE(copy->first_child, field);
  // Changing the copied child's label must not reach the source, which still reads "L".
  copy->first_child->label = {"Changed"};
  EXPECT_EQ(field->label.front(), "L");
}

TEST(FinalButtons, ActionsMakeTheirButtons) {
  ui::set_interface_mode(ui::InterfaceMode::Line);
  LuMenuItem* fb = item(nullptr, LuItemType::FinalButtons);
  // The buttons made from the actions differ in what they take over: Apply gets this callback,
  // Cancel gets none.
  fb->cbk_acc = "ACC";
  // Names match without regard to case, so "ok" and "OK" are one action and four names make three
  // buttons.
  EXPECT_EQ(ui::LuMenuItemSetAttrib(fb, n(A::Action), ui::LuTextVec{"ok", "Apply", "Cancel", "OK"}),
            1);
  LuMenuItem* ok = fb->first_child;
  ASSERT_NE(ok, nullptr);
  LuMenuItem* apply = ok->next;
  LuMenuItem* cancel = apply->next;
  EXPECT_EQ(cancel->next, nullptr);  // OK named twice: one button
  EXPECT_EQ(ok->label.front(), "  OK  ");
  EXPECT_EQ(ok->return_flag, 1);
  EXPECT_EQ(apply->return_flag, 0);
  EXPECT_EQ(apply->cbk_acc, "ACC");
  EXPECT_EQ(cancel->cbk_acc, std::nullopt);
  EXPECT_EQ(cancel->delete_flag, 1);
  testing::internal::CaptureStderr();
  // One unknown name makes the answer 0, but it does not stop the names after it.
  EXPECT_EQ(ui::LuMenuItemSetAttrib(fb, n(A::Action), ui::LuTextVec{"Quit", "Update"}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("Illegal Action label: Quit   in FinalBtns item"),
            0u);
  EXPECT_EQ(cancel->next->act_txt, "+Update");  // the others are still added
  ui::LuAttrArg names;
  ASSERT_EQ(ui::LuMenuItemGetAttrib(fb, n(A::Action), names), 1);
  // The answer uses the standard spelling without the label's padding, and the refused name is
  // absent.
  EXPECT_EQ(std::get<ui::LuTextVec>(names), (ui::LuTextVec{"OK", "Apply", "Cancel", "Update"}));
}

TEST(DialogAttributes, ConditionsReachTheButtonAboveAMenuLevelDialog) {
  LuMenuItem* pull = item(nullptr, LuItemType::PullDown, "P");
  LuMenuItem* button = item(pull, LuItemType::PushButton, "B");
  LuMenuItem* dialog = item(button, LuItemType::DialogBox, "D");
  // This button sits inside a dialog, not in a menu, so what is set on the dialog below it is not
  // passed up to it.
  LuMenuItem* inner_button = item(dialog, LuItemType::PushButton, "I");
  LuMenuItem* inner = item(inner_button, LuItemType::DialogBox, "In");
  EXPECT_EQ(ui::LuMenuItemSetAttrib(dialog, n(A::Graphics), 1), 1);
  EXPECT_EQ(button->graphics, 1);
  EXPECT_EQ(ui::LuMenuItemSetAttrib(inner, n(A::Graphics), 1), 1);
  EXPECT_EQ(inner_button->graphics, 0);
  ui::LuMenuItemSetAttrib(dialog, n(A::IfFlag), ui::LuTextVec{"A"});
  // On a dialog a second IfFlag replaces the first, and the button above follows; on the PullDown
  // below the names accumulate to A and B.
  ui::LuMenuItemSetAttrib(dialog, n(A::IfFlag), ui::LuTextVec{"B"});
  EXPECT_EQ(dialog->if_flag, (ui::LuTextVec{"B"}));
  EXPECT_EQ(button->if_flag, (ui::LuTextVec{"B"}));
  ui::LuMenuItemSetAttrib(pull, n(A::IfFlag), ui::LuTextVec{"A"});
  ui::LuMenuItemSetAttrib(pull, n(A::IfFlag), ui::LuTextVec{"B"});
  EXPECT_EQ(pull->if_flag, (ui::LuTextVec{"A", "B"}));
}

TEST(NamedDialogs, ASecondNameReplacesTheFirst) {
  LuMenuItem* d = item(nullptr, LuItemType::DialogBox, "D");
  ui::LuDialogNameSet("First", d);
  ui::LuDialogNameSet("Second", d);
  EXPECT_EQ(ui::LuDialogByName("First"), nullptr);
  EXPECT_EQ(ui::LuDialogByName("Second"), d);
  // An item that is not a dialog is not registered, so looking up its name gives null.
  ui::LuDialogNameSet("Label", item(nullptr, LuItemType::Label, "L"));
  EXPECT_EQ(ui::LuDialogByName("Label"), nullptr);
}

TEST(ExitButton, TheLastGivenExitIsTheOne) {
  LuMenuItem* a = item(nullptr, LuItemType::PushButton, "A");
  LuMenuItem* b = item(nullptr, LuItemType::MenuButton, "B");
  ui::LuMenuItemSetAttrib(a, n(A::Exit), 1);
  // PushButton and MenuButton share the one exit_item slot, so the later setting wins whatever the
  // type.
  ui::LuMenuItemSetAttrib(b, n(A::Exit), 1);
  EXPECT_EQ(ui::menuTree().exit_item, b);
}

TEST(Picks, ArmingFollowsThePickableItemsOfADialog) {
  ui::set_interface_mode(ui::InterfaceMode::Windows);
  LuMenuItem* dialog = item(nullptr, LuItemType::DialogBox, "D");
  LuMenuItem* first = item(dialog, LuItemType::InputField, "X");
  LuMenuItem* second = item(dialog, LuItemType::InputField, "Y");
  // Both fields need a pick callback here, since the search for the next pickable item is expected
  // to go from one to the other and back.
  first->cbk_pck = "P";
  second->cbk_pck = "P";
  EXPECT_EQ(ui::LuItemNextPickable(first), second);
  EXPECT_EQ(ui::LuItemNextPickable(second), first);  // wraps to the start
  // Arming answers with the dialog that holds the item and records the item there; disarming
  // clears that record.
  EXPECT_EQ(ui::LuPickArm(first), dialog);
  EXPECT_EQ(dialog->armed, first);
  ui::LuPickDisarm(first);
  EXPECT_EQ(dialog->armed, nullptr);
  ui::set_interface_mode(ui::InterfaceMode::Line);
  EXPECT_EQ(ui::LuPickArm(first), nullptr);  // only in Windows mode
}

}  // namespace
