// MListBox: a selection of any number of alternatives, its line-mode
// selection language (actions, objects, groups, parentheses), listing,
// help and journal form, and its exchange as one vector under its Ident.

#include <cmath>
#include <cstdio>

#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/dialog/dialogstack.h"
#include "ui/items/itemstate.h"
#include "ui/journal/journal.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"

namespace ui {

using namespace items_detail;

namespace {

// Entries here and in kActionCodes pair up by index, so both must keep the same order.
// LuMListBoxTtyInput also indexes kActionCodes with the first three entries of its own keyword
// list.
const std::vector<std::string> kActionWords = {"ONLY", "INCLUDE", "EXCLUDE"};
constexpr int32_t kActionCodes[] = {kMlbOnly, kMlbInclude, kMlbExclude};

LuListBoxRec& list_of(const LuMenuItem* item) { return LuListBoxRecOf(item); }

// The alternatives filled for line mode, the marks sized to them.
void prepare(LuMenuItem* item) {
  // The refill has to come first, because the number of alternatives sizes the marks. Resizing
  // keeps marks already set and gives added alternatives a 0.
  refill_for_line_mode(item);
  LuMListBoxRec& r = LuMListBoxOf(item);
  r.marks.resize(list_of(item).alternatives.size(), 0);
}

bool any_marked(const LuMListBoxRec& r) {
  for (int m : r.marks)
    if (m) return true;
  return false;
}

// Returns to the state before any token: no action in force, no group, no parentheses. Marks, the
// committed selection and the default action are left alone, so a caller that wants to keep the
// marks must commit them itself.
void reset_line_state(LuMListBoxRec& r) {
  r.current_action = 0;
  r.operation_begun = false;
  r.group_state = 0;
  r.single_mode = true;
}

std::string cannot(const LuTtyToken& t, const char* tail) {
  return "Cannot understand: " + t.raw.value_or("") + "." + tail + "\n";
}

// States 1, 2 and 3 wait for the FROM, TO and STEP number. State 0 means no group, and 4 means all
// three numbers are in and the group can be applied.
bool group_in_progress(const LuMListBoxRec& r) { return r.group_state >= 1 && r.group_state <= 3; }

// The action a word abbreviates (ONLY, INCLUDE, EXCLUDE), 0 for none.
int32_t action_of_word(LuTextArg word) {
  const int32_t k = keyword_find(kActionWords, word);
  return k >= 0 ? kActionCodes[k] : 0;
}

// Drops the journal's last pending token of an operation begun in single
// mode that another action word replaces.
void withdraw_last_token() { LuJnlDiscard(1); }

// Name lists count as whole because group values for them are written without decimals before they
// are matched.
bool whole_kind(int32_t kind) { return kind == kValueInteger || kind == kValueName; }

}  // namespace

// The product is positive only when the step leads from one end towards the other. From 10 to 1 by
// -3 gives -3 * -9 = 27 and passes, while from 1 to 10 by -1 gives -9 and is refused. Equal ends
// give 0 and are refused too.
bool LuGroupStepOk(double from, double to, double step) {
  if (step * (to - from) > 0) return true;
  LuMsgAdd("The group STEP value: " + fmt_g(step) + " will create an infinite number of values\n" +
           "Group FROM: " + fmt_g(from) + "    Group TO: " + fmt_g(to) + "\n");
  return false;
}

// The record is handed out by reference even for a const item, so a change made through it is seen
// by later calls for the same item.
LuMListBoxRec& LuMListBoxOf(const LuMenuItem* item) { return itemValues().mlist_boxes[item]; }

// Words are taken in order, and a later action word overrides an earlier one. A null or unknown
// word stops with 0, but the words before it have already taken effect and action_applied is
// already set.
int32_t LuMListBoxSetAction(LuMenuItem* item, const LuTextVec& words) {
  LuMListBoxRec& r = LuMListBoxOf(item);
  r.action_applied = true;
  for (const LuText& w : words) {
    if (w && LuStrAbbrevMatch("ONLY", *w)) r.default_action = kMlbOnly;
    else if (w && LuStrAbbrevMatch("INCLUDE", *w)) r.default_action = kMlbInclude;
    else if (w && LuStrAbbrevMatch("EXCLUDE", *w)) r.default_action = kMlbExclude;
    else if (w && LuStrAbbrevMatch("REQUIRED", *w)) r.action_required = true;
    else if (w && LuStrAbbrevMatch("NONE", *w)) {
      // With no default left, the user must name an action. REQUIRED differs in that it keeps the
      // default, which the default token can then choose.
      r.default_action = 0;
      r.action_required = true;
    } else {
      return 0;
    }
  }
  return 1;
}

// The names serve both as journal words and as text in the prompt and help. Code 0 has a name of
// its own because a default action may be 0.
std::string LuMListBoxActionName(int32_t action) {
  switch (action) {
    case 0: return "INITIAL";
    case kMlbInclude: return "INCLUDE";
    case kMlbExclude: return "EXCLUDE";
    case kMlbOnly: return "ONLY";
    default: return "???????";
  }
}

// Rebuilds the marks from the committed selection by exact text. A selected value that is not
// among the alternatives gets no mark, so the next LuMListBoxCommit drops it. Equal alternatives
// are all marked.
void LuMListBoxSync(LuMenuItem* item) {
  LuMListBoxRec& r = LuMListBoxOf(item);
  const LuTextVec& alts = list_of(item).alternatives;
  r.marks.assign(alts.size(), 0);
  for (std::size_t i = 0; i < alts.size(); ++i)
    for (const LuText& s : r.selected)
      if (alts[i] && s && *alts[i] == *s) r.marks[i] = 1;
}

// The inverse of LuMListBoxSync. The selection comes out in the order of the alternatives,
// whatever order they were picked in.
void LuMListBoxCommit(LuMenuItem* item) {
  LuMListBoxRec& r = LuMListBoxOf(item);
  const LuTextVec& alts = list_of(item).alternatives;
  r.selected.clear();
  for (std::size_t i = 0; i < alts.size() && i < r.marks.size(); ++i)
    if (r.marks[i]) r.selected.push_back(alts[i]);
}

// Changes only the marks; nothing reaches r.selected until LuMListBoxCommit. An index outside the
// marks is ignored.
void LuMListBoxApply(LuMenuItem* item, int32_t index) {
  LuMListBoxRec& r = LuMListBoxOf(item);
  if (index < 0 || static_cast<std::size_t>(index) >= r.marks.size()) return;
  // The default comes into force with the first object that needs it, and is journaled by name so
  // that the journal holds the action explicitly.
  if (r.current_action == 0) {
    r.current_action = r.default_action;
    LuJnlAddToken(LuMListBoxActionName(r.current_action), kJnlWord, item);
  }
  const auto i = static_cast<std::size_t>(index);
  if (r.current_action == kMlbExclude) {
    r.marks[i] = 0;
  } else if (r.current_action == kMlbOnly) {
    r.marks.assign(r.marks.size(), 0);
    r.marks[i] = 1;
    // ONLY clears the old marks once and then goes on as INCLUDE. With ONLY A* matching A1 and A2,
    // A1 clears the list and is marked, then A2 is added; without the switch, A2 would clear A1
    // again.
    r.current_action = kMlbInclude;
  } else {
    r.marks[i] = 1;
  }
}

namespace {

void cannot_match(const LuMenuItem* item, LuTextArg text) {
  LuMsgAdd(prompt_or_label(item) + ": Cannot match: " + std::string(text.value_or("")) + "\n");
}

}  // namespace

// Finds the alternatives that equal or abbreviate the text, depending on the value type, and
// applies the action in force to each. True means something matched, not that a mark changed:
// excluding an unmarked value also gives true.
bool LuMListBoxMatchName(LuMenuItem* item, LuTextArg text) {
  const LuTextVec alts = list_of(item).alternatives;
  const auto n = static_cast<int32_t>(alts.size());
  std::vector<int> hits(alts.size(), 0);
  switch (LuListBoxValueType(item)) {
    case kValueInteger:
      // Whole numbers are compared as text and not by abbreviation, so 1 does not pick 10.
      for (std::size_t i = 0; i < alts.size(); ++i) hits[i] = LuStrEqualNoCase(alts[i], text) ? 1 : 0;
      break;
    case kValueReal: LuTextVecFloatFlags(n, text, alts, hits); break;
    case kValueDouble: LuTextVecDoubleFlags(text, alts, n, hits); break;
    default: {
      const int32_t k = LuOptionFind(alts, n, text);
      // The result -1 means that several alternatives fit. The candidates are shown at once and
      // nothing is marked. Any other negative result leaves the hits empty and ends in the "Cannot
      // match" message.
      if (k == -1) {
        show_now(LuAmbiguousText(text.value_or(""), LuOptionCandidates(alts, text)), kClassWarning);
        return false;
      }
      if (k >= 0) hits[static_cast<std::size_t>(k)] = 1;
      break;
    }
  }
  bool any = false;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    if (!hits[i]) continue;
    any = true;
    LuMListBoxApply(item, static_cast<int32_t>(i));
  }
  if (!any) cannot_match(item, text);
  return any;
}

