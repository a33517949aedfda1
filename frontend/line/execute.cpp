// Executing tokens against the current level of the dialog stack: item
// input and the walk down the tree, completion and journal of commands,
// abort, insert, loops, comments, help, the previous input and command
// input files; the count of refused inputs.

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "frontend/line/dispatchentry.h"
#include "frontend/line/linestate.h"
#include "platform/sys/alloc.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/dialog/dialogstack.h"
#include "ui/journal/journal.h"
#include "ui/menu/protocol.h"

namespace frontend {

using namespace line_detail;
using T = ui::LuItemType;

namespace {

LuMenuItem* base() { return ui::dialogStack().root; }
LuMenuItem* top() { return ui::LuDialogStackTop(); }
bool at_top_level() { return top() == base(); }

bool is_dialog(const LuMenuItem* i) { return i && (i->type == T::DialogBox || i->type == T::AttDialogBox); }

bool in_menu(const LuMenuItem* i) {
  const LuMenuItem* p = i->parent;
  return p && (p->select == 1 || p->type == T::Fixedmenu || p->type == T::MenuBar || p->type == T::PullDown);
}

bool open_in_line_mode(const LuMenuItem* d) {
  for (const LuMenuItem* l : ui::LuDialogStackLevels())
    if (l == d) return true;
  return false;
}

bool label_is(const LuMenuItem* i, const char* word) {
  const LuText l = ui::LuItemLabel(i);
  return l && ui::LuStrEqualNoCase(*ui::LuStrTrim(*l), word);
}

LuText& loop_of(const LuMenuItem* i) { return ui::LuItemLoopText(i); }

void add_token(const LuTtyToken& t, const LuMenuItem* item) { ui::LuJnlAddToken(t.raw, t.kind, item); }

// The index of the LOOP token of the loop at `item` among the pending
// journal tokens (their count when there is none).
std::size_t loop_token_index(const LuMenuItem* item) {
  const std::vector<ui::LuJnlToken>& pending = ui::LuJnlPending();
  for (std::size_t i = pending.size(); i-- > 0;)
    if (pending[i].kind == ui::kJnlLoop && pending[i].item == item) return i;
  return pending.size();
}

// Whether a pass of the loop at `item` has been journalled: then the words
// of its command up to its LOOP are marked written. Before any pass they
// are a command that was never done, and the END of the loop writes none.
// A comment (one written before the command, a message) says nothing of it.
bool loop_passed(const LuMenuItem* item) {
  const std::vector<ui::LuJnlToken>& pending = ui::LuJnlPending();
  for (std::size_t i = loop_token_index(item); i-- > 0;) {
    if (pending[i].kind == ui::kJnlComment || pending[i].kind == ui::kJnlProgram) continue;
    if (pending[i].written) return true;
    if (pending[i].kind == ui::kJnlCommand) break;
  }
  return false;
}

// After a loop ended at the token `loop_at` and the levels went back: the
// pending journal tokens keep only the command of the level now current,
// up to its own LOOP, or those before the "#" of an interrupted command;
// nothing at the top command level.
void keep_tokens_of_current_level(std::size_t loop_at) {
  const std::vector<ui::LuJnlToken>& pending = ui::LuJnlPending();
  loop_at = std::min(loop_at, pending.size());
  std::size_t keep = 0;
  if (!at_top_level()) {
    const LuMenuItem* now = top();
    for (std::size_t i = loop_at; i-- > 0;) {
      const ui::LuJnlToken& t = pending[i];
      if (loop_of(now) && t.kind == ui::kJnlLoop && t.item == now) {
        keep = i + 1;
        break;
      }
      if (!loop_of(now) && t.kind == ui::kJnlCommand) {
        keep = i;
        break;
      }
    }
  }
  for (std::size_t n = pending.size(); n > 0 && pending.size() > keep; --n) ui::LuJnlDiscard(0);
}

// Whether the default of the current level is its loop marker, as the
// container's reader takes it (a container's default is given in upper
// case: "END" is the marker "End"), so that ";" goes on there.
bool default_is_loop_marker() {
  LuMenuItem* q = top();
  if (!q || at_top_level() || !loop_of(q)) return false;
  const LuText d = LuTtyDefaultText(q);
  return d && ui::LuStrEqualNoCase(*d, *loop_of(q));
}

// Whether a loop is in effect at some level of the dialog stack: an item
// reached inside it may hold what an earlier pass of the loop left there.
bool loop_in_effect() {
  for (const LuMenuItem* l : ui::LuDialogStackLevels())
    if (loop_of(l)) return true;
  return false;
}

// A multiple selection completed while a loop is in effect: its selection
// may hold what earlier passes of the loop chose (objects included into
// it, a default that keeps it), which a replay of the pass as a command of
// its own would not find there. The pass is journalled as the whole
// selection it made, in place of the operations typed.
void journal_whole_selection(const LuMenuItem* q) {
  const std::vector<ui::LuJnlToken>& pending = ui::LuJnlPending();
  while (!pending.empty() && pending.back().item == q && pending.back().kind != ui::kJnlLoop &&
         pending.back().kind != ui::kJnlCommand)
    ui::LuJnlDropFirst();
  if (!ui::LuMListBoxOf(q).selected.empty()) {
    ui::LuMListBoxJournal(q);
    return;
  }
  ui::LuJnlAddToken("(", ui::kJnlOpen, q);
  ui::LuJnlAddToken("EXCLUDE", ui::kJnlWord, q);
  ui::LuJnlAddToken("*", ui::kJnlWord, q);
  ui::LuJnlAddToken(")", ui::kJnlClose, q);
}

void forget_values() {
  lineMode().values_before.clear();
  lineMode().refused_in_command = false;
}

// Before a field takes a value of the command being entered: what it held.
void remember_value(LuMenuItem* q) {
  if (q->type != T::InputField) return;
  std::vector<std::pair<LuMenuItem*, LuText>>& before = lineMode().values_before;
  for (const auto& [item, value] : before)
    if (item == q) return;
  before.emplace_back(q, q->status);
}

// The command was refused. When it has ended its fields get back the
// values they held before it; when it is tried again at one of its fields,
// that field does, so that the value refused is not offered again.
void restore_values_if_ended() {
  LineMode& lm = lineMode();
  lm.refused_in_command = true;
  const bool ended = at_top_level() || loop_of(top());
  for (auto it = lm.values_before.rbegin(); it != lm.values_before.rend(); ++it)
    if (ended || it->first == top()) it->first->status = it->second;
  if (ended) forget_values();
}

// The command is complete at `item`.
void complete_at(LuMenuItem* item, bool repeat_defaults) {
  ui::LuDialogStackPop(0);
  LineMode& lm = lineMode();
  forget_values();
  lm.command_completed = true;
  lm.loop_default_next = repeat_defaults && default_is_loop_marker();
  ui::LuJnlFlush(item ? item->no_log : 0, 1);
  ui::LuCommandPrompt();
}

void push_and_prompt(LuMenuItem* m) {
  LuJnlAddNewlines(m);
  ui::LuDialogStackPush(m);
  ui::LuCommandPrompt();
}

void recursion_abort() {
  ui::LuMsgAdd("Recursive command entrance is not allowed. Command aborted.\n");
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
  ui::LuCommandAbort(-1);
  lineMode().input_refused = true;
  count_error();
}

// The count of pending journal tokens that belong to a command interrupted
// by "#": those before the newest "#"; 0 when there is none.
std::size_t interrupted_tokens() {
  const std::vector<ui::LuJnlToken>& pending = ui::LuJnlPending();
  for (std::size_t i = pending.size(); i-- > 0;)
    if (pending[i].kind == ui::kJnlCommand) return i;
  return 0;
}

// After the levels went back by an abort: the pending journal keeps only
// the `keep` tokens of an interrupted command, none at the top level.
void keep_interrupted_tokens(std::size_t keep) {
  if (at_top_level()) keep = 0;
  const std::vector<ui::LuJnlToken>& pending = ui::LuJnlPending();
  for (std::size_t n = pending.size(); n > 0 && pending.size() > keep; --n) ui::LuJnlDiscard(-2);
}

// A command read from a command file failed: it ends, back at the top
// command level (or at the command it interrupted), whatever the callback
// asked for another try, because the file's next line was not written
// for another try.
void end_failed_command_in_file() {
  const std::size_t keep = interrupted_tokens();
  LuTtyFreeTokens();
  ui::LuDialogStackPop(-1);
  keep_interrupted_tokens(keep);
  restore_values_if_ended();
  lineMode().errors = 0;
  ui::LuCommandPrompt();
  lineMode().input_refused = true;
}

LuMenuItem* find_in_focus_order(LuMenuItem* dialog, bool (*pred)(LuMenuItem*, LuMenuItem*), LuMenuItem* self) {
  for (LuMenuItem* n = ui::LuItemNextDeep(dialog); n && ui::LuItemIsBelow(n, dialog); n = ui::LuItemNextDeep(n))
    if (pred(n, self)) return n;
  return nullptr;
}

std::size_t action_length(const LuMenuItem* i) {
  std::size_t n = 4;
  for (const LuMenuItem* a = i; a; a = a->parent)
    if (a->act_txt) n += a->act_txt->size();
  return n;
}

// A command failed: its callback refused it, or it was no longer valid.
// In line mode a failure on input that nobody types at a terminal (a pipe)
// does not end the session, which goes on as at a terminal (another try
// where the callback asks for one), but its normal end then reports the
// failure through its exit code.
void note_command_failed() {
  LineMode& lm = lineMode();
  lm.command_failed_now = true;
  if (ui::interface_mode() == ui::InterfaceMode::Line && !lm.interactive && !lm.dbs_prompt)
    ui::dispatchState().normal_end_code = kExitCommandFailed;
}

bool inside_group(const LuMenuItem* q);

// A failed activation: the queued input goes, the levels and the pending
// journal go back by the count the callback asked for.
void activation_failed(LuMenuItem* item) {
  note_command_failed();
  if (lineMode().reading_files) {
    end_failed_command_in_file();
    return;
  }
  const int32_t n = LuTtyNewTry();
  if (n == 0 && loop_of(top())) ui::LuDialogStackPush(item);
  LuTtyFreeTokens();
  ui::LuDialogStackPop(n);
  ui::LuJnlDiscard(n);
  // The values of a "(" ... ")" group that the callback refused are gone
  // from the journal; so is its "(" when the reader it opened is no longer
  // inside it (the next try is read as new values).
  if (LuMenuItem* q = top(); q && !inside_group(q)) ui::LuJnlDropOpen(q);
  restore_values_if_ended();
  lineMode().errors = 0;
  ui::LuCommandPrompt();
  lineMode().input_refused = true;
}

bool has_own_reader_for_abort(const LuMenuItem* q) {
  return q->type == T::TextEdit || q->type == T::MListBox || q->type == T::Matrix || q->type == T::PFListBox;
}

// Steps 8 to 10 of a token: from the item p that was done, find the next
// item to prompt for, open its dialog and push it, or complete.
void move_on(LuMenuItem* q, LuMenuItem* p, bool repeat) {
  LuMenuItem* n = LuTtyFirstInputItem(p);
  if (!n) {
    complete_at(p, repeat);
    return;
  }
  // Back at the Selection whose objects were just given: its operation
  // runs; inside its "(" group it takes the next operation.
  if (n->type == T::Selection && (ui::LuItemSelectionOf(q) == n || ui::LuItemSelectionOf(p) == n)) {
    if (ui::LuSelectionOf(n).current_action != 0 && ui::LuSelectionRunAction(n) != 0) {
      activation_failed(n);
      return;
    }
    if (ui::LuSelectionIsOpen(n)) {
      ui::LuJnlFlush(n->no_log, 0);
      if (top() != n) push_and_prompt(n);
      else ui::LuCommandPrompt();
      return;
    }
    if (n != q && top() != n) ui::LuDialogStackPush(n);
    p = n;
    n = LuTtyFirstInputItem(n);
    if (!n) {
      complete_at(p, repeat);
      return;
    }
  }
  LuMenuItem* m = n;
  if (n->type == T::PushButton) {
    LuJnlAddNewlines(n);
    LuJnlAddReplace(n);
    if (LuTtyActivate(n) != 0) return;
    m = LuTtyNextInputItem(n);
    if (!m) {
      ui::LuDialogStackPush(n);
      complete_at(n, repeat);
      return;
    }
  }
  (void)q;
  LuMenuItem* d = nullptr;
  if (is_dialog(m)) d = m;
  else if (LuMenuItem* c = LuTtyNextInputItem(m); c && is_dialog(c) && !is_dialog(m->parent) && m->type == T::PushButton) d = c;
  if (d) {
    if (d->type == T::DialogBox && open_in_line_mode(d)) {
      recursion_abort();
      return;
    }
    if (ui::LuItemActivate(1, d) != 0) {
      note_command_failed();
      if (lineMode().reading_files) {
        end_failed_command_in_file();
        return;
      }
      ui::LuCommandAbort(LuTtyNewTry());
      restore_values_if_ended();
      lineMode().input_refused = true;
      return;
    }
    m = d;
    if (!d->select) {
      LuJnlAddNewlines(d);
      LuJnlAddReplace(d);
      ui::LuDialogStackPush(d);
      m = LuTtyFirstInputItem(d);
      if (!m) {
        complete_at(d, repeat);
        return;
      }
    }
  }
  push_and_prompt(m);
}

void abort_command(LuTtyToken& token);

// The command being entered as one line of words (its pending journal
// text, or TEXT), runs of blanks and line ends one blank.
std::string pending_words(const std::string& text = ui::LuJnlPendingText()) {
  std::string words;
  for (const char c : text) {
    const bool gap = c == '\n' || c == ' ' || c == '\t' || c == '\r';
    if (gap && (words.empty() || words.back() == ' ')) continue;
    words += gap ? ' ' : c;
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

// The command words of the top level that a refused token typed at a
// terminal inside a command names, as the top level would read it (a word
// or its abbreviation), when it starts its line: one word means that the
// user has left the command for another, which the rest of the line gives.
LuTextVec commands_named(const LuTtyToken& token) {
  const LineMode& lm = lineMode();
  if (!typed_at_terminal() || !lm.first_of_line || at_top_level()) return {};
  if (token.kind != ui::kTokName && token.kind != ui::kTokWord) return {};
  const LuText word = token.value ? token.value : token.raw;
  if (!word || ui::LuStrHasWildcard(*word)) return {};
  const LuTextVec names = LuTtyMatchChildren(base(), std::nullopt);
  const int32_t k = ui::LuOptionFind(names, static_cast<int32_t>(names.size()), word);
  if (k >= 0) return {names[static_cast<std::size_t>(k)]};
  return k == -1 ? ui::LuOptionCandidates(names, word) : LuTextVec{};
}

// Aborts the command as ".." does and gives the line back to the queue, to
// run from the top level.
void leave_for_command(const LuTtyToken& typed, const LuText& command) {
  LineMode& lm = lineMode();
  const std::string word = typed.raw.value_or("");
  const bool full = command && ui::LuStrEqualNoCase(*command, word);
  ui::LuMsgAdd(word + (full ? " is a command" : " is the command " + command.value_or("")) +
               ": the command before it is aborted.\n");
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  std::deque<LuTtyToken> rest = std::move(lm.queue);
  LuTtyToken abort;
  abort.kind = ui::kTokAbort;
  abort.raw = "..";
  abort.value = "..";
  abort_command(abort);
  rest.push_front(typed);
  lm.queue = std::move(rest);
  lm.errors = 0;
  lm.input_refused = false;
}

// Whether the word is one the reader of `q` reads as its own before any
// name: an action of its selection, a keyword of a multiple selection or
// one of its alternatives.
bool reader_word(LuMenuItem* q, const LuText& word) {
  if (const LuMenuItem* sel = q->type == T::Selection ? q : ui::LuItemSelectionOf(q)) {
    const LuTextVec& actions = ui::LuSelectionOf(sel).actions;
    if (ui::LuOptionFind(actions, static_cast<int32_t>(actions.size()), word) != -2) return true;
  }
  if (q->type != T::MListBox) return false;
  for (const char* k : {"ONLY", "INCLUDE", "EXCLUDE", "GROUP"})
    if (ui::LuStrAbbrevMatch(k, word) != 0) return true;
  const LuTextVec& alts = ui::LuListBoxRecOf(q).alternatives;
  return ui::LuOptionFind(alts, static_cast<int32_t>(alts.size()), word) != -2;
}

// Whether the reader of `q` takes any word as a value (a text, a name, a
// file, the objects of a selection, the names of a multiple selection).
bool takes_any_word(LuMenuItem* q) {
  if (q->type == T::Selection || ui::LuItemSelectionOf(q) || q->type == T::MListBox || q->type == T::TextEdit)
    return true;
  if (q->type != T::InputField) return false;
  const int32_t kind = q->value_type;
  return kind == ui::kValueName || kind == ui::kValueText || kind == ui::kValueFilename || kind == ui::kValueDirname;
}

// A line typed at a terminal that begins with a command word leaves the
// command for that one, also where the reader would take the word as a
// value: once the command has said so (after a refusal), and at a multiple
// selection that holds no such name (it would only say that it cannot
// match it). Words the reader knows as its own stay its.
bool left_for_command_word(LuMenuItem* q, const LuTtyToken& typed) {
  if (!takes_any_word(q)) return false;
  const LuText word = typed.value ? typed.value : typed.raw;
  if (!word || reader_word(q, word)) return false;
  if (!lineMode().leave_told && q->type != T::MListBox) return false;
  const LuTextVec commands = commands_named(typed);
  if (commands.size() != 1) return false;
  leave_for_command(typed, commands.front());
  return true;
}

// A token for the current item's reader (the default case).
int32_t item_input(LuTtyToken& token) {
  LineMode& lm = lineMode();
  LuMenuItem* q = top();
  const bool repeat = token.kind == ui::kTokDefaults;
  const LuTtyToken typed = token;
  int32_t status = 0;
  if (left_for_command_word(q, typed)) return 0;
  remember_value(q);
  LuMenuItem* p = LuTtyMenuItemInput(q, token, status);
  if (status == ui::kTtyRefused) {
    lm.input_refused = true;
    if (p && p->type == T::DialogBox && open_in_line_mode(p) && p != q) {
      recursion_abort();
      return 0;
    }
    const LuTextVec commands = commands_named(typed);
    if (commands.size() == 1) {
      leave_for_command(typed, commands.front());
      return 0;
    }
    if (commands.size() > 1) {
      std::string names;
      for (const LuText& c : commands) names += (names.empty() ? "" : ", ") + c.value_or("");
      ui::LuMsgAdd(typed.raw.value_or("") + " abbreviates the commands " + names +
                   ": type more of the word to give one of them.\n");
      ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
    }
    LuTtyFreeTokens();
    count_error();
    return 0;
  }
  lm.errors = 0;
  if (status == ui::kTtyLoopEnded) {
    const std::size_t loop_at = loop_token_index(q);
    ui::LuJnlDiscard(0);
    ui::LuDialogStackPop(0);
    keep_tokens_of_current_level(loop_at);
    ui::LuCommandPrompt();
    return status;
  }
  if (status == ui::kTtyDone && q->type == T::MListBox && !ui::LuItemSelectionOf(q) && loop_in_effect())
    journal_whole_selection(q);
  else
    add_token(token, p == q ? q : p);
  if (status == ui::kTtyTaken) return status;
  // An exit item's callback ends the program: its command is written
  // first, so that a replay of the journal ends where the session did.
  if (p->exit) ui::LuJnlFlush(p->no_log, 1);
  if (LuTtyActivate(p) != 0) return status;
  bool done = status == ui::kTtyDone;
  if (!done) {
    switch (p->type) {
      case T::DialogBox:
      case T::OptionButton:
      case T::RadioButton: done = !p->select; break;
      case T::Label: done = !p->select && p->label_line == 1; break;
      case T::MenuButton:
      case T::PushButton: done = true; break;
      // A menu that offers nothing now cannot be answered: it is done.
      case T::PullDown:
      case T::Fixedmenu: done = LuTtyNextInputItem(p) == nullptr; break;
      default: break;
    }
  }
  if (!done) {
    push_and_prompt(p);
    return status;
  }
  if (status != ui::kTtyDone) {
    LuJnlAddNewlines(p);
    LuJnlAddReplace(p);
  }
  if (p != q && (!ui::LuItemDialogOrAtt(q) || (p->type == T::PushButton && p->line == 1)))
    ui::LuDialogStackPush(p);
  move_on(q, p, repeat);
  return status;
}

void abort_command(LuTtyToken& token) {
  LuMenuItem* q = top();
  int32_t st = 0;
  if (has_own_reader_for_abort(q)) LuTtyMenuItemInput(q, token, st);
  if (LuMenuItem* sel = ui::LuItemSelectionOf(q)) ui::LuSelectionTtyInput(sel, token, st);
  const std::size_t keep = interrupted_tokens();
  const std::vector<LuMenuItem*> levels = ui::LuDialogStackLevels();
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    LuMenuItem* l = *it;
    if (!loop_of(l)) continue;
    if (l != q) ui::LuJnlDiscard(0);
    const bool passed = loop_passed(l);
    ui::LuJnlAddToken("END", ui::kTokLoopEnd, l);
    if (passed) ui::LuJnlFlush(l->no_log, 0);
    loop_of(l).reset();
  }
  // The abort is not a refusal: a command file goes on with its next line.
  ui::LuCommandAbort(-1);
  keep_interrupted_tokens(keep);
  // A command its callback refused before it was aborted took none of the
  // values it was given.
  if (lineMode().refused_in_command) restore_values_if_ended();
}

void comment(const LuTtyToken& token) {
  lineMode().errors = 0;
  const std::string text = token.raw.value_or("");
  if (text.rfind("%%", 0) == 0) return;
  ui::LuJnlAddText(text);
  if (at_top_level()) ui::LuJnlFlush(0, 0);
}

// Whether the reader of `q` is inside a group of values, "(" ... ")", or
// an operation it has begun: a pass of a loop there would repeat a part of
// the group.
bool inside_group(const LuMenuItem* q) {
  switch (q->type) {
    case T::MListBox: {
      const ui::LuMListBoxRec& r = ui::LuMListBoxOf(q);
      return !r.single_mode || r.operation_begun || r.group_state != 0;
    }
    case T::Matrix: {
      const ui::LuMatrixRec& r = ui::LuMatrixOf(q);
      return !r.single_mode || r.column_index != 0 || r.group_state != 0;
    }
    case T::TextEdit: return !ui::LuTextEditOf(q).closed;
    default: return false;
  }
}

void loop_token() {
  LineMode& lm = lineMode();
  lm.errors = 0;
  LuMenuItem* q = top();
  if (loop_of(q) && !at_top_level()) {
    ui::LuMsgAdd("Repeated use of LOOP ignored\n");
    ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerNone);
    return;
  }
  const bool in_selection = q->type == T::Selection || ui::LuItemSelectionOf(q);
  if (!at_top_level() && !in_selection && !inside_group(q)) {
    loop_of(q) = "End";
    ui::LuJnlAddToken("LOOP", ui::kTokLoop, q);
    return;
  }
  // A LOOP that cannot start is a refused input: what follows it was
  // written for the passes of a loop.
  ui::LuMsgAdd(at_top_level()  ? "It is not possible to start a LOOP at the top command level\n"
               : in_selection ? "LOOP cannot be used inside a selection.\n"
                              : "LOOP cannot be used inside ( ... ) or an operation begun: give it before them.\n");
  ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerNone);
  lm.input_refused = true;
  LuTtyFreeTokens();
  count_error();
}

void end_token() {
  LineMode& lm = lineMode();
  lm.errors = 0;
  LuMenuItem* q = top();
  if (!loop_of(q)) {
    ui::LuMsgAdd("No loop is in effect at: " + ui::LuItemLabel(q).value_or("") + "\n");
    ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerNone);
    lm.input_refused = true;
    return;
  }
  const std::size_t loop_at = loop_token_index(q);
  const bool passed = loop_passed(q);
  ui::LuJnlAddToken("END", ui::kTokLoopEnd, q);
  if (passed) ui::LuJnlFlush(q->no_log, 0);
  ui::LuJnlDiscard(0);
  loop_of(q).reset();
  ui::LuDialogStackPop(0);
  keep_tokens_of_current_level(loop_at);
  ui::LuCommandPrompt();
}

