#pragma once
// Shared by the files of the value items: the module's state and small
// helpers. Not for use outside ui/items.

#include <map>
#include <set>
#include <string>

#include "ui/items/items.h"

namespace ui::items_detail {

// The value parts that the item record has no field for, by item.
struct ItemValues {
  LuItemTypeHooks hooks;
  std::map<const LuMenuItem*, LuTextEditRec> text_edits;
  std::map<const LuMenuItem*, LuListBoxRec> list_boxes;
  std::set<const LuMenuItem*> fields_refilled;  // NotFromList lists refilled
  std::map<const LuMenuItem*, LuMListBoxRec> mlist_boxes;
  std::map<const LuMenuItem*, LuMatrixRec> matrices;
  std::map<const LuMenuItem*, LuPFListBoxRec> pf_list_boxes;
  std::map<const LuMenuItem*, LuSelectionRec> selections;
  LuSelectionLineHooks selection_hooks;
  LuListRefusalNote list_refusal_note;
};
ItemValues& itemValues();

// A number as %g writes it, for the messages of the GROUP readers.
std::string fmt_g(double v);
// The most values one GROUP may give; a longer one is refused, so that a
// tiny step cannot keep line mode busy for ever.
inline constexpr double kMaxGroupValues = 100000;

// The first Ident, or none.
LuText first_ident(const LuMenuItem* item);
// The first label, or the empty text.
std::string label_or_empty(const LuMenuItem* item);
// A conversion error of the exchange, shown as a warning when the exchange
// print switch is Error or All (always with `always`).
void exchange_warning(const std::string& text, bool always = false);
// The named lists of a list box refilled once before line mode first
// uses it.
void refill_for_line_mode(LuMenuItem* item);
// The first Prompt text, else the first label, else the empty text.
std::string prompt_or_label(const LuMenuItem* item);
// A text added to the pending message and shown at once.
void show_now(const std::string& text, int cls);
// The abbreviation rule against a fixed list of words: the index of the
// first word it matches in full, else of the one it abbreviates; -1 when
// it abbreviates several, -2 none.
int32_t keyword_find(const std::vector<std::string>& words, LuTextArg text);
// Default list made the one text.
void set_default_to(LuMenuItem* item, LuTextArg text);

}  // namespace ui::items_detail
