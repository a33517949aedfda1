#include "ui/menu/dispatch.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sys/stop.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/core/startup.h"
#include "ui/core/registry.h"
#include "ui/dialog/dialogstack.h"
#include "ui/help/debug.h"
#include "ui/items/items.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"
#include "ui/help/help.h"
#include "ui/proctalk/proctalk.h"

namespace ui {

namespace {

using T = LuItemType;

struct PickPoint {
  int32_t window = 0, button = 0, x = 0, y = 0, keyboard = 0;
  LuTextVec hit_values, hit_descs;
};

// The command a Selection's action button last wrote: its dialog and the
// texts of its tokens outside the Selection. Line mode accepts the dialog
// at the end of that line, so an accept of the same dialog with the same
// values that follows it is already in the journal.
struct SelectionCommand {
  const LuMenuItem* dialog = nullptr;
  std::vector<LuText> rest;
};

struct Dispatch {
  LuDispatchState state;
  LuDispatchHooks hooks;
  PickPoint pick;
  SelectionCommand selection_command;
  bool action_without_objects = false;  // the action being journalled was given none
};

Dispatch& dispatch() {
  static Dispatch d;
  return d;
}

bool is_dialog(const LuMenuItem* item) {
  return item && (item->type == T::DialogBox || item->type == T::AttDialogBox);
}

// Types whose value is not moved by the walks: only their validation
// state is read back.
bool no_value_type(const LuMenuItem* item) {
  switch (item->type) {
    case T::DialogBox: case T::FinalButtons: case T::Fixedmenu: case T::MenuButton:
    case T::OptionButton: case T::PullDown: case T::PushButton: case T::RadioButton:
    case T::Selection: case T::Separator:
      return true;
    default:
      return false;
  }
}

LuText first_ident(const LuMenuItem* item) {
  return item && !item->ident.empty() ? item->ident.front() : std::nullopt;
}

void show_message(const std::string& text, int cls, MessageOwner owner) {
  LuMsgAdd(text.substr(0, 511));
  LuMsgFlush(cls, owner);
}

MessageOwner owner() { return static_cast<MessageOwner>(dispatch().state.owner_window); }

void set_owner(LuMenuItem* item) {
  LuMenuItem* d = LuItemDialog(item);
  dispatch().state.owner_window = d && d->window ? d->window : 1;
  set_current_message_owner(owner());
}

[[noreturn]] void end_by_status() {
  const LuDispatchHooks& h = dispatch().hooks;
  const int32_t code = dispatch().state.end_code;
  if (h.exit && code == 0) h.exit();
  LuEndProgram(code);
}

// Through the layer's exit item (unless that is the item whose callback has
// just run), then the end.
void exit_after_callback(const LuMenuItem* done) {
  const LuDispatchHooks& h = dispatch().hooks;
  if (h.exit_after_callback) {
    h.exit_after_callback();
    return;
  }
  if (LuMenuItem* e = menuTree().exit_item; e && e != done) LuItemActivate(1, e);
  end_by_status();
}

void redraw_menu() {
  if (dispatch().hooks.redraw_menu) dispatch().hooks.redraw_menu();
}

bool needs_line_input(const LuMenuItem* item) {
  const LuDispatchHooks& h = dispatch().hooks;
  return item && h.needs_line_input && h.needs_line_input(item);
}

bool line_command_pending() {
  const LuDispatchHooks& h = dispatch().hooks;
  return h.line_command_pending && h.line_command_pending();
}

// The roots the walks start below: the item, or its dialog and, for an
// AttDialogBox, the dialogs around it up to the first DialogBox.
std::vector<LuMenuItem*> walk_roots(LuMenuItem* item) {
  LuMenuItem* d = LuItemDialogOrAtt(item);
  if (!d) return {item};
  std::vector<LuMenuItem*> roots{d};
  while (d->type == T::AttDialogBox && (d = LuItemDialogOrAtt(d->parent))) roots.push_back(d);
  return roots;
}

void below(LuMenuItem* root, bool children_first, std::vector<LuMenuItem*>& out) {
  switch (root->type) {
    case T::MenuBar: case T::MenuButton: case T::PullDown: case T::Fixedmenu:
      for (LuMenuItem* c = root->first_child; c; c = c->next)
        out.push_back(c->type == T::PushButton && c->first_child ? c->first_child : c);
      return;
    default: break;
  }
  for (LuMenuItem* c = root->first_child; c; c = c->next) {
    if (!children_first) out.push_back(c);
    if (!is_dialog(c)) below(c, children_first, out);
    if (children_first) out.push_back(c);
  }
}

std::vector<LuMenuItem*> walked(LuMenuItem* item, bool children_first) {
  std::vector<LuMenuItem*> out;
  if (!item) return out;
  for (LuMenuItem* r : walk_roots(item)) below(r, children_first, out);
  return out;
}

// The validation state after a callback (only for items whose conditions
// hold); a dialog's state also goes to the button that opens it.
void read_validation(LuMenuItem* item) {
  const LuText id = first_ident(item);
  if (!item->validate || !id) return;
  if (!LuItemIfStateOk(item) || !LuItemAppStateOk(item) || !LuItemFlagOk(item)) return;
  item->valid_state = LuValidateGet(*id);
  if (item->type == T::DialogBox && item->parent) item->parent->valid_state = item->valid_state;
}

// Buffer selected and cleared, the before-step, the values put.
void prepare_buffer(int32_t by_program, LuMenuItem* item, bool clear = true) {
  LuBufEnsure();
  if (clear) BfBufClear();
  LuCbkBefore(item);
  if (!by_program) LuWalkReadControls(item);
  LuWalkItemToAi(item);
  if (debugSwitches().buffer == 1 || debugSwitches().buffer == 3) BfBufDump();
}

void values_back(int32_t by_program, LuMenuItem* item) {
  LuWalkAiToItem(item);
  if (debugSwitches().buffer == 2 || debugSwitches().buffer == 3) BfBufDump();
  if (!by_program) LuWalkWriteControls(item);
}

// The steps before an update or accept callback that may end it: rejected
// input, an Exit chosen in a window, a line-mode command still pending.
bool abandoned(LuMenuItem*) {
  LuDispatchState& s = dispatch().state;
  if (s.rejected_input) {
    s.rejected_input = false;
    return true;
  }
  if (s.command_complete && !s.journal_replaced) {
    if (line_command_pending()) {
      show_message("Complete linemode command first.\n", kClassError, kOwnerNone);
      s.last_status = 1;
      return true;
    }
  }
  return false;
}

bool is_selection_action(const LuMenuItem* item) {
  return item->type == T::PushButton && item->parent && item->parent->type == T::Selection;
}

bool in_selection(const LuMenuItem* item) {
  for (const LuMenuItem* p = item->parent; p && !is_dialog(p); p = p->parent)
    if (p->type == T::Selection) return true;
  return false;
}

// The texts of the pending command's tokens that no Selection gave.
std::vector<LuText> tokens_outside_selections() {
  const std::vector<LuJnlToken>& pending = LuJnlPending();
  std::size_t from = pending.size();
  while (from > 0 && pending[from - 1].kind != kJnlCommand) --from;
  std::vector<LuText> out;
  for (std::size_t i = from; i < pending.size(); ++i) {
    const LuMenuItem* by = pending[i].item;
    if (by && (by->type == T::Selection || in_selection(by))) continue;
    out.push_back(pending[i].text);
  }
  return out;
}

void log_command(LuMenuItem* item);

// An Exit item whose callback returned 0. A command the user completed is
// journalled and ends through the exit item; otherwise the program ends.
[[noreturn]] void end_after_exit(LuMenuItem* item) {
  const LuDispatchState& s = dispatch().state;
  if (s.command_complete && !s.journal_replaced) {
    log_command(item);
    exit_after_callback(item);
  }
  end_by_status();
}

void log_command(LuMenuItem* item) {
  LuDispatchState& s = dispatch().state;
  if (!s.command_complete || s.journal_replaced) return;
  SelectionCommand& last = dispatch().selection_command;
  LuMenuItem* dialog = LuItemDialogOrAtt(item);
  dispatch().action_without_objects = false;
  LuJnlLogItem(item);
  if (std::exchange(dispatch().action_without_objects, false)) {
    LuJnlDiscard(-2);
    last = {};
    s.command_complete = false;
    return;
  }
  std::vector<LuText> rest = dialog ? tokens_outside_selections() : std::vector<LuText>{};
  if (dialog && is_selection_action(item)) {
    last = {dialog, std::move(rest)};
    LuJnlFlush(0, 1);
  } else if (dialog && dialog == last.dialog && rest == last.rest) {
    // Only the comment lines: the line of the Selection's action accepts
    // this dialog with these values when it is replayed.
    last = {};
    LuJnlFlush(1, 1);
  } else {
    last = {};
    LuJnlFlush(0, 1);
  }
  s.command_complete = false;
}

void open_dialog(LuMenuItem* dialog) {
  if (dialog && dispatch().hooks.open_dialog) dispatch().hooks.open_dialog(dialog);
}

LuMenuItem* dialog_named(const LuText& name) { return name ? LuDialogByName(*name) : nullptr; }

// The menu path of an item: the MenuBar as a command start, buttons and
// other items by their first label; dialogs give no token of their own.
void log_path(const LuMenuItem* item) {
  std::vector<const LuMenuItem*> path;
  for (const LuMenuItem* a = item; a; a = a->parent) {
    path.push_back(a);
    if (a->type == T::MenuBar) break;
  }
  if (path.back()->type != T::MenuBar) return;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const LuMenuItem* a = *it;
    if (a->type == T::MenuBar)
      LuJnlAddToken("#", kJnlCommand, a);
    else if (a->type == T::MenuButton || a->type == T::PushButton)
      // A button made for a dialog reference goes by the dialog's label.
      LuJnlAddName(LuItemLabel(a) ? LuItemLabel(a) : LuItemLabel(a->first_child), a, a->jnl_replace);
    else if (!is_dialog(a))
      LuJnlAddName(LuItemLabel(a), a);
  }
}

// An item that gives input in line mode. The items inside a Selection are
// logged by the Selection itself, after its action word.
bool value_item(const LuMenuItem* item) {
  if (in_selection(item)) return false;
  switch (item->type) {
    case T::InputField: case T::ListBox: case T::ToggleButton: case T::RadioBox:
    case T::OptionMenu: case T::TextEdit: case T::Matrix: case T::MListBox: case T::PFListBox:
      return !item->ident.empty() && LuItemVisible(item);
    case T::Selection:
      return LuItemVisible(item);
    default:
      return false;
  }
}

// A matrix as line mode reads it back: "(" ONLY, then each row on a line
// of its own, its cells trimmed (an empty cell as ' '), ")". Cells padded
// to columns would come back from a replay with single blanks.
void log_matrix(const LuMenuItem* item) {
  const LuMatrixRec& r = LuMatrixOf(item);
  LuJnlAddToken("(", kJnlOpen, item);
  LuJnlAddToken("ONLY", kJnlWord, item);
  LuJnlAddOpenMark(item);
  for (int32_t k = 0; k < r.rows; ++k) {
    if (r.columns > 1) LuJnlAddToken(std::nullopt, kJnlLineBreak, item);
    for (const LuTextVec& column : r.values) {
      const LuText cell = static_cast<std::size_t>(k) < column.size() ? LuStrTrim(column[static_cast<std::size_t>(k)])
                                                                      : std::nullopt;
      LuJnlAddValue(cell && !cell->empty() ? *cell : std::string(" "), item);
    }
    LuJnlAddOpenMark(item);
  }
  LuJnlAddToken(")", kJnlClose, item);
}

// A Selection after one of its action buttons: the action word, then the
// values of all its object items, as line mode prompts for each of them in
// turn; otherwise as the Selection writes itself.
void log_selection(const LuMenuItem* selection) {
  LuSelectionRec& r = LuSelectionOf(selection);
  if (!r.button_action || !LuSelectionActionTakesObjects(r.button_action)) {
    LuSelectionJournal(selection);
    return;
  }
  std::vector<LuMenuItem*> inside;
  below(const_cast<LuMenuItem*>(selection), false, inside);
  std::vector<LuMenuItem*> objects;
  for (LuMenuItem* c : inside)
    if ((c->type == T::InputField || c->type == T::ListBox) && !c->ident.empty() && LuItemVisible(c) && c->status &&
        !LuStrIsBlank(*c->status))
      objects.push_back(c);
  const int32_t action = std::exchange(r.button_action, 0);
  // An action given no object (an empty name) did nothing: line mode
  // would not take it, so its command is not journalled.
  if (objects.empty()) {
    dispatch().action_without_objects = true;
    return;
  }
  LuJnlAddToken(LuStrUpper(LuSelectionActionName(action)), kJnlWord, selection);
  for (LuMenuItem* c : objects) LuJnlAddValue(c->status, c);
}

// Whether line mode would reach the item: every radio box and option menu
// on its way up to its dialog has the button on that way chosen.
bool on_chosen_branch(const LuMenuItem* item) {
  for (const LuMenuItem* a = item; a && a->parent && !is_dialog(a); a = a->parent) {
    const LuMenuItem* p = a->parent;
    if ((p->type == T::RadioBox || p->type == T::OptionMenu) && p->chosen != a) return false;
  }
  return true;
}

// The journal's view of a dialog: its value items in tree order as line
// mode prompts for them (only the chosen button's items of a radio box or
// option menu), then the chosen item when it is not the dialog.
void log_dialog(LuMenuItem* dialog, LuMenuItem* item) {
  auto order = std::make_shared<std::vector<const LuMenuItem*>>();
  for (LuMenuItem* c : walked(dialog, false))
    if (value_item(c) && on_chosen_branch(c)) order->push_back(c);
  if (item != dialog && std::find(order->begin(), order->end(), item) == order->end())
    order->push_back(item);
  LuJnlDialogView v;
  v.needs_input = [order](const LuMenuItem* i) {
    return std::find(order->begin(), order->end(), i) != order->end();
  };
  v.next_input = [order](const LuMenuItem* i) -> LuMenuItem* {
    auto at = std::find(order->begin(), order->end(), i);
    return at == order->end() || at + 1 == order->end() ? nullptr : const_cast<LuMenuItem*>(*(at + 1));
  };
  v.jnl_newline = [](const LuMenuItem* i) { return i->jnl_newline; };
  v.select = [](const LuMenuItem* i) { return i->select != 0; };
  v.transparent = [](const LuMenuItem* i) { return i->transparent != 0; };
  v.line = [](const LuMenuItem* i) { return LuItemLineAttr(i) != 0; };
  v.jnl_replace = [](const LuMenuItem* i) { return i->jnl_replace; };
  v.chosen = [](const LuMenuItem* i) { return i->chosen; };
  v.value_text = [](const LuMenuItem* i) { return i->status; };
  v.opens_dialog = [](const LuMenuItem* i) { return i->first_child && is_dialog(i->first_child); };
  // The items that hold more than one value write them as line mode takes
  // them; a text box's lines as "(" 'line' ... ")".
  v.log_self = [](const LuMenuItem* i) {
    switch (i->type) {
      case T::TextEdit:
        LuJnlAddToken("(", kJnlDefault, i);
        for (const LuText& line : LuTextEditOf(i).lines) LuJnlAddValue(line ? line : LuText(std::string()), i);
        LuJnlAddToken(")", kJnlDefaults, i);
        break;
      case T::Matrix: log_matrix(i); break;
      case T::MListBox: LuMListBoxJournal(i); break;
      case T::Selection: log_selection(i); break;
      case T::PFListBox: LuPFListBoxJournal(i, 0); break;
      default: break;
    }
  };
  // A PFListBox with Select: one entry's key and value after the other.
  v.log_entries = [](const LuMenuItem* i) {
    for (int32_t k = 1; k > 0;) k = LuPFListBoxJournal(i, k);
  };
  const LuMenuItem* start = order->empty() ? item : order->front();
  if (dispatch().hooks.journal_view) dispatch().hooks.journal_view(start, v);
  LuJnlLogDialog(start, v);
}

// A completing item: it has an accept (or is an update with Line), and
// line mode would ask nothing more of it.
// Whether the dialog has a push button that accepts it (an OK or Apply).
bool has_accept_button(LuMenuItem* dialog) {
  for (LuMenuItem* n = LuItemNextDeep(dialog); n && LuItemIsBelow(n, dialog); n = LuItemNextDeep(n))
    if (n->type == T::PushButton && n->cbk_acc) return true;
  return false;
}

bool completes_command(const LuMenuItem* item) {
  if (!item->cbk_acc && !(item->init == 1 && item->line == 1)) return false;
  if (item->type == T::PushButton) return !needs_line_input(item->first_child);
  // A field of a dialog whose accept checks what was typed (a new name
  // that is already in use) leaves the dialog open for its other items:
  // the command is the dialog's, logged when the dialog is accepted.
  LuMenuItem* dialog = LuItemDialog(const_cast<LuMenuItem*>(item));
  if (item->type == T::InputField && dialog) return false;
  // So does a choice or list of a dialog that its own buttons accept: its
  // callback follows the choice (fills lists, shows items).
  if (dialog && has_accept_button(dialog)) return false;
  std::vector<LuMenuItem*> sub{const_cast<LuMenuItem*>(item)};
  for (std::size_t i = 0; i < sub.size(); ++i) {
    if (needs_line_input(sub[i])) return false;
    for (LuMenuItem* c = sub[i]->first_child; c; c = c->next) sub.push_back(c);
  }
  return true;
}

}  // namespace