void files_status() {
  const LineMode& lm = lineMode();
  if (lm.files.empty()) {
    ui::LuMsgAdd("No input file is open.\n");
  } else {
    const LuInputFile& f = lm.files.back();
    ui::LuMsgAdd("Reading command input from " + f.name + " at line " + std::to_string(f.next_line) + "\n");
    for (auto it = lm.files.rbegin() + 1; it != lm.files.rend(); ++it)
      ui::LuMsgAdd("Opened from " + it->name + " at line " + std::to_string(it->next_line - 1) + "\n");
  }
  ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerNone);
}

constexpr const char* kInputErrorBanner = " *     INPUT FILE ERROR -- FORCED EXIT OF PROGRAM  *\n";

// The rest of the input is not read, as MESSAGE says. At a terminal the
// prompt comes back; otherwise the program ends with BANNER and CODE.
void input_ended(const std::string& message, const char* banner, int code) {
  ui::LuMsgAdd(message);
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
  if (lineMode().interactive) return;
  ui::LuMsgAdd(std::string("\n\n ***************************************************\n") + banner +
               " ***************************************************\n");
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
  LuExitWithCode(code);
}

// A command of a command file failed: the input that follows was written
// for a session in which it succeeded.
void file_command_failed(const std::string& file, int32_t line) {
  input_ended("The command at line " + std::to_string(line) + " of " + file +
                  " failed; the rest of the file is not read.\n",
              " *     COMMAND FAILED -- FORCED EXIT OF PROGRAM    *\n", kExitCommandFailed);
}

