// The line-mode face of the items: which reader a token goes to, the
// choice of a child of a container, an item's default, prompt,
// alternatives and help.

#include "frontend/line/dispatchentry.h"
#include "frontend/line/linestate.h"
#include "frontend/prog/prog.h"
#include "ui/core/msgout.h"
#include "ui/dialog/dialogstack.h"
#include "ui/help/help.h"

namespace frontend {

using namespace line_detail;
using ui::LuItemType;
using T = ui::LuItemType;

namespace {

// Decides whether an item is answered by naming one of its children. Input, default, choices,
// alternatives and help all ask this test, so a type added here changes all five together. Some
// types count only with select equal to 1, and a Label also needs label_line equal to 1; otherwise
// they are handled as single items.
bool is_container(const LuMenuItem* q) {
  switch (q->type) {
    case T::Fixedmenu:
    case T::MenuBar:
    case T::OptionMenu:
    case T::PullDown:
    case T::RadioBox: return true;
    case T::AttDialogBox:
    case T::DialogBox:
    case T::RadioButton:
    case T::OptionButton: return q->select == 1;
    case T::Label: return q->select == 1 && q->label_line == 1;
    default: return false;
  }
}

// The containers whose transparent alternatives are looked into, so that what such an alternative
// accepts can be typed at the box itself.
bool is_choice_box(const LuMenuItem* q) { return q->type == T::RadioBox || q->type == T::OptionMenu; }

bool in_dialog(LuMenuItem* q) { return ui::LuItemDialogOrAtt(q) != nullptr; }

// A dialog open in line mode: on the stack of levels.
bool open_in_line_mode(const LuMenuItem* d) {
  for (const LuMenuItem* l : ui::LuDialogStackLevels())
    if (l == d) return true;
  return false;
}

// The first label of the child that stands for it in a listing.
LuText first_label(LuMenuItem* c) {
  LuText l = ui::LuItemLabel(c);
  // Only one level down is tried; a child without a label there either yields an empty result,
  // which callers must test.
  if (!l && c->first_child) l = ui::LuItemLabel(c->first_child);
  return l;
}

// Finds the name a container offers as its default. The application's choice comes first, then the
// last choice, then the declared default. The result is a normalised name, or nothing when the
// child found takes no input.
LuText container_default(LuMenuItem* q) {
  LuMenuItem* child = nullptr;
  // With app_def set but nothing chosen yet, this test fails and the later sources still get their
  // turn.
  if (q->app_def && q->chosen) {
    child = q->chosen;
  } else if (q->last_as_def) {
    // The last choice counts only while it still takes input. After it come the declared default
    // and then the next input item.
    if (q->chosen && LuTtyItemNeedsInput(q->chosen)) child = q->chosen;
    else if (!q->defaults.empty() && q->defaults.front())
      child = ui::LuItemFindChild(q, *q->defaults.front(), true);
    if (!child) child = LuTtyNextInputItem(q);
  } else if (!q->defaults.empty() && q->defaults.front()) {
    child = ui::LuItemFindChild(q, *q->defaults.front(), true);
    if (!child) {
      // An abbreviation of a child's label names it too.
      const LuTextVec names = LuTtyMatchChildren(q, std::nullopt);
      LuTextVec upper;
      for (const LuText& n : names) upper.push_back(n);
      const int32_t k = ui::LuOptionFind(upper, static_cast<int32_t>(upper.size()),
                                         ui::LuTtyNormName(*q->defaults.front(), true));
      if (k >= 0) child = ui::LuItemFindChild(q, *upper[static_cast<std::size_t>(k)], true);
      // A default that fits no child is still returned as text, so that LuTtyChooseChild can quote
      // it when it refuses it.
      if (!child) return ui::LuTtyNormName(*q->defaults.front(), true);
    }
  }
  if (!child || !LuTtyItemNeedsInput(child)) return std::nullopt;
  // A transparent child is not named itself; the default comes from inside it, by way of
  // LuTtyDefaultText, which may come back here for a nested container.
  if (child->transparent) return LuTtyDefaultText(child);
  if (child->type == T::PushButton && !child->line && child->first_child) child = child->first_child;
  const LuText l = first_label(child);
  return l ? ui::LuTtyNormName(*l, true) : std::nullopt;
}

}  // namespace

// Turns a token into a child of q. On kTtyChosen it returns the child, records the choice in q and
// puts the matched name in token.raw. On kTtyRefused or kTtyLoopEnded it returns q itself. A
// refusal only queues its message; the caller has to flush or discard it.
LuMenuItem* LuTtyChooseChild(LuMenuItem* q, LuTtyToken& token, int32_t& status) {
  LuMenuItem* chosen = nullptr;
  if (token.kind == ui::kTokDefault || token.kind == ui::kTokDefaults) {
    const LuText def = LuTtyDefaultText(q);
    const ui::LuText& loop = ui::LuItemLoopText(q);
    // A default equal to the loop text, in any case, ends the loop and is not looked up as a
    // child.
    if (def && loop && ui::LuStrEqualNoCase(*def, *loop)) {
      status = ui::kTtyLoopEnded;
      return q;
    }
    chosen = def ? ui::LuItemFindChild(q, *def, true) : nullptr;
    if (!chosen) {
      ui::LuMsgAdd("Default value: " + def.value_or("") + " is not valid at: " +
                   ui::LuItemLabel(q).value_or("") + "\n");
      status = ui::kTtyRefused;
      return q;
    }
    status = ui::kTtyChosen;
    token.raw = def;
  } else {
    const LuText word = token.value ? token.value : token.raw;
    const LuTextVec names = LuTtyMatchChildren(q, std::nullopt);
    // k is an index into names when 0 or more, -1 for an ambiguous word and another negative value
    // for no match. The start value -2 therefore covers a missing word and a wildcard without
    // hits.
    int32_t k = -2;
    if (word && ui::LuStrHasWildcard(*word)) {
      const LuTextVec hits = LuTtyMatchChildren(q, word);
      if (hits.size() == 1) {
        // The single hit is turned back into its place in the full list. If two entries are equal
        // the last one wins, which does no harm as only the label text is used afterwards.
        for (std::size_t i = 0; i < names.size(); ++i)
          if (names[i] == hits[0]) k = static_cast<int32_t>(i);
      } else if (hits.size() > 1) {
        k = -1;
      }
    } else if (word) {
      k = ui::LuOptionFind(names, static_cast<int32_t>(names.size()), word);
    }
    // Ambiguity must be tested before the general k < 0, or the user would be told that nothing
    // matches and not see the candidates.
    if (k == -1) {
      ui::LuMsgAdd(ui::LuAmbiguousText(word.value_or(""), ui::LuOptionCandidates(names, word)));
      status = ui::kTtyRefused;
      return q;
    }
    if (k < 0) {
      ui::LuMsgAdd("Input: " + token.raw.value_or("") + " does not match alternative list\n");
      status = ui::kTtyRefused;
      return q;
    }
    const LuText& label = names[static_cast<std::size_t>(k)];
    chosen = ui::LuItemFindChild(q, *label, true);
    // A name that is listed but has no child behind it counts as the end of the loop, not as an
    // error.
    if (!chosen) {
      status = ui::kTtyLoopEnded;
      return q;
    }
    status = ui::kTtyChosen;
    token.raw = label;
  }
  // The choice is recorded on the child itself (the item under a button).
  LuMenuItem* direct = chosen;
  while (direct->parent && direct->parent != q) direct = direct->parent;
  // q->chosen must be a direct child, as container_default reads it back later, while the caller
  // gets the item actually found. With q over a button over an item, the button is recorded and
  // the item returned.
  ui::LuMenuItemSetChosen(q, direct);
  return chosen;
}

// Gives a token to the reader for q's type and returns the item to go on with: q itself, unless a
// container or a Selection leads to another. The message queue is settled before the normal end,
// with errors shown only for a refusal.
LuMenuItem* LuTtyMenuItemInput(LuMenuItem* q, LuTtyToken& token, int32_t& status) {
  status = ui::kTtyRefused;
  LuMenuItem* p = q;
  // Taking the default where there is none counts as taken and changes nothing. The test comes
  // before any reader, so no complaint about an invalid default arises.
  if ((token.kind == ui::kTokDefault || token.kind == ui::kTokDefaults) && !LuTtyDefaultText(q)) {
    status = ui::kTtyTaken;
    ui::LuMsgDiscard();
    return q;
  }
  if (is_container(q)) {
    // These tokens are accepted before the lookup, so their text is never matched against the
    // children's names.
    if (token.kind == ui::kTokAbort || token.kind == ui::kTokBack) {
      status = ui::kTtyTaken;
      return q;
    }
    p = LuTtyChooseChild(q, token, status);
    if (status == ui::kTtyChosen) {
      // Outside a dialog a push button only leads to what is under it, so its first child is
      // returned; inside a dialog the button itself is the answer.
      if (p->type == T::PushButton && p->first_child && !in_dialog(q)) p = p->first_child;
      // A dialog already on the stack is not entered a second time. This refusal does not try the
      // transparent alternatives, since that branch belongs to a failed lookup.
      if (p->type == T::DialogBox && open_in_line_mode(p)) status = ui::kTtyRefused;
    } else if (status == ui::kTtyRefused && is_choice_box(q)) {
      // A word that no alternative takes goes to the items of a Transparent
      // alternative, or of the only alternative there is: that one need
      // not be named.
      LuMenuItem* only = nullptr;
      int32_t alternatives = 0;
      // only ends up set when exactly one child takes input: the first sets it, a second makes the
      // count 2 and clears it, and later ones keep it cleared.
      for (LuMenuItem* c = q->first_child; c; c = c->next)
        if (LuTtyItemNeedsInput(c)) only = ++alternatives == 1 ? c : nullptr;
      for (LuMenuItem* c = q->first_child; c; c = c->next) {
        if (!c->transparent && c != only) continue;
        LuMenuItem* first = LuTtyFirstInputItem(c);
        if (!first) continue;
        // Each try works on its own copy, so a reader that changes the token and then refuses
        // leaves the original intact for the next alternative.
        LuTtyToken copy = token;
        int32_t st = 0;
        // The pending refusal is dropped first, because the nested call would otherwise flush it
        // along with its own messages.
        ui::LuMsgDiscard();
        LuMenuItem* got = LuTtyMenuItemInput(first, copy, st);
        ui::LuMsgDiscard();
        if (st == ui::kTtyRefused) continue;
        // The choice is recorded only once the value has been accepted, and on the alternative c,
        // not on the inner item that read it.
        ui::LuMenuItemSetChosen(q, c);
        token = copy;
        status = st;
        p = got;
        break;
      }
      if (status == ui::kTtyRefused) {
        // Give the outermost refusal again, in place of the first one.
        ui::LuMsgDiscard();
        LuTtyToken copy = token;
        int32_t st = 0;
        // Run again for its message alone: copy and st are thrown away, status stays refused and
        // the flush below sends the text.
        LuTtyChooseChild(q, copy, st);
      }
    }
  } else {
    switch (q->type) {
      case T::InputField: status = ui::LuFieldTtyInput(q, token); break;
      case T::ListBox: status = ui::LuListBoxTtyInput(q, token); break;
      case T::TextEdit: status = ui::LuTextEditTtyInput(q, token); break;
      case T::ToggleButton: status = ui::LuToggleTtyInput(q, token); break;
      case T::MListBox: status = ui::LuMListBoxTtyInput(q, token); break;
      case T::Matrix: status = ui::LuMatrixTtyInput(q, token); break;
      case T::PFListBox: status = ui::LuPFListBoxTtyInput(token, q); break;
      case T::Selection: p = ui::LuSelectionTtyInput(q, token, status); break;
      default:
        ui::LuMsgAdd("Illegal MenuItem type: " + std::to_string(static_cast<int>(q->type)) +
                     " used in LuTtyMenuItemInput\n");
        ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
        status = ui::kTtyRefused;
        break;
    }
  }
  if (status == ui::kTtyRefused) ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
  else ui::LuMsgDiscard();
  return p;
}

// Walks from q to the first item that can say what its default is. The walk ends without a default
// when there is no next input item or the next one is the item itself.
LuText LuTtyDefaultText(LuMenuItem* q) {
  for (LuMenuItem* item = q; item;) {
    LuText d;
    switch (item->type) {
      // These four types work out their default themselves, so app_def, last_as_def and defaults
      // are not looked at here.
      case T::TextEdit: return ui::LuTextEditTtyDefault(item);
      case T::Matrix: return ui::LuMatrixTtyDefault(item);
      case T::MListBox: return ui::LuMListBoxTtyDefault(item);
      case T::PFListBox: return ui::LuPFListBoxValue(item);
      default: break;
    }
    if (item->type == T::Selection) {
      if (!item->defaults.empty() && item->defaults.front()) return item->defaults.front();
      LuMenuItem* next = LuTtyNextInputItem(item);
      // Without the check for the same item the loop would never end.
      if (!next || next == item) break;
      item = next;
      continue;
    }
    if (is_container(item)) {
      d = container_default(item);
      return d;
    }
    // The current value serves as default only when one of the flags asks for it, and then goes
    // before the declared one. A toggle with status "on" and declared default "off" gives "ON".
    if ((item->app_def || item->last_as_def) && item->status) {
      d = item->type == T::ToggleButton ? ui::LuStrUpper(item->status) : item->status;
      return d;
    }
    if (!item->defaults.empty() && item->defaults.front()) {
      d = item->defaults.front();
      if (item->type == T::ToggleButton) d = ui::LuStrUpper(d);
      return d;
    }
    // Items that take no value of their own pass on to the next that does.
    if (item->type == T::InputField || item->type == T::ListBox || item->type == T::ToggleButton)
      return std::nullopt;
    LuMenuItem* next = LuTtyNextInputItem(item);
    if (next == item) break;
    item = next;
  }
  return std::nullopt;
}

LuText LuTtyItemPrompt(LuMenuItem* item) {
  if (!item) return std::nullopt;
  switch (item->type) {
    case T::Matrix: return ui::LuMatrixTtyState(item);
    case T::MListBox: return ui::LuMListBoxTtyState(item);
    case T::PFListBox: return ui::LuPFListBoxTtyState(item);
    case T::Selection: return ui::LuSelectionTtyPrompt(item);
    default: break;
  }
  if (!item->prompt.empty() && item->prompt.front()) return item->prompt.front();
  return ui::LuItemLabel(item);
}

// Builds the prompt for the top of the dialog stack. With prompt "Size" and default "10" the root
// shows "Size/10/" and any other level "Size? /10/".
std::string LuTtyPromptText() {
  LuMenuItem* q = ui::LuDialogStackTop();
  const LuText p = LuTtyItemPrompt(q);
  LuText d = q ? LuTtyDefaultText(q) : std::nullopt;
  // A blank default is shown as it is typed, '' (a blank between the
  // slashes reads as no default at all).
  if (d && !d->empty() && ui::LuStrIsBlank(*d)) d = std::string("''");
  const bool top = q == ui::dialogStack().root;
  double number = 0;
  // A side effect of prompting: a numeric default becomes the variable "default". A default that
  // is no number leaves the variable as it was.
  if (d && ui::LuParseNumber(*d, number)) LuTtySymSetVariable("default", "Default value", number);
  if (top) {
    if (p && d) return *p + "/" + *d + "/";
    if (p) return *p;
    if (d) return "/" + *d + "/";
    return {};
  }
  if (p && d) return *p + "? /" + *d + "/";
  if (p) return *p + "? ";
  if (d) return "? /" + *d + "/";
  return "? ";
}

LuTextVec LuTtyItemChoices(LuMenuItem* q) {
  if (!q) return {};
  if (is_container(q)) {
    LuTextVec out = LuTtyMatchChildren(q, std::nullopt);
    if (is_choice_box(q)) {
      for (LuMenuItem* c = q->first_child; c; c = c->next) {
        if (!c->transparent || !ui::LuItemVisible(c)) continue;
        // With select set the alternative's own children are the choices; otherwise those of its
        // first input item are. The recursion ends at a null item, which gives an empty list.
        LuTextVec more = c->select ? LuTtyMatchChildren(c, std::nullopt) : LuTtyItemChoices(LuTtyFirstInputItem(c));
        out.insert(out.end(), more.begin(), more.end());
      }
    }
    return out;
  }
  switch (q->type) {
    case T::TextEdit: return ui::LuTextEditTtyValues(q);
    case T::ToggleButton: return ui::LuToggleTtyChoices(q);
    case T::ListBox: return ui::LuListBoxTtyChoices(q);
    case T::MListBox: return ui::LuMListBoxTtyChoices(q);
    case T::Matrix: return ui::LuMatrixTtyChoices(q);
    case T::Selection: return ui::LuSelectionTtyDefault(q);
    default: return {};
  }
}

// Lists the choices of the current item and sets default_index to the zero-based place of the
// default, or -1 without one.
LuTextVec LuTtyChoices(int32_t& default_index) {
  LuMenuItem* q = ui::LuDialogStackTop();
  LuTextVec list = LuTtyItemChoices(q);
  default_index = -1;
  if (const LuText d = q ? LuTtyDefaultText(q) : std::nullopt) {
    const int32_t k = ui::LuOptionFind(list, static_cast<int32_t>(list.size()), d);
    if (k >= 0) {
      default_index = k;
    } else {
      // A default not found in the list is put in front: A, B with default C becomes C, A, B and
      // index 0.
      list.insert(list.begin(), d);
      default_index = 0;
    }
  }
  // Quoting waits until the default has been searched for, as the search compares the unquoted
  // texts.
  for (LuText& t : list) t = ui::LuStrQuoteIfBlank(t, '\'');
  const auto ends_with = [&](const char* w) { return !list.empty() && list.back() && *list.back() == w; };
  // END or LOOP goes at the back, so default_index stays valid, and is left out if the last entry
  // already is that word. An MListBox gets neither.
  if (q && ui::LuItemLoopText(q) && q->type != T::MListBox) {
    if (!ends_with("END")) list.emplace_back("END");
  } else if (q && q->type != T::MenuBar && q->type != T::MListBox && !ui::LuItemSelectionOf(q)) {
    if (!ends_with("LOOP")) list.emplace_back("LOOP");
  }
  return list;
}

void LuTtyNoMatchChildren(LuMenuItem* item, LuTextArg text) {
  ui::LuTtyNoMatch(text, LuTtyMatchChildren(item, text));
}

// Queues what can be typed at q. listing_depth tells nested calls from the outermost one: nested
// ones start with "or" and leave the flush to it, so the whole listing comes out as one message.
void LuTtyShowAlternatives(LuMenuItem* q, LuTextArg text) {
  if (!q) return;
  LineMode& m = lineMode();
  const bool nested = m.listing_depth > 0;
  if (nested || (q->parent && q->parent->type == T::Selection)) ui::LuMsgAdd("  or\n");
  else ui::LuMsgAdd("\n");
  ++m.listing_depth;
  if (is_container(q)) {
    LuTtyNoMatchChildren(q, text);
    if (is_choice_box(q))
      for (LuMenuItem* c = q->first_child; c; c = c->next)
        if (c->transparent)
          if (LuMenuItem* first = LuTtyFirstInputItem(c)) LuTtyShowAlternatives(first, text);
  } else {
    switch (q->type) {
      case T::InputField:
        if (!(nested && text)) ui::LuFieldTtyPrompt(q);
        break;
      case T::ToggleButton:
        if (!(nested && text)) ui::LuToggleTtyHelp(q);
        break;
      case T::TextEdit: ui::LuTextEditTtyPrompt(q); break;
      case T::ListBox: ui::LuListBoxTtyNoMatch(q, text); break;
      case T::MListBox: ui::LuMListBoxTtyPrompt(q, text); break;
      case T::Matrix: ui::LuMatrixTtyPrompt(q, text); break;
      case T::PFListBox: ui::LuPFListBoxTtyNoMatch(q, text); break;
      case T::Selection: ui::LuSelectionTtyChoices(q, text); break;
      default: break;
    }
    // Beside the kind of input, what the value is: the first paragraph of
    // its help (meaning, unit, range). A selection shows that of its value.
    if (!(nested && text) && q->type != T::Selection) ui::LuHelpSummary(q->help_key);
  }
  // Must balance the increment above on every path; a count left too high would make later
  // listings look nested and never be flushed.
  --m.listing_depth;
  if (ui::LuItemLoopText(q)) ui::LuMsgAdd("  or\n     END\n");
  // Uses nested as saved on entry, since the counter has been lowered by now. A Selection gets no
  // flush from here even when outermost.
  if (!nested && q->type != T::Selection) {
    ui::LuMsgAdd("\n");
    ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
  }
}

// Queues help for q, or with a text, for what the text names in it. It shares listing_depth with
// LuTtyShowAlternatives, so only a call at depth 0 flushes.
void LuTtyItemHelp(LuMenuItem* q, LuTextArg text) {
  if (!q) return;
  LineMode& m = lineMode();
  const bool outer = m.listing_depth == 0;
  if (outer) m.help_selection_said = false;
  ++m.listing_depth;
  if (text) {
    switch (q->type) {
      case T::ListBox: ui::LuListBoxTtyHelp(q, text); break;
      case T::TextEdit: ui::LuTextEditTtyHelp(q); break;
      case T::MListBox: ui::LuMListBoxTtyHelp(q, text); break;
      case T::PFListBox: ui::LuPFListBoxTtyHelp(q, text); break;
      case T::Selection: ui::LuSelectionTtyHelp(q, text); break;
      case T::InputField: ui::LuCbkHelpValue(text, q, ui::kValueText); break;
      default: {
        bool matched = false;
        for (LuMenuItem* c = q->first_child; c; c = c->next) {
          if (!ui::LuItemVisible(c)) continue;
          const LuText l = first_label(c);
          // The search goes on after a match, so a pattern that fits several visible children
          // gives the help of each.
          if (!l || !ui::LuStrMatch(*text, *ui::LuTtyNormName(*l, true))) continue;
          matched = true;
          LuTtyItemHelp(c, std::nullopt);
        }
        // A text that names nothing here says so, as its listing does.
        if (!matched && outer && is_container(q)) ui::LuTtyNoMatch(text, {});
        break;
      }
    }
  } else if (LuCbkHelp(1, q) != -1) {
    // A result of -1 from LuCbkHelp skips the built-in help for the item itself; the transparent
    // alternatives below are still visited.
    if (is_container(q)) {
      // The selection text appears once per outermost call, however many containers the recursion
      // passes through; the flag is reset only at depth 0.
      if (!m.help_selection_said) {
        m.help_selection_said = true;
        ui::LuHelpLineSelText(true);
      }
      const LuTextVec kids = LuTtyMatchChildren(q, std::nullopt);
      if (!kids.empty()) ui::LuMsgColumns(kids);
    } else {
      switch (q->type) {
        case T::InputField: ui::LuFieldTtyHelp(q, true, true); break;
        case T::ListBox: ui::LuListBoxTtyHelp(q, std::nullopt); break;
        case T::TextEdit: ui::LuTextEditTtyHelp(q); break;
        case T::ToggleButton:
          // Inside a larger help text a toggle adds nothing here; its help is given only when it
          // was asked for directly.
          if (outer) ui::LuToggleTtyHelp(q);
          break;
        case T::Matrix: ui::LuMatrixTtyHelp(q); break;
        case T::MListBox: ui::LuMListBoxTtyHelp(q, std::nullopt); break;
        case T::PFListBox: ui::LuPFListBoxTtyHelp(q, std::nullopt); break;
        case T::Selection: ui::LuSelectionTtyHelp(q, std::nullopt); break;
        default: break;
      }
    }
  }
  if (is_choice_box(q))
    for (LuMenuItem* c = q->first_child; c; c = c->next)
      if (c->transparent)
        if (LuMenuItem* first = LuTtyFirstInputItem(c)) LuTtyItemHelp(first, std::nullopt);
  --m.listing_depth;
  if (outer) ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
}

}  // namespace frontend
