// Matching typed words against names, the banner line of help texts, and
// the module's state and hook-ups.

#include <cstdio>

#include <algorithm>

#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/help/debug.h"
#include "ui/items/itemstate.h"

namespace ui {

namespace items_detail {

// Built at the first call and shared by all value items, so hooks can be set during start-up
// whatever the order in which files are initialised.
ItemValues& itemValues() {
  static ItemValues v;
  return v;
}

std::string fmt_g(double v) {
  char buf[64];
  // %g keeps six significant digits, so 1234567 is shown as 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

LuText first_ident(const LuMenuItem* item) {
  if (!item || item->ident.empty()) return std::nullopt;
  return item->ident.front();
}

std::string label_or_empty(const LuMenuItem* item) {
  const LuText l = item ? LuItemLabel(item) : std::nullopt;
  return l.value_or("");
}

void exchange_warning(const std::string& text, bool always) {
  // With the switch at 0 the text is dropped, not left pending.
  if (!always && debugSwitches().xspr == 0) return;
  LuMsgAdd(text);
  // The flush also shows whatever was already pending.
  LuMsgFlush(kClassWarning, kOwnerBox);
}

std::string prompt_or_label(const LuMenuItem* item) {
  if (item && !item->prompt.empty() && item->prompt.front()) return *item->prompt.front();
  return label_or_empty(item);
}

void show_now(const std::string& text, int cls) {
  LuMsgAdd(text);
  LuMsgFlush(cls, kOwnerNone);
}

int32_t keyword_find(const std::vector<std::string>& words, LuTextArg text) {
  if (!text) return -2;
  return LuOptionFind(std::span<const std::string>(words), text);
}

// A null text leaves the list empty rather than holding an unset entry. The text must not point
// into the item's own defaults, which are cleared before it is copied.
void set_default_to(LuMenuItem* item, LuTextArg text) {
  item->defaults.clear();
  if (text) item->defaults.emplace_back(std::string(*text));
}

}  // namespace items_detail

void set_item_type_hooks(LuItemTypeHooks hooks) { items_detail::itemValues().hooks = std::move(hooks); }

void set_list_refusal_note(LuListRefusalNote note) { items_detail::itemValues().list_refusal_note = std::move(note); }
bool list_refusal_note_installed() { return static_cast<bool>(items_detail::itemValues().list_refusal_note); }

// None stays none, while a text of blanks only becomes the empty text.
LuText LuTtyNormName(LuTextArg text, bool upper) {
  if (!text) return std::nullopt;
  const std::string_view t = *text;
  const std::size_t b = t.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return std::string();
  const std::size_t e = t.find_last_not_of(" \t\r\n");
  std::string out;
  bool blank = false;
  for (char c : t.substr(b, e - b + 1)) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      blank = true;
      continue;
    }
    // The hyphen is written only when the next character arrives, so a run of blanks gives one:
    // "input  file" becomes "input-file".
    if (blank) out += '-';
    blank = false;
    out += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

LuTextVec LuTtyMatchList(const LuTextVec& names, const std::vector<int>* marks, bool keep,
                         LuTextArg input) {
  LuTextVec out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const LuText& n = names[i];
    if (!n) continue;
    // Matched against the name as stored, before blanks turn into hyphens.
    if (input && !LuStrMatch(*input, *n)) continue;
    std::string text = keep ? *n : *LuTtyNormName(*n, false);
    // A mark list shorter than the names is allowed; names beyond its end count as unmarked.
    if (marks && i < marks->size() && (*marks)[i]) text = "(" + text + ")";
    out.emplace_back(std::move(text));
  }
  return out;
}

// With neither names nor input nothing is added. In every case the text stays pending until a
// flush.
void LuTtyNoMatch(LuTextArg input, const LuTextVec& names) {
  if (names.empty()) {
    if (input) {
      LuMsgAdd("     There is no item matching or starting with: " + std::string(*input) + "\n");
    }
    return;
  }
  LuMsgColumns(names);
}

void LuItemBanner(std::optional<std::string_view> title) {
  if (!title) {
    LuMsgAdd("\n     " + std::string(70, '-') + "\n");
    return;
  }
  const int n = static_cast<int>(title->size());
  // The line is 70 wide and the title has a blank on each side. A title of 10 gives 29 dashes
  // left, 41 characters with the title, then 29 more; a title over 68 gets no dashes and makes the
  // line longer.
  const int left = std::max(0, (68 - n) / 2);
  std::string line(static_cast<std::size_t>(left), '-');
  line += " " + std::string(*title) + " ";
  if (line.size() < 70) line += std::string(70 - line.size(), '-');
  LuMsgAdd("     " + line + "\n\n");
}

// Walks the tree and fills in the standard exchange operations of each item's type.
void LuItemTypesInstall(LuMenuItem* root) {
  using T = LuItemType;
  if (!root) return;
  for (LuMenuItem* c = root->first_child; c; c = c->next) LuItemTypesInstall(c);
  {
    LuMenuItem* n = root;
    LuItemOps& o = n->ops;
    auto fill = [&o](LuItemOp to, LuItemOp from, LuItemOp vec = nullptr) {
      // Only empty slots are filled, so operations the application set itself survive, and a
      // second call over the same tree does not replace them.
      if (!o.item_to_ai) o.item_to_ai = to;
      if (!o.ai_to_item) o.ai_to_item = from;
      if (vec && !o.vec_ai_to_item) o.vec_ai_to_item = vec;
    };
    switch (n->type) {
      case T::Label: fill(&LabelItemtoAi, &LabelAiToItem); break;
      case T::TextEdit: fill(&TextEditItemtoAi, &TextEditAiToItem); break;
      case T::ToggleButton: fill(&ToggleBtnItemtoAi, &ToggleBtnAiToItem); break;
      case T::OptionMenu: fill(&OptionMenuItemtoAi, &OptionMenuAiToItem); break;
      case T::RadioBox: fill(&RadioBoxItemtoAi, &RadioBoxAiToItem); break;
      case T::InputField: fill(&FieldItemtoAi, &FieldAiToItem); break;
      case T::ListBox: fill(&ListBoxItemtoAi, &ListBoxAiToItem, &ListBoxVecAiToItem); break;
      case T::MListBox:
        fill(&MListBoxItemToAi, &MListBoxAiToItem, &MListBoxVecAiToItem);
        // The action is handed over only while the record does not show it as applied, since this
        // walk may meet the same item again.
        if (!LuMListBoxOf(n).action_applied) LuMListBoxSetAction(n, n->action);
        break;
      case T::Matrix:
        fill(&MatrixItemToAi, &MatrixAiToItem);
        if (!LuMatrixOf(n).action_applied) LuMatrixSetAction(n, n->action);
        break;
      case T::PFListBox: fill(&PFListBoxItemToAi, &PFListBoxAiToItem, &PFListBoxVecAiToItem); break;
      // A Selection gets no exchange operations here, only its action.
      case T::Selection:
        if (!LuSelectionOf(n).action_applied) LuSelectionSetAction(n, n->action);
        break;
      default: break;
    }
  }
}

}  // namespace ui