// A save of the model database failed after a line of a command file (or
// of input that is not a terminal): the input that follows was written for
// a session whose work is on the disc. The database stays at its last save.
// LAST: the line was the last of its file, the outermost one, so that no
// rest of it goes unread.
void input_save_failed(const std::string& where, bool last = false) {
  input_ended("The model database could not be saved after " + where +
                  (last ? ", its last line.\n" : "; the rest of the input is not read.\n"),
              " *     SAVE FAILED -- FORCED EXIT OF PROGRAM       *\n", kExitSaveFailed);
}

// Whether nothing follows in STREAM (read up to its end, left as it was).
bool at_end(std::FILE* stream) {
  const int c = std::fgetc(stream);
  if (c == EOF) return true;
  std::ungetc(c, stream);
  return false;
}

void close_newest(bool announce_as_warning) {
  LineMode& lm = lineMode();
  if (lm.files.empty()) {
    ui::LuMsgAdd("Cannot close a command input file. No file is open.\n");
    ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerNone);
    return;
  }
  ui::LuMsgAdd("Closing input file: " + lm.files.back().name + "\n");
  ui::LuMsgFlush(announce_as_warning ? ui::kClassWarning : ui::kClassInformation, ui::kOwnerNone);
  std::fclose(lm.files.back().stream);
  lm.files.pop_back();
}

}  // namespace

