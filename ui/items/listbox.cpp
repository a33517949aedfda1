// ListBox: one text chosen from a list of alternatives (the named
// DefineLists, or a vector the application puts under the Ident), its
// line-mode input, listing and help, its exchange, and the mask field that
// Filter adds beside the list.

#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/items/itemstate.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"

namespace ui {

using namespace items_detail;

namespace items_detail {

// The flag is set before the refill, and also when no list is named, so later calls return at
// once. LuListRefill has to run first, because LuListBoxRecRefill copies the values the named
// lists hold at that moment. A direct call of LuListBoxRecRefill ignores the flag.
void refill_for_line_mode(LuMenuItem* item) {
  LuListBoxRec& r = LuListBoxRecOf(item);
  if (r.filled) return;
  r.filled = true;
  if (item->list.empty()) return;
  LuListRefill(item->list, item, 1);
  LuListBoxRecRefill(item);
}

}  // namespace items_detail

namespace {

// Gives the index of the match, -1 when the text abbreviates several alternatives and -2 when it
// fits none; callers treat the two failures differently.
int32_t find_alternative(const LuMenuItem* item, LuTextArg text) {
  const LuListBoxRec& r = LuListBoxRecOf(item);
  return LuOptionFind(r.alternatives, static_cast<int32_t>(r.alternatives.size()), text);
}

bool windows_mode() { return interface_mode() == InterfaceMode::Windows; }

}  // namespace

// Asking for a record creates an empty one if the item has none, even through a const item. A
// reference stays valid while records of other items are added, since map nodes do not move.
LuListBoxRec& LuListBoxRecOf(const LuMenuItem* item) { return itemValues().list_boxes[item]; }

LuMenuItem* LuListBoxNew(LuMenuItem* parent) {
  LuMenuItem* item = LuMenuItemNew(LuItemType::ListBox, parent);
  // Records are keyed by address, so this assignment replaces whatever an earlier item at the same
  // address may have left.
  itemValues().list_boxes[item] = LuListBoxRec{};
  item->status.reset();
  item->return_flag = 0;
  LuItemTypesInstall(item);
  return item;
}

// A first value type from 1 to 7 wins. Otherwise the named lists must agree: two lists of types 1
// and 2 give text, as does having no known list. Names that are not found do not count.
int32_t LuListBoxValueType(const LuMenuItem* item) {
  if (!item->value_types.empty() && item->value_types.front() >= 1 && item->value_types.front() <= 7)
    return item->value_types.front();
  int32_t kind = 0;
  for (const LuText& name : item->list) {
    const LuListRec* l = LuListFind(name);
    if (!l) continue;
    if (kind == 0) kind = l->value_type;
    else if (kind != l->value_type) return kValueText;
  }
  return kind == 0 ? kValueText : kind;
}

// Returns 0 after joining the named lists, 1 when there is neither list nor Ident, else the status
// of the exchange.
int32_t LuListBoxRecRefill(LuMenuItem* item) {
  LuListBoxRec& r = LuListBoxRecOf(item);
  if (!item->list.empty()) {
    r.alternatives = LuListJoinValues(item->list);
    return 0;
  }
  // Cleared before the read, so a missing Ident or a failed read leaves an empty list and not the
  // old alternatives.
  r.alternatives.clear();
  const LuText key = first_ident(item);
  if (!key) return 1;
  LuBufEnsure();
  int32_t count = 0, status = 0;
  std::optional<LuTextVec> v = LuAiGetVecAsText(LuListBoxValueType(item), *key, count, status);
  if (v) r.alternatives = std::move(*v);
  return status;
}

// The stored text counts only while it matches exactly one current alternative. It is returned as
// stored, not replaced by the alternative it matched.
LuText LuListBoxValue(const LuMenuItem* item) {
  if (!item->status || find_alternative(item, item->status) < 0) return std::nullopt;
  return item->status;
}

// Picks the text to look up, finds one alternative, then stores its full name in both the item and
// the token. A refusal leaves the item's value as it was.
int32_t LuListBoxTtyInput(LuMenuItem* item, LuTtyToken& token) {
  refill_for_line_mode(item);
  LuText text;
  bool is_default = false;
  switch (token.kind) {
    case kTokWhole:
    case kTokReal:
    case kTokQuoted:
    case kTokName:
    case kTokWord: text = token.kind <= kTokReal ? token.raw : token.value; break;
    case kTokDefault:
    case kTokDefaults:
      is_default = true;
      // The order decides which default wins: the application's value, then the last value, then
      // the first Default text. If the chosen source is empty the token is taken and nothing
      // changes.
      if (item->app_def) {
        if (!item->status) return kTtyTaken;
        text = item->status;
      } else if (item->last_as_def && item->status) {
        text = item->status;
      } else {
        if (item->defaults.empty() || !item->defaults.front()) return kTtyTaken;
        text = item->defaults.front();
      }
      break;
    case kTokAbort:
    case kTokBack: return kTtyDone;
    default: return kTtyRefused;
  }
  const LuListBoxRec& r = LuListBoxRecOf(item);
  // A typed value the lists do not hold: the application may say what it
  // names and what there is instead.
  const auto note = [&] {
    if (!is_default && itemValues().list_refusal_note)
      itemValues().list_refusal_note(item->list, token.raw.value_or(""), r.alternatives);
  };
  if (r.alternatives.empty()) {
    LuMsgAdd("There is nothing to select.\n");
    note();
    return kTtyRefused;
  }
  // A number typed is the one alternative of that value (30 is 30.0, not
  // also 300.0), else it is matched as a text.
  int32_t k = -2;
  if (!is_default && (token.kind == kTokWhole || token.kind == kTokReal))
    k = LuOptionFindNumber(r.alternatives, text);
  // Any failure of the number search, ambiguity included, falls through to text matching; that is
  // how 33 still finds 330.0.
  if (k < 0) k = find_alternative(item, text);
  if (k == -1) {
    // The refusal note is not called here, because the text does name something in the list.
    LuMsgAdd(LuAmbiguousText(is_default ? text.value_or("") : token.raw.value_or(""),
                             LuOptionCandidates(r.alternatives, text)));
    return kTtyRefused;
  }
  if (k < 0) {
    if (is_default)
      LuMsgAdd("Default value does not match alternative list\n");
    else
      LuMsgAdd("Input: " + token.raw.value_or("") + " does not match alternative list\n");
    note();
    return kTtyRefused;
  }
  item->status = r.alternatives[static_cast<std::size_t>(k)];
  // The journal gets the full name, so "a-t" is recorded as ALPHA-TWO and no longer depends on the
  // abbreviation being unique.
  token.raw = item->status;
  return kTtyDone;
}

// A null text lists all alternatives, since LuTtyMatchList then filters nothing.
void LuListBoxTtyNoMatch(LuMenuItem* item, LuTextArg text) {
  refill_for_line_mode(item);
  LuTtyNoMatch(text, LuTtyMatchList(LuListBoxRecOf(item).alternatives, nullptr, false, text));
}

void LuListBoxTtyHelp(LuMenuItem* item, LuTextArg text) {
  refill_for_line_mode(item);
  if (text) {
    if (itemValues().hooks.help_list)
      itemValues().hooks.help_list(text, item, LuListBoxRecOf(item).alternatives, LuListBoxValueType(item));
    return;
  }
  if (itemValues().hooks.selection_help) itemValues().hooks.selection_help();
}

LuTextVec LuListBoxTtyChoices(LuMenuItem* item) {
  refill_for_line_mode(item);
  return LuListBoxRecOf(item).alternatives;
}

// An unset value is written as undefined, so the exchange does not keep an older one. A failed
// conversion only warns, and the mask is still written.
void ListBoxItemtoAi(LuMenuItem* item) {
  const LuText key = first_ident(item);
  if (!key) return;
  LuBufEnsure();
  if (!item->status) {
    LuAiSetUndefined(*key);
  } else if (LuAiPutValFromText(LuListBoxValueType(item), *key, item->status) != 0) {
    exchange_warning("Error from ListBoxItemToAi\n");
  }
  if (windows_mode() && item->filter) {
    LuMenuItem* mask = LuListBoxMask(item);
    LuMaskIdent(item);
    mask->status = LuListBoxRecOf(item).mask_text;
    FieldItemtoAi(mask);
  }
}

// A value read is taken over only when the application supplies the default, and then it becomes
// both value and default. Status 1 clears the value without a warning but leaves the default list
// alone.
void ListBoxAiToItem(LuMenuItem* item) {
  const LuText key = first_ident(item);
  if (!key) return;
  LuBufEnsure();
  int32_t status = 0;
  const LuText t = LuAiGetValAsText(*key, LuListBoxValueType(item), status);
  if (status == 0) {
    if (item->app_def) {
      item->status = t;
      set_default_to(item, t);
    }
  } else if (status == 1) {
    if (item->app_def) item->status.reset();
  } else {
    exchange_warning("Error from ListBoxAiToItem\n");
  }
  if (windows_mode() && item->filter) LuMaskRead(item);
}

// After the refill the current choice is checked against the new list, unless the application sets
// it. Status 1 is no error here.
void ListBoxVecAiToItem(LuMenuItem* item) {
  const int32_t status = LuListBoxRecRefill(item);
  if (status != 0 && status != 1) {
    exchange_warning("Error from ListBoxVecAiToItem\n");
    return;
  }
  if (item->app_def) return;
  const LuListBoxRec& r = LuListBoxRecOf(item);
  const LuText def = item->defaults.empty() ? std::nullopt : item->defaults.front();
  const int32_t d = def ? find_alternative(item, def) : -2;
  if (item->last_as_def) {
    // An ambiguous match (-1) still keeps the last value. Only when nothing fits is it replaced,
    // by the default or else the first entry: last value B, default C and a new list A, C give C,
    // while a list A, D gives A.
    if (item->status && find_alternative(item, item->status) != -2) return;
    if (d >= 0) item->status = r.alternatives[static_cast<std::size_t>(d)];
    else if (!r.alternatives.empty()) item->status = r.alternatives.front();
    return;
  }
  if (d >= 0) item->status = r.alternatives[static_cast<std::size_t>(d)];
}

LuMenuItem* LuListBoxMask(LuMenuItem* item) {
  LuListBoxRec& r = LuListBoxRecOf(item);
  if (r.mask) return r.mask;
  LuMenuItem* m = LuMenuItemNewInherit(kValueText, static_cast<int32_t>(LuItemType::InputField), item);
  if (!m) return nullptr;
  // The mask is created under the list box to inherit from it, then unlinked so that walks over
  // the children do not meet it. After that only the record leads to it.
  LuItemUnlink(m);
  m->label = {"Mask:"};
  m->width = 8;
  r.mask = m;
  return m;
}

// Works once: when the mask has an Ident, later changes to the list's Ident or app_def are not
// carried over.
void LuMaskIdent(LuMenuItem* item) {
  LuMenuItem* m = LuListBoxMask(item);
  if (!m || !m->ident.empty()) return;
  m->ident = {first_ident(item).value_or("") + "Filter"};
  m->app_def = item->app_def;
}

LuText LuMaskRead(LuMenuItem* item) {
  LuMenuItem* m = LuListBoxMask(item);
  if (!m) return std::nullopt;
  LuMaskIdent(item);
  FieldAiToItem(m);
  LuListBoxRec& r = LuListBoxRecOf(item);
  // The trimmed text is kept in the record, from which ListBoxItemtoAi writes it back; an unset
  // mask gives none.
  r.mask_text = m->status ? LuStrTrim(m->status) : std::nullopt;
  return r.mask_text;
}

}  // namespace ui