LuDispatchState& dispatchState() { return dispatch().state; }

void set_dispatch_hooks(LuDispatchHooks hooks) { dispatch().hooks = std::move(hooks); }

namespace {
LuCallbackEndHook& callbackEndHook() {
  static LuCallbackEndHook hook;
  return hook;
}
}  // namespace

void set_callback_end_hook(LuCallbackEndHook hook) { callbackEndHook() = std::move(hook); }

void LuEndProgram(int32_t code) {
  if (code == 0) code = dispatch().state.normal_end_code;
  LuJnlClose();
  if (LuParentTalk()) {
    PrTlkSelect();
    PrTlkSendEvent(-1, false);
    PrTlkClose();
    PrTlkDelete();
  }
  platform::sys::stop(code);
}

std::string LuActionText(const LuMenuItem* item, std::string_view reason) {
  std::string text(reason);
  for (const LuMenuItem* a = item; a; a = a->parent)
    if (a->act_txt) text = *a->act_txt + text;
  return text;
}

int32_t LuCbkCallByName(std::string_view text, LuTextArg name) {
  LuDispatchState& s = dispatch().state;
  const int32_t trace = debugSwitches().header;
  const std::string shown = name ? std::string(*name) : std::string("(NULL)");
  if (trace == 2)
    show_message("Calling: " + shown + "(" + std::string(text) + ")\n", kClassInformation, owner());
  const LuCbkEntry* e = name ? LuCbkFind(*name) : nullptr;
  int32_t status = 0;
  int32_t called = 1;
  if (e && !std::holds_alternative<std::monostate>(e->routine) &&
      !std::holds_alternative<CbkRecord>(e->routine)) {
    s.callback_running = true;
    called = LuCbkCall(e->routine, text, status);
    s.callback_running = false;
    if (called == 0 && callbackEndHook()) callbackEndHook()(text, status);
  }
  if (called != 0) {
    // Reported, and an error: the command did not take place, so it is
    // neither logged nor followed up.
    show_message("Unknown: " + shown + "(" + std::string(text) + "). Not installed.\n", kClassWarning,
                 owner());
    return kCbkError;
  }
  if (status != 0 && trace >= 1)
    show_message("Call of: " + shown + "(" + std::string(text) + ") returned status = " +
                     std::to_string(status) + "\n",
                 kClassError, owner());
  return status;
}