namespace line_detail {

void after_start() {
  if (!std::exchange(ui::dispatchState().save_failed_now, false) || lineMode().interactive) return;
  input_ended("The model database could not be saved after its opening; no command of the input is read.\n",
              " *     SAVE FAILED -- FORCED EXIT OF PROGRAM       *\n", kExitSaveFailed);
}

void after_prompt_line() {
  if (!std::exchange(ui::dispatchState().save_failed_now, false) || lineMode().interactive) return;
  input_save_failed("a command of the standard input");
}

bool inside_command() { return !at_top_level() || lineMode().pending.has_value(); }

void input_ended_inside_command(const std::string& where, bool at_prompt) {
  LineMode& lm = lineMode();
  std::string words = pending_words(lm.pending ? *lm.pending : ui::LuJnlPendingText());
  if (words.empty()) words = ui::LuItemLabel(top()).value_or("");
  lm.pending.reset();
  LuTtyFreeTokens();
  const bool in_loop = loop_in_effect();
  if (!at_top_level()) {
    LuTtyToken abort;
    abort.kind = ui::kTokAbort;
    abort.raw = abort.value = "..";
    abort_command(abort);
  }
  lm.input_refused = true;
  const std::string what = in_loop ? "the LOOP of " + words + " (" + where + "), before its END: the passes done are kept.\n"
                                    : "the command " + words + " (" + where +
                                          "): the command is not complete and is not carried out.\n";
  // The Windows front end's command files end no session, as a refusal
  // read there does not.
  if (ui::interface_mode() == ui::InterfaceMode::Windows) {
    ui::LuMsgAdd("The input ended inside " + what);
    ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
    return;
  }
  input_ended(std::string(at_prompt ? "\n" : "") + "The input ended inside " + what, kInputErrorBanner,
              kExitInputError);
}

void drop_pending_journal() {
  for (std::size_t n = ui::LuJnlPending().size(); n > 0 && !ui::LuJnlPending().empty(); --n)
    ui::LuJnlDiscard(-2);
}

bool typed_at_terminal() {
  const LineMode& lm = lineMode();
  return lm.line_interactive && !lm.reading_files;
}

void count_error() {
  LineMode& lm = lineMode();
  ++lm.errors;
  // Input that was written beforehand (a command file, a pipe) is strict:
  // what follows the error was meant for a command that did not happen.
  if (ui::interface_mode() != ui::InterfaceMode::Windows && !typed_at_terminal()) {
    // Where the input went wrong, before the end that does not say it.
    std::string where = "the standard input";
    if (!lm.files.empty())
      where = "line " + std::to_string(lm.files.back().next_line - 1) + " of " + lm.files.back().name;
    ui::LuMsgAdd("Input refused in " + where + (lm.word ? ", at: " + *lm.word : std::string()) + "\n");
    ui::LuMsgAdd("Input file error. Please correct command.\nForgot Exit at end of input file or\nFORCED-EXIT on command line?");
    ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
    ui::LuMsgAdd(std::string("\n\n ***************************************************\n") + kInputErrorBanner +
                 " ***************************************************\n");
    ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
    LuExitWithCode(kExitInputError);
  }
  if (lm.errors > 1000) {
    ui::LuMsgAdd("More than 1000 consecutive errors. Aborts execution.");
    ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
    ui::LuMsgAdd("\n\n ***************************************************\n"
                 " *     TO MANY ERRORS  --  FORCED EXIT OF PROGRAM  *\n"
                 " ***************************************************\n");
    ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
    LuExitWithCode(kExitTooManyErrors);
  }
  // Inside a command the first refusal says how to leave it.
  if (lm.errors == 1 && !at_top_level()) {
    lm.leave_told = true;
    ui::LuMsgAdd("Type .. to abort the command, or start the line with a command word to give another.\n");
    ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  }
  if (lm.errors >= 2) {
    std::string hint = "You may use ? or ?? or HELP to get more help";
    if (lm.errors >= 3) hint += ", or .. to abort the command";
    ui::LuMsgAdd(hint + ".\n");
    ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  }
}

}  // namespace line_detail