// Unlike a name, a pattern may hit any number of alternatives, so there is no ambiguous case here.
// The hits are applied in list order.
bool LuMListBoxMatchWild(LuMenuItem* item, LuTextArg pattern) {
  const LuTextVec alts = list_of(item).alternatives;
  bool any = false;
  for (std::size_t i = 0; i < alts.size(); ++i) {
    if (!LuStrWildMatch(pattern, alts[i], 0)) continue;
    any = true;
    LuMListBoxApply(item, static_cast<int32_t>(i));
  }
  if (!any) cannot_match(item, pattern);
  return any;
}

// Gives 1 only until an action is in force. Inside parentheses the action stays in force between
// objects, so it is asked for once and not before each object.
int32_t LuMListBoxActionRequired(LuMenuItem* item) {
  const LuMListBoxRec& r = LuMListBoxOf(item);
  return r.current_action == 0 && r.action_required ? 1 : 0;
}

namespace {

// What is applied: the values of a complete group, a pattern, an exactly
// named alternative or a name.
enum class Object { Group, Pattern, Name };

// All objects end here. In single mode a match commits and finishes the item. In parentheses the
// marks stay uncommitted and the item goes on reading. action_at_start is passed in because
// applying an object can change current_action.
int32_t apply_object(LuMenuItem* item, Object how, LuTextArg text, int32_t action_at_start) {
  LuMListBoxRec& r = LuMListBoxOf(item);
  bool matched = false;
  if (how == Object::Group) {
    // The ends are sorted and the sign of the step dropped so that one upward loop serves both
    // directions. GROUP 10 1 -3 gives lo 1, hi 10 and step 3, hence 1, 4, 7 and 10.
    const double lo = r.group_from <= r.group_to ? r.group_from : r.group_to;
    const double hi = r.group_from <= r.group_to ? r.group_to : r.group_from;
    const double step = std::fabs(r.group_step);
    r.group_state = 0;
    // Checked before the loop, so a tiny step over a wide range marks nothing and does not run
    // long. The division relies on take_number having refused a step of 0.
    if ((hi - lo) / step >= kMaxGroupValues) {
      LuMsgAdd("The group FROM: " + fmt_g(r.group_from) + " TO: " + fmt_g(r.group_to) + " STEP: " +
               fmt_g(r.group_step) + " gives more than " + fmt_g(kMaxGroupValues) + " values\n");
      r.current_action = 0;
      r.operation_begun = false;
      return kTtyRefused;
    }
    const bool whole = whole_kind(LuListBoxValueType(item));
    for (double v = lo; v <= hi; v += step) {
      const std::string t = whole ? std::to_string(static_cast<long long>(std::trunc(v))) : LuRealText(v);
      // The match call stands first in the expression. The other way round, the first hit would
      // short-circuit the call and the remaining values would never be applied.
      matched = LuMListBoxMatchName(item, t) || matched;
    }
  } else if (how == Object::Pattern) {
    matched = LuMListBoxMatchWild(item, text);
  } else {
    // An exact, case-sensitive match is looked for first, so that a value which also begins a
    // longer one, such as A1 beside A10, is taken directly without the search for abbreviations.
    const LuTextVec& alts = list_of(item).alternatives;
    int32_t exact = -1;
    for (std::size_t i = 0; i < alts.size() && exact < 0; ++i)
      if (alts[i] && text && *alts[i] == *text) exact = static_cast<int32_t>(i);
    if (exact >= 0) {
      LuMListBoxApply(item, exact);
      matched = true;
    } else {
      matched = LuMListBoxMatchName(item, text);
    }
  }
  int32_t result = kTtyTaken;
  if (r.single_mode) {
    // Excluding something that is not there leaves the selection as wanted, so it counts as done.
    // For the other actions, no match refuses the token and commits nothing.
    if (matched || action_at_start == kMlbExclude) {
      LuMListBoxCommit(item);
      result = kTtyDone;
    } else {
      result = kTtyRefused;
    }
    r.current_action = 0;
    r.operation_begun = false;
  } else {
    // The operation is complete but current_action is kept, so the next object in the parentheses
    // uses the same action. The pending marker is written by LuMListBoxTtyInput when another token
    // arrives.
    r.operation_begun = false;
    r.marker_pending = true;
  }
  // Here the input was accepted although nothing matched, so the message is shown now as
  // information. On a refusal it is not flushed here.
  if (!matched && result != kTtyRefused) LuMsgFlush(kClassInformation, kOwnerNone);
  return result;
}

// A number typed: an object, or the next number of a group.
int32_t take_number(LuMenuItem* item, double v, const std::string& text, int32_t action_at_start) {
  LuMListBoxRec& r = LuMListBoxOf(item);
  switch (r.group_state) {
    case 0: return apply_object(item, Object::Name, text, action_at_start);
    case 1:
      r.group_from = v;
      r.group_state = 2;
      return kTtyTaken;
    case 2:
      r.group_to = v;
      r.group_state = 3;
      return kTtyTaken;
    case 3:
      // A refused step leaves the state at 3, so the user can type another step without repeating
      // FROM and TO.
      if (v == 0) {
        LuMsgAdd("The step cannot be 0\n");
        return kTtyRefused;
      }
      if (!LuGroupStepOk(r.group_from, r.group_to, v)) return kTtyRefused;
      r.group_step = v;
      // State 4 no longer counts as a group in progress; apply_object sets it back to 0.
      r.group_state = 4;
      return apply_object(item, Object::Group, std::nullopt, action_at_start);
    default: return kTtyTaken;
  }
}

}  // namespace