int32_t LuStartApplication() {
  const LuCbkEntry* e = LuCbkFind("StartApplication");
  if (!e) return 0;
  LuMenuItem* main = nullptr;
  for (LuMenuItem& i : menuTree().items)
    if (i.type == T::MainWindow) main = &i;
  LuBufEnsure();
  BfBufClear();
  LuCbkBefore(main);
  const int32_t status = LuCbkCallByName(" ", "StartApplication");
  if (status != 0) return status;
  LuCbkAfter(main);
  open_dialog(dialog_named(LuCbkTakeRequests().open_dialog));
  return 0;
}

void LuWalkReadControls(LuMenuItem* item) {
  for (LuMenuItem* i : walked(item, false)) {
    if (i->ops.read_control)
      i->ops.read_control(i);
    else if (const LuText id = first_ident(i))
      LuBufDelete(*id);
  }
}

void LuWalkItemToAi(LuMenuItem* item) {
  for (LuMenuItem* i : walked(item, false)) {
    const LuText id = first_ident(i);
    if (!id) continue;
    if (i->ops.item_to_ai)
      i->ops.item_to_ai(i);
    else
      LuBufDelete(*id);
    if (i->validate) LuValidatePut(*id, i->valid_state);
  }
}

void LuWalkAiToItem(LuMenuItem* item) {
  for (LuMenuItem* i : walked(item, true)) {
    if (no_value_type(i)) {
      read_validation(i);
      continue;
    }
    if (!first_ident(i)) continue;
    read_validation(i);
    if (i->valid_state == -1 && i->app_def && i->ops.ai_to_item) i->ops.ai_to_item(i);
  }
}