bool LuTtyInputRefused() { return lineMode().input_refused; }

bool LuTtyItemNeedsInput(LuMenuItem* i) {
  if (!i) return false;
  if (i->type == T::Separator || i->type == T::FinalButtons || i->hidden) return false;
  if (i->obsolete == 1 && !lineMode().reading_files) return false;
  if (!ui::LuItemIfStateOk(i) || !ui::LuItemFlagOk(i) || !ui::LuItemAppStateOk(i)) return false;
  if (i->validate == 1 && i->valid_state != -1) return false;
  switch (i->type) {
    case T::DialogBox: return !i->graphics;
    case T::Label: return i->label_line ? (i->select ? true : in_menu(i)) : false;
    case T::PushButton:
      if (ui::LuItemDialogOrAtt(i)) {
        if (label_is(i, "OK") || label_is(i, "Apply")) return false;
        return in_menu(i) && (i->line == 1 || !i->graphics);
      }
      return in_menu(i) && !i->graphics;
    case T::MenuButton:
    case T::PullDown: return in_menu(i) && !i->graphics;
    default: return true;
  }
}

LuMenuItem* LuTtyNextInputItem(LuMenuItem* item) {
  if (!item) return nullptr;
  for (LuMenuItem* c = item->first_child; c; c = c->next)
    if (LuTtyItemNeedsInput(c)) return c;
  return nullptr;
}