// Takes one token per call and keeps the progress of the operation in the item's record between
// calls. kTtyTaken asks for more input, kTtyDone ends the item and kTtyRefused rejects the token.
// token.raw may be rewritten, for instance from an abbreviation to the full word.
int32_t LuMListBoxTtyInput(LuMenuItem* item, LuTtyToken& token) {
  prepare(item);
  LuMListBoxRec& r = LuMListBoxOf(item);
  // Only while no action is in force may the marks be rebuilt from the committed selection. Later
  // they hold the uncommitted work of the open parentheses, which a sync would wipe out.
  if (r.current_action == 0) LuMListBoxSync(item);
  // Must be read before the token is handled: applying an object turns ONLY into INCLUDE, and
  // single mode clears the action.
  const int32_t action_at_start = r.current_action ? r.current_action : r.default_action;
  if (r.marker_pending) {
    LuJnlAddOpenMark(item);
    r.marker_pending = false;
  }
  const bool needed = LuMListBoxActionRequired(item) != 0;
  const int32_t kind = LuListBoxValueType(item);
  const LuText raw = token.raw;
  switch (token.kind) {
    case kTokWhole:
      if (needed) {
        LuMsgAdd(cannot(token, " Please select an action."));
        return kTtyRefused;
      }
      // In a name list a bare number must itself pass as a name. The numbers of a group are
      // exempt, since group_state is then not 0.
      if (kind == kValueName && r.group_state == 0 && !LuIsIdentName(raw)) {
        LuMsgAdd(cannot(token, " Please give a name."));
        return kTtyRefused;
      }
      return take_number(item, token.whole, std::to_string(token.whole), action_at_start);
    case kTokReal:
      if (needed) {
        LuMsgAdd(cannot(token, " Please select an action."));
        return kTtyRefused;
      }
      if (kind == kValueName && r.group_state == 0) {
        LuMsgAdd(cannot(token, " Please give a name."));
        return kTtyRefused;
      }
      if (kind == kValueName || kind == kValueInteger) {
        LuMsgAdd(cannot(token, " Please give a whole number."));
        return kTtyRefused;
      }
      return take_number(item, token.real, LuRealText(token.real), action_at_start);
    case kTokQuoted:
      if (needed) {
        // A quoted word sets the action it names, as an unquoted one does.
        const int32_t a = action_of_word(token.value);
        if (a == 0) {
          LuMsgAdd(cannot(token, " Please select an action."));
          return kTtyRefused;
        }
        r.current_action = a;
        r.operation_begun = true;
        token.raw = LuMListBoxActionName(a);
        return kTtyTaken;
      }
      // A quoted text is never a group number, so it is refused until FROM, TO and STEP have been
      // given.
      if (group_in_progress(r)) {
        LuMsgAdd(cannot(token, " Please finish the group specification."));
        return kTtyRefused;
      }
      if (kind == kValueName && !LuIsIdentName(token.value)) {
        LuMsgAdd(cannot(token, " Please give a name."));
        return kTtyRefused;
      }
      return apply_object(item, Object::Name, token.value, action_at_start);
    case kTokName: {
      if (needed) {
        const int32_t a = action_of_word(token.value);
        if (a == 0) {
          LuMsgAdd(cannot(token, " Please select an action."));
          return kTtyRefused;
        }
        r.current_action = a;
        r.operation_begun = true;
        token.raw = LuMListBoxActionName(a);
        return kTtyTaken;
      }
      if (group_in_progress(r)) {
        LuMsgAdd(cannot(token, " Please finish the group specification."));
        return kTtyRefused;
      }
      // The three action words come first and in the order of kActionCodes, which the test key < 3
      // and the lookup depend on. GROUP is index 3.
      static const std::vector<std::string> keywords = {"ONLY", "INCLUDE", "EXCLUDE", "GROUP"};
      int32_t key = -2;
      bool abbreviated = false;
      for (std::size_t i = 0; i < keywords.size() && key < 0; ++i) {
        const int32_t m = LuStrAbbrevMatch(keywords[i], token.value);
        if (m != 0) {
          key = static_cast<int32_t>(i);
          abbreviated = m > 0;
        }
      }
      // A shortened keyword may also fit an alternative. EXC with an alternative EXCESS is
      // ambiguous and refused, but an alternative that is exactly EXC wins over the keyword. A
      // keyword typed in full skips this test, so an alternative of the same name must be quoted.
      if (key >= 0 && abbreviated) {
        const LuTextVec& alts = list_of(item).alternatives;
        const int32_t k = LuOptionFind(alts, static_cast<int32_t>(alts.size()), token.value);
        if (k == -1 || (k >= 0 && LuStrAbbrevMatch(alts[static_cast<std::size_t>(k)], token.value) != -1)) {
          LuMsgAdd("Ambiguous input: " + token.value.value_or("") + "\n");
          return kTtyRefused;
        }
        if (k >= 0) return apply_object(item, Object::Name, alts[static_cast<std::size_t>(k)], action_at_start);
      }
      if (key >= 0) {
        token.raw = keywords[static_cast<std::size_t>(key)];
        if (key < 3) {
          // An action word that no name followed leaves the journal.
          if (r.operation_begun) r.single_mode ? withdraw_last_token() : LuJnlWithdraw(item, 1);
          r.current_action = kActionCodes[key];
          r.operation_begun = true;
          return kTtyTaken;
        }
        r.group_state = 1;
        // The default action is journaled now, while GROUP is being read. Left to LuMListBoxApply,
        // it would be added only after the three numbers had been read.
        if (r.current_action == 0) {
          r.current_action = r.default_action;
          LuJnlAddToken(LuMListBoxActionName(r.current_action), kJnlWord, item);
        }
        r.operation_begun = true;
        return kTtyTaken;
      }
      // Numeric lists take no bare words as objects; only name and text lists do.
      if (kind == kValueName || kind == kValueText)
        return apply_object(item, Object::Name, token.value, action_at_start);
      LuMsgAdd(cannot(token, " Please give a name."));
      return kTtyRefused;
    }
    case kTokWord:
      if (needed) {
        LuMsgAdd(cannot(token, " Please select an action."));
        return kTtyRefused;
      }
      // A word shares the check for an unfinished group with the parentheses. The parentheses
      // themselves are accepted even while an action is still required.
      [[fallthrough]];
    case kTokOpen:
    case kTokClose:
      if (group_in_progress(r)) {
        LuMsgAdd(cannot(token, " Please finish the group specification."));
        return kTtyRefused;
      }
      if (token.kind == kTokOpen) {
        // Parentheses can be opened only before an operation has begun. In the other cases the
        // token is reported and ignored but still counts as taken, so the state does not change.
        if (r.single_mode && !r.operation_begun) {
          r.single_mode = false;
        } else if (r.single_mode) {
          show_now("A start paranthesis cannot be entered after the selection has begun.\n",
                   kClassInformation);
        } else {
          show_now("Repeated use of selection start ignored: (\n", kClassInformation);
        }
        return kTtyTaken;
      }
      if (token.kind == kTokClose) {
        // An operation still marked as begun here is an action word without an object, and its
        // journal entry is taken back before the selection closes.
        if (!r.single_mode && r.operation_begun) LuJnlWithdraw(item, 1);
        LuMListBoxCommit(item);
        reset_line_state(r);
        return kTtyDone;
      }
      // A word with a wildcard works for all value types, while a plain word is an object only in
      // a text list.
      if (LuStrHasWildcard(token.value)) return apply_object(item, Object::Pattern, token.value, action_at_start);
      if (kind == kValueText) return apply_object(item, Object::Name, token.value, action_at_start);
      LuMsgAdd(cannot(token, ""));
      return kTtyRefused;
    // Nothing is committed, so the earlier selection stands. The changed marks are replaced by the
    // next sync, because the reset clears the action.
    case kTokAbort:
      reset_line_state(r);
      return kTtyDone;
    case kTokDefault:
    case kTokDefaults:
      // While an action is required, the default token only chooses the default action and the
      // item stays open. A second one can then accept the marks.
      if (r.current_action == 0 && r.action_required && r.default_action != 0) {
        r.current_action = r.default_action;
        token.raw = LuMListBoxActionName(r.default_action);
        return kTtyTaken;
      }
      if (r.single_mode && !any_marked(r)) {
        LuMsgAdd("There is no default.\n");
        return kTtyRefused;
      }
      LuMListBoxCommit(item);
      if (r.single_mode) {
        if (r.operation_begun) withdraw_last_token();
        // In single mode no parenthesis was typed, so the token stands for an opened and closed
        // selection. Inside parentheses only the closing one is needed.
        token.raw = "( )";
      } else {
        token.raw = ")";
      }
      reset_line_state(r);
      return kTtyDone;
    case kTokBack:
      // Inside parentheses the first step back drops just the unfinished operation and stays in
      // the item; otherwise the item ends without a commit. The group state equals the number of
      // group words read: in state 3 these are GROUP, FROM and TO.
      if (!r.single_mode && r.operation_begun) {
        // An action word stays in force, so its journal token stays too;
        // only a group's words are withdrawn: GROUP and its numbers so far.
        if (group_in_progress(r)) LuJnlWithdraw(item, r.group_state);
        r.group_state = 0;
        r.operation_begun = false;
        token.raw.reset();
        return kTtyTaken;
      }
      reset_line_state(r);
      return kTtyDone;
    default:
      LuMsgAdd(cannot(token, ""));
      return kTtyRefused;
  }
}