void LuWalkWriteControls(LuMenuItem* item) {
  for (LuMenuItem* i : walked(item, false))
    if (first_ident(i) && !no_value_type(i) && LuItemVisible(i) && i->ops.write_control)
      i->ops.write_control(i);
}

void LuUpdateDialogs(const LuTextVec& names) {
  for (const LuText& n : names) {
    LuMenuItem* d = dialog_named(n);
    if (!d || !d->window || !LuItemFlagOk(d) || d->disabled) continue;
    if (d->validate && d->valid_state != -1) continue;
    LuCbkUpdate(0, d);
  }
}

int32_t LuCbkUpdate(int32_t by_program, LuMenuItem* item) {
  LuDispatchState& s = dispatch().state;
  set_owner(item);
  LuBufEnsure();
  BfBufClear();
  LuText name = item->cbk_upd;
  if (!name)
    if (LuMenuItem* d = LuItemDialogOrAtt(item)) name = d->cbk_upd;
  if (!name) return 0;
  prepare_buffer(by_program, item, false);
  s.buffer_prepared = true;
  if (abandoned(item)) return 1;
  int32_t status = LuCbkCallByName(LuActionText(item, "+Upd"), name);
  if (status == kCbkEnd) end_by_status();
  LuCbkAfter(item);
  if (status == kCbkError) return 1;
  // Every request is taken before a list refill can run a before-step.
  const LuCbkTaken req = LuCbkTakeRequests();
  values_back(by_program, item);
  if (item->exit == 1) end_after_exit(item);
  LuMenuItem* to_open = status == 0 && !by_program ? dialog_named(req.open_dialog) : nullptr;
  log_command(item);
  LuListRefreshAfter(item, item->update_list);
  LuUpdateDialogs(req.update_dialog);
  open_dialog(to_open);
  return status;
}

