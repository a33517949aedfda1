#include "ui/dialog/dialogstack.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/sys/alloc.h"
#include "ui/journal/journal.h"

namespace {

using ui::LuItemType;
using ui::LuMenuItem;

// Root, with A, B, C as menu levels under it.
struct Stack : ::testing::Test {
  LuMenuItem* root = ui::LuMenuItemNew(LuItemType::MenuBar, nullptr);
  LuMenuItem* a = ui::LuMenuItemNew(LuItemType::PullDown, root);
  LuMenuItem* b = ui::LuMenuItemNew(LuItemType::MenuButton, a);
  LuMenuItem* c = ui::LuMenuItemNew(LuItemType::PushButton, b);
  void SetUp() override { ui::LuDialogStackReset(root); }
  std::vector<LuMenuItem*> levels() const { return ui::LuDialogStackLevels(); }
  void push(std::initializer_list<LuMenuItem*> items) {
    for (LuMenuItem* i : items) ASSERT_EQ(ui::LuDialogStackPush(i), 1);
  }
};

TEST_F(Stack, PopByCount) {
  using V = std::vector<LuMenuItem*>;
  struct Case {
    int32_t count;
    V left;
  } cases[] = {
      {1, V{root, a, b, c}},  // 1 removes nothing
      {2, V{root, a, b}},
      {3, V{root, a}},
      {9, V{root}},           // emptied: the root level comes back
      {-1, V{root}},
      {0, V{root}},           // no loop text: back to the root level alone
  };
  for (const Case& k : cases) {
    ui::LuDialogStackReset(root);
    push({a, b, c});
    ui::LuDialogStackPop(k.count);
    EXPECT_EQ(levels(), k.left) << k.count;
  }
}

TEST_F(Stack, PopZeroStopsAtALoopLevel) {
  push({a, b, c});
  ui::LuItemLoopText(a) = "End";
  ui::LuItemLoopText(c) = "x";
  ui::LuDialogStackPop(0);
  EXPECT_EQ(levels(), (std::vector<LuMenuItem*>{root, a}));
  EXPECT_EQ(ui::LuItemLoopText(a), "End");
  EXPECT_EQ(ui::LuItemLoopText(c), std::nullopt);  // died with its level
  // Popping the loop level itself ends the loop.
  ui::LuDialogStackPop(2);
  EXPECT_EQ(ui::LuItemLoopText(a), std::nullopt);
}

TEST_F(Stack, NegativeCountRemovesThroughTheRootLevel) {
  push({a, root, b});
  ui::LuDialogStackPop(-1);  // stops at the upper copy of the root
  EXPECT_EQ(levels(), (std::vector<LuMenuItem*>{root, a}));
  ui::LuDialogStackPop(-5);
  EXPECT_EQ(levels(), (std::vector<LuMenuItem*>{root}));
}

TEST_F(Stack, ItemPushedTwiceKeepsItsLoopTextWhenTheUpperCopyGoes) {
  push({a, a});
  ui::LuItemLoopText(a) = "End";
  EXPECT_EQ(ui::LuDialogStackPopOne(), a);
  EXPECT_EQ(ui::LuItemLoopText(a), "End");
  EXPECT_EQ(ui::LuDialogStackPopOne(), a);
  EXPECT_EQ(ui::LuItemLoopText(a), std::nullopt);
  EXPECT_EQ(ui::LuDialogStackPopOne(), root);  // the root comes back at once
  EXPECT_EQ(levels(), (std::vector<LuMenuItem*>{root}));
}

TEST_F(Stack, ResetFreesLoopTextsAndPushRefusesWithoutMemory) {
  push({a, b});
  ui::LuItemLoopText(b) = "End";
  ui::LuDialogStackReset(c);
  EXPECT_EQ(levels(), (std::vector<LuMenuItem*>{c}));
  EXPECT_EQ(ui::LuItemLoopText(b), std::nullopt);
  EXPECT_EQ(ui::LuDialogStackTop(), c);
  platform::sys::inject_alloc_failure("LuDialogStackPush");
  EXPECT_EQ(ui::LuDialogStackPush(a), 0);
  EXPECT_EQ(ui::LuDialogStackPush(nullptr), 0);
  EXPECT_EQ(levels(), (std::vector<LuMenuItem*>{c}));
}

TEST_F(Stack, ItemInOpenDialog) {
  LuMenuItem* dialog = ui::LuMenuItemNew(LuItemType::DialogBox, c);
  LuMenuItem* box = ui::LuMenuItemNew(LuItemType::RadioBox, dialog);
  LuMenuItem* field = ui::LuMenuItemNew(LuItemType::InputField, box);
  EXPECT_EQ(ui::LuItemInOpenDialog(field), 0);
  EXPECT_EQ(ui::LuItemInOpenDialog(nullptr), 0);
  EXPECT_EQ(ui::LuItemInOpenDialog(c), 0);  // not in a dialog at all
  push({a, b, c, dialog});
  EXPECT_EQ(ui::LuItemInOpenDialog(field), 1);
  EXPECT_EQ(ui::LuItemInOpenDialog(dialog), 1);
  EXPECT_EQ(ui::LuItemInOpenDialog(c), 0);
}

TEST_F(Stack, PromptChoosesTheInputItem) {
  LuMenuItem* dialog = ui::LuMenuItemNew(LuItemType::DialogBox, c);
  LuMenuItem* field = ui::LuMenuItemNew(LuItemType::InputField, dialog);
  LuMenuItem* sel = ui::LuMenuItemNew(LuItemType::Selection, dialog);
  LuMenuItem* sel_field = ui::LuMenuItemNew(LuItemType::InputField, sel);
  LuMenuItem* radio = ui::LuMenuItemNew(LuItemType::RadioBox, dialog);
  LuMenuItem* plain = ui::LuMenuItemNew(LuItemType::RadioButton, radio);
  LuMenuItem* see_through = ui::LuMenuItemNew(LuItemType::RadioButton, radio);
  LuMenuItem* inner = ui::LuMenuItemNew(LuItemType::ListBox, see_through);
  ui::LuDialogLineHooks hooks;
  hooks.next_input = [&](LuMenuItem* i) { return i == sel ? sel_field : nullptr; };
  hooks.first_input = [&](LuMenuItem* i) { return i == see_through ? inner : i == plain ? field : nullptr; };
  hooks.transparent = [&](const LuMenuItem* i) { return i == see_through; };
  bool shown = true;
  hooks.to_show = [&](const LuMenuItem*) { return shown; };
  ui::set_dialog_line_hooks(hooks);
  ui::LuTtyInputState& in = ui::ttyInputState();

  push({field});
  EXPECT_EQ(ui::LuCommandPrompt(), field);  // an input item takes it itself
  EXPECT_EQ(in.pending, 1);
  ui::LuDialogStackPush(sel);
  EXPECT_EQ(ui::LuCommandPrompt(), sel);  // a Selection has a reader of its own
  ui::LuDialogStackPush(radio);
  EXPECT_EQ(ui::LuCommandPrompt(), inner);  // through the transparent button only
  EXPECT_EQ(in.current, inner);

  // Nothing to prompt for: the item that last had the focus, not prompted.
  in.last_focus = field;
  ui::LuDialogStackPush(dialog);
  EXPECT_EQ(ui::LuCommandPrompt(), field);
  EXPECT_EQ(in.pending, 0);
  shown = false;
  EXPECT_EQ(ui::LuCommandPrompt(), nullptr);
  EXPECT_EQ(in.current, nullptr);
}

TEST_F(Stack, SelectionPassesToItsNextInput) {
  LuMenuItem* sel = ui::LuMenuItemNew(LuItemType::Selection, c);
  LuMenuItem* field = ui::LuMenuItemNew(LuItemType::InputField, sel);
  ui::LuDialogLineHooks hooks;
  // A Selection that is not prompted itself gives its next input item.
  hooks.takes_input = [&](const LuMenuItem* i) { return i == field; };
  hooks.next_input = [&](LuMenuItem* i) { return i == sel ? field : nullptr; };
  ui::set_dialog_line_hooks(hooks);
  push({sel});
  EXPECT_EQ(ui::LuCommandPrompt(), field);
  EXPECT_EQ(ui::ttyInputState().pending, 1);
}

TEST_F(Stack, PromptSameComparesTheOfferedDefaultWithTheLoopText) {
  std::map<LuMenuItem*, ui::LuText> offered = {{a, "End"}, {root, "End"}};
  ui::LuDialogLineHooks hooks;
  hooks.prompt_default = [&](LuMenuItem* i) { return offered[i]; };
  ui::set_dialog_line_hooks(hooks);
  EXPECT_EQ(ui::LuCommandPromptSame(), 0);  // the root level
  ui::LuItemLoopText(root) = "End";
  EXPECT_EQ(ui::LuCommandPromptSame(), 0);
  push({a});
  EXPECT_EQ(ui::LuCommandPromptSame(), 0);  // no loop text
  ui::LuItemLoopText(a) = "End";
  EXPECT_EQ(ui::LuCommandPromptSame(), 1);
  offered[a] = "END";
  EXPECT_EQ(ui::LuCommandPromptSame(), 0);  // exact comparison
}

// Defaults fill only the functions no one installed: a front end's table
// installed before them is kept whole.
TEST_F(Stack, DefaultsNeverReplaceInstalledFunctions) {
  int freed = 0, defaults_freed = 0;
  ui::LuDialogLineHooks front;
  front.free_input_tokens = [&] { ++freed; };
  front.transparent = [](const LuMenuItem*) { return false; };
  ui::set_dialog_line_hooks(front);
  ui::LuDialogLineHooks defaults;
  defaults.free_input_tokens = [&] { ++defaults_freed; };
  defaults.transparent = [](const LuMenuItem*) { return true; };
  defaults.to_show = [](const LuMenuItem*) { return true; };
  ui::add_dialog_line_defaults(defaults);
  ui::LuCommandAbort(-1);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(defaults_freed, 0);
  // The default that was missing is there: the last focus is shown.
  LuMenuItem* field = ui::LuMenuItemNew(LuItemType::InputField, c);
  ui::ttyInputState().last_focus = field;
  push({a});
  EXPECT_EQ(ui::LuCommandPrompt(), field);
  // A radio box's buttons are not transparent: the front end's answer.
  LuMenuItem* radio = ui::LuMenuItemNew(LuItemType::RadioBox, c);
  LuMenuItem* button = ui::LuMenuItemNew(LuItemType::RadioButton, radio);
  LuMenuItem* inner = ui::LuMenuItemNew(LuItemType::ListBox, button);
  ui::LuDialogLineHooks first;
  first.first_input = [&](LuMenuItem* i) { return i == button ? inner : nullptr; };
  ui::add_dialog_line_defaults(first);
  ui::LuDialogStackPush(radio);
  EXPECT_NE(ui::LuCommandPrompt(), inner);
}

TEST_F(Stack, AbortGoesBackByOneCountEverywhere) {
  LuMenuItem* dialog = ui::LuMenuItemNew(LuItemType::DialogBox, c);
  LuMenuItem* field = ui::LuMenuItemNew(LuItemType::InputField, dialog);
  int freed = 0;
  ui::LuDialogLineHooks hooks;
  hooks.free_input_tokens = [&] { ++freed; };
  ui::set_dialog_line_hooks(hooks);
  ui::ttyInputState().repeat_count = 3;
  push({a, dialog, field});
  ui::LuJnlAddName("Open", a);
  ui::LuJnlAddName("Name", dialog);
  ui::LuJnlAddValue("x", field);
  EXPECT_EQ(ui::LuCommandAbort(2), nullptr);  // the dialog itself takes no input
  EXPECT_EQ(levels(), (std::vector<LuMenuItem*>{root, a, dialog}));
  ASSERT_EQ(ui::LuJnlPending().size(), 1u);  // two groups dropped
  EXPECT_EQ(ui::LuJnlPending().front().text, "OPEN");
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(ui::ttyInputState().repeat_count, 0);
  ui::LuDialogStackPush(field);
  ui::LuDialogStackPush(field);
  ui::LuItemLoopText(field) = "End";
  EXPECT_EQ(ui::LuCommandAbort(0), field);  // a loop level at the field
  ui::LuCommandAbort(-1);
  EXPECT_EQ(levels(), (std::vector<LuMenuItem*>{root}));
}

}  // namespace