LuMenuItem* LuTtyNextSiblingInput(LuMenuItem* item) {
  if (!item || !item->parent) return nullptr;
  const LuMenuItem* p = item->parent;
  if (p->type == T::OptionMenu || p->type == T::RadioBox || p->select) return nullptr;
  for (LuMenuItem* s = item->next; s; s = s->next)
    if (LuTtyItemNeedsInput(s)) return s;
  return nullptr;
}

namespace {

// In the dialog, in focus order: the first push button (not line mode
// only) that opens a visible dialog.
LuMenuItem* LuTtyFindDialogButton(LuMenuItem* dialog, LuMenuItem* item) {
  return find_in_focus_order(dialog, [](LuMenuItem* n, LuMenuItem*) {
    return n->type == T::PushButton && !n->line && n->first_child && is_dialog(n->first_child) &&
           ui::LuItemVisible(n->first_child);
  }, item);
}

// The first push button other than ITEM with Return that lies in no
// Selection and still needs input.
LuMenuItem* LuTtyFindReturnButton(LuMenuItem* dialog, LuMenuItem* item) {
  return find_in_focus_order(dialog, [](LuMenuItem* n, LuMenuItem* s) {
    return n != s && n->type == T::PushButton && n->return_flag == 1 && !ui::LuItemSelectionOf(n) &&
           LuTtyItemNeedsInput(n);
  }, item);
}

// Whether every choice above N in the dialog is the one chosen, so that N
// stands in the branches the input took.
bool in_chosen_branches(const LuMenuItem* n, const LuMenuItem* dialog) {
  for (const LuMenuItem* a = n; a && a != dialog; a = a->parent)
    if ((a->type == T::RadioButton || a->type == T::OptionButton) && !a->transparent && a->parent &&
        a->parent->chosen && a->parent->chosen != a)
      return false;
  return true;
}

// The accept button: of the push buttons other than ITEM with an accept
// callback, neither line mode only nor graphics and in no Selection, the
// one with the shortest action text; of several as short, the first in the
// branches chosen (each area of a dialog may have its own OK).
LuMenuItem* LuTtyFindAcceptButton(LuMenuItem* dialog, LuMenuItem* item) {
  LuMenuItem* best = nullptr;
  for (LuMenuItem* n = ui::LuItemNextDeep(dialog); n && ui::LuItemIsBelow(n, dialog); n = ui::LuItemNextDeep(n)) {
    if (n == item || n->type != T::PushButton || !n->cbk_acc || n->line || n->graphics || ui::LuItemSelectionOf(n))
      continue;
    if (!best || action_length(n) < action_length(best) ||
        (action_length(n) == action_length(best) && in_chosen_branches(n, dialog) &&
         !in_chosen_branches(best, dialog)))
      best = n;
  }
  return best;
}

}  // namespace

LuMenuItem* LuTtyFirstInputItem(LuMenuItem* item) {
  if (!item) return nullptr;
  LuMenuItem* dialog = ui::LuItemDialogOrAtt(item);
  if (!dialog && !is_dialog(item)) return LuTtyNextInputItem(item);
  if (item->select && (is_dialog(item) || item->type == T::OptionButton || item->type == T::RadioButton))
    return item;
  if (item->type != T::Selection)
    if (LuMenuItem* c = LuTtyNextInputItem(item)) return c;
  if (!dialog) dialog = item;
  for (LuMenuItem* a = item; a && a != dialog; a = a->parent) {
    if (a->type == T::Selection && a != item) return a;
    if (LuMenuItem* s = LuTtyNextSiblingInput(a)) return s;
  }
  if (LuMenuItem* b = LuTtyFindDialogButton(dialog, item)) return b;
  if (LuMenuItem* r = LuTtyFindReturnButton(dialog, item)) return r;
  return LuTtyFindAcceptButton(dialog, item);
}

void LuJnlAddNewlines(LuMenuItem* item) {
  for (int32_t i = 0; item && i < item->jnl_newline && i < 100; ++i)
    ui::LuJnlAddToken(std::nullopt, ui::kJnlLineBreak, item);
}