int32_t LuCbkAccept(LuMenuItem* item, int32_t by_program) {
  set_owner(item);
  int32_t status = 0;
  LuCbkTaken req;
  if (item->cbk_acc) {
    prepare_buffer(by_program, item);
    if (abandoned(item)) return 1;
    status = LuCbkCallByName(LuActionText(item, "+Acc"), item->cbk_acc);
    LuCbkAfter(item);
    if (status == kCbkError) return 1;
    if (status == kCbkEnd) {
      // An exit callback that ends the program itself: a command the user
      // completed (File > Exit in a window) is journalled first.
      if (item->exit != 0) log_command(item);
      end_by_status();
    }
    if (item->exit != 0 && status == 0) end_after_exit(item);
    if (item->exit != 0) end_by_status();
    // Every request is taken before a list refill can run a before-step.
    if (status == 0) req = LuCbkTakeRequests();
  }
  LuMenuItem* to_open = status == 0 && !by_program ? dialog_named(req.open_dialog) : nullptr;
  log_command(item);
  if (status == 0) LuListRefreshAfter(item, item->update_list);
  LuUpdateDialogs(req.update_dialog);
  while (status == 0 && req.next_callback) {
    const LuText next = std::move(req.next_callback);
    const std::string text = req.next_action ? *req.next_action : LuActionText(item, "+Acc");
    LuCbkBefore(item);
    status = LuCbkCallByName(text, next);
    LuCbkAfter(item);
    if (status == kCbkError) return 1;
    if (status == kCbkEnd) LuEndProgram(0);
    if (status != 0) break;
    req = LuCbkTakeRequests();
    LuListRefreshAfter(item, item->update_list);
    LuUpdateDialogs(req.update_dialog);
  }
  open_dialog(to_open);
  return status;
}

