// PFListBox: one value for each key of a list that the application fills,
// read entry by entry (or by naming an entry, with Select) through an
// InputField of its own; its listing, help, journal form and exchange.

#include <algorithm>

#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/items/itemstate.h"
#include "ui/journal/journal.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"

namespace ui {

using namespace items_detail;

namespace {

// Walks a list one entry at a time, with a single step counter deciding what the next typed token
// means: -1 is idle, 0 waits for an entry name, and 1 or more is the entry whose value is being
// typed. LuPFListBoxCurrent starts a pass, and the input, prompt, listing and help functions call
// it before they look at the counter. Typed values go through one hidden field and are copied back
// into the record when the field is done. The exchange functions fill keys and values separately
// and keep the two columns at the same length.
constexpr float kTextHeightRatio = 0.6f;
// A blank filler rather than an absent value. The tests with LuStrIsBlank count it as empty, so a
// list of nothing but fillers is exchanged as undefined.
const char* const kNoValue = "      ";

// Kinds 1 to 7 are accepted as they stand; an empty list or a first kind such as 9 falls back to
// text.
int32_t value_kind(const LuMenuItem* item) {
  return !item->value_types.empty() && item->value_types.front() >= 1 && item->value_types.front() <= 7
             ? item->value_types.front()
             : kValueText;
}

// The keys as line mode matches and journals them: trimmed, inner blanks
// made hyphens.
LuTextVec key_names(const LuPFListBoxRec& r) {
  LuTextVec out;
  for (const LuText& k : r.keys) out.push_back(LuTtyNormName(k.value_or(""), false));
  return out;
}

// Entries count from 1 and the vector from 0. Entry 0, entry -1 and an entry past the end give no
// value: with two values, entry 3 becomes index 2, which is not below 2.
LuText value_at(const LuPFListBoxRec& r, int32_t entry) {
  const auto k = static_cast<std::size_t>(entry - 1);
  return entry >= 1 && k < r.values.size() ? r.values[k] : std::nullopt;
}

// Without keys, line-mode input answers that there is nothing to select, so a list whose exchange
// failed cannot be edited.
void drop_keys(LuPFListBoxRec& r) { r.keys.clear(); }

}  // namespace

// Hands out the shared record by reference, so a change made by one function is seen by the
// others.
LuPFListBoxRec& LuPFListBoxOf(const LuMenuItem* item) { return itemValues().pf_list_boxes[item]; }

// Builds the input field on the first call and returns the same one afterwards. Later changes to
// the item's label, prompt or size are therefore not copied to it here.
LuMenuItem* LuPFListBoxField(LuMenuItem* item) {
  LuPFListBoxRec& r = LuPFListBoxOf(item);
  if (r.field) return r.field;
  LuMenuItem* f = LuMenuItemNewInherit(value_kind(item), static_cast<int32_t>(LuItemType::InputField), item);
  // The field is driven by this item alone, so it is taken out of the menu's chain of items.
  LuItemUnlink(f);
  if (const LuText l = LuItemLabel(item)) f->label = {*l};
  if (!item->prompt.empty() && item->prompt.front()) f->prompt = {item->prompt.front()};
  if (!item->has_pos_lab) {
    item->has_pos_lab = true;
    item->pos_lab = {1, 1};
  }
  const float r_mid = item->no_label ? 0.0f : kTextHeightRatio;
  f->has_pos_lab = true;
  // Places the field below the list. With height 10, y 1 and a label shown, the row is 10 * 0.6 +
  // 1 + 0.6 + 0.5 = 8.1; without a label it is 7.5.
  f->pos_lab = {item->pos_lab.x, static_cast<float>(item->height) * kTextHeightRatio + item->pos_lab.y + r_mid + 0.5f};
  if (item->length > 0) f->length = item->length;
  if (item->width > 0) f->width = item->width;
  f->app_def = 1;
  f->bounds = item->bounds;
  r.field = f;
  r.current = -1;
  LuListBoxRecOf(item).filled = true;
  return f;
}

// Starts a pass only when the counter is -1, so calling it in the middle of one changes nothing.
// The field is fetched first because creating it is what sets the counter to -1.
void LuPFListBoxCurrent(LuMenuItem* item) {
  LuMenuItem* f = LuPFListBoxField(item);
  LuPFListBoxRec& r = LuPFListBoxOf(item);
  if (r.current != -1) return;
  if (item->select) {
    r.current = 0;
  } else {
    r.current = 1;
    // Loads the stored value into the field, so that the pass begins with what entry 1 already
    // holds.
    f->status = value_at(r, 1);
  }
}

// Reading the value can itself start a pass. While an entry name is still awaited the counter is
// 0, which gives no value.
LuText LuPFListBoxValue(LuMenuItem* item) {
  LuPFListBoxCurrent(item);
  const LuPFListBoxRec& r = LuPFListBoxOf(item);
  const LuText v = value_at(r, r.current);
  return LuStrIsBlank(v) ? std::nullopt : v;
}

int32_t LuPFListBoxTtyInput(LuTtyToken& token, LuMenuItem* item) {
  LuPFListBoxCurrent(item);
  LuPFListBoxRec& r = LuPFListBoxOf(item);
  // Ends the pass but keeps the values of entries already completed, as each was stored when its
  // field was done.
  if (token.kind == kTokAbort || token.kind == kTokBack) {
    r.current = -1;
    return kTtyDone;
  }
  const auto n = static_cast<int32_t>(r.keys.size());
  if (n == 0) {
    LuMsgAdd("There is nothing to select.\n");
    return kTtyRefused;
  }
  if (r.current == 0) {
    const LuTextVec names = key_names(r);
    // The result is an index from 0, -1 when several names fit, or another negative number when
    // none does. That is why -1 is tested before the general negative case.
    const int32_t k = LuOptionFind(names, n, token.value ? token.value : token.raw);
    if (k == -1) {
      LuMsgAdd(LuAmbiguousText(token.raw.value_or(""), LuOptionCandidates(names, token.value ? token.value : token.raw)));
      return kTtyRefused;
    }
    if (k < 0) {
      LuMsgAdd("Input: " + token.raw.value_or("") + " does not match alternative list.\n");
      return kTtyRefused;
    }
    r.current = k + 1;
    r.field->status = value_at(r, r.current);
    // The token now carries the complete normalised name instead of what was typed.
    token.raw = names[static_cast<std::size_t>(k)];
    return kTtyTaken;
  }
  const int32_t st = LuFieldTtyInput(r.field, token);
  // A refused or unfinished value leaves the counter alone, so the next token goes to the same
  // entry.
  if (st != kTtyDone) return st;
  // The keys can be exchanged anew during a pass without the counter being changed. If it stands
  // at 5 and only 3 keys are left, the value goes to entry 3.
  const int32_t k = std::min(r.current, n);
  // Gives each key a slot before the write: missing slots get the filler and surplus ones are
  // dropped.
  r.values.resize(static_cast<std::size_t>(n), LuText(kNoValue));
  r.values[static_cast<std::size_t>(k - 1)] = r.field->status;
  // Without Select the pass runs through the list: three keys give taken, taken, done. With Select
  // it ends after the one named entry.
  if (!item->select && k < n) {
    r.current = k + 1;
    r.field->status = value_at(r, r.current);
    return kTtyTaken;
  }
  r.current = -1;
  return kTtyDone;
}

// While a value is being typed its key serves as the prompt; otherwise the item's own prompt or
// label does.
std::string LuPFListBoxTtyState(LuMenuItem* item) {
  LuPFListBoxCurrent(item);
  const LuPFListBoxRec& r = LuPFListBoxOf(item);
  if (r.current >= 1 && static_cast<std::size_t>(r.current) <= r.keys.size())
    return r.keys[static_cast<std::size_t>(r.current - 1)].value_or("");
  return prompt_or_label(item);
}

void LuPFListBoxTtyNoMatch(LuMenuItem* item, LuTextArg text) {
  LuPFListBoxCurrent(item);
  const LuPFListBoxRec& r = LuPFListBoxOf(item);
  // From 1 on, a value is expected and not a key, so the field's prompt is shown instead of the
  // list of keys.
  if (r.current >= 1) {
    LuFieldTtyPrompt(r.field);
    return;
  }
  LuTtyNoMatch(text, LuTtyMatchList(r.keys, nullptr, false, text));
}

void LuPFListBoxTtyHelp(LuMenuItem* item, LuTextArg text) {
  LuPFListBoxCurrent(item);
  const LuPFListBoxRec& r = LuPFListBoxOf(item);
  if (r.current >= 1) {
    LuFieldTtyHelp(r.field, true, true);
  } else if (text) {
    if (itemValues().hooks.help_list) itemValues().hooks.help_list(text, item, r.keys, value_kind(item));
  } else if (itemValues().hooks.selection_help) {
    itemValues().hooks.selection_help();
  }
}

// Writes all values when entry is below 1, otherwise one key with its value. The result is the
// entry to ask for next, or 0 at the end: with three values, 1 gives 2, 2 gives 3 and 3 gives 0.
int32_t LuPFListBoxJournal(const LuMenuItem* item, int32_t entry) {
  const LuPFListBoxRec& r = LuPFListBoxOf(item);
  const bool text = value_kind(item) == kValueText;
  auto value = [&](const LuText& v) {
    const LuText t = LuStrTrim(v);
    if (!t || t->empty()) {
      // A blank text is journaled as one space, so that it still takes up its place. For other
      // kinds an empty value is written as it is and an absent one is left out.
      if (text) LuJnlAddValue(std::string(" "), item);
      else if (t) LuJnlAddValue(*t, item);
      return;
    }
    LuJnlAddValue(*t, item);
  };
  const auto n = static_cast<int32_t>(r.values.size());
  if (entry < 1) {
    for (const LuText& v : r.values) value(v);
    return 0;
  }
  if (entry > n) return 0;
  const LuText key = static_cast<std::size_t>(entry) <= r.keys.size() ? r.keys[static_cast<std::size_t>(entry - 1)]
                                                                      : std::nullopt;
  LuJnlAddToken(LuTtyNormName(key.value_or(""), false), kJnlWord, item);
  value(r.values[static_cast<std::size_t>(entry - 1)]);
  return entry < n ? entry + 1 : 0;
}

void PFListBoxItemToAi(LuMenuItem* item) {
  const LuText key = first_ident(item);
  if (!key) return;
  LuBufEnsure();
  const LuPFListBoxRec& r = LuPFListBoxOf(item);
  const bool any = std::any_of(r.values.begin(), r.values.end(), [](const LuText& v) { return !LuStrIsBlank(v); });
  if (!any) {
    LuAiSetUndefined(*key);
    return;
  }
  if (LuAiPutVecFromText(value_kind(item), static_cast<int32_t>(r.values.size()), key, &r.values) != 0)
    exchange_warning("Error from PFListBoxItemToAi\n");
}

// The old values go before any check, so a missing Ident or a failed read leaves the list without
// values.
void PFListBoxAiToItem(LuMenuItem* item) {
  LuPFListBoxRec& r = LuPFListBoxOf(item);
  r.values.clear();
  if (!item->app_def) return;
  const LuText key = first_ident(item);
  if (!key) return;
  LuBufEnsure();
  int32_t count = 0, status = 0;
  std::optional<LuTextVec> v = LuAiGetVecAsText(value_kind(item), key, count, status);
  if (status < 0 || !v) {
    exchange_warning("Error from PFListBoxAiToItem\n");
    return;
  }
  // Holds the reported count within what was delivered: of three texts, a count of 5 keeps 3 and a
  // count of -1 keeps none.
  v->resize(static_cast<std::size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(v->size()))));
  r.values = std::move(*v);
}