// Asks for whatever LuMListBoxTtyInput expects next: an action, a group number or an object. With
// a text given, the group hint is skipped and the matching alternatives are listed.
void LuMListBoxTtyPrompt(LuMenuItem* item, LuTextArg text) {
  prepare(item);
  LuMListBoxRec& r = LuMListBoxOf(item);
  if (r.current_action == 0) LuMListBoxSync(item);
  if (LuMListBoxActionRequired(item)) {
    LuMsgAdd(std::string("     ") +
             (r.single_mode ? "Please type ( or select between the actions:" : "Please select between the actions:") +
             "\n          INCLUDE  EXCLUDE  ONLY\n");
    return;
  }
  const bool whole = whole_kind(LuListBoxValueType(item));
  if (!text && group_in_progress(r)) {
    std::string line;
    if (r.group_state == 1)
      line = std::string("Please specify the starting ") + (whole ? "whole number " : "numerical value ") +
             "in the group (<FROM> <to> <step>).";
    else if (r.group_state == 2)
      line = std::string("Please specify the last ") + (whole ? "whole number " : "numerical value ") +
             "in the group (<from> <TO> <step>).";
    else
      line = std::string("Please specify the ") + (whole ? "whole number " : "numerical ") +
             "step in the group (<from> <to> <STEP>).";
    LuMsgAdd("     " + line + "\n");
    return;
  }
  // The marks go along so that selected values can be shown in parentheses, including those not
  // yet committed.
  const LuTextVec names = LuTtyMatchList(list_of(item).alternatives, &r.marks, false, text);
  if (!names.empty()) {
    LuMsgAdd("     Available values (selected values are shown in parentheses):\n");
    LuMsgColumns(names);
  } else if (text) {
    LuMsgAdd("     There is no item matching or starting with: " + std::string(*text) + "\n");
  }
}