int32_t LuDialogUpdate(int32_t by_program, LuMenuItem* item) {
  LuDispatchState& s = dispatch().state;
  s.buffer_prepared = false;
  int32_t status = LuCbkUpdate(by_program, item);
  if (status == kCbkEnd) LuEndProgram(0);
  if (status == kCbkError) return 1;
  LuMenuItem* dialog = LuItemDialogOrAtt(item);
  for (LuMenuItem* i = dialog; i; i = LuItemNextVisibleDeep(i)) {
    if (i != dialog && !LuItemIsBelow(i, dialog)) break;
    if (!i->cbk_fil) continue;
    if (!s.buffer_prepared) {
      prepare_buffer(by_program, item, false);
      s.buffer_prepared = true;
    }
    const int32_t f = LuCbkFill(i);
    if (f == kCbkEnd) LuEndProgram(0);
    if (f == kCbkError) return 1;
  }
  return status;
}

int32_t LuCbkFill(LuMenuItem* item) {
  if (!item || !item->cbk_fil) return 0;
  set_owner(item);
  const bool list_box = item->type == T::ListBox || item->type == T::PFListBox;
  const LuText id = first_ident(item);
  if (list_box && id) LuAiSetUndefined(*id);
  const int32_t status = LuCbkCallByName(LuActionText(item, "+Fil"), item->cbk_fil);
  if (status != 0) {
    show_message("        LuCbkFill: Error returned from application call back : " +
                     LuItemLabel(item).value_or("") + "\n",
                 kClassError, static_cast<MessageOwner>(item->window ? item->window : 1));
    if (status == kCbkEnd) end_by_status();
    if (status == kCbkError) return 1;
  }
  if (item->ops.vec_ai_to_item) item->ops.vec_ai_to_item(item);
  if (item->ops.redisplay_list) item->ops.redisplay_list(item);
  if (list_box && id) {
    LuAiSetUndefined(*id);
    if (item->ops.item_to_ai) item->ops.item_to_ai(item);
  }
  return status;
}

int32_t LuCbkHelp(int32_t by_program, LuMenuItem* item) {
  set_owner(item);
  int32_t shown = 0;
  const LuDispatchHooks& h = dispatch().hooks;
  if (!item->help_key.empty() && h.help_show) shown = h.help_show(item->help_key, by_program);
  if (item->cbk_hlp) {
    prepare_buffer(by_program, item);
    const int32_t status = LuCbkCallByName(LuActionText(item, "+Hlp"), item->cbk_hlp);
    if (status == kCbkEnd) LuEndProgram(0);
    if (status != 0) return status;
  }
  return shown == -1 ? -1 : 0;
}

