#pragma once
// The dialog stack of line mode: the levels a command has entered (menu
// entries and dialogs), with the root item always at the bottom, the loop
// texts that make a level a loop level, and the line-mode input state that
// names the item taking the next input.

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/core/textutil.h"
#include "ui/menu/menuitem.h"

namespace ui {

struct LuDialogStack {
  LuMenuItem* root = nullptr;
  std::vector<LuMenuItem*> levels;  // bottom first; the back is the top level
};
LuDialogStack& dialogStack();

// The line-mode input state: the item prompted for next, whether it is to
// be prompted (1) or is only the default target (0), the item that last
// took the input focus, and the interpreter's command-repeat counter.
struct LuTtyInputState {
  LuMenuItem* current = nullptr;
  int32_t pending = 0;
  LuMenuItem* last_focus = nullptr;
  int32_t repeat_count = 0;
};
LuTtyInputState& ttyInputState();

// What the stack asks of line mode and of the item types. The line-mode
// front end installs them; an absent function answers "no" or none, except
// `takes_input`, which defaults to the types that have a line-mode reader.
struct LuDialogLineHooks {
  std::function<bool(const LuMenuItem*)> takes_input;
  // The next item of a Selection or dialog that needs input.
  std::function<LuMenuItem*(LuMenuItem*)> next_input;
  // The first item to prompt for when an item is entered.
  std::function<LuMenuItem*(LuMenuItem*)> first_input;
  std::function<bool(const LuMenuItem*)> transparent;  // Transparent attribute
  std::function<bool(const LuMenuItem*)> to_show;      // shown now
  // The default line mode offers for the next input at the item.
  std::function<LuText(LuMenuItem*)> prompt_default;
  // Frees the pending tokens of the current input line.
  std::function<void()> free_input_tokens;
};
void set_dialog_line_hooks(LuDialogLineHooks hooks);
// Installs the functions of `defaults` that no one has installed yet: the
// interface layer's own answers never replace a front end's.
void add_dialog_line_defaults(LuDialogLineHooks defaults);

// The loop text of an item (its Loop attribute): set from the menu
// description or to "End" by a LOOP typed at its level; absent when none.
LuText& LuItemLoopText(const LuMenuItem* item);

// Removes every level, freeing each removed level's loop text unless the
// level below holds the same item, then pushes `root` as the only level.
void LuDialogStackReset(LuMenuItem* root);
// Pushes `item` as the new top; 1, or 0 when no memory is left (or no item).
int32_t LuDialogStackPush(LuMenuItem* item);
// Removes the top level and returns its item (none for an empty stack).
LuMenuItem* LuDialogStackPopOne();
// Pops by a count: negative, down to and including the root item's level;
// 0, at least the top and then down to a loop level or through the root's
// level; n >= 1, n - 1 levels. An emptied stack gets the root level back.
void LuDialogStackPop(int32_t count);
// The item of the top level, null before the first reset.
LuMenuItem* LuDialogStackTop();
// The items of the levels, bottom first.
const std::vector<LuMenuItem*>& LuDialogStackLevels();

// Abandons a command by a count: the pending input tokens go, the stack is
// popped and the pending journal tokens are discarded with that count, the
// repeat counter is reset; returns LuCommandPrompt().
LuMenuItem* LuCommandAbort(int32_t count);
// 1 when the top level is not the root's, its item has a loop text and the
// default line mode offers there equals that text exactly.
int32_t LuCommandPromptSame();
// Chooses the current input item after a change of level and returns it.
LuMenuItem* LuCommandPrompt();
// 1 when the item is a DialogBox or lies under one that is on the stack.
int32_t LuItemInOpenDialog(const LuMenuItem* item);

}  // namespace ui