// With a text, the request goes to the help hook for the alternatives, and nothing is shown if no
// hook is set. Without one, the general explanation is printed, fitted to the action in force.
void LuMListBoxTtyHelp(LuMenuItem* item, LuTextArg text) {
  prepare(item);
  if (text) {
    if (itemValues().hooks.help_list)
      itemValues().hooks.help_list(text, item, list_of(item).alternatives, LuListBoxValueType(item));
    return;
  }
  const LuMListBoxRec& r = LuMListBoxOf(item);
  const int32_t action = r.current_action ? r.current_action : r.default_action;
  auto line = [](const std::string& s) { LuMsgAdd(s.empty() ? std::string("\n") : "     " + s + "\n"); };
  LuItemBanner("Multiple selection in list of items - Line mode");
  for (const char* s : {"A selection in line mode is composed of one or more operations. If",
                        "more than one operation is required, the selection must be enclosed",
                        "in parantheses: ( )", "",
                        "A single operation consists of an action, usually followed by a",
                        "specification of objects."})
    line(s);
  if (!r.action_required) {
    line("The action need not be given. The default action is the previous");
    line("action used, and is initially set to: " + LuMListBoxActionName(action));
  }
  line("The legal operations are:");
  line("");
  // The form without an action word is listed only beside the action it would currently use, so at
  // most one of the three such lines appears.
  if (action == kMlbOnly) line("<objects>            Set the current selection to <objects>.");
  line("ONLY      <objects>  Set the current selection to <objects>.");
  line("                     This sets the default action to: INCLUDE");
  if (action == kMlbInclude) line("<objects>            Include <objects> in the current selection.");
  line("INCLUDE   <objects>  Include <objects> in the current selection.");
  line("EXCLUDE   <objects>  Exclude <objects> from the current selection.");
  if (action == kMlbExclude) line("<objects>            Exclude <objects> in the current selection.");
  for (const char* s : {"", "The specification of <objects> may include a wildcard specification",
                        "or an abbreviation, but not both. The input case is not significant.",
                        "It may also be an interval of numerical values, specified as:",
                        "GROUP <from> <to> <step> .", ""})
    line(s);
  LuItemBanner("Help");
  for (const char* s : {"A single question mark will produce a list of all available items with",
                        "selected items shown in paranthesis. If the question mark is prefixed",
                        "with a text, only those items matching the text are listed.",
                        "Thus, typing:  *?  is equivalent to typing:  ?", "", "",
                        "A double question mark:  ??  produces this text and some more specific",
                        "help if this is available. The ?? may be prefixed by a text to get",
                        "information on only those items matching the text. Such information",
                        "may not always be available."})
    line(s);
  LuItemBanner("Examples");
  for (const char* s : {"SELECT OBJECT *                     % Select all objects",
                        "SELECT OBJECT ONLY A*1              % Disregard previous selection",
                        "SELECT OBJECT ( B* A123 C45 )       % Note the necessary ( )",
                        "SELECT OBJECT ( AB* EXCL AB&C* )    % INCLUDE is the default"})
    line(s);
  LuItemBanner(std::nullopt);
}