void LuJnlAddReplace(LuMenuItem* item) {
  if (!item || item->jnl_replace.empty()) return;
  ui::LuJnlAddToken(std::nullopt, ui::kJnlReplaceMark, item);
  for (const LuText& t : item->jnl_replace) ui::LuJnlAddToken(t, ui::kJnlQuoted, item);
}

int32_t LuTtyNewTry() {
  ui::LuBufEnsure();
  if (!ui::LuBufKeyDefined("XS New Try")) return 0;
  const int32_t v = ui::BfGetInt("XS New Try");
  return ui::LuBufStatus() == 0 ? v : 0;
}

int32_t LuTtyActivate(LuMenuItem* item) {
  const int32_t status = ui::LuItemActivate(1, item);
  if (status == 0) return 0;
  activation_failed(item);
  return status;
}

void LuTtyCheckValid() {
  const std::vector<LuMenuItem*> levels = ui::LuDialogStackLevels();
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    LuMenuItem* l = *it;
    if (ui::LuItemIfStateOk(l) && ui::LuItemFlagOk(l) && ui::LuItemAppStateOk(l)) continue;
    ui::LuMsgAdd("The following command is presently not valid and is therefore aborted:\n" +
                 ui::LuJnlPendingText());
    ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
    LuTtyFreeTokens();
    ui::LuDialogStackPop(-1);
    ui::LuJnlDiscard(-2);
    lineMode().errors = 0;
    ui::LuCommandPrompt();
    lineMode().input_refused = true;
    note_command_failed();
    return;
  }
}

void LuTtyFileFlagsReset() {
  LineMode& lm = lineMode();
  lm.lines_to_read = 0;
  for (LuInputFile& f : lm.files) f.opened_now = false;
}

int32_t LuTtyCommandFile() {
  LineMode& lm = lineMode();
  auto refuse = [&](int message_class = ui::kClassWarning) {
    ui::LuMsgFlush(message_class, ui::kOwnerNone);
    LuTtyFileFlagsReset();
    lm.input_refused = true;
    LuTtyFreeTokens();
    count_error();
    return ui::kTtyRefused;
  };
  if (lm.queue.empty()) {
    if (lm.reading_files) {
      LuTtyFileFlagsReset();
      lm.reading_files = false;
      return ui::kTtyDone;
    }
  } else {
    LuTtyToken t = lm.queue.front();
    const bool is_name = t.kind == ui::kTokQuoted || t.kind == ui::kTokName || t.kind == ui::kTokWord ||
                         (t.kind == ui::kTokReal && t.value && t.value->find_first_not_of("0123456789.+-eEdD") != std::string::npos);
    if (is_name) {
      lm.queue.pop_front();
      std::string name = t.value.value_or("");
      const std::size_t slash = name.find_last_of('/');
      const std::size_t dot = name.find_last_of('.');
      if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += ".jnl";
      bool open = false;
      for (const LuInputFile& f : lm.files) open = open || f.name == name;
      if (open) {
        ui::LuMsgAdd(name + "  is already in use as an input file\nIt is not possible to read recursively from the same file.\n");
        return refuse();
      }
      // Reading the journal being written would read back every command
      // it runs, without end.
      std::error_code ec;
      if (ui::LuJnlIsOpen() && std::filesystem::equivalent(name, ui::LuJnlPath(), ec)) {
        ui::LuMsgAdd(name + "  is the journal file being written\nIt is not possible to read commands from it.\n");
        return refuse();
      }
      std::FILE* s = std::fopen(name.c_str(), "rb");
      if (!s) {
        ui::LuMsgAdd("Cannot open file: " + name + "\n");
        return refuse();
      }
      // The file's entry among the open files: without memory for it the
      // file is closed again and the command refused.
      bool kept = !platform::sys::alloc_fails("LuTtyCommandFile");
      if (kept) {
        try {
          lm.files.push_back({s, name, 1, true, at_top_level()});
        } catch (const std::bad_alloc&) {
          kept = false;
        }
      }
      if (!kept) {
        std::fclose(s);
        ui::LuMsgAdd("Not enough memory.\nCannot open: " + name + "\n");
        return refuse(ui::kClassError);
      }
      ui::LuMsgAdd("Reading from file: " + name + "\n");
      ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
    }
    if (!lm.queue.empty()) {
      const LuTtyToken n = lm.queue.front();
      lm.queue.pop_front();
      if (n.kind != ui::kTokWhole) {
        ui::LuMsgAdd("Cannot understand input:   " + n.raw.value_or("") +
                     "Please use HELP COMMAND-INPUT-FILE to get more information.\n");
        return refuse();
      }
      if (n.whole <= 0) {
        ui::LuMsgAdd("Please specify a positive number of lines to read.\n");
        return refuse();
      }
      lm.lines_to_read = n.whole;
    }
  }
  if (lm.files.empty()) {
    ui::LuMsgAdd("No input file is open.\n");
    ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerNone);
  }
  const bool outer = !lm.reading_files;
  lm.reading_files = true;
  ui::menuTree().reading_command_file = true;
  lm.input_refused = false;
  // The queue of the line holding the "@" is empty here; each file line
  // brings its own.
  while (!lm.files.empty() && !lm.input_refused && lm.reading_files) {
    LuInputFile& f = lm.files.back();
    std::string line;
    int c = 0;
    bool got = false;
    while ((c = std::fgetc(f.stream)) != EOF) {
      got = true;
      line += static_cast<char>(c);
      if (c == '\n') break;
    }
    if (!got) {
      // A file that began at the top command level ends there: a command
      // left unfinished was cut short.
      const bool cut_short = f.opened_at_top && inside_command();
      const std::string last = "line " + std::to_string(f.next_line - 1) + " of " + f.name + ", its last line";
      const bool was_now = f.opened_now;
      close_newest(false);
      if (cut_short) {
        input_ended_inside_command(last, false);
        break;
      }
      if (lm.files.empty() || !was_now) break;
      continue;
    }
    ++f.next_line;
    // The file may be closed, or others opened, by the line itself.
    const std::string file_name = f.name;
    const int32_t line_number = f.next_line - 1;
    std::string bare = line;
    if (!bare.empty() && bare.back() == '\n') bare.pop_back();
    if (!bare.empty() && bare.back() == '\r') bare.pop_back();
    ui::LuMsgAdd(bare + "\n");
    ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
    if (bare.size() > kMaxLineLength) {
      ui::LuMsgAdd("Input line of more than " + std::to_string(kMaxLineLength) + " characters refused: line " +
                   std::to_string(f.next_line - 1) + " of " + f.name + "\n");
      ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
      lm.input_refused = true;
      count_error();
      break;
    }
    // A carriage return stands before the line feed, so that a final
    // backslash does not join the line with the next.
    const bool limited = lm.lines_to_read > 0;
    // Known before the line runs, which may close the file or open others.
    const bool last_line = lm.files.size() == 1 && at_end(f.stream);
    const bool saved = lm.line_interactive;
    lm.line_interactive = false;
    LuTtyInputLine(bare + "\r");
    lm.line_interactive = saved;
    if (std::exchange(ui::dispatchState().save_failed_now, false)) {
      input_save_failed("line " + std::to_string(line_number) + " of " + file_name, last_line);
      lm.input_refused = true;
      break;
    }
    if (lm.input_refused && lm.command_failed_now) {
      lm.command_failed_now = false;
      file_command_failed(file_name, line_number);
      break;
    }
    if (limited && --lm.lines_to_read == 0) break;
  }
  lm.reading_files = outer ? false : lm.reading_files;
  if (outer) ui::menuTree().reading_command_file = false;
  LuTtyFileFlagsReset();
  return lm.input_refused ? ui::kTtyRefused : ui::kTtyDone;
}