int32_t LuCbkHelpList(LuTextArg text, LuMenuItem* item, const LuTextVec& alternatives,
                      int32_t value_type) {
  if (!text || !item || !item->cbk_hlp) return 0;
  LuTextVec matching;
  for (const LuText& a : alternatives)
    if (a && LuStrMatch(*text, *a)) matching.push_back(a);
  LuCbkSetHelpList(matching, value_type);
  const int32_t status = LuCbkHelp(1, item);
  LuCbkDropHelpList();
  return status;
}

int32_t LuCbkHelpValue(LuTextArg text, LuMenuItem* item, int32_t value_type) {
  if (!text || !item || !item->cbk_hlp) return 0;
  set_owner(item);
  LuCbkSetHelpList(LuTextVec{LuText(*text)}, value_type);
  prepare_buffer(1, item);
  const int32_t status = LuCbkCallByName(LuActionText(item, "+Hlp"), item->cbk_hlp);
  LuCbkDropHelpList();
  if (status == kCbkEnd) LuEndProgram(0);
  return status;
}

int32_t LuPickPutKeys() {
  const PickPoint& p = dispatch().pick;
  const LuMenuTree& t = menuTree();
  const LuText id = first_ident(t.armed);
  bool ok = LuAiPutTxt("PickIdent", id.value_or("")) == 0 && id.has_value();
  LuAiPutInt("PickWindow", p.window);
  LuAiPutTxt("PickButton", p.button == 2 ? "Middle" : p.button == 3 ? "Right" : "Left");
  ok &= LuAiPutTxt("PickKeyboard", p.keyboard == 2 ? "Shift" : p.keyboard == 3 ? "Ctrl" : "None") == 0;
  ok &= LuAiPutInt("PickX", p.x) == 0;
  ok &= LuAiPutInt("PickY", p.y) == 0;
  ok &= LuAiPutTxt("PickMode", t.picks_to_command_window ? "Line" : "Graphics") == 0;
  return ok ? 1 : 0;
}

int32_t LuPickGetHits() {
  PickPoint& p = dispatch().pick;
  p.hit_values.clear();
  p.hit_descs.clear();
  int32_t n = 0;
  if (LuBufKeyDefined("PickHitValue") && LuAiGetTvc("PickHitValue", p.hit_values, n) != 0) return 0;
  if (LuBufKeyDefined("PickHitDesc") && LuAiGetTvc("PickHitDesc", p.hit_descs, n) != 0) return 0;
  if (p.hit_descs.size() != p.hit_values.size()) p.hit_descs.clear();
  return 1;
}

const LuTextVec& LuPickHitValues() { return dispatch().pick.hit_values; }
const LuTextVec& LuPickHitDescs() { return dispatch().pick.hit_descs; }

int32_t LuCbkPick() {
  LuDispatchState& s = dispatch().state;
  LuMenuItem* armed = menuTree().armed;
  if (!armed) return 1;
  set_owner(armed);
  if (s.callback_running) return 1;
  LuBufEnsure();
  BfBufClear();
  LuCbkBefore(armed);
  if (!LuPickPutKeys()) s.rejected_input = true;
  s.buffer_prepared = true;
  if (s.rejected_input) {
    s.rejected_input = false;
    return 1;
  }
  const int32_t status =
      LuCbkCallByName(LuActionText(armed, "+Pck"), armed->cbk_pck ? armed->cbk_pck : LuText("CBKPCK"));
  if (status == kCbkEnd) end_by_status();
  LuCbkAfter(armed);
  if (status == kCbkError || !LuPickGetHits()) return 1;
  LuListRefreshAfter(armed, armed->update_list);
  return status;
}

void LuGraPointPicked(int32_t window, int32_t button, int32_t y, int32_t x, int32_t keyboard) {
  if (!menuTree().armed || window == 0) return;
  PickPoint& p = dispatch().pick;
  p.window = window;
  p.button = button;
  p.x = x;
  p.y = y;
  p.keyboard = keyboard;
  if (LuCbkPick() != 0) return;
  if (!p.hit_values.empty()) {
    const LuText& shown = p.hit_descs.empty() ? p.hit_values.front() : p.hit_descs.front();
    show_message("Picked: " + shown.value_or("") + "\n", kClassInformation, owner());
    LuMenuItem* armed = menuTree().armed;
    if (!menuTree().picks_to_command_window && armed) {
      if (armed->type == T::InputField) {
        armed->status = p.hit_values.front();
      } else if (armed->type != T::ListBox) {
        LuMsgAdd("Node of type " + LuItemTypeName(static_cast<int32_t>(armed->type)) + " has been armed ,");
        LuMsgAdd("for pick, but not implemented ");
        LuMsgAdd("in LuGraPointPicked\n");
      }
      if (armed->type == T::ListBox) armed->status = p.hit_values.front();
      if (LuMenuItem* next = LuItemNextPickable(armed)) LuPickArm(next);
    }
  }
  open_dialog(dialog_named(LuCbkTakeRequests().open_dialog));
}