std::string LuMListBoxTtyState(LuMenuItem* item) {
  prepare(item);
  const LuMListBoxRec& r = LuMListBoxOf(item);
  if (r.current_action == 0) LuMListBoxSync(item);
  std::string s = prompt_or_label(item);
  if (LuMListBoxActionRequired(item))
    s += " (Select Action";
  else
    s += " (" + LuMListBoxActionName(r.current_action ? r.current_action : r.default_action);
  static const char* const group[] = {")", " (Group From))", " (Group To))", " (Group Step))"};
  // The group text closes both parentheses, as in "Objects (INCLUDE (Group To))". The check keeps
  // the index within 1 to 3.
  s += group_in_progress(r) ? group[r.group_state] : ")";
  return s;
}

LuText LuMListBoxTtyDefault(LuMenuItem* item) {
  prepare(item);
  LuMListBoxRec& r = LuMListBoxOf(item);
  if (r.current_action == 0) LuMListBoxSync(item);
  if (LuMListBoxActionRequired(item))
    return r.default_action ? LuText(LuMListBoxActionName(r.default_action)) : std::nullopt;
  // A half-typed group has no default, nor has single mode with nothing marked. Inside parentheses
  // ")" is offered even with no marks, since closing an empty selection is allowed.
  if (group_in_progress(r) || (r.single_mode && !any_marked(r))) return std::nullopt;
  return std::string(")");
}

