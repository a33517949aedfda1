/*
 * Keeps one shared stack of menu items and works out from its top which item the next line-mode
 * input goes to. Pushing and popping leave the input state alone, so LuCommandPrompt has to run
 * after a change of level to bring it up to date; LuCommandAbort does both in that order. What an
 * item can do is asked through a shared table of hooks, and every use of a hook first checks that
 * it is installed.
 */
#include "ui/dialog/dialogstack.h"

#include <algorithm>
#include <map>

#include "platform/sys/alloc.h"
#include "ui/journal/journal.h"

namespace ui {

namespace {

struct DialogLineState {
  LuDialogLineHooks hooks;
};

DialogLineState& lineState() {
  static DialogLineState s;
  return s;
}

bool takes_input(const LuMenuItem* item) {
  if (!item) return false;
  const LuDialogLineHooks& h = lineState().hooks;
  // An installed hook decides alone; the type list below is not consulted even when it answers
  // false.
  if (h.takes_input) return h.takes_input(item);
  switch (item->type) {
    case LuItemType::InputField:
    case LuItemType::ListBox:
    case LuItemType::Matrix:
    case LuItemType::MListBox:
    case LuItemType::PFListBox:
    case LuItemType::Selection:
    case LuItemType::TextEdit:
    case LuItemType::ToggleButton:
      return true;
    default:
      return false;
  }
}

bool has_loop(const LuMenuItem* item) {
  return item && item->loop.has_value();
}

// Removes the top level, freeing its item's loop text unless the level
// below holds the same item.
LuMenuItem* remove_top() {
  std::vector<LuMenuItem*>& l = dialogStack().levels;
  if (l.empty()) return nullptr;
  LuMenuItem* item = l.back();
  l.pop_back();
  // The comparison is with the new top, after the pop: with root, a, a the first removal keeps a's
  // text and the second frees it. Only the adjacent level counts, so a copy of the item further
  // down does not save the text.
  if ((l.empty() || l.back() != item) && has_loop(item)) LuItemLoopText(item).reset();
  return item;
}

void restore_root() {
  LuDialogStack& s = dialogStack();
  if (s.levels.empty() && s.root) s.levels.push_back(s.root);
}

const LuMenuItem* dialog_of(const LuMenuItem* item) {
  for (; item; item = item->parent)
    if (item->type == LuItemType::DialogBox) return item;
  return nullptr;
}

// A true result also makes the item current and pending; on false the input state is untouched, so
// the caller can try another candidate.
bool is_input(LuMenuItem* item) {
  if (!takes_input(item)) return false;
  LuTtyInputState& in = ttyInputState();
  in.current = item;
  in.pending = 1;
  return true;
}

}  // namespace

LuDialogStack& dialogStack() {
  static LuDialogStack s;
  return s;
}

LuTtyInputState& ttyInputState() {
  static LuTtyInputState s;
  return s;
}

// Replaces the whole table: a function left empty in `hooks` clears the one installed before.
void set_dialog_line_hooks(LuDialogLineHooks hooks) { lineState().hooks = std::move(hooks); }

void add_dialog_line_defaults(LuDialogLineHooks defaults) {
  LuDialogLineHooks& h = lineState().hooks;
  const auto keep = [](auto& installed, auto& fallback) {
    if (!installed) installed = std::move(fallback);
  };
  keep(h.takes_input, defaults.takes_input);
  keep(h.next_input, defaults.next_input);
  keep(h.first_input, defaults.first_input);
  keep(h.transparent, defaults.transparent);
  keep(h.to_show, defaults.to_show);
  keep(h.prompt_default, defaults.prompt_default);
  keep(h.free_input_tokens, defaults.free_input_tokens);
}

// The loop text lives in the item record; line mode changes it on items it
// is only given to read.
LuText& LuItemLoopText(const LuMenuItem* item) { return const_cast<LuMenuItem*>(item)->loop; }

void LuDialogStackReset(LuMenuItem* root) {
  LuDialogStack& s = dialogStack();
  while (!s.levels.empty()) remove_top();
  s.root = root;
  s.levels.push_back(root);
}

int32_t LuDialogStackPush(LuMenuItem* item) {
  if (!item || platform::sys::alloc_fails("LuDialogStackPush")) return 0;
  dialogStack().levels.push_back(item);
  return 1;
}

LuMenuItem* LuDialogStackPopOne() {
  LuMenuItem* item = remove_top();
  restore_root();
  return item;
}

void LuDialogStackPop(int32_t count) {
  LuDialogStack& s = dialogStack();
  if (count < 0) {
    // Stops at the uppermost copy of the root: root, a, root, b becomes root, a.
    while (!s.levels.empty())
      if (remove_top() == s.root) break;
  } else if (count == 0) {
    while (!s.levels.empty()) {
      // The top goes before any loop test, so its own loop text cannot stop the pop. With loop
      // texts on a and c, root, a, b, c loses c and b and stops at a.
      if (remove_top() == s.root) break;
      if (!s.levels.empty() && has_loop(s.levels.back())) break;
    }
  } else {
    for (int32_t i = 1; i < count && !s.levels.empty(); ++i) remove_top();
  }
  restore_root();
}

LuMenuItem* LuDialogStackTop() {
  const LuDialogStack& s = dialogStack();
  return s.levels.empty() ? nullptr : s.levels.back();
}

const std::vector<LuMenuItem*>& LuDialogStackLevels() { return dialogStack().levels; }

LuMenuItem* LuCommandAbort(int32_t count) {
  if (lineState().hooks.free_input_tokens) lineState().hooks.free_input_tokens();
  LuDialogStackPop(count);
  LuJnlDiscard(count);
  ttyInputState().repeat_count = 0;
  return LuCommandPrompt();
}

int32_t LuCommandPromptSame() {
  const LuDialogStack& s = dialogStack();
  LuMenuItem* top = LuDialogStackTop();
  if (!top || top == s.root) return 0;
  // The loop text must be present before it is dereferenced below.
  if (!has_loop(top) || !lineState().hooks.prompt_default) return 0;
  const LuText& loop = LuItemLoopText(top);
  const LuText offered = lineState().hooks.prompt_default(top);
  return offered && *offered == *loop ? 1 : 0;
}

LuMenuItem* LuCommandPrompt() {
  const LuDialogLineHooks& h = lineState().hooks;
  LuTtyInputState& in = ttyInputState();
  LuMenuItem* hand = LuDialogStackTop();
  if (is_input(hand)) return hand;
  if (hand && hand->type == LuItemType::Selection && h.next_input) {
    if (LuMenuItem* next = h.next_input(hand)) {
      if (is_input(next)) return next;
      // The replacement takes no input itself, but may be a RadioBox or OptionMenu, which the next
      // step searches.
      hand = next;
    }
  }
  if (hand && (hand->type == LuItemType::RadioBox || hand->type == LuItemType::OptionMenu)) {
    for (LuMenuItem* c = hand->first_child; c; c = c->next) {
      if (!h.transparent || !h.transparent(c) || !h.first_input) continue;
      if (LuMenuItem* first = h.first_input(c); is_input(first)) return first;
    }
  }
  // Nothing is to be prompted; an item with the last focus that is still shown becomes current
  // with pending 0.
  in.current = nullptr;
  in.pending = 0;
  if (in.last_focus && h.to_show && h.to_show(in.last_focus)) in.current = in.last_focus;
  return in.current;
}

int32_t LuItemInOpenDialog(const LuMenuItem* item) {
  // Only the nearest enclosing dialog is looked up, so an open outer dialog does not count for an
  // item in a nested one.
  const LuMenuItem* dialog = dialog_of(item);
  if (!dialog) return 0;
  const std::vector<LuMenuItem*>& l = dialogStack().levels;
  return std::find(l.begin(), l.end(), dialog) != l.end() ? 1 : 0;
}

}  // namespace ui
