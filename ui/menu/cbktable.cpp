/*
 * Keeps one process-wide list of callback tables and searches it, and the actions within a table,
 * from front to back. Callback names match without regard to case, action texts exactly. Only
 * pointers are stored, so a table must outlive its registration.
 */
#include "ui/menu/cbktable.h"

#include <algorithm>

#include "ui/core/textutil.h"

namespace ui {

namespace {
std::vector<const LuCbkTable*>& tables() {
  static std::vector<const LuCbkTable*> t;
  return t;
}
}  // namespace

int32_t LuCbkTableIndex(const LuCbkTable& table, std::string_view text) {
  for (std::size_t k = 0; k < table.actions.size(); ++k)
    if (table.actions[k].text == text) return static_cast<int32_t>(k);
  return -1;
}

const LuCbkAction* LuCbkTableFind(const LuCbkTable& table, std::string_view text) {
  const int32_t k = LuCbkTableIndex(table, text);
  // Points into table.actions, so it is valid only while that vector is unchanged.
  return k < 0 ? nullptr : &table.actions[static_cast<std::size_t>(k)];
}

// A replacement takes over the old table's position in the list. Never pass a temporary, since its
// address is kept.
void LuCbkTableAdd(const LuCbkTable& table) {
  auto& t = tables();
  const auto it = std::find_if(t.begin(), t.end(),
                               [&](const LuCbkTable* x) {
                                 return LuStrEqualNoCase(x->callback, table.callback);
                               });
  if (it != t.end())
    *it = &table;
  else
    t.push_back(&table);
}

const std::vector<const LuCbkTable*>& LuCbkTables() { return tables(); }

const LuCbkTable* LuCbkTableOf(std::string_view callback) {
  for (const LuCbkTable* t : tables())
    if (LuStrEqualNoCase(t->callback, callback)) return t;
  return nullptr;
}

}  // namespace ui
