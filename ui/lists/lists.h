#pragma once
// Lists and item values as text. A DefineList of the menu description is a
// set of values only the application knows (SN curves, element sets, runs):
// its fill callback puts them under the list's Ident, the list keeps them
// and hands them to the items that show it, and the Ident is an
// application flag set exactly while the list has values. Beside it, the
// conversions between item values and texts that every item type uses to
// move values through the exchange buffer.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/core/textutil.h"
#include "ui/menu/menuitem.h"

namespace ui {

// Value types of InputFields and DefineLists.
inline constexpr int32_t kLuValueInteger = 1;
inline constexpr int32_t kLuValueReal = 2;
inline constexpr int32_t kLuValueDouble = 3;
inline constexpr int32_t kLuValueName = 4;
inline constexpr int32_t kLuValueFilename = 5;
inline constexpr int32_t kLuValueDirname = 6;
inline constexpr int32_t kLuValueText = 7;

// Statuses of the conversions besides those of LuBufStatus.
inline constexpr int32_t kLuIllegalType = -7;
inline constexpr int32_t kLuNoKeyOrText = -10;
inline constexpr int32_t kLuNotAValue = -11;

// ---------------------------------------------------------------------------
// Values as text

// The value under `key` as text: Integer in decimal, Real and Double in
// their value formats, Text unchanged, Name, Filename and Dirname trimmed
// (an empty Filename or Dirname is " "; a Name that is no Ident gives
// -11). The status is LuBufStatus's unless set here; none on -99 and for
// an illegal type (-7, reported).
LuText LuAiGetValAsText(LuTextArg key, int32_t value_type, int32_t& status);
// The vector under `key` as texts; `count` is their number (0 on failure).
std::optional<LuTextVec> LuAiGetVecAsText(int32_t value_type, LuTextArg key, int32_t& count,
                                          int32_t& status);
// Reads `text` as a value of the type and puts it under `key` (the key's
// undefined marker deleted first): -10 without key or text, -11 when the
// text is not a value of the type, -7 for another type, else the put's
// status.
int32_t LuAiPutValFromText(int32_t value_type, LuTextArg key, LuTextArg text);
// The same for `count` texts, put as a vector; one missing or blank number
// marks the key undefined; the first text that does not read gives -11 and
// nothing is put. `texts` null: -10; count 0 or less: 0, nothing put.
int32_t LuAiPutVecFromText(int32_t value_type, int32_t count, LuTextArg key,
                           const LuTextVec* texts);

// ---------------------------------------------------------------------------
// DefineLists

// The list part of a DefineList item.
struct LuListRec {
  LuMenuItem* item = nullptr;
  int32_t value_type = kLuValueText;
  LuTextVec values;
  std::vector<LuMenuItem*> users;  // newest first
  bool filled = false;
  bool under_root = true;          // found by name only under the list root
};

// What the lists need from the callback dispatch and the item types.
struct LuListHooks {
  // The before- and after-steps around a callback, and the fill dispatch
  // (action text ActTxt + "+Fil", the CbkFil routine), which ends by
  // running ListVecAiToItem on the list.
  std::function<void(LuMenuItem* list)> before;
  std::function<void(LuMenuItem* list)> fill;
  std::function<void(LuMenuItem* list)> after;
  // A user item's VecAiToItem and list-redisplay slots.
  std::function<void(LuMenuItem* user)> user_vec_ai_to_item;
  std::function<void(LuMenuItem* user)> user_redisplay;
  // Whether the user lies in a DialogBox or AttDialogBox whose window exists.
  std::function<bool(const LuMenuItem* user)> in_open_window;
  // Redisplays the menu when a flag that an item tests changed.
  std::function<void()> redisplay_menu;
};
void set_list_hooks(LuListHooks hooks);

// A new DefineList under `parent`. The list root is the parent of the first
// one; a list made under another parent is still made, after the error
// "ListNew called with two different root nodes.", but not found by name.
LuMenuItem* ListNew(LuMenuItem* parent);
// The list part of an item made as a DefineList elsewhere (the same rule).
LuListRec* LuListAttach(LuMenuItem* item);
// The list part of a DefineList item, null for another item.
LuListRec* LuListOf(const LuMenuItem* item);
// The Type attribute: 1 when it is a value type (1 to 7), else 0.
int32_t LuListSetValueType(LuMenuItem* list, int32_t value_type);
LuMenuItem* LuListRoot();

// The DefineList under the list root whose first Ident is `ident` exactly.
LuListRec* LuListFind(LuTextArg ident);
// Adds `item` at the front of the users of every list named.
void LuListAddUser(const LuTextVec& idents, LuMenuItem* item);
// Total number of values of the named lists.
int32_t LuListCountValues(const LuTextVec& idents);
// The values of the named lists in order, sorted as names when their
// common value type is Name; `common_type` gets that type (Text when the
// lists' types differ).
LuTextVec LuListJoinValues(const LuTextVec& idents, int32_t* common_type = nullptr);

// Takes the list's values from the buffer under its Ident; status 0 or 1
// (empty) notes the refill and passes the values on to the users; any
// other status leaves the list empty and warns when messages are printed.
int32_t ListVecAiToItem(LuMenuItem* list);
// Redisplays the users that lie in a dialog whose window exists.
void LuListRedisplayUsers(LuMenuItem* list);

// Fills the named lists that are not filled yet; a filled one redisplays
// `item` instead unless `quiet`. Then LuListFlagsUpdate.
void LuListRefill(const LuTextVec& idents, LuMenuItem* item, int32_t quiet);
// The values of the list named IDENT as they are now: the list is filled
// afresh (its fill routine runs even when it was filled before). Absent when
// there is no such list.
std::optional<LuTextVec> LuListValuesNow(LuTextArg ident);
// LuListRefill of every noted IfFlag name, quietly: once before the first
// command, so that each list used as a flag is right from the start.
void LuListRefillAll();
// After a callback of `item`: refills the lists of its UpdateList and
// those whose Ident the callback put as the INT 1, in list order, and
// redisplays their users that lie in an open dialog.
void LuListRefreshAfter(LuMenuItem* item, const LuTextVec& update_list);
// The Idents of lists refilled with values become application flags, those
// refilled empty are cleared.
void LuListFlagsUpdate();

// Notes the IfFlag names of an item for LuListRefillAll (each once).
void LuListNoteFlagNames(const LuTextVec& names);
const LuTextVec& LuListNotedFlagNames();

}  // namespace ui
