// Label, OptionMenu, RadioBox and ToggleButton: their values in the
// exchange buffer and, for the ToggleButton, its line-mode input.

#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/items/itemstate.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"

namespace ui {

using namespace items_detail;

namespace {

// Puts a text under the item's Ident with its undefined marker cleared;
// the buffer status (-10 without Ident).
int32_t put_text(const LuMenuItem* item, LuTextArg text) {
  const LuText key = first_ident(item);
  if (!key) return kLuNoKeyOrText;
  LuBufEnsure();
  // The marker is cleared before the text is stored, and the status is read right after BfPutTxt,
  // so that it is the status of the put.
  LuUndefClear(*key);
  BfPutTxt(*key, text);
  return LuBufStatus();
}

// Reads the text under the item's Ident; status as LuBufStatus.
LuText get_text(const LuMenuItem* item, int32_t& status) {
  // To the callers status 0 means that a text was read and 1 that there is no value; anything
  // else, a missing Ident included, ends in a warning.
  const LuText key = first_ident(item);
  if (!key) {
    status = kLuNoKeyOrText;
    return std::nullopt;
  }
  LuBufEnsure();
  LuText t = BfGetTxt(*key);
  status = LuBufStatus();
  return t;
}

void mark_undefined(const LuMenuItem* item) {
  if (const LuText key = first_ident(item)) {
    LuBufEnsure();
    LuAiSetUndefined(*key);
  }
}

// The child the text names, abbreviation allowed (an exact label wins).
LuMenuItem* child_named(LuMenuItem* item, LuTextArg text) {
  if (!item || !text) return nullptr;
  if (LuMenuItem* exact = LuItemFindChild(item, *text, true)) return exact;
  LuTextVec labels;
  std::vector<LuMenuItem*> kids;
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    const LuText l = LuItemLabel(c);
    // Unlabelled children are left out of both vectors together, so that an index in labels is the
    // same index in kids. With children A, one without a label, and B, the last is number 1 in
    // both.
    if (!l) continue;
    labels.push_back(LuTtyNormName(*l, true));
    kids.push_back(c);
  }
  const int32_t k = LuOptionFind(labels, static_cast<int32_t>(labels.size()),
                                 LuTtyNormName(*text, true));
  return k >= 0 ? kids[static_cast<std::size_t>(k)] : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Label

void LabelItemtoAi(LuMenuItem* item) {
  const LuText label = LuItemLabel(item);
  if (!label) {
    mark_undefined(item);
    return;
  }
  // A missing Ident counts as an error here, whereas an item without a label has returned quietly
  // above.
  if (put_text(item, label) != 0) exchange_warning("Error from LabelItemtoAi\n");
}

void LabelAiToItem(LuMenuItem* item) {
  int32_t status = 0;
  const LuText t = get_text(item, status);
  if (status == 0) {
    // Without app_def the text read is dropped and the label stays; a missing value (status 1)
    // blanks the label in either case.
    if (item->app_def) {
      if (item->label.empty()) item->label.emplace_back();
      item->label.front() = t;
    }
  } else if (status == 1) {
    if (item->label.empty()) item->label.emplace_back();
    item->label.front() = " ";
  } else {
    exchange_warning("Error from LabelAiToItem\n");
  }
}

// ---------------------------------------------------------------------------
// OptionMenu and RadioBox

int32_t LuChoiceSetValueText(LuMenuItem* item, LuTextArg text) {
  // Returns 1 when the text names a child, which becomes the choice, and 0 when it names none or
  // is absent, leaving the old choice.
  LuMenuItem* c = child_named(item, text);
  if (!c) return 0;
  LuMenuItemSetChosen(item, c);
  item->chosen = c;
  return 1;
}

LuText LuChoiceValueText(const LuMenuItem* item) {
  return item && item->chosen ? LuItemLabel(item->chosen) : std::nullopt;
}

void OptionMenuItemtoAi(LuMenuItem* item) {
  // An OptionMenu without a choice goes to the buffer as undefined; RadioBoxItemtoAi looks for a
  // substitute first.
  if (!item->chosen) {
    mark_undefined(item);
    return;
  }
  if (put_text(item, LuItemLabel(item->chosen)) != 0) exchange_warning("Error from OptionMenuItemtoAi\n");
}

// Takes the value read for an OptionMenu or RadioBox; warns (or reports
// an error, for the RadioBox) and takes the first visible child when the
// value names none.
static void take_choice(LuMenuItem* item, const LuText& t, bool radio) {
  LuMenuItem* c = child_named(item, t);
  if (!c) {
    const std::string text = t.value_or("") + " isn't a legal alternative in " +
                             (radio ? "RadioBox: " : "OptionMenu: ") + label_or_empty(item) + "\n";
    LuMsgAdd(text);
    LuMsgFlush(radio ? kClassError : kClassWarning, kOwnerBox);
    c = LuItemFirstVisible(item);
  }
  item->chosen = c;
  // With app_def the text read becomes the default. An OptionMenu needs a child for that, while a
  // RadioBox takes the text even when no child was found.
  if (radio ? item->app_def != 0 : (c && item->app_def)) set_default_to(item, t);
}

void OptionMenuAiToItem(LuMenuItem* item) {
  int32_t status = 0;
  const LuText t = get_text(item, status);
  // No value clears the choice; a read error leaves it as it was.
  if (status == 1) {
    item->chosen = nullptr;
  } else if (status != 0) {
    exchange_warning("Error from OptionMenuAiToItem\n");
  } else {
    take_choice(item, t, false);
  }
}

void RadioBoxItemtoAi(LuMenuItem* item) {
  // Without a choice the child labelled like the first default is taken, else the first visible
  // one. It is stored in the item, so writing to the buffer can change the box itself. Undefined
  // remains for a box where both fail.
  if (!item->chosen) {
    if (!item->defaults.empty()) item->chosen = LuItemFindChild(item, item->defaults.front().value_or(""), true);
    if (!item->chosen) item->chosen = LuItemFirstVisible(item);
  }
  if (!item->chosen) {
    mark_undefined(item);
    return;
  }
  if (put_text(item, LuItemLabel(item->chosen)) != 0) exchange_warning("Error from RadioBoxItemtoAi\n");
}

void RadioBoxAiToItem(LuMenuItem* item) {
  int32_t status = 0;
  const LuText t = get_text(item, status);
  if (status == 1) {
    item->chosen = nullptr;
  } else if (status != 0) {
    exchange_warning("Error from RadioBoxAiToItem\n");
  } else {
    take_choice(item, t, true);
  }
}

// ---------------------------------------------------------------------------
// ToggleButton

int32_t LuToggleMatch(LuTextArg word) {
  // The result is 1 for On, 0 for Off, -1 when the word abbreviates both and -2 when it fits
  // neither or is absent. "OF" gives 0, while "O" fits both and gives -1.
  if (!word) return -2;
  if (LuStrEqualNoCase(*word, "ON")) return 1;
  if (LuStrEqualNoCase(*word, "OFF")) return 0;
  const bool on = LuStrAbbrevMatch("ON", *word) != 0;
  const bool off = LuStrAbbrevMatch("OFF", *word) != 0;
  if (on && off) return -1;
  if (on) return 1;
  if (off) return 0;
  return -2;
}

// Compares with the exact spelling that LuToggleSet stores; an absent status or any other text
// counts as Off.
bool LuToggleValue(const LuMenuItem* item) { return item && item->status && *item->status == "On"; }

void LuToggleSet(LuMenuItem* item, bool on) { item->status = on ? "On" : "Off"; }

int32_t LuToggleSetValueText(LuMenuItem* item, LuTextArg text) {
  const int32_t m = LuToggleMatch(text);
  if (m < 0) return 0;
  LuToggleSet(item, m == 1);
  return 1;
}

int32_t LuToggleTtyInput(LuMenuItem* item, LuTtyToken& token) {
  auto ambiguous = [&](int32_t m) {
    if (m == -1) LuMsgAdd("Ambiguous input: " + token.raw.value_or("") + "\n");
  };
  int32_t m = -2;
  switch (token.kind) {
    case kTokName:
    case kTokWord:
      m = LuToggleMatch(token.value);
      if (m < 0) {
        LuMsgAdd("Input: " + token.value.value_or("") + " does not match: On or Off.\n");
        ambiguous(m);
        return kTtyRefused;
      }
      break;
    case kTokDefault:
    case kTokDefaults:
      // No default to apply: the toggle and token.raw stay unchanged.
      if (item->defaults.empty() || !item->defaults.front()) return kTtyTaken;
      m = LuToggleMatch(item->defaults.front());
      if (m < 0) {
        LuMsgAdd("Default value: " + *item->defaults.front() + " does not match: ON or OFF.\n");
        ambiguous(m);
        return kTtyRefused;
      }
      break;
    case kTokAbort:
    case kTokBack:
      // The token reports OFF, but the return comes before LuToggleSet, so the item keeps its
      // status.
      token.raw = "OFF";
      return kTtyDone;
    default:
      LuMsgAdd("Input: " + token.raw.value_or("") + " does not match: On or Off.\n");
      return kTtyRefused;
  }
  // Here m is 1 or 0, the negative results having returned above. token.raw gets the full word, so
  // an accepted "of" goes on as "OFF".
  LuToggleSet(item, m == 1);
  token.raw = m == 1 ? "ON" : "OFF";
  return kTtyDone;
}

void LuToggleTtyHelp(LuMenuItem*) { LuMsgAdd("     Please select:  ON   or:  OFF\n"); }

LuTextVec LuToggleTtyChoices(LuMenuItem*) { return {"ON", "OFF"}; }

void ToggleBtnItemtoAi(LuMenuItem* item) {
  const LuText key = first_ident(item);
  // Without an Ident nothing is stored or reported, unlike put_text, whose callers warn.
  if (!key) return;
  LuBufEnsure();
  LuUndefClear(*key);
  BfPutInt(*key, LuToggleValue(item) ? 1 : 0);
  if (LuBufStatus() != 0) exchange_warning("Error from ToggleBtnItemtoAi\n");
}

void ToggleBtnAiToItem(LuMenuItem* item) {
  const LuText key = first_ident(item);
  if (!key) return;
  LuBufEnsure();
  const int32_t v = BfGetInt(*key);
  const int32_t status = LuBufStatus();
  // A positive status takes neither branch: the toggle stays as it is and no warning is given.
  if (status == 0) {
    // A nonzero number means On: 7 sets the status "On" and, with app_def, the default "ON".
    LuToggleSet(item, v != 0);
    if (item->app_def) set_default_to(item, v != 0 ? "ON" : "OFF");
  } else if (status < 0) {
    exchange_warning("Error from ToggleBtnAiToItem\n");
  }
}

}  // namespace ui