// Compares the new keys with the values already in the record, so for an item with app_def set the
// values have to be read first.
void PFListBoxVecAiToItem(LuMenuItem* item) {
  LuPFListBoxRec& r = LuPFListBoxOf(item);
  r.keys.clear();
  // Values not supplied by the application are emptied, which leads to the branch that fills one
  // blank per key.
  if (!item->app_def) r.values.clear();
  const LuText key = first_ident(item);
  if (!key) return;
  LuBufEnsure();
  int32_t count = 0;
  LuTextVec keys;
  BfGetTvc(*key, 0, 0, count, keys);
  const int32_t status = LuBufStatus();
  keys.resize(static_cast<std::size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(keys.size()))));
  r.keys = std::move(keys);
  // Equal lengths keep the existing values, and this includes the case where both are empty.
  if (r.keys.size() == r.values.size()) {
    if (status < 0) {
      exchange_warning("Error from PFListBoxVecAiToItem\n", true);
      drop_keys(r);
    }
  } else if (!r.values.empty()) {
    LuMsgAdd("Error in PFListBox: " + label_or_empty(item) + ".     Ident: " + *key +
             "\nAll columns in a PFListBox must have same length");
    LuMsgFlush(kClassError, kOwnerBox);
    drop_keys(r);
  } else {
    r.values.assign(r.keys.size(), LuText(kNoValue));
    if (status < 0) {
      exchange_warning("Error from PFListBoxVecAiToItem\n", true);
      drop_keys(r);
    }
  }
}

}  // namespace ui
