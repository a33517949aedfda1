#pragma once
// What a command callback handles, stated once: one table per callback of
// the action texts it acts on and the dialog keys it reads for each. The
// callback's dispatch looks its action text up in the table, and the
// description check compares the same table with the menu tree, so the two
// cannot drift apart.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct LuCbkAction {
  std::string text;               // the action text, compared exactly
  std::vector<std::string> reads = {};  // dialog keys the callback reads for it
  std::vector<std::string> next = {};   // callbacks it may ask to run next
};

struct LuCbkTable {
  std::string callback;  // the name it is registered under
  std::vector<LuCbkAction> actions;
};

// The row of the action text, null when the callback does not handle it.
const LuCbkAction* LuCbkTableFind(const LuCbkTable& table, std::string_view text);
// The row's index, -1 when the callback does not handle the text.
int32_t LuCbkTableIndex(const LuCbkTable& table, std::string_view text);

// The tables of the registered command callbacks, entered when each is
// registered; a second entry under the same callback replaces the first.
void LuCbkTableAdd(const LuCbkTable& table);
const std::vector<const LuCbkTable*>& LuCbkTables();
const LuCbkTable* LuCbkTableOf(std::string_view callback);

}  // namespace ui
