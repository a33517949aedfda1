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
};
ItemValues& itemValues();

// The first Ident, or none.
LuText first_ident(const LuMenuItem* item);
// The first label, or the empty text.
std::string label_or_empty(const LuMenuItem* item);
// A conversion error of the exchange, shown as a warning when the exchange
// print switch is Error or All (always with `always`).
void exchange_warning(const std::string& text, bool always = false);
// Default list made the one text.
void set_default_to(LuMenuItem* item, LuTextArg text);

}  // namespace ui::items_detail
