// Selection: a set of objects built by set operations whose push buttons
// run the application's callbacks; its action table and buttons, its
// line-mode input of actions, objects and "(" ... ")" groups, its listing,
// help and journal form.

#include <cmath>
#include <cstdlib>

#include "ui/core/msgout.h"
#include "ui/dialog/dialogstack.h"
#include "ui/items/itemstate.h"
#include "ui/journal/journal.h"
#include "ui/menu/protocol.h"

namespace ui {

using namespace items_detail;

namespace {

// Turns typed words or button presses into set operations, each carried out by activating the push
// button of its action. LuSelectionTtyInput sorts every token into a bracket, a GROUP word, an
// action or an object, and sets the current action; LuSelectionRunAction then activates the button
// and prepares for the next operation. The per-item record holds the state between tokens: whether
// a group is open, the current and default actions, and the progress of a GROUP range. Action
// buttons must come before the object items among the children, since the list of usable actions
// is read from that leading run.
struct ActionRow {
  const char* name;
  int32_t code;
  // Decides whether input waits for an object after the action word or runs the action at once.
  bool objects;
  const char* tip;
  // The second line is null when one is enough, so loops over the pair have to test it.
  const char* help[2];
};

// In table order.
constexpr ActionRow kActions[] = {
    {"Clear", kSelClear, false, "Clear the selection", {"CLEAR                Clear the current selection.", nullptr}},
    {"Complement", kSelComplement, false, "Turn selection into complement",
     {"COMPLEMENT           Change the current selection to the complementary",
      "                     set. This does not change the default action."}},
    {"Exclude", kSelExclude, true, "Exclude the specified objects",
     {"EXCLUDE   <objects>  Exclude <objects> from the current selection.", nullptr}},
    {"Include", kSelInclude, true, "Include the specified objects",
     {"INCLUDE   <objects>  Include <objects> in the current selection.", nullptr}},
    {"Intersect", kSelIntersect, true, "Intersect with the specified objects",
     {"INTERSECT <objects>  Intersect the current selection with <objects>.", nullptr}},
    {"Only", kSelOnly, true, "Select only the specified objects",
     {"ONLY      <objects>  Set the current selection to <objects>.", nullptr}},
    {"List", kSelList, true, "List the specified objects",
     {"LIST      <objects>  List the status of <objects>.", nullptr}},
    {"Undo", kSelUndo, false, "Undo the last modification",
     {"UNDO                 Undo the last modification of the selection.",
      "                     This does not change the default action."}},
};

// Gives null for a code outside the table, and the callers test for it. Code 0 is used throughout
// as "no action".
const ActionRow* row_of(int32_t code) {
  for (const ActionRow& r : kActions)
    if (r.code == code) return &r;
  return nullptr;
}

const LuSelectionLineHooks& hooks() { return itemValues().selection_hooks; }

// Null when no hook is installed; callers then treat the selection as having no object item.
LuMenuItem* next_input(LuMenuItem* s) { return hooks().next_input ? hooks().next_input(s) : nullptr; }

// The stored default stays 0 until an action or object is accepted, which lets "(" be refused
// after the first input. Display code needs a real action, so 0 is shown as Include.
int32_t effective_default(const LuSelectionRec& r) { return r.default_action ? r.default_action : kSelInclude; }

// Returns the record to the state before the first token. Clearing default_action matters as much
// as closing the group, because "(" is accepted only while it is 0.
void reset(LuMenuItem* s) {
  LuSelectionRec& r = LuSelectionOf(s);
  r.range_state = 0;
  r.range_values.clear();
  s->defaults.clear();
  r.group_open = false;
  r.current_action = 0;
  r.default_action = 0;
  r.button_action = 0;
}

// The "<objects>" line of an action that takes objects.
std::string objects_line(const ActionRow& a) {
  // The action word and its operand fill the first 21 columns of a help line. "LIST      <objects>
  // List the status of <objects>." is cut to "List the status of <objects>.", and the new
  // 21-column prefix keeps the texts aligned. Rows that take objects must keep this layout.
  const std::string h = a.help[0];
  return "<objects>            " + h.substr(21);
}

void help_lines(const ActionRow& a) {
  for (const char* l : a.help)
    if (l) LuMsgAdd(std::string("     ") + l + "\n");
}

// "GROUP" as the first word of an object: a range of numbered objects,
// unless an action of the Selection is called so.
bool starts_range(const LuSelectionRec& r, const std::string& text) {
  if (!LuStrEqualNoCase(text, "GROUP")) return false;
  for (const LuText& a : r.actions)
    if (a && LuStrEqualNoCase(*a, "GROUP")) return false;
  return true;
}

// GROUP <from> <to> <step>: the words are taken one by one; the step gives
// the numbers from the lower end to the upper one. The object item takes the
// first of them as its value and the exchange holds them all under its
// Ident, read by the action's callback (LuSelectionRangeValues), so that it
// applies them in one operation.
int32_t range_input(LuMenuItem* s, LuTtyToken& token, const std::string& text, LuMenuItem*& took) {
  LuSelectionRec& r = LuSelectionOf(s);
  took = s;
  // range_state names the word awaited: 0 for none, 1 for the start, 2 for the end and 3 for the
  // step. It also indexes the texts in wanted, so it must stay within 0 to 3.
  if (r.range_state == 0) {
    r.range_state = 1;
    token.raw = "GROUP";
    return kTtyTaken;
  }
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  static const char* const wanted[] = {"", "<FROM>", "<TO>", "<STEP>"};
  // The whole word must be a finite number, so "12x", "inf" and "nan" are refused. The state is
  // unchanged, so the same word can be typed again.
  if (text.empty() || *end != '\0' || !std::isfinite(v)) {
    LuMsgAdd("GROUP <from> <to> <step> takes numbers: " + text + " is not a number for " +
             wanted[r.range_state] + ".\n");
    return kTtyRefused;
  }
  if (r.range_state < 3) {
    (r.range_state == 1 ? r.range_from : r.range_to) = v;
    ++r.range_state;
    return kTtyTaken;
  }
  // A zero step would make the division below meaningless and keep the loop from advancing.
  if (v == 0) {
    LuMsgAdd("The step cannot be 0\n");
    return kTtyRefused;
  }
  if (!LuGroupStepOk(r.range_from, r.range_to, v)) return kTtyRefused;
  const double lo = std::min(r.range_from, r.range_to), hi = std::max(r.range_from, r.range_to);
  const double step = std::fabs(v);
  // Checked before anything is stored. A quotient of 3 means four values, as in 1, 4, 7, 10, so a
  // quotient equal to the limit is already one value too many.
  if ((hi - lo) / step >= kMaxGroupValues) {
    LuMsgAdd("The group FROM: " + fmt_g(r.range_from) + " TO: " + fmt_g(r.range_to) + " STEP: " + fmt_g(v) +
             " gives more than " + fmt_g(kMaxGroupValues) + " values\n");
    return kTtyRefused;
  }
  std::vector<std::string> values;
  // Only the lower end and the step decide the format, since every value is built from these two.
  const bool whole = lo == std::trunc(lo) && step == std::trunc(step);
  // From 1 to 10 with step 4 gives 1, 5 and 9, as 13 lies beyond the end. The lower end is always
  // included, so front() below has a value to return.
  for (double x = lo; x <= hi; x += step) values.push_back(whole ? std::to_string(static_cast<long long>(x)) : fmt_g(x));
  LuMenuItem* next = next_input(s);
  const LuText key = first_ident(next);
  if (!next || !key || !hooks().item_input) {
    LuMsgAdd("Input: GROUP does not match alternative list\n");
    r.range_state = 0;
    return kTtyRefused;
  }
  LuTtyToken first;
  first.kind = kTokName;
  first.value = first.raw = values.front();
  int32_t st = kTtyRefused;
  // The first value goes through the object item's ordinary input. If it is refused there, the
  // whole range is dropped and GROUP must be typed again.
  LuMenuItem* item = hooks().item_input(next, first, st);
  if (st == kTtyRefused) {
    r.range_state = 0;
    return kTtyRefused;
  }
  // Stored only after the first value was accepted, so a refused range does not reach the
  // callbacks.
  r.range_values = std::move(values);
  r.range_key = key;
  r.range_state = 0;
  if (!r.default_action) r.default_action = kSelInclude;
  r.current_action = r.default_action;
  token.raw = text;
  took = item;
  // Reported like a single object: the current action is set and the operation is ready for
  // LuSelectionRunAction.
  return st == kTtyTaken ? kTtyChosen : st;
}

}  // namespace

LuSelectionRec& LuSelectionOf(const LuMenuItem* item) { return itemValues().selections[item]; }

// Gives the full range to a callback that knows only the Ident. The pointer refers to the record
// itself and is good only during the operation, because LuSelectionRunAction clears the values
// once the button has been activated. Null means that no range is held for this key.
const std::vector<std::string>* LuSelectionRangeValues(std::string_view key) {
  for (const auto& [item, r] : itemValues().selections)
    if (!r.range_values.empty() && r.range_key && *r.range_key == key) return &r.range_values;
  return nullptr;
}

// Replaces the whole set of hooks. Each one is tested before use, so a set may leave some empty.
void set_selection_line_hooks(LuSelectionLineHooks h) { itemValues().selection_hooks = std::move(h); }

// Compares exactly, including case, which suits labels taken from the buttons. Null and unknown
// names give 0.
int32_t LuSelectionActionFind(LuTextArg name) {
  for (const ActionRow& r : kActions)
    if (name && *name == r.name) return r.code;
  return 0;
}

std::string LuSelectionActionName(int32_t code) {
  const ActionRow* r = row_of(code);
  return r ? r->name : "";
}

bool LuSelectionActionTakesObjects(int32_t code) {
  const ActionRow* r = row_of(code);
  return r && r->objects;
}

std::string LuSelectionActionTip(int32_t code) {
  const ActionRow* r = row_of(code);
  return r ? r->tip : "";
}

// Finds the button by its label, so changing a button's label cuts it off from its action. An
// unknown code has an empty name and gives null.
LuMenuItem* LuSelectionActionButton(LuMenuItem* selection, int32_t code) {
  const std::string name = LuSelectionActionName(code);
  if (!selection || name.empty()) return nullptr;
  for (LuMenuItem* c = selection->first_child; c; c = c->next)
    if (c->type == LuItemType::PushButton && LuItemLabel(c) == name) return c;
  return nullptr;
}

// Adds the missing buttons and returns 1, or 0 if any name was unknown. An unknown name is
// reported and skipped, and the rest are still added.
int32_t LuSelectionSetAction(LuMenuItem* s, const LuTextVec& names) {
  LuSelectionRec& r = LuSelectionOf(s);
  r.action_applied = true;
  // The buttons stand before the items that take the objects.
  LuMenuItem* last_button = nullptr;
  for (LuMenuItem* c = s->first_child; c && c->type == LuItemType::PushButton && LuSelectionActionFind(LuItemLabel(c));
       c = c->next)
    last_button = c;
  bool all = true;
  for (const LuText& name : names) {
    const ActionRow* row = nullptr;
    // Names are accepted in any case, but the button gets the table's spelling, which the exact
    // comparisons elsewhere depend on.
    for (const ActionRow& a : kActions)
      if (name && LuStrEqualNoCase(*name, a.name)) row = &a;
    if (!row) {
      LuMsgAdd("Illegal Action label: " + name.value_or("") + "   in Selection item\n");
      LuMsgFlush(kClassError, kOwnerBox);
      all = false;
      continue;
    }
    // A repeated name, or a second call with the same names, adds no second button.
    if (LuSelectionActionButton(s, row->code)) continue;
    LuMenuItem* b = LuMenuItemNew(LuItemType::PushButton, s);
    // The new item is taken out of its place so that it can be linked in by hand among the
    // buttons.
    LuItemUnlink(b);
    b->parent = s;
    // Goes behind the last action button, or to the front if there is none. With children Clear,
    // Include and an object list, adding Undo gives Clear, Include, Undo, object list.
    if (last_button) {
      b->next = last_button->next;
      last_button->next = b;
    } else {
      b->next = s->first_child;
      s->first_child = b;
    }
    last_button = b;
    LuItemInheritConds(b, s);
    b->act_txt = std::string("+") + row->name;
    b->ident = {row->name};
    b->label = {row->name};
    b->tip = row->tip;
    // List only reports, so its button is kept out of the log whatever the selection's own setting
    // is.
    b->no_log = row->code == kSelList ? 1 : s->no_log;
    b->validate = s->validate;
    b->init = s->init;
    b->cbk_acc = s->cbk_acc;
    b->cbk_upd = s->cbk_upd;
  }
  LuSelectionBuildActions(s);
  return all ? 1 : 0;
}

// Collects the actions that can be used at this moment. States and flags may differ from one token
// to the next, so the list is rebuilt before it is matched or shown.
void LuSelectionBuildActions(LuMenuItem* s) {
  LuSelectionRec& r = LuSelectionOf(s);
  r.actions.clear();
  for (LuMenuItem* c = s->first_child; c; c = c->next) {
    const LuText label = LuItemLabel(c);
    // The first child that is not an action button ends the search; a button placed after an
    // object item would not be found.
    if (c->type != LuItemType::PushButton || !LuSelectionActionFind(label)) break;
    // Obsolete actions stay usable for command files but are not offered otherwise.
    if (c->obsolete == 1 && !menuTree().reading_command_file) continue;
    if (!LuItemIfStateOk(c) || !LuItemAppStateOk(c) || !LuItemFlagOk(c)) continue;
    if (c->validate && c->valid_state != -1) continue;
    r.actions.push_back(label);
  }
}

// Remembers which button was pressed until LuSelectionJournal writes it and clears it. Buttons
// outside a Selection are ignored.
void LuSelectionSetButtonAction(LuMenuItem* button) {
  if (!button || !button->parent || button->parent->type != LuItemType::Selection) return;
  LuSelectionOf(button->parent).button_action = LuSelectionActionFind(LuItemLabel(button));
}

bool LuSelectionIsOpen(const LuMenuItem* s) { return s && LuSelectionOf(s).group_open; }

// Carries out the current action through its button. Status 1 means the operation was refused;
// inside a group this is turned into 0, so that one refused operation does not end the group.
int32_t LuSelectionRunAction(LuMenuItem* s) {
  LuSelectionRec& r = LuSelectionOf(s);
  const int32_t action = r.current_action;
  LuMenuItem* button = LuSelectionActionButton(s, action);
  int32_t status = button && hooks().activate ? hooks().activate(button) : 0;
  // The callbacks have read the range by now; left in place, it would be applied again with the
  // next object.
  r.range_values.clear();
  if (status == 1 && r.group_open) {
    // The refused operation goes from the journal whole: its action word
    // and every object and value it was given.
    LuJnlDiscardToOpen(s);
    status = 0;
  } else if (status == 0) {
    // The selection takes over the log setting of the button that ran, so a List is kept out of
    // the log as a whole.
    if (button) s->no_log = button->no_log;
    const LuCbkRequests& q = LuCbkPendingRequests();
    if (action == kSelList && !q.show_these.empty()) {
      const std::vector<int> marks(q.show_select.begin(), q.show_select.end());
      LuMsgAdd("Available values (selected values are shown in parentheses):\n");
      LuMsgColumns(LuTtyMatchList(q.show_these, &marks, true, std::nullopt));
      LuMsgFlush(kClassInformation, kOwnerNone);
    }
    // Only applies to one operation. In ( ONLY 86 72 ) the 86 replaces the set, then the default
    // becomes Include and 72 is added to it; otherwise 72 would replace 86.
    if (r.default_action == kSelOnly || r.default_action == kSelClear) r.default_action = kSelInclude;
  }
  r.current_action = 0;
  // An open group keeps its state and has a new journal mark set at the next token. Without a
  // group the selection is over.
  if (r.group_open) r.pending_reopen = true;
  else reset(s);
  LuSelectionBuildActions(s);
  return status;
}

// Handles one token. The returned item is the one that took it, either the selection or an object
// item, and result holds the status.
LuMenuItem* LuSelectionTtyInput(LuMenuItem* s, LuTtyToken& token, int32_t& result) {
  LuSelectionRec& r = LuSelectionOf(s);
  LuSelectionBuildActions(s);
  if (r.pending_reopen) {
    // The discard after a List comes before the new open mark, so that it cannot remove the mark
    // itself.
    if (r.default_action == kSelList) LuJnlDiscard(1);
    LuJnlAddOpenMark(s);
    r.pending_reopen = false;
  }
  bool to_next = false;
  if (token.kind == kTokDefault || token.kind == kTokDefaults) {
    // With no default of its own the selection passes the token on to the object item. In an open
    // group the default is ")", so an empty answer closes it.
    if (s->defaults.empty() || !s->defaults.front()) {
      to_next = true;
    } else {
      token.value = token.raw = s->defaults.front();
      if (*token.value == ")") token.kind = kTokClose;
    }
  }
  if (!to_next) {
    if (token.kind == kTokAbort) {
      if (r.group_open) {
        // Only the unfinished operation leaves the journal. The ")" then closes the group, so the
        // finished operations remain as a complete entry.
        if (r.current_action) LuJnlDiscardToOpen(s);
        LuJnlAddToken(")", kJnlClose, s);
        LuJnlFlush(s->no_log, 0);
      }
      reset(s);
      result = kTtyDone;
      return s;
    }
    if (token.kind == kTokBack) {
      // Steps back by one level: without a group the selection ends, with an action pending only
      // that action is dropped, and otherwise the token is turned into the closing ")".
      if (!r.group_open) {
        reset(s);
        result = kTtyDone;
      } else if (r.current_action) {
        LuJnlDiscardToOpen(s);
        r.current_action = 0;
        token.value.reset();
        token.raw.reset();
        result = kTtyTaken;
      } else {
        token.kind = kTokClose;
        token.value = token.raw = ")";
        result = kTtyTaken;
      }
      return s;
    }
    const LuText text = token.value ? token.value : token.raw;
    if (text && *text == "(") {
      if (r.group_open) {
        show_now("Repeated use of selection start: ( ignored.\n", kClassInformation);
        // The group's "(" is in the journal already.
        token.raw.reset();
        result = kTtyTaken;
      } else if (r.current_action || r.default_action) {
        // The list would have to start before the first operation. The
        // command ends here, so that the rest of the list, typed on the
        // next lines, is not taken as names of this selection.
        LuMsgAdd("Selection start: ( cannot be set after first input.\n");
        LuMsgAdd("The command is ended: the ( comes before the first operation, as in ( ONLY 86 72 ).\n");
        reset(s);
        LuCommandAbort(-1);
        result = kTtyRefused;
      } else {
        r.group_open = true;
        // From here on an empty answer means the end of the group.
        s->defaults = {")"};
        result = kTtyTaken;
      }
      return s;
    }
    // Nothing is left to apply here, since each operation runs as soon as it is complete. Brackets
    // are tested before GROUP, so a ")" typed in the middle of a range ends the selection.
    if (text && *text == ")") {
      reset(s);
      result = kTtyDone;
      return s;
    }
    // Tested before the actions, because once GROUP has begun the following words are its numbers
    // and not names.
    if (text && (r.range_state > 0 || starts_range(r, *text))) {
      LuMenuItem* took = s;
      result = range_input(s, token, *text, took);
      return took;
    }
    if (text && !r.actions.empty()) {
      // -2 stands for no match, -1 for several, and 0 or more is the index of the only match.
      int32_t k = -2;
      if (LuStrHasWildcard(text)) {
        for (std::size_t i = 0; i < r.actions.size(); ++i) {
          if (!LuStrWildMatch(text, r.actions[i], 0)) continue;
          // With Exclude at index 2 and Include at 3, "*clude" first sets 2 and then -1; further
          // matches leave it at -1.
          k = k == -2 ? static_cast<int32_t>(i) : -1;
        }
      } else {
        k = LuOptionFind(r.actions, static_cast<int32_t>(r.actions.size()), text);
      }
      if (k == -1) {
        LuMsgAdd(LuAmbiguousText(*text, LuOptionCandidates(r.actions, text)));
        result = kTtyRefused;
        return s;
      }
      // An action name wins over an object of the same name. Only a word that matches no action
      // goes on to the object item.
      if (k >= 0) {
        const int32_t code = LuSelectionActionFind(r.actions[static_cast<std::size_t>(k)]);
        r.current_action = code;
        token.raw = LuTtyNormName(r.actions[static_cast<std::size_t>(k)], true);
        if (LuSelectionActionTakesObjects(code)) {
          // The action waits for its objects and stays the default, so several objects can follow
          // one action word.
          r.default_action = code;
          result = kTtyTaken;
          return s;
        }
        const bool open = r.group_open;
        LuSelectionRunAction(s);
        if (open) {
          if (!r.default_action) r.default_action = kSelInclude;
          result = kTtyTaken;
        } else {
          result = kTtyDone;
        }
        return s;
      }
    }
  }
  LuMenuItem* next = next_input(s);
  if (!next || !hooks().item_input) {
    LuMsgAdd("Input: " + token.raw.value_or("") + " does not match alternative list\n");
    result = kTtyRefused;
    return s;
  }
  int32_t st = kTtyRefused;
  LuMenuItem* took = hooks().item_input(next, token, st);
  result = st;
  if (st != kTtyRefused) {
    // An accepted object completes the operation. If the first word is 86, the default is still 0,
    // so it becomes Include and 86 is included.
    if (st == kTtyTaken) result = kTtyChosen;
    if (!r.default_action) r.default_action = kSelInclude;
    r.current_action = r.default_action;
  }
  return took;
}

// Shows the action that a bare object would get. With the label Parts, the prompt after the word
// GROUP is "Parts (Include) (Group From)".
std::string LuSelectionTtyPrompt(LuMenuItem* s) {
  const LuSelectionRec& r = LuSelectionOf(s);
  static const char* const wanted[] = {"", " (Group From)", " (Group To)", " (Group Step)"};
  return prompt_or_label(s) + " (" + LuSelectionActionName(effective_default(r)) + ")" + wanted[r.range_state];
}

void LuSelectionTtyChoices(LuMenuItem* s, LuTextArg pattern) {
  LuSelectionBuildActions(s);
  LuTextVec upper;
  for (const LuText& a : LuSelectionOf(s).actions) upper.push_back(LuStrUpper(a));
  // The actions are listed first and the object item adds its own alternatives, so both appear
  // before the one flush at the end.
  LuTtyNoMatch(pattern, LuTtyMatchList(upper, nullptr, true, pattern));
  if (LuMenuItem* next = next_input(s); next && hooks().show_alternatives) hooks().show_alternatives(next, pattern);
  LuMsgAdd("\n");
  LuMsgFlush(kClassInformation, kOwnerNone);
}

LuTextVec LuSelectionTtyDefault(LuMenuItem* s) {
  LuSelectionBuildActions(s);
  const LuSelectionRec& r = LuSelectionOf(s);
  // The bracket that fits the state comes first, followed by the actions and then the object
  // item's choices.
  LuTextVec out{LuText(r.group_open ? ")" : "(")};
  for (const LuText& a : r.actions) out.push_back(LuStrUpper(a));
  if (LuMenuItem* next = next_input(s); next && hooks().item_choices) {
    const LuTextVec more = hooks().item_choices(next);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

void LuSelectionTtyHelp(LuMenuItem* s, LuTextArg name) {
  LuSelectionBuildActions(s);
  const LuSelectionRec& r = LuSelectionOf(s);
  if (name) {
    for (const LuText& a : r.actions)
      if (LuStrMatch(name, a))
        if (const ActionRow* row = row_of(LuSelectionActionFind(a))) help_lines(*row);
    // The object item is asked even if an action has matched, since the name may fit both.
    if (LuMenuItem* next = next_input(s); next && hooks().item_help) hooks().item_help(next, name);
    return;
  }
  LuItemBanner(label_or_empty(s));
  for (const char* l : {"A selection in line mode is composed of one or more operations. If",
                        "more than one operation is required, the selection must be enclosed",
                        "in parantheses: ( )", "",
                        "A single operation consists of an action, usually followed by a set",
                        "of objects. The action need not be specified. The default action is",
                        "the previous action used, and is initially set to: Include",
                        "The legal operations are:", ""})
    LuMsgAdd(*l ? std::string("     ") + l + "\n" : std::string("\n"));
  for (const LuText& a : r.actions) {
    const ActionRow* row = row_of(LuSelectionActionFind(a));
    if (!row) continue;
    help_lines(*row);
    // The default action can be left out, so its help is repeated in the form without the action
    // word.
    if (row->code == effective_default(r) && row->objects) LuMsgAdd("     " + objects_line(*row) + "\n");
  }
  LuItemBanner(std::nullopt);
}

void LuSelectionJournal(const LuMenuItem* s) {
  LuSelectionRec& r = LuSelectionOf(s);
  // A pressed button is journaled as its action word, with the object's value if the action takes
  // one. With no button pressed an empty "( )" is written.
  if (r.button_action) {
    LuJnlAddToken(LuStrUpper(LuSelectionActionName(r.button_action)), kJnlWord, s);
    if (LuSelectionActionTakesObjects(r.button_action))
      if (LuMenuItem* next = next_input(const_cast<LuMenuItem*>(s)); next && next->status)
        LuJnlAddValue(next->status, next);
  } else {
    LuJnlAddToken("( )", kJnlDefault, s);
  }
  // Cleared so that the next journal entry does not repeat this button.
  r.button_action = 0;
}

}  // namespace ui