void LuJnlLogItem(LuMenuItem* item) {
  if (!item || item->graphics || item->no_log) return;
  LuMenuItem* dialog = LuItemDialogOrAtt(item);
  if (!dialog) {
    log_path(item);
    return;
  }
  LuMenuItem* outer = LuItemDialog(item);
  if ((outer && outer->no_log) || dialog->no_log) return;
  log_path(dialog);
  log_dialog(dialog, item);
}

int32_t LuItemActivate(int32_t by_program, LuMenuItem* item) {
  LuDispatchState& s = dispatch().state;
  if (!item) return 1;
  s.command_complete = false;
  if (is_dialog(item)) {
    for (LuMenuItem* i : walked(item, false)) {
      if (i->list.empty() && i->not_from_list.empty()) continue;
      LuTextVec names = i->list;
      names.insert(names.end(), i->not_from_list.begin(), i->not_from_list.end());
      LuListRefill(names, i, 0);
    }
  }
  s.last_status = 0;
  if (!by_program) {
    if (LuItemInOpenDialog(item)) {
      show_message("This dialogbox is active in linemode.\n"
                   "Please go back to linemode and complete the command.\n",
                   kClassError, kOwnerNone);
      s.last_status = 1;
      return 1;
    }
    if (completes_command(item)) {
      if (item->type == T::PushButton && item->parent && item->parent->type == T::Selection) {
        if (dispatch().hooks.selection_action)
          dispatch().hooks.selection_action(item);
        else
          LuSelectionSetButtonAction(item);
      }
      s.command_complete = true;
    }
  }
  if (item->type == T::Selection) return s.last_status;
  if (item->set_state) LuSetMenuState(item->set_state);
  if (item->cbk_acc) {
    const LuDispatchHooks& h = dispatch().hooks;
    const bool offered = item->interrupt && h.interrupt_offer;
    if (offered) h.interrupt_offer(*item->interrupt);
    s.last_status = LuCbkAccept(item, by_program);
    if (offered && h.interrupt_close) h.interrupt_close();
    if (s.last_status != 0) return s.last_status;
  }
  if (LuItemDialogOrAtt(item)) {
    if (is_dialog(item) || item->init) {
      s.last_status = LuDialogUpdate(by_program, item);
      if (s.last_status == 0 && !by_program)
        if (LuMenuItem* d = LuItemDialog(item); d && d->ops.show) d->ops.show(d);
    }
  } else if (item->cbk_upd) {
    s.last_status = LuCbkUpdate(by_program, item);
  }
  return s.last_status;
}

void LuDispatchInstall() {
  if (!dispatch().hooks.help_show) dispatch().hooks.help_show = [](const LuTextVec& keys, int32_t mode) { return LuHelpShow(mode, keys); };
  LuProtocolHooks p;
  p.journal_replaced = [](bool replaced) { dispatch().state.journal_replaced = replaced; };
  p.redisplay_menu = [] { redraw_menu(); };
  p.main_title = [](const std::string& title) {
    if (dispatch().hooks.main_title) dispatch().hooks.main_title(title);
  };
  set_protocol_hooks(std::move(p));
  LuListHooks l;
  l.before = [](LuMenuItem* list) { LuCbkBefore(list); };
  l.after = [](LuMenuItem* list) { LuCbkAfter(list); };
  l.fill = [](LuMenuItem* list) { LuCbkFill(list); };
  l.user_vec_ai_to_item = [](LuMenuItem* u) {
    if (u->ops.vec_ai_to_item) u->ops.vec_ai_to_item(u);
  };
  l.user_redisplay = [](LuMenuItem* u) {
    if (u->ops.redisplay_list) u->ops.redisplay_list(u);
  };
  l.in_open_window = [](const LuMenuItem* u) {
    const LuMenuItem* d = LuItemDialogOrAtt(const_cast<LuMenuItem*>(u));
    return d && d->window != 0;
  };
  l.redisplay_menu = [] { redraw_menu(); };
  set_list_hooks(std::move(l));
  LuDialogLineHooks d;
  d.transparent = [](const LuMenuItem* i) { return i->transparent != 0; };
  d.to_show = [](const LuMenuItem* i) { return LuItemToShow(i) != 0; };
  add_dialog_line_defaults(std::move(d));
}

}  // namespace ui