LuTextVec LuMListBoxTtyChoices(LuMenuItem* item) {
  prepare(item);
  const LuMListBoxRec& r = LuMListBoxOf(item);
  LuTextVec out;
  // Looping and opening a parenthesis are offered only before an operation starts; inside
  // parentheses the closing one takes their place.
  if (r.single_mode && !r.operation_begun && r.group_state == 0) {
    out.emplace_back(LuItemLoopText(item) ? "END" : "LOOP");
    out.emplace_back("(");
  } else if (!r.single_mode) {
    out.emplace_back(")");
  }
  for (const char* a : {"EXCLUDE", "INCLUDE", "ONLY"}) out.emplace_back(a);
  // GROUP is left out while an action is required, because the input would then accept only an
  // action word as a name.
  if (!LuMListBoxActionRequired(item)) out.emplace_back("GROUP");
  for (const LuText& a : list_of(item).alternatives) out.push_back(a);
  return out;
}

namespace {

// A value as the journal gives it back to the reader unchanged: quoted
// when the reader would otherwise take it as a pattern, a number, a
// keyword or a line-mode word.
std::string replay_form(const std::string& v) {
  bool quote = LuStrHasWildcard(v);
  double number = 0;
  quote = quote || LuParseNumber(v, number);
  // Abbreviations count as well: a value O would be read back as ONLY, so it is quoted.
  for (const char* word : {"ONLY", "INCLUDE", "EXCLUDE", "GROUP", "LOOP", "END"})
    quote = quote || LuStrAbbrevMatch(word, v) != 0;
  if (!quote) return v;
  std::string out = "'";
  // An apostrophe inside quotes is doubled, so O'N* becomes 'O''N*'.
  for (char c : v) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

}  // namespace

// Writes the whole selection as one operation in parentheses, such as ( ONLY A1 B2 ). ONLY makes
// the listed values replace an earlier selection instead of adding to it.
void LuMListBoxJournal(const LuMenuItem* item) {
  const LuMListBoxRec& r = LuMListBoxOf(item);
  LuJnlAddToken("(", kJnlOpen, item);
  LuJnlAddToken("ONLY", kJnlWord, item);
  bool first = true;
  for (const LuText& v : r.selected) {
    // The mark goes between values, not before the first, just as marker_pending delays it during
    // typed input.
    if (!first) LuJnlAddOpenMark(item);
    first = false;
    LuJnlAddValue(replay_form(v.value_or("")), item);
  }
  LuJnlAddToken(")", kJnlClose, item);
}

void MListBoxItemToAi(LuMenuItem* item) {
  const LuText key = first_ident(item);
  if (!key) return;
  LuBufEnsure();
  const LuMListBoxRec& r = LuMListBoxOf(item);
  // An empty selection is stored as undefined and not as a vector of length 0.
  if (r.selected.empty()) {
    LuAiSetUndefined(*key);
  } else if (LuAiPutVecFromText(LuListBoxValueType(item), static_cast<int32_t>(r.selected.size()), key,
                                &r.selected) != 0) {
    exchange_warning("Error from MListBoxItemToAi\n");
  }
  // A filtered list in Windows mode also exchanges its mask text. The mask gets its ident and its
  // status before FieldItemtoAi, which works on that mask item.
  if (interface_mode() == InterfaceMode::Windows && item->filter) {
    LuMenuItem* mask = LuListBoxMask(item);
    LuMaskIdent(item);
    mask->status = list_of(item).mask_text;
    FieldItemtoAi(mask);
  }
}

void MListBoxAiToItem(LuMenuItem* item) {
  LuMListBoxRec& r = LuMListBoxOf(item);
  // Cleared before the early returns, so an item without app_def or ident ends up with an empty
  // selection, not an old one.
  r.selected.clear();
  if (!item->app_def) return;
  const LuText key = first_ident(item);
  if (!key) return;
  LuBufEnsure();
  int32_t count = 0, status = 0;
  // A failed read leaves the selection empty after the warning. On success the count is held
  // between 0 and the size of the vector, so a negative count copies nothing.
  std::optional<LuTextVec> v = LuAiGetVecAsText(LuListBoxValueType(item), key, count, status);
  if (status < 0) exchange_warning("Error from MListBoxAiToItem\n");
  else if (v) r.selected.assign(v->begin(), v->begin() + std::min<std::size_t>(v->size(), static_cast<std::size_t>(std::max(0, count))));
  if (interface_mode() == InterfaceMode::Windows && item->filter) LuMaskRead(item);
}

void MListBoxVecAiToItem(LuMenuItem* item) {
  LuMListBoxRec& r = LuMListBoxOf(item);
  // Defaults apply only when the application has not defined a value; they replace the selection
  // whole and are not merged with it.
  if (!item->defaults.empty() && !item->app_def) r.selected = item->defaults;
  const int32_t status = LuListBoxRecRefill(item);
  // The marks are sized after the refill and before the status is checked, so they fit the
  // alternatives even when the refill reports an error. They start at 0, and LuMListBoxSync later
  // sets them from r.selected.
  r.marks.assign(list_of(item).alternatives.size(), 0);
  if (status < 0) exchange_warning("Error from MListBoxVecAiToItem\n");
}

}  // namespace ui