int32_t LuTtyExecToken(LuTtyToken& token) {
  LineMode& lm = lineMode();
  if (ui::LuDialogStackLevels().empty() && base()) ui::LuDialogStackPush(base());
  lm.input_refused = false;
  lm.command_failed_now = false;
  lm.word = token.raw;
  LuMenuItem* q = top();
  if (!q) return 0;
  if (at_top_level()) {  // a new command starts
    forget_values();
    lm.leave_told = false;
  }
  switch (token.kind) {
    case ui::kTokDefaults: {
      // The defaults are taken until the command completes; past its end
      // only a loop level whose default is its loop marker takes one more,
      // which ends that loop. A walk that comes back to a level it has
      // passed without completing (a text editor counts its lines) would
      // never end: it is stopped.
      if (!LuTtyDefaultText(q)) return 0;
      std::vector<std::pair<const LuMenuItem*, std::size_t>> passed;
      for (;;) {
        LuMenuItem* before = top();
        lm.command_completed = false;
        lm.loop_default_next = false;
        LuTtyToken t = token;
        const int32_t st = item_input(t);
        if (lm.input_refused || (st == ui::kTtyTaken && top() == before && before->type != T::TextEdit)) break;
        if (at_top_level() || !LuTtyDefaultText(top())) break;
        if (st == ui::kTtyLoopEnded) {
          if (!default_is_loop_marker()) break;
        } else if (lm.command_completed) {
          if (!lm.loop_default_next) break;
          passed.clear();
        }
        const std::pair<const LuMenuItem*, std::size_t> at{top(), ui::LuDialogStackLevels().size()};
        if (top()->type != T::TextEdit && std::find(passed.begin(), passed.end(), at) != passed.end()) {
          ui::LuMsgAdd("The defaults of ; make no progress at: " + ui::LuItemLabel(top()).value_or("") +
                       "\nTheir repetition is stopped.\n");
          ui::LuMsgFlush(ui::kClassWarning, ui::kOwnerNone);
          break;
        }
        passed.push_back(at);
      }
      return 0;
    }
    case ui::kTokAbort: abort_command(token); return 0;
    case ui::kTokBack: {
      int32_t st = 0;
      if (q->type == T::TextEdit) {
        LuTtyMenuItemInput(q, token, st);
        add_token(token, q);
        return 0;
      }
      // A reader that takes "<<<" back to its parenthesis consumes it.
      if (has_own_reader_for_abort(q)) {
        LuTtyMenuItemInput(q, token, st);
        if (st == ui::kTtyTaken) return 0;
      }
      if (LuMenuItem* sel = ui::LuItemSelectionOf(q)) {
        ui::LuSelectionTtyInput(sel, token, st);
        if (st == ui::kTtyTaken && token.kind != ui::kTokClose) {
          // The operation taken back: its objects are asked for again
          // from the selection, not from the field that was reached.
          const std::vector<LuMenuItem*>& levels = ui::LuDialogStackLevels();
          if (std::find(levels.begin(), levels.end(), sel) != levels.end())
            while (top() != sel) ui::LuDialogStackPopOne();
          ui::LuCommandPrompt();
          return 0;
        }
        if (st == ui::kTtyTaken) return item_input(token);
      }
      // Here there is no row or operation to take back: the command goes,
      // as the user is told.
      if (!at_top_level()) {
        const std::string command = pending_words();
        ui::LuMsgAdd("<<< takes back a row or an operation inside ( ... ); here it aborts the command" +
                     (command.empty() ? std::string() : " " + command) + ".\n");
        ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
      }
      ui::LuCommandAbort(0);
      return 0;
    }
    case ui::kTokListHelp: LuTtyShowAlternatives(q, token.value); return 0;
    case ui::kTokHelp: LuTtyItemHelp(q, token.value); return 0;
    case ui::kTokInsert:
      lm.errors = 0;
      ui::LuDialogStackPush(base());
      ui::LuJnlAddToken("#", ui::kJnlCommand, base());
      ui::LuCommandPrompt();
      return 0;
    case ui::kTokComment: comment(token); return 0;
    case ui::kTokExpr: return 0;  // run when the line was split; never queued
    case ui::kTokPrevious: ui::LuJnlPendingLines(); return 0;
    case ui::kTokAtHelp: files_status(); return 0;
    case ui::kTokAtFile: {
      const int32_t r = LuTtyCommandFile();
      lm.reading_files = false;
      lm.input_refused = r == ui::kTtyRefused;
      return 0;
    }
    case ui::kTokAtClose: close_newest(true); return 0;
    case ui::kTokLoop: loop_token(); return 0;
    case ui::kTokLoopEnd:
      end_token();
      if (lm.input_refused) count_error();
      return 0;
    default: return item_input(token);
  }
}

}  // namespace frontend
